// The FIS front page's result rows.
#include "federation/fis_kansi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "federation/urheilijalistat.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/asetustiedosto.h"
#include "racedata/yhteiset.h"
#include "resources/resurssit.h"
#include "racedata/kilpailija.h"
#include "racedata/lisenssiasetukset.h"
#include "racedata/rivimallit.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostiedosto.h"
#include "support/html_tarkistus.h"
#include "support/testikansio.h"

namespace {

class FisTulosrivit : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Nollaa_Urheilijalistan_Asetukset();
    sarja_ = Tee_Testisarja("H21");
    ASSERT_GT(sarja_, 0);
    sarjat[sarja_].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS | SARJA_A_ON_FIS_SARJA;
    malli_.sarakkeita = 1;
    malli_.sarake[0].kentta = 99;  // the name
    malli_.sarake[0].merkit[0] = malli_.sarake[0].merkit[1] = '_';
    malli_.sarake[1].kentta = -1;
  }
  void TearDown() override {
    Nollaa_Urheilijalistan_Asetukset();
    Kisatesti::TearDown();
  }
  int Uusi(int numero, const char* nimi, std::int32_t tulos, std::uint32_t tila = 0) {
    const int k = Lisaa_Kilpailija(sarja_, numero, nimi, 0);
    EXPECT_GE(k, 0);
    Kilpailija* p = Kilpailija_Paikassa(k);
    p->Starttime = 36000000;
    if (tulos > 0) p->Finishtime = static_cast<std::uint32_t>(36000000 + tulos);
    p->Totaltime = tulos;
    p->Flags = tila;
    Kopioi_Teksti_Kenttaan(p->Clubname, "Oma Seura", sizeof p->Clubname);
    ++sarjat[sarja_].Athletes;
    return k;
  }
  std::string Kirjoita(const std::vector<std::int16_t>& lista, int ilman, const long* kohdat, int* riveja) {
    std::vector<std::int16_t> l = lista;
    l.push_back(-1);
    const std::string polku = Polku("rivit.html");
    const int t = Luo_Tulostiedosto(polku.c_str());
    EXPECT_GE(t, 0);
    *riveja = Kirjoita_Fis_Tulosrivit_Html(t, l.data(), sarja_, static_cast<int>(lista.size()), &malli_, 1, 0,
                                           ilman, kohdat);
    Sulje_Tulostiedosto(t, nullptr);
    return Lue_Html_Sivu_8bit(polku);
  }
  int sarja_ = 0;
  Rivimalli malli_{};
};

TEST_F(FisTulosrivit, PlacedRowsThenUnplacedAndNoRaceDataChanges) {
  const int a = Uusi(1, "Aamu Rinne", 1800000);
  const int b = Uusi(2, "Bertta <Koski> & co", 1800000);
  const int c = Uusi(3, "Cecilia Laine", 1900000);
  const int d = Uusi(4, "Daniel Mäki", 0, TILA_EI_LOPPUTULOSTA | TILA_DNF);
  Kilpailija_Paikassa(d)->Racepoints = 12.5f;
  std::vector<Kilpailija> ennen;
  for (int k : {a, b, c, d}) ennen.push_back(*Kilpailija_Paikassa(k));
  const std::uint32_t muutokset = muutoslaskuri;

  int riveja = 0;
  const std::string sivu = Kirjoita({static_cast<std::int16_t>(c), static_cast<std::int16_t>(d),
                                     static_cast<std::int16_t>(a), static_cast<std::int16_t>(b)},
                                    0, nullptr, &riveja);
  EXPECT_EQ(riveja, 4);
  const std::size_t pc = sivu.find("Cecilia Laine"), pa = sivu.find("Aamu Rinne"),
                    pb = sivu.find("Bertta &lt;Koski&gt; &amp; co"), pd = sivu.find("Daniel M");
  ASSERT_NE(pc, std::string::npos);
  ASSERT_NE(pa, std::string::npos);
  ASSERT_NE(pb, std::string::npos);
  ASSERT_NE(pd, std::string::npos);
  EXPECT_LT(pc, pa);
  EXPECT_LT(pb, pd);  // the unplaced come after every placed one
  EXPECT_EQ(sivu.find("<Koski>"), std::string::npos);

  EXPECT_EQ(muutoslaskuri, muutokset);
  const int slots[] = {a, b, c, d};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(std::memcmp(Kilpailija_Paikassa(slots[i]), &ennen[i], sizeof(Kilpailija)), 0) << i;
  EXPECT_FLOAT_EQ(Kilpailija_Paikassa(d)->Racepoints, 12.5f);

  riveja = 0;
  Kirjoita({static_cast<std::int16_t>(a), static_cast<std::int16_t>(d)}, 1, nullptr, &riveja);
  EXPECT_EQ(riveja, 1);  // without the unplaced
}

TEST_F(FisTulosrivit, ListDataShownInTheRowOnlyAndNamesInFederationForm) {
  const std::string otsikko = "Sex;FIScode;Surname;Forename;Birth;Nation;g;h;i;j;k;l;Club;\r\n";
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("fislist.csv"),
                                otsikko + "M;3425301;LISTANEN;Lasse;01.01.2000;FIN;g;h;i;j;k;l;Listaseura;\r\n"));
  std::snprintf(urheilijalista.filename, sizeof urheilijalista.filename, "%s", Polku("fislist.csv").c_str());
  urheilijalista.Paivitysliput = PAIVITA_SUKUNIMI | PAIVITA_SEURA;
  const int a = Uusi(1, "Aamu Sade Rinne", 1800000);
  const int b = Uusi(2, "Lasse Listanen", 1900000);
  const Kilpailija ennen_a = *Kilpailija_Paikassa(a), ennen_b = *Kilpailija_Paikassa(b);
  std::vector<long> kohdat(static_cast<std::size_t>(Kilpailijoita_Varattu()), 0);
  kohdat[static_cast<std::size_t>(b)] = static_cast<long>(otsikko.size());

  int riveja = 0;
  const std::string sivu =
      Kirjoita({static_cast<std::int16_t>(a), static_cast<std::int16_t>(b)}, 0, kohdat.data(), &riveja);
  EXPECT_EQ(riveja, 2);
  EXPECT_NE(sivu.find("RINNE Aamu"), std::string::npos) << sivu;
  EXPECT_NE(sivu.find("LISTANEN Lasse"), std::string::npos) << sivu;
  EXPECT_EQ(std::memcmp(Kilpailija_Paikassa(a), &ennen_a, sizeof(Kilpailija)), 0);
  EXPECT_EQ(std::memcmp(Kilpailija_Paikassa(b), &ennen_b, sizeof(Kilpailija)), 0);
}

}  // namespace

namespace {

class FisKansi : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Rekisteroi_Resurssit();
    Nollaa_Urheilijalistan_Asetukset();
    nykyinen_ = nykyinen_sarja;
    asetukset_ = Polku("kisa.txt");
    std::snprintf(asetustiedosto, sizeof asetustiedosto, "%s", asetukset_.c_str());
    WritePrivateProfileString("RACEINFO", "PLACE", "Vuokatti", asetustiedosto);
    WritePrivateProfileString("RACEINFO", "SEASON", "2026", asetustiedosto);
    WritePrivateProfileString("RACEINFO", "DISCIPLINE", "10 km C", asetustiedosto);
    sarjat[0].Racedate_Year = 2025, sarjat[0].Racedate_Month = 12, sarjat[0].Racedate_Day = 13;
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    nykyinen_sarja = nykyinen_;
    asetustiedosto[0] = '\0';
    WritePrivateProfileString(nullptr, nullptr, nullptr, ini_polku);
    Nollaa_Urheilijalistan_Asetukset();
    Kisatesti::TearDown();
  }
  int Fis_Sarja(const char* koodi, int codex) {
    const int s = Tee_Testisarja(koodi);
    sarjat[s].LiputA |= SARJA_A_ON_FIS_SARJA;
    sarjat[s].Codex = static_cast<std::uint16_t>(codex);
    return s;
  }
  void Avaa(const std::function<void(HWND)>& skripti) {
    pftest::OnDialog("FIS_KANSI", skripti);
    Avaa_Fis_Kansi(nullptr, 40409, 0, 0);
  }
  static std::string Teksti(HWND d, int id) {
    char t[256] = {};
    GetDlgItemText(d, id, t, sizeof t);
    return t;
  }
  pftest::ScriptedResponder vastaaja_;
  std::string asetukset_;
  int nykyinen_ = 0;
};

TEST(FisKaudenOletus, NextYearFromTheMonthAfterTheSeasonStart) {
  const int aloitus = Seuraavakausikk;
  Seuraavakausikk = 6;
  const struct { int kuukausi, kausi; } tapaukset[] = {{1, 2025}, {6, 2025}, {7, 2026}, {12, 2026}};
  for (const auto& t : tapaukset) EXPECT_EQ(Fis_Kauden_Oletus(2025, t.kuukausi), t.kausi) << t.kuukausi;
  Seuraavakausikk = aloitus;
}

TEST_F(FisKansi, OnlyTheFirstEighteenClassesGetABox) {
  for (int i = 0; i < 20; ++i) {
    char koodi[8];
    std::snprintf(koodi, sizeof koodi, "S%d", i + 1);
    Fis_Sarja(koodi, 3000 + i);
  }
  Lisaa_Kilpailija(1, 1, "Aamu Rinne", 0);
  bool ajettu = false;
  Avaa([&](HWND d) {
    ajettu = true;
    for (int i = 0; i < 18; ++i) {
      EXPECT_TRUE(IsWindowVisible(GetDlgItem(d, FISK_SARJA + i))) << i;
      EXPECT_EQ(Teksti(d, FISK_SARJA + i), "S" + std::to_string(i + 1));
    }
    EXPECT_EQ(GetDlgItem(d, FISK_SARJA + 18), nullptr);
  });
  EXPECT_TRUE(ajettu);
}

TEST_F(FisKansi, EditingPlaceCodexPenaltiesOrFvalueLeavesSaveDisabled) {
  const int s = Fis_Sarja("H21", 3012);
  Lisaa_Kilpailija(s, 1, "Aamu Rinne", 0);
  nykyinen_sarja = s;
  Avaa([&](HWND d) {
    EXPECT_EQ(Teksti(d, FISK_TILA), "Please update values before making XML-files");
    EXPECT_EQ(Teksti(d, FISK_KAUSI), "2026");
    EXPECT_EQ(Teksti(d, FISK_SARJANIMI), "H21 Codex 3012");
    const struct { int id; const char* arvo; } muokkaukset[] = {
        {FISK_PAIKKA, "Vuokatti"}, {FISK_CODEX, "3013"}, {FISK_APPL, "12.50"}, {FISK_CALC, "14,20"}, {FISK_FVALUE, "1200"}};
    for (const auto& m : muokkaukset) {
      SetDlgItemText(d, m.id, m.arvo);
      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, FISK_TALLENNA))) << m.id;
    }
    SetDlgItemText(d, FISK_KAUSI, "2027");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, FISK_TALLENNA)));
    SendMessage(d, WM_COMMAND, MAKEWPARAM(FISK_TALLENNA, BN_CLICKED), 0);
    EXPECT_EQ(Teksti(d, FISK_TILA), "Modifications saved");
    pftest::SavePicture(d, "fis_kansi");
  });
  char kausi[16] = {};
  GetPrivateProfileString("RACEINFO", "SEASON", "", kausi, sizeof kausi, asetustiedosto);
  EXPECT_STREQ(kausi, "2027");
  EXPECT_EQ(sarjat[s].Codex, 3013);  // the first ticked class takes the fields
}

TEST_F(FisKansi, XmlWithoutVerificationSaysSo) {
  const int s = Fis_Sarja("H21", 3012);
  Lisaa_Kilpailija(s, 1, "Aamu Rinne", 0);
  Avaa([&](HWND d) {
    CheckDlgButton(d, FISK_SARJA, BST_CHECKED);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(FISK_XML, BN_CLICKED), 0);
    EXPECT_EQ(Teksti(d, FISK_TILA), "Verification is not done !");
  });
}

TEST_F(FisKansi, VerificationListsTheMissingAthletes) {
  std::string lista = "Sex;FIScode;Surname;Forename;Birth;Nation;g;h;i;j;k;l;Club;\r\n";
  const int s = Fis_Sarja("H21", 3012);
  for (int i = 0; i < 30; ++i) {
    char nimi[40];
    std::snprintf(nimi, sizeof nimi, "Etu%d Suku%d", i, i);
    const int k = Lisaa_Kilpailija(s, i + 1, nimi, 0);
    ++sarjat[s].Athletes;
    char koodi[16];
    std::snprintf(koodi, sizeof koodi, "%d", 3400100 + i);
    Kopioi_Teksti_Kenttaan(Kilpailija_Paikassa(k)->Fiscode, koodi, sizeof Kilpailija_Paikassa(k)->Fiscode);
    if (i < 28) lista += std::string("M;") + koodi + ";SUKU" + std::to_string(i) + ";Etu;01.01.2000;FIN;g;h;i;j;k;l;Seura;\r\n";
  }
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("fislist.csv"), lista));
  WritePrivateProfileString("FISLIST", "filename", Polku("fislist.csv").c_str(), ini_polku);
  Avaa([&](HWND d) {
    CheckDlgButton(d, FISK_SARJA, BST_CHECKED);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(FISK_TARKISTA, BN_CLICKED), 0);
    EXPECT_EQ(Teksti(d, FISK_TILA), "30 athletics in Race, 28 found in FIS list, 2 missing.");
    EXPECT_EQ(SendDlgItemMessage(d, FISK_PUUTTUVAT, LB_GETCOUNT, 0, 0), 2);
    pftest::SavePicture(d, "fis_kansi_tarkistus");
  });
}

}  // namespace
