// Templates of the athlete card's pages "Rastit" and "Extrat".
#include <iterator>

#include "competitors/kortin_rastisivut.h"
#include "competitors/kortin_sivut.h"
#include "resources/kortin_sivupohjat.h"

namespace {

// Holds two card pages: one for an athlete's control punches and one for extra data, mainly the
// estimates and shooting of the elk skiing event. The first has edits for a single punch above a
// list of them. The second has no list; its two estimate sets are produced by a macro that shifts
// the ids by a fixed offset, so code can handle both sets with the same steps. Values that are
// typed use KENTTA, and those only shown use NAYTTO.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// Read-only text can still be selected and copied, and ES_AUTOHSCROLL lets a long value be
// scrolled.
constexpr DWORD NAYTTO = DWORD{ES_READONLY} | ES_AUTOHSCROLL | WS_BORDER;
constexpr DWORD LISTA = DWORD{LBS_NOTIFY} | WS_VSCROLL | WS_BORDER | WS_TABSTOP;

// The list is owner-drawn, so its parent window paints the rows; LBS_HASSTRINGS still stores their
// texts in the list. The heading Sija occurs twice: at 127 it follows the total time, at 207 the
// time between controls. RASTI_NUMERO has no ES_NUMBER, so code that reads it must be ready for
// text that is not a number.
const DlgControl rastisivun_kentat[] = {
    {STAATTINEN, Ctl::Static, "Rasti", 7, 9, 24, 8, 0},
    {RASTI_NUMERO, Ctl::Edit, "", 35, 7, 30, 12, KENTTA, 3},
    {STAATTINEN, Ctl::Static, "L-aika", 72, 9, 26, 8, 0},
    {RASTI_AIKA, Ctl::Edit, "", 100, 7, 70, 12, KENTTA, 16},
    {RASTI_HAJONTA, Ctl::CheckBox, "Hajonta", 180, 8, 50, 10, RUUTU},
    {STAATTINEN, Ctl::Static, "EMIT", 7, 26, 24, 8, 0},
    {RASTI_TUNNISTE1, Ctl::Edit, "", 35, 24, 90, 12, KENTTA, 21},
    {RASTI_TUNNISTE2, Ctl::Edit, "", 130, 24, 90, 12, KENTTA, 21},
    {RASTI_RATA, Ctl::Edit, "", 225, 24, 88, 12, KENTTA, 20},
    {RASTI_LISAA, Ctl::Button, "&Lisää", 7, 42, 45, 14, NAPPI},
    {RASTI_MUUTA, Ctl::Button, "&Muuta", 56, 42, 45, 14, NAPPI},
    {RASTI_POISTA, Ctl::Button, "&Poista", 105, 42, 45, 14, NAPPI},
    {RASTI_TULOSTA, Ctl::Button, "&Tulosta", 154, 42, 45, 14, NAPPI},
    {RASTI_HYVAKSYTTY, Ctl::CheckBox, "Leimaukset hyväksytty", 210, 44, 105, 10, RUUTU},
    // Headings over the list's tab stops.
    {STAATTINEN, Ctl::Static, "Rasti", 9, 62, 24, 8, 0},
    {STAATTINEN, Ctl::Static, "Leimausaika", 27, 62, 48, 8, 0},
    {STAATTINEN, Ctl::Static, "Kokonaisaika", 77, 62, 48, 8, 0},
    {STAATTINEN, Ctl::Static, "Sija", 127, 62, 22, 8, 0},
    {STAATTINEN, Ctl::Static, "Rastiväli", 152, 62, 48, 8, 0},
    {STAATTINEN, Ctl::Static, "Sija", 207, 62, 22, 8, 0},
    {RASTI_LISTA, Ctl::ListBox, "", 7, 72, 306, 150,
     LISTA | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_USETABSTOPS},
};

// One row of an estimate set; set 2 is the same at ids + HH_TOINEN_JOUKKO.
#define HH_RIVIN_KENTAT(lisa, y, otsikko)                                                   \
  {HH_RIVI + (lisa), Ctl::Static, otsikko, 12, (y) + 2, 10, 8, 0},                          \
      {HH_RASTI + (lisa), Ctl::Edit, "", 25, y, 25, 12, KENTTA, 3},                         \
      {HH_ARVIO1 + (lisa), Ctl::Edit, "", 55, y, 27, 12, KENTTA, 4},                        \
      {HH_ARVIO2 + (lisa), Ctl::Edit, "", 85, y, 27, 12, KENTTA, 4},                        \
      {HH_OIKEA1 + (lisa), Ctl::Edit, "", 117, y, 27, 12, NAYTTO},                          \
      {HH_OIKEA2 + (lisa), Ctl::Edit, "", 147, y, 27, 12, NAYTTO},                          \
      {HH_ARVIOPISTEET + (lisa), Ctl::Edit, "", 180, y, 35, 12, NAYTTO},                    \
      {HH_AMMUNTA + (lisa), Ctl::Edit, "", 225, y, 30, 12, KENTTA, 3}

// The macro gives eight controls per set. With 0 the ids stay as they are; with HH_TOINEN_JOUKKO
// that offset is added to each, and it must be large enough for no shifted id to meet another id
// on the page. The y argument is the top of the fields, and the row label sits 2 lower: 26 gives
// 28, 42 gives 44. The macro ends without a comma, so the use supplies it. Some labels have ids of
// their own, which lets code address them, unlike those with -1.
const DlgControl extrasivun_kentat[] = {
    {HH_RYHMA, Ctl::GroupBox, "Hirvenhiihdon tiedot", 7, 4, 306, 108, 0},
    {STAATTINEN, Ctl::Static, "Rasti", 25, 15, 28, 8, 0},
    {STAATTINEN, Ctl::Static, "Arviot", 55, 15, 50, 8, 0},
    {STAATTINEN, Ctl::Static, "Oikeat", 117, 15, 50, 8, 0},
    {STAATTINEN, Ctl::Static, "Arviopist.", 180, 15, 40, 8, 0},
    {STAATTINEN, Ctl::Static, "Ammunnat", 225, 15, 40, 8, 0},
    HH_RIVIN_KENTAT(0, 26, "1."),
    HH_RIVIN_KENTAT(HH_TOINEN_JOUKKO, 42, "2."),
    {HH_HIIHTOAIKA_OTSIKKO, Ctl::Static, "Hiihtoaika", 12, 64, 45, 8, 0},
    {HH_HIIHTOAIKA, Ctl::Edit, "", 60, 62, 55, 12, NAYTTO},
    {HH_AIKAPISTEET_OTSIKKO, Ctl::Static, "Aikapisteet", 125, 64, 50, 8, 0},
    {HH_AIKAPISTEET, Ctl::Edit, "", 180, 62, 35, 12, KENTTA, 8},
    {HH_YHTEENSA_OTSIKKO, Ctl::Static, "Arviopisteet / ammuntapisteet yht.", 12, 80, 130, 8, 0},
    {HH_ARVIOPISTEET_YHT, Ctl::Edit, "", 145, 78, 32, 12, NAYTTO},
    {HH_AMPUMAPISTEET, Ctl::Edit, "", 180, 78, 35, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "Pisteet yhteensä", 12, 96, 70, 8, 0},
    {HH_PISTEET, Ctl::Edit, "", 85, 94, 45, 12, NAYTTO},
    {STAATTINEN, Ctl::GroupBox, "Virtuaalisarjat", 7, 116, 306, 108, 0},
    {EXTRA_VIRTUAALIT, Ctl::CheckBox, "VIRTUALS", 12, 128, 40, 10, RUUTU},
};

#undef HH_RIVIN_KENTAT

}  // namespace

// The list ends at 72 + 150 = 222 of the page's 230 units, so anything added above it has to take
// its height from the list.
const DlgTemplate kortin_rastisivun_pohja{URHEN_RASTIT,       "Rastit", 0, 0, 320, 230, KORTIN_SIVUN_TYYLI,
                                          rastisivun_kentat, static_cast<int>(std::size(rastisivun_kentat))};
// The two frames share the page: the upper one ends at 4 + 108 = 112 and the lower one runs from
// 116 to 224. A third estimate set would need the rows from y 62 down to be moved.
const DlgTemplate kortin_extrasivun_pohja{URHEILIJAN_EXTRAT,  "Extrat", 0, 0, 320, 230, KORTIN_SIVUN_TYYLI,
                                          extrasivun_kentat, static_cast<int>(std::size(extrasivun_kentat))};
