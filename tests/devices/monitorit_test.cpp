// Device monitors: the two byte views, the generic monitor and the Timy
// monitor with received blocks, the clock commands and how they are sent,
// and the opening and closing of a port's monitor with its choices.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "devices/monitorit.h"
#include "devices/rtpro_monitori.h"
#include "frame/kehys.h"
#include "platform/dialog.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "racedata/ajat.h"
#include "racedata/apu.h"
#include "resources/tuontipohjat.h"
#include "support/testikansio.h"
#include "timing/kisakello.h"

namespace {

// The tests hand this message number straight to MsgLaitemonitori as an argument; it is not posted
// to a window here.
constexpr UINT WM_LAITEMONITORI = WM_APP + 133;
constexpr int TIMY = 444;
constexpr int OMEGA = 439;
constexpr int MT1 = 474;
// A model without a monitor of its own, which therefore opens the generic monitor.
constexpr int TUNTEMATON_MALLI = 999;

// The time that Lue_Testiaika gives as the PC's clock. It stands still until a test writes a new
// value, so expected clock strings can be exact.
SYSTEMTIME testiaika{};
void Lue_Testiaika(SYSTEMTIME* aika) { *aika = testiaika; }
// Ignores the requested delay, so a clock command that waits does not slow the test down.
void Ei_Odotusta(DWORD) {}

// A block as readers make it: a heap copy with a NUL after it.
char* Lohko(const std::string& tavut) {
  // One byte more than the data. The memcpy below copies only tavut.size() bytes, so the closing
  // NUL has to come from the allocation itself.
  auto* lohko = static_cast<char*>(Varaa_Muisti(nullptr, tavut.size() + 1));
  if (lohko != nullptr) std::memcpy(lohko, tavut.data(), tavut.size());
  return lohko;
}

// Only queues the block, and the monitor that handles it then owns the memory. A test must call
// pftest::Pump() before it looks at the result.
void Laheta_Lohko(HWND monitori, const std::string& tavut, int kanava = 0) {
  char* lohko = Lohko(tavut);
  ASSERT_NE(lohko, nullptr);
  // The low word carries the byte count and the high word the channel: two bytes on channel 3 give
  // 0x00030002. A block must stay under 65536 bytes, or its length would spill into the channel.
  const WPARAM w = (static_cast<WPARAM>(kanava) << 16) | tavut.size();
  ASSERT_TRUE(PostMessage(monitori, WM_PORTIN_TAVUT, w, reinterpret_cast<LPARAM>(lohko)));
}

// Reads the list box back line by line. An LB_ERR count is negative, so the loop does not run and
// the result looks the same as that of an empty list.
std::vector<std::string> Rivit(HWND ikkuna, int lista = MONITORI_LISTA) {
  std::vector<std::string> rivit;
  const LRESULT maara = SendDlgItemMessage(ikkuna, lista, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < maara; ++i) {
    const LRESULT pituus = SendDlgItemMessage(ikkuna, lista, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
    // A failed length query counts as zero, and one extra byte is kept for the NUL that LB_GETTEXT
    // writes. The resize below then drops that NUL.
    std::string rivi(static_cast<std::size_t>(pituus < 0 ? 0 : pituus) + 1, '\0');
    SendDlgItemMessage(ikkuna, lista, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(rivi.data()));
    rivi.resize(std::strlen(rivi.c_str()));
    rivit.push_back(rivi);
  }
  return rivit;
}

std::string Teksti(HWND ikkuna, int id) {
  // Starts empty, so a control that yields nothing reads as "". Longer texts are cut at 255
  // characters.
  char teksti[256] = "";
  GetDlgItemText(ikkuna, id, teksti, sizeof teksti);
  return teksti;
}

// Builds the string byte by byte, so zeros and values above 127 survive where a string literal
// would end early or need escapes.
std::string Tavuina(std::initializer_list<int> tavut) {
  std::string s;
  for (int t : tavut) s += static_cast<char>(t);
  return s;
}

// A list box that refuses every line and counts the tries.
int kieltoja = 0;
// Window procedure for the refusing list. Messages other than LB_ADDSTRING get the default
// handling.
LRESULT Kieltava_Lista(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == LB_ADDSTRING) {
    ++kieltoja;
    return LB_ERR;
  }
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

class Monitorit : public Testikansio {
 protected:
  // The table is emptied and the shared choices get fixed values before each test, because closing
  // a monitor writes its choices back to the globals and would otherwise affect the next test.
  void SetUp() override {
    Testikansio::SetUp();
    Rekisteroi_Monitoridialogit();
    Rekisteroi_Tuontidialogit();
    Nollaa_Kellolaitteet();
    monitori_ascii = true;
    monitori_heksa = false;
    aikamerkki = '.';
    omistaja_ = Luo_Testi_Ikkuna("MonitorienOmistaja", DefWindowProc);
    ASSERT_TRUE(IsWindow(omistaja_));
  }
  void TearDown() override {
    // Windows go first: the table holds the handles needed to find them, and a living monitor
    // could still use the port's socket or file. Only after this may the descriptors be closed and
    // the table reset.
    for (Kellolaite& p : kellolaitteet)
      if (IsWindow(p.ikkuna)) DestroyWindow(p.ikkuna);
    pftest::Pump();
    // Both ends of each pair are in this list, so tests must not close the clock's end themselves.
    for (int s : soketit_) close(s);
    if (tiedosto_ != INVALID_HANDLE_VALUE) CloseHandle(tiedosto_);
    Nollaa_Kellolaitteet();
    if (IsWindow(omistaja_)) DestroyWindow(omistaja_);
    // Takes the test's own clock functions out of use, so that they do not stay set for later
    // tests.
    Aseta_Kisakellon_Lahde(nullptr, nullptr);
    AIKAERO = aikaero_;
    monitori_ascii = ascii_;
    monitori_heksa = heksa_;
    aikamerkki = aikamerkki_;
    Testikansio::TearDown();
  }

  // Fills a table slot in place as a serial port. The handle in sarjaportti is left alone, so a
  // test that wants to send must set it, and ikkuna is left for the monitor to fill in.
  static Kellolaite& Sarjaportti(int portti, int com, int malli, const char* nimi) {
    Kellolaite& p = kellolaitteet[portti];
    p.yhteysliput = YHTEYS_SARJA;
    // The COM number for a serial port; Verkkoportti puts the TCP port in the same field.
    p.porttinumero = com;
    p.Laitemalli = static_cast<std::int16_t>(malli);
    std::snprintf(p.nimi, sizeof p.nimi, "%s", nimi);
    p.tila = 1;
    return p;
  }
  // Fills a slot as a network port with an address but no socket. Without a following Anna_Soketti
  // the monitor reports that there is no connection.
  static Kellolaite& Verkkoportti(int portti, const char* osoite, int tcp, int malli, const char* nimi) {
    Kellolaite& p = kellolaitteet[portti];
    p.yhteysliput = 0;
    inet_pton(AF_INET, osoite, &p.osoite.sin_addr);
    p.porttinumero = tcp;
    p.Laitemalli = static_cast<std::int16_t>(malli);
    std::snprintf(p.nimi, sizeof p.nimi, "%s", nimi);
    p.tila = 1;
    return p;
  }
  // The port's socket is one end of a pair; the other end, returned, is the clock.
  int Anna_Soketti(Kellolaite& p) {
    int parit[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, parit) != 0) return -1;
    // Both ends are recorded at once, so TearDown closes them even if the test stops at a failed
    // assertion.
    soketit_.push_back(parit[0]);
    soketit_.push_back(parit[1]);
    p.soketti = parit[0];
    return parit[1];
  }
  // What the clock has received so far.
  static std::string Kellon_Saamat(int kello) {
    std::string saatu;
    char tavut[256];
    // MSG_DONTWAIT ends the loop when nothing is waiting instead of blocking. What is read is also
    // consumed, so each call returns just the bytes that came since the previous one.
    for (ssize_t n; (n = recv(kello, tavut, sizeof tavut, MSG_DONTWAIT)) > 0;) saatu.append(tavut, n);
    return saatu;
  }
  // A Timy on a network port whose other end, *kello, is the clock.
  HWND Avaa_Verkkotimy(int portti, int* kello) {
    // The port and its socket must be ready before the monitor opens, because the connection texts
    // are set at opening. If the pair cannot be made, *kello is -1, which the tests check.
    Kellolaite& p = Verkkoportti(portti, "127.0.0.1", 7000, TIMY, "Timy");
    *kello = Anna_Soketti(p);
    return Avaa(TIMY, portti);
  }
  // The same call opens and closes: if the port already has a monitor, it is closed instead. Call
  // this only for a port without a window. The handle is read from the table, where the opening
  // stored it.
  HWND Avaa(int malli, int portti) {
    MsgLaitemonitori(omistaja_, WM_LAITEMONITORI, static_cast<WPARAM>(malli), portti);
    return kellolaitteet[portti].ikkuna;
  }

  HWND omistaja_ = nullptr;
  std::vector<int> soketit_;
  HANDLE tiedosto_ = INVALID_HANDLE_VALUE;

 private:
  // These initializers run when the fixture is constructed, before SetUp changes the globals, so
  // they hold the values that TearDown must put back.
  const bool ascii_ = monitori_ascii;
  const bool heksa_ = monitori_heksa;
  const char aikamerkki_ = aikamerkki;
  const std::int32_t aikaero_ = AIKAERO;
};

// ---- The byte views -----------------------------------------------------------------------

struct Nakymatapaus {
  const char* nimi;
  // Chooses the function under test: Nayta_Heksana when true, Nayta_Tulostettavana when false.
  bool heksana;
  std::string tavut;
  std::vector<std::string> rivit;
  // The expected return value is the length of the last line written, or 0 when there was none: 40
  // bytes in hex leave 8 on the second line, 8 * 3 = 24 characters.
  int paluu;
};

TEST_F(Monitorit, TavunakymatRiveiksi) {
  const std::string stx20 =
      "<STX><STX><STX><STX><STX><STX><STX><STX><STX><STX><STX><STX><STX><STX><STX><STX><STX><STX><STX><STX>";
  // Hex lines hold 32 bytes, three characters each. A printable line is checked for room before a
  // whole name is added: 19 times "<STX>" is 95 characters and still takes one more, giving 100,
  // while 97 single characters already fill a line. Names are therefore never split between lines.
  const std::vector<Nakymatapaus> tapaukset = {
      {"40 tavua heksana: 32 + 8",
       true,
       Tavuina({0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39}),
       {"00 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f 10 11 12 13 14 15 16 17 18 19 1a 1b 1c 1d 1e 1f ",
        "20 21 22 23 24 25 26 27 "},
       24},
      {"32 tavua heksana: yksi rivi, ei tyhjää perään",
       true,
       std::string(32, '\xff'),
       {"ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff "},
       96},
      {"40 kertaa 2: kaksi 20 nimen riviä", false, std::string(40, '\x02'), {stx20, stx20}, 100},
      {"nimet, 0x80 itsenään, 0x81 koodina",
       false,
       Tavuina({0x80, 0x81, 'A', 0, 14, 31, 255, 3, 13, 1, 9, 10, 32, 127}),
       {"\x80<81>A<00><0e><1f><ff><EXT><CR><SOH><TAB><LF> \x7f"},
       47},
      {"97 merkkiä mahtuu yhdelle riville", false, std::string(97, 'A'), {std::string(97, 'A')}, 97},
      {"98. merkki aloittaa uuden rivin", false, std::string(98, 'A'), {std::string(97, 'A'), "A"}, 1},
      {"tyhjä lohko tulostettavana", false, "", {}, 0},
      {"tyhjä lohko heksana", true, "", {}, 0},
  };
  // The generic monitor serves only as a window with a list box here; the view functions are
  // called directly, not through a received block.
  HWND monitori = Avaa(TUNTEMATON_MALLI, 0);
  ASSERT_TRUE(IsWindow(monitori));
  for (const Nakymatapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    // The same window serves each case, so the lines of the previous one must go first.
    SendDlgItemMessage(monitori, MONITORI_LISTA, LB_RESETCONTENT, 0, 0);
    const int n = static_cast<int>(t.tavut.size());
    const int paluu = t.heksana ? Nayta_Heksana(monitori, MONITORI_LISTA, t.tavut.data(), n)
                                : Nayta_Tulostettavana(monitori, MONITORI_LISTA, t.tavut.data(), n);
    EXPECT_EQ(paluu, t.paluu);
    EXPECT_EQ(Rivit(monitori), t.rivit);
  }
}

TEST_F(Monitorit, KieltavaListaLopettaaNakyman) {
  HWND ikkuna = Luo_Testi_Ikkuna("MonitorinKieltavaIsanta", DefWindowProc);
  ASSERT_TRUE(IsWindow(ikkuna));
  HWND luokan_tekija = Luo_Testi_Ikkuna("MonitorinKieltavaLista", Kieltava_Lista);  // registers the class
  DestroyWindow(luokan_tekija);
  // For a child window the menu argument carries the control's id, so the views find this list as
  // item 77.
  HWND lista = CreateWindowEx(0, "MonitorinKieltavaLista", "", WS_CHILD, 0, 0, 50, 50, ikkuna,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(77)), nullptr, nullptr);
  ASSERT_TRUE(IsWindow(lista));
  const std::string tavut(100, '\x02');  // three lines' worth in either view
  kieltoja = 0;
  EXPECT_EQ(Nayta_Heksana(ikkuna, 77, tavut.data(), 100), -1);
  // The data needs more than one line, so a count of one shows that the view gives up at the first
  // refusal instead of offering the remaining lines. The -1 above tells the caller about it.
  EXPECT_EQ(kieltoja, 1);
  kieltoja = 0;
  EXPECT_EQ(Nayta_Tulostettavana(ikkuna, 77, tavut.data(), 100), -1);
  EXPECT_EQ(kieltoja, 1);
  DestroyWindow(ikkuna);
}

// ---- The generic monitor ------------------------------------------------------------------

struct Kytkentatapaus {
  const char* nimi;
  bool sarja;
  // The COM number when sarja is true, otherwise the TCP port.
  int numero;
  const char* tila;
  const char* portti;
};

TEST_F(Monitorit, YleinenMonitoriNayttaaPortin) {
  // COM1 to COM9 can be opened by their short names, but higher numbers need the device path
  // prefix, hence the different text for COM12. The number -1 leaves both the state and the port
  // text empty.
  const Kytkentatapaus tapaukset[] = {
      {"COM3", true, 3, "Kytkentä OK", "COM3:"},
      {"COM9", true, 9, "Kytkentä OK", "COM9:"},
      {"COM12 laitepolkuna", true, 12, "Kytkentä OK", "\\\\.\\COM12:"},
      {"ei COM-numeroa", true, -1, "", ""},
      {"verkko", false, 10001, "Kytkentä OK", "192.168.1.20 :10001"},
  };
  for (const Kytkentatapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Kellolaite& p = t.sarja ? Sarjaportti(7, t.numero, TUNTEMATON_MALLI, "Lukija seitsemän")
                            : Verkkoportti(7, "192.168.1.20", t.numero, TUNTEMATON_MALLI, "Lukija seitsemän");
    // Milliseconds since midnight: 12 * 3600000 + 34 * 60000 + 56 * 1000 + 789 = 45296789, shown
    // as 12:34:56.789.
    p.ViimeksiSaatuAika = 45296789;
    HWND monitori = Avaa(TUNTEMATON_MALLI, 7);
    ASSERT_TRUE(IsWindow(monitori));
    EXPECT_TRUE(IsWindowVisible(monitori));
    EXPECT_NE(GetDlgItem(monitori, MONITORI_RIVINVAIHDOT), nullptr);  // the generic template
    EXPECT_EQ(Teksti(monitori, MONITORI_INDEKSI), "7");
    EXPECT_EQ(Teksti(monitori, MONITORI_KELLOLAITE), "Lukija seitsemän");
    EXPECT_EQ(Teksti(monitori, MONITORI_TILA), t.tila);
    EXPECT_EQ(Teksti(monitori, MONITORI_SARJAPORTTI), t.portti);
    EXPECT_EQ(Teksti(monitori, MONITORI_AIKALEIMA), "12:34:56.789");
    // Destroying the window must also clear the port's slot. The next round uses port 7 again, and
    // a handle left there would stand in the way of a new monitor.
    DestroyWindow(monitori);
    EXPECT_EQ(p.ikkuna, nullptr);
  }
}

struct Lohkotapaus {
  const char* nimi;
  bool ascii;
  bool heksa;
  // Makes control bytes visible as names or codes in the text line; without it CR and LF stay in
  // the line as they are.
  bool rivinvaihdot;
  std::string tavut;
  std::vector<std::string> rivit;
};

TEST_F(Monitorit, YleinenMonitoriNayttaaLohkot) {
  // The text view and the hex view are independent, and with both on the text comes first. A block
  // of only spaces and control bytes gives no text line but is still shown in hex. The explicit
  // length 5 keeps the bytes after the NUL in the block, so the case shows that the text stops
  // there while the count says more.
  const Lohkotapaus tapaukset[] = {
      {"tekstinä yhtenä rivinä", true, false, false, "AB\r\nC", {"AB\r\nC"}},
      {"teksti NUL-tavuun asti", true, false, false, std::string("AB\0CD", 5), {"AB"}},
      {"rivinvaihdot näkyviin", true, false, true, "A\rB\x81", {"A<CR>B<81>"}},
      {"tekstinä ja heksana", true, true, false, "AB", {"AB", "41 42 "}},
      {"vain välejä ja ohjaustavuja: heksana", true, true, false, " \r\n\t ", {"20 0d 0a 09 20 "}},
      {"vain välejä ja ohjaustavuja: ei tekstinä", true, false, true, " \r\n\t ", {}},
      {"vain heksana", false, true, false, "AB", {"41 42 "}},
      {"ei kumpaakaan", false, false, false, "AB", {}},
  };
  // A zero time means that nothing has been received, so the field stays empty instead of showing
  // midnight.
  kellolaitteet[2].ViimeksiSaatuAika = 0;
  HWND monitori = Avaa(TUNTEMATON_MALLI, 2);
  ASSERT_TRUE(IsWindow(monitori));
  EXPECT_EQ(Teksti(monitori, MONITORI_AIKALEIMA), "");
  for (const Lohkotapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    SendDlgItemMessage(monitori, MONITORI_LISTA, LB_RESETCONTENT, 0, 0);
    // The monitor looks at the boxes when it handles a block, so they must be set before the pump
    // below.
    CheckDlgButton(monitori, MONITORI_ASCII, t.ascii ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(monitori, MONITORI_HEKSA, t.heksa ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(monitori, MONITORI_RIVINVAIHDOT, t.rivinvaihdot ? BST_CHECKED : BST_UNCHECKED);
    Laheta_Lohko(monitori, t.tavut, 3);  // the channel in the high word is not part of the count
    pftest::Pump();
    EXPECT_EQ(Rivit(monitori), t.rivit);
  }
  // Every block refreshes the last device time.
  kellolaitteet[2].ViimeksiSaatuAika = 3723004;
  // The new time, 3600000 + 2 * 60000 + 3 * 1000 + 4 = 3723004 ms, was put in the table after the
  // monitor opened, so only the handling of this block can bring it to the screen.
  Laheta_Lohko(monitori, "X");
  pftest::Pump();
  EXPECT_EQ(Teksti(monitori, MONITORI_AIKALEIMA), "1:02:03.004");
  pftest::Click(monitori, MONITORI_TYHJAA);
  EXPECT_TRUE(Rivit(monitori).empty());
}

// ---- The Timy monitor ---------------------------------------------------------------------

TEST_F(Monitorit, TimynVastauksetLaatikoihin) {
  Kellolaite& p = Sarjaportti(4, 2, TIMY, "Timy maali");
  HWND monitori = Avaa(TIMY, 4);
  ASSERT_TRUE(IsWindow(monitori));
  ASSERT_NE(GetDlgItem(monitori, MONITORI_KOMENTO), nullptr);  // the Timy template
  // Old text in the field shows that a reply too short to hold a number clears it rather than
  // leaving the earlier number in view.
  SetDlgItemText(monitori, MONITORI_SARJANUMERO_ARVO, "vanha");
  Laheta_Lohko(monitori, "TIMY sarjanro");  // 13 characters: nothing from position 16
  pftest::Pump();
  EXPECT_EQ(Teksti(monitori, MONITORI_SARJANUMERO_ARVO), "");
  // "TIMY SERIAL NR: " is 16 characters, so the number starts at position 16. The other two
  // replies are cut after their prefixes: "NSF:" leaves 2.31 and "PROG:" leaves P1 V7.
  Laheta_Lohko(monitori, "TIMY SERIAL NR: 123456");
  Laheta_Lohko(monitori, "NSF:2.31");
  Laheta_Lohko(monitori, "PROG:P1 V7");
  pftest::Pump();
  EXPECT_EQ(Teksti(monitori, MONITORI_SARJANUMERO_ARVO), "123456");
  EXPECT_EQ(Teksti(monitori, MONITORI_FIRMWARE_ARVO), "2.31");
  EXPECT_EQ(Teksti(monitori, MONITORI_OHJELMA_ARVO), "P1 V7");
  // Replies that fill a field are also listed like other received data.
  EXPECT_EQ(Rivit(monitori),
            (std::vector<std::string>{"TIMY sarjanro", "TIMY SERIAL NR: 123456", "NSF:2.31", "PROG:P1 V7"}));

  // Text pieces at each CR, empty ones left out; hex as well when chosen.
  SendDlgItemMessage(monitori, MONITORI_LISTA, LB_RESETCONTENT, 0, 0);
  CheckDlgButton(monitori, MONITORI_HEKSA, BST_CHECKED);
  p.ViimeksiSaatuAika = 36000500;
  Laheta_Lohko(monitori, "\rA\rB\r\rC\r", 1);
  pftest::Pump();
  // The text is split at the CRs into three pieces, but the hex line covers the whole block in one
  // go, with its CRs and after the text.
  EXPECT_EQ(Rivit(monitori), (std::vector<std::string>{"A", "B", "C", "0d 41 0d 42 0d 0d 43 0d "}));
  EXPECT_EQ(Teksti(monitori, MONITORI_AIKALEIMA), "10:00:00.500");
}

struct Komentotapaus {
  const char* nimi;
  int nappi;
  // The text as the command box shows it; the CR that ends it on the wire is not included.
  const char* lahetetty;
};

TEST_F(Monitorit, TimynKomennotVerkkoon) {
  int kello = -1;
  HWND monitori = Avaa_Verkkotimy(5, &kello);
  ASSERT_GE(kello, 0);
  ASSERT_TRUE(IsWindow(monitori));
  EXPECT_EQ(Teksti(monitori, MONITORI_TILA), "Kytkentä OK");
  EXPECT_EQ(Teksti(monitori, MONITORI_SARJAPORTTI), "127.0.0.1 :7000");
  // Both numbers are padded to five digits in the range command: 12 and 345 become 00012 and
  // 00345, which gives RSS0001200345.
  SetDlgItemInt(monitori, MONITORI_ALKU, 12, FALSE);
  SetDlgItemInt(monitori, MONITORI_LOPPU, 345, FALSE);
  const Komentotapaus tapaukset[] = {
      {"kaikki", MONITORI_KAIKKI, "RSM"},
      {"numeroväli", MONITORI_NUMEROVALI, "RSS0001200345"},
      {"näppäinlukko", MONITORI_NAPPAINLUKKO, "KL1"},
      {"sarjanumero", MONITORI_SARJANUMERO, "TIMYINIT"},
      {"ohjelma", MONITORI_OHJELMA, "PROG?"},
      {"firmware", MONITORI_FIRMWARE, "NSF?"},
  };
  for (const Komentotapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    // Emptied each round, so that the text checked below must come from this click and not from
    // the previous command.
    SetDlgItemText(monitori, MONITORI_TILA, "");
    pftest::Click(monitori, t.nappi);
    EXPECT_EQ(Teksti(monitori, MONITORI_KOMENTO), t.lahetetty);
    // Kellon_Saamat empties the socket, so this also shows that the click sent one command and
    // nothing more.
    EXPECT_EQ(Kellon_Saamat(kello), std::string(t.lahetetty) + "\r");
    EXPECT_EQ(Teksti(monitori, MONITORI_TILA), "Timy-send OK");
  }
  // A typed command goes at most 47 characters long, CR after it.
  SetDlgItemText(monitori, MONITORI_KOMENTO, std::string(50, 'x').c_str());
  pftest::Click(monitori, MONITORI_LAHETA);
  EXPECT_EQ(Kellon_Saamat(kello), std::string(47, 'x') + "\r");
  // The clock gone: the send fails.
  shutdown(kello, SHUT_RDWR);
  // The clock's end was shut down but not closed: the descriptor is still in soketit_, and
  // TearDown closes it once.
  pftest::Click(monitori, MONITORI_KAIKKI);
  EXPECT_EQ(Teksti(monitori, MONITORI_TILA), "Timy-write error");
}

TEST_F(Monitorit, MuistinTyhjennysKysytaan) {
  int kello = -1;
  HWND monitori = Avaa_Verkkotimy(1, &kello);
  ASSERT_GE(kello, 0);
  ASSERT_TRUE(IsWindow(monitori));
  pftest::ScriptedResponder vastaaja;
  // The answer must be queued before the click, because the question is asked and answered inside
  // the click's handling.
  vastaaja.Queue(IDNO);
  pftest::Click(monitori, MONITORI_NOLLAA);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Nollataan TIMYn muisti");
  EXPECT_EQ(vastaaja.shown[0].caption, "Varmistus");
  // Answering no must leave the clock's memory alone, so not a single byte may have gone out.
  EXPECT_EQ(Kellon_Saamat(kello), "");
  vastaaja.Queue(IDYES);
  pftest::Click(monitori, MONITORI_NOLLAA);
  EXPECT_EQ(Kellon_Saamat(kello), "CLR\r");
}

TEST_F(Monitorit, KelloAsetetaanKisakelloon) {
  Aseta_Kisakellon_Lahde(Lue_Testiaika, Ei_Odotusta);
  // The expected times below hold for a zero AIKAERO; TearDown restores the earlier value.
  AIKAERO = 0;
  // Clears the fields that are not set below, so nothing remains from an earlier use of the shared
  // variable.
  testiaika = SYSTEMTIME{};
  testiaika.wYear = 2026;
  testiaika.wMonth = 6;
  testiaika.wDay = 7;
  testiaika.wHour = 12;
  testiaika.wMinute = 34;
  testiaika.wSecond = 56;
  testiaika.wMilliseconds = 960;
  int kello = -1;
  HWND monitori = Avaa_Verkkotimy(3, &kello);
  ASSERT_GE(kello, 0);
  ASSERT_TRUE(IsWindow(monitori));
  pftest::Click(monitori, MONITORI_SAMAAN_AIKAAN);
  // At 12:34:56.960 the time sent is 57.4, which lies 0.44 s ahead and in the next second. The
  // boxes below must show the second that was sent, 57, and not the 56 that the PC clock read.
  EXPECT_EQ(Kellon_Saamat(kello), "SYNA12:34:57.4000\r");
  EXPECT_EQ(Teksti(monitori, MONITORI_TUNNIT), "12");
  EXPECT_EQ(Teksti(monitori, MONITORI_MINUUTIT), "34");
  EXPECT_EQ(Teksti(monitori, MONITORI_SEKUNNIT), "57");
  // The typed time goes when the PC clock's second turns.
  SetDlgItemInt(monitori, MONITORI_TUNNIT, 7, FALSE);
  SetDlgItemInt(monitori, MONITORI_MINUUTIT, 8, FALSE);
  SetDlgItemInt(monitori, MONITORI_SEKUNNIT, 9, FALSE);
  // The typed 7, 8 and 9 are padded to two digits each, and the fraction is zero because the time
  // is meant for the start of a second.
  pftest::Click(monitori, MONITORI_AIKAAN_TAMA);
  EXPECT_EQ(Kellon_Saamat(kello), "SYNA07:08:09.0000\r");
}

TEST_F(Monitorit, SarjakelloKirjoitetaanIlmanViestia) {
  const std::string polku = Polku("sarjakello");
  // The temporary stream creates the empty file and closes it at the end of this statement, so
  // that the OPEN_EXISTING below finds it.
  std::ofstream(polku, std::ios::binary).flush();
  tiedosto_ = CreateFile(polku.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(tiedosto_, INVALID_HANDLE_VALUE);
  Kellolaite& p = Sarjaportti(6, 4, TIMY, "Timy sarja");
  // A plain file stands for the serial line, so what the monitor writes can be read back
  // afterwards.
  p.sarjaportti = tiedosto_;
  HWND monitori = Avaa(TIMY, 6);
  ASSERT_TRUE(IsWindow(monitori));
  EXPECT_EQ(Teksti(monitori, MONITORI_SARJAPORTTI), "COM4:");
  pftest::Click(monitori, MONITORI_KAIKKI);
  pftest::Click(monitori, MONITORI_FIRMWARE);
  // On a serial port a successful send leaves the state text from the opening as it was, unlike on
  // a network port, where it becomes "Timy-send OK".
  EXPECT_EQ(Teksti(monitori, MONITORI_TILA), "Kytkentä OK");
  std::ifstream f(polku, std::ios::binary);
  std::stringstream sisalto;
  sisalto << f.rdbuf();
  EXPECT_EQ(sisalto.str(), "RSM\rNSF?\r");
}

TEST_F(Monitorit, VerkkokelloIlmanSokettia) {
  Verkkoportti(8, "10.0.0.5", 7000, TIMY, "Timy");
  HWND monitori = Avaa(TIMY, 8);
  ASSERT_TRUE(IsWindow(monitori));
  EXPECT_EQ(Teksti(monitori, MONITORI_TILA), "Ei yhteyttä");
  EXPECT_EQ(Teksti(monitori, MONITORI_SARJAPORTTI), "Not OK");
  // Emptied so that the text has to come back from the failed send itself and not from the
  // opening.
  SetDlgItemText(monitori, MONITORI_TILA, "");
  pftest::Click(monitori, MONITORI_KAIKKI);
  EXPECT_EQ(Teksti(monitori, MONITORI_TILA), "Ei yhteyttä");
}

TEST_F(Monitorit, MallinKomennotPoissaKaytosta) {
  // Every control that some model may have disabled. Those missing from a model's own list must be
  // enabled, so both directions are checked: for OMEGA only MONITORI_FIRMWARE remains in use, and
  // for TIMY all twelve do.
  const int kaikki[] = {MONITORI_NAPPAINLUKKO, MONITORI_OHJELMA, MONITORI_KAIKKI,  MONITORI_NUMEROVALI,
                        MONITORI_ALKU,         MONITORI_LOPPU,   MONITORI_NOLLAA,  MONITORI_SAMAAN_AIKAAN,
                        MONITORI_LAHETA,       MONITORI_SARJANUMERO, MONITORI_AIKAAN_TAMA, MONITORI_FIRMWARE};
  struct Tapaus {
    int malli;
    std::vector<int> poissa;
  };
  const Tapaus tapaukset[] = {
      {OMEGA,
       {MONITORI_NAPPAINLUKKO, MONITORI_OHJELMA, MONITORI_KAIKKI, MONITORI_NUMEROVALI, MONITORI_ALKU, MONITORI_LOPPU,
        MONITORI_NOLLAA, MONITORI_SAMAAN_AIKAAN, MONITORI_LAHETA, MONITORI_SARJANUMERO, MONITORI_AIKAAN_TAMA}},
      {MT1,
       {MONITORI_NAPPAINLUKKO, MONITORI_NUMEROVALI, MONITORI_OHJELMA, MONITORI_SARJANUMERO, MONITORI_ALKU,
        MONITORI_LOPPU, MONITORI_NOLLAA}},
      {TIMY, {}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.malli);
    Sarjaportti(0, 1, t.malli, "Kello");
    HWND monitori = Avaa(t.malli, 0);
    ASSERT_TRUE(IsWindow(monitori));
    char otsikko[64] = "";
    // The title of the window is the port's name.
    GetWindowText(monitori, otsikko, sizeof otsikko);
    EXPECT_STREQ(otsikko, "Kello");
    for (int id : kaikki) {
      const bool poissa = std::find(t.poissa.begin(), t.poissa.end(), id) != t.poissa.end();
      EXPECT_EQ(IsWindowEnabled(GetDlgItem(monitori, id)), poissa ? FALSE : TRUE) << id;
    }
    if (t.malli == OMEGA) {
      EXPECT_EQ(Teksti(monitori, MONITORI_TILA), "Omegaa ei voi komentaa");
      EXPECT_EQ(Teksti(monitori, MONITORI_SARJAPORTTI), "Vain kuuntelu käytössä");
    } else {
      EXPECT_EQ(Teksti(monitori, MONITORI_SARJAPORTTI), "COM1:");
    }
    // A second call for the same port closes the monitor. The next model uses port 0 too, so this
    // must succeed before the loop goes on, hence the ASSERT.
    MsgLaitemonitori(omistaja_, WM_LAITEMONITORI, static_cast<WPARAM>(t.malli), 0);
    ASSERT_FALSE(IsWindow(monitori));
  }
}

// ---- Opening and closing ------------------------------------------------------------------

TEST_F(Monitorit, AvausJaSulkuVuorottelevat) {
  struct Tapaus {
    int malli;
    bool timy;    // the MONITORI template
    bool rtpro;   // RTPRO_MONITORI; neither: the generic monitor
  };
  // Models without a monitor of their own get the generic one; the ATU-X
  // has its own on the Timy's template, REI2 and RTPro theirs.
  const Tapaus tapaukset[] = {{TIMY, true, false}, {467, true, false}, {TUNTEMATON_MALLI, false, false},
                              {473, false, true}, {450, true, false}, {445, false, true}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.malli);
    Sarjaportti(9, 1, t.malli, "Laite");
    HWND monitori = Avaa(t.malli, 9);
    ASSERT_TRUE(IsWindow(monitori));
    // Each template is recognized by a control that the other two lack, so exactly one of these
    // three checks expects to find its control.
    EXPECT_EQ(GetDlgItem(monitori, MONITORI_KOMENTO) != nullptr, t.timy);
    EXPECT_EQ(GetDlgItem(monitori, MONITORI_RIVINVAIHDOT) != nullptr, !t.timy && !t.rtpro);
    EXPECT_EQ(GetDlgItem(monitori, RTPRO_MAALIAJAT) != nullptr, t.rtpro);
    MsgLaitemonitori(omistaja_, WM_LAITEMONITORI, static_cast<WPARAM>(t.malli), 9);
    EXPECT_FALSE(IsWindow(monitori));
    EXPECT_EQ(kellolaitteet[9].ikkuna, nullptr);
  }
  // Indexes outside the table are left alone.
  for (LPARAM vaara : {LPARAM{-1}, LPARAM{KELLOLAITTEITA}}) {
    // The index just below the table and the first one past its end. Neither may open a window,
    // and the loop after this checks that no slot was touched.
    EXPECT_EQ(MsgLaitemonitori(omistaja_, WM_LAITEMONITORI, TIMY, vaara), 0);
  }
  for (const Kellolaite& p : kellolaitteet) EXPECT_EQ(p.ikkuna, nullptr);
}

TEST_F(Monitorit, ExitVapauttaaPortinIkkunan) {
  Sarjaportti(3, 1, TIMY, "Timy");
  Sarjaportti(4, 1, TUNTEMATON_MALLI, "Muu");
  HWND timy = Avaa(TIMY, 3);
  HWND yleinen = Avaa(TUNTEMATON_MALLI, 4);
  ASSERT_TRUE(IsWindow(timy));
  ASSERT_TRUE(IsWindow(yleinen));
  pftest::Click(timy, MONITORI_EXIT);
  EXPECT_FALSE(IsWindow(timy));
  EXPECT_EQ(kellolaitteet[3].ikkuna, nullptr);
  // A monitor no longer the port's window leaves the port's window as it is.
  HWND toinen = Luo_Testi_Ikkuna("MonitorinKorvaaja", DefWindowProc);
  // Another window takes over the port while the generic monitor is still open. On closing, the
  // monitor may clear the slot only if the slot still holds its own handle.
  kellolaitteet[4].ikkuna = toinen;
  SendMessage(yleinen, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(yleinen));
  EXPECT_EQ(kellolaitteet[4].ikkuna, toinen);
  // The slot keeps this handle after the window is gone; the IsWindow check in TearDown passes
  // over it.
  DestroyWindow(toinen);
}

TEST_F(Monitorit, ValinnatPalautetaanSeuraavallaAvauksella) {
  Sarjaportti(0, 1, TUNTEMATON_MALLI, "Muu");
  Sarjaportti(1, 1, TIMY, "Timy");
  HWND yleinen = Avaa(TUNTEMATON_MALLI, 0);
  ASSERT_TRUE(IsWindow(yleinen));
  EXPECT_EQ(IsDlgButtonChecked(yleinen, MONITORI_ASCII), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(yleinen, MONITORI_HEKSA), BST_UNCHECKED);
  CheckDlgButton(yleinen, MONITORI_ASCII, BST_UNCHECKED);
  CheckDlgButton(yleinen, MONITORI_HEKSA, BST_CHECKED);
  // The boxes are changed without a click, so the globals get their new values only when the
  // monitor closes and reads them.
  pftest::Click(yleinen, MONITORI_EXIT);
  EXPECT_FALSE(monitori_ascii);
  EXPECT_TRUE(monitori_heksa);
  // The other monitor takes them, and the toggle keeps what it had.
  HWND timy = Avaa(TIMY, 1);
  ASSERT_TRUE(IsWindow(timy));
  EXPECT_EQ(IsDlgButtonChecked(timy, MONITORI_ASCII), BST_UNCHECKED);
  EXPECT_EQ(IsDlgButtonChecked(timy, MONITORI_HEKSA), BST_CHECKED);
  CheckDlgButton(timy, MONITORI_ASCII, BST_CHECKED);
  // Closing by a second call stores the choices just as the Exit button does: text was switched on
  // here, and hex stays on from the first monitor.
  MsgLaitemonitori(omistaja_, WM_LAITEMONITORI, TIMY, 1);
  EXPECT_TRUE(monitori_ascii);
  EXPECT_TRUE(monitori_heksa);
}

TEST_F(Monitorit, SuljettaessaJonossaOlevatLohkotVapautetaan) {
  // The blocks still queued when the monitor goes are freed by it (the leak
  // check at the end of the run would name them otherwise); none reaches a
  // later window.
  Sarjaportti(2, 1, TUNTEMATON_MALLI, "Muu");
  HWND monitori = Avaa(TUNTEMATON_MALLI, 2);
  ASSERT_TRUE(IsWindow(monitori));
  // There is no pump after these, so both blocks are still in the queue when the monitor closes.
  Laheta_Lohko(monitori, "ensimmäinen");
  Laheta_Lohko(monitori, "toinen", 2);
  MsgLaitemonitori(omistaja_, WM_LAITEMONITORI, TUNTEMATON_MALLI, 2);
  EXPECT_FALSE(IsWindow(monitori));
  MSG jonossa;
  // With a null window the search covers every window of this thread, so a block left over for the
  // destroyed monitor would be found too.
  EXPECT_FALSE(PeekMessage(&jonossa, nullptr, WM_PORTIN_TAVUT, WM_PORTIN_TAVUT, PM_NOREMOVE));
}

// A reader that read the port's window just before the monitor let it go
// posts to it from its own thread while the monitor is being destroyed.
HWND sulkeutuva_monitori = nullptr;
// Result of the late send, kept in a global because the window procedure below has no other way to
// pass it to the test.
int myohainen_lahetys = 0;
LRESULT Sulkeutumisen_Aikana(HWND ikkuna, UINT viesti, WPARAM w, LPARAM l) {
  // A parent gets WM_DESTROY before its children do, so when this child receives it the monitor
  // has already handled its own. The null check keeps the procedure passive outside the one close
  // being tested.
  if (viesti == WM_DESTROY && sulkeutuva_monitori != nullptr) {
    // Puts the handle back for a moment, as if the reader had read the slot before the monitor
    // cleared it.
    kellolaitteet[2].ikkuna = sulkeutuva_monitori;
    // The send must come from another thread, as a reader's does. The join makes sure that it
    // falls inside the destruction and that the result is written before the test reads it.
    std::thread lukija([] { myohainen_lahetys = Laheta_Portin_Ikkunaan(2, 3, "abc", 0); });
    lukija.join();
    kellolaitteet[2].ikkuna = nullptr;
  }
  return DefWindowProc(ikkuna, viesti, w, l);
}

TEST_F(Monitorit, SulkeutuvalleMonitorilleLahetettyVapautetaan) {
  // The monitor has done its clean-up when its controls go: a block posted
  // then is refused and freed by the sender, never queued and dropped (the
  // leak check at the end of the run would name it).
  Sarjaportti(2, 1, TUNTEMATON_MALLI, "Muu");
  HWND monitori = Avaa(TUNTEMATON_MALLI, 2);
  ASSERT_TRUE(IsWindow(monitori));
  WNDCLASS luokka{};
  luokka.lpfnWndProc = Sulkeutumisen_Aikana;
  luokka.lpszClassName = "SulkeutumisenValvoja";
  RegisterClass(&luokka);
  // Made a child of the monitor so that it is destroyed along with it, which is what triggers the
  // late send.
  ASSERT_NE(CreateWindowEx(0, "SulkeutumisenValvoja", "", WS_CHILD, 0, 0, 10, 10, monitori, nullptr, nullptr, nullptr),
            nullptr);
  // Set only for the duration of the close and cleared right after, so later destructions do not
  // send anything.
  sulkeutuva_monitori = monitori;
  myohainen_lahetys = 0;
  MsgLaitemonitori(omistaja_, WM_LAITEMONITORI, TUNTEMATON_MALLI, 2);
  sulkeutuva_monitori = nullptr;
  EXPECT_FALSE(IsWindow(monitori));
  // An accepted block would give 0, the same value as set beforehand, so -1 proves both that the
  // send took place and that it was refused.
  EXPECT_EQ(myohainen_lahetys, -1);
  MSG jonossa;
  EXPECT_FALSE(PeekMessage(&jonossa, nullptr, WM_PORTIN_TAVUT, WM_PORTIN_TAVUT, PM_NOREMOVE));
}

TEST_F(Monitorit, PortinIkkunanJonoVapautetaanIkkunanMukana) {
  // A port's window that does no clean-up of its own: the blocks still queued
  // when it is destroyed are freed with it.
  Sarjaportti(2, 1, TUNTEMATON_MALLI, "Muu");
  HWND ikkuna = Luo_Testi_Ikkuna("PortinIkkuna", DefWindowProc);
  ASSERT_TRUE(IsWindow(ikkuna));
  // Laheta_Portin_Ikkunaan finds its target through the table, so the window has to be in the slot
  // before the sends.
  kellolaitteet[2].ikkuna = ikkuna;
  ASSERT_EQ(Laheta_Portin_Ikkunaan(2, 3, "abc", 0), 0);
  ASSERT_EQ(Laheta_Portin_Ikkunaan(2, 2, "de", 1), 0);
  // The slot is cleared before the window goes, so the table does not point to a destroyed window.
  kellolaitteet[2].ikkuna = nullptr;
  DestroyWindow(ikkuna);
  MSG jonossa;
  EXPECT_FALSE(PeekMessage(&jonossa, nullptr, WM_PORTIN_TAVUT, WM_PORTIN_TAVUT, PM_NOREMOVE));
}

// ---- Pictures -----------------------------------------------------------------------------

TEST_F(Monitorit, Kuvat) {
  Kellolaite& a = Verkkoportti(0, "192.168.1.20", 10001, TUNTEMATON_MALLI, "Maalin lukija");
  a.ViimeksiSaatuAika = 45296789;
  HWND yleinen = Avaa(TUNTEMATON_MALLI, 0);
  ASSERT_TRUE(IsWindow(yleinen));
  CheckDlgButton(yleinen, MONITORI_HEKSA, BST_CHECKED);
  CheckDlgButton(yleinen, MONITORI_RIVINVAIHDOT, BST_CHECKED);
  // The literal is in two parts because a hex escape takes in all the hex digits after it; written
  // together, \x02 would swallow the 0123 that follows.
  Laheta_Lohko(yleinen, "\x02" "0123 12:34:56.789 1\r\n");
  Laheta_Lohko(yleinen, "\x01" "@\t27\t12:34:57.120\x81\r\n");
  pftest::Pump();
  // An empty result would mean that no picture was made. The contents of the picture are not
  // compared with anything.
  EXPECT_FALSE(pftest::SavePicture(yleinen, "vainmonitori").empty());

  Kellolaite& b = Sarjaportti(1, 3, TIMY, "Timy maali");
  b.ViimeksiSaatuAika = 36000500;
  HWND timy = Avaa(TIMY, 1);
  ASSERT_TRUE(IsWindow(timy));
  Laheta_Lohko(timy, " 0012 C1  10:00:00.5000 00\r");
  Laheta_Lohko(timy, "NSF: 2.31\r");
  Laheta_Lohko(timy, "TIMY SERIAL NR: 123456\r");
  pftest::Pump();
  // Only fills the box for the picture; nothing is sent without a click.
  SetDlgItemText(timy, MONITORI_KOMENTO, "RSM");
  EXPECT_FALSE(pftest::SavePicture(timy, "timymonitori").empty());
}

}  // namespace
