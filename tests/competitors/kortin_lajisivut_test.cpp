// The field-event pages of the athlete card: attempts typed on the page are
// stored at once, the result follows them, the other PCs hear of each one
// and the card's update carries the fields that changed.
#include "competitors/kortin_lajisivut.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "competitors/kortin_sivut.h"
#include "competitors/urheilijakortti.h"
#include "platform/dialog.h"
#include "platform/propsheet.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/yhteiset.h"
#include "splits/korkeushypyt.h"
#include "splits/valiaikasanomat.h"
#include "support/korttitesti.h"
#include "support/tietuesanomat.h"

namespace {

LRESULT Ikkunaproseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// Reads the attempt store as 16-bit words. In the horizontal jumps attempt n takes two of them,
// the result at 2(n-1) and the wind with the mark right after it, so attempt 2 is words 2 and 3.
// In the bar events one word holds one height together with its marks.
std::uint16_t Sana(const Kilpailija& k, int i) { return Yrityssana(k, i); }

// Fixture with one athletics class and two competitors in it. Tests open the real card on
// competitor 21, drive the event page through a script, and then check three things: the record in
// memory, the queued messages and the texts read from the page.
class KortinLajisivut : public Korttitesti {
 protected:
  void SetUp() override {
    Korttitesti::SetUp();
    // Nollaa also switches tietueiden_jako off, so it has to run before the next line switches it
    // on.
    Nollaa();
    tietueiden_jako = true;
    Rekisteroi_Kortin_Sivut();
    paaikkuna = Luo_Testi_Ikkuna("LajisivunPaaikkuna", Ikkunaproseduuri, Polku("kisa.dat").c_str(), 300, 200);
    ASSERT_NE(paaikkuna, nullptr);
    sarja_ = Tee_Testisarja("PITUUS");
    ASSERT_GE(sarja_, 1);
    // Writes into sarjat[sarja_], so the class must exist by now. Long jump with six attempts is
    // the starting point; tests of other events call this again before they open the card.
    Aseta_Laji(ALALAJI_PITUUSHYPPY, 6);
    karsina_ = Lisaa_Kilpailija(sarja_, 21, "Kalle Loikkanen", 0);
    toinen_ = Lisaa_Kilpailija(sarja_, 22, "Ville Hyppönen", 0);
    ASSERT_GE(karsina_, 0);
    ASSERT_GE(toinen_, 0);
    // Cleared last, so that nothing counted or queued while the class and the competitors were
    // built is taken for the card's doing.
    muutoslaskuri = 0;
    Tyhjenna_Verkkojono();
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    Nollaa();
    Korttitesti::TearDown();
  }
  // These globals outlive the fixture object, so they are reset both before and after each test. A
  // leftover card index or page-filled mark would otherwise leak into the next one.
  static void Nollaa() {
    tietueiden_jako = false;
    kortin_tietue = nullptr;
    kortin_kilpailija = EI_KORTTIA;
    kortin_viimeinen_sivu = 0;
    kortin_sivu_valmis = 0;
    std::memset(kortin_sivu_taytetty, 0, sizeof kortin_sivu_taytetty);
    std::memset(kortin_muutokset, 0, sizeof kortin_muutokset);
    Tyhjenna_Verkkojono();
  }
  // The bar tests pass 0 as yrityksia: their marks are kept by height and not by a round number.
  void Aseta_Laji(int alalaji, int yrityksia) {
    Sarja& s = sarjat[sarja_];
    s.Lajin_Tietuetyyppi = TIETUETYYPPI_YLEISURHEILU;
    s.Sporttype_Family = LAJI_YLEISURHEILU;
    s.Sporttype_Discipline = static_cast<std::uint8_t>(alalaji);
    s.Kierroksia = static_cast<std::uint8_t>(yrityksia);
  }
  // Opens the card at its event page and runs the script on that page.
  int Avaa(const std::function<void(HWND arkki, HWND sivu)>& skripti, int karsina = -1) {
    // The script has to be registered before the card opens, because the opening call below
    // returns only when the dialog has closed. For the same reason skripti can be captured by
    // reference. Each script must end by clicking IDOK or IDCANCEL, or the card stays open.
    pftest::OnDialog(URHEILIJAN_ID_TIEDOT, [&skripti](HWND arkki) {
      HWND sivu = PropSheet_IndexToHwnd(arkki, KORTTI_LAJISIVU);
      // A failed ASSERT leaves only this lambda: the script is skipped, but Avaa and the test
      // calling it carry on.
      ASSERT_NE(sivu, nullptr);
      skripti(arkki, sivu);
    });
    return Avaa_Urheilijakortti(paaikkuna, karsina < 0 ? karsina_ : karsina, KORTTI_LAJISIVU, 0);
  }
  // Types an attempt and presses a button.
  static void Kirjaa(HWND sivu, const char* kierros, const char* tulos, const char* tuuli = nullptr,
                     int nappi = LAJISIVU_LISAA) {
    SetDlgItemText(sivu, LAJISIVU_KIERROS, kierros);
    SetDlgItemText(sivu, LAJISIVU_TULOS, tulos);
    // A null tuuli leaves the wind field alone, which the throws need because their page has no
    // such field. An empty string is different: it clears the field.
    if (tuuli != nullptr) SetDlgItemText(sivu, LAJISIVU_TUULI, tuuli);
    pftest::Click(sivu, nappi);
  }
  static void Rima(HWND sivu, const char* korkeus, const char* merkit, int nappi = LAJISIVU_LISAA) {
    // A null height keeps what the page already shows, so a change or a removal acts on the height
    // picked from the list.
    if (korkeus != nullptr) SetDlgItemText(sivu, LAJISIVU_KORKEUS, korkeus);
    SetDlgItemText(sivu, LAJISIVU_MERKIT, merkit);
    pftest::Click(sivu, nappi);
  }
  static bool Taynna(HWND sivu) { return IsDlgButtonChecked(sivu, KORTTI_YRITYKSET_TAYNNA) == BST_CHECKED; }

  // Looks the record up again on every call, so no test holds a pointer to it across an opening of
  // the card.
  Kilpailija& K() { return *kilpailijat[karsina_]; }

  int sarja_ = -1;
  int karsina_ = -1;
  int toinen_ = -1;
  pftest::ScriptedResponder vastaaja_;
};

// ---- Horizontal jumps ---------------------------------------------------------------------

TEST_F(KortinLajisivut, PituushypynTulosSentteinaTuulineen) {
  // Comma and point both work as the decimal sign. A number without one is centimetres, 7,2 means
  // 720, and extra decimals are cut and not rounded, so 6.999 gives 699.
  struct Tapaus {
    const char* tulos;
    const char* tuuli;
    int sentit;
    // Wind in tenths times four, plus the mark in the two lowest bits, where 3 is a valid result.
    // A wind of 1,3 gives 13 * 4 + 3 = 55; -0.5 gives -17, stored as 65519, whose two lowest bits
    // are still 3.
    std::uint16_t merkkisana;
  };
  const Tapaus tapaukset[] = {
      {"8,15", "1,3", 815, 13 * 4 + 3},
      {"815", "", 815, 3},
      {"8.15", "-0.5", 815, static_cast<std::uint16_t>(-5 * 4 + 3)},
      {"7,2", "0,0", 720, 3},
      {"6.999", "2", 699, 20 * 4 + 3},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.tulos);
    // All cases use the same competitor, so the attempts, the result and the queue of the previous
    // case have to go first.
    std::memset(K().Yritykset, 0, sizeof K().Yritykset);
    K().Totaltime = 0;
    K().Finishtime = 0;
    Tyhjenna_Verkkojono();
    const int tulos = Avaa([&t](HWND arkki, HWND sivu) {
      Kirjaa(sivu, "1", t.tulos, t.tuuli);
      pftest::Click(arkki, IDOK);
    });
    EXPECT_EQ(tulos, 1);
    EXPECT_EQ(Sana(K(), 0), t.sentit);
    EXPECT_EQ(Sana(K(), 1), t.merkkisana);
    EXPECT_EQ(K().Totaltime, t.sentit);
    EXPECT_EQ(K().Rounds, 1);
    const std::vector<std::string> jono = Jonotetut_Tietuesanomat();
    // Two messages in a fixed order: the attempt, queued when the button is pressed, and then the
    // record update, queued when the card is accepted with OK.
    ASSERT_EQ(jono.size(), 2u);
    EXPECT_EQ(Tietuesanoman_Arvo(jono[0], "type"), "P");
    EXPECT_EQ(Tietuesanoman_Arvo(jono[0], "point"), "1");
    EXPECT_EQ(Tietuesanoman_Arvo(jono[0], "elapsed"), std::to_string(t.sentit));
    EXPECT_EQ(Tietuesanoman_Arvo(jono[0], "stat"), "3");
    EXPECT_EQ(jono[1], "kilpailija Update PITUUS 21: 105");
  }
}

TEST_F(KortinLajisivut, TuuliJaTulosLahtevatMuillePCilleKirjattaessa) {
  Avaa([](HWND arkki, HWND sivu) {
    Kirjaa(sivu, "2", "8,15", "1,3");
    // Cancelling leaves out the record update but not the attempt, so exactly one message is
    // expected below.
    pftest::Click(arkki, IDCANCEL);
  });
  const std::vector<std::string> jono = Jonotetut_Tietuesanomat();
  ASSERT_EQ(jono.size(), 1u);
  EXPECT_EQ(Tietuesanoman_Arvo(jono[0], "value"), "1.3 ms");
  EXPECT_EQ(Tietuesanoman_Arvo(jono[0], "point"), "2");
  // The attempt was stored on the button, whatever happens to the card.
  EXPECT_EQ(K().Totaltime, 815);
}

// A typed pass or failure is kept as one, not as an empty attempt.
TEST_F(KortinLajisivut, OhitusJaRikkoTallentuvatMerkeillaan) {
  struct Tapaus {
    const char* tulos;
    int sana;
    int merkki;
  };
  // The mark codes are 0 for empty, 1 for a pass, 2 for a failure and 3 for a result. Text that is
  // neither a mark nor a number counts as empty, and so does a plain 0.
  const Tapaus tapaukset[] = {
      {"-", 0, 1}, {"=", 0, 1}, {"x", 0, 2}, {"X", 0, 2}, {"", 0, 0}, {"0", 0, 0}, {"abc", 0, 0}, {"645", 645, 3},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.tulos);
    std::memset(K().Yritykset, 0, sizeof K().Yritykset);
    // The rows that expect zero would also succeed on cleared memory if the button stored nothing,
    // so old contents are put there first.
    K().Yritykset[4] = 0x5A;  // something to overwrite
    Tyhjenna_Verkkojono();
    Avaa([&t](HWND arkki, HWND sivu) {
      Kirjaa(sivu, "2", t.tulos, "");
      pftest::Click(arkki, IDOK);
    });
    EXPECT_EQ(Sana(K(), 2), t.sana);
    // The mask drops the wind, which shares this word with the mark.
    EXPECT_EQ(Sana(K(), 3) & 3, t.merkki);
    const std::vector<std::string> jono = Jonotetut_Tietuesanomat();
    ASSERT_FALSE(jono.empty());
    EXPECT_EQ(Tietuesanoman_Arvo(jono[0], "stat"), std::to_string(t.merkki));
  }
}

TEST_F(KortinLajisivut, LuokanViimeinenYritysTayttaaSarjan) {
  Aseta_Laji(ALALAJI_PITUUSHYPPY, 3);
  bool ennen = true;
  Avaa([&](HWND arkki, HWND sivu) {
    ennen = Taynna(sivu);
    Kirjaa(sivu, "1", "7,10", "");
    Kirjaa(sivu, "2", "x", "");
    // Checked while the card is still open, since each press stores at once. Two attempts out of
    // three must not set the flag yet; the third one does, even though it is only a pass.
    EXPECT_EQ(K().Flags & TILA_YRITYKSET_TAYNNA, 0u);
    Kirjaa(sivu, "3", "-", "");
    pftest::Click(arkki, IDOK);
  });
  EXPECT_FALSE(ennen);
  EXPECT_NE(K().Flags & TILA_YRITYKSET_TAYNNA, 0u);
  // Failures and passes count as rounds used, but only the 7,10 gives a result.
  EXPECT_EQ(K().Rounds, 3);
  EXPECT_EQ(K().Totaltime, 710);
  // Shown in the box on the next fill.
  bool jalkeen = false;
  std::vector<std::string> rivit;
  Avaa([&](HWND arkki, HWND sivu) {
    jalkeen = Taynna(sivu);
    rivit = Lista(sivu, KORTTI_YRITYSLISTA);
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_TRUE(jalkeen);
  // 838 is the combined-events score of the 7.10 m jump.
  EXPECT_EQ(rivit, (std::vector<std::string>{" 1\t710\t838\t0.0", " 2\tx\t", " 3\t-\t"}));
}

TEST_F(KortinLajisivut, PoistoLaskeeTuloksenUudelleenJaKertooMuille) {
  std::string poiston_jalkeen;
  Avaa([&](HWND arkki, HWND sivu) {
    Kirjaa(sivu, "1", "7,95", "0,4");
    Kirjaa(sivu, "2", "8,30", "1,1");
    EXPECT_EQ(K().Totaltime, 830);
    // Drops the messages of the two additions, so that the queue holds only the removal and the
    // final update.
    Tyhjenna_Verkkojono();
    // List rows count from zero, so row 1 is attempt 2. Selecting it fills the fields, in the
    // page's own form: whole centimetres and a decimal point, although commas were typed.
    Valitse(sivu, KORTTI_YRITYSLISTA, 1);
    EXPECT_EQ(Teksti(sivu, LAJISIVU_KIERROS), "2");
    EXPECT_EQ(Teksti(sivu, LAJISIVU_TULOS), "830");
    EXPECT_EQ(Teksti(sivu, LAJISIVU_TUULI), "1.1");
    pftest::Click(sivu, LAJISIVU_POISTA);
    // The row of a removed attempt stays in the list as an empty one, since the class still has
    // that round. The bar page differs: there a removed height loses its row.
    poiston_jalkeen = Lista(sivu, KORTTI_YRITYSLISTA)[1];
    pftest::Click(arkki, IDOK);
  });
  // With the 830 gone the best remaining result is 795, and the number of rounds falls back to 1.
  EXPECT_EQ(K().Totaltime, 795);
  EXPECT_EQ(K().Rounds, 1);
  EXPECT_EQ(Sana(K(), 2), 0);
  EXPECT_EQ(Sana(K(), 3), 0);
  EXPECT_EQ(Sana(K(), 0), 795);
  EXPECT_EQ(poiston_jalkeen, " 2\t\t");
  const std::vector<std::string> jono = Jonotetut_Tietuesanomat();
  ASSERT_EQ(jono.size(), 2u);
  EXPECT_EQ(Tietuesanoman_Arvo(jono[0], "point"), "2");
  EXPECT_EQ(Tietuesanoman_Arvo(jono[0], "elapsed"), "0");
  EXPECT_EQ(Tietuesanoman_Arvo(jono[0], "stat"), "0");
  EXPECT_EQ(jono[1], "kilpailija Update PITUUS 21: 105");
}

TEST_F(KortinLajisivut, KierrosLuokanYritystenUlkopuoleltaOhitetaan) {
  Aseta_Laji(ALALAJI_PITUUSHYPPY, 6);
  // No attempts stand behind this result, so a needless recount would show up as a change from
  // 700.
  K().Totaltime = 700;
  // Rounds run from 1 to the class's six. Zero, seven, nine and an empty field are all outside,
  // and none of the three buttons may act on them.
  for (const char* kierros : {"0", "7", "", "9"}) {
    for (int nappi : {LAJISIVU_LISAA, LAJISIVU_MUUTA, LAJISIVU_POISTA}) {
      SCOPED_TRACE(std::string(kierros) + " " + std::to_string(nappi));
      Tyhjenna_Verkkojono();
      muutoslaskuri = 0;
      const int tulos = Avaa([&](HWND arkki, HWND sivu) {
        Kirjaa(sivu, kierros, "8,00", "", nappi);
        pftest::Click(arkki, IDOK);
      });
      // The card itself still closes normally with 1; only the attempt is ignored, and with
      // nothing changed OK neither counts a change nor queues a message.
      EXPECT_EQ(tulos, 1);
      EXPECT_TRUE(Jonotetut_Tietuesanomat().empty());
      EXPECT_EQ(muutoslaskuri, 0u);
      EXPECT_EQ(K().Totaltime, 700);
      for (int i = 0; i < YRITYSSANOJA; ++i) EXPECT_EQ(Sana(K(), i), 0) << i;
    }
  }
}

// The track races share the page; a runner has no attempts to record.
TEST_F(KortinLajisivut, RatajuoksunSivullaEiKirjataYrityksia) {
  Aseta_Laji(ALALAJI_RATAJUOKSU, 3);
  K().Totaltime = 1234;
  // Starts with a dummy row, so an empty list afterwards proves that the script ran and read the
  // page.
  std::vector<std::string> rivit{"?"};
  Avaa([&](HWND arkki, HWND sivu) {
    rivit = Lista(sivu, KORTTI_YRITYSLISTA);
    Kirjaa(sivu, "1", "8,00", "");
    pftest::Click(arkki, IDOK);
  });
  EXPECT_TRUE(rivit.empty());
  EXPECT_EQ(K().Totaltime, 1234);
  for (int i = 0; i < YRITYSSANOJA; ++i) EXPECT_EQ(Sana(K(), i), 0) << i;
  EXPECT_TRUE(Jonotetut_Tietuesanomat().empty());
}

TEST_F(KortinLajisivut, RuutuTallentuuVainMuuttuneena) {
  struct Tapaus {
    bool alussa;
    bool klikkaa;
    bool lopussa;
    const char* lahetetty;  // "" nothing
  };
  const Tapaus tapaukset[] = {
      {false, true, true, "kilpailija Update PITUUS 21: 109"},
      {true, true, false, "kilpailija Update PITUUS 21: 109"},
      {true, false, true, ""},
      {false, false, false, ""},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(std::to_string(t.alussa) + std::to_string(t.klikkaa));
    // Has to be set before the card opens, because the page fills the box from the flags at that
    // point.
    K().Flags = t.alussa ? std::uint32_t{TILA_YRITYKSET_TAYNNA} : 0u;
    Tyhjenna_Verkkojono();
    bool muuttui = false;
    Avaa([&](HWND arkki, HWND sivu) {
      if (t.klikkaa) pftest::Click(sivu, KORTTI_YRITYKSET_TAYNNA);
      // An enabled Apply button means that a page has reported a change. It must be read before OK
      // closes the sheet.
      muuttui = IsWindowEnabled(GetDlgItem(arkki, ID_APPLY_NOW)) != FALSE;
      pftest::Click(arkki, IDOK);
    });
    EXPECT_EQ(muuttui, t.klikkaa);
    EXPECT_EQ((K().Flags & TILA_YRITYKSET_TAYNNA) != 0, t.lopussa);
    const std::vector<std::string> odotettu =
        t.lahetetty[0] != '\0' ? std::vector<std::string>{t.lahetetty} : std::vector<std::string>{};
    EXPECT_EQ(Jonotetut_Tietuesanomat(), odotettu);
  }
}

TEST_F(KortinLajisivut, MuutaKorvaaYrityksenJaMaaliaikaNollataan) {
  // Any nonzero value will do: recording an attempt has to clear it, and only a value that was
  // there can be seen to go.
  K().Finishtime = 40000000;
  Avaa([](HWND arkki, HWND sivu) {
    Kirjaa(sivu, "1", "7,10", "0,2");
    Kirjaa(sivu, "1", "x", "", LAJISIVU_MUUTA);
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(Sana(K(), 0), 0);
  // The change replaces the whole attempt, wind included. The first entry left 2 * 4 + 3 = 11 in
  // this word; a failure with no wind leaves the bare mark 2.
  EXPECT_EQ(Sana(K(), 1), 2);
  EXPECT_EQ(K().Totaltime, 0);
  EXPECT_EQ(K().Finishtime, 0u);
  const std::vector<std::string> jono = Jonotetut_Tietuesanomat();
  // The addition, the change and the update from OK. Index 1 is therefore the message of the
  // change.
  ASSERT_EQ(jono.size(), 3u);
  EXPECT_EQ(Tietuesanoman_Arvo(jono[1], "stat"), "2");
  // The others clear the finish time too.
  EXPECT_EQ(jono[2], "kilpailija Update PITUUS 21: 104 105");
}

// ---- Throws -------------------------------------------------------------------------------

TEST_F(KortinLajisivut, HeitonToisenYrityksenRiviNayttaaSenTuloksen) {
  // Four attempts with only three recorded, so the list must also show the unused fourth round as
  // an empty row.
  Aseta_Laji(ALALAJI_KEIHAS, 4);
  std::vector<std::string> rivit;
  std::string kierros, tulos, toinen_valinta;
  Avaa([&](HWND arkki, HWND sivu) {
    EXPECT_EQ(GetDlgItem(sivu, LAJISIVU_TUULI), nullptr);
    Kirjaa(sivu, "1", "61,40");
    Kirjaa(sivu, "2", "65.3");
    Kirjaa(sivu, "3", "x");
    rivit = Lista(sivu, KORTTI_YRITYSLISTA);
    // The second row must bring back its own 65.30, and the third its x where a result would be.
    Valitse(sivu, KORTTI_YRITYSLISTA, 1);
    kierros = Teksti(sivu, LAJISIVU_KIERROS);
    tulos = Teksti(sivu, LAJISIVU_TULOS);
    Valitse(sivu, KORTTI_YRITYSLISTA, 2);
    toinen_valinta = Teksti(sivu, LAJISIVU_TULOS);
    pftest::Click(arkki, IDOK);
  });
  // 759 and 818: the combined-events scores of 61.40 m and 65.30 m.
  EXPECT_EQ(rivit, (std::vector<std::string>{" 1\t61.40\t759\t", " 2\t65.30\t818\t", " 3\tx\t", " 4\t\t"}));
  EXPECT_EQ(kierros, "2");
  EXPECT_EQ(tulos, "65.30");
  EXPECT_EQ(toinen_valinta, "x");
  EXPECT_EQ(K().Totaltime, 6530);
  const std::vector<std::string> jono = Jonotetut_Tietuesanomat();
  ASSERT_EQ(jono.size(), 4u);
  EXPECT_EQ(Tietuesanoman_Arvo(jono[1], "type"), "H");
  EXPECT_EQ(Tietuesanoman_Arvo(jono[1], "elapsed"), "6530");
  EXPECT_EQ(Tietuesanoman_Arvo(jono[1], "value"), "?");  // a throw has no wind
  EXPECT_EQ(jono[3], "kilpailija Update PITUUS 21: 105");
}

// ---- Bar heights --------------------------------------------------------------------------

TEST_F(KortinLajisivut, RimallaKolmeRikkoaTayttaaRuudun) {
  Aseta_Laji(ALALAJI_KORKEUSHYPPY, 0);
  // The class's bar height is what the height field offers when the card opens with nothing
  // recorded.
  sarjat[sarja_].Riman_Korkeus = 175;
  struct Vaihe {
    const char* korkeus;
    const char* merkit;
    int nappi;
    // Three failures at one height tick the box and correcting them unticks it again. A single
    // failure at the next height leaves it unticked.
    bool taynna;
  };
  std::string alkukorkeus;
  std::vector<bool> ruudut;
  std::vector<std::string> rivit;
  Avaa([&](HWND arkki, HWND sivu) {
    alkukorkeus = Teksti(sivu, LAJISIVU_KORKEUS);
    // The third step gives no height, so the change lands on the 180 added just before and turns
    // its xxx into xo.
    const Vaihe vaiheet[] = {
        {"175", "o", LAJISIVU_LISAA, false},
        {"180", "xxx", LAJISIVU_LISAA, true},
        {nullptr, "xo", LAJISIVU_MUUTA, false},
        {"185", "x", LAJISIVU_LISAA, false},
    };
    for (const Vaihe& v : vaiheet) {
      Rima(sivu, v.korkeus, v.merkit, v.nappi);
      ruudut.push_back(Taynna(sivu));
    }
    rivit = Lista(sivu, KORTTI_YRITYSLISTA);
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(alkukorkeus, "175");
  EXPECT_EQ(ruudut, (std::vector<bool>{false, true, false, false}));
  // A cleared height shows its combined-events score (585 for 1.75 m, 627 for 1.80 m).
  EXPECT_EQ(rivit, (std::vector<std::string>{" 1\t 175\to  \t585", " 2\t 180\txo \t627", " 3\t 185\tx  "}));
  // The highest cleared height is the result. The 185 has only a failure and does not count.
  EXPECT_EQ(K().Totaltime, 180);
}

TEST_F(KortinLajisivut, RimanMuutosIlmanMerkkejaJaPoistoPoistavatKorkeuden) {
  Aseta_Laji(ALALAJI_SEIVASHYPPY, 0);
  std::vector<std::string> rivit_muutoksen_jalkeen, rivit_lopuksi;
  std::vector<std::string> muutoksen_viestit;
  Avaa([&](HWND arkki, HWND sivu) {
    Rima(sivu, "400", "o");
    Rima(sivu, "420", "xo");
    Rima(sivu, "440", "xx");
    EXPECT_EQ(K().Totaltime, 420);
    Tyhjenna_Verkkojono();
    // The marks field shows capitals padded to three places, while the list shows the same marks
    // in small letters.
    Valitse(sivu, KORTTI_YRITYSLISTA, 1);  // 420
    EXPECT_EQ(Teksti(sivu, LAJISIVU_KORKEUS), "420");
    EXPECT_EQ(Teksti(sivu, LAJISIVU_MERKIT), "XO ");
    // Neither letter is a mark, so the change leaves the height with no marks at all, and that
    // removes it. The 440 then moves up to row number 2.
    Rima(sivu, nullptr, "ab", LAJISIVU_MUUTA);
    muutoksen_viestit = Jonotetut_Tietuesanomat();
    rivit_muutoksen_jalkeen = Lista(sivu, KORTTI_YRITYSLISTA);
    Valitse(sivu, KORTTI_YRITYSLISTA, 0);  // 400
    Rima(sivu, nullptr, "", LAJISIVU_POISTA);
    rivit_lopuksi = Lista(sivu, KORTTI_YRITYSLISTA);
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(rivit_muutoksen_jalkeen, (std::vector<std::string>{" 1\t 400\to  \t617", " 2\t 440\txx "}));
  EXPECT_EQ(rivit_lopuksi, (std::vector<std::string>{" 1\t 440\txx "}));
  // Only 440 with two failures is left, and a height that was not cleared gives no result.
  EXPECT_EQ(K().Totaltime, 0);
  // The height that is gone: three empty attempts.
  ASSERT_EQ(muutoksen_viestit.size(), 3u);
  // In bar messages the height travels in elapsed, and point is the attempt at that height, from 1
  // to 3.
  for (int y = 0; y < 3; ++y) {
    EXPECT_EQ(Tietuesanoman_Arvo(muutoksen_viestit[y], "type"), "K");
    EXPECT_EQ(Tietuesanoman_Arvo(muutoksen_viestit[y], "point"), std::to_string(y + 1));
    EXPECT_EQ(Tietuesanoman_Arvo(muutoksen_viestit[y], "elapsed"), "420");
    EXPECT_EQ(Tietuesanoman_Arvo(muutoksen_viestit[y], "stat"), "0");
  }
  const std::vector<std::string> jono = Jonotetut_Tietuesanomat();
  ASSERT_FALSE(jono.empty());
  EXPECT_EQ(jono.back(), "kilpailija Update PITUUS 21: 105");
}

TEST_F(KortinLajisivut, RimanKorkeudenLisaysKertooMerkitut) {
  Aseta_Laji(ALALAJI_KORKEUSHYPPY, 0);
  std::vector<std::string> jono;
  Avaa([&](HWND arkki, HWND sivu) {
    Rima(sivu, "150", "xo");
    jono = Jonotetut_Tietuesanomat();
    pftest::Click(arkki, IDCANCEL);
  });
  // An addition tells only the attempts that were marked: xo gives two messages, a failure and
  // then a clearance, and nothing for the unused third place.
  ASSERT_EQ(jono.size(), 2u);
  EXPECT_EQ(Tietuesanoman_Arvo(jono[0], "point"), "1");
  EXPECT_EQ(Tietuesanoman_Arvo(jono[0], "stat"), "2");
  EXPECT_EQ(Tietuesanoman_Arvo(jono[1], "point"), "2");
  EXPECT_EQ(Tietuesanoman_Arvo(jono[1], "stat"), "3");
  EXPECT_EQ(Tietuesanoman_Arvo(jono[1], "elapsed"), "150");
  // The height is in the ten lowest bits, and the three marks follow in two bits each from bits
  // 10, 12 and 14. Here 150 + 2048 + 12288 = 14486.
  EXPECT_EQ(Sana(K(), 0), 150 | 2 << 10 | 3 << 12);
}

// Kept outside the test because a window procedure is a plain function and cannot capture local
// variables.
std::vector<std::string> maalikomennot;

// Writes each command down as low word, high word and lParam, so that a test can compare whole
// commands as text. Other messages are passed on without being noted.
LRESULT Maaliikkunan_Proseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_COMMAND)
    maalikomennot.push_back(std::to_string(LOWORD(wParam)) + " " + std::to_string(HIWORD(wParam)) + " " +
                            std::to_string(lParam));
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// The finish-follow window hears of a height once, however many of its
// attempts are told, and also when the height is removed.
TEST_F(KortinLajisivut, RimanKorkeudestaMaaliikkunalleKerran) {
  Aseta_Laji(ALALAJI_KORKEUSHYPPY, 0);
  HWND maaliikkuna = Luo_Testi_Ikkuna("LajisivunMaaliikkuna", Maaliikkunan_Proseduuri);
  ASSERT_NE(maaliikkuna, nullptr);
  sarjat[sarja_].FinishWindow = maaliikkuna;
  std::vector<std::string> lisayksen, poiston;
  Avaa([&](HWND arkki, HWND sivu) {
    // Emptied just before the press, so that commands from opening the card are not counted.
    maalikomennot.clear();
    Rima(sivu, "150", "xxo");
    // Posted commands reach the window only when messages are dispatched, so the queue is run
    // before the list is copied.
    pftest::Pump();
    lisayksen = maalikomennot;
    maalikomennot.clear();
    Valitse(sivu, KORTTI_YRITYSLISTA, 0);
    Rima(sivu, nullptr, "", LAJISIVU_POISTA);
    pftest::Pump();
    poiston = maalikomennot;
    pftest::Click(arkki, IDCANCEL);
  });
  // The class outlives this window, so its handle is taken out before the window is destroyed.
  sarjat[sarja_].FinishWindow = nullptr;
  DestroyWindow(maaliikkuna);
  // The competitor index is in the high word and the class index in lParam. The three marks of xxo
  // still give one such command.
  const std::vector<std::string> kerran{"1132 " + std::to_string(karsina_) + " " + std::to_string(sarja_)};
  EXPECT_EQ(lisayksen, kerran);
  EXPECT_EQ(poiston, kerran);
}

// In a points class the bar page gives the points of the best height here as
// the PCs that take its messages do.
TEST_F(KortinLajisivut, RimasivunPisteetKuinMuillaPCilla) {
  Aseta_Laji(ALALAJI_KORKEUSHYPPY, 0);
  sarjat[sarja_].LiputC |= SARJA_C_PISTEIDEN_LASKENTA;
  Avaa([&](HWND arkki, HWND sivu) {
    Rima(sivu, "175", "o");
    Rima(sivu, "180", "xo");
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(K().Totaltime, 180);
  // Comparing floats for equality works here because 627 is a whole number that a float holds
  // exactly.
  EXPECT_EQ(K().Timepoints, 627.0f);
  // Another PC's copy as it was before the card takes the messages.
  std::memset(K().Yritykset, 0, sizeof K().Yritykset);
  K().Totaltime = 0;
  K().Timepoints = 0;
  for (const std::string& sanoma : Jonotetut_Tietuesanomat()) {
    // The queue also holds the record update from OK, which is another kind of message. Skipping
    // it shows that the attempt messages alone bring the result and the points.
    if (sanoma.rfind("<intermediate>", 0) != 0) continue;
    ASSERT_EQ(Pura_Valiaikasanoma(sanoma.c_str(), static_cast<int>(sanoma.size())), 0) << sanoma;
  }
  EXPECT_EQ(K().Totaltime, 180);
  EXPECT_EQ(K().Timepoints, 627.0f);
}

// What the bar page tells the other PCs brings their copy of the record to
// the same heights and marks, also when a mark is taken away.
TEST_F(KortinLajisivut, RimasivunSanomatTuovatMuilleSamatKorkeudet) {
  Aseta_Laji(ALALAJI_KORKEUSHYPPY, 0);
  // Heights are stored highest first but listed lowest first: 420 is word 0 here and row 1 in the
  // list. It starts as a failure and a clearance, and 400 as cleared on the first attempt.
  const std::uint16_t alussa[] = {420 | 2 << 10 | 3 << 12, 400 | 3 << 10};
  std::memset(K().Yritykset, 0, sizeof K().Yritykset);
  std::memcpy(K().Yritykset, alussa, sizeof alussa);
  K().Totaltime = 420;
  Avaa([&](HWND arkki, HWND sivu) {
    Valitse(sivu, KORTTI_YRITYSLISTA, 1);  // 420
    // Typing x over xo takes the clearance away, so the second mark must also become empty on the
    // other PCs.
    Rima(sivu, nullptr, "x", LAJISIVU_MUUTA);
    Rima(sivu, "440", "xxx");
    Valitse(sivu, KORTTI_YRITYSLISTA, 0);  // 400
    Rima(sivu, nullptr, "", LAJISIVU_POISTA);
    pftest::Click(arkki, IDCANCEL);
  });
  // The new 440 goes in ahead of 420, and 400 is gone. Neither remaining height is cleared, so the
  // result falls from 420 to 0.
  const std::uint16_t lopussa[] = {440 | 2 << 10 | 2 << 12 | 2 << 14, 420 | 2 << 10};
  for (int i = 0; i < YRITYSSANOJA; ++i) EXPECT_EQ(Sana(K(), i), i < 2 ? lopussa[i] : 0) << i;
  EXPECT_EQ(K().Totaltime, 0);
  // Another PC's copy as it was when the card opened takes the messages.
  std::memset(K().Yritykset, 0, sizeof K().Yritykset);
  std::memcpy(K().Yritykset, alussa, sizeof alussa);
  K().Totaltime = 420;
  for (const std::string& sanoma : Jonotetut_Tietuesanomat()) {
    if (sanoma.rfind("<intermediate>", 0) != 0) continue;
    ASSERT_EQ(Pura_Valiaikasanoma(sanoma.c_str(), static_cast<int>(sanoma.size())), 0) << sanoma;
  }
  for (int i = 0; i < YRITYSSANOJA; ++i) EXPECT_EQ(Sana(K(), i), i < 2 ? lopussa[i] : 0) << i;
  EXPECT_EQ(K().Totaltime, 0);
}

// ---- Pictures -----------------------------------------------------------------------------

TEST_F(KortinLajisivut, SivujenKuvat) {
  struct Tapaus {
    int alalaji;
    int yrityksia;
    const char* kuva;
    std::function<void(HWND)> kirjaa;
  };
  const Tapaus tapaukset[] = {
      {ALALAJI_PITUUSHYPPY, 6, "kortti_vaakahypyt",
       [](HWND sivu) {
         Kirjaa(sivu, "1", "7,64", "1,2");
         Kirjaa(sivu, "2", "x", "0,8");
         Kirjaa(sivu, "3", "7,91", "-0,4");
         Kirjaa(sivu, "4", "-", "");
       }},
      {ALALAJI_KORKEUSHYPPY, 0, "kortti_rimahypyt",
       [](HWND sivu) {
         Rima(sivu, "190", "o");
         Rima(sivu, "195", "-");
         Rima(sivu, "200", "xo");
         Rima(sivu, "204", "xxx");
       }},
      {ALALAJI_KIEKKO, 6, "kortti_heitot",
       [](HWND sivu) {
         Kirjaa(sivu, "1", "58,12");
         Kirjaa(sivu, "2", "61.07");
         Kirjaa(sivu, "3", "x");
       }},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.kuva);
    Aseta_Laji(t.alalaji, t.yrityksia);
    // The same words mean different things in each event, so jump attempts left here would be read
    // as heights on the bar page. The flags go too, since the bar case ends in three failures,
    // which fill the box.
    std::memset(K().Yritykset, 0, sizeof K().Yritykset);
    K().Flags = 0;
    Avaa([&t](HWND arkki, HWND sivu) {
      t.kirjaa(sivu);
      pftest::Click(arkki, IDOK);
    });
    std::string polku;
    // The card is opened a second time for the picture, so it shows the page as filled from the
    // stored record and not as left by typing.
    Avaa([&](HWND arkki, HWND) {
      polku = pftest::SavePicture(arkki, t.kuva);
      pftest::Click(arkki, IDCANCEL);
    });
    // Only the saving is checked: a path must come back, but the picture is not compared with
    // anything.
    EXPECT_FALSE(polku.empty());
  }
}

}  // namespace
