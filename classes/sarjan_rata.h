// The class sheet's page "Rata/reitti": the class's punch-card course from
// the settings section [RADAT] and how its Emit result is formed.
#pragma once
#include "platform/types.h"

// Controls of the page (template SARJAN_RATA).
enum : int {
  RATA_KUNTO = 2399,     // radio: Emit result kind 0
  RATA_KISA = 2400,      // radio: kind 1
  RATA_MC = 2401,        // radio: kind 2
  RATA_VALINTA = 1311,   // combo "Valittu rata:"
  RATA_VAIHDA = 2398,    // button "&Vaihda"
  RATA_RASTIT = 2393,    // list: the controls of the course shown
};

// The course's controls into a list box (dialog, list id, course name); the
// number of controls. The card readers register theirs at start-up; without
// it the page's list stays empty.
using Radan_Rastien_Tayttaja = int (*)(HWND dialogi, int lista, const char* nimi);
void Rekisteroi_Radan_Rastit(Radan_Rastien_Tayttaja tayttaja);
