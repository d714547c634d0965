// The HTML standings of a series: the rows naming the part races above the
// column headings, the page of the chosen classes, and the series' own copy
// of the page layout.
#include "publish/sarjakisa_html.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/profile.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "publish/htmlrivin_parametrit.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/rivimallit.h"
#include "racedata/sarja.h"
#include "racedata/sarjakilpailu.h"
#include "racedata/tekstikentat.h"
#include "racedata/yhteiset.h"
#include "support/html_tarkistus.h"
#include "support/tiedostokokoraja.h"
#include "support/testikansio.h"

namespace {

int Esiintymia(const std::string& teksti, const std::string& haku) {
  int n = 0;
  for (std::size_t i = teksti.find(haku); i != std::string::npos; i = teksti.find(haku, i + haku.size())) ++n;
  return n;
}

class SarjakisaHtml : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    if (HasFatalFailure()) return;
    plussaero_ = Plussaero;
    osakisoja_ = osakisojen_maara;
    std::memcpy(tunnukset_, osakisojen_tunnukset, sizeof tunnukset_);
    Plussaero = '+';
    osakisojen_maara = 0;
    Rekisteroi_Htmlrivin_Dialogit();
    Sulje_Dialogit();
    std::memset(osakisojen_tunnukset, 0, sizeof osakisojen_tunnukset);
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    Plussaero = plussaero_;
    osakisojen_maara = osakisoja_;
    std::memcpy(osakisojen_tunnukset, tunnukset_, sizeof tunnukset_);
    Kisatesti::TearDown();
  }

  // Every layout dialog is closed as it opens unless a test drives it.
  static void Sulje_Dialogit() {
    pftest::ClearDialogScripts();
    pftest::OnAnyDialog([](HWND, const std::string&) {});
  }

  static void Tunnus(int k, const char* tunnus) {
    std::memset(osakisojen_tunnukset[k], 0, sizeof osakisojen_tunnukset[k]);
    std::memcpy(osakisojen_tunnukset[k], tunnus, std::min(std::strlen(tunnus), sizeof osakisojen_tunnukset[k]));
  }

  // A layout column: field, alignment, own heading, option bits.
  static void Sarake(Rivimalli& m, int kentta, char tasaus, const char* otsikko, std::uint8_t optiot = 0) {
    Rivimalli::Sarake& s = m.sarake[m.sarakkeita++];
    s.kentta = static_cast<short>(kentta);
    s.tasaus = tasaus;
    std::snprintf(s.otsikko, sizeof s.otsikko, "%s", otsikko);
    s.optiot = optiot;
    m.sarake[m.sarakkeita].kentta = -1;
  }

  std::string Otsikkorivit(const Rivimalli& malli, const std::vector<std::string>& osakisat, int* solut) {
    return Tulostiedoston_Sisalto(Polku("otsikot.htm"), [&](int t) {
      *solut = Kirjoita_Sarjakisan_Otsikkorivit_HTML(t, &malli, osakisat);
    });
  }

  void Aseta(const char* osio, const char* avain, const char* arvo, const std::string& tiedosto = ini_polku) {
    ASSERT_TRUE(WritePrivateProfileString(osio, avain, arvo, tiedosto.c_str()));
  }
  // The layout in use: the name only.
  void Aset_Malli() { Aseta("sarjakisa", "Field_1", "99;0;L\"Nimi\"__"); }
  static std::string Arvo(const char* osio, const char* avain, const std::string& tiedosto = ini_polku) {
    char arvo[300] = "";
    GetPrivateProfileString(osio, avain, "", arvo, sizeof arvo, tiedosto.c_str());
    return arvo;
  }

 private:
  char plussaero_ = ' ';
  int osakisoja_ = 0;
  char tunnukset_[OSAKISOJA_ENINTAAN][8] = {};
};

// ---- Heading rows ------------------------------------------------------------------------------

TEST_F(SarjakisaHtml, TheThirdRaceRowPointsAtItsOwnCellsOfTheBlockOnly) {
  // A race file whose name can be read; the others are named by their files.
  ASSERT_TRUE(Tallenna_Testikisa(Polku("kevat.dat"), "Kevat <cup> & co"));
  Tunnus(0, "A<1>");
  Tunnus(1, "B2");
  Tunnus(2, "C3");
  Rivimalli malli{};
  Sarake(malli, 110, 'R', "Sija");
  Sarake(malli, 99, 'L', "Nimi");
  // The place and the gap each in a cell of their own: three cells a race.
  Sarake(malli, 206, '_', "", SARAKEOPTIO_SIJA | SARAKEOPTIO_ERO);
  Sarake(malli, 105, 'R', "Yht.");
  int solut = 0;
  const std::string sivu =
      Otsikkorivit(malli, {Polku("kevat.dat"), Polku("puuttuu/osa2.dat"), Polku("osa3.dat") + "; (12/3)"}, &solut);
  EXPECT_EQ(solut, 12);
  const std::string odotettu =
      "<tr class='SARJALUETTELO'>\r\n"
      "<td colspan='2' class='even'>A&lt;1&gt; Kevat &lt;cup&gt; &amp; co</td>\r\n"
      "<td colspan='3' class='even'>&darr;</td>\r\n"
      "<td colspan='3' class='even'> </td>\r\n"
      "<td colspan='3' class='even'> </td>\r\n"
      "<td colspan='1' class='even'> </td>\r\n"
      "</tr>\r\n"
      "<tr class='SARJALUETTELO'>\r\n"
      "<td colspan='2' class='odd'>B2 osa2.dat</td>\r\n"
      "<td colspan='3' class='odd'> </td>\r\n"
      "<td colspan='3' class='odd'>&darr;</td>\r\n"
      "<td colspan='3' class='odd'> </td>\r\n"
      "<td colspan='1' class='odd'> </td>\r\n"
      "</tr>\r\n"
      "<tr class='SARJALUETTELO'>\r\n"
      "<td colspan='2' class='even'>C3 osa3.dat</td>\r\n"
      "<td colspan='3' class='even'> </td>\r\n"
      "<td colspan='3' class='even'> </td>\r\n"
      "<td colspan='3' class='even'>&darr;</td>\r\n"
      "<td colspan='1' class='even'> </td>\r\n"
      "</tr>\r\n"
      "<tr><th style='text-align:right;'>Sija</th>\r\n"
      "<th style='text-align:left;'>Nimi</th>\r\n"
      "<th class='even'>A&lt;1&gt;</th><th class='even'>Sija</th><th class='even'>+Ero</th>\r\n"
      "<th class='odd'>B2</th><th class='odd'>Sija</th><th class='odd'>+Ero</th>\r\n"
      "<th class='even'>C3</th><th class='even'>Sija</th><th class='even'>+Ero</th>\r\n"
      "<th style='text-align:right;'>Yht.</th>\r\n"
      "</tr>\r\n";
  EXPECT_EQ(sivu, odotettu);
}

TEST_F(SarjakisaHtml, PlacesAndGapsBelowTheValueTakeNoCellsOfTheirOwn) {
  Tunnus(0, "A1");
  Tunnus(1, "B2");
  struct Tapaus {
    std::uint8_t optiot;
    const char* nuoli;  // the first race's arrow cell
    const char* otsikot;  // the first race's headings
    int solut;
  };
  const Tapaus tapaukset[] = {
      {0, "<td class='even'>&darr;</td>", "<th class='even'>A1</th>\r\n", 3},
      {SARAKEOPTIO_SIJA | SARAKEOPTIO_SIJA_ALLE, "<td class='even'>&darr;</td>",
       "<th class='even'>A1<br><span class='even'>Sija</span></th>\r\n", 3},
      {SARAKEOPTIO_SIJA | SARAKEOPTIO_SIJA_JA_ERO | SARAKEOPTIO_ERO, "<td colspan='2' class='even'>&darr;</td>",
       "<th class='even'>A1</th><th class='even'>+Ero (Sija)</th>\r\n", 5},
  };
  for (const Tapaus& t : tapaukset) {
    Rivimalli malli{};
    Sarake(malli, 99, 'L', "Nimi");
    Sarake(malli, 206, '_', "", t.optiot);
    int solut = 0;
    const std::string sivu = Otsikkorivit(malli, {Polku("a.dat"), Polku("b.dat")}, &solut);
    SCOPED_TRACE(static_cast<int>(t.optiot));
    EXPECT_EQ(solut, t.solut);
    EXPECT_NE(sivu.find(std::string("<td colspan='1' class='even'>A1 a.dat</td>\r\n") + t.nuoli), std::string::npos)
        << sivu;
    EXPECT_NE(sivu.find(t.otsikot), std::string::npos) << sivu;
  }
}

TEST_F(SarjakisaHtml, WithoutTheBlockEachRaceRowIsOneCellOverEveryColumn) {
  Tunnus(0, "A1");
  Tunnus(1, "B2");
  Rivimalli malli{};
  Sarake(malli, 110, 'R', "Sija");
  Sarake(malli, 99, 'L', "Nimi");
  // An appended column is a line of the name's cell.
  Sarake(malli, 12, 'A', "Seura");
  Sarake(malli, 105, 'R', "Yht.");
  int solut = 0;
  const std::string sivu = Otsikkorivit(malli, {Polku("a.dat"), Polku("b.dat")}, &solut);
  EXPECT_EQ(solut, 3);
  EXPECT_EQ(sivu.substr(0, sivu.find("<tr>")),
            "<tr class='SARJALUETTELO'>\r\n<td colspan='3' class='even'>A1 a.dat</td>\r\n</tr>\r\n"
            "<tr class='SARJALUETTELO'>\r\n<td colspan='3' class='odd'>B2 b.dat</td>\r\n</tr>\r\n");
  EXPECT_NE(sivu.find("<th style='text-align:left;'>Nimi<br>\r\n<span>Seura</span></th>\r\n"), std::string::npos)
      << sivu;
}

TEST_F(SarjakisaHtml, ABlockInTheFirstColumnNamesTheRaceAfterIt) {
  Tunnus(0, "A1");
  Rivimalli malli{};
  Sarake(malli, 206, '_', "", 0);
  int solut = 0;
  const std::string sivu = Otsikkorivit(malli, {Polku("a.dat")}, &solut);
  EXPECT_EQ(solut, 1);
  EXPECT_EQ(sivu.substr(0, sivu.find("<tr>")),
            "<tr class='SARJALUETTELO'>\r\n<td class='even'>&darr;</td>\r\n"
            "<td colspan='1' class='even'>A1 a.dat</td>\r\n</tr>\r\n");
}

// ---- The stored layout -------------------------------------------------------------------------

TEST_F(SarjakisaHtml, AnIdentifierShorterThanFourCharactersIsRefused) {
  struct Tapaus {
    const char* tunniste;
    std::vector<std::string> viestit;
  };
  const Tapaus tapaukset[] = {
      {"Cup", {"Sarjakisoilla pitää olla tunniste", "Tunnisteen vähimmäispituus on 4 merkkiä"}},
      {"", {"Sarjakisoilla pitää olla tunniste"}},
  };
  for (const Tapaus& t : tapaukset) {
    Sulje_Dialogit();
    pftest::ScriptedResponder vastaaja;
    EXPECT_EQ(Muokkaa_Sarjakisan_Mallia(nullptr, t.tunniste), -1);
    EXPECT_EQ(vastaaja.Texts(), t.viestit);
    EXPECT_TRUE(pftest::OpenedDialogs().empty());
  }
}

TEST_F(SarjakisaHtml, TheEditedLayoutIsStoredUnderTheSeriesKeyAndFoundAgain) {
  const std::string mallit = Polku("mallit.ini");
  Aset_Malli();
  Aseta("omatHTMLmallit", "Muu", mallit.c_str());
  pftest::ScriptedResponder vastaaja;
  // The dialog edits the standings' layout.
  std::string otsikko;
  pftest::OnDialog("HTMLRIVIN_PARAMETRIT", [&](HWND m) {
    char teksti[128] = "";
    GetWindowText(m, teksti, sizeof teksti);
    otsikko = teksti;
  });
  EXPECT_EQ(Muokkaa_Sarjakisan_Mallia(nullptr, "Cup2026"), 1);
  EXPECT_EQ(otsikko, "(69) Sarjakilpailujen yhteistulosten tulosten muoto");
  EXPECT_EQ(vastaaja.Texts(), std::vector<std::string>{});
  EXPECT_EQ(Arvo("Cup2026", "Field_1", mallit), "99;0;L\"Nimi\"__");
  EXPECT_EQ(Arvo("Cup2026", "HTMLkuvaus"), mallit);
  EXPECT_EQ(Arvo("omatHTMLmallit", "Cup2026"), mallit);

  // Another layout in use; the series' own comes back.
  Aseta("sarjakisa", nullptr, nullptr);
  Aseta("sarjakisa", "Field_1", "110;0;R\"\"__");
  EXPECT_EQ(Palauta_Sarjakisan_Malli("Cup2026"), 1);
  EXPECT_EQ(Arvo("sarjakisa", "Field_1"), "99;0;L\"Nimi\"__");

  // Stored again: the series' own key keeps its file, not the first key's.
  const std::string toinen = Polku("toinen.ini");
  Aseta("omatHTMLmallit", "Muu", toinen.c_str());
  EXPECT_EQ(Muokkaa_Sarjakisan_Mallia(nullptr, "Cup2026"), 1);
  EXPECT_EQ(Arvo("Cup2026", "HTMLkuvaus"), mallit);
  EXPECT_EQ(Arvo("Cup2026", "Field_1", toinen), "");
}

TEST_F(SarjakisaHtml, ALayoutFileThatCannotBeWrittenIsReportedAndNotNamed) {
  const std::string mallit = Polku("puuttuva/mallit.ini");
  Aset_Malli();
  Aseta("omatHTMLmallit", "Muu", mallit.c_str());
  pftest::ScriptedResponder vastaaja;
  EXPECT_EQ(Muokkaa_Sarjakisan_Mallia(nullptr, "Cup2026"), -1);
  EXPECT_EQ(vastaaja.Texts(), std::vector<std::string>{"Tiedostoa ei voitu kirjoittaa:\n" + mallit});
  EXPECT_EQ(Arvo("Cup2026", "HTMLkuvaus"), "");
  EXPECT_EQ(Arvo("omatHTMLmallit", "Cup2026"), "");
  EXPECT_EQ(Arvo("sarjakisa", "Field_1"), "99;0;L\"Nimi\"__");
}

TEST_F(SarjakisaHtml, WithoutAnOwnLayoutFileNothingIsStored) {
  Aset_Malli();
  Aseta("Cup2026", "1", "osa1.dat");
  EXPECT_EQ(Muokkaa_Sarjakisan_Mallia(nullptr, "Cup2026"), 0);
  EXPECT_EQ(Arvo("Cup2026", "HTMLkuvaus"), "");
  // A file that is the settings file itself would lose the series' part races.
  Aseta("omatHTMLmallit", "Muu", ini_polku);
  EXPECT_EQ(Muokkaa_Sarjakisan_Mallia(nullptr, "Cup2026"), 0);
  EXPECT_EQ(Arvo("Cup2026", "1"), "osa1.dat");
  EXPECT_EQ(Arvo("Cup2026", "Field_1"), "");
}

TEST_F(SarjakisaHtml, ALayoutFileWithoutTheSeriesSectionLeavesTheLayoutInUse) {
  const std::string mallit = Polku("mallit.ini");
  Aset_Malli();
  Aseta("Muu", "Field_1", "110;0;R\"\"__", mallit);
  Aseta("Cup2026", "HTMLkuvaus", mallit.c_str());
  Aseta("omatHTMLmallit", "Cup2026", mallit.c_str());
  EXPECT_EQ(Palauta_Sarjakisan_Malli("Cup2026"), 0);
  EXPECT_EQ(Arvo("sarjakisa", "Field_1"), "99;0;L\"Nimi\"__");
  // Without HTMLkuvaus the stored layout is not taken either.
  Aseta("Cup2026", "Field_1", "110;0;R\"\"__", mallit);
  Aseta("Cup2026", "HTMLkuvaus", nullptr);
  EXPECT_EQ(Palauta_Sarjakisan_Malli("Cup2026"), 0);
  EXPECT_EQ(Arvo("sarjakisa", "Field_1"), "99;0;L\"Nimi\"__");
}

TEST_F(SarjakisaHtml, ALayoutFileThatIsTheSettingsFileIsNotRestored) {
  // The series' own section there holds its part races, not a layout.
  Aset_Malli();
  Aseta("Cup2026", "1", "osa1.dat");
  Aseta("Cup2026", "HTMLkuvaus", ini_polku);
  Aseta("omatHTMLmallit", "Cup2026", ini_polku);
  EXPECT_EQ(Palauta_Sarjakisan_Malli("Cup2026"), 0);
  EXPECT_EQ(Arvo("sarjakisa", "Field_1"), "99;0;L\"Nimi\"__");
  EXPECT_EQ(Arvo("sarjakisa", "1"), "");
  // Named in another way, it is the same file.
  std::string toisin = ini_polku;
  toisin.insert(toisin.rfind('/'), "/.");
  Aseta("omatHTMLmallit", "Cup2026", toisin.c_str());
  EXPECT_EQ(Palauta_Sarjakisan_Malli("Cup2026"), 0);
  EXPECT_EQ(Arvo("sarjakisa", "Field_1"), "99;0;L\"Nimi\"__");
}

TEST_F(SarjakisaHtml, ASeriesNamedAsTheLayoutSectionKeepsItsPartRaces) {
  // Its own section is the layout section: a stored copy, made earlier,
  // would bring back an old list of part races and rules.
  const std::string mallit = Polku("mallit.ini");
  Aseta("Sarjakisa", "1", "uusi1.dat");
  Aseta("Sarjakisa", "Field_1", "99;0;L\"Nimi\"__");
  Aseta("Sarjakisa", "HTMLkuvaus", mallit.c_str());
  Aseta("SARJAKISA", "1", "vanha1.dat", mallit);
  Aseta("SARJAKISA", "Field_1", "110;0;R\"\"__", mallit);
  Aseta("omatHTMLmallit", "Sarjakisa", mallit.c_str());
  EXPECT_EQ(Palauta_Sarjakisan_Malli("Sarjakisa"), 0);
  EXPECT_EQ(Arvo("sarjakisa", "1"), "uusi1.dat");
  EXPECT_EQ(Arvo("sarjakisa", "Field_1"), "99;0;L\"Nimi\"__");
}

// [Sarjakisa] and [sarjakisa] are one section (names are compared without
// case): restoring a layout keeps the series last used.
TEST_F(SarjakisaHtml, RestoringTheLayoutKeepsTheSeriesLastUsed) {
  const std::string mallit = Polku("mallit.ini");
  Aset_Malli();
  Aseta("Sarjakisa", "Tunniste", "Cup2026");
  // The stored copy was made while another series was the last used.
  Aseta("Cup2026", "Field_1", "110;0;R\"\"__", mallit);
  Aseta("Cup2026", "Tunniste", "Vanha", mallit);
  Aseta("Cup2026", "HTMLkuvaus", mallit.c_str());
  Aseta("omatHTMLmallit", "Cup2026", mallit.c_str());
  EXPECT_GE(Palauta_Sarjakisan_Malli("Cup2026"), 1);
  EXPECT_EQ(Arvo("sarjakisa", "Field_1"), "110;0;R\"\"__");
  EXPECT_EQ(Arvo("Sarjakisa", "Tunniste"), "Cup2026");
  // None last used: the stored copy's does not become one.
  Aseta("Sarjakisa", "Tunniste", nullptr);
  EXPECT_GE(Palauta_Sarjakisan_Malli("Cup2026"), 1);
  EXPECT_EQ(Arvo("Sarjakisa", "Tunniste"), "");
  // A stored copy without one does not empty it either.
  Aseta("Cup2026", "Tunniste", nullptr, mallit);
  Aseta("Sarjakisa", "Tunniste", "Cup2026");
  EXPECT_GE(Palauta_Sarjakisan_Malli("Cup2026"), 1);
  EXPECT_EQ(Arvo("Sarjakisa", "Tunniste"), "Cup2026");
}

// ---- The page ----------------------------------------------------------------------------------

class SarjakisaSivu : public SarjakisaHtml {
 protected:
  void SetUp() override {
    SarjakisaHtml::SetUp();
    if (HasFatalFailure()) return;
    // The first part race has a file whose name is read; the others do not.
    ASSERT_TRUE(Tallenna_Testikisa(Polku("kevat.dat"), "Kevätkisa <cup>"));
    osakisat_ = {Polku("kevat.dat"), Polku("kesa.dat"), Polku("syys.dat")};
    Tunnus(0, "KEV");
    Tunnus(1, "KES");
    Tunnus(2, "SYY");
    h21_ = Luokka("H21", "Miehet & pojat");
    d21_ = Luokka("D21", "Naiset");
    tyhja_ = Luokka("N", "Nuoret");
    Uusi(h21_, 1, "Virtanen Ville", 95 * 60000);
    Uusi(h21_, 2, "Rinne Aamu", 90 * 60000);
    Uusi(d21_, 3, "Koski Kaisa", 99 * 60000);
  }

  static int Luokka(const char* koodi, const char* nimi) {
    const int s = Tee_Testisarja(koodi);
    EXPECT_GE(s, 1);
    Kopioi_Teksti_Kenttaan(sarjat[s].Classname, nimi, sizeof sarjat[s].Classname);
    sarjat[s].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    sarjat[s].BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    return s;
  }
  // A competitor with the series total as its time (the class count is
  // left to the page, which refreshes it).
  static void Uusi(int sarja, int numero, const char* nimi, std::int32_t tulos) {
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    ASSERT_GE(k, 0);
    Kilpailija* p = Kilpailija_Paikassa(k);
    p->Starttime = 36000000;
    p->Finishtime = static_cast<std::uint32_t>(36000000 + tulos);
    p->Totaltime = tulos;
  }
  void Sivun_Malli(bool omat_otsikot = false) {
    Aseta("sarjakisa", "Field_1", "110;0;R\"Sija\"__");
    Aseta("sarjakisa", "Field_2", "99;0;L\"Nimi\"__");
    Aseta("sarjakisa", "Field_3", "206;0;_\"\"__0003");
    Aseta("sarjakisa", "Field_4", "105;0;R\"Yht.\"__");
    if (omat_otsikot) Aseta("sarjakisa", "Sarjansarakeotsikot", "1");
  }
  // The page of the classes (8-bit text); *tulos what the writer returned.
  std::string Sivu(const std::vector<int>& valitut, int* tulos, std::vector<std::string>* viestit = nullptr) {
    std::remove(Polku("sivu.htm").c_str());
    pftest::ScriptedResponder vastaaja;
    vastaaja.QueueFile(Polku("sivu.htm"));
    *tulos = Kirjoita_Sarjakisan_HTML(nullptr, "Cup2026", valitut, osakisat_);
    if (viestit != nullptr) *viestit = vastaaja.Texts();
    return Lue_Html_Sivu_8bit(Polku("sivu.htm"));
  }

  std::vector<std::string> osakisat_;
  int h21_ = 0, d21_ = 0, tyhja_ = 0;
};

TEST_F(SarjakisaSivu, TheClassesShareOneTableUnderOneSetOfRaceRows) {
  Sivun_Malli();
  int tulos = 0;
  const std::string sivu = Sivu({}, &tulos);
  EXPECT_EQ(tulos, 3);
  EXPECT_EQ(Esiintymia(sivu, "<a name=\"Sarjat\">"), 1) << sivu;
  EXPECT_EQ(Esiintymia(sivu, "<table"), 1);
  EXPECT_EQ(Esiintymia(sivu, "&darr;"), 3);
  EXPECT_NE(sivu.find("<td colspan='2' class='even'>KEV Kevätkisa &lt;cup&gt;</td>"), std::string::npos) << sivu;
  EXPECT_NE(sivu.find("<td colspan='2' class='odd'>KES kesa.dat</td>"), std::string::npos) << sivu;
  EXPECT_NE(sivu.find("<a name=\"H21\">"), std::string::npos);
  EXPECT_NE(sivu.find("<a name=\"D21\">"), std::string::npos);
  EXPECT_NE(sivu.find("Miehet &amp; pojat"), std::string::npos) << sivu;
  // A class without competitors is left out, also from the class list.
  EXPECT_EQ(sivu.find("\"N\""), std::string::npos);
  EXPECT_EQ(sivu.find("#N\""), std::string::npos);
  const std::string paluu =
      "<tr class='SARJALUETTELO'><td colspan='12'><a href='#Sarjat'>Sarjaluettelo</a></td></tr>\r\n";
  EXPECT_EQ(Esiintymia(sivu, paluu), 2);
  // The faster of the class comes first.
  EXPECT_LT(sivu.find("Rinne Aamu"), sivu.find("Virtanen Ville"));
  EXPECT_LT(sivu.find("Virtanen Ville"), sivu.find("<a name=\"D21\">"));
  EXPECT_NE(sivu.find("</table>\r\n"), std::string::npos);
  if (Html_Jasennin_Saatavilla()) {
    const std::string raportti = Tarkista_Html_Sivu(Polku("sivu.htm"));
    EXPECT_EQ(raportti.substr(0, raportti.find('\n')), "errors: 0") << raportti;
  }
  // A picture of the page for people to look at.
  if (Chromium_Saatavilla()) {
    bool kuva = false;
    const std::string dom = Chromium_Dom(Polku("sivu.htm"), "sarjakisa_html", &kuva);
    EXPECT_NE(dom.find("Rinne Aamu"), std::string::npos) << dom;
    EXPECT_TRUE(kuva);
  }
}

TEST_F(SarjakisaSivu, OneClassHasNoClassListAndHeadingsCanRepeatPerClass) {
  Sivun_Malli();
  int tulos = 0;
  std::string sivu = Sivu({h21_}, &tulos);
  EXPECT_EQ(tulos, 2);
  EXPECT_EQ(sivu.find("<a name=\"Sarjat\">"), std::string::npos) << sivu;
  EXPECT_EQ(sivu.find("Koski Kaisa"), std::string::npos);
  EXPECT_EQ(Esiintymia(sivu, "&darr;"), 3);

  Sivun_Malli(true);
  sivu = Sivu({h21_, tyhja_, d21_}, &tulos);
  EXPECT_EQ(tulos, 3);
  EXPECT_EQ(Esiintymia(sivu, "&darr;"), 6) << sivu;
  // Each class's race rows come right before its own heading row.
  EXPECT_LT(sivu.find("&darr;"), sivu.find("<a name=\"H21\">"));
  EXPECT_GT(sivu.rfind("&darr;"), sivu.find("<a name=\"H21\">"));
  EXPECT_LT(sivu.rfind("&darr;"), sivu.find("<a name=\"D21\">"));
}

TEST_F(SarjakisaSivu, NothingToWriteOrNoColumnsLeaveNoPage) {
  int tulos = -9;
  std::vector<std::string> viestit;
  // A layout without columns: the file is made and left empty.
  std::string sivu = Sivu({}, &tulos, &viestit);
  EXPECT_EQ(tulos, 0);
  EXPECT_EQ(sivu, "");
  EXPECT_EQ(Lue_Tiedosto(Polku("sivu.htm")), "\xEF\xBB\xBF");
  EXPECT_EQ(viestit, std::vector<std::string>{"Ei määritetty tietosarakkeita"});

  // No chosen class with competitors: not even the file is asked.
  Sivun_Malli();
  std::remove(Polku("sivu.htm").c_str());
  {
    pftest::ScriptedResponder vastaaja;
    EXPECT_EQ(Kirjoita_Sarjakisan_HTML(nullptr, "Cup2026", {tyhja_}, osakisat_), 0);
    EXPECT_TRUE(vastaaja.shown.empty());
  }
  // The file dialog cancelled.
  {
    pftest::ScriptedResponder vastaaja;
    vastaaja.QueueCancel();
    EXPECT_EQ(Kirjoita_Sarjakisan_HTML(nullptr, "Cup2026", {}, osakisat_), 0);
    ASSERT_EQ(vastaaja.shown.size(), 1u);
    EXPECT_EQ(vastaaja.shown[0].caption, "Mihin HTML-tiedosto kirjoitetaan");
    EXPECT_EQ(vastaaja.shown[0].folder, kansio);
  }
  EXPECT_EQ(Lue_Tiedosto(Polku("sivu.htm")), "");
  // A file that cannot be made is reported.
  {
    pftest::ScriptedResponder vastaaja;
    vastaaja.QueueFile(Polku("puuttuva/sivu.htm"));
    EXPECT_EQ(Kirjoita_Sarjakisan_HTML(nullptr, "Cup2026", {}, osakisat_), -1);
    const std::vector<std::string> odotettu = {"Tiedostoa ei voitu luoda:\n" + Polku("puuttuva/sivu.htm")};
    EXPECT_EQ(vastaaja.Texts(), odotettu);
  }
}

TEST_F(SarjakisaSivu, APageCutShortByAFullDiskIsReportedAndCountsNoRows) {
  Sivun_Malli();
  int tulos = 0;
  std::vector<std::string> viestit;
  {
    // Files may not grow past 200 bytes while the page is written: a full disk.
    Tiedostokokoraja raja(200);
    std::remove(Polku("sivu.htm").c_str());
    pftest::ScriptedResponder vastaaja;
    vastaaja.QueueFile(Polku("sivu.htm"));
    tulos = Kirjoita_Sarjakisan_HTML(nullptr, "Cup2026", {}, osakisat_);
    viestit = vastaaja.Texts();
  }
  EXPECT_EQ(tulos, -1);
  EXPECT_EQ(viestit, std::vector<std::string>{"Tiedostoa ei voitu kirjoittaa:\n" + Polku("sivu.htm")});
  // No half page is left where the page was to be.
  EXPECT_FALSE(std::filesystem::exists(Polku("sivu.htm")));
}

}  // namespace
