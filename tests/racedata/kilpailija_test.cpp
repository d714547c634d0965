/*
 * Exercises the in-memory competitor tables: their allocation, the handing out and reuse of slots,
 * adding, clearing and deleting records, the bib and pair searches, and the parsing of flag words
 * from text. The tests work on global state, chiefly kilpailijat, sarjat and the counters
 * poistettuja and muutoslaskuri. Record 0 of sarjat stands for the whole table, and its Athletes
 * is the number of slots handed out. Tables have to exist before a class is made, and a class
 * before a competitor. Message boxes are answered by a scripted responder that also records what
 * was shown.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "network/verkkosanomat.h"
#include "platform/testing.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/tekstikentat.h"
#include "splits/aikatietueet.h"
#include "support/testikansio.h"

namespace {

// Name is a fixed 32-byte field that need not end in a NUL, so the text is built from the length
// Kentta_Tekstiksi returns. The buffer of 40 has room for all 32 characters and a terminator.
std::string Nimi(const Kilpailija& k) {
  char teksti[40];
  const int pituus = Kentta_Tekstiksi(teksti, k.Name, sizeof k.Name);
  return std::string(teksti, static_cast<std::size_t>(pituus));
}

}  // namespace

// ---- Capacities -------------------------------------------------------------------

class Kisataulut : public Testikansio {
 protected:
  // The tests of this fixture allocate the tables themselves, so they are freed here. gtest runs
  // this also after a failed ASSERT, which keeps one test's tables from reaching the next.
  void TearDown() override {
    Vapauta_Testitaulut();
    Testikansio::TearDown();
  }
};

// Asking for 100 classes gives 101 records, because index 0 is taken by the totals record and real
// classes use 1 to 100.
TEST_F(Kisataulut, DefaultCapacities) {
  ASSERT_EQ(Varaa_Kisataulut(1200, 100), 0);
  EXPECT_EQ(Maximi, 1200);
  EXPECT_EQ(MaximiSarjat, 101);
  ASSERT_NE(sarjat, nullptr);
  ASSERT_NE(kilpailijat, nullptr);
  ASSERT_NE(muutetut_kilpailijat, nullptr);
  ASSERT_NE(muutetut_sarjat, nullptr);
  // Zeroed: no slots handed out, no classes, no records yet.
  EXPECT_EQ(sarjat[0].Athletes, 0);
  EXPECT_EQ(sarjat[100].Cluniqid, 0);
  for (int i = 0; i < Maximi; ++i) ASSERT_EQ(kilpailijat[i], nullptr);
  // One bit per record: 1200 competitors need 150 bytes and the loop reads (1200 + 15) / 8 = 151,
  // so the allocation must be at least that long. For 101 classes the same formula gives 14 bytes.
  for (int i = 0; i < (Maximi + 15) / 8; ++i) ASSERT_EQ(muutetut_kilpailijat[i], 0);
  for (int i = 0; i < (MaximiSarjat + 15) / 8; ++i) ASSERT_EQ(muutetut_sarjat[i], 0);
}

// The size is the request plus one, up to 1254. The requests 2000 and 1253 both end at 1254, while
// 1252 is the first below the limit and gives 1253.
TEST_F(Kisataulut, ClassTableIsCapped) {
  ASSERT_EQ(Varaa_Kisataulut(1200, 2000), 0);
  EXPECT_EQ(MaximiSarjat, 1254);
  sarjat[1253].Seqno = 1;  // the last record is addressable
  ASSERT_EQ(Varaa_Kisataulut(10, 1253), 0);
  EXPECT_EQ(MaximiSarjat, 1254);
  ASSERT_EQ(Varaa_Kisataulut(10, 1252), 0);
  EXPECT_EQ(MaximiSarjat, 1253);
}

// The second allocation is made without freeing first, and while slot 0 holds a record. Nothing of
// the old race may show through: the slot count is back to 0 and the slot pointer is null.
TEST_F(Kisataulut, ReallocationFreesTheOldTablesAndRecords) {
  ASSERT_EQ(Varaa_Kisataulut(5, 3), 0);
  const int sarja = Tee_Testisarja("M21");
  ASSERT_GE(Lisaa_Kilpailija(sarja, 1, "Eka", 0), 0);
  ASSERT_EQ(Varaa_Kisataulut(7, 4), 0);  // leak checks catch a lost record
  EXPECT_EQ(Maximi, 7);
  EXPECT_EQ(MaximiSarjat, 5);
  EXPECT_EQ(sarjat[0].Athletes, 0);
  EXPECT_EQ(kilpailijat[0], nullptr);
}

// The pointers must be null after freeing, since that is how later calls see that there are no
// tables. Asking for a slot then gives -1 instead of reading freed memory.
TEST_F(Kisataulut, FreeingLeavesNoTables) {
  ASSERT_EQ(Varaa_Kisataulut(5, 3), 0);
  Vapauta_Kisataulut();
  EXPECT_EQ(sarjat, nullptr);
  EXPECT_EQ(kilpailijat, nullptr);
  EXPECT_EQ(muutetut_kilpailijat, nullptr);
  EXPECT_EQ(muutetut_sarjat, nullptr);
  EXPECT_EQ(Varaa_Kilpailijapaikka(), -1);
  Vapauta_Kisataulut();  // twice is harmless
}

// A capacity of zero is refused before any table is set up, so sarjat stays null.
TEST_F(Kisataulut, BadCapacityFails) {
  EXPECT_EQ(Varaa_Kisataulut(0, 100), -1);
  EXPECT_EQ(sarjat, nullptr);
}

// ---- Slots ---------------------------------------------------------------------

class Kilpailijat : public Kisatesti {
 protected:
  // The base SetUp comes first because the two classes are created in its tables. The second
  // argument becomes the lowest bib of the class; EmptyClassFallsBackToFirstBib counts on the 100
  // given here.
  void SetUp() override {
    Kisatesti::SetUp();
    sarja = Tee_Testisarja("M21", 1);
    toinen = Tee_Testisarja("N21", 100);
  }
  int sarja = 0;
  int toinen = 0;
  // Declared in the fixture so that it is in place for every box a test brings up. Answers are
  // queued before the call that asks, and shown keeps the boxes in order.
  pftest::ScriptedResponder vastaaja;
};

// The count in sarjat[0].Athletes is also the index of the next unused slot. A record is allocated
// only when its slot is handed out, so kilpailijat[2] is still null after two calls.
TEST_F(Kilpailijat, SlotsAreHandedOutInOrder) {
  EXPECT_EQ(Varaa_Kilpailijapaikka(), 0);
  EXPECT_EQ(Varaa_Kilpailijapaikka(), 1);
  EXPECT_EQ(sarjat[0].Athletes, 2);
  ASSERT_NE(kilpailijat[1], nullptr);
  EXPECT_EQ(kilpailijat[2], nullptr);
}

TEST_F(Kilpailijat, FullTableGivesMinusOne) {
  // A new table of three slots replaces the one from SetUp, so the class has to be created again.
  // The old index in toinen must not be used after this.
  ASSERT_EQ(Varaa_Testitaulut(3, 5), 0);
  sarja = Tee_Testisarja("M21");
  for (int i = 0; i < 3; ++i) ASSERT_EQ(Lisaa_Kilpailija(sarja, i + 1, "X", 0), i);
  EXPECT_EQ(Varaa_Kilpailijapaikka(), -1);
  EXPECT_TRUE(vastaaja.shown.empty());  // only the adding shows a box
  EXPECT_EQ(Lisaa_Kilpailija(sarja, 9, "Y", 0), -1);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Lisäysvirhe");
  EXPECT_EQ(vastaaja.shown[0].caption, "Virhe");
  EXPECT_EQ(vastaaja.shown[0].flags, static_cast<UINT>(MB_OK));
}

// A deleted record keeps its slot and its time records until the slot is taken again. Reuse must
// hand the time records over to the free list, or they would be lost when the pointer is cleared.
TEST_F(Kilpailijat, DeletedSlotIsReusedWhenTheTableIsFull) {
  ASSERT_EQ(Varaa_Testitaulut(3, 5), 0);
  sarja = Tee_Testisarja("M21");
  for (int i = 0; i < 3; ++i) ASSERT_EQ(Lisaa_Kilpailija(sarja, i + 1, "X", 0), i);
  std::memcpy(kilpailijat[1]->Course, "Reitti A            ", 20);
  // A list of two time records that must go to the (empty) free list.
  ASSERT_EQ(vapaat_aikatietueet, nullptr);
  ASSERT_EQ(Aseta_Aikatietue(1, 5000, 36000000, 'V'), 1);
  ASSERT_EQ(Aseta_Aikatietue(1, 2500, 35000000, 'V'), 1);
  Aikatietue* eka = kilpailijat[1]->Aikatietueet;
  ASSERT_NE(eka, nullptr);
  // The return value is the number of competitors left in the class, here 3 - 1 = 2. Negative
  // values are kept for refusals.
  ASSERT_EQ(Poista_Kilpailija(1, 1, 0), 2);
  EXPECT_EQ(poistettuja, 1);

  EXPECT_EQ(Varaa_Kilpailijapaikka(), 1);
  EXPECT_EQ(poistettuja, 0);
  EXPECT_EQ(kilpailijat[1]->Aikatietueet, nullptr);
  ASSERT_NE(vapaat_aikatietueet, nullptr);
  // The competitor's list was eka followed by the record with key 2500. Moving them one at a time
  // to the front of the free list reverses them, so 2500 now comes first and eka ends the list.
  EXPECT_EQ(vapaat_aikatietueet->Avain, 2500);
  EXPECT_EQ(vapaat_aikatietueet->Seuraava, eka);
  EXPECT_EQ(eka->Seuraava, nullptr);
  EXPECT_EQ(std::string(kilpailijat[1]->Course, 8), "Reitti A");  // kept for the new owner
  EXPECT_EQ(sarjat[0].Athletes, 3);
  EXPECT_EQ(Varaa_Kilpailijapaikka(), -1);
}

// The count in poistettuja only tells that a search for a deleted record is worth making. When the
// search finds none, the count is set right to 0 and the next unused slot, here 1, is given.
TEST_F(Kilpailijat, StaleDeletedCountFallsBackToANewSlot) {
  ASSERT_EQ(Lisaa_Kilpailija(sarja, 1, "A", 0), 0);
  poistettuja = 2;  // no deleted record exists
  EXPECT_EQ(Varaa_Kilpailijapaikka(), 1);
  EXPECT_EQ(poistettuja, 0);
}

// Text fields of a new record are filled with blanks and not with zeros, so an unset club reads as
// 36 spaces. One addition raises muutoslaskuri by exactly one.
TEST_F(Kilpailijat, AddSetsClassBibNameAndCounter) {
  const std::uint32_t ennen = muutoslaskuri;
  const int k = Lisaa_Kilpailija(sarja, 17, "Virtanen Matti", 0);
  ASSERT_EQ(k, 0);
  const Kilpailija& r = *kilpailijat[k];
  EXPECT_EQ(r.ClassID, sarja);
  EXPECT_EQ(r.Bib, 17);
  EXPECT_EQ(Nimi(r), "Virtanen Matti");
  EXPECT_EQ(std::string(r.Clubname, 36), std::string(36, ' '));
  EXPECT_EQ(r.TeamID, 0);
  EXPECT_EQ(r.Flags, 0u);
  EXPECT_EQ(muutoslaskuri, ennen + 1);
}

// Class 0 marks a deleted record and MaximiSarjat is one past the last class, so neither can own a
// competitor. The refusal comes before a slot is taken, which the unchanged slot count shows.
TEST_F(Kilpailijat, BadClassIsRefused) {
  EXPECT_EQ(Lisaa_Kilpailija(0, 1, "A", 0), -1);
  EXPECT_EQ(Lisaa_Kilpailija(MaximiSarjat, 1, "A", 0), -1);
  EXPECT_EQ(sarjat[0].Athletes, 0);
}

struct VapaaNumeroTapaus {
  int ensimmainen;       // FirstBib of the class
  std::vector<int> numerot;  // bibs already in the class
  int odotettu;
};
// gtest finds this function by argument-dependent lookup and uses it when it prints the parameter;
// otherwise it would print the raw bytes of the struct.
void PrintTo(const VapaaNumeroTapaus& t, std::ostream* os) {
  *os << "eka" << t.ensimmainen << "_numeroita" << t.numerot.size();
}

// Kilpailijat is already a gtest fixture, so only the parameter interface is added. TestWithParam
// would bring in a second Test base class.
class VapaaNumero : public Kilpailijat, public ::testing::WithParamInterface<VapaaNumeroTapaus> {};

// A bib of 0 with the last argument 1 asks for a free number. The lowest bib of the class minus
// one is used while that lowest is above 1, as 5 - 1 = 4; otherwise it is the highest plus one, as
// 9 + 1 = 10, and gaps are not filled. In an empty class FirstBib stands for both, so 50 gives 49
// and 1 gives 2.
TEST_P(VapaaNumero, NextFreeBib) {
  const auto& t = GetParam();
  sarjat[sarja].FirstBib = static_cast<std::uint16_t>(t.ensimmainen);
  for (int n : t.numerot) ASSERT_GE(Lisaa_Kilpailija(sarja, n, "Vanha", 0), 0);
  // If this bib 3 were counted, the case 5, 8, 12 would give 2 instead of 4.
  ASSERT_GE(Lisaa_Kilpailija(toinen, 3, "Muu sarja", 0), 0);  // other classes do not count
  const int k = Lisaa_Kilpailija(sarja, 0, "Uusi", 1);
  ASSERT_GE(k, 0);
  EXPECT_EQ(kilpailijat[k]->Bib, t.odotettu);
}

INSTANTIATE_TEST_SUITE_P(Tapaukset, VapaaNumero,
                         ::testing::Values(VapaaNumeroTapaus{1, {5, 8, 12}, 4},    // below the lowest
                                           VapaaNumeroTapaus{1, {1, 2, 9}, 10},    // highest + 1
                                           VapaaNumeroTapaus{1, {}, 2},            // empty class
                                           VapaaNumeroTapaus{50, {}, 49},          // empty: below FirstBib
                                           VapaaNumeroTapaus{1, {2, 7}, 1}));

// A new id is one above the highest in use, so the 40 set by hand makes the next one 41. Classes
// of individuals leave the id at 0.
TEST_F(Kilpailijat, TeamClassGivesNewTeamIds) {
  sarjat[toinen].LiputB = SARJATYYPPI_JOUKKUE;
  const int a = Lisaa_Kilpailija(toinen, 1, "Joukkue A", 0);
  const int b = Lisaa_Kilpailija(toinen, 2, "Joukkue B", 0);
  const int c = Lisaa_Kilpailija(sarja, 3, "Yksilö", 0);
  EXPECT_EQ(kilpailijat[a]->TeamID, 1);
  EXPECT_EQ(kilpailijat[b]->TeamID, 2);
  EXPECT_EQ(kilpailijat[c]->TeamID, 0);
  kilpailijat[c]->TeamID = 40;
  sarjat[sarja].LiputB = SARJA_B_ERILLINEN_KOKOONPANO;  // a separate line-up also gets ids
  const int d = Lisaa_Kilpailija(sarja, 4, "Kokoonpano", 0);
  EXPECT_EQ(kilpailijat[d]->TeamID, 41);
}

// In a class already drawn the added competitor has no place in the start order, so the record is
// flagged and its start time set to EI_AIKAA rather than 0, which would read as midnight. The same
// call in the undrawn class sets no flag.
TEST_F(Kilpailijat, LateEntryToADrawnClass) {
  sarjat[sarja].LiputA |= SARJA_A_ARVOTTU;
  ASSERT_GE(Lisaa_Kilpailija(sarja, 1, "A", 0), 0);
  ASSERT_GE(Lisaa_Kilpailija(sarja, 2, "B", 0), 0);
  const int k = Lisaa_Kilpailija(sarja, 3, "Myöhäinen", 0);
  EXPECT_NE(kilpailijat[k]->Flags & TILA_JALKI_ILMOITTAUTUNUT, 0u);
  EXPECT_EQ(kilpailijat[k]->Starttime, static_cast<std::uint32_t>(EI_AIKAA));
  EXPECT_EQ(sarjat[sarja].Athletes, 3);
  const int muu = Lisaa_Kilpailija(toinen, 100, "Ei arvottu", 0);
  EXPECT_EQ(kilpailijat[muu]->Flags & TILA_JALKI_ILMOITTAUTUNUT, 0u);
}

// ---- Clearing -------------------------------------------------------------------

class Tyhjennys : public Kilpailijat {
 protected:
  // Gives a record with every byte 0x5A, so that a cleared byte and an untouched one can be told
  // apart. ClassID is put back because the clearing finds the record type through the class. The
  // time list pointer is overwritten too, so the record has to be cleared before anything follows
  // that pointer.
  Kilpailija* Taytetty(int tyyppi) {
    sarjat[sarja].Lajin_Tietuetyyppi = static_cast<std::uint8_t>(tyyppi);
    const int k = Lisaa_Kilpailija(sarja, 5, "Nimi", 0);
    Kilpailija* r = kilpailijat[k];
    std::memset(r, 0x5A, sizeof *r);
    r->ClassID = static_cast<std::int16_t>(sarja);
    return r;
  }
  // Offsets are bytes from the start of the record, and loppu is not included. The tests thereby
  // fix the layout too: moving a field in Kilpailija breaks them.
  static bool Nollaa(const Kilpailija* r, int alku, int loppu) {
    const auto* t = reinterpret_cast<const unsigned char*>(r);
    for (int i = alku; i < loppu; ++i)
      if (t[i] != 0) return false;
    return true;
  }
  static bool Ennallaan(const Kilpailija* r, int alku, int loppu) {
    const auto* t = reinterpret_cast<const unsigned char*>(r);
    for (int i = alku; i < loppu; ++i)
      if (t[i] != 0x5A) return false;
    return true;
  }
};

// The ranges cover the record from byte 0 to the end of the 40-byte tail at 280. With record type
// 0 that whole tail is cleared.
TEST_F(Tyhjennys, CommonFields) {
  Kilpailija* r = Taytetty(0);
  EXPECT_EQ(Tyhjenna_Kilpailija(r), 0);
  EXPECT_TRUE(Nollaa(r, 0, 20));        // Penalty .. Statresult
  EXPECT_TRUE(Ennallaan(r, 20, 24));    // Changes
  EXPECT_TRUE(Nollaa(r, 24, 36));       // Points, Rankpoints, Timepoints
  EXPECT_TRUE(Ennallaan(r, 36, 40));    // Nopeus
  EXPECT_TRUE(Nollaa(r, 40, 42));       // Pair
  EXPECT_TRUE(Ennallaan(r, 42, 44));    // RaceDays
  EXPECT_EQ(r->ClassID, sarja);
  EXPECT_TRUE(Ennallaan(r, 46, 48));    // Bib
  EXPECT_TRUE(Nollaa(r, 48, 54));       // Rank, Rounds, Parts
  EXPECT_TRUE(Ennallaan(r, 54, 56));    // Arvontaluku
  EXPECT_TRUE(Nollaa(r, 56, 60));       // Yearofbirth, TeamID
  EXPECT_EQ(std::string(r->Name, 32), std::string(32, ' '));
  EXPECT_TRUE(Nollaa(r, 92, 100));      // Lisence
  EXPECT_EQ(std::string(r->Clubname, 36), std::string(36, ' '));
  EXPECT_EQ(std::string(r->Info, 36), std::string(36, ' '));
  EXPECT_TRUE(Ennallaan(r, 172, 192));  // Course
  EXPECT_TRUE(Nollaa(r, 192, 212));     // Tag, Transponder2
  EXPECT_EQ(std::string(r->Fiscode, 10), std::string(10, ' '));
  EXPECT_EQ(std::string(r->Nation, 8), std::string(8, ' '));
  EXPECT_TRUE(Nollaa(r, 230, 234));     // Gender, Lane, Drawslot, Legno
  EXPECT_TRUE(Ennallaan(r, 234, 236));  // birth month and day
  EXPECT_TRUE(Nollaa(r, 236, 240));     // Flags
  EXPECT_TRUE(Nollaa(r, 240, 280));     // tail of another type
  EXPECT_EQ(r->Aikatietueet, nullptr);
}

// The tail starts at byte 240 and its meaning depends on the class's record type, so each type
// clears only its own fields: 8 bytes, 4 bytes from 252, two separate ranges, and all 40. Each
// round adds a further record instead of reusing the one already cleared.
TEST_F(Tyhjennys, TailByRecordType) {
  Kilpailija* r = Taytetty(TIETUETYYPPI_HIIHTO);
  Tyhjenna_Kilpailija(r);
  EXPECT_TRUE(Nollaa(r, 240, 248));
  EXPECT_TRUE(Ennallaan(r, 248, 280));

  r = Taytetty(TIETUETYYPPI_AIKA_JA_SAKOT);
  Tyhjenna_Kilpailija(r);
  EXPECT_TRUE(Ennallaan(r, 240, 252));
  EXPECT_TRUE(Nollaa(r, 252, 256));
  EXPECT_TRUE(Ennallaan(r, 256, 280));

  r = Taytetty(TIETUETYYPPI_HIRVENHIIHTO);
  Tyhjenna_Kilpailija(r);
  EXPECT_TRUE(Nollaa(r, 240, 244));
  EXPECT_TRUE(Ennallaan(r, 244, 248));  // the control numbers stay
  EXPECT_TRUE(Nollaa(r, 248, 264));
  EXPECT_TRUE(Ennallaan(r, 264, 280));

  r = Taytetty(TIETUETYYPPI_YLEISURHEILU);
  Tyhjenna_Kilpailija(r);
  EXPECT_TRUE(Nollaa(r, 240, 280));
}

// ---- Deleting -------------------------------------------------------------------

TEST_F(Kilpailijat, DeleteAsksAndDeclineKeepsTheRecord) {
  // With 0 as the second argument the deletion asks first. Answering No gives -4 and must leave
  // the class, both counts and the change counter as they were.
  ASSERT_EQ(Lisaa_Kilpailija(sarja, 1, "Eka", 0), 0);
  ASSERT_EQ(Lisaa_Kilpailija(sarja, 7, "Virtanen Matti", 0), 1);
  sarjat[sarja].Athletes = 2;
  const std::uint32_t ennen = muutoslaskuri;
  vastaaja.Queue(IDNO);
  EXPECT_EQ(Poista_Kilpailija(1, 0, 0), -4);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Nro 7 (karsina=1)  Virtanen Matti");
  EXPECT_EQ(vastaaja.shown[0].caption, "Kilpailija poistetaan");
  // The low four bits of the flags hold the button set; the mask leaves out the icon and the
  // default button.
  EXPECT_EQ(vastaaja.shown[0].flags & 0xF, static_cast<UINT>(MB_YESNO));
  EXPECT_EQ(kilpailijat[1]->ClassID, sarja);
  EXPECT_EQ(poistettuja, 0);
  EXPECT_EQ(sarjat[sarja].Athletes, 2);
  EXPECT_EQ(muutoslaskuri, ennen);

  vastaaja.Queue(IDYES);
  EXPECT_EQ(Poista_Kilpailija(1, 0, 0), 1);
  // Class 0 is the deletion mark. The record itself stays allocated in its slot.
  EXPECT_EQ(kilpailijat[1]->ClassID, 0);
  EXPECT_EQ(kilpailijat[1]->Bib, 7);  // the rest stays until reuse
  EXPECT_EQ(poistettuja, 1);
  EXPECT_EQ(sarjat[sarja].Athletes, 1);
  EXPECT_EQ(muutoslaskuri, ennen + 1);
}

TEST_F(Kilpailijat, QuietDeleteAsksNothing) {
  ASSERT_EQ(Lisaa_Kilpailija(sarja, 1, "Eka", 0), 0);
  // The 0 returned here means that nobody is left in the class; it is not an error code.
  EXPECT_EQ(Poista_Kilpailija(0, 1, 1), 0);
  EXPECT_TRUE(vastaaja.shown.empty());
}

TEST_F(Kilpailijat, BadOrDeletedSlotGivesMinusOne) {
  ASSERT_EQ(Lisaa_Kilpailija(sarja, 1, "Eka", 0), 0);
  EXPECT_EQ(Poista_Kilpailija(-1, 1, 0), -1);
  // One competitor has been added, so slot 1 is the first not yet handed out and has no record to
  // delete.
  EXPECT_EQ(Poista_Kilpailija(1, 1, 0), -1);  // above the high-water mark
  EXPECT_EQ(Poista_Kilpailija(0, 1, 0), 0);
  EXPECT_EQ(Poista_Kilpailija(0, 1, 0), -1);  // already deleted: counts stay right
  EXPECT_EQ(poistettuja, 1);
  EXPECT_EQ(sarjat[0].Athletes, 1);
}

// Three members share one id, and the fourth record gets it by hand in a class of individuals.
// Deleting one member dissolves the whole team: the others go back to 0.
TEST_F(Kilpailijat, DeletingATeamMemberReleasesTheTeam) {
  sarjat[toinen].LiputB = SARJATYYPPI_JOUKKUE;
  const int a = Lisaa_Kilpailija(toinen, 1, "Jäsen 1", 0);
  const int b = Lisaa_Kilpailija(toinen, 2, "Jäsen 2", 0);
  const int c = Lisaa_Kilpailija(toinen, 3, "Jäsen 3", 0);
  const int muu = Lisaa_Kilpailija(sarja, 4, "Muu", 0);
  kilpailijat[b]->TeamID = kilpailijat[a]->TeamID;
  kilpailijat[c]->TeamID = kilpailijat[a]->TeamID;
  kilpailijat[muu]->TeamID = kilpailijat[a]->TeamID;
  const int joukkue = kilpailijat[a]->TeamID;
  // Without this check the expectations of 0 below would hold even if no id had ever been given.
  ASSERT_NE(joukkue, 0);

  EXPECT_EQ(Poista_Kilpailija(a, 1, 0), 2);
  EXPECT_EQ(kilpailijat[b]->TeamID, 0);
  EXPECT_EQ(kilpailijat[c]->TeamID, 0);
  EXPECT_EQ(kilpailijat[muu]->TeamID, 0);  // every record in use that carries the id
}

// The class of the deleted competitor decides. This one is not a team class, so the other holder
// of id 5 keeps it.
TEST_F(Kilpailijat, TeamIdsStayInOtherClassTypes) {
  const int a = Lisaa_Kilpailija(sarja, 1, "A", 0);
  const int b = Lisaa_Kilpailija(sarja, 2, "B", 0);
  kilpailijat[a]->TeamID = 5;
  kilpailijat[b]->TeamID = 5;
  Poista_Kilpailija(a, 1, 0);
  EXPECT_EQ(kilpailijat[b]->TeamID, 5);
}

TEST_F(Kilpailijat, ReleaseSkipsDeletedRecords) {
  const int a = Lisaa_Kilpailija(sarja, 1, "A", 0);
  const int b = Lisaa_Kilpailija(sarja, 2, "B", 0);
  kilpailijat[a]->TeamID = 9;
  kilpailijat[b]->TeamID = 9;
  // Marks the record deleted without going through Poista_Kilpailija, so that only the release
  // itself is tested.
  kilpailijat[a]->ClassID = 0;
  Vapauta_Joukkueen_Jasenet(9);
  EXPECT_EQ(kilpailijat[a]->TeamID, 9);
  EXPECT_EQ(kilpailijat[b]->TeamID, 0);
}

// ---- Bib and pair helpers ---------------------------------------------------------

TEST_F(Kilpailijat, BibHelpers) {
  // A value unlike every bib below, so a result of 500 would reveal that a search found nothing
  // and fell back to it.
  sarjat[0].FirstBib = 500;
  const int a = Lisaa_Kilpailija(sarja, 10, "A", 0);
  Lisaa_Kilpailija(sarja, 30, "B", 0);
  Lisaa_Kilpailija(toinen, 200, "C", 0);
  const int d = Lisaa_Kilpailija(toinen, 5, "D", 0);
  Poista_Kilpailija(d, 1, 0);

  // The second argument is a slot to leave out, and -1 leaves out none. Without slot a, which has
  // bib 10, the lowest in the class is 30.
  EXPECT_EQ(Pienin_Numero(sarja, -1), 10);
  EXPECT_EQ(Pienin_Numero(sarja, a), 30);
  EXPECT_EQ(Pienin_Numero(toinen, -1), 200);
  EXPECT_EQ(Pienin_Numero(0, -1), 5);  // all records, the deleted one too
  EXPECT_EQ(Anna_Suurin_Numero(sarja), 30);
  EXPECT_EQ(Anna_Suurin_Numero(0), 200);
  EXPECT_EQ(Loytyyko_Numero(sarja, 30), 30);
  EXPECT_EQ(Loytyyko_Numero(sarja, 200), 0);
  EXPECT_EQ(Loytyyko_Numero(0, 200), 200);
  EXPECT_EQ(Loytyyko_Numero(0, 5), 5);  // deleted records count in class 0
  EXPECT_EQ(Loytyyko_Numero(toinen, 5), 0);

  sarjat[toinen].LiputA |= SARJA_A_RAJATTU;  // a limited class is left out of class 0
  EXPECT_EQ(Anna_Suurin_Numero(0), 30);
  EXPECT_EQ(Anna_Suurin_Numero(toinen), 200);
}

TEST_F(Kilpailijat, EmptyClassFallsBackToFirstBib) {
  sarjat[0].FirstBib = 700;
  EXPECT_EQ(Pienin_Numero(toinen, -1), 100);
  EXPECT_EQ(Anna_Suurin_Numero(toinen), 100);
  EXPECT_EQ(Pienin_Numero(0, -1), 700);
  EXPECT_EQ(Anna_Suurin_Numero(0), 700);
}

// Bibs are signed 16-bit numbers. Compared as unsigned, -3 would be 65533 and come out as the
// highest instead of the lowest.
TEST_F(Kilpailijat, BibsCompareSigned) {
  const int a = Lisaa_Kilpailija(sarja, 5, "A", 0);
  const int b = Lisaa_Kilpailija(sarja, 6, "B", 0);
  kilpailijat[a]->Bib = -3;
  kilpailijat[b]->Bib = 32767;
  EXPECT_EQ(Pienin_Numero(sarja, -1), -3);
  EXPECT_EQ(Anna_Suurin_Numero(sarja), 32767);
}

// Without any pairs the result is 0. Unlike the highest bib, which a limited class still gives
// when asked for directly, the pair numbers of a limited class are 0 even then.
TEST_F(Kilpailijat, PairHelpers) {
  EXPECT_EQ(Anna_Pienin_Parinumero(sarja), 0);
  EXPECT_EQ(Anna_Suurin_Parinumero(0), 0);
  const int a = Lisaa_Kilpailija(sarja, 1, "A", 0);
  const int b = Lisaa_Kilpailija(sarja, 2, "B", 0);
  const int c = Lisaa_Kilpailija(toinen, 3, "C", 0);
  kilpailijat[a]->Pair = 4;
  kilpailijat[b]->Pair = 9;
  kilpailijat[c]->Pair = 2;
  EXPECT_EQ(Anna_Pienin_Parinumero(sarja), 4);
  EXPECT_EQ(Anna_Suurin_Parinumero(sarja), 9);
  EXPECT_EQ(Anna_Pienin_Parinumero(0), 2);
  EXPECT_EQ(Anna_Suurin_Parinumero(0), 9);
  sarjat[sarja].LiputA |= SARJA_A_RAJATTU;
  EXPECT_EQ(Anna_Pienin_Parinumero(sarja), 0);
  EXPECT_EQ(Anna_Suurin_Parinumero(sarja), 0);
  EXPECT_EQ(Anna_Suurin_Parinumero(0), 2);
  // The first class is limited by now, so this is the only pair class 0 still sees.
  kilpailijat[c]->Pair = 0xFFFF;  // -1 as a signed number
  EXPECT_EQ(Anna_Pienin_Parinumero(0), -1);
}

// ---- Status letters and class flags ------------------------------------------------

struct TilaTapaus {
  std::uint32_t ennen;
  std::string teksti;
  std::uint32_t jalkeen;
};
void PrintTo(const TilaTapaus& t, std::ostream* os) {
  std::string nimi = t.teksti.empty() ? std::string("tyhja") : t.teksti;
  for (char& c : nimi)
    if (c == ' ') c = '_';
  *os << nimi;
}

class TilaTekstista : public ::testing::TestWithParam<TilaTapaus> {};

// Letters are combined into the word already there, while a hexadecimal number replaces it. That
// is why 0x100 with p gives 0x141, but 0xFFFF with 00000041 gives 0x41.
TEST_P(TilaTekstista, LettersOrHexadecimal) {
  const auto& t = GetParam();
  Kilpailija k{};
  k.Flags = t.ennen;
  EXPECT_EQ(Lue_Kilpailijan_Tila_Tekstista(&k, t.teksti.c_str()), 0);
  EXPECT_EQ(+k.Flags, t.jalkeen) << t.teksti;
}

INSTANTIATE_TEST_SUITE_P(
    Tapaukset, TilaTekstista,
    ::testing::Values(TilaTapaus{0, "Hk", 0x31},                 // bits 0, 4 and 5
                      TilaTapaus{0x100, "p", 0x141},             // letters add to the word
                      TilaTapaus{0, "u", 0x1000},
                      TilaTapaus{0, "x H", 0x21},                // other characters ignored
                      TilaTapaus{0xFFFF, "00000041", 0x41},      // the whole word replaced
                      TilaTapaus{0x8, "ff", 0xFF},
                      TilaTapaus{0x8, "", 0x8},                  // empty: unchanged
                      TilaTapaus{0x8, "xyz", 0x8}));             // not a number: unchanged

class SarjanLiput : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    sarja = Tee_Testisarja("M21");
    // The pointer goes straight into the class table, so it holds only until the tables are
    // allocated again.
    s = &sarjat[sarja];
  }
  int sarja = 0;
  Sarja* s = nullptr;
};

TEST_F(SarjanLiput, FlagWordsFromText) {
  // A and B are read as eight digits from the highest down, so a text that ends early leaves zeros
  // at the low end: 12 becomes 0x12000000. C takes sixteen digits as bytes in storage order, so 01
  // 02 03 04 reads back as 0x04030201 and the rest goes into D.
  const struct {
    bool vieras;  // a class index past the table
    // The words before the call. Rows give them values where the text must leave a word alone or
    // replace all of it.
    std::uint32_t a0, b0, c0, d0;
    const char* teksti;
    int tulos;
    std::uint32_t a, b, c, d;
    unsigned tietuetyyppi;  // byte 1 of word C
  } rivit[] = {
      {false, 0, 0, 0, 0, "A=8000000f B=12345678", 0, 0x8000000Fu, 0x12345678u, 0, 0, 0},
      // Words C and D in storage order.
      {false, 0, 0, 0, 0, "C=0102030405060708", 0, 0, 0, 0x04030201u, 0x08070605u, 2},
      // A non-digit counts as zero.
      {false, 0xFFFFFFFFu, 0, 0, 0, "A=0000000Z", 0, 0, 0, 0, 0, 0},
      // A missing '=' ends with -1; items before the fault stay.
      {false, 0, 7, 0, 0, "Ax", -1, 0, 7, 0, 0, 0},
      {false, 0, 7, 0, 0, "A=00000001 Bx B=00000009", -1, 1, 7, 0, 0, 0},
      // A text ending inside an item.
      {false, 0, 0, 0, 0, "B=12", 0, 0, 0x12000000u, 0, 0, 0},
      // Only capital letters start items.
      {false, 0x11111111u, 0x22222222u, 0x33333333u, 0x44444444u, "xyz; a=1", 0, 0x11111111u, 0x22222222u,
       0x33333333u, 0x44444444u, 0x33},
      {true, 0, 0, 0, 0, "A=1", -1, 0, 0, 0, 0, 0},
  };
  for (const auto& r : rivit) {
    SCOPED_TRACE(r.teksti);
    s->LiputA = r.a0;
    s->LiputB = r.b0;
    s->LiputC = r.c0;
    s->LiputD = r.d0;
    EXPECT_EQ(Lue_Sarjan_Liput_Tekstista(r.vieras ? MaximiSarjat : sarja, r.teksti), r.tulos);
    EXPECT_EQ(+s->LiputA, r.a);
    EXPECT_EQ(+s->LiputB, r.b);
    EXPECT_EQ(+s->LiputC, r.c);
    EXPECT_EQ(+s->LiputD, r.d);
    EXPECT_EQ(unsigned{s->Lajin_Tietuetyyppi}, r.tietuetyyppi);
    // The record type is read both as a field and from word C by mask and shift. The two must
    // agree, because they are the same byte in storage: for 0x04030201 it is 2.
    EXPECT_EQ((+s->LiputC & SARJA_C_TIETUETYYPPI_MASKI) >> SARJA_C_TIETUETYYPPI_SIIRTO, r.tietuetyyppi);
  }
}
