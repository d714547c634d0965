// The virtual-class file ".ESR": its lines, reading them back, and its place
// in saving and opening the race.
#include "classes/lisasarjatiedosto.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "classes/sarjataulukko.h"
#include "platform/testing.h"
#include "racedata/aloita_alusta.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/sarjavalinnat.h"
#include "support/testikansio.h"
#include "support/tiedostokokoraja.h"

namespace {

using namespace std::string_literals;

// Checks how virtual-class memberships travel between the tables in memory and the text file
// beside the race file. The fixture makes two ordinary and two virtual classes; a test then adds
// competitors, sets memberships by class number and slot, and compares either the exact bytes
// written or the (class, slot) pairs read back. Codes on a line are matched to classes while it is
// read, so the classes must exist by then. Later tests take the same data through saving, clearing
// and opening a whole race.
class Lisasarjatiedosto : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // An ASSERT in the base SetUp returns from that function alone, so its failure has to be asked
    // for here before classes are made.
    ASSERT_FALSE(HasFatalFailure());
    h21 = Tee_Testisarja("H21");
    d21 = Tee_Testisarja("D21");
    v1 = Virtuaalinen("V1");
    v2 = Virtuaalinen("V2");
    ASSERT_GT(v2, 0);
  }

  static int Virtuaalinen(const char* koodi) {
    const int s = Tee_Testisarja(koodi);
    if (s > 0) sarjat[s].LiputB = SARJATYYPPI_VIRTUAALI;
    return s;
  }
  static int Uusi(int sarja, int numero) {
    const int k = Lisaa_Kilpailija(sarja, numero, "Rinne Aamu", 0);
    // EXPECT, since ASSERT cannot be used in a function that returns a value; a failed add
    // therefore reaches the caller as a negative slot.
    EXPECT_GE(k, 0);
    return k;
  }
  std::string Kisa() const { return Polku("kisa.dat"); }
  std::string Esr() const { return Polku("kisa.ESR"); }
  bool Esr_On() const {
    struct stat tila;
    return stat(Esr().c_str(), &tila) == 0;
  }
  // The names in the folder that begin with the file's name, sorted.
  std::vector<std::string> Tiedostot() const {
    // The prefix test also catches a longer name that starts with kisa.ESR, so a leftover named
    // that way would show. readdir gives no fixed order, hence the sort.
    std::vector<std::string> nimet;
    if (DIR* kansio = opendir(Kansio().c_str())) {
      while (const dirent* e = readdir(kansio))
        if (std::string(e->d_name).rfind("kisa.ESR", 0) == 0) nimet.emplace_back(e->d_name);
      closedir(kansio);
    }
    std::sort(nimet.begin(), nimet.end());
    return nimet;
  }
  // Every membership as (class, slot).
  static std::set<std::pair<int, int>> Jasenyydet() {
    std::set<std::pair<int, int>> tulos;
    for (int s = 1; s <= Sarjojen_Maara(); ++s)
      for (int k = 0; k < Kilpailijoita_Varattu(); ++k)
        if (Kuuluu_Virtuaalisarjaan(s, k)) tulos.emplace(s, k);
    return tulos;
  }

  int h21 = 0, d21 = 0, v1 = 0, v2 = 0;
};

TEST_F(Lisasarjatiedosto, BibSevenOfH21InTwoClassesGivesOneLine) {
  Uusi(h21, 3);
  const int k = Uusi(h21, 7);
  ASSERT_GE(Lisaa_Virtuaalisarjaan(v1, k), 0);
  ASSERT_GE(Lisaa_Virtuaalisarjaan(v2, k), 0);
  EXPECT_EQ(Kirjoita_Lisasarjatiedosto(Kisa().c_str()), 1);
  // Two characters, the code padded to 8, a semicolon and the bib with its blanks make 2 + 8 + 1 +
  // 4 = 15; two class fields of 10 bring the line to 35.
  const std::string rivi = "E H21     ; 7  ;V1       ;V2       ";
  ASSERT_EQ(rivi.size(), 35u);
  EXPECT_EQ(Lue_Tiedosto(Esr()), rivi + "\r\n");
}

// A line holds at most eleven class fields: with bib -12 it is 17 + 11 * 10 = 127 characters, and
// the twelfth class starts a second line that repeats the code and bib. The result counts lines,
// not competitors.
TEST_F(Lisasarjatiedosto, TwelveMembershipsGiveLinesOfElevenAndOne) {
  const int k = Uusi(d21, -12);
  std::vector<int> luokat = {v1, v2};
  for (int i = 3; i <= 12; ++i) luokat.push_back(Virtuaalinen(("V" + std::to_string(i)).c_str()));
  for (const int s : luokat) ASSERT_GE(Lisaa_Virtuaalisarjaan(s, k), 0);
  EXPECT_EQ(Kirjoita_Lisasarjatiedosto(Kisa().c_str()), 2);
  EXPECT_EQ(Lue_Tiedosto(Esr()),
            "E D21     ; -12  ;V1       ;V2       ;V3       ;V4       ;V5       ;V6       ;V7       ;V8       "
            ";V9       ;V10      ;V11      \r\n"
            "E D21     ; -12  ;V12      \r\n");
}

// H21 was made before D21, yet D21's line comes first because its competitor took the earlier
// slot.
TEST_F(Lisasarjatiedosto, LinesInSlotOrderWithoutTheOnesOutside) {
  const int a = Uusi(d21, 5);
  Uusi(h21, 6);  // no membership
  const int c = Uusi(h21, 5);
  const int poistettu = Uusi(h21, 9);
  ASSERT_GE(Lisaa_Virtuaalisarjaan(v2, a), 0);
  ASSERT_GE(Lisaa_Virtuaalisarjaan(v1, c), 0);
  ASSERT_GE(Lisaa_Virtuaalisarjaan(v1, poistettu), 0);
  kilpailijat[poistettu]->ClassID = 0;  // a deleted slot keeps its bit but is left out
  EXPECT_EQ(Kirjoita_Lisasarjatiedosto(Kisa().c_str()), 2);
  EXPECT_EQ(Lue_Tiedosto(Esr()), "E D21     ; 5  ;V2       \r\nE H21     ; 5  ;V1       \r\n");
}

// Memberships are kept by slot, not by person, so deletion has to clear them or the next
// competitor in the slot would inherit V1.
TEST_F(Lisasarjatiedosto, ACompetitorInADeletedSlotStartsWithoutMemberships) {
  const int vanha = Uusi(h21, 4);
  ASSERT_GE(Lisaa_Virtuaalisarjaan(v1, vanha), 0);
  ASSERT_GE(Lisaa_Virtuaalisarjaan(v2, Uusi(d21, 2)), 0);
  pftest::ScriptedResponder vastaaja;
  ASSERT_GE(Poista_Kilpailija(vanha, 1, 0), 0);
  const int uusi = Uusi(d21, 5);
  ASSERT_EQ(uusi, vanha);
  EXPECT_EQ(Kuuluu_Virtuaalisarjaan(v1, uusi), 0);
  EXPECT_EQ(Kirjoita_Lisasarjatiedosto(Kisa().c_str()), 1);
  EXPECT_EQ(Lue_Tiedosto(Esr()), "E D21     ; 2  ;V2       \r\n");
}

TEST_F(Lisasarjatiedosto, ACodeFieldEndedByNulComesBackRightAligned) {
  // Eight bytes are copied so that NULs fill the rest of the field. Such a code is written with
  // blanks in front, while V1 keeps the blanks behind it.
  std::memcpy(sarjat[h21].Class, "H21\0\0\0\0\0", 8);
  std::memcpy(sarjat[v2].Class, "V2\0\0\0\0\0\0", 8);
  const int k = Uusi(h21, 7);
  ASSERT_GE(Lisaa_Virtuaalisarjaan(v1, k), 0);
  ASSERT_GE(Lisaa_Virtuaalisarjaan(v2, k), 0);
  EXPECT_EQ(Kirjoita_Lisasarjatiedosto(Kisa().c_str()), 1);
  EXPECT_EQ(Lue_Tiedosto(Esr()), "E      H21; 7  ;V1       ;      V2 \r\n");
  Poista_Lisasarjasta(v1, k);
  Poista_Lisasarjasta(v2, k);
  EXPECT_EQ(Lue_Lisasarjatiedosto(Kisa().c_str()), 1);
  EXPECT_EQ(Jasenyydet(), (std::set<std::pair<int, int>>{{v1, k}, {v2, k}}));
}

TEST_F(Lisasarjatiedosto, ADeletedCompetitorLeavesItsVirtualClasses) {
  const int pois = Uusi(h21, 4);
  const int jaa = Uusi(d21, 2);
  ASSERT_GE(Lisaa_Virtuaalisarjaan(v1, pois), 0);
  ASSERT_GE(Lisaa_Virtuaalisarjaan(v1, jaa), 0);
  pftest::ScriptedResponder vastaaja;
  ASSERT_GE(Poista_Kilpailija(pois, 1, 0), 0);
  EXPECT_EQ(Kuuluu_Virtuaalisarjaan(v1, pois), 0);
  // The class's lists (the results, the competition tree) do not show it.
  std::vector<std::int16_t> lista(static_cast<std::size_t>(Maximi) + 2, -1);
  ASSERT_EQ(Hae_Sarjan_Kilpailijat(v1, lista.data(), 0), 1);
  EXPECT_EQ(lista[0], jaa);
}

// Bib 7 exists in both classes, so a line must be matched by class code and bib together. The
// result counts the lines whose competitor was found, here the first, second and last, not the
// five memberships they give.
TEST_F(Lisasarjatiedosto, ReadingTakesWhatMatchesAndSkipsTheRest) {
  const int a = Uusi(h21, 7);
  const int b = Uusi(d21, 7);
  const int c = Uusi(h21, 8);
  const int v3 = Virtuaalinen("V3");
  ASSERT_TRUE(Kirjoita_Tiedosto(
      Esr(),
      "E H21     ; 7  ;V1       ;V2       \r\n"     // both
      "E D21     ;   +7  ;V3       ;XX       \r\n"  // a sign and blanks; a field naming no class
      "E H21     ; 99  ;V1       \r\n"            // a bib that nobody has in the class
      "E K21     ; 8  ;V1       \r\n"             // no such class
      "F H21     ; 8  ;V1       \r\n"             // not a membership line
      "E H21     \r\n"                            // no bib
      "E H21     ;   \r\n"                        // nor here
      "E H2\r\n"                                  // too short
      "E h21     ; 8  ;     v2 ;V1\n"));          // lower case, a right-aligned code, a short last field
  EXPECT_EQ(Lue_Lisasarjatiedosto(Kisa().c_str()), 3);
  EXPECT_EQ(Jasenyydet(), (std::set<std::pair<int, int>>{{v1, a}, {v2, a}, {v3, b}, {v1, c}, {v2, c}}));
}

// 65543 is 65536 + 7 and -65529 is 7 - 65536, so either would turn into bib 7 if cut to 16 bits.
// The result is 3 with one membership, because the last three lines name existing competitors and
// count even when no class is taken from them.
TEST_F(Lisasarjatiedosto, DamagedLinesGiveNoWrongMemberships) {
  const int a = Uusi(h21, 7);
  const int b = Uusi(d21, 5);
  Uusi(h21, 8);
  ASSERT_GE(a, 0);
  const std::string sisalto =
      "E H21     ; 65543  ;V1       \r\n"s                   // a bib that does not fit is not bib 7
      "E H21     ; -65529  ;V2       \r\n"                   // nor here
      "E H21     ; 99999999999999999999999  ;V1       \r\n"  // nor a number of any size
      "E D21\0\0\0\0\0; 5  ;V1\0      ;V2       \r\n"        // a NUL ends a code and the line
      "E H21     ; 8                      ;V2       \r\n"    // the field lies beyond the search
      "E H21     ;                     7  ;V1       \r\n";   // and here after the bib
  // The s suffix keeps the NULs in the string; a plain literal would end at the first one. The
  // three lines before take 31 + 32 + 49 = 112 characters, and the code's NULs begin five further
  // on.
  ASSERT_EQ(sisalto.find('\0'), 117u);
  ASSERT_TRUE(Kirjoita_Tiedosto(Esr(), sisalto));
  EXPECT_EQ(Lue_Lisasarjatiedosto(Kisa().c_str()), 3);
  EXPECT_EQ(Jasenyydet(), (std::set<std::pair<int, int>>{{v1, b}}));
}

TEST_F(Lisasarjatiedosto, ALineIsTakenWholeWhateverItsFieldCount) {
  const int k = Uusi(h21, 1);
  std::string rivi = "E H21     ; 1  ";
  std::vector<int> luokat;
  // Fourteen fields are more than the eleven the writer puts on a line, so the reader must not
  // share that limit.
  for (int i = 1; i <= 14; ++i) {
    char koodi[9];
    std::snprintf(koodi, sizeof koodi, "W%d", i);
    luokat.push_back(Virtuaalinen(koodi));
    char kentta[16];
    std::snprintf(kentta, sizeof kentta, ";%-8s ", koodi);
    rivi += kentta;
  }
  ASSERT_TRUE(Kirjoita_Tiedosto(Esr(), rivi + "\r\n"));
  EXPECT_EQ(Lue_Lisasarjatiedosto(Kisa().c_str()), 1);
  for (const int s : luokat) EXPECT_NE(Kuuluu_Virtuaalisarjaan(s, k), 0) << s;
}

TEST_F(Lisasarjatiedosto, NoFileChangesNothing) {
  const int k = Uusi(h21, 1);
  ASSERT_GE(Lisaa_Virtuaalisarjaan(v1, k), 0);
  EXPECT_EQ(Lue_Lisasarjatiedosto(Kisa().c_str()), 0);
  EXPECT_EQ(Jasenyydet(), (std::set<std::pair<int, int>>{{v1, k}}));
}

TEST_F(Lisasarjatiedosto, WithoutMembershipsTheOldFileGoes) {
  Uusi(h21, 1);
  ASSERT_TRUE(Kirjoita_Tiedosto(Esr(), "E H21     ; 1  ;V1       \r\n"));
  // The result is -1 both here and when writing fails, so it does not tell the two apart; the
  // failure is also shown as a prompt.
  EXPECT_EQ(Kirjoita_Lisasarjatiedosto(Kisa().c_str()), -1);
  EXPECT_FALSE(Esr_On());
}

TEST_F(Lisasarjatiedosto, AFailedWriteKeepsTheOldFileAndIsTold) {
  // Forty lines make 9 * 27 + 31 * 28 = 1111 bytes, enough for the write to be cut short below.
  for (int numero = 1; numero <= 40; ++numero) ASSERT_GE(Lisaa_Virtuaalisarjaan(v1, Uusi(h21, numero)), 0);
  // Nobody belongs to V2 here, so this text cannot be mistaken for output of the new write.
  const std::string vanha = "E H21     ; 1  ;V2       \r\n";
  ASSERT_TRUE(Kirjoita_Tiedosto(Esr(), vanha));
  pftest::ScriptedResponder vastaaja;
  {
    // The new file stops short, as on a full disk.
    Tiedostokokoraja raja(100);
    EXPECT_EQ(Kirjoita_Lisasarjatiedosto(Kisa().c_str()), -1);
  }
  EXPECT_EQ(Lue_Tiedosto(Esr()), vanha);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, Esr());
  EXPECT_EQ(vastaaja.shown[0].caption, "Talletus ei onnistu");
  // Nothing of the failed attempt is left beside it.
  EXPECT_EQ(Tiedostot(), (std::vector<std::string>{"kisa.ESR"}));
}

TEST_F(Lisasarjatiedosto, SaveClearAndOpenRestoreTheSameSets) {
  std::vector<int> luokat = {v1, v2};
  for (int i = 3; i <= 12; ++i) luokat.push_back(Virtuaalinen(("V" + std::to_string(i)).c_str()));
  const int a = Uusi(h21, 7);
  const int b = Uusi(d21, 7);
  const int c = Uusi(h21, 8);
  Uusi(d21, 9);
  for (const int s : luokat) ASSERT_GE(Lisaa_Virtuaalisarjaan(s, a), 0);
  ASSERT_GE(Lisaa_Virtuaalisarjaan(v2, b), 0);
  ASSERT_GE(Lisaa_Virtuaalisarjaan(luokat[11], c), 0);
  ASSERT_GE(Lisaa_Virtuaalisarjaan(v1, c), 0);
  const std::set<std::pair<int, int>> ennen = Jasenyydet();
  // 12 for a, 1 for b and 2 for c.
  ASSERT_EQ(ennen.size(), 15u);

  pftest::ScriptedResponder vastaaja;
  ASSERT_EQ(Tallenna_Kisatiedosto(nullptr, Kisa().c_str(), 0), 4);
  EXPECT_TRUE(Esr_On());
  // Emptying the tables makes sure that the sets compared afterwards come from the disk. They hold
  // slot numbers, so opening must also put competitors back in the same slots.
  EXPECT_EQ(Poista_Kaikki_Kilpailijat(nullptr), 0);
  EXPECT_TRUE(Jasenyydet().empty());
  ASSERT_EQ(Avaa_Kisatiedosto(nullptr, Kisa().c_str()), 4);
  EXPECT_EQ(Jasenyydet(), ennen);
  EXPECT_TRUE(vastaaja.shown.empty());
}

TEST_F(Lisasarjatiedosto, SavingARaceWithoutMembershipsLeavesNoFile) {
  Uusi(h21, 1);
  // A leftover from an earlier save; if saving did not remove it, opening would put bib 1 in V1.
  ASSERT_TRUE(Kirjoita_Tiedosto(Esr(), "E H21     ; 1  ;V1       \r\n"));
  pftest::ScriptedResponder vastaaja;
  ASSERT_EQ(Tallenna_Kisatiedosto(nullptr, Kisa().c_str(), 0), 1);
  EXPECT_FALSE(Esr_On());
  // Opened again, the race has no memberships from the old file.
  EXPECT_EQ(Poista_Kaikki_Kilpailijat(nullptr), 0);
  ASSERT_EQ(Avaa_Kisatiedosto(nullptr, Kisa().c_str()), 1);
  EXPECT_TRUE(Jasenyydet().empty());
}

TEST_F(Lisasarjatiedosto, FieldTextSetsTheMemberships) {
  const int k = Uusi(h21, 1);
  ASSERT_GE(Lisaa_Virtuaalisarjaan(v2, k), 0);
  // The rows run in order on one competitor, so each starts from what the one before left.
  // Memberships are replaced, not added to: the second row drops V1 and still counts V2, which was
  // there already.
  const struct {
    const char* teksti;
    int lisatty;
    std::set<std::pair<int, int>> jasenyydet;
  } tapaukset[] = {
      {"V1,,V2", 2, {{v1, k}, {v2, k}}},
      {"V2,H21", 1, {{v2, k}}},  // an ordinary class is found but refused
      {"v1", 1, {{v1, k}}},
      {"", 0, {}},
  };
  for (const auto& t : tapaukset) {
    EXPECT_EQ(Aseta_Kilpailijan_Lisasarjat(k, t.teksti), t.lisatty) << t.teksti;
    EXPECT_EQ(Jasenyydet(), t.jasenyydet) << t.teksti;
  }
}

}  // namespace
