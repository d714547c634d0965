// Headings of printable columns: the column table, the start-list extra
// columns and the selectable result columns, read from the label section.
#include "results/tulostesarakkeet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "frame/kehys.h"
#include "platform/profile.h"
#include "support/testikansio.h"

namespace {

// Fixture for heading lookups: a test writes entries with Otsikko, then reads headings back
// through the three Sarake helpers. kielisivu names the section the lookups read and is shared by
// the whole program, so it is set to Otsikot before and after each test; KieliValitseeOsion leaves
// it on another section.
class Tulostesarakkeet : public Testikansio {
 protected:
  void SetUp() override {
    Testikansio::SetUp();
    std::snprintf(kielisivu, sizeof kielisivu, "%s", "Otsikot");
  }
  void TearDown() override {
    std::snprintf(kielisivu, sizeof kielisivu, "%s", "Otsikot");
    Testikansio::TearDown();
  }
  // A null teksti deletes the entry, as WritePrivateProfileString defines. The ASSERT ends only
  // this helper, so the calling test goes on after a failed write.
  static void Otsikko(const char* avain, const char* teksti, const char* osio = "Otsikot") {
    ASSERT_TRUE(WritePrivateProfileString(osio, avain, teksti, ini_polku));
  }
  // The buffer is filled with x first, so an empty heading compares equal only if the lookup
  // really wrote a terminator.
  static std::string Sarake(int koodi, int* pituus = nullptr) {
    char teksti[128];
    std::memset(teksti, 'x', sizeof teksti);
    const int n = Sarakkeen_Otsikko(static_cast<std::int16_t>(koodi), teksti);
    if (pituus != nullptr) *pituus = n;
    return teksti;
  }
  // Unlike Sarakkeen_Otsikko, this lookup takes the buffer first and the code second, and the code
  // is not narrowed to 16 bits.
  static std::string Tulossarake(int koodi, int* pituus = nullptr) {
    char teksti[128];
    std::memset(teksti, 'x', sizeof teksti);
    const int n = Tulossarakkeen_Otsikko(teksti, koodi);
    if (pituus != nullptr) *pituus = n;
    return teksti;
  }
  static std::string Lisasarake(int valitsin) {
    char teksti[128];
    std::memset(teksti, 'x', sizeof teksti);
    Lahtolistan_Lisasarakkeen_Otsikko(valitsin, teksti);
    return teksti;
  }
};

// pituus is the expected return value and counts ä as one: Osatulosmäärä is 13.
struct Oletusotsikko {
  int koodi;
  const char* teksti;
  int pituus;
};

TEST_F(Tulostesarakkeet, TyhjaOsioAntaaSuomenkielisetOletukset) {
  // No entry is written first, so these are the built-in texts. Codes with no row must give an
  // empty string and length 0, not leave the buffer alone.
  const Oletusotsikko tapaukset[] = {
      {1, "Maa/Piiri", 9},       {9, "THH:n 2. ammuntatulos", 21},
      {23, "Sakkoja", 7},        {27, "Osatulosmäärä", 13},
      {28, "Rata", 4},           {80, "Rata", 4},
      {57, "Erä", 3},            {99, "Nimi", 4},
      {112, "Nettoaika", 9},     {118, "Pari", 4},
      {200, "Ero", 3},           {209, "Nettoaika", 9},
      {210, "Matkaerittely", 13}, {226, "Logo", 4},
      {236, "Tyhjä sarake", 12}, {237, "Peruskierros", 12},
      {238, "Sprinttikierros", 15}, {239, "Hyrox-erittely", 14},
      // Codes without a row, and outside the table.
      {0, "", 0},                {10, "", 0},
      {25, "", 0},               {46, "", 0},
      {62, "", 0},               {96, "", 0},
      {115, "", 0},              {150, "", 0},
      {206, "", 0},              {225, "", 0},
      {233, "", 0},              {240, "", 0},
      {-1, "", 0},               {32767, "", 0},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.koodi);
    int pituus = -1;
    EXPECT_EQ(Sarake(t.koodi, &pituus), t.teksti);
    EXPECT_EQ(pituus, t.pituus);
  }
}

TEST_F(Tulostesarakkeet, NettoMillaTahansaKirjainkoollaNimeaaMolemmatNettoajat) {
  for (const char* avain : {"netto", "NETTO", "Netto", "nEtTo"}) {
    SCOPED_TRACE(avain);
    Otsikko(avain, "Netto-aika");
    EXPECT_EQ(Sarake(112), "Netto-aika");
    EXPECT_EQ(Sarake(209), "Netto-aika");
    // The result column 55 reads the same entry.
    EXPECT_EQ(Tulossarake(55), "Netto-aika");
    // Removing the entry makes the next round depend on its own spelling; a leftover entry would
    // hide a spelling that is not matched.
    Otsikko(avain, nullptr);
  }
  EXPECT_EQ(Sarake(112), "Nettoaika");
}

TEST_F(Tulostesarakkeet, YhteinenAvainNimeaaKaikkiSenSarakkeet) {
  // Columns 210 and 239 have different defaults but one key, so a single entry renames both.
  Otsikko("Mtkeritt", "Erittely");
  EXPECT_EQ(Sarake(210), "Erittely");
  EXPECT_EQ(Sarake(239), "Erittely");
  // The reverse case: 28 and 80 both default to Rata, yet each has its own key and can be renamed
  // alone.
  Otsikko("Tarkenne", "Oma rata");
  Otsikko("Rata", "Sarjan rata");
  EXPECT_EQ(Sarake(28), "Oma rata");
  EXPECT_EQ(Sarake(80), "Sarjan rata");
  // A row with one text uses it as its key too.
  Otsikko("Osuus", "Leg");
  EXPECT_EQ(Sarake(67), "Leg");
  EXPECT_EQ(Sarake(95), "Leg");
  EXPECT_EQ(Sarake(100), "Leg");
}

// The entries use the headings' own texts as keys, which works for Osuus above but must have no
// effect on these columns.
TEST_F(Tulostesarakkeet, KiinteaOtsikkoEiLueOsiota) {
  Otsikko("Peruskierros", "Toinen");
  Otsikko("Sprinttikierros", "Toinen");
  Otsikko("Logo", "Toinen");
  EXPECT_EQ(Sarake(237), "Peruskierros");
  EXPECT_EQ(Sarake(238), "Sprinttikierros");
  EXPECT_EQ(Sarake(226), "Logo");
}

TEST_F(Tulostesarakkeet, KieliValitseeOsion) {
  // Both sections define Saika with different texts, so the result shows which one was read.
  // Column 15 has no entry in OtsikotEN and falls back to its default.
  Otsikko("Saika", "Born", "OtsikotEN");
  Otsikko("Saika", "Syntynyt");
  std::snprintf(kielisivu, sizeof kielisivu, "%s", "OtsikotEN");
  EXPECT_EQ(Sarake(14), "Born");
  EXPECT_EQ(Sarake(15), "Sukup.");
}

TEST_F(Tulostesarakkeet, PitkaOtsikkoKatkeaa127Merkkiin) {
  Otsikko("PB", std::string(200, 'P').c_str());
  int pituus = 0;
  // 127 characters and the terminator exactly fill the helper's 128-byte buffer. The returned
  // length is that of the cut text, not the 200 of the entry.
  EXPECT_EQ(Sarake(31, &pituus), std::string(127, 'P'));
  EXPECT_EQ(pituus, 127);
}

TEST_F(Tulostesarakkeet, TulossarakkeenOtsikkoKatkeaa12Merkkiin) {
  struct Tapaus {
    int koodi;
    const char* avain;  // an entry set for the case, or null
    const char* arvo;
    const char* teksti;
    int pituus;
  };
  // The RANKI rows surround the limit of 12: 11 and 12 characters come back whole, while
  // Tasan13merkki loses its last letter. Each such row overwrites the entry of the one before.
  const Tapaus tapaukset[] = {
      {47, nullptr, nullptr, "Tulos", 5},
      {62, nullptr, nullptr, "Sakkoeritt.", 11},
      {67, nullptr, nullptr, "Kilometriaik", 12},
      {71, nullptr, nullptr, "FIS-code", 8},
      {59, "RANKI", "Kaksikymmentä merkki", "Kaksikymment", 12},
      {59, "RANKI", "12 merkkiä.", "12 merkkiä.", 11},
      {59, "RANKI", "Tasan12merkk", "Tasan12merkk", 12},
      {59, "RANKI", "Tasan13merkki", "Tasan13merkk", 12},
      {60, nullptr, nullptr, "", 0},
      {65, nullptr, nullptr, "", 0},
      {66, nullptr, nullptr, "", 0},
      {69, nullptr, nullptr, "", 0},
      {46, nullptr, nullptr, "", 0},
      {72, nullptr, nullptr, "", 0},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.koodi);
    if (t.avain != nullptr) Otsikko(t.avain, t.arvo);
    int pituus = -1;
    EXPECT_EQ(Tulossarake(t.koodi, &pituus), t.teksti);
    EXPECT_EQ(pituus, t.pituus);
  }
}

TEST_F(Tulostesarakkeet, LahtolistanLisasarakkeet) {
  Otsikko("LISE", "Lisenssinro");
  const std::vector<std::string> odotetut = {"Tunniste", "Matka",     "Sarja", "Lisenssinro",
                                             "FIS-code", "Maa/Piiri", "Rata",  "Pari"};
  for (int valitsin = 0; valitsin < 8; ++valitsin) EXPECT_EQ(Lisasarake(valitsin), odotetut[valitsin]) << valitsin;
  // Selectors outside 0 to 7 give a heading of spaces, not an empty string.
  EXPECT_EQ(Lisasarake(8), "          ");
  EXPECT_EQ(Lisasarake(9), "          ");
  EXPECT_EQ(Lisasarake(-1), "          ");
}

// The online-list writer looks headings up beside the user-interface thread:
// a heading one thread holds must not change under another thread's lookup.
TEST_F(Tulostesarakkeet, SaikeidenOtsikotEivatSekoitu) {
  // The two promises fix the order: a looks up, b looks up, a reads its old pointer again. With
  // one buffer common to both threads, a would then find Nimi.
  std::promise<void> a_luki, b_luki;
  std::string a_lopuksi;
  std::string b_otsikko;
  std::thread a([&] {
    const char* oma = Sarakkeen_Otsikkoteksti(112);
    a_luki.set_value();
    // Waiting here also keeps thread a alive while b does its lookup, so the pointer is reread in
    // the thread that obtained it.
    b_luki.get_future().wait();
    // Read again after the other thread's lookup.
    a_lopuksi = oma != nullptr ? oma : "(null)";
  });
  a_luki.get_future().wait();
  std::thread b([&] {
    b_otsikko = Sarakkeen_Otsikkoteksti(99);
    b_luki.set_value();
  });
  b.join();
  a.join();
  EXPECT_EQ(a_lopuksi, "Nettoaika");
  EXPECT_EQ(b_otsikko, "Nimi");
}

}  // namespace
