/*
 * Exercises the writing of result events into the history window's list box and the side effects
 * of the same notices on other displays, the network queue and the FIS queue. The fixture builds
 * one class, one competitor and a real message-recording window with a list, and points the
 * program's globals at them. Some tests call the line formatters directly, while others go through
 * Aikatietue_Muuttui and Yritys_Muuttui, which apply the selection bits first. Results are read
 * back from the list, from queued texts and counters, or from logged WM_COMMAND messages, which
 * need pftest::Pump before they are read. Since the state is global, SetUp and TearDown both reset
 * it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "federation/fis_monitori.h"
#include "frame/asetukset.h"
#include "network/verkkosanomat.h"
#include "platform/dialog.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "publish/striimi.h"
#include "racedata/kilpailija.h"
#include "racedata/tekstikentat.h"
#include "splits/aikatietueet.h"
#include "splits/parhaat_valiajat.h"
#include "splits/valiaikapisteet.h"
#include "support/kirjaava_ikkuna.h"
#include "support/testikansio.h"
#include "timing/historia.h"
#include "timing/historiaikkuna.h"
#include "timing/kierroslaskurit.h"
#include "timing/seurantaikkunat.h"

namespace {

// Times of day used below, in ms.
constexpr std::int32_t K10_00_00 = 36000000;
// 36330470 ms is 10 h 5 min 30.470 s. The digits after the tenth show that lines cut the time
// instead of rounding it: .470 prints as 4.
constexpr std::int32_t K10_05_30_470 = 36330470;
constexpr std::int32_t K10_20_00 = 37200000;
constexpr std::int32_t K10_21_00 = 37260000;
constexpr std::int32_t K10_35_12_345 = 38112345;

using Komento = Kirjattu_Viesti;
// Narrows the shared message log to the WM_COMMAND messages of one window, so other windows'
// traffic does not disturb the counts.
std::vector<Komento> Ikkunan_Komennot(HWND ikkuna) { return Ikkunan_Viestit(ikkuna, WM_COMMAND); }

// Shared fixture: competitor `karsina` in class `sarja`, with a history window that starts with an
// empty list and no selection bits set.
class Historia : public Kisatesti {
 protected:
  // A failed ASSERT here skips the test body but TearDown still runs, so the members must hold
  // values that TearDown can handle at any point.
  void SetUp() override {
    Kisatesti::SetUp();
    kirjatut_viestit.clear();
    verkkoon_jonotetut.clear();
    historiavalinnat = 0;
    tietueiden_jako = false;
    striimi_tapahtumat = false;
    // The precision is a program-wide setting, so the old value is kept for TearDown to put back.
    tarkkuus_ennen = Tarkkuus;
    Tarkkuus = '>';
    // Slots with no window and a zero open count keep lap notices from reaching any display until
    // a test fills them in.
    for (Kierroslaskuri& l : kierroslaskurit) l = Kierroslaskuri{nullptr, 0, 0};
    kierroslaskureita_auki = 0;
    fis_jonoon_lisatty = 0;

    ikkuna = Luo_Testi_Ikkuna("HistoriaTesti", Kirjaava_Proseduuri, "(53) Ajanoton historiaa");
    ASSERT_NE(ikkuna, nullptr);
    // The list has no sort style, so lines stay where they were inserted, and no notify style, so
    // selection changes send the parent no WM_COMMAND that would upset the command counts.
    lista = CreateWindowEx(0, "LISTBOX", "", WS_CHILD, 0, 0, 400, 300, ikkuna,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(HISTORIA_LISTA)), nullptr, nullptr);
    ASSERT_NE(lista, nullptr);
    historiaikkuna = ikkuna;

    sarja = Tee_Testisarja("M21", 1);
    ASSERT_GE(sarja, 1);
    // The class has its own precision here; '>' gives tenths in the lines below.
    sarjat[sarja].Precision = '>';
    karsina = Lisaa_Kilpailija(sarja, 12, "Rinne Aamu", 0);
    ASSERT_GE(karsina, 0);
    Kilpailija& k = *kilpailijat[karsina];
    Kopioi_Teksti_Kenttaan(k.Clubname, "Kiri-Veikot", sizeof k.Clubname);
    // Finish minus start is 38112345 - 36000000 = 2112345 ms, which the finish lines show as
    // 35:12.3.
    k.Starttime = K10_00_00;
    k.Finishtime = K10_35_12_345;
    k.Totaltime = K10_35_12_345 - K10_00_00;
    k.Rank = 3;
    // 30000 ms is the 30.0 shown in the "Muu +/-" lines.
    k.Penalty = 30000;
  }
  void TearDown() override {
    // The list is not in this loop because destroying its parent window destroys it too.
    for (HWND* w : {&ikkuna, &toinen_ikkuna, &kolmas_ikkuna}) {
      // A null slot was either never created or was destroyed by the test itself, which then has
      // to clear it.
      if (*w != nullptr) DestroyWindow(*w);
      *w = nullptr;
    }
    // These globals hold handles of the windows just destroyed, so they are cleared before the
    // next test can use them.
    historiaikkuna = nullptr;
    parhaat_valiajat_ikkuna = nullptr;
    striimi_ikkuna = nullptr;
    fis_monitori = nullptr;
    historiavalinnat = 0;
    tietueiden_jako = false;
    striimi_tapahtumat = false;
    Tarkkuus = tarkkuus_ennen;
    for (Kierroslaskuri& l : kierroslaskurit) l = Kierroslaskuri{nullptr, 0, 0};
    kierroslaskureita_auki = 0;
    fis_jonoon_lisatty = 0;
    verkkoon_jonotetut.clear();
    // Pumping comes before the log is cleared, so anything still recorded here is wiped as well.
    pftest::Pump();
    kirjatut_viestit.clear();
    Kisatesti::TearDown();
  }

  int Riveja() const { return static_cast<int>(SendMessage(lista, LB_GETCOUNT, 0, 0)); }
  // The newest (top) line.
  std::string Ylin() const {
    char teksti[512] = "";
    SendMessage(lista, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(teksti));
    return teksti;
  }
  LPARAM Ylimman_Tieto() const { return static_cast<LPARAM>(SendMessage(lista, LB_GETITEMDATA, 0, 0)); }
  // The list holds just this line of the competitor, or nothing (null).
  void Tarkista_Ainoa_Rivi(const char* rivi, int laji) const {
    // With a null text the kind is not checked, so table rows without a line can give any value
    // for it.
    if (rivi == nullptr) {
      EXPECT_EQ(Riveja(), 0);
      return;
    }
    // Stops the helper before it reads a line that is not there.
    ASSERT_EQ(Riveja(), 1);
    EXPECT_EQ(Ylin(), rivi);
    // The high word is the competitor's index plus one and the low word the kind: index 0 with
    // kind 3 gives 65539.
    EXPECT_EQ(Ylimman_Tieto(), (karsina + 1) * 65536 + laji);
  }
  // A second window that records its commands (best splits, stream, displays).
  HWND Kirjaava_Ikkuna(HWND* paikka) {
    *paikka = Luo_Testi_Ikkuna("HistoriaTestiKohde", Kirjaava_Proseduuri, "kohde", 100, 100);
    return *paikka;
  }

  HWND ikkuna = nullptr;
  // Spare slots filled through Kirjaava_Ikkuna; keeping the handles here is what gets the windows
  // destroyed in TearDown.
  HWND toinen_ikkuna = nullptr;
  HWND kolmas_ikkuna = nullptr;
  HWND lista = nullptr;
  int sarja = 0;
  // Index into kilpailijat; -1 until SetUp has added the competitor.
  int karsina = -1;
  char tarkkuus_ennen = '>';
};

// ---- The lines of one time record ------------------------------------------------------

struct Aikarivi {
  // Becomes the suffix of the test name, so it must be unique within the table and contain only
  // letters, digits or underscores.
  const char* nimi;
  std::uint32_t valinnat;
  char tyyppi;
  // `avain` depends on the type: a lap or sector number for 'C' and 'M', a distance in metres for
  // 'V'. `kulunut` is elapsed time in ms.
  std::int32_t aika, avain, kulunut;
  // For the Hyrox types `sija` is printed as a plain number without the dot that marks a rank.
  int sija, numero;
  const char* rivi;  // null: no line
  // Low word of the item data; has no effect when `rivi` is null.
  int laji;
};

// Runs the formatter once for each record type, without the filtering that Aikatietue_Muuttui does
// beforehand.
class Aikaerittely : public Historia, public ::testing::WithParamInterface<Aikarivi> {};

TEST_P(Aikaerittely, RiviJaLaji) {
  const Aikarivi& t = GetParam();
  sarjat[sarja].Distance = 1000;
  // Supplies the total after the equals sign in the penalty loop line "+ 1 = 2".
  kilpailijat[karsina]->Penalties_done = 2;
  historiavalinnat = t.valinnat;
  // The competitor's index comes back even when the type gives no line, so the return value does
  // not tell whether one was added.
  EXPECT_EQ(Muotoile_Kilpailijan_Aikaerittely(karsina, t.tyyppi, t.aika, t.avain, t.kulunut, t.sija, t.numero), karsina);
  Tarkista_Ainoa_Rivi(t.rivi, t.laji);
}

// An elapsed time of 330470 ms prints as 5:30.4 and 65400 ms as 1:05.4. A removed record has time
// 0 and shows "(-)" where the elapsed time and rank would be. Most rows pass no selection bits and
// still get a line, whereas a sector start 'L' needs HISTORIA_LAHDOT even here. Unknown types and
// a throw 'H' give nothing with every bit set, since throws have their own formatter.
INSTANTIATE_TEST_SUITE_P(
    Tyypit, Aikaerittely,
    ::testing::Values(
        Aikarivi{"Kierros", 0, 'C', K10_05_30_470, 3, 330470, 2, 3,
                 "Kierros\t10.05.30,4\t12\tM21\tRinne Aamu\t5:30.4\t2.\t3. krrs", 3},
        Aikarivi{"KierrosPoistettu", 0, 'C', 0, 3, 0, 0, 3, "Kierros\t 0,0\t12\tM21\tRinne Aamu\t(-)\t3. krrs", 3},
        Aikarivi{"KierrosSeuralla", HISTORIA_SEURA_MUKANA, 'C', K10_05_30_470, 3, 330470, 2, 3,
                 "Kierros\t10.05.30,4\t12\tM21\tRinne Aamu\tKiri-Veikot\t5:30.4\t2.\t3. krrs", 3},
        Aikarivi{"HyroxSakko", 0, 'D', K10_05_30_470, 2000, 0, 4, 2000,
                 "Hyrox\t10.05.30,4\t12\tM21\tRinne Aamu\t4\t2:Sakot", 1},
        Aikarivi{"Sakkorinki", 0, 'G', K10_05_30_470, 2500, 0, 0, 1,
                 "S-rinki\t10.05.30\t12\tM21\tRinne Aamu\t+ 1 = 2 \t2.5 km", 1},
        Aikarivi{"AsemalleTulo", 0, 'I', K10_05_30_470, 2000, 0, 3, 2,
                 "Hyrox\t10.05.30,4\t12\tM21\tRinne Aamu\t3\t2:I", 5},
        Aikarivi{"AsemaltaLahto", 0, 'O', K10_05_30_470, 2000, 0, 1, 2,
                 "Hyrox\t10.05.30,4\t12\tM21\tRinne Aamu\t1\t2:O", 5},
        Aikarivi{"SektorinAlku", HISTORIA_LAHDOT, 'L', K10_05_30_470, 4, 0, 0, 4,
                 "Lähtö\t10:05:30.4\t12\tM21\tRinne Aamu\t4. jaardi", 2},
        Aikarivi{"SektorinAlkuIlmanLahtoja", HISTORIA_VALIAJAT, 'L', K10_05_30_470, 4, 0, 0, 4, nullptr, 0},
        Aikarivi{"SektorinLoppu", 0, 'M', K10_05_30_470, 4, 65400, 1, 4,
                 "Jaardi\t10.05.30,4\t12\tM21\tRinne Aamu\t1:05.4\t1.\t4. jaardi", 4},
        Aikarivi{"SektorinLoppuIlmanAikaa", 0, 'M', K10_05_30_470, 4, 0, 0, 4,
                 "Jaardi\t10.05.30,4\t12\tM21\tRinne Aamu\t\t(-)\t4. jaardi", 4},
        Aikarivi{"Valiaika", 0, 'V', K10_05_30_470, 5000, 330470, 2, 0,
                 "Vaika\t10.05.30,4\t12\tM21\tRinne Aamu\t5:30.4\t2.\t5.0 km", 3},
        Aikarivi{"ValiaikaPoistettu", 0, 'V', 0, 5000, 0, 0, 0, "Vaika\t 0,0\t12\tM21\tRinne Aamu\t\t(-)\t5.0 km", 3},
        Aikarivi{"Rasti", 0, 'R', K10_05_30_470, 3, 330470, 7, 3,
                 "Vaika\t10.05.30,4\t12\tM21\tRinne Aamu\t5:30.4\t7.\t0.003 km", 3},
        Aikarivi{"SakkorinkiKirjaamatta", 0, 'g', 0, 2500, 95000, 0, 1,
                 "S-rinki\t ei kirjattu\t12\tM21\tRinne Aamu\t 1.35", 1},
        Aikarivi{"TuntematonTyyppi", 0xFFFFFFFFu, 'X', K10_05_30_470, 3, 330470, 2, 3, nullptr, 0},
        Aikarivi{"HeittoAikatietueena", 0xFFFFFFFFu, 'H', K10_05_30_470, 3, 330470, 2, 3, nullptr, 0}),
    [](const ::testing::TestParamInfo<Aikarivi>& i) { return std::string(i.param.nimi); });

// Misses need the class's shooting place: its penalty and code letter.
TEST_F(Historia, OhilaukauksetKertovatPaikanSakonJaKoodin) {
  Sarja& s = sarjat[sarja];
  s.Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
  // The returned values are the table indexes, which the cases below use as `paikka`.
  ASSERT_EQ(Lisaa_Ammuntapaikka(sarja, 2500, 1), 0);
  ASSERT_EQ(Lisaa_Ammuntapaikka(sarja, 5000, 1), 1);
  ASSERT_NE(s.Ammuntapaikat, nullptr);
  // Penalty for one miss in seconds: two misses print as 2:00.0 and one as 1:00.0. Place 0 is left
  // alone, so reading the wrong entry would change the text.
  s.Ammuntapaikat[1].Sakko = 60;
  s.Ammuntapaikat[1].Koodi = 'S';

  struct Tapaus {
    // A zero time leaves out the clock column at the end of the line.
    std::int32_t aika;
    // Number of misses. 0 drops the penalty column, and -1 prints N/A and drops it as well.
    std::int32_t ohi;
    // Zero-based index, printed one higher: 1 becomes "Paikka=2".
    int paikka;
    const char* rivi;
  };
  const Tapaus tapaukset[] = {
      {0, 2, 1, "Sakot\t2\t12\tM21\tRinne Aamu\t2:00.0\tPaikka=2 S"},
      {K10_05_30_470, 1, 1, "Sakot\t1\t12\tM21\tRinne Aamu\t1:00.0\tPaikka=2 S\t10.05.30,4"},
      {0, 0, 1, "Sakot\t0\t12\tM21\tRinne Aamu\tPaikka=2 S"},
      {0, -1, 1, "Sakot\tN/A\t12\tM21\tRinne Aamu\tPaikka=2 S"},
      // A place outside the table has neither penalty nor code.
      {0, 2, 25, "Sakot\t2\t12\tM21\tRinne Aamu\tPaikka=26  "},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.rivi);
    // The list has to be emptied between cases because Tarkista_Ainoa_Rivi expects exactly one
    // line.
    SendMessage(lista, LB_RESETCONTENT, 0, 0);
    // For type 'B' the elapsed-time argument carries the misses and the last one the place. The
    // distance stays 5000 in every case, including place 25, so the place is looked up by index
    // and not by distance.
    EXPECT_EQ(Muotoile_Kilpailijan_Aikaerittely(karsina, 'B', t.aika, 5000, t.ohi, 0, t.paikka), karsina);
    Tarkista_Ainoa_Rivi(t.rivi, 1);
  }
}

// ---- Start, finish, credit, name, club and status lines ---------------------------------------

struct Historiarivi {
  const char* nimi;
  int koodi;
  std::uint32_t valinnat;
  std::uint32_t liput;
  int lajiperhe;
  // 0 means the class has no precision of its own and the general one applies.
  std::uint8_t tarkkuus;
  const char* rivi;  // null: no line
  int laji;
};

// Covers the events that Kirjaa_Historiaan takes from the competitor's own fields, so the table
// passes only a code and the settings.
class Historiakoodit : public Historia, public ::testing::WithParamInterface<Historiarivi> {};

TEST_P(Historiakoodit, RiviJaLaji) {
  const Historiarivi& t = GetParam();
  Kilpailija& k = *kilpailijat[karsina];
  k.Flags = t.liput;
  sarjat[sarja].Sporttype_Family = static_cast<std::uint8_t>(t.lajiperhe);
  sarjat[sarja].Precision = t.tarkkuus;
  // The general precision differs from the '>' used by most rows, so whole seconds in a line prove
  // that the general setting was used.
  Tarkkuus = '=';
  historiavalinnat = t.valinnat;
  // 0 is returned both when a line is added and when the selection or an unknown code suppresses
  // it.
  EXPECT_EQ(Kirjaa_Historiaan(karsina, t.koodi), 0);
  Tarkista_Ainoa_Rivi(t.rivi, t.laji);
}

// Every selection except the club column, which would change the text. Rows using KAIKKI with one
// bit removed show that no other bit lets that line through.
constexpr std::uint32_t KAIKKI = 0xFFFFFFFFu & ~HISTORIA_SEURA_MUKANA;

// A finish is written with no selection bits, while starts, credits and other changes each need
// their own. Waiting for the finish camera replaces rank "3." with "FF". Sport family 10 shows no
// time or rank at all, and this wins over the camera flag: the line ends in "Maalissa" and "(-)".
INSTANTIATE_TEST_SUITE_P(
    Koodit, Historiakoodit,
    ::testing::Values(
        Historiarivi{"Lahto", HISTORIA_LAHTO, HISTORIA_LAHDOT, 0, 1, '>', "Lähtö\t10:00:00.0\t12\tM21\tRinne Aamu", 2},
        Historiarivi{"LahtoIlmanValintaa", HISTORIA_LAHTO, KAIKKI & ~HISTORIA_LAHDOT, 0, 1, '>', nullptr, 0},
        Historiarivi{"Maali", HISTORIA_MAALI, 0, 0, 1, '>', "Maali\t10.35.12,3\t12\tM21\tRinne Aamu\t35:12.3\t3.", 4},
        Historiarivi{"MaaliSeuralla", HISTORIA_MAALI, HISTORIA_SEURA_MUKANA, 0, 1, '>',
                     "Maali\t10.35.12,3\t12\tM21\tRinne Aamu\tKiri-Veikot\t35:12.3\t3.", 4},
        Historiarivi{"MaaliYleisellaTarkkuudella", HISTORIA_MAALI, 0, 0, 1, 0,
                     "Maali\t10.35.12\t12\tM21\tRinne Aamu\t35:12\t3.", 4},
        Historiarivi{"MaaliOdottaaKameraa", HISTORIA_MAALI, 0, TILA_ODOTTAA_MAALIKAMERAA, 1, '>',
                     "Maali\t10.35.12,3\t12\tM21\tRinne Aamu\t35:12.3\tFF", 4},
        Historiarivi{"MaaliKuntoilussa", HISTORIA_MAALI, 0, TILA_ODOTTAA_MAALIKAMERAA, 10, '>',
                     "Maali\t10.35.12,3\t12\tM21\tRinne Aamu\tMaalissa\t(-)", 4},
        Historiarivi{"Hyvitys", HISTORIA_HYVITYS, HISTORIA_HYVITYKSET, 0, 1, '>',
                     "Muu +/-\t30.0\t12\tM21\tRinne Aamu\t35:12.3\t3.", 4},
        Historiarivi{"HyvitysKuntoilussa", HISTORIA_HYVITYS, HISTORIA_HYVITYKSET, 0, 10, '>',
                     "Muu +/-\t30.0\t12\tM21\tRinne Aamu\t \t ", 4},
        Historiarivi{"HyvitysIlmanValintaa", HISTORIA_HYVITYS, KAIKKI & ~HISTORIA_HYVITYKSET, 0, 1, '>', nullptr, 0},
        Historiarivi{"Nimi", HISTORIA_NIMI, HISTORIA_MUUT_MUUTOKSET, 0, 1, '>', "Nimi\t\t12\tM21\tRinne Aamu", 0},
        Historiarivi{"Seura", HISTORIA_SEURA, HISTORIA_MUUT_MUUTOKSET, 0, 1, '>',
                     "Seura\t\t12\tM21\tRinne Aamu\tKiri-Veikot", 0},
        Historiarivi{"Tila", HISTORIA_TILA, HISTORIA_MUUT_MUUTOKSET, TILA_EI_LOPPUTULOSTA | TILA_DNF, 1, '>',
                     "Stat:\tDNF\t12\tM21\tRinne Aamu", 0},
        Historiarivi{"TilaIlmanValintaa", HISTORIA_TILA, KAIKKI & ~HISTORIA_MUUT_MUUTOKSET, TILA_DNF, 1, '>', nullptr,
                     0},
        Historiarivi{"NimiIlmanValintaa", HISTORIA_NIMI, KAIKKI & ~HISTORIA_MUUT_MUUTOKSET, 0, 1, '>', nullptr, 0},
        Historiarivi{"TuntematonKoodi", 520, 0xFFFFFFFFu, 0, 1, '>', nullptr, 0}),
    [](const ::testing::TestParamInfo<Historiarivi>& i) { return std::string(i.param.nimi); });

// ---- Attempt lines ----------------------------------------------------------------------------

struct Yritysrivi {
  const char* nimi;
  char tyyppi;
  std::int32_t tulos;
  // `merkki` is the outcome: 3 is a valid attempt, 2 a failure shown as x and 1 a pass shown as a
  // dash. `tuuli` is in tenths, so 13 prints as 1.3 and -5 as -0.5.
  int merkki, tuuli, sija, yritys;
  // Best result so far, printed after the name; a failed attempt leaves it as it is.
  std::int32_t paras;
  bool ei_tuulimittaria;
  const char* rivi;
  int laji;
};

// Covers throws, heights and jumps, whose results are distances or heights and not times.
class Yritysrivit : public Historia, public ::testing::WithParamInterface<Yritysrivi> {};

TEST_P(Yritysrivit, RiviJaLaji) {
  const Yritysrivi& t = GetParam();
  // In these events Totaltime holds the best result, so it replaces the running time set by SetUp.
  kilpailijat[karsina]->Totaltime = t.paras;
  if (t.ei_tuulimittaria) sarjat[sarja].LiputC |= SARJA_C_EI_TUULIMITTARIA;
  // As with time records, the index is returned even for type 'V', which gives no attempt line.
  EXPECT_EQ(Kirjaa_Yritys_Historiaan(karsina, t.tyyppi, t.tulos, t.merkki, t.tuuli, t.sija, t.yritys), karsina);
  Tarkista_Ainoa_Rivi(t.rivi, t.laji);
}

// A throw of 5432 prints as 54.32, while heights and jumps print the number as it is. Failures get
// kind 1; valid and passed attempts get kind 3. Without a wind gauge the wind is left out, but the
// two spaces before it remain.
INSTANTIATE_TEST_SUITE_P(
    Lajit, Yritysrivit,
    ::testing::Values(
        Yritysrivi{"Heitto", 'H', 5432, 3, 0, 1, 2, 5432, false, "Heitto\t2: 54.32\t12\tM21\tRinne Aamu\t 54.32\t1", 3},
        Yritysrivi{"HeittoYli", 'H', 0, 2, 0, 1, 3, 5432, false, "Heitto\t3:x\t12\tM21\tRinne Aamu\t 54.32\t1", 1},
        Yritysrivi{"Korkeus", 'K', 185, 3, 0, 2, 1, 185, false, "Yritys\t1 185.o\t12\tM21\tRinne Aamu\t   185\t2", 3},
        Yritysrivi{"KorkeusPudotus", 'K', 190, 2, 0, 2, 2, 185, false, "Yritys\t2 190.x\t12\tM21\tRinne Aamu\t   185\t2",
                   1},
        Yritysrivi{"Hyppy", 'P', 712, 3, 13, 1, 4, 712, false, "Hyppy\t4:   712  1.3\t12\tM21\tRinne Aamu\t   712\t1",
                   3},
        Yritysrivi{"HyppyVastatuuleen", 'P', 698, 3, -5, 2, 1, 712, false,
                   "Hyppy\t1:   698  -0.5\t12\tM21\tRinne Aamu\t   712\t2", 3},
        Yritysrivi{"HyppyIlmanTuulimittaria", 'P', 712, 3, 13, 1, 4, 712, true,
                   "Hyppy\t4:   712  \t12\tM21\tRinne Aamu\t   712\t1", 3},
        Yritysrivi{"HyppyOhitettu", 'P', 0, 1, 0, 1, 5, 712, false, "Hyppy\t5:-\t12\tM21\tRinne Aamu\t   712\t1", 3},
        Yritysrivi{"Tuntematon", 'V', 712, 3, 0, 1, 1, 712, false, nullptr, 0}),
    [](const ::testing::TestParamInfo<Yritysrivi>& i) { return std::string(i.param.nimi); });

// ---- The window's list --------------------------------------------------------------------

TEST_F(Historia, UusinRiviYlimmaksiJaJokaisenJalkeenKarsinta) {
  // Only the start needs this bit; the finish line is written regardless.
  historiavalinnat = HISTORIA_LAHDOT;
  ASSERT_EQ(Kirjaa_Historiaan(karsina, HISTORIA_LAHTO), 0);
  ASSERT_EQ(Kirjaa_Historiaan(karsina, HISTORIA_MAALI), 0);
  ASSERT_EQ(Riveja(), 2);
  // Searching backwards from position 0 can match only at the start, so this tests the prefix of
  // the top line.
  EXPECT_EQ(Ylin().rfind("Maali\t", 0), 0u);
  pftest::Pump();
  const std::vector<Komento> komennot = Ikkunan_Komennot(ikkuna);
  // One command for each added line, so two lines give two and neither is merged with the other.
  ASSERT_EQ(komennot.size(), 2u);
  for (const Komento& k : komennot) {
    EXPECT_EQ(k.wParam, static_cast<WPARAM>(6528));
    EXPECT_EQ(k.lParam, 0);
  }
}

TEST_F(Historia, IkkunaIlmanListaaKieltaaRivin) {
  // Only the list goes; the history window stays alive, which is what separates this -1 from the 0
  // of a closed window.
  DestroyWindow(lista);
  lista = nullptr;
  // With everything selected, -1 cannot be the result of a filtered line.
  historiavalinnat = 0xFFFFFFFFu;
  EXPECT_EQ(Kirjaa_Historiaan(karsina, HISTORIA_MAALI), -1);
  EXPECT_EQ(Muotoile_Kilpailijan_Aikaerittely(karsina, 'C', K10_05_30_470, 3, 330470, 2, 3), -1);
  EXPECT_EQ(Kirjaa_Yritys_Historiaan(karsina, 'P', 712, 3, 13, 1, 4), -1);
  pftest::Pump();
  EXPECT_TRUE(Ikkunan_Komennot(ikkuna).empty());  // nothing to trim
}

TEST_F(Historia, SuljettuIkkunaEiSaaRivia) {
  // The list goes with its parent. The test leaves historiaikkuna at the old handle, so the code
  // must notice that it no longer names a window.
  DestroyWindow(ikkuna);
  // Cleared so that TearDown does not destroy the window a second time.
  ikkuna = nullptr;
  lista = nullptr;
  historiavalinnat = 0xFFFFFFFFu;
  EXPECT_EQ(Kirjaa_Historiaan(karsina, HISTORIA_MAALI), 0);
  // The announcements do their other work without the window.
  tietueiden_jako = true;
  // The argument after the key, here 1, asks for sending to the network; Yritys_Muuttui has the
  // same flag before the attempt number.
  Aikatietue_Muuttui(karsina, 'C', K10_20_00, 5, 1, 5, 0);
  Yritys_Muuttui(karsina, 'P', 712, 3, 13, 1, 4);
  EXPECT_EQ(verkkoon_jonotetut.size(), 2u);
}

TEST_F(Historia, KilpailijasarakkeetTaysistaKentista) {
  Kilpailija& k = *kilpailijat[karsina];
  // Full fields have no NUL: the columns end at the field's width.
  std::memset(k.Name, 'N', sizeof k.Name);
  std::memset(k.Clubname, 'S', sizeof k.Clubname);
  // The leading spaces do not reach the column, which reads "H35B".
  Kopioi_Teksti_Kenttaan(sarjat[sarja].Class, "  H35B", sizeof sarjat[sarja].Class);
  // The lowest 16-bit value, which also gives the longest bib text.
  k.Bib = -32768;
  char teksti[100];
  // Filler instead of zeros, so a missing terminator would show up in the comparison.
  std::memset(teksti, '#', sizeof teksti);
  std::strcpy(teksti, "Nimi\t");
  const std::string odotettu = "Nimi\t\t-32768\tH35B\t" + std::string(32, 'N') + "\t" + std::string(36, 'S');
  // Columns are appended to the text already in the buffer, and the return value is the whole
  // length: 5 characters of "Nimi" and tab plus 82 of columns make 87.
  EXPECT_EQ(Lisaa_Kilpailijasarakkeet(karsina, teksti, 1), static_cast<int>(odotettu.size()));
  EXPECT_EQ(std::string(teksti), odotettu);
  std::strcpy(teksti, "");
  // Without the club: 13 characters of tabs, bib and class plus 32 of name make 45.
  EXPECT_EQ(Lisaa_Kilpailijasarakkeet(karsina, teksti, 0), 45);
  EXPECT_EQ(std::string(teksti), "\t-32768\tH35B\t" + std::string(32, 'N'));
}

// ---- Time-record notices --------------------------------------------------------------------

TEST_F(Historia, HeittoAikatietueenaEiLisaaRiviaMuttaKierrosLisaa) {
  historiavalinnat = HISTORIA_VALIAJAT;
  Aikatietue_Muuttui(karsina, 'H', 5432, 2, 0, 0, 0);
  EXPECT_EQ(Riveja(), 0);
  // The notice below is given neither elapsed time nor rank, so the record is stored first.
  // 10:20:00 less the 10:00:00 start gives 20:00.0, and the only record of the lap ranks first.
  ASSERT_EQ(Aseta_Aikatietue(karsina, 5, K10_20_00, 'C'), 1);
  Aikatietue_Muuttui(karsina, 'C', K10_20_00, 5, 0, 5, 0);
  ASSERT_EQ(Riveja(), 1);
  EXPECT_EQ(Ylin(), "Kierros\t10.20.00,0\t12\tM21\tRinne Aamu\t20:00.0\t1.\t5. krrs");
}

// Splits 'V' follow a separate bit in relay classes, and each bit works only for its own kind of
// class. Laps and sector ends follow HISTORIA_VALIAJAT; penalty loops and station records follow
// HISTORIA_SAKOT.
TEST_F(Historia, ValintabititRatkaisevatRivit) {
  struct Tapaus {
    char tyyppi;
    bool viesti;
    std::uint32_t valinnat;
    int riveja;
  };
  const Tapaus tapaukset[] = {
      {'C', false, KAIKKI & ~HISTORIA_VALIAJAT, 0}, {'C', false, HISTORIA_VALIAJAT, 1},
      {'V', false, HISTORIA_VIESTIN_VALIAJAT, 0},   {'V', false, HISTORIA_VALIAJAT, 1},
      {'V', true, HISTORIA_VALIAJAT, 0},            {'V', true, HISTORIA_VIESTIN_VALIAJAT, 1},
      {'G', false, KAIKKI & ~HISTORIA_SAKOT, 0},    {'G', false, HISTORIA_SAKOT, 1},
      {'I', false, HISTORIA_VALIAJAT, 0},           {'O', false, HISTORIA_SAKOT, 1},
      {'M', false, HISTORIA_VALIAJAT, 1},           {'B', false, HISTORIA_VALIAJAT, 0},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(std::string(1, t.tyyppi) + (t.viesti ? " viesti " : " ") + std::to_string(t.valinnat));
    SendMessage(lista, LB_RESETCONTENT, 0, 0);
    // Assigned and not or-ed, so the relay flag of one case does not stay on for the next.
    sarjat[sarja].LiputC = t.viesti ? SARJA_C_VIESTIN_SARJA : 0;
    historiavalinnat = t.valinnat;
    Aikatietue_Muuttui(karsina, t.tyyppi, K10_20_00, 5000, 0, 0, 1);
    EXPECT_EQ(Riveja(), t.riveja);
  }
}

TEST_F(Historia, AsemanRiviKertooLisatiedonJaAseman) {
  historiavalinnat = HISTORIA_SAKOT;
  Aikatietue_Muuttui(karsina, 'I', K10_20_00, 3000, 0, 3, 0);
  ASSERT_EQ(Riveja(), 1);
  // The last argument, 0, appears as 1 in the column before the station, so the notice adds one to
  // it.
  EXPECT_EQ(Ylin(), "Hyrox\t10.20.00,0\t12\tM21\tRinne Aamu\t1\t3:I");
  EXPECT_EQ(Ylimman_Tieto(), (karsina + 1) * 65536 + 5);
}

TEST_F(Historia, PoistettuValiaikaKerrotaanParhailleValiajoilleMiinusYhtena) {
  ASSERT_NE(Kirjaava_Ikkuna(&toinen_ikkuna), nullptr);
  parhaat_valiajat_ikkuna = toinen_ikkuna;
  // A split with a time passes the competitor's index in lParam, while the removed one below, with
  // time 0, passes -1. The class is in the high word of wParam both times.
  Aikatietue_Muuttui(karsina, 'V', K10_20_00, 5000, 0, 0, 0);
  Aikatietue_Muuttui(karsina, 'V', 0, 5000, 0, 0, 0);
  Aikatietue_Muuttui(karsina, 'C', K10_20_00, 5, 0, 5, 0);  // not a split
  pftest::Pump();
  const std::vector<Komento> komennot = Ikkunan_Komennot(toinen_ikkuna);
  ASSERT_EQ(komennot.size(), 2u);
  EXPECT_EQ(komennot[0].wParam, static_cast<WPARAM>((sarja << 16) | 1));
  EXPECT_EQ(komennot[0].lParam, karsina);
  EXPECT_EQ(komennot[1].wParam, static_cast<WPARAM>((sarja << 16) | 1));
  EXPECT_EQ(komennot[1].lParam, -1);
}

TEST_F(Historia, KierroksenJohtajaPaivittaaNaytonJokaOnIlmoittanutVahemman) {
  ASSERT_NE(Kirjaava_Ikkuna(&toinen_ikkuna), nullptr);
  ASSERT_NE(Kirjaava_Ikkuna(&kolmas_ikkuna), nullptr);
  const int toinen_sarja = Tee_Testisarja("N21", 100);
  ASSERT_GE(toinen_sarja, 1);
  // This slot has no window, yet the later slots are still served, because it belongs to another
  // class.
  kierroslaskurit[0] = Kierroslaskuri{nullptr, 2, static_cast<std::int16_t>(toinen_sarja)};  // another class
  kierroslaskurit[1] = Kierroslaskuri{toinen_ikkuna, 5, static_cast<std::int16_t>(sarja)};
  kierroslaskurit[2] = Kierroslaskuri{kolmas_ikkuna, 4, static_cast<std::int16_t>(sarja)};
  // The number of open displays, not a limit on the slots searched: slot 2 is updated below
  // although the count is 2.
  kierroslaskureita_auki = 2;

  // The runner-up reaches lap 5 after the leader: no new leader.
  const int toinen = Lisaa_Kilpailija(sarja, 13, "Toinen Tuuli", 0);
  ASSERT_GE(toinen, 0);
  // Started 30 s later, so the lap takes 10:21:00 - 10:00:30 = 20:30, against the leader's 20:00.
  kilpailijat[toinen]->Starttime = K10_00_00 + 30000;
  ASSERT_EQ(Aseta_Aikatietue(karsina, 5, K10_20_00, 'C'), 1);
  ASSERT_EQ(Aseta_Aikatietue(toinen, 5, K10_21_00, 'C'), 1);
  Aikatietue_Muuttui(toinen, 'C', K10_21_00, 5, 0, 5, 0);
  pftest::Pump();
  EXPECT_TRUE(kirjatut_viestit.empty());
  EXPECT_EQ(kierroslaskurit[2].kierroksia, 4);

  Aikatietue_Muuttui(karsina, 'C', K10_20_00, 5, 0, 5, 0);
  pftest::Pump();
  // This display had already reported lap 5, so only the one at 4 hears of it.
  EXPECT_TRUE(Ikkunan_Komennot(toinen_ikkuna).empty());
  const std::vector<Komento> komennot = Ikkunan_Komennot(kolmas_ikkuna);
  ASSERT_EQ(komennot.size(), 1u);
  // The class is in the high word and the command in the low word; lParam carries the new lap
  // count.
  EXPECT_EQ(komennot[0].wParam, static_cast<WPARAM>((sarja << 16) | 371));
  EXPECT_EQ(komennot[0].lParam, 5);
  EXPECT_EQ(kierroslaskurit[1].kierroksia, 5);
  EXPECT_EQ(kierroslaskurit[2].kierroksia, 5);
  EXPECT_EQ(kierroslaskurit[0].kierroksia, 2);
}

TEST_F(Historia, SuljettuKierrosnayttoPysayttaaKierrostiedon) {
  ASSERT_NE(Kirjaava_Ikkuna(&toinen_ikkuna), nullptr);
  ASSERT_NE(Kirjaava_Ikkuna(&kolmas_ikkuna), nullptr);
  // The closed display has seen lap 5 already; the feed still stops there.
  kierroslaskurit[0] = Kierroslaskuri{toinen_ikkuna, 5, static_cast<std::int16_t>(sarja)};
  kierroslaskurit[1] = Kierroslaskuri{kolmas_ikkuna, 4, static_cast<std::int16_t>(sarja)};
  kierroslaskureita_auki = 2;
  // Slot 0 keeps the dead handle. It comes before the live display of the same class, and meeting
  // it ends the search.
  DestroyWindow(toinen_ikkuna);
  toinen_ikkuna = nullptr;
  ASSERT_EQ(Aseta_Aikatietue(karsina, 5, K10_20_00, 'C'), 1);
  Aikatietue_Muuttui(karsina, 'C', K10_20_00, 5, 0, 5, 0);
  pftest::Pump();
  EXPECT_TRUE(Ikkunan_Komennot(kolmas_ikkuna).empty());
  EXPECT_EQ(kierroslaskurit[0].kierroksia, 5);
  // Still 4, although this competitor leads lap 5 and the window is open.
  EXPECT_EQ(kierroslaskurit[1].kierroksia, 4);
}

TEST_F(Historia, KierrosnaytotLevossaIlmanAktiivisiaNayttoja) {
  ASSERT_NE(Kirjaava_Ikkuna(&toinen_ikkuna), nullptr);
  kierroslaskurit[0] = Kierroslaskuri{toinen_ikkuna, 4, static_cast<std::int16_t>(sarja)};
  // A zero count turns the lap displays off even though slot 0 has a live window that is one lap
  // behind.
  kierroslaskureita_auki = 0;
  ASSERT_EQ(Aseta_Aikatietue(karsina, 5, K10_20_00, 'C'), 1);
  Aikatietue_Muuttui(karsina, 'C', K10_20_00, 5, 0, 5, 0);
  pftest::Pump();
  EXPECT_TRUE(Ikkunan_Komennot(toinen_ikkuna).empty());
  EXPECT_EQ(kierroslaskurit[0].kierroksia, 4);
}

TEST_F(Historia, VerkkoonVainLahetyslipullaJaVerkonOllessaPaalla) {
  struct Tapaus {
    bool verkko;
    int laheta;
    // Expected queue in order: the lap first, then the attempt.
    std::vector<std::string> jonossa;
  };
  const std::string aika =
      "<intermediate><class>M21</class><bib>12</bib><type>C</type><point>5</point><elapsed>10:20:00.000</elapsed>"
      "<rank>1</rank><total>20:00.00</total></intermediate>";
  const std::string yritys =
      "<intermediate><class>M21</class><bib>12</bib><type>P</type><point>4</point><elapsed>712</elapsed>"
      "<rank>3</rank><value>1.3 ms</value><stat>3</stat></intermediate>";
  const Tapaus tapaukset[] = {
      {true, 1, {aika, yritys}},
      {true, 0, {}},
      {false, 1, {}},
  };
  ASSERT_EQ(Aseta_Aikatietue(karsina, 5, K10_20_00, 'C'), 1);
  // A lap's total goes at the result precision.
  const char tarkkuus = Tarkkuus;
  // '?' gives the total in hundredths, 20:00.00; the class's own '>' would have given tenths. The
  // elapsed field carries the time of day, not the running time.
  Tarkkuus = '?';
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(std::to_string(t.verkko) + " " + std::to_string(t.laheta));
    verkkoon_jonotetut.clear();
    tietueiden_jako = t.verkko;
    Aikatietue_Muuttui(karsina, 'C', K10_20_00, 5, t.laheta, 5, 2);
    Yritys_Muuttui(karsina, 'P', 712, 3, 13, t.laheta, 4);
    // Compares contents, order and count, so an unwanted extra message also fails.
    EXPECT_EQ(verkkoon_jonotetut, t.jonossa);
  }
  Tarkkuus = tarkkuus;
}

TEST_F(Historia, YritysHistoriaanValiaikavalinnalla) {
  // Attempts are selected by the same bit as splits; with it removed, none of the other bits lets
  // the line in.
  historiavalinnat = KAIKKI & ~HISTORIA_VALIAJAT;
  Yritys_Muuttui(karsina, 'P', 712, 3, 13, 0, 4);
  EXPECT_EQ(Riveja(), 0);
  historiavalinnat = HISTORIA_VALIAJAT;
  kilpailijat[karsina]->Totaltime = 712;
  kilpailijat[karsina]->Rank = 1;
  Yritys_Muuttui(karsina, 'P', 712, 3, 13, 0, 4);
  ASSERT_EQ(Riveja(), 1);
  EXPECT_EQ(Ylin(), "Hyppy\t4:   712  1.3\t12\tM21\tRinne Aamu\t   712\t1");
}

TEST_F(Historia, StriimiSaaNytKomennonKunTapahtumatLahtevat) {
  ASSERT_NE(Kirjaava_Ikkuna(&toinen_ikkuna), nullptr);
  striimi_ikkuna = toinen_ikkuna;
  // An open stream window alone gets nothing; the event setting must be on too.
  striimi_tapahtumat = false;
  Aikatietue_Muuttui(karsina, 'V', K10_20_00, 5000, 0, 0, 0);
  pftest::Pump();
  EXPECT_TRUE(Ikkunan_Komennot(toinen_ikkuna).empty());
  striimi_tapahtumat = true;
  Aikatietue_Muuttui(karsina, 'V', K10_20_00, 5000, 0, 0, 0);
  pftest::Pump();
  const std::vector<Komento> komennot = Ikkunan_Komennot(toinen_ikkuna);
  ASSERT_EQ(komennot.size(), 1u);
  EXPECT_EQ(komennot[0].wParam, static_cast<WPARAM>((1 << 16) | 1855));
}

TEST_F(Historia, FisValiaikaVainSeuratuilleJaNumeroidulle) {
  ASSERT_NE(Kirjaava_Ikkuna(&toinen_ikkuna), nullptr);
  Sarja& s = sarjat[sarja];
  ASSERT_EQ(Lisaa_Valiaikapiste(sarja, 5000, 1), 0);
  ASSERT_EQ(Lisaa_Valiaikapiste(sarja, 7500, 1), 1);
  s.Intermedpoints = 2;
  // Point 0 has a number and point 1 has none, which is what the `numero` values 0 and 1 in the
  // cases choose between.
  s.IntermedTable[0].Numero = 7;
  s.IntermedTable[1].Numero = 0;
  Kilpailija& k = *kilpailijat[karsina];

  struct Tapaus {
    const char* nimi;
    bool monitori;
    std::uint32_t liputA, liputC, tila;
    // Index of the split point, not its number; 48 lies outside the table and must be rejected
    // without being read.
    int numero;
    int lisatty;
  };
  // A FIS class also needs the competitor's TILA_FIS_TARKISTUS, whereas a Ski Classic class queues
  // without it. That flag has no effect in an ordinary class, and nothing is queued while the
  // monitor is closed.
  const Tapaus tapaukset[] = {
      {"FisTarkistettu", true, SARJA_A_ON_FIS_SARJA, 0, TILA_FIS_TARKISTUS, 0, 1},
      {"FisTarkistamatta", true, SARJA_A_ON_FIS_SARJA, 0, 0, 0, 0},
      {"SkiClassic", true, 0, SARJA_C_SKI_CLASSIC, 0, 0, 1},
      {"TavallinenSarja", true, 0, 0, TILA_FIS_TARKISTUS, 0, 0},
      {"PisteellaEiNumeroa", true, SARJA_A_ON_FIS_SARJA, 0, TILA_FIS_TARKISTUS, 1, 0},
      {"PisteTaulunUlkopuolella", true, SARJA_A_ON_FIS_SARJA, 0, TILA_FIS_TARKISTUS, 48, 0},
      {"MonitoriKiinni", false, SARJA_A_ON_FIS_SARJA, 0, TILA_FIS_TARKISTUS, 0, 0},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    fis_monitori = t.monitori ? toinen_ikkuna : nullptr;
    s.LiputA = t.liputA;
    s.LiputC = t.liputC;
    k.Flags = t.tila;
    // The counter only tells how many were added, so it starts from zero for each case.
    fis_jonoon_lisatty = 0;
    Aikatietue_Muuttui(karsina, 'V', K10_20_00, 5000, 0, t.numero, 0);
    EXPECT_EQ(fis_jonoon_lisatty, t.lisatty);
  }
}

}  // namespace
