// The dialog that currently receives the numbers and tags read by readers
// (mass entry MASSAILMO, entry by tags TAGI_ILMO, the licence dialog and
// others); null when none is open. It gets WM_COMMAND with 896 in the low
// word, the kind of read in the high word, and lParam a heap copy of the read
// (Varaa_Muisti), which the dialog always frees, whatever the kind. A read
// still queued when the dialog goes is freed by the window layer.
#pragma once
#include <atomic>

#include "platform/types.h"

// Read by the reader threads, so shared as an atomic.
extern std::atomic<HWND> tunnisteikkuna;

constexpr WORD TUNNISTEIKKUNAN_KOMENTO = 896;
// Kinds of read in the high word.
constexpr WORD LUKIJAKOODI_EMIT = 1;       // a whole Emit card frame
constexpr WORD LUKIJAKOODI_ECB = 2;        // an ECB reader line (or its code)
constexpr WORD LUKIJAKOODI_RAPORTTI = 4;   // a binary tag report
constexpr WORD LUKIJAKOODI_TEKSTI = 5;     // a plain tag text
constexpr WORD LUKIJAKOODI_ELITE = 6;      // an Elite reader line
constexpr WORD LUKIJAKOODI_TEKSTI2 = 8;    // a plain tag text of another reader

constexpr WPARAM TUNNISTEIKKUNAN_KOODI = 5u << 16 | 896u;

// Makes the dialog the receiver of reads (null: none). Also makes sure a read
// posted to a dialog that closes before taking it is freed.
void Aseta_Tunnisteikkuna(HWND dialogi);

// A closing dialog lets go of the reads; one opened in its place keeps them.
void Luovu_Tunnisteikkunasta(HWND dialogi);

// The code to the open dialog as a heap copy it frees, by a posted message
// (any thread may call it). False when no dialog is open or the open one is
// closing, and the caller times the code itself.
bool Tunnisteikkunaan(const char* koodi, WPARAM komento = TUNNISTEIKKUNAN_KOODI);

// Turns a read of command 896 into the tag code an entry dialog puts into its
// tag field: kind 1 the card number, 2 the ECB code, 4 the first tag of the
// report, 6 the tag of an Elite tag read, 5 and 8 the text itself. With
// `leikkaa` the code is cut by [Oletus] Tunnistinalkupositio and
// Tunnistinpituus (when that is not 0), within the code read. The length of
// the code written into `koodi` (NUL-terminated, at most koko - 1
// characters); 0 for another kind or a read that gives no code.
int Pura_Lukijan_Koodi(WORD laji, const char* luettu, bool leikkaa, char* koodi, int koko);

// The decoding lives with the readers, which register it at start-up;
// without it only the plain texts (kinds 5 and 8) and a bare ECB code give a
// code. Gives the one registered before (a test puts it back).
using Lukijan_Koodin_Purkaja = int (*)(WORD laji, const char* luettu, bool leikkaa, char* koodi, int koko);
Lukijan_Koodin_Purkaja Rekisteroi_Lukijan_Koodin_Purkaja(Lukijan_Koodin_Purkaja purkaja);
