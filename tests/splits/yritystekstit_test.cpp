// Field-event attempts as texts and messages: the list line of an athlete,
// the mark columns of a vertical jumper, the attempt list boxes of the
// athlete card and the one-attempt messages to the other timing PCs.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "splits/korkeushypyt.h"
#include "splits/valiaikasanomat.h"
#include "splits/yleisurheilurivit.h"
#include "support/dialogiruudut.h"
#include "support/testikansio.h"

namespace {

constexpr int E = MERKKI_EI_YRITYSTA;
constexpr int P = MERKKI_OHITETTU;
constexpr int X = MERKKI_RIKKO;
constexpr int O = MERKKI_ONNISTUI;

constexpr int LISTA_ID = 301;
// Bytes after a buffer that nothing may touch.
constexpr char VARTIJA = '#';

class Yritystekstit : public Kisatesti {
 protected:
  void TearDown() override {
    if (IsWindow(ikkuna_)) DestroyWindow(ikkuna_);
    Kisatesti::TearDown();
  }
  // An athletics class of the discipline. No points table has a row for "ZZ",
  // so every attempt earns 0 points.
  static int Luokka(const char* koodi, int alalaji, int yrityksia) {
    const int s = Tee_Testisarja(koodi);
    EXPECT_GE(s, 1);
    if (s < 1) return s;
    sarjat[s].Lajin_Tietuetyyppi = TIETUETYYPPI_YLEISURHEILU;
    sarjat[s].Sporttype_Family = LAJI_YLEISURHEILU;
    sarjat[s].Sporttype_Discipline = static_cast<std::uint8_t>(alalaji);
    sarjat[s].Kierroksia = static_cast<std::uint8_t>(yrityksia);
    return s;
  }
  static int Urheilija(int sarja, int numero, const char* nimi, std::int32_t tulos = 0, int sija = 0) {
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    EXPECT_GE(k, 0);
    if (k < 0) return k;
    kilpailijat[k]->Totaltime = tulos;
    kilpailijat[k]->Rank = static_cast<std::int16_t>(sija);
    return k;
  }
  // Attempt n of a jump or throw: the result word and the mark-and-wind word.
  static void Yritys(int k, int n, int tulos, int merkki, int tuuli = 0) {
    const auto tulossana = static_cast<std::uint16_t>(tulos);
    const auto merkkisana = static_cast<std::uint16_t>(tuuli * 4 + merkki);
    std::memcpy(kilpailijat[k]->Yritykset + 4 * (n - 1), &tulossana, 2);
    std::memcpy(kilpailijat[k]->Yritykset + 4 * (n - 1) + 2, &merkkisana, 2);
  }
  // The bar words newest first: {height, mark 1, mark 2, mark 3}.
  static void Rimat(int k, std::initializer_list<std::array<int, 4>> sanat) {
    std::memset(kilpailijat[k]->Yritykset, 0, sizeof kilpailijat[k]->Yritykset);
    int i = 0;
    for (const auto& s : sanat) {
      const auto sana = static_cast<std::uint16_t>(s[0] | s[1] << 10 | s[2] << 12 | s[3] << 14);
      std::memcpy(kilpailijat[k]->Yritykset + 2 * i++, &sana, 2);
    }
  }
  static std::uint16_t Sana(int k, int i) {
    std::uint16_t sana = 0;
    std::memcpy(&sana, kilpailijat[k]->Yritykset + 2 * i, 2);
    return sana;
  }
  static std::string Rivi(int k, int alalaji, const int* korkeudet) {
    char rivi[YRITYSRIVIN_KOKO];
    const int n = Muotoile_Yritysrivi(rivi, sizeof rivi, k, alalaji, korkeudet);
    EXPECT_EQ(n, static_cast<int>(std::strlen(rivi)));
    return rivi;
  }
  static std::string Sarakkeet(int k, const int* korkeudet) {
    char teksti[YRITYSRIVIN_KOKO];
    std::memset(teksti, 'z', sizeof teksti);
    const int n = Korkeusyritykset_Tekstiksi(k, teksti, sizeof teksti, korkeudet);
    EXPECT_EQ(n, static_cast<int>(std::strlen(teksti)));
    return teksti;
  }
  HWND Lista() {
    if (ikkuna_ == nullptr) {
      ikkuna_ = Luo_Testi_Ikkuna("YritystekstitTesti", DefWindowProc);
      CreateWindowEx(0, "LISTBOX", "", WS_CHILD, 0, 0, 300, 200, ikkuna_,
                     reinterpret_cast<HMENU>(static_cast<UINT_PTR>(LISTA_ID)), nullptr, nullptr);
    }
    return GetDlgItem(ikkuna_, LISTA_ID);
  }
  std::vector<std::string> Rivit() { return Listaruudun_Rivit(ikkuna_, LISTA_ID); }
  std::vector<int> Datat() { return Listaruudun_Datat(ikkuna_, LISTA_ID); }

  HWND ikkuna_ = nullptr;
};

// ---- List lines and mark columns ---------------------------------------------------

TEST_F(Yritystekstit, ListLineWithoutAResultShowsDashesAndTheBib) {
  const int pituus = Luokka("ZZ", ALALAJI_PITUUSHYPPY, 3);
  const int k = Urheilija(pituus, 7, "  Liisa Loikkija");
  EXPECT_EQ(Rivi(k, ALALAJI_PITUUSHYPPY, nullptr), "---\t---.--\t  7\tLiisa Loikkija\t\t\t\t");
}

TEST_F(Yritystekstit, ListLineOfJumpsAndThrowsListsTheAttempts) {
  const int pituus = Luokka("ZZ", ALALAJI_PITUUSHYPPY, 4);
  const int kuula = Luokka("ZZK", ALALAJI_KUULA, 3);
  const int a = Urheilija(pituus, 12, "Pekka Pituus", 645, 2);
  Yritys(a, 1, 612, O, 3);
  Yritys(a, 2, 0, X);
  Yritys(a, 3, 0, P);
  Yritys(a, 4, 645, O, -3);
  const int b = Urheilija(kuula, 105, "Kalle Kuula", 1507, 1);
  Yritys(b, 1, 1507, O);
  Yritys(b, 2, 1480, O);
  EXPECT_EQ(Rivi(a, ALALAJI_PITUUSHYPPY, nullptr), "  2.\t   6.45\t 12\tPekka Pituus\t6.12\tx\t-\t6.45\t");
  EXPECT_EQ(Rivi(b, ALALAJI_KUULA, nullptr), "  1.\t  15.07\t105\tKalle Kuula\t15.07\t14.80\t\t");
}

TEST_F(Yritystekstit, MarkColumnsFollowTheClassHeights) {
  const int korkeus = Luokka("ZZ", ALALAJI_KORKEUSHYPPY, 0);
  const int korkeudet[] = {150, 155, 160, 165, 170, 0};
  // Entered at the third height.
  const int myohainen = Urheilija(korkeus, 1, "Myöhäinen", 165, 1);
  Rimat(myohainen, {{165, X, O, E}, {160, O, E, E}});
  // Started at the first, went past 155 without a word, passed 160, out at 165.
  const int ohittaja = Urheilija(korkeus, 2, "Ohittaja", 150, 2);
  Rimat(ohittaja, {{165, X, X, X}, {160, P, E, E}, {150, O, E, E}});
  // A height below the class's lowest and one between its heights.
  const int oma = Urheilija(korkeus, 3, "Oma", 0, 0);
  Rimat(oma, {{157, X, E, E}, {145, P, E, E}});
  const int tyhja = Urheilija(korkeus, 4, "Tyhjä");
  const int ei_korkeuksia[] = {0};

  EXPECT_EQ(Sarakkeet(myohainen, korkeudet), "\t \t \to  \txo ");
  EXPECT_EQ(Sarakkeet(ohittaja, korkeudet), "\to  \t-\t-  \txxx");
  EXPECT_EQ(Sarakkeet(oma, korkeudet), "\t \t \t \t ");
  EXPECT_EQ(Sarakkeet(tyhja, korkeudet), "");
  EXPECT_EQ(Sarakkeet(myohainen, ei_korkeuksia), "");
  EXPECT_EQ(Rivi(myohainen, ALALAJI_KORKEUSHYPPY, korkeudet), "  1.\t   1.65\t  1\tMyöhäinen\t \t \to  \txo ");
  EXPECT_EQ(Rivi(oma, ALALAJI_SEIVASHYPPY, korkeudet), "---\t---.--\t  3\tOma\t \t \t \t ");
}

// Sixteen bar words against 28 class heights: every column in the room of a
// list line, the name at full length.
TEST_F(Yritystekstit, LongestListLineFitsItsRoom) {
  const int korkeus = Luokka("ZZ", ALALAJI_KORKEUSHYPPY, 0);
  int korkeudet[29] = {};
  for (int j = 0; j < 28; ++j) korkeudet[j] = 100 + 2 * j;  // 100 .. 154
  const int k = Urheilija(korkeus, 1, "", 2147483647, -32768);
  kilpailijat[k]->Bib = -32768;
  std::memcpy(kilpailijat[k]->Name, "Abcdefghijklmnopqrstuvwxyz012345", sizeof kilpailijat[k]->Name);
  std::memset(kilpailijat[k]->Yritykset, 0, sizeof kilpailijat[k]->Yritykset);
  // Newest first: 160, 156, .. 100, each cleared at attempt 3.
  for (int i = 0; i < YRITYSSANOJA; ++i) {
    const auto sana = static_cast<std::uint16_t>((160 - 4 * i) | X << 10 | X << 12 | O << 14);
    std::memcpy(kilpailijat[k]->Yritykset + 2 * i, &sana, 2);
  }
  std::string sarakkeet;
  for (int j = 0; j < 14; ++j) sarakkeet += "\txxo\t-";
  EXPECT_EQ(Sarakkeet(k, korkeudet), sarakkeet);
  EXPECT_EQ(Rivi(k, ALALAJI_KORKEUSHYPPY, korkeudet),
            "-32768.\t21474836.47\t-32768\tAbcdefghijklmnopqrstuvwxyz012345" + sarakkeet);
}

// A buffer too small for the text: whole columns only, always terminated,
// not a byte past its end.
TEST_F(Yritystekstit, TextsStopAtAWholeColumnInsideTheBuffer) {
  const int korkeus = Luokka("ZZ", ALALAJI_KORKEUSHYPPY, 0);
  // A class list far longer than any class keeps.
  std::vector<int> korkeudet;
  for (int h = 100; h < 400; ++h) korkeudet.push_back(h);
  korkeudet.push_back(0);
  const int k = Urheilija(korkeus, 9, "Ylös", 200, 1);
  Rimat(k, {{200, O, E, E}, {101, O, E, E}, {100, X, O, E}});
  struct Tapaus {
    int koko;
    const char* teksti;
  };
  const Tapaus tapaukset[] = {
      {0, ""},
      {1, ""},
      {4, ""},
      {5, "\txo "},
      {8, "\txo "},
      {9, "\txo \to  "},
      {10, "\txo \to  "},
      {11, "\txo \to  \t-"},
      {12, "\txo \to  \t-"},
      {YRITYSRIVIN_KOKO, nullptr},  // every column up to 200
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.koko);
    std::vector<char> puskuri(static_cast<std::size_t>(t.koko) + 8, VARTIJA);
    const int n = Korkeusyritykset_Tekstiksi(k, puskuri.data(), t.koko, korkeudet.data());
    for (std::size_t i = static_cast<std::size_t>(t.koko); i < puskuri.size(); ++i)
      EXPECT_EQ(puskuri[i], VARTIJA) << i;
    if (t.koko == 0) {
      EXPECT_EQ(n, 0);
      continue;
    }
    if (t.teksti != nullptr) {
      EXPECT_EQ(std::string(puskuri.data()), t.teksti);
    }
    EXPECT_EQ(n, static_cast<int>(std::strlen(puskuri.data())));
  }
  // 3 columns of the words, 98 between 102 and 199, the marks at 200.
  std::vector<char> puskuri(YRITYSRIVIN_KOKO, VARTIJA);
  EXPECT_EQ(Korkeusyritykset_Tekstiksi(k, puskuri.data(), YRITYSRIVIN_KOKO, korkeudet.data()), 208);

  // The whole line the same way: the fixed part, the name, then columns.
  std::vector<char> rivi(30 + 8, VARTIJA);
  const int n = Muotoile_Yritysrivi(rivi.data(), 30, k, ALALAJI_KORKEUSHYPPY, korkeudet.data());
  EXPECT_EQ(std::string(rivi.data()), "  1.\t   2.00\t  9\tYlös\txo \to  ");
  EXPECT_EQ(n, 29);
  for (std::size_t i = 30; i < rivi.size(); ++i) EXPECT_EQ(rivi[i], VARTIJA) << i;
  rivi.assign(12, VARTIJA);
  EXPECT_EQ(Muotoile_Yritysrivi(rivi.data(), 4, k, ALALAJI_KORKEUSHYPPY, korkeudet.data()), 0);
  EXPECT_EQ(rivi[0], '\0');
  for (std::size_t i = 4; i < rivi.size(); ++i) EXPECT_EQ(rivi[i], VARTIJA) << i;
}

// Random words, names, results and class lists of any length against buffers
// of any size: the texts end inside their buffers and the messages stay
// below their room.
TEST_F(Yritystekstit, RandomDataStaysInsideTheBuffers) {
  std::mt19937 satunnainen(20261218u);
  auto luku = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(satunnainen); };
  const int sarja = Luokka("ZZ", ALALAJI_KORKEUSHYPPY, 0);
  const int k = Urheilija(sarja, 1, "Satunnainen");
  Kilpailija& kilpailija = *kilpailijat[k];
  for (int kierros = 0; kierros < 2000; ++kierros) {
    const int alalaji = luku(16, 30);
    sarjat[sarja].Sporttype_Discipline = static_cast<std::uint8_t>(alalaji);
    sarjat[sarja].Kierroksia = static_cast<std::uint8_t>(luku(0, 255));
    for (unsigned char& tavu : kilpailija.Yritykset) tavu = static_cast<unsigned char>(luku(0, 255));
    for (char& c : kilpailija.Name) c = static_cast<char>(luku(0, 255));
    for (char& c : sarjat[sarja].Class) c = static_cast<char>(luku(0, 255));
    kilpailija.Totaltime = luku(-100000, 2147483647);
    kilpailija.Rank = static_cast<std::int16_t>(luku(-32768, 32767));
    kilpailija.Bib = static_cast<std::int16_t>(luku(-32768, 32767));
    std::vector<int> korkeudet(static_cast<std::size_t>(luku(0, 120)));
    for (int& h : korkeudet) h = luku(1, 1023);
    korkeudet.push_back(0);
    const int koko = luku(0, YRITYSRIVIN_KOKO);
    std::vector<char> puskuri(static_cast<std::size_t>(koko) + 4, VARTIJA);
    int n = luku(0, 1) ? Muotoile_Yritysrivi(puskuri.data(), koko, k, alalaji, korkeudet.data())
                       : Korkeusyritykset_Tekstiksi(k, puskuri.data(), koko, korkeudet.data());
    for (std::size_t i = static_cast<std::size_t>(koko); i < puskuri.size(); ++i) ASSERT_EQ(puskuri[i], VARTIJA);
    ASSERT_GE(n, 0);
    ASSERT_LT(n, std::max(koko, 1));
    if (koko > 0) {
      ASSERT_EQ(static_cast<int>(std::strlen(puskuri.data())), n);
    }
    char sanoma[VALIAIKASANOMAN_KOKO + 1];
    sanoma[VALIAIKASANOMAN_KOKO] = VARTIJA;
    n = luku(0, 1) ? Rakenna_Korkeusyrityssanoma(sanoma, k, luku(-1, 16), luku(0, 4))
                   : Rakenna_Suoritussanoma(sanoma, k, static_cast<char>(luku(0, 255)), luku(-9, 9), luku(-1, 65536),
                                            luku(0, 3), luku(-9000, 9000));
    ASSERT_EQ(static_cast<int>(std::strlen(sanoma)), n);
    ASSERT_LT(n, 200);
    ASSERT_EQ(sanoma[VALIAIKASANOMAN_KOKO], VARTIJA);
  }
}

// ---- Marks at one height and the attempt list boxes ---------------------------------------

TEST_F(Yritystekstit, MarksAtOneHeight) {
  const int korkeus = Luokka("ZZ", ALALAJI_SEIVASHYPPY, 0);
  const int k = Urheilija(korkeus, 5, "Seiväs");
  Rimat(k, {{420, X, P, E}, {400, O, E, E}});
  char merkit[4];
  EXPECT_EQ(Korkeuden_Yritysmerkit(k, 420, merkit), 3);
  EXPECT_STREQ(merkit, "X- ");
  EXPECT_EQ(Korkeuden_Yritysmerkit(k, 400, merkit), 3);
  EXPECT_STREQ(merkit, "O  ");
  EXPECT_EQ(Korkeuden_Yritysmerkit(k, 410, merkit), -1);
  EXPECT_STREQ(merkit, "   ");
  // Sixteen heights without it.
  std::memset(kilpailijat[k]->Yritykset, 0, sizeof kilpailijat[k]->Yritykset);
  for (int i = 0; i < YRITYSSANOJA; ++i) {
    const auto sana = static_cast<std::uint16_t>((300 + 10 * i) | O << 10);
    std::memcpy(kilpailijat[k]->Yritykset + 2 * i, &sana, 2);
  }
  std::memcpy(merkit, "abc", 4);
  EXPECT_EQ(Korkeuden_Yritysmerkit(k, 295, merkit), -2);
  EXPECT_STREQ(merkit, "   ");
  EXPECT_EQ(Korkeuden_Yritysmerkit(k, 450, merkit), 3);
  EXPECT_STREQ(merkit, "O  ");
  // A word with marks but no height ends the heights like an empty one.
  Rimat(k, {{420, X, P, E}, {0, O, E, E}, {400, O, E, E}});
  EXPECT_EQ(Korkeuden_Yritysmerkit(k, 400, merkit), -1);
  EXPECT_EQ(Korkeuden_Yritysmerkit(k, 0, merkit), -1);
  EXPECT_STREQ(merkit, "   ");
}

TEST_F(Yritystekstit, AttemptListBoxesByDiscipline) {
  const int kuula = Luokka("ZZK", ALALAJI_KUULA, 3);
  const int pituus = Luokka("ZZP", ALALAJI_PITUUSHYPPY, 3);
  const int korkeus = Luokka("ZZR", ALALAJI_KORKEUSHYPPY, 0);
  const int heittaja = Urheilija(kuula, 1, "Heittäjä", 1234);
  Yritys(heittaja, 1, 1234, O);
  Yritys(heittaja, 2, 0, X);
  const int hyppaaja = Urheilija(pituus, 2, "Hyppääjä", 701);
  Yritys(hyppaaja, 1, 0, P);
  Yritys(hyppaaja, 2, 701, O, -3);
  Yritys(hyppaaja, 3, 688, O, 12);
  const int rimahyppaaja = Urheilija(korkeus, 3, "Rima", 180);
  Rimat(rimahyppaaja, {{185, X, X, X}, {180, X, O, E}, {175, P, E, E}});
  const int aloittamaton = Urheilija(korkeus, 4, "Ei vielä");
  HWND lista = Lista();

  EXPECT_EQ(Tayta_Yrityslista(lista, heittaja, ALALAJI_KUULA), 1);
  EXPECT_EQ(Rivit(), (std::vector<std::string>{" 1\t12.34\t0\t", " 2\tx\t", " 3\t\t"}));
  EXPECT_EQ(Datat(), (std::vector<int>{0, 1, 2}));

  EXPECT_EQ(Tayta_Yrityslista(lista, hyppaaja, ALALAJI_PITUUSHYPPY), 2);
  EXPECT_EQ(Rivit(), (std::vector<std::string>{" 1\t-\t", " 2\t701\t0\t-0.3", " 3\t688\t0\t1.2"}));
  EXPECT_EQ(Datat(), (std::vector<int>{0, 1, 2}));

  EXPECT_EQ(Tayta_Yrityslista(lista, rimahyppaaja, ALALAJI_KORKEUSHYPPY), 2);
  EXPECT_EQ(Rivit(), (std::vector<std::string>{" 1\t 175\t-  ", " 2\t 180\txo ", " 3\t 185\txxx"}));
  EXPECT_EQ(Datat(), (std::vector<int>{175, 180, 185}));

  EXPECT_EQ(Tayta_Yrityslista(lista, aloittamaton, ALALAJI_SEIVASHYPPY), -1);
  EXPECT_TRUE(Rivit().empty());

  // A track discipline leaves the list as it is.
  Tayta_Yrityslista(lista, heittaja, ALALAJI_KUULA);
  EXPECT_EQ(Tayta_Yrityslista(lista, heittaja, ALALAJI_RATAJUOKSU), 0);
  EXPECT_EQ(Rivit().size(), 3u);
}

// ---- One-attempt messages -------------------------------------------------------------

TEST_F(Yritystekstit, AttemptMessagesCarryTheElementsOfTheirKind) {
  const int pituus = Luokka("H17", ALALAJI_PITUUSHYPPY, 6);
  const int k = Urheilija(pituus, 7, "Loikkija", 0, 1);
  struct Tapaus {
    char tyyppi;
    int yritys, tulos, merkki, tuuli;
    const char* sanoma;
  };
  const Tapaus tapaukset[] = {
      {'P', 3, 655, X, 5,
       "<intermediate><class>H17</class><bib>7</bib><type>P</type><point>3</point><stat>2</stat></intermediate>"},
      {'P', 4, 0, P, 0,
       "<intermediate><class>H17</class><bib>7</bib><type>P</type><point>4</point><stat>1</stat></intermediate>"},
      {'P', 2, 712, O, -3,
       "<intermediate><class>H17</class><bib>7</bib><type>P</type><point>2</point><stat>3</stat>"
       "<elapsed>712</elapsed><value>-0.3</value></intermediate>"},
      {'H', 1, 6120, X, 15,
       "<intermediate><class>H17</class><bib>7</bib><type>H</type><point>1</point><stat>2</stat>"
       "<elapsed>6120</elapsed></intermediate>"},
      {'K', 2, 185, O, 0,
       "<intermediate><class>H17</class><bib>7</bib><type>K</type><point>2</point><stat>3</stat>"
       "<elapsed>185</elapsed></intermediate>"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.sanoma);
    char sanoma[VALIAIKASANOMAN_KOKO];
    const int n = Rakenna_Suoritussanoma(sanoma, k, t.tyyppi, t.yritys, t.tulos, t.merkki, t.tuuli);
    EXPECT_EQ(std::string(sanoma), t.sanoma);
    EXPECT_EQ(n, static_cast<int>(std::strlen(t.sanoma)));
  }
}

TEST_F(Yritystekstit, ClassCodeIsEscapedAndTheMessageReadBack) {
  const int pituus = Luokka("P<&>", ALALAJI_PITUUSHYPPY, 6);
  const int k = Urheilija(pituus, 8, "Loikkija");
  char sanoma[VALIAIKASANOMAN_KOKO];
  const int n = Rakenna_Suoritussanoma(sanoma, k, 'P', 2, 701, O, -3);
  EXPECT_EQ(std::string(sanoma),
            "<intermediate><class>P&lt;&amp;&gt;</class><bib>8</bib><type>P</type><point>2</point><stat>3</stat>"
            "<elapsed>701</elapsed><value>-0.3</value></intermediate>");
  // The receiving PC records the same attempt.
  ASSERT_EQ(Pura_Valiaikasanoma(sanoma, n), 0);
  EXPECT_EQ(Sana(k, 2), 701);
  EXPECT_EQ(Sana(k, 3), static_cast<std::uint16_t>(-3 * 4 + O));
  EXPECT_EQ(kilpailijat[k]->Totaltime, 701);
}

TEST_F(Yritystekstit, BarAttemptMessageOnlyForAMarkedAttempt) {
  const int korkeus = Luokka("KORK", ALALAJI_KORKEUSHYPPY, 0);
  const int k = Urheilija(korkeus, 31, "Rima", 180);
  // A third word with a mark but no height ends the list as an empty one.
  Rimat(k, {{185, X, E, E}, {180, O, E, E}, {0, O, E, E}});
  struct Tapaus {
    int sana, yritys;
    const char* sanoma;  // empty: nothing built
  };
  const Tapaus tapaukset[] = {
      {0, 1,
       "<intermediate><class>KORK</class><bib>31</bib><type>K</type><point>1</point><stat>2</stat>"
       "<elapsed>185</elapsed></intermediate>"},
      {1, 1,
       "<intermediate><class>KORK</class><bib>31</bib><type>K</type><point>1</point><stat>3</stat>"
       "<elapsed>180</elapsed></intermediate>"},
      {0, 2, ""},   // not jumped yet
      {1, 3, ""},   // cleared at attempt 1
      {1, 0, ""},   // no such attempt
      {1, 4, ""},
      {2, 1, ""},   // a word without a height
      {3, 1, ""},   // an empty word
      {-1, 1, ""},  // no such word
      {16, 1, ""},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(std::to_string(t.sana) + " " + std::to_string(t.yritys));
    char sanoma[VALIAIKASANOMAN_KOKO];
    std::memset(sanoma, 'z', sizeof sanoma);
    const int n = Rakenna_Korkeusyrityssanoma(sanoma, k, t.sana, t.yritys);
    EXPECT_EQ(std::string(sanoma), t.sanoma);
    EXPECT_EQ(n, static_cast<int>(std::strlen(t.sanoma)));
  }
  // The words of a thrower are results, not heights: 15.07 m would read as
  // a pass at 483 cm.
  const int kuula = Luokka("KUU", ALALAJI_KUULA, 6);
  const int heittaja = Urheilija(kuula, 32, "Heittäjä");
  Yritys(heittaja, 1, 1507, O);
  char sanoma[VALIAIKASANOMAN_KOKO];
  EXPECT_EQ(Rakenna_Korkeusyrityssanoma(sanoma, heittaja, 0, 1), 0);
  EXPECT_STREQ(sanoma, "");
}

// Only the athlete's heights travel: a word left over past the first word
// without a height is none of them, and a class of another sport keeps other
// data in the same bytes even when its discipline byte reads as a bar event.
TEST_F(Yritystekstit, BarAttemptMessageNotFromWordsOutsideTheHeights) {
  const int korkeus = Luokka("KORK", ALALAJI_KORKEUSHYPPY, 0);
  const int k = Urheilija(korkeus, 31, "Rima", 180);
  Rimat(k, {{185, X, E, E}, {0, O, E, E}, {170, O, E, E}});
  char sanoma[VALIAIKASANOMAN_KOKO];
  EXPECT_GT(Rakenna_Korkeusyrityssanoma(sanoma, k, 0, 1), 0);
  std::memset(sanoma, 'z', sizeof sanoma);
  EXPECT_EQ(Rakenna_Korkeusyrityssanoma(sanoma, k, 2, 1), 0);
  EXPECT_STREQ(sanoma, "");

  const int muu = Tee_Testisarja("MUU");
  ASSERT_GE(muu, 1);
  sarjat[muu].Sporttype_Discipline = ALALAJI_KORKEUSHYPPY;
  ASSERT_NE(sarjat[muu].Lajin_Tietuetyyppi, TIETUETYYPPI_YLEISURHEILU);
  const int hiihtaja = Urheilija(muu, 33, "Hiihtäjä");
  Rimat(hiihtaja, {{185, X, E, E}});
  std::memset(sanoma, 'z', sizeof sanoma);
  EXPECT_EQ(Rakenna_Korkeusyrityssanoma(sanoma, hiihtaja, 0, 1), 0);
  EXPECT_STREQ(sanoma, "");
}

// A word with marks but no height ends the heights in the mark columns and
// the list box as an empty word does.
TEST_F(Yritystekstit, WordWithoutAHeightEndsTheColumnsAndTheList) {
  const int korkeus = Luokka("ZZ", ALALAJI_KORKEUSHYPPY, 0);
  const int korkeudet[] = {170, 180, 185, 0};
  const int k = Urheilija(korkeus, 3, "Rima", 180);
  Rimat(k, {{185, X, E, E}, {180, O, E, E}, {0, O, E, E}, {170, O, E, E}});
  EXPECT_EQ(Sarakkeet(k, korkeudet), "	 	o  	x  ");
  HWND lista = Lista();
  EXPECT_EQ(Tayta_Korkeuslista(lista, k), 1);
  EXPECT_EQ(Rivit(), (std::vector<std::string>{" 1	 180	o  ", " 2	 185	x  "}));
  EXPECT_EQ(Datat(), (std::vector<int>{180, 185}));
}

// What one PC sends of a height, another PC records the same.
TEST_F(Yritystekstit, BarAttemptMessagesRebuildTheHeightElsewhere) {
  const int korkeus = Luokka("KORK", ALALAJI_KORKEUSHYPPY, 0);
  const int k = Urheilija(korkeus, 31, "Rima", 180);
  Rimat(k, {{180, X, X, O}});
  std::vector<std::string> sanomat;
  for (int y = 1; y <= 3; ++y) {
    char sanoma[VALIAIKASANOMAN_KOKO];
    if (Rakenna_Korkeusyrityssanoma(sanoma, k, 0, y) > 0) sanomat.emplace_back(sanoma);
  }
  ASSERT_EQ(sanomat.size(), 3u);
  Rimat(k, {});
  kilpailijat[k]->Totaltime = 0;
  for (const std::string& s : sanomat)
    ASSERT_EQ(Pura_Valiaikasanoma(s.c_str(), static_cast<int>(s.size())), 0) << s;
  EXPECT_EQ(Sana(k, 0), 180 | X << 10 | X << 12 | O << 14);
  EXPECT_EQ(Sana(k, 1), 0);
  EXPECT_EQ(kilpailijat[k]->Totaltime, 180);
}

}  // namespace
