// Template of the athlete card's split and penalty page.
#include <iterator>

#include "competitors/kortin_sivut.h"
#include "competitors/kortin_valiaikasivu.h"
#include "resources/kortin_sivupohjat.h"

namespace {

constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
// WS_TABSTOP puts the field in the Tab order, so the keyboard reaches the passing time and the
// miss count but skips the NAYTTO fields.
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// For values the page shows but the user does not type: they can be selected and copied, not
// edited.
constexpr DWORD NAYTTO = DWORD{ES_READONLY} | ES_AUTOHSCROLL | WS_BORDER;

// The list is owner-drawn, so its parent paints the rows on WM_DRAWITEM, while LBS_HASSTRINGS
// makes the list box keep the row texts itself. The headings stand at x = 9, 64, 149, 229 and 309
// and must move together with the columns of the rows. In the miss rows the penalty falls under x
// = 149 and the total under x = 229, which is why those two columns have a second heading.
const DlgControl valiaikasivun_kentat[] = {
    {STAATTINEN, Ctl::Static, "Ohitushetki", 7, 9, 45, 8, 0},
    {VALIAIKA_OHITUSHETKI, Ctl::Edit, "", 55, 7, 75, 12, KENTTA, 16},
    {STAATTINEN, Ctl::Static, "Sakot sekuntia / sakkokappale", 145, 7, 120, 8, 0},
    {VALIAIKA_SAKKOSEKUNNIT, Ctl::Edit, "", 145, 18, 40, 12, NAYTTO},
    {VALIAIKA_OHILAUKAUKSET, Ctl::Edit, "", 190, 18, 30, 12, KENTTA | ES_NUMBER, 3},
    {VALIAIKA_MUUTA, Ctl::Button, "&Muuta", 7, 24, 55, 14, NAPPI},
    {VALIAIKA_POISTA, Ctl::Button, "&Poista", 67, 24, 55, 14, NAPPI},
    {VALIAIKA_PALAUTA, Ctl::CheckBox, "Palauta aika perusnäyttöön", 7, 44, 120, 10,
     DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP},
    {VALIAIKA_JARJESTA, Ctl::Button, "&Järjestä ajan mukaan", 145, 41, 90, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Kohta", 250, 44, 25, 8, 0},
    {VALIAIKA_KOHTA, Ctl::Edit, "", 280, 42, 60, 12, NAYTTO},
    // Column headings over the tab stops; the second line is that of the miss rows.
    {STAATTINEN, Ctl::Static, "Kohta", 9, 62, 45, 8, 0},
    {STAATTINEN, Ctl::Static, "Ohitushetki", 64, 62, 75, 8, 0},
    {STAATTINEN, Ctl::Static, "NettoVäliaika", 149, 62, 75, 8, 0},
    {STAATTINEN, Ctl::Static, "Bruttoväliaika", 229, 62, 75, 8, 0},
    {STAATTINEN, Ctl::Static, "Sijoitus", 309, 62, 50, 8, 0},
    {STAATTINEN, Ctl::Static, "Sakko", 149, 71, 75, 8, 0},
    {STAATTINEN, Ctl::Static, "Sakot yht.", 229, 71, 75, 8, 0},
    {KORTTI_VALIAIKALISTA, Ctl::ListBox, "", 7, 81, 356, 124,
     DWORD{LBS_NOTIFY} | WS_VSCROLL | WS_BORDER | WS_TABSTOP | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_USETABSTOPS},
    {VALIAIKA_VIESTI, Ctl::Edit, "", 7, 209, 356, 12, NAYTTO},
};

}  // namespace

// Uses the same KORTIN_SIVUN_TYYLI as the result page, so a change to that style affects both. The
// contents must stay within 370 by 228: the list ends at 7 + 356 = 363 and the message line at 209
// + 12 = 221.
const DlgTemplate kortin_valiaikasivun_pohja{URHEN_VALIAIKA,         "Väliajat", 0, 0, 370, 228, KORTIN_SIVUN_TYYLI,
                                             valiaikasivun_kentat, static_cast<int>(std::size(valiaikasivun_kentat))};
