// The athlete card's controls page "Rastit" (punches by control, own course
// variant, tags) and extras page "Extrat" (virtual classes, moose-skiing
// data), and the filling of a virtual class with a whole class.
#pragma once
#include <cstdint>

#include "platform/types.h"

// ---- "Rastit" -----------------------------------------------------------------------------
constexpr int RASTI_NUMERO = 1700;       // "Rasti"
constexpr int RASTI_AIKA = 1701;         // "L-aika", punch time of day
constexpr int RASTI_HAJONTA = 1702;      // "Hajonta": own course variant
constexpr int RASTI_TUNNISTE1 = 1703;    // under "EMIT"
constexpr int RASTI_TUNNISTE2 = 1704;
constexpr int RASTI_RATA = 1705;         // course variant (20 characters)
constexpr int RASTI_LISAA = 1706;        // "&Lisää"
constexpr int RASTI_MUUTA = 1707;        // "&Muuta"
constexpr int RASTI_POISTA = 1708;       // "&Poista"
constexpr int RASTI_TULOSTA = 1709;      // "&Tulosta"
constexpr int RASTI_HYVAKSYTTY = 1710;   // "Leimaukset hyväksytty" (status bit 11)
constexpr int RASTI_LISTA = 1711;        // the punches, "%3d:" and the punch time first

// The punch list and the printed control-split sheet come from the card
// readers' side, registered at start-up: the list box filled with the
// competitor's controls (window, list, competitor, row to select, empty
// first, precision) and the sheet printed (line buffer of 150 columns, competitor).
using Rastiaikojen_Tayttaja = int (*)(HWND, int, int, int, bool, char);
using Rastivaliaikojen_Tulostaja = int (*)(char*, int);
void Rekisteroi_Rastisivun_Palvelut(Rastiaikojen_Tayttaja tayttaja, Rastivaliaikojen_Tulostaja tulostaja);

// The punch time the page remembers (ms of day); below 0 before the page first filled.
extern std::int32_t rastisivun_aika;

// ---- "Extrat" -----------------------------------------------------------------------------
// The two estimate sets: control, estimates, correct distances, estimate points, shooting.
constexpr int HH_RIVI = 1720;            // "1." / "2." (+ 10 for set 2)
constexpr int HH_RASTI = 1721;
constexpr int HH_ARVIO1 = 1722;
constexpr int HH_ARVIO2 = 1723;
constexpr int HH_OIKEA1 = 1724;          // read only
constexpr int HH_OIKEA2 = 1725;          // read only
constexpr int HH_ARVIOPISTEET = 1726;    // read only
constexpr int HH_AMMUNTA = 1727;         // "Ammunnat"
constexpr int HH_TOINEN_JOUKKO = 10;     // id step of set 2
constexpr int HH_HIIHTOAIKA = 1740;      // read only
constexpr int HH_AIKAPISTEET = 1741;
constexpr int HH_ARVIOPISTEET_YHT = 1742;  // read only
constexpr int HH_AMPUMAPISTEET = 1743;     // read only
constexpr int HH_PISTEET = 1744;           // "Pisteet yhteensä", read only
constexpr int HH_HIIHTOAIKA_OTSIKKO = 1745;
constexpr int HH_AIKAPISTEET_OTSIKKO = 1746;
constexpr int HH_YHTEENSA_OTSIKKO = 1747;
constexpr int HH_RYHMA = 1748;           // "Hirvenhiihdon tiedot"
// The placeholder of the virtual-class grid; the box of class n is this + n.
constexpr int EXTRA_VIRTUAALIT = 3200;
constexpr int EXTRA_SARAKKEITA = 7;
constexpr int EXTRA_RUUTUJA_ENINTAAN = 56;

// Puts every competitor of class `sarja` into the virtual class `virtuaali`
// (FIS virtual classes: only those with a FIS code of at least 1) and tells
// the other PCs. The number added; -1 a class index outside the table, -2
// `virtuaali` is not a virtual class.
int Lisaa_Sarja_Yhdistelmasarjaan(int virtuaali, int sarja);
