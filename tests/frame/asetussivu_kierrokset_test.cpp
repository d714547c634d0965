// The settings sheet's page "Kierrokset": the course of laps, lap-time limits
// and speeds, the lap and Hyrox channels and the lap display.
#include "frame/asetussivu_kierrokset.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>

#include "frame/asetusarkki.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/propsheet.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/lajiasetukset.h"
#include "racedata/yhteiset.h"
#include "resources/resurssit.h"
#include "support/asetusarkki_testi.h"
#include "support/testikansio.h"

namespace {

// Compares with FALSE because the call returns a BOOL, where any nonzero value means enabled.
bool Sallittu(HWND sivu, int id) { return IsWindowEnabled(GetDlgItem(sivu, id)) != FALSE; }
bool Valittu(HWND sivu, int id) { return IsDlgButtonChecked(sivu, id) == BST_CHECKED; }

// A channel field as its bytes up to the terminator.
std::string Kanavat(const char (&kentta)[4]) { return std::string(kentta, strnlen(kentta, sizeof kentta)); }

// Reads straight from the file, so it tells what was written and not what the globals hold. A
// missing key comes back as "<ei>", which keeps it apart from a key stored with an empty value.
std::string Asetus(const char* osio, const char* avain) {
  char arvo[100] = "";
  GetPrivateProfileString(osio, avain, "<ei>", arvo, sizeof arvo, ini_polku);
  return arvo;
}

// Fixture for the lap page. A test sets the globals it needs, opens the sheet with Sivulla, copies
// what the controls show into locals, and compares after the sheet has closed.
class Kierrossivu : public Asetusarkkitesti {
 protected:
  // Names the globals that the tests or an apply change. The change counter and the saved flag
  // belong here too, since an apply moves both.
  std::vector<Asetuksen_Paikka> Asetukset() const override {
    return {Paikka(kierrosasetukset), Paikka(onoff), Paikka(Lapsreader), Paikka(Kierros_Portti), Paikka(StartChannels),
            Paikka(StopChannels), Paikka(muutoslaskuri), Paikka(asetukset_tallessa)};
  }
  void SetUp() override {
    Asetusarkkitesti::SetUp();
    Rekisteroi_Resurssit();
    pftest::ClearDialogScripts();
    // The loader's defaults, whatever ran before.
    kierrosasetukset = Kierrosasetukset{};
    onoff = 0;
    Lapsreader = 0;
    // The channel fields are four bytes with no terminator when full, so all the bytes are cleared
    // and not just the first.
    std::memset(Kierros_Portti, 0, sizeof Kierros_Portti);
    std::memset(StartChannels, 0, sizeof StartChannels);
    std::memset(StopChannels, 0, sizeof StopChannels);
    asetussivu = ASETUSSIVU_KIERROSLASKENTA;
  }

  // Shows the sheet on the page and runs the script in it; the sheet is
  // cancelled when the script leaves it open.
  void Sivulla(const std::function<void(HWND arkki, HWND sivu)>& skripti) { Arkki(ASETUSSIVU_KIERROSLASKENTA, skripti); }
};

// ---- Laps from the distance ------------------------------------------------------------

struct Kierroslaskenta {
  // Also becomes the end of the test's name, so it must be unique and hold just ASCII letters,
  // digits and underscores.
  const char* nimi;
  // Typed as it stands and later read with std::stoi for the comparison, so this and the lap
  // length must be plain whole numbers.
  const char* matka;
  const char* pituus;
  int muoto;          // the radio clicked
  const char* eka;    // typed into the field of the mode, or null
  // As with the first lap, null types nothing and leaves the field with the text the page gave it.
  const char* vika;
  // Expected count with the first and last laps included: 5000 m in 400 m laps gives 10 laps
  // between them, so 12.
  int kierroksia;
  // Expected length after the surplus is added. A typed 500 with 200 m left over becomes 700, and
  // a shortage of 300 m turns 400 into 100.
  int ekan_pituus;
  int vikan_pituus;
  // Expected stored form. In the rows below 1 is equal laps, 3 a differing last lap, 4 both ends
  // differing and 5 two lengths.
  int kisamuoto;
  // 3080 and 3081 as the page shows them again after the apply
  const char* ekan_kentta;
  // Kept apart from the numbers above because the page must show the corrected length, and not the
  // text that was typed.
  const char* vikan_kentta;
  bool ekan_kentta_sallittu;
  bool vikan_kentta_sallittu;
  bool ilmoitus;             // the lap count was corrected
};

// Where the count is calculated and not cut, first + (count - 2) * lap + last gives the distance
// back: 600 + 10 * 400 + 400 = 5000. The cut row breaks this on purpose: 400 + 253 * 300 + 300 is
// 76 600 m, not 100 000. A new row should be checked against the same sum.
const Kierroslaskenta kierroslaskennat[] = {
    // 5000 - 400 - 400 = 4200 = 10 laps and 200 m over: to the first lap.
    {"viisituhatta", "5000", "400", KIERROS_TASAPITKAT, nullptr, nullptr, 12, 600, 400, 1, "600", "400", false, false,
     false},
    {"ylijaama_viimeiselle", "5000", "400", KIERROS_VIKA_POIKKEAA, nullptr, "400", 12, 400, 600, 3, "400", "600",
     false, true, false},
    // -300: 0 laps and 2, -300 m over: the first lap is 100 m.
    {"lyhyempi_kuin_kaksi", "500", "400", KIERROS_TASAPITKAT, nullptr, nullptr, 2, 100, 400, 1, "100", "400", false,
     false, false},
    // 99 400 = 331 laps and 100 m over, 333 laps: held at 255.
    {"liikaa_kierroksia", "100000", "300", KIERROS_TASAPITKAT, nullptr, nullptr, 255, 400, 300, 1, "400", "300", false,
     false, true},
    // 101 600 = 254 laps exactly: 256 laps are kept.
    {"kaksisataaviisikymmentakuusi", "102400", "400", KIERROS_TASAPITKAT, nullptr, nullptr, 256, 400, 400, 1, "400",
     "400", false, false, false},
    // 5000 - 300 - 500 = 4200: 10 laps and 200 m to the first lap.
    {"molemmat_poikkeavat", "5000", "400", KIERROS_MOLEMMAT_POIKKEAVAT, "500", "300", 12, 700, 300, 4, "700", "300",
     true, true, false},
    // Two lengths: the count is left alone.
    {"kaksi_mittaa", "5000", "400", KIERROS_KAKSI_MITTAA, nullptr, nullptr, 13, 350, 450, 5, "350", "450", false,
     false, false},
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as the
// struct. Without it a failure would print the struct as raw bytes.
void PrintTo(const Kierroslaskenta& t, std::ostream* os) { *os << t.nimi; }

// Each row runs as a test of its own with a new fixture, so SetUp has put the settings back before
// the next row.
class Kierroslaskennat : public Kierrossivu, public ::testing::WithParamInterface<Kierroslaskenta> {};

// Types the course, applies it and reads the length fields while the sheet is still open. The
// globals and the file are compared after the close.
TEST_P(Kierroslaskennat, KierroksetJaYlijaamaMatkasta) {
  const Kierroslaskenta& t = GetParam();
  // Must exist before the sheet opens, since the apply may show a message. It also records the
  // boxes, so the rows that expect none can be checked.
  pftest::ScriptedResponder vastaaja;
  std::string ekan_kentta, vikan_kentta;
  bool ekan_sallittu = false, vikan_sallittu = false;
  Sivulla([&](HWND arkki, HWND sivu) {
    // The distance goes in first: a page opened without one has its lap length field disabled.
    pftest::TypeText(sivu, KIERROS_MATKA, t.matka);
    pftest::TypeText(sivu, KIERROS_PITUUS, t.pituus);
    // The form is chosen before the lengths are typed, because the choice decides which length
    // fields take input.
    pftest::Click(sivu, t.muoto);
    if (t.eka != nullptr) pftest::TypeText(sivu, KIERROS_EKAN_PITUUS, t.eka);
    if (t.vika != nullptr) pftest::TypeText(sivu, KIERROS_VIKAN_PITUUS, t.vika);
    // This form has its own pair of fields. The 350 and 450 typed here are the lengths the row
    // expects, also in the ordinary first and last lap fields after the apply.
    if (t.muoto == KIERROS_KAKSI_MITTAA) {
      pftest::TypeText(sivu, KIERROS_ALOITTAVA, "350");
      pftest::TypeText(sivu, KIERROS_LOPETTAVA, "450");
    }
    // Apply and not OK: the sheet has to stay open so that the page can show the corrected values
    // again.
    pftest::Click(arkki, ID_APPLY_NOW);
    ekan_kentta = Teksti(sivu, KIERROS_EKAN_PITUUS);
    vikan_kentta = Teksti(sivu, KIERROS_VIKAN_PITUUS);
    ekan_sallittu = Sallittu(sivu, KIERROS_EKAN_PITUUS);
    vikan_sallittu = Sallittu(sivu, KIERROS_VIKAN_PITUUS);
    // Closes the sheet without undoing the apply, as the comparisons below show.
    pftest::Click(arkki, IDCANCEL);
  });
  const Kierrosasetukset& k = kierrosasetukset;
  EXPECT_EQ(k.Matka, std::stoi(t.matka));
  EXPECT_EQ(k.Kierrospituus, std::stoi(t.pituus));
  EXPECT_EQ(k.Lukumaara, t.kierroksia);
  EXPECT_EQ(k.Ekanpituus, t.ekan_pituus);
  EXPECT_EQ(k.Viimeisenpituus, t.vikan_pituus);
  EXPECT_EQ(k.Kisamuoto, t.kisamuoto);
  EXPECT_EQ(ekan_kentta, t.ekan_kentta);
  EXPECT_EQ(vikan_kentta, t.vikan_kentta);
  EXPECT_EQ(ekan_sallittu, t.ekan_kentta_sallittu);
  EXPECT_EQ(vikan_sallittu, t.vikan_kentta_sallittu);
  if (t.ilmoitus) {
    // Stops the test here when no box was shown, since the next lines index the first one.
    ASSERT_EQ(vastaaja.shown.size(), 1u);
    EXPECT_EQ(vastaaja.shown[0].text, "Vantran maksimikierrosmäärä ylittyi");
    EXPECT_EQ(vastaaja.shown[0].caption, "Kierrosmäärää on muutettu");
  } else {
    EXPECT_TRUE(vastaaja.shown.empty());
  }
  // Applied, so written at the close.
  EXPECT_EQ(GetPrivateProfileInt("Kierros", "Lukumaara", -1, ini_polku), static_cast<UINT>(t.kierroksia));
  // The default -1 turns into 4294967295 as a UINT, which no row expects, so a missing key fails
  // the test.
  EXPECT_EQ(GetPrivateProfileInt("Kierros", "Ekanpituus", -1, ini_polku), static_cast<UINT>(t.ekan_pituus));
}

// Takes the row's name in place of a running number, so a failure reads as ".../viisituhatta" and
// a single row can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Kierrossivu, Kierroslaskennat, ::testing::ValuesIn(kierroslaskennat),
                         [](const auto& tapaus) { return std::string(tapaus.param.nimi); });

// The apply alone, before the sheet shows the page again: the corrected
// length is in its field and takes input.
TEST_F(Kierrossivu, KorjattuPituusKirjoitetaanKenttaansa) {
  struct Tapaus {
    int radio;
    // The field that receives the 200 m surplus: the first lap's for equal laps, the last lap's
    // when that one differs.
    int kentta;
    // The other end's field, which must keep the plain lap length of 400.
    int muu;
  };
  for (const Tapaus& t : {Tapaus{KIERROS_TASAPITKAT, KIERROS_EKAN_PITUUS, KIERROS_VIKAN_PITUUS},
                          Tapaus{KIERROS_VIKA_POIKKEAA, KIERROS_VIKAN_PITUUS, KIERROS_EKAN_PITUUS}}) {
    SCOPED_TRACE(t.radio);
    // The previous round's apply stored its form and a 600 m lap. Without the reset the second
    // round would start from those.
    kierrosasetukset = Kierrosasetukset{};
    std::string teksti, muu;
    bool sallittu = false;
    Sivulla([&](HWND, HWND sivu) {
      pftest::TypeText(sivu, KIERROS_MATKA, "5000");
      pftest::TypeText(sivu, KIERROS_PITUUS, "400");
      pftest::Click(sivu, t.radio);
      NMHDR ilmoitus{};
      // The notification is sent straight to the page in the name of its parent, the sheet. The
      // sheet's own Apply button is bypassed, so nothing makes the page show itself again before
      // the fields are read.
      ilmoitus.hwndFrom = GetParent(sivu);
      ilmoitus.code = PSN_APPLY;
      SendMessage(sivu, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&ilmoitus));
      teksti = Teksti(sivu, t.kentta);
      muu = Teksti(sivu, t.muu);
      sallittu = Sallittu(sivu, t.kentta);
    });
    EXPECT_EQ(teksti, "600");
    EXPECT_EQ(muu, "400");
    // Holds for equal laps as well, although the same course leaves the first lap's field disabled
    // after a full Apply, as the row "viisituhatta" expects.
    EXPECT_TRUE(sallittu);
  }
}

// With no distance there is nothing to calculate from: the count is typed by hand, and the three
// lengths are stored as 0.
TEST_F(Kierrossivu, IlmanMatkaaKierrosmaaraKirjoitetaanJaPituudetNollautuvat) {
  kierrosasetukset.Matka = 0;
  // A form that needs a length field. The page shows equal laps instead, yet the stored 3 is still
  // there after OK.
  kierrosasetukset.Kisamuoto = 3;
  kierrosasetukset.Loppuaika = 0;
  // The starting values are the opposite of what is expected, here and in the text below, so a
  // script that never ran could not pass.
  bool lukumaara_sallittu = false, pituus_sallittu = true, eka_sallittu = true, tasapitkat = false;
  std::string matka = "?";
  Sivulla([&](HWND arkki, HWND sivu) {
    lukumaara_sallittu = Sallittu(sivu, KIERROS_LUKUMAARA);
    pituus_sallittu = Sallittu(sivu, KIERROS_PITUUS);
    eka_sallittu = Sallittu(sivu, KIERROS_EKAN_PITUUS);
    tasapitkat = Valittu(sivu, KIERROS_TASAPITKAT);
    matka = Teksti(sivu, KIERROS_MATKA);
    pftest::TypeText(sivu, KIERROS_LUKUMAARA, "7");
    pftest::Click(sivu, KIERROS_LOPPUAIKA);
    pftest::Click(arkki, IDOK);
  });
  EXPECT_TRUE(lukumaara_sallittu);
  EXPECT_FALSE(pituus_sallittu);
  EXPECT_FALSE(eka_sallittu);
  EXPECT_TRUE(tasapitkat);
  EXPECT_EQ(matka, "");
  const Kierrosasetukset& k = kierrosasetukset;
  EXPECT_EQ(k.Lukumaara, 7);
  EXPECT_EQ(k.Ekanpituus, 0);
  EXPECT_EQ(k.Kierrospituus, 0);
  EXPECT_EQ(k.Viimeisenpituus, 0);
  EXPECT_EQ(k.Kisamuoto, 3);
  // The plus promotes the field to int, so a failure prints a number and not a character.
  EXPECT_EQ(+k.Loppuaika, 0);
}

// ---- Showing the page ---------------------------------------------------------------

struct Muodon_Naytto {
  // 0 means that no form has been chosen yet.
  int kisamuoto;
  int eka, vika;
  int radio;
  // The last flag covers both fields of the two-length form, which are enabled and disabled
  // together.
  bool eka_sallittu, vika_sallittu, kaksi_sallittu;
};

// With form 0 the radio follows the lengths: 600 and 400 give a differing first lap, 600 and 500
// both ends. The last row has the same 600 and 400 with form 1 and shows equal laps, so a stored
// form wins over the lengths.
TEST_F(Kierrossivu, MuotoPaatellaanPituuksistaKunSitaEiOleValittu) {
  const Muodon_Naytto tapaukset[] = {
      {0, 400, 400, KIERROS_TASAPITKAT, false, false, false},
      {0, 600, 400, KIERROS_EKA_POIKKEAA, true, false, false},
      {0, 400, 600, KIERROS_VIKA_POIKKEAA, false, true, false},
      {0, 600, 500, KIERROS_MOLEMMAT_POIKKEAVAT, true, true, false},
      {5, 350, 450, KIERROS_KAKSI_MITTAA, false, false, true},
      {1, 600, 400, KIERROS_TASAPITKAT, false, false, false},
  };
  for (const Muodon_Naytto& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << t.kisamuoto << " " << t.eka << " " << t.vika);
    kierrosasetukset.Kisamuoto = t.kisamuoto;
    kierrosasetukset.Ekanpituus = t.eka;
    kierrosasetukset.Viimeisenpituus = t.vika;
    int valitut = 0;
    // The count starts as true because every row expects that field to be disabled.
    bool valittu = false, eka = false, vika = false, aloittava = false, lopettava = false, lukumaara = true;
    std::string teksti[4];
    Sivulla([&](HWND, HWND sivu) {
      // Relies on the five radio ids being consecutive. Each checked button adds one, so the sum
      // also reveals a second checked button.
      for (int id = KIERROS_TASAPITKAT; id <= KIERROS_KAKSI_MITTAA; ++id) valitut += Valittu(sivu, id);
      valittu = Valittu(sivu, t.radio);
      eka = Sallittu(sivu, KIERROS_EKAN_PITUUS);
      vika = Sallittu(sivu, KIERROS_VIKAN_PITUUS);
      aloittava = Sallittu(sivu, KIERROS_ALOITTAVA);
      lopettava = Sallittu(sivu, KIERROS_LOPETTAVA);
      lukumaara = Sallittu(sivu, KIERROS_LUKUMAARA);
      teksti[0] = Teksti(sivu, KIERROS_EKAN_PITUUS);
      teksti[1] = Teksti(sivu, KIERROS_VIKAN_PITUUS);
      teksti[2] = Teksti(sivu, KIERROS_ALOITTAVA);
      teksti[3] = Teksti(sivu, KIERROS_LOPETTAVA);
    });
    EXPECT_EQ(valitut, 1);
    EXPECT_TRUE(valittu);
    EXPECT_EQ(eka, t.eka_sallittu);
    EXPECT_EQ(vika, t.vika_sallittu);
    EXPECT_EQ(aloittava, t.kaksi_sallittu);
    EXPECT_EQ(lopettava, t.kaksi_sallittu);
    EXPECT_FALSE(lukumaara);
    EXPECT_EQ(teksti[0], std::to_string(t.eka));
    EXPECT_EQ(teksti[1], std::to_string(t.vika));
    // Both pairs of fields show the same two stored lengths whichever form is chosen, so 350
    // appears in the first lap's field and in the starting one.
    EXPECT_EQ(teksti[2], std::to_string(t.eka));
    EXPECT_EQ(teksti[3], std::to_string(t.vika));
  }
}

// One page stays open for all the clicks, so each choice must also disable what the previous one
// enabled. Equal laps comes last for that reason, right after the two-length form.
TEST_F(Kierrossivu, MuodonValintaSalliiSenPituuskentat) {
  struct Tapaus {
    int radio;
    bool eka, vika, kaksi;
  };
  const Tapaus tapaukset[] = {
      {KIERROS_EKA_POIKKEAA, true, false, false},   {KIERROS_VIKA_POIKKEAA, false, true, false},
      {KIERROS_MOLEMMAT_POIKKEAVAT, true, true, false}, {KIERROS_KAKSI_MITTAA, false, false, true},
      {KIERROS_TASAPITKAT, false, false, false},
  };
  Sivulla([&](HWND, HWND sivu) {
    for (const Tapaus& t : tapaukset) {
      SCOPED_TRACE(t.radio);
      pftest::Click(sivu, t.radio);
      EXPECT_EQ(Sallittu(sivu, KIERROS_EKAN_PITUUS), t.eka);
      EXPECT_EQ(Sallittu(sivu, KIERROS_VIKAN_PITUUS), t.vika);
      EXPECT_EQ(Sallittu(sivu, KIERROS_ALOITTAVA), t.kaksi);
      EXPECT_EQ(Sallittu(sivu, KIERROS_LOPETTAVA), t.kaksi);
    }
  });
}

// ---- Speeds --------------------------------------------------------------------------

TEST_F(Kierrossivu, EsitysmuodonValintaLaskeeNopeudetKirjoitetuistaAjoista) {
  // 400 m in 50 000 ms is 8 m/s and in 120 000 ms 3.333 m/s, the speeds expected when the page
  // opens.
  kierrosasetukset.Kierrospituus = 400;
  kierrosasetukset.Nopeinaika = 50000;
  kierrosasetukset.Hitain = 120000;
  kierrosasetukset.Tulostusmuoto = 1;
  kierrosasetukset.Unitonoff = 1;
  std::string alussa[4], kirjoitettu[2], kmh[2], piilossa[2];
  Sivulla([&](HWND, HWND sivu) {
    alussa[0] = Teksti(sivu, KIERROS_NOPEIN);
    alussa[1] = Teksti(sivu, KIERROS_HITAIN);
    alussa[2] = Teksti(sivu, KIERROS_NOPEIN_NOPEUS);
    alussa[3] = Teksti(sivu, KIERROS_HITAIN_NOPEUS);
    pftest::TypeText(sivu, KIERROS_NOPEIN, "1:00");
    // A full stop separates minutes and seconds as a colon does: this is 120 s.
    pftest::TypeText(sivu, KIERROS_HITAIN, "2.00");
    kirjoitettu[0] = Teksti(sivu, KIERROS_NOPEIN_NOPEUS);
    kirjoitettu[1] = Teksti(sivu, KIERROS_HITAIN_NOPEUS);
    // The choice calculates from the typed text, not from the stored times: 400 m in 60 s is 24
    // km/h, while the stored 50 s would give 28.8.
    pftest::Click(sivu, KIERROS_KMH);
    kmh[0] = Teksti(sivu, KIERROS_NOPEIN_NOPEUS);
    kmh[1] = Teksti(sivu, KIERROS_HITAIN_NOPEUS);
    pftest::Click(sivu, KIERROS_EI_NOPEUTTA);
    piilossa[0] = Teksti(sivu, KIERROS_NOPEIN_NOPEUS);
    piilossa[1] = Teksti(sivu, KIERROS_HITAIN_NOPEUS);
  });
  EXPECT_EQ(alussa[0], "50");
  EXPECT_EQ(alussa[1], "2:00");
  EXPECT_EQ(alussa[2], "  8.000 m/s");
  EXPECT_EQ(alussa[3], "  3.333 m/s");
  // Typing alone leaves them.
  EXPECT_EQ(kirjoitettu[0], "  8.000 m/s");
  EXPECT_EQ(kirjoitettu[1], "  3.333 m/s");
  EXPECT_EQ(kmh[0], " 24.000 km/t");
  EXPECT_EQ(kmh[1], " 12.000 km/t");
  // With speeds hidden the fields hold two blanks and are not empty.
  EXPECT_EQ(piilossa[0], "  ");
  EXPECT_EQ(piilossa[1], "  ");
}

// ---- Apply ---------------------------------------------------------------------------

TEST_F(Kierrossivu, SarakemaaraPysyyLatauksenRajoissa) {
  // The stored count is held between 4 and 8: 2 and an empty field give 4, while 9 and 12 give 8.
  const struct {
    const char* teksti;
    int tallessa;
  } tapaukset[] = {{"2", 4}, {"3", 4}, {"4", 4}, {"6", 6}, {"8", 8}, {"9", 8}, {"12", 8}, {"", 4}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.teksti);
    // No row expects 5, so an apply that left the old value in place would fail in each of them.
    kierrosasetukset.Nayttomaara = 5;
    Sivulla([&](HWND arkki, HWND sivu) {
      pftest::TypeText(sivu, KIERROS_SARAKKEET, t.teksti);
      pftest::Click(arkki, IDOK);
    });
    EXPECT_EQ(kierrosasetukset.Nayttomaara, t.tallessa);
    EXPECT_EQ(GetPrivateProfileInt("Kierros", "Nayttomaara", -1, ini_polku), static_cast<UINT>(t.tallessa));
  }
}

TEST_F(Kierrossivu, KanavatTallentuvatKenttiinsaJaViidesMerkkiEiMahdu) {
  // Fills the field with no terminator, so the page has to stop at the fourth byte when it shows
  // the text.
  std::memcpy(StopChannels, "QRST", 4);
  std::string alussa, viisi;
  Sivulla([&](HWND arkki, HWND sivu) {
    alussa = Teksti(sivu, KIERROS_HYROX_LOPPU);
    pftest::TypeText(sivu, KIERROS_KANAVAT, "KL");
    pftest::TypeText(sivu, KIERROS_HYROX_ALKU, "ABC");
    pftest::TypeText(sivu, KIERROS_HYROX_LOPPU, "WXYZV");
    // Read before OK, which shows that the fifth character is dropped while typing and not at the
    // store.
    viisi = Teksti(sivu, KIERROS_HYROX_LOPPU);
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(alussa, "QRST");
  EXPECT_EQ(viisi, "WXYZ");
  EXPECT_EQ(Kanavat(Kierros_Portti), "KL");
  EXPECT_EQ(Kanavat(StartChannels), "ABC");
  // Takes exactly four bytes, because a full field has no terminator to stop at.
  EXPECT_EQ(std::string(StopChannels, 4), "WXYZ");
  EXPECT_EQ(Asetus("Kierros", "Portti"), "KL");
  EXPECT_EQ(Asetus("hyrox", "StartChannels"), "ABC");
  // The full field reaches the file as four characters, with nothing from the memory after it.
  EXPECT_EQ(Asetus("hyrox", "StopChannels"), "WXYZ");
}

TEST_F(Kierrossivu, KierrosaikarajatSekunteinaMillisekunneiksi) {
  Sivulla([&](HWND arkki, HWND sivu) {
    pftest::TypeText(sivu, KIERROS_NOPEIN, "1:05");
    pftest::TypeText(sivu, KIERROS_HITAIN, "596:31:23");  // 2 147 483 s: the most that fits
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(kierrosasetukset.Nopeinaika, 65000);
  // 596 h 31 min 23 s is 2 147 483 s. In milliseconds that stays just below 2 147 483 647, the
  // largest signed 32-bit value.
  EXPECT_EQ(kierrosasetukset.Hitain, 2147483000);
  EXPECT_EQ(Asetus("Kierros", "Hitain"), "2147483000");
}

TEST_F(Kierrossivu, LiianSuuriAikarajaEiPaaseSivultaEikaKaanny) {
  // Each limit is tried alone, with the other left at a valid time.
  for (int id : {KIERROS_NOPEIN, KIERROS_HITAIN}) {
    SCOPED_TRACE(id);
    pftest::ScriptedResponder vastaaja;
    kierrosasetukset.Nopeinaika = 50000;
    kierrosasetukset.Hitain = 120000;
    bool jai = false;
    Sivulla([&](HWND arkki, HWND sivu) {
      // One second more than the largest time that fits, so the product would pass the 32-bit
      // limit.
      pftest::TypeText(sivu, id, "596:31:24");  // 2 147 484 000 ms
      pftest::Click(arkki, IDOK);
      // A failed ASSERT leaves just the script. The flag then stays false and the check after the
      // sheet fails too.
      ASSERT_TRUE(IsWindow(arkki));
      jai = PropSheet_GetCurrentPageHwnd(arkki) == sivu;
      pftest::Click(arkki, IDCANCEL);
    });
    EXPECT_TRUE(jai);
    EXPECT_TRUE(vastaaja.Showed("Luku on liian suuri tähän asetukseen."));
    // Both limits keep their old values, also the one whose field was valid.
    EXPECT_EQ(kierrosasetukset.Nopeinaika, 50000);
    EXPECT_EQ(kierrosasetukset.Hitain, 120000);
  }
}

TEST_F(Kierrossivu, KayttoKirjaaMuutoksenJaLiput) {
  ASSERT_NE(muutetut_sarjat, nullptr);
  // Cleared first, so that the bit found set afterwards must come from the apply.
  Nollaa_Bitti(muutetut_sarjat, 0);
  asetukset_tallessa = 1;
  const std::uint32_t ennen = muutoslaskuri;
  std::uint32_t kaytetty = 0;
  int tallessa = -1, bitti = 0;
  Sivulla([&](HWND arkki, HWND sivu) {
    pftest::Click(sivu, KIERROS_KAYTOSSA);
    pftest::Click(sivu, KIERROS_YKSIKKO);
    pftest::Click(sivu, KIERROS_HYROX_KIERROKSISTA);
    pftest::Click(sivu, KIERROS_HYROX_MAALIKSI);
    pftest::Click(sivu, KIERROS_VAUHTI);
    pftest::Click(arkki, ID_APPLY_NOW);
    // Read between Apply and Cancel, because the close writes the settings and these should show
    // the state the apply itself left.
    kaytetty = muutoslaskuri;
    tallessa = asetukset_tallessa;
    bitti = Testaa_Bitti(muutetut_sarjat, 0);
    pftest::Click(arkki, IDCANCEL);
  });
  // Five controls were changed, but one apply moves the counter by one.
  EXPECT_EQ(kaytetty, ennen + 1);
  // The apply marks the settings as not yet saved; the file is written when the sheet closes.
  EXPECT_EQ(tallessa, 0);
  EXPECT_NE(bitti, 0);
  EXPECT_EQ(+onoff, 1);
  EXPECT_EQ(+kierrosasetukset.Unitonoff, 1);
  EXPECT_EQ(+Lapsreader, 1);
  EXPECT_EQ(+kierrosasetukset.Workout_finish, 1);
  EXPECT_EQ(+kierrosasetukset.Tulostusmuoto, 2);
  // Applied, so written at the close.
  EXPECT_EQ(Asetus("Kierros", "onoff"), "1");
  EXPECT_EQ(Asetus("Kierros", "Tulostusmuoto"), "2");
}

// Ties each id to its visible text, so two ids swapped in the dialog resource would be noticed.
TEST_F(Kierrossivu, KentatTunnuksillaanJaTeksteineen) {
  const struct {
    int id;
    const char* teksti;
  } painikkeet[] = {
      {KIERROS_KAYTOSSA, "Kierroslaskenta on käytössä"},
      {KIERROS_TASAPITKAT, "Kaikki kierrokset ovat yhtä pitkiä"},
      {KIERROS_EKA_POIKKEAA, "Ensimmäisen kierroksen pituus poikkeaa, sen pituus on"},
      {KIERROS_VIKA_POIKKEAA, "Viimeinen kierros on eripitkä, sen pituus on"},
      {KIERROS_MOLEMMAT_POIKKEAVAT, "Eka ja vika kierros molemmat eripitkiä"},
      {KIERROS_KAKSI_MITTAA, "Kaksi eri mittaa.  aloittavan"},
      {KIERROS_KMH, "Nopeus km/t"},
      {KIERROS_MS, "Nopeus m/sek"},
      {KIERROS_VAUHTI, "Vauhti min/km"},
      {KIERROS_EI_NOPEUTTA, "Ei näytetä"},
      {KIERROS_LOPPUAIKA,
       "Laita viimeisen kierroksen aika maaliajaksi myös silloin, kun kierrosmäärä ei tule täyteen."},
      {KIERROS_YKSIKKO, "Yksikkö näkyy tulosteissa"},
      {KIERROS_HYROX_KIERROKSISTA, "Lap-count => Workout In"},
      {KIERROS_HYROX_MAALIKSI, "Last workout Out => Finish Time"},
  };
  // These controls have no fixed text to compare, so just their presence under the id is checked.
  const int kentat[] = {KIERROS_MATKA,     KIERROS_PITUUS,    KIERROS_EKAN_PITUUS,   KIERROS_VIKAN_PITUUS,
                        KIERROS_ALOITTAVA, KIERROS_LOPETTAVA, KIERROS_LUKUMAARA,     KIERROS_NOPEIN,
                        KIERROS_HITAIN,    KIERROS_NOPEIN_NOPEUS, KIERROS_HITAIN_NOPEUS, KIERROS_SARAKKEET,
                        KIERROS_KANAVAT,   KIERROS_HYROX_ALKU, KIERROS_HYROX_LOPPU};
  Sivulla([&](HWND, HWND sivu) {
    for (const auto& p : painikkeet) EXPECT_EQ(Teksti(sivu, p.id), p.teksti) << p.id;
    for (int id : kentat) EXPECT_NE(GetDlgItem(sivu, id), nullptr) << id;
    // The speeds are only shown.
    EXPECT_NE(GetWindowLongPtr(GetDlgItem(sivu, KIERROS_NOPEIN_NOPEUS), GWL_STYLE) & ES_READONLY, 0);
    EXPECT_NE(GetWindowLongPtr(GetDlgItem(sivu, KIERROS_HITAIN_NOPEUS), GWL_STYLE) & ES_READONLY, 0);
  });
}

// Sets a differing first lap and a channel so that the picture shows filled fields. The test
// passes when a picture was saved; it does not compare how it looks.
TEST_F(Kierrossivu, Kuva) {
  kierrosasetukset.Kisamuoto = 2;
  kierrosasetukset.Ekanpituus = 600;
  // Copies four bytes so that the two zeros overwrite the rest of the field.
  std::memcpy(Kierros_Portti, "KL\0\0", 4);
  Sivulla([&](HWND, HWND sivu) { EXPECT_FALSE(pftest::SavePicture(sivu, "asetus_kierrokset").empty()); });
}

}  // namespace
