// The two repair dialogs for a run of times paired one place off:
// PELVO_KORJAUS (finish times: a time missed or recorded twice, an athlete
// missed or credited in error) and KAMMI_KORJAUS (start times moved one start
// slot after a starter's blunder). Both work on a list of time rows and change
// the competitors only through "Hyväksy", for the rows then selected.
#pragma once
#include <cstdint>

#include "platform/types.h"
#include "timing/ajankeruu.h"

// Controls of both templates (the bib field and the athlete buttons are in
// PELVO_KORJAUS only, the start-slot buttons in KAMMI_KORJAUS only).
constexpr int KORJAUS_VALMIS = 1;              // "&Valmis"
constexpr int KORJAUS_AIKA = 104;              // the time of a time operation
constexpr int KORJAUS_LISTA = 1117;            // the rows, sorted, extended selection
constexpr int KORJAUS_TILA = 1197;             // the status line
constexpr int KORJAUS_HYVAKSY = 1580;          // "Hyväksy"
constexpr int KORJAUS_AIKA_ENSIN = 3045;       // first time, whole seconds
constexpr int KORJAUS_NUMERO_ENSIN = 3046;
constexpr int KORJAUS_AIKA_VIIMEINEN = 3047;
constexpr int KORJAUS_NUMERO_VIIMEINEN = 3048;
constexpr int KORJAUS_NUMERO = 3049;           // "Numero:"
constexpr int KORJAUS_NUMEROVALI = 3050;       // "&Nroväli"
constexpr int KORJAUS_AIKAVALI = 3051;         // "&Poimi ajan mukaan"
constexpr int KORJAUS_KAIKKI = 3052;           // "&Kaikki valitaan"
constexpr int KORJAUS_POISTA_RIVI = 3053;      // "&Poista valittu listalta"
constexpr int KORJAUS_KESKIARVO = 3054;        // "&Laske keskiarvo"
constexpr int KORJAUS_AIKA_POIS = 3055;        // "Aika pois"
constexpr int KORJAUS_AIKA_LISAA = 3056;       // "&Aika lisätään"
constexpr int KORJAUS_URHEILIJA_LISAA = 3057;  // "&Urheilija lisää"
constexpr int KORJAUS_URHEILIJA_POIS = 3058;   // "Urheilija &pois"
constexpr int KORJAUS_VIIMEISEKSI = 3059;      // "Valittu &listan viimeiseksi"
constexpr int KORJAUS_ENSIMMAISEKSI = 3060;    // "Valittu listan &ensimmäiseksi"
constexpr int KORJAUS_AIKAISTA = 3061;         // a start given at the previous start's time
constexpr int KORJAUS_MYOHASTA = 3062;         // a late start
constexpr int KORJAUS_OTA_AIKA = 3063;         // "Ota valittu aika"
constexpr int KORJAUS_MUUTA_AIKA = 3064;       // "&Muuta valitun aika ylläolevaksi"

INT_PTR DlgPelvoKorjaus(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgKammiKorjaus(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);

// The templates (resources).
void Rekisteroi_Aikapuutedialogit();
