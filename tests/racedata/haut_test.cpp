#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frame/asetukset.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "support/testikansio.h"

namespace {

// Literal field bytes followed by zeros.
template <std::size_t N>
void Aseta_Tavut(unsigned char (&kentta)[N], std::initializer_list<unsigned char> tavut) {
  std::memset(kentta, 0, N);
  std::size_t i = 0;
  for (unsigned char t : tavut) kentta[i++] = t;
}

}  // namespace

// A race of 13 slots (13 is the high-water mark):
//
//   slot  class  bib  name
//     0   A       3   ABC DEF
//     1   A       1   ABC
//     2   B       4   abc
//     3   A       2   Äijä
//     4   A       4   Ville
//     5   -       6   Poistettu      (deleted; keeps its bib)
//     6   A      10   Ville Vallaton
//     7   A      11   ville
//     8   A      12   Kalle
//     9   C      13   ABC
//    10   A       5   Kalle
//    11   A       3   ABCDEFGHIJKLMNOPQRSTUVWXYZ12345X (32 characters)
//    12   B       3   Rajattu
//
// Class B is limited ("Rajattu sarja").
class Hakukisa : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    if (HasFatalFailure()) return;
    aiempi_etunollat_ = Tunnistinetunollat;
    Tunnistinetunollat = 1;
    A = Tee_Testisarja("A");
    B = Tee_Testisarja("B");
    C = Tee_Testisarja("C");
    ASSERT_EQ(A, 1);
    ASSERT_EQ(B, 2);
    ASSERT_EQ(C, 3);
    sarjat[B].LiputA |= SARJA_A_RAJATTU;
    const struct {
      int sarja;
      int numero;
      const char* nimi;
    } rivit[] = {{A, 3, "ABC DEF"},  {A, 1, "ABC"},     {B, 4, "abc"},   {A, 2, "Äijä"},
                 {A, 4, "Ville"},    {A, 6, "Poistettu"}, {A, 10, "Ville Vallaton"},
                 {A, 11, "ville"},   {A, 12, "Kalle"},  {C, 13, "ABC"},  {A, 5, "Kalle"},
                 {A, 3, "ABCDEFGHIJKLMNOPQRSTUVWXYZ12345X"}, {B, 3, "Rajattu"}};
    int karsina = 0;
    for (const auto& r : rivit) ASSERT_EQ(Lisaa_Kilpailija(r.sarja, r.numero, r.nimi, 0), karsina++);
    ASSERT_GE(Poista_Kilpailija(5, 1, 0), 0);
    ASSERT_EQ(Kilpailijoita_Varattu(), 13);
    ASSERT_EQ(kilpailijat[5]->ClassID, 0);
    ASSERT_EQ(kilpailijat[5]->Bib, 6);
  }
  void TearDown() override {
    Tunnistinetunollat = aiempi_etunollat_;
    Kisatesti::TearDown();
  }

  Kilpailija& K(int karsina) { return *kilpailijat[karsina]; }

  int A = 0;
  int B = 0;
  int C = 0;

 private:
  unsigned char aiempi_etunollat_ = 1;
};

// ---- By bib ----------------------------------------------------------------------

TEST_F(Hakukisa, ByBibSkipsLimitedAndDeleted) {
  const struct {
    int numero, alku, odotettu;
  } tapaukset[] = {
      {3, 0, 0},     {3, 1, 11},   // the next match after the first
      {3, 10, 11},                 // slots 0..9 are not looked at
      {3, 12, -1},                 // slot 12 is in the limited class
      {4, 0, 4},                   // slot 2 holds bib 4 in the limited class
      {6, 0, -1},                  // deleted record
      {5, 10, 10},   {13, 0, 9},
      {1, 13, -1},   {1, 500, -1}, // from the high-water mark on nothing is looked at
      {1, -5, 1},                  // a negative start is the first slot
      {0, 0, -1},    {65539, 0, -1},  // not a bib of 16 bits: no wrap to 3
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE("numero " + std::to_string(t.numero) + " alku " + std::to_string(t.alku));
    EXPECT_EQ(Etsi_Kilpailija_Numerolla(t.numero, t.alku), t.odotettu);
  }
}

TEST_F(Hakukisa, ByClassAndBib) {
  const struct {
    int sarja, numero, alku, odotettu;
  } tapaukset[] = {
      {A, 3, 0, 0},   {A, 3, 1, 11},  {A, 3, 12, -1}, {C, 13, 0, 9},   {C, 3, 0, -1},
      {B, 3, 0, -1},  {B, 4, 0, -1},  // a limited class gives nothing at once
      {0, 6, 0, 5},                   // class 0 finds the deleted record that kept its bib
      {A, 6, 0, -1},  {A, 3, -2, 0},  {A, 1, 13, -1},
      {99, 3, 0, -1}, {101, 3, 0, -1}, {-1, 3, 0, -1},  // outside the class table
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE("sarja " + std::to_string(t.sarja) + " numero " + std::to_string(t.numero) + " alku " +
                 std::to_string(t.alku));
    EXPECT_EQ(Etsi_Kilpailija_Sarjasta_Numerolla(t.sarja, t.numero, t.alku), t.odotettu);
  }
}

TEST_F(Hakukisa, WithoutTablesNothingIsFound) {
  Vapauta_Testitaulut();
  EXPECT_EQ(Etsi_Kilpailija_Numerolla(3, 0), -1);
  EXPECT_EQ(Etsi_Kilpailija_Sarjasta_Numerolla(1, 3, 0), -1);
  EXPECT_EQ(Etsi_Kilpailija_Lisenssilla(0, 0), -1);
  EXPECT_EQ(Hae_Nimella_Sarjasta("ABC", 1), -1);
  int paikka = 0;
  const std::int16_t lista[] = {0, -1};
  EXPECT_EQ(Hae_Sama_Listasta(0, SAMA_NIMI, lista, &paikka), -1);
  EXPECT_EQ(paikka, -1);
}

// ---- By licence --------------------------------------------------------------------

TEST_F(Hakukisa, ByLicenceNumber) {
  // Slot 0 keeps an empty licence.
  Aseta_Tavut(K(1).Lisence, {5, 0x12, 0x34, 0x50});                     // 12345
  Aseta_Tavut(K(2).Lisence, {3, 0x77, 0x70});                           // 777, limited class
  Aseta_Tavut(K(3).Lisence, {'F', 'I', 'N', '1', '2', '3', '4', '5'});  // not a number
  Aseta_Tavut(K(4).Lisence, {3, 0x77, 0x70});                           // 777
  Aseta_Tavut(K(6).Lisence, {4, 0x12, 0xAB});                           // 12AB reads as 12
  Aseta_Tavut(K(7).Lisence, {4, 0x00, 0x42});                           // 0042
  Aseta_Tavut(K(8).Lisence, {10, 0x12, 0x34, 0x56, 0x78, 0x90});        // 1234567890
  Aseta_Tavut(K(5).Lisence, {2, 0x99});                                 // 99, deleted
  for (int i = 9; i < 13; ++i) Aseta_Tavut(K(i).Lisence, {1, 0x10});    // 1
  const struct {
    unsigned lisenssi;
    int alku, odotettu;
  } tapaukset[] = {
      {12345, 0, 1},  {12345, 2, -1}, {777, 0, 4},  {0, 0, 0},  // empty licence is number 0
      {0, 1, 3},                                                 // so is one without digits
      {12, 0, 6},     {42, 0, 7},     {1234567890, 0, 8},        {99, 0, -1},
      {1, 0, 9},      {1, 12, -1},    {1, 13, -1},  {1, -1, 9},  {54321, 0, -1},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE("lisenssi " + std::to_string(t.lisenssi) + " alku " + std::to_string(t.alku));
    EXPECT_EQ(Etsi_Kilpailija_Lisenssilla(t.lisenssi, t.alku), t.odotettu);
  }
}

// ---- By tag ----------------------------------------------------------------------

TEST_F(Hakukisa, ByTagInEitherField) {
  Aseta_Tavut(K(0).Tag, {3, 0x12, 0x30});            // 123
  Aseta_Tavut(K(2).Tag, {3, 0x45, 0x60});            // 456, limited class
  Aseta_Tavut(K(3).Transponder2, {3, 0x45, 0x60});   // 456 as the second code
  Aseta_Tavut(K(4).Tag, {3, 0x45, 0x60});            // 456
  Aseta_Tavut(K(6).Tag, {'K', '-', '1'});            // plain
  Aseta_Tavut(K(5).Tag, {3, 0x78, 0x90});            // 789, deleted
  Aseta_Tavut(K(7).Transponder2, {3, 0x78, 0x90});   // 789
  Aseta_Tavut(K(8).Tag, {3, 0x78, 0x90});            // 789 as the first code in a higher slot
  Aseta_Tavut(K(10).Transponder2, {3, 0x12, 0x30});  // 123 as the second code
  const struct {
    const char* nimi;
    unsigned char koodi[TUNNISTEEN_PITUUS];
    int alku, odotettu;
  } tapaukset[] = {
      {"123", {3, 0x12, 0x30}, 0, 0},
      {"123 from 1", {3, 0x12, 0x30}, 1, 10},  // Tag in the lower slot, Transponder2 in the higher
      {"123 from 11", {3, 0x12, 0x30}, 11, -1},
      {"456", {3, 0x45, 0x60}, 0, 3},  // limited slot 2 passed over; Transponder2 in the lower slot
      {"456 from 4", {3, 0x45, 0x60}, 4, 4},
      {"789", {3, 0x78, 0x90}, 0, 7},  // the deleted record is passed over
      {"789 from 8", {3, 0x78, 0x90}, 8, 8},
      {"K-1", {'K', '-', '1'}, 0, 6},
      {"12", {2, 0x12}, 0, -1},
      {"123 with a stray last byte", {3, 0x12, 0x30, 0, 0, 0, 0, 0, 0, 1}, 0, -1},  // all 10 bytes count
      {"123 from the high-water mark", {3, 0x12, 0x30}, 13, -1},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    unsigned char koodi[TUNNISTEEN_PITUUS];
    std::memcpy(koodi, t.koodi, sizeof koodi);
    EXPECT_EQ(Etsi_Kilpailija_Tunnisteella(koodi, t.alku, 0), t.odotettu);
  }
}

TEST_F(Hakukisa, TagTranslationWithoutABibGivesMinusTwo) {
  Aseta_Tavut(K(0).Tag, {3, 0x12, 0x30});
  unsigned char koodi[TUNNISTEEN_PITUUS];
  Aseta_Tavut(koodi, {3, 0x12, 0x30});
  // The tag-to-bib register gives this code no bib.
  EXPECT_EQ(Etsi_Kilpailija_Tunnisteella(koodi, 0, 1), -2);
  unsigned char ennallaan[TUNNISTEEN_PITUUS];
  Aseta_Tavut(ennallaan, {3, 0x12, 0x30});
  EXPECT_EQ(std::memcmp(koodi, ennallaan, sizeof koodi), 0);
}

// ---- By name and club within a class --------------------------------------------------

TEST_F(Hakukisa, ByNameInClass) {
  const struct {
    const char* nimi;
    int sarja, odotettu;
  } tapaukset[] = {
      {"abc", 1, 1},          // ABC and blanks, not ABC DEF
      {"abc   ", 1, 1},       // trailing blanks of the text do not count
      {"ABC DEF", 1, 0},
      {"abc d", 1, -1},
      {"abc", 2, 2},          // the class decides, limited or not
      {"abc", 3, 9},
      {"ÄIJÄ", 1, 3},         // Nordic letters in either case
      {"VILLE", 1, 4},
      {"Ville Vallaton", 1, 6},
      {"abcdefghijklmnopqrstuvwxyz12345Y", 1, 11},  // 31 characters compared
      {"abcdefghijklmnopqrstuvwxyz1234", 1, -1},
      {"Poistettu", 1, -1},   // the deleted record is not in class A
      {"Poistettu", 0, 5},
      {"Kalle", 3, -1},
      {"", 1, -1},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(std::string(t.nimi) + " sarja " + std::to_string(t.sarja));
    EXPECT_EQ(Hae_Nimella_Sarjasta(t.nimi, t.sarja), t.odotettu);
  }
  EXPECT_EQ(Hae_Nimella_Sarjasta(nullptr, 1), -1);
}

TEST_F(Hakukisa, ByClubInClass) {
  Kopioi_Teksti_Kenttaan(K(1).Clubname, "Kalevan Kisa", 36);
  Kopioi_Teksti_Kenttaan(K(3).Clubname, "KALEVAN KISA", 36);
  Kopioi_Teksti_Kenttaan(K(4).Clubname, "Kalevan Kisa-Veikot", 36);
  Kopioi_Teksti_Kenttaan(K(6).Clubname, "Hiihtoseura Pohjoisen Kairan Latu X", 36);  // 35 characters
  Kopioi_Teksti_Kenttaan(K(9).Clubname, "Kalevan Kisa", 36);
  std::memcpy(K(7).Clubname, "Pitkän Seuran Nimi Joka Täyttää Kent", 36);  // full, no blank or NUL
  const struct {
    const char* seura;
    int sarja, odotettu;
  } tapaukset[] = {
      {"kalevan kisa", 1, 1},
      {"KALEVAN KISA ", 1, 1},
      {"Kalevan Kisa-Veikot", 1, 4},
      {"Kalevan", 1, -1},
      {"kalevan kisa", 3, 9},
      {"Hiihtoseura Pohjoisen Kairan Latu X", 1, 6},
      {"Hiihtoseura Pohjoisen Kairan Latu", 1, -1},
      {"Pitkän Seuran Nimi Joka Täyttää KenX", 1, 7},  // over 35 characters only
      {"Pitkän Seuran Nimi Joka Täyttää Ke", 1, -1},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(std::string(t.seura) + " sarja " + std::to_string(t.sarja));
    EXPECT_EQ(Hae_Seuralla_Sarjasta(t.seura, t.sarja), t.odotettu);
  }
  EXPECT_EQ(Hae_Seuralla_Sarjasta(nullptr, 1), -1);
}

TEST_F(Hakukisa, ClubPrefixCountsOverClasses) {
  for (int k : {1, 2, 5, 9}) Kopioi_Teksti_Kenttaan(K(k).Clubname, "Kalevan Kisa", 36);
  Kopioi_Teksti_Kenttaan(K(3).Clubname, "KALEVAN KISA", 36);
  Kopioi_Teksti_Kenttaan(K(4).Clubname, "Kalevan Kisa-Veikot", 36);
  std::memcpy(K(7).Clubname, "Pitkän Seuran Nimi Joka Täyttää Kent", 36);  // full, no blank or NUL
  const struct {
    const char* seura;
    int sarja, maara, viimeinen;
  } tapaukset[] = {
      {"kalevan kisa", 0, 4, 9},   // the limited class B and the deleted slot 5 left out
      {"KALEVAN KISA  ", A, 3, 4},  // trailing blanks do not count
      {"Kalevan Kisa-", 0, 1, 4},
      {"kalevan kisa", B, 0, -1},
      {"Kalevan Kisa X", 0, 0, -1},
      {K(7).Clubname, 0, 1, 7},     // a whole field without an end
      {"   ", 0, 10, 11},           // no text: every competitor of classes not limited
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(std::string(t.seura, strnlen(t.seura, 36)) + " sarja " + std::to_string(t.sarja));
    int viimeinen = 99;
    EXPECT_EQ(Etsi_Kilpailija_Seuralla(t.seura, t.sarja, &viimeinen), t.maara);
    EXPECT_EQ(viimeinen, t.viimeinen);
    EXPECT_EQ(Etsi_Kilpailija_Seuralla(t.seura, t.sarja, nullptr), t.maara);
  }
  int viimeinen = 99;
  EXPECT_EQ(Etsi_Kilpailija_Seuralla(nullptr, 0, &viimeinen), 0);
  EXPECT_EQ(viimeinen, -1);
}

TEST_F(Hakukisa, ResultOfTheSameName) {
  K(0).Totaltime = 77;
  K(1).Totaltime = 3723000;
  K(9).Totaltime = 9;
  K(2).Totaltime = 1000;
  K(11).Totaltime = 4000;
  Kilpailija haettava{};
  Tyhjenna_Kilpailija(&haettava);
  const struct {
    const char* nimi;  // the given competitor's name field
    int sarja, odotettu;
  } tapaukset[] = {
      {"abc", 1, 3723000},
      {"abc", 2, 1000},
      {"abc", 3, 9},
      {"Abc Def", 1, 77},
      {"Nobody", 1, -1},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ12345Z", 1, 4000},  // the 32nd character is not compared
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(std::string(t.nimi) + " sarja " + std::to_string(t.sarja));
    std::memset(haettava.Name, ' ', sizeof haettava.Name);
    std::memcpy(haettava.Name, t.nimi, std::strlen(t.nimi));
    EXPECT_EQ(Hae_Samannimisen_Tulos(&haettava, t.sarja), t.odotettu);
  }
  EXPECT_EQ(Hae_Samannimisen_Tulos(nullptr, 1), -1);
}

// ---- Next entry of a list sharing a field -----------------------------------------------

TEST_F(Hakukisa, SameFieldInAList) {
  // Name: slot 1 "Ville" padded with NULs, slot 4 "Ville" padded with blanks, slot 7 "ville".
  std::memset(K(1).Name, 0, sizeof K(1).Name);
  std::memcpy(K(1).Name, "Ville", 5);
  // Team ids: 0 in slots 0, 4, 7 and 8; 5 in slots 1 and 6.
  K(1).TeamID = 5;
  K(6).TeamID = 5;
  // Nation: blanks after FIN in slots 4 and 8, NULs in slot 7.
  std::memcpy(K(4).Nation, "FIN     ", 8);
  std::memcpy(K(7).Nation, "FIN\0\0\0\0\0", 8);
  std::memcpy(K(8).Nation, "FIN     ", 8);
  // Info: "x" in 4 and 8, "x  y" in 6; club: the same trimmed in 4 and 8 (case differs in 6).
  Kopioi_Teksti_Kenttaan(K(4).Info, "x", 36);
  Kopioi_Teksti_Kenttaan(K(6).Info, "x  y", 36);
  std::memset(K(8).Info, 0, sizeof K(8).Info);
  K(8).Info[0] = 'x';
  Kopioi_Teksti_Kenttaan(K(4).Clubname, "Seura", 36);
  Kopioi_Teksti_Kenttaan(K(6).Clubname, "SEURA", 36);
  Kopioi_Teksti_Kenttaan(K(8).Clubname, "Seura  ", 36);

  const std::int16_t lista[] = {0, 1, 4, 6, 700, 7, 8, -1, 9};  // 700 is no slot; the list ends at -1
  const struct {
    const char* nimi;
    int karsina, kentta, paikka, odotettu, paikka_jalkeen;
  } tapaukset[] = {
      {"name: itself first", 4, SAMA_NIMI, 0, 1, 1},  // NUL and blank padding alike
      {"name: itself is not skipped", 4, SAMA_NIMI, 2, 4, 2},
      {"name: case counts", 4, SAMA_NIMI, 3, -1, -1},
      {"team 0 matches team 0", 4, SAMA_JOUKKUE, 0, 0, 0},
      {"team 0 next", 4, SAMA_JOUKKUE, 3, 7, 5},  // slot 700 passed over
      {"team 5", 1, SAMA_JOUKKUE, 2, 6, 3},
      {"nation as bytes", 4, SAMA_MAA, 3, 8, 6},  // slot 7's NULs differ
      {"info trimmed", 4, SAMA_INFO, 0, 4, 2},
      {"info trimmed, NUL padding", 4, SAMA_INFO, 3, 8, 6},
      {"club trimmed, case counts", 4, SAMA_SEURA, 3, 8, 6},
      {"other code: every entry", 4, 99, 3, 6, 3},
      {"other code: slot 700 is not an entry", 4, 99, 4, 7, 5},
      {"end of the list", 4, 99, 7, -1, -1},
      {"position -1 stays at the end", 4, 99, -1, -1, -1},
      {"no such competitor", 700, 99, 0, -1, -1},
      {"deleted competitor is still a record", 5, SAMA_JOUKKUE, 0, 0, 0},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    int paikka = t.paikka;
    EXPECT_EQ(Hae_Sama_Listasta(t.karsina, t.kentta, lista, &paikka), t.odotettu);
    EXPECT_EQ(paikka, t.paikka_jalkeen);
  }
  int paikka = 0;
  EXPECT_EQ(Hae_Sama_Listasta(4, SAMA_NIMI, nullptr, &paikka), -1);
  EXPECT_EQ(paikka, -1);
  EXPECT_EQ(Hae_Sama_Listasta(4, SAMA_NIMI, lista, nullptr), -1);
}

// Grouping by a hash of the key must agree with Sama_Kentta pair by pair.
TEST(Kentan_Avain, EqualExactlyWhenTheFieldsAgree) {
  const struct {
    const char* nimi;
    int kentta;
    const char* a;
    std::size_t na;
    const char* b;
    std::size_t nb;
    bool sama;
  } tapaukset[] = {
      {"NUL and blank padding", SAMA_SEURA, "Kiri", 4, "Kiri          ", 14, true},
      {"case counts", SAMA_SEURA, "Kiri", 4, "kiri", 4, false},
      {"a prefix is another club", SAMA_SEURA, "Kiri", 4, "Kiri-Veikot", 11, false},
      {"cut at a control byte", SAMA_SEURA, "Kiri\tx", 6, "Kiri", 4, true},
      {"a control byte first", SAMA_SEURA, "\tabc", 4, "\txyz", 4, true},
      {"empty and blank differ", SAMA_SEURA, "", 0, "   ", 3, false},
      {"blank and blanks", SAMA_SEURA, " ", 1, "   ", 3, true},
      {"inner blanks count", SAMA_INFO, "x  y", 4, "x y", 3, false},
      {"info padding", SAMA_INFO, "x", 1, "x  ", 3, true},
      {"name padding", SAMA_NIMI, "Ville", 5, "Ville   ", 8, true},
      {"nation as its bytes", SAMA_MAA, "FIN", 3, "FIN     ", 8, false},
      {"nation equal", SAMA_MAA, "FIN", 3, "FIN", 3, true},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Kilpailija a{}, b{};
    const auto kentta = [&](Kilpailija& k) {
      return t.kentta == SAMA_INFO ? k.Info : t.kentta == SAMA_NIMI ? k.Name : t.kentta == SAMA_MAA ? k.Nation : k.Clubname;
    };
    std::memcpy(kentta(a), t.a, t.na);
    std::memcpy(kentta(b), t.b, t.nb);
    EXPECT_EQ(Sama_Kentta(a, b, t.kentta), t.sama);
    EXPECT_EQ(Kentan_Avain(a, t.kentta) == Kentan_Avain(b, t.kentta), t.sama);
  }
  Kilpailija a{}, b{};
  a.TeamID = 5;
  b.TeamID = 5;
  EXPECT_EQ(Kentan_Avain(a, SAMA_JOUKKUE), Kentan_Avain(b, SAMA_JOUKKUE));
  b.TeamID = 6;
  EXPECT_NE(Kentan_Avain(a, SAMA_JOUKKUE), Kentan_Avain(b, SAMA_JOUKKUE));
  EXPECT_EQ(Kentan_Avain(a, 99), Kentan_Avain(b, 99));
}

TEST_F(Hakukisa, EntryOfAList) {
  const std::int16_t lista[] = {2, 0, 700, 13, -1};
  const struct {
    int paikka, pituus, karsina;  // -1: none
  } tapaukset[] = {
      {0, 5, 2}, {1, 5, 0},
      {2, 5, -1},  // no such slot
      {3, 5, -1},  // the high-water mark is no slot
      {4, 5, -1},  // the end mark
      {5, 5, -1}, {-1, 5, -1},
      {1, 1, -1},  // past the given length
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE("paikka " + std::to_string(t.paikka) + " pituus " + std::to_string(t.pituus));
    const Kilpailija* k = Anna_Kilpailija_Listasta(lista, t.paikka, t.pituus);
    if (t.karsina < 0) {
      EXPECT_EQ(k, nullptr);
    } else {
      EXPECT_EQ(k, kilpailijat[t.karsina]);
    }
  }
  EXPECT_EQ(Anna_Kilpailija_Listasta(nullptr, 0, 5), nullptr);
}

// ---- A club in a list of chosen clubs ------------------------------------------------------

TEST_F(Hakukisa, ClubInTheListByTheShorterLengthOfFiveOrMore) {
  // Slot 0 is the competitor asked about; slots 1.. stand for the chosen clubs.
  const struct {
    const char* seura;
    std::vector<const char*> valitut;
    int odotettu;
  } tapaukset[] = {
      {"Kiri", {"Kiri-Veikot"}, -1},                 // 4 characters: the chosen one's length decides
      {"Kiri-Veikot", {"Kiri-V"}, 0},                // the chosen one is a beginning of it
      {"Kiri-Veikot", {"Ahkera", "Kiri"}, 1},        // so is a chosen club of 4
      {"Kiri-Veikot", {"Kiri-Veikot Juniorit"}, 0},  // 5 or more: its own length when shorter
      {"kiri-veikot  ", {"Ahkera", "KIRI-VEIKOT"}, 1},  // case and trailing blanks do not count
      {"Kiri", {"Ki"}, 0},
      {"Ki", {"Kiri"}, -1},
      {"Ahkera", {"Kiri", "Kiri-Veikot"}, -1},
      {"Äänekosken Huima", {"ÄÄNEKOSKEN HUIMA"}, 0},  // Nordic letters in either case
      {"", {"Kiri"}, -1},
      {"Kiri", {""}, -1},  // an empty choice is no prefix of every club
      {"", {"Kiri", "   "}, 1},
  };
  for (const auto& t : tapaukset) {
    Kopioi_Teksti_Kenttaan(K(0).Clubname, t.seura, 36);
    std::vector<std::int16_t> lista;
    for (std::size_t i = 0; i < t.valitut.size(); ++i) {
      const int karsina = static_cast<int>(i) + 1;
      Kopioi_Teksti_Kenttaan(K(karsina).Clubname, t.valitut[i], 36);
      lista.push_back(static_cast<std::int16_t>(karsina));
    }
    EXPECT_EQ(Etsi_Seura_Listasta(0, lista.data(), static_cast<int>(lista.size())), t.odotettu)
        << t.seura << " / " << t.valitut.front();
  }
}

TEST_F(Hakukisa, ClubInTheListNeedsAListAndACompetitor) {
  Kopioi_Teksti_Kenttaan(K(0).Clubname, "Kiri", 36);
  Kopioi_Teksti_Kenttaan(K(1).Clubname, "Kiri", 36);
  const std::int16_t lista[] = {1, -1};
  EXPECT_EQ(Etsi_Seura_Listasta(0, lista, 1), 0);
  EXPECT_EQ(Etsi_Seura_Listasta(0, lista, 0), -1);
  EXPECT_EQ(Etsi_Seura_Listasta(0, nullptr, 1), -1);
  EXPECT_EQ(Etsi_Seura_Listasta(-1, lista, 1), -1);
  EXPECT_EQ(Etsi_Seura_Listasta(5, lista, 1), -1);  // the deleted slot
}

TEST_F(Hakukisa, RelayTeamNamedLikeAChosenClub) {
  sarjat[C].LiputC |= SARJA_C_VIESTIN_SARJA;
  // Slot 9 is the team record of class C; slot 1 stands for the chosen club.
  Kopioi_Teksti_Kenttaan(K(9).Clubname, "Yhdistetyt", 36);
  const struct {
    const char* joukkue;
    const char* valittu;
    int odotettu;
  } tapaukset[] = {
      {"Kiri-Veikot", "Kiri-Veikot", 0},
      {"kiri-veikot", "KIRI-VEIKOT  ", 0},
      {"Kiri-V", "Kiri-Veikot", 0},        // the name's length when 5 or more
      {"Kiri-Veikot 1", "Kiri-Veikot", -1},
      {"Kiri", "Kiri", 0},                 // a short name: the whole name
      {"Kiri", "Kiri-Veikot", -1},
      {"", "Kiri", -1},
  };
  const std::int16_t lista[] = {1, -1};
  for (const auto& t : tapaukset) {
    Kopioi_Teksti_Kenttaan(K(9).Name, t.joukkue, 32);
    Kopioi_Teksti_Kenttaan(K(1).Clubname, t.valittu, 36);
    EXPECT_EQ(Etsi_Seura_Listasta(9, lista, 1), t.odotettu) << t.joukkue << " / " << t.valittu;
  }
  // The same name in a class that is not a relay class is only a name.
  sarjat[C].LiputC &= ~SARJA_C_VIESTIN_SARJA;
  Kopioi_Teksti_Kenttaan(K(9).Name, "Kiri-Veikot", 32);
  Kopioi_Teksti_Kenttaan(K(1).Clubname, "Kiri-Veikot", 36);
  EXPECT_EQ(Etsi_Seura_Listasta(9, lista, 1), -1);
}

// ---- Searches leave the records as they were ----------------------------------------------

TEST_F(Hakukisa, SearchesNeverChangeARecord) {
  // Blank-padded texts everywhere: trimming a record in place would show.
  for (int i = 0; i < 13; ++i) {
    Kopioi_Teksti_Kenttaan(K(i).Clubname, "Seura ", 36);
    Kopioi_Teksti_Kenttaan(K(i).Info, "tieto ", 36);
  }
  std::vector<Kilpailija> ennen;
  for (int i = 0; i < 13; ++i) ennen.push_back(K(i));

  Kilpailija haettava{};
  Tyhjenna_Kilpailija(&haettava);
  Kopioi_Teksti_Kenttaan(haettava.Name, "Nobody", 32);
  const std::int16_t lista[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, -1};
  for (int sarja = 0; sarja <= 3; ++sarja) {
    Hae_Nimella_Sarjasta("Nobody", sarja);
    Hae_Seuralla_Sarjasta("Nobody", sarja);
    Hae_Samannimisen_Tulos(&haettava, sarja);
  }
  for (int kentta : {SAMA_INFO, SAMA_JOUKKUE, SAMA_NIMI, SAMA_MAA, SAMA_SEURA}) {
    int paikka = 0;
    while (paikka >= 0) {
      if (Hae_Sama_Listasta(12, kentta, lista, &paikka) >= 0) ++paikka;
    }
  }
  Etsi_Seura_Listasta(12, lista, 13);
  Etsi_Kilpailija_Numerolla(999, 0);
  Etsi_Kilpailija_Sarjasta_Numerolla(A, 999, 0);
  Etsi_Kilpailija_Lisenssilla(999, 0);
  unsigned char koodi[TUNNISTEEN_PITUUS] = {3, 0x99, 0x90};
  Etsi_Kilpailija_Tunnisteella(koodi, 0, 0);
  Etsi_Kilpailija_Tunnisteella(koodi, 0, 1);

  for (int i = 0; i < 13; ++i) {
    EXPECT_EQ(std::memcmp(&ennen[static_cast<std::size_t>(i)], kilpailijat[i], sizeof(Kilpailija)), 0)
        << "slot " << i << " changed";
  }
}
