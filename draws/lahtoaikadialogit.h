// The dialogs of start times outside a class draw: default start times for a
// range of classes (OLETUS_AJAT), shifting the start times of chosen classes
// (SIIRTO) and the pursuit or equal-interval start order from an earlier
// result (TAKAAAJO); the main window's commands launch them.
#pragma once
#include "platform/types.h"

// ---- OLETUS_AJAT ----------------------------------------------------------------
constexpr int OA_ENS_SARJA = 1201;       // first class of the range
constexpr int OA_VIIM_SARJA = 1202;      // last class of the range
constexpr int OA_ENS_NUMERO = 1203;      // first bib of the first class
constexpr int OA_LAHTOAIKA = 1204;       // first start of the first class
constexpr int OA_LAHTOVALI = 1205;       // interval: s, m:s or h:m:s
constexpr int OA_RINNAKKAIN = 1206;      // starters per slot
constexpr int OA_VARANUMEROT = 1207;     // numbers left between classes
constexpr int OA_VARAAIKA = 1208;        // "numeroa, ajassa" (read-only)
constexpr int OA_VIIM_NUMERO = 1209;     // last class's last bib (read-only)
constexpr int OA_VIIM_LAHTO = 1210;      // last class's last start (read-only)
constexpr int OA_KESTO = 1211;           // "Lähetysaika yhteensä" (read-only)
constexpr int OA_KAIKKI = 1212;          // "Kaikki"
constexpr int OA_VAPAAT = 1213;          // "Vapaat": classes not drawn
constexpr int OA_LASKE = 1214;           // "&Laske"
constexpr int OA_VANHA_AIKA = 1215;      // time to move from
constexpr int OA_UUSI_AIKA = 1216;       // time to move to
constexpr int OA_KERAA = 1217;           // "&Kerää lukumäärät (urh+joukk)"
constexpr int OA_URHEILIJOITA = 1218;    // athletes at the old time (read-only)
constexpr int OA_JOUKKUEITA = 1219;      // teams at the old time (read-only)
constexpr int OA_ASETA = 1220;           // "&Aseta uusi"

// ---- SIIRTO (the class grid is SVALINTA_RUUDUT + class, filters 1428/1463) ------
constexpr int SII_KAIKKI = 1301;         // "&Kaikki": every class
constexpr int SII_KESKEN = 1302;         // "K&esken": classes not complete
constexpr int SII_JOKAINEN = 1303;       // "&Jokainen": clears every box
constexpr int SII_VALMIIT = 1304;        // "&Valmiit": clears complete classes
constexpr int SII_MUUTOS = 1305;         // the change, "+TT:MM:SS"
constexpr int SII_MUUTA = 1306;          // "&Muuta"
constexpr int SII_MUUTETTU = 1307;       // "Muutettu" (read-only)
constexpr int SII_SARAKKEITA = 6;
constexpr int SII_RUUTUJA_ENINTAAN = 120;

// ---- TAKAAAJO ---------------------------------------------------------------------
constexpr int TA_TULOS_SUMMATAAN = 115;
constexpr int TA_PUOLITUS = 120;
constexpr int TA_KATKO = 100;
constexpr int TA_PYORISTYS = 101;
constexpr int TA_EDELLINEN_NUMERO = 103;
constexpr int TA_EDELLINEN_LAHTO = 84;
constexpr int TA_LAHTOAIKA = 3045;
constexpr int TA_ENS_NUMERO = 1141;
constexpr int TA_NUMEROT_SAILYVAT = 117;
constexpr int TA_AALTO1_RAJA = 3044;
constexpr int TA_AALTO1_LAHTO = 3046;
constexpr int TA_AALTO2_RAJA = 3047;
constexpr int TA_AALTO2_LAHTO = 3050;
constexpr int TA_TASAVALI = 1665;
constexpr int TA_PARAS_ENSIN = 1553;
constexpr int TA_PARAS_VIIMEISENA = 1554;
constexpr int TA_LAHTOVALI = 3043;
constexpr int TA_PORTTEJA = 3063;
constexpr int TA_RINNAN = 3040;
constexpr int TA_LAHTOLISTA = 1045;
constexpr int TA_UUDISTA = 2312;
constexpr int TA_HYVAKSY = 1580;
constexpr int TA_KOHDE = 203;
constexpr int TA_UUSI_SARJA = 1001;
constexpr int TA_UUSI_KOODI = 3064;
constexpr int TA_POISTA = 1002;
constexpr int TA_LAHDE = 201;
constexpr int TA_URHEILIJOITA = 3048;
constexpr int TA_JATKOON = 3051;
constexpr int TA_KESTO = 3049;
constexpr int TA_PUUTTEITA = 116;
constexpr int TA_TULOKSET = 118;
constexpr int TA_JARJESTYS = 119;
constexpr int TA_VIESTI = 1666;          // the message line
constexpr int TA_EDELLINEN = 1667;       // "&Edellinen"
constexpr int TA_SEURAAVA = 1668;        // "&Seuraava"
// Private commands of DlgTakaaajo.
constexpr UINT TA_NAYTA_SARJA = 230;     // wParam high word the class; lParam 1 = fields and recompute too
constexpr UINT TA_EDELLISEN_TIEDOT = 377;  // lParam the class
constexpr UINT TA_TASAVALILASKENTA = 1555;  // lParam the source class

// Registers the templates OLETUS_AJAT, SIIRTO and TAKAAAJO.
void Rekisteroi_Lahtoaikadialogit();

// Dialog procedures the main window's commands launch.
INT_PTR DlgOletusAjat(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgTakaaajo(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgSiirto(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
