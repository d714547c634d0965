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
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "classes/valintadialogit.h"
#include "competitors/kortin_sivut.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/yhteiset.h"
#include "resources/tuontipohjat.h"
#include "support/asetusarkki_testi.h"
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

// New team records go to the other PCs as inserts, each member's team id as
// an update of field 107; nothing is queued while sharing is off.
TEST_F(Joukkosarja, UudetJoukkueetJaJasenyydetLahtevatMuillePcille) {
  Seitseman_Jasenta();
  for (const bool jako : {false, true}) {
    SCOPED_TRACE(jako ? "jako" : "ei jakoa");
    for (int k : jasenet_) kilpailijat[k]->TeamID = 0;
    tietueiden_jako = jako;
    Tyhjenna_Verkkojono();
    pftest::ScriptedResponder vastaaja;
    vastaaja.Queue(IDNO);  // the old teams of the first round stay
    Avaa([&](HWND d) {
      SetDlgItemText(d, JS_KOKO, "3");
      CheckDlgButton(d, JS_YKSI_PER_SEURA, BST_CHECKED);
      SetDlgItemText(d, JS_NUMERO, "5");
      pftest::Click(d, JS_RAKENNA);
    });
    if (!jako) {
      EXPECT_TRUE(Jonotetut_Tietuesanomat().empty());
      continue;
    }
    EXPECT_EQ(vastaaja.Texts(), (Rivit{"Poistetaanko vanhat joukkueet"}));
    EXPECT_EQ(Jonotetut_Tietuesanomat(),
              (Rivit{"kilpailija Insert JOUK 6:", Kuvattu_Muutos(jasenet_[0], "107"),
                     Kuvattu_Muutos(jasenet_[1], "107"), Kuvattu_Muutos(jasenet_[2], "107")}));
  }
}

// A team id typed into the field that another record already has would merge
// the new team into it: building takes the next free one instead.
TEST_F(Joukkosarja, KaytossaOlevaJoukkuetunnusEiYhdistaJoukkueita) {
  Seitseman_Jasenta();
  kilpailijat[pienet_[0]]->TeamID = 40;
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    SetDlgItemText(d, JS_KOKO, "3");
    CheckDlgButton(d, JS_YKSI_PER_SEURA, BST_CHECKED);
    CheckDlgButton(d, JS_SEURA_PAKOLLINEN, BST_CHECKED);
    SetDlgItemText(d, JS_TUNNUS, "40");
    pftest::Click(d, JS_RAKENNA);
  });
  EXPECT_EQ(Joukkueet(), (Rivit{"Kalevan Kisa #41"}));
  EXPECT_EQ(Tunnukset(jasenet_), (std::vector<int>{41, 41, 41, 0, 0, 0, 0}));
  EXPECT_EQ(kilpailijat[pienet_[0]]->TeamID, 40);
}

// One team per club, tied by club; the bib in use moves to the highest + 1;
// single-word clubs left out on request.
TEST_F(Joukkosarja, JokaisestaSeurastaJoukkue) {
  Seitseman_Jasenta();
  Kilpailija_Seuraan(h21_, 20, "Yksin Olli", "Kalevan", 3500000);
  Kilpailija_Seuraan(jouk_, 1, "Vanha", "", 0);
  tietueiden_jako = true;
  Tyhjenna_Verkkojono();
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDNO);
  Avaa([&](HWND d) {
    EXPECT_EQ(Teksti(d, JS_NUMERO), "2");
    SetDlgItemText(d, JS_NUMERO, "1");
    CheckDlgButton(d, JS_YKSIOSAISET, BST_CHECKED);
    pftest::Click(d, JS_SEUROITTAIN);
    EXPECT_EQ(Teksti(d, JS_NUMERO), "3");
  });
  EXPECT_EQ(vastaaja.Texts(), (Rivit{"Poistetaanko vanhat joukkueet"}));
  Rivit nimet;
  std::vector<int> numerot;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* k = Kaytossa_Oleva_Kilpailija(i);
    if (k == nullptr || k->ClassID != jouk_) continue;
    nimet.push_back(Kentan_Teksti(k->Name, 32) + "/" + Kentan_Teksti(k->Clubname, 36));
    numerot.push_back(k->Bib);
  }
  EXPECT_EQ(nimet, (Rivit{"Vanha/", "Kalevan Kisa/Kalevan Kisa"}));
  EXPECT_EQ(numerot, (std::vector<int>{1, 2}));
  EXPECT_EQ(Sarjan_Joukkueen_Kohdistus(sarjat[jouk_]), 10);
  EXPECT_EQ(Jonotetut_Tietuesanomat(), (Rivit{"sarja Update JOUK: 79", "kilpailija Insert JOUK 2:"}));
}

// ---- By hand -----------------------------------------------------------------------------------

// Building fixed-size teams with team id 65535 in use: each team a free id of its own.
TEST_F(Joukkosarja, RakennetutJoukkueetEivatSaaTunnustaNolla) {
  Seitseman_Jasenta();
  kilpailijat[pienet_[0]]->TeamID = 65535;
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    SetDlgItemText(d, JS_KOKO, "3");
    CheckDlgButton(d, JS_YKSI_PER_SEURA, BST_UNCHECKED);
    SetDlgItemText(d, JS_TUNNUS, "");
    pftest::Click(d, JS_RAKENNA);
  });
  EXPECT_EQ(Joukkueet(), (Rivit{"Kalevan Kisa 1 #1", "Kalevan Kisa 2 #2"}));
  EXPECT_EQ(Tunnukset(jasenet_), (std::vector<int>{1, 1, 1, 2, 2, 2, 0}));
  EXPECT_EQ(kilpailijat[pienet_[0]]->TeamID, 65535);
}

// With team id 65535 in use a new team takes a free id, not 0 ("no team"),
// so it gathers no records that have no team.
TEST_F(Joukkosarja, UusiJoukkueEiSaaTunnustaNolla) {
  Seitseman_Jasenta();
  kilpailijat[pienet_[0]]->TeamID = 65535;
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    Valitse_Kilpailija(d, JS_KILPAILIJAT, jasenet_[0]);
    pftest::Click(d, JS_UUSI);
  });
  EXPECT_EQ(Joukkueet(), (Rivit{"Kalevan Kisa #2"}));
  EXPECT_EQ(Tunnukset(jasenet_), (std::vector<int>{2, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(kilpailijat[pienet_[0]]->TeamID, 65535);
}

TEST_F(Joukkosarja, JasenLisataanJaPoistetaanKasin) {
  Seitseman_Jasenta();
  tietueiden_jako = true;
  pftest::ScriptedResponder vastaaja;
  int joukkue = -1;
  Avaa([&](HWND d) {
    // A new team from the selected competitor, named after its club.
    pftest::Click(d, JS_UUSI);
    Valitse_Kilpailija(d, JS_KILPAILIJAT, jasenet_[0]);
    Tyhjenna_Verkkojono();
    pftest::Click(d, JS_UUSI);
    EXPECT_EQ(Teksti(d, JS_NIMI), "Kalevan Kisa");
    // Bib 2 (the class's highest + 1) and a team id of at least the bib.
    EXPECT_EQ(Teksti(d, JS_NUMERO), "3");
    EXPECT_EQ(kilpailijat[jasenet_[0]]->TeamID, 2);
    EXPECT_EQ(Teksti(d, JS_TUNNUS), "2");
    EXPECT_EQ(SendDlgItemMessage(d, JS_JOUKKUEET, LB_GETCOUNT, 0, 0), 2);
    joukkue = static_cast<int>(
        SendDlgItemMessage(d, JS_JOUKKUEET, LB_GETITEMDATA,
                           static_cast<WPARAM>(SendDlgItemMessage(d, JS_JOUKKUEET, LB_GETCURSEL, 0, 0)), 0));
    EXPECT_EQ(Jonotetut_Tietuesanomat(),
              (Rivit{"kilpailija Insert JOUK 2:", Kuvattu_Muutos(jasenet_[0], "107")}));
    // Adding without a competitor, then a second member.
    SendDlgItemMessage(d, JS_KILPAILIJAT, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    pftest::Click(d, JS_LISAA);
    EXPECT_EQ(Teksti(d, JS_TILA), "Valitse ensin kilpailija");
    Valitse_Kilpailija(d, JS_KILPAILIJAT, jasenet_[1]);
    pftest::Click(d, JS_LISAA);
    EXPECT_EQ(Teksti(d, JS_TILA), "Lisätty.");
    EXPECT_EQ(kilpailijat[jasenet_[1]]->TeamID, 2);
    // One of another team stays there on No.
    kilpailijat[jasenet_[2]]->TeamID = 9;
    pftest::Click(d, JS_LISTAA_KILPAILIJAT);
    Valitse_Kilpailija(d, JS_KILPAILIJAT, jasenet_[2]);
    vastaaja.Queue(IDNO);
    pftest::Click(d, JS_LISAA);
    EXPECT_EQ(kilpailijat[jasenet_[2]]->TeamID, 9);
    // The team record's own row keeps the team.
    Valitse_Kilpailija(d, JS_JOUKKUEET, joukkue);
    pftest::Click(d, JS_POISTA_JASENYYS);
    EXPECT_EQ(Teksti(d, JS_TILA), "Joukkuetta ei poisteta, vain jäsenyys");
    EXPECT_EQ(kilpailijat[joukkue]->TeamID, 2);
    // A member's row ends the whole team's membership, the team record's too.
    pftest::Click(d, JS_NAYTA_JASENET);
    EXPECT_EQ(Teksti(d, JS_TILA), "Joukkue listattu.");
    EXPECT_EQ(SendDlgItemMessage(d, JS_JOUKKUEET, LB_GETCOUNT, 0, 0), 3);
    Valitse_Kilpailija(d, JS_JOUKKUEET, jasenet_[1]);
    Tyhjenna_Verkkojono();
    pftest::Click(d, JS_POISTA_JASENYYS);
    EXPECT_EQ(Teksti(d, JS_TILA), "Jäsenyys poistettu.");
  });
  EXPECT_EQ(vastaaja.Texts(), (Rivit{"Valitse ensin kilpailija", "Vaihdetaanko"}));
  ASSERT_GE(joukkue, 0);
  EXPECT_EQ(kilpailijat[joukkue]->TeamID, 0);
  EXPECT_EQ(Tunnukset(jasenet_), (std::vector<int>{0, 0, 9, 0, 0, 0, 0}));
  EXPECT_EQ(Jonotetut_Tietuesanomat().size(), 3u);
}

TEST_F(Joukkosarja, RivitKertovatSeuranTuloksenJaJoukkueen) {
  Seitseman_Jasenta();
  kilpailijat[jasenet_[1]]->TeamID = 12;
  kilpailijat[jasenet_[2]]->Flags = TILA_EI_LOPPUTULOSTA | TILA_DNF;
  Avaa([&](HWND d) {
    const Rivit rivit = {Listaruudun_Teksti(d, JS_KILPAILIJAT, 0), Listaruudun_Teksti(d, JS_KILPAILIJAT, 1),
                         Listaruudun_Teksti(d, JS_KILPAILIJAT, 2)};
    EXPECT_EQ(rivit, (Rivit{"Kalevan Kisa; 1:00:00.0; Juoksija 1; H21;   1 ",
                            "Kalevan Kisa; 1:00:01.0; Juoksija 2; H21;   2  (12)",
                            "Kalevan Kisa; DNF; Juoksija 3; H21;   3 "}));
  });
  char rivi[200];
  kilpailijat[jasenet_[0]]->Rankpoints = 12.5f;
  Joukkuejasen_Rivi(rivi, jasenet_[0], 0);
  EXPECT_STREQ(rivi, "H21   1 Juoksija 1; Kalevan Kisa; 12.50");
  Joukkuejasen_Rivi(rivi, jasenet_[0], JOUKKUERIVI_TULOS);
  EXPECT_STREQ(rivi, "H21   1 Juoksija 1; Kalevan Kisa; 1:00:00.0");
}

TEST_F(Joukkosarja, IlmanJoukkuesarjaaSulkeutuuHeti) {
  sarjat[jouk_].LiputB = SARJATYYPPI_NORMAALI;
  bool ajettu = false;
  EXPECT_EQ(Avaa([&](HWND) { ajettu = true; }), IDCANCEL);
  EXPECT_FALSE(ajettu);
}

TEST_F(Joukkosarja, Kuva) {
  Seitseman_Jasenta();
  Kilpailija_Seuraan(h21_, 30, "Rinne Aamu", "Ounasvaaran Hiihtoseura", 3550000);
  Kilpailija_Seuraan(h21_, 31, "Berg Bea", "Ounasvaaran Hiihtoseura", 3570000);
  Kilpailija_Seuraan(d21_, 130, "Kivi Kaisa", "Ounasvaaran Hiihtoseura", 3580000);
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    SetDlgItemText(d, JS_KOKO, "3");
    pftest::Click(d, JS_RAKENNA);
    Valitse_Kilpailija(d, JS_KILPAILIJAT, jasenet_[6]);
    EXPECT_FALSE(pftest::SavePicture(d, "joukkosarja.png").empty());
  });
}

// ---- Source classes --------------------------------------------------------------------------

TEST_F(Joukkosarja, LahdesarjatYksitellen) {
  Rekisteroi_Valintadialogit();
  Avaa([&](HWND d) {
    EXPECT_EQ(Listaruudun_Teksti(d, JS_LAHDESARJAT, 1), "D21");
    // Left without choosing: nothing changes.
    pftest::OnDialog("VALINTA_BOXIT", [](HWND) {});
    pftest::Click(d, JS_YKSITELLEN);
    EXPECT_EQ(sarjat[d21_].SumClass, sarjat[jouk_].Cluniqid);
    pftest::OnDialog("VALINTA_BOXIT", [&](HWND v) {
      EXPECT_EQ(IsDlgButtonChecked(v, SVALINTA_RUUDUT + d21_), BST_CHECKED);
      CheckDlgButton(v, SVALINTA_RUUDUT + d21_, BST_UNCHECKED);
      pftest::Click(v, SVALINTA_HYVAKSY);
    });
    pftest::Click(d, JS_YKSITELLEN);
    EXPECT_EQ(SendDlgItemMessage(d, JS_LAHDESARJAT, LB_GETCOUNT, 0, 0), 1);
    EXPECT_EQ(Listaruudun_Teksti(d, JS_LAHDESARJAT, 0), "H21");
  });
  EXPECT_EQ(sarjat[h21_].SumClass, sarjat[jouk_].Cluniqid);
  EXPECT_EQ(sarjat[d21_].SumClass, 0);
}

TEST_F(Joukkosarja, SataSarjaaValitaanListaan) {
  Rekisteroi_Valintadialogit();
  Vapauta_Testitaulut();
  ASSERT_EQ(Varaa_Testitaulut(1200, 120), 0);
  Luo_Sarjat();
  for (int i = 0; Sarjojen_Maara() < 100; ++i) ASSERT_GT(Tee_Testisarja(("S" + std::to_string(i)).c_str(), 200 + i), 0);
  Avaa([&](HWND d) {
    pftest::OnDialog("VALINTA_LISTAAN", [](HWND) {});
    pftest::Click(d, JS_YKSITELLEN);
  });
  const std::vector<std::string> avatut = pftest::OpenedDialogs();
  EXPECT_EQ(avatut, (std::vector<std::string>{"JOUKKOSARJA", "VALINTA_LISTAAN"}));
}

TEST_F(Joukkosarja, LahdesarjatRajauksilla) {
  const int m40 = Tee_Testisarja("M40", 201);
  const int n40 = Tee_Testisarja("N40", 301);
  sarjat[jouk_].Distance = sarjat[h21_].Distance = sarjat[m40].Distance = 10000;
  sarjat[d21_].Distance = 5000;
  sarjat[n40].Distance = 10000;
  sarjat[n40].LiputA |= SARJA_A_NAISET;
  sarjat[jouk_].LiputA |= SARJA_A_MIEHET;
  sarjat[h21_].LiputA |= SARJA_A_MIEHET;
  sarjat[m40].LiputA |= SARJA_A_MIEHET;
  Avaa([&](HWND d) {
    CheckDlgButton(d, JS_SAMA_MATKA, BST_CHECKED);
    CheckDlgButton(d, JS_SAMA_SUKUPUOLI, BST_CHECKED);
    pftest::Click(d, JS_RAJAUKSILLA);
    EXPECT_EQ(SendDlgItemMessage(d, JS_LAHDESARJAT, LB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(Listaruudun_Teksti(d, JS_LAHDESARJAT, 0), "H21");
    EXPECT_EQ(Listaruudun_Teksti(d, JS_LAHDESARJAT, 1), "M40");
  });
  EXPECT_EQ(sarjat[m40].SumClass, sarjat[jouk_].Cluniqid);
  EXPECT_EQ(sarjat[n40].SumClass, 0);
  // A class that fails keeps the link it had.
  EXPECT_EQ(sarjat[d21_].SumClass, sarjat[jouk_].Cluniqid);
}

// Missing selections change nothing and say what is missing.
TEST_F(Joukkosarja, PuuttuvaValintaKerrotaan) {
  Seitseman_Jasenta();
  Kilpailija_Seuraan(jouk_, 1, "Joukkue A", "", 0);
  Kilpailija_Seuraan(jouk_, 2, "Joukkue B", "", 0);
  struct Tapaus {
    int nappi;
    bool kilpailija_valittu;
    const char* tilarivi;
    Rivit viestit;
  } tapaukset[] = {
      {JS_NAYTA_JASENET, false, "Valitse jokin joukkue", {}},
      {JS_LISAA, true, "Valitse joukkue, johon lisätään", {}},
      {JS_KORJAA, false, "", {"Valitse joukkue, jota korjataan"}},
      {JS_POISTA_JASENYYS, false, "", {"Valitse ensin kilpailija"}},
      {JS_UUSI, false, "", {"Valitse ensin kilpailija"}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nappi);
    pftest::ScriptedResponder vastaaja;
    Avaa([&](HWND d) {
      SendDlgItemMessage(d, JS_JOUKKUEET, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
      if (t.kilpailija_valittu) Valitse_Kilpailija(d, JS_KILPAILIJAT, jasenet_[0]);
      pftest::Click(d, t.nappi);
      EXPECT_EQ(Teksti(d, JS_TILA), t.tilarivi);
    });
    EXPECT_EQ(vastaaja.Texts(), t.viestit);
    EXPECT_EQ(Joukkueet(), (Rivit{"Joukkue A #0", "Joukkue B #0"}));
    EXPECT_EQ(Tunnukset(jasenet_), (std::vector<int>{0, 0, 0, 0, 0, 0, 0}));
  }
}

// The team size comes from [Pisteet] Joukkue when the class has none, and
// "&Valmis" keeps what the field holds.
TEST_F(Joukkosarja, JoukkueenKokoTallentuu) {
  Avaa([&](HWND d) {
    EXPECT_EQ(Teksti(d, JS_KOKO), "2");
    SetDlgItemText(d, JS_KOKO, "4");
    pftest::Click(d, IDOK);
  });
  EXPECT_EQ(GetPrivateProfileInt("Pisteet", "Joukkue", 0, ini_polku), 4u);
  sarjat[jouk_].Teamsize = 5;
  Avaa([&](HWND d) { EXPECT_EQ(Teksti(d, JS_KOKO), "5"); });
  EXPECT_EQ(GetPrivateProfileInt("Pisteet", "Joukkue", 0, ini_polku), 4u);
}

// A full table stops the building at the team that found no room; the teams
// made so far stay.
TEST_F(Joukkosarja, TaysiTaulukkoPysayttaaRakentamisen) {
  Vapauta_Testitaulut();
  ASSERT_EQ(Varaa_Testitaulut(10, 100), 0);
  Luo_Sarjat();
  jasenet_.clear();
  pienet_.clear();
  Seitseman_Jasenta();
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    SetDlgItemText(d, JS_KOKO, "3");
    pftest::Click(d, JS_RAKENNA);
  });
  EXPECT_EQ(vastaaja.Texts(), (Rivit{"Lisäysvirhe", "Ei enää tilaa"}));
  EXPECT_EQ(Joukkueet(), (Rivit{"Kalevan Kisa 1 #1"}));
  EXPECT_EQ(Tunnukset(jasenet_), (std::vector<int>{1, 1, 1, 0, 0, 0, 0}));
}

// "&Korjaa valittua" gives a team record without an id the next free one and
// opens its card; "&Joukkuetulos" then lists that team's members.
TEST_F(Joukkosarja, KorjausAntaaTunnuksenJaAvaaKortin) {
  Seitseman_Jasenta();
  kilpailijat[jasenet_[0]]->TeamID = 6;
  const int t = Kilpailija_Seuraan(jouk_, 1, "Joukkue A", "Kalevan Kisa", 0);
  Kilpailija_Seuraan(jouk_, 2, "Joukkue B", "", 0);
  Rekisteroi_Kortin_Sivut();
  int kortteja = 0;
  tietueiden_jako = true;
  Tyhjenna_Verkkojono();
  Avaa([&](HWND d) {
    pftest::OnDialog(URHEILIJAN_ID_TIEDOT, [&](HWND) { ++kortteja; });
    Valitse_Kilpailija(d, JS_JOUKKUEET, t);
    pftest::Click(d, JS_KORJAA);
    EXPECT_EQ(SendDlgItemMessage(d, JS_JOUKKUEET, LB_GETCOUNT, 0, 0), 2);
    kilpailijat[jasenet_[1]]->TeamID = 7;
    SetDlgItemText(d, JS_TUNNUS, "7");
    pftest::Click(d, JS_JOUKKUETULOS);
    EXPECT_EQ(SendDlgItemMessage(d, JS_JOUKKUEET, LB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(Teksti(d, JS_NIMI), "Joukkue A");
  });
  EXPECT_EQ(kortteja, 1);
  EXPECT_EQ(kilpailijat[t]->TeamID, 7);
  EXPECT_EQ(Jonotetut_Tietuesanomat(), (Rivit{Kuvattu_Muutos(t, "107")}));
}

// The team key and the source-class links reach the other PCs while sharing
// is on: the key in the class's flag words (79), a link as field 58 of each
// class whose link changed.
TEST_F(Joukkosarja, SarjojenMuutoksetLahtevatMuillePcille) {
  Rekisteroi_Valintadialogit();
  const int m40 = Tee_Testisarja("M40", 201);
  Seitseman_Jasenta();
  tietueiden_jako = true;
  Tyhjenna_Verkkojono();
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    SetDlgItemText(d, JS_KOKO, "3");
    CheckDlgButton(d, JS_YKSI_PER_SEURA, BST_CHECKED);
    pftest::Click(d, JS_RAKENNA);
    EXPECT_EQ(Jonotetut_Tietuesanomat(),
              (Rivit{"sarja Update JOUK: 79", "kilpailija Insert JOUK 2:", Kuvattu_Muutos(jasenet_[0], "107"),
                     Kuvattu_Muutos(jasenet_[1], "107"), Kuvattu_Muutos(jasenet_[2], "107")}));
    // The same key again: nothing more to tell.
    Tyhjenna_Verkkojono();
    vastaaja.Queue(IDNO);
    pftest::Click(d, JS_RAKENNA);
    for (const std::string& s : Jonotetut_Tietuesanomat()) EXPECT_EQ(s.rfind("sarja", 0), std::string::npos) << s;
    Tyhjenna_Verkkojono();
    // Filters add M40; H21 and D21 were linked already.
    pftest::Click(d, JS_RAJAUKSILLA);
    EXPECT_EQ(Jonotetut_Tietuesanomat(), (Rivit{"sarja Update M40: 58"}));
    Tyhjenna_Verkkojono();
    // One by one: D21 left out.
    pftest::OnDialog("VALINTA_BOXIT", [&](HWND v) {
      CheckDlgButton(v, SVALINTA_RUUDUT + d21_, BST_UNCHECKED);
      pftest::Click(v, SVALINTA_HYVAKSY);
    });
    pftest::Click(d, JS_YKSITELLEN);
    EXPECT_EQ(Jonotetut_Tietuesanomat(), (Rivit{"sarja Update D21: 58"}));
  });
  EXPECT_EQ(sarjat[m40].SumClass, sarjat[jouk_].Cluniqid);
  EXPECT_EQ(sarjat[d21_].SumClass, 0);
}

// "&Määritä pisteet, jos kilpaillaan sijapisteistä" opens the settings on
// their points page.
TEST_F(Joukkosarja, PisteetAvaaPistesivun) {
  EXPECT_EQ(Avautuva_Asetussivu([&] { Avaa([](HWND d) { pftest::Click(d, JS_PISTEET); }); }), 7);
}

// Numbers typed beyond what a record holds: a team id over 16 bits would wrap
// onto team 4464, a bib over 32767 to a negative bib; both take the next free.
TEST_F(Joukkosarja, LiianSuuriNumeroEiKierraYmpari) {
  Seitseman_Jasenta();
  kilpailijat[pienet_[0]]->TeamID = 4464;
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    SetDlgItemText(d, JS_KOKO, "3");
    CheckDlgButton(d, JS_YKSI_PER_SEURA, BST_CHECKED);
    SetDlgItemText(d, JS_TUNNUS, "70000");
    SetDlgItemText(d, JS_NUMERO, "40000");
    pftest::Click(d, JS_RAKENNA);
  });
  EXPECT_EQ(Joukkueet(), (Rivit{"Kalevan Kisa #4465"}));
  EXPECT_EQ(Tunnukset(jasenet_), (std::vector<int>{4465, 4465, 4465, 0, 0, 0, 0}));
  EXPECT_EQ(kilpailijat[pienet_[0]]->TeamID, 4464);
  std::vector<int> numerot;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i)
    if (const Kilpailija* k = Kaytossa_Oleva_Kilpailija(i); k != nullptr && k->ClassID == jouk_) numerot.push_back(k->Bib);
  EXPECT_EQ(numerot, (std::vector<int>{2}));
}

// "&Korjaa valittua" on a member row (the competitors without a team listed
// by id 0) opens the card but ties no one to a team.
TEST_F(Joukkosarja, KorjausEiAnnaJasenelleTunnusta) {
  Seitseman_Jasenta();
  Kilpailija_Seuraan(jouk_, 1, "Joukkue A", "Kalevan Kisa", 0);
  Rekisteroi_Kortin_Sivut();
  int kortteja = 0;
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDYES);  // "JoukkueID puuttuu": list every one without a team
  Avaa([&](HWND d) {
    pftest::OnDialog(URHEILIJAN_ID_TIEDOT, [&](HWND) { ++kortteja; });
    pftest::Click(d, JS_NAYTA_JASENET);
    Valitse_Kilpailija(d, JS_JOUKKUEET, jasenet_[3]);
    SetDlgItemText(d, JS_TUNNUS, "0");
    pftest::Click(d, JS_KORJAA);
  });
  EXPECT_EQ(vastaaja.Texts(), (Rivit{"JoukkueID puuttuu"}));
  EXPECT_EQ(kortteja, 1);
  EXPECT_EQ(Tunnukset(jasenet_), (std::vector<int>{0, 0, 0, 0, 0, 0, 0}));
}

// Accepting the one-by-one choice with nothing ticked unlinks every source
// class; the close box changes nothing.
TEST_F(Joukkosarja, YksitellenIlmanValintojaPoistaaLahdesarjat) {
  Rekisteroi_Valintadialogit();
  Avaa([&](HWND d) {
    pftest::OnDialog("VALINTA_BOXIT", [](HWND v) { SendMessage(v, WM_CLOSE, 0, 0); });
    pftest::Click(d, JS_YKSITELLEN);
    EXPECT_EQ(SendDlgItemMessage(d, JS_LAHDESARJAT, LB_GETCOUNT, 0, 0), 2);
    pftest::OnDialog("VALINTA_BOXIT", [&](HWND v) {
      CheckDlgButton(v, SVALINTA_RUUDUT + h21_, BST_UNCHECKED);
      CheckDlgButton(v, SVALINTA_RUUDUT + d21_, BST_UNCHECKED);
      pftest::Click(v, SVALINTA_HYVAKSY);
    });
    pftest::Click(d, JS_YKSITELLEN);
    EXPECT_EQ(SendDlgItemMessage(d, JS_LAHDESARJAT, LB_GETCOUNT, 0, 0), 0);
  });
  EXPECT_EQ(sarjat[h21_].SumClass, 0);
  EXPECT_EQ(sarjat[d21_].SumClass, 0);
}

}  // namespace
