// The national results archive XML: the document read back with xmllint, and
// the archive dialog driven as the operator would.
#include "federation/shl_kansi.h"

#include <gtest/gtest.h>
#include <dirent.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "classes/valintadialogit.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/merkisto.h"
#include "racedata/sarja.h"
#include "racedata/kisatiedosto.h"
#include "racedata/sarjakilpailu.h"
#include "splits/valiaikapisteet.h"
#include "racedata/tekstikentat.h"
#include "racedata/turvatallennus.h"
#include "racedata/yhteiset.h"
#include "resources/resurssit.h"
#include "results/seuratulokset.h"
#include "support/testikansio.h"
#include "support/viestikisa_testi.h"

namespace {

// One minute in milliseconds, the unit of the results: 40 * MIN is printed as 40:00.0.
constexpr std::int32_t MIN = 60000;

// What xmllint reads at the path: the text of an XPath expression, or "!" and
// the parser's complaint when the file is not well-formed XML.
std::string Xpath(const std::string& polku, const std::string& lauseke) {
  // The first xmllint only checks the file, with its complaints sent to the output that is read
  // here. The second runs only if the first succeeds. Both the path and the expression stand in
  // single quotes, so neither may contain an apostrophe.
  const std::string komento = "xmllint --noout '" + polku + "' 2>&1 && xmllint --xpath '" + lauseke + "' '" +
                              polku + "' 2>/dev/null";
  std::FILE* putki = popen(komento.c_str(), "r");
  if (putki == nullptr) return "!popen";
  std::string tulos;
  char lohko[4096];
  std::size_t n = 0;
  while ((n = std::fread(lohko, 1, sizeof lohko, putki)) > 0) tulos.append(lohko, n);
  const int tila = pclose(putki);
  // A failing exit code alone is not taken as broken XML, since xmllint also fails for other
  // reasons, such as an expression that finds no nodes. The parser's own words are needed as well.
  if (tila != 0 && tulos.find("parser error") != std::string::npos) return "!" + tulos;
  // xmllint ends its answer with a line feed. Only that one character is cut, so a cell holding a
  // single blank still reads as " ".
  if (!tulos.empty() && tulos.back() == '\n') tulos.pop_back();
  return tulos;
}

std::vector<std::string> Tiedostot(const std::string& kansio) {
  std::vector<std::string> nimet;
  if (DIR* d = opendir(kansio.c_str())) {
    // Names beginning with a dot are passed over, which takes care of "." and ".." too. A folder
    // that cannot be opened gives an empty list.
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') nimet.push_back(e->d_name);
    closedir(d);
  }
  // readdir promises no order, and the tests compare whole lists. Sorting goes by byte, so
  // capitals come first: "Vantra.ini" before "kisa.txt".
  std::sort(nimet.begin(), nimet.end());
  return nimet;
}

// A document is made in two steps: Kirjoita adds classes to it, any number of times, and Paata
// finishes it and puts it in place. In between, the open state lives in the global
// Arkiston_Valinnat as ARKISTO_TIEDOSTO_AUKI. A test that assigns the options between the two
// calls would wipe that bit. The option globals are saved in SetUp and put back in TearDown.
class ShlKansi : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // A fatal failure in the base class only returns from its own SetUp, so it has to be checked
    // here before going on.
    if (HasFatalFailure()) return;
    valinnat_ = Arkiston_Valinnat;
    tarkkuus_ = Arkiston_Tarkkuus;
    uusiksi_ = seurojen_sijat_uusiksi;
    Arkiston_Valinnat = 0;
    Arkiston_Tarkkuus = '>';
    seurojen_sijat_uusiksi = false;
    // The main window is set aside for the test and handed back in TearDown before the base class
    // does its own cleaning.
    paaikkuna_ = paaikkuna;
    paaikkuna = nullptr;
    std::snprintf(asetustiedosto, sizeof asetustiedosto, "%s", Polku("kisa.txt").c_str());
    // The ampersand here and the angle brackets in the race name need escaping in XML. Read back
    // through xmllint they must come out unchanged.
    WritePrivateProfileString("RACEINFO", "PLACE", "Kuopio & Puijo", asetustiedosto);
    WritePrivateProfileString("RANKI", "KAUSI", "2025-2026", ini_polku);
    Kopioi_Teksti_Kenttaan(sarjat[0].Class, "KV123", sizeof sarjat[0].Class);
    Kopioi_Teksti_Kenttaan(sarjat[0].Classname, "Hiihdot <SM>", sizeof sarjat[0].Classname);
    sarjat[0].Racedate_Year = 2026;
    sarjat[0].Racedate_Month = 2;
    sarjat[0].Racedate_Day = 14;
    const std::string luokka = "A";
    // The classification of the race, which ends up as /kilpailu/luokat/luokka. The dialog tests
    // replace it through their boxes.
    Aseta_Arkiston_Luokat(&luokka, 1);
    h21_ = Luokka("H21", "Miehet 15 km");
    d21_ = Luokka("D21", "Naiset 10 km");
    xml_ = Polku("KV123.xml");
  }
  void TearDown() override {
    // Dialog scripts are held outside the fixture; one left over could run in a later test.
    pftest::ClearDialogScripts();
    Arkiston_Valinnat = valinnat_;
    Arkiston_Tarkkuus = tarkkuus_;
    seurojen_sijat_uusiksi = uusiksi_;
    asetustiedosto[0] = '\0';
    paaikkuna = paaikkuna_;
    Kisatesti::TearDown();
  }
  // Makes a class whose results are ordered by time and returns its slot, which is above 0 because
  // slot 0 holds the race itself.
  int Luokka(const char* koodi, const char* nimi) {
    const int s = Tee_Testisarja(koodi);
    EXPECT_GT(s, 0);
    Kopioi_Teksti_Kenttaan(sarjat[s].Classname, nimi, sizeof sarjat[s].Classname);
    sarjat[s].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    sarjat[s].BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    return s;
  }
  // Adds an athlete who started at 10:00 and returns the slot in kilpailijat, or -1 if there was
  // no room. A result of 0 leaves the finish time unset. Without a sport ID the licence field is
  // left as it was.
  std::int16_t Uusi(int sarja, int numero, const char* nimi, const char* seura, std::int32_t tulos,
                    std::uint32_t tila = 0, const char* sporttiid = nullptr) {
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    EXPECT_GE(k, 0);
    // EXPECT_GE does not stop the function, so the slot must be tested before it is used as an
    // index.
    if (k < 0) return -1;
    Kilpailija& c = *kilpailijat[k];
    Kopioi_Teksti_Kenttaan(c.Clubname, seura, sizeof c.Clubname);
    if (sporttiid != nullptr) {
      Pakkaa_Lisenssi(c.Lisence, sporttiid, static_cast<int>(std::strlen(sporttiid)));
    }
    c.Starttime = 36000000;
    if (tulos > 0) c.Finishtime = static_cast<std::uint32_t>(36000000 + tulos);
    c.Totaltime = tulos;
    c.Flags |= tila;
    // The class keeps its own count of athletes, which has to grow with each one added.
    sarjat[sarja].Athletes = static_cast<std::uint16_t>(sarjat[sarja].Athletes + 1);
    return static_cast<std::int16_t>(k);
  }
  // The men's class of the examples: three classified, one outside, then DNF, DNS and NPS.
  void Miehet() {
    // Numbers 2 and 3 have the same time and so share place 2. Number 4 has the best time of all
    // but is outside the competition, which shows that he neither gets a place nor pushes the
    // others down.
    Uusi(h21_, 1, "Aalto Antti", "Kiri & Veikot", 40 * MIN, 0, "1001");
    Uusi(h21_, 2, "Berg <Bertil>", "Veto", 41 * MIN, 0, "1002");
    Uusi(h21_, 3, "Carlsson Carl", "Veto", 41 * MIN, 0, "1003");
    Uusi(h21_, 4, "Dahl Daniel", "Ahkera", 39 * MIN, TILA_ULKOPUOLINEN, "1004");
    Uusi(h21_, 5, "Ek Erik", "Ahkera", 0, TILA_EI_LOPPUTULOSTA | TILA_DNF, "1005");
    Uusi(h21_, 6, "Fors Frans", "Veto", 0, TILA_EI_LOPPUTULOSTA | TILA_DNS, "1006");
    Uusi(h21_, 7, "Gran Gustav", "Veto", 0, TILA_EI_LOPPUTULOSTA | TILA_NPS, "1007");
  }
  int Kirjoita(std::vector<std::int16_t> lista) {
    // The list goes to the writer as a bare pointer, so -1 marks its end. Having been taken by
    // value, the caller's list is not changed.
    lista.push_back(-1);
    return Kirjoita_Arkisto_Xml(nullptr, lista.data(), xml_.c_str());
  }
  // A null list means that no classes are added and the open document is finished.
  int Paata() { return Kirjoita_Arkisto_Xml(nullptr, nullptr, xml_.c_str()); }

  int h21_ = 0, d21_ = 0;
  std::string xml_;
  unsigned valinnat_ = 0;
  char tarkkuus_ = 0;
  bool uusiksi_ = false;
  HWND paaikkuna_ = nullptr;
  // Answers the message boxes and file dialogs of a test and keeps what they said in shown. Tests
  // queue the answers before the call that will ask.
  pftest::ScriptedResponder vastaaja_;
};

TEST_F(ShlKansi, AClassWrittenAsAWellFormedDocumentWithItsHeader) {
  Miehet();
  // The return value is the number of athletes written, here the whole men's class.
  EXPECT_EQ(Kirjoita({static_cast<std::int16_t>(h21_)}), 7);
  EXPECT_EQ(Paata(), 0);
  const std::string sisalto = Lue_Tiedosto(xml_);
  ASSERT_GE(sisalto.size(), 3u);
  // The document begins with the UTF-8 byte order mark, so its first tag is found only after three
  // bytes.
  EXPECT_EQ(sisalto.substr(0, 3), "\xEF\xBB\xBF");
  // Lines end in a carriage return and a line feed. The raw text is searched here because an XML
  // parser turns the pair into a plain line feed.
  EXPECT_NE(sisalto.find("<kilpailu>\r\n<kisaid>KV123</kisaid>\r\n"), std::string::npos);
  EXPECT_EQ(Xpath(xml_, "string(/kilpailu/nimi)"), "Hiihdot <SM>");
  EXPECT_EQ(Xpath(xml_, "string(/kilpailu/laji)"), "Maastohiihto");
  EXPECT_EQ(Xpath(xml_, "string(/kilpailu/luokat/luokka)"), "A");
  EXPECT_EQ(Xpath(xml_, "string(/kilpailu/paikka)"), "Kuopio & Puijo");
  EXPECT_EQ(Xpath(xml_, "string(/kilpailu/kausi)"), "2025-2026");
  // Month and day are written without leading zeros.
  EXPECT_EQ(Xpath(xml_, "string(/kilpailu/pvm)"), "2026-2-14");
  EXPECT_EQ(Xpath(xml_, "string(//sarja/tunnus)"), "H21");
  // The number heading is present even when numbers are not chosen, and then says FALSE.
  EXPECT_EQ(Xpath(xml_, "string(//sarja/vakiotieto_otsikot/numero)"), "FALSE");
  EXPECT_EQ(Xpath(xml_, "count(//tulokset/urheilija)"), "7");
  // Sport ID, name, club, result and place. An athlete outside the competition has a time marked
  // (UP) and "--" for the place, while those with a status have the status as the result and an
  // empty place.
  const std::vector<std::vector<std::string>> odotettu = {
      {"1001", "Aalto Antti", "Kiri & Veikot", "40:00.0", "1"},
      {"1002", "Berg <Bertil>", "Veto", "41:00.0", "2"},
      {"1003", "Carlsson Carl", "Veto", "41:00.0", "2"},
      {"1004", "Dahl Daniel", "Ahkera", "39:00.0 (UP)", "--"},
      {"1005", "Ek Erik", "Ahkera", "DNF", ""},
      {"1006", "Fors Frans", "Veto", "DNS", ""},
      {"1007", "Gran Gustav", "Veto", "NPS", ""},
  };
  for (std::size_t i = 0; i < odotettu.size(); ++i) {
    // XPath counts from 1 and the table from 0.
    const std::string u = "//tulokset/urheilija[" + std::to_string(i + 1) + "]/";
    std::vector<std::string> rivi;
    for (const char* tagi : {"sporttiid", "nimi", "seura", "tulos", "sijoitus"})
      rivi.push_back(Xpath(xml_, "string(" + u + tagi + ")"));
    EXPECT_EQ(rivi, odotettu[i]) << i;
  }
}

TEST_F(ShlKansi, TheCountIsAthletesNotHeaderCells) {
  Miehet();
  // Rank points and the penalty breakdown each add an extra heading. The start number goes to a
  // cell of its own outside them, so the headings number 2 and not 3.
  Arkiston_Valinnat = ARKISTO_SIJAPISTEET | ARKISTO_SAKKOERITTELY | ARKISTO_NUMERO;
  // Still 7: had the two headings been counted as athletes, this would be 9.
  EXPECT_EQ(Kirjoita({static_cast<std::int16_t>(h21_)}), 7);
  EXPECT_EQ(Paata(), 0);
  EXPECT_EQ(Xpath(xml_, "count(//lisatieto_otsikot/*)"), "2");
  EXPECT_EQ(Xpath(xml_, "string(//tulokset/urheilija[2]/numero)"), "2");
}

TEST_F(ShlKansi, StatusGroupsLeftOutByTheOptions) {
  Miehet();
  // The options are not symmetrical. Leaving out DNS drops the NPS athlete too, from 7 rows to 5,
  // and leaving out DNF drops all three groups, down to 4.
  const struct {
    unsigned valinnat;
    int rivit;
    const char* tulokset;
  } tapaukset[] = {
      {0, 7, "40:00.0|41:00.0|41:00.0|39:00.0 (UP)|DNF|DNS|NPS|"},
      {ARKISTO_EI_DNS, 5, "40:00.0|41:00.0|41:00.0|39:00.0 (UP)|DNF|"},
      {ARKISTO_EI_DNF, 4, "40:00.0|41:00.0|41:00.0|39:00.0 (UP)|"},
  };
  // Each round writes and finishes a whole document at the same path, replacing that of the round
  // before.
  for (const auto& t : tapaukset) {
    Arkiston_Valinnat = t.valinnat;
    EXPECT_EQ(Kirjoita({static_cast<std::int16_t>(h21_)}), t.rivit) << t.valinnat;
    EXPECT_EQ(Paata(), 0);
    std::string tulokset;
    const std::string n = Xpath(xml_, "count(//tulokset/urheilija)");
    for (int i = 1; i <= std::atoi(n.c_str()); ++i)
      tulokset += Xpath(xml_, "string(//tulokset/urheilija[" + std::to_string(i) + "]/tulos)") + "|";
    EXPECT_EQ(tulokset, t.tulokset) << t.valinnat;
  }
}

TEST_F(ShlKansi, PlacesRenumberedOverTheAthletesWritten) {
  Miehet();
  Uusi(h21_, 8, "Holm Hannu", "Veto", 42 * MIN, 0, "1008");
  // Renumbering is switched on in both places, the club results' global and the archive's own
  // option. TearDown restores both.
  seurojen_sijat_uusiksi = true;
  Arkiston_Valinnat = ARKISTO_SIJAT_UUSIKSI | ARKISTO_SPORTTIID | ARKISTO_EI_DNF;
  // The one without a sport ID is left out but keeps its place in the count.
  kilpailijat[0]->Flags |= TILA_EI_SPORTTIID;
  // Of the eight athletes the DNF, DNS and NPS ones are left out, and so is Aalto, who is in slot
  // 0 because Miehet adds him first. That leaves four.
  EXPECT_EQ(Kirjoita({static_cast<std::int16_t>(h21_)}), 4);
  EXPECT_EQ(Paata(), 0);
  std::string sijat;
  for (int i = 1; i <= 4; ++i)
    sijat += Xpath(xml_, "string(//tulokset/urheilija[" + std::to_string(i) + "]/nimi)") + "=" +
             Xpath(xml_, "string(//tulokset/urheilija[" + std::to_string(i) + "]/sijoitus)") + "|";
  // Aalto still counts as first, so the two with equal times are second and Holm is fourth. Dahl
  // is outside the competition and comes last without a place.
  EXPECT_EQ(sijat, "Berg <Bertil>=2|Carlsson Carl=2|Holm Hannu=4|Dahl Daniel=--|");
}

TEST_F(ShlKansi, IncompleteHeaderWritesNothing) {
  Miehet();
  // Each case breaks one condition and keeps the rest in order: the year, the month, and the
  // season key.
  const struct {
    const char* nimi;
    int vuosi, kuukausi;
    const char* kausi;
  } tapaukset[] = {
      {"before 2017", 2016, 12, "2016"},
      {"month 13", 2026, 13, "2026"},
      {"no season", 2026, 2, nullptr},
  };
  for (const auto& t : tapaukset) {
    sarjat[0].Racedate_Year = static_cast<std::uint16_t>(t.vuosi);
    sarjat[0].Racedate_Month = static_cast<std::uint8_t>(t.kuukausi);
    // A null value removes the key from the settings file, which is how the last case comes to
    // have no season.
    WritePrivateProfileString("RANKI", "KAUSI", t.kausi, ini_polku);
    // Boxes pile up over the rounds, so the list is emptied to let each case be checked for
    // exactly one.
    vastaaja_.shown.clear();
    // An incomplete header gives -2, while a file that cannot be made gives -1.
    EXPECT_EQ(Kirjoita({static_cast<std::int16_t>(h21_)}), -2) << t.nimi;
    ASSERT_EQ(vastaaja_.shown.size(), 1u) << t.nimi;
    EXPECT_EQ(vastaaja_.shown[0].text, "Puuttuu tietoja");
    EXPECT_EQ(vastaaja_.shown[0].caption, "Tarkista tiedot");
    // Neither the document nor a temporary file of it is left behind.
    EXPECT_EQ(Tiedostot(Kansio()), (std::vector<std::string>{"Vantra.ini", "kisa.txt"})) << t.nimi;
  }
}

TEST_F(ShlKansi, TwoRunsMakeOneDocumentFinishedOnlyAtTheEnd) {
  Miehet();
  Uusi(d21_, 11, "Ilves Iida", "Kiri & Veikot", 35 * MIN, 0, "2001");
  EXPECT_EQ(Kirjoita({static_cast<std::int16_t>(h21_)}), 7);
  // The bit tells the next run to continue the same document instead of beginning a new one.
  EXPECT_TRUE(Arkiston_Valinnat & ARKISTO_TIEDOSTO_AUKI);
  // Until it is finished the target is not there: a crash leaves no half document.
  EXPECT_TRUE(Lue_Tiedosto(xml_).empty());
  EXPECT_EQ(Kirjoita({static_cast<std::int16_t>(d21_)}), 1);
  EXPECT_TRUE(Lue_Tiedosto(xml_).empty());
  EXPECT_EQ(Paata(), 0);
  EXPECT_FALSE(Arkiston_Valinnat & ARKISTO_TIEDOSTO_AUKI);
  EXPECT_EQ(Xpath(xml_, "count(/kilpailu/sarjat/sarja)"), "2");
  EXPECT_EQ(Xpath(xml_, "string(/kilpailu/sarjat/sarja[2]/tunnus)"), "D21");
  // The second run adds its class to the open document without writing the race header again.
  EXPECT_EQ(Xpath(xml_, "count(/kilpailu/kisaid)"), "1");
  EXPECT_EQ(Tiedostot(Kansio()), (std::vector<std::string>{"KV123.xml", "Vantra.ini", "kisa.txt"}));
}

TEST_F(ShlKansi, CompositionTeamWithoutTeamSizeHasEmptyLines) {
  const int joukkueet = Luokka("JOUK", "Joukkueet");
  sarjat[joukkueet].LiputB |= SARJA_B_ERILLINEN_KOKOONPANO;
  // With a separate line-up but a team size of 0 there are no members to list. The team then gets
  // one empty linjat element, not a missing one.
  sarjat[joukkueet].Teamsize = 0;
  Uusi(joukkueet, 31, "Kiri-Veikot 1", "Kiri-Veikot", 90 * MIN);
  EXPECT_EQ(Kirjoita({static_cast<std::int16_t>(joukkueet)}), 1);
  EXPECT_EQ(Paata(), 0);
  EXPECT_EQ(Xpath(xml_, "string(//lisatieto_otsikot/jasen)"), "J\xC3\xA4senet");  // UTF-8 in the file
  EXPECT_EQ(Xpath(xml_, "count(//tulokset/urheilija/linjat)"), "1");
  EXPECT_EQ(Xpath(xml_, "count(//tulokset/urheilija/linjat/*)"), "0");
  EXPECT_EQ(Xpath(xml_, "string(//tulokset/urheilija/nimi)"), "Kiri-Veikot 1");
}

TEST_F(ShlKansi, RelayTeamsWithTheirLegs) {
  // The legs are in places 1 and 2 and place 0 is not used, hence three places for two legs. The
  // members of a team are indexed the same way.
  int osuudet[3] = {};
  const int viesti = Tee_Testiviesti(2, osuudet, 5000);
  ASSERT_GT(viesti, 0);
  // Each leg starts when the one before it ends; the team from the first start to the last finish.
  const auto joukkue = [&](std::uint16_t tunnus, const char* nimi, const char* seura, std::vector<Testiosuus> osat) {
    int jasenet[3] = {};
    const int t = Tee_Testijoukkue(viesti, osuudet, 2, tunnus, tunnus, nimi, seura, osat, jasenet);
    // An assertion in a lambda returns from the lambda only; the test itself goes on.
    ASSERT_GE(t, 0);
    std::uint32_t kello = 36000000;
    kilpailijat[t]->Starttime = kello;
    for (int o = 1; o <= 2; ++o) {
      Kilpailija& j = *kilpailijat[jasenet[o]];
      j.Starttime = kello;
      // The legs are numbered from 1 but osat from 0, so leg o takes its result from o - 1.
      kello += static_cast<std::uint32_t>(osat[static_cast<std::size_t>(o - 1)].tulos);
      j.Finishtime = kello;
      sarjat[osuudet[o]].Athletes = static_cast<std::uint16_t>(sarjat[osuudet[o]].Athletes + 1);
    }
    kilpailijat[t]->Finishtime = kello;
    kilpailijat[t]->Totaltime = static_cast<std::int32_t>(kello - 36000000);
    sarjat[viesti].Athletes = static_cast<std::uint16_t>(sarjat[viesti].Athletes + 1);
  };
  joukkue(1, "Kiri & Veikot 1", "Kiri & Veikot", {{"Aalto Antti", 20 * MIN}, {"Berg Bertil", 21 * MIN}});
  joukkue(2, "Veto 1", "Veto", {{"Carlsson Carl", 19 * MIN}, {"Dahl Daniel", 23 * MIN}});
  Arkiston_Valinnat = ARKISTO_KOKOONPANOT;
  // Two teams and their four legs: each leg runner is counted as a row of their own.
  EXPECT_EQ(Kirjoita({static_cast<std::int16_t>(viesti)}), 6);
  EXPECT_EQ(Paata(), 0);
  EXPECT_EQ(Xpath(xml_, "count(//lisatieto_otsikot/*)"), "5");
  // Only direct children of tulokset are counted, so the runners nested under linjat do not add to
  // the two teams.
  EXPECT_EQ(Xpath(xml_, "count(//tulokset/urheilija)"), "2");
  EXPECT_EQ(Xpath(xml_, "count(//tulokset/urheilija/sporttiid)"), "0");
  std::string rivit;
  for (int j = 1; j <= 2; ++j) {
    const std::string u = "//tulokset/urheilija[" + std::to_string(j) + "]";
    rivit += Xpath(xml_, "string(" + u + "/nimi)") + " " + Xpath(xml_, "string(" + u + "/tulos)") + "|";
    for (int o = 1; o <= 2; ++o) {
      const std::string l = u + "/linjat/linja[" + std::to_string(o) + "]/urheilija/";
      for (const char* tagi : {"nimi", "lisatieto_solut/osuus", "lisatieto_solut/yhteisaika", "lisatieto_solut/osuusaika"})
        rivit += Xpath(xml_, "string(" + l + tagi + ")") + ";";
      rivit += "|";
    }
  }
  // Each leg shows its number, the team's time so far and the leg's own time. On the second leg of
  // Veto these differ: 19 and 23 minutes make 42:00.0, of which 23:00.0 is the leg.
  EXPECT_EQ(rivit,
            "Kiri & Veikot 1 41:00.0|Aalto Antti;1;20:00.0;20:00.0;|Berg Bertil;2;41:00.0;21:00.0;|"
            "Veto 1 42:00.0|Carlsson Carl;1;19:00.0;19:00.0;|Dahl Daniel;2;42:00.0;23:00.0;|");
}

TEST_F(ShlKansi, AClassWithoutMembersIsSkippedWithItsBox) {
  Miehet();
  // The empty class comes first in the list on purpose: after its box the run has to go on to the
  // next one.
  EXPECT_EQ(Kirjoita({static_cast<std::int16_t>(d21_), static_cast<std::int16_t>(h21_)}), 7);
  // The class code is shown at the full width of its field, so blanks follow D21.
  EXPECT_EQ(vastaaja_.Texts(), (std::vector<std::string>{"Ei kilpailijoita sarjassa D21     "}));
  EXPECT_EQ(Paata(), 0);
  EXPECT_EQ(Xpath(xml_, "count(//sarja)"), "1");
}

TEST_F(ShlKansi, ChosenCellsOfAnAthlete) {
  const int k = Uusi(h21_, 7, "Aalto Antti", "Veto", 40 * MIN, 0, "1001");
  Kilpailija& c = *kilpailijat[k];
  std::snprintf(c.Fiscode, sizeof c.Fiscode, "%s", "3420001");
  // The points are printed with two decimals, so this one is rounded to 12.35. The rank points
  // below have one decimal.
  c.Racepoints = 12.345f;
  c.Rankpoints = 55.5f;
  // Options, athlete flags, whether the group of extra cells is already open, and the exact text
  // expected.
  const struct {
    unsigned valinnat;
    std::uint32_t tila;
    bool avattu;
    const char* odotettu;
  } tapaukset[] = {
      {0, 0, false, ""},
      {ARKISTO_NUMERO, 0, false, "<numero>7</numero>\r\n"},
      {ARKISTO_FISPISTEET, TILA_FIS_TARKISTUS | TILA_FIS_PISTEET, false, "<fispisteet>12.35</fispisteet>\r\n"},
      // Without the check the points are not the federation's.
      {ARKISTO_FISPISTEET, TILA_FIS_PISTEET, false, ""},
      {ARKISTO_SIJAPISTEET, 0, false, "<lisatieto_solut>\r\n<sijapisteet>55.5</sijapisteet>\r\n</lisatieto_solut>\r\n"},
      // Opened by the caller: not opened again.
      {ARKISTO_SIJAPISTEET, 0, true, "<sijapisteet>55.5</sijapisteet>\r\n</lisatieto_solut>\r\n"},
  };
  for (const auto& t : tapaukset) {
    Arkiston_Valinnat = t.valinnat;
    // Assigned and not added, so that flags from the previous case do not carry over.
    c.Flags = t.tila;
    std::string s;
    // The flag goes both ways. Coming in true, it stops the opening tag from being written a
    // second time, but the closing tag is still written. Afterwards it is false in every case.
    bool avattu = t.avattu;
    const int pituus = Kirjoita_Lisatietosolut_Xml(s, k, &avattu, true);
    // The function appends to the string and returns the length added. The string was empty, so
    // the two agree.
    EXPECT_EQ(pituus, static_cast<int>(s.size()));
    EXPECT_EQ(s, t.odotettu) << t.valinnat;
    EXPECT_FALSE(avattu);
  }
}

TEST_F(ShlKansi, OverallResultsOfHeatsOnlyFromSprintClasses) {
  Miehet();
  // D21 is made a sprint final in heats so that it passes the check that stops H21. It then fails
  // on the next one, as no qualification class exists for its group.
  sarjat[d21_].Sporttype_Discipline = ALALAJI_SPRINTTI;
  sarjat[d21_].LiputA |= SARJA_A_ERAMUOTOINEN;
  sarjat[d21_].LiputB |= static_cast<std::uint32_t>(ERATASO_FINAALI) << SARJA_B_ERAN_TASO_SIIRTO;
  sarjat[d21_].ClassGroup = 4;
  Uusi(d21_, 11, "Ilves Iida", "Veto", 3 * MIN);
  Arkiston_Valinnat = ARKISTO_ERAKOONTI;
  // Both classes are refused, each with its own box, and no row is written. Being refused the
  // first does not end the run.
  EXPECT_EQ(Kirjoita({static_cast<std::int16_t>(h21_), static_cast<std::int16_t>(d21_)}), 0);
  EXPECT_EQ(vastaaja_.Texts(), (std::vector<std::string>{"Koontiyhteenvetoa ei voi tehdä sarjasta H21     ",
                                                          "Karsintasarjaa ei löydy sarjalle D21     "}));
  // A run that wrote nothing finishes the document at once.
  EXPECT_EQ(Xpath(xml_, "count(/kilpailu/sarjat/*)"), "0");
}

TEST_F(ShlKansi, PartRaceAndSplitHeadings) {
  Miehet();
  // Split points at 5000 and 10000 metres, which the headings show in kilometres.
  ASSERT_GE(Lisaa_Valiaikapiste(h21_, 5000, 1), 0);
  ASSERT_GE(Lisaa_Valiaikapiste(h21_, 10000, 1), 0);
  // The class has its own count of split points, set here to match the two added.
  sarjat[h21_].Intermedpoints = 2;
  Arkiston_Valinnat = ARKISTO_VALIAJAT | ARKISTO_EI_DNF;
  EXPECT_EQ(Kirjoita({static_cast<std::int16_t>(h21_)}), 4);
  EXPECT_EQ(Paata(), 0);
  EXPECT_EQ(Xpath(xml_, "string(//lisatieto_otsikot/v_aika1)"), "5 km");
  EXPECT_EQ(Xpath(xml_, "string(//lisatieto_otsikot/v_aika2)"), "10 km");
  // No split time: a blank cell.
  EXPECT_EQ(Xpath(xml_, "string(//tulokset/urheilija[1]/lisatieto_solut/v_aika2)"), " ");
  // The fixture does not save this global, so the test puts it back itself once the document is
  // finished.
  const int vanha = osakisojen_maara;
  osakisojen_maara = 2;
  // The ids are eight bytes wide, filled with blanks and without a closing zero, which is why
  // memcpy is used. The heading drops the blanks and escapes the angle brackets.
  std::memcpy(osakisojen_tunnukset[0], "KV1     ", 8);
  std::memcpy(osakisojen_tunnukset[1], "KV<2>   ", 8);
  Arkiston_Valinnat = ARKISTO_OSATULOKSET;
  EXPECT_EQ(Kirjoita({static_cast<std::int16_t>(h21_)}), 7);
  EXPECT_EQ(Paata(), 0);
  osakisojen_maara = vanha;
  EXPECT_EQ(Xpath(xml_, "string(//lisatieto_otsikot/pisteet2)"), "KV<2>");
  // One heading for each part race; the split headings are gone because the options were replaced
  // and not added to.
  EXPECT_EQ(Xpath(xml_, "count(//lisatieto_otsikot/*)"), "2");
}

TEST_F(ShlKansi, OpenForMoreClassesCarriesOnAFinishedDocument) {
  Miehet();
  Uusi(d21_, 11, "Ilves Iida", "Veto", 35 * MIN, 0, "2001");
  EXPECT_EQ(Kirjoita({static_cast<std::int16_t>(h21_)}), 7);
  EXPECT_EQ(Paata(), 0);
  // Finishing cleared the bit. Set again by hand, it makes the next run reopen the finished file
  // and add to it, where it would otherwise start a new document over it.
  Arkiston_Valinnat |= ARKISTO_TIEDOSTO_AUKI;
  EXPECT_EQ(Kirjoita({static_cast<std::int16_t>(d21_)}), 1);
  EXPECT_EQ(Paata(), 0);
  EXPECT_EQ(Xpath(xml_, "count(/kilpailu/sarjat/sarja)"), "2");
  EXPECT_EQ(Xpath(xml_, "string(/kilpailu/sarjat/sarja[2]/tulokset/urheilija/nimi)"), "Ilves Iida");
}

TEST_F(ShlKansi, ARelayTeamOutsideTheTablesIsRefused) {
  Miehet();
  // The relay writer takes an open file, so the test makes one itself and later throws it away.
  Turvatallennus f(xml_.c_str());
  ASSERT_TRUE(f.Luo());
  const struct {
    int joukkue, sarja;
  } tapaukset[] = {{-1, h21_}, {Maximi, h21_}, {0, 0}, {0, -3}, {0, MaximiSarjat}};
  for (const auto& t : tapaukset)
    EXPECT_EQ(Kirjoita_Arkiston_Joukkue(t.joukkue, t.sarja, f, "OK", '>'), -1) << t.joukkue << " " << t.sarja;
  // Discarding drops what was written so far, and nothing appears at the target path.
  f.Hylkaa();
  EXPECT_TRUE(Lue_Tiedosto(xml_).empty());
}

TEST_F(ShlKansi, AFileThatCannotBeMadeIsReported) {
  Miehet();
  // The folder in this path has not been made, so no file can be created in it.
  xml_ = Polku("puuttuva/KV123.xml");
  EXPECT_EQ(Kirjoita({static_cast<std::int16_t>(h21_)}), -1);
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].text, xml_);
  EXPECT_EQ(vastaaja_.shown[0].caption, "Tiedostoa ei ole");
  // Left on after a failure, the bit would make the next run believe that a document is open.
  EXPECT_FALSE(Arkiston_Valinnat & ARKISTO_TIEDOSTO_AUKI);
}

// ---- The dialog -------------------------------------------------------------------------

class ShlKansiDialogi : public ShlKansi {
 protected:
  void SetUp() override {
    ShlKansi::SetUp();
    if (HasFatalFailure()) return;
    // The dialog templates have to be registered before DialogBoxParam can find SHL_KANSI by name.
    Rekisteroi_Resurssit();
    WritePrivateProfileString("Hiihtoluokat", "A", "Arvokilpailu", ini_polku);
    WritePrivateProfileString("Hiihtoluokat", "B", "Piirinmestaruus", ini_polku);
    // A key with an empty value gets no box. That makes K the third box, at SHL_LUOKITUS + 2, and
    // not the fourth.
    WritePrivateProfileString("Hiihtoluokat", "C", "", ini_polku);
    WritePrivateProfileString("Hiihtoluokat", "K", "Kansallinen", ini_polku);
    WritePrivateProfileString("TULOSARKISTO", "Kansio", (Kansio() + "/").c_str(), ini_polku);
  }
  // Reads a control's text; anything beyond 299 characters is cut off.
  static std::string Teksti(HWND d, int id) {
    char t[300] = {};
    GetDlgItemText(d, id, t, sizeof t);
    return t;
  }
};

TEST_F(ShlKansiDialogi, OpensWithTheRaceAndWritesOnLeaving) {
  Miehet();
  bool ajettu = false;
  // The script is registered first and runs when DialogBoxParam below opens the dialog. The dialog
  // is modal, so the script must end by closing it, or the call would not return.
  pftest::OnDialog("SHL_KANSI", [&](HWND d) {
    ajettu = true;
    EXPECT_EQ(Teksti(d, SHL_KAUSI), "2025-2026");
    EXPECT_EQ(Teksti(d, SHL_KALENTERINUMERO), "KV123");
    EXPECT_EQ(Teksti(d, SHL_NIMI), "Hiihdot <SM>");
    EXPECT_EQ(Teksti(d, SHL_PAIKKA), "Kuopio & Puijo");
    EXPECT_EQ(Teksti(d, SHL_VUOSI), "2026");
    EXPECT_EQ(Teksti(d, SHL_LAJI), "Maastohiihto");
    // Nothing has been edited yet, so there is nothing to save.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, SHL_TALLENNA)));
    // Three keys with a value give three boxes.
    EXPECT_EQ(Teksti(d, SHL_LUOKITUS + 2), "Kansallinen");
    EXPECT_EQ(GetDlgItem(d, SHL_LUOKITUS + 3), nullptr);
    // No classification: asked, nothing written.
    pftest::Click(d, SHL_TEE_XML);
    EXPECT_EQ(vastaaja_.Texts(), (std::vector<std::string>{"Kisan luokitus unohtui?"}));
    CheckDlgButton(d, SHL_LUOKITUS + 2, BST_CHECKED);
    CheckDlgButton(d, SHL_VALINTA + 12, BST_CHECKED);  // "&Ei DNF"
    pftest::SavePicture(d, "shl_kansi");
    // The path is queued only now: the first press stopped at the missing classification and never
    // reached the file dialog.
    vastaaja_.QueueFile(xml_);
    pftest::Click(d, SHL_TEE_XML);
    ASSERT_EQ(vastaaja_.shown.size(), 2u);
    EXPECT_EQ(vastaaja_.shown[1].caption, "Minne XML tehdään");
    EXPECT_EQ(vastaaja_.shown[1].text, "KV123.xml");
    // The men's class without its DNF, DNS and NPS athletes.
    EXPECT_EQ(Teksti(d, SHL_TILA), "Tehty 4 tulosriviä");
    // This box stands for the open document. The run ticks it, so a further press would add to the
    // same file.
    EXPECT_EQ(IsDlgButtonChecked(d, SHL_VALINTA + 13), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(Teksti(d, SHL_TIEDOSTO), xml_);
    // The path is shown as chosen, but the file comes into being only when the document is
    // finished, here by leaving.
    EXPECT_TRUE(Lue_Tiedosto(xml_).empty());
    pftest::SavePicture(d, "shl_kansi_tiedosto_auki");
    pftest::Click(d, SHL_POISTU);
  });
  EXPECT_EQ(DialogBoxParam(GetModuleHandle(nullptr), "SHL_KANSI", nullptr, DlgShlKansi, h21_), 1);
  // Were the dialog never opened, the checks inside the script would not run and nothing would
  // fail. This line catches that.
  EXPECT_TRUE(ajettu);
  EXPECT_EQ(Xpath(xml_, "string(/kilpailu/luokat/luokka)"), "K");
  EXPECT_EQ(Xpath(xml_, "count(//tulokset/urheilija)"), "4");
  char kansio[300] = {};
  GetPrivateProfileString("TULOSARKISTO", "Kansio", "", kansio, sizeof kansio, ini_polku);
  // The folder of the chosen file is kept in the settings with its closing slash.
  EXPECT_EQ(kansio, Kansio() + "/");
}

TEST_F(ShlKansiDialogi, EditsAreSavedIntoTheRaceAndTheFileNameIsSafe) {
  pftest::OnDialog("SHL_KANSI", [&](HWND d) {
    // Typing an id that would lead out of the folder also marks the race as changed, which enables
    // the save button.
    pftest::TypeText(d, SHL_KALENTERINUMERO, "../x/1");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, SHL_TALLENNA)));
    EXPECT_EQ(Teksti(d, SHL_TILA), "Tallenna muutokset ennen tiedoston tekoa");
    pftest::TypeText(d, SHL_PAIKKA, "Vuokatti");
    pftest::Click(d, SHL_TALLENNA);
    EXPECT_EQ(Teksti(d, SHL_TILA), "Muutokset tallessa");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, SHL_TALLENNA)));
    CheckDlgButton(d, SHL_LUOKITUS, BST_CHECKED);
    // The file dialog is cancelled, as only the name it suggests is of interest.
    vastaaja_.QueueCancel();
    pftest::Click(d, SHL_TEE_XML);
    ASSERT_EQ(vastaaja_.shown.size(), 1u);
    // Dots and slashes become underscores: "../x/1" is suggested as "___x_1.xml". The race itself
    // keeps the id as typed.
    EXPECT_EQ(vastaaja_.shown[0].text, "___x_1.xml");
    pftest::Click(d, IDCANCEL);
  });
  DialogBoxParam(GetModuleHandle(nullptr), "SHL_KANSI", nullptr, DlgShlKansi, h21_);
  // The field has a fixed width, so only the six characters typed are compared.
  EXPECT_STREQ(std::string(sarjat[0].Class, 6).c_str(), "../x/1");
  char paikka[64] = {};
  GetPrivateProfileString("RACEINFO", "PLACE", "", paikka, sizeof paikka, asetustiedosto);
  EXPECT_STREQ(paikka, "Vuokatti");
  EXPECT_EQ(Tiedostot(Kansio()), (std::vector<std::string>{"Vantra.ini", "kisa.txt"}));
}

TEST_F(ShlKansiDialogi, LeavingFinishesADocumentWhoseBoxWasUnticked) {
  Miehet();
  pftest::OnDialog("SHL_KANSI", [&](HWND d) {
    CheckDlgButton(d, SHL_LUOKITUS, BST_CHECKED);
    vastaaja_.QueueFile(xml_);
    pftest::Click(d, SHL_TEE_XML);
    EXPECT_EQ(Teksti(d, SHL_TILA), "Tehty 7 tulosriviä");
    // The box is unticked while the document is still open. Leaving must go by the real state and
    // finish it, or the rows already written would be lost.
    CheckDlgButton(d, SHL_VALINTA + 13, BST_UNCHECKED);
    pftest::Click(d, IDCANCEL);
  });
  // Cancelling returns 0 even though the document is finished.
  EXPECT_EQ(DialogBoxParam(GetModuleHandle(nullptr), "SHL_KANSI", nullptr, DlgShlKansi, h21_), 0);
  EXPECT_EQ(Xpath(xml_, "count(//tulokset/urheilija)"), "7");
  EXPECT_EQ(Xpath(xml_, "string(/kilpailu/luokat/luokka)"), "A");
}

TEST_F(ShlKansiDialogi, TheOpenDocumentIsInPlaceBeforeTheNextPathIsAsked) {
  Miehet();
  pftest::OnDialog("SHL_KANSI", [&](HWND d) {
    CheckDlgButton(d, SHL_LUOKITUS, BST_CHECKED);
    vastaaja_.QueueFile(xml_);
    pftest::Click(d, SHL_TEE_XML);
    EXPECT_TRUE(Lue_Tiedosto(xml_).empty());
    // A new file: the save dialog must see the first one to warn before it is overwritten.
    CheckDlgButton(d, SHL_VALINTA + 13, BST_UNCHECKED);
    // Cancelling the second path must leave the first document whole.
    vastaaja_.QueueCancel();
    pftest::Click(d, SHL_TEE_XML);
    ASSERT_EQ(vastaaja_.shown.size(), 2u);
    EXPECT_EQ(vastaaja_.shown[1].caption, "Minne XML tehdään");
    EXPECT_EQ(Xpath(xml_, "count(//tulokset/urheilija)"), "7");
    // Cancelled: nothing written this time.
    EXPECT_EQ(Teksti(d, SHL_TILA), "Tehty 0 tulosriviä");
    pftest::Click(d, IDCANCEL);
  });
  DialogBoxParam(GetModuleHandle(nullptr), "SHL_KANSI", nullptr, DlgShlKansi, h21_);
  EXPECT_EQ(Xpath(xml_, "count(//tulokset/urheilija)"), "7");
  EXPECT_EQ(Tiedostot(Kansio()), (std::vector<std::string>{"KV123.xml", "Vantra.ini", "kisa.txt"}));
}

TEST_F(ShlKansiDialogi, OnlyARunTakesTheOptionBoxes) {
  Miehet();
  pftest::OnDialog("SHL_KANSI", [&](HWND d) {
    CheckDlgButton(d, SHL_VALINTA + 1, BST_CHECKED);  // "Lähtönumero"
    CheckRadioButton(d, SHL_TARKKUUS_SEK, SHL_TARKKUUS_100, SHL_TARKKUUS_100);
    // The boxes are changed but no run is made, so the globals keep their old values and the next
    // opening shows the box unticked.
    pftest::Click(d, IDCANCEL);
  });
  DialogBoxParam(GetModuleHandle(nullptr), "SHL_KANSI", nullptr, DlgShlKansi, h21_);
  EXPECT_EQ(Arkiston_Valinnat, 0u);
  EXPECT_EQ(Arkiston_Tarkkuus, '>');
  pftest::OnDialog("SHL_KANSI", [&](HWND d) {
    EXPECT_EQ(IsDlgButtonChecked(d, SHL_VALINTA + 1), static_cast<UINT>(BST_UNCHECKED));
    CheckDlgButton(d, SHL_LUOKITUS, BST_CHECKED);
    CheckDlgButton(d, SHL_VALINTA + 1, BST_CHECKED);
    vastaaja_.QueueFile(xml_);
    pftest::Click(d, SHL_TEE_XML);
    // Changed after the run, these two boxes must not alter the options that the run took.
    CheckDlgButton(d, SHL_VALINTA + 1, BST_UNCHECKED);
    CheckDlgButton(d, SHL_VALINTA + 10, BST_CHECKED);  // "Ei DNS"
    pftest::Click(d, SHL_POISTU);
  });
  DialogBoxParam(GetModuleHandle(nullptr), "SHL_KANSI", nullptr, DlgShlKansi, h21_);
  // Equal to this one option and nothing else: the bit of the open document is gone after
  // finishing, and "Ei DNS" was never taken.
  EXPECT_EQ(Arkiston_Valinnat, ARKISTO_NUMERO);
  // All seven are there, so the later tick did not affect the document either.
  EXPECT_EQ(Xpath(xml_, "count(//tulokset/urheilija)"), "7");
}

TEST_F(ShlKansiDialogi, ClassificationBoxesAtMostTwenty) {
  // With A, B and K from SetUp there are 24 keys with a value, four more than fit. Three of the
  // twenty places are taken by those, which leaves L01 to L17.
  for (int i = 1; i <= 21; ++i) {
    char avain[8], arvo[16];
    std::snprintf(avain, sizeof avain, "L%02d", i);
    std::snprintf(arvo, sizeof arvo, "Luokka %d", i);
    WritePrivateProfileString("Hiihtoluokat", avain, arvo, ini_polku);
  }
  pftest::OnDialog("SHL_KANSI", [&](HWND d) {
    // A, B and K first, then L01..L17.
    EXPECT_EQ(Teksti(d, SHL_LUOKITUS + 19), "Luokka 17");
    EXPECT_EQ(GetDlgItem(d, SHL_LUOKITUS + 20), nullptr);
    // The fourth column is wholly inside the dialog.
    RECT ruutu{}, asiakas{};
    // The control's corners come in screen coordinates and must be turned into the dialog's own
    // before they can be compared with its client area.
    GetWindowRect(GetDlgItem(d, SHL_LUOKITUS + 19), &ruutu);
    POINT kulma{ruutu.right, ruutu.bottom};
    ScreenToClient(d, &kulma);
    GetClientRect(d, &asiakas);
    EXPECT_LE(kulma.x, asiakas.right);
    EXPECT_LE(kulma.y, asiakas.bottom);
    pftest::SavePicture(d, "shl_kansi_luokitukset");
    pftest::Click(d, SHL_POISTU);
  });
  DialogBoxParam(GetModuleHandle(nullptr), "SHL_KANSI", nullptr, DlgShlKansi, h21_);
  // One box for the whole overflow, not one for each key left out.
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].text, "Luokkia enemmän kuin sopii");
  EXPECT_EQ(vastaaja_.shown[0].caption, "Virhe");
}

TEST_F(ShlKansiDialogi, WithoutClassificationKeysNothingIsWritten) {
  Miehet();
  // A null key removes the whole section, so the classifications set in SetUp disappear.
  WritePrivateProfileString("Hiihtoluokat", nullptr, nullptr, ini_polku);
  pftest::OnDialog("SHL_KANSI", [&](HWND d) {
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, SHL_LUOKITUS)));
    // The first box still exists though it is hidden. Ticking it must not pass for a
    // classification, since there is no key behind it.
    CheckDlgButton(d, SHL_LUOKITUS, BST_CHECKED);
    pftest::Click(d, SHL_TEE_XML);
    pftest::Click(d, SHL_POISTU);
  });
  DialogBoxParam(GetModuleHandle(nullptr), "SHL_KANSI", nullptr, DlgShlKansi, h21_);
  EXPECT_EQ(vastaaja_.Texts(), (std::vector<std::string>{"Kisan luokitus unohtui?"}));
  EXPECT_EQ(Tiedostot(Kansio()), (std::vector<std::string>{"Vantra.ini", "kisa.txt"}));
}

TEST_F(ShlKansiDialogi, RefusedWithoutARaceFile) {
  // An empty path means that no race file is open.
  asetustiedosto[0] = '\0';
  bool avattu = false;
  pftest::OnDialog("SHL_KANSI", [&](HWND d) {
    avattu = true;
    pftest::Click(d, IDCANCEL);
  });
  EXPECT_EQ(DialogBoxParam(GetModuleHandle(nullptr), "SHL_KANSI", nullptr, DlgShlKansi, h21_), 0);
  // The script did not run at all: the refusal comes as a message box in place of the dialog.
  EXPECT_FALSE(avattu);
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].text, "Kisatiedostoa ei ole avattu");
  EXPECT_EQ(vastaaja_.shown[0].caption, "Avaa ensin haluttu kisatiedosto");
}

TEST_F(ShlKansiDialogi, TheRaceLineGoesToTheSeasonStatistics) {
  Miehet();
  const std::string csv = Polku("kausitilasto.csv");
  pftest::OnDialog("SHL_KANSI", [&](HWND d) {
    // The save dialog takes its answer from this queue; what it suggested, the archive folder and
    // the default name, is checked after the click.
    vastaaja_.QueueFile(csv);
    pftest::Click(d, SHL_KAUSITILASTO);
    ASSERT_EQ(vastaaja_.shown.size(), 1u);
    EXPECT_EQ(vastaaja_.shown[0].caption, "Minne CSV tehdään");
    EXPECT_EQ(vastaaja_.shown[0].folder, Kansio() + "/");
    EXPECT_EQ(vastaaja_.shown[0].text, "kausitilasto.csv");
    // The season statistics get one line for the race, however many athletes it has.
    EXPECT_EQ(Teksti(d, SHL_TILA), "Tehty 1 tulosriviä");
    pftest::Click(d, SHL_POISTU);
  });
  DialogBoxParam(GetModuleHandle(nullptr), "SHL_KANSI", nullptr, DlgShlKansi, h21_);
  // Sixteen characters cover the race id and the date, each with its semicolon: six and ten.
  EXPECT_EQ(Lue_Tiedosto(csv).substr(0, 16), "KV123;2026-2-14;");
}

TEST_F(ShlKansiDialogi, ClassesChosenAndUnsavedEditsAskedOnLeaving) {
  Miehet();
  // Only H21 is marked as finished, and the chooser then reports one class though the race has
  // two.
  sarjat[h21_].LiputA |= SARJA_A_VALMIS;
  pftest::OnDialog("SHL_KANSI", [&](HWND d) {
    // The chooser opens from inside the dialog, so its own script has to be in place before the
    // button is pressed.
    pftest::OnDialog("VALINTA_BOXIT", [](HWND v) { pftest::Click(v, SVALINTA_HYVAKSY); });
    pftest::Click(d, SHL_VALITSE_RUUDUT);
    EXPECT_EQ(Teksti(d, SHL_TILA), "valittuna 1 sarjaa, ei vielä tulostettu");
    pftest::TypeText(d, SHL_NIMI, "Talvikisat");
    // The changed name has not been saved, so leaving asks about it. Yes stores it in the race, as
    // the last check shows.
    vastaaja_.Queue(IDYES);
    pftest::Click(d, SHL_POISTU);
  });
  EXPECT_EQ(DialogBoxParam(GetModuleHandle(nullptr), "SHL_KANSI", nullptr, DlgShlKansi, h21_), 1);
  EXPECT_EQ(vastaaja_.Texts(), (std::vector<std::string>{"Haluatko tallettaa muuttuneet tiedot?"}));
  EXPECT_EQ(Kentan_Teksti(sarjat[0].Classname, sizeof sarjat[0].Classname), "Talvikisat");
}

}  // namespace
