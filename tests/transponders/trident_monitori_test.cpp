// The Trident monitor TRIDENT: commands read back by a simulated reader on
// 127.0.0.1, the reader's lines listed and read into fields, parameter
// replies in their boxes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "devices/aikakanavat.h"
#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "devices/monitoritesti.h"
#include "devices/monitorit.h"
#include "devices/porttitesti.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/socket.h"
#include "platform/testing.h"
#include "racedata/paivamaarat.h"
#include "racedata/yhteiset.h"
#include "support/laitesimulaattori.h"
#include "transponders/trident_monitori.h"

namespace {

constexpr int PORTTI = 7;
// The message number the tests hand to MsgLaitemonitori, from the range that starts at WM_APP and
// is left to applications.
constexpr UINT WM_LAITEMONITORI = WM_APP + 133;
constexpr int TRIDENT_MALLI = 466;

// A tag read: reader 1, mat 2, tag, 3 hits, 1.5.2024 10:05:03 and 0x12
// hundredths, filter 01, signal 0x7F.
const char TAGIRIVI[] = "aa12000000012345000324050110050312" "00" "01" "7F";

// Runs the monitor window for the device at port 7 with the clock stopped, so that the times in
// commands and boxes can be compared as exact text. Porttitesti supplies the connection and the
// prompt answers.
class TridentMonitori : public Porttitesti {
 protected:
  TridentMonitori() : Porttitesti(PORTTI) {}
  void SetUp() override {
    Porttitesti::SetUp();
    Rekisteroi_Trident_Dialogi();
    aiempi_aika_ = paivamaarat_sisainen::lue_paikallisaika;
    // The fields are year, month, weekday, day, hour, minute, second and milliseconds: Wednesday
    // 1.5.2024 at 10:05:03.120. The function is replaced through a pointer, which TearDown puts
    // back.
    paivamaarat_sisainen::lue_paikallisaika = [](SYSTEMTIME* t) { *t = SYSTEMTIME{2024, 5, 3, 1, 10, 5, 3, 120}; };
    Kellolaite& l = Laite();
    l.Laitemalli = TRIDENT_MALLI;
    l.tila = 10;
    std::snprintf(l.nimi, sizeof l.nimi, "Trident maali");
    monitori_ascii = true;
    monitori_heksa = false;
    AIKAERO = 0;
  }
  void TearDown() override {
    Kellolaite& l = Laite();
    // The window goes before the connection it uses is closed, and the device's handle is cleared
    // so that it does not point to a destroyed window.
    if (IsWindow(l.ikkuna)) DestroyWindow(l.ikkuna);
    l.ikkuna = nullptr;
    Sulje_Yhteys();
    paivamaarat_sisainen::lue_paikallisaika = aiempi_aika_;
    Porttitesti::TearDown();
  }
  // Opens the monitor through its message handler, which leaves the window's handle in the device
  // record. Tests check the handle with IsWindow before using it.
  HWND Avaa() {
    MsgLaitemonitori(paaikkuna, WM_LAITEMONITORI, TRIDENT_MALLI, PORTTI);
    return Laite().ikkuna;
  }
  // Setting the selection sends no notification, so the double click that reads a row into the
  // fields is sent separately.
  static void Valitse(HWND m, int rivi) {
    SendDlgItemMessage(m, MONITORI_LISTA, LB_SETCURSEL, static_cast<WPARAM>(rivi), 0);
    SendMessage(m, WM_COMMAND, MAKEWPARAM(MONITORI_LISTA, LBN_DBLCLK),
                reinterpret_cast<LPARAM>(GetDlgItem(m, MONITORI_LISTA)));
  }
  paivamaarat_sisainen::Paikallisaika aiempi_aika_ = nullptr;
};

TEST_F(TridentMonitori, KomennotLukijalle) {
  Tcp_Laite lukija;
  Yhdista_Tcp_Laitteeseen(lukija);
  // The window shows the address from the device record, so the record needs the port the
  // simulated reader really listens on.
  Laite().porttinumero = lukija.portti();
  HWND m = Avaa();
  ASSERT_TRUE(IsWindow(m));
  char otsikko[64] = "";
  GetWindowText(m, otsikko, sizeof otsikko);
  EXPECT_STREQ(otsikko, "Trident maali");
  EXPECT_EQ(Teksti(m, MONITORI_TILA), "Trident box connect OK");
  EXPECT_EQ(Teksti(m, MONITORI_SARJAPORTTI), "127.0.0.1 :" + std::to_string(lukija.portti()));
  EXPECT_EQ(Teksti(m, TRIDENT_TOISTO_AIKA), "10:05:03");
  EXPECT_EQ(Teksti(m, TRIDENT_TOISTO_PAIVA), "1.5.2024");
  EXPECT_EQ(IsDlgButtonChecked(m, TRIDENT_TANAAN), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(IsDlgButtonChecked(m, TRIDENT_KAIKKI), static_cast<UINT>(BST_UNCHECKED));

  // The clock stands at 10:05:03.120 on 1.5.2024: its next second.
  pftest::Click(m, TRIDENT_ASETA_AIKA);
  // The date is year, month and day in two digits each, then the time: 240501 100504. The seconds
  // are 04 because 10:05:03.120 is moved on to the next full second.
  EXPECT_EQ(lukija.Lue(), "$SETDATE:240501100504\r\n");
  pftest::Click(m, TRIDENT_KYSY_AIKA);
  EXPECT_EQ(lukija.Lue(), "$GETDATEV2\r\n");
  pftest::Click(m, TRIDENT_VIRITA);
  EXPECT_EQ(lukija.Lue(), "$TUNENOW\r\n");
  // Clearing is refused once and accepted once. A single $CLEARHISTORY arriving below shows that
  // the no sent nothing.
  vastaaja_.Queue(IDNO);
  pftest::Click(m, TRIDENT_TYHJENNA);
  vastaaja_.Queue(IDYES);
  pftest::Click(m, TRIDENT_TYHJENNA);
  vastaaja_.Queue(IDYES);
  pftest::Click(m, TRIDENT_RESET);
  EXPECT_EQ(lukija.Lue(), "$CLEARHISTORY\r\n$RESET_S\r\n");
  ASSERT_EQ(vastaaja_.shown.size(), 3u);
  EXPECT_EQ(vastaaja_.shown[0].text, "Oletko aivan varma");
  EXPECT_EQ(vastaaja_.shown[0].caption, "The memory of Trident will be cleared");
  EXPECT_EQ(vastaaja_.shown[0].flags & MB_DEFBUTTON2, static_cast<UINT>(MB_DEFBUTTON2));
  EXPECT_EQ(vastaaja_.shown[2].caption, "The reader will stop reading");

  // Replay: today from the time, from a date and time, or all.
  pftest::Click(m, TRIDENT_TOISTA);
  EXPECT_EQ(lukija.Lue(), "$REPLAY 10:05:03\r\n");
  // Replaying from a given moment sends date and time together. The time 9:07 has no seconds and
  // is filled up to 090700, and 28.2.2025 becomes 250228.
  CheckRadioButton(m, TRIDENT_TANAAN, TRIDENT_ALKAEN, TRIDENT_ALKAEN);
  SetDlgItemText(m, TRIDENT_TOISTO_AIKA, "9:07");
  SetDlgItemText(m, TRIDENT_TOISTO_PAIVA, "28.2.2025");
  pftest::Click(m, TRIDENT_TOISTA);
  EXPECT_EQ(lukija.Lue(), "$REPLAY 250228090700\r\n");
  SetDlgItemText(m, TRIDENT_TOISTO_PAIVA, "28.2");
  pftest::Click(m, TRIDENT_TOISTA);
  // The date is still the faulty 28.2, yet the message is about the time: the time is checked
  // first and one error ends the attempt.
  SetDlgItemText(m, TRIDENT_TOISTO_AIKA, "9");
  pftest::Click(m, TRIDENT_TOISTA);
  ASSERT_EQ(vastaaja_.shown.size(), 5u);
  EXPECT_EQ(vastaaja_.shown[3].text, "Date format error");
  EXPECT_EQ(vastaaja_.shown[4].text, "Time format error");
  // A full replay does not read the time and date boxes, so the faulty values left in them do no
  // harm.
  CheckDlgButton(m, TRIDENT_KAIKKI, BST_CHECKED);
  pftest::Click(m, TRIDENT_TOISTA);
  EXPECT_EQ(lukija.Lue(), "$REPLAY\r\n");

  pftest::Click(m, TRIDENT_PARAMETRIT);
  // The order of the twelve questions is also the order of the parameter boxes: P04 is second and
  // goes to TRIDENT_PARAMETRI + 1, P52 is last and goes to + 11.
  EXPECT_EQ(lukija.Lue(),
            "$GETPARAM P00\r\n$GETPARAM P04\r\n$GETPARAM P05\r\n$GETPARAM P17\r\n$GETPARAM P19\r\n"
            "$GETPARAM P26\r\n$GETPARAM P29\r\n$GETPARAM P30\r\n$GETPARAM P33\r\n$GETPARAM P34\r\n"
            "$GETPARAM P51\r\n$GETPARAM P52\r\n");
  // Cuts the connection under the open window, so the next command fails and says so on the status
  // line.
  closesocket(Laite().soketti);
  Laite().soketti = -1;
  pftest::Click(m, TRIDENT_KYSY_AIKA);
  EXPECT_EQ(Teksti(m, MONITORI_TILA), "Communication error");
}

TEST_F(TridentMonitori, IlmanYhteytta) {
  HWND m = Avaa();
  ASSERT_TRUE(IsWindow(m));
  EXPECT_EQ(Teksti(m, MONITORI_TILA), "Trident box not connected");
  EXPECT_EQ(Teksti(m, MONITORI_SARJAPORTTI), "Not OK");
}

TEST_F(TridentMonitori, RivitListaanJaKentiksi) {
  HWND m = Avaa();
  ASSERT_TRUE(IsWindow(m));
  // The value may follow the parameter after "=" or a blank. P04 and P52 have boxes and are not
  // listed; P99 has none and goes to the list.
  Laheta_Lohko(m, "$GETPARAM P04=250\r\n$GETPARAM P99=7\r\n$GETPARAM P52 abc\r\n");
  // The x characters of the "ab" line stand in places the monitor does not show, so they must not
  // upset the fields around them.
  Laheta_Lohko(m, std::string(TAGIRIVI) + "\r\nab3xxxxx240430xx23595910xx02\r\n");
  Laheta_Lohko(m, "DATE:Thu Mar 05 2025 09:07:05.250\r\n");
  // A whole tag line has 40 characters; this one lacks the last digit of the signal.
  Laheta_Lohko(m, std::string(TAGIRIVI, 39) + "\r\n");
  pftest::Pump();
  EXPECT_EQ(Teksti(m, TRIDENT_PARAMETRI + 1), "250");
  EXPECT_EQ(Teksti(m, TRIDENT_PARAMETRI + 11), "abc");
  const std::vector<std::string> rivit = Rivit(m, MONITORI_LISTA);
  // The newest line is on top, so the first one listed, the P99 reply, is row 4.
  ASSERT_EQ(rivit, (std::vector<std::string>{std::string(TAGIRIVI, 39), "DATE:Thu Mar 05 2025 09:07:05.250",
                                             "ab3xxxxx240430xx23595910xx02", TAGIRIVI, "$GETPARAM P99=7"}));

  Valitse(m, 3);
  EXPECT_EQ(Teksti(m, TRIDENT_LUKIJA), "1");
  EXPECT_EQ(Teksti(m, TRIDENT_MATTO), "2");
  // Reader 1 and mat 2 together make the code 12, which decides the timing channel.
  EXPECT_EQ(Teksti(m, TRIDENT_KANAVA), std::string(1, Koodin_Aikakanava(12)) + " = 12");
  EXPECT_EQ(Teksti(m, TRIDENT_TUNNISTE), "000000012345");
  EXPECT_EQ(Teksti(m, TRIDENT_OSUMAT), "0003");
  EXPECT_EQ(Teksti(m, TRIDENT_PAIVAYS), "01.05.2024");
  EXPECT_EQ(Teksti(m, TRIDENT_TOISTO_PAIVA), "01.05.2024");
  // The hundredths are hexadecimal, 0x12 = 18, while the hours, minutes and seconds are plain
  // digits. The signal is hexadecimal too: 0x7F = 127.
  EXPECT_EQ(Teksti(m, TRIDENT_AIKA), "10:05:03.18");
  EXPECT_EQ(Teksti(m, TRIDENT_TOISTO_AIKA), "10:05:03");
  EXPECT_EQ(Teksti(m, TRIDENT_SUODATIN), "01");
  EXPECT_EQ(Teksti(m, TRIDENT_SIGNAALI), "127");
  EXPECT_FALSE(pftest::SavePicture(m, "trident").empty());
  // A tag line one character short leaves the fields as they are.
  Valitse(m, 0);
  EXPECT_EQ(Teksti(m, TRIDENT_SIGNAALI), "127");
  EXPECT_EQ(Teksti(m, TRIDENT_TUNNISTE), "000000012345");
  // The "ab" line has its own places: the date from the ninth character, the time from the
  // seventeenth, then hundredths 0x10 = 16.
  Valitse(m, 2);
  EXPECT_EQ(Teksti(m, TRIDENT_LUKIJA), "3");
  EXPECT_EQ(Teksti(m, TRIDENT_PAIVAYS), "30.04.2024");
  EXPECT_EQ(Teksti(m, TRIDENT_AIKA), "23:59:59.16");
  EXPECT_EQ(Teksti(m, TRIDENT_SUODATIN), "02");
  // The month comes as an English name, and the hour loses its leading zero. The weekday is not
  // checked: the line says Thu, though 5.3.2025 is a Wednesday.
  Valitse(m, 1);
  EXPECT_EQ(Teksti(m, TRIDENT_PAIVAYS), "05.03.2025");
  EXPECT_EQ(Teksti(m, TRIDENT_AIKA), "9:07:05.250");
  // The listed reply of a parameter without a box.
  Valitse(m, 4);
  EXPECT_EQ(Teksti(m, TRIDENT_PARAMETRI + 1), "250");
}

}  // namespace

namespace {

// A read just after midnight gives the replay box hours, minutes and seconds
// in full, so that a replay starts from that very time.
TEST_F(TridentMonitori, ToistoPuolenYonJalkeen) {
  Tcp_Laite lukija;
  Yhdista_Tcp_Laitteeseen(lukija);
  Laite().porttinumero = lukija.portti();
  HWND m = Avaa();
  ASSERT_TRUE(IsWindow(m));
  // The line read, the time expected in the replay box and the command a replay from it sends.
  struct Tapaus {
    const char* rivi;
    const char* ruutu;
    const char* komento;
  };
  // The cases are five past midnight, midnight itself and the last second of the day with 0x63 =
  // 99 hundredths. Leading zeros must stay, and the hundredths must not round the second up.
  const Tapaus tapaukset[] = {
      {"aa12000000012345000324050100050312" "00" "01" "7F", "00:05:03", "$REPLAY 00:05:03\r\n"},
      {"aa12000000012345000324050100000000" "00" "01" "7F", "00:00:00", "$REPLAY 00:00:00\r\n"},
      {"aa12000000012345000324050123595963" "00" "01" "7F", "23:59:59", "$REPLAY 23:59:59\r\n"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.rivi);
    // The line is shown directly, without going through the list. The window still has its opening
    // choice, today, so the command carries the time without a date.
    Nayta_Trident_Rivi(t.rivi, static_cast<int>(std::strlen(t.rivi)), m);
    EXPECT_EQ(Teksti(m, TRIDENT_TOISTO_AIKA), t.ruutu);
    pftest::Click(m, TRIDENT_TOISTA);
    EXPECT_EQ(lukija.Lue(), t.komento);
  }
  // A time the replay could not read would have raised a format error prompt.
  EXPECT_TRUE(vastaaja_.shown.empty());
}

}  // namespace
