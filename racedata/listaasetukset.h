// Settings of the lists [Tulostus] and [Seurat], the log window [Journal],
// the video board [TTAULU] and its layouts, and the photo-finish camera
// [Maalikamera]. Values are named after their keys; where a key occurs in
// several sections the section comes first. Flags hold 0 or 1.
//
// Kept elsewhere: [Tulostus] Rivimalli and HISTORIA (results/tulosteet.h),
// Sivu and Varoitukset (racedata/tulostus.h), autokopiot and Bonusvajat
// (frame/asetukset.h), Plussaero (racedata/ajat.h),
// Kisa_aika (racedata/paivamaarat.h), the [Journal] switches as bits of
// historiavalinnat (timing/seurantaikkunat.h) and the [TTAULU] values in
// videotaulu (boards/taulut.h).
#pragma once
#include <cstdint>

// ---- [Tulostus] result lists ------------------------------------------------------
extern std::uint8_t Sarake[6];  // Sarake_1 to Sarake_6: column codes of the result sheet
extern std::uint16_t kopiot;
extern unsigned char Tulostus_Ulkopuoliset;
extern unsigned char Tulostus_Vaintulos;
extern unsigned char Tulostus_Poissaolijat;
extern unsigned char Tulostus_Keskeytykset;
extern unsigned char Seurakisa;
extern unsigned char Seurakisaerittely;
extern unsigned char Tilastot;
extern unsigned char Sarjatilasto;
extern unsigned char TulosRatatiedot;
extern unsigned char Tulosmaakoodi;
extern unsigned char Lisepois;
extern unsigned char Lyckytpois;
extern unsigned char TulostaFF;
extern unsigned char SPOMAERITTELY;
extern unsigned char SPVIESTIJOUKKUE;
extern unsigned char SPVIESTIVIEJA;
extern unsigned char Viestimaali;
extern unsigned char HTMLKehys;
extern unsigned char Sarjahaku;  // not saved

// ---- [Tulostus] start lists -------------------------------------------------------
extern unsigned char Sivunvaihto;
extern unsigned char DNS;
extern unsigned char Rivikatko;
extern unsigned char Ratatiedot;
extern unsigned char Kokoonpanonseuranimet;
extern unsigned char Karsinatulostus;
extern unsigned char Yhteen;
extern unsigned char Sequence;
extern std::int16_t SequenceInfo[3];  // order fields, negative = descending
extern std::int16_t ColorInfo;
extern std::uint8_t Startlistmodel;
extern std::int16_t Startlistcol1;
extern std::int16_t Startlistcol2;
extern std::int16_t Starttimemode;  // precision code of start times

// ---- [Oletus] list and HTML keys --------------------------------------------------
extern unsigned char Pisteetkokonaislukuina;
extern unsigned char Tarkkasyntaika;
extern unsigned char Sarjaotsikkoviivat;
extern unsigned char logos;
extern char logo_file[259];
extern int logolink;
extern unsigned char flags;
extern char flags_path[259];
extern std::uint8_t flagsformat;

// ---- [Seurat] press result list ---------------------------------------------------
extern std::int16_t Seurat_Parhaat;
extern std::int16_t Leveys;
extern unsigned char STTJOUKKUENIMI;
extern unsigned char STTJOUKKUESEURA;
extern unsigned char STTKOKOONPANO;
extern unsigned char STTUUSIRIVI;
extern std::uint8_t STTSAKKOERITTELY;
extern unsigned char STTULKOPUOLISET;
extern std::int16_t STTEXTRA;  // field number, -1 none
extern unsigned char STTOSUUSAIKA;
extern unsigned char STTOSUUSSIJA;
extern unsigned char Erotus;
extern int Seuranimi;  // 0, 1 or 2
extern std::uint16_t Seuranimipituus;

// ---- [Journal] log window ---------------------------------------------------------
extern char Journal_Kirjasinlaji[258];
extern int Journal_Korkeus;               // points
extern std::uint32_t Journal_Varit[6];    // Vari_0 to Vari_5, 0x00BBGGRR

// ---- [Maalikamera] photo-finish camera ----------------------------------------------
// Column letters of the camera's result file; 0 no column.
extern char Maalikamera_SIJA, Maalikamera_NRO, Maalikamera_RATA, Maalikamera_SNIMI, Maalikamera_AIKA,
    Maalikamera_START;
extern std::int16_t KOHDISTUS;  // 117 by lane, else by bib
constexpr std::int16_t KOHDISTUS_RADOITTAIN = 117;
extern char Maalikamera_Aikakanava;
extern unsigned char Maalikamera_Ajanotto;
extern unsigned char Maalikamera_Sarja;
extern unsigned char Maalikamera_Juokseva;
extern unsigned char Maalikamera_AutoFF;
extern int Maalikamera_Fileformat;  // one of the three below
constexpr int TIEDOSTOMUOTO_ANSI = 1992;
constexpr int TIEDOSTOMUOTO_UTF8 = 1993;
constexpr int TIEDOSTOMUOTO_BOM = 1994;
extern unsigned char Maalikamera_XMLformat;
extern int Maalikamera_Odotus;  // ms
extern char Maalikamera_Kansio[261];  // the camera's folder; empty: the working folder
