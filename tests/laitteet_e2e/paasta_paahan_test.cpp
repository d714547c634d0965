// End to end: a race of three classes opened from its race file by the
// program's start-up, a RaceTime 2 timer on a serial line (a pseudo-terminal)
// giving the start-gate times and the finish photocell's times of 100
// competitors in bursts. The road is the one of a race whose timer carries no
// bibs: a start-gate time goes to the starter the start list has at that
// moment; at the finish the operator types each bib as the competitor comes
// in, and the photocell time fills that waiting row and is recorded at once.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "devices/kellolaitteet.h"
#include "devices/porttien_avaus.h"
#include "frame/kehysdialogit.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/sarja.h"
#include "racedata/sijoitus.h"
#include "support/laitesimulaattori.h"
#include "timing/aikalista.h"
#include "laitteet_e2e/ohjelmatesti.h"

namespace {

using e2e::Racetime_Rivi;
using e2e::testikello;

constexpr int KILPAILIJOITA = 100;
constexpr int PURSKE = 10;  // records the timer sends at once
constexpr std::int32_t KLO_10 = 10 * 3'600'000;
constexpr std::int32_t KLO_10_45 = KLO_10 + 45 * 60'000;
// Clock codes of the timer and their channels in [Aikakanavat].
constexpr int LAHTOKOODI = 1;   // the start gate: channel D
constexpr int MAALIKOODI = 2;   // the finish photocell: channel 1

// Competitor i (slot order): class 1 + i % 3, bib 1 + i, planned start
// 10:00:00 + 20 s each; the gate opens 0.4..1.2 s after the planned start.
std::int32_t Suunniteltu_Lahto(int i) { return KLO_10 + i * 20'000; }
std::int32_t Lahtoportin_Aika(int i) { return Suunniteltu_Lahto(i) + 400 + (i % 5) * 200; }
// The finish order is a shuffle of the start order, 3 s apart from 10:45:00.
int Maalijarjestys(int i) { return i * 37 % KILPAILIJOITA; }
std::int32_t Maaliaika(int i) { return KLO_10_45 + Maalijarjestys(i) * 3000 + (i % 3) * 100; }

class Paasta_Paahan : public e2e::Ohjelmatesti {
 protected:
  // The race file: three classes ranked by time, 100 competitors with their planned starts.
  void Tee_Kisatiedosto() {
    ASSERT_EQ(Varaa_Testitaulut(), 0);
    const char* koodit[] = {"H21", "D21", "H40"};
    for (const char* koodi : koodit) {
      const int sarja = Tee_Testisarja(koodi);
      ASSERT_GT(sarja, 0);
      Sarja& s = sarjat[sarja];
      s.LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
      s.BestSeqFields_First = JARJESTYSKENTTA_TULOS;
      s.Precision = '>';
      s.Interval = 60;
    }
    for (int i = 0; i < KILPAILIJOITA; ++i) {
      const int k = Lisaa_Kilpailija(1 + i % 3, 1 + i, "Testi", 0);
      ASSERT_EQ(k, i);
      kilpailijat[k]->Starttime = static_cast<std::uint32_t>(Suunniteltu_Lahto(i));
    }
    ASSERT_EQ(Tallenna_Kisatiedosto(nullptr, Polku("kisa.dat").c_str(), 0), KILPAILIJOITA);
    Vapauta_Testitaulut();
  }

  // The settings of the race day: the start gate recorded for the starter,
  // photocell matching with automatic recording, and the timer on port 1.
  void Tee_Asetukset(const std::string& laitepolku) {
    Kirjoita_Ini(
        "[Oletus]\r\nStartup=0\r\nNroautomaatti=1\r\n"
        "[Lähtö]\r\nPortti=D\r\nFisraja=30\r\nPiilokuittaus=1\r\n"
        "[Maali]\r\nPortti=N1\r\n"
        "[Valokenno]\r\nAutosovitus=1\r\nPortti=1\r\nEnnen=2000\r\nJalkeen=-500\r\n"
        "[Aikakanavat]\r\nOletus=M\r\n1=D\r\n2=1\r\n"
        "[Kellolaite_1]\r\nLaitemalli=446; RaceTime 2\r\nCOM-portti=7\r\n"
        "Yhteys=baud=9600 parity=0 data=8 stop=0\r\nLaitepolku=" +
        laitepolku +
        "\r\nPolling=20\r\nTuplaesto=0\r\nLimit=0\r\nOffset_ms=0\r\n");
  }

  // The race day begins: the race opened from its file, the timer's port
  // open with its reader running.
  void Kaynnista_Kisapaiva() {
    ASSERT_NO_FATAL_FAILURE(Tee_Kisatiedosto());
    ASSERT_TRUE(ajastin_.Auki());
    Tee_Asetukset(ajastin_.polku());
    ASSERT_EQ(Kaynnista(Polku("kisa.dat")), 0);
    ASSERT_TRUE(IsWindow(paaikkuna));
    ASSERT_EQ(Sarjojen_Maara(), 3);
    ASSERT_EQ(Kilpailijoita_Varattu(), KILPAILIJOITA);
    ASSERT_EQ(kellolaitteet[0].Laitemalli, 446);
    ASSERT_GT(kellolaitteet[0].tila.load(), 0) << "the timer's reader runs";
  }
  // The first n start-gate times in bursts of ten, in start order, until
  // every one of them has started its competitor.
  void Laheta_Lahdot(int n) {
    for (int alku = 0; alku < n; alku += PURSKE) {
      std::string purske;
      for (int i = alku; i < alku + PURSKE; ++i) purske += Racetime_Rivi(1 + i, LAHTOKOODI, Lahtoportin_Aika(i));
      testikello = Lahtoportin_Aika(alku + PURSKE - 1) + 100;
      ASSERT_TRUE(ajastin_.Kirjoita(purske));
    }
    ASSERT_TRUE(Pumppaa_Kunnes([n] {
      for (int i = 0; i < n; ++i)
        if (!Lahtenyt(i)) return false;
      return true;
    })) << "every start arrives";
  }
  // A bib typed on the timing screen: its first digit opens the bib entry,
  // where the rest is typed and accepted.
  static void Kirjoita_Numero(int numero) {
    const std::string teksti = std::to_string(numero);
    pftest::OnDialog("NUMERO", [teksti](HWND dialogi) {
      pftest::TypeText(dialogi, NUMERO_TEKSTI, teksti);
      pftest::Click(dialogi, IDOK);
    });
    pftest::PressKey(paaikkuna, static_cast<UINT>(teksti[0]));
    pftest::Pump();
    pftest::ClearDialogScripts();
  }
  static bool Lahtenyt(int i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    return k != nullptr && (k->Flags & TILA_TODELLINEN_LAHTOAIKA) != 0;
  }
  static bool Maalissa(int i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    return k != nullptr && static_cast<std::int32_t>(k->Finishtime) == Maaliaika(i);
  }
  // Rows of the time list recorded as finishes, and rows in all.
  static int Maalirivit() {
    int n = 0;
    for (const Ruutuaika* r = aikarivit; r != nullptr; r = r->seuraava)
      if ((r->liput & RIVI_KAYTETTY) && r->laji == 1 && r->kilpailija >= 0) ++n;
    return n;
  }
  static int Rivit() {
    int n = 0;
    for (const Ruutuaika* r = aikarivit; r != nullptr; r = r->seuraava) ++n;
    return n;
  }

  Pseudopaate ajastin_;  // the RaceTime 2 on the serial line
};

TEST_F(Paasta_Paahan, SataKilpailijaaLahtoportistaMaalikennoonSijoitettuina) {
  ASSERT_NO_FATAL_FAILURE(Kaynnista_Kisapaiva());
  ASSERT_NO_FATAL_FAILURE(Laheta_Lahdot(KILPAILIJOITA));
  int jarjestys = KILPAILIJOITA;

  // The finishes in finish order: the operator types the next ten bibs on
  // the timing screen as they come, each a second before its photocell
  // time; the timer sends the ten.
  std::vector<int> maaliin(KILPAILIJOITA);
  for (int i = 0; i < KILPAILIJOITA; ++i) maaliin[Maalijarjestys(i)] = i;
  for (int alku = 0; alku < KILPAILIJOITA; alku += PURSKE) {
    std::string purske;
    for (int n = alku; n < alku + PURSKE; ++n) {
      const int i = maaliin[n];
      testikello = Maaliaika(i) - 1000;
      const int riveja = Rivit();
      Kirjoita_Numero(1 + i);
      ASSERT_EQ(Rivit(), riveja + 1) << "bib " << 1 + i << " waits for its time";
      purske += Racetime_Rivi(++jarjestys, MAALIKOODI, Maaliaika(i));
    }
    testikello = Maaliaika(maaliin[alku + PURSKE - 1]) + 200;
    ASSERT_TRUE(ajastin_.Kirjoita(purske));
    ASSERT_TRUE(Pumppaa_Kunnes([&] {
      for (int n = alku; n < alku + PURSKE; ++n)
        if (!Maalissa(maaliin[n])) return false;
      return true;
    })) << "finishes from " << alku;
  }

  // Every time accepted as it came, nothing lost and nothing left over.
  for (int i = 0; i < KILPAILIJOITA; ++i) {
    const Kilpailija& k = *kilpailijat[i];
    EXPECT_EQ(static_cast<std::int32_t>(k.Starttime), Lahtoportin_Aika(i)) << i;
    EXPECT_EQ(static_cast<std::int32_t>(k.Finishtime), Maaliaika(i)) << i;
    EXPECT_EQ(k.Totaltime, Maaliaika(i) - Lahtoportin_Aika(i)) << i;
  }
  EXPECT_EQ(Maalirivit(), KILPAILIJOITA);
  EXPECT_EQ(Rivit(), KILPAILIJOITA) << "a start through the gate is not shown as a row";

  // Each class ranked: a place is one more than the results better than it.
  for (int i = 0; i < KILPAILIJOITA; ++i) {
    int paremmat = 0;
    for (int j = i % 3; j < KILPAILIJOITA; j += 3)
      if (Maaliaika(j) - Lahtoportin_Aika(j) < Maaliaika(i) - Lahtoportin_Aika(i)) ++paremmat;
    EXPECT_EQ(kilpailijat[i]->Rank, 1 + paremmat) << "bib " << 1 + i;
  }
  // The winners and the last of each class as the finish list has them.
  struct Sija {
    int numero;
    int sija;
    std::int32_t tulos;
  } odotetut[] = {
      {100, 1, 907'800}, {1, 34, 2'699'600},  // H21: 15.07,8 and 44.59,6
      {98, 1, 1'026'300}, {2, 33, 2'790'500},  // D21
      {99, 1, 817'200},   {3, 33, 2'881'400},  // H40
  };
  for (const Sija& s : odotetut) {
    const Kilpailija& k = *kilpailijat[s.numero - 1];
    EXPECT_EQ(k.Rank, s.sija) << s.numero;
    EXPECT_EQ(k.Totaltime, s.tulos) << s.numero;
  }
  EXPECT_EQ(Laske_Sarjan_Sijat(1, nullptr), 34);
  EXPECT_EQ(Laske_Sarjan_Sijat(2, nullptr), 33);
  EXPECT_EQ(Laske_Sarjan_Sijat(3, nullptr), 33);
}

TEST_F(Paasta_Paahan, PortinSulkeminenPaattaaLukijanSekunnissa) {
  ASSERT_NO_FATAL_FAILURE(Kaynnista_Kisapaiva());
  ASSERT_NO_FATAL_FAILURE(Laheta_Lahdot(PURSKE));
  // The timer has sent its burst and the line is quiet, as when the operator
  // closes a port. The reader has just begun a read that would wait out the
  // model's whole time-out (5 ms + 5 ms for each of the 256 bytes asked);
  // closing still ends it within a second, and the port is released.
  Kellolaite& portti = kellolaitteet[0];
  ASSERT_TRUE(Pumppaa_Kunnes([&] { return portti.tila == 34 || portti.tila == 35; })) << "an empty read";
  ASSERT_TRUE(Pumppaa_Kunnes([&] { return portti.tila == 30; })) << "the next read";
  ASSERT_EQ(Odota_Lukijan_Loppu(0, 0), -1) << "the reader runs until the port is closed";
  EXPECT_EQ(Pysayta_Portti(0, 1000), 0);
  EXPECT_EQ(portti.tila.load(), -1);
  EXPECT_EQ(portti.puskuri, nullptr);
  EXPECT_EQ(portti.valo.load(), -1);
  EXPECT_EQ(Odota_Lukijan_Loppu(0, 0), 0) << "no reader left to wait for";
}

}  // namespace
