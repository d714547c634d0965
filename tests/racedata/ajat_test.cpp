/*
 * Checks the exact texts and values of the functions that write, cut, round and read times held as
 * signed 32-bit milliseconds. The precision codes '=', '>', '?' and '@' stand for zero to three
 * decimals, and for most readers they also decide what the last digit group means. Esimerkit
 * builds one table that is run through both the string and the buffer form of each formatter, so
 * the two must agree; the other tests carry their own tables. The formatters depend on the globals
 * aikamerkki and Plussaero, which the Ajat fixture sets and restores, while tests outside the
 * fixture do not set them. A round-trip test ties the writers to the reader.
 */
#include "racedata/ajat.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The settings the formatters read, set as the examples assume and put back.
class Ajat : public ::testing::Test {
 protected:
  void SetUp() override {
    aiempi_merkki_ = aikamerkki;
    aiempi_plussa_ = Plussaero;
    aikamerkki = '.';
    Plussaero = '+';
  }
  // Runs after a failed assertion too, so a test may change both settings without putting them
  // back itself.
  void TearDown() override {
    aikamerkki = aiempi_merkki_;
    Plussaero = aiempi_plussa_;
  }

 private:
  char aiempi_merkki_ = '.';
  char aiempi_plussa_ = ' ';
};

// Each value picks one formatter in the three switches below, so a new value needs a case in Nimi,
// Merkkijonona and Puskuriin.
enum class Muoto { Tekstiksi, Taysi, Kaksoispistein, Pistemuoto, Plussalla, Etumerkilla };

const char* Nimi(Muoto m) {
  switch (m) {
    case Muoto::Tekstiksi: return "Aika_Tekstiksi";
    case Muoto::Taysi: return "Aika_Tekstiksi_Taysi";
    case Muoto::Kaksoispistein: return "Aika_Tekstiksi_Kaksoispistein";
    case Muoto::Pistemuoto: return "Aika_Pistemuotoon";
    case Muoto::Plussalla: return "Ero_Tekstiksi_Plussalla";
    case Muoto::Etumerkilla: return "Ero_Tekstiksi_Etumerkilla";
  }
  return "";
}

// The tyhja and viiva flags reach only the two difference forms; the other four ignore them.
std::string Merkkijonona(Muoto m, std::int32_t aika, char t, bool tyhja, bool viiva) {
  switch (m) {
    case Muoto::Tekstiksi: return Aika_Tekstiksi(aika, t);
    case Muoto::Taysi: return Aika_Tekstiksi_Taysi(aika, t);
    case Muoto::Kaksoispistein: return Aika_Tekstiksi_Kaksoispistein(aika, t);
    case Muoto::Pistemuoto: return Aika_Pistemuotoon(aika, t);
    case Muoto::Plussalla: return Ero_Tekstiksi_Plussalla(aika, t, tyhja, viiva);
    case Muoto::Etumerkilla: return Ero_Tekstiksi_Etumerkilla(aika, t, tyhja, viiva);
  }
  return {};
}

// Through the array form (which passes the array's size on to the buffer form).
int Puskuriin(char (&puskuri)[32], Muoto m, std::int32_t aika, char t, bool tyhja, bool viiva) {
  // The parameter is a reference to an array, not a pointer, so its size of 32 is still known when
  // the array overload is chosen.
  switch (m) {
    case Muoto::Tekstiksi: return Aika_Tekstiksi(puskuri, aika, t);
    case Muoto::Taysi: return Aika_Tekstiksi_Taysi(puskuri, aika, t);
    case Muoto::Kaksoispistein: return Aika_Tekstiksi_Kaksoispistein(puskuri, aika, t);
    case Muoto::Pistemuoto: return Aika_Pistemuotoon(puskuri, aika, t);
    case Muoto::Plussalla: return Ero_Tekstiksi_Plussalla(puskuri, aika, t, tyhja, viiva);
    case Muoto::Etumerkilla: return Ero_Tekstiksi_Etumerkilla(puskuri, aika, t, tyhja, viiva);
  }
  // No text has a length of -1, so a value without a case fails the length check.
  return -1;
}

// The two flags come last and have defaults, so the many rows that do not use them can leave them
// out.
struct Esimerkki {
  Muoto muoto;
  std::int32_t aika;
  char tarkkuus;
  std::string odotettu;
  bool tyhja = false;
  bool viiva = false;
};

// The index equals the number of decimals. Nelja and the four-column table of the reading test
// both rely on this order.
const char tarkkuudet[4] = {'=', '>', '?', '@'};

// One row of the examples: the texts at '=', '>', '?' and '@'.
void Nelja(std::vector<Esimerkki>& rivit, Muoto m, std::int32_t aika, std::vector<std::string> tekstit) {
  // Reads indexes 0 to 3 unchecked, so tekstit has to hold four texts.
  for (int i = 0; i < 4; ++i) rivit.push_back({m, aika, tarkkuudet[i], tekstit[i]});
}

std::vector<Esimerkki> Esimerkit() {
  std::vector<Esimerkki> r;
  using M = Muoto;
  // This form starts with a space that a minus or a second digit of the leading unit can replace.
  // Decimals are cut, not rounded: half a second at '=' is " 0".
  Nelja(r, M::Tekstiksi, 500, {" 0", " 0,5", " 0,50", " 0,500"});
  Nelja(r, M::Tekstiksi, 5432, {" 5", " 5,4", " 5,43", " 5,432"});
  Nelja(r, M::Tekstiksi, 65432, {" 1.05", " 1.05,4", " 1.05,43", " 1.05,432"});
  // 3723456 is 3600000 + 120000 + 3456, that is 1 h 2 min 3.456 s. Units after the leading one
  // have two digits.
  Nelja(r, M::Tekstiksi, 3723456, {" 1.02.03", " 1.02.03,4", " 1.02.03,45", " 1.02.03,456"});
  Nelja(r, M::Tekstiksi, -65432, {"-1.05", "-1.05,4", "-1.05,43", "-1.05,432"});
  // Two-digit hours use up the leading space.
  Nelja(r, M::Tekstiksi, 45296789, {"12.34.56", "12.34.56,7", "12.34.56,78", "12.34.56,789"});
  Nelja(r, M::Tekstiksi, -3723456, {"-1.02.03", "-1.02.03,4", "-1.02.03,45", "-1.02.03,456"});

  // The full form shows hours even when they are zero and has no leading space; a minus is simply
  // put in front.
  Nelja(r, M::Taysi, 500, {"0:00:00", "0:00:00.5", "0:00:00.50", "0:00:00.500"});
  Nelja(r, M::Taysi, 5432, {"0:00:05", "0:00:05.4", "0:00:05.43", "0:00:05.432"});
  Nelja(r, M::Taysi, 65432, {"0:01:05", "0:01:05.4", "0:01:05.43", "0:01:05.432"});
  Nelja(r, M::Taysi, 3723456, {"1:02:03", "1:02:03.4", "1:02:03.45", "1:02:03.456"});
  Nelja(r, M::Taysi, -65432, {"-0:01:05", "-0:01:05.4", "-0:01:05.43", "-0:01:05.432"});
  Nelja(r, M::Taysi, 45296789, {"12:34:56", "12:34:56.7", "12:34:56.78", "12:34:56.789"});
  // Hours run on past a day: 86400000 ms is 24:00:00, not zero.
  Nelja(r, M::Taysi, 86400000, {"24:00:00", "24:00:00.0", "24:00:00.00", "24:00:00.000"});

  // This form leaves out leading units that are zero. Half a second without decimals has nothing
  // left to show and gives an empty text.
  Nelja(r, M::Kaksoispistein, 500, {"", "0.5", "0.50", "0.500"});
  Nelja(r, M::Kaksoispistein, 5432, {"5", "5.4", "5.43", "5.432"});
  Nelja(r, M::Kaksoispistein, 65432, {"1:05", "1:05.4", "1:05.43", "1:05.432"});
  Nelja(r, M::Kaksoispistein, 3723456, {"1:02:03", "1:02:03.4", "1:02:03.45", "1:02:03.456"});
  Nelja(r, M::Kaksoispistein, -65432, {"-1:05", "-1:05.4", "-1:05.43", "-1:05.432"});
  Nelja(r, M::Kaksoispistein, 45296789, {"12:34:56", "12:34:56.7", "12:34:56.78", "12:34:56.789"});
  // Exact zero is a case of its own: "0" without decimals at each of the four precisions.
  Nelja(r, M::Kaksoispistein, 0, {"0", "0", "0", "0"});
  Nelja(r, M::Kaksoispistein, 600000, {"10:00", "10:00.0", "10:00.00", "10:00.000"});
  // Only the sign remains when a negative time under a second is shown without decimals.
  r.push_back({M::Kaksoispistein, -500, '=', "-"});
  // The ends of the range, a day and more, a millisecond, the last value
  // before a new minute or hour.
  Nelja(r, M::Kaksoispistein, 2147483647, {"596:31:23", "596:31:23.6", "596:31:23.64", "596:31:23.647"});
  // Written as a subtraction because 2147483648 does not fit an int. The magnitude of this value
  // has no positive 32-bit counterpart, yet the text must still end in 648.
  Nelja(r, M::Kaksoispistein, -2147483647 - 1, {"-596:31:23", "-596:31:23.6", "-596:31:23.64", "-596:31:23.648"});
  Nelja(r, M::Kaksoispistein, 86400000, {"24:00:00", "24:00:00.0", "24:00:00.00", "24:00:00.000"});
  Nelja(r, M::Kaksoispistein, 360000000, {"100:00:00", "100:00:00.0", "100:00:00.00", "100:00:00.000"});
  Nelja(r, M::Kaksoispistein, 1, {"", "0.0", "0.00", "0.001"});
  Nelja(r, M::Kaksoispistein, -1, {"-", "-0.0", "-0.00", "-0.001"});
  // One millisecond short of a minute stays at 59.9 and 59.99; rounding would carry it into the
  // next minute.
  Nelja(r, M::Kaksoispistein, 59999, {"59", "59.9", "59.99", "59.999"});
  Nelja(r, M::Kaksoispistein, 3599999, {"59:59", "59:59.9", "59:59.99", "59:59.999"});

  // Times are right-aligned in nine characters, with the comma and decimals after them. Zero and
  // times under a second leave the nine blank, unlike Aika_Tekstiksi, which writes a 0.
  r.push_back({M::Pistemuoto, 0, '=', "         "});
  r.push_back({M::Pistemuoto, 0, '@', "         ,000"});
  r.push_back({M::Pistemuoto, 500, '=', "         "});
  r.push_back({M::Pistemuoto, 500, '@', "         ,500"});
  r.push_back({M::Pistemuoto, 65432, '=', "     1.05"});
  r.push_back({M::Pistemuoto, 65432, '@', "     1.05,432"});
  // The minus stands right before the first digit, not at the left edge of the field.
  r.push_back({M::Pistemuoto, -65432, '=', "    -1.05"});
  r.push_back({M::Pistemuoto, -65432, '@', "    -1.05,432"});
  r.push_back({M::Pistemuoto, 65432, '>', "     1.05,4"});
  r.push_back({M::Pistemuoto, 65432, '?', "     1.05,43"});
  r.push_back({M::Pistemuoto, 45296789, '@', " 12.34.56,789"});
  // A minus with two-digit hours fills the nine characters exactly.
  r.push_back({M::Pistemuoto, -45296789, '@', "-12.34.56,789"});
  r.push_back({M::Pistemuoto, -500, '=', "        -"});

  // A zero difference prints as "+0" unless tyhja is set. Then it is two blanks, or a blank and a
  // dash when viiva is set too; viiva alone changes nothing.
  r.push_back({M::Plussalla, 0, '>', "+0"});
  r.push_back({M::Plussalla, 0, '>', "  ", true, false});
  r.push_back({M::Plussalla, 0, '>', " -", true, true});
  r.push_back({M::Plussalla, 0, '>', "+0", false, true});
  r.push_back({M::Plussalla, 500, '>', "+0.5"});
  r.push_back({M::Plussalla, 65432, '>', "+1:05.4"});
  // The sign of the difference is not shown in this form: 65432 and -65432 give the same text.
  r.push_back({M::Plussalla, -65432, '>', "+1:05.4"});
  r.push_back({M::Plussalla, 500, '=', "+"});

  // Here a positive difference has no sign, and a negative one gets the Plussaero character
  // instead of a minus. The blank and the dash for zero are one character wide, not two.
  r.push_back({M::Etumerkilla, 0, '>', "0"});
  r.push_back({M::Etumerkilla, 0, '>', " ", true, false});
  r.push_back({M::Etumerkilla, 0, '>', "-", true, true});
  r.push_back({M::Etumerkilla, 0, '>', "0", false, true});
  r.push_back({M::Etumerkilla, 500, '>', "0.5"});
  r.push_back({M::Etumerkilla, 65432, '>', "1:05.4"});
  r.push_back({M::Etumerkilla, -65432, '>', "+1:05.4"});
  r.push_back({M::Etumerkilla, 500, '=', ""});
  return r;
}

TEST_F(Ajat, EsimerkkitaulukkoKaikissaMuodoissa) {
  for (const Esimerkki& e : Esimerkit()) {
    SCOPED_TRACE(std::string(Nimi(e.muoto)) + "(" + std::to_string(e.aika) + ", '" + e.tarkkuus + "'" +
                 (e.tyhja ? ", tyhja" : "") + (e.viiva ? ", viiva" : "") + ")");
    EXPECT_EQ(Merkkijonona(e.muoto, e.aika, e.tarkkuus, e.tyhja, e.viiva), e.odotettu);
    char puskuri[32];
    // With the array full of X, a terminator found in it was written by the formatter and not left
    // over from zeroed memory.
    std::memset(puskuri, 'X', sizeof puskuri);
    int pituus = Puskuriin(puskuri, e.muoto, e.aika, e.tarkkuus, e.tyhja, e.viiva);
    EXPECT_EQ(std::string(puskuri), e.odotettu);
    // The buffer forms return the length of the text without its terminator.
    EXPECT_EQ(pituus, static_cast<int>(e.odotettu.size()));
  }
}

// An unknown code falls back in two ways: the first three forms below give one decimal, while the
// colon form and the two difference forms give three.
TEST_F(Ajat, MuuTarkkuuskoodiKayttaaKunkinOletusta) {
  for (char koodi : {'\0', 'x'}) {
    // Traced as a number because '\0' has no visible character.
    SCOPED_TRACE(static_cast<int>(koodi));
    EXPECT_EQ(Aika_Tekstiksi(65432, koodi), " 1.05,4");
    EXPECT_EQ(Aika_Tekstiksi_Taysi(65432, koodi), "0:01:05.4");
    EXPECT_EQ(Aika_Pistemuotoon(65432, koodi), "     1.05,4");
    EXPECT_EQ(Aika_Tekstiksi_Kaksoispistein(65432, koodi), "1:05.432");
    EXPECT_EQ(Ero_Tekstiksi_Plussalla(65432, koodi, false, false), "+1:05.432");
    EXPECT_EQ(Ero_Tekstiksi_Etumerkilla(-65432, koodi, false, false), "+1:05.432");
  }
}

TEST_F(Ajat, AsetuksetOhjaavatMerkkeja) {
  aikamerkki = ',';
  EXPECT_EQ(Aika_Tekstiksi_Kaksoispistein(65432, '>'), "1:05,4");
  EXPECT_EQ(Aika_Tekstiksi_Kaksoispistein(500, '@'), "0,500");
  // The difference forms keep their decimal point.
  EXPECT_EQ(Ero_Tekstiksi_Etumerkilla(65432, '>', false, false), "1:05.4");
  // Plussaero also replaces the mark of a negative difference in Ero_Tekstiksi_Etumerkilla, so
  // with a blank setting -500 reads " 0.50".
  Plussaero = ' ';
  EXPECT_EQ(Ero_Tekstiksi_Plussalla(65432, '>', false, false), " 1:05.4");
  EXPECT_EQ(Ero_Tekstiksi_Plussalla(0, '>', false, false), " 0");
  EXPECT_EQ(Ero_Tekstiksi_Etumerkilla(-500, '?', false, false), " 0.50");
}

// The widths are the nine characters up to the seconds plus, when there are decimals, a comma and
// one to three digits: 9 + 1 + 3 = 13 at '@'.
TEST_F(Ajat, PistemuodonLeveysOnKiintea) {
  const struct {
    char tarkkuus;
    std::size_t leveys;
  } leveydet[] = {{'=', 9}, {'>', 11}, {'?', 12}, {'@', 13}};
  for (const auto& l : leveydet)
    for (std::int32_t aika : {0, 1, 999, 61000, -61000, 3723456, -3723456, 359999999}) {
      SCOPED_TRACE(std::to_string(aika) + " " + l.tarkkuus);
      EXPECT_EQ(Aika_Pistemuotoon(aika, l.tarkkuus).size(), l.leveys);
    }
}

TEST_F(Ajat, KestoJaSekunnit) {
  // The two functions treat the remainder differently. Kesto_Tekstiksi drops it, so 59999 is
  // 00:59, while the seconds form rounds to the nearest tenth and gives 60.0. Negative times count
  // as zero in both, and hours appear in the first only from 3600000 up.
  const struct {
    std::int32_t aika;
    const char* kesto;
    const char* sekunnit;
  } rivit[] = {
      {0, "00:00", "0.0"},          {-5000, "00:00", "0.0"},       {99, "00:00", "0.1"},
      {12345, "00:12", "12.3"},     {59999, "00:59", "60.0"},      {3599999, "59:59", "3600.0"},
      {3600000, "01:00:00", "3600.0"}, {45296789, "12:34:56", "45296.8"},
  };
  for (const auto& r : rivit) {
    SCOPED_TRACE(r.aika);
    EXPECT_EQ(Kesto_Tekstiksi(r.aika), r.kesto);
    EXPECT_EQ(Sekunnit_Yhdella_Desimaalilla(r.aika), r.sekunnit);
    char puskuri[16];
    EXPECT_EQ(Kesto_Tekstiksi(puskuri, r.aika), static_cast<int>(std::strlen(r.kesto)));
    EXPECT_STREQ(puskuri, r.kesto);
    EXPECT_EQ(Sekunnit_Yhdella_Desimaalilla(puskuri, r.aika), static_cast<int>(std::strlen(r.sekunnit)));
    EXPECT_STREQ(puskuri, r.sekunnit);
  }
}

TEST(AjatTarkkuus, KatkaisuJaPyoristys) {
  // Cutting goes toward zero, so -1999 becomes -1000. Rounding takes a half upward, 1500 to 2000,
  // but negative times are only cut: -1600 gives -1000. INT_MAX at '=' also stays at the cut
  // value, since 2147484000 would not fit 32 bits.
  const struct {
    std::int32_t aika;
    char tarkkuus;
    std::int32_t katkaistu, pyoristetty;
  } rivit[] = {
      {1999, '=', 1000, 2000},    {-1999, '=', -1000, -1000}, {1500, '=', 1000, 2000},
      {1499, '=', 1000, 1000},    {1250, '>', 1200, 1300},    {1249, '>', 1200, 1200},
      {-1600, '=', -1000, -1000}, {1234, '?', 1230, 1230},    {1235, '?', 1230, 1240},
      {1999, '@', 1999, 1999},    {1999, '\0', 1999, 1999},   {-1999, '@', -1999, -1999},
      {INT_MAX, '=', 2147483000, 2147483000},                 {INT_MIN, '=', -2147483000, -2147483000},
  };
  for (const auto& r : rivit) {
    SCOPED_TRACE(std::to_string(r.aika) + " " + r.tarkkuus);
    EXPECT_EQ(Katkaise_Tarkkuuteen(r.aika, r.tarkkuus), r.katkaistu);
    EXPECT_EQ(Pyorista_Tarkkuuteen(r.aika, r.tarkkuus), r.pyoristetty);
  }
}

TEST(AjatTekstista, LuetutAjatKaikillaTarkkuuksilla) {
  // With up to three groups, '=' takes the last one as seconds and the other codes take it as a
  // fraction: "12:34" is 754 s at '=' but 12.3 s at '>'. A fourth group is a fraction at each
  // code, and a fifth is ignored. A minus anywhere before the end of reading makes the time
  // negative, while a letter after the digits ends it. The literal with \xE4 is split so that the
  // 9 does not join the hex escape.
  const struct {
    const char* teksti;
    std::int32_t odotetut[4];  // '=', '>', '?', '@'
  } rivit[] = {
      {"1.02.03,456", {3723456, 3723400, 3723450, 3723456}},
      {"1:02:03", {3723000, 62000, 62030, 62030}},
      {"12:34", {754000, 12300, 12340, 12340}},
      {"5", {5000, 500, 500, 500}},
      {"-1.05,4", {-3904000, -65400, -65400, -65400}},
      {" 12:34 x", {754000, 12300, 12340, 12340}},
      {"1.2.3.4.5", {3723400, 3723400, 3723400, 3723400}},
      {"12:34,5678", {50918000, 754500, 754560, 754567}},
      {"", {0, 0, 0, 0}},
      {"   ", {0, 0, 0, 0}},
      {"abc", {0, 0, 0, 0}},
      {"12,", {720000, 12000, 12000, 12000}},
      {"1-2", {12000, 100, 120, 120}},
      {"1.05,4x9", {3904000, 65400, 65400, 65400}},
      {"1.05\xE4" "9", {65000, 1000, 1050, 1050}},
      {"- 5", {0, 0, 0, 0}},
      {"0:-5", {-5000, -500, -500, -500}},
      {"1/30/5", {5405000, 90500, 90500, 90500}},
  };
  for (const auto& r : rivit) {
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(std::string("'") + r.teksti + "' " + tarkkuudet[i]);
      EXPECT_EQ(Lue_Aika_Tekstista(r.teksti, tarkkuudet[i]), r.odotetut[i]);
    }
  }
  EXPECT_EQ(Lue_Aika_Tekstista("12:34,5678", '@'), 754567);
  EXPECT_EQ(Lue_Aika_Tekstista("1:02:03", '>'), 62000);
  // Code 0 keeps the hundredths: '=' would give 754000 and '>' 12300.
  EXPECT_EQ(Lue_Aika_Tekstista("12:34", 0), 12340);
  // A null text reads as zero, like an empty one.
  EXPECT_EQ(Lue_Aika_Tekstista(nullptr, '='), 0);
}

// Too large a number is held at INT_MAX, or at -INT_MAX for a negative one, so INT_MIN is not
// returned. Digits after the third in a fraction are ignored, which is why 1 and 200 nines give
// 1999.
TEST(AjatTekstista, PitkatNumerotEivatYlivuoda) {
  const std::string pitka(200, '9');
  EXPECT_EQ(Lue_Aika_Tekstista(pitka.c_str(), '='), INT_MAX);
  EXPECT_EQ(Lue_Aika_Tekstista(("-" + pitka).c_str(), '='), -INT_MAX);
  EXPECT_EQ(Lue_Aika_Tekstista(("1," + pitka).c_str(), '@'), 1999);
  EXPECT_EQ(Lue_Sekunnit_Tekstista(pitka.c_str()), INT_MAX);
  // Reaches the limit exactly, without being held back.
  EXPECT_EQ(Lue_Aika_Tekstista("596:31:23,647", '@'), INT_MAX);
}

// Over-long numbers through every reader: the result is held at the largest
// time (either sign) and the sum never overflows on the way there.
TEST(AjatTekstista, YlipitkatLuvutPysahtyvatRajaan) {
  // 2562047788016 hours is chosen because its milliseconds just pass the signed 64-bit maximum. In
  // "596:31:24" the whole seconds make 2147484000, over the 32-bit limit, while '@' reads the same
  // text as 596 min 31.24 s, or 35791240.
  const struct {
    const char* teksti;
    std::int32_t sekunteina;    // Lue_Aika_Tekstista at '='
    std::int32_t tuhannesosina; // Lue_Aika_Tekstista at '@'
    std::int32_t sekunnit;      // Lue_Sekunnit_Tekstista
    std::int32_t kentat;        // Aikakentat_Millisekunneiksi of the ':' fields
  } rivit[] = {
      {"2562047788016:0:0", INT_MAX, INT_MAX, INT_MAX, INT_MAX},
      {"2562047788016:0:0:0", INT_MAX, INT_MAX, INT_MAX, INT_MAX},
      {"-2562047788016:0:0:0", -INT_MAX, -INT_MAX, -INT_MAX, -INT_MAX},
      // A '-' after the first digit does not end the time reader's number;
      // the other readers blank it, which ends their first number at 25620.
      {"25620-47788016:0:0", INT_MAX, INT_MAX, -92232000, -1537200000},
      {"25620-47788016:0:0:0", INT_MAX, INT_MAX, -92232000, -INT_MAX},
      {"-25620-47788016:0:0:0", -INT_MAX, -INT_MAX, -92232000, -INT_MAX},
      {"99999999999999999999:59:59:999", INT_MAX, INT_MAX, INT_MAX, INT_MAX},
      {"0:99999999999999999999:0:0", INT_MAX, INT_MAX, INT_MAX, INT_MAX},
      {"0:0:0:99999999999999999999", 999, 999, 0, 999},
      {"596:31:24", INT_MAX, 35791240, 2147484, 35791240},
      {"596:31:23:647", INT_MAX, INT_MAX, 2147483, INT_MAX},
  };
  for (const auto& r : rivit) {
    SCOPED_TRACE(r.teksti);
    EXPECT_EQ(Lue_Aika_Tekstista(r.teksti, '='), r.sekunteina);
    EXPECT_EQ(Lue_Aika_Tekstista(r.teksti, '@'), r.tuhannesosina);
    EXPECT_EQ(Lue_Sekunnit_Tekstista(r.teksti), r.sekunnit);
    std::vector<std::string> tekstit;
    std::string teksti = r.teksti;
    // Splits at each colon and keeps empty fields. On the last round loppu is npos, and the huge
    // count makes substr take the rest of the text.
    for (std::size_t alku = 0;;) {
      std::size_t loppu = teksti.find(':', alku);
      tekstit.push_back(teksti.substr(alku, loppu - alku));
      if (loppu == std::string::npos) break;
      alku = loppu + 1;
    }
    // Pointers are collected only once tekstit is complete, since adding a string could move the
    // earlier ones and leave the pointers dangling.
    std::vector<char*> kentat;
    for (std::string& t : tekstit) kentat.push_back(t.data());
    EXPECT_EQ(Aikakentat_Millisekunneiksi(kentat.data(), static_cast<int>(kentat.size())), r.kentat);
  }
}

// The formatters cut decimals, so the value read back is the cut time, not the original. The same
// code has to be used both ways: " 1.05" written at '=' is 65 s, but read at '>' it would be 1 s.
TEST_F(Ajat, OmatTekstitLuetaanTakaisinSamoiksi) {
  for (std::int32_t aika : {0, 7, 500, 5432, 65432, 600000, 3723456, 45296789, 86399999, -65432, -3723456}) {
    for (char t : tarkkuudet) {
      SCOPED_TRACE(std::to_string(aika) + " " + t);
      std::int32_t odotettu = Katkaise_Tarkkuuteen(aika, t);
      EXPECT_EQ(Lue_Aika_Tekstista(Aika_Tekstiksi(aika, t).c_str(), t), odotettu);
      EXPECT_EQ(Lue_Aika_Tekstista(Aika_Tekstiksi_Taysi(aika, t).c_str(), t), odotettu);
      EXPECT_EQ(Lue_Aika_Tekstista(Aika_Pistemuotoon(aika, t).c_str(), t), odotettu);
    }
  }
}

TEST(AjatTekstista, SekunnitTekstista) {
  // At most three groups count: "2/3/4/5" is 2 h 3 min 4 s, or 7384, and the 5 is ignored.
  // Repeated separators act as one, a letter ends only its own group, and a minus makes the result
  // negative even at the end.
  const struct {
    const char* teksti;
    std::int32_t odotettu;
  } rivit[] = {
      {"45", 45},       {"1:30", 90},       {"1:30)", 90},   {"1.02.03", 3723},  {"-1:30", -90},
      {"2/3/4/5", 7384}, {"", 0},           {"::", 0},       {" 7", 7},          {"1,,30", 90},
      {"1:30-", -90},   {"12x:5", 725},
  };
  for (const auto& r : rivit) {
    SCOPED_TRACE(r.teksti);
    EXPECT_EQ(Lue_Sekunnit_Tekstista(r.teksti), r.odotettu);
  }
  EXPECT_EQ(Lue_Sekunnit_Tekstista(nullptr), 0);
  // Only the first 127 characters count.
  std::string pitka = std::string(126, ' ') + "5" + "9999";
  // The 5 is the 127th character after 126 blanks, so the nines behind it are not read.
  EXPECT_EQ(Lue_Sekunnit_Tekstista(pitka.c_str()), 5);
}

TEST(AjatTekstista, AikakentatMillisekunneiksi) {
  // The last field is a fraction whatever the number of fields, so a lone "5" is 500 ms and "5"
  // equals "50" after a 12. A number ends at a blank inside its field: "05 30" counts as 5 s.
  const struct {
    std::vector<std::string> kentat;
    std::int32_t odotettu;
  } rivit[] = {
      {{"1", "02", "03", "4"}, 3723400},
      {{"12", "5"}, 12500},
      {{"12", "50"}, 12500},
      {{"5"}, 500},
      {{"-5"}, -500},
      {{"-1", "05", "4"}, -65400},
      {{"1", "05", "432"}, 65432},
      {{"12", "5678"}, 12567},  // a fraction's fourth digit is dropped
      {{"-0", "0"}, 0},
      {{"1", "05 30", "4"}, 65400},
  };
  for (const auto& r : rivit) {
    // The table is const and the function takes char pointers, so it is given a copy of the
    // fields.
    std::vector<std::string> tekstit = r.kentat;
    std::vector<char*> kentat;
    for (std::string& t : tekstit) kentat.push_back(t.data());
    SCOPED_TRACE(r.kentat[0] + " / " + std::to_string(r.kentat.size()));
    EXPECT_EQ(Aikakentat_Millisekunneiksi(kentat.data(), static_cast<int>(kentat.size())), r.odotettu);
  }
  std::string a = "1", b = "2", c = "3", d = "4", e = "5";
  char* viisi[] = {a.data(), b.data(), c.data(), d.data(), e.data()};
  // Five fields, no fields and a null array each give 0.
  EXPECT_EQ(Aikakentat_Millisekunneiksi(viisi, 5), 0);
  EXPECT_EQ(Aikakentat_Millisekunneiksi(viisi, 0), 0);
  EXPECT_EQ(Aikakentat_Millisekunneiksi(nullptr, 2), 0);
}

TEST_F(Ajat, KirjoitettuAikaLuetaanNumeroryhmista) {
  // This reader takes no precision code and treats the last group as a fraction: "1.05.432" is
  // 65432 and a lone "5" is 500.
  const struct {
    const char* teksti;
    std::int32_t odotettu;
  } rivit[] = {
      {"1:02:03,4", 3723400}, {"12,5", 12500}, {"-1:05,4", -65400}, {"1.05.432", 65432},
      {"5", 500},             {"", 0},         {"abc", 0},
  };
  for (const auto& r : rivit) {
    SCOPED_TRACE(r.teksti);
    std::string teksti = r.teksti;
    EXPECT_EQ(Lue_Aikaryhmat(teksti.data()), r.odotettu);
  }
  EXPECT_EQ(Lue_Aikaryhmat(nullptr), 0);
}

TEST_F(Ajat, LyhytPuskuriEiYlity) {
  char puskuri[16];
  std::memset(puskuri, 'X', sizeof puskuri);
  // The size includes the terminator, so five bytes hold four characters of " 1.02.03,456". The
  // return value is the number written, not the length of the full text.
  EXPECT_EQ(Aika_Tekstiksi(puskuri, 5, 3723456, '@'), 4);
  EXPECT_STREQ(puskuri, " 1.0");
  // Nothing may be written beyond the given size, so the X bytes from index 5 on must survive.
  for (std::size_t i = 5; i < sizeof puskuri; ++i) EXPECT_EQ(puskuri[i], 'X') << i;

  std::memset(puskuri, 'X', sizeof puskuri);
  // Size 0 leaves no room even for a terminator, so the buffer stays untouched; size 1 below gets
  // the terminator alone.
  EXPECT_EQ(Aika_Tekstiksi_Taysi(puskuri, 0, 3723456, '@'), 0);
  EXPECT_EQ(puskuri[0], 'X');
  EXPECT_EQ(Aika_Tekstiksi_Kaksoispistein(puskuri, 1, 3723456, '@'), 0);
  EXPECT_EQ(puskuri[0], '\0');
  EXPECT_EQ(puskuri[1], 'X');
  // A null buffer gives 0 even when the size claims room.
  EXPECT_EQ(Aika_Pistemuotoon(nullptr, 20, 3723456, '@'), 0);

  // Every formatter's text of every 32-bit time fits 15 bytes.
  for (std::int32_t aika : {INT_MIN, INT_MAX, -1, 0}) {
    // The longest text is INT_MIN's, such as "-596:31:23.648": 14 characters and the terminator.
    char tasan[15];
    std::string t;
    t = Aika_Tekstiksi(aika, '@');
    EXPECT_EQ(Aika_Tekstiksi(tasan, aika, '@'), static_cast<int>(t.size()));
    EXPECT_EQ(tasan, t);
    t = Aika_Tekstiksi_Taysi(aika, '@');
    EXPECT_EQ(Aika_Tekstiksi_Taysi(tasan, aika, '@'), static_cast<int>(t.size()));
    EXPECT_EQ(tasan, t);
    t = Aika_Pistemuotoon(aika, '@');
    EXPECT_EQ(Aika_Pistemuotoon(tasan, aika, '@'), static_cast<int>(t.size()));
    EXPECT_EQ(tasan, t);
    t = Aika_Tekstiksi_Kaksoispistein(aika, '@');
    EXPECT_EQ(Aika_Tekstiksi_Kaksoispistein(tasan, aika, '@'), static_cast<int>(t.size()));
    EXPECT_EQ(tasan, t);
    t = Ero_Tekstiksi_Etumerkilla(aika, '@', false, false);
    EXPECT_EQ(Ero_Tekstiksi_Etumerkilla(tasan, aika, '@', false, false), static_cast<int>(t.size()));
    EXPECT_EQ(tasan, t);
  }
  // The loop only compares the two forms with each other, so the full text is spelled out once to
  // show that they were not both cut short.
  EXPECT_EQ(Aika_Tekstiksi(INT_MIN, '@'), "-596.31.23,648");
}

}  // namespace
