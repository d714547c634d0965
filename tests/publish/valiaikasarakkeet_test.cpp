// The multi-valued cells of HTML result rows: splits, laps and changeovers
// with their places and gaps, and the average column.
#include "publish/valiaikasarakkeet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "devices/vastaanotto.h"
#include "frame/kehys.h"
#include "frame/tilarivi.h"
#include "platform/profile.h"
#include "publish/html_otsikot.h"
#include "publish/html_sivu.h"
#include "publish/html_tulokset.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/listaasetukset.h"
#include "racedata/rivimallit.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostiedosto.h"
#include "splits/aikatietueet.h"
#include "splits/korkeushypyt.h"
#include "splits/valiaikapisteet.h"
#include "support/testikansio.h"

namespace {

constexpr std::uint32_t LAHTO = 36000000;  // 10:00:00
constexpr std::int32_t MIN = 60000;

class Valiaikasarakkeet : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    plussa_ = Plussaero, bonus_ = Bonusvajat, viestimaali_ = Viestimaali;
    Plussaero = '+', Bonusvajat = 1, Viestimaali = 0;
  }
  void TearDown() override {
    Plussaero = plussa_, Bonusvajat = bonus_, Viestimaali = viestimaali_;
    Kisatesti::TearDown();
  }
  int Luokka(const char* koodi) {
    const int s = Tee_Testisarja(koodi);
    EXPECT_GT(s, 0);
    return s;
  }
  // Split points at the distances; hidden ones by index.
  void Pisteet(int sarja, const std::vector<std::int32_t>& matkat, const std::vector<int>& piilossa = {}) {
    for (std::int32_t m : matkat) ASSERT_GE(Lisaa_Valiaikapiste(sarja, m, 1), 0);
    sarjat[sarja].Intermedpoints = static_cast<std::uint8_t>(matkat.size());
    for (int i : piilossa) sarjat[sarja].IntermedTable[i].Liput |= VALIAIKAPISTE_PIILOSSA;
  }
  // A competitor started at 10:00 with a finish after `tulos` ms (0 none).
  int Uusi(int sarja, int numero, std::int32_t tulos = 0, std::uint32_t tila = 0) {
    const int k = Lisaa_Kilpailija(sarja, numero, ("K" + std::to_string(numero)).c_str(), 0);
    EXPECT_GE(k, 0);
    Kilpailija* p = Kilpailija_Paikassa(k);
    p->Starttime = LAHTO;
    if (tulos > 0) p->Finishtime = LAHTO + static_cast<std::uint32_t>(tulos);
    p->Totaltime = tulos;
    p->Flags = tila;
    return k;
  }
  void Aika(int k, std::int32_t avain, std::int32_t kulunut, char tyyppi = AT_VALIAIKA) {
    ASSERT_GE(Aseta_Aikatietue(k, avain, LAHTO + static_cast<std::uint32_t>(kulunut), tyyppi), 0);
  }
  // A layout of one column of the field with the option bits and window.
  static Rivimalli Malli(int kentta, std::uint8_t optiot, int kierroksia = 0) {
    Rivimalli m{};
    m.sarakkeita = 1;
    m.sarake[0].kentta = static_cast<short>(kentta);
    m.sarake[0].merkit[0] = m.sarake[0].merkit[1] = '_';
    m.sarake[0].optiot = optiot;
    m.sarake[0].kierroksia = static_cast<short>(kierroksia);
    m.sarake[1].kentta = -1;
    return m;
  }
  // What the writer wrote into a new file.
  std::string Solut(const std::function<int(int)>& kirjoita, int* palautus = nullptr) {
    int tulos = 0;
    const std::string sisalto =
        Tulostiedoston_Sisalto(Polku("solut.html"), [&](int t) { tulos = kirjoita(t); });
    if (palautus != nullptr) *palautus = tulos;
    return sisalto;
  }

 private:
  char plussa_ = ' ';
  unsigned char bonus_ = 1, viestimaali_ = 0;
};

// ---- Splits ----------------------------------------------------------------------------------

TEST_F(Valiaikasarakkeet, ValiajatSijatJaErotPiilotettuLasketaanMuttaEiKirjoiteta) {
  const int h = Luokka("H21");
  Pisteet(h, {2500, 5000, 7500}, {1});
  const int a = Uusi(h, 1, 40 * MIN), b = Uusi(h, 2, 40 * MIN + 30000), c = Uusi(h, 3, 42 * MIN);
  Aika(a, 2500, 10 * MIN), Aika(a, 5000, 20 * MIN), Aika(a, 7500, 30 * MIN);
  Aika(b, 2500, 9 * MIN), Aika(b, 7500, 31 * MIN);
  Aika(c, 7500, 32 * MIN);
  const Rivimalli malli = Malli(204, SARAKEOPTIO_SIJA | SARAKEOPTIO_ERO);
  int n = 0;
  // Hidden 5 km is looked at (3) but has no cells.
  EXPECT_EQ(Solut([&](int t) { return Kirjoita_Valiaika_Sarakkeet(t, a, h, '=', 0, &malli, 0, 0); }, &n),
            "<td>10:00</td><td>2.</td><td>+1:00</td>"
            "<td>30:00</td><td>1.</td><td>+0</td>");
  EXPECT_EQ(n, 3);
  // A point not passed: no time, no place, the zero gap.
  EXPECT_EQ(Solut([&](int t) { return Kirjoita_Valiaika_Sarakkeet(t, c, h, '=', 0, &malli, 0, 0); }),
            "<td> - </td><td>-.</td><td>+0</td>"
            "<td>32:00</td><td>3.</td><td>+2:00</td>");
  // Only the point at the distance asked for.
  EXPECT_EQ(Solut([&](int t) { return Kirjoita_Valiaika_Sarakkeet(t, b, h, '=', 0, &malli, 0, 7500); }, &n),
            "<td>31:00</td><td>2.</td><td>+1:00</td>");
  EXPECT_EQ(n, 1);
}


// From the previous point: a leg after a point not passed is no leg; the
// finish item's place has no period; a DNS row has every part blank.
TEST_F(Valiaikasarakkeet, ValiajatEdellisestaJaMaaliosuus) {
  const int h = Luokka("H21");
  Pisteet(h, {2500, 7500});
  const int a = Uusi(h, 1, 40 * MIN), b = Uusi(h, 2, 40 * MIN + 30000), c = Uusi(h, 3, 42 * MIN);
  const int d = Uusi(h, 4, 0, TILA_DNS);
  Aika(a, 2500, 10 * MIN), Aika(a, 7500, 30 * MIN);
  Aika(b, 2500, 9 * MIN), Aika(b, 7500, 31 * MIN);
  Aika(c, 7500, 32 * MIN);
  Aika(d, 2500, 11 * MIN);
  const Rivimalli malli = Malli(204, SARAKEOPTIO_SIJA | SARAKEOPTIO_ERO | SARAKEOPTIO_EDELLISESTA);
  const struct {
    int kilpailija;
    const char* solut;
  } tapaukset[] = {
      // Legs 10:00 (B 9:00), 20:00 (B 22:00), to the finish 10:00 (B 9:30).
      {a, "<td>10:00</td><td>2.</td><td>+1:00</td><td>20:00</td><td>1.</td><td>+0</td>"
          "<td>10:00</td><td>2</td><td>+30</td>"},
      // 7.5 km after 2.5 km not passed is not a leg from the start.
      {c, "<td> - </td><td>-.</td><td>+0</td><td> - </td><td>-.</td><td>+0</td>"
          "<td>10:00</td><td>2</td><td>+30</td>"},
      {d, "<td> </td><td> </td><td> </td><td> </td><td> </td><td> </td>"
          "<td></td><td> </td><td> </td>"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.kilpailija);
    EXPECT_EQ(Solut([&](int f) { return Kirjoita_Valiaika_Sarakkeet(f, t.kilpailija, h, '=', 0, &malli, 0, 0); }),
              t.solut);
  }
}

// Penalty minutes from shooting are in every member's legs: a leg from the
// previous point is placed and its gap taken on the same footing, so the
// shooter with misses is not first beside a clean leg faster on that footing.
TEST_F(Valiaikasarakkeet, ValiajatEdellisestaSakotSamoinKaikille) {
  const int h = Luokka("AMP");
  sarjat[h].Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
  sarjat[h].ClassPenaltyPoints = 1, sarjat[h].PenaltyBaseValue = 60;
  Pisteet(h, {2500, 5000});
  const int a = Uusi(h, 1, 30 * MIN), b = Uusi(h, 2, 31 * MIN);
  Kilpailija_Paikassa(b)->Finishtime = LAHTO + 29 * MIN;
  Aika(a, 2500, 10 * MIN), Aika(a, 5000, 20 * MIN);
  // Two misses at 2.5 km: two penalty minutes from there on.
  Aika(b, 2500, 9 * MIN), Aika(b, 5000, 19 * MIN + 30000);
  ASSERT_GE(Aseta_Aikatietue(b, 2500, 2, AT_OHILAUKAUKSET), 0);
  const Rivimalli malli = Malli(204, SARAKEOPTIO_SIJA | SARAKEOPTIO_ERO | SARAKEOPTIO_EDELLISESTA);
  EXPECT_EQ(Solut([&](int f) { return Kirjoita_Valiaika_Sarakkeet(f, a, h, '=', 0, &malli, 0, 0); }),
            "<td>10:00</td><td>1.</td><td>+0</td><td>10:00</td><td>1.</td><td>+0</td>"
            "<td>10:00</td><td>2</td><td>+30</td>");
  EXPECT_EQ(Solut([&](int f) { return Kirjoita_Valiaika_Sarakkeet(f, b, h, '=', 0, &malli, 0, 0); }),
            "<td>9:00</td><td>2.</td><td>+1:00</td><td>10:30</td><td>2.</td><td>+30</td>"
            "<td>9:30</td><td>1</td><td>+0</td>");
}

// Place and gap in one part: the gap, a blank and the place in parentheses.
TEST_F(Valiaikasarakkeet, SijaJaEroSamassaOsassa) {
  const int h = Luokka("H21");
  Pisteet(h, {2500});
  const int a = Uusi(h, 1), b = Uusi(h, 2);
  Aika(a, 2500, 10 * MIN), Aika(b, 2500, 9 * MIN);
  const Rivimalli malli = Malli(204, SARAKEOPTIO_SIJA | SARAKEOPTIO_SIJA_JA_ERO | SARAKEOPTIO_ERO);
  EXPECT_EQ(Solut([&](int f) { return Kirjoita_Valiaika_Sarakkeet(f, a, h, '=', 0, &malli, 0, 0); }),
            "<td>10:00</td><td>+1:00 (2)</td>");
}

// Clock mode compares the times of day; in a lap race a point is its lap's passing.
TEST_F(Valiaikasarakkeet, KellonaikaJaKierroskisanPiste) {
  const int h = Luokka("H21");
  Pisteet(h, {2500});
  const int a = Uusi(h, 1), b = Uusi(h, 2);
  Kilpailija_Paikassa(b)->Starttime = LAHTO - MIN;
  Aika(a, 2500, 10 * MIN), Aika(b, 2500, 9 * MIN);
  const Rivimalli kello = Malli(204, SARAKEOPTIO_SIJA | SARAKEOPTIO_ERO | SARAKEOPTIO_KELLONAIKA);
  EXPECT_EQ(Solut([&](int f) { return Kirjoita_Valiaika_Sarakkeet(f, a, h, '=', 0, &kello, 0, 0); }),
            "<td>10:10:00</td><td>2.</td><td>+1:00</td>");
  // Laps of 1 km: the point at 2 km is lap 2; the last lap without a record is the finish.
  const int k = Luokka("K3");
  sarjat[k].LiputA |= SARJA_A_KIERROSLASKENTA;
  sarjat[k].TotalLaps = 3, sarjat[k].FirstLapLen = 1000, sarjat[k].LapLength = 1000, sarjat[k].LastLapLen = 1000;
  Pisteet(k, {2000, 3000});
  const int x = Uusi(k, 3, 16 * MIN), y = Uusi(k, 4, 14 * MIN);
  Aika(x, 1, 5 * MIN, AT_KIERROS), Aika(x, 2, 11 * MIN, AT_KIERROS);
  Aika(y, 1, 4 * MIN, AT_KIERROS), Aika(y, 2, 9 * MIN, AT_KIERROS);
  const Rivimalli malli = Malli(204, SARAKEOPTIO_SIJA | SARAKEOPTIO_ERO);
  EXPECT_EQ(Solut([&](int f) { return Kirjoita_Valiaika_Sarakkeet(f, x, k, '=', 0, &malli, 0, 0); }),
            "<td>11:00</td><td>2.</td><td>+2:00</td><td>16:00</td><td>2.</td><td>+2:00</td>");
}

// A class without split points or a table gets no cells.
TEST_F(Valiaikasarakkeet, IlmanPisteitaEiSoluja) {
  const int h = Luokka("H21");
  const int a = Uusi(h, 1, 40 * MIN);
  const Rivimalli malli = Malli(204, SARAKEOPTIO_SIJA);
  int n = -1;
  EXPECT_EQ(Solut([&](int f) { return Kirjoita_Valiaika_Sarakkeet(f, a, h, '=', 0, &malli, 0, 0); }, &n), "");
  EXPECT_EQ(n, 0);
  // Nor a leg to the finish, and the headings count none either.
  const Rivimalli valit = Malli(204, SARAKEOPTIO_SIJA | SARAKEOPTIO_EDELLISESTA);
  EXPECT_EQ(Solut([&](int f) { return Kirjoita_Valiaika_Sarakkeet(f, a, h, '=', 0, &valit, 0, 0); }), "");
  EXPECT_EQ(Laske_Sarakkeen_Solut(h, &valit, 0), 0);
  EXPECT_EQ(Solut([&](int f) { return Kirjoita_Sarakeotsikot_HTML(f, h, &valit); }, &n), "<tr class='SARJA'></tr>\r\n");
  EXPECT_EQ(n, 0);
}

// ---- Laps ------------------------------------------------------------------------------------

class Kierrossarakkeet : public Valiaikasarakkeet {
 protected:
  int Kierroskisa(int kierroksia) {
    const int s = Luokka("K10");
    sarjat[s].LiputA |= SARJA_A_KIERROSLASKENTA;
    sarjat[s].TotalLaps = static_cast<std::uint16_t>(kierroksia);
    return s;
  }
  // Laps at the elapsed times.
  void Kierrokset(int k, const std::vector<std::int32_t>& ajat) {
    int suurin = 0;
    for (std::size_t i = 0; i < ajat.size(); ++i)
      if (ajat[i] > 0) Aika(k, static_cast<std::int32_t>(i) + 1, ajat[i], AT_KIERROS), suurin = static_cast<int>(i) + 1;
    Kilpailija_Paikassa(k)->Rounds = static_cast<std::uint16_t>(suurin);
  }
};

// The last three of the most laps run: laps 8-10; a competitor with six
// laps gets three absent items.
TEST_F(Kierrossarakkeet, IkkunaNayttaaViimeisetKierrokset) {
  const int s = Kierroskisa(10);
  const int x = Uusi(s, 1), y = Uusi(s, 2), z = Uusi(s, 3);
  std::vector<std::int32_t> kymmenen, kymmenen_hitaammin, kuusi;
  for (int i = 1; i <= 10; ++i) kymmenen.push_back(i * 5 * MIN), kymmenen_hitaammin.push_back(i * 5 * MIN + 1000 * i);
  for (int i = 1; i <= 6; ++i) kuusi.push_back(i * 6 * MIN);
  Kierrokset(x, kymmenen_hitaammin);
  Kierrokset(y, kuusi);
  Kierrokset(z, kymmenen);
  const Rivimalli malli = Malli(205, SARAKEOPTIO_SIJA | SARAKEOPTIO_ERO, 3);
  int n = 0;
  EXPECT_EQ(Solut([&](int f) { return Kirjoita_Kierrosaika_Sarakkeet(f, x, s, '=', 0, &malli, 0); }, &n),
            "<td>40:08</td><td>2.</td><td>8</td><td>45:09</td><td>2.</td><td>9</td>"
            "<td>50:10</td><td>2.</td><td>10</td>");
  EXPECT_EQ(n, 3);
  EXPECT_EQ(Solut([&](int f) { return Kirjoita_Kierrosaika_Sarakkeet(f, y, s, '=', 0, &malli, 0); }),
            "<td> - </td><td>-</td><td>-</td><td> - </td><td>-</td><td>-</td><td> - </td><td>-</td><td>-</td>");
}

// A lap race without a lap count (a backyard ultra runs until one is left):
// the window's laps are headed, so each row has them too, as absent items.
TEST_F(Kierrossarakkeet, IkkunaIlmanKierrosmaaraaPysyyOtsikoidenTahdissa) {
  const int s = Kierroskisa(0);
  sarjat[s].Sporttype_Discipline = ALALAJI_BACKYARD_ULTRA;
  const int x = Uusi(s, 1);
  Kierrokset(x, {5 * MIN, 11 * MIN, 18 * MIN});
  const Rivimalli malli = Malli(205, SARAKEOPTIO_SIJA, 2);
  ASSERT_EQ(Laske_Sarakkeen_Solut(s, &malli, 0), 4);
  EXPECT_EQ(Solut([&](int f) { return Kirjoita_Kierrosaika_Sarakkeet(f, x, s, '=', 0, &malli, 0); }),
            "<td> - </td><td>-</td><td> - </td><td>-</td>");
}

// Lap by lap: a lap after a missing one is absent, not measured from the start.
TEST_F(Kierrossarakkeet, KierrosvalitPuuttuvanJalkeenPoissa) {
  const int s = Kierroskisa(4);
  const int x = Uusi(s, 1), y = Uusi(s, 2);
  Kierrokset(x, {5 * MIN, 11 * MIN, 0, 23 * MIN});
  Kierrokset(y, {4 * MIN, 9 * MIN, 15 * MIN, 21 * MIN});
  const Rivimalli malli = Malli(220, SARAKEOPTIO_SIJA | SARAKEOPTIO_ERO);
  EXPECT_EQ(Solut([&](int f) { return Kirjoita_Kierrosvali_Sarakkeet(f, x, s, '=', 0, &malli, 0); }),
            "<td>5:00</td><td>2.</td><td>+1:00</td><td>6:00</td><td>2.</td><td>+1:00</td>"
            "<td> - </td><td>-</td><td>-</td><td> - </td><td>-</td><td>-</td>");
}

// ---- Changeovers -----------------------------------------------------------------------------

LRESULT Paaikkuna(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_VASTAANOTTOTYO) return MsgVastaanottotyo(ikkuna, viesti, wParam, lParam);
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

TEST_F(Valiaikasarakkeet, VaihdotJaViestimaali) {
  const int v = Luokka("V3");
  Pisteet(v, {3000, 6000});
  sarjat[v].Leader = static_cast<std::uint32_t>(28 * MIN);
  const int a = Uusi(v, 1, 30 * MIN), b = Uusi(v, 2, 28 * MIN);
  Kilpailija_Paikassa(a)->Rank = 2;
  Aika(a, 3000, 9 * MIN), Aika(a, 6000, 20 * MIN);
  Aika(b, 3000, 10 * MIN), Aika(b, 6000, 19 * MIN);
  Viestimaali = 1;
  const Rivimalli malli = Malli(211, SARAKEOPTIO_SIJA | SARAKEOPTIO_ERO);
  EXPECT_EQ(Solut([&](int f) { return Kirjoita_Vaihto_Sarakkeet(f, a, v, '=', 0, &malli, 0); }),
            "<td>9:00</td><td>1.</td><td> 0</td><td>20:00</td><td>2.</td><td> 1:00</td>"
            "<td>30:00</td><td>2.</td><td> 2:00</td>");
  // From the previous changeover, the finish leg placed to the finish.
  const Rivimalli valit = Malli(211, SARAKEOPTIO_SIJA | SARAKEOPTIO_SIJA_JA_ERO | SARAKEOPTIO_EDELLISESTA);
  EXPECT_EQ(Solut([&](int f) { return Kirjoita_Vaihto_Sarakkeet(f, a, v, '=', 0, &valit, 0); }),
            "<td>9:00</td><td> 0 (1.)</td><td>11:00</td><td> 2:00 (2.)</td><td>10:00</td><td> 1:00 (2.)</td>");
}

// A changeover leg is the difference of the splits as shown: one member's
// 9:59.5 between splits 9:00.5 and 19:00 ties with another's 10:00, as the
// place counts it, instead of showing 9:59 beside the same place.
TEST_F(Valiaikasarakkeet, VaihtovaliTarkkuudenMukaisistaValiajoista) {
  const int v = Luokka("V3");
  Pisteet(v, {3000, 6000});
  const int a = Uusi(v, 1), b = Uusi(v, 2);
  Aika(a, 3000, 9 * MIN + 500), Aika(a, 6000, 19 * MIN);
  Aika(b, 3000, 9 * MIN), Aika(b, 6000, 19 * MIN);
  const Rivimalli valit = Malli(211, SARAKEOPTIO_SIJA | SARAKEOPTIO_EDELLISESTA);
  EXPECT_EQ(Solut([&](int f) { return Kirjoita_Vaihto_Sarakkeet(f, a, v, '=', 0, &valit, 0); }),
            "<td>9:00</td><td>1.</td><td>10:00</td><td>1.</td><td>-</td><td>-</td>");
  EXPECT_EQ(Solut([&](int f) { return Kirjoita_Vaihto_Sarakkeet(f, b, v, '=', 0, &valit, 0); }),
            "<td>9:00</td><td>1.</td><td>10:00</td><td>1.</td><td>-</td><td>-</td>");
}

// From the online-list writer's thread the status bar and the beep go to the
// user-interface thread, once for each list however many rows lack points.
TEST_F(Valiaikasarakkeet, EiPisteitaIlmoitetaanKayttoliittymassaKerranListassa) {
  pftest::ScriptedResponder vastaaja;
  const HWND ikkuna = Luo_Testi_Ikkuna("VaihtoPaaikkuna", Paaikkuna);
  ASSERT_NE(ikkuna, nullptr);
  const HWND ennen = paaikkuna;
  paaikkuna = ikkuna;
  ASSERT_EQ(Luo_Tilarivi(ikkuna), 1);
  const int v = Luokka("V3");
  const int a = Uusi(v, 1, 30 * MIN), b = Uusi(v, 2, 31 * MIN);
  const Rivimalli malli = Malli(211, SARAKEOPTIO_SIJA);
  std::string kirjoitettu;
  std::thread saie([&] {
    // Two lists to one file, the first with two rows of the class.
    for (int lista = 0; lista < 2; ++lista) {
      kirjoitettu += Tulostiedoston_Sisalto(Polku("lista.html"), [&](int f) {
        Kirjoita_Html_Head(f, nullptr, "Tulostus", 1);
        Kirjoita_Vaihto_Sarakkeet(f, a, v, '=', 0, &malli, 0);
        if (lista == 0) Kirjoita_Vaihto_Sarakkeet(f, b, v, '=', 0, &malli, 0);
      });
    }
  });
  saie.join();
  // Each row keeps the one blank cell its heading has for such a class.
  ASSERT_EQ(Laske_Sarakkeen_Solut(v, &malli, 0), 1);
  const std::string kaksi = "<td> </td><td> </td>";
  EXPECT_NE(kirjoitettu.find(kaksi), std::string::npos);
  std::size_t soluja = 0;
  for (std::size_t i = kirjoitettu.find("<td"); i != std::string::npos; i = kirjoitettu.find("<td", i + 1)) ++soluja;
  EXPECT_EQ(soluja, 3u);
  // Nothing shown until the user-interface thread runs its queue.
  EXPECT_EQ(pftest::StatusText(tilarivi, 4), "");
  EXPECT_TRUE(vastaaja.shown.empty());
  pftest::Pump();
  Aja_Vastaanottojono();
  EXPECT_EQ(pftest::StatusText(tilarivi, 4), "Ei väliaikapisteitä");
  int piippauksia = 0;
  for (const Prompt& p : vastaaja.shown) piippauksia += p.kind == PromptKind::Beep ? 1 : 0;
  EXPECT_EQ(piippauksia, 2);
  DestroyWindow(ikkuna);
  pftest::Pump();
  tilarivi = nullptr;
  paaikkuna = ennen;
}

// ---- Average ---------------------------------------------------------------------------------

TEST_F(Valiaikasarakkeet, KeskiarvoValiajoistaVaiheistaJaKierroksista) {
  const int h = Luokka("H21");
  Pisteet(h, {2500, 5000, 7500});
  const int a = Uusi(h, 1), tyhja = Uusi(h, 2);
  Aika(a, 2500, 10 * MIN), Aika(a, 5000, 21 * MIN);
  const int b = Luokka("BU");
  sarjat[b].Sporttype_Discipline = ALALAJI_BACKYARD_ULTRA;
  const int c = Uusi(b, 3);
  // Stages of 50:00 and 55:00; a stage without its end does not count.
  ASSERT_GE(Aseta_Aikatietue(c, 1, LAHTO, AT_SEKTORIN_ALKU), 0);
  ASSERT_GE(Aseta_Aikatietue(c, 1, LAHTO + 50 * MIN, AT_SEKTORIN_LOPPU), 0);
  ASSERT_GE(Aseta_Aikatietue(c, 2, LAHTO + 60 * MIN, AT_SEKTORIN_ALKU), 0);
  ASSERT_GE(Aseta_Aikatietue(c, 2, LAHTO + 115 * MIN, AT_SEKTORIN_LOPPU), 0);
  ASSERT_GE(Aseta_Aikatietue(c, 3, LAHTO + 120 * MIN, AT_SEKTORIN_ALKU), 0);
  const struct {
    int kilpailija, sarja;
    const char* teksti;
  } tapaukset[] = {
      {a, h, "10:30"},     // 21:00 over two splits
      {tyhja, h, "0"},     // no splits
      {c, b, "52:30"},     // (50:00 + 55:00) / 2
  };
  for (const auto& t : tapaukset) {
    char teksti[20];
    std::memset(teksti, 'z', sizeof teksti);
    const int n = Keskiarvo_Sarake(t.kilpailija, t.sarja, teksti, '=', 0, 0);
    EXPECT_EQ(std::string(teksti), t.teksti);
    EXPECT_EQ(n, static_cast<int>(std::strlen(t.teksti)));
  }
}


// ---- Controls, stages and sectors ------------------------------------------------------------

class Rastisarakkeet : public Valiaikasarakkeet {
 protected:
  void SetUp() override {
    Valiaikasarakkeet::SetUp();
    s_ = Luokka("R1");
    Kopioi_Teksti_Kenttaan(sarjat[s_].ClassTrack, "Rata A", sizeof sarjat[s_].ClassTrack);
    ASSERT_TRUE(WritePrivateProfileString("RADAT", "Rata A", "(31);(32);(33);", ini_polku));
    x_ = Uusi(s_, 1, 20 * MIN), y_ = Uusi(s_, 2, 18 * MIN + 30000), z_ = Uusi(s_, 3);
    Aika(x_, 1, 4 * MIN, AT_RASTI), Aika(x_, 2, 9 * MIN, AT_RASTI), Aika(x_, 3, 15 * MIN, AT_RASTI);
    // A key past the course's controls (and past any fixed table).
    Aika(x_, 50, 16 * MIN, AT_RASTI);
    Aika(y_, 1, 5 * MIN, AT_RASTI), Aika(y_, 3, 14 * MIN, AT_RASTI);
  }
  void TearDown() override {
    WritePrivateProfileString(nullptr, nullptr, nullptr, ini_polku);
    Valiaikasarakkeet::TearDown();
  }
  int s_ = -1, x_ = -1, y_ = -1, z_ = -1;
};

TEST_F(Rastisarakkeet, RastiajatJaRastivalit) {
  const std::uint8_t SE = SARAKEOPTIO_SIJA | SARAKEOPTIO_ERO;
  const struct {
    int kilpailija;
    std::uint8_t optiot;
    int ikkuna;
    const char* solut;
  } tapaukset[] = {
      // Controls 1-3 of the course; control 50 never shows.
      {x_, SE, 0, "<td>4:00</td><td>1.</td><td>0</td><td>9:00</td><td>1.</td><td>0</td>"
                  "<td>15:00</td><td>2.</td><td>1:00</td>"},
      {y_, SE, 0, "<td>5:00</td><td>2.</td><td>1:00</td><td> - </td><td>-</td><td>-</td>"
                  "<td>14:00</td><td>1.</td><td>0</td>"},
      {x_, SE, 2, "<td>9:00</td><td>1.</td><td>0</td><td>15:00</td><td>2.</td><td>1:00</td>"},
      // Legs, the finish after the last control; none after a control missed.
      {x_, SE | SARAKEOPTIO_EDELLISESTA, 0,
       "<td>4:00</td><td>1.</td><td>+0</td><td>5:00</td><td>1.</td><td>+0</td>"
       "<td>6:00</td><td>1.</td><td>+0</td><td>5:00</td><td>2.</td><td>+30</td>"},
      {y_, SE | SARAKEOPTIO_EDELLISESTA, 0,
       "<td>5:00</td><td>2.</td><td>+1:00</td><td> - </td><td>-</td><td>-</td><td> - </td><td>-</td><td>-</td>"
       "<td>4:30</td><td>1.</td><td>+0</td>"},
      // Nothing punched: every control is an absent item, in line with the headings.
      {z_, SE, 0, "<td> - </td><td>-</td><td>-</td><td> - </td><td>-</td><td>-</td><td> - </td><td>-</td><td>-</td>"},
      // The window counts back from the last control, as the headings do.
      {y_, SE | SARAKEOPTIO_EDELLISESTA, 1, "<td> - </td><td>-</td><td>-</td><td>4:30</td><td>1.</td><td>+0</td>"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(std::to_string(t.kilpailija) + " " + std::to_string(t.optiot) + " " + std::to_string(t.ikkuna));
    const Rivimalli malli = Malli(234, t.optiot, t.ikkuna);
    EXPECT_EQ(Solut([&](int f) {
                return (t.optiot & SARAKEOPTIO_EDELLISESTA)
                           ? Kirjoita_Rastivali_Sarakkeet(f, t.kilpailija, s_, '=', 0, &malli, 0)
                           : Kirjoita_Rastiaika_Sarakkeet(f, t.kilpailija, s_, '=', 0, &malli, 0);
              }),
              t.solut);
  }
}

TEST_F(Valiaikasarakkeet, EtappiajatOmassaSarjassa) {
  const int b = Luokka("BU");
  sarjat[b].Sporttype_Discipline = ALALAJI_BACKYARD_ULTRA;
  const int a = Uusi(b, 1), c = Uusi(b, 2);
  const auto vaihe = [](int k, int n, std::int32_t alku, std::int32_t kesto) {
    ASSERT_GE(Aseta_Aikatietue(k, n, LAHTO + static_cast<std::uint32_t>(alku), AT_SEKTORIN_ALKU), 0);
    ASSERT_GE(Aseta_Aikatietue(k, n, LAHTO + static_cast<std::uint32_t>(alku + kesto), AT_SEKTORIN_LOPPU), 0);
  };
  vaihe(a, 1, 0, 50 * MIN), vaihe(a, 2, 60 * MIN, 52 * MIN), vaihe(a, 3, 120 * MIN, 55 * MIN);
  vaihe(c, 1, 0, 48 * MIN), vaihe(c, 2, 60 * MIN, 53 * MIN);
  Kilpailija_Paikassa(a)->Parts = 3, Kilpailija_Paikassa(c)->Parts = 2;
  const Rivimalli malli = Malli(210, SARAKEOPTIO_SIJA | SARAKEOPTIO_ERO);
  EXPECT_EQ(Solut([&](int f) { return Kirjoita_Etappitulos_Sarakkeet(f, c, b, '=', 0, &malli, 0); }),
            "<td>48:00</td><td>1.</td><td>0</td><td>53:00</td><td>2.</td><td>1:00</td>"
            "<td> - </td><td>-</td><td>-</td>");
  const Rivimalli ikkuna = Malli(210, SARAKEOPTIO_SIJA, 1);
  EXPECT_EQ(Solut([&](int f) { return Kirjoita_Etappitulos_Sarakkeet(f, a, b, '=', 0, &ikkuna, 0); }),
            "<td>55:00</td><td>1.</td>");
}

// The fastest one's gap is its lead over the next best.
TEST_F(Valiaikasarakkeet, SektoriajatMuihinVerrattuna) {
  const int h = Luokka("H21");
  Pisteet(h, {2500, 5000});
  sarjat[h].IntermedTable[0].Sektori = 'P';
  sarjat[h].IntermedTable[1].Sektori = 'K';
  sarjat[h].Sector = 'V';
  const int a = Uusi(h, 1, 40 * MIN), b = Uusi(h, 2, 41 * MIN), c = Uusi(h, 3);
  Kilpailija_Paikassa(a)->Rank = 1, Kilpailija_Paikassa(b)->Rank = 2;
  Aika(a, 2500, 10 * MIN), Aika(a, 5000, 25 * MIN);
  Aika(b, 2500, 11 * MIN), Aika(b, 5000, 24 * MIN);
  Aika(c, 2500, 12 * MIN);
  const Rivimalli malli = Malli(212, SARAKEOPTIO_SIJA | SARAKEOPTIO_ERO);
  EXPECT_EQ(Solut([&](int f) { return Kirjoita_Sektoriaika_Sarakkeet(f, a, h, '=', 0, &malli, 0); }),
            "<td>10:00</td><td>1.</td><td>+1:00</td><td>15:00</td><td>2.</td><td>+2:00</td>"
            "<td>15:00</td><td>1.</td><td>+2:00</td>");
  // Without a time at a sector every part is empty.
  EXPECT_EQ(Solut([&](int f) { return Kirjoita_Sektoriaika_Sarakkeet(f, c, h, '=', 0, &malli, 0); }),
            "<td>12:00</td><td>3.</td><td>+2:00</td><td></td><td></td><td></td><td></td><td></td><td></td>");
}


// Run, workout and penalty per station; from the previous passing with bit 32.
TEST_F(Valiaikasarakkeet, HyroxAsemat) {
  const int h = Luokka("HYR");
  sarjat[h].Lajin_Tietuetyyppi = TIETUETYYPPI_HYROX;
  sarjat[h].HyroxPhase = 2;
  sarjat[h].Distance = 1000;
  const int a = Uusi(h, 1);
  Aika(a, 1000, 5 * MIN, AT_ASEMALLE), Aika(a, 1000, 9 * MIN, AT_ASEMALTA);
  ASSERT_GE(Aseta_Aikatietue(a, 1000, 30000, AT_ASEMASAKKO), 0);
  Aika(a, 2000, 14 * MIN, AT_ASEMALLE);
  const struct {
    std::uint8_t optiot;
    const char* solut;
  } tapaukset[] = {
      {SARAKEOPTIO_SIJA | SARAKEOPTIO_ERO,
       "<td> 5.00</td><td> 9.00</td><td> 30</td><td> 14.00</td><td> - </td><td> - </td>"},
      {SARAKEOPTIO_SIJA | SARAKEOPTIO_SIJA_JA_ERO | SARAKEOPTIO_EDELLISESTA,
       "<td> 5.00</td><td> 4.00( 30)</td><td> 5.00</td><td> - ( - )</td>"},
      // The run left out.
      {SARAKEOPTIO_EI_AIKAA | SARAKEOPTIO_SIJA, "<td> 9.00</td><td> - </td>"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.optiot);
    const Rivimalli malli = Malli(239, t.optiot);
    EXPECT_EQ(Solut([&](int f) { return Kirjoita_Hyrox_Sarakkeet(f, a, h, '=', 0, &malli, 0); }), t.solut);
  }
}


// Through the result row: the split cells line up with the heading's count.
TEST_F(Valiaikasarakkeet, TulosrivillaSolujaYhtaMontaKuinOtsikoissa) {
  const int h = Luokka("H21");
  Pisteet(h, {2500, 5000, 7500}, {1});
  const int a = Uusi(h, 1, 40 * MIN);
  Aika(a, 2500, 10 * MIN), Aika(a, 7500, 30 * MIN);
  Rivimalli malli = Malli(204, SARAKEOPTIO_SIJA | SARAKEOPTIO_ERO | SARAKEOPTIO_EDELLISESTA);
  malli.sarake[1].kentta = 99;
  malli.sarake[1].merkit[0] = malli.sarake[1].merkit[1] = '_';
  malli.sarakkeita = 2;
  malli.sarake[2].kentta = -1;
  // Two shown points and the finish, three parts each, at the class's tenths.
  ASSERT_EQ(Laske_Sarakkeen_Solut(h, &malli, 0), 9);
  const std::string rivi = Solut([&](int f) { return Kirjoita_Tulosrivi_HTML(f, a, h, 1, &malli, 2, 0, 1, 40 * MIN, 4000); });
  EXPECT_EQ(rivi,
            "<tr class='PARITON'><td>10:00.0</td><td>1.</td><td>+0</td><td>20:00.0</td><td>1.</td><td>+0</td>"
            "<td>10:00.0</td><td>1</td><td>+0</td><td>K1</td></tr>\r\n");
}


// ---- Attempts --------------------------------------------------------------------------------

TEST_F(Valiaikasarakkeet, YrityksetSoluittainTuloksenYritysLihavoituna) {
  const int p = Luokka("PITUUS");
  sarjat[p].Sporttype_Family = LAJI_YLEISURHEILU;
  sarjat[p].Sporttype_Discipline = ALALAJI_PITUUSHYPPY;
  sarjat[p].Kierroksia = 4;
  const int a = Uusi(p, 1);
  const auto yritys = [&](int n, std::uint16_t tulos, std::uint16_t merkki) {
    std::memcpy(Kilpailija_Paikassa(a)->Yritykset + 4 * (n - 1), &tulos, 2);
    std::memcpy(Kilpailija_Paikassa(a)->Yritykset + 4 * (n - 1) + 2, &merkki, 2);
  };
  yritys(1, 612, MERKKI_ONNISTUI), yritys(2, 0, MERKKI_RIKKO), yritys(3, 645, MERKKI_ONNISTUI);
  yritys(4, 0, MERKKI_OHITETTU);
  Kilpailija_Paikassa(a)->Totaltime = 645;
  const Rivimalli malli = Malli(216, 0);
  EXPECT_EQ(Solut([&](int f) { return Kirjoita_Yrityssarja_Sarakkeet(f, a, p, '=', 0, &malli, 0); }),
            "<td> 6.12</td><td>x</td><td><b> 6.45</b></td><td>-</td>");
  EXPECT_EQ(Solut([&](int f) { return Kirjoita_Yrityssarja_Sarakkeet(f, a, p, '=', 1, &malli, 0); }),
            "<td><b> 6.12</b></td><td><b>x</b></td><td><b> 6.45</b></td><td><b>-</b></td>");
  // A class count above the record's 8 attempts writes 8 cells.
  sarjat[p].Kierroksia = 12;
  EXPECT_EQ(Solut([&](int f) { return Kirjoita_Yrityssarja_Sarakkeet(f, a, p, '=', 0, &malli, 0); }),
            "<td> 6.12</td><td>x</td><td><b> 6.45</b></td><td>-</td><td> </td><td> </td><td> </td><td> </td>");
  const int h = Luokka("H21");
  const int b = Uusi(h, 2, 30 * MIN);
  EXPECT_EQ(Solut([&](int f) { return Kirjoita_Yrityssarja_Sarakkeet(f, b, h, '=', 0, &malli, 0); }), "<td>--</td>");
}


// ---- Heat results ----------------------------------------------------------------------------

// Per round the athlete's result where it ran: a part class, or the heat of a
// round that holds it; a part class without the athlete gives empty parts.
TEST_F(Valiaikasarakkeet, EratuloksetKierroksittain) {
  const int yht = Luokka("YHT");
  sarjat[yht].LiputB |= 2u << SARJA_B_YKSILON_KOHDISTUS_SIIRTO;  // the same athlete by bib
  const int osa1 = Luokka("OSA1"), osa2 = Luokka("OSA2");
  for (int o : {osa1, osa2}) sarjat[o].SumClass = sarjat[yht].Cluniqid;
  int erat[2] = {};
  for (int i = 0; i < 2; ++i) {
    erat[i] = Luokka(i == 0 ? "ERA1" : "ERA2");
    Sarja& era = sarjat[erat[i]];
    era.SumClass = sarjat[yht].Cluniqid, era.ClassGroup = 3;
    era.LiputA |= SARJA_A_ERAMUOTOINEN | SARJA_A_AJAN_MUKAAN_SIJOITUS;
    era.LiputB = (era.LiputB & ~SARJA_B_ERAN_TASO_MASKI) | (ERATASO_ALKUERA << SARJA_B_ERAN_TASO_SIIRTO);
  }
  sarjat[osa1].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
  sarjat[osa1].Leader = static_cast<std::uint32_t>(9 * MIN + 30000);
  sarjat[erat[1]].Leader = static_cast<std::uint32_t>(12 * MIN);
  const int rivi = Uusi(yht, 7, 22 * MIN);
  const int o1 = Uusi(osa1, 7, 10 * MIN), e2 = Uusi(erat[1], 7, 12 * MIN);
  Uusi(erat[0], 8, 11 * MIN);
  Kilpailija_Paikassa(o1)->Rank = 2, Kilpailija_Paikassa(e2)->Rank = 1;
  const Rivimalli malli = Malli(210, SARAKEOPTIO_SIJA | SARAKEOPTIO_ERO);
  const std::string kaikki =
      "<td> 10.00</td><td>2.</td><td>+30</td><td></td><td></td><td></td><td> 12.00</td><td>1.</td><td>+0</td>";
  int n = 0;
  EXPECT_EQ(Solut([&](int f) { return Kirjoita_Eratulos_Sarakkeet(f, rivi, yht, '=', 0, &malli, 0, nullptr, 0); }, &n),
            kaikki);
  EXPECT_EQ(n, 3);
  // An athlete in none of the heats of a round still has that round's cells,
  // as many as the headings count.
  const int vain_osa = Uusi(yht, 9, 10 * MIN);
  Uusi(osa1, 9, 10 * MIN);
  ASSERT_EQ(Laske_Sarakkeen_Solut(yht, &malli, 0), 9);
  EXPECT_EQ(
      Solut([&](int f) { return Kirjoita_Eratulos_Sarakkeet(f, vain_osa, yht, '=', 0, &malli, 0, nullptr, 0); }, &n),
      "<td> 10.00</td><td>-</td><td>+30</td><td></td><td></td><td></td><td></td><td></td><td></td>");
  EXPECT_EQ(n, 3);
  // Without a file into the caller's buffer: whole rounds up to its room.
  const struct {
    int koko;
    const char* teksti;
  } puskurit[] = {
      {20, ""},  // not even the first round with its NUL
      {39, "<td> 10.00</td><td>2.</td><td>+30</td>"},
      {65, "<td> 10.00</td><td>2.</td><td>+30</td>"},  // the second round lacks room for its NUL
      {66, "<td> 10.00</td><td>2.</td><td>+30</td><td></td><td></td><td></td>"},
      {200, "<td> 10.00</td><td>2.</td><td>+30</td><td></td><td></td><td></td><td> 12.00</td><td>1.</td><td>+0</td>"},
  };
  for (const auto& p : puskurit) {
    SCOPED_TRACE(p.koko);
    std::vector<char> puskuri(static_cast<std::size_t>(p.koko), 'z');
    EXPECT_EQ(Kirjoita_Eratulos_Sarakkeet(EI_TULOSTIEDOSTOA, rivi, yht, '=', 0, &malli, 0, puskuri.data(), p.koko),
              static_cast<int>(std::strlen(p.teksti)));
    EXPECT_EQ(std::string(puskuri.data()), p.teksti);
  }
}


// ---- Splits as one run of text ---------------------------------------------------------------

TEST_F(Valiaikasarakkeet, ValiaikasolutTekstinaKokonaisinKohdin) {
  const int h = Luokka("H21");
  Pisteet(h, {2500, 5000, 7500}, {1});
  const int a = Uusi(h, 1), b = Uusi(h, 2), d = Uusi(h, 3, 0, TILA_NPS);
  Aika(a, 2500, 10 * MIN + 400), Aika(a, 5000, 20 * MIN);
  Aika(b, 2500, 9 * MIN);
  Aika(d, 7500, 30 * MIN);
  const struct {
    int kilpailija, sijat, koko;
    const char* teksti;
  } tapaukset[] = {
      {a, 1, 100, "10:00 (2.)&nbsp;&nbsp; - (-)&nbsp;&nbsp;"},
      {a, 0, 100, "10:00&nbsp;&nbsp; - &nbsp;&nbsp;"},
      {a, 1, 30, "10:00 (2.)&nbsp;&nbsp;"},  // the second entry does not fit
      {a, 1, 22, ""},                        // nor the first with its NUL
      {d, 1, 100, ""},                       // not allowed to start
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(std::to_string(t.kilpailija) + " " + std::to_string(t.koko));
    std::vector<char> puskuri(static_cast<std::size_t>(t.koko), 'z');
    EXPECT_EQ(Valiaikasolut_Html(puskuri.data(), t.koko, t.kilpailija, h, '=', t.sijat),
              static_cast<int>(std::strlen(t.teksti)));
    EXPECT_EQ(std::string(puskuri.data()), t.teksti);
  }
}


// A bar jump: a cell per height tried in the class, with the athlete's marks there.
TEST_F(Valiaikasarakkeet, KorkeushypynKorkeudetSoluittain) {
  const int kh = Luokka("KORKEUS");
  sarjat[kh].Sporttype_Family = LAJI_YLEISURHEILU;
  sarjat[kh].Sporttype_Discipline = ALALAJI_KORKEUSHYPPY;
  const int a = Uusi(kh, 1), b = Uusi(kh, 2);
  // Newest height first: 190 missed then cleared, 180 cleared at once; 185 three misses.
  const std::uint16_t sanat_a[2] = {static_cast<std::uint16_t>(190 | (2 << 10) | (3 << 12)),
                                    static_cast<std::uint16_t>(180 | (3 << 10))};
  const std::uint16_t sana_b = static_cast<std::uint16_t>(185 | (2 << 10) | (2 << 12) | (2 << 14));
  std::memcpy(Kilpailija_Paikassa(a)->Yritykset, sanat_a, sizeof sanat_a);
  std::memcpy(Kilpailija_Paikassa(b)->Yritykset, &sana_b, sizeof sana_b);
  Kilpailija_Paikassa(a)->Totaltime = 190;
  const Rivimalli malli = Malli(216, 0);
  EXPECT_EQ(Solut([&](int f) { return Kirjoita_Yrityssarja_Sarakkeet(f, a, kh, '=', 0, &malli, 0); }),
            "<td>O  </td><td> </td><td><b>XO </b></td>");
}

}  // namespace
