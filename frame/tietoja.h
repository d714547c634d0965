// The About box: the program's version texts, its build, the PC's memory and
// the system; and the version texts every subsystem reads.
#pragma once
#include "platform/win.h"
#include "racedata/versiotiedot.h"

// Statics whose own texts name the version entries that replace them.
constexpr int TIETOJA_COMPANYNAME = 11700;
constexpr int TIETOJA_LEGALCOPYRIGHT = 11701;
constexpr int TIETOJA_FILEDESCRIPTION = 11702;
constexpr int TIETOJA_PRIVATEBUILD = 11703;  // gets the build date and time instead
constexpr int TIETOJA_PRODUCTVERSION = 11704;
constexpr int TIETOJA_PRODUCTNAME = 11705;
constexpr int TIETOJA_LEGALTRADEMARKS = 11706;
constexpr int TIETOJA_SPECIALBUILD = 11707;
constexpr int TIETOJA_VIIMEINEN = 11710;  // the last id looked at for an entry name
constexpr int TIETOJA_MUISTI = 1198;
constexpr int TIETOJA_JARJESTELMA = 1197;
// The picture beside the texts.
constexpr int TIETOJA_KUVA = 111;

// Command 1001 (CmdOhjelmatietoja, frame/komennot.h) shows AboutBox modally.
INT_PTR DlgAboutBox(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// Fills the About box; 1.
int Tayta_Tietoja_Ikkuna(HWND dialogi);

// Registers the template AboutBox and its picture.
void Rekisteroi_Tietojadialogi();
