// FIS live commands: templates filled from race and athlete fields (FIS_KOMENNOT).
#pragma once
#include "federation/fis_sanomat.h"
#include "platform/types.h"

// Controls of FIS_KOMENNOT besides the template fields of fis_sanomat.h.
constexpr int FISK_CODEX = 1220;
constexpr int FISK_LUOKKA = 1221;       // class code
constexpr int FISK_LUOKAN_NIMI = 1222;
constexpr int FISK_SEKVENSSI = 1223;    // "Live sequence number"
constexpr int FISK_HAE = 1224;          // "Fetch", the default button
constexpr int FISK_NIMI = 1225;         // athlete's name or why none
constexpr int FISK_MATKA = 1226;        // the intermediate's distance
constexpr int FISK_KOMENTO = 1227;      // the command text that is sent
constexpr int FISK_KOMENNOT = 1228;     // keys of FIS_COMMANDS
constexpr int FISK_TAPAHTUMAT = 1229;   // keys of FIS_EVENTS
constexpr int FISK_YHDISTETTY = 1230;   // "Connected to FIS-live server"
constexpr int FISK_LAHETA = 1231;       // "Send the command below"
constexpr int FISK_SULJE = 1232;        // "Close"
// Most characters of a command text that are sent.
constexpr int FISK_KOMENNON_PITUUS = 259;

// Opened modally from the monitor; lParam is the side (1 right, 0 left).
INT_PTR DlgFisKomennot(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
