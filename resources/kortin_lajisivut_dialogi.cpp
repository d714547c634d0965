// Templates of the athlete card's field-event pages.
#include <iterator>

#include "competitors/kortin_lajisivut.h"
#include "competitors/kortin_sivut.h"
#include "resources/kortin_sivupohjat.h"

namespace {

// Holds the card pages for three groups of field events: horizontal jumps, bar jumps and throws.
// They share one frame, with input fields and the add, change and remove buttons on top, a
// checkbox for finished attempts, and a list below. The same LAJISIVU and KORTTI ids return on the
// three pages, so common code can serve them, but a page lacks the fields its event does not need.
// Such code must therefore expect that the wind, round or height field may be absent.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
constexpr DWORD LISTA = DWORD{LBS_NOTIFY} | LBS_USETABSTOPS | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
// The checkbox marks itself when clicked, so code has to read its state rather than keep a
// separate toggle.
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
// One text for the checkbox of the three pages, so a change of wording reaches them together. The
// second const makes the pointer itself constant.
constexpr const char* TAYNNA = "Urheilija on käyttänyt kaikki yrityksensä";

// The list's headings stand over its tab stops (the list starts at x 8).
const DlgControl vaakahypyt[] = {
    {STAATTINEN, Ctl::Static, "Kierros", 8, 8, 40, 9, 0},
    {LAJISIVU_KIERROS, Ctl::Edit, "", 8, 18, 30, 13, KENTTA | ES_NUMBER, 2},
    {STAATTINEN, Ctl::Static, "Tulos", 44, 8, 50, 9, 0},
    {LAJISIVU_TULOS, Ctl::Edit, "", 44, 18, 50, 13, KENTTA, 7},
    {STAATTINEN, Ctl::Static, "Tuuli", 100, 8, 40, 9, 0},
    {LAJISIVU_TUULI, Ctl::Edit, "", 100, 18, 40, 13, KENTTA, 6},
    {LAJISIVU_LISAA, Ctl::Button, "&Lisää", 150, 17, 50, 15, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {LAJISIVU_MUUTA, Ctl::Button, "&Muuta", 205, 17, 50, 15, NAPPI},
    {LAJISIVU_POISTA, Ctl::Button, "&Poista", 260, 17, 50, 15, NAPPI},
    {KORTTI_YRITYKSET_TAYNNA, Ctl::CheckBox, TAYNNA, 8, 40, 200, 10, RUUTU},
    {STAATTINEN, Ctl::Static, "Kierros", 8, 58, 50, 9, 0},
    {STAATTINEN, Ctl::Static, "Tulos", 68, 58, 60, 9, 0},
    {STAATTINEN, Ctl::Static, "IAAF -pisteet", 138, 58, 60, 9, 0},
    {STAATTINEN, Ctl::Static, "Tuuli", 208, 58, 60, 9, 0},
    {KORTTI_YRITYSLISTA, Ctl::ListBox, "", 8, 68, 302, 150, LISTA},
};

// Attempts are entered by height instead of by round. The height takes digits only and at most a
// short number, while LAJISIVU_MERKIT stays a plain field so that marks other than digits can be
// typed. The first heading stands at 48, that is 40 units in from the list's edge at 8, and the
// next ones at 90 and 160 units in.
const DlgControl rimahypyt[] = {
    {STAATTINEN, Ctl::Static, "Korkeus:", 8, 8, 40, 9, 0},
    {LAJISIVU_KORKEUS, Ctl::Edit, "", 8, 18, 40, 13, KENTTA | ES_NUMBER, 4},
    {LAJISIVU_MERKIT, Ctl::Edit, "", 54, 18, 40, 13, KENTTA, 5},
    {LAJISIVU_LISAA, Ctl::Button, "&Lisää", 150, 17, 50, 15, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {LAJISIVU_MUUTA, Ctl::Button, "&Muuta", 205, 17, 50, 15, NAPPI},
    {LAJISIVU_POISTA, Ctl::Button, "&Poista", 260, 17, 50, 15, NAPPI},
    {KORTTI_YRITYKSET_TAYNNA, Ctl::CheckBox, TAYNNA, 8, 40, 200, 10, RUUTU},
    {STAATTINEN, Ctl::Static, "Korkeus", 48, 58, 45, 9, 0},
    {STAATTINEN, Ctl::Static, "Yritykset", 98, 58, 60, 9, 0},
    {STAATTINEN, Ctl::Static, "IAAF pisteet", 168, 58, 60, 9, 0},
    {KORTTI_YRITYSLISTA, Ctl::ListBox, "", 8, 68, 302, 150, LISTA},
};

// Same as the horizontal jumps without the wind field and its column. The result field has no
// ES_NUMBER, since that would block a decimal separator. The columns differ as well: the headings
// at 65 and 157 lie 57 and 149 units from the list's edge, against 60 and 130 for the jumps.
const DlgControl heitot[] = {
    {STAATTINEN, Ctl::Static, "Kierros", 8, 8, 40, 9, 0},
    {LAJISIVU_KIERROS, Ctl::Edit, "", 8, 18, 30, 13, KENTTA | ES_NUMBER, 2},
    {STAATTINEN, Ctl::Static, "Tulos", 44, 8, 50, 9, 0},
    {LAJISIVU_TULOS, Ctl::Edit, "", 44, 18, 50, 13, KENTTA, 7},
    {LAJISIVU_LISAA, Ctl::Button, "&Lisää", 150, 17, 50, 15, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {LAJISIVU_MUUTA, Ctl::Button, "&Muuta", 205, 17, 50, 15, NAPPI},
    {LAJISIVU_POISTA, Ctl::Button, "&Poista", 260, 17, 50, 15, NAPPI},
    {KORTTI_YRITYKSET_TAYNNA, Ctl::CheckBox, TAYNNA, 8, 40, 200, 10, RUUTU},
    {STAATTINEN, Ctl::Static, "Kierros", 8, 58, 50, 9, 0},
    {STAATTINEN, Ctl::Static, "Tulos", 65, 58, 60, 9, 0},
    {STAATTINEN, Ctl::Static, "IAAF -pisteet", 157, 58, 60, 9, 0},
    {KORTTI_YRITYSLISTA, Ctl::ListBox, "", 8, 68, 302, 150, LISTA},
};

}  // namespace

// The URHEN id identifies the page and the text after it is its caption. The row count comes from
// std::size of the same array; when copying a template, change both mentions of the table
// together.
const DlgTemplate kortin_vaakahyppysivun_pohja{URHEN_VHYPPYTULOKSET, "Vaakahypyt", 0, 0, 320, 230, KORTIN_SIVUN_TYYLI,
                                               vaakahypyt, static_cast<int>(std::size(vaakahypyt))};
// The page size matches the other field-event pages: the list ends at 8 + 302 = 310 of 320 units
// across and 68 + 150 = 218 of 230 down.
const DlgTemplate kortin_rimahyppysivun_pohja{URHEN_KHYPPYTULOKSET, "Rimahypyt", 0, 0, 320, 230, KORTIN_SIVUN_TYYLI,
                                              rimahypyt, static_cast<int>(std::size(rimahypyt))};
const DlgTemplate kortin_heittosivun_pohja{URHEN_HEITTOTULOKSET, "Heitot", 0, 0, 320, 230, KORTIN_SIVUN_TYYLI, heitot,
                                           static_cast<int>(std::size(heitot))};
