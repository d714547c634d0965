// Clubs as the competitors' club texts: the representatives, the members of a
// club, everybody in club order, the prefix count, and the short club name.
#include "competitors/seurat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "racedata/apu.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostila.h"
#include "racedata/yhteiset.h"
#include "support/testikansio.h"

namespace {

// slot class club       name             start
//    0   A   Abc        Aalto Eero       300
//    1   A   abc        Berg Anna        100
//    2   A   Abc Def    Cedergren Carl   200
//    3   B   Rajaseura  Dahl Dan
//    4   A   (empty)    Ek Erik
//    5   C   Abc        Fors Bea         100
//    6   A   (empty)    Gran Gus
//    7   -   Poistettu  (deleted)
//    8   B   Abc        Hill Ada         200
//    9   C   X          Ilves Ivo        (Nation FIN)
// Class B is limited ("Rajattu sarja").
class Seurat : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    if (HasFatalFailure()) return;
    A = Tee_Testisarja("A");
    B = Tee_Testisarja("B");
    C = Tee_Testisarja("C");
    ASSERT_EQ(C, 3);
    sarjat[B].LiputA |= SARJA_A_RAJATTU;
    const struct {
      int sarja;
      const char* seura;
      const char* nimi;
      std::int32_t lahto;
    } rivit[] = {{A, "Abc", "Aalto Eero", 300},      {A, "abc", "Berg Anna", 100},
                 {A, "Abc Def", "Cedergren Carl", 200}, {B, "Rajaseura", "Dahl Dan", 0},
                 {A, "", "Ek Erik", 0},               {C, "Abc   ", "Fors Bea", 100},
                 {A, "", "Gran Gus", 0},              {A, "Poistettu", "Poistettu", 0},
                 {B, "Abc", "Hill Ada", 200},         {C, "X", "Ilves Ivo", 0}};
    int karsina = 0;
    for (const auto& r : rivit) {
      ASSERT_EQ(Lisaa_Kilpailija(r.sarja, 10 + karsina, r.nimi, 0), karsina);
      Kopioi_Teksti_Kenttaan(K(karsina).Clubname, r.seura, sizeof K(karsina).Clubname);
      K(karsina).Starttime = r.lahto;
      ++karsina;
    }
    ASSERT_GE(Poista_Kilpailija(7, 1, 0), 0);
    ASSERT_EQ(K(7).ClassID, 0);
    Kopioi_Teksti_Kenttaan(K(9).Nation, "FIN", sizeof K(9).Nation);
  }

  static Kilpailija& K(int karsina) { return *kilpailijat[karsina]; }
  // The list up to and with its end mark.
  static std::vector<int> Lista(const std::int16_t* lista, int n) { return {lista, lista + n + 1}; }
  std::vector<unsigned char> Bitit(std::initializer_list<int> luokat) {
    std::vector<unsigned char> bitit(MaximiSarjat / 8 + 1, 0);
    for (int s : luokat) Aseta_Bitti(bitit.data(), s);
    return bitit;
  }

  int A = 0, B = 0, C = 0;
  std::int16_t lista_[40] = {};
};

TEST_F(Seurat, RepresentativesOnePerClubInSlotOrder) {
  // Abc and abc are two clubs; the limited class's own club is not there;
  // the empty club is one club; trailing blanks do not make a club.
  const int n = Seurojen_Edustajat(lista_);
  EXPECT_EQ(n, 5);
  EXPECT_EQ(Lista(lista_, n), (std::vector<int>{0, 1, 2, 4, 9, -1}));
}

TEST_F(Seurat, RepresentativesWithoutCompetitors) {
  for (int i = 0; i < 10; ++i) K(i).ClassID = 0;
  lista_[0] = 77;
  EXPECT_EQ(Seurojen_Edustajat(lista_), 0);
  EXPECT_EQ(lista_[0], -1);
}

TEST_F(Seurat, RepresentativesOfChosenClasses) {
  K(5).Flags |= TILA_ULKOPUOLINEN;  // a final result
  const auto bc = Bitit({B, C});
  const auto abc = Bitit({A, B, C});
  const struct {
    const std::vector<unsigned char>* bitit;
    int lopulliset, valilliset, kaksi;
    std::vector<int> odotettu;
  } tapaukset[] = {
      {&bc, 0, 0, 0, {3, 5, 9, -1}},  // a limited class counts when its bit is set
      {&bc, 0, 0, 1, {3, 5, -1}},     // X is too short
      {&bc, 0, 1, 0, {-1}},
      {&abc, 0, 1, 0, {2, -1}},       // only Abc Def holds a blank
      {&abc, 0, 0, 1, {0, 1, 2, 3, -1}},  // the empty club is too short as well
      {&abc, 1, 0, 0, {5, -1}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(::testing::Message() << t.lopulliset << t.valilliset << t.kaksi << " " << t.odotettu.size());
    const int n = Seurojen_Edustajat_Sarjoista(lista_, t.bitit->data(), t.lopulliset, t.valilliset, t.kaksi);
    EXPECT_EQ(Lista(lista_, n), t.odotettu);
  }
}

TEST_F(Seurat, MembersOfAClub) {
  const struct {
    const char* seura;
    int jarjestys;
    std::vector<int> odotettu;
  } tapaukset[] = {
      {"Abc", 0, {0, 5, 8, -1}},     // every class, the limited one too
      {"Abc    ", 0, {0, 5, 8, -1}},
      {"abc", 0, {1, -1}},
      {"Abc Def", 0, {2, -1}},
      {"", 0, {4, 6, -1}},
      {"Ab", 0, {-1}},
      {"Poistettu", 0, {-1}},
      {"Abc", 1, {5, 8, 0, -1}},     // by start time
      {"Abc", 20, {8, 5, 0, -1}},    // by first name: Ada, Bea, Eero
      {"Abc", 23, {8, 5, 0, -1}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(std::string("'") + t.seura + "' " + std::to_string(t.jarjestys));
    const int n = Keraa_Seuran_Kilpailijat(lista_, t.seura, t.jarjestys);
    EXPECT_EQ(Lista(lista_, n), t.odotettu);
  }
}

TEST_F(Seurat, MembersOfAClubInChosenClasses) {
  const auto ac = Bitit({A, C});
  const auto b = Bitit({B});
  EXPECT_EQ(Lista(lista_, Keraa_Seuran_Kilpailijat_Sarjoista(lista_, K(0).Clubname, ac.data(), 0, 0)),
            (std::vector<int>{0, 5, -1}));
  EXPECT_EQ(Lista(lista_, Keraa_Seuran_Kilpailijat_Sarjoista(lista_, K(0).Clubname, ac.data(), 1, 0)),
            (std::vector<int>{5, 0, -1}));
  EXPECT_EQ(Lista(lista_, Keraa_Seuran_Kilpailijat_Sarjoista(lista_, K(0).Clubname, b.data(), 0, 0)),
            (std::vector<int>{8, -1}));
  EXPECT_EQ(Lista(lista_, Keraa_Seuran_Kilpailijat_Sarjoista(lista_, K(0).Clubname, ac.data(), 0, 1)),
            (std::vector<int>{-1}));
  K(0).Flags |= TILA_ULKOPUOLINEN;
  EXPECT_EQ(Lista(lista_, Keraa_Seuran_Kilpailijat_Sarjoista(lista_, K(0).Clubname, ac.data(), 0, 1)),
            (std::vector<int>{0, -1}));
}

TEST_F(Seurat, MembersInChosenClassesByOrderCode) {
  // Here only 23 sorts by first name; 20, like any other code, by start time.
  const auto abc = Bitit({A, B, C});
  const struct {
    int jarjestys;
    std::vector<int> odotettu;
  } tapaukset[] = {
      {0, {0, 5, 8, -1}},
      {1, {5, 8, 0, -1}},   // start 100, 200, 300
      {20, {5, 8, 0, -1}},
      {23, {8, 5, 0, -1}},  // Ada, Bea, Eero
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.jarjestys);
    const int n = Keraa_Seuran_Kilpailijat_Sarjoista(lista_, "Abc", abc.data(), t.jarjestys, 0);
    EXPECT_EQ(Lista(lista_, n), t.odotettu);
  }
}

TEST_F(Seurat, FullClubFieldIsReadOnlyToItsWidth) {
  // A club that fills its field has no NUL: the next field must not join it.
  std::memcpy(K(0).Clubname, "Pohjois-Karjalan Hiihtoseura Ry 1234", sizeof K(0).Clubname);
  std::memcpy(K(6).Clubname, K(0).Clubname, sizeof K(6).Clubname);
  Kopioi_Teksti_Kenttaan(K(0).Info, "Lisatieto", sizeof K(0).Info);
  Kopioi_Teksti_Kenttaan(K(6).Info, "Toinen", sizeof K(6).Info);
  EXPECT_EQ(Lista(lista_, Keraa_Seuran_Kilpailijat(lista_, K(0).Clubname, 0)), (std::vector<int>{0, 6, -1}));
  const auto a = Bitit({A});
  EXPECT_EQ(Lista(lista_, Keraa_Seuran_Kilpailijat_Sarjoista(lista_, K(6).Clubname, a.data(), 0, 0)),
            (std::vector<int>{0, 6, -1}));
  EXPECT_EQ(Lista(lista_, Seurojen_Edustajat(lista_)), (std::vector<int>{0, 1, 2, 4, 5, 9, -1}));
}

TEST_F(Seurat, ClassOutsideTheTableIsInNoCollection) {
  // A record whose class lies beyond the class table (a damaged file) is
  // counted nowhere, and its class is never looked up in a class bitset.
  K(1).ClassID = static_cast<std::int16_t>(MaximiSarjat + 40);
  K(4).ClassID = static_cast<std::int16_t>(MaximiSarjat);
  K(8).ClassID = -3;
  const auto kaikki = Bitit({A, B, C});
  EXPECT_EQ(Lista(lista_, Keraa_Seuran_Kilpailijat(lista_, "abc", 0)), (std::vector<int>{-1}));
  EXPECT_EQ(Lista(lista_, Keraa_Seuran_Kilpailijat(lista_, "", 0)), (std::vector<int>{6, -1}));
  EXPECT_EQ(Lista(lista_, Keraa_Seuran_Kilpailijat(lista_, "Abc", 0)), (std::vector<int>{0, 5, -1}));
  EXPECT_EQ(Lista(lista_, Keraa_Seuran_Kilpailijat_Sarjoista(lista_, "abc", kaikki.data(), 0, 0)),
            (std::vector<int>{-1}));
  EXPECT_EQ(Lista(lista_, Seurojen_Edustajat_Sarjoista(lista_, kaikki.data(), 0, 0, 0)),
            (std::vector<int>{0, 2, 3, 6, 9, -1}));
  EXPECT_EQ(Lista(lista_, Seurojen_Edustajat(lista_)), (std::vector<int>{0, 2, 6, 9, -1}));
  EXPECT_EQ(Lista(lista_, Kaikki_Kilpailijat_Seurajarjestyksessa(lista_)), (std::vector<int>{6, 0, 5, 2, 9, -1}));
}

TEST_F(Seurat, EverybodyByCountryAndClub) {
  const int n = Kaikki_Kilpailijat_Seurajarjestyksessa(lista_);
  EXPECT_EQ(Lista(lista_, n), (std::vector<int>{4, 6, 0, 5, 2, 1, 9, -1}));
}

TEST_F(Seurat, PrefixCountIgnoresCaseAndTakesLongerNames) {
  const struct {
    const char* seura;
    int maara, viimeinen;
  } tapaukset[] = {
      {"Abc", 4, 5},      // Abc, abc, Abc Def; the limited class's Abc left out
      {"ABC DEF", 1, 2},
      {"Abcd", 0, -1},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.seura);
    int viimeinen = 99;
    EXPECT_EQ(Etsi_Kilpailija_Seuralla(t.seura, 0, &viimeinen), t.maara);
    EXPECT_EQ(viimeinen, t.viimeinen);
  }
}

// ---- The short club name ---------------------------------------------------------------

TEST(Lyhyt_Seuran_Nimi, WordByWord) {
  const struct {
    const char* nimi;
    const char* lyhyt;
  } tapaukset[] = {
      {"Kalevan Urheilijat", "KalevUrh"},
      {"Vuokatin Hiihtoseura", "VuokHS"},
      {"Etelä-Saimaan", "Etel-Saim"},
      {"IF Sibbo", "IFSibb"},
      {"Urheiluseura", "Urheil"},
      {"Sport", "Sport"},
      {"IF Åbo", "IFÅbo"},
      {"Hiihtoseuran", "HS"},
      {"HIIHTOSEURA", "HS"},
      {"urheilijat", "Urh"},
      {"   Öljyn  Kisa  ", "ÖljynKisa"},   // Ö a vowel: no stop before the 'y'
      {"Strngth", "Strngth"},               // no vowel after a consonant
      {"Tampere\x01Hukkaan", "Tamp"},       // cut at the control byte
      {"", ""},
      {"    ", ""},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    char kentta[36];
    Kopioi_Teksti_Kenttaan(kentta, "", sizeof kentta);
    std::memcpy(kentta, t.nimi, std::strlen(t.nimi));
    char lyhyt[37];
    std::memset(lyhyt, 'x', sizeof lyhyt);
    EXPECT_EQ(Lyhenna_Seuran_Nimi(kentta, 36, lyhyt), static_cast<int>(std::strlen(t.lyhyt)));
    EXPECT_STREQ(lyhyt, t.lyhyt);
  }
}

TEST(Lyhyt_Seuran_Nimi, VowelsOfTheCodePage) {
  // Tamp + the letter + re: a vowel stops the keeping in front of it, any
  // other character is kept and the stop comes before the 'e'.
  const struct {
    const char* nimi;
    const char* lyhyt;
  } tapaukset[] = {
      {"TampAre", "Tamp"},     {"Tampyre", "Tamp"},     {"TampYre", "Tamp"},
      {"TampÄre", "Tamp"},     {"Tampäre", "Tamp"},     {"TampÅre", "Tamp"},
      {"Tampåre", "Tamp"},     {"TampÖre", "Tamp"},     {"Tampöre", "Tamp"},
      {"TampÜre", "Tamp"},     {"Tampüre", "Tamp"},     {"Tamp\x8e" "re", "Tamp"},
      {"Tamp\x8f" "re", "Tamp"}, {"Tamp\x99" "re", "Tamp"}, {"Tamp\x9a" "re", "Tamp"},
      {"TampBre", "TampBr"},   {"Tamp5re", "Tamp5r"},   {"TampÉre", "TampÉr"},
      {"Tampÿre", "Tampÿr"},   {"Tamp.re", "Tamp.r"},   {"Tamp\x8d" "re", "Tamp\x8dr"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.lyhyt);
    char kentta[36];
    Kopioi_Teksti_Kenttaan(kentta, t.nimi, sizeof kentta);
    char lyhyt[37];
    EXPECT_EQ(Lyhenna_Seuran_Nimi(kentta, 36, lyhyt), static_cast<int>(std::strlen(t.lyhyt)));
    EXPECT_STREQ(lyhyt, t.lyhyt);
  }
}

TEST(Lyhyt_Seuran_Nimi, FullFieldWithoutEndStaysInside) {
  // 32 bytes of name and no NUL: the width bounds the read.
  char kentta[33];
  std::memcpy(kentta, "Aaaa Bbbb Cccc Dddd Eeee Ffff Gg", 32);
  kentta[32] = 'Z';
  char lyhyt[33];
  EXPECT_EQ(Lyhenna_Seuran_Nimi(kentta, 32, lyhyt), 26);
  EXPECT_STREQ(lyhyt, "AaaaBbbbCcccDdddEeeeFfffGg");
}

}  // namespace

TEST(SamaSeura, WholeClubsCaseAndTrailingBlanksCount) {
  const char pitka[] = "Kalevan Urheilijat Ja Hiihtoseura Ry X";  // 38 bytes: only 36 are the club
  const struct {
    const char* a;
    const char* b;
    bool sama;
  } tapaukset[] = {
      {"Abc", "Abc", true},          {"Abc", "Abc   ", true},   {"Abc", "Abc\r\n", true},
      {"Abc", "Abc Def", false},     {"Abc", "abc", false},     {"", "   ", true},
      {" Abc", "Abc", false},        {pitka, "Kalevan Urheilijat Ja Hiihtoseura Ry", true},
  };
  for (const auto& t : tapaukset) {
    EXPECT_EQ(Sama_Seura(t.a, t.b), t.sama) << t.a << "|" << t.b;
    EXPECT_EQ(Sama_Seura(t.b, t.a), t.sama) << t.b << "|" << t.a;
  }
}
