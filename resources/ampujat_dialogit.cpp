// Dialog templates of the shooting range: the lane chooser AMPUJAT and the
// lane window LAUKAUKSET.
#include <iterator>

#include "platform/dialog.h"
#include "sports/ammuntaikkunat.h"

namespace {

// Describes the lane chooser and the lane window, each as a table of controls and a header, and
// registers both headers together. The two tables share the style constants but have separate id
// families. In both, the five target check boxes use ids counted up from the first one, so code
// can reach them by index.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
// Digits alone can be typed here, with no minus sign; an empty field is still possible. In a
// static edit box without ES_AUTOHSCROLL, typing would stop at the visible width.
constexpr DWORD LUKU = DWORD{ES_NUMBER} | ES_AUTOHSCROLL | WS_TABSTOP;

// LBS_MULTIPLESEL makes each click toggle one row, so the choice is read with LB_GETSEL or
// LB_GETSELITEMS and not as one current row. The boxes use AMPUJAT_LAIKKA1 + 0 to + 4, so those
// five values must stay reserved: the box for target 4 is AMPUJAT_LAIKKA1 + 3. AMPUJAT_MUUTA
// starts disabled and stays so until code enables it.
const DlgControl ampujat_kentat[] = {
    {AMPUJAT_LISTA, Ctl::ListBox, "", 7, 7, 250, 192,
     DWORD{LBS_MULTIPLESEL} | LBS_NOTIFY | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP},
    {STAATTINEN, Ctl::Static, "Rata", 262, 9, 40, 10, 0},
    {AMPUJAT_RATA, Ctl::Edit, "", 310, 7, 38, 13, LUKU, 2},
    {AMPUJAT_LAIKKA1, Ctl::CheckBox, "Laikka 1", 262, 25, 70, 10, RUUTU},
    {AMPUJAT_LAIKKA1 + 1, Ctl::CheckBox, "Laikka 2", 262, 37, 70, 10, RUUTU},
    {AMPUJAT_LAIKKA1 + 2, Ctl::CheckBox, "Laikka 3", 262, 49, 70, 10, RUUTU},
    {AMPUJAT_LAIKKA1 + 3, Ctl::CheckBox, "Laikka 4", 262, 61, 70, 10, RUUTU},
    {AMPUJAT_LAIKKA1 + 4, Ctl::CheckBox, "Laikka 5", 262, 73, 70, 10, RUUTU},
    {STAATTINEN, Ctl::Static, "Laukaukset", 262, 90, 42, 10, 0},
    {AMPUJAT_LAUKAUKSET, Ctl::Edit, "", 310, 88, 38, 13, LUKU, 3},
    {AMPUJAT_MUUTA, Ctl::Button, "Muuta näin", 262, 106, 86, 14, NAPPI | WS_DISABLED},
    {AMPUJAT_UUDISTA, Ctl::Button, "Uudista", 262, 130, 86, 14, NAPPI},
    {AMPUJAT_KAIKKI, Ctl::Button, "Valitse kaikki", 262, 148, 86, 14, NAPPI},
    {AMPUJAT_EI_VALITTUJA, Ctl::Button, "Ei valittuja", 262, 166, 86, 14, NAPPI},
    {AMPUJAT_MERKKAUS, Ctl::Button, "Laukausten merkkaus", 262, 185, 86, 14, NAPPI},
    {AMPUJAT_HYVAKSY, Ctl::Button, "Hyväksy", 7, 206, 60, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {AMPUJAT_PERUUTA, Ctl::Button, "Peruuta", 74, 206, 60, 14, NAPPI},
};
const DlgTemplate ampujat = {"AMPUJAT", "(172) Valitse näytettävät radat", 0, 0, 356, 227,
                             DWORD{DS_MODALFRAME} | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, ampujat_kentat,
                             static_cast<int>(std::size(ampujat_kentat))};

// The name and AMMUNTA texts are statics with ids of their own, unlike the labels, because code
// must find them to set their text. LAUK_LAIKKA1 + 0 to + 4 follow the same consecutive rule as in
// the chooser. The limits of 3 let the number and the shots go up to 999.
const DlgControl laukaukset_kentat[] = {
    {STAATTINEN, Ctl::Static, "BIB", 7, 9, 18, 10, 0},
    {LAUK_BIB, Ctl::Edit, "", 27, 7, 30, 13, LUKU, 3},
    {LAUK_NIMI, Ctl::Static, "", 63, 9, 140, 10, 0},
    {STAATTINEN, Ctl::Static, "Ammunta", 7, 26, 35, 10, 0},
    {LAUK_AMMUNTA, Ctl::Static, "", 45, 26, 20, 10, 0},
    {LAUK_LAIKKA1, Ctl::CheckBox, "1", 7, 43, 26, 10, RUUTU},
    {LAUK_LAIKKA1 + 1, Ctl::CheckBox, "2", 37, 43, 26, 10, RUUTU},
    {LAUK_LAIKKA1 + 2, Ctl::CheckBox, "3", 67, 43, 26, 10, RUUTU},
    {LAUK_LAIKKA1 + 3, Ctl::CheckBox, "4", 97, 43, 26, 10, RUUTU},
    {LAUK_LAIKKA1 + 4, Ctl::CheckBox, "5", 127, 43, 26, 10, RUUTU},
    {STAATTINEN, Ctl::Static, "Laukaukset", 7, 62, 42, 10, 0},
    {LAUK_LAUKAUKSET, Ctl::Edit, "", 52, 60, 25, 13, LUKU, 3},
    {LAUK_MISS, Ctl::Button, "Miss", 7, 80, 36, 14, NAPPI},
    {LAUK_ARRIVE, Ctl::Button, "Arrive", 47, 80, 36, 14, NAPPI},
    {LAUK_LEAVE, Ctl::Button, "Leave", 87, 80, 36, 14, NAPPI},
    {LAUK_CLR, Ctl::Button, "CLR", 127, 80, 36, 14, NAPPI},
    {LAUK_EXIT, Ctl::Button, "Exit", 167, 80, 36, 14, NAPPI},
};
// Unlike the chooser, this window has WS_VISIBLE, so it appears on creation even when opened
// modeless, and it has no DS_CENTER, so its position of 0, 0 counts.
const DlgTemplate laukaukset = {"LAUKAUKSET", "(186) Laukauskohtainen sakkosyöttö", 0, 0, 210, 101,
                                DWORD{WS_POPUP} | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, laukaukset_kentat,
                                static_cast<int>(std::size(laukaukset_kentat))};

}  // namespace

void Rekisteroi_Ampujadialogit() {
  RegisterDialogTemplate(&ampujat);
  RegisterDialogTemplate(&laukaukset);
}
