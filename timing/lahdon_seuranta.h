// The start-follow list STARTIT (the starters due in the next minutes,
// coloured by start lane), the list of coming starters and the starter line
// that other lists share.
#pragma once
#include <cstdint>

#include "platform/types.h"

// Controls of the template STARTIT.
constexpr int STARTIT_PAIVITA = 1;      // "&Päivitä nyt"
constexpr int STARTIT_LOPETA = 2;       // "&Lopeta"
constexpr int STARTIT_LISTA = 1087;     // the rows, owner-drawn, sorted by text
constexpr int STARTIT_FONTTI = 1131;
// The refresh timer of the window.
constexpr UINT_PTR STARTIT_AJASTIN = 1;
// The main-menu command that opens and closes the list; a non-zero lParam only closes.
constexpr WORD KOMENTO_LAHDON_SEURANTA = 40008;
// Title when nobody starts within the look-ahead.
inline constexpr const char* EI_LAHTIJAA = "Lähtijää ei löydy";

// The open list; null when closed.
extern HWND lahdon_seuranta;

INT_PTR DlgStartit(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);

// Fills the list with the starters between now and now + [Lähtö] Odotus and
// sets the title. Changes no race data. The number of rows.
int Paivita_Lahdon_Seuranta(HWND dialogi);

// The coming starters by ascending start (a later slot before an earlier one
// of the same start): at most n slots into ulos, ended by -1 (ulos holds
// n + 1). sarja > 0 keeps to that class; vain_tulevat skips those with a
// result, without a final result or starting before alkaen. The count.
int Tulevat_Lahtijat(int n, int sarja, std::int32_t alkaen, std::int16_t* ulos, int vain_tulevat);

// Room Lahtijarivi needs, NUL included.
constexpr int LAHTIJARIVI_KOKO = 128;
// One starter line: the status or the start time, order number and bib,
// then the class code, the name and the club as asked. The length.
int Lahtijarivi(char* teksti, int karsina, std::int32_t aika, int jarjestys, int seuralla, int sarjalla);

// The template (resources).
void Rekisteroi_Lahdon_Seurannan_Dialogi();
