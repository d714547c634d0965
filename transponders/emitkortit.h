// Emit punch cards: the card frames of the Emit 250 reader and its reader
// thread, the card list shared with the course and unloading windows, and
// the relay changeovers a team's card gives.
//
// The card list keeps one record per card number, newest first, for the
// whole program run (the card readers add to it, the course window, the
// unloading window and the punch file read it). Released records wait in a
// free list and are reused before the heap.
//
// The card list, the last card number and the repeat window are guarded by
// one lock; every other piece of race data (competitors, the time list, the
// unloading window) is touched only on the user-interface thread, to which
// the reader thread hands each card over. A card is stored whole with
// Talleta_Emitkortti and read as a copy (Kopioi_Emitkortti). A pointer from
// Hae_Tai_Luo_Emitkortti is not covered by the lock: use it only on the
// user-interface thread and only until the list is emptied (its record then
// goes to the free list and may come back as another card); an edited card
// is stored back whole with Talleta_Emitkortti, so that a card kept at that
// moment cannot mix its punches with the edit.
#pragma once
#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/types.h"

constexpr int EMIT_KEHYS = 217;        // a card frame as the reader sends it
constexpr int EMIT_LUETTAVAT = 160;    // the header and the punches: the least a frame must hold
constexpr int EMIT_LEIMOJA = 50;
constexpr int EMIT_MAALIKOODI = 250;   // the card's own finish punch
constexpr unsigned char EMIT_XOR = 0xDF;  // every byte on the wire is the data byte XOR this
constexpr int EMIT_KORTTIRUUTU = 1210;    // the card box of the unloading window
// A reading to the tag window: WM_COMMAND with this in the low word and the
// kind in the high word; lParam a heap block (Varaa_Muisti) the window frees.
constexpr WORD TUNNISTEIKKUNAN_LUKEMA = 896;
constexpr WORD LUKEMA_EMITKORTTI = 1;  // a whole card frame and a NUL
constexpr WORD LUKEMA_ECB_NUMERO = 2;  // the N text of an ECB line

struct Emitleima {
  std::uint8_t koodi;   // control code
  std::uint16_t aika;   // seconds from the card's zero
};

struct Emitkortti {
  Emitkortti* seuraava;
  std::int32_t numero;  // 24 bits used
  Emitleima leimat[EMIT_LEIMOJA];
};

// The unloading window (none when closed); its card box is refilled on the
// user-interface thread after each card kept.
extern std::atomic<HWND> emit_purkuikkuna;

// Start-up: no unloading window, the card list emptied and its records
// freed with the free list, the counts 0, no last card, the repeat window
// 5 ms.
void Nollaa_ECB_Tila();

// Thread procedure of an "Emit, 250-lukija" port (the parameter points to the
// port index): reads the serial port until its stop event, its state below 1
// or a failing read, then closes the port. The last system error.
DWORD Lue_Emitkortti_saie(void* portti);

// The reader's bytes into card frames in the port's buffer, from the fill
// left by the previous call; each whole frame is handled (or goes to the tag
// window) at once. The new fill. A buffer without room for a frame is left
// alone.
std::uint16_t Kehysta_Emit_Tavut(int portti, const char* tavut, int n, std::uint16_t taytto);

// The card number of a decoded frame (bytes 2 to 4); with tunniste its
// decimal text packed as a 10-byte tag code.
int Emit_Kortin_Numero(const unsigned char* kehys, unsigned char* tunniste);

// The stored card of the number, or a new zeroed one at the head of the list
// (from the free list first); null without memory. User-interface thread
// only (see above).
Emitkortti* Hae_Tai_Luo_Emitkortti(std::int32_t numero);
// Stores the card's number and punches under its number (a new record
// when the number is not stored yet); false when no memory.
bool Talleta_Emitkortti(const Emitkortti& kortti);
// A copy of the stored card of that number (its link cleared); false when
// there is none. A null copy only asks whether the card is stored.
bool Kopioi_Emitkortti(std::int32_t numero, Emitkortti* kopio);
// The card numbers of the list, newest first.
std::vector<std::int32_t> Emitkorttien_Numerot();
// Moves every stored card to the free list.
void Tyhjenna_Emitkortit();
// Number of cards put at the head of the list since start-up (a reused
// record counts too).
int Emitkortteja_Luotu();
// The card number last processed from a 250 reader (0 none).
std::int32_t Viimeisin_Emitkortti();

// Refills a combo box with the stored card numbers ("%d", item data the
// number) and selects the card chosen before, when it is still stored, else
// the first; the number of cards.
int Tayta_Emitkorttivalinta(HWND dialogi, int tunnus);

// The relay team's card gives its legs' changeovers: member k ends leg k at
// punch k's time plus the base (the team's start for result kind 0, T minus
// the finish punch for kinds 1 and 2). Legs without a member are skipped; the
// legs end at the card's first punch without a time and its 50th punch; a
// split point is announced when the class has one for the leg. User-interface thread. The member count;
// -1 without members, 0 for another result kind.
int Kirjaa_Viestin_Vaihdot_Kortilta(int joukkue, int sarja, const Emitkortti& kortti, std::int32_t aika,
                                    std::int32_t maaliaika);
