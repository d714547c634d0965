// The class sheet's page "Yhteistulos": part classes, matching keys, summing,
// the club competition and the prologue options.
#include "classes/sarjan_yhteistulos.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "classes/sarjan_ominaisuudet.h"
#include "classes/sarjan_sivut.h"
#include "classes/sarjan_tunnussivu.h"
#include "classes/valintadialogit.h"
#include "network/verkkosanomat.h"
#include "platform/dialog.h"
#include "platform/propsheet.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "support/dialogiruudut.h"
#include "support/sarjasivutesti.h"
#include "support/testikansio.h"
#include "support/tietuesanomat.h"

namespace {

// The window just has to exist as the parent of pages and sheets, so default handling is enough.
LRESULT Ikkunaproseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// The text is built while the lock is held, and the returned strings are independent of the queue.
// They can be compared freely afterwards.
std::vector<std::string> Jono() {
  std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
  return Kuvaa_Tietuesanomat(verkkoon_jonotetut);
}
// Run before and after each test, so that a message left by one is not counted in the next.
void Tyhjenna_Jono() {
  std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
  verkkoon_jonotetut.clear();
}

bool Summataan(int sarja) { return (sarjat[sarja].LiputA & SARJA_A_SUMMATAAN) != 0; }

// Covers the page in two settings. Avaa_Sivu and Ilmoita drive it alone, for what a selection or
// an apply changes in memory. Arkissa opens the whole sheet, for what is marked and sent on OK and
// restored on Cancel. Valitse and the reading helpers work on sivu_, which either way sets first.
class Yhteistulos : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    paaikkuna_ = Luo_Testi_Ikkuna("YhteistulosPaaikkuna", Ikkunaproseduuri, "Vantra", 900, 700);
    ASSERT_NE(paaikkuna_, nullptr);
    Rekisteroi_Ominaisuussivut();
    Rekisteroi_Valintadialogit();
    // Arkissa and the picture test write the start page into this state, so it is put back to
    // defaults for each test.
    ominaisuustila = Ominaisuustila{};
    tietueiden_jako = false;
    Tyhjenna_Jono();
  }
  void TearDown() override {
    // The scripts go first, as some of them capture a test's locals by reference.
    pftest::ClearDialogScripts();
    if (sivu_ != nullptr) DestroyWindow(sivu_);
    sivu_ = nullptr;
    DestroyWindow(paaikkuna_);
    ominaisuustila = Ominaisuustila{};
    tietueiden_jako = false;
    Tyhjenna_Jono();
    Kisatesti::TearDown();
  }

  // Creates a class of the given type, clearing the old type bits before the new ones go in.
  // Within the fixture this method hides the type of the same name, which is why a record is bound
  // with auto further down.
  int Sarja(const char* koodi, int tyyppi = SARJATYYPPI_NORMAALI) {
    const int sarja = Tee_Testisarja(koodi);
    EXPECT_GE(sarja, 1);
    // EXPECT does not leave the method, so the index is checked again before it is used on the
    // array.
    if (sarja >= 1) sarjat[sarja].LiputB = (sarjat[sarja].LiputB & ~SARJA_B_TYYPPI_MASKI) | static_cast<std::uint32_t>(tyyppi);
    return sarja;
  }

  // The page alone, activated as the sheet activates it.
  HWND Avaa_Sivu(int sarja) { return sivu_ = Avaa_Sarjan_Sivu(paaikkuna_, sarja, "SARJAN_PISTEET", DlgSarjanPisteet); }
  LONG_PTR Ilmoita(UINT koodi) { return Sivun_Ilmoitus(sivu_, paaikkuna_, koodi); }
  std::string Teksti(int id) const { return Ruudun_Teksti(sivu_, id); }
  bool Nakyvissa(int id) const { return IsWindowVisible(GetDlgItem(sivu_, id)) != FALSE; }
  std::vector<std::string> Osasarjat() const { return Listaruudun_Rivit(sivu_, YHTEIS_OSASARJAT); }
  // Answers the class selection: the boxes of these classes ticked, the
  // others cleared, then accepted (or the dialog left with "Paluu").
  void Valitse(std::set<int> valittavat, bool hyvaksy = true, std::set<int>* esivalitut = nullptr) {
    // The script has to be in place before the click that opens the dialog. It copies valittavat
    // but writes through the caller's esivalitut pointer, so that set must live until the click
    // returns.
    pftest::OnDialog("VALINTA_BOXIT", [=](HWND d) {
      for (int i = 1; i <= Sarjojen_Maara(); ++i) {
        // Read before any click on the box, so esivalitut gets the dialog's own ticks. A click
        // toggles, so it is made just where the state differs from the wish.
        const bool oli = IsDlgButtonChecked(d, SVALINTA_RUUDUT + i) == BST_CHECKED;
        if (esivalitut != nullptr && oli) esivalitut->insert(i);
        if (oli != (valittavat.count(i) > 0)) pftest::Click(d, SVALINTA_RUUDUT + i);
      }
      pftest::Click(d, hyvaksy ? SVALINTA_HYVAKSY : IDCANCEL);
    });
    pftest::Click(sivu_, YHTEIS_VALITSE);
  }

  // The page inside the whole sheet: the steps, then OK or Cancel. The
  // queue of record messages as it was just before the sheet closed.
  std::vector<std::string> Arkissa(int sarja, const std::function<void()>& askeleet, bool hyvaksy = true) {
    std::vector<std::string> auki;
    // The sheet opens straight on this page, so its window exists when the script asks for it and
    // no page change is needed.
    ominaisuustila.aloitussivu = SIVU_PISTEET;
    pftest::OnDialog(TUNNUSSIVUN_POHJA, [&](HWND arkki) {
      sivu_ = PropSheet_IndexToHwnd(arkki, SIVU_PISTEET);
      ASSERT_NE(sivu_, nullptr);
      askeleet();
      // Closing the sheet destroys the page. The handle is dropped first so that TearDown does not
      // touch it, and the queue is read while the sheet is still open.
      sivu_ = nullptr;
      auki = Jono();
      pftest::Click(arkki, hyvaksy ? IDOK : IDCANCEL);
    });
    // OK returns the class number, Cancel 0.
    EXPECT_EQ(Sarjan_Ominaisuudet(paaikkuna_, static_cast<std::int16_t>(sarja), 0), hyvaksy ? sarja : 0);
    return auki;
  }

  HWND paaikkuna_ = nullptr;
  HWND sivu_ = nullptr;
};

// ---- Part classes of a total ------------------------------------------------------------

TEST_F(Yhteistulos, SeuranYhteistuloksenOsasarjatLinkitetaan) {
  const int h21 = Sarja("H21"), d21 = Sarja("D21"), h35 = Sarja("H35"), h40 = Sarja("H40");
  const int seura = Sarja("SEURA", SARJATYYPPI_JOUKKUE);
  sarjat[h40].SumClass = static_cast<std::uint16_t>(seura);  // linked before, dropped now
  sarjat[h40].LiputA |= SARJA_A_SUMMATAAN;
  ASSERT_NE(Avaa_Sivu(seura), nullptr);
  // The button's caption follows the class: a club total, a total of several races and a heat
  // class each have their own.
  EXPECT_EQ(Teksti(YHTEIS_VALITSE), "Yhteistuloksen osasarjat");
  EXPECT_EQ(Osasarjat(), (std::vector<std::string>{"H40"}));
  std::set<int> esivalitut;
  // H40 is ticked beforehand and not among the chosen, so it has to be released.
  Valitse({h21, d21, h35}, true, &esivalitut);
  EXPECT_EQ(esivalitut, (std::set<int>{h40}));
  for (int s : {h21, d21, h35}) {
    EXPECT_EQ(sarjat[s].SumClass, seura) << s;
    EXPECT_TRUE(Summataan(s)) << s;
  }
  // A dropped class loses both halves of the link, the total's number and the summing flag.
  EXPECT_EQ(sarjat[h40].SumClass, 0);
  EXPECT_FALSE(Summataan(h40));
  EXPECT_EQ(sarjat[seura].SumClass, 0);
  // The list is filled again as soon as the selection is accepted, without an apply.
  EXPECT_EQ(Osasarjat(), (std::vector<std::string>{"H21", "D21", "H35"}));
}

TEST_F(Yhteistulos, PeruttuValintaEiMuutaLinkkeja) {
  const int h21 = Sarja("H21"), d21 = Sarja("D21");
  const int seura = Sarja("SEURA", SARJATYYPPI_JOUKKUE);
  sarjat[h21].SumClass = static_cast<std::uint16_t>(seura);
  sarjat[h21].LiputA |= SARJA_A_SUMMATAAN;
  ASSERT_NE(Avaa_Sivu(seura), nullptr);
  tietueiden_jako = true;
  // Taken after the page is open, so any growth of the counter must come from the selection
  // itself.
  const std::uint32_t laskuri = muutoslaskuri;
  Valitse({d21}, false);
  EXPECT_EQ(sarjat[h21].SumClass, seura);
  EXPECT_TRUE(Summataan(h21));
  EXPECT_EQ(sarjat[d21].SumClass, 0);
  EXPECT_FALSE(Summataan(d21));
  EXPECT_EQ(muutoslaskuri, laskuri);
  EXPECT_TRUE(Jono().empty());
}

// Relinked classes are marked and told to the other PCs when the sheet is
// confirmed, not while it is open.
TEST_F(Yhteistulos, LinkitetytSarjatLahetetaanHyvaksyttaessa) {
  // H50 is a control: it is never chosen, and its change mark must stay clear at the end.
  const int h21 = Sarja("H21"), d21 = Sarja("D21"), h40 = Sarja("H40"), muu = Sarja("H50");
  const int seura = Sarja("SEURA", SARJATYYPPI_JOUKKUE);
  sarjat[h40].SumClass = static_cast<std::uint16_t>(seura);
  sarjat[h40].LiputA |= SARJA_A_SUMMATAAN;
  sarjat[d21].LiputA |= SARJA_A_SUMMATAAN;  // club results of its own: only the link changes
  tietueiden_jako = true;
  const std::vector<std::string> auki = Arkissa(seura, [&] {
    Valitse({h21, d21});
    // The link is already in memory while the sheet is open; marking and sending alone wait for
    // OK.
    EXPECT_EQ(sarjat[h21].SumClass, seura);
  });
  EXPECT_TRUE(auki.empty());
  // The sheet's own class first (the count and a flag of its page).
  EXPECT_EQ(Jono(), (std::vector<std::string>{"sarja Update SEURA: 60 79", "sarja Update H40: 79 58",
                                              "sarja Update H21: 79 58", "sarja Update D21: 58"}));
  // Checked before Testaa_Bitti is given the pointer.
  ASSERT_NE(muutetut_sarjat, nullptr);
  for (int s : {h21, d21, h40}) EXPECT_TRUE(Testaa_Bitti(muutetut_sarjat, s)) << s;
  EXPECT_FALSE(Testaa_Bitti(muutetut_sarjat, muu));
}

TEST_F(Yhteistulos, IlmanJakoaVainMerkitaan) {
  const int h21 = Sarja("H21");
  const int seura = Sarja("SEURA", SARJATYYPPI_JOUKKUE);
  const std::uint32_t laskuri = muutoslaskuri;
  // SetUp left sharing off. The change must still be counted and marked, and just the message is
  // left out.
  Arkissa(seura, [&] { Valitse({h21}); });
  EXPECT_EQ(sarjat[h21].SumClass, seura);
  EXPECT_TRUE(Jono().empty());
  EXPECT_GT(muutoslaskuri, laskuri);
  EXPECT_TRUE(Testaa_Bitti(muutetut_sarjat, h21));
}

// Cancel of the sheet undoes the relinking of the other classes.
TEST_F(Yhteistulos, PeruttuArkkiPalauttaaLinkit) {
  const int h21 = Sarja("H21"), d21 = Sarja("D21"), h40 = Sarja("H40");
  const int seura = Sarja("SEURA", SARJATYYPPI_JOUKKUE);
  sarjat[h40].SumClass = static_cast<std::uint16_t>(seura);
  sarjat[h40].LiputA |= SARJA_A_SUMMATAAN;
  tietueiden_jako = true;
  // The selection is accepted and then the sheet is cancelled, so the links have already been
  // changed and must be put back, including the one H40 lost.
  Arkissa(seura, [&] { Valitse({h21, d21}); }, false);
  EXPECT_EQ(sarjat[h40].SumClass, seura);
  EXPECT_TRUE(Summataan(h40));
  for (int s : {h21, d21}) {
    EXPECT_EQ(sarjat[s].SumClass, 0) << s;
    EXPECT_FALSE(Summataan(s)) << s;
  }
  EXPECT_TRUE(Jono().empty());
  // The marks are made on confirmation, so a cancelled sheet leaves none behind.
  for (int s : {h21, d21, h40}) EXPECT_FALSE(Testaa_Bitti(muutetut_sarjat, s)) << s;
}

// A total without an id links nothing: SumClass 0 is no total at all.
TEST_F(Yhteistulos, TunnukseltonSummaEiLinkita) {
  const int h21 = Sarja("H21");
  const int seura = Sarja("SEURA", SARJATYYPPI_JOUKKUE);
  // Takes away the id that links need, while the class number stays usable, so the page opens and
  // the selection runs as usual.
  sarjat[seura].Cluniqid = 0;
  ASSERT_NE(Avaa_Sivu(seura), nullptr);
  tietueiden_jako = true;
  const std::uint32_t laskuri = muutoslaskuri;
  Valitse({h21});
  EXPECT_EQ(sarjat[h21].SumClass, 0);
  EXPECT_FALSE(Summataan(h21));
  EXPECT_EQ(muutoslaskuri, laskuri);
  EXPECT_TRUE(Jono().empty());
}

// The type changed on another page: the captions of the earlier type go.
TEST_F(Yhteistulos, TyypinVaihtoPalauttaaOtsikot) {
  const int seura = Sarja("SEURA", SARJATYYPPI_JOUKKUE);
  ASSERT_NE(Avaa_Sivu(seura), nullptr);
  EXPECT_EQ(Teksti(YHTEIS_YHDEN_TULOS), "Yhden tulos vain mukaan");
  EXPECT_EQ(Teksti(YHTEIS_SIJAN_OTSIKKO), "Sija joukkueen sisällä");
  // Changes the type behind the open page, as another page of the sheet would. The new activation
  // has to write both captions again and not just those special to the new type.
  sarjat[seura].LiputB &= ~SARJA_B_TYYPPI_MASKI;
  Ilmoita(PSN_SETACTIVE);
  EXPECT_EQ(Teksti(YHTEIS_YHDEN_TULOS), "Ei summaa, vain yhden urheilijan tulos,");
  EXPECT_EQ(Teksti(YHTEIS_SIJAN_OTSIKKO), "jonka sija joukkueessa on:");
}

TEST_F(Yhteistulos, KokonaistuloksenMaaraOsasarjoista) {
  const int a = Sarja("P1"), b = Sarja("P2"), c = Sarja("P3");
  const int yht = Sarja("YHT", SARJATYYPPI_KOKONAISTULOS);
  // Zero means that no count has been set. The page then shows the number of linked classes: 2
  // from P1 and P2, then 3 once P3 is chosen. It reaches the record on apply.
  sarjat[yht].Teamsize = 0;
  for (int s : {a, b}) sarjat[s].SumClass = static_cast<std::uint16_t>(yht);
  ASSERT_NE(Avaa_Sivu(yht), nullptr);
  EXPECT_EQ(Teksti(YHTEIS_VALITSE), "Yksilökisojen sarjat");
  EXPECT_EQ(Teksti(YHTEIS_MAARA), "2");
  Valitse({a, b, c});
  EXPECT_EQ(Teksti(YHTEIS_MAARA), "3");
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(sarjat[yht].Teamsize, 3);
  EXPECT_EQ(sarjat[c].SumClass, yht);
}

TEST_F(Yhteistulos, AsetettuMaaraSailyy) {
  const int a = Sarja("P1");
  const int yht = Sarja("YHT", SARJATYYPPI_KOKONAISTULOS);
  // A count set earlier wins over the number of linked classes, which is one here.
  sarjat[yht].Teamsize = 5;
  sarjat[a].SumClass = static_cast<std::uint16_t>(yht);
  ASSERT_NE(Avaa_Sivu(yht), nullptr);
  EXPECT_EQ(Teksti(YHTEIS_MAARA), "5");
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(sarjat[yht].Teamsize, 5);
}

// ---- Heat groups ------------------------------------------------------------------------

TEST_F(Yhteistulos, EraryhmaSyntyyValituille) {
  const int muu = Sarja("X");
  // Group 4 is taken, so the new group is 5: the number goes past the highest in use and does not
  // fill the gap from 1.
  sarjat[muu].ClassGroup = 4;
  const int era = Sarja("S1"), b = Sarja("S2"), c = Sarja("S3");
  sarjat[era].LiputA |= SARJA_A_ERAMUOTOINEN;
  tietueiden_jako = true;
  std::vector<std::string> osasarjat;
  const std::vector<std::string> auki = Arkissa(era, [&] {
    EXPECT_EQ(Teksti(YHTEIS_VALITSE), "Eristä kokonaistulos");
    Valitse({b, c});
    // Read inside the steps, because sivu_ is cleared and the page destroyed before Arkissa
    // returns.
    osasarjat = Osasarjat();
  });
  // The page's own class joins although it was not ticked.
  for (int s : {era, b, c}) EXPECT_EQ(sarjat[s].ClassGroup, 5) << s;
  EXPECT_EQ(sarjat[muu].ClassGroup, 4);
  EXPECT_EQ(osasarjat, (std::vector<std::string>{"S1", "S2", "S3"}));
  EXPECT_TRUE(auki.empty());
  const std::vector<std::string> jono = Jono();
  // X keeps its group and is not sent: three messages for the three classes that changed.
  ASSERT_EQ(jono.size(), 3u);
  EXPECT_EQ(jono[0].rfind("sarja Update S1:", 0), 0u) << jono[0];  // the sheet's own class
  EXPECT_EQ(jono[1], "sarja Update S2: 87");
  EXPECT_EQ(jono[2], "sarja Update S3: 87");
}

TEST_F(Yhteistulos, PeruttuArkkiPurkaaEraryhman) {
  const int era = Sarja("S1"), b = Sarja("S2"), c = Sarja("S3");
  for (int s : {era, b}) sarjat[s].ClassGroup = 3;
  sarjat[era].LiputA |= SARJA_A_ERAMUOTOINEN;
  // Choosing S3 alone moves it into group 3 and drops S2. Cancel has to undo both.
  Arkissa(era, [&] { Valitse({c}); }, false);
  EXPECT_EQ(sarjat[era].ClassGroup, 3);
  EXPECT_EQ(sarjat[b].ClassGroup, 3);
  EXPECT_EQ(sarjat[c].ClassGroup, 0);
}

TEST_F(Yhteistulos, PeruttuValintaEiLuoEraryhmaa) {
  const int era = Sarja("S1"), b = Sarja("S2");
  sarjat[era].LiputA |= SARJA_A_ERAMUOTOINEN;
  ASSERT_NE(Avaa_Sivu(era), nullptr);
  Valitse({b}, false);
  // The group number may be taken first when the selection is accepted; otherwise a cancelled
  // choice would leave a group of one class.
  EXPECT_EQ(sarjat[era].ClassGroup, 0);
  EXPECT_EQ(sarjat[b].ClassGroup, 0);
  EXPECT_TRUE(Osasarjat().empty());
}

TEST_F(Yhteistulos, EraryhmaVaihtuuValinnanMukaan) {
  const int era = Sarja("S1"), b = Sarja("S2"), c = Sarja("S3");
  for (int s : {era, b}) sarjat[s].ClassGroup = 3;
  sarjat[era].LiputA |= SARJA_A_ERAMUOTOINEN;
  ASSERT_NE(Avaa_Sivu(era), nullptr);
  // The existing group 3 is used again, not a new number. S2 is missing from the choice and falls
  // to 0.
  Valitse({c});
  EXPECT_EQ(sarjat[era].ClassGroup, 3);
  EXPECT_EQ(sarjat[c].ClassGroup, 3);
  EXPECT_EQ(sarjat[b].ClassGroup, 0);
}

// ---- Fields -----------------------------------------------------------------------------

struct Prologi {
  int alalaji;
  std::uint32_t liput_d;   // before
  bool nakyvissa;
  std::uint32_t tallennettu;  // D bits 2-4 after apply
};
// Pairs a discipline and the flags set before with what should be seen and stored.
class Prologit : public Yhteistulos, public ::testing::WithParamInterface<Prologi> {};

TEST_P(Prologit, NaytetaanJaTallennetaan) {
  const int s = Sarja("PRO");
  sarjat[s].Sporttype_Discipline = static_cast<std::uint8_t>(GetParam().alalaji);
  sarjat[s].LiputD = GetParam().liput_d;
  ASSERT_NE(Avaa_Sivu(s), nullptr);
  // The four controls appear and vanish together, depending on the discipline.
  for (int id : {YHTEIS_PUOLITETAAN, YHTEIS_KATKAISTAAN, YHTEIS_PYORISTETAAN, YHTEIS_PROLOGI})
    EXPECT_EQ(Nakyvissa(id), GetParam().nakyvissa) << id;
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  // 0x1C covers bits 2, 3 and 4. Where the options are shown, the flags survive an untouched
  // apply: 0x14, bits 2 and 4, stays 0x14. Where they are hidden, apply clears them, so 0x1C
  // becomes 0.
  EXPECT_EQ(sarjat[s].LiputD & 0x1Cu, GetParam().tallennettu);
}

INSTANTIATE_TEST_SUITE_P(Lajit, Prologit,
                         ::testing::Values(Prologi{9, 0x14u, true, 0x14u}, Prologi{9, 0x08u, true, 0x08u},
                                           Prologi{11, 0x1Cu, false, 0x00u}, Prologi{4, 0x04u, false, 0x00u}));

TEST_F(Yhteistulos, ProloginValinnatTalteen) {
  const int s = Sarja("PRO");
  sarjat[s].Sporttype_Discipline = ALALAJI_PROLOGI;
  ASSERT_NE(Avaa_Sivu(s), nullptr);
  pftest::Click(sivu_, YHTEIS_PUOLITETAAN);
  pftest::Click(sivu_, YHTEIS_KATKAISTAAN);
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  // An exact comparison: the third option was not clicked and must stay clear.
  EXPECT_EQ(sarjat[s].LiputD & 0x1Cu, SARJA_D_TULOS_PUOLITETAAN | SARJA_D_TULOS_KATKAISTAAN);
}

TEST_F(Yhteistulos, BackyardUltranJaardimaara) {
  const int s = Sarja("BYU");
  sarjat[s].Sporttype_Discipline = ALALAJI_BACKYARD_ULTRA;
  sarjat[s].Teamsize = 12;
  ASSERT_NE(Avaa_Sivu(s), nullptr);
  // The count box serves another purpose here. It has its own caption, but the number is still
  // kept in Teamsize.
  EXPECT_EQ(Teksti(YHTEIS_MAARAN_OTSIKKO), "Tarvittava Jaardimäärä (ennuste)");
  EXPECT_EQ(Teksti(YHTEIS_MAARA), "12");
  pftest::TypeText(sivu_, YHTEIS_MAARA, "30");
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(sarjat[s].Teamsize, 30);
}

TEST_F(Yhteistulos, SeurakilpailuJaYhdenTulos) {
  const int seura = Sarja("SEURA", SARJATYYPPI_JOUKKUE);
  ASSERT_NE(Avaa_Sivu(seura), nullptr);
  // The club count is disabled until the club competition is ticked, and the place box is hidden
  // until a single result is chosen. The clicks therefore come before the typing.
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(sivu_, YHTEIS_SEURAN_MAARA)));
  EXPECT_FALSE(Nakyvissa(YHTEIS_SIJA));
  EXPECT_EQ(Teksti(YHTEIS_YHDEN_TULOS), "Yhden tulos vain mukaan");
  pftest::Click(sivu_, YHTEIS_SEURAKILPAILU);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(sivu_, YHTEIS_SEURAN_MAARA)));
  pftest::Click(sivu_, YHTEIS_YHDEN_TULOS);
  EXPECT_TRUE(Nakyvissa(YHTEIS_SIJA));
  EXPECT_EQ(Teksti(YHTEIS_SIJAN_OTSIKKO), "Sija joukkueen sisällä");
  pftest::TypeText(sivu_, YHTEIS_SIJA, "40");  // more than the field holds
  pftest::TypeText(sivu_, YHTEIS_MAARA, "4");
  pftest::TypeText(sivu_, YHTEIS_SEURAN_MAARA, "4");
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  const auto& s = sarjat[seura];
  EXPECT_TRUE(s.LiputA & SARJA_A_SEURATULOKSET);
  EXPECT_TRUE(s.LiputA & SARJA_A_SUMMATAAN);
  EXPECT_TRUE(s.LiputB & SARJA_B_YHDEN_TULOS);
  // 40 is held down to 15, the largest place the test allows for. Cutting it to four bits would
  // have given 8 instead, and writing it whole would have changed neighbouring bits.
  EXPECT_EQ(Sarjan_Maaraava_Sija(s), 15);
  EXPECT_EQ(s.Teamsize, 4);
  EXPECT_EQ(Sarjan_Tyyppi(s), SARJATYYPPI_JOUKKUE);  // the place did not spill into other bits
}

// Apply reads every box of the class type; a box the type does not fill
// leaves its field alone.
TEST_F(Yhteistulos, TayttamatonValintaEiMuutaKenttaa) {
  const int s = Sarja("H21");
  // Summing code 3 in a class whose type does not fill that box. Were the empty box read as a
  // value on apply, the code would be lost.
  sarjat[s].LiputB |= 3u << SARJA_B_SUMMAUS_SIIRTO;
  ASSERT_NE(Avaa_Sivu(s), nullptr);
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(Sarjan_Summauskoodi(sarjat[s]), 3);
}

// ---- The sheet --------------------------------------------------------------------------

TEST_F(Yhteistulos, KuvaSivusta) {
  const int h21 = Sarja("H21"), d21 = Sarja("D21"), h35 = Sarja("H35");
  const int seura = Sarja("SEURA", SARJATYYPPI_JOUKKUE);
  Kopioi_Teksti_Kenttaan(sarjat[seura].Classname, "Seurojen yhteistulos", sizeof sarjat[seura].Classname);
  for (int s : {h21, d21, h35}) sarjat[s].SumClass = static_cast<std::uint16_t>(seura);
  sarjat[seura].Teamsize = 3;
  // Set before the sheet opens, to see that OK on an untouched page writes the same flag back.
  sarjat[seura].LiputB |= SARJA_B_TILA_KOPIOITUU;
  ominaisuustila.aloitussivu = SIVU_PISTEET;
  std::string kuva;
  std::vector<std::string> lista;
  pftest::OnDialog(TUNNUSSIVUN_POHJA, [&](HWND arkki) {
    HWND sivu = PropSheet_IndexToHwnd(arkki, SIVU_PISTEET);
    ASSERT_NE(sivu, nullptr);
    // Osasarjat reads through sivu_, so the handle is lent for that one call and cleared before
    // the sheet destroys the page.
    sivu_ = sivu;
    lista = Osasarjat();
    sivu_ = nullptr;
    kuva = pftest::SavePicture(arkki, "sarjan_yhteistulossivu.png");
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(Sarjan_Ominaisuudet(paaikkuna_, static_cast<std::int16_t>(seura), 0), seura);
  EXPECT_FALSE(kuva.empty());
  EXPECT_EQ(lista, (std::vector<std::string>{"H21", "D21", "H35"}));
  // The count equals both the stored value and the three linked classes, and it must survive the
  // round through the page's box.
  EXPECT_EQ(sarjat[seura].Teamsize, 3);
  EXPECT_TRUE(sarjat[seura].LiputB & SARJA_B_TILA_KOPIOITUU);
}

}  // namespace
