// Template of the mass-start dialog YHTEISLAHTO.
#include <iterator>

#include "frame/yhteislahto.h"
#include "platform/dialog.h"

namespace {

constexpr int STAATTINEN = -1;
// Every button of this dialog uses this style and none is BS_DEFPUSHBUTTON, so the template marks
// no button for Enter to press.
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// For the two counts beside YL_HAE: read-only and passed over by Tab.
constexpr DWORD LUKU = DWORD{ES_READONLY} | ES_AUTOHSCROLL | WS_BORDER;
constexpr DWORD DIALOGI = DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// Ten class buttons a row, fourteen rows at most, left of the controls.
const DlgControl kentat[] = {
    {YL_MALLI, Ctl::CheckBox, "Check1", 7, 7, 40, 10, RUUTU},
    {YL_START, Ctl::Button, "&START", 430, 7, 90, 24, NAPPI},
    {YL_AIKA, Ctl::Edit, "", 430, 36, 90, 14, KENTTA, 15},
    {YL_HYVAKSY, Ctl::Button, "&Hyväksy", 430, 54, 90, 14, NAPPI},
    {YL_NOLLAA_MAALI, Ctl::CheckBox, "Nollaa maaliintulohetki", 430, 74, 120, 10, RUUTU},
    {YL_VAIN_LAHTEMATTOMAT, Ctl::CheckBox, "Vain ne, joilla ei ole lähtöaikaa", 430, 86, 130, 10, RUUTU},
    {YL_HAE, Ctl::Button, "&Hae", 430, 102, 40, 14, NAPPI},
    {YL_LAHTIJAT, Ctl::Edit, "", 474, 103, 46, 12, LUKU},
    {STAATTINEN, Ctl::Static, "lähtijää(kaikista)", 474, 116, 80, 9, 0},
    {YL_LAHTENEET, Ctl::Edit, "", 474, 128, 46, 12, LUKU},
    {STAATTINEN, Ctl::Static, "on lähtöaika", 474, 141, 80, 9, 0},
    {YL_YKSILOSARJAT, Ctl::CheckBox, "Yksilösarjat/osuudet", 430, 156, 110, 10, RUUTU},
    {YL_JOUKKUEET, Ctl::CheckBox, "Joukkueet", 430, 168, 110, 10, RUUTU},
    {YL_MERKKAA_KAIKKI, Ctl::Button, "&Merkkaa kaikki", 430, 184, 130, 14, NAPPI},
    {YL_NAYTA_KAIKKI, Ctl::Button, "Näytä kaikki sarjat", 430, 202, 130, 14, NAPPI},
    {YL_LAHTOLISTA, Ctl::Button, "&Lähtölista", 430, 220, 130, 14, NAPPI},
    {YL_HTML, Ctl::Button, "&HTML-lähtölista nettiin", 430, 238, 130, 14, NAPPI},
    {YL_KAMERA, Ctl::Button, "&Maalikameralle koottu lähtölista", 430, 256, 130, 14, NAPPI},
    {YL_SULJE, Ctl::Button, "&Sulje näyttö", 430, 284, 130, 14, NAPPI},
};

// The controls of the table stand from x = 430 on, except YL_MALLI at 7, 7. The class buttons are
// not in the table, so they have to be made at run time; between 7 and 430 there are 423 units,
// about 42 for each of ten in a row. The widest controls end at 430 + 130 = 560 of 568 and the
// lowest at 284 + 14 = 298 of 306.
const DlgTemplate yhteislahto = {"YHTEISLAHTO", "(59) Yhteislähtö", 0, 0, 568, 306, DIALOGI, kentat,
                                 static_cast<int>(std::size(kentat))};

}  // namespace

// Passes a pointer to the file-local template, which other files cannot name themselves.
void Rekisteroi_Yhteislahtodialogi() { RegisterDialogTemplate(&yhteislahto); }
