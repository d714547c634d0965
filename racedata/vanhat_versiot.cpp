/*
 * Converts the class tables and competitor records of older race file versions (1, 2, 500, 540 and
 * 6 to 10) into the current Sarja and Kilpailija. A class table starts with a header record, which
 * is converted into slot 0 and gives the number of class records after it; a Sarjaversio row holds
 * the version's record size, offsets and converter, and Lue_Sarjat runs the loop. Competitors are
 * read one at a time into the caller's object. From version 8 on their meaning depends on the
 * class's sport, so the class table must be read first and passed along.
 */
#include "racedata/vanhat_versiot.h"

#include <cstdint>
#include <cstring>

#include "racedata/kilpailija.h"
#include "racedata/lajialustus.h"
#include "racedata/sarja.h"

namespace {

using Tavut = const unsigned char*;

// Class records are read into stack arrays of this size, so no `koko` in the version rows may
// exceed it.
constexpr int SUURIN_TIETUE = 264;

// Flag word A bits that sarja.h does not name.
constexpr int A_VALIAJAT_TARKASTAMATTA = 7;   // "Väliaikoja ei tarkasteta"
constexpr int A_SEKANUMEROINTI = 12;          // "Sekanumerointi"
constexpr int A_OSUUSNUMERO_VIIMEINEN = 13;   // "Osuusnumero on viimeinen numero"
constexpr int A_OSUUKSILLA_SAMAT = 15;        // "Osuuksilla samat numerot"
constexpr int A_VIIMEISIN_LAHTOAIKA = 29;     // "Viimeisin lähtöaika"
constexpr int C_SEURAT_ERILLEEN = 7;          // "Seurat erilleen arvonnassa"

// Fields of flag word B.
constexpr int B_PISTEIDEN_KAAVA = 4;
constexpr int B_PARISPRINTIN_JASENIA = 26;

constexpr std::uint8_t AVAIN_TULOS = 'i';     // 105, Totaltime
constexpr std::uint8_t AVAIN_PISTEET = 'o';   // 111, Points
constexpr std::uint8_t AVAIN_NUMERO = 'a';    // 97, Bib

// Sport families of the older files ('<', '2', 'd').
constexpr std::uint8_t PERHE_KUNTOILU = 10;
// As numbers these three are 60, 50 and 100; the sport bytes 60 and 50 of version 9 are therefore
// the families themselves and can be copied straight.
constexpr std::uint8_t PERHE_HIRVENHIIHTO = '<';
constexpr std::uint8_t PERHE_LUISTELU = '2';
constexpr std::uint8_t PERHE_YLEISURHEILU = 'd';

constexpr int AMMUNTAPAIKKOJA_ENINTAAN = 20;

// Put together byte by byte, low byte first, so neither alignment nor the machine's byte order
// matters: 34 12 (hex) gives 0x1234.
std::uint16_t L16(Tavut v, int o) { return static_cast<std::uint16_t>(v[o] | (v[o + 1] << 8)); }
std::int16_t Li16(Tavut v, int o) { return static_cast<std::int16_t>(L16(v, o)); }
std::uint32_t L32(Tavut v, int o) {
  return static_cast<std::uint32_t>(v[o]) | (static_cast<std::uint32_t>(v[o + 1]) << 8) |
         (static_cast<std::uint32_t>(v[o + 2]) << 16) | (static_cast<std::uint32_t>(v[o + 3]) << 24);
}
// Takes the four bytes in the machine's own order, so this one, Lf64 and the block copies further
// down hold on a little-endian machine.
float Lf32(Tavut v, int o) {
  float f = 0;
  std::memcpy(&f, v + o, sizeof f);
  return f;
}
double Lf64(Tavut v, int o) {
  double d = 0;
  std::memcpy(&d, v + o, sizeof d);
  return d;
}

// Hundredths of a second to milliseconds, wrapping as the 32-bit field did.
std::uint32_t Millisekunneiksi(std::uint32_t sadasosat) { return sadasosat * 10u; }
// Multiplied as unsigned because signed overflow is undefined; two's complement still gives the
// right sign: -1 is 0xFFFFFFFF, which times 10 wraps to 0xFFFFFFF6, and that is -10.
std::int32_t Millisekunneiksi_Etumerkein(std::uint32_t sadasosat) {
  return static_cast<std::int32_t>(sadasosat * 10u);
}

bool Lue_Tietue(std::FILE* tiedosto, unsigned char* v, int koko) {
  return tiedosto != nullptr && std::fread(v, 1, static_cast<std::size_t>(koko), tiedosto) ==
                                    static_cast<std::size_t>(koko);
}

bool Bitti(unsigned arvo, int bitti) { return ((arvo >> bitti) & 1u) != 0; }
void Aseta(std::uint32_t& sana, int bitti, bool paalla) {
  if (paalla)
    sana |= 1u << bitti;
  else
    sana &= ~(1u << bitti);
}
// Clears the field before writing, and cuts the value to the mask so that it cannot spill into its
// neighbours: value 3 with shift 4 and mask 0xF sets bits 4 and 5 and clears 6 and 7.
void Aseta_Kentta(std::uint32_t& sana, int siirto, std::uint32_t maski, std::uint32_t arvo) {
  sana = (sana & ~(maski << siirto)) | ((arvo & maski) << siirto);
}
// The same for the flag words of the packed record, which cannot be bound to a reference.
std::uint32_t Bitilla(std::uint32_t sana, int bitti, bool paalla) {
  Aseta(sana, bitti, paalla);
  return sana;
}
std::uint32_t Kentalla(std::uint32_t sana, int siirto, std::uint32_t maski, std::uint32_t arvo) {
  Aseta_Kentta(sana, siirto, maski, arvo);
  return sana;
}
// Heat levels 3 and 4 of the older files are the semifinal and the final.
std::uint32_t Eran_Taso(unsigned vanha) { return vanha == 3 ? 5u : vanha == 4 ? 6u : vanha; }

// Several neighbouring fields at once, by their offsets in the current record.
void Sarjaan(Sarja& s, int siirtyma, Tavut v, int o, int n) {
  // The offsets passed in are bound to the memory layout of Sarja: if a field there moves or
  // changes size, the numbers in the converters must follow.
  std::memcpy(reinterpret_cast<unsigned char*>(&s) + siirtyma, v + o, static_cast<std::size_t>(n));
}
void Kilpailijaan(Kilpailija* k, int siirtyma, Tavut v, int o, int n) {
  std::memcpy(reinterpret_cast<unsigned char*>(k) + siirtyma, v + o, static_cast<std::size_t>(n));
}

// The sport part starts at offset 208 of the record; 226 and 228 are thus bytes 18 and 20 of
// Lajiosa.
void Aseta_16(Sarja& s, int siirtyma, std::uint16_t arvo) { std::memcpy(s.Lajiosa + (siirtyma - 208), &arvo, 2); }
void Kopioi_Lajiosaan(Sarja& s, int alku, Tavut v, int o, int n) { Sarjaan(s, 208 + alku, v, o, n); }
char Nakyva(unsigned char c) { return c < 32 ? ' ' : static_cast<char>(c); }

// trunc(km x 1000); a value that is no usable distance becomes 0.
void Aseta_Matka(Sarja& s, double km) {
  // The range test comes before the cast, since converting a double that does not fit 32 bits is
  // undefined. 2.5 km gives 2500; 0.0005 km is half a metre and gives 0.
  const double metrit = km * 1000.0;
  s.Distance = (metrit >= 1.0 && metrit < 4294967295.0) ? static_cast<std::uint32_t>(metrit) : 0;  // NaN fails
  std::memset(s.Varattu84, 0, sizeof s.Varattu84);
  s.LiputC |= SARJA_C_MATKA_METREINA;
}

void Kopioi_Koodi(Sarja& s, Tavut v, int o) {
  std::memcpy(s.Class, v + o, 6);
  s.Class[6] = ' ';
  s.Class[7] = ' ';
}

// Versions whose records lack these 16 bytes take them from slot 0. The header itself is left out:
// it would be copied onto itself, which memcpy does not allow, so it keeps what the table held.
void Varit_Otsikosta(Sarja& s, const Sarja& otsikko) {
  if (&s != &otsikko) Sarjaan(s, 272, reinterpret_cast<Tavut>(&otsikko), 272, 16);
}

// ---- Class flags and class types of versions 1 to 8 -------------------------------

bool Vanhin_Muoto(int versio) { return versio == 1 || versio == 2; }

// F1 and F2 (f2 below 0: the version has none).
void Liputavut(Sarja& s, int versio, unsigned f1, int f2) {
  // Bits 3 and 4 of f1 and bits 0 and 1 of f2 are not handled here; they belong to
  // Tyyppi_Ja_Osuudet.
  s.LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
  s.LiputA = Bitilla(s.LiputA, 3, Bitti(f1, 0));
  s.BestSeqFields_First = Bitti(f1, 0) ? AVAIN_PISTEET : AVAIN_TULOS;
  s.LiputA = Bitilla(s.LiputA, A_OSUUKSILLA_SAMAT, Bitti(f1, 1));
  s.LiputA = Bitilla(s.LiputA, 0, Bitti(f1, 2));
  s.LiputA = Bitilla(s.LiputA, 1, Bitti(f1, 5));
  s.LiputC = Bitilla(s.LiputC, C_SEURAT_ERILLEEN, Bitti(f1, 6));
  s.LiputA = Bitilla(s.LiputA, A_OSUUSNUMERO_VIIMEINEN, Bitti(f1, 7));
  if (f2 >= 0) {
    const unsigned f = static_cast<unsigned>(f2);
    s.LiputA = Bitilla(s.LiputA, 26, Bitti(f, 2));
    s.LiputA = Bitilla(s.LiputA, 11, Bitti(f, 3));
    s.LiputA = Bitilla(s.LiputA, 16, Bitti(f, 4));
    s.LiputA = Bitilla(s.LiputA, 24, Bitti(f, 5));
    s.LiputA = Bitilla(s.LiputA, 17, Bitti(f, 6));
    s.LiputA = Bitilla(s.LiputA, 18, Bitti(f, 7));
  } else {
    // Without f2 the same six flags are cleared, so that nothing from the table's earlier contents
    // shows through as a setting of this class.
    s.LiputA &= ~((1u << 11) | (1u << 16) | (1u << 17) | (1u << 18) | (1u << 24) | (1u << 26));
    s.LiputB = Kentalla(s.LiputB, B_PARISPRINTIN_JASENIA, 0x7u, 0);
  }
  // The type starts from normal, which is why Tyyppi_Ja_Osuudet must run after this: called first,
  // its relay or team type would be lost.
  s.LiputB = Kentalla(s.LiputB, 0, SARJA_B_TYYPPI_MASKI, SARJATYYPPI_NORMAALI);
  if (!Vanhin_Muoto(versio)) s.LiputC &= ~SARJA_C_VIESTIN_SARJA;
}

// Class type t (F1 bits 3-4), pair-sprint members m (F2 bits 0-1) and the legs byte.
void Tyyppi_Ja_Osuudet(Sarja& s, int versio, unsigned t, unsigned m, std::uint8_t osuudet) {
  // Version 500 holds the type number as such; versions 540, 6 and 8 hold a choice where 1 is a
  // team class (not in 540), 2 a virtual one and 3 a fitness class. Versions 1 and 2 have no type
  // and pass 0.
  if (versio == 500) {
    s.LiputB = Kentalla(s.LiputB, 0, SARJA_B_TYYPPI_MASKI, t);
  } else if (!Vanhin_Muoto(versio)) {
    if (t == 1 && versio != 540) s.LiputB = Kentalla(s.LiputB, 0, SARJA_B_TYYPPI_MASKI, SARJATYYPPI_JOUKKUE);
    if (t == 2) s.LiputB = Kentalla(s.LiputB, 0, SARJA_B_TYYPPI_MASKI, SARJATYYPPI_VIRTUAALI);
    if (t == 3) s.Sporttype_Family = PERHE_KUNTOILU;
  }
  s.Legs = osuudet;
  if (osuudet == 0) return;
  s.LiputB = Kentalla(s.LiputB, 0, SARJA_B_TYYPPI_MASKI, SARJATYYPPI_VIESTIJOUKKUE);
  if (Vanhin_Muoto(versio)) {
    s.Sporttype_Discipline = ALALAJI_VIESTI;
    return;
  }
  s.LiputC |= SARJA_C_VIESTIN_SARJA;
  if (m == 0) {
    s.Sporttype_Discipline = ALALAJI_VIESTI;
    return;
  }
  s.Sporttype_Discipline = ALALAJI_PARISPRINTTI;
  // m is one less than the members: 1 stands for a pair, 3 for four.
  s.LiputB = Kentalla(s.LiputB, B_PARISPRINTIN_JASENIA, 0x7u, m + 1);
  if (versio == 540 || versio == 8) s.LiputA |= SARJA_A_ERAMUOTOINEN;
}

void Lajityyppi_5(Sarja& s) {
  s.Sporttype_Discipline = ALALAJI_SPRINTTI;
  // The heat flag set here makes Muunna_Sarja_8 go on to read the heat number from the class code.
  s.LiputA |= SARJA_A_EI_AIKAA | SARJA_A_ERAMUOTOINEN;
  s.LiputA &= ~SARJA_A_LASKEVA_TASASIJOITUS;
  s.BestSeqFields_Second = 13;
}

// Sport kind (bits 5-7 of its byte) of versions 6 and 7; v is the old record.
void Lajityyppi_6(Sarja& s, unsigned laji, Tavut v) {
  switch (laji) {
    // Kind 6 is a ski class with the FIS flag: it empties the ski part, except bytes 10 and 11,
    // and then takes the settings of kind 0 as well.
    case 6:
      s.LiputA |= SARJA_A_ON_FIS_SARJA;
      s.Lajin_Tietuetyyppi = TIETUETYYPPI_HIIHTO;
      std::memset(s.Lajiosa, 0, 10);
      std::memset(s.Lajiosa + 12, 0, 4);
      [[fallthrough]];
    case 0:
      s.Sporttype_Family = LAJI_HIIHTO;
      s.BestSeqFields_First = AVAIN_TULOS;
      s.BestSeqFields_Second = AVAIN_NUMERO;
      s.LiputA &= ~(SARJA_A_SUUREMPI_PAREMPI | SARJA_A_LASKEVA_TASASIJOITUS | SARJA_A_MATKAT_METREINA);
      break;
    case 1:
    case 2:
    case 3:
      s.Sporttype_Family = PERHE_HIRVENHIIHTO;
      s.Heat = static_cast<std::uint8_t>(laji);
      s.BestSeqFields_First = AVAIN_PISTEET;
      s.LiputA |= SARJA_A_SUUREMPI_PAREMPI;
      // The tail is read as moose data only under its record type.
      s.Lajin_Tietuetyyppi = TIETUETYYPPI_HIRVENHIIHTO;
      Kopioi_Lajiosaan(s, 0, v, 124, 16);
      break;
    case 4:
      s.Sporttype_Family = PERHE_LUISTELU;
      s.LiputA |= SARJA_A_MATKAT_METREINA;
      s.LiputA &= ~SARJA_A_SUUREMPI_PAREMPI;
      s.BestSeqFields_First = AVAIN_TULOS;
      break;
    case 5:
      Lajityyppi_5(s);
      break;
    default:
      break;
  }
}

void Lajityyppi_8(Sarja& s, unsigned laji, Tavut v) {
  switch (laji) {
    case 1:
    case 2:
    case 3:
      s.Sporttype_Family = PERHE_HIRVENHIIHTO;
      s.Heat = static_cast<std::uint8_t>(laji);
      s.Lajin_Tietuetyyppi = TIETUETYYPPI_HIRVENHIIHTO;
      Kopioi_Lajiosaan(s, 0, v, 172, 10);
      // Two fields change places: what stands at 182 goes after what stands at 184, so this
      // stretch cannot be copied in one piece as in versions 6 and 7.
      Kopioi_Lajiosaan(s, 10, v, 184, 2);
      Kopioi_Lajiosaan(s, 12, v, 182, 2);
      Kopioi_Lajiosaan(s, 14, v, 186, 2);
      break;
    case 4:
      s.Sporttype_Family = PERHE_LUISTELU;
      s.Lajin_Tietuetyyppi = 4;
      s.LiputA |= SARJA_A_MATKAT_METREINA;
      s.LiputA &= ~SARJA_A_SUUREMPI_PAREMPI;
      break;
    case 5:
      Lajityyppi_5(s);
      break;
    case 6:
      s.LiputA |= SARJA_A_ON_FIS_SARJA;
      s.Lajin_Tietuetyyppi = TIETUETYYPPI_HIIHTO;
      s.Sporttype_Family = LAJI_HIIHTO;
      Kopioi_Lajiosaan(s, 0, v, 184, 8);
      Kopioi_Lajiosaan(s, 8, v, 180, 2);
      Kopioi_Lajiosaan(s, 12, v, 192, 2);
      Kopioi_Lajiosaan(s, 14, v, 178, 2);
      break;
    default:
      break;
  }
}

// ---- Class records by version ----------------------------------------------------

void Muunna_Sarja_1(Sarja& s, Tavut v, int versio, const Sarja& otsikko) {
  std::memcpy(s.Classname, v, 35);
  s.Technique[0] = Nakyva(v[35]);
  s.Technique[1] = 0;
  Aseta_Matka(s, Lf32(v, 36));
  Kopioi_Koodi(s, v, 40);
  s.Startplace = Nakyva(v[47]);
  s.Athletes = L16(v, 50);
  s.FirstBib = L16(v, 52);
  s.Interval = L16(v, 54);
  s.Parallel = L16(v, 56);
  s.Firststart = Millisekunneiksi_Etumerkein(L32(v, 58));
  s.Laststart = Millisekunneiksi_Etumerkein(L32(v, 62));
  // Version 1 keeps fees in whole units and version 2 in hundredths: 1250 is 1250 in the first and
  // 12.50 in the second.
  const double jakaja = versio == 1 ? 1.0 : 100.0;
  s.Fee = L16(v, 66) / jakaja;
  s.LateFee = L16(v, 68) / jakaja;
  if (versio == 2) {
    s.ClassFastetsTime = 0;
    s.ClassSlowestTime = 0;
    s.Intermedpoints = 0;
    s.LiputA &= ~(1u << A_SEKANUMEROINTI);
    Aseta_16(s, 226, 0);
    Aseta_16(s, 228, 0);
  }
  Varit_Otsikosta(s, otsikko);
  Liputavut(s, versio, v[49], -1);
  Tyyppi_Ja_Osuudet(s, versio, 0, 0, v[48]);
}

// Offsets of the one layout of versions 500, 540 and 6/7.
struct Asettelu_5 {
  // `maara` is the first of four 16-bit numbers, `alku` the first of two 32-bit times and `maksu`
  // the first of two 16-bit fees; the others are the offset of a single item. In version 6,
  // `maara` 100 puts FirstBib at 102, Interval at 104 and Parallel at 106. A `laji` of -1 means
  // that there is no sport byte.
  int nimi, tekniikka, km, koodi, paikka, osuudet, f1, f2, laji, maara, alku, maksu;
};
constexpr Asettelu_5 ASETTELU_500{0, 35, 36, 40, 47, 48, 49, 50, -1, 51, 59, 67};
constexpr Asettelu_5 ASETTELU_540{32, 67, 68, 72, 79, 80, 81, 82, -1, 95, 103, 111};
constexpr Asettelu_5 ASETTELU_6{32, 67, 68, 72, 79, 80, 81, 82, 83, 100, 108, 116};

void Muunna_Sarja_5(Sarja& s, Tavut v, int versio, const Sarja& otsikko) {
  const Asettelu_5& o = versio == 500 ? ASETTELU_500 : versio == 540 ? ASETTELU_540 : ASETTELU_6;
  if (versio == 540) {
    s.FollowState = L32(v, 0);
    Sarjaan(s, 272, v, 8, 16);
  } else {
    Varit_Otsikosta(s, otsikko);
  }
  std::memcpy(s.Classname, v + o.nimi, 35);
  s.Technique[0] = Nakyva(v[o.tekniikka]);
  s.Technique[1] = 0;
  Aseta_Matka(s, Lf32(v, o.km));
  Kopioi_Koodi(s, v, o.koodi);
  s.Startplace = Nakyva(v[o.paikka]);
  s.Athletes = L16(v, o.maara);
  s.FirstBib = L16(v, o.maara + 2);
  s.Interval = L16(v, o.maara + 4);
  s.Parallel = L16(v, o.maara + 6);
  s.Firststart = Millisekunneiksi_Etumerkein(L32(v, o.alku));
  s.Laststart = Millisekunneiksi_Etumerkein(L32(v, o.alku + 4));
  s.Fee = L16(v, o.maksu) / 100.0;
  s.LateFee = L16(v, o.maksu + 2) / 100.0;
  // These are not taken from the old record and are cleared, so that a table used before does not
  // carry values of an earlier race into them.
  s.ClassFastetsTime = 0;
  s.ClassSlowestTime = 0;
  s.FastestLap = 0;
  s.SlowestLap = 0;
  std::memset(s.ClassTrack, 0, sizeof s.ClassTrack);
  s.Intermedpoints = 0;
  Aseta_16(s, 226, 0);
  Aseta_16(s, 228, 0);
  if (versio != 500) {
    s.Legnumber = 0;
    s.WorkCount = 0;
  }
  const unsigned f1 = v[o.f1], f2 = v[o.f2];
  // The order matters: flags first, then type and legs, then the sport kind, as a later step may
  // overwrite what an earlier one set.
  Liputavut(s, versio, f1, static_cast<int>(f2));
  Tyyppi_Ja_Osuudet(s, versio, (f1 >> 3) & 3u, f2 & 3u, v[o.osuudet]);
  if (o.laji >= 0) Lajityyppi_6(s, v[o.laji] >> 5, v);
}

void Muunna_Sarja_8(Sarja& s, Tavut v, int, const Sarja&) {
  Sarjaan(s, 272, v, 4, 16);
  s.ClassFastetsTime = Millisekunneiksi(L32(v, 32));
  s.ClassSlowestTime = Millisekunneiksi(L32(v, 36));
  s.FastestLap = Millisekunneiksi(L32(v, 40));
  s.SlowestLap = Millisekunneiksi(L32(v, 44));
  s.Firststart = Millisekunneiksi_Etumerkein(L32(v, 48));
  s.Laststart = Millisekunneiksi_Etumerkein(L32(v, 52));
  Sarjaan(s, 64, v, 56, 16);
  Aseta_Matka(s, Lf64(v, 72));
  s.Athletes = L16(v, 80);
  s.FirstBib = L16(v, 82);
  s.Interval = L16(v, 84);
  s.Parallel = L16(v, 86);
  s.TotalLaps = L16(v, 88);
  std::memcpy(s.Classname, v + 90, 40);
  s.Technique[0] = static_cast<char>(v[130]);
  s.Technique[1] = 0;
  s.Technique[2] = 0;
  Kopioi_Koodi(s, v, 131);
  s.Startplace = static_cast<char>(v[140]);
  s.Legnumber = v[142];
  s.WorkCount = v[143];
  s.Intermedpoints = v[144];
  Aseta_16(s, 226, v[145]);
  Aseta_16(s, 228, v[146]);
  std::memcpy(s.ClassTrack, v + 150, 12);
  s.Precision = v[162];
  s.FirstLapLen = L16(v, 180);
  s.LapLength = L16(v, 182);
  s.LastLapLen = L16(v, 184);
  s.ClassGroup = s.PointGroup = s.SumClass = v[190];
  s.Sector = static_cast<char>(v[194]);

  // Set before the type and the kind are worked out, as a fitness type or kinds 1 to 4 replace it.
  s.Sporttype_Family = LAJI_HIIHTO;
  const unsigned f1 = v[147], f2 = v[148], f3 = v[149], f4 = v[163];
  Liputavut(s, 8, f1, static_cast<int>(f2));
  // f3 packs three things: the heat level in bits 0 to 2, two flags, and the sport kind in bits 5
  // to 7. 0xA3 means level 3, stored as 5 for a semifinal, and kind 5, a sprint.
  s.LiputB = Kentalla(s.LiputB, SARJA_B_ERAN_TASO_SIIRTO, 0xFu, Eran_Taso(f3 & 7u));
  s.LiputA = Bitilla(s.LiputA, 19, Bitti(f3, 3));
  s.LiputB = Bitilla(s.LiputB, 30, Bitti(f3, 4));
  s.LiputA = Bitilla(s.LiputA, A_SEKANUMEROINTI, Bitti(f4, 0));
  s.LiputC = Kentalla(s.LiputC, 0, 0x3u, (f4 >> 1) & 3u);
  // A single bit here stands for formula 3; when it is off, the field keeps what it held before
  // the conversion.
  if (Bitti(f4, 3)) s.LiputB = Kentalla(s.LiputB, B_PISTEIDEN_KAAVA, 0xFu, 3);
  s.LiputA = Bitilla(s.LiputA, 10, Bitti(f4, 4));
  s.LiputA = Bitilla(s.LiputA, A_VALIAJAT_TARKASTAMATTA, Bitti(f4, 5));
  s.LiputA = Bitilla(s.LiputA, 30, Bitti(f4, 6));
  s.LiputA = Bitilla(s.LiputA, A_VIIMEISIN_LAHTOAIKA, Bitti(f4, 7));
  Tyyppi_Ja_Osuudet(s, 8, (f1 >> 3) & 3u, f2 & 3u, v[141]);
  Lajityyppi_8(s, f3 >> 5, v);

  // A heat class names its heat in the fifth character of its code.
  if (s.LiputA & SARJA_A_ERAMUOTOINEN) {
    // Runs last, since both a pair sprint and kind 5 can set the heat flag above. A character
    // without a case leaves Heat as it was.
    switch (s.Class[4]) {
      case '1': case 'A': s.Heat = 1; break;
      case '2': case 'B': s.Heat = 2; break;
      case '3': s.Heat = 3; break;
      case '4': s.Heat = 4; break;
      case '5': s.Heat = 5; break;
      default: break;
    }
  }
}

// Version 9 keeps its flags as bits of eight bytes; only the mapped bits are
// written, so that what the sport reset filled in stays.
void Liput_9(Sarja& s, Tavut v) {
  const unsigned b192 = v[192], b193 = v[193], b194 = v[194], b195 = v[195], b196 = v[196], b197 = v[197],
                 b198 = v[198], b199 = v[199];
  // a and c start from the words as they stand, b from zero: word B ends up with what these eight
  // bytes give and nothing else, and plain ORs are enough to fill it.
  std::uint32_t a = s.LiputA, c = s.LiputC, b = 0;
  Aseta(a, 6, Bitti(b192, 0));
  Aseta(a, 1, Bitti(b192, 2));
  Aseta(c, C_SEURAT_ERILLEEN, Bitti(b192, 3));
  b |= b193 & 3u;
  Aseta(a, 0, Bitti(b193, 2));
  Aseta(a, 3, Bitti(b193, 3));
  Aseta(a, 4, Bitti(b193, 4));
  Aseta(b, 31, Bitti(b193, 5));
  Aseta(a, A_VIIMEISIN_LAHTOAIKA, Bitti(b193, 6));
  Aseta(a, 30, Bitti(b193, 7));
  Aseta_Kentta(c, 0, 0x3u, b194 & 3u);
  Aseta(a, 10, Bitti(b194, 2));
  Aseta(a, 11, Bitti(b194, 3));
  b |= ((b194 >> 4) & 7u) << B_PISTEIDEN_KAAVA;
  b |= (b195 & 7u) << B_PARISPRINTIN_JASENIA;
  Aseta(a, 26, Bitti(b195, 3));
  b |= Eran_Taso((b195 >> 4) & 7u) << SARJA_B_ERAN_TASO_SIIRTO;
  Aseta(a, 8, Bitti(b195, 7));
  Aseta(a, 16, Bitti(b196, 0));
  Aseta(a, 17, Bitti(b196, 1));
  Aseta(a, 18, Bitti(b196, 2));
  Aseta(a, 19, Bitti(b196, 3));
  Aseta(b, 30, Bitti(b196, 4));
  s.Heat = static_cast<std::uint8_t>(b196 >> 5);
  Aseta(a, 22, Bitti(b197, 0));
  Aseta(a, 23, Bitti(b197, 1));
  Aseta(a, 24, Bitti(b197, 2));
  Aseta(a, 25, Bitti(b197, 3));
  Aseta(a, 9, Bitti(b197, 4));
  Aseta(a, 27, Bitti(b197, 5));
  Aseta(a, 28, Bitti(b197, 6));
  Aseta_Kentta(c, 2, 0xFu, b198 & 0xFu);
  Aseta(b, 16, Bitti(b198, 4));
  Aseta(b, 17, Bitti(b198, 5));
  // The top two bits go into two fields at once: 2 becomes 0x200 and 0x2000.
  b |= (((b198 >> 6) & 3u) << 8) | (((b198 >> 6) & 3u) << 12);
  Aseta(a, A_VALIAJAT_TARKASTAMATTA, Bitti(b199, 0));
  Aseta(b, 29, Bitti(b199, 1));
  Aseta(a, 5, Bitti(b199, 2));
  Aseta(a, 20, Bitti(b199, 3));
  Aseta(a, 21, Bitti(b199, 4));
  b |= ((b199 >> 6) & 3u) << 24;
  s.LiputA = a;
  s.LiputB = b;
  s.LiputC = c;
}

void Muunna_Sarja_9(Sarja& s, Tavut v, int, const Sarja&) {
  Sarjaan(s, 272, v, 16, 16);
  Sarjaan(s, 20, v, 44, 24);
  Sarjaan(s, 64, v, 68, 16);
  Aseta_Matka(s, Lf64(v, 84));
  s.Athletes = L16(v, 92);
  s.FirstBib = L16(v, 94);
  s.Interval = L16(v, 96);
  s.Parallel = L16(v, 98);
  s.TotalLaps = L16(v, 100);
  s.FirstLapLen = L16(v, 102);
  s.LapLength = L16(v, 104);
  s.LastLapLen = L16(v, 106);
  s.ClassGroup = v[108];
  s.PointGroup = s.SumClass = v[109];
  s.Racedate_Year = L16(v, 110);
  s.Teamsize = v[114];
  std::memcpy(s.Classname, v + 116, 40);
  std::memcpy(s.ClassTrack, v + 156, 10);
  s.RelayGroup = v[166];
  std::memcpy(s.Class, v + 168, 8);
  std::memcpy(s.Technique, v + 176, 3);
  s.Technique[3] = 0;
  s.Startplace = static_cast<char>(v[179]);
  s.Legnumber = v[180];
  s.WorkCount = v[181];
  s.Intermedpoints = v[182];
  s.Precision = v[185];
  s.Sector = static_cast<char>(v[186]);
  const std::uint8_t laji = v[187];
  // Sport 30 is moved to the athletics family with 30 as the discipline. Other numbers are stored
  // as the family first, and the switch below corrects 3 and 6, which stand for disciplines of
  // skiing.
  if (laji == 30) {
    s.Sporttype_Family = PERHE_YLEISURHEILU;
    s.Sporttype_Discipline = 30;
  } else {
    s.Sporttype_Family = laji;
  }
  s.Racedate_Month = v[188];
  s.Racedate_Day = v[189];
  Liput_9(s, v);

  switch (laji) {
    case 1: {
      std::uint64_t fis = 0;
      std::memcpy(&fis, v + 208, 8);
      // Eight zero bytes mean that the class has no FIS data; the record type and the sport part
      // are then left as they were.
      if (fis != 0) {
        s.Lajin_Tietuetyyppi = TIETUETYYPPI_HIIHTO;
        Kopioi_Lajiosaan(s, 0, v, 200, 8);
        Kopioi_Lajiosaan(s, 8, v, 208, 8);
      }
      break;
    }
    case 3:
      s.Sporttype_Family = LAJI_HIIHTO;
      s.Sporttype_Discipline = ALALAJI_SPRINTTI;
      break;
    case 6:
      // The old flag bits of A 12-15 and 31 are not named anywhere: they stay as the reset left them.
      s.Sporttype_Family = LAJI_HIIHTO;
      s.Sporttype_Discipline = ALALAJI_PARISPRINTTI;
      s.Legs = v[114];
      s.LiputB = Kentalla(s.LiputB, 0, SARJA_B_TYYPPI_MASKI, SARJATYYPPI_VIESTIJOUKKUE);
      s.LiputC |= SARJA_C_VIESTIN_SARJA;
      break;
    case 40:
    case 41:
      s.Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
      s.Sporttype_Discipline = v[184] != 0 ? 31 : 32;
      Aseta_16(s, 226, v[183]);
      Aseta_16(s, 228, v[184]);
      break;
    case 42:
      s.Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
      break;
    case 50:
      s.Lajin_Tietuetyyppi = 4;
      break;
    case 60:
      Kopioi_Lajiosaan(s, 0, v, 200, 16);
      // These are the same three bits that Liput_9 has just stored as the heat.
      s.Sporttype_Discipline = static_cast<std::uint8_t>(v[196] >> 5);
      break;
    default:
      break;
  }
  // The flag map has no bit for it: a class whose results are times ranks by time.
  s.LiputA = Bitilla(s.LiputA, 2, (s.LiputA & (SARJA_A_SUUREMPI_PAREMPI | SARJA_A_EI_AIKAA)) == 0);
}

void Muunna_Sarja_10(Sarja& s, Tavut v, int, const Sarja&) {
  Sarjaan(s, 272, v, 16, 16);
  Sarjaan(s, 20, v, 44, 36);
  // Fees and the distance, which this version already keeps in whole metres.
  Sarjaan(s, 64, v, 80, 20);
  std::memset(s.Varattu84, 0, sizeof s.Varattu84);
  Sarjaan(s, 88, v, 104, 20);
  s.Seqno = Li16(v, 126);
  Sarjaan(s, 114, v, 128, 63);
  s.Technique[3] = 0;
  s.LiputA = L32(v, 192);
  s.LiputB = L32(v, 196);
  // Three bytes of word C are taken from the file; the metre flag is added because the distance
  // copied above is already in metres.
  s.LiputC = static_cast<std::uint32_t>(v[200]) | (static_cast<std::uint32_t>(v[201]) << 8) |
             (static_cast<std::uint32_t>(v[202]) << 16) | SARJA_C_MATKA_METREINA;
  s.LiputD = 0;
  // The middle byte of word C is the sport record type, and it decides how the tail from 208 on is
  // laid out.
  switch (v[201]) {
    case TIETUETYYPPI_HIIHTO:
      Kopioi_Lajiosaan(s, 0, v, 208, 16);
      break;
    case TIETUETYYPPI_AIKA_JA_SAKOT:
      s.Ammuntapaikat = nullptr;
      Kopioi_Lajiosaan(s, 8, v, 212, 8);
      Kopioi_Lajiosaan(s, 16, v, 222, 8);
      break;
    case TIETUETYYPPI_HIRVENHIIHTO:
      Kopioi_Lajiosaan(s, 0, v, 208, 10);
      Kopioi_Lajiosaan(s, 10, v, 216, 2);
      Kopioi_Lajiosaan(s, 12, v, 222, 2);
      Kopioi_Lajiosaan(s, 14, v, 222, 2);
      break;
    case TIETUETYYPPI_YLEISURHEILU:
      Kopioi_Lajiosaan(s, 0, v, 208, 21);
      Kopioi_Lajiosaan(s, 26, v, 234, 2);
      // The low ten bits are kept, so the values go up to 1023: 0x8064 becomes 100.
      for (std::uint16_t& korkeus : s.Nostosuunnitelma) korkeus &= 0x3FFu;
      break;
    default:
      break;
  }
  s.Leader = L32(v, 236);
  Sarjaan(s, 194, v, 242, 14);
  s.CritTime = 0;
  s.WorkCount = 0;
}

using Sarjamuunnin = void (*)(Sarja&, Tavut, int, const Sarja&);

struct Sarjaversio {
  int versio;
  int koko;
  int indeksi;     // offset of the class count (header) and own index
  bool indeksi16;  // an i16, otherwise a byte
  Sarjamuunnin muunna;
  bool lajin_alustus;  // the class is reset for its sport family
  int nimi, nimen_pituus, urheilijat;  // header-only mode
};

constexpr Sarjaversio VERSIO_1{1, 74, 46, false, Muunna_Sarja_1, false, 0, 35, 50};
constexpr Sarjaversio VERSIO_2{2, 74, 46, false, Muunna_Sarja_1, false, 0, 35, 50};
constexpr Sarjaversio VERSIO_500{500, 75, 46, false, Muunna_Sarja_5, false, 0, 35, 51};
constexpr Sarjaversio VERSIO_540{540, 119, 78, false, Muunna_Sarja_5, false, 32, 35, 95};
// Also used for version 7, whose class records are read the same way.
constexpr Sarjaversio VERSIO_6{6, 152, 78, false, Muunna_Sarja_5, false, 32, 35, 100};
constexpr Sarjaversio VERSIO_8{8, 200, 139, false, Muunna_Sarja_8, true, 90, 40, 80};
constexpr Sarjaversio VERSIO_9{9, 216, 112, true, Muunna_Sarja_9, true, 116, 40, 92};
constexpr Sarjaversio VERSIO_10{10, 256, 124, true, Muunna_Sarja_10, false, 128, 40, 104};

// A byte index can count to 255 classes; the 16-bit one is signed, so a damaged count may come out
// negative and is refused in Lue_Sarjat.
int Indeksi(const Sarjaversio& l, Tavut v) { return l.indeksi16 ? Li16(v, l.indeksi) : v[l.indeksi]; }

// The count of a version-9 header may carry 8192 on top; the own indexes then do too.
constexpr int VERSIO_9_LISA = 8192;

// The header's class count; `lisa` tells whether 8192 was taken off it.
int Sarjamaara(const Sarjaversio& l, Tavut otsikko, bool& lisa) {
  // The surplus is taken off only when the count does not fit the table but the rest does: where
  // 8292 is beyond MaximiSarjat, it means 100 classes. The flag is needed later, as the own
  // indexes 8193, 8194 and so on must be read the same way.
  const int n = Indeksi(l, otsikko);
  lisa = l.versio == 9 && n >= MaximiSarjat && n - VERSIO_9_LISA >= 0 && n - VERSIO_9_LISA < MaximiSarjat;
  return lisa ? n - VERSIO_9_LISA : n;
}

// Converts with the sport reset in between: the reset sees the family, the
// discipline and the relay flag that the conversion gives, and the converted
// values are then written over what it set, so that it fills only what the
// old version did not hold.
void Muunna_Lajin_Kanssa(const Sarjaversio& l, Sarja& s, Tavut v, const Sarja& otsikko) {
  Sarja pohja = s;
  // Liput_9 leaves unmapped bits of words A and C as they are, so flags from the table's earlier
  // contents must be out of the way before the reset and the conversion.
  if (l.versio == 9) pohja.LiputA = pohja.LiputB = pohja.LiputC = pohja.LiputD = 0;
  Sarja koe = pohja;
  // A trial conversion, run to learn the family, the discipline and the relay flag that the reset
  // needs; the result that stays is built in `uusi`.
  l.muunna(koe, v, l.versio, otsikko);
  Sarja uusi = pohja;
  uusi.Sporttype_Discipline = koe.Sporttype_Discipline;
  uusi.LiputC = Bitilla(uusi.LiputC, 6, (koe.LiputC & SARJA_C_VIESTIN_SARJA) != 0);
  // For slot 0 the table still holds the old contents, so the trial copy serves as the header
  // class; later classes use the converted slot 0.
  Alusta_Sarjatietue_Lajille(uusi, &s == &otsikko ? koe : otsikko, koe.Sporttype_Family, 0);
  l.muunna(uusi, v, l.versio, otsikko);
  s = uusi;
}

void Muunna_Sarja(const Sarjaversio& l, Sarja* taulu, int k, int n, Tavut v) {
  Sarja& s = taulu[k];
  if (l.lajin_alustus)
    Muunna_Lajin_Kanssa(l, s, v, taulu[0]);
  else
    l.muunna(s, v, l.versio, taulu[0]);
  // Links and handles mean nothing in a file.
  s.IntermedTable = nullptr;
  s.MemberSet = nullptr;
  if (l.versio != 540) s.FollowState = 0;
  std::memset(&s.FinishWindow, 0xFF, sizeof s.FinishWindow);
  std::memset(&s.FollowWindow, 0xFF, sizeof s.FollowWindow);
  std::memset(&s.FollowBrush, 0, sizeof s.FollowBrush);
  std::memset(&s.FollowFont, 0, sizeof s.FollowFont);
  // Comes after the conversion, which may have set the record type. A count out of range becomes
  // 0, not the nearest limit: 21 gives 0.
  if (s.Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT) {
    s.Ammuntapaikat = nullptr;
    // A class has at most 20 shooting places.
    if (s.ClassPenaltyPoints < 0 || s.ClassPenaltyPoints > AMMUNTAPAIKKOJA_ENINTAAN) s.ClassPenaltyPoints = 0;
  }
  // Slot 0 holds the class count n here and the others their own index. Kilpailijan_Sarja relies
  // on this to tell which class numbers exist.
  s.Cluniqid = static_cast<std::uint16_t>(k == 0 ? n : k);
  if (l.versio != 10) s.Seqno = static_cast<std::int16_t>(k);
}

// Returns 0 when done, 1 for an unusable argument or count, 2 for a record cut short and 3 for a
// class out of order. Classes converted before a failure stay in the table.
int Lue_Sarjat(const Sarjaversio& l, Sarja* taulu, std::FILE* tiedosto) {
  if (taulu == nullptr || tiedosto == nullptr || MaximiSarjat < 1) return 1;
  unsigned char v[SUURIN_TIETUE];
  if (!Lue_Tietue(tiedosto, v, l.koko)) return 2;
  bool lisa = false;
  const int n = Sarjamaara(l, v, lisa);
  // Slot 0 is the header's, so n classes need n + 1 slots and n may be at most MaximiSarjat - 1.
  if (n < 0 || n >= MaximiSarjat) return 1;
  // Slot 0 is converted first because later classes borrow from it. The test for the end sits
  // between converting and reading, so nothing past class n is read: with n = 2 the header and
  // records 1 and 2 are read, and the file stands right after them.
  for (int k = 0;; ++k) {
    Muunna_Sarja(l, taulu, k, n, v);
    if (k == n) return 0;
    if (!Lue_Tietue(tiedosto, v, l.koko)) return 2;
    const int oma = Indeksi(l, v) - (lisa ? VERSIO_9_LISA : 0);
    if (oma != k + 1) return 3;
  }
}

// Header-only mode: the competitor count, or -1 when the header is short.
int Lue_Vain_Otsikko(const Sarjaversio& l, std::FILE* tiedosto, int* sarjoja, char* nimi) {
  unsigned char v[SUURIN_TIETUE];
  if (!Lue_Tietue(tiedosto, v, l.koko)) return -1;
  bool lisa = false;
  if (sarjoja != nullptr) *sarjoja = Sarjamaara(l, v, lisa);
  // The caller's buffer needs room for 40 characters and gets no terminating zero. Version 6 holds
  // 35, so the last five stay spaces.
  if (nimi != nullptr) {
    std::memset(nimi, ' ', 40);
    std::memcpy(nimi, v + l.nimi, static_cast<std::size_t>(l.nimen_pituus));
  }
  // Unsigned 16 bits, 0 to 65535, so a real count cannot be mistaken for -1.
  return L16(v, l.urheilijat);
}

int Lue_Sarjat_Tai_Otsikko(const Sarjaversio& l, Sarja* taulu, std::FILE* tiedosto, int* sarjoja, char* nimi) {
  if (taulu == nullptr) return Lue_Vain_Otsikko(l, tiedosto, sarjoja, nimi);
  return Lue_Sarjat(l, taulu, tiedosto);
}

// ---- Competitor records ------------------------------------------------------------

// Map S: the old status byte to the status word.
std::uint32_t Tila_Vanhasta(unsigned tavu) {
  // The position in the array is the bit number in the old byte, so the order must not change:
  // 0x06 has bits 1 and 2 and gives TILA_DSQ and TILA_DNS.
  static constexpr std::uint32_t BITIT[8] = {TILA_EI_LOPPUTULOSTA, TILA_DSQ, TILA_DNS, TILA_DNF, TILA_NPS,
                                             TILA_YHTEISLAHTO, TILA_SIJOITUS_PAKOTETTU, TILA_JALKI_ILMOITTAUTUNUT};
  std::uint32_t tila = 0;
  for (int i = 0; i < 8; ++i) {
    if (Bitti(tavu, i)) tila |= BITIT[i];
  }
  return tila;
}

bool Lue_Kilpailijatietue(Kilpailija* k, std::FILE* tiedosto, unsigned char* v, int koko) {
  if (k == nullptr || !Lue_Tietue(tiedosto, v, koko)) return false;
  // A pointer means nothing in a file record, so the competitor starts with none; what it pointed
  // to is not freed here. Nothing in k is touched when the read fails.
  k->Aikatietueet = nullptr;
  return true;
}

void Kopioi(void* kohde, Tavut v, int o, int n) { std::memcpy(kohde, v + o, static_cast<std::size_t>(n)); }

// Penalty, start, finish and result of versions 6 to 8: hundredths, but the
// start and finish are milliseconds already when the flag word says so.
void Ajat_6(Kilpailija* k, Tavut v, bool millisekunteja) {
  k->Penalty = Millisekunneiksi_Etumerkein(L32(v, 0));
  // Penalty and total are hundredths whatever the flag says. A start of 360000 hundredths is one
  // hour and becomes 3600000; with the flag set the file already holds 3600000.
  k->Starttime = millisekunteja ? L32(v, 4) : Millisekunneiksi(L32(v, 4));
  k->Finishtime = millisekunteja ? L32(v, 8) : Millisekunneiksi(L32(v, 8));
  k->Totaltime = Millisekunneiksi_Etumerkein(L32(v, 12));
  Kopioi(&k->Points, v, 16, 4);
}

void Joukkue_Ja_Arvontaryhma_5(Kilpailija* k, std::uint16_t arvo) {
  // One number holds either a draw group or a team. 5 is draw group 5; 43 is team 5 (43 / 8), and
  // its low three bits are dropped, unlike in Arvontaryhma_Ja_Joukkue, which would also give draw
  // group 3.
  if (arvo < 8) {
    k->Drawslot = static_cast<std::uint8_t>(arvo);
    k->TeamID = 0;
  } else {
    k->Drawslot = 0;
    k->TeamID = static_cast<std::uint16_t>((arvo >> 3) & 255u);
  }
}

// Draw group in the low three bits, team above them (versions 2 and 7).
void Arvontaryhma_Ja_Joukkue(Kilpailija* k, std::uint16_t arvo) {
  k->Drawslot = static_cast<std::uint8_t>(arvo & 7u);
  k->TeamID = static_cast<std::uint16_t>(arvo >> 3);
}

// The class of a competitor record, when the record names one of the table.
const Sarja* Kilpailijan_Sarja(const Sarja* taulu, int sarja) {
  // Class 0 is the header and no competitor's class. The last test uses the count that
  // Muunna_Sarja left in slot 0, so a number past the last class gives null instead of stale data.
  if (taulu == nullptr || sarja < 1 || sarja >= MaximiSarjat || sarja > taulu[0].Cluniqid) return nullptr;
  return &taulu[sarja];
}
int Sarjan_Tietuetyyppi(const Sarja* taulu, int sarja) {
  const Sarja* s = Kilpailijan_Sarja(taulu, sarja);
  // Without a class, -1 matches none of the types the readers ask for, and the sport part is left
  // unread.
  return s != nullptr ? s->Lajin_Tietuetyyppi : -1;
}

void Lajiosaan(Kilpailija* k, int alku, Tavut v, int o, int n) { Kopioi(k->Lajiosa + alku, v, o, n); }

}  // namespace

int Lue_Sarjat_Versio_1(Sarja* taulu, std::FILE* tiedosto) { return Lue_Sarjat(VERSIO_1, taulu, tiedosto); }
int Lue_Sarjat_Versio_2(Sarja* taulu, std::FILE* tiedosto) { return Lue_Sarjat(VERSIO_2, taulu, tiedosto); }
int Lue_Sarjat_Versio_500(Sarja* taulu, std::FILE* tiedosto) { return Lue_Sarjat(VERSIO_500, taulu, tiedosto); }
int Lue_Sarjat_Versio_540(Sarja* taulu, std::FILE* tiedosto) { return Lue_Sarjat(VERSIO_540, taulu, tiedosto); }
int Lue_Sarjat_Versio_6(Sarja* taulu, std::FILE* tiedosto, int* sarjoja, char* nimi) {
  return Lue_Sarjat_Tai_Otsikko(VERSIO_6, taulu, tiedosto, sarjoja, nimi);
}
int Lue_Sarjat_Versio_8(Sarja* taulu, std::FILE* tiedosto, int* sarjoja, char* nimi) {
  return Lue_Sarjat_Tai_Otsikko(VERSIO_8, taulu, tiedosto, sarjoja, nimi);
}
int Lue_Sarjat_Versio_9(Sarja* taulu, std::FILE* tiedosto, int* sarjoja, char* nimi) {
  return Lue_Sarjat_Tai_Otsikko(VERSIO_9, taulu, tiedosto, sarjoja, nimi);
}
int Lue_Sarjat_Versio_10(Sarja* taulu, std::FILE* tiedosto, int* sarjoja, char* nimi) {
  return Lue_Sarjat_Tai_Otsikko(VERSIO_10, taulu, tiedosto, sarjoja, nimi);
}

int Lue_Kilpailija_Versio_1(Kilpailija* k, std::FILE* tiedosto) {
  unsigned char v[90];
  if (!Lue_Kilpailijatietue(k, tiedosto, v, sizeof v)) return -1;
  Kopioi(k->Name, v, 0, 24);
  Kopioi(k->Lisence, v, 24, 8);
  Kopioi(k->Clubname, v, 32, 24);
  k->ClassID = Li16(v, 56);
  k->Bib = Li16(v, 58);
  k->Rank = Li16(v, 60);
  k->TeamID = L16(v, 62);
  // With leg number 0 the low three bits of the team number are the draw group as well; TeamID
  // keeps the whole number.
  if (v[68] == 0) k->Drawslot = static_cast<std::uint8_t>(k->TeamID & 7u);
  k->Penalty = Millisekunneiksi_Etumerkein(L32(v, 64));
  k->Legno = v[68];
  k->Flags = Tila_Vanhasta(v[69]);
  k->Starttime = Millisekunneiksi(L32(v, 70));
  k->Finishtime = Millisekunneiksi(L32(v, 74));
  k->Totaltime = Millisekunneiksi_Etumerkein(L32(v, 78));
  Kopioi(&k->Points, v, 86, 4);
  return 0;
}

int Lue_Kilpailija_Versio_2(Kilpailija* k, std::FILE* tiedosto) {
  unsigned char v[96];
  if (!Lue_Kilpailijatietue(k, tiedosto, v, sizeof v)) return -1;
  Kopioi(k->Name, v, 0, 24);
  Kopioi(k->Lisence, v, 24, 8);
  Kopioi(k->Clubname, v, 32, 24);
  k->ClassID = Li16(v, 62);
  k->Bib = Li16(v, 64);
  k->Rank = Li16(v, 66);
  Arvontaryhma_Ja_Joukkue(k, L16(v, 68));
  k->Penalty = Millisekunneiksi_Etumerkein(L32(v, 70));
  k->Legno = v[74];
  k->Flags = Tila_Vanhasta(v[75]);
  k->Starttime = Millisekunneiksi(L32(v, 76));
  k->Finishtime = Millisekunneiksi(L32(v, 80));
  k->Totaltime = Millisekunneiksi_Etumerkein(L32(v, 84));
  Kopioi(&k->Points, v, 92, 4);
  return 0;
}

int Lue_Kilpailija_Versio_5(Kilpailija* k, std::FILE* tiedosto) {
  unsigned char v[111];
  if (!Lue_Kilpailijatietue(k, tiedosto, v, sizeof v)) return -1;
  Ajat_6(k, v, false);
  k->ClassID = Li16(v, 24);
  k->Bib = Li16(v, 26);
  k->Rank = Li16(v, 28);
  Joukkue_Ja_Arvontaryhma_5(k, L16(v, 32));
  Kopioi(k->Name, v, 34, 24);
  Kopioi(k->Lisence, v, 58, 8);
  Kopioi(k->Clubname, v, 66, 24);
  k->Legno = v[106];
  k->Flags = Tila_Vanhasta(v[107]);
  return 0;
}

int Lue_Kilpailija_Versio_6(Kilpailija* k, std::FILE* tiedosto) {
  unsigned char v[154];
  if (!Lue_Kilpailijatietue(k, tiedosto, v, sizeof v)) return -1;
  // Read first because bit 13 decides the unit of the times. The low byte of the word is the
  // status byte of the earlier versions.
  const std::uint32_t liput = L32(v, 126);
  Ajat_6(k, v, Bitti(liput, 13));
  k->ClassID = Li16(v, 24);
  k->Bib = Li16(v, 26);
  k->Rank = Li16(v, 28);
  Joukkue_Ja_Arvontaryhma_5(k, L16(v, 32));
  Kopioi(k->Name, v, 34, 32);
  Kopioi(k->Lisence, v, 66, 8);
  Kopioi(k->Clubname, v, 74, 36);
  k->Legno = v[120];
  k->Flags = Tila_Vanhasta(liput & 0xFFu);
  Lajiosaan(k, 0, v, 130, 24);
  return 0;
}

int Lue_Kilpailija_Versio_7(Kilpailija* k, std::FILE* tiedosto) {
  unsigned char v[182];
  if (!Lue_Kilpailijatietue(k, tiedosto, v, sizeof v)) return -1;
  const std::uint32_t liput = L32(v, 154);
  Ajat_6(k, v, Bitti(liput, 13));
  Lajiosaan(k, 0, v, 20, 4);
  k->ClassID = Li16(v, 28);
  k->Bib = Li16(v, 30);
  k->Rank = Li16(v, 32);
  k->Yearofbirth = L16(v, 36);
  Arvontaryhma_Ja_Joukkue(k, L16(v, 38));
  k->Gender = v[40];
  Kopioi(k->Name, v, 41, 32);
  Kopioi(k->Lisence, v, 73, 8);
  Kopioi(k->Clubname, v, 81, 36);
  Kopioi(k->Tag, v, 117, 8);
  Kopioi(k->Fiscode, v, 137, 10);
  k->Legno = v[147];
  Kopioi(k->Nation, v, 148, 5);
  k->Nation[5] = 0;
  std::uint32_t tila = Tila_Vanhasta(liput & 0xFFu);
  if (Bitti(liput, 9)) tila |= TILA_ULKOPUOLINEN;
  if (Bitti(liput, 12)) tila |= TILA_LAP;
  if (Bitti(liput, 14)) tila |= TILA_CSP;
  if (Bitti(liput, 15)) tila |= TILA_RAL;
  k->Flags = tila;
  k->Lane = static_cast<std::uint8_t>((liput >> 16) & 15u);
  Lajiosaan(k, 4, v, 162, 18);
  return 0;
}

int Lue_Kilpailija_Versio_8(Kilpailija* k, std::FILE* tiedosto, const Sarja* taulu) {
  unsigned char v[194];
  if (!Lue_Kilpailijatietue(k, tiedosto, v, sizeof v)) return -1;
  Ajat_6(k, v, Bitti(L32(v, 166), 13));
  k->ClassID = Li16(v, 40);
  k->Bib = Li16(v, 42);
  k->Rank = Li16(v, 44);
  k->Rounds = L16(v, 46);
  k->Yearofbirth = L16(v, 48);
  k->TeamID = L16(v, 50);
  k->Gender = v[52];
  k->Lane = v[53];
  k->Drawslot = v[54];
  Kopioi(k->Name, v, 55, 32);
  Kopioi(k->Lisence, v, 87, 8);
  Kopioi(k->Clubname, v, 95, 36);
  Kopioi(k->Tag, v, 131, 8);
  Kopioi(k->Transponder2, v, 139, 8);
  Kopioi(k->Fiscode, v, 147, 10);
  k->Legno = v[157];
  Kopioi(k->Nation, v, 158, 6);
  k->Penalties_got = v[164];
  k->Penalties_done = v[165];
  k->Flags = Tila_Vanhasta(v[166]);
  // A 16-bit number widened with its sign, so that -5 is still -5 in the 32-bit field at the start
  // of Lajiosa.
  const std::int32_t alue = Li16(v, 170);
  std::memcpy(k->Lajiosa, &alue, 4);
  // Bytes 170 to 173 are one float for skaters and two 16-bit numbers for others. If the class is
  // not known, the second reading is used.
  const Sarja* sarja = Kilpailijan_Sarja(taulu, k->ClassID);
  if (sarja != nullptr && sarja->Sporttype_Family == PERHE_LUISTELU)
    Kopioi(&k->Timepoints, v, 170, 4);
  else
    k->Timepoints = static_cast<float>(Li16(v, 172));
  // Pair and, below, Parts are stored twice: in their own fields and in the sport part, whatever
  // the sport is.
  k->Pair = L16(v, 174);
  Lajiosaan(k, 4, v, 174, 2);
  k->Parts = L16(v, 176);
  Lajiosaan(k, 6, v, 176, 2);
  Lajiosaan(k, 8, v, 182, 2);
  Lajiosaan(k, 14, v, 184, 8);
  Lajiosaan(k, 22, v, 192, 2);
  k->RaceDays = 0;
  k->Monthofbirth = 0;
  k->Dayofbirth = 0;
  return 0;
}

int Lue_Kilpailija_Versio_9(Kilpailija* k, std::FILE* tiedosto, const Sarja* taulu) {
  unsigned char v[212];
  if (!Lue_Kilpailijatietue(k, tiedosto, v, sizeof v)) return -1;
  Kilpailijaan(k, 0, v, 4, 16);
  Kopioi(&k->Points, v, 20, 4);
  const float tulos = Lf32(v, 36);
  // The test keeps the cast within 32 bits; NaN fails both comparisons and gives 0, like a value
  // out of range.
  k->Statresult = (tulos > -2147483648.0f && tulos < 2147483648.0f) ? static_cast<std::int32_t>(tulos) : 0;
  Kopioi(&k->Timepoints, v, 40, 4);
  k->Pair = L16(v, 44);
  std::int16_t sarja = Li16(v, 48), numero = Li16(v, 50);
  // Takes off the same surplus as in the class table, 8197 becoming 5. It must be done before
  // Sarjan_Tietuetyyppi, which looks the class up by this number.
  if (sarja > VERSIO_9_LISA) sarja = static_cast<std::int16_t>(sarja - VERSIO_9_LISA);
  if (numero > VERSIO_9_LISA) numero = static_cast<std::int16_t>(numero - VERSIO_9_LISA);
  k->ClassID = sarja;
  k->Bib = numero;
  Kilpailijaan(k, 48, v, 52, 6);
  k->Yearofbirth = L16(v, 58);
  k->TeamID = L16(v, 64);
  Kilpailijaan(k, 230, v, 66, 3);
  k->Legno = v[69];
  Kopioi(k->Name, v, 72, 32);
  Kopioi(k->Lisence, v, 104, 8);
  Kopioi(k->Clubname, v, 112, 36);
  Kilpailijaan(k, 192, v, 148, 38);
  k->Flags = L32(v, 186) & (TILA_EI_LOPPUTULOSTA | 0x7F0u);
  const int tyyppi = Sarjan_Tietuetyyppi(taulu, k->ClassID);
  if (tyyppi == TIETUETYYPPI_HIIHTO) Kopioi(&k->Fispoints, v, 24, 4);
  if (tyyppi == TIETUETYYPPI_AIKA_JA_SAKOT) {
    k->Penalties_got = v[70];
    k->Penalties_done = v[71];
  }
  if (tyyppi == TIETUETYYPPI_HIRVENHIIHTO) {
    const std::int32_t alue = Li16(v, 190);
    std::memcpy(k->Lajiosa, &alue, 4);
    Lajiosaan(k, 4, v, 192, 6);
    Lajiosaan(k, 10, v, 200, 2);
    Lajiosaan(k, 12, v, 198, 2);
    Lajiosaan(k, 14, v, 202, 10);
  }
  k->RaceDays = 0;
  k->Monthofbirth = 0;
  k->Dayofbirth = 0;
  return 0;
}

int Lue_Kilpailija_Versio_10(Kilpailija* k, std::FILE* tiedosto, const Sarja* taulu) {
  unsigned char v[264];
  if (!Lue_Kilpailijatietue(k, tiedosto, v, sizeof v)) return -1;
  Kilpailijaan(k, 0, v, 4, 20);
  Kilpailijaan(k, 24, v, 24, 12);
  k->Pair = L16(v, 36);
  Kilpailijaan(k, 44, v, 40, 92);
  // The birth month and day that this version holds are kept.
  Kilpailijaan(k, 192, v, 132, 44);
  Kopioi(k->Info, v, 176, 36);
  k->Flags = L32(v, 212) & 0x07FFFFFFu;
  // The layout of the tail from 216 on depends on the class's record type; for a competitor whose
  // class is not in the table the switch copies nothing.
  switch (Sarjan_Tietuetyyppi(taulu, k->ClassID)) {
    case TIETUETYYPPI_HIIHTO:
      Lajiosaan(k, 0, v, 216, 12);
      break;
    case TIETUETYYPPI_AIKA_JA_SAKOT:
      Lajiosaan(k, 8, v, 216, 8);
      break;
    case TIETUETYYPPI_HIRVENHIIHTO:
      Lajiosaan(k, 0, v, 216, 10);
      Lajiosaan(k, 10, v, 224, 2);
      Lajiosaan(k, 12, v, 230, 2);
      Lajiosaan(k, 14, v, 230, 2);
      Lajiosaan(k, 16, v, 232, 8);
      break;
    case TIETUETYYPPI_YLEISURHEILU:
      Lajiosaan(k, 0, v, 216, 40);
      break;
    default:
      break;
  }
  Kopioi(k->Course, v, 244, 12);
  k->Changes = L32(v, 260);
  k->RaceDays = 0;
  return 0;
}

int Lue_Vanhan_Version_Sarjat(int versio, Sarja* taulu, std::FILE* tiedosto) {
  switch (versio) {
    case 1: return Lue_Sarjat_Versio_1(taulu, tiedosto);
    case 2: return Lue_Sarjat_Versio_2(taulu, tiedosto);
    case 500: return Lue_Sarjat_Versio_500(taulu, tiedosto);
    case 540: return Lue_Sarjat_Versio_540(taulu, tiedosto);
    // A null table would switch the reader to its header-only mode, whose competitor count could
    // be taken for one of these codes; the check gives 1 instead. Versions 1, 2, 500 and 540 need
    // no check, since Lue_Sarjat refuses null itself.
    case 6:
    case 7: return taulu != nullptr ? Lue_Sarjat_Versio_6(taulu, tiedosto) : 1;
    case 8: return taulu != nullptr ? Lue_Sarjat_Versio_8(taulu, tiedosto) : 1;
    case 9: return taulu != nullptr ? Lue_Sarjat_Versio_9(taulu, tiedosto) : 1;
    case 10: return taulu != nullptr ? Lue_Sarjat_Versio_10(taulu, tiedosto) : 1;
    default: return 1;
  }
}

int Lue_Vanhan_Version_Kilpailija(int versio, Kilpailija* kilpailija, std::FILE* tiedosto, const Sarja* taulu) {
  // Versions pair up differently here than for class tables: 500 and 540 share a competitor
  // record, while 6 and 7 have one each. An unknown version gives the same -1 as a record that
  // could not be read.
  switch (versio) {
    case 1: return Lue_Kilpailija_Versio_1(kilpailija, tiedosto);
    case 2: return Lue_Kilpailija_Versio_2(kilpailija, tiedosto);
    case 500:
    case 540: return Lue_Kilpailija_Versio_5(kilpailija, tiedosto);
    case 6: return Lue_Kilpailija_Versio_6(kilpailija, tiedosto);
    case 7: return Lue_Kilpailija_Versio_7(kilpailija, tiedosto);
    case 8: return Lue_Kilpailija_Versio_8(kilpailija, tiedosto, taulu);
    case 9: return Lue_Kilpailija_Versio_9(kilpailija, tiedosto, taulu);
    case 10: return Lue_Kilpailija_Versio_10(kilpailija, tiedosto, taulu);
    default: return -1;
  }
}
