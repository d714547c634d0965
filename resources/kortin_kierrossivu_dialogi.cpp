// Template of the athlete card's lap page "Kierrokset".
#include <iterator>

#include "competitors/kortin_kierrossivu.h"
#include "competitors/kortin_sivut.h"
#include "platform/updown.h"
#include "resources/kortin_sivupohjat.h"

namespace {

// Lays out the card page where an athlete's laps are viewed and corrected. The top row holds the
// passing time and lap number being edited, next to read-only limits for comparison; the buttons
// act on laps, and the list below shows them with times, place and speed. The page only describes
// controls, and its behaviour hangs on the KIER ids and on KORTTI_KIERROSLISTA.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// No WS_TABSTOP here: the maximum count and the speed limits are shown for information and are
// skipped by Tab.
constexpr DWORD LUKUKENTTA = DWORD{ES_READONLY} | WS_BORDER;
// LBS_USETABSTOPS only makes the list expand tab characters. The column positions come from an
// LB_SETTABSTOPS message or the Windows default, so the headings must be moved along with any
// change to them.
constexpr DWORD LISTA = DWORD{LBS_NOTIFY} | LBS_USETABSTOPS | WS_VSCROLL | WS_BORDER | WS_TABSTOP;

// The arrows touch the lap number field: it starts at 82 and is 30 wide, so they begin at 112.
// Moving or widening the field means moving them too. The lap number and the Puuttuu field take
// digits only, but the passing time must accept separators and so has no ES_NUMBER.
const DlgControl kierrossivun_kentat[] = {
    {STAATTINEN, Ctl::Static, "Ohitushetki", 7, 5, 70, 9, 0},
    {KIER_OHITUSHETKI, Ctl::Edit, "", 7, 15, 70, 12, KENTTA, 15},
    {STAATTINEN, Ctl::Static, "Kierrosnro", 82, 5, 44, 9, 0},
    {KIER_NUMERO, Ctl::Edit, "", 82, 15, 30, 12, KENTTA | ES_NUMBER, 5},
    {KIER_NUOLET, Ctl::UpDown, "", 112, 15, 10, 12, 0},
    {STAATTINEN, Ctl::Static, "Puuttuu ??", 127, 5, 40, 9, 0},
    {KIER_PUUTTUU, Ctl::Edit, "", 127, 15, 30, 12, KENTTA | ES_NUMBER, 5},
    {STAATTINEN, Ctl::Static, "Max. määrä", 164, 5, 46, 9, 0},
    {KIER_MAKSIMI, Ctl::Edit, "", 164, 15, 30, 12, LUKUKENTTA},
    {STAATTINEN, Ctl::Static, "Sarjan nopeusrajat", 212, 5, 100, 9, 0},
    {KIER_HITAIN_NOPEUS, Ctl::Edit, "", 212, 15, 50, 12, LUKUKENTTA},
    {KIER_NOPEIN_NOPEUS, Ctl::Edit, "", 265, 15, 48, 12, LUKUKENTTA},

    {KIER_LISAA, Ctl::Button, "&Lisää", 7, 33, 58, 14, NAPPI},
    {KIER_MUUTA, Ctl::Button, "&Muuta", 68, 33, 58, 14, NAPPI},
    {KIER_POISTA, Ctl::Button, "&Poista", 129, 33, 58, 14, NAPPI},
    {KIER_JARJESTA, Ctl::Button, "&Järjestä", 190, 33, 58, 14, NAPPI},
    {KIER_TAYDENNA, Ctl::Button, "&Täydennä", 251, 33, 62, 14, NAPPI},
    {KIER_PALAUTA, Ctl::CheckBox, "Palauta poistettu aika perusnäyttöön", 7, 52, 160, 10, RUUTU},
    {KIER_TAYNNA, Ctl::CheckBox, "Kierrosmäärät ovat täynnä", 172, 52, 140, 10, RUUTU},

    {STAATTINEN, Ctl::Static, "Kierros", 9, 66, 24, 9, 0},
    {STAATTINEN, Ctl::Static, "Ohitushetki", 34, 66, 44, 9, 0},
    {STAATTINEN, Ctl::Static, "Kokonaisaika", 85, 66, 50, 9, 0},
    {STAATTINEN, Ctl::Static, "Sija", 137, 66, 18, 9, 0},
    {STAATTINEN, Ctl::Static, "Kierrosaika", 157, 66, 44, 9, 0},
    {STAATTINEN, Ctl::Static, "Nopeus", 202, 66, 40, 9, 0},
    {KORTTI_KIERROSLISTA, Ctl::ListBox, "", 7, 76, 306, 148, LISTA},
};

}  // namespace

// The button row and the list both end at x 313 (251 + 62 and 7 + 306), which leaves 7 of the
// page's 320 units free, the same as on the left.
const DlgTemplate kortin_kierrossivun_pohja{URHEN_KIERROKSET, "Kierrokset", 0, 0, 320, 230, KORTIN_SIVUN_TYYLI,
                                            kierrossivun_kentat, static_cast<int>(std::size(kierrossivun_kentat))};
