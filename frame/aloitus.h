// The start-up dialog ALOITUS: every way to get a race in hand at start-up
// (and on command 40470).
#pragma once
#include "platform/types.h"

// Controls of ALOITUS.
constexpr int ALOITUS_SULJE = 1;
constexpr int ALOITUS_NAYTA_AINA = 1665;
constexpr int ALOITUS_JATKA = 1650;
constexpr int ALOITUS_TIEDOSTO = 1971;
constexpr int ALOITUS_VERKKO = 1969;
constexpr int ALOITUS_UUSI = 1970;
constexpr int ALOITUS_LAJI = 1972;
constexpr int ALOITUS_LAJIN_OTSIKKO = 1458;
constexpr int ALOITUS_AIEMPI = 1973;
constexpr int ALOITUS_AIEMMAT = 1974;
constexpr int ALOITUS_KELLOLAITTEET = 1975;
constexpr int ALOITUS_VALITALLETUS = 1976;
constexpr int ALOITUS_PALAUTUS = 1977;
constexpr int ALOITUS_LIVE = 1978;
constexpr int ALOITUS_TIEDOSTOVALIKKO = 1979;
// Internal: opens the file named in ALOITUS_TIEDOSTO.
constexpr WORD ALOITUS_AVAA = 371;

INT_PTR DlgAloitus(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);

// The templates ALOITUS and VANHAT_KISAT.
void Rekisteroi_Aloitusdialogit();
