// FIS live commands.
#include <iterator>

#include "federation/fis_komennot.h"
#include "platform/prompt.h"
#include "resources/tuontipohjat.h"

namespace {

// Lays out a window for composing live commands by hand: race attributes and athlete attributes on
// the left, command and event lists on the right, and the command text across the bottom. As the
// help text in the table says, the user fills attributes, picks a command, checks the text and
// sends it. The template is a constant for other units to use directly, so nothing is registered
// here.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
// Takes free text unless a row adds ES_NUMBER. Run, time, difference and sanction stay free
// because digits alone would not do: a ten-second penalty is written tp10.
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
constexpr DWORD NAYTTO = DWORD{ES_AUTOHSCROLL} | ES_READONLY | WS_BORDER;
constexpr DWORD LISTA = DWORD{LBS_NOTIFY} | WS_BORDER | WS_VSCROLL | WS_TABSTOP;
// Spells out the group box type, which belongs to the Windows button class.
constexpr DWORD RYHMA = DWORD{BS_GROUPBOX};

// The default button is Fetch, not Send. The command box is multiline without ES_WANTRETURN, so
// Enter pressed in it goes to the default button instead of starting a new line; Ctrl+Enter breaks
// the line. It also lacks ES_AUTOHSCROLL, so long commands wrap at its edge. The help text is two
// adjacent literals that the compiler joins, with the line breaks kept inside the first one.
const DlgControl kentat[] = {
    {STAATTINEN, Ctl::GroupBox, "Race (codex)  attributes", 7, 4, 250, 84, RYHMA},
    {STAATTINEN, Ctl::Static, "Codex", 14, 17, 40, 9, 0},
    {FISK_CODEX, Ctl::Edit, "", 58, 15, 40, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "Year", 104, 17, 20, 9, 0},
    {FISK_YEAR, Ctl::Edit, "", 126, 15, 30, 12, KENTTA | ES_NUMBER, 4},
    {STAATTINEN, Ctl::Static, "Month", 160, 17, 24, 9, 0},
    {FISK_MONTH, Ctl::Edit, "", 186, 15, 18, 12, KENTTA | ES_NUMBER, 2},
    {STAATTINEN, Ctl::Static, "Day", 208, 17, 16, 9, 0},
    {FISK_DAY, Ctl::Edit, "", 226, 15, 18, 12, KENTTA | ES_NUMBER, 2},
    {STAATTINEN, Ctl::Static, "Run", 14, 33, 40, 9, 0},
    {FISK_RUN, Ctl::Edit, "", 58, 31, 24, 12, KENTTA, 3},
    {STAATTINEN, Ctl::Static, "Heat", 104, 33, 20, 9, 0},
    {FISK_HEAT, Ctl::Edit, "", 126, 31, 24, 12, KENTTA | ES_NUMBER, 3},
    {STAATTINEN, Ctl::Static, "Class", 14, 49, 40, 9, 0},
    {FISK_LUOKKA, Ctl::Edit, "", 58, 47, 40, 12, NAYTTO},
    {FISK_LUOKAN_NIMI, Ctl::Edit, "", 104, 47, 146, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "Live sequence number", 14, 67, 84, 9, 0},
    {FISK_SEKVENSSI, Ctl::Edit, "", 104, 65, 40, 12, KENTTA | ES_NUMBER, 6},

    {STAATTINEN, Ctl::GroupBox, "Ahtlete attributes", 7, 92, 250, 132, RYHMA},
    {STAATTINEN, Ctl::Static, "Bib", 14, 105, 40, 9, 0},
    {FISK_BIB, Ctl::Edit, "", 58, 103, 36, 12, KENTTA | ES_NUMBER, 5},
    {FISK_HAE, Ctl::Button, "Fetch", 100, 102, 44, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {FISK_NIMI, Ctl::Edit, "", 150, 103, 100, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "Rank", 14, 121, 40, 9, 0},
    {FISK_RANK, Ctl::Edit, "", 58, 119, 36, 12, KENTTA | ES_NUMBER, 5},
    {STAATTINEN, Ctl::Static, "Inter", 104, 121, 24, 9, 0},
    {FISK_INTER, Ctl::Edit, "", 130, 119, 24, 12, KENTTA | ES_NUMBER, 2},
    {FISK_MATKA, Ctl::Edit, "", 160, 119, 60, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "Time", 14, 137, 40, 9, 0},
    {FISK_TIME, Ctl::Edit, "", 58, 135, 60, 12, KENTTA, 15},
    {STAATTINEN, Ctl::Static, "Difference to top", 124, 137, 64, 9, 0},
    {FISK_DIFF, Ctl::Edit, "", 190, 135, 60, 12, KENTTA, 15},
    {STAATTINEN, Ctl::Static, "Sanction ( yc / tpnn )", 14, 153, 86, 9, 0},
    {FISK_SANCTION, Ctl::Edit, "", 104, 151, 40, 12, KENTTA, 8},
    {FISK_CORR, Ctl::CheckBox, "Correction for inter, finish, dnf, dg and dns", 14, 169, 200, 10, RUUTU},
    {STAATTINEN, Ctl::Static,
     "Sanction is either time penalty (tpnn, where nn is penalty seconds) or yellow card (yc). \n\nFill attributes, "
     "if needed, choose a command from list, check the command and push send",
     14, 182, 236, 40, 0},

    {STAATTINEN, Ctl::Static, "Info about reason to cancel, abort, reschedule", 7, 230, 250, 9, 0},
    {FISK_INFO, Ctl::Edit, "", 7, 240, 250, 12, KENTTA, 200},
    {STAATTINEN, Ctl::Static, "Commands", 264, 6, 80, 9, 0},
    {FISK_KOMENNOT, Ctl::ListBox, "", 264, 16, 100, 110, LISTA},
    {STAATTINEN, Ctl::Static, "Race events", 370, 6, 80, 9, 0},
    {FISK_TAPAHTUMAT, Ctl::ListBox, "", 370, 16, 100, 110, LISTA},
    {FISK_YHDISTETTY, Ctl::CheckBox, "Connected to FIS-live server", 264, 132, 140, 10, RUUTU},
    {FISK_LAHETA, Ctl::Button, "Send the command below", 264, 148, 100, 14, NAPPI},
    {FISK_SULJE, Ctl::Button, "Close", 370, 148, 100, 14, NAPPI},
    {FISK_TILA, Ctl::Edit, "", 264, 168, 206, 12, NAYTTO},
    {FISK_KOMENTO, Ctl::Edit, "", 7, 258, 463, 40,
     DWORD{ES_MULTILINE} | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER | WS_TABSTOP, FISK_KOMENNON_PITUUS},
};

}  // namespace

// Needs an extern declaration from an included header to be visible to other units, as a
// namespace-scope const is otherwise internal. The table's name, kentat, can be reused elsewhere
// because it sits in an unnamed namespace.
const DlgTemplate fis_komennot_pohja = {"FIS_KOMENNOT", "(120) FIS live-commands", 0, 0, 477, 304,
                                        TUONTIDIALOGIN_TYYLI, kentat, static_cast<int>(std::size(kentat))};
