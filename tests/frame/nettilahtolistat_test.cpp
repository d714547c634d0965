// The web start-list menu: the club toggle of team line-ups, the class
// choice of each command and the page written to the chosen file.
#include <gtest/gtest.h>

#include <cstdint>
#include <csignal>
#include <fstream>
#include <string>

#include <sys/resource.h>

#include "classes/valintadialogit.h"
#include "frame/komennot.h"
#include "frame/viestitaulu.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/listaasetukset.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/yhteiset.h"
#include "resources/resurssit.h"
#include "support/html_tarkistus.h"
#include "support/testikansio.h"

namespace {

// The same number is sent as the command and used to look up the menu item, so the tests read back
// the very item they triggered.
constexpr UINT SEURAKOMENTO = 40321;

class NettiLahtolistat : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be checked
    // here before the globals are touched.
    if (HasFatalFailure()) return;
    Rekisteroi_Resurssit();
    pftest::ClearDialogScripts();
    // The values are matched to the members of vanhat_ by position, so this list and that struct
    // must keep the same order.
    vanhat_ = {Kokoonpanonseuranimet, logos, DNS, Ratatiedot, sarjalajien_valinta, etusivun_tarjous};
    paaikkuna_ennen_ = paaikkuna;
    paaikkuna = Luo_Testi_Ikkuna("NettiLahtolistatPaaikkuna", DefWindowProc, "Vantra", 800, 600);
    ASSERT_NE(paaikkuna, nullptr);
    HMENU valikko = LoadMenu(GetModuleHandle(nullptr), "TULOS");
    ASSERT_NE(valikko, nullptr);
    SetMenu(paaikkuna, valikko);
    // The options start from zero so that results do not depend on earlier tests; the toggle test
    // counts on its first command giving 1.
    Kokoonpanonseuranimet = 0;
    logos = 0;
    DNS = 0;
    Ratatiedot = 0;
  }
  void TearDown() override {
    // The window must go while paaikkuna still holds its handle, since the next line overwrites it
    // with the previous one.
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    paaikkuna = paaikkuna_ennen_;
    pftest::ClearDialogScripts();
    Kokoonpanonseuranimet = vanhat_.seurat;
    logos = vanhat_.logos;
    DNS = vanhat_.dns;
    Ratatiedot = vanhat_.ratatiedot;
    sarjalajien_valinta = vanhat_.valinta;
    etusivun_tarjous = vanhat_.etusivu;
    Kisatesti::TearDown();
  }
  // The default lParam of 0 stands for a choice made from the menu; a nonzero value stands for a
  // call from elsewhere.
  static LRESULT Komento(WORD komento, LPARAM lParam = 0) {
    return Paaikkunan_Komennonvalitys(&paaikkunan_komentotaulu, paaikkuna, komento, lParam);
  }
  static std::string Valikkoteksti() {
    char teksti[100] = "";
    GetMenuString(GetMenu(paaikkuna), SEURAKOMENTO, teksti, sizeof teksti, MF_BYCOMMAND);
    return teksti;
  }
  static bool Merkitty() { return (GetMenuState(GetMenu(paaikkuna), SEURAKOMENTO, MF_BYCOMMAND) & MF_CHECKED) != 0; }

  // A relay class of one leg with one team of one runner.
  int Viesti() {
    const int v = Tee_Testisarja("V");
    const int o = Tee_Testisarja("V-1");
    EXPECT_GE(v, 1);
    EXPECT_GE(o, 1);
    // EXPECT does not stop the function, and ASSERT cannot be used where a value is returned.
    // Hence the explicit -1, which callers catch with ASSERT_GE(..., 1) before using the result as
    // an index.
    if (v < 1 || o < 1) return -1;
    sarjat[v].LiputB = SARJATYYPPI_VIESTIJOUKKUE;
    sarjat[v].LiputC |= SARJA_C_VIESTIN_SARJA;
    sarjat[v].Legs = 1;
    // Both classes carry the index of the relay class as their group, which ties the leg class to
    // it.
    sarjat[v].RelayGroup = static_cast<std::uint16_t>(v);
    sarjat[o].LiputB = SARJATYYPPI_OSUUS;
    sarjat[o].Legnumber = 1;
    sarjat[o].RelayGroup = static_cast<std::uint16_t>(v);
    const int t = Lisaa_Kilpailija(v, 1, "Tiimi", 0);
    const int j = Lisaa_Kilpailija(o, 11, "Juoksija", 0);
    // Index 0 is accepted for a competitor, whereas a class index must be at least 1.
    EXPECT_GE(t, 0);
    EXPECT_GE(j, 0);
    if (t < 0 || j < 0) return -1;
    // The ampersand is deliberate: the line-up test expects it escaped in the page.
    Kopioi_Teksti_Kenttaan(kilpailijat[t]->Clubname, "Seura & Co", sizeof kilpailijat[t]->Clubname);
    // The shared TeamID joins the runner to the team, and Legno 1 below matches the Legnumber of
    // the leg class.
    kilpailijat[t]->TeamID = 7;
    kilpailijat[j]->TeamID = 7;
    kilpailijat[j]->Legno = 1;
    sarjat[v].Athletes = 1;
    sarjat[o].Athletes = 1;
    return v;
  }

  HWND paaikkuna_ennen_ = nullptr;
  struct {
    unsigned char seurat, logos, dns, ratatiedot;
    int valinta, etusivu;
  } vanhat_{};
};

// From the menu the option turns over and the item follows; from elsewhere
// (lParam set) only the item is rewritten.
TEST_F(NettiLahtolistat, SeuranakyvyysKahdestiPalaa) {
  EXPECT_EQ(Komento(SEURAKOMENTO), 0);
  EXPECT_EQ(Kokoonpanonseuranimet, 1);
  EXPECT_EQ(Valikkoteksti(), "&Jokaisella oma seura näkyvissä");
  EXPECT_TRUE(Merkitty());
  EXPECT_EQ(Komento(SEURAKOMENTO), 0);
  EXPECT_EQ(Kokoonpanonseuranimet, 0);
  EXPECT_EQ(Valikkoteksti(), "&Ei omaa seuraa näkyvissä");
  EXPECT_FALSE(Merkitty());
  // The item is now unticked and the option is set behind its back. The call with lParam 1 must
  // bring the item up to date yet leave the option at 1; a toggle would have made it 0.
  Kokoonpanonseuranimet = 1;
  EXPECT_EQ(Komento(SEURAKOMENTO, 1), 0);
  EXPECT_EQ(Kokoonpanonseuranimet, 1);
  EXPECT_EQ(Valikkoteksti(), "&Jokaisella oma seura näkyvissä");
  EXPECT_TRUE(Merkitty());
  EXPECT_TRUE(pftest::OpenedDialogs().empty());
}

// No classes chosen: no file dialog, no file.
TEST_F(NettiLahtolistat, IlmanSarjojaEiTiedostoa) {
  ASSERT_GE(Viesti(), 1);
  struct {
    WORD komento;
    const char* malli;
    int painike;
  } tapaukset[] = {
      {40232, "VALINTA_LISTAAN", SVALINTA_HYVAKSY},
      {40240, "VALINTA_LISTAAN", IDCANCEL},
      {40246, "VALINTA_LISTAAN", SVALINTA_EI_MUUTETA},
      {40230, "VALINTA_BOXIT", SVALINTA_HYVAKSY},
      {40245, "VALINTA_BOXIT", IDCANCEL},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.komento);
    pftest::ClearDialogScripts();
    // Without this flag the case would also pass if the class dialog never opened.
    bool nahty = false;
    pftest::OnDialog(t.malli, [&](HWND v) {
      nahty = true;
      pftest::Click(v, t.painike);
    });
    pftest::ScriptedResponder vastaaja;
    // A file name is queued although none should be asked for, so a file dialog opened by mistake
    // would show up in the checks below.
    vastaaja.QueueFile(Polku("ei.htm"));
    EXPECT_LT(Komento(t.komento), 1);
    EXPECT_TRUE(nahty);
    EXPECT_TRUE(vastaaja.shown.empty());
    EXPECT_FALSE(std::ifstream(Polku("ei.htm")).good());
  }
}

// The front page is not offered for the basic and own-layout pages of classes.
TEST_F(NettiLahtolistat, EtusivuaEiTarjota) {
  ASSERT_GE(Viesti(), 1);
  for (WORD komento : {WORD{40230}, WORD{40238}}) {
    SCOPED_TRACE(komento);
    // Set again on each round, so the second command does not inherit what the first one left.
    etusivun_tarjous = 1;
    bool piilossa = false;
    // The visibility is read inside the handler because the control exists only while the dialog
    // is open.
    pftest::OnDialog("VALINTA_BOXIT", [&](HWND v) { piilossa = !IsWindowVisible(GetDlgItem(v, SVALINTA_ETUSIVU)); });
    pftest::ScriptedResponder vastaaja;
    Komento(komento);
    EXPECT_TRUE(piilossa);
  }
}

// Team line-ups with logos on: the team-only choice, the file dialog in the
// web folder, and the line-up page in the chosen file.
TEST_F(NettiLahtolistat, KokoonpanotValittuunTiedostoon) {
  const int v = Viesti();
  ASSERT_GE(v, 1);
  logos = 1;
  // Starts from a different choice than the expected one, so finding NAYTA_JOUKKUEET in the dialog
  // proves that the command set it.
  sarjalajien_valinta = NAYTA_YKSILOSARJAT;
  // The temporary stream closes at the end of the statement, so the settings are in the file
  // before the command runs. Binary mode keeps the written line ends as they are.
  std::ofstream(ini_polku, std::ios::binary | std::ios::app)
      << "[Tulostus]\r\nWWWKansio=" << Polku("") << "\r\n"
      << "[Vieja_rivi]\r\nField_1=99;0;L\"\"__000;0;'';1;0\r\n"
      << "[Joukkue_rivi]\r\nField_1=226;0;L\"\"__000;0;'';1;1\r\nField_2=102;0;L\"\"__000;0;'';1;2\r\n";
  int valinta = -1;
  pftest::OnDialog("VALINTA_BOXIT", [&](HWND d) {
    valinta = sarjalajien_valinta;
    // Check box ids run by class index: class 1 has the id SVALINTA_RUUDUT + 1.
    CheckDlgButton(d, SVALINTA_RUUDUT + v, BST_CHECKED);
    pftest::Click(d, SVALINTA_HYVAKSY);
  });
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueFile(Polku("kokoonpanot.htm"));
  EXPECT_EQ(Komento(40245), 1);
  EXPECT_EQ(valinta, NAYTA_JOUKKUEET);
  // Fatal, because the next lines index the first element.
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Mihin HTML-tiedosto kirjoitetaan");
  EXPECT_EQ(vastaaja.shown[0].filter, "HTML-files(*.htm;*.html)|*.htm;*.html");
  const std::string sivu = Lue_Html_Sivu_8bit(Polku("kokoonpanot.htm"));
  EXPECT_NE(sivu.find("<th rowspan='1' class='paita'>Logo</th>"), std::string::npos) << sivu;
  EXPECT_NE(sivu.find("<tr class='SARJA'><td></td><td colspan='1'><a name=\"V\">V</a></td><td colspan='1'>"),
            std::string::npos)
      << sivu;
  EXPECT_NE(sivu.find("Seura &amp; Co"), std::string::npos);
  EXPECT_NE(sivu.find("Juoksija"), std::string::npos);
  // The closing tag shows that the page was written to its end.
  EXPECT_NE(sivu.find("</html>"), std::string::npos);
}

// A page that cannot be created or written is reported, never passed over.
TEST_F(NettiLahtolistat, TiedostonVirheIlmoitetaan) {
  const int v = Viesti();
  ASSERT_GE(v, 1);
  auto valitse = [&](HWND d) {
    CheckDlgButton(d, SVALINTA_RUUDUT + v, BST_CHECKED);
    pftest::Click(d, SVALINTA_HYVAKSY);
  };
  {
    SCOPED_TRACE("no such folder");
    pftest::OnDialog("VALINTA_BOXIT", valitse);
    pftest::ScriptedResponder vastaaja;
    const std::string polku = Polku("eikansiota/sivu.htm");
    vastaaja.QueueFile(polku);
    // The command returns 1 here too, so the failure is visible only in the message.
    EXPECT_EQ(Komento(40252), 1);
    EXPECT_EQ(vastaaja.Texts(), std::vector<std::string>{"Tiedostoa ei voitu luoda:\n" + polku});
  }
  {
    SCOPED_TRACE("disk full after the byte-order mark");
    pftest::OnDialog("VALINTA_BOXIT", valitse);
    pftest::ScriptedResponder vastaaja;
    const std::string polku = Polku("taysi.htm");
    vastaaja.QueueFile(polku);
    // A file size limit of 3 bytes: the mark goes in, the page fails with EFBIG.
    rlimit ennen{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &ennen), 0);
    // By default SIGXFSZ ends the process; when it is ignored, the write past the limit fails with
    // an error the program can report.
    auto signaali = std::signal(SIGXFSZ, SIG_IGN);
    rlimit raja = ennen;
    // Only the soft limit is lowered. The hard limit stays, so the old value can be put back
    // afterwards.
    raja.rlim_cur = 3;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &raja), 0);
    // The result is kept and checked only after the limit is lifted, since test output going to a
    // file would be cut by it as well.
    const LRESULT tulos = Komento(40252);
    setrlimit(RLIMIT_FSIZE, &ennen);
    std::signal(SIGXFSZ, signaali);
    EXPECT_EQ(tulos, 1);
    EXPECT_EQ(vastaaja.Texts(), std::vector<std::string>{"Tiedostoa ei voitu kirjoittaa:\n" + polku});
  }
}

}  // namespace
