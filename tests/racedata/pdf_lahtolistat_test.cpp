// Start lists drawn into a PDF file on the layer's PDF printer.
#include "racedata/pdf_lahtolistat.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/testing.h"
#include "platform/win.h"
#include "racedata/apu.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/tekstikentat.h"
#include "support/testikansio.h"

namespace {

// Runs a shell command and returns all it wrote to standard output. `koodi` gets -1 when the pipe
// cannot be opened, otherwise the wait status from pclose, which is 0 only when the command exited
// with 0.
std::string Aja(const std::string& komento, int* koodi) {
  std::string tulos;
  FILE* p = popen(komento.c_str(), "r");
  if (!p) {
    *koodi = -1;
    return tulos;
  }
  char puskuri[4096];
  // Appending by count keeps zero bytes and form feeds intact, and a read of 0 bytes ends the
  // loop.
  for (std::size_t n; (n = std::fread(puskuri, 1, sizeof puskuri, p)) > 0;) tulos.append(puskuri, n);
  *koodi = pclose(p);
  return tulos;
}

std::vector<std::string> Tekstit(int sivu) {
  std::vector<std::string> t;
  for (const pftest::PrintedText& p : pftest::PrintedSheet(sivu)) t.push_back(p.text);
  return t;
}

// Trailing blanks off, as the fields pad them.
std::string Ilman_Loppuvaleja(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Looks only at the folder itself, not its subfolders. The match is on the name's extension, so a
// directory called x.pdf would count too.
bool Pdf_Tiedostoja(const std::string& kansio) {
  for (const auto& e : std::filesystem::directory_iterator(kansio))
    if (e.path().extension() == ".pdf") return true;
  return false;
}

}  // namespace

class PdfLahtolistat : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    pftest::OfferPdfPrinter(true);
  }
  // Failure injection is switched off here as well, so a test that returns early cannot make the
  // next one fail. The printer is closed before the base fixture takes its tables down.
  void TearDown() override {
    pftest::FailPrinting(-1, -1);
    Sulje_Pdf_Tulostin();
    Kisatesti::TearDown();
  }
  // `jarjestys` becomes the order number that decides the print order. The first start is in
  // milliseconds from midnight: 36000000 / 3600000 = 10, which the class line shows as 10:00:00.
  int Sarja(const char* nimi, int jarjestys) {
    const int s = Tee_Testisarja(nimi);
    sarjat[s].Seqno = static_cast<std::int16_t>(jarjestys);
    sarjat[s].Firststart = 36000000;
    return s;
  }
  // Adds a member and returns its index in `kilpailijat`. Lane, start time and club are written
  // straight into the record afterwards, because the sort order and the row text under test depend
  // on them.
  int Jasen(int sarja, int numero, int rata, std::uint32_t lahto, const char* nimi, const char* seura = "Seura") {
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    EXPECT_GE(k, 0);
    kilpailijat[k]->Lane = static_cast<std::uint8_t>(rata);
    kilpailijat[k]->Starttime = lahto;
    Kopioi_Teksti_Kenttaan(kilpailijat[k]->Clubname, seura, sizeof kilpailijat[k]->Clubname);
    return k;
  }
  // Prints the classes into the named file by answering the file dialog in advance. The list is
  // taken by value, so adding the end mark -1 leaves the caller's list alone, and the count passed
  // on leaves the mark out. A successful print returns the number of competitor rows, not of
  // classes.
  int Tulosta(std::vector<std::int16_t> lista, const std::string& tiedosto) {
    pftest::ScriptedResponder vastaaja;
    vastaaja.QueueFile(Polku(tiedosto));
    lista.push_back(-1);
    return Tulosta_Lahtolistat_Pdf(lista.data(), static_cast<int>(lista.size()) - 1);
  }
};

TEST_F(PdfLahtolistat, ClassesPrintInDisplayOrderAndLanesThenStartThenBib) {
  // Order numbers 3, 1 and 2 make the expected order y, z, x, which differs from both the index
  // order and the order of the list passed in.
  const int x = Sarja("Xsarja", 3), y = Sarja("Ysarja", 1), z = Sarja("Zsarja", 2);
  // Kolme starts a minute before Kaksi but in lane 2, so it must come last: the lane outranks the
  // start time. Within lane 1 the earlier start puts Yksi ahead of Kaksi, although Kaksi was added
  // first.
  Jasen(x, 3, 2, 36000000, "Kolme");
  Jasen(x, 2, 1, 36060000, "Kaksi");
  Jasen(x, 1, 1, 36000000, "Yksi");
  Jasen(y, 20, 1, 36000000, "Ykkonen");
  Jasen(z, 30, 1, 36000000, "Zetta");
  // With the club off, a row ends at the name field, so trimming the blanks leaves just lane, bib
  // and name.
  Kirjoita_Asetus("pdf_line", "pdf_seuramukana", "0");
  ASSERT_EQ(Tulosta({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(z)},
                    "lista.pdf"),
            5);
  std::vector<std::string> t = Tekstit(1);
  for (std::string& s : t) s = Ilman_Loppuvaleja(s);
  const std::string aukko(34 + 2, ' ');  // the name's field of 40, then two blanks
  const std::vector<std::string> odotettu = {"Sprintin lähtölistat",
                                             "Ysarja" + aukko + "10:00:00",
                                             "1   20 Ykkonen",
                                             "Zsarja" + aukko + "10:00:00",
                                             "1   30 Zetta",
                                             "Xsarja" + aukko + "10:00:00",
                                             "1    1 Yksi",
                                             "1    2 Kaksi",
                                             "2    3 Kolme"};
  EXPECT_EQ(t, odotettu);
}

// Equal order numbers: the lower index first, whatever order they are given in.
TEST_F(PdfLahtolistat, ClassesWithTheSameOrderNumberPrintInIndexOrder) {
  const int a = Sarja("Alempi", 4), b = Sarja("Ylempi", 4);
  // The test means something only if the first class made has the lower index, as the list below
  // gives the higher one first.
  ASSERT_LT(a, b);
  Jasen(a, 1, 1, 36000000, "Yksi");
  Jasen(b, 2, 1, 36000000, "Kaksi");
  ASSERT_EQ(Tulosta({static_cast<std::int16_t>(b), static_cast<std::int16_t>(a)}, "tasan.pdf"), 2);
  const std::vector<std::string> t = Tekstit(1);
  // Title, then a class line and one row for each class, which puts the class lines at 1 and 3.
  ASSERT_EQ(t.size(), 5u);
  EXPECT_EQ(t[1], "Alempi" + std::string(34 + 2, ' ') + "10:00:00");
  EXPECT_EQ(t[3], "Ylempi" + std::string(34 + 2, ' ') + "10:00:00");
}

TEST_F(PdfLahtolistat, ClubFollowsTheNameFieldOnlyWhenShown) {
  const int s = Sarja("A", 1);
  Jasen(s, 5, 1, 36000000, "Nimi", "Seura Ry");
  // The name is padded to 32 characters (4 + 28). When shown, the club follows after "; " and is
  // padded to 36 (8 + 28), so the trailing blanks are part of the expected text.
  const struct {
    const char* lippu;
    std::string rivi;
  } tapaukset[] = {
      {"1", "1    5 Nimi" + std::string(28, ' ') + "; Seura Ry" + std::string(28, ' ')},
      {"0", "1    5 Nimi" + std::string(28, ' ')},
  };
  for (const auto& t : tapaukset) {
    Kirjoita_Asetus("pdf_line", "pdf_seuramukana", t.lippu);
    ASSERT_EQ(Tulosta({static_cast<std::int16_t>(s)}, std::string("seura") + t.lippu + ".pdf"), 1);
    const std::vector<std::string> teksti = Tekstit(1);
    ASSERT_EQ(teksti.size(), 3u);
    EXPECT_EQ(teksti[2], t.rivi) << t.lippu;
  }
}

TEST_F(PdfLahtolistat, EmptyClassPrintsNothingAndTheEndMarkStopsTheList) {
  const int a = Sarja("Taysi", 1), e = Sarja("Tyhja", 2), b = Sarja("Ohi", 3);
  Jasen(a, 1, 1, 36000000, "Yksi");
  Jasen(b, 2, 1, 36000000, "Kaksi");
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueFile(Polku("tyhja.pdf"));
  // The count given below is 4, yet the -1 in third place must end the list before `b`. The empty
  // class comes first, to show that it is passed over without stopping the walk.
  std::int16_t lista[] = {static_cast<std::int16_t>(e), static_cast<std::int16_t>(a), -1,
                          static_cast<std::int16_t>(b)};
  ASSERT_EQ(Tulosta_Lahtolistat_Pdf(lista, 4), 1);
  const std::vector<std::string> t = Tekstit(1);
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[1], "Taysi" + std::string(35 + 2, ' ') + "10:00:00");
  // A class with nothing to print must not be marked as drawn either.
  EXPECT_FALSE(sarjat[e].LiputA & SARJA_A_ARVOTTU);
}

// The second class's line would fit at the foot of page 1 but its first row would not.
TEST_F(PdfLahtolistat, ClassLineNeverEndsAPageAlone) {
  Kirjoita_Asetus("pdf_line", "pdf_size", "30");
  const int a = Sarja("Eka", 1), b = Sarja("Toka", 2);
  Jasen(a, 1, 1, 36000000, "Yksi");
  Jasen(a, 2, 1, 36000000, "Kaksi");
  // A trial print of two rows, used only to measure the line heights, so that the page can be
  // filled exactly without assuming any font size.
  ASSERT_EQ(Tulosta({static_cast<std::int16_t>(a)}, "mitta.pdf"), 2);
  const std::vector<pftest::PrintedText> mitta = pftest::PrintedSheet(1);
  ASSERT_EQ(mitta.size(), 4u);
  // The y of the topmost line. The second page must start at the same height, which the last check
  // compares.
  const int ylin = mitta[0].x >= 0 ? mitta[0].y : 0;
  // The step from the class line to its first row, while `rivi` is the step from one row to the
  // next. The two are measured apart because they may differ.
  const int sarjarivi = mitta[2].y - mitta[1].y;
  const int rivi = mitta[3].y - mitta[2].y;
  HDC dc = CreateDC("winspool", PDF_PRINTER_NAME, nullptr, nullptr);
  ASSERT_NE(dc, nullptr);
  const int korkeus = GetDeviceCaps(dc, VERTRES);
  DeleteDC(dc);
  // Rows of the first class so that the second class's line alone still fits below them.
  int jasenia = 2;
  while (ylin + 3 * sarjarivi + (jasenia + 1) * rivi + sarjarivi <= korkeus) ++jasenia;
  const int y = ylin + 3 * sarjarivi + jasenia * rivi;
  ASSERT_LE(y + sarjarivi, korkeus);
  ASSERT_GT(y + sarjarivi + rivi, korkeus);
  // Starts from 3 because the two measured members are already in the class.
  for (int i = 3; i <= jasenia; ++i) Jasen(a, i, 1, 36000000, "Lisa");
  Jasen(b, 100, 1, 36000000, "Toinen");
  ASSERT_EQ(Tulosta({static_cast<std::int16_t>(a), static_cast<std::int16_t>(b)}, "sivut.pdf"), jasenia + 1);
  ASSERT_EQ(pftest::PrintedSheets(), 2);
  const std::vector<pftest::PrintedText> sivu1 = pftest::PrintedSheet(1), sivu2 = pftest::PrintedSheet(2);
  // Title, first class line and its rows: the second class has left nothing on this page.
  EXPECT_EQ(static_cast<int>(sivu1.size()), 2 + jasenia);
  ASSERT_EQ(sivu2.size(), 2u);
  EXPECT_EQ(sivu2[0].text, "Toka" + std::string(36 + 2, ' ') + "10:00:00");
  EXPECT_EQ(sivu2[0].y, ylin);
}

TEST_F(PdfLahtolistat, ThreeClassesIntoAFileReadBack) {
  const int a = Sarja("Naiset", 2), b = Sarja("Miehet", 1), c = Sarja("Juniorit", 3);
  // Even bibs get lane 1 and odd bibs lane 2, with starts a second apart. Bib 50 therefore prints
  // before bib 1 despite starting 49 seconds later.
  for (int i = 1; i <= 50; ++i) Jasen(a, i, 1 + i % 2, 36000000 + i * 1000, "Nainen Nopea", "Kotiseura");
  for (int i = 21; i <= 30; ++i) Jasen(b, i, 1, 36000000, "Mies Vahva", "Vierasseura");
  for (int i = 41; i <= 45; ++i) Jasen(c, i, 2, 36000000, "Juniori Pieni", "Nuoret");
  ASSERT_EQ(Tulosta({static_cast<std::int16_t>(c), static_cast<std::int16_t>(a), static_cast<std::int16_t>(b)},
                    "kolme.pdf"),
            65);
  int koodi = 0;
  // Reads the finished file with an outside program, so the test needs pdftotext on the path. It
  // ends each page with a form feed, which gives the page count below.
  const std::string teksti = Aja("pdftotext -layout '" + Polku("kolme.pdf") + "' - 2>/dev/null", &koodi);
  ASSERT_EQ(koodi, 0) << "pdftotext";
  int sivuja = 0;
  for (char ch : teksti) sivuja += ch == '\f';
  EXPECT_EQ(sivuja, pftest::PrintedSheets());
  EXPECT_EQ(sivuja, 2);
  // The class names differ from the words in the competitors' names (Miehet and Mies, Juniorit and
  // Juniori), so these searches can only hit class lines.
  const std::size_t m = teksti.find("Miehet"), n = teksti.find("Naiset"), j = teksti.find("Juniorit");
  ASSERT_NE(m, std::string::npos);
  ASSERT_NE(n, std::string::npos);
  ASSERT_NE(j, std::string::npos);
  EXPECT_LT(m, n);
  EXPECT_LT(n, j);
  EXPECT_NE(teksti.find("1   21 Mies Vahva"), std::string::npos);
  EXPECT_NE(teksti.find("; Vierasseura"), std::string::npos) << teksti;
  EXPECT_NE(teksti.find("2   45 Juniori Pieni"), std::string::npos);
  EXPECT_LT(teksti.find("1   50 Nainen Nopea"), teksti.find("2    1 Nainen Nopea"));
  EXPECT_FALSE(pftest::SavePrintedSheet(1, "pdf_lahtolista").empty());
}

TEST_F(PdfLahtolistat, DrawnMarkIsCountedAsAChange) {
  const int s = Sarja("A", 1);
  Jasen(s, 1, 1, 36000000, "Yksi");
  // Adding the class and its member may already have left marks, so the drawn bit and the change
  // bit are cleared and the counter is read just before printing. What is seen afterwards comes
  // from the print itself.
  sarjat[s].LiputA &= ~SARJA_A_ARVOTTU;
  if (muutetut_sarjat != nullptr) Nollaa_Bitti(muutetut_sarjat, s);
  const std::uint32_t ennen = muutoslaskuri;
  ASSERT_EQ(Tulosta({static_cast<std::int16_t>(s)}, "merkki.pdf"), 1);
  EXPECT_TRUE(sarjat[s].LiputA & SARJA_A_ARVOTTU);
  EXPECT_GT(muutoslaskuri, ennen);
  ASSERT_NE(muutetut_sarjat, nullptr);
  EXPECT_TRUE(Testaa_Bitti(muutetut_sarjat, s));
}

TEST_F(PdfLahtolistat, UnknownPrinterAsksAndCancelWritesNothing) {
  const int s = Sarja("A", 1);
  Jasen(s, 1, 1, 36000000, "Yksi");
  Kirjoita_Asetus("pdf_line", "pdf_laite", "Ei Tallaista Tulostinta");
  pftest::ScriptedResponder vastaaja;  // cancels the printer dialog
  std::int16_t lista[] = {static_cast<std::int16_t>(s), -1};
  EXPECT_EQ(Tulosta_Lahtolistat_Pdf(lista, 1), -2);
  // Just one prompt: after the cancelled printer dialog no file name may be asked for.
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].kind, PromptKind::PrintDialog);
  EXPECT_FALSE(Pdf_Tiedostoja(Kansio()));
  const Pdftilanne t = Pdf_Tilanne();
  EXPECT_EQ(t.sivutila, -1);
  EXPECT_FALSE(t.laite || t.kirjasimet || t.laitetila || t.jasenlista);
}

// Failures after the printer is open leave no document, fonts, device mode,
// member list or file behind.
TEST_F(PdfLahtolistat, FailuresReleaseEverything) {
  const int s = Sarja("A", 1);
  Jasen(s, 1, 1, 36000000, "Yksi");
  // A directory already holding the target name is what keeps the document from starting in the
  // second case.
  std::filesystem::create_directory(Polku("hakemisto.pdf"));
  const struct {
    const char* nimi;
    bool peru;
  } tapaukset[] = {{"file dialog cancelled", true}, {"document cannot start", false}};
  for (const auto& t : tapaukset) {
    pftest::ScriptedResponder vastaaja;
    if (t.peru)
      vastaaja.QueueCancel();
    else
      vastaaja.QueueFile(Polku("hakemisto.pdf"));
    std::int16_t lista[] = {static_cast<std::int16_t>(s), -1};
    EXPECT_EQ(Tulosta_Lahtolistat_Pdf(lista, 1), -6) << t.nimi;
    const Pdftilanne tila = Pdf_Tilanne();
    EXPECT_EQ(tila.sivutila, -1) << t.nimi;
    EXPECT_FALSE(tila.laite) << t.nimi;
    EXPECT_FALSE(tila.kirjasimet) << t.nimi;
    EXPECT_FALSE(tila.laitetila) << t.nimi;
    EXPECT_FALSE(tila.jasenlista) << t.nimi;
  }
}

// A line or a page failing half-way through the document.
TEST_F(PdfLahtolistat, FailuresInTheDocumentRemoveThePartialFile) {
  Kirjoita_Asetus("pdf_line", "pdf_size", "30");
  const int s = Sarja("A", 1);
  // Forty rows at this size need more than one page, which the second-page case depends on and the
  // last line confirms.
  for (int i = 1; i <= 40; ++i) Jasen(s, i, 1, 36000000, "Monta");
  const struct {
    const char* nimi;
    // The limits are how many pages or texts succeed before a failure, with -1 for no limit. With
    // 3 texts the title, the class line and one row are drawn and the second row fails; with 0 the
    // title itself does.
    int sivuja, tekstit, koodi;
  } tapaukset[] = {{"row not drawn", -1, 3, -3}, {"title not drawn", -1, 0, -3}, {"second page", 1, -1, -7}};
  for (const auto& t : tapaukset) {
    // Two cases share the code -3, so the text limit is added to keep the names apart: osa-33.pdf,
    // osa-30.pdf and osa-7-1.pdf.
    const std::string tiedosto = std::string("osa") + std::to_string(t.koodi) + std::to_string(t.tekstit) + ".pdf";
    pftest::FailPrinting(t.sivuja, t.tekstit);
    EXPECT_EQ(Tulosta({static_cast<std::int16_t>(s)}, tiedosto), t.koodi) << t.nimi;
    pftest::FailPrinting(-1, -1);
    EXPECT_FALSE(std::filesystem::exists(Polku(tiedosto))) << t.nimi;
    const Pdftilanne tila = Pdf_Tilanne();
    EXPECT_EQ(tila.sivutila, -1) << t.nimi;
    EXPECT_FALSE(tila.laite) << t.nimi;
    EXPECT_FALSE(tila.kirjasimet) << t.nimi;
    EXPECT_FALSE(tila.laitetila) << t.nimi;
    EXPECT_FALSE(tila.jasenlista) << t.nimi;
  }
  // The printer works again afterwards.
  EXPECT_EQ(Tulosta({static_cast<std::int16_t>(s)}, "ehja.pdf"), 40);
  EXPECT_GE(pftest::PrintedSheets(), 2);
}
