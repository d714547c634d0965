// Relay line-ups read from the clubs' text and CSV files.
#include <iterator>

#include "competitors/tiedosto_kokoonpanot.h"
#include "platform/prompt.h"
#include "resources/tuontipohjat.h"

namespace {

// Every caption and group box uses this id, so none of them can be picked out by it at run time.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
// Horizontal scrolling matters most for TK_TIEDOSTO, where a path may be longer than the 390 units
// on show. For the count of heading rows ES_NUMBER is added, which blocks typed letters but not
// pasted text.
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// Tabs in a row spread it into columns. WS_HSCROLL alone shows no bar: a list box scrolls sideways
// only after its horizontal extent has been set wider than the box, so long rows are cut off until
// then.
constexpr DWORD LISTA = DWORD{LBS_NOTIFY} | LBS_USETABSTOPS | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD RYHMA = DWORD{BS_GROUPBOX};

// The column boxes describe the first leg, and the caption below them gives the rule for the rest.
// With Nimi in column C, the third, and Lkm 2, the name of leg 3 is in column 3 + (3 - 1) x 2 = 7,
// which is G. TK_LUE is the default button, so Enter in a field presses it.
const DlgControl kentat[] = {
    {STAATTINEN, Ctl::GroupBox, "Sarakkeet (A = 1. sarake)", 5, 4, 250, 56, RYHMA},
    {STAATTINEN, Ctl::Static, "Sarja", 11, 16, 22, 8, 0},
    {TK_SARJA, Ctl::Edit, "", 34, 14, 14, 12, KENTTA, 1},
    {STAATTINEN, Ctl::Static, "Nro", 54, 16, 16, 8, 0},
    {TK_NUMERO, Ctl::Edit, "", 72, 14, 14, 12, KENTTA, 1},
    {STAATTINEN, Ctl::Static, "J.nimi", 92, 16, 24, 8, 0},
    {TK_JOUKKUE, Ctl::Edit, "", 118, 14, 14, 12, KENTTA, 1},
    {STAATTINEN, Ctl::Static, "Muutos", 138, 16, 26, 8, 0},
    {TK_MUUTOS, Ctl::Edit, "", 166, 14, 14, 12, KENTTA, 1},
    {STAATTINEN, Ctl::Static, "Nimi", 11, 34, 22, 8, 0},
    {TK_NIMI, Ctl::Edit, "", 34, 32, 14, 12, KENTTA, 1},
    {STAATTINEN, Ctl::Static, "Lise", 54, 34, 16, 8, 0},
    {TK_LISENSSI, Ctl::Edit, "", 72, 32, 14, 12, KENTTA, 1},
    {STAATTINEN, Ctl::Static, "FIS-lise", 92, 34, 26, 8, 0},
    {TK_FISKOODI, Ctl::Edit, "", 118, 32, 14, 12, KENTTA, 1},
    {STAATTINEN, Ctl::Static, "Lkm", 138, 34, 26, 8, 0},
    {TK_LKM, Ctl::Edit, "", 166, 32, 14, 12, KENTTA, 1},
    {STAATTINEN, Ctl::Static, "Osuuden n sarakkeet = 1. osuuden + (n - 1) x Lkm", 11, 48, 240, 8, 0},

    {STAATTINEN, Ctl::GroupBox, "Erottimet ja merkinnät", 260, 4, 210, 92, RYHMA},
    {STAATTINEN, Ctl::Static, "1 merkki", 266, 16, 76, 8, 0},
    {TK_EROTIN, Ctl::Edit, "", 346, 14, 24, 12, KENTTA, 3},
    {STAATTINEN, Ctl::Static, "TAB on aina käytössä", 376, 16, 90, 8, 0},
    {STAATTINEN, Ctl::Static, "Usean merkin erotin", 266, 32, 76, 8, 0},
    {TK_PITKAEROTIN, Ctl::Edit, "", 346, 30, 60, 12, KENTTA, 15},
    {STAATTINEN, Ctl::Static, "Poisjääntiteksti", 266, 48, 76, 8, 0},
    {TK_POIS, Ctl::Edit, "", 346, 46, 118, 12, KENTTA, 40},
    {STAATTINEN, Ctl::Static, "Ennallaan teksti", 266, 64, 76, 8, 0},
    {TK_ENNALLAAN, Ctl::Edit, "", 346, 62, 118, 12, KENTTA, 40},
    {STAATTINEN, Ctl::Static, "Otsikkorivejä:", 266, 80, 76, 8, 0},
    {TK_OTSIKKO, Ctl::Edit, "", 346, 78, 24, 12, KENTTA | ES_NUMBER, 3},

    {TK_UTF8, Ctl::CheckBox, "Tiedoston koodi on UTF", 11, 66, 110, 10, RUUTU},
    {TK_TABSIIVOUS, Ctl::CheckBox, "Siivoa TAB-merkit pois", 130, 66, 120, 10, RUUTU},
    {TK_TIEDOSTO, Ctl::Edit, "", 5, 100, 390, 12, KENTTA, 260},
    {TK_LUE, Ctl::Button, "&Lue tiedosto", 400, 99, 70, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},

    {STAATTINEN, Ctl::Static, "Käsitellyt rivit", 5, 118, 120, 8, 0},
    {TK_KASITELLYT, Ctl::ListBox, "", 5, 128, 465, 120, LISTA},
    {STAATTINEN, Ctl::Static, "Ohitetut rivit", 5, 252, 120, 8, 0},
    {TK_OHITETUT, Ctl::ListBox, "", 5, 262, 465, 70, LISTA},

    {TK_KOPIOI, Ctl::Button, "&Kopioi lista tiedostoon", 5, 338, 100, 14, NAPPI},
    {TK_OHITETUT_TIEDOSTOON, Ctl::Button, "&Ohitetut tiedostoon", 110, 338, 90, 14, NAPPI},
    {TK_PALUU, Ctl::Button, "&Paluu", 420, 338, 50, 14, NAPPI},
};

}  // namespace

// TUONTIDIALOGIN_TYYLI also styles the TARKISTUS template, so a change to it reaches both windows.
// The right group ends at 260 + 210 = 470 and the lowest buttons at 338 + 14 = 352, inside 475 by
// 358. Being const, the object is visible to other files only through an extern declaration in an
// included header.
const DlgTemplate tiedosto_kokoonpanot_pohja = {"TIEDOSTO_KOKOONPANOT",
                                                "(159) Viestijoukkueiden kokoonpanot TXT- tai CSV-tiedostosta",
                                                0,
                                                0,
                                                475,
                                                358,
                                                TUONTIDIALOGIN_TYYLI,
                                                kentat,
                                                static_cast<int>(std::size(kentat))};
