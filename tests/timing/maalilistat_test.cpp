// The mass finish's work file: the two lists of the window written line by
// line beside the race file and read back in place.
#include "timing/maalilistat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/dialog.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/yhteiset.h"
#include "support/testikansio.h"

namespace {

constexpr int AJAT = 11;
constexpr int NUMEROT = 12;

using Rivit = std::vector<std::pair<std::string, long long>>;

class Maalilistat : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    sarja_ = Tee_Testisarja("H21");
    ASSERT_GT(sarja_, 0);
    a_ = Lisaa_Kilpailija(sarja_, 12, "Aalto Antti", 0);
    b_ = Lisaa_Kilpailija(sarja_, 13, "Berg Bertta", 0);
    c_ = Lisaa_Kilpailija(sarja_, 14, "Carlsson Cecilia", 0);
    ASSERT_GE(a_, 0);
    ASSERT_GE(b_, 0);
    ASSERT_GE(c_, 0);
    ikkuna_ = Luo_Testi_Ikkuna("MaalilistatTesti", DefWindowProc);
    for (int id : {AJAT, NUMEROT})
      CreateWindowEx(0, "LISTBOX", "", WS_CHILD, 0, 0, 200, 200, ikkuna_,
                     reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    kisa_ = Polku("kisa.dat");
  }
  void TearDown() override {
    if (IsWindow(ikkuna_)) DestroyWindow(ikkuna_);
    Kisatesti::TearDown();
  }

  void Aika(const char* teksti) {
    SendDlgItemMessage(ikkuna_, AJAT, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(teksti));
  }
  void Numero(const char* teksti, long long data) {
    const LRESULT i = SendDlgItemMessage(ikkuna_, NUMEROT, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(teksti));
    SendDlgItemMessage(ikkuna_, NUMEROT, LB_SETITEMDATA, static_cast<WPARAM>(i), static_cast<LPARAM>(data));
  }
  Rivit Lista(int id) const {
    Rivit rivit;
    const int n = static_cast<int>(SendDlgItemMessage(ikkuna_, id, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char t[128] = "";
      SendDlgItemMessage(ikkuna_, id, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t));
      rivit.emplace_back(t, static_cast<long long>(
                                SendDlgItemMessage(ikkuna_, id, LB_GETITEMDATA, static_cast<WPARAM>(i), 0)));
    }
    return rivit;
  }
  void Tyhjenna() {
    SendDlgItemMessage(ikkuna_, AJAT, LB_RESETCONTENT, 0, 0);
    SendDlgItemMessage(ikkuna_, NUMEROT, LB_RESETCONTENT, 0, 0);
  }
  int Tallenna() { return Tallenna_Maalilistat(kisa_.c_str(), ikkuna_, AJAT, NUMEROT); }
  int Lue() { return Lue_Maalilistat(kisa_.c_str(), ikkuna_, AJAT, NUMEROT); }
  std::string Tiedosto() const { return Lue_Tiedosto(Polku("kisa.maali")); }
  bool On_Tiedosto(const std::string& nimi) const { return std::filesystem::exists(Polku(nimi)); }
  std::vector<std::string> Kansion_Tiedostot() const {
    std::vector<std::string> nimet;
    for (const auto& e : std::filesystem::directory_iterator(Kansio())) nimet.push_back(e.path().filename().string());
    std::sort(nimet.begin(), nimet.end());
    return nimet;
  }

  HWND ikkuna_ = nullptr;
  std::string kisa_;
  int sarja_ = 0, a_ = -1, b_ = -1, c_ = -1;
};

TEST_F(Maalilistat, KolmeAikaaJaKaksiNumeroaKolmenaRivinaJaTakaisinPaikoilleen) {
  Aika("10.00.02,500");
  Aika("10.00.01,250");
  Aika(" 9.59.59,999");
  Numero("  13 ", b_);
  Numero("  12 ", a_);
  const Rivit ajat = Lista(AJAT);
  const Rivit numerot = Lista(NUMEROT);

  EXPECT_EQ(Tallenna(), 2);
  // A time from ten o'clock on keeps its last digit: the field widens to 12.
  EXPECT_EQ(Tiedosto(),
            "0000 ;10.00.02,500;;   13;H21\n"
            "0001 ;10.00.01,250;;   12;H21\n"
            "0002 ;9.59.59,999;\n");
  // Written through a temporary file that is gone afterwards.
  EXPECT_EQ(Kansion_Tiedostot(), (std::vector<std::string>{"kisa.maali"}));

  Tyhjenna();
  EXPECT_EQ(Lue(), 2);
  EXPECT_EQ(Lista(AJAT), ajat);
  EXPECT_EQ(Lista(NUMEROT), numerot);
}

TEST_F(Maalilistat, TuloksenSaanutPalaaMerkinnalla) {
  kilpailijat[c_]->Totaltime = 3600000;
  Aika(" 1.00.00,000");
  Numero("  14 ", c_);
  Numero("  12 ", a_);
  EXPECT_EQ(Tallenna(), 1);
  EXPECT_EQ(Tiedosto(), "0000 ;1.00.00,000;;   14;H21\n0001 ;           ;;   12;H21\n");
  Tyhjenna();
  EXPECT_EQ(Lue(), 1);
  EXPECT_EQ(Lista(AJAT), (Rivit{{" 1.00.00,000", 0}}));
  EXPECT_EQ(Lista(NUMEROT), (Rivit{{"  14  ! tulos", c_}, {"  12 ", a_}}));
}

// A bib row that names no competitor keeps its line's bib part, with the bib
// and class code its text shows, and comes back in its row: naming nobody,
// or its competitor when the bib is found again (13 in H21 is there).
TEST_F(Maalilistat, KilpailijatonNumeroriviPitaaPaikkansa) {
  Aika(" 1.00.00,000");
  Aika(" 1.00.01,000");
  Aika(" 1.00.02,000");
  Aika(" 1.00.03,000");
  Numero("  99 ", 5000);
  Numero("  13 H21 ! ei löydy", -1);
  Numero("  21 D21", 5000);
  Numero("  12 ", a_);
  EXPECT_EQ(Tallenna(), 3);
  EXPECT_EQ(Tiedosto(),
            "0000 ;1.00.00,000;;   99;\n"
            "0001 ;1.00.01,000;;   13;H21\n"
            "0002 ;1.00.02,000;;   21;D21\n"
            "0003 ;1.00.03,000;;   12;H21\n");
  Tyhjenna();
  EXPECT_EQ(Lue(), 3);
  EXPECT_EQ(Lista(AJAT).size(), 4u);
  EXPECT_EQ(Lista(NUMEROT), (Rivit{{"  99  ! ei löydy", -1},
                                   {"  13 ", b_},
                                   {"  21 D21 ! ei löydy", -1},
                                   {"  12 ", a_}}));
}

// Three times and three bibs; the middle bib's competitor is deleted or
// renumbered before the file is read back. Its row stays, marked and naming
// nobody, so each other bib stays beside its own time; written again, the
// file keeps the bib for a later reading.
TEST_F(Maalilistat, KadonnutNumeroPysyyRivillaan) {
  const std::string tiedosto =
      "0000 ;1.00.02,000;;   14;H21\n"
      "0001 ;1.00.01,000;;   13;H21\n"
      "0002 ;1.00.00,000;;   12;H21\n";
  for (const bool poista : {false, true}) {
    SCOPED_TRACE(poista ? "poistettu" : "numero vaihdettu");
    kilpailijat[b_]->Bib = 13;
    Tyhjenna();
    Aika(" 1.00.02,000");
    Aika(" 1.00.01,000");
    Aika(" 1.00.00,000");
    Numero("  14 ", c_);
    Numero("  13 ", b_);
    Numero("  12 ", a_);
    ASSERT_EQ(Tallenna(), 2);
    ASSERT_EQ(Tiedosto(), tiedosto);
    if (poista) {
      ASSERT_GE(Poista_Kilpailija(b_, 1, 0), 0);
    } else {
      kilpailijat[b_]->Bib = 99;
    }

    Tyhjenna();
    EXPECT_EQ(Lue(), 2);
    EXPECT_EQ(Lista(AJAT), (Rivit{{" 1.00.02,000", 0}, {" 1.00.01,000", 0}, {" 1.00.00,000", 0}}));
    EXPECT_EQ(Lista(NUMEROT), (Rivit{{"  14 ", c_}, {"  13 H21 ! ei löydy", -1}, {"  12 ", a_}}));
    EXPECT_EQ(Tallenna(), 2);
    EXPECT_EQ(Tiedosto(), tiedosto);
    Tyhjenna();
    EXPECT_EQ(Lue(), 2);
    EXPECT_EQ(Lista(NUMEROT), (Rivit{{"  14 ", c_}, {"  13 H21 ! ei löydy", -1}, {"  12 ", a_}}));
  }
}

// Two times and three bibs: the bottom line has a blank time field and a bib,
// and comes back in its row without moving a time; its bib marked when it
// finds nobody.
TEST_F(Maalilistat, KaksiAikaaJaKolmeNumeroaTakaisinPaikoilleen) {
  Aika("10.00.01,000");
  Aika("10.00.00,000");
  Numero("  14 ", c_);
  Numero("  13 ", b_);
  Numero("  12 ", a_);
  EXPECT_EQ(Tallenna(), 2);
  EXPECT_EQ(Tiedosto(),
            "0000 ;10.00.01,000;;   14;H21\n"
            "0001 ;10.00.00,000;;   13;H21\n"
            "0002 ;           ;;   12;H21\n");
  Tyhjenna();
  EXPECT_EQ(Lue(), 2);
  EXPECT_EQ(Lista(AJAT), (Rivit{{"10.00.01,000", 0}, {"10.00.00,000", 0}}));
  EXPECT_EQ(Lista(NUMEROT), (Rivit{{"  14 ", c_}, {"  13 ", b_}, {"  12 ", a_}}));

  kilpailijat[a_]->Bib = 99;
  kilpailijat[b_]->Bib = 98;
  Tyhjenna();
  EXPECT_EQ(Lue(), 2);
  EXPECT_EQ(Lista(AJAT), (Rivit{{"10.00.01,000", 0}, {"10.00.00,000", 0}}));
  EXPECT_EQ(Lista(NUMEROT), (Rivit{{"  14 ", c_}, {"  13 H21 ! ei löydy", -1}, {"  12 H21 ! ei löydy", -1}}));
}

TEST_F(Maalilistat, TyhjatListatPoistavatTiedoston) {
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("kisa.maali"), "0000 ;1.00.00,000;\n"));
  EXPECT_EQ(Tallenna(), -1);
  EXPECT_FALSE(On_Tiedosto("kisa.maali"));
  EXPECT_EQ(Tallenna(), -1);
  EXPECT_FALSE(On_Tiedosto("kisa.maali"));
}

// A list that cannot be counted writes nothing and leaves the old file whole.
TEST_F(Maalilistat, LaskematonListaJattaaVanhanTiedoston) {
  const std::string vanha = "0000 ;1.00.00,000;;   12;H21\n";
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("kisa.maali"), vanha));
  Aika(" 2.00.00,000");
  EXPECT_EQ(Tallenna_Maalilistat(kisa_.c_str(), ikkuna_, AJAT, 999), -1);
  EXPECT_EQ(Tiedosto(), vanha);
}

// A file that cannot be put in place leaves what was there.
TEST_F(Maalilistat, KirjoittamatonTiedostoJattaaVanhan) {
  std::filesystem::create_directory(Polku("kisa.maali"));
  std::filesystem::create_directory(Polku("kisa.maali/sisalla"));
  Aika(" 2.00.00,000");
  EXPECT_EQ(Tallenna(), -1);
  EXPECT_TRUE(std::filesystem::is_directory(Polku("kisa.maali/sisalla")));
}

TEST_F(Maalilistat, PolkuKisatiedostostaTaiTyokansiosta) {
  char polku[MAX_PATH + 1];
  EXPECT_TRUE(Maalilistojen_Polku("/levy/kisat/kevat.dat", polku));
  EXPECT_STREQ(polku, "/levy/kisat/kevat.maali");
  EXPECT_TRUE(Maalilistojen_Polku(nullptr, polku));
  EXPECT_EQ(std::string(polku), std::string(kansio) + "Vantra.maali");
  EXPECT_TRUE(Maalilistojen_Polku("", polku));
  EXPECT_EQ(std::string(polku), std::string(kansio) + "Vantra.maali");

  Aika(" 1.00.00,000");
  EXPECT_EQ(Tallenna_Maalilistat("", ikkuna_, AJAT, NUMEROT), 0);
  EXPECT_EQ(Lue_Tiedosto(Polku("Vantra.maali")), "0000 ;1.00.00,000;\n");
}

// Lines that are no rows are passed over; a row without a time and a bib
// restores nothing; a bib that finds nobody (no such bib in the class, no
// such class, a restricted class) keeps its row, marked and naming nobody.
TEST_F(Maalilistat, LuetutRivitJaOhitetut) {
  const int rajattu = Tee_Testisarja("R");
  sarjat[rajattu].LiputA |= SARJA_A_RAJATTU;
  const int r = Lisaa_Kilpailija(rajattu, 40, "Rajattu Raili", 0);
  ASSERT_GE(r, 0);
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("kisa.maali"),
                                "otsikko ;jotain\n"
                                "0000 ;           ;\n"
                                "12\n"
                                "0000 ;1.00.00,000;;   12;h21\n"
                                "0001 ;1.00.01,000;;   77;H21\n"
                                "0002 ;1.00.02,000;;   13;XX\n"
                                "0003 ;1.00.03,000;;   40;R\n"
                                "0004 ;1.00.04,000;;   14;H21   \r\n"));
  EXPECT_EQ(Lue(), 4);
  EXPECT_EQ(Lista(AJAT), (Rivit{{" 1.00.00,000", 0},
                                {" 1.00.01,000", 0},
                                {" 1.00.02,000", 0},
                                {" 1.00.03,000", 0},
                                {" 1.00.04,000", 0}}));
  EXPECT_EQ(Lista(NUMEROT), (Rivit{{"  12 ", a_},
                                   {"  77 H21 ! ei löydy", -1},
                                   {"  13 XX ! ei löydy", -1},
                                   {"  40 R ! ei löydy", -1},
                                   {"  14 ", c_}}));
}

// A row number too large for the lists (or for a number at all) puts its
// row at the end, and reading goes on.
TEST_F(Maalilistat, LiianSuuriRivinumeroListanLoppuun) {
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("kisa.maali"),
                                "4294967294 ;1.00.05,000;;   12;H21\n"
                                "0001 ;1.00.06,000;;   13;H21\n"));
  EXPECT_EQ(Lue(), 1);
  EXPECT_EQ(Lista(AJAT), (Rivit{{" 1.00.05,000", 0}, {" 1.00.06,000", 0}}));
  EXPECT_EQ(Lista(NUMEROT), (Rivit{{"  12 ", a_}, {"  13 ", b_}}));
}

TEST_F(Maalilistat, PuuttuvaTiedostoEiKoskeListoihin) {
  Aika(" 1.00.00,000");
  EXPECT_EQ(Lue(), -1);
  EXPECT_EQ(Lista(AJAT), (Rivit{{" 1.00.00,000", 0}}));
}

TEST_F(Maalilistat, NumerorivinTeksti) {
  char rivi[32];
  EXPECT_EQ(Maalinumeron_Rivi(rivi, sizeof rivi, a_), 5);
  EXPECT_STREQ(rivi, "  12 ");
  kilpailijat[a_]->Totaltime = 1000;
  EXPECT_EQ(Maalinumeron_Rivi(rivi, sizeof rivi, a_), 13);
  EXPECT_STREQ(rivi, "  12  ! tulos");
  EXPECT_EQ(Maalinumeron_Rivi(rivi, sizeof rivi, 5000), 0);
  EXPECT_STREQ(rivi, "");
  EXPECT_EQ(Maalinumeron_Kilpailija(a_), a_);
  EXPECT_EQ(Maalinumeron_Kilpailija(-9001), -1);
  EXPECT_EQ(Maalinumeron_Kilpailija(5000), -1);
}

}  // namespace
