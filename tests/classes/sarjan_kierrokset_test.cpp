// The class sheet's page "Kierrokset": lap lengths and the lap count, final
// and lap-time bounds, speeds, lap counting and Hyrox stations.
#include "classes/sarjan_kierrokset.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "classes/sarjan_ominaisuudet.h"
#include "classes/sarjan_tunnussivu.h"
#include "platform/dialog.h"
#include "platform/propsheet.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/lajiasetukset.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "support/dialogiruudut.h"
#include "support/sarjasivutesti.h"
#include "support/testikansio.h"

namespace {

LRESULT Ikkunaproseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// Tests that expect the lap count to be cut compare against this message, and the computed-count
// tests check that it does not appear.
constexpr char YLITTYI[] = "Vantran maksimikierrosmäärä ylittyi";

// The mode is a small number inside LiputD, so it is masked out first and then shifted down. Modes
// 1 to 5 are stored when there is a distance, while 0 means that no mode is stored.
int Tila(const Sarja& s) {
  return static_cast<int>((s.LiputD & SARJA_D_KIERROSKISATYYPPI_MASKI) >> SARJA_D_KIERROSKISATYYPPI_SIIRTO);
}
// Read the same way as the mode, but from LiputB. The speed tests below pin 1 to metres per second
// and 3 to no speed at all.
int Nopeustapa(const Sarja& s) {
  return static_cast<int>((s.LiputB & SARJA_B_NOPEUDEN_KOODAUS_MASKI) >> SARJA_B_NOPEUDEN_KOODAUS_SIIRTO);
}

// Tests either open the page alone with Avaa and drive it through Ilmoita, or run the whole sheet
// with a script. Both ways work on the global class table and the global page state, so a test
// must set up its record before the page is opened.
class Kierrokset : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    paaikkuna_ = Luo_Testi_Ikkuna("KierrosPaaikkuna", Ikkunaproseduuri, "Vantra", 900, 700);
    ASSERT_NE(paaikkuna_, nullptr);
    Rekisteroi_Ominaisuussivut();
    // These two globals outlive a test. They are reset both here and in TearDown, so a view chosen
    // or a default lap length set in one test cannot reach the next.
    ominaisuustila = Ominaisuustila{};
    kierrosasetukset = Kierrosasetukset{};
  }
  void TearDown() override {
    // Scripts given to OnDialog capture a test's local variables by reference, so one that never
    // ran must not outlive its test.
    pftest::ClearDialogScripts();
    // The page goes before the main window it was opened on. Only the latest handle is kept, so a
    // test that opens two pages destroys the first one itself.
    if (sivu_ != nullptr) DestroyWindow(sivu_);
    sivu_ = nullptr;
    DestroyWindow(paaikkuna_);
    ominaisuustila = Ominaisuustila{};
    kierrosasetukset = Kierrosasetukset{};
    Kisatesti::TearDown();
  }

  // A class of the distance whose laps are all of one length.
  int Sarja(const char* koodi, std::uint32_t matka, std::uint32_t kierros) {
    // The index is checked with EXPECT because ASSERT macros can only be used in functions that
    // return void. A failed creation is therefore handed back as an index below 1, and the record
    // is left untouched.
    const int sarja = Tee_Testisarja(koodi);
    EXPECT_GE(sarja, 1);
    if (sarja < 1) return sarja;
    ::Sarja& s = sarjat[sarja];
    s.Distance = matka;
    s.LiputC |= SARJA_C_MATKA_METREINA;
    // With all three lengths equal and no mode stored, the page opens in the mode of even laps.
    // Tests of other modes change a length or click a radio button afterwards.
    s.LapLength = s.FirstLapLen = s.LastLapLen = kierros;
    return sarja;
  }
  // Builds on the ordinary class and then sets both the sport and the record type. Eight stations
  // is also the value the page falls back to when the typed count is not accepted.
  int Hyrox(const char* koodi, std::uint32_t matka, std::uint32_t kierros) {
    const int sarja = Sarja(koodi, matka, kierros);
    if (sarja < 1) return sarja;
    sarjat[sarja].Sporttype_Family = LAJI_HYROX;
    sarjat[sarja].Lajin_Tietuetyyppi = TIETUETYYPPI_HYROX;
    sarjat[sarja].HyroxPhase = 8;
    return sarja;
  }

  // The page alone, created and activated as the sheet does it.
  HWND Avaa(int sarja) { return sivu_ = Avaa_Sarjan_Sivu(paaikkuna_, sarja, KIERROSSIVUN_POHJA, DlgSarjanKierroslaskenta); }
  // Stands in for the sheet by sending one notification to the page and handing back its answer,
  // so a test can choose the order of leaving, activating and applying.
  LONG_PTR Ilmoita(UINT koodi) { return Sivun_Ilmoitus(sivu_, paaikkuna_, koodi); }
  bool Valittu(int id) const { return IsDlgButtonChecked(sivu_, id) == BST_CHECKED; }
  bool Sallittu(int id) const { return IsWindowEnabled(GetDlgItem(sivu_, id)) != FALSE; }
  std::string Teksti(int id) const { return Ruudun_Teksti(sivu_, id); }
  void Kirjoita(int id, const std::string& teksti) { pftest::TypeText(sivu_, id, teksti); }

  HWND paaikkuna_ = nullptr;
  HWND sivu_ = nullptr;
};

// ---- The lap count ----------------------------------------------------------------------

struct Kierroslasku {
  // Becomes the end of the test's name, so it must be unique within the table and hold only
  // characters that GoogleTest accepts there.
  const char* nimi;
  std::uint32_t matka;
  const char* kierros;   // typed lap length
  int tila;              // radio clicked
  // The same field serves two controls, because the mode with two lengths has its own pair of
  // boxes. The test picks the control from the radio button.
  const char* eka;       // typed into the box of the mode's first lap ("" none)
  const char* vika;
  int kierroksia;        // expected
  // The length after apply, which differs from the typed one when the remainder has been added to
  // it.
  std::uint32_t ekan_pituus;
  std::uint32_t vikan_pituus;
  int tallennettu_tila;
};

class Kierrosmaarat : public Kierrokset, public ::testing::WithParamInterface<Kierroslasku> {};

// Each row starts from the same 400 m class, so the expected lengths come from what is typed and
// clicked here and not from the record's earlier laps.
TEST_P(Kierrosmaarat, LasketaanMatkasta) {
  const Kierroslasku& t = GetParam();
  pftest::ScriptedResponder vastaaja;
  const int sarja = Sarja("H21", t.matka, 400);
  ASSERT_NE(Avaa(sarja), nullptr);
  Kirjoita(KIERROS_PITUUS, t.kierros);
  // The mode is clicked before the first and last laps are typed, because those boxes are closed
  // in the modes that do not use them.
  pftest::Click(sivu_, t.tila);
  const bool viisi = t.tila == KIERROS_KAKSI_MITTAA;
  // An empty string in the row means that the box is left as the page filled it, which is not the
  // same as typing an empty text.
  if (*t.eka) Kirjoita(viisi ? KIERROS_ALOITTAVA : KIERROS_EKAN_PITUUS, t.eka);
  if (*t.vika) Kirjoita(viisi ? KIERROS_LOPETTAVA : KIERROS_VIKAN_PITUUS, t.vika);
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  const ::Sarja& s = sarjat[sarja];
  EXPECT_EQ(s.TotalLaps, t.kierroksia);
  EXPECT_EQ(s.FirstLapLen, t.ekan_pituus);
  EXPECT_EQ(s.LastLapLen, t.vikan_pituus);
  EXPECT_EQ(Tila(s), t.tallennettu_tila);
  // The row with 256 laps depends on this check: that count is stored whole and without the
  // message, while the 257 laps of the next test are cut.
  EXPECT_FALSE(vastaaja.Showed(YLITTYI));
}

// Where a lap has its own length, it is taken off the distance first and the rest is divided by
// the ordinary lap. With 1500 m first and 500 m last, 8000 m remain for eight laps of 1000 m, ten
// in all. With a last lap of 200 m, 9800 m hold 24 laps of 400 m and leave 200 m, so the last lap
// becomes 400 m.
INSTANTIATE_TEST_SUITE_P(
    Tilat, Kierrosmaarat,
    ::testing::Values(
        Kierroslasku{"Tasan", 10000, "2500", KIERROS_TASAPITKAT, "", "", 4, 2500, 2500, 1},
        // the remainder lengthens the last lap
        Kierroslasku{"JaannosViimeiseen", 10000, "3000", KIERROS_TASAPITKAT, "", "", 3, 3000, 4000, 1},
        // or the first one when the first lap differs
        Kierroslasku{"JaannosEnsimmaiseen", 10000, "3000", KIERROS_EKA_POIKKEAA, "3000", "", 3, 4000, 3000, 2},
        Kierroslasku{"ViimeinenLyhyempi", 10000, "400", KIERROS_VIKA_POIKKEAA, "", "200", 25, 400, 400, 3},
        Kierroslasku{"Molemmat", 10000, "1000", KIERROS_MOLEMMAT, "1500", "500", 10, 1500, 500, 4},
        // two lengths keep the remainder
        Kierroslasku{"KaksiMittaa", 10000, "3000", KIERROS_KAKSI_MITTAA, "1000", "2000", 4, 1000, 2000, 5},
        Kierroslasku{"KaksisataaViisikymmentaKuusi", 25600, "100", KIERROS_TASAPITKAT, "", "", 256, 100, 100, 1}),
    [](const ::testing::TestParamInfo<Kierroslasku>& info) { return std::string(info.param.nimi); });

// 25700 m in laps of 100 m makes 257 laps, which is over the limit. Apply still succeeds: the user
// is told once, and the count is stored as 255.
TEST_F(Kierrokset, LiikaaKierroksiaLeikataan) {
  pftest::ScriptedResponder vastaaja;
  const int sarja = Sarja("H21", 25700, 100);
  ASSERT_NE(Avaa(sarja), nullptr);
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(sarjat[sarja].TotalLaps, 255);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, YLITTYI);
  EXPECT_EQ(vastaaja.shown[0].caption, "Kierrosmäärää on muutettu");
  EXPECT_EQ(sarjat[sarja].LapLength, 100u);  // the lengths stay as computed
}

// The mode 2 box shows the lengthened first lap.
TEST_F(Kierrokset, PidennettyKierrosNakyy) {
  // The first lap starts at 3000 m, leaving 7000 m. Two more laps fit and 1000 m remain, so the
  // first lap grows to 4000 m. Apply has to write that back to the box, or the page would show a
  // length other than the stored one.
  const int sarja = Sarja("H21", 10000, 3000);
  ASSERT_NE(Avaa(sarja), nullptr);
  pftest::Click(sivu_, KIERROS_EKA_POIKKEAA);
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(Teksti(KIERROS_EKAN_PITUUS), "4000");
  EXPECT_TRUE(Sallittu(KIERROS_EKAN_PITUUS));
}

// Laps longer than the whole distance must not wrap the lap count or a lap
// length round to a huge number.
TEST_F(Kierrokset, LyhytMatkaEiKaadaKierroksia) {
  pftest::ScriptedResponder vastaaja;
  // The expected numbers fit signed arithmetic: 300 - 400 - 50 is -150 m, which would take the 50
  // m last lap to -100 m. It is held at 0, while the ordinary lap and the last lap still count as
  // two.
  const int lyhyt_vika = Sarja("H21", 300, 400);
  ASSERT_NE(Avaa(lyhyt_vika), nullptr);
  pftest::Click(sivu_, KIERROS_VIKA_POIKKEAA);
  Kirjoita(KIERROS_VIKAN_PITUUS, "50");
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(sarjat[lyhyt_vika].TotalLaps, 2);
  EXPECT_EQ(sarjat[lyhyt_vika].LastLapLen, 0u);
  EXPECT_EQ(sarjat[lyhyt_vika].FirstLapLen, 400u);
  // Avaa overwrites the handle, and TearDown destroys only the latest page, so the first one is
  // closed here.
  DestroyWindow(sivu_);

  const int pitka_eka = Sarja("D21", 300, 400);
  ASSERT_NE(Avaa(pitka_eka), nullptr);
  pftest::Click(sivu_, KIERROS_EKA_POIKKEAA);
  // 300 - 20000 is -19700, whose signed remainder by 400 is -100. That shortens the first lap to
  // 19900 m, and the count, which would fall below zero, is held at one lap.
  Kirjoita(KIERROS_EKAN_PITUUS, "20000");
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(sarjat[pitka_eka].TotalLaps, 1);
  EXPECT_EQ(sarjat[pitka_eka].FirstLapLen, 19900u);
  EXPECT_TRUE(vastaaja.shown.empty());
}

// The limit time belongs to the mode with two lengths. Choosing that mode opens its own boxes and
// closes the ordinary first-lap box. The typed 30.00 means thirty minutes, stored as 1800000 ms.
TEST_F(Kierrokset, KaksiMittaaTallentaaRajaAjan) {
  const int sarja = Sarja("H21", 10000, 3000);
  ASSERT_NE(Avaa(sarja), nullptr);
  pftest::Click(sivu_, KIERROS_KAKSI_MITTAA);
  EXPECT_TRUE(Sallittu(KIERROS_RAJA_AIKA));
  EXPECT_TRUE(Sallittu(KIERROS_ALOITTAVA));
  EXPECT_FALSE(Sallittu(KIERROS_EKAN_PITUUS));
  Kirjoita(KIERROS_RAJA_AIKA, "30.00");
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(sarjat[sarja].CritTime, 1800000u);
}

// A limit time set elsewhere is in the box when mode 5 is chosen, so apply
// keeps it.
TEST_F(Kierrokset, RajaAikaSailyyKunTilaksiValitaanKaksiMittaa) {
  const int sarja = Sarja("H21", 10000, 3000);
  sarjat[sarja].CritTime = 1800000;
  ASSERT_NE(Avaa(sarja), nullptr);
  EXPECT_TRUE(Valittu(KIERROS_TASAPITKAT));
  EXPECT_FALSE(Sallittu(KIERROS_RAJA_AIKA));
  // The box is filled even while it is closed. If it were left empty until the mode is chosen,
  // apply would read an empty box and lose the stored limit.
  EXPECT_EQ(Teksti(KIERROS_RAJA_AIKA), "30:00");
  pftest::Click(sivu_, KIERROS_KAKSI_MITTAA);
  Kirjoita(KIERROS_ALOITTAVA, "1000");
  Kirjoita(KIERROS_LOPETTAVA, "2000");
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(Tila(sarjat[sarja]), 5);
  EXPECT_EQ(sarjat[sarja].CritTime, 1800000u);
}

// A general lap length below a metre (from a hand-edited settings file) is
// no lap length: no wrapped-round length on the page, no lap-time bounds.
TEST_F(Kierrokset, VirheellinenOletuskierrosEiKelpaa) {
  // Read as an unsigned 32-bit number, -400 would become 4294966896. The class has no lap length
  // of its own, so the page has to fall back on this value and must turn it down.
  kierrosasetukset.Kierrospituus = -400;
  const int sarja = Sarja("H21", 10000, 0);
  // Both final bounds are given, so the zero lap bounds expected below can come only from the
  // missing lap length.
  sarjat[sarja].ClassFastetsTime = 1800000;
  sarjat[sarja].ClassSlowestTime = 3600000;
  ASSERT_NE(Avaa(sarja), nullptr);
  EXPECT_EQ(Teksti(KIERROS_PITUUS), "0");
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(sarjat[sarja].LapLength, 0u);
  EXPECT_EQ(sarjat[sarja].FastestLap, 0u);
  EXPECT_EQ(sarjat[sarja].SlowestLap, 0u);
}

// Without a distance the lap count is typed and the lengths are cleared.
TEST_F(Kierrokset, IlmanMatkaaKierroksetKirjoitetaan) {
  const int sarja = Sarja("H21", 0, 400);
  sarjat[sarja].TotalLaps = 12;
  ASSERT_NE(Avaa(sarja), nullptr);
  // The old count is cleared as soon as the page opens, before anything is typed or applied.
  EXPECT_EQ(sarjat[sarja].TotalLaps, 0);
  EXPECT_TRUE(Sallittu(KIERROS_MAARA));
  EXPECT_FALSE(Sallittu(KIERROS_PITUUS));
  EXPECT_TRUE(Valittu(KIERROS_TASAPITKAT));
  Kirjoita(KIERROS_MAARA, "7");
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(sarjat[sarja].TotalLaps, 7);
  EXPECT_EQ(sarjat[sarja].LapLength, 0u);
  EXPECT_EQ(sarjat[sarja].FirstLapLen, 0u);
  // Even laps are shown as chosen, but without a distance no mode is stored.
  EXPECT_EQ(Tila(sarjat[sarja]), 0);
}

// The limit also holds for a count typed by hand: 300 becomes 255 with the same message, and apply
// goes through.
TEST_F(Kierrokset, KirjoitettuKierrosmaaraRajataan) {
  pftest::ScriptedResponder vastaaja;
  const int sarja = Sarja("H21", 0, 400);
  ASSERT_NE(Avaa(sarja), nullptr);
  Kirjoita(KIERROS_MAARA, "300");
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(sarjat[sarja].TotalLaps, 255);
  EXPECT_TRUE(vastaaja.Showed(YLITTYI));
}

// ---- Activation -------------------------------------------------------------------------

struct Tilanpaatelma {
  // Lengths in metres as they stand in the record before the page opens.
  std::uint32_t eka, kierros, vika;
  int tallennettu;  // D bits 8-11
  int radio;
  // Whether the ordinary first-lap and last-lap boxes can be typed into. Both stay closed in the
  // mode with two lengths, which has its own boxes.
  bool eka_auki, vika_auki;
};

class Tilan_Paattely : public Kierrokset, public ::testing::WithParamInterface<Tilanpaatelma> {};

// A stored mode wins over the lengths. With 200, 400 and 600 m and nothing stored, both ends
// differ and the mode for both is chosen, but a stored 5 gives the mode with two lengths. A stored
// 3 keeps the last-lap mode even when all lengths are equal.
TEST_P(Tilan_Paattely, RadioJaKentat) {
  const Tilanpaatelma& t = GetParam();
  const int sarja = Sarja("H21", 10000, t.kierros);
  sarjat[sarja].FirstLapLen = t.eka;
  sarjat[sarja].LastLapLen = t.vika;
  // The OR can only add bits, so the row's mode is right only because the new test class has none
  // set in this field.
  sarjat[sarja].LiputD |= static_cast<std::uint32_t>(t.tallennettu) << SARJA_D_KIERROSKISATYYPPI_SIIRTO;
  ASSERT_NE(Avaa(sarja), nullptr);
  EXPECT_TRUE(Valittu(t.radio));
  EXPECT_EQ(Sallittu(KIERROS_EKAN_PITUUS), t.eka_auki);
  EXPECT_EQ(Sallittu(KIERROS_VIKAN_PITUUS), t.vika_auki);
  // Every row has a distance, so the count is computed and its box stays closed.
  EXPECT_FALSE(Sallittu(KIERROS_MAARA));
  EXPECT_EQ(Teksti(KIERROS_PITUUS), std::to_string(t.kierros));
}

INSTANTIATE_TEST_SUITE_P(Tilat, Tilan_Paattely,
                         ::testing::Values(Tilanpaatelma{400, 400, 400, 0, KIERROS_TASAPITKAT, false, false},
                                           Tilanpaatelma{400, 400, 600, 0, KIERROS_VIKA_POIKKEAA, false, true},
                                           Tilanpaatelma{200, 400, 400, 0, KIERROS_EKA_POIKKEAA, true, false},
                                           Tilanpaatelma{200, 400, 600, 0, KIERROS_MOLEMMAT, true, true},
                                           Tilanpaatelma{200, 400, 600, 5, KIERROS_KAKSI_MITTAA, false, false},
                                           Tilanpaatelma{400, 400, 400, 3, KIERROS_VIKA_POIKKEAA, false, true}));

TEST_F(Kierrokset, OletuskierrosKunSarjallaEiOle) {
  // The class has no lap length of its own, so the box is filled from this general setting.
  kierrosasetukset.Kierrospituus = 250;
  const int sarja = Sarja("H21", 5000, 0);
  ASSERT_NE(Avaa(sarja), nullptr);
  EXPECT_EQ(Teksti(KIERROS_PITUUS), "250");
  // Emptying the box brings the general length back on apply instead of storing zero, so 5000 m
  // still gives 20 laps of 250 m.
  Kirjoita(KIERROS_PITUUS, "");
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(sarjat[sarja].LapLength, 250u);
  EXPECT_EQ(sarjat[sarja].TotalLaps, 20);
}

// ---- Final and lap-time bounds ------------------------------------------------------------

struct Kierrosraja {
  const char* nimi;
  // Chooses which helper builds the class, because a Hyrox bound is reckoned from the run between
  // stations and not from the whole distance.
  bool hyrox;
  std::uint32_t matka, kierros;
  // Final times as typed; an empty text means no bound, and the lap bound is then 0.
  const char* nopein;
  const char* hitain;
  std::uint32_t nopein_kierros, hitain_kierros;  // ms
};

class Kierrosrajat : public Kierrokset, public ::testing::WithParamInterface<Kierrosraja> {};

// A lap bound is the final time times the lap length over the distance: 1800000 ms x 400 / 10000
// is 72000 ms. For Hyrox the distance is first shared among the eight stations, so 8000 m gives
// runs of 1000 m, and a 1000 m lap takes the full 3600000 ms.
TEST_P(Kierrosrajat, LasketaanLoppuajoista) {
  const Kierrosraja& t = GetParam();
  const int sarja = t.hyrox ? Hyrox("HYROX", t.matka, t.kierros) : Sarja("H21", t.matka, t.kierros);
  ASSERT_NE(Avaa(sarja), nullptr);
  Kirjoita(KIERROS_NOPEIN_LOPPUAIKA, t.nopein);
  Kirjoita(KIERROS_HITAIN_LOPPUAIKA, t.hitain);
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(sarjat[sarja].FastestLap, t.nopein_kierros);
  EXPECT_EQ(sarjat[sarja].SlowestLap, t.hitain_kierros);
}

// The 999999 m lap over 3 m would come to about 6 x 10^11 ms, so it is held at the largest signed
// 32-bit number. Five metres over eight stations divide down to 0, which must give no bound rather
// than a division by zero.
INSTANTIATE_TEST_SUITE_P(
    Sarjat, Kierrosrajat,
    ::testing::Values(Kierrosraja{"Tavallinen", false, 10000, 400, "30.00", "60.00", 72000, 144000},
                      Kierrosraja{"Hyrox", true, 8000, 1000, "60.00", "2.00.00", 3600000, 7200000},
                      Kierrosraja{"IlmanHitainta", false, 10000, 400, "30.00", "", 72000, 0},
                      Kierrosraja{"LyhytMatka", false, 2, 400, "30.00", "60.00", 0, 0},
                      // a lap far longer than the distance is held at the largest time
                      Kierrosraja{"PitkaKierros", false, 3, 999999, "30.00", "", 2147483647, 0},
                      // eight stations over 5 m leave no whole metre per run
                      Kierrosraja{"HyroxLyhytMatka", true, 5, 400, "30.00", "60.00", 0, 0}),
    [](const ::testing::TestParamInfo<Kierrosraja>& info) { return std::string(info.param.nimi); });

// The record holds milliseconds and the boxes show whole seconds with the fraction dropped:
// 1800500 appears as 30:00 and 72050 as 1:12. Hours appear only when there are some.
TEST_F(Kierrokset, LoppuajatNaytetaanSekunteina) {
  const int sarja = Sarja("H21", 10000, 400);
  sarjat[sarja].ClassFastetsTime = 1800500;
  sarjat[sarja].ClassSlowestTime = 3723000;
  sarjat[sarja].FastestLap = 72050;
  ASSERT_NE(Avaa(sarja), nullptr);
  EXPECT_EQ(Teksti(KIERROS_NOPEIN_LOPPUAIKA), "30:00");
  EXPECT_EQ(Teksti(KIERROS_HITAIN_LOPPUAIKA), "1:02:03");
  EXPECT_EQ(Teksti(KIERROS_NOPEIN_KIERROS), "1:12");
}

// ---- Speeds -------------------------------------------------------------------------------

TEST_F(Kierrokset, NopeudetValitullaTavalla) {
  // 10 km in half an hour is 20 km/h, or 10000 m / 1800 s = 5.556 m/s. The texts are padded to
  // seven characters, so the leading blanks are part of what is expected.
  const int sarja = Sarja("H21", 10000, 400);
  sarjat[sarja].ClassFastetsTime = 1800000;
  sarjat[sarja].ClassSlowestTime = 3600000;
  ASSERT_NE(Avaa(sarja), nullptr);
  EXPECT_TRUE(Valittu(KIERROS_KMH));
  EXPECT_EQ(Teksti(KIERROS_NOPEIN_NOPEUS), " 20.000");
  EXPECT_EQ(Teksti(KIERROS_HITAIN_NOPEUS), " 10.000");
  // The click recomputes both speeds at once from the final bounds, while the chosen coding
  // reaches the record only on apply.
  pftest::Click(sivu_, KIERROS_MS);
  EXPECT_EQ(Teksti(KIERROS_NOPEIN_NOPEUS), "  5.556");
  EXPECT_EQ(Teksti(KIERROS_HITAIN_NOPEUS), "  2.778");
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(Nopeustapa(sarjat[sarja]), 1);
}

TEST_F(Kierrokset, NopeusYksikonKanssa) {
  const int sarja = Sarja("H21", 10000, 400);
  sarjat[sarja].ClassFastetsTime = 1800000;
  sarjat[sarja].LiputB |= 1u << SARJA_B_NOPEUDEN_KOODAUS_SIIRTO;
  sarjat[sarja].LiputD |= SARJA_D_NOPEUDEN_YKSIKKO;
  ASSERT_NE(Avaa(sarja), nullptr);
  EXPECT_TRUE(Valittu(KIERROS_MS));
  EXPECT_TRUE(Valittu(KIERROS_YKSIKKO));
  EXPECT_EQ(Teksti(KIERROS_NOPEIN_NOPEUS), "  5.556 m/s");
  pftest::Click(sivu_, KIERROS_EI_NOPEUTTA);
  // The box was ticked from the record, so this click clears it, and apply must remove the flag
  // and not merely leave it alone.
  pftest::Click(sivu_, KIERROS_YKSIKKO);
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(Nopeustapa(sarjat[sarja]), 3);
  EXPECT_EQ(sarjat[sarja].LiputD & SARJA_D_NOPEUDEN_YKSIKKO, 0u);
}

// ---- Lap counting, Hyrox, distance ----------------------------------------------------------

TEST_F(Kierrokset, KierroslaskentaVaatiiKaksiKierrosta) {
  // 800 m in laps of 400 m gives exactly two laps, the smallest count with which lap counting is
  // kept.
  const int kaksi = Sarja("H21", 800, 400);
  ASSERT_NE(Avaa(kaksi), nullptr);
  pftest::Click(sivu_, KIERROS_LASKENTA);
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(sarjat[kaksi].TotalLaps, 2);
  EXPECT_TRUE(sarjat[kaksi].LiputA & SARJA_A_KIERROSLASKENTA);
  DestroyWindow(sivu_);

  const int yksi = Sarja("D21", 400, 400);
  ASSERT_NE(Avaa(yksi), nullptr);
  pftest::Click(sivu_, KIERROS_LASKENTA);
  // The page accepts the tick even for a single lap. The rule is applied on saving, when the count
  // is known, and the flag is then left off.
  EXPECT_TRUE(Valittu(KIERROS_LASKENTA));
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(sarjat[yksi].TotalLaps, 1);
  EXPECT_FALSE(sarjat[yksi].LiputA & SARJA_A_KIERROSLASKENTA);
}

TEST_F(Kierrokset, KierroskisaNaytetaan) {
  const int sarja = Sarja("H21", 10000, 400);
  sarjat[sarja].TotalLaps = 25;
  sarjat[sarja].LiputA |= SARJA_A_KIERROSLASKENTA;
  ASSERT_NE(Avaa(sarja), nullptr);
  EXPECT_TRUE(Valittu(KIERROS_LASKENTA));
  EXPECT_EQ(Teksti(KIERROS_MAARA), "25");
}

// New classes copy the header's flags, so its lap-counting bit survives the
// page's apply.
TEST_F(Kierrokset, OtsikkotietueenKierroslaskentaSailyy) {
  ::Sarja& otsikko = sarjat[0];
  // Record 0 is filled in by hand because the Sarja helper creates a new class and returns an
  // index of at least 1. The distance and lap give the same 25 laps as the stored count, so apply
  // leaves the count unchanged.
  otsikko.Distance = 10000;
  otsikko.LiputC |= SARJA_C_MATKA_METREINA;
  otsikko.LapLength = otsikko.FirstLapLen = otsikko.LastLapLen = 400;
  otsikko.TotalLaps = 25;
  otsikko.LiputA |= SARJA_A_KIERROSLASKENTA;
  ASSERT_NE(Avaa(0), nullptr);
  EXPECT_TRUE(Valittu(KIERROS_LASKENTA));
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(otsikko.TotalLaps, 25);
  EXPECT_TRUE(otsikko.LiputA & SARJA_A_KIERROSLASKENTA);
}

struct Vaihemaara {
  const char* kirjoitettu;
  int tallennettu;
};
class Hyrox_Vaiheet : public Kierrokset, public ::testing::WithParamInterface<Vaihemaara> {};

// Counts from 1 to 8 are kept. Zero, nine and an empty box all end up as 8, so apply never stores
// a count outside that range here.
TEST_P(Hyrox_Vaiheet, EnintaanKahdeksan) {
  const int sarja = Hyrox("HYROX", 8000, 1000);
  ASSERT_NE(Avaa(sarja), nullptr);
  EXPECT_TRUE(Sallittu(KIERROS_HYROX_VAIHEET));
  EXPECT_EQ(Teksti(KIERROS_HYROX_VAIHEET), "8");
  Kirjoita(KIERROS_HYROX_VAIHEET, GetParam().kirjoitettu);
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(sarjat[sarja].HyroxPhase, GetParam().tallennettu);
}

INSTANTIATE_TEST_SUITE_P(Maarat, Hyrox_Vaiheet,
                         ::testing::Values(Vaihemaara{"5", 5}, Vaihemaara{"1", 1}, Vaihemaara{"0", 8},
                                           Vaihemaara{"9", 8}, Vaihemaara{"", 8}));

TEST_F(Kierrokset, MuuKuinHyroxEiSaaVaiheita) {
  const int sarja = Sarja("H21", 8000, 400);
  sarjat[sarja].HyroxPhase = 3;
  ASSERT_NE(Avaa(sarja), nullptr);
  // The closed box shows that the page goes by the kind of class and not by whether the field
  // holds a number.
  EXPECT_FALSE(Sallittu(KIERROS_HYROX_VAIHEET));
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(sarjat[sarja].HyroxPhase, 3);  // the bytes belong to another record type
}

// The distance typed here is taken when the page is left, or on apply while
// the page is in view; applied from another page the record's distance holds.
TEST_F(Kierrokset, MatkaTallennetaanNakyvaltaSivulta) {
  const int sarja = Sarja("H21", 10000, 400);
  // The metre flag is taken off so that its return below can be credited to the typed distance.
  sarjat[sarja].LiputC &= ~SARJA_C_MATKA_METREINA;
  ASSERT_NE(Avaa(sarja), nullptr);
  Kirjoita(KIERROS_MATKA, "5000");
  Kirjoita(KIERROS_NOPEIN_LOPPUAIKA, "15.00");
  // FALSE lets the sheet leave the page. The boxes have been stored by then, so the next page
  // would already see the new distance and the 15-minute bound of 900000 ms.
  EXPECT_EQ(Ilmoita(PSN_KILLACTIVE), FALSE);
  EXPECT_EQ(sarjat[sarja].Distance, 5000u);
  EXPECT_EQ(sarjat[sarja].ClassFastetsTime, 900000u);
  EXPECT_TRUE(sarjat[sarja].LiputC & SARJA_C_MATKA_METREINA);
  // This field names the page in view. The apply below compares against it, which is why the typed
  // 6000 m is ignored.
  ominaisuustila.aloitussivu = SIVU_TUNNUS;  // another page came into view

  Kirjoita(KIERROS_MATKA, "6000");
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(sarjat[sarja].Distance, 5000u);
  EXPECT_EQ(sarjat[sarja].TotalLaps, 12);  // 5 000 m: 12 laps, the last one 600 m
  EXPECT_EQ(sarjat[sarja].LastLapLen, 600u);

  // Activation makes this the page in view again, so the distance typed after it counts: 6000 m in
  // laps of 400 m is 15 laps.
  Ilmoita(PSN_SETACTIVE);
  Kirjoita(KIERROS_MATKA, "6000");
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(sarjat[sarja].Distance, 6000u);
  EXPECT_EQ(sarjat[sarja].TotalLaps, 15);
}

// One apply adds exactly one to the change counter and sets the class's bit among the changed
// classes, even when no box was touched.
TEST_F(Kierrokset, TallennusKirjataanMuutokseksi) {
  const int sarja = Sarja("H21", 10000, 400);
  const std::uint32_t ennen = muutoslaskuri;
  ASSERT_NE(Avaa(sarja), nullptr);
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(muutoslaskuri, ennen + 1);
  ASSERT_NE(muutetut_sarjat, nullptr);
  EXPECT_NE(Testaa_Bitti(muutetut_sarjat, sarja), 0);
}

// ---- The sheet ----------------------------------------------------------------------------

// A bound changed on "Tunnus" after this page was seen is not put back by
// this page's apply.
TEST_F(Kierrokset, TunnussivullaMuutettuRajaPysyy) {
  const int sarja = Sarja("H21", 10000, 400);
  sarjat[sarja].ClassFastetsTime = 1800000;
  sarjat[sarja].ClassSlowestTime = 3600000;
  ominaisuustila.aloitussivu = SIVU_TUNNUS;
  // The script is registered before the sheet is opened, because it has to act while the call
  // below is still running. It must end by closing the sheet.
  pftest::OnDialog(TUNNUSSIVUN_POHJA, [&](HWND arkki) {
    // Visiting this page first fills its boxes with the old bounds. Without that visit the test
    // could not show whether its apply writes them back.
    EXPECT_EQ(pftest::ClickTab(arkki, SIVU_KIERROKSET), SIVU_KIERROKSET);
    EXPECT_EQ(pftest::ClickTab(arkki, SIVU_TUNNUS), SIVU_TUNNUS);
    HWND tunnus = PropSheet_IndexToHwnd(arkki, SIVU_TUNNUS);
    ASSERT_NE(tunnus, nullptr);
    pftest::TypeText(tunnus, TUNNUS_NOPEIN, "25.00");
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(Sarjan_Ominaisuudet(paaikkuna_, static_cast<std::int16_t>(sarja), 0), sarja);
  EXPECT_EQ(sarjat[sarja].ClassFastetsTime, 1500000u);
  EXPECT_EQ(sarjat[sarja].ClassSlowestTime, 3600000u);
  // 1500000 ms x 400 / 10000 is 60000 ms, so this page must read the bound that the other page has
  // stored.
  EXPECT_EQ(sarjat[sarja].FastestLap, 60000u);  // the lap bound follows the new final bound
}

// OK pressed on this page keeps the distance typed here, although "Tunnus"
// applies its own distance box first.
TEST_F(Kierrokset, MatkaTaltaSivultaOkilla) {
  const int sarja = Sarja("H21", 10000, 400);
  // The sheet opens straight on this page, so its window exists when the script asks for it, and
  // the page counts as the one in view on OK.
  ominaisuustila.aloitussivu = SIVU_KIERROKSET;
  pftest::OnDialog(TUNNUSSIVUN_POHJA, [&](HWND arkki) {
    HWND sivu = PropSheet_IndexToHwnd(arkki, SIVU_KIERROKSET);
    ASSERT_NE(sivu, nullptr);
    pftest::TypeText(sivu, KIERROS_MATKA, "5000");
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(Sarjan_Ominaisuudet(paaikkuna_, static_cast<std::int16_t>(sarja), 0), sarja);
  EXPECT_EQ(sarjat[sarja].Distance, 5000u);
  EXPECT_EQ(sarjat[sarja].TotalLaps, 12);
}

TEST_F(Kierrokset, KuvaSivusta) {
  const int sarja = Sarja("M10K", 10000, 400);
  ::Sarja& s = sarjat[sarja];
  Kopioi_Teksti_Kenttaan(s.Classname, "Miehet 10 000 m rata", sizeof s.Classname);
  // The lap bounds set below match these final times: 27 minutes over 25 laps is 64800 ms a lap.
  // Apply recomputes them and must arrive at the same numbers.
  s.ClassFastetsTime = 1620000;
  s.ClassSlowestTime = 3600000;
  s.FastestLap = 64800;
  s.SlowestLap = 144000;
  s.TotalLaps = 25;
  s.LiputA |= SARJA_A_KIERROSLASKENTA;
  s.LiputD |= SARJA_D_NOPEUDEN_YKSIKKO;
  ominaisuustila.aloitussivu = SIVU_KIERROKSET;
  std::string kuva;
  pftest::OnDialog(TUNNUSSIVUN_POHJA, [&](HWND arkki) {
    HWND sivu = PropSheet_IndexToHwnd(arkki, SIVU_KIERROKSET);
    ASSERT_NE(sivu, nullptr);
    pftest::Click(sivu, KIERROS_VIKA_POIKKEAA);
    pftest::TypeText(sivu, KIERROS_VIKAN_PITUUS, "200");
    // The picture is taken while the sheet is still open, after the last-lap mode has been chosen
    // and its length typed.
    kuva = pftest::SavePicture(arkki, "sarjan_kierrossivu.png");
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(Sarjan_Ominaisuudet(paaikkuna_, static_cast<std::int16_t>(sarja), 0), sarja);
  EXPECT_FALSE(kuva.empty());
  EXPECT_EQ(s.TotalLaps, 25);  // the 200 m left over lengthen the 200 m last lap
  EXPECT_EQ(s.LastLapLen, 400u);
  EXPECT_EQ(s.FirstLapLen, 400u);
  EXPECT_EQ(Tila(s), 3);
  EXPECT_EQ(s.FastestLap, 64800u);
  EXPECT_TRUE(s.LiputA & SARJA_A_KIERROSLASKENTA);
}

}  // namespace
