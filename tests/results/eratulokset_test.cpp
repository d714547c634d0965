// Printed overall results of heat competitions: the class checks, the level
// headings, the row order and the warnings block, read back from the print
// file.
#include "results/eratulokset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "classes/kommentit.h"
#include "frame/tilarivi.h"
#include "platform/testing.h"
#include "racedata/asetukset.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/listaasetukset.h"
#include "racedata/paivamaarat.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostus.h"
#include "racedata/yhteiset.h"
#include "support/testikansio.h"
#include "support/tulostetesti.h"
#include "timing/kisakello.h"

namespace {

// The test window needs no behaviour of its own, only a title and a status bar, so each message
// goes to the default handling.
LRESULT Ikkunaproseduuri(HWND h, UINT msg, WPARAM w, LPARAM l) { return DefWindowProc(h, msg, w, l); }

void Testin_Aika(SYSTEMTIME* aika) {
  *aika = SYSTEMTIME{};
  aika->wYear = 2026;
  aika->wMonth = 3;
  aika->wDay = 5;
  aika->wHour = 9;
  aika->wMinute = 7;
  aika->wSecond = 5;
}

// UTF-8 of the print file back to single-byte text (two-byte forms only).
std::string Yksitavuiseksi(const std::string& utf8) {
  std::string teksti;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    // A lead byte of the form 110xxxxx starts a two-byte character. For ä, C3 A4, the low bits
    // give (3 << 6) | 0x24 = 0xE4. After this one byte is one column, which the column comparisons
    // and the cuts to 30 characters depend on.
    if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
      teksti += static_cast<char>(((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
      ++i;
    } else {
      // ASCII and bytes outside a two-byte form are copied as they are, including a lead byte that
      // ends the text.
      teksti += static_cast<char>(c);
    }
  }
  return teksti;
}

// Milliseconds in a second: 181 * S is the result 3:01.0.
constexpr std::int32_t S = 1000;
constexpr std::uint16_t RYHMA = 7;

// Fixture that prints whole classes and reads the file back. Era makes the heat classes of a group
// and Uusi their records; Tulosta prints the listed classes, and the tests compare the output as
// raw lines, as non-empty lines or as name lines only. The print target, the clocks, the page
// length and the warnings switch are globals, so SetUp gives them known values before any class is
// made.
class Eratulokset : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    if (HasFatalFailure()) return;
    vanhat_ = {varoitukset, SPVIESTIVIEJA};
    varoitukset = 0;
    // The time is read through two separate hooks, one for dates and one for the race clock. Both
    // get the fixed time here, and TearDown puts both back.
    paivamaarat_sisainen::lue_paikallisaika = Testin_Aika;
    Aseta_Kisakellon_Lahde(Testin_Aika, nullptr);
    Kopioi_Teksti_Kenttaan(sarjat[0].Classname, "Testikisat", sizeof sarjat[0].Classname);
    tiedosto_ = Polku("tuloste.txt");
    Vaihda_Tulostuskohde(TULOSTUSTIEDOSTOON);
    Sivu = 64;
    // Opened in binary mode so that the line ends set below reach the file unchanged.
    tulostustiedosto = std::fopen(tiedosto_.c_str(), "wb");
    ASSERT_NE(tulostustiedosto, nullptr);
    // Copies three bytes, the two characters and the terminator; the length set next counts only
    // the two.
    std::memcpy(rivinloppu, "\r\n", 3);
    rivinlopun_pituus = 2;
    // Printing starts with the line counter away from the top of a page. The first heading comes
    // out after a form feed, which the expected first line includes.
    tulostusrivi = 10;
  }
  void TearDown() override {
    // Destroys the main window only if this fixture made it. The status bar is a child window and
    // goes with its parent, so its handle is cleared too.
    if (paaikkuna != nullptr && paaikkuna == oma_ikkuna_) {
      DestroyWindow(paaikkuna);
      paaikkuna = nullptr;
      tilarivi = nullptr;
      pftest::Pump();
    }
    oma_ikkuna_ = nullptr;
    asetustiedosto[0] = '\0';
    Lopeta_Tulostus_Tiedostoon();
    Aseta_Kisakellon_Lahde(nullptr, nullptr);
    paivamaarat_sisainen::lue_paikallisaika = paivamaarat_sisainen::Lue_Pc_Aika;
    varoitukset = vanhat_.varoitukset;
    SPVIESTIVIEJA = vanhat_.vieja;
    Kisatesti::TearDown();
  }
  // A finished heat class of the group at the level; athletes are matched by bib.
  int Era(const char* koodi, const char* nimi, int taso, int era = 1, std::uint16_t ryhma = RYHMA) {
    const int s = Tee_Testisarja(koodi);
    EXPECT_GT(s, 0);
    Sarja& r = sarjat[s];
    Kopioi_Teksti_Kenttaan(r.Classname, nimi, sizeof r.Classname);
    r.LiputA |= SARJA_A_VALMIS | SARJA_A_ERAMUOTOINEN | SARJA_A_AJAN_MUKAAN_SIJOITUS;
    // Clears the level and the matching field together, then writes both; leftover bits would
    // otherwise mix with the new values. The other fields of LiputB are kept.
    r.LiputB = (r.LiputB & ~(SARJA_B_ERAN_TASO_MASKI | SARJA_B_YKSILON_KOHDISTUS_MASKI)) |
               (static_cast<std::uint32_t>(taso) << SARJA_B_ERAN_TASO_SIIRTO) |
               (2u << SARJA_B_YKSILON_KOHDISTUS_SIIRTO);
    r.BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    r.ClassGroup = ryhma;
    r.Heat = static_cast<std::uint8_t>(era);
    return s;
  }
  // The athlete's record in the heat: result (ms), position and status bits.
  std::int16_t Uusi(int sarja, int numero, const char* nimi, std::int32_t tulos, int sija, std::uint32_t tila = 0) {
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    EXPECT_GE(k, 0);
    if (k < 0) return -1;
    Kilpailija& c = *kilpailijat[k];
    Kopioi_Teksti_Kenttaan(c.Clubname, "Kiri", sizeof c.Clubname);
    c.Starttime = 36000000;
    // Start, finish and total agree with each other: a result of 181 s gives a finish of 36181000.
    // A result of 0 means no finish, and the finish time is left as it was.
    if (tulos > 0) c.Finishtime = static_cast<std::uint32_t>(36000000 + tulos);
    c.Totaltime = tulos;
    c.Rank = static_cast<std::int16_t>(sija);
    c.Flags |= tila;
    // Refreshes the class's athlete count after the record is in place, so records can be added
    // one by one and the class is ready to print after each.
    sarjat[sarja].Athletes = static_cast<std::uint16_t>(Paivita_Sarjan_Numeroalue(sarja));
    return static_cast<std::int16_t>(k);
  }
  static int Tulosta(const std::vector<int>& luokat) {
    std::vector<std::int16_t> lista(luokat.begin(), luokat.end());
    // The printing function takes a list ended by 0, so class 0, the competition's own record,
    // cannot be listed.
    lista.push_back(0);
    return Tulosta_Eratulokset(lista.data());
  }
  std::vector<std::string> Rivit() {
    if (tulostustiedosto) std::fflush(tulostustiedosto);
    return Jaa_Riveiksi(Yksitavuiseksi(Lue_Tiedosto(tiedosto_)));
  }
  // The printed lines that are not empty, without the page changes.
  std::vector<std::string> Tekstirivit() {
    // Drops lines made only of blanks and form feeds. A heading that begins with a form feed is
    // kept, with the form feed still in it.
    std::vector<std::string> rivit;
    for (const std::string& r : Rivit())
      if (!r.empty() && r.find_first_not_of(" \f") != std::string::npos) rivit.push_back(r);
    return rivit;
  }
  // The lines holding any of the names, cut to 30 columns (position and name).
  std::vector<std::string> Nimirivit(const std::vector<std::string>& nimet) {
    std::vector<std::string> rivit;
    for (const std::string& r : Tekstirivit())
      for (const std::string& n : nimet)
        if (r.find(n) != std::string::npos) {
          // The break takes a line once even when several of the names occur in it. The cut leaves
          // the padding after the name, so the expected strings are filled with blanks to 30
          // characters.
          rivit.push_back(r.substr(0, 30));
          break;
        }
    return rivit;
  }
  // The lines cut to 30 columns (position and name; the heat cells further right).
  static std::vector<std::string> Leikatut(std::vector<std::string> rivit) {
    // A line shorter than 30 characters, such as a club line or a comment, is returned whole.
    for (std::string& r : rivit) r = r.substr(0, 30);
    return rivit;
  }
  // A main window whose title names the race file (the comments go to its
  // settings file), with a status bar.
  void Paaikkuna() {
    oma_ikkuna_ = Luo_Testi_Ikkuna("EratuloksetPaaikkuna", Ikkunaproseduuri, Polku("kisa.dat").c_str(), 400, 200);
    ASSERT_NE(oma_ikkuna_, nullptr);
    paaikkuna = oma_ikkuna_;
    // Emptied so that the path is not left over from elsewhere; the settings file then follows
    // from the window's title.
    asetustiedosto[0] = '\0';
    ASSERT_EQ(Luo_Tilarivi(paaikkuna), 1);
  }

  // A group whose two semi-finalists came out of different heats: Aalto won
  // the slower heat, Berg was second in the faster one; Fors won the final.
  int Semifinaalien_Kisa() {
    // By time Berg's 185 s beats Aalto's 190 s, but by place Aalto's first beats Berg's second, so
    // the two orders can be told apart. Fors is first in both. The return value is the final, the
    // class the tests print.
    const int q = Era("SQ", "Karsinta", 1);
    const int v1 = Era("SV1", "Välierä 1", 5, 1);
    const int v2 = Era("SV2", "Välierä 2", 5, 2);
    const int f = Era("SF", "Finaali", 6);
    Uusi(q, 1, "Aalto Antti", 181 * S, 1);
    Uusi(q, 2, "Berg Bertil", 182 * S, 2);
    Uusi(q, 9, "Fors Frans", 183 * S, 3);
    Uusi(v1, 1, "Aalto Antti", 190 * S, 1);
    Uusi(v2, 2, "Berg Bertil", 185 * S, 2);
    Uusi(v2, 9, "Fors Frans", 184 * S, 1);
    Uusi(f, 9, "Fors Frans", 150 * S, 1);
    return f;
  }

  HWND oma_ikkuna_ = nullptr;
  std::string tiedosto_;
  struct {
    int varoitukset;
    unsigned char vieja;
  } vanhat_{};
};

TEST_F(Eratulokset, LevelHeadingsOfQualificationHeatSemiAndFinal) {
  const int q = Era("SQ", "Sprintti karsinta", 1);
  const int a = Era("SA", "Sprintti alkuerä", 2);
  const int v = Era("SV", "Sprintti välierä", 5);
  const int f = Era("SF", "Sprintti finaali", 6);
  Uusi(q, 1, "Aalto Antti", 180 * S, 1);
  Uusi(a, 1, "Aalto Antti", 170 * S, 1);
  Uusi(v, 1, "Aalto Antti", 160 * S, 1);
  Uusi(f, 1, "Aalto Antti", 150 * S, 1);
  // Only the final is listed. The other levels are found through the class group they share with
  // it, and the one athlete gives one row.
  EXPECT_EQ(Tulosta({f}), 1);
  const std::vector<std::string> odotettu = {
      "\fTestikisat                                     T U L O K S E T         5.3.2026",
      "                                               ---------------            09:07",
      "",
      // Karsinta ends at column 46, Alkuerä at 62; the semi-final starts a line.
      "Sija Nimi                              Karsinta         Alkuerä",
      "     Seura                                              Välierä         Finaali",
      "",
      "     Sprintti finaali  Kokonaistulokset",
      "     ==================================",
      "",
      "  1. Aalto Antti                     3:00.0 (1.)     2:50.0 (1.)",
  };
  const std::vector<std::string> rivit = Rivit();
  ASSERT_GE(rivit.size(), odotettu.size());
  // Compares just the opening lines, up to the first line of the first row; what follows is left
  // to other tests.
  EXPECT_EQ(std::vector<std::string>(rivit.begin(), rivit.begin() + static_cast<long>(odotettu.size())), odotettu);
}

TEST_F(Eratulokset, RepechageAndQuarterFinalHeadingsWithoutSemiFinal) {
  const int q = Era("SQ", "Karsinta", 1);
  const int j = Era("SJ", "Jatko", 3);
  const int n = Era("SN", "Neljännes", 4);
  const int f = Era("SF", "Finaali", 6);
  Uusi(q, 1, "Aalto Antti", 180 * S, 1);
  Uusi(j, 1, "Aalto Antti", 175 * S, 1);
  Uusi(n, 1, "Aalto Antti", 170 * S, 1);
  Uusi(f, 1, "Aalto Antti", 150 * S, 1);
  EXPECT_EQ(Tulosta({f}), 1);
  const std::vector<std::string> rivit = Tekstirivit();
  // The title and the line under it come first and empty lines are dropped, so index 2 is the
  // first line of column headings.
  ASSERT_GE(rivit.size(), 3u);
  // The final follows the quarter-final instead of writing over it.
  EXPECT_EQ(rivit[2], "Sija Nimi                              Karsinta      (Jatkoerä)    Neljänneserä         Finaali");
}

TEST_F(Eratulokset, RelayHeadingsNameTeamAndBothRunners) {
  const int q = Era("PQ", "Pari karsinta", 1);
  const int f = Era("PF", "Pari finaali", 6);
  // Only the final becomes a relay class, and that is enough to change the headings of the whole
  // list.
  sarjat[f].LiputB = (sarjat[f].LiputB & ~SARJA_B_TYYPPI_MASKI) | SARJATYYPPI_VIESTIJOUKKUE;
  Uusi(q, 1, "Kiri 1", 180 * S, 1);
  Uusi(f, 1, "Kiri 1", 150 * S, 1);
  EXPECT_EQ(Tulosta({f}), 1);
  const std::vector<std::string> rivit = Tekstirivit();
  ASSERT_GE(rivit.size(), 5u);
  // The final's heading ends at 78, in the third slot; the second slot stays blank because the
  // group has no level 2 class. The runners' headings stand 32 columns apart, at 5 and 37.
  EXPECT_EQ(rivit[2], Sarakerivi({{0, "Sija"}, {5, "Nro"}, {11, "Joukkue"}, {39, "Karsinta"}, {72, "Finaali"}}));
  EXPECT_EQ(rivit[3], "     Seura");
  EXPECT_EQ(rivit[4], Sarakerivi({{5, "1. Viejä"}, {37, "2. Viejä"}}));
}

TEST_F(Eratulokset, FormulaHeadingsOfALevelMadeOfParts) {
  const int q = Era("FQ", "Formula karsinta", 1);
  const int f = Era("FF", "Formula finaali", 6);
  sarjat[f].Sporttype_Discipline = ALALAJI_MONIERAINEN;
  // The qualification becomes a total with two part classes. The parts are tied to it by SumClass
  // alone and are not in the class group.
  sarjat[q].LiputB = (sarjat[q].LiputB & ~SARJA_B_TYYPPI_MASKI) | SARJATYYPPI_KOKONAISTULOS;
  const int v1 = Tee_Testisarja("FV1");
  const int v2 = Tee_Testisarja("FV2");
  sarjat[v1].SumClass = static_cast<std::uint16_t>(q);
  sarjat[v2].SumClass = static_cast<std::uint16_t>(q);
  Uusi(q, 1, "Aalto Antti", 180 * S, 1);
  Uusi(f, 1, "Aalto Antti", 150 * S, 1);
  EXPECT_EQ(Tulosta({f}), 1);
  const std::vector<std::string> rivit = Tekstirivit();
  ASSERT_GE(rivit.size(), 4u);
  // Each part gets a numbered heading on the first line. The total's heading then moves to the
  // first slot of the club line, ending at 46, with the final on the same line ending at 78.
  EXPECT_EQ(rivit[2], "Sija Nimi                                Veto 1          Veto 2");
  EXPECT_EQ(rivit[3], "     Seura                             Yhteensä                         Finaali");
}

TEST_F(Eratulokset, RankedRowsInOverallOrderThenTheUnrankedOnce) {
  const int q = Era("SQ", "Karsinta", 1);
  const int f = Era("SF", "Finaali", 6);
  Uusi(q, 1, "Aalto Antti", 181 * S, 2);
  Uusi(q, 2, "Berg Bertil", 180 * S, 1);
  Uusi(q, 3, "Carlsson Carl", 182 * S, 3);
  Uusi(q, 4, "Dahl Daniel", 0, 0, TILA_EI_LOPPUTULOSTA | TILA_DSQ);
  // Ek has a valid time and the rank 4, yet the status bit keeps the athlete out of the ranking;
  // the row comes last, with the status in place of a number.
  Uusi(q, 5, "Ek Erik", 183 * S, 4, TILA_ULKOPUOLINEN);
  Uusi(f, 1, "Aalto Antti", 150 * S, 1);
  Uusi(f, 2, "Berg Bertil", 151 * S, 2);
  // Counts the unranked rows too: three ranked and two not. Aalto was second in the qualification
  // but won the final, so the final decides the first two positions, and Carlsson, who has no
  // final, follows.
  EXPECT_EQ(Tulosta({f}), 5);
  const std::vector<std::string> odotettu = {
      "  1. Aalto Antti              ",
      "  2. Berg Bertil              ",
      "  3. Carlsson Carl            ",
      " DSQ Dahl Daniel              ",
      " ULK Ek Erik                  ",
  };
  EXPECT_EQ(Nimirivit({"Aalto", "Berg", "Carlsson", "Dahl", "Ek "}), odotettu);
}

TEST_F(Eratulokset, SemiFinalistsByTimeOutsideSprints) {
  // The discipline is left as the class was made, so the semi-finalists who missed the final are
  // ordered by time: 185 s before 190 s.
  const int f = Semifinaalien_Kisa();
  EXPECT_EQ(Tulosta({f}), 3);
  EXPECT_EQ(Nimirivit({"Aalto", "Berg", "Fors"}),
            (std::vector<std::string>{"  1. Fors Frans               ", "  2. Berg Bertil              ",
                                      "  3. Aalto Antti              "}));
}

TEST_F(Eratulokset, SprintDisciplinesOrderSemiFinalistsByPlaceNotTime) {
  const int f = Semifinaalien_Kisa();
  // The discipline of the printed final decides the order. With the same results as in the test
  // above, Aalto's heat win now counts for more than Berg's faster time.
  sarjat[f].Sporttype_Discipline = ALALAJI_SPRINTTI;
  EXPECT_EQ(Tulosta({f}), 3);
  EXPECT_EQ(Nimirivit({"Aalto", "Berg", "Fors"}),
            (std::vector<std::string>{"  1. Fors Frans               ", "  2. Aalto Antti              ",
                                      "  3. Berg Bertil              "}));
}

TEST_F(Eratulokset, UnfinishedClassIsReportedAndLeftOut) {
  const int q = Era("SQ", "Karsinta", 1);
  const int f = Era("SF", "Finaali", 6);
  sarjat[f].LiputA &= ~SARJA_A_VALMIS;
  Uusi(q, 1, "Aalto Antti", 181 * S, 1);
  Uusi(f, 1, "Aalto Antti", 150 * S, 1);
  // Has to exist before the call, because it answers the message box and records its text;
  // otherwise the test would wait for a user.
  pftest::ScriptedResponder vastaaja;
  EXPECT_EQ(Tulosta({f}), 0);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Sarja SF ei ole valmis");
  EXPECT_EQ(vastaaja.shown[0].caption, "Ei tulosteta");
  EXPECT_TRUE(Tekstirivit().empty());
}

TEST_F(Eratulokset, QuestionsAboutAClassWithoutHeatsOrFinal) {
  struct Tapaus {
    bool eramuotoinen;
    int taso;
    int vastaus;
    const char* kysymys;
    int riveja;
  };
  // IDYES agrees to skip the class and gives no rows; IDNO prints it anyway and gives one. Each
  // case has just one thing wrong, either no heat form or a level other than 6, so exactly one
  // question is expected.
  const Tapaus tapaukset[] = {
      {false, 6, IDYES, "Sarjassa SF ei ole eriä", 0},
      {false, 6, IDNO, "Sarjassa SF ei ole eriä", 1},
      {true, 5, IDYES, "Sarjassa SF ei ole finaalia", 0},
      {true, 5, IDNO, "Sarjassa SF ei ole finaalia", 1},
  };
  const int f = Era("SF", "Finaali", 6);
  Uusi(f, 1, "Aalto Antti", 150 * S, 1);
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.kysymys + std::to_string(t.vastaus));
    // The same class is used in each case, so both the flag and the level are written anew every
    // time instead of relying on the previous case.
    sarjat[f].LiputA = t.eramuotoinen ? (sarjat[f].LiputA | SARJA_A_ERAMUOTOINEN)
                                      : (sarjat[f].LiputA & ~SARJA_A_ERAMUOTOINEN);
    sarjat[f].LiputB = (sarjat[f].LiputB & ~SARJA_B_ERAN_TASO_MASKI) |
                       (static_cast<std::uint32_t>(t.taso) << SARJA_B_ERAN_TASO_SIIRTO);
    pftest::ScriptedResponder vastaaja;
    vastaaja.Queue(t.vastaus);
    EXPECT_EQ(Tulosta({f}), t.riveja);
    ASSERT_EQ(vastaaja.shown.size(), 1u);
    EXPECT_EQ(vastaaja.shown[0].text, t.kysymys);
    EXPECT_EQ(vastaaja.shown[0].caption, "Ohitetaanko?");
    // The low four bits of the flags hold the button set; the mask leaves out the icon and other
    // options.
    EXPECT_EQ(vastaaja.shown[0].flags & 0xF, static_cast<UINT>(MB_YESNO));
  }
}

TEST_F(Eratulokset, HeldBackCommentsFollowTheClassUnderWarnings) {
  // The window comes first, because storing a comment needs the settings file that is named by the
  // window's title.
  Paaikkuna();
  varoitukset = 1;
  const int q = Era("SQ", "Karsinta", 1);
  const int f = Era("SF", "Finaali", 6);
  const auto a = Uusi(q, 1, "Aalto Antti", 181 * S, 1);
  Uusi(q, 2, "Berg Bertil", 182 * S, 2);
  Uusi(f, 1, "Aalto Antti", 150 * S, 1);
  const auto b = Uusi(f, 2, "Berg Bertil", 151 * S, 2);
  ASSERT_EQ(Aseta_Kilpailijan_Kommentti(a, "Kaatui laskussa"), 1);
  ASSERT_EQ(Aseta_Kilpailijan_Kommentti(b, "Suksi rikki"), 1);
  // The return value counts printed rows, not the comments held back, although both happen to be 2
  // here.
  EXPECT_EQ(Tulosta({f}), 2);
  const std::vector<std::string> rivit = Tekstirivit();
  // Each held-back comment is introduced by a line with the class code, bib, name and club of the
  // record that carries it. The code shows which heat it concerns: SQ for Aalto and SF for Berg.
  // They follow the order of the rows.
  const std::vector<std::string> odotettu = {
      "  1. Aalto Antti              ", "     Kiri", "  2. Berg Bertil              ", "     Kiri", "Varoitukset",
      "SQ  1  Aalto Antti Kiri",
      "Kaatui laskussa",
      "SF  2  Berg Bertil Kiri", "Suksi rikki",
  };
  ASSERT_GE(rivit.size(), odotettu.size());
  // Compares the end of the output, so the headings before the rows need not be spelled out here.
  EXPECT_EQ(Leikatut(std::vector<std::string>(rivit.end() - static_cast<long>(odotettu.size()), rivit.end())),
            odotettu);
}

TEST_F(Eratulokset, WithoutWarningsCommentsStandUnderTheirLines) {
  Paaikkuna();
  // SetUp has already turned the warnings off, so nothing has to be set for this case.
  const int q = Era("SQ", "Karsinta", 1);
  const int f = Era("SF", "Finaali", 6);
  const auto a = Uusi(q, 1, "Aalto Antti", 181 * S, 1);
  Uusi(q, 2, "Berg Bertil", 182 * S, 2);
  Uusi(f, 1, "Aalto Antti", 150 * S, 1);
  Uusi(f, 2, "Berg Bertil", 151 * S, 2);
  ASSERT_EQ(Aseta_Kilpailijan_Kommentti(a, "Kaatui laskussa"), 1);
  EXPECT_EQ(Tulosta({f}), 2);
  const std::vector<std::string> rivit = Tekstirivit();
  const std::vector<std::string> odotettu = {"  1. Aalto Antti              ", "     Kiri", "Kaatui laskussa",
                                              "  2. Berg Bertil              ", "     Kiri"};
  ASSERT_GE(rivit.size(), odotettu.size());
  EXPECT_EQ(Leikatut(std::vector<std::string>(rivit.end() - static_cast<long>(odotettu.size()), rivit.end())),
            odotettu);
  // The block heading must be missing altogether, not only from the lines compared above.
  EXPECT_EQ(std::count(rivit.begin(), rivit.end(), "Varoitukset"), 0);
}

TEST_F(Eratulokset, FullPageStartsASheetWithTheHeadingsAgain) {
  // A short page, so that ten rows are enough to fill it.
  Sivu = 22;
  const int q = Era("SQ", "Karsinta", 1);
  const int f = Era("SF", "Finaali", 6);
  for (int i = 0; i < 10; ++i) {
    const std::string nimi = "Urheilija " + std::to_string(i + 1);
    Uusi(q, i + 1, nimi.c_str(), (181 + i) * S, i + 1);
    Uusi(f, i + 1, nimi.c_str(), (150 + i) * S, i + 1);
  }
  EXPECT_EQ(Tulosta({f}), 10);
  const std::vector<std::string> rivit = Rivit();
  // Compared as a whole line, so each match marks the start of one sheet's headings.
  const std::string otsikko = "Sija Nimi                              Karsinta                         Finaali";
  // Headings on line 4, rows of two lines from line 9: after the row ending on
  // line 20 the next sheet begins.
  EXPECT_EQ(std::count(rivit.begin(), rivit.end(), otsikko), 2);
  // The search for the second heading begins one line after the first, or it would find the same
  // one again.
  const auto toinen = std::find(std::find(rivit.begin(), rivit.end(), otsikko) + 1, rivit.end(), otsikko);
  ASSERT_NE(toinen, rivit.end());
  EXPECT_EQ((toinen - 5)->substr(0, 30), "  6. Urheilija 6              ");
  EXPECT_EQ(*(toinen - 4), "     Kiri");
  EXPECT_EQ((toinen - 3)->substr(0, 11), "\fTestikisat");
}

TEST_F(Eratulokset, StatusBarCountsTheRowsOfAllClassesAndWorkCountersClear) {
  Paaikkuna();
  const int q = Era("SQ", "Karsinta", 1);
  const int f = Era("SF", "Finaali", 6);
  // Group 8 keeps these classes apart from the first pair, so the two lists do not mix.
  const int q2 = Era("NQ", "Naiset karsinta", 1, 1, 8);
  const int f2 = Era("NF", "Naiset finaali", 6, 1, 8);
  Uusi(q, 1, "Aalto Antti", 181 * S, 1);
  Uusi(q, 2, "Berg Bertil", 182 * S, 2);
  Uusi(f, 1, "Aalto Antti", 150 * S, 1);
  Uusi(q2, 11, "Holm Hanna", 190 * S, 1);
  // Nonzero values are planted in one class that is listed and one that is only reached through
  // its group, to show that printing clears both.
  sarjat[q].WorkCount = 3;
  sarjat[f2].WorkCount = 5;
  EXPECT_EQ(Tulosta({f, f2}), 3);
  // The count runs over both lists: two rows from the first group and one from the second. Berg
  // and Holm have no final but still get a row each.
  EXPECT_EQ(pftest::StatusText(tilarivi, 4), "3 urheilijan tulosriviä tehty");
  EXPECT_EQ(sarjat[q].WorkCount, 0);
  EXPECT_EQ(sarjat[f2].WorkCount, 0);
}

TEST_F(Eratulokset, LevelHeadingsAndSprintDisciplines) {
  const char* otsikot[] = {"", "Karsinta", "Alkuerä", "(Jatkoerä)", "Neljänneserä", "Välierä", "Finaali", ""};
  // Levels 0 and 7 lie just outside the range 1 to 6 and give an empty heading.
  for (int taso = 0; taso <= 7; ++taso) EXPECT_STREQ(Eratason_Otsikko(taso), otsikot[taso]) << taso;
  const int s = Tee_Testisarja("X");
  // Discipline numbers with the expected answer; the neighbours that answer false check that the
  // choice is by single values and not by a range.
  const std::pair<int, bool> lajit[] = {{0, false}, {4, true}, {5, false}, {6, false}, {7, true},
                                         {8, true},  {11, false}, {12, true}, {34, true}};
  for (const auto& [laji, pari] : lajit) {
    sarjat[s].Sporttype_Discipline = static_cast<std::uint8_t>(laji);
    EXPECT_EQ(Erat_Parijarjestykseen(sarjat[s]), pari) << laji;
  }
}

TEST_F(Eratulokset, PairSprintLineUpsLeaveSevenLinesAtThePageFoot) {
  Sivu = 22;
  SPVIESTIVIEJA = 1;
  const int q = Era("PQ", "Pari karsinta", 1);
  const int f = Era("PF", "Pari finaali", 6);
  // With the line-ups switched on above, this discipline makes each row four lines long and raises
  // the space kept free at the page foot.
  sarjat[f].Sporttype_Discipline = ALALAJI_PARISPRINTTI;
  for (int i = 0; i < 12; ++i) {
    const std::string nimi = "Pari " + std::to_string(i + 1);
    Uusi(q, i + 1, nimi.c_str(), (181 + i) * S, i + 1);
    Uusi(f, i + 1, nimi.c_str(), (150 + i) * S, i + 1);
  }
  EXPECT_EQ(Tulosta({f}), 12);
  const std::vector<std::string> rivit = Rivit();
  const std::string otsikko = "Sija Nimi                              Karsinta                         Finaali";
  const auto ensimmainen = std::find(rivit.begin(), rivit.end(), otsikko);
  ASSERT_NE(ensimmainen, rivit.end());
  const auto toinen = std::find(ensimmainen + 1, rivit.end(), otsikko);
  ASSERT_NE(toinen, rivit.end());
  // Rows of four lines (with the line-up and an empty line) from line 9:
  // after the row ending on line 16 the next sheet begins.
  EXPECT_EQ((toinen - 7)->substr(0, 30), "  2. 2    Pari 2              ");
  EXPECT_EQ(*(toinen - 6), "     Kiri");
  // No member records were made, so the line-up line holds only the pair's bib.
  EXPECT_EQ(*(toinen - 5), "     2");
  EXPECT_EQ(*(toinen - 4), "");
}

TEST_F(Eratulokset, RowRankedByItsLowestLevel) {
  const int q = Era("SQ", "Karsinta", 1);
  const int a = Era("SA", "Alkuerä", 2);
  const int f = Era("SF", "Finaali", 6);
  const auto finaali = Uusi(f, 1, "Aalto Antti", 0, 0, TILA_EI_LOPPUTULOSTA | TILA_DSQ);
  const auto alkuera = Uusi(a, 1, "Aalto Antti", 170 * S, 1);
  Uusi(q, 2, "Berg Bertil", 0, 0, TILA_EI_LOPPUTULOSTA | TILA_DNF);
  Kokonaistulosrivi rivi{};
  // Zero could be a valid record index, so the empty levels must be set to -1 explicitly.
  for (Erakierros& k : rivi.kierros) k.karsina = -1;
  rivi.urheilija = finaali;
  rivi.kierros[2].karsina = alkuera;
  rivi.kierros[6].karsina = finaali;
  // The search goes upwards from level 1 and takes the first record found, here level 2, even
  // though the row's own athlete is the record of the final.
  EXPECT_EQ(Erarivin_Kilpailija(rivi), alkuera);
  EXPECT_TRUE(Erarivi_Sijoittuu(alkuera));
  // The disqualified final alone would leave the row unranked; the result in the lower heat is
  // what gives it a place.
  EXPECT_FALSE(Erarivi_Sijoittuu(finaali));
  rivi.kierros[2].karsina = -1;
  rivi.kierros[6].karsina = -1;
  // With no heat record left in the row, its athlete field is the fallback.
  EXPECT_EQ(Erarivin_Kilpailija(rivi), finaali);
  (void)q;
}

TEST_F(Eratulokset, PrecisionOfTheClassElseOfPaperOrPage) {
  const int s = Tee_Testisarja("X");
  // SetUp does not store these two globals, so the test keeps and restores them itself. It uses
  // only EXPECT checks, which do not leave the function early, so the restoring lines are reached.
  const char tarkkuus = Tarkkuus, tulostus = Maali_Tulostustarkkuus;
  Tarkkuus = '>';
  Maali_Tulostustarkkuus = '?';
  // 0 means the class has no precision of its own; the second argument then chooses between the
  // two globals. Once the class has one, that argument makes no difference.
  sarjat[s].Precision = 0;
  EXPECT_EQ(Eratulosten_Tarkkuus(sarjat[s], false), '>');
  EXPECT_EQ(Eratulosten_Tarkkuus(sarjat[s], true), '?');
  sarjat[s].Precision = '@';
  EXPECT_EQ(Eratulosten_Tarkkuus(sarjat[s], false), '@');
  EXPECT_EQ(Eratulosten_Tarkkuus(sarjat[s], true), '@');
  Tarkkuus = tarkkuus;
  Maali_Tulostustarkkuus = tulostus;
}

TEST_F(Eratulokset, FormulaHeadingsGoOnANewLineAfterFour) {
  const int q = Era("FQ", "Formula karsinta", 1);
  const int f = Era("FF", "Formula finaali", 6);
  sarjat[f].Sporttype_Discipline = ALALAJI_MONIERAINEN;
  sarjat[q].LiputB = (sarjat[q].LiputB & ~SARJA_B_TYYPPI_MASKI) | SARJATYYPPI_KOKONAISTULOS;
  // Five parts, one more than the four headings that fit on a line.
  for (const char* koodi : {"FV1", "FV2", "FV3", "FV4", "FV5"})
    sarjat[Tee_Testisarja(koodi)].SumClass = static_cast<std::uint16_t>(q);
  Uusi(q, 1, "Aalto Antti", 180 * S, 1);
  Uusi(f, 1, "Aalto Antti", 150 * S, 1);
  EXPECT_EQ(Tulosta({f}), 1);
  const std::vector<std::string> rivit = Tekstirivit();
  ASSERT_GE(rivit.size(), 5u);
  EXPECT_EQ(rivit[2], Sarakerivi({{0, "Sija"}, {5, "Nimi"}, {41, "Veto 1"}, {57, "Veto 2"}, {73, "Veto 3"},
                                  {89, "Veto 4"}}));
  // The fifth heading starts again at the first slot. The club heading stands on this line and
  // again on the next, where the total and the final follow.
  EXPECT_EQ(rivit[3], Sarakerivi({{5, "Seura"}, {41, "Veto 5"}}));
  EXPECT_EQ(rivit[4], Sarakerivi({{5, "Seura"}, {39, "Yhteensä"}, {72, "Finaali"}}));
}

}  // namespace
