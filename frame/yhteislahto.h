// The mass-start dialog YHTEISLAHTO: a grid of class buttons, the start
// moment (START, a start impulse or typed) and its accept, which starts the
// ticked classes here and on the other timing PCs.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/types.h"

constexpr int YL_MALLI = 3200;             // "Check1": template of the class buttons; class n = 3200 + n
constexpr int YL_START = 1;                // "&START"
constexpr int YL_AIKA = 1330;              // the start-time text
constexpr int YL_HYVAKSY = 1335;           // "&Hyväksy"
constexpr int YL_HAE = 1292;               // "&Hae"
constexpr int YL_LAHTIJAT = 1197;          // "lähtijää(kaikista)"
constexpr int YL_LAHTENEET = 1198;         // "on lähtöaika"
constexpr int YL_NOLLAA_MAALI = 1414;      // "Nollaa maaliintulohetki"
constexpr int YL_VAIN_LAHTEMATTOMAT = 1415;// "Vain ne, joilla ei ole lähtöaikaa"
constexpr int YL_YKSILOSARJAT = 1428;      // "Yksilösarjat/osuudet"
constexpr int YL_JOUKKUEET = 1463;         // "Joukkueet"
constexpr int YL_MERKKAA_KAIKKI = 1287;    // "&Merkkaa kaikki"
constexpr int YL_NAYTA_KAIKKI = 1290;      // "Näytä kaikki sarjat"
constexpr int YL_LAHTOLISTA = 1286;        // "&Lähtölista"
constexpr int YL_HTML = 1289;              // "&HTML-lähtölista nettiin"
constexpr int YL_KAMERA = 1288;            // "&Maalikameralle koottu lähtölista"
constexpr int YL_SULJE = 223;              // "&Sulje näyttö"

// Remembered for the program run: reset finish (-1 until the first opening)
// and only those without a start.
extern int yhteislahdon_nollaus;
extern int yhteislahdon_vain_lahtemattomat;

INT_PTR DlgYhteislahto(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// Registers the template YHTEISLAHTO.
void Rekisteroi_Yhteislahtodialogi();

// Sends the mass-start message at once to every open link; nothing without
// the PC network.
void Laheta_Yhteislahtosanoma(const std::string& sanoma);
// The photo-finish camera's start-list file chosen in its folder: the meet
// XML or the event file by the camera's setting. False when cancelled; xml
// tells which.
bool Valitse_Maalikameratiedosto(HWND dialogi, char* polku, std::size_t koko, bool* xml);
// The classes' start lists printed in one copy, the print job ended.
void Tulosta_Sarjojen_Lahtolistat(const std::vector<int>& luokat);
// The classes' HTML start list into a file the operator chooses; a file that
// cannot be written is reported. Nothing without classes.
void Kirjoita_Sarjojen_HTML_Lahtolista(HWND dialogi, const std::vector<int>& luokat);
// "Tiedostoa %s ei voi kirjoittaa" in a box over the dialog.
void Ilmoita_Kirjoitusvirhe(HWND dialogi, const char* polku);
