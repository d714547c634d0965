// Earlier races read back from the program log, and the dialog that opens one.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "frame/ajastin.h"
#include "frame/kehys.h"
#include "frame/komennot.h"
#include "frame/tilarivi.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/aiemmat_kisat.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/tekstikentat.h"
#include "resources/resurssit.h"
#include "support/ohjelman_tila.h"
#include "support/testikansio.h"

namespace {

// Rivit tells the two controls apart by this id alone: YHDISTELMA gets the combo box messages, and
// the other id gets the list box ones.
constexpr int YHDISTELMA = 10;
constexpr int LISTA = 11;
// Neither control has a sorting style, so rows stay in the order they were added and the tests can
// compare that order.
const DlgControl listakentat[] = {
    {YHDISTELMA, Ctl::ComboBox, "", 0, 0, 300, 100, DWORD{CBS_DROPDOWNLIST}},
    {LISTA, Ctl::ListBox, "", 0, 20, 300, 100, DWORD{LBS_NOTIFY}},
};
const DlgTemplate listamalli = {"AIEMMAT_KISAT_TESTI", "", 0, 0, 320, 130, WS_POPUP, listakentat, 2};
// FALSE leaves each message to the default handling, so the controls hold only what a test or the
// tested function puts in them.
INT_PTR Tyhja_Dialogi(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// Reads the rows of either control in display order. An error count of -1 skips the loop and gives
// an empty vector. The text messages carry no buffer size, so a row has to fit 700 bytes with its
// terminator.
std::vector<std::string> Rivit(HWND dialogi, int tunnus) {
  const bool yhdistelma = tunnus == YHDISTELMA;
  std::vector<std::string> rivit;
  const LRESULT maara = SendDlgItemMessage(dialogi, tunnus, yhdistelma ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < maara; ++i) {
    char rivi[700] = "";
    SendDlgItemMessage(dialogi, tunnus, yhdistelma ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(i),
                       reinterpret_cast<LPARAM>(rivi));
    rivit.emplace_back(rivi);
  }
  return rivit;
}

class AiemmatKisat : public Testikansio {
 protected:
  // The template is registered before the dialog is created, since CreateDialogParam finds it by
  // name. If the assertion fails, the test body is skipped but TearDown still runs, hence its own
  // IsWindow check.
  void SetUp() override {
    Testikansio::SetUp();
    RegisterDialogTemplate(&listamalli);
    dialogi = CreateDialogParam(nullptr, "AIEMMAT_KISAT_TESTI", nullptr, Tyhja_Dialogi, 0);
    ASSERT_TRUE(IsWindow(dialogi));
  }
  void TearDown() override {
    if (IsWindow(dialogi)) DestroyWindow(dialogi);
    UnregisterDialogTemplate(&listamalli);
    Testikansio::TearDown();
  }
  // Replaces the whole log on each call, so a test can write several in turn. Binary mode keeps
  // the \r\n endings as written, and the file is closed on return, before the tested function
  // reads it.
  void Kirjoita_Loki(const std::string& sisalto) {
    std::ofstream f(Polku("Vantra.log"), std::ios::binary | std::ios::trunc);
    f << sisalto;
  }
  HWND dialogi = nullptr;
};

// The date stands here in two forms; the listed rows show the 12.06.2026 one. The two starts fall
// on different days, so a row's date tells which start its mention followed.
const char* const ALOITUS_12 = "2026-06-12 09:00:00,000  Vantra ver. 11.0.5 aloitettu: 12.06.2026  kello 09:00:00  OPS 6.1\r\n";
const char* const ALOITUS_13 = "2026-06-13 10:00:00,000  Vantra ver. 11.0.5 aloitettu: 13.06.2026  kello 10:00:00  OPS 6.1\r\n";

// The file opened at one start and saved at a later one is listed once, with
// the later date; lines before the first start carry a blank for the date.
TEST_F(AiemmatKisat, TiedostoKerranViimeisimmanMaininnanPaikalla) {
  // The latest mention comes first: A.dat is opened on the 12th but saved on the 13th, so it moves
  // above b.dat. The short line, the two without a path and the "Portti 3" line add no row, which
  // leaves three.
  Kirjoita_Loki(std::string("2026-06-10 08:00:00,000  Avaus: /kisat/vanha.dat\r\n") + ALOITUS_12 +
                "2026-06-12 09:01:00,000  Avaus: /kisat/A.dat\r\n"
                "2026-06-12 09:02:00,000  Talletus: /kisat/b.dat\r\n"
                "lyhyt\r\n"
                "2026-06-12 09:03:00,000  Avaus:\r\n"
                "2026-06-12 09:04:00,000  Talletus:    \r\n"
                "2026-06-12 09:05:00,000  Portti 3: /kisat/c.dat\r\n" +
                ALOITUS_13 + "2026-06-13 10:05:00,000  Talletus: /kisat/A.dat\r\n");
  // This row must be gone from the result, which shows that the control is emptied before it is
  // filled.
  SendDlgItemMessage(dialogi, YHDISTELMA, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("edellinen"));
  EXPECT_EQ(Listaa_Aiemmat_Kisat_Lokista(dialogi, YHDISTELMA, AIEMMAT_YHDISTELMAAN), 3);
  EXPECT_EQ(Rivit(dialogi, YHDISTELMA),
            (std::vector<std::string>{"/kisat/A.dat; (13.06.2026)", "/kisat/b.dat; (12.06.2026)", "/kisat/vanha.dat; ( "}));
  // Any other mode fills a list box the same way.
  EXPECT_EQ(Listaa_Aiemmat_Kisat_Lokista(dialogi, LISTA, AIEMMAT_LISTAAN), 3);
  EXPECT_EQ(Rivit(dialogi, LISTA), Rivit(dialogi, YHDISTELMA));
}

// The earlier entry goes when it begins with the path mentioned, case aside.
TEST_F(AiemmatKisat, EtuliitteenaAlkavaMerkintaPoistuu) {
  // In the first case "/k/a.dat.bak" begins with the later "/k/a.dat" and is dropped. In the
  // second "/k/a.dat" does not begin with the longer path, so both stay. In the third the spelling
  // of the latest mention is the one kept.
  struct Tapaus {
    const char* nimi;
    std::vector<std::string> polut;
    std::vector<std::string> odotetut;
  } tapaukset[] = {
      {"lyhyempi myohemmin", {"/k/a.dat.bak", "/k/a.dat"}, {"/k/a.dat; (12.06.2026)"}},
      {"pidempi myohemmin", {"/k/a.dat", "/k/a.dat.bak"}, {"/k/a.dat.bak; (12.06.2026)", "/k/a.dat; (12.06.2026)"}},
      {"kirjainkoko", {"/k/Kisa.DAT", "/k/b.dat", "/K/kisa.dat"}, {"/K/kisa.dat; (12.06.2026)", "/k/b.dat; (12.06.2026)"}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    std::string loki = ALOITUS_12;
    // Each line has the same time, so the order of the rows can come only from the order of the
    // lines.
    for (const std::string& polku : t.polut) loki += "2026-06-12 09:01:00,000  Avaus: " + polku + "\r\n";
    Kirjoita_Loki(loki);
    EXPECT_EQ(Listaa_Aiemmat_Kisat_Lokista(dialogi, LISTA, AIEMMAT_LISTAAN), static_cast<int>(t.odotetut.size()));
    EXPECT_EQ(Rivit(dialogi, LISTA), t.odotetut);
  }
}

TEST_F(AiemmatKisat, IlmanLokiaMiinusYksiJaListaEnnallaan) {
  SendDlgItemMessage(dialogi, LISTA, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("edellinen"));
  // A missing log gives -1, which keeps it apart from a count of rows.
  EXPECT_EQ(Listaa_Aiemmat_Kisat_Lokista(dialogi, LISTA, AIEMMAT_LISTAAN), -1);
  // The control is left as it was: the log was never read.
  EXPECT_EQ(Rivit(dialogi, LISTA), std::vector<std::string>{"edellinen"});
}

// ---- VANHAT_KISAT ------------------------------------------------------------------------

class VanhatKisat : public Testikansio {
 protected:
  // The state is reset before the tables are allocated, and the main window has to exist before
  // the status bar is created in it.
  void SetUp() override {
    Testikansio::SetUp();
    Nollaa_Ohjelman_Tila();
    Nollaa_Kisatiedoston_Tila();
    Rekisteroi_Resurssit();
    ASSERT_EQ(Varaa_Testitaulut(), 0);
    paaikkuna = Luo_Testi_Ikkuna("VanhatKisatPaaikkuna", DefWindowProc);
    ASSERT_TRUE(IsWindow(paaikkuna));
    ASSERT_EQ(Luo_Tilarivi(paaikkuna), 1);
  }
  // Dialog scripts go first: they hold references to locals of the test body, which no longer
  // exist here.
  void TearDown() override {
    pftest::ClearDialogScripts();
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    Nollaa_Kisatiedoston_Tila();
    Nollaa_Ohjelman_Tila();
    Testikansio::TearDown();
  }
  // Records the message boxes shown during a test; its entries hold their text and caption.
  pftest::ScriptedResponder vastaaja;
};

TEST_F(VanhatKisat, ValittuKisaAvataanJaDialogiSulkeutuu) {
  const std::string a = Polku("a.dat"), b = Polku("b.dat");
  // The races have different names, so the name loaded at the end tells which file was opened.
  ASSERT_TRUE(Tallenna_Testikisa(a, "Akisa"));
  ASSERT_TRUE(Tallenna_Testikisa(b, "Bkisa"));
  // The temporary stream closes at the end of this statement, so the log is complete before the
  // command reads it.
  std::ofstream(Polku("Vantra.log"), std::ios::binary)
      << ALOITUS_12 << "2026-06-12 09:01:00,000  Avaus: " << a << "\r\n"
      << "2026-06-12 09:02:00,000  Talletus: " << b << "\r\n";
  std::vector<std::string> rivit;
  std::string maara;
  // The script has to be registered before the command, which runs the dialog. Rows and count are
  // copied to locals here and checked after the dialog has closed.
  pftest::OnDialog("VANHAT_KISAT", [&](HWND dlg) {
    for (LRESULT i = 0; i < SendDlgItemMessage(dlg, VANHAT_KISAT_LISTA, LB_GETCOUNT, 0, 0); ++i) {
      char rivi[700] = "";
      SendDlgItemMessage(dlg, VANHAT_KISAT_LISTA, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(rivi));
      rivit.emplace_back(rivi);
    }
    char teksti[32] = "";
    GetDlgItemText(dlg, VANHAT_KISAT_MAARA, teksti, sizeof teksti);
    maara = teksti;
    pftest::SavePicture(dlg, "vanhat_kisat.png");
    // Row 1 is a.dat, because b.dat was mentioned later and stands first. LB_SETCURSEL sends no
    // selection notice, so only the click below acts on the choice.
    SendDlgItemMessage(dlg, VANHAT_KISAT_LISTA, LB_SETCURSEL, 1, 0);
    pftest::Click(dlg, VANHAT_KISAT_AVAA);
  });
  EXPECT_EQ(CmdVanhatKisat(paaikkuna, 40319, 0, 0), 0);
  EXPECT_EQ(rivit, (std::vector<std::string>{b + "; (12.06.2026)", a + "; (12.06.2026)"}));
  EXPECT_EQ(maara, "2");
  // Opened once: a dialog left open would be cancelled with button 2, which opens again.
  std::ifstream f(Polku("Vantra.log"), std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string loki((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::size_t avauksia = 0;
  for (std::size_t p = loki.find("Avaus: " + a); p != std::string::npos; p = loki.find("Avaus: " + a, p + 1))
    ++avauksia;
  // One match is the line the test wrote itself and the other comes from the opening; a second
  // opening would make three.
  EXPECT_EQ(avauksia, 2u) << loki;
  EXPECT_EQ(Testikisan_Nimi(), "Akisa");
  char otsikko[300] = "";
  GetWindowText(paaikkuna, otsikko, sizeof otsikko);
  EXPECT_EQ(std::string(otsikko), a);
}

// With series already in memory the command shows a message instead of the dialog. It returns 0
// here as well, so the flag and the message box are what tell the two outcomes apart.
TEST_F(VanhatKisat, AvattuKisaEstaaValinnan) {
  Tee_Testisarja("H21");
  Tee_Testisarja("D21");
  bool avattiin = false;
  pftest::OnDialog("VANHAT_KISAT", [&](HWND) { avattiin = true; });
  EXPECT_EQ(CmdVanhatKisat(paaikkuna, 40319, 0, 0), 0);
  EXPECT_FALSE(avattiin);
  // Fatal on purpose: the lines below index the first entry, which must exist.
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Yksi kilpailutiedosto on jo avattuna");
  EXPECT_EQ(vastaaja.shown[0].caption, "Valitse ensin Aloita uusi kilpailu");
}

}  // namespace
