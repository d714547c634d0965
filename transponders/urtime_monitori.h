// The uRTime reader's monitor URTIME: the reader's traffic newest first, a
// chosen line read into fields, and the reader's commands with CR LF on the
// port's socket. Its dialog procedure is DlgUrtime
// (transponders/lukijamonitorit.h); the shared list, switches, status and
// address boxes are the device monitors' (devices/monitorit.h).
#pragma once
#include "platform/types.h"

constexpr int URTIME_KOMENTO = 1960;       // the command box
constexpr int URTIME_LAHETA = 1961;        // "Send"
constexpr int URTIME_VIIMEISET = 1962;     // "Get last N"
constexpr int URTIME_MAARA = 1963;         // its amount
constexpr int URTIME_KYSY_AIKA = 1964;     // "Ask reader time"
constexpr int URTIME_ASETA_AIKA = 1965;    // "Set reader to PC-time"
constexpr int URTIME_ASETA_TILA = 1966;    // "Set mode"
constexpr int URTIME_TILA_OFF = 1967;      // "Off"
constexpr int URTIME_TILA_POLL = 1968;     // "Poll"
constexpr int URTIME_TILA_AUTO = 1969;     // "Auto"
constexpr int URTIME_TYHJENNA = 1970;      // "Clear history"
constexpr int URTIME_PAIVAYS = 1972;       // "Date"
constexpr int URTIME_AIKA = 1973;          // "Time"
constexpr int URTIME_TUNNISTE = 1974;      // "Token"
constexpr int URTIME_TEHO = 1975;          // "Power"
constexpr int URTIME_LUKEMATTOMAT = 1976;  // "Unread tags"

// A line of the reader into the monitor's fields: "Time{dd-mm-yyyy
// hh:mm:ss.fff}", "Tag_Report{...}", a tag line "{...}" and "Power{...}".
// A line too short for its fields leaves them as they are. 0.
int Nayta_uRTime_Rivi(const char* rivi, int pituus, HWND ikkuna);

// The template URTIME.
void Rekisteroi_Urtime_Dialogi();
