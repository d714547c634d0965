// The participation summary in its three forms, to a file and to the print
// sink, and the comment row under a competitor's row of an HTML table.
#include "publish/osallistujat.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "classes/kommentit.h"
#include "frame/kehys.h"
#include "platform/profile.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tulostus.h"
#include "support/testikansio.h"

namespace {

// 10 taking part, 2 of them DNS and 1 RAL.
std::vector<Tilastolaskuri> Kymmenen_Kaksi_Pois_Yksi_Viimeiseksi() {
  // Each entry holds two counts, and the last argument of the summary call picks one: 0 reads the
  // 2 of {2, 5}, 1 reads the 5. Groups left at {0, 0} get no line in the summary.
  std::vector<Tilastolaskuri> laskurit(TILASTOLASKUREITA, Tilastolaskuri{0, 0});
  laskurit[TILASTO_DNS] = {2, 5};
  laskurit[TILASTO_RAL] = {1, 1};
  return laskurit;
}

// Fixture that borrows the global state the summary reads: the heading section, the warning
// switch, the settings file name and the print sink. Whatever a test changes there must be put
// back in TearDown, or it leaks into later tests.
class Osallistujat : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    std::snprintf(kielisivu_, sizeof kielisivu_, "%s", kielisivu);
    // Headings are looked up in the section named here, so tests that write their own headings
    // must use the same section, "Otsikot". Without a key in it the built-in Finnish heading is
    // used.
    std::snprintf(kielisivu, sizeof kielisivu, "%s", "Otsikot");
    varoitukset_ = varoitukset;
    // The comment row tests depend on this zero, since with a nonzero value the row writer returns
    // 1 and writes nothing.
    varoitukset = 0;
    asetustiedosto[0] = '\0';
    sivu_ = Sivu;
  }
  void TearDown() override {
    // The print sink as it was: no target, no sheet.
    Vaihda_Tulostuskohde(EI_TULOSTETA);
    Nollaa_Tulostintila();
    // Set again after the reset, so that the fixture ends with no target whatever the reset leaves
    // behind.
    Vaihda_Tulostuskohde(EI_TULOSTETA);
    Sivu = sivu_;
    tulostusrivi = EI_ARKKIA;
    asetustiedosto[0] = '\0';
    varoitukset = varoitukset_;
    std::snprintf(kielisivu, sizeof kielisivu, "%s", kielisivu_);
    Kisatesti::TearDown();
  }
  // What the writer put into a new file, without the byte-order mark.
  std::string Kirjoitettu(const std::function<void(int)>& kirjoita) {
    // The same file name serves each call within a test, so a result holds only what that one
    // writer wrote. The writer's return value does not come back from here, which is why tests
    // check it inside the lambda.
    return Tulostiedoston_Sisalto(Polku("summa.htm"), kirjoita);
  }

  char kielisivu_[128] = {};
  int varoitukset_ = 0, sivu_ = 0;
};

// Form 0 gives plain lines, 1 gives div elements and 2 gives table rows. Those with a result are
// 10 - 2 = 8: the two DNS are subtracted, while the one RAL is listed but keeps its result.
TEST_F(Osallistujat, YhteenvetoKolmessaMuodossa) {
  const std::vector<Tilastolaskuri> laskurit = Kymmenen_Kaksi_Pois_Yksi_Viimeiseksi();
  const struct {
    // In form 2 the heading cell spans otsikkovali columns and the number gets the rest: 9 - 3 =
    // 6, or 3 - 2 = 1. A table of two columns uses 50% widths instead of spans.
    int tapa, sarakkeita, otsikkovali;
    const char* odotettu;
  } tapaukset[] = {
      {0, 0, 0,
       "Osallistujia: 10 \r\n"
       "Poisj\xC3\xA4\xC3\xA4neit\xC3\xA4:  2\r\n"
       "Viimeiseksi sijoitettuja:  1\r\n"
       "Tuloksen saaneita: 8 \r\n"},
      {1, 0, 0,
       "<div class='SUMMA'>Osallistujia:  10</div>\r\n"
       "<div class='SUMMA'>Poisj\xC3\xA4\xC3\xA4neit\xC3\xA4:  2</div>\r\n"
       "<div class='SUMMA'>Viimeiseksi sijoitettuja:  1</div>\r\n"
       "<div class='SUMMA'>Tuloksen saaneita: 8</div>\r\n"},
      {2, 9, 3,
       "<tr class='SUMMA'><td colspan='3'>Osallistujia:</td><td colspan=6>10</td></tr>\r\n"
       "<tr class='SUMMA'><td colspan='3'>Poisj\xC3\xA4\xC3\xA4neit\xC3\xA4:</td><td colspan=6>2</td></tr>\r\n"
       "<tr class='SUMMA'><td colspan='3'>Viimeiseksi sijoitettuja:</td><td colspan=6>1</td></tr>\r\n"
       "<tr class='SUMMA'><td colspan='3'>Tuloksen saaneita:</td><td colspan=6>8</td></tr>\r\n"},
      {2, 3, 2,
       "<tr class='SUMMA'><td colspan='2'>Osallistujia:</td><td colspan=1>10</td></tr>\r\n"
       "<tr class='SUMMA'><td colspan='2'>Poisj\xC3\xA4\xC3\xA4neit\xC3\xA4:</td><td colspan=1>2</td></tr>\r\n"
       "<tr class='SUMMA'><td colspan='2'>Viimeiseksi sijoitettuja:</td><td colspan=1>1</td></tr>\r\n"
       "<tr class='SUMMA'><td colspan='2'>Tuloksen saaneita:</td><td colspan=1>8</td></tr>\r\n"},
      {2, 2, 1,
       "<tr class='SUMMA'><td width='50%'>Osallistujia:</td><td width='50%'>10</td></tr>\r\n"
       "<tr class='SUMMA'><td width='50%'>Poisj\xC3\xA4\xC3\xA4neit\xC3\xA4:</td><td width='50%'>2</td></tr>\r\n"
       "<tr class='SUMMA'><td width='50%'>Viimeiseksi sijoitettuja:</td><td width='50%'>1</td></tr>\r\n"
       "<tr class='SUMMA'><td width='50%'>Tuloksen saaneita:</td><td width='50%'>8</td></tr>\r\n"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << "tapa " << t.tapa << " sarakkeita " << t.sarakkeita);
    EXPECT_EQ(Kirjoitettu([&](int f) {
                // The result is 9 in each form, although four lines are written, so it must not be
                // read as a count of lines.
                EXPECT_EQ(
                    Kirjoita_Osallistujayhteenveto(f, 10, laskurit.data(), t.otsikkovali, t.sarakkeita, t.tapa, 0), 9);
              }),
              t.odotettu);
  }
}

// With sizes all different, a group under the wrong heading shows at once. The groups add up to
// 45, but only 60 - 37 = 23 are subtracted, so groups worth 22, the 5 RAL among them, still count
// as having a result.
TEST_F(Osallistujat, TuloksenSaaneistaVahennetaanVainTuloksettomat) {
  // Every group of its own size: 1 waiting, 2 DNS, 3 DNF, 4 LAP, 5 RAL, 6 CSP, 7 DSQ, 8 NPS, 9 outside.
  std::vector<Tilastolaskuri> laskurit;
  // Entry i - 1 gets the size i, which ties the sizes to the order of the group constants. The
  // second count is 100 higher, so reading the wrong one would print 101 instead of 1. The casts
  // are there because braces refuse to narrow an int.
  for (int i = 1; i <= TILASTOLASKUREITA; ++i)
    laskurit.push_back({static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(100 + i)});
  EXPECT_EQ(Kirjoitettu([&](int f) { Kirjoita_Osallistujayhteenveto(f, 60, laskurit.data(), 0, 0, 0, 0); }),
            "Osallistujia: 60 \r\n"
            "Ilman tulosta:  1\r\n"
            "Poisj\xC3\xA4\xC3\xA4neit\xC3\xA4:  2\r\n"
            "Keskeytt\xC3\xA4neit\xC3\xA4:  3\r\n"
            "Ulos liputettuja:  4\r\n"
            "Viimeiseksi sijoitettuja:  5\r\n"
            "Katkaistu suoritus:  6\r\n"
            "Hyl\xC3\xA4ttyj\xC3\xA4:  7\r\n"
            "Ei l\xC3\xA4ht\xC3\xB6lupaa:  8\r\n"
            "Kisan ulkopuolella:  9\r\n"
            "Tuloksen saaneita: 37 \r\n");
}

TEST_F(Osallistujat, JuoksevatSummatToisestaSarakkeesta) {
  const std::vector<Tilastolaskuri> laskurit = Kymmenen_Kaksi_Pois_Yksi_Viimeiseksi();
  // The last argument 1 selects the second counts, so DNS is 5 and the remainder 30 - 5 = 25. The
  // number of participants is not looked up: the caller must pass the total that belongs to the
  // chosen counts.
  EXPECT_EQ(Kirjoitettu([&](int f) { Kirjoita_Osallistujayhteenveto(f, 30, laskurit.data(), 0, 0, 1, 1); }),
            "<div class='SUMMA'>Osallistujia:  30</div>\r\n"
            "<div class='SUMMA'>Poisj\xC3\xA4\xC3\xA4neit\xC3\xA4:  5</div>\r\n"
            "<div class='SUMMA'>Viimeiseksi sijoitettuja:  1</div>\r\n"
            "<div class='SUMMA'>Tuloksen saaneita: 25</div>\r\n");
  // No group counted: only the participants and those with a result.
  const std::vector<Tilastolaskuri> nollat(TILASTOLASKUREITA, Tilastolaskuri{0, 0});
  EXPECT_EQ(Kirjoitettu([&](int f) { Kirjoita_Osallistujayhteenveto(f, 4, nollat.data(), 0, 0, 0, 1); }),
            "Osallistujia: 4 \r\nTuloksen saaneita: 4 \r\n");
}

TEST_F(Osallistujat, OmatOtsikotKorvaavatOletukset) {
  // Three headings are replaced and the RAL one is left alone, which shows that the fallback works
  // key by key. The writer adds the colon itself, so it does not belong in the stored text.
  ASSERT_TRUE(WritePrivateProfileString("Otsikot", "OSKPL", "Starters", ini_polku));
  ASSERT_TRUE(WritePrivateProfileString("Otsikot", "POIS", "Absent", ini_polku));
  ASSERT_TRUE(WritePrivateProfileString("Otsikot", "MATULL", "Finished", ini_polku));
  const std::vector<Tilastolaskuri> laskurit = Kymmenen_Kaksi_Pois_Yksi_Viimeiseksi();
  EXPECT_EQ(Kirjoitettu([&](int f) { Kirjoita_Osallistujayhteenveto(f, 10, laskurit.data(), 0, 0, 0, 0); }),
            "Starters: 10 \r\nAbsent:  2\r\nViimeiseksi sijoitettuja:  1\r\nFinished: 8 \r\n");
}

TEST_F(Osallistujat, OmatOtsikotSivullaSuojattuina) {
  ASSERT_TRUE(WritePrivateProfileString("Otsikot", "OSKPL", "Mukana <b>&", ini_polku));
  const std::vector<Tilastolaskuri> laskurit(TILASTOLASKUREITA, Tilastolaskuri{0, 0});
  // Form 0 is escaped too when it goes to a file, although it has no markup of its own. Only the
  // heading is searched for, because the layout of each form is tested elsewhere.
  for (const int tapa : {0, 1, 2}) {
    const std::string sivu =
        Kirjoitettu([&](int f) { Kirjoita_Osallistujayhteenveto(f, 3, laskurit.data(), 0, 0, tapa, 0); });
    EXPECT_NE(sivu.find("Mukana &lt;b&gt;&amp;:"), std::string::npos) << tapa << "\n" << sivu;
    EXPECT_EQ(sivu.find("<b>"), std::string::npos) << tapa << "\n" << sivu;
  }
}

// The print sink as the other printed lists use it: a print file of CR LF lines.
TEST_F(Osallistujat, TulostimelleRivitTulostusnieluun) {
  const std::string tiedosto = Polku("tuloste.txt");
  Vaihda_Tulostuskohde(TULOSTUSTIEDOSTOON);
  Sivu = 64;
  // Opened in binary mode so that the C library does not turn LF into CR LF on Windows; the line
  // ending comes only from the sink's own setting below.
  tulostustiedosto = std::fopen(tiedosto.c_str(), "wb");
  ASSERT_NE(tulostustiedosto, nullptr);
  // Three bytes are copied to bring the terminating null along, while the length that follows
  // counts only CR and LF.
  std::memcpy(rivinloppu, "\r\n", 3);
  rivinlopun_pituus = 2;
  tulostusrivi = 10;
  const std::vector<Tilastolaskuri> laskurit = Kymmenen_Kaksi_Pois_Yksi_Viimeiseksi();
  // TULOSTIN in place of a file handle sends the lines to the print sink. There each ä is the
  // single byte E4, not the UTF-8 pair C3 A4 of the file forms.
  EXPECT_EQ(Kirjoita_Osallistujayhteenveto(TULOSTIN, 10, laskurit.data(), 0, 0, 0, 0), 9);
  const int rivi = tulostusrivi;
  // The stream is still open, so the text may sit in its buffer; without the flush, reading the
  // file by its path could find it short or empty.
  std::fflush(tulostustiedosto);
  const std::string tulostettu = Lue_Tiedosto(tiedosto);
  // The program's own 8-bit text, one print line each.
  EXPECT_EQ(tulostettu,
            "Osallistujia: 10 \r\nPoisj\xE4\xE4neit\xE4:  2\r\nViimeiseksi sijoitettuja:  1\r\n"
            "Tuloksen saaneita: 8 \r\n");
  // The row counter moves by one for each printed line: 10 + 4 = 14.
  EXPECT_EQ(rivi, 14);
}

// ---- The comment row ----------------------------------------------------------------------

class Kommenttirivi : public Osallistujat {
 protected:
  void SetUp() override {
    Osallistujat::SetUp();
    // A failed ASSERT in a base SetUp only returns from that function, so without this check the
    // setup would go on with a half-built race.
    if (HasFatalFailure()) return;
    paaikkuna_ = paaikkuna;
    paaikkuna = nullptr;
    // Has to come after the base SetUp, which empties the name, and before the comment is stored,
    // because comments depend on a settings file being named.
    std::snprintf(asetustiedosto, sizeof asetustiedosto, "%s", Polku("kisa.txt").c_str());
    const int sarja = Tee_Testisarja("H21");
    ASSERT_GT(sarja, 0);
    k_ = Lisaa_Kilpailija(sarja, 123, "Matti", 0);
    ASSERT_GE(k_, 0);
    // The text holds all five characters that need escaping, spread over two lines. The expected
    // result 2 matches the number of lines.
    ASSERT_EQ(Aseta_Kilpailijan_Kommentti(k_, "<b>\"x\" & y</b>\r\ntoinen 'rivi'"), 2);
  }
  void TearDown() override {
    paaikkuna = paaikkuna_;
    Osallistujat::TearDown();
  }
  HWND paaikkuna_ = nullptr;
  int k_ = -1;
};

TEST_F(Kommenttirivi, EtusarakkeetTyhjinaJaKommenttiSuojattuna) {
  kilpailijat[k_]->Flags |= TILA_DNF;
  // The empty lead cell takes etusarakkeita columns and the comment the rest, so 9 and 3 give
  // spans of 3 and 6. With zero or a negative count there is no lead cell and the comment spans
  // the full width.
  const struct {
    int sarakkeita, etusarakkeita, rivi;
    const char* alku;
  } tapaukset[] = {
      {9, 3, 4, "<tr class='DNF'><td colspan=3></td><td colspan=6>"},
      {9, 1, 4, "<tr class='DNF'><td colspan=1></td><td colspan=8>"},
      {9, 0, 4, "<tr class='DNF'><td colspan=9>"},
      {5, -2, 4, "<tr class='DNF'><td colspan=5>"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << t.sarakkeita << " " << t.etusarakkeita);
    EXPECT_EQ(Kirjoitettu([&](int f) {
                EXPECT_EQ(Kirjoita_Kommenttirivi_HTML(f, k_, t.sarakkeita, t.etusarakkeita, t.rivi), 0);
              }),
              std::string(t.alku) +
                  "&lt;b&gt;&quot;x&quot; &amp; y&lt;/b&gt;\r\ntoinen &apos;rivi&apos;\r\n</td></tr>\r\n");
  }
  // While the DNF bit is set it decides the row class. Once it is cleared the parity of the row
  // number does: 7 is odd and gives PARITON.
  kilpailijat[k_]->Flags &= ~TILA_DNF;
  EXPECT_EQ(Kirjoitettu([&](int f) { Kirjoita_Kommenttirivi_HTML(f, k_, 2, 0, 7); }),
            "<tr class='PARITON'><td colspan=2>&lt;b&gt;&quot;x&quot; &amp; y&lt;/b&gt;\r\ntoinen &apos;rivi&apos;\r\n"
            "</td></tr>\r\n");
}

TEST_F(Kommenttirivi, VaroituksetKerataanEikaMitaanKirjoiteta) {
  varoitukset = 1;
  // The 1 sets this case apart from the other empty one: with no settings file named, the result
  // is 0, the same as for a row that was written.
  EXPECT_EQ(Kirjoitettu([&](int f) { EXPECT_EQ(Kirjoita_Kommenttirivi_HTML(f, k_, 9, 3, 4), 1); }), "");
}

TEST_F(Kommenttirivi, IlmanAsetustiedostoaEiRivia) {
  asetustiedosto[0] = '\0';  // a race not saved yet: no companion file
  EXPECT_EQ(Kirjoitettu([&](int f) { EXPECT_EQ(Kirjoita_Kommenttirivi_HTML(f, k_, 9, 3, 4), 0); }), "");
  EXPECT_EQ(Kirjoitettu([&](int f) { EXPECT_EQ(Kirjoita_Kommenttirivi_HTML(f, -1, 9, 3, 4), 0); }), "");
}

TEST_F(Kommenttirivi, PuuttuvaOsioKerrotaan) {
  // Storing an empty text removes the comment, but the row still appears, with a notice in its
  // place. Row number 2 is even, hence PARILLINEN.
  ASSERT_EQ(Aseta_Kilpailijan_Kommentti(k_, ""), 0);  // the section goes away
  EXPECT_EQ(Kirjoitettu([&](int f) { EXPECT_EQ(Kirjoita_Kommenttirivi_HTML(f, k_, 4, 0, 2), 0); }),
            "<tr class='PARILLINEN'><td colspan=4>Varoitusteksti puuttuu\r\n</td></tr>\r\n");
}

}  // namespace
