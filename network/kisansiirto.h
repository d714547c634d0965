// Race-file transfer: fetching the whole race from another timing PC.
#pragma once
#include <atomic>
#include <cstddef>

#include "platform/types.h"
#include "racedata/tietuemuutokset.h"

// kisaa_vastaanotetaan is in racedata/tietuemuutokset.h.
// Set by the pull command the operator starts, cleared when it ends: a
// "<race>" from a peer is taken only meanwhile, so no peer can push a race
// over this one. Not built yet: no pull, so never set outside tests.
extern std::atomic<bool> kisan_haku_kaynnissa;
// The race being received has another file name than this one (decided when
// the reception starts): the end saves it under a new name.
extern bool kisa_on_uusi;
// The cloud export was on when the reception started and was stopped for it.
extern bool pilvi_oli_paalla;

// Starts receiving a race from its opening message "<race>": the number of
// blocks to expect, or -1 without "<maarat>". The name goes to nimi when given.
// Not built yet: only kept (Rakentamattomat_Sanomat, devices/lukijat.h); -1.
int Aloita_Kisan_Vastaanotto(HWND ikkuna, const char* avaus, char* nimi);

// The file name a received race is kept under: the peer's name without its
// folders and extension, characters other than letters, digits, '-', '_'
// and blanks made '_', then ".dat" ("kisa.dat" when nothing is left). The
// length written (cut to fit the output).
int Kisatiedoston_Nimi(const char* nimi, char* ulos, std::size_t koko);
