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
#include "racedata/pakatut_kentat.h"
#include "support/testikansio.h"
#include "timing/aikalistatesti.h"
#include "timing/aikalista.h"
#include "timing/aikarivitiedosto.h"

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
  // Three rows: an applied finish at 9.05.03,120 with a code, a bib typed
  // ahead that waits for its time, a time without a competitor.
  void Kolme_Rivia() {
    Ruutuaika* maali = Lisaa_Aikarivi(K9_05_03_120);
    ASSERT_NE(maali, nullptr);
    maali->kanava = 'M';
    maali->kilpailija = static_cast<std::int16_t>(toinen_);
    maali->liput |= RIVI_KAYTETTY;
    maali->laji = 1;
    Tekstikoodi(maali, "04ABCDEF");
    Ruutuaika* odottava = Lisaa_Odottava_Rivi(1);
    ASSERT_NE(odottava, nullptr);
    odottava->liput |= RIVI_KAYTOSSA;
    odottava->kilpailija = static_cast<std::int16_t>(kilpailija_);
    Ruutuaika* aika = Lisaa_Aikarivi(K10_00);
    ASSERT_NE(aika, nullptr);
    aika->kanava = 'N';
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

}  // namespace
