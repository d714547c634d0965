// The class list view: its columns from [Sarja] and back, the rows, sorting
// by a clicked header, the marks of clicks, cell texts and the copy of a field.
#include "classes/sarjalistanakyma.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frame/kehys.h"
#include "platform/dialog.h"
#include "platform/listview.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "splits/valiaikapisteet.h"
#include "support/testikansio.h"

namespace {

int viimeisin_sarja_ilmoituksesta = -2;
std::vector<WPARAM> omistajan_komennot;

LRESULT Omistaja(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_NOTIFY) {
    viimeisin_sarja_ilmoituksesta = Kasittele_Sarjalistan_Ilmoitus(ikkuna, reinterpret_cast<NMHDR*>(lParam));
    return 0;
  }
  if (viesti == WM_COMMAND) omistajan_komennot.push_back(wParam);
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

std::string Solu(HWND lista, int rivi, int sarake) {
  char teksti[128] = "";
  LVITEM r{};
  r.iSubItem = sarake;
  r.pszText = teksti;
  r.cchTextMax = sizeof teksti;
  SendMessage(lista, LVM_GETITEMTEXT, static_cast<WPARAM>(rivi), reinterpret_cast<LPARAM>(&r));
  return teksti;
}

std::vector<std::string> Koodit(HWND lista) {
  std::vector<std::string> koodit;
  const int n = static_cast<int>(SendMessage(lista, LVM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) koodit.push_back(Solu(lista, i, 0));
  return koodit;
}

std::vector<std::string> Otsikot() {
  std::vector<std::string> otsikot;
  for (const Sarjasarake& s : sarjasarakkeet) {
    if (s.kentta < 1) break;
    otsikot.emplace_back(s.otsikko ? s.otsikko : "<ei>");
  }
  return otsikot;
}

class Sarjalista : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Palauta_Sarjasarakkeet();
    viimeisin_sarja_ilmoituksesta = -2;
    omistajan_komennot.clear();
    omistaja_ = Luo_Testi_Ikkuna("SarjalistanOmistaja", Omistaja, "Sarjat", 700, 400);
    ASSERT_NE(omistaja_, nullptr);
    ShowWindow(omistaja_, SW_SHOW);
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    if (IsWindow(omistaja_)) DestroyWindow(omistaja_);
    pftest::Pump();
    Palauta_Sarjasarakkeet();
    omistajan_komennot.clear();
    Kisatesti::TearDown();
  }
  void Kirjoita_Ini(const std::string& sisalto) {
    std::ofstream(Polku("Vantra.ini"), std::ios::binary | std::ios::trunc) << sisalto;
  }
  std::string Loki() {
    std::ifstream f(Polku("Vantra.log"), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  // Classes with their distances (metres), in index order.
  void Tee_Sarjat(const std::vector<std::pair<const char*, unsigned>>& sarjat_) {
    for (const auto& [koodi, matka] : sarjat_) {
      const int s = Tee_Testisarja(koodi);
      ASSERT_GT(s, 0);
      sarjat[s].Distance = matka;
      sarjat[s].LiputC |= SARJA_C_MATKA_METREINA;
    }
  }
  HWND Lista() {
    HWND lista = Luo_Sarjalista(omistaja_, 0);
    EXPECT_NE(lista, nullptr);
    if (lista) {
      EXPECT_EQ(Tayta_Sarjalista(lista, 0), 1);
    }
    pftest::Pump();
    return lista;
  }

  HWND omistaja_ = nullptr;
  pftest::ScriptedResponder vastaaja_;
};

TEST_F(Sarjalista, TyhjaOsioAntaaOletussarakkeet) {
  Kirjoita_Ini("[Sarja]\r\n");
  HWND lista = Luo_Sarjalista(omistaja_, 0);
  ASSERT_NE(lista, nullptr);
  EXPECT_EQ(Otsikot(), (std::vector<std::string>{"Tunnus", "Kilpailujärjestys", "Nimi", "Kilpailijamäärä", "Matka",
                                                 "Lähtöaika", "Ens. kilpailijanumero", "Osuusmäärä", "Kilpailutapa",
                                                 "Lähtöväli", "Yhtäaikaa lähtijät", "Kilpailumaksu",
                                                 "Jälki-ilm. lisä", "Rata", "Lähtöpaikka"}));
  const int leveydet[] = {70, 40, 100, 40, 50, 80, 60, 40, 40, 40, 60, 60, 60, 40, 40};
  for (int i = 0; i < 15; ++i) EXPECT_EQ(SendMessage(lista, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i), 0), leveydet[i]) << i;
  EXPECT_EQ(SendMessage(lista, LVM_GETCOLUMNWIDTH, 15, 0), 0);
  EXPECT_TRUE(vastaaja_.shown.empty());
  RECT r{};
  GetWindowRect(lista, &r);
  // The owner's client area is its 700 pixels less the sizing frame (4) on both sides.
  EXPECT_EQ(r.right - r.left, 692 - 26 - 6);
}

// Rows in the order of the sort column (initially the display order); a
// click on a header sorts by it, a second click reverses, and classes with
// equal values keep their index order in the direction chosen.
TEST_F(Sarjalista, LajitteluSarakeotsikosta) {
  Tee_Sarjat({{"H21", 5000}, {"D21", 3000}, {"H40", 5000}, {"D40", 2000}});
  sarjat[1].Seqno = 3;
  sarjat[3].Seqno = 1;
  HWND lista = Lista();
  ASSERT_NE(lista, nullptr);
  EXPECT_EQ(Koodit(lista), (std::vector<std::string>{"H40", "D21", "H21", "D40"}));
  EXPECT_EQ(Solu(lista, 0, 4), " 5.000");

  pftest::ClickListColumn(lista, 4);
  pftest::Pump();
  EXPECT_EQ(sarjalistan_jarjestys, 4);
  EXPECT_EQ(sarjalistan_suunta, 1);
  EXPECT_EQ(Koodit(lista), (std::vector<std::string>{"D40", "D21", "H21", "H40"}));

  pftest::ClickListColumn(lista, 4);
  pftest::Pump();
  EXPECT_EQ(sarjalistan_suunta, -1);
  EXPECT_EQ(Koodit(lista), (std::vector<std::string>{"H40", "H21", "D21", "D40"}));

  pftest::ClickListColumn(lista, 0);
  pftest::Pump();
  EXPECT_EQ(sarjalistan_suunta, 1);
  EXPECT_EQ(Koodit(lista), (std::vector<std::string>{"D21", "D40", "H21", "H40"}));
}

// The focused class stays focused and alone marked after a sort.
TEST_F(Sarjalista, LajitteluSailyttaaKohdistetunSarjan) {
  Tee_Sarjat({{"H21", 5000}, {"D21", 3000}, {"H40", 4000}});
  HWND lista = Lista();
  ASSERT_NE(lista, nullptr);
  pftest::ClickListRow(lista, 0);  // H21
  pftest::ClickListRow(lista, 2, true);
  pftest::Pump();
  EXPECT_TRUE(Sarja_Merkitty_Listassa(3));
  pftest::ClickListColumn(lista, 4);
  pftest::Pump();
  EXPECT_EQ(Koodit(lista), (std::vector<std::string>{"D21", "H40", "H21"}));
  EXPECT_EQ(viimeisin_sarja_ilmoituksesta, 3);  // the last one clicked
  EXPECT_TRUE(Sarja_Merkitty_Listassa(3));
  EXPECT_FALSE(Sarja_Merkitty_Listassa(1));
  LVITEM tila{};
  tila.mask = LVIF_STATE;
  tila.iItem = 1;
  tila.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  ASSERT_EQ(SendMessage(lista, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&tila)), TRUE);
  EXPECT_EQ(tila.state, LVIS_SELECTED | LVIS_FOCUSED);
}

// Plain, Ctrl and Shift clicks mark rows; a plain click on a marked row
// leaves nothing marked; a double click asks the owner for the properties.
TEST_F(Sarjalista, KlikkauksetMerkitsevatRiveja) {
  Tee_Sarjat({{"A1", 1}, {"A2", 2}, {"A3", 3}, {"A4", 4}, {"A5", 5}});
  HWND lista = Lista();
  ASSERT_NE(lista, nullptr);
  auto merkityt = [] {
    std::string m;
    for (int s = 1; s <= 5; ++s) m += Sarja_Merkitty_Listassa(s) ? 'x' : '.';
    return m;
  };
  pftest::ClickListRow(lista, 1);
  EXPECT_EQ(merkityt(), ".x...");
  EXPECT_EQ(viimeisin_sarja_ilmoituksesta, 2);
  pftest::ClickListRow(lista, 3, false, true);
  EXPECT_EQ(merkityt(), ".xxx.");
  pftest::ClickListRow(lista, 0, true);
  EXPECT_EQ(merkityt(), "xxxx.");
  pftest::ClickListRow(lista, 2, true);
  EXPECT_EQ(merkityt(), "xx.x.");
  pftest::ClickListRow(lista, 4);
  EXPECT_EQ(merkityt(), "....x");
  pftest::ClickListRow(lista, 4);
  EXPECT_EQ(merkityt(), ".....");
  EXPECT_EQ(viimeisin_sarja_ilmoituksesta, 5);
  pftest::ClickListRow(lista, 2, false, false, true);
  pftest::Pump();
  EXPECT_EQ(omistajan_komennot, std::vector<WPARAM>{SARJALISTA_OMINAISUUDET});
  EXPECT_EQ(viimeisin_sarja_ilmoituksesta, 3);
}

// Saved columns: a letter for a field number, a header and width of each;
// a field that is no class field is logged and the table ends before it.
TEST_F(Sarjalista, TallennetutSarakkeetJaOutoKentta) {
  Kirjoita_Ini(
      "[Sarja]\r\nSEQ=2\r\nField_0=66;Koodi;55\r\nField_1=E;Sarja;90\r\nField_2=071\r\n"
      "Field_3=98;Kilpailija;30\r\nField_4=76;Maksu;20\r\n");
  EXPECT_EQ(Lue_Sarjasarakkeet("Sarja"), 3);
  EXPECT_EQ(Otsikot(), (std::vector<std::string>{"Koodi", "Sarja", "Matka"}));
  EXPECT_EQ(sarjasarakkeet[1].kentta, 69);
  EXPECT_EQ(sarjasarakkeet[1].leveys, 90);
  EXPECT_EQ(sarjasarakkeet[2].kentta, 71);
  EXPECT_EQ(sarjasarakkeet[2].leveys, 0);
  EXPECT_EQ(sarjasarakkeet[3].kentta, 0);
  EXPECT_EQ(sarjalistan_jarjestys, 2);
  EXPECT_NE(Loki().find("Sarjan tietojen näyttö Parametreissa viittaus outoon tietoon"), std::string::npos) << Loki();
  EXPECT_TRUE(vastaaja_.shown.empty());
}

TEST_F(Sarjalista, TunnusEiEnsimmaisena) {
  Kirjoita_Ini("[Sarja]\r\nSEQ=1\r\nField_0=69;Nimi;100\r\nField_1=66;Tunnus;50\r\nField_2=71;Matka;40\r\n");
  EXPECT_EQ(Lue_Sarjasarakkeet("Sarja"), 3);
  EXPECT_EQ(vastaaja_.Texts(), (std::vector<std::string>{"Ensimmäinen sarake pitää olla Sarjan tunnus",
                                                          "Kilpailijan numerosarake ei oikein"}));
  ASSERT_EQ(vastaaja_.shown.size(), 2u);
  EXPECT_EQ(vastaaja_.shown[0].caption, "Virhe");
}

// The columns written with the list view's widths come back as they were.
TEST_F(Sarjalista, TallennusJaLukuTakaisin) {
  Kirjoita_Ini("[Sarja]\r\n");
  HWND lista = Lista();
  ASSERT_NE(lista, nullptr);
  SendMessage(lista, LVM_SETCOLUMNWIDTH, 2, 123);
  sarjalistan_jarjestys = 4;
  EXPECT_EQ(Tallenna_Sarjasarakkeet(lista), 15);
  char arvo[100] = "";
  GetPrivateProfileString("Sarja", "Field_2", "", arvo, sizeof arvo, ini_polku);
  EXPECT_STREQ(arvo, "69;Nimi;123");
  GetPrivateProfileString("Sarja", "Field_14", "", arvo, sizeof arvo, ini_polku);
  EXPECT_STREQ(arvo, "78;Lähtöpaikka;40");
  GetPrivateProfileString("Sarja", "SEQ", "", arvo, sizeof arvo, ini_polku);
  EXPECT_STREQ(arvo, "4");
  Palauta_Sarjasarakkeet();
  EXPECT_EQ(Lue_Sarjasarakkeet("Sarja"), 15);
  EXPECT_EQ(sarjasarakkeet[2].leveys, 123);
  EXPECT_EQ(sarjalistan_jarjestys, 4);
  EXPECT_EQ(Otsikot()[3], "Kilpailijamäärä");

  for (int i = 14; i >= 1; --i) Poista_Sarjasarake(i);
  EXPECT_EQ(Tallenna_Sarjasarakkeet(lista), -1);
}

TEST_F(Sarjalista, SarakkeidenSiirtoJaPoisto) {
  EXPECT_EQ(Vaihda_Sarjasarakkeet(0, 1), -1);  // the code stays first
  EXPECT_EQ(Vaihda_Sarjasarakkeet(1, 15), -1);
  EXPECT_EQ(Vaihda_Sarjasarakkeet(1, 14), 0);
  EXPECT_EQ(sarjasarakkeet[1].kentta, 78);
  EXPECT_EQ(sarjasarakkeet[14].kentta, 65);
  EXPECT_EQ(Poista_Sarjasarake(2), 14);
  EXPECT_EQ(sarjasarakkeet[2].kentta, 68);
  EXPECT_EQ(sarjasarakkeet[14].kentta, 0);
  EXPECT_EQ(Vapauta_Sarjasarakkeet(), 30);
}

// Cell texts by the column's field.
TEST_F(Sarjalista, SolujenTekstit) {
  const int s = Tee_Testisarja("H21");
  ASSERT_GT(s, 0);
  Sarja& x = sarjat[s];
  Kopioi_Teksti_Kenttaan(x.Classname, "Miehet 21", sizeof x.Classname);
  x.Distance = 12500;
  x.Firststart = 11 * 3600000 + 30 * 60000;
  x.Fee = 12.5;
  x.Athletes = 7;
  x.FirstBib = 101;
  x.Legs = 3;
  x.Intermedpoints = 60;
  x.Racedate_Year = 2027;
  x.Racedate_Month = 3;
  x.Racedate_Day = 7;
  x.Sporttype_Family = 1;
  x.Sporttype_Discipline = 6;
  struct Tapaus {
    std::int16_t kentta;
    const char* teksti;
  } tapaukset[] = {
      {66, "H21"},   {69, "Miehet 21"}, {71, "12.500"},     {68, "    7"}, {73, "  101"}, {76, "12.50"},
      {67, "-"},     {50, "2027-03-07"}, {93, "1.006"},     {57, "-"},     {86, "0"},     {47, "--"},
      {120, "Ei tietoa"},
  };
  for (const Tapaus& t : tapaukset) {
    sarjasarakkeet[5].kentta = t.kentta;
    EXPECT_STREQ(Sarjalistan_Solu(static_cast<std::int16_t>(s), 5), t.teksti) << t.kentta;
  }
  EXPECT_EQ(x.Intermedpoints, 0);  // a bad count is put right when shown
  x.LiputA |= SARJA_A_MATKAT_METREINA;
  x.LiputC |= SARJA_C_VIESTIN_SARJA;
  sarjasarakkeet[5].kentta = 71;
  EXPECT_STREQ(Sarjalistan_Solu(static_cast<std::int16_t>(s), 5), "12500");
  sarjasarakkeet[5].kentta = 67;
  EXPECT_STREQ(Sarjalistan_Solu(static_cast<std::int16_t>(s), 5), "3");
}

// The distance of one class copied to the three marked ones.
TEST_F(Sarjalista, MatkanKopiointiMerkityille) {
  Tee_Sarjat({{"H21", 5000}, {"D21", 3000}, {"H40", 4000}, {"D40", 2000}, {"H50", 1000}});
  for (int s = 2; s <= 5; ++s) sarjat[s].LiputC &= ~SARJA_C_MATKA_METREINA;
  HWND lista = Lista();
  ASSERT_NE(lista, nullptr);
  pftest::ClickListRow(lista, 1);
  pftest::ClickListRow(lista, 3, false, true);  // D21, H40, D40
  pftest::ClickListRow(lista, 0, true);         // the source itself is skipped
  const std::uint32_t laskuri = muutoslaskuri;
  EXPECT_EQ(Kopioi_Sarjan_Kentta(lista, 1, 4), 3);
  const unsigned matkat[] = {5000, 5000, 5000, 5000, 1000};
  for (int s = 1; s <= 5; ++s) EXPECT_EQ(sarjat[s].Distance, matkat[s - 1]) << s;
  for (int s = 2; s <= 4; ++s) EXPECT_NE(sarjat[s].LiputC & SARJA_C_MATKA_METREINA, 0u) << s;
  EXPECT_EQ(sarjat[5].LiputC & SARJA_C_MATKA_METREINA, 0u);
  // Each copy is counted when stored and again by its change notice.
  EXPECT_EQ(muutoslaskuri, laskuri + 6);
  EXPECT_EQ(muutetut_sarjat[0], 0x38);  // classes 2, 3 and 4, bit 0 the highest
  for (int s = 1; s <= 5; ++s) EXPECT_EQ(Testaa_Bitti(muutetut_sarjat, s) != 0, s >= 2 && s <= 4) << s;
}

TEST_F(Sarjalista, RelaysOnlyAndPicture) {
  Tee_Sarjat({{"H21", 15000}, {"H21-V", 30000}, {"D21", 10000}});
  sarjat[2].LiputB |= SARJATYYPPI_VIESTIJOUKKUE;
  HWND lista = Luo_Sarjalista(omistaja_, 0);
  ASSERT_NE(lista, nullptr);
  EXPECT_EQ(Tayta_Sarjalista(lista, 1), 1);
  EXPECT_EQ(Koodit(lista), std::vector<std::string>{"H21-V"});
  EXPECT_EQ(Tayta_Sarjalista(lista, 0), 1);
  EXPECT_EQ(Etsi_Sarjan_Listarivi(3, lista), 2);
  EXPECT_EQ(Etsi_Sarjan_Listarivi(99, lista), 0);
  EXPECT_EQ(Sarjalistan_Sarja(-1, lista), -1);
  EXPECT_EQ(Sarjalistan_Sarja(1, lista), 2);
  pftest::Pump();
  EXPECT_FALSE(pftest::SavePicture(omistaja_, "sarjalistanakyma").empty());
}

// The column choice: "Nro" from the clicked column, a field chosen gives its
// header, the column goes in at "Nro" and moves the later ones right.
TEST_F(Sarjalista, SarakkeenValintaLisaaSarakkeen) {
  Rekisteroi_Sarakevalintadialogi();
  std::string nro, nimi;
  pftest::OnDialog("SARAKE_VALINTA", [&](HWND d) {
    char teksti[80] = "";
    GetDlgItemText(d, SARAKE_NRO, teksti, sizeof teksti);
    nro = teksti;
    const LRESULT n = SendDlgItemMessage(d, SARAKE_KENTTA, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i)
      if (SendDlgItemMessage(d, SARAKE_KENTTA, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == 76)
        pftest::ChooseComboItem(d, SARAKE_KENTTA, static_cast<int>(i));
    GetDlgItemText(d, SARAKE_NIMI, teksti, sizeof teksti);
    nimi = teksti;
    pftest::TypeText(d, SARAKE_NIMI, "Maksu");
    pftest::Click(d, IDOK);
  });
  EXPECT_EQ(DialogBoxParam(nullptr, "SARAKE_VALINTA", omistaja_, DlgSarakeValintaSarjat, 2), 76);
  EXPECT_EQ(nro, "3");
  EXPECT_EQ(nimi, "Kilpailumaksu");
  EXPECT_EQ(sarjasarakkeet[2].kentta, 76);
  EXPECT_STREQ(sarjasarakkeet[2].otsikko, "Maksu");
  EXPECT_EQ(sarjasarakkeet[2].leveys, 30);
  EXPECT_EQ(sarjasarakkeet[3].kentta, 69);
  EXPECT_EQ(sarjasarakkeet[15].kentta, 78);

  // Position 1 is the code's.
  pftest::OnDialog("SARAKE_VALINTA", [&](HWND d) {
    char teksti[80] = "";
    GetDlgItemText(d, SARAKE_NRO, teksti, sizeof teksti);
    nro = teksti;
    pftest::TypeText(d, SARAKE_NRO, "1");
    pftest::Click(d, IDOK);
  });
  EXPECT_EQ(DialogBoxParam(nullptr, "SARAKE_VALINTA", omistaja_, DlgSarakeValintaSarjat, -1), -1);
  EXPECT_EQ(nro, "17");
  EXPECT_EQ(sarjasarakkeet[0].kentta, 66);
  EXPECT_EQ(sarjasarakkeet[16].kentta, 0);

  pftest::OnDialog("SARAKE_VALINTA", [&](HWND d) { pftest::Click(d, IDCANCEL); });
  EXPECT_EQ(DialogBoxParam(nullptr, "SARAKE_VALINTA", omistaja_, DlgSarakeValintaSarjat, 0), 0);
  EXPECT_TRUE(vastaaja_.shown.empty());

  for (int i = 16; i < SARJASARAKKEITA; ++i) sarjasarakkeet[i] = Sarjasarake{71, 40, nullptr};
  EXPECT_EQ(DialogBoxParam(nullptr, "SARAKE_VALINTA", omistaja_, DlgSarakeValintaSarjat, 0), 0);
  EXPECT_EQ(vastaaja_.Texts(), std::vector<std::string>{"Sarakemäärä on jo täysi"});
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].caption, "Varoitus");
}

}  // namespace

namespace {

// Fees 2.20, 1.60 and 1.00 in index order: each neighbour is less than one
// unit apart, yet the rows must come in the order of the fees.
TEST_F(Sarjalista, MaksutJarjestyvatArvonsaMukaan) {
  Tee_Sarjat({{"A", 1}, {"B", 2}, {"C", 3}});
  sarjat[1].Fee = 2.2;
  sarjat[2].Fee = 1.6;
  sarjat[3].Fee = 1.0;
  sarjat[1].LateFee = 2.2;
  sarjat[2].LateFee = 1.6;
  sarjat[3].LateFee = 1.0;
  HWND lista = Lista();
  ASSERT_NE(lista, nullptr);
  for (int sarake : {11, 12}) {
    SCOPED_TRACE(sarake);
    sarjalistan_jarjestys = -1;
    pftest::ClickListColumn(lista, sarake);
    pftest::Pump();
    EXPECT_EQ(Koodit(lista), (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_LT(Vertaa_Sarjalistan_Riveja(3, 1, sarake), 0);
    EXPECT_LT(Vertaa_Sarjalistan_Riveja(2, 1, sarake), 0);
    EXPECT_LT(Vertaa_Sarjalistan_Riveja(3, 2, sarake), 0);
  }
}

// A refill puts the rows in another order: the row focused before is no
// longer the class focused, so a header click afterwards focuses nothing;
// a row focused by the owner through the marks is the focused one.
TEST_F(Sarjalista, KohdistusTayttamisenJalkeen) {
  Tee_Sarjat({{"A", 1}, {"B", 2}, {"C", 3}});
  HWND lista = Lista();
  ASSERT_NE(lista, nullptr);
  pftest::ClickListRow(lista, 2);  // C
  EXPECT_EQ(viimeisin_sarja_ilmoituksesta, 3);
  sarjat[3].Seqno = 1;
  sarjat[1].Seqno = 2;
  sarjat[2].Seqno = 3;
  ASSERT_EQ(Tayta_Sarjalista(lista, 0), 1);
  ASSERT_EQ(Koodit(lista), (std::vector<std::string>{"C", "A", "B"}));
  pftest::ClickListColumn(lista, 0);
  pftest::Pump();
  EXPECT_EQ(viimeisin_sarja_ilmoituksesta, -1);
  EXPECT_FALSE(Sarja_Merkitty_Listassa(2));

  EXPECT_EQ(Nayta_Sarjalistan_Valinnat(lista, Etsi_Sarjan_Listarivi(1, lista)), 3);
  pftest::ClickListColumn(lista, 0);  // the code column again: reversed
  pftest::Pump();
  EXPECT_EQ(Koodit(lista), (std::vector<std::string>{"C", "B", "A"}));
  EXPECT_EQ(viimeisin_sarja_ilmoituksesta, 1);
  EXPECT_TRUE(Sarja_Merkitty_Listassa(1));
}

// The athletics values of field 59 are copied whole: the bar height is 16 bits.
TEST_F(Sarjalista, YleisurheilunArvotKopioidaan) {
  Tee_Sarjat({{"P12", 1}, {"T12", 2}});
  Sarja& lahde = sarjat[1];
  lahde.Riman_Korkeus = 305;
  lahde.Kierros = 2;
  lahde.Kierroksia = 3;
  lahde.Finalisteja = 8;
  HWND lista = Lista();
  ASSERT_NE(lista, nullptr);
  pftest::ClickListRow(lista, 1);
  ASSERT_TRUE(Sarja_Merkitty_Listassa(2));
  sarjasarakkeet[4].kentta = 59;
  EXPECT_EQ(Kopioi_Sarjan_Kentta(lista, 1, 4), 1);
  EXPECT_EQ(sarjat[2].Riman_Korkeus, 305);
  EXPECT_EQ(sarjat[2].Kierros, 2);
  EXPECT_EQ(sarjat[2].Kierroksia, 3);
  EXPECT_EQ(sarjat[2].Finalisteja, 8);
}

// A virtual class shows its members; the count reads no further than the
// member set, whatever the header's high-water mark says.
TEST_F(Sarjalista, VirtuaalisarjanJasenmaara) {
  const int s = Tee_Testisarja("VIRT");
  ASSERT_GT(s, 0);
  sarjat[s].LiputB = (sarjat[s].LiputB & ~SARJA_B_TYYPPI_MASKI) | SARJATYYPPI_VIRTUAALI;
  ASSERT_EQ(Lisaa_Virtuaalisarjaan(s, 5), 5);
  ASSERT_EQ(Lisaa_Virtuaalisarjaan(s, 1199), 1199);
  sarjat[0].Athletes = 4000;
  sarjasarakkeet[3].kentta = 68;
  EXPECT_STREQ(Sarjalistan_Solu(static_cast<std::int16_t>(s), 3), "(   2)");
}

}  // namespace

namespace {

// A value of the sport tail goes only to a class of the same record type: a
// time-and-penalty class keeps its shooting places and their count, and one
// turned into a Hyrox class gives its shooting places back.
TEST_F(Sarjalista, LajiosaKopioidaanVainSamaanTietuetyyppiin) {
  Tee_Sarjat({{"H21", 1}, {"AMP", 2}, {"HYR", 3}, {"AMP2", 4}});
  Sarja& hiihto = sarjat[1];
  hiihto.Lajin_Tietuetyyppi = TIETUETYYPPI_HIIHTO;
  hiihto.Schema = 2;
  hiihto.Jatkoon_Sijoilta = 30;
  hiihto.Jatkoon_Ajoilta = 2;
  sarjat[2].Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
  sarjat[2].Ammuntapaikat = nullptr;
  sarjat[2].ClassPenaltyPoints = 0;
  ASSERT_GE(Lisaa_Ammuntapaikka(2, 2500, 1), 0);
  ASSERT_GE(Lisaa_Ammuntapaikka(2, 5000, 1), 0);
  sarjat[2].ClassPenaltyPoints = 2;  // the count is the caller's
  sarjat[3].Sporttype_Family = LAJI_HYROX;
  sarjat[3].Lajin_Tietuetyyppi = TIETUETYYPPI_HYROX;
  sarjat[3].HyroxPhase = 4;
  sarjat[4].Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
  sarjat[4].Ammuntapaikat = nullptr;
  sarjat[4].ClassPenaltyPoints = 0;
  ASSERT_GE(Lisaa_Ammuntapaikka(4, 2500, 1), 0);
  HWND lista = Lista();
  ASSERT_NE(lista, nullptr);
  pftest::ClickListRow(lista, 1);  // AMP
  ASSERT_TRUE(Sarja_Merkitty_Listassa(2));

  sarjasarakkeet[4].kentta = 61;
  EXPECT_EQ(Kopioi_Sarjan_Kentta(lista, 1, 4), 1);
  EXPECT_EQ(sarjat[2].ClassPenaltyPoints, 2);
  EXPECT_NE(sarjat[2].Ammuntapaikat, nullptr);
  sarjasarakkeet[4].kentta = 82;
  EXPECT_EQ(Kopioi_Sarjan_Kentta(lista, 1, 4), 1);
  EXPECT_EQ(sarjat[2].ClassPenaltyPoints, 2);
  EXPECT_EQ(Kopioi_Sarjan_Kentta(lista, 4, 4), 1);  // the same record type: copied
  EXPECT_EQ(sarjat[2].ClassPenaltyPoints, 1);

  sarjasarakkeet[4].kentta = 47;
  EXPECT_EQ(Kopioi_Sarjan_Kentta(lista, 3, 4), 1);
  EXPECT_EQ(+sarjat[2].Lajin_Tietuetyyppi, TIETUETYYPPI_HYROX);
  EXPECT_EQ(sarjat[2].HyroxPhase, 4);
  EXPECT_EQ(Poista_Ammuntapaikka(4, 0, 1, 1), 0);
}

}  // namespace

namespace {

// Values of the tree items the owner was told are going, in order.
std::vector<LPARAM> poistetut_kohdat;

LRESULT Puun_Omistaja(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == TVN_DELETEITEM) {
    poistetut_kohdat.push_back(reinterpret_cast<const NMTREEVIEW*>(lParam)->itemOld.lParam);
    return 0;
  }
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

HTREEITEM Lisaa_Kohta(HWND puu, HTREEITEM vanhempi, const char* teksti, LPARAM arvo) {
  TVINSERTSTRUCT lisays{};
  lisays.hParent = vanhempi;
  lisays.hInsertAfter = TVI_LAST;
  lisays.item.mask = TVIF_TEXT | TVIF_PARAM;
  lisays.item.pszText = const_cast<char*>(teksti);
  lisays.item.lParam = arvo;
  return TreeView_InsertItem(puu, &lisays);
}

// The tree as text: each item on its own line after a dot per level above it.
void Kuvaa_Puu(HWND puu, HTREEITEM kohta, int taso, std::string& kuvaus) {
  for (HTREEITEM c = TreeView_GetChild(puu, kohta); c; c = TreeView_GetNextSibling(puu, c)) {
    char teksti[64] = "";
    TVITEM kysely{};
    kysely.mask = TVIF_TEXT;
    kysely.hItem = c;
    kysely.pszText = teksti;
    kysely.cchTextMax = sizeof teksti;
    TreeView_GetItem(puu, &kysely);
    kuvaus += std::string(static_cast<std::size_t>(taso), '.') + teksti + "\n";
    Kuvaa_Puu(puu, c, taso + 1, kuvaus);
  }
}

struct Haaran_Poisto {
  const char* kohta;  // text of the item whose branch goes, "" for the whole tree
  int poista_itse;
  int tulos;
  std::vector<LPARAM> poistetut;
  const char* jaljella;
};

// Branches of a competition tree of four levels go the deepest first, with or
// without the item itself; the rest of the tree stays as it was.
TEST(PuunHaara, PoistetaanSyvimmatEnsin) {
  static const Haaran_Poisto tapaukset[] = {
      {"Seura", 0, TRUE, {4, 5, 3, 7, 6},
       "Kisa\n.Seura\n.H21 Yleinen\n..Aalto Aino\n.Viesti\n..V-1\n...Lahti Lea\n"},
      {"Seura", 1, TRUE, {4, 5, 3, 7, 6, 2}, "Kisa\n.H21 Yleinen\n..Aalto Aino\n.Viesti\n..V-1\n...Lahti Lea\n"},
      {"Viesti", 0, TRUE, {12, 11},
       "Kisa\n.Seura\n..Oulun Hiihtoseura\n...M\xE4kinen Matti\n...Virtanen Ville\n..Puuttuvat\n"
       "...\xD6hman \xC5ke\n.H21 Yleinen\n..Aalto Aino\n.Viesti\n"},
      {"Aalto Aino", 0, 0, {},
       "Kisa\n.Seura\n..Oulun Hiihtoseura\n...M\xE4kinen Matti\n...Virtanen Ville\n..Puuttuvat\n"
       "...\xD6hman \xC5ke\n.H21 Yleinen\n..Aalto Aino\n.Viesti\n..V-1\n...Lahti Lea\n"},
      {"Aalto Aino", 1, TRUE, {9},
       "Kisa\n.Seura\n..Oulun Hiihtoseura\n...M\xE4kinen Matti\n...Virtanen Ville\n..Puuttuvat\n"
       "...\xD6hman \xC5ke\n.H21 Yleinen\n.Viesti\n..V-1\n...Lahti Lea\n"},
      {"Kisa", 1, TRUE, {4, 5, 3, 7, 6, 2, 9, 8, 12, 11, 10, 1}, ""},
      {"", 0, TRUE, {4, 5, 3, 7, 6, 2, 9, 8, 12, 11, 10, 1}, ""},
  };
  static const struct {
    int vanhempi;  // index of the parent in this table, -1 at the top
    const char* teksti;
  } kohdat[] = {{-1, "Kisa"},       {0, "Seura"},   {1, "Oulun Hiihtoseura"}, {2, "Mäkinen Matti"},
                {2, "Virtanen Ville"}, {1, "Puuttuvat"}, {5, "Öhman Åke"},         {0, "H21 Yleinen"},
                {7, "Aalto Aino"},  {0, "Viesti"},  {9, "V-1"},               {10, "Lahti Lea"}};
  for (const Haaran_Poisto& t : tapaukset) {
    SCOPED_TRACE(std::string(t.kohta) + (t.poista_itse ? " itse" : " lapset"));
    HWND omistaja = Luo_Testi_Ikkuna("PuunHaaranOmistaja", Puun_Omistaja, "Hakemistopuu", 400, 400);
    ASSERT_NE(omistaja, nullptr);
    HWND puu = CreateWindowEx(0, WC_TREEVIEW, "", WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, 0, 0,
                              380, 360, omistaja, reinterpret_cast<HMENU>(static_cast<std::intptr_t>(404)), nullptr,
                              nullptr);
    ASSERT_NE(puu, nullptr);
    std::vector<HTREEITEM> tehdyt;
    HTREEITEM poistettava = TVI_ROOT;
    for (const auto& k : kohdat) {
      HTREEITEM vanhempi = k.vanhempi < 0 ? TVI_ROOT : tehdyt[static_cast<std::size_t>(k.vanhempi)];
      tehdyt.push_back(Lisaa_Kohta(puu, vanhempi, k.teksti, static_cast<LPARAM>(tehdyt.size() + 1)));
      ASSERT_NE(tehdyt.back(), nullptr);
      if (std::strcmp(k.teksti, t.kohta) == 0) poistettava = tehdyt.back();
    }
    ASSERT_EQ(TreeView_GetCount(puu), 12u);
    poistetut_kohdat.clear();

    EXPECT_EQ(Poista_Puun_Haara(puu, poistettava, t.poista_itse), t.tulos);
    EXPECT_EQ(poistetut_kohdat, t.poistetut);
    std::string kuvaus;
    Kuvaa_Puu(puu, TVI_ROOT, 0, kuvaus);
    EXPECT_EQ(kuvaus, t.jaljella);
    EXPECT_EQ(TreeView_GetCount(puu), 12u - t.poistetut.size());
    DestroyWindow(omistaja);
    pftest::Pump();
  }
}

}  // namespace
