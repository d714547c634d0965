// The registration desk LISENSSIT: entering from the form and the licence
// register, the searches, tags from readers and the form routines.
#include "competitors/lisenssit_dialogi.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "competitors/kortin_sivut.h"
#include "competitors/lisenssirekisteri.h"
#include "competitors/tunnisteikkuna.h"
#include "devices/kellolaitteet.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/lisenssiasetukset.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/yhteiset.h"
#include "support/dialogiruudut.h"
#include "support/ilmoittautumistesti.h"
#include "support/kirjaava_ikkuna.h"
#include "support/testikansio.h"
#include "support/tietuesanomat.h"

namespace {

using Rivit = std::vector<std::string>;

// Register lines sorted by licence number (the default column layout:
// licence, sex, year, name, club, -, -, FIS code, tag).
const char* const REKISTERI =
    "T100;M;1980;Aalto Aki;Seura A;;;12345;TAG1\n"
    "T300;M;1985;Virtanen Matti;Kalevan Kisa;;;;\n"
    "T400;N;2001;Virtanen Maija;Kalevan Kisa;;;;\n"
    "T600;M;1999;*Unhola Uuno;Seura C;;;;\n"
    "T700;D;2009;Kivi Kaisa;Seura C;;;;\n";

class Lisenssidialogi : public Ilmoittautumistesti {
 protected:
  Lisenssidialogi() : Ilmoittautumistesti("LisenssiPaaikkuna") {}
  void SetUp() override {
    Ilmoittautumistesti::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    Rekisteroi_Lisenssidialogi();
    Tunnistinetunollat = 0;
  }
  void TearDown() override {
    Tunnistinetunollat = 0;
    Ilmoittautumistesti::TearDown();
  }

  void Kirjoita_Rekisteri(const std::string& sisalto) { ASSERT_TRUE(Kirjoita_Tiedosto(Polku("LISENSSI.DAT"), sisalto)); }

  // A competitor of the class with a licence (0: none).
  int Kilpailija_Sarjaan(int sarja, int numero, const char* nimi, const char* lisenssi = "") {
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    EXPECT_GE(k, 0);
    if (k >= 0 && lisenssi[0] != '\0')
      Pakkaa_Lisenssi(kilpailijat[k]->Lisence, lisenssi, static_cast<int>(std::strlen(lisenssi)));
    return k;
  }

  // Opens the dialog and runs the script inside it.
  INT_PTR Avaa(std::function<void(HWND)> skripti) {
    pftest::OnDialog("LISENSSIT", std::move(skripti));
    return DialogBoxParam(GetModuleHandle(nullptr), "LISENSSIT", paaikkuna, DlgLisenssit, 0);
  }

  static void Valitse_Rivi(HWND d, int lista, int rivi) { Valitse_Listalta(d, lista, rivi); }
  // The main window's "current competitor" commands (2075) since the set-up.
  std::vector<int> Nykyiseksi_Pyydetyt() {
    pftest::Pump();
    std::vector<int> tulos;
    for (const Kirjattu_Viesti& v : Ikkunan_Viestit(paaikkuna, WM_COMMAND))
      if (LOWORD(v.wParam) == 2075) tulos.push_back(static_cast<int>(v.lParam));
    return tulos;
  }
  static std::string Tunniste(const unsigned char* kentta) {
    char teksti[2 * TUNNISTEEN_PITUUS + 1] = "";
    Pura_Pakattu_Tunnus(teksti, kentta, TUNNISTEEN_PITUUS);
    return teksti;
  }
};

// ---- Entering --------------------------------------------------------------------------------

struct Kysymystapaus {
  int vastaus;
  int kilpailijoita;      // slots in use afterwards
  const char* naytetty;  // bib of the competitor shown afterwards
  const char* lisenssi;  // the licence field afterwards
};

void PrintTo(const Kysymystapaus& t, std::ostream* os) { *os << (t.vastaus == IDNO ? "Ei" : "Kylla"); }

class SamaLisenssi : public Lisenssidialogi, public ::testing::WithParamInterface<Kysymystapaus> {};

TEST_P(SamaLisenssi, KysyyEnnenLisaamista) {
  const Kysymystapaus t = GetParam();
  const int vanha = Kilpailija_Sarjaan(h21_, 5, "Virtanen Matti", "300");
  const std::uint32_t laskuri = muutoslaskuri;
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(t.vastaus);
  Avaa([&](HWND d) {
    Aseta(d, LIS_LISENSSI, "0300");
    Aseta(d, LIS_NIMI, "Virtanen Matti");
    pftest::Click(d, LIS_ILMOITA);
    // No: the one already entered stays shown. Yes: the new one, numbered below it.
    EXPECT_EQ(Teksti(d, LIS_KISAN_NUMERO), t.naytetty);
    EXPECT_EQ(Teksti(d, LIS_LISENSSI), t.lisenssi);
  });
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Sama lisenssi löytyy jo");
  EXPECT_EQ(vastaaja.shown[0].caption, "Lisätäänkö silti?");
  EXPECT_EQ(Kilpailijoita_Varattu(), t.kilpailijoita);
  if (t.vastaus == IDNO) {
    EXPECT_EQ(muutoslaskuri, laskuri);
    EXPECT_EQ(Nykyiseksi_Pyydetyt(), std::vector<int>{vanha});
  } else {
    EXPECT_EQ(Lisenssi(t.kilpailijoita - 1), "300");
    EXPECT_EQ(Nykyiseksi_Pyydetyt(), std::vector<int>{t.kilpailijoita - 1});
  }
}

INSTANTIATE_TEST_SUITE_P(Vastaukset, SamaLisenssi,
                         ::testing::Values(Kysymystapaus{IDNO, 1, "5", "0300"}, Kysymystapaus{IDYES, 2, "4", "300"}));

// A licence text that is no register number is stored as typed: a sign or a
// number past 32 bits neither asks about another licence nor is renumbered.
TEST_F(Lisenssidialogi, LisenssiJokaEiOleRekisterinNumero) {
  Kilpailija_Sarjaan(h21_, 5, "Virtanen Matti", "300");
  pftest::ScriptedResponder vastaaja;
  const char* const tekstit[] = {"-5", "4294967596"};
  Avaa([&](HWND d) {
    for (const char* teksti : tekstit) {
      Aseta(d, LIS_LISENSSI, teksti);
      Aseta(d, LIS_NIMI, "Aalto Aki");
      pftest::Click(d, LIS_ILMOITA);
      EXPECT_EQ(Teksti(d, LIS_LISENSSI), teksti);
    }
  });
  EXPECT_TRUE(vastaaja.shown.empty());
  ASSERT_EQ(Kilpailijoita_Varattu(), 3);
  EXPECT_EQ(Lisenssi(1), "-5");
  EXPECT_EQ(Lisenssi(2), "4294967596");
}

TEST_F(Lisenssidialogi, UusiIlmoittautuminenTallentuuJaLahteeYhtenaLisayksena) {
  Kilpailija_Sarjaan(d21_, 120, "Berg Bea");
  tietueiden_jako = true;
  Tyhjenna_Verkkojono();
  int uusi = -1;
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    EXPECT_EQ(Teksti(d, LIS_NUMERO), "121");  // above the highest bib of the race
    Aseta(d, LIS_NIMI, "Aalto Aki");
    Aseta(d, LIS_SEURA, "Seura A");
    Aseta(d, LIS_MAA, "FIN");
    Aseta(d, LIS_LISENSSI, "12345");
    Aseta(d, LIS_FISKOODI, "3400123");
    Aseta(d, LIS_VUOSI, "1980");
    CheckRadioButton(d, LIS_NAINEN, LIS_MIES, LIS_MIES);
    Aseta(d, LIS_ARVONTARYHMA, "7");
    Aseta(d, LIS_TUNNISTE1, "4711");
    Aseta(d, LIS_TUNNISTE2, "E77");
    Aseta(d, LIS_NUMERO, "40");
    CheckDlgButton(d, LIS_NUMERO_PYSYY, BST_CHECKED);
    pftest::Click(d, LIS_ILMOITA);
    uusi = Kilpailijoita_Varattu() - 1;
    EXPECT_EQ(Listaruudun_Rivit(d, LIS_SARJAN_KILPAILIJAT), (Rivit{"  40.\tH21\tAalto Aki\tSeura A"}));
    EXPECT_EQ(Teksti(d, LIS_KISAN_NIMI), "Aalto Aki");
    EXPECT_EQ(Teksti(d, LIS_KAIKKIAAN), "2");
  });
  EXPECT_TRUE(vastaaja.shown.empty());
  ASSERT_EQ(uusi, 1);
  const Kilpailija& k = *kilpailijat[uusi];
  EXPECT_EQ(k.ClassID, h21_);
  EXPECT_EQ(k.Bib, 40);
  EXPECT_EQ(Kentan_Teksti(k.Clubname, 36), "Seura A");
  EXPECT_EQ(Kentan_Teksti(k.Nation, 8), "FIN");
  EXPECT_EQ(Kentan_Teksti(k.Fiscode, 10), "3400123");
  EXPECT_EQ(Lisenssi(uusi), "12345");
  EXPECT_EQ(k.Flags & TILA_EI_SPORTTIID, 0u);
  EXPECT_EQ(k.Gender, 'M');
  EXPECT_EQ(k.Yearofbirth, 1980);
  EXPECT_EQ(k.Drawslot, 7);
  EXPECT_EQ(Tunniste(k.Tag), "4711");
  EXPECT_EQ(Tunniste(k.Transponder2), "E77");
  EXPECT_EQ(Jonotetut_Tietuesanomat(), (Rivit{"kilpailija Insert H21 40:"}));
  EXPECT_EQ(Nykyiseksi_Pyydetyt(), std::vector<int>{uusi});
}

TEST_F(Lisenssidialogi, IlmanJakoaMitaanEiJonoteta) {
  Avaa([&](HWND d) {
    Aseta(d, LIS_NIMI, "Aalto Aki");
    pftest::Click(d, LIS_ILMOITA);
  });
  EXPECT_EQ(Kilpailijoita_Varattu(), 1);
  EXPECT_TRUE(Jonotetut_Tietuesanomat().empty());
}

TEST_F(Lisenssidialogi, VirtuaalisarjaanEiIlmoittauduta) {
  const int v = Tee_Testisarja("YHD", 201);
  ASSERT_GT(v, 0);
  sarjat[v].LiputB = SARJATYYPPI_VIRTUAALI;
  Kilpailija_Sarjaan(h21_, 3, "Aalto Aki");
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    // The virtual class has its box, and is in the class list.
    EXPECT_NE(GetDlgItem(d, LIS_VIRTUAALIRUUDUT + v), nullptr);
    EXPECT_EQ(GetDlgItem(d, LIS_VIRTUAALIRUUDUT + h21_), nullptr);
    const Rivit sarjat_listassa = Valintaruudun_Rivit(d, LIS_SARJA);
    int kohta = -1;
    for (std::size_t i = 0; i < sarjat_listassa.size(); ++i)
      if (sarjat_listassa[i] == "YHD") kohta = static_cast<int>(i);
    ASSERT_GE(kohta, 0);
    pftest::ChooseComboItem(d, LIS_SARJA, kohta);
    Aseta(d, LIS_NIMI, "Berg Bea");
    pftest::Click(d, LIS_ILMOITA);
    // Into another class with the box checked: a member of the virtual class too.
    pftest::ChooseComboItem(d, LIS_SARJA, 0);
    CheckDlgButton(d, LIS_VIRTUAALIRUUDUT + v, BST_CHECKED);
    pftest::Click(d, LIS_ILMOITA);
  });
  EXPECT_EQ(vastaaja.Texts(), (Rivit{"Valittuun sarja ei voi ilmoittautua"}));
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Info");
  ASSERT_EQ(Kilpailijoita_Varattu(), 2);
  EXPECT_EQ(kilpailijat[1]->ClassID, h21_);
  EXPECT_NE(Kuuluu_Virtuaalisarjaan(v, 1), 0);
  EXPECT_EQ(Kuuluu_Virtuaalisarjaan(v, 0), 0);
}

// ---- The bib offered ---------------------------------------------------------------------------

TEST_F(Lisenssidialogi, NumeroEhdotetaanArvonnanMukaan) {
  Kilpailija_Sarjaan(h21_, 10, "Aalto Aki");
  Kilpailija_Sarjaan(h21_, 11, "Berg Bea");
  Kilpailija_Sarjaan(d21_, 130, "Kivi Kaisa");
  const int tyhja = Tee_Testisarja("H40", 300);
  Avaa([&](HWND d) {
    EXPECT_EQ(Ehdota_Ilmoittautujan_Numero(d, h21_), 131);  // not drawn: above the race's highest
    sarjat[h21_].LiputA |= SARJA_A_ARVOTTU;
    EXPECT_EQ(Ehdota_Ilmoittautujan_Numero(d, h21_), 9);  // drawn: below the class's smallest
    EXPECT_EQ(Teksti(d, LIS_NUMERO), "9");
    sarjat[tyhja].LiputA |= SARJA_A_ARVOTTU;
    EXPECT_EQ(Ehdota_Ilmoittautujan_Numero(d, tyhja), 299);  // drawn and empty: its first bib minus one
    // A bib that may not change is not overwritten by the offer.
    Aseta(d, LIS_NUMERO, "77");
    CheckDlgButton(d, LIS_NUMERO_PYSYY, BST_CHECKED);
    EXPECT_EQ(Ehdota_Ilmoittautujan_Numero(d, h21_), 9);
    EXPECT_EQ(Teksti(d, LIS_NUMERO), "77");
  });
}

// ---- Draw group ----------------------------------------------------------------------------------

struct Ryhmatapaus {
  const char* teksti;
  int ryhma;
};

void PrintTo(const Ryhmatapaus& t, std::ostream* os) { *os << '"' << t.teksti << '"'; }

class Arvontaryhma : public Lisenssidialogi, public ::testing::WithParamInterface<Ryhmatapaus> {};

TEST_P(Arvontaryhma, RajataanValille0_250) {
  const Ryhmatapaus t = GetParam();
  Avaa([&](HWND d) {
    Aseta(d, LIS_ARVONTARYHMA, t.teksti);
    Aseta(d, LIS_NIMI, "Aalto Aki");
    pftest::Click(d, LIS_ILMOITA);
  });
  ASSERT_EQ(Kilpailijoita_Varattu(), 1);
  EXPECT_EQ(kilpailijat[0]->Drawslot, t.ryhma);
  EXPECT_EQ(nykyinen_arvontaryhma, t.ryhma);
}

INSTANTIATE_TEST_SUITE_P(Arvot, Arvontaryhma,
                         ::testing::Values(Ryhmatapaus{"17", 17}, Ryhmatapaus{"250", 250}, Ryhmatapaus{"300", 250},
                                           Ryhmatapaus{"999999", 250}, Ryhmatapaus{"-5", 0},
                                           Ryhmatapaus{"", 0}));

// ---- Tags ------------------------------------------------------------------------------------------

TEST_F(Lisenssidialogi, TunnisteKenttiin) {
  Avaa([&](HWND d) {
    char koodi[32];
    auto aseta = [&](const char* teksti) {
      std::snprintf(koodi, sizeof koodi, "%s", teksti);
      return Aseta_Tunniste_Kenttaan(d, LIS_TUNNISTE1, LIS_TUNNISTE2, koodi);
    };
    Aseta(d, LIS_TUNNISTE1, "");
    Aseta(d, LIS_TUNNISTE2, "");
    EXPECT_EQ(aseta("   "), 0);
    EXPECT_EQ(aseta("  E123"), 1);
    EXPECT_EQ(Teksti(d, LIS_TUNNISTE1), "E123");
    EXPECT_EQ(aseta("E123"), 0);  // the same tag again changes nothing
    EXPECT_EQ(aseta("E456"), 2);  // a second tag goes to field 2
    EXPECT_EQ(Teksti(d, LIS_TUNNISTE2), "E456");
    EXPECT_EQ(aseta("E456"), 0);
    EXPECT_EQ(Teksti(d, LIS_TUNNISTE1), "E123");
    EXPECT_EQ(Teksti(d, LIS_TUNNISTE2), "E456");
    // A one-character field 1 is taken for empty.
    Aseta(d, LIS_TUNNISTE1, "0");
    EXPECT_EQ(aseta("E789"), 1);
    EXPECT_EQ(Teksti(d, LIS_TUNNISTE1), "E789");
    // Leading zeros dropped when the setting says so.
    Tunnistinetunollat = 1;
    Aseta(d, LIS_TUNNISTE1, "");
    EXPECT_EQ(aseta("000042"), 1);
    EXPECT_EQ(Teksti(d, LIS_TUNNISTE1), "42");
  });
}

TEST_F(Lisenssidialogi, LukijanKoodiTunnistekenttaan) {
  HWND auki = nullptr;
  Avaa([&](HWND d) {
    auki = d;
    EXPECT_EQ(tunnisteikkuna.load(), d);
    Aseta(d, LIS_TUNNISTE1, "");
    // The transponder readers' decoded tags: the first into field 1, the
    // next into field 2, a repeat nowhere.
    ASSERT_TRUE(Tunnisteikkunaan("55501", MAKEWPARAM(896, LUKIJAKOODI_TEKSTI)));
    ASSERT_TRUE(Tunnisteikkunaan("55502", MAKEWPARAM(896, LUKIJAKOODI_TEKSTI2)));
    ASSERT_TRUE(Tunnisteikkunaan("55502", MAKEWPARAM(896, LUKIJAKOODI_TEKSTI)));
    pftest::Pump();
    EXPECT_EQ(Teksti(d, LIS_TUNNISTE1), "55501");
    EXPECT_EQ(Teksti(d, LIS_TUNNISTE2), "55502");
    Aseta(d, LIS_TUNNISTE1, "");
    Aseta(d, LIS_TUNNISTE2, "");
    // An ECB code goes into tag field 1.
    ASSERT_TRUE(Tunnisteikkunaan("71234", MAKEWPARAM(896, LUKIJAKOODI_ECB)));
    pftest::Pump();
    EXPECT_EQ(Teksti(d, LIS_TUNNISTE1), "71234");
    ASSERT_TRUE(Tunnisteikkunaan("71299", MAKEWPARAM(896, LUKIJAKOODI_ECB)));
    pftest::Pump();
    EXPECT_EQ(Teksti(d, LIS_TUNNISTE1), "71299");
    EXPECT_EQ(Teksti(d, LIS_TUNNISTE2), "");
    pftest::Click(d, LIS_VALMIS);
  });
  EXPECT_NE(auki, nullptr);
  EXPECT_EQ(tunnisteikkuna.load(), nullptr);
}

// ---- Searches ----------------------------------------------------------------------------------------

TEST_F(Lisenssidialogi, SeurahakuLyhyellaTekstilla) {
  Kirjoita_Rekisteri(REKISTERI);
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    EXPECT_EQ(Teksti(d, LIS_LYHIN), "4");
    // Too short: the form's club is taken.
    Aseta(d, LIS_SEURAHAKU, "Seu");
    Aseta(d, LIS_SEURA, "Seura C");
    pftest::Click(d, LIS_HAE_SEURA);
    EXPECT_EQ(Teksti(d, LIS_SEURAHAKU), "Seura C");
    EXPECT_EQ(Listaruudun_Rivit(d, LIS_REKISTERIRIVIT).size(), 1u);  // the unpaid one is hidden
    EXPECT_TRUE(vastaaja.shown.empty());
    // Still short: refused, the list left alone.
    Aseta(d, LIS_SEURAHAKU, "Kal");
    Aseta(d, LIS_SEURA, "Sk");
    pftest::Click(d, LIS_HAE_SEURA);
    EXPECT_EQ(Listaruudun_Rivit(d, LIS_REKISTERIRIVIT).size(), 1u);
    // A row chosen fills the form from its register line.
    Valitse_Rivi(d, LIS_REKISTERIRIVIT, 0);
    EXPECT_EQ(Teksti(d, LIS_NIMI), "Kivi Kaisa");
    EXPECT_EQ(Teksti(d, LIS_LISENSSI), "700");
    EXPECT_EQ(Teksti(d, LIS_VUOSI), "2009");
    EXPECT_EQ(IsDlgButtonChecked(d, LIS_NAINEN), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(d, LIS_MIES), static_cast<UINT>(BST_UNCHECKED));
  });
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Liian lyhyt nimi");
  EXPECT_EQ(vastaaja.shown[0].caption, "Hakutiedossa virhe");
}

TEST_F(Lisenssidialogi, LisenssihakuTayttaaLomakkeen) {
  Kirjoita_Rekisteri(REKISTERI);
  const int vanha = Kilpailija_Sarjaan(h21_, 8, "Virtanen Matti", "300");
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    Aseta(d, LIS_LISENSSI, "0100");
    pftest::Click(d, LIS_HAE_LISENSSI);
    EXPECT_EQ(Teksti(d, LIS_LISENSSI), "0100");  // what was typed stays
    EXPECT_EQ(Teksti(d, LIS_NIMI), "Aalto Aki");
    EXPECT_EQ(Teksti(d, LIS_SEURA), "Seura A");
    EXPECT_EQ(Teksti(d, LIS_SEURAHAKU), "Seura A");
    EXPECT_EQ(Teksti(d, LIS_FISKOODI), "12345");
    EXPECT_EQ(Teksti(d, LIS_TUNNISTE1), "TAG1");
    EXPECT_EQ(Teksti(d, LIS_VUOSI), "1980");
    EXPECT_EQ(Teksti(d, LIS_KISAN_NIMI), "");  // nobody of the race has it
    EXPECT_EQ(Teksti(d, LIS_NUMERO), "9");
    // One already entered is shown and its row chosen.
    Aseta(d, LIS_LISENSSI, "300");
    pftest::Click(d, LIS_HAE_LISENSSI);
    EXPECT_EQ(Teksti(d, LIS_KISAN_NUMERO), "8");
    EXPECT_EQ(Teksti(d, LIS_KISAN_SARJA), "H21");
    EXPECT_EQ(SendDlgItemMessage(d, LIS_SARJAN_KILPAILIJAT, LB_GETCURSEL, 0, 0), 0);
    // Not in the register.
    Aseta(d, LIS_LISENSSI, "550");
    pftest::Click(d, LIS_HAE_LISENSSI);
    EXPECT_EQ(Teksti(d, LIS_NIMI), "Ei tietoa");
  });
  EXPECT_TRUE(vastaaja.shown.empty());
  EXPECT_EQ(Nykyiseksi_Pyydetyt(), std::vector<int>{vanha});
}

// The register line has no second tag; the one of the competitor shown
// before is not entered with the next athlete.
TEST_F(Lisenssidialogi, EdellisenToinenTunnisteEiSiirry) {
  Kirjoita_Rekisteri(REKISTERI);
  const int matti = Kilpailija_Sarjaan(h21_, 8, "Virtanen Matti", "300");
  char tagi[] = "555";
  Pakkaa_Tunnistin(kilpailijat[matti]->Transponder2, tagi, 3);
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    Aseta(d, LIS_LISENSSI, "300");
    pftest::Click(d, LIS_HAE_LISENSSI);
    ASSERT_EQ(Teksti(d, LIS_TUNNISTE2), "555");
    Aseta(d, LIS_LISENSSI, "400");
    pftest::Click(d, LIS_HAE_LISENSSI);
    EXPECT_EQ(Teksti(d, LIS_TUNNISTE2), "");
    Aseta(d, LIS_NUMERO, "40");
    CheckDlgButton(d, LIS_NUMERO_PYSYY, BST_CHECKED);
    pftest::Click(d, LIS_ILMOITA);
  });
  EXPECT_TRUE(vastaaja.shown.empty());
  ASSERT_EQ(Kilpailijoita_Varattu(), 2);
  EXPECT_EQ(Kentan_Teksti(kilpailijat[1]->Name, sizeof kilpailijat[1]->Name), "Virtanen Maija");
  EXPECT_EQ(Tunniste(kilpailijat[1]->Transponder2), "");
}

// A licence number below 1 looks nothing up: the form stays as it is.
TEST_F(Lisenssidialogi, LisenssihakuAlleYhdenEiHae) {
  Kirjoita_Rekisteri(REKISTERI);
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    for (const char* teksti : {"0", "-100", "abc"}) {
      Aseta(d, LIS_NIMI, "Berg Bea");
      Aseta(d, LIS_LISENSSI, teksti);
      pftest::Click(d, LIS_HAE_LISENSSI);
      EXPECT_EQ(Teksti(d, LIS_NIMI), "Berg Bea") << teksti;
      EXPECT_EQ(Teksti(d, LIS_LISENSSI), teksti);
    }
  });
  EXPECT_TRUE(vastaaja.shown.empty());
}

TEST_F(Lisenssidialogi, IkasarjaksiEiTarjotaVirtuaalisarjaa) {
  Kirjoita_Rekisteri(REKISTERI);
  const int v = Tee_Testisarja("YHD", 201);
  sarjat[v].LiputB = SARJATYYPPI_VIRTUAALI;
  Avaa([&](HWND d) {
    // A woman born in 2001 fits no class with an age; the class without one is virtual.
    Aseta(d, LIS_LISENSSI, "400");
    pftest::Click(d, LIS_HAE_LISENSSI);
    EXPECT_EQ(Teksti(d, LIS_NIMI), "Virtanen Maija");
    EXPECT_EQ(Valitun_Kohteen_Data(GetDlgItem(d, LIS_SARJA)), h21_);
    // A girl born in 2009 gets hers (21 and under).
    Aseta(d, LIS_LISENSSI, "700");
    pftest::Click(d, LIS_HAE_LISENSSI);
    EXPECT_EQ(Valitun_Kohteen_Data(GetDlgItem(d, LIS_SARJA)), d21_);
  });
  EXPECT_EQ(viimeisin_sarja, d21_);
}

TEST_F(Lisenssidialogi, NimihaunRivitNayttavatKilpailijan) {
  // A register whose first line would fill the form if a competitor's slot
  // were read as a register offset.
  Kirjoita_Rekisteri(REKISTERI);
  Kilpailija_Sarjaan(h21_, 14, "Aalto Aki", "100");
  Kilpailija_Sarjaan(d21_, 102, "Berg Bea");
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    Aseta(d, LIS_NIMI, "");
    Aseta(d, LIS_KISAN_NIMI, "berg");
    pftest::Click(d, LIS_HAE_NIMELLA);
    EXPECT_EQ(Teksti(d, LIS_SEURAHAKU), "Kisaan ilmoitetut");
    EXPECT_EQ(Listaruudun_Rivit(d, LIS_REKISTERIRIVIT), (Rivit{"Ei lise (102) Berg Bea"}));
    Valitse_Rivi(d, LIS_REKISTERIRIVIT, 0);
    EXPECT_EQ(Teksti(d, LIS_KISAN_NUMERO), "102");
    EXPECT_EQ(Teksti(d, LIS_KISAN_SARJA), "D21");
    EXPECT_EQ(Teksti(d, LIS_NIMI), "");  // the form is not filled from the register
    EXPECT_EQ(Teksti(d, LIS_LISENSSI), "");
    // Slot 0 would be the register's first line.
    Aseta(d, LIS_KISAN_NIMI, "Aalto");
    pftest::Click(d, LIS_HAE_NIMELLA);
    EXPECT_EQ(Listaruudun_Rivit(d, LIS_REKISTERIRIVIT), (Rivit{"100 Aalto Aki"}));
    SendMessage(d, WM_COMMAND, MAKEWPARAM(LIS_REKISTERIRIVIT, LBN_DBLCLK), 0);
    Valitse_Rivi(d, LIS_REKISTERIRIVIT, 0);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(LIS_REKISTERIRIVIT, LBN_DBLCLK), 0);
    EXPECT_EQ(Teksti(d, LIS_KISAN_NUMERO), "14");
    EXPECT_EQ(Teksti(d, LIS_NIMI), "");
  });
  EXPECT_TRUE(vastaaja.shown.empty());
  EXPECT_EQ(Kilpailijoita_Varattu(), 2);  // a double click on a competitor enters nobody
}

// ---- Name buttons and deleting ---------------------------------------------------------------

TEST_F(Lisenssidialogi, TrimSwapJaPoisto) {
  const int k = Kilpailija_Sarjaan(h21_, 3, "virtanen matti juhani");
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    EXPECT_EQ(Teksti(d, LIS_KISAN_NIMI), "virtanen matti juhani");  // the first row is shown
    pftest::Click(d, LIS_TRIM);
    EXPECT_EQ(Kentan_Teksti(kilpailijat[k]->Name, 32), "Virtanen Juhani");
    EXPECT_EQ(Listaruudun_Rivit(d, LIS_SARJAN_KILPAILIJAT), (Rivit{"   3.\tH21\tVirtanen Juhani\t"}));
    pftest::Click(d, LIS_SWAP);
    EXPECT_EQ(Kentan_Teksti(kilpailijat[k]->Name, 32), "Juhani Virtanen");
    EXPECT_EQ(Teksti(d, LIS_KISAN_NIMI), "Juhani Virtanen");
    Valitse_Rivi(d, LIS_SARJAN_KILPAILIJAT, 0);
    vastaaja.Queue(IDYES);
    pftest::Click(d, LIS_POISTA);
    EXPECT_TRUE(Listaruudun_Rivit(d, LIS_SARJAN_KILPAILIJAT).empty());
    EXPECT_EQ(Teksti(d, LIS_KISAN_NIMI), "");
  });
  EXPECT_EQ(kilpailijat[k]->ClassID, 0);
}

// The name buttons act on the competitor in the fields, never on one shown
// before: the one of the licence asked about, none after a delete.
TEST_F(Lisenssidialogi, NiminapitKoskevatKentissaNakyvaa) {
  const int a = Kilpailija_Sarjaan(h21_, 3, "Aalto Aki", "100");
  const int b = Kilpailija_Sarjaan(h21_, 5, "Virtanen Matti", "300");
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDNO);
  vastaaja.Queue(IDNO);
  vastaaja.Queue(IDYES);
  Avaa([&](HWND d) {
    EXPECT_EQ(Teksti(d, LIS_KISAN_NIMI), "Aalto Aki");  // the first row is shown
    Aseta(d, LIS_LISENSSI, "300");
    pftest::Click(d, LIS_ILMOITA);
    EXPECT_EQ(Teksti(d, LIS_KISAN_NIMI), "Virtanen Matti");
    pftest::Click(d, LIS_SWAP);
    EXPECT_EQ(Teksti(d, LIS_KISAN_NIMI), "Matti Virtanen");
    // The other licence asked about; the row still selected is deleted, the
    // fields are emptied and Swap then does nothing.
    Aseta(d, LIS_LISENSSI, "100");
    pftest::Click(d, LIS_ILMOITA);
    EXPECT_EQ(Teksti(d, LIS_KISAN_NIMI), "Aalto Aki");
    pftest::Click(d, LIS_POISTA);
    EXPECT_EQ(Teksti(d, LIS_KISAN_NIMI), "");
    pftest::Click(d, LIS_SWAP);
  });
  EXPECT_EQ(vastaaja.Texts(),
            (Rivit{"Sama lisenssi löytyy jo", "Sama lisenssi löytyy jo", "Nro 5 (karsina=1)  Matti Virtanen"}));
  EXPECT_EQ(kilpailijat[b]->ClassID, 0);
  EXPECT_EQ(Kentan_Teksti(kilpailijat[a]->Name, 32), "Aalto Aki");
  EXPECT_EQ(Kentan_Teksti(kilpailijat[b]->Name, 32), "Matti Virtanen");
  EXPECT_EQ(Kilpailijoita_Varattu(), 2);
}

TEST_F(Lisenssidialogi, TaydenTaulukonJalkeenNimeaEiMuuteta) {
  Vapauta_Testitaulut();
  ASSERT_EQ(Varaa_Testitaulut(1, 10), 0);
  const int s = Tee_Testisarja("H21", 1);
  const int a = Kilpailija_Sarjaan(s, 1, "Aalto Aki");
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    EXPECT_EQ(Teksti(d, LIS_KISAN_NIMI), "Aalto Aki");
    Aseta(d, LIS_NIMI, "Berg Bea");
    pftest::Click(d, LIS_ILMOITA);
    EXPECT_EQ(Teksti(d, LIS_KISAN_NIMI), "");
    pftest::Click(d, LIS_SWAP);
  });
  EXPECT_EQ(Kentan_Teksti(kilpailijat[a]->Name, 32), "Aalto Aki");
}

// A competitor deleted elsewhere while shown: the name buttons leave the
// record alone and send nothing, and its stale row shows nobody.
TEST_F(Lisenssidialogi, MuualtaPoistettuaEiMuuteta) {
  const int a = Kilpailija_Sarjaan(h21_, 3, "Aalto Aki");
  tietueiden_jako = true;
  Tyhjenna_Verkkojono();
  Avaa([&](HWND d) {
    EXPECT_EQ(Teksti(d, LIS_KISAN_NIMI), "Aalto Aki");
    ASSERT_EQ(Poista_Kilpailija(a, 1, 0), 0);
    pftest::Click(d, LIS_TRIM);
    pftest::Click(d, LIS_SWAP);
    Valitse_Rivi(d, LIS_SARJAN_KILPAILIJAT, 0);
    EXPECT_EQ(Teksti(d, LIS_KISAN_NIMI), "");
    EXPECT_EQ(Teksti(d, LIS_KISAN_NUMERO), "");
    pftest::Click(d, LIS_SWAP);
  });
  EXPECT_EQ(Kentan_Teksti(kilpailijat[a]->Name, 32), "Aalto Aki");
  EXPECT_TRUE(Jonotetut_Tietuesanomat().empty());
}

TEST_F(Lisenssidialogi, NimenMuutosLahteeMuillePcille) {
  const int k = Kilpailija_Sarjaan(h21_, 3, "Virtanen Matti");
  tietueiden_jako = true;
  Tyhjenna_Verkkojono();
  Avaa([&](HWND d) { pftest::Click(d, LIS_SWAP); });
  EXPECT_EQ(Kentan_Teksti(kilpailijat[k]->Name, 32), "Matti Virtanen");
  EXPECT_EQ(Jonotetut_Tietuesanomat(), (Rivit{Kuvattu_Muutos(k, "99")}));
}

TEST_F(Lisenssidialogi, KorjaaAvaaKortinJaNayttaaSarjansa) {
  const int k = Kilpailija_Sarjaan(h21_, 3, "Virtanen Matti");
  Kilpailija_Sarjaan(d21_, 104, "Berg Bea");
  Rekisteroi_Kortin_Sivut();
  int kortteja = 0;
  Avaa([&](HWND d) {
    // The card changes the class; the desk follows it.
    pftest::OnDialog(URHEILIJAN_ID_TIEDOT, [&](HWND) {
      ++kortteja;
      kilpailijat[k]->ClassID = static_cast<std::int16_t>(d21_);
    });
    pftest::Click(d, LIS_KORJAA);
    EXPECT_EQ(Teksti(d, LIS_KISAN_SARJA), "D21");
    EXPECT_EQ(Valitun_Kohteen_Data(GetDlgItem(d, LIS_SARJA)), d21_);
    EXPECT_EQ(Listaruudun_Rivit(d, LIS_SARJAN_KILPAILIJAT),
              (Rivit{"   3.\tD21\tVirtanen Matti\t", " 104.\tD21\tBerg Bea\t"}));
    EXPECT_EQ(SendDlgItemMessage(d, LIS_SARJAN_KILPAILIJAT, LB_GETCURSEL, 0, 0), 0);
  });
  EXPECT_EQ(kortteja, 1);
  EXPECT_EQ(viimeisin_sarja, d21_);
}

TEST_F(Lisenssidialogi, AvautuuNykyisenKilpailijanSarjaanJaSarjaVaihtuu) {
  Kilpailija_Sarjaan(h21_, 3, "Virtanen Matti");
  const int b = Kilpailija_Sarjaan(d21_, 104, "Berg Bea");
  nykyinen_kilpailija = b;
  Avaa([&](HWND d) {
    EXPECT_EQ(Valitun_Kohteen_Data(GetDlgItem(d, LIS_SARJA)), d21_);
    EXPECT_EQ(Listaruudun_Rivit(d, LIS_SARJAN_KILPAILIJAT), (Rivit{" 104.\tD21\tBerg Bea\t"}));
    EXPECT_EQ(Teksti(d, LIS_KISAN_NIMI), "Berg Bea");
    EXPECT_EQ(Teksti(d, LIS_NUMERO), "105");
    sarjat[h21_].LiputA |= SARJA_A_ARVOTTU;
    pftest::ChooseComboItem(d, LIS_SARJA, 0);
    EXPECT_EQ(Listaruudun_Rivit(d, LIS_SARJAN_KILPAILIJAT), (Rivit{"   3.\tH21\tVirtanen Matti\t"}));
    EXPECT_EQ(Teksti(d, LIS_NUMERO), "2");
  });
  EXPECT_EQ(viimeisin_sarja, h21_);
}

TEST_F(Lisenssidialogi, TaysiTaulukko) {
  Vapauta_Testitaulut();
  ASSERT_EQ(Varaa_Testitaulut(1, 10), 0);
  const int s = Tee_Testisarja("H21", 1);
  Kilpailija_Sarjaan(s, 1, "Aalto Aki");
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    Aseta(d, LIS_NIMI, "Berg Bea");
    pftest::Click(d, LIS_ILMOITA);
    EXPECT_EQ(Teksti(d, LIS_KISAN_NIMI), "");
    EXPECT_EQ(Teksti(d, LIS_KISAN_NUMERO), "");
  });
  ASSERT_FALSE(vastaaja.shown.empty());
  EXPECT_EQ(vastaaja.shown.back().text, "Ei enää tilaa");
  EXPECT_EQ(vastaaja.shown.back().caption, "Info");
  EXPECT_EQ(Kilpailijoita_Varattu(), 1);
}

TEST_F(Lisenssidialogi, IlmanSarjojaEiIlmoiteta) {
  Vapauta_Testitaulut();
  ASSERT_EQ(Varaa_Testitaulut(), 0);
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) { pftest::Click(d, LIS_ILMOITA); });
  EXPECT_EQ(vastaaja.Texts(), (Rivit{"Kilpailusarjat puuttuvat vielä", "Kilpailusarjat puuttuvat vielä"}));
  EXPECT_EQ(Kilpailijoita_Varattu(), 0);
}

TEST_F(Lisenssidialogi, Kuva) {
  Kirjoita_Rekisteri(REKISTERI);
  const int v = Tee_Testisarja("YHD", 201);
  sarjat[v].LiputB = SARJATYYPPI_VIRTUAALI;
  Kilpailija_Sarjaan(h21_, 1, "Aalto Aki", "100");
  Kilpailija_Sarjaan(h21_, 2, "Virtanen Matti", "300");
  Avaa([&](HWND d) {
    Aseta(d, LIS_SEURAHAKU, "Kalevan");
    pftest::Click(d, LIS_HAE_SEURA);
    Valitse_Rivi(d, LIS_REKISTERIRIVIT, 0);
    EXPECT_FALSE(pftest::SavePicture(d, "lisenssit.png").empty());
  });
}

}  // namespace

// An Elite tag read goes into tag field 1 cut by the tag settings; the cut
// stays within the code.
TEST_F(Lisenssidialogi, EliteLukuLeikataanTunnisteasetuksin) {
  const Laiteasetukset aiempi = oletuslaite;
  struct Tapaus {
    int alku;
    int pituus;
    const char* kentassa;
  } tapaukset[] = {{8, 4, "9911"}, {0, 0, "000000009911"}, {10, 14, "11"}, {12, 4, ""}};
  Avaa([&](HWND d) {
    for (const Tapaus& t : tapaukset) {
      oletuslaite.Tunnistinalkupositio = t.alku;
      oletuslaite.Tunnistinpituus = static_cast<std::uint8_t>(t.pituus);
      Aseta(d, LIS_TUNNISTE1, "ennallaan");
      const std::string rivi = std::string("aa01") + "000000009911" + "0100" + "000000" + "10000000";
      ASSERT_TRUE(Tunnisteikkunaan(rivi.c_str(), MAKEWPARAM(896, LUKIJAKOODI_ELITE)));
      pftest::Pump();
      EXPECT_EQ(Teksti(d, LIS_TUNNISTE1), t.kentassa[0] ? t.kentassa : "ennallaan") << t.alku << " " << t.pituus;
    }
    pftest::Click(d, LIS_VALMIS);
  });
  oletuslaite = aiempi;
}

// A bib that a bib field cannot hold is refused with a beep, not stored as another bib.
TEST_F(Lisenssidialogi, LiianSuuriNumeroEiTallennuToisena) {
  pftest::ScriptedResponder vastaaja;
  for (const char* numero : {"40000", "32768"}) {
    Avaa([&](HWND d) {
      Aseta(d, LIS_NIMI, "Aalto Aki");
      CheckDlgButton(d, LIS_NUMERO_PYSYY, BST_CHECKED);
      Aseta(d, LIS_NUMERO, numero);
      pftest::Click(d, LIS_ILMOITA);
      EXPECT_EQ(GetFocus(), GetDlgItem(d, LIS_NUMERO)) << numero;
    });
    EXPECT_EQ(Kilpailijoita_Varattu(), 0) << numero;
  }
  EXPECT_FALSE(vastaaja.shown.empty());
}
