// The class picker of the draws, the heat list row and the moves of listed
// competitors into heat classes, shared by the draw and heat dialogs.
//
// Class lists of the picker hold u16 class indexes with room for every class
// plus two entries: on entry the classes to tick, ended by an entry of 0 or
// below; on accept the chosen classes in display order, ended by 0xFFFF.
#pragma once
#include <cstdint>

#include "platform/types.h"

// Time and place of a competitor that has none.
constexpr std::int32_t ERA_EI_AIKAA = 86400001;
constexpr int ERA_EI_SIJAA = 9999;
// At most this many competitors of a heat class get lanes from the earlier round.
constexpr int ERAN_RIVEJA_ENINTAAN = 97;

// VALINTA_BOXIT for the draws; parameter the caller's class list. Ends with
// the number of chosen classes, 0 for "&Paluu ilman valintaa".
INT_PTR DlgValintaBoxitArvonta(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);

// The heat list row of the competitor (NUL-ended): "%2d:" with a heat place
// above 0, then the result and rank, the status, or the lane; bib, name and
// with seura "; " and the club. The length.
int Erarivi_Tekstiksi(char* teksti, int kilpailija, int sija, int seura);

// The row of the list box whose competitor has Rank == sija; -1 none, -2 when
// a row without a competitor (negative item data) comes first. *aika gets
// that competitor's Totaltime, else 86 400 001.
int Etsi_Sijalla_Listasta(HWND dialogi, int lista, int sija, std::int32_t* aika);

// Copies the competitor of the row into the heat class: bib its own with
// numeropohja below 1, else numeropohja - 1 + Rank. With poista the row
// leaves the list; with tyhjenna_tunnisteet the source's transponder codes
// are blanked after a copy. The new slot; -1 no competitor on the row, -2
// the name is already in the heat class, -3 the copy failed.
int Siirra_Listan_Kilpailija_Sarjaan(HWND dialogi, int lista, int erasarja, int rivi, int numeropohja, int poista,
                                     int tyhjenna_tunnisteet);

// Lanes 1, 2, ... of the heat class's competitors (at most 97) by their place,
// then time in the earlier round of the heat group (semi-finals for a final,
// else first heats; the qualification gives the time). The rows handled.
int Jarjesta_Aiempien_Erien_Mukaan(int sarja, int taso);
