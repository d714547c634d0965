// The new-competition wizard driven as the operator would: classes per sex
// and age from the header record, the race id and name checks, and its picture.
#include "classes/uusi_kilpailu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/kehys.h"
#include "frame/lajiasetukset.h"
#include "network/verkkosanomat.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "support/testikansio.h"

namespace {

LRESULT Ikkunaproseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

std::string Kentta(const char* kentta, int n) {
  char teksti[64];
  const int pituus = Kentta_Tekstiksi(teksti, kentta, n);
  return std::string(teksti, static_cast<std::size_t>(pituus > 0 ? pituus : 0));
}

std::string Koodi(int sarja) { return Kentta(sarjat[sarja].Class, sizeof sarjat[sarja].Class); }

std::vector<std::string> Listan_Rivit(HWND dialogi) {
  std::vector<std::string> rivit;
  const LRESULT maara = SendDlgItemMessage(dialogi, UUSI_LISTA, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < maara; ++i) {
    char rivi[200] = "";
    SendDlgItemMessage(dialogi, UUSI_LISTA, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(rivi));
    rivit.emplace_back(rivi);
  }
  return rivit;
}

// The combo row whose item data is the code, or -1.
int Rivi_Datalla(HWND dialogi, int id, int koodi) {
  const LRESULT maara = SendDlgItemMessage(dialogi, id, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < maara; ++i)
    if (SendDlgItemMessage(dialogi, id, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == koodi) return static_cast<int>(i);
  return -1;
}

std::string Teksti(HWND dialogi, int id) {
  char teksti[100] = "";
  GetDlgItemText(dialogi, id, teksti, sizeof teksti);
  return teksti;
}

int Ikaruutu(int ika) {
  for (int i = 0; i < UUSI_IKARUUTUJA; ++i)
    if (Uuden_Kilpailun_Ika(i) == ika) return Uuden_Kilpailun_Ikaruutu(i);
  return -1;
}

class UusiKilpailu : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    aiempi_paaikkuna_ = paaikkuna;
    paaikkuna = Luo_Testi_Ikkuna("UusiKilpailuPaaikkuna", Ikkunaproseduuri, "Vantra", 300, 200);
    ASSERT_NE(paaikkuna, nullptr);
    aiemmat_sprinttiasetukset_ = sprinttiasetukset;
    tietueiden_jako = false;
    verkkoon_jonotetut.clear();
    Rekisteroi_Uuden_Kilpailun_Dialogi();
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    DestroyWindow(paaikkuna);
    paaikkuna = aiempi_paaikkuna_;
    sprinttiasetukset = aiemmat_sprinttiasetukset_;
    tietueiden_jako = false;
    verkkoon_jonotetut.clear();
    Kisatesti::TearDown();
  }
  INT_PTR Aja(std::function<void(HWND)> skripti) {
    pftest::OnDialog("UUSI_KILPAILU", std::move(skripti));
    return DialogBoxParam(nullptr, "UUSI_KILPAILU", paaikkuna, DlgUusiKilpailu, 0);
  }
  // Family and discipline chosen as the operator would.
  static void Valitse_Laji(HWND dialogi, int laji, int alalaji) {
    const int rivi = Rivi_Datalla(dialogi, UUSI_LAJI, laji);
    ASSERT_GE(rivi, 0) << laji;
    pftest::ChooseComboItem(dialogi, UUSI_LAJI, rivi);
    const int alarivi = Rivi_Datalla(dialogi, UUSI_ALALAJI, alalaji);
    ASSERT_GE(alarivi, 0) << alalaji;
    pftest::ChooseComboItem(dialogi, UUSI_ALALAJI, alarivi);
  }
  // Skiing, interval start: women and men of the open class and 40.
  static void Hiihtoluokat(HWND dialogi) {
    Valitse_Laji(dialogi, LAJI_HIIHTO, ALALAJI_VALIAIKALAHTO);
    pftest::TypeText(dialogi, UUSI_MATKA, "10,5");
    pftest::TypeText(dialogi, UUSI_MAKSU, "12,50");
    pftest::TypeText(dialogi, UUSI_JALKIMAKSU, "5");
    pftest::TypeText(dialogi, UUSI_PAIVA, "7");
    pftest::TypeText(dialogi, UUSI_KUUKAUSI, "3");
    pftest::TypeText(dialogi, UUSI_VUOSI, "2027");
    pftest::TypeText(dialogi, UUSI_LAHTOVALI, "1:30");
    pftest::TypeText(dialogi, UUSI_TYYLI, "v");
    pftest::Click(dialogi, UUSI_NAISET);
    pftest::Click(dialogi, UUSI_MIEHET);
    pftest::Click(dialogi, Ikaruutu(40));
    pftest::Click(dialogi, Ikaruutu(21));
  }

  HWND aiempi_paaikkuna_ = nullptr;
  Sprinttiasetukset aiemmat_sprinttiasetukset_;
  pftest::ScriptedResponder vastaaja_;
};

// Per age, women first: NYL, MYL, N40, M40, each with the wizard's distance,
// fees, date, interval and style.
TEST_F(UusiKilpailu, PerustaaRastitutSarjatJarjestyksessa) {
  std::vector<std::string> rivit;
  const INT_PTR tulos = Aja([&](HWND dialogi) {
    Hiihtoluokat(dialogi);
    pftest::Click(dialogi, UUSI_PERUSTA);
    rivit = Listan_Rivit(dialogi);
    pftest::TypeText(dialogi, UUSI_TUNNUS, " sm27 ");
    pftest::TypeText(dialogi, UUSI_NIMI, "Hiihdon SM");
    pftest::Click(dialogi, IDOK);
  });
  EXPECT_EQ(tulos, 1);
  ASSERT_EQ(Sarjojen_Maara(), 4);
  const char* koodit[] = {"NYL", "MYL", "N40", "M40"};
  for (int i = 1; i <= 4; ++i) {
    SCOPED_TRACE(i);
    const Sarja& s = sarjat[i];
    EXPECT_EQ(Koodi(i), koodit[i - 1]);
    EXPECT_EQ(s.Distance, 10500u);
    EXPECT_NE(s.LiputC & SARJA_C_MATKA_METREINA, 0u);
    EXPECT_DOUBLE_EQ(s.Fee, 12.5);
    EXPECT_DOUBLE_EQ(s.LateFee, 5.0);
    EXPECT_EQ(s.Racedate_Day, 7);
    EXPECT_EQ(s.Racedate_Month, 3);
    EXPECT_EQ(s.Racedate_Year, 2027);
    EXPECT_EQ(s.Interval, 90);
    EXPECT_EQ(std::string(s.Technique, 3), "v  ");
    EXPECT_EQ(+s.Sporttype_Family, LAJI_HIIHTO);
    EXPECT_EQ(+s.Sporttype_Discipline, ALALAJI_VALIAIKALAHTO);
  }
  ASSERT_EQ(rivit.size(), 4u);
  for (std::size_t i = 0; i < rivit.size(); ++i) {
    EXPECT_EQ(rivit[i].rfind(std::string(koodit[i]) + " ", 0), 0u) << rivit[i];
    EXPECT_NE(rivit[i].find("Uusi sarja on lisätty"), std::string::npos) << rivit[i];
  }
  EXPECT_EQ(Kentta(sarjat[0].Class, sizeof sarjat[0].Class), "SM27");
  EXPECT_EQ(Kentta(sarjat[0].Classname, sizeof sarjat[0].Classname), "Hiihdon SM");
}

// A second press makes only the codes that are missing; the distance typed
// in metres is taken as metres.
TEST_F(UusiKilpailu, UusiPainallusTekeeVainPuuttuvat) {
  Aja([&](HWND dialogi) {
    Hiihtoluokat(dialogi);
    pftest::Click(dialogi, UUSI_PERUSTA);
    pftest::Click(dialogi, UUSI_RASTIT_POIS);
    pftest::Click(dialogi, Ikaruutu(21));
    pftest::Click(dialogi, Ikaruutu(8));
    pftest::Click(dialogi, UUSI_METREINA);
    pftest::TypeText(dialogi, UUSI_MATKA, "2500");
    pftest::Click(dialogi, UUSI_PERUSTA);
    const std::vector<std::string> rivit = Listan_Rivit(dialogi);
    ASSERT_EQ(rivit.size(), 2u);
    EXPECT_EQ(rivit[0].rfind("N08 ", 0), 0u) << rivit[0];
    EXPECT_EQ(rivit[1].rfind("M08 ", 0), 0u) << rivit[1];
  });
  ASSERT_EQ(Sarjojen_Maara(), 6);
  EXPECT_EQ(Koodi(5), "N08");
  EXPECT_EQ(Koodi(6), "M08");
  EXPECT_EQ(sarjat[5].Distance, 2500u);
  EXPECT_NE(sarjat[5].LiputA & SARJA_A_MATKAT_METREINA, 0u);
  EXPECT_EQ(sarjat[1].Distance, 10500u);  // made before, untouched
}

// The chosen prefix: without it the list says so and no class is made.
TEST_F(UusiKilpailu, ValitunEtuliitteenPuuttuminen) {
  Aja([&](HWND dialogi) {
    Valitse_Laji(dialogi, LAJI_HIIHTO, ALALAJI_VALIAIKALAHTO);
    EXPECT_EQ(Teksti(dialogi, UUSI_ETULIITE), "V");
    pftest::Click(dialogi, UUSI_VALITTU);
    pftest::Click(dialogi, Ikaruutu(16));
    pftest::TypeText(dialogi, UUSI_PAATE, "b");
    pftest::Click(dialogi, UUSI_PERUSTA);
    ASSERT_EQ(Sarjojen_Maara(), 1);
    EXPECT_EQ(Koodi(1), "V16B");
    pftest::TypeText(dialogi, UUSI_ETULIITE, "");
    pftest::Click(dialogi, UUSI_PERUSTA);
    EXPECT_EQ(Listan_Rivit(dialogi), std::vector<std::string>{"Etukirjain puuttuu"});
  });
  EXPECT_EQ(Sarjojen_Maara(), 1);
}

// The race id needs 2 characters and the name 2; the wizard stays until both
// are given. The id goes in upper case without blanks around it.
TEST_F(UusiKilpailu, KisanTunnusJaNimiTarkistetaan) {
  Kopioi_Teksti_Kenttaan(sarjat[0].Class, "VANHA", sizeof sarjat[0].Class);
  Kopioi_Teksti_Kenttaan(sarjat[0].Classname, "Vanha kisa", sizeof sarjat[0].Classname);
  bool kaikki_ajettu = false;
  const INT_PTR tulos = Aja([&](HWND dialogi) {
    EXPECT_EQ(Teksti(dialogi, UUSI_TUNNUS), "VANHA");
    EXPECT_EQ(Teksti(dialogi, UUSI_NIMI), "Vanha kisa");
    pftest::TypeText(dialogi, UUSI_TUNNUS, "a");
    pftest::Click(dialogi, IDOK);
    EXPECT_EQ(Listan_Rivit(dialogi), std::vector<std::string>{"Kisan tunnus puuttuu"});
    EXPECT_TRUE(IsWindowVisible(dialogi));
    EXPECT_EQ(Kentta(sarjat[0].Class, sizeof sarjat[0].Class), "VANHA");

    pftest::TypeText(dialogi, UUSI_TUNNUS, "ab12");
    pftest::TypeText(dialogi, UUSI_NIMI, "x");
    pftest::Click(dialogi, IDOK);
    EXPECT_EQ(Listan_Rivit(dialogi), (std::vector<std::string>{"Kisan tunnus puuttuu", "Kisan nimi puuttuu"}));
    EXPECT_TRUE(IsWindowVisible(dialogi));

    pftest::TypeText(dialogi, UUSI_NIMI, "Kevätkisa");
    pftest::Click(dialogi, IDOK);
    EXPECT_FALSE(IsWindowVisible(dialogi));
    kaikki_ajettu = true;
  });
  EXPECT_TRUE(kaikki_ajettu);
  EXPECT_EQ(tulos, 1);
  EXPECT_EQ(Kentta(sarjat[0].Class, sizeof sarjat[0].Class), "AB12");
  EXPECT_EQ(Kentta(sarjat[0].Classname, sizeof sarjat[0].Classname), "Kevätkisa");
}

// "Peru" ends at once: id and name stay, the classes made stay.
TEST_F(UusiKilpailu, PeruEiTalletaTunnusta) {
  Kopioi_Teksti_Kenttaan(sarjat[0].Class, "VANHA", sizeof sarjat[0].Class);
  const INT_PTR tulos = Aja([&](HWND dialogi) {
    Hiihtoluokat(dialogi);
    pftest::Click(dialogi, UUSI_PERUSTA);
    pftest::TypeText(dialogi, UUSI_TUNNUS, "UUSI");
    pftest::Click(dialogi, IDCANCEL);
  });
  EXPECT_EQ(tulos, 1);
  EXPECT_EQ(Kentta(sarjat[0].Class, sizeof sarjat[0].Class), "VANHA");
  EXPECT_EQ(Sarjojen_Maara(), 4);
}

// Opening: a header without a race day gets today, the distance in
// kilometres, the fees with two decimals, "V" as the prefix.
TEST_F(UusiKilpailu, AvausNayttaaOtsikonTiedot) {
  sarjat[0].Distance = 7250;
  sarjat[0].Fee = 15;
  SYSTEMTIME nyt{};
  GetLocalTime(&nyt);
  Aja([&](HWND dialogi) {
    EXPECT_EQ(Teksti(dialogi, UUSI_MATKA), "7.250 km");
    EXPECT_EQ(Teksti(dialogi, UUSI_MAKSU), "15.00");
    EXPECT_EQ(Teksti(dialogi, UUSI_NAISTEN_SANA), "Naiset");
    EXPECT_EQ(Teksti(dialogi, UUSI_MIESTEN_SANA), "Miehet");
    EXPECT_EQ(IsDlgButtonChecked(dialogi, UUSI_METREINA), BST_UNCHECKED);
  });
  EXPECT_EQ(sarjat[0].Racedate_Year, nyt.wYear);
  EXPECT_EQ(sarjat[0].Racedate_Month, nyt.wMonth);
  EXPECT_EQ(sarjat[0].Racedate_Day, nyt.wDay);
}

// Sprint: the heat level combo opens on qualification and "Oma finaali"
// follows the tick of 2303; pair sprint makes team classes with members.
TEST_F(UusiKilpailu, SprintinJaParisprintinAsetukset) {
  sprinttiasetukset.OmatFinaalit = 1;
  Aja([&](HWND dialogi) {
    Valitse_Laji(dialogi, LAJI_HIIHTO, ALALAJI_SPRINTTI);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialogi, UUSI_ERATASO)));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialogi, UUSI_ERILLAAN)));
    EXPECT_EQ(IsDlgButtonChecked(dialogi, UUSI_FINAALIERIA), BST_CHECKED);
    EXPECT_EQ(Rivi_Datalla(dialogi, UUSI_ERATASO, ERATASO_KARSINTA),
              SendDlgItemMessage(dialogi, UUSI_ERATASO, CB_GETCURSEL, 0, 0));
    pftest::Click(dialogi, UUSI_PERUSTA);
    EXPECT_EQ(Sarjan_Eran_Taso(sarjat[0]), ERATASO_KARSINTA);
    EXPECT_NE(sarjat[0].LiputA & SARJA_A_ERAMUOTOINEN, 0u);
    // [Sprint] OmatFinaalit is 1 by default: the box is ticked and the bit stays.
    EXPECT_EQ(IsDlgButtonChecked(dialogi, UUSI_ERILLAAN), BST_CHECKED);
    EXPECT_EQ(sarjat[0].LiputD & SARJA_D_OMA_FINAALI, SARJA_D_OMA_FINAALI);
    pftest::Click(dialogi, UUSI_ERILLAAN);
    pftest::Click(dialogi, UUSI_PERUSTA);
    EXPECT_EQ(sarjat[0].LiputD & SARJA_D_OMA_FINAALI, 0u);

    Valitse_Laji(dialogi, LAJI_HIIHTO, ALALAJI_VIESTI);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialogi, UUSI_ERATASO)));
    EXPECT_EQ(Teksti(dialogi, UUSI_OSUUKSIA), "3");
    EXPECT_EQ(IsDlgButtonChecked(dialogi, UUSI_NRO_SAMA), BST_CHECKED);
    pftest::Click(dialogi, UUSI_NRO_SEKA);
    pftest::TypeText(dialogi, UUSI_OSUUKSIA, "0");
    pftest::Click(dialogi, UUSI_PERUSTA);
    EXPECT_EQ(sarjat[0].Legs, 3);  // below 1 gives 3
    EXPECT_EQ(Sarjan_Tyyppi(sarjat[0]), SARJATYYPPI_VIESTIJOUKKUE);
    EXPECT_EQ(sarjat[0].LiputA & (SARJA_A_SEKANUMEROINTI | SARJA_A_OSUUKSILLA_SAMAT_NUMEROT), SARJA_A_SEKANUMEROINTI);
  });
}

TEST_F(UusiKilpailu, KuvaApurista) {
  Kopioi_Teksti_Kenttaan(sarjat[0].Class, "SM27", sizeof sarjat[0].Class);
  Kopioi_Teksti_Kenttaan(sarjat[0].Classname, "Hiihdon SM", sizeof sarjat[0].Classname);
  std::string kuva, kuva2;
  Aja([&](HWND dialogi) {
    Hiihtoluokat(dialogi);
    pftest::Pump();
    kuva = pftest::SavePicture(dialogi, "uusi_kilpailu");
    // What the first picture shows: the race and the typed values, the ticked
    // boxes, an empty list inside the dialog beside the button that fills it.
    EXPECT_EQ(Teksti(dialogi, UUSI_TUNNUS), "SM27");
    EXPECT_EQ(Teksti(dialogi, UUSI_NIMI), "Hiihdon SM");
    EXPECT_EQ(Teksti(dialogi, UUSI_MATKA), "10,5");
    EXPECT_EQ(Teksti(dialogi, UUSI_MAKSU), "12,50");
    EXPECT_EQ(Teksti(dialogi, UUSI_PAIVA), "7");
    EXPECT_EQ(Teksti(dialogi, UUSI_KUUKAUSI), "3");
    EXPECT_EQ(Teksti(dialogi, UUSI_VUOSI), "2027");
    EXPECT_EQ(Teksti(dialogi, UUSI_LAHTOVALI), "1:30");
    for (int id : {UUSI_NAISET, UUSI_MIEHET, Ikaruutu(40), Ikaruutu(21)})
      EXPECT_EQ(IsDlgButtonChecked(dialogi, id), BST_CHECKED) << id;
    EXPECT_EQ(IsDlgButtonChecked(dialogi, Ikaruutu(50)), BST_UNCHECKED);
    EXPECT_TRUE(Listan_Rivit(dialogi).empty());
    RECT alue{};
    GetClientRect(dialogi, &alue);
    for (int id : {UUSI_LISTA, UUSI_PERUSTA, UUSI_TUNNUS, IDOK}) {
      const RECT r = pftest::RectIn(GetDlgItem(dialogi, id), dialogi);
      EXPECT_GE(r.left, 0) << id;
      EXPECT_GE(r.top, 0) << id;
      EXPECT_LE(r.right, alue.right) << id;
      EXPECT_LE(r.bottom, alue.bottom) << id;
      EXPECT_GT(r.right, r.left) << id;
    }
    HWND lista = GetDlgItem(dialogi, UUSI_LISTA);
    RECT sisus{};
    GetClientRect(lista, &sisus);
    const RECT tyhja{sisus.left + 2, sisus.top + 2, sisus.right - 2, sisus.bottom - 2};
    EXPECT_EQ(pftest::ShownInk(lista, tyhja), 0);
    pftest::Click(dialogi, UUSI_PERUSTA);
    pftest::Pump();
    kuva2 = pftest::SavePicture(dialogi, "uusi_kilpailu_perustettu");
    // The second: a line per class made, their texts drawn in the list.
    const std::vector<std::string> rivit = Listan_Rivit(dialogi);
    ASSERT_EQ(rivit.size(), 4u);
    const char* koodit[] = {"NYL ", "MYL ", "N40 ", "M40 "};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(rivit[i].rfind(koodit[i], 0), 0u) << rivit[i];
    EXPECT_GT(pftest::ShownInk(lista, tyhja), 100);
  });
  EXPECT_FALSE(kuva.empty());
  EXPECT_FALSE(kuva2.empty());
}

// A relay of 3 legs: each team class with its legs, women first; the team's
// distance is the legs' sum.
TEST_F(UusiKilpailu, ViestisarjatOsuuksineen) {
  Aja([&](HWND dialogi) {
    Valitse_Laji(dialogi, LAJI_HIIHTO, ALALAJI_VIESTI);
    pftest::TypeText(dialogi, UUSI_MATKA, "7,5");
    pftest::Click(dialogi, UUSI_NAISET);
    pftest::Click(dialogi, UUSI_MIEHET);
    pftest::Click(dialogi, Ikaruutu(21));
    pftest::Click(dialogi, UUSI_PERUSTA);
  });
  ASSERT_EQ(Sarjojen_Maara(), 8);
  const char* koodit[] = {"NYL-V", "NYL-1", "NYL-2", "NYL-3", "MYL-V", "MYL-1", "MYL-2", "MYL-3"};
  const unsigned matkat[] = {22500, 7500, 7500, 7500, 22500, 7500, 7500, 7500};
  for (int i = 1; i <= 8; ++i) {
    EXPECT_EQ(Koodi(i), koodit[i - 1]) << i;
    EXPECT_EQ(sarjat[i].Distance, matkat[i - 1]) << i;
  }
  EXPECT_EQ(Sarjan_Tyyppi(sarjat[1]), SARJATYYPPI_VIESTIJOUKKUE);
  EXPECT_EQ(sarjat[1].Legs, 3);
}

// Athletics: a boy of 8 in shot put.
TEST_F(UusiKilpailu, YleisurheilunKoodi) {
  Aja([&](HWND dialogi) {
    Valitse_Laji(dialogi, LAJI_YLEISURHEILU, 26);
    pftest::Click(dialogi, UUSI_MIEHET);
    pftest::Click(dialogi, Ikaruutu(8));
    pftest::Click(dialogi, UUSI_PERUSTA);
  });
  ASSERT_EQ(Sarjojen_Maara(), 1);
  EXPECT_EQ(Koodi(1), "P08-SP");
}

}  // namespace

namespace {

// A relay made first and then an interval-start class in the same run: the
// later class is an ordinary one, not a team class of no legs.
TEST_F(UusiKilpailu, ViestinJalkeenTavallinenSarja) {
  Aja([&](HWND dialogi) {
    Valitse_Laji(dialogi, LAJI_HIIHTO, ALALAJI_VIESTI);
    pftest::Click(dialogi, UUSI_MIEHET);
    pftest::Click(dialogi, Ikaruutu(21));
    pftest::Click(dialogi, UUSI_PERUSTA);
    Valitse_Laji(dialogi, LAJI_HIIHTO, ALALAJI_VALIAIKALAHTO);
    pftest::Click(dialogi, UUSI_RASTIT_POIS);
    pftest::Click(dialogi, Ikaruutu(40));
    pftest::Click(dialogi, UUSI_PERUSTA);
  });
  ASSERT_EQ(Sarjojen_Maara(), 5);
  EXPECT_EQ(Koodi(1), "MYL-V");
  EXPECT_EQ(Sarjan_Tyyppi(sarjat[1]), SARJATYYPPI_VIESTIJOUKKUE);
  EXPECT_EQ(Koodi(5), "M40");
  EXPECT_EQ(Sarjan_Tyyppi(sarjat[5]), SARJATYYPPI_NORMAALI);
  EXPECT_EQ(sarjat[5].LiputC & SARJA_C_VIESTIN_SARJA, 0u);
  EXPECT_EQ(sarjat[5].LiputA & SARJA_A_OSUUKSILLA_SAMAT_NUMEROT, 0u);
}

}  // namespace

namespace {

// Each bib scheme of a relay sets its one flag of word A in the template.
TEST_F(UusiKilpailu, ViestinNumerointitavat) {
  const struct {
    int painike;
    std::uint32_t liput;
  } tapaukset[] = {
      {UUSI_NRO_SATAT, 0u},
      {UUSI_NRO_OSUUS_LOPUSSA, 1u << 13},
      {UUSI_NRO_SAMA, 1u << 15},
      {UUSI_NRO_SEKA, 1u << 12},
      {UUSI_NRO_KYMMENET, 1u << 14},
  };
  constexpr std::uint32_t kaikki = 0xFu << 12;
  Aja([&](HWND dialogi) {
    Valitse_Laji(dialogi, LAJI_HIIHTO, ALALAJI_VIESTI);
    for (const auto& t : tapaukset) {
      SCOPED_TRACE(t.painike);
      pftest::Click(dialogi, t.painike);
      pftest::Click(dialogi, UUSI_PERUSTA);
      EXPECT_EQ(sarjat[0].LiputA & kaikki, t.liput);
    }
  });
}

// Pair sprint of two members in two legs on the qualification level: the
// members go to word B, the heat form and "legs raced apart" are set.
TEST_F(UusiKilpailu, ParisprintinJasenetJaErillisetOsuudet) {
  Aja([&](HWND dialogi) {
    Valitse_Laji(dialogi, LAJI_HIIHTO, ALALAJI_PARISPRINTTI);
    EXPECT_EQ(Teksti(dialogi, UUSI_PARISPRINTTI), "2");
    EXPECT_EQ(Teksti(dialogi, UUSI_OSUUKSIA), "6");
    pftest::TypeText(dialogi, UUSI_OSUUKSIA, "2");
    const int karsinta = Rivi_Datalla(dialogi, UUSI_ERATASO, ERATASO_KARSINTA);
    ASSERT_GE(karsinta, 0);
    pftest::ChooseComboItem(dialogi, UUSI_ERATASO, karsinta);
    pftest::Click(dialogi, UUSI_PERUSTA);
    const Sarja& o = sarjat[0];
    EXPECT_EQ(o.Legs, 2);
    EXPECT_EQ(o.LiputB & SARJA_B_PARISPRINTIN_JASENIA_MASKI, 2u << 26);
    EXPECT_NE(o.LiputA & SARJA_A_ERAMUOTOINEN, 0u);
    EXPECT_NE(o.LiputC & SARJA_C_OSUUDET_ERILLAAN, 0u);
    EXPECT_NE(o.LiputC & SARJA_C_VIESTIN_SARJA, 0u);
    EXPECT_EQ(Sarjan_Tyyppi(o), SARJATYYPPI_VIESTIJOUKKUE);
  });
}

// Several heats: one result taken, the deciding position and the matching
// of individuals from the dialog.
TEST_F(UusiKilpailu, MonieraisenAsetukset) {
  Aja([&](HWND dialogi) {
    Valitse_Laji(dialogi, LAJI_HIIHTO, ALALAJI_MONIERAINEN);
    EXPECT_EQ(IsDlgButtonChecked(dialogi, UUSI_NUMERO), BST_CHECKED);
    EXPECT_EQ(Teksti(dialogi, UUSI_OSALAHTOJA), "2");
    EXPECT_EQ(Teksti(dialogi, UUSI_RATKAISEVA_SIJA), "2");
    pftest::TypeText(dialogi, UUSI_RATKAISEVA_SIJA, "5");
    pftest::Click(dialogi, UUSI_FISKOODI);
    pftest::Click(dialogi, UUSI_PERUSTA);
    const Sarja& o = sarjat[0];
    EXPECT_NE(o.LiputB & SARJA_B_YHDEN_TULOS, 0u);
    EXPECT_EQ(o.LiputC & SARJA_C_MAARAAVA_SIJA_MASKI, 5u << 2);
    EXPECT_EQ(o.LiputB & SARJA_B_YKSILON_KOHDISTUS_MASKI, 1u << 12);
    pftest::TypeText(dialogi, UUSI_RATKAISEVA_SIJA, "");
    pftest::Click(dialogi, UUSI_NIMI_KOHDISTUS);
    pftest::Click(dialogi, UUSI_PERUSTA);
    EXPECT_EQ(o.LiputC & SARJA_C_MAARAAVA_SIJA_MASKI, 2u << 2);
    EXPECT_EQ(o.LiputB & SARJA_B_YKSILON_KOHDISTUS_MASKI, 3u << 12);
    pftest::TypeText(dialogi, UUSI_RATKAISEVA_SIJA, "16");  // more than the bits hold: the largest
    pftest::Click(dialogi, UUSI_PERUSTA);
    EXPECT_EQ(o.LiputC & SARJA_C_MAARAAVA_SIJA_MASKI, 15u << 2);
  });
}

}  // namespace
