// The print sink, the print file, the advertisement at a sheet's foot, the
// print target and the printer job on the layer's PDF printer.
#include "racedata/tulostus.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/kehys.h"
#include "frame/komennot.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "support/testikansio.h"

namespace {

// Reads in binary so that CR LF pairs, form feeds and zero bytes compare exactly. A file that
// cannot be opened gives an empty string, just as an empty file does.
std::string Sisalto(const std::string& polku) {
  std::ifstream f(polku, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}


// "/Type /Page" is also the beginning of "/Type /Pages", the node of the page tree, so a twelfth
// character is compared before a hit counts. The count relies on the page objects standing
// uncompressed in the PDF with exactly this spacing.
int Pdf_Sivuja(const std::string& pdf) {
  int sivuja = 0;
  for (std::size_t i = pdf.find("/Type /Page"); i != std::string::npos; i = pdf.find("/Type /Page", i + 1))
    if (pdf.compare(i, 12, "/Type /Pages") != 0) ++sivuja;
  return sivuja;
}

LRESULT Ikkunaproseduuri(HWND h, UINT msg, WPARAM w, LPARAM l) { return DefWindowProc(h, msg, w, l); }

// Throws from the print dialog, as a failure deep inside the choice would.
class Heittava_Tulostusdialogi : public pftest::ScriptedResponder {
 public:
  // The prompt is recorded before the throw, so a test still sees that the dialog was asked for.
  // Other prompts go to the base class, which lets the error box that follows be answered and
  // recorded as usual.
  PromptAnswer Answer(const Prompt& kysymys) override {
    if (kysymys.kind == PromptKind::PrintDialog) {
      shown.push_back(kysymys);
      throw std::runtime_error("kirjoitinta ei saatu");
    }
    return pftest::ScriptedResponder::Answer(kysymys);
  }
};

// The print target, the open file, the sheet length and the line number are globals shared with
// the code under test, so they are reset both before and after each test. Tests drive the sink by
// storing its result in tulostusrivi, as a caller printing a list must.
class Tulostus : public Testikansio {
 protected:
  void SetUp() override {
    Testikansio::SetUp();
    Nollaa();
    paaikkuna = Luo_Testi_Ikkuna("TulostusPaaikkuna", Ikkunaproseduuri, "Vantra");
    ASSERT_NE(paaikkuna, nullptr);
    HMENU valikko = CreateMenu();
    // These are the texts without a target. The tests expect a choice to change them and the check
    // marks, and expect the plain text back when a target is given up.
    AppendMenu(valikko, MF_STRING, 1085, "&Tulostus tiedostoon");
    AppendMenu(valikko, MF_STRING, 40010, "&Valitse kirjoitin");
    SetMenu(paaikkuna, valikko);
  }
  void TearDown() override {
    // Leaving the print file as target closes it, so this comes before the base class takes down
    // the test folder.
    Nollaa();
    // One test takes the printer away; without this the tests after it would find no default
    // printer.
    pftest::OfferPdfPrinter(true);
    if (paaikkuna) DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    pftest::Pump();
    Testikansio::TearDown();
  }
  // No target, no print file, no printer, 64 lines a sheet, CR LF.
  static void Nollaa() {
    // Vaihda_Tulostuskohde remembers the sheet length in force when a target is left, which is how
    // the restoring test gets its 50 back. The first call leaves the old target; the second runs
    // with Sivu already at 64, so that a length from an earlier test is not what stays remembered.
    Vaihda_Tulostuskohde(EI_TULOSTETA);
    Nollaa_Tulostintila();
    Sivu = 64;
    Vaihda_Tulostuskohde(EI_TULOSTETA);
    // Three bytes copy the terminating zero as well, while the length beside it counts only CR and
    // LF.
    std::memcpy(rivinloppu, "\r\n", 3);
    rivinlopun_pituus = 2;
    tulostettuja_arkkeja = 0;
  }
  // Opens the file directly instead of through the file prompt, so no answer has to be queued. The
  // default mode empties the file, which gives each case of a loop a fresh one; "rb" gives a
  // stream on which writing fails. A failed ASSERT here returns from this helper only, not from
  // the calling test.
  void Tulostustiedostoon(const char* tila = "wb") {
    tiedosto_ = Polku("tuloste.txt");
    Sivu = Vaihda_Tulostuskohde(TULOSTUSTIEDOSTOON);
    tulostustiedosto = std::fopen(tiedosto_.c_str(), tila);
    ASSERT_NE(tulostustiedosto, nullptr);
  }
  // The bytes may still sit in the stream's buffer, so they are flushed before the file is read
  // through a second handle.
  std::string Kirjoitettu() {
    if (tulostustiedosto) std::fflush(tulostustiedosto);
    return Sisalto(tiedosto_);
  }
  static std::string Valikkoteksti(UINT id) {
    char teksti[300] = "";
    GetMenuString(GetMenu(paaikkuna), id, teksti, sizeof teksti, MF_BYCOMMAND);
    return teksti;
  }
  static bool Valittu(UINT id) { return (GetMenuState(GetMenu(paaikkuna), id, MF_BYCOMMAND) & MF_CHECKED) != 0; }
  std::string Loki() { return Sisalto(Polku("Vantra.log")); }
  std::string tiedosto_;
  // Boxes of tests that do not look at them are answered too.
  pftest::ScriptedResponder varalla_;
};

// ---- The print file --------------------------------------------------------------------

struct Tiedostotapaus {
  const char* avain;  // a [Tulostus] key set for the case, or null
  const char* arvo;
  // A sum of bits: 1 prints a line, 2 starts a sheet, 4 changes the page and 8 ends the printout.
  int toiminto;
  const char* teksti;
  int n;
  // A std::string, because one case expects a zero byte and a C string would end there.
  std::string tavut;
  // The next line number: 5 becomes 6 after a line, 1 after a sheet start, and 32767 once no sheet
  // is running.
  int tulos;  // with tulostusrivi 5
};

TEST_F(Tulostus, TiedostoonMenevatTavutJaTulokset) {
  // The ini values are hex digits read in pairs, in either case of letter; a digit left over makes
  // a byte of its own, so "0d0" gives 0D 00. In the last case the sheet start is carried out last,
  // which is why the result is 1 and not 6.
  const std::vector<Tiedostotapaus> tapaukset = {
      {nullptr, nullptr, 1, "ABC", 3, std::string("\x41\x42\x43\x0D\x0A"), 6},
      {nullptr, nullptr, 1, "", 0, std::string("\x0D\x0A"), 6},
      {nullptr, nullptr, 4, "", 0, std::string("\x0C"), 6},
      {nullptr, nullptr, 2, "", 0, std::string(), 1},
      {nullptr, nullptr, 8, "", 0, std::string(), 32767},
      {"Vaihto", "0d0", 4, "", 0, std::string("\x0D\x00", 2), 6},
      {"Arkki", "1b45", 2, "", 0, std::string("\x1B\x45"), 1},
      // Several bits: the line, the page change, then the sheet start.
      {"Arkki", "1b", 1 | 4 | 2, "X", 1, std::string("X\x0D\x0A\x0C\x1B"), 1},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(std::to_string(t.toiminto) + " " + t.teksti);
    // A null value deletes the key, so a setting from the previous case cannot leak into this one.
    WritePrivateProfileString("Tulostus", "Vaihto", nullptr, ini_polku);
    WritePrivateProfileString("Tulostus", "Arkki", nullptr, ini_polku);
    if (t.avain) WritePrivateProfileString("Tulostus", t.avain, t.arvo, ini_polku);
    Tulostustiedostoon();
    tulostusrivi = 5;
    char puskuri[8];
    std::snprintf(puskuri, sizeof puskuri, "%s", t.teksti);
    EXPECT_EQ(Tulosta_Puskuri(t.toiminto, puskuri, t.n), t.tulos);
    EXPECT_EQ(Kirjoitettu(), t.tavut);
  }
}

// The sink writes a zero at index n of the caller's buffer. The buffer must therefore be writable
// and hold at least n + 1 bytes; here the D is lost.
TEST_F(Tulostus, RivinTekstiPaattyyNollaanKohdassaN) {
  Tulostustiedostoon();
  tulostusrivi = 1;
  char puskuri[] = "ABCD";
  EXPECT_EQ(Tulosta_Puskuri(1, puskuri, 3), 2);
  EXPECT_EQ(puskuri[3], '\0');
  EXPECT_EQ(Kirjoitettu(), "ABC\r\n");
}

TEST_F(Tulostus, IlmanKohdettaMikaanEiTulostu) {
  Tulostustiedostoon();
  // Set directly, because Vaihda_Tulostuskohde would also close the file and the test could not
  // show that an open file alone prints nothing.
  tulostuskohde = EI_TULOSTETA;  // the file stays open but is no target
  tulostusrivi = 3;
  char puskuri[] = "ABC";
  for (int toiminto : {1, 2, 4, 8, 15}) EXPECT_EQ(Tulosta_Puskuri(toiminto, puskuri, 3), 32767) << toiminto;
  EXPECT_EQ(Kirjoitettu(), "");
}

// A print file that cannot be written is reported once a printout, in the
// system's words, and the target stays the print file.
TEST_F(Tulostus, EpaonnistunutKirjoitusNaytetaanKerranJaKohdePysyy) {
  // Mode "rb" needs an existing file. Writing to the stream it gives then fails at once, without
  // waiting for a full buffer.
  Kirjoita_Tiedosto(Polku("tuloste.txt"), "");
  Tulostustiedostoon("rb");
  pftest::ScriptedResponder vastaaja;
  tulostusrivi = 4;
  char puskuri[] = "ABC";
  EXPECT_EQ(Tulosta_Puskuri(1, puskuri, 3), 32767);
  EXPECT_EQ(Tulosta_Puskuri(1, puskuri, 3), 32767);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Tulostustiedosto");
  EXPECT_EQ(vastaaja.shown[0].text, "Bad file descriptor");
  EXPECT_EQ(tulostuskohde, TULOSTUSTIEDOSTOON);
  EXPECT_NE(tulostustiedosto, nullptr);
  // The end of the printout: the next printout reports again.
  EXPECT_EQ(Tulosta_Puskuri(8, puskuri, 0), 32767);
  EXPECT_EQ(Tulosta_Puskuri(1, puskuri, 3), 32767);
  EXPECT_EQ(vastaaja.shown.size(), 2u);
}

TEST_F(Tulostus, TaysiLevyNakyySivunvaihdossa) {
  tiedosto_ = "/dev/full";
  Sivu = Vaihda_Tulostuskohde(TULOSTUSTIEDOSTOON);
  // The device opens normally and refuses data only when the stream is flushed. The five bytes of
  // the line fit in the buffer, so the error surfaces at the page change, which flushes.
  tulostustiedosto = std::fopen("/dev/full", "wb");
  ASSERT_NE(tulostustiedosto, nullptr);
  pftest::ScriptedResponder vastaaja;
  tulostusrivi = 1;
  char puskuri[] = "ABC";
  EXPECT_EQ(Tulosta_Puskuri(1, puskuri, 3), 2);  // still in the stream's buffer
  EXPECT_EQ(Tulosta_Puskuri(4, puskuri, 0), 32767);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Tulostustiedosto");
  EXPECT_EQ(vastaaja.shown[0].text, "No space left on device");
  EXPECT_EQ(tulostuskohde, TULOSTUSTIEDOSTOON);
}

// ---- The advertisement -------------------------------------------------------------------

TEST_F(Tulostus, MainosArkinAlareunaan) {
  // The control character is printed as a space and trailing blanks are cut. The newline at the
  // end opens a third, empty line, which counts: hence 3.
  Kirjoita_Tiedosto(Polku("kkmainos.txt"), "Eka rivi\nToka\x01rivi  \n");
  Tulostustiedostoon();
  tulostusrivi = 10;
  // Mode 1 only counts and leaves tulostusrivi at 10; mode 0 then prints and ends the sheet.
  EXPECT_EQ(Tulosta_Mainos(1), 3);
  EXPECT_EQ(Tulosta_Mainos(0), 3);
  EXPECT_EQ(tulostusrivi, 32767);
  // Lines 10 to 60 empty, the advertisement on 61 to 63, then the page changes.
  std::string odotettu;
  // With Sivu 64 the last line used is 63, so three lines begin at 61, and 61 - 10 = 51 empty
  // lines go before them.
  for (int i = 0; i < 51; ++i) odotettu += "\r\n";
  odotettu += "Eka rivi\r\nToka rivi\r\n\r\n\x0C";
  EXPECT_EQ(Kirjoitettu(), odotettu);
}

TEST_F(Tulostus, MainoksenTavat) {
  Kirjoita_Tiedosto(Polku("kkmainos.txt"), "Mainos");
  WritePrivateProfileString("Tulostus", "Arkki", "1B", ini_polku);
  Tulostustiedostoon();
  // No sheet running: only counting does anything.
  EXPECT_EQ(Tulosta_Mainos(3), 0);
  EXPECT_EQ(Tulosta_Mainos(0), 0);
  EXPECT_EQ(Tulosta_Mainos(1), 1);
  EXPECT_EQ(Kirjoitettu(), "");
  // 3 ends the sheet without the advertisement.
  tulostusrivi = 20;
  EXPECT_EQ(Tulosta_Mainos(3), 0);
  EXPECT_EQ(tulostusrivi, 32767);
  EXPECT_EQ(Kirjoitettu(), "\x0C");
  // 2 prints it on the last line and starts a new sheet; no padding from 100 lines up.
  Sivu = 100;
  tulostusrivi = 98;
  EXPECT_EQ(Tulosta_Mainos(2), 1);
  EXPECT_EQ(tulostusrivi, 1);
  // The first form feed is left from the mode 3 call above, since the file is not reopened in
  // between.
  EXPECT_EQ(Kirjoitettu(), "\x0C" "Mainos\r\n\x0C\x1B");
}

TEST_F(Tulostus, PuuttuvaMainosVaihtaaVainSivun) {
  WritePrivateProfileString("Tulostus", "Mainos", Polku("ei_ole.txt").c_str(), ini_polku);
  Tulostustiedostoon();
  tulostusrivi = 10;
  EXPECT_EQ(Tulosta_Mainos(0), 0);
  EXPECT_EQ(Kirjoitettu(), "\x0C");
}

// ---- The target -----------------------------------------------------------------------------

TEST_F(Tulostus, TulostusTiedostoonKomennolla) {
  pftest::ScriptedResponder vastaaja;
  const std::string polku = Polku("uusi.txt");
  Kirjoita_Tiedosto(polku, "vanhaa");
  // One answer is queued, so the second command below finds none and counts as cancelled.
  vastaaja.QueueFile(polku);
  EXPECT_EQ(CmdTulostusTiedostoon(paaikkuna, 1085, 0, 0), 0);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Minne txt tehdään");
  EXPECT_EQ(vastaaja.shown[0].filter, "txt-files|*.txt");
  EXPECT_EQ(tulostuskohde, TULOSTUSTIEDOSTOON);
  ASSERT_NE(tulostustiedosto, nullptr);
  EXPECT_EQ(Sisalto(polku), "");  // created anew
  EXPECT_EQ(Valikkoteksti(1085), "&Tulostus tiedostoon: " + polku);
  EXPECT_TRUE(Valittu(1085));
  EXPECT_EQ(Valikkoteksti(40010), "&Valitse kirjoitin");
  EXPECT_FALSE(Valittu(40010));
  char arvo[300];
  GetPrivateProfileString("Tulostus", "Tiedosto", "", arvo, sizeof arvo, ini_polku);
  EXPECT_EQ(std::string(arvo), polku);

  // Cancelled: nothing changes.
  EXPECT_EQ(CmdTulostusTiedostoon(paaikkuna, 1085, 0, 0), 0);
  EXPECT_NE(tulostustiedosto, nullptr);
  EXPECT_EQ(tulostuskohde, TULOSTUSTIEDOSTOON);
}

TEST_F(Tulostus, AvaamatonTulostustiedostoNaytetaanJaKohdePalautuu) {
  pftest::ScriptedResponder vastaaja;
  // The folder in the path does not exist, so the open fails after the prompt has been answered,
  // and the target held before the command must come back.
  vastaaja.QueueFile(Polku("ei/ole/kansiota.txt"));
  EXPECT_EQ(CmdTulostusTiedostoon(paaikkuna, 1085, 0, 0), -1);
  ASSERT_EQ(vastaaja.Texts().size(), 1u);
  EXPECT_EQ(vastaaja.Texts()[0], "No such file or directory");
  EXPECT_EQ(tulostuskohde, EI_TULOSTETA);
  EXPECT_EQ(tulostustiedosto, nullptr);
}

TEST_F(Tulostus, PalautusValitseeTiedostonUudelleenJaJatkaaSita) {
  Tulostustiedostoon();
  tulostusrivi = 12;
  char puskuri[] = "eka";
  // The result is dropped on purpose: tulostusrivi stays 12, the value expected after the target
  // is restored.
  Tulosta_Puskuri(1, puskuri, 3);
  // A length other than the default 64 shows that the restored value is the remembered one.
  Sivu = 50;
  Sivu = Vaihda_Tulostuskohde(EI_TULOSTETA);
  EXPECT_EQ(tulostustiedosto, nullptr);
  {
    // Cancelled: printing is off, never a target without its file.
    pftest::ScriptedResponder vastaaja;
    // Cancelling still returns the remembered length and does not use up the remembered target, so
    // the call can be repeated below.
    EXPECT_EQ(Palauta_Tulostuskohde(), 50);
    ASSERT_EQ(vastaaja.shown.size(), 1u);
    EXPECT_EQ(vastaaja.shown[0].caption, "Valitse tulostustiedosto, johon perään jatketaan");
    EXPECT_EQ(vastaaja.shown[0].text, "*.txt");
    EXPECT_EQ(tulostuskohde, EI_TULOSTETA);
    EXPECT_EQ(tulostustiedosto, nullptr);
  }
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueFile(tiedosto_);
  EXPECT_EQ(Palauta_Tulostuskohde(), 50);
  EXPECT_EQ(tulostuskohde, TULOSTUSTIEDOSTOON);
  EXPECT_EQ(tulostusrivi, 12);
  char toka[] = "toka";
  Tulosta_Puskuri(1, toka, 4);
  // The file is continued, not created anew: the first line is still there before the second.
  EXPECT_EQ(Kirjoitettu(), "eka\r\ntoka\r\n");
}

// ---- The printer ------------------------------------------------------------------------------

TEST_F(Tulostus, RiviasetuksetKirjoittimen600DpiMukaan) {
  struct Tapaus {
    const char* korkeus;
    const char* marginaali;
    int solu, marginaali_px;
  };
  // The height is in points, cut to whole pixels: 12 * 600 / 72 = 100 and 8 * 600 / 72 = 66.7, so
  // 66. Without the key the cell is 83, as 10 points give.
  const Tapaus tapaukset[] = {{nullptr, nullptr, 83, 468}, {"12", "10", 100, 234}, {"8", "0", 66, 0}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.korkeus ? t.korkeus : "oletus");
    WritePrivateProfileString("Rivi", "Korkeus", t.korkeus, ini_polku);
    WritePrivateProfileString("Rivi", "Marginaali", t.marginaali, ini_polku);
    // PD_RETURNDEFAULT takes the default printer without a dialog. Choosing again in each round is
    // what brings the changed ini values into the geometry.
    ASSERT_EQ(Valitse_Kirjoitin(PD_RETURNDEFAULT), 1);
    const Rivigeometria g = Tulostimen_Rivigeometria();
    EXPECT_EQ(g.solun_korkeus, t.solu);
    EXPECT_EQ(g.rivikorkeus, t.solu);
    EXPECT_EQ(g.vasen_marginaali, t.marginaali_px);
  }
  EXPECT_EQ(tulostuskohde, KIRJOITTIMELLE);
  EXPECT_EQ(Valikkoteksti(40010), "PDF-tiedosto");
  EXPECT_TRUE(Valittu(40010));
  EXPECT_FALSE(Valittu(1085));
}

TEST_F(Tulostus, LiianMonirivinenArkkiLyhenee) {
  // The printable 6767 pixels / 83 = 81 lines, 21 left above: 60 lines fit.
  WritePrivateProfileString("Rivi", "Ylärivit", "21", ini_polku);
  pftest::ScriptedResponder vastaaja;
  Sivu = 59;
  ASSERT_EQ(Valitse_Kirjoitin(PD_RETURNDEFAULT), 1);
  EXPECT_EQ(Tulostimen_Rivigeometria().riveja_arkille, 60);
  EXPECT_EQ(Sivu, 59);
  EXPECT_TRUE(vastaaja.shown.empty());
  Sivu = 64;
  // Sivu is cut to one less than the lines that fit, 60 - 1 = 59, and this is the only choice that
  // shows the box; 59 was accepted silently above.
  ASSERT_EQ(Valitse_Kirjoitin(PD_RETURNDEFAULT), 1);
  EXPECT_EQ(Sivu, 59);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Arkin toivottu rivimäärä liian suuri");
  EXPECT_EQ(vastaaja.shown[0].caption, "Info");
}

// Two sheets through the sink, as the list printers print them, into a PDF file.
TEST_F(Tulostus, KaksiArkkiaPdfTiedostoon) {
  ASSERT_EQ(Valitse_Kirjoitin(PD_RETURNDEFAULT), 1);
  pftest::ScriptedResponder vastaaja;
  const std::string pdf = Polku("tuloste.pdf");
  // The file is asked for once per document, when it starts, not once per sheet.
  vastaaja.QueueFile(pdf);
  char rivi[80];
  tulostusrivi = Tulosta_Puskuri(2, rivi, 0);
  EXPECT_EQ(tulostusrivi, 1);
  for (const char* teksti : {"Tulokset  H21", "1. Mäkirinne Sade   1.02.03", "2. Rinne Aamu      1.04.10"}) {
    const int n = std::snprintf(rivi, sizeof rivi, "%s", teksti);
    tulostusrivi = Tulosta_Puskuri(1, rivi, n);
  }
  EXPECT_EQ(tulostusrivi, 4);
  Tulosta_Puskuri(4, rivi, 0);
  tulostusrivi = Tulosta_Puskuri(2, rivi, 0);
  const int n = std::snprintf(rivi, sizeof rivi, "%s", "Tulokset  D21");
  tulostusrivi = Tulosta_Puskuri(1, rivi, n);
  // No page change precedes this call: ending the printout also finishes the sheet that is
  // running, which makes the second page.
  tulostusrivi = Tulosta_Puskuri(8, rivi, 0);
  EXPECT_EQ(tulostusrivi, 32767);

  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Vantra_tulostus_001.pdf");
  EXPECT_EQ(Pdf_Sivuja(Sisalto(pdf)), 2);
  ASSERT_EQ(pftest::PrintedSheets(), 2);
  const auto arkki = pftest::PrintedSheet(1);
  ASSERT_EQ(arkki.size(), 3u);
  EXPECT_EQ(arkki[0].text, "Tulokset  H21");
  EXPECT_EQ(arkki[0].x, 468);
  EXPECT_EQ(arkki[0].y, 83);
  EXPECT_EQ(arkki[2].text, "2. Rinne Aamu      1.04.10");
  // Line k lies at k times the cell height: 83 for the first line and 3 * 83 = 249 for the third,
  // with the default margin of 468 as x.
  EXPECT_EQ(arkki[2].y, 249);
  // The numbers are the document, its own sheets, and the sheets of all documents so far. The
  // printout below adds one sheet and logs 1/3.
  EXPECT_NE(Loki().find("  Tulosta_Rivi   1, arkkeja: 2/2\r\n"), std::string::npos) << Loki();
  EXPECT_EQ(tulostettuja_arkkeja, 2);
  EXPECT_FALSE(pftest::SavePrintedSheet(1, "tulostus_arkki_1").empty());

  // The next printout is document 2.
  vastaaja.QueueFile(Polku("toinen.pdf"));
  // A sheet that is started but gets no lines still counts as a sheet when the printout ends.
  tulostusrivi = Tulosta_Puskuri(2, rivi, 0);
  tulostusrivi = Tulosta_Puskuri(8, rivi, 0);
  ASSERT_EQ(vastaaja.shown.size(), 2u);
  EXPECT_EQ(vastaaja.shown[1].text, "Vantra_tulostus_002.pdf");
  EXPECT_NE(Loki().find("  Tulosta_Rivi   2, arkkeja: 1/3\r\n"), std::string::npos) << Loki();
}

TEST_F(Tulostus, TyhjaSivunvaihtoKirjataanJaTyoPysyy) {
  ASSERT_EQ(Valitse_Kirjoitin(PD_RETURNDEFAULT), 1);
  // Calls the printer job directly, beneath the sink. With no sheet begun, the page change is only
  // logged and asks for no file, so document number 1 remains free for the line below.
  EXPECT_EQ(Tulosta_Rivi(4, 0, ""), 0);
  const std::string loki = Loki();
  EXPECT_NE(loki.find("  Tulosta_Rivi Sheet was empty\r\n"), std::string::npos) << loki;
  EXPECT_NE(loki.find("  Tulosta_Rivi Sheet was never started\r\n"), std::string::npos) << loki;
  EXPECT_EQ(tulostuskohde, KIRJOITTIMELLE);
  // The next line still starts document 1.
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueFile(Polku("yksi.pdf"));
  char rivi[] = "Rivi";
  tulostusrivi = 1;
  EXPECT_EQ(Tulosta_Puskuri(1, rivi, 4), 2);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Vantra_tulostus_001.pdf");
}

TEST_F(Tulostus, PerumatonPdfTiedostoOnStartDocVirhe) {
  ASSERT_EQ(Valitse_Kirjoitin(PD_RETURNDEFAULT), 1);
  pftest::ScriptedResponder vastaaja;  // cancels the PDF file's prompt
  char rivi[] = "Rivi";
  tulostusrivi = 3;
  EXPECT_EQ(Tulosta_Puskuri(1, rivi, 4), 32767);
  // Texts() holds the message boxes only, while shown also holds the file prompt; the error box is
  // therefore the last entry of shown.
  const auto tekstit = vastaaja.Texts();
  ASSERT_EQ(tekstit.size(), 1u);
  EXPECT_EQ(tekstit[0], "Operation canceled");
  EXPECT_EQ(vastaaja.shown.back().caption, "StartDoc");
  EXPECT_NE(Loki().find("  Tulosta_Rivi StartDoc failure\r\n"), std::string::npos);
}

TEST_F(Tulostus, PeruttuKirjoitinvalintaJattaaTulostuksenPois) {
  // A printer is chosen first to show that cancelling the dialog turns printing off and does not
  // fall back to the earlier printer.
  ASSERT_EQ(Valitse_Kirjoitin(PD_RETURNDEFAULT), 1);
  pftest::ScriptedResponder vastaaja;
  EXPECT_EQ(CmdValitseKirjoitin(paaikkuna, 40010, 0, 0), 0);
  ASSERT_GE(vastaaja.shown.size(), 2u);
  EXPECT_EQ(vastaaja.shown[0].kind, PromptKind::PrintDialog);
  // Masked, so that further flags may be set without failing the test.
  EXPECT_EQ(vastaaja.shown[0].flags & (PD_NOSELECTION | PD_NOPAGENUMS | PD_RETURNDC),
            PD_NOSELECTION | PD_NOPAGENUMS | PD_RETURNDC);
  EXPECT_EQ(vastaaja.shown[1].caption, "Printer selection");
  EXPECT_EQ(tulostuskohde, EI_TULOSTETA);
  EXPECT_EQ(Valikkoteksti(40010), "&Valitse kirjoitin");
  EXPECT_FALSE(Valittu(40010));
}

TEST_F(Tulostus, KirjoittimenValintaSulkeeTulostustiedoston) {
  Tulostustiedostoon();
  // The fixture opened the file without the command, so the menu is marked by hand; otherwise
  // there would be no path and check mark to remove.
  Merkitse_Tulostustiedosto(paaikkuna, tiedosto_.c_str());
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueuePrinter("PDF-tiedosto");
  EXPECT_EQ(CmdValitseKirjoitin(paaikkuna, 40010, 0, 0), 1);
  EXPECT_EQ(tulostustiedosto, nullptr);
  EXPECT_EQ(tulostuskohde, KIRJOITTIMELLE);
  EXPECT_EQ(Valikkoteksti(1085), "&Tulostus tiedostoon");
  EXPECT_FALSE(Valittu(1085));
  EXPECT_TRUE(Valittu(40010));
}

TEST_F(Tulostus, TiedostoonRastittuKirjoitinTekeeTulostustiedoston) {
  pftest::ScriptedResponder vastaaja;
  // With the print-to-file box ticked no printer is selected: the choice goes on to the file
  // prompt and the command returns 0 although a target was set.
  vastaaja.QueuePrinter("", PD_PRINTTOFILE);
  const std::string polku = Polku("rastittu.txt");
  vastaaja.QueueFile(polku);
  EXPECT_EQ(CmdValitseKirjoitin(paaikkuna, 40010, 0, 0), 0);
  EXPECT_EQ(tulostuskohde, TULOSTUSTIEDOSTOON);
  ASSERT_NE(tulostustiedosto, nullptr);
  // Reached this way the item is checked but carries no path, unlike after the print file's own
  // command.
  EXPECT_EQ(Valikkoteksti(1085), "&Tulostus tiedostoon");
  EXPECT_TRUE(Valittu(1085));
  EXPECT_FALSE(Valittu(40010));
  // Lets Kirjoitettu read the file that was chosen through the prompt.
  tiedosto_ = polku;
  tulostusrivi = 1;
  char rivi[] = "AB";
  Tulosta_Puskuri(1, rivi, 2);
  EXPECT_EQ(Kirjoitettu(), "AB\r\n");
}

// A failure inside the choice is reported and leaves the target as it was,
// instead of claiming a printer.
TEST_F(Tulostus, PoikkeusKirjoitinvalinnassaEiValitseKirjoitinta) {
  Tulostustiedostoon();
  tulostusrivi = 7;
  Heittava_Tulostusdialogi vastaaja;
  // The exception does not reach the caller; it becomes a box, a log line and the result 0. Unlike
  // a cancelled dialog, it leaves the file open and the line at 7, so the next line returns 8.
  EXPECT_EQ(Valitse_Kirjoitin(PD_NOSELECTION), 0);
  EXPECT_EQ(tulostuskohde, TULOSTUSTIEDOSTOON);
  EXPECT_EQ(tulostusrivi, 7);
  ASSERT_NE(tulostustiedosto, nullptr);
  ASSERT_EQ(vastaaja.Texts().size(), 1u);
  EXPECT_EQ(vastaaja.shown.back().caption, "Printer selection");
  EXPECT_NE(Loki().find("  except havaittu\r\n"), std::string::npos);
  char rivi[] = "C";
  EXPECT_EQ(Tulosta_Puskuri(1, rivi, 1), 8);
  EXPECT_EQ(Kirjoitettu(), "C\r\n");
}

TEST_F(Tulostus, LopetusPaattaaAvoimenAsiakirjan) {
  ASSERT_EQ(Valitse_Kirjoitin(PD_RETURNDEFAULT), 1);
  pftest::ScriptedResponder vastaaja;
  const std::string pdf = Polku("kesken.pdf");
  vastaaja.QueueFile(pdf);
  char rivi[] = "Yksi";
  tulostusrivi = Tulosta_Puskuri(2, rivi, 0);
  tulostusrivi = Tulosta_Puskuri(1, rivi, 4);
  // The page is finished but the printout is not, as bit 8 is not sent. The document is still
  // open, and Lopeta_Tulostustyo has to end it for the PDF to be complete with its one page.
  Tulosta_Puskuri(4, rivi, 0);
  Lopeta_Tulostustyo();
  EXPECT_EQ(tulostuskohde, EI_TULOSTETA);
  EXPECT_EQ(Pdf_Sivuja(Sisalto(pdf)), 1);
  EXPECT_NE(Loki().find("  Tulostuksia kirjoittimelle:   1, arkkeja: 1/1\r\n"), std::string::npos) << Loki();
}

TEST_F(Tulostus, IlmanOletuskirjoitintaValintaEpaonnistuu) {
  pftest::OfferPdfPrinter(false);
  pftest::ScriptedResponder vastaaja;
  EXPECT_EQ(Valitse_Kirjoitin(PD_RETURNDEFAULT), 0);
  EXPECT_EQ(tulostuskohde, EI_TULOSTETA);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Printer selection");
  // The sink then gives up on the line.
  tulostuskohde = KIRJOITTIMELLE;
  char rivi[] = "X";
  EXPECT_EQ(Tulosta_Puskuri(1, rivi, 1), 32767);
}

}  // namespace
