// Lines of the Emit ECB unit and replies of the Emit web service: letter-
// tagged fields separated by ';'. Card readings with a time become tag
// events, gate impulses bib-less times on the start or finish channel.
// Called on the reader thread of the port that received the line (the ECB
// readers of the dispatcher, the web-service poller) or, with port -1, on
// the user-interface thread when a device log is replayed.
#pragma once
#include <atomic>
#include <cstdint>

#include "platform/types.h"

// Room for the texts the parsers give out, with their NUL.
constexpr int ECB_TEKSTI = 64;

// The monitor's field letters and their boxes (Nayta_ECB_Kentat).
constexpr int ECB_KONTROLLILISTA = 749;

// The parse of an ECB line without effects; any out may be null. 2 for a
// card number with a time, 1 for a card number without a time or a time
// without a card number, 0 for neither or for an info line (whose W text then
// goes to w). A time counts only when its out was given. The F time comes
// only from a field whose third character is [Oletus] openclose and that
// holds a time; portin_merkki gets the gate character ('0' the start gate).
int Pura_ECB_Rivi(const char* rivi, int pituus, char (*n)[ECB_TEKSTI], std::int32_t* e_aika, std::int32_t* f_aika,
                  char* portin_merkki, int* c, int* m, char (*w)[ECB_TEKSTI]);

// The web service's window (none while closed): it gets WM_COMMAND with
// wParam port << 16 | 701 and lParam the time of each accepted record; with
// its test collection on, records are only written to the byte log.
extern std::atomic<HWND> emit_palveluikkuna;
extern std::atomic<bool> emit_palvelun_testikeruu;

// One record of a web-service reply (up to LF, ETX or pituus): the count of
// times and dates that count (or -4 for a date after the race date, -5 for
// one before it), the time (0 none), the day-time of the date field, the
// number after the M field's first '-', the '&' text and the f text. The
// record's length with its ending character.
int Pilko_Emit_Palvelun_Tietue(const char* tietue, int* maara, std::int32_t* aika, std::int32_t* paiva_aika,
                               int* numero, char (*tila)[ECB_TEKSTI], int pituus, char (*f_teksti)[ECB_TEKSTI]);

// A reply of the web service: each accepted record goes to Kasittele_ECB_Rivi
// (after the other service readers have caught up, with [Oletus] Synkronoi).
// Accepted << 16 when any; else 2 when the last dated record lay after the
// race date; else the last M number << 16 | 1.
std::uint32_t Kasittele_Emit_Palvelun_Tapahtumat(int portti, const char* vastaus, int pituus, int kayttamaton,
                                                 char (*f_teksti)[ECB_TEKSTI]);

// True when every other running service port (Emit and ChronoTrack web
// services) has read up to the time.
bool Muut_Lukijat_Ehtineet(std::int32_t aika, int portti);
// The longest wait (ms) for the other service readers.
extern DWORD palvelujen_odotusraja;
