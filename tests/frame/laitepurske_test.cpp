// A burst of device times at the timing screen for real: RaceTime 2 records
// written as fast as the line takes them into a pseudo-terminal, read by the
// port's reader thread, framed, handed to the main window and added to the
// time list, whose rows are repainted by the list's clock and not once per
// time; what the operator does still repaints at once.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "devices/aikakanavat.h"
#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "devices/vastaanotto.h"
#include "frame/aikaruutu.h"
#include "frame/aikatapahtumat.h"
#include "frame/kehys.h"
#include "frame/tilarivi.h"
#include "platform/comm.h"
#include "platform/profile.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "resources/resurssit.h"
#include "ajanoton_paaikkuna.h"
#include "racetime2_portti.h"
#include "support/odotus.h"
#include "support/kirjaava_ikkuna.h"
#include "support/laitesimulaattori.h"
#include "timing/aikalistatesti.h"

namespace {

constexpr int PORTTI = 4;
constexpr int PURSKE = 2000;
constexpr std::int32_t KLO_10 = 36'000'000;

// Record j of the burst: code 12 (channel S), the time 10:00:00 + j * 7 ms.
std::string Racetime2_Rivi(int j) {
  const std::int32_t aika = KLO_10 + j * 7;
  char rivi[48];
  std::snprintf(rivi, sizeof rivi, "%05d 0001 012 %04d %02d%02d%02d%03d\r\n", j % 100000, j % 10000,
                aika / 3'600'000, aika / 60'000 % 60, aika / 1000 % 60, aika % 1000);
  return rivi;
}

class Laitepurske : public Aikalistatesti {
 protected:
  void SetUp() override {
    Aikalistatesti::SetUp();
    Rekisteroi_Resurssit();
    rivikirjasin = nullptr;
    rivin_korkeus = 0;
    aikaruutu = RECT{};
    tilarivi = nullptr;
    tyokalurivi = nullptr;
    Nollaa_Kellolaitteet();
    kirjatut_viestit.clear();
    ASSERT_TRUE(WritePrivateProfileString("Aikakanavat", "12", "S", ini_polku));
    ASSERT_EQ(Lue_Aikakoodit("Aikakanavat"), 1);
    paaikkuna = Luo_Testi_Ikkuna("PurskeenPaaikkuna", Ajanoton_Paaikkunan_Proseduuri, "Vantra", 800, 500);
    ASSERT_TRUE(IsWindow(paaikkuna));
    ShowWindow(paaikkuna, SW_SHOW);
    pftest::Pump();
  }
  void TearDown() override {
    portti_.Pysayta();
    Nollaa_Kellolaitteet();
    Lue_Aikakoodit("Ei_asetuksia");
    pftest::Pump();
    Aikalistatesti::TearDown();
    kirjatut_viestit.clear();
    tilarivi = nullptr;
    tyokalurivi = nullptr;
  }
  // The RaceTime 2 port on the program side of the pseudo-terminal, with its reader.
  void Kaynnista_Portti(const Pseudopaate& pty) { portti_.Kaynnista(pty, "Purske"); }

  Racetime2_Portti portti_{PORTTI};
};

// Every time of the burst reaches the list, in the order sent, while the
// rows are painted a few times rather than once per time, the last time
// after the last row came.
TEST_F(Laitepurske, PurskeenKaikkiAjatJarjestyksessaJaHarvatPiirrot) {
  Pseudopaate pty;
  Kaynnista_Portti(pty);
  std::string virta;
  for (int j = 0; j < PURSKE; ++j) virta += Racetime2_Rivi(j);
  const unsigned piirrot_alussa = aikalistan_piirrot;
  ASSERT_TRUE(pty.Kirjoita(virta));
  ASSERT_TRUE(Odota_Ehtoa([] { return Ajat().size() >= static_cast<std::size_t>(PURSKE); }, 30000));
  // The list's clock shows the last rows too.
  ASSERT_TRUE(Odota_Ehtoa([] { return !Aikalista_Odottaa_Piirtoa(); }, 30000));

  const std::vector<std::int32_t> ajat = Ajat();
  ASSERT_EQ(ajat.size(), static_cast<std::size_t>(PURSKE));
  for (int j = 0; j < PURSKE; ++j) ASSERT_EQ(ajat[static_cast<std::size_t>(j)], KLO_10 + j * 7) << "row " << j;
  EXPECT_EQ(kellolaitteet[PORTTI].sanomia.load(), static_cast<unsigned>(PURSKE));
  const unsigned piirtoja = aikalistan_piirrot - piirrot_alussa;
  EXPECT_GE(piirtoja, 1u);
  EXPECT_LT(piirtoja, static_cast<unsigned>(PURSKE / 10));
}

// A time marks the rows stale without painting them; scrolling paints at
// once, and so does the next time after the clock has run.
TEST_F(Laitepurske, AikaOdottaaKelloaMuttaVieritysPiirtaaHeti) {
  const unsigned alussa = aikalistan_piirrot;
  SendMessage(paaikkuna, WM_AIKA_NUMEROLLA, static_cast<WPARAM>('S') << 16, KLO_10);
  EXPECT_EQ(Ajat(), (std::vector<std::int32_t>{KLO_10}));
  EXPECT_EQ(aikalistan_piirrot, alussa);
  EXPECT_TRUE(Aikalista_Odottaa_Piirtoa());
  SendMessage(paaikkuna, WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(aikalistan_piirrot, alussa + 1);
  EXPECT_FALSE(Aikalista_Odottaa_Piirtoa());

  // The clock was stopped by that paint: a new time waits for it again.
  SendMessage(paaikkuna, WM_AIKA_NUMEROLLA, static_cast<WPARAM>('S') << 16, KLO_10 + 5);
  EXPECT_EQ(aikalistan_piirrot, alussa + 1);
  EXPECT_TRUE(Aikalista_Odottaa_Piirtoa());
  ASSERT_TRUE(Odota_Ehtoa([alussa] { return aikalistan_piirrot > alussa + 1; }, 30000));
  EXPECT_FALSE(Aikalista_Odottaa_Piirtoa());
}

// The clock's message comes only when the queue is empty; a steady stream
// of events must not keep the rows stale: an event that finds them stale for
// longer than the limit paints them itself.
TEST_F(Laitepurske, PitkaanVanhentuneetRivitPiirtyvatIlmanKelloa) {
  const unsigned alussa = aikalistan_piirrot;
  SendMessage(paaikkuna, WM_AIKA_NUMEROLLA, static_cast<WPARAM>('S') << 16, KLO_10);
  EXPECT_EQ(aikalistan_piirrot, alussa);
  ASSERT_TRUE(Aikalista_Odottaa_Piirtoa());
  // Nothing is pumped meanwhile, as when the queue never empties.
  Sleep(static_cast<DWORD>(AIKALISTAN_PIIRTO_VIIMEISTAAN_MS) + 50);
  SendMessage(paaikkuna, WM_AIKA_NUMEROLLA, static_cast<WPARAM>('S') << 16, KLO_10 + 5);
  EXPECT_EQ(aikalistan_piirrot, alussa + 1);
  EXPECT_FALSE(Aikalista_Odottaa_Piirtoa());
  EXPECT_EQ(Ajat(), (std::vector<std::int32_t>{KLO_10, KLO_10 + 5}));
}

// Rows left stale by a window destroyed before its clock ran do not make the
// next main window's first event paint at once: it waits for its own clock.
TEST_F(Laitepurske, TuhotunIkkunanVanhatRivitEivatKiirehdiSeuraavaa) {
  SendMessage(paaikkuna, WM_AIKA_NUMEROLLA, static_cast<WPARAM>('S') << 16, KLO_10);
  ASSERT_TRUE(Aikalista_Odottaa_Piirtoa());
  DestroyWindow(paaikkuna);
  Sleep(static_cast<DWORD>(AIKALISTAN_PIIRTO_VIIMEISTAAN_MS) + 50);
  paaikkuna = Luo_Testi_Ikkuna("PurskeenPaaikkuna", Ajanoton_Paaikkunan_Proseduuri, "Vantra", 800, 500);
  ASSERT_TRUE(IsWindow(paaikkuna));
  ShowWindow(paaikkuna, SW_SHOW);
  pftest::Pump();
  const unsigned alussa = aikalistan_piirrot;
  SendMessage(paaikkuna, WM_AIKA_NUMEROLLA, static_cast<WPARAM>('S') << 16, KLO_10 + 5);
  EXPECT_EQ(aikalistan_piirrot, alussa);
  EXPECT_TRUE(Aikalista_Odottaa_Piirtoa());
  ASSERT_TRUE(Odota_Ehtoa([] { return !Aikalista_Odottaa_Piirtoa(); }, 30000));
  EXPECT_GT(aikalistan_piirrot, alussa);
}

}  // namespace
