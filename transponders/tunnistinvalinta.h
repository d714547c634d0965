// Tag numbers from bibs: the window TUNNISTINVALINTA_BOXIT writes the first
// and second tag of the competitors of the ticked classes whose bib lies in a
// range (start number, step and prefix per tag, settings in [EMIT]) and
// switches the use of the tag-to-bib table; and the clearing of tags.
#pragma once
#include "platform/types.h"

// Zeroes both tags of every competitor in use of the class (0: of every
// class), marks each changed and, with the network link on, sends the two
// fields to the other PCs. The change counter rises by the count, which is
// returned.
int Tyhjenna_Sarjan_Tunnisteet(int sarja);

// Dialog procedure of the modal window TUNNISTINVALINTA_BOXIT.
INT_PTR DlgTunnistinvalintaBoxit(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// Its template (resources/tunnistinvalinta_dialogi.cpp) and controls. The
// class boxes, the count line 1197 and the marking buttons are those of the
// class grids (classes/valintadialogit.h); the path box is
// TUNNISTETIEDOSTON_POLKU (transponders/tunnisteet.h).
void Rekisteroi_Tunnistinvalintadialogi();
constexpr int TVALINTA_ADD1 = 1699;          // first tag's number for the lowest bib; its width is the zero fill's
constexpr int TVALINTA_ADD2 = 1700;          // second tag's number for the lowest bib
constexpr int TVALINTA_TEXT1 = 1701;         // prefixes, at most 7 characters
constexpr int TVALINTA_TEXT2 = 1702;
constexpr int TVALINTA_STEP1 = 1788;         // increase per bib
constexpr int TVALINTA_STEP2 = 1789;         // 0: the second tag is not written
constexpr int TVALINTA_RRFORMAT = 1785;      // "r|result format": zeros between prefix and number
constexpr int TVALINTA_ALIN = 1786;          // the bib range, both ends included
constexpr int TVALINTA_YLIN = 1787;
constexpr int TVALINTA_LISTAVALINTA = 1665;  // "Tunnisteet haetaan CSV-listasta tarranumeron perusteella"
constexpr int TVALINTA_CSV = 180;            // "CSV-tiedoston valinta"
constexpr int TVALINTA_ETULIITE_ENINTAAN = 7;

// Menu command handlers (the main window's command table).
LRESULT CmdNollaaTunnistintiedot(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdTunnistimenLaskenta(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
