// Templates of the class sheet's pages that have a file of their own in resources/.
#pragma once
#include "platform/dialog.h"

extern const DlgTemplate sarjan_lajipiirresivu;   // "Lajipiirteet", SARJAN_HIENOSAATO
extern const DlgTemplate sarjan_viestisivu;       // "Viesti", SARJAN_VIESTI_TIEDOT
extern const DlgTemplate sarjan_yhteistulossivu;  // "Yhteistulos", SARJAN_PISTEET
extern const DlgTemplate sarjan_maksusivu;          // "Kilpailumaksut", SARJAN_MAKSU_TIEDOT
extern const DlgTemplate sarjan_valiaikasivu;       // "Väliajat", SARJAN_VALIAJAT
extern const DlgTemplate sarjan_ammuntasivu;        // "Sakot", SARJAN_AMMUNTA
extern const DlgTemplate sarjan_ratasivu;           // "Rata/reitti", SARJAN_RATA
extern const DlgTemplate sarjan_lahtoaikasivu;      // "Sarjan lähtöajat", SARJAN_LAHTOAJAT
extern const DlgTemplate sarjan_kierrossivu;        // "Kierrokset", SARJAN_KIERROSLASKENTA
extern const DlgTemplate sarjan_hirvenhiihtosivu;   // "Hirvenhiihto", SARJAN_HH
extern const DlgTemplate sarjan_kenttalajisivu;     // "Kenttälajit", SARJAN_NOSTOT

// Size and style of every page of the class sheet.
inline constexpr short SARJAN_SIVUN_LEVEYS = 302;
inline constexpr short SARJAN_SIVUN_KORKEUS = 232;
inline constexpr DWORD SARJAN_SIVUN_TYYLI = WS_CHILD;
