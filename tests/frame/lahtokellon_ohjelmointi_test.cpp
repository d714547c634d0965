// Programming an external start clock with the dialog LAHTOKELLO: the queue
// list from the start lists and by hand, its text file, the message log, and
// connecting and transferring to clocks simulated on a pseudo-terminal.
#include "frame/lahtokellon_ohjelmointi.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "devices/kellolaitteet.h"
#include "devices/ulkoiset_lahtokellot.h"
#include "devices/yhteysdialogi.h"
#include "frame/kehys.h"
#include "frame/komennot.h"
#include "frame/kuuntelijat.h"
#include "platform/comm.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/progressbar.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/saieilmoitus.h"
#include "racedata/sarja.h"
#include "racedata/tietokentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/yhteiset.h"
#include "resources/resurssit.h"
#include "support/lahtokellosimulaattori.h"
#include "support/odotus.h"
#include "support/testikansio.h"
#include "timing/kisakello.h"

namespace {

// Index into kellolaitteet, not a COM number: Yhdista gives this entry porttinumero 7, and 7 is
// what the settings are expected to hold under Com.
constexpr int PORTTI = 6;

// One entry per field change passed on, as "competitor index:field number". It is global because
// the listener table takes plain functions, so SetUp has to clear it between tests.
std::vector<std::string> lahetetyt_kentat;
int Kilpailijan_Kentta(int k, int kentta) {
  lahetetyt_kentat.push_back(std::to_string(k) + ":" + std::to_string(kentta));
  return 1;
}
// Just the slot for a changed competitor field is filled, so what lands in lahetetyt_kentat comes
// from that callback alone.
constexpr Tietuemuutosten_Kuuntelija KENTAT = {nullptr, nullptr, nullptr, nullptr, nullptr,
                                                nullptr, nullptr, Kilpailijan_Kentta, nullptr};

// Notices from other threads reach the main window as VIESTI_SAIEILMOITUS. Without this forwarding
// the summary that the closing test waits for after its Pump would end in DefWindowProc.
LRESULT Paaikkunan_Proseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == VIESTI_SAIEILMOITUS) return MsgSaieilmoitus(ikkuna, viesti, wParam, lParam);
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// Each test opens the dialog through Avaa and works it from a script running inside it, copies
// what it needs into locals and checks those after the dialog has closed. Tests that need a clock
// call Yhdista in the script, which puts a simulator on the other end of a pseudo-terminal.
class Lahtokellon_Ohjelmointi : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Rekisteroi_Resurssit();
    pftest::ClearDialogScripts();
    lahetetyt_kentat.clear();
    paaikkuna = Luo_Testi_Ikkuna("KelloohjelmointiPaaikkuna", Paaikkunan_Proseduuri, "Vantra", 800, 600);
    ASSERT_NE(paaikkuna, nullptr);
    sarja_ = Tee_Testisarja("H21");
    ASSERT_GT(sarja_, 0);
    sarjat[sarja_].Interval = 30;
    Nollaa_Kellolaitteet();
  }
  // The simulator goes first because it works on pty_ and the port entry, which are reset after
  // it. Taking the listener table and tietueiden_jako away keeps changes made by later tests from
  // being recorded through KENTAT.
  void TearDown() override {
    simulaattori_.reset();
    Nollaa_Kellolaitteet();
    Rekisteroi_Tietuemuutokset(nullptr);
    Rekisteroi_Tulosteiden_Kuuntelijat();
    tietueiden_jako = false;
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    pftest::ClearDialogScripts();
    Kisatesti::TearDown();
  }

  // The script is registered before the command opens the dialog, and the command returns once the
  // dialog has closed, so scripts may capture the test's locals by reference. A failed ASSERT in a
  // script leaves the lambda alone: the checks after Avaa still run and need guards of their own.
  void Avaa(std::function<void(HWND)> skripti) {
    pftest::OnDialog("LAHTOKELLO", std::move(skripti));
    CmdOhjelmoiLahtokello(paaikkuna, 1116, 0, 0);
  }
  // lahto_ms counts milliseconds from midnight: 36000000 is 10.00.00 and 36030000 is 10.00.30. The
  // index returned is the competitor's slot in kilpailijat, not the bib number.
  int Uusi(int sarja, int numero, const char* nimi, std::uint32_t lahto_ms) {
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    EXPECT_GE(k, 0);
    kilpailijat[k]->Starttime = lahto_ms;
    return k;
  }
  static std::string Teksti(HWND d, int id) {
    char t[256] = "";
    GetDlgItemText(d, id, t, sizeof t);
    return t;
  }
  // Rows come in display order. A failed LB_GETCOUNT gives a negative count, so the loop is
  // skipped and the result is empty.
  static std::vector<std::string> Listan_Rivit(HWND d, int id) {
    std::vector<std::string> rivit;
    const int n = static_cast<int>(SendDlgItemMessage(d, id, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char t[256] = "";
      SendDlgItemMessage(d, id, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t));
      rivit.push_back(t);
    }
    return rivit;
  }
  // Both fields are set each time because adding a row makes the dialog step the time and the
  // number on for the next one.
  static void Lisaa_Rivi(HWND d, const char* aika, int numero) {
    SetDlgItemText(d, LKO_LISAYSAIKA, aika);
    SetDlgItemInt(d, LKO_NUMERO, static_cast<UINT>(numero), FALSE);
    pftest::Click(d, LKO_LISAA);
  }
  // The clock's line on the port, as the connection dialog would leave it,
  // and the connection dialog answered with it.
  void Yhdista(HWND d, int malli_nappi, char loppu, std::function<std::string(const std::string&)> vastaa) {
    // The simulator must be listening before LKO_YHDISTA is clicked, since a Hego is asked for its
    // version as part of connecting. loppu is the character that ends a line from the program:
    // '\r' for Alge and Hego, '\n' for Emit. An empty string from vastaa means no answer.
    simulaattori_ = std::make_unique<Lahtokellosimulaattori>(pty_, loppu, std::move(vastaa));
    Kellolaite& l = kellolaitteet[PORTTI];
    l.sarjaportti = CreateFile(pty_.polku().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(l.sarjaportti, INVALID_HANDLE_VALUE);
    // A read gives up after 20 ms without data, or after a 10 ms gap between bytes; the zero write
    // values set no write timeout. A slower reply is therefore missed by the read after a frame
    // and has to be picked up by the poll timer.
    COMMTIMEOUTS ajat{10, 0, 20, 0, 0};
    ASSERT_TRUE(SetCommTimeouts(l.sarjaportti, &ajat));
    l.yhteysliput = YHTEYS_SARJA;
    l.puskuri = static_cast<char*>(std::calloc(4096, 1));
    l.kapasiteetti = 4096;
    l.porttinumero = 7;
    // The open state. Tests that check the closing of the port expect this value to have become
    // -1.
    l.tila = 0;
    // The model is chosen before connecting, because the connection dialog is opened for the model
    // selected at that moment.
    pftest::Click(d, malli_nappi);
    // The dialog result packs the kind of connection in the high word and the kellolaitteet index
    // in the low word. The assertion below shows that the low word, 6, was unpacked as the
    // connected port.
    pftest::OnDialog("YHTEYS", [](HWND y) { EndDialog(y, (YHTEYS_COM << 16) | PORTTI); });
    pftest::Click(d, LKO_YHDISTA);
    ASSERT_EQ(kellosiirto.yhdistetty, PORTTI);
  }

  int sarja_ = 0;
  Pseudopaate pty_;
  // Declared after pty_, so it is destroyed before the pseudo-terminal it refers to.
  std::unique_ptr<Lahtokellosimulaattori> simulaattori_;
};

}  // namespace

// With two queues the three starts get 1, 2, 1. Berg already has lane 2, so the changes sent and
// the changed bits cover Aalto and Carlsson alone.
TEST_F(Lahtokellon_Ohjelmointi, JonojenUudelleenlaskentaAsettaaRadatJaLahettaaNe) {
  const int a = Uusi(sarja_, 1, "Aalto Antti", 36000000);
  const int b = Uusi(sarja_, 2, "Berg Bertta", 36030000);
  const int c = Uusi(sarja_, 3, "Carlsson Cecilia", 36060000);
  kilpailijat[b]->Lane = 2;  // already right: not sent again
  Rekisteroi_Tietuemuutokset(&KENTAT);
  // Set together with the listener table so that changes are passed on; TearDown undoes both.
  tietueiden_jako = true;
  std::vector<std::string> rivit;
  Avaa([&](HWND d) {
    SetDlgItemInt(d, LKO_JONOJA, 2, FALSE);
    pftest::Click(d, LKO_POIMI);
    rivit = Listan_Rivit(d, LKO_JONOLISTA);
    EXPECT_EQ(Teksti(d, LKO_RIVEJA), "3");
  });
  EXPECT_EQ(rivit, (std::vector<std::string>{"10.00.00;    1 (Jono 1)", "10.00.30;    2 (Jono 2)",
                                             "10.01.00;    3 (Jono 1)"}));
  EXPECT_EQ(kilpailijat[a]->Lane, 1);
  EXPECT_EQ(kilpailijat[b]->Lane, 2);
  EXPECT_EQ(kilpailijat[c]->Lane, 1);
  EXPECT_EQ(lahetetyt_kentat, (std::vector<std::string>{std::to_string(a) + ":117", std::to_string(c) + ":117"}));
  for (int k : {a, c}) EXPECT_TRUE(Testaa_Bitti(muutetut_kilpailijat, k)) << k;
  EXPECT_FALSE(Testaa_Bitti(muutetut_kilpailijat, b));
  // The queue count typed in the dialog outlives it, both in the global and in the settings.
  EXPECT_EQ(Karsinat, 2);
  EXPECT_EQ(GetPrivateProfileInt("ULKOINEN_Lähtökello", "Gates", 0, ini_polku), 2u);
}

// A row remembers a slot in kilpailijat, and that slot can be emptied or reused while the dialog
// is open. Recalculating must renumber the rows without writing a lane into a slot that no longer
// holds the row's competitor.
TEST_F(Lahtokellon_Ohjelmointi, UudelleenlaskentaEiMuutaPaikanUuttaKilpailijaa) {
  const int a = Uusi(sarja_, 1, "Aalto Antti", 36000000);
  const int b = Uusi(sarja_, 2, "Berg Bertta", 36030000);
  const int c = Uusi(sarja_, 3, "Carlsson Cecilia", 36060000);
  Rekisteroi_Tietuemuutokset(&KENTAT);
  tietueiden_jako = true;
  int uusi = -1;
  int poistettu = -1;
  std::vector<std::string> rivit;
  std::string tila;
  Avaa([&](HWND d) {
    SetDlgItemInt(d, LKO_JONOJA, 2, FALSE);
    pftest::Click(d, LKO_POIMI);
    // While the list is open Berg is deleted and her slot given to a new
    // competitor, then Carlsson's: the rows still carry those slots.
    ASSERT_GE(Poista_Kilpailija(b, 1, 0), 0);
    uusi = Lisaa_Kilpailija(sarja_, 9, "Nieminen Niko", 0);
    ASSERT_GE(Poista_Kilpailija(c, 1, 0), 0);
    poistettu = c;
    // Lanes, recorded messages and changed bits are cleared after the deletions, so whatever is
    // found in them later was done by the recalculation.
    kilpailijat[uusi]->Lane = 0;
    kilpailijat[c]->Lane = 0;
    lahetetyt_kentat.clear();
    for (int k : {uusi, c}) Nollaa_Bitti(muutetut_kilpailijat, k);
    // Going from two queues to three moves the third row from queue 1 to 3, which would show in
    // slot c if the lane were still written there. Aalto stays in queue 1, so nothing needs
    // sending for that row either.
    SetDlgItemInt(d, LKO_JONOJA, 3, FALSE);
    pftest::Click(d, LKO_LASKE_JONOT);
    rivit = Listan_Rivit(d, LKO_JONOLISTA);
    SendDlgItemMessage(d, LKO_JONOLISTA, LB_SETCURSEL, 1, 0);
    // Emptied so that the empty text read below proves the selection wrote nothing.
    SetDlgItemText(d, LKO_TILA, "");
    // LB_SETCURSEL does not send LBN_SELCHANGE to the parent, so the script sends the notification
    // a user's click would cause.
    SendMessage(d, WM_COMMAND, MAKEWPARAM(LKO_JONOLISTA, LBN_SELCHANGE),
                reinterpret_cast<LPARAM>(GetDlgItem(d, LKO_JONOLISTA)));
    tila = Teksti(d, LKO_TILA);
  });
  // uusi starts at -1, so a script that stopped before adding the competitor fails here, before
  // uusi is used as an index. Equality also proves that the slot really was reused, which the rest
  // of the test depends on.
  ASSERT_EQ(uusi, b);
  // The rows keep their places in the queues.
  EXPECT_EQ(rivit, (std::vector<std::string>{"10.00.00;    1 (Jono 1)", "10.00.30;    2 (Jono 2)",
                                             "10.01.00;    3 (Jono 3)"}));
  EXPECT_EQ(kilpailijat[uusi]->Lane, 0);
  EXPECT_EQ(kilpailijat[poistettu]->Lane, 0);
  EXPECT_EQ(kilpailijat[a]->Lane, 1);
  // The streamed front() is evaluated just when the check fails, which means the vector is not
  // empty.
  EXPECT_TRUE(lahetetyt_kentat.empty()) << lahetetyt_kentat.front();
  EXPECT_FALSE(Testaa_Bitti(muutetut_kilpailijat, uusi));
  EXPECT_FALSE(Testaa_Bitti(muutetut_kilpailijat, poistettu));
  // Nor is the new competitor shown for Berg's row.
  EXPECT_EQ(tila, "");
}

// Counting straight on with two queues gives 1, 2, 1, 2, so the first D21 starter lands in queue
// 2. With LKO_SARJAN_EKA checked the count starts again at the change of class and she gets queue
// 1.
TEST_F(Lahtokellon_Ohjelmointi, UusiSarjaAlkaaEnsimmaisestaJonosta) {
  const int d21 = Tee_Testisarja("D21");
  Uusi(sarja_, 1, "Aalto Antti", 36000000);
  Uusi(sarja_, 2, "Berg Bertta", 36030000);
  Uusi(sarja_, 3, "Carlsson Cecilia", 36060000);
  const int d = Uusi(d21, 11, "Dahl Daniel", 36090000);
  std::vector<std::string> ilman, kanssa;
  Avaa([&](HWND dlg) {
    SetDlgItemInt(dlg, LKO_JONOJA, 2, FALSE);
    CheckDlgButton(dlg, LKO_SARJAN_EKA, BST_UNCHECKED);
    pftest::Click(dlg, LKO_POIMI);
    ilman = Listan_Rivit(dlg, LKO_JONOLISTA);
    CheckDlgButton(dlg, LKO_SARJAN_EKA, BST_CHECKED);
    pftest::Click(dlg, LKO_LASKE_JONOT);
    kanssa = Listan_Rivit(dlg, LKO_JONOLISTA);
  });
  EXPECT_EQ(ilman.back(), "10.01.30;   11 (Jono 2)");
  EXPECT_EQ(kanssa.back(), "10.01.30;   11 (Jono 1)");
  EXPECT_EQ(kilpailijat[d]->Lane, 1);
}

// Berg shares Aalto's start time and loses the row to the one listed first; Carlsson is dropped
// for the TILA_DNS flag. One row of three is left.
TEST_F(Lahtokellon_Ohjelmointi, SamatAjatJaPoisjaaneetJatetaanPois) {
  Uusi(sarja_, 1, "Aalto Antti", 36000000);
  Uusi(sarja_, 2, "Berg Bertta", 36000000);
  const int c = Uusi(sarja_, 3, "Carlsson Cecilia", 36030000);
  kilpailijat[c]->Flags |= TILA_DNS;
  std::vector<std::string> rivit;
  Avaa([&](HWND d) {
    SetDlgItemInt(d, LKO_JONOJA, 1, FALSE);
    CheckDlgButton(d, LKO_EI_SAMOJA, BST_CHECKED);
    CheckDlgButton(d, LKO_EI_POISJAANEITA, BST_CHECKED);
    pftest::Click(d, LKO_POIMI);
    rivit = Listan_Rivit(d, LKO_JONOLISTA);
  });
  EXPECT_EQ(rivit, std::vector<std::string>{"10.00.00;    1 (Jono 1)"});
}

// The steps are 30 seconds: 10.00.45 becomes 10.01.15, and 23.59.30 becomes 24.00.00, which the
// field shows as 00.00.00. No competitors exist here, so rows added by hand do not need one with
// that number.
TEST_F(Lahtokellon_Ohjelmointi, LisattyAikaKasvaaValillaJaKiertaaKeskiyonYli) {
  std::vector<std::string> seuraavat;
  std::vector<std::string> rivit;
  Avaa([&](HWND d) {
    Lisaa_Rivi(d, "10.00.45", 7);
    seuraavat.push_back(Teksti(d, LKO_LISAYSAIKA));
    EXPECT_EQ(Teksti(d, LKO_NUMERO), "8");
    Lisaa_Rivi(d, "23.59.30", 9);
    seuraavat.push_back(Teksti(d, LKO_LISAYSAIKA));
    rivit = Listan_Rivit(d, LKO_JONOLISTA);
  });
  EXPECT_EQ(seuraavat, (std::vector<std::string>{"10.01.15", "00.00.00"}));
  EXPECT_EQ(rivit, (std::vector<std::string>{"10.00.45;    7 (Jono 1)", "23.59.30;    9 (Jono 1)"}));
}

// The end time is included: 10.00.00 to 10.01.00 in steps of 30 s gives three rows, numbered 21 to
// 23. The number field then stands at 24, the next free one, while the time field holds the last
// time generated, 10.01.00.
TEST_F(Lahtokellon_Ohjelmointi, GenerointiLisaaVaIinAjatLoppuunAsti) {
  std::vector<std::string> rivit;
  std::string seuraava, numero;
  Avaa([&](HWND d) {
    SetDlgItemInt(d, LKO_JONOJA, 2, FALSE);
    SetDlgItemText(d, LKO_LISAYSAIKA, "10.00.00");
    SetDlgItemText(d, LKO_VIIMEINEN_AIKA, "10.01.00");
    SetDlgItemInt(d, LKO_LAHTOVALI, 30, FALSE);
    SetDlgItemInt(d, LKO_NUMERO, 21, FALSE);
    pftest::Click(d, LKO_GENEROI);
    rivit = Listan_Rivit(d, LKO_JONOLISTA);
    seuraava = Teksti(d, LKO_LISAYSAIKA);
    numero = Teksti(d, LKO_NUMERO);
    // A start after the end adds nothing.
    SetDlgItemText(d, LKO_LISAYSAIKA, "11.00.00");
    pftest::Click(d, LKO_GENEROI);
    // Still the three rows from the first run, since 11.00.00 is past the end time 10.01.00.
    EXPECT_EQ(Listan_Rivit(d, LKO_JONOLISTA).size(), 3u);
    EXPECT_EQ(Teksti(d, LKO_LISAYSAIKA), "00.00.00");
  });
  EXPECT_EQ(rivit, (std::vector<std::string>{"10.00.00;   21 (Jono 1)", "10.00.30;   22 (Jono 2)",
                                             "10.01.00;   23 (Jono 1)"}));
  EXPECT_EQ(seuraava, "10.01.00");
  EXPECT_EQ(numero, "24");
}

// The rows are added latest first, yet each file is expected in start order. The Alge format gives
// times relative to the first start, so 10.01.30 after 10.00.00 becomes 01:30, while the Emit and
// Hego formats give the time of day. Each round expects exactly its own two rows, so the list must
// start empty whenever the dialog opens.
TEST_F(Lahtokellon_Ohjelmointi, TekstitiedostoKunkinMallinMuodossa) {
  struct Tapaus {
    int nappi;
    std::string sisalto;
  };
  const Tapaus tapaukset[] = {
      {LKO_ALGE, "BIB;Delay\n001 ;00:00\n002 ;01:30\n"},
      {LKO_EMIT, "   1;10:00:00;1;\n   2;10:01:30;1;\n"},
      {LKO_HEGOVANHA, "   1 ;10.00.00\n   2 ;10.01.30\n"},
  };
  const std::string polku = Polku("kello.txt");
  for (const Tapaus& t : tapaukset) {
    // Answers the file dialog with the queued path and records what was shown. It has to exist
    // before Avaa, as the file dialog comes up while the script is running.
    pftest::ScriptedResponder vastaaja;
    vastaaja.QueueFile(polku);
    Avaa([&](HWND d) {
      Lisaa_Rivi(d, "10.01.30", 2);
      Lisaa_Rivi(d, "10.00.00", 1);
      pftest::Click(d, t.nappi);
      pftest::Click(d, LKO_TIEDOSTOON);
    });
    EXPECT_EQ(Lue_Tiedosto(polku), t.sisalto) << t.nappi;
    ASSERT_FALSE(vastaaja.shown.empty());
    EXPECT_EQ(vastaaja.shown[0].caption, "Minne txt tehdään");
  }
  // Written beside and moved in place: nothing else is left in the folder.
  int tiedostoja = 0;
  for (const auto& e : std::filesystem::directory_iterator(Kansio()))
    if (e.path().extension() == ".txt" || e.path().string().find("kesken") != std::string::npos) ++tiedostoja;
  // Three files were written under one name, so the one left is kello.txt; a leftover work file
  // with "kesken" in its path would raise the count.
  EXPECT_EQ(tiedostoja, 1);
}

// 24.00.30 has to sort after 23.59.30 and print as 0.00.30, with the hour padded by a space. The
// day may be dropped just when a time of day is printed: the Alge delay is 24.00.30 minus
// 23.59.30, or 01:00, and would go wrong on values already wrapped.
TEST_F(Lahtokellon_Ohjelmointi, TekstitiedostoAntaaSeuraavanPaivanLahdonVuorokaudenAikana) {
  struct Tapaus {
    int nappi;
    std::string sisalto;
  };
  const Tapaus tapaukset[] = {
      {LKO_EMIT, "   1;23:59:30;1;\n   2; 0:00:30;1;\n"},
      {LKO_HEGOVANHA, "   1 ;23.59.30\n   2 ; 0.00.30\n"},
      {LKO_ALGE, "BIB;Delay\n001 ;00:00\n002 ;01:00\n"},
  };
  const std::string polku = Polku("yo.txt");
  for (const Tapaus& t : tapaukset) {
    pftest::ScriptedResponder vastaaja;
    vastaaja.QueueFile(polku);
    Avaa([&](HWND d) {
      // A start on the next day, stored past midnight, as the start lists give it.
      Lisaa_Rivi(d, "23.59.30", 1);
      Lisaa_Rivi(d, "24.00.30", 2);
      pftest::Click(d, t.nappi);
      pftest::Click(d, LKO_TIEDOSTOON);
    });
    EXPECT_EQ(Lue_Tiedosto(polku), t.sisalto) << t.nappi;
  }
}

// The newest line stands first. Of 45 lines logged 39 remain, the oldest having been dropped. The
// item data keeps the kind of the line: "rivi 44" on top has kind 0 and "rivi 43" below it kind 3.
TEST_F(Lahtokellon_Ohjelmointi, LokiPitaaRivimaaranJaVarit) {
  std::vector<LRESULT> lajit;
  int riveja = 0;
  Avaa([&](HWND d) {
    for (int i = 0; i < 45; ++i) Kirjaa_Kelloviesti(d, ("rivi " + std::to_string(i)).c_str(), i % 2 ? 3 : 0);
    riveja = static_cast<int>(SendDlgItemMessage(d, LKO_LOKI, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < 2; ++i) lajit.push_back(SendDlgItemMessage(d, LKO_LOKI, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
    EXPECT_EQ(Listan_Rivit(d, LKO_LOKI).front(), "rivi 44");
    // Without "Kuittaukset" a reply is not logged, a line sent is.
    CheckDlgButton(d, LKO_KUITTAUKSET, BST_UNCHECKED);
    Kirjaa_Kelloviesti(d, "vastaus", 3);
    EXPECT_EQ(Listan_Rivit(d, LKO_LOKI).front(), "rivi 44");
    CheckDlgButton(d, LKO_SANOMAT, BST_UNCHECKED);
    Kirjaa_Kelloviesti(d, "lähetetty", 0);
    EXPECT_EQ(Listan_Rivit(d, LKO_LOKI).front(), "rivi 44");
  });
  EXPECT_EQ(riveja, 39);
  EXPECT_EQ(lajit, (std::vector<LRESULT>{0, 3}));
}

// The status text is emptied before each command in the loop, so a message left by the previous
// one cannot pass for the new one.
TEST_F(Lahtokellon_Ohjelmointi, KomennotIlmanKelloaPyytavatYhdistamaan) {
  pftest::ScriptedResponder vastaaja;
  std::vector<std::string> tilat;
  Avaa([&](HWND d) {
    EXPECT_EQ(Teksti(d, LKO_TILA), "Ei yhteyttä");
    for (int komento : {LKO_RESETOI, LKO_PC_AIKA, LKO_LAHETA_KOMENTO}) {
      SetDlgItemText(d, LKO_TILA, "");
      pftest::Click(d, komento);
      tilat.push_back(Teksti(d, LKO_TILA));
    }
    Lisaa_Rivi(d, "10.00.00", 1);
    pftest::Click(d, LKO_SIIRRA);
    tilat.push_back(Teksti(d, LKO_TILA));
    // The placeholder connection dialog connects nothing.
    pftest::OnDialog("YHTEYS", [](HWND y) { pftest::Click(y, IDOK); });
    pftest::Click(d, LKO_YHDISTA);
    tilat.push_back(Teksti(d, LKO_TILA));
  });
  EXPECT_EQ(tilat, (std::vector<std::string>{"Yhdistä kello ensin", "Yhdistä kello ensin", "Yhdistä kello ensin",
                                             "Yhdistä kello ensin", "Ei yhteyttä"}));
}

// The test connects as an old Hego, and the version answer alone must move the dialog to the 2005
// model. The program then acknowledges the answer and stops polling.
TEST_F(Lahtokellon_Ohjelmointi, HegonVastaus2005VaihtaaMallinJaKuitataan) {
  std::vector<std::string> rivit;
  int malli = 0;
  Avaa([&](HWND d) {
    Yhdista(d, LKO_HEGOVANHA, '\r', [](const std::string& rivi) {
      // rfind with position 0 tests for a prefix, which is used because the VER frame carries one
      // more byte before its '\r'.
      return rivi.rfind("VER", 0) == 0 ? std::string("HEGO 2005 V3\r") : std::string();
    });
    // Both models are accepted, since the answer may or may not have been read by the time
    // connecting returns.
    EXPECT_EQ(kellolaitteet[PORTTI].Laitemalli == HEGO_VANHA || kellolaitteet[PORTTI].Laitemalli == HEGO_2005, true);
    // The answer is taken after the frame, or by the poll.
    ASSERT_TRUE(Odota_Ehtoa([&] {
      // Fired just while the model is unchanged, because the dialog stops this timer once the
      // answer has been handled.
      if (Valittu_Kellomalli(d) != HEGO_2005) pftest::FireTimer(d, LKO_KYSELYAJASTIN);
      return Valittu_Kellomalli(d) == HEGO_2005;
    }));
    EXPECT_EQ(Teksti(d, LKO_TILA), "HEGO 2005 V3");
    EXPECT_FALSE(pftest::TimerRunning(d, LKO_KYSELYAJASTIN));
    ASSERT_TRUE(simulaattori_->Odota_Riveja(2));
    rivit = simulaattori_->Rivit();
    malli = kellolaitteet[PORTTI].Laitemalli;
    // The log is newest first, so the acknowledgement sent stands above the answer it belongs to.
    EXPECT_EQ(Listan_Rivit(d, LKO_LOKI)[0], "<ACK>");
    EXPECT_EQ(Listan_Rivit(d, LKO_LOKI)[1], "HEGO 2005 V3");
  });
  ASSERT_EQ(rivit.size(), 2u);
  EXPECT_EQ(rivit[0], std::string("VER\x93\r"));
  EXPECT_EQ(rivit[1], std::string("\x06\r"));
  EXPECT_EQ(malli, HEGO_2005);
  // Closing the dialog wrote the model and closed the port.
  EXPECT_EQ(GetPrivateProfileInt("ULKOINEN_Lähtökello", "Model", 0, ini_polku), 453u);
  // The COM number from porttinumero is saved, not the index PORTTI, which is 6.
  EXPECT_EQ(GetPrivateProfileInt("ULKOINEN_Lähtökello", "Com", 0, ini_polku), 7u);
  EXPECT_EQ(kellolaitteet[PORTTI].tila.load(), -1);
}

// The list block carries three digits per place after "=H00", and a number stands in the place of
// its own value: 1 and 2 fill the first two places, 3 and 4 stay 000, and 5 is fifth. The 33 zeros
// are the eleven places left of sixteen. The start times decide nothing here, as Eskola is third
// by time.
TEST_F(Lahtokellon_Ohjelmointi, AlgenSiirtoNakyyListassaJaTilassa) {
  Uusi(sarja_, 1, "Aalto Antti", 36000000);
  Uusi(sarja_, 2, "Berg Bertta", 36030000);
  Uusi(sarja_, 5, "Eskola Eeva", 36060000);
  std::vector<std::string> rivit;
  std::string tila_siirrossa, tila_lopussa, nimi_siirrossa;
  Avaa([&](HWND d) {
    SetDlgItemInt(d, LKO_JONOJA, 1, FALSE);
    pftest::Click(d, LKO_POIMI);
    CheckDlgButton(d, LKO_PRG9, BST_UNCHECKED);
    // The clock answers every line at once but the list block, which the test answers.
    Yhdista(d, LKO_ALGE, '\r', [](const std::string& rivi) {
      return rivi.rfind("=H", 0) == 0 ? std::string() : std::string("OK\r");
    });
    pftest::Click(d, LKO_SIIRRA);
    ASSERT_TRUE(simulaattori_->Odota_Riveja(3));
    // Having the block at the simulator is not enough: the transfer's notices must also have been
    // handled by the dialog, which shows as a cleared selection and the block on top of the log.
    ASSERT_TRUE(Odota_Ehtoa([&] {
      return SendDlgItemMessage(d, LKO_JONOLISTA, LB_GETCURSEL, 0, 0) == -1 && !Listan_Rivit(d, LKO_LOKI).empty() &&
             Listan_Rivit(d, LKO_LOKI)[0].rfind("=H00", 0) == 0;
    }));
    tila_siirrossa = Teksti(d, LKO_TILA);
    EXPECT_NE(kellosiirto.edistyminen, nullptr);
    if (kellosiirto.edistyminen) {
      EXPECT_EQ(SendMessage(kellosiirto.edistyminen, PBM_GETPOS, 0, 0), 3);
    }
    pftest::SavePicture(d, "lahtokello_siirto");
    // The test now answers in the clock's place, and the transfer can finish.
    ASSERT_TRUE(pty_.Kirjoita("OK\r"));
    ASSERT_TRUE(Odota_Ehtoa([&] { return Teksti(d, LKO_TILA) == "Siirto on tehty"; }));
    EXPECT_EQ(kellosiirto.edistyminen, nullptr);
    EXPECT_EQ(kellosiirto.kaynnissa.load(), 0);
    rivit = simulaattori_->Rivit();
  });
  EXPECT_EQ(tila_siirrossa, "Eskola Eeva");
  EXPECT_EQ(rivit, (std::vector<std::string>{"=P2\r", "=C1\r", "=H00001002000000005" + std::string(33, '0') + "\r"}));
}

// The dialog is closed while the second row is still to come. It has to wait for the transfer
// thread, because a thread still writing would find its port closed; the closing "/PUREND" as the
// last line proves that the transfer ran to its end.
TEST_F(Lahtokellon_Ohjelmointi, SulkeminenOdottaaSiirronLoppuunEnnenPortinSulkemista) {
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    Lisaa_Rivi(d, "10.00.00", 1);
    Lisaa_Rivi(d, "10.00.30", 2);
    // The simulator echoes each line back, which is the answer the Emit transfer waits for.
    Yhdista(d, LKO_EMIT, '\n', [](const std::string& rivi) { return rivi; });
    pftest::Click(d, LKO_SIIRRA);
    ASSERT_TRUE(simulaattori_->Odota_Riveja(3));  // "/DM2", "/RECVLIST" and the first row
    pftest::Click(d, IDOK);
  });
  // The thread had ended before the port closed: its summary is already
  // waiting, and nothing more was written.
  pftest::Pump();
  EXPECT_EQ(kellosiirto.saie, nullptr);
  EXPECT_EQ(kellosiirto.kaynnissa.load(), 0);
  EXPECT_EQ(kellolaitteet[PORTTI].tila.load(), -1);
  ASSERT_FALSE(vastaaja.shown.empty());
  EXPECT_EQ(vastaaja.shown.back().caption, "Lista siirretty OK");
  const std::vector<std::string> rivit = simulaattori_->Rivit();
  ASSERT_FALSE(rivit.empty());
  EXPECT_EQ(rivit.back(), "/PUREND\r\n");
}

// One click starts a chain of three commands, each sent after the clock has acknowledged the one
// before. With VER and the program's own acknowledgement in front, five lines are expected.
TEST_F(Lahtokellon_Ohjelmointi, VanhanHegonSaatoarvotKulkevatKuittauksittain) {
  std::vector<std::string> rivit;
  Avaa([&](HWND d) {
    // A clock that answers VER with its old model and ACKs the rest.
    Yhdista(d, LKO_HEGOVANHA, '\r', [](const std::string& rivi) {
      return rivi.rfind("VER", 0) == 0 ? std::string("HEGO V1\r") : std::string("\x06");
    });
    ASSERT_TRUE(Odota_Ehtoa([&] {
      pftest::FireTimer(d, LKO_KYSELYAJASTIN);
      return simulaattori_->Rivit().size() >= 2;  // VER and our ACK
    }));
    SetDlgItemInt(d, LKO_HALYTYS, 6, FALSE);
    SetDlgItemInt(d, LKO_KORKEA, 128, FALSE);
    SetDlgItemInt(d, LKO_MATALA, 64, FALSE);
    pftest::Click(d, LKO_SAATOARVOT);
    // Each ACK brings the next value; one not yet read after its frame comes with the poll.
    ASSERT_TRUE(Odota_Ehtoa([&] {
      pftest::FireTimer(d, LKO_KYSELYAJASTIN);
      return simulaattori_->Rivit().size() >= 5;
    }));
    rivit = simulaattori_->Rivit();
  });
  ASSERT_EQ(rivit.size(), 5u);
  EXPECT_EQ(rivit[2], "TUTA=6O\r");
  EXPECT_EQ(rivit[3], "TUTH=128c\r");
  // The tone values take three digits, so 64 goes out as 064. The character before '\r' is not
  // part of the value; it is added to the frame and changes with its contents.
  EXPECT_EQ(rivit[4], "TUTL=064`\r");
  EXPECT_EQ(GetPrivateProfileInt("ULKOINEN_Lähtökello", "Beep", 0, ini_polku), 6u);
  EXPECT_EQ(GetPrivateProfileInt("ULKOINEN_Lähtökello", "Beephigh", 0, ini_polku), 128u);
  EXPECT_EQ(GetPrivateProfileInt("ULKOINEN_Lähtökello", "Beeplow", 0, ini_polku), 64u);
}

// The time is typed with dots, shown for confirmation with colons and sent without separators:
// 10.15.30 becomes "=T101530". The queued IDYES accepts the question, which would otherwise stand
// between the click and the line sent.
TEST_F(Lahtokellon_Ohjelmointi, AsetusaikaAlgelleKymmenenTavua) {
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDYES);
  std::string saatu;
  Avaa([&](HWND d) {
    Yhdista(d, LKO_ALGE, '\r', [](const std::string&) { return std::string("OK\r"); });
    SetDlgItemText(d, LKO_ASETUSAIKA, "10.15.30");
    pftest::Click(d, LKO_ASETA_AIKA);
    ASSERT_TRUE(simulaattori_->Odota_Riveja(1));
    saatu = simulaattori_->Rivit()[0];
  });
  ASSERT_FALSE(vastaaja.shown.empty());
  EXPECT_EQ(vastaaja.shown[0].caption, "Uusi aika");
  EXPECT_EQ(vastaaja.shown[0].text, "Aika 10:15:30 siirretään kellolle? ");
  EXPECT_EQ(saatu, "=T101530\r");
}

TEST_F(Lahtokellon_Ohjelmointi, RivinValintaNayttaaKilpailijanJaSarjan) {
  const int d21 = Tee_Testisarja("D21");
  Uusi(sarja_, 1, "Aalto Antti", 36000000);
  Uusi(d21, 11, "Dahl Daniel", 36030000);
  std::string tila, sarja;
  Avaa([&](HWND d) {
    SetDlgItemInt(d, LKO_JONOJA, 1, FALSE);
    // Extends the range of classes picked so that the D21 competitor is listed as the second row.
    pftest::ChooseComboItem(d, LKO_VIIMEINEN_SARJA, 1);
    pftest::Click(d, LKO_POIMI);
    ASSERT_EQ(Listan_Rivit(d, LKO_JONOLISTA).size(), 2u);
    SendDlgItemMessage(d, LKO_JONOLISTA, LB_SETCURSEL, 1, 0);
    // The notification is sent by hand because setting the selection from code does not produce
    // it.
    SendMessage(d, WM_COMMAND, MAKEWPARAM(LKO_JONOLISTA, LBN_SELCHANGE),
                reinterpret_cast<LPARAM>(GetDlgItem(d, LKO_JONOLISTA)));
    tila = Teksti(d, LKO_TILA);
    sarja = Teksti(d, LKO_EKA_SARJA);
  });
  EXPECT_EQ(tila, "Dahl Daniel");
  EXPECT_EQ(sarja, "D21");
}

TEST_F(Lahtokellon_Ohjelmointi, UusiAikaPCllaErotuksenaSiirtaaKelloa) {
  const std::int32_t aiempi = AIKAERO;
  // AIKAERO is in milliseconds and the field in seconds, so -5 as a difference gives 1000 - 5000 =
  // -4000.
  AIKAERO = 1000;
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDYES);
  Avaa([&](HWND d) {
    CheckDlgButton(d, LKO_EROTUKSENA, BST_CHECKED);
    SetDlgItemText(d, LKO_ASETUSAIKA, "-5");
    pftest::Click(d, LKO_UUSI_PC_AIKA);
  });
  const std::int32_t uusi = AIKAERO;
  // Restored before the first assertion, so that a failure returning early from the test cannot
  // leave the shifted clock to later tests.
  AIKAERO = aiempi;
  ASSERT_FALSE(vastaaja.shown.empty());
  EXPECT_EQ(vastaaja.shown[0].caption, "Aikaa siirretään");
  EXPECT_EQ(vastaaja.shown[0].text, "-5 sekuntia nykyisestä");
  EXPECT_EQ(uusi, -4000);
  // GetPrivateProfileInt returns an unsigned value, so the negative expectation is converted to
  // match.
  EXPECT_EQ(GetPrivateProfileInt("Oletus", "AIKAERO", 0, ini_polku), static_cast<UINT>(-4000));
}

// Commands waiting for an acknowledgement and the transfer share one port. While the transfer
// runs, a pending command must write nothing, as its frame would fall between the transfer's own
// and its reply could be taken for the transfer's.
TEST_F(Lahtokellon_Ohjelmointi, OdottavaKomentoEiKirjoitaKelloonSiirronAikana) {
  std::vector<std::string> rivit;
  std::string tila;
  Avaa([&](HWND d) {
    Lisaa_Rivi(d, "10.00.00", 1);
    Lisaa_Rivi(d, "10.00.30", 2);
    // An old Hego that keeps the transfer waiting at the table's first entry.
    Yhdista(d, LKO_HEGOVANHA, '\r', [](const std::string& rivi) {
      if (rivi.rfind("VER", 0) == 0) return std::string("HEGO V1\r");
      // The missing reply to "TAB-000" holds the transfer in place. The program's own ACK is not
      // answered either, so no stray acknowledgement lets the transfer go on.
      if (rivi.rfind("TAB-000", 0) == 0 || rivi == "\x06\r") return std::string();
      return std::string("\x06");
    });
    ASSERT_TRUE(Odota_Ehtoa([&] {
      pftest::FireTimer(d, LKO_KYSELYAJASTIN);
      return simulaattori_->Rivit().size() >= 2;  // VER and our ACK
    }));
    pftest::Click(d, LKO_SIIRRA);
    ASSERT_TRUE(Odota_Ehtoa([&] {
      const std::vector<std::string> r = simulaattori_->Rivit();
      return !r.empty() && r.back().rfind("TAB-000", 0) == 0;
    }));
    // The correction factor and a tone still pending from earlier commands.
    SendMessage(d, WM_COMMAND, KELLO_KORJAUSKERROIN, 0);
    tila = Teksti(d, LKO_TILA);
    SendMessage(d, WM_COMMAND, KELLO_KORKEA_AANI, 0);
    // Releases the transfer by sending the acknowledgement that the simulator kept back.
    ASSERT_TRUE(pty_.Kirjoita("\x06"));
    ASSERT_TRUE(Odota_Ehtoa([&] { return Teksti(d, LKO_TILA) == "Siirto on tehty"; }));
    rivit = simulaattori_->Rivit();
  });
  EXPECT_EQ(tila, "Siirto käynnissä");
  ASSERT_GE(rivit.size(), 4u);
  // Skips VER and the program's ACK. Exactly four frames must remain, so a correction factor or
  // tone written in between would fail the count. The start times are in seconds from midnight:
  // 36000 is 10.00.00 and 36030 is 10.00.30.
  const std::vector<std::string> siirto(rivit.begin() + 2, rivit.end());
  ASSERT_EQ(siirto.size(), 4u);
  EXPECT_EQ(siirto[0].substr(0, 14), "ELAPSE-1-00000");
  EXPECT_EQ(siirto[1].substr(0, 14), "TAB-000-508C63");
  EXPECT_EQ(siirto[2].substr(0, 12), "S-0001-36000");
  EXPECT_EQ(siirto[3].substr(0, 12), "S-0002-36030");
}

// Both cases connect with the old Hego's button; the version answer alone tells them apart.
// Setting the clock from the PC sends a SET- frame, and its acknowledgement triggers the
// correction factor for the old model but not for the 2005 one.
TEST_F(Lahtokellon_Ohjelmointi, AjanJalkeenVanhaHegoSaaKorjauskertoimen) {
  struct Tapaus {
    const char* versio;
    std::vector<std::string> odotetut;  // after VER, our ACK and the SET- frame
  };
  const Tapaus tapaukset[] = {
      {"HEGO V1\r", {"KORR=2000C\r", "X\x28\r"}},
      {"HEGO 2005\r", {"X\x28\r"}},  // the 2005 model keeps its own factor
  };
  for (const Tapaus& t : tapaukset) {
    std::vector<std::string> rivit;
    Avaa([&](HWND d) {
      const std::string versio = t.versio;
      Yhdista(d, LKO_HEGOVANHA, '\r', [versio](const std::string& rivi) {
        if (rivi.rfind("VER", 0) == 0) return versio;
        return rivi == "\x06\r" ? std::string() : std::string("\x06");
      });
      ASSERT_TRUE(Odota_Ehtoa([&] {
        pftest::FireTimer(d, LKO_KYSELYAJASTIN);
        return simulaattori_->Rivit().size() >= 2;  // VER and our ACK
      }));
      SetDlgItemInt(d, LKO_KORJAUS, 2000, FALSE);
      pftest::Click(d, LKO_PC_AIKA);
      ASSERT_TRUE(Odota_Ehtoa([&] {
        pftest::FireTimer(d, LKO_KYSELYAJASTIN);
        // Waiting for odottava_komento to return to 0 as well makes sure that the acknowledgement
        // of SET- has been handled before the free command is sent.
        return simulaattori_->Rivit().size() >= 3 && kellosiirto.odottava_komento == 0;
      }));
      pftest::Pump();
      // A free command after it: whatever the factor sent stands before it.
      SetDlgItemText(d, LKO_KOMENTO, "X");
      pftest::Click(d, LKO_LAHETA_KOMENTO);
      ASSERT_TRUE(Odota_Ehtoa([&] {
        const std::vector<std::string> r = simulaattori_->Rivit();
        // Lines arrive in the order they were written, so once "X" is the last line, a factor
        // frame sent before it has been recorded too.
        return r.back() == "X\x28\r";
      }));
      rivit = simulaattori_->Rivit();
      // Dropped before the next round because Yhdista constructs the new simulator before
      // assignment destroys the old one, and both would then read from the same pty_.
      simulaattori_.reset();
    });
    ASSERT_GE(rivit.size(), 3u) << t.versio;
    EXPECT_EQ(rivit[2].rfind("SET-", 0), 0u) << t.versio;
    EXPECT_EQ(std::vector<std::string>(rivit.begin() + 3, rivit.end()), t.odotetut) << t.versio;
  }
  EXPECT_EQ(GetPrivateProfileInt("ULKOINEN_Lähtökello", "Korr", 0, ini_polku), 2000u);
}

TEST_F(Lahtokellon_Ohjelmointi, MyohassaTullutKuittausLuetaanKyselylla) {
  // The acknowledgement of SET- comes well after the read that follows the
  // frame has given up: the poll must still read it and send the factor.
  std::vector<std::string> rivit;
  Avaa([&](HWND d) {
    Yhdista(d, LKO_HEGOVANHA, '\r', [](const std::string& rivi) {
      if (rivi.rfind("VER", 0) == 0) return std::string("HEGO V1\r");
      // 300 ms is far beyond the 20 ms read timeout set in Yhdista, so the acknowledgement cannot
      // be caught by the read that follows the frame.
      if (rivi.rfind("SET-", 0) == 0) std::this_thread::sleep_for(std::chrono::milliseconds(300));
      return rivi == "\x06\r" ? std::string() : std::string("\x06");
    });
    ASSERT_TRUE(Odota_Ehtoa([&] {
      pftest::FireTimer(d, LKO_KYSELYAJASTIN);
      return simulaattori_->Rivit().size() >= 2;  // VER and our ACK
    }));
    SetDlgItemInt(d, LKO_KORJAUS, 1500, FALSE);
    pftest::Click(d, LKO_PC_AIKA);
    // Checked straight after the click: the factor must still be pending, or the test would not
    // exercise the late path.
    EXPECT_EQ(kellosiirto.odottava_komento, KELLO_KORJAUSKERROIN);
    ASSERT_TRUE(Odota_Ehtoa([&] {
      pftest::FireTimer(d, LKO_KYSELYAJASTIN);
      return simulaattori_->Rivit().size() >= 4;
    }));
    rivit = simulaattori_->Rivit();
    simulaattori_.reset();
  });
  ASSERT_EQ(rivit.size(), 4u);
  EXPECT_EQ(rivit[2].rfind("SET-", 0), 0u);
  EXPECT_EQ(rivit[3], "KORR=1500?\r");
}

TEST_F(Lahtokellon_Ohjelmointi, TekstitiedostoKorvataanKokonaanEikaKirjoitetaVanhanPaalle) {
  // A second name for the old file sees whether it was rewritten in place:
  // a file moved into place leaves the old contents under that name.
  const std::string polku = Polku("kello.txt");
  const std::string toinen = Polku("vanha_kello.txt");
  {
    // Written and closed in its own block, so that the old contents are on disk before the link is
    // made.
    std::FILE* f = std::fopen(polku.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("vanha lista\n", f);
    std::fclose(f);
  }
  // Both names now refer to the same file data. Writing through polku would change both, while
  // moving a new file onto polku leaves toinen with the old data.
  std::filesystem::create_hard_link(polku, toinen);
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueFile(polku);
  Avaa([&](HWND d) {
    Lisaa_Rivi(d, "10.00.00", 1);
    pftest::Click(d, LKO_HEGOVANHA);
    pftest::Click(d, LKO_TIEDOSTOON);
  });
  EXPECT_EQ(Lue_Tiedosto(polku), "   1 ;10.00.00\n");
  EXPECT_EQ(Lue_Tiedosto(toinen), "vanha lista\n");
}

// After the thread has ended, its handle stays in kellosiirto.saie until the dialog handles the
// end notice. A new transfer started in that gap must be refused, since the notice of the old one
// is still to come.
TEST_F(Lahtokellon_Ohjelmointi, UusiSiirtoOdottaaEdellisenLoppuilmoitusta) {
  std::vector<std::string> rivit;
  std::string tila;
  Avaa([&](HWND d) {
    Lisaa_Rivi(d, "10.00.00", 1);
    CheckDlgButton(d, LKO_PRG9, BST_UNCHECKED);
    Yhdista(d, LKO_ALGE, '\r', [](const std::string&) { return std::string("OK\r"); });
    pftest::Click(d, LKO_SIIRRA);
    // The thread has ended, but the dialog has not yet had its end notice.
    ASSERT_TRUE(Odota_Ehtoa([&] { return kellosiirto.kaynnissa == 0 && simulaattori_->Rivit().size() >= 3; }, 20000,
                            [] {}));
    // kaynnissa is already 0 here, so that flag alone would let the second transfer start.
    pftest::Click(d, LKO_SIIRRA);
    tila = Teksti(d, LKO_TILA);
    // This wait, unlike the one above with its empty step function, lets the dialog handle its
    // messages, and the end notice clears the handle.
    ASSERT_TRUE(Odota_Ehtoa([&] { return kellosiirto.saie == nullptr; }));
    // A free command marks the end of whatever was written before it.
    SetDlgItemText(d, LKO_KOMENTO, "?E");
    pftest::Click(d, LKO_LAHETA_KOMENTO);
    ASSERT_TRUE(Odota_Ehtoa([&] { return simulaattori_->Rivit().back() == "?E\r"; }));
    rivit = simulaattori_->Rivit();
  });
  EXPECT_EQ(tila, "Siirto käynnissä");
  // A single list block shows that the second click sent nothing. The 45 zeros are the fifteen
  // empty places after number 1.
  EXPECT_EQ(rivit, (std::vector<std::string>{"=P2\r", "=C1\r", "=H00001" + std::string(45, '0') + "\r", "?E\r"}));
}

// The transfer must work on its own copy of the rows taken at the start. The list is changed in
// several ways while the transfer waits, and the block must still hold 1, 2 and 5.
TEST_F(Lahtokellon_Ohjelmointi, ListanMuokkausSiirronAikanaEiMuutaSiirrettavaa) {
  Uusi(sarja_, 1, "Aalto Antti", 36000000);
  Uusi(sarja_, 2, "Berg Bertta", 36030000);
  Uusi(sarja_, 5, "Eskola Eeva", 36060000);
  std::vector<std::string> rivit;
  std::vector<std::string> lista_lopussa;
  Avaa([&](HWND d) {
    SetDlgItemInt(d, LKO_JONOJA, 1, FALSE);
    pftest::Click(d, LKO_POIMI);
    CheckDlgButton(d, LKO_PRG9, BST_UNCHECKED);
    // The clock holds the transfer at "=C1", before any row is sent, until the test answers.
    Yhdista(d, LKO_ALGE, '\r', [](const std::string& rivi) {
      return rivi == "=C1\r" ? std::string() : std::string("OK\r");
    });
    pftest::Click(d, LKO_SIIRRA);
    ASSERT_TRUE(simulaattori_->Odota_Riveja(2));
    // Meanwhile the operator empties the list, builds another and edits it.
    pftest::Click(d, LKO_TYHJAA_JONOLISTA);
    Lisaa_Rivi(d, "11.00.00", 7);
    Lisaa_Rivi(d, "11.00.30", 8);
    SendDlgItemMessage(d, LKO_JONOLISTA, LB_SETCURSEL, 0, 0);
    // Duplicating the first row turns 7, 8 into 7, 7, 8. Deleting the row at index 2 then removes
    // 8 and leaves 7 twice.
    pftest::Click(d, LKO_MONISTA);
    SendDlgItemMessage(d, LKO_JONOLISTA, LB_SETCURSEL, 2, 0);
    pftest::Click(d, LKO_POISTA);
    pftest::Click(d, LKO_LASKE_JONOT);
    ASSERT_TRUE(pty_.Kirjoita("OK\r"));
    ASSERT_TRUE(Odota_Ehtoa([&] { return Teksti(d, LKO_TILA) == "Siirto on tehty"; }));
    rivit = simulaattori_->Rivit();
    lista_lopussa = Listan_Rivit(d, LKO_JONOLISTA);
  });
  // The clock got the list as it stood when the transfer began.
  EXPECT_EQ(rivit, (std::vector<std::string>{"=P2\r", "=C1\r", "=H00001002000000005" + std::string(33, '0') + "\r"}));
  EXPECT_EQ(lista_lopussa, (std::vector<std::string>{"11.00.00;    7 (Jono 1)", "11.00.00;    7 (Jono 1)"}));
}

// A row that could not be written must end the transfer as broken off, even though the clock
// itself would have answered OK.
TEST_F(Lahtokellon_Ohjelmointi, KirjoittamatonRiviEiOleTehtySiirto) {
  pftest::ScriptedResponder vastaaja;
  std::string tila;
  Avaa([&](HWND d) {
    Lisaa_Rivi(d, "10.00.00", 1);
    Yhdista(d, LKO_ALGE, '\r', [](const std::string&) { return std::string("OK\r"); });
    // The line to the clock is lost: nothing can be written to it.
    HANDLE oma = kellolaitteet[PORTTI].sarjaportti;
    // Opened for reading, so writes through this handle fail at once.
    HANDLE luku = CreateFile("/dev/null", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(luku, INVALID_HANDLE_VALUE);
    kellolaitteet[PORTTI].sarjaportti = luku;
    pftest::Click(d, LKO_SIIRRA);
    // The outcome is kept and asserted after the real handle is back in place, so a failure here
    // cannot leave the dialog closing the wrong handle.
    const bool paattyi = Odota_Ehtoa([&] { return kellosiirto.saie == nullptr; });
    tila = Teksti(d, LKO_TILA);
    kellolaitteet[PORTTI].sarjaportti = oma;
    CloseHandle(luku);
    ASSERT_TRUE(paattyi);
  });
  EXPECT_EQ(tila, "Siirto on katkaistu");
}

namespace {

// A COM number out of its range in the settings does not change the model the
// connection dialog is opened for.
TEST_F(Lahtokellon_Ohjelmointi, VaaraComEiMuutaYhdistettavaaMallia) {
  // Both values have bits set above the low 16: -1 has all of them and 65537 is 0x10001. Packed
  // into a word pair unchecked, either would spill into the half beside the COM number.
  for (const char* com : {"-1", "65537"}) {
    SCOPED_TRACE(com);
    // The section name is spelled with byte escapes. Each escape ends where it should because the
    // letters after them, h and k, are not hexadecimal digits.
    ASSERT_TRUE(WritePrivateProfileString("ULKOINEN_L\xe4ht\xf6kello", "Com", com, ini_polku));
    std::string nimi;
    Avaa([&](HWND d) {
      pftest::Click(d, LKO_HEGOVANHA);
      pftest::OnDialog("YHTEYS", [&](HWND y) {
        // The device name is read as soon as the connection dialog opens, and the dialog is then
        // left without connecting. The name must be that of the old Hego chosen above.
        nimi = Teksti(y, YHTEYS_LAITE);
        pftest::Click(y, YHTEYS_POISTU);
      });
      pftest::Click(d, LKO_YHDISTA);
    });
    EXPECT_EQ(nimi, "Rudaz l\xe4ht\xf6kello(v)");
  }
}

}  // namespace
