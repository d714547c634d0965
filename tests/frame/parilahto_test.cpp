// The pair and group start run for real: pairs and athletes fetched into the
// start group, the list's two orders, the group's limits, taking and
// accepting the start moment, the camera's start list and closing.
#include "frame/parilahto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "boards/taulut.h"
#include "boards/videotaulu.h"
#include "competitors/kortin_sivut.h"
#include "devices/kuvasanomat.h"
#include "frame/komennot.h"
#include "frame/tilarivi.h"
#include "network/lahetys.h"
#include "platform/dialog.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/listaasetukset.h"
#include "racedata/sarja.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/yhteiset.h"
#include "support/testikansio.h"
#include "support/tietuesanomat.h"
#include "timing/aikalista.h"
#include "timing/kisakello.h"
#include "timing/ryhmalahto.h"
#include "timing/yhteislahdot.h"

namespace {

// Times here are milliseconds since midnight: 10 h x 3600 s x 1000 = 36000000, and 40 minutes more
// add 2400000, giving 38400000.
constexpr std::int32_t K10_00 = 36000000;
constexpr std::int32_t K10_40 = 38400000;

// Zeroing the struct first leaves minutes and seconds at 0, so the clock stands still at
// 10:00:00.250 and the Start button gives the same text on each run.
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

// Fixture that opens the dialog over a plain main window with a fixed clock. The dialog works on
// globals, so the fixture saves those listed at its end, resets them for the test and puts them
// back afterwards.
class Parilahto : public Kisatesti {
 protected:
  // The globals are copied before Nollaa wipes them. The fixed clock has to come after Nollaa,
  // since that call sets the clock source back to null.
  void SetUp() override {
    Kisatesti::SetUp();
    muisti_ = parilahdon_muisti;
    ryhma_ = lahtoryhma;
    kamerakansio_ = Maalikamera_Kansio;
    xml_ = Maalikamera_XMLformat;
    taulu_ = videotaulu;
    Nollaa();
    Aseta_Kisakellon_Lahde(Kello_10_00_00_250, Ei_Odoteta);
    paaikkuna = Luo_Testi_Ikkuna("ParilahtoPaaikkuna", Ikkunaproseduuri, "Vantra", 800, 600);
    ASSERT_NE(paaikkuna, nullptr);
    Rekisteroi_Parilahtodialogi();
    sarja_ = Tee_Testisarja("H21");
    ASSERT_GT(sarja_, 0);
  }
  // The second Nollaa must run before the saved values return, because it overwrites
  // parilahdon_muisti, lahtoryhma and the camera settings itself.
  void TearDown() override {
    pftest::ClearDialogScripts();
    Nollaa();
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    parilahdon_muisti = muisti_;
    lahtoryhma = ryhma_;
    std::snprintf(Maalikamera_Kansio, sizeof Maalikamera_Kansio, "%s", kamerakansio_.c_str());
    Maalikamera_XMLformat = xml_;
    videotaulu = taulu_;
    Kisatesti::TearDown();
  }
  static void Nollaa() {
    parilahdon_muisti = Parilahdon_Muisti{};
    Tyhjenna_Lahtoryhma();
    lahtoikkuna = nullptr;
    ryhmalahdon_aika = 0;
    ryhman_lahtijat = nullptr;
    ryhman_koko = 0;
    tietueiden_jako = false;
    {
      std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
      verkkoon_jonotetut.clear();
    }
    Vapauta_Aikarivit(false);
    ensimmainen_nakyva_rivi = 0;
    valitun_rivin_sivupaikka = 0;
    Maalikamera_Kansio[0] = '\0';
    Maalikamera_XMLformat = 0;
    Aseta_Kisakellon_Lahde(nullptr, nullptr);
  }

  // The script is registered under the template's name first, because DialogBoxParam is modal and
  // returns only when the dialog has closed. Controls can therefore be read only inside the
  // script; tests copy their texts into outer variables and check those afterwards.
  INT_PTR Avaa(std::function<void(HWND)> skripti) {
    pftest::OnDialog("PARILAHTO", std::move(skripti));
    return DialogBoxParam(GetModuleHandle(nullptr), "PARILAHTO", paaikkuna, DlgParilahto, 0);
  }
  static Kilpailija& K(int karsina) { return *kilpailijat[karsina]; }
  // A competitor of the class with its pair, lane and status bits.
  static int Uusi(int sarja, int numero, const char* nimi, int pari, int rata = 0, std::uint32_t tila = 0) {
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    EXPECT_GE(k, 0);
    if (k < 0) return 0;
    K(k).Pair = static_cast<std::uint16_t>(pari);
    K(k).Lane = static_cast<std::uint8_t>(rata);
    K(k).Flags = tila;
    // The copy takes the field's full width, so the literal has to be at least that long; its
    // trailing blanks overwrite whatever followed the name.
    std::memcpy(K(k).Clubname, "Seura                               ", sizeof K(k).Clubname);
    return k;
  }
  static std::string Teksti(HWND d, int id) {
    char t[200] = "";
    GetDlgItemText(d, id, t, sizeof t);
    return t;
  }
  // LB_GETTEXT is given no buffer size, so a row must fit in 199 characters plus its terminator.
  // An error count of -1 simply yields no rows.
  static std::vector<std::string> Rivit(HWND d) {
    std::vector<std::string> rivit;
    const int n = static_cast<int>(SendDlgItemMessage(d, PARI_LISTA, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char t[200] = "";
      SendDlgItemMessage(d, PARI_LISTA, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t));
      rivit.push_back(t);
    }
    return rivit;
  }
  // Copies all slots, free ones included: a slot without a competitor holds -1, so a comparison
  // also proves that no gap or leftover stays in the group.
  static std::vector<int> Paikat() {
    std::vector<int> p;
    for (int i = 0; i < RYHMAN_PAIKKOJA; ++i) p.push_back(lahtoryhma.paikat[i]);
    return p;
  }
  // The fetch itself moves the field on to the next pair, so a test that wants a particular pair
  // types it each time.
  static void Hae_Pari(HWND d, const char* pari) {
    pftest::TypeText(d, PARI_PARINUMERO, pari);
    pftest::Click(d, PARI_HAE_PARI);
  }
  static void Hae_Numero(HWND d, const char* numero) {
    pftest::TypeText(d, PARI_NUMERO, numero);
    pftest::Click(d, PARI_HAE_URHEILIJA);
  }
  // LB_SETCURSEL sends the parent no notification, so the dialog meets the new selection only when
  // a later command makes it look.
  static void Valitse(HWND d, int rivi) { SendDlgItemMessage(d, PARI_LISTA, LB_SETCURSEL, static_cast<WPARAM>(rivi), 0); }
  static bool Hyvaksy_Kaytossa(HWND d) { return IsWindowEnabled(GetDlgItem(d, PARI_HYVAKSY)) != 0; }
  std::string Loki() { return Lue_Tiedosto(Polku("Vantra.log")); }

  int sarja_ = 0;
  Parilahdon_Muisti muisti_;
  Lahtoryhma ryhma_{};
  std::string kamerakansio_;
  unsigned char xml_ = 0;
  Tulostaulu taulu_;
};

// ---- The list row -------------------------------------------------------------------------

TEST_F(Parilahto, RivinMuodotJarjestyksittain) {
  // Bib 12, lane 2 and pair 3 differ, so swapped columns would show. Bib order leads with the bib,
  // lane order with the lane in two digits; order 0 leaves the numbers out altogether.
  const int k = Uusi(sarja_, 12, "Aalto Antti", 3, 2);
  struct Tapaus {
    int jarjestys;
    const char* odotettu;
  };
  const Tapaus tapaukset[] = {
      {RYHMA_NUMEROJARJESTYS, "12  02 3 Aalto Antti; Seura (H21)"},
      {RYHMA_RATAJARJESTYS, "02  12 3 Aalto Antti; Seura (H21)"},
      {0, "Aalto Antti; Seura (H21)"},
  };
  for (const Tapaus& t : tapaukset) {
    char rivi[100];
    const int n = Parilahdon_Rivi(rivi, k, t.jarjestys);
    EXPECT_STREQ(rivi, t.odotettu) << t.jarjestys;
    EXPECT_EQ(n, static_cast<int>(std::strlen(t.odotettu)));
  }
  // Eight bytes hold seven characters and the terminator, so the row is cut right after the lane
  // and its blank, and the return value counts the characters stored, not those the full row would
  // need.
  char lyhyt[8];
  EXPECT_EQ(Parilahdon_Rivi(lyhyt, k, RYHMA_NUMEROJARJESTYS), 7);
  EXPECT_STREQ(lyhyt, "12  02 ");
  // The buffer starts as "x" to show that an index of -1 writes an empty string rather than
  // leaving the old text.
  char tyhja[8] = "x";
  EXPECT_EQ(Parilahdon_Rivi(tyhja, -1, RYHMA_NUMEROJARJESTYS), 0);
  EXPECT_STREQ(tyhja, "");
}

// ---- Fetching -----------------------------------------------------------------------------

TEST_F(Parilahto, ParinHakuKirjoittaaSeuraavanJaKokoaaRyhman) {
  const int a = Uusi(sarja_, 5, "Aalto Antti", 3, 1);
  const int b = Uusi(sarja_, 6, "Berg Bertta", 3, 2);
  const int c = Uusi(sarja_, 7, "Carlsson Cecilia", 4, 1);
  const int d4 = Uusi(sarja_, 8, "Dahl Daniel", 4, 2);
  Uusi(sarja_, 9, "Ek Eero", 5, 1);
  std::string kentta;
  std::vector<std::string> rivit;
  Avaa([&](HWND d) {
    Hae_Pari(d, "3");
    kentta = Teksti(d, PARI_PARINUMERO);
    EXPECT_EQ(Rivit(d).size(), 2u);
    EXPECT_EQ(lahtoryhma.pari, 3);
    pftest::Click(d, PARI_HAE_PARI);  // the field now asks for pair 4
    rivit = Rivit(d);
    EXPECT_EQ(Teksti(d, PARI_PARINUMERO), "5");
    pftest::SavePicture(d, "parilahto");
  });
  EXPECT_EQ(kentta, "4");
  EXPECT_EQ(rivit, (std::vector<std::string>{"5  01 3 Aalto Antti; Seura (H21)", "6  02 3 Berg Bertta; Seura (H21)",
                                             "7  01 4 Carlsson Cecilia; Seura (H21)",
                                             "8  02 4 Dahl Daniel; Seura (H21)"}));
  // The second fetch adds to the group instead of replacing it: slots 0 and 1 keep pair 3, slots 2
  // and 3 take pair 4, while pari names only the latest pair.
  EXPECT_EQ(Paikat(), (std::vector<int>{a, b, c, d4, -1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(lahtoryhma.maara, 4);
  EXPECT_EQ(lahtoryhma.pari, 4);
}

TEST_F(Parilahto, PoissaolevaNakyyVainTilarivilla) {
  struct Tapaus {
    std::uint32_t tila;
    const char* tilarivi;
  };
  // The last case sets two bits at once: a start already made is reported ahead of TILA_DNS.
  const Tapaus tapaukset[] = {
      {TILA_DNS, "2  00 1 Berg Bertta; Seura (H21) poisjäänyt"},
      {TILA_NPS, "2  00 1 Berg Bertta; Seura (H21) ei lupaa"},
      {TILA_TODELLINEN_LAHTOAIKA | TILA_DNS, "2  00 1 Berg Bertta; Seura (H21) lähtenyt"},
  };
  for (const Tapaus& t : tapaukset) {
    // Each round builds the tables anew, since competitors of the previous round would also belong
    // to pair 1. The class index has to be taken again with them.
    Vapauta_Testitaulut();
    ASSERT_GE(Varaa_Testitaulut(), 0);
    sarja_ = Tee_Testisarja("H21");
    Uusi(sarja_, 1, "Aalto Antti", 1);
    Uusi(sarja_, 2, "Berg Bertta", 1, 0, t.tila);
    std::vector<std::string> rivit;
    std::string tila;
    Avaa([&](HWND d) {
      Hae_Pari(d, "1");
      rivit = Rivit(d);
      tila = Teksti(d, PARI_TILA);
    });
    EXPECT_EQ(rivit, (std::vector<std::string>{"1  00 1 Aalto Antti; Seura (H21)"})) << t.tila;
    EXPECT_EQ(tila, t.tilarivi);
    EXPECT_EQ(lahtoryhma.maara, 1);
  }
}

TEST_F(Parilahto, RajatunSarjanKilpailijaaEiHaeta) {
  const int rajattu = Tee_Testisarja("R");
  sarjat[rajattu].LiputA |= SARJA_A_RAJATTU;
  // Both share bib 4 and pair 2, so either kind of fetch could land on the restricted one, which
  // is added first. A bib search that gave up at the first match could miss Aalto.
  Uusi(rajattu, 4, "Rajattu Raili", 2);
  Uusi(sarja_, 4, "Aalto Antti", 2);
  std::vector<std::string> parina, numerolla;
  Avaa([&](HWND d) {
    Hae_Pari(d, "2");
    parina = Rivit(d);
    pftest::Click(d, PARI_TYHJAA);
    Hae_Numero(d, "4");
    numerolla = Rivit(d);
    EXPECT_EQ(Teksti(d, PARI_NUMERO), "4");
  });
  EXPECT_EQ(parina, (std::vector<std::string>{"4  00 2 Aalto Antti; Seura (H21)"}));
  EXPECT_EQ(numerolla, parina);
  EXPECT_EQ(lahtoryhma.pari, 0);  // a fetch by bib names no pair
}

TEST_F(Parilahto, NumerojarjestysLajitteleeTekstina) {
  // Bibs are compared as text, so "10" comes before "9" because '1' sorts below '9'. Lanes carry a
  // leading zero, so "01" and "02" fall in numeric order even as text.
  Uusi(sarja_, 9, "Aalto Antti", 1, 1);
  Uusi(sarja_, 10, "Berg Bertta", 1, 2);
  std::vector<std::string> numeroittain, radoittain;
  Avaa([&](HWND d) {
    Hae_Pari(d, "1");
    numeroittain = Rivit(d);
    // CheckDlgButton only sets the marks and notifies nobody; the click after it is what makes the
    // dialog sort again.
    CheckDlgButton(d, PARI_NUMEROJARJESTYS, BST_UNCHECKED);
    CheckDlgButton(d, PARI_RATAJARJESTYS, BST_CHECKED);
    pftest::Click(d, PARI_RATAJARJESTYS);
    radoittain = Rivit(d);
  });
  EXPECT_EQ(numeroittain, (std::vector<std::string>{"10  02 1 Berg Bertta; Seura (H21)",
                                                     "9  01 1 Aalto Antti; Seura (H21)"}));
  EXPECT_EQ(radoittain, (std::vector<std::string>{"01  9 1 Aalto Antti; Seura (H21)",
                                                   "02  10 1 Berg Bertta; Seura (H21)"}));
  EXPECT_EQ(parilahdon_muisti.jarjestys, PARI_RATAJARJESTYS);
}

TEST_F(Parilahto, KaksoisnapsautusAvaaKortinJaUusiiRivin) {
  const int a = Uusi(sarja_, 1, "Aalto Antti", 1, 1);
  Uusi(sarja_, 2, "Berg Bertta", 1, 2);
  Rekisteroi_Kortin_Sivut();
  bool kortti_auki = false;
  std::vector<std::string> rivit;
  Avaa([&](HWND d) {
    Hae_Pari(d, "1");
    pftest::OnDialog(URHEILIJAN_ID_TIEDOT, [&](HWND) {
      kortti_auki = true;
      std::memcpy(K(a).Name, "Aalto-Ek Antti", 14);  // as the card would store it
    });
    Valitse(d, 0);
    // Builds the notification a list box sends its parent: the id in the low word, LBN_DBLCLK in
    // the high word and the list's handle in lParam. SendMessage returns after the card has
    // closed, so the rows read next already show the new name.
    SendMessage(d, WM_COMMAND, MAKEWPARAM(PARI_LISTA, LBN_DBLCLK),
                reinterpret_cast<LPARAM>(GetDlgItem(d, PARI_LISTA)));
    rivit = Rivit(d);
  });
  EXPECT_TRUE(kortti_auki);
  EXPECT_EQ(rivit, (std::vector<std::string>{"1  01 1 Aalto-Ek Antti; Seura (H21)", "2  02 1 Berg Bertta; Seura (H21)"}));
  EXPECT_EQ(Paikat()[0], a);
}

// ---- The group's limits -------------------------------------------------------------------

TEST_F(Parilahto, YhdestoistaKilpailijaTorjutaan) {
  // Bibs 21 to 31 on lanes 1 to 11 make one more than the ten slots; the last of them, bib 31 on
  // lane 11, is the one refused and named on the status line.
  for (int i = 1; i <= 11; ++i) Uusi(sarja_, 20 + i, "Juoksija", 7, i);
  std::vector<std::string> rivit;
  std::string tila;
  Avaa([&](HWND d) {
    Hae_Pari(d, "7");
    tila = Teksti(d, PARI_TILA);
    CheckDlgButton(d, PARI_NUMEROJARJESTYS, BST_UNCHECKED);
    CheckDlgButton(d, PARI_RATAJARJESTYS, BST_CHECKED);
    pftest::Click(d, PARI_RATAJARJESTYS);
    rivit = Rivit(d);
  });
  EXPECT_EQ(tila, "31  11 7 Juoksija; Seura (H21) ei mahdu ryhmään");
  ASSERT_EQ(rivit.size(), 10u);  // nobody is lost when the order changes
  EXPECT_EQ(rivit.front(), "01  21 7 Juoksija; Seura (H21)");
  EXPECT_EQ(rivit.back(), "10  30 7 Juoksija; Seura (H21)");
  EXPECT_EQ(lahtoryhma.maara, 10);
}

TEST_F(Parilahto, PoistettuEiPalaaJaKahdestiHaettuKerran) {
  const int a = Uusi(sarja_, 1, "Aalto Antti", 1, 1);
  const int b = Uusi(sarja_, 2, "Berg Bertta", 1, 2);
  const int c = Uusi(sarja_, 3, "Carlsson Cecilia", 2, 1);
  std::vector<std::string> rivit;
  Avaa([&](HWND d) {
    Hae_Pari(d, "1");
    Hae_Numero(d, "2");  // already in the group
    EXPECT_EQ(Rivit(d).size(), 2u);
    Hae_Pari(d, "2");
    EXPECT_EQ(Paikat(), (std::vector<int>{a, b, c, -1, -1, -1, -1, -1, -1, -1}));
    Valitse(d, 0);
    // Row 0 is bib 1 in bib order. Removing it must also free its slot, or the sorting below could
    // bring it back; the later slots move up, leaving b and c in slots 0 and 1.
    pftest::Click(d, PARI_POIS);
    CheckDlgButton(d, PARI_NUMEROJARJESTYS, BST_UNCHECKED);
    CheckDlgButton(d, PARI_RATAJARJESTYS, BST_CHECKED);
    pftest::Click(d, PARI_RATAJARJESTYS);
    rivit = Rivit(d);
  });
  EXPECT_EQ(rivit, (std::vector<std::string>{"01  3 2 Carlsson Cecilia; Seura (H21)", "02  2 1 Berg Bertta; Seura (H21)"}));
  // List order and slot order are separate: lane order shows Carlsson first, while the slots still
  // hold Berg first.
  EXPECT_EQ(Paikat(), (std::vector<int>{b, c, -1, -1, -1, -1, -1, -1, -1, -1}));
}

TEST_F(Parilahto, TyhjaaTyhjentaaListanJaRyhman) {
  Uusi(sarja_, 1, "Aalto Antti", 1);
  std::vector<std::string> rivit;
  Avaa([&](HWND d) {
    Hae_Pari(d, "1");
    SetDlgItemText(d, PARI_TILA, "jotain");
    lahtoryhma.kierroksia = 25;  // as the track-lap window leaves it after its pair
    lahtoryhma.kaikki_lahteneet = 1;
    pftest::Click(d, PARI_TYHJAA);
    rivit = Rivit(d);
    EXPECT_EQ(Teksti(d, PARI_TILA), "");
  });
  EXPECT_TRUE(rivit.empty());
  EXPECT_EQ(lahtoryhma.maara, 0);
  EXPECT_EQ(lahtoryhma.pari, 0);
  EXPECT_EQ(lahtoryhma.kierroksia, 1);
  EXPECT_EQ(lahtoryhma.kaikki_lahteneet, 0);
  EXPECT_EQ(Paikat(), std::vector<int>(10, -1));
}

// ---- The start moment ---------------------------------------------------------------------

TEST_F(Parilahto, StartJaLahtoimpulssi) {
  std::string start, impulssi, tila;
  COLORREF vihrea = 0, sininen = 0;
  bool alussa = true, startin_jalkeen = false;
  Avaa([&](HWND d) {
    EXPECT_EQ(lahtoikkuna, d);
    alussa = Hyvaksy_Kaytossa(d);
    pftest::Pump();
    RECT r{};
    GetWindowRect(GetDlgItem(d, PARI_LAHTOAIKA), &r);
    // A point halfway down the field's left edge, used to read its colour. GetWindowRect gives
    // screen coordinates, hence the conversion before the pixel is read from the dialog.
    POINT p{r.left, (r.top + r.bottom) / 2};
    ScreenToClient(d, &p);
    pftest::Click(d, PARI_START);
    start = Teksti(d, PARI_LAHTOAIKA);
    startin_jalkeen = Hyvaksy_Kaytossa(d);
    vihrea = pftest::BackingPixel(d, p.x, p.y);
    // The impulse travels as a command: LAHTOIMPULSSI in the low word, 3 in the high word and the
    // time in lParam. 38400000 + 7 ms becomes 10.40.00,007, and it replaces the time the Start
    // button had set.
    SendMessage(d, WM_COMMAND, MAKEWPARAM(LAHTOIMPULSSI, 3), K10_40 + 7);
    impulssi = Teksti(d, PARI_LAHTOAIKA);
    tila = Teksti(d, PARI_TILA);
    sininen = pftest::BackingPixel(d, p.x, p.y);
    EnableWindow(GetDlgItem(d, PARI_HYVAKSY), FALSE);  // closes without asking
  });
  EXPECT_FALSE(alussa);
  EXPECT_TRUE(startin_jalkeen);
  EXPECT_EQ(start, "10.00.00,250");
  EXPECT_EQ(vihrea, LAHTOHETKI_START);
  EXPECT_EQ(impulssi, "10.40.00,007");
  EXPECT_EQ(sininen, LAHTOHETKI_IMPULSSI);
  EXPECT_EQ(tila, "Saatu lähtöaika hyväksyttäväksi");
  EXPECT_EQ(lahtoikkuna, nullptr);
}

TEST_F(Parilahto, HyvaksyAsettaaLahdotJaLahettaaKilpailijoittain) {
  const int a = Uusi(sarja_, 1, "Aalto Antti", 1);
  const int b = Uusi(sarja_, 2, "Berg Bertta", 1);
  // Both already have finish times, so that accepting has something to clear: the finish is later
  // than the new start, and it still has to become 0.
  K(a).Finishtime = K10_40;
  K(b).Finishtime = K10_40;
  tietueiden_jako = true;
  parilahdon_muisti.nayttoon = true;
  std::string tila;
  bool kaytossa = true;
  Avaa([&](HWND d) {
    Hae_Pari(d, "1");
    pftest::TypeText(d, PARI_LAHTOAIKA, "10.00.00,000");
    pftest::Click(d, PARI_HYVAKSY);
    tila = Teksti(d, PARI_TILA);
    kaytossa = Hyvaksy_Kaytossa(d);
  });
  EXPECT_EQ(tila, "Lähtöajat merkattu");
  EXPECT_FALSE(kaytossa);
  for (int k : {a, b}) {
    EXPECT_EQ(K(k).Starttime, static_cast<std::uint32_t>(K10_00)) << k;
    EXPECT_NE(K(k).Flags & TILA_TODELLINEN_LAHTOAIKA, 0u) << k;
    EXPECT_EQ(K(k).Finishtime, 0u) << k;
  }
  std::vector<int> rivien_kilpailijat;
  // The order of the rows is not under test, so the indexes are sorted before the comparison; each
  // competitor must have exactly one row.
  for (const Ruutuaika* r = aikarivit; r != nullptr; r = r->seuraava) rivien_kilpailijat.push_back(r->kilpailija);
  std::sort(rivien_kilpailijat.begin(), rivien_kilpailijat.end());
  EXPECT_EQ(rivien_kilpailijat, (std::vector<int>{a, b}));
  std::vector<std::string> lahetetyt;
  {
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    lahetetyt = verkkoon_jonotetut;
  }
  EXPECT_FALSE(lahetetyt.empty());
  for (const std::string& s : lahetetyt) EXPECT_EQ(s.find("<massstart>"), std::string::npos) << s;
  // Each one's own record: the start with its status word, then the cleared
  // finish with its place.
  EXPECT_EQ(Kuvaa_Tietuesanomat(lahetetyt),
            (std::vector<std::string>{"kilpailija Update H21 1: 103 109", "kilpailija Update H21 1: 104 110",
                                      "kilpailija Update H21 2: 103 109", "kilpailija Update H21 2: 104 110"}));
  EXPECT_NE(Loki().find("Massstart: 10.00.00,000"), std::string::npos);
  EXPECT_TRUE(parilahdon_muisti.nollaa_maali);
  EXPECT_TRUE(parilahdon_muisti.nayttoon);
}

TEST_F(Parilahto, MaaliJaaIlmanNollausta) {
  const int a = Uusi(sarja_, 1, "Aalto Antti", 1);
  K(a).Finishtime = K10_40;
  // Set before opening, because the dialog takes its check box from this memory. With it off the
  // 10:40 finish outlives the 10:00 start, and no time row is made, nayttoon being left at its
  // default.
  parilahdon_muisti.nollaa_maali = false;
  Avaa([&](HWND d) {
    EXPECT_EQ(IsDlgButtonChecked(d, PARI_NOLLAA_MAALI), BST_UNCHECKED);
    Hae_Pari(d, "1");
    pftest::TypeText(d, PARI_LAHTOAIKA, "10.00.00,000");
    pftest::Click(d, PARI_HYVAKSY);
  });
  EXPECT_EQ(K(a).Starttime, static_cast<std::uint32_t>(K10_00));
  EXPECT_EQ(K(a).Finishtime, static_cast<std::uint32_t>(K10_40));
  EXPECT_EQ(aikarivit, nullptr);
}

TEST_F(Parilahto, ViestinEnsimmainenOsuusLahettaaJoukkueen) {
  const int viesti = Tee_Testisarja("V");
  const int osuus1 = Tee_Testisarja("V-1");
  sarjat[viesti].LiputC |= SARJA_C_VIESTIN_SARJA;
  // The team has pair 0, so fetching pair 6 brings only the leg. The start has to reach the team
  // through the shared TeamID 7, where Legno 0 marks the team's own record and 1 the first leg.
  const int joukkue = Uusi(viesti, 10, "Joukkue", 0);
  const int eka = Uusi(osuus1, 10, "Eka Osuus", 6);
  K(joukkue).TeamID = K(eka).TeamID = 7;
  K(joukkue).Legno = 0;
  K(eka).Legno = 1;
  Avaa([&](HWND d) {
    Hae_Pari(d, "6");
    pftest::TypeText(d, PARI_LAHTOAIKA, "10.40.00,000");
    pftest::Click(d, PARI_HYVAKSY);
  });
  EXPECT_EQ(K(joukkue).Starttime, static_cast<std::uint32_t>(K10_40));
  EXPECT_EQ(K(eka).Starttime, static_cast<std::uint32_t>(K10_40));
  EXPECT_EQ(sarjat[osuus1].Firststart, K10_40);
  EXPECT_EQ(sarjat[viesti].Laststart, K10_40);
}

TEST_F(Parilahto, OsuusIlmanJoukkuettaLahteeItse) {
  const int viesti = Tee_Testisarja("V");
  sarjat[viesti].LiputC |= SARJA_C_VIESTIN_SARJA;
  const int eka = Uusi(sarja_, 1, "Eka Osuus", 6);
  K(eka).Legno = 1;  // no team id: no team record to start
  const int jasen = Uusi(viesti, 2, "Viestin Jasen", 6);
  K(jasen).TeamID = 9;  // no record of team 9
  K(jasen).Legno = 2;
  parilahdon_muisti.nayttoon = true;
  Avaa([&](HWND d) {
    Hae_Pari(d, "6");
    pftest::TypeText(d, PARI_LAHTOAIKA, "10.40.00,000");
    pftest::Click(d, PARI_HYVAKSY);
  });
  // Neither route to a team record works: one leg has no id, the other an id nobody holds. Each
  // must then start as an ordinary competitor and get its own time row, not be passed over.
  for (int k : {eka, jasen}) {
    EXPECT_EQ(K(k).Starttime, static_cast<std::uint32_t>(K10_40)) << k;
    EXPECT_NE(K(k).Flags & TILA_TODELLINEN_LAHTOAIKA, 0u) << k;
  }
  std::vector<int> rivien_kilpailijat;
  for (const Ruutuaika* r = aikarivit; r != nullptr; r = r->seuraava) rivien_kilpailijat.push_back(r->kilpailija);
  std::sort(rivien_kilpailijat.begin(), rivien_kilpailijat.end());
  EXPECT_EQ(rivien_kilpailijat, (std::vector<int>{eka, jasen}));
}

TEST_F(Parilahto, TyhjaRyhmaJaNumeotonAikaTorjutaan) {
  const int a = Uusi(sarja_, 1, "Aalto Antti", 1);
  std::string tyhjana, ilman_numeroita;
  bool kaytossa = false;
  Avaa([&](HWND d) {
    // A time is present here but the group is empty; further down the group is filled and the time
    // has no digit. Each refusal has its own text, and neither touches the competitor.
    pftest::TypeText(d, PARI_LAHTOAIKA, "10.00.00,000");
    pftest::Click(d, PARI_HYVAKSY);
    tyhjana = Teksti(d, PARI_TILA);
    Hae_Pari(d, "1");
    pftest::TypeText(d, PARI_LAHTOAIKA, "nyt");
    pftest::Click(d, PARI_HYVAKSY);
    ilman_numeroita = Teksti(d, PARI_TILA);
    // A refusal leaves Accept enabled, unlike a completed start, which disables it. The button is
    // switched off by hand next so that closing does not ask.
    kaytossa = Hyvaksy_Kaytossa(d);
    EnableWindow(GetDlgItem(d, PARI_HYVAKSY), FALSE);
  });
  EXPECT_EQ(tyhjana, "Ei yhtään urheilijaa haettuna lähtöön");
  EXPECT_EQ(ilman_numeroita, "Lähtöajassa ei ole numeroita: ei lähtöjä");
  EXPECT_TRUE(kaytossa);
  EXPECT_EQ(K(a).Starttime, 0u);
  EXPECT_EQ(K(a).Flags & TILA_TODELLINEN_LAHTOAIKA, 0u);
}

TEST_F(Parilahto, VideotaulunKelloLahteeRyhmanLahdosta) {
  Uusi(sarja_, 1, "Aalto Antti", 1);
  HWND taulu = Luo_Testi_Ikkuna("ParilahtoTaulu", Ikkunaproseduuri, "Taulu", 200, 100);
  // A board showing its clock, not running yet (the fixture puts it back).
  videotaulu = Tulostaulu{};
  videotaulu.ikkuna = taulu;
  videotaulu.optiotA = TAULU_A_KELLO;
  videotaulu.Kellosara = 10;
  videotaulu.Kellorivi = 10;
  Avaa([&](HWND d) {
    Hae_Pari(d, "1");
    pftest::TypeText(d, PARI_LAHTOAIKA, "10.00.00,000");
    pftest::Click(d, PARI_HYVAKSY);
  });
  const std::uint8_t optiot = videotaulu.optiotA;
  KillTimer(taulu, TAULUN_KELLO);
  DestroyWindow(taulu);
  EXPECT_EQ(ryhmalahdon_aika, K10_00);
  EXPECT_EQ(ryhman_koko, 1);
  EXPECT_EQ(optiot, TAULU_A_KELLO | TAULU_A_KELLO_KAYNNISSA);
}

// ---- Closing ------------------------------------------------------------------------------

TEST_F(Parilahto, SulkeminenKysyyHyvaksymatonta) {
  const int a = Uusi(sarja_, 1, "Aalto Antti", 1);
  struct Tapaus {
    int vastaus;
    const char* aika;
    bool lahti;
    bool lokissa;
  };
  // Each case closes with a time not yet accepted. Yes makes the start. No leaves the competitor
  // alone and logs a full time as unused, but the bare "100" is asked about and not logged.
  const Tapaus tapaukset[] = {
      {IDYES, "10.00.00,000", true, false},
      {IDNO, "10.00.00,000", false, true},
      {IDNO, "100", false, false},
  };
  for (const Tapaus& t : tapaukset) {
    // The same competitor serves all cases, so the start and its flag are taken back and the log
    // emptied; otherwise an earlier round could satisfy a later check.
    K(a).Starttime = 0;
    K(a).Flags = 0;
    Kirjoita_Tiedosto(Polku("Vantra.log"), "");
    pftest::ScriptedResponder vastaaja;
    vastaaja.Queue(t.vastaus);
    Avaa([&](HWND d) {
      Hae_Pari(d, "1");
      pftest::TypeText(d, PARI_LAHTOAIKA, t.aika);
      pftest::Click(d, PARI_VALMIS);
    });
    EXPECT_EQ(vastaaja.Texts(), (std::vector<std::string>{"Hyväksytäänkö lähtöajat?"})) << t.aika;
    EXPECT_EQ(K(a).Starttime != 0, t.lahti) << t.aika;
    EXPECT_EQ(Loki().find("Not used starttime:") != std::string::npos, t.lokissa) << t.aika;
    EXPECT_EQ(lahtoikkuna, nullptr);
  }
}

TEST_F(Parilahto, SulkeminenIlmanAikaaEiKysy) {
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) { pftest::Click(d, PARI_VALMIS); });
  EXPECT_TRUE(vastaaja.shown.empty());
}

// ---- The camera's start list --------------------------------------------------------------

TEST_F(Parilahto, MaalikameralleLisataanRyhmanTapahtuma) {
  Uusi(sarja_, 5, "Aalto Antti", 1, 1);
  Uusi(sarja_, 6, "Berg Bertta", 1, 2);
  // The file has a line already, to show that the event is added at its end and does not overwrite
  // it.
  Kirjoita_Tiedosto(Polku("lynx.evt"), "edellinen\r\n");
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueFile(Polku("lynx.evt"));
  std::string tila;
  Avaa([&](HWND d) {
    Hae_Pari(d, "1");
    pftest::Click(d, PARI_KAMERALLE);
    tila = Teksti(d, PARI_TILA);
  });
  EXPECT_EQ(tila, "2 urheilijan riviä lisätty");
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  // The first added line is the event's and the next two its competitors: bib, lane, given name,
  // surname, club. The record holds "Aalto Antti", so the name is split at the blank and turned
  // round.
  EXPECT_EQ(Lue_Tiedosto(Polku("lynx.evt")),
            "edellinen\r\n1,1,1,H21 -1,,,,,,0 m\r\n,5,1,Antti,Aalto,Seura\r\n,6,2,Bertta,Berg,Seura\r\n");
}

TEST_F(Parilahto, PeruttuKameratiedostoEiKirjoita) {
  Uusi(sarja_, 5, "Aalto Antti", 1, 1);
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueCancel();
  std::string tila;
  Avaa([&](HWND d) {
    Hae_Pari(d, "1");
    pftest::Click(d, PARI_KAMERALLE);
    tila = Teksti(d, PARI_TILA);
  });
  EXPECT_EQ(tila, "");
  EXPECT_EQ(Lue_Tiedosto(Polku("lynx.evt")), "");
}

}  // namespace
