// FIS race penalty and race points of a class (FISPOINTS).
#pragma once
#include <cstdint>

#include "platform/types.h"

// Race kinds of the federation outputs.
constexpr int FIS_VALIAIKALAHTO = 150;
constexpr int FIS_SPRINTTIKARSINTA = 151;
constexpr int FIS_YHTEISLAHTO = 152;
constexpr int FIS_TAKAA_AJO = 153;
constexpr int FIS_AIKAA_JA_SAKKOJA = 154;
constexpr int FIS_VIESTI = 155;
constexpr int FIS_SPRINTTIERAT = 156;

// The race kind of class `sarja`; 0 stands for the race as a whole.
int Fis_Kilpailutyyppi(int sarja);

// Controls of FISPOINTS.
constexpr int FISP_FAKTORI = 1301;        // "Factor" (F-value)
constexpr int FISP_JAKAJA = 1302;         // "Divisor"
constexpr int FISP_MAKSIMI = 1303;        // "Max. pen"
constexpr int FISP_MINIMI = 1304;         // "Min. pen"
constexpr int FISP_PARHAAT = 1305;        // "Best"
constexpr int FISP_KESKIARVO = 1306;      // "Average"
constexpr int FISP_MATKA = 1307;          // "Distance"
constexpr int FISP_SPRINTTI = 1308;       // "Sprint"
constexpr int FISP_YHTEISLAHTO = 1309;    // "Mass start"
constexpr int FISP_TAKAA_AJO = 1310;      // "Pursuit"
constexpr int FISP_OHITA_NOLLAT = 1311;   // "Skip \nZero points"
constexpr int FISP_ILMAN_SAKKOA = 1312;   // "Racepoints without penalty"
constexpr int FISP_SEKUNNIT = 1313;       // "1/1 sek."
constexpr int FISP_KYMMENYKSET = 1314;    // "1/10"
constexpr int FISP_SADASOSAT = 1315;      // "1/100"
constexpr int FISP_TUHANNESOSAT = 1316;   // "1/1000"
constexpr int FISP_CODEX = 1317;          // "Codex #"
constexpr int FISP_KAYTETTY = 1318;       // "Appl. penalty"
constexpr int FISP_LASKETTU = 1319;       // "Calc. penalty"
constexpr int FISP_SARJA = 1320;          // "Class"
constexpr int FISP_PARAS_AIKA = 1321;     // "Best time"
constexpr int FISP_KILPAILIJOITA = 1322;  // "Competitors"
constexpr int FISP_EI_TULOSTA = 1323;     // "No result"
constexpr int FISP_LISTA = 1324;          // "Best points, ranks, names and results"
constexpr int FISP_ENSIMMAINEN = 1325;    // first finisher: bib and net time
constexpr int FISP_VIIMEINEN = 1326;      // last finisher
constexpr int FISP_MAALI_ALKU = 1327;     // first finish clock time
constexpr int FISP_MAALI_LOPPU = 1328;    // last finish clock time
constexpr int FISP_LAHTO_ALKU = 1329;     // earliest start clock time
constexpr int FISP_LAHTO_LOPPU = 1330;    // latest start clock time
constexpr int FISP_TILA = 1331;           // status line
constexpr int FISP_MAARITA = 1332;        // "&Define"
constexpr int FISP_LASKE = 1333;          // "Calculate &Points"
constexpr int FISP_HYVAKSY = 1334;        // "Approve"
constexpr int FISP_HYLKAA = 1335;         // "&Reject"
constexpr int FISP_SULJE = 1336;          // "&Close"
constexpr int FISP_LUETTELO = 1337;       // "&FIS-points of checked class"
constexpr int FISP_SARJAT = 1400;         // placeholder "Check1"; box of class n = 1400 + n
constexpr int FISP_SARAKKEITA = 6;
constexpr int FISP_RUUTUJA_ENINTAAN = 60;

// Lists the penalty athletes of the ordered competitors in the list box
// `lista` (their FIS points capped at `maksimi`, rank, name and time) and
// returns the sum the penalty is divided from: the values of list lines 2 to
// 4, and `maksimi` for each value missing to `keskiarvo`. `parhaat` is the
// number of athletes looked at (at most 20), `laji` the race kind.
double Laske_Kilpailun_Sakko(HWND dialogi, int lista, const std::int16_t* kilpailijat, int maara, int keskiarvo,
                             int parhaat, double maksimi, int ohita_nollat, char tarkkuus, int laji);

INT_PTR DlgFispoints(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
