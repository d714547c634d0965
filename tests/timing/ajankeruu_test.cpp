// Lines of collected times, their CSV file, the planned start a removed start
// goes back to and taking a collected time away from the competitor.
#include "timing/ajankeruu.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "network/lahetys.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "racedata/aikaviestit.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/lajiasetukset.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/yhteiset.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikapisteet.h"
#include "support/kirjaava_ikkuna.h"
#include "support/testikansio.h"

namespace {

// Times of day are milliseconds from midnight: 9 h is 32400000, 5 min is 300000 and 12.345 s is
// 12345, which add up to 32712345.
constexpr std::int32_t K9_05_12_345 = 32712345;
constexpr std::int32_t K10_00 = 36000000;

// The timing code reads global channels, connection state and window handles, so the fixture saves
// them, sets known channels and puts the old values back afterwards. yhteys_auki is saved but left
// as found; a test that counts network messages opens it itself.
class Ajankeruu : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // A fatal assertion in the base SetUp ends only that function, so its failure has to be tested
    // here before going on.
    ASSERT_FALSE(HasFatalFailure());
    lahto_ = Lahto_Portti;
    // The whole array is copied, not just the text, so the bytes after the terminator come back
    // unchanged too.
    std::memcpy(maali_, Maali_Portti, sizeof maali_);
    std::memcpy(valiaika_, Valiaikakohta_Portti, sizeof valiaika_);
    yhteys_ = yhteys_auki;
    paaikkuna_ = paaikkuna;
    Lahto_Portti = 'L';
    // Lines made without an explicit channel take theirs from these settings: L for a start and
    // the first character, N, for a finish.
    std::strcpy(Maali_Portti, "N1");
    std::strcpy(Valiaikakohta_Portti, "V");
    sarja_ = Tee_Testisarja("H21");
    ASSERT_GT(sarja_, 0);
    kirjatut_viestit.clear();
    {
      // The queue is emptied under its mutex, and the inner block frees the lock at once.
      // Verkkoon() takes the same lock later, so it must not still be held.
      std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
      verkkoon_jonotetut.clear();
    }
  }
  void TearDown() override {
    // Only a window that the test put in place is destroyed, and only if it still exists. The
    // saved handle is restored after this, because the comparison needs both values.
    if (paaikkuna != paaikkuna_ && IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    paaikkuna = paaikkuna_;
    // Splits and laps are kept apart from the finish and start fields, so they are removed slot by
    // slot before the base class tears down the rest.
    for (int i = 0; i < Kilpailijoita_Varattu(); ++i) Poista_Aikatietueet(i, 0, 0);
    Lahto_Portti = lahto_;
    std::memcpy(Maali_Portti, maali_, sizeof maali_);
    std::memcpy(Valiaikakohta_Portti, valiaika_, sizeof valiaika_);
    yhteys_auki = yhteys_;
    Kisatesti::TearDown();
  }
  // Adds a competitor to sarja_ and returns the slot, which the tests use as an index into
  // kilpailijat. EXPECT is used because ASSERT cannot return from a non-void function; a negative
  // slot is therefore handed back before it can be used as an index. The method hides the type of
  // the same name, hence the leading :: below.
  int Kilpailija(int numero, const char* nimi, const char* seura, const char* tunniste = "") {
    const int k = Lisaa_Kilpailija(sarja_, numero, nimi, 0);
    EXPECT_GE(k, 0);
    if (k < 0) return k;
    ::Kilpailija& r = *kilpailijat[k];
    Kopioi_Teksti_Kenttaan(r.Name, nimi, sizeof r.Name);
    Kopioi_Teksti_Kenttaan(r.Clubname, seura, sizeof r.Clubname);
    char koodi[32];
    // The tag may have at most 31 characters plus the terminator. With the default empty tag the
    // packing is skipped, and the competitor's lines then have no tag column.
    std::strcpy(koodi, tunniste);
    if (*koodi) Pakkaa_Tunnistin(r.Tag, koodi, static_cast<int>(std::strlen(koodi)));
    return k;
  }
  // Returns a copy made under the lock, so a test can examine the messages without holding it.
  static std::vector<std::string> Verkkoon() {
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    return verkkoon_jonotetut;
  }

  int sarja_ = 0;
  char lahto_ = 0;
  char maali_[sizeof Maali_Portti] = {};
  char valiaika_[sizeof Valiaikakohta_Portti] = {};
  bool yhteys_ = false;
  HWND paaikkuna_ = nullptr;
};

TEST_F(Ajankeruu, StartAndFinishLinesCarryTimeChannelBibTagClassNameAndClub) {
  const int a = Kilpailija(7, "Virtanen Ville", "Kuopion Hiihtoseura", "ABC123");
  const int b = Kilpailija(12, "Ek Eero", "HS");
  kilpailijat[a]->Starttime = K9_05_12_345;
  kilpailijat[b]->Finishtime = K10_00 + 4560;
  // Kind 0 reads the stored start and kind 1 the stored finish: 36004560 gives 10.00.04,560. An
  // hour below ten is padded with a space, and a missing tag leaves out its column instead of
  // leaving it empty. Slot -1 gives a zero time with colons and nothing after the channel.
  struct Tapaus {
    int karsina;
    int laji;
    char kanava;
    const char* rivi;
  } tapaukset[] = {
      {a, 0, 'L', " 9.05.12,345; L;   7; ABC123; H21; Virtanen Ville; Kuopion Hiihtoseura"},
      {b, 1, 'M', "10.00.04,560; M;  12; H21; Ek Eero; HS"},
      {-1, 0, 'L', "00:00:00,000; L;"},
      {-1, 4000, 'N', "00:00:00,000; N;"},
  };
  for (const Tapaus& t : tapaukset) {
    char teksti[AJANKERUURIVI];
    const int pituus = Tee_Ajankeruun_Rivi(teksti, t.karsina, t.laji, t.kanava);
    EXPECT_STREQ(teksti, t.rivi);
    // The return value is the text length without the terminator.
    EXPECT_EQ(pituus, static_cast<int>(std::strlen(t.rivi)));
  }
  // A given time: the start channel for a start, the first finish channel otherwise.
  char teksti[AJANKERUURIVI];
  Tee_Ajankeruun_Rivi_Ajalla(teksti, b, 0, K10_00 + 1000);
  EXPECT_STREQ(teksti, "10.00.01,000; L;  12; H21; Ek Eero; HS");
  // Competitor b has a stored finish of 10.00.04,560, yet the line shows 10.00.09,000: the given
  // time wins over the stored one.
  Tee_Ajankeruun_Rivi_Ajalla(teksti, b, 4000, K10_00 + 9000);
  EXPECT_STREQ(teksti, "10.00.09,000; N;  12; H21; Ek Eero; HS");
  // No competitor: the given time, and the line ends after the channel.
  Tee_Ajankeruun_Rivi_Ajalla(teksti, -1, 4000, K10_00 + 9000);
  EXPECT_STREQ(teksti, "10.00.09,000; N;");
}

// A list item carries its kind in the upper 16 bits and its slot in the lower 16. For example 4000
// is 0x0FA0 and 40000 is 0x9C40, giving 0x0FA09C40.
TEST(AjankeruunData, ItemDataGivesBackKindAndSlotAboveTheSignedWordAndNoCompetitor) {
  struct Tapaus {
    int laji, karsina;
    LPARAM data;
  };
  // Slots from 32768 up must not come back negative, so the low word is read as unsigned. The
  // exception is 0xFFFF, which means -1, no competitor; 65534 is thus the highest slot that can be
  // packed.
  for (const Tapaus& t : {Tapaus{AJANKERUU_MAALI, 40000, 0x0FA09C40}, Tapaus{AJANKERUU_LAHTO, 32768, 0x8000},
                          Tapaus{AJANKERUU_KIERROS + 3, 65534, 0x00CBFFFE}, Tapaus{5, -1, 0x0005FFFF}}) {
    EXPECT_EQ(Ajankeruun_Data(t.laji, t.karsina), t.data);
    EXPECT_EQ(Ajankeruun_Laji(t.data), t.laji);
    EXPECT_EQ(Ajankeruun_Karsina(t.data), t.karsina);
  }
}

TEST_F(Ajankeruu, CsvFileWritesTimesOfDayWithColonsAndKeepsASemicolonNameInOneColumn) {
  const int a = Kilpailija(7, "Virtanen; \"Ville\"", "HS");
  kilpailijat[a]->Starttime = K9_05_12_345;
  char teksti[AJANKERUURIVI];
  Tee_Ajankeruun_Rivi(teksti, a, 0, 'L');
  // The semicolon would split the name into two columns, so the field is put in quotes and each
  // quote inside it is doubled. The club needs no quoting and stays as it is.
  EXPECT_STREQ(teksti, " 9.05.12,345; L;   7; H21; \"Virtanen; \"\"Ville\"\"\"; HS");

  const std::string polku = Polku("ajat.csv");
  ASSERT_TRUE(Kirjoita_Tiedosto(polku, "vanha"));
  // The old content must be replaced, not added to, and the result is the number of lines written.
  EXPECT_EQ(Kirjoita_Ajankeruu_Csv(polku.c_str(), {teksti, "10.00.04,560; M;  12; H21; Ek Eero; HS"}), 2);
  // Only the time at the start of the line is rewritten: its dots become colons and the leading
  // space a zero. The comma before the milliseconds stays, and lines end in CR LF.
  EXPECT_EQ(Lue_Tiedosto(polku),
            "09:05:12,345; L;   7; H21; \"Virtanen; \"\"Ville\"\"\"; HS\r\n"
            "10:00:04,560; M;  12; H21; Ek Eero; HS\r\n");
  // Only the file itself is left in the folder: the temporary one was renamed.
  int tiedostoja = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(Kansio())) ++tiedostoja;
  EXPECT_EQ(tiedostoja, 1);
}

TEST_F(Ajankeruu, ALineOfQuotedFieldsIsCutToItsBuffer) {
  // Quotes are the worst case for length, since each one takes two characters in the line and the
  // field gets a pair around it as well.
  const std::string lainaukset(32, '"');
  const int a = Kilpailija(7, lainaukset.c_str(), std::string(36, '"').c_str());
  kilpailijat[a]->Finishtime = K10_00;
  // Eight spare bytes filled with x lie behind the nominal buffer, so a write past AJANKERUURIVI
  // would show up in the last check.
  char teksti[AJANKERUURIVI + 8];
  std::memset(teksti, 'x', sizeof teksti);
  EXPECT_EQ(Tee_Ajankeruun_Rivi(teksti, a, 1, 'N'), AJANKERUURIVI - 1);
  EXPECT_EQ(std::strlen(teksti), static_cast<std::size_t>(AJANKERUURIVI - 1));
  // The text before the name takes 27 characters. The next seven are the opening quote and three
  // doubled quotes from the name.
  EXPECT_EQ(std::string(teksti, 34), "10.00.00,000; N;   7; H21; \"\"\"\"\"\"\"");
  EXPECT_EQ(teksti[AJANKERUURIVI], 'x');
}

TEST_F(Ajankeruu, CsvFileThatCannotBeCreatedGivesMinusOne) {
  // The folder ei_ole is never made, so the file cannot be created. The result -1 keeps this apart
  // from 0, which would be a count of lines.
  const std::string polku = Polku("ei_ole/ajat.csv");
  EXPECT_EQ(Kirjoita_Ajankeruu_Csv(polku.c_str(), {"10.00.04,560; M;"}), -1);
  EXPECT_FALSE(std::filesystem::exists(polku));
}

TEST_F(Ajankeruu, RestoredStartGoesToTheNearestSlotCountedFromTheClassFirstStart) {
  const int a = Kilpailija(1, "A", "S");
  // Slots lie at the first start plus whole multiples of the interval, which is in seconds while
  // the times are in milliseconds. A time at least half an interval past a slot goes up to the
  // next one, and the half is rounded down to whole seconds.
  struct Tapaus {
    int vali;
    std::int32_t ensimmainen;
    std::uint32_t lahto;
    std::int32_t odotettu;
  } tapaukset[] = {
      {30, K10_00, 36014200, 36000000},          // 10:00:14.2 -> 10:00:00
      {30, K10_00, 36015000, 36030000},          // 10:00:15.0 -> 10:00:30
      {30, EI_AIKAA, 36015000, 36030000},        // no first start: slots from midnight
      {30, K10_00 + 15000, 36029000, 36015000},  // 14 s past :15 -> 10:00:15
      {30, K10_00 + 15000, 36031000, 36045000},  // 16 s past :15 -> 10:00:45
      {25, K10_00, 36012000, 36025000},          // half of 25 is 12: 12 s past goes up
      {25, K10_00, 36011999, 36000000},
      {0, K10_00, 36014200, 36099000},           // no interval: the line's time
  };
  for (const Tapaus& t : tapaukset) {
    sarjat[sarja_].Interval = static_cast<std::uint16_t>(t.vali);
    sarjat[sarja_].Firststart = t.ensimmainen;
    kilpailijat[a]->Starttime = t.lahto;
    // The second argument is the time on the line, which becomes the result only when the class
    // has no interval.
    EXPECT_EQ(Palautettu_Lahtoaika(a, 36099000), t.odotettu) << t.vali << " " << t.lahto;
  }
}

TEST_F(Ajankeruu, RemovingAStartRestoresTheDrawnStartOrClearsIt) {
  const int a = Kilpailija(1, "A", "S");
  sarjat[sarja_].Interval = 30;
  sarjat[sarja_].Firststart = K10_00;
  kilpailijat[a]->Starttime = 36014200;
  kilpailijat[a]->Flags |= TILA_TODELLINEN_LAHTOAIKA;
  char rivi[AJANKERUURIVI];
  Tee_Ajankeruun_Rivi(rivi, a, 0, 'L');
  // The fifth argument chooses what remains: 1 puts back the drawn start, here 14.2 s past
  // 10:00:00 and so rounded down to it, and 0 clears the start. The flag for an actual start time
  // must go as well.
  EXPECT_EQ(Poista_Keratty_Aika(a, POISTA_LAHTO, rivi, 0, 1, "LVCN"), 1);
  EXPECT_EQ(kilpailijat[a]->Starttime, 36000000u);
  EXPECT_EQ(kilpailijat[a]->Flags & TILA_TODELLINEN_LAHTOAIKA, 0u);

  kilpailijat[a]->Starttime = 36015000;
  // rivi still shows 10.00.14,200 while the stored start is now 36015000. The removal succeeds all
  // the same, so a start is taken by competitor and not by comparing times.
  EXPECT_EQ(Poista_Keratty_Aika(a, POISTA_LAHTO, rivi, 0, 0, "LVCN"), 1);
  EXPECT_EQ(kilpailijat[a]->Starttime, 0u);
}

TEST_F(Ajankeruu, RemovingAFinishClearsItAndAFinishlessCompetitorCountsNothing) {
  const int a = Kilpailija(1, "A", "S");
  kilpailijat[a]->Finishtime = K10_00 + 4560;
  char rivi[AJANKERUURIVI];
  Tee_Ajankeruun_Rivi(rivi, a, 1, 'N');
  EXPECT_EQ(Poista_Keratty_Aika(a, POISTA_MAALI, rivi, 0, 0, "LVCN"), 1);
  EXPECT_EQ(kilpailijat[a]->Finishtime, 0u);
  // The result counts times really taken; with the finish already zero there is nothing to count.
  EXPECT_EQ(Poista_Keratty_Aika(a, POISTA_MAALI, rivi, 0, 0, "LVCN"), 0);
}

TEST_F(Ajankeruu, RemovingASplitOrTheLastLapTakesTheRecordAndTellsTheOtherPcs) {
  const int a = Kilpailija(1, "A", "S");
  ASSERT_GE(Aseta_Aikatietue(a, 2500, K10_00 + 500000, AT_VALIAIKA), 0);
  ASSERT_GE(Aseta_Aikatietue(a, 5000, K10_00 + 900000, AT_VALIAIKA), 0);
  ASSERT_GE(Aseta_Aikatietue(a, 3, K10_00 + 700000, AT_KIERROS), 0);
  kilpailijat[a]->Rounds = 3;
  // The message counts below are taken with the connection open.
  yhteys_auki = true;
  std::uint32_t arvo = 0;

  // The key of the record comes from the text after the channel: V 2.500 is kilometres and means
  // the record at 2500 metres, while C 3 means lap 3. Hae_Aikatietue gives 0 for a record found
  // and -1 for none, so the split at 5000 must survive.
  EXPECT_EQ(Poista_Keratty_Aika(a, POISTA_VALIAIKA, "10.08.20,0; V 2.500;   1; H21; A; S", 0, 0, "LVCN"), 1);
  EXPECT_EQ(Hae_Aikatietue(kilpailijat[a], 2500, AT_VALIAIKA, &arvo), -1);
  EXPECT_EQ(Hae_Aikatietue(kilpailijat[a], 5000, AT_VALIAIKA, &arvo), 0);
  EXPECT_EQ(Verkkoon().size(), 1u);

  EXPECT_EQ(Poista_Keratty_Aika(a, POISTA_KIERROS, "10.11.40,0; C 3;   1; H21; A; S", 0, 0, "LVCN"), 1);
  EXPECT_EQ(Hae_Aikatietue(kilpailijat[a], 3, AT_KIERROS, &arvo), -1);
  // Lap 3 was the latest one, so the lap count drops with it from 3 to 2.
  EXPECT_EQ(kilpailijat[a]->Rounds, 2);
  EXPECT_EQ(Verkkoon().size(), 2u);

  // Nothing left to take: no count, no message.
  EXPECT_EQ(Poista_Keratty_Aika(a, POISTA_KIERROS, "10.11.40,0; C 3;   1; H21; A; S", 0, 0, "LVCN"), 0);
  EXPECT_EQ(kilpailijat[a]->Rounds, 2);
  EXPECT_EQ(Verkkoon().size(), 2u);
}

TEST_F(Ajankeruu, ATakenSplitOrEarlierLapCountsAsAChangeToSave) {
  const int a = Kilpailija(1, "A", "S");
  ASSERT_GE(Aseta_Aikatietue(a, 2500, K10_00 + 500000, AT_VALIAIKA), 0);
  ASSERT_GE(Aseta_Aikatietue(a, 2, K10_00 + 700000, AT_KIERROS), 0);
  kilpailijat[a]->Rounds = 3;
  // The counter is global and has already moved during setup, so the test compares differences
  // from this point.
  const std::uint32_t ennen = muutoslaskuri;
  EXPECT_EQ(Poista_Keratty_Aika(a, POISTA_VALIAIKA, "10.08.20,0; V 2.500;   1; H21; A; S", 0, 0, "LVCN"), 1);
  EXPECT_EQ(muutoslaskuri - ennen, 1u);
  EXPECT_EQ(Poista_Keratty_Aika(a, POISTA_KIERROS, "10.11.40,0; C 2;   1; H21; A; S", 0, 0, "LVCN"), 1);
  EXPECT_EQ(muutoslaskuri - ennen, 2u);
  // Lap 2 is not the latest of three, so taking its record leaves the lap count alone.
  EXPECT_EQ(kilpailijat[a]->Rounds, 3);
  // Nothing taken, nothing to save.
  EXPECT_EQ(Poista_Keratty_Aika(a, POISTA_KIERROS, "10.11.40,0; C 2;   1; H21; A; S", 0, 0, "LVCN"), 0);
  EXPECT_EQ(muutoslaskuri - ennen, 2u);
}

TEST_F(Ajankeruu, ALineWhoseKeyReadsZeroTakesNoRecordInsteadOfEveryOneOfItsType) {
  const int a = Kilpailija(1, "A", "S");
  ASSERT_GE(Aseta_Aikatietue(a, 2500, K10_00 + 500000, AT_VALIAIKA), 0);
  ASSERT_GE(Aseta_Aikatietue(a, 5000, K10_00 + 900000, AT_VALIAIKA), 0);
  ASSERT_GE(Aseta_Aikatietue(a, 2, K10_00 + 700000, AT_KIERROS), 0);
  yhteys_auki = true;
  std::uint32_t arvo = 0;
  // Both lines give key 0, one through an explicit zero distance and the other because no number
  // follows the channel. Such a key must be refused before the removal, or one bad line would wipe
  // all splits or laps of the competitor.
  EXPECT_EQ(Poista_Keratty_Aika(a, POISTA_VALIAIKA, "10.08.20,0; V 0.000;   1; H21; A; S", 0, 0, "LVCN"), 0);
  EXPECT_EQ(Poista_Keratty_Aika(a, POISTA_KIERROS, "10.11.40,0; C;", 0, 0, "LVCN"), 0);
  EXPECT_EQ(Hae_Aikatietue(kilpailijat[a], 2500, AT_VALIAIKA, &arvo), 0);
  EXPECT_EQ(Hae_Aikatietue(kilpailijat[a], 5000, AT_VALIAIKA, &arvo), 0);
  EXPECT_EQ(Hae_Aikatietue(kilpailijat[a], 2, AT_KIERROS, &arvo), 0);
  EXPECT_TRUE(Verkkoon().empty());
}

TEST_F(Ajankeruu, MovedTimeIsSentToTheMainWindowEvenWithoutACompetitor) {
  // The recording window stands in for the main window so that its messages can be read
  // afterwards; TearDown destroys it.
  paaikkuna = Luo_Testi_Ikkuna("AjankeruuPaaikkuna", Kirjaava_Proseduuri, "Vantra");
  ASSERT_NE(paaikkuna, nullptr);
  const int a = Kilpailija(5, "A", "S");
  kilpailijat[a]->Finishtime = K10_00 + 4560;
  // With the fourth argument 1 the time is offered to another competitor through
  // WM_AIKA_KILPAILIJALLE, besides being taken from this one.
  EXPECT_EQ(Poista_Keratty_Aika(a, POISTA_MAALI, "10.00.04,560; N;   5; H21; A; S", 1, 0, "LVCN"), 1);
  EXPECT_EQ(Poista_Keratty_Aika(-1, POISTA_LAHTO, "00:00:00,000; L;", 1, 0, "LVCN"), -1);
  const std::vector<Kirjattu_Viesti> viestit = Ikkunan_Viestit(paaikkuna, WM_AIKA_KILPAILIJALLE);
  ASSERT_EQ(viestit.size(), 2u);
  // The message packs the channel character into the high word of wParam and the slot into the low
  // word, with the time in lParam. Without a competitor the low word is 0xFFFF, so the receiver
  // has to treat that value as no slot.
  EXPECT_EQ(viestit[0].wParam, static_cast<WPARAM>(('N' << 16) | a));
  EXPECT_EQ(viestit[0].lParam, K10_00 + 4560);
  EXPECT_EQ(viestit[1].wParam, static_cast<WPARAM>(('L' << 16) | 0xFFFF));
  EXPECT_EQ(viestit[1].lParam, 0);
}

TEST_F(Ajankeruu, RelayLinesNumberThePointsAcrossTheLegsAndMeasureFromTheRelayStart) {
  HWND ikkuna = Luo_Testi_Ikkuna("AjankeruuOsuudet", Kirjaava_Proseduuri, "Osuudet");
  ASSERT_NE(ikkuna, nullptr);
  constexpr int LISTA = 77;
  // The function finds the list by its parent and control number, which a child window takes
  // through the menu argument. LBS_HASSTRINGS makes the list keep the texts, so LB_GETTEXT can
  // copy them back.
  HWND lista = CreateWindowEx(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE | LBS_HASSTRINGS, 0, 0, 400, 200, ikkuna,
                              reinterpret_cast<HMENU>(static_cast<std::intptr_t>(LISTA)), nullptr, nullptr);
  ASSERT_NE(lista, nullptr);
  const int viesti = Tee_Testisarja("V3");
  sarjat[viesti].Legs = 3;
  const int joukkue = Lisaa_Kilpailija(viesti, 101, "Joukkue", 0);
  ASSERT_GE(joukkue, 0);
  kilpailijat[joukkue]->TeamID = 1;
  int juoksijat[4] = {};
  for (int osuus = 1; osuus <= 3; ++osuus) {
    char koodi[8];
    std::snprintf(koodi, sizeof koodi, "V3-%d", osuus);
    const int s = Tee_Testisarja(koodi);
    sarjat[s].Distance = 5000;
    sarjat[s].Precision = '>';
    // Legs 1 and 2 have a split and a finish, leg 3 only a finish. Counted across the legs, leg 1
    // has points 1 and 2, leg 2 has 3 and 4, and leg 3 has 5.
    if (osuus < 3) {
      ASSERT_GE(Lisaa_Valiaikapiste(s, 2500, 1), 0);
      sarjat[s].Intermedpoints = 1;
    }
    // The empty first name lets the leg number, which starts from 1, be used directly as the
    // index; juoksijat leaves its first place unused for the same reason.
    const char* nimet[] = {"", "A", "B", "C"};
    juoksijat[osuus] = Kilpailija(101, nimet[osuus], "S");
    // The helper put the runner in sarja_, so the class is changed to that of the leg. The shared
    // TeamID and the leg number tie the runner to the team.
    kilpailijat[juoksijat[osuus]]->ClassID = static_cast<std::int16_t>(s);
    kilpailijat[juoksijat[osuus]]->TeamID = 1;
    kilpailijat[juoksijat[osuus]]->Legno = static_cast<std::uint8_t>(osuus);
  }
  const int b = juoksijat[2];
  ASSERT_GE(Aseta_Aikatietue(b, 2500, K10_00 + 1200000, AT_VALIAIKA), 0);  // 10:20:00
  kilpailijat[b]->Finishtime = K10_00 + 1800000;                          // 10:30:00

  // Distances run from the relay start: the 2500 m split of leg 2 comes after the 5000 m of leg 1
  // and shows as 7.500, and its finish as 10.000. Item data holds the point number above the
  // runner's slot.
  struct Tapaus {
    std::vector<int> liput;
    std::int32_t loppu;
    int piste;
    std::vector<std::string> rivit;
    std::vector<LPARAM> data;
  } tapaukset[] = {
      {{3, 4}, 86400000, 4,
       {"10.20.00,0; V 7.500; 101; V3-2; B", "10.30.00,0; V 10.000; 101; V3-2; B"},
       {(3 << 16) | b, (4 << 16) | b}},
      {{4}, 86400000, 4, {"10.30.00,0; V 10.000; 101; V3-2; B"}, {(4 << 16) | b}},
      // The finish lies past the range: the split only, and leg 3 still counts.
      {{3, 4}, K10_00 + 1500000, 5, {"10.20.00,0; V 7.500; 101; V3-2; B"}, {(3 << 16) | b}},
  };
  for (const Tapaus& t : tapaukset) {
    SendMessage(lista, LB_RESETCONTENT, 0, 0);
    // The flags are indexed by the running point number, so 3 and 4 select the split and finish of
    // leg 2.
    bool liput[AJANKERUUN_PISTEITA] = {};
    for (int l : t.liput) liput[l] = true;
    EXPECT_EQ(Tee_Ajankeruun_Osuusrivit(ikkuna, LISTA, joukkue, 0, t.loppu, liput, b), t.piste);
    std::vector<std::string> rivit;
    std::vector<LPARAM> data;
    const int n = static_cast<int>(SendMessage(lista, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char teksti[AJANKERUURIVI] = {};
      SendMessage(lista, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(teksti));
      rivit.emplace_back(teksti);
      data.push_back(SendMessage(lista, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
    }
    EXPECT_EQ(rivit, t.rivit);
    EXPECT_EQ(data, t.data);
  }
  // Not a relay: nothing.
  sarjat[viesti].Legs = 0;
  // The null flags show that a class without legs must be turned away before the flags are read.
  EXPECT_EQ(Tee_Ajankeruun_Osuusrivit(ikkuna, LISTA, joukkue, 0, 86400000, nullptr, b), 0);
  // Destroying the parent window also destroys the list inside it.
  DestroyWindow(ikkuna);
}

}  // namespace
