// Club results: the chosen classes' lists showing the chosen clubs'
// competitors and each class's top lines, read back from the print file.
#include "results/seuratulokset.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "classes/kommentit.h"
#include "frame/kehys.h"
#include "platform/testing.h"
#include "racedata/asetukset.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/listaasetukset.h"
#include "racedata/paivamaarat.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostus.h"
#include "results/sarjan_tulosteet.h"
#include "results/sivuotsikot.h"
#include "results/tulosteet.h"
#include "support/seuratesti.h"
#include "support/testikansio.h"
#include "support/tulostetesti.h"
#include "timing/kisakello.h"

namespace {

// Runs club result printouts into a text file and checks both the returned count and the lines
// that came out. The fixture saves the global print settings, sets known values and a fixed clock,
// creates two classes and directs printing to a file; TearDown puts these back. Each test first
// adds competitors, then prints through Tulosta and reads the file back through Rivit or
// Tekstirivit. A club is chosen by the index of one of its competitors, so that competitor must
// exist before printing. The window procedure serves the one test that needs a main window.
LRESULT Ikkunaproseduuri(HWND h, UINT msg, WPARAM w, LPARAM l) { return DefWindowProc(h, msg, w, l); }

// Gives 5 March 2026, 09:07:05 on each call, so times read through it do not vary between runs.
// The weekday and milliseconds stay 0.
void Testin_Aika(SYSTEMTIME* aika) {
  *aika = SYSTEMTIME{};
  aika->wYear = 2026;
  aika->wMonth = 3;
  aika->wDay = 5;
  aika->wHour = 9;
  aika->wMinute = 7;
  aika->wSecond = 5;
}

// Results are in milliseconds: 61 * MIN is 3660000 and prints as 1.01.00,0.
constexpr std::int32_t MIN = 60000;

class Seuratulokset : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be asked for
    // here before going on.
    if (HasFatalFailure()) return;
    // The values must follow the member order of vanhat_. The last one is not set below but is
    // saved too, so that a change made during a test does not reach the next.
    vanhat_ = {seurojen_sijat_uusiksi, tulostuksen_rivimalli, tulostuksen_historia, varoitukset,
               tulostettavan_sarjan_valiaikoja};
    seurojen_sijat_uusiksi = false;
    tulostuksen_rivimalli = 21;
    tulostuksen_historia = 60;
    varoitukset = 0;
    // The PC time and the race clock are separate sources, so both are replaced here and both are
    // restored in TearDown.
    paivamaarat_sisainen::lue_paikallisaika = Testin_Aika;
    Aseta_Kisakellon_Lahde(Testin_Aika, nullptr);
    Kopioi_Teksti_Kenttaan(sarjat[0].Classname, "Testikisat", sizeof sarjat[0].Classname);
    h21_ = Luokka("H21", "Miehet");
    d21_ = Luokka("D21", "Naiset");
    tiedosto_ = Polku("tuloste.txt");
    Aloita_Tulostus_Tiedostoon(tiedosto_);
  }
  void TearDown() override {
    // Only a window made by this fixture is destroyed; a main window from elsewhere is left alone.
    // Pumping handles the messages still waiting after the destruction.
    if (paaikkuna != nullptr && paaikkuna == oma_ikkuna_) {
      DestroyWindow(paaikkuna);
      paaikkuna = nullptr;
      pftest::Pump();
    }
    oma_ikkuna_ = nullptr;
    asetustiedosto[0] = '\0';
    Lopeta_Tulostus_Tiedostoon();
    Aseta_Kisakellon_Lahde(nullptr, nullptr);
    paivamaarat_sisainen::lue_paikallisaika = paivamaarat_sisainen::Lue_Pc_Aika;
    seurojen_sijat_uusiksi = vanhat_.uusiksi;
    tulostuksen_rivimalli = vanhat_.rivimalli;
    tulostuksen_historia = vanhat_.historia;
    varoitukset = vanhat_.varoitukset;
    tulostettavan_sarjan_valiaikoja = vanhat_.valiajat;
    Kisatesti::TearDown();
  }
  int Luokka(const char* koodi, const char* nimi) { return Tee_Aikasarja(koodi, nimi); }
  // Returns the competitor's index, which a test can pass to Tulosta to choose that competitor's
  // club. With tila left at 0 no status flags are set.
  std::int16_t Uusi(int sarja, int numero, const char* nimi, const char* seura, std::int32_t tulos,
                    std::uint32_t tila = 0) {
    return Lisaa_Seuran_Kilpailija(sarja, numero, nimi, seura, tulos, tila);
  }
  // The clubs go with a count but the classes end at -1, so an empty class list becomes just { -1
  // }. parhaita is how many top places are printed whatever the club. The result is the number of
  // competitors printed.
  int Tulosta(const std::vector<std::int16_t>& seurat, const std::vector<int>& sarjat_, int parhaita) {
    std::vector<std::int16_t> sarjalista(sarjat_.begin(), sarjat_.end());
    sarjalista.push_back(-1);
    return Tulosta_Seurojen_Tulokset(seurat.data(), static_cast<int>(seurat.size()), sarjalista.data(), " ",
                                     parhaita);
  }
  std::vector<std::string> Rivit() {
    // The print file is still open for writing here; without the flush the last lines could be
    // missing from what is read.
    if (tulostustiedosto) std::fflush(tulostustiedosto);
    return Jaa_Riveiksi(Lue_Tiedosto(tiedosto_));
  }
  // The printed lines that are not empty, without the page changes.
  std::vector<std::string> Tekstirivit() {
    std::vector<std::string> rivit;
    // Drops lines made up only of blanks and form feeds. A form feed in front of text would stay
    // in its line.
    for (const std::string& r : Rivit())
      if (!r.empty() && r.find_first_not_of(" \f") != std::string::npos) rivit.push_back(r);
    return rivit;
  }

  // A main window whose title names the race file: the comments go to its settings file.
  void Kommentit_Kayttoon() {
    oma_ikkuna_ = Luo_Testi_Ikkuna("SeuratuloksetPaaikkuna", Ikkunaproseduuri, Polku("kisa.dat").c_str(), 200, 100);
    ASSERT_NE(oma_ikkuna_, nullptr);
    paaikkuna = oma_ikkuna_;
    // Clears any settings file name set earlier, so that the title of the new window counts.
    asetustiedosto[0] = '\0';
  }

  // Stays null unless Kommentit_Kayttoon is called; TearDown compares it with paaikkuna to know
  // whose window that is.
  HWND oma_ikkuna_ = nullptr;
  int h21_ = 0;
  int d21_ = 0;
  std::string tiedosto_;
  struct {
    bool uusiksi;
    int rivimalli, historia, varoitukset, valiajat;
  } vanhat_{};
};

// With one top line, Aalto prints as the winner and the chosen club adds places 3 and 5. The
// places are those of the whole class, so 2 and 4 are simply absent.
TEST_F(Seuratulokset, ChosenClubsAndTheTopLinesOfClassesWithAChosenClub) {
  Uusi(h21_, 1, "Aalto Antti", "Ahkera", 60 * MIN);
  Uusi(h21_, 2, "Berg Bertil", "Veto", 61 * MIN);
  const auto valinta = Uusi(h21_, 3, "Carlsson Carl", "Kiri-Veikot", 62 * MIN);
  Uusi(h21_, 4, "Dahl Daniel", "Kiri", 63 * MIN);  // 4 characters: not Kiri-Veikot
  // The club matches although its letter case differs.
  Uusi(h21_, 5, "Ek Erik", "KIRI-VEIKOT", 64 * MIN);
  // Has the fastest time, 59 minutes, but is outside the competition: not printed, takes no place,
  // and the gaps count from Aalto's 60 minutes.
  Uusi(h21_, 6, "Fors Frans", "Kiri-Veikot", 59 * MIN, TILA_ULKOPUOLINEN);
  Uusi(h21_, 7, "Gran Gustav", "Kiri-Veikot", 0, TILA_EI_LOPPUTULOSTA | TILA_DNF);
  // No chosen club among its competitors with a result: not printed.
  Uusi(d21_, 11, "Holm Hanna", "Ahkera", 70 * MIN);
  Uusi(d21_, 12, "Ilves Iida", "Kiri-Veikot", 0, TILA_EI_LOPPUTULOSTA | TILA_DSQ);
  EXPECT_EQ(Tulosta({valinta}, {h21_, d21_}, 1), 3);
  const std::vector<std::string> odotettu = {
      "     Miehet",
      "     ======",
      "  1. Aalto Antti              Ahkera                     1.00.00,0",
      "  3. Carlsson Carl            Kiri-Veikot                1.02.00,0       2.00,0",
      "  5. Ek Erik                  KIRI-VEIKOT                1.04.00,0       4.00,0",
  };
  EXPECT_EQ(Tekstirivit(), odotettu);
}

// Places are counted among the printed only: two equal times share 1 and the next is 3, not 2.
// Gaps still count from the class winner, who is not printed: 600000 - 590000 gives 10,0 and
// 605000 - 590000 gives 15,0.
TEST_F(Seuratulokset, PlacesRenumberedAmongThePrinted) {
  seurojen_sijat_uusiksi = true;
  Uusi(h21_, 1, "Aalto Antti", "Ahkera", 590000);
  const auto valinta = Uusi(h21_, 2, "Berg Bertil", "Kiri", 10 * MIN);
  Uusi(h21_, 3, "Carlsson Carl", "Kiri", 10 * MIN);
  Uusi(h21_, 4, "Dahl Daniel", "Veto", 10 * MIN + 2000);
  Uusi(h21_, 5, "Ek Erik", "Kiri", 10 * MIN + 5000);
  EXPECT_EQ(Tulosta({valinta}, {h21_}, 0), 3);
  const std::vector<std::string> odotettu = {
      "     Miehet",
      "     ======",
      "  1. Berg Bertil              Kiri                         10.00,0         10,0",
      "  1. Carlsson Carl            Kiri                         10.00,0         10,0",
      "  3. Ek Erik                  Kiri                         10.05,0         15,0",
  };
  EXPECT_EQ(Tekstirivit(), odotettu);
}

TEST_F(Seuratulokset, TopLinesPrintTheWinnerWhateverTheClub) {
  Uusi(h21_, 1, "Aalto Antti", "Ahkera", 60 * MIN);
  Uusi(h21_, 2, "Berg Bertil", "Veto", 61 * MIN);
  Uusi(h21_, 3, "Carlsson Carl", "Veto", 62 * MIN);
  Uusi(h21_, 4, "Dahl Daniel", "Ahkera", 63 * MIN);
  const auto valinta = Uusi(h21_, 5, "Ek Erik", "Kiri", 64 * MIN);
  // Three top lines and the chosen club's fifth make 4; Dahl in fourth place is neither.
  EXPECT_EQ(Tulosta({valinta}, {h21_}, 3), 4);
  const std::vector<std::string> odotettu = {
      "     Miehet",
      "     ======",
      "  1. Aalto Antti              Ahkera                     1.00.00,0",
      "  2. Berg Bertil              Veto                       1.01.00,0       1.00,0",
      "  3. Carlsson Carl            Veto                       1.02.00,0       2.00,0",
      "  5. Ek Erik                  Kiri                       1.04.00,0       4.00,0",
  };
  EXPECT_EQ(Tekstirivit(), odotettu);
}

// The terminator comes first, so no sheet is started and the line counter stays at EI_ARKKIA.
TEST_F(Seuratulokset, EmptyClassListEndsThePrintoutAtOnce) {
  const auto valinta = Uusi(h21_, 1, "Aalto Antti", "Kiri", 60 * MIN);
  EXPECT_EQ(Tulosta({valinta}, {}, 3), 0);
  EXPECT_TRUE(Tekstirivit().empty());
  EXPECT_EQ(tulostusrivi, EI_ARKKIA);
}

TEST_F(Seuratulokset, RelayTeamNamedLikeAChosenClubIsPrinted) {
  const int v = Luokka("V", "Viesti");
  sarjat[v].LiputC |= SARJA_C_VIESTIN_SARJA;
  // This competitor only supplies the club name; the class H21 is not among the printed.
  const auto valinta = Uusi(h21_, 1, "Aalto Antti", "Kiri-Veikot", 60 * MIN);
  Uusi(v, 21, "Veto", "Yhdistys", 90 * MIN);
  Uusi(v, 22, "Kiri-Veikot", "Yhdistys", 95 * MIN);
  EXPECT_EQ(Tulosta({valinta}, {v}, 0), 1);
  const std::vector<std::string> rivit = Tekstirivit();
  // Fatal, because rivit[2] is read next. Only the place and the team name are compared after
  // that.
  ASSERT_EQ(rivit.size(), 3u);
  EXPECT_EQ(rivit[2].substr(0, 20), "  2. Kiri-Veikot    ");
}

TEST_F(Seuratulokset, TeamMembersOnlyUnderTeamTotals) {
  // Kind 8 of a class with its own line-up (not a team total): the full
  // result list prints the members and a blank line, club results nothing.
  tulostuksen_historia = 8;
  sarjat[h21_].LiputB |= SARJA_B_ERILLINEN_KOKOONPANO;
  const auto valinta = Uusi(h21_, 1, "Aalto Antti", "Kiri", 60 * MIN);
  EXPECT_EQ(Tulosta({valinta}, {h21_}, 0), 1);
  const std::vector<std::string> odotettu = {
      "", "", "     Miehet", "     ======", "", "  1. Aalto Antti              Kiri                       1.00.00,0", "\f"};
  // Compares the raw lines, as Tekstirivit would hide an extra blank line. Only the form feed may
  // follow the competitor.
  EXPECT_EQ(Rivit(), odotettu);
}

TEST_F(Seuratulokset, HeldBackCommentsOfThePrintedFollowTheClass) {
  // Has to come before the comments are set, since they are stored in the settings file.
  Kommentit_Kayttoon();
  varoitukset = 1;
  const auto a = Uusi(h21_, 1, "Aalto Antti", "Ahkera", 60 * MIN);
  const auto b = Uusi(h21_, 2, "Berg Bertil", "Veto", 61 * MIN);
  const auto c = Uusi(h21_, 3, "Carlsson Carl", "Kiri", 62 * MIN);
  ASSERT_EQ(Aseta_Kilpailijan_Kommentti(a, "Kaatui laskussa"), 1);
  // Berg is neither a top line nor in the chosen club, so this comment must not appear under the
  // class.
  ASSERT_EQ(Aseta_Kilpailijan_Kommentti(b, "Ei tulostettu"), 1);
  ASSERT_EQ(Aseta_Kilpailijan_Kommentti(c, "Suksi rikki"), 1);
  EXPECT_EQ(Tulosta({c}, {h21_}, 1), 2);
  const std::vector<std::string> rivit = Tekstirivit();
  const std::vector<std::string> odotettu = {
      "     Miehet",
      "     ======",
      "  1. Aalto Antti              Ahkera                     1.00.00,0",
      "  3. Carlsson Carl            Kiri                       1.02.00,0       2.00,0",
      "Varoitukset",
      "H21  1  Aalto Antti Ahkera",
      "Kaatui laskussa",
      "H21  3  Carlsson Carl Kiri",
      "Suksi rikki",
  };
  EXPECT_EQ(rivit, odotettu);
}

}  // namespace
