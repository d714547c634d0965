// The class status line of the status bar and the flag listings of classes
// and competitors.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "frame/ajastin.h"
#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "frame/komennot.h"
#include "frame/tilarivi.h"
#include "frame/viestitaulu.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tulostila.h"
#include "splits/valiaikapisteet.h"
#include "support/kirjaava_ikkuna.h"
#include "support/testikansio.h"
#include "timing/sarjan_tila.h"

namespace {

// The main window: records what it gets and runs its commands through the
// program's own command table.
LRESULT Paaikkunan_Proseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  Kirjaa_Viesti(ikkuna, viesti, wParam, lParam);
  if (viesti == WM_COMMAND) return Paaikkunan_Komennonvalitys(&paaikkunan_komentotaulu, ikkuna, wParam, lParam);
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// The lines of a listing, each without its CR LF; a last piece without CR LF
// is kept as a line of its own so that a missing line end shows.
std::vector<std::string> Rivit(const std::string& teksti) {
  std::vector<std::string> rivit;
  std::size_t alku = 0;
  while (alku < teksti.size()) {
    const std::size_t loppu = teksti.find("\r\n", alku);
    if (loppu == std::string::npos) {
      rivit.push_back(teksti.substr(alku) + "<ei rivinloppua>");
      break;
    }
    rivit.push_back(teksti.substr(alku, loppu - alku));
    alku = loppu + 2;
  }
  return rivit;
}

class Sarjan_Tila : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    talletus_ennen_ = Talletus;
    autokopiot_ennen_ = autokopiot;
    Nollaa_Maailma();
    ikkuna_ = Luo_Testi_Ikkuna("SarjanTilanPaaikkuna", Paaikkunan_Proseduuri, "Vantra", 900, 300);
    ASSERT_TRUE(IsWindow(ikkuna_));
    ASSERT_EQ(Luo_Tilarivi(ikkuna_), 1);
    paaikkuna = ikkuna_;
    m21_ = Tee_Testisarja("M21");
    ASSERT_GT(m21_, 0);
    Aikasarja(m21_);
  }
  void TearDown() override {
    if (IsWindow(ikkuna_)) DestroyWindow(ikkuna_);
    Nollaa_Maailma();
    Talletus = talletus_ennen_;
    autokopiot = autokopiot_ennen_;
    Kisatesti::TearDown();
  }
  // Every global the status line reads or writes, at its start-up value.
  static void Nollaa_Maailma() {
    kirjatut_viestit.clear();
    paaikkuna = nullptr;
    tilarivi = nullptr;
    nykyinen_kilpailija = -1;
    nykyinen_numero = 0;
    nykyinen_osuus = 0;
    nykyinen_sarja = 0;
    nykyiset_valiaikapisteet = 0;
    tilan_sarja = tilan_odottavat = tilan_poissa = 0;
    muutoslaskuri = 0;
    valitalletettu_laskuri = 0;
    kisa_verkosta = false;
    Talletus = 1000;
    autokopiot = 0;
  }
  // A class placed by time; a complete class keeps its bit without the
  // completion actions, which are not what these tests look at.
  static void Aikasarja(int sarja, bool valmis = true) {
    Sarja& s = sarjat[sarja];
    s.LiputA = SARJA_A_AJAN_MUKAAN_SIJOITUS | (valmis ? SARJA_A_VALMIS : 0u);
    s.BestSeqFields_First = JARJESTYSKENTTA_TULOS;
  }
  Kilpailija& K(int karsina) { return *kilpailijat[karsina]; }
  // n competitors of the class with a result; the first slot.
  int Tuloksellisia(int sarja, int n, int numero = 1) {
    int ensimmainen = -1;
    for (int i = 0; i < n; ++i) {
      const int k = Lisaa_Kilpailija(sarja, numero + i, "Testi", 0);
      EXPECT_GE(k, 0);
      if (k < 0) return ensimmainen;
      K(k).Totaltime = 60000 + i;
      if (ensimmainen < 0) ensimmainen = k;
    }
    return ensimmainen;
  }
  void Komento(int karsina, int sarja = 0) {
    EXPECT_EQ(CmdKilpailijanSarjatila(ikkuna_, KILPAILIJAN_SARJATILA_KOMENTO,
                                      MAKEWPARAM(KILPAILIJAN_SARJATILA_KOMENTO, sarja), karsina),
              0);
  }
  static std::string Tilarivi() { return pftest::StatusText(tilarivi, 0); }
  int Pikatalletuksia() {
    int n = 0;
    MSG m;
    while (PeekMessage(&m, ikkuna_, WM_COMMAND, WM_COMMAND, PM_REMOVE))
      n += LOWORD(m.wParam) == PIKATALLETUS_KOMENTO ? 1 : 0;
    return n;
  }

  HWND ikkuna_ = nullptr;
  int m21_ = 0;
  int talletus_ennen_ = 0;
  std::int16_t autokopiot_ennen_ = 0;
  pftest::ScriptedResponder vastaaja_;  // a class that becomes complete beeps
};

}  // namespace

// ---- The status line -----------------------------------------------------------------

TEST_F(Sarjan_Tila, ValmisSarjaJaSenKilpailijaNykyiseksi) {
  const int k = Tuloksellisia(m21_, 34, 101);
  ASSERT_GE(k, 0);
  K(k + 5).Legno = 3;
  Komento(k + 5);
  EXPECT_EQ(Tilarivi(), "M21 34 Kpl, Valmis");
  EXPECT_EQ(nykyinen_kilpailija, k + 5);
  EXPECT_EQ(nykyinen_numero, 106);
  EXPECT_EQ(nykyinen_osuus, 3);
  EXPECT_EQ(nykyinen_sarja, m21_);
  EXPECT_EQ(nykyiset_valiaikapisteet, 0);
  EXPECT_FALSE(pftest::SavePicture(ikkuna_, "sarjan_tilarivi").empty());
}

// The Part's cases: what is missing, relay legs, split distances.
TEST_F(Sarjan_Tila, TilarivinMuodot) {
  struct Tapaus {
    const char* nimi;
    const char* koodi;
    int tuloksellisia;
    int odottavia;       // without a result
    int keskeyttaneita;  // DNF, out of the results
    std::uint32_t liput_c;
    int osuuksia;
    int osuus;
    std::vector<std::int32_t> matkat;
    int valiaikapisteita;
    const char* odotettu;
  };
  const Tapaus tapaukset[] = {
      {"valmis", "M21", 34, 0, 0, 0, 0, 0, {}, 0, "M21 34 Kpl, Valmis"},
      {"puuttuu", "M21", 30, 3, 1, 0, 0, 0, {}, 0, "M21 34 Kpl,Puuttuu:3 H:1 "},
      {"kaikki keskeyttivät", "H70", 0, 0, 2, 0, 0, 0, {}, 0, "H70 2 Kpl, Valmis"},
      {"koodi täynnä", "ABCDEFGH", 2, 1, 0, 0, 0, 0, {}, 0, "ABCDEFGH 3 Kpl,Puuttuu:1 H:0 "},
      {"viestijoukkueet", "V3", 5, 0, 0, SARJA_C_VIESTIN_SARJA, 4, 0, {}, 0, "V3 5 Kpl, Valmis Joukkue; 4 Kpl"},
      {"viestijoukkueet kesken", "V3", 4, 1, 0, SARJA_C_VIESTIN_SARJA, 4, 0, {}, 0,
       "V3 5 Kpl,Puuttuu:1 H:0  Joukkue; 4 Kpl"},
      {"osuussarja", "V3-2", 5, 0, 0, SARJA_C_VIESTIN_SARJA, 4, 2, {}, 0, "V3-2 5 Kpl, Valmis"},
      {"osuuksia ilman viestibittiä", "H", 5, 0, 0, 0, 4, 0, {}, 0, "H 5 Kpl, Valmis"},
      {"kahdeksan väliaikaa", "M21", 34, 0, 0, 0, 0, 0,
       {2500, 5000, 7500, 10000, 12500, 15000, 17500, 20000}, 8,
       "M21 34 Kpl, Valmis 8 väliaikaa 2.5, 5.0, 7.5, 10.0, 12.5, 15.0, "},
      {"metrit pyöristyvät alas", "N", 1, 0, 0, 0, 0, 0, {750, 1999, 42195}, 3,
       "N 1 Kpl, Valmis 3 väliaikaa 0.7, 1.9, 42.1, "},
      {"pisteitä 48", "M21", 1, 0, 0, 0, 0, 0, {1000}, 48, "M21 1 Kpl, Valmis"},
      {"viesti ja väliajat", "V", 1, 0, 0, SARJA_C_VIESTIN_SARJA, 3, 0, {3300}, 1,
       "V 1 Kpl, Valmis Joukkue; 3 Kpl 1 väliaikaa 3.3, "},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    const int sarja = Tee_Testisarja(t.koodi);
    ASSERT_GT(sarja, 0);
    const bool valmis = t.odottavia == 0;
    Aikasarja(sarja, valmis);
    Sarja& s = sarjat[sarja];
    s.LiputC = t.liput_c;
    s.Legs = static_cast<std::uint8_t>(t.osuuksia);
    s.Legnumber = static_cast<std::uint8_t>(t.osuus);
    for (std::int32_t matka : t.matkat) ASSERT_GE(Lisaa_Valiaikapiste(sarja, matka, 1), 0);
    s.Intermedpoints = static_cast<std::uint8_t>(t.valiaikapisteita);
    int valittava = Tuloksellisia(sarja, t.tuloksellisia);
    for (int i = 0; i < t.odottavia + t.keskeyttaneita; ++i) {
      const int k = Lisaa_Kilpailija(sarja, 500 + i, "Testi", 0);
      ASSERT_GE(k, 0);
      if (i >= t.odottavia) K(k).Flags = TILA_DNF | TILA_EI_LOPPUTULOSTA;
      if (valittava < 0) valittava = k;
    }
    Komento(valittava);
    EXPECT_EQ(Tilarivi(), t.odotettu);
    EXPECT_EQ(nykyinen_sarja, sarja);
    EXPECT_EQ(nykyiset_valiaikapisteet, t.valiaikapisteita >= 48 ? 0 : t.valiaikapisteita);
    EXPECT_EQ((sarjat[sarja].LiputA & SARJA_A_VALMIS) != 0, valmis);
  }
  EXPECT_FALSE(pftest::SavePicture(ikkuna_, "sarjan_tilarivi_valiajat").empty());
}

// The count runs on every move: a class that has just lost its last waiting
// competitor shows complete and keeps its bit.
TEST_F(Sarjan_Tila, LaskeeSarjanJokaSiirrolla) {
  Aikasarja(m21_, false);
  const int k = Tuloksellisia(m21_, 2);
  ASSERT_GE(k, 0);
  K(k + 1).Totaltime = 0;
  Komento(k);
  EXPECT_EQ(Tilarivi(), "M21 2 Kpl,Puuttuu:1 H:0 ");
  EXPECT_EQ(sarjat[m21_].LiputA & SARJA_A_VALMIS, 0u);
  K(k + 1).Totaltime = 70000;
  Komento(k + 1);
  EXPECT_EQ(Tilarivi(), "M21 2 Kpl, Valmis");
  EXPECT_EQ(sarjat[m21_].LiputA & SARJA_A_VALMIS, SARJA_A_VALMIS);
  K(k + 1).Flags = TILA_DSQ;  // the count marks it out of the results
  Komento(k + 1);
  EXPECT_EQ(Tilarivi(), "M21 2 Kpl, Valmis");
  EXPECT_EQ(K(k + 1).Flags, TILA_DSQ | TILA_EI_LOPPUTULOSTA);
}

// The class in the command's high word is shown instead of the competitor's
// own; a combined class is counted over its members.
TEST_F(Sarjan_Tila, KomennonSarjaJaYhdistelmasarja) {
  const int n21 = Tee_Testisarja("N21");
  ASSERT_GT(n21, 0);
  Aikasarja(n21);
  const int m = Tuloksellisia(m21_, 3, 1);
  const int n = Tuloksellisia(n21, 2, 51);
  ASSERT_GE(m, 0);
  ASSERT_GE(n, 0);

  Komento(m, n21);
  EXPECT_EQ(Tilarivi(), "N21 2 Kpl, Valmis");
  EXPECT_EQ(nykyinen_kilpailija, m);
  EXPECT_EQ(nykyinen_numero, 1);
  EXPECT_EQ(nykyinen_sarja, n21);

  const int yhd = Tee_Testisarja("YHD");
  ASSERT_GT(yhd, 0);
  Aikasarja(yhd, false);
  sarjat[yhd].LiputB = SARJATYYPPI_VIRTUAALI;
  ASSERT_EQ(Lisaa_Virtuaalisarjaan(yhd, m), m);
  ASSERT_EQ(Lisaa_Virtuaalisarjaan(yhd, n), n);
  ASSERT_EQ(Lisaa_Virtuaalisarjaan(yhd, n + 1), n + 1);
  K(n + 1).Totaltime = 0;
  Komento(n, yhd);
  EXPECT_EQ(Tilarivi(), "YHD 3 Kpl,Puuttuu:1 H:0 ");
  EXPECT_EQ(nykyinen_sarja, yhd);
  K(n + 1).Totaltime = 1;
  Komento(n, yhd);
  EXPECT_EQ(Tilarivi(), "YHD 3 Kpl, Valmis");

  // A class beyond the table counts as none named.
  Komento(m, MaximiSarjat + 5);
  EXPECT_EQ(Tilarivi(), "M21 3 Kpl, Valmis");
  EXPECT_EQ(nykyinen_sarja, m21_);
}

// A slot that names no record blanks the first part and keeps the class.
TEST_F(Sarjan_Tila, TyhjaKarsinaTyhjentaaTilarivin) {
  const int k = Tuloksellisia(m21_, 2, 7);
  ASSERT_GE(k, 0);
  ASSERT_EQ(Poista_Kilpailija(k + 1, 1, 0), 1);
  struct Tapaus {
    const char* nimi;
    LPARAM karsina;
    int nykyinen;
  };
  const Tapaus tapaukset[] = {
      {"negatiivinen", -1, -1},
      {"iso negatiivinen", -70000, -1},
      {"poistettu", k + 1, k + 1},
      {"varatun yli", 5, 5},
      {"taulukon yli", 40000, -1},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Komento(k);
    ASSERT_EQ(Tilarivi(), "M21 1 Kpl, Valmis");
    Aseta_Tilarivin_Teksti("ennen", 0, 0);
    nykyinen_numero = 99;
    EXPECT_EQ(CmdKilpailijanSarjatila(ikkuna_, KILPAILIJAN_SARJATILA_KOMENTO,
                                      MAKEWPARAM(KILPAILIJAN_SARJATILA_KOMENTO, 0), t.karsina),
              0);
    EXPECT_EQ(Tilarivi(), " ");
    EXPECT_EQ(nykyinen_kilpailija, t.nykyinen);
    EXPECT_EQ(nykyinen_sarja, m21_);
    EXPECT_EQ(nykyinen_numero, 99);
  }
}

// Posted to the main window, the command goes through its command table.
TEST_F(Sarjan_Tila, PaaikkunanKomentoTekeeNykyiseksi) {
  const int k = Tuloksellisia(m21_, 4, 20);
  ASSERT_GE(k, 0);
  const int n21 = Tee_Testisarja("N21");
  ASSERT_GT(n21, 0);
  Aikasarja(n21);
  Tuloksellisia(n21, 1, 90);

  Nayta_Kilpailijan_Sarjatila(k + 2, n21);
  pftest::Pump();
  const std::vector<Kirjattu_Viesti> komennot = Ikkunan_Viestit(ikkuna_, WM_COMMAND);
  ASSERT_EQ(komennot.size(), 1u);
  EXPECT_EQ(komennot[0].wParam, static_cast<WPARAM>(n21) << 16 | 2075);
  EXPECT_EQ(komennot[0].lParam, k + 2);
  EXPECT_EQ(Tilarivi(), "N21 1 Kpl, Valmis");
  EXPECT_EQ(nykyinen_kilpailija, k + 2);
  EXPECT_EQ(nykyinen_numero, 22);

  // Without a main window nothing is posted.
  paaikkuna = nullptr;
  kirjatut_viestit.clear();
  Nayta_Kilpailijan_Sarjatila(k, 0);
  pftest::Pump();
  EXPECT_TRUE(Ikkunan_Viestit(ikkuna_, WM_COMMAND).empty());
}

// Unsaved changes above the threshold ask for an interim save, except while
// a race file comes from another PC.
TEST_F(Sarjan_Tila, PikatalletusKunMuutoksiaOnYliRajan) {
  Aikasarja(m21_, false);  // waiting: no completion actions, which save too
  const int k = Tuloksellisia(m21_, 1);
  ASSERT_GE(k, 0);
  Lisaa_Kilpailija(m21_, 2, "Odottaa", 0);
  struct Tapaus {
    const char* nimi;
    std::uint32_t muutoksia;
    std::uint32_t tallessa;
    bool verkosta;
    int talletuksia;
  };
  const Tapaus tapaukset[] = {
      {"rajalla", 1010, 10, false, 0},
      {"yli rajan", 1011, 10, false, 1},
      {"kisa tulee verkosta", 5000, 10, true, 0},
      {"tallessa", 77, 77, false, 0},
      {"laskuri kiertänyt", 500, 0xFFFFFF00u, false, 0},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Pikatalletuksia();
    muutoslaskuri = t.muutoksia;
    valitalletettu_laskuri = t.tallessa;
    kisa_verkosta = t.verkosta;
    Komento(k);
    EXPECT_EQ(Tilarivi(), "M21 2 Kpl,Puuttuu:1 H:0 ");
    EXPECT_EQ(Pikatalletuksia(), t.talletuksia);
  }
}

// A refresh that device events caused (the time list's repaint clock) shows
// the competitor's own class and asks for a due interim save, but at most
// once a second: a burst of times must neither save the race over and over
// nor leave its accepted times unsaved while it lasts.
TEST_F(Sarjan_Tila, TapahtumienPaivitysPyytaaPikatalletuksenKerranSekunnissa) {
  Aikasarja(m21_, false);
  const int k = Tuloksellisia(m21_, 1);
  ASSERT_GE(k, 0);
  Lisaa_Kilpailija(m21_, 2, "Odottaa", 0);
  Pikatalletuksia();
  muutoslaskuri = 1011;
  valitalletettu_laskuri = 10;
  // No request for a long time: this one asks, and is the last request now.
  tapahtumien_talletuspyynto_ms = 0;
  const std::uint64_t ennen = GetTickCount64();
  Komento(k, 0xFFFF);
  EXPECT_EQ(Tilarivi(), "M21 2 Kpl,Puuttuu:1 H:0 ");
  EXPECT_EQ(nykyinen_sarja, m21_);
  EXPECT_EQ(Pikatalletuksia(), 1);
  EXPECT_GE(tapahtumien_talletuspyynto_ms, ennen);
  // A request within the last second (its mark put ahead, so that no slow
  // machine lets the second run out meanwhile) holds the next one back.
  tapahtumien_talletuspyynto_ms = GetTickCount64() + 60'000;
  Komento(k, 0xFFFF);
  EXPECT_EQ(Pikatalletuksia(), 0);
  // The operator's own move still saves.
  Komento(k);
  EXPECT_EQ(Pikatalletuksia(), 1);
  // Nothing due: nothing asked, and the mark stays.
  tapahtumien_talletuspyynto_ms = 0;
  valitalletettu_laskuri = 1001;
  Komento(k, 0xFFFF);
  EXPECT_EQ(Pikatalletuksia(), 0);
  EXPECT_EQ(tapahtumien_talletuspyynto_ms, 0u);
}

// ---- Class flag listing --------------------------------------------------------------------

TEST_F(Sarjan_Tila, SarjanLiputBititNollaJaKaksi) {
  Sarja& s = sarjat[m21_];
  s.LiputA = SARJA_A_VALMIS | SARJA_A_AJAN_MUKAAN_SIJOITUS;
  s.LiputB = s.LiputC = s.LiputD = 0;
  char teksti[SARJAN_LIPUT_ENINTAAN];
  const int pituus = Tulosta_Sarjan_Liput(m21_, teksti);
  const std::string odotettu =
      "A (29:1)Ajan mukaan sijoitus\r\n"
      "A (31:1)Sarja on valmis\r\n"
      "B (6:2)Nopeuden koodaus = 0 \r\n"
      "B (12:4)Summauksen koodi = 0 \r\n"
      "B (16:4)Yksilön kohdistus = 0 \r\n"
      "B (20:4)Joukkueen kohdistus = 0 \r\n"
      "B (24:4)Pisteiden kaava = 0 \r\n"
      "B (28:4)Sarjan tyyppi = 0 \r\n"
      "C Kierroskisatyyppi = 0 \r\n"
      "C Seuran kohdistus = 0 \r\n"
      "C Seuran aikasummaus = 0 \r\n"
      "C Lajin tietuetyyppi = 0 \r\n";
  EXPECT_EQ(std::string(teksti), odotettu);
  EXPECT_EQ(pituus, 345);
}

// Every bit and field at its largest: every line, in the listing's order.
TEST_F(Sarjan_Tila, SarjanLiputKaikkiAsetettu) {
  Sarja& s = sarjat[m21_];
  s.LiputA = s.LiputB = s.LiputC = s.LiputD = 0xFFFFFFFFu;
  char teksti[SARJAN_LIPUT_ENINTAAN];
  const int pituus = Tulosta_Sarjan_Liput(m21_, teksti);
  const std::vector<std::string> odotetut = {
      "A (0:1)Ei aikaa",
      "A (1:1)Bruttoaika",
      "A (2:1)Viimeisin lähtöaika",
      "A (3:1)Parhaat talteen",
      "A (4:1)Kierroslaskenta",
      "A (5:1)Erämuotoinen",
      "A (6:1)Kokonaisluvut",
      "A (7:1)Kommentti",
      "A (8:1)Yhteislähtöjä",
      "A (9:1)Matkat metreinä",
      "A (10:1)Naiset sallittu",
      "A (11:1)Miehet sallittu",
      "A (12:1)Rajattu sarja",
      "A (13:1)CSV tulostettu",
      "A (14:1)Tulokset tehty",
      "A (15:1)Lähtölistat tehty",
      "A (16:1)Osuuksilla samat numerot",
      "A (17:1)Ankkurilla ei osuusnumeroa",
      "A (18:1)Osuusnumero on viimeinen numero",
      "A (19:1)Sekanumerointi",
      "A (20:1)Sarjasta lasketaan tietoa",
      "A (21:1)FIS pisteet on laskettu",
      "A (22:1)On FIS-sarja",
      "A (23:1)Lasketaan seuratuloksia",
      "A (24:1)Väliaikoja ei tarkasteta",
      "A (25:1)Maaliaikoja ei tarkasteta",
      "A (26:1)On tuloksia",
      "A (27:1)Laskeva tasasijoitus",
      "A (28:1)Suurempi tulos parempi",
      "A (29:1)Ajan mukaan sijoitus",
      "A (30:1)Arvottu",
      "A (31:1)Sarja on valmis",
      "B (0:1)Tilatieto kopioituu",
      "B (1:1)Yhden tulos otetaan",
      "B (2:1)Erillinen kokoonpano",
      "B (3:3)Parisprintin jäseniä = 7 ",
      "B (6:2)Nopeuden koodaus = 3 ",
      "B (8:4)Erän taso = 15 ",
      "B (12:4)Summauksen koodi = 15 ",
      "B (16:4)Yksilön kohdistus = 15 ",
      "B (20:4)Joukkueen kohdistus = 15 ",
      "B (24:4)Pisteiden kaava = 15 ",
      "B (28:4)Sarjan tyyppi = 15 ",
      "C Kierroskisatyyppi = 15 ",
      "C Loppukierrokset menossa ",
      "C Tunnistin kulkee viestikapulana ",
      "C Sakon arvo vaihtelee ",
      "C Tulos katkaistaan sek.(FIS) ",
      "C Tulos puolitetaan (IBU) ",
      "C Tulos pyöristetään (IBU) ",
      "C Oma finaali ",
      "C Supersprintin parivaihe = 1 ",
      "C Seuran kohdistus = 15 ",
      "C Seuran aikasummaus = 15 ",
      "C Osuudet kilpaillaan erillään ",
      "C Pari/ryhmäkisa ",
      "C Ski Classic/Visma ",
      "C Kesto yli vuorokauden ",
      "C On toteutuneita väliaikoja ",
      "C Tuulimittaria ei käytetä ",
      "C Pisteiden laskenta ",
      "C Lajin tietuetyyppi = 255 ",
      "C Seurat erilleen arvonnassa ",
      "C Sarja on viestin sarja ",
      "C Määräävä sijaluku = 15 ",
      "C Nimen esitystapa = 3 ",
  };
  EXPECT_EQ(Rivit(teksti), odotetut);
  EXPECT_EQ(pituus, 1811);
  EXPECT_LT(pituus, SARJAN_LIPUT_ENINTAAN);
}

// One setting at a time: the line it adds or the value it shows.
TEST_F(Sarjan_Tila, SarjanLiputYksittain) {
  struct Tapaus {
    char sana;
    std::uint32_t arvo;
    const char* rivi;  // the line that must be there
    int riveja;        // lines in all (10 with every word 0)
  };
  const Tapaus tapaukset[] = {
      {'A', 1u << 31, "A (0:1)Ei aikaa", 11},
      {'A', 1u << 6, "A (25:1)Maaliaikoja ei tarkasteta", 11},
      {'A', 1u << 29, "A (2:1)Viimeisin lähtöaika", 11},
      {'B', 1u << 30, "B (1:1)Yhden tulos otetaan", 11},
      {'B', 2u << 26, "B (3:3)Parisprintin jäseniä = 2 ", 11},
      {'B', 1u << 24, "B (6:2)Nopeuden koodaus = 1 ", 10},
      {'B', 6u << 20, "B (8:4)Erän taso = 6 ", 11},
      {'B', 3u << 16, "B (12:4)Summauksen koodi = 3 ", 10},
      {'B', 9u << 12, "B (16:4)Yksilön kohdistus = 9 ", 10},
      {'B', 4u << 8, "B (20:4)Joukkueen kohdistus = 4 ", 10},
      {'B', 8u << 4, "B (24:4)Pisteiden kaava = 8 ", 10},
      {'B', 15u, "B (28:4)Sarjan tyyppi = 15 ", 10},
      {'D', 2u << 8, "C Kierroskisatyyppi = 2 ", 10},
      {'D', 1u << 0, "C Supersprintin parivaihe = 1 ", 11},
      {'D', 1u << 5, "C Tunnistin kulkee viestikapulana ", 11},
      {'C', 10u << 28, "C Seuran kohdistus = 10 ", 10},
      {'C', 4u << 24, "C Seuran aikasummaus = 4 ", 10},
      {'C', 1u << 21, "C Pari/ryhmäkisa ", 11},
      {'C', 5u << 8, "C Lajin tietuetyyppi = 5 ", 10},
      {'C', 3u << 2, "C Määräävä sijaluku = 3 ", 11},
      {'C', 2u, "C Nimen esitystapa = 2 ", 11},
      {'C', 1u << 23, "C Lajin tietuetyyppi = 0 ", 10},  // the distance-format bit has no line
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.rivi);
    Sarja& s = sarjat[m21_];
    s.LiputA = s.LiputB = s.LiputC = s.LiputD = 0;
    (t.sana == 'A' ? s.LiputA : t.sana == 'B' ? s.LiputB : t.sana == 'C' ? s.LiputC : s.LiputD) = t.arvo;
    char teksti[SARJAN_LIPUT_ENINTAAN];
    Tulosta_Sarjan_Liput(m21_, teksti);
    const std::vector<std::string> rivit = Rivit(teksti);
    EXPECT_EQ(static_cast<int>(rivit.size()), t.riveja);
    int loytyi = 0;
    for (const std::string& r : rivit) loytyi += r == t.rivi ? 1 : 0;
    EXPECT_EQ(loytyi, 1);
  }
}

TEST_F(Sarjan_Tila, SarjanLiputTaulukonUlkopuolelta) {
  for (int sarja : {0, -1, MaximiSarjat, 40000}) {
    SCOPED_TRACE(sarja);
    char teksti[SARJAN_LIPUT_ENINTAAN] = "vanha";
    EXPECT_EQ(Tulosta_Sarjan_Liput(sarja, teksti), 0);
    EXPECT_STREQ(teksti, "");
  }
}

// ---- Competitor status listing -------------------------------------------------------------

TEST_F(Sarjan_Tila, KilpailijanTila) {
  const int k = Lisaa_Kilpailija(m21_, 1, "Testi", 0);
  ASSERT_GE(k, 0);
  struct Tapaus {
    std::uint32_t liput;
    const char* odotettu;
  };
  const Tapaus tapaukset[] = {
      {0, ""},
      {(1u << 16) | (1u << 17), ""},
      {1u << 26, ""},
      {TILA_EI_LOPPUTULOSTA, ">Ei lopputulosta\r\n"},
      {TILA_ERILLINEN_OSUUSAIKA, ">Erillinen osuusaika\r\n"},
      {TILA_EI_LOPPUTULOSTA | TILA_DNF | TILA_DSQ, ">DSQ Hylätty\r\n>DNF Keskeyttänyt\r\n>Ei lopputulosta\r\n"},
      {0xFFFFFFFFu,
       ">Erillinen osuusaika\r\n>Sprintin pisteet\r\n>Distanssipisteet\r\n>Ei oikea SporttiID\r\n"
       ">Yritykset täynnä\r\n>FIS-tarkistus tehty\r\n>Oma hajonta\r\n>Odottaa maalikameraa\r\n"
       ">FIS-pisteet laskettu\r\n>On kommentti\r\n>Todellinen lähtöaika\r\n>Ulkopuolinen\r\n"
       ">Rastitarkistus tehty\r\n>Jälki-ilmoittautunut\r\n>Sijoitus pakotettu\r\n>Mukana yhteislähdössä\r\n"
       ">NPS Ei lähtölupaa\r\n>DNS Poisjäänyt\r\n>DSQ Hylätty\r\n>DNF Keskeyttänyt\r\n"
       ">RAL Sijoitettu viimeiseksi\r\n>CSP Suoritus keskeytetty\r\n>LAP Varvattu\r\n>Ei lopputulosta\r\n"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.liput);
    K(k).Flags = t.liput;
    char teksti[KILPAILIJAN_TILA_ENINTAAN] = "vanha";
    const int pituus = Tulosta_Kilpailijan_Tila(k, teksti);
    EXPECT_EQ(std::string(teksti), t.odotettu);
    EXPECT_EQ(pituus, static_cast<int>(std::string(t.odotettu).size()));
  }
  K(k).Flags = 0xFFFFFFFFu;
  char teksti[KILPAILIJAN_TILA_ENINTAAN];
  EXPECT_EQ(Tulosta_Kilpailijan_Tila(k, teksti), 485);
}

TEST_F(Sarjan_Tila, KilpailijanTilaIlmanTietuetta) {
  for (int karsina : {-1, 5, Maximi, 70000}) {
    SCOPED_TRACE(karsina);
    char teksti[KILPAILIJAN_TILA_ENINTAAN] = "vanha";
    EXPECT_EQ(Tulosta_Kilpailijan_Tila(karsina, teksti), 0);
    EXPECT_STREQ(teksti, "");
  }
}
