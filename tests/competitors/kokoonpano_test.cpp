// The line-up dialog KOKOONPANO: teams of a class with a separate line-up
// and their members in a member class.
#include "competitors/kokoonpano.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "classes/sarjataulukko.h"
#include "competitors/joukkuedialogit.h"
#include "competitors/kortin_sivut.h"
#include "competitors/urheilijakortti.h"
#include "competitors/lisenssirekisteri.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/lisenssiasetukset.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/yhteiset.h"
#include "support/dialogiruudut.h"
#include "support/kirjaava_ikkuna.h"
#include "support/leikepoyta_testi.h"
#include "support/testikansio.h"
#include "support/tietuesanomat.h"

namespace {

using Rivit = std::vector<std::string>;

// Fixture for the dialog tests. Each test builds teams and members straight into the competitor
// table, opens the modal dialog with Avaa, drives it from a script, and checks the records, the
// message boxes and the queued record messages after the dialog has closed. A member belongs to a
// team through an equal TeamID, not through its class.
class Kokoonpano : public Kisatesti {
 protected:
  // An ASSERT inside the base SetUp leaves just that function, so its failure has to be asked for
  // here before going on. The globals replaced below are kept in members for TearDown to put back.
  void SetUp() override {
    Kisatesti::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    aiempi_paaikkuna_ = paaikkuna;
    paaikkuna = Luo_Testi_Ikkuna("KokoonpanoPaaikkuna", Kirjaava_Proseduuri, "Vantra", 1000, 700);
    ASSERT_NE(paaikkuna, nullptr);
    Rekisteroi_Joukkuedialogit();
    // Sharing stays off while a test fills its tables. Tests that check the queue turn it on after
    // their last Lisaa, so what they find there comes from the dialog.
    tietueiden_jako = false;
    aiempi_tarkkuus_ = Tarkkuus;
    Tarkkuus = '>';  // tenths
    Tyhjenna_Verkkojono();
    vene_ = Tee_Testisarja("VENE", 1);
    ASSERT_GT(vene_, 0);
    // This bit makes the dialog list the class. The assignment replaces the whole flag field, so
    // other bits are dropped.
    sarjat[vene_].LiputB = SARJA_B_ERILLINEN_KOKOONPANO;
    // The size limit behind the "sallitaan 4" message and the filling up with new members. Tests
    // that rebuild the tables create VENE again without setting it.
    sarjat[vene_].Teamsize = 4;
  }
  // Undoes SetUp in reverse. The test window must be destroyed while paaikkuna still holds it,
  // before the earlier handle is put back, and the base class comes last.
  void TearDown() override {
    pftest::ClearDialogScripts();
    Tarkkuus = aiempi_tarkkuus_;
    tietueiden_jako = false;
    Tyhjenna_Verkkojono();
    DestroyWindow(paaikkuna);
    paaikkuna = aiempi_paaikkuna_;
    Kisatesti::TearDown();
  }

  // A member class of type 14.
  static int Jasensarja(const char* koodi) {
    // The type is kept in the same LiputB field as the separate line-up bit, so a class made here
    // has the type but not that bit. On failure nothing is written and the value of s is passed on
    // to the caller.
    const int s = Tee_Testisarja(koodi, 1);
    if (s > 0) sarjat[s].LiputB = SARJATYYPPI_MIEHISTO;
    return s;
  }
  // Adds a competitor and returns its slot, which the tests use as its index. ASSERT can't be used
  // in a function that returns a value, so a failed add is recorded with EXPECT and the negative
  // index is returned before it can be used on the table.
  static int Lisaa(int sarja, int numero, const char* nimi, const char* seura, int joukkue) {
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    EXPECT_GE(k, 0);
    if (k < 0) return k;
    Kopioi_Teksti_Kenttaan(kilpailijat[k]->Clubname, seura, sizeof kilpailijat[k]->Clubname);
    // TeamID is an unsigned 16-bit number in the record. Zero means no team: the dialog gives such
    // a team an id, and a member taken out of its team ends up with zero.
    kilpailijat[k]->TeamID = static_cast<std::uint16_t>(joukkue);
    return k;
  }
  // No range or null check: the index must be that of a slot in use, as returned by Lisaa or
  // Sarjan_Kilpailijat.
  static Kilpailija& K(int karsina) { return *kilpailijat[karsina]; }
  static std::string Nimi(int k) { return Kentan_Teksti(K(k).Name, sizeof K(k).Name); }
  static std::string Seura(int k) { return Kentan_Teksti(K(k).Clubname, sizeof K(k).Clubname); }

  // The records in use of the class, in slot order.
  static std::vector<int> Sarjan_Kilpailijat(int sarja) {
    std::vector<int> tulos;
    // Slots can be empty, so the null test has to come before the class is read. Slot order need
    // not be bib order.
    for (int i = 0; i < Kilpailijoita_Varattu(); ++i)
      if (kilpailijat[i] != nullptr && kilpailijat[i]->ClassID == sarja) tulos.push_back(i);
    return tulos;
  }

  // Opens the dialog at the given competitor, or with -1 at the first team of the first listed
  // class. The script has to be registered first, because DialogBoxParam doesn't return until the
  // dialog is closed. For the same reason the scripts may capture the test's locals by reference,
  // and the checks after Avaa see the final state.
  INT_PTR Avaa(int kilpailija, std::function<void(HWND)> skripti) {
    pftest::OnDialog("KOKOONPANO", std::move(skripti));
    return DialogBoxParam(GetModuleHandle(nullptr), "KOKOONPANO", paaikkuna, DlgKokoonpano, kilpailija);
  }
  static std::string Teksti(HWND d, int id) { return Ruudun_Teksti(d, id); }
  // LB_SETCURSEL moves the selection without notifying the parent, so the LBN_SELCHANGE a user's
  // click would cause is sent by hand. Without it the dialog would go on showing the previous row.
  static void Valitse_Rivi(HWND d, int lista, int rivi) {
    SendDlgItemMessage(d, lista, LB_SETCURSEL, static_cast<WPARAM>(rivi), 0);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(lista, LBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(d, lista)));
  }
  static bool Sallittu(HWND d, int id) { return IsWindowEnabled(GetDlgItem(d, id)) != FALSE; }

  // Stands in for the message boxes: shown collects the caption and text of each one, and Queue
  // sets the answer in advance.
  pftest::ScriptedResponder vastaaja_;
  HWND aiempi_paaikkuna_ = nullptr;
  int vene_ = 0;
  char aiempi_tarkkuus_ = '>';
};

// The dialog opens at the second team, so a selection that simply fell on the first row would be
// noticed.
TEST_F(Kokoonpano, AvautuuJoukkueeseenJaNayttaaSenJasenet) {
  const int jasen = Jasensarja("MIEHISTO");
  const int a = Lisaa(vene_, 1, "Kalevan Kisa 1", "Kalevan Kisa", 11);
  const int b = Lisaa(vene_, 2, "Soutajat", "Airon Veikot", 12);
  // Milliseconds: 3723400 is 3723.4 seconds, that is 1 h 2 min 3.4 s, shown as "1:02:03.4" with
  // the tenths set in SetUp.
  K(a).Totaltime = 3723400;
  K(b).Flags |= TILA_DNS;
  // Bib 8 is added before bib 3 on purpose: the member list must come out in bib order, not slot
  // order.
  const int m2 = Lisaa(jasen, 8, "Virtanen Maija", "Airon Veikot", 12);
  Lisaa(jasen, 3, "Aalto Aki", "Airon Veikot", 12);
  Pakkaa_Lisenssi(K(m2).Lisence, "4711", 4);
  Lisaa(jasen, 5, "Kivi Kaisa", "Kalevan Kisa", 11);
  Avaa(b, [&](HWND d) {
    EXPECT_EQ(Listaruudun_Rivit(d, KOKOONPANO_JOUKKUEET),
              (Rivit{"  1 Kalevan Kisa 1;Kalevan Kisa", "  2 Soutajat;Airon Veikot"}));
    EXPECT_EQ(SendDlgItemMessage(d, KOKOONPANO_JOUKKUEET, LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(Teksti(d, KOKOONPANO_INDEKSI), std::to_string(b));
    EXPECT_EQ(Teksti(d, KOKOONPANO_NIMI), "Soutajat");
    EXPECT_EQ(Teksti(d, KOKOONPANO_SEURA), "Airon Veikot");
    EXPECT_EQ(Teksti(d, KOKOONPANO_TUNNISTE), "12");
    EXPECT_EQ(Teksti(d, KOKOONPANO_NUMERO), "2");
    EXPECT_EQ(IsDlgButtonChecked(d, KOKOONPANO_POIS), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(d, KOKOONPANO_ULKOPUOLINEN), BST_UNCHECKED);
    EXPECT_EQ(Listaruudun_Rivit(d, KOKOONPANO_JASENET),
              (Rivit{"  3 Aalto Aki; Airon Veikot", "  8 Virtanen Maija; Airon Veikot"}));
    EXPECT_EQ(Valintaruudun_Rivit(d, KOKOONPANO_JASENSARJA), (Rivit{"MIEHISTO"}));
    // The first member row is selected on opening, so its fields are filled without a click.
    EXPECT_EQ(Teksti(d, KOKOONPANO_JNIMI), "Aalto Aki");
    EXPECT_EQ(Teksti(d, KOKOONPANO_JNUMERO), "3");
    EXPECT_EQ(Teksti(d, KOKOONPANO_TILA), "Joukkueessa 2 jäsentä");
    // Filling the fields from the records must not count as an edit, so both save buttons start
    // disabled.
    EXPECT_FALSE(Sallittu(d, KOKOONPANO_TALLETA));
    EXPECT_FALSE(Sallittu(d, KOKOONPANO_MUUTOS));
    // Removing a member completely is the default. PoistoJoukkueestaTaiKokonaan relies on this and
    // clears the box for the other case.
    EXPECT_EQ(IsDlgButtonChecked(d, KOKOONPANO_KOKONAAN), BST_CHECKED);

    Valitse_Rivi(d, KOKOONPANO_JASENET, 1);
    EXPECT_EQ(Teksti(d, KOKOONPANO_INDE), std::to_string(m2));
    EXPECT_EQ(Teksti(d, KOKOONPANO_LISENSSI), "4711");
    EXPECT_EQ(Teksti(d, KOKOONPANO_JNIMI), "Virtanen Maija");
    EXPECT_FALSE(pftest::SavePicture(d, "kokoonpano.png").empty());

    // Changing team reloads the member list by team id: id 11 has one member, Kivi Kaisa, although
    // the members of both teams share a class.
    Valitse_Rivi(d, KOKOONPANO_JOUKKUEET, 0);
    EXPECT_EQ(Teksti(d, KOKOONPANO_LOPPUAIKA), "1:02:03.4");
    EXPECT_EQ(Listaruudun_Rivit(d, KOKOONPANO_JASENET), (Rivit{"  5 Kivi Kaisa; Kalevan Kisa"}));
    EXPECT_EQ(Teksti(d, KOKOONPANO_TILA), "Joukkueessa 1 jäsentä");
    pftest::Click(d, IDOK);
  });
  // Nothing was edited, so neither changing team nor closing may ask about saving.
  EXPECT_TRUE(vastaaja_.shown.empty());
}

// With no member class yet, the first added member has to bring one into being. The team also
// starts without an id, which the dialog must assign before a member can be tied to it.
TEST_F(Kokoonpano, EnsimmainenLisaysPerustaaJasensarjan) {
  const int t = Lisaa(vene_, 1, "Soutajat", "Airon Veikot", 0);
  Avaa(-1, [&](HWND d) {
    EXPECT_EQ(Valintaruudun_Rivit(d, KOKOONPANO_JASENSARJA), (Rivit{"New.."}));
    // The id is written to the record as the dialog opens, before anything is clicked.
    EXPECT_EQ(K(t).TeamID, 1);  // met without an id
    SetDlgItemText(d, KOKOONPANO_JNIMI, "Aalto Aki");
    SetDlgItemText(d, KOKOONPANO_JSEURA, "Airon Veikot");
    pftest::Click(d, KOKOONPANO_LISAA);
    EXPECT_EQ(Valintaruudun_Rivit(d, KOKOONPANO_JASENSARJA), (Rivit{"JJASEN"}));
    // No number was typed, so the new member gets bib 1 in the empty class.
    EXPECT_EQ(Listaruudun_Rivit(d, KOKOONPANO_JASENET), (Rivit{"  1 Aalto Aki; Airon Veikot"}));
    EXPECT_EQ(Teksti(d, KOKOONPANO_TILA), "Joukkueessa 1 jäsentä");
    EXPECT_FALSE(Sallittu(d, KOKOONPANO_MUUTOS));
  });
  const int s = Etsi_Sarja_Tunnuksella(0, "JJASEN");
  ASSERT_GT(s, 0);
  EXPECT_EQ(Sarjan_Tyyppi(sarjat[s]), SARJATYYPPI_MIEHISTO);
  // The new class must not carry the separate line-up bit, or it would itself be offered as a
  // class of teams.
  EXPECT_EQ(sarjat[s].LiputB & SARJA_B_ERILLINEN_KOKOONPANO, 0u);
  EXPECT_EQ(Kentan_Teksti(sarjat[s].Classname, sizeof sarjat[s].Classname), "Sarja joukkueiden kokoonpanoille");
  const std::vector<int> jasenet = Sarjan_Kilpailijat(s);
  ASSERT_EQ(jasenet.size(), 1u);
  EXPECT_EQ(Nimi(jasenet[0]), "Aalto Aki");
  EXPECT_EQ(Seura(jasenet[0]), "Airon Veikot");
  // The same id the team was given on opening; this is what ties the two records together.
  EXPECT_EQ(K(jasenet[0]).TeamID, 1);
}

// The team has one member of the four allowed, so one click adds three. They are named "U", take
// the team's club and id, and continue from bib 5 with 6, 7 and 8.
TEST_F(Kokoonpano, UudetJasenetTaydentavatJoukkueenKokoon) {
  const int jasen = Jasensarja("MIEHISTO");
  const int t = Lisaa(vene_, 1, "Soutajat", "Airon Veikot", 7);
  Lisaa(jasen, 5, "Aalto Aki", "Airon Veikot", 7);
  Avaa(t, [&](HWND d) {
    pftest::Click(d, KOKOONPANO_UUDET);
    EXPECT_EQ(Listaruudun_Rivit(d, KOKOONPANO_JASENET),
              (Rivit{"  5 Aalto Aki; Airon Veikot", "  6 U; Airon Veikot", "  7 U; Airon Veikot", "  8 U; Airon Veikot"}));
    EXPECT_EQ(Teksti(d, KOKOONPANO_TILA), "Joukkueessa 4 jäsentä");
    pftest::Click(d, KOKOONPANO_UUDET);  // full: nothing more
    EXPECT_EQ(Listaruudun_Rivit(d, KOKOONPANO_JASENET).size(), 4u);
  });
  const std::vector<int> jasenet = Sarjan_Kilpailijat(jasen);
  ASSERT_EQ(jasenet.size(), 4u);
  // Index 0 is the member who was there before. The new ones follow in slot order, so index 1 has
  // bib 5 + 1 = 6 and index 3 has bib 8.
  for (std::size_t i = 1; i < 4; ++i) {
    EXPECT_EQ(Nimi(jasenet[i]), "U");
    EXPECT_EQ(K(jasenet[i]).Bib, static_cast<int>(5 + i));
    EXPECT_EQ(K(jasenet[i]).TeamID, 7);
    EXPECT_EQ(Seura(jasenet[i]), "Airon Veikot");
  }
}

// The team size limits the filling up with new members but not a single add: the fifth member is
// stored, and the status line warns that there are 5 where 4 are allowed.
TEST_F(Kokoonpano, ViidesJasenOnLiikaaMuttaJaa) {
  const int jasen = Jasensarja("MIEHISTO");
  const int t = Lisaa(vene_, 1, "Soutajat", "Airon Veikot", 7);
  for (int n = 1; n <= 4; ++n) Lisaa(jasen, n, "Jasen", "Airon Veikot", 7);
  Avaa(t, [&](HWND d) {
    SetDlgItemText(d, KOKOONPANO_JNIMI, "Perä Pekka");
    pftest::Click(d, KOKOONPANO_LISAA);
    EXPECT_EQ(Teksti(d, KOKOONPANO_TILA), "Joukkueessa liikaa jäseniä (5), sallitaan 4");
    EXPECT_EQ(Listaruudun_Rivit(d, KOKOONPANO_JASENET).size(), 5u);
    EXPECT_EQ(Teksti(d, KOKOONPANO_JNIMI), "Perä Pekka");
  });
  EXPECT_EQ(Sarjan_Kilpailijat(jasen).size(), 5u);
}

// Adding is refused either because the licence is already in use or because there is no team to
// add to. Each refusal shows as a status text, and the table must stay as it was.
TEST_F(Kokoonpano, LisaysTorjutaan) {
  struct Tapaus {
    const char* nimi;
    bool joukkue;
    const char* lisenssi;
    const char* tila;
  };
  const Tapaus tapaukset[] = {
      {"sama lisenssi", true, "12345", "Sama lisenssi löytyy jo"},
      {"ei joukkuetta", false, "", "Valitse joukkue, johon lisätään"},
  };
  for (const Tapaus& tapaus : tapaukset) {
    SCOPED_TRACE(tapaus.nimi);
    // Each case starts from fresh tables. Class indexes from the earlier tables no longer hold
    // after this, so vene_ has to be set again.
    Vapauta_Testitaulut();
    ASSERT_EQ(Varaa_Testitaulut(), 0);
    vene_ = Tee_Testisarja("VENE", 1);
    sarjat[vene_].LiputB = SARJA_B_ERILLINEN_KOKOONPANO;
    const int jasen = Jasensarja("MIEHISTO");
    const int muu = Tee_Testisarja("H21", 1);
    const int toinen = Lisaa(muu, 1, "Virtanen Matti", "Kalevan Kisa", 0);
    // The holder of the licence runs in H21, which is neither the team class nor the member class,
    // so the duplicate search has to reach beyond the classes shown in the dialog.
    Pakkaa_Lisenssi(K(toinen).Lisence, "12345", 5);
    if (tapaus.joukkue) Lisaa(vene_, 1, "Soutajat", "Airon Veikot", 7);
    // Taken after the set-up and compared after the dialog, so that a record added in whatever
    // class would be noticed.
    const int kaytossa = Kilpailijoita_Varattu();
    Avaa(-1, [&](HWND d) {
      SetDlgItemText(d, KOKOONPANO_JNIMI, "Aalto Aki");
      SetDlgItemText(d, KOKOONPANO_LISENSSI, tapaus.lisenssi);
      pftest::Click(d, KOKOONPANO_LISAA);
      EXPECT_EQ(Teksti(d, KOKOONPANO_TILA), tapaus.tila);
    });
    EXPECT_EQ(Kilpailijoita_Varattu(), kaytossa);
    EXPECT_TRUE(Sarjan_Kilpailijat(jasen).empty());
  }
}

// Removal has two forms. Out of the team only, the record keeps its name and class and its TeamID
// becomes 0; completely, its ClassID becomes 0. In both cases the member leaves the list and the
// other one stays.
TEST_F(Kokoonpano, PoistoJoukkueestaTaiKokonaan) {
  for (const bool kokonaan : {false, true}) {
    SCOPED_TRACE(kokonaan ? "kokonaan" : "vain joukkueesta");
    Vapauta_Testitaulut();
    ASSERT_EQ(Varaa_Testitaulut(), 0);
    vene_ = Tee_Testisarja("VENE", 1);
    sarjat[vene_].LiputB = SARJA_B_ERILLINEN_KOKOONPANO;
    const int jasen = Jasensarja("MIEHISTO");
    const int t = Lisaa(vene_, 1, "Soutajat", "Airon Veikot", 7);
    const int a = Lisaa(jasen, 1, "Aalto Aki", "Airon Veikot", 7);
    Lisaa(jasen, 2, "Kivi Kaisa", "Airon Veikot", 7);
    // The responder keeps its list from round to round, so the count before the dialog is the
    // point to compare with. Removal must not bring up a question.
    const std::size_t kysytty = vastaaja_.shown.size();
    Avaa(t, [&](HWND d) {
      if (!kokonaan) CheckDlgButton(d, KOKOONPANO_KOKONAAN, BST_UNCHECKED);
      pftest::Click(d, KOKOONPANO_POISTA);
      EXPECT_EQ(Listaruudun_Rivit(d, KOKOONPANO_JASENET), (Rivit{"  2 Kivi Kaisa; Airon Veikot"}));
      EXPECT_EQ(Teksti(d, KOKOONPANO_TILA), "Joukkueessa 1 jäsentä");
    });
    EXPECT_EQ(vastaaja_.shown.size(), kysytty);
    if (kokonaan) {
      EXPECT_EQ(K(a).ClassID, 0);
    } else {
      EXPECT_EQ(K(a).ClassID, jasen);
      EXPECT_EQ(K(a).TeamID, 0);
      EXPECT_EQ(Nimi(a), "Aalto Aki");
    }
  }
}

// Bib 2 belongs to the other team of the class. The change is refused with a box naming the
// holder, both records keep their bibs and nothing is sent.
TEST_F(Kokoonpano, UusiNumeroJokaToisellaJoukkueellaTorjutaan) {
  const int a = Lisaa(vene_, 1, "Soutajat", "Airon Veikot", 7);
  const int b = Lisaa(vene_, 2, "Kalevan Kisa 1", "Kalevan Kisa", 8);
  tietueiden_jako = true;
  Avaa(a, [&](HWND d) {
    SetDlgItemText(d, KOKOONPANO_NUMERO, "2");
    pftest::Click(d, KOKOONPANO_UUSI_NRO);
    // The refused number stays in the field; it is the record that keeps bib 1.
    EXPECT_EQ(Teksti(d, KOKOONPANO_NUMERO), "2");
  });
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].caption, "Annetussa sarjassa on jo saman numeroinen kilpailija");
  EXPECT_EQ(vastaaja_.shown[0].text, "Sarja: VENE Nro: 2 Kalevan Kisa 1");
  EXPECT_EQ(K(a).Bib, 1);
  EXPECT_EQ(K(b).Bib, 2);
  EXPECT_TRUE(Jonotetut_Tietuesanomat().empty());
}

TEST_F(Kokoonpano, UusiNumeroVapaallaNumerollaLahetetaan) {
  const int a = Lisaa(vene_, 1, "Soutajat", "Airon Veikot", 7);
  Lisaa(vene_, 2, "Kalevan Kisa 1", "Kalevan Kisa", 8);
  tietueiden_jako = true;
  Avaa(a, [&](HWND d) {
    SetDlgItemText(d, KOKOONPANO_NUMERO, "9");
    pftest::Click(d, KOKOONPANO_UUSI_NRO);
    // The row is updated where it stands: the team with bib 9 stays above bib 2, and it is still
    // the selected one.
    EXPECT_EQ(Listaruudun_Rivit(d, KOKOONPANO_JOUKKUEET),
              (Rivit{"  9 Soutajat;Airon Veikot", "  2 Kalevan Kisa 1;Kalevan Kisa"}));
    EXPECT_EQ(Teksti(d, KOKOONPANO_INDEKSI), std::to_string(a));
  });
  EXPECT_TRUE(vastaaja_.shown.empty());
  EXPECT_EQ(K(a).Bib, 9);
  // The message names the competitor by the bib it had before the change, 1 and not 9. Comparing
  // the whole list also shows that one message was sent, not several.
  EXPECT_EQ(Jonotetut_Tietuesanomat(), (Rivit{"kilpailija Update VENE 1: 97"}));
}

// Leaving a team with an unsaved member edit asks first. After "yes" the name must go to the
// member who was being edited, although the selection is already moving to another team.
TEST_F(Kokoonpano, JoukkueenVaihtoKysyyJasenenMuutoksista) {
  const int jasen = Jasensarja("MIEHISTO");
  const int a = Lisaa(vene_, 1, "Soutajat", "Airon Veikot", 7);
  Lisaa(vene_, 2, "Kalevan Kisa 1", "Kalevan Kisa", 8);
  const int m = Lisaa(jasen, 1, "Aalto Aki", "Airon Veikot", 7);
  // The answer has to be queued before Avaa, because the question comes up while the dialog is
  // still running.
  vastaaja_.Queue(IDYES);
  Avaa(a, [&](HWND d) {
    pftest::TypeText(d, KOKOONPANO_JNIMI, "Aalto Aku");
    EXPECT_TRUE(Sallittu(d, KOKOONPANO_MUUTOS));
    Valitse_Rivi(d, KOKOONPANO_JOUKKUEET, 1);
    // The edit has been saved and the new team's fields loaded, so nothing is left to save.
    EXPECT_FALSE(Sallittu(d, KOKOONPANO_MUUTOS));
  });
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].text, "Talletanko jäsenen muutokset");
  EXPECT_EQ(vastaaja_.shown[0].caption, "Varmistus");
  EXPECT_EQ(Nimi(m), "Aalto Aku");
}

TEST_F(Kokoonpano, JoukkueenTallennusMerkitseeJaLahettaa) {
  const int a = Lisaa(vene_, 1, "Soutajat", "Airon Veikot", 7);
  tietueiden_jako = true;
  Avaa(a, [&](HWND d) {
    pftest::TypeText(d, KOKOONPANO_NIMI, "Soutajat II");
    // A click toggles the box. The record started without TILA_DNS, so saving has to set it.
    pftest::Click(d, KOKOONPANO_POIS);
    EXPECT_TRUE(Sallittu(d, KOKOONPANO_TALLETA));
    pftest::Click(d, KOKOONPANO_TALLETA);
    EXPECT_FALSE(Sallittu(d, KOKOONPANO_TALLETA));
  });
  EXPECT_EQ(Nimi(a), "Soutajat II");
  EXPECT_NE(K(a).Flags & TILA_DNS, 0u);
  const Rivit sanomat = Jonotetut_Tietuesanomat();
  // Two things were changed, so this looks for one message in the queue and doesn't fix what else
  // may be there.
  EXPECT_NE(std::find(sanomat.begin(), sanomat.end(), "kilpailija Update VENE 1: 99"), sanomat.end());
}

// Browsing visits just the classes with the separate line-up bit, so H21 between them is skipped.
// It wraps at both ends: next from PARTIO gives VENE, and previous from VENE gives PARTIO.
TEST_F(Kokoonpano, SarjojenSelausOhittaaMuutSarjat) {
  Tee_Testisarja("H21", 1);
  const int partio = Tee_Testisarja("PARTIO", 1);
  sarjat[partio].LiputB = SARJA_B_ERILLINEN_KOKOONPANO;
  Lisaa(vene_, 1, "Soutajat", "Airon Veikot", 7);
  const int p = Lisaa(partio, 4, "Sudenpennut", "Partiolaiset", 8);
  Avaa(-1, [&](HWND d) {
    EXPECT_EQ(Valintaruudun_Rivit(d, KOKOONPANO_SARJA), (Rivit{"VENE", "PARTIO"}));
    EXPECT_EQ(Teksti(d, KOKOONPANO_NIMI), "Soutajat");
    pftest::Click(d, KOKOONPANO_SEURAAVA);
    EXPECT_EQ(Teksti(d, KOKOONPANO_SARJA), "PARTIO");
    EXPECT_EQ(Listaruudun_Rivit(d, KOKOONPANO_JOUKKUEET), (Rivit{"  4 Sudenpennut;Partiolaiset"}));
    // Browsing with the buttons selects the first team of the new class, unlike choosing the class
    // from the combo box, which leaves no team selected.
    EXPECT_EQ(Teksti(d, KOKOONPANO_INDEKSI), std::to_string(p));
    pftest::Click(d, KOKOONPANO_SEURAAVA);  // past the last: back to the first
    EXPECT_EQ(Teksti(d, KOKOONPANO_SARJA), "VENE");
    pftest::Click(d, KOKOONPANO_EDELLINEN);
    EXPECT_EQ(Teksti(d, KOKOONPANO_SARJA), "PARTIO");
  });
}

// The team moves to PARTIO and keeps bib 1, which is free there. The dialog stays on VENE, whose
// list then has just the other team.
TEST_F(Kokoonpano, JoukkueSiirtyyToiseenSarjaan) {
  Rekisteroi_Sarjavalintadialogi();
  const int partio = Tee_Testisarja("PARTIO", 1);
  sarjat[partio].LiputB = SARJA_B_ERILLINEN_KOKOONPANO;
  const int a = Lisaa(vene_, 1, "Soutajat", "Airon Veikot", 7);
  Lisaa(vene_, 2, "Kalevan Kisa 1", "Kalevan Kisa", 8);
  // The class selection opens as a second modal dialog from within the first one's script, so its
  // own script must be waiting before the click. A failing ASSERT here leaves the lambda alone,
  // not the test.
  pftest::OnDialog("SARJA_VALINTA", [&](HWND d) {
    ASSERT_GE(Valitse_Sarja_Listasta(GetDlgItem(d, SARJAVALINTA_LISTA), partio), 0);
    pftest::Click(d, IDOK);
  });
  Avaa(a, [&](HWND d) {
    pftest::Click(d, KOKOONPANO_TOISEEN);
    EXPECT_EQ(Listaruudun_Rivit(d, KOKOONPANO_JOUKKUEET), (Rivit{"  2 Kalevan Kisa 1;Kalevan Kisa"}));
  });
  EXPECT_EQ(K(a).ClassID, partio);
  EXPECT_EQ(K(a).Bib, 1);
}

// Bib 1 is already taken in the target class. The move must stop before either record is touched
// or a message queued, and the box names the target class and the holder.
TEST_F(Kokoonpano, SiirtoSarjaanJossaNumeroOnKaytossaTorjutaan) {
  Rekisteroi_Sarjavalintadialogi();
  const int partio = Tee_Testisarja("PARTIO", 1);
  sarjat[partio].LiputB = SARJA_B_ERILLINEN_KOKOONPANO;
  const int a = Lisaa(vene_, 1, "Soutajat", "Airon Veikot", 7);
  const int b = Lisaa(partio, 1, "Kalevan Kisa 1", "Kalevan Kisa", 8);
  tietueiden_jako = true;
  pftest::OnDialog("SARJA_VALINTA", [&](HWND d) {
    ASSERT_GE(Valitse_Sarja_Listasta(GetDlgItem(d, SARJAVALINTA_LISTA), partio), 0);
    pftest::Click(d, IDOK);
  });
  Avaa(a, [&](HWND d) { pftest::Click(d, KOKOONPANO_TOISEEN); });
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].caption, "Annetussa sarjassa on jo saman numeroinen kilpailija");
  EXPECT_EQ(vastaaja_.shown[0].text, "Sarja: PARTIO Nro: 1 Kalevan Kisa 1");
  EXPECT_EQ(K(a).ClassID, vene_);
  EXPECT_EQ(K(b).ClassID, partio);
  EXPECT_TRUE(Jonotetut_Tietuesanomat().empty());
}

// After a class is chosen from the combo box, the earlier team must not linger behind the new
// list: saving or adding would then hit a team that is no longer visible.
TEST_F(Kokoonpano, SarjanValintaEiJataEdellistaJoukkuetta) {
  const int partio = Tee_Testisarja("PARTIO", 1);
  sarjat[partio].LiputB = SARJA_B_ERILLINEN_KOKOONPANO;
  const int jasen = Jasensarja("MIEHISTO");
  const int a = Lisaa(vene_, 1, "Soutajat", "Airon Veikot", 7);
  Lisaa(partio, 2, "Kalevan Kisa 1", "Kalevan Kisa", 8);
  Avaa(a, [&](HWND d) {
    HWND ruutu = GetDlgItem(d, KOKOONPANO_SARJA);
    ASSERT_GE(Valitse_Sarja_Listasta(ruutu, partio), 0);
    // Selecting an item by message doesn't notify the parent, so CBN_SELCHANGE is sent as a user's
    // choice would send it.
    SendMessage(d, WM_COMMAND, MAKEWPARAM(KOKOONPANO_SARJA, CBN_SELCHANGE), reinterpret_cast<LPARAM>(ruutu));
    EXPECT_EQ(Listaruudun_Rivit(d, KOKOONPANO_JOUKKUEET), (Rivit{"  2 Kalevan Kisa 1;Kalevan Kisa"}));
    // Index -1 means no team is selected, although the list has one. Adding a member is therefore
    // refused below.
    EXPECT_EQ(Teksti(d, KOKOONPANO_INDEKSI), "-1");
    EXPECT_EQ(Teksti(d, KOKOONPANO_NIMI), "");
    EXPECT_FALSE(Sallittu(d, KOKOONPANO_TALLETA));
    pftest::TypeText(d, KOKOONPANO_JNIMI, "Aalto Aki");
    pftest::Click(d, KOKOONPANO_LISAA);
    EXPECT_EQ(Teksti(d, KOKOONPANO_TILA), "Valitse joukkue, johon lisätään");
  });
  EXPECT_TRUE(Sarjan_Kilpailijat(jasen).empty());
}

TEST_F(Kokoonpano, JasenenMuutosTalletetaanJaLahetetaan) {
  const int jasen = Jasensarja("MIEHISTO");
  const int t = Lisaa(vene_, 1, "Soutajat", "Airon Veikot", 7);
  const int m = Lisaa(jasen, 3, "aalto aki matias", "Airon Veikot", 7);
  tietueiden_jako = true;
  Avaa(t, [&](HWND d) {
    pftest::Click(d, KOKOONPANO_NIMIFIX);
    // The name fix capitalises the words and drops the middle one: "aalto aki matias" becomes
    // "Aalto Matias". It changes the field only; the record waits for the save button.
    EXPECT_EQ(Teksti(d, KOKOONPANO_JNIMI), "Aalto Matias");
    EXPECT_TRUE(Sallittu(d, KOKOONPANO_MUUTOS));
    pftest::TypeText(d, KOKOONPANO_JSEURA, "Perämies");
    pftest::Click(d, KOKOONPANO_MUUTOS);
    EXPECT_FALSE(Sallittu(d, KOKOONPANO_MUUTOS));
    EXPECT_EQ(Listaruudun_Rivit(d, KOKOONPANO_JASENET), (Rivit{"  3 Aalto Matias; Perämies"}));
  });
  EXPECT_TRUE(vastaaja_.shown.empty());
  EXPECT_EQ(Nimi(m), "Aalto Matias");
  EXPECT_EQ(Seura(m), "Perämies");
  // Name and club were both changed, yet they travel in one message with two numbers.
  EXPECT_EQ(Jonotetut_Tietuesanomat(), (Rivit{"kilpailija Update MIEHISTO 3: 99 102"}));
}

// The card took the only member out of the team and renamed it: the fields
// still showing the old name must not be saved over it.
TEST_F(Kokoonpano, KortillaJoukkueestaPoistettuaEiKirjoitetaYli) {
  const int jasen = Jasensarja("MIEHISTO");
  const int t = Lisaa(vene_, 1, "Soutajat", "Airon Veikot", 7);
  const int m = Lisaa(jasen, 3, "Aalto Aki", "Airon Veikot", 7);
  // Set by the card's script, to prove that the card really opened; without it the checks at the
  // end could not tell why the record changed.
  bool kortti = false;
  Rekisteroi_Kortin_Sivut();
  kortin_kilpailija = EI_KORTTIA;
  Avaa(t, [&](HWND d) {
    pftest::OnDialog(URHEILIJAN_ID_TIEDOT, [&](HWND) {
      kortti = true;
      // Writes to the record directly, behind the dialog's back, while the dialog's fields still
      // hold "Aalto Aki".
      Kopioi_Teksti_Kenttaan(K(m).Name, "Aalto Aku", sizeof K(m).Name);
      K(m).TeamID = 0;
    });
    pftest::Click(d, KOKOONPANO_KORTTI);
    EXPECT_EQ(Listaruudun_Rivit(d, KOKOONPANO_JASENET), Rivit{});
    EXPECT_EQ(Teksti(d, KOKOONPANO_INDE), "-1");
    EXPECT_EQ(Teksti(d, KOKOONPANO_JNIMI), "");
  });
  // The card's globals outlive the dialog, so they are cleared to keep later tests from meeting
  // this test's competitor.
  kortin_kilpailija = EI_KORTTIA;
  kortin_tietue = nullptr;
  EXPECT_TRUE(kortti);
  EXPECT_EQ(Nimi(m), "Aalto Aku");
  EXPECT_EQ(K(m).TeamID, 0);
}

TEST_F(Kokoonpano, SporttiIdHaetaanRekisterista) {
  // Closed before the register file is written, so that the search opens this test's file and not
  // one left open earlier. It is closed again at the end.
  Sulje_Lisenssikanta();
  lisenssiasetukset = Rekisteriasettelu{};
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("LISENSSI.DAT"), "T4711;M;1980;Aalto Aki;Seura A;;;;\nT4800;N;1990;Kivi Kaisa;Seura C;;;;\n"));
  const int jasen = Jasensarja("MIEHISTO");
  const int t = Lisaa(vene_, 1, "Soutajat", "Airon Veikot", 7);
  Lisaa(jasen, 3, "U", "Airon Veikot", 7);
  Avaa(t, [&](HWND d) {
    // The id is typed without the letter that starts the file's lines: "4800" finds the line
    // T4800.
    SetDlgItemText(d, KOKOONPANO_LISENSSI, "4800");
    pftest::Click(d, KOKOONPANO_HAE);
    EXPECT_EQ(Teksti(d, KOKOONPANO_JNIMI), "Kivi Kaisa");
    EXPECT_TRUE(Sallittu(d, KOKOONPANO_MUUTOS));
    SetDlgItemText(d, KOKOONPANO_LISENSSI, "4799");
    pftest::Click(d, KOKOONPANO_HAE);
    EXPECT_EQ(Teksti(d, KOKOONPANO_TILA), "Uusi haku, tällä ei löytynyt");
    // A search without a hit leaves the fields as the previous hit filled them.
    EXPECT_EQ(Teksti(d, KOKOONPANO_JNIMI), "Kivi Kaisa");
    // Enter in the licence field searches too, and the dialog stays open.
    SetFocus(GetDlgItem(d, KOKOONPANO_LISENSSI));
    pftest::TypeText(d, KOKOONPANO_LISENSSI, "4711");
    pftest::PressKey(GetDlgItem(d, KOKOONPANO_LISENSSI), VK_RETURN);
    pftest::Pump();
    EXPECT_TRUE(IsWindow(d));
    EXPECT_EQ(Teksti(d, KOKOONPANO_JNIMI), "Aalto Aki");
  });
  Sulje_Lisenssikanta();
}

// The slots hold bibs 9, 2 and 5, but the names are dealt in bib order: the first goes to 2, the
// second to 5 and the third to 9.
TEST_F(Kokoonpano, NimetLeikepoydaltaJasenilleNumerojarjestyksessa) {
  const int jasen = Jasensarja("MIEHISTO");
  const int t = Lisaa(vene_, 1, "Soutajat", "Airon Veikot", 7);
  const int c = Lisaa(jasen, 9, "U", "Airon Veikot", 7);
  const int a = Lisaa(jasen, 2, "U", "Airon Veikot", 7);
  const int b = Lisaa(jasen, 5, "U", "Airon Veikot", 7);
  // Covers the separators and the trimming: leading blanks and quotes are removed, a line break
  // ends a name, and so do two blanks, while a single blank stays inside the name.
  Leikepoydalle("  \"Aalto Aki\"\r\nKivi Kaisa  Rinne Aamu\r\n");
  Avaa(t, [&](HWND d) {
    pftest::Click(d, KOKOONPANO_LEIKEPOYTA);
    EXPECT_EQ(Listaruudun_Rivit(d, KOKOONPANO_JASENET),
              (Rivit{"  2 Aalto Aki; Airon Veikot", "  5 Kivi Kaisa; Airon Veikot", "  9 Rinne Aamu; Airon Veikot"}));
  });
  EXPECT_EQ(Nimi(a), "Aalto Aki");
  EXPECT_EQ(Nimi(b), "Kivi Kaisa");
  EXPECT_EQ(Nimi(c), "Rinne Aamu");  // two blanks part the names
}

// A pasted text longer than the name list is cut, not written past it.
TEST_F(Kokoonpano, PitkaLeikepoytaKatkaistaan) {
  const int jasen = Jasensarja("MIEHISTO");
  const int t = Lisaa(vene_, 1, "Soutajat", "Airon Veikot", 7);
  const int a = Lisaa(jasen, 2, "U", "Airon Veikot", 7);
  const int b = Lisaa(jasen, 5, "U", "Airon Veikot", 7);
  const int c = Lisaa(jasen, 9, "U", "Airon Veikot", 7);
  // Semicolons part the names here. The two short names come before the long one, so they must
  // arrive whole, and the long one goes to the third member, bib 9.
  Leikepoydalle("Aalto Aki;Kivi Kaisa;" + std::string(4000, 'X') + ";Rinne Aamu");
  Avaa(t, [&](HWND d) { pftest::Click(d, KOKOONPANO_LEIKEPOYTA); });
  EXPECT_EQ(Nimi(a), "Aalto Aki");
  EXPECT_EQ(Nimi(b), "Kivi Kaisa");
  // The long name is cut a second time, to what the record's name field holds.
  EXPECT_EQ(Nimi(c), "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX");
}

// A text this short, three letters and a line break, isn't taken as a list of names, so the member
// keeps "U".
TEST_F(Kokoonpano, LyhytLeikepoytaEiMuutaMitaan) {
  const int jasen = Jasensarja("MIEHISTO");
  const int t = Lisaa(vene_, 1, "Soutajat", "Airon Veikot", 7);
  const int a = Lisaa(jasen, 2, "U", "Airon Veikot", 7);
  Leikepoydalle("Ari\r\n");
  Avaa(t, [&](HWND d) { pftest::Click(d, KOKOONPANO_LEIKEPOYTA); });
  EXPECT_EQ(Nimi(a), "U");
}

// A bib past the record's range would wrap onto another team's bib.
TEST_F(Kokoonpano, UusiNumeroYliAlueenEiKelpaa) {
  const int a = Lisaa(vene_, 1, "Soutajat", "Airon Veikot", 7);
  const int b = Lisaa(vene_, 2, "Kalevan Kisa 1", "Kalevan Kisa", 8);
  tietueiden_jako = true;
  Avaa(a, [&](HWND d) {
    // 65538 - 65536 = 2, so kept in 16 bits this would become the other team's bib.
    SetDlgItemText(d, KOKOONPANO_NUMERO, "65538");
    pftest::Click(d, KOKOONPANO_UUSI_NRO);
  });
  EXPECT_EQ(K(a).Bib, 1);
  EXPECT_EQ(K(b).Bib, 2);
  EXPECT_TRUE(Jonotetut_Tietuesanomat().empty());
}

// One case of changing a member's number. The cases below are filled in by position, so the order
// of the fields matters.
struct Jasenen_Numero {
  const char* numero;  // typed into "Numero"
  bool toiseen;        // the member moved to the second member class too
  int bib;             // the member's bib afterwards
  int sarja;           // 0 first member class, 1 second
  const char* viesti;  // the refusal shown, "" none
  const char* sanoma;  // the record change sent, "" none
};

// Joins the fixture with the parameter, so SetUp and TearDown run anew for each case.
class Kokoonpanon_Jasennumero : public Kokoonpano, public ::testing::WithParamInterface<Jasenen_Numero> {};

TEST_P(Kokoonpanon_Jasennumero, NumeroTarkistetaanSarjassaan) {
  const Jasenen_Numero& c = GetParam();
  const int jasen = Jasensarja("MIEHISTO");
  const int toinen = Jasensarja("PARTIO");
  // Indexed by the case's sarja field, since the real class indexes are known only once the
  // classes have been made.
  const int sarjat_[] = {jasen, toinen};
  const int t = Lisaa(vene_, 1, "Soutajat", "Airon Veikot", 7);
  Lisaa(vene_, 2, "Kalevan Kisa 1", "Kalevan Kisa", 8);
  const int m = Lisaa(jasen, 3, "Aalto Aki", "Airon Veikot", 7);
  // Kivi Kalle is in the other team and so isn't in the member list shown, yet his bib 4 is taken,
  // because bibs are checked within the class.
  Lisaa(jasen, 4, "Kivi Kalle", "Kalevan Kisa", 8);
  Lisaa(toinen, 3, "Mäki Mari", "Kalevan Kisa", 8);
  tietueiden_jako = true;
  Avaa(t, [&](HWND d) {
    pftest::TypeText(d, KOKOONPANO_JNUMERO, c.numero);
    if (c.toiseen) {
      // The combo box lists the member classes in the order they were made, so item 1 is PARTIO.
      // The notification again has to be sent by hand.
      SendDlgItemMessage(d, KOKOONPANO_JASENSARJA, CB_SETCURSEL, 1, 0);
      SendMessage(d, WM_COMMAND, MAKEWPARAM(KOKOONPANO_JASENSARJA, CBN_SELCHANGE),
                  reinterpret_cast<LPARAM>(GetDlgItem(d, KOKOONPANO_JASENSARJA)));
    }
    pftest::Click(d, KOKOONPANO_MUUTOS);
  });
  EXPECT_EQ(K(m).Bib, c.bib);
  EXPECT_EQ(K(m).ClassID, sarjat_[c.sarja]);
  if (*c.viesti != '\0') {
    ASSERT_EQ(vastaaja_.shown.size(), 1u);
    EXPECT_EQ(vastaaja_.shown[0].caption, "Annetussa sarjassa on jo saman numeroinen kilpailija");
    EXPECT_EQ(vastaaja_.shown[0].text, c.viesti);
  } else {
    EXPECT_TRUE(vastaaja_.shown.empty());
  }
  // A refused change must leave the queue empty; an accepted one sends exactly the one message.
  EXPECT_EQ(Jonotetut_Tietuesanomat(), *c.sanoma != '\0' ? Rivit{c.sanoma} : Rivit{});
}

// The member starts with bib 3 in MIEHISTO. Bib 4 is taken there; bib 3 is free for him where he
// is but taken in PARTIO, so the check must use the target class. 40000, which would still fit in
// an unsigned 16-bit number, is turned down without a box. Bib 5 is free and goes through, with a
// message that names the old bib 3.
INSTANTIATE_TEST_SUITE_P(
    Tapaukset, Kokoonpanon_Jasennumero,
    ::testing::Values(Jasenen_Numero{"4", false, 3, 0, "Sarja: MIEHISTO Nro: 4 Kivi Kalle", ""},
                      Jasenen_Numero{"3", true, 3, 0, "Sarja: PARTIO Nro: 3 Mäki Mari", ""},
                      Jasenen_Numero{"40000", false, 3, 0, "", ""},
                      Jasenen_Numero{"5", false, 5, 0, "", "kilpailija Update MIEHISTO 3: 97"}));

}  // namespace
