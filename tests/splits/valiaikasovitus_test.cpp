// The split-fitting dialogs: the operator picks the point a passing belongs to.
#include "splits/valiaikasovitus.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikapisteet.h"
#include "support/testikansio.h"
#include "support/testikello.h"
#include "timing/aikalista.h"

namespace {

constexpr std::int32_t K10_00_00 = 36000000;
constexpr std::int32_t K10_10_00_123 = 36600123;  // the passing
constexpr std::int32_t VUOROKAUSI = 86400000;

class Valiaikasovitus : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    tarkkuus_ = Tarkkuus;
    Tarkkuus = '>';
    Rekisteroi_Sovitusdialogit();
    Kayta_Testikelloa(true);
    Aseta_Testikello(10, 10, 5);
    omistaja_ = Luo_Testi_Ikkuna("SovituksenOmistaja", DefWindowProc, "Vantra", 600, 400);
    ASSERT_TRUE(IsWindow(omistaja_));
    std::memset(&rivi_, 0, sizeof rivi_);
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    if (IsWindow(omistaja_)) DestroyWindow(omistaja_);
    Kayta_Testikelloa(false);
    Tarkkuus = tarkkuus_;
    Kisatesti::TearDown();
  }
  // A class of n split points at 1000 m steps; point i accepts from
  // (i + 1) min to (i + 1) h. A competitor started at 10:00:00 has passed
  // the second point at 6.00,0; the row holds a passing at 10:10:00.123.
  void Sarja_Ja_Kilpailija(int pisteita) {
    sarja_ = Tee_Testisarja("H40");
    ASSERT_GT(sarja_, 0);
    for (int i = 0; i < pisteita; ++i) {
      const int p = Lisaa_Valiaikapiste(sarja_, 1000 * (i + 1), 1);
      ASSERT_GE(p, 0);
      Valiaikapiste& piste = sarjat[sarja_].IntermedTable[p];
      piste.Nopein = 60000u * static_cast<std::uint32_t>(i + 1);
      piste.Hitain = 3600000u * static_cast<std::uint32_t>(i + 1);
      ++sarjat[sarja_].Intermedpoints;
    }
    sarjat[sarja_].ClassFastetsTime = 1500000;
    sarjat[sarja_].ClassSlowestTime = 7200000;
    kilpailija_ = Lisaa_Kilpailija(sarja_, 40, "Sovitettava Sanna", 0);
    ASSERT_GE(kilpailija_, 0);
    kilpailijat[kilpailija_]->Starttime = K10_00_00;
    ASSERT_GE(Aseta_Aikatietue(kilpailija_, 2000, K10_00_00 + 360000u, AT_VALIAIKA), 0);
    rivi_.aika = K10_10_00_123;
    rivi_.kilpailija = static_cast<std::int16_t>(kilpailija_);
    rivi_.kanava = 'W';
    rivi_.liput = RIVI_KAYTOSSA | RIVI_AIKA;
  }
  // Opens the form with the script inside it; the dialog's result.
  INT_PTR Avaa(bool lista, const std::function<void(HWND)>& skripti) {
    const char* malli = lista ? "VAIKALISTASOVITUS" : "VAIKASOVITUS";
    pftest::OnDialog(malli, skripti);
    return DialogBoxParam(GetModuleHandle(nullptr), malli, omistaja_, lista ? DlgVaikalistasovitus : DlgVaikasovitus,
                          reinterpret_cast<LPARAM>(&rivi_));
  }
  static std::string Teksti(HWND d, int id) {
    char t[128] = "";
    GetDlgItemText(d, id, t, sizeof t);
    return t;
  }
  static std::vector<std::string> Listan_Rivit(HWND d) {
    std::vector<std::string> rivit;
    const LRESULT n = SendDlgItemMessage(d, SOVITUS_LISTA, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
      char t[256] = "";
      SendDlgItemMessage(d, SOVITUS_LISTA, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t));
      rivit.emplace_back(t);
    }
    return rivit;
  }
  // A passing a day after the class's race date, in a class lasting over days.
  void Seuraava_Paiva() {
    Sarja& s = sarjat[sarja_];
    s.LiputC |= SARJA_C_YLI_VUOROKAUDEN;
    s.Racedate_Year = 2026;
    s.Racedate_Month = 6;
    s.Racedate_Day = 12;  // the test clock is on the 13th
  }

  char tarkkuus_ = 0;
  HWND omistaja_ = nullptr;
  int sarja_ = 0;
  int kilpailija_ = -1;
  Ruutuaika rivi_{};
  pftest::ScriptedResponder vastaaja_;
};

// 15 points give 16 rows: a row per point and the finish, ids base + i,
// each row two pixels below the one above, and "&M" ends with the point
// count (the finish).
TEST_F(Valiaikasovitus, PainikelomakeRivitJaMaali) {
  Sarja_Ja_Kilpailija(15);
  kilpailijat[kilpailija_]->Totaltime = 1800000;
  // A bound below zero shows as 0.
  sarjat[sarja_].IntermedTable[2].Hitain = 0xFFFFFFFFu;
  const INT_PTR tulos = Avaa(false, [&](HWND d) {
    EXPECT_EQ(Teksti(d, SOVITUS_NIMI), "Sovitettava Sanna");
    EXPECT_EQ(Teksti(d, SOVITUS_KELLOAIKA), "10.10.00,123");
    EXPECT_EQ(Teksti(d, SOVITUS_VALIAIKA), " 10.00,123");
    const struct {
      int rivi;
      const char* matka;
      const char* nappi;
      const char* aika;
      const char* ala;
      const char* yla;
    } rivit[] = {
        {0, "1.000 km", "&1", "", " 1.00,0", " 1.00.00,0"},
        {1, "2.000 km", "&2", " 6.00,0", " 2.00,0", " 2.00.00,0"},
        {2, "3.000 km", "&3", "", " 3.00,0", " 0,0"},
        {14, "15.000 km", "&15", "", " 15.00,0", "15.00.00,0"},
        {15, "Maali", "&M", " 30.00,0", " 25.00,0", " 2.00.00,0"},
    };
    for (const auto& r : rivit) {
      SCOPED_TRACE(r.rivi);
      EXPECT_EQ(Teksti(d, SOVITUS_MATKA + r.rivi), r.matka);
      EXPECT_EQ(Teksti(d, SOVITUS_NAPPI + r.rivi), r.nappi);
      EXPECT_EQ(Teksti(d, SOVITUS_AIKA + r.rivi), r.aika);
      EXPECT_EQ(Teksti(d, SOVITUS_ALARAJA + r.rivi), r.ala);
      EXPECT_EQ(Teksti(d, SOVITUS_YLARAJA + r.rivi), r.yla);
    }
    EXPECT_EQ(GetDlgItem(d, SOVITUS_NAPPI + 16), nullptr);
    // The rows sit under each other at the template's x positions.
    const RECT eka = pftest::RectIn(GetDlgItem(d, SOVITUS_NAPPI), d);
    const RECT toka = pftest::RectIn(GetDlgItem(d, SOVITUS_NAPPI + 1), d);
    const RECT viimeinen = pftest::RectIn(GetDlgItem(d, SOVITUS_NAPPI + 15), d);
    const int korkeus = eka.bottom - eka.top;
    EXPECT_EQ(toka.top - eka.top, korkeus + 2);
    EXPECT_EQ(viimeinen.top - eka.top, 15 * (korkeus + 2));
    EXPECT_EQ(viimeinen.left, eka.left);
    // The last row shows inside the dialog.
    RECT asiakas{};
    GetClientRect(d, &asiakas);
    EXPECT_LE(viimeinen.bottom, asiakas.bottom);
    // A button and three read-only edits beside the distance text.
    char luokka[32] = "";
    GetClassName(GetDlgItem(d, SOVITUS_NAPPI + 3), luokka, sizeof luokka);
    EXPECT_STRCASEEQ(luokka, "Button");
    for (int id : {SOVITUS_AIKA + 3, SOVITUS_ALARAJA + 3, SOVITUS_YLARAJA + 3}) {
      GetClassName(GetDlgItem(d, id), luokka, sizeof luokka);
      EXPECT_STRCASEEQ(luokka, "Edit");
      EXPECT_NE(GetWindowLongPtr(GetDlgItem(d, id), GWL_STYLE) & ES_READONLY, 0);
    }
    pftest::SavePicture(d, "VAIKASOVITUS");
    pftest::Click(d, SOVITUS_NAPPI + 15);
  });
  EXPECT_EQ(tulos, 15);
  EXPECT_EQ(rivi_.aika, K10_10_00_123);
}

// A point's button ends with its index; "&Ei hyväksytä" and cancel with -1,
// leaving the row as it was.
TEST_F(Valiaikasovitus, PainikelomakkeenValinnat) {
  Sarja_Ja_Kilpailija(3);
  const struct {
    int nappi;
    INT_PTR tulos;
  } tapaukset[] = {{SOVITUS_NAPPI, 0}, {SOVITUS_NAPPI + 2, 2}, {SOVITUS_HYVAKSY, -1}, {IDCANCEL, -1}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.nappi);
    rivi_.aika = K10_10_00_123;
    EXPECT_EQ(Avaa(false, [&](HWND d) { pftest::Click(d, t.nappi); }), t.tulos);
    EXPECT_EQ(rivi_.aika, K10_10_00_123);
  }
}

// A row without a competitor opens nothing to choose from: cancelled.
TEST_F(Valiaikasovitus, RiviIlmanKilpailijaa) {
  Sarja_Ja_Kilpailija(16);
  rivi_.kilpailija = -1;
  for (bool lista : {false, true}) {
    SCOPED_TRACE(lista);
    bool skripti = false;
    EXPECT_EQ(Avaa(lista, [&](HWND) { skripti = true; }), -1);
    EXPECT_FALSE(skripti);
    pftest::ClearDialogScripts();
  }
  EXPECT_EQ(rivi_.aika, K10_10_00_123);
}

// On a later day of the race the elapsed time counts the days begun since
// the race date, the clock field is framed red, and the chosen point gets
// the day-adjusted clock time.
TEST_F(Valiaikasovitus, PainikelomakeMyohempanaPaivana) {
  Sarja_Ja_Kilpailija(3);
  for (bool myohemmin : {false, true}) {
    SCOPED_TRACE(myohemmin);
    rivi_.aika = K10_10_00_123;
    if (myohemmin) Seuraava_Paiva();
    const INT_PTR tulos = Avaa(false, [&](HWND d) {
      EXPECT_EQ(Teksti(d, SOVITUS_VALIAIKA), myohemmin ? "24.10.00,123" : " 10.00,123");
      EXPECT_EQ(Teksti(d, SOVITUS_KELLOAIKA), myohemmin ? "34.10.00,123" : "10.10.00,123");
      // The frame runs along the field's outline.
      const RECT kentta = pftest::RectIn(GetDlgItem(d, SOVITUS_KELLOAIKA), d);
      const COLORREF reuna = pftest::BackingPixel(d, (kentta.left + kentta.right) / 2, kentta.top);
      if (myohemmin) {
        EXPECT_EQ(reuna, RGB(255, 0, 0));
        EXPECT_EQ(pftest::BackingPixel(d, kentta.left - 2, (kentta.top + kentta.bottom) / 2), RGB(255, 0, 0));
        pftest::SavePicture(d, "VAIKASOVITUS_myohempi_paiva");
      } else {
        EXPECT_NE(reuna, RGB(255, 0, 0));
      }
      pftest::Click(d, SOVITUS_NAPPI + 1);
    });
    EXPECT_EQ(tulos, 1);
    EXPECT_EQ(rivi_.aika, myohemmin ? K10_10_00_123 + VUOROKAUSI : K10_10_00_123);
  }
}

// The list form: a line per point with its bounds ("-" when the class does
// not check split times), the present time, the finish line; item data.
TEST_F(Valiaikasovitus, ListalomakkeenRivit) {
  Sarja_Ja_Kilpailija(16);
  const struct {
    std::uint32_t liput;
    const char* eka;
    const char* toka;
    const char* maali;
  } tapaukset[] = {
      {0, "  1.000 km\t 1.00,0\t  - - \t 1.00.00,0", "  2.000 km\t 2.00,0\t 6.00,0\t 2.00.00,0",
       "MAALI\t 25.00,0\t\t 2.00.00,0"},
      {SARJA_A_VALIAJAT_TARKASTAMATTA, "  1.000 km\t-\t  - - \t-", "  2.000 km\t-\t 6.00,0\t-",
       "MAALI\t 25.00,0\t\t 2.00.00,0"},
      {SARJA_A_MAALIAJAT_TARKASTAMATTA, "  1.000 km\t 1.00,0\t  - - \t 1.00.00,0",
       "  2.000 km\t 2.00,0\t 6.00,0\t 2.00.00,0", "MAALI\t-\t\t-"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.liput);
    sarjat[sarja_].LiputA = t.liput;
    Avaa(true, [&](HWND d) {
      EXPECT_EQ(Teksti(d, SOVITUS_NIMI), "Sovitettava Sanna");
      EXPECT_EQ(Teksti(d, SOVITUS_KELLOAIKA), "10.10.00,1");
      EXPECT_EQ(Teksti(d, SOVITUS_VALIAIKA), " 10.00,1");
      const std::vector<std::string> rivit = Listan_Rivit(d);
      ASSERT_EQ(rivit.size(), 17u);
      EXPECT_EQ(rivit[0], t.eka);
      EXPECT_EQ(rivit[1], t.toka);
      EXPECT_EQ(rivit[15].substr(0, 11), " 16.000 km\t");
      EXPECT_EQ(rivit[16], t.maali);
      EXPECT_EQ(SendDlgItemMessage(d, SOVITUS_LISTA, LB_GETITEMDATA, 1, 0), 'V' * 65536 + 1);
      EXPECT_EQ(SendDlgItemMessage(d, SOVITUS_LISTA, LB_GETITEMDATA, 16, 0), 'M' * 65536 + 4000);
      if (t.liput == SARJA_A_VALIAJAT_TARKASTAMATTA) pftest::SavePicture(d, "VAIKALISTASOVITUS");
    });
  }
}

// Accepting: the chosen line's point (4000 the finish) by the button or a
// double click; nothing without a chosen line; "&Ei valita" gives -1.
TEST_F(Valiaikasovitus, ListalomakkeenValinnat) {
  Sarja_Ja_Kilpailija(16);
  const struct {
    const char* nimi;
    int rivi;  // -1 none chosen
    bool tuplaklikkaus;
    INT_PTR tulos;
  } tapaukset[] = {
      {"piste", 4, false, 4}, {"maali", 16, false, 4000}, {"tuplaklikkaus", 15, true, 15}, {"ei valintaa", -1, false, -1},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    rivi_.aika = K10_10_00_123;
    bool auki = false;
    const INT_PTR tulos = Avaa(true, [&](HWND d) {
      if (t.rivi >= 0) SendDlgItemMessage(d, SOVITUS_LISTA, LB_SETCURSEL, static_cast<WPARAM>(t.rivi), 0);
      if (t.tuplaklikkaus)
        SendMessage(d, WM_COMMAND, MAKEWPARAM(SOVITUS_LISTA, LBN_DBLCLK),
                    reinterpret_cast<LPARAM>(GetDlgItem(d, SOVITUS_LISTA)));
      else
        pftest::Click(d, SOVITUS_HYVAKSY);
      auki = IsWindow(d) && IsWindowVisible(d);
    });
    EXPECT_EQ(tulos, t.tulos);
    EXPECT_EQ(auki, t.rivi < 0);
    // The field is untouched: the passing keeps its own time, thousandths and all.
    EXPECT_EQ(rivi_.aika, K10_10_00_123);
  }
  EXPECT_EQ(Avaa(true, [](HWND d) { pftest::Click(d, IDCANCEL); }), -1);
  EXPECT_TRUE(vastaaja_.shown.empty());
}

// A clock time typed in the list form is what the row gets; one that
// cannot be read is refused with a message and the dialog stays open.
TEST_F(Valiaikasovitus, ListalomakkeenMuokattuKelloaika) {
  Sarja_Ja_Kilpailija(16);
  const struct {
    char tarkkuus;  // the results precision the field is shown at
    const char* teksti;
    INT_PTR tulos;
    std::int32_t aika;
    const char* ilmoitus;  // null: none
  } tapaukset[] = {
      {'>', "10.20.30,5", 2, 37230500, nullptr},
      {'>', "10.10.00,0", 2, 36600000, nullptr},
      // Shown in whole seconds ("10.10.00"): the last group typed is the seconds.
      {'=', "10.10.05", 2, 36605000, nullptr},
      {'>', "abc", -1, K10_10_00_123, "Kelloaika ei kelpaa"},
      // Before the competitor's start (10.00.00): no split there.
      {'>', "9.50.00,0", -1, K10_10_00_123, "Lähtö ei ole vielä tapahtunut"},
      {'>', "", -1, K10_10_00_123, "Kelloaika ei kelpaa"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.teksti);
    Tarkkuus = t.tarkkuus;
    rivi_.aika = K10_10_00_123;
    vastaaja_.shown.clear();
    const INT_PTR tulos = Avaa(true, [&](HWND d) {
      SendDlgItemMessage(d, SOVITUS_LISTA, LB_SETCURSEL, 2, 0);
      pftest::TypeText(d, SOVITUS_KELLOAIKA, t.teksti);
      pftest::Click(d, SOVITUS_HYVAKSY);
    });
    EXPECT_EQ(tulos, t.tulos);
    EXPECT_EQ(rivi_.aika, t.aika);
    if (t.ilmoitus != nullptr) {
      ASSERT_EQ(vastaaja_.shown.size(), 1u);
      EXPECT_EQ(vastaaja_.shown[0].text, t.ilmoitus);
      EXPECT_EQ(vastaaja_.shown[0].caption, "Virhe");
    } else {
      EXPECT_TRUE(vastaaja_.shown.empty());
    }
  }
}

// On a later day of the race a typed time of day counts the days begun
// since the race date, as the field's own time does.
TEST_F(Valiaikasovitus, ListalomakeMyohempanaPaivana) {
  Sarja_Ja_Kilpailija(16);
  Seuraava_Paiva();
  const struct {
    const char* teksti;  // empty: untouched
    std::int32_t aika;
  } tapaukset[] = {
      {"", K10_10_00_123 + VUOROKAUSI},
      {"10.20.30,5", 37230500 + VUOROKAUSI},
      {"34.20.30,5", 37230500 + VUOROKAUSI},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.teksti);
    rivi_.aika = K10_10_00_123;
    const INT_PTR tulos = Avaa(true, [&](HWND d) {
      EXPECT_EQ(Teksti(d, SOVITUS_KELLOAIKA), "34.10.00,1");
      if (*t.teksti != '\0') pftest::TypeText(d, SOVITUS_KELLOAIKA, t.teksti);
      SendDlgItemMessage(d, SOVITUS_LISTA, LB_SETCURSEL, 1, 0);
      pftest::Click(d, SOVITUS_HYVAKSY);
    });
    EXPECT_EQ(tulos, 1);
    EXPECT_EQ(rivi_.aika, t.aika);
  }
  EXPECT_TRUE(vastaaja_.shown.empty());
}

// The row builder needs all five template controls of the first row.
TEST_F(Valiaikasovitus, RivimalliPuuttuu) {
  HWND ikkuna = Luo_Testi_Ikkuna("SovitusrivinIkkuna", DefWindowProc, "Rivit", 300, 200);
  ASSERT_TRUE(IsWindow(ikkuna));
  // Four of the five.
  for (int id : {SOVITUS_MATKA, SOVITUS_NAPPI, SOVITUS_AIKA, SOVITUS_ALARAJA})
    ASSERT_NE(CreateWindowEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 10, 10, 40, 12, ikkuna,
                             reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr, nullptr),
              nullptr);
  EXPECT_EQ(Luo_Sovitusrivi(ikkuna, -1, nullptr), -2);
  EXPECT_EQ(Luo_Sovitusrivi(ikkuna, 0, "1.000 km"), -2);
  // Nothing was taken away.
  EXPECT_NE(GetDlgItem(ikkuna, SOVITUS_MATKA), nullptr);
  DestroyWindow(ikkuna);
}

}  // namespace
