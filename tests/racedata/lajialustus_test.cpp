// Setting a class up for its sport family and discipline.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>

#include "frame/kehys.h"
#include "platform/profile.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/sarja.h"
#include "splits/valiaikapisteet.h"
#include "support/testikansio.h"

namespace {

// The tail of the starting record: byte +208+i holds 0x20+i.
constexpr std::uint64_t P208 = 0x2726252423222120ull;
// The constants are the pattern as little-endian values: bytes +224 and +225 hold 0x30 and 0x31,
// which read together as 0x3130. Seeing one of them in a result means that those bytes were left
// alone.
constexpr std::uint64_t P216 = 0x2F2E2D2C2B2A2928ull;
constexpr std::uint16_t P224 = 0x3130;
constexpr std::uint16_t P226 = 0x3332;
constexpr std::uint16_t P228 = 0x3534;
constexpr std::uint16_t P234 = 0x3B3A;

// The offset counts from the start of the record, not from Lajiosa, so 208 is the first byte of
// the tail. memcpy reads it whatever the alignment or the member type there, and the caller must
// keep the offset plus 8 inside the record.
std::uint64_t Tail64(const Sarja& s, int siirtyma) {
  std::uint64_t arvo = 0;
  std::memcpy(&arvo, reinterpret_cast<const unsigned char*>(&s) + siirtyma, sizeof arvo);
  return arvo;
}

std::uint16_t Tail16(const Sarja& s, int siirtyma) {
  std::uint16_t arvo = 0;
  std::memcpy(&arvo, reinterpret_cast<const unsigned char*>(&s) + siirtyma, sizeof arvo);
  return arvo;
}

// A skiing class (record type 1) with a value in every field the reset
// writes, so both what it sets and what it clears shows.
void Tayta_Alkutila(Sarja& s, int alalaji, bool viesti) {
  // The discipline is stored in the record here because Alusta_Sarja_Lajille is passed only the
  // family and finds the discipline in the class itself.
  s.Sporttype_Family = 1;
  s.Sporttype_Discipline = static_cast<std::uint8_t>(alalaji);
  s.Heat = 3;
  s.Precision = '@';
  s.BestSeqFields_First = 7;
  s.BestSeqFields_Second = 8;
  s.LiputA = 0x08400019;  // bits 0, 3, 4, 22, 27
  s.LiputB = 0x00514210;  // formula 1, team 2, individual 4, sum 1, heat level 5
  // Bits 8 to 15 carry the record type: 0x00800104 is type 1, and the cases below expect
  // 0x00800A04 for type 10. Bit 0x40 marks a relay class. Assigning LiputC therefore also sets the
  // record type, and a test that wants another type must set it after this function.
  s.LiputC = 0x00800104 | (viesti ? 0x40u : 0u);
  s.LiputD = 0x00000003;
  // Start values that no family or discipline sets, so 7 and 45 in an expected row mean that the
  // start interval settings were not touched.
  s.Parallel = 7;
  s.Interval = 45;
  s.Distance = 5000;
  s.Legs = 2;
  s.FirstLapLen = 100;
  s.LapLength = 200;
  s.LastLapLen = 300;
  s.ClassSlowestTime = 1234;
  for (int i = 0; i < 28; ++i) s.Lajiosa[i] = static_cast<unsigned char>(0x20 + i);
}

class Lajialustus : public Kisatesti {
 protected:
  // The base class must set up first, since the class is added to its tables. The header gets heat
  // level 6 while Tayta_Alkutila gives the class 5, which shows whether a level was copied,
  // cleared or kept.
  void SetUp() override {
    Kisatesti::SetUp();
    sarja_ = Tee_Testisarja("H21");
    ASSERT_EQ(sarja_, 1);
    sarjat[0].LiputB = 0x00600000;  // the header's heat level 6
    // Both values differ from the built-in 200 and 60, so an expected 150 at +224 or 45 at +228
    // proves that the settings file was read.
    WritePrivateProfileString("AMMUNTA", "Sakkokierros", "150", ini_polku);
    WritePrivateProfileString("AMMUNTA", "Sakko", "45", ini_polku);
  }
  // The null check is needed because one test frees the class table itself. The tail has to be
  // zeroed before the base class cleans up, or its first eight bytes could be taken for a pointer.
  void TearDown() override {
    // The tails hold byte patterns, not tables to free with the race.
    if (sarjat != nullptr && sarja_ > 0) std::memset(sarjat[sarja_].Lajiosa, 0, sizeof sarjat[sarja_].Lajiosa);
    Kisatesti::TearDown();
  }

  // Stays -1 until SetUp has added the class, which keeps TearDown from touching a record that was
  // never made.
  int sarja_ = -1;
};

// One row of the defaults table: the name, the family, discipline and relay bit that go in, then
// the whole expected record. The rows are filled by position, so a new field must be added at the
// same place in every row and in the macros below.
struct Tapaus {
  const char* nimi;
  int laji;
  int alalaji;
  bool viesti;
  // Expected:
  int tyyppi;
  int alalaji_jalkeen;
  int tarkkuus;
  // The first and second sort keys, compared with BestSeqFields_First and BestSeqFields_Second.
  int avain1;
  int avain2;
  std::uint32_t a, b, c, d;
  int rinnakkain;
  int lahtovali;
  std::uint32_t matka;
  int osuudet;
  std::uint32_t kierros1, kierros, kierrosN;
  std::uint32_t hitain;
  // The tail by offset from the start of the record. For record type 2 the first eight bytes are
  // the pointer to the shooting places, +224 is the penalty lap and +228 the penalty.
  std::uint64_t t208, t216;
  std::uint16_t t224, t226, t228, t234;
};

// Tail of an athletics class made from the skiing record: the height plan cleared.
#define YU_HANTA 0, 0, 0, 0x0600, 0x3508, 0
// The tail exactly as Tayta_Alkutila left it, covering the last six fields of a row.
#define ALKUHANTA P208, P216, P224, P226, P228, P234
// Distance, legs, three lap lengths and slowest time as Tayta_Alkutila left them. Rows that change
// just one of them write out all six.
#define ALKUMATKAT 5000, 2, 100, 200, 300, 1234

// Each row starts from the same filled skiing class, so it shows what is cleared as well as what
// is set. In LiputB the start value 0x00514210 becomes 0x00014210 for plain skiing, which drops
// heat level 5, and 0x00613210 for sprinttihiihto, which takes level 6 from the header. Record
// type 2 rows zero the pointer at +208, because the old skiing tail held none, and fill +224 and
// +228 from the settings file unless the discipline sets its own.
const Tapaus tapaukset[] = {
    // Families, with a discipline that has no settings of its own.
    {"perhe0", 0, 0, false, 0, 0, 0, 105, 0, 0x00000005, 0x00014210, 0x00800004, 1, 7, 45, ALKUMATKAT, ALKUHANTA},
    {"hiihto", 1, 0, false, 1, 0, 0, 105, 0, 0x00000005, 0x00014210, 0x00800104, 1, 1, 30, ALKUMATKAT, ALKUHANTA},
    {"hiihto_valiaikalahto", 1, 11, false, 1, 11, 0, 105, 0, 0x00000005, 0x00014210, 0x00800104, 1, 1, 30,
     ALKUMATKAT, ALKUHANTA},
    {"hiihto_viestin_sarja", 1, 11, true, 1, 11, 0, 105, 0, 0x00000005, 0x00000710, 0x00800144, 1, 999, 0,
     ALKUMATKAT, ALKUHANTA},
    {"hiihto_alalaji3", 1, 3, false, 1, 3, 0, 105, 0, 0x00000005, 0x00014210, 0x00800104, 1, 1, 30, ALKUMATKAT,
     ALKUHANTA},
    {"hiihto_alalaji115", 1, 115, false, 1, 115, 0, 105, 0, 0x00000005, 0x00014210, 0x00800104, 1, 1, 30,
     ALKUMATKAT, ALKUHANTA},
    {"kuntoilu", 10, 0, false, 10, 0, 0, 99, 0, 0x00000005, 0x00014210, 0x00800A04, 1, 7, 45, ALKUMATKAT, ALKUHANTA},
    {"suunnistus", 20, 0, false, 20, 0, 0, 105, 0, 0x00000005, 0x00014210, 0x00801404, 1, 1, 120, ALKUMATKAT,
     ALKUHANTA},
    {"triathlon", 30, 0, false, 30, 0, 0, 105, 97, 0x00000005, 0x00014210, 0x00801E04, 1, 1000, 0, ALKUMATKAT,
     ALKUHANTA},
    {"aikaa_ja_sakkoja", 40, 0, false, 2, 0, 0, 105, 0, 0x00000005, 0x00014210, 0x00800204, 1, 1, 30, ALKUMATKAT, 0,
     P216, 150, 0, 45, P234},
    {"aikaa_ja_sakkoja_alalaji31", 40, 31, false, 2, 31, 0, 105, 0, 0x00000005, 0x00014210, 0x00800204, 1, 1, 30,
     ALKUMATKAT, 0, P216, 150, 0, 45, P234},
    {"pikaluistelu", 50, 0, false, 50, 0, '?', 105, 0, 0x08400805, 0x00000260, 0x00803204, 1, 7, 45, ALKUMATKAT,
     ALKUHANTA},
    // The discipline becomes 1, so the relay settings of 6 do not follow.
    {"hirvenhiihto", 60, 6, false, 3, 1, '=', 111, 0, 0x0000080D, 0x00014290, 0x00800304, 1, 7, 45, ALKUMATKAT,
     ALKUHANTA},
    {"pyoraily", 70, 0, false, 70, 0, '?', 105, 0, 0x00000005, 0x00014210, 0x00804604, 1, 1000, 0, ALKUMATKAT,
     ALKUHANTA},
    {"soutu", 80, 0, false, 80, 0, 0, 105, 0, 0x00000005, 0x00014210, 0x00805004, 1, 7, 45, ALKUMATKAT, ALKUHANTA},
    {"uinti", 90, 0, false, 90, 0, 0, 105, 0, 0x00400005, 0x00014210, 0x00805A04, 1, 7, 45, ALKUMATKAT, ALKUHANTA},
    {"yleisurheilu_aseta_ala_laji", 100, 99, false, 5, 99, 0, 105, 0, 0x02400005, 0x00014280, 0x00800504, 1, 1000, 0,
     ALKUMATKAT, YU_HANTA},
    {"hyrox_open", 110, 111, false, 6, 111, 0, 105, 0, 0x08400005, 0x00014210, 0x00800604, 1, 10, 600, ALKUMATKAT,
     0x2726252423220008ull, P216, P224, P226, P228, P234},
    {"tuntematon_perhe", 120, 0, false, 120, 0, 0, 105, 0, 0x00000005, 0x00014210, 0x00807804, 1, 7, 45, ALKUMATKAT,
     ALKUHANTA},

    // Disciplines.
    {"sprinttihiihto", 1, 4, false, 1, 4, '?', 105, 152, 0x04000005, 0x00613210, 0x00800104, 3, 1, 15, ALKUMATKAT,
     P208, P216, 0, P226, P228, P234},
    {"xcx", 1, 12, false, 1, 12, 0, 105, 0, 0x04000005, 0x00613210, 0x00800104, 3, 1, 15, ALKUMATKAT, P208, P216, 0,
     P226, P228, P234},
    {"sprinttihiihto_sakoin", 40, 34, false, 2, 34, 0, 105, 0, 0x04000005, 0x00613210, 0x00800204, 3, 1, 15,
     ALKUMATKAT, 0, P216, 0, 0, 45, P234},
    {"yhteislahto", 1, 5, false, 1, 5, 0, 105, 97, 0x00000005, 0x00014210, 0x00800104, 1, 1000, 0, ALKUMATKAT,
     ALKUHANTA},
    {"maratonjuoksu", 100, 29, false, 5, 29, 0, 105, 97, 0x02400005, 0x00014280, 0x00800504, 1, 1000, 0, ALKUMATKAT,
     YU_HANTA},
    {"maastojuoksu", 100, 30, false, 5, 30, 0, 105, 97, 0x02400005, 0x00014280, 0x00800504, 1, 1000, 0, ALKUMATKAT,
     YU_HANTA},
    {"viesti", 1, 6, false, 1, 6, 0, 105, 0, 0x00000005, 0x00004710, 0x00800144, 1, 999, 0, 5000, 3, 100, 200, 300,
     1234, ALKUHANTA},
    {"viesti_sakoin", 40, 6, false, 2, 6, 0, 105, 0, 0x00000005, 0x00004710, 0x00800244, 1, 999, 0, 5000, 3, 100, 200,
     300, 1234, 0, P216, 150, 0, 0, P234},
    {"triathlon_viesti", 30, 44, false, 30, 44, 0, 105, 97, 0x00000005, 0x00004710, 0x00801E44, 1, 999, 0, 5000, 3,
     100, 200, 300, 1234, ALKUHANTA},
    {"formulahiihto", 1, 7, false, 1, 7, 0, 105, 0, 0x00000005, 0x00014210, 0x00800104, 3, 1, 15, ALKUMATKAT, P208,
     P216, 4, P226, P228, P234},
    {"parisprintti", 1, 8, false, 1, 8, 0, 105, 0, 0x04000005, 0x08614710, 0x00800144, 3, 999, 0, 5000, 6, 100, 200,
     300, 1234, P208, P216, 5, P226, P228, P234},
    {"backyard_ultra", 100, 15, false, 5, 15, 0, 27, 105, 0x0240000D, 0x00014280, 0x00800504, 1, 1000, 0, 5000, 2,
     100, 200, 300, 3600000, YU_HANTA},
    {"backyard_ultra_suunnistuksessa", 20, 15, false, 20, 15, 0, 27, 105, 0x0000000D, 0x00014210, 0x00801404, 1, 1,
     120, 5000, 2, 100, 200, 300, 3600000, ALKUHANTA},
    {"viestijuoksu", 100, 16, false, 5, 16, 0, 105, 0, 0x0A400005, 0x20014280, 0x00800504, 1, 1000, 0, 5000, 4, 400,
     400, 400, 1234, YU_HANTA},
    {"kavely", 100, 18, false, 5, 18, 0, 105, 0, 0x0A400005, 0x00014280, 0x00800504, 1, 1000, 0, 5000, 2, 400, 400,
     400, 1234, YU_HANTA},
    {"ratajuoksu", 100, 20, false, 5, 20, 0, 105, 0, 0x0A400005, 0x00014280, 0x00800504, 1, 1000, 0, 5000, 2, 400,
     400, 400, 1234, YU_HANTA},
    // A skiing class turned to a track event gets a cleared height plan, the rest of its tail stays.
    {"ratajuoksu_hiihdossa", 1, 20, false, 5, 20, 0, 105, 0, 0x08000005, 0x00014210, 0x00800504, 1, 1000, 0, 5000, 2,
     400, 400, 400, 1234, 0, 0, P224, P226, P228, P234},
    {"moniottelu", 100, 19, false, 5, 19, 0, 105, 0, 0x02400009, 0x00033282, 0x00800504, 1, 1000, 0, 0, 2, 100, 200,
     300, 1234, YU_HANTA},
    {"kolmiloikka", 100, 21, false, 5, 21, 0, 105, 151, 0x02400009, 0x00014280, 0x00800504, 1, 1000, 0, 0, 2, 100,
     200, 300, 1234, 0, 0, 0, 0x0601, 0x3508, 0},
    {"pituushyppy", 100, 23, false, 5, 23, 0, 105, 151, 0x02400009, 0x00014280, 0x00800504, 1, 1000, 0, 0, 2, 100,
     200, 300, 1234, 0, 0, 0, 0x0601, 0x3508, 0},
    {"keihas", 100, 25, false, 5, 25, 0, 105, 151, 0x02400009, 0x00014280, 0x00800504, 1, 1000, 0, 0, 2, 100, 200,
     300, 1234, 0, 0, 0, 0x0601, 0x3508, 0},
    {"kuula", 100, 26, false, 5, 26, 0, 105, 151, 0x02400009, 0x00014280, 0x00800504, 1, 1000, 0, 0, 2, 100, 200, 300,
     1234, 0, 0, 0, 0x0601, 0x3508, 0},
    {"kiekko", 100, 27, false, 5, 27, 0, 105, 151, 0x02400009, 0x00014280, 0x00800504, 1, 1000, 0, 0, 2, 100, 200,
     300, 1234, 0, 0, 0, 0x0601, 0x3508, 0},
    {"moukari", 100, 28, false, 5, 28, 0, 105, 151, 0x02400009, 0x00014280, 0x00800504, 1, 1000, 0, 0, 2, 100, 200,
     300, 1234, 0, 0, 0, 0x0601, 0x3508, 0},
    {"korkeus", 100, 22, false, 5, 22, 0, 105, 150, 0x02400009, 0x00014280, 0x00800504, 1, 1000, 0, 0, 2, 100, 200,
     300, 1234, YU_HANTA},
    {"seivas", 100, 24, false, 5, 24, 0, 105, 150, 0x02400009, 0x00014280, 0x00800504, 1, 1000, 0, 0, 2, 100, 200,
     300, 1234, YU_HANTA},
    {"hudit_sakkokierroksina", 40, 32, false, 2, 32, 0, 105, 0, 0x00000005, 0x00014210, 0x00800204, 1, 1, 30,
     ALKUMATKAT, 0, P216, 150, 0, 0, P234},
    // Record type 2 reached through the discipline: the old tail is no link to shooting places.
    {"hudit_sakkokierroksina_hiihdossa", 1, 32, false, 2, 32, 0, 105, 0, 0x00000005, 0x00014210, 0x00800204, 1, 1,
     30, ALKUMATKAT, 0, P216, P224, 0, 0, P234},
    {"ampumajuoksu", 40, 33, false, 2, 33, 0, 105, 0, 0x00000005, 0x00014210, 0x00800204, 1, 1, 30, ALKUMATKAT, 0,
     P216, 150, 0, 60, P234},
    {"speedgolf", 40, 35, false, 2, 35, 0, 105, 0, 0x00400005, 0x00014210, 0x00800204, 1, 1, 30, ALKUMATKAT, 0, P216,
     150, 0, 30, P234},
    {"ratapyoraily", 70, 36, false, 70, 36, '?', 105, 0, 0x00400005, 0x00014210, 0x00804604, 1, 1000, 0, ALKUMATKAT,
     ALKUHANTA},
    {"maastopyoraily", 70, 37, false, 70, 37, '>', 114, 105, 0x0800000D, 0x00014210, 0x00804604, 1, 1000, 0,
     ALKUMATKAT, ALKUHANTA},
    {"maantiepyoraily", 70, 38, false, 70, 38, '>', 105, 0, 0x00000005, 0x00014210, 0x00804604, 1, 1000, 0, ALKUMATKAT,
     ALKUHANTA},
    {"triathlon_sprintti", 30, 40, false, 30, 40, 0, 105, 97, 0x00000005, 0x00014210, 0x00801E04, 1, 1000, 0, 25750, 2,
     100, 200, 300, 1234, ALKUHANTA},
    {"triathlon_olympia", 30, 41, false, 30, 41, 0, 105, 97, 0x00000005, 0x00014210, 0x00801E04, 1, 1000, 0, 51500, 2,
     100, 200, 300, 1234, ALKUHANTA},
    {"triathlon_puolimatka", 30, 42, false, 30, 42, 0, 105, 97, 0x00000005, 0x00014210, 0x00801E04, 1, 1000, 0, 112900,
     2, 100, 200, 300, 1234, ALKUHANTA},
    {"triathlon_taysimatka", 30, 43, false, 30, 43, 0, 105, 97, 0x00000005, 0x00014210, 0x00801E04, 1, 1000, 0,
     225995, 2, 100, 200, 300, 1234, ALKUHANTA},
    {"hyrox_relay", 110, 114, false, 6, 114, 0, 105, 0, 0x08000005, 0x00004710, 0x00800644, 1, 999, 0, 5000, 3, 100,
     200, 300, 1234, 0x2726252423220008ull, P216, P224, P226, P228, P234},
};

// Failures name the case rather than dump its bytes.
void PrintTo(const Tapaus& t, std::ostream* os) { *os << t.nimi; }

#undef YU_HANTA
#undef ALKUHANTA
#undef ALKUMATKAT

// Joins the prepared class with a table row, so SetUp and TearDown run anew for every case and no
// row sees another's changes.
class Lajitaulukko : public Lajialustus, public ::testing::WithParamInterface<Tapaus> {};

TEST_P(Lajitaulukko, AsettaaLajinJaAlalajinOletukset) {
  const Tapaus& t = GetParam();
  Sarja& s = sarjat[sarja_];
  Tayta_Alkutila(s, t.alalaji, t.viesti);

  // Success returns the family that was passed in, even where the record type differs from it, as
  // with family 40 and type 2.
  EXPECT_EQ(Alusta_Sarja_Lajille(sarja_, t.laji), t.laji);

  // The unary plus passes a promoted copy instead of a reference to the member, and makes byte
  // fields print as numbers rather than characters when a check fails.
  EXPECT_EQ(+s.Sporttype_Family, t.laji);
  EXPECT_EQ(+s.Sporttype_Discipline, t.alalaji_jalkeen);
  EXPECT_EQ(+s.Lajin_Tietuetyyppi, t.tyyppi);
  EXPECT_EQ(+s.Heat, 0);
  EXPECT_EQ(+s.Precision, t.tarkkuus);
  EXPECT_EQ(+s.BestSeqFields_First, t.avain1);
  EXPECT_EQ(+s.BestSeqFields_Second, t.avain2);
  // The start value 0x08400019 has bits 0, 3, 4, 22 and 27. Plain skiing expects 0x00000005: bit 0
  // stays, bit 2 is set and the other four are cleared.
  EXPECT_EQ(+s.LiputA, t.a);
  EXPECT_EQ(+s.LiputB, t.b);
  EXPECT_EQ(+s.LiputC, t.c);
  EXPECT_EQ(+s.LiputD, t.d);
  EXPECT_EQ(+s.Parallel, t.rinnakkain);
  EXPECT_EQ(+s.Interval, t.lahtovali);
  EXPECT_EQ(+s.Distance, t.matka);
  EXPECT_EQ(+s.Legs, t.osuudet);
  EXPECT_EQ(+s.FirstLapLen, t.kierros1);
  EXPECT_EQ(+s.LapLength, t.kierros);
  EXPECT_EQ(+s.LastLapLen, t.kierrosN);
  EXPECT_EQ(+s.ClassSlowestTime, t.hitain);
  EXPECT_EQ(Tail64(s, 208), t.t208);
  EXPECT_EQ(Tail64(s, 216), t.t216);
  EXPECT_EQ(Tail16(s, 224), t.t224);
  EXPECT_EQ(Tail16(s, 226), t.t226);
  EXPECT_EQ(Tail16(s, 228), t.t228);
  EXPECT_EQ(Tail16(s, 234), t.t234);
  // Fields outside the sport settings stay.
  EXPECT_EQ(std::string(s.Class, 8), "H21     ");
  EXPECT_EQ(+s.Seqno, 1);
  // The header is only read while a class is set up, so its heat level must come through
  // unchanged.
  EXPECT_EQ(+sarjat[0].LiputB, 0x00600000u);
}

// The name becomes part of the test's name, so googletest needs it to be unique within the table
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Lajit, Lajitaulukko, ::testing::ValuesIn(tapaukset),
                         [](const ::testing::TestParamInfo<Tapaus>& tieto) { return std::string(tieto.param.nimi); });

// Changing the discipline of a penalty class must not lose its shooting places.
TEST_F(Lajialustus, SakkolajiPitaaAmmuntapaikkansaJaSakkonsa) {
  Sarja& s = sarjat[sarja_];
  Tayta_Alkutila(s, 32, false);
  // Has to come after Tayta_Alkutila, which writes type 1 through LiputC. With type 2 already in
  // place the tail counts as penalty data and its pointer, lap and +226 are kept, where the table
  // row for discipline 32 starts from type 1 and gets 0, 150 and 0.
  s.Lajin_Tietuetyyppi = 2;
  ASSERT_EQ(Alusta_Sarja_Lajille(sarja_, 40), 40);
  EXPECT_EQ(+s.Lajin_Tietuetyyppi, 2);
  EXPECT_EQ(Tail64(s, 208), P208);
  EXPECT_EQ(Tail16(s, 224), P224);
  EXPECT_EQ(Tail16(s, 226), P226);
  EXPECT_EQ(Tail16(s, 228), 0);  // discipline 32 still sets its penalty
  EXPECT_EQ(+s.Parallel, 1);
  EXPECT_EQ(+s.Interval, 30);
}

// A class leaving the penalty kind gives its shooting places back (the leak
// check at exit would see them); one that stays keeps them.
TEST_F(Lajialustus, SakkolajistaLahtevaSarjaVapauttaaAmmuntapaikat) {
  Sarja& s = sarjat[sarja_];
  // The tail must be zero before the first shooting place is added, so that the pointer starts out
  // null.
  std::memset(s.Lajiosa, 0, sizeof s.Lajiosa);
  s.Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
  s.Sporttype_Family = 40;
  s.Sporttype_Discipline = 32;
  ASSERT_GE(Lisaa_Ammuntapaikka(sarja_, 2500, 1), 0);
  ASSERT_NE(s.Ammuntapaikat, nullptr);

  // Family 40 with discipline 32 is record type 2 before and after, so the same shooting place at
  // 2500 must still be readable.
  ASSERT_EQ(Alusta_Sarja_Lajille(sarja_, 40), 40);
  EXPECT_EQ(+s.Lajin_Tietuetyyppi, TIETUETYYPPI_AIKA_JA_SAKOT);
  ASSERT_NE(s.Ammuntapaikat, nullptr);
  EXPECT_EQ(s.Ammuntapaikat[0].Matka, 2500);

  s.Sporttype_Discipline = 0;  // plain skiing: no penalties
  // The places have to be freed during this call. TearDown zeroes the tail before the base class
  // cleans up, so a table still linked there would have nothing left pointing to it.
  ASSERT_EQ(Alusta_Sarja_Lajille(sarja_, 1), 1);
  EXPECT_EQ(+s.Lajin_Tietuetyyppi, TIETUETYYPPI_HIIHTO);
}

TEST_F(Lajialustus, SakkolajinOletuksetIlmanAsetuksia) {
  // A null value removes the key from the settings file, undoing what SetUp wrote, so the built-in
  // lap of 200 and penalty of 60 are used.
  WritePrivateProfileString("AMMUNTA", "Sakkokierros", nullptr, ini_polku);
  WritePrivateProfileString("AMMUNTA", "Sakko", nullptr, ini_polku);
  Sarja& s = sarjat[sarja_];
  // Discipline 31 sets no penalty of its own, which leaves the family's values visible in the
  // tail.
  Tayta_Alkutila(s, 31, false);
  ASSERT_EQ(Alusta_Sarja_Lajille(sarja_, 40), 40);
  EXPECT_EQ(Tail16(s, 224), 200);
  EXPECT_EQ(Tail16(s, 228), 60);
}

TEST_F(Lajialustus, OmatFinaalitPoisEiAsetaOmaaFinaalia) {
  WritePrivateProfileString("Sprint", "OmatFinaalit", "0", ini_polku);
  // These are the five combinations whose table rows expect 3 in LiputD. With the setting at 0 the
  // result is 1, and as the record starts with 3, the second bit must be actively cleared, not
  // just left unset.
  struct {
    int laji, alalaji;
  } const eralajit[] = {{1, 4}, {1, 7}, {1, 8}, {1, 12}, {40, 34}};
  for (const auto& e : eralajit) {
    SCOPED_TRACE(e.alalaji);
    Sarja& s = sarjat[sarja_];
    Tayta_Alkutila(s, e.alalaji, false);
    ASSERT_EQ(Alusta_Sarja_Lajille(sarja_, e.laji), e.laji);
    EXPECT_EQ(+s.LiputD, 0x00000001u);
  }
}

// The header is the model of new classes: its own heat level is what it copies.
TEST_F(Lajialustus, OtsikkoPitaaOmanEranTasonsa) {
  // Here the class being set up is also the header the heat level is copied from. Level 6 must be
  // read before the old level is cleared, or the header would lose it.
  Sarja& o = sarjat[0];
  o.Sporttype_Discipline = 4;
  o.LiputB = 0x00600000;
  ASSERT_EQ(Alusta_Sarja_Lajille(0, 1), 1);
  EXPECT_EQ(+o.LiputB, 0x00603000u);
  // Bit 26 belongs to the sprint settings and shows that discipline 4 was applied to the header
  // too.
  EXPECT_EQ(+o.LiputA & 0x04000000u, 0x04000000u);
  EXPECT_EQ(+o.Sporttype_Family, 1);
}

// A race still being read lives in a table of its own, with its own header.
TEST_F(Lajialustus, LuettavanKisanSarjaKayttaaSenOtsikkoa) {
  Sarja taulu[2]{};
  taulu[0].LiputB = 0x00200000;  // heat level 2; the race in memory has 6
  Tayta_Alkutila(taulu[1], 8, false);
  // Takes the record and its header directly instead of an index. The expected 0x08214710 carries
  // level 2 from taulu[0]; using the header in memory would give 0x08614710. Holding the legs
  // group leaves Legs at 2, where discipline 8 otherwise sets 6.
  ASSERT_EQ(Alusta_Sarjatietue_Lajille(taulu[1], taulu[0], 1, LAJIALUSTUS_OSUUDET), 1);
  EXPECT_EQ(+taulu[1].LiputB, 0x08214710u);
  EXPECT_EQ(+taulu[1].Legs, 2);
  EXPECT_EQ(+taulu[1].Parallel, 999);
  EXPECT_EQ(+sarjat[sarja_].LiputB, 0u);  // the class table is not touched
}

TEST_F(Lajialustus, SarjaTaulukonUlkopuoltaEiKasitella) {
  Sarja& s = sarjat[sarja_];
  Tayta_Alkutila(s, 4, false);
  // Valid indexes run from 0 to MaximiSarjat - 1. The '@' checked below would have become '?' if
  // one of these calls had reached the class with discipline 4.
  EXPECT_EQ(Alusta_Sarja_Lajille(-1, 1), -1);
  EXPECT_EQ(Alusta_Sarja_Lajille(MaximiSarjat, 1), -1);
  EXPECT_EQ(Alusta_Sarja_Lajille_Sailyttaen(MaximiSarjat, 1, 0), -1);
  EXPECT_EQ(+s.Precision, '@');
  // Once the tables are given up, even index 0 is refused. The reference s points into them and
  // must not be used after this line.
  Vapauta_Testitaulut();
  EXPECT_EQ(Alusta_Sarja_Lajille(0, 1), -1);
}

// What an older race file held stays when the reader names it.
struct Sailytys {
  const char* nimi;
  // A bit mask of LAJIALUSTUS_ groups whose fields keep their old values; 0 would set up
  // everything.
  unsigned ryhmat;
  int laji, alalaji;
  // Checks the held fields and also at least one field outside the group, so that holding too much
  // fails as well as holding too little.
  std::function<void(const Sarja&)> tarkista;
};

void PrintTo(const Sailytys& t, std::ostream* os) { *os << t.nimi; }

class Sailytystaulukko : public Lajialustus, public ::testing::WithParamInterface<Sailytys> {};

TEST_P(Sailytystaulukko, NimettyRyhmaPysyyMuutAlustetaan) {
  const Sailytys& t = GetParam();
  Sarja& s = sarjat[sarja_];
  Tayta_Alkutila(s, t.alalaji, false);
  ASSERT_EQ(Alusta_Sarja_Lajille_Sailyttaen(sarja_, t.laji, t.ryhmat), t.laji);
  // The family is outside the groups and is written whichever of them is held.
  EXPECT_EQ(+s.Sporttype_Family, t.laji);
  t.tarkista(s);
}

const Sailytys sailytykset[] = {
    {"tarkkuus", LAJIALUSTUS_TARKKUUS, 1, 4,
     [](const Sarja& s) {
       // Discipline 4 would set '?' here. The key 152 on the next line shows that the rest of the
       // sprint settings still ran.
       EXPECT_EQ(+s.Precision, '@');
       EXPECT_EQ(+s.BestSeqFields_Second, 152);
     }},
    {"jarjestys", LAJIALUSTUS_JARJESTYS, 60, 0,
     [](const Sarja& s) {
       // Family 60 would otherwise set these keys to 111 and 0.
       EXPECT_EQ(+s.BestSeqFields_First, 7);
       EXPECT_EQ(+s.BestSeqFields_Second, 8);
       EXPECT_EQ(+s.Precision, '=');
     }},
    {"era", LAJIALUSTUS_ERA, 1, 8,
     [](const Sarja& s) {
       EXPECT_EQ(+s.Heat, 3);
       // The table expects 0x08614710 for this discipline. Holding the heat group keeps level 5
       // instead of the header's 6, while the other LiputB bits change as usual.
       EXPECT_EQ(+s.LiputB, 0x08514710u);
       EXPECT_EQ(+s.Legs, 6);
     }},
    {"lahtovali", LAJIALUSTUS_LAHTOVALI, 1, 8,
     [](const Sarja& s) {
       // A pair sprint would otherwise get 999 and 0.
       EXPECT_EQ(+s.Parallel, 7);
       EXPECT_EQ(+s.Interval, 45);
       EXPECT_EQ(+s.Legs, 6);
     }},
    {"osuudet", LAJIALUSTUS_OSUUDET, 1, 8,
     [](const Sarja& s) {
       EXPECT_EQ(+s.Legs, 2);
       EXPECT_EQ(+s.Parallel, 999);
     }},
    {"matkat", LAJIALUSTUS_MATKAT, 100, 16,
     [](const Sarja& s) {
       EXPECT_EQ(+s.Distance, 5000u);
       // Discipline 16 would set all three lap lengths to 400, but its 4 legs belong to another
       // group and are still applied.
       EXPECT_EQ(+s.FirstLapLen, 100u);
       EXPECT_EQ(+s.LapLength, 200u);
       EXPECT_EQ(+s.LastLapLen, 300u);
       EXPECT_EQ(+s.Legs, 4);
     }},
    {"liput", LAJIALUSTUS_LIPUT, 1, 8,
     [](const Sarja& s) {
       // All four flag words keep their start values except for the heat level in LiputB, which
       // goes from 5 to the header's 6. The relay bit 0x40 in LiputC stays off although discipline
       // 8 would set it.
       EXPECT_EQ(+s.LiputA, 0x08400019u);
       EXPECT_EQ(+s.LiputB, 0x00614210u);  // the heat level is not a flag
       EXPECT_EQ(+s.LiputC, 0x00800104u);
       EXPECT_EQ(+s.LiputD, 0x00000003u);
       EXPECT_EQ(+s.Legs, 6);
     }},
    {"lajiosa", LAJIALUSTUS_LAJIOSA, 40, 0,
     [](const Sarja& s) {
       // The record type is held together with the tail, since the type decides how those bytes
       // are read. Family 40 would otherwise make it 2 and replace the pointer.
       EXPECT_EQ(+s.Lajin_Tietuetyyppi, 1);
       EXPECT_EQ(+s.LiputC, 0x00800104u);
       EXPECT_EQ(Tail64(s, 208), P208);
       EXPECT_EQ(Tail64(s, 216), P216);
       EXPECT_EQ(Tail16(s, 224), P224);
       EXPECT_EQ(Tail16(s, 226), P226);
       EXPECT_EQ(Tail16(s, 228), P228);
       EXPECT_EQ(+s.Interval, 30);
     }},
    {"alalaji", LAJIALUSTUS_ALALAJI, 60, 6,
     [](const Sarja& s) {
       // Family 60 normally turns the discipline into 1. Holding it keeps 6, but the relay
       // settings must not follow from that, so Legs stays 2 instead of becoming 3.
       EXPECT_EQ(+s.Sporttype_Discipline, 6);
       EXPECT_EQ(+s.Precision, '=');
       EXPECT_EQ(+s.Legs, 2);  // the relay settings of 6 did not run
     }},
    {"aikaraja", LAJIALUSTUS_AIKARAJA, 100, 15,
     [](const Sarja& s) {
       // Discipline 15 would set 3600000; its sort key 27 is still applied.
       EXPECT_EQ(+s.ClassSlowestTime, 1234u);
       EXPECT_EQ(+s.BestSeqFields_First, 27);
     }},
};

INSTANTIATE_TEST_SUITE_P(Ryhmat, Sailytystaulukko, ::testing::ValuesIn(sailytykset),
                         [](const ::testing::TestParamInfo<Sailytys>& tieto) { return std::string(tieto.param.nimi); });

// With every group held, only the family byte changes.
TEST_F(Lajialustus, KaikkiRyhmatPidettynaVainLajiMuuttuu) {
  // All ten groups together. A new group has to be added here as well, or the fields it guards
  // would be reset and the comparison below would fail.
  const unsigned kaikki = LAJIALUSTUS_TARKKUUS | LAJIALUSTUS_JARJESTYS | LAJIALUSTUS_ERA | LAJIALUSTUS_LAHTOVALI |
                          LAJIALUSTUS_OSUUDET | LAJIALUSTUS_MATKAT | LAJIALUSTUS_LIPUT | LAJIALUSTUS_LAJIOSA |
                          LAJIALUSTUS_ALALAJI | LAJIALUSTUS_AIKARAJA;
  // Chosen so that family changes meet disciplines with settings of their own, among them 6, 8 and
  // 16, and cases that would change the record type, such as 1 with 32.
  struct {
    int laji, alalaji;
  } const lajit[] = {{60, 6}, {1, 8}, {100, 16}, {40, 34}, {110, 114}, {50, 15}, {100, 21}, {1, 32}};
  for (const auto& l : lajit) {
    SCOPED_TRACE(l.alalaji);
    Sarja& s = sarjat[sarja_];
    Tayta_Alkutila(s, l.alalaji, true);
    Sarja odotus = s;
    // The expected record is the filled one with just the family replaced. Comparing all its bytes
    // also covers fields that the table test does not list, such as +230 to +233 of the tail.
    odotus.Sporttype_Family = static_cast<std::uint8_t>(l.laji);
    ASSERT_EQ(Alusta_Sarja_Lajille_Sailyttaen(sarja_, l.laji, kaikki), l.laji);
    EXPECT_EQ(std::memcmp(&s, &odotus, sizeof s), 0);
  }
}

}  // namespace
