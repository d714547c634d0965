// The start-list dialog LAHTO_LISTAT driven for real, its printouts read
// back from the print file.
#include "frame/lahtolistadialogi.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "classes/valintadialogit.h"
#include "frame/komennot.h"
#include "frame/tilarivi.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/listaasetukset.h"
#include "racedata/rivimallit.h"
#include "racedata/sarja.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tulostus.h"
#include "results/sivuotsikot.h"
#include "support/asetusarkki_testi.h"
#include "support/testikansio.h"
#include "support/tietuesanomat.h"

namespace {

// Leaves each message to default handling; the main window only has to exist as the owner of the
// dialogs.
LRESULT Ikkunaproseduuri(HWND h, UINT msg, WPARAM w, LPARAM l) { return DefWindowProc(h, msg, w, l); }

// Text longer than 127 characters is cut to fit the buffer, and the zeroed buffer gives an empty
// string when the control yields nothing.
std::string Teksti(HWND d, int id) {
  char t[128] = {};
  GetDlgItemText(d, id, t, sizeof t);
  return t;
}

// Fixture that runs the modal dialog against one test class, H21, with printing directed to a file
// in the test folder. Settings live in globals, so SetUp copies them before fixing known values
// and TearDown puts them back. A test adds starters with Uusi, drives the dialog through Aja, and
// then reads the printout with Rivit or Riveja.
class LahtoListat : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    karsinat_ = Karsinat;
    rinnan_ = Karsinatulostus;
    yhteen_ = Yhteen;
    dns_ = DNS;
    rivikatko_ = Rivikatko;
    sivunvaihto_ = Sivunvaihto;
    malli_ = Startlistmodel;
    // The copies are taken before the assignments below; the other way round, TearDown would
    // restore the test values into the globals.
    std::memcpy(jarjestys_, SequenceInfo, sizeof jarjestys_);
    Karsinat = 5;
    Karsinatulostus = 0;
    Yhteen = 0;
    DNS = 0;
    Rivikatko = 0;
    Sivunvaihto = 0;
    Startlistmodel = 1;
    // Key 103 sorts by start time and 97 by bib, so the start lists run by time first and by bib
    // within equal times.
    SequenceInfo[0] = 103;
    SequenceInfo[1] = 97;
    SequenceInfo[2] = 0;
    tietueiden_jako = false;
    Tyhjenna_Verkkojono();
    ei_sivun_aikaleimaa = true;
    paaikkuna = Luo_Testi_Ikkuna("LahtoListatPaaikkuna", Ikkunaproseduuri, "Vantra", 800, 600);
    // A failed ASSERT here skips the test body but still runs TearDown, which therefore has to
    // cope with a half-built fixture.
    ASSERT_NE(paaikkuna, nullptr);
    Rekisteroi_Lahtolistadialogi();
    Rekisteroi_Valintadialogit();
    sarja_ = Tee_Testisarja("H21");
    ASSERT_GT(sarja_, 0);
    Kopioi_Teksti_Kenttaan(S().Classname, "Miehet", sizeof S().Classname);
    // Start times are milliseconds from midnight: 36000000 / 3600000 = 10, so 10:00:00, and the
    // last start is 60000 ms later at 10:01:00. The interval, by contrast, is in seconds.
    S().Firststart = 36000000;
    S().Laststart = 36060000;
    S().Interval = 30;
    S().FirstBib = 1;
    S().Startplace = 'A';
    tiedosto_ = Polku("lahtolistat.txt");
    Sivu = Vaihda_Tulostuskohde(TULOSTUSTIEDOSTOON);
    Sivu = 64;
    // Binary mode keeps the C library from translating line ends, so the "\r\n" set below reaches
    // the file as it is.
    tulostustiedosto = std::fopen(tiedosto_.c_str(), "wb");
    ASSERT_NE(tulostustiedosto, nullptr);
    // Three bytes take the closing zero along; the length on the next line counts just the two
    // visible to the printer.
    std::memcpy(rivinloppu, "\r\n", 3);
    rivinlopun_pituus = 2;
    // Puts printing partway down a page instead of at EI_ARKKIA; the full printouts compared
    // further down accordingly begin with a form feed.
    tulostusrivi = 10;
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    Vaihda_Tulostuskohde(EI_TULOSTETA);
    Nollaa_Tulostintila();
    Vaihda_Tulostuskohde(EI_TULOSTETA);
    Sivu = 64;
    tulostusrivi = EI_ARKKIA;
    ei_sivun_aikaleimaa = false;
    tietueiden_jako = false;
    Tyhjenna_Verkkojono();
    // The window may be missing if SetUp stopped early.
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    Karsinat = karsinat_;
    Karsinatulostus = rinnan_;
    Yhteen = yhteen_;
    DNS = dns_;
    Rivikatko = rivikatko_;
    Sivunvaihto = sivunvaihto_;
    Startlistmodel = malli_;
    std::memcpy(SequenceInfo, jarjestys_, sizeof jarjestys_);
    // The base class is torn down last, mirroring SetUp, which calls it first.
    Kisatesti::TearDown();
  }
  // Looks the class up anew at each call through sarja_. Before SetUp has created the class this
  // would be entry 0, which is not the test class.
  Sarja& S() { return sarjat[sarja_]; }
  // Adds a starter directly to the data: start time in milliseconds, lane narrowed to eight bits,
  // and the class's athlete count raised by hand. Gives the competitor's index, or -1 on failure.
  std::int16_t Uusi(int sarja, int numero, std::uint32_t lahto, int portti = 0) {
    const int k = Lisaa_Kilpailija(sarja, numero, "Aalto Antti", 0);
    // ASSERT cannot be used in a function that returns a value, so the failure is recorded here
    // and the next line keeps a negative index from being used.
    EXPECT_GE(k, 0);
    if (k < 0) return -1;
    Kilpailija* kilpailija = Kilpailija_Paikassa(k);
    kilpailija->Starttime = lahto;
    kilpailija->Lane = static_cast<std::uint8_t>(portti);
    ++sarjat[sarja].Athletes;
    return static_cast<std::int16_t>(k);
  }
  // Opens the dialog on the class, runs the script and closes it.
  void Aja(const std::function<void(HWND)>& skripti) {
    valittu_sarja = static_cast<std::int16_t>(sarja_);
    // The script must be registered before the dialog opens, because DialogBoxParam blocks until
    // the dialog ends. The click on LL_VALMIS comes last for the same reason: without it the call
    // would not return. Capturing by reference works since skripti outlives that blocking call.
    pftest::OnDialog("LAHTO_LISTAT", [&](HWND d) {
      skripti(d);
      pftest::Click(d, LL_VALMIS);
    });
    DialogBoxParam(GetModuleHandle(nullptr), "LAHTO_LISTAT", paaikkuna, DlgLahtoListat, 0);
  }
  std::vector<std::string> Rivit() {
    // The print file is still open for writing, so buffered text has to be flushed before the file
    // is read by name.
    if (tulostustiedosto) std::fflush(tulostustiedosto);
    return Jaa_Riveiksi(Lue_Tiedosto(tiedosto_));
  }
  // Counts lines beginning with alku. A line shorter than alku compares unequal and is not
  // counted. The file is read again at each call, so the count covers what has been printed so
  // far.
  int Riveja(const std::string& alku) {
    int n = 0;
    for (const auto& r : Rivit()) n += r.compare(0, alku.size(), alku) == 0;
    return n;
  }

  int sarja_ = 0;
  std::string tiedosto_;
  std::uint8_t karsinat_ = 0, malli_ = 0;
  unsigned char rinnan_ = 0, yhteen_ = 0, dns_ = 0, rivikatko_ = 0, sivunvaihto_ = 0;
  // The size of this array decides how much of SequenceInfo is saved and restored: three keys of
  // two bytes.
  std::int16_t jarjestys_[3] = {};
};

TEST_F(LahtoListat, AvattaessaKentatJaEnsimmainenNumeroTallentuvanaMuutoksena) {
  // Bib 25 is entered first and also starts first, so the expected 20 can only come from looking
  // for the smallest bib, not from entry or start order.
  Uusi(sarja_, 25, 36000000);
  Uusi(sarja_, 20, 36030000);
  tietueiden_jako = true;
  // Queue, change bit and counter are reset or noted after the starters are added, so whatever
  // shows up later was caused by opening and closing the dialog.
  Tyhjenna_Verkkojono();
  if (muutetut_sarjat != nullptr) Nollaa_Bitti(muutetut_sarjat, sarja_);
  const std::uint32_t muutokset = muutoslaskuri;
  Karsinat = 7;
  Karsinatulostus = 1;
  std::vector<std::string> kentat;
  Aja([&](HWND d) {
    for (int id : {LL_KARSINAT, LL_LAHTOPAIKKA, LL_ENSIMMAINEN_AIKA, LL_VIIMEINEN_AIKA, LL_ENSIMMAINEN_NRO,
                   LL_VIIMEINEN_NRO, LL_LAHTOVALI})
      kentat.push_back(Teksti(d, id));
    kentat.push_back(std::to_string(IsDlgButtonChecked(d, LL_RINNAN)));
    kentat.push_back(std::to_string(IsDlgButtonChecked(d, LL_TYHJAT_AJAT)));
    EXPECT_FALSE(pftest::SavePicture(d, "lahto_listat").empty());
  });
  // In the order read above: 7 comes from Karsinat, the times and interval from the class, 20 and
  // 25 from the starters. The last two are check boxes, the parallel one following Karsinatulostus
  // and the empty-times one being ticked on opening.
  const std::vector<std::string> odotettu = {"7", "A", "10:00:00", "10:01:00", "20", "25", "30", "1", "1"};
  EXPECT_EQ(kentat, odotettu);
  // The class held 1 before; the dialog writes the found bib back without any field being edited,
  // and the change is marked, counted and queued like an ordinary one.
  EXPECT_EQ(S().FirstBib, 20);
  ASSERT_NE(muutetut_sarjat, nullptr);
  EXPECT_NE(Testaa_Bitti(muutetut_sarjat, sarja_), 0);
  EXPECT_GT(muutoslaskuri, muutokset);
  const std::vector<std::string> sanomat = {"sarja Update H21: 73"};
  EXPECT_EQ(Jonotetut_Tietuesanomat(), sanomat);
}

TEST_F(LahtoListat, IlmanListattuaSarjaaKilpailunOtsikkoaEiMuuteta) {
  Uusi(sarja_, 25, 36000000);
  sarjat[0].FirstBib = 900;
  tietueiden_jako = true;
  Tyhjenna_Verkkojono();
  const std::uint32_t muutokset = muutoslaskuri;
  // Aja would select the test class, so this test opens the dialog itself with class 0 selected.
  // Although a starter with bib 25 exists, the 900 in entry 0 must survive, the field must stay
  // empty and nothing may be queued.
  valittu_sarja = 0;
  std::string ensimmainen = "?";
  pftest::OnDialog("LAHTO_LISTAT", [&](HWND d) {
    ensimmainen = Teksti(d, LL_ENSIMMAINEN_NRO);
    pftest::Click(d, LL_VALMIS);
  });
  DialogBoxParam(GetModuleHandle(nullptr), "LAHTO_LISTAT", paaikkuna, DlgLahtoListat, 0);
  EXPECT_EQ(sarjat[0].FirstBib, 900);
  EXPECT_EQ(ensimmainen, "");
  EXPECT_EQ(muutoslaskuri, muutokset);
  EXPECT_TRUE(Jonotetut_Tietuesanomat().empty());
}

TEST_F(LahtoListat, AloittajanListaTyhjinePaikkoineen) {
  Uusi(sarja_, 5, 36000000);
  Uusi(sarja_, 6, 36001000);
  Uusi(sarja_, 9, 36063000);  // exactly 3 s from the 10:01:00 slot
  std::string tulos;
  Aja([&](HWND d) {
    pftest::TypeText(d, LL_ENSIMMAINEN_AIKA, "10:00:00");
    pftest::TypeText(d, LL_VIIMEINEN_AIKA, "10:01:00");
    pftest::TypeText(d, LL_LAHTOVALI, "30");
    pftest::Click(d, LL_AIKAVALI);
    tulos = Teksti(d, LL_TULOS);
  });
  EXPECT_EQ(tulos, "Tehty rivejä 2 kpl");
  // With a 30 s interval the slots are 10:00:00, 10:00:30 and 10:01:00. Bib 5 fills the first, bib
  // 6 prints at its own time 10:00:01, and the two unfilled slots continue the numbering from 6
  // with 7 and 8. Bib 9 at 10:01:03 lies past the last time, so it is left out and does not fill
  // the 10:01:00 slot either.
  EXPECT_EQ(Riveja("10.00.00"), 1);
  EXPECT_EQ(Riveja("10.00.01"), 1);
  EXPECT_EQ(Riveja("10.00.30                         7"), 1);
  EXPECT_EQ(Riveja("10.01.00                         8"), 1);
  EXPECT_EQ(Riveja("10.01.03"), 0);
}

TEST_F(LahtoListat, Karsinalistat) {
  struct Tapaus {
    const char* karsinoita;
    unsigned char rinnan;
    int karsinat;
    const char* tulos;
    int erottimia;
  };
  // A typed 300 is held to 250. Printed one after another, the heats themselves are counted, each
  // with one separator line: two starters in three heats still give 3. In parallel mode the
  // reported count is 0 and there are no such separators.
  const Tapaus tapaukset[] = {
      {"300", 0, 250, "Tehty rivejä 250 kpl", 250},
      {"3", 1, 3, "Tehty rivejä 0 kpl", 0},
      {"3", 0, 3, "Tehty rivejä 3 kpl", 3},
  };
  Uusi(sarja_, 1, 36000000, 2);
  Uusi(sarja_, 2, 36030000, 3);
  for (const auto& t : tapaukset) {
    // Reopening with "wb" empties the file, so each case counts just its own lines; the line
    // position has to go back to its starting value too.
    std::fclose(tulostustiedosto);
    tulostustiedosto = std::fopen(tiedosto_.c_str(), "wb");
    ASSERT_NE(tulostustiedosto, nullptr);
    tulostusrivi = 10;
    // Set before the dialog opens, because the dialog takes its check box state from this global
    // at that point.
    Karsinatulostus = t.rinnan;
    std::string tulos;
    Aja([&](HWND d) {
      pftest::TypeText(d, LL_KARSINAT, t.karsinoita);
      pftest::Click(d, LL_KARSINALISTA);
      tulos = Teksti(d, LL_TULOS);
    });
    EXPECT_EQ(Karsinat, t.karsinat) << t.karsinoita;
    EXPECT_EQ(tulos, t.tulos) << t.karsinoita;
    EXPECT_EQ(Riveja(std::string(148, '=')), t.erottimia) << t.karsinoita;
  }
}

TEST_F(LahtoListat, KarsinalistaTulostaaPortinKilpailijat) {
  // Lane 1 is left without starters on purpose: its heading is expected all the same, directly
  // followed by that of gate 2.
  Uusi(sarja_, 1, 36000000, 2);
  Uusi(sarja_, 2, 36030000, 3);
  Aja([&](HWND d) {
    pftest::TypeText(d, LL_KARSINAT, "3");
    pftest::Click(d, LL_KARSINALISTA);
  });
  std::vector<std::string> jarjestys;
  for (const auto& r : Rivit()) {
    if (r.find("Portti") != std::string::npos) jarjestys.push_back(r.substr(r.find("Portti")));
    if (r.compare(0, 3, "10.") == 0) jarjestys.push_back(r.substr(0, 8));
  }
  const std::vector<std::string> odotettu = {"Portti 1", "Portti 2", "10.00.00", "Portti 3", "10.00.30"};
  EXPECT_EQ(jarjestys, odotettu);
}

TEST_F(LahtoListat, LahtolistatYhteenTaiSarjoittain) {
  const int toinen = Tee_Testisarja("D21");
  ASSERT_GT(toinen, 0);
  Kopioi_Teksti_Kenttaan(sarjat[toinen].Classname, "Naiset", sizeof sarjat[toinen].Classname);
  sarjat[toinen].Startplace = 'A';
  // The D21 start falls between the two H21 starts, so a merged list and separate lists give
  // different orders.
  Uusi(sarja_, 1, 36000000);
  Uusi(toinen, 2, 36030000);
  Uusi(sarja_, 3, 36060000);
  struct Tapaus {
    unsigned char yhteen;
    int miehet, naiset;
  };
  // With Yhteen on, the one list carries the "Miehet" heading of the class the dialog was opened
  // on and no "Naiset"; with it off, each class has its own heading.
  const Tapaus tapaukset[] = {{1, 1, 0}, {0, 1, 1}};
  for (const auto& t : tapaukset) {
    std::fclose(tulostustiedosto);
    tulostustiedosto = std::fopen(tiedosto_.c_str(), "wb");
    ASSERT_NE(tulostustiedosto, nullptr);
    tulostusrivi = 10;
    Yhteen = t.yhteen;
    std::string tulos;
    Aja([&](HWND d) {
      pftest::TypeText(d, LL_LAHTOPAIKKA, "*");
      pftest::Click(d, LL_LAHTOLISTAT);
      tulos = Teksti(d, LL_TULOS);
    });
    // An unsigned char would be streamed as a character, so it is widened to print as a number.
    EXPECT_EQ(tulos, "Tehty rivejä 3 kpl") << int{t.yhteen};
    int miehet = 0, naiset = 0;
    std::vector<std::string> ajat;
    for (const auto& r : Rivit()) {
      miehet += r.find("Miehet") != std::string::npos;
      naiset += r.find("Naiset") != std::string::npos;
      if (r.compare(0, 3, "10.") == 0) ajat.push_back(r.substr(0, 8));
    }
    EXPECT_EQ(miehet, t.miehet) << int{t.yhteen};
    EXPECT_EQ(naiset, t.naiset) << int{t.yhteen};
    // As one list the three run in start-time order.
    const std::vector<std::string> yhdessa = {"10.00.00", "10.00.30", "10.01.00"};
    const std::vector<std::string> erikseen = {"10.00.00", "10.01.00", "10.00.30"};
    EXPECT_EQ(ajat, t.yhteen ? yhdessa : erikseen) << int{t.yhteen};
  }
}

TEST_F(LahtoListat, KokoonpanotYksilosarjastaIlmoitusTilariville) {
  ASSERT_EQ(Luo_Tilarivi(paaikkuna), 1);
  // Clears the class type bits, which makes H21 an individual class without line-ups to print.
  S().LiputB &= ~SARJA_B_TYYPPI_MASKI;
  Uusi(sarja_, 1, 36000000);
  std::string tulos, tila;
  COLORREF vari = 0;
  Aja([&](HWND d) {
    // Gives the bar a colour the dialog would not use, so the green read later must have been set
    // by the click.
    SendMessage(tilarivi, SB_SETBKCOLOR, 0, static_cast<LPARAM>(RGB(0x12, 0x34, 0x56)));
    pftest::Click(d, LL_KOKOONPANOT);
    tulos = Teksti(d, LL_TULOS);
    tila = pftest::StatusText(tilarivi, 4);
    // SB_SETBKCOLOR returns the previous colour, so this one message both reads the colour and
    // resets it to the default.
    vari = static_cast<COLORREF>(SendMessage(tilarivi, SB_SETBKCOLOR, 0, static_cast<LPARAM>(CLR_DEFAULT)));
  });
  // The status bar was created on the main window that TearDown destroys, so the global handle
  // must not outlive this test.
  tilarivi = nullptr;
  EXPECT_EQ(tila, "Ei joukkuekilpailu");
  EXPECT_EQ(vari, RGB(0, 0xFF, 0));  // on green
  EXPECT_EQ(tulos, "Tehty rivejä 0 kpl");
  int kilpailijarivit = 0;
  for (const auto& r : Rivit()) kilpailijarivit += r.compare(0, 3, "10.") == 0;
  EXPECT_EQ(kilpailijarivit, 0);
}

TEST_F(LahtoListat, TyhjatAjatRuutuNayttaaLahtovalin) {
  std::vector<int> nakyvissa;
  Aja([&](HWND d) {
    HWND vali = GetDlgItem(d, LL_LAHTOVALI);
    nakyvissa.push_back(IsWindowVisible(vali) ? 1 : 0);
    // The box is ticked when the dialog opens, so the first click unticks it and hides the
    // interval, and the second brings it back.
    pftest::Click(d, LL_TYHJAT_AJAT);
    nakyvissa.push_back(IsWindowVisible(vali) ? 1 : 0);
    pftest::Click(d, LL_TYHJAT_AJAT);
    nakyvissa.push_back(IsWindowVisible(vali) ? 1 : 0);
  });
  const std::vector<int> odotettu = {1, 0, 1};
  EXPECT_EQ(nakyvissa, odotettu);
}

TEST_F(LahtoListat, SarjojenValintaPaivittaaValitJaRajaaTulostuksen) {
  const int toinen = Tee_Testisarja("D21");
  ASSERT_GT(toinen, 0);
  Sarja& d21 = sarjat[toinen];
  d21.Startplace = 'A';
  d21.FirstBib = 40;
  d21.Firststart = 39600000;
  d21.Laststart = 39660000;
  d21.Interval = 60;
  Uusi(sarja_, 1, 36000000);
  Uusi(toinen, 41, 39600000);
  Uusi(toinen, 47, 39660000);
  std::vector<std::string> kentat;
  Aja([&](HWND d) {
    // Registered before the click below, since that click opens the nested selection dialog and
    // its script must be waiting. The check box id is the base id plus the class index.
    pftest::OnDialog("VALINTA_BOXIT", [&](HWND v) {
      pftest::Click(v, SVALINTA_RUUDUT + toinen);
      pftest::Click(v, SVALINTA_HYVAKSY);
    });
    pftest::Click(d, LL_SARJAJARJESTYS);
    for (int id : {LL_TULOS, LL_ENSIMMAINEN_NRO, LL_VIIMEINEN_NRO, LL_ENSIMMAINEN_AIKA, LL_VIIMEINEN_AIKA,
                   LL_LAHTOVALI})
      kentat.push_back(Teksti(d, id));
    pftest::TypeText(d, LL_LAHTOPAIKKA, "*");
    pftest::Click(d, LL_LAHTOLISTAT);
    kentat.push_back(Teksti(d, LL_TULOS));
  });
  // The fields now follow D21: 40 is its stored first bib, not the lowest starter 41, while 47 is
  // the highest starter; 39600000 ms is 11:00:00. Of the three starters only the two in D21 are
  // printed, even with "*" as the start place.
  const std::vector<std::string> odotettu = {"valittuna 1 sarjaa, ei vielä tulostettu",
                                             "40", "47", "11:00:00", "11:01:00", "60", "Tehty rivejä 2 kpl"};
  EXPECT_EQ(kentat, odotettu);
}

TEST_F(LahtoListat, OmaMalliJarjestaaOmillaAvaimillaan) {
  short vanhat[3];
  // The fixture does not save these keys, so the test keeps its own copy.
  std::memcpy(vanhat, vapaan_rivin_jarjestys, sizeof vanhat);
  const short omat[3] = {97, 0, 0};  // by bib
  std::memcpy(vapaan_rivin_jarjestys, omat, sizeof omat);
  // Bib order and start order are opposite here, so the printout shows which keys were used.
  Uusi(sarja_, 1, 36060000);
  Uusi(sarja_, 2, 36000000);
  // The own model prints by its free-line layout: the start time first.
  WritePrivateProfileString("Vapaa_rivi", "TABIT", "0", ini_polku);
  WritePrivateProfileString("Vapaa_rivi", "Field_1", "103;1;8;", ini_polku);
  std::string tulos;
  std::vector<std::string> ajat;
  // Both runs append to the same file: the ordinary list first, then the own model.
  for (int id : {LL_LAHTOLISTAT, LL_OMA_MALLI}) {
    Aja([&](HWND d) {
      pftest::Click(d, id);
      tulos += Teksti(d, LL_TULOS) + ";";
    });
  }
  for (const auto& r : Rivit())
    if (r.compare(0, 3, "10.") == 0 || r.compare(0, 3, "10:") == 0) ajat.push_back(r.substr(0, 8));
  // Keys and settings are put back in the body, not in TearDown, so an ASSERT or return added
  // above this point would leak them into later tests.
  std::memcpy(vapaan_rivin_jarjestys, vanhat, sizeof vanhat);
  // A null key name removes the whole section from the ini file.
  WritePrivateProfileString("Vapaa_rivi", nullptr, nullptr, ini_polku);
  EXPECT_EQ(tulos, "Tehty rivejä 2 kpl;Tehty rivejä 2 kpl;");
  // By start time with the start-list keys, by bib with the own model's
  // (its free line writes the time with colons).
  const std::vector<std::string> odotettu = {"10.00.00", "10.01.00", "10:01:00", "10:00:00"};
  EXPECT_EQ(ajat, odotettu);
}

}  // namespace

namespace {

TEST_F(LahtoListat, RinnakkainKolmellaKarsinallaJokaisenSarjanJonotKolmesti) {
  const int toinen = Tee_Testisarja("D21");
  ASSERT_GT(toinen, 0);
  Kopioi_Teksti_Kenttaan(sarjat[toinen].Classname, "Naiset", sizeof sarjat[toinen].Classname);
  // The lane decides the column: lanes 1, 2 and 3 put the time under Jono 1, 2 and 3.
  Uusi(sarja_, 1, 36000000, 1);
  Uusi(sarja_, 2, 36030000, 2);
  Uusi(toinen, 41, 39600000, 3);
  Karsinatulostus = 1;
  std::string tulos;
  Aja([&](HWND d) {
    pftest::TypeText(d, LL_KARSINAT, "3");
    pftest::Click(d, LL_KARSINALISTA);
    tulos = Teksti(d, LL_TULOS);
  });
  EXPECT_EQ(tulos, "Tehty rivejä 0 kpl");
  // The Aika column is in seconds: bib 2 starts 36030000 - 36000000 = 30000 ms after bib 1, hence
  // 30.
  const std::vector<std::string> miehet = {
      "\f                                               L Ä H T Ö L I S T A",
      "                                               -------------------",
      "",
      " Nro Nimi                      Aika      Jono 1  Jono 2  Jono 3",
      "",
      "            Miehet  Lähtöjonot",
      "            ==================",
      "",
      "   1  Aalto Antti                 0     10:00:00",
      "   2  Aalto Antti                30             10:00:30",
  };
  const std::vector<std::string> naiset = {
      "\f                                               L Ä H T Ö L I S T A",
      "                                               -------------------",
      "",
      " Nro Nimi                      Aika      Jono 1  Jono 2  Jono 3",
      "",
      "            Naiset  Lähtöjonot",
      "            ==================",
      "",
      "  41  Aalto Antti                 0                     11:00:00",
  };
  // Each class page is repeated once per heat, three times here, with all copies for one class
  // before the next class. The reported count stays 0 even though starters are printed.
  std::vector<std::string> odotettu;
  for (const auto* lohko : {&miehet, &miehet, &miehet, &naiset, &naiset, &naiset})
    odotettu.insert(odotettu.end(), lohko->begin(), lohko->end());
  odotettu.push_back("\f");  // the page ended by the closing dialog
  EXPECT_EQ(Rivit(), odotettu);
}

TEST_F(LahtoListat, AikatauluTulostuuKilpailijoineen) {
  Uusi(sarja_, 1, 36000000);
  Uusi(sarja_, 2, 36030000);
  Aja([&](HWND d) { pftest::Click(d, LL_AIKATAULU); });
  std::vector<std::string> rivit = Rivit();
  // Stops the test before rivit[0] is read and two lines are erased from a list that might be
  // shorter.
  ASSERT_GE(rivit.size(), 2u);
  // The page header carries the date and hour of printing.
  EXPECT_EQ(rivit[0].substr(0, 65), "\f                                               A I K A T A U L U");
  rivit.erase(rivit.begin(), rivit.begin() + 2);
  // The class row joins the start place A, two starters with bibs 1 to 2, and the class interval
  // of 30 s.
  const std::vector<std::string> odotettu = {
      "",
      "",
      "   Sarjan  Ensimmäisen   Kilpailijoita     Lähtö-",
      "   tunnus  lähtöaika    kpl  lähtönumerot    väli",
      "",
      "A  H21       10.00.     2      1 --   2      30 s",
      "\f",
  };
  EXPECT_EQ(rivit, odotettu);
}

TEST_F(LahtoListat, OminaisuudetAvaaAsetuksetLahtolistasivulla) {
  // Aja runs inside the helper's callback, so the settings sheet opens while the start-list dialog
  // is still up; the result is the number of the page it opened on.
  EXPECT_EQ(Avautuva_Asetussivu([&] { Aja([](HWND d) { pftest::Click(d, LL_OMINAISUUDET); }); }), 3);
}

// The free line layout dialog is not made yet: a bare one stands in for its
// template so that opening it shows.
const DlgTemplate rivin_parametrit = {"RIVIN_PARAMETRIT", "Rivin parametrit", 0, 0, 200, 100,
                                      DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION, nullptr, 0};

TEST_F(LahtoListat, OmanMallinMuutosAvaaRivinParametrit) {
  // The template has to be known before the click tries to open it, and is removed afterwards so
  // that later tests do not find it.
  RegisterDialogTemplate(&rivin_parametrit);
  std::vector<std::string> ennen, jalkeen;
  Aja([&](HWND d) {
    // Taken before and after the click, so the extra name in the second list must come from that
    // button.
    ennen = pftest::OpenedDialogs();
    pftest::Click(d, LL_OMAN_MALLIN_MUUTOS);
    jalkeen = pftest::OpenedDialogs();
  });
  UnregisterDialogTemplate(&rivin_parametrit);
  const std::vector<std::string> odotettu_ennen = {"LAHTO_LISTAT"};
  const std::vector<std::string> odotettu_jalkeen = {"LAHTO_LISTAT", "RIVIN_PARAMETRIT"};
  EXPECT_EQ(ennen, odotettu_ennen);
  EXPECT_EQ(jalkeen, odotettu_jalkeen);
}

}  // namespace
