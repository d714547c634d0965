// The uRTime monitor URTIME: commands read back by a simulated reader on
// 127.0.0.1, the reader's lines listed and read into fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "devices/monitoritesti.h"
#include "devices/monitorit.h"
#include "devices/porttitesti.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/socket.h"
#include "platform/testing.h"
#include "racedata/yhteiset.h"
#include "support/laitesimulaattori.h"
#include "transponders/urtime_monitori.h"

namespace {

// The tests drive the monitor window from both ends: commands clicked in it are read back at a
// simulated reader's TCP socket, and blocks of reader text handed to it are compared with its list
// rows and fields. The device record ties the parts together, holding the port, the socket, the
// mode flag and the handle of the open window. The fixture sets that record and the shared display
// switches before each test, so a test that needs another port, flag or time must set it before
// calling Avaa.
constexpr int PORTTI = 6;
constexpr UINT WM_LAITEMONITORI = WM_APP + 133;
constexpr int URTIME_MALLI = 457;

class UrtimeMonitori : public Porttitesti {
 protected:
  UrtimeMonitori() : Porttitesti(PORTTI) {}
  void SetUp() override {
    Porttitesti::SetUp();
    Rekisteroi_Urtime_Dialogi();
    Kellolaite& l = Laite();
    l.Laitemalli = URTIME_MALLI;
    l.tila = 10;
    l.LiputC = 0;
    std::snprintf(l.nimi, sizeof l.nimi, "uRTime maali");
    // The window carries these switches over from one opening to the next, so they are set here to
    // keep the tests independent of their order.
    monitori_ascii = true;
    monitori_heksa = false;
    AIKAERO = 0;
  }
  void TearDown() override {
    Kellolaite& l = Laite();
    // The window goes before the connection and the base fixture it belongs to. A test may have
    // closed it already, hence the check.
    if (IsWindow(l.ikkuna)) DestroyWindow(l.ikkuna);
    l.ikkuna = nullptr;
    l.LiputC = 0;
    Sulje_Yhteys();
    Porttitesti::TearDown();
  }
  // Calls the message handler directly and takes the window from the device record, where the
  // handler leaves its handle.
  HWND Avaa() {
    MsgLaitemonitori(paaikkuna, WM_LAITEMONITORI, URTIME_MALLI, PORTTI);
    return Laite().ikkuna;
  }
  static void Valitse(HWND m, int rivi) {
    SendDlgItemMessage(m, MONITORI_LISTA, LB_SETCURSEL, static_cast<WPARAM>(rivi), 0);
    // LB_SETCURSEL sent from code does not raise LBN_SELCHANGE, so the notification is sent by
    // hand. Without it the row would be selected but its fields not read.
    SendMessage(m, WM_COMMAND, MAKEWPARAM(MONITORI_LISTA, LBN_SELCHANGE),
                reinterpret_cast<LPARAM>(GetDlgItem(m, MONITORI_LISTA)));
  }
};

TEST_F(UrtimeMonitori, KomennotLukijalle) {
  Tcp_Laite lukija;
  Yhdista_Tcp_Laitteeseen(lukija);
  // The simulated reader has its own port number, and the window shows it, so it is copied before
  // opening.
  Laite().porttinumero = lukija.portti();
  HWND m = Avaa();
  ASSERT_TRUE(IsWindow(m));
  char otsikko[64] = "";
  GetWindowText(m, otsikko, sizeof otsikko);
  EXPECT_STREQ(otsikko, "uRTime maali");
  EXPECT_EQ(Teksti(m, MONITORI_TILA), "uRTime box connect OK");
  EXPECT_EQ(Teksti(m, MONITORI_SARJAPORTTI), "127.0.0.1 :" + std::to_string(lukija.portti()));
  EXPECT_EQ(IsDlgButtonChecked(m, URTIME_TILA_AUTO), static_cast<UINT>(BST_CHECKED));

  // An amount outside 1..100 is refused and nothing goes out.
  for (const char* maara : {"0", "101"}) {
    SetDlgItemText(m, URTIME_MAARA, maara);
    pftest::Click(m, URTIME_VIIMEISET);
  }
  ASSERT_EQ(vastaaja_.shown.size(), 2u);
  EXPECT_EQ(vastaaja_.shown[0].text, "Amount was not valid");
  EXPECT_EQ(vastaaja_.shown[1].text, "Amount was not valid");
  SetDlgItemText(m, URTIME_MAARA, "100");
  pftest::Click(m, URTIME_VIIMEISET);
  // The first line to arrive is the one for 100, which also shows that 0 and 101 sent nothing.
  EXPECT_EQ(lukija.Lue(), "Get_Last_N_Tags{100}\r\n");
  pftest::Click(m, URTIME_KYSY_AIKA);
  EXPECT_EQ(lukija.Lue(), "Get_Time\r\n");
  // The clock stands at 10:05:03.120 on 1.5.2024: one second ahead, the PC's ms.
  pftest::Click(m, URTIME_ASETA_AIKA);
  EXPECT_EQ(lukija.Lue(), "Set_Time{01-05-2024 10:05:04.120}\r\n");
  // 10:05:04 is 36304000 ms, and with the offset this makes −1000 ms, which wraps to 23:59:59. The
  // milliseconds stay at 120 and the date does not move back.
  AIKAERO = -36305000;  // 10:05:03 plus the second goes back past midnight
  pftest::Click(m, URTIME_ASETA_AIKA);
  EXPECT_EQ(lukija.Lue(), "Set_Time{01-05-2024 23:59:59.120}\r\n");
  AIKAERO = 0;

  CheckRadioButton(m, URTIME_TILA_OFF, URTIME_TILA_AUTO, URTIME_TILA_POLL);
  pftest::Click(m, URTIME_ASETA_TILA);
  EXPECT_EQ(lukija.Lue(), "Set_Tag_Report{poll}\r\n");
  // The flag remembers the polling mode in the device record, and a later opening picks its radio
  // button from it.
  EXPECT_EQ(Laite().LiputC & LAITE_C_URTIME_KYSELY, LAITE_C_URTIME_KYSELY);
  CheckRadioButton(m, URTIME_TILA_OFF, URTIME_TILA_AUTO, URTIME_TILA_OFF);
  pftest::Click(m, URTIME_ASETA_TILA);
  EXPECT_EQ(lukija.Lue(), "Set_Tag_Report{off}\r\n");
  // Switching reports off leaves the flag from the poll command standing; the auto command below
  // clears it.
  EXPECT_EQ(Laite().LiputC & LAITE_C_URTIME_KYSELY, LAITE_C_URTIME_KYSELY);
  CheckRadioButton(m, URTIME_TILA_OFF, URTIME_TILA_AUTO, URTIME_TILA_AUTO);
  pftest::Click(m, URTIME_ASETA_TILA);
  EXPECT_EQ(lukija.Lue(), "Set_Tag_Report{auto}\r\n");
  EXPECT_EQ(Laite().LiputC & LAITE_C_URTIME_KYSELY, 0);

  // Clearing is asked first.
  vastaaja_.Queue(IDNO);
  pftest::Click(m, URTIME_TYHJENNA);
  vastaaja_.Queue(IDYES);
  pftest::Click(m, URTIME_TYHJENNA);
  EXPECT_EQ(lukija.Lue(), "Discard all\r\n");
  // Two refused amounts and two confirmations, the first of which was answered No.
  ASSERT_EQ(vastaaja_.shown.size(), 4u);
  EXPECT_EQ(vastaaja_.shown[2].text, "Oletko aivan varma");
  EXPECT_EQ(vastaaja_.shown[2].caption, "Mark all tags as read");

  SetDlgItemText(m, URTIME_KOMENTO, "Get_Power");
  pftest::Click(m, URTIME_LAHETA);
  EXPECT_EQ(lukija.Lue(), "Get_Power\r\n");
  // With the socket closed and its handle set to −1 the command cannot be sent, and the status
  // line has to say so.
  closesocket(Laite().soketti);
  Laite().soketti = -1;
  pftest::Click(m, URTIME_LAHETA);
  EXPECT_EQ(Teksti(m, MONITORI_TILA), "Communication error");
}

TEST_F(UrtimeMonitori, IlmanYhteyttaJaKyselytilassa) {
  Laite().LiputC = LAITE_C_URTIME_KYSELY;
  // 36930123 ms is 10 h 15 min 30 s and 123 ms, the time stamp expected below.
  Laite().ViimeksiSaatuAika = 36930123;
  HWND m = Avaa();
  ASSERT_TRUE(IsWindow(m));
  EXPECT_EQ(Teksti(m, MONITORI_TILA), "uRTime box not connected");
  EXPECT_EQ(Teksti(m, MONITORI_SARJAPORTTI), "Not OK");
  EXPECT_EQ(Teksti(m, MONITORI_AIKALEIMA), "10:15:30.123");
  EXPECT_EQ(IsDlgButtonChecked(m, URTIME_TILA_POLL), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(IsDlgButtonChecked(m, URTIME_TILA_AUTO), static_cast<UINT>(BST_UNCHECKED));
}

TEST_F(UrtimeMonitori, RivitListaanJaKentiksi) {
  HWND m = Avaa();
  ASSERT_TRUE(IsWindow(m));
  Laheta_Lohko(m, "Time{17-12-2026 14:05:03.120}\r\nPower{27 dBm}\r\n");
  Laheta_Lohko(m, "Tag_Report{000000001234;2024-05-01 12:34:56.78;33}\r\n\r\n{000000005678;2024-05-01 08:00:01.50;33}\n");
  // The block ends in the middle of a line. The unfinished Po gets a row of its own and is not
  // joined to the next block.
  Laheta_Lohko(m, "unreadtagcount{42}\r\nTime{17-12-2026 14:05:03.12\r\nPo");
  // 260 characters make one row of 251 and one of the remaining 9.
  Laheta_Lohko(m, std::string(260, 'x'));
  pftest::Pump();
  // Newest first; empty lines left out; a line reaching 251 characters is cut there.
  const std::vector<std::string> rivit = Rivit(m, MONITORI_LISTA);
  ASSERT_EQ(rivit.size(), 9u);
  EXPECT_EQ(rivit[0], std::string(9, 'x'));
  EXPECT_EQ(rivit[1], std::string(251, 'x'));
  EXPECT_EQ(rivit[2], "Po");
  EXPECT_EQ(rivit[3], "Time{17-12-2026 14:05:03.12");
  EXPECT_EQ(rivit[4], "unreadtagcount{42}");
  EXPECT_EQ(rivit[5], "{000000005678;2024-05-01 08:00:01.50;33}");
  EXPECT_EQ(rivit[6], "Tag_Report{000000001234;2024-05-01 12:34:56.78;33}");
  EXPECT_EQ(rivit[7], "Power{27 dBm}");
  EXPECT_EQ(rivit[8], "Time{17-12-2026 14:05:03.120}");
  // The unread count is filled as the line arrives, without a row being selected.
  EXPECT_EQ(Teksti(m, URTIME_LUKEMATTOMAT), "42");

  Valitse(m, 8);
  EXPECT_EQ(Teksti(m, URTIME_PAIVAYS), "17.12.2026");
  EXPECT_EQ(Teksti(m, URTIME_AIKA), "14:05:03.120");
  Valitse(m, 7);
  EXPECT_EQ(Teksti(m, URTIME_TEHO), "27 dBm");
  Valitse(m, 6);
  EXPECT_EQ(Teksti(m, URTIME_TUNNISTE), "000000001234");
  // Hundredths from the reader are shown as milliseconds, .78 becoming .780.
  EXPECT_EQ(Teksti(m, URTIME_AIKA), "12:34:56.780");
  Valitse(m, 5);
  // A row without the Tag_Report word is read in the same way. Its hour loses the leading zero in
  // the time field.
  EXPECT_EQ(Teksti(m, URTIME_TUNNISTE), "000000005678");
  EXPECT_EQ(Teksti(m, URTIME_AIKA), "8:00:01.500");
  // Lines too short for their fields leave the fields as they were.
  Valitse(m, 3);
  Valitse(m, 2);
  EXPECT_EQ(Teksti(m, URTIME_PAIVAYS), "17.12.2026");
  EXPECT_EQ(Teksti(m, URTIME_AIKA), "8:00:01.500");
  EXPECT_EQ(Teksti(m, URTIME_TEHO), "27 dBm");
  EXPECT_FALSE(pftest::SavePicture(m, "urtime").empty());

  // Hexadecimal only; the switches are remembered for the next opening.
  CheckDlgButton(m, MONITORI_ASCII, BST_UNCHECKED);
  CheckDlgButton(m, MONITORI_HEKSA, BST_CHECKED);
  // Emptied first, so the single row counted below is the new one.
  pftest::Click(m, MONITORI_TYHJAA);
  Laheta_Lohko(m, "Ti\r\n");
  pftest::Pump();
  ASSERT_EQ(Rivit(m, MONITORI_LISTA).size(), 1u);
  // The hexadecimal row shows the line end too: 0d 0a follows the two letters.
  EXPECT_EQ(Rivit(m, MONITORI_LISTA)[0].substr(0, 11), "54 69 0d 0a");
  pftest::Click(m, MONITORI_EXIT);
  EXPECT_FALSE(IsWindow(m));
  // Closing also clears the handle in the device record, so the next Avaa returns a new window.
  EXPECT_EQ(Laite().ikkuna, nullptr);
  m = Avaa();
  ASSERT_TRUE(IsWindow(m));
  EXPECT_EQ(IsDlgButtonChecked(m, MONITORI_ASCII), static_cast<UINT>(BST_UNCHECKED));
  EXPECT_EQ(IsDlgButtonChecked(m, MONITORI_HEKSA), static_cast<UINT>(BST_CHECKED));
}

}  // namespace
