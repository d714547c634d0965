// The FIS results XML read back with xmllint, and the federation line builders.
#include "federation/fis_tulokset_xml.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "competitors/kortin_sivut.h"
#include "federation/fis_jono.h"
#include "federation/fis_sanomat.h"
#include "federation/kokonaistulosotsikko.h"
#include "federation/liittorivit.h"
#include "platform/profile.h"
#include "platform/testing.h"
#include "racedata/asetukset.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/lisenssiasetukset.h"
#include "racedata/matkat.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulosilmoitukset.h"
#include "racedata/yhteiset.h"
#include "splits/aikatietueet.h"
#include "splits/sakot.h"
#include "splits/valiaikapisteet.h"
#include "support/html_tarkistus.h"
#include "support/testikansio.h"

namespace {

// Fixture that gives each test a race settings file, a class ready for FIS results and a responder
// for message boxes. A test sets xml_, builds athletes with Urheilija and passes their record
// indexes to Kirjoita, then reads the same path back through Xmllint and Xpath. Those helpers all
// work on xml_ and sarja_, so both must be right before the call.
class FisTuloksetXml : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Nollaa_Urheilijalistan_Asetukset();
    // The path goes into the global asetustiedosto before the first profile write, because each of
    // those writes takes its file name from that buffer.
    asetukset_ = Polku("kisa.txt");
    std::snprintf(asetustiedosto, sizeof asetustiedosto, "%s", asetukset_.c_str());
    WritePrivateProfileString("RACEINFO", "PLACE", "Äänekoski", asetustiedosto);
    WritePrivateProfileString("RACEINFO", "SEASON", "2026", asetustiedosto);
    WritePrivateProfileString("RACEINFO", "DISCIPLINE", "DI", asetustiedosto);
    WritePrivateProfileString("RACEINFO", "Category", "NC", asetustiedosto);
    WritePrivateProfileString("COURSEINFO", "Name", "Kirkkorata", asetustiedosto);
    WritePrivateProfileString("COURSEINFO", "HD", "45", asetustiedosto);
    WritePrivateProfileString("COURSEINFO", "MC", "30", asetustiedosto);
    WritePrivateProfileString("COURSEINFO", "TC", "120", asetustiedosto);
    WritePrivateProfileString("COURSEINFO", "LAPLEN", "2500", asetustiedosto);
    // More than one lap keeps the Course element in the file. The one-lap test overwrites this key
    // with 1 and the element is gone.
    WritePrivateProfileString("COURSEINFO", "LAPS", "4", asetustiedosto);
    // One Jury element comes from each of these four keys, which is the count of 4 the first test
    // expects.
    for (const char* t : {"CHIEF", "TD", "ASSTD", "NATTD"})
      WritePrivateProfileString("JURYINFO", t, "Tuomari;Terttu;FIN", asetustiedosto);
    sarjat[0].Racedate_Year = 2025, sarjat[0].Racedate_Month = 12, sarjat[0].Racedate_Day = 13;
    // The ampersand and angle brackets are there to exercise escaping: written raw they would
    // break the XML, and xmllint must give back this exact text.
    Kopioi_Teksti_Kenttaan(sarjat[0].Classname, "Hiihdot & <Kisat>", sizeof sarjat[0].Classname);
    // The class code decides the race gender: H21 gives M in the header, and the gender tests rely
    // on that.
    sarja_ = Fis_Sarja("H21", 3012);
  }
  // The global settings path is emptied before the base class tears down, so it no longer names a
  // file of this test.
  void TearDown() override {
    asetustiedosto[0] = '\0';
    Nollaa_Urheilijalistan_Asetukset();
    Kisatesti::TearDown();
  }
  int Fis_Sarja(const char* koodi, int codex) {
    const int s = Tee_Testisarja(koodi);
    // The bits are OR-ed in so that flags already set by Tee_Testisarja survive.
    sarjat[s].LiputA |= SARJA_A_ON_FIS_SARJA | SARJA_A_AJAN_MUKAAN_SIJOITUS;
    sarjat[s].Lajin_Tietuetyyppi = TIETUETYYPPI_HIIHTO;
    sarjat[s].Sporttype_Family = 1;
    sarjat[s].Sporttype_Discipline = 1;
    sarjat[s].Interval = 30;
    sarjat[s].Codex = static_cast<std::uint16_t>(codex);
    // Milliseconds since midnight: 39600000 + 300000 = 39900000, which the header shows as 11:05.
    sarjat[s].Firststart = 11 * 3600000 + 5 * 60000;
    sarjat[s].BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    Kopioi_Teksti_Kenttaan(sarjat[s].Technique, "P", sizeof sarjat[s].Technique);
    return s;
  }
  // A complete athlete: nation, birth year and gender set.
  int Urheilija(int sarja, int numero, const char* nimi, std::int32_t tulos, std::uint32_t tila = 0) {
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    EXPECT_GE(k, 0);
    Kilpailija* p = Kilpailija_Paikassa(k);
    // Everyone starts at 10:00:00, which is 36000000 ms. A result of 1800000 then gives a finish
    // of 37800000 and reads as 30:00.0. With a result of 0 the finish time is not touched.
    p->Starttime = 36000000;
    if (tulos > 0) p->Finishtime = static_cast<std::uint32_t>(36000000 + tulos);
    p->Totaltime = tulos;
    // This replaces the whole flag word, so a test that wants an extra state such as TILA_CSP adds
    // it after this call.
    p->Flags = tila;
    p->Gender = 'M';
    p->Yearofbirth = 2000;
    Kopioi_Teksti_Kenttaan(p->Nation, "FIN", sizeof p->Nation);
    Kopioi_Teksti_Kenttaan(p->Fiscode, "3420001", sizeof p->Fiscode);
    Kopioi_Teksti_Kenttaan(p->Clubname, "Vuokatin Urheilijat", sizeof p->Clubname);
    ++sarjat[sarja].Athletes;
    return k;
  }
  // The list is taken by value, so the end mark is added to a copy and a test can pass the same
  // list again. The count is read before the mark goes in and does not include it. The result is
  // that of the writer: the number of athletes, or -1 when the file could not be stored.
  int Kirjoita(std::vector<std::int16_t> lista, int ilman = 0) {
    const int n = static_cast<int>(lista.size());
    lista.push_back(-1);
    // The last argument is null because no names come from the athlete list file. ListLineNames
    // calls the writer directly to pass line positions there.
    return Kirjoita_Fis_Tulokset_Xml(nullptr, sarja_, lista.data(), n, xml_.c_str(), 0, ilman, nullptr);
  }
  // What xmllint finds at the path (a string value).
  std::string Xpath(const std::string& lauseke) const {
    int koodi = -1;
    // The expression sits inside single quotes for the shell, so literals within it must use
    // double quotes, as in @Status="DNF". In XPath, string() takes the first matching node and
    // gives an empty string for none. A missing element and an empty one therefore look alike, and
    // tests that must tell them apart ask for count() instead.
    std::string tulos = Aja_Komento("xmllint --xpath 'string(" + lauseke + ")' '" + xml_ + "'", &koodi);
    while (!tulos.empty() && (tulos.back() == '\n' || tulos.back() == '\r')) tulos.pop_back();
    return tulos;
  }
  // Only well-formedness is checked, and 0 means the file parsed. The code starts at -1 so that an
  // unset value does not pass for success.
  int Xmllint() const {
    int koodi = -1;
    Aja_Komento("xmllint --noout '" + xml_ + "'", &koodi);
    return koodi;
  }
  // Counts unfinished output files in the test folder by the ".kesken-" part of their names.
  // Subfolders are not searched. Tests expect 0 after success and after failure alike.
  int Jaaneita() const {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(Kansio()))
      n += e.path().filename().string().find(".kesken-") != std::string::npos ? 1 : 0;
    return n;
  }
  // Answers the message boxes from a queue and records each box in shown. An empty shown proves
  // that nothing was asked.
  pftest::ScriptedResponder vastaaja_;
  std::string asetukset_;
  std::string xml_ = "";
  int sarja_ = 0;
};

TEST_F(FisTuloksetXml, WholeFileIsUtf8WithCrLfAndEscapedRaceData) {
  xml_ = Polku("FIN3012.xml");
  const int a = Urheilija(sarja_, 1, "VIRTANEN Matti Juhani", 1800000);
  // The float nearest to 12.345 lies slightly above it, so two decimals give 12.35 and not 12.34.
  Kilpailija_Paikassa(a)->Racepoints = 12.345f;
  // The same surname in the other word order: without a capitalised surname in front, the last
  // word becomes Lastname and is written in capitals.
  const int b = Urheilija(sarja_, 2, "Matti Virtanen", 1850000);
  Kopioi_Teksti_Kenttaan(Kilpailija_Paikassa(b)->Clubname, "Hiihto & <\"Seura\">", 36);
  // A single-word name has no first name to write, so the Firstname element must be absent, not
  // empty. The athlete did not finish and also gets no Rank, yet counts in the returned 3.
  const int c = Urheilija(sarja_, 3, "Prince", 0, TILA_EI_LOPPUTULOSTA | TILA_DNF);
  ASSERT_EQ(Kirjoita({static_cast<std::int16_t>(a), static_cast<std::int16_t>(b), static_cast<std::int16_t>(c)}), 3);
  ASSERT_EQ(Xmllint(), 0);
  const std::string t = Lue_Tiedosto(xml_);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix test
  // covering the byte order mark, the declaration and the root element.
  ASSERT_EQ(t.rfind("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n<Fisresults>\r\n", 0), 0u);
  // The closing text is 10 + 2 + 13 = 25 characters, and no line break may follow the root
  // element.
  EXPECT_EQ(t.substr(t.size() - 25), "</CC_race>\r\n</Fisresults>");
  // Looking one byte back is valid because the prefix asserted above means that a line feed cannot
  // be the first byte.
  for (std::size_t p = t.find('\n'); p != std::string::npos; p = t.find('\n', p + 1)) ASSERT_EQ(t[p - 1], '\r') << p;
  // The raw bytes are compared here, since xmllint would hide how the letters were encoded.
  EXPECT_NE(t.find("<Place>\xC3\x84\xC3\xA4nekoski</Place>"), std::string::npos);
  EXPECT_EQ(Xpath("//Raceheader/@Gender"), "M");
  EXPECT_EQ(Xpath("//Raceheader/Eventname"), "Hiihdot & <Kisat>");
  EXPECT_EQ(Xpath("//Raceheader/Codex"), "3012");
  EXPECT_EQ(Xpath("//Raceheader/Racedate/Day"), "13");
  EXPECT_EQ(Xpath("//CC_raceinfo/Runinfo/Starttime"), "11:05");
  EXPECT_EQ(Xpath("//CC_raceinfo/Runinfo/Course/Style"), "classic");
  EXPECT_EQ(Xpath("count(//CC_raceinfo/Jury)"), "4");
  EXPECT_EQ(Xpath("//CC_ranked[1]/Competitor/Lastname"), "VIRTANEN");
  EXPECT_EQ(Xpath("//CC_ranked[1]/Competitor/Firstname"), "Matti Juhani");
  EXPECT_EQ(Xpath("//CC_ranked[1]/CC_result/Racepoints"), "12.35");
  EXPECT_EQ(Xpath("//CC_ranked[2]/Competitor/Lastname"), "VIRTANEN");
  EXPECT_EQ(Xpath("//CC_ranked[2]/Competitor/Firstname"), "Matti");
  EXPECT_EQ(Xpath("//CC_ranked[2]/Competitor/Clubname"), "Hiihto & <\"Seura\">");
  EXPECT_EQ(Xpath("//CC_notranked[@Status=\"DNF\"]/Competitor/Lastname"), "Prince");
  EXPECT_EQ(Xpath("count(//CC_notranked/Competitor/Firstname)"), "0");
  EXPECT_EQ(Xpath("count(//CC_notranked/Rank)"), "0");
  EXPECT_EQ(Jaaneita(), 0);
}

TEST_F(FisTuloksetXml, EqualTimesShareARankAndTheNextSkipsThem) {
  xml_ = Polku("tasan.xml");
  std::vector<std::int16_t> lista;
  // The size is read before the push, so the bibs run 1, 2, 3, 4 in list order.
  for (const std::int32_t tulos : {1800000, 1850000, 1850000, 1900000})
    lista.push_back(static_cast<std::int16_t>(Urheilija(sarja_, static_cast<int>(lista.size()) + 1, "RINNE Aamu", tulos)));
  // A lapped athlete has no time but still belongs among the ranked, in fifth place with status
  // LPD.
  lista.push_back(static_cast<std::int16_t>(Urheilija(sarja_, 9, "KOSKI Bea", 0, TILA_EI_LOPPUTULOSTA | TILA_LAP)));
  // Classified and CSP at once: written in both sections.
  Kilpailija_Paikassa(lista[3])->Flags |= TILA_CSP;
  // Five athletes give 5 although one of them is written twice: the return value counts athletes,
  // not elements.
  ASSERT_EQ(Kirjoita(lista), 5);
  ASSERT_EQ(Xmllint(), 0);
  // Bib is a child of CC_notranked itself and not of Competitor, so this path has to come back
  // empty.
  EXPECT_EQ(Xpath("//CC_notclassified/CC_notranked[@Status=\"CSP\"]/Competitor/Bib"), "");
  EXPECT_EQ(Xpath("//CC_notclassified/CC_notranked[@Status=\"CSP\"]/Bib"), "4");
  // The two times of 1850000 share rank 2, and the next athlete gets 4 because three are ahead.
  const char* odotettu[] = {"1", "2", "2", "4"};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(Xpath("//CC_ranked[" + std::to_string(i + 1) + "]/Rank"), odotettu[i]) << i;
  EXPECT_EQ(Xpath("//CC_ranked[5]/@Status"), "LPD");
}

// The file's gender letter comes from a copy: the records keep theirs.
TEST_F(FisTuloksetXml, GenderNormalisedInTheFileOnlyAndBlankTakesTheRaceGender) {
  xml_ = Polku("sukupuoli.xml");
  const int a = Urheilija(sarja_, 1, "RINNE Aamu", 1800000);
  const int b = Urheilija(sarja_, 2, "KOSKI Bo", 1900000);
  // A zero byte means no letter is set, and the race gender M fills the gap. The lower-case h
  // below also becomes M, and neither case opens a box.
  Kilpailija_Paikassa(a)->Gender = 0;
  Kilpailija_Paikassa(b)->Gender = 'h';
  ASSERT_EQ(Kirjoita({static_cast<std::int16_t>(a), static_cast<std::int16_t>(b)}), 2);
  EXPECT_TRUE(vastaaja_.shown.empty());
  EXPECT_EQ(Xpath("//CC_ranked[1]/Competitor/Gender"), "M");
  EXPECT_EQ(Xpath("//CC_ranked[2]/Competitor/Gender"), "M");
  EXPECT_EQ(Kilpailija_Paikassa(a)->Gender, 0);
  EXPECT_EQ(Kilpailija_Paikassa(b)->Gender, 'h');
}

// Cancel or Continue in the gender box gives the file up; the file still
// replaces the old one whole, with nothing left beside it.
TEST_F(FisTuloksetXml, GivingUpInTheGenderBoxEndsTheFileAsAborted) {
  xml_ = Polku("keskeytys.xml");
  const int a = Urheilija(sarja_, 1, "RINNE Aamu", 1800000);
  const int b = Urheilija(sarja_, 2, "KOSKI Bea", 1900000);
  // N is written as F, which disagrees with the M of class H21 and brings up the gender box.
  Kilpailija_Paikassa(b)->Gender = 'N';
  for (const int vastaus : {IDCANCEL, IDCONTINUE}) {
    // Old content is put back on each round, so the checks below show that the aborted file
    // replaced it both times.
    ASSERT_TRUE(Kirjoita_Tiedosto(xml_, "vanha"));
    vastaaja_.shown.clear();
    vastaaja_.Queue(vastaus);
    Kirjoita({static_cast<std::int16_t>(a), static_cast<std::int16_t>(b)});
    ASSERT_EQ(vastaaja_.shown.size(), 1u);
    EXPECT_EQ(vastaaja_.shown[0].caption, "Gender error. Fix it ?");
    // The low four bits hold the button set. The mask drops the icon and other style bits.
    EXPECT_EQ(vastaaja_.shown[0].flags & 0xF, MB_CANCELTRYCONTINUE);
    // The box shows the XML built so far for the athlete in question, so the user can see whom it
    // concerns.
    EXPECT_NE(vastaaja_.shown[0].text.find("<Lastname>KOSKI</Lastname>"), std::string::npos);
    const std::string t = Lue_Tiedosto(xml_);
    // The end mark is 2 + 16 = 18 characters. It leaves the document without closing tags, so
    // xmllint is not run on it.
    EXPECT_EQ(t.substr(t.size() - 18), "\r\n<aborted.......>") << vastaus;
    EXPECT_NE(t.find("<Lastname>RINNE</Lastname>"), std::string::npos);
    // Athletes finished before the box stay in the file, while the one being asked about is left
    // out completely, with no half-written element.
    EXPECT_EQ(t.find("KOSKI"), std::string::npos);
    EXPECT_EQ(Kilpailija_Paikassa(b)->Gender, 'N');
    EXPECT_EQ(Jaaneita(), 0);
  }
}

// A file given up that cannot be moved into place is told, not counted.
TEST_F(FisTuloksetXml, GivenUpFileThatCannotBeStoredIsTold) {
  xml_ = Polku("kansio.xml");
  // A folder with something in it stands at the target path, so a file cannot be moved over it.
  std::filesystem::create_directories(xml_ + "/sisalla");
  const int a = Urheilija(sarja_, 1, "KOSKI Bea", 1800000);
  Kilpailija_Paikassa(a)->Gender = 'N';
  vastaaja_.Queue(IDCANCEL);
  EXPECT_EQ(Kirjoita({static_cast<std::int16_t>(a)}), -1);
  // The gender box comes first, and the failed store is told in a second box that carries the
  // target path.
  ASSERT_EQ(vastaaja_.shown.size(), 2u);
  EXPECT_EQ(vastaaja_.shown[0].caption, "Gender error. Fix it ?");
  EXPECT_EQ(vastaaja_.shown[1].caption, "Tiedostoa ei ole");
  EXPECT_EQ(vastaaja_.shown[1].text, xml_);
  EXPECT_EQ(Jaaneita(), 0);
}

// Try Again opens the athlete card; closed without storing, the letter is
// written as it is and the file goes on.
TEST_F(FisTuloksetXml, TryAgainOpensTheCardAndAClosedCardKeepsTheLetter) {
  // The card's pages have to be registered before the writer opens it.
  Rekisteroi_Kortin_Sivut();
  xml_ = Polku("kortti.xml");
  const int a = Urheilija(sarja_, 1, "KOSKI Bea", 1800000);
  Kilpailija_Paikassa(a)->Gender = 'N';
  vastaaja_.Queue(IDTRYAGAIN);
  // The script runs when the card opens and closes it with Cancel, so nothing is stored and the
  // writer goes on with the old letter.
  pftest::OnDialog(URHEILIJAN_ID_TIEDOT, [](HWND arkki) { pftest::Click(arkki, IDCANCEL); });
  ASSERT_EQ(Kirjoita({static_cast<std::int16_t>(a)}), 1);
  EXPECT_EQ(pftest::OpenedDialogs(), std::vector<std::string>{URHEILIJAN_ID_TIEDOT});
  // The scripts are cleared so that they do not answer a card opened later.
  pftest::ClearDialogScripts();
  ASSERT_EQ(Xmllint(), 0);
  // The letter goes out as F even though the race is M: after the card closes, the disagreement
  // does not stop the file.
  EXPECT_EQ(Xpath("//CC_ranked/Competitor/Gender"), "F");
}

// A class code outside both gender groups writes "A", and every athlete
// whose letter is M or F is asked about.
TEST_F(FisTuloksetXml, ClassOutsideTheGenderGroupsWritesAAndAsksEveryone) {
  xml_ = Polku("sekalainen.xml");
  const int s = Fis_Sarja("X21", 3013);
  // Kirjoita takes the class from sarja_, so it must point to the new class before the call.
  sarja_ = s;
  const int a = Urheilija(s, 1, "KOSKI Bea", 1800000);
  vastaaja_.Queue(IDCANCEL);
  Kirjoita({static_cast<std::int16_t>(a)});
  EXPECT_EQ(vastaaja_.shown.size(), 1u);
  // The header is written before the athletes, so its Gender attribute is in the file even though
  // the run was cancelled at the first of them.
  EXPECT_NE(Lue_Tiedosto(xml_).find("Gender=\"A\""), std::string::npos);
}

// Biathlon: the IBU identifier, the ski time and the penalties; no checks.
TEST_F(FisTuloksetXml, TimeAndPenaltyRaceCarriesSkiTimeAndIbuIdWithoutChecks) {
  xml_ = Polku("ibu.xml");
  // Family 40 switches the writer to the time and penalty form, where the N set below raises no
  // gender box.
  sarjat[sarja_].Sporttype_Family = 40;
  const int a = Urheilija(sarja_, 1, "KOSKI Bea", 1860000);
  Kilpailija_Paikassa(a)->Gender = 'N';
  // In this form the Fiscode element is filled from Course, not from the record's own Fiscode.
  Kopioi_Teksti_Kenttaan(Kilpailija_Paikassa(a)->Course, "BTFIN12345", 20);
  // Ski time runs from start to finish, 1800000 ms or 30:00.0. The total of 1860000 is a minute
  // longer and reads 31:00.0.
  Kilpailija_Paikassa(a)->Finishtime = 36000000 + 1800000;
  ASSERT_EQ(Kirjoita({static_cast<std::int16_t>(a)}), 1);
  EXPECT_TRUE(vastaaja_.shown.empty());
  ASSERT_EQ(Xmllint(), 0);
  EXPECT_EQ(Xpath("//CC_ranked/Competitor/Fiscode"), "BTFIN12345");
  EXPECT_EQ(Xpath("//CC_ranked/CC_result/Totaltime"), "31:00.0");
  EXPECT_EQ(Xpath("//CC_ranked/CC_result/Skitime"), "30:00.0");
  EXPECT_EQ(Xpath("count(//CC_ranked/CC_result/Penalties)"), "1");
}

TEST_F(FisTuloksetXml, MissingCountryAndBirthYearAsked) {
  xml_ = Polku("maa.xml");
  const int a = Urheilija(sarja_, 1, "RINNE Aamu", 1800000);
  Kopioi_Teksti_Kenttaan(Kilpailija_Paikassa(a)->Nation, "", sizeof Kilpailija_Paikassa(a)->Nation);
  Kilpailija_Paikassa(a)->Yearofbirth = 0;
  // One answer for each box, country first and birth year second. Continue goes on here and leaves
  // the element out, whereas in the gender box it gives the file up.
  vastaaja_.Queue(IDCONTINUE);
  vastaaja_.Queue(IDCONTINUE);
  ASSERT_EQ(Kirjoita({static_cast<std::int16_t>(a)}), 1);
  ASSERT_EQ(vastaaja_.shown.size(), 2u);
  EXPECT_EQ(vastaaja_.shown[0].caption, "CountryCode error. Fix it ?");
  EXPECT_EQ(vastaaja_.shown[1].caption, "Birthyear error. Fix it ?");
  ASSERT_EQ(Xmllint(), 0);
  EXPECT_EQ(Xpath("count(//CC_ranked/Competitor/Nation)"), "0");
  EXPECT_EQ(Xpath("count(//CC_ranked/Competitor/Yearofbirth)"), "0");
  // Cancel in the country box gives the file up.
  vastaaja_.shown.clear();
  // The boxes of the first run were cleared above, and this run stops at the country box, so one
  // queued answer is enough.
  vastaaja_.QueueCancel();
  Kirjoita({static_cast<std::int16_t>(a)});
  const std::string t = Lue_Tiedosto(xml_);
  EXPECT_EQ(t.substr(t.size() - 16), "<aborted.......>");
}

// A rank of 0 and a penalty text of "0" are numbers, not empty fields.
TEST_F(FisTuloksetXml, RankZeroAndCleanShootingKeepTheirDigit) {
  xml_ = Polku("nolla.xml");
  const int a = Urheilija(sarja_, 1, "RINNE Aamu", 1800000);
  // With this flag the athlete is written twice: among the ranked as QLF with rank 1, and among
  // the unranked as CSP with rank 0.
  Kilpailija_Paikassa(a)->Flags |= TILA_CSP;
  ASSERT_EQ(Kirjoita({static_cast<std::int16_t>(a)}), 1);
  ASSERT_EQ(Xmllint(), 0);
  EXPECT_EQ(Xpath("//CC_ranked[@Status=\"QLF\"]/Rank"), "1");
  EXPECT_EQ(Xpath("//CC_notranked[@Status=\"CSP\"]/Rank"), "0");

  // One shooting place shot clean.
  xml_ = Polku("nolla_ibu.xml");
  sarjat[sarja_].Sporttype_Family = 40;
  sarjat[sarja_].Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
  ASSERT_GE(Lisaa_Ammuntapaikka(sarja_, 2500, 1), 0);
  // The flag is taken off again so that the athlete appears in the ranked section alone.
  Kilpailija_Paikassa(a)->Flags &= ~TILA_CSP;
  ASSERT_GE(Aseta_Sakkotietue(a, 2500, 0, 0), 0);
  char erittely[SAKKOERITTELY_ENINTAAN + 1] = {};
  // The breakdown is checked on its own first, so a failure there is not mistaken for one in the
  // XML writer.
  ASSERT_EQ(Sakkoerittely(Kilpailija_Paikassa(a), erittely, MAALIMATKA, 0), 1);
  ASSERT_STREQ(erittely, "0");
  ASSERT_EQ(Kirjoita({static_cast<std::int16_t>(a)}), 1);
  ASSERT_EQ(Xmllint(), 0);
  EXPECT_EQ(Xpath("//CC_ranked/CC_result/Penalties"), "0");
}

TEST_F(FisTuloksetXml, OneLapCourseIsLeftOutWithAWarning) {
  xml_ = Polku("rata.xml");
  WritePrivateProfileString("COURSEINFO", "LAPS", "1", asetustiedosto);
  const int a = Urheilija(sarja_, 1, "RINNE Aamu", 1800000);
  ASSERT_EQ(Kirjoita({static_cast<std::int16_t>(a)}), 1);
  EXPECT_TRUE(vastaaja_.Showed("CourseData block is missing"));
  ASSERT_EQ(Xmllint(), 0);
  EXPECT_EQ(Xpath("count(//Course)"), "0");
  // Only the Course block is dropped. The rest of Runinfo, such as the start time, must remain.
  EXPECT_EQ(Xpath("//Runinfo/Starttime"), "11:05");
}

TEST_F(FisTuloksetXml, PursuitRanksByNetTimeAndArrivalIsTheOfficialPlace) {
  xml_ = Polku("takaa.xml");
  sarjat[sarja_].Sporttype_Discipline = ALALAJI_TAKAA_AJO;
  struct {
    std::uint32_t lahto, maali;
    int sija;
  } const ajot[] = {{36000000, 37800000, 2}, {36030000, 37790000, 1}, {36060000, 37860000, 3}};
  // Net times are finish minus start: 1800000 for bib 1, 1760000 for bib 2 and 1800000 for bib 3.
  std::vector<std::int16_t> lista;
  for (const auto& a : ajot) {
    // The result of 1 only fills the argument. Start, finish and total are all replaced below.
    const int k = Urheilija(sarja_, static_cast<int>(lista.size()) + 1, "RINNE Aamu", 1);
    Kilpailija* p = Kilpailija_Paikassa(k);
    p->Starttime = a.lahto, p->Finishtime = a.maali;
    // The total is counted from the first start, not the athlete's own, so it is the arrival time:
    // bib 3 gets 37860000 - 36000000 = 1860000, or 31:00.0.
    p->Totaltime = static_cast<std::int32_t>(a.maali - 36000000);
    p->Rank = static_cast<std::int16_t>(a.sija);
    lista.push_back(static_cast<std::int16_t>(k));
  }
  // The list is passed in order of the official place, so bib 2 goes first.
  std::swap(lista[0], lista[1]);
  ASSERT_EQ(Kirjoita(lista), 3);
  ASSERT_EQ(Xmllint(), 0);
  // By net time: 29:20 (bib 2), then 30:00 twice (bibs 1 and 3).
  const char* rank[] = {"1", "2", "2"};
  const char* saapuminen[] = {"1", "2", "3"};
  for (int i = 0; i < 3; ++i) {
    const std::string e = "//CC_ranked[" + std::to_string(i + 1) + "]";
    EXPECT_EQ(Xpath(e + "/Rank"), rank[i]) << i;
    EXPECT_EQ(Xpath(e + "/CC_result/Arrivalrank"), saapuminen[i]) << i;
  }
  EXPECT_EQ(Xpath("//CC_ranked[3]/CC_result/Arrivaltime"), "31:00.0");
  // Totaltime in the file is the net time, 1760000 ms, and not the record's Totaltime of 1790000.
  EXPECT_EQ(Xpath("//CC_ranked[1]/CC_result/Totaltime"), "29:20.0");
}

TEST_F(FisTuloksetXml, FileThatCannotBeCreatedIsTold) {
  // The folder in this path is not created, so the output file cannot be opened. The writer
  // returns -1 and shows the path in a box.
  xml_ = Polku("puuttuu/FIN3012.xml");
  const int a = Urheilija(sarja_, 1, "RINNE Aamu", 1800000);
  EXPECT_EQ(Kirjoita({static_cast<std::int16_t>(a)}), -1);
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].caption, "Tiedostoa ei ole");
  EXPECT_EQ(vastaaja_.shown[0].text, xml_);
}

// A sprint's overall result: the heat group once per athlete, places 1, 2, 3
// even for equal times.
TEST_F(FisTuloksetXml, SprintNumbersEveryAthleteWithoutTies) {
  xml_ = Polku("sprintti.xml");
  const int karsinta = Fis_Sarja("H21Q", 3012), finaali = Fis_Sarja("H21F", 3012);
  for (int s : {karsinta, finaali}) {
    sarjat[s].LiputA |= SARJA_A_ERAMUOTOINEN;
    // The same group number ties the two classes together as heats of one sprint.
    sarjat[s].ClassGroup = 7;
    sarjat[s].Sporttype_Discipline = ALALAJI_SPRINTTI;
    sarjat[s].Interval = 15;
  }
  // The heat level is stored in LiputB above a fixed shift. Level 1 is what the file later calls
  // Qualification, and the final gets 6.
  sarjat[karsinta].LiputB |= 1u << SARJA_B_ERAN_TASO_SIIRTO;
  sarjat[finaali].LiputB |= 6u << SARJA_B_ERAN_TASO_SIIRTO;
  const char* koodit[] = {"3420001", "3420002", "3420003"};
  const std::int32_t ajat[] = {180000, 180000, 190000};
  const char* nimet[] = {"RINNE Aamu", "KOSKI Bo", "LAINE Cay"};
  for (int i = 0; i < 3; ++i) {
    const int k = Urheilija(karsinta, i + 1, nimet[i], ajat[i]);
    // Urheilija gives everyone the same FIS code, so each athlete gets a separate one here, both
    // as text and as a packed licence.
    Kopioi_Teksti_Kenttaan(Kilpailija_Paikassa(k)->Fiscode, koodit[i], 10);
    Pakkaa_Lisenssi(Kilpailija_Paikassa(k)->Lisence, koodit[i], 7);
    Kilpailija_Paikassa(k)->Rank = static_cast<std::int16_t>(i + 1);
  }
  // The call names the final, but the athletes exist only in the qualification class, so all three
  // must be gathered through the group. The last argument replaces the class's own codex 3012 in
  // the header.
  const int n = Kirjoita_Fis_Sprinttitulokset_Xml(nullptr, finaali, xml_.c_str(), Maximi, 0, 0, nullptr, 4444);
  ASSERT_EQ(n, 3);
  ASSERT_EQ(Xmllint(), 0);
  EXPECT_EQ(Xpath("//Raceheader/Codex"), "4444");
  // The first two times are both 180000, which an ordinary race would rank 1, 1, 3. Here the ranks
  // simply run on.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(Xpath("//CC_ranked[" + std::to_string(i + 1) + "]/Rank"), std::to_string(i + 1)) << i;
  EXPECT_EQ(Xpath("//CC_ranked[1]/CC_result/Level"), "Qualification");
}

TEST_F(FisTuloksetXml, ListLineNames) {
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("fislist.csv"),
                                "Sex;FIScode;Surname;Forename;Birth;Nation;g;h;i;j;k;l;Club;\r\n"
                                "M;3420001;\"RINNE   \";Aamu Sade;01.01.2000;FIN;g;h;i;j;k;l;Seura;\r\n"
                                "M;1;A\r\n"));
  // The list settings are held in memory, so the new file name takes effect only after
  // Lue_Urheilijalistan_Asetukset reads them again.
  WritePrivateProfileString("FISLIST", "filename", Polku("fislist.csv").c_str(), ini_polku);
  Lue_Urheilijalistan_Asetukset("FISLIST");
  const std::string lista = Lue_Tiedosto(Polku("fislist.csv"));
  // Lines are addressed by their byte position in the list file, which is what find gives on the
  // whole content.
  const long toinen = static_cast<long>(lista.find("M;3420001"));
  const long kolmas = static_cast<long>(lista.find("M;1;A"));
  char suku[33], etu[33];
  // The value is the two name lengths added: 5 for RINNE, with its quotes and padding removed, and
  // 9 for Aamu Sade.
  EXPECT_EQ(Lue_Listarivin_Nimet(toinen, suku, etu), 14);
  EXPECT_STREQ(suku, "RINNE");
  EXPECT_STREQ(etu, "Aamu Sade");
  // This line ends before the first name column, which gives 0. That differs from the -1 returned
  // when the list file itself is missing.
  EXPECT_EQ(Lue_Listarivin_Nimet(kolmas, suku, etu), 0);
  // The writer takes the names of a matched athlete from the list line.
  xml_ = Polku("lista.xml");
  const int k = Urheilija(sarja_, 1, "Aamu Rinne", 1800000);
  // One position per competitor record, indexed by record number. Entries for athletes without a
  // list line stay 0.
  std::vector<long> kohdat(static_cast<std::size_t>(Maximi) + 2, 0);
  kohdat[static_cast<std::size_t>(k)] = toinen;
  std::vector<std::int16_t> l = {static_cast<std::int16_t>(k), -1};
  ASSERT_EQ(Kirjoita_Fis_Tulokset_Xml(nullptr, sarja_, l.data(), 1, xml_.c_str(), 0, 0, kohdat.data()), 1);
  // The record's own name, Aamu Rinne, would give only Aamu as first name, so Aamu Sade shows that
  // the list line was used.
  EXPECT_EQ(Xpath("//CC_ranked/Competitor/Lastname"), "RINNE");
  EXPECT_EQ(Xpath("//CC_ranked/Competitor/Firstname"), "Aamu Sade");
  WritePrivateProfileString("FISLIST", "filename", Polku("poissa.csv").c_str(), ini_polku);
  Lue_Urheilijalistan_Asetukset("FISLIST");
  EXPECT_EQ(Lue_Listarivin_Nimet(toinen, suku, etu), -1);
}

// ---- Line builders ----

TEST_F(FisTuloksetXml, RankingLineWithoutLicenceGivesUlkAndTheFisCode) {
  const int k = Urheilija(sarja_, 7, "Aamu Rinne", 1800000);
  Kilpailija* p = Kilpailija_Paikassa(k);
  p->Rank = 3;
  p->Fispoints = 12.5f;
  // The semicolon separates the fields of the line, so the one inside the club name must come out
  // as a comma.
  Kopioi_Teksti_Kenttaan(p->Clubname, "Oma Seura; Hiihto", sizeof p->Clubname);
  char rivi[RANKIRIVIN_KOKO];
  const std::string odotettu =
      "2;" + std::to_string(sarja_) + ";3;1800000;30:00.0;ULK;3420001;  12.500;7;0;0;Aamu Rinne;Oma Seura, Hiihto";
  // The returned size is one more than the length of the text.
  EXPECT_EQ(Muodosta_Rankirivi(k, rivi), static_cast<int>(odotettu.size()) + 1);
  EXPECT_EQ(std::string(rivi), odotettu);
  // Once a licence is packed, the status changes from ULK to QLF and the licence number takes the
  // place of the FIS code.
  Pakkaa_Lisenssi(p->Lisence, "123456", 6);
  Muodosta_Rankirivi(k, rivi);
  EXPECT_NE(std::string(rivi).find(";QLF;123456;"), std::string::npos) << rivi;
}

TEST_F(FisTuloksetXml, RankingLineWritesUnreadablePointsAsZero) {
  const int k = Urheilija(sarja_, 7, "Aamu Rinne", 1800000);
  // A value that is not a number would print as text in a numeric field, so it is written as
  // 0.000, padded to the usual eight characters.
  Kilpailija_Paikassa(k)->Fispoints = std::numeric_limits<float>::quiet_NaN();
  char rivi[RANKIRIVIN_KOKO];
  Muodosta_Rankirivi(k, rivi);
  EXPECT_NE(std::string(rivi).find(";   0.000;7;"), std::string::npos) << rivi;
}

TEST_F(FisTuloksetXml, LiveEventBodies) {
  const int k = Urheilija(sarja_, 7, "Aamu Rinne", 1800000);
  char t[FIS_ELEMENTIN_KOKO];
  // An event number with no element of its own gives length 0 and an empty string.
  EXPECT_EQ(Muodosta_Fis_Tapahtuma(k, sarja_, 308, "", t), 0);
  EXPECT_STREQ(t, "");
  // For this event the first argument is the class index instead of an athlete, and the element
  // addresses all bibs.
  EXPECT_EQ(Muodosta_Fis_Tapahtuma(sarja_, sarja_, 10000, "", t), 18);
  EXPECT_STREQ(t, "<start bib=\"all\"/>");
  Muodosta_Fis_Tapahtuma(k, sarja_, 302, "", t);
  EXPECT_STREQ(t, "<dnf bib=\"7\"/>");
}

// The time of day of a queue line is read at the results precision: after
// midnight the hours are left out and "30.15,3" is 0:30:15.3.
TEST_F(FisTuloksetXml, LiveIntermediateReadsTheTimeAtTheResultsPrecision) {
  // Tarkkuus is global, so the old value is kept and put back right after the call.
  const char ennen = Tarkkuus;
  Tarkkuus = '>';
  const int k = Urheilija(sarja_, 7, "Aamu Rinne", 1800000);
  // The start is 0:01:00, so a passing time of 0:30:15.3 leaves 29:15.3 on course.
  Kilpailija_Paikassa(k)->Starttime = 60000;
  char t[FIS_ELEMENTIN_KOKO];
  Muodosta_Fis_Tapahtuma(k, sarja_, 5, "30.15,3", t);
  Tarkkuus = ennen;
  EXPECT_STREQ(t, "<inter i=\"5\" bib=\"7\" precision=\"1\"><time>29:15.3</time></inter>");
}

TEST_F(FisTuloksetXml, FederationNameFormKeepsTheLengthBefore) {
  const int k = Urheilija(sarja_, 7, "Aamu Sade Rinne", 1800000);
  // The record is rewritten in place, the second given name is dropped, and the result is still
  // the old length: 15 for Aamu Sade Rinne, although RINNE Aamu has 10.
  EXPECT_EQ(Fis_Nimimuotoon(Kilpailija_Paikassa(k)), 15);
  EXPECT_EQ(Kentan_Teksti(Kilpailija_Paikassa(k)->Name, 32), "RINNE Aamu");
}

TEST_F(FisTuloksetXml, OverallHeadingDropsTheQualificationWord) {
  Kopioi_Teksti_Kenttaan(sarjat[sarja_].Classname, "Miehet Karsinta", sizeof sarjat[sarja_].Classname);
  char otsikko[240];
  Kokonaistulosten_Otsikko(sarja_, otsikko);
  EXPECT_EQ(std::string(otsikko).find("Karsinta"), std::string::npos) << otsikko;
  EXPECT_NE(std::string(otsikko).find("Kokonaistulokset"), std::string::npos) << otsikko;
  // Without the qualification word in the class name there is nothing to replace, so the word for
  // overall results must not appear either.
  Kopioi_Teksti_Kenttaan(sarjat[sarja_].Classname, "Miehet", sizeof sarjat[sarja_].Classname);
  Kokonaistulosten_Otsikko(sarja_, otsikko);
  EXPECT_EQ(std::string(otsikko).find("Kokonaistulokset"), std::string::npos) << otsikko;
}

}  // namespace
