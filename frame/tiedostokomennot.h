// File commands of the main menu: saving the race under a name, opening a
// race file, reopening the last race, starting a new race, and reading
// entries from e-mail and CSV files. The handlers are declared with the
// other command handlers in frame/komennot.h.
#pragma once
#include "frame/komennot.h"

// Menu items that the file commands change.
constexpr UINT KOMENTO_KISATIEDOSTON_LUKU = 1018;
constexpr UINT KOMENTO_UUSI_KILPAILU = 1086;
constexpr UINT KOMENTO_VIIMEKSI_AVATTU = 3010;
constexpr UINT KOMENTO_VIIMEKSI_TALLENNETTU = 3012;
