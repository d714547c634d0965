// The "Yksilösarjat" (1428) and "Joukkueet" (1463) check boxes of the class
// choosers and the class check-box grid they decide.
#pragma once
#include "platform/types.h"

// Sets the two check boxes from the class-kind choice (sarjalajien_valinta)
// and builds the grid of class boxes at the placeholder 3200 (columns,
// at most `enintaan` boxes, `valittu` the boxes' initial state) with the base
// mask plus 2 when individual classes are hidden and plus 36 when team
// classes are hidden. The boxes made, as Luo_Sarjojen_Valintaruudut gives.
// (Not built yet: the rest of the web-output services; this does what the
// class choosers need.)
int Aseta_Yksilo_Joukkue_Valinnat(HWND dialogi, int sarakkeita, int enintaan, int valittu, int perusmaski);
// Reads the two check boxes back into the class-kind choice, destroys the
// grid's boxes and builds it again with the new mask. The boxes made.
// (Not built yet: as above.)
int Lue_Yksilo_Joukkue_Valinnat(HWND dialogi, int sarakkeita, int enintaan, int valittu, int perusmaski);
// The grid's mask from the base mask and the class-kind choice.
int Sarjalajien_Maski(int perusmaski);
// The two check boxes from the class-kind choice, and back into it.
void Nayta_Sarjalajien_Valinta(HWND dialogi);
void Lue_Sarjalajien_Valinta(HWND dialogi);
