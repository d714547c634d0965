// Timing-point combo boxes and the split lists of the athlete card and the
// class page, in real combo and list boxes.
#include "splits/pistevalinnat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/lajiasetukset.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikapisteet.h"
#include "support/testikansio.h"

namespace {

// The parent needs no behaviour of its own, so each message goes to the default handler; the tests
// talk to the child controls directly.
LRESULT Ikkunaproseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// 10:00:00.
constexpr std::uint32_t LAHTO = 36000000;
// Ids of the two list boxes whose id is passed to the function that fills them. The combo takes
// 1200 in SetUp, and KIERROSAIKALISTA comes from a header because Tayta_Kierrosajat_Listaan gets
// the parent window alone and no list id. The ids must differ, since Rivit finds a box through
// GetDlgItem.
constexpr int VALIAIKALISTA = 1201;
constexpr int PISTELISTA = 1202;

// One entry as the user sees it and as the program reads it back. The defaulted equality compares
// both parts, so one EXPECT_EQ on two vectors checks order, count, text and item data together.
struct Alkio {
  std::string teksti;
  LPARAM data;
  bool operator==(const Alkio&) const = default;
};

// gtest finds this printer by argument-dependent lookup, so it has to stay in the namespace of
// Alkio. Without it a failed comparison would print the raw bytes of the struct.
void PrintTo(const Alkio& a, std::ostream* os) { *os << '"' << a.teksti << "\" " << a.data; }

// Gives each test a parent window with one combo and three list boxes, made without a sort style
// so that entries come back in the order they were added. The class builders below return the
// class index, or a value below 1 on failure, because an ASSERT can't be used in a function that
// returns a value; the calling test has to check it.
class Pistevalinnat : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // A failed ASSERT inside Kisatesti::SetUp only returns from that function, so the failure is
    // asked for here before any window is built on top of it.
    ASSERT_FALSE(HasFatalFailure());
    // Tests overwrite the default lap length and the finish channels, which are global. Both are
    // kept here and written back in TearDown, or one test's setting would leak into the next.
    kierrospituus_ = kierrosasetukset.Kierrospituus;
    std::memcpy(maali_portti_, Maali_Portti, sizeof maali_portti_);
    ikkuna_ = Luo_Testi_Ikkuna("PistevalinnatIkkuna", Ikkunaproseduuri, "Vantra", 800, 600);
    ASSERT_NE(ikkuna_, nullptr);
    combo_ = CreateWindowEx(0, "COMBOBOX", "", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 200, 300, ikkuna_,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(1200)), nullptr, nullptr);
    ASSERT_NE(combo_, nullptr);
    for (int id : {KIERROSAIKALISTA, VALIAIKALISTA, PISTELISTA})
      ASSERT_NE(CreateWindowEx(0, "LISTBOX", "", WS_CHILD, 0, 0, 400, 300, ikkuna_,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr),
                nullptr);
  }
  // gtest runs TearDown also after a fatal failure in SetUp, hence the null check. Destroying the
  // parent destroys its combo and list boxes as well.
  void TearDown() override {
    if (ikkuna_ != nullptr) DestroyWindow(ikkuna_);
    kierrosasetukset.Kierrospituus = kierrospituus_;
    std::memcpy(Maali_Portti, maali_portti_, sizeof maali_portti_);
    Kisatesti::TearDown();
  }

  // Reads the box back through messages, in box order. CB_GETLBTEXT takes no buffer length, so a
  // text with its NUL has to fit the 128 bytes here.
  std::vector<Alkio> Valinnat() const {
    std::vector<Alkio> v;
    const auto n = static_cast<int>(SendMessage(combo_, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char t[128] = "";
      SendMessage(combo_, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t));
      v.push_back({t, SendMessage(combo_, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)});
    }
    return v;
  }
  std::vector<std::string> Tekstit() const {
    std::vector<std::string> v;
    for (const Alkio& a : Valinnat()) v.push_back(a.teksti);
    return v;
  }
  // With nothing selected CB_GETCURSEL gives CB_ERR, which is -1; the case tables below use -1 in
  // that sense.
  int Valittu() const { return static_cast<int>(SendMessage(combo_, CB_GETCURSEL, 0, 0)); }

  std::vector<Alkio> Rivit(int id) const {
    HWND lista = GetDlgItem(ikkuna_, id);
    std::vector<Alkio> v;
    const auto n = static_cast<int>(SendMessage(lista, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char t[256] = "";
      SendMessage(lista, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t));
      v.push_back({t, SendMessage(lista, LB_GETITEMDATA, static_cast<WPARAM>(i), 0)});
    }
    return v;
  }
  int Valittu_Rivi(int id) const { return static_cast<int>(SendMessage(GetDlgItem(ikkuna_, id), LB_GETCURSEL, 0, 0)); }

  // A class with split points at the distances.
  static int Pistesarja(const char* koodi, const std::vector<std::int32_t>& pisteet, std::uint32_t matka) {
    const int s = Tee_Testisarja(koodi);
    if (s < 1) return s;
    for (std::int32_t m : pisteet) Lisaa_Valiaikapiste(s, m, 1);
    // The count is set by hand to match the points just added. An empty list of distances adds no
    // point and gives a count of 0, a class with the finish alone.
    sarjat[s].Intermedpoints = static_cast<std::uint8_t>(pisteet.size());
    sarjat[s].Distance = matka;
    sarjat[s].Precision = '>';
    return s;
  }
  // A lap race of n laps.
  static int Kierrossarja(const char* koodi, int kierroksia, std::uint32_t eka, std::uint32_t muut,
                          std::uint32_t vika) {
    const int s = Tee_Testisarja(koodi);
    if (s < 1) return s;
    sarjat[s].LiputA |= SARJA_A_KIERROSLASKENTA;
    sarjat[s].TotalLaps = static_cast<std::uint16_t>(kierroksia);
    sarjat[s].FirstLapLen = eka;
    sarjat[s].LapLength = muut;
    sarjat[s].LastLapLen = vika;
    // The first and last lap have their own lengths and the laps between share one: 4 laps of
    // 1000, 2000 and 500 give 1000 + 2 * 2000 + 500 = 5500 m. The formula needs at least two laps.
    sarjat[s].Distance = eka + muut * static_cast<std::uint32_t>(kierroksia - 2) + vika;
    sarjat[s].Precision = '>';
    return s;
  }
  // A Hyrox class of the phases, 1000 m a run; with laps, counted by laps.
  static int Hyroxsarja(int vaiheita, int kierroksia = 0) {
    const int s = Tee_Testisarja("HYROX");
    if (s < 1) return s;
    sarjat[s].Sporttype_Family = LAJI_HYROX;
    sarjat[s].Lajin_Tietuetyyppi = TIETUETYYPPI_HYROX;
    sarjat[s].HyroxPhase = static_cast<std::uint16_t>(vaiheita);
    // Distance holds a single run, not the whole race. Precision is left alone here, unlike in the
    // other two builders, so a test that reads times sets it itself.
    sarjat[s].Distance = 1000;
    if (kierroksia > 0) {
      sarjat[s].LiputA |= SARJA_A_KIERROSLASKENTA;
      sarjat[s].TotalLaps = static_cast<std::uint16_t>(kierroksia);
    }
    return s;
  }
  static int Kilpailija(int sarja, int numero) {
    const int k = Lisaa_Kilpailija(sarja, numero, "Testi", 0);
    if (k >= 0) kilpailijat[k]->Starttime = LAHTO;
    return k;
  }

  HWND ikkuna_ = nullptr;
  HWND combo_ = nullptr;
  int kierrospituus_ = 0;
  char maali_portti_[sizeof Maali_Portti] = {};
};

// ---- Item data ------------------------------------------------------------------------------

TEST(Pisteen_Data, NumeroJaMatkaPurkautuvat) {
  struct Tapaus {
    LPARAM data;
    int numero;
    std::int32_t matka;
  };
  // The low 20 bits hold the distance and the bits above them the number: 0x300BBA is 3 and
  // 0x00BBA = 3002. Split points are stored counting down from 4096, so 4095 reads as 4096 - 4095
  // = 1 and 4011 as 85, while 4010 and below, the finish code 4000 among them, are read as they
  // stand.
  const Tapaus tapaukset[] = {
      {0, 0, 0},                        // the start
      {0xFFF003E8, 1, 1000},            // 4095: split point 1
      {0xFFE01388, 2, 5000},            // 4094: split point 2
      {0xFAB00000, 85, 0},              // 4011: still a split point
      {0xFAA00064, 4010, 100},          // 4010: a lap number as it stands
      {0xFA00423F + 0xF0000, 4000, 999999},  // the finish
      {0x300BBA, 3, 3002},              // lap or station 3, 3002 m
  };
  for (const Tapaus& t : tapaukset) {
    EXPECT_EQ(Pisteen_Numero(t.data), t.numero) << std::hex << t.data;
    EXPECT_EQ(Pisteen_Matka(t.data), t.matka) << std::hex << t.data;
  }
  // The packer takes the stored code, not the split point number: the caller passes 4095 for point
  // 1. The finish distance 999999 is 0xF423F and still fits in 20 bits.
  EXPECT_EQ(Pisteen_Data(4095, 1000), 0xFFF003E8);
  EXPECT_EQ(Pisteen_Data(PISTE_MAALI, MATKA_MAALI), 0xFA0F423F);
}

// ---- Combo boxes ----------------------------------------------------------------------------

TEST_F(Pistevalinnat, YhdistetytMatkatLahdostaMaaliin) {
  const std::int32_t matkat[] = {0, 1000, 2500, 999999};
  EXPECT_EQ(Tayta_Matkavalinta(combo_, matkat, 0, 4, 999999), 0);
  // The code follows the index in the array: index 1 gets 4094 and index 2 gets 4093, which read
  // back as numbers 2 and 3. The distance 999999 marks the finish, so it gets the text and the
  // code 4000 instead of the next code down.
  const std::vector<Alkio> odotettu = {
      {"Lähtö", 0}, {"1.0 km", 0xFFE003E8}, {"2.5 km", 0xFFD009C4}, {"Maali", 0xFA0F423F}};
  EXPECT_EQ(Valinnat(), odotettu);
  EXPECT_EQ(Valittu(), 3);
  EXPECT_EQ(Pisteen_Matka(Valitun_Alkion_Data(combo_)), 999999);

  // From the second entry on: the start is left out, an absent distance selects the first.
  Tayta_Matkavalinta(combo_, matkat, 1, 4, 1234);
  EXPECT_EQ(Tekstit(), (std::vector<std::string>{"1.0 km", "2.5 km", "Maali"}));
  EXPECT_EQ(Valittu(), 0);
  // The entry is now first in the box, yet its code is still 4094, because it comes from index 1
  // of the array and not from the position in the box.
  EXPECT_EQ(Valitun_Alkion_Data(combo_), 0xFFE003E8);

  // An empty slice leaves the box empty and nothing selected.
  Tayta_Matkavalinta(combo_, matkat, 2, 2, 0);
  EXPECT_TRUE(Valinnat().empty());
  // -1 stands for no selection. It can't be mistaken for an entry, since codes such as 0xFFE003E8
  // stay positive in a 64-bit LPARAM.
  EXPECT_EQ(Valitun_Alkion_Data(combo_), -1);
}

// A station count from a damaged file or a peer lists no more stations than
// a class can have.
TEST_F(Pistevalinnat, LiianSuuriAsemamaaraRajataan) {
  const int s = Hyroxsarja(30000, 2);
  ASSERT_GE(s, 1);
  // 30000 phases give the same 16 entries as the 8 phases of the next test.
  EXPECT_EQ(Tayta_Pistevalinta(combo_, s, 0), 16);
  EXPECT_EQ(Tekstit().back(), "Maali");
}

TEST_F(Pistevalinnat, HyroxinAsematSisaanJaUlos) {
  const int s = Hyroxsarja(8, 2);
  ASSERT_GE(s, 1);

  // The result counts entries here: the start, an In and an Out for stations 1 to 7, and the
  // finish make 1 + 14 + 1 = 16. The eighth phase gets no pair of its own; the finish closes the
  // list.
  EXPECT_EQ(Tayta_Pistevalinta(combo_, s, 0), 16);
  const std::vector<std::string> odotettu = {"Lähtö", "1 In",  "1 Out", "2 In",  "2 Out", "3 In",  "3 Out", "4 In",
                                             "4 Out", "5 In",  "5 Out", "6 In",  "6 Out", "7 In",  "7 Out", "Maali"};
  EXPECT_EQ(Tekstit(), odotettu);
  const std::vector<Alkio> v = Valinnat();
  ASSERT_EQ(v.size(), 16u);
  // Station 3 lies after three runs of 1000 m. Out adds 2 m to the distance, which keeps the two
  // entries of one station apart in their item data.
  EXPECT_EQ(v[5].data, 0x300BB8);   // 3 In: station 3, 3000 m
  EXPECT_EQ(v[6].data, 0x300BBA);   // 3 Out: 3002 m
  // The finish carries the class's Distance field, here the 1000 m of one run, not the length of
  // the race.
  EXPECT_EQ(v[15].data, 0xFA0003E8);
  EXPECT_EQ(Valittu(), 0);
  // The selection is an entry index.
  Tayta_Pistevalinta(combo_, s, 6);
  EXPECT_EQ(Valittu(), 6);
}

TEST_F(Pistevalinnat, ValiaikapisteetJaValinta) {
  const int s = Pistesarja("H21", {2500, 5000, 7500}, 10000);
  ASSERT_GE(s, 1);
  // For split points the result is the number of points, 3, though the box has five entries with
  // the start and the finish. The third argument is a point number, so 2 selects the 5.0 km entry.
  EXPECT_EQ(Tayta_Valiaikapistevalinta(combo_, s, 2, true), 3);
  const std::vector<Alkio> odotettu = {{"Lähtö", 0},
                                       {"2.5 km", 0xFFF009C4},
                                       {"5.0 km", 0xFFE01388},
                                       {"7.5 km", 0xFFD01D4C},
                                       {"Maali", 0xFA002710}};
  EXPECT_EQ(Valinnat(), odotettu);
  EXPECT_EQ(Valittu(), 2);
  EXPECT_EQ(Pisteen_Numero(Valitun_Alkion_Data(combo_)), 2);

  struct Tapaus {
    int valinta;
    bool lahto;
    int valittu;
  };
  // With the start in the box, point n sits at index n; without it each entry moves up one, so
  // point 3 is at index 2 and the finish at 3. An unknown number such as 99 falls back to the
  // start when that is listed and otherwise leaves nothing selected.
  const Tapaus tapaukset[] = {{PISTE_MAALI, true, 4}, {0, true, 0}, {99, true, 0}, {3, false, 2}, {99, false, -1},
                              {PISTE_MAALI, false, 3}};
  for (const Tapaus& t : tapaukset) {
    Tayta_Valiaikapistevalinta(combo_, s, t.valinta, t.lahto);
    EXPECT_EQ(Valittu(), t.valittu) << t.valinta << ' ' << t.lahto;
  }
  // Always with the start through the class's own filler.
  EXPECT_EQ(Tayta_Pistevalinta(combo_, s, 1), 3);
  EXPECT_EQ(Valinnat(), odotettu);
  EXPECT_EQ(Valittu(), 1);
}

TEST_F(Pistevalinnat, MetreinaJaIlmanPistetaulua) {
  const int s = Pistesarja("M", {750}, 1500);
  ASSERT_GE(s, 1);
  sarjat[s].LiputA |= SARJA_A_MATKAT_METREINA;
  Tayta_Valiaikapistevalinta(combo_, s, 1, false);
  EXPECT_EQ(Tekstit(), (std::vector<std::string>{"750 m", "Maali"}));

  const int ilman = Tee_Testisarja("ILMAN");
  ASSERT_GE(ilman, 1);
  sarjat[ilman].Distance = 5000;
  // A class with no split points still gets its finish entry, with the class distance 5000 =
  // 0x1388 in the item data.
  EXPECT_EQ(Tayta_Valiaikapistevalinta(combo_, ilman, PISTE_MAALI, false), 0);
  EXPECT_EQ(Valinnat(), (std::vector<Alkio>{{"Maali", 0xFA001388}}));
  EXPECT_EQ(Valittu(), 0);
}

TEST_F(Pistevalinnat, KierroksetLoppumatkoittain) {
  struct Tapaus {
    const char* nimi;
    int kierrostyyppi;
    int alalaji;
    std::vector<std::string> tekstit;
    LPARAM toinen;
    int paluu;
  };
  // Entries stand at the distance where each lap ends. The ordinary class adds up 1000, 3000 and
  // 5000; lap type 5 repeats the first lap's length, 1000, 2000 and 3000. The backyard case
  // repeats the class distance, 6706 and 13412 m, and its three laps match Teamsize 3, not the 4
  // in TotalLaps. The column toinen is the item data of entry 2: lap 2 in the high bits, its end
  // distance below.
  const Tapaus tapaukset[] = {
      {"tavallinen", 0, 0, {"Lähtö", "1.0 km", "3.0 km", "5.0 km", "Maali"}, 0x200BB8, 4},
      {"ekan pituus", 5, 0, {"Lähtö", "1.0 km", "2.0 km", "3.0 km", "Maali"}, 0x2007D0, 4},
      {"backyard", 0, ALALAJI_BACKYARD_ULTRA, {"Lähtö", "6.706 km", "13.412 km", "Maali"}, 0x203464, 3},
  };
  for (const Tapaus& t : tapaukset) {
    const int s = Kierrossarja(t.nimi, 4, 1000, 2000, 500);
    ASSERT_GE(s, 1);
    sarjat[s].LiputD |= static_cast<std::uint32_t>(t.kierrostyyppi) << SARJA_D_KIERROSKISATYYPPI_SIIRTO;
    sarjat[s].Sporttype_Discipline = static_cast<std::uint8_t>(t.alalaji);
    if (t.alalaji == ALALAJI_BACKYARD_ULTRA) {
      sarjat[s].Distance = 6706;
      sarjat[s].Teamsize = 3;
    }
    EXPECT_EQ(Tayta_Pistevalinta(combo_, s, PISTE_MAALI), t.paluu) << t.nimi;
    EXPECT_EQ(Tekstit(), t.tekstit) << t.nimi;
    const std::vector<Alkio> v = Valinnat();
    ASSERT_GE(v.size(), 3u);
    EXPECT_EQ(v[2].data, t.toinen) << t.nimi;
    EXPECT_EQ(Pisteen_Numero(v.back().data), PISTE_MAALI);
    // The finish was asked for, yet in a lap class the first entry is the one expected to be
    // selected.
    EXPECT_EQ(Valittu(), 0) << t.nimi;
  }
}

TEST_F(Pistevalinnat, KierrosvalintaMuulleKuinKierroskisalle) {
  const int s = Pistesarja("H21", {2500}, 5000);
  ASSERT_GE(s, 1);
  // A class without lap counting lists neither laps nor its split point at 2500 m, just the two
  // ends, and here the finish is selected.
  EXPECT_EQ(Tayta_Kierrosvalinta(combo_, s, true), 0);
  EXPECT_EQ(Valinnat(), (std::vector<Alkio>{{"Lähtö", 0}, {"Maali", 0xFA001388}}));
  EXPECT_EQ(Valittu(), 1);
  Tayta_Kierrosvalinta(combo_, s, false);
  EXPECT_EQ(Tekstit(), (std::vector<std::string>{"Maali"}));
  EXPECT_EQ(Valittu(), 0);
}

TEST_F(Pistevalinnat, PisteenValintaTekstista) {
  const int s = Pistesarja("H21", {2500, 5000}, 10000);
  ASSERT_GE(s, 1);
  Tayta_Valiaikapistevalinta(combo_, s, 0, true);
  struct Tapaus {
    std::int32_t haku;
    int paluu;
    int valittu;
  };
  // The distance is turned into the text of an entry and looked up; the result is the distance
  // held in that entry's item data, which is why the finish gives 10000. The 2500 case comes last
  // because the checks after the loop expect its selection, index 1, to remain.
  const Tapaus tapaukset[] = {{5000, 5000, 2}, {PISTE_MAALI, 10000, 3}, {0, 0, 0}, {2500, 2500, 1}};
  for (const Tapaus& t : tapaukset) {
    EXPECT_EQ(Valitse_Piste_Yhdistelmaan(combo_, t.haku, false), t.paluu) << t.haku;
    EXPECT_EQ(Valittu(), t.valittu) << t.haku;
  }
  // An absent text keeps the selection.
  EXPECT_EQ(Valitse_Piste_Yhdistelmaan(combo_, 1234, false), -1);
  // With the flag set the search is for a text in metres, which the box, filled in kilometres,
  // doesn't hold.
  EXPECT_EQ(Valitse_Piste_Yhdistelmaan(combo_, 2500, true), -1);
  EXPECT_EQ(Valittu(), 1);
  // A negative item data is not given back.
  SendMessage(combo_, CB_SETITEMDATA, 2, -5);
  EXPECT_EQ(Valitse_Piste_Yhdistelmaan(combo_, 5000, false), -1);

  sarjat[s].LiputA |= SARJA_A_MATKAT_METREINA;
  // The box has to be filled again after the unit changes, because the lookup goes by text. This
  // also replaces the item data spoilt above.
  Tayta_Valiaikapistevalinta(combo_, s, 0, true);
  EXPECT_EQ(Valitse_Piste_Yhdistelmaan(combo_, 5000, true), 5000);
  EXPECT_EQ(Valittu(), 2);
}

// ---- Laps page ------------------------------------------------------------------------------

TEST_F(Pistevalinnat, KierrosajatRiveittain) {
  const int s = Kierrossarja("K", 3, 400, 400, 400);
  ASSERT_GE(s, 1);
  const int k = Kilpailija(s, 1);
  const int nopeampi = Kilpailija(s, 2);
  ASSERT_GE(k, 0);
  ASSERT_GE(nopeampi, 0);
  ASSERT_GE(Aseta_Aikatietue(k, 1, LAHTO + 60000, AT_KIERROS), 0);
  ASSERT_GE(Aseta_Aikatietue(k, 2, LAHTO + 125000, AT_KIERROS), 0);
  ASSERT_GE(Aseta_Aikatietue(nopeampi, 2, LAHTO + 120000, AT_KIERROS), 0);
  // The last lap from the finish time.
  kilpailijat[k]->Finishtime = LAHTO + 190000;
  kilpailijat[k]->Totaltime = 190000;
  kilpailijat[k]->Rank = 1;

  EXPECT_EQ(Tayta_Kierrosajat_Listaan(ikkuna_, k, -1), 3);
  // The columns are lap, clock time, time from the start, place, lap time and speed. Lap 1 is 400
  // m in 60 s, 6.67 m/s. Lap 2 takes 125 - 60 = 65 s, 6.15 m/s, and is second because the other
  // runner passed at 120 s. Lap 3 has no record of its own: 190 - 125 gives 65 s, and its place is
  // the Rank field.
  const std::vector<Alkio> odotettu = {
      {"  1\t10.01.00,000\t 1.00,0\t1\t 1.00,0\t  6.67 m/s", 1},
      {"  2\t10.02.05,000\t 2.05,0\t2\t 1.05,0\t  6.15 m/s", 2},
      {"  3(M)\t10.03.10,000\t 3.10,0\t1\t 1.05,0\t  6.15 m/s", 3},
  };
  EXPECT_EQ(Rivit(KIERROSAIKALISTA), odotettu);
  EXPECT_EQ(Valittu_Rivi(KIERROSAIKALISTA), 2);
  Tayta_Kierrosajat_Listaan(ikkuna_, k, 0);
  EXPECT_EQ(Rivit(KIERROSAIKALISTA).size(), 3u);
  EXPECT_EQ(Valittu_Rivi(KIERROSAIKALISTA), 0);
}

TEST_F(Pistevalinnat, PituudetonKierrosPuuttuuJaMaaliriviKunViimeinenPuuttuu) {
  // Lap 2 and the last lap have no length, and there is no default length.
  const int s = Kierrossarja("K", 3, 400, 0, 0);
  ASSERT_GE(s, 1);
  // The default has to be zero here, or it would stand in for the missing lengths and lap 2 would
  // be listed.
  kierrosasetukset.Kierrospituus = 0;
  const int k = Kilpailija(s, 1);
  ASSERT_GE(k, 0);
  ASSERT_GE(Aseta_Aikatietue(k, 1, LAHTO + 60000, AT_KIERROS), 0);
  ASSERT_GE(Aseta_Aikatietue(k, 2, LAHTO + 125000, AT_KIERROS), 0);
  kilpailijat[k]->Finishtime = LAHTO + 190000;
  kilpailijat[k]->Totaltime = 190000;
  kilpailijat[k]->Rank = 4;

  EXPECT_EQ(Tayta_Kierrosajat_Listaan(ikkuna_, k, -1), 1);
  const std::vector<Alkio> odotettu = {
      {"  1\t10.01.00,000\t 1.00,0\t1\t 1.00,0\t  6.67 m/s", 1},
      {"  3(m)\t10.03.10,000\t 3.10,0\t4", PISTE_MAALI},
  };
  EXPECT_EQ(Rivit(KIERROSAIKALISTA), odotettu);
  // The argument -1 selects the last lap row, not the last row of the box: the finish row below it
  // stays unselected.
  EXPECT_EQ(Valittu_Rivi(KIERROSAIKALISTA), 0);

  // The default length of the settings stands in for the missing ones.
  kierrosasetukset.Kierrospituus = 500;
  // Now all three laps have a length, so lap 2 appears with 500 m / 65 s = 7.69 m/s.
  EXPECT_EQ(Tayta_Kierrosajat_Listaan(ikkuna_, k, -1), 3);
  const std::vector<Alkio> v = Rivit(KIERROSAIKALISTA);
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v[1].teksti, "  2\t10.02.05,000\t 2.05,0\t1\t 1.05,0\t  7.69 m/s");
}

TEST_F(Pistevalinnat, KierrosIlmanEdellistaEiSaaKierrosaikaa) {
  const int s = Kierrossarja("K", 3, 400, 400, 400);
  ASSERT_GE(s, 1);
  const int k = Kilpailija(s, 1);
  ASSERT_GE(k, 0);
  // Lap 1 was missed: lap 2 has no lap time of its own.
  ASSERT_GE(Aseta_Aikatietue(k, 2, LAHTO + 125000, AT_KIERROS), 0);
  // The result is the number of the last lap listed, not a count of rows: lap 2 alone gives 2.
  EXPECT_EQ(Tayta_Kierrosajat_Listaan(ikkuna_, k, -1), 2);
  EXPECT_EQ(Rivit(KIERROSAIKALISTA),
            (std::vector<Alkio>{{"  2\t10.02.05,000\t 2.05,0\t1\t\t ---.-- m/s", 2}}));
}

// ---- Splits page ----------------------------------------------------------------------------

TEST_F(Pistevalinnat, ValiajatSakkoineenLaskevassaMatkajarjestyksessa) {
  const int s = Pistesarja("AMP", {2500, 5000}, 7500);
  ASSERT_GE(s, 1);
  sarjat[s].Sporttype_Family = LAJI_AIKA_JA_SAKOT;
  sarjat[s].Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
  ASSERT_GE(Lisaa_Ammuntapaikka(s, 2000, 1), 0);
  ASSERT_GE(Lisaa_Ammuntapaikka(s, 4000, 1), 0);
  sarjat[s].ClassPenaltyPoints = 2;
  const int k = Kilpailija(s, 1);
  ASSERT_GE(k, 0);
  ASSERT_GE(Aseta_Sakkotietue(k, 2000, 2, 0), 0);
  ASSERT_GE(Aseta_Sakkokierros(k, 2000, LAHTO + 300000), 0);
  ASSERT_GE(Aseta_Sakkokierros(k, 4000, LAHTO + 700000), 0);
  ASSERT_GE(Aseta_Aikatietue(k, 2500, LAHTO + 480000, AT_VALIAIKA), 0);
  // Faster than the gross time but slower than the net one.
  const int toinen = Kilpailija(s, 2);
  ASSERT_GE(toinen, 0);
  ASSERT_GE(Aseta_Aikatietue(toinen, 2500, LAHTO + 570000, AT_VALIAIKA), 0);
  kilpailijat[k]->Finishtime = LAHTO + 1200000;
  kilpailijat[k]->Totaltime = 1200000;
  kilpailijat[k]->Rank = 1;

  // The rows fall in distance, with the finish last. In the item data the high word is a letter
  // for the kind of row and the low word an index, or 4000 for the finish. Two misses at 2000 m
  // add two minutes, so 8.00,0 becomes 10.00,0 at 2500 m; the other runner's 9.30 lies between the
  // two and pushes this one to second place. At 4000 m no misses were recorded, so the row shows a
  // dash and the running total 2.
  EXPECT_EQ(Tayta_Valiajat_Listaan(ikkuna_, VALIAIKALISTA, k, 0, 60), 1);
  const std::vector<Alkio> odotettu = {
      {"   5.000", 'V' * 65536 + 1},
      {"   4.000\t10:11:40\t+sk\t+2", 'G' * 65536 + 1},
      {"   4.000\t-\t-\t2", 'B' * 65536 + 1},
      {"   2.500\t10:08:00.000\t 8.00,0\t 10.00,0\t2", 'V' * 65536 + 0},
      {"   2.000\t-\t2\t2", 'B' * 65536 + 0},
      {"   2.000\t10:05:00\t+sk\t+1", 'G' * 65536 + 0},
      {"   7.500\t10:20:00.000\t 20.00,0\t 22.00,0\t1", 'F' * 65536 + 4000},
  };
  EXPECT_EQ(Rivit(VALIAIKALISTA), odotettu);
  EXPECT_EQ(Valittu_Rivi(VALIAIKALISTA), 0);
}

TEST_F(Pistevalinnat, HyroxinAsemarivitJaPisteetonSarja) {
  const int s = Hyroxsarja(2);
  ASSERT_GE(s, 1);
  sarjat[s].Precision = '>';
  // A count without a table is cleared.
  sarjat[s].Intermedpoints = 3;
  const int k = Kilpailija(s, 1);
  ASSERT_GE(k, 0);
  ASSERT_GE(Aseta_Aikatietue(k, 1000, LAHTO + 240000, AT_ASEMALLE), 0);
  ASSERT_GE(Aseta_Aikatietue(k, 1000, LAHTO + 360000, AT_ASEMALTA), 0);
  // This record holds a duration, 30 s of penalty, where the two before it hold clock times. It
  // goes on top of the Out time alone: 6.00,0 becomes 6.30,0.
  ASSERT_GE(Aseta_Aikatietue(k, 1000, 30000, AT_ASEMASAKKO), 0);
  kilpailijat[k]->Finishtime = LAHTO + 900000;
  kilpailijat[k]->Totaltime = 900000;

  EXPECT_EQ(Tayta_Valiajat_Listaan(ikkuna_, VALIAIKALISTA, k, 1, 0), 0);
  EXPECT_EQ(sarjat[s].Intermedpoints, 0);
  // No finish line without split points.
  const std::vector<Alkio> odotettu = {
      {"   1.000:O\t10.06.00,000\t 6.00,0\t 6.30,0", 'O' * 65536 + 1},
      {"   1.000:I\t10.04.00,000\t 4.00,0", 'I' * 65536 + 1},
  };
  EXPECT_EQ(Rivit(VALIAIKALISTA), odotettu);
  EXPECT_EQ(Valittu_Rivi(VALIAIKALISTA), 1);
}

TEST_F(Pistevalinnat, PuolenyonYliKulunutAika) {
  const int s = Pistesarja("YO", {2500}, 5000);
  ASSERT_GE(s, 1);
  const int k = Kilpailija(s, 1);
  ASSERT_GE(k, 0);
  // Started at 23:50, the split at 00:05 the next day.
  kilpailijat[k]->Starttime = 85800000;
  // 300000 is less than the start time, so a day is added: 300000 + 86400000 - 85800000 = 900000
  // ms, 15 minutes.
  ASSERT_GE(Aseta_Aikatietue(k, 2500, 300000, AT_VALIAIKA), 0);
  EXPECT_EQ(Tayta_Valiajat_Listaan(ikkuna_, VALIAIKALISTA, k, 0, 0), 0);
  EXPECT_EQ(Rivit(VALIAIKALISTA),
            (std::vector<Alkio>{{"   2.500\t0:05:00.000\t 15.00,0\t 15.00,0\t1", 'V' * 65536 + 0}}));
}

// ---- Class page -----------------------------------------------------------------------------

TEST_F(Pistevalinnat, SarjanValiaikapistelista) {
  const int s = Pistesarja("FIS", {2500, 5000}, 7500);
  ASSERT_GE(s, 1);
  sarjat[s].LiputA |= SARJA_A_ON_FIS_SARJA;
  Valiaikapiste* p = sarjat[s].IntermedTable;
  p[0].Liput = VALIAIKAPISTE_PIILOSSA;
  p[0].Numero = 2;
  p[0].Nopein = 0;
  p[0].Hitain = 86400000;
  p[1].Kanavat[0] = 'V';
  p[1].Kanavat[1] = '1';
  p[1].Kanavat[2] = 7;
  p[1].Numero = 3;
  p[1].Nopein = 300000;
  p[1].Hitain = 900000;
  sarjat[s].ClassFastetsTime = 0;
  sarjat[s].ClassSlowestTime = 5400000;
  // The copy covers the whole array, so no channel of an earlier setting stays behind the two
  // letters.
  std::memcpy(Maali_Portti, "N1\0\0\0\0\0\0\0", sizeof Maali_Portti);

  EXPECT_EQ(Tayta_Valiaikapistelista(ikkuna_, s, PISTELISTA), 2);
  const std::vector<Alkio> odotettu = {
      {"  2.500 km\t \t    \t -- \t == ", 0},
      {"  5.000 km\tX\tV1  \t0:05:00\t0:15:00\t3", 1},
      {"  7.500 km\tX\tN1  \t -- \t1:30:00", 4000},
  };
  // A hidden point has a blank instead of X and shows no FIS number, although one is set. A
  // fastest time of 0 prints as --, a slowest time of a full day as ==, and the channel byte 7 as
  // a blank.
  EXPECT_EQ(Rivit(PISTELISTA), odotettu);

  // Metres, and a class without a usable distance.
  sarjat[s].LiputA |= SARJA_A_MATKAT_METREINA;
  sarjat[s].LiputA &= ~SARJA_A_ON_FIS_SARJA;
  sarjat[s].Distance = 1;
  // A slowest time of 0 prints as == too, just like a full day. The distance of 1 m gives way to
  // the word MAALI.
  sarjat[s].ClassSlowestTime = 0;
  Tayta_Valiaikapistelista(ikkuna_, s, PISTELISTA);
  const std::vector<Alkio> metreina = {
      {"2500 m\t \t    \t -- \t == ", 0},
      {"5000 m\tX\tV1  \t0:05:00\t0:15:00", 1},
      {"MAALI\tX\tN1  \t -- \t == ", 4000},
  };
  EXPECT_EQ(Rivit(PISTELISTA), metreina);
}

// A full list of finish channels has no terminating NUL: only its first four are read.
TEST_F(Pistevalinnat, TaysiMaalikanavalista) {
  const int s = Pistesarja("H21", {}, 5000);
  ASSERT_GE(s, 1);
  std::memcpy(Maali_Portti, "ABCDEFGHIJ", sizeof Maali_Portti);
  EXPECT_EQ(Tayta_Valiaikapistelista(ikkuna_, s, PISTELISTA), 0);
  EXPECT_EQ(Rivit(PISTELISTA), (std::vector<Alkio>{{"  5.000 km\tX\tABCD\t -- \t == ", 4000}}));
}

}  // namespace
