// The track-lap window PARILUISTELU ("Ratakierrokset"): a pair or a quartet
// on a track fetched by its pair number, started from the start shot, the
// START box or a typed time, laps stamped by impulses or ALT-N and given to
// the competitor selected. The dialog procedure DlgPariluistelu and the
// command CmdRatakierrosseuranta are declared with the other menu dialogs
// (frame/komennot.h).
#pragma once
#include "platform/types.h"

// Controls of the template.
constexpr int RK_LISTA = 1828;          // the group, two rows each; item data = competitor
constexpr int RK_SARJA = 201;           // class box
constexpr int RK_PARI = 1196;           // pair number
constexpr int RK_SEURAAVA = 1694;       // "&Next", the default button
constexpr int RK_HAE = 1131;            // "Hae annettu pari (ALT-H)"
constexpr int RK_PAIVITA = 228;         // "Päivitä yläpuolen lista (ALT-P)"
constexpr int RK_KIERROSAJAT = 1665;    // "Näytä kierrosajat"
constexpr int RK_AJAT = 1331;           // lap times waiting; item data = time of day
constexpr int RK_LEIMAA = 1689;         // "&Kierrosaika (ALT-N)"
constexpr int RK_ANNA = 1690;           // "Hyväksy seuraava kierrosaika valitulle"
constexpr int RK_HETI = 1700;           // "Hyväksy heti"
constexpr int RK_POISTA = 1692;         // "&Poista"
constexpr int RK_TYHJAA = 1691;         // "&Tyhjää"
constexpr int RK_LAHTOAIKA = 1330;
constexpr int RK_START = 1687;          // "&Start, nyt", painted in its state's colour
constexpr int RK_PARILAHTO = 1688;      // "&Hyväksy parilähtö"
constexpr int RK_KVARTETTI_1 = 1695;    // "Kvartetti. &Ensimmäinen lähtö"
constexpr int RK_KVARTETTI_2 = 1693;    // "Kvartetti, &Jälkimmäinen"
constexpr int RK_VALMIUS = 1132;        // "&Valmius seuraaavaan starttiin"
constexpr int RK_VILPPI = 1696;         // "Vilppi"
constexpr int RK_LAHDOT_TULEVAT = 1826; // "Lähtölaukaus saa tulla"
constexpr int RK_KIERROKSET_TULEVAT = 1827;  // "Kierrosajat saavat tulla"
constexpr int RK_KULUNUT = 1198;        // running time since the start
constexpr int RK_KIERROS = 3082;        // first lap shown
constexpr int RK_VIERITYS = 1567;       // scroll bar moving the first lap shown
constexpr int RK_TILA = 1197;           // status line
constexpr int RK_VALMIS = 223;          // "&Valmis"

// Hot keys while the window exists.
constexpr int RK_ALT_H = 4069;
constexpr int RK_ALT_P = 4070;
constexpr int RK_ALT_N = 4071;
// The running clock's timer and its period.
constexpr UINT_PTR RK_KELLO = 13359;
constexpr UINT RK_KELLON_VALI = 500;

// The colours of the start box's states (0x00BBGGRR).
constexpr COLORREF RK_VIHREA = 0x00FF00;
constexpr COLORREF RK_KELTAINEN = 0x00FFFF;
constexpr COLORREF RK_SYAANI = 0xFFFF00;

// The class the window opens on (kept for the program run).
extern int ratakierrosten_sarja;

// Registers the template PARILUISTELU.
void Rekisteroi_Ratakierrosdialogi();
