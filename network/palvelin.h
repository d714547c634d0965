// The server role: the listener of [Network] Portti and one receive thread
// per accepted timing PC; the dialog VERKKO_SERVER.
#pragma once
#include <cstdint>

#include "platform/socket.h"
#include "platform/types.h"

// 0 when the listener runs, -1 on failure.
int Kaynnista_Verkkokuuntelija(HWND omistaja);
DWORD Verkkokuuntelija_saie(void* parametrit);
// 0, the accept error, or -2 (table full or no thread).
int Hyvaksy_Yhteys(HWND omistaja, SOCKET kuunteleva);
// The receive thread of incoming entry (std::intptr_t) parametri.
DWORD Vastaanotto_saie(void* parametri);
// Reads and dispatches one block of an incoming entry (lahteva 0) or of an
// outgoing link (lahteva 1); 0, or -2 when no buffer could be had.
int Lue_Verkkolohko(SOCKET soketti, int indeksi, std::uint8_t lahteva);
void Lopeta_Verkkokuuntelu(HWND omistaja, SOCKET kuunteleva, HANDLE tapahtuma);
// Sets the shutdown event and waits (at most raja_ms) for the listener and
// every receive thread to end; true when all ended.
bool Pysayta_Verkkokuuntelu(DWORD raja_ms);
INT_PTR DlgVerkkoServer(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
