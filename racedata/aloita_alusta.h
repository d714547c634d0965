// Emptying the race: every competitor, the time list and the time records go;
// the classes stay for a new race with the same classes or are cleared too.
#pragma once
#include <string>

#include "platform/types.h"

// The folder of the section's key Kansio (default the working folder) with a
// final separator.
std::string Kansio_Asetuksesta(const char* osio);
// The folder of race files, [Oletus] Kansio; the main window's title while
// the race has no file.
inline std::string Kisakansio() { return Kansio_Asetuksesta("Oletus"); }

// A race is loaded: the competitor table has been used or there are at least
// two classes. Another race is opened only after this one is emptied.
bool Kisa_Ladattu();

// Empties the race. Only with a window, and only when the race has classes,
// is the operator asked whether the classes stay. The class count n when
// they stay, 0 when they were cleared (and the change counter and both save
// marks are 0 again).
int Poista_Kaikki_Kilpailijat(HWND ikkuna);
