// The athlete card's event pages of a backyard ultra (the yards) and of a
// Hyrox class (the workout stations). Both change the competitor's time
// records at once, each change announced; their lists are the event page's
// KORTTI_YRITYSLISTA, and the backyard page's "Kisa on päättynyt" is the
// event page's KORTTI_YRITYKSET_TAYNNA, so that the result page's reset
// empties them as it does on the field-event pages.
#pragma once
#include "competitors/kortin_sivut.h"
#include "platform/types.h"

// ---- URHEN_ETAPIT "Backyard Ultra" ------------------------------------------------------
constexpr int ETAPIT_JAARDI = 1601;  // "Jaardi"
constexpr int ETAPIT_LAHTO = 1602;   // "Lähtö"
constexpr int ETAPIT_TULO = 1603;    // "Tulo"
constexpr int ETAPIT_YHT = 1604;     // "Yht", read only
constexpr int ETAPIT_LEPO = 1605;    // "Lepo", read only
constexpr int ETAPIT_MUUTA = 1606;   // "&Muuta"
constexpr int ETAPIT_POISTA = 1607;  // "&Poista"
constexpr int ETAPIT_LISAA = 1608;   // "&Lisää kokonaaan uusi"

// ---- URHEN_HYROX "Hyrox" -------------------------------------------------------------------
constexpr int HYROX_ASEMA = 1621;        // "Workout phase": the station number
constexpr int HYROX_JUOKSU = 1622;       // "Run": the run's start, read only
constexpr int HYROX_SISAAN = 1623;       // "W. In"
constexpr int HYROX_ULOS = 1624;         // " W. Out"
constexpr int HYROX_SAKKO = 1625;        // "Penalty"
constexpr int HYROX_JUOKSUAIKA = 1626;   // "Phase total": the run's time
constexpr int HYROX_ASEMA_AIKA = 1627;   // the station's time
constexpr int HYROX_VAIHEAIKA = 1628;    // run and station
constexpr int HYROX_KOKONAISAIKA = 1629; // with the penalty
constexpr int HYROX_SAKOT = 1630;        // the penalties together
constexpr int HYROX_MUUTA = 1631;        // "&Change"
constexpr int HYROX_POISTA = 1632;       // "&Remove"
constexpr int HYROX_LISAA = 1633;        // "&Add new"

// Backgrounds of the station list's rows: the run in, the station out, others.
constexpr COLORREF HYROX_SISAAN_TAUSTA = RGB(255, 228, 225);
constexpr COLORREF HYROX_ULOS_TAUSTA = RGB(144, 238, 144);
constexpr COLORREF HYROX_MUU_TAUSTA = RGB(203, 255, 255);
// The background of a row the given text is drawn on.
COLORREF Hyrox_Rivin_Tausta(const char* rivi);
