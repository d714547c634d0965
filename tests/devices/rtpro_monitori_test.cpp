// The REI2 and RTPro monitor: how the port is connected, received records as
// list lines and their fields, and the requests a simulated device receives
// on a pseudo-terminal and on a 127.0.0.1 socket.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "devices/monitorit.h"
#include "devices/rtpro_monitori.h"
#include "platform/dialog.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "resources/tuontipohjat.h"
#include "monitoritesti.h"
#include "porttitesti.h"

namespace {

// Drives the monitor window from both ends: device bytes go in and are read back as list lines and
// decoded fields, while button clicks are read back as frames at the simulated device. Tests set
// the port's flags, socket or serial handle before they call Avaa, because the opening derives its
// status texts from them. The decoding tests feed the window directly; two request tests also run
// a real reader thread, which the tear-down stops before it closes what the thread uses. The
// request counter is a global, and opening the window sets it to 1.
constexpr UINT WM_LAITEMONITORI = WM_APP + 133;
constexpr int PORTTI = 2;
constexpr int RTPRO = 473;
constexpr int REI2 = 445;

// A record as the device sends it: the control byte, the fields and CR.
const std::string DC2_TIETUE = std::string("\x12") + "1 3450" + "12345" + "00042" + "003" + "002" + "011" + "101" + "F" +
                               "093015250" + "  " + "18.12.26" + "\r";
// Here the digits after the x are PRG 5 and MODE 6, then the six-digit counter 789012 and
// competitor 00077; the record ends there, so the later fields have no text.
const std::string DLE_TIETUE = std::string("\x10") + "2 x56789012" + "00077\r";

// Starts as an RTPro port without a connection; a test that needs REI2, a serial line or a socket
// changes the port's entry before opening the monitor.
class RtproMonitori : public Porttitesti {
 protected:
  RtproMonitori() : Porttitesti(PORTTI) {}
  void SetUp() override {
    Porttitesti::SetUp();
    Rekisteroi_Tuontidialogit();
    Kellolaite& l = Laite();
    l.Laitemalli = RTPRO;
    // The name comes back twice in the window, as its title and in the MONITORI_KELLOLAITE field.
    std::snprintf(l.nimi, sizeof l.nimi, "RTPro maali");
  }
  void TearDown() override {
    // The reader goes first: it may still post to the monitor and wait on the events and socket
    // closed below. The base class comes last, since it resets the port table these lines read.
    Pysayta_Saie();
    if (IsWindow(Laite().ikkuna)) DestroyWindow(Laite().ikkuna);
    Sulje_Yhteys();
    Kellolaite& l = Laite();
    if (l.sarjaportti != INVALID_HANDLE_VALUE && l.sarjaportti) CloseHandle(l.sarjaportti);
    l.sarjaportti = INVALID_HANDLE_VALUE;
    Porttitesti::TearDown();
  }
  // The message is a toggle, so this opens a monitor only when the port has none; called a second
  // time it would close the window and return null. The model is taken from the port's entry,
  // which must be set by then.
  HWND Avaa() {
    MsgLaitemonitori(paaikkuna, WM_LAITEMONITORI, static_cast<WPARAM>(Laite().Laitemalli), PORTTI);
    return Laite().ikkuna;
  }
  // The lines of the event list, top first, with their kinds.
  static std::vector<std::pair<std::string, int>> Listan_Rivit(HWND monitori) {
    std::vector<std::pair<std::string, int>> tulos;
    const std::vector<std::string> rivit = Rivit(monitori, MONITORI_LISTA);
    // The item data holds the line's kind, fetched by the same index as its text so that the pairs
    // stay matched.
    for (std::size_t i = 0; i < rivit.size(); ++i)
      tulos.emplace_back(rivit[i], static_cast<int>(SendDlgItemMessage(monitori, MONITORI_LISTA, LB_GETITEMDATA, i, 0)));
    return tulos;
  }
};

// ---- Opening ----------------------------------------------------------------------------------

TEST_F(RtproMonitori, AvautuessaNayttaaPortinJaAloittaaLaskurin) {
  // A serial port counts as connected by its flag alone, with no socket, while a network port
  // needs a socket number of 0 or more. COM12 is expected with the device path prefix because
  // Windows opens ports above COM9 only by that form.
  struct Tapaus {
    const char* nimi;
    int malli;
    bool sarja;
    int numero;
    bool soketti;
    const char* tila;
    const char* yhteys;
  };
  const Tapaus tapaukset[] = {
      {"RTPro COM4", RTPRO, true, 4, false, "Kytkentä OK", "COM4:"},
      {"REI2 COM12 laitepolkuna", REI2, true, 12, false, "Kytkentä OK", "\\\\.\\COM12:"},
      {"verkko ilman sokettia", RTPRO, false, 7000, false, "Ei yhteyttä", "Not OK"},
      {"verkko sokettiin", REI2, false, 7000, true, "Kytkentä OK", "127.0.0.1 :7000"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Kellolaite& l = Laite();
    l.Laitemalli = static_cast<std::int16_t>(t.malli);
    l.yhteysliput = t.sarja ? YHTEYS_SARJA : 0;
    l.porttinumero = t.numero;
    inet_pton(AF_INET, "127.0.0.1", &l.osoite.sin_addr);
    l.soketti = t.soketti ? 99 : -1;  // only looked at, never used here
    l.ViimeksiSaatuAika = 34215250;
    // Any value but 1 will do: the check for 1 below then shows that the opening itself restarts
    // the counter.
    rtpro_pyyntolaskuri = 500;
    HWND monitori = Avaa();
    ASSERT_TRUE(IsWindow(monitori));
    EXPECT_TRUE(IsWindowVisible(monitori));
    EXPECT_NE(GetDlgItem(monitori, RTPRO_MAALIAJAT), nullptr);  // its own template, not the generic one
    char otsikko[64] = "";
    GetWindowText(monitori, otsikko, sizeof otsikko);
    EXPECT_STREQ(otsikko, "RTPro maali");
    EXPECT_EQ(Teksti(monitori, MONITORI_INDEKSI), "2");
    EXPECT_EQ(Teksti(monitori, MONITORI_KELLOLAITE), "RTPro maali");
    EXPECT_EQ(Teksti(monitori, MONITORI_TILA), t.tila);
    EXPECT_EQ(Teksti(monitori, MONITORI_SARJAPORTTI), t.yhteys);
    EXPECT_EQ(Teksti(monitori, MONITORI_AIKALEIMA), "9.30.15,250");
    EXPECT_EQ(IsDlgButtonChecked(monitori, RTPRO_DC3), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(monitori, RTPRO_DC1), BST_UNCHECKED);
    EXPECT_EQ(rtpro_pyyntolaskuri, 1);
    // The toggle closes it, and the port forgets it.
    MsgLaitemonitori(paaikkuna, WM_LAITEMONITORI, static_cast<WPARAM>(t.malli), PORTTI);
    EXPECT_FALSE(IsWindow(monitori));
    EXPECT_EQ(l.ikkuna.load(), nullptr);
    // The made-up 99 must not outlive its round: Sulje_Yhteys in the tear-down closes any socket
    // number from 0 up, and would close a descriptor the test never opened.
    l.soketti = -1;
  }
}

// ---- Records as lines ---------------------------------------------------------------------------

TEST_F(RtproMonitori, LohkoRiveiksiUusinYlimpana) {
  // The expected lines are listed top first, so the last part of the block comes first. A line's
  // kind is the value of its control byte, 0x12 giving 18; with several in one line the last one
  // counts, as the row ending in 0x19 and kind 25 shows.
  struct Tapaus {
    const char* nimi;
    std::string tavut;
    std::vector<std::pair<std::string, int>> rivit;
  };
  // The line limit is 120 characters with the tag counted: "<DC2>" takes 5, so 115 of the 200 fit
  // and the other 85 go on in the next line, which keeps kind 18.
  const std::string pitka(200, 'x');
  const Tapaus tapaukset[] = {
      {"kaksi CR-päätteistä osaa: myöhempi ylimpänä",
       "\x12" "12\r\n\x10" "34\r\n",
       {{"<DLE>34<CR>", 16}, {"<DC2>12<CR>", 18}}},
      {"tyhjän rivin CR ja LF pudotetaan, loppu ilman CR:ää omana rivinään",
       "\r\n\x14" "A\r\x16" "B",
       {{"<SYN>B", 22}, {"<DC4>A<CR>", 20}}},
      {"kaikki ohjausmerkit nimillään", "\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19",
       {{"<DLE><DC1><DC2><DC3><DC4><NAK><SYN><ETB><CAN><STR>", 25}}},
      {"ilman ohjausmerkkiä laji 0", "abc\r", {{"abc<CR>", 0}}},
      // Lines are bounded: a longer record goes on in the next line, nothing lost.
      {"pitkä tietue jatkuu seuraavalla rivillä", "\x12" + pitka + "\r",
       {{std::string(85, 'x') + "<CR>", 18}, {"<DC2>" + std::string(115, 'x'), 18}}},
  };
  HWND monitori = Avaa();
  ASSERT_TRUE(IsWindow(monitori));
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    // All cases share one window, so the list is emptied first and the comparison sees only this
    // case's block.
    pftest::Click(monitori, MONITORI_TYHJAA);
    ASSERT_TRUE(Listan_Rivit(monitori).empty());
    Laheta_Lohko(monitori, t.tavut);
    pftest::Pump();
    EXPECT_EQ(Listan_Rivit(monitori), t.rivit);
  }
  // Every block refreshes the last device time.
  Laite().ViimeksiSaatuAika = 3723004;
  // The literal is split because a hex escape takes in every hex digit after it; written together,
  // the 1 would become part of the escape.
  Laheta_Lohko(monitori, "\x12" "1\r");
  pftest::Pump();
  EXPECT_EQ(Teksti(monitori, MONITORI_AIKALEIMA), "1.02.03,004");
}

TEST_F(RtproMonitori, ListaPitaaUusimmatRivit) {
  HWND monitori = Avaa();
  ASSERT_TRUE(IsWindow(monitori));
  std::string tavut;
  // Gives 1005 one-line records in a single block. The list holds 1000, so records 1 to 5 fall off
  // the bottom and 6 is the oldest left.
  for (int i = 1; i <= RTPRO_RIVEJA + 5; ++i) tavut += "\x12" + std::to_string(i) + "\r";
  Laheta_Lohko(monitori, tavut);
  pftest::Pump();
  const std::vector<std::string> rivit = Rivit(monitori, MONITORI_LISTA);
  ASSERT_EQ(rivit.size(), 1000u);
  EXPECT_EQ(rivit.front(), "<DC2>1005<CR>");
  EXPECT_EQ(rivit.back(), "<DC2>6<CR>");
}

// ---- Decoding -----------------------------------------------------------------------------------

TEST_F(RtproMonitori, RivinKentatLajinMukaan) {
  // Positions count from the start of the line with its five-character tag: the ID is at 5, a DC2
  // counter at 11 to 15, a DLE counter at 10 to 15 and the competitor at 16 to 20 in both. The
  // "<CR>" text belongs to the line too, so in the short row position 9 is its "<", which lands in
  // Status, and the counter reads "R>" as 0.
  struct Tapaus {
    const char* nimi;
    std::string rivi;
    int laji;
    std::vector<std::pair<int, std::string>> kentat;
  };
  const std::string kentat = "00042" "003" "002" "011" "101" "F" "093015250" "  " "18.12.26<CR>";
  const Tapaus tapaukset[] = {
      {"DC2: PRG, MODE ja Status 7, 8, 9, viisinumeroinen laskuri",
       "<DC2>1 345x78901" + kentat,
       18,
       {{RTPRO_ID, "1"}, {RTPRO_PRG, "3"}, {RTPRO_MODE, "4"}, {RTPRO_STATUS, "5"}, {RTPRO_COUNTER, "78901"},
        {RTPRO_COMPETITOR, "42"}, {RTPRO_GROUP, "3"}, {RTPRO_RUN, "2"}, {RTPRO_PHCHANNEL, "11"},
        {RTPRO_LOCH, "101"}, {RTPRO_INFO, "F"}, {RTPRO_AIKA, "9.30.15,250"}, {RTPRO_PAIVA, "18.12.26"}}},
      {"DLE: PRG ja MODE 8, 9, kuusinumeroinen laskuri, ei Statusta",
       "<DLE>2 x56789012" + kentat,
       16,
       {{RTPRO_ID, "2"}, {RTPRO_PRG, "5"}, {RTPRO_MODE, "6"}, {RTPRO_STATUS, ""}, {RTPRO_COUNTER, "789012"},
        {RTPRO_COMPETITOR, "42"}, {RTPRO_AIKA, "9.30.15,250"}}},
      {"luku päättyy ensimmäiseen ei-numeroon, etuvälit ohitetaan",
       "<DC2>1 234 12AB  " "  7x" "1x2" + std::string(40, ' '),
       18,
       {{RTPRO_COUNTER, "12"}, {RTPRO_COMPETITOR, "7"}, {RTPRO_GROUP, "1"}}},
      {"lyhyt rivi: loput kentät tyhjiä",
       "<DC2>1 23<CR>",
       18,
       {{RTPRO_ID, "1"}, {RTPRO_PRG, "2"}, {RTPRO_MODE, "3"}, {RTPRO_STATUS, "<"}, {RTPRO_COUNTER, "0"},
        {RTPRO_COMPETITOR, ""}, {RTPRO_AIKA, ""}, {RTPRO_PAIVA, ""}}},
  };
  HWND monitori = Avaa();
  ASSERT_TRUE(IsWindow(monitori));
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    // The fields are not cleared between rows, so the empty Status expected for DLE shows that the
    // decoding itself wipes the 5 left by the DC2 row.
    Nayta_Rtpro_Tapahtuma(t.rivi.c_str(), static_cast<int>(t.rivi.size()), monitori, t.laji);
    for (const auto& [id, teksti] : t.kentat) EXPECT_EQ(Teksti(monitori, id), teksti) << id;
  }
  // Another kind leaves PRG, MODE, Status and Counter as they were.
  const std::string dc4 = "<DC4>9 876x54321" + kentat;
  Nayta_Rtpro_Tapahtuma(dc4.c_str(), static_cast<int>(dc4.size()), monitori, 20);
  EXPECT_EQ(Teksti(monitori, RTPRO_ID), "9");
  // The 2 here and the counter's 0 below are left from the table's last row; a row added after it
  // would change both expectations.
  EXPECT_EQ(Teksti(monitori, RTPRO_PRG), "2");
  EXPECT_EQ(Teksti(monitori, RTPRO_COUNTER), "0");
  EXPECT_EQ(Teksti(monitori, RTPRO_COMPETITOR), "42");
}

TEST_F(RtproMonitori, ValittuRiviPuretaan) {
  Laite().yhteysliput = YHTEYS_SARJA;
  Laite().porttinumero = 4;
  Laite().ViimeksiSaatuAika = 34215250;
  HWND monitori = Avaa();
  ASSERT_TRUE(IsWindow(monitori));
  // Both records travel in one block, the DC2 one first, so the DLE record ends up at index 0 and
  // the DC2 record at index 1.
  Laheta_Lohko(monitori, DC2_TIETUE + DLE_TIETUE);
  pftest::Pump();
  ASSERT_EQ(Rivit(monitori, MONITORI_LISTA).size(), 2u);
  SendDlgItemMessage(monitori, MONITORI_LISTA, LB_SETCURSEL, 1, 0);
  // LB_SETCURSEL does not notify the parent window, so the notification a user's click would cause
  // is sent by hand.
  SendMessage(monitori, WM_COMMAND, MAKEWPARAM(MONITORI_LISTA, LBN_SELCHANGE), 0);
  EXPECT_EQ(Teksti(monitori, RTPRO_STATUS), "5");
  EXPECT_EQ(Teksti(monitori, RTPRO_COUNTER), "12345");
  EXPECT_EQ(Teksti(monitori, RTPRO_AIKA), "9.30.15,250");
  SendDlgItemMessage(monitori, MONITORI_LISTA, LB_SETCURSEL, 0, 0);
  SendMessage(monitori, WM_COMMAND, MAKEWPARAM(MONITORI_LISTA, LBN_DBLCLK), 0);
  EXPECT_EQ(Teksti(monitori, RTPRO_STATUS), "");
  EXPECT_EQ(Teksti(monitori, RTPRO_COUNTER), "789012");
  EXPECT_EQ(Teksti(monitori, RTPRO_COMPETITOR), "77");
  // The picture with the finish record decoded.
  SendDlgItemMessage(monitori, MONITORI_LISTA, LB_SETCURSEL, 1, 0);
  SendMessage(monitori, WM_COMMAND, MAKEWPARAM(MONITORI_LISTA, LBN_SELCHANGE), 0);
  pftest::SavePicture(monitori, "rtpro_monitori");
}

// ---- Requests -------------------------------------------------------------------------------------

// The frame a request makes: the control byte, the text, CR and NUL.
std::string Kehys(char ohjaus, const std::string& teksti) { return std::string(1, ohjaus) + teksti + "\r" + '\0'; }

TEST_F(RtproMonitori, SarjaportinLaitteelleMenevatPyynnot) {
  Pseudopaate pty;
  // Sets the serial handle and the serial flag, so it has to come before Avaa.
  Avaa_Sarjaportti(pty);
  Laite().porttinumero = 4;
  // A manual-reset event stays set once signalled. Pysayta_Saie sets it in the tear-down to end
  // the reader, and Sulje_Yhteys closes it afterwards.
  Laite().lopetus = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  Laite().pysaytys_tapahtumalla = 1;
  // A small value keeps the reader's pause after an empty read short.
  Laite().Polling = 5;
  HWND monitori = Avaa();
  ASSERT_TRUE(IsWindow(monitori));
  Kaynnista(Lue_Sarjaporttia_saie);
  ASSERT_TRUE(Odota_Ehtoa([this] { return Laite().tila.load() > 0; }));

  rtpro_pyyntolaskuri = 7;
  pftest::Click(monitori, RTPRO_MAALIAJAT);
  // After "R 2" come the counter in three digits (007), six characters for the competitor (zeros
  // for all), 255 and six zeros. The start times request below differs in having 000 where this
  // has 255.
  EXPECT_EQ(pty.Lue(), Kehys('\x11', "R 2007000000255000000S"));
  EXPECT_EQ(Teksti(monitori, RTPRO_KOMENTO), "R 2007000000255000000S");
  EXPECT_EQ(IsDlgButtonChecked(monitori, RTPRO_DC1), BST_CHECKED);
  EXPECT_EQ(rtpro_pyyntolaskuri, 8);

  pftest::Click(monitori, RTPRO_LAHTOAJAT);
  EXPECT_EQ(pty.Lue(), Kehys('\x11', "R 2008000000000000000S"));
  pftest::TypeText(monitori, RTPRO_NUMERO, "123");
  pftest::Click(monitori, RTPRO_NUMEROLLA);
  // The number typed as 123 is padded to five digits and closed with an asterisk, filling the same
  // six characters: 00123*.
  EXPECT_EQ(pty.Lue(), Kehys('\x11', "R 200900123*255000000S"));
  EXPECT_EQ(rtpro_pyyntolaskuri, 10);

  // A free command with the chosen control byte; at most 29 characters go.
  CheckRadioButton(monitori, RTPRO_SYN, RTPRO_DC3, RTPRO_NAK);
  SetDlgItemText(monitori, RTPRO_KOMENTO, std::string(35, 'Q').c_str());
  pftest::Click(monitori, RTPRO_LAHETA);
  EXPECT_EQ(pty.Lue(), Kehys('\x15', std::string(29, 'Q')));
  // A free command carries no counter, so the count stays where the three numbered requests took
  // it, from 7 to 10.
  EXPECT_EQ(rtpro_pyyntolaskuri, 10);

  // The device answers; the reader hands it to the monitor.
  ASSERT_TRUE(pty.Kirjoita(DC2_TIETUE));
  // The reader may get the record in several pieces, each making a line of its own with the newest
  // on top. Joining the lines from the bottom up gives the same text however the bytes were split.
  ASSERT_TRUE(Odota_Ehtoa([&] {
    std::string koko;
    const auto rivit = Rivit(monitori, MONITORI_LISTA);
    for (auto r = rivit.rbegin(); r != rivit.rend(); ++r) koko += *r;
    return koko == "<DC2>1 34501234500042003002011101F093015250  18.12.26<CR>";
  }));
}

TEST_F(RtproMonitori, VerkkolaitteelleMenevatPyynnotJaTila) {
  Tcp_Laite laite;
  // The socket must be in the port's entry before Avaa, or the monitor would open with "Ei
  // yhteyttä".
  Yhdista_Tcp_Laitteeseen(laite);
  Laite().porttinumero = laite.portti();
  HWND monitori = Avaa();
  ASSERT_TRUE(IsWindow(monitori));
  Kaynnista(Lue_TCP_Porttia_saie);
  EXPECT_EQ(Teksti(monitori, MONITORI_TILA), "Kytkentä OK");

  SetDlgItemText(monitori, RTPRO_KOMENTO, "S");
  pftest::Click(monitori, RTPRO_LAHETA);  // DC3 is checked on opening
  EXPECT_EQ(laite.Lue(), Kehys('\x13', "S"));
  EXPECT_EQ(Teksti(monitori, MONITORI_SARJAPORTTI), "RTPro-send OK");

  // The counter wraps after 999: the field keeps three digits.
  rtpro_pyyntolaskuri = 999;
  pftest::Click(monitori, RTPRO_MAALIAJAT);
  EXPECT_EQ(laite.Lue(), Kehys('\x11', "R 2999000000255000000S"));
  // The count restarts from 1, as on opening, so 000 is not used after 999.
  EXPECT_EQ(rtpro_pyyntolaskuri, 1);
  pftest::Click(monitori, RTPRO_MAALIAJAT);
  EXPECT_EQ(laite.Lue(), Kehys('\x11', "R 2001000000255000000S"));

  // The LF after the record's CR must not make a second line, hence the wait for exactly one.
  ASSERT_TRUE(laite.Kirjoita(DLE_TIETUE + "\n"));
  ASSERT_TRUE(Odota_Ehtoa([&] { return Listan_Rivit(monitori).size() == 1; }));
  EXPECT_EQ(Listan_Rivit(monitori)[0], (std::pair<std::string, int>{"<DLE>2 x5678901200077<CR>", 16}));
}

TEST_F(RtproMonitori, IlmanSokettiaEiYhteytta) {
  Laite().yhteysliput = 0;
  Laite().soketti = -1;
  HWND monitori = Avaa();
  ASSERT_TRUE(IsWindow(monitori));
  // The opening has already written "Not OK" here; emptying the field shows that the text checked
  // below comes from the click.
  SetDlgItemText(monitori, MONITORI_SARJAPORTTI, "");
  pftest::Click(monitori, RTPRO_MAALIAJAT);
  EXPECT_EQ(Teksti(monitori, MONITORI_SARJAPORTTI), "Ei yhteyttä");
  // The counter moves on from 1 even though nothing could be sent.
  EXPECT_EQ(rtpro_pyyntolaskuri, 2);
}

// ---- Closing --------------------------------------------------------------------------------------

TEST_F(RtproMonitori, SuljetulleMonitorilleLahetetytLohkotVapautetaan) {
  // Blocks still queued when the window goes are freed (the leak check at
  // the end of the run names them otherwise); a reader posting after it has
  // gone is refused and frees its copy itself.
  HWND monitori = Avaa();
  ASSERT_TRUE(IsWindow(monitori));
  // The messages are deliberately not pumped from here to the click, so both blocks are still
  // queued when the window closes. The 0 means the block was accepted, and the second argument is
  // its length in bytes.
  ASSERT_EQ(Laheta_Portin_Ikkunaan(PORTTI, 4, "\x12" "1\r\n", 0), 0);
  ASSERT_EQ(Laheta_Portin_Ikkunaan(PORTTI, 3, "\x10" "2\r", 0), 0);
  pftest::Click(monitori, MONITORI_EXIT);
  EXPECT_FALSE(IsWindow(monitori));
  EXPECT_EQ(Laite().ikkuna.load(), nullptr);
  MSG jonossa;
  // With a null window the peek covers every window of this thread, so a block left behind for the
  // closed monitor would be found.
  EXPECT_FALSE(PeekMessage(&jonossa, nullptr, WM_PORTIN_TAVUT, WM_PORTIN_TAVUT, PM_NOREMOVE));
  EXPECT_EQ(Laheta_Portin_Ikkunaan(PORTTI, 3, "abc", 0), -1);
}

}  // namespace
