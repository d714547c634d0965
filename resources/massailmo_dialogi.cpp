// Dialog template of the mass entries MASSAILMO.
#include <iterator>

#include "classes/massailmo.h"
#include "platform/dialog.h"

namespace {

// Describes the window for entering competitors one after another and registers it. The left side
// holds the fields of the new entry, several of them paired with an _AINA check box, the right
// side holds a history list, and the bottom row holds the commands. The table fixes position,
// style and id only; what a tick or a button does is decided by the code that handles the MASSA_
// ids.
constexpr int STAATTINEN = -1;
// Base style to which single fields add ES_UPPERCASE or ES_NUMBER. ES_NUMBER stops other
// characters from being typed but not from being pasted, so whoever reads such a field still has
// to cope with non-digits and with an empty text.
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// The automatic style flips the tick on a click by itself, so the program only has to read the
// state.
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;

// The history list uses LBS_USETABSTOPS, so its columns come from tab characters in the row text.
// The headings above it are separate labels at x 346, 370, 400 and 460; if the list's tab stops
// change, these must move with them. The height of the MASSA_SARJA combo box, 140, includes its
// opened list, not just the closed box. No button has BS_DEFPUSHBUTTON, so the table itself does
// not tie Enter to "&Hyväksy".
const DlgControl massailmo_kentat[] = {
    {STAATTINEN, Ctl::GroupBox, "Uusi kilpailija, rasti aina annettavat tiedot", 5, 4, 330, 150, 0},
    {MASSA_SARJA_AINA, Ctl::CheckBox, "", 12, 18, 10, 10, RUUTU},
    {STAATTINEN, Ctl::Static, "Sarja", 24, 19, 24, 9, 0},
    {MASSA_SARJAKOODI, Ctl::Edit, "", 50, 17, 50, 12, KENTTA | ES_UPPERCASE, 8},
    {MASSA_SARJA, Ctl::ComboBox, "", 106, 17, 80, 140, DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP},
    {MASSA_NUMERO_AINA, Ctl::CheckBox, "Tarkista, että urheilijan sai tuon liivinumeron oikealla -->", 12, 36, 230,
     10, RUUTU},
    {MASSA_NUMERO, Ctl::Edit, "", 250, 34, 50, 12, KENTTA | ES_NUMBER},
    {MASSA_TUNNISTE_AINA, Ctl::CheckBox, "Tunnistimet", 12, 54, 60, 10, RUUTU},
    {MASSA_TUNNISTE1, Ctl::Edit, "", 80, 52, 100, 12, KENTTA, 24},
    {MASSA_TUNNISTE2, Ctl::Edit, "", 186, 52, 100, 12, KENTTA, 24},
    {STAATTINEN, Ctl::Static, "Kilpailijan nimi on aina mukana:", 12, 72, 120, 9, 0},
    {MASSA_NIMI, Ctl::Edit, "", 136, 70, 150, 12, KENTTA, 33},
    {MASSA_SIIVOUS, Ctl::CheckBox, "Nimet siivotaan automaattisesti", 136, 86, 150, 10, RUUTU},
    {MASSA_SEURA_AINA, Ctl::CheckBox, "Jos Seura/yhteisö/paikkakunta kenttä annetaan, se kirjoitetaan tähän:", 12, 102,
     260, 10, RUUTU},
    {MASSA_SEURA, Ctl::Edit, "", 24, 116, 262, 12, KENTTA, 37},
    {STAATTINEN, Ctl::Static, "ENTER tai klikkaamalla nappia kilpailija ilmoittautuu", 12, 137, 200, 9, 0},
    {MASSA_HYVAKSY, Ctl::Button, "&Hyväksy", 236, 134, 50, 14, NAPPI},

    {STAATTINEN, Ctl::GroupBox, "ja kilpailija on lisäksi seuraavissa virtuaalisarjoissa", 5, 158, 330, 40, 0},
    {MASSA_VIRTUAALIT, Ctl::CheckBox, "VIRTUALS", 12, 170, 30, 10, RUUTU},

    {STAATTINEN, Ctl::GroupBox, "Historia", 340, 4, 220, 194, 0},
    {STAATTINEN, Ctl::Static, "Nro", 346, 15, 20, 9, 0},
    {STAATTINEN, Ctl::Static, "Sarja", 370, 15, 30, 9, 0},
    {STAATTINEN, Ctl::Static, "Nimi", 400, 15, 60, 9, 0},
    {STAATTINEN, Ctl::Static, "Seura/yhteisö/paikkakunta", 460, 15, 95, 9, 0},
    {MASSA_HISTORIA, Ctl::ListBox, "", 346, 26, 208, 166,
     DWORD{LBS_NOTIFY} | LBS_USETABSTOPS | WS_VSCROLL | WS_BORDER | WS_TABSTOP},

    {STAATTINEN, Ctl::Static, "Jos teet tyhjiä, laita kappalemäärä tähän:", 5, 207, 150, 9, 0},
    {MASSA_MAARA, Ctl::Edit, "", 158, 205, 30, 12, KENTTA | ES_NUMBER, 4},
    {MASSA_TEE_USEITA, Ctl::Button, "&Tee useita", 194, 204, 50, 14, NAPPI},
    {MASSA_TYHJENNA, Ctl::Button, "&Tyhjennä", 340, 204, 50, 14, NAPPI},
    {MASSA_KORJAA, Ctl::Button, "&Korjaa", 395, 204, 50, 14, NAPPI},
    {MASSA_POISTA, Ctl::Button, "&Poista", 450, 204, 50, 14, NAPPI},
    {MASSA_VALMIS, Ctl::Button, "&Valmis", 510, 204, 50, 14, NAPPI},
};

// The right-hand edge of the history box is 340 + 220 = 560, which leaves 6 of the 566 units as
// margin.
const DlgTemplate massailmo = {"MASSAILMO", "(104) Massailmoittautumiset", 0, 0, 566, 226,
                               DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU, massailmo_kentat,
                               static_cast<int>(std::size(massailmo_kentat))};

}  // namespace

void Rekisteroi_Massailmodialogi() { RegisterDialogTemplate(&massailmo); }
