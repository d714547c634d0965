// The settings dialog ON_LINE of the six online lists: edits a slot's INI
// section ONLINE_%d and its record in onlinelistat, so that a change takes
// effect at the slot's next run.
#pragma once
#include "platform/types.h"

// The slot (0-5) the dialog shows; kept between openings.
extern int online_valinta;
// Program-wide preference for constant file names ("Vakionimi"); the
// constant-name boxes of the output dialogs start from it.
extern int vakionimet_tulosteissa;

// Controls of ON_LINE. The slot buttons are ONL_S1 .. ONL_S1 + 5.
constexpr int ONL_S1 = 2401;
constexpr int ONL_VAKIONIMI = 2410;
constexpr int ONL_TIEDOSTO = 2411;
constexpr int ONL_TIEDOSTO_SELAA = 2412;
constexpr int ONL_KOMENTO = 2413;
constexpr int ONL_KOMENTO_SELAA = 2414;
constexpr int ONL_HEAD = 2415;
constexpr int ONL_HEAD_SELAA = 2416;
constexpr int ONL_BODY = 2417;
constexpr int ONL_BODY_SELAA = 2418;
constexpr int ONL_AINA = 2419;            // ALWAYS
constexpr int ONL_FTP_AUKI = 2420;        // shows the FTP logged-in flag
constexpr int ONL_MUOTO = 2421;           // "&Listauksen muodon määritys"
constexpr int ONL_ULKOP = 2422;
constexpr int ONL_NOTREADY = 2423;
constexpr int ONL_DNS = 2424;
constexpr int ONL_ALL = 2425;
constexpr int ONL_RYHMA = 2426;
constexpr int ONL_VAIHTO = 2427;          // "Vaihtotilanteet"
constexpr int ONL_OSUUDET = 2428;         // leg list of the relay standings
constexpr int ONL_KAYTOSSA = 2429;        // "Seuranta käytössä"
constexpr int ONL_EI_KAYTOSSA = 2430;     // "Ei nyt käytössä"
constexpr int ONL_VALI = 2431;            // "Toistoväli sek."
constexpr int ONL_SARJAT = 2432;          // listed classes, item data the class index
constexpr int ONL_YLOS = 2433;            // the arrows
constexpr int ONL_ALAS = 2434;
constexpr int ONL_KILPAILUN_SARJAT = 2435;
constexpr int ONL_MUKAAN = 2436;
constexpr int ONL_POISTA = 2437;
constexpr int ONL_HYVAKSY = 2438;         // "Hyväksy tehdyt muutokset"
constexpr int ONL_WWW = 2439;             // "WWW-palvelu"
// "&Valmis" is IDOK.

// Fills the edit `kentta` with a file the operator picks, starting from the
// path it holds; the edit is left as it was when the picker is cancelled.
void Selaa_Avattava(HWND d, int kentta, const char* paate, const char* otsikko, const char* suodatin);

// Dialog procedure of ON_LINE.
INT_PTR DlgOnLine(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
void Rekisteroi_Onlinelistadialogi();

// Menu command handlers (the main window's command table).
LRESULT CmdOnLine(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
