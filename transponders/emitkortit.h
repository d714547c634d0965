// The stored Emit cards: one record per card number, newest first, kept for
// the whole program run (the card readers add to it, the course window, the
// unloading window and the punch file read it). Released records wait in a
// free list and are reused before the heap.
//
// The links and the punches are changed only under the list's own lock:
// a card reader's thread stores a card whole with Talleta_Emitkortti, and the
// user-interface thread reads copies (Kopioi_Emitkortti). A pointer from
// Hae_Tai_Luo_Emitkortti is not covered by the lock: use it only on the
// user-interface thread and only until the list is emptied (its record then
// goes to the free list and may come back as another card); an edited card
// is stored back whole with Talleta_Emitkortti, so that a reader storing the
// same card at that moment cannot mix its punches with the edit.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/types.h"

constexpr int EMIT_LEIMOJA = 50;
// The code of the card's own finish punch.
constexpr std::uint8_t EMIT_MAALILEIMA = 250;

struct Emitleima {
  std::uint8_t koodi;  // control code
  std::uint16_t aika;  // whole seconds from the card's zero
};

struct Emitkortti {
  Emitkortti* seuraava;
  std::int32_t numero;  // 24 bits used
  Emitleima leimat[EMIT_LEIMOJA];
};

// The stored card of that number, or a new zeroed one at the head of the
// list; null when no memory. User-interface thread only (see above).
Emitkortti* Hae_Tai_Luo_Emitkortti(std::int32_t numero);
// Stores the card's number and punches under its number (a new record
// when the number is not stored yet); false when no memory.
bool Talleta_Emitkortti(const Emitkortti& kortti);
// A copy of the stored card of that number (its link cleared); false when
// there is none.
bool Kopioi_Emitkortti(std::int32_t numero, Emitkortti* kopio);
// The numbers of the stored cards, newest first.
std::vector<std::int32_t> Emitkorttien_Numerot();
// Moves every stored card to the free list.
void Tyhjenna_Emitkortit();

// Refills a combo box with the stored card numbers ("%d", item data the
// number) and selects the first; the number of cards.
int Tayta_Emitkorttivalinta(HWND dialogi, int tunnus);
