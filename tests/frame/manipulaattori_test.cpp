// The bulk search and edit dialog driven as the operator would: conditions,
// the found list and its colours, setting, adding and copying a field for
// the listed competitors, and deleting them.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "competitors/urheilijakortti.h"
#include "frame/komennot.h"
#include "frame/manipulaattori.h"
#include "network/lahetys.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/profile.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/rivimallit.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/yhteiset.h"
#include "resources/resurssit.h"
#include "results/listatekstit.h"
#include "support/testikansio.h"
#include "support/tietuesanomat.h"

namespace {

// An aggregate, so a test can write its competitors as a braced list in the order bib, name, club.
// The pointers are not owned and have to outlive the call that adds them; string literals do.
struct Testikilpailija {
  int numero;
  const char* nimi;
  const char* seura;
};

// The dialog is modal, so a test's script runs inside Aja and the windows are gone when Aja
// returns. Whatever a test wants to check from the dialog is therefore copied to locals within the
// script, or checked there. The race tables and the globals that SetUp stores can be read
// afterwards.
class Manipulaattori : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Rekisteroi_Resurssit();
    pftest::ClearDialogScripts();
    // The dialog remembers chosen fields and connectives from one opening to the next. Without
    // this a condition left by one test would take part in the searches of the next.
    Nollaa_Manipulaattorin_Valinnat();
    jako_ = tietueiden_jako;
    tarkkuus_ = Tarkkuus;
    std::memcpy(jarjestys_, vapaan_rivin_jarjestys, sizeof jarjestys_);
    // Sharing of records is off unless a test turns it on, and the queue starts empty, so the
    // messages a test finds there come from its own changes.
    tietueiden_jako = false;
    Tyhjenna_Verkkojono();
    sarja_ = Tee_Testisarja("H21");
  }
  void TearDown() override {
    // The scripts hold references to locals of the test that registered them, so none may stay
    // registered once that test has ended.
    pftest::ClearDialogScripts();
    Nollaa_Manipulaattorin_Valinnat();
    tietueiden_jako = jako_;
    Tarkkuus = tarkkuus_;
    std::memcpy(vapaan_rivin_jarjestys, jarjestys_, sizeof jarjestys_);
    Tyhjenna_Verkkojono();
    Kisatesti::TearDown();
  }

  // Returns the competitor's slot, the index into kilpailijat, which is not the bib. The club is
  // written straight into the record, bounded by the size of its field.
  int Lisaa(int numero, const char* nimi, const char* seura = "") {
    const int karsina = Lisaa_Kilpailija(sarja_, numero, nimi, 0);
    Kopioi_Teksti_Kenttaan(kilpailijat[karsina]->Clubname, seura, sizeof kilpailijat[karsina]->Clubname);
    return karsina;
  }
  // Adds in the order given, so on a fresh race the first one listed is in slot 0.
  void Lisaa(const std::vector<Testikilpailija>& joukko) {
    for (const Testikilpailija& k : joukko) Lisaa(k.numero, k.nimi, k.seura);
  }
  // The free layout: bib, name and club at their columns.
  static void Kirjoita_Malli() {
    // In each field line the first number is the field and the second its starting column, counted
    // from 1. With 1, 8 and 34, the bib 12 is followed by five blanks before the name, and "Aho
    // Ari" by nineteen before the club.
    WritePrivateProfileString("Vapaa_rivi", "TABIT", "0", ini_polku);
    WritePrivateProfileString("Vapaa_rivi", "Field_1", "97;1;5;", ini_polku);
    WritePrivateProfileString("Vapaa_rivi", "Field_2", "99;8;24;", ini_polku);
    WritePrivateProfileString("Vapaa_rivi", "Field_3", "102;34;20;", ini_polku);
  }

  // The field chosen in the field list and taken with the button.
  static void Ota_Kentta(HWND d, int kentta, int nappi) {
    // The field is looked up by the number stored as item data, since its position in the list is
    // not fixed here. The selection has to be made before the click: the button takes the field
    // that is selected at that moment, and without one the dialog only asks for a choice.
    const auto n = static_cast<int>(SendDlgItemMessage(d, MANIP_KENTAT, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      if (SendDlgItemMessage(d, MANIP_KENTAT, LB_GETITEMDATA, static_cast<WPARAM>(i), 0) == kentta) {
        SendDlgItemMessage(d, MANIP_KENTAT, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
        pftest::Click(d, nappi);
        return;
      }
    }
    // A non-fatal failure: the script carries on and the dialog still closes in its usual way, but
    // the test is marked as failed.
    ADD_FAILURE() << "no field " << kentta;
  }
  // The controls of the condition rows have consecutive identifiers, so rivi, counted from 0, is
  // simply added to the identifier of the first row's control.
  static void Ehto(HWND d, int rivi, int kentta, const std::string& ala, const std::string& yla) {
    Ota_Kentta(d, kentta, MANIP_EHTONAPPI + rivi);
    pftest::TypeText(d, MANIP_ALARAJA + rivi, ala);
    pftest::TypeText(d, MANIP_YLARAJA + rivi, yla);
  }
  // The connectives come in pairs of or and and, two identifiers per row: row 0 has its "and" at
  // MANIP_TAI + 1 and row 1 at MANIP_TAI + 3.
  static void Ja(HWND d, int rivi) { pftest::Click(d, MANIP_TAI + 2 * rivi + 1); }

  // The bibs of the found list, in its order.
  static std::vector<int> Listatut(HWND d) {
    std::vector<int> numerot;
    const auto n = static_cast<int>(SendDlgItemMessage(d, MANIP_LISTA, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      // A list item carries the competitor's slot, not the bib, so the bib is read from the record
      // as it is at the time of the call.
      const auto karsina =
          static_cast<int>(SendDlgItemMessage(d, MANIP_LISTA, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
      numerot.push_back(kilpailijat[karsina]->Bib);
    }
    return numerot;
  }
  static std::string Teksti(HWND d, int tunnus) {
    char teksti[300] = "";
    GetDlgItemText(d, tunnus, teksti, sizeof teksti);
    return teksti;
  }
  static void Valitse_Rivi(HWND d, int rivi) {
    // LB_SETSEL adds the row to those already selected, so two calls select two rows. It sends no
    // notification of its own, so LBN_SELCHANGE is sent by hand as a click would cause it.
    SendDlgItemMessage(d, MANIP_LISTA, LB_SETSEL, TRUE, rivi);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(MANIP_LISTA, LBN_SELCHANGE),
                reinterpret_cast<LPARAM>(GetDlgItem(d, MANIP_LISTA)));
  }

  // Opens the dialog with the script; what it returned.
  INT_PTR Aja(std::function<void(HWND)> skripti) {
    // The script must be registered first, because DialogBoxParam does not return before the
    // dialog has ended. For the same reason the script may capture the caller's locals by
    // reference.
    pftest::OnDialog("MANIPULAATTORI", std::move(skripti));
    return DialogBoxParam(GetModuleHandle(nullptr), "MANIPULAATTORI", nullptr, DlgManipulaattori, 0);
  }

  // Lists the bibs in slot order. A deleted competitor's slot still lies within the reserved range
  // but has no class, so it is passed over.
  std::vector<int> Numerot() const {
    std::vector<int> numerot;
    for (int i = 0; i < Kilpailijoita_Varattu(); ++i)
      if (kilpailijat[i]->ClassID > 0) numerot.push_back(kilpailijat[i]->Bib);
    return numerot;
  }

  // Answers are used in the order they were queued, and the shown texts gather over the whole
  // test, so a test that opens the dialog twice sees the questions of both openings.
  pftest::ScriptedResponder vastaaja_;
  int sarja_ = 0;

 private:
  bool jako_ = false;
  char tarkkuus_ = 0;
  // The copies in SetUp and TearDown take their length from this array, so it has to stay the same
  // size as vapaan_rivin_jarjestys.
  short jarjestys_[3] = {};
};

// ---- Comparing a bound with a field ---------------------------------------------------

TEST_F(Manipulaattori, RajaVerrataanKentanLajinMukaan) {
  // The result is the sign of the bound against the value: 1 when the bound lies above it, -1
  // below, 0 when they meet. Bib 9 against "10" gives 1, so bibs are compared as numbers, not as
  // text. The finish is 125000 ms after the start, which is why field 112 meets "2.05". A text
  // bound is compared only as far as it reaches, so "A" meets "Aseman Urheilijat", and a leading
  // '*' compares with the part of the name after the first word.
  const int k = Lisaa(9, "Rinne Aamu", "Aseman Urheilijat");
  Kilpailija& c = *kilpailijat[k];
  c.Starttime = 36000000;   // 10.00.00
  c.Finishtime = 36125000;  // 10.02.05
  c.Gender = 'N';
  c.Points = 12.5f;
  c.Timepoints = 5.5f;
  struct {
    int kentta;
    const char* raja;
    int odotettu;
  } const tapaukset[] = {
      {97, "9", 0},      {97, "10", 1},      {97, "8", -1},     {97, "  ", -1},
      {111, "12,5", 0},  {111, "12.4", -1},  {111, "13", 1},    {15, "N", 0},
      {15, "M", -1},     {102, "A", 0},      {102, "Aseman", 0}, {102, "B", 1},
      {102, "Ab", -1},    {99, "Rinne", 0},   {99, "*Aamu", 0},  {99, "*Aaro", 1},
      {99, "Aamu", -1},  {112, "2.05", 0},   {112, "2.06", 1},  {103, "10.00.00", 0},
      {104, "10.00.00", -1}, {98, "H21", 0}, {98, "H22", 1},    {119, "x", 0},
      // Time points in whole points: within one point of the bound is equal.
      {17, "5", 0},      {17, "6", 0},       {17, "7", 1},      {17, "4", -1},
  };
  Tarkkuus = '=';
  for (const auto& t : tapaukset)
    EXPECT_EQ(Vertaa_Kentan_Arvoon(t.kentta, t.raja, &c, Tarkkuus), t.odotettu) << t.kentta << " " << t.raja;
}

// A bound meets the value the setter stores from the same text: points held
// as floats and results held in hundredths.
TEST_F(Manipulaattori, PisterajaTapaaAsetetunArvon) {
  // Neither 10.1 nor 0.29 is exact in binary, so a bound read with more precision than the stored
  // float would miss it. Hundredths have the same trap: 4.35 * 100 in double falls just below 435,
  // and cutting it instead of rounding would give 434.
  const int k = Lisaa(9, "Rinne Aamu");
  Kilpailija& c = *kilpailijat[k];
  // Clears this one flag and keeps the others, so that the result is compared as points: Totaltime
  // 435 then meets "4,35".
  sarjat[c.ClassID].LiputA &= ~std::uint32_t{SARJA_A_AJAN_MUKAAN_SIJOITUS};
  c.Fispoints = 10.1f;
  c.Points = 0.29f;
  c.Totaltime = 435;
  c.Statresult = 29;
  struct {
    int kentta;
    const char* raja;
    int odotettu;
  } const tapaukset[] = {
      {13, "10,1", 0}, {13, "10,2", 1}, {13, "10", -1}, {111, "0,29", 0},
      {105, "4,35", 0}, {105, "4,34", -1}, {105, "4,36", 1}, {21, "0,29", 0},
  };
  for (const auto& t : tapaukset)
    EXPECT_EQ(Vertaa_Kentan_Arvoon(t.kentta, t.raja, &c, Tarkkuus), t.odotettu) << t.kentta << " " << t.raja;
}

TEST_F(Manipulaattori, RajojaVerrataanKentanLajinMukaan) {
  // The sign is that of the first bound against the second. "9" lies below "10" as a bib but above
  // it as a club, where the characters decide, and 59 seconds lie below "1.00", a minute.
  Tarkkuus = '=';
  EXPECT_LT(Vertaa_Rajoja(97, "9", "10", Tarkkuus), 0);
  EXPECT_GT(Vertaa_Rajoja(102, "9", "10", Tarkkuus), 0);
  EXPECT_LT(Vertaa_Rajoja(104, "59", "1.00", Tarkkuus), 0);
  EXPECT_LT(Vertaa_Rajoja(111, "9,5", "10", Tarkkuus), 0);
  EXPECT_GT(Vertaa_Rajoja(17, "6,9", "5", Tarkkuus), 0);
  // A result: 9.5 lies above 10 as a time (9 min 5 s) but below it as points.
  EXPECT_EQ(Vertaa_Rajoja(105, "9.5", "10", Tarkkuus), 0);
  // Here both readings agree, 12 being above 10 as a time and as points, so the order is certain.
  // When the readings disagree the answer is 0, and neither bound counts as the lower.
  EXPECT_GT(Vertaa_Rajoja(105, "12", "10", Tarkkuus), 0);
  EXPECT_LT(Vertaa_Rajoja(21, "1.00", "2.00", Tarkkuus), 0);
}

// ---- Searching -------------------------------------------------------------------------

// One condition each: the bounds by the field's kind, both included; an
// upper bound below the lower one is replaced by the lower.
TEST_F(Manipulaattori, YksiEhtoRajoineen) {
  Kirjoita_Malli();
  // Bibs 9 and 10 hold the same two words in opposite order: "*Aamu" finds only 9, where the word
  // comes second, while the range "Aa" to "Ab" finds 10 by its beginning.
  Lisaa({{8, "Aalto Eero", ""}, {9, "Rinne Aamu", ""}, {10, "Aamu Rinne", ""}, {11, "Rinne Aaro", ""}});
  struct {
    int kentta;
    const char* ala;
    const char* yla;
    std::vector<int> listatut;
    const char* nakyva_yla;
  } const tapaukset[] = {
      {97, "9", "10", {9, 10}, "10"},
      {97, "10", "8", {10}, "10"},
      {97, "9", "", {9}, "9"},
      {99, "*Aamu", "", {9}, "*Aamu"},
      {99, "Aa", "Ab", {8, 10}, "Ab"},
  };
  for (const auto& t : tapaukset) {
    std::vector<int> listatut;
    std::string yla;
    std::string loydetyt;
    Aja([&](HWND d) {
      Ehto(d, 0, t.kentta, t.ala, t.yla);
      pftest::Click(d, MANIP_HAE);
      listatut = Listatut(d);
      // The search writes the upper bound it used back into the box, so it is read after the
      // click: 10 to 8 shows 10, and an empty upper bound shows the lower one.
      yla = Teksti(d, MANIP_YLARAJA);
      loydetyt = Teksti(d, MANIP_LOYDETYT);
    });
    EXPECT_EQ(listatut, t.listatut) << t.ala << ".." << t.yla;
    EXPECT_EQ(yla, t.nakyva_yla) << t.ala << ".." << t.yla;
    EXPECT_EQ(loydetyt, std::to_string(t.listatut.size())) << t.ala << ".." << t.yla;
  }
}

TEST_F(Manipulaattori, JaJaTaiRyhmat) {
  Kirjoita_Malli();
  Lisaa({{1, "Aho Ari", "Aseman Urheilijat"},
         {2, "Berg Jussi", "Bussin Pojat"},
         {50, "Kivi Pekka", "Alppi"},
         {51, "Laine Timo", "Alppi"},
         {199, "Mets Ilkka", "Alppi"},
         {200, "Nurmi Paavo", "Bussin Pojat"},
         {300, "Oja Olli", ""},
         {301, "Puu Pentti", "Alppi"}});
  std::vector<int> listatut;
  Aja([&](HWND d) {
    // Rows 0 and 1 form one group and row 2 another, joined by "or", the state row 1's connective
    // has after the reset. Bib 2 fails on its club and 51 and 199 on their number, while 200 and
    // 300 enter through row 2 alone. If "or" bound tighter than "and", those two would drop out,
    // being outside 1 to 50.
    Ehto(d, 0, 97, "1", "50");
    Ja(d, 0);
    Ehto(d, 1, 102, "A", "A");
    Ehto(d, 2, 97, "200", "300");
    pftest::Click(d, MANIP_HAE);
    listatut = Listatut(d);
  });
  EXPECT_EQ(listatut, (std::vector<int>{1, 50, 200, 300}));
}

TEST_F(Manipulaattori, JarjestysAvaimellaLaskevana) {
  Kirjoita_Malli();
  // Added as 5, 7, 6, so that the expected 7, 6, 5 is neither the order of adding nor its reverse.
  Lisaa({{5, "Aho Ari", ""}, {7, "Berg Jussi", ""}, {6, "Kivi Pekka", ""}});
  std::vector<int> listatut;
  Aja([&](HWND d) {
    Ehto(d, 0, 97, "1", "99");
    const auto n = static_cast<int>(SendDlgItemMessage(d, MANIP_JARJESTYS, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i)
      if (SendDlgItemMessage(d, MANIP_JARJESTYS, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == 97)
        pftest::ChooseComboItem(d, MANIP_JARJESTYS, i);
    pftest::Click(d, MANIP_LASKEVA);
    pftest::Click(d, MANIP_HAE);
    listatut = Listatut(d);
  });
  EXPECT_EQ(listatut, (std::vector<int>{7, 6, 5}));
}

TEST_F(Manipulaattori, IlmanEhtojaEiHaeta) {
  Kirjoita_Malli();
  Lisaa(1, "Aho Ari");
  std::string loydetyt;
  Aja([&](HWND d) {
    // Without a condition the search must not take every competitor: the count stays at 0, and no
    // message is shown either.
    pftest::Click(d, MANIP_HAE);
    loydetyt = Teksti(d, MANIP_LOYDETYT);
  });
  EXPECT_EQ(loydetyt, "0");
  EXPECT_TRUE(vastaaja_.Texts().empty());
}

TEST_F(Manipulaattori, IlmanMalliaEiListaa) {
  // No layout is written here, on purpose. The search and the list layout button each refuse with
  // a message of their own, and the two are checked in the order of the clicks.
  Lisaa(1, "Aho Ari");
  int riveja = -1;
  Aja([&](HWND d) {
    Ehto(d, 0, 97, "1", "9");
    pftest::Click(d, MANIP_HAE);
    riveja = static_cast<int>(SendDlgItemMessage(d, MANIP_LISTA, LB_GETCOUNT, 0, 0));
    pftest::Click(d, MANIP_LISTAMALLI);
  });
  EXPECT_EQ(riveja, 0);
  EXPECT_EQ(vastaaja_.Texts(),
            (std::vector<std::string>{"Listan tietomääritykset puuttuvat", "Listaa ei voi tehdä, ei mallia"}));
  ASSERT_EQ(vastaaja_.shown.size(), 2u);
  EXPECT_EQ(vastaaja_.shown[0].caption, "Määrittelyt ensin");
  EXPECT_EQ(vastaaja_.shown[1].caption, "Info");
}

TEST_F(Manipulaattori, HakuEiMuutaMuidenListojenSarakkeita) {
  Kirjoita_Malli();
  const int k = Lisaa(12, "Aho Ari", "Alppi");
  std::string listan_rivi;
  Aja([&](HWND d) {
    Ehto(d, 0, 97, "12", "");
    pftest::Click(d, MANIP_HAE);
    char rivi[VAPAAN_RIVIN_KOKO] = "";
    SendDlgItemMessage(d, MANIP_LISTA, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(rivi));
    listan_rivi = rivi;
  });
  // The dialog's own list separates the fields with tabs although the layout says TABIT 0. That
  // must stay within the dialog, which the rest of the test checks.
  EXPECT_EQ(listan_rivi, "12\tAho Ari\tAlppi");
  // A list built afterwards from the same layout still has its columns.
  Rivimalli malli{};
  ASSERT_EQ(Lue_Rivimalli("Vapaa_rivi", ini_polku, &malli), 3);
  EXPECT_EQ(malli.tabit, 0);
  char rivi[VAPAAN_RIVIN_KOKO];
  Muodosta_Vapaa_Rivi(rivi, k, 12, 0, &malli, 0);
  EXPECT_EQ(std::string(rivi), "12     Aho Ari                   Alppi");
  char otsikko[VAPAAN_RIVIN_KOKO];
  // The heading is given no layout, so it takes its columns from state shared with the other
  // lists; a tab here would mean that the search had left its own mark there.
  Muodosta_Vapaa_Otsikkorivi(otsikko, sizeof otsikko);
  EXPECT_EQ(std::strchr(otsikko, '\t'), nullptr);
}

TEST_F(Manipulaattori, ValitutRivitPiirretaanSyaaninaJaMuutVuorotellen) {
  Kirjoita_Malli();
  Lisaa({{1, "Aho Ari", "Alppi"}, {2, "Berg Jussi", "Bussin Pojat"}, {3, "Kivi Pekka", "Alppi"}});
  COLORREF varit[3] = {};
  Aja([&](HWND d) {
    Ehto(d, 0, 97, "1", "3");
    pftest::Click(d, MANIP_HAE);
    Valitse_Rivi(d, 0);
    // Lets the pending painting finish, since the colours are read from the shown pixels.
    pftest::Pump();
    HWND lista = GetDlgItem(d, MANIP_LISTA);
    const RECT r = pftest::RectIn(lista, d);
    const auto korkeus = static_cast<int>(SendMessage(lista, LB_GETITEMHEIGHT, 0, 0));
    // Samples near the right edge, away from the short texts, and at half the height of row i,
    // counted from just inside the top of the list.
    for (int i = 0; i < 3; ++i) varit[i] = pftest::ShownPixel(d, r.right - 12, r.top + 3 + i * korkeus + korkeus / 2);
    EXPECT_FALSE(pftest::SavePicture(d, "manipulaattori").empty());
  });
  EXPECT_EQ(varit[0], RGB(0, 255, 255));
  EXPECT_EQ(varit[1], RGB(255, 250, 250));
  EXPECT_EQ(varit[2], RGB(255, 228, 225));
}

// ---- Choosing fields -------------------------------------------------------------------

TEST_F(Manipulaattori, IlmanValittuaKenttaaPyydetaanValitsemaan) {
  std::string nimi;
  Aja([&](HWND d) {
    // Three buttons that need a selected field, clicked without one: the same request comes three
    // times, and the condition's field name stays empty.
    pftest::Click(d, MANIP_EHTONAPPI);
    pftest::Click(d, MANIP_MUUTETTAVA_NAPPI);
    pftest::Click(d, MANIP_ASETA);
    nimi = Teksti(d, MANIP_EHTOKENTTA);
  });
  EXPECT_EQ(nimi, "");
  EXPECT_EQ(vastaaja_.Texts(), std::vector<std::string>(3, "Valitse ensin lisättävä/muutettava/poistettava tieto"));
}

TEST_F(Manipulaattori, KentatJaLiitoksetSailyvatJaTyhjentyvat) {
  Aja([&](HWND d) {
    Ota_Kentta(d, 97, MANIP_EHTONAPPI + 1);
    Ja(d, 1);
    pftest::Click(d, MANIP_HAE);  // a search keeps the connectives
  });
  std::string nimi;
  UINT ja = 0;
  // A second opening, in which nothing is chosen: what it shows was kept from the first. The
  // clearing at its end is then seen from a third opening.
  Aja([&](HWND d) {
    nimi = Teksti(d, MANIP_EHTOKENTTA + 1);
    ja = IsDlgButtonChecked(d, MANIP_TAI + 3);
    pftest::Click(d, MANIP_TYHJAA);
  });
  EXPECT_FALSE(nimi.empty());
  EXPECT_EQ(ja, static_cast<UINT>(BST_CHECKED));
  Aja([&](HWND d) {
    nimi = Teksti(d, MANIP_EHTOKENTTA + 1);
    ja = IsDlgButtonChecked(d, MANIP_TAI + 3);
  });
  EXPECT_EQ(nimi, "");
  EXPECT_EQ(ja, static_cast<UINT>(BST_UNCHECKED));
}

// ---- Setting a field -------------------------------------------------------------------

TEST_F(Manipulaattori, NumeroonLisataanSataJaMuutoksetLahtevat) {
  Kirjoita_Malli();
  Lisaa({{5, "Aho Ari", ""}, {6, "Berg Jussi", ""}, {7, "Kivi Pekka", ""}});
  tietueiden_jako = true;
  // Taken after the competitors were added, so the rise measured below comes from the dialog
  // alone.
  const std::uint32_t laskuri = muutoslaskuri;
  Aja([&](HWND d) {
    Ehto(d, 0, 97, "5", "7");
    pftest::Click(d, MANIP_HAE);
    Valitse_Rivi(d, 0);
    Valitse_Rivi(d, 2);
    Ota_Kentta(d, 97, MANIP_MUUTETTAVA_NAPPI);
    pftest::TypeText(d, MANIP_ARVO, "100");
    // With adding on, the value is added to the field: 5 becomes 105 and 7 becomes 107, while 6
    // was not selected and stays.
    pftest::Click(d, MANIP_LISAYS);
    pftest::Click(d, MANIP_ASETA);
  });
  EXPECT_EQ(Numerot(), (std::vector<int>{105, 6, 107}));
  EXPECT_GE(muutoslaskuri, laskuri + 2);
  // The list is worked through from its end, so 7 comes before 5. The messages name the bib from
  // before the change, followed by the number of the changed field.
  EXPECT_EQ(Kuvaa_Tietuesanomat(Jonotetut_Tietuesanomat()),
            (std::vector<std::string>{"kilpailija Update H21 7: 97", "kilpailija Update H21 5: 97"}));
}

TEST_F(Manipulaattori, IlmanVerkkoaEiLaheteta) {
  Kirjoita_Malli();
  Lisaa(5, "Aho Ari");
  Aja([&](HWND d) {
    Ehto(d, 0, 97, "5", "");
    pftest::Click(d, MANIP_HAE);
    Valitse_Rivi(d, 0);
    Ota_Kentta(d, 102, MANIP_MUUTETTAVA_NAPPI);
    pftest::TypeText(d, MANIP_ARVO, "Alppi");
    pftest::Click(d, MANIP_ASETA);
  });
  // The field is filled with blanks to its full 36 characters and has no terminator, so the string
  // is built with an explicit length: 5 letters and 31 blanks.
  EXPECT_EQ(std::string(kilpailijat[0]->Clubname, sizeof kilpailijat[0]->Clubname), "Alppi" + std::string(31, ' '));
  EXPECT_TRUE(Jonotetut_Tietuesanomat().empty());
}

TEST_F(Manipulaattori, KaikkiaKysytaanJaEiJattaaEnnalleen) {
  Kirjoita_Malli();
  Lisaa({{5, "Aho Ari", ""}, {6, "Berg Jussi", ""}});
  // No comes first: the second round starts from points still at 0, so the 2.5 found after it can
  // only come from the Yes. No row is selected, which is what brings the question.
  for (const int vastaus : {IDNO, IDYES}) {
    vastaaja_.Queue(vastaus);
    Aja([&](HWND d) {
      Ehto(d, 0, 97, "5", "6");
      pftest::Click(d, MANIP_HAE);
      Ota_Kentta(d, 111, MANIP_MUUTETTAVA_NAPPI);
      pftest::TypeText(d, MANIP_ARVO, "2,5");
      pftest::Click(d, MANIP_ASETA);
    });
    const float odotettu = vastaus == IDYES ? 2.5f : 0.0f;
    EXPECT_EQ(kilpailijat[0]->Points, odotettu) << vastaus;
    EXPECT_EQ(kilpailijat[1]->Points, odotettu) << vastaus;
  }
  EXPECT_EQ(vastaaja_.Texts(), std::vector<std::string>(2, "Ei erikseen valittuja, korjataanko kaikkia listallaolijoita?"));
}

TEST_F(Manipulaattori, KopiointiMiinuksellaVaihtaaMerkin) {
  Kirjoita_Malli();
  const int a = Lisaa(5, "Aho Ari");
  const int b = Lisaa(6, "Berg Jussi");
  // The rank copied from the bib: with '-' the negated bib, added to the rank.
  kilpailijat[a]->Rank = 100;
  kilpailijat[b]->Rank = 100;
  vastaaja_.Queue(IDYES);
  std::string arvo;
  Aja([&](HWND d) {
    Ehto(d, 0, 97, "5", "6");
    pftest::Click(d, MANIP_HAE);
    Ota_Kentta(d, 110, MANIP_MUUTETTAVA_NAPPI);
    Ota_Kentta(d, 97, MANIP_KOPIOITAVA_NAPPI);
    pftest::Click(d, MANIP_KOPIOINTI);
    // When copying is on, the value box shows the name of the field to copy. The minus sign is put
    // in front of that name, giving 100 - 5 = 95 and 100 - 6 = 94.
    arvo = Teksti(d, MANIP_ARVO);
    pftest::TypeText(d, MANIP_ARVO, "-" + arvo);
    pftest::Click(d, MANIP_LISAYS);
    pftest::Click(d, MANIP_ASETA);
  });
  EXPECT_EQ(kilpailijat[a]->Rank, 95);
  EXPECT_EQ(kilpailijat[b]->Rank, 94);
  // Copied as it is, without adding.
  vastaaja_.Queue(IDYES);
  Aja([&](HWND d) {
    // The field to change, the field to copy and the copying itself are remembered, so they are
    // not chosen again here. The minus sign and the adding are not, so the bib now replaces the
    // rank.
    EXPECT_EQ(IsDlgButtonChecked(d, MANIP_KOPIOINTI), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(Teksti(d, MANIP_ARVO), arvo);
    Ehto(d, 0, 97, "5", "6");
    pftest::Click(d, MANIP_HAE);
    pftest::Click(d, MANIP_ASETA);
  });
  EXPECT_EQ(kilpailijat[a]->Rank, 5);
  EXPECT_EQ(kilpailijat[b]->Rank, 6);
}

TEST_F(Manipulaattori, KopiointiIlmanKopioitavaaKenttaa) {
  std::string arvo;
  Aja([&](HWND d) {
    // Only the field to change is chosen. The value box then explains what is missing, and that
    // text must not be taken as a value: setting is refused with the usual request.
    Ota_Kentta(d, 110, MANIP_MUUTETTAVA_NAPPI);
    pftest::Click(d, MANIP_KOPIOINTI);
    arvo = Teksti(d, MANIP_ARVO);
    pftest::Click(d, MANIP_ASETA);
  });
  EXPECT_EQ(arvo, "Kopioitavaa tietoa ei ole valittuna");
  EXPECT_EQ(vastaaja_.Texts(), (std::vector<std::string>{"Valitse ensin lisättävä/muutettava/poistettava tieto"}));
}

// ---- Athlete cards -------------------------------------------------------------------

TEST_F(Manipulaattori, KortitAvataanValituilleJarjestyksessa) {
  Kirjoita_Malli();
  Lisaa({{5, "Aho Ari", ""}, {6, "Berg Jussi", ""}, {7, "Kivi Pekka", ""}});
  std::vector<std::string> kortit;
  // Catches the athlete cards that open from within the dialog and notes which record each one
  // shows. The dialog itself has its own script from Aja and does not come here.
  pftest::OnAnyDialog([&](HWND, const std::string& malli) {
    kortit.push_back(malli + " " + std::to_string(kortin_tietue != nullptr ? kortin_tietue->Bib : -1));
  });
  Aja([&](HWND d) {
    Ehto(d, 0, 97, "5", "7");
    pftest::Click(d, MANIP_HAE);
    // Selected in the reverse order, to show that the cards follow the list and not the order of
    // selecting.
    Valitse_Rivi(d, 2);
    Valitse_Rivi(d, 0);
    pftest::Click(d, MANIP_KORTIT);
  });
  EXPECT_EQ(kortit, (std::vector<std::string>{"URHEILIJAN_ID_TIEDOT 5", "URHEILIJAN_ID_TIEDOT 7"}));
  EXPECT_TRUE(vastaaja_.Texts().empty());
}

// ---- Deleting --------------------------------------------------------------------------

TEST_F(Manipulaattori, PoistoKysyyJaJokaistaErikseen) {
  Kirjoita_Malli();
  Lisaa({{5, "Aho Ari", ""}, {6, "Berg Jussi", ""}, {7, "Kivi Pekka", ""}, {8, "Laine Timo", ""}});
  // No: nothing goes.
  vastaaja_.Queue(IDNO);
  Aja([&](HWND d) {
    Ehto(d, 0, 97, "5", "7");
    pftest::Click(d, MANIP_HAE);
    pftest::Click(d, MANIP_POISTA);
  });
  EXPECT_EQ(Numerot(), (std::vector<int>{5, 6, 7, 8}));
  // Yes, then each from the last: yes, yes, no stops.
  for (const int v : {IDYES, IDYES, IDYES, IDNO}) vastaaja_.Queue(v);
  std::string loydetyt;
  Aja([&](HWND d) {
    Ehto(d, 0, 97, "5", "7");
    pftest::Click(d, MANIP_HAE);
    pftest::Click(d, MANIP_POISTA);
    loydetyt = Teksti(d, MANIP_LOYDETYT);
  });
  EXPECT_EQ(Numerot(), (std::vector<int>{5, 8}));
  EXPECT_EQ(loydetyt, "1");
  const std::vector<std::string> tekstit = vastaaja_.Texts();
  // Five texts over both openings: the general question twice, then one for each of the three
  // listed, from the last to the first.
  ASSERT_EQ(tekstit.size(), 5u);
  EXPECT_EQ(tekstit[0], "Poistetaanko listallaolijat pois myös kilpailusta?");
  EXPECT_EQ(tekstit[1], "Poistetaanko listallaolijat pois myös kilpailusta?");
  EXPECT_EQ(tekstit[2].rfind("Nro 7 ", 0), 0u) << tekstit[2];
  EXPECT_EQ(tekstit[3].rfind("Nro 6 ", 0), 0u) << tekstit[3];
  EXPECT_EQ(tekstit[4].rfind("Nro 5 ", 0), 0u) << tekstit[4];
}

TEST_F(Manipulaattori, ValitutPoistetaanKysymattaJaLahetetaan) {
  Kirjoita_Malli();
  Lisaa({{5, "Aho Ari", ""}, {6, "Berg Jussi", ""}, {7, "Kivi Pekka", ""}});
  tietueiden_jako = true;
  // One answer is enough: with rows selected only the general question comes, and the selected
  // ones go without being asked about singly. Bib 6 is on the list but not selected, so it stays.
  vastaaja_.Queue(IDYES);
  Aja([&](HWND d) {
    Ehto(d, 0, 97, "5", "7");
    pftest::Click(d, MANIP_HAE);
    Valitse_Rivi(d, 0);
    Valitse_Rivi(d, 2);
    pftest::Click(d, MANIP_POISTA);
  });
  EXPECT_EQ(Numerot(), (std::vector<int>{6}));
  EXPECT_EQ(vastaaja_.Texts(), (std::vector<std::string>{"Poistetaanko listallaolijat pois myös kilpailusta?"}));
  EXPECT_EQ(Kuvaa_Tietuesanomat(Jonotetut_Tietuesanomat()),
            (std::vector<std::string>{"kilpailija Delete H21 7:", "kilpailija Delete H21 5:"}));
}

// ---- The menu command ------------------------------------------------------------------

TEST_F(Manipulaattori, KomentoAvaaDialoginModaalisena) {
  bool avattu = false;
  pftest::OnDialog("MANIPULAATTORI", [&](HWND d) {
    avattu = true;
    // Closes the dialog with its own button, after which the command returns. That the flag is set
    // by then shows that the command waited for the dialog.
    pftest::Click(d, MANIP_VALMIS);
  });
  EXPECT_EQ(CmdManipulaattori(nullptr, 40268, 0, 0), 0);
  EXPECT_TRUE(avattu);
}

}  // namespace
