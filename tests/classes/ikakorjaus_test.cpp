// The age-class correction of a chosen class: by birth year, by the licence
// register, into virtual classes; what the other PCs are told and the status
// bar's count.
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "classes/massailmo.h"
#include "classes/sarjataulukko.h"
#include "competitors/lisenssirekisteri.h"
#include "frame/tilarivi.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/lisenssiasetukset.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/yhteiset.h"
#include "support/testikansio.h"
#include "support/tietuesanomat.h"
#include "timing/kisakello.h"

namespace {

// Hands each message to the system default; the tests need a real window only as the parent of the
// status bar and of the class chooser.
LRESULT Ikkunaproseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// The race clock reads 10 March 2026: the season is 2026.
void Lue_Testipaiva(SYSTEMTIME* st) { *st = SYSTEMTIME{2026, 3, 2, 10, 12, 0, 0, 0}; }
// Given to the race clock as its wait function, so a wait through it returns at once and the tests
// do not stand still.
void Ei_Odota(DWORD) {}

// The code under test works on globals: the licence register, its settings, the clock source, the
// network queue and the status bar. SetUp gives each test a known state of these, and TearDown
// puts them back so that nothing leaks into the next test.
class Ikakorjaus : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be checked
    // here before building on its race data.
    ASSERT_FALSE(HasFatalFailure());
    Sulje_Lisenssikanta();
    lisenssiasetukset = Rekisteriasettelu{};
    Seuraavakausikk = 6;
    Edellinenkausikk = 0;
    // The source must be in place before the clock is read on the next line; otherwise the season,
    // and with it every expected age, would follow the day the tests are run.
    Aseta_Kisakellon_Lahde(Lue_Testipaiva, Ei_Odota);
    Lue_Kisakello('=');
    paaikkuna = Luo_Testi_Ikkuna("IkakorjausPaaikkuna", Ikkunaproseduuri, "Vantra", 800, 600);
    ASSERT_NE(paaikkuna, nullptr);
    ASSERT_EQ(Luo_Tilarivi(paaikkuna), 1);
    Rekisteroi_Sarjavalintadialogi();
    // Queue and message counter are emptied last, so what a test finds in them comes from its own
    // steps and not from the setup.
    Tyhjenna_Verkkojono();
    tilarivin_viestilaskuri = 0;
  }
  void TearDown() override {
    // The script set by Korjaa captures that call's arguments by reference, so one that never ran
    // must not outlive the test.
    pftest::ClearDialogScripts();
    // Some tests switch record sharing on; it goes off again here, since the next test may count
    // on silence.
    tietueiden_jako = false;
    Tyhjenna_Verkkojono();
    Sulje_Lisenssikanta();
    lisenssiasetukset = Rekisteriasettelu{};
    Aseta_Kisakellon_Lahde(nullptr, nullptr);
    tilarivin_viestilaskuri = 0;
    DestroyWindow(paaikkuna);
    tilarivi = nullptr;  // a child of the main window, destroyed with it
    paaikkuna = nullptr;
    Kisatesti::TearDown();
  }

  struct Urheilija {
    int numero;
    int vuosi;             // 0: none
    const char* lisenssi;  // empty: none
  };
  // Men of the class with their birth years and licences; the class table counted.
  static std::vector<int> Lisaa(int sarja, std::initializer_list<Urheilija> urheilijat) {
    // Indexes of the competitors in the order of the list, so k[0] is the first athlete given. A
    // failed addition is reported and left out, which would shift the later ones.
    std::vector<int> karsinat;
    for (const Urheilija& u : urheilijat) {
      const int k = Lisaa_Kilpailija(sarja, u.numero, "Testi Urheilija", 0);
      // EXPECT and not ASSERT, because ASSERT returns without a value and this function returns a
      // vector.
      EXPECT_GE(k, 0);
      if (k < 0) continue;
      kilpailijat[k]->Yearofbirth = static_cast<std::uint16_t>(u.vuosi);
      kilpailijat[k]->Gender = 'M';
      if (u.lisenssi[0] != '\0')
        Pakkaa_Lisenssi(kilpailijat[k]->Lisence, u.lisenssi, static_cast<int>(std::string(u.lisenssi).size()));
      karsinat.push_back(k);
    }
    Tarkista_Sarjataulukko();
    return karsinat;
  }

  // Runs the correction, choosing the class (0: leaving the chooser without
  // one); the codes the chooser offered into *tarjotut.
  int Korjaa(int sarja, std::string* tarjotut = nullptr) {
    // Set before the correction is called, since the chooser opens inside that call. The handler
    // therefore runs while sarja and tarjotut are still alive, and its captures by reference hold.
    pftest::OnDialog("SARJA_VALINTA", [&](HWND d) {
      HWND lista = GetDlgItem(d, SARJAVALINTA_LISTA);
      if (tarjotut != nullptr) {
        const int n = static_cast<int>(SendMessage(lista, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
          // CB_GETLBTEXT takes no buffer size, so a listed text must fit in 31 characters and the
          // terminating zero.
          char teksti[32] = "";
          SendMessage(lista, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(teksti));
          if (i > 0) *tarjotut += ',';
          *tarjotut += teksti;
        }
      }
      // Leaves at once after the cancel, so that no class is picked and OK is not pressed on a
      // dialog already dismissed.
      if (sarja < 1) {
        pftest::Click(d, IDCANCEL);
        return;
      }
      Valitse_Sarja_Listasta(lista, sarja);
      pftest::Click(d, IDOK);
    });
    // The tests expect 0 from a run with a class chosen, even when nobody moves, and 1 when the
    // chooser is cancelled.
    return Korjaa_Ikasarjat(paaikkuna);
  }

  static std::string Tila() { return pftest::StatusText(tilarivi, 4); }
  // Takes exactly three characters of the class code, so short codes come back padded: H is "H  "
  // while H17 fills the width. A competitor without a class gives "-", which no test expects.
  static std::string Koodi(int karsina) {
    const int s = kilpailijat[karsina]->ClassID;
    return s > 0 ? std::string(sarjat[s].Class, 3) : "-";
  }

  HWND paaikkuna = nullptr;
};

TEST_F(Ikakorjaus, IlmanVuottaJaLisenssiaKukaanEiSiirry) {
  const int h = Tee_Testisarja("H");
  ASSERT_GT(Tee_Testisarja("H17"), 0);
  const std::vector<int> k = Lisaa(h, {{1, 0, ""}, {2, 0, ""}});
  pftest::ScriptedResponder vastaaja;
  // The change counter is compared with its value before the run, because adding classes and
  // competitors may have moved it already.
  const std::uint32_t muutoksia = muutoslaskuri;
  EXPECT_EQ(Korjaa(h), 0);
  EXPECT_EQ(Tila(), "0 urheilijan sarja muuttui");
  EXPECT_EQ(tilarivin_viestilaskuri, 25);
  EXPECT_EQ(Koodi(k[0]), "H  ");
  EXPECT_EQ(Koodi(k[1]), "H  ");
  EXPECT_EQ(muutoslaskuri, muutoksia);
  EXPECT_TRUE(vastaaja.Texts().empty());  // the register is not asked without a licence
}

// The athlete is 17 and H17 exists, so he would move if a class were chosen; only the cancel keeps
// him in H.
TEST_F(Ikakorjaus, IlmanValintaaEiTehdaMitaan) {
  const int h = Tee_Testisarja("H");
  ASSERT_GT(Tee_Testisarja("H17"), 0);
  const std::vector<int> k = Lisaa(h, {{1, 2009, ""}});
  // A marker text: finding it afterwards shows that a cancelled run does not write even a count of
  // zero.
  Aseta_Tilarivin_Teksti("ennen", 4, 0);
  EXPECT_EQ(Korjaa(0), 1);
  EXPECT_EQ(Koodi(k[0]), "H  ");
  EXPECT_EQ(Tila(), "ennen");
}

// Ages are the season less the birth year: 2026 - 2009 = 17 goes to H17, 2026 - 2008 = 18 is too
// old for it and goes to H21, and 2026 - 1985 = 41 goes to H35. A bib already used in the target
// class blocks the move, and that athlete is not counted.
TEST_F(Ikakorjaus, SyntymavuosiValitseeSarjanJaVarattuNumeroJaaPaikalleen) {
  const int h = Tee_Testisarja("H");
  const int h17 = Tee_Testisarja("H17");
  const int h21 = Tee_Testisarja("H21");
  const int h35 = Tee_Testisarja("H35");
  ASSERT_GT(h35, 0);
  // Bib 5 is taken in H17 already.
  ASSERT_GE(Lisaa_Kilpailija(h17, 5, "Varattu Numero", 0), 0);
  const std::vector<int> k = Lisaa(h, {{1, 2009, ""},    // 17
                                       {2, 2000, ""},    // 26: no class; H, the one without an age, is its own
                                       {3, 1985, ""},    // 41
                                       {4, 2008, ""},    // 18
                                       {5, 2009, ""}});  // 17, but H17 has a 5
  tietueiden_jako = true;
  const std::uint32_t muutoksia = muutoslaskuri;
  EXPECT_EQ(Korjaa(h), 0);
  EXPECT_EQ(Koodi(k[0]), "H17");
  EXPECT_EQ(Koodi(k[1]), "H  ");
  EXPECT_EQ(Koodi(k[2]), "H35");
  EXPECT_EQ(Koodi(k[3]), "H21");
  EXPECT_EQ(Koodi(k[4]), "H  ");
  EXPECT_EQ(Tila(), "3 urheilijan sarja muuttui");
  EXPECT_EQ(muutoslaskuri - muutoksia, 3u);
  // Each move told by the class and bib the other PCs know.
  EXPECT_EQ(Jonotetut_Tietuesanomat(), (std::vector<std::string>{"kilpailija Update H 1: 98",
                                                                 "kilpailija Update H 3: 98",
                                                                 "kilpailija Update H 4: 98"}));
  // The class table was counted again.
  EXPECT_EQ(sarjat[h].Athletes, 2);
  // The holder of bib 5 who was there from the start, and bib 1 who moved in. H keeps two of its
  // five, bibs 2 and 5.
  EXPECT_EQ(sarjat[h17].Athletes, 2);
  EXPECT_EQ(sarjat[h21].Athletes, 1);
  EXPECT_EQ(sarjat[h35].Athletes, 1);
}

// Record sharing stays off here: the move is made locally all the same, but no message is queued.
TEST_F(Ikakorjaus, IlmanYhteyttaEiLahetetaMitaan) {
  const int h = Tee_Testisarja("H");
  ASSERT_GT(Tee_Testisarja("H17"), 0);
  const std::vector<int> k = Lisaa(h, {{1, 2009, ""}});
  EXPECT_EQ(Korjaa(h), 0);
  EXPECT_EQ(Koodi(k[0]), "H17");
  EXPECT_TRUE(Jonotetut_Tietuesanomat().empty());
}

TEST_F(Ikakorjaus, SopimatonIkaEiPoistaSarjasta) {
  // No fallback class without an age: a man of 26 fits none.
  const int h21 = Tee_Testisarja("H21");
  ASSERT_GT(Tee_Testisarja("H17"), 0);
  // With H17 and H21 alone, 26 finds no class. Both must stay where they are rather than end up
  // without a class, whether or not they have a bib.
  const std::vector<int> k = Lisaa(h21, {{1, 2000, ""}, {0, 2000, ""}});  // the second without a bib
  EXPECT_EQ(Korjaa(h21), 0);
  EXPECT_EQ(Koodi(k[0]), "H21");
  EXPECT_EQ(Koodi(k[1]), "H21");
  EXPECT_EQ(sarjat[h21].Athletes, 2);
  EXPECT_EQ(Tila(), "0 urheilijan sarja muuttui");
}

TEST_F(Ikakorjaus, ViestijoukkueidenSarjaanEiSiirreta) {
  const int h = Tee_Testisarja("H");
  const int h17 = Tee_Testisarja("H17");
  const int h35 = Tee_Testisarja("H35");
  ASSERT_GT(h35, 0);
  // H17 is a class of relay teams: one athlete's entry is no team.
  sarjat[h17].LiputB = (sarjat[h17].LiputB & ~SARJA_B_TYYPPI_MASKI) | SARJATYYPPI_VIESTIJOUKKUE;
  // Bib 1 is 17 and would fit H17 by age, but stays in H. Bib 2, aged 41, still moves, so one
  // refused athlete does not stop the run.
  const std::vector<int> k = Lisaa(h, {{1, 2009, ""}, {2, 1985, ""}});
  tietueiden_jako = true;
  EXPECT_EQ(Korjaa(h), 0);
  EXPECT_EQ(Koodi(k[0]), "H  ");
  EXPECT_EQ(Koodi(k[1]), "H35");
  EXPECT_EQ(sarjat[h17].Athletes, 0);
  EXPECT_EQ(Tila(), "1 urheilijan sarja muuttui");
  EXPECT_EQ(Jonotetut_Tietuesanomat(), (std::vector<std::string>{"kilpailija Update H 2: 98"}));
}

TEST_F(Ikakorjaus, LisenssirekisteriAntaaSarjan) {
  const int h = Tee_Testisarja("H");
  const int h17 = Tee_Testisarja("H17");
  const int h35 = Tee_Testisarja("H35");
  ASSERT_GT(h35, 0);
  // Written before the correction runs; nothing in the test opens the register, so the correction
  // itself has to reach the file.
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("LISENSSI.DAT"),
                                "T100;M;2009;Aalto Aki;Seura A;;;;\n"
                                "T300;M;1985;Virtanen Matti;Kalevan Kisa;;;;\n"
                                "T500;M;1970;Virta Matti;Kalevan Kisa;;;;\n"));
  // All birth years are 0, which leaves the register as the only source of age: licence 100 finds
  // the row T100 with 2009, so 17 and H17; 300 finds T300 with 1985, so 41 and H35.
  const std::vector<int> k = Lisaa(h, {{1, 0, "100"},    // H17 by the register
                                       {2, 0, "300"},    // H35
                                       {3, 0, "400"},    // not in the register
                                       {4, 0, "ABC"},    // no licence number
                                       {5, 0, ""}});
  pftest::ScriptedResponder vastaaja;
  EXPECT_EQ(Korjaa(h), 0);
  EXPECT_EQ(Koodi(k[0]), "H17");
  EXPECT_EQ(Koodi(k[1]), "H35");
  EXPECT_EQ(Koodi(k[2]), "H  ");
  EXPECT_EQ(Koodi(k[3]), "H  ");
  EXPECT_EQ(Koodi(k[4]), "H  ");
  EXPECT_EQ(Tila(), "2 urheilijan sarja muuttui");
  EXPECT_EQ(sarjat[h17].Athletes, 1);
  // A licence missing from the register, or one that is not a number, is passed over without a
  // message to the user.
  EXPECT_TRUE(vastaaja.Texts().empty());
}

TEST_F(Ikakorjaus, PuuttuvastaRekisteristaKerrotaanKerran) {
  const int h = Tee_Testisarja("H");
  ASSERT_GT(Tee_Testisarja("H17"), 0);
  // No register file is written here, and three athletes need one. The user gets a single message,
  // not three, and the run still ends normally with 0.
  const std::vector<int> k = Lisaa(h, {{1, 0, "100"}, {2, 0, "300"}, {3, 0, "500"}});
  pftest::ScriptedResponder vastaaja;
  EXPECT_EQ(Korjaa(h), 0);
  EXPECT_EQ(vastaaja.Texts().size(), 1u);
  EXPECT_EQ(Tila(), "0 urheilijan sarja muuttui");
  for (int karsina : k) EXPECT_EQ(Koodi(karsina), "H  ");
}

TEST_F(Ikakorjaus, VirtuaalisarjaSaaJasenen) {
  const int h = Tee_Testisarja("H");
  const int h17 = Tee_Testisarja("H17");
  ASSERT_GT(h17, 0);
  // The type is a field of several bits within LiputB: it is cleared first and then set, so the
  // old type does not mix with the new one and the other flags stay.
  sarjat[h17].LiputB = (sarjat[h17].LiputB & ~SARJA_B_TYYPPI_MASKI) | SARJATYYPPI_VIRTUAALI;
  // Bib 7 is 17 and fits H17; bib 8 is 36 and does not, which shows that membership is given by
  // age and not to the whole class.
  const std::vector<int> k = Lisaa(h, {{7, 2009, ""}, {8, 1990, ""}});
  tietueiden_jako = true;
  std::string tarjotut;
  EXPECT_EQ(Korjaa(h, &tarjotut), 0);
  EXPECT_EQ(tarjotut.find("H17"), std::string::npos);  // virtual classes are not offered
  // Joining a virtual class leaves the athlete's own class as it was; the membership is kept apart
  // from ClassID, yet it counts as a change in the status bar.
  EXPECT_EQ(Koodi(k[0]), "H  ");
  EXPECT_NE(Kuuluu_Virtuaalisarjaan(h17, k[0]), 0);
  EXPECT_EQ(Kuuluu_Virtuaalisarjaan(h17, k[1]), 0);
  EXPECT_EQ(Tila(), "1 urheilijan sarja muuttui");
  EXPECT_EQ(Jonotetut_Tietuesanomat(), (std::vector<std::string>{"kilpailija Update H 7: 25"}));
  // Emptied between the runs, so that the last check sees only what the second run queues.
  Tyhjenna_Verkkojono();
  // Once a member, the next run has nothing to do.
  EXPECT_EQ(Korjaa(h), 0);
  EXPECT_EQ(Tila(), "0 urheilijan sarja muuttui");
  EXPECT_TRUE(Jonotetut_Tietuesanomat().empty());
}

}  // namespace
