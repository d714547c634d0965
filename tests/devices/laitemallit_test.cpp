// The device model table: every row as the selection list and the port
// set-up see it, unknown codes, serial defaults and the model list box.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "devices/laitemallit.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "support/testikansio.h"

namespace {

// Checks the device model table against a hand-written copy of its rows. Lookups by code return
// the row's index in list order, so a row's place in the copy is also the index expected of the
// table, of the search functions and of the list box. The plain tests call the lookup functions
// directly, and the fixture at the end fills a real list box and reads it back with messages.
// Adding, removing or moving a model changes the row counts and the fixed indices used in several
// tests.
struct Mallirivi {
  int koodi;
  const char* nimi;
  // Compared with kanavasarake. The two display rows 484 and 483 hold 0xFFFF here, not 0.
  unsigned sarake;
  // Bit mask compared whole, so a single changed bit in a row fails the test.
  unsigned ominaisuudet;
  DWORD nopeus;  // 0: not a serial model
  int databitit;
  int pariteetti;
  int stopbitit;
  char kanava;
};

// The rows in the order of the list.
const Mallirivi odotetut[] = {
    {433, "MX-DataClock", 1, 0x0007, 2400, 7, 2, 2, 'E'},
    {450, "ATU-X, ICcontrol", 0, 0x0007, 57600, 8, 0, 0, 'E'},
    {434, "Regnly RTR", 2, 0x000F, 1200, 8, 0, 0, 'E'},
    {449, "Eltrip", 0, 0x0007, 1200, 8, 0, 0, 'E'},
    {435, "Alge, Comet", 5, 0x0007, 2400, 8, 0, 2, 'E'},
    {484, "Alge, Dline-näyttö", 0xFFFF, 0x0003, 2400, 8, 0, 0, 'E'},
    {483, "Alge, GAZ-näyttö", 0xFFFF, 0x0002, 2400, 8, 0, 0, 'E'},
    {474, "Alge, MT 1", 8, 0x0087, 9600, 8, 0, 0, 'E'},
    {440, "Alge, S3", 0, 0x0007, 2400, 7, 0, 0, 'E'},
    {438, "Alge, S4", 6, 0x0007, 4800, 8, 0, 0, 'E'},
    {467, "Alge, TdC8001", 8, 0x008F, 9600, 8, 0, 0, 'E'},
    {444, "Alge, Timy", 8, 0x028F, 9600, 8, 0, 0, 'E'},
    {460, "Mylaps, BTSD", 0, 0x009F, 9600, 8, 0, 0, 'E'},
    {465, "Mylaps, AMB", 0, 0x009F, 9600, 8, 0, 0, 'E'},
    {439, "Omega, Powertime", 18, 0x0207, 9600, 8, 0, 0, 'E'},
    {461, "OBID i-scan", 0, 0x009F, 0, 0, 0, 0, 'F'},
    {487, "Feig LRU4000", 0, 0x009F, 0, 0, 0, 0, 'F'},
    {441, "Emit, 250-lukija", 0, 0x001F, 9600, 8, 0, 2, 'E'},
    {448, "Emit, ECB-lukija", 0, 0x029F, 9600, 8, 0, 2, 'E'},
    {457, "uRTime, tag-lukija", 0, 0x009F, 0, 0, 0, 0, 'E'},
    {462, "ChronoTrack(LAN), tag-lukija", 0, 0x009F, 0, 0, 0, 0, 'E'},
    {464, "race|result, Decoder", 0, 0x009F, 0, 0, 0, 0, 'E'},
    {468, "race|result, USB Timing Box", 0, 0x009F, 19200, 8, 0, 0, 'E'},
    {485, "race|result, Ubidium", 0, 0x009F, 0, 0, 0, 0, 'E'},
    {466, "Trident, tag-reader", 0, 0x009F, 0, 0, 0, 0, 'E'},
    {458, "Elite, tag-reader", 0, 0x009F, 0, 0, 0, 0, 'E'},
    {443, "MicroTime", 0, 0x0087, 1200, 7, 2, 2, 'E'},
    {445, "REI2 from Reefline", 27, 0x0087, 9600, 8, 0, 0, 'E'},
    {446, "RaceTime 2", 0, 0x0087, 9600, 8, 0, 0, 'E'},
    {473, "RTPro from MicroGate", 27, 0x0287, 9600, 8, 0, 0, 'E'},
    {447, "KES, Biathlon", 1, 0x0007, 19200, 8, 0, 0, 'K'},
    {452, "Tagien lukija", 0, 0x001F, 0, 0, 0, 0, 'E'},
    {469, "Impinj R420", 0, 0x009F, 19200, 8, 0, 0, 'E'},
    {470, "YR9700 from Invelion", 0, 0x009F, 115200, 8, 0, 0, 'E'},
    {463, "Emit, WEB-service", 0, 0x001F, 0, 0, 0, 0, 'E'},
    {459, "ChronoTrack(service), tag-lukija", 0, 0x001F, 0, 0, 0, 0, 'E'},
    {456, "Alge, ASC-lähtökello", 0, 0x00C2, 2400, 8, 0, 0, 'E'},
    {455, "Emit, ESD-lähtökello", 0, 0x00C2, 115200, 8, 0, 0, 'E'},
    {454, "Rudaz lähtökello(v)", 0, 0x00C2, 9600, 8, 0, 0, 'E'},
    {453, "Rudaz lähtökello(2005)", 0, 0x00C2, 9600, 8, 0, 0, 'E'},
    {437, "Vastaanotto ajanotosta", 0, 0x0003, 9600, 8, 0, 0, 'E'},
    {430, "Lähetys kuulutukseen", 0, 0x0002, 9600, 8, 0, 0, 'E'},
    {486, "Arduino SprintBox", 0, 0x0087, 9600, 8, 0, 0, 'E'},
    {471, "Arduino Box", 0, 0x0087, 9600, 8, 0, 0, 'E'},
    {472, "YR9701 from Invelion", 0, 0x009F, 0, 0, 0, 0, 'E'},
    {479, "YR8700 from Invelion", 0, 0x009F, 0, 0, 0, 0, 'E'},
    {475, "Sirit INfinity 510", 0, 0x019F, 115200, 8, 0, 0, 'S'},
    {476, "HuTag Tagga HTWR-01", 0, 0x001D, 115200, 8, 0, 0, 'E'},
    {477, "Virtuaalilaite", 0, 0x000F, 0, 0, 0, 0, 'E'},
    {478, "CedeVision", 0, 0x000F, 19200, 8, 0, 0, 'E'},
    {480, "Feibot F800", 0, 0x009F, 115200, 8, 0, 0, 'E'},
    {481, "FinishLynx Maalikamera", 0, 0x008F, 115200, 8, 0, 0, 'E'},
    {482, "OPTIc3 Maalikamera", 0, 0x008F, 115200, 8, 0, 0, 'E'},
};

TEST(Laitemallit, JokainenRiviTaulukonMukaan) {
  // Fatal on purpose: the loop below runs to a fixed 53 and would read past this array if a row
  // were missing.
  ASSERT_EQ(sizeof odotetut / sizeof odotetut[0], 53u);
  for (int i = 0; i < 53; ++i) {
    const Mallirivi& o = odotetut[i];
    // The checks in the loop do not stop it, so the trace tells which model code a failure belongs
    // to.
    SCOPED_TRACE(o.koodi);
    EXPECT_EQ(Etsi_Laitemalli(o.koodi), i);
    // Room for the longest name, 32 characters, and its NUL.
    char nimi[33];
    EXPECT_EQ(Laitemallin_Nimi(o.koodi, nimi), i);
    EXPECT_STREQ(nimi, o.nimi);
    EXPECT_EQ(laitemallit[i].kanavasarake, o.sarake);
    EXPECT_EQ(Mallin_Ominaisuudet(o.koodi), o.ominaisuudet);
    EXPECT_EQ(laitemallit[i].vakiokanava, o.kanava);
    EXPECT_EQ(laitemallit[i].tunnistintavut, 4);

    // A block with marks shows what was written and what kept.
    Sarjaportin_Parametrit p{77, 77, 77, 77};
    // The result has three forms: the row index when defaults were written, -2 for a known model
    // without serial defaults, -1 for an unknown code. Code 433 gives 0 and 2400, 7, 2, 2; code
    // 461 gives -2 and leaves all four fields at 77.
    const int tulos = Laitemallin_Sarjaparametrit(o.koodi, &p);
    if (o.nopeus == 0) {
      EXPECT_EQ(tulos, -2);
      EXPECT_EQ(p.BaudRate, 77u);
      EXPECT_EQ(p.ByteSize, 77);
      EXPECT_EQ(p.Parity, 77);
      EXPECT_EQ(p.StopBits, 77);
    } else {
      EXPECT_EQ(tulos, i);
      EXPECT_EQ(p.BaudRate, o.nopeus);
      EXPECT_EQ(p.ByteSize, o.databitit);
      EXPECT_EQ(p.Parity, o.pariteetti);
      EXPECT_EQ(p.StopBits, o.stopbitit);
    }
  }
  // The end row stops every scan.
  EXPECT_EQ(laitemallit[53].koodi, 0);
}

TEST(Laitemallit, TuntematonKoodiOnOutoLaiteIlmanOminaisuuksia) {
  // Zero is also the code of the end row, so a search must not report that row as a match. 431 and
  // 432 fall in a gap between used codes, and 488 is just above the highest one, 487.
  for (int koodi : {0, -1, 431, 432, 488, 999, 65535}) {
    SCOPED_TRACE(koodi);
    EXPECT_EQ(Etsi_Laitemalli(koodi), -1);
    char nimi[33];
    // With no NUL in the buffer beforehand, the comparison below passes only if the call wrote
    // both the substitute name and its terminator.
    std::memset(nimi, 'x', sizeof nimi);
    EXPECT_EQ(Laitemallin_Nimi(koodi, nimi), -1);
    EXPECT_STREQ(nimi, "Outo laite");
    EXPECT_EQ(Mallin_Ominaisuudet(koodi), 0);
    EXPECT_EQ(Mallilla_Lukija(koodi), 0);
    EXPECT_EQ(Mallilla_Aika_asetukset(koodi), 0);
    Sarjaportin_Parametrit p{9600, 8, 0, 0};
    EXPECT_EQ(Laitemallin_Sarjaparametrit(koodi, &p), -1);
    EXPECT_EQ(p.BaudRate, 9600u);
  }
}

// A caller may pass settings already in use: for a model without serial defaults they must come
// back unchanged, with -2 as the only sign.
TEST(Laitemallit, VerkkomallinSarjaparametritJaavatEnnalleen) {
  Sarjaportin_Parametrit p{2400, 7, 2, 2};
  EXPECT_EQ(Laitemallin_Sarjaparametrit(462, &p), -2);
  EXPECT_EQ(p.BaudRate, 2400u);
  EXPECT_EQ(p.ByteSize, 7);
  EXPECT_EQ(p.Parity, 2);
  EXPECT_EQ(p.StopBits, 2);
}

// The expected answers agree with bit 0x0001 for the reader and bit 0x0004 for the time settings.
// 0x0003 has only the first of these, giving 1 and 0, while 0x001D has both.
TEST(Laitemallit, LukijaJaAjanottokelloOminaisuuksista) {
  struct Tapaus {
    int koodi;
    int lukija;
    int aika;
  } tapaukset[] = {
      {433, 1, 1},  // 0x0007
      {483, 0, 0},  // 0x0002: display driven by the system
      {484, 1, 0},  // 0x0003
      {456, 0, 0},  // 0x00C2: start clock
      {476, 1, 1},  // 0x001D
      {430, 0, 0},  // 0x0002
      {437, 1, 0},  // 0x0003
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.koodi);
    EXPECT_EQ(Mallilla_Lukija(t.koodi), t.lukija);
    EXPECT_EQ(Mallilla_Aika_asetukset(t.koodi), t.aika);
  }
}

TEST(Laitemallit, NimiMahtuu33Tavuun) {
  // The longest name, 32 characters, fills the buffer with its NUL.
  char nimi[34];
  // Index 33 is the first byte past the 33 a caller must provide; the mark shows a write running
  // over.
  nimi[33] = '#';
  EXPECT_EQ(Laitemallin_Nimi(459, nimi), 35);
  EXPECT_STREQ(nimi, "ChronoTrack(service), tag-lukija");
  EXPECT_EQ(nimi[33], '#');
}

// Gives each test a fresh, empty list box in its own parent window.
class LaitemallienLista : public ::testing::Test {
 protected:
  void SetUp() override {
    ikkuna_ = Luo_Testi_Ikkuna("LaitemallitTesti", DefWindowProc);
    ASSERT_TRUE(IsWindow(ikkuna_));
    // Created without LBS_SORT, so rows stay in the order they were added and a list position can
    // be compared with a table index.
    lista_ = CreateWindowEx(0, "LISTBOX", "", WS_CHILD, 0, 0, 200, 300, ikkuna_, nullptr, nullptr, nullptr);
    ASSERT_TRUE(IsWindow(lista_));
  }
  void TearDown() override {
    // Destroying the parent also destroys the child list box. The check covers a set-up that
    // failed before the window existed.
    if (IsWindow(ikkuna_)) DestroyWindow(ikkuna_);
  }
  std::string Teksti(int i) {
    // Starts empty so that a row that does not exist reads as an empty string. LB_GETTEXT is given
    // no buffer size; 64 bytes hold the longest model name.
    char teksti[64] = "";
    SendMessage(lista_, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(teksti));
    return teksti;
  }
  HWND ikkuna_ = nullptr;
  HWND lista_ = nullptr;
};

TEST_F(LaitemallienLista, KaikkiMallitJarjestyksessaKoodeineen) {
  // A leftover row must be cleared by the fill: the count expected below is 53, not 54.
  SendMessage(lista_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("vanha rivi"));
  EXPECT_EQ(Listaa_Laitemallit(lista_, 444), 53);
  ASSERT_EQ(SendMessage(lista_, LB_GETCOUNT, 0, 0), 53);
  EXPECT_EQ(Teksti(0), "MX-DataClock");
  // The model code travels as the item data of its row, so a selection can be turned back into a
  // code without parsing the name.
  EXPECT_EQ(SendMessage(lista_, LB_GETITEMDATA, 0, 0), 433);
  EXPECT_EQ(Teksti(21), "race|result, Decoder");
  EXPECT_EQ(SendMessage(lista_, LB_GETITEMDATA, 21, 0), 464);
  EXPECT_EQ(Teksti(52), "OPTIc3 Maalikamera");
  EXPECT_EQ(SendMessage(lista_, LB_GETITEMDATA, 52, 0), 482);
  // "Alge, Timy" is the 12th row.
  EXPECT_EQ(SendMessage(lista_, LB_GETCURSEL, 0, 0), 11);
}

TEST_F(LaitemallienLista, TuntematonKoodiValitseeEnsimmaisen) {
  // 431 is in no row, so the selection falls back to row 0 instead of leaving none.
  EXPECT_EQ(Listaa_Laitemallit(lista_, 431), 53);
  EXPECT_EQ(SendMessage(lista_, LB_GETCURSEL, 0, 0), 0);
  // Filling the same list again replaces its rows, and the known code moves the selection from row
  // 0 to row 43.
  EXPECT_EQ(Listaa_Laitemallit(lista_, 471), 53);
  EXPECT_EQ(Teksti(static_cast<int>(SendMessage(lista_, LB_GETCURSEL, 0, 0))), "Arduino Box");
}

}  // namespace
