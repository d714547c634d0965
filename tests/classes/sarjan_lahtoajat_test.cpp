// The class sheet's page "Sarjan lähtöajat": first start and bib, interval,
// starters at a time, the previous class's end, the schedule computed from
// bibs, the typing precision, the options and the stored defaults.
#include "classes/sarjan_lahtoajat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "classes/sarjan_ominaisuudet.h"
#include "classes/sarjan_sivut.h"
#include "classes/sarjan_tunnussivu.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/propsheet.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/apu.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/listaasetukset.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/yhteiset.h"
#include "support/dialogiruudut.h"
#include "support/sarjasivutesti.h"
#include "support/testikansio.h"

namespace {

// Start times are milliseconds from midnight: 10 x 3600 x 1000 is 36000000.
constexpr std::int32_t KLO_10 = 36000000;
constexpr std::int32_t KLO_11 = 39600000;

LRESULT Ikkunaproseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// The page changes program-wide defaults as well as the class record: typing precision, spare
// bibs, interval and starters at a time. The fixture therefore saves the old values before each
// test and puts them back afterwards.
class Lahtoajat : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    paaikkuna_ = Luo_Testi_Ikkuna("LahtoajatPaaikkuna", Ikkunaproseduuri, "Vantra", 900, 700);
    ASSERT_NE(paaikkuna_, nullptr);
    Rekisteroi_Ominaisuussivut();
    ominaisuustila = Ominaisuustila{};
    tarkkuus_ = Starttimemode;
    varanumerot_ = Varanumerot;
    lahtovali_ = lahtovali_oletus;
    rinnakkain_ = rinnakkain_oletus;
    // This precision means whole seconds, '?' hundredths and '@' thousandths. A fixed start
    // matters because the page reads it when it opens and the precision box switches it.
    Starttimemode = '=';
    Varanumerot = 2;
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    // The page is closed before its main window and before the defaults are restored, so no open
    // page is left showing values that change under it.
    if (sivu_ != nullptr) DestroyWindow(sivu_);
    sivu_ = nullptr;
    DestroyWindow(paaikkuna_);
    ominaisuustila = Ominaisuustila{};
    Starttimemode = tarkkuus_;
    Varanumerot = varanumerot_;
    lahtovali_oletus = lahtovali_;
    rinnakkain_oletus = rinnakkain_;
    Kisatesti::TearDown();
  }

  // Times are in milliseconds but the interval is in seconds. The last start is not set here, so a
  // test that shows the previous class's end fills in that class's Laststart itself.
  int Sarja(const char* koodi, int numero, std::int32_t alku, int vali, int rinnakkain, int urheilijoita) {
    const int sarja = Tee_Testisarja(koodi, numero);
    Sarja_t& s = sarjat[sarja];
    s.Firststart = alku;
    s.Interval = static_cast<std::uint16_t>(vali);
    s.Parallel = static_cast<std::uint16_t>(rinnakkain);
    s.Athletes = static_cast<std::uint16_t>(urheilijoita);
    return sarja;
  }

  HWND Avaa_Sivu(int sarja) { return sivu_ = Avaa_Sarjan_Sivu(paaikkuna_, sarja, "SARJAN_LAHTOAJAT", DlgSarjanLahtoajat); }
  void Sulje_Sivu() {
    DestroyWindow(sivu_);
    sivu_ = nullptr;
  }
  LONG_PTR Ilmoita(UINT koodi) { return Sivun_Ilmoitus(sivu_, paaikkuna_, koodi); }
  std::string Teksti(int id) const { return Ruudun_Teksti(sivu_, id); }
  bool Valittu(int id) const { return IsDlgButtonChecked(sivu_, id) == BST_CHECKED; }
  // Reads the stored default back from the settings file itself and not from the program's
  // variables. The fallback text tells a key that was never written from one written empty.
  std::string Oletus(const char* avain) const {
    char teksti[64] = {};
    GetPrivateProfileString("Oletus", avain, "(puuttuu)", teksti, sizeof teksti, ini_polku);
    return teksti;
  }

  using Sarja_t = ::Sarja;
  HWND paaikkuna_ = nullptr;
  HWND sivu_ = nullptr;
  std::int16_t tarkkuus_ = 61;
  std::int16_t varanumerot_ = 2;
  int lahtovali_ = 30;
  int rinnakkain_ = 1;
};

// ---- The class's last start -------------------------------------------------------------

struct Loppu {
  // Zero is a valid case: the last bib shown is then one below the first.
  int urheilijoita;
  int vali;
  // How many start at the same moment; 0 is treated like 1.
  int rinnakkain;
  const char* viimeinen_aika;
  const char* viimeinen_numero;
};

class Sarjan_Loppu : public Lahtoajat, public ::testing::WithParamInterface<Loppu> {};

// The last start is the first one plus (athletes - 1) / starters whole intervals. Ten in pairs
// give 9 / 2 = 4 intervals of 30 s, so 10:02:00, and an eleventh opens a fifth. The last bib does
// not depend on the pairs: 101 + 10 - 1 = 110.
TEST_P(Sarjan_Loppu, Naytetaan) {
  const Loppu& l = GetParam();
  const int sarja = Sarja("H21", 101, KLO_10, l.vali, l.rinnakkain, l.urheilijoita);
  ASSERT_NE(Avaa_Sivu(sarja), nullptr);
  EXPECT_EQ(Teksti(LAHTO_VIIMEINEN_AIKA), l.viimeinen_aika);
  EXPECT_EQ(Teksti(LAHTO_VIIMEINEN_NUMERO), l.viimeinen_numero);
  EXPECT_EQ(Teksti(LAHTO_URHEILIJOITA), std::to_string(l.urheilijoita));
}

INSTANTIATE_TEST_SUITE_P(
    Taulukko, Sarjan_Loppu,
    ::testing::Values(Loppu{10, 30, 2, "10:02:00", "110"},   // four intervals
                      Loppu{11, 30, 2, "10:02:30", "111"},   // five
                      Loppu{10, 30, 1, "10:04:30", "110"},   // nine
                      Loppu{10, 30, 0, "10:04:30", "110"},
                      Loppu{7, 60, 3, "10:02:00", "107"},
                      Loppu{1, 30, 1, "10:00:00", "101"},
                      Loppu{2, 30, 2, "10:00:00", "102"},
                      Loppu{0, 30, 1, "10:00:00", "100"},    // no athletes: the first start
                      Loppu{0, 30, 2, "10:00:00", "100"}));

// ---- Activation ------------------------------------------------------------------------

TEST_F(Lahtoajat, SivuNayttaaSarjanArvot) {
  Sarja("H21", 1, KLO_10, 30, 1, 10);
  // The previous class's end is shown from its stored last start: ten athletes at 30 s make nine
  // intervals, or 270000 ms. The first class created in a test is expected at index 1.
  sarjat[1].Laststart = KLO_10 + 270000;
  // The extra half second shows that the whole-second display drops the fraction, giving 10:06:00.
  // Five athletes from bib 13 end at bib 17, four minutes later.
  const int d21 = Sarja("D21", 13, KLO_10 + 360500, 60, 1, 5);
  sarjat[d21].LiputA |= SARJA_A_BRUTTOAIKA;
  sarjat[d21].LiputC |= SARJA_C_YLI_VUOROKAUDEN;
  Varanumerot = 3;
  ASSERT_NE(Avaa_Sivu(d21), nullptr);
  // Opening the page also records it as the one in view.
  EXPECT_EQ(ominaisuustila.aloitussivu, SIVU_LAHTOAJAT);
  EXPECT_EQ(Teksti(LAHTO_EDELLINEN_NUMERO), "10");
  EXPECT_EQ(Teksti(LAHTO_EDELLINEN_AIKA), "10:04:30");
  EXPECT_EQ(Teksti(LAHTO_ENSIMMAINEN_AIKA), "10:06:00");
  EXPECT_EQ(Teksti(LAHTO_ENSIMMAINEN_NUMERO), "13");
  EXPECT_EQ(Teksti(LAHTO_VARANUMEROT), "3");
  EXPECT_EQ(Teksti(LAHTO_VALI), "60");
  EXPECT_EQ(Teksti(LAHTO_RINNAKKAIN), "1");
  EXPECT_EQ(Teksti(LAHTO_VIIMEINEN_NUMERO), "17");
  EXPECT_EQ(Teksti(LAHTO_VIIMEINEN_AIKA), "10:10:00");
  EXPECT_TRUE(Valittu(LAHTO_KOKONAISET_SEKUNNIT));
  EXPECT_TRUE(Valittu(LAHTO_BRUTTOAIKA));
  EXPECT_FALSE(Valittu(LAHTO_VIIMEISIN));
  EXPECT_TRUE(Valittu(LAHTO_YLI_VUOROKAUDEN));
  // The class's interval and starters become the defaults.
  EXPECT_EQ(lahtovali_oletus, 60);
  EXPECT_EQ(rinnakkain_oletus, 1);
}

TEST_F(Lahtoajat, EnsimmainenSarjaNayttaaKilpailunAlun) {
  // The first class has no class before it, so the boxes for the previous end show the bib and
  // first start of record 0. D21, which comes later in the table, must not be taken instead.
  sarjat[0].FirstBib = 3;
  sarjat[0].Firststart = KLO_10 + 1800000;
  const int h21 = Sarja("H21", 5, KLO_11, 30, 1, 4);
  Sarja("D21", 20, KLO_11, 30, 1, 4);
  ASSERT_NE(Avaa_Sivu(h21), nullptr);
  EXPECT_EQ(Teksti(LAHTO_EDELLINEN_NUMERO), "3");
  EXPECT_EQ(Teksti(LAHTO_EDELLINEN_AIKA), "10:30:00");
}

TEST_F(Lahtoajat, TarkkuusNakyyAlkuajassa) {
  const int h21 = Sarja("H21", 1, KLO_10 + 1234, 30, 1, 4);
  // Set before the page is opened, because the boxes are filled on activation. Only the first
  // start shows the fraction; the last start, three intervals later, is shown in whole seconds.
  Starttimemode = '@';
  ASSERT_NE(Avaa_Sivu(h21), nullptr);
  EXPECT_FALSE(Valittu(LAHTO_KOKONAISET_SEKUNNIT));
  EXPECT_EQ(Teksti(LAHTO_ENSIMMAINEN_AIKA), "10:00:01.234");
  EXPECT_EQ(Teksti(LAHTO_VIIMEINEN_AIKA), "10:01:31");
}

// ---- Typing precision ------------------------------------------------------------------

TEST_F(Lahtoajat, SekunninOsatSallitaanHeti) {
  const int h21 = Sarja("H21", 1, KLO_10, 30, 1, 4);
  // Starts as saved, so that the click on the precision box can be seen to mark the settings as
  // unsaved.
  asetukset_tallessa = 1;
  ASSERT_NE(Avaa_Sivu(h21), nullptr);
  pftest::Click(sivu_, LAHTO_KOKONAISET_SEKUNNIT);
  EXPECT_EQ(Starttimemode, '@');
  EXPECT_EQ(asetukset_tallessa, 0);
  // The box is rewritten in the new precision at once, so that thousandths can be typed into it.
  EXPECT_EQ(Teksti(LAHTO_ENSIMMAINEN_AIKA), "10:00:00.000");
  pftest::TypeText(sivu_, LAHTO_ENSIMMAINEN_AIKA, "10:00:00.456");
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  // Stored at hundredths.
  EXPECT_EQ(Starttimemode, '?');
  // The typed .456 is cut to .450, and the precision itself moves from thousandths to hundredths
  // on apply.
  EXPECT_EQ(sarjat[h21].Firststart, KLO_10 + 450);

  // The box is still unticked, so this click ticks it and returns to whole seconds from '?',
  // although the first click had gone to '@'.
  pftest::Click(sivu_, LAHTO_KOKONAISET_SEKUNNIT);
  EXPECT_EQ(Starttimemode, '=');
  EXPECT_EQ(Teksti(LAHTO_ENSIMMAINEN_AIKA), "10:00:00");
}

// ---- Apply -----------------------------------------------------------------------------

TEST_F(Lahtoajat, TallennusKirjoittaaSarjaan) {
  const int h21 = Sarja("H21", 1, KLO_10, 30, 1, 4);
  // Only this option is on beforehand. The same kind of click therefore clears it and sets the
  // other two, which tests both directions in one apply.
  sarjat[h21].LiputA |= SARJA_A_BRUTTOAIKA;
  muutoslaskuri = 7;
  ASSERT_NE(Avaa_Sivu(h21), nullptr);
  pftest::TypeText(sivu_, LAHTO_ENSIMMAINEN_AIKA, "11:15:30");
  pftest::TypeText(sivu_, LAHTO_ENSIMMAINEN_NUMERO, "201");
  // An interval may be typed as minutes and seconds, but the record holds seconds: 1:30 becomes
  // 90.
  pftest::TypeText(sivu_, LAHTO_VALI, "1:30");
  pftest::TypeText(sivu_, LAHTO_RINNAKKAIN, "2");
  pftest::TypeText(sivu_, LAHTO_VARANUMEROT, "5");
  pftest::Click(sivu_, LAHTO_BRUTTOAIKA);
  pftest::Click(sivu_, LAHTO_VIIMEISIN);
  pftest::Click(sivu_, LAHTO_YLI_VUOROKAUDEN);
  // The page is left and then applied, and the two together must count as a single change, from 7
  // to 8.
  EXPECT_EQ(Ilmoita(PSN_KILLACTIVE), FALSE);
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  const ::Sarja& s = sarjat[h21];
  // 11:15:30 is 40530 seconds after midnight.
  EXPECT_EQ(s.Firststart, 40530000);
  EXPECT_EQ(s.FirstBib, 201);
  EXPECT_EQ(s.Interval, 90);
  EXPECT_EQ(s.Parallel, 2);
  EXPECT_EQ(Varanumerot, 5);
  EXPECT_EQ(s.LiputA & (SARJA_A_BRUTTOAIKA | SARJA_A_VIIMEISIN_LAHTOAIKA), SARJA_A_VIIMEISIN_LAHTOAIKA);
  EXPECT_NE(s.LiputC & SARJA_C_YLI_VUOROKAUDEN, 0u);
  EXPECT_EQ(Starttimemode, '=');
  EXPECT_EQ(muutoslaskuri, 8u);
  ASSERT_NE(muutetut_sarjat, nullptr);
  EXPECT_NE(Testaa_Bitti(muutetut_sarjat, h21), 0);
}

// A class without a start time shows empty boxes, and an empty box is stored back as the same
// marker. Read as a time, it could turn into a start at midnight.
TEST_F(Lahtoajat, SarjaIlmanLahtoaikaaSailyyIlmanLahtoaikaa) {
  const int h21 = Sarja("H21", 1, SARJA_EI_LAHTOA, 30, 1, 4);
  ASSERT_NE(Avaa_Sivu(h21), nullptr);
  EXPECT_EQ(Teksti(LAHTO_ENSIMMAINEN_AIKA), "");
  EXPECT_EQ(Teksti(LAHTO_VIIMEINEN_AIKA), "");
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(sarjat[h21].Firststart, SARJA_EI_LAHTOA);
}

TEST_F(Lahtoajat, TarkkuudenVaihtoEiAnnaLahtoaikaa) {
  const int h21 = Sarja("H21", 1, SARJA_EI_LAHTOA, 30, 1, 4);
  ASSERT_NE(Avaa_Sivu(h21), nullptr);
  // Changing the precision rewrites the start box. An empty box must stay empty, or the apply that
  // follows would give the class a start it never had.
  pftest::Click(sivu_, LAHTO_KOKONAISET_SEKUNNIT);
  EXPECT_EQ(Teksti(LAHTO_ENSIMMAINEN_AIKA), "");
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(sarjat[h21].Firststart, SARJA_EI_LAHTOA);
}

// ---- "Laske ajat numeroista" -----------------------------------------------------------------

TEST_F(Lahtoajat, AjatJatkuvatEdellisenSarjanNumeroista) {
  Sarja("H21", 1, KLO_10, 30, 1, 10);
  // The old first start of 11:00 is deliberately far from the computed one, so the checks can tell
  // the box from the record until apply.
  const int d21 = Sarja("D21", 13, KLO_11, 30, 1, 5);
  ASSERT_NE(Avaa_Sivu(d21), nullptr);
  pftest::TypeText(sivu_, LAHTO_VARANUMEROT, "2");
  pftest::TypeText(sivu_, LAHTO_ENSIMMAINEN_NUMERO, "13");
  pftest::TypeText(sivu_, LAHTO_VALI, "1:00");
  pftest::TypeText(sivu_, LAHTO_RINNAKKAIN, "1");
  pftest::Click(sivu_, LAHTO_LASKE);
  // Bib 13 in H21's schedule: twelve intervals of 30 s after 10:00.
  EXPECT_EQ(Teksti(LAHTO_ENSIMMAINEN_AIKA), "10:06:00");
  EXPECT_EQ(Teksti(LAHTO_VIIMEINEN_NUMERO), "17");
  // From the new first start 10:06, four intervals of 60 s.
  EXPECT_EQ(Teksti(LAHTO_VIIMEINEN_AIKA), "10:10:00");
  // Interval and starters are in the record at once, the first start on apply.
  EXPECT_EQ(sarjat[d21].Interval, 60);
  EXPECT_EQ(sarjat[d21].Parallel, 1);
  // The computed first start is only a proposal in the box at this point, so the record still
  // holds the old time.
  EXPECT_EQ(sarjat[d21].Firststart, KLO_11);
  EXPECT_EQ(lahtovali_oletus, 60);
  EXPECT_EQ(rinnakkain_oletus, 1);
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(sarjat[d21].Firststart, KLO_10 + 360000);
}

TEST_F(Lahtoajat, LaskentaEnsimmaiselleSarjalle) {
  // With no earlier class, the reckoning starts from record 0's first start, here 10:30, and not
  // from the class's own 11:00.
  sarjat[0].Firststart = KLO_10 + 1800000;
  const int h21 = Sarja("H21", 1, KLO_11, 30, 1, 0);
  ASSERT_NE(Avaa_Sivu(h21), nullptr);
  pftest::Click(sivu_, LAHTO_LASKE);
  EXPECT_EQ(Teksti(LAHTO_ENSIMMAINEN_AIKA), "10:30:00");
  // No athletes: the class ends at its new first start, not an interval before.
  EXPECT_EQ(Teksti(LAHTO_VIIMEINEN_NUMERO), "0");
  EXPECT_EQ(Teksti(LAHTO_VIIMEINEN_AIKA), "10:30:00");
}

// The typed first start stays when there is nothing to continue from.
TEST_F(Lahtoajat, LaskentaIlmanEdellisenLahtoaikaa) {
  // The previous class has athletes and bibs but no start time, so no time can be derived for bib
  // 13. The last start is still computed, from the class's own 11:00 plus four intervals of 30 s.
  Sarja("H21", 1, SARJA_EI_LAHTOA, 30, 1, 10);
  const int d21 = Sarja("D21", 13, KLO_11, 30, 1, 5);
  ASSERT_NE(Avaa_Sivu(d21), nullptr);
  pftest::Click(sivu_, LAHTO_LASKE);
  EXPECT_EQ(Teksti(LAHTO_ENSIMMAINEN_AIKA), "11:00:00");
  EXPECT_EQ(Teksti(LAHTO_VIIMEINEN_AIKA), "11:02:00");
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(sarjat[d21].Firststart, KLO_11);
}

// Starters in pairs: the end is counted in slots from the new first start.
TEST_F(Lahtoajat, LaskettuLoppuRinnakkaisilleLahtijoille) {
  Sarja("H21", 1, KLO_10, 30, 1, 10);
  const int d21 = Sarja("D21", 13, KLO_11, 30, 1, 10);
  ASSERT_NE(Avaa_Sivu(d21), nullptr);
  // The button works from the typed number of starters, not the record's 1. Bib 13 falls twelve
  // intervals after 10:00, and ten athletes in pairs then need 9 / 2 = 4 more intervals, ending at
  // 10:08.
  pftest::TypeText(sivu_, LAHTO_RINNAKKAIN, "2");
  pftest::Click(sivu_, LAHTO_LASKE);
  EXPECT_EQ(Teksti(LAHTO_ENSIMMAINEN_AIKA), "10:06:00");
  EXPECT_EQ(Teksti(LAHTO_VIIMEINEN_AIKA), "10:08:00");
}

// ---- Defaults --------------------------------------------------------------------------

TEST_F(Lahtoajat, OletuksetTalletetaanLuettaviksi) {
  const int h21 = Sarja("H21", 1, KLO_10, 30, 1, 4);
  ASSERT_NE(Avaa_Sivu(h21), nullptr);
  pftest::TypeText(sivu_, LAHTO_VARANUMEROT, "4");
  pftest::TypeText(sivu_, LAHTO_ENSIMMAINEN_AIKA, "11:00:00");
  pftest::TypeText(sivu_, LAHTO_ENSIMMAINEN_NUMERO, "101");
  pftest::TypeText(sivu_, LAHTO_VALI, "1:30");
  pftest::TypeText(sivu_, LAHTO_RINNAKKAIN, "2");
  // Catches messages from the click that follows; a successful save is expected to show none.
  pftest::ScriptedResponder vastaaja;
  pftest::Click(sivu_, LAHTO_OLETUKSIKSI);
  EXPECT_TRUE(vastaaja.shown.empty());
  EXPECT_EQ(Oletus("Varanumerot"), "4");
  // Start-up reads H at hundredths and J as a number of seconds.
  EXPECT_EQ(Oletus("H"), "11:00:00.00");
  // Parsing the stored text back shows that the written form suits the reader, which a comparison
  // of texts alone would not prove.
  EXPECT_EQ(Lue_Aika_Tekstista(Oletus("H").c_str(), '?'), KLO_11);
  EXPECT_EQ(Oletus("I"), "101");
  EXPECT_EQ(Oletus("J"), "90");
  EXPECT_EQ(Oletus("K"), "2");
  // The running program takes the new defaults at once, without reading the settings file again.
  EXPECT_EQ(Varanumerot, 4);
  EXPECT_EQ(lahtovali_oletus, 90);
  EXPECT_EQ(rinnakkain_oletus, 2);
  // The record is left as it was.
  EXPECT_EQ(sarjat[h21].Firststart, KLO_10);
  EXPECT_EQ(sarjat[h21].Interval, 30);
  EXPECT_EQ(sarjat[h21].Parallel, 1);
  EXPECT_EQ(sarjat[h21].FirstBib, 1);
}

TEST_F(Lahtoajat, OletustenTallennusvirheKerrotaan) {
  const int h21 = Sarja("H21", 1, KLO_10, 30, 1, 4);
  ASSERT_NE(Avaa_Sivu(h21), nullptr);
  // A directory takes the place of the settings file, so the write cannot succeed. The path is
  // switched only after the page has opened, which limits the failure to the button.
  std::filesystem::create_directory(Polku("kansio.ini"));
  std::snprintf(ini_polku, sizeof ini_polku, "%s", Polku("kansio.ini").c_str());
  pftest::ScriptedResponder vastaaja;
  pftest::Click(sivu_, LAHTO_OLETUKSIKSI);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Asetusten tallennus epäonnistui:\n" + Polku("kansio.ini"));
  EXPECT_EQ(vastaaja.shown[0].caption, "Virhe");
}

// ---- The sheet --------------------------------------------------------------------------

TEST_F(Lahtoajat, KuvaSivusta) {
  Sarja("H21", 1, KLO_10, 30, 1, 42);
  // The 42nd starter leaves 41 intervals of 30 s after 10:00, which is the 10:20:30 expected below
  // as the previous end.
  sarjat[1].Laststart = KLO_10 + 41 * 30000;
  // Starts at 10:22:30. With 27 athletes in pairs the last slot is 26 / 2 = 13 intervals later, or
  // 6 min 30 s, which gives 10:29:00.
  const int d21 = Sarja("D21", 46, KLO_10 + 22 * 60000 + 30000, 30, 2, 27);
  Kopioi_Teksti_Kenttaan(sarjat[d21].Classname, "Naiset 21", sizeof sarjat[d21].Classname);
  sarjat[d21].LiputA |= SARJA_A_VIIMEISIN_LAHTOAIKA;
  ominaisuustila.aloitussivu = SIVU_LAHTOAJAT;
  std::string kuva, loppu, edellinen;
  pftest::OnDialog(TUNNUSSIVUN_POHJA, [&](HWND arkki) {
    HWND sivu = PropSheet_IndexToHwnd(arkki, SIVU_LAHTOAJAT);
    ASSERT_NE(sivu, nullptr);
    char teksti[64];
    // The texts are copied to local variables while the sheet is open, because its controls are
    // gone when the call below returns.
    GetDlgItemText(sivu, LAHTO_VIIMEINEN_AIKA, teksti, sizeof teksti);
    loppu = teksti;
    GetDlgItemText(sivu, LAHTO_EDELLINEN_AIKA, teksti, sizeof teksti);
    edellinen = teksti;
    kuva = pftest::SavePicture(arkki, "sarjan_lahtoaikasivu.png");
    // Typed after the picture and the readings, so those show the 30 s interval while the record
    // must end up with 60 through OK.
    pftest::TypeText(sivu, LAHTO_VALI, "1:00");
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(Sarjan_Ominaisuudet(paaikkuna_, static_cast<std::int16_t>(d21), 0), d21);
  EXPECT_FALSE(kuva.empty());
  EXPECT_EQ(edellinen, "10:20:30");
  EXPECT_EQ(loppu, "10:29:00");
  EXPECT_EQ(sarjat[d21].Interval, 60);
  EXPECT_EQ(sarjat[d21].Parallel, 2);
}

}  // namespace
