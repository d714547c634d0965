// Moving a split point to a corrected distance in several classes, relay
// teams' splits from their legs, the point-choice dialog of the boards and
// the stream, and draw groups of relay teams from their names.
#pragma once
#include <cstdint>

#include "platform/types.h"

// Controls of VALIAIKAMUUTOS. The class boxes are VM_SARJARUUTU + class index.
constexpr int VM_SARJARUUTU = 3200;
constexpr int VM_PISTE = 1137;
constexpr int VM_MATKA = 1759;
constexpr int VM_MAARA = 1760;
constexpr int VM_VIESTI = 1142;
constexpr int VM_KAIKKI = 1174;
constexpr int VM_POISTA_MERKKAUS = 179;
constexpr int VM_VAIHDA = 1758;
constexpr int VM_VIESTIN_VALIAJAT = 3;
constexpr int VM_RUUTUJA_RIVILLA = 5;
constexpr int VM_RUUTUJA_ENINTAAN = 100;

// Controls of VALINTA_BOXIT_VALIAJAT: the buttons are VB_PAINIKE + index.
constexpr int VB_PAINIKE = 14400;
constexpr int VB_VALITSE_KAIKKI = 1174;
constexpr int VB_POISTA_JOKAINEN = 179;
// The point-choice array: 48 entries; unused ones after a choice hold this.
constexpr int VB_VALINTOJA = 48;
constexpr std::int32_t VB_EI_VALINTAA = 1000000;

// Dialog procedure of VALIAIKAMUUTOS; the parameter is the class checked at the start.
INT_PTR DlgValiaikamuutos(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// Sets the team's 'V' records from its legs' splits, with each changeover
// at the sum of the legs' class distances; the number of records set.
int Laske_Viestin_Valiajat(int joukkue, int sarja);
// Dialog procedure of VALINTA_BOXIT_VALIAJAT; the parameter is the
// point-choice array (std::int32_t[48]): class indexes ended by a value
// below 1 in, the chosen distances (999 999 the finish) out. The number chosen.
INT_PTR DlgValintaBoxitValiajat(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// Menu command: relay teams' draw groups from the digit ending their names;
// the number of teams given a group.
LRESULT Arvontaryhma_Joukkueen_Nimesta(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
// The draw group that a team name gives: d for a name ending in digit d
// (1 gives 1, 2..9 give d + 1), 0 for none.
int Arvontaryhma_Nimesta(const char* nimi, int pituus);

// Registers the templates VALIAIKAMUUTOS and VALINTA_BOXIT_VALIAJAT.
void Rekisteroi_Valiaikamuutosdialogit();
