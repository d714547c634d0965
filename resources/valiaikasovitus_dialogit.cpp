// Dialog templates of the split-fitting dialogs VAIKASOVITUS (a row of
// controls per point) and VAIKALISTASOVITUS (a list line per point).
#include <iterator>

#include "platform/dialog.h"
#include "platform/prompt.h"
#include "splits/valiaikasovitus.h"

namespace {

// Shows computed values: the text can be selected but not edited, and Tab passes over it.
constexpr DWORD LUKU = DWORD{ES_READONLY} | ES_AUTOHSCROLL | WS_BORDER;

// The row controls make the template of every row; the dialog builds the rows from them.
const DlgControl vaikasovitus_kentat[] = {
    {SOVITUS_NIMI, Ctl::Static, "", 10, 6, 240, 10, 0},
    {-1, Ctl::Static, "Kelloaika", 10, 21, 40, 10, 0},
    {SOVITUS_KELLOAIKA, Ctl::Edit, "", 55, 19, 60, 12, LUKU},
    {-1, Ctl::Static, "Laskettu väliaika", 130, 21, 60, 10, 0},
    {SOVITUS_VALIAIKA, Ctl::Edit, "", 192, 19, 58, 12, LUKU},
    {-1, Ctl::Static, "Väliaikapiste, ajan alaraja,    kilp. aika,    ajan yläraja", 10, 38, 240, 10, 0},
    {-1, Ctl::Static, "Hyväksy kohdan numerolla", 10, 50, 150, 10, 0},
    {SOVITUS_HYVAKSY, Ctl::Button, "&Ei hyväksytä", 190, 47, 60, 13, DWORD{BS_PUSHBUTTON} | WS_TABSTOP},
    {SOVITUS_MATKA, Ctl::Static, "", 10, 66, 45, 11, 0},
    {SOVITUS_NAPPI, Ctl::Button, "", 58, 66, 20, 11, DWORD{BS_PUSHBUTTON} | WS_TABSTOP},
    {SOVITUS_ALARAJA, Ctl::Edit, "", 82, 66, 52, 11, LUKU},
    {SOVITUS_AIKA, Ctl::Edit, "", 138, 66, 52, 11, LUKU},
    {SOVITUS_YLARAJA, Ctl::Edit, "", 194, 66, 52, 11, LUKU},
};

// The pattern row starts at y 66 and is 11 high, so it ends at 77 and leaves 43 units in the
// height of 120; more rows than fit there need a taller window. No row has the id IDCANCEL, yet
// Esc and the close box still send that command.
const DlgTemplate vaikasovitus = {"VAIKASOVITUS", "(86) Väliajan sovittaminen", 0, 0, 260, 120,
                                  DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU, vaikasovitus_kentat,
                                  static_cast<int>(std::size(vaikasovitus_kentat))};

// SOVITUS_HYVAKSY is the accepting button here, while in VAIKASOVITUS the same id sits on the
// refusing one, so code shared by the two dialogs must not read a meaning from the id alone. The
// clock time can be edited here but is read-only there. LBS_NOTIFY is what reports the
// double-click that the label offers, and LBS_USETABSTOPS expands tab characters, so one line can
// show several columns.
const DlgControl vaikalistasovitus_kentat[] = {
    {SOVITUS_NIMI, Ctl::Static, "", 10, 6, 230, 10, 0},
    {-1, Ctl::Static, "Kelloaika", 10, 21, 60, 10, 0},
    {SOVITUS_KELLOAIKA, Ctl::Edit, "", 75, 19, 60, 12, DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP, 16},
    {-1, Ctl::Static, "Laskettu väliaika", 10, 35, 60, 10, 0},
    {SOVITUS_VALIAIKA, Ctl::Edit, "", 75, 33, 60, 12, LUKU},
    {-1, Ctl::Static, "Valitse rivi ja hyväksy tai tuplaklikkaa riviä", 10, 50, 230, 10, 0},
    {SOVITUS_LISTA, Ctl::ListBox, "", 10, 62, 230, 110,
     DWORD{LBS_NOTIFY} | LBS_USETABSTOPS | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {SOVITUS_HYVAKSY, Ctl::Button, "&Hyväksy", 10, 178, 60, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {IDCANCEL, Ctl::Button, "&Ei valita", 80, 178, 60, 14, DWORD{BS_PUSHBUTTON} | WS_TABSTOP},
};

// Enter in the clock field presses "Hyväksy", the default button, and Esc is the same command as
// "Ei valita". The buttons end at 178 + 14 = 192 of 200.
const DlgTemplate vaikalistasovitus = {"VAIKALISTASOVITUS", "(143) Väliajan sovittaminen", 0, 0, 250, 200,
                                       DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                       vaikalistasovitus_kentat, static_cast<int>(std::size(vaikalistasovitus_kentat))};

}  // namespace

// Both templates use ids from the same header; this is no conflict, as an id has to be unique only
// within its own window.
void Rekisteroi_Sovitusdialogit() {
  RegisterDialogTemplate(&vaikasovitus);
  RegisterDialogTemplate(&vaikalistasovitus);
}
