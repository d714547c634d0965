// The competition overview KISAHALLINTA: the table in its owner-drawn list,
// its tab stops and row colours, and the same table on paper.
#include "classes/kisahallinta.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "classes/sarjataulukko.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/gdi.h"
#include "platform/profile.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/kirjasimet.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostus.h"
#include "racedata/yhteiset.h"
#include "results/kilpailun_tilanne.h"
#include "support/testikansio.h"
#include "support/tulostetesti.h"

namespace {

// Opens the competition overview as a modal dialog over a test window and reads its rows, tab
// stops and drawn pixels while it is open. The fixture prepares the race, the competition's own
// entry in slot 0 and the main window; Sarjat then adds classes, and Avaa runs a script inside the
// dialog. Scripts copy what they find into the test's variables, because the controls are gone
// once Avaa returns. Paper output is caught in files and compared with a direct call of the
// printing service. The language section and the tab stops are shared globals.
LRESULT Ikkunaproseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// Four text headings and nine count headings, with a tab after each, the last one included. The
// blanks before the tabs take part in the column widths.
const char OTSIKKO[] =
    "Sarja    \tLähtöaika    \tKpl    \tTuloksia    \t  --\t DNS\t DNF\t LPD\t RAL\t CSP\t DSQ\t NPS\t ULK\t";

class Kisahallinta : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    // kielisivu is shared by the whole program, so its old value is kept before it is overwritten
    // and TearDown puts it back.
    std::snprintf(aiempi_kielisivu_, sizeof aiempi_kielisivu_, "%s", kielisivu);
    std::snprintf(kielisivu, sizeof kielisivu, "%s", "Otsikot");
    // Slot 0 is the competition itself: its code KS26 starts the total and summary rows, and its
    // name heads the printed page.
    Kopioi_Teksti_Kenttaan(sarjat[0].Class, "KS26", sizeof sarjat[0].Class);
    Kopioi_Teksti_Kenttaan(sarjat[0].Classname, "Testikisat", sizeof sarjat[0].Classname);
    paaikkuna = Luo_Testi_Ikkuna("KisahallintaPaaikkuna", Ikkunaproseduuri, "Vantra", 900, 700);
    ASSERT_NE(paaikkuna, nullptr);
    Rekisteroi_Kisahallintadialogi();
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    // A test that stops at a failed assertion may leave printing to a file switched on, so it is
    // ended here for every test.
    Lopeta_Tulostus_Tiedostoon();
    std::snprintf(kielisivu, sizeof kielisivu, "%s", aiempi_kielisivu_);
    DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    Kisatesti::TearDown();
  }

  // Classes with two competitors each.
  static void Sarjat(std::initializer_list<const char*> koodit) {
    // Bibs run on across the classes, so no two competitors share one: the first class gets 1 and
    // 2, the second 3 and 4.
    int numero = 1;
    for (const char* koodi : koodit) {
      const int s = Tee_Testisarja(koodi);
      // Slot 0 belongs to the competition, so a real class must get a slot above it.
      ASSERT_GT(s, 0);
      sarjat[s].Firststart = 36000000;
      for (int i = 0; i < 2; ++i) ASSERT_GE(Lisaa_Kilpailija(s, numero++, "Testi", 0), 0);
    }
    Tarkista_Sarjataulukko();
  }

  // Opens the window; the script runs once the list is filled. The dialog's result.
  INT_PTR Avaa(std::function<void(HWND)> skripti) {
    // The script can be captured by reference because DialogBoxParam returns only after the dialog
    // has ended. Pumping the waiting messages first lets the list fill before the script looks at
    // it.
    pftest::OnDialog("KISAHALLINTA", [&](HWND d) {
      pftest::Pump();
      skripti(d);
    });
    return DialogBoxParam(GetModuleHandle(nullptr), "KISAHALLINTA", paaikkuna, DlgKisahallinta, 0);
  }

  static std::vector<std::string> Rivit(HWND d) {
    std::vector<std::string> rivit;
    const int n = static_cast<int>(SendDlgItemMessage(d, KH_LISTA, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      // LB_GETTEXT takes no buffer size, so a row with its NUL has to fit in these 256 bytes.
      char teksti[256] = "";
      SendDlgItemMessage(d, KH_LISTA, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(teksti));
      rivit.emplace_back(teksti);
    }
    return rivit;
  }
  static std::vector<std::string> Alut(const std::vector<std::string>& rivit) {
    std::vector<std::string> alut;
    // A row without a tab is kept whole, since find then gives npos and substr takes everything.
    for (const std::string& r : rivit) alut.push_back(r.substr(0, r.find('\t')));
    return alut;
  }

  // The average character width and the width of "99999" in the window's font.
  struct Mitat {
    int merkki = 0;
    int numerot = 0;
  };
  static Mitat Kirjasimen_Mitat(HWND d) {
    Mitat m;
    // The font is made here rather than asked from the window, so these arguments have to give the
    // same font as the window's; otherwise the expected widths are off.
    HFONT kirjasin = Luo_Tasavali_Kirjasin(16, 0, FW_NORMAL, "Courier New");
    HDC dc = GetDC(d);
    HGDIOBJ vanha = SelectObject(dc, kirjasin);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    SIZE koko{};
    GetTextExtentPoint32(dc, "99999", 5, &koko);
    // The old font goes back before the delete, because a font must not be deleted while it is
    // selected into a device context.
    SelectObject(dc, vanha);
    ReleaseDC(d, dc);
    DeleteObject(kirjasin);
    m.merkki = tm.tmAveCharWidth;
    m.numerot = koko.cx;
    return m;
  }

  HWND paaikkuna = nullptr;
  char aiempi_kielisivu_[128] = {};
};

TEST_F(Kisahallinta, ListaanRiviJokaiselleSarjalle) {
  Sarjat({"H21", "D21", "H35"});
  std::string otsikko;
  std::vector<std::string> rivit, uudelleen;
  EXPECT_EQ(Avaa([&](HWND d) {
              char teksti[64] = "";
              GetWindowText(d, teksti, sizeof teksti);
              otsikko = teksti;
              rivit = Rivit(d);
              // Enter fills the list anew, not on top of the old rows.
              SendMessage(d, WM_COMMAND, IDOK, 0);
              uudelleen = Rivit(d);
              pftest::Click(d, KH_VALMIS);
            }),
            1);
  EXPECT_EQ(otsikko, "(46) Kisan kokonaistilanne");
  // The heading, three classes, the total and the summary.
  ASSERT_EQ(rivit.size(), 6u);
  EXPECT_EQ(rivit[0], OTSIKKO);
  EXPECT_EQ(Alut(rivit), (std::vector<std::string>{"Sarja    ", "H21", "D21", "H35", "KS26", "KS26"}));
  // Three classes with two competitors each make the 6.
  EXPECT_EQ(rivit[5], "KS26\tUrheilijoita 6\tJoukkueita 0\tOsuuksilla 0");
  EXPECT_EQ(uudelleen, rivit);
}

TEST_F(Kisahallinta, KahdestiAvattunaSamaVaakalaajuus) {
  Sarjat({"H21"});
  int laajuudet[2] = {};
  int sarkaimet[2][KH_SARKAIMIA] = {};
  Mitat m;
  for (int kerta = 0; kerta < 2; ++kerta)
    Avaa([&](HWND d) {
      laajuudet[kerta] = static_cast<int>(SendDlgItemMessage(d, KH_LISTA, LB_GETHORIZONTALEXTENT, 0, 0));
      // The tab stops lie in one shared array that the next opening sets again, so each opening's
      // values are copied while its dialog is up. Stops that built on the values left from last
      // time would differ in the second copy.
      for (int i = 0; i < KH_SARKAIMIA; ++i) sarkaimet[kerta][i] = kisahallinnan_sarkaimet[i];
      m = Kirjasimen_Mitat(d);
    });
  ASSERT_GT(m.merkki, 0);
  ASSERT_GT(m.numerot, 0);
  // "Sarja    \t" .. "Tuloksia    \t": 10 + 14 + 8 + 13 characters, then nine counts.
  EXPECT_EQ(laajuudet[0], 45 * m.merkki + 9 * m.numerot);
  EXPECT_EQ(laajuudet[1], laajuudet[0]);
  for (int i = 0; i < KH_SARKAIMIA; ++i) EXPECT_EQ(sarkaimet[1][i], sarkaimet[0][i]) << i;
}

TEST_F(Kisahallinta, SuljettuIkkunaEiJataKirjasinta) {
  Sarjat({"H21", "D21"});
  const DWORD ennen = GetGuiResources(nullptr, GR_GDIOBJECTS);
  for (int kerta = 0; kerta < 2; ++kerta)
    EXPECT_EQ(Avaa([](HWND d) {
                pftest::SavePicture(d, "kisahallinta_avattu");  // the rows drawn
                pftest::Click(d, KH_VALMIS);
              }),
              1);
  EXPECT_EQ(GetGuiResources(nullptr, GR_GDIOBJECTS), ennen);
}

TEST_F(Kisahallinta, KaannetytOtsikotLeventavatNeljaaEnsimmaista) {
  Sarjat({"H21"});
  const struct {
    const char* nimi;
    const char* osio;
    // Each width is the label, four blanks and the tab, added to the ones before. For the
    // translated labels that is 8 + 5 = 13, then 15 more to 28, 12 more to 40 and 14 more to 54.
    // Letters such as ä count as one character.
    int merkkeja[4];  // cumulative characters of the four heading columns
    const char* otsikko;
  } tapaukset[] = {
      {"built-in labels", "Otsikot", {10, 24, 32, 45}, "Sarja    \tLähtöaika    \tKpl    \tTuloksia    \t"},
      {"translated labels", "English", {13, 28, 40, 54},
       "Category    \tStart time    \tEntries    \tFinishers    \t"},
  };
  // The heading words are looked up by these keys in the section that kielisivu names.
  ASSERT_TRUE(WritePrivateProfileString("English", "Sarja", "Category", ini_polku));
  ASSERT_TRUE(WritePrivateProfileString("English", "LAIKA", "Start time", ini_polku));
  ASSERT_TRUE(WritePrivateProfileString("English", "KPL", "Entries", ini_polku));
  ASSERT_TRUE(WritePrivateProfileString("English", "Tuloksia", "Finishers", ini_polku));
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    // The section has to be chosen before the dialog opens, as the headings are read from it.
    std::snprintf(kielisivu, sizeof kielisivu, "%s", t.osio);
    int sarkaimet[KH_SARKAIMIA] = {};
    std::string otsikko;
    Mitat m;
    Avaa([&](HWND d) {
      for (int i = 0; i < KH_SARKAIMIA; ++i) sarkaimet[i] = kisahallinnan_sarkaimet[i];
      otsikko = Rivit(d).at(0);
      m = Kirjasimen_Mitat(d);
    });
    ASSERT_GT(m.merkki, 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(sarkaimet[i], t.merkkeja[i] * m.merkki) << i;
    // The count columns have a fixed width and only shift with the headings: stop 4 lies one
    // "99999" beyond stop 3, stop 5 two. Translated, stop 4 is at 54 characters plus one count.
    for (int i = 4; i < KH_SARKAIMIA; ++i) EXPECT_EQ(sarkaimet[i], t.merkkeja[3] * m.merkki + (i - 3) * m.numerot) << i;
    // Only the beginning is compared, since the nine count headings follow it.
    EXPECT_EQ(otsikko.substr(0, std::string(t.otsikko).size()), t.otsikko);
  }
}

// Pixels of each colour in the middle of a row, drawn afresh for each look.
struct Rivin_Varit {
  int parillinen;
  int pariton;
};

TEST_F(Kisahallinta, UudelleenPiirrettyRiviPitaaVarinsa) {
  // Five rows: the heading, two classes, the total and the summary.
  Sarjat({"H21", "D21"});
  std::vector<std::vector<Rivin_Varit>> katsotut;
  Avaa([&](HWND d) {
    HWND lista = GetDlgItem(d, KH_LISTA);
    const int korkeus = static_cast<int>(SendMessage(lista, LB_GETITEMHEIGHT, 0, 0));
    // Two pixels are cut from the top and the bottom of every measured row, so a lower row would
    // leave nothing to count.
    ASSERT_GT(korkeus, 4);
    // The first row's top edge: the first pixel of either colour down the left side.
    int yla = -1;
    // A border can push the first row down, so its edge is searched for, at most 40 pixels deep.
    for (int y = 0; y < 40 && yla < 0; ++y) {
      const COLORREF c = pftest::ShownPixel(lista, 4, y);
      if (c == KH_PARILLISEN_TAUSTA || c == KH_PARITTOMAN_TAUSTA) yla = y;
    }
    ASSERT_GE(yla, 0);
    // Five is an odd number of rows, so colours that merely alternated from one drawing to the
    // next would come out swapped on the second look. The colour has to follow the row's index.
    for (int kerta = 0; kerta < 3; ++kerta) {
      std::vector<Rivin_Varit> varit;
      for (int rivi = 0; rivi < 5; ++rivi) {
        // The cut edges keep the neighbouring rows' colours out. With rows 20 high starting at 2,
        // row 1 is measured from 24 to 40.
        const RECT alue{0, yla + rivi * korkeus + 2, 300, yla + (rivi + 1) * korkeus - 2};
        varit.push_back({pftest::ShownPixelsOf(lista, alue, KH_PARILLISEN_TAUSTA),
                         pftest::ShownPixelsOf(lista, alue, KH_PARITTOMAN_TAUSTA)});
      }
      katsotut.push_back(varit);
    }
    pftest::SavePicture(d, "kisahallinta");
  });
  // An assertion that fails inside the script leaves only the script, so the number of looks shows
  // here whether it ran to its end.
  ASSERT_EQ(katsotut.size(), 3u);
  for (std::size_t kerta = 0; kerta < katsotut.size(); ++kerta)
    for (int rivi = 0; rivi < 5; ++rivi) {
      const Rivin_Varit& v = katsotut[kerta][static_cast<std::size_t>(rivi)];
      SCOPED_TRACE("look " + std::to_string(kerta) + " row " + std::to_string(rivi));
      if (rivi % 2 == 0) {
        // The text covers part of the background, so a good share of the pixels is asked for
        // rather than all of them.
        EXPECT_GT(v.parillinen, 100);
        EXPECT_EQ(v.pariton, 0);
      } else {
        EXPECT_EQ(v.parillinen, 0);
        EXPECT_GT(v.pariton, 100);
      }
    }
}

TEST_F(Kisahallinta, PaperilleTulostaaSamanTaulukon) {
  Sarjat({"H21", "D21"});
  const std::string ikkunasta = Polku("ikkunasta.txt");
  Aloita_Tulostus_Tiedostoon(ikkunasta, EI_ARKKIA);
  ASSERT_FALSE(HasFatalFailure());
  Avaa([&](HWND d) { pftest::Click(d, KH_PAPERILLE); });
  // Printing is ended before the file is read and before the second print is directed to another
  // file.
  Lopeta_Tulostus_Tiedostoon();
  const std::string suoraan = Polku("suoraan.txt");
  Aloita_Tulostus_Tiedostoon(suoraan, EI_ARKKIA);
  ASSERT_FALSE(HasFatalFailure());
  // The same table straight from the service, without a window, as the model for what the button
  // printed.
  Kilpailun_Tilanne(nullptr, 0);
  Lopeta_Tulostus_Tiedostoon();
  const std::vector<std::string> rivit = Jaa_Riveiksi(Lue_Tiedosto(ikkunasta));
  const std::vector<std::string> odotetut = Jaa_Riveiksi(Lue_Tiedosto(suoraan));
  ASSERT_GE(rivit.size(), 7u);
  EXPECT_EQ(rivit[0].substr(0, 10), "Testikisat");
  // On paper each tab of the list heading becomes one blank and the last one is dropped: "Sarja",
  // its four blanks and the tab give five blanks before the next word.
  EXPECT_EQ(rivit[4], "Sarja     Lähtöaika     Kpl     Tuloksia       --  DNS  DNF  LPD  RAL  CSP  DSQ  NPS  ULK");
  EXPECT_EQ(rivit[6].substr(0, 3), "H21");
  EXPECT_EQ(rivit[7].substr(0, 3), "D21");
  EXPECT_EQ(rivit[8].substr(0, 4), "KS26");
  // The heading line carries the clock time; the table is the service's own.
  ASSERT_EQ(rivit.size(), odotetut.size());
  for (std::size_t i = 1; i < rivit.size(); ++i) EXPECT_EQ(rivit[i], odotetut[i]) << i;
}

}  // namespace
