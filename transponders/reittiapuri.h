// The course window REITTIAPURI: courses of [RADAT] edited point by point,
// made from a stored card's punches, attached to classes with their Emit
// result kind, and the finish codes of the card readers.
#pragma once
#include "platform/types.h"

// Controls of the template REITTIAPURI.
constexpr int REITTI_TILA = 2396;            // the status box
constexpr int REITTI_RADAT = 3078;           // the courses of [RADAT]
constexpr int REITTI_PISTEET = 3079;         // the points of the course shown
constexpr int REITTI_NIMI = 3076;            // the course's name
constexpr int REITTI_RADAN_SARJAT = 1309;    // the classes of the course shown
constexpr int REITTI_SARJA = 201;            // the class chooser
constexpr int REITTI_KUNTO = 1311;           // result kinds "Kunto", "Kisa", "MC"
constexpr int REITTI_KISA = 1312;
constexpr int REITTI_MC = 1313;
constexpr int REITTI_KORTTI = 1303;          // the stored cards
constexpr int REITTI_MAALIKOODIT = 3080;     // the finish codes
constexpr int REITTI_PISTEEN_NUMERO = 1177;
constexpr int REITTI_KOODIT = 3075;          // the codes of the point
constexpr int REITTI_MUUTA = 1142;           // "&Muuta"
constexpr int REITTI_LISAA_PISTE = 1146;     // "&Lisää uusi rasti tämän tilalle"
constexpr int REITTI_POISTA_PISTE = 1147;    // "&Poista"
constexpr int REITTI_UUSI_RATA = 1143;       // "&Lisää uudeksi radaksi"
constexpr int REITTI_TALLETA = 1119;         // "&Talleta tämän radan muutokset"
constexpr int REITTI_HAVITA = 1144;          // "&Hävitä valittu rata"
constexpr int REITTI_NAYTA_KORTTI = 1304;    // "Näytä &rata"
constexpr int REITTI_PAIVITA_KORTIT = 1305;  // "Päivitä\nEmit lista"
constexpr int REITTI_XML = 1307;             // "Hae reitit &XML-tiedostosta (IOF v3)"
constexpr int REITTI_KYTKE = 1310;           // "&Kytke sarjaan"
constexpr int REITTI_ARKISTOI = 1121;        // "&Arkistoi"
constexpr int REITTI_VALMIS = 1120;          // "&Valmis"

// Dialog procedure of the modal window REITTIAPURI.
INT_PTR DlgReittiapuri(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// Registers the template (with the other resources).
void Rekisteroi_Reittiapuri();

// The menu command "&Ratasuunnittelu" (40075) that opens the window.
LRESULT CmdRatasuunnittelu(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
