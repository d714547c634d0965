// Team forming JOUKKOSARJA: fixed-size teams and club teams built from the
// source classes, members added and removed by hand, and what the other PCs
// are told.
#include "competitors/joukkosarja.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/yhteiset.h"
#include "resources/tuontipohjat.h"
#include "support/kirjaava_ikkuna.h"
#include "support/testikansio.h"
#include "support/tietuesanomat.h"

namespace {

using Rivit = std::vector<std::string>;

class Joukkosarja : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    aiempi_paaikkuna_ = paaikkuna;
    paaikkuna = Luo_Testi_Ikkuna("JoukkoPaaikkuna", Kirjaava_Proseduuri, "Vantra", 600, 400);
    ASSERT_NE(paaikkuna, nullptr);
    Rekisteroi_Tuontidialogit();
    viimeisin_sarja = 0;
    tietueiden_jako = false;
    Tyhjenna_Verkkojono();
    Luo_Sarjat();
  }
  // Two source classes summed into the team class JOUK.
  void Luo_Sarjat() {
    h21_ = Tee_Testisarja("H21", 1);
    d21_ = Tee_Testisarja("D21", 101);
    jouk_ = Tee_Testisarja("JOUK", 1);
    ASSERT_GT(jouk_, 0);
    sarjat[jouk_].LiputB = SARJATYYPPI_JOUKKUE;
    sarjat[h21_].SumClass = sarjat[jouk_].Cluniqid;
    sarjat[d21_].SumClass = sarjat[jouk_].Cluniqid;
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    tietueiden_jako = false;
    Tyhjenna_Verkkojono();
    viimeisin_sarja = 0;
    DestroyWindow(paaikkuna);
    paaikkuna = aiempi_paaikkuna_;
    Kisatesti::TearDown();
  }

  // A competitor with a final result (ms).
  int Kilpailija_Seuraan(int sarja, int numero, const char* nimi, const char* seura, std::int32_t tulos) {
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    EXPECT_GE(k, 0);
    if (k < 0) return k;
    Kopioi_Teksti_Kenttaan(kilpailijat[k]->Clubname, seura, sizeof kilpailijat[k]->Clubname);
    kilpailijat[k]->Totaltime = tulos;
    kilpailijat[k]->Flags = 0;
    kilpailijat[k]->TeamID = 0;
    return k;
  }
  // Seven members of one club, bib 1 the fastest, and two of a small club.
  void Seitseman_Jasenta() {
    for (int i = 0; i < 7; ++i) {
      const std::string nimi = "Juoksija " + std::to_string(i + 1);
      jasenet_.push_back(Kilpailija_Seuraan(h21_, i + 1, nimi.c_str(), "Kalevan Kisa", 3600000 + i * 1000));
    }
    pienet_.push_back(Kilpailija_Seuraan(d21_, 101, "Pieni Pia", "Ylä-Savo", 3000000));
    pienet_.push_back(Kilpailija_Seuraan(d21_, 102, "Pieni Pirkko", "Ylä-Savo", 3100000));
  }

  INT_PTR Avaa(std::function<void(HWND)> skripti) {
    pftest::OnDialog("JOUKKOSARJA", std::move(skripti));
    return DialogBoxParam(GetModuleHandle(nullptr), "JOUKKOSARJA", paaikkuna, DlgJoukkosarja, 0);
  }

  // "<name> #<team id>" of every record of the team class, in slot order.
  Rivit Joukkueet() const {
    Rivit tulos;
    for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
      const Kilpailija* k = Kaytossa_Oleva_Kilpailija(i);
      if (k != nullptr && k->ClassID == jouk_)
        tulos.push_back(Kentan_Teksti(k->Name, 32) + " #" + std::to_string(k->TeamID));
    }
    return tulos;
  }
  std::vector<int> Tunnukset(const std::vector<int>& karsinat) const {
    std::vector<int> tulos;
    for (int k : karsinat) tulos.push_back(kilpailijat[k]->TeamID);
    return tulos;
  }
  static void Valitse_Kilpailija(HWND d, int lista, int karsina) {
    const int n = static_cast<int>(SendDlgItemMessage(d, lista, LB_GETCOUNT, 0, 0));
    for (int r = 0; r < n; ++r) {
      if (SendDlgItemMessage(d, lista, LB_GETITEMDATA, static_cast<WPARAM>(r), 0) != karsina) continue;
      SendDlgItemMessage(d, lista, LB_SETCURSEL, static_cast<WPARAM>(r), 0);
      SendMessage(d, WM_COMMAND, MAKEWPARAM(lista, LBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(d, lista)));
      return;
    }
    ADD_FAILURE() << "no row of slot " << karsina;
  }
  static std::string Teksti(HWND d, int id) { return Ruudun_Teksti(d, id); }

  int h21_ = 0;
  int d21_ = 0;
  int jouk_ = 0;
  std::vector<int> jasenet_;
  std::vector<int> pienet_;
  HWND aiempi_paaikkuna_ = nullptr;
};

// ---- Fixed-size teams ------------------------------------------------------------------------

struct Rakennustapaus {
  const char* nimi;
  const char* koko;
  bool yksi;
  Rivit joukkueet;
  std::vector<int> tunnukset;  // of the seven members, fastest first
  std::vector<int> pienet;     // of the two of the small club
};

TEST_F(Joukkosarja, KiinteanKokoisetJoukkueetSeuroittain) {
  const Rakennustapaus tapaukset[] = {
      {"kaksi joukkuetta", "3", false, {"Kalevan Kisa 1 #1", "Kalevan Kisa 2 #2"}, {1, 1, 1, 2, 2, 2, 0}, {0, 0}},
      {"yksi seuraa kohti", "3", true, {"Kalevan Kisa #1"}, {1, 1, 1, 0, 0, 0, 0}, {0, 0}},
      {"koko 0: kaikki", "0", false, {"Kalevan Kisa 1 #1", "Ylä-Savo 1 #2"}, {1, 1, 1, 1, 1, 1, 1}, {2, 2}},
  };
  for (const Rakennustapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Vapauta_Testitaulut();
    ASSERT_EQ(Varaa_Testitaulut(), 0);
    jasenet_.clear();
    pienet_.clear();
    Luo_Sarjat();
    Seitseman_Jasenta();
    pftest::ScriptedResponder vastaaja;
    Avaa([&](HWND d) {
      SetDlgItemText(d, JS_KOKO, t.koko);
      CheckDlgButton(d, JS_YKSI_PER_SEURA, t.yksi ? BST_CHECKED : BST_UNCHECKED);
      pftest::Click(d, JS_RAKENNA);
      EXPECT_EQ(SendDlgItemMessage(d, JS_JOUKKUEET, LB_GETCOUNT, 0, 0), static_cast<LRESULT>(t.joukkueet.size()));
    });
    EXPECT_EQ(Joukkueet(), t.joukkueet);
    EXPECT_EQ(Tunnukset(jasenet_), t.tunnukset);
    EXPECT_EQ(Tunnukset(pienet_), t.pienet);
    EXPECT_EQ(Sarjan_Joukkueen_Kohdistus(sarjat[jouk_]), 7);
    EXPECT_TRUE(vastaaja.shown.empty());
  }
}

}  // namespace
