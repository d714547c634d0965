// The leg standings window "Osuudet": its controls, its cell texts and the
// page writer and layout dialog the outputs lend it.
#pragma once
#include <cstdint>

#include "platform/dialog.h"
#include "platform/types.h"

// Controls. The class check boxes are OSUUDET_SARJAT + class; the template's
// "Check1" (OSUUDET_SARJAT itself) only marks where their grid begins.
constexpr int OSUUDET_LISTA = 3101;          // the placeholder list; the list view takes its id
constexpr int OSUUDET_OSUUS = 3102;          // "Osuus"
constexpr int OSUUDET_PALKKI = 3103;         // the leg's horizontal scroll bar
constexpr int OSUUDET_POISJAANEET = 3104;    // "Poisjääneet  jätetään pois"
constexpr int OSUUDET_KESKEYTTANEET = 3105;  // "Keskeyttäneet jätetään pois"
constexpr int OSUUDET_TULOSLIUSKA = 3106;    // "&Tulosliuska"
constexpr int OSUUDET_ULKOASU = 3107;        // "&Ulkoasu"
constexpr int OSUUDET_WEBSIVU = 3108;        // "&WEB-sivu"
constexpr int OSUUDET_SELAA = 3109;          // "Selaa"
constexpr int OSUUDET_PAIVITA = 3110;        // "Päivitä"
constexpr int OSUUDET_TIEDOSTO = 3111;       // the HTML file's name
constexpr int OSUUDET_SARJAT = 3200;
// "&Valmis" is IDOK.

// The text of a column (0..7) of a team's row after the window's current leg;
// one static buffer, valid until the next call. Empty for an incomplete team
// (logged) or a column outside 0..7.
const char* anna_osuus_teksti(int kilpailija, int sarake);

// The list's sort order: negative, 0 or positive times the direction.
int Vertaa_Osuusrivit(LPARAM a, LPARAM b, LPARAM sarake);

// The page writer (Kirjoita_Osuustilanne_HTML) and the procedure of the HTML
// row layout dialog; the outputs register them at start-up. Without them
// "&WEB-sivu" writes an empty page and "&Ulkoasu" does nothing.
using Osuustilanteen_Sivu = int (*)(int* tiedosto, const std::int16_t* joukkueet, int osuus);
void Rekisteroi_Osuustilanteen_Julkaisu(Osuustilanteen_Sivu kirjoittaja, DLGPROC ulkoasu);
