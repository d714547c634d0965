// Tag codes from a text file, by bib and by sticker number: the codes each
// athlete ends with, the class question, what the other PCs are sent and the
// lines that must change nobody.
#include "racedata/tunnistetuonti.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tunnistelista.h"
#include "racedata/tuontimaarittely.h"
#include "support/testikansio.h"
#include "support/tietuesanomat.h"
#include "support/tunnistelista_testi.h"

namespace {

class Tunnistetuonti : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    if (HasFatalFailure()) return;
    Rekisteroi_Sarjavalintadialogi();
    aiempi_erotin_ = tuontimaarittely.erotin;
    tuontimaarittely.erotin = ';';
    viimeisin_sarja = 0;
    Tyhjenna_Verkkojono();
    h21 = Tee_Testisarja("H21");
    d21 = Tee_Testisarja("D21", 10);
    ASSERT_GE(d21, 1);
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    tietueiden_jako = false;
    Tyhjenna_Verkkojono();
    tuontimaarittely.erotin = aiempi_erotin_;
    viimeisin_sarja = 0;
    Kisatesti::TearDown();
  }

  // A competitor with the codes given (empty: none).
  static int Uusi(int sarja, int numero, const char* nimi, std::string tagi = "", std::string toinen = "") {
    const int karsina = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    EXPECT_GE(karsina, 0);
    kilpailijat[karsina]->Bib = static_cast<std::int16_t>(numero);
    Pakkaa_Tunnistin(kilpailijat[karsina]->Tag, tagi.data(), static_cast<int>(tagi.size()));
    Pakkaa_Tunnistin(kilpailijat[karsina]->Transponder2, toinen.data(), static_cast<int>(toinen.size()));
    return karsina;
  }
  static std::string Purettu(const unsigned char* kentta) {
    char teksti[2 * TUNNISTEEN_PITUUS + 1];
    Pura_Pakattu_Tunnus(teksti, kentta, TUNNISTEEN_PITUUS);
    return teksti;
  }
  // "Tag/Transponder2" of the slot.
  static std::string Koodit(int karsina) {
    return Purettu(kilpailijat[karsina]->Tag) + "/" + Purettu(kilpailijat[karsina]->Transponder2);
  }
  static bool Muutettu(int karsina) { return Testaa_Bitti(muutetut_kilpailijat, karsina) != 0; }

  std::string Tiedosto(const std::string& sisalto) {
    const std::string polku = Polku("tunnisteet.txt");
    EXPECT_TRUE(Kirjoita_Tiedosto(polku, sisalto));
    return polku;
  }
  int Numeroittain(const std::string& sisalto) {
    const std::string polku = Tiedosto(sisalto);
    return Tuo_Tunnisteet_Numeroittain(nullptr, polku.c_str());
  }
  int Tarroittain(const std::string& sisalto) {
    const std::string polku = Tiedosto(sisalto);
    return Tuo_Tunnisteet_Tarranumeroittain(nullptr, polku.c_str());
  }

  // Every class question: the class it opened on; answered by the script.
  std::vector<std::string> kysytty;
  void Vastaa_Kysymyksiin(std::function<void(HWND)> vastaus) {
    pftest::OnAnyDialog([this, vastaus](HWND d, const std::string& malli) {
      if (malli != "SARJA_VALINTA") return;
      char teksti[32] = "";
      GetWindowText(GetDlgItem(d, SARJAVALINTA_LISTA), teksti, sizeof teksti);
      kysytty.push_back(teksti);
      vastaus(d);
    });
  }
  // Chooses the class in the open chooser and presses "&Valitse tämä".
  static void Valitse(HWND d, int sarja) {
    ASSERT_GE(Valitse_Sarja_Listasta(GetDlgItem(d, SARJAVALINTA_LISTA), sarja), 0);
    pftest::Click(d, IDOK);
  }

  int h21 = 0;
  int d21 = 0;

 private:
  std::uint8_t aiempi_erotin_ = ';';
};

// The bib of two classes: the question comes once, on the class of the last
// one found; the chosen class then holds for the file.
TEST_F(Tunnistetuonti, KahdenSarjanNumeroKysyySarjanKerran) {
  const int d12 = Uusi(d21, 12, "Dahl Dora", "OLD1", "OLD2");  // the first slot of the table
  const int h12 = Uusi(h21, 12, "Aalto Antti", "OLD3", "OLD4");
  ASSERT_EQ(d12, 0);
  tietueiden_jako = true;
  muutoslaskuri = 0;
  Vastaa_Kysymyksiin([&](HWND d) { Valitse(d, h21); });
  pftest::ScriptedResponder vastaaja;

  EXPECT_EQ(Numeroittain("12;A1B2C3;D4\r\n12;E5\r\n"), 2);

  EXPECT_EQ(kysytty, std::vector<std::string>{"H21"});
  EXPECT_EQ(Koodit(h12), "E5/");
  EXPECT_EQ(Koodit(d12), "OLD1/OLD2");
  EXPECT_EQ(muutoslaskuri, 2u);
  EXPECT_TRUE(Muutettu(h12));
  EXPECT_FALSE(Muutettu(d12));
  EXPECT_EQ(Jonotetut_Tietuesanomat(),
            (std::vector<std::string>{"kilpailija Update H21 12: 113 16", "kilpailija Update H21 12: 113 16"}));
  EXPECT_TRUE(vastaaja.shown.empty());
}

// Cancelling the question lets every class be changed for the rest of the
// file without asking again; each further athlete of a line is told.
TEST_F(Tunnistetuonti, PeruttuKysymysMuuttaaKaikkiSarjat) {
  const int h12 = Uusi(h21, 12, "Aalto Antti");
  const int d12 = Uusi(d21, 12, "Dahl Dora");
  const int h13 = Uusi(h21, 13, "Berg Bo");
  const int d13 = Uusi(d21, 13, "Ek Eva");
  Vastaa_Kysymyksiin([](HWND d) { pftest::Click(d, IDCANCEL); });
  pftest::ScriptedResponder vastaaja;

  EXPECT_EQ(Numeroittain("12;A12\n13;A13;B13\n"), 2);

  EXPECT_EQ(kysytty, std::vector<std::string>{"D21"});
  EXPECT_EQ(Koodit(h12), "A12/");
  EXPECT_EQ(Koodit(d12), "A12/");
  EXPECT_EQ(Koodit(h13), "A13/B13");
  EXPECT_EQ(Koodit(d13), "A13/B13");
  EXPECT_EQ(vastaaja.Texts(), (std::vector<std::string>{"Nro 12, sarja D21; Dahl Dora", "Nro 13, sarja D21; Ek Eva"}));
  ASSERT_EQ(vastaaja.shown.size(), 2u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Tämäkin päivitetty");
}

// A line replaces both codes: a missing code clears its field.
TEST_F(Tunnistetuonti, RiviKorvaaMolemmatKoodit) {
  struct Tapaus {
    const char* rivi;
    const char* koodit;
  };
  const Tapaus tapaukset[] = {
      {"12\n", "/"},
      {"12;\n", "/"},
      {"12;;D4\n", "/D4"},
      {"12;A1\n", "A1/"},
      {" 12 ; A1B2C3 ; D4 \n", "A1B2C3/D4"},
      {"12;12345678901234567890\n", "1234567890123456/"},  // a code is read up to 16 characters
      {"12;A1;B2;C3\n", "A1/B2"},
  };
  const int k = Uusi(h21, 12, "Aalto Antti", "OLD1", "OLD2");
  pftest::ScriptedResponder vastaaja;
  for (const Tapaus& t : tapaukset) {
    Pakkaa_Tunnistin(kilpailijat[k]->Tag, std::string("OLD1").data(), 4);
    Pakkaa_Tunnistin(kilpailijat[k]->Transponder2, std::string("OLD2").data(), 4);
    EXPECT_EQ(Numeroittain(t.rivi), 1) << t.rivi;
    EXPECT_EQ(Koodit(k), t.koodit) << t.rivi;
  }
}

// Lines without a bib change nobody, not even the athletes without one; a
// line longer than is read is passed over whole, its rest is no line.
TEST_F(Tunnistetuonti, RiviIlmanNumeroaEiMuutaKetaan) {
  const int ilman = Uusi(h21, 0, "Ilman Numeroa", "OLD1");
  const int k13 = Uusi(h21, 13, "Berg Bo", "OLD3");
  pftest::ScriptedResponder vastaaja;
  const std::string pitka = "14;X" + std::string(505, 'x') + "13;LONG\n";
  EXPECT_EQ(Numeroittain("Bib;Tag;Tag2\n;X1\n0;X0\nx\n" + pitka), 1);
  EXPECT_EQ(Koodit(ilman), "OLD1/");
  EXPECT_EQ(Koodit(k13), "OLD3/");
  EXPECT_FALSE(Muutettu(ilman));
}

// The delimiter of the import definition, and a UTF-8 file with its mark.
TEST_F(Tunnistetuonti, ErotinJaUtf8) {
  const int k = Uusi(h21, 7, "Aalto Antti");
  tuontimaarittely.erotin = '\t';
  pftest::ScriptedResponder vastaaja;
  EXPECT_EQ(Numeroittain("\xEF\xBB\xBF" "7\t\xC3\x84" "B1\tC2\n"), 1);
  EXPECT_EQ(Koodit(k), "\xC4" "B1/C2");
  // A line longer than is read, cut inside a character, is still converted.
  tuontimaarittely.erotin = ';';
  EXPECT_EQ(Numeroittain("\xEF\xBB\xBF" "7;\xC3\x84" "B2;C3;" + std::string(498, 'x') + "\xC3\x84\n"), 1);
  EXPECT_EQ(Koodit(k), "\xC4" "B2/C3");
}

// A new code that is the sticker of a later line does not change its
// athlete again; codes are found in either field, from the first slot on.
TEST_F(Tunnistetuonti, TarranumeroMuuttaaUrheilijanKerran) {
  const int a = Uusi(h21, 1, "Aalto Antti", "S1");  // slot 0
  const int b = Uusi(h21, 2, "Berg Bo", "X", "S2");
  const int c = Uusi(d21, 10, "Dahl Dora", "S3", "S9");
  const int d = Uusi(d21, 11, "Ek Eva");
  ASSERT_EQ(a, 0);
  kilpailijat[a]->Arvontaluku = 5;  // a draw's work number is none of this reader's business
  tietueiden_jako = true;
  muutoslaskuri = 0;
  pftest::ScriptedResponder vastaaja;

  EXPECT_EQ(Tarroittain("S1;S2;T1\nS2;N2\nS9;N9;M9\nS7;N7\n;Z\n"), 3);

  EXPECT_EQ(Koodit(a), "S2/T1");
  EXPECT_EQ(Koodit(b), "N2/");
  EXPECT_EQ(Koodit(c), "N9/M9");
  EXPECT_EQ(Koodit(d), "/");
  EXPECT_EQ(muutoslaskuri, 3u);
  EXPECT_FALSE(Muutettu(d));
  EXPECT_EQ(Jonotetut_Tietuesanomat(), (std::vector<std::string>{"kilpailija Update H21 1: 16 113", "kilpailija Update H21 2: 16 113",
                                                   "kilpailija Update D21 10: 16 113"}));
  EXPECT_EQ(kilpailijat[a]->Arvontaluku, 5);
  EXPECT_TRUE(vastaaja.shown.empty());
}

// A started athlete is followed by its codes: after either reader the
// follow list knows the new codes and no more the old ones.
TEST_F(Tunnistetuonti, SeurattavaTunnistetaanUusillaKoodeilla) {
  const int k = Uusi(h21, 12, "Aalto Antti", "OLD1", "OLD2");
  const int muu = Uusi(h21, 13, "Berg Bo", "OLD3");
  const Tunnistelistan_Testi lista;
  ASSERT_EQ(Lisaa_Tunnistelistaan(k), 0);
  ASSERT_EQ(Lisaa_Tunnistelistaan(muu), 0);
  const auto Listalla = [](const char* koodi) { return Tunnistelistalla(koodi); };
  pftest::ScriptedResponder vastaaja;

  EXPECT_EQ(Numeroittain("12;A1;B2\n"), 1);
  EXPECT_EQ(Listalla("A1"), k);
  EXPECT_EQ(Listalla("B2"), k);
  EXPECT_EQ(Listalla("OLD1"), -1);
  EXPECT_EQ(Listalla("OLD2"), -1);

  EXPECT_EQ(Tarroittain("B2;C3\n"), 1);
  EXPECT_EQ(Listalla("C3"), k);
  EXPECT_EQ(Listalla("A1"), -1);
  EXPECT_EQ(Listalla("OLD3"), muu);
  EXPECT_EQ(On_Tunnistelistassa(k), 1);
}

// A deleted athlete leaves the follow list: its freed slot takes no reads of
// its old codes, nor does a new athlete put into that slot.
TEST_F(Tunnistetuonti, PoistettuEiJaaTunnistelistalle) {
  const int k = Uusi(h21, 12, "Aalto Antti", "OLD1", "OLD2");
  const Tunnistelistan_Testi lista;
  ASSERT_EQ(Lisaa_Tunnistelistaan(k), 0);
  ASSERT_EQ(Lisaa_Tunnistelistaan(k), 0);  // twice: every entry goes
  ASSERT_EQ(Tunnistelistalla("OLD1"), k);

  EXPECT_GE(Poista_Kilpailija(k, 1, 0), 0);
  EXPECT_EQ(On_Tunnistelistassa(k), 0);
  EXPECT_EQ(Tunnistelistalla("OLD1"), -1);
}

TEST_F(Tunnistetuonti, PuuttuvaTiedosto) {
  Uusi(h21, 12, "Aalto Antti", "OLD1");
  const std::string polku = Polku("ei_ole.txt");
  pftest::ScriptedResponder vastaaja;
  EXPECT_EQ(Tuo_Tunnisteet_Numeroittain(nullptr, polku.c_str()), -1);
  EXPECT_EQ(Tuo_Tunnisteet_Tarranumeroittain(nullptr, polku.c_str()), -1);
  EXPECT_TRUE(vastaaja.Showed("Tiedosto puuttuu/ei löydy"));
  // Once each, with no system error before it.
  EXPECT_EQ(vastaaja.Texts(), (std::vector<std::string>{"Tiedosto puuttuu/ei löydy", "Tiedosto puuttuu/ei löydy"}));
  ASSERT_FALSE(vastaaja.shown.empty());
  EXPECT_EQ(vastaaja.shown.back().caption, polku);
}

}  // namespace
