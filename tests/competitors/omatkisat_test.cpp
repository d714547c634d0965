// Entries for series and evening races: candidates into classes in groups,
// the checks that stop a group, and the candidates file.
#include "competitors/omatkisat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "competitors/kortin_sivut.h"
#include "competitors/lisenssirekisteri.h"
#include "competitors/urheilijakortti.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/lisenssiasetukset.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/yhteiset.h"
#include "resources/tuontipohjat.h"
#include "support/testikansio.h"
#include "support/tiedostokokoraja.h"
#include "support/tietuesanomat.h"

namespace {

using Rivit = std::vector<std::string>;

// The candidates file as the dialog keeps it: register lines without the
// sort field (licence, sex, year, name, club, -, -, FIS code, tags).
const char* const EHDOKKAAT =
    "T100;M;1980;Aalto Aki;Seura A;;;12345;1234 5678\n"
    "T300;M;1985;Virtanen Matti;Kalevan Kisa;;;;\n"
    "T400;N;2001;Virtanen Maija;Kalevan Kisa;;;;777\n"
    "T600;M;1999;*Unhola Uuno;Seura C;;;;\n";

// Milliseconds since midnight, 64800000, the unit of Firststart and Starttime.
constexpr std::int32_t K18_00 = 18 * 3600 * 1000;

// Gives each test a race with two classes, both first starting at 18:00:00, and drives the modal
// entry dialog through scripts. A typical test writes the candidates file, opens the dialog with a
// script that picks rows and clicks, and checks the competitor table after the dialog has closed.
// The dialog works on global variables, so SetUp and TearDown both put them back.
class Omatkisat : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be looked
    // for here before the tables are used.
    ASSERT_FALSE(HasFatalFailure());
    Sulje_Lisenssikanta();
    lisenssiasetukset = Rekisteriasettelu{};
    Rekisteroi_Tuontidialogit();
    viimeisin_sarja = 0;
    nykyinen_arvontaryhma = 0;
    naytto_optiot = 0;
    tietueiden_jako = false;
    Tyhjenna_Verkkojono();
    h21_ = Sarja("H21", 1, 30);
    d21_ = Sarja("D21", 101, 60);
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    Sulje_Lisenssikanta();
    lisenssiasetukset = Rekisteriasettelu{};
    tietueiden_jako = false;
    Tyhjenna_Verkkojono();
    naytto_optiot = 0;
    nykyinen_arvontaryhma = 0;
    viimeisin_sarja = 0;
    Kisatesti::TearDown();
  }

  // Makes a class whose start interval is vali seconds. It uses EXPECT because a fatal assertion
  // cannot stand in a function that returns a value; the early return keeps a failed class number
  // from being used as an index.
  static int Sarja(const char* koodi, int ensimmainen, int vali) {
    const int s = Tee_Testisarja(koodi, ensimmainen);
    EXPECT_GT(s, 0);
    if (s < 1) return s;
    sarjat[s].Firststart = K18_00;
    sarjat[s].Interval = static_cast<std::uint16_t>(vali);
    return s;
  }

  void Ehdokkaat(const std::string& sisalto = EHDOKKAAT) {
    ASSERT_TRUE(Kirjoita_Tiedosto(Polku("kisan.ehdokkaat"), sisalto));
  }

  // Runs the dialog with skripti as its user. DialogBoxParam returns only when the dialog has
  // ended, so a script has to close it, and it may capture the test's locals by reference. The
  // result is the value the dialog ended with.
  INT_PTR Avaa(std::function<void(HWND)> skripti) {
    pftest::OnDialog("OMATKISAT", std::move(skripti));
    return DialogBoxParam(GetModuleHandle(nullptr), "OMATKISAT", nullptr, DlgOmatkisat, 0);
  }

  // Rows count from 0 in the list as shown. LB_SETSEL adds to the selection, so rows picked
  // earlier stay picked.
  static void Valitse(HWND d, std::initializer_list<int> rivit) {
    for (int rivi : rivit) SendDlgItemMessage(d, OMA_EHDOKKAAT, LB_SETSEL, TRUE, rivi);
  }
  // Windows sends no CBN_SELCHANGE when a program sets a combo box selection, so it is sent by
  // hand; without it the dialog would not be told of the new class.
  static void Valitse_Sarja(HWND d, int valinta, int sarja) {
    Valitse_Sarja_Listasta(GetDlgItem(d, valinta), sarja);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(valinta, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(d, valinta)));
  }
  static Rivit Listan_Rivit(HWND d, int lista) {
    Rivit rivit;
    const int n = static_cast<int>(SendDlgItemMessage(d, lista, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char teksti[300] = "";
      SendDlgItemMessage(d, lista, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(teksti));
      rivit.emplace_back(teksti);
    }
    return rivit;
  }
  // Slots of the class in slot order.
  static std::vector<int> Sarjan_Kilpailijat(int sarja) {
    std::vector<int> tulos;
    for (int i = 0; i < Kilpailijoita_Varattu(); ++i)
      if (Kaytossa_Oleva_Kilpailija(i) != nullptr && kilpailijat[i]->ClassID == sarja) tulos.push_back(i);
    return tulos;
  }
  // Kentta_Tekstiksi returns the length of the text, which is where the terminating zero goes. The
  // buffer has to be longer than the field to leave room for it.
  static std::string Nimi(int k) {
    char nimi[40];
    nimi[Kentta_Tekstiksi(nimi, kilpailijat[k]->Name, sizeof kilpailijat[k]->Name)] = 0;
    return nimi;
  }
  static std::string Seura(int k) {
    char seura[40];
    seura[Kentta_Tekstiksi(seura, kilpailijat[k]->Clubname, sizeof kilpailijat[k]->Clubname)] = 0;
    return seura;
  }
  static std::string Tunnus(const unsigned char* kentta, int n) {
    char teksti[40] = "";
    Pura_Pakattu_Tunnus(teksti, kentta, n);
    return teksti;
  }

  int h21_ = 0;
  int d21_ = 0;
};

// Three candidates with 21 shown become 21, 22 and 23 in list order, lanes
// 1 to 3, with one start time, pair number and draw group.
TEST_F(Omatkisat, KolmeEhdokastaPerakkaisinNumeroin) {
  Ehdokkaat();
  Avaa([&](HWND d) {
    EXPECT_EQ(Listan_Rivit(d, OMA_EHDOKKAAT).size(), 3u);  // the unpaid one is left out
    EXPECT_EQ(Ruudun_Teksti(d, OMA_LAHTOAIKA1), "18:00:00");
    SetDlgItemText(d, OMA_NUMERO, "21");
    SetDlgItemText(d, OMA_PARINUMERO, "7");
    SetDlgItemText(d, OMA_ARVONTARYHMA, "3");
    SetDlgItemText(d, OMA_LAHTOAIKA1, "18:05:00");
    Valitse(d, {0, 1, 2});
    pftest::Click(d, OMA_LISAA1);
    // The next group carries on from this one: bib 21 + 3 = 24, pair 7 + 1 = 8, and 18:05:00 plus
    // H21's interval of 30 seconds.
    EXPECT_EQ(Ruudun_Teksti(d, OMA_NUMERO), "24");
    EXPECT_EQ(Ruudun_Teksti(d, OMA_PARINUMERO), "8");
    EXPECT_EQ(Ruudun_Teksti(d, OMA_LAHTOAIKA1), "18:05:30");
    EXPECT_EQ(Ruudun_Teksti(d, OMA_TILA), "");
    EXPECT_EQ(SendDlgItemMessage(d, OMA_EHDOKKAAT, LB_GETSELCOUNT, 0, 0), 0);
    // The group is entered from its last row upwards. Maija, third in the list, gets 21 + 2 = 23
    // first and so has the first slot. The columns are draw group, bib, name and start time.
    EXPECT_EQ(Listan_Rivit(d, OMA_ILMOITETUT1),
              (Rivit{"3   23; Virtanen Maija; 18:05:00", "3   22; Virtanen Matti; 18:05:00",
                     "3   21; Aalto Aki; 18:05:00"}));
    pftest::Click(d, IDCANCEL);
  });
  const std::vector<int> sarjassa = Sarjan_Kilpailijat(h21_);
  ASSERT_EQ(sarjassa.size(), 3u);
  struct Odotettu {
    const char* nimi;
    int numero;
    int rata;
  } odotetut[] = {{"Virtanen Maija", 23, 3}, {"Virtanen Matti", 22, 2}, {"Aalto Aki", 21, 1}};
  for (std::size_t i = 0; i < 3; ++i) {
    const Kilpailija& k = *kilpailijat[sarjassa[i]];
    EXPECT_EQ(Nimi(sarjassa[i]), odotetut[i].nimi);
    EXPECT_EQ(k.Bib, odotetut[i].numero);
    EXPECT_EQ(k.Lane, odotetut[i].rata);
    EXPECT_EQ(k.Pair, 7);
    EXPECT_EQ(k.Drawslot, 3);
    EXPECT_EQ(k.Starttime, 18u * 3600 * 1000 + 5 * 60 * 1000);
  }
  EXPECT_EQ(nykyinen_arvontaryhma, 3);
  // The register line's fields, the tags split in two.
  const int aki = sarjassa[2];
  const Kilpailija& k = *kilpailijat[aki];
  EXPECT_EQ(Seura(aki), "Seura A");
  EXPECT_EQ(k.Gender, 'M');
  EXPECT_EQ(k.Yearofbirth, 1980);
  // The register line has T100; the stored licence comes back without the T.
  EXPECT_EQ(Tunnus(k.Lisence, LISENSSIN_PITUUS), "100");
  EXPECT_EQ(std::string(k.Fiscode, 5), "12345");
  EXPECT_EQ(Tunnus(k.Tag, TUNNISTEEN_PITUUS), "1234");
  // "1234 5678" is split at the space. Maija's line has the single number 777, so her second field
  // stays empty.
  EXPECT_EQ(Tunnus(k.Transponder2, TUNNISTEEN_PITUUS), "5678");
  EXPECT_EQ(Tunnus(kilpailijat[sarjassa[0]]->Tag, TUNNISTEEN_PITUUS), "777");
  EXPECT_EQ(Tunnus(kilpailijat[sarjassa[0]]->Transponder2, TUNNISTEEN_PITUUS), "");
}

// Opening proposes one past the highest bib and pair number of the classes
// that are not limited.
TEST_F(Omatkisat, AvausEhdottaaSeuraavatNumerot) {
  // Bib 500 and pair 40 would make the proposals 501 and 41. With this class left out, the highest
  // are Aino's 104 and 4, which give 105 and 5.
  const int rajattu = Sarja("RAJ", 500, 0);
  sarjat[rajattu].LiputA |= SARJA_A_RAJATTU;
  kilpailijat[Lisaa_Kilpailija(rajattu, 500, "Rajattu Rauno", 0)]->Pair = 40;
  const int aino = Lisaa_Kilpailija(d21_, 104, "Aalto Aino", 0);
  kilpailijat[aino]->Pair = 4;
  kilpailijat[aino]->Starttime = K18_00;
  Avaa([&](HWND d) {
    EXPECT_EQ(Ruudun_Teksti(d, OMA_NUMERO), "105");
    EXPECT_EQ(Ruudun_Teksti(d, OMA_PARINUMERO), "5");
    EXPECT_EQ(Valitun_Kohteen_Data(GetDlgItem(d, OMA_SARJA1)), h21_);
    EXPECT_EQ(Valitun_Kohteen_Data(GetDlgItem(d, OMA_SARJA2)), d21_);
    EXPECT_EQ(Ruudun_Teksti(d, OMA_LAHTOAIKA2), "18:01:00");  // after Aino's start, one interval on
    pftest::Click(d, IDCANCEL);
  });
}

// A bib already in the class, or a declined same-name entry, stops the group
// with the status line; the entries made before stay.
TEST_F(Omatkisat, KatkoPysayttaaRyhman) {
  // Three rows are entered with 21 shown, from the last one up, so 23 goes in before the stop at
  // 22 and 21 is never tried. First, bib 22 is already taken; second, the question about Virtanen
  // Matti is answered no; third, a yes lets the whole group in.
  struct Tapaus {
    const char* nimi;
    int numero;
    int vastaus;
    int kysymyksia;
    std::vector<int> numerot;  // bibs of the class afterwards
  } tapaukset[] = {
      {"Vanha Veikko", 22, IDYES, 0, {22, 23}},
      {"Virtanen Matti", 50, IDNO, 1, {23, 50}},
      {"Virtanen Matti", 50, IDYES, 1, {21, 22, 23, 50}},
  };
  for (const Tapaus& t : tapaukset) {
    Ehdokkaat();
    Lisaa_Kilpailija(h21_, t.numero, t.nimi, 0);
    pftest::ScriptedResponder vastaaja;
    // Queued in the first case too, where nothing is asked; the count of questions below would
    // reveal a needless one.
    vastaaja.Queue(t.vastaus);
    Avaa([&](HWND d) {
      SetDlgItemText(d, OMA_NUMERO, "21");
      Valitse(d, {0, 1, 2});
      pftest::Click(d, OMA_LISAA1);
      // Four bibs afterwards mean that the whole group went in beside the competitor entered
      // beforehand.
      EXPECT_EQ(Ruudun_Teksti(d, OMA_TILA), t.numerot.size() == 4 ? "" : "Tarkista numeroinnit, oli katkoja")
          << t.nimi;
      pftest::Click(d, IDCANCEL);
    });
    ASSERT_EQ(vastaaja.shown.size(), static_cast<std::size_t>(t.kysymyksia)) << t.nimi;
    if (t.kysymyksia > 0) {
      EXPECT_EQ(vastaaja.shown[0].text, "Saman niminen löytyy jo, lisätäänkö silti");
      EXPECT_EQ(vastaaja.shown[0].caption.find("Virtanen Matti") != std::string::npos, true)
          << vastaaja.shown[0].caption;
    }
    std::vector<int> numerot;
    for (int k : Sarjan_Kilpailijat(h21_)) numerot.push_back(kilpailijat[k]->Bib);
    std::sort(numerot.begin(), numerot.end());
    EXPECT_EQ(numerot, t.numerot) << t.nimi;
    // Empties the class for the next case, which uses the same bibs and names again.
    for (int k : Sarjan_Kilpailijat(h21_)) Poista_Kilpailija(k, 1, 0);
  }
}

// A row that names nobody stops the group; nothing nameless is entered.
TEST_F(Omatkisat, NimetonRiviPysayttaaRyhman) {
  Ehdokkaat();
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDYES);
  Avaa([&](HWND d) {
    // Rows in the list start with a sort field that the file does not have, so this one is given a
    // leading 0.
    SendDlgItemMessage(d, OMA_EHDOKKAAT, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("0;;;;"));
    SetDlgItemText(d, OMA_NUMERO, "1");
    Valitse(d, {0, 1});
    pftest::Click(d, OMA_LISAA1);
    EXPECT_EQ(Ruudun_Teksti(d, OMA_TILA), "Tarkista numeroinnit, oli katkoja");
    pftest::Click(d, IDCANCEL);
  });
  const std::vector<int> sarjassa = Sarjan_Kilpailijat(h21_);
  ASSERT_EQ(sarjassa.size(), 1u);
  EXPECT_EQ(Nimi(sarjassa[0]), "Aalto Aki");
  // Aalto Aki is second of the two picked and gets 1 + 1 = 2. He is entered before the nameless
  // row above him stops the group.
  EXPECT_EQ(kilpailijat[sarjassa[0]]->Bib, 2);
  EXPECT_EQ(vastaaja.shown.size(), 0u);
}

// In a relay class a candidate becomes a whole team under its bib.
TEST_F(Omatkisat, ViestisarjaanJoukkue) {
  // A relay is one team class and one class for each leg, tied together by the same RelayGroup.
  // Legs on the team class matches the number of leg classes.
  const int v = Sarja("VIE", 1, 0);
  sarjat[v].LiputB = SARJATYYPPI_VIESTIJOUKKUE;
  sarjat[v].LiputC |= SARJA_C_VIESTIN_SARJA;
  sarjat[v].Legs = 2;
  sarjat[v].RelayGroup = 1;
  for (int osa = 1; osa <= 2; ++osa) {
    const int o = Sarja(("VIE-" + std::to_string(osa)).c_str(), 1, 0);
    sarjat[o].LiputB = SARJATYYPPI_OSUUS;
    sarjat[o].RelayGroup = 1;
    sarjat[o].Legnumber = static_cast<std::uint8_t>(osa);
  }
  Ehdokkaat();
  // Makes the dialog open with the relay in its first class list, so OMA_LISAA1 enters into it
  // without a choice being made.
  viimeisin_sarja = v;
  Avaa([&](HWND d) {
    SetDlgItemText(d, OMA_NUMERO, "31");
    Valitse(d, {1});
    pftest::Click(d, OMA_LISAA1);
    EXPECT_EQ(Ruudun_Teksti(d, OMA_TILA), "");
    pftest::Click(d, IDCANCEL);
  });
  const std::vector<int> joukkueet = Sarjan_Kilpailijat(v);
  ASSERT_EQ(joukkueet.size(), 1u);
  const Kilpailija& j = *kilpailijat[joukkueet[0]];
  EXPECT_EQ(j.Bib, 31);
  EXPECT_EQ(Nimi(joukkueet[0]), "Virtanen Matti");
  EXPECT_EQ(Seura(joukkueet[0]), "Kalevan Kisa");
  ASSERT_NE(j.TeamID, 0);
  // The runners share the team's TeamID and have a Legno above 0. The team's own record is not
  // counted, so two legs give 2.
  int jasenia = 0;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i)
    if (Kaytossa_Oleva_Kilpailija(i) != nullptr && kilpailijat[i]->TeamID == j.TeamID && kilpailijat[i]->Legno > 0)
      ++jasenia;
  EXPECT_EQ(jasenia, 2);
}

// The team's first runner starts at the time given for the group, and every
// record of the team goes to the other PCs once, after its fields are set.
TEST_F(Omatkisat, ViestijoukkueenEnsimmainenLahteeRyhmanAjassa) {
  const int v = Sarja("VIE", 1, 0);
  sarjat[v].LiputB = SARJATYYPPI_VIESTIJOUKKUE;
  sarjat[v].LiputC |= SARJA_C_VIESTIN_SARJA;
  sarjat[v].Legs = 2;
  sarjat[v].RelayGroup = 1;
  int osuus1 = 0;
  for (int osa = 1; osa <= 2; ++osa) {
    const int o = Sarja(("VIE-" + std::to_string(osa)).c_str(), 1, 0);
    sarjat[o].LiputB = SARJATYYPPI_OSUUS;
    sarjat[o].RelayGroup = 1;
    sarjat[o].Legnumber = static_cast<std::uint8_t>(osa);
    if (osa == 1) osuus1 = o;
  }
  Ehdokkaat();
  viimeisin_sarja = v;
  Avaa([&](HWND d) {
    SetDlgItemText(d, OMA_NUMERO, "31");
    SetDlgItemText(d, OMA_LAHTOAIKA1, "18:05:00");
    Valitse(d, {1});
    // Sharing is on for this one click, so the queue holds the messages of the entry and nothing
    // else.
    tietueiden_jako = true;
    pftest::Click(d, OMA_LISAA1);
    tietueiden_jako = false;
    pftest::Click(d, IDCANCEL);
  });
  const std::vector<int> joukkue = Sarjan_Kilpailijat(v);
  const std::vector<int> ensimmainen = Sarjan_Kilpailijat(osuus1);
  ASSERT_EQ(joukkue.size(), 1u);
  ASSERT_EQ(ensimmainen.size(), 1u);
  EXPECT_EQ(kilpailijat[joukkue[0]]->Starttime, 18u * 3600 * 1000 + 5 * 60 * 1000);
  EXPECT_EQ(kilpailijat[ensimmainen[0]]->Starttime, 18u * 3600 * 1000 + 5 * 60 * 1000);
  // The team's record is sent first. A runner's bib is the leg number times 100 plus the team's
  // bib, so team 31 has 131 and 231.
  EXPECT_EQ(Jonotetut_Tietuesanomat(),
            (Rivit{"kilpailija Insert VIE 31:", "kilpailija Insert VIE-1 131:", "kilpailija Insert VIE-2 231:"}));
}

// A start time typed out of range is held at the edge instead of wrapping.
TEST_F(Omatkisat, LahtoaikaPysyyRajoissa) {
  // 999 hours are 3596400000 ms, more than a signed 32-bit number holds. The upper edge is 2081948
  // seconds: 2147483, the whole seconds that fit such a number as milliseconds, less 65535, the
  // largest 16-bit Interval. One more interval can therefore be added without overflow.
  struct Tapaus {
    const char* teksti;
    std::uint32_t lahto;
  } tapaukset[] = {{"-0:05:00", 0u}, {"999:00:00", 2081948000u}};
  for (const Tapaus& t : tapaukset) {
    Ehdokkaat();
    Avaa([&](HWND d) {
      SetDlgItemText(d, OMA_NUMERO, "1");
      SetDlgItemText(d, OMA_LAHTOAIKA1, t.teksti);
      Valitse(d, {0});
      pftest::Click(d, OMA_LISAA1);
      pftest::Click(d, IDCANCEL);
    });
    const std::vector<int> sarjassa = Sarjan_Kilpailijat(h21_);
    ASSERT_EQ(sarjassa.size(), 1u) << t.teksti;
    EXPECT_EQ(kilpailijat[sarjassa[0]]->Starttime, t.lahto) << t.teksti;
    Poista_Kilpailija(sarjassa[0], 1, 0);
  }
}

// A listed competitor that has since moved to another class is not deleted
// from the list of the class it left.
TEST_F(Omatkisat, SiirtynyttaEiPoisteta) {
  Ehdokkaat();
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    SetDlgItemText(d, OMA_NUMERO, "1");
    Valitse(d, {0});
    pftest::Click(d, OMA_LISAA1);
    // A row's item data is the competitor's slot. Changing ClassID in that slot while the list
    // stands unchanged makes the row out of date.
    const int karsina = static_cast<int>(SendDlgItemMessage(d, OMA_ILMOITETUT1, LB_GETITEMDATA, 0, 0));
    ASSERT_EQ(Nimi(karsina), "Aalto Aki");
    kilpailijat[karsina]->ClassID = static_cast<std::int16_t>(d21_);
    SendDlgItemMessage(d, OMA_ILMOITETUT1, LB_SETSEL, TRUE, 0);
    pftest::Click(d, OMA_POISTA1);
    // The click still refills the list from the class as it is now, so the row disappears.
    EXPECT_EQ(Listan_Rivit(d, OMA_ILMOITETUT1), Rivit{});
    pftest::Click(d, IDCANCEL);
  });
  EXPECT_EQ(vastaaja.shown.size(), 0u);
  ASSERT_EQ(Sarjan_Kilpailijat(d21_).size(), 1u);
  EXPECT_EQ(Nimi(Sarjan_Kilpailijat(d21_)[0]), "Aalto Aki");
}

// A skating class shows metres and pair, lane, bib rows; the entries go to
// the other PCs while sharing is on.
TEST_F(Omatkisat, LuistelusarjanRivitJaLahetys) {
  const int l = Sarja("L500", 1, 0);
  Kopioi_Teksti_Kenttaan(sarjat[l].Classname, "Miehet 500", sizeof sarjat[l].Classname);
  // The sport family makes the class line show metres and gives the entry rows the form pair:
  // lane, bib, name, club, time.
  sarjat[l].Sporttype_Family = LAJI_PIKALUISTELU;
  sarjat[l].Distance = 500;
  Kopioi_Teksti_Kenttaan(sarjat[h21_].Classname, "Miehet", sizeof sarjat[h21_].Classname);
  Kopioi_Teksti_Kenttaan(sarjat[h21_].Technique, "V", sizeof sarjat[h21_].Technique);
  sarjat[h21_].Distance = 10000;
  Ehdokkaat();
  naytto_optiot = 2;
  Avaa([&](HWND d) {
    EXPECT_EQ(IsDlgButtonChecked(d, OMA_SEURA_NAKYY), BST_CHECKED);
    EXPECT_EQ(Ruudun_Teksti(d, OMA_SARJATIETO1), "Miehet V 10 km");
    Valitse_Sarja(d, OMA_SARJA2, l);
    EXPECT_EQ(Ruudun_Teksti(d, OMA_SARJATIETO2), "Miehet 500 500 m");
    tietueiden_jako = true;
    SetDlgItemText(d, OMA_NUMERO, "5");
    SetDlgItemText(d, OMA_PARINUMERO, "2");
    // Lanes and bibs count the picked rows, not the rows of the list: Maija is at index 2 but
    // second of those picked, so she gets lane 2 and bib 6.
    Valitse(d, {0, 2});
    pftest::Click(d, OMA_LISAA2);
    tietueiden_jako = false;
    EXPECT_EQ(Listan_Rivit(d, OMA_ILMOITETUT2),
              (Rivit{" 2: 2, 6,  Virtanen Maija, Kalevan Kisa, 18:00:00", " 2: 1, 5,  Aalto Aki, Seura A, 18:00:00"}));
    pftest::Click(d, IDCANCEL);
  });
  EXPECT_EQ(Jonotetut_Tietuesanomat().size(), 2u);
}

// "&Valmis" writes the list without the sort field; Cancel writes nothing.
TEST_F(Omatkisat, ValmisKirjoittaaEhdokkaat) {
  Ehdokkaat();
  Avaa([&](HWND d) {
    SendDlgItemMessage(d, OMA_EHDOKKAAT, LB_DELETESTRING, 1, 0);
    pftest::Click(d, IDCANCEL);
  });
  EXPECT_EQ(Lue_Tiedosto(Polku("kisan.ehdokkaat")), EHDOKKAAT);
  // Cancel left the file alone, so this opening lists the same three rows and row 1 is Virtanen
  // Matti again.
  Avaa([&](HWND d) {
    SendDlgItemMessage(d, OMA_EHDOKKAAT, LB_DELETESTRING, 1, 0);
    pftest::Click(d, OMA_VALMIS);
  });
  // The lines take the form they had in the list: sex padded to two characters, a blank in some
  // empty fields and a semicolon at the end. Unhola Uuno is gone as well, since the unpaid line
  // was not in the list.
  EXPECT_EQ(Lue_Tiedosto(Polku("kisan.ehdokkaat")),
            "T100;M ;1980;Aalto Aki;Seura A; ; ;12345;1234 5678;\n"
            "T400;N ;2001;Virtanen Maija;Kalevan Kisa; ; ;;777;\n");
}

// A candidates file that cannot be rewritten stays as it was; the operator
// is told and the list stays open.
TEST_F(Omatkisat, EhdokkaatSailyvatKunKirjoitusEpaonnistuu) {
  Ehdokkaat();
  pftest::ScriptedResponder vastaaja;
  const INT_PTR tulos = Avaa([&](HWND d) {
    SendDlgItemMessage(d, OMA_EHDOKKAAT, LB_DELETESTRING, 0, 0);
    {
      // Lives until the inner block ends, so the limit covers the save and not the steps after it.
      const Tiedostokokoraja raja(3);
      pftest::Click(d, OMA_VALMIS);
    }
    EXPECT_EQ(Listan_Rivit(d, OMA_EHDOKKAAT).size(), 2u);
    pftest::Click(d, IDCANCEL);
  });
  // The value of the later Cancel shows that the failed OMA_VALMIS did not end the dialog.
  EXPECT_EQ(tulos, IDCANCEL);
  EXPECT_EQ(Lue_Tiedosto(Polku("kisan.ehdokkaat")), EHDOKKAAT);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Tiedostoa ei voitu kirjoittaa:\n" + Polku("kisan.ehdokkaat"));
}

// "&Omat lisenssit" lists the register asked for (unpaid names left out while
// Active is 1), "T&yhjää lista" empties the list; a cancelled race choice
// says nothing.
TEST_F(Omatkisat, RekisteriListataanJaTyhjennetaan) {
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("muu.dat"), "T100;M;1980;Aalto Aki;Seura A\nT600;M;1999;*Unhola Uuno;Seura C\n"));
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueFile(Polku("muu.dat"));
  Avaa([&](HWND d) {
    pftest::Click(d, OMA_LISENSSIT);
    EXPECT_EQ(Ruudun_Teksti(d, OMA_TILA), "Lisensseistä listattu 1 kilpailijaa");
    // The row starts with its sort field, here 100, in front of the register's own T100.
    EXPECT_EQ(Listan_Rivit(d, OMA_EHDOKKAAT), (Rivit{"100;T100;M ;1980;Aalto Aki;Seura A; ; ;;;"}));
    pftest::Click(d, OMA_TYHJENNA);
    EXPECT_EQ(Listan_Rivit(d, OMA_EHDOKKAAT), Rivit{});
    vastaaja.QueueCancel();
    pftest::Click(d, OMA_VANHA_KISA);
    EXPECT_EQ(Ruudun_Teksti(d, OMA_TILA), "Lisensseistä listattu 1 kilpailijaa");
    pftest::Click(d, IDCANCEL);
  });
}

// "&Vantra-kisa" adds the competitors of an earlier race file to the
// candidates, and they can be entered from there.
TEST_F(Omatkisat, AiemmanKisanKilpailijatEhdokkaiksi) {
  const int vanha = Lisaa_Kilpailija(d21_, 7, "Aiempi Anni", 0);
  Kopioi_Teksti_Kenttaan(kilpailijat[vanha]->Clubname, "Vanha Seura", sizeof kilpailijat[vanha]->Clubname);
  ASSERT_GE(Tallenna_Kisatiedosto(nullptr, Polku("aiempi.dat").c_str(), 0), 0);
  // Deleted once the race has been saved, so Aiempi Anni can only come back from the file.
  Poista_Kilpailija(vanha, 1, 0);
  Ehdokkaat();
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueFile(Polku("aiempi.dat"));
  Avaa([&](HWND d) {
    pftest::Click(d, OMA_VANHA_KISA);
    EXPECT_EQ(Ruudun_Teksti(d, OMA_TILA), "Vanhasta kisasta listattu 1 kappaletta");
    const Rivit rivit = Listan_Rivit(d, OMA_EHDOKKAAT);
    // Three rows come from the candidates file and the earlier race adds one after them, at index
    // 3. The check is fatal because the next line reads that row.
    ASSERT_EQ(rivit.size(), 4u);
    EXPECT_NE(rivit[3].find("Aiempi Anni;Vanha Seura"), std::string::npos) << rivit[3];
    SetDlgItemText(d, OMA_NUMERO, "40");
    Valitse(d, {3});
    pftest::Click(d, OMA_LISAA1);
    EXPECT_EQ(Ruudun_Teksti(d, OMA_TILA), "");
    pftest::Click(d, IDCANCEL);
  });
  const std::vector<int> sarjassa = Sarjan_Kilpailijat(h21_);
  ASSERT_EQ(sarjassa.size(), 1u);
  EXPECT_EQ(Nimi(sarjassa[0]), "Aiempi Anni");
  EXPECT_EQ(Seura(sarjassa[0]), "Vanha Seura");
  EXPECT_EQ(kilpailijat[sarjassa[0]]->Bib, 40);
}

// "&Poista valitut" deletes the selected entered competitors after the
// question and refills the list.
TEST_F(Omatkisat, ValitutPoistetaan) {
  Ehdokkaat();
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    SetDlgItemText(d, OMA_NUMERO, "1");
    Valitse(d, {0, 1, 2});
    pftest::Click(d, OMA_LISAA1);
    // The list shows Maija with bib 3, Matti with 2 and Aki with 1, so picking rows 0 and 2 leaves
    // the one in the middle.
    SendDlgItemMessage(d, OMA_ILMOITETUT1, LB_SETSEL, TRUE, 0);
    SendDlgItemMessage(d, OMA_ILMOITETUT1, LB_SETSEL, TRUE, 2);
    pftest::Click(d, OMA_POISTA1);
    EXPECT_EQ(Listan_Rivit(d, OMA_ILMOITETUT1), (Rivit{"0    2; Virtanen Matti; 18:00:00"}));
    pftest::Click(d, IDCANCEL);
  });
  // One question is asked for each competitor. No answer is queued, so the responder's default one
  // lets both deletions through.
  EXPECT_EQ(vastaaja.shown.size(), 2u);
  ASSERT_EQ(Sarjan_Kilpailijat(h21_).size(), 1u);
  EXPECT_EQ(Nimi(Sarjan_Kilpailijat(h21_)[0]), "Virtanen Matti");
}

// A double click on an entered competitor opens that competitor's card.
TEST_F(Omatkisat, TuplaklikkausAvaaKortin) {
  Rekisteroi_Kortin_Sivut();
  Ehdokkaat();
  int avattu = -1;
  Avaa([&](HWND d) {
    SetDlgItemText(d, OMA_NUMERO, "1");
    Valitse(d, {0, 1});
    pftest::Click(d, OMA_LISAA1);
    const int rivi = 1;  // "1; Aalto Aki", entered last
    const int karsina =
        static_cast<int>(SendDlgItemMessage(d, OMA_ILMOITETUT1, LB_GETITEMDATA, static_cast<WPARAM>(rivi), 0));
    ASSERT_EQ(Nimi(karsina), "Aalto Aki");
    // The card opens on top of this dialog and needs a script of its own, which notes the slot
    // while the card is open and then closes it.
    pftest::OnDialog(URHEILIJAN_ID_TIEDOT, [&](HWND arkki) {
      avattu = kortin_kilpailija;
      pftest::Click(arkki, IDCANCEL);
    });
    // The double click message carries no row number. The dialog can tell the row from the caret,
    // so the caret has to be placed first.
    SendDlgItemMessage(d, OMA_ILMOITETUT1, LB_SETCARETINDEX, static_cast<WPARAM>(rivi), 0);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(OMA_ILMOITETUT1, LBN_DBLCLK),
                reinterpret_cast<LPARAM>(GetDlgItem(d, OMA_ILMOITETUT1)));
    EXPECT_EQ(avattu, karsina);
    EXPECT_EQ(Listan_Rivit(d, OMA_ILMOITETUT1).size(), 2u);
    pftest::Click(d, IDCANCEL);
  });
  EXPECT_GE(avattu, 0);
}

// A row whose slot has since gone to another class opens no card; the list
// is shown as the class is now.
TEST_F(Omatkisat, VanhentunutRiviEiAvaaKorttia) {
  Rekisteroi_Kortin_Sivut();
  Ehdokkaat();
  bool avattu = false;
  Avaa([&](HWND d) {
    SetDlgItemText(d, OMA_NUMERO, "1");
    Valitse(d, {0});
    pftest::Click(d, OMA_LISAA1);
    const int karsina = static_cast<int>(SendDlgItemMessage(d, OMA_ILMOITETUT1, LB_GETITEMDATA, 0, 0));
    ASSERT_EQ(Nimi(karsina), "Aalto Aki");
    kilpailijat[karsina]->ClassID = static_cast<std::int16_t>(d21_);
    // No card should open here. If one did, this script would record it and close it, and the test
    // would fail instead of waiting.
    pftest::OnDialog(URHEILIJAN_ID_TIEDOT, [&](HWND arkki) {
      avattu = true;
      pftest::Click(arkki, IDCANCEL);
    });
    SendDlgItemMessage(d, OMA_ILMOITETUT1, LB_SETCARETINDEX, 0, 0);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(OMA_ILMOITETUT1, LBN_DBLCLK),
                reinterpret_cast<LPARAM>(GetDlgItem(d, OMA_ILMOITETUT1)));
    EXPECT_EQ(Listan_Rivit(d, OMA_ILMOITETUT1), Rivit{});
    pftest::Click(d, IDCANCEL);
  });
  EXPECT_FALSE(avattu);
}

// Fills both halves of the dialog, one with an ordinary class and the other with a skating class,
// and saves a picture of it. The look of the picture is not checked, only that the save gives a
// result that is not empty.
TEST_F(Omatkisat, Kuva) {
  Ehdokkaat();
  Kopioi_Teksti_Kenttaan(sarjat[h21_].Classname, "Miehet yleinen", sizeof sarjat[h21_].Classname);
  Kopioi_Teksti_Kenttaan(sarjat[h21_].Technique, "V", sizeof sarjat[h21_].Technique);
  sarjat[h21_].Distance = 10000;
  const int l = Sarja("L500", 201, 0);
  Kopioi_Teksti_Kenttaan(sarjat[l].Classname, "Luistelu 500", sizeof sarjat[l].Classname);
  sarjat[l].Sporttype_Family = LAJI_PIKALUISTELU;
  sarjat[l].Distance = 500;
  naytto_optiot = 2;
  Avaa([&](HWND d) {
    Valitse_Sarja(d, OMA_SARJA2, l);
    Valitse(d, {0, 1});
    pftest::Click(d, OMA_LISAA1);
    // Both halves share the number field, which would carry on from the first group, while L500
    // starts at 201.
    SetDlgItemText(d, OMA_NUMERO, "201");
    Valitse(d, {1, 2});
    pftest::Click(d, OMA_LISAA2);
    EXPECT_FALSE(pftest::SavePicture(d, "omatkisat.png").empty());
    pftest::Click(d, IDCANCEL);
  });
}

}  // namespace
