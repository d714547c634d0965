// Team forming: club teams made from the members of source classes.
#pragma once
#include "platform/types.h"

// JOUKKOSARJA
INT_PTR DlgJoukkosarja(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);

// Opens the settings sheet on its points page over the window. The settings
// live in a higher layer: the start-up registers the opener; without one the
// button does nothing.
using Pisteasetusten_Avaaja = void (*)(HWND ikkuna);
void Rekisteroi_Pisteasetusten_Avaaja(Pisteasetusten_Avaaja avaaja);

// The mode of Joukkuejasen_Rivi that shows the result time.
constexpr int JOUKKUERIVI_TULOS = 1313;
// A team or member row: class code, bib, name, club and the result time
// (mode JOUKKUERIVI_TULOS) or the points. The text needs room for 160
// characters. Its length; 0 for a slot not in use.
int Joukkuejasen_Rivi(char* teksti, int karsina, int tapa);
// A competitor row by club: club, (with `tulos` the result or status,) name,
// class code and bib. Room for 160 characters; its length.
int Joukkuejasen_Rivi_Seuroittain(char* teksti, int karsina, int tulos);

// Controls of JOUKKOSARJA ("&Valmis" is IDOK).
constexpr int JS_SARJA = 1601;             // combo "Joukkueen sarja"
constexpr int JS_LAHDESARJAT = 1602;       // source classes, item data = class
constexpr int JS_YKSITELLEN = 1603;        // "Määritä sarjat yksitellen"
constexpr int JS_RAJAUKSILLA = 1604;       // "Määritä sarjat näillä rajauksilla"
constexpr int JS_SAMA_MATKA = 1605;
constexpr int JS_SAMA_SUKUPUOLI = 1606;
constexpr int JS_SAMA_TAPA = 1607;
constexpr int JS_LISTAA_KILPAILIJAT = 1608;
constexpr int JS_KILPAILIJAT = 1609;       // owner-drawn, item data = competitor
constexpr int JS_JOUKKUEET = 1610;         // owner-drawn, item data = competitor
constexpr int JS_LISTAA_JOUKKUEET = 1611;
constexpr int JS_NAYTA_JASENET = 1612;
constexpr int JS_KORJAA = 1613;
constexpr int JS_POISTA_JASENYYS = 1614;
constexpr int JS_JOUKKUETULOS = 1615;
constexpr int JS_LISAA = 1616;
constexpr int JS_UUSI = 1617;
constexpr int JS_KOKO = 1618;              // "Joukkueen koko"
constexpr int JS_NUMERO = 1619;            // first bib of a new team
constexpr int JS_NIMI = 1620;              // name of a new team
constexpr int JS_TUNNUS = 1621;            // team id
constexpr int JS_TILA = 1622;              // status line
constexpr int JS_YKSI_PER_SEURA = 1623;
constexpr int JS_ILMAN_TULOSTA = 1624;
constexpr int JS_YKSIOSAISET = 1625;
constexpr int JS_SEURA_PAKOLLINEN = 1626;
constexpr int JS_EI_RAJOJA = 1627;
constexpr int JS_YHTEISAIKA = 1628;
constexpr int JS_SEUROITTAIN = 1629;       // "&Tee jokaisesta seurasta joukkue "
constexpr int JS_RAKENNA = 1630;           // fixed-size teams
constexpr int JS_PISTEET = 1631;           // "&Määritä pisteet, ..."
