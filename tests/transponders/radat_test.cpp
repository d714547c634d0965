// Courses in [RADAT] and the check of an Emit card against them: which
// punch orders pass, the marks a check leaves, the control records of a
// passing card, and the courses that are refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "frame/aikaruutu.h"
#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "frame/komennot.h"
#include "platform/profile.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/kilpailija.h"
#include "racedata/tekstikentat.h"
#include "splits/aikatietueet.h"
#include "support/testikansio.h"
#include "timing/aikalista.h"
#include "timing/uudet_aikarivit.h"
#include "transponders/emitkortit.h"
#include "transponders/radat.h"

namespace {

// Checks punch cards against courses kept as text under [RADAT], first through
// Tarkista_Kortti_Radalta and then through the command CmdTarkistaRastit. A course is a row of
// points split by semicolons, each with its accepted codes in parentheses; the check walks the
// punches in order and moves on when one fits the point it waits for. It returns 0 for a pass, -2
// for a card that fails and -1 when there is no usable course, and leaves its verdict in the
// competitor's Flags and time records. Times are milliseconds from midnight, punch times seconds
// from the start.
constexpr std::uint32_t LAHTO = 36000000;  // 10:00:00

// One class and one competitor who starts at 10:00:00, with the class set to course "A". No course
// is written here, so each test must call Rata before a check can find one.
class Radat : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    sarja_ = Tee_Testisarja("H21");
    ASSERT_GT(sarja_, 0);
    karsina_ = Lisaa_Kilpailija(sarja_, 12, "Rastila Reijo", 0);
    ASSERT_GE(karsina_, 0);
    kilpailijat[karsina_]->Starttime = LAHTO;
    Kopioi_Teksti_Kenttaan(sarjat[sarja_].ClassTrack, "A", sizeof sarjat[sarja_].ClassTrack);
  }
  // Writes the course to the settings file, replacing one of the same name, so a test can change a
  // course halfway through.
  void Rata(const char* nimi, const char* teksti) {
    ASSERT_TRUE(WritePrivateProfileString("RADAT", nimi, teksti, ini_polku));
  }
  void Sarjan_Rata(const char* nimi) {
    Kopioi_Teksti_Kenttaan(sarjat[sarja_].ClassTrack, nimi, sizeof sarjat[sarja_].ClassTrack);
  }
  // A card: position 0 the card's zero, then the punches (code, seconds).
  static Emitkortti Kortti(std::initializer_list<std::pair<int, int>> leimat) {
    // Zeroed as a whole: the places after the last punch keep code 0, which ends the card for the
    // check.
    Emitkortti k{};
    k.numero = 123456;
    int i = 1;
    for (const auto& [koodi, aika] : leimat) {
      k.leimat[i].koodi = static_cast<std::uint8_t>(koodi);
      k.leimat[i].aika = static_cast<std::uint16_t>(aika);
      ++i;
    }
    return k;
  }
  std::uint32_t Liput() const { return kilpailijat[karsina_]->Flags; }
  // The competitor's control records as (key, time of day), lowest key first.
  std::vector<std::pair<int, std::uint32_t>> Rastiajat() const {
    std::vector<std::pair<int, std::uint32_t>> ajat;
    // Each record goes to the front, so the result is the chain reversed. Expecting keys 1, 2, 3
    // therefore also pins that the chain itself runs from the highest key down.
    for (const Aikatietue* a = kilpailijat[karsina_]->Aikatietueet; a != nullptr; a = a->Seuraava)
      if (a->Tyyppi == AT_RASTI) ajat.insert(ajat.begin(), {a->Avain, a->Arvo});
    return ajat;
  }
  int sarja_ = 0;
  int karsina_ = -1;
};

using Rastiajat_t = std::vector<std::pair<int, std::uint32_t>>;

TEST_F(Radat, PisteenMikaTahansaKoodiKayJaMuutLeimatOhitetaan) {
  Rata("A", "(31,32);(33);(248)");
  // Traced: 40 is skipped, 32 fits the first point at 200 s, giving 36000000 + 200000 = 36200000.
  // 55 is skipped, 33 fits at 300 s, and its repeat at 320 s is passed over because the check now
  // waits for 248, found at 400 s.
  const Emitkortti k =
      Kortti({{40, 100}, {32, 200}, {55, 250}, {33, 300}, {33, 320}, {60, 350}, {248, 400}, {250, 410}});
  EXPECT_EQ(Tarkista_Kortti_Radalta(karsina_, &k), 0);
  EXPECT_EQ(Liput(), TILA_RASTITARKISTUS);
  EXPECT_EQ(Rastiajat(), (Rastiajat_t{{1, 36200000}, {2, 36300000}, {3, 36400000}}));
}

TEST_F(Radat, LeimojenJarjestysRatkaisee) {
  Rata("A", "(31);(33)");
  // In the first row the 33 at 60 s comes while 31 is awaited and is skipped, so the second record
  // takes the later 33 at 180 s. In the last row code 0 ends the card, and the 33 after it is not
  // seen.
  struct Tapaus {
    const char* nimi;
    Emitkortti kortti;
    int tulos;
    std::uint32_t liput;
    Rastiajat_t ajat;
  } tapaukset[] = {
      {"ensimmainen 33 ohitetaan", Kortti({{33, 60}, {31, 120}, {33, 180}}), 0, TILA_RASTITARKISTUS,
       {{1, 36120000}, {2, 36180000}}},
      {"vaarassa jarjestyksessa", Kortti({{33, 60}, {31, 120}}), -2, TILA_DSQ | TILA_EI_LOPPUTULOSTA, {}},
      {"rasti puuttuu", Kortti({{31, 60}, {34, 120}}), -2, TILA_DSQ | TILA_EI_LOPPUTULOSTA, {}},
      {"tyhja leima paattaa kortin", Kortti({{31, 60}, {0, 0}, {33, 180}}), -2, TILA_DSQ | TILA_EI_LOPPUTULOSTA, {}},
  };
  for (Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    // The rows share one competitor, so the records of the row before have to go first.
    Poista_Aikatietueet(karsina_, 0, 0);
    // Set beforehand so that the failing rows also show the approval being taken away when the
    // disqualification is set.
    kilpailijat[karsina_]->Flags = TILA_RASTITARKISTUS;
    // Cleared, and the counter noted, so that the checks below can only be met by this call.
    Nollaa_Bitti(muutetut_kilpailijat, karsina_);
    const std::uint32_t laskuri = muutoslaskuri;
    EXPECT_EQ(Tarkista_Kortti_Radalta(karsina_, &t.kortti), t.tulos);
    EXPECT_EQ(Liput(), t.liput);
    EXPECT_EQ(Rastiajat(), t.ajat);
    // The status word changed either way: marked and counted.
    EXPECT_NE(Testaa_Bitti(muutetut_kilpailijat, karsina_), 0);
    EXPECT_GT(muutoslaskuri, laskuri);
  }
}

// A punch time that reads negative as 16 signed bits is no time: no record,
// and the running number goes to the next control.
TEST_F(Radat, YliPuolenVuorokaudenLeimaEiTeeRastiaikaa) {
  Rata("A", "(31);(32);(33);(34)");
  // 32768 reads as -32768 and 65535 as -1, so codes 32 and 34 fit their points but leave no
  // record. 32767 is the largest time that counts: 36000000 + 32767000 = 68767000, stored with key
  // 2 although it belongs to the third point. The card still passes, as the order alone decides.
  const Emitkortti k = Kortti({{31, 100}, {32, 32768}, {33, 32767}, {34, 65535}});
  EXPECT_EQ(Tarkista_Kortti_Radalta(karsina_, &k), 0);
  EXPECT_EQ(Rastiajat(), (Rastiajat_t{{1, 36100000}, {2, 68767000}}));
}

TEST_F(Radat, KoodienJarjestysPisteessaEiVaikuta) {
  Rata("A", "(32,31);(33)");
  const Emitkortti k = Kortti({{31, 10}, {33, 20}});
  EXPECT_EQ(Tarkista_Kortti_Radalta(karsina_, &k), 0);
  Rata("A", "(31,32);(33)");
  EXPECT_EQ(Tarkista_Kortti_Radalta(karsina_, &k), 0);
}

TEST_F(Radat, OmaHajontaLuetaanKilpailijalta) {
  Rata("A", "(31)");
  Rata("Oma", "(40);(41)");
  Kopioi_Teksti_Kenttaan(kilpailijat[karsina_]->Course, "Oma", sizeof kilpailijat[karsina_]->Course);
  const Emitkortti k = Kortti({{40, 10}, {41, 20}});
  // The competitor's own course is filled in, but without TILA_OMA_HAJONTA the class's course (31)
  // is used and the card fails.
  EXPECT_EQ(Tarkista_Kortti_Radalta(karsina_, &k), -2);
  // Assigned, not added, which also wipes the disqualification left by the check above.
  kilpailijat[karsina_]->Flags = TILA_OMA_HAJONTA;
  EXPECT_EQ(Tarkista_Kortti_Radalta(karsina_, &k), 0);
  EXPECT_EQ(Liput(), TILA_OMA_HAJONTA | TILA_RASTITARKISTUS);
}

// A missing card counts as a failed one, not as a missing course: -2 and the disqualification.
TEST_F(Radat, IlmanKorttiaAsetetaanVainLiput) {
  Rata("A", "(31)");
  EXPECT_EQ(Tarkista_Kortti_Radalta(karsina_, nullptr), -2);
  EXPECT_EQ(Liput(), TILA_DSQ | TILA_EI_LOPPUTULOSTA);
  EXPECT_TRUE(Rastiajat().empty());
}

// The check table numbers a count entry per point and an entry per code from
// 1; a course is refused when a point's count entry would get 60 or more:
// 30 points of one code (count entries 1, 3, ..., 59) pass, 31 do not, and
// the codes of the last point may run past 59.
TEST_F(Radat, PuuttuvaTyhjaTaiLiianPitkaRataHylataan) {
  // Builds n - 1 points of one code each, 31 upwards, and then the given last part. With one code
  // per point the count entry of point p is 2p - 1, so 30 points end at 59 and 31 at 61.
  auto pisteita = [](int n, const char* viimeinen) {
    std::string t;
    for (int i = 1; i < n; ++i) t += "(" + std::to_string(30 + i) + ");";
    return t + viimeinen;
  };
  Rata("Tyhja", "");
  Rata("Puolipisteet", ";;;");
  Rata("29", pisteita(29, "(99)").c_str());
  Rata("30", pisteita(30, "(99)").c_str());  // the last count entry 59
  Rata("31", pisteita(31, "(99)").c_str());  // the last count entry 61
  Rata("Yli", pisteita(29, "(97,98,99)").c_str());  // the count entry 57, the codes 58 to 60
  // 28 points of one code, one of two (count entry 57, codes 58 and 59): the
  // last point's count entry would be 60.
  Rata("60", pisteita(29, "(90,91);(99)").c_str());
  // Cut at its 600th character the course would be only (31).
  Rata("Pitka", ("(31);" + std::string(600, 'x') + ";(32)").c_str());
  struct Tapaus {
    const char* rata;
    int tulos;
  } tapaukset[] = {
      {"", -1},   {"Puuttuu", -1}, {"Tyhja", -1}, {"Puolipisteet", -1}, {"29", -2}, {"30", -2}, {"31", -1},
      {"Yli", -2}, {"60", -1},      {"Pitka", -1},
  };
  // This card cannot complete an accepted course, so -2 tells that the course was taken into use
  // and -1 that it was refused.
  const Emitkortti k = Kortti({{31, 10}});
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.rata);
    Sarjan_Rata(t.rata);
    kilpailijat[karsina_]->Flags = TILA_RASTITARKISTUS;
    EXPECT_EQ(Tarkista_Kortti_Radalta(karsina_, &k), t.tulos);
    // A refused course clears the earlier approval but does not disqualify: the flags end at 0.
    EXPECT_EQ(Liput(), t.tulos == -1 ? 0u : TILA_DSQ | TILA_EI_LOPPUTULOSTA);
  }
  // Indexes outside the table, -1 and the first one past its end, are answered with -1 like a
  // missing course.
  EXPECT_EQ(Tarkista_Kortti_Radalta(-1, &k), -1);
  EXPECT_EQ(Tarkista_Kortti_Radalta(Kilpailijoita_Varattu(), &k), -1);
}

TEST_F(Radat, KolmenkymmenenRastinRataTarkistetaan) {
  std::string teksti;
  // The course ends in a semicolon, which must not add an empty 31st point.
  for (int i = 0; i < 30; ++i) teksti += "(" + std::to_string(31 + i) + ");";
  Rata("A", teksti.c_str());
  Emitkortti k{};
  for (int i = 1; i <= 30; ++i) {
    k.leimat[i].koodi = static_cast<std::uint8_t>(30 + i);
    k.leimat[i].aika = static_cast<std::uint16_t>(10 * i);
  }
  // The longest course of single codes passes in full: point i is punched at 10 * i seconds, so
  // the records run from 36010000 to 36300000.
  EXPECT_EQ(Tarkista_Kortti_Radalta(karsina_, &k), 0);
  EXPECT_EQ(Liput(), TILA_RASTITARKISTUS);
  const Rastiajat_t ajat = Rastiajat();
  ASSERT_EQ(ajat.size(), 30u);
  EXPECT_EQ(ajat.front(), (std::pair<int, std::uint32_t>{1, 36010000}));
  EXPECT_EQ(ajat.back(), (std::pair<int, std::uint32_t>{30, 36300000}));
}

TEST_F(Radat, KorttiJossaKaikki50LeimaaLuetaanLoppuun) {
  std::string teksti;
  for (int i = 0; i < 25; ++i) teksti += "(" + std::to_string(100 + i) + ");";
  Rata("A", teksti.c_str());
  Emitkortti k{};
  // The first 25 places hold a code that is on no point, the last 25 the codes 100 to 124. The
  // final control sits in the very last place, with no code 0 after it, so the reading has to stop
  // at the array's end and not before.
  for (int i = 0; i < EMIT_LEIMOJA; ++i) {
    k.leimat[i].koodi = static_cast<std::uint8_t>(i < 25 ? 1 : 100 + i - 25);
    k.leimat[i].aika = static_cast<std::uint16_t>(10 * i);
  }
  EXPECT_EQ(Tarkista_Kortti_Radalta(karsina_, &k), 0);
  const Rastiajat_t ajat = Rastiajat();
  ASSERT_EQ(ajat.size(), 25u);
  // Place 25 was punched at 250 s and place 49 at 490 s.
  EXPECT_EQ(ajat.front(), (std::pair<int, std::uint32_t>{1, 36250000}));
  EXPECT_EQ(ajat.back(), (std::pair<int, std::uint32_t>{25, 36490000}));
}

// Semicolons are counted, not points, so a last point without one after it is left out: the first
// course gives 2 and the second, which ends in a semicolon, 3.
TEST_F(Radat, RastimaaraOnPuolipisteidenMaara) {
  Rata("Ikkuna", "(31,32);(33);(248)");
  Rata("Xml", "(31);(32);(248);");
  EXPECT_EQ(Radan_Rastimaara_Nimella("Ikkuna"), 2);
  EXPECT_EQ(Radan_Rastimaara_Nimella("Xml"), 3);
  EXPECT_EQ(Radan_Rastimaara_Nimella("Puuttuu"), 0);
  EXPECT_EQ(Radan_Rastimaara_Nimella(""), 0);
  Sarjan_Rata("Xml");
  EXPECT_EQ(Radan_Rastimaara(sarja_), 3);
  // MaximiSarjat is past the classes in use here and gives 0.
  EXPECT_EQ(Radan_Rastimaara(MaximiSarjat), 0);
}

// A class's course name of 12 characters or more fills ClassTrack without a
// NUL (its first 12 bytes); the card check finds the course by that start.
TEST_F(Radat, TaydenKentanRataLoytyyAlunPerusteella) {
  Rata("Kuntorata lyhyt", "(31);(248)");
  Rata("Kuntorata pitkä", "(41);(42);(248)");
  Rata("Rata kaksitoista", "(51);(248)");
  Rata("Rata kaksito", "(61);(62);(63);(248)");
  struct Tapaus {
    const char* kentta;  // 12 bytes, no NUL
    int rastit;
    int leima;           // the first control of the course found
  };
  const Tapaus tapaukset[] = {
      {"Kuntorata pi", 2, 41},
      {"Kuntorata ly", 1, 31},
      {"Rata kaksito", 3, 61},  // a key equal to the field wins over a longer one
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.kentta);
    // Copied raw, since this case needs the field full to its last byte with no NUL. The literal
    // must have at least as many bytes as the field.
    std::memcpy(sarjat[sarja_].ClassTrack, t.kentta, sizeof sarjat[sarja_].ClassTrack);
    EXPECT_EQ(Radan_Rastimaara(sarja_), t.rastit);
    kilpailijat[karsina_]->Flags = 0;
    // One card serves all three courses: the first punch changes, and the punches the other
    // courses need are skipped. Had the wrong course been picked, its first control would be
    // missing and the check would fail.
    const Emitkortti k = Kortti({{t.leima, 100}, {42, 200}, {62, 250}, {63, 260}, {248, 300}});
    EXPECT_EQ(Tarkista_Kortti_Radalta(karsina_, &k), 0);
    EXPECT_EQ(Liput(), TILA_RASTITARKISTUS);
  }
  // A shorter name is only ever the course of just that name.
  Sarjan_Rata("Kuntorata");
  EXPECT_EQ(Radan_Rastimaara(sarja_), 0);
  EXPECT_EQ(Radan_Nimi_Kentasta(sarjat[sarja_].ClassTrack, sizeof sarjat[sarja_].ClassTrack), "Kuntorata");
  // A full field that begins no stored name finds nothing.
  std::memcpy(sarjat[sarja_].ClassTrack, "Ei tällaista", sizeof sarjat[sarja_].ClassTrack);
  EXPECT_EQ(Radan_Rastimaara(sarja_), 0);
}

// Digits are gathered into numbers and whatever stands between them becomes one comma. 300 is
// dropped and 031 loses its leading zero, while a plain 0 stays. The list stops at 25 codes, and
// the returned count is of the codes kept.
TEST(Rastikoodit, MuotoillaanPilkuin) {
  struct Tapaus {
    const char* teksti;
    int maara;
    const char* tulos;
  } tapaukset[] = {
      {"(31, 32)", 2, "31,32"},
      {"  31-32/33.34:35;36", 6, "31,32,33,34,35,36"},
      {"300,031,0", 2, "31,0"},
      {"abc x", 0, ""},
      {"", 0, ""},
      {"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26", 25,
       "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.teksti);
    // The text is rewritten in place, so the literal is copied into a writable buffer first.
    char teksti[100];
    std::strcpy(teksti, t.teksti);
    EXPECT_EQ(Muotoile_Rastikoodit(teksti), t.maara);
    EXPECT_STREQ(teksti, t.tulos);
  }
}

// A name must have 2 to 13 characters. The refused ones would not work as a key in the settings
// file: '=' ends a key, '[' opens a section and ';' at the start makes a comment. A leading space
// and a tab are refused too.
TEST(Radan_Nimi, KelpaaAvaimeksi) {
  EXPECT_TRUE(Radan_Nimi_Kelpaa("AB"));
  EXPECT_TRUE(Radan_Nimi_Kelpaa("Rata 13 merk"));
  EXPECT_TRUE(Radan_Nimi_Kelpaa("Rata 13 merkk"));
  EXPECT_FALSE(Radan_Nimi_Kelpaa("Rata 14 merkki"));
  EXPECT_FALSE(Radan_Nimi_Kelpaa("A"));
  EXPECT_FALSE(Radan_Nimi_Kelpaa(""));
  EXPECT_FALSE(Radan_Nimi_Kelpaa(nullptr));
  EXPECT_FALSE(Radan_Nimi_Kelpaa("A=B"));
  EXPECT_FALSE(Radan_Nimi_Kelpaa("[AB]"));
  EXPECT_FALSE(Radan_Nimi_Kelpaa(";AB"));
  EXPECT_FALSE(Radan_Nimi_Kelpaa(" AB"));
  EXPECT_FALSE(Radan_Nimi_Kelpaa("A\tB"));
}

// ---- "Tarkista rastit" on the selected time row ----------------------------------------------

std::vector<std::pair<WPARAM, LPARAM>> komennot;

// Notes each WM_COMMAND the window gets in komennot, which lies outside the fixture because a
// window procedure is a plain function with no access to it.
LRESULT Komennot_Kirjaava(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_COMMAND) komennot.emplace_back(wParam, lParam);
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// Adds what the command needs around the check: an empty time list with its first row selected, an
// empty card store, a window that records commands and a responder that collects the message
// boxes. Rows, cards and recorded commands are global, so they are emptied both before and after
// each test.
class Rastitarkistus : public Radat {
 protected:
  void SetUp() override {
    Radat::SetUp();
    // A fatal failure in the base SetUp returns from that function alone; without this line the
    // setup would go on with karsina_ still -1.
    ASSERT_FALSE(HasFatalFailure());
    Vapauta_Aikarivit(false);
    Tyhjenna_Emitkortit();
    ensimmainen_nakyva_rivi = 0;
    valitun_rivin_sivupaikka = 0;
    tunnisteiden_listavalinta = 0;
    komennot.clear();
    ikkuna_ = Luo_Testi_Ikkuna("RastitarkistusIkkuna", Komennot_Kirjaava);
    Rata("A", "(31);(33)");
  }
  void TearDown() override {
    DestroyWindow(ikkuna_);
    Vapauta_Aikarivit(false);
    Tyhjenna_Emitkortit();
    komennot.clear();
    Radat::TearDown();
  }
  // Stores a copy under the given number, because Kortti stamps the same number on every card.
  static void Talleta(std::int32_t numero, const Emitkortti& kortti) {
    Emitkortti k = kortti;
    k.numero = numero;
    ASSERT_TRUE(Talleta_Emitkortti(k));
  }
  void Tunniste(const char* teksti) {
    char t[32];
    std::strcpy(t, teksti);
    Pakkaa_Tunnistin(kilpailijat[karsina_]->Tag, t, static_cast<int>(std::strlen(t)));
  }
  // Runs the command and then pumps the message queue, so that posted messages have reached
  // Komennot_Kirjaava before a test looks at komennot.
  LRESULT Tarkista() {
    const LRESULT tulos = CmdTarkistaRastit(ikkuna_, 40032, 40032, 0);
    pftest::Pump();
    return tulos;
  }
  std::vector<std::string> Laatikot() const {
    std::vector<std::string> l;
    for (const Prompt& p : vastaaja_.shown) l.push_back(p.caption + ": " + p.text);
    return l;
  }
  HWND ikkuna_ = nullptr;
  pftest::ScriptedResponder vastaaja_;
};

using Laatikot_t = std::vector<std::string>;
using Komennot_t = std::vector<std::pair<WPARAM, LPARAM>>;

TEST_F(Rastitarkistus, OikeaRataHyvaksytaanJaValintaSiirtyy) {
  Talleta(123456, Kortti({{31, 100}, {33, 200}}));
  ASSERT_EQ(Lisaa_Laiteaika_Riviin(karsina_, 37000000, '9', 0, "123456", 6, 37000000), 0);
  EXPECT_EQ(Tarkista(), 0);
  EXPECT_EQ(Laatikot(), (Laatikot_t{"Hyväksyt?: Rata oikein"}));
  // Approval sends the window exactly one command; the rejected check below sends none.
  EXPECT_EQ(komennot, (Komennot_t{{MAKEWPARAM(2074, 1), 40}}));
  EXPECT_EQ(Liput(), TILA_RASTITARKISTUS);
  EXPECT_EQ(Rastiajat(), (Rastiajat_t{{1, 36100000}, {2, 36200000}}));
}

TEST_F(Rastitarkistus, VaaraRataHylataan) {
  Talleta(123456, Kortti({{33, 100}, {31, 200}}));
  kilpailijat[karsina_]->Flags = TILA_RASTITARKISTUS;
  ASSERT_EQ(Lisaa_Laiteaika_Riviin(karsina_, 37000000, '9', 0, "123456", 6, 37000000), 0);
  EXPECT_EQ(Tarkista(), 0);
  EXPECT_EQ(Laatikot(), (Laatikot_t{"Hylätty: Rata ei täsmää"}));
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  // Compared with the whole constant: the icon values share bits, so a test for nonzero would also
  // accept the error icon (0x10 against 0x30).
  EXPECT_EQ(vastaaja_.shown[0].flags & MB_ICONEXCLAMATION, MB_ICONEXCLAMATION);
  EXPECT_TRUE(komennot.empty());
  EXPECT_EQ(Liput(), TILA_DSQ | TILA_EI_LOPPUTULOSTA);
}

// A row of a card reading without a competitor: the holder of the card is
// found by its tag and written into the row.
TEST_F(Rastitarkistus, KilpailijaLoytyyRivinKoodilla) {
  Tunniste("987");
  Talleta(987, Kortti({{31, 100}, {33, 200}}));
  unsigned char pakattu[TUNNISTEEN_PITUUS] = {};
  char teksti[] = "987";
  Pakkaa_Tunnistin(pakattu, teksti, 3);
  // The code is given in its packed form of TUNNISTEEN_PITUUS bytes, not as text as in the tests
  // above, and the competitor is -1.
  ASSERT_EQ(Lisaa_Laiteaika_Riviin(-1, 0, '9', 0, reinterpret_cast<const char*>(pakattu), TUNNISTEEN_PITUUS, 0), 0);
  ASSERT_EQ(aikarivit->kilpailija, -1);
  EXPECT_EQ(Tarkista(), 0);
  EXPECT_EQ(aikarivit->kilpailija, karsina_);
  EXPECT_EQ(Laatikot(), (Laatikot_t{"Hyväksyt?: Rata oikein"}));
  EXPECT_EQ(Liput(), TILA_RASTITARKISTUS);
}

// A row without a code text: the competitor's first tag, else its second.
TEST_F(Rastitarkistus, IlmanKoodiaKaytetaanKilpailijanTunnistetta) {
  // The first tag is still empty, so the card 555 is found by the second one and passes.
  char teksti[] = "555";
  Pakkaa_Tunnistin(kilpailijat[karsina_]->Transponder2, teksti, 3);
  Talleta(555, Kortti({{31, 100}, {33, 200}}));
  ASSERT_EQ(Lisaa_Laiteaika_Riviin(karsina_, 37000000, '9', 0, nullptr, 0, 0), 0);
  EXPECT_EQ(Tarkista(), 0);
  EXPECT_EQ(Laatikot(), (Laatikot_t{"Hyväksyt?: Rata oikein"}));
  // Now both tags are set. Card 556 lacks control 33, so the rejection proves that the first tag
  // is tried before the second.
  Tunniste("556");
  Talleta(556, Kortti({{31, 100}}));
  vastaaja_.shown.clear();
  EXPECT_EQ(Tarkista(), 0);
  EXPECT_EQ(Laatikot(), (Laatikot_t{"Hylätty: Rata ei täsmää"}));
}

// The return value separates the cases: -1 when there is no row or no tag to go by, 0 when the tag
// is known but no card is stored under it. The message box appears just for the missing tag.
TEST_F(Rastitarkistus, IlmanTunnistettaTaiKorttiaEiTarkisteta) {
  EXPECT_EQ(Tarkista(), -1) << "no row";
  EXPECT_TRUE(Laatikot().empty());
  ASSERT_EQ(Lisaa_Laiteaika_Riviin(karsina_, 37000000, '9', 0, nullptr, 0, 0), 0);
  EXPECT_EQ(Tarkista(), -1);
  EXPECT_EQ(Laatikot(), (Laatikot_t{"Hylätty: Urheilijalla ei ole tunnistinta"}));
  // A card number nobody holds.
  Vapauta_Aikarivit(false);
  vastaaja_.shown.clear();
  ASSERT_EQ(Lisaa_Laiteaika_Riviin(-1, 0, '9', 0, "4444", 4, 0), 0);
  EXPECT_EQ(Tarkista(), -1);
  EXPECT_EQ(Laatikot(), (Laatikot_t{"Hylätty: Urheilijalla ei ole tunnistinta"}));
  // A card that is not stored: nothing is shown, nothing changes.
  Vapauta_Aikarivit(false);
  vastaaja_.shown.clear();
  kilpailijat[karsina_]->Flags = TILA_RASTITARKISTUS;
  ASSERT_EQ(Lisaa_Laiteaika_Riviin(karsina_, 37000000, '9', 0, "4444", 4, 0), 0);
  EXPECT_EQ(Tarkista(), 0);
  EXPECT_TRUE(Laatikot().empty());
  EXPECT_EQ(Liput(), TILA_RASTITARKISTUS);
  EXPECT_TRUE(komennot.empty());
}

}  // namespace
