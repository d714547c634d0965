/*
 * Builds a small race file in memory for each old format version and checks what the readers under
 * test make of it. The builders write fields at fixed byte offsets into records, Kokoa joins
 * signature, header, classes and competitors, and Kisa_Versiolle picks the file for a version. The
 * fixture's Lue then runs the class reader and, when that returns 0, the competitor reader on the
 * same stream, since competitors are converted with the class table at hand. The table taulu_
 * outlives a call of Lue, so some tests plant stale values in it first and others refill it
 * between reads. Later tests damage, shorten or refuse the same files.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/vanhat_versiot.h"
#include "support/testikansio.h"

namespace {

// One old record, written field by field.
class Tietue {
 public:
  // The record starts as zeros, so an offset that a builder leaves out reads as 0.
  explicit Tietue(int koko) : t_(static_cast<std::size_t>(koko), 0) {}
  // The at() throws on an offset outside the record, so a wrong offset in a builder stops the test
  // instead of writing past the buffer.
  Tietue& u8(int o, unsigned x) {
    t_.at(o) = static_cast<unsigned char>(x);
    return *this;
  }
  // Low byte first, whatever the host: 8192 + 5 is 0x2005 and is stored as 05 20.
  Tietue& u16(int o, unsigned x) { return u8(o, x & 0xFFu).u8(o + 1, (x >> 8) & 0xFFu); }
  // Two 16-bit halves, low half first, so 0x01020304 is stored as 04 03 02 01.
  Tietue& u32(int o, std::uint32_t x) { return u16(o, x & 0xFFFFu).u16(o + 2, x >> 16); }
  // Copies the bytes as the host holds them, unlike the integers, so the float fields follow the
  // byte order of the machine that runs the test.
  Tietue& f32(int o, float x) { return Kopioi(o, &x, 4); }
  Tietue& f64(int o, double x) { return Kopioi(o, &x, 8); }
  // Copies the characters without the closing zero. What is left of the field keeps the zeros of
  // the constructor, which several tests then look for.
  Tietue& teksti(int o, const char* s) { return Kopioi(o, s, static_cast<int>(std::strlen(s))); }
  const std::vector<unsigned char>& tavut() const { return t_; }

 private:
  Tietue& Kopioi(int o, const void* p, int n) {
    // Used just for its range check: memcpy checks nothing, so the last byte to be written must
    // exist. With o = 40 and "H21" it tests index 42.
    t_.at(static_cast<std::size_t>(o + n - 1));
    std::memcpy(t_.data() + o, p, static_cast<std::size_t>(n));
    return *this;
  }
  std::vector<unsigned char> t_;
};

// A whole old race file: signature, header, classes, competitors.
struct Vanha_Kisa {
  int versio;
  int sarjan_koko;
  int kilpailijan_koko;
  int indeksi;  // offset of the class count and own index
  // The header record is not counted here, so the file holds sarjoja + 1 records of the class
  // size.
  int sarjoja;  // n
  int kilpailijoita;
  std::vector<unsigned char> tavut;
};

// The first element of sarjat must be the header, since the class count is taken as the size less
// one. The two record sizes are stored as given; KatkaistuTiedostoEiKaadu checks them against the
// real length of the file.
Vanha_Kisa Kokoa(int versio, const char* tunniste, int sarjan_koko, int kilpailijan_koko, int indeksi,
                 const std::vector<Tietue>& sarjat, const std::vector<Tietue>& kilpailijat) {
  Vanha_Kisa k{versio, sarjan_koko, kilpailijan_koko, indeksi, static_cast<int>(sarjat.size()) - 1,
               static_cast<int>(kilpailijat.size()), {}};
  // Takes exactly 12 characters and no closing zero, so tunniste must be at least that long. This
  // 12 is the start of the header in every offset computed further down.
  k.tavut.assign(tunniste, tunniste + 12);
  for (const Tietue& t : sarjat) k.tavut.insert(k.tavut.end(), t.tavut().begin(), t.tavut().end());
  for (const Tietue& t : kilpailijat) k.tavut.insert(k.tavut.end(), t.tavut().begin(), t.tavut().end());
  return k;
}

// ---- One small race of each version ----------------------------------------------

Vanha_Kisa Versio_1_Tai_2(int versio) {
  const bool v1 = versio == 1;
  Tietue otsikko(74);
  otsikko.teksti(0, "Vanha kisa").u8(46, 2).u16(50, 2);
  Tietue h21(74);
  h21.teksti(0, "Miehet 21").u8(35, 'V').f32(36, 1.15f).teksti(40, "H21").u8(46, 1).u8(47, 'A').u8(48, 0);
  h21.u8(49, 0x25).u16(50, 40).u16(52, 101).u16(54, 30).u16(56, 1).u32(58, 360000).u32(62, 400000);
  // Version 1 holds fees in whole units and version 2 in hundredths, so 2050 here must come out as
  // 20.5.
  h21.u16(66, v1 ? 15 : 1500).u16(68, v1 ? 20 : 2050);
  Tietue viesti(74);
  // Bytes 35 and 47 hold no letter in this class. The test expects blanks for technique and start
  // place instead of the raw values.
  viesti.teksti(0, "Viesti").u8(35, 3).f32(36, 10.0f).teksti(40, "V3").u8(46, 2).u8(47, 0).u8(48, 3).u8(49, 0);
  const int o = v1 ? 0 : 6;  // version 2 moves the numbers and times by 6 bytes
  Tietue eka(v1 ? 90 : 96);
  eka.teksti(0, "Virtanen Ville").teksti(24, "LIS12345").teksti(32, "Hiihtoseura");
  eka.u16(56 + o, 1).u16(58 + o, 5).u16(60 + o, 2);
  // The two layouts differ in more than the offset: version 1 has the plain team number 17 at 62,
  // while version 2 packs team and draw slot in one word at 68, (12 << 3) | 5 = 101.
  if (v1)
    eka.u16(62, 17).u32(64, 100).u8(68, 0).u8(69, 0x05).u32(70, 360000).u32(74, 400000).u32(78, 40000)
        .f32(86, 2.5f);
  else
    eka.u16(68, (12 << 3) | 5).u32(70, 100).u8(74, 0).u8(75, 0x05).u32(76, 360000).u32(80, 400000)
        .u32(84, 40000).f32(92, 2.5f);
  Tietue toka(v1 ? 90 : 96);
  toka.teksti(0, "Osuus Olli").u16(56 + o, 2).u16(58 + o, 31);
  // The same 17 as for the first competitor, but with leg number 2 at offset 68. The test expects
  // draw slot 0 here and 1 there.
  if (v1)
    toka.u16(62, 17).u8(68, 2).u8(69, 0x0A);
  else
    toka.u8(74, 2).u8(75, 0x0A);
  return Kokoa(versio, v1 ? "RL02.01.1998" : "RL10.10.2000", 74, v1 ? 90 : 96, 46, {otsikko, h21, viesti},
               {eka, toka});
}

// Versions 500 and 540 share one competitor layout.
std::vector<Tietue> Kilpailijat_5() {
  Tietue eka(111);
  // Times and penalty are in hundredths of a second: 360000 must become 3600000 ms and the penalty
  // 50 must become 500.
  eka.u32(0, 50).u32(4, 360000).u32(8, 400000).u32(12, 40000).f32(16, 1.5f).u16(24, 1).u16(26, 7).u16(28, 1);
  eka.u16(32, 6).teksti(34, "Nieminen Niko").teksti(58, "LIS00001").teksti(66, "Seura").u8(106, 0).u8(107, 0x40);
  Tietue toka(111);
  // The word 100 is 12 * 8 + 4. With leg number 1 at offset 106 the test wants team 12 and draw
  // slot 0, not 4.
  toka.u16(24, 2).u16(26, 8).u16(32, 100).teksti(34, "Joukkue").u8(106, 1).u8(107, 0x80);
  return {eka, toka};
}

Vanha_Kisa Versio_500() {
  Tietue otsikko(75);
  otsikko.teksti(0, "Kisa 500").u8(46, 2).u16(51, 2);
  Tietue eka(75);
  // The class type sits above the low three bits of byte 49, so 2 << 3 stands for type 2.
  eka.teksti(0, "Naiset").u8(35, 'P').f32(36, 5.0f).teksti(40, "N").u8(46, 1).u8(49, 2 << 3);
  eka.u16(51, 12).u16(53, 1).u16(55, 15).u16(57, 1).u32(59, 360000).u32(63, 370000).u16(67, 2500).u16(69, 3000);
  Tietue toka(75);
  toka.teksti(0, "Parisprintti").teksti(40, "PS").u8(46, 2).u8(48, 2).u8(50, 0x01 | 0x04);
  return Kokoa(500, "Vantra 5.0.0", 75, 111, 46, {otsikko, eka, toka}, Kilpailijat_5());
}

Vanha_Kisa Versio_540() {
  Tietue otsikko(119);
  otsikko.teksti(32, "Kisa 540").u8(78, 2).u16(95, 2);
  Tietue eka(119);
  // The bytes of both words differ from one another, so a swapped byte order or a shifted offset
  // shows in the result.
  eka.u32(0, 0x01020304).u32(8, 0x00AABBCC).teksti(32, "Joukkueet").f32(68, 3.0f).teksti(72, "J").u8(78, 1);
  // The same type bits as in version 500, 2 << 3, but here they must be translated to 15. The fee
  // 100 is in hundredths and gives 1.0.
  eka.u8(81, 2 << 3).u16(95, 9).u16(111, 100);
  Tietue toka(119);
  toka.teksti(32, "Pari").u8(78, 2).u8(80, 4).u8(82, 0x02);
  return Kokoa(540, "Vantra 5.4.0", 119, 111, 78, {otsikko, eka, toka}, Kilpailijat_5());
}

Vanha_Kisa Versio_6_Tai_7(int versio) {
  const bool v6 = versio == 6;
  Tietue otsikko(152);
  otsikko.teksti(32, "Kisa kuusi").u8(78, 2).u16(100, 2);
  Tietue eka(152);
  // Byte 83 carries the sport in other bits in each version: 0x20 must give family '<' in version
  // 6, and 0x80 must give '2' in version 7.
  eka.teksti(32, "Hirvi").teksti(72, "HH").u8(78, 1).u8(83, v6 ? 0x20 : 0x80).u16(100, 20).u16(116, 1000);
  eka.u16(124, 11).u16(126, 22).u16(138, 88);
  Tietue toka(152);
  toka.teksti(32, "Kunto").teksti(72, "K").u8(78, 2).u8(81, 3 << 3).u8(83, v6 ? 0x00 : 0xA0);
  std::vector<Tietue> kilpailijat;
  if (v6) {
    Tietue a(154);
    // Start and finish are in milliseconds already, as bit 13 of the word at 126 tells. The
    // penalty 50 and the result 40000 stay in hundredths in the same record.
    a.u32(0, 50).u32(4, 3600000).u32(8, 3700000).u32(12, 40000).u16(24, 1).u16(26, 3).u16(32, 5);
    a.teksti(34, "Hirvonen Hannu").teksti(74, "Eräveikot").u8(120, 0).u32(126, (1u << 13) | 0x01).u16(134, 7);
    Tietue b(154);
    // Bit 13 is clear here, so these times are hundredths and need the factor 10. Both competitors
    // must end with the same start and finish.
    b.u32(4, 360000).u32(8, 370000).u16(24, 2).u16(26, 4).teksti(34, "Kuntoilija");
    kilpailijat = {a, b};
  } else {
    Tietue a(182);
    a.u32(0, 50).u32(4, 360000).u32(8, 370000).u32(12, 10000).f32(20, 45.5f).u16(28, 1).u16(30, 3);
    // The word at 38 is 7 * 8 + 2 = 58: team 7, draw slot 2.
    a.u16(36, 1990).u16(38, (7 << 3) | 2).u8(40, 'M').teksti(41, "Luistelija Lasse").teksti(117, "TAG12345");
    a.teksti(137, "3421234567").u8(147, 0).teksti(148, "FINXX");
    // One word holds both state bits and the lane: bits 9, 12, 14 and 15 give the four flags the
    // test expects, and 3 << 16 gives lane 3.
    a.u32(154, (1u << 9) | (1u << 12) | (1u << 14) | (1u << 15) | (3u << 16)).u8(162, 99);
    kilpailijat = {a};
  }
  return Kokoa(versio, v6 ? "Vantra 6.0.0" : "Vantra 7.1.0", 152, v6 ? 154 : 182, 78, {otsikko, eka, toka},
               kilpailijat);
}

Vanha_Kisa Versio_8() {
  Tietue otsikko(200);
  otsikko.teksti(90, "Kisa kahdeksan").u8(139, 3).u16(80, 2);
  Tietue eka(200);
  // The distance is in kilometres as a double; 2.3456 must give 2345 m, so the fraction of a metre
  // is cut off.
  eka.u32(4, 0x00102030).u32(48, 360000).u32(52, 380000).f64(56, 12.5).f64(72, 2.3456);
  eka.u16(80, 30).u16(82, 1).u16(84, 20).u16(86, 2).u16(88, 3).teksti(90, "Sprintti");
  eka.u8(130, 'P').teksti(131, "H21A1").u8(139, 1).u8(147, 0x01).u8(148, 0x04).u8(149, 3);
  eka.u8(162, '>').u8(163, 0x01 | 0x08).u16(180, 400).u16(182, 1000).u16(184, 600).u8(190, 3).u8(194, 'B');
  Tietue toka(200);
  toka.teksti(90, "Viesti").teksti(131, "V").u8(139, 2).u8(141, 4).u16(84, 60).u16(86, 5);
  Tietue kolmas(200);
  kolmas.teksti(90, "Luistelu").teksti(131, "L").u8(139, 3).u8(149, 0x80);
  Tietue a(194);
  a.u32(0, 50).u32(4, 360000).u32(8, 370000).u32(12, 10000).u16(40, 1).u16(42, 5).u16(46, 4).u16(48, 1985);
  a.u16(50, 0).u8(52, 'N').u8(53, 2).u8(54, 3).teksti(55, "Kahdeksikko Kaisa").teksti(131, "TAGTAG01");
  // Offsets 170 and 172 are two 16-bit numbers in this record. 0xFFFD is -3 and must keep its sign
  // when it is widened.
  a.teksti(158, "FIN").u8(164, 3).u8(165, 1).u8(166, 0x01).u16(170, 0xFFFD).u16(172, 250).u16(174, 8).u16(176, 2);
  Tietue b(194);
  // The same four bytes from 170 hold one float here, because class 3 is a skating class. The
  // reader must look at the class to know which form it has. Bit 13 at 166 marks the start time as
  // milliseconds.
  b.u32(4, 3600000).u16(40, 3).u16(42, 6).u32(166, 1u << 13).f32(170, 12.75f);
  return Kokoa(8, "Vantra 8.0.0", 200, 194, 139, {otsikko, eka, toka, kolmas}, {a, b});
}

Vanha_Kisa Versio_9() {
  // Added to class counts, class numbers and bibs in this version's file; the tests expect the
  // plain numbers back, so 8193 reads as class 1.
  constexpr unsigned LISA = 8192;
  Tietue otsikko(216);
  otsikko.u16(112, LISA + 5).teksti(116, "Kisa yhdeksan").u16(92, 2);
  Tietue aika(216);  // skiing, ranked by time
  aika.u32(16, 0x00445566).u32(60, 360000).f64(68, 20.0).f64(84, 7.5).u16(96, 45).u16(98, 3).u16(110, 2009);
  aika.u16(112, LISA + 1).teksti(116, "Hiihto").teksti(168, "H35").u8(185, '?').u8(187, 1);
  aika.u8(195, 0x40).u8(196, 0x40).u8(192, 0x04);
  Tietue hirvi(216);  // moose skiing, ranked by points
  hirvi.u16(112, LISA + 2).teksti(116, "Hirvi").u8(187, 60).u8(193, 0x08).u8(196, 0x60).u16(200, 33);
  Tietue yu(216);
  yu.u16(112, LISA + 3).teksti(116, "Maastojuoksu").u8(187, 30).u16(98, 7);
  Tietue ammunta(216);
  ammunta.u16(112, LISA + 4).teksti(116, "Ampuminen").u8(187, 40).u8(183, 2).u8(184, 60);
  Tietue sprintti(216);
  sprintti.u16(112, LISA + 5).teksti(116, "Sprintti").u8(187, 3);
  Tietue a(212);
  // Times and penalty are in milliseconds already in this version, so 3600123 must come through
  // without a factor of 10.
  a.u32(4, 20000).u32(8, 3600123).u32(12, 3700123).u32(16, 100000).f32(24, 30.5f).f32(36, 12345.7f);
  a.u16(48, LISA + 1).u16(50, LISA + 8).teksti(72, "Yhdeksikko Yrjo").u32(186, 0x00000813u);
  Tietue b(212);
  // Carries the same 30.5 at offset 24 as the first competitor, but in class 4, which is not
  // skiing, so the test expects 0 there. Its class and bib are written without the added 8192.
  b.u16(48, 4).u16(50, 9).u8(70, 2).u8(71, 1).f32(24, 30.5f);
  return Kokoa(9, "Vantra 9.0.0", 216, 212, 112, {otsikko, aika, hirvi, yu, ammunta, sprintti}, {a, b});
}

Vanha_Kisa Versio_10() {
  Tietue otsikko(256);
  otsikko.u16(124, 2).teksti(128, "Kisa kymmenen").u16(104, 2);
  Tietue km(256);  // whole metres with C bit 23 clear, as this version wrote most classes
  km.f64(80, 12.0).f64(88, 14.5).u32(96, 1500).u16(124, 1).u16(126, 7).teksti(128, "Ampumahiihto");
  km.teksti(180, "AH");
  // Bytes 200 to 203 form the flag word C, low byte first, so bit 23 is the top bit of byte 202.
  // The 0xFF in byte 203 must not reach the flags.
  km.u32(192, 0x4).u32(196, 0x2).u8(200, 0).u8(201, 2).u8(202, 0).u8(203, 0xFF);
  km.u16(212, 0x1234).u16(222, 150).u16(224, 4).u16(226, 30).u32(236, 5555).u8(242, 1).u8(247, '?');
  Tietue m(256);  // metres
  // Byte 202 is 0x80, so this class has bit 23 set, in contrast to the one before. Both must keep
  // their distance as it stands.
  m.u32(96, 10000).u32(100, 0xFFFFFFFF).u16(124, 2).u16(126, 3).teksti(128, "Hiihto").u8(201, 1).u8(202, 0x80);
  m.u16(216, 77);
  Tietue a(264);
  a.u32(8, 3600000).u32(12, 3700000).u16(40, 1).u16(42, 11).teksti(56, "Kymppi Kalle").u8(174, 5).u8(175, 17);
  a.teksti(176, "Huomio").u32(212, 0xFFFFFFFFu).u8(220, 3).teksti(244, "Rata A").u32(260, 42);
  return Kokoa(10, "Vantra 10.0.", 256, 264, 124, {otsikko, km, m}, {a});
}

// A version without a case gets the version 10 file, so a new version needs its own case as well
// as an entry in VERSIOT.
Vanha_Kisa Kisa_Versiolle(int versio) {
  switch (versio) {
    case 1:
    case 2: return Versio_1_Tai_2(versio);
    case 500: return Versio_500();
    case 540: return Versio_540();
    case 6:
    case 7: return Versio_6_Tai_7(versio);
    case 8: return Versio_8();
    case 9: return Versio_9();
    default: return Versio_10();
  }
}

constexpr int VERSIOT[] = {1, 2, 500, 540, 6, 7, 8, 9, 10};

// Takes n bytes as they are and does not stop at a zero. Expected texts with zeros inside
// therefore need the string constructor with a length.
std::string Teksti(const char* kentta, int n) { return std::string(kentta, static_cast<std::size_t>(n)); }

class VanhatVersiot : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // Index 0 is for the header record, so a table of MaximiSarjat entries has room for
    // MaximiSarjat - 1 classes.
    taulu_.assign(static_cast<std::size_t>(MaximiSarjat), Sarja{});
  }

  // Reads the classes of the first `pituus` bytes of the file into taulu_
  // and its competitors into kilpailijat_; the class reader's result.
  int Lue(const Vanha_Kisa& kisa, std::size_t pituus = SIZE_MAX) {
    // A file in memory: the loops below read thousands of them.
    std::FILE* f =
        fmemopen(const_cast<unsigned char*>(kisa.tavut.data()), std::min(pituus, kisa.tavut.size()), "rb");
    // -100 lies outside the reader's results 0 to 3, so a stream that failed to open cannot pass
    // for a refused file.
    if (f == nullptr) return -100;
    // The readers start behind the 12-byte signature. They get the version as an argument instead.
    std::fseek(f, 12, SEEK_SET);
    const int tulos = Lue_Vanhan_Version_Sarjat(kisa.versio, taulu_.data(), f);
    // Cleared even when the classes are refused, so competitors of an earlier call do not linger.
    // The class table is left as it was before the read.
    kilpailijat_.clear();
    // Competitors are read only after the classes succeeded, because their conversion uses the
    // table. The cap of 100 ends the loop should the reader never report the end; these files hold
    // at most two.
    while (tulos == 0 && kilpailijat_.size() < 100) {
      Kilpailija k{};
      // Cleared before the read, since an old record fills only part of the structure. The rest
      // keeps the cleared values, such as the blanks behind a short name.
      Tyhjenna_Kilpailija(&k);
      // The stream stands where the class reader left it, at the first competitor. A nonzero
      // result ends the list, and the partly read record is not stored.
      if (Lue_Vanhan_Version_Kilpailija(kisa.versio, &k, f, taulu_.data()) != 0) break;
      kilpailijat_.push_back(k);
    }
    std::fclose(f);
    return tulos;
  }

  std::vector<Sarja> taulu_;
  std::vector<Kilpailija> kilpailijat_;
};

}  // namespace

TEST_F(VanhatVersiot, Versio1MuuntaaSadasosatJaKilometrit) {
  ASSERT_EQ(Lue(Kisa_Versiolle(1)), 0);
  ASSERT_EQ(kilpailijat_.size(), 2u);
  const Sarja& o = taulu_[0];
  // In record 0 this field holds the number of classes, not an own number.
  EXPECT_EQ(o.Cluniqid, 2);
  EXPECT_EQ(o.Seqno, 0);
  EXPECT_EQ(Teksti(o.Classname, 10), "Vanha kisa");
  const Sarja& s = taulu_[1];
  // As a float 1.15 is slightly less than 1.15, about 1149.99998 m, and the metres are cut, not
  // rounded, which gives 1149.
  EXPECT_EQ(s.Distance, 1149u);
  EXPECT_TRUE(s.LiputC & SARJA_C_MATKA_METREINA);
  EXPECT_EQ(s.Firststart, 3600000);
  EXPECT_EQ(s.Laststart, 4000000);
  EXPECT_DOUBLE_EQ(s.Fee, 15.0);
  EXPECT_DOUBLE_EQ(s.LateFee, 20.0);
  // The old field is six bytes wide, from 40 to 45, so its zeros are copied. The last two
  // characters lie beyond it and are blanks.
  EXPECT_EQ(Teksti(s.Class, 8), std::string("H21\0\0\0  ", 8));
  EXPECT_EQ(s.Technique[0], 'V');
  EXPECT_EQ(s.Technique[1], 0);
  EXPECT_EQ(s.Startplace, 'A');
  EXPECT_EQ(s.Athletes, 40);
  EXPECT_EQ(s.FirstBib, 101);
  EXPECT_EQ(s.Interval, 30);
  EXPECT_EQ(s.Parallel, 1);
  EXPECT_EQ(s.Cluniqid, 1);
  EXPECT_EQ(s.Seqno, 1);
  // F1 0x25: bigger result better, finished, drawn; ranked by time always set.
  EXPECT_EQ(+s.LiputA, (1u << 0) | (1u << 1) | (1u << 2) | (1u << 3));
  EXPECT_EQ(s.BestSeqFields_First, 111);
  EXPECT_EQ(+s.LiputB, 0u);
  const Sarja& v = taulu_[2];
  EXPECT_EQ(v.Distance, 10000u);
  EXPECT_EQ(v.Technique[0], ' ');
  EXPECT_EQ(v.Startplace, ' ');
  EXPECT_EQ(Sarjan_Tyyppi(v), 3);
  EXPECT_EQ(v.Sporttype_Discipline, 6);
  EXPECT_EQ(v.Legs, 3);
  EXPECT_EQ(v.BestSeqFields_First, 105);
  // The flag byte of this class is 0, so the one bit left is the ranking by time that is set in
  // any case.
  EXPECT_EQ(+v.LiputA, 1u << 2);
  // The window fields hold -1 here, not null, so a null check does not tell that there is no
  // window. They are compared as integers.
  EXPECT_EQ(reinterpret_cast<std::intptr_t>(v.FinishWindow), -1);
  EXPECT_EQ(reinterpret_cast<std::intptr_t>(v.FollowWindow), -1);

  const Kilpailija& k = kilpailijat_[0];
  EXPECT_EQ(k.Starttime, 3600000u);
  EXPECT_EQ(k.Finishtime, 4000000u);
  EXPECT_EQ(k.Totaltime, 400000);
  EXPECT_EQ(k.Penalty, 1000);
  EXPECT_EQ(k.Flags, 0x41u);  // old 0x05: no final result, DNS
  EXPECT_EQ(k.ClassID, 1);
  EXPECT_EQ(k.Bib, 5);
  EXPECT_EQ(k.Rank, 2);
  EXPECT_EQ(k.TeamID, 17);
  EXPECT_EQ(k.Drawslot, 1);
  EXPECT_FLOAT_EQ(k.Points, 2.5f);
  EXPECT_EQ(Teksti(k.Name, 14), "Virtanen Ville");
  EXPECT_EQ(Teksti(k.Name + 24, 8), "        ");  // beyond the old field, as cleared
  EXPECT_EQ(Teksti(reinterpret_cast<const char*>(k.Lisence), 8), "LIS12345");
  EXPECT_EQ(Teksti(k.Clubname, 11), "Hiihtoseura");
  const Kilpailija& t = kilpailijat_[1];
  EXPECT_EQ(t.Flags, 0x30u);  // old 0x0A: DSQ, DNF
  EXPECT_EQ(t.Legno, 2);
  EXPECT_EQ(t.Drawslot, 0);
}

TEST_F(VanhatVersiot, Versio2JakaaMaksutJaPurkaaJoukkueen) {
  // The version 2 file has no such value. What stands in record 0 before the read must be carried
  // to classes 1 and 2, which works because Lue does not reset the table.
  taulu_[0].Seurantauusin = 0x00112233;
  // Stale values in class 1: this time, bit 12 of the flags and the penalty points must all be
  // gone after the read, though the file says nothing of them.
  taulu_[1].ClassFastetsTime = 777;
  taulu_[1].LiputA = 1u << 12;
  taulu_[1].ClassPenaltyPoints = 9;
  ASSERT_EQ(Lue(Kisa_Versiolle(2)), 0);
  ASSERT_EQ(kilpailijat_.size(), 2u);
  const Sarja& s = taulu_[1];
  EXPECT_DOUBLE_EQ(s.Fee, 15.0);
  EXPECT_DOUBLE_EQ(s.LateFee, 20.5);
  EXPECT_EQ(s.ClassFastetsTime, 0u);
  EXPECT_EQ(s.LiputA & (1u << 12), 0u);
  EXPECT_EQ(s.ClassPenaltyPoints, 0);
  EXPECT_EQ(s.Seurantauusin, 0x00112233u);
  EXPECT_EQ(taulu_[2].Seurantauusin, 0x00112233u);
  const Kilpailija& k = kilpailijat_[0];
  // 101 split as 101 & 7 = 5 and 101 >> 3 = 12.
  EXPECT_EQ(k.Drawslot, 5);
  EXPECT_EQ(k.TeamID, 12);
  EXPECT_EQ(k.ClassID, 1);
  EXPECT_EQ(k.Starttime, 3600000u);
  EXPECT_EQ(k.Penalty, 1000);
  EXPECT_EQ(k.Flags, 0x41u);
}

TEST_F(VanhatVersiot, Versiot500Ja540LuokkatyypitJaParisprintti) {
  ASSERT_EQ(Lue(Kisa_Versiolle(500)), 0);
  ASSERT_EQ(kilpailijat_.size(), 2u);
  EXPECT_EQ(Sarjan_Tyyppi(taulu_[1]), 2);  // version 500 takes t as it stands
  EXPECT_DOUBLE_EQ(taulu_[1].Fee, 25.0);
  EXPECT_EQ(taulu_[1].Firststart, 3600000);
  EXPECT_EQ(taulu_[1].Distance, 5000u);
  const Sarja& pari = taulu_[2];
  EXPECT_EQ(Sarjan_Tyyppi(pari), 3);
  EXPECT_TRUE(pari.LiputC & SARJA_C_VIESTIN_SARJA);
  EXPECT_EQ(pari.Sporttype_Discipline, 8);
  // The expected value is one above the low two bits of the old byte: 0x05 has 1 there and gives
  // 2. In version 540 the byte 0x02 gives 3.
  EXPECT_EQ((pari.LiputB >> 26) & 7u, 2u);
  EXPECT_TRUE(pari.LiputA & SARJA_A_ERAMUOTOINEN);  // F2 bit 2
  EXPECT_EQ(kilpailijat_[0].Drawslot, 6);
  EXPECT_EQ(kilpailijat_[0].TeamID, 0);
  EXPECT_EQ(kilpailijat_[0].Penalty, 500);
  EXPECT_EQ(kilpailijat_[0].Totaltime, 400000);
  EXPECT_EQ(kilpailijat_[0].Flags, TILA_SIJOITUS_PAKOTETTU);
  EXPECT_EQ(kilpailijat_[1].Drawslot, 0);
  // 100 >> 3 is 12; the low three bits, 4, are not taken as a draw slot for a competitor with a
  // leg number.
  EXPECT_EQ(kilpailijat_[1].TeamID, 12);
  EXPECT_EQ(kilpailijat_[1].Flags, TILA_JALKI_ILMOITTAUTUNUT);

  // A fresh table, so nothing that version 500 left behind can satisfy the checks on version 540.
  taulu_.assign(static_cast<std::size_t>(MaximiSarjat), Sarja{});
  // A stale leg number that the read must set back to 0.
  taulu_[1].Legnumber = 5;
  ASSERT_EQ(Lue(Kisa_Versiolle(540)), 0);
  EXPECT_EQ(taulu_[1].FollowState, 0x01020304u);
  EXPECT_EQ(taulu_[1].Seurantauusin, 0x00AABBCCu);
  EXPECT_EQ(Sarjan_Tyyppi(taulu_[1]), 15);
  EXPECT_EQ(taulu_[1].Legnumber, 0);
  EXPECT_EQ(taulu_[1].Athletes, 9);
  EXPECT_DOUBLE_EQ(taulu_[1].Fee, 1.0);
  const Sarja& pari540 = taulu_[2];
  EXPECT_EQ(Sarjan_Tyyppi(pari540), 3);
  EXPECT_EQ(pari540.Legs, 4);
  EXPECT_EQ((pari540.LiputB >> 26) & 7u, 3u);
  EXPECT_TRUE(pari540.LiputA & SARJA_A_ERAMUOTOINEN);  // version 540 with m above 0
}

TEST_F(VanhatVersiot, Versio6HirvenhiihtoJaMillisekuntiLippu) {
  ASSERT_EQ(Lue(Kisa_Versiolle(6)), 0);
  ASSERT_EQ(kilpailijat_.size(), 2u);
  const Sarja& h = taulu_[1];
  EXPECT_EQ(h.Sporttype_Family, '<');
  EXPECT_EQ(h.Heat, 1);
  EXPECT_EQ(h.BestSeqFields_First, 111);
  EXPECT_EQ(h.Lajin_Tietuetyyppi, 3);
  EXPECT_TRUE(h.LiputA & SARJA_A_SUUREMPI_PAREMPI);
  EXPECT_EQ(h.Paras_Hiihtoaika, 11);
  EXPECT_EQ(h.Basepoints, 22);
  EXPECT_EQ(h.Oikeat_Arviot[1][1], 88);
  EXPECT_DOUBLE_EQ(h.Fee, 10.0);
  EXPECT_EQ(h.Athletes, 20);
  const Sarja& k = taulu_[2];
  EXPECT_EQ(k.Sporttype_Family, 1);  // family 10 of t = 3 replaced by the sport kind
  EXPECT_EQ(k.BestSeqFields_First, 105);
  EXPECT_EQ(k.BestSeqFields_Second, 97);
  // Bit 13: start and finish already in ms, penalty and result still hundredths.
  EXPECT_EQ(kilpailijat_[0].Starttime, 3600000u);
  EXPECT_EQ(kilpailijat_[0].Finishtime, 3700000u);
  EXPECT_EQ(kilpailijat_[0].Penalty, 500);
  EXPECT_EQ(kilpailijat_[0].Totaltime, 400000);
  EXPECT_EQ(kilpailijat_[0].Flags, TILA_EI_LOPPUTULOSTA);
  EXPECT_EQ(kilpailijat_[0].FirControl, 7);
  EXPECT_EQ(Teksti(kilpailijat_[0].Clubname, 9), "Eräveikot");
  EXPECT_EQ(kilpailijat_[1].Starttime, 3600000u);
  EXPECT_EQ(kilpailijat_[1].Finishtime, 3700000u);
}

TEST_F(VanhatVersiot, Versio7LuisteluJaTilabitit) {
  ASSERT_EQ(Lue(Kisa_Versiolle(7)), 0);
  ASSERT_EQ(kilpailijat_.size(), 1u);
  EXPECT_EQ(taulu_[1].Sporttype_Family, '2');
  EXPECT_TRUE(taulu_[1].LiputA & SARJA_A_MATKAT_METREINA);
  EXPECT_FALSE(taulu_[1].LiputA & SARJA_A_SUUREMPI_PAREMPI);
  const Sarja& e = taulu_[2];
  EXPECT_EQ(e.Sporttype_Discipline, 4);
  EXPECT_TRUE(e.LiputA & SARJA_A_EI_AIKAA);
  EXPECT_TRUE(e.LiputA & SARJA_A_ERAMUOTOINEN);
  EXPECT_EQ(e.BestSeqFields_Second, 13);
  const Kilpailija& k = kilpailijat_[0];
  EXPECT_EQ(k.Flags, TILA_ULKOPUOLINEN | TILA_LAP | TILA_CSP | TILA_RAL);
  EXPECT_EQ(k.Lane, 3);
  EXPECT_EQ(k.Starttime, 3600000u);
  EXPECT_EQ(k.Totaltime, 100000);
  EXPECT_FLOAT_EQ(k.Fispoints, 45.5f);
  EXPECT_EQ(k.Lajiosa[4], 99);
  EXPECT_EQ(k.Yearofbirth, 1990);
  EXPECT_EQ(k.Drawslot, 2);
  EXPECT_EQ(k.TeamID, 7);
  EXPECT_EQ(k.Gender, 'M');
  EXPECT_EQ(Teksti(reinterpret_cast<const char*>(k.Tag), 8), "TAG12345");
  EXPECT_EQ(Teksti(k.Fiscode, 10), "3421234567");
  EXPECT_EQ(Teksti(k.Nation, 6), std::string("FINXX\0", 6));
}

TEST_F(VanhatVersiot, Versio8PitaaMuunnetutArvotLajinAlustuksesta) {
  ASSERT_EQ(Lue(Kisa_Versiolle(8)), 0);
  ASSERT_EQ(kilpailijat_.size(), 2u);
  const Sarja& s = taulu_[1];
  // What the old record held survives the sport reset.
  EXPECT_EQ(s.Precision, '>');
  EXPECT_EQ(s.Interval, 20);
  EXPECT_EQ(s.Parallel, 2);
  EXPECT_EQ(Sarjan_Eran_Taso(s), 5);
  EXPECT_EQ(s.BestSeqFields_First, 111);
  EXPECT_TRUE(s.LiputA & SARJA_A_SUUREMPI_PAREMPI);
  EXPECT_TRUE(s.LiputA & SARJA_A_AJAN_MUKAAN_SIJOITUS);
  EXPECT_EQ(s.Heat, 1);  // fifth character of "H21A1"
  EXPECT_EQ((s.LiputB >> 4) & 0xFu, 3u);
  EXPECT_TRUE(s.LiputA & (1u << 12));
  // What it did not hold comes from the reset for skiing.
  EXPECT_EQ(s.Lajin_Tietuetyyppi, 1);
  EXPECT_EQ(s.Sporttype_Family, 1);
  EXPECT_EQ(s.Firststart, 3600000);
  EXPECT_EQ(s.Laststart, 3800000);
  EXPECT_DOUBLE_EQ(s.Fee, 12.5);
  EXPECT_EQ(s.Distance, 2345u);
  EXPECT_EQ(s.TotalLaps, 3);
  EXPECT_EQ(s.FirstLapLen, 400u);
  EXPECT_EQ(s.LapLength, 1000u);
  EXPECT_EQ(s.LastLapLen, 600u);
  EXPECT_EQ(s.ClassGroup, 3);
  EXPECT_EQ(s.SumClass, 3);
  EXPECT_EQ(s.Sector, 'B');
  EXPECT_EQ(s.Seurantauusin, 0x00102030u);
  const Sarja& v = taulu_[2];
  EXPECT_EQ(v.Legs, 4);
  EXPECT_EQ(v.Parallel, 5);
  EXPECT_EQ(v.Interval, 60);
  EXPECT_EQ(v.Sporttype_Discipline, 6);
  EXPECT_TRUE(v.LiputC & SARJA_C_VIESTIN_SARJA);
  EXPECT_EQ((v.LiputB >> 8) & 0xFu, 7u);  // team assignment of a relay, from the reset
  const Sarja& l = taulu_[3];
  EXPECT_EQ(l.Sporttype_Family, '2');
  EXPECT_EQ(l.Lajin_Tietuetyyppi, 4);
  EXPECT_TRUE(l.LiputA & SARJA_A_MATKAT_METREINA);
  EXPECT_TRUE(l.LiputA & SARJA_A_KIERROSLASKENTA);  // from the reset for skating

  const Kilpailija& a = kilpailijat_[0];
  EXPECT_EQ(a.Starttime, 3600000u);
  EXPECT_FLOAT_EQ(a.Timepoints, 250.0f);
  // The area is raw bytes, so the number is copied out with memcpy instead of being read through a
  // cast pointer. Without sign extension the 0xFFFD of the file would appear as 65533.
  std::int32_t alue = 0;
  std::memcpy(&alue, a.Lajiosa, 4);
  EXPECT_EQ(alue, -3);
  EXPECT_EQ(a.Pair, 8);
  EXPECT_EQ(a.Parts, 2);
  EXPECT_EQ(a.Rounds, 4);
  EXPECT_EQ(a.Penalties_got, 3);
  EXPECT_EQ(a.Penalties_done, 1);
  EXPECT_EQ(a.Flags, TILA_EI_LOPPUTULOSTA);
  EXPECT_EQ(Teksti(a.Nation, 3), "FIN");
  const Kilpailija& b = kilpailijat_[1];
  EXPECT_FLOAT_EQ(b.Timepoints, 12.75f);  // a skating class keeps the float
  EXPECT_EQ(b.Starttime, 3600000u);
}

TEST_F(VanhatVersiot, Versio9Luokkamaara8192JaLajinAlustus) {
  ASSERT_EQ(Lue(Kisa_Versiolle(9)), 0);
  EXPECT_EQ(taulu_[0].Cluniqid, 5);
  ASSERT_EQ(kilpailijat_.size(), 2u);
  const Sarja& s = taulu_[1];
  EXPECT_EQ(s.Cluniqid, 1);
  EXPECT_EQ(s.Precision, '?');
  EXPECT_EQ(s.Interval, 45);
  EXPECT_EQ(s.Parallel, 3);
  EXPECT_EQ(Sarjan_Eran_Taso(s), 6);
  EXPECT_EQ(s.Heat, 2);
  EXPECT_TRUE(s.LiputA & SARJA_A_AJAN_MUKAAN_SIJOITUS);
  EXPECT_TRUE(s.LiputA & SARJA_A_ARVOTTU);
  EXPECT_EQ(s.Lajin_Tietuetyyppi, 1);  // from the reset
  EXPECT_EQ(s.Distance, 7500u);
  EXPECT_EQ(s.Firststart, 360000);
  EXPECT_DOUBLE_EQ(s.Fee, 20.0);
  EXPECT_EQ(s.Racedate_Year, 2009);
  EXPECT_EQ(s.Seurantauusin, 0x00445566u);
  const Sarja& h = taulu_[2];
  EXPECT_EQ(h.Sporttype_Family, 60);
  EXPECT_EQ(h.Sporttype_Discipline, 3);
  EXPECT_EQ(h.Heat, 3);
  EXPECT_EQ(h.Lajin_Tietuetyyppi, 3);
  EXPECT_TRUE(h.LiputA & SARJA_A_SUUREMPI_PAREMPI);
  EXPECT_FALSE(h.LiputA & SARJA_A_AJAN_MUKAAN_SIJOITUS);
  EXPECT_EQ(h.Paras_Hiihtoaika, 33);
  EXPECT_EQ(taulu_[3].Sporttype_Family, 'd');
  EXPECT_EQ(taulu_[3].Sporttype_Discipline, 30);
  EXPECT_EQ(taulu_[3].Parallel, 7);
  const Sarja& a = taulu_[4];
  EXPECT_EQ(a.Lajin_Tietuetyyppi, 2);
  EXPECT_EQ(a.Sporttype_Discipline, 31);
  EXPECT_EQ(a.ClassPenaltyPoints, 2);
  EXPECT_EQ(a.PenaltyBaseValue, 60);
  EXPECT_EQ(a.Ammuntapaikat, nullptr);
  EXPECT_EQ(taulu_[5].Sporttype_Family, 1);
  EXPECT_EQ(taulu_[5].Sporttype_Discipline, 4);
  EXPECT_EQ(taulu_[5].Cluniqid, 5);

  const Kilpailija& k = kilpailijat_[0];
  EXPECT_EQ(k.ClassID, 1);
  EXPECT_EQ(k.Bib, 8);
  EXPECT_EQ(k.Starttime, 3600123u);
  EXPECT_EQ(k.Penalty, 20000);
  // The file holds 12345.7 as a float; the fraction is cut, as rounding would give 12346.
  EXPECT_EQ(k.Statresult, 12345);
  // The file word 0x813 has bits 0, 1, 4 and 11 set. Bits 1 and 11 fall away, which leaves 0x01 +
  // 0x10.
  EXPECT_EQ(k.Flags, 0x11u);  // bits 0 and 4-10 only
  EXPECT_FLOAT_EQ(k.Fispoints, 30.5f);
  const Kilpailija& b = kilpailijat_[1];
  EXPECT_EQ(b.Penalties_got, 2);
  EXPECT_EQ(b.Penalties_done, 1);
  EXPECT_FLOAT_EQ(b.Fispoints, 0.0f);  // not a skiing class
}

TEST_F(VanhatVersiot, Versio10MatkaOnMetreina) {
  taulu_[1].CritTime = 99;
  ASSERT_EQ(Lue(Kisa_Versiolle(10)), 0);
  ASSERT_EQ(kilpailijat_.size(), 1u);
  const Sarja& s = taulu_[1];
  EXPECT_EQ(s.Distance, 1500u);
  EXPECT_TRUE(s.LiputC & SARJA_C_MATKA_METREINA);
  // The four bytes are joined with OR, so one nonzero byte among them is enough to fail.
  EXPECT_EQ(s.Varattu84[0] | s.Varattu84[1] | s.Varattu84[2] | s.Varattu84[3], 0);
  EXPECT_DOUBLE_EQ(s.Fee, 12.0);
  EXPECT_DOUBLE_EQ(s.LateFee, 14.5);
  EXPECT_EQ(s.Seqno, 7);
  EXPECT_EQ(s.Cluniqid, 1);
  EXPECT_EQ(+s.LiputA, 4u);
  EXPECT_EQ(+s.LiputB, 2u);
  // The mask leaves out bits 8 to 15, which hold the 2 written at byte 201 and are checked as the
  // record type. In the rest, the metre bit must be the one thing set.
  EXPECT_EQ(s.LiputC & 0xFFFF00FFu, SARJA_C_MATKA_METREINA);
  EXPECT_EQ(s.Lajin_Tietuetyyppi, 2);
  EXPECT_EQ(+s.LiputD, 0u);
  EXPECT_EQ(s.Ammuntapaikat, nullptr);
  EXPECT_EQ(s.Sakkokierroksen_Pituus, 150);
  EXPECT_EQ(s.ClassPenaltyPoints, 4);
  EXPECT_EQ(s.PenaltyBaseValue, 30);
  EXPECT_EQ(s.Leader, 5555u);
  EXPECT_EQ(s.Legs, 1);
  EXPECT_EQ(s.Precision, '?');
  EXPECT_EQ(s.CritTime, 0u);
  EXPECT_EQ(s.Technique[3], 0);
  const Sarja& m = taulu_[2];
  EXPECT_EQ(m.Distance, 10000u);
  EXPECT_EQ(m.Seqno, 3);
  EXPECT_EQ(m.Codex, 77);
  const Kilpailija& k = kilpailijat_[0];
  EXPECT_EQ(k.Starttime, 3600000u);
  EXPECT_EQ(k.ClassID, 1);
  EXPECT_EQ(k.Bib, 11);
  EXPECT_EQ(Teksti(k.Name, 12), "Kymppi Kalle");
  EXPECT_EQ(Teksti(k.Info, 6), "Huomio");
  EXPECT_EQ(Teksti(k.Course, 6), "Rata A");
  // All 32 bits were set in the file, and the low 27 must be kept.
  EXPECT_EQ(k.Flags, 0x07FFFFFFu);
  EXPECT_EQ(k.Penalties_got, 3);
  EXPECT_EQ(k.Changes, 42u);
  EXPECT_EQ(k.Monthofbirth, 5);
  EXPECT_EQ(k.Dayofbirth, 17);
}

// The header holds the distance of new classes in metres, as every record of this version does.
TEST_F(VanhatVersiot, Versio10OtsikonMatkaPysyyMetreina) {
  Vanha_Kisa kisa = Kisa_Versiolle(10);
  // The signature is 12 bytes and the distance stands at 96 in a record, so this is byte 108,
  // inside the header.
  const std::size_t matka = 12 + 96;
  kisa.tavut[matka] = 0x88;  // 5000
  kisa.tavut[matka + 1] = 0x13;
  ASSERT_EQ(Lue(kisa), 0);
  EXPECT_EQ(taulu_[0].Distance, 5000u);
  EXPECT_NE(taulu_[0].LiputC & SARJA_C_MATKA_METREINA, 0u);
  EXPECT_EQ(taulu_[1].Distance, 1500u);  // a class with the bit clear keeps its metres too
}

TEST_F(VanhatVersiot, VaaraOmaIndeksiLopettaa) {
  for (int versio : VERSIOT) {
    SCOPED_TRACE(versio);
    Vanha_Kisa kisa = Kisa_Versiolle(versio);
    // The own index of class record 1 says 9.
    const std::size_t kohta = 12 + static_cast<std::size_t>(kisa.sarjan_koko) + kisa.indeksi;
    // 9 would fit in the table, so the refusal with 3 comes from the number not matching the
    // record's place, not from a range check. In version 1 the byte is 12 + 74 + 46 = 132.
    kisa.tavut[kohta] = 9;
    // These versions hold the number in 16 bits. Version 9 has 0x20 in the high byte from the
    // added 8192, which is cleared so that the number is a plain 9.
    if (versio == 9 || versio == 10) kisa.tavut[kohta + 1] = 0;
    taulu_.assign(static_cast<std::size_t>(MaximiSarjat), Sarja{});
    EXPECT_EQ(Lue(kisa), 3);
  }
}

TEST_F(VanhatVersiot, LiikaaSarjojaTorjutaan) {
  // The numbers 101 and 100 below rest on this limit. If it changes, the test stops here and not
  // with a puzzling result later.
  ASSERT_EQ(MaximiSarjat, 101);
  for (int versio : VERSIOT) {
    SCOPED_TRACE(versio);
    Vanha_Kisa kisa = Kisa_Versiolle(versio);
    const std::size_t kohta = 12 + static_cast<std::size_t>(kisa.indeksi);
    // A count of 101 would need indexes 0 to 101, one more than the table has.
    kisa.tavut[kohta] = 101;
    if (versio == 9 || versio == 10) kisa.tavut[kohta + 1] = 0;
    EXPECT_EQ(Lue(kisa), 1);
    // One below the limit is taken: a file that ends after the header is then short.
    kisa.tavut[kohta] = 100;
    // The file is cut right after the header. Result 2 instead of 1 shows that the count 100
    // passed the limit and that the reading went on to the missing first class.
    EXPECT_EQ(Lue(kisa, 12 + static_cast<std::size_t>(kisa.sarjan_koko)), 2);
  }
  // Versions 9 and 10 keep the count in 16 bits: a negative one is refused.
  Vanha_Kisa kisa = Kisa_Versiolle(10);
  // Both bytes 0xFF make -1 as a signed 16-bit number, which a check against the upper limit alone
  // would let through.
  kisa.tavut[12 + 124] = 0xFF;
  kisa.tavut[12 + 125] = 0xFF;
  EXPECT_EQ(Lue(kisa), 1);
}

// Every prefix of a file of each version: the classes are refused while
// any is short, then each whole competitor record is taken and a partial
// one is not.
TEST_F(VanhatVersiot, KatkaistuTiedostoEiKaadu) {
  for (int versio : VERSIOT) {
    SCOPED_TRACE(versio);
    const Vanha_Kisa kisa = Kisa_Versiolle(versio);
    // The header is one record of the class size, hence the + 1. For version 1 the classes end at
    // 12 + 3 * 74 = 234.
    const std::size_t sarjat_loppuvat = 12 + static_cast<std::size_t>((kisa.sarjoja + 1) * kisa.sarjan_koko);
    // Ties the sizes and counts given to Kokoa to the bytes really written. The lengths computed
    // below are wrong if a record was built with another size.
    ASSERT_EQ(kisa.tavut.size(),
              sarjat_loppuvat + static_cast<std::size_t>(kisa.kilpailijoita * kisa.kilpailijan_koko));
    // Starts at 12, because Lue skips the signature without looking at it.
    for (std::size_t pituus = 12; pituus <= kisa.tavut.size(); ++pituus) {
      taulu_.assign(static_cast<std::size_t>(MaximiSarjat), Sarja{});
      const int tulos = Lue(kisa, pituus);
      if (pituus < sarjat_loppuvat) {
        ASSERT_EQ(tulos, 2) << pituus;
      } else {
        ASSERT_EQ(tulos, 0) << pituus;
        // The division drops a partial record. For version 1, 413 bytes give (413 - 234) / 90 = 1
        // competitor, and the full 414 give 2.
        const std::size_t kokonaisia = (pituus - sarjat_loppuvat) / static_cast<std::size_t>(kisa.kilpailijan_koko);
        ASSERT_EQ(kilpailijat_.size(), kokonaisia) << pituus;
      }
    }
  }
}

// Each byte of each file set to 0xFF and to 0x80 in turn: the readers end
// with one of their results and leave a class count inside the table.
TEST_F(VanhatVersiot, KorruptoituTiedostoEiKaadu) {
  for (int versio : VERSIOT) {
    SCOPED_TRACE(versio);
    const Vanha_Kisa alkuperainen = Kisa_Versiolle(versio);
    for (std::size_t i = 12; i < alkuperainen.tavut.size(); ++i) {
      for (unsigned char arvo : {0xFF, 0x80}) {
        // A new copy each time, so just one byte differs from the good file.
        Vanha_Kisa kisa = alkuperainen;
        kisa.tavut[i] = arvo;
        taulu_.assign(static_cast<std::size_t>(MaximiSarjat), Sarja{});
        const int tulos = Lue(kisa);
        // The lower bound also catches the -100 that Lue gives when the stream cannot be opened.
        ASSERT_TRUE(tulos >= 0 && tulos <= 3) << i;
        if (tulos == 0) {
          // The count in record 0 bounds later walks through the table, so an accepted file must
          // leave it below the table size.
          ASSERT_LT(taulu_[0].Cluniqid, MaximiSarjat) << i;
          // A competitor read from a file must come out with this pointer null, whatever bytes the
          // file holds.
          for (const Kilpailija& k : kilpailijat_) EXPECT_EQ(k.Aikatietueet, nullptr);
        }
      }
    }
  }
}

TEST_F(VanhatVersiot, TuntematonVersioTorjutaan) {
  // A good version 10 file, so each refusal below comes from the arguments and not from the
  // content.
  const Vanha_Kisa kisa = Kisa_Versiolle(10);
  std::FILE* f = fmemopen(const_cast<unsigned char*>(kisa.tavut.data()), kisa.tavut.size(), "rb");
  ASSERT_NE(f, nullptr);
  std::fseek(f, 12, SEEK_SET);
  EXPECT_EQ(Lue_Vanhan_Version_Sarjat(0, taulu_.data(), f), 1);
  EXPECT_EQ(Lue_Vanhan_Version_Sarjat(11, taulu_.data(), f), 1);
  // The version is valid here; the missing table alone makes the call fail.
  EXPECT_EQ(Lue_Vanhan_Version_Sarjat(10, nullptr, f), 1);
  Kilpailija k{};
  EXPECT_EQ(Lue_Vanhan_Version_Kilpailija(3, &k, f), -1);
  // The arguments must be checked before the first read, so that the stream still stands behind
  // the signature.
  EXPECT_EQ(std::ftell(f), 12);  // nothing was read
  std::fclose(f);
}

// With a null table the readers take the header alone: they return the competitor count and give
// the class count and the name through the last two arguments. This test calls them directly, on a
// real file.
TEST_F(VanhatVersiot, PelkkaOtsikko) {
  struct {
    int versio;
    int kilpailijoita;
    int sarjoja;
    const char* nimi;
  } const tapaukset[] = {
      {6, 2, 2, "Kisa kuusi"}, {7, 2, 2, "Kisa kuusi"}, {8, 2, 3, "Kisa kahdeksan"},
      {9, 2, 5, "Kisa yhdeksan"}, {10, 2, 2, "Kisa kymmenen"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.versio);
    const Vanha_Kisa kisa = Kisa_Versiolle(t.versio);
    const std::string polku = Polku("otsikko.dat");
    std::FILE* f = std::fopen(polku.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(kisa.tavut.data(), 1, kisa.tavut.size(), f);
    std::fclose(f);
    f = std::fopen(polku.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::fseek(f, 12, SEEK_SET);
    // Starting values that no case expects, so a reader that leaves its outputs unset is noticed.
    int sarjoja = -1;
    // The name is 40 bytes without a closing zero, so it must be turned into a string by length.
    char nimi[40];
    int tulos = -2;
    switch (t.versio) {
      // Versions 6 and 7 share one reader, which gets no version argument.
      case 6:
      case 7: tulos = Lue_Sarjat_Versio_6(nullptr, f, &sarjoja, nimi); break;
      case 8: tulos = Lue_Sarjat_Versio_8(nullptr, f, &sarjoja, nimi); break;
      case 9: tulos = Lue_Sarjat_Versio_9(nullptr, f, &sarjoja, nimi); break;
      default: tulos = Lue_Sarjat_Versio_10(nullptr, f, &sarjoja, nimi); break;
    }
    std::fclose(f);
    // Versions 7 and 10 expect 2 although their files hold one competitor record: the number is
    // the one written in the header, not a count of the records.
    EXPECT_EQ(tulos, t.kilpailijoita);
    EXPECT_EQ(sarjoja, t.sarjoja);
    const std::string odotettu = std::string(t.nimi) + std::string(40 - std::strlen(t.nimi), ' ');
    // Trailing bytes of the old field are zeros in these files.
    std::string luettu(nimi, 40);
    for (char& c : luettu) {
      if (c == 0) c = ' ';
    }
    EXPECT_EQ(luettu, odotettu);
  }
}
