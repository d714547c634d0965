/*
 * Checks an XML import driven by a template, an XML text whose elements hold $ codes instead of
 * values. The first pass reads the template into a shared mapping table and returns the number of
 * codes. The second is given that number and fills the global tables kilpailijat and sarjat from
 * the data. The mapping table outlives a call, so it is emptied around each test and between two
 * templates in one test. Course files are read without a template.
 */
#include "competitors/mallinnettu_xml.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/profile.h"
#include "platform/testing.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/yhteiset.h"
#include "classes/sarjataulukko.h"
#include "racedata/tietuemuutokset.h"
#include "tests/support/testikansio.h"
#include "tests/support/tietuesanomat.h"

namespace {

// There are six codes, so Pohja returns 6 and Data is called with 6. $500:U on Competitor makes
// each record add a competitor; the codes inside give its class ($98), bib ($97), family name
// ($230), given name ($231) and club ($102).
const char POHJA_LISAYS[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Entries>\n"
    "  <Competitor>$500:U\n"
    "    <Class>$98</Class>\n"
    "    <Bib>$97</Bib>\n"
    "    <Family>$230</Family>\n"
    "    <Given>$231</Given>\n"
    "    <Club>$102</Club>\n"
    "  </Competitor>\n"
    "</Entries>\n";

// Turns the adding template into an updating one: with $500:H!97 a record looks up its competitor
// by code 97, the bib. The 6 is the length of the replaced text, which must occur in the template,
// or replace would throw.
std::string Muutospohja() {
  std::string t = POHJA_LISAYS;
  t.replace(t.find("$500:U"), 6, "$500:H!97");
  return t;
}

// Gives each test a race with the class H21 and an empty mapping table; the helpers read the
// global tables by slot.
class Mallituonti : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    h21_ = Tee_Testisarja("H21");
    ASSERT_GT(h21_, 0);
    Tyhjenna_Mallitaulukko();
  }
  void TearDown() override {
    Tyhjenna_Mallitaulukko();
    Kisatesti::TearDown();
  }
  // Gives the number of codes, or a negative number for a refused template. The last argument is 0
  // because no mappings exist yet.
  static int Pohja(const std::string& t) {
    return Lue_XML_Mallilla(t.data(), static_cast<int>(t.size()), MALLI_POHJA, 0);
  }
  // Works by the mappings Pohja left in the table, so Pohja must come first and maara must be the
  // count it returned. A structural error gives a negative number.
  static int Data(const std::string& t, int maara) {
    return Lue_XML_Mallilla(t.data(), static_cast<int>(t.size()), MALLI_DATA, maara);
  }
  // The slot of the competitor with the bib, or -1.
  static int Numerolla(int numero) {
    for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
      const Kilpailija* k = Kaytossa_Oleva_Kilpailija(i);
      if (k != nullptr && k->Bib == numero) return i;
    }
    return -1;
  }
  static std::string Nimi(int i) { return Kentan_Teksti(kilpailijat[i]->Name, 32); }
  static std::string Seura(int i) { return Kentan_Teksti(kilpailijat[i]->Clubname, 36); }
  int h21_ = 0;
};

TEST_F(Mallituonti, RecordsAddCompetitorsNamedFirstNameFirstInClassesMadeWhenMissing) {
  ASSERT_EQ(Pohja(POHJA_LISAYS), 6);
  pftest::ScriptedResponder vastaaja;
  // Given comes before Family in the second record, which shows that the name does not follow the
  // order of the elements. D35 does not exist yet and has to be made by the import.
  const std::string data =
      "<Entries>"
      "<Competitor><Class>H21</Class><Bib>5</Bib><Family>Virtanen</Family><Given>Ville</Given>"
      "<Club>Kuopion Hiihtoseura</Club></Competitor>"
      "<Competitor><Class>D35</Class><Bib>6</Bib><Given>Anna</Given><Family>Ahonen</Family>"
      "<Club>Oulun &amp; Tarmo</Club></Competitor>"
      "</Entries>";
  EXPECT_EQ(Data(data, 6), 6);
  EXPECT_EQ(vastaaja.Texts(), (std::vector<std::string>{"Lisätty 2, muutettu 0 kilpailijaa"}));
  EXPECT_EQ(vastaaja.shown.at(0).caption, "Tilastot");
  const int a = Numerolla(5);
  const int b = Numerolla(6);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  EXPECT_EQ(Nimi(a), "Ville Virtanen");
  EXPECT_EQ(Nimi(b), "Anna Ahonen");
  EXPECT_EQ(Seura(a), "Kuopion Hiihtoseura");
  EXPECT_EQ(Seura(b), "Oulun & Tarmo");
  EXPECT_EQ(kilpailijat[a]->ClassID, h21_);
  const int d35 = Etsi_Sarja_Tunnuksella(0, "D35");
  ASSERT_GT(d35, 0);
  EXPECT_EQ(kilpailijat[b]->ClassID, d35);
}

TEST_F(Mallituonti, UpdateByBibCountsTheFoundAndChangesNothingForAnUnknownBib) {
  const int a = Lisaa_Kilpailija(h21_, 5, "Virtanen Ville", 0);
  const int b = Lisaa_Kilpailija(h21_, 6, "Ahonen Anna", 0);
  ASSERT_GE(b, 0);
  Kopioi_Teksti_Kenttaan(kilpailijat[b]->Clubname, "Vanha Seura", 36);
  ASSERT_EQ(Pohja(Muutospohja()), 6);
  pftest::ScriptedResponder vastaaja;
  // The second record's bib matches nobody; its club must not reach bib 6,
  // and a record without a bib updates nobody.
  const std::string data =
      "<Entries>"
      "<Competitor><Bib>5</Bib><Club>Uusi Seura</Club><Given>X</Given><Family>Y</Family></Competitor>"
      "<Competitor><Bib>99</Bib><Club>Harhaseura</Club></Competitor>"
      "<Competitor><Bib>6</Bib></Competitor>"
      "<Competitor><Club>Ilman numeroa</Club></Competitor>"
      "</Entries>";
  EXPECT_EQ(Data(data, 6), 6);
  // Bib 6 counts as changed although its record gives no other field. The number is that of
  // competitors found, 5 and 6, and not of fields written.
  EXPECT_EQ(vastaaja.Texts(), (std::vector<std::string>{"Lisätty 0, muutettu 2 kilpailijaa"}));
  EXPECT_EQ(Seura(a), "Uusi Seura");
  EXPECT_EQ(Nimi(a), "Virtanen Ville") << "name parts alone do not rename on update";
  EXPECT_EQ(Seura(b), "Vanha Seura");
  EXPECT_EQ(Kilpailijoita_Varattu(), 2);
}

TEST_F(Mallituonti, AnEmptyElementGivesNoValueOfTheRecordBefore) {
  ASSERT_EQ(Pohja(POHJA_LISAYS), 6);
  pftest::ScriptedResponder vastaaja;
  // Both spellings of an empty element follow a record with a club. If the earlier value were
  // kept, competitors 2 and 3 would get "Seura 1".
  const std::string data =
      "<Entries>"
      "<Competitor><Class>H21</Class><Bib>1</Bib><Family>A</Family><Club>Seura 1</Club></Competitor>"
      "<Competitor><Class>H21</Class><Bib>2</Bib><Family>B</Family><Club></Club></Competitor>"
      "<Competitor><Class>H21</Class><Bib>3</Bib><Family>C</Family><Club/></Competitor>"
      "</Entries>";
  EXPECT_EQ(Data(data, 6), 6);
  ASSERT_GE(Numerolla(3), 0);
  EXPECT_EQ(Seura(Numerolla(1)), "Seura 1");
  EXPECT_EQ(Seura(Numerolla(2)), "");
  EXPECT_EQ(Seura(Numerolla(3)), "");
}

TEST_F(Mallituonti, RootAtByteZeroAndMarkupAroundValuesAreRead) {
  ASSERT_EQ(Pohja("<E><C>$500:U<K>$98</K><N>$99</N></C></E>"), 3);
  pftest::ScriptedResponder vastaaja;
  // The slash in the attribute must not be taken for the end of an empty element, and the name has
  // to be joined from a CDATA part and escaped text.
  const std::string data =
      "<E><!-- first --><C a=\"x/y\"><K>H21</K><N><![CDATA[M\xE4kel\xE4]]> &lt;Matti&gt;</N></C></E>";
  EXPECT_EQ(Data(data, 3), 3);
  ASSERT_EQ(Kilpailijoita_Varattu(), 1);
  EXPECT_EQ(Nimi(0), "M\xE4kel\xE4 <Matti>");
}

TEST_F(Mallituonti, ClosingTagOfAnotherNameStopsTheScan) {
  ASSERT_EQ(Pohja("<E><Competitor>$500:U<K>$98</K><N>$99</N></Competitor></E>"), 3);
  pftest::ScriptedResponder vastaaja;
  // "Comp" is only the beginning of the open name, and the next line differs from it in case
  // alone; both give -6. The error comes at the record's closing tag, and the record is not
  // entered.
  EXPECT_EQ(Data("<E><Competitor><K>H21</K><N>A</N></Comp></E>", 3), -6);
  EXPECT_EQ(Data("<E><Competitor><K>H21</K><N>A</N></competitor></E>", 3), -6);
  EXPECT_EQ(Kilpailijoita_Varattu(), 0);
  EXPECT_TRUE(vastaaja.Texts().empty()) << "no summary after a structural error";
}

TEST_F(Mallituonti, TemplateOf127MappingsIsTakenAnd128Refused) {
  const auto pohja = [](int n) {
    std::string t = "<R>";
    for (int i = 0; i < n; ++i) t += "<f" + std::to_string(i) + ">$1</f" + std::to_string(i) + ">";
    return t + "</R>";
  };
  EXPECT_EQ(Pohja(pohja(127)), 127);
  // The accepted template's mappings are still in the table; the next one has to start from an
  // empty table for its own count to be tested.
  Tyhjenna_Mallitaulukko();
  EXPECT_EQ(Pohja(pohja(128)), -1);
}

TEST_F(Mallituonti, APathOf260CharactersIsRefused) {
  // pituus counts the letters of both names on the path: for 259, the root has 258 and k has one.
  // One letter more is refused.
  const auto pohja = [](std::size_t pituus) {
    const std::string juuri(pituus - 1, 'r');
    return "<" + juuri + "><k>$99</k></" + juuri + ">";
  };
  EXPECT_EQ(Pohja(pohja(259)), 1);
  Tyhjenna_Mallitaulukko();
  EXPECT_EQ(Pohja(pohja(260)), -1);
}

TEST_F(Mallituonti, HeaderAndClassRecords) {
  // The suffix :0 sends a value to slot 0 of sarjat, which holds the race's own data, while codes
  // under $500:S go to the class being read. Three codes in Event and four in Class make 7.
  const std::string pohja =
      "<Race><Event>$500:0<Id>$66:0</Id><Title>$69:0</Title></Event>"
      "<Class>$500:S<Code>$66</Code><Km>$71</Km><Start>$72</Start></Class></Race>";
  ASSERT_EQ(Pohja(pohja), 7);
  pftest::ScriptedResponder vastaaja;
  const std::string data =
      "<Race><Event><Id>SM26</Id><Title>Kev\xE4tkisat</Title></Event>"
      "<Class><Code>M40</Code><Km>10,5</Km><Start>10:00:00.00</Start></Class></Race>";
  EXPECT_EQ(Data(data, 7), 7);
  EXPECT_EQ(Kentan_Teksti(sarjat[0].Class, 8), "SM26");
  EXPECT_EQ(Kentan_Teksti(sarjat[0].Classname, 40), "Kev\xE4tkisat");
  const int m40 = Etsi_Sarja_Tunnuksella(0, "M40");
  ASSERT_GT(m40, 0);
  // A decimal comma is accepted: 10,5 km becomes 10500 metres. The start time is in milliseconds
  // of the day, 10 * 3600 * 1000 = 36000000.
  EXPECT_EQ(sarjat[m40].Distance, 10500u);
  EXPECT_EQ(sarjat[m40].Firststart, 36000000);
}

// Reads a course back from the RADAT section of the ini file. The default "(ei)" shows that no
// such key was written.
std::string Rata(const char* nimi) {
  char arvo[200] = {};
  GetPrivateProfileString("RADAT", nimi, "(ei)", arvo, sizeof arvo, ini_polku);
  return arvo;
}

TEST_F(Mallituonti, CourseFileFillsCourses) {
  // In course A, L1 leaves no trace, 31 and 32 keep their numbers and M1 becomes 248. The
  // characters =, ;, [ and ] have a meaning in an ini file, so in the key of the second course
  // each becomes an underscore. Outo is refused without stopping the others, which leaves 2
  // courses.
  const std::string xml =
      "\xEF\xBB\xBF<?xml version=\"1.0\"?><CourseData>"
      "<Course><Name>A</Name><CourseControl><Control>L1</Control></CourseControl>"
      "<CourseControl><Control>31</Control></CourseControl><CourseControl><Control>32</Control></CourseControl>"
      "<CourseControl><Control>M1</Control></CourseControl></Course>"
      "<Course><Name>B=1;[x]</Name><CourseControl><Control>L1</Control></CourseControl>"
      "<CourseControl><Control>45</Control></CourseControl></Course>"
      "<Course><Name>Outo</Name><CourseControl><Control>S1</Control></CourseControl></Course>"
      "</CourseData>";
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("radat.xml"), xml));
  EXPECT_EQ(Lue_Radat_XML_tiedostosta(nullptr, Polku("radat.xml").c_str()), 2);
  EXPECT_EQ(Rata("A"), "(31);(32);(248);");
  EXPECT_EQ(Rata("B_1__x_"), "(45);");
  EXPECT_EQ(Rata("Outo"), "(ei)") << "a control of no known kind refuses the course";
  EXPECT_EQ(Lue_Radat_XML_tiedostosta(nullptr, Polku("puuttuu.xml").c_str()), -1);
  const std::string ilman_nimea = "<Course><CourseControl><Control>31</Control></CourseControl></Course>";
  EXPECT_EQ(Lue_Radat_XML(ilman_nimea.data(), static_cast<int>(ilman_nimea.size())), -1);
}

TEST_F(Mallituonti, MenuCommandAsksForTemplateAndEntriesFile) {
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("malli.xml"), POHJA_LISAYS));
  // UTF-8 with its byte-order mark becomes 8-bit text.
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("kisa.xml"),
                                "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Entries>\n"
                                "<Competitor><Class>H21</Class><Bib>7</Bib><Given>Jussi</Given>"
                                "<Family>J\xC3\xA4rvinen</Family><Club>\xC3\x84ht\xC3\xA4rin Urheilijat</Club>"
                                "</Competitor></Entries>\n"));
  pftest::ScriptedResponder vastaaja;
  // Answers are used in the order queued, and the command asks for the template first.
  vastaaja.QueueFile(Polku("malli.xml"));
  vastaaja.QueueFile(Polku("kisa.xml"));
  Tuo_Mallinnettu_Xml(nullptr);
  ASSERT_EQ(vastaaja.shown.size(), 3u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Valitse malli XML-tiedosto");
  EXPECT_EQ(vastaaja.shown[0].text, "*.xml");
  EXPECT_EQ(vastaaja.shown[1].caption, "Valitse sisäänotettava kisa-XML-tiedosto");
  EXPECT_EQ(vastaaja.shown[2].text, "Lisätty 1, muutettu 0 kilpailijaa");
  const int i = Numerolla(7);
  ASSERT_GE(i, 0);
  EXPECT_EQ(Nimi(i), "Jussi J\xE4rvinen");
  EXPECT_EQ(Seura(i), "\xC4ht\xE4rin Urheilijat");
}

TEST_F(Mallituonti, CancellingTheTemplateEndsTheCommand) {
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueCancel();
  Tuo_Mallinnettu_Xml(nullptr);
  EXPECT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(Kilpailijoita_Varattu(), 0);
}

TEST_F(Mallituonti, AClassMadeForAnEntryReachesTheOtherPcsBeforeTheEntry) {
  ASSERT_EQ(Pohja(POHJA_LISAYS), 6);
  // Set after H21 has been made and the template read, so the queue will hold just what the import
  // sends.
  tietueiden_jako = true;
  Tyhjenna_Verkkojono();
  pftest::ScriptedResponder vastaaja;
  const std::string data =
      "<Entries><Competitor><Class>D35</Class><Bib>6</Bib><Given>Anna</Given><Family>Ahonen</Family>"
      "</Competitor></Entries>";
  EXPECT_EQ(Data(data, 6), 6);
  const auto sanomat = Jonotetut_Tietuesanomat();
  tietueiden_jako = false;
  Tyhjenna_Verkkojono();
  // The competitor's message refers to D35 by name, so a receiver has to know the class already.
  EXPECT_EQ(sanomat, (std::vector<std::string>{"sarja Insert D35:", "kilpailija Insert D35 6:"}));
}

TEST_F(Mallituonti, NothingIsSentWhileRecordsAreNotShared) {
  const int a = Lisaa_Kilpailija(h21_, 5, "Aho Ari", 0);
  ASSERT_GE(a, 0);
  // One template has all three record kinds: C updates by bib, N adds, L changes a class. A
  // message sent from any of these paths would show in the queue, while the changes themselves
  // must still be made on this PC.
  const std::string pohja =
      "<R><C>$500:H!97<B>$97</B><S>$102</S></C><N>$500:U<K>$98</K><B>$97</B></N>"
      "<L>$500:S<K>$66</K><M>$71</M></L></R>";
  ASSERT_EQ(Pohja(pohja), 9);
  tietueiden_jako = false;
  Tyhjenna_Verkkojono();
  pftest::ScriptedResponder vastaaja;
  EXPECT_EQ(Data("<R><C><B>5</B><S>Uusi</S></C><N><K>D35</K><B>6</B></N><L><K>H21</K><M>5</M></L></R>", 9), 9);
  EXPECT_EQ(vastaaja.Texts(), (std::vector<std::string>{"Lisätty 1, muutettu 1 kilpailijaa"}));
  EXPECT_EQ(sarjat[h21_].Distance, 5000u);
  EXPECT_EQ(Jonotetut_Tietuesanomat(), (std::vector<std::string>{}));
}

TEST_F(Mallituonti, ClassFieldsGivenBeforeItsCompetitorsReachTheClass) {
  // Competitor sits inside Class, so the class record is still open when the competitor is
  // entered. Code and Km have been read by then, and both records must end up in the same M40.
  const std::string pohja =
      "<Race><Class>$500:S<Code>$66</Code><Km>$71</Km>"
      "<Competitor>$500:U<K>$98</K><N>$99</N></Competitor></Class></Race>";
  ASSERT_EQ(Pohja(pohja), 6);
  pftest::ScriptedResponder vastaaja;
  const std::string data =
      "<Race><Class><Code>M40</Code><Km>10</Km>"
      "<Competitor><K>M40</K><N>Aho Ari</N></Competitor></Class></Race>";
  EXPECT_EQ(Data(data, 6), 6);
  const int m40 = Etsi_Sarja_Tunnuksella(0, "M40");
  ASSERT_GT(m40, 0);
  EXPECT_EQ(sarjat[m40].Distance, 10000u);
  ASSERT_EQ(Kilpailijoita_Varattu(), 1);
  EXPECT_EQ(kilpailijat[0]->ClassID, m40);
}

TEST_F(Mallituonti, ARecordWithAnUnusableOrEmptyClassIsNotEnteredInTheClassBefore) {
  ASSERT_EQ(Pohja(POHJA_LISAYS), 6);
  pftest::ScriptedResponder vastaaja;
  // Each bad record follows a good one in H21, so a class remembered from the record before would
  // put bibs 6, 8 and 10 there. They are left out without stopping the import, and the summary
  // counts just the three good ones.
  const std::string data =
      "<Entries>"
      "<Competitor><Class>H21</Class><Bib>5</Bib><Family>A</Family></Competitor>"
      "<Competitor><Class>123</Class><Bib>6</Bib><Family>B</Family></Competitor>"
      "<Competitor><Class>H21</Class><Bib>7</Bib><Family>C</Family></Competitor>"
      "<Competitor><Class></Class><Bib>8</Bib><Family>D</Family></Competitor>"
      "<Competitor><Class>H21</Class><Bib>9</Bib><Family>E</Family></Competitor>"
      "<Competitor><Class/><Bib>10</Bib><Family>F</Family></Competitor>"
      "</Entries>";
  EXPECT_EQ(Data(data, 6), 6);
  EXPECT_EQ(vastaaja.Texts(), (std::vector<std::string>{"Lisätty 3, muutettu 0 kilpailijaa"}));
  ASSERT_EQ(Kilpailijoita_Varattu(), 3);
  EXPECT_EQ(kilpailijat[0]->Bib, 5);
  EXPECT_EQ(kilpailijat[1]->Bib, 7);
  EXPECT_EQ(kilpailijat[2]->Bib, 9);
}

TEST_F(Mallituonti, ARecordWithoutANameIsNotNamedAfterTheRecordBefore) {
  ASSERT_EQ(Pohja(POHJA_LISAYS), 6);
  pftest::ScriptedResponder vastaaja;
  // A missing name does not drop the record: bibs 6 and 7 are entered with an empty name, one
  // without name elements and the other with an empty one.
  const std::string data =
      "<Entries>"
      "<Competitor><Class>H21</Class><Bib>5</Bib><Family>Aho</Family><Given>Ari</Given></Competitor>"
      "<Competitor><Class>H21</Class><Bib>6</Bib></Competitor>"
      "<Competitor><Class>H21</Class><Bib>7</Bib><Family></Family></Competitor>"
      "</Entries>";
  EXPECT_EQ(Data(data, 6), 6);
  ASSERT_GE(Numerolla(7), 0);
  EXPECT_EQ(Nimi(Numerolla(5)), "Ari Aho");
  EXPECT_EQ(Nimi(Numerolla(6)), "");
  EXPECT_EQ(Nimi(Numerolla(7)), "");
}

TEST_F(Mallituonti, AnUpdateSendsTheGivenFieldsWhenTheTemplateHasAValueWithoutACode) {
  const int a = Lisaa_Kilpailija(h21_, 5, "Aho Ari", 0);
  ASSERT_GE(a, 0);
  // The bare $ takes a mapping of its own, which makes the count 4, but fills no field. The
  // message must still list 102 as the changed field; code 97 only picks the competitor and is not
  // listed.
  ASSERT_EQ(Pohja("<E><C>$500:H!97<Note>$</Note><B>$97</B><S>$102</S></C></E>"), 4);
  tietueiden_jako = true;
  Tyhjenna_Verkkojono();
  pftest::ScriptedResponder vastaaja;
  EXPECT_EQ(Data("<E><C><Note>x</Note><B>5</B><S>Uusi Seura</S></C></E>", 4), 4);
  const auto sanomat = Jonotetut_Tietuesanomat();
  tietueiden_jako = false;
  Tyhjenna_Verkkojono();
  EXPECT_EQ(Seura(a), "Uusi Seura");
  EXPECT_EQ(sanomat, (std::vector<std::string>{"kilpailija Update H21 5: 102"}));
}

TEST_F(Mallituonti, MoreThanTwentyOpenElementsStopTheScan) {
  // Nests n elements with sisalto in the innermost and closes them in reverse order. The root
  // counts as one of the twenty.
  const auto sisakkain = [](int n, const char* sisalto) {
    std::string t;
    for (int i = 0; i < n; ++i) t += "<e" + std::to_string(i) + ">";
    t += sisalto;
    for (int i = n - 1; i >= 0; --i) t += "</e" + std::to_string(i) + ">";
    return t;
  };
  EXPECT_EQ(Pohja(sisakkain(20, "$99")), 1);
  Tyhjenna_Mallitaulukko();
  EXPECT_EQ(Pohja(sisakkain(21, "$99")), -1);
}

TEST_F(Mallituonti, AFullTableIsReportedOnceNotForEveryRecordLeft) {
  // The tables are made anew with room for two competitors, so H21 has to be made again.
  ASSERT_EQ(Varaa_Testitaulut(2), 0);
  ASSERT_GT(Tee_Testisarja("H21"), 0);
  ASSERT_EQ(Pohja(POHJA_LISAYS), 6);
  pftest::ScriptedResponder vastaaja;
  std::string data = "<Entries>";
  for (int numero = 1; numero <= 5; ++numero) {
    data += "<Competitor><Class>H21</Class><Bib>" + std::to_string(numero) + "</Bib><Family>N</Family></Competitor>";
  }
  // Bibs 1 and 2 fit, 3 brings the one error message, and 4 and 5 pass in silence. The read still
  // goes to the end and returns 6.
  EXPECT_EQ(Data(data + "</Entries>", 6), 6);
  EXPECT_EQ(vastaaja.Texts(), (std::vector<std::string>{"Lisäysvirhe", "Lisätty 2, muutettu 0 kilpailijaa"}));
  EXPECT_EQ(Kilpailijoita_Varattu(), 2);
}

}  // namespace

namespace {

// A throw keeps at most 8 attempts in the competitor record: a class file's
// larger count becomes 8, a vertical jump's (its columns) stays.
TEST_F(Mallituonti, AThrowClassGetsAtMostEightAttempts) {
  // Field is a list parted by semicolons. Its first four numbers go to Tuuli, Riman_Korkeus,
  // Kierros and Kierroksia, so the 12 below is the count being limited.
  const std::string pohja = "<Race><Class>$500:S<Code>$66</Code><Sport>$93</Sport><Field>$59</Field></Class></Race>";
  ASSERT_EQ(Pohja(pohja), 4);
  pftest::ScriptedResponder vastaaja;
  EXPECT_GT(Data("<Race><Class><Code>KUULA</Code><Sport>100;26</Sport><Field>0;0;1;12;8</Field></Class></Race>", 4), 0);
  EXPECT_GT(Data("<Race><Class><Code>KORK</Code><Sport>100;22</Sport><Field>0;150;1;12;8</Field></Class></Race>", 4),
            0);
  const int kuula = Etsi_Sarja_Tunnuksella(0, "KUULA");
  const int korkeus = Etsi_Sarja_Tunnuksella(0, "KORK");
  ASSERT_GT(kuula, 0);
  ASSERT_GT(korkeus, 0);
  EXPECT_EQ(sarjat[kuula].Kierroksia, 8);
  EXPECT_EQ(sarjat[korkeus].Kierroksia, 12);
  EXPECT_EQ(sarjat[korkeus].Riman_Korkeus, 150);
}

// A wind or bar height in a class file that does not fit its field is left
// out, not cut to some other value.
TEST_F(Mallituonti, AFieldValueTooLargeForItsFieldIsLeftOut) {
  const std::string pohja = "<Race><Class>$500:S<Code>$66</Code><Sport>$93</Sport><Field>$59</Field></Class></Race>";
  ASSERT_EQ(Pohja(pohja), 4);
  pftest::ScriptedResponder vastaaja;
  // Cut to 16 bits, -40000 would become 25536 and 70000 would become 4464. The numbers are judged
  // one by one: the first two are dropped, and the 2 and 3 after them are still stored.
  EXPECT_GT(Data("<Race><Class><Code>KORK</Code><Sport>100;22</Sport><Field>-40000;70000;2;3;8</Field></Class></Race>",
                 4),
            0);
  const int korkeus = Etsi_Sarja_Tunnuksella(0, "KORK");
  ASSERT_GT(korkeus, 0);
  EXPECT_EQ(sarjat[korkeus].Tuuli, 0);
  EXPECT_EQ(sarjat[korkeus].Riman_Korkeus, 0);
  EXPECT_EQ(sarjat[korkeus].Kierros, 2);
  EXPECT_EQ(sarjat[korkeus].Kierroksia, 3);
}

}  // namespace
