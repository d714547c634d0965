// The HTML line layout dialog HTMLRIVIN_PARAMETRIT and the column look dialog
// HTMLKENTAN_PARAMETRIT opened from it.
#pragma once
#include "platform/types.h"

struct Rivimalli;

// Controls of HTMLRIVIN_PARAMETRIT; the page keys use the RIVIMALLI_ controls.
constexpr int HRP_SARAKKEET = 2501;   // the layout's columns, item data the slot
constexpr int HRP_KENTAT = 2502;      // available fields, item data the field number
constexpr int HRP_LISAA = 2503;       // "&Lisää valittu"
constexpr int HRP_POISTA = 2504;      // "&Poista tämä"
constexpr int HRP_YLOS = 2505;
constexpr int HRP_ALAS = 2506;
constexpr int HRP_ULKOASU = 2507;     // "&Kentän ulkoasun määritys"
constexpr int HRP_TALLETA = 2508;     // "&Talleta muutokset"
constexpr int HRP_NAYTA = 2509;       // "&Näytä rivi"
constexpr int HRP_OTSIKKORIVI = 2510; // the preview's heading line
constexpr int HRP_YLA_SELAA = 2511;
constexpr int HRP_ALA_SELAA = 2512;
constexpr int HRP_SARJA_ALA_SELAA = 2513;
constexpr int HRP_TYYLI_SELAA = 2514;
constexpr int HRP_META_SELAA = 2515;
constexpr int HRP_ARKISTO = 2516;     // "&Käytä arkistoa"
constexpr int HRP_MALLIRIVI = 2517;  // the preview's sample line
// "&Valmis" is IDOK.

// Controls of HTMLKENTAN_PARAMETRIT.
constexpr int HKP_KUVAUS = 2531;
constexpr int HKP_OTSIKKO = 2532;
constexpr int HKP_LUOKKA = 2533;      // "Sarakkeen tyyliluokka"
constexpr int HKP_LEVEYS = 2534;      // percent
constexpr int HKP_VASEN = 2535;       // alignment radios L, M, R, '_', A
constexpr int HKP_KESKITETTY = 2536;
constexpr int HKP_OIKEA = 2537;
constexpr int HKP_EI_MAARITETA = 2538;
constexpr int HKP_ALLE = 2539;
constexpr int HKP_NOLLAT = 2540;      // "Nollat tyhjinä"
constexpr int HKP_VIIVAT = 2541;      // "Tyhjät viivana"
constexpr int HKP_OSUUS = 2542;
constexpr int HKP_RIVI = 2543;        // "Rivi (1-10)"
constexpr int HKP_SARAKE = 2544;      // "Sarake (1-16)"
constexpr int HKP_LISAMAAREET = 2545; // "Yhdistelmäsarakkeen lisämääreet"
// "&Hyväksy" is IDOK, "&Ohita muutokset" IDCANCEL.

// Controls of HTMLKENTAN_LISAPARAT; the option boxes are HKL_BITTI + bit.
constexpr int HKL_OTSIKKO = 2551;
constexpr int HKL_BITTI = 2560;       // 2560..2567: option bits 0..7
constexpr int HKL_KIERROKSIA = 2552;  // "Näytä vain" n "kierrosaikaa, 0 = kaikki"
constexpr int HKL_ENIMET = 2553;      // "Nimet käytössä"
constexpr int HKL_ETAPPINIMET = 2554; // "&Nimet etapeille"
// "&Hyväksy" is IDOK, "&Ohita muutokset" IDCANCEL.

// The layout being edited while HTMLRIVIN_PARAMETRIT is open.
extern Rivimalli html_rivimalli;

// The settings section of a layout kind code (and online list index) into
// `osio` (32 bytes); with a dialog also its caption. The name's length.
int Rivimallin_Osio(HWND dialogi, int laji, int indeksi, char* osio);

// Dialog procedure; parameter: the layout's kind code in the high word, its
// index (the online list slot) in the low word.
INT_PTR DlgHtmlrivinParametrit(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// The look of the layout's current column; parameter the layout. Ends with 31
// when accepted, 0 when cancelled.
INT_PTR DlgHtmlkentanParametrit(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// The details of a combined column (the current one); same parameter and end.
INT_PTR DlgHtmlkentanLisaparat(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// The Hyrox breakdown, the stage names and the archive of own layouts: not
// available yet, each only closes.
INT_PTR DlgHtmlkenttaHyrox(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgEtappinimet(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgOmatHtmlmallit(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);

void Rekisteroi_Htmlrivin_Dialogit();
