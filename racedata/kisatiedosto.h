// The race file: saving and opening a race, and emptying the race.
//
// The file is a 12-byte version signature, the header record, the class
// records 1..n and the competitor records, each 288 bytes as in memory. A
// save goes to a new file beside the old one, which replaces the old one only
// when it is wholly on disk. Opening reads the file into separate storage
// first; the race in memory is replaced only when the file was read whole.
#pragma once
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/system.h"
#include "platform/types.h"
#include "racedata/kilpailija.h"
#include "racedata/lajialustus.h"

struct Sarja;

// Signature of the version written now, 12 bytes without a NUL.
inline constexpr char KISATIEDOSTON_TUNNISTE[] = "Vantra 11.0.";
constexpr int KISATIEDOSTON_TUNNISTEEN_PITUUS = 12;
constexpr int TIETUEEN_PITUUS = 288;
// Version codes, kept as signed 16-bit values: a negative code is an unknown file.
constexpr std::int16_t KISAVERSIO_NYKYINEN = 0;
constexpr std::int16_t KISAVERSIO_TUNTEMATON = -1;

// The interim save and the recovery save, in the working folder.
inline constexpr char VALITALLETUKSEN_NIMI[] = "valitalletus.tmp";
inline constexpr char PALAUTUSTALLETUKSEN_NIMI[] = "recovery.tmp";

extern std::int16_t kisatiedoston_versio;  // version of the race file last opened
extern int osakisojen_maara;               // part races of a series competition, 0 none
extern int viestivalo;                     // light shown while the race has relay classes, -1 none
// The race file of the race in memory: set when one is opened or the race is
// saved under its own name, emptied with the race; empty while it has none.
// Work files of the race are named after it.
extern char kisatiedoston_polku[MAX_PATH + 1];
// Sets kisatiedoston_polku (null or a path too long for it empties it).
void Aseta_Kisatiedoston_Polku(const char* polku);

// ---- The file format ------------------------------------------------------------
// Reads the 12-byte signature; the version code (-1 also for a file under 12
// bytes). The file is left after the signature.
std::int16_t Lue_Kisatiedoston_Versio(std::FILE* tiedosto);
// Reads the header and the class records of a current-version file into the
// table (MaximiSarjat records); the file stands after the signature. 0, 1 too
// many classes (after a message), 2 a short record, 3 declined after index repairs.
int Lue_Otsikko_Ja_Sarjat(Sarja* taulu, std::FILE* tiedosto);
// A class record read from a current-version file made fit for this run:
// the links to memory of the program that saved it cleared (the split-time
// file fills its points again), an old distance converted.
void Valmistele_Luettu_Sarja(Sarja& s);
// The race name of a race file without opening the race (the path may carry
// "; (" and a name behind it). The length written (NUL-terminated, the
// buffer holds 41 bytes), 0 when there is none to read.
int Lue_Kisan_Nimi_Tiedostosta(const char* polku, char* nimi);

// ---- Saving -------------------------------------------------------------------------
// Writes the race to the path with its companion files; with the copy flag
// the settings file of the race as titled is copied beside it. The header's
// Athletes, or -1 (told to the operator; an old file of that name stays as it
// was), also when the split-time file could not be written.
int Tallenna_Kisatiedosto(HWND ikkuna, const char* polku, int kopioi_asetukset);
// The split-time file of the race file: the same folder and name with ".VAJ".
// False (and an empty path) when the race file's path gives none.
bool Valiaikatiedoston_Polku(const char* kisatiedosto, char (&polku)[MAX_PATH + 1]);
// Removes the temporary files that killed saves left beside the race file
// and its split-time file and time-list backup (a save still writing keeps
// its own). Each save of a race does it after writing the file.
void Poista_Kisan_Jaaneet_Valiaikaiset(const char* polku);
// The interim save and the recovery save (which is then written as [Oletus] File).
int Tallenna_Valitalletus(HWND ikkuna);
int Tallenna_Palautustalletus(HWND ikkuna);

// ---- Opening ------------------------------------------------------------------------
// A race read from a file, not yet in the race tables.
struct Luettu_Kisa {
  std::vector<Sarja> sarjat;            // MaximiSarjat records, the header first
  std::vector<Kilpailija> kilpailijat;  // the records taken in, in slot order
  std::int16_t versio = KISAVERSIO_TUNTEMATON;
};
// Reads and checks the file into `kisa`; the race tables are not touched. The
// number of competitor records taken in, or -1 cannot be opened, unknown
// version or too many classes; -2 a short class record; -3 declined after
// class index errors; -4 more competitors than slots can ever be; -6 no memory.
int Lue_Kisatiedosto(HWND ikkuna, const char* polku, Luettu_Kisa& kisa);
// Puts a race read by Lue_Kisatiedosto into the race tables (emptied first by
// the caller), growing the competitor table when the race needs more slots,
// and rebuilds what hangs on them. The number of competitors, or -6 when no
// memory (the tables are then as they were).
int Ota_Kisa_Kayttoon(HWND ikkuna, const char* polku, Luettu_Kisa& kisa);
// Both of the above: reads the race file into the race tables; the number of
// competitor records taken in, or negative as Lue_Kisatiedosto.
int Avaa_Kisatiedosto(HWND ikkuna, const char* polku);

// ---- Another race's competitors -----------------------------------------------------------
extern char aiempi_kisatiedosto[MAX_PATH];  // the race file last chosen for listing
// Lists the competitors of a current-version race file into the list box, one
// register line each, without touching the race tables. The number of
// competitors in classes; -1 cannot be opened or of another version, -2 too
// many classes, -3 no classes, -4 a damaged file, -5 no memory.
int Listaa_Kisatiedoston_Kilpailijat(HWND lista, const char* polku);
// Asks for a race file (*.dat in the race folder) into the path; 0 when one
// was chosen, as Kysy_Avattava_Tiedosto.
int Kysy_Kisatiedosto(HWND omistaja, char (&polku)[MAX_PATH]);
// Asks for a race file and lists it; 0 when the operator cancels.
int Valitse_Aiempi_Kisa(HWND lista);
