// The class list SARJAHOITO: suggested codes, new classes through the sheet,
// the order commands and what they tell the other PCs.
#include "classes/sarjahoito.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "classes/sarjalistanakyma.h"
#include "classes/sarjan_ominaisuudet.h"
#include "classes/sarjan_tunnussivu.h"
#include "classes/sarjataulukko.h"
#include "classes/sarjojen_perustus.h"
#include "network/verkkosanomat.h"
#include "platform/dialog.h"
#include "platform/listview.h"
#include "platform/propsheet.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tilarivi.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/yhteiset.h"
#include "support/testikansio.h"
#include "support/tietuesanomat.h"

namespace {

// Drives the class list dialog with scripted clicks and checks what it does to the class table,
// the display order and the queue of messages for other PCs. Hoito blocks until the list has
// closed, so scripts for the inner windows and answers to menus and questions are set up before it
// is called. Results are mostly read afterwards: Jarjestys gives the order as class codes and Jono
// the queued messages as text. Tests of messages turn sharing on only after making their classes,
// so the queue starts without the setup.
std::vector<std::string> Jono() {
  std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
  return Kuvaa_Tietuesanomat(verkkoon_jonotetut);
}
void Tyhjenna_Jono() {
  // The queue is shared, so clearing takes the same lock as reading.
  std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
  verkkoon_jonotetut.clear();
}

std::string Koodi(int sarja) {
  // The code may fill all eight characters without a terminator, so the length is limited to 8.
  std::string k(sarjat[sarja].Class, strnlen(sarjat[sarja].Class, 8));
  // Drops the trailing spaces. In a field of spaces only, find_last_not_of gives npos, and adding
  // 1 wraps to 0, so the result is empty.
  return k.substr(0, k.find_last_not_of(' ') + 1);
}

// Codes of the classes in use in display order.
std::vector<std::string> Jarjestys() {
  // Pairs of place and code: sorting goes by place first. A class with a place below 1 is not in
  // use and is left out, which is how tests see that a cancelled class is gone.
  std::vector<std::pair<int, std::string>> t;
  for (int i = 1; i <= Sarjojen_Maara(); ++i)
    if (sarjat[i].Seqno >= 1) t.emplace_back(sarjat[i].Seqno, Koodi(i));
  std::sort(t.begin(), t.end());
  std::vector<std::string> tulos;
  for (auto& [j, k] : t) tulos.push_back(k);
  return tulos;
}

class Sarjahoito : public Kisatesti {
 protected:
  // Brings the shared state to a known start: default columns, a fresh property state, sharing off
  // and an empty queue. The dialogs are registered here because the class list opens others from
  // its commands.
  void SetUp() override {
    Kisatesti::SetUp();
    paaikkuna = Luo_Testi_Ikkuna("HoitoPaaikkuna", DefWindowProc, "Vantra", 900, 700);
    ASSERT_NE(paaikkuna, nullptr);
    Rekisteroi_Ominaisuussivut();
    Rekisteroi_Sarjahoitodialogi();
    Rekisteroi_Sarjavalintadialogi();
    Palauta_Sarjasarakkeet();
    ominaisuustila = Ominaisuustila{};
    tietueiden_jako = false;
    Tyhjenna_Jono();
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    tietueiden_jako = false;
    Tyhjenna_Jono();
    Kisatesti::TearDown();
  }
  int Luo(const char* koodi) {
    const int s = Tee_Testisarja(koodi);
    // Reports a failure but still returns the number, as a fatal assertion isn't possible in a
    // function with a result.
    EXPECT_GE(s, 1);
    return s;
  }
  // Runs the script on the open class list opened on the class; the dialog's result.
  INT_PTR Hoito(int sarja, std::function<void(HWND dlg, HWND lista)> skripti) {
    pftest::OnDialog("SARJAHOITO", [&](HWND dlg) {
      // Messages posted while opening are handled before the script sees the window, and those
      // caused by the script before the dialog is closed.
      pftest::Pump();
      skripti(dlg, GetDlgItem(dlg, SARJALISTA_ID));
      pftest::Pump();
      // The script may have closed the dialog already, so Cancel is pressed only if the window
      // still exists.
      if (IsWindow(dlg)) pftest::Click(dlg, IDCANCEL);
    });
    return DialogBoxParam(GetModuleHandle(nullptr), "SARJAHOITO", paaikkuna, DlgSarjahoito, sarja);
  }
  // Answers the class sheet with OK or Cancel.
  void Arkki(bool hyvaksy) {
    // Has to be called before Hoito, since the sheet opens while Hoito is running. The flag is
    // captured by value because the script runs after this function has returned.
    pftest::OnDialog(TUNNUSSIVUN_POHJA, [hyvaksy](HWND arkki) { pftest::Click(arkki, hyvaksy ? IDOK : IDCANCEL); });
  }
};

// ---- Suggested codes -------------------------------------------------------------------

TEST_F(Sarjahoito, UusiSarjaEhdottaaSeuraavanVapaan) {
  const int p12 = Luo("P12");
  const std::vector<std::string> odotetut = {"P14", "P16", "P18", "P20", "PYL", "P35", "P40"};
  for (const std::string& odotettu : odotetut) {
    char koodi[9];
    // The question is always asked from P12. Each answer is then made into a class, so the next
    // call has to pass over it: the ages run to 20, then comes the open class PYL, then 35 and on.
    ASSERT_EQ(Ehdota_Sarjan_Koodi(p12, koodi), 0);
    EXPECT_EQ(std::string(koodi), odotettu);
    Luo(koodi);
  }
}

struct Ehdotus {
  const char* koodi;  // the focused class's code; empty: no class focused
  const char* uusi;
  const char* viesti;
};
// The fixture already derives from Test, so only the parameter interface is added and not
// TestWithParam.
class Ehdotukset : public Sarjahoito, public ::testing::WithParamInterface<Ehdotus> {};

TEST_P(Ehdotukset, KoodiLuokasta) {
  // -1 stands for no focused class; the codes then start from M.
  const int s = GetParam().koodi[0] != '\0' ? Luo(GetParam().koodi) : -1;
  char koodi[9];
  ASSERT_EQ(Ehdota_Sarjan_Koodi(s, koodi), 0);
  EXPECT_STREQ(koodi, GetParam().uusi);
  // Uses the same buffer again, so a leftover from the first suggestion would show up in the
  // comparison.
  ASSERT_EQ(Ehdota_Viestisarjan_Koodi(s, koodi), 0);
  EXPECT_STREQ(koodi, GetParam().viesti);
}
// Besides the usual step from age to age, the cases cover lower case input (h10 gives H12), a
// class whose own code is already the open one (MYL gives M35) and codes too long to extend as
// they are (Avoin gives AYL-V for the relay).
INSTANTIATE_TEST_SUITE_P(Hoidon_Koodit, Ehdotukset,
                         ::testing::Values(Ehdotus{"M21", "MYL", "M21-V"}, Ehdotus{"", "MYL", "MYL-V"},
                                           Ehdotus{"MYL", "M35", "MYL-V"}, Ehdotus{"h10", "H12", "H10-V"},
                                           Ehdotus{"D1234", "D12", "D12-V"}, Ehdotus{"Avoin", "AVOINYL", "AYL-V"}));

TEST_F(Sarjahoito, KaikkiEhdokkaatVarattuinaHakuPaattyy) {
  const int h21 = Luo("H21");
  Luo("HYL");
  // Takes each code from H35 to H100 in steps of five, which together with HYL leaves the search
  // nothing to find.
  for (int n = 35; n <= 100; n += 5) Luo(("H" + std::to_string(n)).c_str());
  char koodi[9] = "x";
  // The search has to end with -1 and not go round for ever. The buffer starts as "x" to show that
  // it is emptied on failure.
  EXPECT_EQ(Ehdota_Sarjan_Koodi(h21, koodi), -1);
  EXPECT_STREQ(koodi, "");
  // The relay codes come round the same way.
  Luo("H21-V");
  Luo("HYL-V");
  for (int n = 35; n <= 95; n += 5) Luo(("H" + std::to_string(n) + "-V").c_str());
  Luo("H100-V");
  EXPECT_EQ(Ehdota_Viestisarjan_Koodi(h21, koodi), -1);
}

TEST_F(Sarjahoito, ParisprintinKoodiVainKerran) {
  const int m21 = Luo("M21");
  char koodi[9];
  ASSERT_EQ(Ehdota_Parisprintin_Koodi(m21, koodi), 0);
  const std::string eka = koodi;
  EXPECT_EQ(eka.substr(0, 3), "M21");
  EXPECT_NE(eka.find('P'), std::string::npos);
  Luo(eka.c_str());
  // Unlike the ordinary suggestion, this one doesn't look for another code once the first is
  // taken.
  EXPECT_EQ(Ehdota_Parisprintin_Koodi(m21, koodi), -1);
}

// ---- New classes through the dialog ----------------------------------------------------

TEST_F(Sarjahoito, UusiSarjaHyvaksyttynaJaaPeruttunaPoistuu) {
  Luo("H21");
  const int p12 = Luo("P12");
  Luo("N21");
  // Accepting the sheet keeps the new class, and it lands straight after the focused P12 and ahead
  // of N21, not at the end.
  Arkki(true);
  Hoito(p12, [](HWND dlg, HWND) { pftest::Click(dlg, HOITO_UUSI); });
  EXPECT_EQ(Jarjestys(), (std::vector<std::string>{"H21", "P12", "P14", "N21"}));
  // The script is set again for the second round. P14 is now taken, so a different class is made
  // and then removed; the order must come back unchanged, with no gap or trace.
  Arkki(false);
  Hoito(p12, [](HWND dlg, HWND) { pftest::Click(dlg, HOITO_UUSI); });
  EXPECT_EQ(Jarjestys(), (std::vector<std::string>{"H21", "P12", "P14", "N21"}));
}

// A class made in the middle moves the ones after it: the other PCs hear of
// their new places as well as of the new class.
TEST_F(Sarjahoito, UusiSarjaValiinLahettaaSiirtyneet) {
  const int a = Luo("A1");
  Luo("B1");
  Luo("C1");
  tietueiden_jako = true;
  Arkki(true);
  Hoito(a, [](HWND dlg, HWND) { pftest::Click(dlg, HOITO_UUSI); });
  // The new class takes place 2, which moves B1 from 2 to 3 and C1 from 3 to 4.
  EXPECT_EQ(Jarjestys(), (std::vector<std::string>{"A1", "A01", "B1", "C1"}));
  const auto jono = Jono();
  // Searches for single messages instead of comparing the whole queue, since the new class sends
  // its own too. A1 keeps its place, so nothing about it may be sent.
  for (const char* odotettu : {"sarja Update B1: 65", "sarja Update C1: 65"})
    EXPECT_NE(std::find(jono.begin(), jono.end(), odotettu), jono.end()) << odotettu;
  EXPECT_EQ(std::find(jono.begin(), jono.end(), "sarja Update A1: 65"), jono.end());
}

TEST_F(Sarjahoito, UusiSarjaKunKaikkiVarattuKerrotaan) {
  const int h21 = Luo("H21");
  Luo("HYL");
  for (int n = 35; n <= 100; n += 5) Luo(("H" + std::to_string(n)).c_str());
  const int ennen = Sarjojen_Maara();
  pftest::ScriptedResponder vastaaja;
  // No script for the sheet is set, because the dialog should stop at the message before it opens
  // one.
  Hoito(h21, [](HWND dlg, HWND) { pftest::Click(dlg, HOITO_UUSI); });
  EXPECT_EQ(Sarjojen_Maara(), ennen);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Vapaata sarjatunnusta ei löytynyt");
}

TEST_F(Sarjahoito, ViestisarjaJaOsuudetJaValoKerran) {
  // Frees the lights first, so that the count at the end includes only what this test took.
  Vapauta_Merkkivalot();
  const int m21 = Luo("M21");
  // The relay takes its number of legs from the focused class, and the leg classes are made from
  // that.
  sarjat[m21].Legs = 3;
  Arkki(true);
  Hoito(m21, [](HWND dlg, HWND) { pftest::Click(dlg, HOITO_VIESTI); });
  const int viesti = Etsi_Sarja_Tunnuksella(0, "M21-V");
  ASSERT_GE(viesti, 1);
  EXPECT_TRUE(Sarja_On_Viestin_Sarja(sarjat[viesti]));
  EXPECT_GE(Sarjojen_Maara(), 3);  // the team class and its legs
  int osuuksia = 0;
  for (int i = 1; i <= Sarjojen_Maara(); ++i)
    if (sarjat[i].Seqno >= 1 && Sarjan_Tyyppi(sarjat[i]) == SARJATYYPPI_OSUUS) ++osuuksia;
  EXPECT_GE(osuuksia, 1);
  // A second relay class does not take a second light.
  Arkki(true);
  Hoito(m21, [](HWND dlg, HWND) { pftest::Click(dlg, HOITO_VIESTI); });
  int valoja = 0;
  for (int n = 0; n < MERKKIVALOJA; ++n) {
    char nimi[32];
    // Counts lights by both name and state; a free light or one with another name doesn't count.
    if (Anna_Merkkivalon_Nimi(n, nimi) > 0 && std::string(nimi) == "V St" && Anna_Merkkivalo(n) == 2) ++valoja;
  }
  EXPECT_EQ(valoja, 1);
}

TEST_F(Sarjahoito, ViestisarjaPeruttunaPoistuu) {
  const int m21 = Luo("M21");
  const int ennen = Sarjojen_Maara();
  Arkki(false);
  Hoito(m21, [](HWND dlg, HWND) { pftest::Click(dlg, HOITO_VIESTI); });
  EXPECT_LE(Etsi_Sarja_Tunnuksella(0, "M21-V"), 0);
  // Checks that no leg classes stay behind either: M21 is the only class with a place.
  EXPECT_EQ(Jarjestys(), (std::vector<std::string>{"M21"}));
  (void)ennen;
}

// ---- Order ------------------------------------------------------------------------------

TEST_F(Sarjahoito, NuoletSiirtavatYhdenPaikan) {
  for (const char* k : {"A1", "A2", "A3", "A4"}) Luo(k);
  // The return value is the place after the move. At either end the class stays put and its own
  // place comes back.
  EXPECT_EQ(Siirra_Sarjaa_Askel(1, -1), 1);  // not before the first
  EXPECT_EQ(Siirra_Sarjaa_Askel(4, 1), 4);   // not after the last
  EXPECT_EQ(Siirra_Sarjaa_Askel(2, 1), 3);
  EXPECT_EQ(Jarjestys(), (std::vector<std::string>{"A1", "A3", "A2", "A4"}));
  // The control beside the list moves the current class.
  Hoito(4, [](HWND dlg, HWND) { pftest::ClickUpDown(GetDlgItem(dlg, HOITO_NUOLET), true); });
  EXPECT_EQ(Jarjestys(), (std::vector<std::string>{"A1", "A3", "A4", "A2"}));
}

TEST_F(Sarjahoito, MerkatutSiirtyvatLuokanJalkeen) {
  for (const char* k : {"A1", "A2", "A3", "A4", "A5"}) Luo(k);
  pftest::ScriptedResponder vastaaja;
  // The menu answer is queued before the list opens, because the right click inside the script
  // brings up the menu and waits for it.
  vastaaja.QueueMenu(40141);
  Hoito(2, [](HWND, HWND lista) {
    ASSERT_NE(lista, nullptr);
    pftest::ClickListRow(lista, 4, true);  // A5
    pftest::ClickListRow(lista, 0, true);  // A1
    pftest::ClickListRow(lista, 1, true);  // A2 marked and focused
    pftest::Pump();
    pftest::RightClickList(lista, 10, 30);
    pftest::Pump();
  });
  // A2 is the focused class, so the other marked ones are gathered after it. They follow in list
  // order, A1 before A5, although A5 was clicked first.
  EXPECT_EQ(Jarjestys(), (std::vector<std::string>{"A2", "A1", "A5", "A3", "A4"}));
  // The marks are cleared once the move is done, so a repeated command can't move the same classes
  // again.
  for (int i = 1; i <= 5; ++i) EXPECT_FALSE(Sarja_Merkitty_Listassa(i));
}

TEST_F(Sarjahoito, TyhjatViimeisiksi) {
  for (const char* k : {"A1", "A2", "A3", "A4", "A5"}) Luo(k);
  sarjat[1].Athletes = 3;
  sarjat[3].Athletes = 1;
  sarjat[5].Athletes = 2;
  // Returns the number of classes without competitors. A2 and A4 go to the end and keep their
  // order between themselves, as do the classes that stay.
  EXPECT_EQ(Siirra_Tyhjat_Viimeisiksi(), 2);
  EXPECT_EQ(Jarjestys(), (std::vector<std::string>{"A1", "A3", "A5", "A2", "A4"}));
  // Nothing empty: nothing moves.
  sarjat[2].Athletes = 1;
  sarjat[4].Athletes = 1;
  EXPECT_EQ(Siirra_Tyhjat_Viimeisiksi(), 0);
  EXPECT_EQ(Jarjestys(), (std::vector<std::string>{"A1", "A3", "A5", "A2", "A4"}));
}

TEST_F(Sarjahoito, ListanJarjestysLahetetaanMuilleKoneille) {
  for (const char* k : {"C1", "B1", "A1"}) Luo(k);
  tietueiden_jako = true;
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueMenu(40364);
  Hoito(1, [](HWND, HWND lista) {
    ASSERT_NE(lista, nullptr);
    pftest::ClickListColumn(lista, 0);  // sort by code
    pftest::Pump();
    pftest::RightClickList(lista, 10, 30);
    pftest::Pump();
  });
  // The command takes the order shown in the list, here sorted by code, as the new display order.
  EXPECT_EQ(Jarjestys(), (std::vector<std::string>{"A1", "B1", "C1"}));
  // B1 is in the middle before and after, so only the two classes whose place changed are sent.
  EXPECT_EQ(Jono(), (std::vector<std::string>{"sarja Update A1: 65", "sarja Update C1: 65"}));
}

TEST_F(Sarjahoito, VainViestitEstaaJarjestyksen) {
  for (const char* k : {"C1", "B1", "A1"}) Luo(k);
  // Replaces only the type bits and keeps the rest of the flag word.
  sarjat[3].LiputB = (sarjat[3].LiputB & ~SARJA_B_TYYPPI_MASKI) | SARJATYYPPI_VIESTIJOUKKUE;
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDOK);
  Hoito(1, [](HWND dlg, HWND) {
    pftest::Click(dlg, HOITO_VAIN_VIESTIT);
    pftest::Pump();
    EXPECT_EQ(IsDlgButtonChecked(dlg, HOITO_VAIN_VIESTIT), BST_CHECKED);
    // With the filter on, the list shows only the relay classes and can't give a place to the
    // others, so the command has to refuse and leave the order alone.
    SendMessage(dlg, WM_COMMAND, 40364, 0);  // as the popup menu sends it
    pftest::Pump();
  });
  EXPECT_EQ(Jarjestys(), (std::vector<std::string>{"C1", "B1", "A1"}));
  EXPECT_TRUE(vastaaja.Showed("Rasti pois viesti-ruudusta"));
}

TEST_F(Sarjahoito, AikarajojenNollausLahetetaan) {
  const int a = Luo("A1");
  const int b = Luo("B1");
  sarjat[a].ClassFastetsTime = 1000;
  sarjat[a].ClassSlowestTime = 9000;
  sarjat[b].SlowestLap = 500;
  tietueiden_jako = true;
  // The result counts classes, not fields: A1 loses two limits and B1 one, which gives 2.
  EXPECT_EQ(Nollaa_Aikarajat(), 2);
  EXPECT_EQ(sarjat[a].ClassFastetsTime, 0u);
  EXPECT_EQ(sarjat[a].ClassSlowestTime, 0u);
  EXPECT_EQ(sarjat[b].SlowestLap, 0u);
  // Each cleared limit of A1 goes out as its own message, 84 and 85. The lap limit of B1 sends
  // none; its class is marked as changed instead, which the next check reads.
  EXPECT_EQ(Jono(), (std::vector<std::string>{"sarja Update A1: 84", "sarja Update A1: 85"}));
  EXPECT_NE(Testaa_Bitti(muutetut_sarjat, b), 0);
}

// Without sharing the zeroed limits still count as changes (the save prompt
// at exit looks at the counter), and the changed classes are the ones marked.
TEST_F(Sarjahoito, AikarajojenNollausLaskeeMuutoksenIlmanJakoa) {
  const int a = Luo("A1");
  const int b = Luo("B1");
  const int c = Luo("C1");
  sarjat[a].ClassSlowestTime = 9000;
  sarjat[c].FastestLap = 500;
  // Clears the marks left by making the classes. The division rounds up, so the bit of the highest
  // class number is covered too.
  std::fill(muutetut_sarjat, muutetut_sarjat + (MaximiSarjat + 15) / 8, static_cast<unsigned char>(0));
  const std::uint32_t ennen = muutoslaskuri;
  EXPECT_EQ(Nollaa_Aikarajat(), 2);
  // Compared as a difference, because making the classes may have moved the counter already.
  EXPECT_EQ(muutoslaskuri - ennen, 2u);
  EXPECT_NE(Testaa_Bitti(muutetut_sarjat, a), 0);
  EXPECT_EQ(Testaa_Bitti(muutetut_sarjat, b), 0);
  EXPECT_NE(Testaa_Bitti(muutetut_sarjat, c), 0);
  EXPECT_TRUE(Jono().empty());
}

// Counts the columns up to the first empty entry. The limit is tested first, so a full table isn't
// read past its end.
int Sarakkeita_Nyt() {
  int n = 0;
  while (n < SARJASARAKKEITA && sarjasarakkeet[n].kentta >= 1) ++n;
  return n;
}

// Removing the clicked column leaves the class code first; other columns go.
TEST_F(Sarjahoito, KoodisarakeEiPoistu) {
  Luo("A1");
  Luo("B1");
  const int ennen = Sarakkeita_Nyt();
  ASSERT_GE(ennen, 2);
  // Field 66 is the class code. The test only makes sense if it is the first column at the start.
  ASSERT_EQ(sarjasarakkeet[0].kentta, 66);
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueMenu(40461);
  Hoito(1, [](HWND, HWND lista) {
    ASSERT_NE(lista, nullptr);
    pftest::RightClickList(lista, 5, 30);  // on the code column
    pftest::Pump();
  });
  EXPECT_EQ(sarjasarakkeet[0].kentta, 66);
  EXPECT_EQ(Sarakkeita_Nyt(), ennen);
  const int toinen = sarjasarakkeet[1].kentta;
  vastaaja.QueueMenu(40461);
  Hoito(1, [](HWND, HWND lista) {
    ASSERT_NE(lista, nullptr);
    // The second column starts where the first ends, so the first column's width plus 5 falls
    // inside it. Asked from the list, since the width isn't fixed.
    const int x = static_cast<int>(SendMessage(lista, LVM_GETCOLUMNWIDTH, 0, 0)) + 5;
    pftest::RightClickList(lista, x, 30);  // on the second column
    pftest::Pump();
  });
  EXPECT_EQ(sarjasarakkeet[0].kentta, 66);
  EXPECT_EQ(Sarakkeita_Nyt(), ennen - 1);
  // The count alone could fall by dropping a wrong column. The field in second place must have
  // changed as well.
  EXPECT_NE(sarjasarakkeet[1].kentta, toinen);
}

// ---- Merge -----------------------------------------------------------------------------

TEST_F(Sarjahoito, YhdistaminenItseensaEstetaan) {
  const int h21 = Luo("H21");
  Luo("H35");
  sarjat[h21].Athletes = 0;
  pftest::OnDialog("SARJA_VALINTA", [h21](HWND dlg) {
    // The script chooses the class being merged as its own target.
    Valitse_Sarja_Listasta(GetDlgItem(dlg, SARJAVALINTA_LISTA), h21);
    pftest::Click(dlg, IDOK);
  });
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDOK);
  // The target dialog opens from this button, while Hoito is still running, and finds the script
  // set above.
  Hoito(h21, [](HWND dlg, HWND) { pftest::Click(dlg, HOITO_YHDISTA); });
  EXPECT_EQ(Jarjestys(), (std::vector<std::string>{"H21", "H35"}));
  EXPECT_TRUE(vastaaja.Showed("Sarjaa ei voi yhdistää itseensä"));
}

// Even an operator who says yes to every question keeps the class and its
// competitors when the class itself is chosen as the target.
TEST_F(Sarjahoito, YhdistaminenItseensaEiPoistaKilpailijoita) {
  const int h21 = Luo("H21");
  Luo("H35");
  ASSERT_GE(Lisaa_Kilpailija(h21, 5, "Testi Eka", 0), 0);
  ASSERT_GE(Lisaa_Kilpailija(h21, 6, "Testi Toka", 0), 0);
  pftest::OnDialog("SARJA_VALINTA", [h21](HWND dlg) {
    Valitse_Sarja_Listasta(GetDlgItem(dlg, SARJAVALINTA_LISTA), h21);
    pftest::Click(dlg, IDOK);
  });
  pftest::ScriptedResponder vastaaja;
  // More answers than should be needed, so the refusal has to come from the check itself and not
  // from a question left without a yes.
  for (int i = 0; i < 6; ++i) vastaaja.Queue(IDYES);
  Hoito(h21, [](HWND dlg, HWND) { pftest::Click(dlg, HOITO_YHDISTA); });
  EXPECT_EQ(Jarjestys(), (std::vector<std::string>{"H21", "H35"}));
  EXPECT_EQ(sarjat[h21].Athletes, 2);
}

// ---- Properties ------------------------------------------------------------------------

int Osuussarjoja() {
  // Leg classes without a place are not in use and don't count.
  int n = 0;
  for (int i = 1; i <= Sarjojen_Maara(); ++i)
    if (sarjat[i].Seqno >= 1 && Sarjan_Tyyppi(sarjat[i]) == SARJATYYPPI_OSUUS) ++n;
  return n;
}

TEST_F(Sarjahoito, TuplaklikkausAvaaTiedotJaLisaaOsuudet) {
  const int m21 = Luo("M21");
  sarjat[m21].Legs = 2;
  const int viesti = Perusta_Joukkuesarja(static_cast<std::int16_t>(m21), "M21-V", ALALAJI_VIESTI);
  ASSERT_GE(viesti, 1);
  // The number of legs has to be in the relay class before the leg classes are made from it on the
  // next line.
  sarjat[viesti].Legs = 2;
  ASSERT_GE(Perusta_Osuussarjat(paaikkuna, static_cast<std::int16_t>(viesti), nullptr, 0), 1);
  const int ennen = Osuussarjoja();
  std::int16_t avattu = -1;
  pftest::OnDialog(TUNNUSSIVUN_POHJA, [&](HWND arkki) {
    // Read while the sheet is open, to show that the double click opened it for the clicked class.
    avattu = ominaisuusarkin_sarja;
    // One leg more than there are leg classes. The list notices the difference when the sheet
    // closes, and asks.
    sarjat[viesti].Legs = 3;  // as the relay page would leave it
    pftest::Click(arkki, IDOK);
  });
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDYES);
  Hoito(viesti, [&](HWND, HWND lista) {
    // The row is looked up by class number, because the list also holds M21 and the leg classes
    // and its rows follow the display order.
    pftest::ClickListRow(lista, Etsi_Sarjan_Listarivi(static_cast<std::int16_t>(viesti), lista), false, false, true);
    pftest::Pump();
  });
  EXPECT_EQ(avattu, viesti);
  EXPECT_TRUE(vastaaja.Showed("Lisätäänkö uusia osuussarjoja?"));
  EXPECT_EQ(Osuussarjoja(), ennen + 1);
}

// ---- Picture ---------------------------------------------------------------------------

TEST_F(Sarjahoito, Kuva) {
  // The underscore keeps this table apart from the global sarjat, which the loop below writes to.
  const char* const sarjat_[][2] = {{"H21", "Miehet yleinen"}, {"D21", "Naiset yleinen"},
                                    {"H35", "Miehet 35 v"},     {"D35", "Naiset 35 v"},
                                    {"P12", "Pojat 12 v"},      {"T12", "Tytöt 12 v"}};
  for (const auto& [koodi, nimi] : sarjat_) {
    const int s = Luo(koodi);
    // The copy is limited to the size of the field, so a longer name could not run into the next
    // one.
    Kopioi_Teksti_Kenttaan(sarjat[s].Classname, nimi, sizeof sarjat[s].Classname);
    sarjat[s].Distance = 10000;
  }
  Hoito(1, [](HWND dlg, HWND) {
    pftest::Pump();
    // An empty result means that no picture was saved.
    EXPECT_FALSE(pftest::SavePicture(dlg, "sarjahoito").empty());
  });
}

}  // namespace
