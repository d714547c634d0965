// Series competitions: the part-race entries of the competitors, the series
// settings, reading a part race into the series race and a competitor's total.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

struct Kilpailija;

// One part race's entry. A series competitor has a table of at least
// osakisojen_maara entries in part-race order (Kilpailijan_Osatulokset).
#pragma pack(push, 1)
struct Osakisatulos {
  std::uint32_t Tulos;     // Totaltime, or trunc(Points) x 1000
  std::int16_t Sija;       // Rank; below 1 = no result
  std::uint16_t Laskettu;  // 7 when counted in the last total
};
#pragma pack(pop)
static_assert(sizeof(Osakisatulos) == 8);

// Most part races a series takes.
constexpr int OSAKISOJA_ENINTAAN = 16;
// The series dialog's message list.
constexpr int SARJAKISAN_VIESTILISTA = 1437;

// Series settings [Tyyppi]: 0 sum of times, 1 sum of points, 2 sum of
// placing points, 3 sum of results stored as points.
extern int sarjakisan_tyyppi;
// [Isot]: set, a competitor's entries go smallest value first.
extern int sarjakisan_isot;
// [Pistejako]: the placing-points table of type 2: 1 the own table of
// [Pisteet] Jako, 3 Sijapisteet_100_50, 10 Sijapisteet_100_30.
extern int sarjakisan_pistejako;
// [Tuplat]: set, the placing points count double.
extern int sarjakisan_tuplat;
// Entries taken into a total, 0 all ([Parhaita] when so chosen).
extern int sarjakisan_parhaita;
// [Minimi]: fewest entries that give a total.
extern int sarjakisan_minimi;
// Set when every part race is required (the minimum is the part-race count).
extern int sarjakisan_kaikki_vaaditaan;
// [Rajaus]: only classes the series race has are taken, others silently.
extern int sarjakisan_rajaus;
// [SCViesti]: a new competitor whose club the class already has is not added.
extern int sarjakisan_scviesti;
// [SporttiID]: a new competitor without a licence is not added.
extern int sarjakisan_sporttiid;
// [Seurakisa]: competitors are matched by club instead of by name.
extern int sarjakisan_seurakisa;

// The race id (header's Class) of each part race, filled as it is read.
extern char osakisojen_tunnukset[OSAKISOJA_ENINTAAN][8];

// Placing points of a place by the fixed scales; 0 outside their places.
// 100-50: places 1-50; 100-30: places 1-30; 60-30: 1 beyond place 30.
int Sijapisteet_100_50(int sija);
int Sijapisteet_100_30(int sija);
int Sijapisteet_60_30(int sija);

// Reads part race `osakisa` (0..OSAKISOJA_ENINTAAN-1) from the race file into
// the series race: competitors matched in the series' classes by name (or
// club), missing ones added, each given its entry. Messages are lines of the
// dialog's list SARJAKISAN_VIESTILISTA. The number of records that reached an
// entry; -1 cannot be opened or not of the current version, -2 too many
// classes, -3 no classes, -4 too many competitors, -5 a short class record,
// -6 a class record out of its place.
int Lue_Osakisan_Tulokset(HWND dialogi, int osakisa, const char* polku);
// The competitor's total from its entries by the series settings, stored in
// Totaltime and Finishtime (type 0) or Points, or status bit 0 when the
// entries do not suffice. The number of entries taken.
int Laske_Osakisojen_Yhteispisteet(int karsina);
// The key names of the section, in order; the whole list however long.
std::vector<std::string> Osion_Avaimet(const char* osio, const char* tiedosto);
// The value of the n-th key (from 0) of the section into the buffer (koko
// bytes); its length. -1 when the section is missing or has fewer keys.
int Lue_Osion_N_Arvo(int n, const char* osio, const char* tiedosto, char* puskuri, int koko);
// Copies the non-empty keys of the source section into the target section,
// which is emptied first. The number of keys copied.
int Kopioi_Ini_Osio(const char* lahdeosio, const char* lahdetiedosto, const char* kohdeosio,
                    const char* kohdetiedosto);

// ---- The entry tables ---------------------------------------------------------------
// A competitor's entries live in a table of their own by slot; the
// time-record list head is never used for them.
// True when the competitor in slot `karsina` has entries.
bool On_Osatulokset(int karsina);
// Entries the slot's table has room for; 0 without one.
int Osatulosten_Tila(int karsina);
// The slot's table with room for at least `maara` and osakisojen_maara
// entries, made or grown (entries kept, new ones zero); null for a slot not
// in use or when memory ran out (the old table stays).
Osakisatulos* Varmista_Osatulokset(int karsina, int maara);
// The part-result entries of the competitor in slot `karsina` (at least
// osakisojen_maara of them); null when it has none. Readers of part results
// go through this.
Osakisatulos* Kilpailijan_Osatulokset(int karsina);
// Frees the slot's table; false when it had none.
bool Vapauta_Osatulokset(int karsina);
// Frees every slot's table; the number of tables freed.
int Vapauta_Kaikki_Osatulokset();
