// Moose-skiing results: the print dialog, one class's printout, the HTML
// file, the line model and the correct-estimates block.
#include "publish/hirvitulokset.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "classes/valintadialogit.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "publish/html_tulokset.h"
#include "publish/tulokset_tunnukset.h"
#include "racedata/kilpailija.h"
#include "racedata/listaasetukset.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostus.h"
#include "racedata/yhteiset.h"
#include "resources/resurssit.h"
#include "sports/hirvenhiihto.h"
#include "support/testikansio.h"

namespace {

// Checks the moose-skiing results from setup to output. The fixture makes a main window with the
// menu items, fills in the correct estimates of three stations and directs printing to a text
// file; the tests then add classes and athletes, run a menu command and read the file, the menu or
// the ini key. Dialogs are answered by scripts, which must be registered before the command that
// opens the dialog. The line model, the copy count and the switch for the estimates block are
// globals, so SetUp saves them and TearDown puts them back.
LRESULT Paaikkunan_Proseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// Times are in milliseconds: 10 hours x 3600 s x 1000 = 36000000.
constexpr std::uint32_t KLO_10 = 36000000;

class Hirvitulokset : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Rekisteroi_Resurssit();
    // Cleared here and again in TearDown, so that a script left unused does not answer a dialog of
    // another test.
    pftest::ClearDialogScripts();
    paaikkuna = Luo_Testi_Ikkuna("HirvituloksetPaaikkuna", Paaikkunan_Proseduuri, "Vantra", 800, 600);
    ASSERT_NE(paaikkuna, nullptr);
    HMENU valikko = CreateMenu();
    // The placeholder text shows that the captions checked later were set by the commands under
    // test.
    for (UINT id : {40210u, 40211u, 40213u, 40215u, 40218u}) AppendMenu(valikko, MF_STRING, id, "?");
    SetMenu(paaikkuna, valikko);
    // Has to come before the next line, which overwrites the same three globals.
    malli_ = hirvitulosmalli, kopiot_ = kopiot, pois_ = oikeat_arviot_pois;
    hirvitulosmalli = HIRVIMALLI_MONIRIVINEN, kopiot = 1, oikeat_arviot_pois = 0;
    // Emptied first, so that stations 3, 4 and 5 are the only ones with correct estimates. The
    // tests count on the others, such as 7, having none.
    for (auto& r : arviorastit) r = Arviorasti{};
    arviorastit[3] = {100, 200};
    arviorastit[4] = {120, 180};
    arviorastit[5] = {90, 250};
    tulostus_ = Polku("tuloste.txt");
    Sivu = Vaihda_Tulostuskohde(TULOSTUSTIEDOSTOON);
    // Has to follow the switch of the print target, which assigns Sivu too.
    Sivu = 64;
    // Opened in binary mode, so the line ends reach the file exactly as they are set below.
    tulostustiedosto = std::fopen(tulostus_.c_str(), "wb");
    ASSERT_NE(tulostustiedosto, nullptr);
    // Copies three bytes, the two line-end characters and the closing zero; the length on the next
    // line leaves the zero out.
    std::memcpy(rivinloppu, "\r\n", 3);
    rivinlopun_pituus = 2;
  }
  void TearDown() override {
    Vaihda_Tulostuskohde(EI_TULOSTETA);
    Nollaa_Tulostintila();
    Sivu = 64;
    tulostusrivi = EI_ARKKIA;
    hirvitulosmalli = malli_, kopiot = kopiot_, oikeat_arviot_pois = pois_;
    for (auto& r : arviorastit) r = Arviorasti{};
    // The window is missing if SetUp stopped early, and TearDown runs even then.
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    pftest::ClearDialogScripts();
    Kisatesti::TearDown();
  }

  // Gives a class ranked by points first and by result second. The flag that larger is better goes
  // with the points. The return value is the index into sarjat, which the dialogs also use to
  // number their tick boxes.
  int Hirvisarja(const char* koodi, int laji) {
    const int s = Tee_Testisarja(koodi);
    EXPECT_GT(s, 0);
    Sarja& sarja = sarjat[s];
    Kopioi_Teksti_Kenttaan(sarja.Classname, "Hirvenhiihto", sizeof sarja.Classname);
    sarja.Sporttype_Family = LAJI_HIRVENHIIHTO;
    sarja.Lajin_Tietuetyyppi = TIETUETYYPPI_HIRVENHIIHTO;
    sarja.Sporttype_Discipline = static_cast<std::uint8_t>(laji);
    sarja.BestSeqFields_First = JARJESTYSKENTTA_PISTEET;
    sarja.BestSeqFields_Second = JARJESTYSKENTTA_TULOS;
    sarja.LiputA |= SARJA_A_SUUREMPI_PAREMPI;
    sarja.Basepoints = 400;
    sarja.Paras_Hiihtoaika = 0;
    return s;
  }
  // A finisher with its estimates at the station and a shooting result.
  int Hiihtaja(int sarja, int numero, const char* nimi, std::int32_t tulos, int rasti, int ammunta) {
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    EXPECT_GE(k, 0);
    Kilpailija& h = *kilpailijat[k];
    h.Starttime = KLO_10;
    // A result of zero means still on the course, so no finish time is set. Otherwise the finish
    // is the start plus the result: 3120000 ms is 52 minutes, which gives 10:52.
    if (tulos > 0) h.Finishtime = KLO_10 + static_cast<std::uint32_t>(tulos);
    h.Totaltime = tulos;
    h.FirControl = static_cast<std::int16_t>(rasti);
    // One still on the course has no estimates yet.
    if (tulos > 0) h.FirEstimate1 = 110, h.FirEstimate2 = 190;
    h.FirShooting = static_cast<std::int16_t>(ammunta);
    // Comes last, because the calculation gets only the index and has to read the time, estimates
    // and shooting from the record.
    h.Points = tulos > 0 ? Laske_Hirvenhiihtajan_Pisteet(k) : 0.0f;
    return k;
  }
  std::string Tulostettu() {
    // The file is still open for printing, so text in the buffer has to be written out before the
    // file is read by its path.
    if (tulostustiedosto) std::fflush(tulostustiedosto);
    return Lue_Tiedosto(tulostus_);
  }
  // Drops trailing lines that hold only spaces or form feeds, so a test can count from the end to
  // reach the last line with text.
  std::vector<std::string> Rivit() {
    std::vector<std::string> rivit = Jaa_Riveiksi(Tulostettu());
    // The sheet's end (a form feed) and blank lines after the last line.
    while (!rivit.empty() && rivit.back().find_first_not_of(" \f") == std::string::npos) rivit.pop_back();
    return rivit;
  }
  // The class printed by the dialog's list button.
  void Tulosta_Dialogista(WORD komento, int sarja, int nappi = TULOKSET_TULOSTA) {
    // The script only runs inside the call that opens the dialog, at the end of this method, so
    // its references to the arguments are still valid. It ends with the return button, which
    // closes the dialog and lets that call come back.
    pftest::OnDialog("TULOKSET", [&](HWND d) {
      CheckDlgButton(d, TULOKSET_RUUDUT + sarja, BST_CHECKED);
      pftest::Click(d, nappi);
      pftest::Click(d, TULOKSET_PALUU);
    });
    Avaa_Hirvitulokset(paaikkuna, komento, 0, 0);
  }
  std::string Avain() {
    char arvo[40] = "";
    GetPrivateProfileString("Tulostus", "Hirvimalli", "", arvo, sizeof arvo, ini_polku);
    return arvo;
  }
  // Keeps just the check mark, so the result compares directly with MF_CHECKED or 0 whatever other
  // state the item has.
  UINT Tila(UINT id) { return GetMenuState(GetMenu(paaikkuna), id, MF_BYCOMMAND) & MF_CHECKED; }
  std::string Valikkoteksti(UINT id) {
    char teksti[60] = "";
    GetMenuString(GetMenu(paaikkuna), id, teksti, sizeof teksti, MF_BYCOMMAND);
    return teksti;
  }
  // The search goes on one character after each hit, so overlapping matches count too: "aa" is
  // found twice in "aaa".
  static int Kertaa(const std::string& missa, const std::string& mita) {
    int n = 0;
    for (std::size_t i = missa.find(mita); i != std::string::npos; i = missa.find(mita, i + 1)) ++n;
    return n;
  }

  std::string tulostus_;
  int malli_ = 29, pois_ = 0;
  std::uint16_t kopiot_ = 1;
};

TEST_F(Hirvitulokset, BlockToAFileAsTextOrHtmlAndNothingWhenSwitchedOff) {
  // Bit n stands for station n, so this is 8 + 32 + 128 = 168. Station 7 is asked for but has no
  // estimates, and must be left out.
  const std::uint64_t rastit = (std::uint64_t{1} << 3) | (std::uint64_t{1} << 5) | (std::uint64_t{1} << 7);
  int riveja = -1;
  std::string teksti = Tulostiedoston_Sisalto(Polku("a.txt"), [&](int t) { riveja = Tulosta_Oikeat_Arviot(t, &rastit, 1); });
  // The return value counts the station lines and not the heading: two here, although three lines
  // are written.
  EXPECT_EQ(riveja, 2);
  EXPECT_EQ(teksti, " Rasti: oikeat arviot\r\n   3:    100,   200\r\n   5:     90,   250\r\n");
  // A null mask takes in every station that has estimates, so 4 now appears as well. The last
  // argument 0 gives the HTML form with "<br>", where 1 gave plain text.
  teksti = Tulostiedoston_Sisalto(Polku("b.htm"), [&](int t) { riveja = Tulosta_Oikeat_Arviot(t, nullptr, 0); });
  EXPECT_EQ(riveja, 3);
  EXPECT_EQ(teksti,
            " Rasti: oikeat arviot<br>\r\n   3:    100,   200<br>\r\n   4:    120,   180<br>\r\n"
            "   5:     90,   250<br>\r\n");

  Vaihda_Oikeat_Arviot_Mukaan(paaikkuna, 40218, 0, 0);
  // The flag means "left out", so zero is the state in which the block is printed.
  EXPECT_EQ(oikeat_arviot_pois, 7);
  EXPECT_EQ(Valikkoteksti(40218), "Ei oikeita arvioita");
  EXPECT_EQ(Tila(40218), 0u);
  teksti = Tulostiedoston_Sisalto(Polku("c.txt"), [&](int t) { riveja = Tulosta_Oikeat_Arviot(t, nullptr, 1); });
  // When switched off, the heading goes too; the caller learns of it from a count of zero.
  EXPECT_EQ(riveja, 0);
  EXPECT_EQ(teksti, "");
  // The same command switches the block back on, and the flag, the caption and the check mark have
  // to change together.
  Vaihda_Oikeat_Arviot_Mukaan(paaikkuna, 40218, 0, 0);
  EXPECT_EQ(oikeat_arviot_pois, 0);
  EXPECT_EQ(Valikkoteksti(40218), "Oikeat arviot mukaan");
  EXPECT_EQ(Tila(40218), static_cast<UINT>(MF_CHECKED));
}

TEST_F(Hirvitulokset, PrintedClassEndsWithTheStationsItsAthletesUsed) {
  const int s = Hirvisarja("HH", 1);
  Hiihtaja(s, 1, "Ahkera Anni", 3120000, 3, 9);
  Hiihtaja(s, 2, "Berg Bertta", 3300000, 5, 7);
  Tulosta_Dialogista(40210, s);
  const std::vector<std::string> rivit = Rivit();
  // Needed before the indexes below: the size is unsigned, so subtracting 3 from a smaller one
  // would wrap to a huge index.
  ASSERT_GE(rivit.size(), 3u);
  const std::string kaikki = Tulostettu();
  EXPECT_NE(kaikki.find("Ahkera Anni"), std::string::npos) << kaikki;
  EXPECT_NE(kaikki.find("Berg Bertta"), std::string::npos) << kaikki;
  EXPECT_EQ(rivit[rivit.size() - 3], " Rasti: oikeat arviot") << kaikki;
  EXPECT_EQ(rivit[rivit.size() - 2], "   3:    100,   200");
  EXPECT_EQ(rivit[rivit.size() - 1], "   5:     90,   250");
  // Station 4 has correct estimates, but neither athlete used it, so the printout has to skip it.
  EXPECT_EQ(kaikki.find("   4:"), std::string::npos);
  // Printing also marks the class as printed.
  EXPECT_TRUE(sarjat[s].LiputA & SARJA_A_TULOKSET_TEHTY);
}

TEST_F(Hirvitulokset, SwitchedOffBlockIsNeitherPrintedNorWrittenToHtml) {
  const int s = Hirvisarja("HH", 1);
  Hiihtaja(s, 1, "Ahkera Anni", 3120000, 3, 9);
  Vaihda_Oikeat_Arviot_Mukaan(paaikkuna, 40218, 0, 0);
  Tulosta_Dialogista(40210, s);
  const std::string tuloste = Tulostettu();
  EXPECT_NE(tuloste.find("Ahkera Anni"), std::string::npos);
  EXPECT_EQ(tuloste.find("oikeat arviot"), std::string::npos) << tuloste;
  // Looks for a value from station 3 as well, so station lines left without their heading would be
  // noticed.
  EXPECT_EQ(tuloste.find("100,"), std::string::npos) << tuloste;

  // A list of class indexes, ended by -1.
  const std::int16_t lista[] = {static_cast<std::int16_t>(s), -1};
  std::string html = Tulostiedoston_Sisalto(Polku("pois.htm"), [&](int t) {
    Kirjoita_Tulokset_HTML(&t, lista, HIRVIMALLI_MONIRIVINEN, LISARIVI_EI_MITAAN);
  });
  EXPECT_NE(html.find("Ahkera Anni"), std::string::npos);
  EXPECT_EQ(html.find("oikeat arviot"), std::string::npos);
  EXPECT_EQ(html.find("100,"), std::string::npos);

  // The switch is the only thing that changes between the two files, so the block's return shows
  // that it was the cause of the absence.
  Vaihda_Oikeat_Arviot_Mukaan(paaikkuna, 40218, 0, 0);
  html = Tulostiedoston_Sisalto(Polku("mukana.htm"), [&](int t) {
    Kirjoita_Tulokset_HTML(&t, lista, HIRVIMALLI_MONIRIVINEN, LISARIVI_EI_MITAAN);
  });
  EXPECT_NE(html.find(" Rasti: oikeat arviot"), std::string::npos) << html;
  EXPECT_NE(html.find("   3:    100,   200"), std::string::npos);
}

TEST_F(Hirvitulokset, PendingClassEndsWithThePendingLineAndNoBlock) {
  const int s = Hirvisarja("HH", 1);
  Hiihtaja(s, 1, "Ahkera Anni", 3120000, 3, 9);
  Hiihtaja(s, 2, "Matkalla Matti", 0, 4, 0);
  Hiihtaja(s, 3, "Matkalla Mikko", 0, 5, 0);
  Tulosta_Dialogista(40210, s);
  const std::vector<std::string> rivit = Rivit();
  ASSERT_FALSE(rivit.empty());
  // The two athletes without a result are counted in this line and not listed by name.
  EXPECT_EQ(rivit.back(), " Sarja on kesken, puuttuu   2 Kpl");
  const std::string kaikki = Tulostettu();
  // Station 3 was used by a finisher and has estimates, so the block is missing because the class
  // is unfinished and not for want of data.
  EXPECT_EQ(kaikki.find("oikeat arviot"), std::string::npos) << kaikki;
  EXPECT_EQ(kaikki.find("Matkalla"), std::string::npos) << kaikki;
}

TEST_F(Hirvitulokset, WalkerWithoutAWholePointIsNotPrinted) {
  const int s = Hirvisarja("HK", ALALAJI_HIRVIKAVELY);
  const int k1 = Hiihtaja(s, 1, "Kavelija Kaisa", 0, 3, 9);
  // Set by hand, because Hiihtaja gives no points to someone without a result time.
  kilpailijat[k1]->Points = 420.0f;
  const int k2 = Hiihtaja(s, 2, "Puolikas Pekka", 0, 5, 0);
  // More than zero but less than one whole point, so a test for "greater than zero" would wrongly
  // print this walker.
  kilpailijat[k2]->Points = 0.5f;
  const std::int16_t lista[] = {static_cast<std::int16_t>(k1), static_cast<std::int16_t>(k2), -1};
  // The list here holds athlete indexes, again ended by -1. The expected 2 is not the number of
  // athletes printed, as only one of the two names appears.
  EXPECT_EQ(Tulosta_Hirvisarja(s, lista, 2, HIRVIMALLI_MONIRIVINEN), 2);
  const std::string kaikki = Tulostettu();
  EXPECT_NE(kaikki.find("Kavelija Kaisa"), std::string::npos) << kaikki;
  EXPECT_EQ(kaikki.find("Puolikas Pekka"), std::string::npos) << kaikki;
  // Only the printed walker's station.
  EXPECT_NE(kaikki.find("   3:    100,   200"), std::string::npos) << kaikki;
  EXPECT_EQ(kaikki.find("   5:"), std::string::npos) << kaikki;
  const std::int16_t tyhja[] = {-1};
  // A list with nothing before its end mark is valid and gives 0.
  EXPECT_EQ(Tulosta_Hirvisarja(s, tyhja, 0, HIRVIMALLI_MONIRIVINEN), 0);
}

TEST_F(Hirvitulokset, CompactChosenTwiceWritesTheKeyOnce) {
  EXPECT_EQ(Kirjoita_Hirvitulokset_Html(paaikkuna, 40213, 0, 0), 0);
  EXPECT_EQ(hirvitulosmalli, HIRVIMALLI_TIIVISTETTY);
  EXPECT_EQ(Avain(), "Tiivistetty");
  // Two menu items stand for each model: 40211 and 40213 for the compact one, 40210 and 40215 for
  // the multi-line one. Both items of a pair have to be marked and unmarked together.
  EXPECT_EQ(Tila(40213), static_cast<UINT>(MF_CHECKED));
  EXPECT_EQ(Tila(40211), static_cast<UINT>(MF_CHECKED));
  EXPECT_EQ(Tila(40215), 0u);
  EXPECT_EQ(Tila(40210), 0u);
  EXPECT_EQ(Valikkoteksti(40211), "Tiivistetty");
  EXPECT_EQ(Valikkoteksti(40210), "Monirivinen");
  // The key is taken away: a second choice of the same model must not write it again.
  WritePrivateProfileString("Tulostus", "Hirvimalli", nullptr, ini_polku);
  pftest::OnDialog("TULOKSET", [](HWND d) { pftest::Click(d, TULOKSET_PALUU); });
  // Opening the list with this command also chooses the compact model. It is already in use, so
  // the key removed above must stay away.
  Avaa_Hirvitulokset(paaikkuna, 40211, 0, 0);
  EXPECT_EQ(Avain(), "");
  EXPECT_EQ(hirvitulosmalli, HIRVIMALLI_TIIVISTETTY);
  // Returns the command it was given, whether it changes the model, as here, or not, as with 40212
  // below.
  EXPECT_EQ(Aseta_Hirvimalli(paaikkuna, 40215), 40215);
  EXPECT_EQ(Avain(), "Monirivinen");
  EXPECT_EQ(hirvitulosmalli, HIRVIMALLI_MONIRIVINEN);
  EXPECT_EQ(Tila(40215), static_cast<UINT>(MF_CHECKED));
  EXPECT_EQ(Tila(40213), 0u);
  // The class choice and other commands change nothing.
  EXPECT_EQ(Aseta_Hirvimalli(paaikkuna, 40212), 40212);
  EXPECT_EQ(hirvitulosmalli, HIRVIMALLI_MONIRIVINEN);
}

TEST_F(Hirvitulokset, DialogStartsAsTheMooseListAndMarksClasses) {
  const int s = Hirvisarja("HH", 1);
  const int muu = Hirvisarja("HT", 2);
  // One class is ready but not printed, the other printed but not ready, so each selection button
  // has to treat them differently.
  sarjat[s].LiputA |= SARJA_A_VALMIS;
  sarjat[muu].LiputA |= SARJA_A_TULOKSET_TEHTY;
  kopiot = 2;
  pftest::OnDialog("TULOKSET", [&](HWND d) {
    char otsikko[80] = "";
    GetWindowText(d, otsikko, sizeof otsikko);
    EXPECT_STREQ(otsikko, "Hirvenhiihto/-juoksu tulokset");
    char teksti[60] = "";
    GetDlgItemText(d, TULOKSET_TULOSTA, teksti, sizeof teksti);
    EXPECT_STREQ(teksti, "&Listaa rastitut");
    GetDlgItemText(d, TULOKSET_KOPIOT, teksti, sizeof teksti);
    // The field starts from the global kopiot, set to 2 above.
    EXPECT_STREQ(teksti, "2");
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, TULOKSET_RYHMAVALI)));
    pftest::Click(d, TULOKSET_VALMIIT);
    EXPECT_EQ(IsDlgButtonChecked(d, TULOKSET_RUUDUT + s), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(d, TULOKSET_RUUDUT + muu), static_cast<UINT>(BST_UNCHECKED));
    pftest::Click(d, TULOKSET_TULOSTAMATTOMAT);
    EXPECT_EQ(IsDlgButtonChecked(d, TULOKSET_RUUDUT + muu), static_cast<UINT>(BST_UNCHECKED));
    // Ticks everything first, so that the next button has a tick to remove: it clears the printed
    // class and leaves the other ticked.
    pftest::Click(d, TULOKSET_KAIKKI);
    pftest::Click(d, TULOKSET_TULOSTETUT);
    EXPECT_EQ(IsDlgButtonChecked(d, TULOKSET_RUUDUT + muu), static_cast<UINT>(BST_UNCHECKED));
    EXPECT_EQ(IsDlgButtonChecked(d, TULOKSET_RUUDUT + s), static_cast<UINT>(BST_CHECKED));
    pftest::SavePicture(d, "hirvitulokset_dialogi");
    pftest::Click(d, TULOKSET_PALUU);
  });
  Avaa_Hirvitulokset(paaikkuna, 40212, 0, 0);
}

TEST_F(Hirvitulokset, CopiesPrintTheClassAgainAndNoCopiesNothing) {
  const int s = Hirvisarja("HH", 1);
  Hiihtaja(s, 1, "Ahkera Anni", 3120000, 3, 9);
  // Both prints happen in one visit, with the box ticked once, so the tick has to survive the
  // print with no copies. Zero and two copies add up to two names; if zero were taken as one,
  // there would be three.
  pftest::OnDialog("TULOKSET", [&](HWND d) {
    CheckDlgButton(d, TULOKSET_RUUDUT + s, BST_CHECKED);
    SetDlgItemText(d, TULOKSET_KOPIOT, "0");
    pftest::Click(d, TULOKSET_TULOSTA);
    SetDlgItemText(d, TULOKSET_KOPIOT, "2");
    pftest::Click(d, TULOKSET_TULOSTA);
    pftest::Click(d, TULOKSET_PALUU);
  });
  Avaa_Hirvitulokset(paaikkuna, 40210, 0, 0);
  EXPECT_EQ(Kertaa(Tulostettu(), "Ahkera Anni"), 2);
}

TEST_F(Hirvitulokset, HtmlFileOfTheTickedClasses) {
  const int s = Hirvisarja("HH", 1);
  // The angle brackets would read as a tag in a browser, so the file has to hold them as entities.
  Hiihtaja(s, 1, "Ahkera <Anni>", 3120000, 3, 9);
  pftest::OnDialog("VALINTA_BOXIT", [&](HWND v) {
    CheckDlgButton(v, SVALINTA_RUUDUT + s, BST_CHECKED);
    pftest::Click(v, SVALINTA_HYVAKSY);
  });
  pftest::ScriptedResponder vastaaja;
  // The name has to be queued before the command runs, as the file question comes up during it.
  vastaaja.QueueFile(Polku("hirvi.htm"));
  Kirjoita_Hirvitulokset_Html(paaikkuna, 40195, 0, 0);
  // Stops the test if no question was shown, because the next line reads the first entry.
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Mihin HTML-tiedosto kirjoitetaan");
  const std::string html = Lue_Tiedosto(Polku("hirvi.htm"));
  EXPECT_NE(html.find("Ahkera &lt;Anni&gt;"), std::string::npos) << html;
  EXPECT_NE(html.find("   3:    100,   200"), std::string::npos) << html;

  // A cancelled choice of classes asks for no file.
  pftest::ClearDialogScripts();
  pftest::OnDialog("VALINTA_LISTAAN", [](HWND v) { pftest::Click(v, IDCANCEL); });
  Kirjoita_Hirvitulokset_Html(paaikkuna, 40202, 0, 0);
  // The count includes the question from the first half, so one means that nothing new was asked.
  EXPECT_EQ(vastaaja.shown.size(), 1u);
}

// On the layer's PDF printer: a picture of the printed sheet.
TEST_F(Hirvitulokset, PrintedSheetOnThePrinter) {
  const int s = Hirvisarja("HH", 1);
  Hiihtaja(s, 11, "Ahkera Anni", 3120000, 3, 9);
  Hiihtaja(s, 12, "Berg Bertta", 3300000, 5, 7);
  Hiihtaja(s, 13, "Carlsson Carita", 3450000, 4, 10);
  // SetUp directed printing to the text file; that is turned off before a printer is chosen.
  Vaihda_Tulostuskohde(EI_TULOSTETA);
  // PD_RETURNDEFAULT takes the default printer without showing a dialog, so no script is needed.
  ASSERT_EQ(Valitse_Kirjoitin(PD_RETURNDEFAULT), 1);
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueFile(Polku("hirvi.pdf"));
  Tulosta_Dialogista(40210, s);
  ASSERT_EQ(pftest::PrintedSheets(), 1);
  std::string arkki;
  // The sheet comes back as separate pieces of text. The line break keeps two neighbours from
  // running together and forming a match that is not on the paper.
  for (const auto& pala : pftest::PrintedSheet(1)) arkki += pala.text + "\n";
  EXPECT_NE(arkki.find("Carlsson Carita"), std::string::npos) << arkki;
  // The block can be expected because all three skiers have finished.
  EXPECT_NE(arkki.find("Rasti: oikeat arviot"), std::string::npos) << arkki;
  // Most points first.
  EXPECT_LT(arkki.find("Ahkera Anni"), arkki.find("Carlsson Carita")) << arkki;
  EXPECT_FALSE(pftest::SavePrintedSheet(1, "hirvitulokset_arkki").empty());
}

}  // namespace
