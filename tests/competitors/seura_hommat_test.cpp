// Club fees and packing lists SEURA_HOMMAT: the compact club lists, the
// packing lists with their fee breakdown, the fee summary, the fee CSV and
// the district start list, printed into the print file, and the dialog.
#include "competitors/seura_hommat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/listaasetukset.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostus.h"
#include "racedata/yhteiset.h"
#include "resources/tuontipohjat.h"
#include "support/dialogiruudut.h"
#include "support/testikansio.h"
#include "support/tulostetesti.h"

namespace {

using Rivit = std::vector<std::string>;

// The line that closes a club in the packing lists, 148 underscores starting at column 0. Etsi
// compares only the beginning of a line, so a longer underscore line would match as well.
const std::string VIIVA(148, '_');

// The fixture gives each test a race with two classes of different fees and an empty print file
// path to use. Tests add competitors with Kilpailija, then either call a print function through
// Tulosta and compare the text by column, or run the dialog through Avaa and check it from inside
// the script. The print state, DNS and the start list settings are globals, so SetUp and TearDown
// put them into a known state around each test.
class SeuraHommat : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // A fatal assertion in the base SetUp only returns from that function. Without this check the
    // set-up would go on without a usable race.
    ASSERT_FALSE(HasFatalFailure());
    Rekisteroi_Tuontidialogit();
    DNS = 0;
    Startlistmodel = 1;
    Startlistcol1 = 8;
    Startlistcol2 = 8;
    h21_ = Tee_Testisarja("H21", 1);
    d21_ = Tee_Testisarja("D21", 101);
    // The class number is used as an index into sarjat on the next lines, so a failed creation has
    // to stop here.
    ASSERT_GT(d21_, 0);
    Maksut(h21_, 10.0, 5.0);
    Maksut(d21_, 15.0, 5.0);
    // The functions under test get a bare pointer without a length, so the buffer must be big
    // enough beforehand. Two elements beyond Maximi are reserved, and all are zeroed again for
    // each test.
    lista_.assign(static_cast<std::size_t>(Maximi) + 2, 0);
  }
  void TearDown() override {
    // A script left over from one test would otherwise be waiting for the next test that opens the
    // same dialog.
    pftest::ClearDialogScripts();
    // Some tests open the print file themselves and do not end it, so it is ended here. After
    // Tulosta it has already been ended once, which means that ending it twice has to be harmless.
    Lopeta_Tulostus_Tiedostoon();
    DNS = 0;
    Startlistmodel = 1;
    Kisatesti::TearDown();
  }

  // Sets what one entry pays in the class. The late fee comes on top of the basic one: with 10 and
  // 5 a late entry pays 15.
  static void Maksut(int sarja, double maksu, double myohainen) {
    sarjat[sarja].Fee = maksu;
    sarjat[sarja].LateFee = myohainen;
  }

  // Adds a competitor and returns the slot index, or a negative value after a recorded failure.
  // The expectation is not fatal because a function returning int cannot use ASSERT, so the test
  // goes on after a failed add.
  int Kilpailija(int sarja, int numero, const char* nimi, const char* seura, const char* maa = "",
                 std::uint32_t lahto = 36000000, bool myohassa = false, const char* lisenssi = "") {
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    EXPECT_GE(k, 0);
    if (k < 0) return k;
    // The widths 36 and 8 are passed by hand and must agree with the record's fields, or the copy
    // would reach into the neighbouring one.
    Kopioi_Teksti_Kenttaan(kilpailijat[k]->Clubname, seura, 36);
    Kopioi_Teksti_Kenttaan(kilpailijat[k]->Nation, maa, 8);
    kilpailijat[k]->Starttime = lahto;
    // The bit is added with OR so that flags already set when the competitor was added stay as
    // they are.
    if (myohassa) kilpailijat[k]->Flags |= TILA_JALKI_ILMOITTAUTUNUT;
    if (lisenssi[0] != '\0')
      Pakkaa_Lisenssi(kilpailijat[k]->Lisence, lisenssi, static_cast<int>(std::strlen(lisenssi)));
    return k;
  }

  // Prints into the print file with no sheet running; the printed text.
  std::string Tulosta(const std::function<void()>& tulostus) {
    // Every call writes to the same file name, so a test that prints several times has to take the
    // returned text before printing again.
    const std::string polku = Polku("tuloste.txt");
    Aloita_Tulostus_Tiedostoon(polku, EI_ARKKIA);
    // ASSERT cannot be used in a function that returns a string. The failure is recorded here and
    // the printing still runs.
    EXPECT_FALSE(HasFatalFailure());
    tulostus();
    // The printout is ended before the file is read, so that the returned text is the finished
    // one.
    Lopeta_Tulostus_Tiedostoon();
    return Lue_Tiedosto(polku);
  }

  // Runs the dialog modally with the script as its user. The script has to be registered first,
  // because DialogBoxParam does not return until the dialog has ended. Checks on the controls
  // therefore belong inside the script, and checks on files and settings after the call.
  INT_PTR Avaa(std::function<void(HWND)> skripti) {
    pftest::OnDialog("SEURA_HOMMAT", std::move(skripti));
    return DialogBoxParam(GetModuleHandle(nullptr), "SEURA_HOMMAT", nullptr, DlgSeuraHommat, 0);
  }

  // Reads one setting from the ini file. A missing key comes back as "-", which lets a test tell a
  // setting that was not written from one with a value.
  static std::string Asetus(const char* osio, const char* avain) {
    char arvo[64] = "";
    GetPrivateProfileString(osio, avain, "-", arvo, sizeof arvo, ini_polku);
    return arvo;
  }

  // The index of the first line that begins with the text at the column, -1 when none.
  static int Etsi(const Rivit& rivit, const std::string& teksti, std::size_t sarake = 0, int alku = 0) {
    // The length is tested before compare, which would throw for a column beyond the end of a
    // short line. Columns are byte offsets, and a negative start is taken as 0, so the result of a
    // failed search can be passed on.
    for (int i = std::max(alku, 0); i < static_cast<int>(rivit.size()); ++i)
      if (rivit[static_cast<std::size_t>(i)].size() >= sarake + teksti.size() &&
          rivit[static_cast<std::size_t>(i)].compare(sarake, teksti.size(), teksti) == 0)
        return i;
    return -1;
  }

  int h21_ = 0;
  int d21_ = 0;
  std::vector<std::int16_t> lista_;
};

// ---- Compact club list --------------------------------------------------------------------

TEST_F(SeuraHommat, TiiviissaListassaSarakkeetJaJarjestysnumerot) {
  // Start times put F first at 35000000, then A to E at 36000000 and 30000 apart. The expected
  // order is thus F, A, B, C, D, E, with numbers 16, 11, 12, 13, 14, 15.
  for (int i = 0; i < 6; ++i) {
    char nimi[32];
    std::snprintf(nimi, sizeof nimi, "Kilpailija %c", 'A' + i);
    // Slot order is not start order: the last one starts first.
    Kilpailija(h21_, 11 + i, nimi, "Kalevan Kisa", "", i == 5 ? 35000000u : 36000000u + 30000u * i, false,
               i == 0 ? "123456" : "");
  }
  Kilpailija(h21_, 40, "Muu Seura", "Muu");
  int n = -1;
  const Rivit rivit = Jaa_Riveiksi(Tulosta([&] { n = Tulosta_Seuran_Tiivis_Lista("Kalevan Kisa", lista_.data()); }));
  EXPECT_EQ(n, 6);
  const int eka = Etsi(rivit, "Kalevan Kisa", 1);
  ASSERT_GE(eka, 0) << ::testing::PrintToString(rivit);
  // The checks below index up to the sixth line after the club's first one, so the lines must
  // exist.
  ASSERT_LT(eka + 6, static_cast<int>(rivit.size()));
  // The club's name stands only on its first line, beside the earliest starter and not the
  // competitor of the first slot.
  EXPECT_EQ(rivit[eka], Sarakerivi({{1, "Kalevan Kisa"}, {30, " 16. H21"}, {44, "Kilpailija F"}}));
  EXPECT_EQ(rivit[eka + 1], Sarakerivi({{30, " 11. H21"}, {44, "Kilpailija A"}, {71, "123456"}}));
  // The fifth competitor line carries a running number at column 24. D is fifth because F comes
  // before A, B and C.
  EXPECT_EQ(rivit[eka + 4], Sarakerivi({{24, "  5. "}, {30, " 14. H21"}, {44, "Kilpailija D"}}));
  // The sixth line, E, has neither the club name nor a running number.
  EXPECT_EQ(rivit[eka + 5].substr(0, 30), std::string(30, ' '));
  EXPECT_EQ(rivit[eka + 6], "");
  // The page of the entries list.
  EXPECT_NE(Etsi(rivit, "Ilmoittautuneet", 47), -1);
  EXPECT_EQ(Etsi(rivit, "Muu Seura", 44), -1);
}

// ---- Packing lists ------------------------------------------------------------------------

// A club of 2 with the minimum 6 fills up to 6 lines before its separator.
TEST_F(SeuraHommat, PussituslistaTayttaaVahimmaisriveihin) {
  // The padding is the minimum less the club's competitors, and not below zero: 6 - 2 = 4, 2 - 2 =
  // 0, and a minimum of 1 for two competitors also gives 0. Breakdown rows do not count towards
  // the minimum.
  struct Tapaus {
    int vahintaan;
    int tyhjia;  // empty lines between the club's last line and its separator
  } tapaukset[] = {{6, 4}, {2, 0}, {1, 0}};
  Kilpailija(h21_, 1, "Aalto Aki", "Kalevan Kisa");
  Kilpailija(d21_, 101, "Berg Bea", "Kalevan Kisa");
  for (const Tapaus& t : tapaukset) {
    int seuroja = -1;
    const Rivit rivit = Jaa_Riveiksi(Tulosta([&] { seuroja = Tulosta_Pussituslistat(lista_.data(), t.vahintaan, 0, 1, 0); }));
    EXPECT_EQ(seuroja, 1);
    // The breakdown is switched on, so the total row is the club's last line. The race's own
    // breakdown comes later in the text, and the first match is therefore the club's.
    const int yhteensa = Etsi(rivit, "Yhteens", 2);
    const int viiva = Etsi(rivit, VIIVA);
    ASSERT_GE(yhteensa, 0) << ::testing::PrintToString(rivit);
    // A missing separator is caught here too: viiva would be -1 and the difference negative.
    ASSERT_EQ(viiva - yhteensa - 1, t.tyhjia) << t.vahintaan;
    for (int i = yhteensa + 1; i < viiva; ++i) EXPECT_EQ(rivit[static_cast<std::size_t>(i)], "");
  }
}

// A club of more than 30 begins on a new page; a small one stays on the page.
TEST_F(SeuraHommat, YliKolmenkymmenenSeuraAlkaaUudeltaSivulta) {
  Kilpailija(h21_, 1, "Pieni Pekka", "Aaseura");
  // 31 is the smallest size above the limit of 30.
  for (int i = 0; i < 31; ++i) {
    char nimi[32];
    std::snprintf(nimi, sizeof nimi, "Iso %d", i + 1);
    Kilpailija(h21_, 10 + i, nimi, "Bbseura");
  }
  const std::string teksti = Tulosta([&] { Tulosta_Pussituslistat(lista_.data(), 6, 0, 0, 0); });
  std::vector<std::string> sivut;
  // Splits the text at form feeds and keeps the piece after the last one, so "A\fB" gives two
  // pages and text without a form feed gives one.
  for (std::size_t alku = 0;;) {
    const std::size_t loppu = teksti.find('\f', alku);
    sivut.push_back(teksti.substr(alku, loppu == std::string::npos ? std::string::npos : loppu - alku));
    if (loppu == std::string::npos) break;
    alku = loppu + 1;
  }
  // The second page is indexed below, so the test cannot go on without it.
  ASSERT_GE(sivut.size(), 2u) << teksti;
  EXPECT_NE(sivut[0].find("Aaseura"), std::string::npos);
  EXPECT_EQ(sivut[0].find("Bbseura"), std::string::npos);
  const Rivit toinen = Jaa_Riveiksi(sivut[1]);
  const int otsikko = Etsi(toinen, "S E U R A L I S T A", 47);
  const int seura = Etsi(toinen, "Bbseura");
  EXPECT_GE(otsikko, 0) << sivut[1];
  // The big club comes under a heading printed again on the new page, not straight at its top.
  EXPECT_GT(seura, otsikko);
}

// The breakdown rows: entries and fees at their columns, late entries beside.
TEST_F(SeuraHommat, ErittelynRivitSarakkeissaan) {
  Kilpailija(h21_, 1, "Aalto Aki", "Kalevan Kisa", "", 36000000, true);
  Kilpailija(h21_, 2, "Berg Bo", "Kalevan Kisa");
  Kilpailija(d21_, 101, "Cedar Cia", "Kalevan Kisa");
  const Rivit rivit = Jaa_Riveiksi(Tulosta([&] { Tulosta_Pussituslistat(lista_.data(), 6, 0, 1, 0); }));
  const int otsake = Etsi(rivit, "Sarjoittain  kpl", 2);
  ASSERT_GE(otsake, 0) << ::testing::PrintToString(rivit);
  // A class row shows basic fees without the late ones: two entries at 10 make 20.00, and the
  // single late entry with its 5.00 stands in the columns beside.
  EXPECT_EQ(rivit[otsake + 1],
            Sarakerivi({{2, "H21"}, {12, "     2"}, {22, "     20.00 euroa"}, {47, "   1"}, {58, "      5.00 euroa"}}));
  EXPECT_EQ(rivit[otsake + 2], Sarakerivi({{2, "D21"}, {12, "     1"}, {22, "     15.00 euroa"}}));
  // The total row does include the late fees, unlike the rows above it: 20 + 15 + 5 = 40.00, with
  // the late share of 5.00 repeated at column 58.
  EXPECT_EQ(rivit[otsake + 3], Sarakerivi({{2, "Yhteensä"},
                                           {12, "     3"},
                                           {22, "     40.00 euroa sisältäen lisät"},
                                           {58, "      5.00 euroa"}}));
  // The race's own breakdown on a page of its own after the last club.
  const int kisan = Etsi(rivit, "Sarjoittain  kpl", 2, otsake + 1);
  ASSERT_GT(kisan, otsake);
  // With a single club in the race, the race's breakdown must repeat the club's rows exactly.
  EXPECT_EQ(rivit[kisan + 1], rivit[otsake + 1]);
  EXPECT_EQ(rivit[kisan + 3], rivit[otsake + 3]);
  // The late entry's line is marked.
  EXPECT_NE(Etsi(rivit, " JI."), -1);
}

// With "Nollamaksurivit pois" a club only in a zero-fee class gets its
// heading, no entry lines, and a total row that still counts them.
TEST_F(SeuraHommat, NollamaksurivitPois) {
  // Maksut is not called for this class, so its fee stays at zero.
  const int vapaa = Tee_Testisarja("KUNTO", 201);
  Kilpailija(vapaa, 201, "Kunto Kalle", "Kuntoseura");
  Kilpailija(vapaa, 202, "Kunto Kaisa", "Kuntoseura");
  const Rivit rivit = Jaa_Riveiksi(Tulosta([&] { Tulosta_Pussituslistat(lista_.data(), 2, 0, 1, 1); }));
  EXPECT_NE(Etsi(rivit, "Kuntoseura"), -1) << ::testing::PrintToString(rivit);
  EXPECT_EQ(Etsi(rivit, "Kunto Kalle", 40), -1);
  const int otsake = Etsi(rivit, "Sarjoittain  kpl", 2);
  ASSERT_GE(otsake, 0);
  // The total follows the heading directly because the class row of the zero-fee class is dropped
  // as well, yet both entries are counted.
  EXPECT_EQ(rivit[otsake + 1], Sarakerivi({{2, "Yhteensä"},
                                           {12, "     2"},
                                           {22, "      0.00 euroa sisältäen lisät"},
                                           {58, "      0.00 euroa"}}));
}

// "Seura omalle sivulleen": every club a print job of its own, on the printer.
TEST_F(SeuraHommat, OmalleSivulleenTekeeTyonSeuraa) {
  Kilpailija(h21_, 1, "Aalto Aki", "Aseura");
  Kilpailija(h21_, 2, "Berg Bo", "Bseura");
  Kilpailija(d21_, 101, "Cedar Cia", "Cseura");
  Vaihda_Tulostuskohde(EI_TULOSTETA);
  // PD_RETURNDEFAULT picks the default printer without showing a dialog, so the machine running
  // the test needs to have one.
  ASSERT_EQ(Valitse_Kirjoitin(PD_RETURNDEFAULT), 1);
  pftest::ScriptedResponder vastaaja;
  // Each club's job asks for an output file, so three answers are queued, to be used in club
  // order.
  for (const char* nimi : {"a.pdf", "b.pdf", "c.pdf"}) vastaaja.QueueFile(Polku(nimi));
  Avaa([&](HWND d) {
    pftest::Click(d, SH_OMA_SIVU);
    // The minimum number of lines has no use when each club has its own page, and its field is
    // disabled.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, SH_VAHINTAAN)));
    pftest::Click(d, SH_PUSSITUS);
    EXPECT_EQ(Ruudun_Teksti(d, SH_TILA), "Tulostettu 3 seuran erittelyt");
    pftest::Click(d, IDOK);
  });
  EXPECT_EQ(vastaaja.shown.size(), 3u);
  for (const char* nimi : {"a.pdf", "b.pdf", "c.pdf"}) EXPECT_FALSE(Lue_Tiedosto(Polku(nimi)).empty()) << nimi;
  // The last job holds the last club only.
  std::string arkki;
  for (const auto& pala : pftest::PrintedSheet(1)) arkki += pala.text + "\n";
  EXPECT_NE(arkki.find("Cseura"), std::string::npos) << arkki;
  EXPECT_EQ(arkki.find("Bseura"), std::string::npos) << arkki;
  // The page-per-club choice is stored in the list size setting as 120.
  // AsetuksetLuetaanJaKirjoitetaan checks the way back from 120 to the ticked box.
  EXPECT_EQ(Asetus("Tulostus", "Pussituslistankoko"), "120");
}

// ---- Fee summary and CSV ------------------------------------------------------------------

// Two classes share the fee 10 with different late fees: one column headed
// by the first class's late fee, the total by each entry's own.
class Maksurengas : public SeuraHommat {
 protected:
  // Adds a third class and entries whose total is worked out by hand: 15 + 17 + 15 for "Seura;
  // ry", 10 + 20 for Kalevan Kisa and 10 for the quoted club, 87 in all. The semicolon and the
  // quotation marks in the names force the CSV to quote its fields.
  void SetUp() override {
    SeuraHommat::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    h35_ = Tee_Testisarja("H35", 301);
    Maksut(h35_, 10.0, 7.0);
    Kilpailija(h21_, 1, "Aalto Aki", "Seura; ry", "", 36000000, true);
    Kilpailija(h35_, 301, "Berg Bo", "Seura; ry", "", 36000000, true);
    Kilpailija(d21_, 101, "Cedar Cia", "Seura; ry");
    Kilpailija(h21_, 2, "Dahl Dan", "Kalevan Kisa");
    Kilpailija(d21_, 102, "Eklund Eva", "Kalevan Kisa", "", 36000000, true);
    Kilpailija(h21_, 3, "Fors Fia", "Abc \"Oy\"");
  }
  int h35_ = 0;
};

TEST_F(Maksurengas, CsvSarakkeetJaLainaukset) {
  const std::string polku = Polku("maksut.csv");
  const double summa = Kirjoita_Maksurengas_Csv(polku.c_str(), lista_.data());
  EXPECT_DOUBLE_EQ(summa, 87.0);
  // Each fee gives a pair of columns, basic entries and late entries, after the club's head count.
  // "Seura; ry" has 3 entries: two at fee 10, both late, and one at 15 that is not. Clubs come in
  // name order, inner quotes are doubled, and \x80 is the euro sign of the Windows code page.
  EXPECT_EQ(Lue_Tiedosto(polku),
            "Seura;urh.;10.00 m\x80; 5.00 j\x80;15.00 m\x80; 5.00 j\x80;\n"
            "\"Abc \"\"Oy\"\"\";1;1;0;0;0;\n"
            "Kalevan Kisa;2;1;0;1;1;\n"
            "\"Seura; ry\";3;2;2;1;0;\n"
            "Yhteensä;6;4;2;2;1;\n");
}

TEST_F(Maksurengas, YhteenvetoTulostaaSeuratJaSumman) {
  double summa = 0.0;
  const Rivit rivit = Jaa_Riveiksi(Tulosta([&] {
    char rivi[151];
    summa = Tulosta_Maksujen_Yhteenveto(rivi, 0, lista_.data());
  }));
  EXPECT_DOUBLE_EQ(summa, 87.0);
  // The summary and the CSV compute the total separately, and they must agree on the same entries.
  EXPECT_DOUBLE_EQ(summa, Kirjoita_Maksurengas_Csv(Polku("m.csv").c_str(), lista_.data()));
  EXPECT_NE(Etsi(rivit, "MAKSUYHTEENVETO", 47), -1) << ::testing::PrintToString(rivit);
  const int seura = Etsi(rivit, "Seura; ry", 1);
  ASSERT_GE(seura, 0);
  // Basic fees 10 + 10 + 15 = 35, late fees 5 + 7 = 12. The 7 shows that the late fee comes from
  // the entry's own class and not from the column heading.
  EXPECT_EQ(rivit[seura], Sarakerivi({{1, "Seura; ry"}, {37, "  3        35.00 +   12.00 =     47.00"}}));
  EXPECT_EQ(rivit[seura + 1], "");
  EXPECT_NE(Etsi(rivit, "OSANOTTOMAKSUT yhteensä   87.00 euroa"), -1);
}

TEST_F(Maksurengas, CsvJotaEiVoiKirjoittaa) {
  // The folders in the path do not exist, so the file cannot be created. The result -1 keeps this
  // apart from 0, which means that there were no clubs.
  const std::string polku = Polku("ei/ole/maksut.csv");
  EXPECT_DOUBLE_EQ(Kirjoita_Maksurengas_Csv(polku.c_str(), lista_.data()), -1.0);
}

TEST_F(SeuraHommat, IlmanSeurojaEiTiedostoa) {
  const std::string polku = Polku("tyhja.csv");
  EXPECT_DOUBLE_EQ(Kirjoita_Maksurengas_Csv(polku.c_str(), lista_.data()), 0.0);
  EXPECT_TRUE(Lue_Tiedosto(polku).empty());
  char rivi[151];
  // No print file has been opened here: with no clubs both print functions must come back with
  // zero.
  EXPECT_DOUBLE_EQ(Tulosta_Maksujen_Yhteenveto(rivi, 0, lista_.data()), 0.0);
  EXPECT_EQ(Tulosta_Pussituslistat(lista_.data(), 6, 0, 1, 0), 0);
}

// The save dialog of the dialog's button; a cancel writes nothing.
TEST_F(Maksurengas, CsvDialogista) {
  // The folder is stored before the dialog opens, since the save dialog is expected to start in
  // it.
  WritePrivateProfileString("Excel", "Kansio", Kansio().c_str(), ini_polku);
  pftest::ScriptedResponder vastaaja;
  // Answers are used in the order queued, so the first click is cancelled and the second gets the
  // file name.
  vastaaja.QueueCancel();
  vastaaja.QueueFile(Polku("rengas.csv"));
  Avaa([&](HWND d) {
    const std::string ennen = Ruudun_Teksti(d, SH_TILA);
    pftest::Click(d, SH_CSV);
    EXPECT_EQ(Ruudun_Teksti(d, SH_TILA), ennen);
    pftest::Click(d, SH_CSV);
    EXPECT_EQ(Ruudun_Teksti(d, SH_TILA), "Maksuja yhteensä 87.00");
  });
  // The second save dialog is indexed below, so its presence is required first.
  ASSERT_EQ(vastaaja.shown.size(), 2u);
  EXPECT_EQ(vastaaja.shown[1].caption, "Minne CSV tehdään");
  EXPECT_EQ(vastaaja.shown[1].folder, Kansio());
  EXPECT_FALSE(Lue_Tiedosto(Polku("rengas.csv")).empty());
}

// ---- District start list ------------------------------------------------------------------

TEST_F(SeuraHommat, PiirinLahtolista) {
  // The list for AB is expected to take codes that begin with AB, so ABC belongs but AC and
  // lower-case ab do not. The competitor with start 86400001 is left out. The order is by start
  // time, and the two at 36060000 keep their slot order.
  Kilpailija(h21_, 1, "Abc Kolmas", "S1", "ABC", 36060000);
  Kilpailija(h21_, 2, "Ab Eka", "S2", "AB", 36000000);
  Kilpailija(h21_, 3, "Ab Toka", "S3", "AB", 36060000);
  Kilpailija(h21_, 4, "Ac Muu", "S4", "AC", 36000000);
  Kilpailija(h21_, 5, "Ei Koodia", "S5", "", 36000000);
  Kilpailija(h21_, 6, "Ab Ilman Aikaa", "S6", "AB", 86400001);
  Kilpailija(h21_, 7, "ab Pieni", "S7", "ab", 36000000);
  const int pois = Kilpailija(d21_, 101, "Ab Poissa", "S8", "AB", 35000000);
  kilpailijat[pois]->Flags |= TILA_DNS;
  struct Tapaus {
    const char* koodi;
    unsigned char dns;
    Rivit nimet;
  } tapaukset[] = {
      {"AB", 0, {"Ab Poissa", "Ab Eka", "Abc Kolmas", "Ab Toka"}},
      {"AB", 1, {"Ab Eka", "Abc Kolmas", "Ab Toka"}},
      {"--", 0, {"Ei Koodia"}},
  };
  for (const Tapaus& t : tapaukset) {
    // DNS is a global the list reads: at 0 the competitor flagged TILA_DNS is listed, at 1 left
    // out. The code "--" picks those without a district.
    DNS = t.dns;
    int n = -1;
    const Rivit rivit = Jaa_Riveiksi(Tulosta([&] { n = Tulosta_Piirin_Lahtolista(t.koodi, lista_.data()); }));
    EXPECT_EQ(n, static_cast<int>(t.nimet.size())) << t.koodi;
    Rivit nimet;
    // Competitor lines are told from headings by their shape: a blank at column 30 and something
    // at column 33. The length is tested first, so the reads at 33 and 36 stay inside the line.
    for (const std::string& r : rivit)
      if (r.size() > 36 && r.compare(30, 1, " ") == 0 && r[33] != ' ') nimet.push_back(Kentan_Teksti(r.c_str() + 36, 24));
    EXPECT_EQ(nimet, t.nimet) << t.koodi << "\n" << ::testing::PrintToString(rivit);
  }
}

// ---- The dialog ---------------------------------------------------------------------------

TEST_F(SeuraHommat, DialogiListaaSeuratJaPiirit) {
  Kilpailija(h21_, 1, "Aalto Aki", "Kalevan Kisa", "UUS");
  Kilpailija(d21_, 101, "Berg Bea", "Kalevan Kisa", "UUS");
  Kilpailija(h21_, 2, "Cedar Cid", "Vuokatin Hiihtoseura", "KAI");
  Kilpailija(h21_, 3, "Dahl Dan", "IF Sibbo", "uu");
  Kilpailija(h21_, 4, "Ek Eero", "");
  Avaa([&](HWND d) {
    // The empty club text is a club of its own and comes first, which puts Kalevan Kisa at index
    // 2.
    EXPECT_EQ(Listaruudun_Rivit(d, SH_SEURAT), (Rivit{"", "IF Sibbo", "Kalevan Kisa", "Vuokatin Hiihtoseura"}));
    // The code "uu" gets no item of its own, and "--" is not counted among the two districts in
    // the status text.
    EXPECT_EQ(Valintaruudun_Rivit(d, SH_PIIRIT), (Rivit{"--", "KAI", "UUS"}));
    EXPECT_EQ(SendDlgItemMessage(d, SH_PIIRIT, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(Ruudun_Teksti(d, SH_TILA), "Kisassa mukana 4 seuraa 2 piiristä");
    SendDlgItemMessage(d, SH_SEURAT, LB_SETCURSEL, 2, 0);
    // LB_SETCURSEL does not notify the parent window, so the message a user's click would cause is
    // sent by hand.
    SendMessage(d, WM_COMMAND, MAKEWPARAM(SH_SEURAT, LBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(d, SH_SEURAT)));
    EXPECT_EQ(Ruudun_Teksti(d, SH_SEURA), "Kalevan Kisa");
    EXPECT_EQ(Listaruudun_Rivit(d, SH_KILPAILIJAT), (Rivit{"D21:Berg Bea", "H21:Aalto Aki"}));
    EXPECT_EQ(Ruudun_Teksti(d, SH_TILA), "Seurasta mukana 2 urheilijaa");
    pftest::Click(d, IDCANCEL);
  });
  // Escape writes no settings.
  EXPECT_EQ(Asetus("Tulostus", "Pussituslistankoko"), "-");
}

TEST_F(SeuraHommat, AsetuksetLuetaanJaKirjoitetaan) {
  Kilpailija(h21_, 1, "Aalto Aki", "Kalevan Kisa");
  WritePrivateProfileString("Tulostus", "maksuerittely", "1", ini_polku);
  WritePrivateProfileString("Tulostus", "Pussituslistankoko", "120", ini_polku);
  Avaa([&](HWND d) {
    EXPECT_EQ(IsDlgButtonChecked(d, SH_ERITTELY), BST_CHECKED);
    // A stored size of 120 ticks the page-per-club box, and the minimum field then shows 6 instead
    // of the stored number. Unticking the box makes that 6 the value OK writes back.
    EXPECT_EQ(IsDlgButtonChecked(d, SH_OMA_SIVU), BST_CHECKED);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, SH_VAHINTAAN)));
    EXPECT_EQ(Ruudun_Teksti(d, SH_VAHINTAAN), "6");
    pftest::Click(d, SH_OMA_SIVU);
    EXPECT_EQ(IsDlgButtonChecked(d, SH_OMA_SIVU), BST_UNCHECKED);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, SH_VAHINTAAN)));
    pftest::Click(d, IDOK);
  });
  EXPECT_EQ(Asetus("Tulostus", "maksuerittely"), "1");
  EXPECT_EQ(Asetus("Tulostus", "Pussituslistankoko"), "6");
}

// "&Tämän seuran tiivis lista" prints the chosen club, leaves the printout
// open and moves on to the next club; closing ends the printout.
TEST_F(SeuraHommat, TamanSeuranTiivisLista) {
  Kilpailija(h21_, 1, "Aalto Aki", "Aseura");
  Kilpailija(h21_, 2, "Berg Bo", "Bseura");
  Kilpailija(h21_, 3, "Berg Bea", "Bseura");
  const std::string polku = Polku("tiivis.txt");
  // The print target is chosen by the test before the dialog opens, so what the buttons print goes
  // into this file.
  Aloita_Tulostus_Tiedostoon(polku, EI_ARKKIA);
  ASSERT_FALSE(HasFatalFailure());
  Avaa([&](HWND d) {
    // Only the selection is set, without a notification, so the button has to read the chosen club
    // from the list box itself.
    SendDlgItemMessage(d, SH_SEURAT, LB_SETCURSEL, 0, 0);
    pftest::Click(d, SH_TIIVIS);
    EXPECT_EQ(Ruudun_Teksti(d, SH_TILA), "Aseura 1 kilpailijaa");
    EXPECT_EQ(SendDlgItemMessage(d, SH_SEURAT, LB_GETCURSEL, 0, 0), 1);
    // The selection has moved on to Bseura, but the competitor list still shows the club just
    // printed.
    EXPECT_EQ(Listaruudun_Rivit(d, SH_KILPAILIJAT), (Rivit{"H21:Aalto Aki"}));
    pftest::Click(d, SH_TIIVIS);
    EXPECT_EQ(Ruudun_Teksti(d, SH_TILA), "Bseura 2 kilpailijaa");
    // tulostusrivi differs from EI_ARKKIA while a sheet is running. Both clubs go into the same
    // printout, which is ended on closing.
    EXPECT_NE(tulostusrivi, EI_ARKKIA);
    pftest::Click(d, IDCANCEL);
  });
  EXPECT_EQ(tulostusrivi, EI_ARKKIA);
  const std::string teksti = Lue_Tiedosto(polku);
  EXPECT_NE(teksti.find("Aseura"), std::string::npos);
  EXPECT_NE(teksti.find("Berg Bea"), std::string::npos);
}

// With a page per club the race's breakdown is left open after the last
// club; closing the window with its close box ends that printout.
TEST_F(SeuraHommat, SulkeminenPaattaaKisanErittelyn) {
  Kilpailija(h21_, 1, "Aalto Aki", "Aseura");
  Kilpailija(d21_, 101, "Berg Bea", "Bseura");
  const std::string polku = Polku("erittely.txt");
  Aloita_Tulostus_Tiedostoon(polku, EI_ARKKIA);
  ASSERT_FALSE(HasFatalFailure());
  Avaa([&](HWND d) {
    pftest::Click(d, SH_OMA_SIVU);
    // CheckDlgButton changes the box without a click message, so this also requires the box to be
    // read when printing starts.
    CheckDlgButton(d, SH_ERITTELY, BST_CHECKED);
    pftest::Click(d, SH_PUSSITUS);
    EXPECT_EQ(Ruudun_Teksti(d, SH_TILA), "Tulostettu 2 seuran erittelyt");
    EXPECT_NE(tulostusrivi, EI_ARKKIA);
    SendMessage(d, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(tulostusrivi, EI_ARKKIA);
  const Rivit rivit = Jaa_Riveiksi(Lue_Tiedosto(polku));
  // The breakdowns of both clubs and of the race.
  int otsakkeita = 0;
  // Each search starts one line after the previous hit. Two clubs and the race make three
  // headings.
  for (int i = Etsi(rivit, "Sarjoittain  kpl", 2); i >= 0; i = Etsi(rivit, "Sarjoittain  kpl", 2, i + 1)) ++otsakkeita;
  EXPECT_EQ(otsakkeita, 3) << ::testing::PrintToString(rivit);
}

TEST_F(SeuraHommat, DialoginPiirinLista) {
  Kilpailija(h21_, 1, "Aalto Aki", "Kalevan Kisa", "UUS");
  Kilpailija(h21_, 2, "Berg Bo", "Kalevan Kisa", "");
  const std::string polku = Polku("piiri.txt");
  Aloita_Tulostus_Tiedostoon(polku, EI_ARKKIA);
  ASSERT_FALSE(HasFatalFailure());
  Avaa([&](HWND d) {
    // Item 0 is "--", so item 1 is the only real district, UUS. Berg Bo, without a code, is not
    // counted in it.
    pftest::ChooseComboItem(d, SH_PIIRIT, 1);
    pftest::Click(d, SH_PIIRIN_LISTA);
    EXPECT_EQ(Ruudun_Teksti(d, SH_TILA), "Piiristä UUS mukana 1 urheilijaa");
    // Unlike the compact list of one club, the district list ends its own printout while the
    // dialog is still open.
    EXPECT_EQ(tulostusrivi, EI_ARKKIA);
  });
  EXPECT_NE(Lue_Tiedosto(polku).find("Aalto Aki"), std::string::npos);
}

}  // namespace

namespace {

// "&Seurojen tiivis yhteislistaus": every club in club-name order on the
// entries page; "Maksujen &Yhteenveto" with its total; both end the printout.
TEST_F(SeuraHommat, YhteislistausJaYhteenvetoDialogista) {
  Kilpailija(h21_, 1, "Aalto Aki", "Bseura");
  Kilpailija(d21_, 101, "Berg Bea", "Aseura", "", 36000000, true);
  Kilpailija(h21_, 2, "Cedar Cid", "Bseura");
  const std::string polku = Polku("yhteis.txt");
  Aloita_Tulostus_Tiedostoon(polku, EI_ARKKIA);
  ASSERT_FALSE(HasFatalFailure());
  Avaa([&](HWND d) {
    // A club is chosen first, so that the later checks can see the selection and the competitor
    // list being cleared.
    SendDlgItemMessage(d, SH_SEURAT, LB_SETCURSEL, 0, 0);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(SH_SEURAT, LBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(d, SH_SEURAT)));
    pftest::Click(d, SH_YHTEISLISTA);
    EXPECT_EQ(Ruudun_Teksti(d, SH_TILA), "Seuroja mukana 2 kpl");
    EXPECT_EQ(tulostusrivi, EI_ARKKIA);
    // The choice is taken away after the printout.
    EXPECT_EQ(SendDlgItemMessage(d, SH_SEURAT, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_TRUE(Listaruudun_Rivit(d, SH_KILPAILIJAT).empty());
    pftest::Click(d, SH_YHTEENVETO);
    // 10 for each of the two H21 entries and 15 + 5 for the late D21 entry make 40.
    EXPECT_EQ(Ruudun_Teksti(d, SH_TILA), "Maksuja yhteensä 40.00");
    EXPECT_EQ(tulostusrivi, EI_ARKKIA);
  });
  const Rivit rivit = Jaa_Riveiksi(Lue_Tiedosto(polku));
  const int a = Etsi(rivit, "Aseura", 1);
  const int b = Etsi(rivit, "Bseura", 1);
  ASSERT_GE(a, 0) << ::testing::PrintToString(rivit);
  EXPECT_GT(b, a);
  // The first match is from the club list, which was printed before the fee summary into the same
  // file.
  EXPECT_EQ(rivit[b], Sarakerivi({{1, "Bseura"}, {30, "  1. H21"}, {44, "Aalto Aki"}}));
  EXPECT_EQ(rivit[b + 1], Sarakerivi({{30, "  2. H21"}, {44, "Cedar Cid"}}));
  EXPECT_NE(Etsi(rivit, "OSANOTTOMAKSUT yhteensä   40.00 euroa"), -1);
}

// A club whose every competitor is in a limited class has no envelope.
TEST_F(SeuraHommat, RajatunSarjanSeuraEiMukana) {
  const int rajattu = Tee_Testisarja("RAJ", 501);
  // The flag alone excludes the class: its competitor is an ordinary one, and the returned club
  // count must still be 1.
  sarjat[rajattu].LiputA |= SARJA_A_RAJATTU;
  Kilpailija(rajattu, 501, "Rajattu Riku", "Piiloseura");
  Kilpailija(h21_, 1, "Aalto Aki", "Kalevan Kisa");
  const std::string teksti = Tulosta([&] { EXPECT_EQ(Tulosta_Pussituslistat(lista_.data(), 6, 0, 0, 0), 1); });
  EXPECT_EQ(teksti.find("Piiloseura"), std::string::npos);
  EXPECT_NE(teksti.find("Kalevan Kisa"), std::string::npos);
}

}  // namespace

namespace {

// A picture of the dialog with a race office's clubs.
TEST_F(SeuraHommat, Kuva) {
  struct Rivi {
    const char* nimi;
    const char* seura;
    const char* piiri;
    int sarja;
  };
  const Rivi rivit[] = {
      {"Virtanen Matti", "Kalevan Kisa", "KAI", 0},   {"Korhonen Aino", "Kalevan Kisa", "KAI", 1},
      {"Nieminen Eero", "Kalevan Kisa", "KAI", 0},    {"Mäkinen Liisa", "Kalevan Kisa", "KAI", 1},
      {"Hämäläinen Ville", "Vuokatin Urheilijat", "KAI", 0}, {"Laine Sanna", "Vuokatin Urheilijat", "KAI", 1},
      {"Heikkinen Juho", "Ounasvaaran Hiihtoseura", "LAP", 0}, {"Koskinen Emma", "Ounasvaaran Hiihtoseura", "LAP", 1},
      {"Järvinen Olli", "Lahden Hiihtoseura", "HÄM", 0}, {"Lehtonen Iida", "Lahden Hiihtoseura", "HÄM", 1},
      {"Saarinen Aleksi", "IF Sibbo", "", 0},          {"Salminen Noora", "Vantaan Hiihtoseura", "UUS", 1},
      {"Heinonen Tuomas", "Helsingin Ponnistus", "UUS", 0}, {"Niemi Kaisa", "Jyväskylän Hiihtoseura", "KES", 1},
      {"Kettunen Antti", "Kuopion Hiihtoseura", "SAV", 0}, {"Turunen Elina", "Imatran Urheilijat", "KAA", 1},
  };
  int numero = 1;
  // The counter grows once per competitor whichever branch is taken, so numbers do not repeat: the
  // first three are 1, 102 and 3.
  for (const Rivi& r : rivit) Kilpailija(r.sarja == 0 ? h21_ : d21_, r.sarja == 0 ? numero++ : 100 + numero++, r.nimi, r.seura, r.piiri);
  Avaa([&](HWND d) {
    // Index 4 relies on the list being sorted by name: Helsingin, IF, Imatran and Jyväskylän come
    // before Kalevan Kisa. The text check after the notification confirms the choice.
    SendDlgItemMessage(d, SH_SEURAT, LB_SETCURSEL, 4, 0);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(SH_SEURAT, LBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(d, SH_SEURAT)));
    EXPECT_EQ(Ruudun_Teksti(d, SH_SEURA), "Kalevan Kisa");
    CheckDlgButton(d, SH_ERITTELY, BST_CHECKED);
    pftest::ChooseComboItem(d, SH_PIIRIT, 4);
    EXPECT_FALSE(pftest::SavePicture(d, "seura_hommat.png").empty());
  });
}

}  // namespace

namespace {

// A fee of a million or more is no fee column; its entries still count as the club's.
TEST_F(SeuraHommat, MiljoonanMaksuEiSarakkeeksi) {
  const int kallis = Tee_Testisarja("VIP", 601);
  Maksut(kallis, 1000000.0, 0.0);
  Kilpailija(kallis, 601, "Rikas Risto", "Kalevan Kisa");
  Kilpailija(h21_, 1, "Aalto Aki", "Kalevan Kisa");
  const std::string polku = Polku("miljoona.csv");
  // The total holds just the H21 fee of 10, because a fee without a column is not added to the sum
  // either.
  EXPECT_DOUBLE_EQ(Kirjoita_Maksurengas_Csv(polku.c_str(), lista_.data()), 10.0);
  // The club has 2 entries but only 1 in the fee columns. The 15.00 pair appears although nobody
  // entered D21, so columns come from the classes and not from the entries.
  EXPECT_EQ(Lue_Tiedosto(polku),
            "Seura;urh.;10.00 m\x80; 5.00 j\x80;15.00 m\x80; 5.00 j\x80;\n"
            "Kalevan Kisa;2;1;0;0;0;\n"
            "Yhteensä;2;1;0;0;0;\n");
}

}  // namespace
