// The Sirit INfinity 510 reader's monitor SIRIT: the event connection's
// traffic newest first, the reader's commands on its command connection
// (port 50007) and what it answers there, and the tag database listed within
// a time window. Its dialog procedure is DlgSirit
// (transponders/lukijamonitorit.h); the shared list, switches, status and
// address boxes are the device monitors' (devices/monitorit.h).
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/types.h"

constexpr int SIRIT_KOMENTOPORTTI = 50007;
constexpr UINT_PTR SIRIT_AJASTIN = 13374;      // reads the command connection
constexpr std::size_t SIRIT_LOPUT_ENINTAAN = 8192;  // an unfinished reply kept at most

constexpr int SIRIT_KOMENTO = 1700;        // the command box
constexpr int SIRIT_LAHETA = 1701;         // "Send"
constexpr int SIRIT_TYHJAA_LISTA = 1702;   // "Clear list above"
constexpr int SIRIT_YHTEYS_ID = 1703;      // "Id of Connention"
constexpr int SIRIT_ALKAEN = 1704;         // the tag database window's start
constexpr int SIRIT_ASTI = 1705;           // and its end
constexpr int SIRIT_TAVUT = 1706;          // "Taglength in Bytes"
constexpr int SIRIT_SIIRTO = 1707;         // "Nibbles to shift"
constexpr int SIRIT_KOKEILE = 1708;        // "Try"
// The reader's commands.
constexpr int SIRIT_ASETA_AIKA = 1710;     // "Set Sirit time to racetime"
constexpr int SIRIT_TILA = 1711;           // "Query Status"
constexpr int SIRIT_PING = 1712;           // "Ping"
constexpr int SIRIT_TOIMINTATILA = 1713;   // "Query operating mode"
constexpr int SIRIT_KYSY_AIKA = 1714;      // "Query Time"
constexpr int SIRIT_POISTUMINEN = 1715;    // "Set Depart Event"
constexpr int SIRIT_SAAPUMINEN = 1716;     // "Set Arrive Event"
constexpr int SIRIT_MOLEMMAT = 1717;       // "Set Both Events"
constexpr int SIRIT_POISTA_SAAPUMINEN = 1718;   // "Kill Arrive Event"
constexpr int SIRIT_POISTA_POISTUMINEN = 1719;  // "Kill Depart Event"
constexpr int SIRIT_PROFIILI = 1720;       // "Current Profile"
constexpr int SIRIT_TAPAHTUMAT = 1721;     // "Query registered Events"
constexpr int SIRIT_ASETUKSET = 1722;      // "Query running config"
constexpr int SIRIT_LAMPOTILA = 1723;      // "Query Temperature"
constexpr int SIRIT_TAGIT = 1724;          // "Query Tag DB"
constexpr int SIRIT_TYHJENNA_TAGIT = 1725; // "Purge Tag DB"

// A tag database reply read in parts: the bytes added to what the monitor of
// the list keeps, every complete group "(...)" listed whose "first=" and
// "last=" times of day lie between alku and loppu (a bound below 1 leaves
// that side open; a missing key passes), and the text after the last group
// kept for the next part (a rest longer than SIRIT_LOPUT_ENINTAAN is listed
// as it is and dropped). The number of groups listed.
int Keraa_Sirit_Tagit(HWND lista, const char* tavut, int n, std::int32_t alku, std::int32_t loppu);

// The template SIRIT.
void Rekisteroi_Sirit_Dialogi();
