#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frame/aikaruutu.h"
#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/viestijoukkueet.h"
#include "support/testikansio.h"
#include "timing/aikalistatesti.h"
#include "timing/aikalista.h"
#include "timing/aikarivitiedosto.h"
#include "timing/kisakello.h"

namespace {

constexpr std::int32_t K9_05_03_120 = 32703120;
constexpr std::int32_t K10_00 = 36000000;
constexpr std::int32_t K10_01 = 36060000;

class Aikarivitiedosto : public Aikalistatesti {
 protected:
  void SetUp() override {
    Aikalistatesti::SetUp();
    kisa_ = Polku("kisa.dat");
    klo_ = Polku("kisa.klo");
  }
  // The list is emptied as when the race is closed.
  static void Tyhjenna_Lista() {
    Vapauta_Aikarivit(false);
    aikarivin_juokseva_numero = 0;
    valitun_rivin_sivupaikka = 0;
  }
  std::string Sisalto(const std::string& polku) {
    std::ifstream f(polku, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  void Kirjoita(const std::string& polku, const std::string& sisalto) {
    std::ofstream f(polku, std::ios::binary);
    f << sisalto;
  }
  static std::string Koodi(const Ruutuaika* r) {
    char teksti[32];
    Pura_Pakattu_Tunnus(teksti, reinterpret_cast<const unsigned char*>(r->koodi), 10);
    return teksti;
  }
  static void Tekstikoodi(Ruutuaika* r, const char* koodi) {
    std::memset(r->koodi, 0, sizeof r->koodi);
    std::strncpy(r->koodi, koodi, sizeof r->koodi - 1);
  }
  // The competitor's finish at the time on channel M, applied; null without a row.
  static Ruutuaika* Maalirivi(std::int32_t aika, int kilpailija) {
    Ruutuaika* maali = Lisaa_Aikarivi(aika);
    if (maali == nullptr) return nullptr;
    maali->kanava = 'M';
    maali->kilpailija = static_cast<std::int16_t>(kilpailija);
    maali->liput |= RIVI_KAYTETTY;
    maali->laji = 1;
    return maali;
  }
  // Three rows: an applied finish at 9.05.03,120 with a code, a bib typed
  // ahead that waits for its time, a time without a competitor.
  void Kolme_Rivia() {
    Ruutuaika* maali = Maalirivi(K9_05_03_120, toinen_);
    ASSERT_NE(maali, nullptr);
    Tekstikoodi(maali, "04ABCDEF");
    Ruutuaika* odottava = Lisaa_Odottava_Rivi(1);
    ASSERT_NE(odottava, nullptr);
    odottava->liput |= RIVI_KAYTOSSA;
    odottava->kilpailija = static_cast<std::int16_t>(kilpailija_);
    Ruutuaika* aika = Lisaa_Aikarivi(K10_00);
    ASSERT_NE(aika, nullptr);
    aika->kanava = 'N';
  }
  // The relay class "VIESTI" of two legs; its index.
  static int Viestisarja() {
    const int viesti = Tee_Testisarja("VIESTI");
    if (viesti < 1) return viesti;
    Sarja& v = sarjat[viesti];
    v.LiputB = SARJATYYPPI_VIESTIJOUKKUE;
    v.LiputC |= SARJA_C_VIESTIN_SARJA;
    v.Legs = 2;
    return viesti;
  }
  // A relay team of two legs with bib 5 in one class: the team's own record
  // first, then the legs, all in the team's class.
  static void Viesti_Yhdessa_Sarjassa(int (&tietueet)[3]) {
    const int viesti = Viestisarja();
    ASSERT_GT(viesti, 0);
    for (int n = 0; n <= 2; ++n) {
      tietueet[n] = Lisaa_Kilpailija(viesti, 5, "Viestijoukkue", 0);
      ASSERT_GE(tietueet[n], 0);
      kilpailijat[tietueet[n]]->TeamID = 3;
      kilpailijat[tietueet[n]]->Legno = static_cast<std::uint8_t>(n);
    }
    ASSERT_EQ(Hae_Joukkueen_Tietue(3), tietueet[0]);
  }
  // Leg 1's applied finish at 10.00 and leg 2 waiting below it.
  static void Osuuksien_Rivit(int osuus1, int osuus2) {
    ASSERT_NE(Maalirivi(K10_00, osuus1), nullptr);
    ASSERT_NE(Odottava(1, osuus2), nullptr);
  }
  std::string kisa_, klo_;
};

TEST_F(Aikarivitiedosto, RivitKirjoitetaanRiveittainJaLuetaanTakaisin) {
  Kolme_Rivia();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Talleta_Aikarivit(kisa_.c_str()), 3);
  EXPECT_EQ(Sisalto(klo_),
            "M  9.05.03,120;13;1;1;H21;04ABCDEF;\n"
            "  ;12;0;0;H21;;\n"
            "N 10.00.00,000;;0;0;;;\n");

  Tyhjenna_Lista();
  EXPECT_EQ(Lue_Aikarivit(kisa_.c_str()), 0);
  EXPECT_EQ(Ajat(), (std::vector<std::int32_t>{K9_05_03_120, ILMAN_AIKAA, K10_00}));
  EXPECT_EQ(Kilpailijat(), (std::vector<int>{toinen_, kilpailija_, -1}));
  const Ruutuaika* maali = Hae_Aikarivi(0);
  const Ruutuaika* odottava = Hae_Aikarivi(1);
  const Ruutuaika* aika = Hae_Aikarivi(2);
  ASSERT_NE(aika, nullptr);
  EXPECT_EQ(maali->kanava, 'M');
  EXPECT_EQ(maali->laji, 1);
  EXPECT_EQ(maali->liput & RIVIN_VAIHTUVAT_LIPUT, RIVI_KAYTOSSA | RIVI_AIKA | RIVI_KAYTETTY | RIVI_LAITTEELTA);
  // The code comes back as a tag code: leading zeros dropped, packed.
  EXPECT_EQ(Koodi(maali), "4ABCDEF");
  EXPECT_EQ(static_cast<unsigned char>(maali->koodi[0]), 7);
  EXPECT_EQ(odottava->kanava, '\0');
  EXPECT_EQ(odottava->liput & RIVIN_VAIHTUVAT_LIPUT, RIVI_KAYTOSSA | RIVI_LAITTEELTA);
  EXPECT_EQ(odottava->aika, 0);
  EXPECT_EQ(aika->kanava, 'N');
  EXPECT_EQ(aika->laji, 0);
  EXPECT_EQ(Koodi(aika), "");
}

TEST_F(Aikarivitiedosto, UusinYlimpanaOdottavaRiviEiViePaallimmaisenAikaa) {
  uusin_ylimpana = true;
  for (std::int32_t t : {K9_05_03_120, K10_00}) ASSERT_NE(Lisaa_Aikarivi(t), nullptr);
  Ruutuaika* odottava = Lisaa_Odottava_Rivi(1);
  ASSERT_NE(odottava, nullptr);
  odottava->liput |= RIVI_KAYTOSSA;
  odottava->kilpailija = static_cast<std::int16_t>(kilpailija_);
  ASSERT_EQ(Talleta_Aikarivit(kisa_.c_str()), 3);

  Tyhjenna_Lista();
  EXPECT_EQ(Lue_Aikarivit(kisa_.c_str()), 0);
  // The waiting row comes back between the times, and both times stay.
  EXPECT_EQ(Ajat(), (std::vector<std::int32_t>{K10_00, ILMAN_AIKAA, K9_05_03_120}));
  EXPECT_EQ(Kilpailijat(), (std::vector<int>{-1, kilpailija_, -1}));
}

TEST_F(Aikarivitiedosto, PisinKoodiPalaaSarjanJaNumeronKanssa) {
  Ruutuaika* r = Lisaa_Aikarivi(K10_00);
  ASSERT_NE(r, nullptr);
  r->kanava = 'N';
  r->kilpailija = static_cast<std::int16_t>(kilpailija_);
  char koodi[] = "123456789ABCDEF012";
  ASSERT_EQ(Pakkaa_Tunnistin(reinterpret_cast<unsigned char*>(r->koodi), koodi, 18), 18);
  ASSERT_EQ(Talleta_Aikarivit(kisa_.c_str()), 1);
  EXPECT_EQ(Sisalto(klo_), "N 10.00.00,000;12;0;0;H21;123456789ABCDEF012;\n");
  Tyhjenna_Lista();
  ASSERT_EQ(Lue_Aikarivit(kisa_.c_str()), 0);
  ASSERT_NE(aikarivit, nullptr);
  EXPECT_EQ(aikarivit->kilpailija, kilpailija_);
  EXPECT_EQ(Koodi(aikarivit), "123456789ABCDEF012");
  EXPECT_EQ(aikarivit->seuraava, nullptr);
}

TEST_F(Aikarivitiedosto, TyhjaListaPoistaaTiedostonJaPuuttuvaTiedostoEiHaittaa) {
  Kirjoita(klo_, "N 10.00.00,000;;0;0;;;\n");
  // A row not in use is not written.
  Ruutuaika* r = Lisaa_Aikarivi(K10_00);
  ASSERT_NE(r, nullptr);
  r->liput &= ~RIVI_KAYTOSSA;
  EXPECT_EQ(Talleta_Aikarivit(kisa_.c_str()), -1);
  EXPECT_FALSE(std::filesystem::exists(klo_));
  Tyhjenna_Lista();
  EXPECT_EQ(Lue_Aikarivit(kisa_.c_str()), 0);
  EXPECT_EQ(aikarivit, nullptr);
}

TEST_F(Aikarivitiedosto, VanhaTiedostoKorvataanIlmanValiaikaistiedostoja) {
  Kirjoita(klo_, "vanha sisalto joka on pitka\n");
  ASSERT_NE(Lisaa_Aikarivi(K10_01), nullptr);
  Hae_Aikarivi(0)->kanava = 'N';
  ASSERT_EQ(Talleta_Aikarivit(kisa_.c_str()), 1);
  EXPECT_EQ(Sisalto(klo_), "N 10.01.00,000;;0;0;;;\n");
  std::vector<std::string> nimet;
  for (const auto& tiedosto : std::filesystem::directory_iterator(Kansio()))
    nimet.push_back(tiedosto.path().filename().string());
  EXPECT_EQ(nimet, std::vector<std::string>{"kisa.klo"});
}

// After reading, the main window scrolls over the rows or at least over a screenful.
TEST_F(Aikarivitiedosto, LukuAsettaaVieritysalueen) {
  paaikkuna = Luo_Testi_Ikkuna("AikarivitiedostonPaaikkuna", DefWindowProc);
  ASSERT_NE(paaikkuna, nullptr);
  for (std::int32_t t : {K9_05_03_120, K10_00, K10_01}) ASSERT_NE(Lisaa_Aikarivi(t), nullptr);
  ASSERT_EQ(Talleta_Aikarivit(kisa_.c_str()), 3);
  const struct {
    int nakyvat;
    int suurin;
  } tapaukset[] = {{20, 20}, {2, 3}};
  for (const auto& t : tapaukset) {
    Tyhjenna_Lista();
    nakyvat_aikarivit = t.nakyvat;
    ASSERT_EQ(Lue_Aikarivit(kisa_.c_str()), 0);
    SCROLLINFO alue{};
    alue.cbSize = sizeof alue;
    alue.fMask = SIF_RANGE;
    ASSERT_TRUE(GetScrollInfo(paaikkuna, SB_VERT, &alue));
    EXPECT_EQ(alue.nMin, 0);
    EXPECT_EQ(alue.nMax, t.suurin);
  }
}

TEST_F(Aikarivitiedosto, VirheellisetRivitOhitetaanTaiRajataan) {
  std::string sisalto =
      "lyhyt;\n"                                                  // 10 characters or fewer
      ";;;;;;;;;;;;\n"                                            // no channel or time field
      "N 10.00.00,000;;99;7;NOPE;;\r\n"                           // kind out of range, unknown class
      "N 10.01.00,000;12;4;0;H21;ABCDEFGHIJKLMNOPQRSTUVWXYZ;\n"   // a code too long
      "E ;0;0;0;H21;;\n";                                         // a waiting row without a bib
  sisalto += std::string(300, 'N') + ";12;0;0;H21;;\n";            // longer than any line written
  sisalto += "X ;13;0;0;h21;;";                                   // the last line without a break
  Kirjoita(klo_, sisalto);
  EXPECT_EQ(Lue_Aikarivit(kisa_.c_str()), 0);
  EXPECT_EQ(Ajat(), (std::vector<std::int32_t>{K10_00, K10_01, ILMAN_AIKAA, ILMAN_AIKAA}));
  EXPECT_EQ(Kilpailijat(), (std::vector<int>{-1, kilpailija_, -1, toinen_}));
  const Ruutuaika* eka = Hae_Aikarivi(0);
  const Ruutuaika* toka = Hae_Aikarivi(1);
  ASSERT_NE(toka, nullptr);
  EXPECT_EQ(eka->laji, 0);
  EXPECT_EQ(eka->liput & RIVI_KAYTETTY, RIVI_KAYTETTY);
  EXPECT_EQ(toka->laji, 4);
  EXPECT_EQ(Koodi(toka), "ABCDEFGHIJ");
  EXPECT_EQ(Hae_Aikarivi(2)->kanava, 'E');
}


// ---- Relay legs ----------------------------------------------------------------------

struct Viestitapaus {
  const char* nimi;
  bool osuussarjat;  // each leg in its own class, else every record in the team's class
  const char* tiedosto;
};

// A relay team of two legs with bib 5: leg 1's applied finish and leg 2
// waiting for its time. After the list is emptied, as after a restart, both
// rows come back to the legs, not to the team's own record.
TEST_F(Aikarivitiedosto, ViestinOsuudenRiviPalaaOsuudelle) {
  const Viestitapaus tapaukset[] = {
      {"yksi sarja", false,
       "M 10.00.00,000;5;1;1;VIESTI;;1;\n"
       "  ;5;0;0;VIESTI;;2;\n"},
      {"osuussarjat", true,
       "M 10.00.00,000;5;1;1;VIESTI-1;;1;\n"
       "  ;5;0;0;VIESTI-2;;2;\n"},
  };
  for (const Viestitapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Tyhjenna_Lista();
    Vapauta_Testitaulut();
    ASSERT_EQ(Varaa_Testitaulut(), 0);
    int osuudet[3] = {};
    if (t.osuussarjat) {
      const int viesti = Viestisarja();
      ASSERT_EQ(viesti, 1);
      sarjat[viesti].RelayGroup = 7;
      for (int n = 1; n <= 2; ++n) {
        const int o = Tee_Testisarja(n == 1 ? "VIESTI-1" : "VIESTI-2");
        ASSERT_EQ(o, 1 + n);
        sarjat[o].LiputB = SARJATYYPPI_OSUUS;
        sarjat[o].RelayGroup = 7;
        sarjat[o].Legnumber = static_cast<std::uint8_t>(n);
      }
      ASSERT_EQ(Perusta_Joukkueen_Tietueet(viesti, 2, 3), 0);
      ASSERT_EQ(Kilpailijoita_Varattu(), 3);
      for (int n = 0; n <= 2; ++n) {
        osuudet[n] = n;
        kilpailijat[n]->Bib = 5;
      }
    } else {
      Viesti_Yhdessa_Sarjassa(osuudet);
      ASSERT_FALSE(HasFatalFailure());
      ASSERT_EQ(osuudet[2], 2);
    }
    Osuuksien_Rivit(osuudet[1], osuudet[2]);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Talleta_Aikarivit(kisa_.c_str()), 2);
    EXPECT_EQ(Sisalto(klo_), t.tiedosto);

    Tyhjenna_Lista();
    ASSERT_EQ(aikarivit, nullptr);
    EXPECT_EQ(Lue_Aikarivit(kisa_.c_str()), 0);
    EXPECT_EQ(Ajat(), (std::vector<std::int32_t>{K10_00, ILMAN_AIKAA}));
    EXPECT_EQ(Kilpailijat(), (std::vector<int>{1, 2}));
  }
}

// The same through saving the race and opening it again, as after a restart.
TEST_F(Aikarivitiedosto, ViestinOsuudetPalaavatKisanAvauksessa) {
  Vapauta_Testitaulut();
  ASSERT_EQ(Varaa_Testitaulut(), 0);
  int osuudet[3] = {};
  Viesti_Yhdessa_Sarjassa(osuudet);
  ASSERT_FALSE(HasFatalFailure());
  Osuuksien_Rivit(osuudet[1], osuudet[2]);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(Tallenna_Kisatiedosto(nullptr, kisa_.c_str(), 0), 3);
  EXPECT_EQ(Sisalto(klo_),
            "M 10.00.00,000;5;1;1;VIESTI;;1;\n"
            "  ;5;0;0;VIESTI;;2;\n");

  Tyhjenna_Lista();
  Vapauta_Testitaulut();
  ASSERT_EQ(Varaa_Testitaulut(), 0);
  ASSERT_EQ(Avaa_Kisatiedosto(nullptr, kisa_.c_str()), 3);
  EXPECT_EQ(Ajat(), (std::vector<std::int32_t>{K10_00, ILMAN_AIKAA}));
  EXPECT_EQ(Kilpailijat(), (std::vector<int>{1, 2}));
}

// A line of an older file has no leg: it goes to the record it went to
// before (the first with the bib in the class, the team's own), and a leg
// number that the class does not hold does the same.
TEST_F(Aikarivitiedosto, RiviIlmanOsuuttaLuetaanKuinEnnen) {
  int tietueet[3] = {};
  Viesti_Yhdessa_Sarjassa(tietueet);
  ASSERT_FALSE(HasFatalFailure());
  Kirjoita(klo_,
           "M 10.00.00,000;5;1;1;VIESTI;;\n"
           "M 10.01.00,000;5;0;0;VIESTI;;2;\n"
           "M 10.01.00,000;5;0;0;VIESTI;;9;\n"
           "N 10.01.00,000;12;0;0;H21;;\n");
  EXPECT_EQ(Lue_Aikarivit(kisa_.c_str()), 0);
  EXPECT_EQ(Ajat(), (std::vector<std::int32_t>{K10_00, K10_01, K10_01, K10_01}));
  EXPECT_EQ(Kilpailijat(), (std::vector<int>{tietueet[0], tietueet[2], tietueet[0], kilpailija_}));
}

// ---- Waiting rows without a competitor ------------------------------------------------

// A row that waits without time, competitor or code makes the shortest line
// of the format; it comes back at its place between the times.
TEST_F(Aikarivitiedosto, LyhytOdottavaRiviPalaa) {
  for (std::int32_t t : {K9_05_03_120, K10_00}) {
    Ruutuaika* r = Lisaa_Aikarivi(t);
    ASSERT_NE(r, nullptr);
    r->kanava = 'N';
  }
  Ruutuaika* tyhja = Lisaa_Odottava_Rivi(1);
  ASSERT_NE(tyhja, nullptr);
  // A time cleared in the edit dialog: the row stays in use with channel X.
  tyhja->liput |= RIVI_KAYTOSSA;
  tyhja->kanava = 'X';
  Ruutuaika* ilman_kanavaa = Lisaa_Odottava_Rivi(3);
  ASSERT_NE(ilman_kanavaa, nullptr);
  ilman_kanavaa->liput |= RIVI_KAYTOSSA;
  ASSERT_EQ(Talleta_Aikarivit(kisa_.c_str()), 4);
  EXPECT_EQ(Sisalto(klo_),
            "N  9.05.03,120;;0;0;;;\n"
            "X ;;0;0;;;\n"
            "N 10.00.00,000;;0;0;;;\n"
            "  ;;0;0;;;\n");
  Tyhjenna_Lista();
  EXPECT_EQ(Lue_Aikarivit(kisa_.c_str()), 0);
  EXPECT_EQ(Ajat(), (std::vector<std::int32_t>{K9_05_03_120, ILMAN_AIKAA, K10_00, ILMAN_AIKAA}));
  EXPECT_EQ(Kilpailijat(), (std::vector<int>{-1, -1, -1, -1}));
  ASSERT_NE(Hae_Aikarivi(3), nullptr);
  EXPECT_EQ(Hae_Aikarivi(1)->kanava, 'X');
  EXPECT_EQ(Hae_Aikarivi(1)->liput & RIVIN_VAIHTUVAT_LIPUT, RIVI_KAYTOSSA | RIVI_LAITTEELTA);
  EXPECT_EQ(Hae_Aikarivi(3)->kanava, '\0');
}

// Short lines are rows only when every field of the format is there.
TEST_F(Aikarivitiedosto, LyhyetRivitLuetaanVainEhjina) {
  const struct {
    const char* rivi;
    bool rivina;
    char kanava;
    int laji;
  } tapaukset[] = {
      {"  ;;0;0;;;", true, '\0', 0},
      {"X ;;4;1;;;", true, 'X', 4},
      {"E ;;0;0;;", false, 0, 0},     // a field missing
      {"E ;;;0;;;", false, 0, 0},     // no kind
      {"E ;;0;;;;", false, 0, 0},     // no applied bit
      {"E ;;x;0;;;", false, 0, 0},    // kind not a number
      {"E;;0;0;;;", false, 0, 0},     // no blank after the channel
      {"lyhyt;", false, 0, 0},
      {"", false, 0, 0},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.rivi);
    Tyhjenna_Lista();
    Kirjoita(klo_, std::string(t.rivi) + "\n");
    EXPECT_EQ(Lue_Aikarivit(kisa_.c_str()), 0);
    if (!t.rivina) {
      EXPECT_EQ(aikarivit, nullptr);
      continue;
    }
    ASSERT_NE(aikarivit, nullptr);
    EXPECT_EQ(aikarivit->seuraava, nullptr);
    EXPECT_EQ(aikarivit->kanava, t.kanava);
    EXPECT_EQ(aikarivit->laji, t.laji);
    EXPECT_EQ(aikarivit->kilpailija, -1);
    EXPECT_EQ(aikarivit->liput & RIVI_AIKA, 0);
  }
}

// A competitor that has lost its class (deleted after its bib was typed)
// keeps its bib in the line; no class is named for it.
TEST_F(Aikarivitiedosto, LuokattomanKilpailijanNumeroJaaRiville) {
  for (std::int16_t luokka : {std::int16_t{0}, std::int16_t{-5}, std::int16_t{30000}}) {
    SCOPED_TRACE(luokka);
    Tyhjenna_Lista();
    Ruutuaika* aika = Lisaa_Aikarivi(K10_00);
    ASSERT_NE(aika, nullptr);
    aika->kanava = 'N';
    ASSERT_NE(Odottava(1, kilpailija_), nullptr);
    kilpailijat[kilpailija_]->ClassID = luokka;
    ASSERT_EQ(Talleta_Aikarivit(kisa_.c_str()), 2);
    EXPECT_EQ(Sisalto(klo_), "N 10.00.00,000;;0;0;;;\n"
                             "  ;12;0;0;;;\n");
    Tyhjenna_Lista();
    EXPECT_EQ(Lue_Aikarivit(kisa_.c_str()), 0);
    EXPECT_EQ(Ajat(), (std::vector<std::int32_t>{K10_00, ILMAN_AIKAA}));
    EXPECT_EQ(Kilpailijat(), (std::vector<int>{-1, -1}));
  }
}

// ---- Times out of range -------------------------------------------------------------

SYSTEMTIME kellon_paiva{};
void Kellon_Paiva(SYSTEMTIME* aika) {
  *aika = kellon_paiva;
  aika->wHour = 12;
}

class Aikarivitiedoston_Ajat : public Aikarivitiedosto {
 protected:
  void TearDown() override {
    Aseta_Kisakellon_Lahde(nullptr, nullptr);
    Lue_Kisakello('=');  // the shared date back to the PC's
    Aikarivitiedosto::TearDown();
  }
  // Today is 3 May 2024 on the clock.
  static void Tanaan_3_5_2024() {
    kellon_paiva = SYSTEMTIME{};
    kellon_paiva.wYear = 2024;
    kellon_paiva.wMonth = 5;
    kellon_paiva.wDay = 3;
    Aseta_Kisakellon_Lahde(Kellon_Paiva, nullptr);
    Lue_Kisakello('=');
  }
  // The program log's lines that name the file.
  std::vector<std::string> Lokirivit() {
    std::vector<std::string> rivit;
    for (const std::string& rivi : Jaa_Riveiksi(Lue_Tiedosto(Polku("Vantra.log")))) {
      const auto kohta = rivi.find("Lue_Aikarivit");
      if (kohta != std::string::npos) rivit.push_back(rivi.substr(kohta));
    }
    return rivit;
  }
};

// A time beyond the days of the race is refused and logged with the file and
// its line; the other lines are read.
TEST_F(Aikarivitiedoston_Ajat, MahdotonAikaHylataan) {
  Tanaan_3_5_2024();
  Kirjoita(klo_,
           "N 10.00.00,000;;0;0;;;\n"
           "N 99999:00:00,000;12;0;0;H21;;\n"
           "N 24.00.00,000;;0;0;;;\n"
           "N 24.00.00,001;;0;0;;;\n"
           "N -99999.00.00,000;;0;0;;;\n"
           "N 0.00.00,000;13;0;0;H21;;\n");
  EXPECT_EQ(Lue_Aikarivit(kisa_.c_str()), 0);
  EXPECT_EQ(Ajat(), (std::vector<std::int32_t>{0, K10_00, 86400000}));
  EXPECT_EQ(Kilpailijat(), (std::vector<int>{toinen_, -1, -1}));
  EXPECT_EQ(Lokirivit(), (std::vector<std::string>{
                             "Lue_Aikarivit " + klo_ +
                                 " rivi 2: aika 99999:00:00,000 ei mahdu aikalistaan, rivi ohitettu",
                             "Lue_Aikarivit " + klo_ + " rivi 4: aika 24.00.00,001 ei mahdu aikalistaan, rivi ohitettu",
                             "Lue_Aikarivit " + klo_ +
                                 " rivi 5: aika -99999.00.00,000 ei mahdu aikalistaan, rivi ohitettu",
                         }));
}

// A class that lasts over a day allows a day more for each day since its
// race date: begun on 1 May, on 3 May the list holds times up to 72 hours.
TEST_F(Aikarivitiedoston_Ajat, MonipaivainenKisaSalliiPaivansa) {
  Tanaan_3_5_2024();
  Sarja& s = sarjat[sarja_];
  s.LiputC |= SARJA_C_YLI_VUOROKAUDEN;
  s.Racedate_Year = 2024;
  s.Racedate_Month = 5;
  s.Racedate_Day = 1;
  Kirjoita(klo_,
           "N 50.00.00,000;;0;0;;;\n"
           "N 72.00.00,000;;0;0;;;\n"
           "N 72.00.00,001;;0;0;;;\n");
  EXPECT_EQ(Lue_Aikarivit(kisa_.c_str()), 0);
  EXPECT_EQ(Ajat(), (std::vector<std::int32_t>{180000000, 259200000}));
  EXPECT_EQ(Lokirivit(), (std::vector<std::string>{
                             "Lue_Aikarivit " + klo_ + " rivi 3: aika 72.00.00,001 ei mahdu aikalistaan, rivi ohitettu",
                         }));
}

// ---- Newest first ------------------------------------------------------------------

// Waiting rows of a newest-first file never take a row that holds a time,
// whether the time has a competitor or not.
TEST_F(Aikarivitiedosto, UusinYlimpanaLuettuRiviEiKorvaaAikaa) {
  uusin_ylimpana = true;
  Kirjoita(klo_,
           "N 10.01.00,000;;0;0;;;\n"
           "  ;12;0;0;H21;;\n"
           "N 10.00.00,000;;0;0;;;\n"
           "  ;13;0;0;H21;;\n"
           "N  9.05.03,120;12;1;1;H21;;\n"
           "  ;;0;0;;;\n");
  EXPECT_EQ(Lue_Aikarivit(kisa_.c_str()), 0);
  EXPECT_EQ(Ajat(), (std::vector<std::int32_t>{K10_01, ILMAN_AIKAA, K10_00, ILMAN_AIKAA, K9_05_03_120, ILMAN_AIKAA}));
  EXPECT_EQ(Kilpailijat(), (std::vector<int>{-1, kilpailija_, -1, toinen_, kilpailija_, -1}));
}

}  // namespace
