// File commands of the main menu on the program started for real: saving
// under a name, opening race files, reopening, starting a new race.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "competitors/lisenssit_dialogi.h"
#include "frame/ajastin.h"
#include "frame/kehys.h"
#include "frame/tiedostokomennot.h"
#include "platform/menu.h"
#include "platform/profile.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "support/dialogiruudut.h"
#include "support/ohjelman_tila.h"
#include "support/testikansio.h"
#include "timing/aikalista.h"
#include "timing/sarjan_tila.h"

namespace {

using Rivi = std::tuple<int, int, std::string>;  // class, bib, name

class Tiedostokomennot : public Testikansio {
 protected:
  void SetUp() override {
    Testikansio::SetUp();
    Nollaa_Ohjelman_Tila();
    Kirjoita_Ini("[Oletus]\nStartup=0\n");
    PostQuitMessage(0);
    std::string komentorivi;
    ASSERT_EQ(WinMain(GetModuleHandle(nullptr), nullptr, komentorivi.data(), SW_SHOWNORMAL), 0);
    ASSERT_TRUE(IsWindow(paaikkuna));
    ASSERT_NE(sarjat, nullptr);
    vastaaja.shown.clear();
  }

  void TearDown() override {
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    Tyhjenna_Viestijono();
    Nollaa_Ohjelman_Tila();
    talletettu_laskuri = 0;
    valitalletettu_laskuri = 0;
    viimeisin_sarja = 0;
    nykyinen_kilpailija = -1;
    Testikansio::TearDown();
  }

  void Kirjoita_Ini(const std::string& sisalto) {
    std::ofstream f(Polku("Vantra.ini"), std::ios::binary | std::ios::trunc);
    f << sisalto;
  }

  // Classes H21 and D21 with three competitors.
  void Tee_Kisa() {
    ASSERT_EQ(Tee_Testisarja("H21", 1), 1);
    ASSERT_EQ(Tee_Testisarja("D21", 10), 2);
    ASSERT_EQ(Lisaa_Kilpailija(1, 1, "Aalto Antti", 0), 0);
    ASSERT_EQ(Lisaa_Kilpailija(1, 2, "Berg Bo", 0), 1);
    ASSERT_EQ(Lisaa_Kilpailija(2, 10, "Dahl Dora", 0), 2);
  }

  static void Komento(WORD komento) {
    SendMessage(paaikkuna, WM_COMMAND, MAKEWPARAM(komento, 0), 0);
    pftest::Pump();
  }

  static std::vector<Rivi> Kilpailijat() {
    std::vector<Rivi> rivit;
    for (int k = 0; k < Kilpailijoita_Varattu(); ++k) {
      const Kilpailija* kilpailija = Kilpailija_Paikassa(k);
      if (kilpailija == nullptr || kilpailija->ClassID < 1) continue;
      char nimi[40];
      nimi[Kentta_Tekstiksi(nimi, kilpailija->Name, sizeof kilpailija->Name)] = '\0';
      rivit.emplace_back(kilpailija->ClassID, kilpailija->Bib, nimi);
    }
    return rivit;
  }

  static std::string Otsikko() {
    char otsikko[MAX_PATH + 1] = "";
    GetWindowText(paaikkuna, otsikko, sizeof otsikko);
    return otsikko;
  }

  std::string Ini(const char* avain) {
    char arvo[MAX_PATH + 1] = "";
    GetPrivateProfileString("Oletus", avain, "", arvo, sizeof arvo, ini_polku);
    return arvo;
  }

  static std::string Valikkoteksti(UINT komento) {
    char teksti[MAX_PATH + 1] = "";
    GetMenuString(GetMenu(paaikkuna), komento, teksti, sizeof teksti, MF_BYCOMMAND);
    return teksti;
  }
  static UINT Valikkotila(UINT komento) { return GetMenuState(GetMenu(paaikkuna), komento, MF_BYCOMMAND); }

  std::string Tiedosto(const std::string& nimi) {
    std::ifstream f(Polku(nimi), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }

  // The first prompt of the kind; null when none was shown.
  const Prompt* Kysymys(PromptKind laji) const {
    for (const Prompt& p : vastaaja.shown)
      if (p.kind == laji) return &p;
    return nullptr;
  }

  // Empties the race as the operator does: the old race may go, the classes too.
  void Aloita_Uusi_Ilman_Sarjoja() {
    vastaaja.Queue(IDYES);
    vastaaja.Queue(IDNO);
    // The new race opens the header's property sheet; it is left as it is.
    pftest::OnDialog("SARJAN_NIMI_TIEDOT", [](HWND arkki) { pftest::Click(arkki, IDCANCEL); });
    Komento(1086);
    ASSERT_EQ(Kilpailijoita_Varattu(), 0);
    ASSERT_EQ(Sarjojen_Maara(), 0);
  }

  const std::vector<Rivi> kisan_rivit{{1, 1, "Aalto Antti"}, {1, 2, "Berg Bo"}, {2, 10, "Dahl Dora"}};
  pftest::ScriptedResponder vastaaja;
};

TEST_F(Tiedostokomennot, UudelleNimelleTalletettuAvautuuSamanaKisana) {
  Tee_Kisa();
  muutoslaskuri = 17;
  const std::string polku = Polku("kevat.dat");
  vastaaja.QueueFile(polku);
  Komento(1015);

  const Prompt* tallennus = Kysymys(PromptKind::SaveFile);
  ASSERT_NE(tallennus, nullptr);
  EXPECT_EQ(tallennus->caption, "Minkä nimiseksi kisatiedosto tehdään");
  EXPECT_EQ(tallennus->text, "*.dat");
  EXPECT_EQ(tallennus->folder, Kansio() + "/");
  EXPECT_EQ(Tiedosto("kevat.dat").substr(0, 12), "Vantra 11.0.");
  EXPECT_EQ(talletettu_laskuri, 17u);
  EXPECT_EQ(valitalletettu_laskuri, 17u);
  EXPECT_EQ(Otsikko(), polku);
  EXPECT_EQ(Ini("Save"), polku);
  EXPECT_EQ(Valikkoteksti(3012), polku);
  EXPECT_EQ(Valikkotila(1018) & MF_GRAYED, 0u);
  EXPECT_EQ(Valikkotila(1086) & MF_GRAYED, 0u);

  Aloita_Uusi_Ilman_Sarjoja();
  vastaaja.shown.clear();
  vastaaja.QueueFile(polku);
  Komento(1018);
  const Prompt* avaus = Kysymys(PromptKind::OpenFile);
  ASSERT_NE(avaus, nullptr);
  EXPECT_EQ(avaus->caption, "Mikä kisatiedosto avataan");
  EXPECT_EQ(avaus->text, "*.dat");
  EXPECT_EQ(avaus->folder, Kansio() + "/");
  EXPECT_EQ(Kilpailijat(), kisan_rivit);
  EXPECT_EQ(Sarjojen_Maara(), 2);
  EXPECT_EQ(std::string(sarjat[2].Class, 3), "D21");
  EXPECT_EQ(Otsikko(), polku);
}

// The race data know the race's file: saved under a name, opened, or none
// once the race is emptied; a copy on a memory stick leaves it.
TEST_F(Tiedostokomennot, KisatiedostonPolkuSeuraaTallennustaJaAvausta) {
  Tee_Kisa();
  const std::string polku = Polku("kevat.dat");
  vastaaja.QueueFile(polku);
  Komento(1015);
  EXPECT_EQ(std::string(kisatiedoston_polku), polku);
  vastaaja.QueueFile(Polku("tikku.dat"));
  Komento(40487);
  EXPECT_EQ(std::string(kisatiedoston_polku), polku);

  Aloita_Uusi_Ilman_Sarjoja();
  EXPECT_STREQ(kisatiedoston_polku, "");
  vastaaja.QueueFile(polku);
  Komento(1018);
  EXPECT_EQ(std::string(kisatiedoston_polku), polku);
}

// "Lue Excel": the definition of [Excel] and the chosen file bring the
// competitors in: one matched by its bib is updated, one new is added.
TEST_F(Tiedostokomennot, CsvIlmoittautumisetLuetaanKisaan) {
  Tee_Kisa();
  Kirjoita_Ini("[Oletus]\nStartup=0\n[Excel]\nField_1=98\nField_2=a\nField_3=c\nKey=97\nAddifNotFound=1\n");
  {
    std::ofstream f(Polku("ilmot.csv"), std::ios::binary);
    f << "H21;2;Berg Bertta\nD21;11;Eklund Eeva\n";
  }
  vastaaja.QueueFile(Polku("ilmot.csv"));
  Komento(1081);
  const Prompt* avaus = Kysymys(PromptKind::OpenFile);
  ASSERT_NE(avaus, nullptr);
  EXPECT_EQ(avaus->caption, "Mistä CSV haetaan");
  EXPECT_EQ(Kilpailijat(), (std::vector<Rivi>{
                               {1, 1, "Aalto Antti"}, {1, 2, "Berg Bertta"}, {2, 10, "Dahl Dora"}, {2, 11, "Eklund Eeva"}}));
}

// "Email-tiedosto": the labels and the delimiter of [Email] reach the desk,
// which lists the message's rows and enters the one chosen.
TEST_F(Tiedostokomennot, SahkopostiIlmoittautumisetMaarittelynMerkeilla) {
  Tee_Kisa();
  Kirjoita_Ini("[Oletus]\nStartup=0\n[Email]\nf=Club\ne=Lic\nc=Name\nb=Cls\ndelimiter=3D\n");
  {
    std::ofstream f(Polku("seura.txt"), std::ios::binary);
    f << "Club= Kalevan Kisa\nLic= 0\nName= Eklund Eeva\nCls= d21\n";
  }
  std::vector<std::string> rivit;
  pftest::OnDialog("LISENSSIT", [&](HWND d) {
    vastaaja.QueueFile(Polku("seura.txt"));
    pftest::Click(d, LIS_HAE_SEURA);
    rivit = Listaruudun_Rivit(d, LIS_REKISTERIRIVIT);
    SendDlgItemMessage(d, LIS_REKISTERIRIVIT, LB_SETCURSEL, 0, 0);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(LIS_REKISTERIRIVIT, LBN_SELCHANGE),
                reinterpret_cast<LPARAM>(GetDlgItem(d, LIS_REKISTERIRIVIT)));
    SetDlgItemText(d, LIS_NUMERO, "11");
    CheckDlgButton(d, LIS_NUMERO_PYSYY, BST_CHECKED);
    pftest::Click(d, LIS_ILMOITA);
    pftest::Click(d, LIS_VALMIS);
  });
  Komento(1078);
  EXPECT_EQ(rivit, (std::vector<std::string>{"Eklund Eeva;0;D21"}));
  EXPECT_EQ(Kilpailijat(), (std::vector<Rivi>{
                               {1, 1, "Aalto Antti"}, {1, 2, "Berg Bo"}, {2, 10, "Dahl Dora"}, {2, 11, "Eklund Eeva"}}));
  EXPECT_EQ(Kysymys(PromptKind::MessageBox), nullptr);  // every label was there
}

// "Yhdistä toinenkin kisa tähän": the chosen race file's competitors come in
// beside this race's; cancelling the file dialog changes nothing.
TEST_F(Tiedostokomennot, ToinenKisaYhdistetaanTahan) {
  Tee_Kisa();
  const std::string polku = Polku("toinen.dat");
  ASSERT_GE(Tallenna_Kisatiedosto(paaikkuna, polku.c_str(), 0), 0);
  vastaaja.QueueCancel();
  Komento(40274);
  EXPECT_EQ(Kilpailijat(), kisan_rivit);

  vastaaja.shown.clear();
  vastaaja.QueueFile(polku);
  vastaaja.Queue(IDYES);
  Komento(40274);
  const Prompt* avaus = Kysymys(PromptKind::OpenFile);
  ASSERT_NE(avaus, nullptr);
  EXPECT_EQ(avaus->caption, "Mikä kisatiedosto avataan");
  EXPECT_EQ(avaus->text, "*.dat");
  EXPECT_EQ(avaus->folder, Kansio() + "/");
  EXPECT_EQ(vastaaja.Texts().back(), "Luettu 3, lisätty 3, tuplia 0, eri sarjassa 0");
  std::vector<Rivi> kahdesti = kisan_rivit;
  kahdesti.insert(kahdesti.end(), kisan_rivit.begin(), kisan_rivit.end());
  EXPECT_EQ(Kilpailijat(), kahdesti);
}

// A race whose class count this race cannot take, or that has no classes,
// merges nothing: the operator is told why instead of nothing happening.
TEST_F(Tiedostokomennot, YhdistamattomastaKisastaKerrotaanSyy) {
  Tee_Kisa();
  const std::string polku = Polku("toinen.dat");
  ASSERT_GE(Tallenna_Kisatiedosto(paaikkuna, polku.c_str(), 0), 0);
  const std::string sisalto = Tiedosto("toinen.dat");
  // The header record follows the 12-byte signature.
  const std::size_t kohta = 12 + offsetof(Sarja, Cluniqid);
  ASSERT_GT(sisalto.size(), kohta + 2);
  const struct {
    std::uint16_t sarjoja;
    const char* syy;
    const char* otsikko;
  } tapaukset[] = {
      {250, "Liikaa sarjoja, Inissä oleva limit on 101, nyt 250", "Lukeminen pysäytetty"},
      {0, "Toisessa kisassa ei ole sarjoja", "Kisoja ei yhdistetty"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.sarjoja);
    std::string tavut = sisalto;
    std::memcpy(&tavut[kohta], &t.sarjoja, sizeof t.sarjoja);
    std::ofstream(polku, std::ios::binary | std::ios::trunc) << tavut;
    vastaaja.shown.clear();
    vastaaja.QueueFile(polku);
    Komento(40274);
    // Told once: by the merge or by the command, never both.
    int laatikoita = 0;
    for (const Prompt& p : vastaaja.shown) laatikoita += p.kind == PromptKind::MessageBox;
    EXPECT_EQ(laatikoita, 1);
    ASSERT_FALSE(vastaaja.Texts().empty());
    EXPECT_EQ(vastaaja.Texts().back(), t.syy);
    EXPECT_EQ(vastaaja.shown.back().caption, t.otsikko);
    EXPECT_EQ(Kilpailijat(), kisan_rivit);
  }
}

// The marks tell what is on disk: a save that fails moves none of them, nor
// the remembered name, the title or the menu.
TEST_F(Tiedostokomennot, EpaonnistunutTalletusJattaaMerkit) {
  Tee_Kisa();
  const std::string otsikko = Otsikko();
  for (WORD komento : {1015, 40487}) {
    muutoslaskuri = 12;
    talletettu_laskuri = 5;
    valitalletettu_laskuri = 5;
    vastaaja.shown.clear();
    vastaaja.QueueFile(Polku("puuttuva/kisa.dat"));
    Komento(komento);
    const Prompt* virhe = Kysymys(PromptKind::MessageBox);
    ASSERT_NE(virhe, nullptr) << komento;
    EXPECT_EQ(virhe->caption, "Talletus ei onnistu") << komento;
    EXPECT_EQ(talletettu_laskuri, 5u) << komento;
    EXPECT_EQ(valitalletettu_laskuri, 5u) << komento;
    EXPECT_EQ(Otsikko(), otsikko) << komento;
    EXPECT_EQ(Ini("Save"), "") << komento;
    EXPECT_EQ(Valikkotila(3012), static_cast<UINT>(-1)) << komento;
  }
}

TEST_F(Tiedostokomennot, MuistitikulleKopioEiMuutaNimeaEikaTallennusmerkkia) {
  Tee_Kisa();
  const std::string otsikko = Otsikko();
  muutoslaskuri = 8;
  vastaaja.QueueFile(Polku("tikku.dat"));
  Komento(40487);
  const Prompt* tallennus = Kysymys(PromptKind::SaveFile);
  ASSERT_NE(tallennus, nullptr);
  EXPECT_EQ(tallennus->caption, "Kopio muistitikulle");
  EXPECT_EQ(tallennus->text, "*.dat");
  EXPECT_EQ(Tiedosto("tikku.dat").substr(0, 12), "Vantra 11.0.");
  EXPECT_EQ(valitalletettu_laskuri, 8u);
  EXPECT_EQ(talletettu_laskuri, 0u);
  EXPECT_EQ(Otsikko(), otsikko);
  EXPECT_EQ(Ini("Save"), "");
}

// The name offered and the folder the dialog starts in follow the title;
// [Oletus] Kansio is another folder than the race file's own.
TEST_F(Tiedostokomennot, TarjottuNimiJaAlkukansioOtsikosta) {
  Kirjoita_Ini("[Oletus]\nStartup=0\nKansio=" + Kansio() + "/kisat\n");
  Tee_Kisa();
  std::ofstream(Polku("kilpailu.dat")) << "x";
  std::ofstream(Polku("ab.x")) << "x";
  std::ofstream(Polku(".piilo.dat")) << "x";
  struct Tapaus {
    std::string otsikko;
    std::string nimi;
    std::string kansio;
  };
  const Tapaus tapaukset[] = {
      {Kansio() + "/kisat/", "*.dat", Kansio() + "/kisat/"},
      {Polku("kilpailu.dat"), "kilpailu.dat", Kansio() + "/"},
      {Polku("ab.x"), "*.dat", Kansio() + "/"},
      {Polku(".piilo.dat"), ".piilo.dat", Kansio() + "/kisat/"},
      {Polku("puuttuu.dat"), "puuttuu.dat", Kansio() + "/kisat/"},
  };
  muutoslaskuri = 4;
  for (const Tapaus& t : tapaukset) {
    SetWindowText(paaikkuna, t.otsikko.c_str());
    vastaaja.shown.clear();
    Komento(1015);  // cancelled: nothing is saved
    ASSERT_EQ(vastaaja.shown.size(), 1u) << t.otsikko;
    EXPECT_EQ(vastaaja.shown[0].text, t.nimi) << t.otsikko;
    EXPECT_EQ(vastaaja.shown[0].folder, t.kansio) << t.otsikko;
    EXPECT_EQ(Otsikko(), t.otsikko);
    EXPECT_EQ(talletettu_laskuri, 0u);
    EXPECT_EQ(valitalletettu_laskuri, 0u);
  }
  EXPECT_EQ(Tiedosto("kilpailu.dat"), "x");
}

TEST_F(Tiedostokomennot, EntiselleNimelle) {
  Tee_Kisa();
  muutoslaskuri = 6;
  // A new race: its title is a folder and names no file.
  Komento(40125);
  EXPECT_TRUE(vastaaja.shown.empty());
  EXPECT_EQ(talletettu_laskuri, 0u);

  // A read-only file is not written.
  std::ofstream(Polku("suojattu.dat")) << "x";
  ASSERT_EQ(chmod(Polku("suojattu.dat").c_str(), 0444), 0);
  SetWindowText(paaikkuna, Polku("suojattu.dat").c_str());
  Komento(40125);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Ei vielä nimeä / suojattu tiedosto");
  EXPECT_EQ(vastaaja.shown[0].caption, "Virhe");
  EXPECT_EQ(vastaaja.shown[0].flags, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
  EXPECT_EQ(Tiedosto("suojattu.dat"), "x");
  EXPECT_EQ(talletettu_laskuri, 0u);
  EXPECT_EQ(Ini("Save"), "");

  // A race file of its own name is written over without questions.
  vastaaja.shown.clear();
  std::ofstream(Polku("oma.dat")) << "x";
  SetWindowText(paaikkuna, Polku("oma.dat").c_str());
  Komento(40125);
  EXPECT_TRUE(vastaaja.shown.empty());
  EXPECT_EQ(Tiedosto("oma.dat").substr(0, 12), "Vantra 11.0.");
  EXPECT_EQ(talletettu_laskuri, 6u);
  EXPECT_EQ(valitalletettu_laskuri, 6u);
  EXPECT_EQ(Ini("Save"), Polku("oma.dat"));
  EXPECT_EQ(Valikkoteksti(3012), Polku("oma.dat"));
}

TEST_F(Tiedostokomennot, ViimeksiTallennettuJaAvattuAvautuvat) {
  Tee_Kisa();
  const std::string polku = Polku("syksy.dat");
  vastaaja.QueueFile(polku);
  Komento(1015);
  ASSERT_EQ(Ini("Save"), polku);

  Aloita_Uusi_Ilman_Sarjoja();
  vastaaja.shown.clear();
  Komento(3012);
  EXPECT_TRUE(vastaaja.shown.empty());
  EXPECT_EQ(Kilpailijat(), kisan_rivit);
  EXPECT_EQ(Otsikko(), polku);
  // The item goes until the next save; the other one is grayed.
  EXPECT_EQ(Valikkotila(3012), static_cast<UINT>(-1));
  EXPECT_NE(Valikkotila(3010) & MF_GRAYED, 0u);

  // With the race loaded nothing else is opened.
  Komento(3010);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Yksi kilpailutiedosto on jo avattuna");
  EXPECT_EQ(vastaaja.shown[0].caption, "Valitse ensin Aloita uusi kilpailu");

  // The file opened last is [Oletus] File.
  Aloita_Uusi_Ilman_Sarjoja();
  EXPECT_EQ(Ini("File"), polku);
  vastaaja.shown.clear();
  Komento(3010);
  EXPECT_TRUE(vastaaja.shown.empty());
  EXPECT_EQ(Kilpailijat(), kisan_rivit);
}

TEST_F(Tiedostokomennot, UusiKilpailuVahvistuksineen) {
  struct Tapaus {
    std::vector<int> vastaukset;
    std::vector<std::string> kysymykset;
    int kilpailijoita;
    int sarjoja;
    std::string tunnus;  // the race id, 8 bytes
  };
  const std::string kysymys = "Poistetaan vanhan kilpailun tiedot";
  const std::string sarjakysymys = "Jätetäänkö sarjatiedot ennalleen";
  const Tapaus tapaukset[] = {
      {{IDNO}, {kysymys}, 3, 2, std::string("Virured9", 8)},
      {{IDYES, IDYES}, {kysymys, sarjakysymys}, 0, 2, std::string("Virured9", 8)},
      {{IDYES, IDNO}, {kysymys, sarjakysymys}, 0, 0, std::string("Vantrav\0", 8)},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.vastaukset.back());
    ASSERT_EQ(Varaa_Testitaulut(), 0);
    Kopioi_Teksti_Kenttaan(sarjat[0].Class, "Virured9", sizeof sarjat[0].Class);
    Tee_Kisa();
    SetWindowText(paaikkuna, Polku("vanha.dat").c_str());
    ASSERT_NE(Lisaa_Aikarivi(36'000'000), nullptr);
    muutoslaskuri = 21;
    talletettu_laskuri = 21;
    vastaaja.shown.clear();
    for (int v : t.vastaukset) vastaaja.Queue(v);
    bool arkki = false;
    if (t.vastaukset[0] == IDYES)
      pftest::OnDialog("SARJAN_NIMI_TIEDOT", [&arkki](HWND a) {
        arkki = true;
        pftest::Click(a, IDCANCEL);
      });
    Komento(1086);
    EXPECT_EQ(arkki, t.vastaukset[0] == IDYES);  // the header's sheet follows a dropped race
    ASSERT_EQ(vastaaja.Texts(), t.kysymykset);
    EXPECT_EQ(Kilpailijoita_Varattu(), t.kilpailijoita);
    EXPECT_EQ(Sarjojen_Maara(), t.sarjoja);
    EXPECT_EQ(std::string(sarjat[0].Class, 8), t.tunnus);
    if (t.vastaukset.size() == 1) {
      // Refused: everything as it was.
      EXPECT_EQ(Kilpailijat(), kisan_rivit);
      EXPECT_EQ(Otsikko(), Polku("vanha.dat"));
      EXPECT_EQ(Aikarivien_Maara(), 1);
      EXPECT_EQ(muutoslaskuri, 21u);
      EXPECT_EQ(talletettu_laskuri, 21u);
    } else {
      EXPECT_EQ(Otsikko(), Kansio() + "/");
      EXPECT_EQ(Aikarivien_Maara(), 0);
      EXPECT_EQ(viimeisin_sarja, 1);
      EXPECT_EQ(Valikkotila(1018) & MF_GRAYED, 0u);
    }
    Vapauta_Aikarivit(false);
  }
}

TEST_F(Tiedostokomennot, UusintaAloitusLukeeKisanTiedostostaan) {
  Tee_Kisa();
  const std::string polku = Polku("uusinta.dat");
  vastaaja.QueueFile(polku);
  Komento(1015);
  ASSERT_EQ(Otsikko(), polku);
  ASSERT_EQ(Lisaa_Kilpailija(2, 12, "Myöhäinen Matti", 0), 3);

  // Refused: the competitor added since the save stays.
  vastaaja.shown.clear();
  vastaaja.Queue(IDNO);
  Komento(40071);
  EXPECT_EQ(vastaaja.Texts(), std::vector<std::string>{"Poistetaan vanhan kilpailun tiedot"});
  EXPECT_EQ(Kilpailijat().size(), 4u);

  vastaaja.shown.clear();
  vastaaja.Queue(IDYES);
  Komento(40071);
  EXPECT_EQ(vastaaja.Texts(), std::vector<std::string>{"Poistetaan vanhan kilpailun tiedot"});
  EXPECT_EQ(Kilpailijat(), kisan_rivit);
  EXPECT_EQ(Otsikko(), polku);
  EXPECT_EQ(muutoslaskuri, 0u);
}

}  // namespace
