// Class choosers: class drop-downs in class order, the last class used and
// the member sets of virtual classes.
#pragma once
#include "platform/types.h"

// The class last chosen in the program (0 = none); the class dialogs open on it.
extern int viimeisin_sarja;

// Fills the combo with the code texts of the classes in class order (item data
// the class index), with "(ei)" of data 0 first when sarja is 0, and selects
// the class (the first item when it is not there). Returns the item count.
int Tayta_Sarjavalinta(HWND yhdistelma, int sarja, int suodatin, int eratasot);
// Non-zero when the competitor is a member of the virtual class.
int Kuuluu_Virtuaalisarjaan(int sarja, int karsina);
