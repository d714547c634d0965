// AIKAKOODIT: the table that turns a numeric code of a clock's message into
// a time channel, kept in the INI section `Aikakanavat`.
#pragma once
#include "platform/types.h"

enum {
  AIKAKOODIT_LISTA = 3701,
  AIKAKOODIT_NUMERO,
  AIKAKOODIT_KIRJAIN,
  AIKAKOODIT_OLETUS,
  AIKAKOODIT_LISAA,
  AIKAKOODIT_POISTA,
  AIKAKOODIT_TYHJAA,
  AIKAKOODIT_TALLETA,
  AIKAKOODIT_PALUU,
};

// The INI section of the table; the run-time map is read from it.
inline constexpr const char* AIKAKOODIEN_OSIO = "Aikakanavat";

// Modal, no argument. Saving rewrites the section and reloads the map.
INT_PTR DlgAikakoodit(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// Its template.
void Rekisteroi_Aikakoodidialogi();
