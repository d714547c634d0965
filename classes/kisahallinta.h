// The competition overview KISAHALLINTA: the race status table, one row per
// class with its entries, first start, results and the count of each status,
// in an owner-drawn list; "&Paperille" prints the same table.
#pragma once
#include "platform/types.h"

// Controls and commands of KISAHALLINTA.
constexpr int KH_LISTA = 119;
constexpr int KH_PAPERILLE = 1262;
constexpr int KH_VALMIS = 223;
constexpr int KH_TAYTA = 237;

// Row backgrounds, even rows (the heading first) and odd rows.
constexpr COLORREF KH_PARILLISEN_TAUSTA = 0xE1E4FF;
constexpr COLORREF KH_PARITTOMAN_TAUSTA = 0xFAFAFF;

// The tab stops of the rows in pixels, cumulative: the four heading columns,
// then nine count columns. Set when the window opens.
constexpr int KH_SARKAIMIA = 13;
extern int kisahallinnan_sarkaimet[KH_SARKAIMIA];

// Dialog procedure of KISAHALLINTA (command 40045); no parameter; result 1.
INT_PTR DlgKisahallinta(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);

// Registers the template KISAHALLINTA (resources/kisahallinta_dialogi.cpp).
void Rekisteroi_Kisahallintadialogi();
