// Dialog templates of VALIAIKAMUUTOS and VALINTA_BOXIT_VALIAJAT.
#include <iterator>

#include "platform/dialog.h"
#include "platform/prompt.h"
#include "splits/valiaikamuutos.h"

namespace {

// For captions only; fields that are read or written have ids from the header.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// Read-only fields are left out of the Tab order, but the dialog can still set their text and the
// user can copy it.
constexpr DWORD LUKU = DWORD{ES_AUTOHSCROLL} | ES_READONLY | WS_BORDER;
// Has no WS_VISIBLE and no sizing border, so the user cannot resize these two windows and the
// fixed positions hold.
constexpr DWORD DIALOGI = WS_POPUP | WS_CAPTION | WS_SYSMENU;

// The class check box is a single row with an empty caption, at 7, 18 and 50 by 10 units. The
// space right of it up to x 282, and down to the message field at y 262, is not used by other
// rows, so a control added there would take room from the class boxes.
const DlgControl muutos_kentat[] = {
    {STAATTINEN, Ctl::Static, "Sarjat", 7, 7, 80, 9, 0},
    {VM_SARJARUUTU, Ctl::CheckBox, "", 7, 18, 50, 10, RUUTU},
    {STAATTINEN, Ctl::Static, "Korjattava väliaikapiste", 282, 7, 110, 9, 0},
    {VM_PISTE, Ctl::ComboBox, "", 282, 17, 100, 120, DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP},
    {VM_MAARA, Ctl::Edit, "", 386, 17, 46, 13, LUKU},
    {STAATTINEN, Ctl::Static, "Oikea etäisyys lähdöstä", 282, 36, 110, 9, 0},
    {VM_MATKA, Ctl::Edit, "", 282, 46, 60, 13, KENTTA, 12},
    {VM_VAIHDA, Ctl::Button, "&Vaihda", 346, 45, 50, 15, NAPPI},
    {VM_KAIKKI, Ctl::Button, "&Kaikki", 282, 70, 50, 15, NAPPI},
    {VM_POISTA_MERKKAUS, Ctl::Button, "&Poista merkkaus", 336, 70, 70, 15, NAPPI},
    {VM_VIESTIN_VALIAJAT, Ctl::Button, "&Laske viestisarjalle vaihdoista väliajat", 282, 94, 150, 15, NAPPI},
    {VM_VIESTI, Ctl::Edit, "", 7, 262, 360, 13, LUKU},
    {IDCANCEL, Ctl::Button, "&Paluu", 382, 261, 50, 15, NAPPI},
};

// The way out has the id IDCANCEL, so the button, Esc and the close box all arrive as the same
// command. There is no default push button among the rows.
const DlgTemplate valiaikamuutos = {"VALIAIKAMUUTOS", "(125) Väliaikapisteiden etäisyyksien hienosäätöä", 0, 0, 440,
                                    283, DIALOGI, muutos_kentat, static_cast<int>(std::size(muutos_kentat))};

// Again one check box stands alone, at 7, 7, with free space down to the buttons at y 146. IDOK
// and IDCANCEL keep the accepting and the cancelling exit apart.
const DlgControl valinta_kentat[] = {
    {VB_PAINIKE, Ctl::CheckBox, "", 7, 7, 48, 12, RUUTU},
    {VB_VALITSE_KAIKKI, Ctl::Button, "&Valitse kaikki", 7, 146, 70, 15, NAPPI},
    {VB_POISTA_JOKAINEN, Ctl::Button, "&Poista jokainen", 81, 146, 70, 15, NAPPI},
    {IDOK, Ctl::Button, "&Hyväksy valinta", 159, 146, 70, 15, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {IDCANCEL, Ctl::Button, "&Paluu ilman valintaa", 233, 146, 80, 15, NAPPI},
};

// The last button ends at 233 + 80 = 313 and the row at 146 + 15 = 161, so 7 units remain on both
// sides in 320 by 168.
const DlgTemplate valinta_boxit = {"VALINTA_BOXIT_VALIAJAT", "(161) Väliaikapisteiden valinta", 0, 0, 320, 168,
                                   DIALOGI, valinta_kentat, static_cast<int>(std::size(valinta_kentat))};

}  // namespace

// Registers both windows in one call, so a caller cannot end up with only one of them.
void Rekisteroi_Valiaikamuutosdialogit() {
  RegisterDialogTemplate(&valiaikamuutos);
  RegisterDialogTemplate(&valinta_boxit);
}
