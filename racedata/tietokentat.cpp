/*
 * Maps the numbers of race data fields to their descriptions and tag names, and tag names back to
 * numbers. Two constant tables hold the rows, and Tietokentan_Rivi is the way from a number to its
 * row for descriptions, headings, kinds and tag writing. The way back uses a sorted index over the
 * first table, kept in two globals: Rakenna_Kenttahakemisto must have run before Etsi_Tagin_Kentta
 * can find anything, and Vapauta_Kenttahakemisto ends its use. The tag writers append to a
 * caller's buffer and return the next free position, so that calls can be chained.
 */
#include "racedata/tietokentat.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <new>

// The position is the field number, so an unused number keeps its empty row; removing a row would
// renumber all that follow. The number before the tag must equal the tag's length in bytes,
// because Kirjoita_Tagi copies exactly that many. A length of 0 or below, as in rows 62, 63, 115
// and 119, keeps the row out of the tag index.
const Tietokentta tietokentat[128] = {
    /*   0 */ {},
    /*   1 */ {0x01, 1, "Maa/Piiri/luokka", 6, "Nation"},
    /*   2 */ {0x31, 2, "Hh:n arviorasti", 10, "FirControl"},
    /*   3 */ {0x31, 2, "Hh:n 1. arvio", 12, "FirEstimate1"},
    /*   4 */ {0x31, 2, "Hh:n 2. arvio", 12, "FirEstimate2"},
    /*   5 */ {0x31, 2, "Hh:n ammuntatulos", 11, "FirShooting"},
    /*   6 */ {0x31, 2, "THH:n 2. arviorasti", 10, "SecControl"},
    /*   7 */ {0x31, 2, "THH:n 2/1. arvio", 12, "SecEstimate1"},
    /*   8 */ {0x31, 2, "THH:n 2/2. arvio", 12, "SecEstimate2"},
    /*   9 */ {0x31, 2, "THH:n 2. ammuntatulos", 11, "SecShooting"},
    /*  10 */ {},
    /*  11 */ {},
    /*  12 */ {0x01, 2, "Fis-koodi", 7, "Fiscode"},
    /*  13 */ {0x11, 2, "Fis-Pisteet", 9, "Fispoints"},
    /*  14 */ {0x01, 2, "Synt.vuosi", 11, "Yearofbirth"},
    /*  15 */ {0x01, 2, "Sukupuoli", 6, "Gender"},
    /*  16 */ {0x01, 2, "Trasnp #2", 12, "Transponder2"},
    /*  17 */ {0x01, 2, "Tulos pisteinä", 10, "Timepoints"},
    /*  18 */ {0x31, 2, "Hh:n arviopisteet", 12, "FirEstPoints"},
    /*  19 */ {0x31, 2, "THH:n arviopisteet", 12, "SecEstPoints"},
    /*  20 */ {0x11, 2, "Fis-tulospisteet", 10, "Racepoints"},
    /*  21 */ {0x01, 2, "Tilastotulos", 10, "Statresult"},
    /*  22 */ {0x01, 2, "Sijapisteet", 10, "Rankpoints"},
    /*  23 */ {0x21, 2, "Sakkoja ansaittu", 13, "Penalties_got"},
    /*  24 */ {0x21, 2, "Sakkoja kierretty", 14, "Penalties_done"},
    /*  25 */ {0x01, 2, "Lisäsarjat", 12, "Extraclasses"},
    /*  26 */ {0x01, 2, "Huomautukset", 5, "Notes"},
    /*  27 */ {0x01, 2, "Osatulosmäärä", 5, "Parts"},
    /*  28 */ {0x01, 1, "Tarkenne", 6, "Course"},
    /*  29 */ {0x01, 1, "Hajonta", 7, "Variety"},
    /*  30 */ {0x01, 1, "Info", 4, "Info"},
    /*  31 */ {0x51, 2, "Ennätys", 10, "PersonBest"},
    /*  32 */ {0x01, 2, "Kilpailijan kisapäivät", 8, "RaceDays"},
    /*  33 */ {0x01, 2, "Muutosnumero", 7, "Changes"},
    /*  34 */ {},
    /*  35 */ {},
    /*  36 */ {},
    /*  37 */ {},
    /*  38 */ {},
    /*  39 */ {},
    /*  40 */ {},
    /*  41 */ {},
    /*  42 */ {},
    /*  43 */ {},
    /*  44 */ {},
    /*  45 */ {},
    /*  46 */ {},
    /*  47 */ {0x62, 2, "Hyroxvaiheet", 10, "HyroxPhase"},
    /*  48 */ {0x02, 2, "Johtajan aika", 6, "Leader"},
    /*  49 */ {0x02, 2, "Sarjan idnro", 8, "Cluniqid"},
    /*  50 */ {0x02, 2, "Kisan päiväys", 8, "Racedate"},
    /*  51 */ {0x02, 2, "Paremmuusjärjestys", 13, "BestSeqFields"},
    /*  52 */ {0x02, 2, "Sarjan tulostarkkuus", 9, "Precision"},
    /*  53 */ {0x02, 2, "Maalin sektori", 6, "Sector"},
    /*  54 */ {0x02, 2, "Pisteryhmän numero", 10, "PointGroup"},
    /*  55 */ {0x02, 2, "Viestiryhmä", 10, "RelayGroup"},
    /*  56 */ {0x12, 2, "Codex", 5, "Codex"},
    /*  57 */ {0x02, 2, "Eränumero", 4, "Heat"},
    /*  58 */ {0x02, 2, "Summaussarja", 8, "SumClass"},
    /*  59 */ {0x52, 2, "Kenttälaji infoa", 8, "Fieldtra"},
    /*  60 */ {0x02, 2, "Sarjan osatulosmäärä", 8, "Teamsize"},
    /*  61 */ {0x12, 2, "Eräkaava", 6, "Schema"},
    /*  62 */ {0x03, 2, "", 0, ""},
    /*  63 */ {0x03, 2, "", 0, ""},
    /*  64 */ {0x03, 2, "SARJAN_ALOITUS_TAGI", 9, "Classinfo"},
    /*  65 */ {0x02, 2, "Sarjan kilpailujärjestys", 5, "Seqno"},
    /*  66 */ {0x02, 2, "Tunnus", 5, "Class"},
    /*  67 */ {0x02, 2, "Sarjan osuusmäärä", 4, "Legs"},
    /*  68 */ {0x02, 2, "Sarjan kilpailijamäärä", 8, "Athletes"},
    /*  69 */ {0x02, 2, "Sarjan nimi", 9, "Classname"},
    /*  70 */ {0x02, 2, "Sarjan kilpailutapa", 9, "Technique"},
    /*  71 */ {0x02, 2, "Sarjan matka", 8, "Distance"},
    /*  72 */ {0x02, 2, "Sarjan lähtöaika", 10, "Firststart"},
    /*  73 */ {0x02, 2, "Sarjan ens. kilpailijanumero", 8, "FirstBib"},
    /*  74 */ {0x02, 2, "Sarjan lähtöväli", 8, "Interval"},
    /*  75 */ {0x02, 2, "Sarjan yhtäaikaa lähtijät", 8, "Parallel"},
    /*  76 */ {0x02, 2, "Sarjan kilpailumaksu", 3, "Fee"},
    /*  77 */ {0x02, 2, "Sarjan jälki-ilm. lisä", 7, "LateFee"},
    /*  78 */ {0x02, 2, "Sarjan lähtöpaikka", 10, "Startplace"},
    /*  79 */ {0x02, 2, "Sarjan tilaliput", 6, "Status"},
    /*  80 */ {0x02, 2, "Sarjan rata", 10, "ClassTrack"},
    /*  81 */ {0x02, 2, "Sarjan peruspisteet", 10, "Basepoints"},
    /*  82 */ {0x22, 2, "Sarjan ammuntapaikat", 18, "ClassPenaltyPoints"},
    /*  83 */ {0x22, 2, "Sarjan sakon arvo", 16, "PenaltyBaseValue"},
    /*  84 */ {0x02, 2, "Sarjan paras aika", 16, "ClassFastetsTime"},
    /*  85 */ {0x02, 2, "Sarjan hitain aika", 16, "ClassSlowestTime"},
    /*  86 */ {0x02, 2, "Sarjan väliaikapist kpl", 14, "Intermedpoints"},
    /*  87 */ {0x02, 2, "Sarjaerien koontinumero", 10, "ClassGroup"},
    /*  88 */ {0x02, 2, "Sarjan raja-aika", 8, "CritTime"},
    /*  89 */ {0x02, 2, "Ens. kierroksen pituus", 11, "FirstLapLen"},
    /*  90 */ {0x02, 2, "Normikierroksen pituus", 9, "LapLength"},
    /*  91 */ {0x02, 2, "Viimeisen kierroksen pituus", 10, "LastLapLen"},
    /*  92 */ {0x02, 2, "Sarjan kierroslkm", 9, "TotalLaps"},
    /*  93 */ {0x02, 2, "Urheilulaji", 9, "Sporttype"},
    /*  94 */ {0x02, 1, "Sarjan selitykset", 8, "Comments"},
    /*  95 */ {0x02, 2, "Osuusnumero", 9, "Legnumber"},
    /*  96 */ {0x03, 2, "KILPAILIJA", 10, "Competitor"},
    /*  97 */ {0x01, 2, "Kilpailijan numero", 3, "Bib"},
    /*  98 */ {0x01, 2, "Kilpailijan sarja", 7, "ClassID"},
    /*  99 */ {0x01, 1, "Kilpailijan nimi", 4, "Name"},
    /* 100 */ {0x01, 2, "Kilpailijan osuusnumero", 5, "Legno"},
    /* 101 */ {0x01, 1, "Lisenssinumero", 7, "Lisence"},
    /* 102 */ {0x01, 1, "Seuran nimi", 8, "Clubname"},
    /* 103 */ {0x01, 2, "Kilpailijan lähtöaika", 9, "Starttime"},
    /* 104 */ {0x01, 2, "Kilpailijan maalintulohetki", 10, "Finishtime"},
    /* 105 */ {0x01, 2, "Kilpailijan tulos", 9, "Totaltime"},
    /* 106 */ {0x01, 2, "Kilpailijan aikahyvitys", 7, "Penalty"},
    /* 107 */ {0x01, 2, "Kilpailijan joukkuetunnus", 6, "TeamID"},
    /* 108 */ {0x01, 2, "Arvontaryhma", 8, "Drawslot"},
    /* 109 */ {0x01, 2, "Kilpailijan tilaliput", 5, "Flags"},
    /* 110 */ {0x01, 2, "Sijoitus", 4, "Rank"},
    /* 111 */ {0x01, 2, "Pistemäärä", 6, "Points"},
    /* 112 */ {0x01, 2, "Sakoton aika", 7, "NetTime"},
    /* 113 */ {0x01, 2, "Transp #1", 3, "Tag"},
    /* 114 */ {0x01, 2, "Kierrosmäärä (urh)", 6, "Rounds"},
    /* 115 */ {0x03, 2, "", 0, ""},
    /* 116 */ {0x01, 2, "Tarkistettu/ei-tieto", 7, "Checked"},
    /* 117 */ {0x01, 2, "Kilpailijan lähtörata", 4, "Lane"},
    /* 118 */ {0x01, 2, "Parinumero", 4, "Pair"},
    /* 119 */ {0x00, 0, "", -1, ""},
    /* 120 */ {},
    /* 121 */ {},
    /* 122 */ {},
    /* 123 */ {},
    /* 124 */ {},
    /* 125 */ {},
    /* 126 */ {},
    /* 127 */ {},
};

// Row 0 is field 200. These tags are only written, never looked up, because the index is built
// from the first table alone; that is why the same tag may stand on several rows, such as "Logo"
// on 226, 227 and 228, or repeat one of the first table, such as "Distance".
const Tietokentta lisakentat[40] = {
    /* 200 */ {0x01, 2, "Ero voittajaan", 10, "Difference"},
    /* 201 */ {0x01, 2, "Keskinopeus", 5, "Speed"},
    /* 202 */ {0x01, 2, "Edellinen kisa", 9, "Firstrace"},
    /* 203 */ {0x01, 2, "Tulos/ero kärkeen", 6, "Behind"},
    /* 204 */ {0x01, 2, "Väliajat", 12, "Intermediate"},
    /* 205 */ {0x01, 2, "Kierrosajat", 8, "Laptimes"},
    /* 206 */ {0x01, 2, "Osakilpailut", 11, "SingleRaces"},
    /* 207 */ {0x01, 2, "Sakkoero", 10, "Penaltdiff"},
    /* 208 */ {0x01, 2, "Maraton brutto", 8, "M-Brutto"},
    /* 209 */ {0x01, 2, "Maraton netto", 7, "M-Netto"},
    /* 210 */ {0x01, 2, "Matkaerittely", 10, "Legresults"},
    /* 211 */ {0x01, 2, "Vaihtoajat", 7, "Changes"},
    /* 212 */ {0x01, 2, "Sektoriajat", 12, "Sector-times"},
    /* 213 */ {0x01, 2, "Kohta", 8, "Distance"},
    /* 214 */ {0x01, 2, "Km aika", 8, "Rapidity"},
    /* 215 */ {0x01, 2, "Sakot aikana", 11, "Penaltytime"},
    /* 216 */ {0x01, 2, "Tulossarja", 6, "Series"},
    /* 217 */ {0x01, 2, "Tuuli", 4, "Wind"},
    /* 218 */ {0x01, 2, "Loppunopeus", 10, "Finalspeed"},
    /* 219 */ {0x01, 2, "Ohitushetki", 7, "Passing"},
    /* 220 */ {0x01, 2, "Etappiajat", 9, "Triptimes"},
    /* 221 */ {0x01, 2, "Kisa-aika", 11, "Elapsedtime"},
    /* 222 */ {0x01, 2, "Laukaukset", 5, "Shots"},
    /* 223 */ {0x02, 2, "Ei tulosta kpl", 8, "NoResult"},
    /* 224 */ {0x02, 2, "Tuloksia", 6, "Result"},
    /* 225 */ {0x01, 2, "Keskiarvo", 7, "Average"},
    /* 226 */ {0x01, 2, "Seuran logo", 4, "Logo"},
    /* 227 */ {0x01, 2, "Oma karsintasarja", 4, "Logo"},
    /* 228 */ {0x01, 2, "Oma luokkasijoitus", 4, "Logo"},
    /* 229 */ {0x01, 2, "Kierroksia puuttuu", 8, "Lapstogo"},
    /* 230 */ {0x01, 1, "Sukunimi", 8, "Lastname"},
    /* 231 */ {0x01, 1, "Etunimi", 9, "Firstname"},
    /* 232 */ {0x01, 2, "Patruunat", 9, "Usedshots"},
    /* 233 */ {0x01, 2, "Ammunta-aika", 12, "Shootingtime"},
    /* 234 */ {0x01, 2, "Rastivälit", 12, "Controltimes"},
    /* 235 */ {0x01, 2, "Sakkoerittely", 11, "ShotDetails"},
    /* 236 */ {0x01, 2, "Tyhjä sarake", 5, "Empty"},
    /* 237 */ {0x01, 2, "Peruskierros", 8, "Beginlap"},
    /* 238 */ {0x01, 2, "Sprinttikierros", 6, "Endlap"},
    /* 239 */ {0x01, 2, "Hyrox-erittely", 5, "Hyrox"},
};

// Numbers 128..199 and those outside both tables give null, which callers must check. Field 239 is
// lisakentat[39], the last row.
const Tietokentta* Tietokentan_Rivi(int numero) {
  if (numero >= 0 && numero < 128) return &tietokentat[numero];
  if (numero >= 200 && numero < 240) return &lisakentat[numero - 200];
  return nullptr;
}

// Never returns null: an unknown number and a row without a description both give an empty text.
const char* Tietokentan_Kuvaus(int numero) {
  const Tietokentta* rivi = Tietokentan_Rivi(numero);
  return rivi != nullptr && rivi->kuvaus != nullptr ? rivi->kuvaus : "";
}

// Makes a column heading from the description by dropping a leading "Kilpailijan " or "Sarjan "
// and raising the first letter. Field 71, "Sarjan matka", becomes "Matka" and returns 5. The
// buffer size is not passed in, so the caller must have room for the longest description and its
// NUL.
int Kentan_Otsikko(char* otsikko, int numero) {
  // An unknown number leaves the buffer as it was, whereas a known one with an empty description
  // writes an empty text; both return 0.
  if (otsikko == nullptr || ((numero < 0 || numero > 127) && (numero < 200 || numero > 239))) return 0;
  const char* kuvaus = Tietokentan_Kuvaus(numero);
  if (std::strncmp(kuvaus, "Kilpailijan ", 12) == 0)
    kuvaus += 12;
  else if (std::strncmp(kuvaus, "Sarjan ", 7) == 0)
    kuvaus += 7;
  const std::size_t pituus = std::strlen(kuvaus);
  // The extra byte carries the NUL along.
  std::memcpy(otsikko, kuvaus, pituus + 1);
  // Lower-case letters of the code page, also the Nordic ones, lie 32 above their capitals.
  const auto eka = static_cast<unsigned char>(otsikko[0]);
  // Raises 97..122 and 0xE0 upwards, so 'm' (109) becomes 'M' (77). 0xF7 is the division sign and
  // the capital of 0xFF does not lie 32 below it, so both stay; an empty text has 0 here and stays
  // too.
  if (eka > 96 && eka != 0xF7 && eka != 0xFF && (eka < 0x7B || eka >= 0xE0)) otsikko[0] = static_cast<char>(eka - 32);
  return static_cast<int>(pituus);
}

// Only the low four bits tell the kind: 0x31 gives 1 and 0x52 gives 2. The high bits are masked
// away, so callers can compare with plain 1, 2 or 3. An unknown number gives 0, as does row 119.
int Tietokentan_Laji(int numero) {
  const Tietokentta* rivi = Tietokentan_Rivi(numero);
  return rivi != nullptr ? rivi->laji & 0x0F : 0;
}

// ---- The tag index ------------------------------------------------------------------------

Kenttahakemiston_Tietue* kenttahakemisto = nullptr;
// Counts the sorted entries only, not the spare one that the allocation has at its end.
int kenttahakemiston_koko = 0;

// Order for qsort, without regard to letter case. Vertaa_Avain_Tietueeseen must order texts in
// exactly the same way, or the binary search would miss entries that are there.
int Vertaa_Tietueiden_Tekstit(const void* a, const void* b) {
  return strcasecmp(static_cast<const Kenttahakemiston_Tietue*>(a)->tagi,
                    static_cast<const Kenttahakemiston_Tietue*>(b)->tagi);
}

// bsearch passes the key first and the array element second. The key is a bare text and not a
// record, hence a comparison of its own.
int Vertaa_Avain_Tietueeseen(const void* avain, const void* tietue) {
  return strcasecmp(static_cast<const char*>(avain), static_cast<const Kenttahakemiston_Tietue*>(tietue)->tagi);
}

// Frees the entries only; their tag pointers refer to the texts of the constant table. Resetting
// both globals makes a repeated call harmless and lets later searches answer -1.
void Vapauta_Kenttahakemisto() {
  delete[] kenttahakemisto;
  kenttahakemisto = nullptr;
  kenttahakemiston_koko = 0;
}

// Drops the old index first, so it can be called again, but after a failed allocation (-1) there
// is no index at all. The rows are counted, collected in field order and then sorted by tag. The
// rows given with a positive length number 100, and that count is returned.
int Rakenna_Kenttahakemisto() {
  Vapauta_Kenttahakemisto();
  int maara = 0;
  for (const Tietokentta& rivi : tietokentat)
    if (rivi.tagin_pituus > 0) ++maara;
  // The spare entry is zeroed and lies outside the sort, so it stays last.
  auto* hakemisto = new (std::nothrow) Kenttahakemiston_Tietue[static_cast<std::size_t>(maara) + 1]();
  if (hakemisto == nullptr) return -1;
  int i = 0;
  // The test must be the same as in the count above, since the array is sized by it.
  for (int n = 0; n < 128; ++n)
    if (tietokentat[n].tagin_pituus > 0) hakemisto[i++] = {static_cast<std::uint16_t>(n), tietokentat[n].tagi};
  std::qsort(hakemisto, static_cast<std::size_t>(maara), sizeof *hakemisto, Vertaa_Tietueiden_Tekstit);
  // The globals are set only after sorting, so they never refer to a half-built index.
  kenttahakemisto = hakemisto;
  kenttahakemiston_koko = maara;
  return maara;
}

// Takes the bare tag name, without brackets or slash, and compares it whole in any letter case:
// "bib" gives 97, while "Bi" gives -1. "Changes" gives 33 and never 211, which is in the second
// table. Before the index is built every search gives -1.
int Etsi_Tagin_Kentta(const char* tagi) {
  if (tagi == nullptr || kenttahakemisto == nullptr) return -1;
  const void* loytyi = std::bsearch(tagi, kenttahakemisto, static_cast<std::size_t>(kenttahakemiston_koko),
                                    sizeof *kenttahakemisto, Vertaa_Avain_Tietueeseen);
  return loytyi != nullptr ? static_cast<const Kenttahakemiston_Tietue*>(loytyi)->numero : -1;
}

// ---- Writing tags ---------------------------------------------------------------------------

namespace {

// A number found in the tables takes its tag from the row and ignores the text given; any other
// number uses that text, so 150 with "Oma" writes "<Oma>". If there is no name either way, the
// result is "<>". The buffer needs the name's length plus 2 bytes, or plus 3 for an end tag:
// "</Bib>" takes 6.
char* Kirjoita_Tagi(char* kohta, int numero, const char* tagi, bool lopputagi) {
  const Tietokentta* rivi = (numero >= 128 && numero < 200) ? nullptr : Tietokentan_Rivi(numero);
  const char* teksti = rivi != nullptr ? rivi->tagi : tagi;
  std::size_t pituus = 0;
  if (rivi != nullptr)
    pituus = rivi->tagin_pituus > 0 ? static_cast<std::size_t>(rivi->tagin_pituus) : 0;
  else if (teksti != nullptr)
    pituus = std::strlen(teksti);
  *kohta++ = '<';
  if (lopputagi) *kohta++ = '/';
  // The guard also keeps a null text away from memcpy.
  if (pituus > 0) std::memcpy(kohta, teksti, pituus);
  kohta += pituus;
  *kohta++ = '>';
  // No NUL is written; the caller ends the text after its last piece.
  return kohta;
}

}  // namespace

// The result is where the field's value goes, and the position after the value is what
// Kirjoita_Lopputagi takes next.
char* Kirjoita_Alkutagi(char* kohta, int numero, const char* tagi) { return Kirjoita_Tagi(kohta, numero, tagi, false); }

// Needs the same number and text as the start tag, so that the two names match.
char* Kirjoita_Lopputagi(char* kohta, int numero, const char* tagi) { return Kirjoita_Tagi(kohta, numero, tagi, true); }

// Looks for a slash before the first '>', the NUL or the given length, whichever comes first. The
// slash counts at any position, so "Bib/" gives 1 and an end tag such as "/Bib" does too. A null
// text or a length of 0 gives 0.
int Onko_Itsesulkeva_Tagi(const char* tagi, int pituus) {
  for (int i = 0; tagi != nullptr && i < pituus && tagi[i] != '\0' && tagi[i] != '>'; ++i)
    if (tagi[i] == '/') return 1;
  return 0;
}
