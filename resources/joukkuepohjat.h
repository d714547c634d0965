// Templates of the team dialogs, each in a file of its own.
#pragma once
#include "platform/dialog.h"

extern const DlgTemplate joukkueenkokoonpano_pohja;  // JOUKKUEENKOKOONPANO
extern const DlgTemplate viestijoukkueenajat_pohja;  // VIESTIJOUKKUEENAJAT
extern const DlgTemplate kokoonpano_pohja;           // KOKOONPANO
extern const DlgTemplate viestit_pohja;              // VIESTIT
extern const DlgTemplate osuudet_pohja;              // Osuudet

inline constexpr DWORD JOUKKUEDIALOGIN_TYYLI = DWORD{DS_MODALFRAME} | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
