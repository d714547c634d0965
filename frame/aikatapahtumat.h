// Time events at the main window: device and key times, reader numbers and tags, hot keys, joysticks.
#pragma once
#include "platform/types.h"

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
