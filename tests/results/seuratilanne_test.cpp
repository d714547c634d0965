// Club standings of a class: grouping, counting, order and positions, and
// the text lines written to an output file.
#include "results/seuratilanne.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "classes/kommentit.h"  // TULOSTIN
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/lajiasetukset.h"
#include "racedata/listaasetukset.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostus.h"
#include "results/sivuotsikot.h"
#include "results/tulosteet.h"
#include "support/testikansio.h"
#include "support/tulostetesti.h"

namespace {

// A class keeps two codes in its C flags: how competitors are grouped and what is summed. Grouping
// 10 goes by club here, and summing code 1 adds points.
constexpr std::uint32_t SEURA_PISTEET = (10u << SARJA_C_SEURAN_KOHDISTUS_SIIRTO) | (1u << SARJA_C_SEURAN_AIKASUMMAUS_SIIRTO);
// The same grouping with summing code 0, which adds result times instead of points.
constexpr std::uint32_t SEURA_AJAT = (10u << SARJA_C_SEURAN_KOHDISTUS_SIIRTO) | (0u << SARJA_C_SEURAN_AIKASUMMAUS_SIIRTO);

// Builds one class whose ranked list is the order of the Uusi calls, and looks at the standings in
// two ways: Ryhmat reads the computed table, Rivit the lines written to a file. Nothing is sorted
// by the fixture, so a test must add its competitors in the order it wants them ranked.
class Seuratilanne : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    kpl_ = pisteasetukset.kpl;
    pistejako_ = pisteasetukset.Pistejako;
    erittely_ = Seurakisaerittely;
    kokonaisina_ = Pisteetkokonaislukuina;
    // At most two members count per club unless a test sets this to 0, after which the team size
    // of the class decides.
    pisteasetukset.kpl = 2;
    Seurakisaerittely = 0;
    Pisteetkokonaislukuina = 0;
    sarja_ = Tee_Testisarja("H21");
    ASSERT_GT(sarja_, 0);
    S().BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    S().LiputC |= SEURA_PISTEET;
  }
  // The settings saved in SetUp are global and outlive the class tables, so each one changed here
  // or in a test has to be put back.
  void TearDown() override {
    pisteasetukset.kpl = kpl_;
    pisteasetukset.Pistejako = pistejako_;
    Seurakisaerittely = erittely_;
    Pisteetkokonaislukuina = kokonaisina_;
    Kisatesti::TearDown();
  }
  // Looks the record up by the current index on each call, so it still holds in tests that free
  // the tables and create the class again.
  Sarja& S() { return sarjat[sarja_]; }

  // A ranked competitor of the class: its club, points and result (ms).
  std::int16_t Uusi(const char* nimi, const char* seura, float pisteet, std::int32_t tulos = 3600000) {
    const int k = Lisaa_Kilpailija(sarja_, ++numero_, nimi, 0);
    // A fatal assertion cannot be used in a function that returns a value, so the failure is
    // recorded here and the next line stops a negative index from being used.
    EXPECT_GE(k, 0);
    if (k < 0) return -1;
    Kilpailija* kilpailija = Kilpailija_Paikassa(k);
    Kopioi_Teksti_Kenttaan(kilpailija->Clubname, seura, sizeof kilpailija->Clubname);
    kilpailija->Points = pisteet;
    kilpailija->Totaltime = tulos;
    // The place in this list is the competitor's rank order for the standings.
    lista_.push_back(static_cast<std::int16_t>(k));
    return static_cast<std::int16_t>(k);
  }
  // Adds the -1 that ends a list to a copy, so lista_ stays open for more competitors.
  std::vector<std::int16_t> Lista() const {
    std::vector<std::int16_t> l = lista_;
    l.push_back(-1);
    return l;
  }
  // The groups as "first member's club:count:sum".
  std::vector<std::string> Ryhmat() {
    const std::vector<std::int16_t> l = Lista();
    // No more groups can arise than there are listed competitors; the extra rows leave room for
    // the end row, also when the list is empty.
    std::vector<Seuratilannerivi> taulu(lista_.size() + 2);
    const int n = Laske_Seuratilanne(static_cast<std::int16_t>(sarja_), l.data(), taulu.data(),
                                     static_cast<int>(taulu.size()));
    std::vector<std::string> ryhmat;
    for (int r = 0; r < n; ++r) {
      const Kilpailija* k = Kilpailija_Paikassa(taulu[r].Ensimmainen);
      char t[80];
      // The name field need not have an end mark when it is full, so the length is limited to the
      // field size.
      std::string seura(k->Clubname, strnlen(k->Clubname, sizeof k->Clubname));
      // Cuts the blank padding. For a field of blanks alone the search gives npos, and npos + 1
      // wraps to 0, which erases the whole text.
      seura.erase(seura.find_last_not_of(' ') + 1);
      std::snprintf(t, sizeof t, "%s:%u:%.0f:%u", seura.c_str(), taulu[r].Maara, taulu[r].Pistesumma,
                    taulu[r].Aikasumma);
      ryhmat.push_back(t);
    }
    // The row after the last group must carry -1 as its first member, the mark by which the
    // table's end is known.
    EXPECT_EQ(taulu[n].Ensimmainen, -1);
    return ryhmat;
  }
  std::vector<std::string> Rivit() {
    const std::vector<std::int16_t> l = Lista();
    return Jaa_Riveiksi(Tulostiedoston_Sisalto(Polku("seurat.txt"), [&](int t) {
      Tulosta_Seuratilanne(t, static_cast<std::uint16_t>(sarja_), l.data());
    }));
  }

  int sarja_ = 0;
  int numero_ = 0;
  std::vector<std::int16_t> lista_;
  int kpl_ = 0;
  int pistejako_ = 1;
  unsigned char erittely_ = 0, kokonaisina_ = 0;
};

// A member line: the name at column 8, the value ending at column 78.
std::string Jasenrivi(const std::string& nimi, const std::string& arvo) {
  // The line is 79 bytes long: "Aalto Antti" with "1.00.00" gets 79 - 8 - 11 - 7 = 53 blanks
  // between them. Name and value may take 71 bytes together; beyond that the unsigned count would
  // wrap.
  return "        " + nimi + std::string(79 - 8 - nimi.size() - arvo.size(), ' ') + arvo;
}

// A line of the text form: position, group name at column 5, the value ending at column 66.
std::string Ryhmarivi(const std::string& alku, const std::string& arvo) {
  // The line is 67 bytes long: "  1. Kiri" with "120.00" gets 67 - 9 - 6 = 52 blanks. Blanks at
  // the front of a value such as " 85.00" belong to its six-character width.
  return alku + std::string(67 - alku.size() - arvo.size(), ' ') + arvo;
}

// Kiri's third score of 30 is left out, giving 50 + 40 = 90. Veikot stays in with a single member:
// this setting is an upper limit, not a required number. The time sum remains 0 when points are
// added.
TEST_F(Seuratilanne, KplKaksiLaskeeSeuranKaksiParasta) {
  Uusi("Aalto Antti", "Kiri", 50);
  Uusi("Berg Bertil", "Kiri", 40);
  Uusi("Carlsson Carl", "Kiri", 30);
  Uusi("Dahl Daniel", "Veikot", 45);
  const std::vector<std::string> odotettu = {"Kiri:2:90:0", "Veikot:1:45:0"};
  EXPECT_EQ(Ryhmat(), odotettu);
}

// A team size, unlike the count of the best, is also a minimum. Kiri has four members and gets 50
// + 40 + 30 = 120 from the first three, while Veikot with two disappears from the table.
TEST_F(Seuratilanne, JoukkueenKokoKolmeJattaaKahdenSeuranPois) {
  const int summa = Tee_Testisarja("SEURAT");
  ASSERT_GT(summa, 0);
  // The sum class holds its grouping and summing codes in the B flags, at other positions than the
  // C flags of an ordinary class.
  sarjat[summa].LiputB |= (10u << SARJA_B_JOUKKUEEN_KOHDISTUS_SIIRTO) | (1u << SARJA_B_SUMMAUS_SIIRTO);
  sarjat[summa].Teamsize = 3;
  S().SumClass = static_cast<std::int16_t>(summa);
  S().LiputC = 0;  // the sum class's codes hold, not the class's own
  // With the count of the best at 0, the size comes from Teamsize.
  pisteasetukset.kpl = 0;
  Uusi("Aalto Antti", "Kiri", 50);
  Uusi("Berg Bertil", "Veikot", 48);
  Uusi("Carlsson Carl", "Kiri", 40);
  Uusi("Dahl Daniel", "Veikot", 35);
  Uusi("Eklund Erik", "Kiri", 30);
  Uusi("Forss Frans", "Kiri", 20);
  const std::vector<std::string> odotettu = {"Kiri:3:120:0"};
  EXPECT_EQ(Ryhmat(), odotettu);
}

// The flag puts the smaller sum first even when points are added. 70 + 50 and 80 + 40 are both
// 120, so Kiri and Veikot share place 1, and Pojat with 130 is placed 3, not 2.
TEST_F(Seuratilanne, TasasummatJakavatSijanJaSeuraavaOhittaa) {
  S().LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
  Uusi("Aalto Antti", "Kiri", 70);
  Uusi("Berg Bertil", "Kiri", 50);
  Uusi("Carlsson Carl", "Veikot", 80);
  Uusi("Dahl Daniel", "Veikot", 40);
  Uusi("Eklund Erik", "Pojat", 100);
  Uusi("Forss Frans", "Pojat", 30);
  // The escapes in the heading are the UTF-8 bytes of one letter, so the file is compared byte by
  // byte.
  const std::vector<std::string> odotettu = {
      "",
      "     Seura                                                  Joukkue     J\xC3\xA4senet",
      Ryhmarivi("  1. Kiri", "120.00"),
      Ryhmarivi("  1. Veikot", "120.00"),
      Ryhmarivi("  3. Pojat", "130.00"),
  };
  EXPECT_EQ(Rivit(), odotettu);
}

// Without the flag the larger sum comes first, so Veikot passes Kiri although listed after it. As
// a whole number 30.5 is written 30, still right-aligned in six characters.
TEST_F(Seuratilanne, PisteetLaskevastiIlmanAjanMukaanSijoitusta) {
  Uusi("Aalto Antti", "Kiri", 10);
  Uusi("Berg Bertil", "Veikot", 30.5f);
  Pisteetkokonaislukuina = 1;
  const std::vector<std::string> odotettu = {
      "",
      "     Seura                                                  Joukkue     J\xC3\xA4senet",
      Ryhmarivi("  1. Veikot", "    30"),
      Ryhmarivi("  2. Kiri", "    10"),
  };
  EXPECT_EQ(Rivit(), odotettu);
}

// Veikot has one counted time of the two that Teamsize asks for, so it is missing from both
// printouts. The same data is printed twice, to show that one class flag changes the form of the
// sums.
TEST_F(Seuratilanne, AikasummatAjanTekstinaTaiSadasosinaJaJasenrivit) {
  S().LiputC = SEURA_AJAT;
  S().Teamsize = 2;
  pisteasetukset.kpl = 0;
  Seurakisaerittely = 1;
  Uusi("Aalto Antti", "Kiri", 0, 3600000);
  Uusi("Berg Bertil", "Veikot", 0, 3700000);
  Uusi("Carlsson Carl", "Kiri", 0, 3800000);
  Uusi("Dahl Daniel", "Kiri", 0, 3900000);  // over Teamsize: neither counted nor listed
  Uusi("Eklund Erik", "Veikot", 0, 0);        // no result: not counted
  // Without "Ajan mukaan sijoitus" the sums are hundredths of ms, the larger first.
  {
    // Kiri's sum is 3600000 + 3800000 = 7400000 ms, written as 74000.00.
    const std::vector<std::string> odotettu = {
        "",
        "     Seura                                                  Joukkue     J\xC3\xA4senet",
        Ryhmarivi("  1. Kiri", "74000.00"),
        Jasenrivi("Aalto Antti", "36000.00"),
        Jasenrivi("Carlsson Carl", "38000.00"),
    };
    EXPECT_EQ(Rivit(), odotettu);
  }
  // With this flag the sums become time texts: 7400 s is 2 h 3 min 20 s, "2.03.20". Precision '='
  // leaves out the fractions.
  S().LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
  S().Precision = '=';
  {
    const std::vector<std::string> odotettu = {
        "",
        "     Seura                                                  Joukkue     J\xC3\xA4senet",
        Ryhmarivi("  1. Kiri", "2.03.20"),
        Jasenrivi("Aalto Antti", "1.00.00"),
        Jasenrivi("Carlsson Carl", "1.03.20"),
    };
    EXPECT_EQ(Rivit(), odotettu);
  }
}

// One name field is filled up with blanks and the other with zero bytes, and both must count as
// the same club. The comparison must not trim the stored names to get there.
TEST_F(Seuratilanne, SeuranLopputyhjatEivatErotaEikaTietuettaLeikata) {
  Uusi("Aalto Antti", "Kiri", 50);  // the field blank-padded to its end
  const auto b = Uusi("Berg Bertil", "Kiri", 40);
  Kilpailija* k = Kilpailija_Paikassa(b);
  std::memset(k->Clubname, 0, sizeof k->Clubname);
  std::memcpy(k->Clubname, "Kiri", 4);
  // Whole fields are copied, padding included, before the standings are computed; a copy that
  // stopped at the name's end would not show a changed tail.
  std::vector<std::string> ennen;
  for (const std::int16_t i : lista_)
    ennen.emplace_back(Kilpailija_Paikassa(i)->Clubname, sizeof k->Clubname);
  const std::vector<std::string> odotettu = {"Kiri:2:90:0"};
  EXPECT_EQ(Ryhmat(), odotettu);
  // An empty line, the heading and one group line; a second group would make four.
  EXPECT_EQ(Rivit().size(), 3u);
  for (std::size_t i = 0; i < lista_.size(); ++i)
    EXPECT_EQ(std::string(Kilpailija_Paikassa(lista_[i])->Clubname, sizeof k->Clubname), ennen[i]) << i;
}

// The order of the groups by summing code, the class's own flags and scale.
TEST_F(Seuratilanne, JarjestysSummauskoodinMukaan) {
  // Each case has two clubs with 5 and 50, so the one placed first tells whether the smaller or
  // the larger sum wins. Code 1 follows the time-order flag. Code 2 puts the smaller first on
  // scale 2, where a class's own scale overrides Pistejako. Code 3 turns on the sport family: 1
  // gives the smaller first and 100 the larger.
  struct Tapaus {
    int summaus;
    int kaava;          // the class's own points scale (B bits 4-7), 0: Pistejako
    int pistejako;
    int perhe;          // sport family
    bool ajan_mukaan;   // A bit 2
    const char* ensin;  // the club placed first
  } const tapaukset[] = {
      {1, 0, 1, 1, false, "Iso"},   {1, 0, 1, 1, true, "Pieni"},  {2, 2, 1, 1, false, "Pieni"},
      {2, 0, 2, 1, false, "Pieni"}, {2, 3, 1, 1, false, "Iso"},   {2, 1, 1, 1, false, "Iso"},
      {3, 0, 1, 1, false, "Pieni"}, {3, 0, 1, 100, false, "Iso"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << t.summaus << "/" << t.kaava << "/" << t.pistejako << "/" << t.perhe);
    // The indices of the previous case point into tables that are freed next, so the list has to
    // be emptied with them.
    lista_.clear();
    Vapauta_Testitaulut();
    ASSERT_EQ(Varaa_Testitaulut(), 0);
    // The class is created anew in the new tables, so everything set in SetUp is gone and the
    // fields below must be given again for each case.
    sarja_ = Tee_Testisarja("H21");
    S().BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    S().LiputC = (10u << SARJA_C_SEURAN_KOHDISTUS_SIIRTO) |
                 (static_cast<std::uint32_t>(t.summaus) << SARJA_C_SEURAN_AIKASUMMAUS_SIIRTO);
    S().LiputB = static_cast<std::uint32_t>(t.kaava) << SARJA_B_PISTEKAAVA_SIIRTO;
    S().Sporttype_Family = static_cast<std::uint8_t>(t.perhe);
    if (t.ajan_mukaan) S().LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    pisteasetukset.Pistejako = t.pistejako;
    // The same value goes to all three point fields, so whichever of them a summing code adds,
    // Pieni has 5 and Iso 50.
    for (const auto& [seura, arvo] : {std::pair{"Pieni", 5.0f}, std::pair{"Iso", 50.0f}}) {
      const auto k = Uusi("Nimi", seura, arvo);
      Kilpailija_Paikassa(k)->Rankpoints = arvo;
      Kilpailija_Paikassa(k)->Timepoints = arvo;
    }
    const std::vector<std::string> ryhmat = Ryhmat();
    // This check is fatal because the next line reads the first element.
    ASSERT_EQ(ryhmat.size(), 2u);
    // The club is the part of the group text before the first colon.
    EXPECT_EQ(ryhmat[0].substr(0, ryhmat[0].find(':')), t.ensin);
  }
}

// Each grouping code keys on its own field: two members share it, a third differs.
TEST_F(Seuratilanne, KohdistusKoodeittain) {
  // The tables are built again for each code, so no competitor of the previous round remains in
  // the groups.
  for (const int koodi : {4, 7, 8, 9, 10}) {
    SCOPED_TRACE(koodi);
    lista_.clear();
    Vapauta_Testitaulut();
    ASSERT_EQ(Varaa_Testitaulut(), 0);
    sarja_ = Tee_Testisarja("H21");
    S().BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    S().LiputC = (static_cast<std::uint32_t>(koodi) << SARJA_C_SEURAN_KOHDISTUS_SIIRTO) |
                 (1u << SARJA_C_SEURAN_AIKASUMMAUS_SIIRTO);
    // Writes the same key to every field that a grouping code may use, which lets one expected
    // result serve all five codes: FIN with 30 + 20 = 50 and SWE with 10. It also replaces the
    // club "x" that Uusi gave, which would otherwise join all three.
    const auto tayta = [](std::int16_t k, const char* teksti, std::uint16_t id) {
      Kilpailija* r = Kilpailija_Paikassa(k);
      Kopioi_Teksti_Kenttaan(r->Info, teksti, sizeof r->Info);
      Kopioi_Teksti_Kenttaan(r->Name, teksti, sizeof r->Name);
      Kopioi_Teksti_Kenttaan(r->Nation, teksti, sizeof r->Nation);
      Kopioi_Teksti_Kenttaan(r->Clubname, teksti, sizeof r->Clubname);
      r->TeamID = id;
    };
    tayta(Uusi("x", "x", 30), "FIN", 5);
    tayta(Uusi("x", "x", 20), "FIN", 5);
    tayta(Uusi("x", "x", 10), "SWE", 6);
    const std::vector<std::string> odotettu = {"FIN:2:50:0", "SWE:1:10:0"};
    EXPECT_EQ(Ryhmat(), odotettu);
  }
}

// Member lines come from the whole ranked list in its order: also a member
// ahead of the group's first counted one, and a club told apart from another
// only by its padding.
TEST_F(Seuratilanne, JasenrivitKokoListastaSenJarjestyksessa) {
  // Aalto has no points and is not counted, yet gets a line with 0.00, ahead of the two that make
  // up Kiri's 30 + 20 = 50. Veikot's 40 + 45 = 85 comes first.
  Seurakisaerittely = 1;
  Uusi("Aalto Antti", "Kiri", 0);  // listed, though not counted
  Uusi("Berg Bertil", "Veikot", 40);
  const auto c = Uusi("Carlsson Carl", "Kiri", 30);
  Kilpailija* k = Kilpailija_Paikassa(c);
  // Zero bytes after the name, where the other Kiri names have blanks, must not start a second
  // group.
  std::memset(k->Clubname, 0, sizeof k->Clubname);
  std::memcpy(k->Clubname, "Kiri", 4);
  Uusi("Dahl Daniel", "Veikot", 45);
  Uusi("Eklund Erik", "Kiri ", 20);
  // Begins with the whole name of another club, so a comparison of the beginning alone would
  // wrongly join the two.
  Uusi("Fors Frida", "Kiri-Veikot", 10);
  const std::vector<std::string> odotettu = {
      "",
      "     Seura                                                  Joukkue     J\xC3\xA4senet",
      Ryhmarivi("  1. Veikot", " 85.00"),
      Jasenrivi("Berg Bertil", " 40.00"),
      Jasenrivi("Dahl Daniel", " 45.00"),
      Ryhmarivi("  2. Kiri", " 50.00"),
      Jasenrivi("Aalto Antti", "  0.00"),
      Jasenrivi("Carlsson Carl", " 30.00"),
      Jasenrivi("Eklund Erik", " 20.00"),
      Ryhmarivi("  3. Kiri-Veikot", " 10.00"),
      Jasenrivi("Fors Frida", " 10.00"),
  };
  EXPECT_EQ(Rivit(), odotettu);
}

// Two times of 2000000000 still fit in 32 bits, but the third makes 6000000000. The sum must stop
// at the largest value, 4294967295; wrapped round it would be 1705032704 and look like a good
// result.
TEST_F(Seuratilanne, AikasummaEiKierraYmpari) {
  pisteasetukset.kpl = 0;
  const auto a = Uusi("Aalto Antti", "Kiri", 0);
  const auto b = Uusi("Berg Bertil", "Kiri", 0);
  const auto c = Uusi("Carlsson Carl", "Kiri", 0);
  std::vector<Seuratilannerivi> taulu(5);
  // A first row with -1 makes the table an empty one, which is needed before the first competitor
  // is added.
  taulu[0].Ensimmainen = -1;
  int n = Lisaa_Seuratilanteeseen(a, SAMA_SEURA, taulu.data(), 0.0f, 2000000000u, 0, 0);
  // The number of groups returned by one call is handed to the next; all three share a club, so it
  // stays 1.
  n = Lisaa_Seuratilanteeseen(b, SAMA_SEURA, taulu.data(), 0.0f, 2000000000u, static_cast<std::int16_t>(n), 0);
  n = Lisaa_Seuratilanteeseen(c, SAMA_SEURA, taulu.data(), 0.0f, 2000000000u, static_cast<std::int16_t>(n), 0);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(taulu[0].Maara, 3u);
  EXPECT_EQ(taulu[0].Aikasumma, 4294967295u);
}

// Grouping code 3 names no key, so members of the same club are not joined and the same name
// appears in two groups.
TEST_F(Seuratilanne, TuntematonKohdistusTekeeJokaisestaOmanRyhman) {
  S().LiputC = (3u << SARJA_C_SEURAN_KOHDISTUS_SIIRTO) | (1u << SARJA_C_SEURAN_AIKASUMMAUS_SIIRTO);
  Uusi("Aalto Antti", "Kiri", 50);
  Uusi("Berg Bertil", "Kiri", 40);
  const std::vector<std::string> odotettu = {"Kiri:1:50:0", "Kiri:1:40:0"};
  EXPECT_EQ(Ryhmat(), odotettu);
}

// The heading is not written either when no group comes out: first the list is empty, then its one
// competitor has 0 points and does not count.
TEST_F(Seuratilanne, TyhjaSarjaJaIlmanPisteitaEiKirjoitaMitaan) {
  EXPECT_TRUE(Rivit().empty());
  Uusi("Aalto Antti", "Kiri", 0);
  EXPECT_TRUE(Rivit().empty());
}

TEST_F(Seuratilanne, TauluMitoitetaanListanMukaanVaikkaSarjanMaaraOlisiVanha) {
  // The class's own count lags behind the list: the table still holds every group.
  const char* seurat[] = {"A", "B", "C", "D", "E", "F"};
  float p = 60;
  for (const char* seura : seurat) Uusi("Nimi", seura, p--);
  // Set after the competitors are added, so that the class claims 1 while the list holds 6.
  S().Athletes = 1;
  const std::vector<std::string> rivit = Rivit();
  // An empty line, the heading and six groups. The points fall from 60 by one each, so F has 55.
  ASSERT_EQ(rivit.size(), 8u);
  EXPECT_EQ(rivit[7], Ryhmarivi("  6. F", " 55.00"));
}

}  // namespace

// ---- The team-results printout ---------------------------------------------------------

namespace {

// Sets up a team class and an ordinary class that feeds it. The teams are competitors of the team
// class with no result of their own; the members run in H21, and the club name ties them to their
// team. Tulosta computes the team results from the members and prints them to a file, which Rivit
// reads back.
class Joukkuetulosteet : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    kpl_ = pisteasetukset.kpl;
    historia_ = tulostuksen_historia;
    pisteasetukset.kpl = 2;
    tulostuksen_historia = 60;
    joukkueet_ = Tee_Testisarja("JOUK");
    osa_ = Tee_Testisarja("H21");
    ASSERT_GT(osa_, 0);
    Kopioi_Teksti_Kenttaan(sarjat[joukkueet_].Classname, "Seurat", sizeof sarjat[joukkueet_].Classname);
    // The smaller total is the better one, as the sums here are times.
    sarjat[joukkueet_].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    // Marks the class as a team class and groups by club; the summing code is left at 0, so times
    // are added.
    sarjat[joukkueet_].LiputB = SARJATYYPPI_JOUKKUE | (10u << SARJA_B_JOUKKUEEN_KOHDISTUS_SIIRTO);
    sarjat[joukkueet_].Teamsize = 2;
    sarjat[joukkueet_].BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    // This link makes the results of H21 count for the teams; it holds the team class's
    // identifier, not its index.
    sarjat[osa_].SumClass = sarjat[joukkueet_].Cluniqid;
    tiedosto_ = Polku("tuloste.txt");
    Aloita_Tulostus_Tiedostoon(tiedosto_);
  }
  void TearDown() override {
    Lopeta_Tulostus_Tiedostoon();
    pisteasetukset.kpl = kpl_;
    tulostuksen_historia = historia_;
    Kisatesti::TearDown();
  }
  // The place is given by hand because no ranking is run for H21 in these tests.
  int Uusi(int sarja, const char* nimi, const char* seura, std::int32_t tulos, std::int16_t sija = 0) {
    const int k = Lisaa_Kilpailija(sarja, ++numero_, nimi, 0);
    EXPECT_GE(k, 0);
    if (k < 0) return 0;
    Kilpailija* kilpailija = Kilpailija_Paikassa(k);
    Kopioi_Teksti_Kenttaan(kilpailija->Clubname, seura, sizeof kilpailija->Clubname);
    kilpailija->Totaltime = tulos;
    kilpailija->Rank = sija;
    return k;
  }
  int Tulosta() {
    // The work list has room for every allocated competitor with two places to spare, and begins
    // with a filler value instead of an end mark, so the printout has to fill in the list itself.
    std::vector<std::int16_t> lista(static_cast<std::size_t>(Kilpailijoita_Varattu()) + 2, -7);
    char rivi[LISTARIVIN_LEVEYS + 1];
    return Tulosta_Joukkuetulokset(rivi, static_cast<std::uint16_t>(joukkueet_), lista.data());
  }
  std::vector<std::string> Rivit() {
    // The stream is still open, so what it has buffered must reach the file before it is read.
    if (tulostustiedosto) std::fflush(tulostustiedosto);
    return Jaa_Riveiksi(Lue_Tiedosto(tiedosto_));
  }

  int joukkueet_ = 0;
  int osa_ = 0;
  int numero_ = 0;
  std::string tiedosto_;
  int kpl_ = 0;
  int historia_ = 0;
};

// Beta's 3650000 + 3500000 ms is 1.59.10,0 and beats Alfa's 2.01.40,0 by 2.30,0, although Alfa was
// added first. Gamma stands outside the competition with one time of 50.00,0; its distance to the
// winner, 1.09.10,0, is written without a sign. Delta has no members and is listed as incomplete.
// All four are in the returned count.
TEST_F(Joukkuetulosteet, JarjestetytEnsinSittenUlkopuolisetJaKeskeneraiset) {
  const int alfa = Uusi(joukkueet_, "Alfa", "Alfa", 0);
  const int beta = Uusi(joukkueet_, "Beta", "Beta", 0);
  const int gamma = Uusi(joukkueet_, "Gamma", "Gamma", 0);
  const int delta = Uusi(joukkueet_, "Delta", "Delta", 0);
  Kilpailija_Paikassa(gamma)->Flags |= TILA_ULKOPUOLINEN;
  Uusi(osa_, "A1", "Alfa", 3600000, 1);
  Uusi(osa_, "A2", "Alfa", 3700000, 3);
  Uusi(osa_, "B1", "Beta", 3650000, 2);
  Uusi(osa_, "B2", "Beta", 3500000, 4);
  Uusi(osa_, "G1", "Gamma", 3000000, 5);
  EXPECT_EQ(Tulosta(), 4);
  const std::vector<std::string> odotettu = {
      "",
      "",
      "     Seurat  Joukkue",
      "     ===============",
      "",
      "",
      "  1. Beta                     Beta                       1.59.10,0",
      "",
      "  2. Alfa                     Alfa                       2.01.40,0       2.30,0",
      "",
      " Kilpailun ulkopuolella   1",
      "",
      " --  Gamma                    Gamma                        50.00,0    1.09.10,0",
      "",
      " Sarja on kesken, puuttuu   1",
      "",
      " --  Delta                    Delta                            0,0",
  };
  EXPECT_EQ(Rivit(), odotettu);
  // The printout also writes the places it worked out into the team records, while a team without
  // members keeps a result of 0.
  EXPECT_EQ(Kilpailija_Paikassa(beta)->Rank, 1);
  EXPECT_EQ(Kilpailija_Paikassa(alfa)->Rank, 2);
  EXPECT_EQ(Kilpailija_Paikassa(delta)->Totaltime, 0);
}

// Six teams with an empty line between them do not fit on a page of 24 lines, so the class heading
// must be printed again after the page change.
TEST_F(Joukkuetulosteet, TaysiSivuAloittaaSarjanUudelleen) {
  Sivu = 24;
  const char* seurat[] = {"Alfa", "Beta", "Gamma", "Delta", "Eeta", "Zeta"};
  std::int32_t aika = 3600000;
  for (const char* seura : seurat) {
    // Each team gets one member, with times a minute apart from 3660000 to 3960000 ms.
    Uusi(joukkueet_, seura, seura, 0);
    Uusi(osa_, "Jasen", seura, aika += 60000, 1);
  }
  EXPECT_EQ(Tulosta(), 6);
  int otsikoita = 0;
  for (const auto& r : Rivit()) otsikoita += r == "     Seurat  Joukkue";
  // Once on the first page and once on the next.
  EXPECT_EQ(otsikoita, 2);
}

// A result in H21 alone is not enough, as the rows come from the teams. Class 0 and a null list
// must also give 0, without a row being written.
TEST_F(Joukkuetulosteet, IlmanJoukkueitaEiRiveja) {
  Uusi(osa_, "A1", "Alfa", 3600000, 1);
  EXPECT_EQ(Tulosta(), 0);
  std::vector<std::int16_t> lista(4, -7);
  char rivi[LISTARIVIN_LEVEYS + 1];
  EXPECT_EQ(Tulosta_Joukkuetulokset(rivi, 0, lista.data()), 0);
  EXPECT_EQ(Tulosta_Joukkuetulokset(rivi, static_cast<std::uint16_t>(joukkueet_), nullptr), 0);
}

TEST_F(Joukkuetulosteet, SeuratilanneTaydenSivunJalkeenUudelleSivulle) {
  sarjat[osa_].LiputC = (10u << SARJA_C_SEURAN_KOHDISTUS_SIIRTO) | (1u << SARJA_C_SEURAN_AIKASUMMAUS_SIIRTO);
  // Cut loose from the team class, so that the codes set in the class's own C flags are the ones
  // used.
  sarjat[osa_].SumClass = 0;
  const auto a = static_cast<std::int16_t>(Uusi(osa_, "A1", "Alfa", 3600000, 1));
  Kilpailija_Paikassa(a)->Points = 12;
  const std::int16_t lista[] = {a, -1};
  // An empty line, the heading and one group make three lines, which still fit from here; one row
  // further down they do not.
  tulostusrivi = Sivu - 4;
  Tulosta_Seuratilanne(TULOSTIN, static_cast<std::uint16_t>(osa_), lista);
  // Read before the second call, since both printouts go to the same file. Its line count later
  // marks where the second one begins.
  const std::vector<std::string> samalla = Rivit();
  tulostusrivi = Sivu - 3;
  Tulosta_Seuratilanne(TULOSTIN, static_cast<std::uint16_t>(osa_), lista);
  const std::vector<std::string> kaikki = Rivit();
  // Searches from a given line on, so the second printout can be examined without the first.
  const auto otsikko = [](const std::vector<std::string>& rivit, std::size_t alku) {
    for (std::size_t i = alku; i < rivit.size(); ++i)
      if (rivit[i].find("T U L O K S E T") != std::string::npos) return true;
    return false;
  };
  // One line short of the limit: on the same page, an empty line, the heading and the group.
  ASSERT_EQ(samalla.size(), 3u);
  EXPECT_FALSE(otsikko(samalla, 0));
  EXPECT_EQ(samalla[2], "  1. Alfa" + std::string(52, ' ') + " 12.00");
  // At the limit: a new page with the result list's headings first.
  EXPECT_TRUE(otsikko(kaikki, samalla.size()));
  // After the page change the group line itself must be the same as on the old page.
  EXPECT_EQ(kaikki.back(), samalla[2]);
}

}  // namespace
