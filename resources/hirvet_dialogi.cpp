// Moose-skiing entry desk.
#include <iterator>

#include "platform/prompt.h"
#include "resources/tuontipohjat.h"
#include "sports/hirvidialogit.h"

namespace {

// Describes an entry desk where a bib number leads to a competitor and two estimates and two
// shooting results are typed in. Times and points appear in read-only boxes beneath, next to a
// list of stations, with a wider list and a status line at the bottom. KENTTA and NAYTTO separate
// what the user types from what the program fills in. The rows of kentat go into hirvet_pohja
// together with the title and size.
constexpr int STAATTINEN = -1;
// Without WS_TABSTOP the Tab key goes from one input to the next and skips these boxes.
constexpr DWORD NAYTTO = DWORD{ES_AUTOHSCROLL} | ES_READONLY | WS_BORDER;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
constexpr DWORD VALINTA = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;

// A caption with an ampersand passes its shortcut key on to the next control that can take the
// focus, so "&Ens." has to stay right before HV_ARVIO1 and "&2" right before HV_AMMUNTA2. IDOK is
// the button that empties the list, not an acceptance, and as the default button it also receives
// Enter from the edit fields; closing goes through IDCANCEL. HV_RASTIT has neither LBS_NOTIFY nor
// WS_TABSTOP and serves for display, while HV_SYOTTEET has both.
const DlgControl kentat[] = {
    {STAATTINEN, Ctl::Static, "&Numero", 7, 9, 30, 10, 0},
    {HV_NUMERO, Ctl::Edit, "", 40, 7, 34, 13, KENTTA | ES_NUMBER, 5},
    {HV_NIMI, Ctl::Edit, "", 80, 7, 130, 13, NAYTTO},
    {HV_SEURA, Ctl::Edit, "", 216, 7, 130, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Arviot", 7, 28, 40, 10, 0},
    {STAATTINEN, Ctl::Static, "&Ens.", 48, 28, 20, 10, 0},
    {HV_ARVIO1, Ctl::Edit, "", 70, 26, 60, 13, KENTTA, 15},
    {STAATTINEN, Ctl::Static, "&Toinen", 140, 28, 30, 10, 0},
    {HV_ARVIO2, Ctl::Edit, "", 172, 26, 60, 13, KENTTA, 15},
    {STAATTINEN, Ctl::Static, "Ammunta", 7, 46, 40, 10, 0},
    {STAATTINEN, Ctl::Static, "&1", 48, 46, 10, 10, 0},
    {HV_AMMUNTA1, Ctl::Edit, "", 70, 44, 30, 13, KENTTA, 4},
    {STAATTINEN, Ctl::Static, "&2", 140, 46, 10, 10, 0},
    {HV_AMMUNTA2, Ctl::Edit, "", 172, 44, 30, 13, KENTTA, 4},
    {HV_ARVIOT, Ctl::CheckBox, "Arviot", 250, 26, 40, 10, VALINTA},
    {HV_AMMUNNAT, Ctl::CheckBox, "Am-\nmunta", 250, 40, 40, 18, VALINTA},
    {HV_EROTUKSENA, Ctl::CheckBox, "Näytä arviot erotuksena", 250, 62, 100, 10, VALINTA},
    {STAATTINEN, Ctl::Static, "Arviorastit", 7, 64, 60, 10, 0},
    {HV_RASTIT, Ctl::ListBox, "", 7, 76, 90, 92, DWORD{WS_VSCROLL} | WS_BORDER},
    {STAATTINEN, Ctl::Static, "Loppuaika", 104, 78, 50, 10, 0},
    {HV_LOPPUAIKA, Ctl::Edit, "", 160, 76, 70, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "10 sek.", 104, 94, 50, 10, 0},
    {HV_YKSIKOT, Ctl::Edit, "", 160, 92, 40, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Paras 10 sek.", 104, 110, 50, 10, 0},
    {HV_PARAS, Ctl::Edit, "", 160, 108, 40, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Peruspisteet", 104, 126, 50, 10, 0},
    {HV_PERUSPISTEET, Ctl::Edit, "", 160, 124, 40, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Aikapisteet", 104, 142, 50, 10, 0},
    {HV_AIKAPISTEET, Ctl::Edit, "", 160, 140, 40, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Kokonaispisteet", 104, 158, 54, 10, 0},
    {HV_KOKONAIS, Ctl::Edit, "", 160, 156, 40, 13, NAYTTO},
    {HV_SYOTTEET, Ctl::ListBox, "", 7, 176, 339, 100,
     DWORD{LBS_NOTIFY} | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP},
    {HV_TILA, Ctl::Edit, "", 7, 282, 339, 13, NAYTTO},
    {IDOK, Ctl::Button, "&Tyhjää lista", 236, 300, 54, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {IDCANCEL, Ctl::Button, "&Sulje", 296, 300, 50, 14, DWORD{BS_PUSHBUTTON} | WS_TABSTOP},
};

}  // namespace

// Lists and buttons end at 346, as in 7 + 339 and 296 + 50, which leaves 8 units of the 354.
const DlgTemplate hirvet_pohja = {"HIRVET", "(64) Hirvenhiihdon arviot ja ammunta", 0, 0, 354, 322,
                                  TUONTIDIALOGIN_TYYLI, kentat, static_cast<int>(std::size(kentat))};
