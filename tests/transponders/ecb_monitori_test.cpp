// The Emit ECB monitor ECB: opened for a serial and a TCP port, the unit's
// lines listed and split into fields, and the commands read back by the
// simulated unit on a pseudo-terminal and a socket on 127.0.0.1.
#include <gtest/gtest.h>

#include <sys/socket.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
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
#include "support/laitesimulaattori.h"
#include "transponders/ecb_monitori.h"

namespace {

constexpr int PORTTI = 4;
constexpr UINT WM_LAITEMONITORI = WM_APP + 133;
constexpr int ECB_MALLI = 448;

// Each test runs on a device record prepared as an ECB unit. SetUp registers the dialog and fills
// the record, the test connects a simulated unit if it needs one, and Avaa opens the window. The
// connection fields belong in the record before Avaa, since the tests expect the window to show
// them as soon as it opens.
class EcbMonitori : public Porttitesti {
 protected:
  EcbMonitori() : Porttitesti(PORTTI) {}
  void SetUp() override {
    Porttitesti::SetUp();
    Rekisteroi_Ecb_Dialogi();
    Kellolaite& l = Laite();
    l.Laitemalli = ECB_MALLI;
    l.tila = 10;
    std::snprintf(l.nimi, sizeof l.nimi, "Emit ECB");
  }
  // A failed ASSERT leaves the test early with its window and port still open, so everything is
  // released here. The window goes before the handles it may use, and each field is reset so that
  // no stale handle stays in the record.
  void TearDown() override {
    Kellolaite& l = Laite();
    if (IsWindow(l.ikkuna)) DestroyWindow(l.ikkuna);
    l.ikkuna = nullptr;
    if (l.sarjaportti && l.sarjaportti != INVALID_HANDLE_VALUE) CloseHandle(l.sarjaportti);
    l.sarjaportti = INVALID_HANDLE_VALUE;
    Sulje_Yhteys();
    Porttitesti::TearDown();
  }
  // The handle comes from the device record, not from the call, so callers check it with IsWindow
  // before going on.
  HWND Avaa() {
    MsgLaitemonitori(paaikkuna, WM_LAITEMONITORI, ECB_MALLI, PORTTI);
    return Laite().ikkuna;
  }
  // Reads the whole log afresh on each call; a log that cannot be opened gives an empty string.
  std::string Ohjelmaloki() {
    std::ifstream f(Polku("Vantra.log"), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
};

TEST_F(EcbMonitori, SarjaportinKomennotLaitteelle) {
  Pseudopaate ecb;
  Avaa_Sarjaportti(ecb);
  // Differs from the port index 4, so the next checks tell the two apart: the index box shows 4,
  // the connection box COM3:.
  Laite().porttinumero = 3;
  // Milliseconds since midnight: 36000000 + 900000 + 30000 + 123 is 10:15:30.123.
  Laite().ViimeksiSaatuAika = 36930123;
  HWND m = Avaa();
  ASSERT_TRUE(IsWindow(m));
  char otsikko[64] = "";
  GetWindowText(m, otsikko, sizeof otsikko);
  EXPECT_STREQ(otsikko, "Emit ECB");
  EXPECT_EQ(Teksti(m, ECB_INDEKSI), "4");
  EXPECT_EQ(Teksti(m, ECB_TILA), "Emit ECB");
  EXPECT_EQ(Teksti(m, ECB_YHTEYS), "COM3:");
  EXPECT_EQ(Teksti(m, ECB_AIKALEIMA), "10:15:30.123");
  EXPECT_EQ(IsDlgButtonChecked(m, ECB_Q_KAIKKI), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(Teksti(m, ECB_KOMENTO), "/QD");

  // Nothing has been chosen or typed yet, so this sends the command the window opened with.
  pftest::Click(m, ECB_LAHETA);
  EXPECT_EQ(ecb.Lue(), "/QD\r\n");
  pftest::Click(m, ECB_Q_TANAAN);
  EXPECT_EQ(Teksti(m, ECB_KOMENTO), "/QM");
  SetDlgItemText(m, ECB_NUMERO, "15");
  pftest::Click(m, ECB_Q_ALKAEN);
  EXPECT_EQ(Teksti(m, ECB_KOMENTO), "/QF15");
  pftest::Click(m, ECB_Q_TAMA);
  EXPECT_EQ(Teksti(m, ECB_KOMENTO), "/QC15");
  pftest::Click(m, ECB_LAHETA);
  EXPECT_EQ(ecb.Lue(), "/QC15\r\n");
  // Three times from 15 on: the number raised after each.
  SetDlgItemText(m, ECB_KERTOJA, "3");
  // Starts from the 15 still in the number box: 15, 16 and 17 are sent, the box ends at 18 and the
  // count left at 0.
  pftest::Click(m, ECB_Q_MONTA);
  EXPECT_EQ(ecb.Lue(), "/QC15\r\n/QC16\r\n/QC17\r\n");
  EXPECT_EQ(Teksti(m, ECB_NUMERO), "18");
  EXPECT_EQ(Teksti(m, ECB_KERTOJA_JALJELLA), "0");
  // The control code only from 1 to 248.
  SetDlgItemText(m, ECB_RASTIKOODI, "31");
  pftest::Click(m, ECB_VAIHDA_KOODI);
  EXPECT_EQ(ecb.Lue(), "/CD31\r\n");
  // 300 is above the limit, so only the status text changes. The next read from the unit finds no
  // /CD300.
  SetDlgItemText(m, ECB_RASTIKOODI, "300");
  pftest::Click(m, ECB_VAIHDA_KOODI);
  EXPECT_EQ(Teksti(m, ECB_TILA), "Check postcode value (300) ?");
  // Clearing the unit is asked first.
  vastaaja_.Queue(IDNO);
  pftest::Click(m, ECB_TYHJENNA);
  vastaaja_.Queue(IDYES);
  pftest::Click(m, ECB_TYHJENNA);
  // A single /CL after two clicks shows that the refused one sent nothing.
  EXPECT_EQ(ecb.Lue(), "/CL\r\n");
  ASSERT_EQ(vastaaja_.shown.size(), 2u);
  EXPECT_EQ(vastaaja_.shown[0].text, "Do you want clear the memory of ECB");
  EXPECT_EQ(vastaaja_.shown[0].caption, "Oletko aivan varma");
  // The unit's clock to the race clock's next second (the clock stands at 10:05:03.120).
  pftest::Click(m, ECB_AJAKSI);
  EXPECT_EQ(ecb.Lue(), "/SC10:05:04\r\n");
  EXPECT_EQ(Teksti(m, ECB_KOMENTO), "/SC10:05:04");
  EXPECT_NE(Ohjelmaloki().find("/SC10:05:04"), std::string::npos) << Ohjelmaloki();
  EXPECT_NE(Ohjelmaloki().find("Emitaika"), std::string::npos);
}

TEST_F(EcbMonitori, SoketinKomennotJaKirjoitusvirhe) {
  Tcp_Laite ecb;
  Yhdista_Tcp_Laitteeseen(ecb);
  Laite().porttinumero = ecb.portti();
  HWND m = Avaa();
  ASSERT_TRUE(IsWindow(m));
  EXPECT_EQ(Teksti(m, ECB_TILA), "Kytkentä OK");
  EXPECT_EQ(Teksti(m, ECB_YHTEYS), "127.0.0.1 :" + std::to_string(ecb.portti()));
  SetDlgItemText(m, ECB_KOMENTO, "/QM");
  pftest::Click(m, ECB_LAHETA);
  EXPECT_EQ(ecb.Lue(), "/QM\r\n");
  // The socket gone: the send fails and says so.
  closesocket(Laite().soketti);
  Laite().soketti = -1;
  pftest::Click(m, ECB_LAHETA);
  EXPECT_EQ(Teksti(m, ECB_TILA), "ECB-write error");
  DestroyWindow(m);
  // Opened without a connection.
  m = Avaa();
  ASSERT_TRUE(IsWindow(m));
  EXPECT_EQ(Teksti(m, ECB_TILA), "Ei yhteyttä");
  EXPECT_EQ(Teksti(m, ECB_YHTEYS), "Not OK");
}

TEST_F(EcbMonitori, RivitListaanJaKentiksi) {
  HWND m = Avaa();
  ASSERT_TRUE(IsWindow(m));
  CheckDlgButton(m, ECB_ASCII, BST_CHECKED);
  CheckDlgButton(m, ECB_HEKSA, BST_UNCHECKED);
  CheckDlgButton(m, ECB_EI_INFOJA, BST_CHECKED);
  // The three blocks cover the line endings: STX-ETX with a trailing CR LF, STX-ETX alone, then
  // bare lines ended by CR LF or CR.
  Laheta_Lohko(m, "\x02N123456;E10:15:30.123;C31;M12\x03\r\n");
  Laheta_Lohko(m, "\x02I;IETS;W12:00:00\x03");
  Laheta_Lohko(m, "N5\tP31\tQ1-2-3723004\tQ1-2-90061001\r\n\r\nN7;Z9;E1\r");
  pftest::Pump();
  // The info line was dropped; TABs show as ';'; empty lines are not listed.
  ASSERT_EQ(Rivit(m, ECB_SANOMAT), (std::vector<std::string>{"N123456;E10:15:30.123;C31;M12",
                                                               "N5;P31;Q1-2-3723004;Q1-2-90061001", "N7;Z9;E1"}));
  // LB_SETCURSEL does not send LBN_SELCHANGE itself, so the notification is sent by hand as a
  // user's click would cause it.
  auto valitse = [m](int rivi) {
    SendDlgItemMessage(m, ECB_SANOMAT, LB_SETCURSEL, static_cast<WPARAM>(rivi), 0);
    SendMessage(m, WM_COMMAND, MAKEWPARAM(ECB_SANOMAT, LBN_SELCHANGE),
                reinterpret_cast<LPARAM>(GetDlgItem(m, ECB_SANOMAT)));
  };
  valitse(0);
  EXPECT_EQ(Teksti(m, ECB_N), "123456");
  EXPECT_EQ(Teksti(m, ECB_E), "10:15:30.123");
  EXPECT_EQ(Teksti(m, ECB_C), "31");
  // The C field also fills the control code box used by the /CD command.
  EXPECT_EQ(Teksti(m, ECB_RASTIKOODI), "31");
  EXPECT_EQ(Teksti(m, ECB_M), "12");
  valitse(1);
  EXPECT_EQ(Teksti(m, ECB_N), "5");
  // The P value comes first, then each Q as a time followed by its own text. The last part is
  // milliseconds: 3723004 is 1:02:03,004, and 90061001 is one day and 1:01:01,001.
  EXPECT_EQ(Rivit(m, ECB_RASTIT), (std::vector<std::string>{"31", "  1:02:03,004", "1-2-3723004",
                                                              " 1.01:01:01,001", "1-2-90061001"}));
  // A letter without a box ends the split.
  valitse(2);
  EXPECT_EQ(Teksti(m, ECB_N), "7");
  // Still the first line's time: the second line had no E field, and here the split stops at Z
  // before reaching E1. The control list, in contrast, is emptied.
  EXPECT_EQ(Teksti(m, ECB_E), "10:15:30.123");
  EXPECT_TRUE(Rivit(m, ECB_RASTIT).empty());
  valitse(1);
  EXPECT_FALSE(pftest::SavePicture(m, "ecb").empty());

  // Hexadecimal too; the boxes are remembered for the next opening.
  CheckDlgButton(m, ECB_HEKSA, BST_CHECKED);
  pftest::Click(m, ECB_TYHJAA_LISTA);
  EXPECT_TRUE(Rivit(m, ECB_SANOMAT).empty());
  Laheta_Lohko(m, "N1\r");
  pftest::Pump();
  const auto rivit = Rivit(m, ECB_SANOMAT);
  ASSERT_EQ(rivit.size(), 2u);
  // The dump row precedes the split line and includes the terminator: N is 4e, 1 is 31, CR is 0d.
  EXPECT_EQ(rivit[0].substr(0, 8), "4e 31 0d");
  EXPECT_EQ(rivit[1], "N1");
  pftest::Click(m, ECB_EXIT);
  EXPECT_FALSE(IsWindow(m));
  // Avaa returns this field, so a closed window must not leave its old handle there.
  EXPECT_EQ(Laite().ikkuna, nullptr);
  m = Avaa();
  ASSERT_TRUE(IsWindow(m));
  EXPECT_EQ(IsDlgButtonChecked(m, ECB_HEKSA), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(IsDlgButtonChecked(m, ECB_EI_INFOJA), static_cast<UINT>(BST_CHECKED));
  // The choices outlive the window, so both are cleared before it closes and the last remembered
  // state is unchecked.
  CheckDlgButton(m, ECB_HEKSA, BST_UNCHECKED);
  CheckDlgButton(m, ECB_EI_INFOJA, BST_UNCHECKED);
  SendMessage(m, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(m));
}

}  // namespace
