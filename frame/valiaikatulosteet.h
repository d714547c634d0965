// The dialog VALIAIKATULOSTEET: the chosen classes ranked over a stretch of
// the course, printed or written as one HTML page. The procedure
// DlgValiaikatulosteet (parameter: the class checked at the start) is
// declared with the other launched dialogs in frame/komennot.h.
#pragma once

constexpr int VT_RUUDUT = 3200;         // placeholder; box of class n = 3200 + n
constexpr int VT_ALKU = 1137;           // "Laskettavan etapin alku"
constexpr int VT_LOPPU = 1138;          // "ja loppupiste, M = maali"
constexpr int VT_TIEDOSTO = 1197;       // HTML file name
constexpr int VT_VIESTI = 1142;         // "Etapin tulostus %d kilpailijalla"
constexpr int VT_KAIKKI = 1174;         // "&Kaikki"
constexpr int VT_VALMIIT = 223;         // "&Valmiit"
constexpr int VT_EI_MITAAN = 179;       // "&Poista merkkaus"
constexpr int VT_NIMI = 180;            // "&Tiedoston nimi"
constexpr int VT_HTML = 1506;           // "&HTML-tuloste"
constexpr int VT_TULOSTA = 1505;        // "&Normaalituloste"
constexpr int VT_PALUU = 2;             // "&Paluu"
constexpr int VT_SARAKKEITA = 6;
constexpr int VT_RUUTUJA = 32;

// Registers the template VALIAIKATULOSTEET.
void Rekisteroi_Valiaikatulosteet_Dialogi();
