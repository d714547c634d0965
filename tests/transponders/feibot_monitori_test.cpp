// The Feibot F800 monitor FEIBOT against a reader simulated on 127.0.0.1:
// its commands read back byte for byte, the records listed as text and
// bytes, a chosen record split into fields, and the records the parser
// copies to it with "Only epc-readings".
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "devices/monitoritesti.h"
#include "devices/monitorit.h"
#include "devices/porttitesti.h"
#include "platform/dialog.h"
#include "platform/socket.h"
#include "platform/testing.h"
#include "support/laitesimulaattori.h"
#include "transponders/feibot_monitori.h"
#include "transponders/lukijasanomat.h"
#include "transponders/tunnistekoodit.h"

namespace {

// Drives the monitor window of one port by messages and reads its controls back. Avaa opens the
// window for the port; blocks then reach it either straight through Laheta_Lohko or by way of the
// parser through Jasenna. Blocks are handled when the message queue is pumped, so the list is read
// after pftest::Pump. The window handle, socket, command counter and option bits all live in the
// port's Laite record, which is why some of them survive closing and reopening the monitor.
constexpr int PORTTI = 7;
constexpr UINT WM_LAITEMONITORI = WM_APP + 133;
constexpr int FEIBOT = 480;

class FeibotMonitori : public Porttitesti {
 protected:
  FeibotMonitori() : Porttitesti(PORTTI) {}
  void SetUp() override {
    Porttitesti::SetUp();
    Rekisteroi_Feibot_Dialogi();
    Laite().Laitemalli = FEIBOT;
    Laite().tila = 10;
    std::snprintf(Laite().nimi, sizeof Laite().nimi, "Feibot");
  }
  // The window goes first, while the port's record and connection still exist. IsWindow covers
  // tests that never opened a monitor or have already destroyed it.
  void TearDown() override {
    Kellolaite& l = Laite();
    if (IsWindow(l.ikkuna)) DestroyWindow(l.ikkuna);
    l.ikkuna = nullptr;
    Sulje_Yhteys();
    Porttitesti::TearDown();
  }
  HWND Avaa() {
    MsgLaitemonitori(paaikkuna, WM_LAITEMONITORI, FEIBOT, PORTTI);
    // The opener hands back no handle here; the window is found in the port's record, where a
    // failed opening shows up in the callers' IsWindow check.
    return Laite().ikkuna;
  }
  static void Valitse(HWND m, int lista, int rivi) {
    // LB_SETCURSEL moves the selection without notifying the parent, so the LBN_SELCHANGE a user's
    // click would cause is sent by hand. Without it the fields would not be refilled.
    SendDlgItemMessage(m, lista, LB_SETCURSEL, static_cast<WPARAM>(rivi), 0);
    SendMessage(m, WM_COMMAND, MAKEWPARAM(lista, LBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(m, lista)));
  }
  // A record framed into the port's buffer and handed to the parser.
  int Jasenna(const std::string& tietue) {
    std::memcpy(Laite().puskuri, tietue.data(), tietue.size());
    // The record is ended with a 0 byte, so the port's buffer must have room for one byte more
    // than the record.
    Laite().puskuri[tietue.size()] = 0;
    return Kasittele_Feibot_Sanoma(PORTTI, static_cast<int>(tietue.size()));
  }
};

TEST_F(FeibotMonitori, KomennotLukijalle) {
  Tcp_Laite lukija;
  Yhdista_Tcp_Laitteeseen(lukija);
  Laite().porttinumero = lukija.portti();
  HWND m = Avaa();
  ASSERT_TRUE(IsWindow(m));
  char otsikko[80] = "";
  GetWindowText(m, otsikko, sizeof otsikko);
  EXPECT_EQ(std::string(otsikko), "Feibot  127.0.0.1:" + std::to_string(lukija.portti()));
  EXPECT_EQ(Teksti(m, MONITORI_TILA), "Kytkentä OK");
  EXPECT_EQ(IsDlgButtonChecked(m, FB_ASCII), static_cast<UINT>(BST_UNCHECKED));
  EXPECT_EQ(IsDlgButtonChecked(m, FB_HEKSA), static_cast<UINT>(BST_UNCHECKED));

  SetDlgItemText(m, FB_VIESTI, "F800@getState@0001@");
  pftest::Click(m, FB_LAHETA);
  // The monitor adds the closing ";" itself; the text in the field goes without it.
  EXPECT_EQ(lukija.Lue(), "F800@getState@0001@;");
  // The clock command: "U313" without a device ID, the port's number counted on.
  pftest::Click(m, FB_KISA_AIKA);
  EXPECT_EQ(Teksti(m, FB_VIESTI), "U313@setTime@0000@");
  EXPECT_EQ(Teksti(m, MONITORI_TILA), "Add time ( hh,mm,ss,de  and press Send");
  // The command shows the number as it was before counting: 0000 is written and the counter is
  // left at 1.
  EXPECT_EQ(Laite().ViimeksiSaatuNro, 1);
  SetDlgItemText(m, FB_VIESTI, "U313@setTime@0000@10,05,03,1");
  pftest::Click(m, FB_LAHETA);
  EXPECT_EQ(lukija.Lue(), "U313@setTime@0000@10,05,03,1;");
  SetDlgItemText(m, FB_LAITE, "F800");
  // At 9999 the command still shows four digits. The next click shows 0000 and leaves 1, so the
  // number keeps its width.
  Laite().ViimeksiSaatuNro = 9999;
  pftest::Click(m, FB_KISA_AIKA);
  EXPECT_EQ(Teksti(m, FB_VIESTI), "F800@setTime@9999@");
  pftest::Click(m, FB_KISA_AIKA);
  EXPECT_EQ(Teksti(m, FB_VIESTI), "F800@setTime@0000@") << "from 10 000 on the count starts again";
  EXPECT_EQ(Laite().ViimeksiSaatuNro, 1);

  // The tag decoding workbench opens for this port.
  Rekisteroi_Tunnistekoodidialogi();
  pftest::ClearDialogScripts();
  bool avattu = false;
  pftest::OnDialog("TRANSPONDER_SETUP", [&](HWND) { avattu = true; });
  pftest::Click(m, FB_TUNNISTE);
  EXPECT_TRUE(avattu);
  // The script holds a reference to the local avattu, so it has to be removed before the test
  // ends.
  pftest::ClearDialogScripts();

  closesocket(Laite().soketti);
  // With the socket at -1 sending is refused with "Connect first". A monitor opened in this state
  // shows the bare device name as its title, without address and port.
  Laite().soketti = -1;
  pftest::Click(m, FB_LAHETA);
  EXPECT_EQ(Teksti(m, MONITORI_TILA), "Connect first");
  DestroyWindow(m);
  m = Avaa();
  ASSERT_TRUE(IsWindow(m));
  EXPECT_EQ(Teksti(m, MONITORI_TILA), "Ei yhteyttä");
  EXPECT_EQ(Teksti(m, FB_LAITE), "Not OK");
  GetWindowText(m, otsikko, sizeof otsikko);
  EXPECT_STREQ(otsikko, "Feibot");
}

TEST_F(FeibotMonitori, TietueetListaanJaKentiksi) {
  HWND m = Avaa();
  ASSERT_TRUE(IsWindow(m));
  // Both switches off: nothing listed.
  Laheta_Lohko(m, "F800@heartBeat@1@;");
  pftest::Pump();
  EXPECT_TRUE(Rivit(m, MONITORI_LISTA).empty());
  CheckDlgButton(m, FB_ASCII, BST_CHECKED);
  Laheta_Lohko(m, "F800@machineState@4@Ready\r\n\x01\xff;");
  Laheta_Lohko(m, "F800@epc@17@T_10:00:00.000,0A1B,T_10:00:05.000,0A1C;");
  Laheta_Lohko(m, "F800@machineDate@5@2024-05-03;");
  Laheta_Lohko(m, "F800@machineTime@6@10:05:03;");
  Laheta_Lohko(m, "F800xxxgunStartTime\t7@T_09:00:00.000;");
  // A block without a closing ";" is listed too: 100 characters become one line of 96 and one of
  // 4.
  Laheta_Lohko(m, std::string(100, 'a'));
  pftest::Pump();
  // Appended in order; other bytes as "<%02X>"; at most 96 characters a line.
  EXPECT_EQ(Rivit(m, MONITORI_LISTA),
            (std::vector<std::string>{"F800@machineState@4@Ready<0D><0A><01><FF>;",
                                      "F800@epc@17@T_10:00:00.000,0A1B,T_10:00:05.000,0A1C;",
                                      "F800@machineDate@5@2024-05-03;", "F800@machineTime@6@10:05:03;",
                                      "F800xxxgunStartTime<09>7@T_09:00:00.000;", std::string(96, 'a'), "aaaa"}));
  // The epc record's data alternates time and tag. The two pairs are split over two lists in step,
  // and the "T_" in front of each time is dropped.
  Valitse(m, MONITORI_LISTA, 1);
  EXPECT_EQ(Teksti(m, FB_LAITE), "F800");
  EXPECT_EQ(Teksti(m, FB_JARJESTYS), "17");
  EXPECT_EQ(Rivit(m, FB_AJAT), (std::vector<std::string>{"10:00:00.000", "10:00:05.000"}));
  EXPECT_EQ(Rivit(m, FB_TRANSPONDERIT), (std::vector<std::string>{"0A1B", "0A1C"}));
  Valitse(m, FB_TRANSPONDERIT, 1);
  EXPECT_EQ(Teksti(m, FB_TUNNISTE_ARVO), "0A1C");
  Valitse(m, MONITORI_LISTA, 2);
  EXPECT_EQ(Teksti(m, FB_PAIVAYS), "2024-05-03");
  EXPECT_EQ(Teksti(m, FB_JARJESTYS), "5");
  // The date record replaces the order number 17 by 5, yet the two times of the epc record chosen
  // earlier remain.
  EXPECT_EQ(Rivit(m, FB_AJAT).size(), 2u) << "only an epc record empties the lists";
  Valitse(m, MONITORI_LISTA, 3);
  EXPECT_EQ(Teksti(m, FB_KELLO), "10:05:03");
  Valitse(m, MONITORI_LISTA, 0);
  // The data of a machineState record goes to the status line, with its unprintable bytes written
  // out as in the list.
  EXPECT_EQ(Teksti(m, MONITORI_TILA), "Ready<0D><0A><01><FF>");
  Valitse(m, MONITORI_LISTA, 1);
  EXPECT_FALSE(pftest::SavePicture(m, "feibot").empty());

  // Hexadecimal pairs, and the fields filled as the records come.
  pftest::Click(m, MONITORI_TYHJAA);
  CheckDlgButton(m, FB_ASCII, BST_UNCHECKED);
  CheckDlgButton(m, FB_HEKSA, BST_CHECKED);
  // With this switch on, the fields fill as a record arrives, with no row chosen. The 33 bytes of
  // the record become 66 hexadecimal digits on one line, and the start time keeps its "T_".
  CheckDlgButton(m, FB_AUTOMAATTI, BST_CHECKED);
  Laheta_Lohko(m, "U9@gunStartTime@8@T_09:30:00.000;");
  pftest::Pump();
  EXPECT_EQ(Rivit(m, MONITORI_LISTA),
            (std::vector<std::string>{"55394067756E537461727454696D65403840545F30393A33303A30302E3030303B"}));
  EXPECT_EQ(Teksti(m, FB_LAHTO), "T_09:30:00.000");
  EXPECT_EQ(Teksti(m, FB_LAITE), "U9");
}

TEST_F(FeibotMonitori, VainEpcLuennatMonitoriin) {
  HWND m = Avaa();
  ASSERT_TRUE(IsWindow(m));
  // The option off: the parser copies nothing.
  EXPECT_EQ(Jasenna("F800@epc@1@T_10:00:00.000,0A1B;"), 0);
  pftest::Pump();
  EXPECT_TRUE(Rivit(m, MONITORI_LISTA).empty());
  // The click sets a bit in the port's own flags, which is what the parser looks at. Of the three
  // records that follow, the heartbeat is held back while the epc and gun start records are
  // copied.
  pftest::Click(m, FB_VAIN_EPC);
  EXPECT_NE(Laite().LiputC & LAITE_C_FEIBOT_VAIN_EPC, 0);
  EXPECT_EQ(Jasenna("F800@heartBeat@2@;"), 0);
  EXPECT_EQ(Jasenna("F800@epc@3@T_10:00:01.000,0A1C;"), 0);
  EXPECT_EQ(Jasenna("F800@gunStartTime@4@T_09:00:00.000;"), 0);
  pftest::Pump();
  // Listed as text though "Ascii" is off.
  EXPECT_EQ(Rivit(m, MONITORI_LISTA),
            (std::vector<std::string>{"F800@epc@3@T_10:00:01.000,0A1C;", "F800@gunStartTime@4@T_09:00:00.000;"}));
  // A copy's 0 bytes show as '@'.
  pftest::Click(m, MONITORI_TYHJAA);
  const char nolla[] = {'A', 0, 'B', 1};
  // The length 4 is given explicitly because the data holds a 0 byte, which would end it if it
  // were measured as a string.
  ASSERT_EQ(Laheta_Portin_Ikkunaan(PORTTI, 4, nolla, 1), 0);
  pftest::Pump();
  EXPECT_EQ(Rivit(m, MONITORI_LISTA), std::vector<std::string>{"A@B<01>"});
  // The option is the port's: a new monitor shows it.
  DestroyWindow(m);
  m = Avaa();
  EXPECT_EQ(IsDlgButtonChecked(m, FB_VAIN_EPC), static_cast<UINT>(BST_CHECKED));
  pftest::Click(m, FB_VAIN_EPC);
  EXPECT_EQ(Laite().LiputC & LAITE_C_FEIBOT_VAIN_EPC, 0);
}

TEST_F(FeibotMonitori, SuljetulleLahetettyLohkoVapautetaan) {
  HWND m = Avaa();
  ASSERT_TRUE(IsWindow(m));
  // The block is still waiting in the queue when its window is destroyed, so the window
  // procedure's normal handling cannot be what frees it.
  Laheta_Lohko(m, "F800@heartBeat@1@;");
  DestroyWindow(m);  // before the block is handled: the leak checker sees it freed
  pftest::Pump();
  EXPECT_EQ(Laite().ikkuna, nullptr);
}

}  // namespace
