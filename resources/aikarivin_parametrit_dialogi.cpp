// Dialog template of the timing screen's line layout, AIKARIVIN_PARAMETRIT.
#include <iterator>

#include "frame/aikarivin_parametrit.h"
#include "platform/dialog.h"
#include "platform/prompt.h"

namespace {

// Describes one dialog as two constant tables, a row for each control and a header that points to
// the rows, and hands the header to RegisterDialogTemplate. The tables sit in an anonymous
// namespace, so the registering function is the way the rest of the program gets at them, and it
// has to run before the dialog can be opened by name. Labels and the group frame share the id -1
// and so cannot be told apart by id; a control that code reads or fills needs an id of its own.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
constexpr DWORD RADIO = DWORD{BS_AUTORADIOBUTTON} | WS_TABSTOP;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;

// Row order matters, because Win32 takes the tab order and the radio groups from it. WS_GROUP on
// AIP_SEKUNNIT starts the four precision choices and WS_GROUP on AIP_TALLETA ends them. LBS_SORT
// orders the column list as text, so 10 comes before 2 unless the rows are padded, and a row's
// index does not tell when it was added.
const DlgControl aikarivin_kentat[] = {
    {STAATTINEN, Ctl::Static, "Sarakkeet (alkukohta, pituus, tieto)", 7, 5, 200, 9, 0},
    {AIP_SARAKKEET, Ctl::ListBox, "", 7, 16, 250, 110,
     DWORD{LBS_NOTIFY} | LBS_SORT | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {STAATTINEN, Ctl::Static, "Alkukohta", 265, 18, 40, 9, 0},
    {AIP_ALKUKOHTA, Ctl::Edit, "", 310, 16, 35, 13, KENTTA | ES_NUMBER, 5},
    {STAATTINEN, Ctl::Static, "Pituus", 265, 35, 40, 9, 0},
    {AIP_PITUUS, Ctl::Edit, "", 310, 33, 35, 13, KENTTA | ES_NUMBER, 2},
    {AIP_NAKYY, Ctl::CheckBox, "Näkyy", 265, 51, 60, 10, RUUTU},
    {AIP_MUUTA, Ctl::Button, "&Muuta", 350, 16, 60, 14, NAPPI},
    {AIP_OSOITA, Ctl::Button, "&Osoita alkupaikka hiirellä", 265, 66, 145, 14, NAPPI},
    {AIP_OHJE, Ctl::Static, "", 265, 83, 145, 9, 0},
    {AIP_LASKE, Ctl::Button, "&Laske uudelleen alkupaikat", 265, 96, 145, 14, NAPPI},
    {AIP_NAYTA, Ctl::Button, "&Näytä rivi", 265, 112, 145, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Merkin leveys", 7, 134, 50, 9, 0},
    {AIP_MERKKILEVEYS, Ctl::Edit, "", 60, 132, 25, 13, DWORD{ES_READONLY} | WS_BORDER},
    {STAATTINEN, Ctl::Static, "Kirjasin", 95, 134, 30, 9, 0},
    {AIP_KIRJASIN, Ctl::Edit, "", 127, 132, 80, 13, KENTTA, AIP_KIRJASIMEN_PITUUS},
    {AIP_FONTTI, Ctl::Button, "&Muuta Fonttia", 265, 131, 70, 14, NAPPI},
    {AIP_UUSIN, Ctl::CheckBox, "Uusin aika on näytössä ylimpänä", 7, 151, 200, 10, RUUTU},
    {STAATTINEN, Ctl::GroupBox, "Ajan tarkkuus", 7, 165, 403, 26, DWORD{BS_GROUPBOX}},
    {AIP_SEKUNNIT, Ctl::Radio, "1/1 sek.", 13, 176, 60, 10, RADIO | WS_GROUP},
    {AIP_KYMMENYKSET, Ctl::Radio, "1/10 sek.", 113, 176, 60, 10, RADIO},
    {AIP_SADASOSAT, Ctl::Radio, "1/100 ", 213, 176, 60, 10, RADIO},
    {AIP_TUHANNESOSAT, Ctl::Radio, "1/1000 ", 313, 176, 60, 10, RADIO},
    {AIP_TALLETA, Ctl::Button, "&Talleta muutokset", 7, 198, 80, 14, NAPPI | WS_GROUP},
    {AIP_UNOHDA, Ctl::Button, "&Unohda muutokset ja poistu", 92, 198, 120, 14, NAPPI},
    {IDOK, Ctl::Button, "&Valmis", 350, 198, 60, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
};

// The count comes from std::size, so a new row needs no change here, but a row placed lower does:
// the bottom buttons end at 198 + 14 = 212, which leaves 7 units of the height 219.
const DlgTemplate aikarivin_parametrit = {"AIKARIVIN_PARAMETRIT", "(158) Ajanottoikkunan määritys", 0, 0, 417, 219,
                                          DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                          aikarivin_kentat, static_cast<int>(std::size(aikarivin_kentat))};

}  // namespace

void Rekisteroi_Aikarivin_Parametrit() { RegisterDialogTemplate(&aikarivin_parametrit); }
