// The frame of HTML pages: the operator's files with their macros, head,
// page start and end (also split into frames), the class list, the class
// headings and footers, and one whole page read back by an HTML parser.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "classes/kommentit.h"
#include "frame/kehys.h"
#include "frame/listaasetukset.h"
#include "platform/profile.h"
#include "platform/testing.h"
#include "publish/html_rivit.h"
#include "publish/html_sarjat.h"
#include "publish/html_sivu.h"
#include "publish/html_solut.h"
#include "publish/osallistujat.h"
#include "racedata/rivimallit.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/merkisto.h"
#include "racedata/otsikot.h"
#include "racedata/paivamaarat.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostiedosto.h"
#include "support/html_tarkistus.h"
#include "support/testikansio.h"

namespace {

// 5 March 2025 at 09:07:05 on the PC's clock.
void Kiintea_Aika(SYSTEMTIME* aika) {
  *aika = SYSTEMTIME{};
  // The date is the 5th of the 3rd while the race set in SetUp is on the 3rd of the 5th, so a page
  // that mixes up today and the race day, or day and month, fails its test. The assignment to
  // SYSTEMTIME{} first zeroes the fields not named here.
  aika->wYear = 2025, aika->wMonth = 3, aika->wDay = 5, aika->wHour = 9, aika->wMinute = 7, aika->wSecond = 5;
}

// Common ground of the page tests. The page code reads its settings from globals, so the fixture
// saves them, sets known values and puts them back. One page file at a time is open in tiedosto_:
// a test opens it with Avaa, hands the handle to a writer, and gets the finished text from
// Sulje_Ja_Lue.
class HtmlSivu : public Kisatesti {
 protected:
  // The base class is set up first. The old values must be saved before the lines that overwrite
  // them, or TearDown would restore the test's own values and they would leak into the next test.
  void SetUp() override {
    Kisatesti::SetUp();
    kehys_ = HTMLKehys, viivat_ = Sarjaotsikkoviivat, kausi_ = Seuraavakausikk, kisa_aika_ = Kisa_aika;
    kello_ = paivamaarat_sisainen::lue_paikallisaika;
    HTMLKehys = 0, Sarjaotsikkoviivat = 0, Seuraavakausikk = 6, Kisa_aika = 0;
    paivamaarat_sisainen::lue_paikallisaika = Kiintea_Aika;
    std::snprintf(asetustiedosto, sizeof asetustiedosto, "%s", Polku("kisa.ini").c_str());
    // Entry 0 of sarjat stands for the race itself. Its name, code and date are what $KISA$,
    // $KNRO$ and $PVM$ give in the tests below.
    Aseta_Kisa("Kevätkisa", "KK25", 3, 5, 2025);
  }
  void TearDown() override {
    // A test that stopped at a failed ASSERT may have left its page open. A negative handle means
    // that nothing is open, so a test that never called Avaa skips the close.
    if (tiedosto_ >= 0) tiedosto_ = Sulje_Tulostiedosto(tiedosto_, nullptr);
    HTMLKehys = kehys_, Sarjaotsikkoviivat = viivat_, Seuraavakausikk = kausi_, Kisa_aika = kisa_aika_;
    paivamaarat_sisainen::lue_paikallisaika = kello_;
    asetustiedosto[0] = '\0';
    // The profile layer keeps what it read; the next test has another folder.
    WritePrivateProfileString(nullptr, nullptr, nullptr, ini_polku);
    // The base class goes last, in the reverse order of SetUp, after the globals and the profile
    // layer have let go of this test's files.
    Kisatesti::TearDown();
  }

  // Writes straight into entry 0 of sarjat, so a test can call it again to change the race in the
  // middle. The casts cut the day and month to 8 bits and the year to 16, which any real date
  // fits.
  static void Aseta_Kisa(const char* nimi, const char* tunnus, int paiva, int kuukausi, int vuosi) {
    Kopioi_Teksti_Kenttaan(sarjat[0].Classname, nimi, sizeof sarjat[0].Classname);
    Kopioi_Teksti_Kenttaan(sarjat[0].Class, tunnus, sizeof sarjat[0].Class);
    sarjat[0].Racedate_Day = static_cast<std::uint8_t>(paiva);
    sarjat[0].Racedate_Month = static_cast<std::uint8_t>(kuukausi);
    sarjat[0].Racedate_Year = static_cast<std::uint16_t>(vuosi);
  }

  // A file of the operator's in the test folder; its path.
  std::string Tee(const std::string& nimi, const std::string& sisalto) {
    // The unnamed stream is destroyed at the end of the statement, so the file is written and
    // closed before its path is returned. Binary mode keeps CR LF, lone LF and odd bytes just as
    // the test gives them.
    std::ofstream(Polku(nimi), std::ios::binary) << sisalto;
    return Polku(nimi);
  }
  // ASSERT_TRUE makes a fatal failure, but it returns from this helper alone; the calling test
  // goes on without the setting.
  void Aseta(const char* osio, const char* avain, const std::string& arvo) {
    ASSERT_TRUE(WritePrivateProfileString(osio, avain, arvo.c_str(), ini_polku));
  }

  // Opens the page file that the writers append to.
  int Avaa(const std::string& nimi = "sivu.html") {
    // The handle is both stored and returned, so Avaa() can stand as an argument of a writer while
    // Sulje_Ja_Lue and TearDown still know what to close. Opening a name used before starts the
    // page afresh: tests that open sivu.html several times expect just the latest text.
    tiedosto_ = Luo_Tulostiedosto(Polku(nimi).c_str());
    return tiedosto_;
  }
  // Closes the page file and returns a file of the folder as the program's
  // 8-bit text (the byte-order mark checked and dropped).
  std::string Sulje_Ja_Lue(const std::string& nimi = "sivu.html") {
    // The page is closed before it is read, so that nothing written is still on its way to the
    // file. Storing the result of the close in tiedosto_ keeps the member in step with the file's
    // state.
    if (tiedosto_ >= 0) tiedosto_ = Sulje_Tulostiedosto(tiedosto_, nullptr);
    return Lue_8bit(nimi);
  }
  // For pages that are closed already, such as the frameset page, whose handle the page start
  // gives up by itself.
  std::string Lue_8bit(const std::string& nimi) { return Lue_Html_Sivu_8bit(Polku(nimi)); }

  // What the copier writes of the file's content.
  std::string Kopioi(const std::string& sisalto, int tiivista, int otsikkolaji, int* riveja = nullptr) {
    // The template and the copy have the same names on each call, so a test can call this in a
    // loop and each result stands alone.
    const std::string polku = Tee("malli.txt", sisalto);
    const int t = Avaa("kopio.html");
    // EXPECT is used and not ASSERT, because the fatal form needs a function that returns void.
    EXPECT_GE(t, 0);
    const int n = Kopioi_Html_Malli(t, polku.c_str(), tiivista, otsikkolaji);
    if (riveja) *riveja = n;
    return Sulje_Ja_Lue("kopio.html");
  }

  // Tests assign this themselves when the page start has given them another handle, as it does
  // with frames.
  int tiedosto_ = -1;

 private:
  unsigned char kehys_ = 0, viivat_ = 0, kisa_aika_ = 0;
  int kausi_ = 6;
  paivamaarat_sisainen::Paikallisaika kello_ = nullptr;
};

// The icon line is kept apart from the common beginning because a meta file takes its place: the
// heads with a meta file below have no icon link. The three strings must stay in this order, since
// PAA is built from the other two when the program starts.
const std::string PAAN_ALKU =
    "<!DOCTYPE html>\r\n<html lang='fi'>\r\n<head>\r\n"
    "<meta http-equiv='Content-Type' content='text/html; charset=utf-8'>\r\n"
    "<meta name='viewport' content='width=device-width, initial-scale=1.0'>\r\n"
    "<meta name='GENERATOR' content='Vantra'>\r\n";
const std::string IKONI = "<link rel='icon' type='image/x-icon' href='https://www.vantra.fi/favicon.ico'>\r\n";
const std::string PAA = PAAN_ALKU + IKONI + "<title>Kevätkisa</title>\r\n</head>\r\n";

// ---- The copier of the operator's files ----------------------------------------------

TEST_F(HtmlSivu, MakrotKorvataanRivinKopiossa) {
  // Title kind 0 gives the start list title and 2 the entries; 1 and 5 both give the results. A
  // macro needs a '$' at each end and a name that begins some entry, so $Pv$ works as $PVM$ and
  // the empty name in $$ gives the race name. $KISAT$ is longer than the entry and stays as text.
  // A '$' that opens no macro is written as it is, and the search goes on behind it, which is why
  // the $KISA$ after the long text is still found.
  struct Tapaus {
    const char* rivi;
    int tiivista, otsikkolaji;
    const char* odotettu;
  } tapaukset[] = {
      {"Tulokset $KISA$, $PVM$", 0, 1, "Tulokset Kevätkisa,  3. 5.2025\r\n"},
      {"$$", 0, 1, "Kevätkisa\r\n"},
      {"100$ and 200$", 0, 1, "100$ and 200$\r\n"},
      {"$kisa$ $Pv$ $knro$", 0, 1, "Kevätkisa  3. 5.2025 KK25\r\n"},  // any case, a name's beginning
      {"$TANAAN$ klo $NYT$", 0, 1, "5.3.2025 klo 09:07\r\n"},
      {"$OTSI$", 0, 0, "L Ä H T Ö L I S T A\r\n"},
      {"$OTSI$", 0, 2, "Ilmoittautuneet\r\n"},
      {"$OTSI$", 0, 1, "T U L O K S E T\r\n"},
      {"$OTSI$", 0, 5, "T U L O K S E T\r\n"},
      {"$X$ $KISAT$ $ $", 0, 1, "$X$ $KISAT$ $ $\r\n"},  // no entry begins so
      {"a$KISA", 0, 1, "a$KISA\r\n"},                       // no closing '$'
      {"$KISA$$KISA$", 0, 1, "KevätkisaKevätkisa\r\n"},
      {"$ abcdefghijklmnopqrstuvwxyz012345$KISA$", 0, 1, "$ abcdefghijklmnopqrstuvwxyz012345Kevätkisa\r\n"},
      {"  <b>$KISA$</b>  \t", 0, 1, "  <b>Kevätkisa</b>\r\n"},  // the operator's markup as it stands
      {"  <b>$KISA$</b>  \t", 1, 1, "<b>Kevätkisa</b>\r\n"},
      {"   ", 0, 1, "\r\n"},
      {"   ", 1, 1, ""},
      {"", 0, 1, "\r\n"},
      {"", 1, 1, ""},
  };
  // The second line, x, shows that the macro line was ended exactly once, and that a line dropped
  // by trimming leaves no empty line behind.
  for (const auto& t : tapaukset) {
    // A file of one line (three bytes at least, or the probe calls it too short).
    EXPECT_EQ(Kopioi(std::string(t.rivi) + "\r\nx\r\n", t.tiivista, t.otsikkolaji),
              std::string(t.odotettu) + "x\r\n")
        << t.rivi << " tiivista " << t.tiivista;
  }
}

// The season is the race year, or the year after it once the race month has reached
// Seuraavakausikk. With the limit 6, 31 May 2025 gives 2025 and 1 June 2025 gives 2026; with the
// limit 9, August still gives 2025. The day of the month plays no part.
TEST_F(HtmlSivu, KausiVaihtuuSeuraavakausikkKuussa) {
  struct Tapaus {
    int paiva, kuukausi, raja;
    const char* odotettu;
  } tapaukset[] = {
      {10, 8, 6, "2026\r\n"}, {10, 3, 6, "2025\r\n"}, {1, 6, 6, "2026\r\n"}, {31, 5, 6, "2025\r\n"}, {10, 8, 9, "2025\r\n"},
  };
  for (const auto& t : tapaukset) {
    // The clock stays in March 2025 throughout, so the 2026 results can come from nothing but the
    // race date.
    Aseta_Kisa("Kevätkisa", "KK25", t.paiva, t.kuukausi, 2025);
    Seuraavakausikk = t.raja;
    EXPECT_EQ(Kopioi("$kausi$\r\n", 0, 1), t.odotettu) << t.paiva << "." << t.kuukausi << " raja " << t.raja;
  }
}

// Values put in by macros are escaped, while the markup around them in the operator's file is not:
// the file's own <p> stays a tag, but the <b> in the race name becomes text. All five special
// characters are tried, the two kinds of quote included.
TEST_F(HtmlSivu, KisanTiedotMakroissaOvatHtmlTekstia) {
  Aseta_Kisa("Kisa <b>&'\"", "<K&K>", 3, 5, 2025);
  EXPECT_EQ(Kopioi("<p>$KISA$ $KNRO$</p>\r\n", 0, 1), "<p>Kisa &lt;b&gt;&amp;&apos;&quot; &lt;K&amp;K&gt;</p>\r\n");
}

TEST_F(HtmlSivu, RivitLasketaanJaKoodausMuunnetaan) {
  // No call below should return -9, so a count that was never stored would show.
  int riveja = -9;
  // Empty lines count only without trimming; a line of blanks counts either way.
  EXPECT_EQ(Kopioi("a\r\n\r\n  \r\nb\n", 1, 1, &riveja), "a\r\nb\r\n");
  // The file has four lines: a, an empty one, one of two blanks, and b. With trimming the blank
  // line is counted but not written, so the count is 3 though the page has two lines. It can't be
  // taken as the number of lines written.
  EXPECT_EQ(riveja, 3);
  EXPECT_EQ(Kopioi("a\r\n\r\n  \r\nb\n", 0, 1, &riveja), "a\r\n\r\n\r\nb\r\n");
  // Without trimming all four lines are written and counted. The blanks at the end of the third
  // are dropped even so, and the lone LF after b becomes CR LF.
  EXPECT_EQ(riveja, 4);
  // UTF-8 with and without the mark, and 8-bit text, all give the same page.
  EXPECT_EQ(Kopioi("\xEF\xBB\xBF" "K\xC3\xA4pyl\xC3\xA4 $KISA$\r\n", 0, 1, &riveja), "Käpylä Kevätkisa\r\n");
  EXPECT_EQ(riveja, 1);
  // Here the letter ä is the two bytes C3 A4, on the next line the single byte E4. With no mark at
  // the start, the copier has to tell the two encodings apart from the bytes themselves.
  EXPECT_EQ(Kopioi("K\xC3\xA4pyl\xC3\xA4\r\n", 0, 1), "Käpylä\r\n");
  EXPECT_EQ(Kopioi("K\xE4pyl\xE4\r\n", 0, 1), "Käpylä\r\n");
  // A line longer than 260 characters goes on as the next line.
  const std::string pitka(300, 'p');
  // 300 characters are cut into 260 and 40. Each piece gets its own CR LF and counts as a line,
  // hence 2.
  EXPECT_EQ(Kopioi(pitka + "\r\n", 0, 1, &riveja), std::string(260, 'p') + "\r\n" + std::string(40, 'p') + "\r\n");
  EXPECT_EQ(riveja, 2);
}

TEST_F(HtmlSivu, PuuttuvaTiedostoNaytetaanJaLyhytOhitetaan) {
  // Collects the messages that would be shown to the operator, so it must exist before the first
  // call that may show one.
  pftest::ScriptedResponder vastaaja;
  const int t = Avaa();
  ASSERT_GE(t, 0);
  const std::string puuttuva = Polku("ei_ole.html");
  // A file that can't be found gives -1 and one message, whose caption is the path, so the
  // operator sees which setting is wrong.
  EXPECT_EQ(Kopioi_Html_Malli(t, puuttuva.c_str(), 0, 1), -1);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, puuttuva);
  // Two bytes are below the shortest length accepted. The result is -2, and the count of messages
  // stays at one, so a file this short is passed over in silence.
  EXPECT_EQ(Kopioi_Html_Malli(t, Tee("lyhyt.html", "ab").c_str(), 0, 1), -2);
  EXPECT_EQ(vastaaja.shown.size(), 1u);
  // Neither failure leaves anything on the page.
  EXPECT_EQ(Sulje_Ja_Lue(), "");
}

// ---- Head, page start and end ----------------------------------------------------------

TEST_F(HtmlSivu, PaaIlmanTiedostojaJaKisanNimiOtsikkona) {
  Aseta_Kisa("Kisa & <Co>", "KK25", 3, 5, 2025);
  // With no meta file from the caller and no settings in the section, the head falls back on the
  // standard icon, and the title is the race name, escaped.
  Kirjoita_Html_Head(Avaa(), nullptr, "Tulostus", 1);
  EXPECT_EQ(Sulje_Ja_Lue(), PAAN_ALKU + IKONI + "<title>Kisa &amp; &lt;Co&gt;</title>\r\n</head>\r\n");
}

TEST_F(HtmlSivu, PaanMetaJaTyylitiedostot) {
  // The empty first line and the indent are there to tell a trimmed copy from an untrimmed one,
  // and $OTSI$ shows which title kind reached the copier.
  Tee("meta.txt", "\r\n  <meta name='kuvaus' content='$OTSI$'>\r\n");
  Tee("tyyli.css", "<style>\r\n\r\n  td { color: red; }\r\n</style>\r\n");
  Aseta("Sivu", "Meta", Polku("meta.txt"));
  Aseta("Sivu", "HTMLTyyli", Polku("tyyli.css"));
  // The section's meta file: trimmed, with the caller's title kind.
  Kirjoita_Html_Head(Avaa(), nullptr, "Sivu", 0);
  // The style file comes after the title and is trimmed too: its empty line and the indent of the
  // td rule are gone.
  EXPECT_EQ(Sulje_Ja_Lue(), PAAN_ALKU +
                                "<meta name='kuvaus' content='L Ä H T Ö L I S T A'>\r\n"
                                "<title>Kevätkisa</title>\r\n"
                                "<style>\r\ntd { color: red; }\r\n</style>\r\n"
                                "</head>\r\n");
  // The caller's meta file wins: as it stands, title kind 1.
  Kirjoita_Html_Head(Avaa(), Polku("meta.txt").c_str(), "Sivu", 0);
  EXPECT_EQ(Sulje_Ja_Lue(), PAAN_ALKU +
                                "\r\n  <meta name='kuvaus' content='T U L O K S E T'>\r\n"
                                "<title>Kevätkisa</title>\r\n"
                                "<style>\r\ntd { color: red; }\r\n</style>\r\n"
                                "</head>\r\n");
  // Paths of 5 characters or fewer do not count; the icon address is a setting.
  Aseta("Lyhyt", "Meta", "a.txt");
  // The page's section is Lyhyt, yet the icon is found here: the section Oletus is used for a
  // setting that the page's own section lacks.
  Aseta("Oletus", "HTMLIkoni", "/kuvat/ikoni.ico");
  // Both a.txt and b.txt have exactly 5 characters, the longest path that is still ignored, so the
  // head is built as if no meta file were named.
  Kirjoita_Html_Head(Avaa(), "b.txt", "Lyhyt", 0);
  EXPECT_EQ(Sulje_Ja_Lue(), PAAN_ALKU +
                                "<link rel='icon' type='image/x-icon' href='/kuvat/ikoni.ico'>\r\n"
                                "<title>Kevätkisa</title>\r\n</head>\r\n");
}

TEST_F(HtmlSivu, SivunAlunOtsikkoListalajista) {
  // The list kind picks the title. Kinds 20 and 99 have no title of their own and give an empty h3
  // under the race name, while kind 0 leaves out both heading lines. Kinds 4 and 9 add today's
  // date and time from the clock.
  struct Tapaus {
    int listalaji;
    const char* otsikko;  // null: no title lines at all
  } tapaukset[] = {
      {1, "L Ä H T Ö L I S T A"},   {2, "L Ä H T Ö L I S T A"},   {3, "L Ä H T Ö L I S T A"},
      {15, "L Ä H T Ö L I S T A"},  {4, "Ilmoittautuneet 5.3.2025 09:07"},
      {9, "Ilmoittautuneet 5.3.2025 09:07"}, {21, "T U L O K S E T"}, {22, "T U L O K S E T"},
      {34, "T U L O K S E T"},      {24, "Väliajat"},              {28, "Hirvenhiihto/juoksu"},
      {29, "Hirvenhiihto/juoksu"},  {33, "OSUUSTILANNE"},          {35, "Seurojen pistetilanne"},
      {37, "Y H T E I S T U L O S"}, {20, ""},                     {99, ""},
      {0, nullptr},
  };
  for (const auto& t : tapaukset) {
    int tiedosto = Avaa();
    // The handle goes in by address because the page start may replace it, as it does when the
    // page is split into frames. Here, with HTMLKehys 0, it must come back unchanged.
    Kirjoita_HTML_Sivun_Alku(&tiedosto, t.listalaji, nullptr, "Tulostus", nullptr, 1);
    EXPECT_EQ(tiedosto, tiedosto_);
    // The body and the div are left open on purpose: Kirjoita_HTML_Sivun_Loppu writes their end
    // tags, so the two calls belong together on a page.
    std::string odotettu = PAA + "<body>\r\n<div id='sarjaluettelo' class='urhe'>\r\n";
    if (t.otsikko)
      odotettu += std::string("<h1 style='text-align:center'>Kevätkisa</h1>\r\n<h3 style='text-align:center'>") +
                  t.otsikko + "</h3>\r\n";
    EXPECT_EQ(Sulje_Ja_Lue(), odotettu) << "listalaji " << t.listalaji;
  }
}

// The operator's label texts are escaped on a page like race data.
TEST_F(HtmlSivu, OmatOtsikotSivullaHtmlTekstina) {
  char kielisivu_ennen[sizeof kielisivu];
  std::snprintf(kielisivu_ennen, sizeof kielisivu_ennen, "%s", kielisivu);
  // The destructor puts the old value back even when an ASSERT leaves the test early; TearDown
  // does not restore kielisivu. The saved copy is declared before this object, so it still exists
  // when the destructor reads it.
  struct Palautus {
    const char* ennen;
    ~Palautus() { std::snprintf(kielisivu, sizeof kielisivu, "%s", ennen); }
  } palautus{kielisivu_ennen};
  // kielisivu names the section of the settings file where label texts are looked up. The key TUOT
  // then replaces the results title, and Kisansarjat the words before the class links.
  std::snprintf(kielisivu, sizeof kielisivu, "%s", "Otsikot");
  ASSERT_TRUE(WritePrivateProfileString("Otsikot", "TUOT", "Tulokset & <b>", ini_polku));
  ASSERT_TRUE(WritePrivateProfileString("Otsikot", "Kisansarjat", "Sarjat & luokat", ini_polku));
  int tiedosto = Avaa();
  Kirjoita_HTML_Sivun_Alku(&tiedosto, 21, nullptr, "Tulostus", nullptr, 1);
  EXPECT_NE(Sulje_Ja_Lue().find("<h3 style='text-align:center'>Tulokset &amp; &lt;b&gt;</h3>\r\n"),
            std::string::npos);
  // The same label reaches the page by two ways, the page start and the $OTSI$ macro, and must be
  // escaped in both.
  EXPECT_EQ(Kopioi("<p>$OTSI$</p>\r\n", 0, 1), "<p>Tulokset &amp; &lt;b&gt;</p>\r\n");
  const int s = Tee_Testisarja("H21");
  // A class with no competitors is left out of the class list, so the count has to be set for the
  // link to appear.
  sarjat[s].Athletes = 2;
  const std::int16_t lista[] = {static_cast<std::int16_t>(s), -1};
  Kirjoita_Sarjaluettelo_HTML(Avaa(), 21, lista, 0, 0, 0);
  EXPECT_EQ(Sulje_Ja_Lue(), "<div class='SARJALUETTELO'><a name=\"Sarjat\"><b>Sarjat &amp; luokat: </b></a>" +
                                std::string("<a href=\"#H21\">H21</a></div>\r\n"));
}

TEST_F(HtmlSivu, SivunAlunYlatunnisteFonttiJaOnload) {
  Tee("ylä.html", "<div class='banneri'>\r\n  <h2>Tulokset $KISA$, $PVM$</h2>\r\n</div>\r\n");
  Aseta("Oma", "HTMLHeader", Polku("ylä.html"));
  Aseta("Oma", "HTMLFont", "Arial");
  int tiedosto = Avaa();
  // The onload text goes into the body tag. Kind 21 would give a results title, but the header
  // file takes its place.
  Kirjoita_HTML_Sivun_Alku(&tiedosto, 21, nullptr, "Oma", "alusta()", 1);
  // The header replaces the title lines and is copied as it stands.
  EXPECT_EQ(Sulje_Ja_Lue(), PAA +
                                "<body onload='alusta()'>\r\n<font face=\"Arial\">\r\n"
                                "<div id='sarjaluettelo' class='urhe'>\r\n"
                                "<div class='banneri'>\r\n  <h2>Tulokset Kevätkisa,  3. 5.2025</h2>\r\n</div>\r\n");
  // A font face counts from 4 characters (the settings file drops blanks at either end).
  for (const char* fontti : {"Ari", "   "}) {
    // Ari is one character short. The three blanks are long enough as written but come back from
    // the settings as nothing. Neither may produce a font tag.
    Aseta("Fontti", "HTMLFont", fontti);
    tiedosto = Avaa();
    Kirjoita_HTML_Sivun_Alku(&tiedosto, 0, nullptr, "Fontti", nullptr, 1);
    EXPECT_EQ(Sulje_Ja_Lue(), PAA + "<body>\r\n<div id='sarjaluettelo' class='urhe'>\r\n") << fontti;
  }
}

TEST_F(HtmlSivu, SivunLoppu) {
  // Without a footer file the page ends with the logo line. The end tags for the div, body and
  // html follow, and no line break comes after the last.
  Kirjoita_HTML_Sivun_Loppu(Avaa(), "Tulostus", 1);
  EXPECT_EQ(Sulje_Ja_Lue(), "<p class='logo'>Vantra</p></div>\r\n</body></html>");

  Tee("ala.html", "<p>$KISA$ $KNRO$</p>\r\n\r\n");
  Aseta("Oma", "HTMLFooter", Polku("ala.html"));
  Aseta("Oma", "HTMLFont", "Verdana");
  Sarjaotsikkoviivat = 1;
  // The section must be the one given to the page start: HTMLFont makes the start write the font
  // tag and this call close it. The footer file replaces the logo and keeps its empty last line,
  // and Sarjaotsikkoviivat adds the rule before the end of the body.
  Kirjoita_HTML_Sivun_Loppu(Avaa(), "Oma", 1);
  EXPECT_EQ(Sulje_Ja_Lue(), "<p>Kevätkisa KK25</p>\r\n\r\n</div>\r\n</font>\r\n<hr></body></html>");
}

// ---- The frameset variant --------------------------------------------------------------

TEST_F(HtmlSivu, KehysjakoKolmeenTiedostoon) {
  // With frames on, one page becomes a frameset file, a title frame (ending _o) and a list frame
  // (ending _t), named after the page file.
  HTMLKehys = 1;
  const int h21 = Tee_Testisarja("H21");
  const int d21 = Tee_Testisarja("D21");
  ASSERT_GT(h21, 0);
  ASSERT_GT(d21, 0);
  sarjat[h21].Athletes = 3, sarjat[d21].Athletes = 1;
  int tiedosto = Avaa("tulos.html");
  ASSERT_GE(tiedosto, 0);
  // This call writes the whole frameset page, closes it and puts the handle of the title frame
  // into tiedosto. Whatever the caller writes next goes to tulos_o.html.
  Kirjoita_HTML_Sivun_Alku(&tiedosto, 21, nullptr, "Tulostus", nullptr, 1);
  // The page file is closed: the title frame is what the caller closes now.
  tiedosto_ = tiedosto;
  ASSERT_GE(tiedosto, 0);
  const std::int16_t lista[] = {static_cast<std::int16_t>(h21), static_cast<std::int16_t>(d21), -1};
  // The class list stands in the title frame, so each link needs the file name of the list frame
  // and target kisa; a bare #H21 would look for the class in the title frame itself.
  Kirjoita_Sarjaluettelo_HTML(tiedosto, 21, lista, 80, 0, 0);
  // The page file: the head and the frameset of the two frames.
  EXPECT_EQ(Lue_8bit("tulos.html"),
            PAA +
                "<frameset cols=\"*\" rows=\"150,554\" frameborder=\"yes\">\r\n"
                "<frame name=\"otsi\" src=\"tulos_o.html\" \r\n"
                "marginWidth=\"0\" marginHeight=\"0\" frameborder=\"no\" scrolling=\"no\" noResize>\r\n"
                "<frame name=\"kisa\" src=\"tulos_t.html\" \r\n"
                "marginWidth=\"0\" marginHeight=\"0\" frameborder=\"no\" scrolling=\"auto\" noResize>\r\n"
                "</frameset></html>");
  // The title frame: its own head, smaller race name, the links into the list frame.
  const std::string otsikkokehys = Sulje_Ja_Lue("tulos_o.html");
  // The page is compared in pieces, its beginning here and its end below, so the column headings
  // in between can change without breaking this test.
  EXPECT_EQ(otsikkokehys.substr(0, PAA.size()), PAA);
  const std::string runko =
      "<body>\r\n<div id='sarjaluettelo' class='urhe'>\r\n"
      "<h3 style='text-align:center'>Kevätkisa</h3>\r\n"
      "<h3 style='text-align:center'>T U L O K S E T</h3>\r\n"
      "<div class='SARJALUETTELO'><a name=\"Sarjat\"><b>Kilpailun sarjat: </b></a>"
      "<a href=\"tulos_t.html#H21\" target=\"kisa\">H21</a>; "
      "<a href=\"tulos_t.html#D21\" target=\"kisa\">D21</a></div>\r\n<pre>\r\n";
  // substr throws if it starts beyond the end of the string; this check makes a short page a plain
  // failure instead.
  ASSERT_GE(otsikkokehys.size(), PAA.size() + runko.size());
  EXPECT_EQ(otsikkokehys.substr(PAA.size(), runko.size()), runko);
  // The column headings of a result list end it.
  EXPECT_EQ(otsikkokehys.substr(otsikkokehys.size() - 8), "</pre>\r\n");
}

TEST_F(HtmlSivu, KehysjakoAlihakemistossaJaIlmanPaatetta) {
  HTMLKehys = 1;
  std::filesystem::create_directory(Polku("verkko"));
  // The name has no ending and lies in a folder of its own, so _o and _t go at the very end of it.
  int tiedosto = Avaa("verkko/lista");
  Kirjoita_HTML_Sivun_Alku(&tiedosto, 1, nullptr, "Tulostus", nullptr, 0);
  tiedosto_ = tiedosto;
  const std::string sivu = Lue_8bit("verkko/lista");
  // The frame names carry no folder, because a browser resolves them from where the page itself
  // lies. The file is still created beside the page, as the last line of the test shows.
  EXPECT_NE(sivu.find("src=\"lista_o\""), std::string::npos) << sivu;
  EXPECT_NE(sivu.find("src=\"lista_t\""), std::string::npos) << sivu;
  EXPECT_EQ(Sulje_Ja_Lue("verkko/lista_o").substr(0, PAA.size()), PAA);
}

TEST_F(HtmlSivu, ListakehysOtsikkokehyksenRinnalla) {
  struct Tapaus {
    const char* otsikkokehys;
    const char* listakehys;
  };
  // An _o just before the ending becomes _t; any other name gets _t added there. The ending starts
  // at the last point of the file name itself: the point in the folder v.1 does not count, nor
  // does the one that begins .piilo.
  const Tapaus tapaukset[] = {
      {"tulos_o.html", "tulos_t.html"},
      {"/kisa/verkko/lista_o", "/kisa/verkko/lista_t"},
      {"/kisa/v.1/tulos_o.htm", "/kisa/v.1/tulos_t.htm"},
      {"a.b_o.html", "a.b_t.html"},
      // A name that is no title frame's gets the ending added.
      {"sivu.html", "sivu_t.html"},
      {"/kisa/v.1/sivu", "/kisa/v.1/sivu_t"},
      {".piilo", ".piilo_t"},
  };
  for (const Tapaus& t : tapaukset) EXPECT_EQ(Listakehyksen_Polku(t.otsikkokehys), t.listakehys) << t.otsikkokehys;
}

TEST_F(HtmlSivu, LuettelonLinkitListakehykseenMyosMuustaTiedostosta) {
  HTMLKehys = 1;
  const int h21 = Tee_Testisarja("H21");
  ASSERT_GT(h21, 0);
  sarjat[h21].Athletes = 1;
  const std::int16_t lista[] = {static_cast<std::int16_t>(h21), -1};
  // The page start is not called here, so the file is no title frame. The links still go to the
  // list frame, whose name is made from the open file's: sivu.html gives sivu_t.html.
  Kirjoita_Sarjaluettelo_HTML(Avaa("sivu.html"), 21, lista, 0, 0, 0);
  const std::string sivu = Sulje_Ja_Lue("sivu.html");
  EXPECT_NE(sivu.find("<a href=\"sivu_t.html#H21\" target=\"kisa\">H21</a>"), std::string::npos) << sivu;
}

// ---- The class list ----------------------------------------------------------------------

class Sarjaluettelo : public HtmlSivu {
 protected:
  void SetUp() override {
    HtmlSivu::SetUp();
    // Classes of 5, 8, 3 and so on characters, each with competitors.
    for (const char* koodi : {"H21", "D21", "H35", "D35", "H40", "D40", "H45", "D45", "H50", "D50", "H55", "D55",
                              "H60", "D60", "H65", "D65", "H70", "D70", "H75", "D75"}) {
      const int s = Tee_Testisarja(koodi);
      // Index 0 belongs to the race, so a class that was really added has an index above it.
      ASSERT_GT(s, 0);
      sarjat[s].Athletes = 2;
      lista_.push_back(static_cast<std::int16_t>(s));
    }
    // The writer gets a bare pointer from data() and no length; -1 is what ends the list.
    lista_.push_back(-1);
  }
  std::vector<std::int16_t> lista_;
};

// The link expected on a page without frames. The code is not escaped here, so this suits codes of
// letters and digits alone.
std::string Linkki(const char* koodi) { return std::string("<a href=\"#") + koodi + "\">" + koodi + "</a>"; }

TEST_F(Sarjaluettelo, RiviKatkeaaKunLaskuriYlittaaLeveyden) {
  Kirjoita_Sarjaluettelo_HTML(Avaa(), 21, lista_.data(), 80, 0, 0);
  // "Kilpailun sarjat" is 16; each link adds 3 + 2: over 80 at the 13th link.
  std::string odotettu = "<div class='SARJALUETTELO'><a name=\"Sarjat\"><b>Kilpailun sarjat: </b></a>";
  const char* koodit[] = {"H21", "D21", "H35", "D35", "H40", "D40", "H45", "D45", "H50", "D50",
                          "H55", "D55", "H60", "D60", "H65", "D65", "H70", "D70", "H75", "D75"};
  // After 12 links the counter is 16 + 12 * 5 = 76, after the 13th it is 81, so the break follows
  // the link with i == 12. The next one starts a line and gets no separator. The seven links left
  // get no further break, which shows that the counting starts again after one.
  for (int i = 0; i < 20; ++i) {
    if (i != 0 && i != 13) odotettu += "; ";
    odotettu += Linkki(koodit[i]);
    if (i == 12) odotettu += "<br>\r\n";
  }
  odotettu += "</div>\r\n";
  EXPECT_EQ(Sulje_Ja_Lue(), odotettu);
}

TEST_F(Sarjaluettelo, HakulistaTaulukossaJaTyhjatSarjatPois) {
  // The -1 in the middle ends the list, so the class behind it must not appear.
  const std::int16_t lista[] = {lista_[0], lista_[1], lista_[2], -1, lista_[3]};
  sarjat[lista_[1]].Athletes = 0;
  // A column count of 7 makes the list a table row spanning 7 columns, and the last argument turns
  // the links into list items. D21 has no competitors and leaves no empty item behind.
  Kirjoita_Sarjaluettelo_HTML(Avaa(), 21, lista, 0, 7, 1);
  EXPECT_EQ(Sulje_Ja_Lue(),
            "<tr class='SARJALUETTELO'><td colspan='7'><a name=\"Sarjat\"><b>Kilpailun sarjat: </b></a>"
            "<ul id='Sarjat' class='haku'>\r\n<li>" + Linkki("H21") + "</li>\r\n<li>" + Linkki("H35") +
                "</li>\r\n</ul></td></tr>\r\n");
  // No line width: one line however long.
  Kirjoita_Sarjaluettelo_HTML(Avaa(), 21, lista_.data(), 0, 0, 0);
  EXPECT_EQ(Sulje_Ja_Lue().find("<br>"), std::string::npos);
}

TEST_F(Sarjaluettelo, LuokkakoodiLinkissaOnHtmlTekstia) {
  Kopioi_Teksti_Kenttaan(sarjat[lista_[0]].Class, "A&B<'>", sizeof sarjat[0].Class);
  const std::int16_t lista[] = {lista_[0], -1};
  Kirjoita_Sarjaluettelo_HTML(Avaa(), 21, lista, 0, 0, 0);
  // The code is escaped in both places, the address and the visible text.
  EXPECT_EQ(Sulje_Ja_Lue(), "<div class='SARJALUETTELO'><a name=\"Sarjat\"><b>Kilpailun sarjat: </b></a>"
                            "<a href=\"#A&amp;B&lt;&apos;&gt;\">A&amp;B&lt;&apos;&gt;</a></div>\r\n");
}

TEST_F(Sarjaluettelo, VirtuaalisarjaVainJasenineen) {
  // A combined class counts its members, not its own competitors.
  const int tyhja = lista_[0], jasenellinen = lista_[2];
  for (int v : {tyhja, jasenellinen}) {
    // Clears the type bits and then sets the combined type, so the other flags in LiputB stay as
    // they were.
    sarjat[v].LiputB = (sarjat[v].LiputB & ~SARJA_B_TYYPPI_MASKI) | SARJATYYPPI_VIRTUAALI;
    // If the class's own count were used, the 5 would put both classes on the list. Only the one
    // that gets a member below may appear.
    sarjat[v].Athletes = 5;
  }
  const int karsina = Lisaa_Kilpailija(lista_[1], 12, "Rinne Aamu", 0);
  ASSERT_GE(karsina, 0);
  // The call returns the competitor's own index when the addition succeeds.
  ASSERT_EQ(Lisaa_Virtuaalisarjaan(jasenellinen, karsina), karsina);
  const std::int16_t lista[] = {lista_[0], lista_[1], lista_[2], -1};
  Kirjoita_Sarjaluettelo_HTML(Avaa(), 21, lista, 0, 0, 0);
  // H21 is missing although its Athletes is 5, since it has no members. D21 is an ordinary class
  // and goes by its own count, and H35 appears through its single member.
  EXPECT_EQ(Sulje_Ja_Lue(), "<div class='SARJALUETTELO'><a name=\"Sarjat\"><b>Kilpailun sarjat: </b></a>" +
                                Linkki("D21") + "; " + Linkki("H35") + "</div>\r\n");
}

// ---- Class anchor, heading and footer ----------------------------------------------------

class Sarjaosat : public HtmlSivu {
 protected:
  void SetUp() override {
    HtmlSivu::SetUp();
    sarja_ = Tee_Testisarja("M21");
    // The first class added to an empty table gets index 1. Any other number would mean that
    // classes were left over from an earlier test.
    ASSERT_EQ(sarja_, 1);
    Kopioi_Teksti_Kenttaan(sarjat[sarja_].Classname, "Miehet <A>", sizeof sarjat[0].Classname);
  }
  int sarja_ = -1;
};

TEST_F(Sarjaosat, AnkkuriJaOtsikko) {
  Kirjoita_Sarjan_Ankkuri(Avaa(), sarja_);
  EXPECT_EQ(Sulje_Ja_Lue(), "<a name=\"M21\">M21</a>");

  Kirjoita_Html_Sarjaotsikko(Avaa(), sarja_);
  EXPECT_EQ(Sulje_Ja_Lue(), "<div class='SARJA'>\r\n<h4><a name=\"M21\">M21</a>  Miehet &lt;A&gt;  </h4></div>\r\n");

  Sarjaotsikkoviivat = 1;
  // The result is the number of comment lines stored. The comment is written after the heading's
  // div, each line escaped and ended with CR LF, and Sarjaotsikkoviivat puts the rule before the
  // heading.
  ASSERT_EQ(Tallenna_Sarjan_Kommentti(sarja_, "Lähtö <klo 10>\r\nMaali & palkinnot"), 2);
  Kirjoita_Html_Sarjaotsikko(Avaa(), sarja_);
  EXPECT_EQ(Sulje_Ja_Lue(), "<hr>\r\n<div class='SARJA'>\r\n<h4><a name=\"M21\">M21</a>  Miehet &lt;A&gt;  </h4></div>\r\n"
                            "Lähtö &lt;klo 10&gt;\r\nMaali &amp; palkinnot\r\n");
}

TEST_F(Sarjaosat, OtsikkorivinSarakkeetJaKommentti) {
  // The row is split into two cells that together span sarakkeita columns. The first takes
  // etusarakkeita, but at least 1, so 0 and -2 both give 1 + 8 of 9. The extra text follows the
  // name after a comma; without it two blanks stand there.
  struct Tapaus {
    int sarakkeita, etusarakkeita;
    const char* lisateksti;
    const char* odotettu;
  } tapaukset[] = {
      {9, 3, nullptr,
       "<tr class='SARJA'><td colspan='3'><a name=\"M21\">M21</a></td><td colspan='6'>Miehet &lt;A&gt;  </td></tr>\r\n"},
      {9, 0, nullptr,
       "<tr class='SARJA'><td colspan='1'><a name=\"M21\">M21</a></td><td colspan='8'>Miehet &lt;A&gt;  </td></tr>\r\n"},
      {9, -2, "tilanne 3. osuudella",
       "<tr class='SARJA'><td colspan='1'><a name=\"M21\">M21</a></td><td colspan='8'>Miehet &lt;A&gt;,tilanne 3. "
       "osuudella</td></tr>\r\n"},
      {5, 2, "<ote>",
       "<tr class='SARJA'><td colspan='2'><a name=\"M21\">M21</a></td><td colspan='3'>Miehet &lt;A&gt;,&lt;ote&gt;"
       "</td></tr>\r\n"},
  };
  for (const auto& t : tapaukset) {
    // The return value is the number of columns the row covers, the same as was asked for.
    EXPECT_EQ(Kirjoita_Sarjan_Otsikkorivi_HTML(Avaa(), sarja_, t.sarakkeita, t.etusarakkeita, t.lisateksti),
              t.sarakkeita);
    EXPECT_EQ(Sulje_Ja_Lue(), t.odotettu) << t.etusarakkeita;
  }
  // A comment adds a second row of class MAINOS with the same split of 3 and 6, its first cell
  // empty so that the text lines up under the class name.
  ASSERT_EQ(Tallenna_Sarjan_Kommentti(sarja_, "Ei <tulosta>"), 1);
  Kirjoita_Sarjan_Otsikkorivi_HTML(Avaa(), sarja_, 9, 3, nullptr);
  EXPECT_EQ(Sulje_Ja_Lue(),
            "<tr class='SARJA'><td colspan='3'><a name=\"M21\">M21</a></td><td colspan='6'>Miehet &lt;A&gt;  </td>"
            "</tr>\r\n<tr class='MAINOS'><td colspan='3'></td><td colspan='6'>Ei &lt;tulosta&gt;\r\n</td></tr>\r\n");
}

TEST_F(Sarjaosat, AlatunnisteSarjanTiedostostaTaiYleisesta) {
  pftest::ScriptedResponder vastaaja;
  Tee("footer_M21.html", "<p>M21: $KISA$</p>\r\n");
  Tee("footer_.html", "<p>Kaikki</p>\r\n");
  // $SARJA$ in the path stands for the class code: M21 gives footer_M21.html. The general file is
  // the same path with nothing in that place, footer_.html.
  Aseta("Tulostus", "HTMLClassFooter", Polku("footer_$SARJA$.html"));
  Kirjoita_Sarjan_Alatunniste_HTML(sarja_, Avaa(), "Tulostus", 0, 1);
  EXPECT_EQ(Sulje_Ja_Lue(), "<p>M21: Kevätkisa</p>\r\n");
  // Inside a table the footer is a MAINOS row.
  Kirjoita_Sarjan_Alatunniste_HTML(sarja_, Avaa(), "Tulostus", 6, 1);
  EXPECT_EQ(Sulje_Ja_Lue(), "<tr class='MAINOS'>\r\n<td colspan='6'>\r\n<p>M21: Kevätkisa</p>\r\n</td></tr>\r\n");
  // Another class has no file of its own: the general one, and no message.
  const int h21 = Tee_Testisarja("H21");
  Kirjoita_Sarjan_Alatunniste_HTML(h21, Avaa(), "Tulostus", 0, 1);
  EXPECT_EQ(Sulje_Ja_Lue(), "<p>Kaikki</p>\r\n");
  // A class file without lines counts as none.
  Tee("footer_H21.html", "");
  Kirjoita_Sarjan_Alatunniste_HTML(h21, Avaa(), "Tulostus", 0, 1);
  EXPECT_EQ(Sulje_Ja_Lue(), "<p>Kaikki</p>\r\n");
  // The text after << is built only when the check fails, so Texts()[0] is not read while the list
  // is empty.
  EXPECT_TRUE(vastaaja.shown.empty()) << vastaaja.Texts()[0];
}

TEST_F(Sarjaosat, AlatunnisteenSarjakoodiTiedostonimessaTurvallinen) {
  pftest::ScriptedResponder vastaaja;
  // Beside each safe name lies the file that the code taken as it stands would reach.
  std::filesystem::create_directories(Polku("footer_M"));
  // This folder makes x/footer_../ulos.html a real path, the one that the code ../ulos would form
  // if it were put in unchanged.
  std::filesystem::create_directories(Polku("x/footer_.."));
  Tee("footer_M/21.html", "<p>Vaara</p>\r\n");
  Tee("footer_M_21.html", "<p>Oma</p>\r\n");
  Tee("x/footer_../ulos.html", "<p>Vaara</p>\r\n");
  Tee("x/footer_.html", "<p>Yleinen x</p>\r\n");
  struct Tapaus {
    const char* polku;
    const char* koodi;
    const char* odotettu;
  } tapaukset[] = {
      {"footer_$SARJA$.html", "M/21", "<p>Oma</p>\r\n"},               // "/" would lead into another folder
      {"x/footer_$SARJA$.html", "../ulos", "<p>Yleinen x</p>\r\n"},  // points and separators make no path
  };
  for (const auto& t : tapaukset) {
    Aseta("Tulostus", "HTMLClassFooter", Polku(t.polku));
    // The class keeps its index and gets a new code on each round. M/21 must lead to
    // footer_M_21.html, with the separator replaced. For ../ulos no class file of the changed name
    // exists, so the general one is used.
    Kopioi_Teksti_Kenttaan(sarjat[sarja_].Class, t.koodi, sizeof sarjat[0].Class);
    Kirjoita_Sarjan_Alatunniste_HTML(sarja_, Avaa(), "Tulostus", 0, 1);
    EXPECT_EQ(Sulje_Ja_Lue(), t.odotettu) << t.koodi;
  }
  EXPECT_TRUE(vastaaja.shown.empty());
}

TEST_F(Sarjaosat, AlatunnisteIlmanSarjaaJaPuuttuvaYleinen) {
  // Fewer than 5 characters: no footer at all, not even the table row.
  Aseta("Lyhyt", "HTMLClassFooter", "a.ht");
  // The column count 4 would ask for a table row, but with no usable path the row must not be
  // written either.
  Kirjoita_Sarjan_Alatunniste_HTML(sarja_, Avaa(), "Lyhyt", 4, 1);
  EXPECT_EQ(Sulje_Ja_Lue(), "");
  // A path without "$SARJA$" is the same file for every class.
  Tee("mainos.html", "<img src='mainos.png' alt='$KISA$'>\r\n");
  Aseta("Oma", "HTMLClassFooter", Polku("mainos.html"));
  // With a path that is the same for every class the row ends with its two end tags on separate
  // lines, whereas the $SARJA$ form above has them on one.
  Kirjoita_Sarjan_Alatunniste_HTML(sarja_, Avaa(), "Oma", 3, 1);
  EXPECT_EQ(Sulje_Ja_Lue(),
            "<tr class='MAINOS'>\r\n<td colspan='3'>\r\n<img src='mainos.png' alt='Kevätkisa'>\r\n</td>\r\n</tr>\r\n");
  // The general file missing is the operator's fault and is shown.
  pftest::ScriptedResponder vastaaja;
  Aseta("Puuttuu", "HTMLClassFooter", Polku("ala_$SARJA$.html"));
  Kirjoita_Sarjan_Alatunniste_HTML(sarja_, Avaa(), "Puuttuu", 0, 1);
  EXPECT_EQ(Sulje_Ja_Lue(), "");
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  // The message names the general file, the last one tried, and not the class file, whose absence
  // is normal.
  EXPECT_EQ(vastaaja.shown[0].caption, Polku("ala_.html"));
}

// ---- One whole page, read back by an HTML parser -----------------------------------------

// Parses the page with Python's html.parser and prints what a reader of the
// page relies on; exit 1 on a tag closed out of order or left open.
const char* const TARKISTIN = R"PY(
import sys
from html.parser import HTMLParser
TYHJAT = {'meta', 'link', 'br', 'hr', 'img', 'input', 'frame', 'col', 'area', 'base', 'wbr'}
class Lukija(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.pino, self.virheet, self.polut = [], [], set()
        self.ankkurit, self.linkit, self.sarjarivit, self.rivit = [], [], 0, 0
        self.teksti = {}
        self.doctype = ''
    def handle_decl(self, d): self.doctype = d
    def handle_starttag(self, t, a):
        d = dict(a)
        self.polut.add('/'.join(self.pino + [t]))
        if t == 'a' and 'name' in d: self.ankkurit.append(d['name'])
        if t == 'a' and 'href' in d: self.linkit.append(d['href'])
        if t == 'tr':
            self.rivit += 1
            if d.get('class') == 'SARJA': self.sarjarivit += 1
            if self.pino[-1:] != ['table']: self.virheet.append('tr outside a table: ' + '/'.join(self.pino))
        if t in ('td', 'th') and self.pino[-1:] != ['tr']: self.virheet.append(t + ' outside a row')
        if t not in TYHJAT: self.pino.append(t)
    def handle_startendtag(self, t, a): self.handle_starttag(t, a); self.handle_endtag(t)
    def handle_endtag(self, t):
        if t in TYHJAT: return
        if not self.pino or self.pino[-1] != t:
            self.virheet.append('</%s> while open: %s' % (t, '/'.join(self.pino)))
        else:
            self.pino.pop()
    def handle_data(self, d):
        if self.pino and d.strip(): self.teksti.setdefault(self.pino[-1], []).append(d.strip())
l = Lukija()
l.feed(open(sys.argv[1], encoding='utf-8-sig').read())
l.close()
if l.pino: l.virheet.append('left open: ' + '/'.join(l.pino))
print('doctype:', l.doctype)
print('title:', ascii(l.teksti.get('title')))
print('h1:', ascii(l.teksti.get('h1')))
print('anchors:', ' '.join(l.ankkurit))
print('links:', ' '.join(l.linkit))
print('unresolved:', ' '.join(h for h in l.linkit if h.startswith('#') and h[1:] not in l.ankkurit))
print('rows:', l.rivit, 'class rows:', l.sarjarivit)
for p in ('html/head/title', 'html/head/meta', 'html/body/div/h1', 'html/body/div/table/tr/td/a',
          'html/body/div/table/tr/th', 'html/body/div/p'):
    print(p, 'yes' if p in l.polut else 'no')
print('errors:', len(l.virheet))
for v in l.virheet: print(v)
sys.exit(1 if l.virheet else 0)
)PY";

TEST_F(HtmlSivu, KokoSivuOnKelvollistaHtmlaa) {
  int koodi = 0;
  Aja_Komento("python3 -c 'import html.parser'", &koodi);
  // GTEST_SKIP leaves the test at once, so on a machine without python3 the page is not built at
  // all, and the browser part below is not run either.
  if (koodi != 0) GTEST_SKIP() << "no python3 to read the page";

  Aseta_Kisa("Kevätkisa & <Co>", "KK25", 3, 5, 2025);
  const int h21 = Tee_Testisarja("H21");
  const int d21 = Tee_Testisarja("D21");
  ASSERT_GT(h21, 0);
  ASSERT_GT(d21, 0);
  Kopioi_Teksti_Kenttaan(sarjat[h21].Classname, "Miehet <yleinen>", sizeof sarjat[0].Classname);
  Kopioi_Teksti_Kenttaan(sarjat[d21].Classname, "Naiset & tytöt", sizeof sarjat[0].Classname);
  sarjat[h21].Athletes = 2, sarjat[d21].Athletes = 1;
  ASSERT_EQ(Tallenna_Sarjan_Kommentti(d21, "Palkinnot <klo 14>"), 1);
  // No class has a footer of its own here, so both take this general file.
  Tee("ala_.html", "<p class='mainos'>$KISA$</p>\r\n");
  Tee("tyyli.css", "<style>\r\n.SARJA { background: #dde; }\r\nth { text-align: left; }\r\n</style>\r\n");
  Aseta("Tulostus", "HTMLClassFooter", Polku("ala_$SARJA$.html"));
  Aseta("Tulostus", "HTMLTyyli", Polku("tyyli.css"));

  // Three columns: position, name and time, the time to the right.
  Rivimalli malli{};
  malli.sarakkeita = 3;
  const short kentat[] = {1, 99, 12};
  const char tasaukset[] = {'R', 'L', 'R'};
  // The loop includes RIVIMALLIN_SARAKKEITA itself, so the array has one place more than the
  // columns. -1 marks a column as unused; it must be set before the three real fields are filled
  // in, or it would wipe them.
  for (int i = 0; i <= RIVIMALLIN_SARAKKEITA; ++i) malli.sarake[i].kentta = -1;
  for (int i = 0; i < 3; ++i) malli.sarake[i].kentta = kentat[i], malli.sarake[i].tasaus = tasaukset[i];

  int t = Avaa();
  Kirjoita_HTML_Sivun_Alku(&t, 21, nullptr, "Tulostus", nullptr, 1);
  const std::int16_t lista[] = {static_cast<std::int16_t>(h21), static_cast<std::int16_t>(d21), -1};
  Kirjoita_Sarjaluettelo_HTML(t, 21, lista, 80, 0, 0);
  // The row writers put out rows but no table tags, so the caller must open the table before the
  // first class and close it after the last.
  Kirjoita_Teksti_Utf8(t, "<table>\r\n");
  struct Rivi {
    const char* sija;
    const char* nimi;
    const char* aika;
  };
  // The outer order must match the loop over h21 and d21 below, since sarja_i simply counts along
  // with it.
  const std::vector<std::vector<Rivi>> rivit = {{{"1.", "Virtanen <Ville>", "32.10"}, {"2.", "Ek & Ek", "33.05"}},
                                                 {{"1.", "O'Neill Anna", "35.40"}}};
  int sarja_i = 0;
  for (int sarja : {h21, d21}) {
    Kirjoita_Sarjan_Otsikkorivi_HTML(t, sarja, 3, 1, nullptr);
    Kirjoita_Teksti_Utf8(t, "<tr>");
    for (int i = 0; i < 3; ++i) {
      char avaa[HTML_SOLUN_KOKO], sulje[HTML_SOLUN_KOKO];
      // The last two arguments are 1 for the column headings and 0 for the values. The parser's
      // report of a th in a table row depends on this call.
      Avaa_HTML_solu(avaa, i, &malli, 1, 1);
      Sulje_HTML_solu(sulje, i, &malli, 1);
      const char* otsikot[] = {"Sija", "Nimi", "Aika"};
      Kirjoita_Teksti_Utf8(t, std::string(avaa) + otsikot[i] + sulje);
    }
    Kirjoita_Teksti_Utf8(t, "</tr>\r\n");
    int n = 0;
    for (const Rivi& r : rivit[sarja_i]) {
      // Opens the row but does not close it; the end tag is written below once the three cells are
      // done.
      Kirjoita_Rivin_Alku_HTML(t, n++, -1);
      const char* arvot[] = {r.sija, r.nimi, r.aika};
      for (int i = 0; i < 3; ++i) {
        char avaa[HTML_SOLUN_KOKO], sulje[HTML_SOLUN_KOKO];
        Avaa_HTML_solu(avaa, i, &malli, 0, 0);
        Sulje_HTML_solu(sulje, i, &malli, 0);
        // Just the value is escaped. The strings around it are the cell's own tags and must stay
        // markup.
        Kirjoita_Teksti_Utf8(t, avaa + Html_Teksti(arvot[i]) + sulje);
      }
      Kirjoita_Teksti_Utf8(t, "</tr>\r\n");
    }
    Kirjoita_Sarjan_Alatunniste_HTML(sarja, t, "Tulostus", 3, 1);
    // Points back to the anchor that the class list wrote at the top, so the parser finds no
    // unresolved link.
    Kirjoita_Teksti_Utf8(t, "<tr class='SARJALUETTELO'><td colspan='3'><a href=\"#Sarjat\">Sarjaluettelo</a></td></tr>\r\n");
    ++sarja_i;
  }
  Kirjoita_Teksti_Utf8(t, "</table>\r\n");
  Kirjoita_HTML_Sivun_Loppu(t, "Tulostus", 1);
  // The page start could have changed the handle, so the fixture gets the current one back before
  // it is closed.
  tiedosto_ = t;
  tiedosto_ = Sulje_Tulostiedosto(tiedosto_, nullptr);

  {
    std::ofstream(Polku("tarkistin.py")) << TARKISTIN;
  }
  const std::string tulos = Aja_Komento("python3 " + Polku("tarkistin.py") + " " + Polku("sivu.html"), &koodi);
  EXPECT_EQ(koodi, 0) << tulos << Lue_Tiedosto(Polku("sivu.html"));
  // Each class has 4 rows of its own: heading, column titles, footer and link back, 8 together.
  // The three results and the comment row of D21 bring them to 12. The parser decodes entities, so
  // the title shows & and < again, and ascii() prints ä as \xe4.
  EXPECT_EQ(tulos,
            "doctype: DOCTYPE html\n"
            "title: ['Kev\\xe4tkisa & <Co>']\n"
            "h1: ['Kev\\xe4tkisa & <Co>']\n"
            "anchors: Sarjat H21 D21\n"
            "links: #H21 #D21 #Sarjat #Sarjat\n"
            "unresolved: \n"
            "rows: 12 class rows: 2\n"
            "html/head/title yes\n"
            "html/head/meta yes\n"
            "html/body/div/h1 yes\n"
            "html/body/div/table/tr/td/a yes\n"
            "html/body/div/table/tr/th yes\n"
            "html/body/div/p yes\n"
            "errors: 0\n")
      << Lue_Tiedosto(Polku("sivu.html"));

  // The browser builds the same rows; a picture of the page for people to look at.
  if (Chromium_Saatavilla()) {
    bool kuva = false;
    const std::string dom = Chromium_Dom(Polku("sivu.html"), "html_sivu", &kuva);
    ASSERT_NE(dom.find("</html>"), std::string::npos);
    int riveja = 0;
    // Each search starts 3 characters on, past the <tr just found, or it would find the same one
    // for ever.
    for (std::size_t i = dom.find("<tr"); i != std::string::npos; i = dom.find("<tr", i + 3)) ++riveja;
    EXPECT_EQ(riveja, 12);
    EXPECT_TRUE(kuva);
  }
}

}  // namespace
