// Templates of the athlete card's pages, one file of resources/ per page group.
#pragma once
#include "platform/dialog.h"

extern const DlgTemplate kortin_nimisivun_pohja;      // "Nimi"
extern const DlgTemplate kortin_tulossivun_pohja;     // "Tulos"
extern const DlgTemplate kortin_valiaikasivun_pohja;  // "Väliajat"
extern const DlgTemplate kortin_kierrossivun_pohja;   // "Kierrokset"
extern const DlgTemplate kortin_vaakahyppysivun_pohja; // "Vaakahypyt" / "Ratajuoksut"
extern const DlgTemplate kortin_rimahyppysivun_pohja;  // "Rimahypyt"
extern const DlgTemplate kortin_heittosivun_pohja;     // "Heitot"
extern const DlgTemplate kortin_etappisivun_pohja;     // "Backyard Ultra"
extern const DlgTemplate kortin_hyroxsivun_pohja;      // "Hyrox"
extern const DlgTemplate kortin_rastisivun_pohja;      // "Rastit"
extern const DlgTemplate kortin_extrasivun_pohja;      // "Extrat"

// The style of every page.
inline constexpr DWORD KORTIN_SIVUN_TYYLI = WS_CHILD | WS_CAPTION;
