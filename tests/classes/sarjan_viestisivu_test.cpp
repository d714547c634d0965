// The class sheet's page "Viesti": the kind of class, legs, pair sprint,
// leg classes, numbering and options.
#include "classes/sarjan_viestisivu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "classes/sarjan_ominaisuudet.h"
#include "classes/sarjan_sivut.h"
#include "classes/sarjan_tunnussivu.h"
#include "classes/valintadialogit.h"
#include "network/verkkosanomat.h"
#include "platform/dialog.h"
#include "platform/propsheet.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/yhteiset.h"
#include "racedata/sarjasuodatin.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "support/dialogiruudut.h"
#include "support/sarjasivutesti.h"
#include "support/testikansio.h"
#include "support/tietuesanomat.h"

namespace {

// Bit 26 of LiputA, tested as a raw bit. Storing a pair sprint is expected to set it, and a heat
// class uses it as well, so the page may not simply clear it on each class that is no pair sprint.
constexpr std::uint32_t A_BITTI_26 = 1u << 26;

LRESULT Ikkunaproseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// The queue is shared under verkkojonon_lukko, so it is turned into text while the lock is held.
// The returned strings are the test's own and can be compared after the lock is gone.
std::vector<std::string> Jono() {
  std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
  return Kuvaa_Tietuesanomat(verkkoon_jonotetut);
}
void Tyhjenna_Jono() {
  std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
  verkkoon_jonotetut.clear();
}

// The masked bits are compared with the SARJATYYPPI_ values as they stand, without a shift. The
// member count below does need its shift: 2u << SARJA_B_PARISPRINTIN_JASENIA_SIIRTO reads back as
// 2.
int Tyyppi(int sarja) { return static_cast<int>(sarjat[sarja].LiputB & SARJA_B_TYYPPI_MASKI); }
int Jasenia(int sarja) {
  return static_cast<int>((sarjat[sarja].LiputB & SARJA_B_PARISPRINTIN_JASENIA_MASKI) >>
                          SARJA_B_PARISPRINTIN_JASENIA_SIIRTO);
}

// Tests use the page in two ways. Avaa_Sivu opens it alone and Ilmoita plays the sheet's
// notifications, which shows what one notification stores. Arkissa runs it inside the real sheet,
// which shows what OK sends and Cancel undoes. Both put the page's handle in sivu_, and the
// reading helpers work on that handle, so one of the two has to come first.
class Viestisivu : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    paaikkuna = Luo_Testi_Ikkuna("ViestisivuPaaikkuna", Ikkunaproseduuri, "Vantra", 900, 700);
    // A fatal failure here skips the test body, but TearDown still runs.
    ASSERT_NE(paaikkuna, nullptr);
    Rekisteroi_Ominaisuussivut();
    Rekisteroi_Valintadialogit();
    // The property state outlives a single page: opening the page writes its start page there. It
    // is set to defaults before and after each test so that no test starts from another's page.
    ominaisuustila = Ominaisuustila{};
    // Sharing is off unless a test turns it on. A test that expects messages in the queue has to
    // set it before the step that should send them.
    tietueiden_jako = false;
    Tyhjenna_Jono();
  }
  void TearDown() override {
    // Some scripts capture locals of a test or helper by reference, so none may stay registered
    // once the test is over.
    pftest::ClearDialogScripts();
    // The page goes before its parent window. sivu_ is null here when the page belonged to a whole
    // sheet, which destroys its pages itself.
    if (sivu_ != nullptr) DestroyWindow(sivu_);
    sivu_ = nullptr;
    DestroyWindow(paaikkuna);
    // Unlike sivu_, this handle is not a member of the fixture, so it would otherwise keep
    // pointing at a destroyed window after the test.
    paaikkuna = nullptr;
    ominaisuustila = Ominaisuustila{};
    tietueiden_jako = false;
    Tyhjenna_Jono();
    Kisatesti::TearDown();
  }

  // A relay of three legs: team class "H21V" (group 5) and its legs H21-1..3,
  // created out of leg order.
  int Viesti() {
    // Tests count on the order of these four calls: joukkue + 1 is H21-3, joukkue + 2 is H21-1 and
    // joukkue + 3 is H21-2. Because class order differs from leg order, a list sorted by the wrong
    // one is noticed.
    const int joukkue = Tee_Testisarja("H21V");
    const int l3 = Tee_Testisarja("H21-3");
    const int l1 = Tee_Testisarja("H21-1");
    const int l2 = Tee_Testisarja("H21-2");
    Sarja& j = sarjat[joukkue];
    // The old type bits are cleared before the new type is put in; a plain OR would mix the two
    // types.
    j.LiputB = (j.LiputB & ~SARJA_B_TYYPPI_MASKI) | SARJATYYPPI_VIESTIJOUKKUE;
    j.Legs = 3;
    j.RelayGroup = 5;
    j.Sporttype_Discipline = ALALAJI_VIESTI;
    // Here the classes stand in leg order, so index 0 gives H21-1 leg number 1 although H21-3 has
    // the lowest class number of the three.
    const int legs[] = {l1, l2, l3};
    for (int i = 0; i < 3; ++i) {
      Sarja& s = sarjat[legs[i]];
      s.LiputB = (s.LiputB & ~SARJA_B_TYYPPI_MASKI) | SARJATYYPPI_OSUUS;
      s.RelayGroup = 5;
      s.Legnumber = static_cast<std::uint8_t>(i + 1);
      s.LiputC |= SARJA_C_VIESTIN_SARJA;
    }
    return joukkue;
  }

  // Keeps the handle in sivu_ and returns it for the caller's ASSERT. A second call overwrites
  // sivu_ without destroying the earlier page, so a test that opens two pages destroys the first
  // one itself.
  HWND Avaa_Sivu(int sarja) { return sivu_ = Avaa_Sarjan_Sivu(paaikkuna, sarja, "SARJAN_VIESTI_TIEDOT", DlgSarjanViestiTiedot); }
  // Returns the page's answer to the notification. For PSN_KILLACTIVE, TRUE keeps the page in view
  // and FALSE lets it go; for PSN_APPLY the answer is PSNRET_NOERROR or PSNRET_INVALID.
  LONG_PTR Ilmoita(UINT koodi) { return Sivun_Ilmoitus(sivu_, paaikkuna, koodi); }
  std::string Teksti(int id) const { return Ruudun_Teksti(sivu_, id); }
  bool Valittu(int id) const { return IsDlgButtonChecked(sivu_, id) == BST_CHECKED; }
  // IsWindowVisible is also false when a parent is hidden, so a true result proves that the page
  // itself is shown too.
  bool Nakyy(int id) const { return IsWindowVisible(GetDlgItem(sivu_, id)) != FALSE; }
  bool Kaytossa(int id) const { return IsWindowEnabled(GetDlgItem(sivu_, id)) != FALSE; }
  std::vector<std::string> Listan_Rivit(int id) const { return Listaruudun_Rivit(sivu_, id); }
  // Gives -1 when no row is chosen. That differs from 0, the data of the row "(ei)", so a test can
  // tell an empty box from a deliberate "no relay".
  int Valittu_Data(int id) const {
    const LRESULT rivi = SendDlgItemMessage(sivu_, id, CB_GETCURSEL, 0, 0);
    return rivi < 0 ? -1 : static_cast<int>(SendDlgItemMessage(sivu_, id, CB_GETITEMDATA, static_cast<WPARAM>(rivi), 0));
  }

  // "Osuussarjat" answered: the boxes of these classes ticked, the others
  // cleared, then accepted (or the dialog left with "Paluu").
  void Valitse_Osuudet(std::set<int> valittavat, bool hyvaksy = true, std::set<int>* esivalitut = nullptr) {
    // The script is registered first, because the click at the end is what opens the dialog. The
    // set is copied into the script, while esivalitut is a pointer to the caller's set and has to
    // live until the click has returned.
    pftest::OnDialog("VALINTA_BOXIT", [=](HWND d) {
      for (int i = 1; i <= Sarjojen_Maara(); ++i) {
        // The state is read before the box is clicked, so esivalitut collects what the dialog
        // itself had ticked and not the test's choice.
        const bool oli = IsDlgButtonChecked(d, SVALINTA_RUUDUT + i) == BST_CHECKED;
        if (esivalitut != nullptr && oli) esivalitut->insert(i);
        // A click toggles the box, so it is made just where state and wish differ. A ticked class
        // missing from valittavat is clicked and cleared; a ticked class that is wanted is left
        // alone.
        if (oli != (valittavat.count(i) > 0)) pftest::Click(d, SVALINTA_RUUDUT + i);
      }
      pftest::Click(d, hyvaksy ? SVALINTA_HYVAKSY : IDCANCEL);
    });
    pftest::Click(sivu_, VIESTI_OSUUSSARJAT);
  }

  // The page inside the whole sheet: the steps, then OK or Cancel. The queue
  // of record messages as it was just before the sheet closed.
  std::vector<std::string> Arkissa(int sarja, const std::function<void()>& askeleet, bool hyvaksy = true) {
    // The script below fills this while Sarjan_Ominaisuudet is still running, so its references to
    // the locals and parameters of this method stay valid.
    std::vector<std::string> auki;
    pftest::OnDialog(TUNNUSSIVUN_POHJA, [&](HWND arkki) {
      // The page is selected before its handle is asked for, since a sheet creates a page's window
      // when the page is first shown.
      PropSheet_SetCurSel(arkki, SIVU_VIESTI);
      sivu_ = PropSheet_IndexToHwnd(arkki, SIVU_VIESTI);
      ASSERT_NE(sivu_, nullptr);
      askeleet();
      // The sheet destroys the page as it closes. Clearing the handle before the click keeps
      // TearDown from destroying it again.
      sivu_ = nullptr;
      auki = Jono();
      pftest::Click(arkki, hyvaksy ? IDOK : IDCANCEL);
    });
    // The sheet returns the class number on OK and 0 on Cancel. EXPECT does not stop the method,
    // so the caller gets the queue even when this fails.
    EXPECT_EQ(Sarjan_Ominaisuudet(paaikkuna, static_cast<std::int16_t>(sarja), 0), hyvaksy ? sarja : 0);
    return auki;
  }

  HWND sivu_ = nullptr;
};

// ---- Activation -----------------------------------------------------------------------

TEST_F(Viestisivu, JoukkueenSarjaNayttaaOsuudetJarjestyksessa) {
  const int joukkue = Viesti();
  // Set before the page opens, because activation is what copies the class's flags to the boxes.
  sarjat[joukkue].LiputA |= SARJA_A_OSUUSNUMERO_VIIMEISENA | SARJA_A_YHTEISLAHTOJA;
  sarjat[joukkue].LiputD |= SARJA_D_TUNNISTIN_VIESTIKAPULANA;
  ASSERT_NE(Avaa_Sivu(joukkue), nullptr);
  EXPECT_EQ(ominaisuustila.aloitussivu, SIVU_VIESTI);
  EXPECT_TRUE(Valittu(VIESTI_JOUKKUE));
  EXPECT_FALSE(Valittu(VIESTI_YKSILO));
  EXPECT_EQ(Teksti(VIESTI_OSUUKSIA), "3");
  // The members box is shown but empty, as the class has no member count. The leg number box is
  // hidden; on a leg class the two change places.
  EXPECT_EQ(Teksti(VIESTI_PARIN_JASENET), "");
  EXPECT_TRUE(Nakyy(VIESTI_PARIN_JASENET));
  EXPECT_FALSE(Nakyy(VIESTI_OSUUSNUMERO));
  EXPECT_TRUE(Kaytossa(VIESTI_OSUUSSARJAT));
  EXPECT_FALSE(Kaytossa(VIESTI_VIESTISARJA));
  // Sorted by leg number. Class order would give H21-3, H21-1, H21-2.
  EXPECT_EQ(Listan_Rivit(VIESTI_OSUUSLISTA), (std::vector<std::string>{"H21-1", "H21-2", "H21-3"}));
  EXPECT_TRUE(Valittu(VIESTI_NRO_OSUUS_VIIMEISENA));
  EXPECT_FALSE(Valittu(VIESTI_NRO_OSUUS_ENSIN));
  EXPECT_TRUE(Valittu(VIESTI_KAPULA));
  EXPECT_TRUE(Valittu(VIESTI_YHTEISLAHDOT));
  EXPECT_FALSE(Valittu(VIESTI_AIKOJEN_SUMMA));
  pftest::SavePicture(sivu_, "sarjan_viestisivu");
}

TEST_F(Viestisivu, OsuudenSarjaNayttaaViestinJaOsuusnumeron) {
  const int joukkue = Viesti();
  const int toinen = joukkue + 3;  // H21-2
  ASSERT_NE(Avaa_Sivu(toinen), nullptr);
  EXPECT_TRUE(Valittu(VIESTI_OSUUS));
  EXPECT_EQ(Teksti(VIESTI_OSUUSNUMERO), "2");
  // Viesti() sets Legs on the team class alone, so this 3 has to be fetched from the relay that
  // the leg belongs to.
  EXPECT_EQ(Teksti(VIESTI_OSUUKSIA), "3");
  EXPECT_EQ(Valittu_Data(VIESTI_VIESTISARJA), joukkue);
  EXPECT_TRUE(Kaytossa(VIESTI_VIESTISARJA));
  EXPECT_FALSE(Kaytossa(VIESTI_OSUUSSARJAT));
  EXPECT_FALSE(Nakyy(VIESTI_PARIN_JASENET));
  EXPECT_TRUE(Nakyy(VIESTI_OSUUSNUMERO));
  // Viesti() sets no numbering flag; "leg first" is what the page shows in that case.
  EXPECT_TRUE(Valittu(VIESTI_NRO_OSUUS_ENSIN));
}

TEST_F(Viestisivu, ParisprintinJasenetNaytetaan) {
  const int joukkue = Viesti();
  sarjat[joukkue].Sporttype_Discipline = ALALAJI_PARISPRINTTI;
  // The OR works because the member field is still 0. On a class that already had a count the bits
  // would mix.
  sarjat[joukkue].LiputB |= 2u << SARJA_B_PARISPRINTIN_JASENIA_SIIRTO;
  ASSERT_NE(Avaa_Sivu(joukkue), nullptr);
  EXPECT_EQ(Teksti(VIESTI_PARIN_JASENET), "2");
}

// ---- Legs of a team class --------------------------------------------------------------

struct Osuudet {
  // The first two fields are typed into the page; the rest are what the class must hold after
  // apply.
  const char* osuuksia;
  const char* jasenia;
  int legs;
  int alalaji;
  int parin_jasenet;
  bool a26;
};

class Osuusmaarat : public Viestisivu, public ::testing::WithParamInterface<Osuudet> {};

TEST_P(Osuusmaarat, Tallentuvat) {
  const Osuudet& o = GetParam();
  const int sarja = Tee_Testisarja("H21V");
  ASSERT_NE(Avaa_Sivu(sarja), nullptr);
  // The type is chosen before the numbers are typed, as the choice decides which boxes can be
  // used.
  pftest::Click(sivu_, VIESTI_JOUKKUE);
  pftest::TypeText(sivu_, VIESTI_OSUUKSIA, o.osuuksia);
  pftest::TypeText(sivu_, VIESTI_PARIN_JASENET, o.jasenia);
  // No answer is queued, as no message is expected: an unsuitable leg count is corrected silently.
  // The empty list below proves it.
  pftest::ScriptedResponder vastaaja;
  EXPECT_EQ(Ilmoita(PSN_KILLACTIVE), FALSE);
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_TRUE(vastaaja.shown.empty());
  const Sarja& s = sarjat[sarja];
  EXPECT_EQ(s.Legs, o.legs);
  EXPECT_EQ(s.Sporttype_Discipline, o.alalaji);
  EXPECT_EQ(Jasenia(sarja), o.parin_jasenet);
  EXPECT_EQ((s.LiputA & A_BITTI_26) != 0, o.a26);
  EXPECT_EQ(Tyyppi(sarja), SARJATYYPPI_VIESTIJOUKKUE);
  EXPECT_NE(s.LiputC & SARJA_C_VIESTIN_SARJA, 0u);
  // No other class has a group, so the team class gets the first one, 1.
  EXPECT_EQ(s.RelayGroup, 1);
}

// Two to four athletes make a pair sprint, and the legs are fitted to whole rounds: 7 legs for 2
// athletes become 6 and 9 for 4 become 8. Less than one round is raised, so 2 legs for 3 athletes
// become 3. Bit 26 is expected in exactly these rows. Without a pair sprint 20 is kept, but 21
// becomes 4 and not 20.
INSTANTIATE_TEST_SUITE_P(
    Taulukko, Osuusmaarat,
    ::testing::Values(Osuudet{"21", "", 4, 6, 0, false},   // above 20: four
                      Osuudet{"20", "", 20, 6, 0, false},
                      Osuudet{"3", "", 3, 6, 0, false},
                      Osuudet{"7", "2", 6, 8, 2, true},    // lowered to a multiple of the athletes
                      Osuudet{"7", "5", 7, 6, 0, false},   // five athletes is no pair sprint
                      Osuudet{"9", "4", 8, 8, 4, true},
                      Osuudet{"2", "3", 3, 8, 3, true},    // one round at least
                      Osuudet{"3", "4", 4, 8, 4, true}));

TEST_F(Viestisivu, OsuuksienMaaraPuuttuu) {
  // Two legs are the least the page takes. One leg, zero and an empty box are refused with the
  // same message.
  for (const char* osuuksia : {"1", "0", ""}) {
    SCOPED_TRACE(osuuksia);
    const int sarja = Tee_Testisarja("H21V");
    ASSERT_NE(Avaa_Sivu(sarja), nullptr);
    pftest::Click(sivu_, VIESTI_JOUKKUE);
    pftest::TypeText(sivu_, VIESTI_OSUUKSIA, osuuksia);
    pftest::ScriptedResponder vastaaja;
    EXPECT_EQ(Ilmoita(PSN_KILLACTIVE), TRUE);
    EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_INVALID);
    // Leaving the page and applying it both make the check, so the message comes twice.
    ASSERT_EQ(vastaaja.shown.size(), 2u);
    EXPECT_EQ(vastaaja.shown[0].text, "Osuuksien määrä puuttuu");
    EXPECT_EQ(vastaaja.shown[0].caption, "Virhe");
    // The refusal has to come before anything is stored: the class keeps its old type and leg
    // count although the page shows a team class.
    EXPECT_EQ(Tyyppi(sarja), SARJATYYPPI_NORMAALI);
    EXPECT_EQ(sarjat[sarja].Legs, 0);
    // The next round opens a new page and would overwrite this handle.
    DestroyWindow(sivu_);
    sivu_ = nullptr;
  }
}

TEST_F(Viestisivu, YksilosarjanSivunVoiJattaa) {
  const int sarja = Tee_Testisarja("H21");
  ASSERT_NE(Avaa_Sivu(sarja), nullptr);
  pftest::ScriptedResponder vastaaja;
  // An individual class has no legs either, but the count is demanded just of a team class, so the
  // page can be left.
  EXPECT_EQ(Ilmoita(PSN_KILLACTIVE), FALSE);
  EXPECT_TRUE(vastaaja.shown.empty());
}

// The whole sheet: the page keeps itself in view on OK with one leg.
TEST_F(Viestisivu, ArkkiEiSulkeuduYhdellaOsuudella) {
  const int sarja = Tee_Testisarja("H21V");
  pftest::ScriptedResponder vastaaja;
  // Records whether the sheet's window still exists after the first OK. Arkissa does not fit here,
  // as the test presses OK twice in the same sheet.
  bool auki = false;
  pftest::OnDialog("SARJAN_NIMI_TIEDOT", [&](HWND arkki) {
    PropSheet_SetCurSel(arkki, SIVU_VIESTI);
    HWND sivu = PropSheet_IndexToHwnd(arkki, SIVU_VIESTI);
    ASSERT_NE(sivu, nullptr);
    pftest::Click(sivu, VIESTI_JOUKKUE);
    pftest::TypeText(sivu, VIESTI_OSUUKSIA, "1");
    pftest::Click(arkki, IDOK);
    auki = IsWindow(arkki) != FALSE;
    pftest::TypeText(sivu, VIESTI_OSUUKSIA, "5");
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(Sarjan_Ominaisuudet(paaikkuna, static_cast<std::int16_t>(sarja), 0), sarja);
  EXPECT_TRUE(auki);
  // The number of messages is left open, since one OK may run the check in more than one
  // notification. The first text is what matters.
  ASSERT_GE(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Osuuksien määrä puuttuu");
  EXPECT_EQ(sarjat[sarja].Legs, 5);
  EXPECT_EQ(Tyyppi(sarja), SARJATYYPPI_VIESTIJOUKKUE);
}

// ---- Leg and individual classes -----------------------------------------------------------

TEST_F(Viestisivu, OsuusLiittyyValittuunViestiin) {
  const int joukkue = Tee_Testisarja("D21V");
  const int muu = Tee_Testisarja("D21-X");
  Sarja& j = sarjat[joukkue];
  j.LiputB = (j.LiputB & ~SARJA_B_TYYPPI_MASKI) | SARJATYYPPI_VIESTIJOUKKUE;
  j.Legs = 3;
  // Set beforehand so that the check after OK proves something: a leg class loses this flag, while
  // a stored team class gets it.
  sarjat[muu].LiputC |= SARJA_C_VIESTIN_SARJA;
  tietueiden_jako = true;
  const std::vector<std::string> auki = Arkissa(muu, [&] {
    pftest::Click(sivu_, VIESTI_OSUUS);
    // The relay has no group yet: the leg finds no team class to show.
    Tayta_Sarjavalinta(GetDlgItem(sivu_, VIESTI_VIESTISARJA), joukkue, SUODATIN_EI_YKSILOSARJOJA, nullptr);
    ASSERT_EQ(Valittu_Data(VIESTI_VIESTISARJA), joukkue);
    pftest::TypeText(sivu_, VIESTI_OSUUSNUMERO, "2");
  });
  // Both classes had group 0. Applying the leg takes the first free number, 1, and gives it to the
  // team class as well, since the group is what ties the two together.
  EXPECT_EQ(sarjat[joukkue].RelayGroup, 1);
  EXPECT_EQ(sarjat[muu].RelayGroup, 1);
  EXPECT_EQ(sarjat[muu].Legnumber, 2);
  EXPECT_EQ(Tyyppi(muu), SARJATYYPPI_OSUUS);
  EXPECT_EQ(sarjat[muu].LiputC & SARJA_C_VIESTIN_SARJA, 0u);
  // The team class got its group here: the other PCs learn it once the
  // sheet is confirmed, after the sheet's own class.
  EXPECT_TRUE(auki.empty());
  const std::vector<std::string> jono = Jono();
  ASSERT_EQ(jono.size(), 2u);
  // The start of the text is enough for the sheet's own class, as its page may change several
  // fields. The team class must report its one field exactly.
  EXPECT_EQ(jono[0].rfind("sarja Update D21-X:", 0), 0u) << jono[0];
  EXPECT_EQ(jono[1], "sarja Update D21V: 55");
  EXPECT_TRUE(Testaa_Bitti(muutetut_sarjat, joukkue));
}

// Cancel gives the relay back its team class without a group.
TEST_F(Viestisivu, PeruttuOsuusEiJataViestilleRyhmaa) {
  const int joukkue = Tee_Testisarja("D21V");
  const int muu = Tee_Testisarja("D21-X");
  Sarja& j = sarjat[joukkue];
  j.LiputB = (j.LiputB & ~SARJA_B_TYYPPI_MASKI) | SARJATYYPPI_VIESTIJOUKKUE;
  j.Legs = 3;
  tietueiden_jako = true;
  Arkissa(muu, [&] {
    pftest::Click(sivu_, VIESTI_OSUUS);
    Tayta_Sarjavalinta(GetDlgItem(sivu_, VIESTI_VIESTISARJA), joukkue, SUODATIN_EI_YKSILOSARJOJA, nullptr);
    pftest::TypeText(sivu_, VIESTI_OSUUSNUMERO, "2");
    // The page stores its controls as on an OK another page then refuses.
    EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
    // The team class is already changed in memory here, so Cancel has to restore it; dropping the
    // page's boxes would not be enough.
    EXPECT_EQ(sarjat[joukkue].RelayGroup, 1);
  }, false);
  EXPECT_EQ(sarjat[joukkue].RelayGroup, 0);
  EXPECT_EQ(sarjat[muu].RelayGroup, 0);
  EXPECT_TRUE(Jono().empty());
}

TEST_F(Viestisivu, YksilosarjaksiJaErasarjanMerkkiSailyy) {
  const int joukkue = Viesti();
  Sarja& j = sarjat[joukkue];
  j.LiputC |= SARJA_C_VIESTIN_SARJA;
  // An earlier numbering choice. The page offers the choices as alternatives, so storing another
  // one has to clear this flag.
  j.LiputA |= SARJA_A_OSUUKSILLA_SAMAT_NUMEROT;
  const int erat = Tee_Testisarja("100M");
  sarjat[erat].LiputA |= A_BITTI_26;  // a heat class
  ASSERT_NE(Avaa_Sivu(joukkue), nullptr);
  pftest::Click(sivu_, VIESTI_YKSILO);
  EXPECT_FALSE(Kaytossa(VIESTI_OSUUKSIA));
  EXPECT_FALSE(Nakyy(VIESTI_PARIN_JASENET));
  pftest::Click(sivu_, VIESTI_NRO_ANKKURI);
  pftest::Click(sivu_, VIESTI_AIKOJEN_SUMMA);
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(Tyyppi(joukkue), SARJATYYPPI_NORMAALI);
  EXPECT_EQ(j.Legs, 0);
  EXPECT_EQ(j.LiputC & SARJA_C_VIESTIN_SARJA, 0u);
  // Masking with both flags and comparing with one proves in a single check that the new choice is
  // set and the old one gone.
  EXPECT_EQ(j.LiputA & (SARJA_A_OSUUKSILLA_SAMAT_NUMEROT | SARJA_A_ANKKURILLA_EI_OSUUSNUMEROA),
            SARJA_A_ANKKURILLA_EI_OSUUSNUMEROA);
  EXPECT_NE(j.LiputC & SARJA_C_OSUUDET_ERILLAAN, 0u);

  DestroyWindow(sivu_);
  ASSERT_NE(Avaa_Sivu(erat), nullptr);
  EXPECT_TRUE(Valittu(VIESTI_YKSILO));
  // Nothing was touched on this page. Apply stores an individual class and must still leave bit 26
  // of a heat class alone.
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_NE(sarjat[erat].LiputA & A_BITTI_26, 0u);
}

// ---- Leg classes of the relay --------------------------------------------------------------

TEST_F(Viestisivu, OsuuslistanRajat) {
  const int joukkue = Viesti();
  ASSERT_NE(Avaa_Sivu(joukkue), nullptr);
  HWND lista = GetDlgItem(sivu_, VIESTI_OSUUSLISTA);
  ASSERT_EQ(SendMessage(lista, LB_GETCOUNT, 0, 0), 3);
  // Sixteen legs are over the limit: the call gives -2 and leaves the three old rows in the list.
  // Fifteen pass the limit, and without a group the list is emptied and the result is 0.
  sarjat[joukkue].Legs = 16;
  EXPECT_EQ(Tayta_Osuussarjat_Jarjestyksessa(static_cast<std::int16_t>(joukkue), sivu_, VIESTI_OSUUSLISTA), -2);
  EXPECT_EQ(SendMessage(lista, LB_GETCOUNT, 0, 0), 3);
  sarjat[joukkue].Legs = 15;
  sarjat[joukkue].RelayGroup = 0;
  EXPECT_EQ(Tayta_Osuussarjat_Jarjestyksessa(static_cast<std::int16_t>(joukkue), sivu_, VIESTI_OSUUSLISTA), 0);
  EXPECT_EQ(SendMessage(lista, LB_GETCOUNT, 0, 0), 0);
}

// An individual class made a leg class can choose its relay on the page.
TEST_F(Viestisivu, YksilosarjaValitseeViestinListasta) {
  const int joukkue = Tee_Testisarja("D21V");
  const int muu = Tee_Testisarja("D21-X");
  Sarja& j = sarjat[joukkue];
  j.LiputB = (j.LiputB & ~SARJA_B_TYYPPI_MASKI) | SARJATYYPPI_VIESTIJOUKKUE;
  j.Legs = 3;
  ASSERT_NE(Avaa_Sivu(muu), nullptr);
  pftest::Click(sivu_, VIESTI_OSUUS);
  EXPECT_EQ(Valittu_Data(VIESTI_VIESTISARJA), 0);  // "(ei)": no relay taken unasked
  HWND valinta = GetDlgItem(sivu_, VIESTI_VIESTISARJA);
  const LRESULT kohde = SendMessage(valinta, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                    reinterpret_cast<LPARAM>("D21V"));
  ASSERT_GE(kohde, 0);
  // CB_SETCURSEL sends the page no selection notice, so this also shows that apply reads the
  // choice from the box itself.
  SendMessage(valinta, CB_SETCURSEL, static_cast<WPARAM>(kohde), 0);
  pftest::TypeText(sivu_, VIESTI_OSUUSNUMERO, "1");
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(sarjat[joukkue].RelayGroup, 1);
  EXPECT_EQ(sarjat[muu].RelayGroup, 1);
  EXPECT_EQ(Tyyppi(muu), SARJATYYPPI_OSUUS);
}

// ---- Choosing the relay's classes ("Osuussarjat") ------------------------------------------

struct Toinen_Viesti {
  int vastaus;     // to "... kuuluu jo toiseen viestiryhmään"
  int ryhma;       // the other relay's leg after it
  std::vector<std::string> lista;
};

// Runs one selection with both answers to the question about a class in another relay. Yes leaves
// D21-1 in its group 7; no moves it to the new group 1 and into the list.
class Osuussarjavalinta : public Viestisivu, public ::testing::WithParamInterface<Toinen_Viesti> {};

TEST_P(Osuussarjavalinta, ValitutUuteenRyhmaan) {
  const int joukkue = Viesti();  // group 5: H21-3, H21-1, H21-2 after it
  const int l3 = joukkue + 1, l1 = joukkue + 2, l2 = joukkue + 3;
  const int yksilo = Tee_Testisarja("D21");
  const int toinen = Tee_Testisarja("D21-1");
  Sarja& t = sarjat[toinen];
  t.LiputB = (t.LiputB & ~SARJA_B_TYYPPI_MASKI) | SARJATYYPPI_OSUUS;
  t.RelayGroup = 7;
  t.Legnumber = 1;
  // A leftover count on an individual class, to show that joining a relay sets Legs to 0.
  sarjat[yksilo].Legs = 2;
  ASSERT_NE(Avaa_Sivu(joukkue), nullptr);
  pftest::ScriptedResponder vastaaja;
  // Queued before the selection, because the question comes up while the selection is being
  // accepted.
  vastaaja.Queue(GetParam().vastaus);
  std::set<int> esivalitut;
  // H21-2 is left out on purpose: it was ticked beforehand and has to drop to group 0.
  Valitse_Osuudet({joukkue, l1, l3, yksilo, toinen}, true, &esivalitut);
  EXPECT_EQ(esivalitut, (std::set<int>{joukkue, l1, l2, l3}));
  // One question for five chosen classes. Members of the page's own group 5 and a class without a
  // group are moved without asking.
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Sarja D21-1 kuuluu jo toiseen viestiryhmään");
  EXPECT_EQ(vastaaja.shown[0].caption, "Annetaan olla siellä?");
  // Group 5 is free again, 7 taken: the new group is 1.
  for (int s : {joukkue, l1, l3, yksilo}) {
    EXPECT_EQ(sarjat[s].RelayGroup, 1) << s;
    EXPECT_EQ(Tyyppi(s), SARJATYYPPI_OSUUS) << s;
    EXPECT_EQ(sarjat[s].Legs, 0) << s;
    EXPECT_NE(sarjat[s].LiputC & SARJA_C_VIESTIN_SARJA, 0u) << s;
  }
  EXPECT_EQ(sarjat[l2].RelayGroup, 0);
  EXPECT_EQ(sarjat[toinen].RelayGroup, GetParam().ryhma);
  // The rows now stand in class order, H21-3 before H21-1, and D21 is not among them although it
  // got the group.
  EXPECT_EQ(Listan_Rivit(VIESTI_OSUUSLISTA), GetParam().lista);
  // The team class is still chosen on the page: apply makes it one again.
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  // The selection made the team class a leg class with no legs. The page's boxes still hold "team"
  // and 3, and apply writes them back while the new group stays.
  EXPECT_EQ(Tyyppi(joukkue), SARJATYYPPI_VIESTIJOUKKUE);
  EXPECT_EQ(sarjat[joukkue].Legs, 3);
  EXPECT_EQ(sarjat[joukkue].RelayGroup, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Vastaukset, Osuussarjavalinta,
    ::testing::Values(Toinen_Viesti{IDYES, 7, {"H21-3", "H21-1"}},
                      Toinen_Viesti{IDNO, 1, {"H21-3", "H21-1", "D21-1"}}));

TEST_F(Viestisivu, OsuussarjojenPeruttuValintaEiMuuta) {
  const int joukkue = Viesti();
  ASSERT_NE(Avaa_Sivu(joukkue), nullptr);
  // The four classes of the relay and the record after them. The bytes are copied whole, padding
  // included, so memcmp can find any change, even one written past the relay.
  Sarja ennen[5];
  std::memcpy(ennen, &sarjat[joukkue], sizeof ennen);
  pftest::ScriptedResponder vastaaja;
  Valitse_Osuudet({joukkue + 1}, false);
  EXPECT_TRUE(vastaaja.shown.empty());
  EXPECT_EQ(std::memcmp(&sarjat[joukkue], ennen, sizeof ennen), 0);
  EXPECT_EQ(Listan_Rivit(VIESTI_OSUUSLISTA), (std::vector<std::string>{"H21-1", "H21-2", "H21-3"}));
}

// A class without a relay has nothing chosen beforehand, though the
// individual classes have group 0 as well.
TEST_F(Viestisivu, OsuussarjatIlmanRyhmaaEiEsivalintaa) {
  const int joukkue = Tee_Testisarja("H21V");
  const int a = Tee_Testisarja("H21A");
  Tee_Testisarja("H21B");
  Sarja& j = sarjat[joukkue];
  j.LiputB = (j.LiputB & ~SARJA_B_TYYPPI_MASKI) | SARJATYYPPI_VIESTIJOUKKUE;
  ASSERT_NE(Avaa_Sivu(joukkue), nullptr);
  std::set<int> esivalitut;
  Valitse_Osuudet({a}, true, &esivalitut);
  EXPECT_TRUE(esivalitut.empty());
  // The team class was neither ticked beforehand nor chosen, yet it joins the group, as the
  // selection was made from its page.
  EXPECT_EQ(sarjat[joukkue].RelayGroup, 1);
  EXPECT_EQ(sarjat[a].RelayGroup, 1);
  EXPECT_EQ(Tyyppi(a), SARJATYYPPI_OSUUS);
  EXPECT_EQ(sarjat[a + 1].RelayGroup, 0);
}

// From a hundred classes on the choice is made in the list dialog.
TEST_F(Viestisivu, OsuussarjatSadastaSarjastaListaan) {
  const int joukkue = Viesti();
  // The counter starts at the present number of classes and adds one class a round, so the loop
  // ends at exactly a hundred, the first count that uses the list.
  for (int i = Sarjojen_Maara(); i < 100; ++i) ASSERT_GE(Tee_Testisarja(("X" + std::to_string(i)).c_str()), 1);
  ASSERT_EQ(Sarjojen_Maara(), 100);
  ASSERT_NE(Avaa_Sivu(joukkue), nullptr);
  // Accepted as it stands, so the result rests on what the dialog had chosen beforehand: the whole
  // old relay, moved from group 5 to group 1.
  pftest::OnDialog("VALINTA_LISTAAN", [](HWND d) { pftest::Click(d, SVALINTA_HYVAKSY); });
  pftest::Click(sivu_, VIESTI_OSUUSSARJAT);
  EXPECT_EQ(pftest::OpenedDialogs(), (std::vector<std::string>{"VALINTA_LISTAAN"}));
  for (int s = joukkue; s <= joukkue + 3; ++s) EXPECT_EQ(sarjat[s].RelayGroup, 1) << s;
}

// The whole sheet: Cancel undoes every class the choice changed; OK sends
// them, and nothing goes out while the sheet is open.
TEST_F(Viestisivu, OsuussarjatPerutaanJaLahetetaanArkinMukana) {
  const int joukkue = Viesti();
  const int l3 = joukkue + 1, l1 = joukkue + 2;
  const int yksilo = Tee_Testisarja("D21");
  // Five consecutive records from the team class to D21, which is created right after the relay
  // and so is joukkue + 4.
  Sarja ennen[5];
  std::memcpy(ennen, &sarjat[joukkue], sizeof ennen);
  tietueiden_jako = true;
  std::vector<std::string> auki = Arkissa(joukkue, [&] { Valitse_Osuudet({joukkue, l1, l3, yksilo}); }, false);
  EXPECT_TRUE(auki.empty());
  // The team class keeps the split points its page rebuilt, nothing else.
  EXPECT_EQ(std::memcmp(&sarjat[joukkue + 1], &ennen[1], sizeof ennen - sizeof ennen[0]), 0);
  EXPECT_EQ(sarjat[joukkue].RelayGroup, 5);
  EXPECT_EQ(Tyyppi(joukkue), SARJATYYPPI_VIESTIJOUKKUE);
  EXPECT_EQ(sarjat[joukkue].Legs, 3);
  EXPECT_EQ(std::uint32_t{sarjat[joukkue].LiputB}, std::uint32_t{ennen[0].LiputB});
  EXPECT_EQ(std::uint32_t{sarjat[joukkue].LiputC}, std::uint32_t{ennen[0].LiputC});
  EXPECT_TRUE(Jono().empty());

  // The same choice again, now with OK. It can start from the same state because the Cancel above
  // restored it.
  auki = Arkissa(joukkue, [&] { Valitse_Osuudet({joukkue, l1, l3, yksilo}); });
  EXPECT_TRUE(auki.empty());
  const std::vector<std::string> jono = Jono();
  ASSERT_EQ(jono.size(), 5u);
  EXPECT_EQ(jono[0].rfind("sarja Update H21V:", 0), 0u) << jono[0];
  // After the sheet's own class the others follow in class order. H21-2 is there too: dropping out
  // of the group is also a change the other PCs must hear of.
  EXPECT_EQ(std::vector<std::string>(jono.begin() + 1, jono.end()),
            (std::vector<std::string>{"sarja Update H21-3: 55", "sarja Update H21-1: 55", "sarja Update H21-2: 55",
                                      "sarja Update D21: 79 55"}));
  for (int s = joukkue + 1; s <= yksilo; ++s) EXPECT_TRUE(Testaa_Bitti(muutetut_sarjat, s)) << s;
}

}  // namespace
