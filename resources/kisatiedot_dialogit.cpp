// Dialog templates of the race information: the jury form and the course and weather form.
#include <iterator>

#include "federation/kisatiedot.h"
#include "platform/dialog.h"
#include "platform/prompt.h"

namespace {

// Describes two forms, one for the jury and one for the course and weather, and registers both
// with one call. In each the input fields take consecutive ids from a base, so code can walk them
// with an index instead of a name for each. The order of the ids is thus part of the contract with
// the code that fills and reads the forms. Both end with save, cancel and exit buttons and a
// status line.
constexpr int STAATTINEN = -1;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
// Each form uses this once, on its exit button, so Enter in an edit presses exit and not save.
constexpr DWORD OLETUSNAPPI = DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP;

// The field id is JURY_KENTTA + 3 * row + column, with the columns last name, first name and
// nation. The first name of "Chief race", row 3, is 3 * 3 + 1 = 10. The height follows the row as
// well, y = 20 + 18 * row, which gives 74 there. Five rows take up offsets 0 to 14, so no other
// control may use those ids, and a new official belongs at the end to keep the old offsets.
const DlgControl jury_kentat[] = {
    {STAATTINEN, Ctl::Static, "Lastname", 80, 7, 80, 9, 0},
    {STAATTINEN, Ctl::Static, "Firstname", 165, 7, 80, 9, 0},
    {STAATTINEN, Ctl::Static, "Nation", 250, 7, 40, 9, 0},
    {STAATTINEN, Ctl::Static, "FIS TD", 7, 22, 70, 9, 0},
    {JURY_KENTTA + 0, Ctl::Edit, "", 80, 20, 80, 13, KENTTA, 40},
    {JURY_KENTTA + 1, Ctl::Edit, "", 165, 20, 80, 13, KENTTA, 40},
    {JURY_KENTTA + 2, Ctl::Edit, "", 250, 20, 40, 13, KENTTA, 3},
    {STAATTINEN, Ctl::Static, "FIS Assistant TD", 7, 40, 70, 9, 0},
    {JURY_KENTTA + 3, Ctl::Edit, "", 80, 38, 80, 13, KENTTA, 40},
    {JURY_KENTTA + 4, Ctl::Edit, "", 165, 38, 80, 13, KENTTA, 40},
    {JURY_KENTTA + 5, Ctl::Edit, "", 250, 38, 40, 13, KENTTA, 3},
    {STAATTINEN, Ctl::Static, "Nat Assistant TD", 7, 58, 70, 9, 0},
    {JURY_KENTTA + 6, Ctl::Edit, "", 80, 56, 80, 13, KENTTA, 40},
    {JURY_KENTTA + 7, Ctl::Edit, "", 165, 56, 80, 13, KENTTA, 40},
    {JURY_KENTTA + 8, Ctl::Edit, "", 250, 56, 40, 13, KENTTA, 3},
    {STAATTINEN, Ctl::Static, "Chief race", 7, 76, 70, 9, 0},
    {JURY_KENTTA + 9, Ctl::Edit, "", 80, 74, 80, 13, KENTTA, 40},
    {JURY_KENTTA + 10, Ctl::Edit, "", 165, 74, 80, 13, KENTTA, 40},
    {JURY_KENTTA + 11, Ctl::Edit, "", 250, 74, 40, 13, KENTTA, 3},
    {STAATTINEN, Ctl::Static, "Race Secretary", 7, 94, 70, 9, 0},
    {JURY_KENTTA + 12, Ctl::Edit, "", 80, 92, 80, 13, KENTTA, 40},
    {JURY_KENTTA + 13, Ctl::Edit, "", 165, 92, 80, 13, KENTTA, 40},
    {JURY_KENTTA + 14, Ctl::Edit, "", 250, 92, 40, 13, KENTTA, 3},
    {JURY_TALLENNA, Ctl::Button, "&Save modifications", 7, 116, 90, 14, NAPPI},
    {IDCANCEL, Ctl::Button, "Cancel", 145, 116, 60, 14, NAPPI},
    {JURY_POISTU, Ctl::Button, "&Exit", 230, 116, 60, 14, OLETUSNAPPI},
    {JURY_TILA, Ctl::Static, "", 7, 136, 283, 9, 0},
};

// IDCANCEL is also what Windows sends for Esc, so that key acts as the Cancel button, while
// JURY_POISTU is a command of its own.
const DlgTemplate fis_kansi_jury = {"FIS_KANSI_JURY", "(115) FIS-FrontPage, Jury", 0, 0, 300, 150,
                                    DWORD{DS_MODALFRAME} | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                    jury_kentat, static_cast<int>(std::size(jury_kentat))};

// Offsets 0 to 7 run down the form at y = 7 + 17 * offset: the weather, offset 6, stands at 109.
// The temperatures break the pattern: 8 and 9 are air and snow at the beginning, 10 and 11 the
// same at the end. The second frame is the first one moved 146 to the right, as 60 + 146 = 206 for
// the edits. Offsets 0 to 11 are thus taken from RATA_KENTTA on.
const DlgControl rata_kentat[] = {
    {STAATTINEN, Ctl::Static, "Name of track", 7, 9, 100, 9, 0},
    {RATA_KENTTA + 0, Ctl::Edit, "", 110, 7, 180, 13, KENTTA, 75},
    {STAATTINEN, Ctl::Static, "Height Difference (HD), m", 7, 26, 100, 9, 0},
    {RATA_KENTTA + 1, Ctl::Edit, "", 110, 24, 60, 13, KENTTA, 75},
    {STAATTINEN, Ctl::Static, "Maximum Climb (MC), m", 7, 43, 100, 9, 0},
    {RATA_KENTTA + 2, Ctl::Edit, "", 110, 41, 60, 13, KENTTA, 75},
    {STAATTINEN, Ctl::Static, "Total Climb (TC), m", 7, 60, 100, 9, 0},
    {RATA_KENTTA + 3, Ctl::Edit, "", 110, 58, 60, 13, KENTTA, 75},
    {STAATTINEN, Ctl::Static, "Length of Lap:", 7, 77, 100, 9, 0},
    {RATA_KENTTA + 4, Ctl::Edit, "", 110, 75, 60, 13, KENTTA, 75},
    {STAATTINEN, Ctl::Static, "Number of Laps:", 7, 94, 100, 9, 0},
    {RATA_KENTTA + 5, Ctl::Edit, "", 110, 92, 60, 13, KENTTA, 75},
    {STAATTINEN, Ctl::Static, "Weather", 7, 111, 100, 9, 0},
    {RATA_KENTTA + 6, Ctl::Edit, "", 110, 109, 180, 13, KENTTA, 75},
    {STAATTINEN, Ctl::Static, "Snow Condition", 7, 128, 100, 9, 0},
    {RATA_KENTTA + 7, Ctl::Edit, "", 110, 126, 180, 13, KENTTA, 75},
    {STAATTINEN, Ctl::GroupBox, "Temperature at the beginning", 7, 143, 140, 48, 0},
    {STAATTINEN, Ctl::Static, "Air", 14, 157, 40, 9, 0},
    {RATA_KENTTA + 8, Ctl::Edit, "", 60, 155, 80, 13, KENTTA, 30},
    {STAATTINEN, Ctl::Static, "Snow", 14, 173, 40, 9, 0},
    {RATA_KENTTA + 9, Ctl::Edit, "", 60, 171, 80, 13, KENTTA, 30},
    {STAATTINEN, Ctl::GroupBox, "Temperature at the end", 153, 143, 140, 48, 0},
    {STAATTINEN, Ctl::Static, "Air", 160, 157, 40, 9, 0},
    {RATA_KENTTA + 10, Ctl::Edit, "", 206, 155, 80, 13, KENTTA, 30},
    {STAATTINEN, Ctl::Static, "Snow", 160, 173, 40, 9, 0},
    {RATA_KENTTA + 11, Ctl::Edit, "", 206, 171, 80, 13, KENTTA, 30},
    {RATA_TALLENNA, Ctl::Button, "&Save modifications", 7, 199, 90, 14, NAPPI},
    {IDCANCEL, Ctl::Button, "Cancel", 145, 199, 60, 14, NAPPI},
    {RATA_POISTU, Ctl::Button, "&Exit", 233, 199, 60, 14, OLETUSNAPPI},
    {RATA_TILA, Ctl::Static, "", 7, 219, 286, 9, 0},
};

// The status line ends at 219 + 9 = 228, so a further row of fields needs more than the height of
// 233 and a shift of all that lies below it.
const DlgTemplate fis_kansi_course = {"FIS_KANSI_COURSE", "(116) FIS-FrontPage, course and weather", 0, 0, 300, 233,
                                      DWORD{DS_MODALFRAME} | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                      rata_kentat, static_cast<int>(std::size(rata_kentat))};

}  // namespace

// Both templates are private to this source, so neither form can be reached by other code before
// this call.
void Rekisteroi_Kisatietodialogit() {
  RegisterDialogTemplate(&fis_kansi_jury);
  RegisterDialogTemplate(&fis_kansi_course);
}
