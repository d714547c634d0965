// Device events inside messages of other PCs and of the cloud: the cloud's
// time lines, trackbox records and forwarded events, fed directly, from a
// thread as the cloud's poller feeds them, and as blocks a peer sends over a
// socket on 127.0.0.1 to this PC's listener.
#include "devices/verkkotapahtumat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "devices/kellolaitteet.h"
#include "devices/laitemallit.h"
#include "devices/tapahtumalajit.h"
#include "devices/valitys.h"
#include "devices/vastaanotto.h"
#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "racedata/saieilmoitus.h"
#include "frame/tilarivi.h"
#include "network/lahetys.h"
#include "network/palvelin.h"
#include "network/verkko.h"
#include "network/verkkosanomat.h"
#include "paaikkunan_viestit.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/pakatut_kentat.h"
#include "support/kirjaava_ikkuna.h"
#include "support/laitesimulaattori.h"
#include "support/testikansio.h"
#include "timing/aikalista.h"

#include "network/verkkotesti.h"

namespace {

constexpr std::int32_t K10_00_00_120 = 36000120;
constexpr std::int32_t K10_05_03_120 = 36303120;
constexpr UINT WM_AIKA_NUMEROLLA = WM_APP + 123;
constexpr UINT WM_AIKA_KILPAILIJALLE = WM_APP + 124;
constexpr UINT WM_AIKA_NUMEROLLE_PILVESTA = WM_APP + 134;
constexpr int PILVIPORTTI = 3;
constexpr int PILVEN_VALO = 6;
constexpr const char* PILVIRIVI = "F1;  123;10:00:00.12;H21</pilvi>";

// The start of a competitor when the main window took the intake's work.
std::int64_t lahto_tyon_alkaessa = -1;
int tarkkailtava = -1;

// The main window's stand-in: the time events are only recorded; the
// intake's work, the network's messages and the boxes of threads go to the
// real handlers.
LRESULT Verkkotapahtumaikkuna(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_VASTAANOTTOTYO:
    case WM_VERKKOSANOMA: {
      Kirjaa_Viesti(ikkuna, viesti, wParam, lParam);
      if (viesti == WM_VASTAANOTTOTYO && tarkkailtava >= 0)
        lahto_tyon_alkaessa = kilpailijat[tarkkailtava]->Starttime;
      Viestikasittelija kasittelija = Paaikkunan_Kasittelija(viesti);
      return kasittelija != nullptr ? kasittelija(ikkuna, viesti, wParam, lParam) : 0;
    }
    case VIESTI_SAIEILMOITUS: return MsgSaieilmoitus(ikkuna, viesti, wParam, lParam);
    default:
      Kirjaa_Viesti(ikkuna, viesti, wParam, lParam);
      return DefWindowProc(ikkuna, viesti, wParam, lParam);
  }
}

template <std::size_t N>
void Aseta_Lista(char (&lista)[N], const char* kanavat) {
  std::memset(lista, 0, N);
  std::strncpy(lista, kanavat, N);
}

class Verkkotapahtumat : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    oletus_ = oletuslaite;
    std::memcpy(pilveen_, Pilveen, sizeof pilveen_);
    std::memcpy(suodatus_, Suodatus, sizeof suodatus_);
    std::memcpy(halyt_, HALYT, sizeof halyt_);
    std::memcpy(maali_, Maali_Portti, sizeof maali_);
    lahto_ = Lahto_Portti;
    aikamerkki_ = aikamerkki;
    yhteyksia_ = lahetysyhteyksia.load();
    raja_ = vastaanoton_odotusraja;
    asetukset_ = verkkoasetukset;
    nimi_ = oma_nimi;
    alustettu_ = verkko_alustettu;
    Nollaa();
    ikkuna_ = Luo_Testi_Ikkuna("VerkkotapahtumaPaaikkuna", Verkkotapahtumaikkuna);
    ASSERT_TRUE(IsWindow(ikkuna_));
    paaikkuna = ikkuna_;
    sarja_ = Tee_Testisarja("H21");
    ASSERT_GT(sarja_, 0);
  }
  void TearDown() override {
    if (kuuntelee_) {
      EXPECT_TRUE(Pysayta_Verkkokuuntelu(10000));
    }
    vastapuoli_.reset();
    pftest::Pump();
    if (IsWindow(ikkuna_)) DestroyWindow(ikkuna_);
    paaikkuna = nullptr;
    Nollaa();
    if (kuuntelee_) {
      Nollaa_Verkkotaulut();
      for (Vastaanottoyhteys& e : vastaanottoyhteydet) e.nimi[0] = 0;
    }
    oletuslaite = oletus_;
    std::memcpy(Pilveen, pilveen_, sizeof pilveen_);
    std::memcpy(Suodatus, suodatus_, sizeof suodatus_);
    std::memcpy(HALYT, halyt_, sizeof halyt_);
    std::memcpy(Maali_Portti, maali_, sizeof maali_);
    Lahto_Portti = lahto_;
    aikamerkki = aikamerkki_;
    lahetysyhteyksia = yhteyksia_;
    vastaanoton_odotusraja = raja_;
    verkkoasetukset = asetukset_;
    std::snprintf(oma_nimi, sizeof oma_nimi, "%s", nimi_.c_str());
    verkko_alustettu = alustettu_;
    Kisatesti::TearDown();
  }
  // No ports, no rows, nothing forwarded; the start channel 'D', the finish 'N'.
  void Nollaa() {
    Hylkaa_Vastaanottotyot();
    Nollaa_Kellolaitteet();
    Vapauta_Merkkivalot();
    Vapauta_Aikarivit(false);
    aikarivin_juokseva_numero = 0;
    uusin_ylimpana = false;
    kirjatut_viestit.clear();
    verkkoon_jonotetut.clear();
    Tyhjenna_Kiertovahti();
    Lue_Tapahtumalajit();
    Aseta_Lista(Pilveen, "");
    Aseta_Lista(Suodatus, "");
    Aseta_Lista(HALYT, "");
    Aseta_Lista(Maali_Portti, "N");
    Lahto_Portti = 'D';
    aikamerkki = '.';
    lahetysyhteyksia = 0;
    vastaanoton_odotusraja = 2000;
    oletuslaite.Offset = 0;
    oletuslaite.Vakioaikakanava = 'K';
    oletuslaite.LiputA = LAITE_A_LUKUAJANKAYTTO;
    oletuslaite.Tunnistinpituus = 0;
    oletuslaite.Tunnistinalkupositio = 0;
    tarkkailtava = -1;
    lahto_tyon_alkaessa = -1;
  }
  // The cloud port: open, its light lit yellow, the start channel 'L', an offset of 500 ms.
  Kellolaite& Pilviportti() {
    Kellolaite& laite = kellolaitteet[PILVIPORTTI];
    laite.tila = 10;
    laite.mallirivi = Etsi_Laitemalli(477);
    laite.valo = PILVEN_VALO;
    laite.Offset = 500;
    laite.Lahtoaikakanava = 'L';
    laite.LiputA = 0;
    Aseta_Merkkivalo(PILVEN_VALO, VALO_KELTAINEN);
    return laite;
  }
  int Kilpailija(int numero, const char* tagi = nullptr) {
    const int k = Lisaa_Kilpailija(sarja_, numero, "Testi", 0);
    EXPECT_GE(k, 0);
    if (k >= 0 && tagi != nullptr) {
      std::string teksti = tagi;
      Pakkaa_Tunnistin(kilpailijat[k]->Tag, teksti.data(), static_cast<int>(teksti.size()));
    }
    return k;
  }
  static std::vector<const Ruutuaika*> Rivit() {
    std::vector<const Ruutuaika*> rivit;
    for (const Ruutuaika* r = aikarivit; r != nullptr; r = r->seuraava) rivit.push_back(r);
    return rivit;
  }
  // The time events the main window got, as "message wParam lParam".
  std::vector<std::string> Aikaviestit() const {
    std::vector<std::string> tulos;
    for (const Kirjattu_Viesti& v : Ikkunan_Viestit(ikkuna_)) {
      if (v.viesti != WM_AIKA_NUMEROLLA && v.viesti != WM_AIKA_KILPAILIJALLE && v.viesti != WM_AIKA_NUMEROLLE_PILVESTA)
        continue;
      char rivi[64];
      std::snprintf(rivi, sizeof rivi, "%u %06lX %ld", v.viesti - WM_APP, static_cast<unsigned long>(v.wParam),
                    static_cast<long>(v.lParam));
      tulos.push_back(rivi);
    }
    return tulos;
  }
  // The text as an exact-size heap copy without a NUL: a read past its end is caught.
  static std::unique_ptr<char[]> Tarkka_Kopio(const std::string& teksti) {
    std::unique_ptr<char[]> kopio(new char[std::max<std::size_t>(teksti.size(), 1)]);
    std::memcpy(kopio.get(), teksti.data(), teksti.size());
    return kopio;
  }
  static int Pilvi(int portti, const std::string& teksti) {
    return Kasittele_Pilvi_Sanoma(portti, Tarkka_Kopio(teksti).get(), static_cast<int>(teksti.size()));
  }
  static int Trackbox(const std::string& teksti) {
    return Kasittele_Trackbox_Sanoma(Tarkka_Kopio(teksti).get(), static_cast<int>(teksti.size()));
  }
  static int Valitys(const std::string& teksti) {
    return Kasittele_Valitys_Sanoma(Tarkka_Kopio(teksti).get(), static_cast<int>(teksti.size()), -1);
  }

  // This PC's listener and one peer connected to it and greeted.
  void Kuuntele() {
    Nollaa_Verkkotaulut();
    for (Vastaanottoyhteys& e : vastaanottoyhteydet) e.nimi[0] = 0;
    lahetysyhteyksia = -1;
    Alusta_Verkko();
    verkkoasetukset = Verkkoasetukset{};
    verkkoasetukset.Portti = Vapaa_Tcp_Portti();
    verkkoasetukset.Seuranta = 0;
    ASSERT_GT(verkkoasetukset.Portti, 0);
    std::snprintf(oma_nimi, sizeof oma_nimi, "%s", "AJANOTTO-1");
    lahetysyhteyksia = 0;
    ASSERT_EQ(Kaynnista_Verkkokuuntelija(ikkuna_), 0);
    kuuntelee_ = true;
    vastapuoli_ = std::make_unique<verkkotesti::Vastapuoli>(verkkoasetukset.Portti);
    ASSERT_TRUE(vastapuoli_->Auki());
    ASSERT_EQ(vastapuoli_->Lue_Lohko().runko, "<alive>AJANOTTO-1</alive>");
  }
  // A message of the peer, applied on this PC's user-interface thread.
  void Vastaanota(const std::string& teksti) {
    const std::size_t ennen = Ikkunan_Viestit(ikkuna_, WM_VERKKOSANOMA).size();
    ASSERT_TRUE(vastapuoli_->Laheta(teksti));
    ASSERT_TRUE(Odota_Ehtoa([&] { return Ikkunan_Viestit(ikkuna_, WM_VERKKOSANOMA).size() > ennen; }));
    pftest::Pump();
  }

  pftest::ScriptedResponder vastaaja_;
  HWND ikkuna_ = nullptr;
  int sarja_ = 0;

 private:
  Laiteasetukset oletus_{};
  char pilveen_[sizeof Pilveen]{}, suodatus_[sizeof Suodatus]{}, halyt_[sizeof HALYT]{},
      maali_[sizeof Maali_Portti]{};
  char lahto_ = 'D', aikamerkki_ = '.';
  int yhteyksia_ = 0;
  DWORD raja_ = 2000;
  Verkkoasetukset asetukset_{};
  std::string nimi_;
  bool alustettu_ = false;
  bool kuuntelee_ = false;
  std::unique_ptr<verkkotesti::Vastapuoli> vastapuoli_;
};

// ---- Cloud time lines -----------------------------------------------------------------------

TEST_F(Verkkotapahtumat, PilvenToinenLajiPunainenValo) {
  struct Tapaus {
    const char* rivi;
    int tulos;
    int valo;
  } tapaukset[] = {
      {"B1;  123;10:00:00.12;H21</pilvi>", -1, VALO_PUNAINEN},
      {"a1;  123;10:00:00.12;H21</pilvi>", -1, VALO_PUNAINEN},
      {"", -1, VALO_PUNAINEN},
      {"A1;  123;10:00:00.12</pilvi>", 0, VALO_VIHREA},
      {"C1;  123;10:00:00.12</pilvi>", 0, VALO_VIHREA},
      {"F1;  123;10:00:00.12</pilvi>", 0, VALO_VIHREA},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.rivi);
    Nollaa();
    Pilviportti();
    EXPECT_EQ(Pilvi(PILVIPORTTI, t.rivi), t.tulos);
    pftest::Pump();
    EXPECT_EQ(Anna_Laitteen_Merkkivalo(PILVIPORTTI), t.valo);
    EXPECT_EQ(Aikaviestit().size(), t.tulos < 0 ? 0u : 1u);
  }
}

TEST_F(Verkkotapahtumat, PilviviestiTiedetylleKilpailijalleTaiNumerolle) {
  const int k = Kilpailija(123);
  ASSERT_GE(k, 0);
  char kilpailijalle[32];
  std::snprintf(kilpailijalle, sizeof kilpailijalle, "124 %06X 36000620", 0x310000 | k);
  struct Tapaus {
    const char* rivi;
    std::string viesti;
  } tapaukset[] = {
      {PILVIRIVI, kilpailijalle},
      {"F1;  123;10:00:00.12</pilvi>", "123 31007B 36000620"},
      {"F1;  123;10:00:00.12", "123 31007B 36000620"},
      {"F1;  123;10:00:00.12;X99</pilvi>", "123 31007B 36000620"},
      {"F1;  124;10:00:00.12;H21</pilvi>", "123 31007C 36000620"},
      {"Fh;00123;10:00:00.12;h21;", "124 68" + std::string(kilpailijalle + 6)},
      // The port's start channel carries no bib.
      {"AL;  123;10:00:00.12;H21</pilvi>", "123 4C0000 36000620"},
      // A number no competitor can have is no bib at all.
      {"F1;99999;10:00:00.12</pilvi>", "123 310000 36000620"},
      {"F1;   -5;10:00:00.12</pilvi>", "123 310000 36000620"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.rivi);
    Nollaa();
    Kellolaite& laite = Pilviportti();
    EXPECT_EQ(Pilvi(PILVIPORTTI, t.rivi), 0);
    pftest::Pump();
    EXPECT_EQ(Aikaviestit(), std::vector<std::string>{t.viesti});
    EXPECT_EQ(laite.ViimeksiSaatuAika, K10_00_00_120);
    EXPECT_EQ(Anna_Laitteen_Merkkivalo(PILVIPORTTI), VALO_VIHREA);
  }
}

// Recorded at once: the competitor's start is set; a kind above 7 is
// reported; without a competitor the bib goes to the main window.
TEST_F(Verkkotapahtumat, PilviKirjataanHetiAutomaattiportilla) {
  const int k = Kilpailija(123);
  ASSERT_GE(k, 0);
  Pilviportti().LiputA = LAITE_A_NROAUTOMAATTI;
  EXPECT_EQ(Pilvi(PILVIPORTTI, "FD;  123;10:00:00.12;H21</pilvi>"), TLAJI_LAHTOAIKA);
  EXPECT_EQ(kilpailijat[k]->Starttime, 36000620u);
  EXPECT_EQ(tapahtumalajit[TLAJI_LAHTOAIKA].laskuri, 0u);
  EXPECT_EQ(Pilvi(PILVIPORTTI, "FN;  123;10:00:00.00;H21</pilvi>"), TLAJI_SUUREMPI_KUIN_LAHTOAIKA);
  EXPECT_EQ(tapahtumalajit[TLAJI_SUUREMPI_KUIN_LAHTOAIKA].laskuri, 1u);
  EXPECT_EQ(Pilvi(PILVIPORTTI, "FD;  124;10:00:00.12;H21</pilvi>"), 0);
  pftest::Pump();
  EXPECT_EQ(Aikaviestit(), std::vector<std::string>{"134 44007C 36000620"});
}

// A line recorded at once whose bib is none (the start channel) or no bib at
// all reaches the main window with bib 0: a time without a bib, never one for
// an entry that has no bib yet.
TEST_F(Verkkotapahtumat, PilviaikaIlmanNumeroaEiNumerottomalle) {
  const int k = Kilpailija(123);
  ASSERT_GE(k, 0);
  kilpailijat[k]->Bib = 0;
  Kellolaite& laite = Pilviportti();
  laite.LiputA = LAITE_A_NROAUTOMAATTI;
  laite.Lahtoaikakanava = 'D';
  EXPECT_EQ(Pilvi(PILVIPORTTI, "FD;  123;10:00:00.12;H21</pilvi>"), 0);
  EXPECT_EQ(Pilvi(PILVIPORTTI, "FN;99999;10:30:00.12;H21</pilvi>"), 0);
  pftest::Pump();
  ASSERT_EQ(Aikaviestit(), (std::vector<std::string>{"134 440000 36000620", "134 4E0000 37800620"}));
  const Viestikasittelija kasittelija = Paaikkunan_Kasittelija(WM_AIKA_NUMEROLLE_PILVESTA);
  ASSERT_NE(kasittelija, nullptr);
  for (const Kirjattu_Viesti& v : Ikkunan_Viestit(ikkuna_, WM_AIKA_NUMEROLLE_PILVESTA))
    kasittelija(ikkuna_, v.viesti, v.wParam, v.lParam);
  EXPECT_EQ(kilpailijat[k]->Starttime, 0u);
  EXPECT_EQ(kilpailijat[k]->Finishtime, 0u);
  std::vector<std::int32_t> ajat;
  for (const Ruutuaika* r : Rivit()) {
    EXPECT_NE(r->kilpailija, k);
    ajat.push_back(r->aika);
  }
  std::sort(ajat.begin(), ajat.end());
  EXPECT_EQ(ajat, (std::vector<std::int32_t>{36000620, 37800620}));
}

// The cloud's poller runs on a thread of its own: the race data are changed
// by the main window, in its turn, and the poller gets the result.
TEST_F(Verkkotapahtumat, PollerinRiviKirjataanKayttoliittymassa) {
  const int k = Kilpailija(123);
  ASSERT_GE(k, 0);
  Pilviportti().LiputA = LAITE_A_NROAUTOMAATTI;
  tarkkailtava = k;
  vastaanoton_odotusraja = INFINITE;
  std::atomic<int> tulos{99};
  std::atomic<bool> valmis{false};
  std::thread poller([&] {
    tulos = Pilvi(PILVIPORTTI, "FD;  123;10:00:00.12;H21</pilvi>");
    valmis = true;
  });
  ASSERT_TRUE(Odota_Ehtoa([&] { return valmis.load(); }));
  poller.join();
  EXPECT_EQ(tulos.load(), TLAJI_LAHTOAIKA);
  EXPECT_EQ(Ikkunan_Viestit(ikkuna_, WM_VASTAANOTTOTYO).size(), 1u);
  EXPECT_EQ(lahto_tyon_alkaessa, 0);
  EXPECT_EQ(kilpailijat[k]->Starttime, 36000620u);
}

// Each field is read only when the text holds it whole: a line cut before
// the end of its time is not timed, a class code cut short is not used.
TEST_F(Verkkotapahtumat, LyhytPilvirivEiLueLoppunsaYli) {
  const int k = Kilpailija(123);
  ASSERT_GE(k, 0);
  Tee_Testisarja("H2");
  Kilpailija(123);
  const std::string rivi = PILVIRIVI;
  for (std::size_t n = 0; n <= rivi.size(); ++n) {
    const std::string osa = rivi.substr(0, n);
    SCOPED_TRACE(osa);
    Nollaa();
    Pilviportti();
    EXPECT_EQ(Pilvi(PILVIPORTTI, osa), n == 0 ? -1 : 0);
    pftest::Pump();
    const std::vector<std::string> viestit = Aikaviestit();
    if (n < 20) {
      EXPECT_TRUE(viestit.empty());
      EXPECT_EQ(Anna_Laitteen_Merkkivalo(PILVIPORTTI), n == 0 ? VALO_PUNAINEN : VALO_KELTAINEN);
    } else if (n < 25) {
      EXPECT_EQ(viestit, std::vector<std::string>{"123 31007B 36000620"});
    } else {
      ASSERT_EQ(viestit.size(), 1u);
      EXPECT_EQ(viestit[0].substr(0, 4), "124 ");
    }
  }
  // A text whose length runs past a NUL ends at the NUL.
  const char keskella[] = "F1;  123;10:00\0:00.12;H21</pilvi>";
  Nollaa();
  Pilviportti();
  EXPECT_EQ(Kasittele_Pilvi_Sanoma(PILVIPORTTI, keskella, sizeof keskella - 1), 0);
  pftest::Pump();
  EXPECT_TRUE(Aikaviestit().empty());
}

// A cloud line that reaches this PC over the PC network has no port: nothing.
TEST_F(Verkkotapahtumat, VerkostaTullutPilviriviEiTeeMitaan) {
  Kilpailija(123);
  Pilviportti();
  Kuuntele();
  Vastaanota(std::string("<pilvi>") + PILVIRIVI);
  Vastaanota("<pilvi>B1;  123;10:00:00.12;H21</pilvi>");
  EXPECT_TRUE(Aikaviestit().empty());
  EXPECT_EQ(Anna_Laitteen_Merkkivalo(PILVIPORTTI), VALO_KELTAINEN);
  EXPECT_EQ(Kasittele_Pilvi_Sanoma(-1, "B1", 2), -1);
  EXPECT_EQ(Kasittele_Pilvi_Sanoma(-1, PILVIRIVI, 32), 0);
  pftest::Pump();
  EXPECT_TRUE(Aikaviestit().empty());
}

// ---- Trackbox records -----------------------------------------------------------------------

TEST_F(Verkkotapahtumat, TrackboxinKentatTunnisteenVastaanottoon) {
  oletuslaite.Offset = 1000;
  lahetysyhteyksia = 1;
  Aseta_Lista(Pilveen, "3M\t");
  struct Tapaus {
    const char* teksti;
    const char* valitetty;  // what the tag intake forwarded; empty: nothing reached it
  } tapaukset[] = {
      {"E10:05:03.120;N04A1F3;T3</trackbox>",
       "<valitys><aika>10:05:04.120</aika><kanava>3</kanava><tunniste>04A1F3</tunniste></valitys>"},
      {"<x a=\"E9\">N77\r\nE10:05:03.120\tTM1",
       "<valitys><aika>10:05:04.120</aika><kanava>M</kanava><tunniste>77</tunniste></valitys>"},
      {"E10:05:03.120", "<valitys><aika>10:05:04.120</aika><kanava>M</kanava></valitys>"},
      {"xyzN5;E1;T;", "<valitys><aika>1.100</aika><kanava>M</kanava><tunniste>5</tunniste></valitys>"},
      // No time, or one that the offset brings to 0.
      {"N5;T3</trackbox>", ""},
      {"E-1:00;N5", ""},
      {"", ""},
      {"<E10:05:03.120;N5", ""},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.teksti);
    verkkoon_jonotetut.clear();
    Trackbox(t.teksti);
    pftest::Pump();
    EXPECT_EQ(verkkoon_jonotetut,
              std::string(t.valitetty).empty() ? std::vector<std::string>{} : std::vector<std::string>{t.valitetty});
  }
}

// From another PC: the tag's competitor gets a row with the record's time and channel.
TEST_F(Verkkotapahtumat, TrackboxVerkostaKilpailijanRiviksi) {
  const int k = Kilpailija(31, "04A1F3");
  ASSERT_GE(k, 0);
  oletuslaite.Offset = 1000;
  Kuuntele();
  Vastaanota("<trackbox>E10:05:03.120;N04A1F3;T3</trackbox>");
  const std::vector<const Ruutuaika*> rivit = Rivit();
  ASSERT_EQ(rivit.size(), 1u);
  EXPECT_EQ(rivit[0]->kilpailija, k);
  EXPECT_EQ(rivit[0]->aika, K10_05_03_120 + 1000);
  EXPECT_EQ(rivit[0]->kanava, '3');
  EXPECT_STREQ(rivit[0]->koodi, "04A1F3");
}

// ---- Forwarded events -----------------------------------------------------------------------

TEST_F(Verkkotapahtumat, ValitysTunnisteellaVaatiiAjan) {
  const int k = Kilpailija(31, "04A1F3");
  ASSERT_GE(k, 0);
  lahetysyhteyksia = 1;
  Aseta_Lista(Pilveen, "1K");
  EXPECT_EQ(Valitys("<valitys><kanava>1</kanava><tunniste>04A1F3</tunniste></valitys>"), 0);
  EXPECT_EQ(Valitys("<valitys><aika>0</aika><kanava>1</kanava><tunniste>04A1F3</tunniste><bib>31</bib></valitys>"), 0);
  pftest::Pump();
  EXPECT_TRUE(Rivit().empty());
  EXPECT_TRUE(verkkoon_jonotetut.empty());
  EXPECT_TRUE(Aikaviestit().empty());
  // With its time the tag reaches its competitor; the bib is the tag's business.
  EXPECT_EQ(Valitys("<valitys><aika>10:05:03.120</aika><kanava>1</kanava><tunniste>04A1F3</tunniste><bib>7</bib>"
                    "</valitys>"),
            0);
  const std::vector<const Ruutuaika*> rivit = Rivit();
  ASSERT_EQ(rivit.size(), 1u);
  EXPECT_EQ(rivit[0]->kilpailija, k);
  EXPECT_EQ(rivit[0]->aika, K10_05_03_120);
  EXPECT_EQ(rivit[0]->kanava, '1');
}

TEST_F(Verkkotapahtumat, ValitysIlmanTunnistettaNumeronVastaanottoon) {
  lahetysyhteyksia = 1;
  Aseta_Lista(Pilveen, "1");
  struct Tapaus {
    const char* teksti;
    const char* viesti;     // to the main window; empty none
    const char* valitetty;  // forwarded by the intake; empty none
  } tapaukset[] = {
      {"<valitys><aika>10:05:03.120</aika><kanava>2</kanava><bib>25</bib></valitys>", "123 320019 36303120", ""},
      // Even with time 0 it reaches the intake, which forwards it and lets it go.
      {"<valitys><kanava>1</kanava><bib>25</bib></valitys>", "",
       "<valitys><aika>0</aika><kanava>1</kanava></valitys>"},
      // The defaults' channel; the counter and deeper elements are not used.
      {"<valitys><aika>1:00.5</aika><laskuri>9</laskuri><x><bib>4</bib></x><bib>12</bib></valitys>",
       "123 4B000C 60500", ""},
      {"<valitys><aika>10:05:03,120</aika><kanava></kanava><bib>70000</bib></valitys>", "123 4B0000 36303120", ""},
      {"<valitys><aika>10:05:03.120</aika><kanava>3</kanava><bib>-5</bib><tunniste></tunniste></valitys>",
       "123 330000 36303120", ""},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.teksti);
    kirjatut_viestit.clear();
    verkkoon_jonotetut.clear();
    EXPECT_EQ(Valitys(t.teksti), 0);
    pftest::Pump();
    EXPECT_EQ(Aikaviestit(), std::string(t.viesti).empty() ? std::vector<std::string>{}
                                                           : std::vector<std::string>{t.viesti});
    EXPECT_EQ(verkkoon_jonotetut, std::string(t.valitetty).empty() ? std::vector<std::string>{}
                                                                   : std::vector<std::string>{t.valitetty});
  }
}

TEST_F(Verkkotapahtumat, RikkinainenValitysKirjataanEikaAjoiteta) {
  for (const char* teksti : {"<valitys><aika>10:05:03.120</aika><bib>25</valitys>", "<valitys><aika>10:05",
                             "<muu><aika>10:05:03.120</aika></muu>", "<valitys", ""}) {
    SCOPED_TRACE(teksti);
    EXPECT_EQ(Valitys(teksti), -1);
  }
  pftest::Pump();
  EXPECT_TRUE(Aikaviestit().empty());
  const std::string loki = Lue_Tiedosto(Polku("Vantra.log"));
  EXPECT_NE(loki.find("Kasittele_Valitys_Sanoma Virheellinen sanoma <muu><aika>10:05:03.120</aika></muu>"),
            std::string::npos)
      << loki;
}

// What one PC forwards, another PC receives from its peer as the same event.
TEST_F(Verkkotapahtumat, ValitettyTapahtumaSaapuuSamanaVerkosta) {
  const int k = Kilpailija(31, "A<b>&C");
  ASSERT_GE(k, 0);
  Kuuntele();
  struct Tapaus {
    char aikamerkki;
    std::int32_t aika;
    const char* tunniste;
    std::int16_t numero;
    char kanava;
  } tapaukset[] = {
      {'.', K10_05_03_120, "A<b>&C", 25, '<'},
      {',', K10_05_03_120 + 1, "A<b>&C", 0, '3'},
      {'.', K10_05_03_120 + 2, nullptr, 25, '1'},
      {',', 3007, nullptr, 7, 'N'},
  };
  lahetysyhteyksia = 1;
  std::vector<std::string> odotetut;
  for (const Tapaus& t : tapaukset) {
    aikamerkki = t.aikamerkki;
    verkkoon_jonotetut.clear();
    Pukkaa_tapahtuma_eteenpain(t.aika, t.tunniste, t.numero, t.kanava, 0);
    ASSERT_EQ(verkkoon_jonotetut.size(), 1u);
    const std::string runko = verkkoon_jonotetut[0];
    SCOPED_TRACE(runko);
    aikamerkki = '.';
    verkkoon_jonotetut.clear();
    Vastaanota(runko);
  }
  const std::vector<const Ruutuaika*> rivit = Rivit();
  ASSERT_EQ(rivit.size(), 2u);
  EXPECT_EQ(rivit[0]->aika, K10_05_03_120);
  EXPECT_EQ(rivit[0]->kanava, '<');
  EXPECT_STREQ(rivit[0]->koodi, "A<b>&C");
  EXPECT_EQ(rivit[1]->aika, K10_05_03_120 + 1);
  EXPECT_EQ(rivit[1]->kanava, '3');
  EXPECT_STREQ(rivit[1]->koodi, "A<b>&C");
  for (const Ruutuaika* r : rivit) EXPECT_EQ(r->kilpailija, k);
  EXPECT_EQ(Aikaviestit(), (std::vector<std::string>{"123 310019 36303122", "123 4E0007 3007"}));
}

// A number no competitor can have is written to the program log; no number
// at all is nothing to tell.
TEST_F(Verkkotapahtumat, VainKilpailijanNumero) {
  struct Tapaus {
    const char* teksti;
    int pituus;
    int numero;
    const char* loki;  // the log line's text; empty none
  } tapaukset[] = {
      {"25", 2, 25, ""},
      {"  123", 5, 123, ""},
      {"32767", 5, 32767, ""},
      {"32768", 5, 0, "Testi Kilpailijanumero ei kelpaa, aika ilman numeroa: 32768"},
      {"-5", 2, 0, "Testi Kilpailijanumero ei kelpaa, aika ilman numeroa: -5"},
      {"x", 1, 0, ""},
      {"", 0, 0, ""},
      {"123", 2, 12, ""},
      {"99999999999999999999", 20, 0,
       "Testi Kilpailijanumero ei kelpaa, aika ilman numeroa: 99999999999999999999"},
      {nullptr, 5, 0, ""},
      {"7", -1, 0, ""},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.teksti != nullptr ? t.teksti : "null");
    const std::string ennen = Lue_Tiedosto(Polku("Vantra.log"));
    EXPECT_EQ(Numero_Vastapuolelta(t.teksti, t.pituus, "Testi"), t.numero);
    const std::string uusi = Lue_Tiedosto(Polku("Vantra.log")).substr(ennen.size());
    if (std::string(t.loki).empty())
      EXPECT_EQ(uusi, "");
    else
      EXPECT_NE(uusi.find(std::string(t.loki) + "\r\n"), std::string::npos) << uusi;
  }
}

// The peer's number that was no bib is found in the log, under the message's reader.
TEST_F(Verkkotapahtumat, VieraanNumeronAikaKirjataanLokiin) {
  Pilviportti();
  EXPECT_EQ(Pilvi(PILVIPORTTI, "F1;99999;10:00:00.12</pilvi>"), 0);
  EXPECT_EQ(Valitys("<valitys><aika>10:05:03.120</aika><kanava>2</kanava><bib>70000</bib></valitys>"), 0);
  pftest::Pump();
  EXPECT_EQ(Aikaviestit(), (std::vector<std::string>{"123 310000 36000620", "123 320000 36303120"}));
  const std::string loki = Lue_Tiedosto(Polku("Vantra.log"));
  EXPECT_NE(loki.find("Kasittele_Pilvi_Sanoma Kilpailijanumero ei kelpaa, aika ilman numeroa: 99999"),
            std::string::npos)
      << loki;
  EXPECT_NE(loki.find("Kasittele_Valitys_Sanoma Kilpailijanumero ei kelpaa, aika ilman numeroa: 70000"),
            std::string::npos)
      << loki;
}

}  // namespace
