// The tapping window and the start-follow list as the main menu opens them,
// for real under the offscreen platform: the buttons of the expected
// competitors, taps on the start and finish channels, the layout by size.
#include "frame/taputtelu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "devices/kellolaitteet.h"
#include "frame/asetusarkki.h"
#include "frame/komennot.h"
#include "platform/dialog.h"
#include "platform/propsheet.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/aikaviestit.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/lajiasetukset.h"
#include "racedata/sarja.h"
#include "racedata/yhteiset.h"
#include "resources/resurssit.h"
#include "ajanoton_paaikkuna.h"
#include "support/kirjaava_ikkuna.h"
#include "support/testikansio.h"
#include "support/testikello.h"
#include "timing/aikalista.h"
#include "timing/ajan_kasittely.h"
#include "timing/kisakello.h"
#include "timing/lahdon_seuranta.h"

namespace {

constexpr std::int32_t K10_00_00 = 36000000;
constexpr std::int32_t K10_01_00 = 36060000;
constexpr std::int32_t K10_02_00 = 36120000;
constexpr std::int32_t K10_30_00 = 37800000;

struct Nappi {
  int y, x;
  std::string teksti;
  int id;
  bool operator<(const Nappi& o) const { return std::tie(y, x) < std::tie(o.y, o.x); }
};

class Taputtelu : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Rekisteroi_Resurssit();
    Rekisteroi_Taputteluikkunan_Dialogi();
    Rekisteroi_Lahdon_Seurannan_Dialogi();
    AIKAERO = 0;
    Aseta_Testikello(10, 0, 0);
    Kayta_Testikelloa(true);
    std::memcpy(maali_, Maali_Portti, sizeof maali_);
    std::memcpy(kierros_, Kierros_Portti, sizeof kierros_);
    std::memcpy(Maali_Portti, "M\0\0\0\0\0\0\0\0\0", sizeof Maali_Portti);
    std::memset(Kierros_Portti, 0, sizeof Kierros_Portti);
    lahto_ = Lahto_Portti;
    Lahto_Portti = 'L';
    liput_c_ = oletuslaite.LiputC;
    oletuslaite.LiputC &= static_cast<std::uint8_t>(~LAITE_C_KELLOLOKI);
    eriajat_ = oletuslaite.Eriajat;
    oletuslaite.Eriajat = 5000;
    Taputteluaika = 1;
    Taputteluautomaatti = 1;
    palkin_vari_ = palkin_vari;
    palkin_vari = RGB(0, 255, 255);
    Tyhjenna_Aikalista();
    kirjatut_viestit.clear();
    paaikkuna = Luo_Testi_Ikkuna("TaputtelunPaaikkuna", Ajanoton_Paaikkunan_Komentoproseduuri, "Vantra", 900, 600);
    ASSERT_TRUE(IsWindow(paaikkuna));
    sarja_ = Tee_Testisarja("H21");
    ASSERT_GT(sarja_, 0);
    sarjat[sarja_].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
  }
  void TearDown() override {
    if (IsWindow(taputteluikkuna)) DestroyWindow(taputteluikkuna);
    taputteluikkuna = nullptr;
    if (IsWindow(lahdon_seuranta)) DestroyWindow(lahdon_seuranta);
    lahdon_seuranta = nullptr;
    pftest::Pump();
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    std::memcpy(Maali_Portti, maali_, sizeof maali_);
    std::memcpy(Kierros_Portti, kierros_, sizeof kierros_);
    Lahto_Portti = lahto_;
    oletuslaite.LiputC = liput_c_;
    oletuslaite.Eriajat = eriajat_;
    Taputtelukanava = 'T';
    palkin_vari = palkin_vari_;
    Taputteluaika = 1;
    Taputteluautomaatti = 1;
    Kayta_Testikelloa(false);
    Tyhjenna_Aikalista();
    kirjatut_viestit.clear();
    Kisatesti::TearDown();
  }
  // Rows the main window made of the times handed to it go with the test.
  static void Tyhjenna_Aikalista() {
    Vapauta_Aikarivit(false);
    ensimmainen_nakyva_rivi = 0;
    valitun_rivin_sivupaikka = 0;
  }
  int Uusi(int numero, std::int32_t lahto, int sarja = 0) {
    const int k = Lisaa_Kilpailija(sarja != 0 ? sarja : sarja_, numero, "Testi", 0);
    EXPECT_GE(k, 0);
    if (k >= 0) kilpailijat[k]->Starttime = static_cast<std::uint32_t>(lahto);
    return k;
  }
  HWND Avaa() {
    CmdNumeronappulat(paaikkuna, 40366, 0, 0);
    pftest::Pump();
    return taputteluikkuna;
  }
  // The bib buttons in reading order.
  static std::vector<Nappi> Napit(HWND w) {
    std::vector<Nappi> napit;
    for (int karsina = 0; karsina < Maximi; ++karsina) {
      HWND n = GetDlgItem(w, TAPUTTELU_NAPPI + karsina);
      if (n == nullptr) continue;
      const RECT r = pftest::RectIn(n, w);
      char t[16] = {};
      GetWindowText(n, t, sizeof t);
      napit.push_back({r.top, r.left, t, TAPUTTELU_NAPPI + karsina});
    }
    std::sort(napit.begin(), napit.end());
    return napit;
  }
  static std::vector<std::string> Tekstit(const std::vector<Nappi>& napit) {
    std::vector<std::string> t;
    for (const Nappi& n : napit) t.push_back(n.teksti);
    return t;
  }
  static int Riveja(const std::vector<Nappi>& napit) {
    std::vector<int> y;
    for (const Nappi& n : napit)
      if (std::find(y.begin(), y.end(), n.y) == y.end()) y.push_back(n.y);
    return static_cast<int>(y.size());
  }
  int sarja_ = 0;
  char maali_[sizeof Maali_Portti] = {};
  char kierros_[sizeof Kierros_Portti] = {};
  char lahto_ = 0;
  std::uint8_t liput_c_ = 0;
  std::int32_t eriajat_ = 0;
  COLORREF palkin_vari_ = 0;
  pftest::ScriptedResponder vastaaja_;
};

// On the start channel: every planned starter without a realised start, the
// latest planned start first, after "Outo" and "Uudet"; a tap gives the
// start and takes the button away.
TEST_F(Taputtelu, LahtokanavallaKaikkiLahtemattomatMyohaisinEnsin) {
  Taputtelukanava = 'L';
  const int a = Uusi(1, K10_00_00);
  const int b = Uusi(2, K10_02_00);
  const int c = Uusi(3, K10_01_00);
  const int lahtenyt = Uusi(4, K10_00_00);
  kilpailijat[lahtenyt]->Flags |= TILA_TODELLINEN_LAHTOAIKA;
  const int rajattu = Tee_Testisarja("RAJ");
  sarjat[rajattu].LiputA |= SARJA_A_RAJATTU;
  Uusi(5, K10_00_00, rajattu);
  const int viesti = Tee_Testisarja("VIESTI");
  sarjat[viesti].LiputB = (sarjat[viesti].LiputB & ~SARJA_B_TYYPPI_MASKI) | SARJATYYPPI_VIESTIJOUKKUE;
  Uusi(6, K10_00_00, viesti);

  HWND w = Avaa();
  ASSERT_NE(w, nullptr);
  std::vector<Nappi> napit = Napit(w);
  EXPECT_EQ(Tekstit(napit), (std::vector<std::string>{"2", "3", "1"}));
  ASSERT_EQ(napit.size(), 3u);
  // In the first row from the third cell: after the two fixed buttons.
  const RECT outo = pftest::RectIn(GetDlgItem(w, TAPUTTELU_OUTO), w);
  const RECT uudet = pftest::RectIn(GetDlgItem(w, TAPUTTELU_UUDET), w);
  EXPECT_EQ(napit[0].y, outo.top);
  EXPECT_GT(napit[0].x, uudet.left);
  EXPECT_EQ(napit[0].id, TAPUTTELU_NAPPI + b);
  EXPECT_EQ(napit[1].id, TAPUTTELU_NAPPI + c);
  pftest::SavePicture(w, "taputteluikkuna");

  Aseta_Testikello(10, 2, 1);
  pftest::Click(w, TAPUTTELU_NAPPI + b);
  EXPECT_EQ(kilpailijat[b]->Starttime, 36121000u);
  EXPECT_TRUE(kilpailijat[b]->Flags & TILA_TODELLINEN_LAHTOAIKA);
  EXPECT_EQ(Tekstit(Napit(w)), (std::vector<std::string>{"3", "1"}));
  (void)a;
}

// A class lasting over a day, begun the day before: at 00:10 those who
// started before midnight and the next day's starter at 00:01 are on the
// course and have finish buttons; the starter at 00:20 has not started yet.
TEST_F(Taputtelu, KeskiyonYliRadallaOlevatSaavatNapin) {
  Taputtelukanava = 'M';
  sarjat[sarja_].LiputC |= SARJA_C_YLI_VUOROKAUDEN;
  sarjat[sarja_].Racedate_Year = 2026;
  sarjat[sarja_].Racedate_Month = 6;
  sarjat[sarja_].Racedate_Day = 12;
  Aseta_Testikello(0, 10, 0);
  const int ennen = Uusi(31, 86100000);  // 23:55
  const int jalkeen = Uusi(32, 86460000);  // 00:01 the next day
  Uusi(33, 87600000);  // 00:20 the next day
  HWND w = Avaa();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Tekstit(Napit(w)), (std::vector<std::string>{"32", "31"}));
  pftest::Click(w, TAPUTTELU_NAPPI + ennen);
  EXPECT_EQ(kilpailijat[ennen]->Finishtime, 87000000u);
  EXPECT_EQ(GetDlgItem(w, TAPUTTELU_NAPPI + ennen), nullptr);
  (void)jalkeen;
}

// A start gate gives a starter his start after the buttons were laid out: a
// tap on his old button keeps the gate's start and takes the button away.
TEST_F(Taputtelu, PortinJoKirjaamaaLahtoaEiKorvataNapautuksella) {
  Taputtelukanava = 'L';
  const int a = Uusi(1, K10_01_00);
  const int b = Uusi(2, K10_02_00);
  HWND w = Avaa();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Tekstit(Napit(w)), (std::vector<std::string>{"2", "1"}));
  ASSERT_EQ(Kirjaa_Lahtoportin_Aika(K10_02_00 + 120, 2), 2);
  ASSERT_EQ(kilpailijat[b]->Starttime, static_cast<std::uint32_t>(K10_02_00 + 120));

  Aseta_Testikello(10, 2, 3);
  vastaaja_.shown.clear();
  pftest::Click(w, TAPUTTELU_NAPPI + b);
  pftest::Pump();
  EXPECT_EQ(kilpailijat[b]->Starttime, static_cast<std::uint32_t>(K10_02_00 + 120));
  ASSERT_FALSE(vastaaja_.shown.empty());
  EXPECT_EQ(vastaaja_.shown.back().kind, PromptKind::Beep);
  EXPECT_EQ(vastaaja_.shown.back().flags, static_cast<UINT>(MB_ICONEXCLAMATION));
  EXPECT_EQ(Tekstit(Napit(w)), (std::vector<std::string>{"1"}));
  // The others still take their starts.
  pftest::Click(w, TAPUTTELU_NAPPI + a);
  EXPECT_EQ(kilpailijat[a]->Starttime, 36123000u);
  EXPECT_TRUE(Napit(w).empty());
}

// On a finish channel: a finish records the finish and removes the button;
// an older finish kept (kind 8) removes it too; a finish already there
// (kind 9) keeps it.
TEST_F(Taputtelu, MaalikanavallaMaaliPoistaaNapinJaLaji8PoistaaLaji9Jattaa) {
  Taputtelukanava = 'M';
  Aseta_Testikello(10, 30, 0);
  const int maaliin = Uusi(11, K10_00_00);
  const int vanha_parempi = Uusi(12, K10_01_00);
  const int jo_maalissa = Uusi(13, K10_02_00);
  Uusi(14, K10_30_00 + 60000);  // not started yet: no button
  HWND w = Avaa();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Tekstit(Napit(w)), (std::vector<std::string>{"13", "12", "11"}));

  // Finishes that came in after the buttons were laid out.
  kilpailijat[vanha_parempi]->Finishtime = K10_30_00 - 2000;
  kilpailijat[jo_maalissa]->Finishtime = K10_30_00 - 600000;

  pftest::Click(w, TAPUTTELU_NAPPI + maaliin);
  EXPECT_EQ(kilpailijat[maaliin]->Finishtime, static_cast<std::uint32_t>(K10_30_00));
  EXPECT_EQ(kilpailijat[maaliin]->Totaltime, 1800000);
  EXPECT_EQ(GetDlgItem(w, TAPUTTELU_NAPPI + maaliin), nullptr);

  pftest::Click(w, TAPUTTELU_NAPPI + vanha_parempi);
  EXPECT_EQ(GetDlgItem(w, TAPUTTELU_NAPPI + vanha_parempi), nullptr);
  EXPECT_EQ(kilpailijat[vanha_parempi]->Finishtime, static_cast<std::uint32_t>(K10_30_00 - 2000));

  pftest::Click(w, TAPUTTELU_NAPPI + jo_maalissa);
  EXPECT_NE(GetDlgItem(w, TAPUTTELU_NAPPI + jo_maalissa), nullptr);
  EXPECT_EQ(kilpailijat[jo_maalissa]->Finishtime, static_cast<std::uint32_t>(K10_30_00 - 600000));
}

// Bibs swapped after the layout: a tap on the button still showing the old
// bib records nothing for the slot's new bib; the buttons are laid out anew
// with today's bibs, and a tap on those credits the competitor shown.
TEST_F(Taputtelu, VaihtunutNumeroEiSaaToisenAikaa) {
  Taputtelukanava = 'M';
  Aseta_Testikello(10, 30, 0);
  const int a = Uusi(11, K10_00_00);
  const int b = Uusi(12, K10_01_00);
  HWND w = Avaa();
  ASSERT_NE(w, nullptr);
  char teksti[16] = {};
  GetWindowText(GetDlgItem(w, TAPUTTELU_NAPPI + a), teksti, sizeof teksti);
  EXPECT_STREQ(teksti, "11");
  kilpailijat[a]->Bib = 12;
  kilpailijat[b]->Bib = 11;

  pftest::Click(w, TAPUTTELU_NAPPI + a);
  pftest::Pump();
  EXPECT_EQ(kilpailijat[a]->Finishtime, 0u);
  EXPECT_EQ(kilpailijat[b]->Finishtime, 0u);
  EXPECT_TRUE(vastaaja_.shown.size() >= 1u);
  GetWindowText(GetDlgItem(w, TAPUTTELU_NAPPI + a), teksti, sizeof teksti);
  EXPECT_STREQ(teksti, "12");
  GetWindowText(GetDlgItem(w, TAPUTTELU_NAPPI + b), teksti, sizeof teksti);
  EXPECT_STREQ(teksti, "11");

  pftest::Click(w, TAPUTTELU_NAPPI + b);
  EXPECT_EQ(kilpailijat[b]->Finishtime, static_cast<std::uint32_t>(K10_30_00));
  EXPECT_EQ(kilpailijat[a]->Finishtime, 0u);
}

// Without the clock a tap takes the selected time row's time; with no
// such row (without competitor) it does nothing.
TEST_F(Taputtelu, IlmanKelloaValitunRivinAika) {
  Taputtelukanava = 'M';
  Taputteluaika = 0;
  Aseta_Testikello(10, 30, 0);
  const int k = Uusi(21, K10_00_00);
  HWND w = Avaa();
  ASSERT_NE(w, nullptr);
  // Owner-drawn then, in the status bar's colour with a black frame.
  HWND nappi = GetDlgItem(w, TAPUTTELU_NAPPI + k);
  ASSERT_NE(nappi, nullptr);
  RECT r{};
  GetClientRect(nappi, &r);
  EXPECT_EQ(pftest::ShownPixel(nappi, r.right - 4, r.bottom / 2), RGB(0, 255, 255));
  EXPECT_EQ(pftest::ShownPixel(nappi, 0, r.bottom / 2), RGB(0, 0, 0));
  EXPECT_EQ(pftest::ShownPixel(nappi, 1, 1), RGB(0, 0, 0));
  pftest::SavePicture(w, "taputteluikkuna_omat_napit");

  const std::uint32_t laskuri = muutoslaskuri;
  pftest::Click(w, TAPUTTELU_NAPPI + k);
  EXPECT_EQ(kilpailijat[k]->Finishtime, 0u);
  EXPECT_EQ(muutoslaskuri, laskuri);
  EXPECT_NE(GetDlgItem(w, TAPUTTELU_NAPPI + k), nullptr);

  // A time row without competitor selected: the tap gives its time.
  Ruutuaika* rivi = Lisaa_Aikarivi(K10_30_00 - 5000);
  ASSERT_NE(rivi, nullptr);
  ensimmainen_nakyva_rivi = 0;
  valitun_rivin_sivupaikka = 0;
  pftest::Click(w, TAPUTTELU_NAPPI + k);
  EXPECT_EQ(kilpailijat[k]->Finishtime, static_cast<std::uint32_t>(K10_30_00 - 5000));
  EXPECT_EQ(Hae_Aikarivi(0)->kilpailija, k);
  EXPECT_EQ(GetDlgItem(w, TAPUTTELU_NAPPI + k), nullptr);
}

// Without the clock, a tap that is refused (a finish already far earlier)
// leaves the selected time row free: the tap on the competitor it belongs
// to then gives him its time.
TEST_F(Taputtelu, HylattyNapautusVapauttaaValitunRivin) {
  Taputtelukanava = 'M';
  Taputteluaika = 0;
  Aseta_Testikello(10, 30, 0);
  const int vaara = Uusi(21, K10_00_00);
  const int oikea = Uusi(22, K10_01_00);
  HWND w = Avaa();
  ASSERT_NE(w, nullptr);
  kilpailijat[vaara]->Finishtime = K10_30_00 - 600000;
  Ruutuaika* rivi = Lisaa_Aikarivi(K10_30_00 - 5000);
  ASSERT_NE(rivi, nullptr);
  ensimmainen_nakyva_rivi = 0;
  valitun_rivin_sivupaikka = 0;

  pftest::Click(w, TAPUTTELU_NAPPI + vaara);
  EXPECT_EQ(kilpailijat[vaara]->Finishtime, static_cast<std::uint32_t>(K10_30_00 - 600000));
  EXPECT_NE(GetDlgItem(w, TAPUTTELU_NAPPI + vaara), nullptr);
  EXPECT_EQ(Hae_Aikarivi(0)->kilpailija, -1);

  pftest::Click(w, TAPUTTELU_NAPPI + oikea);
  EXPECT_EQ(kilpailijat[oikea]->Finishtime, static_cast<std::uint32_t>(K10_30_00 - 5000));
  EXPECT_EQ(Hae_Aikarivi(0)->kilpailija, oikea);
  EXPECT_EQ(GetDlgItem(w, TAPUTTELU_NAPPI + oikea), nullptr);
}

// The settings opened from the window's menu change the tapping channel from
// a finish to the start: the buttons follow the new channel at once, so a
// racing competitor's button left from the finish layout cannot put a start
// over his start time.
TEST_F(Taputtelu, AsetuksistaVaihdettuKanavaRakentaaNapitUudelleen) {
  Taputtelukanava = 'M';
  Aseta_Testikello(10, 30, 0);
  const int radalla = Uusi(11, K10_00_00);
  kilpailijat[radalla]->Flags |= TILA_TODELLINEN_LAHTOAIKA;
  const int tuleva = Uusi(12, K10_30_00 + 60000);
  HWND w = Avaa();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Tekstit(Napit(w)), (std::vector<std::string>{"11"}));

  // The sheet is left as it was found for the tests after this one: the
  // script changes only the channel, as its page does, and cancels.
  const std::int16_t sivu_ennen = asetussivu;
  const bool taytetty_ennen = asetussivu_taytetty;
  const int tallessa_ennen = asetukset_tallessa;
  int avattu_sivu = -1;
  pftest::OnDialog("ASETUS_PERUS", [&](HWND arkki) {
    avattu_sivu = static_cast<int>(SendMessage(arkki, PSM_GETCURRENTINDEX, 0, 0));
    Taputtelukanava = 'L';
    pftest::Click(arkki, IDCANCEL);
  });
  SendMessage(w, WM_COMMAND, TAPUTTELU_ASETUKSET, 0);
  pftest::Pump();
  pftest::ClearDialogScripts();
  asetussivu = sivu_ennen;
  asetussivu_taytetty = taytetty_ennen;
  asetukset_tallessa = tallessa_ennen;
  EXPECT_EQ(avattu_sivu, ASETUSSIVU_TAPUTTELU);
  ASSERT_EQ(Taputtelukanava, 'L');
  EXPECT_EQ(Tekstit(Napit(w)), (std::vector<std::string>{"12"}));
  EXPECT_EQ(GetDlgItem(w, TAPUTTELU_NAPPI + radalla), nullptr);
  pftest::Click(w, TAPUTTELU_NAPPI + radalla);
  EXPECT_EQ(kilpailijat[radalla]->Starttime, static_cast<std::uint32_t>(K10_00_00));
  (void)tuleva;
}

// A narrower window lays the same buttons out in more rows.
TEST_F(Taputtelu, KapeampiIkkunaRakentaaUseampaanRiviin) {
  Taputtelukanava = 'L';
  for (int i = 0; i < 12; ++i) Uusi(31 + i, K10_00_00 + i * 30000);
  HWND w = Avaa();
  ASSERT_NE(w, nullptr);
  const std::vector<Nappi> leveana = Napit(w);
  ASSERT_EQ(leveana.size(), 12u);
  RECT ikkuna{};
  GetWindowRect(w, &ikkuna);
  SetWindowPos(w, nullptr, 0, 0, (ikkuna.right - ikkuna.left) / 2, ikkuna.bottom - ikkuna.top,
               SWP_NOMOVE | SWP_NOZORDER);
  pftest::Pump();
  const std::vector<Nappi> kapeana = Napit(w);
  EXPECT_EQ(kapeana.size(), 12u);
  EXPECT_GT(Riveja(kapeana), Riveja(leveana));
  // The latest start still first.
  ASSERT_FALSE(kapeana.empty());
  EXPECT_EQ(kapeana.front().teksti, "42");
}

// "Outo" hands a time without a bib to the main window; the menu command
// toggles the window, and so does minimizing it.
TEST_F(Taputtelu, OutoJaAvausJaSulkeminen) {
  Taputtelukanava = 'M';
  HWND w = Avaa();
  ASSERT_NE(w, nullptr);
  kirjatut_viestit.clear();
  SendMessage(w, WM_COMMAND, MAKEWPARAM(TAPUTTELU_OUTO, BN_CLICKED), 0);
  pftest::Pump();
  const std::vector<Kirjattu_Viesti> ajat = Ikkunan_Viestit(paaikkuna, WM_AIKA_NUMEROLLA);
  ASSERT_EQ(ajat.size(), 1u);
  EXPECT_EQ(ajat[0].wParam, static_cast<WPARAM>('M') << 16);
  EXPECT_EQ(ajat[0].lParam, K10_00_00);

  CmdNumeronappulat(paaikkuna, 40366, 0, 0);
  EXPECT_FALSE(IsWindow(w));
  EXPECT_EQ(taputteluikkuna, nullptr);
  w = Avaa();
  ASSERT_NE(w, nullptr);
  SendMessage(w, WM_SIZE, SIZE_MINIMIZED, 0);
  pftest::Pump();
  EXPECT_FALSE(IsWindow(w));
  EXPECT_EQ(taputteluikkuna, nullptr);
}

// The start-follow list from the main menu: the command opens and closes
// it, the close-only argument never opens it, "Lopeta" closes it through
// the main window's command.
TEST_F(Taputtelu, LahdonSeurantaValikosta) {
  Uusi(1, K10_01_00);
  CmdLahdonSeuranta(paaikkuna, 40008, 0, 1);
  EXPECT_EQ(lahdon_seuranta, nullptr);
  CmdLahdonSeuranta(paaikkuna, 40008, 0, 0);
  HWND w = lahdon_seuranta;
  ASSERT_TRUE(IsWindow(w));
  EXPECT_EQ(SendDlgItemMessage(w, STARTIT_LISTA, LB_GETCOUNT, 0, 0), 1);
  pftest::Click(w, STARTIT_LOPETA);
  pftest::Pump();
  EXPECT_FALSE(IsWindow(w));
  EXPECT_EQ(lahdon_seuranta, nullptr);
  CmdLahdonSeuranta(paaikkuna, 40008, 0, 0);
  ASSERT_TRUE(IsWindow(lahdon_seuranta));
  CmdLahdonSeuranta(paaikkuna, 40008, 0, 0);
  EXPECT_EQ(lahdon_seuranta, nullptr);
}

}  // namespace
