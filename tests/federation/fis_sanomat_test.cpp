// Messages of the federation's live-timing link: head, event elements, race
// definition, start list and the command templates.
#include "federation/fis_sanomat.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "competitors/kortin_sivut.h"
#include "competitors/urheilijakortti.h"
#include "federation/fis_yhteys.h"
#include "federation/urheilijalistat.h"
#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "frame/listaasetukset.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/propsheet.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/tekstikentat.h"
#include "splits/valiaikapisteet.h"
#include "support/fis_sijaispalvelin.h"
#include "support/testikansio.h"
#include "timing/kisakello.h"

namespace {

// The bytes of the UTF-8 byte order mark. The tests expect it once, at the very start of an
// offline file; heads written to a buffer and messages on the live link begin directly with the
// declaration.
constexpr char BOM[] = "\xEF\xBB\xBF";
constexpr char JULISTUS[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// A fixed clock: Saturday 17 Jan 2026, 9:05:03.250. The third value is the weekday and the fourth
// the day of the month, so 6 and 17 are not a date pair. Every expected timestamp "9:05:03" in the
// tests comes from here.
void Testikello(SYSTEMTIME* st) { *st = SYSTEMTIME{2026, 1, 6, 17, 9, 5, 3, 250}; }
// The waiting half of the clock source does nothing, so a test never sleeps for the clock.
void Ei_Odota(DWORD) {}

class FisSanomat : public Kisatesti {
 protected:
  // The globals are saved before the first of them is changed, since TearDown can only give back
  // what was copied here. Each test then starts with the link down and its settings unread, which
  // is why the first head of an offline message carries sequence 1.
  void SetUp() override {
    Kisatesti::SetUp();
    tarkkuus_ = Tarkkuus;
    dns_ = DNS;
    aikaero_ = AIKAERO;
    std::memcpy(asetustiedosto_, asetustiedosto, sizeof asetustiedosto_);
    // With '>' times are written to a tenth and the elements say precision 1;
    // MaalitapahtumaJaSenEhdot switches to '?' for hundredths and precision 2.
    Tarkkuus = '>';
    DNS = 0;
    AIKAERO = 0;
    fis_live = Fis_Live_Yhteys{};
    Nollaa_Urheilijalistan_Asetukset();
    Aseta_Kisakellon_Lahde(Testikello, Ei_Odota);
    // Only the path is set here, no file is made. A test that needs course data writes its keys
    // first, and one that does not sees the optional elements left out.
    const std::string asetukset = Polku("kisa.txt");
    std::snprintf(asetustiedosto, sizeof asetustiedosto, "%s", asetukset.c_str());
    // The name holds markup characters and an accented letter on purpose. In the event element &,
    // < and > each become a space and Ö becomes O, giving "Pohjola    Kisat  O" with four and two
    // spaces.
    Kopioi_Teksti_Kenttaan(sarjat[0].Classname, "Pohjola & <Kisat> Ö", sizeof sarjat[0].Classname);
  }
  void TearDown() override {
    Aseta_Kisakellon_Lahde(nullptr, nullptr);
    AIKAERO = aikaero_;
    // This read comes after the clock source and AIKAERO are put back, so it no longer goes
    // through Testikello.
    Lue_Kisakello('=');
    fis_live = Fis_Live_Yhteys{};
    Nollaa_Urheilijalistan_Asetukset();
    Tarkkuus = tarkkuus_;
    DNS = dns_;
    std::memcpy(asetustiedosto, asetustiedosto_, sizeof asetustiedosto_);
    Kisatesti::TearDown();
  }

  // A class of the discipline and heat level, on 17 Jan 2026 from 10:30.
  int Luokka(const char* koodi, int laji, int taso, std::uint32_t matka) {
    // A value below 1 means that no class was made. It is handed on before sarjat is touched, and
    // the caller has to stop on it with its own ASSERT_GE(s, 1).
    const int s = Tee_Testisarja(koodi);
    if (s < 1) return s;
    Sarja& r = sarjat[s];
    r.Sporttype_Discipline = static_cast<std::uint8_t>(laji);
    // The level is OR-ed into its bits without clearing them first, so this works only on a fresh
    // class whose level bits are still zero.
    r.LiputB |= static_cast<std::uint32_t>(taso) << SARJA_B_ERAN_TASO_SIIRTO;
    r.Racedate_Year = 2026;
    r.Racedate_Month = 1;
    r.Racedate_Day = 17;
    // Milliseconds from midnight: 10.5 h * 3 600 000 = 37 800 000. The start times given to
    // Kilpailija_ use the same unit, so 37 830 000 is 10:30:30.
    r.Firststart = 37800000;
    r.Distance = matka;
    return s;
  }
  // A numbered split point of the class.
  void Valiaika(int sarja, std::int32_t matka, int numero) {
    // The new row's index is needed to give the row its number, and the class's count of points is
    // raised here as well. A failed assertion leaves only this helper; the test itself goes on.
    const int i = Lisaa_Valiaikapiste(sarja, matka, 1);
    ASSERT_GE(i, 0);
    sarjat[sarja].IntermedTable[i].Numero = static_cast<std::uint8_t>(numero);
    ++sarjat[sarja].Intermedpoints;
  }
  // Returns the record's index for Kilpailija_Paikassa, or a negative value when none was added.
  // The flags are replaced as a whole, not added to, so a caller passes the full set it wants.
  int Kilpailija_(int sarja, int numero, const char* nimi, std::uint32_t lahto, std::uint32_t liput) {
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    if (k < 0) return k;
    Kilpailija* r = Kilpailija_Paikassa(k);
    r->Starttime = lahto;
    r->Flags = liput;
    return k;
  }
  // The race definition of the class written offline; the file's bytes.
  std::string Kisatiedot_Tiedostoon(int sarja) {
    const std::string polku = Polku("FIN2315.xml");
    // An offline file is continued when it already exists, so the old one has to go first;
    // otherwise a search in the result could match an earlier message.
    std::remove(polku.c_str());
    // The last argument comes back raised by one on success, here 4 to 5. EXPECT is used because
    // the ASSERT macros need a void function and this one returns the text.
    EXPECT_EQ(Laheta_Fis_Kisatiedot(nullptr, polku.c_str(), 2315, sarja, 4), 5);
    return Lue_Tiedosto(polku);
  }

 private:
  char tarkkuus_ = '>';
  unsigned char dns_ = 0;
  std::int32_t aikaero_ = 0;
  // Both memcpy calls take their length from this array, so the global has to be at least 261
  // bytes long, and anything beyond that would not be restored.
  char asetustiedosto_[261] = {};
};

// ---- Race definition ----------------------------------------------------------------------

TEST_F(FisSanomat, SprintinKarsinnanKisatiedotTiedostoon) {
  // The course name ends up in <slope>. Unlike the event name it keeps its letters as UTF-8, and
  // its & is escaped instead of blanked.
  WritePrivateProfileString("COURSEINFO", "Name", "Kaukopää & rata", asetustiedosto);
  WritePrivateProfileString("COURSEINFO", "HD", "45", asetustiedosto);
  WritePrivateProfileString("COURSEINFO", "MC", "30", asetustiedosto);
  WritePrivateProfileString("COURSEINFO", "TC", "400", asetustiedosto);
  // A lap count of 0 counts as not given: the expected text has no <nblaps> element.
  WritePrivateProfileString("COURSEINFO", "LAPS", "0", asetustiedosto);
  WritePrivateProfileString("RACEINFO", "category", "FIS", asetustiedosto);
  WritePrivateProfileString("RACEINFO", "PLACE", "Vuokatti", asetustiedosto);
  const int s = Luokka("M21", ALALAJI_SPRINTTI, ERATASO_KARSINTA, 1400);
  ASSERT_GE(s, 1);
  Valiaika(s, 700, 1);
  // The password never goes into the offline file.
  std::snprintf(fis_live.salasana, sizeof fis_live.salasana, "%s", "kisa2026");
  // The whole file is compared, so the order of the elements and each line break matter. In the
  // file a line break follows the head and the closing tag. The 700 m and 1400 m of the class
  // appear as 0.70 and 1.40 in kilometres.
  const std::string odotettu =
      std::string(BOM) + JULISTUS +
      "<livetiming codex=\"2315\" passwd=\"\" sequence=\"1\" timestamp=\"9:05:03\">\n"
      "<raceinfo>\n"
      "<event>Pohjola    Kisat  O</event>\n"
      "<slope>Kaukop\xC3\xA4\xC3\xA4 &amp; rata</slope>\n"
      "<discipline>SP</discipline>\n"
      "<gender>M</gender>\n"
      "<category>FIS</category>\n"
      "<Place>Vuokatti</Place>\n"
      "<longunit>km</longunit>\n"
      "<run no=\"1\">\n"
      "<discipline>Q</discipline>\n"
      "<year>2026</year>\n<month>1</month>\n<day>17</day>\n"
      "<hour>10</hour>\n<minute>30</minute>\n"
      "<height>45</height>\n<mclimb>30</mclimb>\n<tclimb>400</tclimb>\n"
      "<racedef>\n"
      "<inter i=\"1\"><distance>0.70</distance></inter><finish><distance>1.40</distance></finish></racedef>\n"
      "</run></raceinfo></livetiming>\n";
  EXPECT_EQ(Kisatiedot_Tiedostoon(s), odotettu);
}

// Run number, level and discipline by the class's discipline and heat level.
TEST_F(FisSanomat, AjoJaTasoLajinJaEranMukaan) {
  // The run text reaches into the following line on purpose. For discipline 8 it ends in <year>,
  // which shows that no second discipline element comes between, while discipline 4 always has
  // one, empty except at level 1. The level attribute runs against the run number: level 5 gives
  // run 2 with level 3 - 1 = 2, level 6 gives run 3 with level 1. Discipline 10 at level 6 gets
  // run 2 but no level.
  const struct {
    int laji, taso;
    const char* laji_teksti;
    const char* ajo;  // the run line and the one after it
  } tapaukset[] = {
      {4, 1, "SP", "<run no=\"1\">\n<discipline>Q</discipline>\n"},
      {4, 2, "SP", "<run no=\"1\" level=\"3\">\n<discipline></discipline>\n"},
      {4, 5, "SP", "<run no=\"2\" level=\"2\">\n<discipline></discipline>\n"},
      {4, 6, "SP", "<run no=\"3\" level=\"1\">\n<discipline></discipline>\n"},
      {4, 0, "SP", "<run no=\"1\" level=\"3\">\n<discipline></discipline>\n"},
      {8, 0, "TSP", "<run no=\"1\">\n<year>"},
      {8, 1, "TSP", "<run no=\"1\" level=\"3\">\n<year>"},
      {8, 5, "TSP", "<run no=\"2\" level=\"2\">\n<year>"},
      {8, 6, "TSP", "<run no=\"3\" level=\"1\">\n<year>"},
      {10, 6, "PUR", "<run no=\"2\">\n<year>"},
      {6, 2, "TE", "<run no=\"1\">\n<year>"},
      {9, 0, "PRO", "<run no=\"1\">\n<year>"},
      {11, 1, "DI", "<run no=\"1\">\n<year>"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << "laji " << t.laji << " taso " << t.taso);
    const int s = Luokka("M21", t.laji, t.taso, 10000);
    ASSERT_GE(s, 1);
    const std::string sisalto = Kisatiedot_Tiedostoon(s);
    // The line break before and <gender> after tie the match to the discipline of the race. The
    // run's own discipline element is followed by <year> and cannot satisfy it by accident.
    EXPECT_NE(sisalto.find(std::string("\n<discipline>") + t.laji_teksti + "</discipline>\n<gender>"),
              std::string::npos)
        << sisalto;
    EXPECT_NE(sisalto.find(std::string("\n") + t.ajo), std::string::npos) << sisalto;
  }
}

// Only the first letter of the class code decides, so N21 is judged by N. F, K, L, N, T and W give
// L, while M, H and P give M. A and U name neither and give A.
TEST_F(FisSanomat, SukupuoliLuokan_EnsimmaisestaKirjaimesta) {
  const struct {
    const char* koodi;
    const char* sukupuoli;
  } tapaukset[] = {{"A", "A"}, {"U16", "A"}, {"F", "L"}, {"K", "L"}, {"L", "L"}, {"N21", "L"},
                   {"T14", "L"}, {"W", "L"}, {"M21", "M"}, {"H35", "M"}, {"P12", "M"}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.koodi);
    const int s = Luokka(t.koodi, 11, 0, 10000);
    ASSERT_GE(s, 1);
    EXPECT_NE(Kisatiedot_Tiedostoon(s).find(std::string("<gender>") + t.sukupuoli + "</gender>\n"), std::string::npos);
  }
}

TEST_F(FisSanomat, MatkatKilometreinaJaMetreina) {
  const int s = Luokka("N21", 11, 0, 2500);
  ASSERT_GE(s, 1);
  Valiaika(s, 1250, 1);
  Valiaika(s, 1800, 0);  // a row without a number is not declared
  // 2005 m is 2.005 km and is written as 2.00, the odd metres being lost in two decimals. The
  // point also keeps its own number 3 although the row before it is dropped; the declared points
  // are not renumbered.
  Valiaika(s, 2005, 3);
  std::string sisalto = Kisatiedot_Tiedostoon(s);
  EXPECT_NE(sisalto.find("<longunit>km</longunit>\n"), std::string::npos);
  EXPECT_NE(sisalto.find("<racedef>\n<inter i=\"1\"><distance>1.25</distance></inter>"
                         "<inter i=\"3\"><distance>2.00</distance></inter>"
                         "<finish><distance>2.50</distance></finish></racedef>\n"),
            std::string::npos)
      << sisalto;
  // With the metre flag the unit changes and distances are written as whole metres, 2500 instead
  // of 2.50. The unit and the figures must change together, or a reader would be off by a factor
  // of a thousand.
  sarjat[s].LiputA |= SARJA_A_MATKAT_METREINA;
  sisalto = Kisatiedot_Tiedostoon(s);
  EXPECT_NE(sisalto.find("<longunit>m</longunit>\n"), std::string::npos);
  EXPECT_NE(sisalto.find("<finish><distance>2500</distance></finish>"), std::string::npos) << sisalto;
}

// Without a race settings file and without course keys the optional elements are left out.
TEST_F(FisSanomat, IlmanRatatietojaValinnaisetPois) {
  const int s = Luokka("M21", 11, 0, 10000);
  ASSERT_GE(s, 1);
  const std::string sisalto = Kisatiedot_Tiedostoon(s);
  for (const char* pois : {"<slope>", "<category>", "<Place>", "<height>", "<mclimb>", "<tclimb>", "<nblaps>",
                           "<inter"})
    EXPECT_EQ(sisalto.find(pois), std::string::npos) << pois;
  // The start minute followed directly by <racedef> proves that nothing at all stands between
  // them, not even an empty element; the loop above can only rule out the tags it names.
  EXPECT_NE(sisalto.find("<minute>30</minute>\n<racedef>\n<finish><distance>10.00</distance></finish>"),
            std::string::npos)
      << sisalto;
}

TEST_F(FisSanomat, VaratiedostoJatketaanIlmanUuttaMerkkia) {
  const int s = Luokka("M21", 11, 0, 5000);
  ASSERT_GE(s, 1);
  // The path is used directly here because Kisatiedot_Tiedostoon deletes the file before each
  // message, and this test needs the second message to be appended to the first.
  const std::string polku = Polku("FIN2315.xml");
  ASSERT_EQ(Laheta_Fis_Kisatiedot(nullptr, polku.c_str(), 2315, s, 0), 1);
  ASSERT_EQ(Laheta_Fis_Kisatiedot(nullptr, polku.c_str(), 2315, s, 1), 2);
  const std::string sisalto = Lue_Tiedosto(polku);
  // rfind gives the last occurrence, so a result of 0 means that the mark is at the start and
  // nowhere else.
  EXPECT_EQ(sisalto.rfind(BOM), 0u);
  EXPECT_EQ(sisalto.find(BOM, 1), std::string::npos);
  // The second search begins one character after the first declaration, so finding another one
  // shows that the file holds a second message of its own.
  EXPECT_EQ(sisalto.find(JULISTUS, 1 + sisalto.find(JULISTUS)) != std::string::npos, true);
}

TEST_F(FisSanomat, VaratiedostoEiAukeaKerrotaan) {
  const int s = Luokka("M21", 11, 0, 5000);
  ASSERT_GE(s, 1);
  pftest::ScriptedResponder vastaaja;
  // The folder "puuttuu" is not created, so the file cannot be opened. The result is -1 and the
  // user is shown the full path that failed.
  const std::string polku = Polku("puuttuu/FIN2315.xml");
  EXPECT_EQ(Laheta_Fis_Kisatiedot(nullptr, polku.c_str(), 2315, s, 0), -1);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Tiedostoa ei ole");
  EXPECT_EQ(vastaaja.shown[0].text, polku);
}

// ---- Message head -------------------------------------------------------------------------

TEST_F(FisSanomat, OtsakeJaSekvenssitPuolittain) {
  // The settings are read first because the first head would otherwise read them itself and
  // restart its counter, losing the values set below.
  Lue_Fis_Live_Asetukset();
  // The codex picks the counter: 2315 equals codex_vasen and uses the left one, while 3001 does
  // not match and uses the right one.
  fis_live.codex_vasen = 2315;
  fis_live.sekvenssi_vasen = 7;
  fis_live.sekvenssi_oikea = 40;
  char otsake[FIS_OTSAKKEEN_KOKO];
  std::string odotettu = std::string(JULISTUS) +
                         "<livetiming codex=\"2315\" passwd=\"\" sequence=\"7\" timestamp=\"9:05:03\">";
  EXPECT_EQ(Kirjoita_Fis_Otsake(otsake, 2315), static_cast<int>(odotettu.size()));
  EXPECT_EQ(otsake, odotettu);
  // The head carries the old value and the counter moves on afterwards: 7 is written and 8 is kept
  // for the next one. The other side's counter stays as it was.
  EXPECT_EQ(fis_live.sekvenssi_vasen, 8);
  // The time of the last message in milliseconds of the day: 9 h = 32 400 000, 5 min = 300 000,
  // 3.250 s = 3 250, together 32 703 250.
  EXPECT_EQ(fis_live.viimeisin_sanoma, 32703250u);
  Kirjoita_Fis_Otsake(otsake, 3001);
  EXPECT_EQ(std::string(otsake),
            std::string(JULISTUS) + "<livetiming codex=\"3001\" passwd=\"\" sequence=\"40\" timestamp=\"9:05:03\">");
  EXPECT_EQ(fis_live.sekvenssi_oikea, 41);
  EXPECT_EQ(fis_live.sekvenssi_vasen, 8);
  char loppu[32];
  EXPECT_EQ(Kirjoita_Fis_Loppu(loppu), 13);
  EXPECT_STREQ(loppu, "</livetiming>");
}

// The first head after start-up reads the settings and starts its side at 1.
TEST_F(FisSanomat, EnsimmainenOtsakeLukeeAsetukset) {
  WritePrivateProfileString("FIS_LIVE", "Portti", "1751", ini_polku);
  // A leftover that must not show: with the settings still unread, the first head starts at 1
  // instead of going on from 12.
  fis_live.sekvenssi_oikea = 12;
  char otsake[FIS_OTSAKKEEN_KOKO];
  Kirjoita_Fis_Otsake(otsake, 2315);
  EXPECT_NE(std::string(otsake).find("sequence=\"1\""), std::string::npos) << otsake;
  // The port from the ini file shows that writing the head really read the settings. The next head
  // then gives 2, so they are not read again with another restart.
  EXPECT_EQ(fis_live.portti, 1751);
  Kirjoita_Fis_Otsake(otsake, 2315);
  EXPECT_NE(std::string(otsake).find("sequence=\"2\""), std::string::npos) << otsake;
}

// The password is in the head only while the link is up, and as text.
TEST_F(FisSanomat, SalasanaVainYhteydelle) {
  Lue_Fis_Live_Asetukset();
  // The quote has to be escaped as well as < and &, because the password stands inside a quoted
  // attribute and a bare quote would end it early.
  std::snprintf(fis_live.salasana, sizeof fis_live.salasana, "%s", "sa\"la<&");
  char otsake[FIS_OTSAKKEEN_KOKO];
  Kirjoita_Fis_Otsake(otsake, 2315);
  EXPECT_NE(std::string(otsake).find(" passwd=\"\" "), std::string::npos) << otsake;
  // Nothing but this flag differs between the two heads, so the flag alone decides whether the
  // password is written.
  fis_live.yhdistetty = 1;
  Kirjoita_Fis_Otsake(otsake, 2315);
  EXPECT_NE(std::string(otsake).find(" passwd=\"sa&quot;la&lt;&amp;\" "), std::string::npos) << otsake;
}

TEST_F(FisSanomat, IlmanKirjekuortaVainJulistus) {
  Lue_Fis_Live_Asetukset();
  // Set after the settings are read, so that the first head does not read them and put its own
  // value here. Without the envelope the head is the bare declaration and the end is an empty
  // string of length 0.
  fis_live.kirjekuori = 0;
  char otsake[FIS_OTSAKKEEN_KOKO];
  EXPECT_EQ(Kirjoita_Fis_Otsake(otsake, 2315), static_cast<int>(std::strlen(JULISTUS)));
  EXPECT_STREQ(otsake, JULISTUS);
  char loppu[32];
  EXPECT_EQ(Kirjoita_Fis_Loppu(loppu), 0);
  EXPECT_STREQ(loppu, "");
  const int s = Luokka("M21", 11, 0, 5000);
  ASSERT_GE(s, 1);
  const std::string sisalto = Kisatiedot_Tiedostoon(s);
  EXPECT_EQ(sisalto.find("livetiming"), std::string::npos);
  // The 18 characters are "</run>" (6), "</raceinfo>" (11) and the line break (1). The file still
  // ends with a line break although the closing part is empty.
  EXPECT_EQ(sisalto.substr(sisalto.size() - 18), "</run></raceinfo>\n");
}

// ---- Event elements -----------------------------------------------------------------------

TEST_F(FisSanomat, MaalitapahtumaJaSenEhdot) {
  const int s = Luokka("M21", 11, 0, 10000);
  ASSERT_GE(s, 1);
  const int k = Kilpailija_(s, 12, "Aino Korhonen", 37800000, 0);
  ASSERT_GE(k, 0);
  Kilpailija* r = Kilpailija_Paikassa(k);
  // 1 503 400 ms is 25 min (1 500 000) and 3.4 s, written 25:03.4. The third argument of the call
  // is the time compared with: 1 503 400 - 1 480 000 = 23 400, written as a difference of 23.4.
  r->Totaltime = 1503400;
  r->Rank = 3;
  char e[FIS_ELEMENTIN_KOKO];
  const char odotettu[] =
      "<finish bib=\"12\" precision=\"1\"><time>25:03.4</time><diff>23.4</diff><rank>3</rank></finish>";
  EXPECT_EQ(Tee_Fis_Maalitapahtuma(k, e, 1480000), static_cast<int>(std::strlen(odotettu)));
  EXPECT_STREQ(e, odotettu);
  Tarkkuus = '?';
  // With two decimals 1 503 450 gives 25:03.45, and the difference of 23 450 ms gives 23.45.
  r->Totaltime = 1503450;
  Tee_Fis_Maalitapahtuma(k, e, 1480000);
  EXPECT_STREQ(e, "<finish bib=\"12\" precision=\"2\"><time>25:03.45</time><diff>23.45</diff><rank>3</rank></finish>");
  // No element: a leg's record, no final result, no time.
  r->Legno = 2;
  EXPECT_EQ(Tee_Fis_Maalitapahtuma(k, e, 1480000), 0);
  // The buffer still held the previous element, so an empty string shows that a refused call
  // clears it and a caller cannot send the old text again.
  EXPECT_STREQ(e, "");
  // The leg number is put back so that the next refusal can come only from the flags; likewise the
  // flags are cleared below before the zero time is tried.
  r->Legno = 0;
  r->Flags = TILA_EI_LOPPUTULOSTA | TILA_DNF;
  EXPECT_EQ(Tee_Fis_Maalitapahtuma(k, e, 1480000), 0);
  r->Flags = 0;
  r->Totaltime = 0;
  EXPECT_EQ(Tee_Fis_Maalitapahtuma(k, e, 1480000), 0);
}

TEST_F(FisSanomat, ValiaikaLahtoJaTilat) {
  const int s = Luokka("M21", 11, 0, 10000);
  ASSERT_GE(s, 1);
  const int k = Kilpailija_(s, 7, "Aino Korhonen", 37800000, 0);
  ASSERT_GE(k, 0);
  char e[FIS_ELEMENTIN_KOKO];
  // The time is 5 min (300 000) and 12.3 s. The last argument is 0, so the difference to 300 000
  // is not written although it is passed; with 1 it follows as 12.3. A time of 0 gives no element
  // at all.
  EXPECT_EQ(Tee_Fis_Valiaikatapahtuma(k, 2, 312300, 300000, e, 0), 62);
  EXPECT_STREQ(e, "<inter i=\"2\" bib=\"7\" precision=\"1\"><time>5:12.3</time></inter>");
  Tee_Fis_Valiaikatapahtuma(k, 2, 312300, 300000, e, 1);
  EXPECT_STREQ(e, "<inter i=\"2\" bib=\"7\" precision=\"1\"><time>5:12.3</time><diff>12.3</diff></inter>");
  EXPECT_EQ(Tee_Fis_Valiaikatapahtuma(k, 2, 0, 0, e, 0), 0);
  EXPECT_STREQ(e, "");
  EXPECT_GT(Tee_Fis_Lahto(k, e), 0);
  EXPECT_STREQ(e, "<start bib=\"7\"/>");
  // 300 and 301 share one element, while 307 and 308 have none and must return 0. The buffer is
  // used again from case to case, so the last two also prove that the earlier element is wiped.
  const struct {
    int tila;
    const char* elementti;
  } tilat[] = {{300, "<dq bib=\"7\"/>"},     {301, "<dq bib=\"7\"/>"},     {302, "<dnf bib=\"7\"/>"},
               {303, "<dns bib=\"7\"/>"},    {304, "<ral bib=\"7\"/>"},    {305, "<lapped bib=\"7\"/>"},
               {306, "<csp bib=\"7\"/>"},    {307, ""},                    {308, ""}};
  for (const auto& t : tilat) {
    SCOPED_TRACE(t.tila);
    EXPECT_EQ(Tee_Fis_Tilatapahtuma(k, t.tila, e), static_cast<int>(std::strlen(t.elementti)));
    EXPECT_STREQ(e, t.elementti);
  }
}

// ---- Racer records ------------------------------------------------------------------------

TEST_F(FisSanomat, KilpailijanNimetJaMuunnos) {
  const int s = Luokka("M21", 11, 0, 10000);
  ASSERT_GE(s, 1);
  // The last word becomes the last name, in capitals and without accents, and the first word
  // becomes the first name with its accents as UTF-8. The middle name is dropped: Jérôme Ilmari
  // Mäki gives MAKI and Jérôme.
  const int a = Kilpailija_(s, 21, "Jérôme Ilmari Mäki", 37830000, TILA_FIS_TARKISTUS);
  const int b = Kilpailija_(s, 22, "Anna Smith&Jones", 37860000, TILA_FIS_TARKISTUS);
  const int c = Kilpailija_(s, 23, "Madonna", 37890000, TILA_FIS_TARKISTUS);
  ASSERT_GE(c, 0);
  // The leading blanks must not reach the message, where the code is written as 3501234. A racer
  // without a code gets 0 instead of an empty element.
  Kopioi_Teksti_Kenttaan(Kilpailija_Paikassa(a)->Fiscode, "  3501234", 10);
  Kopioi_Teksti_Kenttaan(Kilpailija_Paikassa(a)->Nation, "FRA", 8);
  Kopioi_Teksti_Kenttaan(Kilpailija_Paikassa(b)->Nation, "G<B", 8);
  char r[FIS_ELEMENTIN_KOKO];
  const char odotettu[] =
      "<racer order=\"4\"><bib>21</bib><fiscode>3501234</fiscode><lastname>MAKI</lastname>"
      "<firstname>J\xC3\xA9r\xC3\xB4me</firstname><nat>FRA</nat><starttime>10:30:30</starttime></racer>";
  EXPECT_EQ(Tee_Fis_Kilpailija(a, r, 4, 0, 0), static_cast<int>(std::strlen(odotettu)));
  EXPECT_STREQ(r, odotettu);
  // Capitals and plain letters are made for the message only; the record must keep its spelling.
  // The 19 bytes are 18 letters and blanks plus one padding blank, so the stored text has one byte
  // a letter while the message needs two for é and ô.
  EXPECT_EQ(std::string(Kilpailija_Paikassa(a)->Name, 19), "Jérôme Ilmari Mäki ") << "the stored name stays";
  // The 2 as last argument leaves out the start time; with 0 it is written. The & and < of the
  // name and the nation are escaped, so a stray character in a record cannot break the message.
  Tee_Fis_Kilpailija(b, r, 5, 0, 2);
  EXPECT_STREQ(r,
               "<racer order=\"5\"><bib>22</bib><fiscode>0</fiscode><lastname>SMITH&amp;JONES</lastname>"
               "<firstname>Anna</firstname><nat>G&lt;B</nat></racer>");
  // A name of one word goes whole into the last name, and the first name is the empty element
  // <firstname />.
  Tee_Fis_Kilpailija(c, r, 6, 0, 0);
  EXPECT_STREQ(r,
               "<racer order=\"6\"><bib>23</bib><fiscode>0</fiscode><lastname>MADONNA</lastname>"
               "<firstname /><nat></nat><starttime>10:31:30</starttime></racer>");
}

TEST_F(FisSanomat, ViestijoukkueenNimiKokonaan) {
  const int s = Luokka("V", 6, 0, 10000);
  ASSERT_GE(s, 1);
  // The relay flag turns off the splitting. Taken as a person's name, "Team Norway 1" would have
  // given the last name "1"; here it stays whole and keeps its small letters.
  sarjat[s].LiputC |= SARJA_C_VIESTIN_SARJA;
  const int k = Kilpailija_(s, 1, "Team Norway 1", 37800000, TILA_FIS_TARKISTUS);
  ASSERT_GE(k, 0);
  char r[FIS_ELEMENTIN_KOKO];
  Tee_Fis_Kilpailija(k, r, 1, 0, 0);
  EXPECT_STREQ(r,
               "<racer order=\"1\"><bib>1</bib><fiscode>0</fiscode><lastname>Team Norway 1</lastname>"
               "<firstname /><nat></nat><starttime>10:30:00</starttime></racer>");
}

// ---- Command and event templates ----------------------------------------------------------

class FisMallit : public FisSanomat {
 protected:
  // The base SetUp has to run first, as the templates are read from settings belonging to the
  // test. The window and its fields stand in for the dialog whose contents fill the macros;
  // neither has the visible style, so nothing is shown.
  void SetUp() override {
    FisSanomat::SetUp();
    ikkuna_ = CreateWindowEx(0, "STATIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 400, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(ikkuna_, nullptr);
    // The ids from FISK_BIB to FISK_TILA have to run without a gap for this loop to make every
    // field. FISK_CORR must be a check box to hold a check state, and FISK_TILA is the label that
    // receives complaints.
    for (int id = FISK_BIB; id <= FISK_TILA; ++id) {
      const char* luokka = id == FISK_CORR ? "BUTTON" : id == FISK_TILA ? "STATIC" : "EDIT";
      const DWORD tyyli = WS_CHILD | (id == FISK_CORR ? BS_AUTOCHECKBOX : 0);
      ASSERT_NE(CreateWindowEx(0, luokka, "", tyyli, 0, 20 * (id - FISK_BIB), 100, 20, ikkuna_,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr),
                nullptr);
    }
  }
  void TearDown() override {
    // SetUp may have failed before the window existed, and TearDown still runs then. Destroying
    // the parent destroys its fields too.
    if (ikkuna_ != nullptr) DestroyWindow(ikkuna_);
    FisSanomat::TearDown();
  }
  // Expands the template; the result text, or "-1" on failure.
  std::string Laajenna(const char* osio, const char* avain, const char* malli) {
    // The expansion looks its template up by section and key, so the template has to be in the ini
    // file before the call.
    WritePrivateProfileString(osio, avain, malli, ini_polku);
    char ulos[FIS_MALLIN_KOKO];
    // A marker to recognise an untouched buffer. On failure it is returned after the "-1 ", so the
    // expected "-1 ennallaan" also checks that nothing was written.
    std::strcpy(ulos, "ennallaan");
    const int n = Laajenna_Fis_Malli(ulos, sizeof ulos, ikkuna_, osio, avain);
    if (n < 0) return std::string("-1 ") + ulos;
    EXPECT_EQ(n, static_cast<int>(std::strlen(ulos)));
    return ulos;
  }
  std::string Tila() {
    char t[128] = {};
    GetDlgItemText(ikkuna_, FISK_TILA, t, sizeof t);
    return t;
  }
  HWND ikkuna_ = nullptr;
};

TEST_F(FisMallit, YksinainenDollariOnVirhe) {
  // The template ends right after a dollar sign, with neither a name nor a closing sign. This is
  // the case that fails outright; an unknown name is not an error.
  EXPECT_EQ(Laajenna("FIS_COMMANDS", "abort", "<abort bib=\"$"), "-1 ennallaan");
  EXPECT_EQ(Tila(), "MAKRO definition not valid");
}

// The expansion is cut to the room given and writes nothing without room.
TEST_F(FisMallit, TulosEiYlitaAnnettuaTilaa) {
  WritePrivateProfileString("FIS_COMMANDS", "clear", "<clear/>", ini_polku);
  char ulos[16];
  std::memset(ulos, 'x', sizeof ulos);
  // Room for 8 bytes holds 7 characters and the terminating zero, so "<command>" is cut to
  // "<comman". The result is the length written, not the length the full text would have had.
  EXPECT_EQ(Laajenna_Fis_Malli(ulos, 8, ikkuna_, "FIS_COMMANDS", "clear"), 7);
  // All 16 bytes are compared, the zero included: the 8 bytes after it must still be 'x', which
  // proves that nothing was written past the room given.
  EXPECT_EQ(std::string(ulos, sizeof ulos), std::string("<comman\0xxxxxxxx", 16));
  std::memset(ulos, 'x', sizeof ulos);
  EXPECT_EQ(Laajenna_Fis_Malli(ulos, 0, ikkuna_, "FIS_COMMANDS", "clear"), 0);
  EXPECT_EQ(std::string(ulos, sizeof ulos), std::string(16, 'x'));
}

TEST_F(FisMallit, MakrotKentista) {
  SetDlgItemText(ikkuna_, FISK_BIB, "7");
  SetDlgItemText(ikkuna_, FISK_INTER, "2");
  SetDlgItemText(ikkuna_, FISK_TIME, "1:02.3");
  // The decimal comma is turned into a point in the message, 4,5 to 4.5. The month and the day are
  // padded to two digits in the date.
  SetDlgItemText(ikkuna_, FISK_DIFF, "4,5");
  SetDlgItemText(ikkuna_, FISK_RANK, "3");
  SetDlgItemText(ikkuna_, FISK_HEAT, "4");
  SetDlgItemText(ikkuna_, FISK_RUN, "Q");
  SetDlgItemText(ikkuna_, FISK_YEAR, "2026");
  SetDlgItemText(ikkuna_, FISK_MONTH, "1");
  SetDlgItemText(ikkuna_, FISK_DAY, "7");
  SetDlgItemText(ikkuna_, FISK_INFO, "Fog <dense> & wind");
  SetDlgItemText(ikkuna_, FISK_SANCTION, "tp30");
  CheckDlgButton(ikkuna_, FISK_CORR, BST_CHECKED);
  // A name may be shortened or in small letters: $TI$ is the time, $heat$ the heat, and $$ the
  // bib. $I$ fits both INTER and INFO and has to give the intermediate index. The section chooses
  // the wrapping, <raceevent> or <command>, except that the key Message gets none.
  const struct {
    const char* osio;
    const char* avain;
    const char* malli;
    const char* tulos;
  } tapaukset[] = {
      {"FIS_EVENTS", "inter", "<inter$CORR$ i=\"$I$\" bib=\"$BIB$\"><time>$TI$</time><diff>$DIFF$</diff></inter>",
       "<raceevent><inter correction=\"y\" i=\"2\" bib=\"7\"><time>1:02.3</time><diff>4.5</diff></inter></raceevent>"},
      {"FIS_COMMANDS", "run", "<activerun no=\"$RUN$\" heat=\"$heat$\" />",
       "<command><activerun no=\"Q\" heat=\"4\" /></command>"},
      {"FIS_COMMANDS", "date", "<reschedule>$DATE$</reschedule>",
       "<command><reschedule><year>2026</year><month>01</month><day>07</day></reschedule></command>"},
      {"FIS_COMMANDS", "Message", "<message>$INFO$</message>",
       "<message>Fog &lt;dense&gt; &amp; wind</message>"},
      {"FIS_EVENTS", "sanction", "<sanction bib=\"$$\" rank=\"$RANK$\">$SANCTION$</sanction>",
       "<raceevent><sanction bib=\"7\" rank=\"3\">tp30</sanction></raceevent>"},
      // Not a macro: the dollar sign stays and the copy goes on after it.
      {"FIS_COMMANDS", "tuntematon", "$XYZ$BIB$", "<command>$XYZ7</command>"},
      {"FIS_COMMANDS", "pitka", "$AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA$BIB$",
       "<command>$AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA7</command>"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.malli);
    EXPECT_EQ(Laajenna(t.osio, t.avain, t.malli), t.tulos);
  }
  EXPECT_EQ(Tila(), "");
  // $CORR$ brings its own leading blank, which is why the templates put it straight after the
  // element name. Unchecked it expands to nothing and leaves "<dnf bib=" with a single blank.
  SetDlgItemText(ikkuna_, FISK_RUN, "2");
  CheckDlgButton(ikkuna_, FISK_CORR, BST_UNCHECKED);
  EXPECT_EQ(Laajenna("FIS_EVENTS", "dnf", "<dnf$CORR$ bib=\"$BIB$\" run=\"$RUN$\"/>"),
            "<raceevent><dnf bib=\"7\" run=\"2\"/></raceevent>");
}

TEST_F(FisMallit, PuuttuvaKenttaJaaTyhjaksi) {
  // Only the time is filled in, so the other macros meet empty fields. The expansion still
  // succeeds with an empty text in their place, and the label tells what is missing. An empty
  // difference is the exception: it becomes 0 without a complaint.
  SetDlgItemText(ikkuna_, FISK_TIME, "25:03,4");
  const struct {
    const char* malli;
    const char* tulos;
    const char* tila;
  } tapaukset[] = {
      {"$TIME$ $BIB$", "<command>25:03.4 </command>", "No BIB"},
      {"<i>$INTER$</i>", "<command><i></i></command>", "No Intermediate index"},
      {"<h>$HEAT$</h>", "<command><h></h></command>", "No heat number"},
      {"<r>$RANK$</r>", "<command><r></r></command>", "No rank"},
      {"<d>$DIFF$</d>", "<command><d>0</d></command>", ""},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.malli);
    // Cleared for each case, since a message left by the previous one would hide that $DIFF$ gives
    // none.
    SetDlgItemText(ikkuna_, FISK_TILA, "");
    EXPECT_EQ(Laajenna("FIS_COMMANDS", "komento", t.malli), t.tulos);
    EXPECT_EQ(Tila(), t.tila);
  }
}

// ---- Start list ---------------------------------------------------------------------------

class FisLahtolista : public FisSanomat {
 protected:
  void SetUp() override {
    FisSanomat::SetUp();
    // The card that "Try again" opens is built from registered pages, so they have to be in place
    // before a test answers that way.
    Rekisteroi_Kortin_Sivut();
  }
  void TearDown() override {
    // Dialog handlers would stay in force for the next test, and one of them holds a reference to
    // a vector local to its own test.
    pftest::ClearDialogScripts();
    FisSanomat::TearDown();
  }
  // Three in the class: 1 checked (10:31:00), 2 not checked (10:30:30), 3 checked (10:30:00).
  int Kolme(std::uint32_t toisen_liput) {
    // The start times run against the bib numbers, so a list in starting order differs from one in
    // the order of entry: 3, then 2, then 1.
    const int s = Luokka("M21", 11, 0, 10000);
    if (s < 1) return s;
    Kilpailija_(s, 1, "Aino Korhonen", 37860000, TILA_FIS_TARKISTUS);
    Kilpailija_(s, 2, "Bea Virtanen", 37830000, toisen_liput);
    Kilpailija_(s, 3, "Cecilia Nieminen", 37800000, TILA_FIS_TARKISTUS);
    return s;
  }
  // The expected record of an athlete without a code or a nation, hence the fixed 0 and the empty
  // element. Names have to be given as they appear in the message, the last name already in
  // capitals.
  static std::string Racer(int order, int bib, const char* suku, const char* etu, const char* lahto) {
    return "<racer order=\"" + std::to_string(order) + "\"><bib>" + std::to_string(bib) +
           "</bib><fiscode>0</fiscode><lastname>" + suku + "</lastname><firstname>" + etu +
           "</firstname><nat></nat><starttime>" + lahto + "</starttime></racer>";
  }
};

TEST_F(FisLahtolista, EiAktiivinenJatketaanJaJaaPois) {
  const int s = Kolme(0);
  ASSERT_GE(s, 1);
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDCONTINUE);
  const std::string polku = Polku("FIN2315.xml");
  // The result is one more than the number of racers written: two are in the list, so 3. The other
  // tests follow the same count, 2 for a single racer and 4 for all three.
  EXPECT_EQ(Laheta_Fis_Lahtolista(nullptr, polku.c_str(), 2315, s), 3);
  ASSERT_EQ(vastaaja.shown.size(), 2u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Ei ole FIS-aktiivi, tarkistetaanko tämä?");
  EXPECT_EQ(vastaaja.shown[0].text, "Bea Virtanen FIS-koodi puuttuu");
  // After the review one summary tells how many were left out. It counts the unchecked and the
  // absent separately.
  EXPECT_EQ(vastaaja.shown[1].caption, "Sarjoissa on 1 ei-aktiivia FIS kilpailijaa ja 0 poisjäänyttä");
  EXPECT_EQ(vastaaja.shown[1].text, "He jäävät pois");
  // The order numbers follow the start times and close up over the athlete left out: bib 3 gets 1
  // and bib 1 gets 2, although bib 2 would have started between them.
  const std::string odotettu = std::string(BOM) + JULISTUS +
                               "<livetiming codex=\"2315\" passwd=\"\" sequence=\"1\" timestamp=\"9:05:03\">\n"
                               "<startlist runno=\"1\">\n" +
                               Racer(1, 3, "NIEMINEN", "Cecilia", "10:30:00") + "\n" +
                               Racer(2, 1, "KORHONEN", "Aino", "10:31:00") + "\n</startlist>\n</livetiming>\n";
  EXPECT_EQ(Lue_Tiedosto(polku), odotettu);
}

TEST_F(FisLahtolista, PeruutusLopettaaKokonaan) {
  const int s = Kolme(0);
  ASSERT_GE(s, 1);
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueCancel();
  const std::string polku = Polku("FIN2315.xml");
  EXPECT_EQ(Laheta_Fis_Lahtolista(nullptr, polku.c_str(), 2315, s), 0);
  EXPECT_EQ(vastaaja.shown.size(), 1u);
  // Bib 3 is checked and starts before the athlete asked about, yet not even its record is in the
  // file. The review has to be finished before anything is written.
  EXPECT_EQ(Lue_Tiedosto(polku), "");
}

// "Try again" opens the athlete card on its fourth page; stored there, the
// athlete is reviewed again: still unchecked it is asked again, checked it
// goes into the list.
TEST_F(FisLahtolista, UudelleenKortinKautta) {
  const int s = Kolme(0);
  ASSERT_GE(s, 1);
  pftest::ScriptedResponder vastaaja;
  // Two answers are queued because the first card is stored without the check mark, which brings
  // the same question back.
  vastaaja.Queue(IDTRYAGAIN);
  vastaaja.Queue(IDTRYAGAIN);
  std::vector<int> sivut;
  pftest::OnAnyDialog([&sivut](HWND arkki, const std::string&) {
    // The page index counts from 0, so the fourth page is reported as 3.
    sivut.push_back(static_cast<int>(SendMessage(arkki, PSM_GETCURRENTINDEX, 0, 0)));
    // On the second card the mark is set in the card's own record before OK is pressed, so that it
    // is stored along with the rest.
    if (sivut.size() == 2) kortin_tietue->Flags |= TILA_FIS_TARKISTUS;
    pftest::Click(arkki, IDOK);
  });
  const std::string polku = Polku("FIN2315.xml");
  EXPECT_EQ(Laheta_Fis_Lahtolista(nullptr, polku.c_str(), 2315, s), 4);
  EXPECT_EQ(sivut, (std::vector<int>{3, 3}));
  ASSERT_EQ(vastaaja.shown.size(), 2u) << "asked twice, then accepted: no warning";
  EXPECT_EQ(vastaaja.shown[1].caption, "Ei ole FIS-aktiivi, tarkistetaanko tämä?");
  EXPECT_NE(Lue_Tiedosto(polku).find("<racer order=\"2\"><bib>2</bib>"), std::string::npos);
}

// Closed without storing, the card leaves the athlete out.
TEST_F(FisLahtolista, KorttiSuljettuEiAktiivinen) {
  const int s = Kolme(0);
  ASSERT_GE(s, 1);
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDTRYAGAIN);
  pftest::OnDialog(URHEILIJAN_ID_TIEDOT, [](HWND arkki) { pftest::Click(arkki, IDCANCEL); });
  const std::string polku = Polku("FIN2315.xml");
  EXPECT_EQ(Laheta_Fis_Lahtolista(nullptr, polku.c_str(), 2315, s), 3);
  ASSERT_EQ(vastaaja.shown.size(), 2u);
  // Cancelling the card does not bring the question back. The athlete goes into the count of the
  // unchecked and the other two are still written.
  EXPECT_EQ(vastaaja.shown[1].caption, "Sarjoissa on 1 ei-aktiivia FIS kilpailijaa ja 0 poisjäänyttä");
}

// With [Tulostus] DNS 1 the absent are left out without asking.
TEST_F(FisLahtolista, PoissaolijatOhitetaan) {
  // Bib 2 is neither checked nor present, and no question comes, so absence is looked at before
  // the check mark. Bib 4 is left out in spite of being checked. Only the summary is shown, with 0
  // unchecked and 2 absent.
  DNS = 1;
  const int s = Kolme(TILA_DNS | TILA_EI_LOPPUTULOSTA);
  ASSERT_GE(s, 1);
  Kilpailija_Paikassa(Kilpailija_(s, 4, "Doris Laine", 37790000, TILA_FIS_TARKISTUS | TILA_NPS));
  pftest::ScriptedResponder vastaaja;
  const std::string polku = Polku("FIN2315.xml");
  EXPECT_EQ(Laheta_Fis_Lahtolista(nullptr, polku.c_str(), 2315, s), 3);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Sarjoissa on 0 ei-aktiivia FIS kilpailijaa ja 2 poisjäänyttä");
  const std::string sisalto = Lue_Tiedosto(polku);
  EXPECT_EQ(sisalto.find("<bib>2</bib>"), std::string::npos);
  EXPECT_EQ(sisalto.find("<bib>4</bib>"), std::string::npos);
}

// Names of the athletes found on the FIS list come from the list; a found
// athlete counts as checked.
TEST_F(FisLahtolista, ListaltaLoytyneenNimetListalta) {
  {
    // The rows are found by the code: the first one has another code and must be passed over. The
    // names carry trailing blanks that must not reach the message.
    std::ofstream lista(Polku("fislist.csv"), std::ios::binary);
    lista << "Sex;Fiscode;Surname;Forename;Birthdate;Country\r\n"
          << "L;3501111;MUU;Maija;1999;FIN\r\n"
          << "L;3505678;KORHONEN-VIRTA  ;Aino Maria  ;1998;FIN\r\n";
  }
  const int s = Luokka("N21", 11, 0, 10000);
  ASSERT_GE(s, 1);
  // The first athlete has no check mark and would normally be asked about; being found on the list
  // is enough. The second has no code, so the names come from the record.
  const int a = Kilpailija_(s, 1, "Aino Korhonen", 37800000, 0);
  const int b = Kilpailija_(s, 2, "Bea Virtanen", 37830000, TILA_FIS_TARKISTUS);
  ASSERT_GE(b, 0);
  Kopioi_Teksti_Kenttaan(Kilpailija_Paikassa(a)->Fiscode, "3505678", 10);
  pftest::ScriptedResponder vastaaja;
  const std::string polku = Polku("FIN2315.xml");
  EXPECT_EQ(Laheta_Fis_Lahtolista(nullptr, polku.c_str(), 2315, s), 3);
  EXPECT_EQ(vastaaja.shown.size(), 0u);
  const std::string sisalto = Lue_Tiedosto(polku);
  // The first name from the list is used in full, "Aino Maria", whereas a name taken from the
  // record is split and gives only its first word.
  EXPECT_NE(sisalto.find("<racer order=\"1\"><bib>1</bib><fiscode>3505678</fiscode><lastname>KORHONEN-VIRTA</lastname>"
                         "<firstname>Aino Maria</firstname><nat></nat><starttime>10:30:00</starttime></racer>\n"
                         "<racer order=\"2\"><bib>2</bib><fiscode>0</fiscode><lastname>VIRTANEN</lastname>"
                         "<firstname>Bea</firstname>"),
            std::string::npos)
      << sisalto;
}

// Two list names of 32 characters that all need escaping still give a
// whole record: a cut one would leave the message without its closing tags.
TEST_F(FisLahtolista, PitkatNimetMahtuvatKokonaan) {
  // Each apostrophe grows to the six characters of &apos;, so one name takes 32 * 6 = 192 and the
  // two together 384. The buffer for one record has to hold them and all the tags.
  const std::string nimi(32, '\'');
  {
    std::ofstream lista(Polku("fislist.csv"), std::ios::binary);
    lista << "Sex;Fiscode;Surname;Forename;Birthdate;Country\r\n"
          << "L;3505678;" << nimi << ";" << nimi << ";1998;FIN\r\n";
  }
  const int s = Luokka("N21", 11, 0, 10000);
  ASSERT_GE(s, 1);
  const int a = Kilpailija_(s, 1, "Aino Korhonen", 37800000, TILA_FIS_TARKISTUS);
  ASSERT_GE(a, 0);
  Kopioi_Teksti_Kenttaan(Kilpailija_Paikassa(a)->Fiscode, "3505678", 10);
  pftest::ScriptedResponder vastaaja;
  const std::string polku = Polku("FIN2315.xml");
  EXPECT_EQ(Laheta_Fis_Lahtolista(nullptr, polku.c_str(), 2315, s), 2);
  std::string nimi_xml;
  for (int i = 0; i < 32; ++i) nimi_xml += "&apos;";
  const std::string sisalto = Lue_Tiedosto(polku);
  // The match runs on to </startlist>, so it fails if the record is cut anywhere or if anything
  // comes between it and the closing tag.
  EXPECT_NE(sisalto.find("<racer order=\"1\"><bib>1</bib><fiscode>3505678</fiscode><lastname>" + nimi_xml +
                         "</lastname><firstname>" + nimi_xml +
                         "</firstname><nat></nat><starttime>10:30:00</starttime></racer>\n</startlist>"),
            std::string::npos)
      << sisalto;
}

TEST_F(FisLahtolista, EranOtsakeJaLahtoajat) {
  const struct {
    int laji, taso, era;
    const char* paa;
    bool lahtoaika;
  } tapaukset[] = {
      {4, 5, 2, "<startlist runno=\"2\" heat=\"2\">", false},
      {4, 6, 1, "<startlist runno=\"3\" heat=\"1\">", false},
      {4, 2, 4, "<startlist runno=\"1\" heat=\"4\">", false},
      {4, 1, 3, "<startlist runno=\"1\">", true},
      {8, 0, 0, "<startlist runno=\"1\">", true},
      {10, 6, 2, "<startlist runno=\"1\">", true},  // a pursuit: run 2 in its race definition only
      {11, 6, 2, "<startlist runno=\"1\">", true},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.paa);
    const int s = Luokka("M21", t.laji, t.taso, 1400);
    ASSERT_GE(s, 1);
    sarjat[s].Heat = static_cast<std::uint8_t>(t.era);
    ASSERT_GE(Kilpailija_(s, 5, "Aino Korhonen", 37860000, TILA_FIS_TARKISTUS), 0);
    const std::string polku = Polku("FIN2315.xml");
    // Without this the next case would be appended to the same file, and a start time left from an
    // earlier case would spoil the check for its absence.
    std::remove(polku.c_str());
    EXPECT_EQ(Laheta_Fis_Lahtolista(nullptr, polku.c_str(), 2315, s), 2);
    const std::string sisalto = Lue_Tiedosto(polku);
    EXPECT_NE(sisalto.find(std::string("\">\n") + t.paa + "\n<racer order=\"1\">"), std::string::npos) << sisalto;
    // One comparison serves both kinds of case: the time, 37 860 000 ms or 10:31:00, must be there
    // exactly when the table says so.
    EXPECT_EQ(sisalto.find("<starttime>10:31:00</starttime>") != std::string::npos, t.lahtoaika);
  }
}

// ---- On the live link ---------------------------------------------------------------------

TEST_F(FisSanomat, PalvelinSaaKisatiedotJaLahtolistanTavut) {
  WritePrivateProfileString("COURSEINFO", "Name", "Kaukopää", asetustiedosto);
  const int s = Luokka("M21", ALALAJI_SPRINTTI, ERATASO_KARSINTA, 1400);
  ASSERT_GE(s, 1);
  ASSERT_GE(Kilpailija_(s, 3, "Cecilia Nieminen", 37800000, TILA_FIS_TARKISTUS), 0);
  Fis_Sijaispalvelin palvelin;
  ASSERT_GT(palvelin.portti(), 0);
  // Settings read before: the counters go on from 0.
  Lue_Fis_Live_Asetukset();
  std::snprintf(fis_live.salasana, sizeof fis_live.salasana, "%s", "kisa2026");
  ASSERT_EQ(Yhdista_Fis_Liveen(nullptr, "127.0.0.1", palvelin.portti()), 1);
  // The test sets the flag itself. It is what sends the messages down the link instead of into the
  // file and puts the password in the head.
  fis_live.yhdistetty = 1;
  EXPECT_EQ(Laheta_Fis_Kisatiedot(nullptr, Polku("FIN2315.xml").c_str(), 2315, s, 0), 1);
  EXPECT_EQ(Laheta_Fis_Lahtolista(nullptr, Polku("FIN2315.xml").c_str(), 2315, s), 2);
  Katkaise_Fis_Live();
  // On the link there is no byte order mark, and no line break after the head or around the
  // racers, though those inside <raceinfo> stay. The two messages follow each other with nothing
  // between them, and their sequences go from 0 to 1.
  const std::string odotettu =
      std::string(JULISTUS) +
      "<livetiming codex=\"2315\" passwd=\"kisa2026\" sequence=\"0\" timestamp=\"9:05:03\">"
      "<raceinfo>\n<event>Pohjola    Kisat  O</event>\n<slope>Kaukop\xC3\xA4\xC3\xA4</slope>\n"
      "<discipline>SP</discipline>\n<gender>M</gender>\n<longunit>km</longunit>\n<run no=\"1\">\n"
      "<discipline>Q</discipline>\n<year>2026</year>\n<month>1</month>\n<day>17</day>\n<hour>10</hour>\n"
      "<minute>30</minute>\n<racedef>\n<finish><distance>1.40</distance></finish></racedef>\n"
      "</run></raceinfo></livetiming>" +
      JULISTUS +
      "<livetiming codex=\"2315\" passwd=\"kisa2026\" sequence=\"1\" timestamp=\"9:05:03\">"
      "<startlist runno=\"1\"><racer order=\"1\"><bib>3</bib><fiscode>0</fiscode><lastname>NIEMINEN</lastname>"
      "<firstname>Cecilia</firstname><nat></nat><starttime>10:30:00</starttime></racer></startlist></livetiming>";
  EXPECT_EQ(palvelin.Vastaanotettu(), odotettu);
  EXPECT_FALSE(std::ifstream(Polku("FIN2315.xml")).good()) << "nothing offline while connected";
}

// A send that fails ends the message: the code is returned, the link
// counts as down and nothing goes to the offline file.
TEST_F(FisLahtolista, LahetysvirheLopettaa) {
  // All three are checked, so the review asks nothing and the first prompt recorded can only come
  // from the failed sending.
  const int s = Kolme(TILA_FIS_TARKISTUS);
  ASSERT_GE(s, 1);
  Lue_Fis_Live_Asetukset();
  // A link marked as up with a socket that does not exist makes the very first send fail.
  fis_live.soketti = INVALID_SOCKET;
  fis_live.yhdistetty = 1;
  pftest::ScriptedResponder vastaaja;
  const std::string polku = Polku("FIN2315.xml");
  EXPECT_LT(Laheta_Fis_Kisatiedot(nullptr, polku.c_str(), 2315, s, 4), 0);
  EXPECT_EQ(fis_live.yhdistetty, 0);
  // The first failure has cleared the flag. Unless it is set again, the start list would go to the
  // offline file and the second failure would not be tested.
  fis_live.yhdistetty = 1;
  EXPECT_LT(Laheta_Fis_Lahtolista(nullptr, polku.c_str(), 2315, s), 0);
  EXPECT_EQ(fis_live.yhdistetty, 0);
  EXPECT_FALSE(std::ifstream(polku).good());
  ASSERT_FALSE(vastaaja.shown.empty());
  EXPECT_EQ(vastaaja.shown[0].caption, "send");
}

}  // namespace
