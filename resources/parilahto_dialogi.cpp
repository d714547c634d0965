// Dialog template of the pair and group start PARILAHTO.
#include <iterator>

#include "frame/parilahto.h"
#include "platform/dialog.h"
#include "platform/prompt.h"

namespace {

// For labels only; each field and button has an id from the header.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
// Has no WS_GROUP, which the first button of the pair adds in its row.
constexpr DWORD RADIO = DWORD{BS_AUTORADIOBUTTON} | WS_TABSTOP;
// The number rows add ES_NUMBER. The start time row does not, because its text may need
// separators.
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// A fixed frame with a title and close box, and neither minimize nor sizing.
constexpr DWORD DIALOGI = DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// LBS_SORT orders added lines as text, so the start of each line decides its place: "10" comes
// before "9" unless numbers are padded to equal width. Inserting at a given index bypasses the
// sorting. WS_GROUP on the list ends the pair of order buttons above it. PARI_START is the default
// button, so Enter in a number or time box acts as START; keep this in mind before moving the
// default style.
const DlgControl parilahto_kentat[] = {
    {PARI_NUMEROJARJESTYS, Ctl::Radio, "Numerojärjestys", 7, 6, 70, 10, RADIO | WS_GROUP},
    {PARI_RATAJARJESTYS, Ctl::Radio, "Ratajärjestys", 80, 6, 70, 10, RADIO},
    {PARI_LISTA, Ctl::ListBox, "", 7, 20, 260, 120,
     DWORD{LBS_NOTIFY} | LBS_SORT | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP},
    {PARI_TILA, Ctl::Edit, "", 7, 144, 260, 12, DWORD{ES_AUTOHSCROLL} | ES_READONLY | WS_BORDER},
    {STAATTINEN, Ctl::Static, "Pari/erä", 276, 8, 40, 9, 0},
    {PARI_PARINUMERO, Ctl::Edit, "", 276, 18, 36, 12, KENTTA | ES_NUMBER, 5},
    {PARI_HAE_PARI, Ctl::Button, "&Parin/erän haku", 316, 17, 74, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Numero", 276, 36, 40, 9, 0},
    {PARI_NUMERO, Ctl::Edit, "", 276, 46, 36, 12, KENTTA | ES_NUMBER, 5},
    {PARI_HAE_URHEILIJA, Ctl::Button, "&Urheilijan haku", 316, 45, 74, 14, NAPPI},
    {PARI_NOLLAA_MAALI, Ctl::CheckBox, "Nollaa maaliintulohetki", 276, 66, 114, 10, RUUTU},
    {PARI_NAYTTOON, Ctl::CheckBox, "Jätä kilpailijat näyttöön", 276, 78, 114, 10, RUUTU},
    {STAATTINEN, Ctl::Static, "Lähtöaika", 276, 94, 60, 9, 0},
    {PARI_LAHTOAIKA, Ctl::Edit, "", 276, 104, 70, 13, KENTTA},
    {PARI_START, Ctl::Button, "&START", 350, 103, 40, 15, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {PARI_HYVAKSY, Ctl::Button, "&Hyväksy", 276, 122, 114, 14, NAPPI},
    {PARI_POIS, Ctl::Button, "&Valittu pois", 7, 162, 70, 14, NAPPI},
    {PARI_TYHJAA, Ctl::Button, "&Tyhjää", 81, 162, 50, 14, NAPPI},
    {PARI_KAMERALLE, Ctl::Button, "&Maalikameralle lista lähtijöistä", 135, 162, 132, 14, NAPPI},
    {PARI_VALMIS, Ctl::Button, "&Valmis", 276, 162, 114, 14, NAPPI},
};

// The right column ends at 276 + 114 = 390 and the bottom buttons at 162 + 14 = 176, which leaves
// 8 units on both sides.
const DlgTemplate parilahto = {"PARILAHTO", "(133) Ryhmä/Parilähtö", 0, 0, 398, 184, DIALOGI, parilahto_kentat,
                               static_cast<int>(std::size(parilahto_kentat))};

}  // namespace

// The one function here that other files can call; it passes on the template, which they cannot
// name themselves.
void Rekisteroi_Parilahtodialogi() { RegisterDialogTemplate(&parilahto); }
