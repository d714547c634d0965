// Entries from the clipboard LEIKEPOYTA: pasted lines, their fields by
// column letters, classes made on the fly, the settings and the entry.
#include "competitors/leikepoyta_ilmo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "competitors/lisenssirekisteri.h"
#include "competitors/lisenssit_dialogi.h"
#include "frame/komennot.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/lisenssiasetukset.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/yhteiset.h"
#include "resources/tuontipohjat.h"
#include "support/dialogiruudut.h"
#include "support/ilmoittautumistesti.h"
#include "support/kirjaava_ikkuna.h"
#include "support/leikepoyta_testi.h"
#include "support/testikansio.h"
#include "support/tietuesanomat.h"

namespace {

using Rivit = std::vector<std::string>;

class Leikepoytadialogi : public Ilmoittautumistesti {
 protected:
  Leikepoytadialogi() : Ilmoittautumistesti("LeikepoytaPaaikkuna") {}
  void SetUp() override {
    Ilmoittautumistesti::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    leikepoydan_asetukset = Leikepoydan_Asetukset{};
    autosarjat = 0;
    Rekisteroi_Tuontidialogit();
  }
  void TearDown() override {
    leikepoydan_asetukset = Leikepoydan_Asetukset{};
    autosarjat = 0;
    Ilmoittautumistesti::TearDown();
  }

  INT_PTR Avaa(std::function<void(HWND)> skripti) {
    pftest::OnDialog("LEIKEPOYTA", std::move(skripti));
    return DialogBoxParam(GetModuleHandle(nullptr), "LEIKEPOYTA", paaikkuna, DlgLeikepoyta, 0);
  }

  static void Valitse_Rivi(HWND d, int rivi) { Valitse_Listalta(d, LEI_RIVIT, rivi); }
  // Only the columns given are used (the others blanked).
  static void Sarakkeet(HWND d, const char* nimi, const char* sarja) {
    for (int id : {LEI_SARAKE_LISENSSI, LEI_SARAKE_SVUOSI, LEI_SARAKE_SEURA, LEI_SARAKE_FISKOODI, LEI_SARAKE_MAA,
                   LEI_SARAKE_NUMERO})
      Aseta(d, id, "");
    Aseta(d, LEI_SARAKE_NIMI, nimi);
    Aseta(d, LEI_SARAKE_SARJA, sarja);
  }
  static std::string Ini_Arvo(const char* avain) {
    char arvo[64] = "";
    GetPrivateProfileString("CLIPBOARD", avain, "(ei)", arvo, sizeof arvo, ini_polku);
    return arvo;
  }
};

// ---- Reading the clipboard -----------------------------------------------------------------

// With the default settings (compressed, runs of 4 of tab, comma, blank,
// full stop, colon, '<' and '>'): three blanks stay inside a field, five
// break it; tab, ':' and ';' always break; quotes and 253 go; short lines
// and the blanks and line ends before a line are passed over.
TEST_F(Leikepoytadialogi, RivitLuetaanOletusasetuksin) {
  Leikepoydalle(
      "\r\n  Aalto   Aki\r\n"
      "Berg     Bea\r\n"
      "C\"ee\"\tDee:Eee;F\xFD"
      "ff\n"
      "abc\n"
      "   \t\n"
      "Gee     \r\n");
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    EXPECT_EQ(Listaruudun_Rivit(d, LEI_RIVIT), (Rivit{"Aalto   Aki", "Berg;Bea", "Cee;Dee;Eee;Fff", "Gee"}));
    EXPECT_EQ(IsDlgButtonChecked(d, LEI_TIIVISTYS), BST_CHECKED);
    // Without compression the blanks stay; the line breaks do not.
    CheckDlgButton(d, LEI_TIIVISTYS, BST_UNCHECKED);
    pftest::Click(d, LEI_UUTTA_TILALLE);
    EXPECT_EQ(Listaruudun_Rivit(d, LEI_RIVIT), (Rivit{"Aalto   Aki", "Berg     Bea", "Cee;Dee;Eee;Fff", "Gee     "}));
    pftest::Click(d, LEI_VANHA_POIS);
    EXPECT_TRUE(Listaruudun_Rivit(d, LEI_RIVIT).empty());
  });
  EXPECT_TRUE(vastaaja.shown.empty());
}

// A line longer than the line buffer is cut at its size; what is left of it
// becomes no line of its own.
TEST_F(Leikepoytadialogi, PitkaRiviKatkaistaan) {
  const std::string pitka = "A;" + std::string(600, 'x');
  Leikepoydalle(pitka + "\r\nB123;seuraava\r\n");
  Avaa([&](HWND d) {
    const Rivit rivit = Listaruudun_Rivit(d, LEI_RIVIT);
    ASSERT_EQ(rivit.size(), 2u);
    EXPECT_EQ(rivit[0], pitka.substr(0, 400));
    EXPECT_EQ(rivit[1], "B123;seuraava");
  });
}

TEST_F(Leikepoytadialogi, TyhjaLeikepoytaEiTuoRiveja) {
  Leikepoydalle("");
  Avaa([&](HWND d) {
    EXPECT_EQ(Lue_Leikepoyta_Riveiksi(d, LEI_RIVIT, nullptr, 4), 0);
    EXPECT_TRUE(Listaruudun_Rivit(d, LEI_RIVIT).empty());
    Leikepoydalle("Rivi yksi");
    EXPECT_EQ(Lue_Leikepoyta_Riveiksi(d, LEI_RIVIT, nullptr, 4), 20);
    EXPECT_EQ(Listaruudun_Rivit(d, LEI_RIVIT), (Rivit{"Rivi yksi"}));
  });
}

// ---- Separators ---------------------------------------------------------------------------------

TEST(Erotinmerkit, TekstiPuretaanJaNaytetaan) {
  struct Tapaus {
    const char* teksti;
    const char* erottimet;
    const char* naytetty;
  } tapaukset[] = {
      {"0x09, .:<>", "\t, .:<>", "0x09, .:<>"},
      {"\\t-0x41", "\t-A", "0x09-A"},
      // ';' always breaks a field, so it is no separator of a run; NUL ends nothing.
      {";0x3B0x00x", "x", "x"},
      {"0xZZ", "0xZ", "0xZ"},
      {"0x01\x7F", "\x01\x7F", "0x010x7F"},
  };
  for (const Tapaus& t : tapaukset) {
    char erottimet[EROTINTEKSTI_ENINTAAN + 1];
    Pura_Erotinmerkit(t.teksti, erottimet, sizeof erottimet);
    EXPECT_STREQ(erottimet, t.erottimet) << t.teksti;
    char naytto[64];
    Erotinmerkit_Tekstiksi(erottimet, naytto, sizeof naytto);
    EXPECT_STREQ(naytto, t.naytetty) << t.teksti;
  }
  // At most 13 are shown.
  char naytto[64];
  Erotinmerkit_Tekstiksi("abcdefghijklmnop", naytto, sizeof naytto);
  EXPECT_STREQ(naytto, "abcdefghijklm");
}

// ---- A line into the form --------------------------------------------------------------------------

// Fields split by three blanks stay one with the shortest run 4, by five
// become two; tab, ':' and ';' always split.
TEST_F(Leikepoytadialogi, KenttienErotus) {
  struct Tapaus {
    const char* rivi;
    const char* nimi;
    const char* sarja;  // the class chosen; "" none
  } tapaukset[] = {
      {"Aalto   H21", "Aalto   H21", ""},  {"Aalto     H21", "Aalto", "H21"}, {"Aalto\tH21", "Aalto", "H21"},
      {"Aalto:H21", "Aalto", "H21"},        {"Aalto;H21", "Aalto", "H21"},
  };
  std::string teksti;
  for (const Tapaus& t : tapaukset) teksti += std::string(t.rivi) + "\r\n";
  Leikepoydalle(teksti);
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    Sarakkeet(d, "A", "B");
    for (int i = 0; i < static_cast<int>(std::size(tapaukset)); ++i) {
      const Tapaus& t = tapaukset[i];
      vastaaja.shown.clear();
      SendDlgItemMessage(d, LIS_SARJA, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
      Valitse_Rivi(d, i);
      EXPECT_EQ(Teksti(d, LIS_NIMI), t.nimi) << t.rivi;
      const int sarja = Valitun_Kohteen_Data(GetDlgItem(d, LIS_SARJA));
      if (t.sarja[0] != '\0') {
        EXPECT_EQ(sarja, h21_) << t.rivi;
        EXPECT_TRUE(vastaaja.shown.empty()) << t.rivi;
      } else {
        EXPECT_EQ(vastaaja.Texts(), Rivit{""}) << t.rivi;
      }
    }
  });
}

// A line in the default columns (A licence, C name, D class, E birth year,
// F club, G FIS code) fills the form; "&Ilmoita" enters it and queues one
// insert for the other PCs.
TEST_F(Leikepoytadialogi, OletussarakkeetTayttavatLomakkeenJaIlmoitaLisaa) {
  Tee_Testisarja("N40", 401);
  const int olemassa = Lisaa_Kilpailija(d21_, 120, "Berg Bea", 0);
  ASSERT_GE(olemassa, 0);
  Leikepoydalle("12345\tx\tAalto Aki\tH21\t1980\tSeura A\t3400123\r\n777;;Kivi Kaisa;n40;-85;Seura C\r\n");
  tietueiden_jako = true;
  Tyhjenna_Verkkojono();
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    Valitse_Rivi(d, 0);
    EXPECT_EQ(Teksti(d, LIS_LISENSSI), "12345");
    EXPECT_EQ(Teksti(d, LIS_NIMI), "Aalto Aki");
    EXPECT_EQ(Valitun_Kohteen_Data(GetDlgItem(d, LIS_SARJA)), h21_);
    EXPECT_EQ(Teksti(d, LIS_VUOSI), "1980");
    EXPECT_EQ(Teksti(d, LIS_SEURA), "Seura A");
    EXPECT_EQ(Teksti(d, LIS_FISKOODI), "3400123");
    EXPECT_EQ(Teksti(d, LIS_NUMERO), "121");  // above the highest bib of the race
    EXPECT_EQ(IsDlgButtonChecked(d, LIS_MIES), BST_CHECKED);
    pftest::Click(d, LIS_ILMOITA);
    EXPECT_EQ(Teksti(d, LIS_KISAN_NIMI), "Aalto Aki");
    // Renumbering is allowed, so the bib is the one the race table gives.
    EXPECT_EQ(Teksti(d, LIS_KISAN_NUMERO), "122");
    // The second line: a class code in lower case, a year written as -85, a woman's class.
    Valitse_Rivi(d, 1);
    EXPECT_EQ(Teksti(d, LIS_LISENSSI), "777");
    EXPECT_EQ(Teksti(d, LIS_VUOSI), "1985");
    EXPECT_EQ(Teksti(d, LIS_FISKOODI), "");
    EXPECT_EQ(Teksti(d, LIS_SARJA), "N40");
    EXPECT_EQ(IsDlgButtonChecked(d, LIS_NAINEN), BST_CHECKED);
  });
  EXPECT_TRUE(vastaaja.shown.empty());
  ASSERT_EQ(Kilpailijoita_Varattu(), 2);
  const Kilpailija& k = *kilpailijat[1];
  EXPECT_EQ(k.ClassID, h21_);
  EXPECT_EQ(k.Bib, 122);
  EXPECT_EQ(Kentan_Teksti(k.Name, sizeof k.Name), "Aalto Aki");
  EXPECT_EQ(Kentan_Teksti(k.Clubname, 36), "Seura A");
  EXPECT_EQ(Kentan_Teksti(k.Fiscode, 10), "3400123");
  EXPECT_EQ(Lisenssi(1), "12345");
  EXPECT_EQ(k.Yearofbirth, 1980);
  EXPECT_EQ(k.Gender, 'M');
  EXPECT_EQ(Jonotetut_Tietuesanomat(), (Rivit{"kilpailija Insert H21 122:"}));
}

// The checked virtual classes get the entry too.
TEST_F(Leikepoytadialogi, VirtuaalisarjaanIlmoitetaan) {
  const int v = Tee_Testisarja("YHD", 201);
  sarjat[v].LiputB = SARJATYYPPI_VIRTUAALI;
  Leikepoydalle("5;x;Aalto Aki;H21;1980\r\n");
  Avaa([&](HWND d) {
    ASSERT_NE(GetDlgItem(d, LIS_VIRTUAALIRUUDUT + v), nullptr);
    EXPECT_EQ(GetDlgItem(d, LIS_VIRTUAALIRUUDUT + h21_), nullptr);
    Valitse_Rivi(d, 0);
    CheckDlgButton(d, LIS_VIRTUAALIRUUDUT + v, BST_CHECKED);
    pftest::Click(d, LIS_ILMOITA);
  });
  ASSERT_EQ(Kilpailijoita_Varattu(), 1);
  EXPECT_EQ(kilpailijat[0]->ClassID, h21_);
  EXPECT_TRUE(Kuuluu_Virtuaalisarjaan(v, 0));
}

// A licence past 32 bits or a bib past 16 bits is no value: the licence
// field stays empty and the bib is proposed.
TEST_F(Leikepoytadialogi, LiianSuuriLisenssiTaiNumeroPuuttuu) {
  struct Tapaus {
    const char* rivi;
    const char* lisenssi;
    const char* numero;
  } tapaukset[] = {
      {"4294967295;Aalto Aki;H21;12", "4294967295", "12"},
      {"4294967396;Aalto Aki;H21;65548", "", "1"},
      {"99999999999999999999;Aalto Aki;H21;32767", "", "32767"},
      {"-5;Aalto Aki;H21;-3", "", "1"},
  };
  std::string teksti;
  for (const Tapaus& t : tapaukset) teksti += std::string(t.rivi) + "\r\n";
  Leikepoydalle(teksti);
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    Sarakkeet(d, "B", "C");
    Aseta(d, LEI_SARAKE_LISENSSI, "A");
    Aseta(d, LEI_SARAKE_NUMERO, "D");
    for (int i = 0; i < static_cast<int>(std::size(tapaukset)); ++i) {
      Aseta(d, LIS_LISENSSI, "ennallaan");
      Valitse_Rivi(d, i);
      EXPECT_EQ(Teksti(d, LIS_LISENSSI), tapaukset[i].lisenssi) << tapaukset[i].rivi;
      EXPECT_EQ(Teksti(d, LIS_NUMERO), tapaukset[i].numero) << tapaukset[i].rivi;
    }
  });
  EXPECT_TRUE(vastaaja.shown.empty());
}

// ---- Classes made on the fly -----------------------------------------------------------------------

struct Sarjatapaus {
  const char* koodi;
  int autosarjat;
  const char* otsikko;  // the box shown (its text is the code)
  bool perustettu;
};

class PuuttuvaSarja : public Leikepoytadialogi, public ::testing::WithParamInterface<Sarjatapaus> {};

TEST_P(PuuttuvaSarja, PerustetaanTaiTorjutaan) {
  const Sarjatapaus t = GetParam();
  sarjat[h21_].Fee = 25.0;  // class 1 is the model
  Leikepoydalle(std::string("1;x;Uusi Urho;") + t.koodi + ";1970\r\n");
  const int sarjoja = Sarjojen_Maara();
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    CheckDlgButton(d, LEI_AUTOSARJAT, t.autosarjat ? BST_CHECKED : BST_UNCHECKED);
    Valitse_Rivi(d, 0);
    const int valittu = Valitun_Kohteen_Data(GetDlgItem(d, LIS_SARJA));
    if (t.perustettu) {
      EXPECT_EQ(valittu, sarjoja + 1);
      EXPECT_EQ(Teksti(d, LIS_SARJA), t.koodi);
    } else {
      EXPECT_NE(Teksti(d, LIS_SARJA), t.koodi);
    }
  });
  EXPECT_EQ(autosarjat, t.autosarjat);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, t.otsikko);
  EXPECT_EQ(vastaaja.shown[0].text, t.koodi);
  ASSERT_EQ(Sarjojen_Maara(), sarjoja + (t.perustettu ? 1 : 0));
  if (t.perustettu) {
    EXPECT_EQ(Kentan_Teksti(sarjat[sarjoja + 1].Class, 8), t.koodi);
    EXPECT_EQ(sarjat[sarjoja + 1].Fee, 25.0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tapaukset, PuuttuvaSarja,
    ::testing::Values(Sarjatapaus{"M50", 1, "Uusi sarja on lisätty", true},
                      Sarjatapaus{"M50", 0, "Sarjaa ei ole, valitse sopiva sarjaluettelosta", false},
                      Sarjatapaus{"", 1, "Sarjatunnus ei kelpaa", false},
                      Sarjatapaus{"50M", 1, "Sarjatunnus ei kelpaa", false}));

// With links open a class made on the fly goes to the other PCs before its
// first entry, so they hold the same class (made from class 1), not one of
// their own made from the entry's code.
TEST_F(Leikepoytadialogi, UusiSarjaLahetetaanMuilleKoneille) {
  Leikepoydalle("1;x;Uusi Urho;M50;1970\r\n");
  tietueiden_jako = true;
  Tyhjenna_Verkkojono();
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    CheckDlgButton(d, LEI_AUTOSARJAT, BST_CHECKED);
    Valitse_Rivi(d, 0);
    EXPECT_EQ(Teksti(d, LIS_SARJA), "M50");
    pftest::Click(d, LIS_ILMOITA);
  });
  EXPECT_EQ(vastaaja.Texts(), Rivit{"M50"});
  ASSERT_EQ(Kilpailijoita_Varattu(), 1);
  const std::string lisays = "kilpailija Insert M50 " + std::to_string(kilpailijat[0]->Bib) + ":";
  EXPECT_EQ(Jonotetut_Tietuesanomat(), (Rivit{"sarja Insert M50:", lisays}));
}

// ---- Settings -----------------------------------------------------------------------------------------

TEST_F(Leikepoytadialogi, OletusasetuksetNaytetaan) {
  Leikepoydalle("");
  Avaa([&](HWND d) {
    EXPECT_EQ(Teksti(d, LEI_VALIT), "4");
    EXPECT_EQ(Teksti(d, LEI_EROTTIMET), "0x09, .:<>");
    EXPECT_EQ(IsDlgButtonChecked(d, LEI_TIIVISTYS), BST_CHECKED);
    const Rivit kirjaimet = {Teksti(d, LEI_SARAKE_LISENSSI), Teksti(d, LEI_SARAKE_NIMI),
                             Teksti(d, LEI_SARAKE_SVUOSI),   Teksti(d, LEI_SARAKE_SARJA),
                             Teksti(d, LEI_SARAKE_SEURA),    Teksti(d, LEI_SARAKE_FISKOODI),
                             Teksti(d, LEI_SARAKE_MAA),      Teksti(d, LEI_SARAKE_NUMERO)};
    EXPECT_EQ(kirjaimet, (Rivit{"A", "C", "E", "D", "F", "G", "", ""}));
  });
}

// "&Vantra.iniin" writes every key; the next run reads them back. A name or
// class column below "A" in the file gives the default letter.
TEST_F(Leikepoytadialogi, AsetuksetTallentuvatJaLuetaan) {
  Leikepoydalle("");
  Avaa([&](HWND d) {
    Aseta(d, LEI_VALIT, "2");
    Aseta(d, LEI_EROTTIMET, " \\t;0x2D ");
    CheckDlgButton(d, LEI_TIIVISTYS, BST_UNCHECKED);
    Aseta(d, LEI_SARAKE_LISENSSI, "");
    Aseta(d, LEI_SARAKE_NUMERO, "B");
    pftest::Click(d, LEI_INIIN);
  });
  EXPECT_EQ(Ini_Arvo("spaces"), "2");
  EXPECT_EQ(Ini_Arvo("TIIVISTYS"), "N");
  EXPECT_EQ(Ini_Arvo("LISENSSI"), "");
  EXPECT_EQ(Ini_Arvo("NIMI"), "C");
  EXPECT_EQ(Ini_Arvo("NUMERO"), "B");
  EXPECT_EQ(Ini_Arvo("Erottimet"), "0x20\\t;0x2D0x20");

  WritePrivateProfileString("CLIPBOARD", "NIMI", "1", ini_polku);
  WritePrivateProfileString("CLIPBOARD", "SARJA", "", ini_polku);
  leikepoydan_asetukset = Leikepoydan_Asetukset{};
  Leikepoydalle("Aalto--Aki\r\n");
  Avaa([&](HWND d) {
    EXPECT_EQ(Teksti(d, LEI_VALIT), "2");
    EXPECT_EQ(Teksti(d, LEI_EROTTIMET), " 0x09-");
    EXPECT_EQ(IsDlgButtonChecked(d, LEI_TIIVISTYS), BST_UNCHECKED);
    EXPECT_EQ(Teksti(d, LEI_SARAKE_NIMI), "C");
    EXPECT_EQ(Teksti(d, LEI_SARAKE_SARJA), "D");
    EXPECT_EQ(Teksti(d, LEI_SARAKE_LISENSSI), "");
    EXPECT_EQ(Listaruudun_Rivit(d, LEI_RIVIT), (Rivit{"Aalto--Aki"}));
  });
}

// The separators are written as 31 characters at most, cut between two
// separators: "0x4" left of a cut code would make '0', 'x' and '4'
// separators, and the zeros and fours of every pasted line blanks.
TEST_F(Leikepoytadialogi, ErottimetKatkaistaanMerkkienValista) {
  Leikepoydalle("");
  Avaa([&](HWND d) {
    Aseta(d, LEI_EROTTIMET, "0x410x420x430x440x450x460x470x48");
    pftest::Click(d, LEI_INIIN);
  });
  EXPECT_EQ(Ini_Arvo("Erottimet"), "0x410x420x430x440x450x460x47");
  char erottimet[EROTINTEKSTI_ENINTAAN + 1];
  Pura_Erotinmerkit(Ini_Arvo("Erottimet").c_str(), erottimet, sizeof erottimet);
  EXPECT_STREQ(erottimet, "ABCDEFG");
}

// Closing keeps the shortest run and the column letters for the next
// opening; the settings file is not read again.
TEST_F(Leikepoytadialogi, SuljettaessaMuistetaan) {
  Leikepoydalle("");
  Avaa([&](HWND d) {
    Aseta(d, LEI_VALIT, "6");
    Aseta(d, LEI_SARAKE_NIMI, "B");
    Aseta(d, LEI_EROTTIMET, "x");
    pftest::Click(d, LIS_VALMIS);
  });
  WritePrivateProfileString("CLIPBOARD", "spaces", "9", ini_polku);
  Avaa([&](HWND d) {
    EXPECT_EQ(Teksti(d, LEI_VALIT), "6");
    EXPECT_EQ(Teksti(d, LEI_SARAKE_NIMI), "B");
    EXPECT_EQ(Teksti(d, LEI_EROTTIMET), "0x09, .:<>");
  });
  EXPECT_EQ(Ini_Arvo("NIMI"), "(ei)");
}

// ---- Other buttons --------------------------------------------------------------------------------------

TEST_F(Leikepoytadialogi, LisenssinumerollaHaetaanRekisterista) {
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("LISENSSI.DAT"),
                                "T100;M;1980;Aalto Aki;Seura A;;;;\n"
                                "T400;L;2001;Virtanen Maija;Kalevan Kisa;;;;\n"));
  const int vanha = Lisaa_Kilpailija(h21_, 5, "Aalto Aki", 0);
  Pakkaa_Lisenssi(kilpailijat[vanha]->Lisence, "100", 3);
  Leikepoydalle("");
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    Aseta(d, LIS_LISENSSI, "400");
    pftest::Click(d, LIS_HAE_LISENSSI);
    EXPECT_EQ(Teksti(d, LIS_NIMI), "Virtanen Maija");
    EXPECT_EQ(Teksti(d, LIS_SEURA), "Kalevan Kisa");
    EXPECT_EQ(Teksti(d, LIS_VUOSI), "2001");
    EXPECT_EQ(IsDlgButtonChecked(d, LIS_NAINEN), BST_CHECKED);
    EXPECT_EQ(Teksti(d, LIS_KISAN_NIMI), "");
    EXPECT_TRUE(vastaaja.shown.empty());

    Aseta(d, LIS_LISENSSI, "100");
    pftest::Click(d, LIS_HAE_LISENSSI);
    EXPECT_EQ(Teksti(d, LIS_KISAN_NIMI), "Aalto Aki");
    EXPECT_EQ(Teksti(d, LIS_KISAN_NUMERO), "5");
    EXPECT_EQ(IsDlgButtonChecked(d, LIS_MIES), BST_CHECKED);

    Aseta(d, LIS_LISENSSI, "200");
    pftest::Click(d, LIS_HAE_LISENSSI);
    ASSERT_EQ(vastaaja.shown.size(), 1u);
    EXPECT_EQ(vastaaja.shown[0].text, "Kilpailijaa ei lisenssikannassa");
    EXPECT_EQ(vastaaja.shown[0].caption, "Varmista");
  });
}

// "&Trim" tidies the form: outside a FIS class the name keeps its first and
// last word and the club its abbreviations; in a FIS class only capitals.
TEST_F(Leikepoytadialogi, TrimSiistiiLomakkeen) {
  Leikepoydalle("");
  Avaa([&](HWND d) {
    Valitse_Sarja_Listasta(GetDlgItem(d, LIS_SARJA), h21_);
    Aseta(d, LIS_NIMI, "VIRTANEN matti juhani");
    Aseta(d, LIS_SEURA, "kalevan kisa ry");
    pftest::Click(d, LIS_TRIM);
    EXPECT_EQ(Teksti(d, LIS_NIMI), "Virtanen Juhani");
    EXPECT_EQ(Teksti(d, LIS_SEURA), "Kalevan Kisa");
    sarjat[d21_].LiputA |= SARJA_A_ON_FIS_SARJA;
    Valitse_Sarja_Listasta(GetDlgItem(d, LIS_SARJA), d21_);
    Aseta(d, LIS_NIMI, "VIRTANEN matti juhani");
    Aseta(d, LIS_SEURA, "kalevan kisa ry");
    pftest::Click(d, LIS_TRIM);
    EXPECT_EQ(Teksti(d, LIS_NIMI), "Virtanen Matti Juhani");
    EXPECT_EQ(Teksti(d, LIS_SEURA), "kalevan kisa ry");
  });
}

// Rows of the name search show their competitor when chosen, not a form;
// "&Swap" and "&Poista" act on the competitor shown.
TEST_F(Leikepoytadialogi, NimihakuSwapJaPoisto) {
  const int k = Lisaa_Kilpailija(h21_, 7, "Aalto Aki", 0);
  ASSERT_GE(k, 0);
  Leikepoydalle("");
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDYES);
  Avaa([&](HWND d) {
    Aseta(d, LIS_KISAN_NIMI, "Aal");
    pftest::Click(d, LIS_HAE_NIMELLA);
    ASSERT_EQ(Listaruudun_Rivit(d, LEI_RIVIT).size(), 1u);
    Aseta(d, LIS_KISAN_NIMI, "");
    Aseta(d, LIS_NIMI, "lomake");
    Valitse_Rivi(d, 0);
    EXPECT_EQ(Teksti(d, LIS_KISAN_NIMI), "Aalto Aki");
    EXPECT_EQ(Teksti(d, LIS_NIMI), "lomake");
    pftest::Click(d, LEI_SWAP);
    EXPECT_EQ(Teksti(d, LIS_KISAN_NIMI), "Aki Aalto");
    pftest::Click(d, LIS_POISTA);
    EXPECT_EQ(Teksti(d, LIS_KISAN_NIMI), "");
  });
  EXPECT_EQ(kilpailijat[k]->ClassID, 0);
}

// A double click comes after the selection of its row: the line is read
// once, so a missing class is reported once; another row is read again.
TEST_F(Leikepoytadialogi, TuplaklikkausEiLueRiviaUudelleen) {
  Leikepoydalle("1;x;Uusi Urho;M50\r\n2;x;Vanha Veli;M60\r\n");
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    Valitse_Rivi(d, 0);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(LEI_RIVIT, LBN_DBLCLK), reinterpret_cast<LPARAM>(GetDlgItem(d, LEI_RIVIT)));
    EXPECT_EQ(vastaaja.Texts(), Rivit{"M50"});
    SendDlgItemMessage(d, LEI_RIVIT, LB_SETCURSEL, 1, 0);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(LEI_RIVIT, LBN_DBLCLK), reinterpret_cast<LPARAM>(GetDlgItem(d, LEI_RIVIT)));
    EXPECT_EQ(vastaaja.Texts(), (Rivit{"M50", "M60"}));
    EXPECT_EQ(Teksti(d, LIS_NIMI), "Vanha Veli");
  });
}

// The selected line is read again by a double click once something has
// been done after its selection: ticking "Autosarjat" and double-clicking
// the line makes its class; a second double click reads it again too.
TEST_F(Leikepoytadialogi, TuplaklikkausLukeeRivinMuutoksenJalkeen) {
  Leikepoydalle("1;x;Uusi Urho;M50\r\n");
  const int sarjoja = Sarjojen_Maara();
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    const auto tuplaklikkaus = [d] {
      SendMessage(d, WM_COMMAND, MAKEWPARAM(LEI_RIVIT, LBN_DBLCLK), reinterpret_cast<LPARAM>(GetDlgItem(d, LEI_RIVIT)));
    };
    Valitse_Rivi(d, 0);
    EXPECT_EQ(vastaaja.Texts(), Rivit{"M50"});
    pftest::Click(d, LEI_AUTOSARJAT);
    ASSERT_EQ(IsDlgButtonChecked(d, LEI_AUTOSARJAT), BST_CHECKED);
    tuplaklikkaus();
    ASSERT_EQ(vastaaja.shown.size(), 2u);
    EXPECT_EQ(vastaaja.shown[1].caption, "Uusi sarja on lisätty");
    EXPECT_EQ(Teksti(d, LIS_SARJA), "M50");
    Aseta(d, LIS_NIMI, "");
    tuplaklikkaus();
    tuplaklikkaus();
    EXPECT_EQ(Teksti(d, LIS_NIMI), "Uusi Urho");
  });
  EXPECT_EQ(Sarjojen_Maara(), sarjoja + 1);
}

TEST_F(Leikepoytadialogi, RivinPoisto) {
  Leikepoydalle("Yksi rivi\r\nToinen rivi\r\n");
  Avaa([&](HWND d) {
    SendDlgItemMessage(d, LEI_RIVIT, LB_SETCURSEL, 0, 0);
    pftest::Click(d, LEI_POISTA_RIVI);
    EXPECT_EQ(Listaruudun_Rivit(d, LEI_RIVIT), (Rivit{"Toinen rivi"}));
  });
}

// "Ota leikepöydältä" (command 40040) opens the dialog on the clipboard's lines.
TEST_F(Leikepoytadialogi, AvautuuValikkokomennolla) {
  Leikepoydalle("12345\tx\tAalto Aki\tH21\r\n");
  std::string otsikko;
  Rivit rivit;
  pftest::OnDialog("LEIKEPOYTA", [&](HWND d) {
    char teksti[80] = "";
    GetWindowText(d, teksti, sizeof teksti);
    otsikko = teksti;
    rivit = Listaruudun_Rivit(d, LEI_RIVIT);
    pftest::Click(d, LIS_VALMIS);
  });
  CmdLeikepoyta(paaikkuna, 40040, 40040, 0);
  EXPECT_EQ(otsikko, "(41) Leikkaa-liimaa ilmoittautuminen");
  EXPECT_EQ(rivit, (Rivit{"12345;x;Aalto Aki;H21"}));
}

TEST_F(Leikepoytadialogi, Kuva) {
  const int v = Tee_Testisarja("YHD", 201);
  sarjat[v].LiputB = SARJATYYPPI_VIRTUAALI;
  Leikepoydalle(
      "10234\tH\tAalto Aki\tH21\t1980\tKalevan Kisa\r\n"
      "10577\tH\tBerg Bea\tD21\t1992\tSeura A\r\n"
      "10981\tH\tKivi Kaisa\tD21\t2001\tLahden Hiihtoseura\r\n"
      "11042\tH\tVirtanen Matti\tH21\t1975\tSeura C\r\n");
  Lisaa_Kilpailija(h21_, 1, "Salo Sami", 0);
  Lisaa_Kilpailija(d21_, 101, "Lehto Liisa", 0);
  Avaa([&](HWND d) {
    Valitse_Rivi(d, 1);
    EXPECT_FALSE(pftest::SavePicture(d, "leikepoyta.png").empty());
  });
}

}  // namespace
