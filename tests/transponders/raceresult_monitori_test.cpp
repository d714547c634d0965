// The race|result monitors: RACERESULT against a decoder simulated on
// 127.0.0.1 and RACERESULTUSB against a USB Timing Box on a pseudo-terminal,
// their commands read back byte for byte (with the DTR pulses), the lines
// listed and a chosen line split into fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "devices/monitoritesti.h"
#include "devices/monitorit.h"
#include "devices/porttitesti.h"
#include "platform/comm.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/socket.h"
#include "platform/testing.h"
#include "racedata/paivamaarat.h"
#include "resources/resurssit.h"
#include "support/laitesimulaattori.h"
#include "support/odotus.h"
#include "transponders/raceresult_monitori.h"

namespace {

constexpr int PORTTI = 6;
constexpr UINT WM_LAITEMONITORI = WM_APP + 133;
constexpr int DEKOODERI = 464;
constexpr int USB_BOX = 468;

// 2024-05-03 10:05:03 UTC, then a second on at every later reading.
constexpr std::time_t ALKUHETKI = 1714730703;
int aikaarvon_lukuja = 0;
std::time_t Etenevä_Aikaarvo() { return ALKUHETKI + (aikaarvon_lukuja++ > 0 ? 1 : 0); }
void Pc_Aika(SYSTEMTIME* st) { *st = SYSTEMTIME{2024, 5, 5, 3, 10, 5, 3, 120}; }

class RaceResultMonitori : public Porttitesti {
 protected:
  RaceResultMonitori() : Porttitesti(PORTTI) {}
  void SetUp() override {
    Porttitesti::SetUp();
    Rekisteroi_Monitoridialogit();
    Rekisteroi_RaceResult_Dialogit();
    if (const char* tz = std::getenv("TZ")) aiempi_tz_ = tz;
    setenv("TZ", "UTC", 1);
    tzset();
    aikaarvon_lukuja = 0;
    paivamaarat_sisainen::lue_aikaarvo = Etenevä_Aikaarvo;
    paivamaarat_sisainen::lue_paikallisaika = Pc_Aika;
    std::snprintf(Laite().nimi, sizeof Laite().nimi, "race|result");
    Laite().tila = 1;
  }
  void TearDown() override {
    Kellolaite& l = Laite();
    if (IsWindow(l.ikkuna)) DestroyWindow(l.ikkuna);
    l.ikkuna = nullptr;
    if (l.sarjaportti && l.sarjaportti != INVALID_HANDLE_VALUE) CloseHandle(l.sarjaportti);
    l.sarjaportti = INVALID_HANDLE_VALUE;
    Sulje_Yhteys();
    paivamaarat_sisainen::lue_aikaarvo = paivamaarat_sisainen::Lue_Aikaarvo;
    paivamaarat_sisainen::lue_paikallisaika = paivamaarat_sisainen::Lue_Pc_Aika;
    if (aiempi_tz_) setenv("TZ", aiempi_tz_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
    Porttitesti::TearDown();
  }
  HWND Avaa(int malli) {
    Laite().Laitemalli = static_cast<std::int16_t>(malli);
    MsgLaitemonitori(paaikkuna, WM_LAITEMONITORI, static_cast<WPARAM>(malli), PORTTI);
    return Laite().ikkuna;
  }
  static void Valitse(HWND m, int rivi) {
    SendDlgItemMessage(m, MONITORI_LISTA, LB_SETCURSEL, static_cast<WPARAM>(rivi), 0);
    SendMessage(m, WM_COMMAND, MAKEWPARAM(MONITORI_LISTA, LBN_SELCHANGE),
                reinterpret_cast<LPARAM>(GetDlgItem(m, MONITORI_LISTA)));
  }
  std::vector<DWORD> Dtr_Muutokset() {
    DWORD muutokset[16] = {};
    DWORD kaikki = 0;
    EXPECT_TRUE(GetCommLineChanges(Laite().sarjaportti, muutokset, 16, &kaikki));
    return std::vector<DWORD>(muutokset, muutokset + std::min<DWORD>(kaikki, 16));
  }
  std::optional<std::string> aiempi_tz_;
};

TEST_F(RaceResultMonitori, DekooderinKomennotTavuittain) {
  Tcp_Laite dekooderi;
  Yhdista_Tcp_Laitteeseen(dekooderi);
  Laite().porttinumero = dekooderi.portti();
  Laite().ViimeksiSaatuAika = 36930123;
  HWND m = Avaa(DEKOODERI);
  ASSERT_TRUE(IsWindow(m));
  char otsikko[64] = "";
  GetWindowText(m, otsikko, sizeof otsikko);
  EXPECT_STREQ(otsikko, "race|result");
  EXPECT_EQ(Teksti(m, MONITORI_TILA), "race|result box connection OK");
  EXPECT_EQ(Teksti(m, MONITORI_SARJAPORTTI), "127.0.0.1 :" + std::to_string(dekooderi.portti()));
  EXPECT_EQ(Teksti(m, MONITORI_AIKALEIMA), "10:15:30.123");

  struct Tapaus {
    int nappi;
    const char* lahetetty;
  } tapaukset[] = {
      {RR_PROTOKOLLA, "SETPROTOCOL;1.9\r\n"},
      {RR_ASETA_AIKA, "SETTIME;2024-05-03;10:05:03.000\r\n"},
      {RR_AKTIIVI, "SETPUSHPASSINGS;1;0\r\n"},
      {RR_ALOITA, "STARTOPERATION\r\n"},
      {RR_LOPETA, "STOPOPERATION\r\n"},
      {RR_KYSY_MAARA, "PASSINGS\r\n"},
      {RR_KYSY_TILA, "GETSTATUS\r\n"},
      {RR_KYSY_AIKA, "GETTIME\r\n"},
      {RR_PINGAA, "PING\r\n"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.lahetetty);
    pftest::Click(m, t.nappi);
    EXPECT_EQ(dekooderi.Lue(), t.lahetetty);
  }
  CheckDlgButton(m, RR_KAIKKI, BST_CHECKED);
  pftest::Click(m, RR_KAIKKI_KOMENNOT);
  std::string kaikki;
  while (kaikki.size() < 89) {
    const std::string tulleet = dekooderi.Lue();
    if (tulleet.empty()) break;
    kaikki += tulleet;
  }
  EXPECT_EQ(kaikki, "SETPROTOCOL;1.9\r\nSETTIME;2024-05-03;10:05:03.000\r\nSETPUSHPASSINGS;1;1\r\nSTARTOPERATION\r\n");
  EXPECT_EQ(Teksti(m, RR_KOMENTO), "STARTOPERATION");

  // "Tapahtumat väliltä": the second number 0 sends the first alone; the
  // wrong way round sends nothing.
  SetDlgItemText(m, RR_ALKU, "5");
  SetDlgItemText(m, RR_LOPPU, "0");
  pftest::Click(m, RR_VALILTA);
  EXPECT_EQ(dekooderi.Lue(), "5\r\n");
  SetDlgItemText(m, RR_LOPPU, "3");
  pftest::Click(m, RR_VALILTA);
  EXPECT_EQ(Teksti(m, MONITORI_TILA), "Luvut väärin päin");
  SetDlgItemText(m, RR_LOPPU, "9");
  pftest::Click(m, RR_VALILTA);
  EXPECT_EQ(dekooderi.Lue(), "5:9\r\n") << "nothing went out for 5 and 3";
  // A typed command; the socket gone, the send fails and says so.
  SetDlgItemText(m, RR_KOMENTO, "GETPROTOCOL");
  pftest::Click(m, RR_LAHETA);
  EXPECT_EQ(dekooderi.Lue(), "GETPROTOCOL\r\n");
  closesocket(Laite().soketti);
  Laite().soketti = -1;
  pftest::Click(m, RR_LAHETA);
  EXPECT_EQ(Teksti(m, MONITORI_TILA), "Tietoliikennevirhe");
  DestroyWindow(m);
  m = Avaa(DEKOODERI);
  ASSERT_TRUE(IsWindow(m));
  EXPECT_EQ(Teksti(m, MONITORI_TILA), "race|result box not connected");
  EXPECT_EQ(Teksti(m, MONITORI_SARJAPORTTI), "Not OK");
}

TEST_F(RaceResultMonitori, DekooderinRivitKentiksi) {
  HWND m = Avaa(DEKOODERI);
  ASSERT_TRUE(IsWindow(m));
  CheckDlgButton(m, MONITORI_ASCII, BST_CHECKED);
  CheckDlgButton(m, MONITORI_HEKSA, BST_UNCHECKED);
  Laheta_Lohko(m, "12;ABC123;2024-05-03;10:15:30.123;d4;d5;7;d7;x;1;2;d11;d12;3.9\r\n");
  Laheta_Lohko(m, "  \r\n");  // nothing above the blank: not listed
  Laheta_Lohko(m, "GETSTATUS;2024-05-03;10:00:00;1;1111;x;17;a;b;c;OK;USB;d;31\r\n");
  Laheta_Lohko(m, "#;TAG9;2024-05-04;11:00:00.000;n4\r\n");
  Laheta_Lohko(m, "SETPROTOCOL;1.9\r\n");
  pftest::Pump();
  // Newest first.
  ASSERT_EQ(Rivit(m, MONITORI_LISTA),
            (std::vector<std::string>{"SETPROTOCOL;1.9", "#;TAG9;2024-05-04;11:00:00.000;n4",
                                      "GETSTATUS;2024-05-03;10:00:00;1;1111;x;17;a;b;c;OK;USB;d;31",
                                      "12;ABC123;2024-05-03;10:15:30.123;d4;d5;7;d7;x;1;2;d11;d12;3.9"}));
  Valitse(m, 3);
  struct Kentta {
    int id;
    const char* teksti;
  };
  for (const Kentta& k : {Kentta{RR_NUMERO, "12"}, Kentta{RR_TOKEN, "ABC123"}, Kentta{RR_PAIVAMAARA, "2024-05-03"},
                          Kentta{RR_KELLOAIKA, "10:15:30.123"}, Kentta{RR_LUENNAT, "7"}, Kentta{RR_KANAVA, "1"},
                          Kentta{RR_LOOPID, "2"}, Kentta{RR_VOLTIT, "3.9"}, Kentta{RR_LAITENIMI, "d12"}}) {
    SCOPED_TRACE(k.id);
    EXPECT_EQ(Teksti(m, k.id), k.teksti);
  }
  // '#' counts the fields from 0: the tag is the second field.
  Valitse(m, 1);
  EXPECT_EQ(Teksti(m, RR_TOKEN), "2024-05-04");
  EXPECT_EQ(Teksti(m, RR_PAIVAMAARA), "11:00:00.000");
  EXPECT_EQ(Teksti(m, RR_LAITENIMI), "");
  EXPECT_EQ(Teksti(m, RR_LUENNAT), "");
  Valitse(m, 2);
  for (const Kentta& k : {Kentta{RR_PAIVAMAARA, "2024-05-03"}, Kentta{RR_KELLOAIKA, "10:00:00"},
                          Kentta{RR_VIRTA, "1"}, Kentta{RR_ANTENNIT, "1111"}, Kentta{RR_TIEDOSTONRO, "17"},
                          Kentta{RR_STATUS, "OK"}, Kentta{RR_LATAUS, "USB"}, Kentta{RR_LAMPOTILA, "31"}}) {
    SCOPED_TRACE(k.id);
    EXPECT_EQ(Teksti(m, k.id), k.teksti);
  }
  Valitse(m, 0);
  EXPECT_EQ(Teksti(m, RR_PROTOKOLLA_ARVO), "1.9");
  Valitse(m, 3);
  EXPECT_FALSE(pftest::SavePicture(m, "raceresult").empty());

  // Hexadecimal lines too; the switches outlive the window.
  CheckDlgButton(m, MONITORI_HEKSA, BST_CHECKED);
  pftest::Click(m, MONITORI_TYHJAA);
  EXPECT_TRUE(Rivit(m, MONITORI_LISTA).empty());
  Laheta_Lohko(m, "PING\r\n");
  pftest::Pump();
  EXPECT_EQ(Rivit(m, MONITORI_LISTA), (std::vector<std::string>{"PING", "50 49 4e 47 0d 0a "}));
  pftest::Click(m, MONITORI_EXIT);
  EXPECT_FALSE(IsWindow(m));
  EXPECT_EQ(Laite().ikkuna, nullptr);
  m = Avaa(DEKOODERI);
  EXPECT_EQ(IsDlgButtonChecked(m, MONITORI_HEKSA), static_cast<UINT>(BST_CHECKED));
  CheckDlgButton(m, MONITORI_HEKSA, BST_UNCHECKED);
}

TEST_F(RaceResultMonitori, BoxinKomennotJaDtrPulssit) {
  Pseudopaate box;
  Avaa_Sarjaportti(box);
  Laite().porttinumero = 3;
  Laite().ViimeksiSaatuNro = 26;
  HWND m = Avaa(USB_BOX);
  ASSERT_TRUE(IsWindow(m));
  EXPECT_EQ(Teksti(m, MONITORI_TILA), "race|result in serial port OK");
  EXPECT_EQ(Teksti(m, MONITORI_SARJAPORTTI), "COM3:");
  EXPECT_EQ(Teksti(m, RRU_ALKAEN), "26");
  ASSERT_TRUE(Dtr_Muutokset().empty());

  // Synchronising: the epoch is the next second (10:05:04 = 0x8DD0), and DTR
  // is pulsed once the second has turned.
  pftest::Click(m, RRU_SYNKRONOI);
  EXPECT_EQ(box.Lue(), "EPOCHREFSET;00008DD0\n");
  EXPECT_EQ(Teksti(m, RRU_PAIVAMAARA), "03.05.2024");
  EXPECT_EQ(Laite().kelloviite, 36304);
  EXPECT_EQ(Dtr_Muutokset(), (std::vector<DWORD>{SETDTR, CLRDTR}));
  EXPECT_GE(aikaarvon_lukuja, 2) << "the second was waited for";
  EXPECT_EQ(Teksti(m, MONITORI_TILA), "Sent");

  struct Tapaus {
    int nappi;
    const char* lahetetty;
  } tapaukset[] = {
      {RRU_UUDISTA, "EPOCHREFADJ1D\n"},      {RRU_TARKISTA, "EPOCHREFGET\n"},
      {RRU_TILATIEDOT, "BEACONGET\n"},        {RRU_PYYDA, "PASSINGGET;0000001a\n"},
      {RRU_TILANNE, "PASSINGINFOGET;\n"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.lahetetty);
    pftest::Click(m, t.nappi);
    EXPECT_EQ(box.Lue(), t.lahetetty);
  }
  SetDlgItemText(m, RRU_PROSENTTI, "50");
  pftest::Click(m, RRU_TEHO);
  EXPECT_EQ(box.Lue(), "CONFSET;08;32\n");

  // The reset is asked first; on Yes DTR is pulsed and the passings counted anew.
  vastaaja_.Queue(IDNO);
  pftest::Click(m, RRU_RESET);
  EXPECT_EQ(Dtr_Muutokset().size(), 2u);
  EXPECT_EQ(Laite().ViimeksiSaatuNro, 26);
  vastaaja_.Queue(IDYES);
  pftest::Click(m, RRU_RESET);
  EXPECT_EQ(Dtr_Muutokset(), (std::vector<DWORD>{SETDTR, CLRDTR, SETDTR, CLRDTR}));
  EXPECT_EQ(Laite().ViimeksiSaatuNro, 0);
  ASSERT_EQ(vastaaja_.shown.size(), 2u);
  EXPECT_EQ(vastaaja_.shown[1].text, "Oletko aivan varma");
  EXPECT_EQ(vastaaja_.shown[1].caption, "Reset Timing Box");

  // Without the serial port.
  DestroyWindow(m);
  CloseHandle(Laite().sarjaportti);
  Laite().sarjaportti = INVALID_HANDLE_VALUE;
  m = Avaa(USB_BOX);
  ASSERT_TRUE(IsWindow(m));
  EXPECT_EQ(Teksti(m, MONITORI_TILA), "race|result box not connected");
  EXPECT_EQ(Teksti(m, MONITORI_SARJAPORTTI), "Not OK");
  pftest::Click(m, RRU_TARKISTA);
  EXPECT_EQ(Teksti(m, MONITORI_TILA), "race|result box not connected");
  // Nothing reached the box: the port keeps its epoch.
  SetDlgItemText(m, MONITORI_TILA, "");
  pftest::Click(m, RRU_SYNKRONOI);
  EXPECT_EQ(Teksti(m, MONITORI_TILA), "race|result box not connected");
  EXPECT_EQ(Laite().kelloviite, 36304) << "the epoch was moved though the box was not told";
  // Nor is the box reset: its passings are not counted anew.
  Laite().ViimeksiSaatuNro = 5;
  SetDlgItemText(m, MONITORI_TILA, "");
  vastaaja_.Queue(IDYES);
  pftest::Click(m, RRU_RESET);
  EXPECT_EQ(Laite().ViimeksiSaatuNro, 5);
  EXPECT_EQ(Teksti(m, MONITORI_TILA), "race|result box not connected");
}

TEST_F(RaceResultMonitori, BoxinVastauksetJaPollaus) {
  Laite().kelloviite = 36000;        // 10:00:00
  Laite().ViimeksiSaatuAika = 0x1000;  // the box-time reference
  HWND m = Avaa(USB_BOX);
  ASSERT_TRUE(IsWindow(m));
  CheckDlgButton(m, MONITORI_ASCII, BST_CHECKED);
  CheckDlgButton(m, MONITORI_HEKSA, BST_UNCHECKED);
  CheckDlgButton(m, RRU_EI_POLLAUSTA, BST_CHECKED);
  Laheta_Lohko(m, "PASSINGGET;10\n00000000;0000001B\n\n");
  pftest::Pump();
  EXPECT_TRUE(Rivit(m, MONITORI_LISTA).empty()) << "the empty polls are hidden";
  Laheta_Lohko(m, "BEACONGET;00;1;000A;0;OK;x;50;1;2;1;78;2A;00001200\n\n");
  Laheta_Lohko(m, "EPOCHREFGET;0;00008CA0;00000800\n\n");
  Laheta_Lohko(m, "PASSINGINFOGET;0;3;5;00001100;7;00001300\n\n");
  // A line cut between blocks is listed once it is whole.
  Laheta_Lohko(m, "TAG77;a;0000");
  pftest::Pump();
  EXPECT_EQ(Rivit(m, MONITORI_LISTA).size(), 3u);
  Laheta_Lohko(m, "1200;3;-65/12;41;23;x;1;2\n");
  pftest::Pump();
  EXPECT_EQ(Rivit(m, MONITORI_LISTA),
            (std::vector<std::string>{"TAG77;a;00001200;3;-65/12;41;23;x;1;2",
                                      "PASSINGINFOGET;0;3;5;00001100;7;00001300", "EPOCHREFGET;0;00008CA0;00000800",
                                      "BEACONGET;00;1;000A;0;OK;x;50;1;2;1;78;2A;00001200"}));
  // The beacon: hexadecimal fields, USB power, the voltage in tenths.
  struct Kentta {
    int id;
    const char* teksti;
  };
  for (const Kentta& k : {Kentta{RRU_LAITENUMERO, "10"}, Kentta{RRU_STATUS, "0"}, Kentta{RRU_STATUS_TEKSTI, "OK"},
                          Kentta{RRU_PROSENTTI, "80"}, Kentta{RRU_LATAUS, "USB"}, Kentta{RRU_KESTO, "12.0 V"},
                          Kentta{RRU_TILATIETUE, "42"}}) {
    SCOPED_TRACE(k.id);
    EXPECT_EQ(Teksti(m, k.id), k.teksti);
  }
  // The epoch reply set the port (base 10:00:00 = 0x8CA0, reference 0x800
  // ticks = 8 s) and is shown.
  EXPECT_EQ(Laite().kelloviite, 36000);
  EXPECT_EQ(Laite().ViimeksiSaatuAika, 0x800);
  EXPECT_EQ(Teksti(m, RRU_VANTRA_AIKA), "10:00:00.000");
  EXPECT_EQ(Teksti(m, RRU_LAITEAIKA), "0:00:08.000");
  // The passing store: 0x1100 ticks is 0x900 = 2304 past the reference, 9 s.
  for (const Kentta& k : {Kentta{RRU_OHITUKSIA, "3"}, Kentta{RRU_ENSIMMAINEN, "5"},
                          Kentta{RRU_ENSIMMAINEN_AIKA, "10:00:09.000"}, Kentta{RRU_VIIMEINEN, "7"},
                          Kentta{RRU_VIIMEINEN_AIKA, "10:00:11.000"}}) {
    SCOPED_TRACE(k.id);
    EXPECT_EQ(Teksti(m, k.id), k.teksti);
  }
  // A passing line chosen.
  Valitse(m, 0);
  for (const Kentta& k : {Kentta{RRU_TOKEN, "TAG77"}, Kentta{RRU_HITS, "10"}, Kentta{RRU_HITS2, "3"},
                          Kentta{RRU_LAITEAIKA, "10:00:10.000"}, Kentta{RRU_SIGNAALI, "-65 dBm/ 12 dB "},
                          Kentta{RRU_KESTO, "4.1 V"}, Kentta{RRU_LAMPOTILA, "23 C"}, Kentta{RRU_KANAVA, "1"},
                          Kentta{RRU_LOOPID, "2"}}) {
    SCOPED_TRACE(k.id);
    EXPECT_EQ(Teksti(m, k.id), k.teksti);
  }
  EXPECT_FALSE(pftest::SavePicture(m, "raceresultusb").empty());
  // A reply's own line is not a passing.
  Valitse(m, 3);
  EXPECT_EQ(Teksti(m, RRU_TOKEN), "TAG77");

  // A beacon shorter than its fields fills what it has.
  SetDlgItemText(m, RRU_TILATIETUE, "");
  Laheta_Lohko(m, "BEACONGET;00;1;0B\n");
  pftest::Pump();
  EXPECT_EQ(Teksti(m, RRU_LAITENUMERO), "11");
  EXPECT_EQ(Teksti(m, RRU_TILATIETUE), "");

  // A reply that never ends its line is listed once it grows past the bound.
  pftest::Click(m, MONITORI_TYHJAA);
  const std::string pitka(700, 'x');
  Laheta_Lohko(m, pitka);
  Laheta_Lohko(m, pitka);
  pftest::Pump();
  ASSERT_EQ(Rivit(m, MONITORI_LISTA).size(), 1u);
  EXPECT_EQ(Rivit(m, MONITORI_LISTA)[0], pitka + pitka);

  // The polls are listed with the switch off, and the switch outlives the window.
  pftest::Click(m, MONITORI_TYHJAA);
  CheckDlgButton(m, RRU_EI_POLLAUSTA, BST_UNCHECKED);
  Laheta_Lohko(m, "PASSINGGET;10\n00000000;0000001B\n\n");
  pftest::Pump();
  EXPECT_EQ(Rivit(m, MONITORI_LISTA), (std::vector<std::string>{"00000000;0000001B", "PASSINGGET;10"}));
  CheckDlgButton(m, RRU_EI_POLLAUSTA, BST_CHECKED);
  SendMessage(m, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(m));
  m = Avaa(USB_BOX);
  EXPECT_EQ(IsDlgButtonChecked(m, RRU_EI_POLLAUSTA), static_cast<UINT>(BST_CHECKED));
  CheckDlgButton(m, RRU_EI_POLLAUSTA, BST_UNCHECKED);
}

// The UI thread's time is stepped by its own sleeps: the clock's second turns
// once it has slept 100 ms, and nothing else moves it.
int vanhan_sekunnin_lukuja = 0;
DWORD nukuttu_ms = 0;
void Askella_Aikaa(DWORD ms) { nukuttu_ms += ms; }
std::time_t Askeltava_Aikaarvo() {
  if (nukuttu_ms >= 100) return ALKUHETKI + 1;
  ++vanhan_sekunnin_lukuja;
  return ALKUHETKI;
}

// The reader is nearly always waiting in a read: the command goes out at
// once, so the pulse still waits for the turn of the second. A command held
// back while the reader reads would sleep past the turn before it is written,
// and the clock would never again be read on the old second.
TEST_F(RaceResultMonitori, SynkronointiLukijanLukiessa) {
  Pseudopaate box;
  Avaa_Sarjaportti(box);
  HWND m = Avaa(USB_BOX);
  ASSERT_TRUE(IsWindow(m));
  Laite().tila = 30;
  vanhan_sekunnin_lukuja = 0;
  nukuttu_ms = 0;
  paivamaarat_sisainen::lue_aikaarvo = Askeltava_Aikaarvo;
  SetThreadSleepHook(Askella_Aikaa);
  pftest::Click(m, RRU_SYNKRONOI);
  SetThreadSleepHook(nullptr);
  Laite().tila = 1;
  EXPECT_EQ(box.Lue(), "EPOCHREFSET;00008DD0\n");
  EXPECT_EQ(Dtr_Muutokset(), (std::vector<DWORD>{SETDTR, CLRDTR}));
  // The first reading, then the wait after the command: the old second still.
  EXPECT_GE(vanhan_sekunnin_lukuja, 2) << "the command was held back past the turn of the second";
  EXPECT_GE(nukuttu_ms, 100u) << "the pulse was not held for the turn of the second";
  EXPECT_EQ(Teksti(m, MONITORI_TILA), "Sent");
}

// What the box received until the text came (at most about ten seconds).
std::string Vastaanotetut(Pseudopaate& box, const char* odotettu) {
  std::string tulleet;
  for (int i = 0; i < 50 && tulleet.find(odotettu) == std::string::npos; ++i) tulleet += box.Lue(200);
  return tulleet;
}

// The box's own reader thread runs: a command from the monitor reaches the
// box between the reader's polls, and the passings that follow are read,
// handed on and listed.
TEST_F(RaceResultMonitori, KomentoLukijanRinnalla) {
  Pseudopaate box;
  Avaa_Sarjaportti(box);
  Kellolaite& l = Laite();
  l.Laitemalli = USB_BOX;
  l.LiputB = LAITE_B_ASETAAIKA;
  l.lopetus = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  l.pysaytys_tapahtumalla = 1;
  l.Polling = 300;
  Kaynnista(Lue_Sarjaporttia_saie);
  EXPECT_EQ(box.Lue(), "EPOCHREFGET\n");
  HWND m = Avaa(USB_BOX);
  ASSERT_TRUE(IsWindow(m));
  CheckDlgButton(m, MONITORI_ASCII, BST_CHECKED);
  CheckDlgButton(m, RRU_EI_POLLAUSTA, BST_UNCHECKED);
  ASSERT_TRUE(box.Kirjoita("EPOCHREF;0;00008CA0;00001000\n\n"));
  std::string tulleet = Vastaanotetut(box, "PASSINGGET;00000000\n");
  ASSERT_NE(tulleet.find("PASSINGGET;00000000\n"), std::string::npos) << tulleet;
  pftest::Click(m, RRU_TILATIEDOT);
  tulleet = Vastaanotetut(box, "BEACONGET\n");
  EXPECT_NE(tulleet.find("BEACONGET\n"), std::string::npos) << tulleet;
  EXPECT_EQ(Teksti(m, MONITORI_TILA), "Sent");
  ASSERT_TRUE(box.Kirjoita("PASSINGGET;0\n00000000;01\nTAGA;1;00001200;x;x;x;x;x;2;1\n\n"));
  ASSERT_TRUE(Odota_Ehtoa([&] { return l.ViimeksiSaatuNro == 1; }, 10000, [] { pftest::Pump(); }));
  tulleet = Vastaanotetut(box, "PASSINGGET;00000001\n");
  EXPECT_NE(tulleet.find("PASSINGGET;00000001\n"), std::string::npos) << tulleet;
  ASSERT_TRUE(Odota_Ehtoa(
      [&] {
        const std::vector<std::string> rivit = Rivit(m, MONITORI_LISTA);
        return std::find(rivit.begin(), rivit.end(), "TAGA;1;00001200;x;x;x;x;x;2;1") != rivit.end();
      },
      10000, [] { pftest::Pump(); }));
  SetEvent(l.lopetus);
  ASSERT_TRUE(Saie_Paattyi());
  pftest::Pump();
}

// The serial reader hands the monitor what each read brought, which may end
// inside the epoch reply: the port's epoch is set from whole replies only.
TEST_F(RaceResultMonitori, KatkennutEpookkivastausEiMuutaPorttia) {
  Laite().kelloviite = 36000;
  Laite().ViimeksiSaatuAika = 0x800;
  HWND m = Avaa(USB_BOX);
  ASSERT_TRUE(IsWindow(m));
  Laheta_Lohko(m, "EPOCHREFGET;0;00008CA0;0000");
  pftest::Pump();
  EXPECT_EQ(Laite().kelloviite, 36000);
  EXPECT_EQ(Laite().ViimeksiSaatuAika, 0x800) << "a reference cut at four digits was stored";
  EXPECT_EQ(Teksti(m, RRU_LAITEAIKA), "");
  Laheta_Lohko(m, "0900\n");
  pftest::Pump();
  EXPECT_EQ(Laite().ViimeksiSaatuAika, 0x800);
  // A whole reply ended by its LF alone is stored and shown.
  Laheta_Lohko(m, "EPOCHREFGET;0;00008CA4;00000A00\n");
  pftest::Pump();
  EXPECT_EQ(Laite().kelloviite, 36004);
  EXPECT_EQ(Laite().ViimeksiSaatuAika, 0xA00);
  EXPECT_EQ(Teksti(m, RRU_VANTRA_AIKA), "10:00:04.000");
  EXPECT_EQ(Teksti(m, RRU_LAITEAIKA), "0:00:10.000");
}

TEST_F(RaceResultMonitori, SuljetulleLahetettyLohkoVapautetaan) {
  for (int malli : {DEKOODERI, USB_BOX}) {
    SCOPED_TRACE(malli);
    HWND m = Avaa(malli);
    ASSERT_TRUE(IsWindow(m));
    Laheta_Lohko(m, "PING\r\n");
    Laheta_Lohko(m, "BEACONGET;00;1;0B\n");
    DestroyWindow(m);  // before the blocks are handled: the leak checker sees them freed
    pftest::Pump();
    EXPECT_EQ(Laite().ikkuna, nullptr);
  }
}

}  // namespace
