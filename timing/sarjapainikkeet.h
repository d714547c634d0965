// The grid of class buttons of the start dialogs.
#pragma once
#include "platform/types.h"

// Replaces the template control by one auto check button per shown class
// (id template + class, text the class code), per_rivi a row, stopping at a
// row's end once enintaan are made. The mass-start selection shows classes
// by the class-kind choice, the sprint selection heat classes from
// "Alkuerä" up; mass-start classes always. Completed classes only with
// kaikki (Backyard Ultra always). The number of buttons, -1 when a button
// could not be made.
int Luo_Sarjapainikkeet(HWND dialogi, int malli_id, int per_rivi, int enintaan, int valittu, int sprintti,
                        int kaikki);
