// For the device tests: a stand-in main window that hands the messages of
// the intake and the cloud to the real main window's message table.
#pragma once
#include "frame/viestitaulu.h"
#include "platform/window.h"

// The handler of the main window's table row for the message; 0 when no row names it.
inline Viestikasittelija Paaikkunan_Kasittelija(UINT viesti) {
  for (int i = 0; i < paaikkunan_viestitaulu.riveja; ++i)
    if (paaikkunan_viestitaulu.rivit[i].viesti == viesti) return paaikkunan_viestitaulu.rivit[i].kasittelija;
  return nullptr;
}
