// Moose-skiing estimate stations (HIRVIARVIOT) and the entry desk of
// estimates and shooting results (HIRVET).
#pragma once
#include "platform/types.h"

// Menu commands 40090 and 40092.
LRESULT Avaa_Hirvet(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT Avaa_Hirviarviot(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
INT_PTR DlgHirvet(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgHirviarviot(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);

// Fills the station list with one line per defined station and selects the
// station `valittava`; the number of lines.
int Tayta_Arviorastilista(HWND lista, int valittava);
// Selects the line of the station in the list; the station, or -1 for
// station 0 or one not listed.
int Valitse_Arviorasti(HWND dialogi, int lista, int rasti);
// Recomputes the competitor, stores its total and shows the points fields of HIRVET.
void Nayta_Hirvipisteet(HWND dialogi, int karsina);
// Shows the competitor's earlier shooting 1 and set-1 estimates in HIRVET and
// returns the control to focus: the first empty one that is being entered,
// else `oletus`.
int Nayta_Hirvisyotteet(HWND dialogi, int karsina, int oletus, bool arviot, bool ammunta);

// HIRVET's switches, kept between openings: estimates entered, shooting
// results entered, estimates shown as differences.
extern bool hirvet_arviot;
extern bool hirvet_ammunta;
extern bool hirvet_erotuksena;

// The correct distances a station may have (m).
constexpr int PIENIN_OIKEA_MATKA = 50;
constexpr int SUURIN_OIKEA_MATKA = 300;
inline bool Oikea_Matka_Kelpaa(int m) { return m >= PIENIN_OIKEA_MATKA && m <= SUURIN_OIKEA_MATKA; }

// HIRVIARVIOT.
constexpr int HA_RASTIT = 4501;      // "Arviointirastit"
constexpr int HA_NUMERO = 4502;      // station number
constexpr int HA_ETAISYYDET = 4503;  // "Oikeat etäisyydet"
constexpr int HA_NUMEROVALI = 4504;  // "Numeroväli"
constexpr int HA_RASTI1 = 4505;
constexpr int HA_ENSIMM = 4506;      // "Ensimm"
constexpr int HA_RASTI2 = 4507;
constexpr int HA_TOINEN = 4508;      // "Toinen"
constexpr int HA_TILA1 = 4509;
constexpr int HA_TILA2 = 4510;
constexpr int HA_LISAA = 4511;
constexpr int HA_VAIHDA = 4512;
constexpr int HA_POISTA = 4513;
constexpr int HA_KIINNITA = 4514;
constexpr int HA_KAYTTO = 4515;
constexpr int HA_TALLETA = 4516;

// HIRVET ("&Tyhjää lista" is IDOK, the default button; "&Sulje" IDCANCEL).
constexpr int HV_NUMERO = 4531;
constexpr int HV_NIMI = 4532;
constexpr int HV_SEURA = 4533;
constexpr int HV_ARVIO1 = 4534;      // "&Ens." as "l1, l2"
constexpr int HV_ARVIO2 = 4535;      // "&Toinen"
constexpr int HV_AMMUNTA1 = 4536;    // "&1"
constexpr int HV_AMMUNTA2 = 4537;    // "&2"
constexpr int HV_ARVIOT = 4538;      // "Arviot"
constexpr int HV_AMMUNNAT = 4539;    // "Am-\nmunta"
constexpr int HV_EROTUKSENA = 4540;  // "Näytä arviot erotuksena"
constexpr int HV_RASTIT = 4541;
constexpr int HV_SYOTTEET = 4542;
constexpr int HV_LOPPUAIKA = 4543;
constexpr int HV_YKSIKOT = 4544;     // "10 sek."
constexpr int HV_PARAS = 4545;       // the class's best units
constexpr int HV_PERUSPISTEET = 4546;
constexpr int HV_AIKAPISTEET = 4547;
constexpr int HV_KOKONAIS = 4548;    // "Kokonaispisteet"
constexpr int HV_TILA = 4549;
