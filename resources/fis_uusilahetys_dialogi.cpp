// FIS live resend.
#include <iterator>

#include "federation/fis_uusilahetys.h"
#include "platform/prompt.h"
#include "resources/tuontipohjat.h"

namespace {

// Describes, as constant data, a window that filters times by type, bib and time limits, lists
// them and offers buttons to send, select or drop them. The style constants feed the rows of
// kentat, and fis_uusilahetys_pohja joins those rows with a title, a size and a row count. Code
// reaches a control through its FISU_ id; captions and frames share the id -1 and so cannot be
// told apart that way.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
// ES_NUMBER is added row by row for the bibs and the delay, but not for the two time fields, where
// it would block a typed separator.
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// LBS_EXTENDEDSEL lets several rows be marked with Shift and Ctrl, which the buttons for selected
// times depend on. The selection has to be read as a set of rows, because LB_GETCURSEL does not
// return it for such a list.
constexpr DWORD LISTA = DWORD{LBS_NOTIFY} | LBS_EXTENDEDSEL | WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP;
constexpr DWORD RYHMA = DWORD{BS_GROUPBOX};

// One box per split point of the class takes the place of FISU_PISTEET, seven a row.
const DlgControl kentat[] = {
    {STAATTINEN, Ctl::GroupBox, "Timetypes to look for", 7, 4, 300, 76, RYHMA},
    {FISU_TOTEUTUNEET, Ctl::CheckBox, "Actual start times", 14, 16, 90, 10, RUUTU},
    {FISU_KAIKKI_LAHDOT, Ctl::CheckBox, "All start times", 110, 16, 90, 10, RUUTU},
    {FISU_MAALIT, Ctl::CheckBox, "Finishing times", 206, 16, 90, 10, RUUTU},
    {FISU_VALIAJAT, Ctl::CheckBox, "Intermediate times", 14, 30, 90, 10, RUUTU},
    {FISU_EI_DNS, Ctl::CheckBox, "Drop DNS", 206, 30, 90, 10, RUUTU},
    {FISU_PISTEET, Ctl::CheckBox, "Malli", 14, 44, 38, 10, RUUTU},

    {STAATTINEN, Ctl::GroupBox, "Bib- and timelimits, time in full seconds", 314, 4, 206, 76, RYHMA},
    {STAATTINEN, Ctl::Static, " >= First", 320, 18, 40, 9, 0},
    {FISU_EKA_NUMERO, Ctl::Edit, "", 362, 16, 40, 12, KENTTA | ES_NUMBER, 5},
    {FISU_EKA_AIKA, Ctl::Edit, "", 410, 16, 60, 12, KENTTA, 12},
    {STAATTINEN, Ctl::Static, "Last <= ", 320, 36, 40, 9, 0},
    {FISU_VIIM_NUMERO, Ctl::Edit, "", 362, 34, 40, 12, KENTTA | ES_NUMBER, 5},
    {FISU_VIIM_AIKA, Ctl::Edit, "", 410, 34, 60, 12, KENTTA, 12},
    {FISU_HAE, Ctl::Button, "&Fetch times between limits", 320, 56, 150, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},

    {FISU_LISTA, Ctl::ListBox, "", 7, 86, 400, 180, LISTA},
    {FISU_LAHETA, Ctl::Button, "&Send times to FIS-live", 414, 86, 106, 14, NAPPI},
    {FISU_VALITSE_KAIKKI, Ctl::Button, "Select &All", 414, 104, 106, 14, NAPPI},
    {FISU_POISTA_VALINNAT, Ctl::Button, "&Reselect all", 414, 122, 106, 14, NAPPI},
    {FISU_VALITUT, Ctl::Button, "&Only selected times to FIS-live", 414, 140, 106, 14, NAPPI},
    {FISU_POISTA, Ctl::Button, "&Kill selected times from list", 414, 158, 106, 14, NAPPI},
    {FISU_VIIVEELLA, Ctl::Button, "Send times using delay", 414, 180, 106, 14, NAPPI},
    {FISU_VIIVE, Ctl::Edit, "", 414, 198, 30, 12, KENTTA | ES_NUMBER, 3},
    {STAATTINEN, Ctl::Static, "sek.", 448, 200, 30, 9, 0},
    {FISU_TAKAISIN, Ctl::Button, "&Back to business", 414, 252, 106, 14, NAPPI},
    {FISU_TILA, Ctl::Static, "", 7, 272, 513, 10, 0},
};

}  // namespace

// Seven boxes of the model's width take 7 * 38 = 266 units; starting at 14 inside a frame that
// ends at 307, they leave 27 units for the gaps between them.
const DlgTemplate fis_uusilahetys_pohja = {"FIS_UUSILAHETYS", "(149) Resend times to FIS-live", 0, 0, 527, 288,
                                           TUONTIDIALOGIN_TYYLI, kentat, static_cast<int>(std::size(kentat))};
