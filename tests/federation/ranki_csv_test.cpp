// The ranking CSV: the race line, a line per class and per ranked member,
// written into the [Ranki] folder under the race id.
#include "federation/ranki_csv.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "frame/tilarivi.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/listaasetukset.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/yhteiset.h"
#include "support/testikansio.h"

namespace {

// 10:00 as milliseconds from midnight: 10 * 3,600,000. Uusi adds the result to it, so finish minus
// start always equals the total time of a member who finished.
constexpr std::uint32_t KLO10 = 36000000;

LRESULT Ikkunaproseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// SetUp builds the race in slot 0 and the class H21 with three members: one with a licence, one
// with only a FIS code and one who did not start. Written as it stands this gives five lines, but
// the writer returns 4, because the race line is left out of its count.
class RankiCsv : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    // The precision is a global shared with other tests, so the old value is kept for TearDown.
    // With '>' the times come out in tenths: 1800000 ms is 30:00.0.
    tarkkuus_ = Tarkkuus;
    Tarkkuus = '>';
    // The month from which a race belongs to the next year's season. With 6, the December 2025
    // race below gets the season 2026.
    Seuraavakausikk = 6;
    Tulostus_Poissaolijat = 1;
    asetukset_ = Polku("kisa.txt");
    std::snprintf(asetustiedosto, sizeof asetustiedosto, "%s", asetukset_.c_str());
    paaikkuna_ = Luo_Testi_Ikkuna("RankiCsvPaaikkuna", Ikkunaproseduuri, "Vantra", 800, 600);
    ASSERT_NE(paaikkuna_, nullptr);
    // The tests read the written path from the status line, so it has to exist before the writer
    // is run.
    ASSERT_EQ(Luo_Tilarivi(paaikkuna_), 1);

    Sarja& kisa = sarjat[0];
    Kopioi_Teksti_Kenttaan(kisa.Class, "FIS123", sizeof kisa.Class);
    // The semicolon is deliberate, here and in the place and the first member's name: it is the
    // field separator of the CSV, and the expected rows have a comma in its stead.
    Kopioi_Teksti_Kenttaan(kisa.Classname, "Joulukisat; hiihto", sizeof kisa.Classname);
    kisa.Racedate_Year = 2025;
    kisa.Racedate_Month = 12;
    kisa.Racedate_Day = 14;
    WritePrivateProfileString("RACEINFO", "PLACE", "Vuokatti; Sotkamo", asetukset_.c_str());

    h21_ = Tee_Testisarja("H21");
    ASSERT_GE(h21_, 1);
    Sarja& s = sarjat[h21_];
    Kopioi_Teksti_Kenttaan(s.Classname, "Miehet 21", sizeof s.Classname);
    Kopioi_Teksti_Kenttaan(s.Technique, "V", sizeof s.Technique);
    s.Distance = 10000;
    s.SumClass = 4;
    s.PointGroup = 3;
    s.LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    s.BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    Uusi(h21_, 11, "Matti; Meikäläinen", "Seura A", 1800000, "123456", "");
    Uusi(h21_, 12, "Lauri Lisenssitön", "Seura B", 1860000, "", "3501234");
    Uusi(h21_, 13, "Pekka Poissa", "Seura A", 0, "654321", "", TILA_DNS);
  }
  void TearDown() override {
    Tarkkuus = tarkkuus_;
    Seuraavakausikk = 6;
    Tulostus_Poissaolijat = 1;
    // The path is a global buffer. Emptied, it leaves the next test without a race file rather
    // than with one from this test's folder.
    asetustiedosto[0] = '\0';
    // SetUp may have stopped at a failed assertion before the window was made, and TearDown is run
    // even then.
    if (paaikkuna_ != nullptr) DestroyWindow(paaikkuna_);
    tilarivi = nullptr;  // a child of the main window, destroyed with it
    Kisatesti::TearDown();
  }

  // A competitor who started at 10:00, with the result in ms (0 none).
  int Uusi(int sarja, int numero, const char* nimi, const char* seura, std::int32_t tulos, const char* lisenssi,
           const char* fiskoodi, std::uint32_t tila = 0) {
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    EXPECT_GE(k, 0);
    Kilpailija* p = kilpailijat[k];
    Kopioi_Teksti_Kenttaan(p->Clubname, seura, sizeof p->Clubname);
    Kopioi_Teksti_Kenttaan(p->Fiscode, fiskoodi, sizeof p->Fiscode);
    // An empty licence packs zero characters. The row of such a member shows ULK and the FIS code
    // where the others have QLF and the licence number.
    Pakkaa_Lisenssi(p->Lisence, lisenssi, static_cast<int>(std::string(lisenssi).size()));
    p->Fispoints = 12.5f;
    p->Starttime = KLO10;
    // Without a result the finish time is not set, so a member who did not start has a start time
    // only.
    if (tulos > 0) p->Finishtime = KLO10 + static_cast<std::uint32_t>(tulos);
    p->Totaltime = tulos;
    p->Flags = tila;
    ++sarjat[sarja].Athletes;
    return k;
  }
  // Splits at line feeds. A last piece without one fails the test and is dropped, and an empty
  // file gives no lines.
  std::vector<std::string> Rivit(const std::string& polku) {
    std::vector<std::string> rivit;
    std::string sisalto = Lue_Tiedosto(polku);
    for (std::size_t alku = 0; alku < sisalto.size();) {
      const std::size_t loppu = sisalto.find('\n', alku);
      EXPECT_NE(loppu, std::string::npos) << "a line without its line feed";
      if (loppu == std::string::npos) break;
      rivit.push_back(sisalto.substr(alku, loppu - alku));
      alku = loppu + 1;
    }
    return rivit;
  }
  std::string Tila() const { return pftest::StatusText(tilarivi, 4); }

  char tarkkuus_ = 0;
  std::string asetukset_;
  HWND paaikkuna_ = nullptr;
  int h21_ = 0;
};

TEST_F(RankiCsv, KisaSarjatJaKilpailijatTulosjarjestyksessa) {
  const int d21 = Tee_Testisarja("D21");
  ASSERT_GE(d21, 1);
  Sarja& d = sarjat[d21];
  Kopioi_Teksti_Kenttaan(d.Classname, "Naiset 21, erä 2", sizeof d.Classname);
  Kopioi_Teksti_Kenttaan(d.Technique, "P", sizeof d.Technique);
  d.Distance = 1400;
  d.LiputA |= SARJA_A_ERAMUOTOINEN | SARJA_A_AJAN_MUKAAN_SIJOITUS;
  d.LiputB = (ERATASO_ALKUERA << SARJA_B_ERAN_TASO_SIIRTO) | SARJATYYPPI_NORMAALI;
  d.BestSeqFields_First = JARJESTYSKENTTA_TULOS;
  // In a heat class the row ends with the group and the heat, 7 and 2. The sum class and the point
  // group are both set to 9 so that a mix-up would show in the row.
  d.ClassGroup = 7;
  d.Heat = 2;
  d.SumClass = 9;
  d.PointGroup = 9;
  Uusi(d21, 31, "Anna Alkuerä", "Seura C", 185400, "777", "");

  pftest::ScriptedResponder vastaaja;
  // Two class lines and four members make 6; the race line is the seventh row in the file.
  EXPECT_EQ(Kirjoita_Ranki_Csv(paaikkuna_), 6);
  const std::string polku = Kansio() + "/FIS123.csv";
  // The second field ties members to their class: the class line carries 1 or 2 and its member
  // rows repeat it. The third is the place, 0 for the one who did not start.
  EXPECT_EQ(Rivit(polku), (std::vector<std::string>{
                              "0;FIS123;2026;2025-12-14;Vuokatti, Sotkamo;Joulukisat, hiihto",
                              "1;1;H21;10000;1;0;V;0;4;3;Miehet 21;",
                              "2;1;1;1800000;30:00.0;QLF;123456;  12.500;11;0;0;Matti, Meikäläinen;Seura A",
                              "2;1;2;1860000;31:00.0;ULK;3501234;  12.500;12;0;0;Lauri Lisenssitön;Seura B",
                              "2;1;0;0;0;DNS;654321;  12.500;13;0;0;Pekka Poissa;Seura A",
                              "1;2;D21;1400;2;0;P;2;7;2;Naiset 21, erä 2;",
                              "2;2;1;185400;3:05.4;QLF;777;  12.500;31;0;0;Anna Alkuerä;Seura C",
                          }));
  EXPECT_EQ(Tila(), polku);
  EXPECT_TRUE(vastaaja.shown.empty());
}

TEST_F(RankiCsv, KausiVaihtuuKuukaudesta) {
  struct Tapaus {
    int kuukausi, raja;
    const char* kausi;
  };
  // The season is the race year plus one when the month has reached the limit: 6 against 6 gives
  // 2026, 5 against 6 stays at 2025. A limit of 13 is beyond every month, so even December keeps
  // its own year.
  for (const Tapaus t : {Tapaus{12, 6, "2026"}, Tapaus{6, 6, "2026"}, Tapaus{5, 6, "2025"}, Tapaus{12, 13, "2025"}}) {
    SCOPED_TRACE(t.kuukausi);
    sarjat[0].Racedate_Month = static_cast<std::uint8_t>(t.kuukausi);
    Seuraavakausikk = t.raja;
    ASSERT_EQ(Kirjoita_Ranki_Csv(paaikkuna_), 4);
    const std::vector<std::string> rivit = Rivit(Kansio() + "/FIS123.csv");
    ASSERT_FALSE(rivit.empty());
    // Thirteen characters are the nine of "0;FIS123;" and the four of the season.
    EXPECT_EQ(rivit[0].substr(0, 13), std::string("0;FIS123;") + t.kausi);
  }
}

TEST_F(RankiCsv, PoissaolijatJaavatPoisKunNiinAsetettu) {
  Tulostus_Poissaolijat = 0;
  EXPECT_EQ(Kirjoita_Ranki_Csv(paaikkuna_), 3);
  const std::vector<std::string> rivit = Rivit(Kansio() + "/FIS123.csv");
  ASSERT_EQ(rivit.size(), 4u);
  // The absent member would have been the row after this one; the second finisher is now the last.
  EXPECT_EQ(rivit[3].substr(0, 31), "2;1;2;1860000;31:00.0;ULK;35012");
}

TEST_F(RankiCsv, FisPisteetIlmanLukuaOvatNolla) {
  // An athletics record keeps its attempts in the bytes of the FIS points.
  const float eilukua = std::numeric_limits<float>::quiet_NaN();
  const float aareton = std::numeric_limits<float>::infinity();
  // Number 11 gets the NaN and the others the infinity, so one run covers both kinds. Both must
  // print as 0.000 in the usual eight-character field.
  for (int i = 0; i < Maximi; ++i)
    if (kilpailijat[i] != nullptr) kilpailijat[i]->Fispoints = kilpailijat[i]->Bib == 11 ? eilukua : aareton;
  EXPECT_EQ(Kirjoita_Ranki_Csv(paaikkuna_), 4);
  const std::vector<std::string> rivit = Rivit(Kansio() + "/FIS123.csv");
  ASSERT_EQ(rivit.size(), 5u);
  EXPECT_EQ(rivit[2], "2;1;1;1800000;30:00.0;QLF;123456;   0.000;11;0;0;Matti, Meikäläinen;Seura A");
  EXPECT_EQ(rivit[3], "2;1;2;1860000;31:00.0;ULK;3501234;   0.000;12;0;0;Lauri Lisenssitön;Seura B");
}

TEST_F(RankiCsv, YhdenMerkinTunnusEiKirjoitaMitaan) {
  // Without its leading blank the id is a single character, which is too short for a file name.
  Kopioi_Teksti_Kenttaan(sarjat[0].Class, " X", sizeof sarjat[0].Class);
  // A known text in the status field shows afterwards whether the writer touched it.
  Aseta_Tilarivin_Teksti("ennen", 4, 0);
  EXPECT_EQ(Kirjoita_Ranki_Csv(paaikkuna_), 0);
  std::vector<std::string> tiedostot;
  for (const auto& e : std::filesystem::directory_iterator(Kansio())) tiedostot.push_back(e.path().filename());
  EXPECT_EQ(tiedostot, (std::vector<std::string>{"kisa.txt"}));
  EXPECT_EQ(Tila(), "ennen");
}

TEST_F(RankiCsv, KansioJaTurvallinenNimiKorvaavatVanhan) {
  std::filesystem::create_directory(Polku("ranki"));
  ASSERT_TRUE(WritePrivateProfileString("Ranki", "Kansio", Polku("ranki").c_str(), ini_polku));
  Kopioi_Teksti_Kenttaan(sarjat[0].Class, "../a.b", sizeof sarjat[0].Class);
  // Dots and slashes turn into underscores in the file name, so "../a.b" becomes "___a_b" and
  // stays inside the chosen folder. The race line in the file keeps the id unchanged.
  const std::string polku = Polku("ranki/___a_b.csv");
  ASSERT_TRUE(Kirjoita_Tiedosto(polku, "vanha sisältö\n"));
  EXPECT_EQ(Kirjoita_Ranki_Csv(paaikkuna_), 4);
  const std::vector<std::string> rivit = Rivit(polku);
  ASSERT_EQ(rivit.size(), 5u);
  EXPECT_EQ(rivit[0], "0;../a.b;2026;2025-12-14;Vuokatti, Sotkamo;Joulukisat, hiihto");
  // Only the finished file is left: no temporary beside it.
  std::vector<std::string> tiedostot;
  for (const auto& e : std::filesystem::directory_iterator(Polku("ranki"))) tiedostot.push_back(e.path().filename());
  EXPECT_EQ(tiedostot, (std::vector<std::string>{"___a_b.csv"}));
  EXPECT_EQ(Tila(), polku);
}

TEST_F(RankiCsv, KansioPuuttuuJaSiitaKerrotaan) {
  ASSERT_TRUE(WritePrivateProfileString("Ranki", "Kansio", Polku("eiole").c_str(), ini_polku));
  pftest::ScriptedResponder vastaaja;
  // The answer must be queued before the write, because the box comes up during the call.
  vastaaja.Queue(IDOK);
  Aseta_Tilarivin_Teksti("ennen", 4, 0);
  // A failure is -1, apart from the 0 of a race whose id is too short.
  EXPECT_EQ(Kirjoita_Ranki_Csv(paaikkuna_), -1);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Tiedostoa ei ole");
  EXPECT_EQ(vastaaja.shown[0].text, Polku("eiole/FIS123.csv"));
  EXPECT_EQ(Tila(), "ennen");
}

TEST_F(RankiCsv, ValikkokomentoKirjoittaa) {
  // The command returns 0 and not the row count, so the file itself has to show that the writer
  // ran.
  EXPECT_EQ(CmdVantraLaskenta(paaikkuna_, 40648, 0, 0), 0);
  EXPECT_EQ(Rivit(Kansio() + "/FIS123.csv").size(), 5u);
}

}  // namespace
