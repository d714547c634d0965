// Class order and member lists.
//
// Classes lie in the class table in the order of their creation; lists,
// menus and print runs walk them in class order, by the order number Seqno
// (a class is in use when it is at least 1; on equal numbers the lower index
// wins). A walk over all classes starts with Anna_Ensimmainen_Sarja and calls
// Anna_Seuraava_Sarja until it is back at the first class.
//
// Index lists are arrays of i16 indexes ended by -1 (0xFFFF). A caller's
// competitor list has room for Maximi + 1 entries, a class list for n + 1.
#pragma once
#include <cstdint>

// The class most recently listed by Hae_Sarjan_Kilpailijat; the dialogs that
// act on the current class start from it.
extern std::int16_t valittu_sarja;

// ---- Class order ------------------------------------------------------------------
// The class in use with the lowest order number; n + 1 when no class is in use.
int Anna_Ensimmainen_Sarja();
// The class in use with the highest order number; n + 1 when no class is in use.
int Anna_Viimeinen_Sarja();
// The class in use next in class order; after the last the first. The given
// class itself when no class is in use.
int Anna_Seuraava_Sarja(int sarja);
// The class in use before in class order; before the first the last. The
// given class itself when no class is in use.
int Anna_Edellinen_Sarja(int sarja);
// The first class 1..n with the id; 0 when none.
int Hae_Sarja_Idlla(int id);

// ---- Class lookups and lists ---------------------------------------------------------
// The first class from `alku` to n in use that is a heat of the same event as
// the class (heat-form, same relay flag, same ClassGroup) on the heat level;
// -1 when none, when the class is not heat-form or has no group, or when
// `alku` is above n.
int Etsi_Eran_Sarja(int sarja, int taso, int alku);
// The classes summed into the class, in class order; of the heats of one
// round only the first. A full list (`enintaan` entries) is returned at once
// without the end mark. Returns the count.
int Hae_Ryhman_Sarjat(int sarja, std::int16_t* lista, int enintaan);
// With `maara` 1 or more the caller's first entries, otherwise every class in
// use that passes the class filter (mask and heat-level set); ended by -1 and
// ordered by the class codes. Returns the count.
int Hae_Valitut_Sarjat(std::int16_t* lista, int maski, int maara, const unsigned char* eratasot);
// One more than the larger of the number and the highest ClassGroup in use; at most 255.
int Anna_Uusi_Sarjaryhma(int ryhma);
// The lowest relay group 1..254 that no class in use has; 255 when all are taken.
int Anna_Vapaa_Viestiryhma();
// For a club or athlete total class (type 1 or 2): sets in the bit set (not
// cleared first) the bit of every other class in use summed into it and
// returns their count; 0 for other classes.
int Hae_Liitetyt_Sarjat(int sarja, unsigned char* bitit);

// ---- Member lists ------------------------------------------------------------------
// The members of the class (of a virtual class also those of its set), sorted
// by the order code when it is not 0; keeps the class's complete bit and sets
// valittu_sarja. Returns the count, -1 for a class below 1.
int Hae_Sarjan_Kilpailijat(int sarja, std::int16_t* lista, int jarjestys);
// Sorts the list by the three keys, the first deciding first (a stable sort
// by the third, then the second, then the first); a key 0 is skipped.
void Jarjesta_Avaimilla(const std::int16_t* avaimet, std::int16_t* lista, int n);
// Sets the class's drawn flag; a flag newly set is counted, marked and shared
// as a class change.
void Merkitse_Arvotuksi(int sarja);
// Sets status bits of the class's first flag word, counted and shared as a
// class change when any of them was not set yet.
void Merkitse_Sarjan_Lippu(int sarja, std::uint32_t lippu);
// Clears status bits of the class's first flag word, counted and shared as a
// class change when any of them was set; true then.
bool Poista_Sarjan_Lippu(int sarja, std::uint32_t lippu);
// Appends the class's members to the list from the place on and ends it with
// -1; keeps the complete bit without raising the change counter. Returns the
// new length.
int Lisaa_Sarjan_Kilpailijat(int paikka, int sarja, std::int16_t* lista);
// Every slot below the high-water mark whose ClassID is the class, nothing
// else touched; -1 at the end. Returns the count.
int Hae_Sarjan_Omat_Kilpailijat(int sarja, std::int16_t* lista);
// Every slot in use whose class is in the class list (ended by 0 or below);
// -1 at the end. Returns the count.
int Hae_Sarjojen_Kilpailijat(const std::int16_t* sarjalista, std::int16_t* lista);
// Every slot in use in a FIS class not limited, of record type 1, with the
// codex; -1 at the end. Returns the count and sets *tarkistamatta to the
// number of them not yet FIS-checked (status bit 20); a codex below 1 gives
// -1 and 0.
int Hae_Codexin_Kilpailijat(int codex, std::int16_t* lista, int* tarkistamatta);
