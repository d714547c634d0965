// The layout dialog of the timing screen's lines, AIKARIVIN_PARAMETRIT: the
// competitor columns' places and widths, the rows' font, the order of the
// rows and the precision of the time column, saved in [Aikarivi].
#pragma once
#include "platform/types.h"

// Controls of AIKARIVIN_PARAMETRIT.
constexpr int AIP_SARAKKEET = 3101;      // the columns, sorted by text; item data the column index
constexpr int AIP_ALKUKOHTA = 3102;      // "Alkukohta": the x of the column in pixels
constexpr int AIP_PITUUS = 3103;         // "Pituus": the width in characters
constexpr int AIP_NAKYY = 3104;          // "Näkyy"
constexpr int AIP_MUUTA = 3105;          // "&Muuta"
constexpr int AIP_OSOITA = 3106;         // "&Osoita alkupaikka hiirellä"
constexpr int AIP_OHJE = 3107;           // what the mouse is asked for, and the point it gave
constexpr int AIP_LASKE = 3108;          // "&Laske uudelleen alkupaikat"
constexpr int AIP_MERKKILEVEYS = 3109;   // the average character width, read only
constexpr int AIP_KIRJASIN = 3110;       // the font face
constexpr int AIP_FONTTI = 3111;         // "&Muuta Fonttia"
constexpr int AIP_UUSIN = 3112;          // "Uusin aika on näytössä ylimpänä"
constexpr int AIP_SEKUNNIT = 3113;       // "1/1 sek."
constexpr int AIP_KYMMENYKSET = 3114;    // "1/10 sek."
constexpr int AIP_SADASOSAT = 3115;      // "1/100 "
constexpr int AIP_TUHANNESOSAT = 3116;   // "1/1000 "
constexpr int AIP_NAYTA = 3117;          // "&Näytä rivi"
constexpr int AIP_TALLETA = 3118;        // "&Talleta muutokset"
constexpr int AIP_UNOHDA = 3119;         // "&Unohda muutokset ja poistu"
// "&Valmis" is IDOK; closing the window (IDCANCEL) does the same.

// A font face as the font record holds it.
constexpr int AIP_KIRJASIMEN_PITUUS = 31;

// The template, for the resources.
void Rekisteroi_Aikarivin_Parametrit();
