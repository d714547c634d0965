// The start-follow list STARTIT on a real window under the offscreen
// platform, the list of coming starters and the starter line.
#include "timing/lahdon_seuranta.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/yhteiset.h"
#include "support/testikansio.h"
#include "support/testikello.h"
#include "timing/kisakello.h"

namespace {

constexpr std::int32_t K09_58_00 = 35880000;
constexpr std::int32_t K10_00_00 = 36000000;
constexpr std::int32_t K10_00_30 = 36030000;
constexpr std::int32_t K10_01_00 = 36060000;
constexpr std::int32_t K10_02_00 = 36120000;
constexpr std::int32_t K10_05_00 = 36300000;

std::string Kentta(const char* teksti, int n) {
  std::string t(static_cast<std::size_t>(n), ' ');
  for (int i = 0; teksti[i] != '\0' && i < n; ++i) t[static_cast<std::size_t>(i)] = teksti[i];
  return t;
}

class Lahdon_Seuranta : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Rekisteroi_Lahdon_Seurannan_Dialogi();
    AIKAERO = 0;
    Aseta_Testikello(10, 0, 0);
    Kayta_Testikelloa(true);
    paaikkuna = nullptr;
    Autopois = 0;
    Lahto_Odotus = 150;
    Lahto_Seuranta = 2;
    Seurantatarkkuus = '>';
    sarja_ = Aikasarja("H21");
    ASSERT_GT(sarja_, 0);
  }
  void TearDown() override {
    if (IsWindow(lahdon_seuranta)) DestroyWindow(lahdon_seuranta);
    lahdon_seuranta = nullptr;
    pftest::Pump();
    Kayta_Testikelloa(false);
    Autopois = autopois_;
    Lahto_Odotus = odotus_;
    Lahto_Seuranta = seuranta_;
    Seurantatarkkuus = tarkkuus_;
    Kisatesti::TearDown();
  }
  static int Aikasarja(const char* koodi) {
    const int s = Tee_Testisarja(koodi);
    if (s > 0) {
      sarjat[s].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
      sarjat[s].Interval = 30;
    }
    return s;
  }
  int Lahtija(int sarja, int numero, const char* nimi, const char* seura, std::int32_t lahto, int kaista = 0) {
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    EXPECT_GE(k, 0);
    if (k < 0) return k;
    Kilpailija& r = *kilpailijat[k];
    Kopioi_Teksti_Kenttaan(r.Name, nimi, sizeof r.Name);
    Kopioi_Teksti_Kenttaan(r.Clubname, seura, sizeof r.Clubname);
    r.Starttime = static_cast<std::uint32_t>(lahto);
    r.Lane = static_cast<std::uint8_t>(kaista);
    return k;
  }
  HWND Avaa() {
    HWND w = CreateDialogParam(nullptr, "STARTIT", nullptr, DlgStartit, 0);
    if (w != nullptr) ShowWindow(w, SW_SHOW);
    pftest::Pump();
    return w;
  }
  static std::vector<std::string> Rivit(HWND w) {
    std::vector<std::string> rivit;
    HWND lista = GetDlgItem(w, STARTIT_LISTA);
    const int n = static_cast<int>(SendMessage(lista, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char t[256] = {};
      SendMessage(lista, LB_GETTEXT, i, reinterpret_cast<LPARAM>(t));
      rivit.emplace_back(t);
    }
    return rivit;
  }
  // The refresh timer runs out once.
  static void Paivitys_Ajastimesta(HWND w) {
    ASSERT_TRUE(pftest::TimerRunning(w, STARTIT_AJASTIN));
    pftest::FireTimer(w, STARTIT_AJASTIN);
    pftest::Pump();
  }
  static std::string Otsikko(HWND w) {
    char t[128] = {};
    GetWindowText(w, t, sizeof t);
    return t;
  }
  int sarja_ = 0;
  unsigned char autopois_ = Autopois;
  int odotus_ = Lahto_Odotus;
  int seuranta_ = Lahto_Seuranta;
  char tarkkuus_ = Seurantatarkkuus;
};

TEST_F(Lahdon_Seuranta, EiLahtijaaOdotusajassaEiRivejaJaOtsikkoKertoo) {
  Lahtija(sarja_, 1, "Myöhässä Matti", "Seura", K09_58_00);
  Lahtija(sarja_, 2, "Myöhemmin Mikko", "Seura", K10_05_00);  // beyond 150 s
  HWND w = Avaa();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(lahdon_seuranta, w);
  EXPECT_TRUE(Rivit(w).empty());
  EXPECT_EQ(Otsikko(w), "Lähtijää ei löydy");
  // The look-ahead reaches him when the clock does.
  Aseta_Testikello(10, 2, 40);
  Paivitys_Ajastimesta(w);
  EXPECT_EQ(Rivit(w).size(), 1u);
  EXPECT_EQ(Otsikko(w), "1: H21 H21");
}

// Rows in start order, whatever the slot order; the title is the class of the
// earliest; a starter without a final result is marked with '*'; a pair
// shows its pair and lane.
TEST_F(Lahdon_Seuranta, RivitLahtojarjestyksessaJaOtsikkoEnsimmaisenSarja) {
  const int d21 = Aikasarja("D21");
  Lahtija(sarja_, 3, "Kolmas Kalle", "Kolmosen Kisa", K10_02_00);
  const int poissa = Lahtija(sarja_, 12, "Toinen Tauno", "Tahko", K10_01_00, 1);
  kilpailijat[poissa]->Flags |= TILA_EI_LOPPUTULOSTA;
  const int pari = Lahtija(d21, 5, "Eka Eeva", "Esport", K10_00_30, 2);
  kilpailijat[pari]->Pair = 4;
  HWND w = Avaa();
  ASSERT_NE(w, nullptr);
  const std::vector<std::string> odotetut = {
      "10.00.30:  4  2 :    5, " + Kentta("Eka Eeva", 32) + "; " + Kentta("Esport", 36),
      "10.01.00:   12* " + Kentta("Toinen Tauno", 32) + "; " + Kentta("Tahko", 36),
      "10.02.00:    3, " + Kentta("Kolmas Kalle", 32) + "; " + Kentta("Kolmosen Kisa", 36),
  };
  EXPECT_EQ(Rivit(w), odotetut);
  EXPECT_EQ(SendDlgItemMessage(w, STARTIT_LISTA, LB_GETITEMDATA, 0, 0), pari);
  EXPECT_EQ(Otsikko(w), "2: D21 D21");
}

// The mend: a refresh is a display only. With Autopois on, a starter whose
// start has passed keeps his status however often the list refreshes.
TEST_F(Lahdon_Seuranta, PaivitysEiMerkitseOhitettuaLahtijaaPoissaolevaksi) {
  Autopois = 1;
  const int myohassa = Lahtija(sarja_, 1, "Myöhässä Matti", "Seura", K09_58_00);
  Lahtija(sarja_, 2, "Tuleva Tuomas", "Seura", K10_01_00);
  const std::uint32_t liput = kilpailijat[myohassa]->Flags;
  const std::uint32_t laskuri = muutoslaskuri;
  HWND w = Avaa();
  ASSERT_NE(w, nullptr);
  for (int kerta = 0; kerta < 3; ++kerta) Paivitys_Ajastimesta(w);
  SendMessage(w, WM_COMMAND, STARTIT_PAIVITA, 0);
  EXPECT_EQ(Rivit(w).size(), 1u);
  EXPECT_EQ(kilpailijat[myohassa]->Flags, liput);
  EXPECT_EQ(kilpailijat[myohassa]->Flags & TILA_DNS, 0u);
  EXPECT_EQ(muutoslaskuri, laskuri);
}

// A starter due now sounds the general beep; the timer runs every Seuranta
// seconds, or every 600 ms when a pursuit starts next.
TEST_F(Lahdon_Seuranta, LahtijaNytPiippaaJaTakaaAjoPaivittyyTiheammin) {
  pftest::ScriptedResponder vastaaja;
  Beep_taajuus = 770;
  Beep_kesto = 500;
  const int nyt = Lahtija(sarja_, 1, "Nyt Niilo", "Seura", K10_00_00);
  HWND w = Avaa();
  ASSERT_NE(w, nullptr);
  ASSERT_FALSE(vastaaja.shown.empty());
  EXPECT_EQ(vastaaja.shown.back().kind, PromptKind::Beep);
  EXPECT_EQ(vastaaja.shown.back().flags, 770u);
  EXPECT_EQ(pftest::TimerPeriod(w, STARTIT_AJASTIN), 2000u);
  DestroyWindow(w);
  EXPECT_EQ(lahdon_seuranta, nullptr);
  kilpailijat[nyt]->Flags |= TILA_TODELLINEN_LAHTOAIKA;

  const int takaa_ajo = Aikasarja("TAKAA");
  sarjat[takaa_ajo].Sporttype_Discipline = ALALAJI_TAKAA_AJO;
  const int portilla = Lahtija(takaa_ajo, 7, "Portti Pekka", "Seura", K10_00_30, 3);
  w = Avaa();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(pftest::TimerPeriod(w, STARTIT_AJASTIN), 600u);
  const std::vector<std::string> rivit = Rivit(w);
  ASSERT_EQ(rivit.size(), 1u);
  EXPECT_EQ(rivit[0], "10.00.30:    7, " + Kentta("Portti Pekka", 32) + "; " + Kentta("Seura", 36) + "; Gate -> 3");
  // A blank club stays blank.
  Lahtija(takaa_ajo, 8, "Seuraton Simo", "", K10_01_00, 2);
  SendMessage(w, WM_COMMAND, STARTIT_PAIVITA, 0);
  ASSERT_EQ(Rivit(w).size(), 2u);
  EXPECT_EQ(Rivit(w)[1], "10.01.00:    8, " + Kentta("Seuraton Simo", 32) + "; " + Kentta("", 36) + "; Gate -> 2");
  EXPECT_EQ(SendDlgItemMessage(w, STARTIT_LISTA, LB_GETITEMDATA, 0, 0), portilla);
}

// A race over midnight: the next day's starts are stored above one day and
// the clock starts again from 0. Before midnight the list already shows the
// first starters of the next day after today's last ones; at 00:01:00 the
// starter due then is listed and beeped for.
TEST_F(Lahdon_Seuranta, KeskiyonYliSeuraavanPaivanLahtijat) {
  pftest::ScriptedResponder vastaaja;
  Beep_taajuus = 770;
  Beep_kesto = 500;
  Lahtija(sarja_, 1, "Ennen Eero", "Seura", 86370000);  // 23:59:30
  Lahtija(sarja_, 2, "Jälkeen Jussi", "Seura", 86460000);  // 00:01:00 the next day
  Lahtija(sarja_, 3, "Myöhään Markku", "Seura", 86700000);  // 00:05:00 the next day
  Aseta_Testikello(23, 59, 0);
  HWND w = Avaa();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Rivit(w), (std::vector<std::string>{
                          "23.59.30:    1, " + Kentta("Ennen Eero", 32) + "; " + Kentta("Seura", 36),
                          "24.01.00:    2, " + Kentta("Jälkeen Jussi", 32) + "; " + Kentta("Seura", 36),
                      }));
  const auto Piippauksia = [&vastaaja] {
    int n = 0;
    for (const auto& p : vastaaja.shown)
      if (p.kind == PromptKind::Beep) ++n;
    return n;
  };
  EXPECT_EQ(Piippauksia(), 0);

  Aseta_Testikello(0, 1, 0);
  Paivitys_Ajastimesta(w);
  EXPECT_EQ(Rivit(w), (std::vector<std::string>{
                          "24.01.00:    2, " + Kentta("Jälkeen Jussi", 32) + "; " + Kentta("Seura", 36),
                      }));
  EXPECT_EQ(Piippauksia(), 1);
  EXPECT_EQ(Otsikko(w), "1: H21 H21");
}

// Rows take their colour from the start lane: white, the header's third and
// fourth display colours, and its first for any other lane.
TEST_F(Lahdon_Seuranta, RivinVariKaistanMukaan) {
  sarjat[0].Seurantauusin = RGB(0, 200, 0);
  sarjat[0].Seurantateksti = RGB(200, 0, 0);
  sarjat[0].Seurantaennuste = RGB(0, 0, 200);
  Lahtija(sarja_, 1, "A", "", K10_00_30, 1);
  Lahtija(sarja_, 2, "B", "", K10_01_00, 2);
  Lahtija(sarja_, 3, "C", "", K10_01_00 + 10000, 3);
  Lahtija(sarja_, 4, "D", "", K10_02_00, 0);
  HWND w = Avaa();
  ASSERT_NE(w, nullptr);
  HWND lista = GetDlgItem(w, STARTIT_LISTA);
  const int korkeus = static_cast<int>(SendMessage(lista, LB_GETITEMHEIGHT, 0, 0));
  ASSERT_GT(korkeus, 4);
  RECT alue{};
  GetClientRect(lista, &alue);
  const COLORREF odotetut[] = {RGB(255, 255, 255), RGB(200, 0, 0), RGB(0, 0, 200), RGB(0, 200, 0)};
  for (int rivi = 0; rivi < 4; ++rivi) {
    SCOPED_TRACE(rivi);
    int osumia = 0, naytteita = 0;
    for (int x = 2; x < alue.right - 20; x += 16, ++naytteita)
      if (pftest::ShownPixel(lista, x, rivi * korkeus + korkeus / 2) == odotetut[rivi]) ++osumia;
    EXPECT_GT(osumia, naytteita / 2);
  }
  pftest::SavePicture(w, "lahdon_seuranta");
}

// A placement kept for the run: the list opens again where it was closed.
TEST_F(Lahdon_Seuranta, AvautuuUudelleenSamaanPaikkaan) {
  HWND w = Avaa();
  ASSERT_NE(w, nullptr);
  MoveWindow(w, 120, 90, 520, 300, TRUE);
  pftest::Pump();
  RECT ennen{};
  GetWindowRect(w, &ennen);
  DestroyWindow(w);
  w = Avaa();
  ASSERT_NE(w, nullptr);
  RECT jalkeen{};
  GetWindowRect(w, &jalkeen);
  EXPECT_EQ(ennen.left, 120);
  EXPECT_EQ(ennen.top, 90);
  EXPECT_EQ(ennen.right, 640);
  EXPECT_EQ(ennen.bottom, 390);
  EXPECT_EQ(jalkeen.left, ennen.left);
  EXPECT_EQ(jalkeen.top, ennen.top);
  EXPECT_EQ(jalkeen.right, ennen.right);
  EXPECT_EQ(jalkeen.bottom, ennen.bottom);
}

// "Fontti": the chosen font takes over the rows, and its face and the row
// height it gives are kept in [Lähtö].
TEST_F(Lahdon_Seuranta, FonttiVaihtaaRivitJaTallentuu) {
  pftest::ScriptedResponder vastaaja;
  Lahtija(sarja_, 1, "A", "", K10_01_00);
  HWND w = Avaa();
  ASSERT_NE(w, nullptr);
  const LRESULT ennen = SendDlgItemMessage(w, STARTIT_LISTA, LB_GETITEMHEIGHT, 0, 0);
  vastaaja.QueueFont("DejaVu Sans Mono", 28, 400);
  pftest::Click(w, STARTIT_FONTTI);
  const LRESULT jalkeen = SendDlgItemMessage(w, STARTIT_LISTA, LB_GETITEMHEIGHT, 0, 0);
  EXPECT_GT(jalkeen, ennen);
  char laji[64] = {};
  GetPrivateProfileString("Lähtö", "Kirjasinlaji", "", laji, sizeof laji, ini_polku);
  EXPECT_STREQ(laji, "DejaVu Sans Mono");
  EXPECT_EQ(static_cast<LRESULT>(GetPrivateProfileInt("Lähtö", "Korkeus", 0, ini_polku)), jalkeen);
  EXPECT_EQ(SendDlgItemMessage(w, STARTIT_LISTA, LB_GETCOUNT, 0, 0), 1);
}

// The font chooser starts from the stored face, or from "Courier New" when
// that is five characters or fewer.
TEST_F(Lahdon_Seuranta, FontinValitsinAlkaaTallennetustaKasvosta) {
  pftest::ScriptedResponder vastaaja;
  HWND w = Avaa();
  ASSERT_NE(w, nullptr);
  const struct {
    const char* tallessa;
    const char* alussa;
  } tapaukset[] = {{"Lucida Console", "Lucida Console"}, {"Arial", "Courier New"}, {"", "Courier New"}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.tallessa);
    WritePrivateProfileString("Lähtö", "Kirjasinlaji", t.tallessa, ini_polku);
    vastaaja.shown.clear();
    vastaaja.QueueFont("DejaVu Sans Mono", 12, 400);
    pftest::Click(w, STARTIT_FONTTI);
    ASSERT_FALSE(vastaaja.shown.empty());
    EXPECT_EQ(vastaaja.shown.front().kind, PromptKind::FontDialog);
    EXPECT_EQ(vastaaja.shown.front().text, t.alussa);
  }
}

// ---- Coming starters ------------------------------------------------------------------

TEST_F(Lahdon_Seuranta, TulevatLahtijatKolmeAikaisintaJaLoppumerkki) {
  const int a = Lahtija(sarja_, 1, "A", "", K10_02_00);
  const int b = Lahtija(sarja_, 2, "B", "", K10_00_30);
  const int c = Lahtija(sarja_, 3, "C", "", K10_05_00);
  const int d = Lahtija(sarja_, 4, "D", "", K10_00_00);
  const int e = Lahtija(sarja_, 5, "E", "", K10_01_00);
  std::int16_t ulos[4] = {99, 99, 99, 99};
  EXPECT_EQ(Tulevat_Lahtijat(3, 0, 0, ulos, 0), 3);
  EXPECT_EQ(ulos[0], d);
  EXPECT_EQ(ulos[1], b);
  EXPECT_EQ(ulos[2], e);
  EXPECT_EQ(ulos[3], -1);
  (void)a;
  (void)c;
}

TEST_F(Lahdon_Seuranta, TulevatLahtijatRajauksetJaSamaLahtoaika) {
  const int d21 = Aikasarja("D21");
  const int rajattu = Aikasarja("RAJ");
  sarjat[rajattu].LiputA |= SARJA_A_RAJATTU;
  const int ekana = Lahtija(sarja_, 1, "A", "", K10_01_00);
  const int tokana = Lahtija(sarja_, 2, "B", "", K10_01_00);
  const int maalissa = Lahtija(sarja_, 3, "C", "", K10_00_30);
  kilpailijat[maalissa]->Totaltime = 1800000;
  const int poissa = Lahtija(sarja_, 4, "D", "", K10_00_30);
  kilpailijat[poissa]->Flags |= TILA_EI_LOPPUTULOSTA;
  const int mennyt = Lahtija(sarja_, 5, "E", "", K09_58_00);
  const int naisia = Lahtija(d21, 6, "F", "", K10_00_00);
  Lahtija(rajattu, 7, "G", "", K10_00_00);

  std::int16_t ulos[8] = {};
  // Equal starts: the later slot first.
  ASSERT_EQ(Tulevat_Lahtijat(7, sarja_, K10_00_00, ulos, 1), 2);
  EXPECT_EQ(ulos[0], tokana);
  EXPECT_EQ(ulos[1], ekana);
  EXPECT_EQ(ulos[2], -1);
  // Without only-coming every one of the class, the limited class never.
  ASSERT_EQ(Tulevat_Lahtijat(7, 0, K10_00_00, ulos, 0), 6);
  EXPECT_EQ(ulos[0], mennyt);
  EXPECT_EQ(ulos[1], naisia);
  EXPECT_EQ(ulos[2], poissa);
  EXPECT_EQ(ulos[3], maalissa);
  EXPECT_EQ(ulos[4], tokana);
  EXPECT_EQ(ulos[5], ekana);
  EXPECT_EQ(ulos[6], -1);
  // Room for one: the earliest.
  ASSERT_EQ(Tulevat_Lahtijat(1, 0, 0, ulos, 0), 1);
  EXPECT_EQ(ulos[0], mennyt);
  EXPECT_EQ(ulos[1], -1);
}

TEST_F(Lahdon_Seuranta, TulevatLahtijatIlmanKilpailijoita) {
  std::int16_t ulos[4] = {5, 5, 5, 5};
  EXPECT_EQ(Tulevat_Lahtijat(3, 0, 0, ulos, 1), 0);
  EXPECT_EQ(ulos[0], -1);
}

// ---- Starter lines ---------------------------------------------------------------------

TEST_F(Lahdon_Seuranta, Lahtijarivit) {
  const int k = Lahtija(sarja_, 12, "Testi Teemu", "Tahko", K10_00_30);
  const std::string nimi = Kentta("Testi Teemu", 32);
  const std::string seura = Kentta("Tahko", 36);
  char t[LAHTIJARIVI_KOKO];
  struct Tapaus {
    std::int32_t aika;
    int seuralla, sarjalla;
    std::string odotettu;
  };
  const Tapaus tapaukset[] = {
      {0, 0, 0, "007.  12 " + nimi},
      {K10_00_30, 0, 0, "10.00.30,0   7.  12 " + nimi},
      {K10_00_30, 1, 1, "10.00.30,0   7.  12 H21     ; " + nimi + "; " + seura},
  };
  for (const Tapaus& c : tapaukset) {
    SCOPED_TRACE(c.odotettu);
    const int n = Lahtijarivi(t, k, c.aika, 7, c.seuralla, c.sarjalla);
    EXPECT_EQ(std::string(t), c.odotettu);
    EXPECT_EQ(n, static_cast<int>(c.odotettu.size()));
  }
  // Absent: the status from the fourth column over five blanks, no time.
  kilpailijat[k]->Flags |= TILA_EI_LOPPUTULOSTA | TILA_DNS;
  Lahtijarivi(t, k, K10_00_30, 7, 0, 0);
  EXPECT_EQ(std::string(t), "   DNS    ---   12 " + nimi);
}

}  // namespace
