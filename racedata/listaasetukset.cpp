/*
 * Defines the settings of the lists, the log window and the photo-finish camera with the values
 * they hold until other code assigns them. There is no logic here; the values are constants, so
 * they are in place before any constructor or function of the program runs.
 */
#include "racedata/listaasetukset.h"

#include "racedata/ajat.h"
#include "racedata/paivamaarat.h"

// ---- Values ---------------------------------------------------------------------------

char Plussaero = ' ';
// Declared in racedata/paivamaarat.h, as Plussaero above is in racedata/ajat.h, so a change of
// type has to be made there too.
unsigned char Kisa_aika = 1;

// Index 0 is Sarake_1, so the 49 here belongs to Sarake_2.
std::uint8_t Sarake[6] = {60, 49, 51, 60, 60, 60};
std::uint16_t kopiot = 1;
unsigned char Tulostus_Ulkopuoliset = 1;
unsigned char Tulostus_Vaintulos = 0;
unsigned char Tulostus_Poissaolijat = 1;
unsigned char Tulostus_Keskeytykset = 1;
unsigned char Seurakisa = 0;
unsigned char Seurakisaerittely = 0;
unsigned char Tilastot = 0;
unsigned char Sarjatilasto = 0;
unsigned char TulosRatatiedot = 0;
unsigned char Tulosmaakoodi = 0;
unsigned char Lisepois = 0;
unsigned char Lyckytpois = 0;
unsigned char TulostaFF = 1;
unsigned char SPOMAERITTELY = 1;
unsigned char SPVIESTIJOUKKUE = 1;
unsigned char SPVIESTIVIEJA = 1;
unsigned char Viestimaali = 0;
unsigned char HTMLKehys = 0;
unsigned char Sarjahaku = 1;

unsigned char Sivunvaihto = 0;
unsigned char DNS = 0;
unsigned char Rivikatko = 0;
unsigned char Ratatiedot = 0;
unsigned char Kokoonpanonseuranimet = 0;
unsigned char Karsinatulostus = 0;
unsigned char Yhteen = 0;
unsigned char Sequence = 0;
std::int16_t SequenceInfo[3] = {103, 97, 0};
std::int16_t ColorInfo = 103;
std::uint8_t Startlistmodel = 1;
std::int16_t Startlistcol1 = 2;
std::int16_t Startlistcol2 = 3;
std::int16_t Starttimemode = 61;

unsigned char Pisteetkokonaislukuina = 0;
unsigned char Tarkkasyntaika = 0;
unsigned char Sarjaotsikkoviivat = 0;
unsigned char logos = 0;
// Room for 258 characters and the NUL.
char logo_file[259] = {};
int logolink = 1;
unsigned char flags = 0;
char flags_path[259] = {};
std::uint8_t flagsformat = 0;

std::int16_t Seurat_Parhaat = 3;
std::int16_t Leveys = 74;
unsigned char STTJOUKKUENIMI = 1;
unsigned char STTJOUKKUESEURA = 0;
unsigned char STTKOKOONPANO = 1;
unsigned char STTUUSIRIVI = 0;
std::uint8_t STTSAKKOERITTELY = 0;
unsigned char STTULKOPUOLISET = 1;
std::int16_t STTEXTRA = -1;
unsigned char STTOSUUSAIKA = 0;
unsigned char STTOSUUSSIJA = 0;
unsigned char Erotus = 1;
int Seuranimi = 1;
std::uint16_t Seuranimipituus = 36;

char Journal_Kirjasinlaji[258] = "Trebuchet MS";
int Journal_Korkeus = 12;
// Red is in the lowest byte: 0x0000FF is pure red and 0x000080 a darker red.
std::uint32_t Journal_Varit[6] = {0xFFFFFF, 0x000000, 0xC0C0C0, 0x808080, 0x0000FF, 0x000080};

// Kept as letters, not as the column numbers of the athlete file layouts.
char Maalikamera_SIJA = 'A', Maalikamera_NRO = 'B', Maalikamera_RATA = 'C', Maalikamera_SNIMI = 'D',
     Maalikamera_AIKA = 'G', Maalikamera_START = 'L';
// Differs from KOHDISTUS_RADOITTAIN, so results are matched by bib until this is set.
std::int16_t KOHDISTUS = 97;
char Maalikamera_Aikakanava = 'C';
unsigned char Maalikamera_Ajanotto = 1;
unsigned char Maalikamera_Sarja = 1;
unsigned char Maalikamera_Juokseva = 0;
unsigned char Maalikamera_AutoFF = 1;
int Maalikamera_Fileformat = TIEDOSTOMUOTO_BOM;
unsigned char Maalikamera_XMLformat = 0;
// 20 seconds.
int Maalikamera_Odotus = 20000;
char Maalikamera_Kansio[261] = "";
