// The athlete card's controls page and extras page, and a whole class put
// into a virtual class.
#include "competitors/kortin_rastisivut.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "competitors/kortin_sivut.h"
#include "competitors/urheilijakortti.h"
#include "platform/propsheet.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/yhteiset.h"
#include "splits/aikatietueet.h"
#include "sports/hirvenhiihto.h"
#include "support/dialogiruudut.h"
#include "support/testikansio.h"
#include "support/tietuesanomat.h"
#include "support/tulostetesti.h"

namespace {

LRESULT Ikkunaproseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

constexpr std::uint32_t KLO_10 = 36000000;

class KortinRastisivut : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Nollaa();
    tietueiden_jako = true;
    Rekisteroi_Kortin_Sivut();
    paaikkuna = Luo_Testi_Ikkuna("RastisivunPaaikkuna", Ikkunaproseduuri, Polku("kisa.dat").c_str(), 300, 200);
    ASSERT_NE(paaikkuna, nullptr);
    h21_ = Tee_Testisarja("H21");
    eka_ = Lisaa_Kilpailija(h21_, 12, "Matti Meikäläinen", 0);
    toka_ = Lisaa_Kilpailija(h21_, 13, "Teppo Testaaja", 0);
    ASSERT_EQ(eka_, 0);
    ASSERT_EQ(toka_, 1);
    K(eka_).Starttime = KLO_10;
    muutoslaskuri = 0;
    Tyhjenna_Verkkojono();
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    Nollaa();
    Kisatesti::TearDown();
  }
  static void Nollaa() {
    tietueiden_jako = false;
    kortin_tietue = nullptr;
    kortin_kilpailija = EI_KORTTIA;
    kortin_viimeinen_sivu = 0;
    kortin_lisasarjat_muuttui = 0;
    rastisivun_aika = -1;
    std::memset(kortin_muutokset, 0, sizeof kortin_muutokset);
    Tyhjenna_Verkkojono();
  }

  // Opens the card at the page and runs the script on the sheet and the page.
  int Avaa(int karsina, int sivu, const std::function<void(HWND, HWND)>& skripti) {
    pftest::OnDialog(URHEILIJAN_ID_TIEDOT, [sivu, skripti](HWND arkki) {
      HWND s = PropSheet_IndexToHwnd(arkki, sivu);
      ASSERT_NE(s, nullptr);
      skripti(arkki, s);
    });
    return Avaa_Urheilijakortti(paaikkuna, karsina, sivu, 0);
  }

  Kilpailija& K(int karsina) { return *kilpailijat[karsina]; }

  // The competitor's punch of the control, 0 when there is none.
  std::uint32_t Leima(int karsina, int rasti) {
    std::uint32_t arvo = 0;
    Hae_Aikatietue(&K(karsina), rasti, AT_RASTI, &arvo);
    return arvo;
  }
  int Leimoja(int karsina) {
    int n = 0;
    for (const Aikatietue* t = K(karsina).Aikatietueet; t != nullptr; t = t->Seuraava) n += t->Tyyppi == AT_RASTI;
    return n;
  }

  // A moose-skiing class of the discipline, its correct distances 100 and 200 (set 1), 150 and 250 (set 2).
  int Hirvisarja(int laji) {
    const int s = Tee_Testisarja("HH");
    sarjat[s].Sporttype_Family = 60;
    sarjat[s].Lajin_Tietuetyyppi = 3;
    sarjat[s].Sporttype_Discipline = static_cast<std::uint8_t>(laji);
    sarjat[s].Oikeat_Arviot[0][0] = 100;
    sarjat[s].Oikeat_Arviot[1][0] = 200;
    sarjat[s].Oikeat_Arviot[0][1] = 150;
    sarjat[s].Oikeat_Arviot[1][1] = 250;
    sarjat[s].Basepoints = 100;
    return s;
  }
  int Virtuaalisarja(const char* koodi) {
    const int v = Tee_Testisarja(koodi);
    sarjat[v].LiputB = (sarjat[v].LiputB & ~SARJA_B_TYYPPI_MASKI) | SARJATYYPPI_VIRTUAALI;
    return v;
  }

  int h21_ = 0;
  int eka_ = -1;
  int toka_ = -1;
  pftest::ScriptedResponder vastaaja_;
};

// ---- "Rastit" -----------------------------------------------------------------------------

TEST_F(KortinRastisivut, LeimatNaytetaanJaLisataanMuutetaanPoistetaan) {
  ASSERT_EQ(Aseta_Aikatietue(eka_, 1, KLO_10 + 60000, AT_RASTI), 1);
  ASSERT_GE(Aseta_Aikatietue(eka_, 2, KLO_10 + 150500, AT_RASTI), 0);
  std::vector<std::string> alussa, lisatty, muutettu, poistettu;
  std::string rasti, aika, valittu_aika;
  int valittu = -1;
  const int tulos = Avaa(eka_, 4, [&](HWND arkki, HWND s) {
    alussa = Listaruudun_Rivit(s, RASTI_LISTA);
    rasti = Ruudun_Teksti(s, RASTI_NUMERO);
    aika = Ruudun_Teksti(s, RASTI_AIKA);
    // A new punch of control 3.
    pftest::TypeText(s, RASTI_NUMERO, "3");
    pftest::TypeText(s, RASTI_AIKA, "10.04.10,250");
    pftest::Click(s, RASTI_LISAA);
    lisatty = Listaruudun_Rivit(s, RASTI_LISTA);
    valittu = static_cast<int>(SendDlgItemMessage(s, RASTI_LISTA, LB_GETCURSEL, 0, 0));
    pftest::SavePicture(arkki, "kortin_rastisivu");
    // The first row's time changed.
    SendDlgItemMessage(s, RASTI_LISTA, LB_SETCURSEL, 0, 0);
    pftest::TypeText(s, RASTI_AIKA, "10.00.59,000");
    pftest::Click(s, RASTI_MUUTA);
    muutettu = Listaruudun_Rivit(s, RASTI_LISTA);
    // The last row goes: the row above it is shown.
    SendDlgItemMessage(s, RASTI_LISTA, LB_SETCURSEL, 2, 0);
    pftest::Click(s, RASTI_POISTA);
    poistettu = Listaruudun_Rivit(s, RASTI_LISTA);
    valittu_aika = Ruudun_Teksti(s, RASTI_AIKA) + " " + Ruudun_Teksti(s, RASTI_NUMERO);
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_EQ(tulos, 0);
  ASSERT_EQ(alussa.size(), 2u);
  EXPECT_EQ(alussa[0].substr(0, 5), "  1:\t");
  EXPECT_EQ(rasti, "1");
  EXPECT_EQ(aika, "10.01.00,000");
  ASSERT_EQ(lisatty.size(), 3u);
  EXPECT_EQ(lisatty[2].substr(0, 5), "  3:\t");
  EXPECT_EQ(valittu, 2);
  ASSERT_EQ(muutettu.size(), 3u);
  EXPECT_EQ(Leima(eka_, 1), KLO_10 + 59000);
  EXPECT_EQ(poistettu.size(), 2u);
  EXPECT_EQ(Leima(eka_, 3), 0u);
  EXPECT_EQ(Leima(eka_, 2), KLO_10 + 150500);
  EXPECT_EQ(valittu_aika, "10.02.30,500 2");
  // The removed punch was told to the other PCs.
  // Each punch was told to the other PCs as it was stored or removed.
  const std::vector<std::string> jonossa = Jonotetut_Tietuesanomat();
  ASSERT_EQ(jonossa.size(), 3u);
  EXPECT_NE(jonossa[0].find("<type>R</type><point>3</point><elapsed>10:04:10.250</elapsed>"), std::string::npos);
  EXPECT_NE(jonossa[1].find("<type>R</type><point>1</point><elapsed>10:00:59.000</elapsed>"), std::string::npos);
  EXPECT_EQ(jonossa[2], "<intermediate><class>H21</class><action>Delete</action><type>R</type><point>3</point>"
                        "<bib>12</bib></intermediate>");
}

TEST_F(KortinRastisivut, RastiAlleYhdenTorjutaan) {
  ASSERT_EQ(Aseta_Aikatietue(eka_, 1, KLO_10 + 60000, AT_RASTI), 1);
  ASSERT_GE(Aseta_Aikatietue(eka_, 2, KLO_10 + 120000, AT_RASTI), 0);
  for (const char* rasti : {"0", "x", "-4", ""}) {
    vastaaja_.shown.clear();
    Avaa(eka_, 4, [&](HWND, HWND s) {
      pftest::TypeText(s, RASTI_NUMERO, rasti);
      pftest::TypeText(s, RASTI_AIKA, "10.05.00");
      pftest::Click(s, RASTI_LISAA);
      // A row that does not read as a control.
      SendDlgItemMessage(s, RASTI_LISTA, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("x:\t10.00.00,000"));
      SendDlgItemMessage(s, RASTI_LISTA, LB_SETCURSEL, 0, 0);
      pftest::Click(s, RASTI_POISTA);
      pftest::Click(s, RASTI_MUUTA);
    });
    EXPECT_EQ(vastaaja_.Texts(), std::vector<std::string>(3, "Rastin numero pitää olla 1 tai suurempi")) << rasti;
    EXPECT_EQ(Leimoja(eka_), 2) << rasti;
    EXPECT_EQ(Leima(eka_, 0), 0u) << rasti;
  }
}

TEST_F(KortinRastisivut, TulostaTulostaaRastivaliajatKunLeimojaOn) {
  for (const bool leimoja : {false, true}) {
    if (leimoja) {
      ASSERT_EQ(Aseta_Aikatietue(eka_, 1, KLO_10 + 60000, AT_RASTI), 1);
    }
    const std::string polku = Polku(leimoja ? "leimat.txt" : "tyhja.txt");
    Aloita_Tulostus_Tiedostoon(polku);
    Avaa(eka_, 4, [](HWND, HWND s) { pftest::Click(s, RASTI_TULOSTA); });
    const std::string sisalto = Lue_Tiedosto(polku);
    Lopeta_Tulostus_Tiedostoon();
    EXPECT_EQ(sisalto.find("Rastiväliajat") != std::string::npos, leimoja) << sisalto;
    EXPECT_EQ(sisalto.find("Matti Meikäläinen") != std::string::npos, leimoja) << sisalto;
  }
}

TEST_F(KortinRastisivut, HajonnanPoistoPalauttaaSarjanRadan) {
  Kilpailija& k = K(eka_);
  Kopioi_Teksti_Kenttaan(sarjat[h21_].ClassTrack, "A1", sizeof sarjat[h21_].ClassTrack);
  Kopioi_Teksti_Kenttaan(k.Course, "B2 oma", sizeof k.Course);
  k.Flags |= TILA_OMA_HAJONTA;
  std::string rata;
  const int tulos = Avaa(eka_, 4, [&](HWND arkki, HWND s) {
    rata = Ruudun_Teksti(s, RASTI_RATA);
    pftest::Click(s, RASTI_HAJONTA);
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(tulos, 1);
  EXPECT_EQ(rata, "B2 oma");
  EXPECT_EQ(Kentan_Teksti(k.Course, sizeof k.Course), "A1");
  EXPECT_EQ(k.Flags & TILA_OMA_HAJONTA, 0u);
  EXPECT_EQ(Jonotetut_Tietuesanomat(), (std::vector<std::string>{"kilpailija Update H21 12: 29 109"}));
}

// A long own variant leaves nothing of itself behind the class's shorter course.
TEST_F(KortinRastisivut, HajonnanPoistoTyhjentaaPitkanRadanLopun) {
  Kilpailija& k = K(eka_);
  Kopioi_Teksti_Kenttaan(sarjat[h21_].ClassTrack, "A1", sizeof sarjat[h21_].ClassTrack);
  Kopioi_Teksti_Kenttaan(k.Course, "B2 oma hajonta 12345", sizeof k.Course);
  k.Flags |= TILA_OMA_HAJONTA;
  EXPECT_EQ(Avaa(eka_, 4, [](HWND arkki, HWND s) {
    pftest::Click(s, RASTI_HAJONTA);
    pftest::Click(arkki, IDOK);
  }), 1);
  EXPECT_EQ(std::string(k.Course, sizeof k.Course), "A1                  ");
}

TEST_F(KortinRastisivut, RastisivunTallennusMerkitseeMuuttuneet) {
  Kopioi_Teksti_Kenttaan(sarjat[h21_].ClassTrack, "A1", sizeof sarjat[h21_].ClassTrack);
  struct Tapaus {
    const char* nimi;
    std::function<void(HWND)> muokkaus;
    const char* lahetetty;  // "" nothing
  };
  const Tapaus tapaukset[] = {
      {"ei mitään", [](HWND) {}, ""},
      {"oma hajonta", [](HWND s) {
         pftest::Click(s, RASTI_HAJONTA);
         pftest::TypeText(s, RASTI_RATA, "A1B");
       }, "kilpailija Update H21 12: 29 109"},
      {"hyväksytty", [](HWND s) { pftest::Click(s, RASTI_HYVAKSYTTY); }, "kilpailija Update H21 12: 109"},
      {"tunnisteet", [](HWND s) {
         pftest::TypeText(s, RASTI_TUNNISTE1, "123456");
         pftest::TypeText(s, RASTI_TUNNISTE2, "778899");
       }, "kilpailija Update H21 12: 16 113"},
  };
  const Kilpailija alku = K(eka_);
  for (const Tapaus& t : tapaukset) {
    Aikatietue* ajat = K(eka_).Aikatietueet;
    K(eka_) = alku;
    K(eka_).Aikatietueet = ajat;
    Tyhjenna_Verkkojono();
    EXPECT_EQ(Avaa(eka_, 4, [&](HWND arkki, HWND s) {
      t.muokkaus(s);
      pftest::Click(arkki, IDOK);
    }), 1) << t.nimi;
    const std::vector<std::string> odotettu =
        t.lahetetty[0] != '\0' ? std::vector<std::string>{t.lahetetty} : std::vector<std::string>{};
    EXPECT_EQ(Jonotetut_Tietuesanomat(), odotettu) << t.nimi;
  }
  char teksti[24];
  Pura_Pakattu_Tunnus(teksti, K(eka_).Transponder2, sizeof K(eka_).Transponder2);
  EXPECT_STREQ(teksti, "778899");
}

// ---- "Extrat" -----------------------------------------------------------------------------

TEST_F(KortinRastisivut, HirvenhiihdonArvotTallennetaanJaLahetetaan) {
  const int hh = Hirvisarja(2);
  const int k = Lisaa_Kilpailija(hh, 40, "Hilkka Hirvi", 0);
  ASSERT_GE(k, 0);
  K(k).FirControl = 5;
  K(k).FirShooting = 50;
  K(k).SecShooting = 70;
  K(k).Totaltime = 2712300;  // 45.12,3
  // Virtual classes for the picture; the competitor is in one.
  Virtuaalisarja("HH40");
  ASSERT_EQ(Lisaa_Virtuaalisarjaan(Virtuaalisarja("HHSM"), k), k);
  Tyhjenna_Verkkojono();
  std::string pisteet;
  const int tulos = Avaa(k, 5, [&](HWND arkki, HWND s) {
    pftest::TypeText(s, HH_RASTI, "60");  // no such control: 0
    pftest::TypeText(s, HH_ARVIO1, "120");
    pftest::TypeText(s, HH_ARVIO2, "210");
    pftest::TypeText(s, HH_AMMUNTA, "101");  // above 100: 0
    pftest::Click(arkki, ID_APPLY_NOW);
    pisteet = Ruudun_Teksti(s, HH_ARVIOPISTEET);
    pftest::SavePicture(arkki, "kortin_extrasivu");
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(tulos, 1);
  EXPECT_EQ(K(k).FirControl, 0);
  EXPECT_EQ(K(k).FirShooting, 0);
  EXPECT_EQ(K(k).FirEstimate1, 120);
  EXPECT_EQ(K(k).FirEstimate2, 210);
  // Errors 20 + 10 against the class's distances of set 1.
  EXPECT_EQ(K(k).FirEstPoints, 240);
  EXPECT_EQ(pisteet, "240");
  EXPECT_EQ(K(k).SecShooting, 70);
  // The class's best skiing time is the competitor's, in 10-second units: all the base points.
  EXPECT_EQ(sarjat[hh].Paras_Hiihtoaika, 271);
  EXPECT_EQ(K(k).Timepoints, 100.0f);
  // The total: time 100, estimates 240, shooting 2 70 x 6; it goes out with the rest.
  EXPECT_EQ(K(k).Points, 760.0f);
  EXPECT_EQ(Jonotetut_Tietuesanomat(), (std::vector<std::string>{"kilpailija Update HH 40: 2 3 4 5 17 18 111"}));
}

// A faster time on the card is the class's new best: the finishers already
// scored lose time points against it, also in a complete class, and the
// other PCs hear of it.
TEST_F(KortinRastisivut, UusiParasAikaLaskeeMuidenAikapisteet) {
  const int hh = Hirvisarja(1);
  const int vanha = Lisaa_Kilpailija(hh, 41, "Ville Verkkainen", 0);
  const int k = Lisaa_Kilpailija(hh, 40, "Hilkka Hirvi", 0);
  ASSERT_GE(vanha, 0);
  ASSERT_GE(k, 0);
  K(vanha).Totaltime = 3000000;  // 50.00,0: 300 units, the best so far
  K(vanha).Timepoints = 100.0f;
  K(vanha).Points = 100.0f;
  sarjat[hh].Paras_Hiihtoaika = 300;
  // Complete already: the result that comes does not complete it again.
  sarjat[hh].LiputA |= SARJA_A_VALMIS;
  K(k).Totaltime = 2712300;  // 45.12,3: 271 units
  Tyhjenna_Verkkojono();
  EXPECT_EQ(Avaa(k, 5, [](HWND arkki, HWND) { pftest::Click(arkki, IDOK); }), 1);
  EXPECT_EQ(sarjat[hh].Paras_Hiihtoaika, 271);
  EXPECT_EQ(K(k).Timepoints, 100.0f);
  // 29 units behind the new best.
  EXPECT_EQ(K(vanha).Timepoints, 71.0f);
  EXPECT_EQ(K(vanha).Points, 71.0f);
  const std::vector<std::string> sanomat = Jonotetut_Tietuesanomat();
  EXPECT_NE(std::find_if(sanomat.begin(), sanomat.end(),
                         [](const std::string& t) { return t.rfind("kilpailija Update HH 41:", 0) == 0; }),
            sanomat.end());
}

// Moose walking stores no time points, yet its estimate points are those of
// the estimates stored, and they go to the other PCs with them.
TEST_F(KortinRastisivut, HirvikavelynArviopisteetLasketaanTallennettaessa) {
  const int hh = Hirvisarja(3);
  const int k = Lisaa_Kilpailija(hh, 40, "Hilkka Hirvi", 0);
  ASSERT_GE(k, 0);
  Tyhjenna_Verkkojono();
  EXPECT_EQ(Avaa(k, 5, [](HWND arkki, HWND s) {
    pftest::TypeText(s, HH_ARVIO1, "120");
    pftest::TypeText(s, HH_ARVIO2, "210");
    pftest::TypeText(s, HH_ARVIO1 + HH_TOINEN_JOUKKO, "150");
    pftest::TypeText(s, HH_ARVIO2 + HH_TOINEN_JOUKKO, "240");
    pftest::Click(arkki, IDOK);
  }), 1);
  // Errors 20 + 10 against 100 and 200; 0 + 10 against 150 and 250.
  EXPECT_EQ(K(k).FirEstPoints, 240);
  EXPECT_EQ(K(k).SecEstPoints, 280);
  EXPECT_EQ(K(k).Points, 520.0f);
  EXPECT_EQ(Jonotetut_Tietuesanomat(), (std::vector<std::string>{"kilpailija Update HH 40: 3 4 7 8 18 19 111"}));
}

// A typed value below 0 is stored as 0, like one above its range.
TEST_F(KortinRastisivut, HirvenhiihdonNegatiivisetArvotNolliksi) {
  const int hh = Hirvisarja(2);
  const int k = Lisaa_Kilpailija(hh, 40, "Hilkka Hirvi", 0);
  ASSERT_GE(k, 0);
  K(k).FirControl = 5;
  K(k).FirEstimate1 = 90;
  K(k).FirShooting = 50;
  K(k).SecControl = 7;
  K(k).SecShooting = 70;
  EXPECT_EQ(Avaa(k, 5, [](HWND arkki, HWND s) {
    pftest::TypeText(s, HH_RASTI, "-5");
    pftest::TypeText(s, HH_ARVIO1, "-120");
    pftest::TypeText(s, HH_AMMUNTA, "-3");
    pftest::TypeText(s, HH_RASTI + HH_TOINEN_JOUKKO, "-1");
    pftest::TypeText(s, HH_AMMUNTA + HH_TOINEN_JOUKKO, "-70");
    pftest::Click(arkki, IDOK);
  }), 1);
  EXPECT_EQ(K(k).FirControl, 0);
  EXPECT_EQ(K(k).FirEstimate1, 0);
  EXPECT_EQ(K(k).FirShooting, 0);
  EXPECT_EQ(K(k).SecControl, 0);
  EXPECT_EQ(K(k).SecShooting, 0);
}

TEST_F(KortinRastisivut, ExtrasivuNayttaaLajinKentat) {
  struct Tapaus {
    int laji;  // 0: not moose skiing
    bool toinen_rasti, toinen_ammunta, hiihtoaika, yhteensa, ensimmainen;
  };
  const Tapaus tapaukset[] = {
      {1, false, false, true, true, true},
      {2, true, true, true, true, true},
      {3, true, false, false, true, true},
      {0, false, false, false, false, false},
  };
  for (const Tapaus& t : tapaukset) {
    const int s = Hirvisarja(t.laji);
    if (t.laji == 0) sarjat[s].Sporttype_Family = 1;
    const int k = Lisaa_Kilpailija(s, 50 + t.laji, "Kalle", 0);
    ASSERT_GE(k, 0);
    Avaa(k, 5, [&](HWND, HWND sivu) {
      const auto nakyy = [sivu](int id) { return IsWindowVisible(GetDlgItem(sivu, id)) != FALSE; };
      EXPECT_EQ(nakyy(HH_RASTI + HH_TOINEN_JOUKKO), t.toinen_rasti) << t.laji;
      EXPECT_EQ(nakyy(HH_AMMUNTA + HH_TOINEN_JOUKKO), t.toinen_ammunta) << t.laji;
      EXPECT_EQ(nakyy(HH_HIIHTOAIKA), t.hiihtoaika) << t.laji;
      EXPECT_EQ(nakyy(HH_AIKAPISTEET), t.hiihtoaika) << t.laji;
      EXPECT_EQ(nakyy(HH_ARVIOPISTEET_YHT), t.yhteensa) << t.laji;
      EXPECT_EQ(nakyy(HH_ARVIO1), t.ensimmainen) << t.laji;
      EXPECT_EQ(nakyy(HH_AMMUNTA), t.ensimmainen) << t.laji;
    });
  }
}

TEST_F(KortinRastisivut, VirtuaalisarjanRuutuTekeeJasenenJaKerrotaanKentalla25) {
  const int v = Virtuaalisarja("V40");
  const int toinen = Virtuaalisarja("V50");
  ASSERT_EQ(Lisaa_Virtuaalisarjaan(toinen, eka_), eka_);
  Tyhjenna_Verkkojono();
  bool ruutu_alussa = true, toinen_alussa = false;
  const int tulos = Avaa(eka_, 5, [&](HWND arkki, HWND s) {
    ruutu_alussa = IsDlgButtonChecked(s, EXTRA_VIRTUAALIT + v) == BST_CHECKED;
    toinen_alussa = IsDlgButtonChecked(s, EXTRA_VIRTUAALIT + toinen) == BST_CHECKED;
    pftest::Click(s, EXTRA_VIRTUAALIT + v);
    pftest::Click(s, EXTRA_VIRTUAALIT + toinen);
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(tulos, 1);
  EXPECT_FALSE(ruutu_alussa);
  EXPECT_TRUE(toinen_alussa);
  EXPECT_NE(Kuuluu_Virtuaalisarjaan(v, eka_), 0);
  EXPECT_EQ(Kuuluu_Virtuaalisarjaan(toinen, eka_), 0);
  EXPECT_EQ(Jonotetut_Tietuesanomat(), (std::vector<std::string>{"kilpailija Update H21 12: 25"}));
}

// Cancel on the extras page takes back its own Apply only: what the other
// pages stored (and their buttons already announced) stays.
TEST_F(KortinRastisivut, PeruutusExtrasivullaPalauttaaVainSivunOmat) {
  const int hh = Hirvisarja(1);
  const int v = Virtuaalisarja("V40");
  const int k = Lisaa_Kilpailija(hh, 40, "Hilkka Hirvi", 0);
  ASSERT_GE(k, 0);
  K(k).FirEstimate1 = 90;
  Tyhjenna_Verkkojono();
  int arvio_perumatta = 0;
  const int tulos = Avaa(k, 5, [&](HWND arkki, HWND s) {
    pftest::TypeText(s, HH_ARVIO1, "130");
    pftest::Click(s, EXTRA_VIRTUAALIT + v);
    pftest::Click(arkki, ID_APPLY_NOW);
    arvio_perumatta = K(k).FirEstimate1;
    // What the other pages stored: a name by Apply, a finish by a button.
    Kopioi_Teksti_Kenttaan(K(k).Name, "Hilkka Uusi", sizeof K(k).Name);
    Merkitse_Kortin_Muutos(99);
    K(k).Finishtime = KLO_10 + 3600000;
    Merkitse_Kortin_Muutos(104);
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_EQ(tulos, 1);
  EXPECT_EQ(arvio_perumatta, 130);
  EXPECT_EQ(K(k).FirEstimate1, 90);
  EXPECT_EQ(K(k).FirEstPoints, 0);
  EXPECT_EQ(Kuuluu_Virtuaalisarjaan(v, k), 0);
  EXPECT_EQ(Kentan_Teksti(K(k).Name, sizeof K(k).Name), "Hilkka Uusi");
  EXPECT_EQ(K(k).Finishtime, KLO_10 + 3600000);
  EXPECT_EQ(Jonotetut_Tietuesanomat(), (std::vector<std::string>{"kilpailija Update HH 40: 99 104"}));
}

// Cancel puts each moose value back to what it was just before the page's
// first Apply that changed it: a value set elsewhere between two Applies and
// then overwritten by the second one comes back as set elsewhere.
TEST_F(KortinRastisivut, PeruutusPalauttaaArvonEnnenSivunMuutosta) {
  const int hh = Hirvisarja(1);
  const int k = Lisaa_Kilpailija(hh, 40, "Hilkka Hirvi", 0);
  ASSERT_GE(k, 0);
  K(k).FirEstimate1 = 90;
  K(k).FirShooting = 50;
  EXPECT_EQ(Avaa(k, 5, [&](HWND arkki, HWND s) {
    pftest::TypeText(s, HH_ARVIO1, "130");
    pftest::Click(arkki, ID_APPLY_NOW);
    K(k).FirShooting = 40;  // from another PC, while the page still shows 50
    pftest::TypeText(s, HH_ARVIO1, "140");
    pftest::Click(arkki, ID_APPLY_NOW);
    pftest::Click(arkki, IDCANCEL);
  }), 1);
  EXPECT_EQ(K(k).FirEstimate1, 90);
  EXPECT_EQ(K(k).FirShooting, 40);
}

// The grid has room for 56 boxes: a virtual class beyond it has no box, and
// its membership is left as it is.
TEST_F(KortinRastisivut, VirtuaalisarjaIlmanRuutuaEiPoistu) {
  int viimeinen = 0;
  for (int i = 0; i < EXTRA_RUUTUJA_ENINTAAN + 1; ++i) {
    const std::string koodi = "V" + std::to_string(i);
    viimeinen = Virtuaalisarja(koodi.c_str());
    ASSERT_GT(viimeinen, 0);
  }
  ASSERT_EQ(Lisaa_Virtuaalisarjaan(viimeinen, eka_), eka_);
  Tyhjenna_Verkkojono();
  bool ruutua_ei_ole = false;
  EXPECT_EQ(Avaa(eka_, 5, [&](HWND arkki, HWND s) {
    ruutua_ei_ole = GetDlgItem(s, EXTRA_VIRTUAALIT + viimeinen) == nullptr;
    pftest::Click(arkki, IDOK);
  }), 1);
  EXPECT_TRUE(ruutua_ei_ole);
  EXPECT_NE(Kuuluu_Virtuaalisarjaan(viimeinen, eka_), 0);
  EXPECT_TRUE(Jonotetut_Tietuesanomat().empty());
}

// Cancel takes back a membership of a class far down the class table too:
// it is not left changed without being told to the other PCs.
TEST_F(KortinRastisivut, PeruutusPalauttaaSuurenIndeksinJasenyyden) {
  ASSERT_EQ(Varaa_Testitaulut(50, 300), 0);
  int sarja = 0;
  for (int i = 0; i < 260; ++i) sarja = Tee_Testisarja(("S" + std::to_string(i)).c_str());
  ASSERT_EQ(sarja, 260);
  const int v = Virtuaalisarja("V300");
  const int k = Lisaa_Kilpailija(1, 5, "Kaisa", 0);
  ASSERT_GE(k, 0);
  Tyhjenna_Verkkojono();
  bool jasen_ennen_perumista = false;
  EXPECT_EQ(Avaa(k, 5, [&](HWND arkki, HWND s) {
    pftest::Click(s, EXTRA_VIRTUAALIT + v);
    pftest::Click(arkki, ID_APPLY_NOW);
    jasen_ennen_perumista = Kuuluu_Virtuaalisarjaan(v, k) != 0;
    pftest::Click(arkki, IDCANCEL);
  }), 1);
  EXPECT_TRUE(jasen_ennen_perumista);
  EXPECT_EQ(Kuuluu_Virtuaalisarjaan(v, k), 0);
  EXPECT_TRUE(Jonotetut_Tietuesanomat().empty());
}

// ---- A class into a virtual class ---------------------------------------------------------

TEST_F(KortinRastisivut, SarjaYhdistelmasarjaan) {
  const int v = Virtuaalisarja("V40");
  const int d21 = Tee_Testisarja("D21");
  ASSERT_GE(Lisaa_Kilpailija(d21, 30, "Liisa", 0), 0);
  muutoslaskuri = 0;
  struct Tapaus {
    int virtuaali, sarja, tulos;
  };
  for (const Tapaus& t : {Tapaus{0, h21_, -1}, Tapaus{v, 0, -1}, Tapaus{v, 99, -1}, Tapaus{99, h21_, -1},
                          Tapaus{d21, h21_, -2}})
    EXPECT_EQ(Lisaa_Sarja_Yhdistelmasarjaan(t.virtuaali, t.sarja), t.tulos) << t.virtuaali << " " << t.sarja;
  EXPECT_EQ(Kuuluu_Virtuaalisarjaan(d21, eka_), 0);
  EXPECT_TRUE(Jonotetut_Tietuesanomat().empty());
  EXPECT_EQ(muutoslaskuri, 0u);

  const std::uint16_t jasenia = sarjat[v].Athletes;
  EXPECT_EQ(Lisaa_Sarja_Yhdistelmasarjaan(v, h21_), 2);
  // Each addition counts as one change of its own and one of the class (as
  // well as the one the membership itself counts).
  EXPECT_EQ(muutoslaskuri, 6u);
  EXPECT_NE(Kuuluu_Virtuaalisarjaan(v, eka_), 0);
  EXPECT_NE(Kuuluu_Virtuaalisarjaan(v, toka_), 0);
  EXPECT_EQ(sarjat[v].Athletes, jasenia + 2);
  EXPECT_NE(Testaa_Bitti(muutetut_kilpailijat, toka_), 0);
  EXPECT_EQ(Jonotetut_Tietuesanomat(),
            (std::vector<std::string>{"kilpailija Update H21 12: 25", "kilpailija Update H21 13: 25"}));
}

// A second run finds everyone a member already: nothing counted or sent again.
TEST_F(KortinRastisivut, SarjaYhdistelmasarjaanToistamiseen) {
  const int v = Virtuaalisarja("V40");
  const std::uint16_t jasenia = sarjat[v].Athletes;
  ASSERT_EQ(Lisaa_Sarja_Yhdistelmasarjaan(v, h21_), 2);
  Tyhjenna_Verkkojono();
  muutoslaskuri = 0;
  EXPECT_EQ(Lisaa_Sarja_Yhdistelmasarjaan(v, h21_), 0);
  EXPECT_EQ(sarjat[v].Athletes, jasenia + 2);
  EXPECT_EQ(muutoslaskuri, 0u);
  EXPECT_TRUE(Jonotetut_Tietuesanomat().empty());
}

TEST_F(KortinRastisivut, FisYhdistelmasarjaanVainFisKoodilliset) {
  const int v = Virtuaalisarja("FIS");
  sarjat[v].LiputA |= SARJA_A_ON_FIS_SARJA;
  Kopioi_Teksti_Kenttaan(K(toka_).Fiscode, "3420000", sizeof K(toka_).Fiscode);
  EXPECT_EQ(Lisaa_Sarja_Yhdistelmasarjaan(v, h21_), 1);
  EXPECT_EQ(Kuuluu_Virtuaalisarjaan(v, eka_), 0);
  EXPECT_NE(Kuuluu_Virtuaalisarjaan(v, toka_), 0);
  EXPECT_EQ(Jonotetut_Tietuesanomat(), (std::vector<std::string>{"kilpailija Update H21 13: 25"}));
}

// ---- Moose-skiing points the pages use -----------------------------------------------------

TEST_F(KortinRastisivut, ArvioJaAikapisteet) {
  const int hh = Hirvisarja(1);
  const int k = Lisaa_Kilpailija(hh, 40, "Hilkka Hirvi", 0);
  struct Arvio {
    int e1, e2, pisteet;
  };
  for (const Arvio& a : {Arvio{120, 210, 240}, Arvio{100, 275, 150}, Arvio{100, 350, 0}, Arvio{176, 275, 0}, Arvio{100, 200, 300}}) {
    K(k).FirEstimate1 = static_cast<std::int16_t>(a.e1);
    K(k).FirEstimate2 = static_cast<std::int16_t>(a.e2);
    EXPECT_EQ(Laske_Arviopisteet(k, 0), a.pisteet) << a.e1 << " " << a.e2;
  }
  EXPECT_EQ(Laske_Arviopisteet(-1, 0), 0);
  EXPECT_EQ(Ajan_Kymmensekunnit(9900), 0);
  EXPECT_EQ(Ajan_Kymmensekunnit(3129999), 312);
  EXPECT_EQ(Laske_Aikapisteet(-1), -1.0f);
}

}  // namespace
