// The combined event: jump results read from a fixed-column file, points
// turned into start times and gates, the dialog YHDISTETTY run for real and
// the printed combined list read back from the print file.
#include "sports/yhdistetty.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "classes/kommentit.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/listaasetukset.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tulostus.h"
#include "racedata/yhteiset.h"
#include "resources/tuontipohjat.h"
#include "support/dialogiruudut.h"
#include "support/testikansio.h"
#include "support/tietuesanomat.h"
#include "support/tulostetesti.h"

namespace {

// The main window of these tests is needed as the dialogs' owner and for its title, so default
// handling of every message is enough.
LRESULT Ikkunaproseduuri(HWND h, UINT msg, WPARAM w, LPARAM l) { return DefWindowProc(h, msg, w, l); }

// A line of the points file in the columns of Sarakkeet(): bib 1-5, name
// 7-31, club 33-52, licence 54-61, points 63-68.
std::string Rivi(const char* numero, const char* nimi, const char* seura, const char* lisenssi, const char* pisteet) {
  // The widths pad but do not cut: a text longer than its column pushes the later columns to the
  // right and out of the places given in Sarakkeet().
  char rivi[128];
  std::snprintf(rivi, sizeof rivi, "%-5s %-25s %-20s %-8s %6s", numero, nimi, seura, lisenssi, pisteet);
  return rivi;
}

// Fixture for the combined event: two empty classes, H21 and D21, a main window and known values
// for the globals that the reading, the conversion and the dialog use. A typical test writes
// column definitions to the settings file, writes a points file with Tiedosto, reads it into H21
// and looks at the competitors through Jasenet and K. The globals are shared by the whole process,
// so SetUp saves their values and TearDown restores them.
class Yhdistetty : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // A fatal failure in the base SetUp only returns from that function; without this check the
    // setup would go on with tables that may not exist.
    ASSERT_FALSE(HasFatalFailure());
    Rekisteroi_Tuontidialogit();
    Rekisteroi_Sarjavalintadialogi();
    jako_ = tietueiden_jako;
    // Sharing is off while a test builds its competitors, so they queue no messages. The tests of
    // the messages turn it on themselves.
    tietueiden_jako = false;
    karsinat_ = Karsinat;
    tarkkuus_ = Tarkkuus;
    keskeytykset_ = Tulostus_Keskeytykset;
    varoitukset_ = varoitukset;
    Karsinat = 5;
    // With this precision times are shown in tenths, as in 10.00.00,0.
    Tarkkuus = '>';
    varoitukset = 0;
    aiempi_paaikkuna_ = paaikkuna;
    // The title names the race file: the notes go to its settings file.
    paaikkuna = Luo_Testi_Ikkuna("YhdistettyPaaikkuna", Ikkunaproseduuri, Polku("kisa.dat").c_str(), 300, 200);
    ASSERT_NE(paaikkuna, nullptr);
    // Emptied here and in TearDown, so a settings file name found in one test is not used by the
    // next.
    asetustiedosto[0] = '\0';
    Kopioi_Teksti_Kenttaan(sarjat[0].Classname, "Yhdistetyn SM", sizeof sarjat[0].Classname);
    h21_ = Tee_Testisarja("H21", 1);
    d21_ = Tee_Testisarja("D21", 101);
    ASSERT_GT(h21_, 0);
    ASSERT_GT(d21_, 0);
    for (int s : {h21_, d21_}) {
      sarjat[s].LiputA |= SARJA_A_SUUREMPI_PAREMPI | SARJA_A_AJAN_MUKAAN_SIJOITUS;
      sarjat[s].BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    }
  }
  void TearDown() override {
    // Scripts a failed test left unused would otherwise run in the next test's dialogs.
    pftest::ClearDialogScripts();
    // Closes the print file a list test opened; it must not stay the target of a later test's
    // printing.
    Lopeta_Tulostus_Tiedostoon();
    DestroyWindow(paaikkuna);
    // Handles the messages still waiting after the window is destroyed, before the handle in
    // paaikkuna is replaced.
    pftest::Pump();
    paaikkuna = aiempi_paaikkuna_;
    asetustiedosto[0] = '\0';
    tietueiden_jako = jako_;
    // Drops the messages queued by a test that had sharing on.
    Tyhjenna_Verkkojono();
    Karsinat = karsinat_;
    Tarkkuus = tarkkuus_;
    Tulostus_Keskeytykset = keskeytykset_;
    varoitukset = varoitukset_;
    Kisatesti::TearDown();
  }

  // A failed ASSERT here ends only this helper, not the test that called it.
  void Sarake(const char* avain, const char* arvo) {
    ASSERT_TRUE(WritePrivateProfileString("COLUMNS", avain, arvo, ini_polku));
  }
  // Each definition is the first column, counted from 1, and the length: "7,25" covers 7-31. The
  // separators differ on purpose, so the tests using these columns also read definitions written
  // with a comma, a semicolon, a space and a dot.
  void Sarakkeet() {
    Sarake("numero", "1,5");
    Sarake("nimi", "7,25");
    Sarake("seura", "33;20");
    Sarake("lisenssi", "54 8");
    Sarake("pisteet", "63.6");
  }
  // Each line gets the line end, the last one too. The file has the same name each time, so a
  // second call in a test replaces the first file.
  std::string Tiedosto(const std::vector<std::string>& rivit, const char* loppu = "\n") {
    std::string sisalto;
    for (const std::string& r : rivit) sisalto += r + loppu;
    const std::string polku = Polku("hypyt.dat");
    EXPECT_TRUE(Kirjoita_Tiedosto(polku, sisalto));
    return polku;
  }
  // Returns the slot, or a negative number after reporting the failure. The licence is packed into
  // the record only when one is given, so the default leaves the field as the add made it.
  int Kilpailija_Sarjaan(int sarja, int numero, const char* nimi, const char* lisenssi = "") {
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    EXPECT_GE(k, 0);
    if (k >= 0 && lisenssi[0] != '\0')
      Pakkaa_Lisenssi(kilpailijat[k]->Lisence, lisenssi, static_cast<int>(std::strlen(lisenssi)));
    return k;
  }
  // The slots of the class, in slot order.
  static std::vector<int> Jasenet(int sarja) {
    std::vector<int> tulos;
    // Removed or unused slots are null and must be skipped before the class is read.
    for (int i = 0; i < Kilpailijoita_Varattu(); ++i)
      if (kilpailijat[i] != nullptr && kilpailijat[i]->ClassID == sarja) tulos.push_back(i);
    return tulos;
  }
  // No check of the slot: it must come from Jasenet or from a successful add.
  static Kilpailija& K(int karsina) { return *kilpailijat[karsina]; }
  static std::string Nimi(int k) { return Kentan_Teksti(K(k).Name, sizeof K(k).Name); }
  static std::string Seura(int k) { return Kentan_Teksti(K(k).Clubname, sizeof K(k).Clubname); }
  static std::string Lisenssi(int k) {
    // Room for two characters from each byte of the packed field, and the terminator.
    char teksti[2 * LISENSSIN_PITUUS + 1] = "";
    Pura_Pakattu_Tunnus(teksti, K(k).Lisence, LISENSSIN_PITUUS);
    return teksti;
  }
  INT_PTR Avaa(std::function<void(HWND)> skripti) {
    // The script must be registered before the dialog is opened, because it runs while
    // Avaa_Yhdistetty is still inside the dialog.
    pftest::OnDialog("YHDISTETTY", std::move(skripti));
    return Avaa_Yhdistetty(paaikkuna, 40051, 0, 0);
  }

  int h21_ = 0;
  int d21_ = 0;

 private:
  bool jako_ = false;
  std::uint8_t karsinat_ = 5;
  char tarkkuus_ = '>';
  unsigned char keskeytykset_ = 1;
  int varoitukset_ = 0;
  HWND aiempi_paaikkuna_ = nullptr;
};

// ---- Column definitions ----------------------------------------------------------------

struct Saraketapaus {
  const char* arvo;  // null: no key
  // 2 for a usable definition; the other values tell why there is none.
  int tulos;
  // Counted from 0, while the settings count from 1. The value -7 means the caller's variable was
  // left alone.
  int alku;
  int pituus;
};

// Names the case in googletest's output. A null text cannot be streamed, so the missing key gets a
// text of its own.
void PrintTo(const Saraketapaus& t, std::ostream* os) { *os << (t.arvo ? t.arvo : "(ei avainta)"); }

class Sarakemaarittely : public Yhdistetty, public ::testing::WithParamInterface<Saraketapaus> {};

TEST_P(Sarakemaarittely, KaksiLukuaOnSarake) {
  const Saraketapaus t = GetParam();
  if (t.arvo != nullptr) Sarake("seura", t.arvo);
  // Start values that no definition gives, to show that a rejected one leaves both variables
  // untouched. The reader can thus set its defaults first and call this after.
  int alku = -7;
  int pituus = -7;
  EXPECT_EQ(Lue_Sarakemaarittely("seura", &alku, &pituus), t.tulos);
  EXPECT_EQ(alku, t.alku);
  EXPECT_EQ(pituus, t.pituus);
}

// Column 5 becomes offset 4 whatever stands between the numbers, and spaces around them do not
// matter: " 12 , 8 " gives 11 and 8. Three numbers are reported as 3 but not used. A single number
// or a column 0 gives -1; an empty value gives 0, just like a missing key.
INSTANTIATE_TEST_SUITE_P(
    Arvot, Sarakemaarittely,
    ::testing::Values(Saraketapaus{"5,20", 2, 4, 20}, Saraketapaus{"5 ; 20", 2, 4, 20},
                      Saraketapaus{"5..20", 2, 4, 20}, Saraketapaus{" 12 , 8 ", 2, 11, 8},
                      Saraketapaus{"1,2,3", 3, -7, -7}, Saraketapaus{"7", -1, -7, -7},
                      Saraketapaus{"0,5", -1, -7, -7}, Saraketapaus{"", 0, -7, -7},
                      Saraketapaus{nullptr, 0, -7, -7}));

// ---- Reading the points file -------------------------------------------------------------

TEST_F(Yhdistetty, LisenssillaLuetutUudetKilpailijat) {
  Sarakkeet();
  const std::string polku = Tiedosto({
      "Yhdistetty, mäkiosuus",
      Rivi("12", "Mäkelä Aki", "Lahden Hiihtoseura", "123456", "120,5"),
      Rivi("7", "Virta Ville", "Kouvolan Ladut", "", "118.0"),
      "",
  });
  // The result counts the lines read, not the competitors: the heading and the empty line are
  // among the 4, but two competitors are added.
  EXPECT_EQ(Lue_Yhdistetyn_Pisteet(polku.c_str(), h21_, YHDISTETTY_LISENSSILLA), 4);
  const std::vector<int> h = Jasenet(h21_);
  ASSERT_EQ(h.size(), 2u);
  EXPECT_EQ(K(h[0]).Bib, 12);
  EXPECT_EQ(Nimi(h[0]), "Mäkelä Aki");
  EXPECT_EQ(Seura(h[0]), "Lahden Hiihtoseura");
  EXPECT_EQ(Lisenssi(h[0]), "123456");
  // Both decimal marks are accepted: this one was written 120,5 and the next 118.0.
  EXPECT_FLOAT_EQ(K(h[0]).Points, 120.5f);
  EXPECT_EQ(K(h[1]).Bib, 7);
  EXPECT_EQ(Nimi(h[1]), "Virta Ville");
  // In licence mode a line without a licence still adds a competitor.
  EXPECT_EQ(Lisenssi(h[1]), "");
  EXPECT_FLOAT_EQ(K(h[1]).Points, 118.0f);
  EXPECT_EQ(sarjat[h21_].Athletes, 2);
}

TEST_F(Yhdistetty, NumerollaLoytyvaSaaPisteet) {
  Sarakkeet();
  const int k = Kilpailija_Sarjaan(h21_, 12, "Mäkelä Aki");
  // Set so that the last check can see the reading clear it.
  K(k).Flags |= TILA_EI_SPORTTIID;
  const std::string polku = Tiedosto({Rivi("12", "Mäkelä Aki", "Lahden Hiihtoseura", "", "131.5")});
  EXPECT_EQ(Lue_Yhdistetyn_Pisteet(polku.c_str(), h21_, YHDISTETTY_NUMEROLLA), 1);
  // The line must update the competitor found by bib, not add a second one with the same number.
  EXPECT_EQ(Jasenet(h21_), std::vector<int>{k});
  EXPECT_FLOAT_EQ(K(k).Points, 131.5f);
  EXPECT_EQ(K(k).Flags & TILA_EI_SPORTTIID, 0u);
}

// A file matched by licence without a bib column leaves a known competitor
// its bib, and one matched by bib without a licence column its licence.
TEST_F(Yhdistetty, LoydetynNumeroJaLisenssiJaavat) {
  Sarake("nimi", "7,25");
  Sarake("lisenssi", "54 8");
  Sarake("pisteet", "63.6");
  // In the other class on purpose: reading into H21 finds her by licence and moves her there,
  // keeping bib 105 although the file has no bib column.
  const int lisenssilla = Kilpailija_Sarjaan(d21_, 105, "Kivi Kaisa", "400");
  std::string polku = Tiedosto({Rivi("", "Kivi Kaisa", "Seura B", "400", "105,0")});
  EXPECT_EQ(Lue_Yhdistetyn_Pisteet(polku.c_str(), h21_, YHDISTETTY_LISENSSILLA), 1);
  EXPECT_EQ(K(lisenssilla).ClassID, h21_);
  EXPECT_EQ(K(lisenssilla).Bib, 105);
  EXPECT_FLOAT_EQ(K(lisenssilla).Points, 105.0f);

  // A null value removes the key, so the second half runs without a licence column. The licence
  // checked at the end can then come only from the record.
  ASSERT_TRUE(WritePrivateProfileString("COLUMNS", "lisenssi", nullptr, ini_polku));
  Sarake("numero", "1,5");
  const int numerolla = Kilpailija_Sarjaan(h21_, 12, "Mäkelä Aki", "123456");
  polku = Tiedosto({Rivi("12", "Mäkelä Aki", "Lahden Hiihtoseura", "", "131.5")});
  EXPECT_EQ(Lue_Yhdistetyn_Pisteet(polku.c_str(), h21_, YHDISTETTY_NUMEROLLA), 1);
  EXPECT_EQ(Lisenssi(numerolla), "123456");
  EXPECT_FLOAT_EQ(K(numerolla).Points, 131.5f);
}

// Every line taken counted one more competitor, also one already in the
// class or moved from another: the counts come from the competitors.
TEST_F(Yhdistetty, SarjojenMaaratKilpailijoista) {
  Sarakkeet();
  Kilpailija_Sarjaan(h21_, 1, "Aalto Aki");
  const int jo_sarjassa = Kilpailija_Sarjaan(h21_, 2, "Berg Bertil", "300");
  const int toisessa = Kilpailija_Sarjaan(d21_, 101, "Kivi Kaisa", "400");
  // Counts that agree with the competitors added so far, so that the final 4 and 0 are the work of
  // the reading.
  sarjat[h21_].Athletes = 2;
  sarjat[d21_].Athletes = 1;
  const std::string polku = Tiedosto({
      Rivi("2", "Berg Bertil", "Seura A", "300", "110,0"),
      Rivi("101", "Kivi Kaisa", "Seura B", "400", "105,0"),
      Rivi("9", "Uusi Urho", "Seura C", "500", "99,5"),
  });
  // One line for a competitor already in H21, one for a competitor in D21 and one for a new one:
  // H21 goes from 2 to 2 + 1 + 1 = 4 and D21 from 1 to 0. Adding one for each line would give 5.
  EXPECT_EQ(Lue_Yhdistetyn_Pisteet(polku.c_str(), h21_, YHDISTETTY_LISENSSILLA), 3);
  EXPECT_EQ(K(jo_sarjassa).ClassID, h21_);
  EXPECT_EQ(K(toisessa).ClassID, h21_);
  EXPECT_EQ(Jasenet(h21_).size(), 4u);
  EXPECT_EQ(sarjat[h21_].Athletes, 4);
  EXPECT_EQ(sarjat[d21_].Athletes, 0);
}

// With record sharing on, the other PCs get the new and the changed competitors.
TEST_F(Yhdistetty, MuutoksetMuilleKoneille) {
  Sarakkeet();
  const int toisessa = Kilpailija_Sarjaan(d21_, 101, "Kivi Kaisa", "400");
  const std::string polku = Tiedosto({
      Rivi("15", "Kivi Kaisa", "Seura B", "400", "105,0"),
      Rivi("9", "Uusi Urho", "Seura C", "500", "99,5"),
  });
  // Turned on only after the competitor was made, and the queue emptied, so it holds just the
  // messages of the reading.
  tietueiden_jako = true;
  Tyhjenna_Verkkojono();
  EXPECT_EQ(Lue_Yhdistetyn_Pisteet(polku.c_str(), h21_, YHDISTETTY_LISENSSILLA), 2);
  const std::vector<std::string> jono = Jonotetut_Tietuesanomat();
  ASSERT_EQ(jono.size(), 2u);
  // The update names the competitor by the old class and bib, D21 101, although the record already
  // has bib 15 and class H21: the receiving PC still knows it by the old ones.
  EXPECT_EQ(jono[0], "kilpailija Update D21 101: 98 97 99 101 109 102 111");
  // Only the start of the insert message is compared, since rfind from position 0 matches nowhere
  // else.
  EXPECT_EQ(jono[1].rfind("kilpailija Insert H21 9", 0), 0u) << jono[1];
  EXPECT_EQ(K(toisessa).Bib, 15);
}

// Each of the two gets its updates, the leader too, although the leader's gap is zero. The
// messages come in points order, all of one competitor's before the next one's.
TEST_F(Yhdistetty, MuunnosMuilleKoneille) {
  const int eka = Kilpailija_Sarjaan(h21_, 1, "Aalto Aki");
  const int toka = Kilpailija_Sarjaan(h21_, 2, "Berg Bertil");
  K(eka).Points = 120.0f;
  K(toka).Points = 118.5f;
  tietueiden_jako = true;
  Tyhjenna_Verkkojono();
  EXPECT_EQ(Muunna_Pisteet_Lahtoajoiksi(h21_, 36000000, 15, 5), 2);
  EXPECT_EQ(Jonotetut_Tietuesanomat(),
            (std::vector<std::string>{"kilpailija Update H21 1: 103 109", "kilpailija Update H21 1: 106",
                                      "kilpailija Update H21 1: 117", "kilpailija Update H21 2: 103 109",
                                      "kilpailija Update H21 2: 106", "kilpailija Update H21 2: 117"}));
}

struct Rivitapaus {
  // Length of the line without its line end.
  int merkkeja;
  const char* loppu;
  // Whether the line becomes a competitor; it is counted as read in either case.
  bool luetaan;
};

// Spells out the line end, which would be invisible or break the line in the test output.
void PrintTo(const Rivitapaus& t, std::ostream* os) {
  *os << t.merkkeja << (std::strcmp(t.loppu, "\r\n") == 0 ? " CR LF" : std::strlen(t.loppu) ? " LF" : " ei loppua");
}

class Rivinpituus : public Yhdistetty, public ::testing::WithParamInterface<Rivitapaus> {};

TEST_P(Rivinpituus, LyhytRiviOhitetaan) {
  const Rivitapaus t = GetParam();
  Sarake("numero", "1,6");
  Sarake("nimi", "8,20");
  std::string rivi = " 12345 Aalto Aki";
  // Pads the line to the wanted length; the X at the end makes the last character count even if
  // trailing blanks were dropped.
  rivi.resize(static_cast<std::size_t>(t.merkkeja), ' ');
  rivi.back() = 'X';
  const std::string polku = Polku("hypyt.dat");
  ASSERT_TRUE(Kirjoita_Tiedosto(polku, rivi + t.loppu));
  // 1 for the short line too: skipping it does not take it out of the count.
  EXPECT_EQ(Lue_Yhdistetyn_Pisteet(polku.c_str(), h21_, YHDISTETTY_UUDET), 1);
  const std::vector<int> h = Jasenet(h21_);
  ASSERT_EQ(h.size(), t.luetaan ? 1u : 0u);
  if (!t.luetaan) return;
  // The column holds 12345, but the bib is expected without its first digit.
  EXPECT_EQ(K(h[0]).Bib, 2345);
  EXPECT_EQ(Nimi(h[0]), "Aalto Aki");
}

// The limit lies between 38 and 39 characters. The carriage return is not part of the length, or
// 38 with CR LF would be read, and a last line without any line end is read like the others.
INSTANTIATE_TEST_SUITE_P(Rivit, Rivinpituus,
                         ::testing::Values(Rivitapaus{38, "\n", false}, Rivitapaus{39, "\n", true},
                                           Rivitapaus{38, "\r\n", false}, Rivitapaus{39, "\r\n", true},
                                           Rivitapaus{39, "", true}));

TEST_F(Yhdistetty, KolmenLuvunSarakeEiKelpaa) {
  // Were the first two of the three numbers used, the name would be the two characters from column
  // 1, "12".
  for (const char* avain : {"nimi", "numero", "seura"}) Sarake(avain, "1,2,3");
  const std::string polku = Tiedosto({"12345678901Kivi Kalle          Seura X              "});
  EXPECT_EQ(Lue_Yhdistetyn_Pisteet(polku.c_str(), h21_, YHDISTETTY_UUDET), 1);
  const std::vector<int> h = Jasenet(h21_);
  ASSERT_EQ(h.size(), 1u);
  // The name at its default place (12, 20); no bib, no club.
  EXPECT_EQ(Nimi(h[0]), "Kivi Kalle");
  EXPECT_EQ(K(h[0]).Bib, 0);
  EXPECT_EQ(Seura(h[0]), "");
}

// Columns past the line end at the line; a licence column longer than the
// field reads the field's 8 characters.
TEST_F(Yhdistetty, SarakkeetRajataanRiviinJaKenttaan) {
  // The line has 45 characters. The name could take the 33 from column 13 on, but its field holds
  // 32, so the final 5 is left out. The club from column 40 gets the 6 that remain, and the points
  // from column 42 read 98,5.
  Sarake("lisenssi", "1,20");
  Sarake("nimi", "13,60");
  Sarake("seura", "40,80");
  Sarake("pisteet", "42,80");
  const std::string polku = Tiedosto({"12345678901 Aalto Aki Antero Aapeli Ahti 98,5", "1 Ei lue"});
  // The second line is too short to be taken, but it is counted.
  EXPECT_EQ(Lue_Yhdistetyn_Pisteet(polku.c_str(), h21_, YHDISTETTY_UUDET), 2);
  const std::vector<int> h = Jasenet(h21_);
  ASSERT_EQ(h.size(), 1u);
  EXPECT_EQ(Lisenssi(h[0]), "12345678");
  EXPECT_EQ(Nimi(h[0]), "Aalto Aki Antero Aapeli Ahti 98,");
  EXPECT_EQ(Seura(h[0]), "i 98,5");
  EXPECT_FLOAT_EQ(K(h[0]).Points, 98.5f);
}

TEST_F(Yhdistetty, PuuttuvaTiedosto) {
  // -1 keeps a file that cannot be opened apart from an empty one, where the count of lines would
  // be 0.
  EXPECT_EQ(Lue_Yhdistetyn_Pisteet(Polku("ei_ole.dat").c_str(), h21_, YHDISTETTY_UUDET), -1);
}

// ---- Points to start times -----------------------------------------------------------------

struct Muunnostapaus {
  // Points that are worth one minute at the start. The gap in seconds is (karki - pisteet) * 60 /
  // kerroin.
  double kerroin;
  float karki;
  float pisteet;
  std::int32_t ero;  // ms
};

void PrintTo(const Muunnostapaus& t, std::ostream* os) {
  *os << "k " << t.kerroin << ": " << t.karki << " / " << t.pisteet;
}

class Pisteista_Lahtoajat : public Yhdistetty, public ::testing::WithParamInterface<Muunnostapaus> {};

TEST_P(Pisteista_Lahtoajat, EroPyoristetaanSekunneiksi) {
  const Muunnostapaus t = GetParam();
  // The one behind is added first and so has the lower slot: the order must come from the points,
  // not from the slots.
  const int toka = Kilpailija_Sarjaan(h21_, 2, "Berg Bertil");
  const int eka = Kilpailija_Sarjaan(h21_, 1, "Aalto Aki");
  K(eka).Points = t.karki;
  K(toka).Points = t.pisteet;
  EXPECT_EQ(Muunna_Pisteet_Lahtoajoiksi(h21_, 36000000, t.kerroin, 5), 2);
  // Penalty gets the gap to the leader and Starttime the first start plus that gap, both in ms.
  EXPECT_EQ(K(eka).Penalty, 0);
  EXPECT_EQ(K(eka).Starttime, 36000000u);
  EXPECT_EQ(K(toka).Penalty, t.ero);
  EXPECT_EQ(K(toka).Starttime, static_cast<std::uint32_t>(36000000 + t.ero));
}

// 1.5 points at 15 a minute is 6 s. 9.9 points gives 39.6 s, rounded up to 40, and 1 point at 7 a
// minute 8.57 s, rounded to 9. Equal points give no gap.
INSTANTIATE_TEST_SUITE_P(Kertoimet, Pisteista_Lahtoajat,
                         ::testing::Values(Muunnostapaus{15, 120.0f, 118.5f, 6000},
                                           Muunnostapaus{15, 120.0f, 110.1f, 40000},
                                           Muunnostapaus{7, 100.0f, 99.0f, 9000},
                                           Muunnostapaus{15, 120.0f, 120.0f, 0}));

// A points column read as a huge number puts its competitor last, not first.
TEST_F(Yhdistetty, SuuriPisteeroViimeiseksi) {
  const int eka = Kilpailija_Sarjaan(h21_, 1, "Aalto Aki");
  const int toka = Kilpailija_Sarjaan(h21_, 2, "Berg Bertil");
  K(eka).Points = 1e30f;
  K(toka).Points = 0.0f;
  EXPECT_EQ(Muunna_Pisteet_Lahtoajoiksi(h21_, 36000000, 15, 5), 2);
  EXPECT_EQ(K(eka).Penalty, 0);
  // The gap, about 4e33 ms, does not fit 32 bits. It is held at the largest signed value; a
  // wrapped one could turn negative and start this competitor ahead of the leader.
  EXPECT_EQ(K(toka).Penalty, 2147483647);
}

// ---- The dialog ------------------------------------------------------------------------

TEST_F(Yhdistetty, DialogiAlkaaAsetuksista) {
  // The folder is written without a closing separator; the dialog must add one before the file
  // pattern.
  ASSERT_TRUE(WritePrivateProfileString("Yhdistetty", "Kansio", "/data/hypyt", ini_polku));
  ASSERT_TRUE(WritePrivateProfileString("Yhdistetty", "kerroin", "12", ini_polku));
  // Slot 0 is the race's common record. Its first start, 9.30 and half a second, is shown without
  // the fraction.
  sarjat[0].Firststart = 34200500;
  Karsinat = 4;
  Tarkkuus = '?';
  Avaa([&](HWND d) {
    EXPECT_EQ(Ruudun_Teksti(d, YHD_POLKU), "/data/hypyt/*.dat");
    // The first class is preselected.
    EXPECT_EQ(Valitun_Kohteen_Data(GetDlgItem(d, YHD_SARJA)), h21_);
    EXPECT_EQ(IsDlgButtonChecked(d, YHD_LISENSSILLA), BST_CHECKED);
    EXPECT_EQ(Ruudun_Teksti(d, YHD_PORTTEJA), "4");
    EXPECT_EQ(Ruudun_Teksti(d, YHD_KERROIN), "12");
    EXPECT_EQ(Ruudun_Teksti(d, YHD_ENSIMMAINEN), "9.30.00");
    EXPECT_EQ(IsDlgButtonChecked(d, YHD_SEKUNNIT + 2), BST_CHECKED);
    pftest::Click(d, IDOK);
  });
  // The checks stand inside the script, so they would pass unseen if the dialog had not opened.
  EXPECT_EQ(pftest::OpenedDialogs(), std::vector<std::string>{"YHDISTETTY"});
}

TEST_F(Yhdistetty, OletuskansioJaKerroin) {
  Avaa([&](HWND d) {
    EXPECT_EQ(Ruudun_Teksti(d, YHD_POLKU), std::string(kansio) + "*.dat");
    EXPECT_EQ(Ruudun_Teksti(d, YHD_KERROIN), "15");
    // The class's first start at the chosen precision.
    sarjat[d21_].Firststart = 39600000;
    // The precision is chosen before the class, because the first start is written in the field
    // when the class changes. 39600000 ms is 11 h, shown here with tenths.
    pftest::Click(d, YHD_SEKUNNIT + 1);
    pftest::ChooseComboItem(d, YHD_SARJA, 1);
    EXPECT_EQ(Ruudun_Teksti(d, YHD_ENSIMMAINEN), "11.00.00,0");
  });
}

TEST_F(Yhdistetty, EtsiTiedostoaKysyyPolun) {
  pftest::ScriptedResponder vastaaja;
  // The answer is queued before the dialog opens; the file prompt inside the dialog takes it in
  // place of the user.
  vastaaja.QueueFile(Polku("mäki.txt"));
  Avaa([&](HWND d) {
    pftest::Click(d, YHD_ETSI);
    EXPECT_EQ(Ruudun_Teksti(d, YHD_POLKU), Polku("mäki.txt"));
  });
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].kind, PromptKind::OpenFile);
  EXPECT_EQ(vastaaja.shown[0].caption, "Mistä txt haetaan");
}

TEST_F(Yhdistetty, AvaamatonTiedostoKerrotaanPolulla) {
  pftest::ScriptedResponder vastaaja;
  const std::string polku = Polku("ei_ole.dat");
  Avaa([&](HWND d) {
    SetDlgItemText(d, YHD_POLKU, polku.c_str());
    pftest::Click(d, YHD_LISAA);
    // No line count is shown when nothing was read, and the box names the path that failed.
    EXPECT_EQ(Ruudun_Teksti(d, YHD_TILA), "");
  });
  ASSERT_EQ(vastaaja.Texts(), std::vector<std::string>{"Tiedostoa ei voitu avata:\n" + polku});
  EXPECT_EQ(vastaaja.shown[0].caption, "Yhdistetty");
  EXPECT_TRUE(Jasenet(h21_).empty());
}

TEST_F(Yhdistetty, LisaysNayttaaLuetutRivit) {
  Sarakkeet();
  sarjat[h21_].Firststart = 36000000;
  const std::string polku = Tiedosto({
      "Yhdistetty, mäkiosuus",
      Rivi("12", "Mäkelä Aki", "Lahden Hiihtoseura", "123456", "120,5"),
      Rivi("7", "Virta Ville", "Kouvolan Ladut", "", "118.0"),
  });
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    // Emptied so that the check after the reading shows the field filled again from the class's
    // first start: 36000000 ms is 10.00.00,0.
    SetDlgItemText(d, YHD_ENSIMMAINEN, "");
    SetDlgItemText(d, YHD_POLKU, polku.c_str());
    pftest::Click(d, YHD_UUDET);
    pftest::Click(d, YHD_LISAA);
    // Three lines with the heading, but two competitors.
    EXPECT_EQ(Ruudun_Teksti(d, YHD_TILA), "Luettu rivejä 3 kpl");
    EXPECT_EQ(Ruudun_Teksti(d, YHD_ENSIMMAINEN), "10.00.00,0");
  });
  EXPECT_TRUE(vastaaja.shown.empty());
  EXPECT_EQ(Jasenet(h21_).size(), 2u);
}

// Gates in points order, equal points starting together.
TEST_F(Yhdistetty, MuunnosAsettaaLahtoajatJaPortit) {
  const float pisteet[] = {110.0f, 130.0f, 125.0f, 100.0f, 125.0f, 120.0f};
  std::vector<int> k;
  for (int i = 0; i < 6; ++i) {
    k.push_back(Kilpailija_Sarjaan(h21_, i + 1, "Hyppääjä"));
    K(k.back()).Points = pisteet[i];
  }
  // Differs from the 3 typed in the dialog, so the check after closing shows that the dialog's
  // value was stored.
  Karsinat = 5;
  Avaa([&](HWND d) {
    SetDlgItemText(d, YHD_PORTTEJA, "3");
    SetDlgItemText(d, YHD_KERROIN, "15");
    pftest::Click(d, YHD_SEKUNNIT);
    // Typed after the precision is chosen, and before the conversion reads it. It is 36000000 ms.
    SetDlgItemText(d, YHD_ENSIMMAINEN, "10.00.00");
    pftest::Click(d, YHD_MUUNNA);
    pftest::Click(d, IDOK);
  });
  EXPECT_EQ(Karsinat, 3);
  // Points order: 130, 125, 125, 120, 110, 100.
  const int jarjestys[] = {1, 2, 4, 5, 0, 3};
  // 15 points are a minute, so each point behind 130 costs 4 s: 125 starts 20 s after, 120 40 s,
  // 110 80 s and 100 120 s.
  const std::uint32_t lahdot[] = {36000000, 36020000, 36020000, 36040000, 36080000, 36120000};
  for (int i = 0; i < 6; ++i) {
    const Kilpailija& kk = K(k[static_cast<std::size_t>(jarjestys[i])]);
    SCOPED_TRACE(i);
    EXPECT_EQ(kk.Starttime, lahdot[i]);
    EXPECT_EQ(kk.Penalty, static_cast<std::int32_t>(lahdot[i] - 36000000));
    // Gates go round 1, 2, 3 in points order. The two with 125 points start at the same time but
    // from gates 2 and 3.
    EXPECT_EQ(kk.Lane, i % 3 + 1);
  }
}

TEST_F(Yhdistetty, PistearvoPuuttuu) {
  const int k = Kilpailija_Sarjaan(h21_, 1, "Aalto Aki");
  K(k).Points = 100;
  K(k).Starttime = 123;
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    // A zero would be the divisor of the gap. It must be refused with a box before any competitor
    // is touched, which the start time of 123 shows.
    SetDlgItemText(d, YHD_KERROIN, "0");
    pftest::Click(d, YHD_MUUNNA);
  });
  ASSERT_EQ(vastaaja.Texts(), std::vector<std::string>{"Pistearvo puuttuu"});
  EXPECT_EQ(vastaaja.shown[0].caption, "Virhe");
  EXPECT_EQ(K(k).Starttime, 123u);
}

TEST_F(Yhdistetty, KuvaDialogista) {
  Sarakkeet();
  const std::string polku = Tiedosto({
      Rivi("12", "Mäkelä Aki", "Lahden Hiihtoseura", "123456", "120,5"),
      Rivi("7", "Virta Ville", "Kouvolan Ladut", "223344", "118.0"),
      Rivi("31", "Nieminen Niko", "Puijon Hiihtoseura", "334455", "112,5"),
  });
  sarjat[h21_].Firststart = 43200000;
  Avaa([&](HWND d) {
    SetDlgItemText(d, YHD_POLKU, polku.c_str());
    pftest::Click(d, YHD_LISAA);
    // Checks only that a picture was made; what it shows is for a person to look at.
    EXPECT_FALSE(pftest::SavePicture(d, "yhdistetty").empty());
  });
}

// ---- The combined list ----------------------------------------------------------------

class YhdistettyLista : public Yhdistetty {
 protected:
  void SetUp() override {
    Yhdistetty::SetUp();
    // As in the base class: a fatal failure in Yhdistetty::SetUp would not stop this one by
    // itself.
    ASSERT_FALSE(HasFatalFailure());
    sarjat[h21_].Precision = '>';
    tiedosto_ = Polku("tuloste.txt");
  }
  // Puts in a finished result as the list needs it: total time, start gap (hyvitys) and rank are
  // set directly, not calculated. A total time of 0 means the competitor is still without a
  // result.
  int Tulos(int numero, const char* nimi, const char* seura, float pisteet, std::int32_t tulos,
            std::int32_t hyvitys, int sija) {
    const int k = Kilpailija_Sarjaan(h21_, numero, nimi);
    Kopioi_Teksti_Kenttaan(K(k).Clubname, seura, sizeof K(k).Clubname);
    K(k).Points = pisteet;
    K(k).Totaltime = tulos;
    K(k).Penalty = hyvitys;
    K(k).Rank = static_cast<std::int16_t>(sija);
    return k;
  }
  void Kilpailijat() {
    // The second in rank is added first, so a list printed in slot order would fail. The last two
    // have no time and make up the pending count of 2.
    b_ = Tulos(7, "Virta Ville", "Kouvolan Ladut", 118.5f, 1803000, 6000, 2);
    a_ = Tulos(12, "Mäkelä Aki", "Lahden Hiihtoseura", 120.0f, 1800000, 0, 1);
    Tulos(31, "Nieminen Niko", "Puijon Hiihtoseura", 112.5f, 0, 30000, 0);
    Tulos(32, "Ojala Olli", "Puijon Hiihtoseura", 100.0f, 0, 80000, 0);
  }
  std::vector<std::string> Tulostetut() {
    // The print file is still open for writing; without the flush its last lines could be missing
    // from what is read.
    if (tulostustiedosto) std::fflush(tulostustiedosto);
    return Jaa_Riveiksi(Lue_Tiedosto(tiedosto_));
  }
  // Gives the number of lines when the line is not found, so callers compare the result with
  // size() before using it as an index.
  static std::size_t Kohta(const std::vector<std::string>& rivit, const std::string& rivi) {
    return static_cast<std::size_t>(std::find(rivit.begin(), rivit.end(), rivi) - rivit.begin());
  }

  std::string tiedosto_;
  int a_ = -1;
  int b_ = -1;
};

TEST_F(YhdistettyLista, KaksiRiviaJaKeskenerainenSarja) {
  Kilpailijat();
  ASSERT_EQ(Aseta_Kilpailijan_Kommentti(b_, "Kaatui laskussa"), 1);
  Aloita_Tulostus_Tiedostoon(tiedosto_);
  int ehdotettu = -1;
  // The class dialog comes up twice: the first is accepted and prints H21, the second offers the
  // next class, D21, and cancelling it ends the printing. The scripts are used in the order they
  // are registered.
  pftest::OnDialog("SARJA_VALINTA", [&](HWND d) {
    EXPECT_EQ(Valitun_Kohteen_Data(GetDlgItem(d, SARJAVALINTA_LISTA)), h21_);
    pftest::Click(d, IDOK);
  });
  pftest::OnDialog("SARJA_VALINTA", [&](HWND d) {
    ehdotettu = Valitun_Kohteen_Data(GetDlgItem(d, SARJAVALINTA_LISTA));
    pftest::Click(d, IDCANCEL);
  });
  EXPECT_EQ(Tulosta_Yhdistetty(paaikkuna), 0);
  EXPECT_EQ(ehdotettu, d21_);
  const std::vector<std::string> rivit = Tulostetut();

  const std::string a1 = Sarakerivi({{0, "  1."}, {5, "Mäkelä Aki"}, {30, "Lahden Hiihtoseura"}, {60, "30.00,0"}, {74, "0,0"}});
  // The second line has the points and the course time, each with its own rank. The course time is
  // the total less the start gap: 30.00,0 - 0 for Mäkelä and 30.03,0 - 6 s = 29.57,0 for Virta,
  // who is thus second in points but first on the course.
  const std::string a2 = Sarakerivi({{47, "120.0"}, {52, "( 1.)"}, {60, "30.00,0"}, {67, "( 2.)"}});
  const std::string b1 = Sarakerivi({{0, "  2."}, {5, "Virta Ville"}, {30, "Kouvolan Ladut"}, {60, "30.03,0"}, {74, "3,0"}});
  const std::string b2 = Sarakerivi({{47, "118.5"}, {52, "( 2.)"}, {60, "29.57,0"}, {67, "( 1.)"}});
  const std::size_t a = Kohta(rivit, a1);
  // Covers the three lines indexed below, and fails here if the first line was not found.
  ASSERT_LT(a + 3, rivit.size());
  EXPECT_EQ(rivit[a + 1], a2);
  EXPECT_EQ(rivit[a + 2], b1);
  EXPECT_EQ(rivit[a + 3], b2);
  // The notes after the competitor's lines, then the pending count.
  const auto huomautus = std::find_if(rivit.begin(), rivit.end(),
                                      [](const std::string& r) { return r.find("Kaatui laskussa") != std::string::npos; });
  ASSERT_NE(huomautus, rivit.end());
  EXPECT_GT(static_cast<std::size_t>(huomautus - rivit.begin()), a + 3);
  const std::size_t kesken = Kohta(rivit, " Sarja on kesken, puuttuu   2 Kpl");
  ASSERT_LT(kesken, rivit.size());
  EXPECT_GT(kesken, static_cast<std::size_t>(huomautus - rivit.begin()));
  // Those without a result are not listed.
  for (const std::string& r : rivit) EXPECT_EQ(r.find("Nieminen"), std::string::npos) << r;
}

TEST_F(YhdistettyLista, TilaryhmatJaHylatytPois) {
  Kilpailijat();
  Tulostus_Keskeytykset = 1;
  // Both added competitors have better total times than the ranked two, so a list going by time
  // alone would put them on top.
  const int h = Tulos(40, "Hylätty Hannu", "Seura H", 90.0f, 1790000, 0, 0);
  K(h).Flags |= TILA_EI_LOPPUTULOSTA | TILA_DSQ;
  const int r = Tulos(41, "Viimeinen Veikko", "Seura R", 80.0f, 1700000, 0, 3);
  K(r).Flags |= TILA_RAL;
  Aloita_Tulostus_Tiedostoon(tiedosto_);
  pftest::OnDialog("SARJA_VALINTA", [&](HWND d) { pftest::Click(d, IDOK); });
  pftest::OnDialog("SARJA_VALINTA", [&](HWND d) { pftest::Click(d, IDCANCEL); });
  EXPECT_EQ(Tulosta_Yhdistetty(paaikkuna), 0);
  const std::vector<std::string> rivit = Tulostetut();
  // Only the disqualified one is counted here, and the pending count stays at 2.
  const std::size_t hylatyt = Kohta(rivit, " Hylättyjä   1");
  ASSERT_LT(hylatyt, rivit.size());
  EXPECT_GT(hylatyt, Kohta(rivit, " Sarja on kesken, puuttuu   2 Kpl"));
  // Neither has the two lines of the ranked.
  for (const std::string& rivi : rivit) {
    if (rivi.compare(0, 4, "  3.") == 0 || rivi.find("Hylätty Hannu") == 5) ADD_FAILURE() << rivi;
  }
}

// A credit at the far end of the time range neither wraps the course time
// nor stops the list.
TEST_F(YhdistettyLista, AarimmainenHyvitys) {
  // Total less credit is 1800000 + 2147483647, more than a signed 32-bit number holds.
  Tulos(12, "Mäkelä Aki", "Lahden Hiihtoseura", 120.0f, 1800000, -2147483647, 1);
  Aloita_Tulostus_Tiedostoon(tiedosto_);
  pftest::OnDialog("SARJA_VALINTA", [&](HWND d) { pftest::Click(d, IDOK); });
  pftest::OnDialog("SARJA_VALINTA", [&](HWND d) { pftest::Click(d, IDCANCEL); });
  EXPECT_EQ(Tulosta_Yhdistetty(paaikkuna), 0);
  const std::vector<std::string> rivit = Tulostetut();
  const std::size_t a = Kohta(rivit, Sarakerivi({{0, "  1."}, {5, "Mäkelä Aki"}, {30, "Lahden Hiihtoseura"},
                                                  {60, "30.00,0"}, {74, "0,0"}}));
  ASSERT_LT(a + 1, rivit.size());
  // The course time is held at 2147483647 ms, which is 596 h 31 min 23.6 s. Its 11 characters end
  // in the same column as a short time, so they start earlier and cover the closing bracket of the
  // points rank.
  EXPECT_EQ(rivit[a + 1], Sarakerivi({{47, "120.0( 1.596.31.23,6( 1.)"}}));
}

TEST_F(YhdistettyLista, EiKilpailijaa) {
  char rivi[81] = "";
  // Slot -1 has no competitor; the row function must answer 1 without looking it up in the table.
  EXPECT_EQ(Tulosta_Yhdistetty_Rivi(rivi, -1, 0, 0, 0), 1);
}

TEST_F(YhdistettyLista, KomentoKysyySarjan) {
  pftest::OnDialog("SARJA_VALINTA", [&](HWND d) { pftest::Click(d, IDCANCEL); });
  // Cancelling the class dialog at once ends the command with nothing printed, and the dialog is
  // not offered again.
  EXPECT_EQ(CmdYhdistettyLista(paaikkuna, 40052, 0, 0), 0);
  EXPECT_EQ(pftest::OpenedDialogs(), std::vector<std::string>{"SARJA_VALINTA"});
}

// On the layer's PDF printer: a picture of the sheet.
TEST_F(YhdistettyLista, KuvaTulosteesta) {
  Kilpailijat();
  Vaihda_Tulostuskohde(EI_TULOSTETA);
  // PD_RETURNDEFAULT takes the default printer without showing the print dialog, so no answer
  // needs to be queued for it.
  ASSERT_EQ(Valitse_Kirjoitin(PD_RETURNDEFAULT), 1);
  pftest::ScriptedResponder vastaaja;
  // The PDF printer asks for the file to write to; the queued path answers that.
  vastaaja.QueueFile(Polku("yhdistetty.pdf"));
  pftest::OnDialog("SARJA_VALINTA", [&](HWND d) { pftest::Click(d, IDOK); });
  pftest::OnDialog("SARJA_VALINTA", [&](HWND d) { pftest::Click(d, IDCANCEL); });
  EXPECT_EQ(Tulosta_Yhdistetty(paaikkuna), 0);
  // Must hold before sheet 1 is read below.
  ASSERT_GE(pftest::PrintedSheets(), 1);
  const auto arkki = pftest::PrintedSheet(1);
  // The sheet is a set of separate texts, so the name is searched for in each of them.
  EXPECT_TRUE(std::any_of(arkki.begin(), arkki.end(), [](const pftest::PrintedText& t) {
    return t.text.find("Mäkelä Aki") != std::string::npos;
  }));
  EXPECT_FALSE(pftest::SavePrintedSheet(1, "yhdistetty_lista").empty());
}

}  // namespace
