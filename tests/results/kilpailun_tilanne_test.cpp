// The race status table, in a list box and printed to the print file.
#include "results/kilpailun_tilanne.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "classes/kommentit.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tulostus.h"
#include "results/sivuotsikot.h"
#include "support/testikansio.h"
#include "support/tulostetesti.h"
#include "support/tietuesanomat.h"

namespace {

constexpr int LISTA = 101;
// Times are milliseconds from midnight: 10 h x 3600 x 1000 = 36000000, which the table shows as
// 10.00.00.
constexpr std::uint32_t K10_00 = 36000000;

// The heading row as the list box gets it. Tabs split the cells and the padding is part of each
// cell, so the expected rows must match the spaces too.
const char OTSIKKO[] =
    "Sarja    \tLähtöaika    \tKpl    \tTuloksia    \t  --\t DNS\t DNF\t LPD\t RAL\t CSP\t DSQ\t NPS\t ULK\t";

class Kilpailun_Tilanne_Testi : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // Class 0 holds the race itself: its Classname heads the printout and its Class, KS26, labels
    // the total rows.
    Kopioi_Teksti_Kenttaan(sarjat[0].Classname, "Testikisat", sizeof sarjat[0].Classname);
    Kopioi_Teksti_Kenttaan(sarjat[0].Class, "KS26", sizeof sarjat[0].Class);
  }
  // Runs also after a failed ASSERT, so the global sharing flag, the send queue, the print file
  // and the window are put back here and not at the end of each test.
  void TearDown() override {
    tietueiden_jako = false;
    Tyhjenna_Verkkojono();
    Lopeta_Tulostus_Tiedostoon();
    if (ikkuna_ != nullptr) DestroyWindow(ikkuna_);
    Kisatesti::TearDown();
  }

  // A class of the type with its first start; Athletes as given.
  static int Sarja_(const char* koodi, int tyyppi, int urheilijoita, std::uint32_t eka_lahto = K10_00) {
    const int s = Tee_Testisarja(koodi);
    // A number below 1 means that no class was made. It is passed on before sarjat is indexed, and
    // callers catch it with a check for > 0.
    if (s < 1) return s;
    Sarja& r = sarjat[s];
    // The type field is cleared under its mask before the new value goes in, so the other bits of
    // LiputB are kept.
    r.LiputB = (r.LiputB & ~SARJA_B_TYYPPI_MASKI) | static_cast<std::uint32_t>(tyyppi);
    r.LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    r.BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    r.Firststart = static_cast<std::int32_t>(eka_lahto);
    // The table takes its entrant count from this field and not from the competitors added, so a
    // class of 4 without a single competitor still shows 4 entrants and 4 results.
    r.Athletes = static_cast<std::uint16_t>(urheilijoita);
    return s;
  }
  // A competitor with a result (finished at start + result) or the status bits.
  static int Kilpailija_(int sarja, int numero, std::int32_t tulos, std::uint32_t tila = 0) {
    const int k = Lisaa_Kilpailija(sarja, numero, "Testi", 0);
    if (k < 0) return k;
    Kilpailija& r = *kilpailijat[k];
    r.Starttime = K10_00;
    // A result of 0 stands for no result: Totaltime and Finishtime stay as Lisaa_Kilpailija left
    // them. With 650000 the finish becomes 36000000 + 650000 = 36650000, that is 10.10.50.
    if (tulos > 0) {
      r.Totaltime = tulos;
      r.Finishtime = K10_00 + static_cast<std::uint32_t>(tulos);
    }
    r.Flags = tila;
    return k;
  }
  // Ten entrants: six finished, two DNS, one DSQ, one RAL.
  int Kymmenen(const char* koodi, int numero) {
    const int s = Sarja_(koodi, SARJATYYPPI_NORMAALI, 10);
    EXPECT_GT(s, 0);
    for (int i = 0; i < 6; ++i) EXPECT_GE(Kilpailija_(s, numero++, 600000 + 1000 * i), 0);
    EXPECT_GE(Kilpailija_(s, numero++, 0, TILA_EI_LOPPUTULOSTA | TILA_DNS), 0);
    EXPECT_GE(Kilpailija_(s, numero++, 0, TILA_EI_LOPPUTULOSTA | TILA_DNS), 0);
    EXPECT_GE(Kilpailija_(s, numero++, 0, TILA_EI_LOPPUTULOSTA | TILA_DSQ), 0);
    EXPECT_GE(Kilpailija_(s, numero++, 650000, TILA_RAL), 0);
    return s;
  }

  // The window is made on the first call and kept, so a test can list twice. The list is emptied
  // before each run so that only the rows of that run are read back.
  std::vector<std::string> Listaan() {
    if (ikkuna_ == nullptr) {
      ikkuna_ = Luo_Testi_Ikkuna("TilanneTesti", DefWindowProc);
      // For a child window the menu argument carries the control id, by which GetDlgItem finds the
      // list again.
      CreateWindowEx(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE, 0, 0, 600, 300, ikkuna_,
                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(LISTA)), GetModuleHandle(nullptr), nullptr);
    }
    HWND lista = GetDlgItem(ikkuna_, LISTA);
    SendMessage(lista, LB_RESETCONTENT, 0, 0);
    // The return value is the number of class rows; the heading and the total rows are not in it.
    riveja_ = Kilpailun_Tilanne(ikkuna_, LISTA);
    std::vector<std::string> rivit;
    const LRESULT n = SendMessage(lista, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
      // LB_GETTEXT is not told the size of the buffer, so this must be longer than the longest
      // row.
      char teksti[256] = {};
      SendMessage(lista, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(teksti));
      rivit.emplace_back(teksti);
    }
    return rivit;
  }

  std::vector<std::string> Tulosteena() {
    tiedosto_ = Polku("tuloste.txt");
    Aloita_Tulostus_Tiedostoon(tiedosto_, EI_ARKKIA);
    // Without a window the table goes to the print file opened above.
    riveja_ = Kilpailun_Tilanne(nullptr, 0);
    // Text may still wait in the stream's buffer, and Lue_Tiedosto reads the file by its name, so
    // it is flushed first.
    if (tulostustiedosto) std::fflush(tulostustiedosto);
    return Jaa_Riveiksi(Lue_Tiedosto(tiedosto_));
  }

  HWND ikkuna_ = nullptr;
  std::string tiedosto_;
  int riveja_ = -1;
};

TEST_F(Kilpailun_Tilanne_Testi, SarjanTuloksetIlmanPoissaoloja) {
  Kymmenen("H21", 1);
  const std::vector<std::string> rivit = Listaan();
  // Where a class row shows the first start, the KS26 row shows the latest finish, here the RAL
  // entrant's 10.10.50.
  const std::vector<std::string> odotetut = {
      OTSIKKO,
      "H21\t10.00.00\t  10\t   7\t   0\t   2\t   0\t   0\t   1\t   0\t   1\t   0\t   0",
      "KS26\t10.10.50\t  10\t   7\t   0\t   2\t   0\t   0\t   1\t   0\t   1\t   0\t   0",
      "KS26\tUrheilijoita 10\tJoukkueita 0\tOsuuksilla 0",
  };
  EXPECT_EQ(rivit, odotetut);
  EXPECT_EQ(riveja_, 1);
}

TEST_F(Kilpailun_Tilanne_Testi, ViimeinenMaaliIlmanMaaliintulonMerkintaa) {
  const int s = Kymmenen("H21", 1);
  ASSERT_GT(s, 0);
  // A competitor marked as not finished (86 400 001) and one with an
  // unsigned value that does not fit a time.
  const int ei_maalissa = Kilpailija_(s, 50, 0);
  const int outo = Kilpailija_(s, 51, 0);
  ASSERT_GE(ei_maalissa, 0);
  ASSERT_GE(outo, 0);
  // 86400001 is one millisecond over 24 hours and 0xFFFFFFFF the largest 32-bit value. A plain
  // maximum of the finish times would pick one of them, so the total row must still show 10.10.50.
  kilpailijat[ei_maalissa]->Finishtime = 86400001;
  kilpailijat[outo]->Finishtime = 0xFFFFFFFFu;
  // The two extra entrants have neither a result nor a status and fall under "--": 12 - 2 - 2 - 1
  // = 7 results.
  sarjat[s].Athletes = 12;
  const std::vector<std::string> rivit = Listaan();
  ASSERT_EQ(rivit.size(), 4u);
  EXPECT_EQ(rivit[2], "KS26\t10.10.50\t  12\t   7\t   2\t   2\t   0\t   0\t   1\t   0\t   1\t   0\t   0");
}

TEST_F(Kilpailun_Tilanne_Testi, PiilotetutSarjatJaTyypinMukaisetSummat) {
  Kymmenen("H21", 1);
  ASSERT_GT(Kymmenen("XX1", 101), 0);
  const int miehisto = Sarja_("MIEH", SARJATYYPPI_MIEHISTO, 3);
  const int virtuaali = Sarja_("VIRT", SARJATYYPPI_VIRTUAALI, 3);
  const int seura = Sarja_("SEURA", SARJATYYPPI_JOUKKUE, 4);
  const int viesti = Sarja_("VIESTI", SARJATYYPPI_VIESTIJOUKKUE, 2);
  const int osuus = Sarja_("OS1", SARJATYYPPI_OSUUS, 5);
  ASSERT_GT(miehisto, 0);
  ASSERT_GT(virtuaali, 0);
  ASSERT_GT(seura, 0);
  ASSERT_GT(viesti, 0);
  ASSERT_GT(osuus, 0);
  // A leg class with leg number 0 would be turned into a team class while listing, so it gets a
  // real leg.
  sarjat[osuus].Legnumber = 1;
  ASSERT_GE(Kilpailija_(miehisto, 201, 0, TILA_EI_LOPPUTULOSTA | TILA_DNS), 0);
  const std::vector<std::string> rivit = Listaan();
  // XX1, the crew class and the virtual class are missing from both rows and totals. The rest are
  // summed by type: H21's 10 as athletes, VIESTI's 2 as teams, OS1's 5 on legs. SEURA gets a plus
  // sign and its 4 goes to none of the sums.
  const std::vector<std::string> odotetut = {
      OTSIKKO,
      "H21\t10.00.00\t  10\t   7\t   0\t   2\t   0\t   0\t   1\t   0\t   1\t   0\t   0",
      "SEURA+\t10.00.00\t   4\t   4\t   0\t   0\t   0\t   0\t   0\t   0\t   0\t   0\t   0",
      "VIESTI\t10.00.00\t   2\t   2\t   0\t   0\t   0\t   0\t   0\t   0\t   0\t   0\t   0",
      "OS1\t10.00.00\t   5\t   5\t   0\t   0\t   0\t   0\t   0\t   0\t   0\t   0\t   0",
      "KS26\t10.10.50\t  10\t   7\t   0\t   2\t   0\t   0\t   1\t   0\t   1\t   0\t   0",
      "KS26\tUrheilijoita 10\tJoukkueita 2\tOsuuksilla 5",
  };
  EXPECT_EQ(rivit, odotetut);
  EXPECT_EQ(riveja_, 4);
}

TEST_F(Kilpailun_Tilanne_Testi, ViestisarjanTyyppiKorjataanJaKirjataanMuutoksena) {
  const int joukkueet = Sarja_("VIESTI", SARJATYYPPI_VIESTIJOUKKUE, 2);
  const int osuus = Sarja_("OS2", SARJATYYPPI_OSUUS, 3);
  const int kunnossa = Sarja_("OS1", SARJATYYPPI_OSUUS, 4);
  ASSERT_GT(joukkueet, 0);
  ASSERT_GT(osuus, 0);
  ASSERT_GT(kunnossa, 0);
  sarjat[joukkueet].Legnumber = 2;  // a leg class marked as the team class
  sarjat[osuus].Legnumber = 0;      // a team class marked as a leg class
  sarjat[kunnossa].Legnumber = 1;
  // The change bits are cleared and the counter is read only after the classes are set up, so the
  // checks below see just what the listing changes.
  std::memset(muutetut_sarjat, 0, static_cast<std::size_t>(MaximiSarjat + 15) / 8);
  const std::uint32_t ennen = muutoslaskuri;

  // This run sums by the types as they stood before the repair: 2 teams from VIESTI and 3 + 4 = 7
  // on legs.
  std::vector<std::string> rivit = Listaan();
  ASSERT_FALSE(rivit.empty());
  // Counted once, as it was.
  EXPECT_EQ(rivit.back(), "KS26\tUrheilijoita 0\tJoukkueita 2\tOsuuksilla 7");
  EXPECT_EQ(Sarjan_Tyyppi(sarjat[joukkueet]), SARJATYYPPI_OSUUS);
  EXPECT_EQ(Sarjan_Tyyppi(sarjat[osuus]), SARJATYYPPI_VIESTIJOUKKUE);
  EXPECT_EQ(Sarjan_Tyyppi(sarjat[kunnossa]), SARJATYYPPI_OSUUS);
  // Each repair is a class change, saved with the race and shared.
  EXPECT_EQ(muutoslaskuri, ennen + 2);
  EXPECT_NE(Testaa_Bitti(muutetut_sarjat, joukkueet), 0);
  EXPECT_NE(Testaa_Bitti(muutetut_sarjat, osuus), 0);
  EXPECT_EQ(Testaa_Bitti(muutetut_sarjat, kunnossa), 0);

  // The next time the classes are as repaired and nothing changes.
  rivit = Listaan();
  // OS2 is now the team class with its 3, and VIESTI is summed with OS1 on legs: 2 + 4 = 6.
  EXPECT_EQ(rivit.back(), "KS26\tUrheilijoita 0\tJoukkueita 3\tOsuuksilla 6");
  EXPECT_EQ(muutoslaskuri, ennen + 2);
}

TEST_F(Kilpailun_Tilanne_Testi, KorjattuViestisarjanTyyppiLahetetaanMuilleKoneille) {
  const int joukkueet = Sarja_("VIESTI", SARJATYYPPI_VIESTIJOUKKUE, 2);
  const int kunnossa = Sarja_("OS1", SARJATYYPPI_OSUUS, 4);
  ASSERT_GT(joukkueet, 0);
  ASSERT_GT(kunnossa, 0);
  sarjat[joukkueet].Legnumber = 2;
  sarjat[kunnossa].Legnumber = 1;
  // The queue is emptied and sharing is on only around the listing, so messages from making the
  // classes cannot mix in.
  Tyhjenna_Verkkojono();
  tietueiden_jako = true;
  Listaan();
  tietueiden_jako = false;
  // The class flags (field 79) carry the type; the sound class sends nothing.
  EXPECT_EQ(Jonotetut_Tietuesanomat(), std::vector<std::string>{"sarja Update VIESTI: 79"});
}

TEST_F(Kilpailun_Tilanne_Testi, AloittamattomallaSarjallaEiLahtoaikaa) {
  // EI_AIKAA leaves the start cell empty. 34200000 is 9.5 hours and shows as " 9.30.00", with a
  // space for the missing digit so that the width stays the same.
  ASSERT_GT(Sarja_("D16", SARJATYYPPI_NORMAALI, 2, EI_AIKAA), 0);
  ASSERT_GT(Sarja_("D18", SARJATYYPPI_NORMAALI, 1, 34200000), 0);
  const std::vector<std::string> rivit = Listaan();
  ASSERT_EQ(rivit.size(), 5u);
  EXPECT_EQ(rivit[1], "D16\t\t   2\t   2\t   0\t   0\t   0\t   0\t   0\t   0\t   0\t   0\t   0");
  EXPECT_EQ(rivit[2], "D18\t 9.30.00\t   1\t   1\t   0\t   0\t   0\t   0\t   0\t   0\t   0\t   0\t   0");
}

TEST_F(Kilpailun_Tilanne_Testi, PoistetutPaikatLasketaanUudelleen) {
  Kymmenen("H21", 1);
  const int poistuva = Kilpailija_(1, 50, 0);
  ASSERT_GE(poistuva, 0);
  // Class 0 marks the slot as removed from the race. H21, the first class made, has number 1,
  // which is used directly here.
  kilpailijat[poistuva]->ClassID = 0;
  // A wrong count on purpose: the listing has to count the removed slots itself and correct the
  // global to 1.
  poistettuja = 7;
  std::vector<std::string> rivit = Listaan();
  ASSERT_EQ(rivit.size(), 5u);
  EXPECT_EQ(rivit[3], "        \tKilpailusta poistettuja 1");
  EXPECT_EQ(poistettuja, 1);

  // Without free slots no such line, and the count is put right.
  kilpailijat[poistuva]->ClassID = 1;
  // The record is back in H21, so the entrant count goes from 10 to 11 to match.
  sarjat[1].Athletes = 11;
  poistettuja = 3;
  rivit = Listaan();
  ASSERT_EQ(rivit.size(), 4u);
  for (const std::string& r : rivit) EXPECT_EQ(r.find("poistettuja"), std::string::npos) << r;
  EXPECT_EQ(poistettuja, 0);
}

TEST_F(Kilpailun_Tilanne_Testi, TulosteenArvotOtsikoidenKohdalla) {
  Kymmenen("H21", 1);
  const int seura = Sarja_("SEURA", SARJATYYPPI_JOUKKUE, 4);
  ASSERT_GT(seura, 0);
  const std::vector<std::string> rivit = Tulosteena();
  // The numbers are the columns where the values start. Counts are four characters wide and
  // right-aligned, and from column 44 on they come every five columns: "   0" at 44 ends at 47 and
  // the next one starts at 49.
  const std::vector<std::string> odotetut = {
      Sarakerivi({{0, "Testikisat"}, {47, "Tilanne"}}),  // the date and clock time follow
      Sarakerivi({{47, "-------"}}),
      "",
      "",
      "Sarja     Lähtöaika     Kpl     Tuloksia       --  DNS  DNF  LPD  RAL  CSP  DSQ  NPS  ULK",
      "",
      Sarakerivi({{0, "H21"}, {9, "10.00.00"}, {23, "  10"}, {31, "   7"}, {44, "   0"}, {49, "   2"}, {54, "   0"},
            {59, "   0"}, {64, "   1"}, {69, "   0"}, {74, "   1"}, {79, "   0"}, {84, "   0"}}),
      Sarakerivi({{0, "SEURA+"}, {9, "10.00.00"}, {23, "   4"}, {31, "   4"}, {44, "   0"}, {49, "   0"}, {54, "   0"},
            {59, "   0"}, {64, "   0"}, {69, "   0"}, {74, "   0"}, {79, "   0"}, {84, "   0"}}),
      Sarakerivi({{0, "KS26"}, {9, "10.10.50"}, {23, "  10"}, {31, "   7"}, {44, "   0"}, {49, "   2"}, {54, "   0"},
            {59, "   0"}, {64, "   1"}, {69, "   0"}, {74, "   1"}, {79, "   0"}, {84, "   0"}}),
  };
  // Must hold before the loops, which index rivit by the number of expected lines.
  ASSERT_GE(rivit.size(), odotetut.size());
  // Only the start of these two lines is compared, because the date and the clock time change from
  // run to run.
  for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(rivit[i].substr(0, odotetut[i].size()), odotetut[i]) << i;
  for (std::size_t i = 2; i < odotetut.size(); ++i) EXPECT_EQ(rivit[i], odotetut[i]) << i;
  // After the table only spaces and form feeds may follow, so the list box's last row with
  // athletes, teams and legs is not printed.
  for (std::size_t i = odotetut.size(); i < rivit.size(); ++i)
    EXPECT_EQ(rivit[i].find_first_not_of(" \x0C"), std::string::npos) << i << ": " << rivit[i];
  EXPECT_EQ(riveja_, 2);
  // The printout is ended.
  EXPECT_EQ(tulostusrivi, EI_ARKKIA);
}

}  // namespace
