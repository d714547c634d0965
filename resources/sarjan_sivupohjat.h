// Templates of the class sheet's pages that have a file of their own in resources/.
#pragma once
#include "platform/dialog.h"

extern const DlgTemplate sarjan_lajipiirresivu;   // "Lajipiirteet", SARJAN_HIENOSAATO
extern const DlgTemplate sarjan_viestisivu;       // "Viesti", SARJAN_VIESTI_TIEDOT
extern const DlgTemplate sarjan_yhteistulossivu;  // "Yhteistulos", SARJAN_PISTEET

// Size and style of every page of the class sheet.
inline constexpr short SARJAN_SIVUN_LEVEYS = 302;
inline constexpr short SARJAN_SIVUN_KORKEUS = 232;
inline constexpr DWORD SARJAN_SIVUN_TYYLI = WS_CHILD;
