// Dialog templates of the finish-follow chooser VALINTAIKKUNA, the character
// replacement list MERKKIKOODIT and the windows the tool commands toggle.
#include <iterator>

#include "devices/maalikamera_ikkuna.h"
#include "frame/tyokaluikkunat.h"
#include "platform/dialog.h"
#include "platform/system.h"
#include "timing/maaliseuranta.h"
#include "transponders/tokenit_dialogi.h"

namespace {

// Describes several windows as data and registers them together: modeless tool windows with
// resizable frames, a fixed dialog for character replacements, and plain empty windows without
// controls. Each control table is tied to a template that carries the name, title, size and style,
// and the registering function at the end passes on the templates' addresses. The same function
// also calls the registration of the token dialog, which is defined elsewhere. The windows share
// the style constants but no changing state.
constexpr int STAATTINEN = -1;
constexpr DWORD MODAALINEN = DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// WS_VISIBLE makes a window appear as soon as it is created, with no separate call to show it.
// WS_THICKFRAME lets the user resize it, but Windows does not move or stretch the controls along
// with the frame.
constexpr DWORD TYOKALU = DWORD{WS_POPUP} | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE;

const DlgControl valintaikkuna_kentat[] = {
    {VALINTA_EXIT, Ctl::Button, "Exit", 5, 5, 40, 14, DWORD{BS_PUSHBUTTON} | WS_TABSTOP},
    {VALINTA_KAIKKI, Ctl::Button, "Kaikki", 48, 5, 40, 14, DWORD{BS_PUSHBUTTON} | WS_TABSTOP},
};
// Unlike the TYOKALU windows this style has no WS_VISIBLE, so a modeless window made from it stays
// hidden until code shows it. The two buttons end at 48 + 40 = 88 across and 19 down, and the rest
// of the 310 by 60 area has no controls in the template.
const DlgTemplate valintaikkuna = {
    "VALINTAIKKUNA",
    "(171) Avaa/Sulje halutun sarjan seuranta. Pidä määrä suppena. Kaikki-nappi sulkee kaikki. Pois-rajatut ei näy.",
    0, 0, 310, 60, DWORD{WS_POPUP} | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX,
    valintaikkuna_kentat, static_cast<int>(std::size(valintaikkuna_kentat))};

// The list has no LBS_SORT, so an added string goes to the end and the rows keep the order in
// which they were added. Paluu is the default button: Enter in either edit box presses it, not the
// button that adds the pair.
const DlgControl merkkikoodit_kentat[] = {
    {STAATTINEN, Ctl::Static, "Vanha", 7, 9, 30, 10, 0},
    {MERKKI_VANHA, Ctl::Edit, "", 40, 7, 30, 13, DWORD{ES_AUTOHSCROLL} | WS_TABSTOP, 5},
    {STAATTINEN, Ctl::Static, "Uusi", 78, 9, 25, 10, 0},
    {MERKKI_UUSI, Ctl::Edit, "", 105, 7, 30, 13, DWORD{ES_AUTOHSCROLL} | WS_TABSTOP, 5},
    {MERKKI_LISAA, Ctl::Button, "Lisää ylläoleva", 145, 6, 75, 14, DWORD{BS_PUSHBUTTON} | WS_TABSTOP},
    {MERKKI_LISTA, Ctl::ListBox, "", 7, 26, 128, 110, DWORD{LBS_NOTIFY} | WS_VSCROLL | WS_TABSTOP},
    {MERKKI_POISTA, Ctl::Button, "Poista valittu rivi", 145, 26, 75, 14, DWORD{BS_PUSHBUTTON} | WS_TABSTOP},
    {MERKKI_TYHJAA, Ctl::Button, "Tyhjää lista", 145, 44, 75, 14, DWORD{BS_PUSHBUTTON} | WS_TABSTOP},
    {MERKKI_TALLETA, Ctl::Button, "&Talleta nämä", 145, 104, 75, 14, DWORD{BS_PUSHBUTTON} | WS_TABSTOP},
    {MERKKI_PALUU, Ctl::Button, "Paluu", 145, 122, 75, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
};
const DlgTemplate merkkikoodit = {"MERKKIKOODIT", "(179) Merkkien korjaukset", 0, 0, 228, 144,
                                  MODAALINEN | DS_CENTER, merkkikoodit_kentat,
                                  static_cast<int>(std::size(merkkikoodit_kentat))};

// The owner paints the rows in WM_DRAWITEM, while LBS_HASSTRINGS keeps the texts in the list.
// Without that flag the list would hold only item data: reading a row would not give its text, and
// a sorted list would have to ask its owner to compare rows.
constexpr DWORD KAMERAN_LISTA = DWORD{LBS_NOTIFY} | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP;
// The upper list allows several selected rows, so the selection is read with LB_GETSELITEMS and
// not as a single index. LBS_WANTKEYBOARDINPUT sends its key presses to the owner as
// WM_VKEYTOITEM, and WS_HSCROLL has an effect only once a horizontal extent is set. The lower list
// takes one selection and is sorted by text, so a row's index can change when another is added.
// The combo box height of 100 includes its dropped list. The Alt letters M, H, V, K, T, P, L, E, Y
// and S all differ; a letter used twice would only move the focus.
const DlgControl maalikamera_kentat[] = {
    {MAALIKAMERA_DATA, Ctl::ListBox, "", 5, 5, 290, 90, KAMERAN_LISTA | LBS_EXTENDEDSEL | LBS_WANTKEYBOARDINPUT | WS_HSCROLL},
    {MAALIKAMERA_TILA, Ctl::Static, "", 5, 99, 290, 10, 0},
    {MAALIKAMERA_LOYDETYT, Ctl::ListBox, "", 5, 112, 290, 80, KAMERAN_LISTA | LBS_SORT},
    {STAATTINEN, Ctl::Static, "Kansio", 5, 199, 40, 10, 0},
    {MAALIKAMERA_KANSIO, Ctl::Edit, "", 48, 197, 247, 13, DWORD{ES_AUTOHSCROLL} | WS_TABSTOP, MAX_PATH},
    {STAATTINEN, Ctl::Static, "Käytettävä sarjatunnus", 5, 216, 80, 10, 0},
    {MAALIKAMERA_SARJA, Ctl::ComboBox, "", 88, 214, 60, 100, DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP},
    {MAALIKAMERA_LAHTOAIKA, Ctl::Edit, "", 160, 214, 70, 13, DWORD{ES_AUTOHSCROLL} | WS_TABSTOP, 20},
    {MAALIKAMERA_MSTART, Ctl::Button, "&M-start", 235, 213, 60, 14, DWORD{BS_PUSHBUTTON} | WS_TABSTOP},
    {MAALIKAMERA_HYVAKSY, Ctl::Button, "&Hyväksy tulos", 300, 5, 80, 14, DWORD{BS_PUSHBUTTON} | WS_TABSTOP},
    {MAALIKAMERA_TYHJENNA, Ctl::Button, "&Vanha data pois", 300, 23, 80, 14, DWORD{BS_PUSHBUTTON} | WS_TABSTOP},
    {MAALIKAMERA_LIITA, Ctl::Button, "&Kopioi uutta tilalle", 300, 41, 80, 14, DWORD{BS_PUSHBUTTON} | WS_TABSTOP},
    {MAALIKAMERA_TIEDOSTO, Ctl::Button, "&Tiedoston luku", 300, 59, 80, 14, DWORD{BS_PUSHBUTTON} | WS_TABSTOP},
    {MAALIKAMERA_POISTA_VALINNAT, Ctl::Button, "&Poista valinnat", 300, 77, 80, 14, DWORD{BS_PUSHBUTTON} | WS_TABSTOP},
    {MAALIKAMERA_LAHTOLISTA, Ctl::Button, "&Lähtölista kameralle", 300, 99, 80, 14, DWORD{BS_PUSHBUTTON} | WS_TABSTOP},
    {MAALIKAMERA_EDELLISTEN_JALKEEN, Ctl::CheckBox, "&Edellisten jälkeen", 300, 116, 80, 10, DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP},
    {MAALIKAMERA_YHTENA_LAHTONA, Ctl::CheckBox, "&Yhtenä lähtönä", 300, 129, 80, 10, DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP},
    {MAALIKAMERA_OHJE, Ctl::Static, "", 300, 145, 80, 60, 0},
    {MAALIKAMERA_SULJE, Ctl::Button, "&Sulje näyttö", 300, 213, 80, 14, DWORD{BS_PUSHBUTTON} | WS_TABSTOP},
};
const DlgTemplate maalikamera = {"MAALIKAMERA", "(121) Maalikameran datan käsittely (raahaa maalikameran tiedosto)", 0, 0,
                                 385, 232, TYOKALU, maalikamera_kentat, static_cast<int>(std::size(maalikamera_kentat))};

// The list has no LBS_NOTIFY, so clicks and double clicks in it are not reported to the window,
// and no WS_TABSTOP, so Tab skips it. Its rows share one fixed height that Windows asks for when
// the list is created; a larger font needs a new height through LB_SETITEMHEIGHT.
const DlgControl maali_kentat[] = {
    {MAALI_FONTTI, Ctl::Button, "Fontti...", 2, 2, 40, 12, DWORD{BS_PUSHBUTTON} | WS_TABSTOP},
    {MAALI_NYT, Ctl::Button, "Nyt", 45, 2, 30, 12, DWORD{BS_PUSHBUTTON} | WS_TABSTOP},
    {MAALI_SEURA, Ctl::CheckBox, "Seura näkyy", 80, 3, 55, 10, DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP},
    {MAALI_ERITTELY, Ctl::CheckBox, "Erittely (sakot, tulossarja) näkyy", 138, 3, 130, 10,
     DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP},
    {MAALI_LISTA, Ctl::ListBox, "", 2, 16, 266, 150, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | WS_VSCROLL},
};
// The list fills the window almost to its edges: 2 + 266 = 268 of 270 across and 16 + 150 = 166 of
// 168 down. This is only the starting size, as the frame can be resized.
const DlgTemplate maali = {"MAALI", "(27) Maalin seuranta", 0, 0, 270, 168, TYOKALU, maali_kentat,
                           static_cast<int>(std::size(maali_kentat))};

// Windows of other subsystems, not built yet: each opens empty under its name.
const DlgTemplate tyhjat_ikkunat[] = {
    {"AMMUNTA", "Sakkojen syöttö", 0, 0, 200, 100, TYOKALU, nullptr, 0},
    {"AMMU_TILANNE", "Ammuntatilanne", 0, 0, 200, 100, TYOKALU, nullptr, 0},
};

}  // namespace

void Rekisteroi_Tyokaluikkunoiden_Dialogit() {
  RegisterDialogTemplate(&valintaikkuna);
  RegisterDialogTemplate(&maali);
  RegisterDialogTemplate(&merkkikoodit);
  RegisterDialogTemplate(&maalikamera);
  Rekisteroi_Tokenit_Dialogi();
  // The reference matters: a loop variable held by value would be a copy, and the registered
  // pointer would be left dangling after each round. These templates have a null control table and
  // a count of 0, so the two must stay paired.
  for (const DlgTemplate& malli : tyhjat_ikkunat) RegisterDialogTemplate(&malli);
}
