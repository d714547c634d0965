// The class record Sarja. Record 0 of the class table is the competition
// header KisaOtsikko in the same layout. The record is stored whole in the
// race file, so its byte layout is fixed.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/types.h"

struct Valiaikapiste;   // a row of a class's split-point table
struct Ammuntapaikka;   // a row of a class's shooting-place table

static_assert(sizeof(void*) == 8, "the class record holds 8-byte links and handles");

#pragma pack(push, 1)
struct Sarja {
  Valiaikapiste* IntermedTable;        // +0   split-point table, null when none
  unsigned char* MemberSet;            // +8   member bitset of a virtual class
  std::uint32_t FollowState;           // +16  finish-follow run-time state
  std::uint32_t ClassFastetsTime;      // +20  ms
  std::uint32_t ClassSlowestTime;      // +24  ms
  std::uint32_t FastestLap;            // +28  ms
  std::uint32_t SlowestLap;            // +32  ms
  std::int32_t Firststart;             // +36  ms of day; 86 400 001 = none
  std::int32_t Laststart;              // +40
  std::uint32_t FirstLapLen;           // +44  m
  std::uint32_t LapLength;             // +48  m
  std::uint32_t LastLapLen;            // +52  m
  std::uint32_t Leader;                // +56  ms
  std::uint32_t CritTime;              // +60  ms
  double Fee;                          // +64
  double LateFee;                      // +72
  std::uint32_t Distance;              // +80  whole metres (C bit 23)
  unsigned char Varattu84[4];          // +84  upper half of the older distance format
  std::uint16_t Athletes;              // +88  competitors; record 0: high-water mark of the competitor table
  std::uint16_t FirstBib;              // +90
  std::uint16_t Interval;              // +92  s
  std::uint16_t Parallel;              // +94
  std::uint16_t TotalLaps;             // +96
  std::uint16_t RelayGroup;            // +98
  std::uint16_t ClassGroup;            // +100
  std::uint16_t PointGroup;            // +102
  std::uint16_t SumClass;              // +104
  std::uint16_t Racedate_Year;         // +106 0 = today
  std::uint16_t Cluniqid;              // +108 own index; record 0: number of class records n
  std::int16_t Seqno;                  // +110 display order; below 1 = free slot
  std::uint16_t WorkCount;             // +112 scratch counter of list builders
  char Classname[40];                  // +114 record 0: race name
  char ClassTrack[12];                 // +154
  char Class[8];                       // +166 class code; record 0: race id
  char Technique[4];                   // +174
  std::uint32_t LiputA;                // +178 flag word A
  std::uint32_t LiputB;                // +182 flag word B
  union {
    std::uint32_t LiputC;              // +186 flag word C
    struct {
      std::uint8_t LiputC_Tavu0;       // +186
      std::uint8_t Lajin_Tietuetyyppi; // +187 record type of the sport (C bits 8-15)
      std::uint8_t LiputC_Tavu2;       // +188
      std::uint8_t LiputC_Tavu3;       // +189
    };
  };
  std::uint32_t LiputD;                // +190 flag word D
  std::uint8_t Legs;                   // +194
  std::uint8_t Teamsize;               // +195
  char Startplace;                     // +196
  std::uint8_t Legnumber;              // +197
  std::uint8_t Intermedpoints;         // +198 0..47
  std::uint8_t Precision;              // +199 '=' '>' '?' '@', 0 = global
  char Sector;                         // +200
  std::uint8_t Sporttype_Family;       // +201
  std::uint8_t Sporttype_Discipline;   // +202
  std::uint8_t Racedate_Month;         // +203
  std::uint8_t Racedate_Day;           // +204
  std::uint8_t BestSeqFields_Second;   // +205 second sort key
  std::uint8_t BestSeqFields_First;    // +206 first sort key
  std::uint8_t Heat;                   // +207
  union {                              // +208 sport tail, by Lajin_Tietuetyyppi
    unsigned char Lajiosa[28];
    struct {                           // type 1: skiing, FIS
      std::uint32_t Fis_Arvot[2];      // +208, +212
      std::uint16_t Codex;             // +216
      std::uint16_t Fis_Kertoimet[2];  // +218, +220
      std::uint16_t Live_Laskuri;      // +222 live sequence counter
      std::uint16_t Schema;            // +224 heat chart
      std::uint8_t Jatkoon_Sijoilta;   // +226 qualifiers by place
      std::uint8_t Jatkoon_Ajoilta;    // +227 lucky losers
      unsigned char Varattu_T1[8];     // +228
    };
    struct {                           // type 2: time and penalties
      Ammuntapaikka* Ammuntapaikat;    // +208 shooting-place table
      unsigned char Varattu_T2a[8];    // +216
      std::uint16_t Sakkokierroksen_Pituus;  // +224 m
      std::int16_t ClassPenaltyPoints; // +226 shooting places 0..20
      std::uint16_t PenaltyBaseValue;  // +228 s
      unsigned char Varattu_T2b[6];    // +230
    };
    struct {                           // type 3: moose skiing
      std::int16_t Paras_Hiihtoaika;   // +208 10-second units, 0 = best result
      std::int16_t Basepoints;         // +210
      std::uint16_t Hirvi_Asetukset[2];// +212, +214
      std::int16_t Oikeat_Arviot[2][2];// +216 [estimate][race]: 216 e1r1, 218 e1r2, 220 e2r1, 222 e2r2
      unsigned char Varattu_T3[12];    // +224
    };
    struct {                           // type 5: athletics
      std::uint16_t Nostosuunnitelma[8];  // +208 low 10 bits from height cm, high 6 bits raise cm
      std::uint16_t Riman_Korkeus;     // +224 cm
      std::uint8_t Kierros;            // +226
      std::uint8_t Kierroksia;         // +227
      std::uint8_t Finalisteja;        // +228
      unsigned char Varattu_T5[5];     // +229
      std::int16_t Tuuli;              // +234 0.1 m/s
    };
    struct {                           // type 6: Hyrox
      std::uint16_t HyroxPhase;        // +208 stations 1..8
      unsigned char Varattu_T6[26];    // +210
    };
  };
  unsigned char Varattu236[4];         // +236
  HWND FinishWindow;                   // +240 -1 after reading
  HWND FollowWindow;                   // +248 0 after reading
  HBRUSH FollowBrush;                  // +256 -1 after reading
  HFONT FollowFont;                    // +264 0 after reading
  std::uint32_t Seurantauusin;         // +272 colours 0x00BBGGRR
  std::uint32_t Seurantatausta;        // +276
  std::uint32_t Seurantateksti;        // +280
  std::uint32_t Seurantaennuste;       // +284
};
#pragma pack(pop)

// Record 0 of the class table.
using KisaOtsikko = Sarja;

static_assert(sizeof(Sarja) == 288);
static_assert(offsetof(Sarja, IntermedTable) == 0);
static_assert(offsetof(Sarja, MemberSet) == 8);
static_assert(offsetof(Sarja, FollowState) == 16);
static_assert(offsetof(Sarja, ClassFastetsTime) == 20);
static_assert(offsetof(Sarja, ClassSlowestTime) == 24);
static_assert(offsetof(Sarja, FastestLap) == 28);
static_assert(offsetof(Sarja, SlowestLap) == 32);
static_assert(offsetof(Sarja, Firststart) == 36);
static_assert(offsetof(Sarja, Laststart) == 40);
static_assert(offsetof(Sarja, FirstLapLen) == 44);
static_assert(offsetof(Sarja, LapLength) == 48);
static_assert(offsetof(Sarja, LastLapLen) == 52);
static_assert(offsetof(Sarja, Leader) == 56);
static_assert(offsetof(Sarja, CritTime) == 60);
static_assert(offsetof(Sarja, Fee) == 64);
static_assert(offsetof(Sarja, LateFee) == 72);
static_assert(offsetof(Sarja, Distance) == 80);
static_assert(offsetof(Sarja, Varattu84) == 84);
static_assert(offsetof(Sarja, Athletes) == 88);
static_assert(offsetof(Sarja, FirstBib) == 90);
static_assert(offsetof(Sarja, Interval) == 92);
static_assert(offsetof(Sarja, Parallel) == 94);
static_assert(offsetof(Sarja, TotalLaps) == 96);
static_assert(offsetof(Sarja, RelayGroup) == 98);
static_assert(offsetof(Sarja, ClassGroup) == 100);
static_assert(offsetof(Sarja, PointGroup) == 102);
static_assert(offsetof(Sarja, SumClass) == 104);
static_assert(offsetof(Sarja, Racedate_Year) == 106);
static_assert(offsetof(Sarja, Cluniqid) == 108);
static_assert(offsetof(Sarja, Seqno) == 110);
static_assert(offsetof(Sarja, WorkCount) == 112);
static_assert(offsetof(Sarja, Classname) == 114);
static_assert(offsetof(Sarja, ClassTrack) == 154);
static_assert(offsetof(Sarja, Class) == 166);
static_assert(offsetof(Sarja, Technique) == 174);
static_assert(offsetof(Sarja, LiputA) == 178);
static_assert(offsetof(Sarja, LiputB) == 182);
static_assert(offsetof(Sarja, LiputC) == 186);
static_assert(offsetof(Sarja, Lajin_Tietuetyyppi) == 187);
static_assert(offsetof(Sarja, LiputD) == 190);
static_assert(offsetof(Sarja, Legs) == 194);
static_assert(offsetof(Sarja, Teamsize) == 195);
static_assert(offsetof(Sarja, Startplace) == 196);
static_assert(offsetof(Sarja, Legnumber) == 197);
static_assert(offsetof(Sarja, Intermedpoints) == 198);
static_assert(offsetof(Sarja, Precision) == 199);
static_assert(offsetof(Sarja, Sector) == 200);
static_assert(offsetof(Sarja, Sporttype_Family) == 201);
static_assert(offsetof(Sarja, Sporttype_Discipline) == 202);
static_assert(offsetof(Sarja, Racedate_Month) == 203);
static_assert(offsetof(Sarja, Racedate_Day) == 204);
static_assert(offsetof(Sarja, BestSeqFields_Second) == 205);
static_assert(offsetof(Sarja, BestSeqFields_First) == 206);
static_assert(offsetof(Sarja, Heat) == 207);
static_assert(offsetof(Sarja, Lajiosa) == 208);
static_assert(offsetof(Sarja, Fis_Arvot) == 208);
static_assert(offsetof(Sarja, Codex) == 216);
static_assert(offsetof(Sarja, Fis_Kertoimet) == 218);
static_assert(offsetof(Sarja, Live_Laskuri) == 222);
static_assert(offsetof(Sarja, Schema) == 224);
static_assert(offsetof(Sarja, Jatkoon_Sijoilta) == 226);
static_assert(offsetof(Sarja, Jatkoon_Ajoilta) == 227);
static_assert(offsetof(Sarja, Ammuntapaikat) == 208);
static_assert(offsetof(Sarja, Sakkokierroksen_Pituus) == 224);
static_assert(offsetof(Sarja, ClassPenaltyPoints) == 226);
static_assert(offsetof(Sarja, PenaltyBaseValue) == 228);
static_assert(offsetof(Sarja, Paras_Hiihtoaika) == 208);
static_assert(offsetof(Sarja, Basepoints) == 210);
static_assert(offsetof(Sarja, Hirvi_Asetukset) == 212);
static_assert(offsetof(Sarja, Oikeat_Arviot) == 216);
static_assert(offsetof(Sarja, Nostosuunnitelma) == 208);
static_assert(offsetof(Sarja, Riman_Korkeus) == 224);
static_assert(offsetof(Sarja, Kierros) == 226);
static_assert(offsetof(Sarja, Kierroksia) == 227);
static_assert(offsetof(Sarja, Finalisteja) == 228);
static_assert(offsetof(Sarja, Tuuli) == 234);
static_assert(offsetof(Sarja, HyroxPhase) == 208);
static_assert(offsetof(Sarja, Varattu236) == 236);
static_assert(offsetof(Sarja, FinishWindow) == 240);
static_assert(offsetof(Sarja, FollowWindow) == 248);
static_assert(offsetof(Sarja, FollowBrush) == 256);
static_assert(offsetof(Sarja, FollowFont) == 264);
static_assert(offsetof(Sarja, Seurantauusin) == 272);
static_assert(offsetof(Sarja, Seurantatausta) == 276);
static_assert(offsetof(Sarja, Seurantateksti) == 280);
static_assert(offsetof(Sarja, Seurantaennuste) == 284);

// "No start time" in the class's start span.
constexpr std::int32_t SARJA_EI_LAHTOA = 86400001;
// Rows of a class's split-point table, and the split points a class may have
// (Intermedpoints).
constexpr int VALIAIKAPISTERIVEJA = 48;
constexpr int VALIAIKAPISTEITA_ENINTAAN = 47;

// One split point of a class's table. A table has 48 rows in ascending
// distance, at most 47 in use (Intermedpoints); the rows after the last point
// hold the end mark (MAALIMATKA).
struct Valiaikapiste {
  std::uint32_t Nopein;          // fastest accepted elapsed time, ms
  std::uint32_t Hitain;          // slowest accepted elapsed time, ms
  std::int32_t Matka;            // metres from the start
  unsigned char Kanavat[4];      // time channels of the point; 0 after the last
  char Sektori;                  // '*', 'K', 'P' or 'V'
  std::uint8_t Numero;
  std::uint8_t Liput;            // 0x80 hidden, 0x40 changeover
};
static_assert(sizeof(Valiaikapiste) == 20);
static_assert(offsetof(Valiaikapiste, Hitain) == 4);
static_assert(offsetof(Valiaikapiste, Matka) == 8);
static_assert(offsetof(Valiaikapiste, Kanavat) == 12);
static_assert(offsetof(Valiaikapiste, Sektori) == 16);
static_assert(offsetof(Valiaikapiste, Numero) == 17);
static_assert(offsetof(Valiaikapiste, Liput) == 18);

constexpr std::uint8_t VALIAIKAPISTE_PIILOSSA = 0x80;   // left out of result displays ('-')
constexpr std::uint8_t VALIAIKAPISTE_VAIHTO = 0x40;     // changeover point ('*')

// One shooting place of a class of record type 2. A table has 20 rows in
// ascending distance, at most 19 in use (ClassPenaltyPoints).
struct Ammuntapaikka {
  std::int32_t Matka;            // metres from the start
  std::uint8_t Sakko;            // penalty seconds per miss
  char Koodi;                    // code letter, 'P' by default
};
static_assert(sizeof(Ammuntapaikka) == 8);
static_assert(offsetof(Ammuntapaikka, Sakko) == 4);
static_assert(offsetof(Ammuntapaikka, Koodi) == 5);

constexpr int AMMUNTAPAIKKARIVEJA = 20;

// Flag word A (bit 0 = least significant).
constexpr std::uint32_t SARJA_A_VALMIS = 1u << 0;              // "Sarja on valmis"
constexpr std::uint32_t SARJA_A_ARVOTTU = 1u << 1;             // "Arvottu"
constexpr std::uint32_t SARJA_A_AJAN_MUKAAN_SIJOITUS = 1u << 2;// "Ajan mukaan sijoitus"
constexpr std::uint32_t SARJA_A_SUUREMPI_PAREMPI = 1u << 3;    // "Suurempi tulos parempi"
constexpr std::uint32_t SARJA_A_LASKEVA_TASASIJOITUS = 1u << 4;// "Laskeva tasasijoitus"
constexpr std::uint32_t SARJA_A_VALIAJAT_TARKASTAMATTA = 1u << 7;// "Väliaikoja ei tarkasteta"
constexpr std::uint32_t SARJA_A_ON_TULOKSIA = 1u << 5;         // "On tuloksia"
constexpr std::uint32_t SARJA_A_MAALIAJAT_TARKASTAMATTA = 1u << 6;// "Maaliaikoja ei tarkasteta"
constexpr std::uint32_t SARJA_A_SEURATULOKSET = 1u << 8;       // "Lasketaan seuratuloksia"
constexpr std::uint32_t SARJA_A_ON_FIS_SARJA = 1u << 9;        // "On FIS-sarja"
constexpr std::uint32_t SARJA_A_FIS_LASKETTU = 1u << 10;       // "FIS pisteet on laskettu"
constexpr std::uint32_t SARJA_A_SUMMATAAN = 1u << 11;          // "Sarjasta lasketaan tietoa"
constexpr std::uint32_t SARJA_A_SEKANUMEROINTI = 1u << 12;     // "Sekanumerointi"
constexpr std::uint32_t SARJA_A_OSUUSNUMERO_VIIMEISENA = 1u << 13;  // "Osuusnumero on viimeinen numero"
constexpr std::uint32_t SARJA_A_ANKKURILLA_EI_OSUUSNUMEROA = 1u << 14;  // "Ankkurilla ei osuusnumeroa"
constexpr std::uint32_t SARJA_A_OSUUKSILLA_SAMAT_NUMEROT = 1u << 15;  // "Osuuksilla samat numerot"
constexpr std::uint32_t SARJA_A_LAHTOLISTAT_TEHTY = 1u << 16;  // "Lähtölistat tehty"
constexpr std::uint32_t SARJA_A_TULOKSET_TEHTY = 1u << 17;     // "Tulokset tehty"
constexpr std::uint32_t SARJA_A_CSV_TULOSTETTU = 1u << 18;     // "CSV tulostettu"
constexpr std::uint32_t SARJA_A_RAJATTU = 1u << 19;            // "Rajattu sarja"
constexpr std::uint32_t SARJA_A_MIEHET = 1u << 20;             // "Miehet sallittu"
constexpr std::uint32_t SARJA_A_NAISET = 1u << 21;             // "Naiset sallittu"
constexpr std::uint32_t SARJA_A_MATKAT_METREINA = 1u << 22;    // "Matkat metreinä"
constexpr std::uint32_t SARJA_A_YHTEISLAHTOJA = 1u << 23;      // "Yhteislähtöjä"
constexpr std::uint32_t SARJA_A_KOMMENTTI = 1u << 24;          // "Kommentti"
constexpr std::uint32_t SARJA_A_KOKONAISLUVUT = 1u << 25;      // "Kokonaisluvut"
constexpr std::uint32_t SARJA_A_ERAMUOTOINEN = 1u << 26;       // "Erämuotoinen"
constexpr std::uint32_t SARJA_A_KIERROSLASKENTA = 1u << 27;    // "Kierroslaskenta"
constexpr std::uint32_t SARJA_A_PARHAAT_TALTEEN = 1u << 28;    // "Parhaat talteen"
constexpr std::uint32_t SARJA_A_VIIMEISIN_LAHTOAIKA = 1u << 29;// "Viimeisin lähtöaika"
constexpr std::uint32_t SARJA_A_BRUTTOAIKA = 1u << 30;         // "Bruttoaika"
constexpr std::uint32_t SARJA_A_EI_AIKAA = 1u << 31;           // "Ei aikaa"

// Flag word B.
constexpr std::uint32_t SARJA_B_TYYPPI_MASKI = 0x0000000Fu;    // "Sarjan tyyppi", bits 0-3
constexpr std::uint32_t SARJA_B_PISTEKAAVA_MASKI = 0x000000F0u;// "Pisteiden kaava", bits 4-7
constexpr int SARJA_B_PISTEKAAVA_SIIRTO = 4;
constexpr std::uint32_t SARJA_B_JOUKKUEEN_KOHDISTUS_MASKI = 0x00000F00u;  // "Joukkueen kohdistus", bits 8-11
constexpr int SARJA_B_JOUKKUEEN_KOHDISTUS_SIIRTO = 8;
constexpr std::uint32_t SARJA_B_YKSILON_KOHDISTUS_MASKI = 0x0000F000u;    // "Yksilön kohdistus", bits 12-15
constexpr int SARJA_B_YKSILON_KOHDISTUS_SIIRTO = 12;
constexpr std::uint32_t SARJA_B_SUMMAUS_MASKI = 0x000F0000u;   // summing code, bits 16-19
constexpr int SARJA_B_SUMMAUS_SIIRTO = 16;
constexpr int SUMMAUS_TULOKSET = 0;       // "Lopputulosten summa"
constexpr int SUMMAUS_PISTEET = 1;        // "Pisteiden summa"
constexpr int SUMMAUS_SIJAPISTEET = 2;    // "Sijapisteiden summa"
constexpr int SUMMAUS_TULOSPISTEET = 3;   // "Tulospisteiden summa"
// "Keskihajonta": the spread of the part results; the total is complete with Teamsize of them.
constexpr int SUMMAUS_OSATULOKSET = 4;
constexpr int PISTEKAAVA_EI_PISTEITA = 15; // the points scale that gives no placing points
constexpr std::uint32_t SARJA_B_ERAN_TASO_MASKI = 0x00F00000u; // "Erän taso", bits 20-23
constexpr int SARJA_B_ERAN_TASO_SIIRTO = 20;
constexpr std::uint32_t SARJA_B_NOPEUDEN_KOODAUS_MASKI = 0x03000000u;  // "Nopeuden koodaus", bits 24-25
constexpr int SARJA_B_NOPEUDEN_KOODAUS_SIIRTO = 24;
constexpr std::uint32_t SARJA_B_PARISPRINTIN_JASENIA_MASKI = 0x1C000000u;  // "Parisprintin jäseniä", bits 26-28
constexpr int SARJA_B_PARISPRINTIN_JASENIA_SIIRTO = 26;
constexpr std::uint32_t SARJA_B_ERILLINEN_KOKOONPANO = 1u << 29;  // "Erillinen kokoonpano"
constexpr std::uint32_t SARJA_B_YHDEN_TULOS = 1u << 30;       // "Yhden tulos otetaan"
constexpr std::uint32_t SARJA_B_TILA_KOPIOITUU = 1u << 31;    // "Tilatieto kopioituu"

// Class types (B bits 0-3).
constexpr int SARJATYYPPI_NORMAALI = 0;
constexpr int SARJATYYPPI_JOUKKUE = 1;          // club or team total
constexpr int SARJATYYPPI_KOKONAISTULOS = 2;
constexpr int SARJATYYPPI_VIESTIJOUKKUE = 3;
constexpr int SARJATYYPPI_OSUUS = 4;
constexpr int SARJATYYPPI_MIEHISTO = 14;
constexpr int SARJATYYPPI_VIRTUAALI = 15;

// Heat levels (B bits 20-23).
constexpr int ERATASO_KARSINTA = 1;
constexpr int ERATASO_ALKUERA = 2;
constexpr int ERATASO_VALIERA = 5;
constexpr int ERATASO_FINAALI = 6;
constexpr int ERATASO_KOKONAISTULOS = 7;

// Flag word C: bits 8-15 are the record type byte at +187.
constexpr std::uint32_t SARJA_C_NIMEN_ESITYSTAPA_MASKI = 0x00000003u;  // "Nimen esitystapa", bits 0-1
constexpr std::uint32_t SARJA_C_MAARAAVA_SIJA_MASKI = 0x0000003Cu;  // "Määräävä sijaluku", bits 2-5
constexpr int SARJA_C_MAARAAVA_SIJA_SIIRTO = 2;
constexpr std::uint32_t SARJA_C_VIESTIN_SARJA = 1u << 6;       // "Sarja on viestin sarja"
constexpr std::uint32_t SARJA_C_SEURAT_ERILLEEN = 1u << 7;     // "Seurat erilleen arvonnassa"
constexpr std::uint32_t SARJA_C_TIETUETYYPPI_MASKI = 0x0000FF00u;
constexpr int SARJA_C_TIETUETYYPPI_SIIRTO = 8;
constexpr std::uint32_t SARJA_C_PISTEIDEN_LASKENTA = 1u << 16;  // "Pisteiden laskenta"
constexpr std::uint32_t SARJA_C_YLI_VUOROKAUDEN = 1u << 19;    // "Kesto yli vuorokauden"
constexpr std::uint32_t SARJA_C_EI_TUULIMITTARIA = 1u << 17;   // "Tuulimittaria ei käytetä"
constexpr std::uint32_t SARJA_C_TOTEUTUNEITA_VALIAIKOJA = 1u << 18;  // "On toteutuneita väliaikoja"
constexpr std::uint32_t SARJA_C_SKI_CLASSIC = 1u << 20;        // "Ski Classic/Visma"
constexpr std::uint32_t SARJA_C_PARI_TAI_RYHMAKISA = 1u << 21; // "Pari/ryhmäkisa"
constexpr std::uint32_t SARJA_C_OSUUDET_ERILLAAN = 1u << 22;   // "Osuudet kilpaillaan erillään"
constexpr std::uint32_t SARJA_C_MATKA_METREINA = 1u << 23;     // Distance holds whole metres
constexpr std::uint32_t SARJA_C_SEURAN_AIKASUMMAUS_MASKI = 0x0F000000u;  // "Seuran aikasummaus", bits 24-27
constexpr int SARJA_C_SEURAN_AIKASUMMAUS_SIIRTO = 24;
constexpr std::uint32_t SARJA_C_SEURAN_KOHDISTUS_MASKI = 0xF0000000u;  // "Seuran kohdistus", bits 28-31
constexpr int SARJA_C_SEURAN_KOHDISTUS_SIIRTO = 28;

// Flag word D.
constexpr std::uint32_t SARJA_D_PARIVAIHE = 1u << 0;          // pair stage of a super sprint
constexpr std::uint32_t SARJA_D_OMA_FINAALI = 1u << 1;         // "Oma finaali"
constexpr std::uint32_t SARJA_D_TULOS_PYORISTETAAN = 1u << 2;  // "Tulos pyöristetään (IBU)"
constexpr std::uint32_t SARJA_D_TULOS_PUOLITETAAN = 1u << 3;   // "Tulos puolitetaan (IBU)"
constexpr std::uint32_t SARJA_D_TULOS_KATKAISTAAN = 1u << 4;   // "Tulos katkaistaan sek.(FIS)"
constexpr std::uint32_t SARJA_D_TUNNISTIN_VIESTIKAPULANA = 1u << 5;  // "Tunnistin kulkee viestikapulana"
constexpr std::uint32_t SARJA_D_SAKON_ARVO_VAIHTELEE = 1u << 6;  // "Sakon arvo vaihtelee"
constexpr std::uint32_t SARJA_D_LOPPUKIERROKSET = 1u << 7;     // "Loppukierrokset menossa"
constexpr std::uint32_t SARJA_D_KIERROSKISATYYPPI_MASKI = 0x00000F00u;  // "Kierroskisatyyppi", bits 8-11
constexpr int SARJA_D_KIERROSKISATYYPPI_SIIRTO = 8;
constexpr std::uint32_t SARJA_D_EMIT_TULOSLAJI_MASKI = 0x0000F000u;  // Emit result kind, bits 12-15: 0 "Kunto", 1 "Kisa", 2 "MC"
constexpr int SARJA_D_EMIT_TULOSLAJI_SIIRTO = 12;
constexpr std::uint32_t SARJA_D_NOPEUDEN_YKSIKKO = 1u << 16;  // speed texts carry their unit

// Record types of the sport.
constexpr int TIETUETYYPPI_HIIHTO = 1;
constexpr int TIETUETYYPPI_AIKA_JA_SAKOT = 2;
constexpr int TIETUETYYPPI_HIRVENHIIHTO = 3;
constexpr int TIETUETYYPPI_YLEISURHEILU = 5;
constexpr int TIETUETYYPPI_HYROX = 6;

// Sport families (+201) that the class operations look at.
constexpr int LAJI_HIIHTO = 1;
constexpr int LAJI_KUNTOILU = 10;        // "Kuntoilu, ei ajanottoa"
constexpr int LAJI_AIKA_JA_SAKOT = 40;
constexpr int LAJI_PIKALUISTELU = 50;
constexpr int LAJI_HIRVENHIIHTO = 60;
constexpr int LAJI_PYORAILY = 70;
constexpr int LAJI_YLEISURHEILU = 100;
constexpr int LAJI_HYROX = 110;

// Discipline codes (+202) tested without regard to the family.
constexpr int ALALAJI_SPRINTTI = 4;
constexpr int ALALAJI_YHTEISLAHTO = 5;
constexpr int ALALAJI_VIESTI = 6;
constexpr int ALALAJI_MONIERAINEN = 7;
constexpr int ALALAJI_PARISPRINTTI = 8;
constexpr int ALALAJI_PROLOGI = 9;
constexpr int ALALAJI_TAKAA_AJO = 10;  // pursuit
constexpr int ALALAJI_VALIAIKALAHTO = 11;
constexpr int ALALAJI_XCX = 12;
constexpr int ALALAJI_BACKYARD_ULTRA = 15;
constexpr int ALALAJI_SPRINTTIHIIHTO_SAKOIN = 34;

// First sort keys (+206).
constexpr int JARJESTYSKENTTA_OSAKILPAILUT = 27;  // Parts
constexpr int JARJESTYSKENTTA_TULOS = 105;   // 'i', Totaltime
constexpr int JARJESTYSKENTTA_PISTEET = 111; // 'o', Points
constexpr int JARJESTYSKENTTA_KIERROKSET = 114;  // Rounds

inline int Sarjan_Tyyppi(const Sarja& s) { return static_cast<int>(s.LiputB & SARJA_B_TYYPPI_MASKI); }
inline int Sarjan_Eran_Taso(const Sarja& s) {
  return static_cast<int>((s.LiputB & SARJA_B_ERAN_TASO_MASKI) >> SARJA_B_ERAN_TASO_SIIRTO);
}
inline int Sarjan_Pistekaava(const Sarja& s) {
  return static_cast<int>((s.LiputB & SARJA_B_PISTEKAAVA_MASKI) >> SARJA_B_PISTEKAAVA_SIIRTO);
}
inline int Sarjan_Summauskoodi(const Sarja& s) {
  return static_cast<int>((s.LiputB & SARJA_B_SUMMAUS_MASKI) >> SARJA_B_SUMMAUS_SIIRTO);
}
inline int Sarjan_Joukkueen_Kohdistus(const Sarja& s) {
  return static_cast<int>((s.LiputB & SARJA_B_JOUKKUEEN_KOHDISTUS_MASKI) >> SARJA_B_JOUKKUEEN_KOHDISTUS_SIIRTO);
}
inline int Sarjan_Yksilon_Kohdistus(const Sarja& s) {
  return static_cast<int>((s.LiputB & SARJA_B_YKSILON_KOHDISTUS_MASKI) >> SARJA_B_YKSILON_KOHDISTUS_SIIRTO);
}
inline int Sarjan_Maaraava_Sija(const Sarja& s) {
  return static_cast<int>((s.LiputC & SARJA_C_MAARAAVA_SIJA_MASKI) >> SARJA_C_MAARAAVA_SIJA_SIIRTO);
}
inline bool Sarja_Arvottu(const Sarja& s) { return (s.LiputA & SARJA_A_ARVOTTU) != 0; }
inline bool Sarja_Ajan_Mukaan(const Sarja& s) { return (s.LiputA & SARJA_A_AJAN_MUKAAN_SIJOITUS) != 0; }
inline bool Sarja_Rajattu(const Sarja& s) { return (s.LiputA & SARJA_A_RAJATTU) != 0; }
inline bool Sarja_On_Viestin_Sarja(const Sarja& s) { return (s.LiputC & SARJA_C_VIESTIN_SARJA) != 0; }
inline bool Eralaji(int alalaji) {
  return alalaji == ALALAJI_SPRINTTI || alalaji == ALALAJI_PARISPRINTTI || alalaji == ALALAJI_XCX ||
         alalaji == ALALAJI_SPRINTTIHIIHTO_SAKOIN;
}

// Older race files keep the distance at +80..+87 as a double in kilometres
// (C bit 23 clear). Turns it into whole metres and sets the bit; true when
// the record was converted. A value that is not a usable distance becomes 0.
inline bool Muunna_Vanha_Matka(Sarja& s) {
  if (s.LiputC & SARJA_C_MATKA_METREINA) return false;
  double km = 0;
  std::memcpy(&km, reinterpret_cast<const unsigned char*>(&s) + offsetof(Sarja, Distance), sizeof km);
  const double metrit = km * 1000.0 + 0.499;
  std::uint32_t arvo = 0;
  if (metrit >= 1.0 && metrit < 4294967295.0) arvo = static_cast<std::uint32_t>(metrit);  // NaN fails both tests
  s.Distance = arvo;
  std::memset(s.Varattu84, 0, sizeof s.Varattu84);
  s.LiputC |= SARJA_C_MATKA_METREINA;
  return true;
}
