/*
 * Exercises the table of timing event kinds: its built-in values, the ini settings read over them,
 * and what reporting a kind sets off. A report goes through Ilmoita_Tapahtumalaji, which counts
 * it, may beep, may add a time row and may list it as an odd event. The listed text is posted to
 * the odd-events window, or written to a file when that window is closed or refuses it. These
 * paths depend on global settings and counters, so the fixture resets them before and after each
 * test, and the table has to be read again once the ini file is gone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "devices/kellolaitteet.h"
#include "devices/tapahtumalajit.h"
#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "support/testikansio.h"
#include "timing/aikalista.h"
#include "transponders/oudot_tapahtumat.h"

namespace {

constexpr std::int32_t K10_00_00 = 36000000;
constexpr std::int32_t K9_05_07_089 = 32707089;

// Lines the odd-events window received: the kind word and the text, which
// the window frees as the real one does.
struct Rivi {
  // The low 16 bits hold the number of the kind: 0x7001A ends in 0x1A, which is 26.
  WPARAM laji;
  std::string teksti;
};
std::vector<Rivi> oudot_rivit;

LRESULT Tokenit_Proseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_TOKENIT_TAPAHTUMA) {
    char* rivi = reinterpret_cast<char*>(lParam);
    // The text is copied before the block is freed on the next line, and a null pointer is
    // recorded as an empty string.
    oudot_rivit.push_back({wParam, rivi != nullptr ? rivi : ""});
    Vapauta_Muisti(nullptr, rivi);
    return 0;
  }
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

class Tapahtumalajit : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // The settings are put in order before the table is read. The tests that write an ini file
    // read the table again themselves.
    Nollaa();
    Lue_Tapahtumalajit();
  }
  void TearDown() override {
    // Must come before Nollaa, which sets the handle to null and would leave the window open with
    // nothing pointing to it.
    if (IsWindow(tokenit_ikkuna)) DestroyWindow(tokenit_ikkuna);
    Nollaa();
    std::error_code virhe;
    // The error code keeps remove from throwing. The file has to go before the table is read
    // again, or its settings would carry over to later tests.
    std::filesystem::remove(Polku("Vantra.ini"), virhe);
    Lue_Tapahtumalajit();  // the built-in kinds again
    Kisatesti::TearDown();
  }
  // The settings the kinds read, at their defaults.
  void Nollaa() {
    oudot_rivit.clear();
    tokenit_ikkuna = nullptr;
    oudot_kirjattu = 0;
    Vapauta_Aikarivit(false);
    aikarivin_juokseva_numero = 0;
    valitun_rivin_sivupaikka = 0;
    Piilokuittaus = 1;
    Taputteluvirhe = 1;
    Taputtelumaalinaytto = 1;
    Taputteluvalinaytto = 0;
    Aseta_Laitelippu(oletuslaite.LiputB, LAITE_B_SOPIMATTOMAT, true);
    Aseta_Laitelippu(oletuslaite.LiputA, LAITE_A_AUTOMAALINAYTTO | LAITE_A_AUTOVALINAYTTO, true);
    // The ports show nothing by themselves; a test that wants a port to show times sets the flag.
    for (Kellolaite& portti : kellolaitteet) portti.LiputA = 0;
    Beep_taajuus = 770;
    Beep_kesto = 500;
  }
  void Kirjoita_Ini(const std::string& sisalto) {
    std::ofstream f(Polku("Vantra.ini"), std::ios::binary);
    f << sisalto;
  }
  void Avaa_Tokenit() {
    tokenit_ikkuna = Luo_Testi_Ikkuna("TapahtumalajitTokenit", Tokenit_Proseduuri);
    ASSERT_TRUE(IsWindow(tokenit_ikkuna));
  }
  // Sums the counters of the whole table, so 0 shows that no kind was counted, not just the one
  // reported.
  static int Laskurit() {
    int summa = 0;
    for (const Tapahtumalaji& laji : tapahtumalajit) summa += static_cast<int>(laji.laskuri);
    return summa;
  }
  // Picks the beeps out of the prompts the responder caught. A beep carries its frequency in flags
  // and its duration as text.
  static std::vector<unsigned> Piippaukset(const pftest::ScriptedResponder& vastaaja) {
    std::vector<unsigned> taajuudet;
    for (const Prompt& p : vastaaja.shown)
      if (p.kind == PromptKind::Beep) taajuudet.push_back(p.flags);
    return taajuudet;
  }
};

// Flags as their characters in the table: '!', '=', '+', 'B'.
std::string Liput(std::uint8_t liput) {
  // The characters come in the fixed order !, =, +, B whatever the order of the bits, so the
  // expected strings must be written in that order as well.
  std::string s;
  if (liput & TAPAHTUMA_VIRHE) s += '!';
  if (liput & TAPAHTUMA_AJANOTTOON) s += '=';
  if (liput & TAPAHTUMA_LISTAAN) s += '+';
  if (liput & TAPAHTUMA_PIIPPAUS) s += 'B';
  return s;
}

}  // namespace

TEST_F(Tapahtumalajit, IlmanAsetuksiaLajitOvatValmiit) {
  // The place in the table is the number of the kind, from 0 to 39, so rows cannot be moved or
  // left out. An empty flag string means that the kind is only counted, unless it is one of the
  // accepted times whose display other settings decide.
  struct Rivi {
    const char* teksti;
    char kirjain;
    const char* liput;
  } odotetut[TAPAHTUMALAJEJA] = {
      {"Aika käsitelty OK", 'H', ""},
      {"Uusi maaliaika", 'H', ""},
      {"Uusi lähtöaika", 'H', ""},
      {"Uusi väliaika", 'H', ""},
      {"Uusi kierrosaika", 'H', ""},
      {"Sakkorinki kierretty", 'H', ""},
      {"Uusi hyrox-vaihe OK", 'H', ""},
      {"Aika peruttu OK", 'H', ""},
      {"Vanha maaliaika parempi", 'H', ""},
      {"On jo maaliaika", 'H', "!+"},
      {"Aika on suurempi kuin lähtöaika", 'H', "!+"},
      {"Liian aikainen", 'P', ""},
      {"Vanha väliaika parempi", 'H', ""},
      {"Ei kelpaa lähtöajaksi", 'P', "!+"},
      {"Ei kelpaa väliajaksi", 'P', "!+"},
      {"Oli jo vastaava aika", 'K', ""},
      {"Urheilijaa ei ole", 'K', "!+"},
      {"Ei kelpaa sakkoringiksi", 'K', "!+"},
      {"Liian nopea maaliajaksi", 'K', "!+"},
      {"Loppuaikaa huonompi", 'K', "!+"},
      {"Muistinhallinta virhe", 'H', "!+B"},
      {"Liian hidas kierros", 'H', "!=+"},
      {"Liian nopea kierros", 'H', "!=+"},
      {"Liian hidas maaliajaksi", 'H', "!=+"},
      {"Varaslähtö", 'K', "!+"},
      {"Vaihto, mutta ei lähtöaikaa", 'K', "!+"},
      {"Ei sopivaa kilpailijaa", 'P', "!+B"},
      {"Ei sopivaa aktiivista", 'P', "!+B"},
      {"Aikakanava ei määritetty", 'P', "!+B"},
      {"Väliaikojen suuruusvirhe", 'V', ""},
      {"Kisa ei käynnissä", 'H', "!=+B"},
      {"Liian nopea väliajaksi", 'H', "!=+"},
      {"Kierrosmäärä on jo täysi", 'H', "!+"},
      {"Lähtijää ei löydy", 'P', "!=+B"},
      {"Käyttäjän toimenpide", 'H', "B"},
      {"Hakukenttä ei ole", 'K', "!+B"},
      {"Numeroa ei ole sanomassa", 'K', "!+B"},
      {"Ratanumeroa ei ole", 'K', "!+B"},
      {"Sarjaa ei ole määritetty", 'K', "!+B"},
      {"Sarjassa ei oteta väliaikojaa", 'H', "=+"},
  };
  for (int i = 0; i < TAPAHTUMALAJEJA; ++i) {
    const Tapahtumalaji& laji = tapahtumalajit[static_cast<std::size_t>(i)];
    ASSERT_NE(laji.teksti, nullptr) << i;
    EXPECT_STREQ(laji.teksti, odotetut[i].teksti) << i;
    EXPECT_EQ(laji.kirjain, static_cast<std::uint8_t>(odotetut[i].kirjain)) << i;
    EXPECT_EQ(Liput(laji.liput), odotetut[i].liput) << i;
    EXPECT_EQ(laji.laskuri, 0u) << i;
  }
  // The texts are code page 1252: one byte for 'ä'.
  EXPECT_EQ(std::string(tapahtumalajit[2].teksti), "Uusi l\xE4ht\xF6" "aika");
}

TEST_F(Tapahtumalajit, AsetuksetLuetaanSisaanrakennettujenPaalle) {
  // The keys start at 1 and the kinds at 0, so key 27 sets kind 26. A value is read by position:
  // !, +, =, the letter, then B. Any other character in a place turns that flag off or leaves the
  // letter 0, and so does a value that ends early.
  Kirjoita_Ini(
      "[Tapahtumalajit]\n"
      "1=!+=PB  // Aika käsitelty OK\n"
      "2=\n"
      "10=*-#X.\n"
      "27=!+#W.\n"
      "31=!\n"
      "35=*-#_B\n");
  Lue_Tapahtumalajit();
  // Key 2 has no value and key 34 is absent, so kinds 1 and 33 keep what they had built in. Key 31
  // holds only !, which leaves kind 30 without its letter and other flags.
  struct Tapaus {
    int laji;
    char kirjain;
    const char* liput;
  } tapaukset[] = {
      {0, 'P', "!=+B"},  // every flag on, red
      {1, 'H', ""},      // no value: the built-in kind
      {9, 0, ""},        // 'X' is no letter
      {26, 'W', "!+"},   // the beep off
      {30, 0, "!"},      // a short value: the rest off
      {34, 0, "B"},      // '_' is no letter
      {33, 'P', "!=+B"}, // no key: the built-in kind
  };
  for (const Tapaus& t : tapaukset) {
    const Tapahtumalaji& laji = tapahtumalajit[static_cast<std::size_t>(t.laji)];
    EXPECT_EQ(laji.kirjain, static_cast<std::uint8_t>(t.kirjain)) << t.laji;
    EXPECT_EQ(Liput(laji.liput), t.liput) << t.laji;
  }
  EXPECT_STREQ(tapahtumalajit[0].teksti, "Aika käsitelty OK");
}

TEST_F(Tapahtumalajit, LukeminenNollaaLaskurit) {
  // Two reports make the counter 2, so the sum of 0 after reading comes from the reset and not
  // from a counter that never moved.
  Ilmoita_Tapahtumalaji(7, -1, 0, "x", 'A', K10_00_00, 1);
  Ilmoita_Tapahtumalaji(7, -1, 0, "x", 'A', K10_00_00, 1);
  EXPECT_EQ(tapahtumalajit[7].laskuri, 2u);
  Lue_Tapahtumalajit();
  EXPECT_EQ(Laskurit(), 0);
}

TEST_F(Tapahtumalajit, NakyvyysPortinJaLajinMukaan) {
  // The result is made of two parts, 1 for a time row and 2 for the odd-events list, so 3 is both.
  // Kinds 1 to 5 are accepted times, whose row depends on the port's display flags or, for a
  // start, on Piilokuittaus, and they keep their own number as the row's kind. For the others the
  // flag = gives 1 and + gives 2, and the row's kind is 0: kind 21 has both and gives 3, kind 9
  // has only + and gives 2.
  struct Tapaus {
    const char* nimi;
    int portti;
    int laji;
    std::uint8_t portin_liput;
    unsigned char piilokuittaus;
    unsigned char sopimattomat;
    unsigned char taputteluvirhe;
    int nakyvyys;
    int rivin_laji;
  } tapaukset[] = {
      {"maali, portti näyttää", 3, 1, LAITE_A_AUTOMAALINAYTTO, 1, 1, 1, 1, 1},
      {"maali, portti ei näytä", 3, 1, LAITE_A_AUTOVALINAYTTO, 1, 1, 1, 0, 1},
      {"väliaika, portti näyttää", 3, 3, LAITE_A_AUTOVALINAYTTO, 1, 1, 1, 1, 3},
      {"kierros, portti ei näytä", 3, 4, LAITE_A_AUTOMAALINAYTTO, 1, 1, 1, 0, 4},
      {"sakkokierros", 19, 5, LAITE_A_AUTOVALINAYTTO, 1, 1, 1, 1, 5},
      {"lähtö piilotettuna", 3, 2, 0, 1, 1, 1, 0, 2},
      {"lähtö näkyvissä", 3, 2, 0, 0, 1, 1, 1, 2},
      {"virhe ruudulle ja listaan", 3, 21, 0, 1, 1, 1, 3, 0},
      {"virhe vain listaan", 3, 9, 0, 1, 1, 1, 2, 0},
      {"ruudulle ja listaan ilman virhettä", 3, 39, 0, 1, 1, 1, 3, 0},
      {"ei minnekään", 3, 0, 0, 1, 1, 1, 0, 0},
      {"vain piippaus", 3, 34, 0, 1, 1, 1, 0, 0},
      {"ilman porttia oletukset", -1, 1, 0, 1, 1, 1, 1, 1},
      {"ilman porttia, sopimattomat pois", -1, 21, 0, 1, 0, 1, 0, 0},
      {"portin tapahtumaan sopimattomat ei vaikuta", 3, 21, 0, 1, 0, 1, 3, 0},
      {"taputtelu, maali näytetään", -10, 1, 0, 1, 1, 1, 1, 1},
      {"taputtelu, väliaikaa ei", -10, 3, 0, 1, 1, 1, 0, 3},
      {"taputtelun virheet pois", -10, 21, 0, 1, 1, 0, 0, 0},
      {"laji yli 39", 3, 40, LAITE_A_AUTOMAALINAYTTO, 1, 1, 1, 0, 0},
  };
  for (const Tapaus& t : tapaukset) {
    // Only real ports have a place in the array. -1 stands for no port and -10 for tapping, and
    // both would index outside it.
    if (t.portti >= 0) kellolaitteet[t.portti].LiputA = t.portin_liput;
    Piilokuittaus = t.piilokuittaus;
    Aseta_Laitelippu(oletuslaite.LiputB, LAITE_B_SOPIMATTOMAT, t.sopimattomat);
    Taputteluvirhe = t.taputteluvirhe;
    int rivin_laji = -1;
    EXPECT_EQ(Tapahtumalajin_Nakyvyys(t.portti, t.laji, &rivin_laji), t.nakyvyys) << t.nimi;
    EXPECT_EQ(rivin_laji, t.rivin_laji) << t.nimi;
  }
  // Without a port the defaults' options decide.
  Aseta_Laitelippu(oletuslaite.LiputB, LAITE_B_SOPIMATTOMAT, true);
  Aseta_Laitelippu(oletuslaite.LiputA, LAITE_A_AUTOMAALINAYTTO, false);
  // The row's kind may be left out by passing null.
  EXPECT_EQ(Tapahtumalajin_Nakyvyys(-1, 1, nullptr), 0);
  Aseta_Laitelippu(oletuslaite.LiputA, LAITE_A_AUTOVALINAYTTO, false);
  EXPECT_EQ(Tapahtumalajin_Nakyvyys(-1, 4, nullptr), 0);
  Aseta_Laitelippu(oletuslaite.LiputA, LAITE_A_AUTOVALINAYTTO, true);
  EXPECT_EQ(Tapahtumalajin_Nakyvyys(-1, 4, nullptr), 1);
}

TEST_F(Tapahtumalajit, YliLajin39IlmoitusOhitetaanLaskematta) {
  pftest::ScriptedResponder vastaaja;
  Avaa_Tokenit();
  // Numbers on both sides of the table are tried. The test then checks each effect a report can
  // have, since an index out of range must not reach the counters, the beep or the window.
  for (int laji : {40, 41, 65535, -1}) EXPECT_EQ(Ilmoita_Tapahtumalaji(laji, -1, 0, "x", 'A', K10_00_00, 0), 0);
  pftest::Pump();
  EXPECT_EQ(Laskurit(), 0);
  EXPECT_TRUE(vastaaja.shown.empty());
  EXPECT_TRUE(oudot_rivit.empty());
  EXPECT_EQ(oudot_kirjattu, 0);
  EXPECT_EQ(Aikarivien_Maara(), 0);
}

// Kind 26 "Ei sopivaa kilpailijaa" as a tag intake reports it.
TEST_F(Tapahtumalajit, SopimatonTunnistePiippaaJaListataanIlmanAikarivia) {
  pftest::ScriptedResponder vastaaja;
  Avaa_Tokenit();
  // Values other than the fixture's 770 and 500, so the beep is seen to use the settings of the
  // moment.
  Beep_taajuus = 880;
  Beep_kesto = 300;
  // The last argument would allow a time row, but kind 26 lacks the = flag, so the event is only
  // beeped and listed.
  EXPECT_EQ(Ilmoita_Tapahtumalaji(26, -1, 0, "04ABCDEF", 'T', K9_05_07_089, 0), 0);
  pftest::Pump();
  EXPECT_EQ(tapahtumalajit[26].laskuri, 1u);
  EXPECT_EQ(Piippaukset(vastaaja), std::vector<unsigned>{880});
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "300");
  ASSERT_EQ(oudot_rivit.size(), 1u);
  EXPECT_EQ(oudot_rivit[0].laji, static_cast<WPARAM>(0x7001A));
  EXPECT_EQ(oudot_rivit[0].teksti, "9:05:07.089\tT\t04ABCDEF\tEi sopivaa kilpailijaa");
  // Nothing goes to the file when the window has taken the line; the two are alternatives.
  EXPECT_EQ(oudot_kirjattu, 0);
  EXPECT_EQ(Aikarivien_Maara(), 0);
}

TEST_F(Tapahtumalajit, SuljetunIkkunanSijaanOutoTapahtumaKirjataan) {
  pftest::ScriptedResponder vastaaja;
  Ilmoita_Tapahtumalaji(26, -1, 0, "04ABCDEF", 'T', K10_00_00, 0);
  Ilmoita_Tapahtumalaji(0, -1, 0, "04ABCDEF", 'T', K10_00_00, 0);  // not listed
  // Only kind 26 has the + flag, so one of the two reports is written.
  EXPECT_EQ(oudot_kirjattu, 1);
  EXPECT_EQ(Aikarivien_Maara(), 0);
}

// A window being destroyed refuses the post: the event goes to the file
// instead of being lost.
LRESULT Sulkeutuva_Tokenit(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  // Reports from inside the destruction, when tokenit_ikkuna still holds the handle. A check for a
  // null handle would not be enough to notice that the window can no longer take the line.
  if (viesti == WM_DESTROY) Ilmoita_Tapahtumalaji(26, -1, 0, "04ABCDEF", 'T', K10_00_00, 0);
  return Tokenit_Proseduuri(ikkuna, viesti, wParam, lParam);
}

TEST_F(Tapahtumalajit, SulkeutuvanIkkunanSijaanOutoTapahtumaKirjataan) {
  pftest::ScriptedResponder vastaaja;
  tokenit_ikkuna = Luo_Testi_Ikkuna("TapahtumalajitSulkeutuva", Sulkeutuva_Tokenit);
  ASSERT_TRUE(IsWindow(tokenit_ikkuna));
  DestroyWindow(tokenit_ikkuna);
  pftest::Pump();
  EXPECT_TRUE(oudot_rivit.empty());
  EXPECT_EQ(oudot_kirjattu, 1);
  // The file line names the kind by number in brackets, which the window gets in wParam instead.
  EXPECT_EQ(Lue_Tiedosto(Polku("oudot.tagit")), "10:00:00.000\tT\t04ABCDEF\t(26) Ei sopivaa kilpailijaa\n");
}

TEST_F(Tapahtumalajit, HyvaksyttyLahtoEiTeeRiviaPiilokuittauksella) {
  const int k = Lisaa_Kilpailija(Tee_Testisarja("H21"), 12, "Testi", 0);
  ASSERT_GE(k, 0);
  // With Piilokuittaus on, an accepted start leaves no row but is still counted, which is why the
  // counter is 2 at the end although only one row exists.
  Ilmoita_Tapahtumalaji(2, k, 0, nullptr, 'A', K10_00_00, 0);
  EXPECT_EQ(Aikarivien_Maara(), 0);
  Piilokuittaus = 0;
  Ilmoita_Tapahtumalaji(2, k, 0, nullptr, 'A', K10_00_00, 0);
  EXPECT_EQ(Aikarivien_Maara(), 1);
  // The row is the competitor's applied start with the bib as its code.
  ASSERT_NE(aikarivit, nullptr);
  // The report gave no code, so the row's code is made from the bib number 12.
  EXPECT_EQ(aikarivit->kilpailija, k);
  EXPECT_EQ(aikarivit->laji, 2);
  EXPECT_EQ(aikarivit->kanava, 'A');
  EXPECT_EQ(aikarivit->liput & RIVIN_VAIHTUVAT_LIPUT, RIVI_KAYTOSSA | RIVI_AIKA | RIVI_KAYTETTY | RIVI_LAITTEELTA);
  EXPECT_STREQ(aikarivit->koodi, "BIB 12");
  EXPECT_EQ(tapahtumalajit[2].laskuri, 2u);
}

TEST_F(Tapahtumalajit, RiviKiellettaessaVainLista) {
  Avaa_Tokenit();
  // The last argument forbids only the time row. Kind 21 has both = and +, so the line still goes
  // to the list, and two reports give two lines but one row.
  Ilmoita_Tapahtumalaji(21, -1, 0, "7", 'A', K10_00_00, 1);
  EXPECT_EQ(Aikarivien_Maara(), 0);
  Ilmoita_Tapahtumalaji(21, -1, 0, "7", 'A', K10_00_00, 0);
  EXPECT_EQ(Aikarivien_Maara(), 1);
  pftest::Pump();
  EXPECT_EQ(oudot_rivit.size(), 2u);
}

TEST_F(Tapahtumalajit, IlmanKoodiaTekstinaNumero) {
  const int k = Lisaa_Kilpailija(Tee_Testisarja("H21"), 12, "Testi", 0);
  ASSERT_GE(k, 0);
  Avaa_Tokenit();
  Ilmoita_Tapahtumalaji(9, k, 0, nullptr, '9', K10_00_00, 0);
  Ilmoita_Tapahtumalaji(9, -1, 0, nullptr, '9', K10_00_00, 0);
  pftest::Pump();
  ASSERT_EQ(oudot_rivit.size(), 2u);
  EXPECT_EQ(oudot_rivit[0].teksti, "10:00:00.000\t9\tBIB 12\tOn jo maaliaika");
  EXPECT_EQ(oudot_rivit[1].teksti, "10:00:00.000\t9\tBIB ??\tOn jo maaliaika");
}
