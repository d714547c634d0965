// Log replay into a running race: a timing device's log fed line by line to
// the line handler of the device kind that wrote it (LOKILUKU), and lines of
// the PC-network log applied here or sent to the other PCs again
// (VERKKOLOKILUKU). Both are modeless; several device replays can run side by
// side, each with its own timer, light and reading position.
#pragma once
#include <vector>

#include "platform/types.h"

// Controls shared by the two windows.
constexpr int LOKI_TIEDOSTO = 1197;
constexpr int LOKI_LUETTU = 1092;  // device log: the next line's byte offset (-1 from the start); network log: lines listed
constexpr int LOKI_LISTA = 1083;
constexpr int LOKI_TILA = 1089;
constexpr int LOKI_HAE = 372;
constexpr int LOKI_LOPETUS = 376;
// The device log window.
constexpr int LOKI_TAUKO = 1373;  // hundredths of a second between lines
constexpr int LOKI_JATKUVA = 1665;
constexpr int LOKI_START = 373;
constexpr int LOKI_STOP = 374;
constexpr int LOKI_VALO = 1973;  // hidden: the window's light
constexpr int LOKI_LAJI = 1974;  // hidden: the command that opened it, the log's kind
constexpr int LOKI_LUE_RIVI = 371;  // reads one line
// The network log window.
constexpr int VLOKI_PAIVA = 1093;
constexpr int VLOKI_ALKU = 1094;
constexpr int VLOKI_LOPPU = 1095;
constexpr int VLOKI_NAYTA = 375;
constexpr int VLOKI_KASITTELE = 373;
constexpr int VLOKI_LAHETA = 377;

// Kinds of device log: the commands that open them.
constexpr int LOKI_ECB = 40270;
constexpr int LOKI_URTIME = 40271;
constexpr int LOKI_ELITE = 40327;
constexpr int LOKI_CHRONOTRACK = 40378;
constexpr int LOKI_VERKKO = 40474;

// The device log window's timer is this plus the window's running number.
constexpr UINT_PTR LOKILUVUN_AJASTIN = 13365;
// Lines longer than these are not used.
constexpr int LAITELOKIN_RIVI = 259;
constexpr int VERKKOLOKIN_RIVI = 1999;

// lParam of WM_INITDIALOG: the command (the log's kind).
INT_PTR DlgLokiluku(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgVerkkolokiluku(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);

// The replay windows open now, in the order they were opened.
std::vector<HWND> Lokilukuikkunat();
// The timer of a device log window.
UINT_PTR Lokiluvun_Ajastin(HWND dialogi);

// The templates (resources/lokiluku_dialogit.cpp).
void Rekisteroi_Lokilukudialogit();
