// Commands on the selected row of the timing screen, run through the main
// window's command table on the real time list.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "devices/kellolaitteet.h"
#include "devices/tapahtumalajit.h"
#include "frame/aikaruutu.h"
#include "frame/asetukset.h"
#include "racedata/asetukset_muut.h"
#include "frame/kehys.h"
#include "frame/komennot.h"
#include "frame/tilarivi.h"
#include "frame/viestitaulu.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/paivamaarat.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostus.h"
#include "resources/resurssit.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikapisteet.h"
#include "support/testikansio.h"
#include "timing/aikalistatesti.h"
#include "timing/aikalista.h"
#include "timing/aikarivin_piirto.h"
#include "timing/kisakello.h"

namespace {

constexpr std::int32_t KELLO_10 = 36000000;  // 10:00:00.000
constexpr WORD SIIRRA_VALINTAA = 2074;
constexpr UINT WM_AIKA_NUMEROLLA = WM_APP + 123;

SYSTEMTIME kello_nyt{};
void Lue_Testikello(SYSTEMTIME* aika) { *aika = kello_nyt; }
void Ei_Odota(DWORD) {}

LRESULT Paaikkunan_Proseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// A message the handlers posted to the main window.
struct Postitettu {
  UINT viesti;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const Postitettu&) const = default;
};

std::string Sisalto(const std::string& polku) {
  std::ifstream f(polku, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The time list's own fixture (class H21 with bibs 12 and 13) with a main
// window that has its status bar.
class Aikarivikomennot : public Aikalistatesti {
 protected:
  void SetUp() override {
    Aikalistatesti::SetUp();
    laite_ennen_ = oletuslaite;
    Nollaa();
    // The rows' channel 1 is a channel of every kind: recording asks nothing about it.
    Lahto_Portti = '1';
    std::memcpy(Maali_Portti, "N1", 3);
    std::memcpy(Valiaikakohta_Portti, "V1", 3);
    std::memcpy(Kierros_Portti, "1", 2);
    Rekisteroi_Resurssit();
    ikkuna_ = Luo_Testi_Ikkuna("AikarivikomentojenPaaikkuna", Paaikkunan_Proseduuri, "Vantra", 900, 400);
    ASSERT_TRUE(IsWindow(ikkuna_));
    ASSERT_EQ(Luo_Tilarivi(ikkuna_), 1);
    paaikkuna = ikkuna_;
    k12_ = kilpailija_;
    k13_ = toinen_;
    pftest::ClearDialogScripts();
    pftest::OnAnyDialog([this](HWND dialogi, const std::string& malli) {
      avatut_.push_back(malli);
      EndDialog(dialogi, IDCANCEL);
    });
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    Nollaa();
    // The device flags Nollaa clears are put back as they were found.
    oletuslaite = laite_ennen_;
    Aikalistatesti::TearDown();
  }
  // What these commands read or write besides the list.
  static void Nollaa() {
    Vekkien_siivous = 0;
    tilarivin_viestilaskuri = 0;
    viimeisin_sarja = 0;
    oletuslaite.LiputB &= static_cast<std::uint8_t>(~LAITE_B_SOPIMATTOMAT);
    oletuslaite.LiputC &= static_cast<std::uint8_t>(~LAITE_C_KELLOLOKI);
    Vaihda_Tulostuskohde(EI_TULOSTETA);
    Sivu = 64;
    paivamaarat_sisainen::lue_paikallisaika = paivamaarat_sisainen::Lue_Pc_Aika;
    tilarivi = nullptr;
    Lahto_Portti = 'D';
    std::memcpy(Maali_Portti, "N1", 3);
    std::memcpy(Valiaikakohta_Portti, "V", 2);
    std::memset(Kierros_Portti, 0, sizeof Kierros_Portti);
  }

  LRESULT Komento(WORD komento, LPARAM lParam = 0) {
    return Paaikkunan_Komennonvalitys(&paaikkunan_komentotaulu, ikkuna_, MAKEWPARAM(komento, 0), lParam);
  }
  // What was posted to the main window since the last call.
  std::vector<Postitettu> Postitetut() {
    std::vector<Postitettu> p;
    MSG m;
    while (PeekMessage(&m, ikkuna_, 0, 0, PM_REMOVE))
      if (m.message == WM_COMMAND || m.message >= WM_APP) p.push_back({m.message, m.wParam, m.lParam});
    return p;
  }
  static Postitettu Siirto(int riveja, LPARAM suunta) {
    return {WM_COMMAND, MAKEWPARAM(SIIRRA_VALINTAA, riveja), suunta};
  }
  // A row with a time, and with the competitor when one is given.
  static Ruutuaika* Rivi(std::int32_t aika, int kilpailija = -1, char kanava = '1') {
    Ruutuaika* r = Lisaa_Aikarivi(aika);
    if (r != nullptr) {
      r->kanava = kanava;
      r->kilpailija = static_cast<std::int16_t>(kilpailija);
    }
    return r;
  }
  // A bib typed ahead, at the end of the list: the row waits for its time.
  static Ruutuaika* Perassa_Odottava(int kilpailija) {
    Ruutuaika* r = Lisaa_Odottava_Rivi(1000);
    if (r != nullptr) {
      r->liput |= RIVI_KAYTOSSA;
      r->kilpailija = static_cast<std::int16_t>(kilpailija);
    }
    return r;
  }
  static std::string Tilarivi() { return pftest::StatusText(tilarivi, 4); }
  Kilpailija& K(int karsina) { return *kilpailijat[karsina]; }
  Sarja& S() { return sarjat[sarja_]; }

  void Tulostustiedostoon() {
    tiedosto_ = Polku("tuloste.txt");
    Vaihda_Tulostuskohde(TULOSTUSTIEDOSTOON);
    // No filling of the sheet before the advertisement foot.
    Sivu = 100;
    tulostustiedosto = std::fopen(tiedosto_.c_str(), "wb");
    ASSERT_NE(tulostustiedosto, nullptr);
    std::memcpy(rivinloppu, "\r\n", 3);
    rivinlopun_pituus = 2;
    std::ofstream(Polku("kkmainos.txt"), std::ios::binary) << "Mainos";
  }
  std::string Tulostettu() {
    if (tulostustiedosto) std::fflush(tulostustiedosto);
    return Sisalto(tiedosto_);
  }
  // The page header's date and clock.
  static void Kiintea_Kello() {
    kello_nyt = SYSTEMTIME{2026, 5, 6, 9, 12, 34, 56, 789};
    Aseta_Kisakellon_Lahde(Lue_Testikello, Ei_Odota);
    paivamaarat_sisainen::lue_paikallisaika = Lue_Testikello;
  }

  HWND ikkuna_ = nullptr;
  Laiteasetukset laite_ennen_{};
  int k12_ = -1;
  int k13_ = -1;
  std::string tiedosto_;
  std::vector<std::string> avatut_;
  pftest::ScriptedResponder vastaaja_;
};

// ---- Recording the selected row -------------------------------------------------------

// The competitor's start and the row's time; the class ready for each kind.
TEST_F(Aikarivikomennot, RiviKirjataanKilpailijanAjaksiLajinMukaan) {
  struct Tapaus {
    const char* nimi;
    WORD komento;
    std::uint8_t laji;  // the row's kind afterwards
  };
  const Tapaus tapaukset[] = {
      {"lahto", 1282, 2},
      {"maali", 1281, 1},
      {"valiaika", 1283, 3},
      {"kierros", 1284, 4},
  };
  int numero = 20;
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Vapauta_Aikarivit(false);
    // A competitor of its own for each kind: nothing recorded before.
    const int karsina = Lisaa_Kilpailija(sarja_, numero++, "Oma Olli", 0);
    ASSERT_GE(karsina, 0);
    Kilpailija& k = K(karsina);
    k.Starttime = KELLO_10;
    S().LiputA = SARJA_A_AJAN_MUKAAN_SIJOITUS | SARJA_A_VALIAJAT_TARKASTAMATTA | SARJA_A_KIERROSLASKENTA;
    S().TotalLaps = 5;
    if (S().IntermedTable == nullptr) {
      ASSERT_EQ(Lisaa_Valiaikapiste(sarja_, 2500, 1), 0);
      S().IntermedTable[0].Kanavat[0] = '1';
      S().Intermedpoints = 1;
    }
    ASSERT_NE(Rivi(37845670, karsina), nullptr);  // 10:30:45.670
    ASSERT_EQ(Komento(t.komento), 0);

    const Ruutuaika* r = Hae_Aikarivi(0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->laji, t.laji);
    EXPECT_EQ(r->liput & (RIVI_KAYTOSSA | RIVI_KAYTETTY), RIVI_KAYTOSSA | RIVI_KAYTETTY);
    std::uint32_t valiaika = 0, kierros = 0;
    Hae_Aikatietue(&k, 2500, AT_VALIAIKA, &valiaika);
    Hae_Aikatietue(&k, 1, AT_KIERROS, &kierros);
    switch (t.komento) {
      case 1282:
        EXPECT_EQ(k.Starttime, 37845670u);
        EXPECT_EQ(k.Finishtime, 0u);
        break;
      case 1281:
        EXPECT_EQ(k.Starttime, 36000000u);
        EXPECT_EQ(k.Finishtime, 37845670u);
        break;
      case 1283:
        EXPECT_EQ(valiaika, 37845670u);
        EXPECT_EQ(k.Finishtime, 0u);
        break;
      case 1284:
        EXPECT_EQ(k.Rounds, 1);
        EXPECT_EQ(kierros, 37845670u);
        EXPECT_EQ(k.Finishtime, 0u);
        break;
    }
    // Oldest first the selection goes one row down.
    EXPECT_EQ(Postitetut(), (std::vector<Postitettu>{Siirto(1, 40)}));
    EXPECT_EQ(Tilarivi(), "");
  }
}

// Penalty loops are kept in whole seconds; the row is cut to one. The scoring
// that would accept the loop is not built: the row stays unapplied and the
// selection still moves on (the result is a kind, not a failure).
TEST_F(Aikarivikomennot, SakkokierrosKatkaiseeRivinSekunteihin) {
  S().Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
  K(k12_).Starttime = KELLO_10;
  uusin_ylimpana = true;
  ASSERT_NE(Rivi(38405678, k12_), nullptr);  // 10:40:05.678
  valitun_rivin_sivupaikka = 0;
  ASSERT_EQ(Komento(40388), 0);
  const Ruutuaika* r = Hae_Aikarivi(0);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->aika, 38405000);
  EXPECT_EQ(r->liput & RIVI_KAYTETTY, 0);
  // Newest first the selection goes one row up.
  EXPECT_EQ(Postitetut(), (std::vector<Postitettu>{Siirto(1, 38)}));

  // A class without penalty loops refuses; the row keeps its time.
  S().Lajin_Tietuetyyppi = 0;
  ASSERT_NE(Rivi(38406789, k13_), nullptr);
  valitun_rivin_sivupaikka = 0;
  ASSERT_EQ(Komento(40388), 0);
  EXPECT_EQ(Hae_Aikarivi(0)->aika, 38406789);
  EXPECT_EQ(Postitetut(), (std::vector<Postitettu>{Siirto(1, 38)}));
}

// A row that cannot be recorded keeps the selection; F1, F4 and F6 tell why
// in the status bar for ten seconds, the start and the penalty loop say nothing.
TEST_F(Aikarivikomennot, KirjaamatonRiviJattaaValinnanJaKertooTilarivilla) {
  struct Tapaus {
    WORD komento;
    const char* viesti;
    int laskuri;
  };
  const Tapaus tapaukset[] = {
      {1281, "Vanha väliaika parempi", 10},
      {1283, "Ei kelpaa väliajaksi", 10},
      {1284, "Urheilijaa ei ole", 10},
      {1282, "", 0},
      {40388, "", 0},
  };
  enum Rivilaji { ILMAN_KILPAILIJAA, ILMAN_AIKAA, EI_RIVIA };
  for (Rivilaji rivilaji : {ILMAN_KILPAILIJAA, ILMAN_AIKAA, EI_RIVIA}) {
    for (const Tapaus& t : tapaukset) {
      SCOPED_TRACE(std::to_string(t.komento) + " rivi " + std::to_string(rivilaji));
      Vapauta_Aikarivit(false);
      if (rivilaji == ILMAN_KILPAILIJAA) {
        ASSERT_NE(Rivi(KELLO_10), nullptr);
      } else if (rivilaji == ILMAN_AIKAA) {
        ASSERT_NE(Perassa_Odottava(k12_), nullptr);
      }
      valitun_rivin_sivupaikka = 0;
      tilarivin_viestilaskuri = 0;
      Aseta_Tilarivin_Teksti("", 4, 0);
      ASSERT_EQ(Komento(t.komento), 0);
      EXPECT_EQ(Tilarivi(), t.viesti);
      EXPECT_EQ(tilarivin_viestilaskuri, t.laskuri);
      EXPECT_TRUE(Postitetut().empty());
      EXPECT_EQ(valitun_rivin_sivupaikka, 0);
      if (rivilaji != EI_RIVIA) {
        EXPECT_EQ(Hae_Aikarivi(0)->liput & RIVI_KAYTETTY, 0);
      }
    }
  }
  EXPECT_TRUE(vastaaja_.shown.empty());
}

// F4 in a class without split points is refused with a message, which is
// an answer: the selection moves on.
TEST_F(Aikarivikomennot, ValiaikaIlmanValiaikapisteitaKerrotaanSarjanNimella) {
  Kopioi_Teksti_Kenttaan(S().Classname, "Miehet 21", sizeof S().Classname);
  K(k12_).Starttime = KELLO_10;
  ASSERT_NE(Rivi(37845670, k12_), nullptr);
  ASSERT_EQ(Komento(1283), 0);
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].text, "Ei väliaikapisteitä");
  EXPECT_EQ(vastaaja_.shown[0].caption, "Miehet 21");
  EXPECT_EQ(Hae_Aikarivi(0)->liput & RIVI_KAYTETTY, 0);
  EXPECT_EQ(Postitetut(), (std::vector<Postitettu>{Siirto(1, 40)}));
}

// F1 on a finish already recorded: Yes keeps it (nothing to record), No undoes it.
TEST_F(Aikarivikomennot, KaytettyMaaliaikaPuretaanKysyttaessa) {
  K(k12_).Starttime = KELLO_10;
  ASSERT_NE(Rivi(37845670, k12_), nullptr);
  ASSERT_EQ(Komento(1281), 0);
  ASSERT_EQ(K(k12_).Finishtime, 37845670u);
  Postitetut();

  vastaaja_.Queue(IDYES);
  ASSERT_EQ(Komento(1281), 0);
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].caption, "Aika on jo käytetty");
  EXPECT_EQ(K(k12_).Finishtime, 37845670u);
  EXPECT_EQ(Hae_Aikarivi(0)->laji, 1);
  EXPECT_TRUE(Postitetut().empty());
  EXPECT_EQ(Tilarivi(), "Vanha väliaika parempi");

  vastaaja_.Queue(IDNO);
  ASSERT_EQ(Komento(1281), 0);
  EXPECT_EQ(vastaaja_.shown.size(), 2u);
  EXPECT_EQ(K(k12_).Finishtime, 0u);
  EXPECT_EQ(Hae_Aikarivi(0)->laji, 0);
  EXPECT_EQ(Hae_Aikarivi(0)->liput & RIVI_KAYTETTY, 0);
  EXPECT_EQ(Postitetut(), (std::vector<Postitettu>{Siirto(1, 40)}));
}

// ---- Copies and time stamps ------------------------------------------------------------

TEST_F(Aikarivikomennot, KopioLahettaaRivinAjanKanavallaK) {
  ASSERT_NE(Perassa_Odottava(k12_), nullptr);  // a bib typed ahead: no time
  ASSERT_NE(Rivi(37845670, k13_), nullptr);
  valitun_rivin_sivupaikka = 0;
  ASSERT_EQ(Komento(1009), 0);
  EXPECT_TRUE(Postitetut().empty());

  valitun_rivin_sivupaikka = 1;
  ASSERT_EQ(Komento(1009), 0);
  EXPECT_EQ(Postitetut(), (std::vector<Postitettu>{{WM_AIKA_NUMEROLLA, 'K' << 16, 37845670}}));
  // Without the clock log nothing is written.
  for (const auto& e : std::filesystem::directory_iterator(Kansio()))
    EXPECT_NE(e.path().filename().string().rfind("kelloloki", 0), 0u) << e.path();
}

TEST_F(Aikarivikomennot, AikaleimaOnKisakelloKanavallaNJaKellolokiin) {
  kello_nyt = SYSTEMTIME{2026, 5, 6, 9, 12, 34, 56, 789};
  Aseta_Kisakellon_Lahde(Lue_Testikello, Ei_Odota);
  AIKAERO = 1000;
  oletuslaite.LiputC |= LAITE_C_KELLOLOKI;
  ASSERT_EQ(Komento(1287), 0);
  EXPECT_EQ(Postitetut(), (std::vector<Postitettu>{{WM_AIKA_NUMEROLLA, 'N' << 16, 45297789}}));
  EXPECT_EQ(Sisalto(Polku("kelloloki_20260509.log")), "N   12.34.57,789 + Lisäys \r\n");
}

// ---- Editing the row and its competitor ---------------------------------------------------

TEST_F(Aikarivikomennot, KaytettyaAikaaEiMuuteta) {
  K(k12_).Starttime = KELLO_10;
  ASSERT_NE(Rivi(37845670, k12_), nullptr);
  ASSERT_EQ(Komento(1281), 0);
  Postitetut();
  ASSERT_EQ(Komento(1171), 0);
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].text, "Ei saa muuttaa");
  EXPECT_EQ(vastaaja_.shown[0].caption, "Aika on sidottu");
  EXPECT_EQ(vastaaja_.shown[0].flags & MB_ICONWARNING, static_cast<UINT>(MB_ICONWARNING));
  EXPECT_TRUE(avatut_.empty());
  EXPECT_TRUE(Postitetut().empty());
}

TEST_F(Aikarivikomennot, AjanKorjausPaivittaaListanVainMuutoksesta) {
  ASSERT_NE(Rivi(37845670, k12_), nullptr);
  ASSERT_EQ(Komento(1171), 0);  // cancelled
  EXPECT_EQ(avatut_, (std::vector<std::string>{"AIKA_KORJAUS"}));
  EXPECT_TRUE(Postitetut().empty());

  pftest::OnDialog("AIKA_KORJAUS", [](HWND dialogi) {
    SetDlgItemText(dialogi, AIKAKORJAUS_AIKA, "10.31.00,0");
    pftest::Click(dialogi, IDOK);
  });
  ASSERT_EQ(Komento(1171), 0);
  EXPECT_EQ(Hae_Aikarivi(0)->aika, 37860000);
  EXPECT_EQ(Postitetut(), (std::vector<Postitettu>{Siirto(0, 0)}));
}

TEST_F(Aikarivikomennot, KilpailijanMuutosAvaaKortinRivinKilpailijalle) {
  EXPECT_EQ(Komento(1285), -1);  // no row
  ASSERT_NE(Rivi(KELLO_10), nullptr);
  EXPECT_EQ(Komento(1285), 0);
  EXPECT_TRUE(Postitetut().empty());
  Hae_Aikarivi(0)->kilpailija = static_cast<std::int16_t>(k13_);
  EXPECT_EQ(Komento(1285), 0);
  EXPECT_EQ(Postitetut(), (std::vector<Postitettu>{{WM_COMMAND, 1092, k13_}, Siirto(0, 0)}));
}

// ---- The next expected finisher ------------------------------------------------------------

TEST_F(Aikarivikomennot, HaeTulijaLaittaaSeuraavanOdotetunValitulleRiville) {
  const int k14 = Lisaa_Kilpailija(sarja_, 14, "Kolmas Kalle", 0);
  ASSERT_GE(k14, 0);
  K(k12_).Starttime = KELLO_10 + 60000;
  K(k13_).Starttime = KELLO_10 + 30000;
  K(k14).Starttime = KELLO_10;
  K(k14).Totaltime = 1800000;  // finished
  // 13 is already on the screen with a time: 12 comes next.
  ASSERT_NE(Rivi(37000000, k13_), nullptr);
  ASSERT_NE(Rivi(37100000), nullptr);
  valitun_rivin_sivupaikka = 0;
  ASSERT_EQ(Komento(40027), 0);
  EXPECT_EQ(Hae_Aikarivi(0)->kilpailija, k13_);
  EXPECT_EQ(Hae_Aikarivi(1)->kilpailija, k12_);
  EXPECT_NE(Hae_Aikarivi(1)->liput & RIVI_KAYTOSSA, 0);

  // Everyone finished or on the screen: nothing changes.
  K(k12_).Flags |= TILA_DNF | TILA_EI_LOPPUTULOSTA;
  Hae_Aikarivi(1)->kilpailija = -1;
  ASSERT_EQ(Komento(40027), 0);
  EXPECT_EQ(Hae_Aikarivi(1)->kilpailija, -1);
  EXPECT_EQ(Hae_Aikarivi(2), nullptr);
}

// ---- Clearing and tidying ---------------------------------------------------------------

TEST_F(Aikarivikomennot, IkkunanSiivousKysyyJaVieNakymanAlkuun) {
  for (int i = 0; i < 4; ++i) ASSERT_NE(Rivi(KELLO_10 + i * 1000), nullptr);
  ensimmainen_nakyva_rivi = 2;
  valitun_rivin_sivupaikka = 1;
  vastaaja_.Queue(IDNO);
  ASSERT_EQ(Komento(40573), 0);
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].text, "Ruudun ajat saavat hävitä?");
  EXPECT_EQ(Aikarivien_Maara(), 4);
  EXPECT_EQ(ensimmainen_nakyva_rivi, 0);
  EXPECT_EQ(valitun_rivin_sivupaikka, 0);

  ensimmainen_nakyva_rivi = 1;
  vastaaja_.Queue(IDYES);
  ASSERT_EQ(Komento(40573), 0);
  EXPECT_EQ(aikarivit, nullptr);
  EXPECT_EQ(ensimmainen_nakyva_rivi, 0);
}

TEST_F(Aikarivikomennot, SiivousPoistaaKaytetytJaKayttamattomat) {
  K(k12_).Starttime = KELLO_10;
  ASSERT_NE(Rivi(37845670, k12_), nullptr);
  ASSERT_EQ(Komento(1281), 0);  // applied
  ASSERT_NE(Rivi(37900000), nullptr);
  Ruutuaika* pois = Rivi(37950000);
  ASSERT_NE(pois, nullptr);
  pois->liput &= static_cast<std::uint8_t>(~RIVI_KAYTOSSA);
  ASSERT_NE(Rivi(38000000, k13_), nullptr);
  ensimmainen_nakyva_rivi = 1;
  valitun_rivin_sivupaikka = 2;
  ASSERT_EQ(Komento(1011), 0);
  std::vector<std::int32_t> ajat;
  for (const Ruutuaika* r = aikarivit; r != nullptr; r = r->seuraava) ajat.push_back(r->aika);
  EXPECT_EQ(ajat, (std::vector<std::int32_t>{37900000, 38000000}));
  EXPECT_EQ(ensimmainen_nakyva_rivi, 0);
  EXPECT_EQ(valitun_rivin_sivupaikka, 0);
  EXPECT_TRUE(vastaaja_.shown.empty());
}

// ---- Following and printing ---------------------------------------------------------------

TEST_F(Aikarivikomennot, SeurantaValitunRivinSarjalleTaiViimeisimmalle) {
  const int toinen = Tee_Testisarja("D21");
  ASSERT_GT(toinen, 0);
  ASSERT_EQ(Komento(1294), 0);  // no row, no class shown last
  EXPECT_TRUE(Postitetut().empty());
  viimeisin_sarja = toinen;
  ASSERT_EQ(Komento(1294), 0);
  ASSERT_NE(Rivi(KELLO_10), nullptr);
  ASSERT_EQ(Komento(1294), 0);
  Hae_Aikarivi(0)->kilpailija = static_cast<std::int16_t>(k12_);
  ASSERT_EQ(Komento(1294), 0);
  EXPECT_EQ(Postitetut(), (std::vector<Postitettu>{{WM_COMMAND, 1295, toinen},
                                                   {WM_COMMAND, 1295, toinen},
                                                   {WM_COMMAND, 1295, sarja_}}));
}

// The page header of the list with its date and clock at 9.5.2026 12.34.
const std::string AIKALISTAN_SIVUOTSIKKO = std::string(47, ' ') + "Tilanne" + std::string(17, ' ') + "9.5.2026\r\n" +
                                           std::string(47, ' ') + "-------" + std::string(20, ' ') + "12:34\r\n\r\n";

TEST_F(Aikarivikomennot, TyhjanAikalistanTulosteessaOtsikkoTyhjaRiviJaMainos) {
  Tulostustiedostoon();
  Kiintea_Kello();
  ASSERT_EQ(Komento(1340), 0);
  EXPECT_EQ(Tulostettu(), AIKALISTAN_SIVUOTSIKKO + "\r\nMainos\r\n\x0C");
  EXPECT_EQ(tulostusrivi, EI_ARKKIA);
}

TEST_F(Aikarivikomennot, AikalistanTulosteessaRivitJarjestyksessa) {
  Tulostustiedostoon();
  K(k12_).Starttime = KELLO_10;
  ASSERT_NE(Rivi(37845670, k12_, '1'), nullptr);
  ASSERT_EQ(Komento(1281), 0);
  ASSERT_NE(Rivi(37900000, -1, '2'), nullptr);
  ASSERT_NE(Perassa_Odottava(k13_), nullptr);
  Kiintea_Kello();
  // The built-in layout of the lines (no [Aikarivi]) at 10 pixels a character.
  struct Merkkileveys {
    int ennen = merkkileveys;
    ~Merkkileveys() { merkkileveys = ennen; }
  } palautus;
  merkkileveys = 10;
  Lue_Aikarivin_Asetukset(nullptr);
  ASSERT_EQ(Komento(1340), 0);
  EXPECT_EQ(Tulostettu(),
            AIKALISTAN_SIVUOTSIKKO +
            "\r\n"
            "  1:1 10.30.45,6=    12  Testi Teemu" + std::string(50, ' ') + "10.30.45,67" + std::string(17, ' ') +
            "10.00.\r\n"
            "  2:2 10.31.40,0\r\n"
            // The empty start time (column g) blanks the class code that shares its place.
            "  3:" + std::string(17, ' ') + "13  Toinen Tauno\r\n"
            "Mainos\r\n\x0C");
}

TEST_F(Aikarivikomennot, SarjanTuloksetValitunRivinKilpailijanSarjasta) {
  EXPECT_EQ(Komento(1286), -1);  // no row
  ASSERT_NE(Rivi(KELLO_10), nullptr);
  EXPECT_EQ(Komento(1286), 0);  // no competitor
  EXPECT_EQ(K(k12_).Rank, 0);
  // The class is ranked for its list.
  S().LiputA = SARJA_A_AJAN_MUKAAN_SIJOITUS;
  S().BestSeqFields_First = JARJESTYSKENTTA_TULOS;
  K(k12_).Starttime = K(k13_).Starttime = KELLO_10;
  K(k12_).Finishtime = KELLO_10 + 1900000;
  K(k13_).Finishtime = KELLO_10 + 1800000;
  Hae_Aikarivi(0)->kilpailija = static_cast<std::int16_t>(k12_);
  EXPECT_EQ(Komento(1286), 0);
  EXPECT_EQ(K(k13_).Rank, 1);
  EXPECT_EQ(K(k12_).Rank, 2);
}

}  // namespace
