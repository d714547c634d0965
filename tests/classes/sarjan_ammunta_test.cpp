// The class sheet's page "Sakot": shooting places, their penalty values, the
// standard penalty, the number of places and the penalty loop.
#include "classes/sarjan_ammunta.h"

#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "classes/sarjan_ominaisuudet.h"
#include "classes/sarjan_sivut.h"
#include "classes/sarjan_tunnussivu.h"
#include "network/verkkosanomat.h"
#include "platform/dialog.h"
#include "platform/propsheet.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/kisan_kuuntelijat.h"
#include "racedata/lajialustus.h"
#include "racedata/lajiasetukset.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietuemuutokset.h"
#include "splits/valiaikapisteet.h"
#include "support/dialogiruudut.h"
#include "support/sarjasivutesti.h"
#include "support/testikansio.h"

namespace {

// The main window has no behaviour of its own here. It exists as the owner of the page and of the
// sheet, so its messages get the default handling.
LRESULT Ikkunaproseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// Returns a copy taken under verkkojonon_lukko. The lock is gone before a test compares the
// messages, so a comparison neither reads a vector that is being changed nor holds up code that
// wants to queue more.
std::vector<std::string> Jono() {
  std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
  return verkkoon_jonotetut;
}
// The queue is a global shared by the tests of the program, so it is emptied both in SetUp and in
// TearDown; a message left over would break the exact comparisons made with Jono().
void Tyhjenna_Jono() {
  std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
  verkkoon_jonotetut.clear();
}

// One shooting place as a test gives it: the distance in metres, the penalty in seconds and the
// letter shown as the position. {2500, 60, 'M'} appears in the list as 2.500, Sakko=1:00, M.
struct Paikka {
  std::int32_t matka;
  int sakko;
  char koodi;
};

// Tests follow one path: make a class with Sakkosarja, open the page with Avaa_Sivu, act through
// the controls as a user would, then read both the page and the record in sarjat. The page also
// works on the globals ominaisuustila, ammuntaasetukset, tietueiden_jako and the network queue, so
// these are reset on both sides of a test; a new global the page depends on belongs in both places
// too.
class Ammunta : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    paaikkuna_ = Luo_Testi_Ikkuna("AmmuntaPaaikkuna", Ikkunaproseduuri, "Vantra", 900, 700);
    ASSERT_NE(paaikkuna_, nullptr);
    Rekisteroi_Ominaisuussivut();
    ominaisuustila = Ominaisuustila{};
    // The default settings carry a maximum of 4 places in Sakko_paikat. Tests that add places
    // count on it, and those that need another limit set it after this point.
    ammuntaasetukset = Ammuntaasetukset{};
    // Sharing starts off, so building the class and opening the page queue nothing. A test of
    // network messages turns it on just before the command it examines, and Jono() then holds the
    // messages of that command alone.
    tietueiden_jako = false;
    Tyhjenna_Jono();
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    // The page goes before the main window that owns it. Tests that run the whole sheet set sivu_
    // back to null themselves, because the sheet destroys its own pages and the handle would be
    // stale here.
    if (sivu_ != nullptr) DestroyWindow(sivu_);
    sivu_ = nullptr;
    DestroyWindow(paaikkuna_);
    ominaisuustila = Ominaisuustila{};
    ammuntaasetukset = Ammuntaasetukset{};
    tietueiden_jako = false;
    Tyhjenna_Jono();
    Kisatesti::TearDown();
  }

  // A class of time and penalties, 10 km, with these places.
  int Sakkosarja(const char* koodi, std::vector<Paikka> paikat = {}) {
    // Makes the class and its places directly in the record, past the page, so that a test starts
    // from a known table. On failure the index below 1 is returned after a recorded failure, and
    // callers use it without a further check.
    const int sarja = Tee_Testisarja(koodi);
    EXPECT_GE(sarja, 1);
    if (sarja < 1) return sarja;
    // The sport has to be set before the fields below are written: the penalty count and the table
    // belong to the part of the record whose meaning depends on Lajin_Tietuetyyppi.
    EXPECT_EQ(Alusta_Sarja_Lajille(sarja, LAJI_AIKA_JA_SAKOT), LAJI_AIKA_JA_SAKOT);
    Sarja& s = sarjat[sarja];
    EXPECT_EQ(s.Lajin_Tietuetyyppi, TIETUETYYPPI_AIKA_JA_SAKOT);
    s.Distance = 10000;
    s.ClassPenaltyPoints = 0;
    for (const Paikka& p : paikat) {
      // The return value is the row the place landed on, negative if there was none. The penalty
      // and the letter are written to that row afterwards, since the insertion itself takes just
      // the class and the distance.
      const int i = Lisaa_Ammuntapaikka(sarja, p.matka, 1);
      EXPECT_GE(i, 0);
      if (i < 0) continue;
      s.Ammuntapaikat[i].Sakko = static_cast<std::uint8_t>(p.sakko);
      s.Ammuntapaikat[i].Koodi = p.koodi;
      // The count follows the highest row used: 2500 m goes to row 0 and gives 1, 5000 m to row 1
      // and gives 2. This holds when the places are listed by rising distance. A place that came
      // back as row 0 after another would leave the count at 1, so keep the lists in order.
      if (i >= s.ClassPenaltyPoints) s.ClassPenaltyPoints = static_cast<std::int16_t>(i + 1);
    }
    return sarja;
  }

  // The page alone, activated as the sheet activates it.
  HWND Avaa_Sivu(int sarja) { return sivu_ = Avaa_Sarjan_Sivu(paaikkuna_, sarja, "SARJAN_AMMUNTA", DlgSarjanAmmunta); }
  // Sends the page a property sheet notification such as PSN_APPLY and returns the page's answer,
  // which lets a test apply the page without a sheet around it.
  LONG_PTR Ilmoita(UINT koodi) { return Sivun_Ilmoitus(sivu_, paaikkuna_, koodi); }
  std::string Teksti(int id) const { return Ruudun_Teksti(sivu_, id); }
  std::vector<std::string> Rivit() const { return Listaruudun_Rivit(sivu_, AMMUNTA_PAIKAT); }
  // LB_SETCURSEL moves the selection without telling the parent, so the LBN_SELCHANGE that a mouse
  // click would cause is sent by hand. Without it the page would go on showing the fields of the
  // row chosen before.
  void Valitse_Rivi(int rivi) {
    SendDlgItemMessage(sivu_, AMMUNTA_PAIKAT, LB_SETCURSEL, static_cast<WPARAM>(rivi), 0);
    SendMessage(sivu_, WM_COMMAND, MAKEWPARAM(AMMUNTA_PAIKAT, LBN_SELCHANGE),
                reinterpret_cast<LPARAM>(GetDlgItem(sivu_, AMMUNTA_PAIKAT)));
  }
  // The three values are typed as text, so the page's reading of distances and times is tested
  // along with the command. The texts stay in the fields after a refusal, and a later click in the
  // same test may use them.
  void Lisaa(const char* matka, const char* sakko, const char* asento) {
    pftest::TypeText(sivu_, AMMUNTA_MATKA, matka);
    pftest::TypeText(sivu_, AMMUNTA_SAKKO, sakko);
    pftest::TypeText(sivu_, AMMUNTA_ASENTO, asento);
    pftest::Click(sivu_, AMMUNTA_LISAA);
  }
  // Reads the places from the table itself and not from ClassPenaltyPoints, so a test can hold the
  // two against each other. A distance of 999999 or more marks the end: rows 2500, 5000, 999999
  // give {2500, 5000}. A class without a table gives an empty list, and the row limit stops the
  // loop if no end mark is met.
  static std::vector<std::int32_t> Matkat(int sarja) {
    std::vector<std::int32_t> matkat;
    const Sarja& s = sarjat[sarja];
    for (int i = 0; s.Ammuntapaikat != nullptr && i < AMMUNTAPAIKKARIVEJA && s.Ammuntapaikat[i].Matka < 999999; ++i)
      matkat.push_back(s.Ammuntapaikat[i].Matka);
    return matkat;
  }

  HWND paaikkuna_ = nullptr;
  HWND sivu_ = nullptr;
};

// ---- Activation ---------------------------------------------------------------------------

TEST_F(Ammunta, SivuNayttaaSarjanPaikatJaSakot) {
  const int sarja = Sakkosarja("H21", {{2500, 60, 'M'}, {5000, 60, 'P'}});
  // The class's own loop length is 0 below, so the page falls back on the general Sakkokierros and
  // shows 150.
  sarjat[sarja].PenaltyBaseValue = 60;
  sarjat[sarja].Sakkokierroksen_Pituus = 0;
  ammuntaasetukset.Sakkokierros = 150;
  sarjat[sarja].ClassPenaltyPoints = 4;  // more than listed: the larger shows
  ASSERT_NE(Avaa_Sivu(sarja), nullptr);
  EXPECT_EQ(ominaisuustila.aloitussivu, SIVU_AMMUNTA);
  EXPECT_EQ(Teksti(AMMUNTA_SAKKO), "1:00");
  EXPECT_EQ(Rivit(), (std::vector<std::string>{"  2.500, Sakko=1:00  M ", "  5.000, Sakko=1:00  P "}));
  EXPECT_EQ(Teksti(AMMUNTA_PAIKKOJA), "4");
  EXPECT_EQ(Teksti(AMMUNTA_KIERROS), "150");
  // The box is the reverse of the flag SARJA_D_SAKON_ARVO_VAIHTELEE: checked means that the places
  // share one penalty. The standard penalty button is enabled along with it.
  EXPECT_EQ(IsDlgButtonChecked(sivu_, AMMUNTA_SAMA_SAKKO), BST_CHECKED);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(sivu_, AMMUNTA_VAKIOSAKKO)));
}

TEST_F(Ammunta, ValittuPaikkaNayttaaOmatTietonsa) {
  const int sarja = Sakkosarja("H21", {{2500, 60, 'M'}, {5000, 0, 'P'}});
  ASSERT_NE(Avaa_Sivu(sarja), nullptr);
  Valitse_Rivi(0);
  EXPECT_EQ(Teksti(AMMUNTA_MATKA), "2.5 km");
  EXPECT_EQ(Teksti(AMMUNTA_ASENTO), "M");
  EXPECT_EQ(Teksti(AMMUNTA_SAKKO), "1:00");
  Valitse_Rivi(1);
  EXPECT_EQ(Teksti(AMMUNTA_MATKA), "5.0 km");
  EXPECT_EQ(Teksti(AMMUNTA_ASENTO), "P");
  // A penalty of 0 leaves the field empty instead of showing 0:00.
  EXPECT_EQ(Teksti(AMMUNTA_SAKKO), "");
  // Where char is signed this letter is a negative number. It must still reach the field as the
  // same single byte.
  sarjat[sarja].Ammuntapaikat[0].Koodi = '\xC4';  // 'Ä' in the code page
  // The record was changed behind the page's back, and the fields are read from it when a row is
  // selected, hence the new selection.
  Valitse_Rivi(0);
  EXPECT_EQ(Teksti(AMMUNTA_ASENTO), "\xC4");
}

// A class of another sport is offered the change; after No the page writes
// nothing into the other record type's fields.
TEST_F(Ammunta, ToisenLajinSarjalleTarjotaanVaihtoa) {
  const int sarja = Tee_Testisarja("H21");
  ASSERT_GE(sarja, 1);
  ASSERT_NE(sarjat[sarja].Lajin_Tietuetyyppi, TIETUETYYPPI_AIKA_JA_SAKOT);
  // The whole record is kept for a byte comparison, so a write to whichever field of the other
  // sport would be noticed.
  Sarja ennen = sarjat[sarja];
  {
    pftest::ScriptedResponder vastaaja;
    // The answer is queued before the page is opened, because the question comes up during the
    // activation itself.
    vastaaja.Queue(IDNO);
    ASSERT_NE(Avaa_Sivu(sarja), nullptr);
    ASSERT_EQ(vastaaja.shown.size(), 1u);
    EXPECT_EQ(vastaaja.shown[0].text, "Vaihdetaanko");
    EXPECT_EQ(vastaaja.shown[0].caption, "Sarja EI ole sakkoja käsittelevä laji");
    // Applying after the refusal succeeds, so the sheet can still be closed, yet the comparison
    // below finds the record untouched.
    EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  }
  EXPECT_EQ(std::memcmp(&ennen, &sarjat[sarja], sizeof ennen), 0);
  // The second round opens a new page, and Avaa_Sivu overwrites sivu_. The first page is destroyed
  // here, as its handle would otherwise be lost.
  DestroyWindow(sivu_);
  sivu_ = nullptr;
  {
    pftest::ScriptedResponder vastaaja;
    vastaaja.Queue(IDYES);
    ASSERT_NE(Avaa_Sivu(sarja), nullptr);
    EXPECT_EQ(vastaaja.shown.size(), 1u);
  }
  EXPECT_EQ(sarjat[sarja].Lajin_Tietuetyyppi, TIETUETYYPPI_AIKA_JA_SAKOT);
  EXPECT_EQ(sarjat[sarja].Sporttype_Family, LAJI_AIKA_JA_SAKOT);
  EXPECT_EQ(ominaisuustila.aloitussivu, SIVU_AMMUNTA);
}

// ---- "&Lisää tai Muuta" -------------------------------------------------------------------

struct Enimmaistapaus {
  // The button pressed in the question, IDYES or IDNO.
  int vastaus;
  int paikkoja;       // places afterwards
  int enimmaismaara;  // Sakko_paikat afterwards
};
class AmmuntaEnimmais : public Ammunta, public ::testing::WithParamInterface<Enimmaistapaus> {};

// The class already has as many places as the default maximum of 4, and 9 km is a new distance, so
// the page has to ask. Yes raises the maximum to 5 and adds the place; No leaves both at 4. The
// record, the table and the field on the page must agree on the result.
TEST_P(AmmuntaEnimmais, ViidesPaikkaKysyy) {
  const Enimmaistapaus& t = GetParam();
  const int sarja = Sakkosarja("H21", {{1000, 60, 'M'}, {2500, 60, 'P'}, {5000, 60, 'M'}, {7500, 60, 'P'}});
  ASSERT_EQ(ammuntaasetukset.Sakko_paikat, 4);
  ASSERT_NE(Avaa_Sivu(sarja), nullptr);
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(t.vastaus);
  Lisaa("9", "1:00", "P");
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Ammuntapaikkojen maksimi on 4, kasvatetaanko sitä");
  EXPECT_EQ(vastaaja.shown[0].caption, "Hyväksyt?");
  // The low four bits of a message box's flags hold the set of buttons; masking them keeps an icon
  // or other style from disturbing the comparison.
  EXPECT_EQ(vastaaja.shown[0].flags & 0xF, static_cast<UINT>(MB_YESNO));
  EXPECT_EQ(ammuntaasetukset.Sakko_paikat, t.enimmaismaara);
  EXPECT_EQ(sarjat[sarja].ClassPenaltyPoints, t.paikkoja);
  EXPECT_EQ(static_cast<int>(Matkat(sarja).size()), t.paikkoja);
  EXPECT_EQ(Teksti(AMMUNTA_PAIKKOJA), std::to_string(t.paikkoja));
}
INSTANTIATE_TEST_SUITE_P(Vastaukset, AmmuntaEnimmais,
                         ::testing::Values(Enimmaistapaus{IDYES, 5, 5}, Enimmaistapaus{IDNO, 4, 4}));

TEST_F(Ammunta, UusiPaikkaLahteeMuillePisteille) {
  const int sarja = Sakkosarja("H21", {{2500, 60, 'M'}});
  ASSERT_NE(Avaa_Sivu(sarja), nullptr);
  // Turned on after the page is open, so the queue below holds the message of the added place and
  // nothing else.
  tietueiden_jako = true;
  pftest::ScriptedResponder vastaaja;
  // The decimal comma is accepted as well as the point: 5,0 becomes 5000 m, and 1:30 becomes 90 s.
  Lisaa("5,0", "1:30", "P");
  EXPECT_TRUE(vastaaja.shown.empty());
  EXPECT_EQ(Matkat(sarja), (std::vector<std::int32_t>{2500, 5000}));
  EXPECT_EQ(sarjat[sarja].ClassPenaltyPoints, 2);
  EXPECT_EQ(sarjat[sarja].Ammuntapaikat[1].Sakko, 90);
  EXPECT_EQ(sarjat[sarja].Ammuntapaikat[1].Koodi, 'P');
  // The box for one shared value is checked here, so the penalty of the new place also becomes the
  // standard penalty of the class.
  EXPECT_EQ(sarjat[sarja].PenaltyBaseValue, 90);  // same value everywhere
  EXPECT_EQ(Jono(), (std::vector<std::string>{"<intermediate><class>H21</class><type>B</type><point>5.0 km</point>"
                                              "<value>90</value><postcode>P</postcode></intermediate>"}));
  EXPECT_EQ(Rivit().size(), 2u);
}

TEST_F(Ammunta, OlemassaOlevaMatkaMuuttaaPaikan) {
  const int sarja = Sakkosarja("H21", {{1000, 60, 'M'}, {2500, 60, 'P'}, {5000, 60, 'M'}, {7500, 60, 'P'}});
  ASSERT_NE(Avaa_Sivu(sarja), nullptr);
  pftest::ScriptedResponder vastaaja;
  // 2.5 km is already on row 1, so that row gets 120 s and the letter S in place. The class is at
  // its maximum of 4, which makes this the case where a wrong count of new places would bring up
  // the question.
  Lisaa("2.5", "2:00", "S");
  EXPECT_TRUE(vastaaja.shown.empty());  // no new place: the maximum is not asked about
  EXPECT_EQ(Matkat(sarja), (std::vector<std::int32_t>{1000, 2500, 5000, 7500}));
  EXPECT_EQ(sarjat[sarja].ClassPenaltyPoints, 4);
  EXPECT_EQ(sarjat[sarja].Ammuntapaikat[1].Sakko, 120);
  EXPECT_EQ(sarjat[sarja].Ammuntapaikat[1].Koodi, 'S');
}

// A place before the others moves them down; the count still covers the last,
// so the standard penalty and the maximum question reach every place.
TEST_F(Ammunta, PaikkaMuidenEteenKasvattaaMaaraa) {
  const int sarja = Sakkosarja("H21", {{5000, 60, 'M'}, {7500, 60, 'P'}});
  // A limit of 3 lets the first addition through without a question, as two places become three,
  // and stops the second one.
  ammuntaasetukset.Sakko_paikat = 3;
  ASSERT_NE(Avaa_Sivu(sarja), nullptr);
  pftest::ScriptedResponder vastaaja;
  Lisaa("2.5", "1:00", "S");
  EXPECT_TRUE(vastaaja.shown.empty());
  EXPECT_EQ(Matkat(sarja), (std::vector<std::int32_t>{2500, 5000, 7500}));
  // The new place landed on row 0, but the count has to reach 3. Were it left at 2, the standard
  // penalty below would stop short of the 7500 m place, now on row 2.
  EXPECT_EQ(sarjat[sarja].ClassPenaltyPoints, 3);
  pftest::TypeText(sivu_, AMMUNTA_SAKKO, "2:00");
  pftest::Click(sivu_, AMMUNTA_VAKIOSAKKO);
  EXPECT_EQ(sarjat[sarja].Ammuntapaikat[2].Matka, 7500);
  EXPECT_EQ(sarjat[sarja].Ammuntapaikat[2].Sakko, 120);
  vastaaja.Queue(IDNO);
  Lisaa("1", "1:00", "P");
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Ammuntapaikkojen maksimi on 3, kasvatetaanko sitä");
  EXPECT_EQ(Matkat(sarja), (std::vector<std::int32_t>{2500, 5000, 7500}));
}

TEST_F(Ammunta, VaihtelevaSakkoEiMuutaVakiosakkoa) {
  const int sarja = Sakkosarja("H21", {{2500, 60, 'M'}});
  sarjat[sarja].PenaltyBaseValue = 60;
  // With the flag set the places have penalties of their own: the new one gets 120 s while the
  // standard penalty stays at 60. This is the counterpart of UusiPaikkaLahteeMuillePisteille,
  // where the standard follows.
  sarjat[sarja].LiputD |= SARJA_D_SAKON_ARVO_VAIHTELEE;
  ASSERT_NE(Avaa_Sivu(sarja), nullptr);
  EXPECT_EQ(IsDlgButtonChecked(sivu_, AMMUNTA_SAMA_SAKKO), BST_UNCHECKED);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(sivu_, AMMUNTA_VAKIOSAKKO)));
  Lisaa("5", "2:00", "P");
  EXPECT_EQ(sarjat[sarja].Ammuntapaikat[1].Sakko, 120);
  EXPECT_EQ(sarjat[sarja].PenaltyBaseValue, 60);
}

struct Matkatapaus {
  const char* matka;
  const char* viesti;  // "" none
};
class AmmuntaMatka : public Ammunta, public ::testing::WithParamInterface<Matkatapaus> {};

// Two refusals of different kinds. 0.05 km is 50 m, under the lower limit of 100 m, and is dropped
// without a word; 12 km is past the end of the 10 km class and brings a message with both limits.
// Neither changes the table.
TEST_P(AmmuntaMatka, KelvotonMatkaEiLisaa) {
  const int sarja = Sakkosarja("H21", {{2500, 60, 'M'}});
  ASSERT_NE(Avaa_Sivu(sarja), nullptr);
  pftest::ScriptedResponder vastaaja;
  Lisaa(GetParam().matka, "1:00", "P");
  EXPECT_EQ(Matkat(sarja), (std::vector<std::int32_t>{2500}));
  if (*GetParam().viesti == '\0') {
    EXPECT_TRUE(vastaaja.shown.empty());
  } else {
    ASSERT_EQ(vastaaja.shown.size(), 1u);
    EXPECT_EQ(vastaaja.shown[0].text, GetParam().viesti);
    EXPECT_EQ(vastaaja.shown[0].caption, "Ei kelvollinen matkankohta");
  }
}
INSTANTIATE_TEST_SUITE_P(Matkat, AmmuntaMatka,
                         ::testing::Values(Matkatapaus{"0.05", ""}, Matkatapaus{"12", " 100 m < 12000 m < 10000 m"}));

// A place keeps its penalty in one byte: 300 s would turn into 44 s.
TEST_F(Ammunta, YliTavunSakkoTorjutaan) {
  const int sarja = Sakkosarja("H21", {{2500, 60, 'M'}});
  sarjat[sarja].PenaltyBaseValue = 60;
  ASSERT_NE(Avaa_Sivu(sarja), nullptr);
  pftest::ScriptedResponder vastaaja;
  Lisaa("5", "5:00", "P");
  EXPECT_EQ(Matkat(sarja), (std::vector<std::int32_t>{2500}));
  Lisaa("2.5", "5:00", "P");
  EXPECT_EQ(sarjat[sarja].Ammuntapaikat[0].Sakko, 60);
  // The 5:00 typed by the refused command is still in the field, and both the standard penalty
  // button and the apply read it. With the two additions this makes the four messages counted
  // below.
  pftest::Click(sivu_, AMMUNTA_VAKIOSAKKO);
  EXPECT_EQ(sarjat[sarja].Ammuntapaikat[0].Sakko, 60);
  // PSNRET_INVALID tells the sheet to stay open on this page, so the user can correct the value.
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_INVALID);
  EXPECT_EQ(sarjat[sarja].PenaltyBaseValue, 60);
  ASSERT_EQ(vastaaja.shown.size(), 4u);
  for (const auto& viesti : vastaaja.shown) {
    EXPECT_EQ(viesti.text, "Sakon arvo voi olla 0 - 255 sekuntia");
    EXPECT_EQ(viesti.caption, "Ei kelvollinen sakon arvo");
  }
  // 4:15 still fits.
  Lisaa("2.5", "4:15", "P");
  EXPECT_EQ(sarjat[sarja].Ammuntapaikat[0].Sakko, 255);
}

// A full table takes no new place: inserting would push the last one out.
TEST_F(Ammunta, TaysiTauluEiOtaUuttaPaikkaa) {
  std::vector<Paikka> paikat;
  // 19 places from 500 m to 9500 m fill the table. The maximum is set to 30 so that the question
  // about it does not come before the check of the table's size.
  for (int i = 1; i <= 19; ++i) paikat.push_back({i * 500, 60, 'P'});
  const int sarja = Sakkosarja("H21", paikat);
  ammuntaasetukset.Sakko_paikat = 30;
  ASSERT_NE(Avaa_Sivu(sarja), nullptr);
  pftest::ScriptedResponder vastaaja;
  // 750 m belongs between 500 and 1000, so making room for it would shift the other 18 places
  // down. The test looks at the last one, 9500 m, to see that nothing moved.
  Lisaa("0.75", "1:00", "P");
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Ammuntapaikkoja ei voi olla enempää");
  EXPECT_EQ(Matkat(sarja).size(), 19u);
  EXPECT_EQ(Matkat(sarja).back(), 9500);
  EXPECT_EQ(sarjat[sarja].ClassPenaltyPoints, 19);
}

// Without a place to write into, the command ends with a message.
TEST_F(Ammunta, EpaonnistunutLisaysPaattyyViestiin) {
  const int sarja = Sakkosarja("H21");
  ASSERT_NE(Avaa_Sivu(sarja), nullptr);
  // Another page made the class a plain time class meanwhile.
  sarjat[sarja].Lajin_Tietuetyyppi = TIETUETYYPPI_HIIHTO;
  // With no table and another record type there is no row to write to. The command must report
  // this and must not make a table for a class that is no longer of the penalty type.
  sarjat[sarja].Ammuntapaikat = nullptr;
  ammuntaasetukset.Sakko_paikat = 30;
  pftest::ScriptedResponder vastaaja;
  Lisaa("5", "1:00", "P");
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Ammuntapaikan lisääminen ei onnistunut");
  EXPECT_EQ(sarjat[sarja].Ammuntapaikat, nullptr);
}

// A distance past the table's end mark has no row to go to.
TEST_F(Ammunta, MatkaYliTaulunLopunEiLisaa) {
  const int sarja = Sakkosarja("H21", {{2500, 60, 'M'}});
  // The class is made 2000 km long so that 1500 km passes the check against its distance. What
  // stops the place is then the end mark of 999999 m: a row at 1500000 m would lie behind it.
  sarjat[sarja].Distance = 2000000;
  ASSERT_NE(Avaa_Sivu(sarja), nullptr);
  pftest::ScriptedResponder vastaaja;
  Lisaa("1500", "1:00", "P");
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Ammuntapaikan lisääminen ei onnistunut");
  EXPECT_EQ(Matkat(sarja), (std::vector<std::int32_t>{2500}));
  EXPECT_EQ(sarjat[sarja].ClassPenaltyPoints, 1);
}

// Neither is the general maximum raised for such a class, whatever its tail holds.
TEST_F(Ammunta, ToisenLajinSarjaEiKasvataMaksimia) {
  const int sarja = Sakkosarja("H21");
  ASSERT_NE(Avaa_Sivu(sarja), nullptr);
  Alusta_Sarja_Lajille(sarja, LAJI_HIIHTO);
  // 9 is above the maximum of 4. If the page took this number for a count of places it would ask
  // about raising the limit, and the Yes queued below would raise it, which the check of
  // Sakko_paikat would show.
  sarjat[sarja].ClassPenaltyPoints = 9;  // other fields of the skiing tail
  const Sarja ennen = sarjat[sarja];
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDYES);
  Lisaa("5", "1:00", "P");
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Ammuntapaikan lisääminen ei onnistunut");
  EXPECT_EQ(ammuntaasetukset.Sakko_paikat, 4);
  EXPECT_EQ(std::memcmp(&ennen, &sarjat[sarja], sizeof ennen), 0);
}

// ---- "&Poista" ----------------------------------------------------------------------------

TEST_F(Ammunta, PoistoKerrotaanMatkallaEnnenPoistoa) {
  const int sarja = Sakkosarja("H21", {{2500, 60, 'M'}, {5000, 60, 'P'}});
  ASSERT_NE(Avaa_Sivu(sarja), nullptr);
  tietueiden_jako = true;
  const std::uint32_t laskuri = muutoslaskuri;
  Valitse_Rivi(0);
  pftest::Click(sivu_, AMMUNTA_POISTA);
  // The message names the place by its distance, so it has to be put together before the row is
  // removed. Afterwards row 0 holds the 5 km place, and the other PCs would be told to delete the
  // wrong one.
  EXPECT_EQ(Jono(), (std::vector<std::string>{"<intermediate><class>H21</class><type>B</type><point>2.5 km</point>"
                                              "<action>Delete</action></intermediate>"}));
  EXPECT_EQ(Matkat(sarja), (std::vector<std::int32_t>{5000}));
  EXPECT_EQ(sarjat[sarja].ClassPenaltyPoints, 1);
  // The distance of the removed place stays in the field, although the list and the count have
  // moved on.
  EXPECT_EQ(Teksti(AMMUNTA_MATKA), "2.5 km");
  EXPECT_EQ(Teksti(AMMUNTA_PAIKKOJA), "1");
  EXPECT_EQ(Rivit(), (std::vector<std::string>{"  5.000, Sakko=1:00  P "}));
  EXPECT_NE(muutoslaskuri, laskuri);
}

// ---- Standard penalty and copying ---------------------------------------------------------

TEST_F(Ammunta, VakiosakkoKaikilleAmpumapaikoille) {
  const int sarja = Sakkosarja("H21", {{2500, 60, 'M'}, {5000, 90, 'P'}});
  sarjat[sarja].LiputD |= SARJA_D_SAKON_ARVO_VAIHTELEE;
  ASSERT_NE(Avaa_Sivu(sarja), nullptr);
  tietueiden_jako = true;
  pftest::TypeText(sivu_, AMMUNTA_SAKKO, "2:30");
  // The class starts with varying penalties, so the box is clear and the button disabled. This
  // click checks the box, which enables the button.
  pftest::Click(sivu_, AMMUNTA_SAMA_SAKKO);
  ASSERT_TRUE(IsWindowEnabled(GetDlgItem(sivu_, AMMUNTA_VAKIOSAKKO)));
  pftest::Click(sivu_, AMMUNTA_VAKIOSAKKO);
  EXPECT_EQ(sarjat[sarja].PenaltyBaseValue, 150);
  EXPECT_EQ(sarjat[sarja].Ammuntapaikat[0].Sakko, 150);
  EXPECT_EQ(sarjat[sarja].Ammuntapaikat[1].Sakko, 150);
  EXPECT_EQ(sarjat[sarja].LiputD & SARJA_D_SAKON_ARVO_VAIHTELEE, 0u);
  // One message for each of the two places changed.
  EXPECT_EQ(Jono().size(), 2u);
  EXPECT_EQ(Rivit(), (std::vector<std::string>{"  2.500, Sakko=2:30  M ", "  5.000, Sakko=2:30  P "}));
}

TEST_F(Ammunta, OtaSarjastaKopioiPaikatJaSakot) {
  const int malli = Sakkosarja("M1", {{3000, 45, 'M'}, {6000, 45, 'P'}, {9000, 45, 'S'}});
  sarjat[malli].PenaltyBaseValue = 45;
  sarjat[malli].LiputD |= SARJA_D_SAKON_ARVO_VAIHTELEE;
  const int sarja = Sakkosarja("H21", {{2500, 60, 'M'}});
  ASSERT_NE(Avaa_Sivu(sarja), nullptr);
  HWND valinta = GetDlgItem(sivu_, AMMUNTA_MALLISARJA);
  const int n = static_cast<int>(SendMessage(valinta, CB_GETCOUNT, 0, 0));
  int kohta = -1;
  for (int i = 0; i < n; ++i)
    if (SendMessage(valinta, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == malli) kohta = i;
  // The place of the model class in the combo box is not known beforehand; it is found by its item
  // data, which is the class number. A value still at -1 means that the class was not offered.
  ASSERT_GE(kohta, 0);
  pftest::ChooseComboItem(sivu_, AMMUNTA_MALLISARJA, kohta);
  pftest::Click(sivu_, AMMUNTA_OTA_SARJASTA);
  EXPECT_EQ(Matkat(sarja), (std::vector<std::int32_t>{3000, 6000, 9000}));
  EXPECT_EQ(sarjat[sarja].ClassPenaltyPoints, 3);
  EXPECT_EQ(sarjat[sarja].PenaltyBaseValue, 45);
  EXPECT_NE(sarjat[sarja].LiputD & SARJA_D_SAKON_ARVO_VAIHTELEE, 0u);
  EXPECT_EQ(IsDlgButtonChecked(sivu_, AMMUNTA_SAMA_SAKKO), BST_UNCHECKED);
  // Under a minute the penalty is shown as plain seconds.
  EXPECT_EQ(Teksti(AMMUNTA_SAKKO), "45");
  EXPECT_EQ(Teksti(AMMUNTA_PAIKKOJA), "3");
  EXPECT_EQ(Rivit().size(), 3u);
  // The apply keeps what was copied.
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  // The apply writes the standard penalty and the flag from the controls, so the copying must have
  // refreshed those too. Otherwise the old values on the page would replace the 45 s and the flag
  // just copied.
  EXPECT_EQ(sarjat[sarja].PenaltyBaseValue, 45);
  EXPECT_NE(sarjat[sarja].LiputD & SARJA_D_SAKON_ARVO_VAIHTELEE, 0u);
}

// The other PCs drop the places the model lacks, as this PC does.
TEST_F(Ammunta, OtaSarjastaPoistaaMuiltaMallistaPuuttuvat) {
  const int malli = Sakkosarja("M1", {{3000, 45, 'M'}, {5000, 45, 'P'}});
  const int sarja = Sakkosarja("H21", {{2500, 60, 'M'}, {5000, 60, 'P'}});
  ASSERT_NE(Avaa_Sivu(sarja), nullptr);
  HWND valinta = GetDlgItem(sivu_, AMMUNTA_MALLISARJA);
  const int n = static_cast<int>(SendMessage(valinta, CB_GETCOUNT, 0, 0));
  int kohta = -1;
  for (int i = 0; i < n; ++i)
    if (SendMessage(valinta, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == malli) kohta = i;
  ASSERT_GE(kohta, 0);
  pftest::ChooseComboItem(sivu_, AMMUNTA_MALLISARJA, kohta);
  // Sharing begins after the classes are built. The model has 3 and 5 km, this class 2.5 and 5 km,
  // so the command deletes one place, adds one and changes the one they share.
  tietueiden_jako = true;
  pftest::Click(sivu_, AMMUNTA_OTA_SARJASTA);
  EXPECT_EQ(Matkat(sarja), (std::vector<std::int32_t>{3000, 5000}));
  // The deletion comes first, then the places of the model by rising distance. The shared 5 km
  // place is sent as well, because its penalty changed from 60 to 45.
  EXPECT_EQ(Jono(), (std::vector<std::string>{
                        "<intermediate><class>H21</class><type>B</type><point>2.5 km</point>"
                        "<action>Delete</action></intermediate>",
                        "<intermediate><class>H21</class><type>B</type><point>3.0 km</point>"
                        "<value>45</value><postcode>M</postcode></intermediate>",
                        "<intermediate><class>H21</class><type>B</type><point>5.0 km</point>"
                        "<value>45</value><postcode>P</postcode></intermediate>"}));
}

// ---- Apply --------------------------------------------------------------------------------

TEST_F(Ammunta, TallennusKirjoittaaKentat) {
  const int sarja = Sakkosarja("H21", {{2500, 60, 'M'}});
  ASSERT_NE(Avaa_Sivu(sarja), nullptr);
  pftest::TypeText(sivu_, AMMUNTA_SAKKO, "1:15");
  // The number typed is stored as it is, though the table holds a single place; the count may run
  // ahead of the places listed.
  pftest::TypeText(sivu_, AMMUNTA_PAIKKOJA, "3");
  pftest::TypeText(sivu_, AMMUNTA_KIERROS, "175");
  // The box was checked at the start, so the click clears it, and the apply turns that into the
  // flag for varying penalties.
  pftest::Click(sivu_, AMMUNTA_SAMA_SAKKO);
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  const Sarja& s = sarjat[sarja];
  EXPECT_EQ(s.PenaltyBaseValue, 75);
  EXPECT_EQ(s.ClassPenaltyPoints, 3);
  EXPECT_EQ(s.Sakkokierroksen_Pituus, 175);
  EXPECT_NE(s.LiputD & SARJA_D_SAKON_ARVO_VAIHTELEE, 0u);
}

// Filled for the penalty class, then another page turned the class to its
// own sport: the apply must not write the penalty fields over that sport's.
TEST_F(Ammunta, MuuallaVaihdettuLajiEiSaaSakkoja) {
  const int sarja = Sakkosarja("H21", {{2500, 60, 'M'}});
  ASSERT_NE(Avaa_Sivu(sarja), nullptr);
  pftest::TypeText(sivu_, AMMUNTA_SAKKO, "1:15");
  pftest::TypeText(sivu_, AMMUNTA_KIERROS, "175");
  pftest::Click(sivu_, AMMUNTA_SAMA_SAKKO);
  // The change of sport gives the places back, as the program's listener does.
  Rekisteroi_Kisan_Kuuntelija(KISA_POISTA_AMMUNTAPAIKAT,
                              [](const Kisatapahtuma& t) { return Poista_Ammuntapaikka(t.sarja, 0, 1, 1); });
  const int laji = Alusta_Sarja_Lajille(sarja, LAJI_HIRVENHIIHTO);
  // The listener is removed as soon as the sport has changed, so it does not stay registered for
  // later tests.
  Rekisteroi_Kisan_Kuuntelija(KISA_POISTA_AMMUNTAPAIKAT, nullptr);
  ASSERT_EQ(laji, LAJI_HIRVENHIIHTO);
  Sarja kopio;
  // Copied with memcpy rather than by assignment, so that padding bytes are the same too and the
  // memcmp after the apply reports real writes alone.
  std::memcpy(&kopio, &sarjat[sarja], sizeof kopio);
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(std::memcmp(&sarjat[sarja], &kopio, sizeof kopio), 0);
}

// The count typed is held to the table's rows.
TEST_F(Ammunta, PaikkamaaraRajataanTauluun) {
  const int sarja = Sakkosarja("H21", {{2500, 60, 'M'}});
  ASSERT_NE(Avaa_Sivu(sarja), nullptr);
  pftest::TypeText(sivu_, AMMUNTA_PAIKKOJA, "25");
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(sarjat[sarja].ClassPenaltyPoints, 20);
}

// ---- The sheet ----------------------------------------------------------------------------

// The places went to the other PCs at once: undoing the sheet keeps them and
// their count, also in a table the page made.
struct Peruutustapaus {
  // The places the class has before the sheet is opened.
  std::vector<Paikka> paikat;
  bool poista;  // removes the first place, else adds one at 7.5 km
  std::vector<std::int32_t> jaljella;
};
class AmmuntaPeruutus : public Ammunta, public ::testing::WithParamInterface<Peruutustapaus> {};

TEST_P(AmmuntaPeruutus, PeruutusSailyttaaLahetetytPaikat) {
  const Peruutustapaus& t = GetParam();
  const int sarja = Sakkosarja("H21", t.paikat);
  sarjat[sarja].PenaltyBaseValue = 60;
  // The sheet opens on this page, so its window exists when the callback asks for it. Pages of a
  // property sheet are created when first shown, and PropSheet_IndexToHwnd has no window to give
  // before that.
  ominaisuustila.aloitussivu = SIVU_AMMUNTA;
  // The sheet is modal, so Sarjan_Ominaisuudet does not return until it is closed. The steps are
  // therefore registered first and run from inside that call.
  pftest::OnDialog(TUNNUSSIVUN_POHJA, [&](HWND arkki) {
    sivu_ = PropSheet_IndexToHwnd(arkki, SIVU_AMMUNTA);
    ASSERT_NE(sivu_, nullptr);
    if (t.poista) {
      Valitse_Rivi(0);
      pftest::Click(sivu_, AMMUNTA_POISTA);
    } else {
      Lisaa("7.5", "1:00", "P");
    }
    sivu_ = nullptr;
    pftest::Click(arkki, IDCANCEL);
  });
  // A cancelled sheet returns 0; KuvaSivusta shows the class number coming back after OK.
  EXPECT_EQ(Sarjan_Ominaisuudet(paaikkuna_, static_cast<std::int16_t>(sarja), 0), 0);
  EXPECT_EQ(Matkat(sarja), t.jaljella);
  EXPECT_EQ(sarjat[sarja].ClassPenaltyPoints, static_cast<int>(t.jaljella.size()));
  // The number stored in the record and the number found by Ammuntapaikkoja must agree. Bringing
  // back the old count alone would leave 2 for one remaining place, or 0 for one that was added.
  EXPECT_EQ(Ammuntapaikkoja(sarjat[sarja]), static_cast<int>(t.jaljella.size()));
}
INSTANTIATE_TEST_SUITE_P(
    Tapaukset, AmmuntaPeruutus,
    ::testing::Values(Peruutustapaus{{{2500, 60, 'M'}, {5000, 60, 'P'}}, true, {5000}},
                      Peruutustapaus{{}, false, {7500}},
                      Peruutustapaus{{{2500, 60, 'M'}}, false, {2500, 7500}}));

// Another page changed the sport and the table was given back: undoing the
// sheet does not link the freed table again.
TEST_F(Ammunta, PeruutusEiLiitaPalautettuaTaulua) {
  const int sarja = Sakkosarja("H21", {{2500, 60, 'M'}});
  Rekisteroi_Kisan_Kuuntelija(KISA_POISTA_AMMUNTAPAIKAT,
                              [](const Kisatapahtuma& t) { return Poista_Ammuntapaikka(t.sarja, 0, 1, 1); });
  pftest::OnDialog(TUNNUSSIVUN_POHJA, [&](HWND arkki) {
    Alusta_Sarja_Lajille(sarja, LAJI_HIIHTO);
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_EQ(Sarjan_Ominaisuudet(paaikkuna_, static_cast<std::int16_t>(sarja), 0), 0);
  Rekisteroi_Kisan_Kuuntelija(KISA_POISTA_AMMUNTAPAIKAT, nullptr);
  // The cancel brings back the sport the class had when the sheet was opened, but the table was
  // freed in between. The pointer therefore stays null and the count is 0, not the 1 it was at the
  // start.
  EXPECT_EQ(sarjat[sarja].Lajin_Tietuetyyppi, TIETUETYYPPI_AIKA_JA_SAKOT);
  EXPECT_EQ(sarjat[sarja].Ammuntapaikat, nullptr);
  EXPECT_EQ(sarjat[sarja].ClassPenaltyPoints, 0);
}

TEST_F(Ammunta, KuvaSivusta) {
  const int sarja = Sakkosarja("H21", {{2500, 60, 'M'}, {5000, 60, 'P'}, {7500, 60, 'M'}, {10000, 60, 'P'}});
  Kopioi_Teksti_Kenttaan(sarjat[sarja].Classname, "Miehet 21, ampumahiihto", sizeof sarjat[sarja].Classname);
  sarjat[sarja].PenaltyBaseValue = 60;
  sarjat[sarja].Sakkokierroksen_Pituus = 150;
  ominaisuustila.aloitussivu = SIVU_AMMUNTA;
  std::string kuva;
  // The rows and the picture are collected in the callback, since the page's controls are gone by
  // the time the sheet returns.
  std::vector<std::string> rivit;
  pftest::OnDialog(TUNNUSSIVUN_POHJA, [&](HWND arkki) {
    HWND sivu = PropSheet_IndexToHwnd(arkki, SIVU_AMMUNTA);
    ASSERT_NE(sivu, nullptr);
    // sivu_ is borrowed for the helpers Rivit and Valitse_Rivi and given up again before the sheet
    // closes and destroys the page.
    sivu_ = sivu;
    rivit = Rivit();
    Valitse_Rivi(1);
    sivu_ = nullptr;
    kuva = pftest::SavePicture(arkki, "sarjan_ammuntasivu.png");
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(Sarjan_Ominaisuudet(paaikkuna_, static_cast<std::int16_t>(sarja), 0), sarja);
  EXPECT_FALSE(kuva.empty());
  EXPECT_EQ(rivit.size(), 4u);
  // OK applies the page without an edit to the penalty values, even though a row was selected on
  // the way. The count, the standard penalty and the loop length must come through unchanged.
  EXPECT_EQ(sarjat[sarja].ClassPenaltyPoints, 4);
  EXPECT_EQ(sarjat[sarja].PenaltyBaseValue, 60);
  EXPECT_EQ(sarjat[sarja].Sakkokierroksen_Pituus, 150);
}

}  // namespace
