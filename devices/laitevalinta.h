// LAITE_VALINTA: the device ports in use and the models the program knows.
// From it the operator connects a model, edits a port's settings, opens its
// monitor, and stops, restarts or removes a port.
#pragma once
#include "platform/types.h"

enum {
  LAITEVALINTA_MALLIT = 3720,   // "Vantran tuntemat laitteet"
  LAITEVALINTA_PORTIT,          // the ports in use; item data the port index
  LAITEVALINTA_SULJE_MONITORILLA,  // "&Sulje tämä ikkuna kun monitori avautuu"
  LAITEVALINTA_ASETUKSET,       // "&Aseta valitulle laitteelle uusia säätöarvoja"
  LAITEVALINTA_YHTEYS,          // "&Valitse laitteelle yhteys (COM/TCP)"
  LAITEVALINTA_MONITORI,        // "&Monitori auki"
  LAITEVALINTA_STOPPAA,         // "&Stoppaa"
  LAITEVALINTA_JATKA,           // "&Jatka hommaa"
  LAITEVALINTA_POISTA,          // "&Poista valittu laite käytöstä"
  LAITEVALINTA_VALMIS,          // "&Homma tältä erää valmis"
  LAITEVALINTA_TILA,            // the status line
};

// Removing a port: its state is looked at on this timer until it is closed.
constexpr UINT_PTR LAITEVALINTA_POISTOAJASTIN = 13364;
constexpr UINT LAITEVALINTA_POISTOVALI_MS = 500;
// Stopping a web service: the list is refreshed after its poller has had time to end.
constexpr UINT_PTR LAITEVALINTA_STOPPIAJASTIN = 13365;
constexpr UINT LAITEVALINTA_STOPPIVALI_MS = 1000;

// Modal, no argument.
INT_PTR DlgLaiteValinta(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// Its template.
void Rekisteroi_Laitevalintadialogi();
