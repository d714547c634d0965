// The cloud service, as the timing core sees it.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

// State word of the cloud service.
extern std::uint32_t pilvitila;
// Bit 9: trace on; failed hand-overs to the export queue are logged.
constexpr std::uint32_t PILVITILA_JALJITYS = 1u << 9;
// Bit 11: the moose-sports service, whose start and finish notices go to the
// relay program.
constexpr std::uint32_t PILVITILA_VALITYSOHJELMAAN = 1u << 11;

// Cloud export on: the sending path hands its messages to Jonota_Vantralle.
// Written by the user-interface thread, read by any.
extern std::atomic<bool> pilvivienti;
// The cloud link's indicator-light slot; -1 none.
extern std::atomic<int> pilvivalo;
// The cloud service dialog while it is open (not built yet: never open);
// the main window's command PILVIPALVELU_KOMENTO opens it.
extern HWND pilvi_ikkuna;
constexpr WORD PILVIPALVELU_KOMENTO = 40501;

// To the main window: a start (low word of wParam 2) or a finish (1) for the
// relay program; the competitor in the high word, the time in lParam.
constexpr UINT WM_PILVI_ILMOITUS = WM_APP + 139;

// Hands one message to the cloud export queue (the kind is not used): 200
// when it was taken, -1 for a length below 1. Any thread.
// Not built yet: the export queue and its sender thread; the messages taken
// are only kept in pilveen_jonotetut, and pilvijonon_vastaus (200 unless a
// test sets it) is the answer.
int Jonota_Vantralle(int laji, int pituus, const char* teksti);
extern std::atomic<int> pilvijonon_vastaus;
// The messages taken so far, in order (a copy, under the queue's lock).
std::vector<std::string> Pilveen_Jonotetut();
void Tyhjenna_Pilveen_Jonotetut();

// The cloud hand-over of the sending path: the cloud light green, the
// message to Jonota_Vantralle; a failure turns the light red, is logged
// under the caller's name with the trace on, and asks "Yritetäänkö
// uudestaan" (Yes tries again). The question is asked only on the
// user-interface thread: another thread leaves the message in the retry
// queue and posts WM_PILVI_UUDELLEEN to the main window, which asks once for
// all that failed meanwhile. While the retry queue holds messages, a new one
// joins its end (0), so the cloud gets them in order. Else the last result
// of Jonota_Vantralle.
int Siirra_Pilvijonoon(const char* kutsuja, int pituus, const char* teksti);
constexpr UINT WM_PILVI_UUDELLEEN = WM_APP + 147;
// Yes sends the retry queue again (asking again while a message fails), No drops it.
LRESULT MsgPilviUudelleen(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
// Messages waiting in the retry queue.
int Pilven_Uusintajono();
// Empties the retry queue and forgets a posted question.
void Tyhjenna_Pilven_Uusintajono();
