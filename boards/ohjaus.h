// Remote control of the results board from another timing PC ("<video>"
// messages). Not built yet: a message is only kept
// (Rakentamattomat_Sanomat, devices/lukijat.h), and the control window is
// only a handle.
#pragma once
#include "platform/types.h"

// The board's "kaikki" option; a control message sets it only when it carries it.
extern bool taulu_kaikki;
// The board control window while it is open; it takes its command
// TAULU_UUDET_ASETUKSET with lParam 2 to read the new settings.
extern HWND taulun_ohjausikkuna;
constexpr WORD TAULU_UUDET_ASETUKSET = 1757;

// Applies one control message to the board settings. 0.
int Kasittele_Ohjaussanoma(const char* teksti, int pituus);
