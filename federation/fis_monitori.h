// The ski federation's live-timing monitor window.
#pragma once
#include <cstdint>

#include "federation/fis_jono.h"
#include "platform/types.h"

// The modeless monitor window (template FIS_MONITOR); null when closed.
extern HWND fis_monitori;
// Control id and notification code of the command that tells the monitor a
// heat class has become complete (the class index rides in lParam).
constexpr int FIS_MONITORI_SARJA_VALMIS_TUNNUS = 17;
constexpr int FIS_MONITORI_SARJA_VALMIS_KOODI = 777;

// Controls of FIS_MONITOR (the queue lists are FISM_VASEN_JONO and FISM_OIKEA_JONO).
constexpr int FISM_VASEN_SARJA = 1403;      // class boxes
constexpr int FISM_OIKEA_SARJA = 1404;
constexpr int FISM_VASEN_CODEX = 1405;
constexpr int FISM_OIKEA_CODEX = 1406;
constexpr int FISM_VASEN_SEKVENSSI = 1407;  // the class's records sent
constexpr int FISM_OIKEA_SEKVENSSI = 1408;
constexpr int FISM_TASO = 1409;             // Level
constexpr int FISM_ERA = 1410;              // Heat
constexpr int FISM_AJO = 1411;              // Run
constexpr int FISM_SARJAN_NIMI = 1412;
constexpr int FISM_TILA = 1413;             // status line
constexpr int FISM_TAAJUUS = 1414;          // "Frequence, sec"
constexpr int FISM_LASKURI = 1415;          // "Updating values"
constexpr int FISM_YHDISTETTY = 1416;
constexpr int FISM_VISMA = 1417;
constexpr int FISM_VASEN_AKTIIVINEN = 1418;
constexpr int FISM_OIKEA_AKTIIVINEN = 1419;
constexpr int FISM_KIRJAUDU = 1420;
constexpr int FISM_KISATIEDOT = 1421;
constexpr int FISM_LAHTOLISTA = 1422;
constexpr int FISM_AKTIVOI = 1423;
constexpr int FISM_LOPETA = 1424;
constexpr int FISM_TYHJENNA = 1425;
constexpr int FISM_VALMIS = 1426;
constexpr int FISM_LUCKY = 1427;
constexpr int FISM_UUSINTA = 1428;
constexpr int FISM_KOMENNOT = 1429;
constexpr int FISM_AUTO = 1430;
constexpr int FISM_MANUAALI = 1431;
constexpr int FISM_TYHJENNA_VASEN = 1432;
constexpr int FISM_TYHJENNA_OIKEA = 1433;
constexpr int FISM_PAIVITA = 1434;
constexpr int FISM_POISTU = 1435;
// Internal commands: send the lists, and the auto timer's request to send.
constexpr int FISM_LAHETA_LISTAT = 377;
constexpr int FISM_AJASTETTU_LAHETYS = 378;
// The auto-send timer (1 s).
constexpr UINT_PTR FISM_AJASTIN = 13356;
// A keep-alive goes after this long without a message.
constexpr std::int32_t FIS_HERATYSVALI_MS = 300000;

// FIS_MONITOR's window procedure.
INT_PTR DlgFisMonitor(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
