/*
 * Tests what setting a start or finish time does to a competitor and to everything that listens:
 * change counters, class ranking, outgoing record messages, stream, FIS queue, history list, tag
 * list and the big clock's finish queue. It also covers marking overdue non-starters. The code
 * under test works on globals, so the fixture puts them at known values before and after each
 * test, and a test then switches on just the outputs it needs. Effects are read from return
 * values, globals and messages recorded by test windows; where messages are posted, the queue must
 * be pumped before they are counted.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "draws/parisprintti.h"
#include "federation/fis_monitori.h"
#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "frame/viestitaulu.h"
#include "network/pilvi.h"
#include "network/verkkosanomat.h"
#include "boards/taulut.h"
#include "platform/dialog.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "publish/striimi.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "timing/historiaikkuna.h"
#include "timing/isokello.h"
#include "timing/kisakello.h"
#include "timing/lahto_maali.h"
#include "timing/seurantaikkunat.h"
#include "support/kirjaava_ikkuna.h"
#include "support/testikansio.h"
#include "support/testikello.h"
#include "support/tietuesanomat.h"
#include "transponders/tunnistelista.h"

namespace {

// Times of day used below, in ms.
constexpr std::int32_t K10_00_00 = 36000000;
// The gaps between these times give the expected results: 36050000 - 36000000 = 50000 ms, and
// 36060000 gives 60000 ms. The value ending in 057 leaves a remainder below a tenth, so that
// truncation can be seen.
constexpr std::int32_t K10_00_50 = 36050000;
constexpr std::int32_t K10_00_50_057 = 36050057;
constexpr std::int32_t K10_01_00 = 36060000;

using Viesti = Kirjattu_Viesti;

// The main window: records what it gets and runs its commands through the
// program's own command table.
LRESULT Paaikkunan_Proseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  // Recorded before the command runs, so the log holds the message even though the command then
  // changes program state.
  Kirjaa_Viesti(ikkuna, viesti, wParam, lParam);
  if (viesti == WM_COMMAND) return Paaikkunan_Komennonvalitys(&paaikkunan_komentotaulu, ikkuna, wParam, lParam);
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}


// The competition clock stands at noon.
void Keskipaiva(SYSTEMTIME* aika) {
  *aika = SYSTEMTIME{};
  aika->wYear = 2026;
  aika->wMonth = 6;
  aika->wDay = 13;
  aika->wHour = 12;
}

// Fixture with one class, H21, that is ranked by time, and helpers for competitors, windows and
// expected messages. Windows made through Ikkuna are destroyed in TearDown; competitors added by
// Uusi stay until a test removes them, so tests that loop either delete them or use new numbers.
class Lahto_Ja_Maali : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Nollaa_Maailma();
    sarja_ = Tee_Testisarja("H21");
    // The index must be above 0 because Uusi reads a class argument of 0 as "use the fixture's own
    // class".
    ASSERT_GT(sarja_, 0);
    Sarja& s = sarjat[sarja_];
    s.LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    s.BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    // Results in this class are cut to tenths; the expected 50000 from a raw 50057 depends on it.
    s.Precision = '>';
    // A start interval is needed before Merkitse_Lahtemattomat considers the class at all; the H35
    // case below shows a class without one being passed over.
    s.Interval = 30;
  }
  void TearDown() override {
    // The handles are kept here as well as in the globals, so the windows can be destroyed
    // whatever a test did to those globals. IsWindow skips any that are already gone.
    for (HWND ikkuna : ikkunat_)
      if (IsWindow(ikkuna)) DestroyWindow(ikkuna);
    Nollaa_Maailma();
    Kisatesti::TearDown();
  }
  // Every global the setters read or feed, at its start-up value.
  void Nollaa_Maailma() {
    // Competitors, classes and muutoslaskuri are not touched here. Tests therefore compare the
    // counter with a value saved beforehand, or set it themselves.
    kirjatut_viestit.clear();
    verkkoon_jonotetut.clear();
    tietueiden_jako = false;
    kehyksen_optiot = 0;
    // Starts as saved, so that a command which changes the settings is visible as a drop to 0.
    asetukset_tallessa = 1;
    paaikkuna = nullptr;
    historiaikkuna = nullptr;
    historiavalinnat = 0;
    striimi_ikkuna = nullptr;
    striimi_tapahtumat = false;
    fis_monitori = nullptr;
    fis_jonoon_lisatty = 0;
    kiertolistaan_lisatty = 0;
    parisprintin_tilaikkuna = nullptr;
    maalilista = 0;
    Alusta_Maalijono();
    Haku_Startanneista = 0;
    Tyhjenna_Tunnistelista();
    pilvitila = 0;
    // The start window in ms. A planned start counts as missed once more than twice this, 6000 ms,
    // has passed.
    Fisraja = 3000;
    AIKAERO = 0;
    Aseta_Kisakellon_Lahde(nullptr, nullptr);
  }
  HWND Ikkuna(const char* luokka, WNDPROC proseduuri = Kirjaava_Proseduuri) {
    HWND ikkuna = Luo_Testi_Ikkuna(luokka, proseduuri);
    EXPECT_TRUE(IsWindow(ikkuna));
    ikkunat_.push_back(ikkuna);
    return ikkuna;
  }
  Kilpailija& K(int karsina) { return *kilpailijat[karsina]; }
  // A competitor of the test class started at 10:00:00.
  int Uusi(int numero, int sarja = 0) {
    // Only the slot number is returned, and callers use K() to reach the fields. The number must
    // differ from those of competitors still present in the test.
    const int k = Lisaa_Kilpailija(sarja != 0 ? sarja : sarja_, numero, "Testi", 0);
    EXPECT_GE(k, 0);
    // The failure is already reported above; returning 0 keeps K() from being indexed with a
    // negative slot for the rest of the test.
    if (k < 0) return 0;
    // These fields are written directly rather than through the setters, so preparing a competitor
    // queues no messages and does not raise the change counter.
    K(k).Starttime = K10_00_00;
    K(k).Finishtime = 0;
    K(k).Totaltime = 0;
    K(k).Flags = 0;
    return k;
  }
  std::string Muutos(int karsina, const char* kentat) {
    // Expected text of one update message: class identifier, number, a colon and then the field
    // numbers. The caller's list must begin with a space, as in " 104 110", because none is added
    // here.
    return "kilpailija Update " + Sarjan_Tunnus(K(karsina).ClassID) + " " + std::to_string(K(karsina).Bib) + ":" +
           kentat;
  }
  bool Muutettu(int karsina) { return Testaa_Bitti(muutetut_kilpailijat, karsina) != 0; }

  int sarja_ = 0;
  std::vector<HWND> ikkunat_;
  pftest::ScriptedResponder vastaaja_;  // a class that becomes complete beeps
};

}  // namespace

// ---- The finish ------------------------------------------------------------------------

TEST_F(Lahto_Ja_Maali, SamaMaaliaikaEiMuutaEikaLahetaMitaan) {
  const int k = Uusi(1);
  K(k).Finishtime = K10_00_50;
  K(k).Totaltime = 50000;
  // Sending and the big clock's queue are switched on, so the silence checked below can only come
  // from the finish time being unchanged.
  tietueiden_jako = true;
  maalilista = 1;
  const std::uint32_t laskuri = muutoslaskuri;

  // The third argument asks for sending to other computers and the fourth for the rotation list.
  // Both are requested, yet an equal finish time returns 0 before either happens.
  EXPECT_EQ(Aseta_Maaliaika(k, K10_00_50, 1, 1), 0);
  EXPECT_TRUE(verkkoon_jonotetut.empty());
  EXPECT_EQ(muutoslaskuri, laskuri);
  EXPECT_FALSE(Muutettu(k));
  EXPECT_EQ(kiertolistaan_lisatty, 0);
  EXPECT_EQ(Ota_Maalijonosta(), -1);
}

// The result computation finds nothing new: the competitor already holds the
// result that finish - start truncated to tenths gives (50 000), or it has no
// final result to compute. Only the finish and the place go out, nothing is
// counted, and the class is still re-ranked.
TEST_F(Lahto_Ja_Maali, MaaliIlmanUuttaTulostaLahettaaMaaliajanJaSijan) {
  struct Tapaus {
    std::int32_t tulos_ennen;
    std::uint32_t liput;
    std::int16_t sija_jalkeen;
    std::int16_t edellisen_sija_jalkeen;
  } tapaukset[] = {
      {50000, 0, 1, 2},
      {0, TILA_EI_LOPPUTULOSTA | TILA_DNF, 0, 1},
  };
  for (const Tapaus& t : tapaukset) {
    // Clears the messages queued by the previous case; otherwise the exact comparison at the end
    // of the loop would see two updates.
    Nollaa_Maailma();
    const int edellinen = Uusi(1);
    // The rival has 60000 ms and first place. A result of 50000 must push it to second, while a
    // competitor without a final result gets place 0 and leaves it first.
    K(edellinen).Finishtime = K10_01_00;
    K(edellinen).Totaltime = 60000;
    K(edellinen).Rank = 1;
    const int k = Uusi(2);
    K(k).Totaltime = t.tulos_ennen;
    K(k).Flags = t.liput;
    Uusi(3);  // still on the course: the class is not complete
    tietueiden_jako = true;
    const std::uint32_t laskuri = muutoslaskuri;

    // The return value is the number of changed fields, here 104 and 110. The ranking must run
    // even though the result is unchanged, since the place still has to be worked out.
    EXPECT_EQ(Aseta_Maaliaika(k, K10_00_50, 1, 0), 2) << t.tulos_ennen;
    EXPECT_EQ(K(k).Finishtime, static_cast<std::uint32_t>(K10_00_50));
    EXPECT_EQ(K(k).Totaltime, t.tulos_ennen);
    EXPECT_EQ(muutoslaskuri, laskuri);
    EXPECT_EQ(K(k).Rank, t.sija_jalkeen);
    EXPECT_EQ(K(edellinen).Rank, t.edellisen_sija_jalkeen);
    EXPECT_EQ(Kuvaa_Tietuesanomat(verkkoon_jonotetut), std::vector<std::string>{Muutos(k, " 104 110")});
    // Rebuild the competitors for the next case.
    for (int i = 0; i < 3; ++i) Poista_Kilpailija(i, 1, 0);
  }
}

// Needs the real result computation: the class ranks by time, so the result
// is finish - start (50 057 ms) truncated to the class's tenths, 50 000. In
// the speed-skating case the points are that time per 500 m of 1000 m: 25.
TEST_F(Lahto_Ja_Maali, UusiTulosLasketaanLaskuriKasvaaKerranJaSarjaSijoitetaan) {
  struct Tapaus {
    std::uint8_t laji;
    std::uint32_t liput_a;
    std::uint32_t matka;
    int kenttia;
    const char* kentat;
    float aikapisteet;
  } tapaukset[] = {
      {0, 0, 0, 5, " 104 105 33 109 110", 0.0f},
      {LAJI_PIKALUISTELU, SARJA_A_SUMMATAAN, 1000, 6, " 104 105 33 109 111 110", 25.0f},
  };
  for (const Tapaus& t : tapaukset) {
    Nollaa_Maailma();
    Sarja& s = sarjat[sarja_];
    s.Sporttype_Family = t.laji;
    s.LiputA = SARJA_A_AJAN_MUKAAN_SIJOITUS | t.liput_a;
    s.Distance = t.matka;
    const int edellinen = Uusi(1);
    K(edellinen).Finishtime = K10_01_00;
    K(edellinen).Totaltime = 60000;
    // The rival's 60 s over 1000 m is 30 points by the same rule, so it ranks behind the new 25
    // whether time or points decide.
    K(edellinen).Timepoints = 30.0f;
    K(edellinen).Rank = 1;
    const int k = Uusi(2);
    Uusi(3);  // still on the course
    tietueiden_jako = true;
    const std::uint32_t laskuri = muutoslaskuri;

    // 36050057 - 36000000 = 50057, cut to 50000. Five fields change; with points in use, field 111
    // joins them and the count is 6.
    EXPECT_EQ(Aseta_Maaliaika(k, K10_00_50_057, 1, 0), t.kenttia) << t.kentat;
    EXPECT_EQ(K(k).Totaltime, 50000);
    EXPECT_EQ(K(k).Timepoints, t.aikapisteet);
    // One finish raises the counter once, however many fields changed, and the competitor is
    // stamped with the new counter value.
    EXPECT_EQ(muutoslaskuri, laskuri + 1);
    EXPECT_EQ(K(k).Changes, laskuri + 1);
    EXPECT_TRUE(Muutettu(k));
    EXPECT_EQ(K(k).Rank, 1);
    EXPECT_EQ(K(edellinen).Rank, 2);
    EXPECT_EQ(Kuvaa_Tietuesanomat(verkkoon_jonotetut), std::vector<std::string>{Muutos(k, t.kentat)});
    for (int i = 0; i < 3; ++i) Poista_Kilpailija(i, 1, 0);
  }
}

TEST_F(Lahto_Ja_Maali, IlmanVerkkoaTaiLahetysta_MaaliEiLahde) {
  const int k = Uusi(1);
  K(k).Totaltime = 50000;
  EXPECT_EQ(Aseta_Maaliaika(k, K10_00_50, 1, 0), 2);
  tietueiden_jako = true;
  // The stored result is set to match the next finish in advance, so the count stays at 2. The
  // finish time itself must differ from the previous one, or the call would return 0 without
  // reaching the sending decision.
  K(k).Totaltime = 60000;
  EXPECT_EQ(Aseta_Maaliaika(k, K10_01_00, 0, 0), 2);
  EXPECT_TRUE(verkkoon_jonotetut.empty());
}

// Sets the result itself to what the real computation gives (finish - start
// at tenths), so that the check holds whatever the computation finds.
TEST_F(Lahto_Ja_Maali, OsuudenJuoksijanMaaliEiMeneStriimiinEikaIsonKellonJonoon) {
  striimi_ikkuna = Ikkuna("LahtoMaaliStriimi");
  striimi_tapahtumat = true;
  maalilista = 1;
  struct Tapaus {
    std::uint8_t osuus;
    int striimiin;
    int jonosta;
  } tapaukset[] = {{0, 1, 0}, {1, 0, -1}, {2, 0, -1}};
  for (const Tapaus& t : tapaukset) {
    kirjatut_viestit.clear();
    Alusta_Maalijono();
    // Earlier competitors are left in place, so each leg gets its own number: 10, 11 and 12.
    const int k = Uusi(10 + t.osuus);
    K(k).Legno = t.osuus;
    K(k).Totaltime = 50000;
    // The table cannot know the slot number, so 0 there means "this competitor" and -1 means an
    // empty queue.
    const int odotettu = t.jonosta == 0 ? k : -1;
    EXPECT_EQ(Aseta_Maaliaika(k, K10_00_50, 0, 0), 2);
    // The stream window gets its message through the message queue, so it must be pumped before
    // counting.
    pftest::Pump();
    const std::vector<Viesti> striimille = Ikkunan_Viestit(striimi_ikkuna);
    // An assertion rather than an expectation, because the first element is read next.
    ASSERT_EQ(static_cast<int>(striimille.size()), t.striimiin) << int(t.osuus);
    if (t.striimiin == 1) {
      EXPECT_EQ(striimille[0].viesti, WM_COMMAND);
      EXPECT_EQ(striimille[0].wParam, static_cast<WPARAM>(0x1073F));  // 1 << 16 | 1855
    }
    EXPECT_EQ(Ota_Maalijonosta(), odotettu) << int(t.osuus);
  }
}

TEST_F(Lahto_Ja_Maali, StriimiIlmanVerkostaValintaaJaJonoIlmanTulostaEivatSaaMaalia) {
  striimi_ikkuna = Ikkuna("LahtoMaaliStriimi");
  maalilista = 1;
  const int k = Uusi(1);
  K(k).Flags = TILA_EI_LOPPUTULOSTA;  // no result is computed: Totaltime stays 0
  // The stream window exists but its event option is off, and the finish queue is on but there is
  // no result to show. The rotation list is requested too and stays empty for the same lack of a
  // result.
  EXPECT_EQ(Aseta_Maaliaika(k, K10_00_50, 0, 1), 2);
  pftest::Pump();
  EXPECT_TRUE(Ikkunan_Viestit(striimi_ikkuna).empty());
  EXPECT_EQ(Ota_Maalijonosta(), -1);
  EXPECT_EQ(kiertolistaan_lisatty, 0);
}

TEST_F(Lahto_Ja_Maali, MaaliKiertolistaanVainPyydettaessa) {
  const int k = Uusi(1);
  K(k).Totaltime = 50000;
  EXPECT_EQ(Aseta_Maaliaika(k, K10_00_50, 0, 0), 2);
  EXPECT_EQ(kiertolistaan_lisatty, 0);
  // As the finish changes by 10 s, the prepared result follows it, so the two calls differ in
  // effect only by the last argument.
  K(k).Totaltime = 60000;
  EXPECT_EQ(Aseta_Maaliaika(k, K10_01_00, 0, 1), 2);
  EXPECT_EQ(kiertolistaan_lisatty, 1);
}

TEST_F(Lahto_Ja_Maali, ParisprintinIkkunaSaaMaalinJaSarjan) {
  parisprintin_tilaikkuna = Ikkuna("LahtoMaaliPari");
  const int k = Uusi(1);
  K(k).Totaltime = 50000;
  Aseta_Maaliaika(k, K10_00_50, 0, 0);
  pftest::Pump();
  const std::vector<Viesti> viestit = Ikkunan_Viestit(parisprintin_tilaikkuna);
  ASSERT_EQ(viestit.size(), 1u);
  // The slot number is in the high word and the command in the low word: slot 3 would give 3 *
  // 65536 + 1132 = 197740. The class index travels in lParam.
  EXPECT_EQ(viestit[0].wParam, static_cast<WPARAM>(k) << 16 | 1132);
  EXPECT_EQ(viestit[0].lParam, sarja_);
}

// ---- The start -------------------------------------------------------------------------

TEST_F(Lahto_Ja_Maali, LahtoaikaJaTodellisenLahdonBitti) {
  // Rules for the actual-start bit: an actual start sets it, clearing the time without an actual
  // start removes it, and a planned time leaves it as it was.
  struct Tapaus {
    std::int32_t aika;
    int todellinen;
    std::uint32_t liput_ennen;
    std::uint32_t liput_jalkeen;
  } tapaukset[] = {
      {0, 0, TILA_TODELLINEN_LAHTOAIKA, 0},
      {0, 1, TILA_TODELLINEN_LAHTOAIKA, TILA_TODELLINEN_LAHTOAIKA},
      {K10_00_00, 0, TILA_TODELLINEN_LAHTOAIKA, TILA_TODELLINEN_LAHTOAIKA},
      {K10_00_00, 0, 0, 0},
      {K10_00_50, 1, 0, TILA_TODELLINEN_LAHTOAIKA},
  };
  const int k = Uusi(1);
  for (const Tapaus& t : tapaukset) {
    // The DNS bit rides along to show that setting a start changes no other status bit.
    K(k).Flags = t.liput_ennen | TILA_DNS;
    muutoslaskuri = 7;
    Nollaa_Bitti(muutetut_kilpailijat, k);
    // Arguments after the time are send, write to history and actual start. Unlike the finish, an
    // unchanged start time is not skipped: the fourth case repeats the third case's time and still
    // counts as a change.
    EXPECT_EQ(Aseta_Lahtoaika(k, t.aika, 0, 0, t.todellinen), 2);
    EXPECT_EQ(K(k).Starttime, static_cast<std::uint32_t>(t.aika));
    EXPECT_EQ(K(k).Flags, t.liput_jalkeen | TILA_DNS) << t.aika << " " << t.todellinen;
    EXPECT_EQ(muutoslaskuri, 8u);
    EXPECT_TRUE(Muutettu(k));
  }
}

TEST_F(Lahto_Ja_Maali, LahtoLahteeMuillePcilleVainPyydettaessaJaVerkonOllessa) {
  struct Tapaus {
    bool verkko;
    int laheta;
    bool lahti;
  } tapaukset[] = {{true, 1, true}, {true, 0, false}, {false, 1, false}};
  const int k = Uusi(7);
  for (const Tapaus& t : tapaukset) {
    verkkoon_jonotetut.clear();
    tietueiden_jako = t.verkko;
    Aseta_Lahtoaika(k, K10_00_00, t.laheta, 0, 0);
    const std::vector<std::string> odotettu =
        t.lahti ? std::vector<std::string>{Muutos(k, " 103 109")} : std::vector<std::string>{};
    EXPECT_EQ(Kuvaa_Tietuesanomat(verkkoon_jonotetut), odotettu) << t.verkko << t.laheta;
  }
}

// The ban command goes through the main window's command table for real.
TEST_F(Lahto_Ja_Maali, LahtoPoistaaTapahtumakiellonJaVainKiellonOllessa) {
  paaikkuna = Ikkuna("LahtoMaaliPaaikkuna", Paaikkunan_Proseduuri);
  const int k = Uusi(1);
  // The extra low bit must survive, which shows that only the ban bit is switched.
  kehyksen_optiot = TAPAHTUMAKIELTO_BITTI | 1;
  Aseta_Lahtoaika(k, K10_00_00, 0, 0, 1);
  EXPECT_EQ(kehyksen_optiot, 1);
  EXPECT_EQ(asetukset_tallessa, 0);
  // Nothing is pumped in this test, so the command has to be carried out before Aseta_Lahtoaika
  // returns.
  ASSERT_EQ(kirjatut_viestit.size(), 1u);
  EXPECT_EQ(kirjatut_viestit[0].viesti, WM_COMMAND);
  EXPECT_EQ(LOWORD(kirjatut_viestit[0].wParam), 40476);

  // Without the ban the command is not sent: it would switch the ban on.
  kirjatut_viestit.clear();
  Aseta_Lahtoaika(k, K10_00_50, 0, 0, 1);
  EXPECT_EQ(kehyksen_optiot, 1);
  EXPECT_TRUE(kirjatut_viestit.empty());
}

TEST_F(Lahto_Ja_Maali, ValitysohjelmalleLahtoJaMaaliVainSenTilassa) {
  paaikkuna = Ikkuna("LahtoMaaliPaaikkuna", Paaikkunan_Proseduuri);
  const int k = Uusi(3);
  Uusi(4);  // still on the course
  K(k).Totaltime = 50000;
  // The main window records other messages too, so only the notifications for the relay program
  // are picked out.
  auto ilmoitukset = [] {
    std::vector<Viesti> omat;
    for (const Viesti& v : kirjatut_viestit)
      if (v.viesti == WM_APP + 139) omat.push_back(v);
    return omat;
  };
  Aseta_Lahtoaika(k, K10_00_00, 0, 0, 1);
  Aseta_Maaliaika(k, K10_00_50, 0, 0);
  pftest::Pump();
  EXPECT_TRUE(ilmoitukset().empty());

  pilvitila = PILVITILA_VALITYSOHJELMAAN;
  Aseta_Lahtoaika(k, K10_00_00, 0, 0, 1);
  // A different finish from the first round is needed, because repeating 10:00:50 would return
  // early and send no notification.
  Aseta_Maaliaika(k, K10_01_00, 0, 0);
  pftest::Pump();
  const std::vector<Viesti> viestit = ilmoitukset();
  ASSERT_EQ(viestit.size(), 2u);
  // The low word tells the kind of event, 2 for a start and 1 for a finish; the high word is the
  // slot and lParam the time in ms.
  EXPECT_EQ(viestit[0].wParam, static_cast<WPARAM>(k) << 16 | 2);
  EXPECT_EQ(viestit[0].lParam, K10_00_00);
  EXPECT_EQ(viestit[1].wParam, static_cast<WPARAM>(k) << 16 | 1);
  EXPECT_EQ(viestit[1].lParam, K10_01_00);
}

TEST_F(Lahto_Ja_Maali, LiittoSeuraaSkiClassicsJaTarkistettuaFisSarjaa) {
  fis_monitori = Ikkuna("LahtoMaaliFis");
  // A Ski Classics class is followed whatever the competitor's status. A FIS class also needs the
  // competitor's check bit, and that bit alone, without a class flag, does nothing.
  struct Tapaus {
    std::uint32_t liput_a;
    std::uint32_t liput_c;
    std::uint32_t tila;
    int laheta;
    int jonoon;  // the start (only when sent) and the finish (always)
  } tapaukset[] = {
      {0, SARJA_C_SKI_CLASSIC, 0, 1, 2},
      {0, SARJA_C_SKI_CLASSIC, 0, 0, 1},
      {SARJA_A_ON_FIS_SARJA, 0, TILA_FIS_TARKISTUS, 1, 2},
      {SARJA_A_ON_FIS_SARJA, 0, 0, 1, 0},
      {0, 0, TILA_FIS_TARKISTUS, 1, 0},
  };
  const int k = Uusi(1);
  for (const Tapaus& t : tapaukset) {
    // The whole flag word is replaced, so ranking by time has to be given again for each case.
    sarjat[sarja_].LiputA = SARJA_A_AJAN_MUKAAN_SIJOITUS | t.liput_a;
    sarjat[sarja_].LiputC = t.liput_c;
    K(k).Flags = t.tila;
    // Cleared so that the same finish time is a real change in each round; otherwise only the
    // first case could queue a finish.
    K(k).Finishtime = 0;
    fis_jonoon_lisatty = 0;
    Aseta_Lahtoaika(k, K10_00_00, t.laheta, 0, 1);
    Aseta_Maaliaika(k, K10_00_50, t.laheta, 0);
    EXPECT_EQ(fis_jonoon_lisatty, t.jonoon) << t.liput_a << " " << t.liput_c << " " << t.laheta;
  }
}

// A competitor with both tags stays followed until its second finish
// passing; with one tag it leaves at the first.
TEST_F(Lahto_Ja_Maali, TunnistelistaSeuraaLahtenyttaMaaliinAsti) {
  Haku_Startanneista = 1;
  const int kaksi = Uusi(1);
  // One non-zero byte is enough for a tag to count as present.
  K(kaksi).Tag[0] = 0x12;
  K(kaksi).Transponder2[0] = 0x34;
  const int yksi = Uusi(2);
  K(yksi).Tag[0] = 0x56;

  Aseta_Lahtoaika(kaksi, K10_00_00, 0, 0, 0);
  EXPECT_EQ(On_Tunnistelistassa(kaksi), 0);  // a planned start is not a start
  Aseta_Lahtoaika(kaksi, K10_00_00, 0, 0, 1);
  Aseta_Lahtoaika(yksi, K10_00_00, 0, 0, 1);
  Aseta_Lahtoaika(yksi, K10_00_00, 0, 0, 1);  // already on: not twice
  EXPECT_EQ(On_Tunnistelistassa(kaksi), 1);
  EXPECT_EQ(On_Tunnistelistassa(yksi), 1);

  Aseta_Maaliaika(kaksi, K10_00_50, 0, 0);
  Aseta_Maaliaika(yksi, K10_00_50, 0, 0);
  EXPECT_EQ(On_Tunnistelistassa(kaksi), 1);
  EXPECT_EQ(On_Tunnistelistassa(yksi), 0);
  // Shows that the finish really removed the entry: a second removal finds nothing and returns -1.
  EXPECT_EQ(Poista_Tunnistelistasta(yksi), -1);
  // This bit marks that the first finish has been seen and lets the next one take the competitor
  // off the list.
  EXPECT_NE(K(kaksi).Flags & TILA_TOISTO_MAALIN_JALKEEN, 0u);

  Aseta_Maaliaika(kaksi, K10_01_00, 0, 0);
  EXPECT_EQ(On_Tunnistelistassa(kaksi), 0);
}

TEST_F(Lahto_Ja_Maali, IlmanSeurantaaTunnistelistaaEiKayteta) {
  const int k = Uusi(1);
  // The competitor has a tag, so the only thing keeping it off the list is that following started
  // competitors is switched off.
  K(k).Tag[0] = 0x12;
  Aseta_Lahtoaika(k, K10_00_00, 0, 0, 1);
  EXPECT_EQ(On_Tunnistelistassa(k), 0);
  Aseta_Maaliaika(k, K10_00_50, 0, 0);
  EXPECT_EQ(K(k).Flags & TILA_TOISTO_MAALIN_JALKEEN, 0u);
}

// Lines are only counted: their text is the history window's business.
TEST_F(Lahto_Ja_Maali, HistoriaanLahdotMaalitJaPoisjaantiValintojenMukaan) {
  Aseta_Kisakellon_Lahde(Keskipaiva, nullptr);
  historiaikkuna = Ikkuna("LahtoMaaliHistoria");
  // The list box is a child with the identifier the history code uses. It is destroyed with its
  // parent, so it is not stored in ikkunat_.
  HWND lista = CreateWindowEx(0, "LISTBOX", "", WS_CHILD, 0, 0, 400, 300, historiaikkuna,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(HISTORIA_LISTA)), nullptr, nullptr);
  ASSERT_NE(lista, nullptr);
  auto riveja = [lista] { return static_cast<int>(SendMessage(lista, LB_GETCOUNT, 0, 0)); };
  // Each selection lets through one kind of line: starts, finishes or the absent mark. With all
  // three chosen there are 3 lines, and 2 when the start call itself asks for no history.
  struct Tapaus {
    const char* nimi;
    std::uint32_t valinnat;
    int historiaan;
    int riveja;
  } tapaukset[] = {
      {"kaikki valittu", HISTORIA_LAHDOT | HISTORIA_HYVITYKSET | HISTORIA_MUUT_MUUTOKSET, 1, 3},
      {"lähtö ilman historiaa", HISTORIA_LAHDOT | HISTORIA_HYVITYKSET | HISTORIA_MUUT_MUUTOKSET, 0, 2},
      {"vain lähdöt", HISTORIA_LAHDOT, 1, 1},
      {"vain maalit", HISTORIA_HYVITYKSET, 1, 1},
      {"vain muut muutokset", HISTORIA_MUUT_MUUTOKSET, 1, 1},
      {"ei mitään", 0, 1, 0},
  };
  for (const Tapaus& t : tapaukset) {
    SendMessage(lista, LB_RESETCONTENT, 0, 0);
    historiavalinnat = t.valinnat;
    const int k = Uusi(1);
    K(k).Totaltime = 50000;
    const int lahtematon = Uusi(2);
    // 11:59:53.999, which is 6001 ms before noon and thus just overdue, so that the marking below
    // has one competitor to report.
    K(lahtematon).Starttime = 43193999;
    Aseta_Lahtoaika(k, K10_00_00, 0, t.historiaan, 1);
    Aseta_Maaliaika(k, K10_00_50, 0, 0);
    Merkitse_Lahtemattomat();
    EXPECT_EQ(riveja(), t.riveja) << t.nimi;
    Poista_Kilpailija(k, 1, 0);
    Poista_Kilpailija(lahtematon, 1, 0);
  }
}

// ---- Overdue non-starters -------------------------------------------------------------

// The clock stands at 12:00:00.000 and the start window F is 3 s: a planned
// start before 11:59:54.000 is overdue.
TEST_F(Lahto_Ja_Maali, MyohassaOlevatMerkitaanPoisjaaneiksi) {
  Aseta_Kisakellon_Lahde(Keskipaiva, nullptr);
  // Each of these three classes breaks exactly one condition for marking: H35 has no start
  // interval, H40 carries the restricted flag and H45 is not ranked by time.
  const int ilman_valia = Tee_Testisarja("H35");
  sarjat[ilman_valia].LiputA = SARJA_A_AJAN_MUKAAN_SIJOITUS;
  const int rajattu = Tee_Testisarja("H40");
  sarjat[rajattu].LiputA = SARJA_A_AJAN_MUKAAN_SIJOITUS | SARJA_A_RAJATTU;
  sarjat[rajattu].Interval = 30;
  const int pisteet = Tee_Testisarja("H45");
  sarjat[pisteet].Interval = 30;

  // Noon is 43200000 ms and 2 * 3000 = 6000, so the limit is 43194000. A start at exactly that
  // value is still in time, and 43193999 is the first one overdue. A start stored with an extra
  // day is judged here by its time of day.
  struct Tapaus {
    const char* nimi;
    int sarja;
    std::uint32_t lahto;
    std::uint32_t maali;
    std::int32_t tulos;
    std::uint32_t liput;
    std::uint32_t liput_jalkeen;
  } tapaukset[] = {
      {"2F + 1 ms sitten", 0, 43193999, 0, 0, 0, TILA_EI_LOPPUTULOSTA | TILA_DNS},
      {"seuraavan päivän lähtö", 0, 86400000 + 43193999, 0, 0, 0, TILA_EI_LOPPUTULOSTA | TILA_DNS},
      {"tasan 2F sitten", 0, 43194000, 0, 0, 0, 0},
      {"tulos", 0, 43193999, 0, 50000, 0, 0},
      {"maaliaika", 0, 43193999, 43243999, 0, 0, 0},
      {"toteutunut lähtö", 0, 43193999, 0, 0, TILA_TODELLINEN_LAHTOAIKA, TILA_TODELLINEN_LAHTOAIKA},
      {"jo ilman tulosta", 0, 43193999, 0, 0, TILA_EI_LOPPUTULOSTA | TILA_DNF, TILA_EI_LOPPUTULOSTA | TILA_DNF},
      {"ei lähtöaikaa", 0, 0, 0, 0, 0, 0},
      {"sarjassa ei lähtöväliä", ilman_valia, 43193999, 0, 0, 0, 0},
      {"rajattu sarja", rajattu, 43193999, 0, 0, 0, 0},
      {"sarja ei aikajärjestyksessä", pisteet, 43193999, 0, 0, 0, 0},
  };
  std::vector<int> karsinat;
  for (const Tapaus& t : tapaukset) {
    const int k = Uusi(static_cast<int>(karsinat.size()) + 1, t.sarja);
    K(k).Starttime = t.lahto;
    K(k).Finishtime = t.maali;
    K(k).Totaltime = t.tulos;
    K(k).Flags = t.liput;
    karsinat.push_back(k);
  }
  // Clears marks left from building the rows, so the bits checked below come from the marking
  // alone.
  std::memset(muutetut_kilpailijat, 0, static_cast<std::size_t>(Maximi + 15) / 8);

  EXPECT_EQ(Merkitse_Lahtemattomat(), 2);
  for (std::size_t i = 0; i < karsinat.size(); ++i) {
    const Tapaus& t = tapaukset[i];
    EXPECT_EQ(K(karsinat[i]).Flags, t.liput_jalkeen) << t.nimi;
    // The change bit must be set exactly for those whose status changed; the ones passed over must
    // not look modified.
    EXPECT_EQ(Muutettu(karsinat[i]), t.liput_jalkeen != t.liput) << t.nimi;
  }
}

// A race over midnight: a start stored on the next day has not passed at
// 23:59:00, while a start of the day itself has; at 00:01:00 it has passed.
TEST_F(Lahto_Ja_Maali, SeuraavanPaivanLahtoEiOleMyohassaEnnenKeskiyota) {
  const int huomenna = Uusi(1);
  K(huomenna).Starttime = 86430000;  // 00:00:30 the next day
  const int myohassa = Uusi(2);
  K(myohassa).Starttime = 85800000;  // 23:50:00 the same day
  Kayta_Testikelloa(true);
  Aseta_Testikello(23, 59, 0);
  // The clock reads 86340000. The start at 85800000 is 9 minutes past, while 86430000 is still 90
  // s ahead.
  EXPECT_EQ(Merkitse_Lahtemattomat(), 1);
  EXPECT_EQ(K(huomenna).Flags, 0u);
  EXPECT_EQ(K(myohassa).Flags, TILA_EI_LOPPUTULOSTA | TILA_DNS);

  Aseta_Testikello(0, 1, 0);
  // Now 00:01:00 is 30 s after the stored 00:00:30. The result is 1 and not 2, because a
  // competitor already marked absent is not counted again.
  EXPECT_EQ(Merkitse_Lahtemattomat(), 1);
  EXPECT_EQ(K(huomenna).Flags, TILA_EI_LOPPUTULOSTA | TILA_DNS);
  // The day part stays in the stored time; the comparison does not rewrite it.
  EXPECT_EQ(K(huomenna).Starttime, 86430000u);
}

TEST_F(Lahto_Ja_Maali, ValikkokomentoMerkitseeMyohastyneet) {
  Aseta_Kisakellon_Lahde(Keskipaiva, nullptr);
  const int k = Uusi(1);
  K(k).Starttime = 43193999;
  paaikkuna = Ikkuna("LahtoMaaliPaaikkuna", Paaikkunan_Proseduuri);
  // Goes through the window procedure and the command table, so it also checks that the menu
  // number is wired to the marking.
  EXPECT_EQ(SendMessage(paaikkuna, WM_COMMAND, 40621, 0), 0);
  EXPECT_EQ(K(k).Flags, TILA_EI_LOPPUTULOSTA | TILA_DNS);
}

// ---- The big clock's finish queue --------------------------------------------------------

TEST_F(Lahto_Ja_Maali, MaalijonoAnnetaanLisaysjarjestyksessaJaKiertaa) {
  EXPECT_EQ(Ota_Maalijonosta(), -1);
  // Adding returns the slot used, and taking returns the oldest entry or -1 when there is none.
  EXPECT_EQ(Lisaa_Maalijonoon(5), 0);
  EXPECT_EQ(Lisaa_Maalijonoon(9), 1);
  EXPECT_EQ(Ota_Maalijonosta(), 5);
  EXPECT_EQ(Ota_Maalijonosta(), 9);
  EXPECT_EQ(Ota_Maalijonosta(), -1);
  // 30 more fill the ring to its last slot; the next goes to the first.
  for (int i = 0; i < 30; ++i) Lisaa_Maalijonoon(100 + i);
  // Slots 0 and 1 were used above, so 30 more fill slots 2 to 31. This entry wraps to slot 0,
  // whose old value has been taken, and 100 in slot 2 is still the next out.
  EXPECT_EQ(Lisaa_Maalijonoon(200), 0);
  EXPECT_EQ(Ota_Maalijonosta(), 100);
  Alusta_Maalijono();
  EXPECT_EQ(Ota_Maalijonosta(), -1);
  // Resetting also moves the write position back: without it this entry would land in slot 1,
  // after the 200.
  EXPECT_EQ(Lisaa_Maalijonoon(7), 0);
}

TEST_F(Lahto_Ja_Maali, TunnistelistalleVainTunnisteellinen) {
  const int ilman = Uusi(1);
  const int toinen = Uusi(2);
  // The second transponder alone is enough; the first tag stays empty.
  K(toinen).Transponder2[0] = 0x01;
  // Adding returns 1 when the competitor has no tag and is left out, and 0 when it is added.
  // Removing returns 0 on success and -1 when the competitor is not on the list.
  EXPECT_EQ(Lisaa_Tunnistelistaan(ilman), 1);
  EXPECT_EQ(On_Tunnistelistassa(ilman), 0);
  EXPECT_EQ(Lisaa_Tunnistelistaan(toinen), 0);
  EXPECT_EQ(On_Tunnistelistassa(toinen), 1);
  EXPECT_EQ(Poista_Tunnistelistasta(toinen), 0);
  EXPECT_EQ(Poista_Tunnistelistasta(toinen), -1);
}
