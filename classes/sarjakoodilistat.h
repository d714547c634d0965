// Code lists of the class record shown in combo boxes. Only the sport
// families are built yet.
#pragma once
#include "platform/types.h"

// Fills the combo box with the sport families (the code as item data) and
// selects the family of the code, "Maastohiihto" when none has it. The
// number of rows added.
int Tayta_Lajit(HWND yhdistelma, int laji);
