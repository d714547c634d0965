// Entries from the athlete list.
#include <iterator>

#include "federation/fislist.h"
#include "platform/prompt.h"
#include "resources/tuontipohjat.h"

namespace {

// Describes the window that reads a delimited athlete list, searches it and enters a competitor
// into the race. The left side says how a line of the file is split into fields and shows the
// lines; the right side holds the search terms and the data of one competitor. Style constants are
// combined into the rows of kentat, which fislist_pohja wraps with a title and size. The rows also
// carry the radio button grouping, so their order is part of the behaviour and not just of the
// look.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
// ES_AUTOHSCROLL lets text run past the visible width; without it an edit control stops accepting
// characters when the box is full, which would cut long file names.
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// Used for the one-character boxes that map a column to a field. ES_UPPERCASE converts typed
// letters, so "b" and "B" reach the reading code as the same value. The delimiter and text quote
// boxes use KENTTA instead, since there the character has to stay as typed.
constexpr DWORD KIRJAIN = DWORD{ES_UPPERCASE} | WS_BORDER | WS_TABSTOP;
// LBS_NOTIFY is what makes the list box report double clicks to the dialog, and the caption under
// FL_LISTA promises that a double click removes a line.
constexpr DWORD LISTA = DWORD{LBS_NOTIFY} | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD RYHMA = DWORD{BS_GROUPBOX};
// Opens a radio group: WS_GROUP marks the first member and WS_TABSTOP gives the Tab key a way in.
constexpr DWORD RADIO1 = DWORD{BS_AUTORADIOBUTTON} | WS_GROUP | WS_TABSTOP;
// For the later members of a group. Adding WS_GROUP here would split the pair, and both buttons
// could then be on at the same time.
constexpr DWORD RADIO = DWORD{BS_AUTORADIOBUTTON};

// A radio group runs from its WS_GROUP row to the next row with that style. FL_TAB and FL_MUU are
// therefore closed by the "Text field start/end" caption, and FL_MIES and FL_NAINEN by the "Bib"
// caption, which is why those two plain texts carry WS_GROUP. Keep them behind their buttons when
// moving rows. FL_LISTA adds LBS_HASSTRINGS to owner drawing, so the control still stores the text
// of its lines while the dialog paints them. FL_HAE_KOODI is the default button, so the Enter key
// in an edit field triggers the code search and not FL_ILMOITA.
const DlgControl kentat[] = {
    {STAATTINEN, Ctl::Static, "FIS-list filename", 6, 6, 70, 8, 0},
    {FL_TIEDOSTO, Ctl::Edit, "", 6, 16, 220, 12, KENTTA, 259},
    {FL_SELAA, Ctl::Button, "&Browse", 230, 15, 44, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "List#", 280, 18, 22, 8, 0},
    {FL_LISTANRO, Ctl::Edit, "", 302, 16, 24, 12, KENTTA | ES_NUMBER, 4},

    {STAATTINEN, Ctl::GroupBox, "Field sequence", 6, 32, 320, 64, RYHMA},
    {STAATTINEN, Ctl::Static, "Surname", 12, 46, 36, 8, 0},
    {FL_SUKUNIMI, Ctl::Edit, "", 48, 44, 14, 12, KIRJAIN, 1},
    {STAATTINEN, Ctl::Static, "Forename", 12, 62, 36, 8, 0},
    {FL_ETUNIMI, Ctl::Edit, "", 48, 60, 14, 12, KIRJAIN, 1},
    {STAATTINEN, Ctl::Static, "Birthdate", 12, 78, 36, 8, 0},
    {FL_SYNTYMA, Ctl::Edit, "", 48, 76, 14, 12, KIRJAIN, 1},
    {STAATTINEN, Ctl::Static, "Gender", 70, 46, 34, 8, 0},
    {FL_SUKUPUOLI, Ctl::Edit, "", 104, 44, 14, 12, KIRJAIN, 1},
    {STAATTINEN, Ctl::Static, "Club", 70, 62, 34, 8, 0},
    {FL_SEURA, Ctl::Edit, "", 104, 60, 14, 12, KIRJAIN, 1},
    {STAATTINEN, Ctl::Static, "FIS-code", 70, 78, 34, 8, 0},
    {FL_FISKOODI_SARAKE, Ctl::Edit, "", 104, 76, 14, 12, KIRJAIN, 1},
    {STAATTINEN, Ctl::Static, "DistPoints", 126, 46, 40, 8, 0},
    {FL_PISTEET, Ctl::Edit, "", 166, 44, 14, 12, KIRJAIN, 1},
    {STAATTINEN, Ctl::Static, "SprintPnts", 126, 62, 40, 8, 0},
    {FL_SPRINTTI, Ctl::Edit, "", 166, 60, 14, 12, KIRJAIN, 1},
    {STAATTINEN, Ctl::Static, "Country", 126, 78, 40, 8, 0},
    {FL_MAA_SARAKE, Ctl::Edit, "", 166, 76, 14, 12, KIRJAIN, 1},
    {STAATTINEN, Ctl::Static, "IBU-id", 188, 46, 30, 8, 0},
    {FL_IBU_SARAKE, Ctl::Edit, "", 218, 44, 14, 12, KIRJAIN, 1},
    {FL_DISTANSSI, Ctl::CheckBox, "Use Distance points", 188, 62, 84, 10, RUUTU},

    {STAATTINEN, Ctl::GroupBox, "Field delimiter", 6, 100, 160, 42, RYHMA},
    {FL_TAB, Ctl::Radio, "TAB (0x09)", 12, 112, 50, 10, RADIO1},
    {FL_MUU, Ctl::Radio, "Other", 66, 112, 32, 10, RADIO},
    {FL_EROTIN, Ctl::Edit, "", 100, 110, 14, 12, KENTTA, 1},
    {STAATTINEN, Ctl::Static, "Text field start/end", 12, 128, 76, 8, WS_GROUP},
    {FL_LAINAUS, Ctl::Edit, "", 100, 126, 14, 12, KENTTA, 1},

    {STAATTINEN, Ctl::GroupBox, "Sort field", 170, 100, 156, 42, RYHMA},
    {STAATTINEN, Ctl::Static, "Sort field is added as field 0 in the beginning of each line", 176, 110, 124, 16, 0},
    {FL_LAJITTELU, Ctl::Edit, "", 304, 110, 14, 12, KIRJAIN, 1},
    {STAATTINEN, Ctl::Static, "Line's first field", 176, 128, 124, 8, 0},
    {FL_ENSIMMAINEN, Ctl::Edit, "", 304, 126, 14, 12, KIRJAIN, 1},

    {FL_NAYTE, Ctl::Static, "Näin se näkyy", 6, 148, 130, 10, SS_OWNERDRAW},
    {FL_TEKSTIVARI, Ctl::Button, "Text color", 140, 146, 50, 14, NAPPI},
    {FL_TAUSTA, Ctl::Button, "Background", 194, 146, 50, 14, NAPPI},
    {FL_TALLENNA, Ctl::Button, "Update settings", 250, 146, 76, 14, NAPPI},

    {FL_LISTA, Ctl::ListBox, "", 6, 166, 320, 150, LISTA | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS},
    {STAATTINEN, Ctl::Static, "Double Click deletes clicked line from list, not in FIS list csv.", 6, 318, 320, 8, 0},

    {STAATTINEN, Ctl::GroupBox, "Search criteria", 332, 6, 170, 62, RYHMA},
    {STAATTINEN, Ctl::Static, "Country", 338, 20, 30, 8, 0},
    {FL_HAKU_MAA, Ctl::Edit, "", 372, 18, 36, 12, KENTTA, 11},
    {STAATTINEN, Ctl::Static, "Gender", 414, 20, 30, 8, 0},
    {FL_HAKU_SUKUPUOLI, Ctl::Edit, "", 446, 18, 20, 12, KENTTA, 1},
    {FL_HAE, Ctl::Button, "&Search", 338, 34, 44, 14, NAPPI},
    {FL_PAIVITA, Ctl::Button, "&Refresh", 386, 34, 44, 14, NAPPI},
    {FL_MAARA, Ctl::Edit, "", 436, 35, 30, 12, DWORD{ES_READONLY} | WS_BORDER},
    {FL_LIITA, Ctl::Button, "&Paste from clipboard", 338, 50, 80, 14, NAPPI},
    {FL_LISAA_LISTA, Ctl::Button, "&Add list into race", 420, 50, 78, 14, NAPPI},

    {STAATTINEN, Ctl::GroupBox, "Competitors data", 332, 72, 170, 232, RYHMA},
    {STAATTINEN, Ctl::Static, "Name of Competitor", 338, 84, 80, 8, 0},
    {FL_NIMI, Ctl::Edit, "", 338, 94, 158, 12, KENTTA, 32},
    {STAATTINEN, Ctl::Static, "Sport Club", 338, 110, 80, 8, 0},
    {FL_SEURANIMI, Ctl::Edit, "", 338, 120, 158, 12, KENTTA, 36},
    {STAATTINEN, Ctl::Static, "FIS Points", 338, 138, 44, 8, 0},
    {FL_FISPISTEET, Ctl::Edit, "", 386, 136, 44, 12, KENTTA, 10},
    {STAATTINEN, Ctl::Static, "Country Region", 338, 154, 60, 8, 0},
    {FL_MAA, Ctl::Edit, "", 400, 152, 36, 12, KENTTA, 8},
    {STAATTINEN, Ctl::Static, "FIS code", 338, 170, 44, 8, 0},
    {FL_FISKOODI, Ctl::Edit, "", 386, 168, 50, 12, KENTTA, 10},
    {FL_HAE_KOODI, Ctl::Button, "&Fis-code", 440, 167, 56, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {STAATTINEN, Ctl::Static, "Birthyear", 338, 186, 44, 8, 0},
    {FL_VUOSI, Ctl::Edit, "", 386, 184, 30, 12, KENTTA, 4},
    {FL_PAIVAKUU, Ctl::Edit, "", 420, 184, 30, 12, KENTTA, 6},
    {FL_MIES, Ctl::Radio, "Man", 338, 202, 30, 10, RADIO1},
    {FL_NAINEN, Ctl::Radio, "Woman", 376, 202, 44, 10, RADIO},
    {STAATTINEN, Ctl::Static, "Bib", 338, 218, 30, 8, WS_GROUP},
    {FL_NUMERO, Ctl::Edit, "", 386, 216, 30, 12, KENTTA | ES_NUMBER, 5},
    {STAATTINEN, Ctl::Static, "Classes", 338, 234, 40, 8, 0},
    {FL_SARJA, Ctl::ComboBox, "", 386, 232, 60, 150, DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP},
    {STAATTINEN, Ctl::Static, "Draw group", 338, 250, 44, 8, 0},
    {FL_ARVONTARYHMA, Ctl::Edit, "", 386, 248, 30, 12, KENTTA | ES_NUMBER, 3},
    {STAATTINEN, Ctl::Static, "IBU-id", 338, 266, 44, 8, 0},
    {FL_IBUID, Ctl::Edit, "", 386, 264, 110, 12, KENTTA, 19},
    {FL_ILMOITA, Ctl::Button, "&Enter", 338, 284, 60, 14, NAPPI},

    {FL_TILA, Ctl::Static, "", 6, 330, 400, 10, 0},
    {FL_POISTU, Ctl::Button, "E&xit", 452, 326, 50, 14, NAPPI},
};

}  // namespace

// The count comes from std::size, so rows can be added to kentat without touching this line. The
// size has to follow by hand: the exit button ends at 452 + 50 = 502 and 326 + 14 = 340, which
// leaves 6 units to the edges at 508 and 346.
const DlgTemplate fislist_pohja = {"FISLIST", "(4) Entries using FIS-datatable", 0, 0, 508, 346, TUONTIDIALOGIN_TYYLI,
                                   kentat, static_cast<int>(std::size(kentat))};
