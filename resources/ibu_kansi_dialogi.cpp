// Biathlon result files.
#include <iterator>

#include "classes/valintadialogit.h"
#include "federation/ibu_kansi.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "resources/tuontipohjat.h"

namespace {

// Describes the IBU results dialog purely as data: a table of controls, and a template that adds
// the title, size and style and points at that table. The ids connect the rows with the code that
// handles the dialog. Frames share STAATTINEN, as a repeated id cannot single out one control.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
constexpr DWORD RYHMA = DWORD{BS_GROUPBOX};

// Each row gives id, kind, text, x, y, width, height and style. An ampersand marks the access key:
// K&esken marks its e because &Kaikki already takes K.
const DlgControl kentat[] = {
    {STAATTINEN, Ctl::GroupBox, "Sarjat", 5, 3, 232, 336, RYHMA},
    {SVALINTA_RUUDUT, Ctl::CheckBox, "Check1", 10, 14, 42, 10, RUUTU},
    {STAATTINEN, Ctl::GroupBox, "Merkkaa", 244, 3, 76, 48, RYHMA},
    {SVALINTA_KAIKKI, Ctl::Button, "&Kaikki", 252, 14, 60, 14, NAPPI},
    {SVALINTA_VALMIIT, Ctl::Button, "&Valmiit", 252, 32, 60, 14, NAPPI},
    {STAATTINEN, Ctl::GroupBox, "Poista", 244, 55, 76, 48, RYHMA},
    {SVALINTA_JOKAINEN, Ctl::Button, "&Jokainen", 252, 66, 60, 14, NAPPI},
    {SVALINTA_KESKEN, Ctl::Button, "K&esken", 252, 84, 60, 14, NAPPI},
    {STAATTINEN, Ctl::GroupBox, "Näytettävät sarjat", 244, 107, 76, 40, RYHMA},
    {SVALINTA_YKSILOSARJAT, Ctl::CheckBox, "Yksilösarjat", 250, 118, 66, 10, RUUTU},
    {SVALINTA_JOUKKUEET, Ctl::CheckBox, "Joukkueet", 250, 131, 66, 10, RUUTU},
    {IBUK_TULOSTA, Ctl::Button, "&Tulosta nämä", 244, 300, 76, 16, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {IDCANCEL, Ctl::Button, "&Paluu", 244, 322, 76, 16, NAPPI},
    {IBUK_TILA, Ctl::Static, "", 5, 344, 315, 12, 0},
};

}  // namespace

// The lowest row, IBUK_TILA, ends at 344 + 12 = 356, so the height of 362 just holds it.
const DlgTemplate ibu_kansi_pohja = {"IBU_KANSI", "(184) IBU-XML-results", 0, 0, 326, 362, TUONTIDIALOGIN_TYYLI,
                                     kentat, static_cast<int>(std::size(kentat))};
