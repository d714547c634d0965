// FIS points and athlete data update.
#include <iterator>

#include "federation/pistehaku.h"
#include "platform/prompt.h"
#include "resources/tuontipohjat.h"

namespace {

// Shared by labels and group boxes. PH_IBU_OTSIKKO is a label with its own id, so it can be
// addressed separately, for example to hide it or change its text.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
// Toggles without help from the program. The copy ticks have an empty text because the heading and
// the letter box beside them say what they belong to.
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
// Text boxes that scroll sideways when the text is wider than the box.
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// For column letters: typed letters turn into capitals, so the reading code meets "B" and not "b".
// The style does not keep out digits or other signs, and an empty box is possible too.
constexpr DWORD KIRJAIN = DWORD{ES_UPPERCASE} | WS_BORDER | WS_TABSTOP;
// The row adds LBS_OWNERDRAWFIXED and LBS_HASSTRINGS. With the first the dialog must paint each
// line in WM_DRAWITEM, or the list stays blank; with the second the list still stores the strings,
// so their text can be read back from it.
constexpr DWORD LISTA = DWORD{LBS_NOTIFY} | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP;
// A frame with a title. Radio buttons are tied together by WS_GROUP and not by standing inside the
// frame.
constexpr DWORD RYHMA = DWORD{BS_GROUPBOX};

// Ten letter boxes map file columns to athlete data. Eight have a copy tick beside them; FIS-code
// and IBU id have a Key tick instead. PH_KAUSI_KEHYS and PH_LISTANRO_KEHYS are owner-drawn, so the
// dialog paints them, and they surround their edit boxes by 2 units: the season frame spans 368 to
// 422 and the box 370 to 420. Move frame and box together. The radio pair PH_AKTIIVI and
// PH_PASSIIVI is closed by WS_GROUP on the "Distance" label, and Enter presses PH_PAIVITA.
const DlgControl kentat[] = {
    {STAATTINEN, Ctl::Static, "FIS-list filename", 6, 6, 70, 8, 0},
    {PH_TIEDOSTO, Ctl::Edit, "", 6, 16, 250, 12, KENTTA, 259},
    {PH_SELAA, Ctl::Button, "&Browse", 262, 15, 50, 14, NAPPI},
    {STAATTINEN, Ctl::GroupBox, "Field delimiter", 6, 32, 120, 30, RYHMA},
    {PH_TAB, Ctl::Radio, "TAB (0x09)", 12, 44, 50, 10, DWORD{BS_AUTORADIOBUTTON} | WS_GROUP | WS_TABSTOP},
    {PH_MUU, Ctl::Radio, "Other", 66, 44, 32, 10, DWORD{BS_AUTORADIOBUTTON}},
    {PH_EROTIN, Ctl::Edit, "", 100, 42, 14, 12, KENTTA, 1},

    {STAATTINEN, Ctl::GroupBox, "Column letter", 6, 66, 306, 74, RYHMA},
    {STAATTINEN, Ctl::Static, "copy", 68, 76, 20, 8, 0},
    {STAATTINEN, Ctl::Static, "copy", 236, 76, 20, 8, 0},
    {STAATTINEN, Ctl::Static, "Surname", 12, 88, 40, 8, 0},
    {PH_SUKUNIMI, Ctl::Edit, "", 52, 86, 14, 12, KIRJAIN, 1},
    {PH_KOPIO_SUKUNIMI, Ctl::CheckBox, "", 72, 88, 10, 10, RUUTU},
    {STAATTINEN, Ctl::Static, "Forename", 12, 102, 40, 8, 0},
    {PH_ETUNIMI, Ctl::Edit, "", 52, 100, 14, 12, KIRJAIN, 1},
    {PH_KOPIO_ETUNIMI, Ctl::CheckBox, "", 72, 102, 10, 10, RUUTU},
    {STAATTINEN, Ctl::Static, "Birthdate", 12, 116, 40, 8, 0},
    {PH_SYNTYMA, Ctl::Edit, "", 52, 114, 14, 12, KIRJAIN, 1},
    {PH_KOPIO_SYNTYMA, Ctl::CheckBox, "", 72, 116, 10, 10, RUUTU},
    {STAATTINEN, Ctl::Static, "Gender", 92, 88, 40, 8, 0},
    {PH_SUKUPUOLI, Ctl::Edit, "", 126, 86, 14, 12, KIRJAIN, 1},
    {PH_KOPIO_SUKUPUOLI, Ctl::CheckBox, "", 146, 88, 10, 10, RUUTU},
    {STAATTINEN, Ctl::Static, "Club", 92, 102, 40, 8, 0},
    {PH_SEURA, Ctl::Edit, "", 126, 100, 14, 12, KIRJAIN, 1},
    {PH_KOPIO_SEURA, Ctl::CheckBox, "", 146, 102, 10, 10, RUUTU},
    {STAATTINEN, Ctl::Static, "Country", 92, 116, 40, 8, 0},
    {PH_MAA, Ctl::Edit, "", 126, 114, 14, 12, KIRJAIN, 1},
    {PH_KOPIO_MAA, Ctl::CheckBox, "", 146, 116, 10, 10, RUUTU},
    {STAATTINEN, Ctl::Static, "Dist. points", 166, 88, 54, 8, 0},
    {PH_PISTEET, Ctl::Edit, "", 222, 86, 14, 12, KIRJAIN, 1},
    {PH_KOPIO_PISTEET, Ctl::CheckBox, "", 240, 88, 10, 10, RUUTU},
    {STAATTINEN, Ctl::Static, "Sprint points", 166, 102, 54, 8, 0},
    {PH_SPRINTTI, Ctl::Edit, "", 222, 100, 14, 12, KIRJAIN, 1},
    {PH_KOPIO_SPRINTTI, Ctl::CheckBox, "", 240, 102, 10, 10, RUUTU},
    {STAATTINEN, Ctl::Static, "FIS-code", 258, 88, 34, 8, 0},
    {PH_FISKOODI, Ctl::Edit, "", 292, 86, 14, 12, KIRJAIN, 1},
    {PH_FIS_AVAIN, Ctl::CheckBox, "FIS Key", 258, 116, 44, 10, RUUTU},
    {PH_IBU_OTSIKKO, Ctl::Static, "IBU id", 258, 102, 34, 8, 0},
    {PH_IBUID, Ctl::Edit, "", 292, 100, 14, 12, KIRJAIN, 1},
    {PH_IBU_AVAIN, Ctl::CheckBox, "IBU Key", 258, 127, 44, 10, RUUTU},

    {STAATTINEN, Ctl::Static, "Default value", 6, 148, 50, 8, 0},
    {PH_OLETUS, Ctl::Edit, "", 58, 146, 40, 12, KENTTA, 10},
    {PH_KORVAA, Ctl::CheckBox, "Replace, if no points yet", 106, 148, 100, 10, RUUTU},
    {PH_PAIVITA, Ctl::Button, "Update", 262, 145, 50, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},

    {STAATTINEN, Ctl::Static, "Athletics not in current FIS point list", 6, 166, 200, 8, 0},
    {PH_LISTA, Ctl::ListBox, "", 6, 176, 306, 120, LISTA | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS},

    {STAATTINEN, Ctl::GroupBox, "Selected Athlete", 318, 6, 150, 290, RYHMA},
    {STAATTINEN, Ctl::Static, "Code", 324, 20, 30, 8, 0},
    {PH_KOODI, Ctl::Edit, "", 360, 18, 60, 12, KENTTA, 12},
    {PH_NIMI, Ctl::Edit, "", 324, 34, 138, 12, KENTTA, 64},
    {PH_AKTIIVI, Ctl::Radio, "Active", 324, 52, 40, 10, DWORD{BS_AUTORADIOBUTTON} | WS_GROUP | WS_TABSTOP},
    {PH_PASSIIVI, Ctl::Radio, "Not active", 370, 52, 50, 10, DWORD{BS_AUTORADIOBUTTON}},
    {STAATTINEN, Ctl::Static, "Distance", 324, 70, 36, 8, WS_GROUP},
    {PH_WEB_PISTEET, Ctl::Edit, "", 370, 68, 50, 12, KENTTA, 12},
    {STAATTINEN, Ctl::Static, "Sprint", 324, 86, 36, 8, 0},
    {PH_WEB_SPRINTTI, Ctl::Edit, "", 370, 84, 50, 12, KENTTA, 12},
    {STAATTINEN, Ctl::Static, "Season", 324, 102, 36, 8, 0},
    {PH_KAUSI_KEHYS, Ctl::Static, "", 368, 98, 54, 16, SS_OWNERDRAW},
    {PH_KAUSI, Ctl::Edit, "", 370, 100, 50, 12, KENTTA, 8},
    {STAATTINEN, Ctl::Static, "List", 324, 118, 36, 8, 0},
    {PH_LISTANRO_KEHYS, Ctl::Static, "", 368, 114, 54, 16, SS_OWNERDRAW},
    {PH_LISTANRO, Ctl::Edit, "", 370, 116, 50, 12, KENTTA, 8},
    {STAATTINEN, Ctl::Static, "Year", 324, 134, 36, 8, 0},
    {PH_VUOSI, Ctl::Edit, "", 370, 132, 50, 12, KENTTA, 6},
    {STAATTINEN, Ctl::Static, "Month", 324, 150, 36, 8, 0},
    {PH_KUUKAUSI, Ctl::Edit, "", 370, 148, 50, 12, KENTTA, 4},
    {STAATTINEN, Ctl::Static, "Day", 324, 166, 36, 8, 0},
    {PH_PAIVA, Ctl::Edit, "", 370, 164, 50, 12, KENTTA, 4},
    {PH_HAE_WEB, Ctl::Button, "Search FIS WEBsite", 324, 186, 138, 14, NAPPI},
    {PH_AKTIIVISUUS, Ctl::Button, "Update active status", 324, 206, 138, 14, NAPPI},

    {PH_TILA, Ctl::Static, "", 6, 302, 400, 10, 0},
    {PH_POISTU, Ctl::Button, "&Exit", 418, 300, 50, 14, NAPPI},
};

}  // namespace

// The table name kentat is also used in the OMATKISAT source; the unnamed namespaces keep the two
// apart, and each template takes its own. The exit button ends at 418 + 50 = 468 and 300 + 14 =
// 314, leaving a margin of 6. Other files can link to this constant only through an extern
// declaration that comes before it.
const DlgTemplate pistehaku_pohja = {"PISTEHAKU", "(97) Updating data from FIS-datatable (CSV)", 0, 0, 474, 320,
                                     TUONTIDIALOGIN_TYYLI, kentat, static_cast<int>(std::size(kentat))};
