// The Trident reader's monitor TRIDENT: the reader's traffic newest first, a
// chosen line read into fields, the reader's parameters in their boxes, and
// the reader's commands with CR LF on the port's socket. Its dialog
// procedure is DlgTrident (transponders/lukijamonitorit.h); the shared list,
// switches, status and address boxes are the device monitors'
// (devices/monitorit.h).
#pragma once
#include "platform/types.h"

constexpr int TRIDENT_KOMENTO = 1800;       // the command box
constexpr int TRIDENT_LAHETA = 1801;        // "Send"
constexpr int TRIDENT_ASETA_AIKA = 1802;    // "Set reader to PC-time"
constexpr int TRIDENT_KYSY_AIKA = 1803;     // "Ask reader time"
constexpr int TRIDENT_TYHJENNA = 1804;      // "Clear history"
constexpr int TRIDENT_VIRITA = 1805;        // "Tune mats"
constexpr int TRIDENT_RESET = 1806;         // "Soft reset"
constexpr int TRIDENT_TOISTA = 1807;        // "Replay log-file"
constexpr int TRIDENT_TOISTO_AIKA = 1808;   // the replay's time
constexpr int TRIDENT_TOISTO_PAIVA = 1809;  // the replay's date
constexpr int TRIDENT_TANAAN = 1810;        // "Today"
constexpr int TRIDENT_ALKAEN = 1811;        // "From"
constexpr int TRIDENT_KAIKKI = 1812;        // "All"
constexpr int TRIDENT_PARAMETRIT = 1813;    // "Show params"
// Fields of a chosen line.
constexpr int TRIDENT_LUKIJA = 1820;        // "Reader"
constexpr int TRIDENT_MATTO = 1821;         // "Mat"
constexpr int TRIDENT_KANAVA = 1822;        // the channel and its code
constexpr int TRIDENT_TUNNISTE = 1823;      // "Token"
constexpr int TRIDENT_OSUMAT = 1824;        // "Hits"
constexpr int TRIDENT_PAIVAYS = 1825;       // "Date"
constexpr int TRIDENT_AIKA = 1826;          // "Time"
constexpr int TRIDENT_SUODATIN = 1827;      // "Filter"
constexpr int TRIDENT_SIGNAALI = 1828;      // "Signal"
// The parameter boxes P00 ... P52, in the order of TRIDENT_PARAMETRINUMEROT.
constexpr int TRIDENT_PARAMETRI = 1840;
constexpr int TRIDENT_PARAMETRINUMEROT[] = {0, 4, 5, 17, 19, 26, 29, 30, 33, 34, 51, 52};

// A line of the reader into the monitor's fields: a tag read "aa", a trigger
// "ab", a date answer "D...:" and a parameter reply '$'. A line too short for
// its columns leaves the fields as they are. 0.
int Nayta_Trident_Rivi(const char* rivi, int pituus, HWND ikkuna);
// A "$GETPARAM" reply into the box of its parameter: true when it had one
// (a reply of another parameter is for the list).
bool Nayta_Trident_Parametri(const char* rivi, int pituus, HWND ikkuna);

// The template TRIDENT.
void Rekisteroi_Trident_Dialogi();
