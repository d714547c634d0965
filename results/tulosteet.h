// Printed result lists through the print sink (page headers: results/sivuotsikot.h).
#pragma once
#include <cstdint>
#include "platform/types.h"
#include "racedata/koodit.h"
#include "results/sarjan_tulosteet.h"

// [Tulostus] Rivimalli and HISTORIA: the printed row model and the history
// setting of result lists. (Read with the printing settings, not built yet.)
extern int tulostuksen_rivimalli;
extern int tulostuksen_historia;
// "Sakolliset ajat" of the extended printouts: the finish row of the splits
// rows adds the penalties of time-and-penalty classes. Held in memory, on at
// start-up.
extern bool sakolliset_ajat;

// The result line models, the columns of the result sheet (codes are the
// column characters) and the extra-row kinds, each with the name the settings
// and the lists show; the order decides which name a prefix finds first.
extern const Koodinimi Tulosrivien_Mallit[];
extern const Koodinimi Tulosliuskan_Sarakkeet[];
extern const Koodinimi Lisarivien_Lajit[];

// Fill a combo box with the extra-row kinds, the line models and the
// columns, the codes as item data, and select the current code. A code not
// among them selects the first row, of the columns "Loppunopeus". The number
// of items.
int Tayta_Lisarivivalinta(HWND yhdistelma, int laji);
int Tayta_Rivimallivalinta(HWND yhdistelma, int malli);
int Tayta_Sarakevalinta(HWND yhdistelma, int sarake);
