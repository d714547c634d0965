// The YR9701 UHF reader (model 472): it connects to the timing PC by itself,
// is greeted and then sends batches of tag reads in blocks beginning "BI".
// Each port keeps a table of the tags seen recently, so a tag is reported
// once per passing.
#pragma once
#include <cstdint>

#include "platform/socket.h"
#include "platform/types.h"

// Tags a port remembers.
constexpr int BISA_TUNNISTEITA = 105;
// The greeting sent to a reader once it has connected.
constexpr int BISA_TERVEHDYS = 48;

// How long (s) an opened port waits for its reader to connect.
constexpr int BISA_ODOTUS_S = 30;

// Listens on the port number for the reader's connection, at most the
// seconds in steps of one; the stop event (the port's own shutdown event,
// null none) ends the wait. No event shared with others is waited on or
// reset. A peer outside [YR9701] Sallitut (same rules as [Network] Sallitut;
// no key lets every peer in) is logged and closed, and the wait goes on.
// The connected socket, greeted, or -1. Failures are shown under the name of
// the call that failed, from any thread.
SOCKET Odota_BISA_Yhteytta(HWND ikkuna, int porttinumero, int sekunnit, HANDLE lopetus = nullptr);
// The reader thread of model 472; the parameter points to the port index.
// A port opened without a socket is waited for here, not by the opener:
// the reader's connection (its address kept in the port and, with
// connection-change reporting on, announced), or the port's shutdown event,
// or the end of the wait, which ends the thread as an opening that found no
// reader (state -4, light released). Under a run ban (the port's or the
// defaults') its blocks are dropped.
DWORD Lue_BISA_Lukijaa_saie(void* portti);

// Empties the port's table of recent tags.
void Tyhjenna_BISA_Taulu(int portti);
// One received block read at the race clock time `aika` (ms): each tag not
// read within the port's Eriajat is posted to the main window as
// WM_APP+127 (wParam the time, lParam the tag). The tags posted, or -1 when
// the block is not a whole block of tag reads (its length field must equal
// n).
int Kasittele_BISA_Lohko(int portti, const unsigned char* tavut, int n, std::int32_t aika);
