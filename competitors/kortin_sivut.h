// The pages of the athlete card (competitors/urheilijakortti.h). Each page's
// procedure is in its own file (kortin_*.cpp), its template in resources/.
#pragma once
#include "platform/types.h"

struct Sarja;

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

// Registers the page templates (resources/kortin_sivut_dialogit.cpp).
void Rekisteroi_Kortin_Sivut();

// ---- Controls that one page touches on another ---------------------------------------
// The result page's "Nollaa aika- ja tilatiedot" empties the lists of the split,
// lap and event pages and clears the event pages' "all attempts used" box.
inline constexpr int KORTTI_VALIAIKALISTA = 1001;    // the split page's list
inline constexpr int KORTTI_KIERROSLISTA = 1002;     // the lap page's list
inline constexpr int KORTTI_YRITYSLISTA = 1003;      // the list of every field-event page
inline constexpr int KORTTI_YRITYKSET_TAYNNA = 1004; // "Urheilija on käyttänyt kaikki yrityksensä"
// The lap page shows a finish made or removed by its buttons in the result
// page's finish field once that page has been shown.
inline constexpr int KORTTI_MAALIAIKA = 1005;        // the result page's finish time field

// ---- The page protocol ---------------------------------------------------------------
// The answer of a page's notification (DWLP_MSGRESULT).
void Kortin_Sivun_Vastaus(HWND sivu, LONG_PTR tulos);
// A page becomes active: records it as the page shown last. True when it must
// fill its controls (its filled flag is 0); kortin_sivu_valmis is then 0 until
// Kortin_Sivu_Taytetty.
bool Kortin_Sivu_Aktivoituu(int indeksi);
// The end of filling: the page counts as filled, the sheet is titled with the
// competitor's name, the page is reported unchanged and edits count again.
void Kortin_Sivu_Taytetty(HWND sivu, int indeksi);
// Page `indeksi` of the sheet of page `sivu` once it has been shown, else
// null. Such a page is applied again on OK also after Apply has left it to be
// filled anew: what another page changes in the record must reach its
// controls too, or OK would store its old values back.
HWND Kortin_Avattu_Sivu(HWND sivu, int indeksi);
// Tab stops of a page's list in dialog units (as its LB_SETTABSTOPS takes
// them) as the pixels an owner-drawn row of it is drawn at.
void Kortin_Sarkaimet_Pikseleina(HWND sivu, const int* yksikot, int maara, int* pikselit);
// The sheet's notices (WM_NOTIFY) to page `indeksi`: on activation an unfilled
// page is filled by `tayta` and then counts as filled; on Apply it counts as
// unfilled again and `tallenna` stores it; on cancel `peru` runs. The page may
// always be left and the sheet cancelled. Any of the three may be null. FALSE
// for a notice the page leaves alone.
INT_PTR Kortin_Sivun_Ilmoitus(HWND sivu, LPARAM lParam, int indeksi, void (*tayta)(HWND), void (*tallenna)(HWND),
                              void (*peru)() = nullptr);

// The class of the competitor on the card, or null when its class is not in the table.
const Sarja* Kortin_Sarja();
