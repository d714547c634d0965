// Dialog template of the card unloading window EMITPURKU.
#include <iterator>

#include "platform/dialog.h"
#include "transponders/emitpurku.h"

namespace {

// Lays out the window where a card's punches are looked up, edited and checked against courses.
// The upper left finds the card or the name, the group below it holds the punch list with its
// editing buttons, and the right side holds the courses. These are only table rows: the template
// joins them to a title and a size, and the exported function registers the template before it can
// be opened.
constexpr int STAATTINEN = -1;
// There is no minimize box, and the template adds DS_CENTER, which makes Windows centre the dialog
// so that the 0, 0 position does not decide where it appears.
constexpr DWORD IKKUNA = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
constexpr DWORD LUKU = KENTTA | ES_NUMBER;
constexpr DWORD NAYTTO = DWORD{ES_AUTOHSCROLL} | ES_READONLY | WS_BORDER;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
// Used for the punch and course lists, whose parent hears of a new selection through LBS_NOTIFY.
// The PURKU_PISTEET list leaves that flag and WS_TABSTOP out.
constexpr DWORD LISTA = DWORD{LBS_NOTIFY} | WS_VSCROLL | WS_BORDER | WS_TABSTOP;

// Group boxes are siblings of the controls drawn inside them, not their parents, so moving a box
// means moving its rows too: PURKU_LEIMAT at 13, 140 is placed from the window corner, not from
// the box at 7, 128. The height of 120 on the combo boxes covers the opened list, which is why it
// runs over the rows below. The card combo accepts only listed entries, while the name combo also
// takes typed text.
const DlgControl emitpurku_kentat[] = {
    {STAATTINEN, Ctl::Static, "Emit-kortti", 7, 7, 60, 10, 0},
    {PURKU_KORTTI, Ctl::ComboBox, "", 7, 18, 70, 120, DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP},
    {PURKU_TUTKI, Ctl::Button, "&Tutki tämä", 82, 17, 60, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Numero", 150, 7, 40, 10, 0},
    {PURKU_NUMERO, Ctl::Edit, "", 150, 18, 40, 13, LUKU, 6},
    {PURKU_NUMEROHAKU, Ctl::Button, "&Numerohaku", 195, 17, 56, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Nimi", 7, 36, 40, 10, 0},
    {PURKU_NIMI, Ctl::ComboBox, "", 7, 47, 135, 120, DWORD{CBS_DROPDOWN} | WS_VSCROLL | WS_TABSTOP},
    {PURKU_NIMIHAKU, Ctl::Button, "&Nimihaku", 150, 46, 48, 14, NAPPI},
    {PURKU_KIINNITA, Ctl::Button, "Kiinnitä", 203, 46, 48, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Tunniste 1", 7, 65, 50, 10, 0},
    {PURKU_TAGI1, Ctl::Edit, "", 7, 76, 64, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Tunniste 2", 78, 65, 50, 10, 0},
    {PURKU_TAGI2, Ctl::Edit, "", 78, 76, 64, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Urheilijan rata", 150, 65, 70, 10, 0},
    {PURKU_OMA_RATA, Ctl::Edit, "", 150, 76, 101, 13, NAYTTO},
    {PURKU_RATA_OK, Ctl::CheckBox, "Rata OK", 7, 94, 60, 10, DWORD{BS_AUTOCHECKBOX}},
    {PURKU_VIESTI, Ctl::CheckBox, "On viestijoukkue", 78, 94, 80, 10, DWORD{BS_AUTOCHECKBOX}},
    {PURKU_RASTIAJAT, Ctl::Button, "&Näytä rastiajat", 170, 92, 81, 14, NAPPI},
    {PURKU_TILA, Ctl::Static, "", 7, 110, 244, 14, 0},

    {STAATTINEN, Ctl::GroupBox, "Leimaukset", 7, 128, 244, 150, 0},
    {PURKU_LEIMAT, Ctl::ListBox, "", 13, 140, 110, 132, LISTA},
    {STAATTINEN, Ctl::Static, "Leimaus", 130, 140, 60, 10, 0},
    {PURKU_LEIMA, Ctl::Edit, "", 130, 151, 80, 13, KENTTA, 30},
    {PURKU_PAIKKA, Ctl::Edit, "", 215, 151, 30, 13, NAYTTO},
    {PURKU_MUUTA, Ctl::Button, "&Muuta leimausta", 130, 169, 115, 14, NAPPI},
    {PURKU_POISTA, Ctl::Button, "&Poista leimaus", 130, 187, 115, 14, NAPPI},
    {PURKU_VAHVISTA, Ctl::Button, "&Vahvista muutokset", 130, 205, 115, 14, NAPPI},
    {PURKU_TARKISTA, Ctl::Button, "&Tarkista leimat", 130, 229, 115, 14, NAPPI},
    {PURKU_OSUUSAJAT, Ctl::Button, "Hyväksy osuusajoiksi", 130, 253, 115, 14, NAPPI},

    {STAATTINEN, Ctl::GroupBox, "Radat", 258, 7, 150, 271, 0},
    {PURKU_RADAT, Ctl::ListBox, "", 264, 19, 60, 110, LISTA},
    {PURKU_RATA, Ctl::Edit, "", 330, 19, 72, 13, KENTTA, 13},
    {PURKU_VAIHDA_RATA, Ctl::Button, "&Vaihda rataa", 330, 37, 72, 14, NAPPI},
    {PURKU_PISTEET, Ctl::ListBox, "", 264, 134, 138, 80, DWORD{WS_VSCROLL} | WS_BORDER},
    {STAATTINEN, Ctl::Static, "Uuden radan nimi", 264, 220, 80, 10, 0},
    {PURKU_UUSI_RATA, Ctl::Edit, "", 264, 231, 72, 13, KENTTA, 13},
    {PURKU_KOPIOI, Ctl::Button, "&Kopioi radaksi", 340, 230, 62, 14, NAPPI},

    {PURKU_TALLETA, Ctl::Button, "Talleta leimaukset", 7, 286, 90, 14, NAPPI},
    {PURKU_HAE, Ctl::Button, "Hae leimaukset", 102, 286, 90, 14, NAPPI},
    {PURKU_LOPETUS, Ctl::Button, "&Lopetus", 352, 286, 56, 14, NAPPI},
};
const DlgTemplate emitpurku = {"EMITPURKU", "(35) EMIT-leimausten purku", 0, 0, 415, 308, IKKUNA | DS_CENTER,
                               emitpurku_kentat, static_cast<int>(std::size(emitpurku_kentat))};

}  // namespace

// Must run before the window is first requested.
void Rekisteroi_Emitpurku() { RegisterDialogTemplate(&emitpurku); }
