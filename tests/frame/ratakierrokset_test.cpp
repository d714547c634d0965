// The track-lap window run for real: opening on the pair kept, fetching,
// start impulses by channel, laps given to the competitor selected until the
// laps fill the class, false starts of a pair and of a quartet's halves.
#include "frame/ratakierrokset.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "boards/taulut.h"
#include "devices/kuvasanomat.h"
#include "frame/komennot.h"
#include "platform/dialog.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/yhteiset.h"
#include "splits/aikatietueet.h"
#include "support/kirjaava_ikkuna.h"
#include "support/testikansio.h"
#include "timing/aikaikkunat.h"
#include "timing/kisakello.h"
#include "timing/ratakierrokset.h"
#include "timing/ryhmalahto.h"
#include "timing/yhteislahdot.h"

namespace {

constexpr std::uint32_t K10_00 = 36000000;

void Kello_10_00_00_250(SYSTEMTIME* aika) {
  *aika = SYSTEMTIME{};
  aika->wYear = 2026;
  aika->wMonth = 6;
  aika->wDay = 13;
  aika->wHour = 10;
  aika->wMilliseconds = 250;
}
void Ei_Odoteta(DWORD) {}

LRESULT Ikkunaproseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

class Ratakierrosikkuna : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    ryhma_ = lahtoryhma;
    sarja_muisti_ = ratakierrosten_sarja;
    lahto_portti_ = Lahto_Portti;
    nopeuksina_ = ratakierrokset_nopeuksina;
    Tyhjenna_Lahtoryhma();
    ratakierrosten_sarja = 0;
    ratakierrokset_nopeuksina = false;
    Lahto_Portti = 'D';
    lahtoikkuna = kierrosikkuna = ratakierrosikkuna = nullptr;
    ryhmalahdon_aika = 0;
    taulu_ = {videotaulu.ohjausikkuna, videotaulu.ikkuna, videotaulu.sarja, videotaulu.nayttolaji,
              videotaulu.valintatulos};
    videotaulu.ohjausikkuna = videotaulu.ikkuna = nullptr;
    kirjatut_viestit.clear();
    Aseta_Kisakellon_Lahde(Kello_10_00_00_250, Ei_Odoteta);
    paaikkuna = Luo_Testi_Ikkuna("RatakierroksetPaaikkuna", Ikkunaproseduuri, "Vantra", 900, 700);
    ASSERT_NE(paaikkuna, nullptr);
    Rekisteroi_Ratakierrosdialogi();
    sarja_ = Tee_Testisarja("N500");
    ASSERT_GT(sarja_, 0);
    sarjat[sarja_].BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    sarjat[sarja_].TotalLaps = 3;
    sarjat[sarja_].FirstLapLen = 400;
    sarjat[sarja_].LapLength = 400;
  }
  void TearDown() override {
    if (IsWindow(ratakierrosikkuna)) DestroyWindow(ratakierrosikkuna);
    pftest::Pump();
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    if (IsWindow(videotaulu.ohjausikkuna)) DestroyWindow(videotaulu.ohjausikkuna);
    videotaulu.ohjausikkuna = taulu_.ohjausikkuna;
    videotaulu.ikkuna = taulu_.ikkuna;
    videotaulu.sarja = taulu_.sarja;
    videotaulu.nayttolaji = taulu_.nayttolaji;
    videotaulu.valintatulos = taulu_.valintatulos;
    lahtoikkuna = kierrosikkuna = ratakierrosikkuna = nullptr;
    Aseta_Kisakellon_Lahde(nullptr, nullptr);
    lahtoryhma = ryhma_;
    ratakierrosten_sarja = sarja_muisti_;
    Lahto_Portti = lahto_portti_;
    ratakierrokset_nopeuksina = nopeuksina_;
    ryhmalahdon_aika = 0;
    Kisatesti::TearDown();
  }

  static HWND Avaa() {
    CmdRatakierrosseuranta(paaikkuna, 40384, 40384, 0);
    pftest::Pump();
    return ratakierrosikkuna;
  }
  static Kilpailija& K(int karsina) { return *kilpailijat[karsina]; }
  static int Uusi(int sarja, int numero, const char* nimi, int pari, int rata) {
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    EXPECT_GE(k, 0);
    K(k).Pair = static_cast<std::uint16_t>(pari);
    K(k).Lane = static_cast<std::uint8_t>(rata);
    std::memset(K(k).Clubname, ' ', sizeof K(k).Clubname);
    std::memcpy(K(k).Clubname, "Seura", 5);
    return k;
  }
  // Started at 10:00 with laps at these elapsed times.
  static void Lahtenyt(int k, std::vector<std::uint32_t> kuluneet) {
    K(k).Starttime = K10_00;
    K(k).Flags |= TILA_TODELLINEN_LAHTOAIKA;
    int kierros = 0;
    for (std::uint32_t t : kuluneet) ASSERT_GE(Aseta_Aikatietue(k, ++kierros, K10_00 + t, AT_KIERROS), 0);
    K(k).Rounds = static_cast<std::uint16_t>(kierros);
  }
  static std::string Teksti(HWND d, int id) {
    char t[300] = "";
    GetDlgItemText(d, id, t, sizeof t);
    return t;
  }
  static std::vector<std::string> Rivit(HWND d, int id) {
    std::vector<std::string> rivit;
    const int n = static_cast<int>(SendDlgItemMessage(d, id, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char t[400] = "";
      SendDlgItemMessage(d, id, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t));
      rivit.push_back(t);
    }
    return rivit;
  }
  static void Valitse_Kilpailija(HWND d, int karsina) {
    const int n = static_cast<int>(SendDlgItemMessage(d, RK_LISTA, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i)
      if (SendDlgItemMessage(d, RK_LISTA, LB_GETITEMDATA, static_cast<WPARAM>(i), 0) == karsina) {
        SendDlgItemMessage(d, RK_LISTA, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
        return;
      }
    ADD_FAILURE() << "no row of " << karsina;
  }
  static std::vector<std::string> Kierrostietueet(int k) {
    std::vector<std::string> t;
    for (const Aikatietue* a = K(k).Aikatietueet; a != nullptr; a = a->Seuraava)
      t.push_back(std::to_string(a->Avain) + static_cast<char>(a->Tyyppi) + std::to_string(a->Arvo - K10_00));
    return t;
  }

  int sarja_ = 0;
  int sarja_muisti_ = 0;
  char lahto_portti_ = 'D';
  bool nopeuksina_ = false;
  Lahtoryhma ryhma_{};
  struct {
    HWND ohjausikkuna, ikkuna;
    std::int16_t sarja;
    std::uint16_t nayttolaji;
    std::int32_t valintatulos;
  } taulu_{};
};

TEST_F(Ratakierrosikkuna, YhdestoistaKilpailijaTorjutaanAvattaessaJaHaettaessa) {
  for (int i = 1; i <= 11; ++i) Uusi(sarja_, i, "Luistelija", 7, i);
  Uusi(sarja_, 20, "Toinen", 8, 1);
  lahtoryhma.pari = 7;  // fetched before the window opened
  HWND d = Avaa();
  ASSERT_TRUE(IsWindow(d));
  EXPECT_EQ(Teksti(d, RK_TILA), "Liian monta kilpailijaa samalla parinumerolla");
  EXPECT_TRUE(Rivit(d, RK_LISTA).empty());
  EXPECT_EQ(lahtoryhma.maara, 0);
  pftest::TypeText(d, RK_PARI, "8");
  pftest::Click(d, RK_HAE);
  EXPECT_EQ(Rivit(d, RK_LISTA).size(), 2u);
  EXPECT_EQ(lahtoryhma.pari, 8);
  pftest::TypeText(d, RK_PARI, "7");
  SendMessage(d, WM_HOTKEY, RK_ALT_H, 0);
  EXPECT_EQ(Teksti(d, RK_TILA), "Liian monta kilpailijaa samalla parinumerolla");
  // The pair that could not be fetched is not taken as the current one.
  EXPECT_EQ(lahtoryhma.pari, 8);
  // Nor is a number no competitor's pair can hold.
  pftest::TypeText(d, RK_PARI, "70000");
  pftest::Click(d, RK_HAE);
  EXPECT_EQ(Teksti(d, RK_TILA), "Parin numero puuttuu");
  EXPECT_EQ(lahtoryhma.pari, 8);
  // The menu command closes the open window.
  CmdRatakierrosseuranta(paaikkuna, 40384, 40384, 0);
  pftest::Pump();
  EXPECT_FALSE(IsWindow(d));
  EXPECT_EQ(ratakierrosikkuna, nullptr);
  EXPECT_EQ(lahtoikkuna, nullptr);
}

TEST_F(Ratakierrosikkuna, LahtoimpulssiMuultaKanavaltaOhitetaan) {
  const int a = Uusi(sarja_, 1, "Aalto Antti", 1, 1);
  const int b = Uusi(sarja_, 2, "Berg Bertta", 1, 2);
  HWND d = Avaa();
  ASSERT_TRUE(IsWindow(d));
  // No pair yet: the class's lowest pair is offered and the window is ready.
  EXPECT_EQ(Teksti(d, RK_PARI), "1");
  EXPECT_EQ(Teksti(d, RK_TILA), "Valmius seuraavaan starttiin OK");
  EXPECT_EQ(lahtoikkuna, d);
  EXPECT_EQ(IsDlgButtonChecked(d, RK_HETI), BST_CHECKED);
  pftest::Click(d, RK_HAE);
  ASSERT_EQ(Rivit(d, RK_LISTA).size(), 4u);
  const RECT laatikko = pftest::RectIn(GetDlgItem(d, RK_START), d);
  const auto Laatikon_Vari = [&] {
    pftest::Pump();
    return pftest::ShownPixel(d, laatikko.left + 3, laatikko.top + 3);
  };
  EXPECT_EQ(Laatikon_Vari(), RK_VIHREA);
  SendMessage(d, WM_COMMAND, (WPARAM{'A'} << 16) | LAHTOIMPULSSI, static_cast<LPARAM>(K10_00));
  EXPECT_EQ(Teksti(d, RK_LAHTOAIKA), "");
  EXPECT_EQ(Laatikon_Vari(), RK_VIHREA);
  EXPECT_EQ(K(a).Starttime, 0u);
  EXPECT_EQ(lahtoikkuna, d);
  // Without a start channel no impulse is a start, not even one without a channel.
  Lahto_Portti = '\0';
  SendMessage(d, WM_COMMAND, LAHTOIMPULSSI, static_cast<LPARAM>(K10_00));
  Lahto_Portti = 'D';
  EXPECT_EQ(Teksti(d, RK_LAHTOAIKA), "");
  EXPECT_EQ(K(a).Starttime, 0u);
  // On the start channel it is the start, accepted at once.
  SendMessage(d, WM_COMMAND, (WPARAM{'D'} << 16) | LAHTOIMPULSSI, static_cast<LPARAM>(K10_00 + 120));
  EXPECT_EQ(Teksti(d, RK_LAHTOAIKA), "10.00.00,120");
  EXPECT_EQ(Teksti(d, RK_TILA), "2 lähtöaikaa muutettu");
  for (int k : {a, b}) {
    EXPECT_EQ(K(k).Starttime, K10_00 + 120) << k;
    EXPECT_NE(K(k).Flags & TILA_TODELLINEN_LAHTOAIKA, 0u) << k;
  }
  EXPECT_EQ(ryhmalahdon_aika, static_cast<std::int32_t>(K10_00 + 120));
  EXPECT_EQ(Laatikon_Vari(), RK_KELTAINEN);  // "Next"
  // Start impulses are off after the start.
  EXPECT_EQ(IsDlgButtonChecked(d, RK_LAHDOT_TULEVAT), BST_UNCHECKED);
  EXPECT_EQ(lahtoikkuna, nullptr);
  EXPECT_TRUE(pftest::TimerRunning(d, RK_KELLO));
  pftest::FireTimer(d, RK_KELLO);
  pftest::Pump();
  EXPECT_EQ(Teksti(d, RK_KULUNUT), "0,13");
}

TEST_F(Ratakierrosikkuna, TaydentavaKierrosOnMaaliaika) {
  const int a = Uusi(sarja_, 1, "Aalto Antti", 2, 1);
  const int b = Uusi(sarja_, 2, "Berg Bertta", 2, 2);
  Lahtenyt(a, {35000, 70000});
  Lahtenyt(b, {34000});
  lahtoryhma.pari = 2;
  HWND d = Avaa();
  ASSERT_TRUE(IsWindow(d));
  // All started: the window takes lap impulses, not start impulses.
  EXPECT_EQ(kierrosikkuna, d);
  EXPECT_EQ(lahtoikkuna, nullptr);
  CheckDlgButton(d, RK_HETI, BST_CHECKED);
  Valitse_Kilpailija(d, a);
  SendMessage(d, WM_COMMAND, (WPARAM{'A'} << 16) | KIERROSIKKUNAN_AIKA, static_cast<LPARAM>(K10_00 + 105500));
  pftest::Pump();
  EXPECT_EQ(Teksti(d, RK_TILA), "Kierrokset tuli täyteen, ajasta tuli loppuaika");
  EXPECT_EQ(K(a).Finishtime, K10_00 + 105500);
  EXPECT_EQ(Kierrostietueet(a), (std::vector<std::string>{"3C105500", "2C70000", "1C35000"}));
  EXPECT_TRUE(Rivit(d, RK_AJAT).empty());
  const std::vector<std::string> rivit = Rivit(d, RK_LISTA);
  ASSERT_EQ(rivit.size(), 4u);
  EXPECT_NE(rivit[0].find("\t1:35,00\t2:1.10,00\t3:1.45,50\t(1. +0,00)"), std::string::npos) << rivit[0];
  // A lap with nobody selected waits in the list for another try.
  SendDlgItemMessage(d, RK_LISTA, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  SendMessage(d, WM_HOTKEY, RK_ALT_N, 0);
  EXPECT_EQ(Rivit(d, RK_AJAT), (std::vector<std::string>{"10.00.00,250"}));
  pftest::Click(d, RK_ANNA);
  EXPECT_EQ(Teksti(d, RK_TILA), "Urheilija pitää olla valittuna");
  EXPECT_EQ(Kierrostietueet(b), (std::vector<std::string>{"1C34000"}));
}

// Answers every box after handing the window another, earlier lap time (or
// the command given), as an impulse arriving while the box is up would.
class Kierros_Kysyttaessa : public pftest::ScriptedResponder {
 public:
  Kierros_Kysyttaessa(HWND ikkuna, std::int32_t aika, WPARAM komento = (WPARAM{'A'} << 16) | KIERROSIKKUNAN_AIKA)
      : ikkuna_(ikkuna), aika_(aika), komento_(komento) {}
  PromptAnswer Answer(const Prompt& kysymys) override {
    if (ikkuna_ != nullptr) SendMessage(std::exchange(ikkuna_, nullptr), WM_COMMAND, komento_, aika_);
    return ScriptedResponder::Answer(kysymys);
  }

 private:
  HWND ikkuna_;
  std::int32_t aika_;
  WPARAM komento_;
};

TEST_F(Ratakierrosikkuna, KysyttaessaTullutKierrosaikaJaaListaan) {
  const int a = Uusi(sarja_, 1, "Aalto Antti", 2, 1);
  const int b = Uusi(sarja_, 2, "Berg Bertta", 2, 2);
  Lahtenyt(a, {35000});
  Lahtenyt(b, {34000});
  // A finish already recorded: a later lap is asked about first.
  K(a).Finishtime = K10_00 + 60000;
  lahtoryhma.pari = 2;
  HWND d = Avaa();
  ASSERT_TRUE(IsWindow(d));
  CheckDlgButton(d, RK_HETI, BST_UNCHECKED);
  SendMessage(d, WM_COMMAND, (WPARAM{'A'} << 16) | KIERROSIKKUNAN_AIKA, static_cast<LPARAM>(K10_00 + 70000));
  ASSERT_EQ(Rivit(d, RK_AJAT), (std::vector<std::string>{"10.01.10,000"}));
  Valitse_Kilpailija(d, a);
  Kierros_Kysyttaessa vastaaja(d, static_cast<std::int32_t>(K10_00 + 50000));
  vastaaja.Queue(IDYES);
  pftest::Click(d, RK_ANNA);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Tämä uusi väli/kierrosaika on maaliintulon jälkeen?");
  EXPECT_EQ(Kierrostietueet(a), (std::vector<std::string>{"2C70000", "1C35000"}));
  // The time used leaves the list; the one that came meanwhile waits there.
  EXPECT_EQ(Rivit(d, RK_AJAT), (std::vector<std::string>{"10.00.50,000"}));
}

// With "Hyväksy heti" a lap arriving while a question about another lap is
// up waits in the list: it is neither given to the competitor under the
// question nor asked about in a second box.
TEST_F(Ratakierrosikkuna, KysyttaessaTullutKierrosaikaOdottaaHyvaksyHeti) {
  const int a = Uusi(sarja_, 1, "Aalto Antti", 2, 1);
  const int b = Uusi(sarja_, 2, "Berg Bertta", 2, 2);
  Lahtenyt(a, {35000});
  Lahtenyt(b, {34000});
  K(a).Finishtime = K10_00 + 60000;
  lahtoryhma.pari = 2;
  HWND d = Avaa();
  ASSERT_TRUE(IsWindow(d));
  CheckDlgButton(d, RK_HETI, BST_CHECKED);
  Valitse_Kilpailija(d, a);
  Kierros_Kysyttaessa vastaaja(d, static_cast<std::int32_t>(K10_00 + 50000));
  vastaaja.Queue(IDYES);
  SendMessage(d, WM_COMMAND, (WPARAM{'A'} << 16) | KIERROSIKKUNAN_AIKA, static_cast<LPARAM>(K10_00 + 70000));
  pftest::Pump();
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Tämä uusi väli/kierrosaika on maaliintulon jälkeen?");
  EXPECT_EQ(Kierrostietueet(a), (std::vector<std::string>{"2C70000", "1C35000"}));
  EXPECT_EQ(Kierrostietueet(b), (std::vector<std::string>{"1C34000"}));
  EXPECT_EQ(Rivit(d, RK_AJAT), (std::vector<std::string>{"10.00.50,000"}));
}

TEST_F(Ratakierrosikkuna, VilppiPerumaVainOikeatLahdot) {
  struct Tapaus {
    const char* nimi;
    int lahteneita;                 // lanes 1.. started, the others not
    const char* otsikko;
    std::vector<bool> peruttu;      // by lane 1..4
    const char* tila;
  };
  const Tapaus tapaukset[] = {
      {"jälkimmäinen", 4, "Kvartetin jälkimmäinen lähtö oli vilppilähtö", {false, false, true, true},
       "2 lähtöaikaa nollattu"},
      {"ensimmäinen", 2, "Kvartetin ensimmäinen lähtö oli vilppilähtö", {true, true, false, false},
       "2 lähtöaikaa nollattu"},
  };
  for (const Tapaus& t : tapaukset) {
    Vapauta_Testitaulut();
    ASSERT_GE(Varaa_Testitaulut(), 0);
    sarja_ = Tee_Testisarja("N500");
    sarjat[sarja_].BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    sarjat[sarja_].TotalLaps = 3;
    std::vector<int> k;
    for (int rata = 1; rata <= 4; ++rata) k.push_back(Uusi(sarja_, rata, "Luistelija", 4, rata));
    for (int i = 0; i < t.lahteneita; ++i) Lahtenyt(k[i], {30000});
    lahtoryhma.pari = 4;
    pftest::ScriptedResponder vastaaja;
    HWND d = Avaa();
    ASSERT_TRUE(IsWindow(d)) << t.nimi;
    pftest::Click(d, RK_VILPPI);
    ASSERT_EQ(vastaaja.shown.size(), 1u) << t.nimi;
    EXPECT_EQ(vastaaja.shown[0].caption, t.otsikko);
    EXPECT_EQ(vastaaja.shown[0].text, "Perutaanko?");
    EXPECT_EQ(Teksti(d, RK_TILA), t.tila) << t.nimi;
    for (int i = 0; i < 4; ++i) {
      const bool lahtenyt = i < t.lahteneita;
      if (t.peruttu[i] || !lahtenyt) {
        EXPECT_EQ(K(k[i]).Starttime, 0u) << t.nimi << i;
        EXPECT_EQ(K(k[i]).Flags & TILA_TODELLINEN_LAHTOAIKA, 0u) << t.nimi << i;
        EXPECT_TRUE(Kierrostietueet(k[i]).empty()) << t.nimi << i;
        EXPECT_EQ(K(k[i]).Rounds, 0) << t.nimi << i;
        EXPECT_EQ(K(k[i]).Pair, 4) << t.nimi << i;
      } else {
        // The other half's start and laps stay.
        EXPECT_EQ(K(k[i]).Starttime, K10_00) << t.nimi << i;
        EXPECT_NE(K(k[i]).Flags & TILA_TODELLINEN_LAHTOAIKA, 0u) << t.nimi << i;
        EXPECT_EQ(Kierrostietueet(k[i]), (std::vector<std::string>{"1C30000"})) << t.nimi << i;
        EXPECT_EQ(K(k[i]).Rounds, 1) << t.nimi << i;
      }
    }
    DestroyWindow(d);
    pftest::Pump();
  }
}

// The start shot of the restart, coming while the false start of a
// quartet's first pair is being asked about, waits in the start-time field:
// it is not taken as a start only to be cleared by the false start.
TEST_F(Ratakierrosikkuna, VilppiaKysyttaessaTullutLahtoOdottaa) {
  std::vector<int> k;
  for (int rata = 1; rata <= 4; ++rata) k.push_back(Uusi(sarja_, rata, "Luistelija", 4, rata));
  Lahtenyt(k[0], {30000});
  Lahtenyt(k[1], {31000});
  lahtoryhma.pari = 4;
  HWND d = Avaa();
  ASSERT_TRUE(IsWindow(d));
  ASSERT_EQ(lahtoikkuna, d);
  CheckDlgButton(d, RK_HETI, BST_CHECKED);
  Kierros_Kysyttaessa vastaaja(d, static_cast<std::int32_t>(K10_00 + 90000), (WPARAM{'D'} << 16) | LAHTOIMPULSSI);
  vastaaja.Queue(IDYES);
  pftest::Click(d, RK_VILPPI);
  pftest::Pump();
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Kvartetin ensimmäinen lähtö oli vilppilähtö");
  EXPECT_EQ(Teksti(d, RK_TILA), "2 lähtöaikaa nollattu");
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(K(k[i]).Starttime, 0u) << i;
    EXPECT_EQ(K(k[i]).Flags & TILA_TODELLINEN_LAHTOAIKA, 0u) << i;
  }
  EXPECT_EQ(Teksti(d, RK_LAHTOAIKA), "10.01.30,000");
  // Accepted now, it starts the first pair again.
  pftest::Click(d, RK_KVARTETTI_1);
  EXPECT_EQ(Teksti(d, RK_TILA), "2 lähtöaikaa muutettu");
  EXPECT_EQ(K(k[0]).Starttime, K10_00 + 90000);
  EXPECT_EQ(K(k[1]).Starttime, K10_00 + 90000);
  EXPECT_EQ(K(k[2]).Starttime, 0u);
}

// Answers every box after the operator pressed ALT-H to fetch another pair.
class Haku_Kysyttaessa : public pftest::ScriptedResponder {
 public:
  explicit Haku_Kysyttaessa(HWND ikkuna) : ikkuna_(ikkuna) {}
  PromptAnswer Answer(const Prompt& kysymys) override {
    if (ikkuna_ != nullptr) SendMessage(std::exchange(ikkuna_, nullptr), WM_HOTKEY, RK_ALT_H, 0);
    return ScriptedResponder::Answer(kysymys);
  }

 private:
  HWND ikkuna_;
};

// Another pair fetched while a start is being asked about does not get that
// start: the start goes to the group it was accepted for.
TEST_F(Ratakierrosikkuna, KysyttaessaHaettuPariEiSaaLahtoa) {
  const int a = Uusi(sarja_, 1, "Aalto Antti", 1, 1);
  const int b = Uusi(sarja_, 2, "Berg Bertta", 1, 2);
  const int c = Uusi(sarja_, 3, "Carlsson Cecilia", 2, 1);
  const int e = Uusi(sarja_, 4, "Dahl Daniel", 2, 2);
  Lahtenyt(a, {});
  lahtoryhma.pari = 1;
  HWND d = Avaa();
  ASSERT_TRUE(IsWindow(d));
  pftest::TypeText(d, RK_PARI, "2");
  SetDlgItemText(d, RK_LAHTOAIKA, "10.05.00,000");
  Haku_Kysyttaessa vastaaja(d);
  vastaaja.Queue(IDNO);
  pftest::Click(d, RK_PARILAHTO);
  pftest::Pump();
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Uusi lähtöaika?");
  EXPECT_EQ(K(a).Starttime, K10_00);
  EXPECT_EQ(K(b).Starttime, K10_00 + 300000);
  EXPECT_EQ(K(c).Starttime, 0u);
  EXPECT_EQ(K(e).Starttime, 0u);
  EXPECT_EQ(lahtoryhma.pari, 2);
}

// Nor does a pair fetched while a false start is being asked about lose its
// starts: the pair called false is cleared.
TEST_F(Ratakierrosikkuna, VilppiaKysyttaessaHaettuPariSailyy) {
  const int a = Uusi(sarja_, 1, "Aalto Antti", 1, 1);
  const int b = Uusi(sarja_, 2, "Berg Bertta", 1, 2);
  const int c = Uusi(sarja_, 3, "Carlsson Cecilia", 2, 1);
  const int e = Uusi(sarja_, 4, "Dahl Daniel", 2, 2);
  for (int k : {a, b, c, e}) Lahtenyt(k, {30000});
  lahtoryhma.pari = 1;
  HWND d = Avaa();
  ASSERT_TRUE(IsWindow(d));
  pftest::TypeText(d, RK_PARI, "2");
  Haku_Kysyttaessa vastaaja(d);
  vastaaja.Queue(IDYES);
  pftest::Click(d, RK_VILPPI);
  pftest::Pump();
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Parilähtö oli vilppilähtö");
  for (int k : {a, b}) {
    EXPECT_EQ(K(k).Starttime, 0u) << k;
    EXPECT_TRUE(Kierrostietueet(k).empty()) << k;
  }
  for (int k : {c, e}) {
    EXPECT_EQ(K(k).Starttime, K10_00) << k;
    EXPECT_EQ(Kierrostietueet(k), (std::vector<std::string>{"1C30000"})) << k;
  }
}

TEST_F(Ratakierrosikkuna, ParinVilppiKysyyJaEiPeruEiLahtoja) {
  const int a = Uusi(sarja_, 1, "Aalto Antti", 1, 1);
  const int b = Uusi(sarja_, 2, "Berg Bertta", 1, 2);
  lahtoryhma.pari = 1;
  pftest::ScriptedResponder vastaaja;
  HWND d = Avaa();
  ASSERT_TRUE(IsWindow(d));
  pftest::Click(d, RK_VILPPI);
  EXPECT_EQ(Teksti(d, RK_TILA), "Ei toteutuneita lähtöjä");
  Lahtenyt(a, {30000});
  Lahtenyt(b, {31000});
  vastaaja.Queue(IDNO);
  pftest::Click(d, RK_VILPPI);
  EXPECT_EQ(Teksti(d, RK_TILA), "Ei peruttu parilähtöä");
  EXPECT_EQ(K(a).Starttime, K10_00);
  pftest::Click(d, RK_VILPPI);
  EXPECT_EQ(Teksti(d, RK_TILA), "2 lähtöaikaa nollattu");
  for (int k : {a, b}) {
    EXPECT_EQ(K(k).Starttime, 0u) << k;
    EXPECT_TRUE(Kierrostietueet(k).empty()) << k;
  }
  ASSERT_EQ(vastaaja.shown.size(), 2u);
  EXPECT_EQ(vastaaja.shown[1].caption, "Parilähtö oli vilppilähtö");
}

// The laps of a row stand in columns 52 dialog units apart, whatever the
// width of the texts before them.
TEST_F(Ratakierrosikkuna, KierroksetSarakkeissa) {
  const int a = Uusi(sarja_, 11, "A", 3, 1);
  Lahtenyt(a, {35000, 70000});
  lahtoryhma.pari = 3;
  HWND d = Avaa();
  ASSERT_TRUE(IsWindow(d));
  HWND lista = GetDlgItem(d, RK_LISTA);
  ASSERT_EQ(Rivit(d, RK_LISTA)[0].find("\t1:35,00\t2:1.10,00\t(1. +0,00)") != std::string::npos, true);
  // 100 dialog units in pixels, from two buttons of the window.
  const int sata = pftest::RectIn(GetDlgItem(d, RK_PAIVITA), d).left - pftest::RectIn(GetDlgItem(d, RK_HAE), d).left;
  ASSERT_GT(sata, 100);
  // No line current: the text alone on the plain list.
  SendMessage(lista, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  // Where the first line's inked stretches begin after a blank of 20 pixels.
  std::vector<int> alut;
  int tyhjia = 1000;
  const auto Mustetta = [&](int x, int leveys) { return pftest::ShownInk(lista, RECT{x, 2, x + leveys, 14}) > 0; };
  // Blocks of 4 columns first, the block where ink begins column by column.
  for (int x = 0; x < pftest::RectIn(lista, lista).right; x += 4) {
    if (!Mustetta(x, 4)) {
      tyhjia += 4;
      continue;
    }
    int alku = x;
    while (!Mustetta(alku, 1)) ++alku;
    if (tyhjia + alku - x >= 20) alut.push_back(alku);
    int loppu = x + 3;
    while (loppu > alku && !Mustetta(loppu, 1)) --loppu;
    tyhjia = x + 3 - loppu;
  }
  // Pair, lane, bib and name; lap 1; lap 2; place and gap.
  ASSERT_EQ(alut.size(), 4u);
  const int vali = sata * 52 / 100;
  EXPECT_NEAR(alut[2] - alut[1], vali, 3);
  EXPECT_NEAR(alut[3] - alut[2], vali, 3);
}

// The bar beside the lap field runs over the class's laps; a click on its
// down arrow shows the laps from the next one on.
TEST_F(Ratakierrosikkuna, VierityspalkinAlanuoliSiirtaaKierroksenEteenpain) {
  sarjat[sarja_].TotalLaps = 6;
  const int a = Uusi(sarja_, 11, "Aalto Antti", 4, 1);
  Lahtenyt(a, {35000, 70000, 105000, 140000, 175000});
  lahtoryhma.pari = 4;
  HWND d = Avaa();
  ASSERT_TRUE(IsWindow(d));
  HWND palkki = GetDlgItem(d, RK_VIERITYS);
  ASSERT_NE(palkki, nullptr);
  int alin = 0, ylin = 0;
  ASSERT_TRUE(GetScrollRange(palkki, SB_CTL, &alin, &ylin));
  EXPECT_EQ(alin, 1);
  EXPECT_EQ(ylin, 6);
  EXPECT_EQ(GetScrollPos(palkki, SB_CTL), 1);
  ASSERT_FALSE(Rivit(d, RK_LISTA).empty());
  EXPECT_NE(Rivit(d, RK_LISTA)[0].find("\t1:35,00\t2:1.10,00\t3:1.45,00\t(1. +0,00)"), std::string::npos);

  const RECT r = pftest::RectIn(palkki, palkki);
  pftest::DragMouse(palkki, r.right / 2, r.bottom - 2, r.right / 2, r.bottom - 2);
  pftest::Pump();
  EXPECT_EQ(Teksti(d, RK_KIERROS), "2");
  EXPECT_EQ(GetScrollPos(palkki, SB_CTL), 2);
  const std::vector<std::string> rivit = Rivit(d, RK_LISTA);
  ASSERT_EQ(rivit.size(), 2u);
  EXPECT_NE(rivit[0].find("\t2:1.10,00\t3:1.45,00\t4:2.20,00\t(1. +0,00)"), std::string::npos) << rivit[0];
  EXPECT_EQ(rivit[0].find("\t1:"), std::string::npos) << rivit[0];

  // At the last lap of the class the arrow goes no further.
  SendMessage(d, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 6), reinterpret_cast<LPARAM>(palkki));
  pftest::DragMouse(palkki, r.right / 2, r.bottom - 2, r.right / 2, r.bottom - 2);
  pftest::Pump();
  EXPECT_EQ(Teksti(d, RK_KIERROS), "6");
  EXPECT_EQ(GetScrollPos(palkki, SB_CTL), 6);
}

// A lap typed into the lap field moves the bar with it, within the class's
// laps, so that the arrows go on from the lap typed.
TEST_F(Ratakierrosikkuna, KirjoitettuKierrosSiirtaaVierityspalkin) {
  sarjat[sarja_].TotalLaps = 6;
  const int a = Uusi(sarja_, 11, "Aalto Antti", 4, 1);
  Lahtenyt(a, {35000, 70000, 105000, 140000, 175000});
  lahtoryhma.pari = 4;
  HWND d = Avaa();
  ASSERT_TRUE(IsWindow(d));
  HWND palkki = GetDlgItem(d, RK_VIERITYS);
  ASSERT_EQ(GetScrollPos(palkki, SB_CTL), 1);
  pftest::TypeText(d, RK_KIERROS, "4");
  pftest::Pump();
  EXPECT_EQ(GetScrollPos(palkki, SB_CTL), 4);
  // The bar's up arrow goes back one from the lap typed.
  const RECT r = pftest::RectIn(palkki, palkki);
  pftest::DragMouse(palkki, r.right / 2, 2, r.right / 2, 2);
  pftest::Pump();
  EXPECT_EQ(Teksti(d, RK_KIERROS), "3");
  EXPECT_EQ(GetScrollPos(palkki, SB_CTL), 3);
  // Beyond the class's laps the bar stands at its last lap.
  pftest::TypeText(d, RK_KIERROS, "9");
  pftest::Pump();
  EXPECT_EQ(GetScrollPos(palkki, SB_CTL), 6);
}

// An open board control window is handed the class and told of the pair's
// last competitor listed; the board's own choices are left as they were.
TEST_F(Ratakierrosikkuna, TaulunOhjaukselleSarjaJaPari) {
  const int a = Uusi(sarja_, 11, "Aalto Antti", 3, 1);
  const int b = Uusi(sarja_, 12, "Berg Bertta", 3, 2);
  videotaulu.ohjausikkuna = Luo_Testi_Ikkuna("RatakierroksetTaulunOhjaus", Kirjaava_Proseduuri);
  ASSERT_TRUE(IsWindow(videotaulu.ohjausikkuna));
  videotaulu.sarja = 0;
  videotaulu.nayttolaji = 11;   // a picture file on the board
  videotaulu.valintatulos = 3;  // the operator's choice of time points
  lahtoryhma.pari = 3;
  HWND d = Avaa();
  ASSERT_TRUE(IsWindow(d));
  pftest::Pump();
  const std::vector<Kirjattu_Viesti> komennot = Ikkunan_Viestit(videotaulu.ohjausikkuna, WM_COMMAND);
  ASSERT_EQ(komennot.size(), 2u);
  EXPECT_EQ(komennot[0].wParam, (1u << 16) | 1757u);
  EXPECT_EQ(komennot[0].lParam, 1);
  EXPECT_EQ(komennot[1].wParam, (777u << 16) | 1952u);
  EXPECT_EQ(komennot[1].lParam, b);
  EXPECT_NE(komennot[1].lParam, a);
  EXPECT_EQ(videotaulu.sarja, sarja_);
  // The class is shown as a page, as choosing it on the control window would.
  EXPECT_EQ(videotaulu.nayttolaji, 0);
  EXPECT_EQ(videotaulu.valintatulos, 3);
}

TEST_F(Ratakierrosikkuna, Kuva) {
  const int a = Uusi(sarja_, 11, "Aalto Antti", 3, 1);
  const int b = Uusi(sarja_, 12, "Berg Bertta", 3, 2);
  Lahtenyt(a, {35120, 70500});
  Lahtenyt(b, {34000, 69000});
  lahtoryhma.pari = 3;
  HWND d = Avaa();
  ASSERT_TRUE(IsWindow(d));
  SendMessage(d, WM_COMMAND, (WPARAM{'A'} << 16) | KIERROSIKKUNAN_AIKA, static_cast<LPARAM>(K10_00 + 105500));
  pftest::Pump();
  pftest::SavePicture(d, "ratakierrokset");
}

}  // namespace
