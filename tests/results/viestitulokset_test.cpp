#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "boards/taulut.h"
#include "draws/parisprintti.h"
#include "frame/asetukset.h"
#include "network/verkkosanomat.h"
#include "platform/dialog.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "publish/striimi.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/viestijoukkueet.h"
#include "results/viestitulokset.h"
#include "splits/aikatietueet.h"
#include "support/kirjaava_ikkuna.h"
#include "support/testikansio.h"
#include "support/tietuesanomat.h"
#include "timing/historiaikkuna.h"
#include "timing/seurantaikkunat.h"

namespace {

// Times of day, ms.
constexpr std::uint32_t K10_00 = 36000000;
constexpr std::uint32_t K10_20 = 37200000;
constexpr std::uint32_t K10_41 = 38460000;
constexpr std::uint32_t K11_02 = 39720000;
constexpr std::uint32_t K10_45 = 38700000;
constexpr std::uint32_t K11_05 = 39900000;

using Viestikomento = Kirjattu_Viesti;

class Viestitulos : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    if (HasFatalFailure()) return;
    Nollaa_Globaalit();
    tarkkuus_ennen_ = Tarkkuus;
    Tarkkuus = '@';
    viesti_ = Tee_Testisarja("VIESTI");
    ASSERT_GE(viesti_, 1);
    Sarja& v = sarjat[viesti_];
    v.LiputB = SARJATYYPPI_VIESTIJOUKKUE;
    v.LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    v.BestSeqFields_First = 105;
    v.Legs = 3;
    v.Precision = '=';
    for (int n = 1; n <= 3; ++n) {
      const std::string koodi = "OS" + std::to_string(n);
      osuus_[n] = Tee_Testisarja(koodi.c_str());
      ASSERT_GE(osuus_[n], 1);
      Sarja& o = sarjat[osuus_[n]];
      o.LiputB = SARJATYYPPI_OSUUS;
      o.BestSeqFields_First = 105;
      o.Legnumber = static_cast<std::uint8_t>(n);
      o.Precision = '=';
    }
  }
  void TearDown() override {
    for (HWND* w : {&ikkuna_, &toinen_}) {
      if (*w != nullptr) DestroyWindow(*w);
      *w = nullptr;
    }
    Nollaa_Globaalit();
    Tarkkuus = tarkkuus_ennen_;
    pftest::Pump();
    kirjatut_viestit.clear();
    Kisatesti::TearDown();
  }
  static void Nollaa_Globaalit() {
    tietueiden_jako = false;
    verkkoon_jonotetut.clear();
    kiertolistaan_lisatty = 0;
    historiaikkuna = nullptr;
    historiavalinnat = 0;
    striimi_ikkuna = nullptr;
    striimi_tapahtumat = false;
    parisprintin_tilaikkuna = nullptr;
    kirjatut_viestit.clear();
  }

  Kilpailija& K(int karsina) { return *kilpailijat[karsina]; }

  // A team of the relay class: its own record (returned) and a record per
  // leg with the given finishes; a leg with finish 0 has no result. Each leg
  // starts at the previous one's finish and keeps a stored result that the
  // changeover must correct.
  int Joukkue(std::uint16_t tunnus, int numero, std::uint32_t lahto, std::vector<std::uint32_t> maalit) {
    const int t = Lisaa_Kilpailija(viesti_, numero, "Joukkue", 0);
    EXPECT_GE(t, 0);
    if (t < 0) return -1;
    K(t).TeamID = tunnus;
    K(t).Legno = 0;
    K(t).Starttime = lahto;
    std::uint32_t edellinen = lahto;
    for (std::size_t i = 0; i < maalit.size(); ++i) {
      const int n = static_cast<int>(i) + 1;
      const int o = Lisaa_Kilpailija(osuus_[n], numero, "Osuus", 0);
      EXPECT_GE(o, 0);
      if (o < 0) return -1;
      osuuksien_karsinat_[n] = o;
      K(o).TeamID = tunnus;
      K(o).Legno = static_cast<std::uint8_t>(n);
      K(o).Starttime = edellinen;
      K(o).Finishtime = maalit[i];
      K(o).Totaltime = maalit[i] != 0 ? 5000 : 0;
      if (maalit[i] != 0) edellinen = maalit[i];
    }
    return t;
  }

  HWND Ikkuna(const char* nimi) {
    HWND w = Luo_Testi_Ikkuna(nimi, Kirjaava_Proseduuri);
    EXPECT_NE(w, nullptr);
    return w;
  }
  // Makes the window the history window, with the list its lines go to.
  HWND Historialista(HWND ikkuna) {
    historiaikkuna = ikkuna;
    return CreateWindowEx(0, "LISTBOX", "", WS_CHILD, 0, 0, 400, 300, ikkuna,
                          reinterpret_cast<HMENU>(static_cast<UINT_PTR>(HISTORIA_LISTA)), nullptr, nullptr);
  }
  std::vector<Viestikomento> Komennot(HWND ikkuna) { return Ikkunan_Viestit(ikkuna, WM_COMMAND); }

  int viesti_ = 0;
  int osuus_[4] = {};
  int osuuksien_karsinat_[4] = {};
  char tarkkuus_ennen_ = 0;
  pftest::ScriptedResponder vastaaja_;  // the beep of a class turning complete
  HWND ikkuna_ = nullptr;
  HWND toinen_ = nullptr;
};

// ---- The team lookup -----------------------------------------------------------------------

TEST_F(Viestitulos, JoukkueenOsuudetLeginNumeronMukaan) {
  const int t = Joukkue(7, 11, K10_00, {K10_20, K10_41, K11_02});
  ASSERT_GE(t, 0);
  // A second runner of leg 2 and a leg beyond the asked ones stay out; a free slot with the id too.
  const int toinen = Lisaa_Kilpailija(osuus_[2], 12, "Toinen", 0);
  ASSERT_GE(toinen, 0);
  K(toinen).TeamID = 7;
  K(toinen).Legno = 2;
  const int vapaa = Lisaa_Kilpailija(osuus_[1], 13, "Vapaa", 0);
  ASSERT_GE(vapaa, 0);
  K(vapaa).TeamID = 7;
  K(vapaa).Legno = 1;
  K(vapaa).ClassID = 0;

  std::uint16_t osuudet[4] = {1, 1, 1, 1};
  EXPECT_EQ(Hae_Joukkueen_Osuudet(osuuksien_karsinat_[3], osuudet, 2), 3);
  EXPECT_EQ(osuudet[0], t);
  EXPECT_EQ(osuudet[1], osuuksien_karsinat_[1]);
  EXPECT_EQ(osuudet[2], osuuksien_karsinat_[2]);
  EXPECT_EQ(osuudet[3], 1);  // beyond n: untouched

  // Without a team id the table stays as it was.
  K(t).TeamID = 0;
  std::uint16_t ennallaan[2] = {5, 5};
  EXPECT_EQ(Hae_Joukkueen_Osuudet(t, ennallaan, 1), 0);
  EXPECT_EQ(ennallaan[0], 5);
  EXPECT_EQ(ennallaan[1], 5);
}

// ---- The team's result ---------------------------------------------------------------------

TEST_F(Viestitulos, OsuusajatVaihdoistaJaJoukkueenTulos) {
  const int t = Joukkue(1, 21, K10_00, {K10_20, K10_41, K11_02});
  ASSERT_GE(t, 0);
  K(t).Penalty = 5000;
  const std::uint32_t laskuri = muutoslaskuri;
  std::memset(muutetut_kilpailijat, 0, static_cast<std::size_t>(Maximi + 15) / 8);

  EXPECT_EQ(Laske_Viestin_Tulos(static_cast<std::uint16_t>(t)), 0);
  EXPECT_EQ(K(osuuksien_karsinat_[1]).Totaltime, 1200000);
  EXPECT_EQ(K(osuuksien_karsinat_[2]).Totaltime, 1260000);
  EXPECT_EQ(K(osuuksien_karsinat_[3]).Totaltime, 1260000);
  EXPECT_EQ(K(t).Totaltime, 3725000);
  EXPECT_EQ(K(t).Finishtime, K11_02);
  EXPECT_EQ(K(t).Rank, 1);
  EXPECT_EQ(K(t).Flags & (TILA_EI_LOPPUTULOSTA | TILA_ALUSTAVA_VIESTITULOS), 0u);
  // Three legs and the team stored a new result.
  EXPECT_GE(muutoslaskuri - laskuri, 4u);
  for (int n = 1; n <= 3; ++n) EXPECT_NE(Testaa_Bitti(muutetut_kilpailijat, osuuksien_karsinat_[n]), 0);
  EXPECT_NE(Testaa_Bitti(muutetut_kilpailijat, t), 0);
  EXPECT_EQ(kiertolistaan_lisatty, 1);

  // The same legs again: nothing changed, nothing announced.
  const std::uint32_t toinen_kerta = muutoslaskuri;
  EXPECT_EQ(Laske_Viestin_Tulos(static_cast<std::uint16_t>(t)), 0);
  EXPECT_EQ(K(t).Totaltime, 3725000);
  EXPECT_EQ(muutoslaskuri, toinen_kerta);
  EXPECT_EQ(kiertolistaan_lisatty, 1);
}

TEST_F(Viestitulos, OsuudenHyvitysJaTarkkuus) {
  // Leg 1 finishes at 10:20:00.9: cut to whole seconds; leg 2 has a credit of 3.5 s.
  const int t = Joukkue(1, 21, K10_00, {K10_20 + 900, K10_41, K11_02});
  ASSERT_GE(t, 0);
  K(osuuksien_karsinat_[2]).Penalty = 3500;
  EXPECT_EQ(Laske_Viestin_Tulos(static_cast<std::uint16_t>(t)), 0);
  EXPECT_EQ(K(osuuksien_karsinat_[1]).Totaltime, 1200000);
  EXPECT_EQ(K(osuuksien_karsinat_[2]).Totaltime, 1263000);
  EXPECT_EQ(K(osuuksien_karsinat_[3]).Totaltime, 1260000);
  EXPECT_EQ(K(t).Totaltime, 3723000);
}

TEST_F(Viestitulos, VirheellinenJoukkueJaaEnnalleen) {
  const int t = Joukkue(1, 21, K10_00, {K10_20, K10_41});
  ASSERT_GE(t, 0);
  K(t).Totaltime = 777;
  EXPECT_EQ(Laske_Viestin_Tulos(static_cast<std::uint16_t>(t)), -5);
  EXPECT_EQ(K(t).Totaltime, 777);
  EXPECT_EQ(K(osuuksien_karsinat_[1]).Totaltime, 5000);

  K(t).TeamID = 0;
  EXPECT_EQ(Laske_Viestin_Tulos(static_cast<std::uint16_t>(t)), -3);
  // A leg whose team has no team record.
  K(t).TeamID = 9;
  EXPECT_EQ(Laske_Viestin_Tulos(static_cast<std::uint16_t>(osuuksien_karsinat_[1])), -3);
  EXPECT_EQ(Laske_Viestin_Tulos(static_cast<std::uint16_t>(Kilpailijoita_Varattu())), -3);
  EXPECT_EQ(K(t).Totaltime, 777);
}

TEST_F(Viestitulos, AvoinOsuusAntaaAlustavanTuloksenIlmanIlmoituksia) {
  tietueiden_jako = true;
  const int t = Joukkue(1, 21, K10_00, {K10_20, 0, K11_02});
  ASSERT_GE(t, 0);
  K(t).Penalty = 5000;
  K(t).Rank = 4;
  K(osuuksien_karsinat_[3]).Starttime = K10_41;
  K(osuuksien_karsinat_[1]).Penalty = 2000;

  EXPECT_EQ(Laske_Viestin_Tulos(static_cast<std::uint16_t>(t)), 0);
  // 1 h 2 min from the start, the team's 5 s and leg 1's 2 s.
  EXPECT_EQ(K(t).Totaltime, 3727000);
  EXPECT_EQ(K(t).Finishtime, K11_02);
  EXPECT_EQ(K(t).Rank, 0);
  EXPECT_NE(K(t).Flags & TILA_ALUSTAVA_VIESTITULOS, 0u);
  EXPECT_EQ(kiertolistaan_lisatty, 0);
  EXPECT_TRUE(verkkoon_jonotetut.empty());

  // Leg 2 comes in: the finish stays, but the result is now final, placed and announced.
  K(osuuksien_karsinat_[2]).Finishtime = K10_41;
  K(osuuksien_karsinat_[2]).Totaltime = 5000;
  EXPECT_EQ(Laske_Viestin_Tulos(static_cast<std::uint16_t>(t)), 0);
  EXPECT_EQ(K(t).Totaltime, 3727000);
  EXPECT_EQ(K(t).Finishtime, K11_02);
  EXPECT_EQ(K(t).Flags & TILA_ALUSTAVA_VIESTITULOS, 0u);
  EXPECT_EQ(K(osuuksien_karsinat_[3]).Totaltime, 1260000);
  EXPECT_EQ(K(t).Rank, 1);
  EXPECT_EQ(kiertolistaan_lisatty, 1);
  ASSERT_EQ(verkkoon_jonotetut.size(), 1u);
  EXPECT_EQ(Kuvaa_Tietuesanoma(verkkoon_jonotetut[0]), "kilpailija Update VIESTI 21: 104 105 110");
}

TEST_F(Viestitulos, ViimeinenOsuusKesken) {
  const int t = Joukkue(1, 21, K10_00, {K10_20, 0, 0});
  ASSERT_GE(t, 0);
  K(t).Totaltime = 3600000;
  K(t).Finishtime = K11_02;
  K(t).Rank = 2;
  // One final leg; no status carried.
  EXPECT_EQ(Laske_Viestin_Tulos(static_cast<std::uint16_t>(t)), 1);
  EXPECT_EQ(K(t).Totaltime, 0);
  EXPECT_EQ(K(t).Finishtime, 0u);
  EXPECT_EQ(K(t).Rank, 0);
  EXPECT_EQ(K(t).Flags & TILA_ALUSTAVA_VIESTITULOS, 0u);
  EXPECT_NE(Testaa_Bitti(muutetut_kilpailijat, t), 0);
  EXPECT_EQ(kiertolistaan_lisatty, 0);
}

TEST_F(Viestitulos, HylattyOsuusHylkaaJoukkueenJaPoissaOlevaTekeePoissaolijan) {
  const int t = Joukkue(1, 21, K10_00, {K10_20, K10_41, K11_02});
  ASSERT_GE(t, 0);
  K(osuuksien_karsinat_[2]).Flags = TILA_DSQ | TILA_EI_LOPPUTULOSTA;
  // Leg 2 is out of the results while the last leg is in: the result is provisional.
  EXPECT_EQ(Laske_Viestin_Tulos(static_cast<std::uint16_t>(t)), 0);
  EXPECT_EQ(K(t).Flags & (TILA_DSQ | TILA_EI_LOPPUTULOSTA | TILA_DNS), TILA_DSQ | TILA_EI_LOPPUTULOSTA);
  EXPECT_NE(K(t).Flags & TILA_ALUSTAVA_VIESTITULOS, 0u);
  EXPECT_EQ(K(t).Rank, 0);
  // The count of the final legs (1) and of the marks carried (1).

  const int u = Joukkue(2, 22, K10_00, {K10_20, 0, 0});
  ASSERT_GE(u, 0);
  K(osuuksien_karsinat_[2]).Flags = TILA_NPS;
  EXPECT_EQ(Laske_Viestin_Tulos(static_cast<std::uint16_t>(u)), 2);
  EXPECT_EQ(K(u).Flags & (TILA_DNS | TILA_EI_LOPPUTULOSTA | TILA_NPS), TILA_DNS | TILA_EI_LOPPUTULOSTA);
}

struct Tilasiirto {
  std::uint32_t osuus, joukkue_ennen, joukkue_jalkeen;
  int siirretty;
};

TEST_F(Viestitulos, OsuudenTilaSiirtyyJoukkueelle) {
  const Tilasiirto tapaukset[] = {
      {0x00000100, 0x00000000, 0x00000100, 1},  // mass start
      {0x00001000, 0x00000000, 0x00001000, 1},  // outside
      {0x00000020, 0x00000000, 0x00000021, 1},  // DSQ
      {0x00000010, 0x00000000, 0x00000011, 1},  // DNF
      {0x00000002, 0x00000000, 0x00000002, 1},  // LAP
      {0x00000004, 0x00000000, 0x00000004, 1},  // CSP
      {0x00000040, 0x00000000, 0x00000041, 1},  // DNS
      {0x00000080, 0x00000000, 0x00000041, 1},  // NPS makes the team absent
      {0x00000040, 0x00000021, 0x00000021, 0},  // already out of the results
      {0x00000020, 0x00000020, 0x00000020, 0},  // already DSQ
      {0x00000030, 0x00000000, 0x00000031, 2},  // DSQ and DNF
      {0x00000031, 0x00000010, 0x00000031, 1},
      {0x06000201, 0x00000000, 0x00000000, 0},  // nothing else is carried
      {0x00000000, 0x04000041, 0x04000041, 0},  // nothing is cleared
  };
  const int t = Joukkue(1, 21, K10_00, {K10_20});
  ASSERT_GE(t, 0);
  const int o = osuuksien_karsinat_[1];
  for (const Tilasiirto& c : tapaukset) {
    K(o).Flags = c.osuus;
    K(t).Flags = c.joukkue_ennen;
    EXPECT_EQ(Siirra_Osuuden_Tila(o, t), c.siirretty) << std::hex << c.osuus << " " << c.joukkue_ennen;
    EXPECT_EQ(K(t).Flags, c.joukkue_jalkeen) << std::hex << c.osuus << " " << c.joukkue_ennen;
  }
}

TEST_F(Viestitulos, YhteislahtoMerkitaanOsuudelleJaJoukkueelle) {
  sarjat[viesti_].LiputA |= SARJA_A_YHTEISLAHTOJA;
  const int t = Joukkue(1, 21, K10_00, {K10_20, K10_41, K11_05});
  ASSERT_GE(t, 0);
  K(t).Penalty = 5000;
  const int o3 = osuuksien_karsinat_[3];
  // Leg 3 went off in the mass start at 10:45, 4 minutes after leg 2 came in.
  K(o3).Starttime = K10_45;
  K(o3).Totaltime = 1200700;
  Nollaa_Bitti(muutetut_kilpailijat, o3);

  EXPECT_EQ(Laske_Viestin_Tulos(static_cast<std::uint16_t>(t)), 0);
  EXPECT_NE(K(o3).Flags & TILA_YHTEISLAHTO, 0u);
  EXPECT_NE(Testaa_Bitti(muutetut_kilpailijat, o3), 0);
  EXPECT_NE(K(t).Flags & TILA_YHTEISLAHTO, 0u);
  EXPECT_EQ(K(o3).Totaltime, 1200700);  // its own result stands
  // 20 + 21 min from the changeovers and leg 3's 20 min; the team's credit is not added.
  EXPECT_EQ(K(t).Totaltime, 3660000);
  EXPECT_EQ(K(t).Finishtime, K11_05);

  // The next pass, with the team in the mass start, gives the same.
  EXPECT_EQ(Laske_Viestin_Tulos(static_cast<std::uint16_t>(t)), 0);
  EXPECT_EQ(K(t).Totaltime, 3660000);
}

TEST_F(Viestitulos, YhteislahdonJoukkueSummaaOsuuksienTulokset) {
  const int t = Joukkue(1, 21, K10_00, {K10_20, K10_41, K11_02});
  ASSERT_GE(t, 0);
  K(t).Flags = TILA_YHTEISLAHTO;
  K(t).Penalty = 5000;
  K(osuuksien_karsinat_[1]).Totaltime = 1200400;
  K(osuuksien_karsinat_[2]).Totaltime = 1260900;
  K(osuuksien_karsinat_[3]).Totaltime = 1199999;
  EXPECT_EQ(Laske_Viestin_Tulos(static_cast<std::uint16_t>(t)), 0);
  EXPECT_EQ(K(t).Totaltime, 3659000);
  EXPECT_EQ(K(osuuksien_karsinat_[2]).Totaltime, 1260900);
}

TEST_F(Viestitulos, ErillisetOsuudet) {
  sarjat[viesti_].LiputC |= SARJA_C_OSUUDET_ERILLAAN;
  const int t = Joukkue(1, 21, K10_00, {K10_20, K10_41, K11_02});
  ASSERT_GE(t, 0);
  K(osuuksien_karsinat_[1]).Totaltime = 1000000;
  K(osuuksien_karsinat_[2]).Totaltime = 1100000;
  K(osuuksien_karsinat_[3]).Totaltime = 1200000;
  EXPECT_EQ(Laske_Viestin_Tulos(static_cast<std::uint16_t>(t)), 0);
  EXPECT_EQ(K(t).Totaltime, 3300000);
  EXPECT_NE(K(t).Flags & TILA_ERILLINEN_OSUUSAIKA, 0u);
}

TEST_F(Viestitulos, SakotOsuudenTulokseenJaJoukkueelle) {
  for (int sarja : {viesti_, osuus_[1], osuus_[2], osuus_[3]}) {
    sarjat[sarja].Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
    sarjat[sarja].PenaltyBaseValue = 60;
  }
  tietueiden_jako = true;
  const int t = Joukkue(1, 21, K10_00, {K10_20, K10_41, K11_02});
  ASSERT_GE(t, 0);
  ASSERT_GE(Aseta_Aikatietue(osuuksien_karsinat_[1], 5000, 2, AT_OHILAUKAUKSET), 0);
  ASSERT_GE(Aseta_Aikatietue(osuuksien_karsinat_[3], 5000, 1, AT_OHILAUKAUKSET), 0);
  EXPECT_EQ(Laske_Viestin_Tulos(static_cast<std::uint16_t>(t)), 0);
  EXPECT_EQ(K(osuuksien_karsinat_[1]).Totaltime, 1320000);
  EXPECT_EQ(K(osuuksien_karsinat_[3]).Totaltime, 1320000);
  // The team's result is its time on the course; the misses of the last leg are kept.
  EXPECT_EQ(K(t).Totaltime, 3720000);
  EXPECT_EQ(K(t).Penalties_got, 1);
  ASSERT_EQ(verkkoon_jonotetut.size(), 1u);
  EXPECT_EQ(Kuvaa_Tietuesanoma(verkkoon_jonotetut[0]), "kilpailija Update VIESTI 21: 104 105 23 110");
}

// ---- The announcements -----------------------------------------------------------------------

TEST_F(Viestitulos, MaaliIlmoitetaanVerkkoonJaIkkunoille) {
  tietueiden_jako = true;
  ikkuna_ = Ikkuna("ViestiStriimi");
  toinen_ = Ikkuna("ViestiParisprintti");
  ASSERT_NE(ikkuna_, nullptr);
  ASSERT_NE(toinen_, nullptr);
  HWND lista = Historialista(ikkuna_);
  ASSERT_NE(lista, nullptr);
  striimi_ikkuna = ikkuna_;
  striimi_tapahtumat = true;
  historiavalinnat = HISTORIA_HYVITYKSET;
  parisprintin_tilaikkuna = toinen_;

  const int t = Joukkue(1, 21, K10_00, {K10_20, K10_41, K11_02});
  ASSERT_GE(t, 0);
  EXPECT_EQ(Laske_Viestin_Tulos(static_cast<std::uint16_t>(t)), 0);
  pftest::Pump();

  ASSERT_EQ(verkkoon_jonotetut.size(), 1u);
  EXPECT_EQ(Kuvaa_Tietuesanoma(verkkoon_jonotetut[0]), "kilpailija Update VIESTI 21: 104 105 110");
  EXPECT_EQ(kiertolistaan_lisatty, 1);
  EXPECT_EQ(SendMessage(lista, LB_GETCOUNT, 0, 0), 1);

  bool striimi = false;
  for (const Viestikomento& k : Komennot(ikkuna_)) striimi |= k.wParam == MAKEWPARAM(1855, 1);
  EXPECT_TRUE(striimi);
  const std::vector<Viestikomento> parisprintti = Komennot(toinen_);
  ASSERT_EQ(parisprintti.size(), 1u);
  EXPECT_EQ(parisprintti[0].wParam, MAKEWPARAM(1132, t));
  EXPECT_EQ(parisprintti[0].lParam, viesti_);
}

// The class's finish-follow window gets a finish notice naming the team and
// its class, so the team is highlighted there.
TEST_F(Viestitulos, MaaliseurantaSaaJoukkueenMaalinSarjanKanssa) {
  ikkuna_ = Ikkuna("ViestiMaaliseuranta");
  ASSERT_NE(ikkuna_, nullptr);
  sarjat[viesti_].FinishWindow = ikkuna_;
  const int t = Joukkue(1, 21, K10_00, {K10_20, K10_41, K11_02});
  ASSERT_GE(t, 0);
  EXPECT_EQ(Laske_Viestin_Tulos(static_cast<std::uint16_t>(t)), 0);
  pftest::Pump();
  sarjat[viesti_].FinishWindow = nullptr;
  const std::vector<Viestikomento> komennot = Komennot(ikkuna_);
  ASSERT_EQ(komennot.size(), 1u);
  EXPECT_EQ(komennot[0].wParam, MAKEWPARAM(1, t));
  EXPECT_EQ(komennot[0].lParam, viesti_);
}

TEST_F(Viestitulos, SuljetutValinnatEivatSaaIlmoituksia) {
  ikkuna_ = Ikkuna("ViestiHiljainen");
  ASSERT_NE(ikkuna_, nullptr);
  HWND lista = Historialista(ikkuna_);
  ASSERT_NE(lista, nullptr);
  // The windows are open but their options are off, and the network is off.
  striimi_ikkuna = ikkuna_;
  striimi_tapahtumat = false;
  historiavalinnat = HISTORIA_LAHDOT | HISTORIA_VALIAJAT;

  const int t = Joukkue(1, 21, K10_00, {K10_20, K10_41, K11_02});
  ASSERT_GE(t, 0);
  EXPECT_EQ(Laske_Viestin_Tulos(static_cast<std::uint16_t>(t)), 0);
  pftest::Pump();
  // Only the recent-events ring's notice, which the stream window gets always.
  const std::vector<Viestikomento> komennot = Komennot(ikkuna_);
  ASSERT_EQ(komennot.size(), 1u);
  EXPECT_EQ(komennot[0].wParam, WPARAM{50923424});
  EXPECT_EQ(SendMessage(lista, LB_GETCOUNT, 0, 0), 0);
  EXPECT_TRUE(verkkoon_jonotetut.empty());
  EXPECT_EQ(kiertolistaan_lisatty, 1);
}

// ---- Positions after a leg ---------------------------------------------------------------------

TEST_F(Viestitulos, SijaOsuudellaVainTaysistaJoukkueista) {
  const int a = Joukkue(1, 21, K10_00, {K10_20, K10_41, K11_02});
  const int b = Joukkue(2, 22, K10_00, {K10_20, K10_41, K11_02});
  const int c = Joukkue(3, 23, K10_00, {K10_20, K10_41, K11_02});
  const int d = Joukkue(4, 24, K10_00, {K10_20, K10_41, K11_02});
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  ASSERT_GE(c, 0);
  ASSERT_GE(d, 0);
  // Leg results in ms, legs 1 to 3 of each team (slots in order of creation).
  const std::int32_t tulokset[4][3] = {
      {600000, 660000, 720000},  // a: 21 min after leg 2
      {540000, 0, 600000},       // b: no leg-2 result
      {600000, 600000, 600000},  // c: 20 min after leg 2
      {300000, 300000, 300000},  // d: out of the results
  };
  for (int j = 0; j < 4; ++j) {
    const int joukkue = a + j * 4;
    ASSERT_EQ(K(joukkue).TeamID, j + 1);
    for (int n = 1; n <= 3; ++n) {
      ASSERT_EQ(K(joukkue + n).Legno, n);
      K(joukkue + n).Totaltime = tulokset[j][n - 1];
    }
  }
  K(d).Flags = TILA_DSQ | TILA_EI_LOPPUTULOSTA;

  std::int32_t paras = 0;
  EXPECT_EQ(Joukkueen_Sija_Osuudella(1230000, viesti_, 2, &paras), 2);
  EXPECT_EQ(paras, 1200000);
  EXPECT_EQ(Joukkueen_Sija_Osuudella(1260001, viesti_, 2, &paras), 3);
  EXPECT_EQ(Joukkueen_Sija_Osuudella(1200000, viesti_, 2, &paras), 1);
  // After leg 3 b still lacks leg 2 though its legs 1 and 3 make 19 min.
  EXPECT_EQ(Joukkueen_Sija_Osuudella(1980001, viesti_, 3, &paras), 3);
  EXPECT_EQ(paras, 1800000);
  // Outside the competition counts no more than out of the results.
  K(d).Flags = TILA_ULKOPUOLINEN;
  EXPECT_EQ(Joukkueen_Sija_Osuudella(1230000, viesti_, 2, &paras), 2);
  K(d).Flags = 0;
  EXPECT_EQ(Joukkueen_Sija_Osuudella(1230000, viesti_, 2, &paras), 3);
  EXPECT_EQ(paras, 600000);
}

TEST_F(Viestitulos, SijaOsuudellaIlmanJoukkueita) {
  std::int32_t paras = 0;
  EXPECT_EQ(Joukkueen_Sija_Osuudella(1230000, viesti_, 2, &paras), 1);
  EXPECT_EQ(paras, 86400001);
}

}  // namespace
