// The dialog VALIAIKATULOSTEET: the class boxes, the stretch's points of the
// checked classes, and the stretch rankings printed or written as a page.
#include "frame/valiaikatulosteet.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "classes/kommentit.h"
#include "frame/komennot.h"
#include "frame/listaasetukset.h"
#include "platform/dialog.h"
#include "platform/print.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/matkat.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostus.h"
#include "racedata/yhteiset.h"
#include "resources/resurssit.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikapisteet.h"
#include "support/html_tarkistus.h"
#include "support/testikansio.h"
#include "support/tulostetesti.h"

namespace {

// The main window only has to exist as the dialog's parent, so every message gets the default
// handling.
LRESULT Paaikkunan_Proseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// 10:00:00 as milliseconds since midnight: 10 * 3600 * 1000.
constexpr std::uint32_t KLO_10 = 36000000;
// The menu command by which Avaa finds the dialog's row among the dialog launchers.
constexpr WORD KOMENTO = 40160;
using Tekstit = std::vector<std::string>;

// Sets up two classes with split points and one without, and directs printing to a text file.
// Tests fill in competitors with Uusi or H21_Kentta, work the dialog in a script given to Avaa,
// and then read the print file, the printed sheets or the HTML page.
class Valiaikatulosteet : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Rekisteroi_Resurssit();
    pftest::ClearDialogScripts();
    paaikkuna = Luo_Testi_Ikkuna("ValiaikatulosteetPaaikkuna", Paaikkunan_Proseduuri, "Vantra", 800, 600);
    ASSERT_NE(paaikkuna, nullptr);
    // These settings are saved and set to zero, so the expected rows and the HTML text do not
    // depend on what was set earlier.
    viivat_ = Sarjaotsikkoviivat;
    kehys_ = HTMLKehys;
    Sarjaotsikkoviivat = 0;
    HTMLKehys = 0;
    h21_ = Sarja_Pisteineen("H21", 1, {2500, 5000});
    d21_ = Sarja_Pisteineen("D21", 100, {7500});
    // A class without points must get no box in the dialog.
    h35_ = Sarja_Pisteineen("H35", 200, {});
    ASSERT_GT(h35_, 0);
    tulostus_ = Polku("tuloste.txt");
    Aloita_Tulostus_Tiedostoon(tulostus_, 10);
  }
  void TearDown() override {
    // The print file is closed before the base class's TearDown runs.
    Lopeta_Tulostus_Tiedostoon();
    Sarjaotsikkoviivat = viivat_;
    HTMLKehys = kehys_;
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    pftest::ClearDialogScripts();
    Kisatesti::TearDown();
  }
  // Returns the class index, or the value below 1 from a failed creation without touching sarjat.
  // The number of points is stored in eight bits, so at most 255 distances can be given.
  static int Sarja_Pisteineen(const char* koodi, int numero, const std::vector<std::int32_t>& matkat) {
    const int s = Tee_Testisarja(koodi, numero);
    if (s < 1) return s;
    for (std::int32_t m : matkat) Lisaa_Valiaikapiste(s, m, 1);
    sarjat[s].Intermedpoints = static_cast<std::uint8_t>(matkat.size());
    return s;
  }
  // A competitor started at 10:00, finished after tulos ms (none for 0), with
  // passings {distance, ms after the start}.
  static int Uusi(int sarja, int numero, const char* nimi, std::uint32_t tulos,
                  const std::vector<std::pair<std::int32_t, std::uint32_t>>& ohitukset = {}) {
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    EXPECT_GE(k, 0);
    if (k < 0) return k;
    Kilpailija_Paikassa(k)->Starttime = KLO_10;
    // A result of 0 leaves the finish time unset, which stands for a competitor who has not
    // finished.
    if (tulos > 0) Kilpailija_Paikassa(k)->Finishtime = KLO_10 + tulos;
    // Passings are given from the start but stored as times of day: 600000 becomes 36600000, which
    // is 10:10:00.
    for (const auto& [matka, aika] : ohitukset) EXPECT_GE(Aseta_Aikatietue(k, matka, KLO_10 + aika, AT_VALIAIKA), 0);
    // The class's bib range and its number of athletes have to be brought up to date after each
    // addition.
    sarjat[sarja].Athletes = static_cast<std::uint16_t>(Paivita_Sarjan_Numeroalue(sarja));
    return k;
  }
  // Opens the dialog by its menu command with the class and runs the script in it.
  void Avaa(int sarja, std::function<void(HWND)> skripti) {
    pftest::OnDialog("VALIAIKATULOSTEET", std::move(skripti));
    const Dialogikaynnistin* rivi = Hae_Dialogikaynnistin(KOMENTO);
    // Without a launcher row for the command there is nothing to start, and the pointer is used on
    // the next line.
    ASSERT_NE(rivi, nullptr);
    Kaynnista_Dialogi(*rivi, paaikkuna, 0, sarja);
    // Exactly one dialog of this name must have opened; otherwise the script's expectations might
    // not have run at all.
    EXPECT_EQ(pftest::OpenedDialogs(), Tekstit{"VALIAIKATULOSTEET"});
  }
  static std::string Teksti(HWND d, int id) {
    char teksti[400] = "";
    GetDlgItemText(d, id, teksti, sizeof teksti);
    return teksti;
  }
  // Returns the choices in the order of the box. CB_GETLBTEXT is not told the buffer size, so a
  // choice has to stay under 64 characters.
  static Tekstit Valinnat(HWND d, int id) {
    Tekstit tekstit;
    HWND yhdistelma = GetDlgItem(d, id);
    const int n = static_cast<int>(SendMessage(yhdistelma, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char teksti[64] = "";
      SendMessage(yhdistelma, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(teksti));
      tekstit.push_back(teksti);
    }
    return tekstit;
  }
  static std::string Valittu(HWND d, int id) {
    HWND yhdistelma = GetDlgItem(d, id);
    const LRESULT i = SendMessage(yhdistelma, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL gives a negative value when nothing is selected; the special text keeps that
    // apart from an empty choice.
    if (i < 0) return "(ei)";
    char teksti[64] = "";
    SendMessage(yhdistelma, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(teksti));
    return teksti;
  }
  // A class's box has the id VT_RUUDUT plus the class index. A false result does not show that the
  // box exists, so the tests look for the box itself separately.
  static bool Rastittu(HWND d, int sarja) { return IsDlgButtonChecked(d, VT_RUUDUT + sarja) == BST_CHECKED; }
  std::string Tulostettu() {
    // The file is still open for printing, so buffered text is flushed before the file is read by
    // name.
    if (tulostustiedosto) std::fflush(tulostustiedosto);
    return Lue_Tiedosto(tulostus_);
  }
  // The H21 field: bibs 1 and 2 over 2.5 km to the finish in 400 and 350 s.
  void H21_Kentta() {
    // Overall Aki is faster, 1000 s against 1100 s, but from 2.5 km on Bertta wins: 1100 - 750 =
    // 350 s against 1000 - 600 = 400 s. The third has the best finish but no passing, and the
    // fourth belongs to another class, so a wrong choice of times or competitors changes the
    // ranking.
    Uusi(h21_, 1, "Aki Alkupää", 1000000, {{2500, 600000}});
    Uusi(h21_, 2, "Bertta Loppupää", 1100000, {{2500, 750000}});
    Uusi(h21_, 3, "Ei Valiaikaa", 900000);
    Uusi(d21_, 100, "Daami Dee", 1200000, {{7500, 800000}});
  }

  int h21_ = 0, d21_ = 0, h35_ = 0;
  unsigned char viivat_ = 0, kehys_ = 0;
  std::string tulostus_;
};

TEST_F(Valiaikatulosteet, AvautuuSarjallaJaSenPisteilla) {
  Avaa(h21_, [&](HWND d) {
    char otsikko[80] = "";
    GetWindowText(d, otsikko, sizeof otsikko);
    // The letters outside ASCII are written as single bytes. A hex escape takes in all hex digits
    // after it, so this spelling works only where the next letter is not one of a to f.
    EXPECT_STREQ(otsikko, "(78) V\xE4liaikatulosteiden tekeminen");
    // Boxes for the classes with split points only; the given one checked.
    ASSERT_NE(GetDlgItem(d, VT_RUUDUT + h21_), nullptr);
    ASSERT_NE(GetDlgItem(d, VT_RUUDUT + d21_), nullptr);
    EXPECT_EQ(GetDlgItem(d, VT_RUUDUT + h35_), nullptr);
    EXPECT_TRUE(Rastittu(d, h21_));
    EXPECT_FALSE(Rastittu(d, d21_));
    // The start list begins with the start and lacks the finish, the end list the other way round.
    // The same point therefore has different indexes: 2.5 km is 1 in the first list and 0 in the
    // second.
    EXPECT_EQ(Valinnat(d, VT_ALKU), (Tekstit{"L\xE4ht\xF6", "2.5 km", "5.0 km"}));
    EXPECT_EQ(Valittu(d, VT_ALKU), "L\xE4ht\xF6");
    EXPECT_EQ(Valinnat(d, VT_LOPPU), (Tekstit{"2.5 km", "5.0 km", "Maali"}));
    EXPECT_EQ(Valittu(d, VT_LOPPU), "Maali");
    // Another class checked: its points join in.
    pftest::Click(d, VT_RUUDUT + d21_);
    EXPECT_TRUE(Rastittu(d, d21_));
    EXPECT_EQ(Valinnat(d, VT_ALKU), (Tekstit{"L\xE4ht\xF6", "2.5 km", "5.0 km", "7.5 km"}));
    EXPECT_EQ(Valinnat(d, VT_LOPPU), (Tekstit{"2.5 km", "5.0 km", "7.5 km", "Maali"}));
    EXPECT_FALSE(pftest::SavePicture(d, "valiaikatulosteet").empty());
  });
}

TEST_F(Valiaikatulosteet, KaikkiValmiitJaPoistaMerkkaus) {
  // Only D21 is marked finished, so the button for finished classes must separate it from H21.
  sarjat[d21_].LiputA |= SARJA_A_VALMIS;
  // Class 0 opens the dialog without a class of its own, so no box is checked.
  Avaa(0, [&](HWND d) {
    EXPECT_FALSE(Rastittu(d, h21_));
    // Nothing checked: only the start and the finish.
    EXPECT_EQ(Valinnat(d, VT_ALKU), Tekstit{"L\xE4ht\xF6"});
    EXPECT_EQ(Valinnat(d, VT_LOPPU), Tekstit{"Maali"});
    pftest::Click(d, VT_KAIKKI);
    EXPECT_TRUE(Rastittu(d, h21_));
    EXPECT_TRUE(Rastittu(d, d21_));
    EXPECT_EQ(Valinnat(d, VT_LOPPU), (Tekstit{"2.5 km", "5.0 km", "7.5 km", "Maali"}));
    // The button replaces the earlier checks instead of adding to them: H21 was checked by the
    // previous click and has to lose its mark.
    pftest::Click(d, VT_VALMIIT);
    EXPECT_FALSE(Rastittu(d, h21_));
    EXPECT_TRUE(Rastittu(d, d21_));
    EXPECT_EQ(Valinnat(d, VT_ALKU), (Tekstit{"L\xE4ht\xF6", "7.5 km"}));
    pftest::Click(d, VT_EI_MITAAN);
    EXPECT_FALSE(Rastittu(d, d21_));
    EXPECT_EQ(Valinnat(d, VT_ALKU), Tekstit{"L\xE4ht\xF6"});
    EXPECT_EQ(Valinnat(d, VT_LOPPU), Tekstit{"Maali"});
  });
}

TEST_F(Valiaikatulosteet, NormaalitulosteValipisteestaMaaliin) {
  H21_Kentta();
  Avaa(h21_, [&](HWND d) {
    pftest::ChooseComboItem(d, VT_ALKU, 1);
    ASSERT_EQ(Valittu(d, VT_ALKU), "2.5 km");
    pftest::Click(d, VT_TULOSTA);
    // The competitor without a passing at 2.5 km is left out, so two of the three in the class are
    // counted.
    EXPECT_EQ(Teksti(d, VT_VIESTI), "Etapin tulostus 2 kilpailijalla");
  });
  const Tekstit rivit = Jaa_Riveiksi(Tulostettu());
  // Guards the indexing below, which reads up to rivit[5].
  ASSERT_GE(rivit.size(), 6u);
  EXPECT_EQ(rivit[1], "     H21  V\xE4liaikakohta 2.5 km - Maali");
  // The compared part holds the rank, the bib and the name; the times after them are not checked
  // here.
  EXPECT_EQ(rivit[4].substr(0, 25), "  1.    2 Bertta Loppup\xE4\xE4");
  EXPECT_EQ(rivit[5].substr(0, 21), "  2.    1 Aki Alkup\xE4\xE4");
  const std::string kaikki = Tulostettu();
  EXPECT_EQ(kaikki.find("Ei Valiaikaa"), std::string::npos);
  EXPECT_EQ(kaikki.find("Daami"), std::string::npos);
}

// On the layer's PDF printer: the job is ended, so the sheet comes out.
TEST_F(Valiaikatulosteet, NormaalitulosteKirjoittimella) {
  H21_Kentta();
  // SetUp directed printing to a text file. That target is given up first so that the printer
  // chosen next is the one used.
  Vaihda_Tulostuskohde(EI_TULOSTETA);
  ASSERT_EQ(Valitse_Kirjoitin(PD_RETURNDEFAULT), 1);
  pftest::ScriptedResponder vastaaja;
  // The PDF printer asks for a file name, so the answer has to be queued before the print button
  // is pressed.
  vastaaja.QueueFile(Polku("etappi.pdf"));
  Avaa(h21_, [&](HWND d) {
    pftest::Click(d, VT_TULOSTA);
    // From the start to the finish no split is needed, so the competitor without a passing is
    // counted too.
    EXPECT_EQ(Teksti(d, VT_VIESTI), "Etapin tulostus 3 kilpailijalla");
  });
  ASSERT_EQ(pftest::PrintedSheets(), 1);
  std::string arkki;
  // A printed sheet is kept as separate pieces of text; they are joined so that a heading or a
  // name can be searched for.
  for (const auto& pala : pftest::PrintedSheet(1)) arkki += pala.text + "\n";
  EXPECT_NE(arkki.find("H21  V\xE4liaikakohta 0.0 km - Maali"), std::string::npos) << arkki;
  EXPECT_NE(arkki.find("Bertta Loppup\xE4\xE4"), std::string::npos) << arkki;
  EXPECT_FALSE(pftest::SavePrintedSheet(1, "valiaikatulosteet_arkki").empty());
}

// Nobody of the class passed the stretch's end: its heading went to the
// printer all the same, and the job must be ended, not left open.
TEST_F(Valiaikatulosteet, TyhjanEtapinTulostustyoPaattyy) {
  H21_Kentta();
  Vaihda_Tulostuskohde(EI_TULOSTETA);
  ASSERT_EQ(Valitse_Kirjoitin(PD_RETURNDEFAULT), 1);
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueFile(Polku("tyhja.pdf"));
  Avaa(h21_, [&](HWND d) {
    pftest::ChooseComboItem(d, VT_ALKU, 1);
    // Index 1 is 5.0 km in the end list, which has no start entry. No competitor of H21 has a time
    // there.
    pftest::ChooseComboItem(d, VT_LOPPU, 1);
    ASSERT_EQ(Valittu(d, VT_LOPPU), "5.0 km");
    pftest::Click(d, VT_TULOSTA);
    EXPECT_EQ(Teksti(d, VT_VIESTI), "Etapin tulostus 0 kilpailijalla");
  });
  // No sheet may be left open after the command, though the heading alone has produced one.
  EXPECT_EQ(tulostusrivi, EI_ARKKIA);
  EXPECT_EQ(pftest::PrintedSheets(), 1);
}

TEST_F(Valiaikatulosteet, IlmanRastittuaTaiPituuttaEiTulosteta) {
  H21_Kentta();
  Avaa(h21_, [&](HWND d) {
    // The end before the start: nothing, and the operator is told.
    pftest::ChooseComboItem(d, VT_ALKU, 2);
    pftest::ChooseComboItem(d, VT_LOPPU, 0);
    pftest::Click(d, VT_TULOSTA);
    EXPECT_EQ(Teksti(d, VT_VIESTI), "Etapin loppupisteen on oltava alun j\xE4lkeen");
    pftest::Click(d, VT_EI_MITAAN);
    // The earlier message is wiped so that the next expectation shows that printing with no class
    // checked writes no message of its own.
    SetDlgItemText(d, VT_VIESTI, "");
    pftest::Click(d, VT_TULOSTA);
    EXPECT_EQ(Teksti(d, VT_VIESTI), "");
  });
  EXPECT_EQ(Tulostettu(), "");
}

TEST_F(Valiaikatulosteet, HtmlSivuYhdestaSarjastaIlmanLuetteloa) {
  H21_Kentta();
  // The first competitor added is renamed with characters that have a meaning in HTML, to show
  // that names are escaped on the page.
  Kopioi_Teksti_Kenttaan(Kilpailija_Paikassa(0)->Name, "Aki <b>&", sizeof Kilpailija_Paikassa(0)->Name);
  const std::string sivu = Polku("etappi.htm");
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueFile(sivu);
  Avaa(h21_, [&](HWND d) {
    pftest::Click(d, VT_HTML);
    // The file field was empty, so the name was asked for, and the chosen name is left in the
    // field.
    EXPECT_EQ(Teksti(d, VT_TIEDOSTO), sivu);
    EXPECT_EQ(Teksti(d, VT_VIESTI), "Etapin tulostus 3 kilpailijalla");
  });
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Mihin HTML-tiedosto kirjoitetaan");
  EXPECT_EQ(vastaaja.shown[0].folder, std::string(kansio));
  const std::string html = Lue_Html_Sivu_8bit(sivu);
  EXPECT_NE(html.find("<a name=\"H21\">H21</a>  H21  V\xE4liaikakohta 0.0 km - Maali\r\n<pre>"), std::string::npos) << html;
  EXPECT_NE(html.find("Aki &lt;b&gt;&amp;"), std::string::npos) << html;
  EXPECT_EQ(html.find("<b>&"), std::string::npos);
  // One class needs no list of classes at the top; the next test expects the list with two.
  EXPECT_EQ(html.find("<a name=\"Sarjat\">"), std::string::npos);
  EXPECT_NE(html.find("</html>"), std::string::npos);
  // Writing the page must not put anything in the print file.
  EXPECT_EQ(Tulostettu(), "");
}

TEST_F(Valiaikatulosteet, HtmlSivuKahdestaSarjastaLuettelolla) {
  H21_Kentta();
  const std::string sivu = Polku("kaksi.htm");
  pftest::ScriptedResponder vastaaja;
  Avaa(h21_, [&](HWND d) {
    pftest::Click(d, VT_RUUDUT + d21_);
    // The name is filled in beforehand, so no file dialog may appear.
    SetDlgItemText(d, VT_TIEDOSTO, sivu.c_str());
    pftest::Click(d, VT_HTML);
    // Three competitors of H21 and one of D21.
    EXPECT_EQ(Teksti(d, VT_VIESTI), "Etapin tulostus 4 kilpailijalla");
  });
  EXPECT_TRUE(vastaaja.shown.empty());
  const std::string html = Lue_Html_Sivu_8bit(sivu);
  const std::size_t luettelo = html.find("<a name=\"Sarjat\">");
  ASSERT_NE(luettelo, std::string::npos) << html;
  // The list has to come before the classes it leads to, and the classes follow in their index
  // order.
  EXPECT_LT(luettelo, html.find("<a name=\"H21\">"));
  EXPECT_LT(html.find("<a name=\"H21\">"), html.find("<a name=\"D21\">"));
  // The page is checked with a parser only where one is available; elsewhere the searches above
  // have to do.
  if (Html_Jasennin_Saatavilla()) {
    const std::string raportti = Tarkista_Html_Sivu(sivu);
    EXPECT_EQ(raportti.substr(0, 9), "errors: 0") << raportti;
  }
}

TEST_F(Valiaikatulosteet, HtmlIlmanNimeaEiKirjoiteta) {
  H21_Kentta();
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueCancel();
  Avaa(h21_, [&](HWND d) {
    // A name this short is not accepted as it stands: the dialog asks for a file as if the field
    // were empty, and the cancelled question leaves nothing written and no message.
    SetDlgItemText(d, VT_TIEDOSTO, "ab");
    pftest::Click(d, VT_HTML);
    EXPECT_EQ(Teksti(d, VT_VIESTI), "");
  });
  EXPECT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_FALSE(std::ifstream(Polku("ab")).good());
}

}  // namespace
