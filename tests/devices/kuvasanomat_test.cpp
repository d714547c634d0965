// Photo-finish and video stream records: CedeVision and OPTIc3 Optinet
// sources simulated on 127.0.0.1 and read by the port's TCP reader thread;
// events are seen where they leave the intake (the main window's posts).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "devices/kellolaitteet.h"
#include "devices/kuvasanomat.h"
#include "devices/lif_lukija.h"
#include "devices/lukijat.h"
#include "devices/tapahtumalajit.h"
#include "devices/vastaanotto.h"
#include "frame/listaasetukset.h"
#include "frame/asetukset.h"
#include "network/verkko.h"
#include "racedata/kilpailija.h"
#include "sports/ratasanomat.h"
#include "timing/aikalista.h"
#include "support/kirjaava_ikkuna.h"
#include "support/laitesimulaattori.h"
#include "support/testikansio.h"
#include "porttitesti.h"

namespace {

constexpr int PORTTI = 4;

struct Numeroaika {
  char kanava;
  int numero;
  std::int32_t aika;
  bool operator==(const Numeroaika&) const = default;
};

void PrintTo(const Numeroaika& a, std::ostream* os) {
  *os << "{'" << a.kanava << "', " << a.numero << ", " << a.aika << "}";
}

class Kuvasanomat : public Porttitesti {
 protected:
  Kuvasanomat() : Porttitesti(PORTTI) {}
  void SetUp() override {
    Porttitesti::SetUp();
    // A main window that also runs the work the reader hands over.
    DestroyWindow(paaikkuna);
    paaikkuna = Luo_Testi_Ikkuna("KuvasanomienPaaikkuna", Proseduuri);
    aiempi_oletus_ = oletuslaite;
    oletuslaite.Vakioaikakanava = 'M';
    oletuslaite.Offset = 0;
    oletuslaite.LiputA = 0;
    oletuslaite.LiputB = 0;
    Laite().Vakioaikakanava = 'P';
    Laite().Lahtoaikakanava = 'L';
    Laite().TimeOut = 50;
    Laite().tila = 10;
    std::memcpy(pilveen_, Pilveen, sizeof Pilveen);
    std::memcpy(suodatus_, Suodatus, sizeof Suodatus);
    std::memcpy(halyt_, HALYT, sizeof HALYT);
    yhteyksia_ = lahetysyhteyksia;
    std::memset(Pilveen, 0, sizeof Pilveen);
    std::memset(Suodatus, 0, sizeof Suodatus);
    std::memset(HALYT, 0, sizeof HALYT);
    Tyhjenna_Verkkojono();
    ASSERT_GE(Varaa_Testitaulut(), 0);
  }
  void TearDown() override {
    if (saie_) {
      if (Laite().lopetus) SetEvent(Laite().lopetus);
      Odota_Ehtoa([this] { return WaitForSingleObject(saie_, 0) == WAIT_OBJECT_0; });
      Pysayta_Saie();
    }
    Sulje_Yhteys();
    if (IsWindow(lahtoikkuna)) DestroyWindow(lahtoikkuna);
    lahtoikkuna = nullptr;
    Vapauta_Testitaulut();
    oletuslaite = aiempi_oletus_;
    std::memcpy(Pilveen, pilveen_, sizeof Pilveen);
    std::memcpy(Suodatus, suodatus_, sizeof Suodatus);
    std::memcpy(HALYT, halyt_, sizeof HALYT);
    lahetysyhteyksia = yhteyksia_;
    Tyhjenna_Verkkojono();
    Porttitesti::TearDown();
  }
  static LRESULT Proseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
    Kirjaa_Viesti(ikkuna, viesti, wParam, lParam);
    if (viesti == WM_VASTAANOTTOTYO) return MsgVastaanottotyo(ikkuna, viesti, wParam, lParam);
    return DefWindowProc(ikkuna, viesti, wParam, lParam);
  }
  std::vector<Numeroaika> Ajat() {
    pftest::Pump();
    std::vector<Numeroaika> tulos;
    for (const Kirjattu_Viesti& v : Ikkunan_Viestit(paaikkuna, WM_AIKA_NUMEROLLE))
      tulos.push_back({static_cast<char>(HIWORD(v.wParam)), LOWORD(v.wParam), static_cast<std::int32_t>(v.lParam)});
    return tulos;
  }
  // The port read from a simulated source by its TCP reader thread.
  void Kaynnista_Lahde(Tcp_Laite& lahde, int malli) {
    Yhdista_Tcp_Laitteeseen(lahde);
    Laite().Laitemalli = static_cast<std::int16_t>(malli);
    Kaynnista(Lue_TCP_Porttia_saie);
  }
  std::uint16_t Syota(const std::string& tavut, std::uint16_t taytto = 0) {
    return Kasittele_Laitteen_Tavut(PORTTI, tavut.data(), static_cast<int>(tavut.size()), taytto);
  }

  // The beeps sounded so far: their frequencies.
  std::vector<unsigned> Piippaukset() {
    pftest::Pump();
    std::vector<unsigned> taajuudet;
    for (const Prompt& p : vastaaja_.shown)
      if (p.kind == PromptKind::Beep) taajuudet.push_back(p.flags);
    return taajuudet;
  }

  Laiteasetukset aiempi_oletus_{};
  char pilveen_[sizeof Pilveen]{};
  char suodatus_[sizeof Suodatus]{};
  char halyt_[sizeof HALYT]{};
  int yhteyksia_ = 0;
};

// ---- CedeVision -------------------------------------------------------------------------------

TEST_F(Kuvasanomat, CedevisionIlmanNumeroaSaapuuNumerolla65535JaKehystetaanKerran) {
  Tcp_Laite lahde;
  Laite().Offset = 1000;
  Kaynnista_Lahde(lahde, 478);
  // One record in two writes, the first ending inside the closing tag.
  ASSERT_TRUE(lahde.Kirjoita("<cedevision><channel>3</channel><time>10:00:00.500</time><count>4</count></cedev"));
  Sleep(100);
  ASSERT_TRUE(lahde.Kirjoita("ision>"));
  ASSERT_TRUE(Odota_Ehtoa([this] { return !Ajat().empty(); }));
  ASSERT_TRUE(lahde.Kirjoita("<cedevision><time>10:00:02.000</time><bib>12</bib></cedevision>"));
  ASSERT_TRUE(Odota_Ehtoa([this] { return Ajat().size() >= 2; }));
  EXPECT_EQ(Ajat(), (std::vector<Numeroaika>{{'3', 65535, 36001500}, {'M', 12, 36003000}}));
  EXPECT_EQ(Laite().sanomia, 2u);
  EXPECT_EQ(Laite().ViimeksiSaatuAika, 36002000);
}

TEST_F(Kuvasanomat, CedevisionKahdessaKutsussaKehystetaanKerran) {
  Laite().Laitemalli = 478;
  const std::uint16_t taytto = Syota("<cedevision><bib>7</bib><time>10:00:00.000</time></cedevision");
  EXPECT_EQ(taytto, 61);
  EXPECT_TRUE(Ajat().empty());
  EXPECT_EQ(Syota(">", taytto), 0);
  EXPECT_EQ(Ajat(), (std::vector<Numeroaika>{{'M', 7, 36000000}}));
  EXPECT_EQ(Laite().sanomia, 1u);
}

TEST_F(Kuvasanomat, CedevisionVerkostaOletusasetuksin) {
  oletuslaite.Offset = -500;
  oletuslaite.Vakioaikakanava = 'V';
  oletuslaite.LiputA = LAITE_A_KAYTAVAKIOAIKAKANAVAA;
  char ilman_numeroa[] = "<cedevision><channel>2</channel><time>11:00:00.000</time></cedevision>";
  EXPECT_EQ(Kasittele_Cedevision_Sanoma(ilman_numeroa, static_cast<int>(std::strlen(ilman_numeroa)), -1), 0);
  char rikki[] = "<cedevision><time>11:00:00.000</cedevision>";
  EXPECT_EQ(Kasittele_Cedevision_Sanoma(rikki, static_cast<int>(std::strlen(rikki)), -1), -1);
  char vieras[] = "<valitys><time>11:00:00.000</time></valitys>";
  EXPECT_EQ(Kasittele_Cedevision_Sanoma(vieras, static_cast<int>(std::strlen(vieras)), -1), -1);
  EXPECT_EQ(Ajat(), (std::vector<Numeroaika>{{'V', 65535, 39599500}}));
}

// ---- Optinet ----------------------------------------------------------------------------------

TEST_F(Kuvasanomat, OptinetTulosPelkallaAjallaLuokanEnsimmaisestaLahdosta) {
  ASSERT_EQ(Tee_Testisarja("H21"), 1);
  ASSERT_EQ(Tee_Testisarja("D21", 101), 2);
  sarjat[1].Firststart = 34200000;  // 09:30:00
  sarjat[2].Firststart = 36000000;  // 10:00:00
  Tcp_Laite lahde;
  Kaynnista_Lahde(lahde, 482);
  ASSERT_TRUE(lahde.Kirjoita("<HeatResult SessionId=\"2\"><Result Bib=\"7\" Time=\"00:00:11.230\"/><Results>"));
  Sleep(100);
  ASSERT_TRUE(lahde.Kirjoita(
      "<Competitor Bib=\"8\" Finishtime=\"10:00:12.000\" Time=\"00:00:12.000\"/></Results></HeatResult>"));
  ASSERT_TRUE(Odota_Ehtoa([this] { return Ajat().size() >= 2; }));
  EXPECT_EQ(Ajat(), (std::vector<Numeroaika>{{'M', 7, 36011230}, {'M', 8, 36012000}}));
  EXPECT_EQ(Laite().sanomia, 1u);
  EXPECT_EQ(Laite().ViimeksiSaatuAika, 36012000);
}

// A heat of twenty athletes is one record of 22 elements: every time is read.
TEST_F(Kuvasanomat, OptinetSuurenEranKaikkiTuloksetLuetaan) {
  Laite().Laitemalli = 482;
  std::string tietue = "<HeatResult SessionId=\"0\"><Results>";
  for (int nro = 1; nro <= 20; ++nro)
    tietue += "<Competitor Bib=\"" + std::to_string(nro) + "\" Finishtime=\"10:00:" + (nro < 10 ? "0" : "") +
              std::to_string(nro) + ".000\"/>";
  tietue += "</Results></HeatResult>";
  EXPECT_EQ(Syota(tietue), 0);
  const std::vector<Numeroaika> ajat = Ajat();
  ASSERT_EQ(ajat.size(), 20u);
  EXPECT_EQ(ajat.front(), (Numeroaika{'M', 1, 36001000}));
  EXPECT_EQ(ajat[9], (Numeroaika{'M', 10, 36010000}));
  EXPECT_EQ(ajat.back(), (Numeroaika{'M', 20, 36020000}));
}

TEST_F(Kuvasanomat, OptinetLuokkaaNimeamatonSessionIdEiLisaaLahtoa) {
  ASSERT_EQ(Tee_Testisarja("H21"), 1);
  sarjat[1].Firststart = 36000000;
  sarjat[2].Firststart = 37800000;  // a record beyond the classes in use
  Laite().Laitemalli = 482;
  Laite().Offset = 100;
  // Beyond the classes, zero, negative and not a number: the time stands alone.
  for (const char* istunto : {"2", "0", "-1", "x", "99999999999"}) {
    SCOPED_TRACE(istunto);
    kirjatut_viestit.clear();
    const std::string tietue = std::string("<HeatResult SessionId=\"") + istunto +
                               "\"><Result Bib=\"5\" Time=\"00:00:11.230\"/></HeatResult>";
    EXPECT_EQ(Syota(tietue), 0);
    EXPECT_EQ(Ajat(), (std::vector<Numeroaika>{{'M', 5, 11330}}));
  }
}

TEST_F(Kuvasanomat, OptinetLahtosignaaliPostataanLahtoikkunaan) {
  lahtoikkuna = Luo_Testi_Ikkuna("KuvasanomienLahtoikkuna", Kirjaava_Proseduuri);
  Laite().Offset = 20;
  Tcp_Laite lahde;
  Kaynnista_Lahde(lahde, 482);
  ASSERT_TRUE(lahde.Kirjoita("<HeatStart Time=\"10:00:00.100\"/>"));
  ASSERT_TRUE(Odota_Ehtoa([] { return !Ikkunan_Viestit(lahtoikkuna, WM_COMMAND).empty(); }));
  const auto viestit = Ikkunan_Viestit(lahtoikkuna, WM_COMMAND);
  ASSERT_EQ(viestit.size(), 1u);
  EXPECT_EQ(viestit[0].wParam, static_cast<WPARAM>(178 | ('L' << 16)));
  EXPECT_EQ(viestit[0].lParam, 36000120);
  EXPECT_EQ(Laite().ViimeksiSaatuAika, 36000100);
  // No time event.
  EXPECT_TRUE(Ajat().empty());
}

// With the start window closed a heat start only notes the device time, and
// beeps when its channel is in the beep list.
TEST_F(Kuvasanomat, OptinetLahtosignaaliIlmanLahtoikkunaaVainPiippaa) {
  Laite().Laitemalli = 482;
  Laite().Offset = 20;
  const std::int16_t piip = Piip;
  Piip = 660;
  struct Tapaus {
    const char* halyt;
    std::uint32_t liput;
    std::vector<unsigned> piippaukset;
  } tapaukset[] = {
      {"L", 0, {660}},
      {"3", 0, {}},
      // The port's own channel stands for the start channel.
      {"P", LAITE_A_KAYTAVAKIOAIKAKANAVAA, {660}},
      {"L", LAITE_A_KAYTAVAKIOAIKAKANAVAA, {}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << t.halyt << " " << t.liput);
    vastaaja_.shown.clear();
    kirjatut_viestit.clear();
    std::memset(HALYT, 0, sizeof HALYT);
    std::memcpy(HALYT, t.halyt, std::strlen(t.halyt));
    Laite().LiputA = t.liput;
    Laite().ViimeksiSaatuAika = 0;
    EXPECT_EQ(Syota("<HeatStart Time=\"10:00:00.100\"/>"), 0);
    EXPECT_EQ(Laite().ViimeksiSaatuAika, 36000100);
    EXPECT_EQ(Piippaukset(), t.piippaukset);
    EXPECT_TRUE(Ajat().empty());
    EXPECT_TRUE(Ikkunan_Viestit(paaikkuna, WM_VASTAANOTTOTYO).empty());
    EXPECT_EQ(Laite().viimeisin_aika, 0);
  }
  Piip = piip;
}

TEST_F(Kuvasanomat, OptinetKehysYlivuodossaAlkaaAlusta) {
  Laite().Laitemalli = 482;
  const std::string taynna(5000, 'a');
  std::uint16_t taytto = Syota(taynna);
  EXPECT_EQ(taytto, 5000 - 4095);
  // A record after the junk is still found as the first element of its own record.
  taytto = Syota("<CompetitorEvaluated Bib=\"3\" Finishtime=\"10:00:01.000\"/>", 0);
  EXPECT_EQ(taytto, 0);
  EXPECT_EQ(Ajat(), (std::vector<Numeroaika>{{'M', 3, 36001000}}));
}

// ---- FinishLynx ------------------------------------------------------------------------------

class Lynx : public Kuvasanomat {
 protected:
  void SetUp() override {
    Kuvasanomat::SetUp();
    aiemmat_ = {Maalikamera_NRO, Maalikamera_RATA, Maalikamera_SIJA, Maalikamera_START, Maalikamera_AIKA};
    aiempi_sarja_ = Maalikamera_Sarja;
    aiempi_juokseva_ = Maalikamera_Juokseva;
    aiempi_ajanotto_ = Maalikamera_Ajanotto;
    Maalikamera_Ajanotto = 1;
    eran_lahtoaika = 0;
    // The result line: name, bib, place, time.
    Maalikamera_NRO = 'B', Maalikamera_RATA = 0, Maalikamera_SIJA = 'C', Maalikamera_START = 0, Maalikamera_AIKA = 'D';
    Maalikamera_Sarja = 1;
    std::memcpy(maali_, Maali_Portti, sizeof maali_);
    Vapauta_Aikarivit(false);
    Laite().Laitemalli = 481;
    Laite().Vakioaikakanava = 'N';
    ASSERT_EQ(Tee_Testisarja("H21"), 1);
    ASSERT_EQ(Tee_Testisarja("D21", 101), 2);
    k12_ = Lisaa_Kilpailija(1, 12, "Brown", 0);
    ASSERT_GE(k12_, 0);
    kilpailijat[k12_]->Bib = 12;
  }
  void TearDown() override {
    Syota("RFL0\r");
    if (IsWindow(juoksuikkuna)) DestroyWindow(juoksuikkuna);
    juoksuikkuna = nullptr;
    std::memcpy(Maali_Portti, maali_, sizeof maali_);
    Vapauta_Aikarivit(false);
    Maalikamera_NRO = aiemmat_[0], Maalikamera_RATA = aiemmat_[1], Maalikamera_SIJA = aiemmat_[2];
    Maalikamera_START = aiemmat_[3], Maalikamera_AIKA = aiemmat_[4];
    Maalikamera_Sarja = aiempi_sarja_;
    Maalikamera_Juokseva = aiempi_juokseva_;
    Maalikamera_Ajanotto = aiempi_ajanotto_;
    eran_lahtoaika = 0;
    Kuvasanomat::TearDown();
  }
  // The time rows: (slot, time).
  static std::vector<std::pair<int, std::int32_t>> Rivit() {
    std::vector<std::pair<int, std::int32_t>> rivit;
    for (const Ruutuaika* r = aikarivit; r != nullptr; r = r->seuraava) rivit.emplace_back(r->kilpailija, r->aika);
    return rivit;
  }

  // The camera's channel 'N' is the finish; the protocol window records what it gets.
  void Juoksuikkuna_Ja_Maalikanava() {
    std::memset(Maali_Portti, 0, sizeof Maali_Portti);
    Maali_Portti[0] = 'N';
    juoksuikkuna = Luo_Testi_Ikkuna("KuvasanomienJuoksuikkuna", Kirjaava_Proseduuri);
  }

  std::vector<char> aiemmat_;
  char maali_[sizeof Maali_Portti]{};
  unsigned char aiempi_sarja_ = 0;
  unsigned char aiempi_juokseva_ = 0;
  unsigned char aiempi_ajanotto_ = 0;
  int k12_ = -1;
};

// A camera line's fields as the result-line reader parts them: the line
// normalised, then field by field until the line has no more.
std::vector<std::string> Kentat(const std::string& teksti) {
  char rivi[256];
  Seuraava_Lif_Rivi(teksti.c_str(), rivi, sizeof rivi, true, false);
  std::vector<std::string> kentat;
  std::string kentta;
  for (int n = 0; Lif_Kentta(rivi, n, kentta); ++n) kentat.push_back(kentta);
  return kentat;
}

TEST(LynxKentat, LainattuPilkkuEiSiirraSarakkeita) {
  struct Tapaus {
    std::string rivi;
    std::vector<std::string> kentat;
  } tapaukset[] = {
      // As framed: the commas came in as ';'; one inside quotes becomes a blank.
      {"\"Brown; Jr.\";12;1;11.23", {"Brown  Jr.", "12", "1", "11.23"}},
      {"  \x01" "a\t\"\";c\r;d", {"a", "", "c"}},
      {"1;;3", {"1", "", "3"}},
      // Times keep their colons; blanks around a field go.
      {"x, 12 ,DNF;10:00:11.230", {"x", "12", "DNF", "10:00:11.230"}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.rivi);
    EXPECT_EQ(Kentat(t.rivi), t.kentat);
  }
}

TEST_F(Lynx, LainattuNimiJaAikaRiviksi) {
  EXPECT_EQ(Syota("\"Brown, Jr.\",12,1,10:00:11.230\r"), 0);
  EXPECT_EQ(Rivit(), (std::vector<std::pair<int, std::int32_t>>{{k12_, 36011230}}));
  EXPECT_EQ(kilpailijat[k12_]->Flags & TILA_DNF, 0u);
}

// A comma inside quotes is the field's own: a time's decimal comma stays
// with the time (the framer had stored it as ';').
TEST_F(Lynx, LainattuDesimaalipilkkuPysyyAjassa) {
  struct Tapaus {
    const char* rivi;
    std::int32_t aika;
  } tapaukset[] = {
      {"x,12,1,\"10:00:11,23\"\r", 36011230},
      {"\"Brown, Jr.\",12,1,\"10:00:11,5\"\r", 36011500},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.rivi);
    Vapauta_Aikarivit(false);
    EXPECT_EQ(Syota(t.rivi), 0);
    EXPECT_EQ(Rivit(), (std::vector<std::pair<int, std::int32_t>>{{k12_, t.aika}}));
  }
}

TEST_F(Lynx, DnfAikasarakkeessaAsettaaTilanEikaKirjaaAikaa) {
  for (const char* rivi : {"\"Brown, Jr.\",12,,DNF\r", "\"Brown, Jr.\",12,DNF,\r"}) {
    SCOPED_TRACE(rivi);
    kilpailijat[k12_]->Flags = 0;
    EXPECT_EQ(Syota(rivi), 0);
    EXPECT_NE(kilpailijat[k12_]->Flags & TILA_DNF, 0u);
    EXPECT_TRUE(Rivit().empty());
  }
}

TEST_F(Lynx, LuokanUlkopuolinenRflHakeeKaikistaLuokista) {
  Syota("RFL2\r");
  // Class 2 chosen: bib 12 of class 1 is not there.
  EXPECT_EQ(Syota("x,12,1,10:00:11.230\r"), 0);
  EXPECT_TRUE(Rivit().empty());
  Syota("RFL7\r");
  EXPECT_EQ(Syota("x,12,1,10:00:11.230\r"), 0);
  EXPECT_EQ(Rivit(), (std::vector<std::pair<int, std::int32_t>>{{k12_, 36011230}}));
  // A number past an int's range names no class either (cut to an int it would be 2).
  Vapauta_Aikarivit(false);
  Syota("RFL2\r");
  Syota("RFL4294967298\r");
  EXPECT_EQ(Syota("x,12,1,10:00:11.230\r"), 0);
  EXPECT_EQ(Rivit(), (std::vector<std::pair<int, std::int32_t>>{{k12_, 36011230}}));
}

// Under Ajanotto the camera's time runs from the heat's start.
TEST_F(Lynx, AjanotossaEranLahtoLisataanAikaan) {
  struct Tapaus {
    unsigned char ajanotto;
    std::int32_t eran_lahto;
    std::int32_t aika;
  } tapaukset[] = {
      {1, 36000000, 36011230},
      {0, 36000000, 11230},
      {1, 0, 11230},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << int(t.ajanotto) << " " << t.eran_lahto);
    Vapauta_Aikarivit(false);
    Maalikamera_Ajanotto = t.ajanotto;
    eran_lahtoaika = t.eran_lahto;
    EXPECT_EQ(Syota("x,12,1,00:00:11.230\r"), 0);
    EXPECT_EQ(Rivit(), (std::vector<std::pair<int, std::int32_t>>{{k12_, t.aika}}));
  }
}

// The channel lists come before the competitor is looked for: a bib this PC
// does not know is still forwarded (with the heat's start added), and an
// ignored channel changes no status either.
TEST_F(Lynx, KanavalistatEnnenKilpailijanHakua) {
  lahetysyhteyksia = 1;
  Pilveen[0] = 'N';
  eran_lahtoaika = 36000000;
  EXPECT_EQ(Syota("x,99,1,00:00:11.230\r"), 0);
  EXPECT_EQ(Verkkojono(), (std::vector<std::string>{"<valitys><aika>10:00:11.230</aika><kanava>N</kanava>"
                                                     "<tunniste>Bib 99</tunniste><bib>99</bib></valitys>"}));
  EXPECT_TRUE(Rivit().empty());
  Pilveen[0] = '\0';
  Suodatus[0] = 'N';
  kilpailijat[k12_]->Flags = 0;
  EXPECT_EQ(Syota("x,12,,DNF\r"), 0);
  EXPECT_EQ(kilpailijat[k12_]->Flags & TILA_DNF, 0u);
  EXPECT_TRUE(Rivit().empty());
  // Off the ignore list the same line sets the status.
  Suodatus[0] = '\0';
  EXPECT_EQ(Syota("x,12,,DNF\r"), 0);
  EXPECT_NE(kilpailijat[k12_]->Flags & TILA_DNF, 0u);
}

TEST_F(Lynx, JuoksevaKamerassaAsettaaLahdon) {
  Maalikamera_START = 'E';
  Maalikamera_Juokseva = 0;
  EXPECT_EQ(Syota("x,12,1,10:00:11.230,10:00:00.500\r"), 0);
  EXPECT_EQ(kilpailijat[k12_]->Starttime, 0u);
  Maalikamera_Juokseva = 1;
  EXPECT_EQ(Syota("x,12,1,10:00:11.230,10:00:00.500\r"), 0);
  EXPECT_EQ(kilpailijat[k12_]->Starttime, 36000500u);
}

// The port decides: a row for the operator, or the time recorded at once and
// the track-race protocol told; a card check on the competitor changes nothing.
TEST_F(Lynx, AikaRiviksiTaiKirjataanHetiPortinMukaan) {
  Juoksuikkuna_Ja_Maalikanava();
  struct Tapaus {
    std::uint32_t liput;
    std::uint32_t kortti;
    bool rivi;
    std::uint32_t maali;
    std::size_t ilmoituksia;
  } tapaukset[] = {
      {0, 0, true, 0, 0},
      {0, TILA_RASTITARKISTUS, true, 0, 0},
      {LAITE_A_NROAUTOMAATTI | LAITE_A_TUNNISTEAUTOMAATTI, 0, false, 36011230, 1},
      {LAITE_A_NROAUTOMAATTI | LAITE_A_TUNNISTEAUTOMAATTI, TILA_RASTITARKISTUS, false, 36011230, 1},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << t.liput << " " << t.kortti);
    Vapauta_Aikarivit(false);
    kirjatut_viestit.clear();
    Lue_Tapahtumalajit();
    Laite().LiputA = t.liput;
    Kilpailija& k = *kilpailijat[k12_];
    k.Flags = TILA_TODELLINEN_LAHTOAIKA | t.kortti;
    k.Starttime = 36000000;
    k.Finishtime = 0;
    EXPECT_EQ(Syota("\"Brown, Jr.\",12,1,10:00:11.230\r"), 0);
    pftest::Pump();
    if (t.rivi) {
      ASSERT_NE(aikarivit, nullptr);
      const Ruutuaika& r = *aikarivit;
      EXPECT_EQ(r.seuraava, nullptr);
      EXPECT_EQ(r.kilpailija, k12_);
      EXPECT_EQ(r.aika, 36011230);
      EXPECT_EQ(r.rekisterointiaika, 36011230u);
      EXPECT_EQ(r.kanava, 'N');
      EXPECT_STREQ(r.koodi, "Bib 12");
      EXPECT_NE(r.liput & RIVI_LAITTEELTA, 0);
      EXPECT_EQ(r.liput & RIVI_KAYTETTY, 0);
    } else {
      EXPECT_EQ(aikarivit, nullptr);
    }
    EXPECT_EQ(k.Finishtime, t.maali);
    EXPECT_EQ(tapahtumalajit[TLAJI_MAALIAIKA].laskuri, t.ilmoituksia);
    const auto viestit = Ikkunan_Viestit(juoksuikkuna, WM_COMMAND);
    ASSERT_EQ(viestit.size(), t.ilmoituksia);
    if (!viestit.empty()) {
      EXPECT_EQ(viestit[0].wParam, 380u);
      EXPECT_EQ(viestit[0].lParam, 0);
    }
  }
}

// From the port's reader thread the time is recorded on the user-interface
// thread and the protocol window hears of it.
TEST_F(Lynx, LukijaSaikeenAikaKirjataanKayttoliittymassa) {
  Juoksuikkuna_Ja_Maalikanava();
  kilpailijat[k12_]->Flags = TILA_TODELLINEN_LAHTOAIKA;
  kilpailijat[k12_]->Starttime = 36000000;
  Laite().LiputA = LAITE_A_NROAUTOMAATTI | LAITE_A_TUNNISTEAUTOMAATTI;
  Tcp_Laite lahde;
  Kaynnista_Lahde(lahde, 481);
  ASSERT_TRUE(lahde.Kirjoita("\x01" "\"Brown, Jr.\",12,1,10:00:11.230\r\n"));
  EXPECT_TRUE(Odota_Ehtoa([] { return !Ikkunan_Viestit(juoksuikkuna, WM_COMMAND).empty(); }));
  EXPECT_EQ(kilpailijat[k12_]->Finishtime, 36011230u);
  EXPECT_EQ(aikarivit, nullptr);
  const auto viestit = Ikkunan_Viestit(juoksuikkuna, WM_COMMAND);
  ASSERT_EQ(viestit.size(), 1u);
  EXPECT_EQ(viestit[0].wParam, 380u);
}

}  // namespace
