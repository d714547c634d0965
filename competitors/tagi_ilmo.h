// Entry by tags, TAGI_ILMO: a tag read (or typed) is looked up in the tag
// register, its licence in the licence register, and the athlete is entered
// with the proposed bib, the class's start time, the tags and the ticked
// virtual classes. While open the dialog receives the reads of the readers.
#pragma once
#include "platform/types.h"

// Controls of TAGI_ILMO.
constexpr int TAGI_TUNNISTE1 = 1300;
constexpr int TAGI_TUNNISTE2 = 1301;
constexpr int TAGI_HAE = 1302;         // "&Hae tunnistimia", the default button
constexpr int TAGI_SARJA = 201;        // class codes, item data the class
constexpr int TAGI_LISENSSI = 605;
constexpr int TAGI_NUMERO = 606;       // "Lähtönro"
constexpr int TAGI_NIMI = 607;
constexpr int TAGI_AUTOMAATTI = 1303;  // "Ota mukaan automaattisesti"
constexpr int TAGI_SEURA = 507;
constexpr int TAGI_OTA_MUKAAN = 1304;
constexpr int TAGI_HISTORIA = 119;     // item data the competitor's slot
constexpr int TAGI_TIEDOSTO = 1305;    // "&Määritä tunnistetiedosto"
constexpr int TAGI_TYHJENNA = 3076;
constexpr int TAGI_KORJAA = 177;
constexpr int TAGI_POISTA = 179;
constexpr int TAGI_VALMIS = 223;
// The placeholder of the virtual-class grid; each box is this plus its class.
constexpr int TAGI_VIRTUAALISARJAT = 3200;

// TAGI_ILMO (command 40151); no parameter.
INT_PTR DlgTagiIlmo(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// Registers the template TAGI_ILMO.
void Rekisteroi_Tagi_Ilmo_Dialogi();
