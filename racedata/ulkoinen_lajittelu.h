// Sorting files of fixed-length records that need not fit in memory: sorted
// runs go to a work file and are merged back. The caller starts a sort, adds
// the records one at a time, ends the input with null and then takes the
// records back in key order until null. One sort at a time (module state).
#pragma once
#include <cstdint>

constexpr int LAJITTELUAVAIMIA = 6;

struct Lajitteluavain {
  std::int32_t Paikka;  // 1-based; 0 ends the key list; the start makes it 0-based
  std::int32_t Pituus;  // bytes, compared as unsigned
  char Suunta;          // 'D' descending, anything else ascending
};

struct Lajittelukuvaus {
  std::int64_t Varattu1;   // not used by the sort; callers clear them
  std::int64_t Varattu2;
  const char* Tyokansio;   // folder of the work files; null = the working folder
  std::int32_t Tietueen_Pituus;
  Lajitteluavain Avaimet[LAJITTELUAVAIMIA];
};

// Largest work area; it must hold one record of each of the 32 runs.
constexpr int LAJITTELUALUE_ENINTAAN = 65534;
constexpr int LAJITTELUJAKSOJA = 32;

// Codes of Lisaa_Lajiteltava; after any of them the sort is over and its
// work files are gone.
constexpr int LAJITTELU_EI_TYOTIEDOSTOA = -1;
constexpr int LAJITTELU_JAKSO_VAJAA = -2;
constexpr int LAJITTELU_EI_VALITIEDOSTOA = -31;
constexpr int LAJITTELU_VALIKIRJOITUS = -32;
constexpr int LAJITTELU_VALIMAARA = -33;
constexpr int LAJITTELU_EI_UUDELLEENAVAUSTA = -34;

// 0; -1 when the work area or the output record cannot be allocated, or the
// record length and keys do not fit (a key outside the record, fewer than 32
// records in the work area). Makes the key positions 0-based in place. A sort
// left unfinished is ended first.
int Aloita_Lajittelu(Lajittelukuvaus* kuvaus);
// Copies the record (record length bytes); null ends the input. 0 or a
// negative code above.
int Lisaa_Lajiteltava(const void* tietue);
// The next record in key order, valid until the next call; null when all
// have been taken (the work area is freed and the work file removed).
const char* Anna_Seuraava_Lajiteltu();
// Writes the buffer as the run of the index at the end of the work file; the
// next run index, or -2 when the run could not be written whole.
int Kirjoita_Jakso(int jakso);
// Reads the first record of each run and orders the runs by them.
void Aloita_Lomitus();
// Records in the work area (0 when no sort has started).
int Lajittelun_Kapasiteetti();
