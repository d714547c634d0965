// Templates of the athlete card's backyard ultra and Hyrox pages.
#include <iterator>

#include "competitors/kortin_etappisivut.h"
#include "competitors/kortin_sivut.h"
#include "resources/kortin_sivupohjat.h"

namespace {

// Holds the layouts of two athlete card pages, one for backyard laps and one for Hyrox phases.
// Both follow the same pattern: edits for one entry at the top, buttons to change, remove or add
// it, and a list of the entries below. Times that are typed in sit in editable fields, while sums
// and rests sit in read-only ones. The headings are separate labels that must line up with tab
// stops set outside the tables, so the two have to be changed together.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// ES_NUMBER refuses typed characters other than digits, which suits a lap or phase number. Time
// fields use plain KENTTA, because a separator such as a colon or a point could not be typed
// otherwise.
constexpr DWORD NUMERO = KENTTA | ES_NUMBER;
// ES_AUTOHSCROLL is kept although the field is read-only, so a value longer than the box can still
// be scrolled into view. With no WS_TABSTOP, Tab moves between the editable fields only.
constexpr DWORD NAYTTO = DWORD{ES_READONLY} | ES_AUTOHSCROLL | WS_BORDER;
// Tab handling is left out on purpose of sharing: the backyard list adds LBS_USETABSTOPS in its
// own row, while the Hyrox list adds owner drawing instead.
constexpr DWORD LISTA = DWORD{LBS_NOTIFY} | WS_VSCROLL | WS_BORDER | WS_TABSTOP;

// From the second heading on, x is the tab stop plus an offset for the list's own place: 60 + 12 =
// 72, 105 + 12 = 117, 200 + 12 = 212. The first stop has 15 + 14 = 29. If a stop moves, its
// heading must move by the same amount. KORTTI_YRITYSLISTA and KORTTI_YRITYKSET_TAYNNA also occur
// on other pages; ids need to be unique only within one page window.
const DlgControl etappisivun_kentat[] = {
    {STAATTINEN, Ctl::Static, "Jaardi", 7, 9, 28, 8, 0},
    {ETAPIT_JAARDI, Ctl::Edit, "", 37, 7, 30, 12, NUMERO, 3},
    {STAATTINEN, Ctl::Static, "Lähtö", 77, 9, 24, 8, 0},
    {ETAPIT_LAHTO, Ctl::Edit, "", 103, 7, 75, 12, KENTTA, 15},
    {STAATTINEN, Ctl::Static, "Tulo", 188, 9, 20, 8, 0},
    {ETAPIT_TULO, Ctl::Edit, "", 210, 7, 75, 12, KENTTA, 15},
    {STAATTINEN, Ctl::Static, "Yht", 7, 27, 28, 8, 0},
    {ETAPIT_YHT, Ctl::Edit, "", 37, 25, 75, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "Lepo", 122, 27, 24, 8, 0},
    {ETAPIT_LEPO, Ctl::Edit, "", 148, 25, 75, 12, NAYTTO},
    {ETAPIT_MUUTA, Ctl::Button, "&Muuta", 7, 44, 50, 14, NAPPI},
    {ETAPIT_POISTA, Ctl::Button, "&Poista", 62, 44, 50, 14, NAPPI},
    {ETAPIT_LISAA, Ctl::Button, "&Lisää kokonaaan uusi", 117, 44, 90, 14, NAPPI},
    {KORTTI_YRITYKSET_TAYNNA, Ctl::CheckBox, "Kisa on päättynyt", 215, 46, 98, 10, RUUTU},
    // Headings over the list's tab stops 15, 60, 105, 150, 200, 225.
    {STAATTINEN, Ctl::Static, "Jaardi", 7, 64, 20, 8, 0},
    {STAATTINEN, Ctl::Static, "Lähtö", 29, 64, 40, 8, 0},
    {STAATTINEN, Ctl::Static, "Tulo", 72, 64, 40, 8, 0},
    {STAATTINEN, Ctl::Static, "Aika", 117, 64, 40, 8, 0},
    {STAATTINEN, Ctl::Static, "Yhteensä", 162, 64, 45, 8, 0},
    {STAATTINEN, Ctl::Static, "Sija", 212, 64, 22, 8, 0},
    {STAATTINEN, Ctl::Static, "Sija", 237, 64, 22, 8, 0},
    {KORTTI_YRITYSLISTA, Ctl::ListBox, "", 7, 74, 306, 150, LISTA | LBS_USETABSTOPS},
};

// Here a heading stands at its tab stop plus 9, the list's x of 7 and 2 more: 30 + 9 = 39, 96 + 9
// = 105, 284 + 9 = 293. LBS_OWNERDRAWFIXED leaves the painting of the rows to the parent window,
// which must expand the tabs itself, and LBS_HASSTRINGS keeps the row texts in the list so that
// they can still be read back.
const DlgControl hyroxsivun_kentat[] = {
    {STAATTINEN, Ctl::Static, "Workout phase", 7, 9, 55, 8, 0},
    {HYROX_ASEMA, Ctl::Edit, "", 64, 7, 25, 12, NUMERO, 2},
    {STAATTINEN, Ctl::Static, "Run", 7, 27, 26, 8, 0},
    {HYROX_JUOKSU, Ctl::Edit, "", 35, 25, 75, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "W. In", 118, 27, 26, 8, 0},
    {HYROX_SISAAN, Ctl::Edit, "", 146, 25, 75, 12, KENTTA, 15},
    {STAATTINEN, Ctl::Static, " W. Out", 229, 27, 30, 8, 0},
    {HYROX_ULOS, Ctl::Edit, "", 261, 25, 75, 12, KENTTA, 15},
    {STAATTINEN, Ctl::Static, "Penalty", 7, 45, 26, 8, 0},
    {HYROX_SAKKO, Ctl::Edit, "", 35, 43, 50, 12, KENTTA, 12},
    {STAATTINEN, Ctl::Static, "Penalties", 118, 45, 34, 8, 0},
    {HYROX_SAKOT, Ctl::Edit, "", 154, 43, 60, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "Phase total", 7, 63, 42, 8, 0},
    {HYROX_JUOKSUAIKA, Ctl::Edit, "", 51, 61, 60, 12, NAYTTO},
    {HYROX_ASEMA_AIKA, Ctl::Edit, "", 116, 61, 60, 12, NAYTTO},
    {HYROX_VAIHEAIKA, Ctl::Edit, "", 181, 61, 60, 12, NAYTTO},
    {HYROX_KOKONAISAIKA, Ctl::Edit, "", 246, 61, 60, 12, NAYTTO},
    {HYROX_MUUTA, Ctl::Button, "&Change", 348, 6, 65, 14, NAPPI},
    {HYROX_POISTA, Ctl::Button, "&Remove", 348, 24, 65, 14, NAPPI},
    {HYROX_LISAA, Ctl::Button, "&Add new", 348, 42, 65, 14, NAPPI},
    // Headings over the list's tab stops 30, 96, 164, 220, 284.
    {STAATTINEN, Ctl::Static, "Phase", 9, 82, 28, 8, 0},
    {STAATTINEN, Ctl::Static, "Start", 39, 82, 40, 8, 0},
    {STAATTINEN, Ctl::Static, "Finish", 105, 82, 40, 8, 0},
    {STAATTINEN, Ctl::Static, "Penalty", 173, 82, 40, 8, 0},
    {STAATTINEN, Ctl::Static, "Time", 229, 82, 40, 8, 0},
    {STAATTINEN, Ctl::Static, "Total time", 293, 82, 50, 8, 0},
    {KORTTI_YRITYSLISTA, Ctl::ListBox, "", 7, 92, 406, 132, LISTA | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS},
};

}  // namespace

// A const object at namespace scope is local to its file unless declared extern first. The
// declaration in kortin_sivupohjat.h gives this one external linkage, so the registration code can
// link to it; that include must stay.
const DlgTemplate kortin_etappisivun_pohja{URHEN_ETAPIT,
                                           "Backyard Ultra",
                                           0,
                                           0,
                                           320,
                                           230,
                                           KORTIN_SIVUN_TYYLI,
                                           etappisivun_kentat,
                                           static_cast<int>(std::size(etappisivun_kentat))};
// The station list's tab stops reach 350 dialog units: the page is wider.
const DlgTemplate kortin_hyroxsivun_pohja{URHEN_HYROX,
                                          "Hyrox",
                                          0,
                                          0,
                                          420,
                                          230,
                                          KORTIN_SIVUN_TYYLI,
                                          hyroxsivun_kentat,
                                          static_cast<int>(std::size(hyroxsivun_kentat))};
