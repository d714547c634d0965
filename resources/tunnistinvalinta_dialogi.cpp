// Dialog template of the tag numbers from bibs, TUNNISTINVALINTA_BOXIT.
#include <iterator>

#include "classes/valintadialogit.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "transponders/tunnisteet.h"
#include "transponders/tunnistinvalinta.h"

namespace {

// Describes the window where tag numbers are worked out from bib numbers, and registers it by
// name; the calculation itself is not here. The left side is for choosing classes. The right side
// takes a start, a step and a prefix for each of two tags, a range of bibs, and the choice to
// fetch tags from a CSV list instead. The template ties the control table to the title and size,
// and the registering function passes its address on.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
constexpr DWORD RYHMA = DWORD{BS_GROUPBOX};
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// ES_NUMBER refuses typed letters and a minus sign, but not pasted ones, and the box may also be
// left empty. Code that reads these fields meets such input too.
constexpr DWORD NUMERO = KENTTA | ES_NUMBER;

// The two tag blocks have the same layout, the second 47 units lower: the start field is at 13 and
// then at 60, the prefix at 29 and then at 76. Move both together to keep them alike. The second
// alone has the label "(0 = ei)" beside its step, telling the user that zero means no second tag.
// IDOK is the default button, so Enter in a field presses it, and Esc arrives as IDCANCEL, the id
// of Paluu.
const DlgControl tunnistinvalinta_kentat[] = {
    {STAATTINEN, Ctl::GroupBox, "Valinnan sarjat", 5, 3, 272, 312, RYHMA},
    {SVALINTA_RUUDUT, Ctl::CheckBox, "Check1", 10, 14, 42, 10, RUUTU},
    {STAATTINEN, Ctl::GroupBox, "Ensimmäinen tunniste", 284, 3, 244, 44, RYHMA},
    {STAATTINEN, Ctl::Static, "Alkaa", 290, 15, 40, 10, 0},
    {TVALINTA_ADD1, Ctl::Edit, "", 332, 13, 50, 12, NUMERO, 9},
    {STAATTINEN, Ctl::Static, "Lisäys", 390, 15, 30, 10, 0},
    {TVALINTA_STEP1, Ctl::Edit, "", 424, 13, 30, 12, NUMERO, 4},
    {STAATTINEN, Ctl::Static, "Etuliite", 290, 31, 40, 10, 0},
    {TVALINTA_TEXT1, Ctl::Edit, "", 332, 29, 50, 12, KENTTA, TVALINTA_ETULIITE_ENINTAAN},
    {STAATTINEN, Ctl::GroupBox, "Toinen tunniste", 284, 50, 244, 44, RYHMA},
    {STAATTINEN, Ctl::Static, "Alkaa", 290, 62, 40, 10, 0},
    {TVALINTA_ADD2, Ctl::Edit, "", 332, 60, 50, 12, NUMERO, 9},
    {STAATTINEN, Ctl::Static, "Lisäys", 390, 62, 30, 10, 0},
    {TVALINTA_STEP2, Ctl::Edit, "", 424, 60, 30, 12, NUMERO, 4},
    {STAATTINEN, Ctl::Static, "(0 = ei)", 456, 62, 26, 10, 0},
    {STAATTINEN, Ctl::Static, "Etuliite", 290, 78, 40, 10, 0},
    {TVALINTA_TEXT2, Ctl::Edit, "", 332, 76, 50, 12, KENTTA, TVALINTA_ETULIITE_ENINTAAN},
    {TVALINTA_RRFORMAT, Ctl::CheckBox, "r|result format", 290, 98, 120, 10, RUUTU},
    {STAATTINEN, Ctl::GroupBox, "Lähtönumerot", 284, 111, 244, 28, RYHMA},
    {STAATTINEN, Ctl::Static, "Alkaen", 290, 124, 30, 10, 0},
    {TVALINTA_ALIN, Ctl::Edit, "", 322, 122, 40, 12, NUMERO, 5},
    {STAATTINEN, Ctl::Static, "Päättyen", 372, 124, 34, 10, 0},
    {TVALINTA_YLIN, Ctl::Edit, "", 408, 122, 40, 12, NUMERO, 5},
    {STAATTINEN, Ctl::GroupBox, "Sarjat", 284, 143, 120, 32, RYHMA},
    {SVALINTA_KAIKKI, Ctl::Button, "&Kaikki", 290, 155, 54, 14, NAPPI},
    {SVALINTA_JOKAINEN, Ctl::Button, "&Poista ", 346, 155, 54, 14, NAPPI},
    {STAATTINEN, Ctl::GroupBox, "Merkkaus", 408, 143, 120, 32, RYHMA},
    {SVALINTA_VALMIIT, Ctl::Button, "&Valmiit", 414, 155, 54, 14, NAPPI},
    {SVALINTA_KESKEN, Ctl::Button, "K&esken", 470, 155, 54, 14, NAPPI},
    {TVALINTA_LISTAVALINTA, Ctl::CheckBox, "Tunnisteet haetaan CSV-listasta tarranumeron perusteella", 284, 180, 244,
     10, RUUTU},
    {TUNNISTETIEDOSTON_POLKU, Ctl::Edit, "", 284, 193, 244, 12, DWORD{ES_AUTOHSCROLL} | ES_READONLY | WS_BORDER},
    {TVALINTA_CSV, Ctl::Button, "CSV-tiedoston valinta", 284, 209, 100, 14, NAPPI},
    {SVALINTA_LASKURI, Ctl::Edit, "", 284, 228, 244, 26, DWORD{ES_READONLY} | ES_MULTILINE},
    {IDOK, Ctl::Button, "&Muuta numeroväliin kuuluvilla rastituissa sarjoissa", 284, 260, 244, 16,
     DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {IDCANCEL, Ctl::Button, "&Paluu", 448, 296, 80, 16, NAPPI},
};

// The right column starts at 284 and is 244 wide, so it ends at 528 and leaves 6 units of the
// width 534. The class group box ends at 3 + 312 = 315 of the height 320. A control added below or
// beside these needs a larger size here, while the control count follows the table.
const DlgTemplate tunnistinvalinta = {"TUNNISTINVALINTA_BOXIT", "(123) Tunnistinnumeroiden laskenta lähtönumerosta",
                                      0, 0, 534, 320, DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                      tunnistinvalinta_kentat, static_cast<int>(std::size(tunnistinvalinta_kentat))};

}  // namespace

// The template is a namespace constant that lives as long as the program, so the pointer given
// here stays valid after the call.
void Rekisteroi_Tunnistinvalintadialogi() { RegisterDialogTemplate(&tunnistinvalinta); }
