// The class sheet's page "Väliajat": split points, their sectors, channels,
// official numbers and bounds, and the final-time bounds.
#include "classes/sarjan_valiajat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "classes/sarjan_ominaisuudet.h"
#include "classes/sarjan_sivut.h"
#include "classes/sarjan_tunnussivu.h"
#include "network/lahetys.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/prompt.h"
#include "platform/propsheet.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/kirjasimet.h"
#include "racedata/sarja.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/yhteiset.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikapisteet.h"
#include "support/dialogiruudut.h"
#include "support/testikansio.h"

namespace {

// Times of day are milliseconds from midnight: 10 * 3600 * 1000 = 36000000. Split times in the
// tests are clock times too, so 36450000 less this start is 450000, or 7:30 of running.
constexpr std::uint32_t K10_00 = 36000000;  // a start at 10:00:00

LRESULT Ikkunaproseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// Returns a copy taken under the lock, so a test can compare the messages after the lock has been
// released.
std::vector<std::string> Jono() {
  std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
  return verkkoon_jonotetut;
}
void Tyhjenna_Jono() {
  std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
  verkkoon_jonotetut.clear();
}

// One row for Tee_Sarja to write into a class's split table. The distance is in metres and the
// bounds are in milliseconds, so 420000 is 7:00. The last two fields default to 0, which lets most
// tables leave out the official number and the flags.
struct Piste {
  std::int32_t matka;
  char sektori;
  const char* kanavat;
  std::uint32_t nopein;
  std::uint32_t hitain;
  std::uint8_t numero = 0;
  std::uint8_t liput = 0;
};

// Opens the page on its own, outside a property sheet, against real class records. The page works
// through globals (ominaisuustila, the channel lists, the message queue), so SetUp puts them in a
// known state and TearDown undoes that for the next test.
class Valiaikasivu : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    paaikkuna = Luo_Testi_Ikkuna("ValiaikasivuPaaikkuna", Ikkunaproseduuri, "Vantra", 900, 700);
    ASSERT_NE(paaikkuna, nullptr);
    Rekisteroi_Ominaisuussivut();
    ominaisuustila = Ominaisuustila{};
    // Sharing starts off. Tests that look at the queue turn it on themselves, mostly after the
    // page is open, so that what they count comes from the action tested.
    tietueiden_jako = false;
    Tyhjenna_Jono();
    // Both channel lists are globals that storing a point can extend, so their contents are kept
    // here and put back in TearDown.
    std::memcpy(portti_, Valiaikakohta_Portti, sizeof portti_);
    std::memcpy(maaliportti_, Maali_Portti, sizeof maaliportti_);
    // The whole list is cleared before the two channels go in, so no older channel is left behind
    // them and the list can be read as a terminated string while it has room.
    std::memset(Valiaikakohta_Portti, 0, sizeof Valiaikakohta_Portti);
    std::memcpy(Valiaikakohta_Portti, "12", 2);
    std::memset(Maali_Portti, 0, sizeof Maali_Portti);
    std::memcpy(Maali_Portti, "M", 1);
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    // The page goes before its owner window: destroying the owner would destroy the page as well
    // and leave sivu_ a dead handle.
    if (sivu_ != nullptr) DestroyWindow(sivu_);
    sivu_ = nullptr;
    // The font has to be deleted before ominaisuustila is reset below, because the reset would
    // lose the only handle kept here.
    if (ominaisuustila.kirjasin != nullptr) DeleteObject(ominaisuustila.kirjasin);
    DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    ominaisuustila = Ominaisuustila{};
    tietueiden_jako = false;
    Tyhjenna_Jono();
    std::memcpy(Valiaikakohta_Portti, portti_, sizeof portti_);
    std::memcpy(Maali_Portti, maaliportti_, sizeof maaliportti_);
    Kisatesti::TearDown();
  }

  // A 10 km class with its points.
  static int Tee_Sarja(const char* koodi, const std::vector<Piste>& pisteet, std::uint32_t matka = 10000) {
    const int s = Tee_Testisarja(koodi);
    if (s < 1) return s;
    sarjat[s].Distance = matka;
    // Marks Distance as metres, so 10000 is 10 km. This is separate from SARJA_A_MATKAT_METREINA,
    // which some tests set to have distances typed and shown on the page in metres.
    sarjat[s].LiputC |= SARJA_C_MATKA_METREINA;
    sarjat[s].Sector = '*';
    for (const Piste& p : pisteet) {
      // The row index comes from the insertion, and the reference below is taken anew for each
      // point. A negative index means that the point was not taken.
      const int i = Lisaa_Valiaikapiste(s, p.matka, 1);
      if (i < 0) return -1;
      Valiaikapiste& v = sarjat[s].IntermedTable[i];
      v.Sektori = p.sektori;
      std::memset(v.Kanavat, 0, sizeof v.Kanavat);
      // Copies the characters without a terminator into the zeroed field. A channel string must
      // therefore be no longer than Kanavat; one that fills it leaves no zero at the end.
      std::memcpy(v.Kanavat, p.kanavat, std::strlen(p.kanavat));
      v.Nopein = p.nopein;
      v.Hitain = p.hitain;
      v.Numero = p.numero;
      v.Liput = p.liput;
    }
    // The count is a field of its own, not derived from the table, so it is set here to agree with
    // the rows just written.
    sarjat[s].Intermedpoints = static_cast<std::uint8_t>(pisteet.size());
    return s;
  }

  HWND Avaa_Sivu(int sarja) {
    // The dialog gets 0 as its parameter, so the class to show has to be in the shared state
    // before the page is created.
    ominaisuustila.sarja = static_cast<std::int16_t>(sarja);
    // Made once and reused if the test opens a second page; TearDown deletes it.
    if (ominaisuustila.kirjasin == nullptr) ominaisuustila.kirjasin = Luo_Tasavali_Kirjasin(12, 0, 400, "MS Shell Dlg");
    sivu_ = CreateDialogParam(nullptr, "SARJAN_VALIAJAT", paaikkuna, DlgSarjanValiajat, 0);
    EXPECT_NE(sivu_, nullptr);
    if (sivu_ == nullptr) return nullptr;
    ShowWindow(paaikkuna, SW_SHOW);
    ShowWindow(sivu_, SW_SHOW);
    Ilmoita(PSN_SETACTIVE);
    return sivu_;
  }
  // Gives back the page's answer to the notification: FALSE to PSN_KILLACTIVE lets the page be
  // left, and PSNRET_NOERROR to PSN_APPLY accepts the apply.
  LONG_PTR Ilmoita(UINT koodi) { return Sivun_Ilmoitus(sivu_, paaikkuna, koodi); }
  std::string Teksti(int id) const {
    char teksti[200] = {};
    GetDlgItemText(sivu_, id, teksti, sizeof teksti);
    return teksti;
  }
  bool Valittu(int id) const { return IsDlgButtonChecked(sivu_, id) == BST_CHECKED; }
  bool Kaytossa(int id) const { return IsWindowEnabled(GetDlgItem(sivu_, id)) != FALSE; }
  // A row chosen as a click does: the page hears of the change.
  void Valitse_Rivi(int rivi) {
    HWND lista = GetDlgItem(sivu_, VALIAJAT_LISTA);
    SendMessage(lista, LB_SETCURSEL, static_cast<WPARAM>(rivi), 0);
    // LB_SETCURSEL does not make a list box notify its parent, so the message is sent by hand. As
    // with a real click, the list already stands on the new row when the page hears of it.
    SendMessage(sivu_, WM_COMMAND, MAKEWPARAM(VALIAJAT_LISTA, LBN_SELCHANGE), reinterpret_cast<LPARAM>(lista));
  }
  int Valittu_Rivi() const { return static_cast<int>(SendDlgItemMessage(sivu_, VALIAJAT_LISTA, LB_GETCURSEL, 0, 0)); }
  int Riveja() const { return static_cast<int>(SendDlgItemMessage(sivu_, VALIAJAT_LISTA, LB_GETCOUNT, 0, 0)); }
  // Types the edits of a point.
  void Kirjoita(const char* matka, const char* kanavat, const char* nopein, const char* hitain) {
    pftest::TypeText(sivu_, VALIAJAT_MATKA, matka);
    pftest::TypeText(sivu_, VALIAJAT_KANAVAT, kanavat);
    pftest::TypeText(sivu_, VALIAJAT_NOPEIN, nopein);
    pftest::TypeText(sivu_, VALIAJAT_HITAIN, hitain);
  }
  // Reads the distances from the table itself and not from Intermedpoints, since the two can
  // differ while the page is open. Reading ends at the first row of 999999 or more, or at the
  // table's last row; a class without a table gives an empty list.
  static std::vector<std::int32_t> Matkat(int sarja) {
    std::vector<std::int32_t> m;
    const Valiaikapiste* t = sarjat[sarja].IntermedTable;
    for (int i = 0; t != nullptr && i < VALIAIKAPISTERIVEJA && t[i].Matka < 999999; ++i) m.push_back(t[i].Matka);
    return m;
  }

  HWND sivu_ = nullptr;
  char portti_[sizeof Valiaikakohta_Portti] = {};
  char maaliportti_[sizeof Maali_Portti] = {};
};

// ---- Activation --------------------------------------------------------------------------

TEST_F(Valiaikasivu, NayttaaPisteetSektorienVareissa) {
  // One point for each sector colour. In milliseconds 420000 is 7:00 and 900000 is 15:00, which is
  // what the edits should show for the first row.
  const int s = Tee_Sarja("H21", {{2500, 'P', "12", 420000, 900000},
                              {5000, 'K', "3", 900000, 1800000},
                              {7500, 'V', "12", 1350000, 2700000}});
  ASSERT_GE(s, 1);
  sarjat[s].ClassFastetsTime = 1800400;  // cut to whole seconds on the page
  sarjat[s].ClassSlowestTime = 3600000;
  ASSERT_NE(Avaa_Sivu(s), nullptr);
  EXPECT_EQ(ominaisuustila.aloitussivu, SIVU_VALIAJAT);
  EXPECT_EQ(ominaisuustila.valiaikasivu, sivu_);
  EXPECT_TRUE(ominaisuustila.valiaikasivu_taytetty);
  EXPECT_EQ(Riveja(), 4);  // three points and the finish
  EXPECT_EQ(Valittu_Rivi(), 0);
  EXPECT_EQ(Teksti(VALIAJAT_MAARA), "3");
  // The padding belongs to the expected text: the distance is compared with its leading and
  // trailing spaces.
  EXPECT_EQ(Teksti(VALIAJAT_MATKA), "  2.500 ");
  EXPECT_EQ(Teksti(VALIAJAT_KANAVAT), "12");
  EXPECT_EQ(Teksti(VALIAJAT_NOPEIN), "7:00");
  EXPECT_EQ(Teksti(VALIAJAT_HITAIN), "15:00");
  EXPECT_TRUE(Valittu(VALIAJAT_PUNAINEN));
  EXPECT_TRUE(Valittu(VALIAJAT_VIRALLINEN));
  EXPECT_EQ(Teksti(VALIAJAT_LOPPU_NOPEIN), "30:00");
  EXPECT_EQ(Teksti(VALIAJAT_LOPPU_HITAIN), "1:00:00");
  // Filling the edits on activation must not count as a change by the user, or the page would
  // offer to store values that nobody typed.
  EXPECT_FALSE(Kaytossa(VALIAJAT_MUUTA));
  EXPECT_FALSE(Kaytossa(VALIAJAT_KIERROS));
  EXPECT_TRUE(Kaytossa(VALIAJAT_NOPEIN));

  // Rows other than the selected one are painted in their sector's colour.
  pftest::Pump();
  HWND lista = GetDlgItem(sivu_, VALIAJAT_LISTA);
  const int korkeus = static_cast<int>(SendMessage(lista, LB_GETITEMHEIGHT, 0, 0));
  ASSERT_GT(korkeus, 0);
  RECT alue{};
  GetClientRect(lista, &alue);
  // The pixels are read 30 in from the right edge, at the middle of each row. With a row height of
  // 16 the four rows are read at y = 10, 26, 42 and 58.
  const int x = alue.right - 30;
  // Row 0 is the selected one and shows the inverse of its red: (255, 0, 0) becomes (0, 255, 255).
  // The next three are plain yellow, green and, for the finish without a sector, white.
  EXPECT_EQ(pftest::ShownPixel(lista, x, 2 + korkeus / 2), RGB(0, 255, 255));
  EXPECT_EQ(pftest::ShownPixel(lista, x, 2 + korkeus + korkeus / 2), RGB(255, 255, 0));
  EXPECT_EQ(pftest::ShownPixel(lista, x, 2 + 2 * korkeus + korkeus / 2), RGB(0, 255, 0));
  EXPECT_EQ(pftest::ShownPixel(lista, x, 2 + 3 * korkeus + korkeus / 2), RGB(255, 255, 255));
  // Moving the selection to the finish row lets the first row be seen in its own colour.
  Valitse_Rivi(3);
  pftest::Pump();
  EXPECT_EQ(pftest::ShownPixel(lista, x, 2 + korkeus / 2), RGB(255, 0, 0));
  pftest::SavePicture(sivu_, "sarjan_valiaikasivu");
}

TEST_F(Valiaikasivu, MaalirivinSektoriJaKanavat) {
  const int s = Tee_Sarja("H21", {{2500, 'P', "1", 420000, 900000}});
  ASSERT_GE(s, 1);
  sarjat[s].Sector = 'x';  // not a sector letter
  ASSERT_NE(Avaa_Sivu(s), nullptr);
  Valitse_Rivi(1);
  EXPECT_EQ(Teksti(VALIAJAT_MATKA), " 10.000");
  // The finish row has no channels of its own in the class; the text comes from Maali_Portti,
  // which SetUp set to "M".
  EXPECT_EQ(Teksti(VALIAJAT_KANAVAT), "M");
  EXPECT_TRUE(Valittu(VALIAJAT_EI_SEKTORIA));
  // The unknown letter is replaced in the class record itself, not just on the page, and this does
  // not count as an edit: the change button stays disabled.
  EXPECT_EQ(sarjat[s].Sector, '*');
  EXPECT_FALSE(Kaytossa(VALIAJAT_MUUTA));
}

TEST_F(Valiaikasivu, IlmanPisteitaKanavaksiTarjotaanV) {
  const int s = Tee_Sarja("H21", {});
  ASSERT_GE(s, 1);
  ASSERT_NE(Avaa_Sivu(s), nullptr);
  // The single row is the finish, which is listed even when the class has no split table.
  EXPECT_EQ(Riveja(), 1);
  EXPECT_EQ(Teksti(VALIAJAT_KANAVAT), "V");
  EXPECT_EQ(Teksti(VALIAJAT_MAARA), "0");
  // Nothing is shown, so there is nothing to change.
  pftest::TypeText(sivu_, VALIAJAT_NOPEIN, "5:00");
  // Typing enables the button even here, so the click handler itself must cope with there being no
  // point: neither the change counter nor the missing table may change.
  EXPECT_TRUE(Kaytossa(VALIAJAT_MUUTA));
  const std::uint32_t laskuri = muutoslaskuri;
  pftest::Click(sivu_, VALIAJAT_MUUTA);
  EXPECT_EQ(muutoslaskuri, laskuri);
  EXPECT_EQ(sarjat[s].IntermedTable, nullptr);
}

// ---- Adding a point ------------------------------------------------------------------------

struct Lisays {
  const char* matka;
  const char* tila;         // status line afterwards
  std::vector<std::int32_t> matkat;  // the class's points afterwards
  char maalin_sektori;
};

class Pisteen_Lisays : public Valiaikasivu, public ::testing::WithParamInterface<Lisays> {};

TEST_P(Pisteen_Lisays, Matka) {
  const Lisays& t = GetParam();
  const int s = Tee_Sarja("H21", {{5000, 'K', "1", 900000, 1800000}});
  ASSERT_GE(s, 1);
  ASSERT_NE(Avaa_Sivu(s), nullptr);
  // The bounds are exactly 10 seconds apart (11000 - 1000 = 10000), the narrowest range accepted,
  // so the distance alone decides the outcome.
  Kirjoita(t.matka, "2", "0:01", "0:11");
  // Green matters for the case at 10 km: that distance is the finish, so no point is added and the
  // chosen sector goes to the class, which then has 'V'.
  pftest::Click(sivu_, VALIAJAT_VIHREA);
  pftest::Click(sivu_, VALIAJAT_UUSI);
  EXPECT_EQ(Teksti(VALIAJAT_TILA), t.tila);
  EXPECT_EQ(Matkat(s), t.matkat);
  EXPECT_EQ(sarjat[s].Sector, t.maalin_sektori);
}

// The limits for a 10 km class: 9 m is refused and 10 m accepted, with a decimal comma as good as
// a point. 10.001 km is 10001 m and lies past the finish. The very long number must be refused and
// not wrap round to a distance that fits, and a negative one counts as under 10 m.
INSTANTIATE_TEST_SUITE_P(
    Valiaikasivu, Pisteen_Lisays,
    ::testing::Values(Lisays{"0.009", "Pisteen etäisyyys alle 10 m", {5000}, '*'},
                      Lisays{"0,010", "", {10, 5000}, '*'},
                      Lisays{"10", "", {5000}, 'V'},
                      Lisays{"10.001", "Ei kelpaa väliaikapisteeksi", {5000}, '*'},
                      Lisays{"99999999999", "Ei kelpaa väliaikapisteeksi", {5000}, '*'},
                      Lisays{"-3", "Pisteen etäisyyys alle 10 m", {5000}, '*'}));

TEST_F(Valiaikasivu, UusiPisteTallentuuJaLahtee) {
  const int s = Tee_Sarja("H21", {{5000, 'K', "1", 900000, 1800000}});
  ASSERT_GE(s, 1);
  sarjat[s].LiputA |= SARJA_A_ON_FIS_SARJA;
  ASSERT_NE(Avaa_Sivu(s), nullptr);
  // Turned on after the page is open, so the queue checked at the end holds what the click on the
  // new-point button sent.
  tietueiden_jako = true;
  Kirjoita("2.5", "2", "7:30", "15:00");
  pftest::Click(sivu_, VALIAJAT_PUNAINEN);
  pftest::TypeText(sivu_, VALIAJAT_FIS_NUMERO, "1");
  const std::uint32_t laskuri = muutoslaskuri;
  pftest::Click(sivu_, VALIAJAT_UUSI);
  ASSERT_EQ(Matkat(s), (std::vector<std::int32_t>{2500, 5000}));
  const Valiaikapiste& p = sarjat[s].IntermedTable[0];
  EXPECT_EQ(p.Nopein, 450000u);
  EXPECT_EQ(p.Hitain, 900000u);
  EXPECT_EQ(p.Sektori, 'P');
  // The string is built with an explicit length because the three zero bytes after the channel are
  // part of the check; without it the comparison would end at the first zero.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.Kanavat), 4), std::string("2\0\0\0", 4));
  EXPECT_EQ(p.Numero, 1);
  // A clear top bit means that the point is official; unticking the official box is what sets it.
  EXPECT_EQ(p.Liput & 0x80, 0);
  // While the page is open this field need not equal the number of rows: the table has two points
  // here and the page shows 2. The unary plus turns the byte into an int, so a failure prints a
  // number and not a character.
  EXPECT_EQ(+sarjat[s].Intermedpoints, 1);  // already above the new index
  EXPECT_EQ(muutoslaskuri, laskuri + 1);
  EXPECT_EQ(Valittu_Rivi(), 0);
  EXPECT_EQ(Teksti(VALIAJAT_MAARA), "2");
  EXPECT_FALSE(Kaytossa(VALIAJAT_MUUTA));
  const std::vector<std::string> jono = Jono();
  ASSERT_EQ(jono.size(), 1u);
  // Finding the text at position 0 means that the message starts with it; the rest of the message
  // is left unchecked.
  EXPECT_EQ(jono[0].rfind("<intermediate><class>H21</class><type>V</type><point>2.5 km</point>", 0), 0u) << jono[0];
}

TEST_F(Valiaikasivu, HylattyUusiPisteJaaKorjattavaksi) {
  const int s = Tee_Sarja("H21", {{5000, 'K', "1", 900000, 1800000}});
  ASSERT_GE(s, 1);
  ASSERT_NE(Avaa_Sivu(s), nullptr);
  tietueiden_jako = true;
  // Five seconds between the bounds is too little, but the distance is good. The point goes into
  // the table before its bounds are judged, so the refusal leaves a row that still has to be
  // corrected.
  Kirjoita("2.5", "2", "5:00", "5:05");
  pftest::Click(sivu_, VALIAJAT_UUSI);
  EXPECT_EQ(Teksti(VALIAJAT_TILA), "Väliajan aikahaarukka alle 10 sek");
  ASSERT_EQ(Matkat(s), (std::vector<std::int32_t>{2500, 5000}));
  // The point is in the table, so the other PCs have it too.
  std::vector<std::string> jono = Jono();
  ASSERT_EQ(jono.size(), 1u);
  EXPECT_EQ(jono[0].rfind("<intermediate><class>H21</class><type>V</type><point>2.5 km</point>", 0), 0u) << jono[0];
  EXPECT_EQ(Riveja(), 3);
  EXPECT_EQ(Valittu_Rivi(), 0);
  EXPECT_EQ(Teksti(VALIAJAT_HITAIN), "5:05");
  // The refused values stay in the edits as an unstored change, so the button must remain enabled
  // for the correction.
  EXPECT_TRUE(Kaytossa(VALIAJAT_MUUTA));
  // Now 310000 - 300000 = 10000, exactly the narrowest range allowed, so the same row is stored
  // and a second message goes out.
  pftest::TypeText(sivu_, VALIAJAT_HITAIN, "5:10");
  pftest::Click(sivu_, VALIAJAT_MUUTA);
  EXPECT_EQ(sarjat[s].IntermedTable[0].Nopein, 300000u);
  EXPECT_EQ(sarjat[s].IntermedTable[0].Hitain, 310000u);
  EXPECT_EQ(sarjat[s].IntermedTable[1].Nopein, 900000u);  // the point that moved keeps its own
  EXPECT_EQ(Jono().size(), 2u);
  Valitse_Rivi(1);
  EXPECT_EQ(Teksti(VALIAJAT_MATKA), "  5.000 ");
}

// ---- Storing the edits ---------------------------------------------------------------------

struct Haarukka {
  const char* nopein;
  const char* hitain;
  const char* tila;
  std::uint32_t tallennettu_nopein;
  std::uint32_t tallennettu_hitain;
  bool muuta_kaytossa;
};

class Aikahaarukka : public Valiaikasivu, public ::testing::WithParamInterface<Haarukka> {};

TEST_P(Aikahaarukka, Tarkistetaan) {
  const Haarukka& t = GetParam();
  // The stored bounds start as 60000 and 900000, so a refused edit shows up as these two values
  // left untouched.
  const int s = Tee_Sarja("H21", {{2500, 'K', "1", 60000, 900000}});
  ASSERT_GE(s, 1);
  ASSERT_NE(Avaa_Sivu(s), nullptr);
  pftest::TypeText(sivu_, VALIAJAT_NOPEIN, t.nopein);
  pftest::TypeText(sivu_, VALIAJAT_HITAIN, t.hitain);
  EXPECT_TRUE(Kaytossa(VALIAJAT_MUUTA));
  pftest::Click(sivu_, VALIAJAT_MUUTA);
  EXPECT_EQ(Teksti(VALIAJAT_TILA), t.tila);
  EXPECT_EQ(sarjat[s].IntermedTable[0].Nopein, t.tallennettu_nopein);
  EXPECT_EQ(sarjat[s].IntermedTable[0].Hitain, t.tallennettu_hitain);
  // After a refusal the button stays enabled because the edits are still not stored; after a
  // successful store it is disabled.
  EXPECT_EQ(Kaytossa(VALIAJAT_MUUTA), t.muuta_kaytossa);
}

// Nine seconds is refused and ten is accepted (310000 - 300000 = 10000). An empty upper bound is
// refused as well and is not taken to mean that there is no limit.
INSTANTIATE_TEST_SUITE_P(Valiaikasivu, Aikahaarukka,
                         ::testing::Values(Haarukka{"5:00", "5:09", "Väliajan aikahaarukka alle 10 sek", 60000,
                                                    900000, true},
                                           Haarukka{"5:00", "5:10", "", 300000, 310000, false},
                                           Haarukka{"5:00", "", "Väliajan aikahaarukka alle 10 sek", 60000, 900000,
                                                    true}));

TEST_F(Valiaikasivu, TarkistamattomatValiajatIlmanRajoja) {
  const int s = Tee_Sarja("H21", {{2500, 'K', "1", 60000, 900000}});
  ASSERT_GE(s, 1);
  ASSERT_NE(Avaa_Sivu(s), nullptr);
  // The box covers the whole class: it is stored as a flag in LiputA, and it disables the bounds
  // of the point shown.
  pftest::Click(sivu_, VALIAJAT_EI_TARKISTETA);
  EXPECT_FALSE(Kaytossa(VALIAJAT_NOPEIN));
  EXPECT_FALSE(Kaytossa(VALIAJAT_HITAIN));
  EXPECT_TRUE(Kaytossa(VALIAJAT_MUUTA));
  pftest::Click(sivu_, VALIAJAT_MUUTA);
  EXPECT_EQ(sarjat[s].IntermedTable[0].Nopein, 0u);
  // One millisecond over a day (24 * 3600 * 1000 = 86400000), so together with a lower bound of 0
  // no time within a day falls outside the range.
  EXPECT_EQ(sarjat[s].IntermedTable[0].Hitain, 86400001u);
  EXPECT_NE(sarjat[s].LiputA & SARJA_A_VALIAJAT_TARKASTAMATTA, 0u);

  pftest::Click(sivu_, VALIAJAT_EI_TARKISTETA);
  EXPECT_TRUE(Kaytossa(VALIAJAT_NOPEIN));
  // The bounds are typed anew because the store above replaced the earlier ones with the open
  // range. Storing with the box cleared also takes the flag off the class.
  pftest::TypeText(sivu_, VALIAJAT_NOPEIN, "7:00");
  pftest::TypeText(sivu_, VALIAJAT_HITAIN, "15:00");
  pftest::Click(sivu_, VALIAJAT_MUUTA);
  EXPECT_EQ(sarjat[s].IntermedTable[0].Nopein, 420000u);
  EXPECT_EQ(sarjat[s].LiputA & SARJA_A_VALIAJAT_TARKASTAMATTA, 0u);
}

TEST_F(Valiaikasivu, KanavatEnintaanNeljaJaUudetKanavalistaan) {
  const int s = Tee_Sarja("H21", {{2500, 'K', "1", 60000, 900000}});
  ASSERT_GE(s, 1);
  ASSERT_NE(Avaa_Sivu(s), nullptr);
  pftest::TypeText(sivu_, VALIAJAT_KANAVAT, "12345");
  pftest::Click(sivu_, VALIAJAT_MUUTA);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(sarjat[s].IntermedTable[0].Kanavat), 4), "1234");
  EXPECT_EQ(Teksti(VALIAJAT_KANAVAT), "1234");
  // The list began as "12". Channels 1 and 2 are already there and are not repeated, 3 and 4 are
  // appended, and 5 was cut from the edit before it could get here.
  EXPECT_EQ(std::string(Valiaikakohta_Portti), "1234");

  // A full list takes no more.
  std::memset(Valiaikakohta_Portti, 'A', sizeof Valiaikakohta_Portti);
  pftest::TypeText(sivu_, VALIAJAT_KANAVAT, "Z");
  pftest::Click(sivu_, VALIAJAT_MUUTA);
  EXPECT_EQ(sarjat[s].IntermedTable[0].Kanavat[0], 'Z');
  // A full list has no terminator, so its size must be given; reading it as a C string would run
  // past its end.
  EXPECT_EQ(std::string(Valiaikakohta_Portti, sizeof Valiaikakohta_Portti), std::string(48, 'A'));

  // One place left: the new channel takes it.
  Valiaikakohta_Portti[47] = '\0';
  pftest::TypeText(sivu_, VALIAJAT_KANAVAT, "Y");
  pftest::Click(sivu_, VALIAJAT_MUUTA);
  EXPECT_EQ(std::string(Valiaikakohta_Portti, sizeof Valiaikakohta_Portti), std::string(47, 'A') + "Y");

  // A leading space counts as no channels at all, even with a channel after it, so the edit is
  // refused and remains to be corrected.
  pftest::TypeText(sivu_, VALIAJAT_KANAVAT, " 9");
  pftest::Click(sivu_, VALIAJAT_MUUTA);
  EXPECT_EQ(Teksti(VALIAJAT_TILA), "Väliajan aikakanavat puuttuvat");
  EXPECT_TRUE(Kaytossa(VALIAJAT_MUUTA));
}

TEST_F(Valiaikasivu, FisNumeroEnintaanPisteenJarjestys) {
  const int s = Tee_Sarja("H21", {{2500, 'K', "1", 60000, 900000, 1}, {5000, 'K', "1", 120000, 1800000, 2}});
  ASSERT_GE(s, 1);
  sarjat[s].LiputA |= SARJA_A_ON_FIS_SARJA;
  ASSERT_NE(Avaa_Sivu(s), nullptr);
  EXPECT_EQ(Teksti(VALIAJAT_FIS_NUMERO), "1");
  // The cases run in order on the same open page. The first point may have number 1 at most: 2 is
  // stored as 0, meaning no number. An unofficial point keeps its 1 but gets the 0x80 bit.
  struct Tapaus {
    const char* numero;
    bool virallinen;
    int tallennettu;
    int liput;
  } tapaukset[] = {{"2", true, 0, 0}, {"1", true, 1, 0}, {"1", false, 1, 0x80}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.numero);
    pftest::TypeText(sivu_, VALIAJAT_FIS_NUMERO, t.numero);
    // CheckDlgButton sends no notification to the page, so the number typed just before it is what
    // tells the page of a change, even when the digit is the same as before.
    CheckDlgButton(sivu_, VALIAJAT_VIRALLINEN, t.virallinen ? BST_CHECKED : BST_UNCHECKED);
    pftest::Click(sivu_, VALIAJAT_MUUTA);
    EXPECT_EQ(sarjat[s].IntermedTable[0].Numero, t.tallennettu);
    EXPECT_EQ(sarjat[s].IntermedTable[0].Liput & 0x80, t.liput);
  }
}

TEST_F(Valiaikasivu, VaihdettaessaKysytaanTallennus) {
  const int s = Tee_Sarja("H21", {{2500, 'K', "1", 60000, 900000}, {5000, 'K', "1", 120000, 1800000}});
  ASSERT_GE(s, 1);
  ASSERT_NE(Avaa_Sivu(s), nullptr);
  pftest::TypeText(sivu_, VALIAJAT_NOPEIN, "7:00");
  pftest::ScriptedResponder vastaaja;
  // The answer has to be queued before the row changes, because the prompt comes up and is
  // answered inside Valitse_Rivi.
  vastaaja.Queue(IDYES);
  Valitse_Rivi(1);
  EXPECT_TRUE(vastaaja.Showed("Muuttuneet aikarajat talteen?"));
  // When the page asks, the list already stands on row 1, yet the edits belong to the row being
  // left. They must go to point 0, and point 1 must still show its own 2:00.
  EXPECT_EQ(sarjat[s].IntermedTable[0].Nopein, 420000u);
  EXPECT_EQ(Valittu_Rivi(), 1);
  EXPECT_EQ(Teksti(VALIAJAT_MATKA), "  5.000 ");
  EXPECT_EQ(Teksti(VALIAJAT_NOPEIN), "2:00");
  EXPECT_FALSE(Kaytossa(VALIAJAT_MUUTA));

  // No: the edits are dropped.
  pftest::TypeText(sivu_, VALIAJAT_NOPEIN, "9:00");
  vastaaja.Queue(IDNO);
  Valitse_Rivi(0);
  EXPECT_EQ(sarjat[s].IntermedTable[1].Nopein, 120000u);
  // Point 0 shows the 7:00 stored by the first answer, while the 9:00 typed for point 1 is gone
  // and that point keeps its 120000.
  EXPECT_EQ(Teksti(VALIAJAT_NOPEIN), "7:00");
}

TEST_F(Valiaikasivu, PoistuttaessaKysytaanTallennus) {
  const int s = Tee_Sarja("H21", {{2500, 'K', "1", 60000, 900000}});
  ASSERT_GE(s, 1);
  ASSERT_NE(Avaa_Sivu(s), nullptr);
  pftest::ScriptedResponder vastaaja;
  EXPECT_EQ(Ilmoita(PSN_KILLACTIVE), FALSE);
  EXPECT_TRUE(vastaaja.Texts().empty());  // nothing typed, nothing asked
  // Choosing a sector is enough to count as an edit, though the prompt speaks of time bounds.
  pftest::Click(sivu_, VALIAJAT_VIHREA);
  vastaaja.Queue(IDYES);
  EXPECT_EQ(Ilmoita(PSN_KILLACTIVE), FALSE);
  // The list covers both notifications, so a single entry also shows that the first one asked
  // nothing.
  EXPECT_EQ(vastaaja.Texts(), std::vector<std::string>{"Muuttuneet aikarajat talteen?"});
  EXPECT_EQ(sarjat[s].IntermedTable[0].Sektori, 'V');
}

// ---- Bounds from the final bounds and realised bounds ------------------------------------------

TEST_F(Valiaikasivu, RajatLopputuloksenRajoista) {
  const int s = Tee_Sarja("H21", {{2500, 'K', "1", 0, 86400001}, {5000, 'K', "1", 0, 86400001}});
  ASSERT_GE(s, 1);
  ASSERT_NE(Avaa_Sivu(s), nullptr);
  tietueiden_jako = true;
  pftest::TypeText(sivu_, VALIAJAT_LOPPU_NOPEIN, "30:00");
  pftest::TypeText(sivu_, VALIAJAT_LOPPU_HITAIN, "60:00");
  const std::uint32_t laskuri = muutoslaskuri;
  // Each point gets the final bounds in proportion to its distance. At 2.5 km of 10 km, 30:00 and
  // 60:00 become 7:30 and 15:00 (1800000 * 2500 / 10000 = 450000); at 5 km they are halved.
  pftest::Click(sivu_, VALIAJAT_LASKE);
  EXPECT_EQ(sarjat[s].IntermedTable[0].Nopein, 450000u);
  EXPECT_EQ(sarjat[s].IntermedTable[0].Hitain, 900000u);
  EXPECT_EQ(sarjat[s].IntermedTable[1].Nopein, 900000u);
  EXPECT_EQ(sarjat[s].IntermedTable[1].Hitain, 1800000u);
  // One change for each point, matched by the two messages below. The edits are refreshed as well,
  // for the point shown.
  EXPECT_EQ(muutoslaskuri, laskuri + 2);
  EXPECT_EQ(Teksti(VALIAJAT_NOPEIN), "7:30");
  EXPECT_EQ(Teksti(VALIAJAT_HITAIN), "15:00");
  const std::vector<std::string> jono = Jono();
  ASSERT_EQ(jono.size(), 2u);
  EXPECT_NE(jono[0].find("<point>2.5 km</point><fast>7:30.000</fast>"), std::string::npos) << jono[0];
  EXPECT_NE(jono[1].find("<point>5.0 km</point>"), std::string::npos) << jono[1];
}

// A point left beyond a class distance since shortened gets at most the
// bound that means none, not a number wrapped round.
TEST_F(Valiaikasivu, RajatMatkanJalkeisellePisteella) {
  // The point is 500 times as far as the finish. The fastest bound would be 1800000 * 500 =
  // 900000000, already past the cap of 86400001, and the slowest 1800000000 * 500, which does not
  // fit in 32 bits.
  const int s = Tee_Sarja("H21", {{50000, 'K', "1", 0, 86400001}}, 100);
  ASSERT_GE(s, 1);
  ASSERT_NE(Avaa_Sivu(s), nullptr);
  pftest::TypeText(sivu_, VALIAJAT_LOPPU_NOPEIN, "30:00");
  pftest::TypeText(sivu_, VALIAJAT_LOPPU_HITAIN, "500:00:00");
  pftest::Click(sivu_, VALIAJAT_LASKE);
  EXPECT_EQ(sarjat[s].IntermedTable[0].Nopein, 86400001u);
  EXPECT_EQ(sarjat[s].IntermedTable[0].Hitain, 86400001u);
}

TEST_F(Valiaikasivu, RajojenLaskuTarvitseeMatkanJaLoppurajat) {
  const int s = Tee_Sarja("H21", {{2500, 'K', "1", 1000, 86400001}});
  ASSERT_GE(s, 1);
  ASSERT_NE(Avaa_Sivu(s), nullptr);
  pftest::TypeText(sivu_, VALIAJAT_LOPPU_NOPEIN, "30:00");
  pftest::TypeText(sivu_, VALIAJAT_LOPPU_HITAIN, "");
  pftest::Click(sivu_, VALIAJAT_LASKE);
  EXPECT_EQ(Teksti(VALIAJAT_TILA), "Maalin ennusteajat puuttuvat/virheelliset");
  // The record is changed while the page is open, so the page has to read the class distance when
  // the button is clicked, not when it was filled.
  sarjat[s].Distance = 0;
  pftest::TypeText(sivu_, VALIAJAT_LOPPU_HITAIN, "60:00");
  pftest::Click(sivu_, VALIAJAT_LASKE);
  EXPECT_EQ(Teksti(VALIAJAT_TILA), "Sarjassa kilpailtava matka puuttuu");
  // Neither refused calculation may touch the stored bounds: the point still has its original
  // 1000.
  EXPECT_EQ(sarjat[s].IntermedTable[0].Nopein, 1000u);
}

TEST_F(Valiaikasivu, LoppurajatKopioidaanTunnussivulle) {
  const int s = Tee_Sarja("H21", {});
  ASSERT_GE(s, 1);
  // Made from the real template for the sake of its controls but without the page's own procedure,
  // so the text found in it later comes from the page under test.
  HWND tunnus = CreateDialogParam(nullptr, TUNNUSSIVUN_POHJA, paaikkuna, Ikkunaproseduuri, 0);
  ASSERT_NE(tunnus, nullptr);
  // This handle is how the split page finds the other page. With it set, a typed final bound is
  // copied across at once, without any store or apply.
  ominaisuustila.tunnussivu = tunnus;
  ASSERT_NE(Avaa_Sivu(s), nullptr);
  pftest::TypeText(sivu_, VALIAJAT_LOPPU_HITAIN, "1:05:00");
  char teksti[32] = {};
  GetDlgItemText(tunnus, TUNNUS_HITAIN, teksti, sizeof teksti);
  EXPECT_STREQ(teksti, "1:05:00");
  DestroyWindow(tunnus);
}

// A distance typed on the page and the bounds that should be fetched for it. With metreina set the
// class takes its distances in metres, so 2500 and 2.5 mean the same point.
struct Toteutunut {
  bool metreina;
  const char* matka;
  const char* nopein;
  const char* hitain;
};

class Toteutuneet : public Valiaikasivu, public ::testing::WithParamInterface<Toteutunut> {};

TEST_P(Toteutuneet, HaetaanKilpailijoilta) {
  const Toteutunut& t = GetParam();
  const int s = Tee_Sarja("H21", {{2500, 'K', "1", 0, 86400001}});
  ASSERT_GE(s, 1);
  if (t.metreina) sarjat[s].LiputA |= SARJA_A_MATKAT_METREINA;
  const std::uint32_t ajat[] = {36450000, 36500000, 36600000};  // 7:30, 8:20, 10:00
  for (int i = 0; i < 3; ++i) {
    const int k = Lisaa_Kilpailija(s, i + 1, "Testi", 0);
    ASSERT_GE(k, 0);
    kilpailijat[k]->Starttime = K10_00;
    // The split is stored as a clock time at 2500 m. The page has to take off the competitor's
    // start: 36450000 - 36000000 = 450000 gives the fastest, 7:30, and 600000 the slowest, 10:00.
    ASSERT_GE(Aseta_Aikatietue(k, 2500, ajat[i], AT_VALIAIKA), 0);
  }
  ASSERT_NE(Avaa_Sivu(s), nullptr);
  // The typed distance, not the one stored in the row, decides whose times are looked up.
  pftest::TypeText(sivu_, VALIAJAT_MATKA, t.matka);
  pftest::Click(sivu_, VALIAJAT_HAE_TOTEUTUNEET);
  EXPECT_EQ(Teksti(VALIAJAT_NOPEIN), t.nopein);
  EXPECT_EQ(Teksti(VALIAJAT_HITAIN), t.hitain);
}

// No competitor has a time at 50 m or 5 km. The edits then show the open range, an empty lower
// bound and 24:00:00, in place of the times found for the other cases.
INSTANTIATE_TEST_SUITE_P(Valiaikasivu, Toteutuneet,
                         ::testing::Values(Toteutunut{false, "2.5", "7:30", "10:00"},
                                           Toteutunut{true, "2500", "7:30", "10:00"},
                                           Toteutunut{false, "0.05", "", "24:00:00"},
                                           Toteutunut{false, "5", "", "24:00:00"}));

// ---- Removing and copying --------------------------------------------------------------------

struct Poisto {
  bool metreina;
  const char* matka;
};

class Pisteen_Poisto : public Valiaikasivu, public ::testing::WithParamInterface<Poisto> {};

TEST_P(Pisteen_Poisto, MuutkinKoneetPoistavat) {
  const int s = Tee_Sarja("H21", {{2500, 'K', "1", 0, 86400001}, {5000, 'P', "1", 0, 86400001}});
  ASSERT_GE(s, 1);
  if (GetParam().metreina) sarjat[s].LiputA |= SARJA_A_MATKAT_METREINA;
  ASSERT_NE(Avaa_Sivu(s), nullptr);
  tietueiden_jako = true;
  const std::uint32_t laskuri = muutoslaskuri;
  pftest::Click(sivu_, VALIAJAT_POISTA);
  EXPECT_EQ(Matkat(s), std::vector<std::int32_t>{5000});
  EXPECT_EQ(muutoslaskuri, laskuri + 1);
  // The message gives kilometres in both cases, so the other PCs get the same text whatever unit
  // the page shows.
  EXPECT_EQ(Jono(), std::vector<std::string>{"<intermediate><class>H21</class><type>V</type><point>2.5 km</point>"
                                             "<action>Delete</action></intermediate>"});
  // The edit still holds the distance of the point just removed, while the list and the sector
  // button already belong to the 5 km point that moved up into row 0.
  EXPECT_EQ(Teksti(VALIAJAT_MATKA), GetParam().matka);
  EXPECT_EQ(Valittu_Rivi(), 0);
  EXPECT_TRUE(Valittu(VALIAJAT_PUNAINEN));  // the point now in the row
  EXPECT_EQ(Teksti(VALIAJAT_MAARA), "1");
}

INSTANTIATE_TEST_SUITE_P(Valiaikasivu, Pisteen_Poisto,
                         ::testing::Values(Poisto{false, "  2.50"}, Poisto{true, "2500 m"}));

TEST_F(Valiaikasivu, MaaliriviaEiPoisteta) {
  const int s = Tee_Sarja("H21", {{2500, 'K', "1", 0, 86400001}});
  ASSERT_GE(s, 1);
  ASSERT_NE(Avaa_Sivu(s), nullptr);
  // With one point in the table, row 1 is the finish. It belongs to no table row, so the removal
  // must do nothing.
  Valitse_Rivi(1);
  pftest::Click(sivu_, VALIAJAT_POISTA);
  EXPECT_EQ(Matkat(s), std::vector<std::int32_t>{2500});
}

TEST_F(Valiaikasivu, KopioidaanMallista) {
  const int malli = Tee_Sarja("MALLI", {{2500, 'K', "1", 0, 86400001}, {12000, 'V', "2", 0, 86400001}}, 15000);
  const int s = Tee_Sarja("H21", {});
  ASSERT_GE(malli, 1);
  sarjat[malli].LiputA |= SARJA_A_VALIAJAT_TARKASTAMATTA;
  ASSERT_GE(s, 1);
  ASSERT_NE(Avaa_Sivu(s), nullptr);
  HWND combo = GetDlgItem(sivu_, VALIAJAT_MALLI);
  const int n = static_cast<int>(SendMessage(combo, CB_GETCOUNT, 0, 0));
  int rivi = -1;
  // The list may order its classes differently from sarjat, so the model is found by the class
  // index kept as item data and not by its position.
  for (int i = 0; i < n; ++i)
    if (static_cast<int>(SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)) == malli) rivi = i;
  ASSERT_GE(rivi, 0);
  pftest::ChooseComboItem(sivu_, VALIAJAT_MALLI, rivi);
  pftest::Click(sivu_, VALIAJAT_KOPIOI);
  EXPECT_EQ(Matkat(s), std::vector<std::int32_t>{2500});  // 12 km lies beyond the 10 km class
  EXPECT_EQ(Riveja(), 2);
  EXPECT_EQ(Teksti(VALIAJAT_MAARA), "1");
  // The model's "not checked" comes along and stays through the apply.
  EXPECT_TRUE(Valittu(VALIAJAT_EI_TARKISTETA));
  EXPECT_FALSE(Kaytossa(VALIAJAT_NOPEIN));
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_NE(sarjat[s].LiputA & SARJA_A_VALIAJAT_TARKASTAMATTA, 0u);
}

TEST_F(Valiaikasivu, ViestinPisteetOsuuksista) {
  // With the responder in place a prompt would be recorded, so its empty list later proves that
  // the refused removal and copy asked nothing.
  pftest::ScriptedResponder vastaaja;
  const int joukkue = Tee_Sarja("H21V", {}, 5000);
  const int osuus = Tee_Sarja("H21-1", {{2500, 'K', "1", 0, 86400001}}, 5000);
  ASSERT_GE(joukkue, 1);
  ASSERT_GE(osuus, 1);
  Sarja& j = sarjat[joukkue];
  // The old class type is cleared from its bits before the new one is set, so the two values
  // cannot mix and the other flags stay.
  j.LiputB = (j.LiputB & ~SARJA_B_TYYPPI_MASKI) | SARJATYYPPI_VIESTIJOUKKUE;
  j.LiputC |= SARJA_C_VIESTIN_SARJA;
  j.Legs = 1;
  // The same group number on both classes, together with Legnumber 1 on the leg and Legs 1 on the
  // team, is what ties them together.
  j.RelayGroup = 7;
  Sarja& o = sarjat[osuus];
  o.LiputB = (o.LiputB & ~SARJA_B_TYYPPI_MASKI) | SARJATYYPPI_OSUUS;
  o.LiputC |= SARJA_C_VIESTIN_SARJA;
  o.RelayGroup = 7;
  o.Legnumber = 1;
  ASSERT_NE(Avaa_Sivu(joukkue), nullptr);
  EXPECT_EQ(Teksti(VALIAJAT_TILA), "Pisteet laskettu osuuksista");
  // The team class was made without a table; opening the page built one from the points of its
  // leg.
  EXPECT_NE(sarjat[joukkue].IntermedTable, nullptr);
  EXPECT_FALSE(Kaytossa(VALIAJAT_UUSI));
  const std::vector<std::int32_t> ennen = Matkat(joukkue);
  EXPECT_FALSE(ennen.empty());
  // The status line is emptied so that the text found next must come from the refused removal and
  // not from opening the page.
  SetDlgItemText(sivu_, VALIAJAT_TILA, "");
  pftest::Click(sivu_, VALIAJAT_POISTA);
  EXPECT_EQ(Teksti(VALIAJAT_TILA), "Muutokset osuuksien tietoihin");
  EXPECT_EQ(Matkat(joukkue), ennen);
  pftest::Click(sivu_, VALIAJAT_KOPIOI);
  EXPECT_EQ(Matkat(joukkue), ennen);
  EXPECT_TRUE(vastaaja.Texts().empty());

  // A leg adds no points to the relay either.
  DestroyWindow(sivu_);
  ASSERT_NE(Avaa_Sivu(osuus), nullptr);
  pftest::TypeText(sivu_, VALIAJAT_MATKA, "1");
  pftest::Click(sivu_, VALIAJAT_UUSI);
  EXPECT_EQ(Teksti(VALIAJAT_TILA), "Muutokset osuuksien tietoihin");
  EXPECT_EQ(Matkat(osuus), std::vector<std::int32_t>{2500});
}

// ---- Apply --------------------------------------------------------------------------------------

TEST_F(Valiaikasivu, FisNumerotKorjataanJaArkkiJaaAuki) {
  // Official points should be numbered 1, 2, 3 in order of distance. The third point is unofficial
  // (0x80) and takes no number, so 1, 3, 0, 4 has to become 1, 2, 0, 3.
  const int s = Tee_Sarja("H21", {{2000, 'K', "1", 0, 86400001, 1},
                              {4000, 'K', "1", 0, 86400001, 3},
                              {5000, 'K', "1", 0, 86400001, 0, 0x80},
                              {6000, 'K', "1", 0, 86400001, 4}});
  ASSERT_GE(s, 1);
  sarjat[s].LiputA |= SARJA_A_ON_FIS_SARJA;
  sarjat[s].ClassFastetsTime = 1800000;
  sarjat[s].ClassSlowestTime = 3600000;
  ominaisuustila.aloitussivu = SIVU_TUNNUS;
  tietueiden_jako = true;
  bool auki = false;
  std::string tila;
  std::vector<int> numerot_valissa;
  // The script must be in place before the sheet is opened: Sarjan_Ominaisuudet does not return
  // until the sheet is closed, so all the clicking is done from this callback.
  pftest::OnDialog(TUNNUSSIVUN_POHJA, [&](HWND arkki) {
    // A sheet creates a page's window when the page is first shown, so the tab has to be clicked
    // before the handle is asked for.
    pftest::ClickTab(arkki, SIVU_VALIAJAT);
    HWND sivu = PropSheet_IndexToHwnd(arkki, SIVU_VALIAJAT);
    ASSERT_NE(sivu, nullptr);
    pftest::Click(arkki, IDOK);
    // The first OK corrects the numbers but must leave the sheet open on this page, so that the
    // user sees the message. The second OK then closes it.
    auki = IsWindow(arkki) != FALSE && PropSheet_GetCurrentPageHwnd(arkki) == sivu;
    char teksti[64] = {};
    GetDlgItemText(sivu, VALIAJAT_TILA, teksti, sizeof teksti);
    tila = teksti;
    // Read between the two clicks, to show that the first OK had already written the corrected
    // numbers to the table.
    for (int i = 0; i < 4; ++i) numerot_valissa.push_back(sarjat[s].IntermedTable[i].Numero);
    if (auki) pftest::Click(arkki, IDOK);
  });
  const std::uint16_t tulos = Sarjan_Ominaisuudet(paaikkuna, static_cast<std::int16_t>(s), 0);
  EXPECT_TRUE(auki);
  EXPECT_EQ(tila, "FIS-väliaikapistenumerointi on korjattu");
  EXPECT_EQ(numerot_valissa, (std::vector<int>{1, 2, 0, 3}));
  // The sheet returns the class index when it is accepted and 0 when it is cancelled.
  EXPECT_EQ(tulos, s);
  EXPECT_EQ(+sarjat[s].Intermedpoints, 4);
  EXPECT_EQ(sarjat[s].ClassFastetsTime, 1800000u);
  EXPECT_EQ(sarjat[s].ClassSlowestTime, 3600000u);
  // The other PCs get the points whose number changed.
  std::vector<std::string> pisteet;
  // The apply may queue other records too, so the messages about points are picked out before they
  // are counted. Only 4 km (3 to 2) and 6 km (4 to 3) got a new number.
  for (const std::string& sanoma : Jono())
    if (sanoma.rfind("<intermediate>", 0) == 0) pisteet.push_back(sanoma);
  ASSERT_EQ(pisteet.size(), 2u);
  EXPECT_NE(pisteet[0].find("<point>4.0 km</point>"), std::string::npos) << pisteet[0];
  EXPECT_NE(pisteet[1].find("<point>6.0 km</point>"), std::string::npos) << pisteet[1];
}

// Points added or removed went to the table and the other PCs at once:
// Cancel of the sheet keeps the table as it now is, and its count.
struct Peruutus {
  std::vector<Piste> pisteet;
  bool lisataan;  // else the first point is removed
  std::vector<std::int32_t> jaljella;
  int maara;
};

class Sivun_Peruutus : public Valiaikasivu, public ::testing::WithParamInterface<Peruutus> {};

TEST_P(Sivun_Peruutus, PitaaLahetetytPisteet) {
  const Peruutus& t = GetParam();
  pftest::ScriptedResponder vastaaja;
  const int s = Tee_Sarja("H21", t.pisteet);
  ASSERT_GE(s, 1);
  ominaisuustila.aloitussivu = SIVU_TUNNUS;
  pftest::OnDialog(TUNNUSSIVUN_POHJA, [&](HWND arkki) {
    pftest::ClickTab(arkki, SIVU_VALIAJAT);
    HWND sivu = PropSheet_IndexToHwnd(arkki, SIVU_VALIAJAT);
    ASSERT_NE(sivu, nullptr);
    if (t.lisataan) {
      pftest::TypeText(sivu, VALIAJAT_MATKA, "2.5");
      pftest::TypeText(sivu, VALIAJAT_KANAVAT, "1");
      pftest::TypeText(sivu, VALIAJAT_NOPEIN, "7:30");
      pftest::TypeText(sivu, VALIAJAT_HITAIN, "15:00");
      pftest::Click(sivu, VALIAJAT_UUSI);
    } else {
      // The first row is selected when the page opens, so this removes the first point.
      pftest::Click(sivu, VALIAJAT_POISTA);
    }
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_EQ(Sarjan_Ominaisuudet(paaikkuna, static_cast<std::int16_t>(s), 0), 0);
  EXPECT_EQ(Matkat(s), t.jaljella);
  // Here the count must agree with the table, although no apply ran to set it.
  EXPECT_EQ(+sarjat[s].Intermedpoints, t.maara);
}

// The cases take the count from 0 to 1, from 1 to 0 and from 2 to 1, so both an empty class and an
// emptied one are covered.
INSTANTIATE_TEST_SUITE_P(Valiaikasivu, Sivun_Peruutus,
                         ::testing::Values(Peruutus{{}, true, {2500}, 1},
                                           Peruutus{{{2500, 'K', "1", 0, 86400001}}, false, {}, 0},
                                           Peruutus{{{2500, 'K', "1", 0, 86400001}, {5000, 'P', "1", 0, 86400001}},
                                                    false, {5000}, 1}));

// The final-time bounds are on both pages: whichever page is opened first
// or edited last, both show the class's bounds and OK keeps the last edit.
TEST_F(Valiaikasivu, LoppurajatPysyvatSivuillaSamoina) {
  pftest::ScriptedResponder vastaaja;
  const int s = Tee_Sarja("H21", {{2500, 'K', "1", 0, 86400001}});
  ASSERT_GE(s, 1);
  sarjat[s].ClassFastetsTime = 1800000;
  sarjat[s].ClassSlowestTime = 3600000;
  ominaisuustila.aloitussivu = SIVU_VALIAJAT;
  std::string tunnussivulla;
  std::string valiaikasivulla;
  pftest::OnDialog(TUNNUSSIVUN_POHJA, [&](HWND arkki) {
    // This is the starting page, so its window exists already and its tab need not be clicked
    // first.
    HWND valiajat = PropSheet_IndexToHwnd(arkki, SIVU_VALIAJAT);
    ASSERT_NE(valiajat, nullptr);
    pftest::ClickTab(arkki, SIVU_TUNNUS);
    HWND tunnus = PropSheet_IndexToHwnd(arkki, SIVU_TUNNUS);
    ASSERT_NE(tunnus, nullptr);
    char teksti[32] = {};
    GetDlgItemText(tunnus, TUNNUS_NOPEIN, teksti, sizeof teksti);
    tunnussivulla = teksti;
    pftest::TypeText(tunnus, TUNNUS_HITAIN, "50:00");
    pftest::ClickTab(arkki, SIVU_VALIAJAT);
    // The 50:00 typed on the other page has to be here before anything is applied, so the pages
    // pass the edit between themselves and not through the class record.
    GetDlgItemText(valiajat, VALIAJAT_LOPPU_HITAIN, teksti, sizeof teksti);
    valiaikasivulla = teksti;
    pftest::ClickTab(arkki, SIVU_TUNNUS);
    // The last edit is made on the other page after this one has been shown again. OK must store
    // 20:00 (1200000) and not bring back the 30:00 the class had.
    pftest::TypeText(tunnus, TUNNUS_NOPEIN, "20:00");
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(Sarjan_Ominaisuudet(paaikkuna, static_cast<std::int16_t>(s), 0), s);
  EXPECT_EQ(tunnussivulla, "30:00");
  EXPECT_EQ(valiaikasivulla, "50:00");
  EXPECT_EQ(sarjat[s].ClassFastetsTime, 1200000u);
  EXPECT_EQ(sarjat[s].ClassSlowestTime, 3000000u);
}

TEST_F(Valiaikasivu, TallennusAsettaaLoppurajatJaTarkistuksen) {
  const int s = Tee_Sarja("H21", {{2500, 'K', "1", 0, 86400001}});
  ASSERT_GE(s, 1);
  ASSERT_NE(Avaa_Sivu(s), nullptr);
  pftest::TypeText(sivu_, VALIAJAT_LOPPU_NOPEIN, "25:00");
  pftest::TypeText(sivu_, VALIAJAT_LOPPU_HITAIN, "50:00");
  pftest::Click(sivu_, VALIAJAT_EI_TARKISTETA);
  // A wrong count is planted on purpose: the apply has to count the rows of the table again and
  // put 1 here.
  sarjat[s].Intermedpoints = 9;
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(sarjat[s].ClassFastetsTime, 1500000u);
  EXPECT_EQ(sarjat[s].ClassSlowestTime, 3000000u);
  EXPECT_NE(sarjat[s].LiputA & SARJA_A_VALIAJAT_TARKASTAMATTA, 0u);
  EXPECT_EQ(+sarjat[s].Intermedpoints, 1);
}

}  // namespace
