// FIS race penalty and race points.
#include <iterator>

#include "federation/fispoints.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "resources/tuontipohjat.h"

namespace {

// Describes the window where a race penalty is set up and calculated and the resulting points are
// shown. Parameters and the race and timing choices stand at the top, penalty and summary figures
// below them on the left, the result list on the right and the actions along the bottom. The
// styles decide what can be typed: KENTTA rows accept input, while NAYTTO rows can be filled by
// the program alone. fispoints_pohja binds the rows to a title and size.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
// Has neither WS_GROUP nor WS_TABSTOP, because those belong to the first button of a group; the
// rows for FISP_MATKA and FISP_SEKUNNIT add them. The arrow keys then move within the group and
// Tab passes it in one step.
constexpr DWORD VALINTA = DWORD{BS_AUTORADIOBUTTON};
constexpr DWORD RYHMA = DWORD{BS_GROUPBOX};
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// Read-only edits can still be scrolled and copied from, unlike static text. With WS_TABSTOP left
// out, Tab skips them.
constexpr DWORD NAYTTO = DWORD{ES_READONLY} | ES_AUTOHSCROLL | WS_BORDER;

// Race type and timing precision are two independent choices because of row order: the WS_GROUP on
// FISP_OHITA_NOLLAT ends the first radio group, and the one on FISP_SARJAT ends the second.
// Without them a group would run on into the rows that follow. FISP_LISTA uses LBS_USETABSTOPS, so
// tab characters in a line are expanded to column positions; it lacks LBS_NOTIFY and so does not
// report selection changes. FISP_SULJE is the default button, which means that Enter in an edit
// field closes and does not calculate.
const DlgControl kentat[] = {
    {STAATTINEN, Ctl::Static, "Factor", 7, 8, 40, 9, 0},
    {FISP_FAKTORI, Ctl::Edit, "", 50, 6, 40, 12, KENTTA},
    {STAATTINEN, Ctl::Static, "Divisor", 7, 23, 40, 9, 0},
    {FISP_JAKAJA, Ctl::Edit, "", 50, 21, 40, 12, KENTTA},
    {STAATTINEN, Ctl::Static, "Max. pen", 7, 38, 40, 9, 0},
    {FISP_MAKSIMI, Ctl::Edit, "", 50, 36, 40, 12, KENTTA},
    {STAATTINEN, Ctl::Static, "Min. pen", 7, 53, 40, 9, 0},
    {FISP_MINIMI, Ctl::Edit, "", 50, 51, 40, 12, KENTTA},
    {STAATTINEN, Ctl::Static, "Best", 7, 68, 40, 9, 0},
    {FISP_PARHAAT, Ctl::Edit, "", 50, 66, 40, 12, KENTTA},
    {STAATTINEN, Ctl::Static, "Average", 7, 83, 40, 9, 0},
    {FISP_KESKIARVO, Ctl::Edit, "", 50, 81, 40, 12, KENTTA},

    {STAATTINEN, Ctl::GroupBox, "Race", 96, 2, 70, 62, RYHMA},
    {FISP_MATKA, Ctl::Radio, "Distance", 102, 13, 60, 10, VALINTA | WS_GROUP | WS_TABSTOP},
    {FISP_SPRINTTI, Ctl::Radio, "Sprint", 102, 25, 60, 10, VALINTA},
    {FISP_YHTEISLAHTO, Ctl::Radio, "Mass start", 102, 37, 60, 10, VALINTA},
    {FISP_TAKAA_AJO, Ctl::Radio, "Pursuit", 102, 49, 60, 10, VALINTA},
    {FISP_OHITA_NOLLAT, Ctl::CheckBox, "Skip \nZero points", 96, 67, 70, 18, RUUTU | WS_GROUP},
    {FISP_ILMAN_SAKKOA, Ctl::CheckBox, "Racepoints without penalty", 7, 98, 110, 10, RUUTU},

    {STAATTINEN, Ctl::GroupBox, "Timing", 172, 2, 56, 62, RYHMA},
    {FISP_SEKUNNIT, Ctl::Radio, "1/1 sek.", 178, 13, 46, 10, VALINTA | WS_GROUP | WS_TABSTOP},
    {FISP_KYMMENYKSET, Ctl::Radio, "1/10", 178, 25, 46, 10, VALINTA},
    {FISP_SADASOSAT, Ctl::Radio, "1/100", 178, 37, 46, 10, VALINTA},
    {FISP_TUHANNESOSAT, Ctl::Radio, "1/1000", 178, 49, 46, 10, VALINTA},

    {STAATTINEN, Ctl::GroupBox, "FIS Classes", 234, 2, 224, 124, RYHMA},
    {FISP_SARJAT, Ctl::CheckBox, "Check1", 240, 13, 34, 10, RUUTU | WS_GROUP},

    {STAATTINEN, Ctl::Static, "Codex #", 7, 116, 50, 9, 0},
    {FISP_CODEX, Ctl::Edit, "", 60, 114, 40, 12, KENTTA},
    {STAATTINEN, Ctl::Static, "Appl. penalty", 7, 131, 50, 9, 0},
    {FISP_KAYTETTY, Ctl::Edit, "", 60, 129, 40, 12, KENTTA},
    {STAATTINEN, Ctl::Static, "Calc. penalty", 7, 146, 50, 9, 0},
    {FISP_LASKETTU, Ctl::Edit, "", 60, 144, 40, 12, KENTTA},
    {STAATTINEN, Ctl::Static, "Class", 7, 161, 50, 9, 0},
    {FISP_SARJA, Ctl::Edit, "", 60, 159, 40, 12, KENTTA},
    {STAATTINEN, Ctl::Static, "Best time", 7, 176, 50, 9, 0},
    {FISP_PARAS_AIKA, Ctl::Edit, "", 60, 174, 60, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "Competitors", 7, 191, 50, 9, 0},
    {FISP_KILPAILIJOITA, Ctl::Edit, "", 60, 189, 40, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "No result", 7, 206, 50, 9, 0},
    {FISP_EI_TULOSTA, Ctl::Edit, "", 60, 204, 40, 12, NAYTTO},

    {STAATTINEN, Ctl::Static, "First", 7, 224, 30, 9, 0},
    {FISP_ENSIMMAINEN, Ctl::Static, "", 40, 224, 84, 9, 0},
    {STAATTINEN, Ctl::Static, "Last", 7, 235, 30, 9, 0},
    {FISP_VIIMEINEN, Ctl::Static, "", 40, 235, 84, 9, 0},
    {STAATTINEN, Ctl::Static, "Finish", 7, 246, 30, 9, 0},
    {FISP_MAALI_ALKU, Ctl::Static, "", 40, 246, 42, 9, 0},
    {FISP_MAALI_LOPPU, Ctl::Static, "", 84, 246, 42, 9, 0},
    {STAATTINEN, Ctl::Static, "Start", 7, 257, 30, 9, 0},
    {FISP_LAHTO_ALKU, Ctl::Static, "", 40, 257, 42, 9, 0},
    {FISP_LAHTO_LOPPU, Ctl::Static, "", 84, 257, 42, 9, 0},

    {STAATTINEN, Ctl::Static, "Best points, ranks, names and results", 130, 130, 200, 9, 0},
    {FISP_LISTA, Ctl::ListBox, "", 130, 141, 328, 129,
     DWORD{LBS_USETABSTOPS} | WS_VSCROLL | WS_BORDER | WS_TABSTOP},

    {FISP_TILA, Ctl::Static, "", 7, 276, 451, 10, 0},

    {FISP_MAARITA, Ctl::Button, "&Define", 7, 292, 60, 14, NAPPI},
    {FISP_LASKE, Ctl::Button, "Calculate &Points", 72, 292, 70, 14, NAPPI},
    {FISP_HYVAKSY, Ctl::Button, "Approve", 147, 292, 60, 14, NAPPI},
    {FISP_HYLKAA, Ctl::Button, "&Reject", 212, 292, 60, 14, NAPPI},
    {FISP_LUETTELO, Ctl::Button, "&FIS-points of checked class", 277, 292, 110, 14, NAPPI},
    {FISP_SULJE, Ctl::Button, "&Close", 398, 292, 60, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
};

}  // namespace

// The list, the class frame, the status line and the close button share a right edge at 458, for
// example 130 + 328 and 398 + 60, so a wider window means changing all four.
const DlgTemplate fispoints_pohja = {"FISPOINTS", "(67) FIS, race penalty and points", 0, 0, 465, 312,
                                     TUONTIDIALOGIN_TYYLI, kentat, static_cast<int>(std::size(kentat))};
