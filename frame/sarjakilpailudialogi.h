// The series dialog SARJAKILPAILUT: series identifiers, their part races and
// counting rules, computing the totals into the race in memory, printing them.
#pragma once
#include "platform/types.h"

// Controls of the template.
constexpr int SK_TUNNISTE = 1430;        // identifier (editable combo)
constexpr int SK_KOMMENTTI = 1431;       // "Huomautukset ja kommentit"
constexpr int SK_OSAKISAT = 1432;        // part-race list
constexpr int SK_TILA = 1433;            // status text
constexpr int SK_PISTELISTA = 1434;      // points of places
constexpr int SK_PARHAITA = 1435;        // the number after "Tuloksiin otetaan"
constexpr int SK_MINIMI = 1436;          // "Vähintään vaaditaan"
// 1437 is the log list SARJAKISAN_VIESTILISTA.
constexpr int SK_LUONNE_PARAS = 1440;    // "Vain paras tulos huomioidaan"
constexpr int SK_LUONNE_OTETAAN = 1441;  // "Tuloksiin otetaan"
constexpr int SK_LUONNE_KAIKKI = 1442;   // "Kaikki mukaan"
constexpr int SK_TYYPPI_AJAT = 1443;     // "Aikojen summa"
constexpr int SK_TYYPPI_PISTEET = 1444;  // "Pisteiden summa (HS)"
constexpr int SK_TYYPPI_SIJAT = 1445;    // "Sijoituspisteiden summa"
constexpr int SK_JAKO_50 = 1446;         // "MC-pisteet, max 50"
constexpr int SK_JAKO_30 = 1447;         // "MC-pisteet, max 30"
constexpr int SK_JAKO_OMA = 1448;        // "Oma pistekaava"
constexpr int SK_TUPLAT = 1449;          // "Tuplaten"
constexpr int SK_ISOT = 1450;            // "Suurin pistemäärä voittaa"
constexpr int SK_RAJAUS = 1451;          // "Vain yhteiskisassa olevat sarjat poimitaan mukaan"
constexpr int SK_SCVIESTI = 1452;        // "Suomen Cup viesti"
constexpr int SK_SPORTTIID = 1455;       // "SporttiID pitää olla"
constexpr int SK_SEURAKISA = 1456;       // "Seurojen välinen kisa"
constexpr int SK_LISAA_TUNNUS = 1460;    // "&Uuden tunnnuksen lisäys"
constexpr int SK_POISTA_TUNNUS = 1461;   // "&Tämä tunnus poistetaan"
constexpr int SK_OTA_KISA = 1462;        // "&Ota mukaan vanha kisa"
constexpr int SK_POISTA_KISA = 1463;     // "&Poista valittu kisa"
constexpr int SK_LASKE = 1464;           // "&Yhteistuloksen laskenta"
constexpr int SK_TULOSTA = 1465;         // "Tulostus &kirjoittimelle"
constexpr int SK_HTML = 1466;            // "&HTML yhteis-\ntuloksesta"
constexpr int SK_XML = 1467;             // "&XML tulosarkistoon"
constexpr int SK_WEB = 1468;             // "&WEB-asun määritys"
constexpr int SK_BOXIT = 1469;           // "&Box-valinta"
constexpr int SK_LISTAAN = 1470;         // "&Sarjalista-\nvalinta"
constexpr int SK_KORJAA_PISTEET = 1471;  // "&Korjaa pistemääriä"

// Registers the template SARJAKILPAILUT.
void Rekisteroi_Sarjakilpailudialogi();
// The dialog procedure of SARJAKILPAILUT.
INT_PTR DlgSarjakilpailut(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// Reads the identifier's settings into the series state and the controls and
// restores its HTML layout; the series type.
int Lue_Sarjakisan_Asetukset(HWND dialogi, const char* tunniste);
// Writes the identifier's settings from the series state and the controls; 0.
int Tallenna_Sarjakisan_Asetukset(HWND dialogi, const char* tunniste);
// The competitor count of a race file's header, its class count and relay
// mark; 0 when it cannot be opened, -1 (after a message) for an older format.
int Lue_Kisatiedoston_Otsikko(const char* polku, int* sarjoja, int* viesti);
