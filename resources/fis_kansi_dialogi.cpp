// The FIS front page: race facts, result XML and HTML pages, the athletes missing from the FIS list.
#include <iterator>

#include "federation/fis_kansi.h"
#include "platform/prompt.h"
#include "resources/tuontipohjat.h"

namespace {

// Lays out a front page for race facts, with class check boxes, output options, action buttons and
// a list of missing athletes. Unlike a template that registers itself, this one is a named
// constant that other code refers to directly, so there is no registering call to make first. The
// edit boxes carry no ES_NUMBER, not even those for the season, date and penalties, so code that
// reads them must expect any text, including none.
constexpr DWORD TEKSTI = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// An auto check box flips its own mark when clicked, so the program reads the state instead of
// setting it after a click.
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
constexpr DWORD PAINIKE = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;

// Class box i has the id FISK_SARJA + i and stands at x = 8 + 28 * (i % 9), y = 88 + 12 * (i / 9):
// i = 13 gives 120, 100. The 18 ids must stay consecutive, and the captions are empty until set at
// run time. Exit is IDOK and the default button, so Enter leads to it, while Esc sends IDCANCEL.
// FISK_PUUTTUVAT is owner-drawn: its parent has to paint the rows on WM_DRAWITEM, and
// LBS_HASSTRINGS keeps the row texts in the list so they can be read back.
const DlgControl ohjaimet[] = {
    {-1, Ctl::Static, "Season", 8, 8, 40, 9, 0},
    {FISK_KAUSI, Ctl::Edit, "", 50, 6, 30, 12, TEKSTI},
    {-1, Ctl::Static, "Codex", 90, 8, 30, 9, 0},
    {FISK_CODEX, Ctl::Edit, "", 122, 6, 36, 12, TEKSTI},
    {-1, Ctl::Static, "Nation", 168, 8, 30, 9, 0},
    {FISK_MAA, Ctl::Edit, "", 200, 6, 30, 12, TEKSTI},
    {-1, Ctl::Static, "Category", 8, 24, 40, 9, 0},
    {FISK_KATEGORIA, Ctl::Edit, "", 50, 22, 60, 12, TEKSTI},
    {-1, Ctl::Static, "Discipline", 120, 24, 40, 9, 0},
    {FISK_LAJI, Ctl::Edit, "", 162, 22, 68, 12, TEKSTI},
    {-1, Ctl::Static, "Place", 8, 40, 40, 9, 0},
    {FISK_PAIKKA, Ctl::Edit, "", 50, 38, 100, 12, TEKSTI},
    {-1, Ctl::Static, "Date", 160, 40, 20, 9, 0},
    {FISK_PAIVA, Ctl::Edit, "", 182, 38, 16, 12, TEKSTI},
    {FISK_KUUKAUSI, Ctl::Edit, "", 200, 38, 16, 12, TEKSTI},
    {FISK_VUOSI, Ctl::Edit, "", 218, 38, 26, 12, TEKSTI},
    {-1, Ctl::Static, "Class name", 8, 56, 40, 9, 0},
    {FISK_SARJANIMI, Ctl::Edit, "", 50, 54, 140, 12, TEKSTI | ES_READONLY},
    {-1, Ctl::Static, "FIS list", 196, 56, 26, 9, 0},
    {FISK_LISTA_NRO, Ctl::Edit, "", 224, 54, 20, 12, TEKSTI},
    {-1, Ctl::Static, "Appl. penalty", 8, 72, 46, 9, 0},
    {FISK_APPL, Ctl::Edit, "", 56, 70, 40, 12, TEKSTI},
    {-1, Ctl::Static, "Calc. penalty", 102, 72, 46, 9, 0},
    {FISK_CALC, Ctl::Edit, "", 150, 70, 40, 12, TEKSTI},
    {-1, Ctl::Static, "F-value", 196, 72, 26, 9, 0},
    {FISK_FVALUE, Ctl::Edit, "", 224, 70, 20, 12, TEKSTI},
    {FISK_SARJA + 0, Ctl::CheckBox, "", 8, 88, 26, 10, RUUTU},
    {FISK_SARJA + 1, Ctl::CheckBox, "", 36, 88, 26, 10, RUUTU},
    {FISK_SARJA + 2, Ctl::CheckBox, "", 64, 88, 26, 10, RUUTU},
    {FISK_SARJA + 3, Ctl::CheckBox, "", 92, 88, 26, 10, RUUTU},
    {FISK_SARJA + 4, Ctl::CheckBox, "", 120, 88, 26, 10, RUUTU},
    {FISK_SARJA + 5, Ctl::CheckBox, "", 148, 88, 26, 10, RUUTU},
    {FISK_SARJA + 6, Ctl::CheckBox, "", 176, 88, 26, 10, RUUTU},
    {FISK_SARJA + 7, Ctl::CheckBox, "", 204, 88, 26, 10, RUUTU},
    {FISK_SARJA + 8, Ctl::CheckBox, "", 232, 88, 26, 10, RUUTU},
    {FISK_SARJA + 9, Ctl::CheckBox, "", 8, 100, 26, 10, RUUTU},
    {FISK_SARJA + 10, Ctl::CheckBox, "", 36, 100, 26, 10, RUUTU},
    {FISK_SARJA + 11, Ctl::CheckBox, "", 64, 100, 26, 10, RUUTU},
    {FISK_SARJA + 12, Ctl::CheckBox, "", 92, 100, 26, 10, RUUTU},
    {FISK_SARJA + 13, Ctl::CheckBox, "", 120, 100, 26, 10, RUUTU},
    {FISK_SARJA + 14, Ctl::CheckBox, "", 148, 100, 26, 10, RUUTU},
    {FISK_SARJA + 15, Ctl::CheckBox, "", 176, 100, 26, 10, RUUTU},
    {FISK_SARJA + 16, Ctl::CheckBox, "", 204, 100, 26, 10, RUUTU},
    {FISK_SARJA + 17, Ctl::CheckBox, "", 232, 100, 26, 10, RUUTU},
    {FISK_SUOMEKSI, Ctl::CheckBox, "Tulosteet suomeksi", 8, 116, 120, 10, RUUTU},
    {FISK_ILMAN_TULOSTA, Ctl::CheckBox, "Drop no &result", 130, 116, 120, 10, RUUTU},
    {FISK_VAIN_KOODIT, Ctl::CheckBox, "Drop no FIS-code", 8, 128, 120, 10, RUUTU},
    {FISK_KANSILEHTI, Ctl::CheckBox, "Print Coverpage before result sheets", 130, 128, 140, 10, RUUTU},
    {FISK_LISTAN_NIMET, Ctl::CheckBox, "&Use Names, CountryCodes etc on FIS-Point list, not names in race data file",
     8, 140, 290, 10, RUUTU},
    {FISK_YHDISTA, Ctl::CheckBox, "&Combine same codex's classes as one class", 8, 152, 176, 10, RUUTU},
    {FISK_SPRINTTI, Ctl::CheckBox, "Total XML from sprint", 190, 152, 100, 10, RUUTU},
    {FISK_TALLENNA, Ctl::Button, "&Save modifications", 8, 168, 84, 14, PAINIKE},
    {FISK_HTML, Ctl::Button, "Print results HTML", 96, 168, 84, 14, PAINIKE},
    {FISK_XML, Ctl::Button, "&Write result XML", 184, 168, 84, 14, PAINIKE},
    {FISK_TARKISTA, Ctl::Button, "&Verify, which athletes are not on FIS-list", 8, 186, 172, 14, PAINIKE},
    {IDCANCEL, Ctl::Button, "Cancel", 184, 186, 40, 14, PAINIKE},
    {IDOK, Ctl::Button, "&Exit", 228, 186, 40, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {FISK_TILA, Ctl::Static, "", 8, 204, 262, 10, 0},
    {FISK_PUUTTUVAT, Ctl::ListBox, "", 8, 216, 262, 80, DWORD{LBS_NOTIFY} | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | WS_BORDER | WS_VSCROLL | WS_TABSTOP},
};

}  // namespace

// Stands outside the unnamed namespace so that other units can use it. A const at namespace scope
// is still internal to its unit unless an extern declaration comes first, so the headers above
// have to supply one. The style is a shared constant, and changing it alters the other dialogs
// built with it.
const DlgTemplate fis_kansi_pohja = {"FIS_KANSI", "(68) FIS-FrontPage", 0, 0, 302, 302, TUONTIDIALOGIN_TYYLI, ohjaimet,
                                   static_cast<int>(std::size(ohjaimet))};
