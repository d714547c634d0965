// Dialog templates of the class selection: VALINTA_BOXIT and VALINTA_LISTAAN.
#include <iterator>

#include "classes/valintadialogit.h"
#include "platform/dialog.h"
#include "platform/prompt.h"

namespace {

// Kept for frames and captions, which take no input.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
// The boxes toggle themselves on a click; the dialog has to act on the click only where something
// else depends on the state, such as which classes are listed.
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
// A group box only draws a frame with a heading. It does not own the controls inside it, so moving
// the frame leaves them where they are.
constexpr DWORD RYHMA = DWORD{BS_GROUPBOX};
// No border and no Tab stop, so the field looks like a label. VALINTA_BOXIT adds ES_MULTILINE,
// which lets the text wrap in its 24 units of height; the other dialog has one line of 12.
constexpr DWORD LASKURI = DWORD{ES_READONLY} | ES_AUTOHSCROLL;

// The keyboard letters are kept distinct: "Kesken" uses E because "Kaikki" already has K. A new
// button needs a letter not yet taken, or Alt and the letter no longer press a single button. The
// one class box, at 10, 14 inside a frame of 272 by 312, has a caption that names no class.
const DlgControl valinta_boxit_kentat[] = {
    {STAATTINEN, Ctl::GroupBox, "Valinnan sarjat", 5, 3, 272, 312, RYHMA},
    {SVALINTA_RUUDUT, Ctl::CheckBox, "Check1", 10, 14, 42, 10, RUUTU},
    {STAATTINEN, Ctl::GroupBox, "Merkkaa", 284, 3, 76, 48, RYHMA},
    {SVALINTA_KAIKKI, Ctl::Button, "&Kaikki", 292, 14, 60, 14, NAPPI},
    {SVALINTA_VALMIIT, Ctl::Button, "&Valmiit", 292, 32, 60, 14, NAPPI},
    {STAATTINEN, Ctl::GroupBox, "Poista", 284, 55, 76, 48, RYHMA},
    {SVALINTA_JOKAINEN, Ctl::Button, "&Jokainen", 292, 66, 60, 14, NAPPI},
    {SVALINTA_KESKEN, Ctl::Button, "K&esken", 292, 84, 60, 14, NAPPI},
    {STAATTINEN, Ctl::GroupBox, "Näytettävät sarjat", 284, 107, 76, 40, RYHMA},
    {SVALINTA_YKSILOSARJAT, Ctl::CheckBox, "Yksilösarjat", 290, 118, 66, 10, RUUTU},
    {SVALINTA_JOUKKUEET, Ctl::CheckBox, "Joukkueet", 290, 131, 66, 10, RUUTU},
    {SVALINTA_ETUSIVU, Ctl::CheckBox, "Etusivun kanssa", 286, 154, 74, 10, RUUTU},
    {SVALINTA_LASKURI, Ctl::Edit, "", 284, 170, 76, 24, LASKURI | ES_MULTILINE},
    {SVALINTA_HYVAKSY, Ctl::Button, "&Hyväksy valinta", 284, 274, 76, 16, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {IDCANCEL, Ctl::Button, "&Paluu ilman valintaa", 284, 296, 76, 16, NAPPI},
};

// The frame ends at 3 + 312 = 315 and the buttons at 284 + 76 = 360, so both fit in 366 by 320
// with little to spare.
const DlgTemplate valinta_boxit = {"VALINTA_BOXIT", "(79) Sarjojen valinta", 0, 0, 366, 320,
                                   DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU, valinta_boxit_kentat,
                                   static_cast<int>(std::size(valinta_boxit_kentat))};

// The order list has no LBS_SORT on purpose of its use: it keeps the lines in the order they were
// put in, which is the printing order that "Ylös" and "Alas" change. Sorting would undo the user's
// order. Five ids, for the two class kinds, the front page, the counter and the accepting button,
// are the same as in VALINTA_BOXIT, so shared code can reach them in either window.
const DlgControl valinta_listaan_kentat[] = {
    {STAATTINEN, Ctl::Static, "Kilpailun sarjat", 7, 5, 70, 9, 0},
    {SVALINTA_KILPAILUN_SARJAT, Ctl::ComboBox, "", 7, 16, 70, 150, DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP},
    {SVALINTA_MUKAAN, Ctl::Button, "Ota &Mukaan  >>\n  = Tuplaklik", 84, 16, 76, 22, NAPPI},
    {SVALINTA_POISTA, Ctl::Button, "<< &Poista valittu", 84, 44, 76, 14, NAPPI},
    {SVALINTA_VALITSE_KAIKKI, Ctl::Button, "&Valitse kaikki", 84, 66, 76, 14, NAPPI},
    {SVALINTA_TYHJAA, Ctl::Button, "&Tyhjää valinta", 84, 84, 76, 14, NAPPI},
    {SVALINTA_TUVISKO, Ctl::Button, "Tuviskon &Järjestys", 84, 106, 76, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Tulostusjärjestys", 167, 5, 70, 9, 0},
    {SVALINTA_JARJESTYS, Ctl::ListBox, "", 167, 16, 70, 150, DWORD{LBS_NOTIFY} | WS_VSCROLL | WS_TABSTOP},
    {SVALINTA_YLOS, Ctl::Button, "Ylös", 242, 16, 30, 14, NAPPI},
    {SVALINTA_ALAS, Ctl::Button, "Alas", 242, 32, 30, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Nuolilla vaihdetaan sarjojen keskinäistä järjestystä", 242, 50, 48, 50, 0},
    {STAATTINEN, Ctl::GroupBox, "Näytettävät sarjat", 7, 132, 153, 50, RYHMA},
    {SVALINTA_YKSILOSARJAT, Ctl::CheckBox, "Yksilösarjat", 13, 143, 70, 10, RUUTU},
    {SVALINTA_JOUKKUEET, Ctl::CheckBox, "Joukkueet", 13, 155, 70, 10, RUUTU},
    {SVALINTA_VAIN_FINAALIT, Ctl::CheckBox, "Vain Finaalisarjat", 13, 167, 80, 10, RUUTU},
    {SVALINTA_ETUSIVU, Ctl::CheckBox, "Tee myös etusivu", 7, 188, 90, 10, RUUTU},
    {SVALINTA_LASKURI, Ctl::Edit, "", 7, 202, 153, 12, LASKURI},
    {SVALINTA_HYVAKSY, Ctl::Button, "&Hyväksy valinta", 167, 176, 123, 16, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {SVALINTA_EI_MUUTETA, Ctl::Button, "&Ei muuteta valintaa, poistutaan", 167, 198, 123, 16, NAPPI},
};

// The accepting button is the default but does not have the id IDOK, so Enter arrives as
// SVALINTA_HYVAKSY. The button for leaving unchanged is SVALINTA_EI_MUUTETA, while Esc and the
// close box send IDCANCEL; both must leave the selection as it was.
const DlgTemplate valinta_listaan = {"VALINTA_LISTAAN", "(80) Sarjavalinta tiettyyn järjestykseen", 0, 0, 297, 222,
                                     DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                     valinta_listaan_kentat, static_cast<int>(std::size(valinta_listaan_kentat))};

}  // namespace

// The two windows are separate templates with separate names; the order of the two calls does not
// matter to the data, as neither refers to the other.
void Rekisteroi_Valintadialogit() {
  RegisterDialogTemplate(&valinta_boxit);
  RegisterDialogTemplate(&valinta_listaan);
}
