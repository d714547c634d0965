// The pages of the athlete card (competitors/urheilijakortti.h).
//
// (Not built yet: every page below is an empty template whose procedure only
// keeps the card's page protocol: on activation it records itself as the page
// shown last, counts as filled, reports itself unchanged and titles the sheet
// with the competitor's name; on Apply it clears its filled flag.)
#pragma once
#include "platform/types.h"

// Templates and tab titles of the pages.
inline constexpr const char* URHEILIJAN_ID_TIEDOT = "URHEILIJAN_ID_TIEDOT";  // "Nimi"
inline constexpr const char* URHEILIJAN_TULOSSIVU = "URHEILIJAN_TULOSSIVU";  // "Tulos"
inline constexpr const char* URHEN_VALIAIKA = "URHEN_VALIAIKA";              // "Väliajat"
inline constexpr const char* URHEN_KIERROKSET = "URHEN_KIERROKSET";          // "Kierrokset"
inline constexpr const char* URHEN_ETAPIT = "URHEN_ETAPIT";                  // "Backyard Ultra"
inline constexpr const char* URHEN_VHYPPYTULOKSET = "URHEN_VHYPPYTULOKSET";  // "Vaakahypyt", "Ratajuoksut"
inline constexpr const char* URHEN_KHYPPYTULOKSET = "URHEN_KHYPPYTULOKSET";  // "Rimahypyt"
inline constexpr const char* URHEN_HEITTOTULOKSET = "URHEN_HEITTOTULOKSET";  // "Heitot"
inline constexpr const char* URHEN_HYROX = "URHEN_HYROX";                    // "Hyrox"
inline constexpr const char* URHEN_RASTIT = "URHEN_RASTIT";                  // "Rastit"
inline constexpr const char* URHEILIJAN_EXTRAT = "URHEILIJAN_EXTRAT";        // "Extrat"

// The identity page: class, bib, name, club, tags, team fields.
INT_PTR DlgUrheilijanIdTiedot(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam);
// The result page: times, result, status, points.
INT_PTR DlgUrheilijanTulossivu(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam);
// Split times, misses and penalty loops.
INT_PTR DlgUrheilijanValiajat(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam);
// Lap times.
INT_PTR DlgUrheilijanKierrokset(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam);
// Field-event pages: horizontal jumps (also the track races' page), bar jumps, throws.
INT_PTR DlgVaakahypyt(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgRimahypyt(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgHeitot(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam);
// The backyard ultra's yards and the Hyrox stations.
INT_PTR DlgEtapit(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgHyrox(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam);
// Control punches; virtual classes and moose-skiing data.
INT_PTR DlgRastit(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgUrheilijanExtrat(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam);

// Registers the page templates.
void Rekisteroi_Kortin_Sivut();
