/*
 * Checks the two start list writers for a finish camera, the comma-separated event file and the
 * meet XML, by comparing the written bytes with expected text. A test makes classes in the global
 * table sarjat, adds competitors to kilpailijat, hands a writer a terminated list of indexes and
 * then checks both the returned row count and the file. The fixture fixes the globals DNS and
 * SequenceInfo, which the output depends on, and puts them back afterwards. Later tests cover file
 * handling: replacing, appending, and what is left on disk when a write fails.
 */
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "devices/lynxlista.h"
#include "frame/listaasetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "support/html_tarkistus.h"
#include "support/testikansio.h"

namespace {

// Fixture that pins down the global settings the writers read, and offers short helpers for
// building a class with its competitors.
class Lynxlista : public Kisatesti {
 protected:
  // The old values are saved before they are overwritten. The sort order set here is what the
  // expected texts rely on: in the first test bib 1 is added after bib 2 and still comes out
  // first.
  void SetUp() override {
    Kisatesti::SetUp();
    vanha_dns_ = DNS;
    std::memcpy(vanha_jarjestys_, SequenceInfo, sizeof SequenceInfo);
    DNS = 0;
    SequenceInfo[0] = 103, SequenceInfo[1] = 97, SequenceInfo[2] = 0;
  }
  // Puts the globals back before the base class tears down, so tests that run later see the
  // settings they would have seen without this fixture.
  void TearDown() override {
    DNS = vanha_dns_;
    std::memcpy(SequenceInfo, vanha_jarjestys_, sizeof SequenceInfo);
    Kisatesti::TearDown();
  }

  // Returns the index of the new class in sarjat. The distance is in metres: 1000 comes out as
  // "1000 m" in the event file.
  static int Uusi_Sarja(const char* koodi, unsigned matka) {
    const int s = Tee_Testisarja(koodi);
    sarjat[s].Distance = matka;
    return s;
  }
  // Adds a competitor and fills in the record fields the writers print, returning the slot in
  // kilpailijat. The start time is in milliseconds from midnight, so the default 36000000 is
  // 10:00:00. A pair of 0 means that no pair was given.
  static std::int16_t Lisaa(int sarja, int numero, const char* nimi, int rata, const char* maa,
                            std::uint32_t lahto = 36000000, int pari = 0) {
    const std::int16_t karsina = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    EXPECT_GE(karsina, 0);
    Kilpailija& k = *kilpailijat[karsina];
    k.Lane = static_cast<std::uint8_t>(rata);
    k.Starttime = lahto;
    k.Pair = static_cast<std::uint16_t>(pari);
    Kopioi_Teksti_Kenttaan(k.Nation, maa, sizeof k.Nation);
    return karsina;
  }

  unsigned char vanha_dns_ = 0;
  // Must be as large as SequenceInfo, because both copies take their length from the global and
  // not from this array.
  std::int16_t vanha_jarjestys_[3] = {};
};

// The same two classes are written as one common heat and as a heat for each class. The rows also
// show three text rules: a middle name is dropped, the club stands in for an empty nation, and a
// comma in the club becomes a blank, which is why "Kisa, Veikot" ends up with two blanks.
TEST_F(Lynxlista, EventFileOfTwoClassesByHeatMode) {
  const int h21 = Uusi_Sarja("H21", 1000);
  const int d21 = Uusi_Sarja("D21", 800);
  Lisaa(h21, 2, "Veli Sade Koski", 2, "", 36060000);
  // Slot 0 is the competitor added just above, the first one of this test. The next Lisaa must
  // stay below this line only if the slot order is kept.
  Kopioi_Teksti_Kenttaan(kilpailijat[0]->Clubname, "Kisa, Veikot", sizeof kilpailijat[0]->Clubname);
  Lisaa(h21, 1, "Aamu Rinne", 1, "FIN", 36000000);
  Lisaa(d21, 101, "Sari Laine", 3, "SWE");
  // A 0 ends this list, while other tests end theirs with -1; both stop the writer.
  const std::int16_t lista[] = {static_cast<std::int16_t>(h21), static_cast<std::int16_t>(d21), 0};
  struct Tapaus {
    int yksi_lahto;
    const char* odotettu;
  } tapaukset[] = {
      {1,
       "501,1,0,H21 -1,,,,,,1000 m\r\n"
       ",1,1,Rinne,Aamu,FIN\r\n"
       ",2,2,Koski,Veli,Kisa  Veikot\r\n"
       ",101,3,Laine,Sari,SWE\r\n"},
      {0,
       "1,1,1,H21 -1,,,,,,1000 m\r\n"
       ",1,1,Rinne,Aamu,FIN\r\n"
       ",2,2,Koski,Veli,Kisa  Veikot\r\n"
       "2,1,2,D21 -2,,,,,,800 m\r\n"
       ",101,3,Laine,Sari,SWE\r\n"},
  };
  for (const Tapaus& t : tapaukset) {
    // Three rows are expected in both modes, two of H21 and one of D21, since heading lines are
    // not counted. The third argument 1 replaces the file, so the second round does not see the
    // rows of the first. The fifth argument 1 says that the list holds classes.
    EXPECT_EQ(Kirjoita_Maalikameran_Evt(lista, Polku("lynx.evt").c_str(), 1, t.yksi_lahto, 1, h21), 3);
    EXPECT_EQ(Lue_Tiedosto(Polku("lynx.evt")), t.odotettu) << t.yksi_lahto;
  }
}

// A comma left inside a text would split it into two fields and shift the rest of the row. The
// name is divided before the comma is replaced: "Veli Ko,ski" gives the last name "Ko ski", not
// "ski".
TEST_F(Lynxlista, CommasOfTextsBecomeBlanksInTheEventFile) {
  const int s = Uusi_Sarja("A,B", 400);
  Lisaa(s, 5, "Veli Ko,ski", 2, "");
  Kopioi_Teksti_Kenttaan(kilpailijat[0]->Clubname, "Seura,ry", sizeof kilpailijat[0]->Clubname);
  Lisaa(s, 6, "Aa,mu Rinne", 3, "F,I");
  const std::int16_t lista[] = {static_cast<std::int16_t>(s), -1};
  EXPECT_EQ(Kirjoita_Maalikameran_Evt(lista, Polku("lynx.evt").c_str(), 1, 0, 1, s), 2);
  EXPECT_EQ(Lue_Tiedosto(Polku("lynx.evt")),
            "1,1,1,A B -1,,,,,,400 m\r\n"
            ",5,2,Ko ski,Veli,Seura ry\r\n"
            ",6,3,Rinne,Aa mu,F I\r\n");
}

// The heat number follows the pair, and a heat takes at most two skaters. Pair 3 has three of
// them, so after two rows the same heading is written again and the third skater follows it.
TEST_F(Lynxlista, SpeedSkatingClassGetsAHeatPerPair) {
  const int s = Uusi_Sarja("500M", 500);
  sarjat[s].Sporttype_Family = LAJI_PIKALUISTELU;
  const int parit[] = {1, 1, 2, 3, 3, 3};
  for (int i = 0; i < 6; ++i) {
    const std::string nimi = "Eka Luistelija" + std::string(1, static_cast<char>('A' + i));
    // Bibs run from 6 down to 1, so a list sorted by bib would fail here. The lanes become 1, 2,
    // 1, 1, 2, 3, which restarts at 1 with each pair.
    Lisaa(s, 6 - i, nimi.c_str(), i == 0 || i == 2 || i == 3 ? 1 : i == 5 ? 3 : 2, "NOR", 36000000, parit[i]);
  }
  const std::int16_t lista[] = {static_cast<std::int16_t>(s), -1};
  EXPECT_EQ(Kirjoita_Maalikameran_Evt(lista, Polku("lynx.evt").c_str(), 1, 0, 1, s), 6);
  EXPECT_EQ(Lue_Tiedosto(Polku("lynx.evt")),
            "1,1,1,500M Pari 1,,,,,,500 m\r\n"
            ",6,1,LuistelijaA,Eka,NOR\r\n"
            ",5,2,LuistelijaB,Eka,NOR\r\n"
            "1,1,2,500M Pari 2,,,,,,500 m\r\n"
            ",4,1,LuistelijaC,Eka,NOR\r\n"
            "1,1,3,500M Pari 3,,,,,,500 m\r\n"
            ",3,1,LuistelijaD,Eka,NOR\r\n"
            ",2,2,LuistelijaE,Eka,NOR\r\n"
            "1,1,3,500M Pari 3,,,,,,500 m\r\n"
            ",1,3,LuistelijaF,Eka,NOR\r\n");
}

// The two formats treat a missing first name differently. The event file keeps the empty field, so
// that the nation stays in its column, while the XML leaves the Firstname attribute out.
TEST_F(Lynxlista, OneWordNameKeepsTheFirstNameFieldEmpty) {
  const int s = Uusi_Sarja("M60", 100);
  Lisaa(s, 12, "Smith", 4, "FIN");
  const std::int16_t lista[] = {static_cast<std::int16_t>(s), -1};
  EXPECT_EQ(Kirjoita_Maalikameran_Evt(lista, Polku("lynx.evt").c_str(), 1, 0, 1, s), 1);
  EXPECT_EQ(Lue_Tiedosto(Polku("lynx.evt")), "1,1,1,M60 -1,,,,,,100 m\r\n,12,4,Smith,,FIN\r\n");
  EXPECT_EQ(Kirjoita_Meet_XML(lista, Polku("meet.meetxml").c_str(), 1), 1);
  const std::string xml = Lue_Tiedosto(Polku("meet.meetxml"));
  // The line breaks at both ends of the searched text make it match the whole line, so an extra
  // attribute would be noticed.
  EXPECT_NE(xml.find("\r\n<Competitor Bib=\"12\" Lane=\"4\" Lastname=\"Smith\" Nation=\"FIN\" />\r\n"),
            std::string::npos)
      << xml;
}

// With DNS at 1 the competitor flagged TILA_DNS is left out of both files; with 0 the flag has no
// effect on them.
TEST_F(Lynxlista, DnsSettingLeavesNonStartersOut) {
  const int s = Uusi_Sarja("N21", 200);
  Lisaa(s, 1, "Aamu Rinne", 1, "FIN", 36000000);
  const std::int16_t poissa = Lisaa(s, 2, "Sari Laine", 2, "SWE", 36060000);
  kilpailijat[poissa]->Flags |= TILA_DNS;
  const std::int16_t lista[] = {static_cast<std::int16_t>(s), -1};
  for (int dns : {1, 0}) {
    DNS = static_cast<unsigned char>(dns);
    // The expected count is 1 + (1 - 1) = 1 when non-starters are left out and 1 + (1 - 0) = 2
    // when they are kept.
    EXPECT_EQ(Kirjoita_Maalikameran_Evt(lista, Polku("lynx.evt").c_str(), 1, 0, 1, s), 1 + (1 - dns));
    EXPECT_EQ(Kirjoita_Meet_XML(lista, Polku("meet.meetxml").c_str(), 1), 1 + (1 - dns));
    const std::string evt = Lue_Tiedosto(Polku("lynx.evt"));
    const std::string xml = Lue_Tiedosto(Polku("meet.meetxml"));
    // The starter must be there in both rounds; otherwise an empty file would pass the check that
    // the non-starter is missing.
    EXPECT_NE(evt.find(",1,1,Rinne,Aamu,FIN\r\n"), std::string::npos);
    EXPECT_NE(xml.find("Bib=\"1\""), std::string::npos);
    EXPECT_EQ(evt.find(",2,2,Laine,Sari,SWE\r\n") != std::string::npos, dns == 0) << dns;
    EXPECT_EQ(xml.find("Bib=\"2\"") != std::string::npos, dns == 0) << dns;
  }
}

TEST_F(Lynxlista, MeetXmlFileAndItsAppend) {
  const int s = Uusi_Sarja("H21", 1500);
  Kopioi_Teksti_Kenttaan(sarjat[s].Classname, "Miehet 21", sizeof sarjat[s].Classname);
  // 34200000 ms is 9.5 hours, which the heat shows as " 9.30.00" with a blank in place of the
  // leading zero.
  sarjat[s].Firststart = 34200000;
  // Entry 0 of sarjat carries the name and date of the whole competition, not a class. The name is
  // written as UTF-8, so its ä takes the two bytes C3 A4.
  Kopioi_Teksti_Kenttaan(sarjat[0].Classname, "Kevätkisat", sizeof sarjat[0].Classname);
  sarjat[0].Racedate_Year = 2026, sarjat[0].Racedate_Month = 3, sarjat[0].Racedate_Day = 7;
  Lisaa(s, 7, "Aamu Sade Rinne", 5, "FIN");
  const std::int16_t lista[] = {static_cast<std::int16_t>(s), -1};
  const std::string runko =
      "<Meet Name=\"Kev\xC3\xA4tkisat\" Timing=\"Vantra\">\r\n"
      "<Session Name=\"Aamu\" Date=\"2026-03-07\">\r\n"
      "<Event Name=\"Miehet 21\" Distance=\"1500\" DistanceType=\"Regular\">\r\n"
      "<Heat Id=\"H21\" Name=\"Miehet 21\" Nr=\"1\" ScheduledStarttime=\" 9.30.00\">\r\n"
      "<Competitor Bib=\"7\" Lane=\"5\" Lastname=\"Rinne\" Firstname=\"Aamu\" Nation=\"FIN\" />\r\n"
      "</Heat>\r\n"
      "</Event>\r\n"
      "</Session>\r\n"
      "</Meet>\r\n";
  const std::string alku = "\xEF\xBB\xBF<?xml version='1.0' encoding='utf-8'?>\r\n";
  const std::string polku = Polku("meet.meetxml");
  ASSERT_EQ(Kirjoita_Meet_XML(lista, polku.c_str(), 1), 1);
  EXPECT_EQ(Lue_Tiedosto(polku), alku + runko);
  ASSERT_EQ(Kirjoita_Meet_XML(lista, polku.c_str(), LYNX_LISAA), 1);
  // Appending adds a second Meet block but does not repeat the byte order mark and the XML
  // declaration, which belong only at the start of a file.
  EXPECT_EQ(Lue_Tiedosto(polku), alku + runko + runko);
  // Appending to a file not there yet still gives a readable file.
  ASSERT_EQ(Kirjoita_Meet_XML(lista, Polku("uusi.meetxml").c_str(), LYNX_LISAA), 1);
  EXPECT_EQ(Lue_Tiedosto(Polku("uusi.meetxml")), alku + runko);
}

// Reads the file with an XML parser of its own and compares the values, so the test holds
// whichever way the writer escapes quotes, ampersands and angle brackets.
TEST_F(Lynxlista, MeetXmlValuesAreReadBackAsWritten) {
  int koodi = 0;
  // A trial import: a non-zero exit code means that the parser cannot be used here, and the test
  // is skipped instead of failing.
  Aja_Komento("python3 -c 'import xml.etree.ElementTree'", &koodi);
  if (koodi != 0) GTEST_SKIP() << "no python3 to read the file";
  const int s = Uusi_Sarja("A&B", 100);
  Kopioi_Teksti_Kenttaan(sarjat[s].Classname, "Sarja \"x\" 'y'", sizeof sarjat[s].Classname);
  Kopioi_Teksti_Kenttaan(sarjat[0].Classname, "Ö & <Co>", sizeof sarjat[0].Classname);
  Lisaa(s, 3, "Anna O'Brien&<", 1, "F\"I");
  const std::int16_t lista[] = {static_cast<std::int16_t>(s), -1};
  ASSERT_EQ(Kirjoita_Meet_XML(lista, Polku("meet.meetxml").c_str(), 1), 1);
  // Prints six attribute values, each followed by "|". They go out through sys.stdout.buffer as
  // UTF-8 bytes, so the locale of the machine does not change the result.
  const std::string lukija =
      "import sys, xml.etree.ElementTree as E\n"
      "m = E.parse(sys.argv[1]).getroot()\n"
      "e = m.find('Session/Event'); h = e.find('Heat'); c = h.find('Competitor')\n"
      "for v in (m.get('Name'), e.get('Name'), h.get('Id'), c.get('Lastname'), c.get('Firstname'), "
      "c.get('Nation')):\n"
      "    sys.stdout.buffer.write(v.encode('utf-8') + b'|')\n";
  std::FILE* f = std::fopen(Polku("lue.py").c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(lukija.data(), 1, lukija.size(), f);
  // Closing flushes the script to disk; the command below reads it from there.
  std::fclose(f);
  const std::string tulos = Aja_Komento("python3 " + Polku("lue.py") + " " + Polku("meet.meetxml"), &koodi);
  EXPECT_EQ(koodi, 0) << tulos;
  EXPECT_EQ(tulos, "\xC3\x96 & <Co>|Sarja \"x\" 'y'|A&B|O'Brien&<|Anna|F\"I|");
}

// With the fifth argument 0 the list holds competitor slots. The rows then follow the list, bib 2
// before bib 1, and the sort order set in the fixture is not applied.
TEST_F(Lynxlista, CompetitorSlotsLeaveTheCallersListAsItWas) {
  const int s = Uusi_Sarja("H21", 1000);
  const std::int16_t a = Lisaa(s, 1, "Aamu Rinne", 1, "FIN");
  const std::int16_t b = Lisaa(s, 2, "Sari Läine", 2, "SWE");
  std::int16_t lista[] = {b, a, -1};
  EXPECT_EQ(Kirjoita_Maalikameran_Evt(lista, Polku("lynx.evt").c_str(), 1, 0, 0, s), 2);
  // The event file stays in the 8-bit code page.
  EXPECT_EQ(Lue_Tiedosto(Polku("lynx.evt")),
            "1,1,1,H21 -1,,,,,,1000 m\r\n,2,2,L\xE4ine,Sari,SWE\r\n,1,1,Rinne,Aamu,FIN\r\n");
  // The list belongs to the caller, who may use it again, so its order and its end mark must be
  // unchanged.
  EXPECT_EQ(lista[0], b);
  EXPECT_EQ(lista[1], a);
  EXPECT_EQ(lista[2], -1);
  // With class 0 as the last argument no rows are made, and the count is 0.
  EXPECT_EQ(Kirjoita_Maalikameran_Evt(lista, Polku("lynx.evt").c_str(), 1, 0, 0, 0), 0);
}

TEST_F(Lynxlista, EventFileIsReplacedWholeAndAppendedTo) {
  const int s = Uusi_Sarja("H21", 1000);
  Lisaa(s, 1, "Aamu Rinne", 1, "FIN");
  const std::int16_t lista[] = {static_cast<std::int16_t>(s), -1};
  const std::string polku = Polku("lynx.evt");
  std::FILE* f = std::fopen(polku.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("vanha rivi joka on pitkä\r\n", f);
  std::fclose(f);
  const std::string osa = "1,1,1,H21 -1,,,,,,1000 m\r\n,1,1,Rinne,Aamu,FIN\r\n";
  EXPECT_EQ(Kirjoita_Maalikameran_Evt(lista, polku.c_str(), 1, 0, 1, s), 1);
  EXPECT_EQ(Lue_Tiedosto(polku), osa);
  EXPECT_EQ(Kirjoita_Maalikameran_Evt(lista, polku.c_str(), LYNX_LISAA, 0, 1, s), 1);
  // The whole file is compared: one missing or doubled byte at the seam between the old and the
  // new part would show.
  EXPECT_EQ(Lue_Tiedosto(polku), osa + osa);
  // Nothing of the temporary files stays beside it.
  DIR* kansio = opendir(Kansio().c_str());
  ASSERT_NE(kansio, nullptr);
  std::vector<std::string> nimet;
  while (dirent* e = readdir(kansio)) {
    // Skips names that begin with a dot, among them the entries "." and ".." that readdir returns.
    if (e->d_name[0] != '.') nimet.push_back(e->d_name);
  }
  closedir(kansio);
  EXPECT_EQ(nimet, std::vector<std::string>{"lynx.evt"});
  // A folder that is not there writes nothing, and says so.
  EXPECT_EQ(Kirjoita_Maalikameran_Evt(lista, Polku("ei/lynx.evt").c_str(), 1, 0, 1, s), LYNX_KIRJOITUSVIRHE);
  EXPECT_EQ(Kirjoita_Meet_XML(lista, Polku("ei/meet.meetxml").c_str(), 1), LYNX_KIRJOITUSVIRHE);
}

TEST_F(Lynxlista, OldFileIsReplacedNotWrittenOver) {
  const int s = Uusi_Sarja("H21", 1000);
  Lisaa(s, 1, "Aamu Rinne", 1, "FIN");
  const std::int16_t lista[] = {static_cast<std::int16_t>(s), -1};
  // A second name of the old file keeps what the file held: the new file
  // only takes the name once it is whole.
  for (const char* nimi : {"lynx.evt", "meet.meetxml"}) {
    // Appending goes through a new file as well, so the second name must keep the old content in
    // both modes.
    for (int tapa : {1, LYNX_LISAA}) {
      const std::string polku = Polku(nimi), toinen = Polku("toinen");
      std::FILE* f = std::fopen(polku.c_str(), "wb");
      ASSERT_NE(f, nullptr);
      std::fputs("vanha\r\n", f);
      std::fclose(f);
      // A hard link gives the same file a second name. Writing into the old file would change what
      // both names show; putting a new file in its place changes only the first. link fails if the
      // name exists, which is why each round ends with unlink.
      ASSERT_EQ(link(polku.c_str(), toinen.c_str()), 0);
      const int rivit = std::strcmp(nimi, "lynx.evt") == 0
                            ? Kirjoita_Maalikameran_Evt(lista, polku.c_str(), tapa, 0, 1, s)
                            : Kirjoita_Meet_XML(lista, polku.c_str(), tapa);
      EXPECT_EQ(rivit, 1) << nimi << tapa;
      EXPECT_EQ(Lue_Tiedosto(toinen), "vanha\r\n") << nimi << tapa;
      // rfind with position 0 tests only the start of the text. The old line must be there after
      // appending and gone after replacing.
      EXPECT_EQ(Lue_Tiedosto(polku).rfind("vanha\r\n", 0) == 0, tapa == LYNX_LISAA) << nimi << tapa;
      unlink(toinen.c_str());
    }
  }
}

TEST_F(Lynxlista, AppendingLeavesAFileItCannotReadAsItWas) {
  const int s = Uusi_Sarja("H21", 1000);
  Lisaa(s, 1, "Aamu Rinne", 1, "FIN");
  const std::int16_t lista[] = {static_cast<std::int16_t>(s), -1};
  auto kirjoita = [&](const char* nimi) {
    return std::strcmp(nimi, "lynx.evt") == 0
               ? Kirjoita_Maalikameran_Evt(lista, Polku(nimi).c_str(), LYNX_LISAA, 0, 1, s)
               : Kirjoita_Meet_XML(lista, Polku(nimi).c_str(), LYNX_LISAA);
  };
  for (const char* nimi : {"lynx.evt", "meet.meetxml"}) {
    // Something is there that cannot be opened for reading, even by root.
    const int pistoke = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(pistoke, 0);
    sockaddr_un osoite{};
    osoite.sun_family = AF_UNIX;
    // The bare name is used because sun_path is a short fixed array that a long folder path might
    // not fit in.
    std::snprintf(osoite.sun_path, sizeof osoite.sun_path, "%s", nimi);  // the test folder is the current one
    // bind creates the socket as an entry in the folder. An ordinary open of such an entry fails
    // whatever the permissions are.
    ASSERT_EQ(bind(pistoke, reinterpret_cast<sockaddr*>(&osoite), sizeof osoite), 0) << nimi;
    EXPECT_EQ(kirjoita(nimi), LYNX_KIRJOITUSVIRHE) << nimi;
    struct stat tila {};
    ASSERT_EQ(stat(Polku(nimi).c_str(), &tila), 0) << nimi;
    // Still a socket, so the failed append has not put a new file in its place.
    EXPECT_TRUE(S_ISSOCK(tila.st_mode)) << nimi;
    close(pistoke);
    // Closing a socket does not remove its name from the folder. Without this the fopen below
    // would meet the socket.
    unlink(Polku(nimi).c_str());
    // Permission bits do not stop root from reading, so the second half would not give the
    // expected error there.
    if (geteuid() == 0) continue;
    // A file without read permission.
    std::FILE* f = std::fopen(Polku(nimi).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("vanha\r\n", f);
    std::fclose(f);
    // Mode 0200 lets the owner write but not read: the old content cannot be carried over, and the
    // append has to give up. The mode is opened again below so that the test can read the file.
    ASSERT_EQ(chmod(Polku(nimi).c_str(), 0200), 0);
    EXPECT_EQ(kirjoita(nimi), LYNX_KIRJOITUSVIRHE) << nimi;
    ASSERT_EQ(chmod(Polku(nimi).c_str(), 0600), 0);
    EXPECT_EQ(Lue_Tiedosto(Polku(nimi)), "vanha\r\n") << nimi;
  }
}

// Heats of a sprint are classes of their own, tied together by ClassGroup. The XML gathers them
// under one Event named after the qualification class, even though that class is not in the list.
TEST_F(Lynxlista, SprintHeatsAreHeatsOfOneEvent) {
  const int q = Uusi_Sarja("SPR-Q", 1400);
  const int a1 = Uusi_Sarja("SPR-A1", 1400);
  const int a2 = Uusi_Sarja("SPR-A2", 1400);
  const int tyhja = Uusi_Sarja("SPR-A3", 1400);
  const int tasot[] = {ERATASO_KARSINTA, ERATASO_ALKUERA, ERATASO_ALKUERA, ERATASO_ALKUERA};
  const int luokat[] = {q, a1, a2, tyhja};
  for (int i = 0; i < 4; ++i) {
    ::Sarja& s = sarjat[luokat[i]];
    s.Sporttype_Discipline = ALALAJI_SPRINTTI;
    s.LiputA |= SARJA_A_ERAMUOTOINEN;
    s.ClassGroup = 3;
    // The level is stored as a bit field inside LiputB, so it is shifted into place and added with
    // OR.
    s.LiputB |= static_cast<std::uint32_t>(tasot[i]) << SARJA_B_ERAN_TASO_SIIRTO;
  }
  Lisaa(a1, 1, "Aamu Rinne", 1, "FIN");
  Lisaa(a2, 2, "Sari Laine", 1, "SWE");
  // A class without competitors between others is passed over, not an end.
  const std::int16_t lista[] = {static_cast<std::int16_t>(a1), static_cast<std::int16_t>(tyhja),
                                static_cast<std::int16_t>(a2), -1};
  ASSERT_EQ(Kirjoita_Meet_XML(lista, Polku("meet.meetxml").c_str(), 1), 2);
  const std::string xml = Lue_Tiedosto(Polku("meet.meetxml"));
  const std::size_t alku = xml.find("<Event");
  ASSERT_NE(alku, std::string::npos);
  // The heat numbers are class indexes, not places in the list: SPR-A1 is first in the list but
  // second in sarjat, and gets 2. ScheduledStarttime is empty since Firststart was not set; the
  // competitors' own start times do not fill it.
  EXPECT_EQ(xml.substr(alku),
            "<Event Name=\"SPR-Q - Alkuer\xC3\xA4\" Distance=\"1400\" DistanceType=\"Regular\">\r\n"
            "<Heat Id=\"SPR-A1\" Name=\"SPR-A1\" Nr=\"2\" ScheduledStarttime=\"\">\r\n"
            "<Competitor Bib=\"1\" Lane=\"1\" Lastname=\"Rinne\" Firstname=\"Aamu\" Nation=\"FIN\" />\r\n"
            "</Heat>\r\n"
            "<Heat Id=\"SPR-A2\" Name=\"SPR-A2\" Nr=\"3\" ScheduledStarttime=\"\">\r\n"
            "<Competitor Bib=\"2\" Lane=\"1\" Lastname=\"Laine\" Firstname=\"Sari\" Nation=\"SWE\" />\r\n"
            "</Heat>\r\n"
            "</Event>\r\n"
            "</Session>\r\n"
            "</Meet>\r\n");
  EXPECT_EQ(Kirjoita_Maalikameran_Evt(lista, Polku("lynx.evt").c_str(), 1, 0, 1, a1), 2);
  EXPECT_EQ(Lue_Tiedosto(Polku("lynx.evt")),
            "2,1,2,SPR-A1 -2,,,,,,1400 m\r\n,1,1,Rinne,Aamu,FIN\r\n"
            "3,1,3,SPR-A2 -3,,,,,,1400 m\r\n,2,1,Laine,Sari,SWE\r\n");
}

}  // namespace
