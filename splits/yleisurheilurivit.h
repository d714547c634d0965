// Athletics attempt texts, the height-raise plan of a class and the compact
// result lines of the statistics exports: the athletics line (list kind 39)
// and the semicolon line (kind 40).
#pragma once
#include "platform/types.h"

// Room the attempt texts need: 8 attempts of at most 8 characters and a NUL.
constexpr int YRITYSTEKSTIN_PITUUS = 8 * 8 + 1;

// Sets the raise step (0..63 cm) from the height (1..1023 cm) on in the
// class's plan of 8 pairs kept in ascending height. A pair of that height gets
// the new step; otherwise the pair is inserted (the last pair of a full plan
// is lost), its height aligned down to the raise sequence of the pair before
// it (150 step 5 turns 172 into 170; a step of 0 leaves it as given). A height
// aligned onto the pair before gives that pair the new step. The index of the
// pair set, the change counter raised; -1 and nothing changed when the class,
// height or step is out of range or the height lies above eight pairs.
int Aseta_Nostoraja(int sarja, int korkeus, int nousu);

// The result line of a competitor with ';' between its fields into `rivi`
// (150 columns): place or status, the surname first with the words of the
// name as fields, nation or club, and with a result the time and, in a lap
// race, the laps missing. Its length.
int Tee_Tulosrivi_Puolipisteilla(int sarja, int kilpailija, char* rivi, int sija);

// The athletics result line of a competitor with its attempt lines. Lines
// before the last are written to `tuloste` (a file, or TULOSTIN); the last is
// left in `rivi` (150 columns) for the caller. Its length.
int Tee_Yleisurheilun_Tulosrivi(int sarja, int kilpailija, int tuloste, char* rivi, int sija);

// The attempts of the class's attempt count, each ended by a tab: "6.45",
// "x" foul, "-" pass, empty when not made (room YRITYSTEKSTIN_PITUUS). The
// length; 0 and an empty text without attempts.
int Yritykset_Sarkaimin(int kilpailija, char* teksti);
// The same in 8-character columns, right-aligned.
int Yritykset_Sarakkeina(int kilpailija, char* teksti);

struct Kilpailija;
// Attempt n (from 1) of a field event other than the vertical jumps.
struct Yritys {
  int tulos;   // cm
  int merkki;  // MERKKI_...
  int tuuli;   // tenths of m/s, signed
};
Yritys Anna_Yritys(const Kilpailija& k, int n);

// Room for a wind text: " -3276.8" and a NUL.
constexpr int TUULITEKSTIN_KOKO = 12;
// The wind of an athletics result as " %.1f" into teksti (TUULITEKSTIN_KOKO bytes): a
// track race's heat wind (kept by the class, or by a combined class of the
// heat that holds the runner), a jump's the wind of the best jump. Its
// length; 0 and nothing written when there is none to show.
int Tuuli_Tekstiksi(char* teksti, int kilpailija, int sarja);

// Room a list line needs: the place, result and bib, the 32 name characters
// and either 8 attempts or the mark columns of 16 bar words against a class
// list of 28 heights (2 characters a column, 4 where the heights meet), with
// room to spare. A longer line is cut at a whole column.
constexpr int YRITYSRIVIN_KOKO = 256;

// The list line of a field-event athlete into rivi (koko bytes, always
// terminated): "%3d.\t%7.2f\t%3d\t" place, result in metres and bib, or
// "---\t---.--\t%3d\t" without a result; the name; then in the vertical
// jumps the mark columns against the class's heights (ascending, ended by a
// value below 1), otherwise a tab and the attempts of Yritykset_Sarkaimin.
// Its length.
int Muotoile_Yritysrivi(char* rivi, int koko, int karsina, int alalaji, const int* korkeudet);
// The mark columns of a vertical jumper against the class's heights (as
// above), into teksti (koko bytes, always terminated): a tab and the three
// marks " ", "-", "x", "o" where a bar word meets a class height, otherwise a
// tab and "-" once the athlete has jumped or " " before. The characters
// written; 0 when either list is empty.
int Korkeusyritykset_Tekstiksi(int karsina, char* teksti, int koko, const int* korkeudet);

// The three marks at the bar height as " " none, "-" passed, "X" failed, "O"
// cleared and a NUL (4 bytes): 3; -1 when the competitor's heights end
// before it, -2 when all 16 are filled without it (three blanks then).
int Korkeuden_Yritysmerkit(int karsina, int korkeus, char* merkit);

// The attempt lists of the athlete card's event page; each empties the list
// box first and gives every line its item data.
// Throws: " n\t" and "metres\tpoints\t", "x\t", "-\t" or "\t"; data the
// attempt index (from 0). The index of the last attempt with a mark, 0 when none.
int Tayta_Yritysten_Listaruutu(HWND lista, int karsina);
// Horizontal jumps: as the throws, a valid jump "cm\tpoints\twind".
int Tayta_Hyppylista(HWND lista, int karsina);
// Bar events: one line per height from the oldest, " n\t height\tmarks" and
// "\tpoints" after a clearance; data the height. The lines minus one (-1 none).
int Tayta_Korkeuslista(HWND lista, int karsina);
// By the discipline: 21, 23 jumps, 22, 24 heights, 25..28 throws; any other
// leaves the list as it is and gives 0. The row to select.
int Tayta_Yrityslista(HWND lista, int karsina, int alalaji);
