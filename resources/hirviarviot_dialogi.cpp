// Moose-skiing estimate stations.
#include <iterator>

#include "platform/prompt.h"
#include "resources/tuontipohjat.h"
#include "sports/hirvidialogit.h"

namespace {

// Describes a window that keeps a list of estimate stations with their correct distances and ties
// stations to a range of bibs. The upper part edits one station at a time through add, change and
// remove buttons; the framed part takes the bib range and up to two stations. Two status lines
// report back, and kentat reaches other code through hirviarviot_pohja.
constexpr int STAATTINEN = -1;
// No WS_BORDER here, so the two status lines look like plain text although they are edit controls
// whose text can be copied.
constexpr DWORD NAYTTO = DWORD{ES_AUTOHSCROLL} | ES_READONLY;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD VALINTA = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;

// Saving and closing are separate: HA_TALLETA is an ordinary command, and IDCANCEL is sent both by
// the close button and by Escape. ES_NUMBER is set for station numbers but not for the distances
// or the bib range, where it would block separators such as a space or a dash.
const DlgControl kentat[] = {
    {STAATTINEN, Ctl::Static, "Arviointirastit", 7, 6, 100, 10, 0},
    {HA_RASTIT, Ctl::ListBox, "", 7, 18, 110, 150, DWORD{LBS_NOTIFY} | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {STAATTINEN, Ctl::Static, "Rasti", 126, 20, 62, 10, 0},
    {HA_NUMERO, Ctl::Edit, "", 190, 18, 30, 13, KENTTA | ES_NUMBER, 2},
    {STAATTINEN, Ctl::Static, "Oikeat etäisyydet", 122, 38, 68, 10, 0},
    {HA_ETAISYYDET, Ctl::Edit, "", 190, 36, 60, 13, KENTTA, 15},
    {HA_LISAA, Ctl::Button, "&Lisää", 126, 56, 50, 14, NAPPI},
    {HA_VAIHDA, Ctl::Button, "&Vaihda", 182, 56, 50, 14, NAPPI},
    {HA_POISTA, Ctl::Button, "&Poista", 238, 56, 50, 14, NAPPI},
    {STAATTINEN, Ctl::GroupBox, "Rastit kilpailijoille", 122, 78, 170, 78, 0},
    {STAATTINEN, Ctl::Static, "Numeroväli", 128, 92, 56, 10, 0},
    {HA_NUMEROVALI, Ctl::Edit, "", 190, 90, 60, 13, KENTTA, 15},
    {HA_RASTI1, Ctl::Edit, "", 128, 108, 26, 13, KENTTA | ES_NUMBER, 2},
    {HA_ENSIMM, Ctl::CheckBox, "Ensimm", 158, 110, 40, 10, VALINTA},
    {HA_RASTI2, Ctl::Edit, "", 204, 108, 26, 13, KENTTA | ES_NUMBER, 2},
    {HA_TOINEN, Ctl::CheckBox, "Toinen", 234, 110, 40, 10, VALINTA},
    {HA_KIINNITA, Ctl::Button, "&Kiinnitä rastit", 128, 132, 74, 14, NAPPI},
    {HA_KAYTTO, Ctl::Button, "&Näytä käyttö", 208, 132, 74, 14, NAPPI},
    {HA_TILA1, Ctl::Edit, "", 7, 174, 285, 12, NAYTTO},
    {HA_TILA2, Ctl::Edit, "", 7, 188, 285, 12, NAYTTO},
    {HA_TALLETA, Ctl::Button, "&Talleta", 182, 206, 50, 14, NAPPI},
    {IDCANCEL, Ctl::Button, "&Sulje", 242, 206, 50, 14, NAPPI},
};

}  // namespace

const DlgTemplate hirviarviot_pohja = {"HIRVIARVIOT", "(65) Arviointirastien määritys", 0, 0, 300, 228,
                                       TUONTIDIALOGIN_TYYLI, kentat, static_cast<int>(std::size(kentat))};
