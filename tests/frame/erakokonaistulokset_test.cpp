/*
 * Runs the command that makes overall results from rounds of heats, together with its selection
 * dialogs. The fixture builds one ordinary class and one heat competition of four rounds. A test
 * first registers a dialog script and then sends a command through the main window's command
 * table, so the script acts while the command waits for its selection. Afterwards the tests read
 * the command's return value and the shared class and competitor tables.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "classes/valintadialogit.h"
#include "frame/komennot.h"
#include "frame/viestitaulu.h"
#include "platform/dialog.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/yhteiset.h"
#include "resources/resurssit.h"
#include "support/testikansio.h"
#include "support/tietuesanomat.h"

namespace {

constexpr std::uint32_t KLO_10 = 36000000;

class Erakokonaistulokset : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it must be asked about
    // here before building on a half-made competition.
    if (HasFatalFailure()) return;
    Rekisteroi_Resurssit();
    pftest::ClearDialogScripts();
    // The main window is a shared global that Komento hands to the command, so the earlier handle
    // is kept for TearDown to put back.
    paaikkuna_ennen_ = paaikkuna;
    paaikkuna = Luo_Testi_Ikkuna("ErakokonaistuloksetPaaikkuna", DefWindowProc, "Vantra", 800, 600);
    ASSERT_NE(paaikkuna, nullptr);
    h21_ = Tee_Testisarja("H21");
    karsinta_ = Eraluokka("M20", ERATASO_KARSINTA, 0);
    puoli_ = Eraluokka("M20_S1", ERATASO_VALIERA, 1);
    fa_ = Eraluokka("M20_FA", ERATASO_FINAALI, 1);
    fb_ = Eraluokka("M20_FB", ERATASO_FINAALI, 2);
    // H belongs to a class outside heat group 3 and must not turn up in the overall results.
    Tietue(h21_, 'H', 90, 300000);
    const char kaikki[] = {'A', 'B', 'C', 'D'};
    for (int i = 0; i < 4; ++i) Tietue(karsinta_, kaikki[i], i + 1, 200000 + 1000 * i);
    // Places of the rounds are left for the command to give.
    Tietue(puoli_, 'A', 1, 190000);
    // B is entered second but is slower than C, 193000 against 191000. Only a ranking by time puts
    // B third, which the expected 7.3 points depend on.
    Tietue(puoli_, 'B', 2, 193000);
    Tietue(puoli_, 'C', 3, 191000);
    Tietue(fa_, 'A', 1, 185000);
    Tietue(fb_, 'C', 3, 186000);
  }
  void TearDown() override {
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    paaikkuna = paaikkuna_ennen_;
    pftest::ClearDialogScripts();
    Kisatesti::TearDown();
  }

  static int Eraluokka(const char* koodi, int taso, int era) {
    const int s = Tee_Testisarja(koodi);
    Sarja& x = sarjat[s];
    x.ClassGroup = 3;
    x.Heat = static_cast<std::uint8_t>(era);
    x.LiputA |= SARJA_A_VALMIS | SARJA_A_ERAMUOTOINEN;
    // The level is OR-ed into its bit field, which gives the right value only while that field is
    // still zero, as in a class just made.
    x.LiputB |= static_cast<std::uint32_t>(taso) << SARJA_B_ERAN_TASO_SIIRTO;
    x.BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    return s;
  }
  static int Tietue(int sarja, char lisenssi, int numero, std::int32_t tulos) {
    const int k = Lisaa_Kilpailija(sarja, numero, "Testi", 0);
    ++sarjat[sarja].Athletes;
    Kilpailija& x = *kilpailijat[k];
    // One letter in the first byte identifies the athlete across the rounds; Kopio searches by
    // that byte alone.
    std::memset(x.Lisence, 0, sizeof x.Lisence);
    x.Lisence[0] = static_cast<unsigned char>(lisenssi);
    x.Starttime = KLO_10;
    x.Finishtime = KLO_10 + static_cast<std::uint32_t>(tulos);
    x.Totaltime = tulos;
    return k;
  }
  static LRESULT Komento(WORD komento) {
    return Paaikkunan_Komennonvalitys(&paaikkunan_komentotaulu, paaikkuna, komento, 0);
  }
  // The search starts from 1, so 0 is free to mean that no class has the code.
  static int Sarja_Koodilla(const char* koodi) {
    for (int s = 1; s <= Sarjojen_Maara(); ++s) {
      if (Sarja_Kaytossa(s) && Sarjan_Tunnus(s) == koodi) return s;
    }
    return 0;
  }
  static const Kilpailija* Kopio(int sarja, char lisenssi) {
    for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
      const Kilpailija* k = Kilpailija_Paikassa(i);
      if (k != nullptr && k->ClassID == sarja && k->Lisence[0] == static_cast<unsigned char>(lisenssi)) return k;
    }
    return nullptr;
  }

  HWND paaikkuna_ennen_ = nullptr;
  int h21_ = 0, karsinta_ = 0, puoli_ = 0, fa_ = 0, fb_ = 0;
};

// The first finals are offered; accepting makes the class of overall results
// from the rounds as the command has just ranked them.
TEST_F(Erakokonaistulokset, OmaSarjaValituistaFinaaleista) {
  bool nahty = false;
  // Each class has its own check box, whose id is the base id plus the class number.
  pftest::OnDialog("VALINTA_BOXIT", [&](HWND v) {
    nahty = true;
    EXPECT_EQ(IsDlgButtonChecked(v, SVALINTA_RUUDUT + fa_), BST_CHECKED);
    for (int s : {h21_, karsinta_, puoli_, fb_}) EXPECT_EQ(IsDlgButtonChecked(v, SVALINTA_RUUDUT + s), BST_UNCHECKED) << s;
    pftest::Click(v, SVALINTA_HYVAKSY);
  });
  EXPECT_EQ(Komento(40538), 1);
  // Without this flag the expectations inside the script would pass unnoticed if the dialog never
  // opened.
  EXPECT_TRUE(nahty);
  const int kok = Sarja_Koodilla("M20_Y");
  ASSERT_GE(kok, 1);
  EXPECT_EQ(sarjat[kok].Athletes, 4);
  // B ran third in the semi-final: 7.3; D only the qualification: 9.
  EXPECT_FLOAT_EQ(Kopio(kok, 'A')->Points, 1.0f);
  EXPECT_FLOAT_EQ(Kopio(kok, 'C')->Points, 2.0f);
  EXPECT_FLOAT_EQ(Kopio(kok, 'B')->Points, 7.3f);
  EXPECT_FLOAT_EQ(Kopio(kok, 'D')->Points, 9.0f);
  EXPECT_EQ(Kopio(kok, 'H'), nullptr);
}

TEST_F(Erakokonaistulokset, PeruttuValintaEiTeeMitaan) {
  pftest::OnDialog("VALINTA_BOXIT", [&](HWND v) { pftest::Click(v, IDCANCEL); });
  const int n = Sarjojen_Maara();
  EXPECT_EQ(Komento(40538), -1);
  EXPECT_EQ(Sarjojen_Maara(), n);
  EXPECT_EQ(Sarja_Koodilla("M20_Y"), 0);
}

// Each command opens its own kind of selection.
TEST_F(Erakokonaistulokset, KomentoValitseeValintatavan) {
  struct Tapaus {
    WORD komento;
    const char* malli;
  };
  for (const Tapaus& t : {Tapaus{40315, "VALINTA_BOXIT"}, Tapaus{40316, "VALINTA_LISTAAN"},
                          Tapaus{40317, "VALINTA_BOXIT"}, Tapaus{40318, "VALINTA_LISTAAN"},
                          Tapaus{40437, "VALINTA_BOXIT"}, Tapaus{40438, "VALINTA_LISTAAN"}}) {
    // Both templates get a script but a command is expected to open just one, so what is left over
    // must not reach the next case.
    pftest::ClearDialogScripts();
    std::string avattu;
    for (const char* malli : {"VALINTA_BOXIT", "VALINTA_LISTAAN"}) {
      // The template name is captured by value because the loop variable changes before the dialog
      // opens.
      pftest::OnDialog(malli, [&avattu, malli](HWND v) {
        avattu = malli;
        pftest::Click(v, IDCANCEL);
      });
    }
    EXPECT_EQ(Komento(t.komento), -1) << t.komento;
    EXPECT_EQ(avattu, t.malli) << t.komento;
  }
  EXPECT_EQ(Sarja_Koodilla("M20_Y"), 0);
}

}  // namespace
