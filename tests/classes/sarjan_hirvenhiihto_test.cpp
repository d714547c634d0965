// The class sheet's page "Hirvenhiihto": race kind, correct estimates, the
// class's best skiing time and the points of the best time.
#include "classes/sarjan_hirvenhiihto.h"

#include <gtest/gtest.h>

#include <cstdint>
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
#include "racedata/ajat.h"
#include "racedata/apu.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/lajialustus.h"
#include "racedata/sarja.h"
#include "racedata/sijoitus.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietuemuutokset.h"
#include "support/dialogiruudut.h"
#include "support/sarjasivutesti.h"
#include "support/testikansio.h"
#include "support/tietuesanomat.h"

namespace {

// The main window needs no behaviour of its own here, so each message gets the system's default
// handling.
LRESULT Ikkunaproseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// Turns the shared send queue into readable strings while holding its lock, so the returned list
// is a snapshot that later queueing cannot alter. The queue itself is not emptied; Tyhjenna_Jono
// does that.
std::vector<std::string> Jono() {
  std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
  return Kuvaa_Tietuesanomat(verkkoon_jonotetut);
}
// Run from both SetUp and TearDown, so messages queued by one test or by the base fixture's start
// cannot show up in another test's comparison.
void Tyhjenna_Jono() {
  std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
  verkkoon_jonotetut.clear();
}

// The i16 at the byte offset of the class record.
std::int16_t Kentta16(int sarja, std::size_t siirto) {
  // The copy goes through memcpy because the offset is a plain byte position: no alignment or type
  // rule is broken whatever the record declares there. Neither the class index nor the offset is
  // checked, so offset + 2 must stay within the record.
  std::int16_t arvo = 0;
  std::memcpy(&arvo, reinterpret_cast<const unsigned char*>(&sarjat[sarja]) + siirto, sizeof arvo);
  return arvo;
}
// Counterpart of Kentta16 with the same unchecked preconditions. It writes straight into the
// record, so nothing is marked as changed and no points are recalculated.
void Aseta_Kentta16(int sarja, std::size_t siirto, std::int16_t arvo) {
  std::memcpy(reinterpret_cast<unsigned char*>(&sarjat[sarja]) + siirto, &arvo, sizeof arvo);
}

// The best time is kept in full units of ten seconds, with 0 for "not given": 153 stands for 1530
// s. A signed 16-bit field ends at 32767 units.
constexpr std::size_t PARAS_AIKA = 208;
// The points a skier gets for equalling the best time; the others lose one point for each
// ten-second unit behind it.
constexpr std::size_t PERUSPISTEET = 210;

// The order matters: Nakyvat returns its ids in this order and the tests compare whole vectors, so
// a reordering here must be repeated in the expected lists.
const int kaikki[] = {HH_ARVIO1_KISA1, HH_ARVIO2_KISA1, HH_ARVIO1_KISA2, HH_ARVIO2_KISA2,
                      HH_PARAS_AIKA,   HH_PYORISTETTY,  HH_AIKAPISTEET};

// Tests either open the page alone through Avaa_Sivu and send it notifications with Ilmoita, or
// run the whole sheet through Sarjan_Ominaisuudet with a scripted dialog handler. The class
// records and settings are globals, so SetUp puts them in a known state and TearDown puts them
// back.
class Hirvenhiihtosivu : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    paaikkuna_ = Luo_Testi_Ikkuna("HirvenhiihtoPaaikkuna", Ikkunaproseduuri, "Vantra", 900, 700);
    // A fatal failure here skips the test body, but TearDown still runs; it must therefore cope
    // with members that were never set.
    ASSERT_NE(paaikkuna_, nullptr);
    Rekisteroi_Ominaisuussivut();
    ominaisuustila = Ominaisuustila{};
    // Sharing of records is off by default; the test that checks the queued messages turns it on
    // for itself.
    tietueiden_jako = false;
    Tyhjenna_Jono();
    // The two time-format settings are saved before being overwritten, since TearDown restores
    // them from these copies.
    tarkkuus_ennen_ = Tarkkuus;
    aikamerkki_ennen_ = aikamerkki;
    // The expected texts such as "25:37.4" depend on this precision and on the point as the
    // decimal mark.
    Tarkkuus = '>';
    aikamerkki = '.';
  }
  void TearDown() override {
    // The scripted handlers capture local variables of the test by reference. They must be gone
    // before another test opens a sheet, or they would run with dangling references.
    pftest::ClearDialogScripts();
    // Only a page still open is destroyed. Tests that close it themselves set sivu_ to null, which
    // keeps the same handle from being destroyed twice.
    if (sivu_ != nullptr) DestroyWindow(sivu_);
    sivu_ = nullptr;
    DestroyWindow(paaikkuna_);
    ominaisuustila = Ominaisuustila{};
    tietueiden_jako = false;
    Tyhjenna_Jono();
    Tarkkuus = tarkkuus_ennen_;
    aikamerkki = aikamerkki_ennen_;
    Kisatesti::TearDown();
  }

  // A moose-skiing class of the kind (discipline), set up as a new class of
  // the sport is; its +208 and Basepoints as given.
  int Hirvisarja(const char* koodi, int alalaji = 1, std::int16_t paras = 0, std::int16_t pisteet = 300) {
    const int sarja = Tee_Testisarja(koodi);
    // ASSERT macros return without a value and so cannot be used in a function returning int;
    // hence the EXPECT followed by an explicit return before the bad index is used.
    EXPECT_GE(sarja, 1);
    if (sarja < 1) return sarja;
    // The sport's set-up comes first, so that the discipline, best time and points given by the
    // caller are laid over its defaults.
    Alusta_Sarja_Lajille(sarja, LAJI_HIRVENHIIHTO);
    Sarja& s = sarjat[sarja];
    s.Sporttype_Discipline = static_cast<std::uint8_t>(alalaji);
    Aseta_Kentta16(sarja, PARAS_AIKA, paras);
    Aseta_Kentta16(sarja, PERUSPISTEET, pisteet);
    // Ready for the page "Tunnus" when the whole sheet is shown.
    s.LiputA |= SARJA_A_MIEHET | SARJA_A_NAISET;
    s.LiputC |= SARJA_C_MATKA_METREINA;
    s.Racedate_Day = 14;
    s.Racedate_Month = 3;
    s.Racedate_Year = 2026;
    // Four bytes are copied: three spaces and the terminating null.
    std::memcpy(s.Technique, "   ", 4);
    s.Startplace = ' ';
    return sarja;
  }
  // A competitor of the class with a result (ms; 0 none).
  int Hiihtaja(int sarja, std::int32_t tulos, const char* nimi = "Testi") {
    // The running number starts from 1 in each test, because gtest builds a new fixture object for
    // each, and goes on across the classes made within one test.
    const int k = Lisaa_Kilpailija(sarja, ++numero_, nimi, 0);
    EXPECT_GE(k, 0);
    if (k < 0) return k;
    // The result is set directly in the record, so no points follow from it until something scores
    // the class.
    kilpailijat[k]->Totaltime = tulos;
    return k;
  }

  // The page alone, activated as the sheet activates it.
  HWND Avaa_Sivu(int sarja) { return sivu_ = Avaa_Sarjan_Sivu(paaikkuna_, sarja, "SARJAN_HH", DlgSarjanHh); }
  // Returns the page's answer to a property sheet notification; for PSN_APPLY, PSNRET_NOERROR
  // means the page accepted the save.
  LONG_PTR Ilmoita(UINT koodi) { return Sivun_Ilmoitus(sivu_, paaikkuna_, koodi); }
  std::string Teksti(int id) const { return Ruudun_Teksti(sivu_, id); }
  // IsWindowVisible also requires the parent windows to be visible, so a hidden page would make
  // each of its controls count as hidden.
  bool Nakyvissa(int id) const { return IsWindowVisible(GetDlgItem(sivu_, id)) != FALSE; }
  bool Valittu(int id) const { return IsDlgButtonChecked(sivu_, id) == BST_CHECKED; }
  // The visible ones of the estimate, best-time and points fields.
  std::vector<int> Nakyvat() const {
    std::vector<int> nakyvat;
    for (int id : kaikki)
      if (Nakyvissa(id)) nakyvat.push_back(id);
    return nakyvat;
  }

  HWND paaikkuna_ = nullptr;
  HWND sivu_ = nullptr;
  int numero_ = 0;
  // These defaults equal the values SetUp sets, so TearDown has something usable to write even
  // when SetUp stopped before saving the old ones.
  char tarkkuus_ennen_ = '>';
  char aikamerkki_ennen_ = '.';
};

// ---- The best time ------------------------------------------------------------------------

TEST_F(Hirvenhiihtosivu, SarjanParasTulosNaytetaanJaTallennetaanKymmensekunteina) {
  const int sarja = Hirvisarja("H21");
  Hiihtaja(sarja, 1600000);
  Hiihtaja(sarja, 1537400);
  // A total of 0 means no result; taken as a time it would be the smallest of the three and
  // wrongly become the class's best.
  Hiihtaja(sarja, 0);
  ASSERT_NE(Avaa_Sivu(sarja), nullptr);
  EXPECT_EQ(Teksti(HH_PARAS_AIKA), "25:37.4");
  EXPECT_TRUE(Valittu(HH_SARJAN_PARAS));
  // This field shows the stored units, which are still 0: opening the page shows the class's best
  // but does not store it.
  EXPECT_EQ(Teksti(HH_PYORISTETTY), "0");
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  // 1537400 ms is 1537.4 s, or 153.74 units; the fraction is dropped, not rounded up to 154.
  EXPECT_EQ(Kentta16(sarja, PARAS_AIKA), 153);
  EXPECT_EQ(sarjat[sarja].Lajin_Tietuetyyppi, 3);
  EXPECT_EQ(sarjat[sarja].Sporttype_Discipline, 1);
  EXPECT_EQ(sarjat[sarja].BestSeqFields_First, 111);
  EXPECT_EQ(sarjat[sarja].BestSeqFields_Second, 105);
  EXPECT_EQ(Kentta16(sarja, PERUSPISTEET), 300);
}

// The best time and base points stored score the class's finishers anew.
TEST_F(Hirvenhiihtosivu, TallennusLaskeeFinisherienAikapisteet) {
  const int sarja = Hirvisarja("H21");
  const int nopea = Hiihtaja(sarja, 1537400);  // 153 units
  const int hidas = Hiihtaja(sarja, 1600000);  // 160 units
  sarjat[sarja].LiputA |= SARJA_A_VALMIS;
  ASSERT_NE(Avaa_Sivu(sarja), nullptr);
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(kilpailijat[nopea]->Timepoints, 300.0f);
  // Best time 153 units, this skier 160: 300 - (160 - 153) = 293.
  EXPECT_EQ(kilpailijat[hidas]->Timepoints, 293.0f);
  // No shooting is entered, so the total equals the time points.
  EXPECT_EQ(kilpailijat[hidas]->Points, 293.0f);
}

// Decides between the stored time and the class's own best. The stored one is shown only when it
// is better or when there are no results; otherwise the skier's exact time is shown, tenths
// included.
TEST_F(Hirvenhiihtosivu, ParhaanAjanNaytto) {
  struct Tapaus {
    const char* nimi;
    std::int16_t tallennettu;
    std::int32_t tulos;  // 0: the class has no result
    const char* teksti;
    bool sarjan_paras;
    int tapa;
  };
  // The comparison is made in units: 1537400 ms gives 153, so a stored 153 counts as the same and
  // the more exact 25:37.4 wins over 25:30.0. A stored 150 is better and shows as 1500 s, 25:00.0.
  const Tapaus tapaukset[] = {
      {"ei_tallennettua", 0, 1537400, "25:37.4", true, 0},
      {"tallennettu_parempi", 150, 1537000, "25:00.0", false, 1},
      {"tallennettu_sama", 153, 1537400, "25:37.4", true, 2},
      {"tallennettu_heikompi", 160, 1537400, "25:37.4", true, 2},
      {"ei_tulosta_ei_tallennettua", 0, 0, "", false, 0},
      {"ei_tulosta_tallennettu", 150, 0, "25:00.0", false, 1},
  };
  int n = 0;
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    // Each row gets a class of its own, P1, P2 and so on, so results from earlier rows cannot
    // become its best time.
    const int sarja = Hirvisarja(("P" + std::to_string(++n)).c_str(), 1, t.tallennettu);
    if (t.tulos > 0) Hiihtaja(sarja, t.tulos);
    ASSERT_NE(Avaa_Sivu(sarja), nullptr);
    EXPECT_EQ(Teksti(HH_PARAS_AIKA), t.teksti);
    EXPECT_EQ(Valittu(HH_SARJAN_PARAS), t.sarjan_paras);
    EXPECT_EQ(Teksti(HH_PYORISTETTY), std::to_string(t.tallennettu));
    // Called once more on the open page for its return value: 0 when nothing is stored, 1 when the
    // stored time is shown, 2 when a time is stored but the class's own best is shown.
    EXPECT_EQ(Nayta_Hirvenhiihdon_Parasaika(sivu_, static_cast<std::int16_t>(sarja)), t.tapa);
    DestroyWindow(sivu_);
    sivu_ = nullptr;
  }
}

// A class without results showed no time, so applying keeps "not given"
// rather than the 32-bit "no result" value cut into the 16-bit field.
TEST_F(Hirvenhiihtosivu, IlmanTuloksiaParastaAikaaEiTallenneta) {
  const int sarja = Hirvisarja("H21");
  Hiihtaja(sarja, 0);
  ASSERT_NE(Avaa_Sivu(sarja), nullptr);
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(Kentta16(sarja, PARAS_AIKA), 0);
}

// A typed time is used even though the class has a result of its own, and it is forced into the
// range 0 to 32767.
TEST_F(Hirvenhiihtosivu, KirjoitettuParasAikaRajataanKenttaan) {
  struct Tapaus {
    const char* teksti;
    std::int16_t tallennettu;
  };
  // 24:59.9 is 1499.9 s and gives 149 units, again cut downwards; 1:00:00.0 is 3600 s and gives
  // 360. Negative and empty texts both become 0, "not given".
  const Tapaus tapaukset[] = {
      {"24:59.9", 149},
      {"1:00:00.0", 360},
      {"100:00:00.0", 32767},  // 36 000 units do not fit
      {"-25:00.0", 0},
      {"", 0},
  };
  const int sarja = Hirvisarja("H21");
  Hiihtaja(sarja, 1537400);
  ASSERT_NE(Avaa_Sivu(sarja), nullptr);
  // The same page stays open for all rows, so each save must replace the previous row's value; the
  // zeros after 32767 show that it does.
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.teksti);
    pftest::TypeText(sivu_, HH_PARAS_AIKA, t.teksti);
    EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
    EXPECT_EQ(Kentta16(sarja, PARAS_AIKA), t.tallennettu);
  }
}

// ---- Race kinds ---------------------------------------------------------------------------

TEST_F(Hirvenhiihtosivu, AktivointiKisalajinMukaan) {
  struct Tapaus {
    int alalaji;
    std::int16_t pisteet_ennen;
    int valinta;
    std::int16_t pisteet;
    std::vector<int> nakyvat;
  };
  // Missing base points get the default of the kind, 300 for a normal race and 600 for a double
  // one, while points already given, such as 250, are kept. The walk has no time points and is
  // forced to 0. Kinds 0 and 7 are both treated as no moose-skiing race and keep their points.
  const std::vector<Tapaus> tapaukset = {
      {1, 0, HH_NORMAALIKISA, 300, {HH_ARVIO1_KISA1, HH_ARVIO2_KISA1, HH_PARAS_AIKA, HH_PYORISTETTY, HH_AIKAPISTEET}},
      {1, 250, HH_NORMAALIKISA, 250,
       {HH_ARVIO1_KISA1, HH_ARVIO2_KISA1, HH_PARAS_AIKA, HH_PYORISTETTY, HH_AIKAPISTEET}},
      {2, 0, HH_TUPLAKISA, 600,
       {HH_ARVIO1_KISA1, HH_ARVIO2_KISA1, HH_ARVIO1_KISA2, HH_ARVIO2_KISA2, HH_PARAS_AIKA, HH_PYORISTETTY,
        HH_AIKAPISTEET}},
      {3, 300, HH_HIRVIKAVELY, 0, {HH_ARVIO1_KISA1, HH_ARVIO2_KISA1, HH_ARVIO1_KISA2, HH_ARVIO2_KISA2}},
      {0, 300, HH_EI_HIRVIKISA, 300, {}},
      {7, 300, HH_EI_HIRVIKISA, 300, {}},
  };
  int n = 0;
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(::testing::Message() << "alalaji " << t.alalaji << " pisteet " << t.pisteet_ennen);
    const int sarja = Hirvisarja(("A" + std::to_string(++n)).c_str(), t.alalaji, 0, t.pisteet_ennen);
    Hiihtaja(sarja, 1537400);
    ASSERT_NE(Avaa_Sivu(sarja), nullptr);
    for (int id : {HH_NORMAALIKISA, HH_TUPLAKISA, HH_HIRVIKAVELY, HH_EI_HIRVIKISA})
      EXPECT_EQ(Valittu(id), id == t.valinta) << id;
    // No apply has been sent: activating the page already writes the points to the class record.
    EXPECT_EQ(Kentta16(sarja, PERUSPISTEET), t.pisteet);
    EXPECT_EQ(Nakyvat(), t.nakyvat);
    if (t.valinta != HH_EI_HIRVIKISA) {
      EXPECT_EQ(Teksti(HH_AIKAPISTEET), std::to_string(t.pisteet));
    }
    // The walk hides both time fields, yet their texts are still set to dashes, so nothing from a
    // timed race remains in them.
    if (t.valinta == HH_HIRVIKAVELY) {
      EXPECT_EQ(Teksti(HH_PARAS_AIKA), "--");
      EXPECT_EQ(Teksti(HH_PYORISTETTY), "--");
    }
    DestroyWindow(sivu_);
    sivu_ = nullptr;
  }
}

// Choosing a race kind writes its default points to the record at the click, and going back to the
// normal race returns them from 600 to 300.
TEST_F(Hirvenhiihtosivu, TuplakisaAsettaaPisteetHeti) {
  const int sarja = Hirvisarja("H21", 1, 0, 300);
  ASSERT_NE(Avaa_Sivu(sarja), nullptr);
  pftest::Click(sivu_, HH_TUPLAKISA);
  EXPECT_EQ(Kentta16(sarja, PERUSPISTEET), 600);  // before any apply
  EXPECT_EQ(Teksti(HH_AIKAPISTEET), "600");
  EXPECT_EQ(Nakyvat(), (std::vector<int>{HH_ARVIO1_KISA1, HH_ARVIO2_KISA1, HH_ARVIO1_KISA2, HH_ARVIO2_KISA2,
                                         HH_PARAS_AIKA, HH_PYORISTETTY, HH_AIKAPISTEET}));
  pftest::Click(sivu_, HH_NORMAALIKISA);
  EXPECT_EQ(Kentta16(sarja, PERUSPISTEET), 300);
  EXPECT_EQ(Nakyvat(), (std::vector<int>{HH_ARVIO1_KISA1, HH_ARVIO2_KISA1, HH_PARAS_AIKA, HH_PYORISTETTY,
                                         HH_AIKAPISTEET}));
  pftest::Click(sivu_, HH_TUPLAKISA);
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(sarjat[sarja].Sporttype_Discipline, 2);
  EXPECT_EQ(Kentta16(sarja, PERUSPISTEET), 600);
}

// Dropping the moose-skiing race clears the record type and discipline and moves sort key 105 to
// first place, but the sport family 60 stays.
TEST_F(Hirvenhiihtosivu, EiHirvikisaaPoistaaTietuetyypinMuttaEiLajia) {
  const int sarja = Hirvisarja("H21");
  ASSERT_NE(Avaa_Sivu(sarja), nullptr);
  pftest::Click(sivu_, HH_EI_HIRVIKISA);
  EXPECT_TRUE(Nakyvat().empty());
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  const Sarja& s = sarjat[sarja];
  EXPECT_EQ(s.Lajin_Tietuetyyppi, 0);
  EXPECT_EQ(s.Sporttype_Discipline, 0);
  EXPECT_EQ(s.BestSeqFields_First, 105);
  EXPECT_EQ(s.BestSeqFields_Second, 0);
  EXPECT_EQ(s.Sporttype_Family, 60);
  EXPECT_EQ(Kentta16(sarja, PERUSPISTEET), 300);  // not a moose-skiing class any more: left alone
}

// Chosen after a normal race, the walk must not keep the normal race's points
// from the hidden points field.
TEST_F(Hirvenhiihtosivu, HirvikavelyTallentaaNollat) {
  // The class starts with a stored best time of 150 and 300 points, so the zeros checked below
  // must come from the save.
  const int sarja = Hirvisarja("H21", 1, 150, 300);
  Hiihtaja(sarja, 1537400);
  ASSERT_NE(Avaa_Sivu(sarja), nullptr);
  pftest::Click(sivu_, HH_HIRVIKAVELY);
  EXPECT_EQ(Nakyvat(), (std::vector<int>{HH_ARVIO1_KISA1, HH_ARVIO2_KISA1, HH_ARVIO1_KISA2, HH_ARVIO2_KISA2}));
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  const Sarja& s = sarjat[sarja];
  EXPECT_EQ(s.Sporttype_Discipline, 3);
  EXPECT_EQ(s.Lajin_Tietuetyyppi, 3);
  EXPECT_EQ(Kentta16(sarja, PARAS_AIKA), 0);
  EXPECT_EQ(Kentta16(sarja, PERUSPISTEET), 0);
  EXPECT_EQ(s.BestSeqFields_First, 111);
  EXPECT_EQ(s.BestSeqFields_Second, 105);
}

// ---- Estimates, flags and the change report ---------------------------------------------------

TEST_F(Hirvenhiihtosivu, OikeatArviotOmiinKenttiinsa) {
  const int sarja = Hirvisarja("H21", 2);
  // The offsets are not in the order of the fields on the page: 216 and 218 hold the first
  // estimate of races one and two, 220 and 222 the second. Four different values reveal any swap.
  Aseta_Kentta16(sarja, 216, 120);
  Aseta_Kentta16(sarja, 220, 95);
  Aseta_Kentta16(sarja, 218, 140);
  Aseta_Kentta16(sarja, 222, 75);
  ASSERT_NE(Avaa_Sivu(sarja), nullptr);
  EXPECT_EQ(Teksti(HH_ARVIO1_KISA1), "120");
  EXPECT_EQ(Teksti(HH_ARVIO2_KISA1), "95");
  EXPECT_EQ(Teksti(HH_ARVIO1_KISA2), "140");
  EXPECT_EQ(Teksti(HH_ARVIO2_KISA2), "75");
  pftest::TypeText(sivu_, HH_ARVIO1_KISA1, "130");
  // A negative estimate is stored as typed, unlike a negative best time, which becomes 0.
  pftest::TypeText(sivu_, HH_ARVIO2_KISA1, "-5");
  pftest::TypeText(sivu_, HH_ARVIO1_KISA2, "150");
  pftest::TypeText(sivu_, HH_ARVIO2_KISA2, "85");
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(Kentta16(sarja, 216), 130);
  EXPECT_EQ(Kentta16(sarja, 220), -5);
  EXPECT_EQ(Kentta16(sarja, 218), 150);
  EXPECT_EQ(Kentta16(sarja, 222), 85);
}

// Saving keeps the class ranked by the most points (the sport's set-up sets
// that), with ties going to the shorter time, whatever the flags were.
TEST_F(Hirvenhiihtosivu, TallennusMerkitseeMuutoksenJaSuurimmatPisteetEnsin) {
  // One round starts with both ranking flags set and the other with neither; both must end with
  // only SARJA_A_SUUREMPI_PAREMPI.
  const std::uint32_t alussa[] = {SARJA_A_SUUREMPI_PAREMPI | SARJA_A_LASKEVA_TASASIJOITUS, 0u};
  for (const std::uint32_t liput : alussa) {
    // A different class for each round, since the first round leaves its class marked as changed
    // and the check before the save would fail on it.
    const int sarja = Hirvisarja(liput != 0 ? "H21" : "H35");
    sarjat[sarja].LiputA &= ~(SARJA_A_SUUREMPI_PAREMPI | SARJA_A_LASKEVA_TASASIJOITUS);
    sarjat[sarja].LiputA |= liput | SARJA_A_SUMMATAAN;
    const int vahan = Hiihtaja(sarja, 3000000, "Vahan");
    const int paljon = Hiihtaja(sarja, 3100000, "Paljon");
    // The faster one has fewer points: the shooting decides.
    kilpailijat[vahan]->Points = 350.0f;
    kilpailijat[paljon]->FirShooting = 50;
    kilpailijat[paljon]->Points = 640.0f;
    ASSERT_NE(Avaa_Sivu(sarja), nullptr);
    // Read after the page is open, so that only changes made by the save itself count.
    const std::uint32_t laskuri = muutoslaskuri;
    ASSERT_NE(muutetut_sarjat, nullptr);
    EXPECT_FALSE(Testaa_Bitti(muutetut_sarjat, sarja));
    pftest::TypeText(sivu_, HH_AIKAPISTEET, "350");
    EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
    EXPECT_GT(muutoslaskuri, laskuri);
    EXPECT_TRUE(Testaa_Bitti(muutetut_sarjat, sarja));
    EXPECT_EQ(sarjat[sarja].LiputA & (SARJA_A_SUUREMPI_PAREMPI | SARJA_A_LASKEVA_TASASIJOITUS),
              SARJA_A_SUUREMPI_PAREMPI)
        << liput;
    // An unrelated flag in the same word must survive, so the save may change only the two ranking
    // bits.
    EXPECT_TRUE(sarjat[sarja].LiputA & SARJA_A_SUMMATAAN);
    EXPECT_EQ(Kentta16(sarja, PERUSPISTEET), 350);
    // Filled with -1, which is no competitor's index, so an entry left unwritten could not pass
    // for a real one.
    std::vector<std::int16_t> lista(static_cast<std::size_t>(Maximi) + 2, -1);
    ASSERT_EQ(Hae_Sarjan_Tulosjarjestys(sarja, lista.data()), 2);
    EXPECT_EQ(lista[0], paljon) << liput;
    EXPECT_EQ(lista[1], vahan) << liput;
    DestroyWindow(sivu_);
    sivu_ = nullptr;
  }
}

// ---- In the sheet -------------------------------------------------------------------------

// A class of another sport whose change is refused: the page was never
// filled, and the sheet's apply must not turn its empty controls into
// "no moose-skiing race" over the class.
TEST_F(Hirvenhiihtosivu, TorjuttuLajinVaihtoEiMuutaSarjaa) {
  const int sarja = Hirvisarja("H21");
  Alusta_Sarja_Lajille(sarja, LAJI_HIIHTO);
  Sarja& s = sarjat[sarja];
  ASSERT_EQ(s.Lajin_Tietuetyyppi, TIETUETYYPPI_HIIHTO);
  // Values that the page would not leave behind: saving "no moose-skiing race" gives second key 0
  // and discipline 0, so 27 and 5 reveal any such write.
  s.BestSeqFields_First = 105;
  s.BestSeqFields_Second = 27;
  s.Sporttype_Discipline = 5;
  Sarja kopio;
  std::memcpy(&kopio, &s, sizeof kopio);
  ominaisuustila.aloitussivu = SIVU_HIRVENHIIHTO;
  pftest::ScriptedResponder vastaaja;
  // Answers No to the question whether the class should be changed to moose skiing.
  vastaaja.Queue(IDNO);
  pftest::OnDialog(TUNNUSSIVUN_POHJA, [&](HWND) {});
  Sarjan_Ominaisuudet(paaikkuna_, static_cast<std::int16_t>(sarja), 0);
  // The question must come exactly once; a second one would mean the refused page was activated
  // again.
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Sarja EI ole hirvenhiihtoa");
  EXPECT_EQ(s.Lajin_Tietuetyyppi, TIETUETYYPPI_HIIHTO);
  EXPECT_EQ(s.Sporttype_Discipline, 5);
  EXPECT_EQ(s.BestSeqFields_First, 105);
  EXPECT_EQ(s.BestSeqFields_Second, 27);
  // The sport-specific part is compared byte by byte with the copy taken before the sheet was
  // opened, which also covers fields not named here.
  EXPECT_EQ(std::memcmp(s.Lajiosa, kopio.Lajiosa, sizeof s.Lajiosa), 0);
  // After the refusal the remembered start page falls back to the first page, so the next sheet
  // does not open with the same question.
  EXPECT_EQ(ominaisuustila.aloitussivu, SIVU_TUNNUS);
}

// The page was filled for the moose-skiing class, then another page of the
// sheet converted the class to its own sport: applied after it, this page
// must not write its race kind and fields over the converted class.
TEST_F(Hirvenhiihtosivu, MuuallaVaihdettuLajiSailyy) {
  const int sarja = Hirvisarja("H21", 2, 150, 600);
  Hiihtaja(sarja, 1537400);
  ominaisuustila.aloitussivu = SIVU_HIRVENHIIHTO;
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDYES);
  pftest::OnDialog(TUNNUSSIVUN_POHJA, [&](HWND arkki) {
    // Moving to the shooting page raises the question answered Yes above, which converts the class
    // while the moose-skiing page is still filled with the old data.
    PropSheet_SetCurSel(arkki, SIVU_AMMUNTA);
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(Sarjan_Ominaisuudet(paaikkuna_, static_cast<std::int16_t>(sarja), 0), sarja);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Sarja EI ole sakkoja käsittelevä laji");
  const Sarja& s = sarjat[sarja];
  // These are the values of the new sport. The moose-skiing page would have written record type 3,
  // discipline 2 and first sort key 111.
  EXPECT_EQ(s.Sporttype_Family, 40);
  EXPECT_EQ(s.Lajin_Tietuetyyppi, 2);
  EXPECT_EQ(s.Sporttype_Discipline, 99);
  EXPECT_NE(s.BestSeqFields_First, 111);
}

TEST_F(Hirvenhiihtosivu, ArkkiLahettaaPeruspisteet) {
  const int sarja = Hirvisarja("H21", 1, 0, 300);
  Hiihtaja(sarja, 1537400);
  // Sharing must be on before the sheet opens for the changes to reach the queue.
  tietueiden_jako = true;
  ominaisuustila.aloitussivu = SIVU_HIRVENHIIHTO;
  pftest::OnDialog(TUNNUSSIVUN_POHJA, [&](HWND arkki) {
    HWND sivu = PropSheet_IndexToHwnd(arkki, SIVU_HIRVENHIIHTO);
    // Inside the lambda a failed ASSERT leaves only the lambda, not the test itself.
    ASSERT_NE(sivu, nullptr);
    pftest::Click(sivu, HH_TUPLAKISA);
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(Sarjan_Ominaisuudet(paaikkuna_, static_cast<std::int16_t>(sarja), 0), sarja);
  EXPECT_EQ(sarjat[sarja].Sporttype_Discipline, 2);
  EXPECT_EQ(Kentta16(sarja, PERUSPISTEET), 600);
  // No time was typed; the class's best of 1537.4 s shown on the page was stored by the save.
  EXPECT_EQ(Kentta16(sarja, PARAS_AIKA), 153);
  // Sort keys, discipline and points changed; the flags stay as the sport set
  // them. The finisher's points scored against them go too.
  EXPECT_EQ(Jono(), (std::vector<std::string>{"kilpailija Update H21 1: 17 111", "sarja Update H21: 51 93 81"}));
}

// Opens the whole sheet with a filled double race, saves a picture of it and then cancels.
TEST_F(Hirvenhiihtosivu, KuvaSivusta) {
  const int sarja = Hirvisarja("H21", 2, 0, 600);
  Kopioi_Teksti_Kenttaan(sarjat[sarja].Classname, "Miehet 21 tuplahirvenhiihto", sizeof sarjat[sarja].Classname);
  Aseta_Kentta16(sarja, 216, 120);
  Aseta_Kentta16(sarja, 220, 95);
  Aseta_Kentta16(sarja, 218, 140);
  Aseta_Kentta16(sarja, 222, 75);
  Hiihtaja(sarja, 1600000, "Kallio Antti");
  Hiihtaja(sarja, 1537400, "Mäkinen Pekka");
  Hiihtaja(sarja, 1712300, "Laine Jussi");
  ominaisuustila.aloitussivu = SIVU_HIRVENHIIHTO;
  std::string kuva;
  std::string aika;
  pftest::OnDialog(TUNNUSSIVUN_POHJA, [&](HWND arkki) {
    HWND sivu = PropSheet_IndexToHwnd(arkki, SIVU_HIRVENHIIHTO);
    ASSERT_NE(sivu, nullptr);
    char teksti[40] = {};
    // The text is read while the sheet is open, because its controls no longer exist once
    // Sarjan_Ominaisuudet returns.
    GetDlgItemText(sivu, HH_PARAS_AIKA, teksti, sizeof teksti);
    aika = teksti;
    kuva = pftest::SavePicture(arkki, "sarjan_hirvenhiihtosivu.png");
    pftest::Click(arkki, IDCANCEL);
  });
  // A cancelled sheet returns 0, whereas an accepted one returns the class index.
  EXPECT_EQ(Sarjan_Ominaisuudet(paaikkuna_, static_cast<std::int16_t>(sarja), 0), 0);
  EXPECT_FALSE(kuva.empty());
  EXPECT_EQ(aika, "25:37.4");
  EXPECT_EQ(Kentta16(sarja, PERUSPISTEET), 600);
}

}  // namespace

// The page's own apply drops the record type; applied again (the operator
// changed his mind on the same page) it must still write.
TEST_F(Hirvenhiihtosivu, OmaTallennusEiEstaSeuraavaa) {
  const int sarja = Hirvisarja("H21");
  ASSERT_NE(Avaa_Sivu(sarja), nullptr);
  pftest::Click(sivu_, HH_EI_HIRVIKISA);
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  // Makes sure that the record type really is gone, since the second save is only a meaningful
  // check from that state.
  ASSERT_EQ(sarjat[sarja].Lajin_Tietuetyyppi, 0);
  pftest::Click(sivu_, HH_TUPLAKISA);
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  // The page must tell its own removal of the record type from a conversion made by another page,
  // after which it must not write.
  EXPECT_EQ(sarjat[sarja].Lajin_Tietuetyyppi, 3);
  EXPECT_EQ(sarjat[sarja].Sporttype_Discipline, 2);
}
