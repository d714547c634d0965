// Tag codes handed over as a text file: a line per athlete with a key and
// up to two codes ("12;A1B2C3;D4"), fields split at the import definition's
// delimiter (';' without one). The key is the bib, or a sticker number that
// is already stored as one of the athlete's codes; the two codes of each
// athlete found are replaced (a missing code clears its field). Each change
// marks the athlete changed and, while records are shared, goes to the
// other PCs.
#pragma once

#include "platform/types.h"

// By bib. A bib found in several classes makes the operator choose the class
// (SARJA_VALINTA); the class chosen holds for the rest of the file, "(ei)"
// lets this line change every class and asks again, cancelling lets every
// class be changed for the rest of the file. Every further athlete changed by
// one line is told ("Tämäkin päivitetty"). The lines used (a bib of 1 or
// more), or -1 when the file is missing ("Tiedosto puuttuu/ei löydy").
int Tuo_Tunnisteet_Numeroittain(HWND ikkuna, const char* polku);

// By sticker number: the athletes whose Tag or Transponder2 holds the
// number. An athlete is changed once: a new code that is the sticker of a
// later line leaves it alone. The athletes changed, or -1 as above.
int Tuo_Tunnisteet_Tarranumeroittain(HWND ikkuna, const char* polku);
