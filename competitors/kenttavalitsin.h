// The field chooser: a combo box of the competitor fields that settings
// pages and layout dialogs offer as sort keys and columns.
#pragma once
#include "platform/types.h"

// Empties the combo box `id` of the dialog and adds, each with its field
// number as item data: the competitor fields of the field table (with
// `sarjakentat` the class fields too), with `laskennalliset` the computed
// columns 200-239, then " -ei mitään-" (0), and with `saannot` the four
// tie-break rules. Selects the item of |kentta|. The fields added + 1, + 4
// with the rules.
int Tayta_Kenttavalitsin(HWND dialogi, int id, int kentta, bool laskennalliset, bool saannot, bool sarjakentat);
