// Time events at the main window: device and key times, reader numbers and
// tags, hot keys and joystick buttons. The handlers run on the UI thread;
// the threads that make events only post them here.
#pragma once
#include <cstdint>

#include "platform/types.h"
#include "racedata/aikaviestit.h"

// The messages are in racedata/aikaviestit.h.

// Joystick input: 0 off; SAUVA_1 and SAUVA_2 for the joysticks captured. A
// value below 1 counts as off for the command that switches it.
extern int sauvatila;
constexpr int SAUVA_1 = 1;
constexpr int SAUVA_2 = 2;

// Posts the time to the window as a new event without bib on the channel,
// and writes it to the day's clock log when [Oletus] Kelloloki is on.
void Laheta_Uutena_Aikana(HWND ikkuna, char kanava, std::int32_t aika);

LRESULT MsgAikaNroTuli(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
LRESULT MsgAikaKilpailijalle(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
LRESULT MsgPikanappain(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
LRESULT MsgNumeroLuettu(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
LRESULT MsgTunnisteLuettu(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
LRESULT MsgAikaOdottavalleRiville(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
LRESULT MsgAikaNumerolle(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
LRESULT MsgAikaIlmanNumeroa(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
LRESULT MsgSauvanNappi1(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
LRESULT MsgSauvanNappi2(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
// CmdPelitikku (command 1003) is declared with the command table's handlers.
