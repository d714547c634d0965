// The FEIG and OBID readers: the frame CRC and the frames we send, the
// records of read-data, read-buffer and inventory replies with replies that
// lie about their lengths, the hand-over of passings, the collection of
// frames from received blocks, the clock commands and the two polling
// reader threads against a simulated reader on 127.0.0.1. Passings are seen
// where they leave the intake: forwarded to the other PCs on channel Q,
// which this PC itself ignores.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "competitors/tunnisteikkuna.h"
#include "devices/kellolaitteet.h"
#include "devices/laitelokit.h"
#include "devices/lukijat.h"
#include "devices/porttitesti.h"
#include "frame/asetukset.h"
#include "frame/tilarivi.h"
#include "network/verkko.h"
#include "network/verkkosanomat.h"
#include "platform/socket.h"
#include "platform/testing.h"
#include "support/kirjaava_ikkuna.h"
#include "support/laitesimulaattori.h"
#include "timing/kisakello.h"
#include "transponders/feig.h"
#include "transponders/feigkehykset.h"
#include "transponders/lukijasaikeet.h"

namespace {

// Tests the reader intake from single frames up to whole reader threads. Small builders put
// records together and wrap them into frames, often with counts or lengths that do not match. The
// frames are then given to a parser, to the hand-over, to the frame collector, or written by a
// simulated reader to a running thread. Each step builds on the one before: the collector cuts
// frames out of blocks, the reply handler picks the parser and sends the clear, and the hand-over
// puts passings in the network queue. All fixture tests share the port's Laite record and the
// global channel tables, so these are set up anew and put back each time.
constexpr int PORTTI = 4;

// ---- Records as a reader sends them ------------------------------------------------------------

using Purkaja_Testiin = int (*)(int, const unsigned char*, int, std::int64_t*, std::int32_t*, int, bool);

// A read-data record (0x2B): flag bytes 2 and 3, then the blocks.
Tavut Luenta(unsigned char liput2, unsigned char liput3, const Tavut& lohkot) { return Tavut{0, 0, liput2, liput3} + lohkot; }
// Its identifier block: TR-TYPE, IDDT (the coding indication), length, identifier.
Tavut Tunniste(const Tavut& id, unsigned char koodaus = 0x04) {
  // The length goes into a single byte, so identifiers must stay below 256 bytes. Cases that need
  // a false length write these bytes by hand instead.
  return Tavut{0x84, koodaus, static_cast<unsigned char>(id.size())} + id;
}
// The flags say which blocks a record has, while their order is fixed: 5 bytes of date, 4 of time,
// the identifier, antenna data and 4 bytes of signal. Builders must add blocks in this order
// whatever the order of the flags in the expression.
constexpr unsigned char PAIVAYS = 0x01, AIKA = 0x02, TUNNISTE = 0x04;    // flag byte 3
constexpr unsigned char ANTENNI = 0x02, ANTENNIMAARA = 0x04, SIGNAALI = 0x40;  // flag byte 2
// The count is a parameter of its own and is not taken from the records, so that a test can
// announce more records than the frame holds.
Tavut Lukuvastaus(int maara, const Tavut& tietueet, unsigned char tila = FEIG_TILA_OK) {
  return Kehys(0x2B, tila, Kaksi(maara) + tietueet);
}

// A read-buffer record (0x22): its length, TR-TYPE, IDDT (the coding
// indication), identifier length, identifier, then what follows it.
Tavut Puskuritietue(const Tavut& id, const Tavut& perassa = {}, unsigned char koodaus = 0x04) {
  // The length covers the whole record including its own two bytes: 2 + 3 header bytes +
  // identifier + tail. A 12-byte identifier with no tail gives 17.
  const int pituus = 5 + static_cast<int>(id.size() + perassa.size());
  return Kaksi(pituus) + Tavut{0x84, koodaus, static_cast<unsigned char>(id.size())} + id + perassa;
}
Tavut Puskurivastaus(unsigned char liput, int maara, const Tavut& tietueet, unsigned char tila = FEIG_TILA_OK) {
  // There is one flag byte before the count here. A reply with bit 7 set has a second one, and the
  // test for it builds the frame by hand.
  return Kehys(0x22, tila, Tavut{liput} + Kaksi(maara) + tietueet);
}

// An inventory record (0xB0): TR-TYPE, IDDT (the coding indication), identifier length, identifier.
Tavut Inventaariotietue(const Tavut& id, unsigned char koodaus = 0x04) {
  // Unlike a read-buffer record there is no record length, so the identifier's length is all that
  // tells where the next record begins.
  return Tavut{0x84, koodaus, static_cast<unsigned char>(id.size())} + id;
}

std::string Valitys(const char* aika, const char* tunniste) {
  return std::string("<valitys><aika>") + aika + "</aika><kanava>Q</kanava><tunniste>" + tunniste +
         "</tunniste></valitys>";
}

// ---- The fixture -------------------------------------------------------------------------------

class Feig : public Feigporttitesti {
 protected:
  Feig() : Feigporttitesti(PORTTI) {}
  void SetUp() override {
    Feigporttitesti::SetUp();
    // These tables and the connection count are globals shared with other tests, so they are
    // copied before being changed and restored in TearDown.
    std::memcpy(aiemmat_pilveen_, Pilveen, sizeof Pilveen);
    std::memcpy(aiemmat_suodatus_, Suodatus, sizeof Suodatus);
    aiemmat_yhteydet_ = lahetysyhteyksia;
    for (auto& k : keraa_antennitiedot) k = false;
    Tyhjenna_Verkkojono();
    std::memset(Pilveen, 0, sizeof Pilveen);
    std::memset(Suodatus, 0, sizeof Suodatus);
    // Channel Q is both forwarded and ignored locally. Each accepted passing therefore leaves
    // exactly one message in the queue and does not touch the results of this PC.
    Pilveen[0] = 'Q';
    Suodatus[0] = 'Q';
    lahetysyhteyksia = 1;
    Kellolaite& l = Laite();
    l.Laitemalli = 487;
    l.tila = 13;
    l.Vakioaikakanava = 'Q';
    l.Koodaus_BCD = KOODAUS_BINAARI;
    // The identifier is taken from at most its last 8 bytes, which is what a 64-bit number can
    // hold in binary. Tests of other widths change this themselves.
    l.Tunnistintavut = 8;
    l.Tunnistinshift = 0;
    l.TimeOut = 0;
    l.sanomaaika = SANOMAAIKA;
    std::snprintf(l.nimi, sizeof l.nimi, "Feig");
  }
  void TearDown() override {
    // The reader thread uses the socket, the queue and the channel tables, so it has to be stopped
    // before any of them is closed or restored.
    Pysayta_Saie();
    Sulje_Yhteys();
    for (auto& k : keraa_antennitiedot) k = false;
    Tyhjenna_Verkkojono();
    std::memcpy(Pilveen, aiemmat_pilveen_, sizeof Pilveen);
    std::memcpy(Suodatus, aiemmat_suodatus_, sizeof Suodatus);
    lahetysyhteyksia = aiemmat_yhteydet_;
    Feigporttitesti::TearDown();
  }

  // The same kysely_ is passed on every call, so the state of the request carries over from block
  // to block, just as in a reader thread. The result is the number of frames handled.
  int Keraa(const Tavut& t) { return Keraa_Lukijan_Kehykset(PORTTI, t.data(), static_cast<int>(t.size()), kysely_); }
  std::string Ohjelmaloki() {
    std::ifstream f(Polku("Vantra.log"), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }


  Lukijan_Kysely kysely_;

 private:
  char aiemmat_pilveen_[sizeof Pilveen] = {};
  char aiemmat_suodatus_[sizeof Suodatus] = {};
  int aiemmat_yhteydet_ = 0;
};

// In these frames 0x02 is followed by the total length, high byte first, and the CRC closes the
// frame, low byte first. Here 0x000A is the 10 bytes of the whole frame, CRC included.
const Tavut LUKUPYYNTO = {0x02, 0x00, 0x0A, 0xFF, 0x2B, 0x00, 0xFF, 0xFF, 0x49, 0x14};
const Tavut OBID_PYYNTO = {0x02, 0x00, 0x09, 0xFF, 0x22, 0x00, 0xFF, 0x79, 0x69};
const Tavut TYHJENNYS = {0x02, 0x00, 0x07, 0xFF, 0x32, 0x54, 0x47};
const Tavut ALUSTUS = {0x02, 0x00, 0x07, 0xFF, 0x33, 0xDD, 0x56};

// ---- CRC and the frames we send -----------------------------------------------------------------

TEST(FeigKehys, CrcTarkistearvo) {
  const char* numerot = "123456789";
  EXPECT_EQ(Laske_Feig_Crc(reinterpret_cast<const unsigned char*>(numerot), 9), 0x6F91);
  // With no bytes the result is the starting value 0xFFFF. A null pointer with a negative length
  // gives the same, so such a call must not read anything.
  EXPECT_EQ(Laske_Feig_Crc(reinterpret_cast<const unsigned char*>(numerot), 0), 0xFFFF);
  EXPECT_EQ(Laske_Feig_Crc(nullptr, -1), 0xFFFF);
}

TEST(FeigKehys, VakiokehyksetTavuittain) {
  const struct {
    const unsigned char* vakio;
    std::size_t koko;
    Tavut odotettu;
  } kehykset[] = {
      {FEIG_ALUSTA_PUSKURI, sizeof FEIG_ALUSTA_PUSKURI, {0x02, 0x00, 0x07, 0xFF, 0x33, 0xDD, 0x56}},
      {FEIG_LUKUPYYNTO, sizeof FEIG_LUKUPYYNTO, {0x02, 0x00, 0x0A, 0xFF, 0x2B, 0x00, 0xFF, 0xFF, 0x49, 0x14}},
      {OBID_LUKUPYYNTO, sizeof OBID_LUKUPYYNTO, {0x02, 0x00, 0x09, 0xFF, 0x22, 0x00, 0xFF, 0x79, 0x69}},
      {FEIG_TYHJENNA_PUSKURI, sizeof FEIG_TYHJENNA_PUSKURI, {0x02, 0x00, 0x07, 0xFF, 0x32, 0x54, 0x47}},
      {FEIG_LUE_KELLO, sizeof FEIG_LUE_KELLO, {0x02, 0x00, 0x07, 0xFF, 0x86, 0xFB, 0xB4}},
      {FEIG_NOLLAA, sizeof FEIG_NOLLAA, {0x02, 0x00, 0x07, 0xFF, 0x63, 0x58, 0x04}},
  };
  for (const auto& k : kehykset) {
    SCOPED_TRACE(Tekstina(k.odotettu));
    EXPECT_EQ(Tavut(k.vakio, k.vakio + k.koko), k.odotettu);
    // The CRC bytes of each frame are those of its other bytes.
    const std::size_t n = k.odotettu.size();
    // The CRC covers everything but its own two bytes and is stored low byte first: DD 56 at the
    // end means 0x56DD.
    EXPECT_EQ(Laske_Feig_Crc(k.odotettu.data(), static_cast<int>(n - 2)), k.odotettu[n - 2] | (k.odotettu[n - 1] << 8));
    EXPECT_TRUE(Feig_Crc_Kelpaa(k.odotettu.data(), static_cast<int>(n)));
  }
  Tavut rikki = {0x02, 0x00, 0x07, 0xFF, 0x32, 0x54, 0x48};
  EXPECT_FALSE(Feig_Crc_Kelpaa(rikki.data(), 7));
}

TEST(FeigKehys, KellokehyksetJaKuukausi) {
  unsigned char obid[11];
  // The time is split into hour, minute and milliseconds within the minute: 36303120 is
  // 10:05:03.120, giving 0A, 05 and 0C 30, as 0x0C30 is 3120.
  EXPECT_EQ(Tee_Obid_Kellokehys(obid, 36303120), 11);
  EXPECT_EQ(Tavut(obid, obid + 11), (Tavut{0x02, 0x00, 0x0B, 0xFF, 0x85, 0x0A, 0x05, 0x0C, 0x30, 0x7B, 0x8F}));

  // The month goes as 1..12: 31 December is 12, January 1.
  unsigned char feig[16];
  // The date comes from the SYSTEMTIME and the time from the last argument. The year goes as two
  // bytes, 20 and 24, then month 12 and day 31; the weekday 2 is not sent. 86399999 becomes 23, 59
  // and 0xEA5F, which is 59999.
  EXPECT_EQ(Tee_Feig_Kellokehys(feig, SYSTEMTIME{2024, 12, 2, 31, 23, 59, 59, 999}, 86399999), 16);
  EXPECT_EQ(Tavut(feig, feig + 16), (Tavut{0x02, 0x00, 0x10, 0xFF, 0x87, 0x14, 0x18, 0x0C, 0x1F, 0x00, 0x17, 0x3B, 0xEA,
                                          0x5F, 0x02, 0xF5}));
  Tee_Feig_Kellokehys(feig, SYSTEMTIME{2025, 1, 3, 1, 0, 0, 0, 0}, 0);
  EXPECT_EQ(Tavut(feig, feig + 16), (Tavut{0x02, 0x00, 0x10, 0xFF, 0x87, 0x14, 0x19, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00,
                                          0x00, 0xF3, 0xA4}));
}

TEST_F(Feig, PyynnotLahtevatVainKaynnissaOlevasta) {
  Sokettipari();
  // Each sender returns the number of bytes sent. The Feig and Obid clears produce the same 7-byte
  // frame, so TYHJENNYS is expected twice below.
  EXPECT_EQ(Laheta_Feig_Lukupyynto(PORTTI), 10);
  EXPECT_EQ(Laheta_Obid_Lukupyynto(PORTTI), 9);
  EXPECT_EQ(Tyhjenna_Feig_Puskuri(PORTTI), 7);
  EXPECT_EQ(Tyhjenna_Obid_Puskuri(PORTTI), 7);
  EXPECT_EQ(Alusta_Feig_Puskuri(PORTTI), 7);
  EXPECT_EQ(Lahetetyt(), Tekstina(LUKUPYYNTO) + Tekstina(OBID_PYYNTO) + Tekstina(TYHJENNYS) + Tekstina(TYHJENNYS) +
                             Tekstina(ALUSTUS));
  EXPECT_EQ(Anna_Merkkivalo(valo_), 3);

  // State 0 means the port is not running: the request returns 0 and nothing reaches the socket,
  // unlike a failed send, which returns -1.
  Laite().tila = 0;
  EXPECT_EQ(Laheta_Feig_Lukupyynto(PORTTI), 0);
  EXPECT_EQ(Lahetetyt(), "");

  // A send that fails lights the error light.
  Laite().tila = 13;
  ::close(vastapaa_);
  // Forgetting the closed descriptor keeps it from being used again later, when its number may
  // already belong to another file.
  vastapaa_ = -1;
  EXPECT_EQ(Laheta_Obid_Lukupyynto(PORTTI), -1);
  EXPECT_EQ(Anna_Merkkivalo(valo_), 1);
}

// ---- Read-data records ------------------------------------------------------------------------

TEST_F(Feig, LuentatietueenLohkot) {
  // Six records with different blocks follow each other, so a block skipped by a wrong size would
  // spoil the records after it. In the fifth the first antenna byte is 2 and the antenna data take
  // 12 bytes; the sixth is read rightly only if all 12 are passed over.
  const Tavut kehys = Lukuvastaus(
      6, Luenta(0, AIKA | TUNNISTE, Aika(11, 22, 33456) + Tunniste({0x00, 0x01})) +
             // date but no time: the identifier follows the 5 date bytes
             Luenta(0, PAIVAYS | TUNNISTE, Tavut{20, 24, 5, 3, 0} + Tunniste({0x00, 0x02})) +
             Luenta(SIGNAALI, TUNNISTE, Tunniste({0x00, 0x03}) + Tavut{9, 9, 9, 9}) +
             Luenta(ANTENNI, TUNNISTE | AIKA, Aika(0, 0, 1) + Tunniste({0x00, 0x04}) + Tavut{1, 0x40, 0, 0, 0, 0}) +
             Luenta(ANTENNI | ANTENNIMAARA, TUNNISTE, Tunniste({0x00, 0x05}) + Tavut{2, 0x40, 0, 0, 0, 0, 2, 0x41, 0, 0, 0, 0}) +
             Luenta(0, PAIVAYS | AIKA | TUNNISTE, Tavut{20, 24, 5, 3, 0} + Aika(23, 59, 59999) + Tunniste({0x00, 0x06})));
  std::int64_t tunnisteet[8] = {};
  std::int32_t ajat[8] = {};
  ASSERT_EQ(Pura_Feig_Luennat(PORTTI, kehys.data(), static_cast<int>(kehys.size()), tunnisteet, ajat, 255, true), 6);
  EXPECT_EQ(std::vector<std::int64_t>(tunnisteet, tunnisteet + 6), (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6}));
  // 11:22 and 33456 ms make 39600000 + 1320000 + 33456 = 40953456. A record without a time block
  // gives 0, which the hand-over later takes as having no reader time.
  EXPECT_EQ(std::vector<std::int32_t>(ajat, ajat + 6), (std::vector<std::int32_t>{40953456, 0, 0, 1, 0, 86399999}));
}

TEST_F(Feig, TunnisteenKoodausJaTavumaara) {
  // The port's setting decides the coding unless it is KOODAUS_EI_MUUTOSTA, when the record's own
  // byte does: '0' reads 12 34 as the digits 1234. In digit text a character that is no digit
  // counts as 0, so "1-2" gives 102. A shift of 1 drops the last digit and turns 1234 into 123.
  struct {
    std::uint8_t asetus;
    unsigned char tietueen;
    std::uint8_t tavuja;
    std::uint8_t shift;
    Tavut id;
    std::int64_t luku;
  } tapaukset[] = {
      {KOODAUS_EI_MUUTOSTA, '0', 8, 0, {0x12, 0x34}, 1234},  // the record's own indication: BCD
      {KOODAUS_EI_MUUTOSTA, 0x00, 8, 0, {'1', '-', '2'}, 102},
      {KOODAUS_BCD, 0x04, 8, 1, {0x12, 0x34}, 123},
      {KOODAUS_ASCII, 0x04, 8, 0, {'4', '2'}, 42},
      {KOODAUS_BINAARI, '0', 2, 0, {0x01, 0x02, 0x03, 0x04}, 0x0304},  // its last 2 bytes
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.luku);
    Laite().Koodaus_BCD = t.asetus;
    Laite().Tunnistintavut = t.tavuja;
    Laite().Tunnistinshift = t.shift;
    const Tavut kehys = Lukuvastaus(1, Luenta(0, TUNNISTE, Tunniste(t.id, t.tietueen)));
    std::int64_t tunniste = 0;
    // Starting from -1 shows that the parser itself writes the 0 for a record without a time.
    std::int32_t aika = -1;
    ASSERT_EQ(Pura_Feig_Luennat(PORTTI, kehys.data(), static_cast<int>(kehys.size()), &tunniste, &aika, 1, true), 1);
    EXPECT_EQ(tunniste, t.luku);
    EXPECT_EQ(aika, 0);
  }
}

TEST_F(Feig, KahdentoistaTavunEpcKokonaan) {
  // A 12-byte EPC: all its bytes are the identifier in each of the three
  // layouts; the coding indication is the IDDT byte before the length.
  const Tavut numerot = {'9', '8', '7', '6', '5', '4', '3', '2', '1', '0', '1', '2'};
  const Tavut bcd = {0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34};
  // When the port's byte count is less than the identifier's length, bytes are dropped from the
  // front. Eight of the 12 BCD bytes leave 90 12 34 56 78 90 12 34, and 11 of the 12 text digits
  // lose the leading 9.
  const struct {
    const char* nimi;
    std::uint8_t asetus;
    std::uint8_t tavuja;
    unsigned char iddt;
    Tavut epc;
    std::int64_t luku;
  } tapaukset[] = {
      {"oma koodaus, numeroteksti", KOODAUS_EI_MUUTOSTA, 12, 0x00, numerot, 987654321012},
      {"oma koodaus, BCD", KOODAUS_EI_MUUTOSTA, 8, '0', bcd, 9012345678901234},
      {"numeroteksti, 12 tavua", KOODAUS_ASCII, 12, 0x04, numerot, 987654321012},
      {"numeroteksti, 11 tavua", KOODAUS_ASCII, 11, 0x04, numerot, 87654321012},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Laite().Koodaus_BCD = t.asetus;
    Laite().Tunnistintavut = t.tavuja;
    const Tavut kehykset[] = {
        Lukuvastaus(1, Luenta(0, TUNNISTE, Tavut{0x84, t.iddt, 12} + t.epc)),
        Puskurivastaus(0x01, 1, Kaksi(17) + Tavut{0x84, t.iddt, 12} + t.epc),
        Kehys(0xB0, 0, Tavut{1, 0x84, t.iddt, 12} + t.epc),
    };
    // The three parsers share one signature, so each tag can be run through every record layout
    // and must give the same number.
    const Purkaja_Testiin purkajat[] = {Pura_Feig_Luennat, Pura_Obid_Luennat, Pura_Feig_Inventaario};
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      std::int64_t tunniste = 0;
      std::int32_t aika = -1;
      ASSERT_EQ(purkajat[i](PORTTI, kehykset[i].data(), static_cast<int>(kehykset[i].size()), &tunniste, &aika, 1, true), 1);
      EXPECT_EQ(tunniste, t.luku);
      EXPECT_EQ(aika, 0);
    }
  }
  // The code the intake gets.
  Laite().Koodaus_BCD = KOODAUS_EI_MUUTOSTA;
  Laite().Tunnistintavut = 12;
  const Tavut kehys = Lukuvastaus(1, Luenta(0, TUNNISTE, Tavut{0x84, 0x00, 12} + numerot));
  // The parsers report a missing time as 0, and the hand-over replaces it with the port's receipt
  // time, 10:05:03.120 here.
  EXPECT_EQ(Kasittele_Feig_Luennat(PORTTI, kehys.data(), static_cast<int>(kehys.size())), 0);
  EXPECT_EQ(Verkkojono(), std::vector<std::string>{Valitys("10:05:03.120", "987654321012")});
}

TEST_F(Feig, NollaTunnisteJaTuplatJaavatPois) {
  const Tavut kehys = Lukuvastaus(4, Luenta(0, TUNNISTE, Tunniste({0x00, 0x00})) + Luenta(0, TUNNISTE, Tunniste({0x00, 0x07})) +
                                         Luenta(0, TUNNISTE | AIKA, Aika(1, 0, 0) + Tunniste({0x00, 0x07})) +
                                         Luenta(0, AIKA, Aika(2, 0, 0)));
  std::int64_t tunnisteet[4] = {};
  std::int32_t ajat[4] = {};
  const int n = static_cast<int>(kehys.size());
  // Four records give one passing: the zero identifier is left out, the second 7 is a duplicate,
  // and the last record has a time but no identifier. The time kept is that of the first 7, which
  // is 0.
  ASSERT_EQ(Pura_Feig_Luennat(PORTTI, kehys.data(), n, tunnisteet, ajat, 4, true), 1);
  EXPECT_EQ(tunnisteet[0], 7);
  EXPECT_EQ(ajat[0], 0);
  // The last argument turns the duplicate check off, and both 7s come through, the second with its
  // own time of one hour, 3600000 ms.
  ASSERT_EQ(Pura_Feig_Luennat(PORTTI, kehys.data(), n, tunnisteet, ajat, 4, false), 2);
  EXPECT_EQ(ajat[1], 3600000);

  // The same tag in the next reply is a passing of its own.
  Kasittele_Feig_Luennat(PORTTI, kehys.data(), n);
  Kasittele_Feig_Luennat(PORTTI, kehys.data(), n);
  // Duplicates are compared within one reply and not across replies: each call hands over a single
  // 7, so the queue holds two.
  EXPECT_EQ(Verkkojono(), (std::vector<std::string>{Valitys("10:05:03.120", "7"), Valitys("10:05:03.120", "7")}));
}

TEST_F(Feig, KaikkiVastauksenTietueetPuretaan) {
  // 300 records in one reply: the reader's buffer is cleared after it, so a
  // record left out would be lost.
  Tavut tietueet;
  for (int i = 1; i <= 300; ++i) tietueet = tietueet + Luenta(0, TUNNISTE, Tunniste(Kaksi(i)));
  const Tavut kehys = Lukuvastaus(300, tietueet);
  const int n = static_cast<int>(kehys.size());
  std::vector<std::int64_t> tunnisteet(300);
  std::vector<std::int32_t> ajat(300);
  // The parser stops at the room given to it, 255, although the reply holds 300. The hand-over
  // below has to get past that limit on its own.
  EXPECT_EQ(Pura_Feig_Luennat(PORTTI, kehys.data(), n, tunnisteet.data(), ajat.data(), 255, true), 255);
  EXPECT_EQ(tunnisteet[254], 255);

  EXPECT_EQ(Kasittele_Feig_Luennat(PORTTI, kehys.data(), n), 0);
  const auto jono = Verkkojono();
  ASSERT_EQ(jono.size(), 300u);
  EXPECT_EQ(jono[0], Valitys("10:05:03.120", "1"));
  // This is the first record beyond the 255 above, so it shows that the hand-over does not stop at
  // one round.
  EXPECT_EQ(jono[255], Valitys("10:05:03.120", "256"));
  EXPECT_EQ(jono[299], Valitys("10:05:03.120", "300"));
}

TEST_F(Feig, LuentatietueetKehyksenRajoissa) {
  // Each reply ends before one of its records does; the records before it
  // are taken, nothing is read past the frame (the vectors are exactly the
  // frame, so the sanitizer sees any byte beyond it).
  const Tavut hyva = Luenta(0, TUNNISTE, Tunniste({0x00, 0x09}));
  // In the antenna and signal cases the identifier 8 is itself complete, but a later block of its
  // record is cut, and the whole record is dropped. The result is therefore 1 in each case, the
  // good record 9. In the last case the announced 60000 records must not carry the reading past
  // the end of the frame.
  const struct {
    const char* nimi;
    Tavut tietueet;
    int ilmoitettu;
  } tapaukset[] = {
      {"tunnisteen pituus yli kehyksen", hyva + Tavut{0, 0, 0, TUNNISTE, 0x84, 0x00, 200, 0x04, 0x01}, 2},
      {"tunnistelohko puolikas", hyva + Tavut{0, 0, 0, TUNNISTE, 0x84}, 2},
      {"aika puolikas", hyva + Tavut{0, 0, 0, AIKA, 10, 11}, 2},
      {"paivays ja aika yli", hyva + Tavut{0, 0, 0, PAIVAYS | AIKA, 1, 2, 3, 4, 5, 6}, 2},
      {"antennimaara yli", hyva + Tavut{0, 0, ANTENNI | ANTENNIMAARA, TUNNISTE} + Tunniste({0x00, 0x08}) + Tavut{40, 1, 2}, 2},
      {"antenni puolikas", hyva + Tavut{0, 0, ANTENNI, TUNNISTE} + Tunniste({0x00, 0x08}) + Tavut{1, 0x40, 0}, 2},
      {"signaali puolikas", hyva + Tavut{0, 0, SIGNAALI, TUNNISTE} + Tunniste({0x00, 0x08}) + Tavut{1}, 2},
      {"liputkin puolikkaat", hyva + Tavut{0, 0}, 2},
      {"ilmoitettu enemman kuin on", hyva, 60000},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    const Tavut kehys = Lukuvastaus(t.ilmoitettu, t.tietueet);
    std::int64_t tunnisteet[4] = {};
    std::int32_t ajat[4] = {};
    ASSERT_EQ(Pura_Feig_Luennat(PORTTI, kehys.data(), static_cast<int>(kehys.size()), tunnisteet, ajat, 4, true), 1);
    EXPECT_EQ(tunnisteet[0], 9);
  }
  // Too short to hold a record count.
  const Tavut lyhyt = Kehys(0x2B, 0, {0x00});
  std::int64_t t = 0;
  std::int32_t a = 0;
  EXPECT_EQ(Pura_Feig_Luennat(PORTTI, lyhyt.data(), static_cast<int>(lyhyt.size()), &t, &a, 1, true), 0);
}

TEST_F(Feig, AntennitilastoKerataanPyydettaessa) {
  Lue_Kisakello('@');  // the byte log's day: 1 May 2024
  const Tavut kehys = Lukuvastaus(
      4, Luenta(ANTENNI, TUNNISTE, Tunniste({0x00, 0x01}) + Tavut{0x12, 0x40, 0, 0, 0, 0}) +
             Luenta(ANTENNI, TUNNISTE, Tunniste({0x00, 0x02}) + Tavut{0x02, 0x20, 0, 0, 0, 0}) +
             Luenta(ANTENNI, TUNNISTE, Tunniste({0x00, 0x03}) + Tavut{0x03, 0x11, 0, 0, 0, 0}) +
             Luenta(ANTENNI, TUNNISTE, Tunniste({0x00, 0x04}) + Tavut{0x05, 0x11, 0, 0, 0, 0}));
  std::int64_t tunnisteet[4] = {};
  std::int32_t ajat[4] = {};
  const int n = static_cast<int>(kehys.size());
  ASSERT_EQ(Pura_Feig_Luennat(PORTTI, kehys.data(), n, tunnisteet, ajat, 4, true), 4);
  // The parser finds the same four records with the collection off, but the counters stay at zero.
  // Statistics are gathered per port by the switch set below.
  EXPECT_EQ(Laite().tilastoB[1], 0u);

  keraa_antennitiedot[PORTTI] = true;
  ASSERT_EQ(Pura_Feig_Luennat(PORTTI, kehys.data(), n, tunnisteet, ajat, 4, true), 4);
  // Antenna 2 twice, antenna 3 once, antenna 5 not counted.
  EXPECT_EQ(Laite().tilastoB[1], 2u);
  EXPECT_EQ(Laite().tilastoC[1], 0x20u);
  EXPECT_EQ(Laite().tilastoA[1], 0x60);
  EXPECT_EQ(Laite().tilastoB[2], 1u);
  EXPECT_EQ(Laite().tilastoA[2], 0x11);
  EXPECT_EQ(Laite().tilastoB[0] + Laite().tilastoB[3], 0u);
  // The antenna-3 record went to the byte log as received: up to its
  // antenna data and 10 bytes more.
  std::ifstream f(Polku("tavuloki_20240501.log"), std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  // The log writes a dot after each 8 bytes. The 19 bytes are 9 up to the antenna data, the 6 of
  // the antenna data, and the first 4 of the next record, 00 00 02 04.
  EXPECT_NE(s.str().find("<< 0000020484040200.0303110000000000.000204"), std::string::npos) << s.str();
}

// ---- Read-buffer and inventory records ----------------------------------------------------------

TEST_F(Feig, PuskuritietueenAikaBitista5) {
  // Bit 5 says the reader's time follows the identifier; the antenna data of
  // bit 4 are no time.
  const struct {
    const char* nimi;
    Tavut kehys;
    std::vector<std::int64_t> tunnisteet;
    std::vector<std::int32_t> ajat;
  } tapaukset[] = {
      {"aika", Puskurivastaus(0x21, 2, Puskuritietue({0x01}, Aika(11, 22, 33456)) + Puskuritietue({0x02}, Aika(0, 1, 0))),
       {1, 2}, {40953456, 60000}},
      {"antennit", Puskurivastaus(0x11, 1, Puskuritietue({0x01}, Tavut{0x01, 0x40, 0x00, 0x00})), {1}, {0}},
      {"aika ja antennit", Puskurivastaus(0x31, 2, Puskuritietue({0x01}, Aika(1, 0, 5) + Tavut{0x01, 0x40}) +
                                                         Puskuritietue({0x03}, Aika(2, 0, 0) + Tavut{0x02, 0x41})),
       {1, 3}, {3600005, 7200000}},
      {"toinen lippu", Kehys(0x22, 0, Tavut{0xA1, 0x00} + Kaksi(1) + Puskuritietue({0x05}, Aika(0, 0, 7))), {5}, {7}},
      {"ei tunnisteita", Puskurivastaus(0x20, 1, Puskuritietue({0x01}, Aika(0, 0, 7))), {}, {}},
      {"nolla mukaan, tupla pois",
       Puskurivastaus(0x01, 3, Puskuritietue({0x00}) + Puskuritietue({0x04}) + Puskuritietue({0x04})), {0, 4}, {0, 0}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    std::int64_t tunnisteet[4] = {};
    std::int32_t ajat[4] = {};
    const int n =
        Pura_Obid_Luennat(PORTTI, t.kehys.data(), static_cast<int>(t.kehys.size()), tunnisteet, ajat, 4, true);
    // The count is asserted first because the vectors below are built from the first n entries.
    ASSERT_EQ(n, static_cast<int>(t.tunnisteet.size()));
    EXPECT_EQ(std::vector<std::int64_t>(tunnisteet, tunnisteet + n), t.tunnisteet);
    EXPECT_EQ(std::vector<std::int32_t>(ajat, ajat + n), t.ajat);
  }
}

TEST_F(Feig, PuskuritietueetKehyksenRajoissa) {
  const Tavut hyva = Puskuritietue({0x09}, Aika(0, 0, 9));
  // A record's own length lets the parser step over a bad one: an identifier of 30 bytes inside a
  // 7-byte record is skipped and the next record is still read, giving 2. A length of 0 would not
  // move forward and one of 40 runs past the frame, so both end the reading. A time that does not
  // fit its record leaves the identifier valid.
  const struct {
    const char* nimi;
    Tavut tietueet;
    int ilmoitettu;
    int odotettu;
  } tapaukset[] = {
      {"tietue yli kehyksen", hyva + Kaksi(40) + Tavut{0x84, 4, 1, 1}, 2, 1},
      {"tietueen pituus nolla", hyva + Kaksi(0) + Tavut{0x84, 4, 1, 1}, 2, 1},
      {"tunniste yli tietueen", hyva + Kaksi(7) + Tavut{0x84, 4, 30, 1, 1} + Puskuritietue({0x0A}), 3, 2},
      {"aika yli tietueen", hyva + Kaksi(8) + Tavut{0x84, 4, 1, 8, 1, 1}, 2, 2},
      {"pituus puolikas", hyva + Tavut{0}, 2, 1},
      {"ilmoitettu enemman", hyva, 900, 1},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    const Tavut kehys = Puskurivastaus(0x21, t.ilmoitettu, t.tietueet);
    std::int64_t tunnisteet[4] = {};
    std::int32_t ajat[4] = {};
    ASSERT_EQ(Pura_Obid_Luennat(PORTTI, kehys.data(), static_cast<int>(kehys.size()), tunnisteet, ajat, 4, true),
              t.odotettu);
    EXPECT_EQ(tunnisteet[0], 9);
    EXPECT_EQ(ajat[0], 9);
  }
}

TEST_F(Feig, InventaarionTietueillaEiAikaa) {
  // Byte 6 is the count: 3 here, which as a flag byte would not have bit 4.
  const Tavut kehys = Kehys(0xB0, 0, Tavut{3} + Inventaariotietue({0x01, 0x02}) + Inventaariotietue({0x10}) +
                                         Inventaariotietue({0x00, 0x00, 0x07}));
  std::int64_t tunnisteet[4] = {};
  // The -1 values show that 0 is written for each record found, since the layout has no place for
  // a time.
  std::int32_t ajat[4] = {-1, -1, -1, -1};
  ASSERT_EQ(Pura_Feig_Inventaario(PORTTI, kehys.data(), static_cast<int>(kehys.size()), tunnisteet, ajat, 4, true), 3);
  EXPECT_EQ(std::vector<std::int64_t>(tunnisteet, tunnisteet + 3), (std::vector<std::int64_t>{258, 16, 7}));
  EXPECT_EQ(std::vector<std::int32_t>(ajat, ajat + 3), (std::vector<std::int32_t>{0, 0, 0}));

  // A count of 0x10 (bit 4) gives no time either; a record past the frame ends it.
  const Tavut lyhyt = Kehys(0xB0, 0, Tavut{0x10} + Inventaariotietue({0x01, 0x02}) + Tavut{0x84, 4, 9, 1});
  ASSERT_EQ(Pura_Feig_Inventaario(PORTTI, lyhyt.data(), static_cast<int>(lyhyt.size()), tunnisteet, ajat, 4, true), 1);
  EXPECT_EQ(ajat[0], 0);
  Laite().Offset = 5000;
  EXPECT_EQ(Kasittele_Feig_Inventaario(PORTTI, lyhyt.data(), static_cast<int>(lyhyt.size())), 0);
  // Offset is 5000 here, yet the passing carries the plain receipt time: the offset belongs to
  // times given by the reader.
  EXPECT_EQ(Verkkojono(), std::vector<std::string>{Valitys("10:05:03.120", "258")});
}

// ---- Hand-over ------------------------------------------------------------------------------------

TEST_F(Feig, LuovutusAjatJaKanava) {
  const Tavut feig = Lukuvastaus(2, Luenta(0, AIKA | TUNNISTE, Aika(11, 22, 33456) + Tunniste({0x00, 0x01})) +
                                        Luenta(0, TUNNISTE, Tunniste({0x00, 0x02})));
  const Tavut obid = Puskurivastaus(0x21, 1, Puskuritietue({0x03}, Aika(12, 0, 0)));
  // With the reader's time in use, 11:22:33.456 gains the 1000 ms of Offset and becomes
  // 11:22:34.456, while record 2 has no time and takes the receipt time unchanged. With the PC
  // time option every passing takes the receipt time, again without Offset.
  const struct {
    bool pc_aika;
    std::vector<std::string> odotetut;
    std::int32_t viimeksi;
  } tapaukset[] = {
      {false,
       {Valitys("11:22:34.456", "1"), Valitys("10:05:03.120", "2"), Valitys("12:00:01.000", "3")},
       43200000},
      {true,
       {Valitys("10:05:03.120", "1"), Valitys("10:05:03.120", "2"), Valitys("10:05:03.120", "3")},
       36303120},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.pc_aika);
    Tyhjenna_Verkkojono();
    Laite().Offset = 1000;
    Laite().sanomaaika = 36303120;
    Aseta_Laitelippu(Laite().LiputB, LAITE_B_TUNNISTEAIKAPC, t.pc_aika);
    EXPECT_EQ(Kasittele_Feig_Luennat(PORTTI, feig.data(), static_cast<int>(feig.size())), 0);
    EXPECT_EQ(Kasittele_Obid_Luennat(PORTTI, obid.data(), static_cast<int>(obid.size())), 0);
    EXPECT_EQ(Verkkojono(), t.odotetut);
    // The last reader time is the one before the offset.
    EXPECT_EQ(Laite().ViimeksiSaatuAika, t.viimeksi);
  }
  // A port number outside the table gives -1 from each of the three hand-over functions.
  EXPECT_EQ(Kasittele_Feig_Luennat(-1, feig.data(), static_cast<int>(feig.size())), -1);
  EXPECT_EQ(Kasittele_Obid_Luennat(-1, obid.data(), static_cast<int>(obid.size())), -1);
  EXPECT_EQ(Kasittele_Feig_Inventaario(-1, obid.data(), static_cast<int>(obid.size())), -1);
}

// A tag window collecting codes takes the text readers' tags, never these:
// the reads are still passings, and a record without a time takes the
// receipt time without Offset even with the fixed channel option.
TEST_F(Feig, LuovutusOhittaaTunnisteikkunan) {
  const Tavut feig = Lukuvastaus(2, Luenta(0, AIKA | TUNNISTE, Aika(11, 22, 33456) + Tunniste({0x00, 0x01})) +
                                        Luenta(0, TUNNISTE, Tunniste({0x00, 0x02})));
  // The window handle is a global, so the old value is put back before the expectations are
  // checked.
  const HWND aiempi = tunnisteikkuna;
  tunnisteikkuna = Luo_Testi_Ikkuna("FeiginTunnisteikkuna", Kirjaava_Proseduuri);
  ASSERT_TRUE(IsWindow(tunnisteikkuna));
  Laite().Offset = 1000;
  Aseta_Laitelippu(Laite().LiputA, LAITE_A_KAYTAVAKIOAIKAKANAVAA, true);
  EXPECT_EQ(Kasittele_Feig_Luennat(PORTTI, feig.data(), static_cast<int>(feig.size())), 0);
  pftest::Pump();
  // The recorded messages are looked up before the window is destroyed, and after the pump, so
  // that a posted message would have arrived too.
  const bool ikkunaan = !Ikkunan_Viestit(tunnisteikkuna, WM_COMMAND).empty();
  DestroyWindow(tunnisteikkuna);
  tunnisteikkuna = aiempi;
  EXPECT_FALSE(ikkunaan);
  EXPECT_EQ(Verkkojono(), (std::vector<std::string>{Valitys("11:22:34.456", "1"), Valitys("10:05:03.120", "2")}));
  EXPECT_EQ(Laite().ViimeksiSaatuAika, 36303120);
}

// ---- Frame collection and replies ---------------------------------------------------------------

TEST_F(Feig, KehyksetKootaanLohkoista) {
  Sokettipari();
  const Tavut a = Lukuvastaus(1, Luenta(0, TUNNISTE, Tunniste({0x00, 0x01})));
  const Tavut b = Lukuvastaus(1, Luenta(0, TUNNISTE, Tunniste({0x00, 0x02})));
  // Bytes before a frame are skipped; two frames in one block are both handled.
  EXPECT_EQ(Keraa(Tavut{0x55, 0xFF} + a + b), 2);
  EXPECT_EQ(Laite().sanomia, 2u);
  // A frame split over two blocks is handled once, after the second.
  const Tavut c = Lukuvastaus(1, Luenta(0, TUNNISTE, Tunniste({0x00, 0x03})));
  // Two bytes do not even hold the whole length field, so the collector has to keep them and wait.
  // The second block then completes the same frame.
  EXPECT_EQ(Keraa(Tavut(c.begin(), c.begin() + 2)), 0);
  EXPECT_EQ(Keraa(Tavut(c.begin() + 2, c.end())), 1);
  EXPECT_EQ(Verkkojono(), (std::vector<std::string>{Valitys("10:05:03.120", "1"), Valitys("10:05:03.120", "2"),
                                                   Valitys("10:05:03.120", "3")}));
  // Each reply with records was followed by "Clear Data Buffer".
  EXPECT_EQ(Lahetetyt(), Tekstina(TYHJENNYS) + Tekstina(TYHJENNYS) + Tekstina(TYHJENNYS));
  // Nothing is left over in the port's buffer once the last frame has been handled.
  EXPECT_EQ(Laite().puskuroitu, 0u);
}

TEST_F(Feig, LiianPitkaJaLiianLyhytKehysHylataan) {
  Sokettipari();
  const Tavut hyva = Lukuvastaus(1, Luenta(0, TUNNISTE, Tunniste({0x00, 0x01})));
  // 0x1388 is 5000, more than the collector accepts. Waiting for that many bytes would swallow the
  // good frames after it, so the start is dropped and the next call succeeds.
  EXPECT_EQ(Keraa(Tavut{0x02, 0x13, 0x88, 0xFF, 0x2B}), 0);  // 5000 bytes
  EXPECT_EQ(Anna_Merkkivalo(valo_), 1);
  EXPECT_EQ(Keraa(hyva), 1);
  // The light is set to 3 first so that the 1 seen below must come from the short frame. Its
  // length of 2 is less than the header alone, and the good frame behind it is still found in the
  // same block.
  Aseta_Laitteen_Merkkivalo(PORTTI, 3);
  EXPECT_EQ(Keraa(Tavut{0x02, 0x00, 0x02} + hyva), 1);
  EXPECT_EQ(Anna_Merkkivalo(valo_), 1);
  EXPECT_EQ(Verkkojono().size(), 2u);
}

TEST_F(Feig, VaaraTarkisteHylataanTarkistuksin) {
  Sokettipari();
  Tavut rikki = Lukuvastaus(1, Luenta(0, TUNNISTE, Tunniste({0x00, 0x01})));
  // Changing one bit of the last byte spoils the stored CRC and leaves the record itself intact,
  // so the same frame can be accepted below when the checks are off.
  rikki.back() ^= 0x01;
  // A rejected frame is neither counted nor answered with a clear. Sending the clear would empty
  // the reader's buffer before its passings had been received.
  Aseta_Laitelippu(Laite().LiputB, LAITE_B_SANOMATARKISTUKSET, true);
  EXPECT_EQ(Keraa(rikki), 0);
  EXPECT_EQ(Anna_Merkkivalo(valo_), 1);
  EXPECT_TRUE(Verkkojono().empty());
  // The reader keeps its records: no clear was sent.
  EXPECT_EQ(Lahetetyt(), "");
  EXPECT_EQ(Laite().sanomia, 0u);

  // Without the checks the frame is taken as it is.
  Aseta_Laitelippu(Laite().LiputB, LAITE_B_SANOMATARKISTUKSET, false);
  EXPECT_EQ(Keraa(rikki), 1);
  EXPECT_EQ(Verkkojono(), std::vector<std::string>{Valitys("10:05:03.120", "1")});
  EXPECT_EQ(Lahetetyt(), Tekstina(TYHJENNYS));
}

TEST_F(Feig, VaaraTarkisteKirjataanKerranKehystaan) {
  Sokettipari();
  Tavut rikki = Lukuvastaus(1, Luenta(0, TUNNISTE, Tunniste({0x00, 0x01})));
  rikki.back() ^= 0x01;
  // The 19 bytes are 6 of header, 2 of count, 4 of flags, 5 of identifier block and 2 of CRC. The
  // log lines below quote this size.
  ASSERT_EQ(rikki.size(), 19u);
  Aseta_Laitelippu(Laite().LiputB, LAITE_B_SANOMATARKISTUKSET, true);
  Aseta_Laitelippu(Laite().LiputC, LAITE_C_KELLOLOKI, true);
  // The first arrives a byte at a time, the second whole, then a good one.
  for (unsigned char tavu : rikki) EXPECT_EQ(Keraa(Tavut{tavu}), 0);
  EXPECT_EQ(Keraa(rikki), 0);
  // Flipping the same bit again restores the frame.
  rikki.back() ^= 0x01;
  EXPECT_EQ(Keraa(rikki), 1);
  const std::string eka = "FEIG/OBID Feig: CRC-virhe, kehys 2B (19 tavua) hylätty, 1. kerta\r\n";
  const std::string toka = "FEIG/OBID Feig: CRC-virhe, kehys 2B (19 tavua) hylätty, 2. kerta\r\n";
  const std::string loki = Ohjelmaloki();
  const std::size_t kohta = loki.find(eka);
  ASSERT_NE(kohta, std::string::npos) << loki;
  // The 25 characters are what the program log puts before each entry, so the second error must
  // come directly after the first.
  EXPECT_EQ(loki.find(toka), kohta + eka.size() + 25) << loki;
  EXPECT_EQ(loki.find("CRC-virhe", kohta + eka.size() + 25 + toka.size()), std::string::npos) << loki;
  // The device log has the same lines.
  char polku[512];
  ASSERT_GT(Laitelokin_Polku(polku, sizeof polku, "kelloloki", SYSTEMTIME{2024, 5, 3, 1, 10, 5, 3, 120}), 0);
  std::ifstream f(polku, std::ios::binary);
  std::stringstream kelloloki;
  kelloloki << f.rdbuf();
  EXPECT_EQ(kelloloki.str(), "Feig: CRC-virhe, kehys 2B (19 tavua) hylätty, 1. kerta\r\n"
                             "Feig: CRC-virhe, kehys 2B (19 tavua) hylätty, 2. kerta\r\n");
}

TEST_F(Feig, VastaustenKasittelyKomennoittain) {
  Sokettipari();
  const Tavut tietue = Luenta(0, TUNNISTE, Tunniste({0x00, 0x01}));
  // The pyynto_kesken flag says whether the request still awaits an answer; while it is set, the
  // next poll is held back. The acknowledgement 0x32 ends the request, whereas a reply with
  // records leaves it open until the clear sent after it is acknowledged. An overflow differs by
  // protocol: Feig drops the records and ends the request, Obid hands them over and keeps it open.
  // A command of the other protocol changes nothing.
  const struct {
    const char* nimi;
    bool feig;
    Tavut kehys;
    bool kesken_jalkeen;
    std::string lahetetty;
    std::size_t ohituksia;
  } tapaukset[] = {
      {"feig kuittaus", true, Kehys(0x32, 0, {}), false, "", 0},
      {"feig alustus", true, Kehys(0x33, 0, {}), true, "", 0},
      {"feig ei dataa", true, Lukuvastaus(1, tietue, FEIG_TILA_EI_DATAA), true, "", 0},
      {"feig ylivuoto", true, Lukuvastaus(1, tietue, FEIG_TILA_YLIVUOTO), false, Tekstina(TYHJENNYS), 0},
      {"feig lisaa dataa", true, Lukuvastaus(1, tietue, FEIG_TILA_LISAA), true, Tekstina(TYHJENNYS), 1},
      {"feig inventaario", true, Kehys(0xB0, 0, Tavut{1} + Inventaariotietue({0x01, 0x02})), true, "", 1},
      {"feig lyhyt inventaario", true, Kehys(0xB0, 0, Tavut{1, 0, 0, 1}), true, "", 0},
      {"feig tuntematon", true, Kehys(0x22, 0, Tavut{0x01} + Kaksi(1) + Puskuritietue({1})), true, "", 0},
      {"obid kuittaus", false, Kehys(0x32, 0, {}), false, "", 0},
      {"obid ei dataa", false, Puskurivastaus(0x21, 1, Puskuritietue({1}), FEIG_TILA_EI_DATAA), true, "", 0},
      {"obid ei tunnisteita", false, Puskurivastaus(0x20, 1, Puskuritietue({1})), true, Tekstina(TYHJENNYS), 0},
      {"obid ylivuoto", false, Puskurivastaus(0x01, 1, Puskuritietue({1}), FEIG_TILA_YLIVUOTO), true,
       Tekstina(TYHJENNYS), 1},
      {"obid tuntematon", false, Lukuvastaus(1, tietue), true, "", 0},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Tyhjenna_Verkkojono();
    // Each case gets a fresh request that is open at the start, so a false value afterwards must
    // come from the frame handled.
    Lukijan_Kysely kysely;
    kysely.feig = t.feig;
    kysely.pyynto_kesken = true;
    Kasittele_Lukijan_Kehys(PORTTI, t.kehys.data(), static_cast<int>(t.kehys.size()), kysely);
    EXPECT_EQ(kysely.pyynto_kesken, t.kesken_jalkeen);
    // Reading the sent bytes also takes them out of the socket, so one case does not see the
    // clears of another.
    EXPECT_EQ(Lahetetyt(), t.lahetetty);
    EXPECT_EQ(Verkkojono().size(), t.ohituksia);
  }
}

TEST_F(Feig, ObidinVirhetilaVilkuttaaValoa) {
  Lukijan_Kysely kysely;
  kysely.feig = false;
  const Tavut kehys = Puskurivastaus(0x01, 1, Puskuritietue({1}), FEIG_TILA_KOHINAA);
  const int n = static_cast<int>(kehys.size());
  std::vector<int> valot;
  // The same error reply three times makes the light alternate between 3 and 1. The record inside
  // the frame is not handed over.
  for (int i = 0; i < 3; ++i) {
    Kasittele_Lukijan_Kehys(PORTTI, kehys.data(), n, kysely);
    valot.push_back(Anna_Merkkivalo(valo_));
  }
  EXPECT_EQ(valot, (std::vector<int>{3, 1, 3}));
  EXPECT_TRUE(Verkkojono().empty());
}

// ---- Clock commands -------------------------------------------------------------------------------

TEST_F(Feig, LukijanKelloAsetetaan) {
  Sokettipari();
  // The reply waits in the socket before the command is sent.
  Vastapaahan(Kehys(0x85, 0, {}));
  // The result is the length of the reply, header and CRC without data, 8 bytes. An error status
  // in the reply turns it into -1, although the command was sent in the same way.
  EXPECT_EQ(Aseta_Obid_Kello(PORTTI), 8);
  EXPECT_EQ(Lahetetyt(), Tekstina(Tavut{0x02, 0x00, 0x0B, 0xFF, 0x85, 0x0A, 0x05, 0x0C, 0x30, 0x7B, 0x8F}));
  Vastapaahan(Kehys(0x85, 0x84, {}));
  EXPECT_EQ(Aseta_Obid_Kello(PORTTI), -1);
  // Takes the second command out of the socket, so that the comparison below sees the Feig frame
  // alone.
  Lahetetyt();

  // The Feig frame carries the PC's date: 1 May 2024 in this clock.
  Vastapaahan(Kehys(0x87, 0, {0, 0, 0, 0, 0}));
  // The five data bytes in the reply make it 13 bytes long.
  EXPECT_EQ(Aseta_Feig_Kello(PORTTI), 13);
  EXPECT_EQ(Lahetetyt(), Tekstina(Tavut{0x02, 0x00, 0x10, 0xFF, 0x87, 0x14, 0x18, 0x05, 0x01, 0x00, 0x0A, 0x05, 0x0C,
                                        0x30, 0x0A, 0x37}));
  const std::string loki = Ohjelmaloki();
  // Seconds and milliseconds are logged as one five-digit number without a point: 03120 is 3.120
  // s.
  EXPECT_NE(loki.find(">>Obid_time 10:05:03120"), std::string::npos) << loki;
  EXPECT_NE(loki.find(">>FEIG_time 10:05:03120"), std::string::npos) << loki;

  // No reply at all.
  EXPECT_EQ(Aseta_Feig_Kello(PORTTI), -2);
}

TEST_F(Feig, JoulukuunKelloOnKuukausi12) {
  // The race clock's source is replaced by one standing at 31 December, so the month passes
  // through the whole path from the clock to the frame. The month must go as 0x0C and the day as
  // 0x1F.
  Aseta_Kisakellon_Lahde([](SYSTEMTIME* st) { *st = SYSTEMTIME{2024, 12, 2, 31, 10, 5, 3, 120}; }, [](DWORD) {});
  Sokettipari();
  Vastapaahan(Kehys(0x87, 0, {}));
  EXPECT_EQ(Aseta_Feig_Kello(PORTTI), 8);
  EXPECT_EQ(Lahetetyt(), Tekstina(Tavut{0x02, 0x00, 0x10, 0xFF, 0x87, 0x14, 0x18, 0x0C, 0x1F, 0x00, 0x0A, 0x05, 0x0C,
                                        0x30, 0x21, 0x0D}));
}

TEST_F(Feig, LukijanKelloJaAsetuslohkoLuetaan) {
  Sokettipari();
  Vastapaahan(Kehys(0x86, 0, Aika(9, 8, 7006)));
  // 9 h 8 min and 7006 ms make 32400000 + 480000 + 7006 = 32887006.
  EXPECT_EQ(Lue_Obid_Kello(PORTTI), 32887006);
  EXPECT_EQ(Lahetetyt(), Tekstina(Tavut{0x02, 0x00, 0x07, 0xFF, 0x86, 0xFB, 0xB4}));
  // The reply carries the same time bytes, but its status is an error, so they are not used and
  // the result is 0.
  Vastapaahan(Kehys(0x86, 0x84, Aika(9, 8, 7006)));
  EXPECT_EQ(Lue_Obid_Kello(PORTTI), 0);
  Lahetetyt();

  Laite().Polling = 0;
  const Tavut lohko = Kehys(0x80, 0, Tavut(16, 0xAB));
  Vastapaahan(lohko);
  unsigned char puskuri[64] = {};
  // The buffer receives the whole frame, header and CRC included: 6 + 16 + 2 = 24 bytes. The
  // caller has to step over the header itself to reach the settings.
  EXPECT_EQ(Lue_Feig_Asetus(PORTTI, 3, puskuri, sizeof puskuri), static_cast<int>(lohko.size()));
  EXPECT_EQ(Tavut(puskuri, puskuri + lohko.size()), lohko);
  EXPECT_EQ(Lahetetyt(), Tekstina(Tavut{0x02, 0x00, 0x08, 0xFF, 0x80, 0x03, 0x5A, 0x9D}));
  EXPECT_EQ(Lue_Feig_Asetus(PORTTI, 3, puskuri, sizeof puskuri), -2);
}

// ---- The reader threads against a simulated reader ------------------------------------------

TEST_F(Feig, FeigLukijaAntaaOhitukset) {
  Tcp_Laite lukija;
  Yhdista_Tcp_Laitteeseen(lukija);
  Laite().Offset = 0;
  // Statistics of an earlier run of the port are not carried over.
  Laite().tilastoA[2] = 700;
  Laite().tilastoB[2] = 7;
  Laite().tilastoC[3] = 90;
  Kaynnista(Lue_Feig_saie);
  ASSERT_TRUE(Odota_Kehysta(lukija, ALUSTUS));
  EXPECT_EQ(Laite().tilastoA[2], 0);
  EXPECT_EQ(Laite().tilastoB[2], 0u);
  EXPECT_EQ(Laite().tilastoC[3], 0u);
  ASSERT_TRUE(lukija.Kirjoita(Tekstina(Kehys(0x33, 0, {}))));
  ASSERT_TRUE(Odota_Kehysta(lukija, LUKUPYYNTO));
  // The reply in two pieces, as TCP may hand it over.
  const Tavut vastaus = Lukuvastaus(2, Luenta(0, AIKA | TUNNISTE, Aika(11, 22, 33456) + Tunniste({0x00, 0x01})) +
                                           Luenta(0, TUNNISTE, Tunniste({0x30, 0x39})));
  ASSERT_TRUE(lukija.Kirjoita(Tekstina(vastaus.data(), 5)));
  // Waiting until the port holds exactly 5 bytes keeps TCP from joining the two writes, so the
  // thread really meets half a frame.
  ASSERT_TRUE(Odota_Ehtoa([this] { return Laite().puskuroitu == 5; }));
  ASSERT_TRUE(lukija.Kirjoita(Tekstina(vastaus.data() + 5, vastaus.size() - 5)));
  ASSERT_TRUE(Odota_Kehysta(lukija, TYHJENNYS));
  // The clear is sent after the records have been handed over, so once it has arrived the queue
  // can be read without waiting. The identifier 0x3039 is 12345.
  EXPECT_EQ(Verkkojono(), (std::vector<std::string>{Valitys("11:22:33.456", "1"), Valitys("10:05:03.120", "12345")}));
  // The clear's acknowledgement ends the request: the next poll follows.
  ASSERT_TRUE(lukija.Kirjoita(Tekstina(Kehys(0x32, 0, {}))));
  ASSERT_TRUE(Odota_Kehysta(lukija, LUKUPYYNTO));
  EXPECT_EQ(Laite().tila.load(), 13);
  // The thread raised its limits.
  EXPECT_EQ(Laite().TimeOut, 1000);
  EXPECT_EQ(Laite().Polling, 100);
  // The event asks the thread to stop. Ended this way it leaves -77 as the state, closes the
  // socket, gives up its buffer and turns the light to -1.
  SetEvent(Laite().lopetus);
  ASSERT_TRUE(Saie_Paattyi());
  EXPECT_EQ(Laite().tila.load(), -77);
  EXPECT_EQ(Laite().soketti, -1);
  EXPECT_EQ(Laite().puskuri, nullptr);
  EXPECT_EQ(Anna_Merkkivalo(valo_), -1);
}

TEST_F(Feig, ObidLukijaAsettaaKellonJaAntaaOhitukset) {
  Tcp_Laite lukija;
  Yhdista_Tcp_Laitteeseen(lukija);
  Laite().Laitemalli = 461;
  // With the clock option on, the thread sets the reader's clock first and polls after the reply.
  // The CRC checks are on as well, so every frame the simulator writes must have a right CRC.
  Laite().LiputB = LAITE_B_ASETAAIKA | LAITE_B_SANOMATARKISTUKSET;
  Laite().Offset = 2000;
  Kaynnista(Lue_Obid_saie);
  ASSERT_TRUE(Odota_Kehysta(lukija, {0x02, 0x00, 0x0B, 0xFF, 0x85, 0x0A, 0x05, 0x0C, 0x30, 0x7B, 0x8F}));
  ASSERT_TRUE(lukija.Kirjoita(Tekstina(Kehys(0x85, 0, {}))));
  ASSERT_TRUE(Odota_Kehysta(lukija, OBID_PYYNTO));
  ASSERT_TRUE(lukija.Kirjoita(
      Tekstina(Puskurivastaus(0x21, 2, Puskuritietue({0x01, 0x02}, Aika(11, 0, 0)) + Puskuritietue({0x03}, Aika(11, 0, 1))))));
  ASSERT_TRUE(Odota_Kehysta(lukija, TYHJENNYS));
  EXPECT_EQ(Verkkojono(), (std::vector<std::string>{Valitys("11:00:02.000", "258"), Valitys("11:00:02.001", "3")}));
  // The reply to the clock command is read by the clock function itself and not counted. The first
  // counted message is the one with the records, the second the acknowledgement of the clear.
  EXPECT_EQ(Laite().sanomia, 1u);
  ASSERT_TRUE(lukija.Kirjoita(Tekstina(Kehys(0x32, 0, {}))));
  ASSERT_TRUE(Odota_Kehysta(lukija, OBID_PYYNTO));
  EXPECT_EQ(Laite().sanomia, 2u);
}

TEST_F(Feig, MonitoriKeskeyttaaLukijan) {
  Tcp_Laite lukija;
  Yhdista_Tcp_Laitteeseen(lukija);
  Laite().Laitemalli = 461;
  Kaynnista(Lue_Obid_saie);
  ASSERT_TRUE(Odota_Kehysta(lukija, OBID_PYYNTO));
  // The monitor asks for a pause; the reply that ends the request lets the
  // thread take it.
  ASSERT_EQ(Laite().tila.load(), 13);
  // The states form a handshake: 24 asks for a pause, the thread answers with 25 once its open
  // request has ended, and setting 13 lets it go on. The monitor must wait for 25 before it uses
  // the socket.
  Laite().tila = 24;
  ASSERT_TRUE(lukija.Kirjoita(Tekstina(Kehys(0x32, 0, {}))));
  ASSERT_TRUE(Odota_Ehtoa([this] { return Laite().tila.load() == 25; }));
  // Paused, the thread leaves the socket to the monitor: the clock reply
  // comes to it.
  ASSERT_TRUE(lukija.Kirjoita(Tekstina(Kehys(0x86, 0, Aika(9, 8, 7006)))));
  EXPECT_EQ(Lue_Obid_Kello(PORTTI), 32887006);
  ASSERT_TRUE(Odota_Kehysta(lukija, {0x02, 0x00, 0x07, 0xFF, 0x86, 0xFB, 0xB4}));
  Laite().tila = 13;
  ASSERT_TRUE(Odota_Kehysta(lukija, OBID_PYYNTO));
}

TEST_F(Feig, KeskeytettyLukijaPaattyyLopetukseen) {
  Tcp_Laite lukija;
  Yhdista_Tcp_Laitteeseen(lukija);
  Laite().Laitemalli = 461;
  Kaynnista(Lue_Obid_saie);
  ASSERT_TRUE(Odota_Kehysta(lukija, OBID_PYYNTO));
  Laite().tila = 24;
  ASSERT_TRUE(lukija.Kirjoita(Tekstina(Kehys(0x32, 0, {}))));
  ASSERT_TRUE(Odota_Ehtoa([this] { return Laite().tila.load() == 25; }));
  // A paused thread must still notice the stop event, otherwise closing a port while its monitor
  // holds it would hang.
  SetEvent(Laite().lopetus);
  ASSERT_TRUE(Saie_Paattyi());
  EXPECT_EQ(Laite().tila.load(), -77);
}

TEST_F(Feig, LukijanSulkeminenPaattaaSaikeen) {
  Tcp_Laite lukija;
  Yhdista_Tcp_Laitteeseen(lukija);
  // With this option on the end of the connection is also shown in a message box, which the last
  // checks look at.
  Laite().LiputA = LAITE_A_NAYTAKAIKKI;
  Kaynnista(Lue_Feig_saie);
  ASSERT_TRUE(Odota_Kehysta(lukija, ALUSTUS));
  // The simulator has not answered the buffer reset, and the thread polls all the same.
  ASSERT_TRUE(Odota_Kehysta(lukija, LUKUPYYNTO));
  // The last reply and the close together: the reply is still handled.
  ASSERT_TRUE(lukija.Kirjoita(Tekstina(Lukuvastaus(1, Luenta(0, TUNNISTE, Tunniste({0x00, 0x05}))))));
  lukija.Sulje_Yhteys();
  ASSERT_TRUE(Saie_Paattyi());
  // A connection closed by the reader leaves -32, which tells it apart from the -77 of a requested
  // stop.
  EXPECT_EQ(Laite().tila.load(), -32);
  EXPECT_EQ(Verkkojono(), std::vector<std::string>{Valitys("10:05:03.120", "5")});
  // The box is asked for by the reader thread but shown through this thread's message queue, so
  // the queue has to be emptied before the box is counted.
  pftest::Pump();
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].text, "Feig lopetti, IP=127.0.0.1, tapahtumia 1");
  EXPECT_EQ(vastaaja_.shown[0].caption, "Muutos verkkoyhteyksiin");
}

// ---- Fuzz -------------------------------------------------------------------------------------------

// Random and truncated replies built from valid ones: every parser stays in
// the frame (each input is a vector of exactly its size) and its counts stay
// within what the frame can hold.
TEST_F(Feig, SatunnaisetKehyksetPysyvatRajoissa) {
  // The fixed seed makes every run go through the same frames, so a failure can be repeated.
  std::mt19937 satunnainen(20251215);
  auto tavu = [&] { return static_cast<unsigned char>(satunnainen() & 0xFF); };
  auto Satunnaiset = [&](std::size_t n) {
    Tavut t(n);
    for (auto& b : t) b = tavu();
    return t;
  };
  // Builds a well-formed reply with 0 to 5 records: kind 0 is read-data, 1 read-buffer and 2
  // inventory. The blocks are added in the order the flags prescribe, since a frame in the wrong
  // order would exercise little beyond the error paths.
  auto Kelvollinen = [&](int laji) {
    const int maara = static_cast<int>(satunnainen() % 6);
    Tavut tietueet;
    for (int i = 0; i < maara; ++i) {
      const Tavut id = Satunnaiset(1 + satunnainen() % 10);
      if (laji == 0) {
        const unsigned char l2 = tavu() & (ANTENNI | ANTENNIMAARA | SIGNAALI);
        const unsigned char l3 = tavu() & (PAIVAYS | AIKA | TUNNISTE);
        Tavut lohkot;
        if (l3 & PAIVAYS) lohkot = lohkot + Satunnaiset(5);
        if (l3 & AIKA) lohkot = lohkot + Aika(tavu() % 24, tavu() % 60, static_cast<int>(satunnainen() % 60000));
        if (l3 & TUNNISTE) lohkot = lohkot + Tunniste(id, tavu());
        if (l2 & ANTENNI) lohkot = lohkot + ((l2 & ANTENNIMAARA) ? Tavut{1} + Satunnaiset(5) : Satunnaiset(6));
        if (l2 & SIGNAALI) lohkot = lohkot + Satunnaiset(4);
        tietueet = tietueet + Luenta(l2, l3, lohkot);
      } else if (laji == 1) {
        tietueet = tietueet + Puskuritietue(id, Satunnaiset(satunnainen() % 8), tavu());
      } else {
        tietueet = tietueet + Inventaariotietue(id);
      }
    }
    if (laji == 0) return Lukuvastaus(maara, tietueet);
    // Bit 0 is forced on because a read-buffer reply without it gives no identifiers, and its
    // records would go untested.
    if (laji == 1) return Puskurivastaus(static_cast<unsigned char>(tavu() | 0x01), maara, tietueet);
    return Kehys(0xB0, 0, Tavut{static_cast<unsigned char>(maara)} + tietueet);
  };
  const Purkaja_Testiin purkajat[] = {Pura_Feig_Luennat, Pura_Obid_Luennat, Pura_Feig_Inventaario};
  Laite().Tunnistintavut = 8;
  keraa_antennitiedot[PORTTI] = true;
  // Frames of the collector go nowhere: channel R is neither forwarded nor taken.
  Laite().Vakioaikakanava = 'R';
  Suodatus[1] = 'R';
  Sokettipari();
  int purettuja = 0;
  for (int kierros = 0; kierros < 3000; ++kierros) {
    const int laji = kierros % 3;
    Tavut kehys = Kelvollinen(laji);
    // A quarter of the frames on average stay valid, others are cut short, have up to three bytes
    // changed, or are wholly random with at most 63 bytes. The cut may leave nothing at all or the
    // full length.
    switch (satunnainen() % 4) {
      case 0:
        break;
      case 1:
        kehys.resize(satunnainen() % (kehys.size() + 1));
        break;
      case 2:
        for (int i = 0; i < 3 && !kehys.empty(); ++i) kehys[satunnainen() % kehys.size()] = tavu();
        break;
      default:
        kehys = Satunnaiset(satunnainen() % 64);
        break;
    }
    // Shortening a vector keeps its larger allocation, which would hide a read past the end. The
    // copy is made from the shortened contents.
    const Tavut koe(kehys);  // exactly its size
    std::int64_t tunnisteet[8];
    std::int32_t ajat[8];
    // The limit is drawn from 1 to 8 so that it never exceeds the two arrays of 8 above, while
    // small limits test that the parser stops in time.
    const int maksimi = 1 + static_cast<int>(satunnainen() % 8);
    const int n = purkajat[laji](PORTTI, koe.data(), static_cast<int>(koe.size()), tunnisteet, ajat, maksimi, true);
    ASSERT_GE(n, 0);
    ASSERT_LE(n, maksimi);
    // A record takes at least 4 bytes after the header and the count.
    ASSERT_LE(n, std::max<int>(0, static_cast<int>(koe.size()) - 9) / 4 + 1);
    for (int i = 0; i < n; ++i) {
      ASSERT_GE(ajat[i], 0);
      ASSERT_LT(ajat[i], 256 * 3600000);
      // Only read-data records are held to this, because the read-buffer parser keeps a zero
      // identifier.
      if (laji == 0) {
        ASSERT_GT(tunnisteet[i], 0);
      }
    }
    purettuja += n;
    // The collector must follow the protocol of the frame: kinds 0 and 2 are Feig replies, kind 1
    // is Obid. The same kysely_ and port buffer go through all the rounds, so broken pieces of one
    // frame meet the next.
    kysely_.feig = laji != 1;
    Keraa(koe);
    Lahetetyt();  // a full socket would block the clears
  }
  // The valid replies did give passings.
  EXPECT_GT(purettuja, 1000);
  EXPECT_TRUE(Verkkojono().empty());
}

}  // namespace
