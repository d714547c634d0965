// FIS live resend of times between bib and time limits (FIS_UUSILAHETYS).
#pragma once
#include "platform/types.h"

// Controls of FIS_UUSILAHETYS.
constexpr int FISU_TOTEUTUNEET = 1501;   // "Actual start times"
constexpr int FISU_KAIKKI_LAHDOT = 1502; // "All start times"
constexpr int FISU_VALIAJAT = 1503;      // "Intermediate times"
constexpr int FISU_MAALIT = 1504;        // "Finishing times"
constexpr int FISU_EI_DNS = 1505;        // "Drop DNS"
constexpr int FISU_EKA_NUMERO = 1506;
constexpr int FISU_VIIM_NUMERO = 1507;
constexpr int FISU_EKA_AIKA = 1508;
constexpr int FISU_VIIM_AIKA = 1509;
constexpr int FISU_LISTA = 1510;
constexpr int FISU_HAE = 1511;           // "&Fetch times between limits"
constexpr int FISU_LAHETA = 1512;        // "&Send times to FIS-live"
constexpr int FISU_VALITSE_KAIKKI = 1513;
constexpr int FISU_POISTA_VALINNAT = 1514;
constexpr int FISU_VALITUT = 1515;       // "&Only selected times to FIS-live"
constexpr int FISU_POISTA = 1516;        // "&Kill selected times from list"
constexpr int FISU_VIIVEELLA = 1517;     // "Send times using delay"
constexpr int FISU_VIIVE = 1518;         // seconds between blocks
constexpr int FISU_TAKAISIN = 1519;      // "&Back to business"
constexpr int FISU_TILA = 1520;
// The split-point buttons take the place of this one ("Malli"), ids up from it.
constexpr int FISU_PISTEET = 1530;
// The timer between the blocks of a delayed send.
constexpr UINT_PTR FISU_VIIVEAJASTIN = 1;
// Rows sent without asking first.
constexpr int FISU_KYSYMATTA = 20;
// Rows of one block of a delayed send.
constexpr int FISU_LOHKO = 10;

// Opened modally from the monitor; lParam is the side (1 right, 0 left).
INT_PTR DlgFisUusilahetys(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// The event of row `rivi` of list box `lista` into `puskuri`
// (FIS_ELEMENTIN_KOKO bytes); its length, 0 when the row gives none.
int Tee_Fis_Uusintatapahtuma(HWND dialogi, char* puskuri, int lista, int rivi);
