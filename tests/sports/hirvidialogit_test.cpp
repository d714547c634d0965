// The moose-skiing dialogs: the estimate stations of HIRVIARVIOT (adding,
// changing, removing, saving, attaching to bibs, their use) and the entry desk
// HIRVET (looking up a bib, storing estimates and shooting results, the entry
// list, where the focus goes).
#include "sports/hirvidialogit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "competitors/kortin_sivut.h"
#include "platform/dialog.h"
#include "platform/propsheet.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/yhteiset.h"
#include "resources/tuontipohjat.h"
#include "sports/hirvenhiihto.h"
#include "support/dialogiruudut.h"
#include "support/ilmoittautumistesti.h"
#include "support/tietuesanomat.h"

namespace {

using Rivit = std::vector<std::string>;

// Runs the dialogs through their own window procedures. A test prepares competitors and stations,
// then hands Hirvet or Arviot a script that types, clicks and checks the controls while the dialog
// is open. What was stored in the records, the settings file and the network queue is mostly
// checked after the dialog has closed. The base class supplies the main window and the classes
// h21_ and d21_; h21_ is turned into a moose class here, d21_ is left as another kind.
class Hirvitesti : public Ilmoittautumistesti {
 protected:
  Hirvitesti() : Ilmoittautumistesti("HirviPaaikkuna") {}
  void SetUp() override {
    Ilmoittautumistesti::SetUp();
    // A failed ASSERT in the base class returns only from the base SetUp. Without this check the
    // lines below would go on with a window or a class that is not there.
    ASSERT_FALSE(HasFatalFailure());
    // The dialogs are opened by template name, so the templates must be registered before the
    // first DialogBoxParam.
    Rekisteroi_Tuontidialogit();
    // The race file's path is the main window's title; its settings file goes beside it.
    SetWindowText(paaikkuna, Polku("kisa.dat").c_str());
    for (Arviorasti& r : arviorastit) r = {};
    hirvet_arviot = hirvet_ammunta = hirvet_erotuksena = false;
    // The entry desk reads these switches when it opens and writes them back when it closes, so
    // each test starts from the same state: estimates and shooting entered, estimates shown as
    // distances.
    hirvet_arviot = hirvet_ammunta = true;
    Sarja& s = sarjat[h21_];
    s.Lajin_Tietuetyyppi = 3;
    s.Sporttype_Family = 60;
    s.Sporttype_Discipline = 1;
    s.Oikeat_Arviot[0][0] = 100;  // set 1: 100 and 200
    s.Oikeat_Arviot[1][0] = 200;
    s.Oikeat_Arviot[0][1] = 150;  // set 2: 150 and 250
    s.Oikeat_Arviot[1][1] = 250;
  }
  // The switches are left on for whatever test runs next. The base class comes last, since it owns
  // the main window and the classes.
  void TearDown() override {
    for (Arviorasti& r : arviorastit) r = {};
    hirvet_arviot = hirvet_ammunta = hirvet_erotuksena = true;
    Ilmoittautumistesti::TearDown();
  }
  int Hiihtaja(int numero, const char* nimi) {
    const int k = Lisaa_Kilpailija(h21_, numero, nimi, 0);
    EXPECT_GE(k, 0);
    return k;
  }
  // A station both in the table and in the race settings file, so that it
  // is the same however the dialogs read the stations.
  void Rasti(int rasti, int eka, int toka) {
    // The table holds unsigned 16-bit distances and the file holds text in the form "120, 180"
    // under the station's number. Both are written from the same arguments and so cannot differ.
    arviorastit[rasti] = {static_cast<std::uint16_t>(eka), static_cast<std::uint16_t>(toka)};
    const std::string avain = std::to_string(rasti);
    const std::string arvo = std::to_string(eka) + ", " + std::to_string(toka);
    ASSERT_TRUE(WritePrivateProfileString("HHARVIOT", avain.c_str(), arvo.c_str(), Polku("kisa.txt").c_str()));
  }
  // No station in the table nor in the file (a save of the dialog wrote there).
  void Tyhjenna_Rastit() {
    for (Arviorasti& r : arviorastit) r = {};
    // Emptying the table alone is not enough: stations saved by an earlier case would come back
    // from the file.
    ASSERT_TRUE(Kirjoita_Tiedosto(Polku("kisa.txt"), ""));
  }
  // The script must be registered before the dialog opens, because DialogBoxParam returns only
  // once the dialog has closed. Scripts may therefore capture the test's locals by reference.
  void Hirvet(std::function<void(HWND)> skripti) {
    pftest::OnDialog("HIRVET", std::move(skripti));
    DialogBoxParam(GetModuleHandle(nullptr), "HIRVET", paaikkuna, DlgHirvet, 0);
  }
  void Arviot(std::function<void(HWND)> skripti) {
    pftest::OnDialog("HIRVIARVIOT", std::move(skripti));
    DialogBoxParam(GetModuleHandle(nullptr), "HIRVIARVIOT", paaikkuna, DlgHirviarviot, 0);
  }
  // The text typed into the field and Enter pressed there, as the officials do.
  static void Syota(HWND d, int id, const std::string& teksti) {
    // The focus is set first because Enter acts on the field that has it. The pump at the end lets
    // posted messages, such as a move of the focus, be handled before the caller checks anything.
    SetFocus(GetDlgItem(d, id));
    SetDlgItemText(d, id, teksti.c_str());
    pftest::PressKey(GetDlgItem(d, id), VK_RETURN);
    pftest::Pump();
  }
  // The chosen line of a list box; empty without one.
  static std::string Valittu(HWND d, int lista) {
    // LB_GETCURSEL gives a negative value when no line is chosen.
    const auto kohta = static_cast<int>(SendDlgItemMessage(d, lista, LB_GETCURSEL, 0, 0));
    return kohta < 0 ? std::string() : Listaruudun_Teksti(d, lista, kohta);
  }
  static int Fokus(HWND) { return GetFocus() != nullptr ? GetDlgCtrlID(GetFocus()) : 0; }
  static bool Nakyy(HWND d, int id) { return IsWindowVisible(GetDlgItem(d, id)) != FALSE; }
  // "%4d " bib and the name in 32 characters: how an entry line starts.
  static std::string Alku(const char* numero, const std::string& nimi) {
    // The name may have at most 32 bytes, since the padding is computed with unsigned numbers.
    // Bytes are counted, not letters: an ä in UTF-8 takes two.
    return std::string(numero) + " " + nimi + std::string(32 - nimi.size(), ' ') + " ";
  }
};

// ---- HIRVET -------------------------------------------------------------------------------------

TEST_F(Hirvitesti, NumeronHakuVirheet) {
  Hiihtaja(5, "Hirvonen Heikki");
  ASSERT_GE(Lisaa_Kilpailija(d21_, 105, "Naiskilpailija", 0), 0);  // a class of another kind
  struct Tapaus {
    const char* numero;
    const char* tila;
  };
  // An empty bib and 0 are treated alike, as not given. 999 belongs to nobody, while 105 exists
  // but in d21_, so the two get different messages.
  const Tapaus tapaukset[] = {
      {"", "Anna urheilijan lähtönumero"},
      {"0", "Anna urheilijan lähtönumero"},
      {"999", "Urheilijaa ei löydy aktiivista sarjoista"},
      {"105", "Urheilija ei ole HH-sarjassa"},
  };
  Hirvet([&](HWND d) {
    EXPECT_EQ(Fokus(d), HV_NUMERO);
    for (const Tapaus& t : tapaukset) {
      SCOPED_TRACE(t.numero);
      Syota(d, HV_NUMERO, t.numero);
      EXPECT_EQ(Teksti(d, HV_TILA), t.tila);
      EXPECT_EQ(Teksti(d, HV_NIMI), "");
      EXPECT_EQ(Fokus(d), HV_NUMERO);
    }
    // A valid bib after four failures shows that a failed lookup leaves the desk usable. The name
    // is filled in although the status line notes that no station is chosen.
    Syota(d, HV_NUMERO, "5");
    EXPECT_EQ(Teksti(d, HV_TILA), "Arviopaikkaa ei ole valittuna");  // station 0: the class's distances
    EXPECT_EQ(Teksti(d, HV_NIMI), "Hirvonen Heikki");
  });
}

// A failed lookup must also let go of the competitor found before it. Otherwise the estimates and
// the result typed after 999 would be stored for bib 5, whose name is no longer on the screen.
TEST_F(Hirvitesti, HakuVirheenJalkeenSyoteEiMeneEdelliselle) {
  const int k = Hiihtaja(5, "Hirvonen Heikki");
  Hirvet([&](HWND d) {
    Syota(d, HV_NUMERO, "5");
    EXPECT_EQ(Teksti(d, HV_NIMI), "Hirvonen Heikki");
    Syota(d, HV_NUMERO, "999");  // a mistyped bib
    EXPECT_EQ(Teksti(d, HV_NIMI), "");
    Syota(d, HV_ARVIO1, "120, 210");
    EXPECT_EQ(Teksti(d, HV_TILA), "Anna urheilijan lähtönumero");
    Syota(d, HV_AMMUNTA1, "90");
    EXPECT_TRUE(Listaruudun_Rivit(d, HV_SYOTTEET).empty());
  });
  EXPECT_EQ(kilpailijat[k]->FirEstimate1, 0);
  EXPECT_EQ(kilpailijat[k]->FirShooting, 0);
}

TEST_F(Hirvitesti, ArviotTalletetaanKukinErikseen) {
  struct Tapaus {
    const char* nimi;
    const char* teksti;
    int arvio1, arvio2;  // stored afterwards (both 0 before)
    const char* tila;
  };
  // Each estimate is checked and stored on its own: "301, 180" keeps the 180 and leaves the first
  // at 0. Both limits, 0 and 300, are accepted. A single number stores nothing, because it does
  // not tell which estimate is missing.
  const Tapaus tapaukset[] = {
      {"molemmat kelpaavat", "120, 210", 120, 210, ""},
      {"ensimmäinen liian suuri, toinen talletetaan", "301, 180", 0, 180, "Arvio 1 väärin, po 0--300"},
      {"ensimmäinen negatiivinen", "-1 180", 0, 180, "Arvio 1 väärin, po 0--300"},
      {"toinen liian suuri", "120;301", 120, 0, "Arvio 2 väärin, po 0--300"},
      {"raja-arvot", "0, 300", 0, 300, ""},
      {"vain yksi luku", "120", 0, 0, "Arviolukuja pitää antaa kaksi l1, l2"},
  };
  Rasti(1, 100, 200);
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    const int k = Hiihtaja(5, "Hirvonen Heikki");
    kilpailijat[k]->FirControl = 1;
    Hirvet([&](HWND d) {
      Syota(d, HV_NUMERO, "5");
      // The lookup puts the focus on the first empty field that is being entered, and both
      // estimates are still 0 here.
      EXPECT_EQ(Fokus(d), HV_ARVIO1);  // empty and being entered
      Syota(d, HV_ARVIO1, t.teksti);
      EXPECT_EQ(Teksti(d, HV_TILA), t.tila);
    });
    EXPECT_EQ(kilpailijat[k]->FirEstimate1, t.arvio1);
    EXPECT_EQ(kilpailijat[k]->FirEstimate2, t.arvio2);
    // Each case adds bib 5 afresh, so the competitor is removed again at the end of the round.
    Poista_Kilpailija(k, 1, 0);
  }
}

TEST_F(Hirvitesti, ArvioRiviListaanJaMuutosVerkkoon) {
  const int k = Hiihtaja(5, "Hirvonen Heikki");
  tietueiden_jako = true;
  hirvet_erotuksena = false;
  Hirvet([&](HWND d) {
    Syota(d, HV_NUMERO, "5");
    Syota(d, HV_ARVIO1, "120, 210");
    // Station 0: the class's distances 100 and 200, an error of 30.
    EXPECT_EQ(Listaruudun_Rivit(d, HV_SYOTTEET),
              Rivit{Alku("   5", "Hirvonen Heikki") + "arvio1 = 120 & 210 => 240 pist."});
    // Each entry line carries the competitor's index as its data, which ties the line to a record
    // without reading its text.
    EXPECT_EQ(Listaruudun_Datat(d, HV_SYOTTEET), std::vector<int>{k});
    EXPECT_EQ(Fokus(d), HV_AMMUNTA1);
    // As differences to the correct distances.
    CheckDlgButton(d, HV_EROTUKSENA, BST_CHECKED);
    // Typed distances stay distances, and only the display changes: 90 - 100 = -10 m and 230 - 200
    // = 30 m. The error is 40 m, so the points are 300 - 80 = 220. The line is added below the
    // earlier one and does not replace it.
    Syota(d, HV_ARVIO1, "90, 230");
    EXPECT_EQ(Listaruudun_Rivit(d, HV_SYOTTEET)[1], Alku("   5", "Hirvonen Heikki") + "arvio1 = -10 m/30 m  => 220 pist.");
  });
  EXPECT_EQ(kilpailijat[k]->FirEstPoints, 220);
  // Both estimates of the set and their points go to the other PCs, with the
  // total they make: the other PCs rank by it.
  EXPECT_EQ(Jonotetut_Tietuesanomat(),
            (Rivit{Kuvattu_Muutos(k, "3 4 18 17 111"), Kuvattu_Muutos(k, "3 4 18 17 111")}));
  // "&Sulje" kept the difference display.
  EXPECT_TRUE(hirvet_erotuksena);
}

TEST_F(Hirvitesti, AmmuntaTalletetaanJaTyhjaTorjutaan) {
  struct Tapaus {
    const char* teksti;
    int tulos;  // stored afterwards (7 before)
    const char* tila;
    const char* rivi;  // the entry line's end, "" for none
  };
  // Results from 0 to 100 are accepted and count six points a unit: 95 × 6 = 570. A blank field is
  // refused instead of being read as zero, so Enter in an empty field cannot wipe a stored result.
  // Trailing letters are refused as well.
  const Tapaus tapaukset[] = {
      {"00", 0, "", "ammunta1 = 0 => 0 pist."},
      {"95", 95, "", "ammunta1 = 95 => 570 pist."},
      {"", 7, "Nollatulos annettava 00, ei tyhjänä", ""},
      {"  ", 7, "Nollatulos annettava 00, ei tyhjänä", ""},
      {"101", 7, "Ammuntatulos väärin, liian iso", ""},
      {"-3", 7, "Ammuntatulos väärin, liian iso", ""},
      {"9x", 7, "Ammuntatulos väärin, liian iso", ""},
  };
  tietueiden_jako = true;
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(std::string("\"") + t.teksti + "\"");
    const int k = Hiihtaja(5, "Hirvonen Heikki");
    // A stored result of 7 lets a refused entry, which must leave it, be told from an accepted
    // "00", which must replace it.
    kilpailijat[k]->FirShooting = 7;
    kilpailijat[k]->FirEstimate1 = 110;
    kilpailijat[k]->FirEstimate2 = 190;
    // Messages left from adding the competitor or from the previous round would otherwise be
    // compared with this case's expected ones.
    Tyhjenna_Verkkojono();
    Hirvet([&](HWND d) {
      Syota(d, HV_NUMERO, "5");
      EXPECT_EQ(Teksti(d, HV_AMMUNTA1), "7");
      EXPECT_EQ(Teksti(d, HV_ARVIO1), "110, 190");
      Syota(d, HV_AMMUNTA1, t.teksti);
      EXPECT_EQ(Teksti(d, HV_TILA), t.tila);
      const Rivit rivit = Listaruudun_Rivit(d, HV_SYOTTEET);
      // A refused entry adds no line, sends nothing and keeps the focus in the field, so that the
      // official can type the result again.
      if (t.rivi[0] == '\0') {
        EXPECT_TRUE(rivit.empty());
        EXPECT_EQ(Fokus(d), HV_AMMUNTA1);
      } else {
        EXPECT_EQ(rivit, Rivit{Alku("   5", "Hirvonen Heikki") + t.rivi});
        EXPECT_EQ(Fokus(d), HV_NUMERO);  // kind 1: back to the bib
      }
    });
    EXPECT_EQ(kilpailijat[k]->FirShooting, t.tulos);
    EXPECT_EQ(Jonotetut_Tietuesanomat(), t.rivi[0] == '\0' ? Rivit{} : Rivit{Kuvattu_Muutos(k, "5 17 111")});
    Poista_Kilpailija(k, 1, 0);
  }
}

// One competitor goes through kinds 2, 3 and 1 in turn, and the records carry over: kind 3 shows
// the second-set estimates stored under kind 2. The order of the blocks therefore matters.
TEST_F(Hirvitesti, LajiValitseeKentatJaFokuksen) {
  Rasti(3, 120, 180);
  Rasti(7, 90, 240);
  const int k = Hiihtaja(12, "Tuplanen Toivo");
  kilpailijat[k]->FirControl = 3;
  kilpailijat[k]->SecControl = 7;
  kilpailijat[k]->FirEstimate1 = 110;
  kilpailijat[k]->FirEstimate2 = 170;
  kilpailijat[k]->FirShooting = 80;
  tietueiden_jako = true;

  // Kind 2: all fields; the second set's estimates are the first empty one.
  sarjat[h21_].Sporttype_Discipline = 2;
  Hirvet([&](HWND d) {
    Syota(d, HV_NUMERO, "12");
    EXPECT_TRUE(Nakyy(d, HV_ARVIO2));
    EXPECT_TRUE(Nakyy(d, HV_AMMUNTA2));
    // Set 1 is already filled in, so the focus passes over it. The station list follows the field
    // with the focus and shows station 7, the one attached for set 2.
    EXPECT_EQ(Fokus(d), HV_ARVIO2);
    EXPECT_EQ(Valittu(d, HV_RASTIT), " 7 = 90 & 240 ");
    Syota(d, HV_ARVIO2, "100, 250");
    EXPECT_EQ(Fokus(d), HV_AMMUNTA2);
    Syota(d, HV_AMMUNTA2, "60");
    EXPECT_EQ(Fokus(d), HV_NUMERO);
    // Shooting 1 of kind 2 moves on to the second set with its station.
    Syota(d, HV_AMMUNTA1, "85");
    EXPECT_EQ(Fokus(d), HV_ARVIO2);
    EXPECT_EQ(Valittu(d, HV_RASTIT), " 7 = 90 & 240 ");
  });
  EXPECT_EQ(kilpailijat[k]->SecEstimate1, 100);
  EXPECT_EQ(kilpailijat[k]->SecEstimate2, 250);
  EXPECT_EQ(kilpailijat[k]->SecShooting, 60);
  EXPECT_EQ(kilpailijat[k]->FirShooting, 85);
  // The messages come in the order of entry: the estimates of set 2, shooting 2, shooting 1. Each
  // names only the fields its own entry changed and the total.
  EXPECT_EQ(Jonotetut_Tietuesanomat(),
            (Rivit{Kuvattu_Muutos(k, "7 8 19 17 111"), Kuvattu_Muutos(k, "9 17 111"), Kuvattu_Muutos(k, "5 17 111")}));

  // Kind 3: no second shooting, no time.
  sarjat[h21_].Sporttype_Discipline = 3;
  Hirvet([&](HWND d) {
    Syota(d, HV_NUMERO, "12");
    EXPECT_TRUE(Nakyy(d, HV_ARVIO2));
    EXPECT_FALSE(Nakyy(d, HV_AMMUNTA2));
    EXPECT_EQ(Teksti(d, HV_ARVIO2), "100, 250");
    // No shown entry field is empty any more, and the focus still lands on the second estimates
    // instead of staying on the bib.
    EXPECT_EQ(Fokus(d), HV_ARVIO2);
    for (int id : {HV_YKSIKOT, HV_PARAS, HV_PERUSPISTEET, HV_AIKAPISTEET}) EXPECT_EQ(Teksti(d, id), "--");
    EXPECT_EQ(Teksti(d, HV_LOPPUAIKA), "ei ajanottoa");
    Syota(d, HV_ARVIO2, "100, 250");
    EXPECT_EQ(Fokus(d), HV_NUMERO);
  });

  // Kind 1: the second set's fields hidden; the first empty field is shooting 1.
  sarjat[h21_].Sporttype_Discipline = 1;
  // A stored 0 counts as an empty field, so shooting 1 becomes the first one to fill in.
  kilpailijat[k]->FirShooting = 0;
  Hirvet([&](HWND d) {
    Syota(d, HV_NUMERO, "12");
    EXPECT_FALSE(Nakyy(d, HV_ARVIO2));
    EXPECT_FALSE(Nakyy(d, HV_AMMUNTA2));
    EXPECT_EQ(Teksti(d, HV_ARVIO1), "110, 170");
    EXPECT_EQ(Fokus(d), HV_AMMUNTA1);
    EXPECT_EQ(Valittu(d, HV_RASTIT), " 3 = 120 & 180 ");
  });
}

TEST_F(Hirvitesti, KytkimetEstavatKentatJaMuistetaan) {
  const int k = Hiihtaja(5, "Hirvonen Heikki");
  Hirvet([&](HWND d) {
    EXPECT_EQ(IsDlgButtonChecked(d, HV_ARVIOT), BST_CHECKED);
    // The switch disables the estimates of both sets, also those of set 2, which kind 1 keeps
    // hidden.
    pftest::Click(d, HV_ARVIOT);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, HV_ARVIO1)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, HV_ARVIO2)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, HV_AMMUNTA1)));
    Syota(d, HV_NUMERO, "5");
    EXPECT_EQ(Fokus(d), HV_AMMUNTA1);  // estimates are not being entered
    Syota(d, HV_AMMUNTA1, "50");
  });
  EXPECT_FALSE(hirvet_arviot);
  EXPECT_EQ(kilpailijat[k]->FirShooting, 50);
  // A second opening shows that the switch is remembered between dialogs and that the fields are
  // disabled from the start, not only when the box is clicked.
  Hirvet([&](HWND d) {
    EXPECT_EQ(IsDlgButtonChecked(d, HV_ARVIOT), BST_UNCHECKED);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, HV_ARVIO1)));
  });
}

TEST_F(Hirvitesti, SyotelistanRiviNayttaaUrheilijanJaTyhjaaLista) {
  Hiihtaja(5, "Hirvonen Heikki");
  Hiihtaja(6, "Kauriinen Kalle");
  Hirvet([&](HWND d) {
    Syota(d, HV_NUMERO, "5");
    Syota(d, HV_AMMUNTA1, "70");
    Syota(d, HV_NUMERO, "6");
    Syota(d, HV_AMMUNTA1, "80");
    ASSERT_EQ(Listaruudun_Rivit(d, HV_SYOTTEET).size(), 2u);
    // Choosing the older line loads its competitor in place of bib 6, the one looked up last, with
    // the result that was stored.
    Valitse_Listalta(d, HV_SYOTTEET, 0);
    EXPECT_EQ(Teksti(d, HV_NUMERO), "5");
    EXPECT_EQ(Teksti(d, HV_NIMI), "Hirvonen Heikki");
    EXPECT_EQ(Teksti(d, HV_AMMUNTA1), "70");
    // The button itself empties the list.
    SetFocus(GetDlgItem(d, IDOK));
    pftest::Click(d, IDOK);
    EXPECT_TRUE(Listaruudun_Rivit(d, HV_SYOTTEET).empty());
  });
}

TEST_F(Hirvitesti, SyotteenKaksoisnapsautusAvaaKortinNeljannenSivun) {
  // The competitor card is a property sheet whose pages are opened by template, so they must be
  // registered before the double click.
  Rekisteroi_Kortin_Sivut();
  Hiihtaja(5, "Hirvonen Heikki");
  const int k = Hiihtaja(6, "Kauriinen Kalle");
  int sivu = -1;
  std::string nimi;
  Hirvet([&](HWND d) {
    Syota(d, HV_NUMERO, "6");
    Syota(d, HV_AMMUNTA1, "80");
    Syota(d, HV_NUMERO, "5");
    // The script for the card is registered while the entry desk is open, because the card opens
    // on top of it. It has to close the card itself, or the SendMessage below would not return.
    pftest::OnDialog(URHEILIJAN_ID_TIEDOT, [&](HWND arkki) {
      sivu = static_cast<int>(SendMessage(arkki, PSM_GETCURRENTINDEX, 0, 0));
      pftest::Click(arkki, IDCANCEL);
    });
    SendDlgItemMessage(d, HV_SYOTTEET, LB_SETCURSEL, 0, 0);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(HV_SYOTTEET, LBN_DBLCLK), reinterpret_cast<LPARAM>(GetDlgItem(d, HV_SYOTTEET)));
  });
  // Page indexes start from 0, so 3 is the fourth page. A -1 would mean that the card did not
  // open.
  EXPECT_EQ(sivu, 3);
  EXPECT_EQ(kilpailijat[k]->FirShooting, 80);
}

TEST_F(Hirvitesti, HirvetKuva) {
  Rasti(1, 120, 180);
  Rasti(2, 95, 210);
  sarjat[h21_].Basepoints = 100;
  sarjat[h21_].Paras_Hiihtoaika = 300;
  const int k = Hiihtaja(21, "Hirvonen Heikki");
  kilpailijat[k]->FirControl = 2;
  // 3123000 ms is 3123 s, or 52 min 3 s, shown as 52.03,0. It makes 312 full units, and 100 + 300
  // - 312 = 88 agrees with the time points set below.
  kilpailijat[k]->Totaltime = 3123000;
  kilpailijat[k]->Timepoints = 88;
  const int k22 = Hiihtaja(22, "Kauriinen Kalle");
  Kopioi_Teksti_Kenttaan(kilpailijat[k]->Clubname, "Erä-Veikot", 10);
  Kopioi_Teksti_Kenttaan(kilpailijat[k22]->Clubname, "Hirvikoski", 10);
  hirvet_erotuksena = false;
  Hirvet([&](HWND d) {
    Syota(d, HV_NUMERO, "22");
    Syota(d, HV_ARVIO1, "110, 190");
    Syota(d, HV_AMMUNTA1, "84");
    Syota(d, HV_NUMERO, "21");
    Syota(d, HV_ARVIO1, "100, 200");
    Syota(d, HV_AMMUNTA1, "92");
    // The bib is looked up once more because the focus is back at the number after the last
    // result. This way the picture and the checks show a competitor with the fields filled in.
    Syota(d, HV_NUMERO, "21");
    EXPECT_EQ(Teksti(d, HV_LOPPUAIKA), "52.03,0");
    EXPECT_EQ(Teksti(d, HV_YKSIKOT), "312");
    EXPECT_EQ(Teksti(d, HV_PARAS), "300");
    EXPECT_EQ(Teksti(d, HV_PERUSPISTEET), "100");
    pftest::SavePicture(d, "hirvet");
  });
}

// ---- HIRVIARVIOT --------------------------------------------------------------------------------

TEST_F(Hirvitesti, KiinnitetytRastitLahtevatMuilleKoneille) {
  Rasti(3, 120, 180);
  const int k10 = Hiihtaja(10, "Kymppi");
  const int k11 = Hiihtaja(11, "Ykstoista");
  Hiihtaja(12, "Kakstoista");
  tietueiden_jako = true;
  Tyhjenna_Verkkojono();
  // The first click attaches both stations to bibs 10 and 11 and leaves 12 out. With the second
  // box cleared, bib 11 gets only its first station again, and that is sent although its value has
  // not changed.
  Arviot([&](HWND d) {
    SetDlgItemText(d, HA_RASTI1, "3");
    SetDlgItemText(d, HA_RASTI2, "4");
    SetDlgItemText(d, HA_NUMEROVALI, "10, 11");
    pftest::Click(d, HA_KIINNITA);
    EXPECT_EQ(Teksti(d, HA_TILA1), "Rastit 2 kilpailijalla");
    CheckDlgButton(d, HA_TOINEN, BST_UNCHECKED);
    SetDlgItemText(d, HA_NUMEROVALI, "11, 11");
    pftest::Click(d, HA_KIINNITA);
  });
  EXPECT_EQ(Jonotetut_Tietuesanomat(),
            (Rivit{Kuvattu_Muutos(k10, "2 6"), Kuvattu_Muutos(k11, "2 6"), Kuvattu_Muutos(k11, "2")}));
}

TEST_F(Hirvitesti, RastinLisaysJaVaihtoTorjuvatVaaratMatkat) {
  struct Tapaus {
    const char* numero;
    const char* matkat;
    int rasti;  // the station that got the distances, 0 none
    const char* tila;
  };
  // Both distances must lie from 50 to 300, limits included. Without a number the station goes
  // after the last one listed: 5 is there, so the new one is 6. The refused cases add nothing.
  const Tapaus tapaukset[] = {
      {"4", "80 250", 4, "Arvio lisätty"},
      {"", "120, 180", 6, "Arvio lisätty"},  // after the last listed (5)
      {"4", "80, 40", 0, "Oikeat etäisyydet väärin, po 50--300"},
      {"4", "301, 200", 0, "Oikeat etäisyydet väärin, po 50--300"},
      {"4", "50/300", 4, "Arvio lisätty"},
      {"4", "", 0, "Oikeat arviot puuttuvat"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(std::string(t.numero) + " " + t.matkat);
    // Each case starts with station 5 alone, also in the file, so a station saved by the previous
    // case can neither be listed nor shift the next free number.
    Tyhjenna_Rastit();
    Rasti(5, 100, 200);
    Arviot([&](HWND d) {
      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, HA_TALLETA)));
      SetDlgItemText(d, HA_NUMERO, t.numero);
      SetDlgItemText(d, HA_ETAISYYDET, t.matkat);
      pftest::Click(d, HA_LISAA);
      EXPECT_EQ(Teksti(d, HA_TILA1), t.tila);
      // Saving becomes possible only after a station has really been added. A refused entry leaves
      // the button disabled.
      EXPECT_EQ(IsWindowEnabled(GetDlgItem(d, HA_TALLETA)) != FALSE, t.rasti != 0);
      if (t.rasti != 0) {
        // After an addition the field proposes the following number, so stations can be typed in
        // one after another.
        EXPECT_EQ(Teksti(d, HA_NUMERO), std::to_string(t.rasti + 1));
      }
      pftest::Click(d, HA_TALLETA);  // nothing asked when closing
    });
    for (int rasti = 1; rasti <= ARVIORASTEJA; ++rasti) {
      // Station 5 was there from the start. Among the others only the added one may have a
      // distance.
      if (rasti == 5) continue;
      EXPECT_EQ(arviorastit[rasti].ensimmainen != 0, rasti == t.rasti) << rasti;
    }
  }
  EXPECT_EQ(arviorastit[4].ensimmainen, 0);  // the last case added nothing

  // Changing the chosen station.
  Tyhjenna_Rastit();
  Rasti(5, 100, 200);
  Rasti(9, 110, 220);
  Arviot([&](HWND d) {
    EXPECT_EQ(Listaruudun_Rivit(d, HA_RASTIT), (Rivit{" 5 = 100 & 200 ", " 9 = 110 & 220 "}));
    // An index of -1 clears the selection of a list box, which gives the case where there is
    // nothing to change.
    SendDlgItemMessage(d, HA_RASTIT, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    SetDlgItemText(d, HA_ETAISYYDET, "130, 140");
    pftest::Click(d, HA_VAIHDA);
    EXPECT_EQ(Teksti(d, HA_TILA1), "Arviopaikkaa ei ole valittuna");
    Valitse_Listalta(d, HA_RASTIT, 1);
    EXPECT_EQ(Teksti(d, HA_ETAISYYDET), "110, 220");
    SetDlgItemText(d, HA_ETAISYYDET, "130, 20");
    pftest::Click(d, HA_VAIHDA);
    EXPECT_EQ(Teksti(d, HA_TILA1), "Oikeat etäisyydet väärin, po 50--300");
    SetDlgItemText(d, HA_ETAISYYDET, "130, 140");
    pftest::Click(d, HA_VAIHDA);
    EXPECT_EQ(Teksti(d, HA_TILA1), "Arvio vaihdettu");
    EXPECT_EQ(Listaruudun_Rivit(d, HA_RASTIT), (Rivit{" 5 = 100 & 200 ", " 9 = 130 & 140 "}));
    Valitse_Listalta(d, HA_RASTIT, 0);
    pftest::Click(d, HA_POISTA);
    EXPECT_EQ(Teksti(d, HA_TILA1), "Arvio poistettu");
    EXPECT_EQ(Listaruudun_Rivit(d, HA_RASTIT), (Rivit{" 9 = 130 & 140 "}));
    pftest::Click(d, HA_TALLETA);
  });
  // The table is checked after the save: the removed station reads 0 and the changed one has its
  // new distance.
  EXPECT_EQ(arviorastit[5].ensimmainen, 0);
  EXPECT_EQ(arviorastit[9].ensimmainen, 130);
}

// A station's distances corrected and saved rescore the estimates made at it,
// and the other PCs get the points.
TEST_F(Hirvitesti, KorjattuRastiLaskeeArviopisteetUudelleen) {
  Rasti(3, 120, 180);
  const int k = Hiihtaja(5, "Hirvonen Heikki");
  kilpailijat[k]->FirControl = 3;
  // The estimates match the old distances exactly and so are worth 300. Correcting the first
  // distance from 120 to 130 makes them 10 m wrong, worth 280.
  kilpailijat[k]->FirEstimate1 = 120;
  kilpailijat[k]->FirEstimate2 = 180;
  kilpailijat[k]->FirEstPoints = 300;
  kilpailijat[k]->Points = 300.0f;
  // Estimates at a station not corrected stay as they were.
  Rasti(7, 100, 200);
  const int muu = Hiihtaja(6, "Muu Matti");
  kilpailijat[muu]->FirControl = 7;
  kilpailijat[muu]->FirEstimate1 = 110;
  kilpailijat[muu]->FirEstimate2 = 200;
  // This value is right for station 7: an error of 10 m gives 280. Bib 6 would thus stay at 280
  // even if rescored, and it is the single message below that shows it was not sent.
  kilpailijat[muu]->FirEstPoints = 280;
  tietueiden_jako = true;
  Tyhjenna_Verkkojono();
  Arviot([&](HWND d) {
    Valitse_Listalta(d, HA_RASTIT, 0);
    SetDlgItemText(d, HA_ETAISYYDET, "130, 180");
    pftest::Click(d, HA_VAIHDA);
    pftest::Click(d, HA_TALLETA);
  });
  // An error of 10 m.
  EXPECT_EQ(kilpailijat[k]->FirEstPoints, 280);
  EXPECT_EQ(kilpailijat[muu]->FirEstPoints, 280);
  const Rivit sanomat = Jonotetut_Tietuesanomat();
  ASSERT_EQ(sanomat.size(), 1u);
  // A search back from position 0 finds the text only at the very start, so this checks a prefix.
  // The message may go on with more fields after the estimate points.
  EXPECT_EQ(sanomat[0].rfind(Kuvattu_Muutos(k, "18"), 0), 0u) << sanomat[0];
}

TEST_F(Hirvitesti, TalletusKirjoittaaOsionUudelleen) {
  Rasti(5, 100, 200);
  Rasti(30, 60, 70);
  pftest::ScriptedResponder vastaaja;
  Arviot([&](HWND d) {
    Valitse_Listalta(d, HA_RASTIT, 1);
    pftest::Click(d, HA_POISTA);
    SetDlgItemText(d, HA_NUMERO, "12");
    SetDlgItemText(d, HA_ETAISYYDET, "150, 250");
    pftest::Click(d, HA_LISAA);
    pftest::Click(d, HA_TALLETA);
    EXPECT_EQ(Teksti(d, HA_TILA1), "Arviot talletettu");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, HA_TALLETA)));
  });
  // No answer has been queued: after a save the dialog must close without asking about changes.
  EXPECT_TRUE(vastaaja.shown.empty());  // nothing left to ask when closing
  const std::string sisalto = Lue_Tiedosto(Polku("kisa.txt"));
  EXPECT_NE(sisalto.find("5=100, 200"), std::string::npos) << sisalto;
  EXPECT_NE(sisalto.find("12=150, 250"), std::string::npos) << sisalto;
  EXPECT_EQ(sisalto.find("30="), std::string::npos) << sisalto;
}

TEST_F(Hirvitesti, SulkeminenKysyyTallennusta) {
  for (int vastaus : {IDYES, IDNO}) {
    SCOPED_TRACE(vastaus);
    // The round with IDYES leaves station 2 in the file, where the round with IDNO would find it
    // and fail.
    Tyhjenna_Rastit();
    pftest::ScriptedResponder vastaaja;
    vastaaja.Queue(vastaus);
    Arviot([&](HWND d) {
      SetDlgItemText(d, HA_NUMERO, "2");
      SetDlgItemText(d, HA_ETAISYYDET, "150, 250");
      pftest::Click(d, HA_LISAA);
      pftest::Click(d, IDCANCEL);
    });
    // Closing with an unsaved station asks exactly once, and the queued answer decides whether the
    // file and the table get it.
    EXPECT_EQ(vastaaja.Texts(), Rivit{"Haluatko tallettaa muuttuneet tiedot?"});
    char arvo[32] = "";
    // The default is empty, so a missing key reads as "" and the answer IDNO can be checked the
    // same way.
    GetPrivateProfileString("HHARVIOT", "2", "", arvo, sizeof arvo, Polku("kisa.txt").c_str());
    EXPECT_STREQ(arvo, vastaus == IDYES ? "150, 250" : "");
    // A station not saved is not left for the scoring either.
    EXPECT_EQ(arviorastit[2].ensimmainen, vastaus == IDYES ? 150 : 0);
  }
}

TEST_F(Hirvitesti, RastitKiinnitetaanNumerovalille) {
  Rasti(3, 120, 180);
  Rasti(4, 90, 200);
  const int k10 = Hiihtaja(10, "Kymppi");
  const int k11 = Hiihtaja(11, "Ykstoista");
  const int k12 = Hiihtaja(12, "Kakstoista");
  // Start times are in milliseconds from midnight: 36000000 is 10.00.00, and the bibs follow at
  // intervals of 30 s.
  kilpailijat[k10]->Starttime = 36000000;
  kilpailijat[k11]->Starttime = 36030000;
  kilpailijat[k12]->Starttime = 36060000;
  struct Tapaus {
    const char* vali;
    bool ensimm, toinen;
    const char* tila1;
    const char* tila2;
  };
  // The cases build on each other within one open dialog. The first three are refused and attach
  // nothing. Then bibs 10 and 11 get station 3, bib 12 gets 3 and 4, and bib 11 gets 4 as its
  // second, which makes the state that the checks of use and the final records expect.
  const Tapaus tapaukset[] = {
      {"10, 11", false, false, "Ei rastittu kumpaakaan", ""},
      {"10", true, true, "Kilpailijoiden numeroväli väärin", "Anna alkunro, loppunro"},
      {"11 10", true, true, "Pienempi numero ensin", ""},
      {"10 11", true, false, "Rastit 2 kilpailijalla", "Ensimmäinen arviorasti"},
      {"12, 12", true, true, "Rastit 1 kilpailijalla", "Molemmat arviorastit"},
      {"11, 11", false, true, "Rastit 1 kilpailijalla", "Toinen arviorasti"},
  };
  Arviot([&](HWND d) {
    SetDlgItemText(d, HA_RASTI1, "3");
    SetDlgItemText(d, HA_RASTI2, "4");
    for (const Tapaus& t : tapaukset) {
      SCOPED_TRACE(t.vali);
      CheckDlgButton(d, HA_ENSIMM, t.ensimm ? BST_CHECKED : BST_UNCHECKED);
      CheckDlgButton(d, HA_TOINEN, t.toinen ? BST_CHECKED : BST_UNCHECKED);
      SetDlgItemText(d, HA_NUMEROVALI, t.vali);
      pftest::Click(d, HA_KIINNITA);
      EXPECT_EQ(Teksti(d, HA_TILA1), t.tila1);
      EXPECT_EQ(Teksti(d, HA_TILA2), t.tila2);
    }
    // The use of station 3: bibs 10 to 12, started 10.00.00 to 10.01.00.
    CheckDlgButton(d, HA_ENSIMM, BST_CHECKED);
    // The use is gathered from the competitors' records: the lowest and highest bib with their
    // start times, and the number of competitors attached.
    pftest::Click(d, HA_KAYTTO);
    EXPECT_EQ(Teksti(d, HA_TILA1), "Rastin 3 käyttö alkaa nro:10, aika:10.00.00");
    EXPECT_EQ(Teksti(d, HA_TILA2), "päättyen nro:12, lähtöaika:10.01.00, 3 kpl");
    Valitse_Listalta(d, HA_RASTIT, 1);  // station 4: bibs 11 and 12
    EXPECT_EQ(Teksti(d, HA_ETAISYYDET), "90, 200");
    EXPECT_EQ(Teksti(d, HA_TILA1), "Rastin 4 käyttö alkaa nro:11, aika:10.00.30");
    pftest::SavePicture(d, "hirviarviot");
    // Station 8 is a possible number that nobody has been given, whereas 0 lies outside 1 to 49.
    // The two get different messages.
    SetDlgItemText(d, HA_RASTI1, "8");
    pftest::Click(d, HA_KAYTTO);
    EXPECT_EQ(Teksti(d, HA_TILA1), "Rasti 8 ei ole käytössä");
    SetDlgItemText(d, HA_RASTI1, "0");
    pftest::Click(d, HA_KAYTTO);
    EXPECT_EQ(Teksti(d, HA_TILA1), "Arvioita voi olla 1 - 49 kpl");
  });
  EXPECT_EQ(kilpailijat[k10]->FirControl, 3);
  EXPECT_EQ(kilpailijat[k11]->FirControl, 3);
  EXPECT_EQ(kilpailijat[k12]->FirControl, 3);
  // Bib 10 was attached only while the second box was clear, so its second station must still be
  // 0.
  EXPECT_EQ(kilpailijat[k10]->SecControl, 0);
  EXPECT_EQ(kilpailijat[k11]->SecControl, 4);
  EXPECT_EQ(kilpailijat[k12]->SecControl, 4);
}

}  // namespace
