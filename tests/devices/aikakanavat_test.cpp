// The clock-code channel map and the routines the device protocols share:
// fields, times and distances of device texts, serial message classes,
// serial and socket writers and the poll step of request-reply devices.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include "devices/aikakanavat.h"
#include "devices/kellolaitteet.h"
#include "frame/kehys.h"
#include "frame/tilarivi.h"
#include "platform/profile.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "support/testikansio.h"
#include "timing/kisakello.h"

namespace {

// ---- The channel map --------------------------------------------------------------

class Aikakoodit : public Testikansio {
 protected:
  // Lue_Aikakoodit replaces a map that outlives the test, so every test has to leave the defaults
  // behind for the next one. The 0 confirms that the section name really is missing from the
  // settings.
  void TearDown() override {
    // Back to a map without settings: every code 'M'.
    EXPECT_EQ(Lue_Aikakoodit("Ei_asetuksia"), 0);
    Testikansio::TearDown();
  }
  // ASSERT_TRUE in a helper returns from the helper only: a failed write is reported, but the
  // calling test goes on.
  void Kirjoita(const char* avain, const char* arvo) {
    ASSERT_TRUE(WritePrivateProfileString("Aikakanavat", avain, arvo, ini_polku));
  }
};

// The result 1 says that the section was found; it is no count of keys. Codes 0 to 999 have a
// place in the map, and everything else gets the default 'A': 1000, -1 and the twenty-digit key,
// which must not wrap into a valid code. Of the value only the first character counts ("!jotain"
// gives '!'). '{' and an empty value are refused, so codes 5 and 7 fall back to 'A'.
TEST_F(Aikakoodit, OletusJaLuetellutKoodit) {
  Kirjoita("Oletus", "A");
  Kirjoita("12", "S");
  Kirjoita("1000", "X");
  Kirjoita("5", "{");
  Kirjoita("7", "");
  Kirjoita("abc", "Q");
  Kirjoita("0", "!jotain");
  Kirjoita("999", "z");
  Kirjoita("99999999999999999999", "Y");
  EXPECT_EQ(Lue_Aikakoodit("Aikakanavat"), 1);
  struct {
    int koodi;
    char kanava;
  } tapaukset[] = {{12, 'S'}, {13, 'A'}, {5, 'A'}, {7, 'A'}, {0, '!'}, {999, 'z'}, {998, 'A'}, {1000, 'A'}, {-1, 'A'}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.koodi);
    EXPECT_EQ(Koodin_Aikakanava(t.koodi), t.kanava);
  }
}

// The second read must wipe the first one completely: code 12 loses its 'S' and the default
// returns from 'A' to 'M'. Code 5000, outside the map, follows the default as well.
TEST_F(Aikakoodit, TyhjaOsioAntaaOletuksenM) {
  Kirjoita("Oletus", "A");
  Kirjoita("12", "S");
  ASSERT_EQ(Lue_Aikakoodit("Aikakanavat"), 1);
  EXPECT_EQ(Lue_Aikakoodit("Ei_ole"), 0);
  EXPECT_EQ(Koodin_Aikakanava(12), 'M');
  EXPECT_EQ(Koodin_Aikakanava(13), 'M');
  EXPECT_EQ(Koodin_Aikakanava(5000), 'M');
}

// ---- Fields, times, distances ---------------------------------------------------------

TEST(Kentat, KopioiPuolipisteeseen) {
  struct Tapaus {
    const char* lahde;
    int maksimi;
    // The result counts the characters consumed, with the separator or the closing NUL included.
    // "AB;CD" gives 3, so the next field starts at lahde + 3, and "ABC" gives 4.
    int tulos;
    const char* kohde;     // the copy up to its NUL
    // A tab is turned into a semicolon in the source itself, so the source has to be a writable
    // buffer.
    const char* lahde_jalkeen;
  } tapaukset[] = {
      {"AB;CD", 10, 3, "AB", "AB;CD"},
      {"AB\tCD", 10, 3, "AB", "AB;CD"},
      {"ABC", 10, 4, "ABC", "ABC"},
      {";X", 10, 1, "", ";X"},
      {"AB;CD", 2, 3, "AB#", "AB;CD"},  // stops without a NUL
      {"AB", 0, 1, "#", "AB"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.lahde);
    char lahde[16], kohde[16];
    std::strcpy(lahde, t.lahde);
    // The '#' filling shows which bytes the copy left alone. The NUL in the last byte keeps
    // std::string(kohde) inside the array when the copy has written no NUL of its own.
    std::memset(kohde, '#', sizeof kohde);
    kohde[15] = 0;
    EXPECT_EQ(Kopioi_Kentta_Puolipisteeseen(kohde, lahde, t.maksimi), t.tulos);
    EXPECT_EQ(std::string(kohde).substr(0, std::strlen(t.kohde)), t.kohde);
    // A result above the limit means that the copy stopped at the limit without a NUL, as with
    // limit 2 and result 3. Otherwise the NUL stands where the separator was, at index tulos - 1.
    if (t.tulos <= t.maksimi) {
      EXPECT_EQ(kohde[t.tulos - 1], '\0');
    }
    EXPECT_STREQ(lahde, t.lahde_jalkeen);
  }
}

// The skip counts like the copy above and also rewrites the tab. When no separator comes within
// the limit the result is the limit plus one (3 gives 4). The end of the text counts as one
// character (five digits give 6), and a negative limit still gives 1.
TEST(Kentat, OhitaKentta) {
  char sarkain[] = "12\t34";
  EXPECT_EQ(Ohita_Kentta(sarkain, 10), 3);
  EXPECT_STREQ(sarkain, "12;34");
  char pitka[] = "12345";
  EXPECT_EQ(Ohita_Kentta(pitka, 3), 4);
  EXPECT_EQ(Ohita_Kentta(pitka, 10), 6);
  EXPECT_EQ(Ohita_Kentta(pitka, -2), 1);
}

// The time is looked for after the blank, so the date may have either width. 12:34:56.78 is 45296
// seconds and 780 ms. A third decimal is used if it is a digit; in "99x" it counts as 0.
// Unreadable text gives 0, so a caller cannot tell it from midnight.
TEST(Ajat, KellonaikaAikaleimasta) {
  struct {
    const char* teksti;
    std::int32_t ms;
  } tapaukset[] = {
      {"2024-05-01 12:34:56.78", 45296780},
      {"2024-05-01 12:34:56.789", 45296789},
      {"1.5.2024 08:00:00.00", 28800000},
      {"2024-05-01 23:59:59,99x", 86399990},
      {"12:34:56.78", 0},        // no date before it
      {"2024-05-01 ab:cd", 0},   // no digit after the blank
      {"2024-05-01 12:34", 0},   // too short for the hundredths
      {"", 0},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.teksti);
    EXPECT_EQ(Lue_Kellonaika_Aikaleimasta(t.teksti), t.ms);
  }
}

// The digits are HHMMSSmmm without separators: "000001005" is 1 second and 5 ms. Digits after the
// ninth are ignored, and fewer than nine give 0.
TEST(Ajat, YhdeksanNumeroa) {
  EXPECT_EQ(Numerot_Millisekunneiksi("123456789"), 45296789);
  EXPECT_EQ(Numerot_Millisekunneiksi("000001005"), 1005);
  EXPECT_EQ(Numerot_Millisekunneiksi("23595999912"), 86399999);
  EXPECT_EQ(Numerot_Millisekunneiksi("12345678"), 0);
}

// A plain number is metres, while a decimal separator or a 'k' makes it kilometres: "800" is 800,
// "0.123" is 123 and "5k,2" is 5200. The fourth decimal is cut off, not rounded (1.2345 gives
// 1234), but a fifth makes the result 0.
TEST(Matkat, MetreinaTekstista) {
  struct {
    const char* teksti;
    // Both indexes are inclusive, so "2,5" with 0 and 0 reads only the '2'. A last index before
    // the first gives 0, and one beyond the text stops at the NUL, as in "7" with 40.
    int eka, viimeinen;
    std::int32_t metrit;
  } tapaukset[] = {
      {"800", 0, 2, 800},       {"0,5 km", 0, 5, 500},    {"1K", 0, 1, 1000},     {"0.123", 0, 4, 123},
      {"1.2345", 0, 5, 1234},   {"1.23456", 0, 6, 0},     {"12 km", 0, 4, 12000}, {"abc 5", 0, 4, 0},
      {"  15 m", 0, 5, 15},     {"2,5", 0, 0, 2},         {"800", 2, 1, 0},       {"x1,25", 1, 4, 1250},
      {"1 2", 0, 2, 1},         {"5k,2", 0, 3, 5200},     {"7", 0, 40, 7},
      // A second separator would restart the decimals: no distance at all.
      {"10.00,", 0, 5, MATKA_VIRHEELLINEN},  {"1.000.5", 0, 6, MATKA_VIRHEELLINEN},
      {"1,5 km.", 0, 6, MATKA_VIRHEELLINEN}, {"10.00,", 0, 4, 10000},  // the second one outside the range
      {" 999.998 ", 0, 9, 999998},           {"10,00 km", 0, 7, 10000},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.teksti);
    EXPECT_EQ(Lue_Matka_Metreina(t.teksti, t.eka, t.viimeinen), t.metrit);
  }
}

// The class comes from sanoma[n], the character just after the n counted ones. The two rows with n
// = 13 share their first 13 characters and differ only there: 'x' gives 1, the closing NUL gives
// 2. The time after '/' is 1 h 2 min 3.45 s, or 3723450 ms.
TEST(Sarjasanomat, LuokkaViimeisestaMerkista) {
  struct {
    const char* sanoma;
    int n;
    int luokka;
    std::int32_t arvo;
  } tapaukset[] = {
      {"AB123@P", 6, 3, 123},
      {"AB123@X", 6, 0, 123},
      {"x/1.02.03,45hx", 13, 1, 3723450},
      {"x/1.02.03,45h", 13, 2, 3723450},
      {"K0:12.5ix", 8, 1, 0},  // no '/'
      {"ABC", 3, 0, -7},       // value untouched
      {"", 0, 0, -7},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.sanoma);
    // A value that no message here yields, so that an untouched result can be told from a written
    // 0.
    std::int32_t arvo = -7;
    EXPECT_EQ(Tulkitse_Sarjasanoma(t.sanoma, t.n, &arvo), t.luokka);
    EXPECT_EQ(arvo, t.arvo);
  }
}

// The limit itself is still accepted. In the last case the difference does not fit in 32 bits:
// wrapped round it would be -1 and pass as near.
TEST(Toleranssi, ErotusRajassa) {
  EXPECT_TRUE(Etaisyys_Toleranssissa(1000, 1500, 500));
  EXPECT_TRUE(Etaisyys_Toleranssissa(1500, 1000, 500));
  EXPECT_FALSE(Etaisyys_Toleranssissa(1000, 1501, 500));
  EXPECT_TRUE(Etaisyys_Toleranssissa(-5, 5, 10));
  EXPECT_FALSE(Etaisyys_Toleranssissa(INT32_MAX, INT32_MIN, 10));
}

// ---- Ports ------------------------------------------------------------------------

class Portit : public ::testing::Test {
 protected:
  // The device table is global, so it is cleared on both sides of the test: earlier rows cannot
  // disturb this test, nor its rows the later ones.
  void SetUp() override { Nollaa_Kellolaitteet(); }
  void TearDown() override { Nollaa_Kellolaitteet(); }
};

// Rows 0 and 19 are the two ends of the table, so a count that leaves out either end fails.
TEST_F(Portit, MallinPortitKaikistaKahdestakymmenesta) {
  kellolaitteet[0].Laitemalli = 430;
  kellolaitteet[8].Laitemalli = 430;
  kellolaitteet[19].Laitemalli = 430;
  kellolaitteet[5].Laitemalli = 433;
  EXPECT_EQ(Laske_Mallin_Portit(430), 3);
  EXPECT_EQ(Laske_Mallin_Portit(433), 1);
  EXPECT_EQ(Laske_Mallin_Portit(444), 0);
}

// A serial device as a pseudo-terminal: the port writes to the slave, the
// test reads what the device got from the master.
class Sarjalaite : public Portit {
 protected:
  // An ASSERT that fails here ends SetUp, but TearDown still runs. The members therefore start
  // with invalid values, which TearDown checks before closing.
  void SetUp() override {
    Portit::SetUp();
    // O_NOCTTY keeps the pseudo-terminal from becoming the controlling terminal of the test
    // process. The slave can be opened only after grantpt and unlockpt.
    isanta_ = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(isanta_, 0);
    ASSERT_EQ(grantpt(isanta_), 0);
    ASSERT_EQ(unlockpt(isanta_), 0);
    const std::string orja = ptsname(isanta_);
    // Raw, so that the bytes pass as they are.
    const int fd = open(orja.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    termios t{};
    ASSERT_EQ(tcgetattr(fd, &t), 0);
    // Without raw mode the terminal could send "\n" as "\r\n", and the line end checks would fail.
    // The mode belongs to the terminal, not to fd, so it is still in force when CreateFile opens
    // the slave again.
    cfmakeraw(&t);
    ASSERT_EQ(tcsetattr(fd, TCSANOW, &t), 0);
    close(fd);
    portti_ = CreateFile(orja.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(portti_, INVALID_HANDLE_VALUE);
    // The handle is valid but opened for reading only, so a write fails with EBADF, the code that
    // the start clock test expects back.
    lukuportti_ = CreateFile("/dev/null", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lukuportti_, INVALID_HANDLE_VALUE);
    // AIKAERO is a global that outlives the test, so the old value is kept here and put back in
    // TearDown.
    aiempi_aikaero_ = AIKAERO;
    AIKAERO = 0;
  }
  void TearDown() override {
    Aseta_Kisakellon_Lahde(nullptr, nullptr);
    AIKAERO = aiempi_aikaero_;
    Vapauta_Merkkivalo(VALO);
    if (portti_ != INVALID_HANDLE_VALUE) CloseHandle(portti_);
    if (lukuportti_ != INVALID_HANDLE_VALUE) CloseHandle(lukuportti_);
    if (isanta_ >= 0) close(isanta_);
    Portit::TearDown();
  }
  // What the device has received so far (nothing waits for more).
  std::string Saatu() {
    // Without O_NONBLOCK the last read would block on an empty terminal. Reading also consumes the
    // bytes, so each call returns only what has come since the previous one.
    std::string saatu;
    const int liput = fcntl(isanta_, F_GETFL);
    fcntl(isanta_, F_SETFL, liput | O_NONBLOCK);
    char puskuri[256];
    ssize_t n;
    while ((n = read(isanta_, puskuri, sizeof puskuri)) > 0) saatu.append(puskuri, static_cast<std::size_t>(n));
    fcntl(isanta_, F_SETFL, liput);
    return saatu;
  }
  static constexpr int VALO = 29;
  int isanta_ = -1;
  HANDLE portti_ = INVALID_HANDLE_VALUE;
  HANDLE lukuportti_ = INVALID_HANDLE_VALUE;  // every write fails
  std::int32_t aiempi_aikaero_ = 0;
};

TEST_F(Sarjalaite, TavuJaPuskuri) {
  EXPECT_EQ(Kirjoita_Tavu_Porttiin(portti_, 0x81), 1);
  EXPECT_EQ(Kirjoita_Sarjaporttiin(portti_, "ABC", 3), 3);
  EXPECT_EQ(Kirjoita_Sarjaporttiin(portti_, "ABC", 0), 0);
  // The literal is in two parts because a hexadecimal escape takes all the hex digits that follow,
  // and A, B and C are such digits.
  EXPECT_EQ(Saatu(), "\x81" "ABC");
}

// The two writers report a failure differently, the byte writer with -1 and the buffer writer with
// 0. Each failed call shows one prompt, also when the handle itself is invalid.
TEST_F(Sarjalaite, KirjoitusvirheNaytetaan) {
  pftest::ScriptedResponder vastaaja;
  EXPECT_EQ(Kirjoita_Tavu_Porttiin(lukuportti_, 'A'), -1);
  EXPECT_EQ(Kirjoita_Sarjaporttiin(lukuportti_, "ABC", 3), 0);
  EXPECT_EQ(Kirjoita_Sarjaporttiin(INVALID_HANDLE_VALUE, "ABC", 3), 0);
  ASSERT_EQ(vastaaja.shown.size(), 3u);
  for (const Prompt& p : vastaaja.shown) EXPECT_EQ(p.caption, "WriteFile comx:");
}

// The result counts the text alone: 8 for the ten bytes of the first call. The first flag adds the
// carriage return, the second the line feed.
TEST_F(Sarjalaite, LahtokellolleTavuKerrallaanRivinloppuineen) {
  EXPECT_EQ(Kirjoita_Lahtokellolle(portti_, "12:00:00", 8, true, true), 8);
  EXPECT_EQ(Saatu(), "12:00:00\r\n");
  EXPECT_EQ(Kirjoita_Lahtokellolle(portti_, "AB", 2, false, true), 2);
  EXPECT_EQ(Saatu(), "AB\n");
  EXPECT_EQ(Kirjoita_Lahtokellolle(portti_, "C", 1, true, false), 1);
  EXPECT_EQ(Saatu(), "C\r");
  EXPECT_EQ(Kirjoita_Lahtokellolle(portti_, "", 0, false, false), 0);
  EXPECT_EQ(Saatu(), "");
}

// One call shows six prompts before it gives up, and then returns the error code as a negative
// number, which cannot be mixed up with a count of characters.
TEST_F(Sarjalaite, LahtokelloLopettaaKuudenteenVirheeseen) {
  pftest::ScriptedResponder vastaaja;
  EXPECT_EQ(Kirjoita_Lahtokellolle(lukuportti_, "AB", 2, true, true), -EBADF);
  ASSERT_EQ(vastaaja.shown.size(), 6u);
  for (const Prompt& p : vastaaja.shown) EXPECT_EQ(p.caption, "Serial port write error");
}

// The third field is the day of the week and the fourth the day of the month: Wednesday, 1 May
// 2024.
SYSTEMTIME kello_12_00_01{2024, 5, 3, 1, 12, 0, 1, 0};
void Lue_Kello(SYSTEMTIME* st) { *st = kello_12_00_01; }
void Ei_Odotusta(DWORD) {}
constexpr std::uint32_t KELLO = ((12 * 60 + 0) * 60 + 1) * 1000;  // 12:00:01.000

// State 21 means that a query is out. A query 1000 ms old is still waited for: the caller's 5
// comes back and nothing is sent or changed. At 1600 ms the query is repeated, its time is stamped
// anew and the result is 0.
TEST_F(Sarjalaite, KyselyOdottaaVastaustaPuolitoistaSekuntia) {
  Aseta_Kisakellon_Lahde(Lue_Kello, Ei_Odotusta);
  Kellolaite& laite = kellolaitteet[3];
  laite.tila = 21;
  laite.valo = VALO;
  laite.sanomaaika = KELLO - 1000;
  EXPECT_EQ(Kysele_Sarjaporttia(portti_, 3, 5), 5);
  EXPECT_EQ(Saatu(), "");
  EXPECT_EQ(laite.sanomaaika.load(), KELLO - 1000);
  EXPECT_EQ(laite.tila, 21);

  laite.sanomaaika = KELLO - 1600;
  EXPECT_EQ(Kysele_Sarjaporttia(portti_, 3, 5), 0);
  EXPECT_EQ(Saatu(), "?\r");
  EXPECT_EQ(laite.sanomaaika.load(), KELLO);
  EXPECT_EQ(laite.tila, 21);
}

// States 22 and 23 send their own command before the query and leave the time stamp alone, while 1
// and 20 send only the query and stamp it. All four end in 21. States 0 and -1 send nothing.
TEST_F(Sarjalaite, KyselynTilat) {
  Aseta_Kisakellon_Lahde(Lue_Kello, Ei_Odotusta);
  Kellolaite& laite = kellolaitteet[0];
  struct {
    int tila;
    const char* lahetetty;
    int tila_jalkeen;
    std::uint32_t sanomaaika_jalkeen;
  } tapaukset[] = {
      {0, "", 0, 7},
      {-1, "", -1, 7},
      {22, "-\r?\r", 21, 7},
      {23, "+\r?\r", 21, 7},
      {1, "?\r", 21, KELLO},
      {20, "?\r", 21, KELLO},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.tila);
    laite.tila = t.tila;
    laite.valo = VALO;
    // An old stamp that differs from the clock, so that the table can tell whether the poll wrote
    // a new one.
    laite.sanomaaika = 7;
    EXPECT_EQ(Kysele_Sarjaporttia(portti_, 0, 9), 0);
    EXPECT_EQ(Saatu(), t.lahetetty);
    EXPECT_EQ(laite.tila, t.tila_jalkeen);
    EXPECT_EQ(laite.sanomaaika.load(), t.sanomaaika_jalkeen);
  }
  // Rows outside 0 to 19 are refused with 0 before anything is sent.
  EXPECT_EQ(Kysele_Sarjaporttia(portti_, 20, 9), 0);
  EXPECT_EQ(Kysele_Sarjaporttia(portti_, -1, 9), 0);
  EXPECT_EQ(Saatu(), "");
}

// A failed write turns the light from 2 to 1, yet the state still goes to 21, as after a query
// that was sent.
TEST_F(Sarjalaite, EpaonnistunutKyselyPunaiseksi) {
  Aseta_Kisakellon_Lahde(Lue_Kello, Ei_Odotusta);
  kellolaitteet[0].tila = 1;
  kellolaitteet[0].valo = VALO;
  Aseta_Merkkivalo(VALO, 2);
  EXPECT_EQ(Kysele_Sarjaporttia(lukuportti_, 0, 9), 0);
  EXPECT_EQ(Anna_Merkkivalo(VALO), 1);
  EXPECT_EQ(kellolaitteet[0].tila, 21);

  Aseta_Merkkivalo(VALO, 2);
  // The clock stands still, so the 9 shows that the failed query was stamped too and is now being
  // waited for. Only after the state is set back to 1 does a query go out, and its success leaves
  // the light at 2.
  EXPECT_EQ(Kysele_Sarjaporttia(portti_, 0, 9), 9);
  kellolaitteet[0].tila = 1;
  EXPECT_EQ(Kysele_Sarjaporttia(portti_, 0, 9), 0);
  EXPECT_EQ(Anna_Merkkivalo(VALO), 2);
}

// A network device as a TCP connection on 127.0.0.1.
class Verkkolaite : public Sarjalaite {
 protected:
  void SetUp() override {
    Sarjalaite::SetUp();
    const int kuuntelija = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(kuuntelija, 0);
    sockaddr_in osoite{};
    osoite.sin_family = AF_INET;
    osoite.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t pituus = sizeof osoite;
    // Port 0 lets the system choose a free port, and getsockname then tells which one connect has
    // to use.
    ASSERT_EQ(bind(kuuntelija, reinterpret_cast<sockaddr*>(&osoite), sizeof osoite), 0);
    ASSERT_EQ(getsockname(kuuntelija, reinterpret_cast<sockaddr*>(&osoite), &pituus), 0);
    ASSERT_EQ(listen(kuuntelija, 1), 0);
    soketti_ = socket(AF_INET, SOCK_STREAM, 0);
    // The connection completes in the listen queue, so one thread can connect first and accept
    // afterwards.
    ASSERT_EQ(connect(soketti_, reinterpret_cast<sockaddr*>(&osoite), sizeof osoite), 0);
    laite_ = accept(kuuntelija, nullptr, nullptr);
    close(kuuntelija);
    ASSERT_GE(laite_, 0);
  }
  void TearDown() override {
    if (soketti_ >= 0) close(soketti_);
    if (laite_ >= 0) close(laite_);
    Sarjalaite::TearDown();
  }
  // Reads exactly n bytes: the sender has written them before this is called.
  std::string Lue(std::size_t n) {
    std::string saatu;
    char puskuri[64];
    // TCP may deliver the bytes in pieces, hence the loop. Each read is limited to what is still
    // missing, so extra bytes stay for the next check. A closed connection gives a short text that
    // fails the comparison.
    while (saatu.size() < n) {
      const ssize_t m = recv(laite_, puskuri, std::min(sizeof puskuri, n - saatu.size()), 0);
      if (m <= 0) break;
      saatu.append(puskuri, static_cast<std::size_t>(m));
    }
    return saatu;
  }
  bool Ei_Mitaan() {
    char c;
    // EAGAIN means an open connection with nothing in it. A closed one would give 0 and not pass
    // as silence.
    return recv(laite_, &c, 1, MSG_DONTWAIT) < 0 && errno == EAGAIN;
  }
  int soketti_ = -1;
  int laite_ = -1;
};

// The network poll waits longer than the serial one: 1800 ms is still waiting, 1900 ms already
// sends.
TEST_F(Verkkolaite, KyselyOdottaaVastaustaYhdeksantoistaSataa) {
  Aseta_Kisakellon_Lahde(Lue_Kello, Ei_Odotusta);
  Kellolaite& laite = kellolaitteet[4];
  laite.tila = 21;
  laite.valo = VALO;
  laite.sanomaaika = KELLO - 1800;
  EXPECT_EQ(Kysele_Verkkoporttia(soketti_, 4, 3), 3);
  EXPECT_TRUE(Ei_Mitaan());
  laite.sanomaaika = KELLO - 1900;
  EXPECT_EQ(Kysele_Verkkoporttia(soketti_, 4, 3), 0);
  EXPECT_EQ(Lue(2), "?\r");
  EXPECT_EQ(laite.sanomaaika.load(), KELLO);
  // The stamp is fresh from the query above, but state 23 does not wait for it: the command and a
  // new query go out at once.
  laite.tila = 23;
  EXPECT_EQ(Kysele_Verkkoporttia(soketti_, 4, 3), 0);
  EXPECT_EQ(Lue(4), "+\r?\r");
  EXPECT_EQ(kellolaitteet[4].tila, 21);
}

// State 0 sends nothing and still returns 0, so the result alone does not tell whether a request
// went out. In state 10 the sent request turns the light from 3 to 2.
TEST_F(Verkkolaite, ViimeisetTunnisteetPyydetaan) {
  kellolaitteet[2].tila = 0;
  kellolaitteet[2].valo = VALO;
  EXPECT_EQ(Pyyda_Viimeiset_Tunnisteet(soketti_, 2), 0);
  EXPECT_TRUE(Ei_Mitaan());
  kellolaitteet[2].tila = 10;
  Aseta_Merkkivalo(VALO, 3);
  EXPECT_EQ(Pyyda_Viimeiset_Tunnisteet(soketti_, 2), 0);
  EXPECT_EQ(Lue(20), "Get_Last_N_Tags{1}\r\n");
  EXPECT_EQ(Anna_Merkkivalo(VALO), 2);
}

// The error comes back as a positive errno here, unlike the negative one of
// Kirjoita_Lahtokellolle.
TEST_F(Verkkolaite, TunnistepyyntoSuljettuunSokettiin) {
  kellolaitteet[2].tila = 10;
  kellolaitteet[2].valo = VALO;
  Aseta_Merkkivalo(VALO, 2);
  EXPECT_EQ(Pyyda_Viimeiset_Tunnisteet(-1, 2), EBADF);
  EXPECT_EQ(Anna_Merkkivalo(VALO), 1);
}

}  // namespace
