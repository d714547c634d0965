// The OBID and Feig monitor OBID: opened on a port from the device light, the
// reader's frames listed and decoded down to their blocks, frames that lie
// about their lengths, the port's settings, the antenna statistics, and the
// commands that borrow the socket from a running reader thread talking to a
// simulated reader on 127.0.0.1.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "devices/monitorit.h"
#include "devices/monitoritesti.h"
#include "devices/porttitesti.h"
#include "platform/dialog.h"
#include "platform/testing.h"
#include "network/verkko.h"
#include "racedata/asetukset.h"
#include "support/laitesimulaattori.h"
#include "transponders/feig.h"
#include "transponders/feigkehykset.h"
#include "transponders/lukijasaikeet.h"
#include "transponders/obid_monitori.h"

namespace {

// Drives the monitor dialog as a user and a reader would: a test sets the fields of one device
// entry, opens the window through its message handler, feeds it frames or clicks its buttons, then
// checks the dialog fields, the device entry and the bytes sent. The device state and socket are
// shared between the monitor and a reader thread. A command therefore asks for a pause, waits
// until the thread grants it, uses the socket and sets the running state again. Some tests stand
// in for that thread with a small responder; others start the real one against a simulated TCP
// reader.
constexpr int PORTTI = 3;
constexpr UINT WM_LAITEMONITORI = WM_APP + 133;

// Bytes one and two hold the total frame length, high byte first: 0x000A is ten bytes, counting
// the 0x02 in front and the two CRC bytes at the end. The command is the fifth byte, here 0x2B.
// Requests carry 0xFF as the fourth byte, while the replies decoded below have 0x00 there and a
// status byte after the command.
const Tavut LUKUPYYNTO = {0x02, 0x00, 0x0A, 0xFF, 0x2B, 0x00, 0xFF, 0xFF, 0x49, 0x14};
// Command 0x33 is the first thing the reader thread sends in the tests that start it, and polling
// begins only after its reply. The monitor's clear-buffer button sends the same seven bytes.
const Tavut ALUSTUS = {0x02, 0x00, 0x07, 0xFF, 0x33, 0xDD, 0x56};
const Tavut KELLOKYSELY = {0x02, 0x00, 0x07, 0xFF, 0x86, 0xFB, 0xB4};
const Tavut NOLLAUS = {0x02, 0x00, 0x07, 0xFF, 0x63, 0x58, 0x04};

// Prepares port 3 as a known Feig device before a test and takes the window, thread and connection
// down after it. Tests change the device fields they care about before calling Avaa, since the
// dialog fills its controls from them when it opens.
class ObidMonitori : public Feigporttitesti {
 protected:
  ObidMonitori() : Feigporttitesti(PORTTI) {}
  void SetUp() override {
    Feigporttitesti::SetUp();
    Rekisteroi_Obid_Dialogi();
    // These flags are globals outside the device entry, so they are cleared both here and in
    // TearDown; otherwise a test that ticks the antenna box would change the starting state of the
    // next one.
    for (auto& k : keraa_antennitiedot) k = false;
    Kellolaite& l = Laite();
    l.Laitemalli = 487;
    l.tila = 10;
    l.Polling = 250;
    l.TimeOut = 0;
    l.Tunnistintavut = 4;
    l.Tunnistinshift = 0;
    l.Koodaus_BCD = KOODAUS_BINAARI;
    std::snprintf(l.nimi, sizeof l.nimi, "Feig portti");
  }
  void TearDown() override {
    Kellolaite& l = Laite();
    // The window goes first and its handle is cleared, so that nothing is left for the reader
    // thread to post to. The thread is then stopped before the connection it reads is closed, and
    // the base class cleans up last.
    if (IsWindow(l.ikkuna)) DestroyWindow(l.ikkuna);
    l.ikkuna = nullptr;
    Pysayta_Saie();
    Sulje_Yhteys();
    for (auto& k : keraa_antennitiedot) k = false;
    Feigporttitesti::TearDown();
  }
  HWND Avaa() {
    // The handler is called directly instead of through the message queue, so the window exists on
    // return. It gets the model in the WPARAM and the port in the LPARAM, and its result is picked
    // up from the device entry.
    MsgLaitemonitori(paaikkuna, WM_LAITEMONITORI, static_cast<WPARAM>(Laite().Laitemalli), PORTTI);
    return Laite().ikkuna;
  }
  // A frame as the reader thread posts it, and the posts handled.
  void Vastaanota(HWND m, const Tavut& kehys) {
    // Laheta_Lohko only queues the frame for the window; without the pump that follows, the list
    // would still be unchanged when the test looks at it.
    Laheta_Lohko(m, Tekstina(kehys));
    pftest::Pump();
  }
  void Valitse_Rivi(HWND m, int lista, int rivi) {
    // LB_SETCURSEL moves the selection without notifying the parent, so the LBN_SELCHANGE that a
    // mouse click would cause is sent by hand. Without it nothing would be decoded.
    SendDlgItemMessage(m, lista, LB_SETCURSEL, static_cast<WPARAM>(rivi), 0);
    SendMessage(m, WM_COMMAND, MAKEWPARAM(lista, LBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(m, lista)));
  }
  LRESULT Rivin_Numero(HWND m, int rivi) {
    // The item data of a traffic row is its position within its own frame, counted from 0. That
    // lets a click on any row find the frame's first row, even after newer frames have moved it
    // down the list.
    return SendDlgItemMessage(m, OBID_LIIKENNE, LB_GETITEMDATA, static_cast<WPARAM>(rivi), 0);
  }
};

// ---- Opening --------------------------------------------------------------------------------

TEST_F(ObidMonitori, AvautuuPortinAsetuksin) {
  // The simulated reader has to be connected before the window opens, because the status line is
  // composed from the connection at that time. Its port number varies, so the expected text is
  // built from it.
  Tcp_Laite lukija;
  Yhdista_Tcp_Laitteeseen(lukija);
  Laite().LiputC = LAITE_C_KELLOLOKI;
  keraa_antennitiedot[PORTTI] = true;
  HWND m = Avaa();
  ASSERT_TRUE(IsWindow(m));
  char otsikko[64] = "";
  GetWindowText(m, otsikko, sizeof otsikko);
  EXPECT_STREQ(otsikko, "Feig portti");
  EXPECT_EQ(Teksti(m, OBID_INDEKSI), "3");
  EXPECT_EQ(Teksti(m, OBID_TILA), "OBID uses IP 127.0.0.1 : " + std::to_string(lukija.portti()));
  EXPECT_EQ(Teksti(m, OBID_POLLING), "250");
  EXPECT_EQ(Teksti(m, OBID_TIMEOUT), "0");
  EXPECT_EQ(Teksti(m, OBID_TAVUT), "4");
  EXPECT_EQ(Teksti(m, OBID_SHIFT), "0");
  EXPECT_EQ(IsDlgButtonChecked(m, OBID_KELLOLOKI), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(IsDlgButtonChecked(m, OBID_KERAA_ANTENNIT), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(IsDlgButtonChecked(m, OBID_EEPROM), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(IsDlgButtonChecked(m, OBID_NAYTA_POLLAUS), static_cast<UINT>(BST_UNCHECKED));
  EXPECT_EQ(IsDlgButtonChecked(m, OBID_BINAARI), static_cast<UINT>(BST_CHECKED));
  // A frame with several lines and a decoded read-data reply, for the picture.
  Vastaanota(m, Kehys(0x2B, 0, Kaksi(1) + Tavut{0, 0, 0x02, 0x06} + Aika(11, 22, 33456) + Tavut{0x84, 0x04, 0x03, 0x04, 0x30, 0x39} +
                                    Tavut{0x01, 0x40, 0x01, 0x00, 0, 0}));
  // Selecting the frame fills the block list: layout, time, transponder number, antenna. Row 2 of
  // that list is thus the transponder number.
  Valitse_Rivi(m, OBID_LIIKENNE, 0);
  Valitse_Rivi(m, OBID_LOHKOT, 2);
  pftest::SavePicture(m, "obid_monitori");
  // The close box ends the monitor and the port forgets it.
  SendMessage(m, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(m));
  EXPECT_EQ(Laite().ikkuna.load(), nullptr);
}

TEST_F(ObidMonitori, YhteysteksiJaKoodausvalinta) {
  const struct {
    std::uint8_t sarja;
    int numero;
    std::uint8_t koodaus;
    const char* teksti;
    int valinta;
  } tapaukset[] = {
      {YHTEYS_SARJA, 9, KOODAUS_ASCII, "OBID uses serial port COM9:", OBID_ASCII},
      {YHTEYS_SARJA, 12, KOODAUS_BCD, "OBID uses serial port \\\\.\\COM12:", OBID_BCD},
      {0, 10001, KOODAUS_EI_MUUTOSTA, "OBID is not connected", OBID_LAITE},
      {0, 10001, 'x', "OBID is not connected", OBID_LAITE},
  };
  for (const auto& t : tapaukset) {
    Laite().yhteysliput = t.sarja;
    Laite().porttinumero = t.numero;
    Laite().Koodaus_BCD = t.koodaus;
    HWND m = Avaa();
    ASSERT_TRUE(IsWindow(m)) << t.teksti;
    EXPECT_EQ(Teksti(m, OBID_TILA), t.teksti);
    EXPECT_EQ(IsDlgButtonChecked(m, t.valinta), static_cast<UINT>(BST_CHECKED)) << t.teksti;
    // The window must be gone before the next round, so that the next Avaa builds a new one from
    // the changed fields.
    pftest::Click(m, OBID_SULJE);
    pftest::Pump();
    EXPECT_FALSE(IsWindow(m));
  }
}

// Frames still queued to a monitor that closes are freed, never listed (the
// leak checker at exit sees one that is not).
TEST_F(ObidMonitori, SuljetulleJonotettuKehysVapautetaan) {
  HWND m = Avaa();
  // Nothing is pumped between these posts and the WM_CLOSE, which SendMessage delivers at once.
  // The close therefore overtakes both frames, and they are still waiting when the window is
  // destroyed.
  Laheta_Lohko(m, Tekstina(Kehys(0x2B, 0x84, {})));
  Laheta_Lohko(m, Tekstina(Kehys(0x32, 0x01, {})));
  SendMessage(m, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(m));
  EXPECT_EQ(Laite().ikkuna.load(), nullptr);
  pftest::Pump();
}

// ---- The traffic list and decoding -----------------------------------------------------------

TEST_F(ObidMonitori, PitkaKehysKolmelleRivilleJaDekoodataanKokonaan) {
  HWND m = Avaa();
  ASSERT_TRUE(IsWindow(m));
  // 130 bytes: 6 of header, 122 of data, the CRC.
  Tavut data(122);
  // The data counts upwards from 0 so that a row's first bytes tell where it was cut. A row holds
  // 64 bytes, or 128 hex digits. The second row starts at frame byte 64, which is data byte 64 - 6
  // = 58 = 0x3A, hence the "3A3B" expected below.
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<unsigned char>(i);
  const Tavut pitka = Kehys(0x80, 0, data);
  ASSERT_EQ(pitka.size(), 130u);
  Vastaanota(m, pitka);
  const std::vector<std::string> rivit = Rivit(m, OBID_LIIKENNE);
  ASSERT_EQ(rivit.size(), 3u);
  // The frame's last line on top.
  EXPECT_EQ(rivit[2].size(), 128u);
  EXPECT_EQ(rivit[2].substr(0, 12), "020082008000");
  EXPECT_EQ(rivit[1].size(), 128u);
  EXPECT_EQ(rivit[1].substr(0, 4), "3A3B");
  char crc[5];
  std::snprintf(crc, sizeof crc, "%02X%02X", pitka[128], pitka[129]);
  EXPECT_EQ(rivit[0], crc);
  // Rows are inserted at the top, so list position and row number run in opposite directions: the
  // frame's start is at position 2 with number 0, its CRC row at position 0 with number 2.
  EXPECT_EQ(Rivin_Numero(m, 2), 0);
  EXPECT_EQ(Rivin_Numero(m, 1), 1);
  EXPECT_EQ(Rivin_Numero(m, 0), 2);
  for (int rivi = 0; rivi < 3; ++rivi) {
    // The fields are spoiled before each selection; otherwise values left by the previous row
    // would satisfy the checks even if this row decoded nothing.
    SetDlgItemText(m, OBID_VIESTIN_PITUUS, "");
    SetDlgItemText(m, OBID_TILA, "x");
    CheckDlgButton(m, OBID_CRC_OK, BST_UNCHECKED);
    Valitse_Rivi(m, OBID_LIIKENNE, rivi);
    EXPECT_EQ(Teksti(m, OBID_VIESTIN_PITUUS), "130") << rivi;
    EXPECT_EQ(IsDlgButtonChecked(m, OBID_CRC_OK), static_cast<UINT>(BST_CHECKED)) << rivi;
    EXPECT_EQ(Teksti(m, OBID_TILA), "Read Configuration status OK ") << rivi;
  }
  // A newer frame goes above; the older one still decodes whole.
  Vastaanota(m, Kehys(0x85, 0x11, {}));
  ASSERT_EQ(Rivit(m, OBID_LIIKENNE).size(), 4u);
  Valitse_Rivi(m, OBID_LIIKENNE, 0);
  EXPECT_EQ(Teksti(m, OBID_TILA), "Set System Timerin status not OK (11)");
  // The new one-row frame has pushed the long frame to positions 1 to 3, so position 2 is its
  // middle row. Decoding must go back to the start of that frame and not run into the newer one.
  Valitse_Rivi(m, OBID_LIIKENNE, 2);
  EXPECT_EQ(Teksti(m, OBID_VIESTIN_PITUUS), "130");
  pftest::Click(m, OBID_TYHJAA);
  EXPECT_TRUE(Rivit(m, OBID_LIIKENNE).empty());
}

// A frame without data is eight bytes, so its CRC sits at indexes 6 and 7, low byte first.
// Flipping the low byte leaves the rest intact: the box stays unticked and the CRC field shows the
// value computed from the frame, not the one it carried.
TEST_F(ObidMonitori, VaaraCrcNaytetaanLaskettuna) {
  HWND m = Avaa();
  Tavut k = Kehys(0x85, 0, {});
  const unsigned char oikea_matala = k[6], oikea_korkea = k[7];
  k[6] ^= 0xFF;
  Vastaanota(m, k);
  Valitse_Rivi(m, OBID_LIIKENNE, 0);
  EXPECT_EQ(IsDlgButtonChecked(m, OBID_CRC_OK), static_cast<UINT>(BST_UNCHECKED));
  char odotettu[8];
  std::snprintf(odotettu, sizeof odotettu, "%02X %02X", oikea_matala, oikea_korkea);
  EXPECT_EQ(Teksti(m, OBID_CRC), odotettu);
}

TEST_F(ObidMonitori, KehyksenCrcJaTilat) {
  HWND m = Avaa();
  // Several of the cases are routine poll replies that the list hides by default. Were they hidden
  // here, row 0 would still be the previous frame and the wrong status text would be read.
  CheckDlgButton(m, OBID_NAYTA_POLLAUS, BST_CHECKED);
  const struct {
    Tavut kehys;
    const char* tila;
  } tapaukset[] = {
      {{0x02, 0x00, 0x07, 0x00, 0x32, 0x00, 0x73, 0x8B}, "Clear Data Buffer status OK "},
      {Kehys(0x32, 0x83, {}), "Clear Data Buffer status not OK (83)"},
      {Kehys(0x80, 0x01, {}), "Read Configuration status not OK (01)"},
      {Kehys(0x85, 0x00, {}), "Set System Timerin status OK "},
      {Kehys(0x22, 0x84, {}), "RF-Warning, too noisy"},
      {Kehys(0x22, 0x92, {}), "No valid data"},
      {Kehys(0x2B, 0x93, {}), "Data Buffer Overflow"},
      {Kehys(0x2B, 0x94, {}), "More Data"},
  };
  for (const auto& t : tapaukset) {
    Vastaanota(m, t.kehys);
    Valitse_Rivi(m, OBID_LIIKENNE, 0);
    EXPECT_EQ(Teksti(m, OBID_TILA), t.tila);
  }
  // The first frame's stated CRC bytes (0x73 0x8B) are wrong: the computed ones show.
  Valitse_Rivi(m, OBID_LIIKENNE, static_cast<int>(std::size(tapaukset)) - 1);
  EXPECT_EQ(IsDlgButtonChecked(m, OBID_CRC_OK), static_cast<UINT>(BST_UNCHECKED));
  EXPECT_EQ(Teksti(m, OBID_CRC), "15 D2");
}

TEST_F(ObidMonitori, PollauksetPiilossaIlmanNayttovalintaa) {
  HWND m = Avaa();
  // What counts as a routine poll depends on command and status together: 0x2B with 0x92 is
  // hidden, while 0x2B with 0x84 is listed further down, and 0x32 is hidden with status 0 but not
  // with 0x01.
  const Tavut pollaukset[] = {Kehys(0x22, 0x92, {}), Kehys(0x22, 0x84, {}), Kehys(0x2B, 0x92, {}), Kehys(0x32, 0, {})};
  for (const Tavut& k : pollaukset) {
    // A return of -1 reports a frame that was left out because of the poll setting. Bytes that do
    // not begin with 0x02 give 0 instead, yet add no row either.
    EXPECT_EQ(Listaa_Obid_Kehys(k.data(), static_cast<int>(k.size()), m, true, true), -1);
    Vastaanota(m, k);
  }
  EXPECT_TRUE(Rivit(m, OBID_LIIKENNE).empty());
  // Other statuses and bytes without STX.
  Vastaanota(m, Kehys(0x2B, 0x84, {}));
  Vastaanota(m, Kehys(0x32, 0x01, {}));
  const Tavut ei_stx = {0x05, 0x00, 0x07};
  EXPECT_EQ(Listaa_Obid_Kehys(ei_stx.data(), 3, m, true, true), 0);
  EXPECT_EQ(Rivit(m, OBID_LIIKENNE).size(), 2u);
  CheckDlgButton(m, OBID_NAYTA_POLLAUS, BST_CHECKED);
  for (const Tavut& k : pollaukset) Vastaanota(m, k);
  // Two rows were there already, and the four polls are now listed because the box is read when a
  // frame arrives. The ones hidden earlier do not come back.
  EXPECT_EQ(Rivit(m, OBID_LIIKENNE).size(), 6u);
}

TEST_F(ObidMonitori, JatkomerkitIlmanLippua) {
  HWND m = Avaa();
  // 6 header bytes, 70 data bytes and the CRC make 78 bytes, split into rows of 64 and 14. The
  // full row gets \" >>\" after its 128 digits to show that the frame goes on; the last row has 28
  // digits and no mark.
  const Tavut pitka = Kehys(0x80, 0, Tavut(70, 0xAA));
  EXPECT_EQ(Listaa_Obid_Kehys(pitka.data(), static_cast<int>(pitka.size()), m, false, false), 0);
  const std::vector<std::string> rivit = Rivit(m, OBID_LIIKENNE);
  ASSERT_EQ(rivit.size(), 2u);
  EXPECT_EQ(rivit[1].substr(128), " >>");
  EXPECT_EQ(rivit[0].size(), 2u * 14);
}

TEST_F(ObidMonitori, LukuvastauksenLohkotJaNiidenArvot) {
  HWND m = Avaa();
  // One record with date, time, identifier, two antenna reads with a count, signal; one with an antenna read.
  const Tavut tietue1 = Tavut{0, 0, 0x46, 0x07} + Tavut{20, 24, 5, 3, 0} + Aika(11, 22, 33456) +
                        Tavut{0x84, 0x04, 0x05, 0x04, 0x00, 0x01, 0xE2, 0x40} +
                        Tavut{0x02, 0x11, 0x40, 0x01, 0x00, 0x00, 0x00, 0x12, 0x30, 0x02, 0x00, 0x00} + Tavut{1, 2, 3, 4};
  // The third and fourth layout bytes say which fields follow. In the fourth, 0x01 is the date,
  // 0x02 the time and 0x04 the identifier; in the third, 0x02 is antenna data, 0x04 puts a read
  // count before it and 0x40 is the signal. So 0x46 0x07 has all of these, and 0x02 0x00 only a
  // single antenna read without a count.
  const Tavut tietue2 = Tavut{0, 0, 0x02, 0x00} + Tavut{0x21, 0x55, 0x04, 0x00, 0, 0};
  Vastaanota(m, Kehys(0x2B, 0, Kaksi(2) + tietue1 + tietue2));
  Valitse_Rivi(m, OBID_LIIKENNE, 0);
  EXPECT_EQ(Teksti(m, OBID_LOHKOJA), "2");
  EXPECT_EQ(Rivit(m, OBID_LOHKOT),
            (std::vector<std::string>{"Record layout: 00004607", "Date: 1418050300", "Time: 0B1682B0",
                                      "Transponder number: 840405040001E240",
                                      "Antenna: 021140010000001230020000", "Signal: 01020304",
                                      "Record layout: 00000200", "Antenna: 215504000000"}));
  // Worked values: date bytes 20, 24, 5, 3 read as 3.5.2024. Time 0B 16 82B0 is hour 11, minute 22
  // and 0x82B0 = 33456 milliseconds into the minute. Identifier bytes 0001E240 are 123456. In the
  // antenna block 0x55 is RSSI 85 and 0x0400 gives a phase of 90 degrees.
  const struct {
    int rivi;
    const char* tyyppi;
    const char* arvo;
    const char* pituus;
  } lohkot[] = {
      {1, "Date", " 3. 5.2024", "5"},
      {2, "Time", "11:22:33.456", "4"},
      {3, "Transponder number", "123456", "8"},
      {7, "Antenna", "RSSI=85, Phase Angel= 90.000", "6"},
  };
  for (const auto& l : lohkot) {
    Valitse_Rivi(m, OBID_LOHKOT, l.rivi);
    EXPECT_EQ(Teksti(m, OBID_LOHKON_TYYPPI), l.tyyppi);
    EXPECT_EQ(Teksti(m, OBID_LOHKON_ARVO), l.arvo) << l.tyyppi;
    EXPECT_EQ(Teksti(m, OBID_LOHKON_PITUUS), l.pituus) << l.tyyppi;
  }
  // The identifier block starts with its type 84 and the byte 04, then a length and a coding byte.
  // The length 5 covers the coding byte and the four identifier bytes, so the whole block is 3 + 5
  // = 8 bytes.
  Valitse_Rivi(m, OBID_LOHKOT, 3);
  EXPECT_EQ(Teksti(m, OBID_TR_TYPE), "84");
  EXPECT_EQ(Teksti(m, OBID_IDDT), "04");
  EXPECT_EQ(Teksti(m, OBID_PITUUS), "5");
  EXPECT_EQ(Teksti(m, OBID_KOODAUS), "4");
  EXPECT_EQ(Teksti(m, OBID_LOHKON_HEKSA), "840405040001E240");
  // The first antenna byte holds two numbers: of 0x21, the low half 1 is the internal antenna and
  // the high half 2 the external one.
  Valitse_Rivi(m, OBID_LOHKOT, 7);
  EXPECT_EQ(Teksti(m, OBID_SISAINEN), "1");
  EXPECT_EQ(Teksti(m, OBID_ULKOINEN), "2");
  // A line without its colon.
  Nayta_Obid_Lohko(PORTTI, static_cast<int>(std::strlen("ABCDEF")), "ABCDEF", m, OBID_LOHKO_AIKA);
  EXPECT_EQ(Teksti(m, OBID_LOHKON_TYYPPI), "Wrong format");
}

TEST_F(ObidMonitori, PuskurivastauksenTietueet) {
  HWND m = Avaa();
  // Flags: identifiers and times, one more flag byte; two records.
  const Tavut tietue1 = Kaksi(13) + Tavut{0x84, 0x04, 0x03, 0x04, 0x30, 0x39} + Aika(9, 8, 7006) + Tavut{0xEE};
  // A record's length includes its own two bytes: 2 + 5 identifier + 4 time + 1 = 12, and 13 for
  // the record before it, whose identifier is one byte longer. The 0xEE at the end matches no
  // listed field; the length is what carries the decoder past it to the next record.
  const Tavut tietue2 = Kaksi(12) + Tavut{0x84, 0x04, 0x02, 0x04, 0x07} + Aika(9, 8, 7007) + Tavut{0xEE};
  // In the flag byte 0x91, 0x80 says that another flag byte follows, 0x10 that records have a time
  // and 0x01 that they have an identifier.
  Vastaanota(m, Kehys(0x22, 0, Tavut{0x91, 0x00} + Kaksi(2) + tietue1 + tietue2));
  Valitse_Rivi(m, OBID_LIIKENNE, 0);
  EXPECT_EQ(Teksti(m, OBID_LOHKOJA), "2");
  // The length field is overwritten record by record, so it ends up with the 12 of the last one
  // and not the 13 of the first.
  EXPECT_EQ(Teksti(m, OBID_LOHKON_PITUUS), "12");
  EXPECT_EQ(Rivit(m, OBID_LOHKOT), (std::vector<std::string>{"Transponder number: 840403043039", "Time: 09081B5E",
                                                              "Transponder number: 8404020407", "Time: 09081B5F"}));
}

// Every length a frame states is bounded by the bytes it has (the sanitizer
// catches a read past them).
TEST_F(ObidMonitori, KehyksenPituudetRajataanTavuihin) {
  HWND m = Avaa();
  // Each frame has a valid outer length and CRC, but a count or length inside it claims more than
  // is there. The decoder is expected to list the bytes present and stop. Where even the count is
  // cut off, the block list must come out empty, which also shows that the previous case's rows
  // were cleared.
  const struct {
    Tavut kehys;
    std::vector<std::string> lohkot;
  } tapaukset[] = {
      // Identifier length 200 in a short record.
      {Kehys(0x2B, 0, Kaksi(1) + Tavut{0, 0, 0x00, 0x04, 0x84, 0x04, 0xC8, 0x04, 0x01}),
       {"Record layout: 00000004", "Transponder number: 8404C80401"}},
      // User fields 255 x 256 x 255 bytes.
      {Kehys(0x2B, 0, Kaksi(1) + Tavut{0, 0, 0x00, 0x40, 0x01, 0x02, 0xFF, 0xFF, 0xFF}),
       {"Record layout: 00000040", "User fields: 0102FFFFFF"}},
      // 255 antenna reads announced, one there.
      {Kehys(0x2B, 0, Kaksi(1) + Tavut{0, 0, 0x06, 0x00, 0xFF, 0x01, 0x02, 0x03}),
       {"Record layout: 00000600", "Antenna: FF010203"}},
      // 300 records announced, one whole.
      {Kehys(0x2B, 0, Kaksi(300) + Tavut{0, 0, 0x40, 0x00, 1, 2, 3, 4, 9}),
       {"Record layout: 00004000", "Signal: 01020304"}},
      // A read-buffer record claiming 0x4000 bytes, its identifier 0x80.
      {Kehys(0x22, 0, Tavut{0x01} + Kaksi(1) + Kaksi(0x4000) + Tavut{0x84, 0x04, 0x80, 0x04}),
       {"Transponder number: 84048004"}},
      // Counts past the frame's end.
      {Kehys(0x22, 0, Tavut{0x81}), {}},
      {Kehys(0x2B, 0, Tavut{0x00}), {}},
  };
  for (const auto& t : tapaukset) {
    Vastaanota(m, t.kehys);
    Valitse_Rivi(m, OBID_LIIKENNE, 0);
    EXPECT_EQ(Rivit(m, OBID_LOHKOT), t.lohkot);
  }
  // Blocks shorter than their kind needs show what there is.
  Nayta_Obid_Lohko(PORTTI, static_cast<int>(std::strlen("Transponder number: 8404")), "Transponder number: 8404", m, OBID_LOHKO_TUNNISTE);
  EXPECT_EQ(Teksti(m, OBID_LOHKON_PITUUS), "2");
  Nayta_Obid_Lohko(PORTTI, static_cast<int>(std::strlen("Transponder number: 840409")), "Transponder number: 840409", m, OBID_LOHKO_TUNNISTE);
  SetDlgItemText(m, OBID_LOHKON_ARVO, "");
  // The block claims 9 bytes after the length, but only the coding byte 04 and one identifier byte
  // are there. The value is made from that single byte, 01, giving \"1\".
  Nayta_Obid_Lohko(PORTTI, static_cast<int>(std::strlen("Transponder number: 8404090401")), "Transponder number: 8404090401", m, OBID_LOHKO_TUNNISTE);
  EXPECT_EQ(Teksti(m, OBID_LOHKON_ARVO), "1");
  // Cleared once for the three calls below. The time lacks its milliseconds, the date has only one
  // byte and the antenna block is 5 bytes instead of 6, so none of them may write a value.
  SetDlgItemText(m, OBID_LOHKON_ARVO, "");
  Nayta_Obid_Lohko(PORTTI, static_cast<int>(std::strlen("Time: 0B16")), "Time: 0B16", m, OBID_LOHKO_AIKA);
  Nayta_Obid_Lohko(PORTTI, static_cast<int>(std::strlen("Date: 14")), "Date: 14", m, OBID_LOHKO_PAIVAYS);
  Nayta_Obid_Lohko(PORTTI, static_cast<int>(std::strlen("Antenna: 0102030405")), "Antenna: 0102030405", m, OBID_LOHKO_ANTENNI);
  EXPECT_EQ(Teksti(m, OBID_LOHKON_ARVO), "");
}

// ---- Settings and statistics -----------------------------------------------------------------

TEST_F(ObidMonitori, AsetuksetPorttiin) {
  HWND m = Avaa();
  // Set to 1 by hand so that a drop to 0 shows that a button marked the settings as unsaved.
  // Polling and time-out take effect on the port without doing so, while coding and the log flag
  // do mark them.
  asetukset_tallessa = 1;
  SetDlgItemText(m, OBID_POLLING, "400");
  pftest::Click(m, OBID_POLLING_MUUTA);
  EXPECT_EQ(Laite().Polling, 400);
  SetDlgItemText(m, OBID_TIMEOUT, "2500");
  pftest::Click(m, OBID_TIMEOUT_MUUTA);
  EXPECT_EQ(Laite().TimeOut, 2500);
  EXPECT_EQ(asetukset_tallessa, 1);
  CheckRadioButton(m, OBID_ASCII, OBID_LAITE, OBID_BCD);
  // An identifier size of 1 is not accepted: the port gets 8 and the field is rewritten to match.
  // The 5 entered further down is taken as it is.
  SetDlgItemText(m, OBID_TAVUT, "1");
  SetDlgItemText(m, OBID_SHIFT, "2");
  pftest::Click(m, OBID_KOODAUS_MUUTA);
  EXPECT_EQ(Laite().Koodaus_BCD, KOODAUS_BCD);
  EXPECT_EQ(Laite().Tunnistintavut, 8);
  EXPECT_EQ(Teksti(m, OBID_TAVUT), "8");
  EXPECT_EQ(Laite().Tunnistinshift, 2);
  EXPECT_EQ(asetukset_tallessa, 0);
  CheckRadioButton(m, OBID_ASCII, OBID_LAITE, OBID_LAITE);
  SetDlgItemText(m, OBID_TAVUT, "5");
  pftest::Click(m, OBID_KOODAUS_MUUTA);
  EXPECT_EQ(Laite().Koodaus_BCD, KOODAUS_EI_MUUTOSTA);
  EXPECT_EQ(Laite().Tunnistintavut, 5);
  // The coding change has already dropped the marker to 0, so it is set again before the log box
  // is tested.
  asetukset_tallessa = 1;
  pftest::Click(m, OBID_KELLOLOKI);
  EXPECT_EQ(Laite().LiputC & LAITE_C_KELLOLOKI, LAITE_C_KELLOLOKI);
  EXPECT_EQ(asetukset_tallessa, 0);
  pftest::Click(m, OBID_KELLOLOKI);
  EXPECT_EQ(Laite().LiputC & LAITE_C_KELLOLOKI, 0);
  pftest::Click(m, OBID_KERAA_ANTENNIT);
  EXPECT_TRUE(keraa_antennitiedot[PORTTI]);
  pftest::Click(m, OBID_KERAA_ANTENNIT);
  EXPECT_FALSE(keraa_antennitiedot[PORTTI]);
}

TEST_F(ObidMonitori, AntennitilastoNaytetaanJaNollataan) {
  // For each antenna tilastoB holds the number of reads, tilastoA the sum of their RSSI values and
  // tilastoC the last one. The average is A / B: 250 / 4 = 62.50 and 100 / 3 = 33.33. Index 2 is
  // left at zero, and with no reads there is no division, only \"no reads\". Antennas are numbered
  // from 1 on screen.
  Kellolaite& l = Laite();
  l.tilastoB[0] = 4;
  l.tilastoA[0] = 250;
  l.tilastoC[0] = 70;
  l.tilastoB[1] = 1;
  l.tilastoA[1] = 33;
  l.tilastoC[1] = 33;
  l.tilastoB[3] = 3;
  l.tilastoA[3] = 100;
  l.tilastoC[3] = 31;
  HWND m = Avaa();
  // A leftover line that must disappear, since the statistics share the list with the decoded
  // blocks and replace its contents.
  SendDlgItemMessage(m, OBID_LOHKOT, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("old"));
  pftest::Click(m, OBID_NAYTA_ANTENNIT);
  EXPECT_EQ(Rivit(m, OBID_LOHKOT),
            (std::vector<std::string>{"Antenna 1: 4 reads, average RSSI      62.50, last 70",
                                      "Antenna 2: 1 reads, average RSSI      33.00, last 33", "Antenna 3: no reads ",
                                      "Antenna 4: 3 reads, average RSSI      33.33, last 31"}));
  pftest::Click(m, OBID_NOLLAA_ANTENNIT);
  for (int a = 0; a < 4; ++a) {
    EXPECT_EQ(l.tilastoA[a], 0);
    EXPECT_EQ(l.tilastoB[a], 0u);
    EXPECT_EQ(l.tilastoC[a], 0u);
  }
  pftest::Click(m, OBID_NAYTA_ANTENNIT);
  EXPECT_EQ(Rivit(m, OBID_LOHKOT)[2], "Antenna 3: no reads ");
}

// ---- Commands through the reader thread's pause ------------------------------------------------

// A reader thread that only answers the pause request: 24 becomes 25.
class Taukovastaaja {
 public:
  explicit Taukovastaaja(Kellolaite& l)
      : saie_([&l, this] {
          while (!loppu_) {
            // Reset on every round, because a failed compare_exchange_strong overwrites it with
            // the state it found, and the next round would then match that state instead of a
            // pause request.
            int pyydetty = LUKIJA_TAUKO_PYYDETTY;
            // The exchange acts only on a pause request, so the running state that the monitor
            // sets afterwards is not overwritten. Each success counts as one pause.
            if (l.tila.compare_exchange_strong(pyydetty, LUKIJA_TAUOLLA)) ++taukoja_;
            Sleep(5);
          }
        }) {}
  ~Taukovastaaja() {
    // The loop has to be told to end before the join, or the join would wait for ever. The device
    // entry is held by reference and must outlive this object.
    loppu_ = true;
    saie_.join();
  }
  int taukoja() const { return taukoja_; }

 private:
  std::atomic<bool> loppu_{false};
  std::atomic<int> taukoja_{0};
  // Declared last on purpose of order: members are constructed in declaration order, and the
  // thread reads loppu_ and taukoja_ as soon as it starts.
  std::thread saie_;
};

TEST_F(ObidMonitori, KyselyLukeeAsetuslohkotJaKellon) {
  Sokettipari();
  Laite().Polling = 0;
  Laite().tila = LUKIJA_KAYNNISSA;
  HWND m = Avaa();
  // The four configuration replies of 22 bytes, then the Feig's clock reply
  // with its date before the time (all of it read, none left for the thread).
  Tavut osoite(14, 0);
  // Address bytes come first, and the port is at indexes 8 and 9, high byte first: 0x2711 = 10001.
  // In the next reply 0x0102 = 258 is shown multiplied by 100, as 25800.
  osoite[0] = 192, osoite[1] = 168, osoite[2] = 1, osoite[3] = 20, osoite[8] = 0x27, osoite[9] = 0x11;
  Tavut voimassa(14, 0);
  voimassa[0] = 0x01, voimassa[1] = 0x02;
  Tavut liput(14, 0);
  liput[0] = 0x21;
  Tavut ilmoitus(14, 0);
  ilmoitus[13] = 0x40;
  // The replies are queued before the click because the query runs inside it on this same thread.
  // They must stand in the order the monitor asks for them, since it takes the next frame as the
  // answer to its latest request.
  Vastapaahan(Kehys(0x80, 0, osoite) + Kehys(0x80, 0, voimassa) + Kehys(0x80, 0, liput) + Kehys(0x80, 0, ilmoitus) +
              Kehys(0x86, 0, Tavut{20, 24, 5, 3, 0} + Aika(9, 8, 7006)));
  Laite().Polling = 0;
  // Blanked so that the \"0\" checked below can only come from the query refreshing the field.
  SetDlgItemText(m, OBID_POLLING, "");
  {
    Taukovastaaja vastaaja(Laite());
    pftest::Click(m, OBID_KYSY);
    // All five requests go out under one pause; the thread is not released and stopped again
    // between them.
    EXPECT_EQ(vastaaja.taukoja(), 1);
  }
  EXPECT_EQ(Laite().tila.load(), LUKIJA_KAYNNISSA);
  EXPECT_EQ(Teksti(m, OBID_POLLING), "0");
  EXPECT_EQ(Teksti(m, OBID_OSOITE), "192.168.1.20 : 10001 ");
  EXPECT_EQ(Teksti(m, OBID_VOIMASSA), "25800");
  EXPECT_EQ(IsDlgButtonChecked(m, OBID_AJASTIN), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(IsDlgButtonChecked(m, OBID_ANTENNI), static_cast<UINT>(BST_UNCHECKED));
  EXPECT_EQ(IsDlgButtonChecked(m, OBID_SNR), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(IsDlgButtonChecked(m, OBID_ILMOITUSTILA), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(Teksti(m, OBID_KELLO), "9:08:07.006");
  // EEPROM blocks 168, 140, 139, 129, then the clock request.
  auto lohko = [](unsigned char n) {
    // A block request is eight bytes: the command 0x80, the block number and a CRC over the first
    // six bytes, appended low byte first.
    unsigned char k[8] = {0x02, 0x00, 0x08, 0xFF, 0x80, n};
    const std::uint16_t crc = Laske_Feig_Crc(k, 6);
    return Tavut{k[0], k[1], k[2], k[3], k[4], k[5], static_cast<unsigned char>(crc), static_cast<unsigned char>(crc >> 8)};
  };
  EXPECT_EQ(Lahetetyt(), Tekstina(lohko(168) + lohko(140) + lohko(139) + lohko(129) + KELLOKYSELY));
  char jaanyt;
  // A non-blocking read finding nothing shows that the 17-byte clock reply was consumed to its
  // end. Leftover bytes would be taken by the reader thread as the start of its next frame.
  EXPECT_EQ(::recv(Laite().soketti, &jaanyt, 1, MSG_DONTWAIT), -1);
  // RAM blocks; replies that cannot be read leave the fields as they are.
  CheckRadioButton(m, OBID_EEPROM, OBID_RAM, OBID_RAM);
  // Only one reply is supplied, and it has an error status, so none of the requests gets a usable
  // answer. All five are still sent.
  Vastapaahan(Kehys(0x80, 0x01, osoite));
  {
    Taukovastaaja vastaaja(Laite());
    pftest::Click(m, OBID_KYSY);
  }
  // The RAM copies have the same block numbers without the 0x80 bit: 168 - 128 = 40, 140 - 128 =
  // 12, and so on.
  EXPECT_EQ(Lahetetyt(), Tekstina(lohko(40) + lohko(12) + lohko(11) + lohko(1) + KELLOKYSELY));
  EXPECT_EQ(Teksti(m, OBID_OSOITE), "192.168.1.20 : 10001 ");
  EXPECT_EQ(Teksti(m, OBID_VOIMASSA), "25800");
  // Unlike the address and validity fields, the clock is rewritten on failure: a failed read gives
  // 0, which is shown as midnight.
  EXPECT_EQ(Teksti(m, OBID_KELLO), "0:00:00.000");
}

TEST_F(ObidMonitori, KomentoVainKaynnissaOlevalle) {
  Sokettipari();
  HWND m = Avaa();
  // Covers states where no reader thread is there to give up the socket, where it is only
  // starting, where it is paused already and a negative one. The buttons must leave the state as
  // it is, send nothing and show no message.
  for (int tila : {0, LUKIJA_ALOITETTU, LUKIJA_TAUOLLA, -32}) {
    Laite().tila = tila;
    for (int nappi : {OBID_KYSY, OBID_ASETA_KELLO, OBID_KYSY_KELLO, OBID_NOLLAA, OBID_TYHJENNA_PUSKURI})
      pftest::Click(m, nappi);
    EXPECT_EQ(Laite().tila.load(), tila);
  }
  EXPECT_EQ(Lahetetyt(), "");
  EXPECT_TRUE(vastaaja_.shown.empty());
}

TEST_F(ObidMonitori, JumittunutLukijaJatetaanRajan_Jalkeen) {
  Sokettipari();
  Laite().tila = LUKIJA_KAYNNISSA;  // no thread to answer the pause
  HWND m = Avaa();
  // The answer to the message box is queued before the click, because the box appears while the
  // click is still being handled.
  vastaaja_.Queue(IDOK);
  pftest::Click(m, OBID_NOLLAA);
  // After giving up, the monitor withdraws its request by setting the running state again; a state
  // left at the request would make a thread that woke up later pause with nobody to release it.
  EXPECT_EQ(Laite().tila.load(), LUKIJA_KAYNNISSA);
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].text, "Reader did not pause for the command; nothing was sent");
  EXPECT_EQ(Lahetetyt(), "");
}

TEST_F(ObidMonitori, KomennotKeskeyttavatFeiginLukijan) {
  Tcp_Laite lukija;
  Yhdista_Tcp_Laitteeseen(lukija);
  Kaynnista(Lue_Feig_saie);
  // The thread has to be brought as far as polling before the monitor is opened: it sends the
  // initialisation, gets its reply and then sends the first read request, which is left unanswered
  // for the first command.
  ASSERT_TRUE(Odota_Kehysta(lukija, ALUSTUS));
  ASSERT_TRUE(lukija.Kirjoita(Tekstina(Kehys(0x33, 0, {}))));
  ASSERT_TRUE(Odota_Kehysta(lukija, LUKUPYYNTO));
  HWND m = Avaa();
  ASSERT_TRUE(IsWindow(m));
  // The simulated reader: it answers the outstanding poll once the monitor
  // asks for the pause, then the command.
  auto komento = [&](int nappi, const Tavut& odotettu, const Tavut& vastaus) {
    std::atomic<bool> saatu{false};
    // The click keeps the UI thread busy until the command is finished, so the reader's side of
    // the exchange needs a thread of its own. It is joined before saatu is checked.
    std::thread lukijan_puoli([&] {
      // Off the UI thread: waits without pumping.
      if (!Odota_Ehtoa([this] { return Laite().tila.load() == LUKIJA_TAUKO_PYYDETTY; }, 10000, [] {}))
        return;
      lukija.Kirjoita(Tekstina(Kehys(0x32, 0, {})));
      if (!Odota_Kehysta(lukija, odotettu)) return;
      saatu = true;
      lukija.Kirjoita(Tekstina(vastaus));
    });
    pftest::Click(m, nappi);
    lukijan_puoli.join();
    EXPECT_TRUE(saatu) << nappi;
    EXPECT_EQ(Laite().tila.load(), LUKIJA_KAYNNISSA) << nappi;
    // Polling goes on.
    EXPECT_TRUE(Odota_Kehysta(lukija, LUKUPYYNTO)) << nappi;
  };
  komento(OBID_KYSY_KELLO, KELLOKYSELY, Kehys(0x86, 0, Tavut{20, 24, 5, 3, 0} + Aika(12, 34, 56789)));
  EXPECT_EQ(Teksti(m, OBID_KELLO), "12:34:56.789");
  komento(OBID_NOLLAA, NOLLAUS, Kehys(0x63, 0, {}));
  komento(OBID_TYHJENNA_PUSKURI, ALUSTUS, Kehys(0x33, 0, {}));
  // Passings flow again: a read-data reply's tag reaches the intake, which
  // forwards channel Q to the other PCs without handling it here.
  char pilveen[sizeof Pilveen], suodatus[sizeof Suodatus];
  // Forwarding is controlled by process-wide settings, so they are saved here and put back before
  // the final check.
  std::memcpy(pilveen, Pilveen, sizeof Pilveen);
  std::memcpy(suodatus, Suodatus, sizeof Suodatus);
  const int yhteyksia = lahetysyhteyksia;
  std::memset(Pilveen, 0, sizeof Pilveen);
  std::memset(Suodatus, 0, sizeof Suodatus);
  Pilveen[0] = 'Q';
  Suodatus[0] = 'Q';
  lahetysyhteyksia = 1;
  Laite().Vakioaikakanava = 'Q';
  Laite().Koodaus_BCD = KOODAUS_BINAARI;
  Tyhjenna_Verkkojono();
  ASSERT_TRUE(lukija.Kirjoita(
      Tekstina(Kehys(0x2B, 0, Kaksi(1) + Tavut{0, 0, 0x00, 0x06} + Aika(11, 22, 33456) + Tavut{0x84, 0x04, 0x02, 0x30, 0x39}))));
  // The thread asks for the buffer to be cleared after a read-data reply. Waiting for that request
  // gives the tag time to reach the network queue before the queue is read. The identifier bytes
  // 0x30 0x39 make 12345.
  ASSERT_TRUE(Odota_Kehysta(lukija, {0x02, 0x00, 0x07, 0xFF, 0x32, 0x54, 0x47}));
  const std::vector<std::string> jono = Verkkojono();
  std::memcpy(Pilveen, pilveen, sizeof Pilveen);
  std::memcpy(Suodatus, suodatus, sizeof Suodatus);
  lahetysyhteyksia = yhteyksia;
  Tyhjenna_Verkkojono();
  EXPECT_EQ(jono, std::vector<std::string>{
                      "<valitys><aika>11:22:33.456</aika><kanava>Q</kanava><tunniste>12345</tunniste></valitys>"});
}

// A reader that answers every poll with "No valid data" holds the socket for
// three time-outs in a row (the no-data pause, a wait that runs out, the
// pause after it) before the thread comes round to the pause: the monitor
// waits that long rather than giving up on a working reader.
TEST_F(ObidMonitori, KomentoOdottaaKolmenAikakatkaisunKierroksen) {
  Tcp_Laite lukija;
  Yhdista_Tcp_Laitteeseen(lukija);
  Laite().TimeOut = 5000;
  Kaynnista(Lue_Feig_saie);
  ASSERT_TRUE(Odota_Kehysta(lukija, ALUSTUS));
  ASSERT_TRUE(lukija.Kirjoita(Tekstina(Kehys(0x33, 0, {}))));
  ASSERT_TRUE(Odota_Kehysta(lukija, LUKUPYYNTO));
  HWND m = Avaa();
  ASSERT_TRUE(IsWindow(m));
  std::atomic<bool> saatu{false};
  std::thread lukijan_puoli([&] {
    // The command may come only after several time-outs, longer than one wait for a frame lasts,
    // so the wait is repeated up to four times and stops as soon as the command is seen.
    for (int kerta = 0; kerta < 4 && !saatu; ++kerta) saatu = Odota_Kehysta(lukija, NOLLAUS);
    if (saatu) lukija.Kirjoita(Tekstina(Kehys(0x63, 0, {})));
  });
  // Sent before the click, so that the thread is already in its no-data pause when the monitor
  // asks for the socket.
  ASSERT_TRUE(lukija.Kirjoita(Tekstina(Kehys(0x2B, 0x92, {}))));
  pftest::Click(m, OBID_NOLLAA);
  lukijan_puoli.join();
  EXPECT_TRUE(saatu);
  EXPECT_TRUE(vastaaja_.shown.empty());
  EXPECT_EQ(Laite().tila.load(), LUKIJA_KAYNNISSA);
}

// Passings that reach the reader thread while the monitor waits for the
// pause are accepted meanwhile: the thread is not held up handing each one
// over, and the command goes through.
TEST_F(ObidMonitori, OhituksetKulkevatTaukoaOdotettaessa) {
  Tcp_Laite lukija;
  Yhdista_Tcp_Laitteeseen(lukija);
  Kaynnista(Lue_Feig_saie);
  ASSERT_TRUE(Odota_Kehysta(lukija, ALUSTUS));
  ASSERT_TRUE(lukija.Kirjoita(Tekstina(Kehys(0x33, 0, {}))));
  ASSERT_TRUE(Odota_Kehysta(lukija, LUKUPYYNTO));
  HWND m = Avaa();
  ASSERT_TRUE(IsWindow(m));
  Tavut tietueet;
  // The loop must produce as many records as the Kaksi(6) count in the reply states. Each has a
  // different last identifier byte, so they are six separate tags.
  for (unsigned char tunniste = 1; tunniste <= 6; ++tunniste)
    tietueet = tietueet + Tavut{0, 0, 0x00, 0x04, 0x84, 0x04, 0x02, 0x10, tunniste};
  std::atomic<bool> saatu{false};
  std::thread lukijan_puoli([&] {
    if (!Odota_Ehtoa([this] { return Laite().tila.load() == LUKIJA_TAUKO_PYYDETTY; }, 10000, [] {})) return;
    lukija.Kirjoita(Tekstina(Kehys(0x2B, 0, Kaksi(6) + tietueet)));
    bool tyhjennys = false;
    // The clear request must be seen and answered before the command can follow: the thread
    // finishes its exchange with the reader first and only then grants the pause.
    for (int kerta = 0; kerta < 2 && !tyhjennys; ++kerta)
      tyhjennys = Odota_Kehysta(lukija, {0x02, 0x00, 0x07, 0xFF, 0x32, 0x54, 0x47});
    if (!tyhjennys) return;
    lukija.Kirjoita(Tekstina(Kehys(0x32, 0, {})));
    saatu = Odota_Kehysta(lukija, NOLLAUS);
    if (saatu) lukija.Kirjoita(Tekstina(Kehys(0x63, 0, {})));
  });
  pftest::Click(m, OBID_NOLLAA);
  lukijan_puoli.join();
  EXPECT_TRUE(saatu);
  // The intake may beep for the unknown tags; no message box is shown.
  EXPECT_TRUE(vastaaja_.Texts().empty());
  EXPECT_EQ(Laite().tila.load(), LUKIJA_KAYNNISSA);
}

TEST_F(ObidMonitori, KellonAsetusJaVirhe) {
  Sokettipari();
  Laite().Laitemalli = 461;
  Laite().tila = LUKIJA_KAYNNISSA;
  HWND m = Avaa();
  // The time starts after command 0x85: 0x0A is hour 10, 0x05 minute 5 and 0x0C30 = 3120
  // milliseconds, so 10:05:03.120. The same frame is expected from both clicks.
  const Tavut kellokehys = {0x02, 0x00, 0x0B, 0xFF, 0x85, 0x0A, 0x05, 0x0C, 0x30, 0x7B, 0x8F};
  // The reply is queued before the click, which reads it before returning. A status of 0 leaves
  // the clock field empty; the refusal with status 0x01 below writes \"Conn aborted\" there, and
  // the running state is restored after both.
  Vastapaahan(Kehys(0x85, 0, {}));
  SetDlgItemText(m, OBID_KELLO, "");
  {
    Taukovastaaja vastaaja(Laite());
    pftest::Click(m, OBID_ASETA_KELLO);
  }
  EXPECT_EQ(Lahetetyt(), Tekstina(kellokehys));
  EXPECT_EQ(Teksti(m, OBID_KELLO), "");
  // A refusing reader.
  Vastapaahan(Kehys(0x85, 0x01, {}));
  {
    Taukovastaaja vastaaja(Laite());
    pftest::Click(m, OBID_ASETA_KELLO);
  }
  EXPECT_EQ(Lahetetyt(), Tekstina(kellokehys));
  EXPECT_EQ(Teksti(m, OBID_KELLO), "Conn aborted");
  EXPECT_EQ(Laite().tila.load(), LUKIJA_KAYNNISSA);
}

// Calls the clock reader directly on a socket pair without the dialog fixture, and so resets the
// device table itself at both ends.
TEST(FeigKello, PitkastaVastauksestaJaLyhyesta) {
  // The Feig's 17-byte reply has its time after the date.
  int s[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, s), 0);
  Nollaa_Kellolaitteet();
  kellolaitteet[PORTTI].soketti = s[0];
  kellolaitteet[PORTTI].tila = 13;
  const Tavut pitka = Kehys(0x86, 0, Tavut{20, 24, 5, 3, 0} + Aika(9, 8, 7006));
  ASSERT_EQ(pitka.size(), 17u);
  ASSERT_EQ(::send(s[1], pitka.data(), pitka.size(), 0), 17);
  // Milliseconds since midnight: 9 x 3600000 + 8 x 60000 + 7006 = 32887006.
  EXPECT_EQ(Lue_Feig_Kello(PORTTI), 32887006);
  // A reply too short to hold the time, and one with an error status.
  const Tavut lyhyt = Kehys(0x86, 0, Aika(9, 8, 7006));
  ASSERT_EQ(::send(s[1], lyhyt.data(), lyhyt.size(), 0), static_cast<ssize_t>(lyhyt.size()));
  EXPECT_EQ(Lue_Feig_Kello(PORTTI), 0);
  // The same length and contents as the good reply apart from the status and CRC, so here it is
  // the status that makes the result 0.
  const Tavut virhe = Kehys(0x86, 0x84, Tavut{20, 24, 5, 3, 0} + Aika(9, 8, 7006));
  ASSERT_EQ(::send(s[1], virhe.data(), virhe.size(), 0), 17);
  EXPECT_EQ(Lue_Feig_Kello(PORTTI), 0);
  ::close(s[0]);
  ::close(s[1]);
  Nollaa_Kellolaitteet();
}

}  // namespace
