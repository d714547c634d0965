// The lap-count window run for real: competitors of the ticked classes, laps
// recorded with F6 (the hot key) or the button at the competition clock's
// time, the laps shown sliding with the laps run, the current competitor
// moved with the arrows and after each lap, refused laps, two windows with
// their own lists, and the lap-limit fields.
#include "frame/kierroslaskenta.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ajanoton_paaikkuna.h"
#include "competitors/kortin_sivut.h"
#include "competitors/urheilijakortti.h"
#include "platform/dialog.h"
#include "platform/listview.h"
#include "platform/testing.h"
#include "platform/updown.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/lajiasetukset.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tulostus.h"
#include "racedata/yhteiset.h"
#include "splits/aikatietueet.h"
#include "support/testikansio.h"
#include "timing/kisakello.h"

namespace {

constexpr std::int32_t KLO_10 = 36'000'000;

SYSTEMTIME kello{};
void Lue_Kello(SYSTEMTIME* aika) { *aika = kello; }
void Ei_Odota(DWORD) {}

void Aseta_Kello(std::int32_t ms) {
  kello = SYSTEMTIME{};
  kello.wYear = 2026;
  kello.wMonth = 6;
  kello.wDay = 13;
  kello.wHour = static_cast<WORD>(ms / 3'600'000);
  kello.wMinute = static_cast<WORD>(ms / 60'000 % 60);
  kello.wSecond = static_cast<WORD>(ms / 1000 % 60);
  kello.wMilliseconds = static_cast<WORD>(ms % 1000);
}

class Kierroslaskenta : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Rekisteroi_Kierroslaskentadialogi();
    Aseta_Kisakellon_Lahde(Lue_Kello, Ei_Odota);
    Aseta_Kello(KLO_10);
    AIKAERO = 0;
    nayttomaara_ = kierrosasetukset.Nayttomaara;
    kierrosasetukset.Nayttomaara = 4;
    tarkkuus_ = Seurantatarkkuus;
    Seurantatarkkuus = '=';
    viimeisin_ = viimeisin_sarja;
    paaikkuna = Luo_Testi_Ikkuna("KierrosPaaikkuna", Ajanoton_Paaikkunan_Proseduuri, "Vantra", 800, 500);
    ASSERT_TRUE(IsWindow(paaikkuna));
    a10_ = Luokka("A10", 10);
    b6_ = Luokka("B6", 6);
    for (int numero : {1, 2, 3}) a_.push_back(Uusi(a10_, numero));
    for (int numero : {21, 22}) b_.push_back(Uusi(b6_, numero));
  }
  void TearDown() override {
    for (HWND d : ikkunat_)
      if (IsWindow(d)) SendMessage(d, WM_CLOSE, 0, 0);
    pftest::Pump();
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    kierrosasetukset.Nayttomaara = nayttomaara_;
    Seurantatarkkuus = tarkkuus_;
    viimeisin_sarja = viimeisin_;
    Aseta_Kisakellon_Lahde(nullptr, nullptr);
    if (tulostaa_) {
      Vaihda_Tulostuskohde(EI_TULOSTETA);
      Sivu = sivu_;
    }
    Kisatesti::TearDown();
  }

  static int Luokka(const char* koodi, int kierroksia) {
    const int s = Tee_Testisarja(koodi);
    EXPECT_GT(s, 0);
    Sarja& r = sarjat[s];
    r.LiputA |= SARJA_A_KIERROSLASKENTA;
    r.TotalLaps = static_cast<std::uint16_t>(kierroksia);
    r.FirstLapLen = 400;
    r.LapLength = 400;
    r.LastLapLen = 400;
    r.Distance = static_cast<std::uint32_t>(400 * kierroksia);
    return s;
  }
  static int Uusi(int sarja, int numero) {
    const int k = Lisaa_Kilpailija(sarja, numero, ("Juoksija " + std::to_string(numero)).c_str(), 0);
    EXPECT_GE(k, 0);
    kilpailijat[k]->Starttime = KLO_10;
    return k;
  }
  HWND Avaa(int sarja) {
    HWND d = CreateDialogParam(GetModuleHandle(nullptr), "KIERROKSET", paaikkuna, DlgKierrokset, sarja);
    EXPECT_TRUE(IsWindow(d));
    ikkunat_.push_back(d);
    ShowWindow(d, SW_SHOW);
    pftest::Pump();
    return d;
  }
  // Ticks the classes and fetches their competitors.
  static void Hae(HWND d, std::initializer_list<int> luokat) {
    for (int s : luokat) CheckDlgButton(d, KL_LUOKKARUUTU + s, BST_CHECKED);
    pftest::Click(d, KL_HAE);
    pftest::Pump();
  }
  static void Ala_Siirry(HWND d, bool paalla) {
    CheckDlgButton(d, KL_ALA_SIIRRY, paalla ? BST_CHECKED : BST_UNCHECKED);
  }
  static void Tila(HWND d, int radio) {
    CheckRadioButton(d, KL_ETAPPIAIKA, KL_VALIAIKA, radio);
    pftest::Click(d, radio);
    pftest::Pump();
  }
  // A lap at the clock's time, by the F6 hot key or the button.
  static void Kierros(HWND d, std::int32_t aika, bool napilla = false) {
    Aseta_Kello(aika);
    if (napilla) pftest::Click(d, KL_KIERROS);
    else pftest::PressKey(d, VK_F6);
    pftest::Pump();
  }
  static void Nappain(HWND d, UINT vk, int kertaa = 1) {
    for (int i = 0; i < kertaa; ++i) pftest::PressKey(d, vk);
    pftest::Pump();
  }
  static HWND Lista(HWND d) { return GetDlgItem(d, KL_LISTA); }
  static std::string Solu(HWND d, int rivi, int sarake) {
    char t[64] = "";
    LVITEM i{};
    i.iSubItem = sarake;
    i.pszText = t;
    i.cchTextMax = sizeof t;
    SendMessage(Lista(d), LVM_GETITEMTEXT, static_cast<WPARAM>(rivi), reinterpret_cast<LPARAM>(&i));
    return t;
  }
  static std::vector<std::string> Rivi(HWND d, int rivi) {
    std::vector<std::string> r;
    for (int c = 0; SendMessage(Lista(d), LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(c), 0) > 0; ++c)
      r.push_back(Solu(d, rivi, c));
    return r;
  }
  static int Riveja(HWND d) { return static_cast<int>(SendMessage(Lista(d), LVM_GETITEMCOUNT, 0, 0)); }
  static std::string Teksti(HWND d, int id) {
    char t[64] = "";
    GetDlgItemText(d, id, t, sizeof t);
    return t;
  }
  static int Kierroksia(int k) { return kilpailijat[k]->Rounds; }
  // Printing goes to a print file of the test's own: whatever target an
  // earlier test left (the default printer of a start-up asks a file name
  // for its document) is not used.
  std::string Tulosta_Tiedostoon() {
    const std::string polku = Polku("tuloste.txt");
    tulostaa_ = true;
    sivu_ = Vaihda_Tulostuskohde(TULOSTUSTIEDOSTOON);
    Sivu = 64;
    tulostustiedosto = std::fopen(polku.c_str(), "wb");
    EXPECT_NE(tulostustiedosto, nullptr);
    std::memcpy(rivinloppu, "\r\n", 3);
    rivinlopun_pituus = 2;
    return polku;
  }

  int a10_ = 0, b6_ = 0;
  std::vector<int> a_, b_;
  std::vector<HWND> ikkunat_;
  int nayttomaara_ = 4;
  char tarkkuus_ = '>';
  int viimeisin_ = 0;
  bool tulostaa_ = false;
  int sivu_ = 64;
};

// With 4 lap columns the fifth lap of a 10-lap class slides the laps shown
// to start from lap 5; the cells are the split times from the start.
TEST_F(Kierroslaskenta, ViidesKierrosKymmenestaNayttaaKierroksestaViisi) {
  HWND d = Avaa(a10_);
  EXPECT_EQ(Teksti(d, KL_KIERROKSIA), "10");
  Hae(d, {a10_});
  ASSERT_EQ(Riveja(d), 3);
  Ala_Siirry(d, true);
  Tila(d, KL_VALIAIKA);
  for (int kierros = 1; kierros <= 4; ++kierros) Kierros(d, KLO_10 + kierros * 60'000, kierros % 2 == 0);
  EXPECT_EQ(Kierroksia(a_[0]), 4);
  EXPECT_EQ(Teksti(d, KL_ENSIMMAINEN), "1");
  EXPECT_EQ(Teksti(d, KL_VIESTI), "Uusi kierrosaika");
  EXPECT_EQ(Rivi(d, 0), (std::vector<std::string>{"  1  ", "Juoksija 1", " 1.00", " 2.00", " 3.00", " 4.00", "", "", "",
                                                   "", "", ""}));
  Kierros(d, KLO_10 + 5 * 60'000 + 30'000);
  EXPECT_EQ(Kierroksia(a_[0]), 5);
  EXPECT_EQ(Teksti(d, KL_ENSIMMAINEN), "5");
  // Laps 5 to 9 and the finish column "10:Maali".
  EXPECT_EQ(Rivi(d, 0), (std::vector<std::string>{"  1  ", "Juoksija 1", " 5.30", "", "", "", "", ""}));
  EXPECT_EQ(Rivi(d, 1), (std::vector<std::string>{"  2  ", "Juoksija 2", "", "", "", "", "", ""}));
  Tila(d, KL_ETAPPIAIKA);
  EXPECT_EQ(Solu(d, 0, 2), " 1.30");
  Tila(d, KL_ERO_EDELLISEEN);
  EXPECT_EQ(Solu(d, 0, 2), " 30");
  Tila(d, KL_OHITUSHETKI);
  EXPECT_EQ(Solu(d, 0, 2), "10.05.30");
  pftest::SavePicture(d, "kierroslaskenta");
}

// The sixth lap of a 6-lap class, recorded while the first lap shown is 1,
// is the finish, and the laps shown start from lap 3, so that the finish
// column is the last of the four.
TEST_F(Kierroslaskenta, KuudesKierrosKuudestaNayttaaKierroksestaKolme) {
  for (int kierros = 1; kierros <= 5; ++kierros)
    ASSERT_EQ(Lisaa_Kierros(b_[0], static_cast<std::uint32_t>(KLO_10 + kierros * 60'000)), 4);
  HWND d = Avaa(b6_);
  Hae(d, {b6_});
  ASSERT_EQ(Riveja(d), 2);
  Ala_Siirry(d, true);
  Tila(d, KL_VALIAIKA);
  EXPECT_EQ(Teksti(d, KL_ENSIMMAINEN), "1");
  EXPECT_EQ(Rivi(d, 0), (std::vector<std::string>{" 21  ", "Juoksija 21", " 1.00", " 2.00", " 3.00", " 4.00", " 5.00",
                                                   ""}));
  Kierros(d, KLO_10 + 6 * 60'000 + 500);
  EXPECT_EQ(Teksti(d, KL_VIESTI), "Uusi maaliaika");
  EXPECT_EQ(kilpailijat[b_[0]]->Finishtime, static_cast<std::uint32_t>(KLO_10 + 6 * 60'000 + 500));
  EXPECT_EQ(Teksti(d, KL_ENSIMMAINEN), "3");
  // Laps 3, 4 and 5, then "6:Maali" with the finish.
  EXPECT_EQ(Rivi(d, 0), (std::vector<std::string>{" 21  ", "Juoksija 21", " 3.00", " 4.00", " 5.00", " 6.00"}));
  // A lap column past the competitor's laps is empty; the finish column shows
  // the finish of one without laps too.
  kilpailijat[b_[1]]->Finishtime = KLO_10 + 7 * 60'000;
  pftest::Click(d, KL_VALIAIKA);
  pftest::Pump();
  EXPECT_EQ(Rivi(d, 1), (std::vector<std::string>{" 22  ", "Juoksija 22", "", "", "", " 7.00"}));
}

// A lap refused as too fast is told in the message field, and the current
// competitor stays: the next lap is still his.
TEST_F(Kierroslaskenta, LiianNopeaKierrosPitaaKilpailijan) {
  sarjat[a10_].FastestLap = 60'000;
  HWND d = Avaa(a10_);
  Hae(d, {a10_});
  Ala_Siirry(d, false);
  Kierros(d, KLO_10 + 70'000);
  EXPECT_EQ(Kierroksia(a_[0]), 1);
  Nappain(d, VK_UP);  // back from the second row to the first
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDNO);
  Kierros(d, KLO_10 + 100'000);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(Teksti(d, KL_VIESTI), "Liian nopea kierros");
  EXPECT_EQ(Kierroksia(a_[0]), 1);
  Kierros(d, KLO_10 + 140'000, true);
  EXPECT_EQ(Kierroksia(a_[0]), 2);
  EXPECT_EQ(Kierroksia(a_[1]), 0);
}

// Without "Älä siirry" a lap moves to the next row, and from the last row to
// the first. Down stops at the last row.
TEST_F(Kierroslaskenta, ViimeiseltaRiviltaSiirrytaanEnsimmaiselle) {
  HWND d = Avaa(a10_);
  Hae(d, {a10_});
  Ala_Siirry(d, false);
  Nappain(d, VK_DOWN, 3);
  Kierros(d, KLO_10 + 60'000);
  EXPECT_EQ(Kierroksia(a_[2]), 1);
  Kierros(d, KLO_10 + 61'000);
  EXPECT_EQ(Kierroksia(a_[0]), 1);
  Kierros(d, KLO_10 + 62'000);
  EXPECT_EQ(Kierroksia(a_[1]), 1);
  Ala_Siirry(d, true);
  Kierros(d, KLO_10 + 122'000);
  Kierros(d, KLO_10 + 182'000);
  EXPECT_EQ(Kierroksia(a_[2]), 3);
  EXPECT_EQ(Kierroksia(a_[0]), 1);
}

// Two windows keep their own competitors, sort order and current competitor.
TEST_F(Kierroslaskenta, KaksiIkkunaaPitaaOmatListansa) {
  HWND a = Avaa(a10_);
  Hae(a, {a10_});
  HWND b = Avaa(b6_);
  Hae(b, {b6_});
  ASSERT_EQ(Riveja(a), 3);
  ASSERT_EQ(Riveja(b), 2);
  pftest::ClickListColumn(Lista(b), 0);  // the bib column again: descending
  pftest::Pump();
  EXPECT_EQ(Solu(b, 0, 0), " 22  ");
  EXPECT_EQ(Solu(a, 0, 0), "  1  ");
  Ala_Siirry(a, true);
  Ala_Siirry(b, true);
  Kierros(a, KLO_10 + 60'000, true);
  Kierros(b, KLO_10 + 61'000, true);
  EXPECT_EQ(Kierroksia(a_[0]), 1);
  EXPECT_EQ(Kierroksia(b_[0]), 1);
  EXPECT_EQ(Riveja(a), 3);
  EXPECT_EQ(Riveja(b), 2);
  EXPECT_EQ(Solu(a, 2, 0), "  3  ");
  EXPECT_EQ(Solu(b, 1, 0), " 21  ");
  // One window holds the hot keys at a time: the one made active; closing it
  // frees them.
  SendMessage(a, WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_TRUE(pftest::HotKeyRegistered(a, KL_F6));
  EXPECT_FALSE(pftest::HotKeyRegistered(b, KL_F6));
  SendMessage(a, WM_CLOSE, 0, 0);
  pftest::Pump();
  EXPECT_FALSE(IsWindow(a));
  EXPECT_FALSE(pftest::HotKeyRegistered(a, KL_F6));
  EXPECT_EQ(Riveja(b), 2);
}

// Leaving a limit field changes only what was typed; an empty lap count
// changes nothing, a typed 0 clears the laps and both limits.
TEST_F(Kierroslaskenta, RajakentanJattaminenMuuttaaVainKirjoitetun) {
  sarjat[a10_].FastestLap = 60'000;
  sarjat[a10_].SlowestLap = 300'000;
  HWND d = Avaa(a10_);
  Hae(d, {a10_});
  auto poistu = [d](int id) {
    SendMessage(d, WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), reinterpret_cast<LPARAM>(GetDlgItem(d, id)));
  };
  pftest::TypeText(d, KL_KIERROKSIA, "");
  poistu(KL_NOPEIN);
  EXPECT_EQ(sarjat[a10_].TotalLaps, 10);
  EXPECT_EQ(sarjat[a10_].FastestLap, 60'000u);
  EXPECT_EQ(sarjat[a10_].SlowestLap, 300'000u);

  pftest::TypeText(d, KL_NOPEIN, "1.30");
  poistu(KL_NOPEIN);
  EXPECT_EQ(sarjat[a10_].FastestLap, 90'000u);
  EXPECT_EQ(sarjat[a10_].SlowestLap, 300'000u);
  EXPECT_EQ(sarjat[a10_].TotalLaps, 10);

  pftest::TypeText(d, KL_KIERROKSIA, "12");
  poistu(KL_HITAIN);
  EXPECT_EQ(sarjat[a10_].TotalLaps, 12);
  EXPECT_EQ(sarjat[a10_].FastestLap, 90'000u);
  EXPECT_EQ(sarjat[a10_].SlowestLap, 300'000u);

  pftest::TypeText(d, KL_KIERROKSIA, "0");
  poistu(KL_HITAIN);
  EXPECT_EQ(sarjat[a10_].TotalLaps, 0);
  EXPECT_EQ(sarjat[a10_].FastestLap, 0u);
  EXPECT_EQ(sarjat[a10_].SlowestLap, 0u);
}

// A typed limit is held to the longest time kept: hours beyond it would wrap
// round to a limit of under a second and refuse every lap; a negative one is 0.
TEST_F(Kierroslaskenta, RajaaikaPysyyPisimmassaAjassa) {
  HWND d = Avaa(a10_);
  Hae(d, {a10_});
  struct Tapaus {
    const char* teksti;
    std::uint32_t ms;
  };
  const Tapaus tapaukset[] = {
      {"5:00", 300'000u},
      {"1193:02:48", 2'147'483'647u},
      {"596:31:24", 2'147'483'647u},
      {"-30", 0u},
  };
  for (const Tapaus& t : tapaukset) {
    for (int id : {KL_NOPEIN, KL_HITAIN}) {
      pftest::TypeText(d, id, t.teksti);
      SendMessage(d, WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), reinterpret_cast<LPARAM>(GetDlgItem(d, id)));
    }
    EXPECT_EQ(sarjat[a10_].FastestLap, t.ms) << t.teksti;
    EXPECT_EQ(sarjat[a10_].SlowestLap, t.ms) << t.teksti;
  }
  EXPECT_EQ(sarjat[a10_].TotalLaps, 10);
}

// The spin moves the laps shown, not past the class's last columns nor
// below the first lap.
TEST_F(Kierroslaskenta, NuoletSiirtavatNaytettaviaKierroksia) {
  HWND d = Avaa(a10_);
  Hae(d, {a10_});
  HWND nuolet = GetDlgItem(d, KL_NUOLET);
  pftest::ClickUpDown(nuolet, true);
  pftest::Pump();
  EXPECT_EQ(Teksti(d, KL_ENSIMMAINEN), "2");
  for (int i = 0; i < 10; ++i) pftest::ClickUpDown(nuolet, true);
  pftest::Pump();
  EXPECT_EQ(Teksti(d, KL_ENSIMMAINEN), "7");
  EXPECT_EQ(Rivi(d, 0).size(), 6u);  // laps 7, 8, 9 and "10:Maali"
  for (int i = 0; i < 10; ++i) pftest::ClickUpDown(nuolet, false);
  pftest::Pump();
  EXPECT_EQ(Teksti(d, KL_ENSIMMAINEN), "1");
}

// A lap column sorts by its times, equal times by the start time; the same
// column again reverses the order.
TEST_F(Kierroslaskenta, KierrossarakeLajitteleeJaKaantaa) {
  kilpailijat[a_[1]]->Starttime = KLO_10 - 60'000;
  ASSERT_EQ(Lisaa_Kierros(a_[0], KLO_10 + 120'000), 4);
  ASSERT_EQ(Lisaa_Kierros(a_[1], KLO_10 + 60'000), 4);
  ASSERT_EQ(Lisaa_Kierros(a_[2], KLO_10 + 60'000), 4);
  HWND d = Avaa(a10_);
  Tila(d, KL_VALIAIKA);
  Hae(d, {a10_});
  auto numerot = [d] {
    std::vector<std::string> n;
    for (int r = 0; r < Riveja(d); ++r) n.push_back(Solu(d, r, 0));
    return n;
  };
  EXPECT_EQ(numerot(), (std::vector<std::string>{"  1  ", "  2  ", "  3  "}));
  pftest::ClickListColumn(Lista(d), 2);
  pftest::Pump();
  EXPECT_EQ(numerot(), (std::vector<std::string>{"  3  ", "  2  ", "  1  "}));
  EXPECT_EQ(Solu(d, 0, 2), " 1.00");
  EXPECT_EQ(Solu(d, 1, 2), " 2.00");
  pftest::ClickListColumn(Lista(d), 2);
  pftest::Pump();
  EXPECT_EQ(numerot(), (std::vector<std::string>{"  1  ", "  2  ", "  3  "}));
}

// No classes in the race: the window closes at once.
TEST_F(Kierroslaskenta, IlmanLuokkaaSuljetaan) {
  HWND d = Avaa(Sarjojen_Maara() + 1);
  pftest::Pump();
  EXPECT_FALSE(IsWindow(d));
  EXPECT_FALSE(pftest::HotKeyRegistered(d, KL_F6));
}

}  // namespace

// A Hyrox class whose station count in the race file is 0 still lists its
// competitors with a column per lap, its points held in the window's table.
TEST_F(Kierroslaskenta, HyroxIlmanAsemiaListataan) {
  const int h = Luokka("HX", 6);
  sarjat[h].Sporttype_Family = LAJI_HYROX;
  sarjat[h].HyroxPhase = 0;
  const int k = Uusi(h, 31);
  ASSERT_EQ(Lisaa_Kierros(k, static_cast<std::uint32_t>(KLO_10 + 60'000)), 4);
  HWND d = Avaa(h);
  ASSERT_NE(GetDlgItem(d, KL_LUOKKARUUTU + h), nullptr);
  Hae(d, {h});
  ASSERT_EQ(Riveja(d), 1);
  EXPECT_EQ(Solu(d, 0, 0), " 31  ");
}

// F6 records the lap in the lap-count window last made active, not in the
// one opened first; when that one closes, another open window takes F6 over.
TEST_F(Kierroslaskenta, F6KuuluuAktiiviselleIkkunalle) {
  HWND a = Avaa(a10_);
  Hae(a, {a10_});
  HWND b = Avaa(b6_);
  Hae(b, {b6_});
  Ala_Siirry(a, true);
  Ala_Siirry(b, true);
  SendMessage(b, WM_ACTIVATE, WA_ACTIVE, 0);
  Kierros(b, KLO_10 + 60'000);
  EXPECT_EQ(Kierroksia(b_[0]), 1);
  EXPECT_EQ(Kierroksia(a_[0]), 0);
  SendMessage(a, WM_ACTIVATE, WA_ACTIVE, 0);
  Kierros(a, KLO_10 + 61'000);
  EXPECT_EQ(Kierroksia(a_[0]), 1);
  EXPECT_EQ(Kierroksia(b_[0]), 1);
  SendMessage(a, WM_CLOSE, 0, 0);
  pftest::Pump();
  ASSERT_FALSE(IsWindow(a));
  EXPECT_TRUE(pftest::HotKeyRegistered(b, KL_F6));
  Kierros(b, KLO_10 + 122'000);
  EXPECT_EQ(Kierroksia(b_[0]), 2);
}

// "Listauksia" prints the competitors of the ticked classes in start-time
// order, each with its result line, and tells the count of rows.
TEST_F(Kierroslaskenta, ListauksiaTulostaaLahtojarjestyksessa) {
  kilpailijat[a_[2]]->Starttime = KLO_10 - 120'000;
  kilpailijat[b_[1]]->Starttime = KLO_10 - 60'000;
  kilpailijat[a_[1]]->Starttime = KLO_10 + 60'000;
  kilpailijat[b_[0]]->Starttime = KLO_10 + 120'000;
  ASSERT_EQ(Lisaa_Kierros(a_[0], static_cast<std::uint32_t>(KLO_10 + 60'000)), 4);
  const std::string polku = Tulosta_Tiedostoon();
  pftest::ScriptedResponder vastaaja;
  HWND d = Avaa(a10_);
  CheckDlgButton(d, KL_LUOKKARUUTU + a10_, BST_CHECKED);
  CheckDlgButton(d, KL_LUOKKARUUTU + b6_, BST_CHECKED);
  pftest::Click(d, KL_LISTAUKSIA);
  pftest::Pump();
  EXPECT_EQ(Teksti(d, KL_VIESTI), "Tehty rivejä 5 kpl");
  EXPECT_TRUE(vastaaja.shown.empty());
  std::fflush(tulostustiedosto);
  std::vector<std::string> nimet;
  for (const std::string& rivi : Jaa_Riveiksi(Lue_Tiedosto(polku))) {
    const auto kohta = rivi.find("Juoksija ");
    if (kohta != std::string::npos) nimet.push_back(rivi.substr(kohta, rivi.find_first_of(" ", kohta + 9) - kohta));
  }
  EXPECT_EQ(nimet, (std::vector<std::string>{"Juoksija 3", "Juoksija 22", "Juoksija 1", "Juoksija 2", "Juoksija 21"}));
}

// A lap recorded with F6 while the competitor's athlete card is open stays
// when the card is stored with an edit of its own.
TEST_F(Kierroslaskenta, KortinAikanaKirjattuKierrosSailyy) {
  Rekisteroi_Kortin_Sivut();
  HWND d = Avaa(a10_);
  Hae(d, {a10_});
  Ala_Siirry(d, true);
  Tila(d, KL_VALIAIKA);  // the mode is kept from window to window
  bool kortti_auki = false;
  pftest::OnDialog(URHEILIJAN_ID_TIEDOT, [&](HWND arkki) {
    kortti_auki = kortin_kilpailija == a_[0];
    Kierros(arkki, KLO_10 + 75'000);
    std::memcpy(kortin_tietue->Name, "Juoksija Yksi", 13);  // as a page stores it
    Merkitse_Kortin_Muutos(1);
    pftest::Click(arkki, IDOK);
  });
  SendMessage(d, WM_COMMAND, KL_KORTTI, 0);
  pftest::Pump();
  EXPECT_TRUE(kortti_auki);
  EXPECT_EQ(Kierroksia(a_[0]), 1);
  EXPECT_EQ(Kierroksen_Ohitusaika(a_[0], 1), KLO_10 + 75'000);
  EXPECT_EQ(std::string(kilpailijat[a_[0]]->Name, 13), "Juoksija Yksi");
  EXPECT_EQ(Solu(d, 0, 2), " 1.15");
}

// Up and Down move the current competitor while a lap-count window or the
// main window is in use; in any other window they stay that window's own keys.
TEST_F(Kierroslaskenta, NuolinappaimetToimivatMuissaIkkunoissa) {
  HWND d = Avaa(a10_);
  Hae(d, {a10_});
  Ala_Siirry(d, true);
  HWND muu = Luo_Testi_Ikkuna("KierrosMuuIkkuna", DefWindowProc, "Muu", 300, 200);
  HWND lista = CreateWindowEx(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 200, 120, muu,
                              reinterpret_cast<HMENU>(static_cast<std::intptr_t>(100)), nullptr, nullptr);
  ASSERT_NE(lista, nullptr);
  for (const char* rivi : {"eka", "toka", "kolmas"})
    SendMessage(lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi));
  SendMessage(lista, LB_SETCURSEL, 0, 0);
  ShowWindow(muu, SW_SHOW);
  SetFocus(lista);
  pftest::Pump();
  Nappain(lista, VK_DOWN, 2);
  EXPECT_EQ(SendMessage(lista, LB_GETCURSEL, 0, 0), 2);
  Kierros(d, KLO_10 + 60'000);
  EXPECT_EQ(Kierroksia(a_[0]), 1);
  EXPECT_EQ(Kierroksia(a_[2]), 0);
  Nappain(paaikkuna, VK_DOWN);
  Kierros(d, KLO_10 + 61'000);
  EXPECT_EQ(Kierroksia(a_[1]), 1);
  Nappain(d, VK_DOWN);
  Kierros(d, KLO_10 + 62'000);
  EXPECT_EQ(Kierroksia(a_[2]), 1);
  DestroyWindow(muu);
}
