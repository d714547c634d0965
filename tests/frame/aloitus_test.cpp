// The start-up dialog ALOITUS driven as the operator would, over a stand-in
// main window and at a real start of the program.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "frame/ajastin.h"
#include "frame/asetukset.h"
#include "frame/aloitus.h"
#include "frame/kehys.h"
#include "frame/komennot.h"
#include "racedata/loki.h"
#include "frame/tilarivi.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "platform/window.h"
#include "publish/onlinelistat.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/tekstikentat.h"
#include "resources/resurssit.h"
#include "support/ohjelman_tila.h"
#include "support/testikansio.h"
#include "transponders/tunnisteet.h"

namespace {

std::string Teksti(HWND dialogi, int tunnus) {
  char teksti[300] = "";
  GetDlgItemText(dialogi, tunnus, teksti, sizeof teksti);
  return teksti;
}

std::vector<std::string> Yhdistelman_Rivit(HWND dialogi, int tunnus) {
  std::vector<std::string> rivit;
  const LRESULT maara = SendDlgItemMessage(dialogi, tunnus, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < maara; ++i) {
    char rivi[700] = "";
    SendDlgItemMessage(dialogi, tunnus, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(rivi));
    rivit.emplace_back(rivi);
  }
  return rivit;
}

// The combo row with the text, or -1.
int Yhdistelman_Rivi(HWND dialogi, int tunnus, const std::string& teksti) {
  std::vector<std::string> rivit = Yhdistelman_Rivit(dialogi, tunnus);
  for (std::size_t i = 0; i < rivit.size(); ++i)
    if (rivit[i] == teksti) return static_cast<int>(i);
  return -1;
}

std::string Asetus(const char* osio, const char* avain) {
  char arvo[300] = "";
  GetPrivateProfileString(osio, avain, "<ei>", arvo, sizeof arvo, ini_polku);
  return arvo;
}

std::string Otsikko(HWND ikkuna) {
  char otsikko[300] = "";
  GetWindowText(ikkuna, otsikko, sizeof otsikko);
  return otsikko;
}

class Aloitus : public Testikansio {
 protected:
  void SetUp() override {
    Testikansio::SetUp();
    Nollaa_Ohjelman_Tila();
    Nollaa_Kisatiedoston_Tila();
    Rekisteroi_Resurssit();
    Kirjoita_Ini("[Oletus]\r\nStartup=1\r\n");
    ASSERT_EQ(Varaa_Testitaulut(), 0);
    paaikkuna = Luo_Testi_Ikkuna("AloitusPaaikkuna", DefWindowProc);
    ASSERT_TRUE(IsWindow(paaikkuna));
    ASSERT_EQ(Luo_Tilarivi(paaikkuna), 1);
    // A new race opens the class wizard first; these tests leave it at once.
    pftest::OnDialog("UUSI_KILPAILU", [](HWND apuri) { pftest::Click(apuri, IDCANCEL); });
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    Tyhjenna_Viestijono();
    Nollaa_Kisatiedoston_Tila();
    Nollaa_Ohjelman_Tila();
    Testikansio::TearDown();
  }
  void Kirjoita_Ini(const std::string& sisalto) {
    std::ofstream f(Polku("Vantra.ini"), std::ios::binary | std::ios::trunc);
    f << sisalto;
  }
  std::string Loki() {
    std::ifstream f(Polku("Vantra.log"), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  // The dialog run modally with the script; its result (0 when it closed
  // itself, IDCANCEL when the script left it open).
  INT_PTR Aja(std::function<void(HWND)> skripti) {
    pftest::OnDialog("ALOITUS", std::move(skripti));
    return DialogBoxParam(instanssi, "ALOITUS", paaikkuna, DlgAloitus, 0);
  }
  pftest::ScriptedResponder vastaaja;
};

// The race to continue: the last saved one, or the last opened one when the
// saved name is under 5 characters; nothing to continue without a name.
TEST_F(Aloitus, JatkettavaKisaTalletetustaTaiAvatusta) {
  struct Tapaus {
    const char* ini;
    const char* nimi;
    bool jatka;
  } tapaukset[] = {
      {"[Oletus]\r\nSave=/kisat/talletettu.dat\r\nFile=/kisat/avattu.dat\r\n", "/kisat/talletettu.dat", true},
      {"[Oletus]\r\nSave=abcd\r\nFile=/kisat/avattu.dat\r\n", "/kisat/avattu.dat", true},
      {"[Oletus]\r\nSave=abcd\r\nFile=xyz\r\n", "xyz", true},
      {"[Oletus]\r\nSave=abcd\r\nFile=xy\r\n", "", false},
      {"[Oletus]\r\n", "", false},
  };
  bool kuva = false;
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.ini);
    Kirjoita_Ini(t.ini);
    sarjat[0].Sporttype_Family = 60;
    std::string nimi = "<ei ajettu>", laji;
    bool jatka = !t.jatka, aiempi = true;
    std::vector<bool> rastit;
    Aja([&](HWND dlg) {
      nimi = Teksti(dlg, ALOITUS_TIEDOSTO);
      jatka = IsWindowEnabled(GetDlgItem(dlg, ALOITUS_JATKA));
      aiempi = IsWindowEnabled(GetDlgItem(dlg, ALOITUS_AIEMPI));
      for (int tunnus : {ALOITUS_NAYTA_AINA, ALOITUS_VERKKO, ALOITUS_KELLOLAITTEET, ALOITUS_LIVE})
        rastit.push_back(IsDlgButtonChecked(dlg, tunnus) == BST_CHECKED);
      const LRESULT valittu = SendDlgItemMessage(dlg, ALOITUS_LAJI, CB_GETCURSEL, 0, 0);
      char rivi[64] = "";
      SendDlgItemMessage(dlg, ALOITUS_LAJI, CB_GETLBTEXT, static_cast<WPARAM>(valittu), reinterpret_cast<LPARAM>(rivi));
      laji = rivi;
      if (!kuva) pftest::SavePicture(dlg, "aloitus.png");
      kuva = true;
    });
    EXPECT_EQ(nimi, t.nimi);
    EXPECT_EQ(jatka, t.jatka);
    EXPECT_FALSE(aiempi);  // until an earlier race is picked
    EXPECT_EQ(rastit, std::vector<bool>(4, true));
    EXPECT_EQ(laji, "Hirvenhiihto");
  }
}

// Escape and the close button both take the sport shown into the header and
// close; the check box decides whether the next start shows the dialog.
TEST_F(Aloitus, SuljettaessaLajiOtetaanJaAloitusvalintaTalletetaan) {
  struct Tapaus {
    const char* nimi;
    bool nayta_aina;
    bool escape;
    const char* startup;
  } tapaukset[] = {
      {"Escape", true, true, "1"},
      {"Sulje", true, false, "1"},
      {"Sulje ilman rastia", false, false, "0"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Kirjoita_Ini("[Oletus]\r\nStartup=5\r\n");
    sarjat[0].Sporttype_Family = 1;
    const INT_PTR tulos = Aja([&](HWND dlg) {
      const int rivi = Yhdistelman_Rivi(dlg, ALOITUS_LAJI, "Suunnistus");
      ASSERT_GE(rivi, 0);
      pftest::ChooseComboItem(dlg, ALOITUS_LAJI, rivi);
      if (!t.nayta_aina) pftest::Click(dlg, ALOITUS_NAYTA_AINA);
      if (t.escape)
        pftest::PressKey(dlg, VK_ESCAPE);
      else
        pftest::Click(dlg, ALOITUS_SULJE);
      pftest::Pump();
    });
    EXPECT_EQ(tulos, 0);  // closed by its own WM_CLOSE
    EXPECT_EQ(+sarjat[0].Sporttype_Family, 20);
    EXPECT_EQ(Asetus("Oletus", "Startup"), t.startup);
  }
}

// A double click on an earlier race opens it at once and starts the services
// the check boxes ask for.
TEST_F(Aloitus, AiemmanKisanKaksoisnapsautusAvaaSen) {
  const std::string a = Polku("A.dat");
  ASSERT_TRUE(Tallenna_Testikisa(a, "Akisa"));
  Kirjoita_Lokiin("Avaus:", a.c_str());
  Kirjoita_Ini("[ONLINE_1]\r\nACTIVE=YES\r\n");
  std::vector<std::string> rivit;
  bool aiempi_sallittu = false;
  const INT_PTR tulos = Aja([&](HWND dlg) {
    rivit = Yhdistelman_Rivit(dlg, ALOITUS_AIEMMAT);
    pftest::Click(dlg, ALOITUS_KELLOLAITTEET);  // the devices stay closed
    pftest::Click(dlg, ALOITUS_LIVE);
    pftest::ChooseComboItem(dlg, ALOITUS_AIEMMAT, 0);
    aiempi_sallittu = IsWindowEnabled(GetDlgItem(dlg, ALOITUS_AIEMPI));
    SendMessage(dlg, WM_COMMAND, MAKEWPARAM(ALOITUS_AIEMMAT, CBN_DBLCLK),
                reinterpret_cast<LPARAM>(GetDlgItem(dlg, ALOITUS_AIEMMAT)));
    pftest::Pump();
  });
  ASSERT_EQ(rivit.size(), 1u);
  EXPECT_EQ(rivit[0].rfind(a + "; (", 0), 0u) << rivit[0];
  EXPECT_TRUE(aiempi_sallittu);
  EXPECT_EQ(tulos, 0);
  EXPECT_EQ(Testikisan_Nimi(), "Akisa");
  EXPECT_EQ(Otsikko(paaikkuna), a);
  EXPECT_TRUE(verkko_kaynnistetty);
  EXPECT_TRUE(online_listat_viritetty);
  EXPECT_FALSE(onlinelistat[0].aktiivinen);  // live service unticked
}

// The interim save (what F2 writes) and the recovery save reopen from their buttons.
TEST_F(Aloitus, ValitalletusJaPalautusAvautuvatNapeista) {
  struct Tapaus {
    int nappi;
    const char* tiedosto;
  } tapaukset[] = {{ALOITUS_VALITALLETUS, "valitalletus.tmp"}, {ALOITUS_PALAUTUS, "recovery.tmp"}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.tiedosto);
    Vapauta_Testitaulut();
    ASSERT_EQ(Varaa_Testitaulut(), 0);
    ASSERT_TRUE(Tallenna_Testikisa(Polku("muu.dat"), "Muu"));
    ASSERT_TRUE(Tallenna_Testikisa(Polku(t.tiedosto), "Talletettu"));
    Kirjoita_Ini("[Oletus]\r\nSave=" + Polku("muu.dat") + "\r\n");
    std::string nimi;
    const INT_PTR tulos = Aja([&](HWND dlg) {
      pftest::Click(dlg, t.nappi);
      nimi = Teksti(dlg, ALOITUS_TIEDOSTO);
      pftest::Pump();
    });
    EXPECT_EQ(nimi, Polku(t.tiedosto));
    EXPECT_EQ(tulos, 0);
    EXPECT_EQ(Testikisan_Nimi(), "Talletettu");
  }
}

// A race file dropped on the dialog opens; two files at once open nothing.
TEST_F(Aloitus, PudotettuKisatiedostoAvautuu) {
  const std::string a = Polku("pudotettu.dat");
  ASSERT_TRUE(Tallenna_Testikisa(a, "Pudotettu"));
  const INT_PTR kaksi = Aja([&](HWND dlg) {
    pftest::DropFiles(dlg, {a, Polku("toinen.dat")});
    pftest::Pump();
  });
  EXPECT_EQ(kaksi, IDCANCEL) << "the dialog stays open";
  EXPECT_EQ(vastaaja.Texts(), std::vector<std::string>{"Vain yksi rivi voi olla valittuna"});
  std::string nimi;
  const INT_PTR tulos = Aja([&](HWND dlg) {
    pftest::DropFiles(dlg, {a});
    pftest::Pump();  // the drop is posted
    nimi = Teksti(dlg, ALOITUS_TIEDOSTO);
  });
  EXPECT_EQ(nimi, a);
  EXPECT_EQ(tulos, 0);
  EXPECT_EQ(Testikisan_Nimi(), "Pudotettu");
}

// Another race is not opened over a loaded one, and a name of 5 characters
// or fewer opens nothing: the dialog stays either way.
TEST_F(Aloitus, LadattuKisaTaiLyhytNimiEiAvaa) {
  const std::string a = Polku("A.dat");
  ASSERT_TRUE(Tallenna_Testikisa(a, "Akisa"));
  std::ofstream(Polku("a.dat"), std::ios::binary) << "ei kisa";
  struct Tapaus {
    const char* nimi;
    bool ladattu;
    std::string tiedosto;
    std::vector<std::string> viestit;
    bool palvelut;
  } tapaukset[] = {
      {"ladattu", true, a, {"Yksi kilpailutiedosto on jo avattuna"}, false},
      {"viisi merkkia", false, "a.dat", {}, true},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Kirjoita_Ini("[Oletus]\r\nSave=" + a + "\r\n");
    sarjat[0].Cluniqid = t.ladattu ? 2 : 0;
    Kopioi_Teksti_Kenttaan(sarjat[0].Classname, "Auki", sizeof sarjat[0].Classname);
    vastaaja.shown.clear();
    verkko_kaynnistetty = false;
    const INT_PTR tulos = Aja([&](HWND dlg) {
      SetDlgItemText(dlg, ALOITUS_TIEDOSTO, t.tiedosto.c_str());
      pftest::Click(dlg, ALOITUS_JATKA);
      pftest::Pump();
    });
    EXPECT_EQ(tulos, IDCANCEL);  // the dialog stayed until the script left it
    EXPECT_EQ(vastaaja.Texts(), t.viestit);
    for (const Prompt& viesti : vastaaja.shown) EXPECT_EQ(viesti.caption, "Valitse ensin Aloita uusi kilpailu");
    EXPECT_EQ(Testikisan_Nimi(), "Auki");
    EXPECT_EQ(verkko_kaynnistetty, t.palvelut);
  }
}

// A new race: the sport chosen, the name asked with the race id suggested,
// the race written and logged, both save marks moved.
TEST_F(Aloitus, UusiKisaTallennetaanJaKirjataan) {
  Kirjoita_Ini("[Oletus]\r\nKansio=" + Kansio() + "\r\n");
  Kopioi_Teksti_Kenttaan(sarjat[0].Class, "SM/2026", sizeof sarjat[0].Class);
  Kopioi_Teksti_Kenttaan(sarjat[0].Classname, "Uusi kisa", sizeof sarjat[0].Classname);
  muutoslaskuri = 7;
  const std::string polku = Polku("uusi.dat");
  vastaaja.QueueFile(polku);
  const INT_PTR tulos = Aja([&](HWND dlg) {
    pftest::ChooseComboItem(dlg, ALOITUS_LAJI, Yhdistelman_Rivi(dlg, ALOITUS_LAJI, "Suunnistus"));
    pftest::Click(dlg, ALOITUS_UUSI);
    pftest::Pump();
  });
  EXPECT_EQ(tulos, 0);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Minkä nimiseksi kisatiedosto tehdään");
  EXPECT_EQ(vastaaja.shown[0].text, "kisa_SM_2026.dat");
  EXPECT_EQ(vastaaja.shown[0].folder, Kansio() + "/");
  EXPECT_EQ(+sarjat[0].Sporttype_Family, 20);
  EXPECT_EQ(Asetus("Oletus", "Lajivalinta"), "20");
  EXPECT_EQ(Asetus("Oletus", "Save"), polku);
  EXPECT_EQ(talletettu_laskuri, 7u);
  EXPECT_EQ(valitalletettu_laskuri, 7u);
  EXPECT_NE(Loki().find("  Talletus: " + polku + "\r\n"), std::string::npos) << Loki();
  EXPECT_EQ(Otsikko(paaikkuna), polku);
  EXPECT_EQ(std::string(kisatiedoston_polku), polku);
  EXPECT_TRUE(verkko_kaynnistetty);
  EXPECT_FALSE(online_listat_viritetty);  // not on this path
  Luettu_Kisa kisa;
  ASSERT_GE(Lue_Kisatiedosto(nullptr, polku.c_str(), kisa), 0);
  char nimi[64];
  const int pituus = Kentta_Tekstiksi(nimi, kisa.sarjat[0].Classname, sizeof kisa.sarjat[0].Classname);
  EXPECT_EQ(std::string(nimi, static_cast<std::size_t>(pituus)), "Uusi kisa");
}

// A cancelled name leaves the dialog open and nothing saved.
TEST_F(Aloitus, PeruttuNimiJattaaDialoginAuki) {
  muutoslaskuri = 7;
  vastaaja.QueueCancel();
  const INT_PTR tulos = Aja([&](HWND dlg) {
    pftest::Click(dlg, ALOITUS_UUSI);
    pftest::Pump();
  });
  EXPECT_EQ(tulos, IDCANCEL);
  EXPECT_EQ(talletettu_laskuri, 0u);
  EXPECT_EQ(Asetus("Oletus", "Save"), "<ei>");
  EXPECT_EQ(Loki().find("Talletus:"), std::string::npos);
}

// A save that fails counts as no save: the marks, the saved name and the
// log stay as they were and the dialog waits for another name.
TEST_F(Aloitus, EpaonnistunutTallennusEiKirjaaMitaan) {
  muutoslaskuri = 7;
  vastaaja.QueueFile(Polku("puuttuva_kansio/uusi.dat"));
  const INT_PTR tulos = Aja([&](HWND dlg) {
    pftest::Click(dlg, ALOITUS_UUSI);
    pftest::Pump();
  });
  EXPECT_EQ(tulos, IDCANCEL);
  // The failure is told once, by the save.
  EXPECT_EQ(vastaaja.Texts(), std::vector<std::string>{Polku("puuttuva_kansio/uusi.dat")});
  ASSERT_FALSE(vastaaja.shown.empty());
  EXPECT_EQ(vastaaja.shown.back().caption, "Talletus ei onnistu");
  EXPECT_EQ(talletettu_laskuri, 0u);
  EXPECT_EQ(valitalletettu_laskuri, 0u);
  EXPECT_EQ(Asetus("Oletus", "Save"), "<ei>");
  EXPECT_EQ(Loki().find("Talletus:"), std::string::npos);
  EXPECT_FALSE(verkko_kaynnistetty);
}

// ---- At the program's start ----------------------------------------------------------------

class AloitusKaynnistyksessa : public Testikansio {
 protected:
  void SetUp() override {
    Testikansio::SetUp();
    Nollaa_Ohjelman_Tila();
    Nollaa_Kisatiedoston_Tila();
    pftest::OnDialog("UUSI_KILPAILU", [](HWND apuri) { pftest::Click(apuri, IDCANCEL); });
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    Lopeta();
    Nollaa_Kisatiedoston_Tila();
    Testikansio::TearDown();
  }
  void Lopeta() {
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    Tyhjenna_Viestijono();
    Nollaa_Ohjelman_Tila();
    Nollaa_Kisatiedoston_Tila();
  }
  // A start of the program whose dialog runs the script; the message loop
  // then ends on the quit message the script leaves.
  int Kaynnista(std::function<void(HWND)> skripti) {
    pftest::OnDialog("ALOITUS", [skripti = std::move(skripti)](HWND dlg) {
      skripti(dlg);
      PostQuitMessage(0);
    });
    char rivi[1] = "";
    return WinMain(GetModuleHandle(nullptr), nullptr, rivi, SW_SHOWNORMAL);
  }
  pftest::ScriptedResponder vastaaja;
};

// A race saved as new from the dialog stands at the top of the earlier races
// at the next start, dated by the run that saved it, and is the one to continue.
TEST_F(AloitusKaynnistyksessa, UusiKisaOnAiempienKarjessaSeuraavallaKerralla) {
  std::ofstream(Polku("Vantra.ini"), std::ios::binary) << "[Oletus]\r\nStartup=1\r\n";
  std::ofstream(Polku("Vantra.log"), std::ios::binary)
      << "2026-06-12 09:00:00,000  Vantra ver. 11.0.5 aloitettu: 12.06.2026  kello 09:00:00  OPS 6.1\r\n"
      << "2026-06-12 09:01:00,000  Avaus: " << Polku("vanha.dat") << "\r\n";
  const std::string polku = Polku("uusi.dat");
  vastaaja.QueueFile(polku);
  bool avattiin = false;
  ASSERT_EQ(Kaynnista([&](HWND dlg) {
              avattiin = true;
              pftest::Click(dlg, ALOITUS_UUSI);
              pftest::Pump();
            }),
            0);
  ASSERT_TRUE(avattiin);
  ASSERT_TRUE(std::ifstream(polku).good());
  Lopeta();

  std::vector<std::string> rivit;
  std::string jatkettava;
  ASSERT_EQ(Kaynnista([&](HWND dlg) {
              rivit = Yhdistelman_Rivit(dlg, ALOITUS_AIEMMAT);
              jatkettava = Teksti(dlg, ALOITUS_TIEDOSTO);
            }),
            0);
  ASSERT_EQ(rivit.size(), 2u);
  EXPECT_TRUE(std::regex_match(rivit[0], std::regex(std::regex_replace(polku, std::regex("[.]"), "[.]") +
                                                     "; \\([0-9]{2}[.][0-9]{2}[.][0-9]{4}\\)")))
      << rivit[0];
  EXPECT_EQ(rivit[1], Polku("vanha.dat") + "; (12.06.2026)");
  EXPECT_EQ(jatkettava, polku);
}

// The tag-to-bib table named in the settings is in use while the start-up
// dialog is open: readers opened from the dialog deliver codes meanwhile.
TEST_F(AloitusKaynnistyksessa, TunnistetauluOnLadattuAloitusikkunanAikana) {
  std::ofstream(Polku("tagit.csv"), std::ios::binary) << "5;ALKU-5\n6;ALKU-6\n";
  std::ofstream(Polku("Vantra.ini"), std::ios::binary)
      << "[Oletus]\r\nStartup=1\r\n[Tunnisteet]\r\nListavalinta=1\r\nKansio=" << Polku("tagit.csv") << "\r\n";
  int numero_ikkunassa = 0;
  int kaytossa_ikkunassa = -1;
  ASSERT_EQ(Kaynnista([&](HWND) {
              numero_ikkunassa = Etsi_Tunnisteen_Numero("ALKU-6");
              kaytossa_ikkunassa = tunnisteiden_listavalinta;
            }),
            0);
  EXPECT_EQ(numero_ikkunassa, 6);
  EXPECT_EQ(kaytossa_ikkunassa, 1);
  EXPECT_EQ(tunnisteiden_listavalinta, 1);
  EXPECT_EQ(Etsi_Tunnisteen_Numero("ALKU-5"), 5);
  EXPECT_TRUE(vastaaja.shown.empty());
}

}  // namespace
