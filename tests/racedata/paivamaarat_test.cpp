// Dates and clock texts: the six stamp forms, the competition clock in
// stamps, today's date with the local seconds, and dates read from texts.
#include "racedata/paivamaarat.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>

#include "frame/kehys.h"

namespace {

SYSTEMTIME pc_aika{};
void Testin_Pc_Aika(SYSTEMTIME* aika) { *aika = pc_aika; }
std::time_t aikaarvo = 0;
std::time_t Testin_Aikaarvo() { return aikaarvo; }

// Fields that are not given stay zero, among them the milliseconds, which is why the stamp of form
// 4 ends in ".000".
SYSTEMTIME Aika(int v, int kk, int pv, int h, int m, int s) {
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(v);
  t.wMonth = static_cast<WORD>(kk);
  t.wDay = static_cast<WORD>(pv);
  t.wHour = static_cast<WORD>(h);
  t.wMinute = static_cast<WORD>(m);
  t.wSecond = static_cast<WORD>(s);
  return t;
}

// Replaces "now" and the time zone; puts them back afterwards.
class Paivamaaratesti : public ::testing::Test {
 protected:
  void SetUp() override {
    // An unset TZ is kept apart from an empty one, so that TearDown can remove the variable again
    // when there was none.
    if (const char* tz = std::getenv("TZ")) aiempi_tz = tz;
    aiempi_kisa_aika = Kisa_aika;
    aiempi_aikaero = AIKAERO;
    paivamaarat_sisainen::lue_paikallisaika = Testin_Pc_Aika;
    paivamaarat_sisainen::lue_aikaarvo = Testin_Aikaarvo;
    Kisa_aika = 0;
    AIKAERO = 0;
    pc_aika = Aika(2025, 3, 5, 9, 7, 5);
  }
  void TearDown() override {
    paivamaarat_sisainen::lue_paikallisaika = paivamaarat_sisainen::Lue_Pc_Aika;
    paivamaarat_sisainen::lue_aikaarvo = paivamaarat_sisainen::Lue_Aikaarvo;
    Kisa_aika = aiempi_kisa_aika;
    AIKAERO = aiempi_aikaero;
    if (aiempi_tz) setenv("TZ", aiempi_tz->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  // In TZ texts the sign is the reverse of the usual one: "XXX-2" is two hours ahead of universal
  // time and "XXX3" three hours behind it.
  static void Aikavyohyke(const char* tz) {
    setenv("TZ", tz, 1);
    // Makes the C library take up the new TZ; not every conversion function rereads the variable
    // by itself.
    tzset();
  }
  std::optional<std::string> aiempi_tz;
  unsigned char aiempi_kisa_aika = 1;
  std::int32_t aiempi_aikaero = 0;
};

struct MuotoTapaus {
  int muoto;
  const char* odotettu;
};
class Aikaleimamuodot : public Paivamaaratesti, public ::testing::WithParamInterface<MuotoTapaus> {};

}  // namespace

TEST_P(Aikaleimamuodot, WritesFormOfPcClock) {
  char teksti[40];
  const int pituus = Aikaleima_Nyt_Tekstiksi(teksti, GetParam().muoto);
  EXPECT_STREQ(teksti, GetParam().odotettu);
  // The return value is the number of characters written, without the terminator.
  EXPECT_EQ(pituus, static_cast<int>(std::strlen(GetParam().odotettu)));
}

// All six show the same moment. Forms 1 and 2 write day and month without leading zeros, while
// form 6 runs year, month, day, hour, minute and second together with two digits each.
INSTANTIATE_TEST_SUITE_P(Muodot, Aikaleimamuodot,
                         ::testing::Values(MuotoTapaus{1, "5.3.2025"}, MuotoTapaus{2, "5.3.2025 09:07"},
                                           MuotoTapaus{3, "09:07:05"}, MuotoTapaus{4, "2025-03-05;09:07:05.000"},
                                           MuotoTapaus{5, "09:07"}, MuotoTapaus{6, "250305090705"}));

TEST_F(Paivamaaratesti, UnknownFormWritesNothing) {
  for (int muoto : {0, 7, -1}) {
    // Filled beforehand, so that even a lone terminator written by the call would show.
    char teksti[40] = "koskematon";
    EXPECT_EQ(Aikaleima_Nyt_Tekstiksi(teksti, muoto), 0) << muoto;
    EXPECT_STREQ(teksti, "koskematon") << muoto;
  }
}

TEST_F(Paivamaaratesti, ShortBufferCutsStamp) {
  char teksti[10];
  // The full stamp has 23 characters. Ten bytes take nine and the terminator, and the result is
  // the length that was written, not the length needed.
  EXPECT_EQ(Aikaleima_Nyt_Tekstiksi(teksti, sizeof teksti, 4), 9);
  EXPECT_STREQ(teksti, "2025-03-0");
}

namespace {
// The offset aikaero is in milliseconds and is added to the time of day in pc.
struct KisaaikaTapaus {
  SYSTEMTIME pc;
  std::int32_t aikaero;
  const char* muoto2;
};
class KisaaikaLeimassa : public Paivamaaratesti, public ::testing::WithParamInterface<KisaaikaTapaus> {};
}  // namespace

// Only the time of day follows the competition clock; the date stays the PC's.
TEST_P(KisaaikaLeimassa, MovesTimeOfDayNotDate) {
  Kisa_aika = 1;
  pc_aika = GetParam().pc;
  AIKAERO = GetParam().aikaero;
  char teksti[40];
  Aikaleima_Nyt_Tekstiksi(teksti, 2);
  EXPECT_STREQ(teksti, GetParam().muoto2);
}

// 23:30 plus an hour passes the day's end and wraps to 00:30, but 23:00 plus an hour is exactly
// 86400000 ms and stays 24:00. 00:30 less an hour falls below zero and becomes 23:30. Whole days
// in the offset drop out: two days and a minute move 12:00 to 12:01.
INSTANTIATE_TEST_SUITE_P(
    Siirrot, KisaaikaLeimassa,
    ::testing::Values(KisaaikaTapaus{Aika(2025, 3, 5, 23, 30, 0), 3600000, "5.3.2025 00:30"},    // past midnight
                      KisaaikaTapaus{Aika(2025, 3, 5, 0, 30, 0), -3600000, "5.3.2025 23:30"},    // back over it
                      KisaaikaTapaus{Aika(2025, 3, 5, 9, 7, 5), 125000, "5.3.2025 09:09"},
                      KisaaikaTapaus{Aika(2025, 3, 5, 23, 0, 0), 3600000, "5.3.2025 24:00"},     // one day is kept
                      KisaaikaTapaus{Aika(2025, 3, 5, 12, 0, 0), 2 * 86400000 + 60000, "5.3.2025 12:01"}));

TEST_F(Paivamaaratesti, PcClockWhenSettingOff) {
  // The offset alone changes nothing; it counts once Kisa_aika is set, and then the same hour
  // moves 09:07:05 to 10:07:05.
  AIKAERO = 3600000;
  char teksti[40];
  Aikaleima_Nyt_Tekstiksi(teksti, 3);
  EXPECT_STREQ(teksti, "09:07:05");
  Kisa_aika = 1;
  Aikaleima_Nyt_Tekstiksi(teksti, 3);
  EXPECT_STREQ(teksti, "10:07:05");
}

namespace {
// hetki counts seconds from the start of 1970 in universal time, sekunnit those since local
// midnight.
struct PaivaysTapaus {
  const char* tz;
  std::time_t hetki;
  const char* paivays;
  int sekunnit;
};
class TanaanSekunteina : public Paivamaaratesti, public ::testing::WithParamInterface<PaivaysTapaus> {};
}  // namespace

TEST_P(TanaanSekunteina, LocalDateAndSecondsOfDay) {
  Aikavyohyke(GetParam().tz);
  aikaarvo = GetParam().hetki;
  char teksti[16];
  EXPECT_EQ(Nyt_Sekunteina_Ja_Paivays(teksti), GetParam().sekunnit);
  EXPECT_STREQ(teksti, GetParam().paivays);
}

// Date and seconds both follow the local day. 09:07:05 is 9 * 3600 + 7 * 60 + 5 = 32825 seconds;
// the second and third rows cross midnight in opposite directions.
INSTANTIATE_TEST_SUITE_P(
    Vyohykkeet, TanaanSekunteina,
    ::testing::Values(PaivaysTapaus{"UTC0", 1741165625, "05.03.2025", 32825},         // 09:07:05
                      PaivaysTapaus{"XXX-2", 1741217400, "06.03.2025", 5400},        // universal 23:30, local 01:30
                      PaivaysTapaus{"XXX3", 1741224600, "05.03.2025", 81000},        // universal 01:30, local 22:30
                      PaivaysTapaus{"XXX-2", 1741165625, "05.03.2025", 40025}));     // 11:07:05

// The number is year, month and day in decimal places, 2024 * 10000 + 1 * 100 + 31 for the first,
// so the same moment gives different numbers in different zones.
TEST_F(Paivamaaratesti, DateNumberOfMomentInLocalTime) {
  Aikavyohyke("UTC0");
  EXPECT_EQ(Aikaleima_Paivamaaraluvuksi(1706743800), 20240131);  // 23:30 universal
  Aikavyohyke("XXX-2");
  EXPECT_EQ(Aikaleima_Paivamaaraluvuksi(1706743800), 20240201);  // already the next day
}

namespace {
struct LaiteTapaus {
  const char* teksti;
  int vuosi, kuukausi, paiva;
  std::int32_t aika;
};
class LaitteenPaivays : public ::testing::TestWithParam<LaiteTapaus> {};
}  // namespace

TEST_P(LaitteenPaivays, ReadsDateAndTimeOfDay) {
  // The -1 values show in the last rows that a text with too few words leaves the array untouched.
  int paivays[3] = {-1, -1, -1};
  EXPECT_EQ(Lue_Paivays_Ja_Kellonaika(GetParam().teksti, paivays), GetParam().aika);
  EXPECT_EQ(paivays[0], GetParam().vuosi);
  EXPECT_EQ(paivays[1], GetParam().kuukausi);
  EXPECT_EQ(paivays[2], GetParam().paiva);
}

// The second word is the month, and one that is not recognised counts as May. Extra blanks and
// words after the fifth are passed over. The time is in milliseconds: 09:07:05.250 is 32825 * 1000
// + 250.
INSTANTIATE_TEST_SUITE_P(
    Vastaukset, LaitteenPaivays,
    ::testing::Values(LaiteTapaus{"x Foo 7 2025 12:00:00.000", 2025, 5, 7, 43200000},   // unknown month
                      LaiteTapaus{"Thu Mar 05 2025 09:07:05.250", 2025, 3, 5, 32825250},
                      LaiteTapaus{"? dec 31 2024 23:59:59.999", 2024, 12, 31, 86399999},  // case ignored
                      LaiteTapaus{"x Ja 1 2025 00:00:01.000", 2025, 5, 1, 1000},           // two letters: unknown
                      LaiteTapaus{"x  Jan   2  2026  01:00:00.000 extra", 2026, 1, 2, 3600000},
                      LaiteTapaus{"x Jan 2 2026", -1, -1, -1, 0},                          // four words
                      LaiteTapaus{"", -1, -1, -1, 0}));

namespace {
struct PurkuTapaus {
  const char* teksti;
  int vuosi, kuukausi, paiva;
};
class PaivamaaranPurku : public ::testing::TestWithParam<PurkuTapaus> {};
}  // namespace

TEST_P(PaivamaaranPurku, YearMonthAndDay) {
  // The function takes a writable text, so it gets a copy and not the literal itself.
  std::string teksti = GetParam().teksti;
  int kuukausi = -1, paiva = -1;
  EXPECT_EQ(Pura_Paivamaara(teksti.data(), &kuukausi, &paiva), GetParam().vuosi);
  EXPECT_EQ(kuukausi, GetParam().kuukausi);
  EXPECT_EQ(paiva, GetParam().paiva);
}

// The separator decides the order: day first with '.', year first with '-'. Fields that are absent
// give 0. A number standing alone may get 1900 added, as 98 becomes 1998 and an empty text 1900,
// while 2025 stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Muodot, PaivamaaranPurku,
    ::testing::Values(PurkuTapaus{"5.3.2025", 2025, 3, 5}, PurkuTapaus{"2025-03-05", 2025, 3, 5},
                      PurkuTapaus{"2025", 2025, 0, 0}, PurkuTapaus{"98", 1998, 0, 0}, PurkuTapaus{"5", 1905, 0, 0},
                      PurkuTapaus{"1.2.3", 3, 2, 1},       // no 1900 added when there are fields
                      PurkuTapaus{"5 3 2025", 5, 0, 0},    // other separators: the first number only
                      PurkuTapaus{"5/3/2025", 5, 0, 0},
                      PurkuTapaus{"31.12.", 0, 12, 31},    // two fields after '.': day and month
                      PurkuTapaus{"2025-07", 2025, 7, 0},  // two fields after '-': year and month
                      PurkuTapaus{"", 1900, 0, 0}));
