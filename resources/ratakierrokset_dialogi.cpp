// Dialog template of the track-lap window PARILUISTELU.
#include <iterator>

#include "frame/ratakierrokset.h"
#include "platform/dialog.h"
#include "platform/prompt.h"

namespace {

// Lays out the track-lap window as one table of controls and registers it under the name
// PARILUISTELU. The upper part holds the main list and the choice of class and pair, the middle
// the lap times and the start buttons, and the bottom the elapsed time, lap count and status line.
// The code that runs the window meets these rows only through their RK_ ids, so an id and its kind
// of control must change together.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// Read-only and without a tab stop: the program writes the text, while the user can still select
// and copy it with the mouse.
constexpr DWORD LUKU = DWORD{ES_AUTOHSCROLL} | ES_READONLY | WS_BORDER;
constexpr DWORD DIALOGI = WS_POPUP | WS_CAPTION | WS_SYSMENU;

// Both list boxes have LBS_SORT, so a new row lands by its text and not at the end; code must use
// the index that adding returns. RK_SEURAAVA is the default button, so Enter moves on instead of
// closing the window. RK_START is owner-drawn: its face appears only if the dialog paints it when
// asked. ES_NUMBER keeps signs and separators from being typed into RK_PARI and RK_KIERROS.
const DlgControl kentat[] = {
    {RK_LISTA, Ctl::ListBox, "", 7, 7, 476, 120,
     DWORD{LBS_NOTIFY} | LBS_SORT | LBS_USETABSTOPS | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP},
    {STAATTINEN, Ctl::Static, "Radalla menossa, sarja ja pari", 7, 131, 120, 9, 0},
    {RK_SARJA, Ctl::ComboBox, "", 7, 141, 56, 120, DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP},
    {RK_PARI, Ctl::Edit, "", 67, 141, 30, 13, KENTTA | ES_NUMBER, 5},
    {RK_SEURAAVA, Ctl::Button, "&Next", 101, 140, 36, 15, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {RK_HAE, Ctl::Button, "Hae annettu pari (ALT-H)", 141, 140, 96, 15, NAPPI},
    {RK_PAIVITA, Ctl::Button, "Päivitä yläpuolen lista (ALT-P)", 241, 140, 116, 15, NAPPI},
    {RK_KIERROSAJAT, Ctl::CheckBox, "Näytä kierrosajat", 363, 142, 80, 10, RUUTU},
    {STAATTINEN, Ctl::Static, "Kierrosajat", 7, 162, 80, 9, 0},
    {RK_AJAT, Ctl::ListBox, "", 7, 172, 84, 64, DWORD{LBS_NOTIFY} | LBS_SORT | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {RK_LEIMAA, Ctl::Button, "&Kierrosaika (ALT-N)", 95, 171, 84, 15, NAPPI},
    {RK_HETI, Ctl::CheckBox, "Hyväksy heti", 183, 173, 60, 10, RUUTU},
    {RK_ANNA, Ctl::Button, "Hyväksy seuraava kierrosaika valitulle", 95, 189, 148, 15, NAPPI},
    {RK_POISTA, Ctl::Button, "&Poista", 95, 207, 44, 15, NAPPI},
    {RK_TYHJAA, Ctl::Button, "&Tyhjää", 143, 207, 44, 15, NAPPI},
    {STAATTINEN, Ctl::Static, "Lähtöaika", 251, 162, 60, 9, 0},
    {RK_LAHTOAIKA, Ctl::Edit, "", 251, 172, 70, 13, KENTTA},
    {RK_START, Ctl::Button, "&Start, nyt", 325, 170, 52, 17, DWORD{BS_OWNERDRAW} | WS_TABSTOP},
    {RK_PARILAHTO, Ctl::Button, "&Hyväksy parilähtö", 381, 171, 102, 15, NAPPI},
    {RK_KVARTETTI_1, Ctl::Button, "Kvartetti. &Ensimmäinen lähtö", 251, 190, 114, 15, NAPPI},
    {RK_KVARTETTI_2, Ctl::Button, "Kvartetti, &Jälkimmäinen", 369, 190, 114, 15, NAPPI},
    {RK_VALMIUS, Ctl::Button, "&Valmius seuraaavaan starttiin", 251, 208, 114, 15, NAPPI},
    {RK_VILPPI, Ctl::Button, "Vilppi", 369, 208, 114, 15, NAPPI},
    {RK_LAHDOT_TULEVAT, Ctl::CheckBox, "Lähtölaukaus saa tulla", 251, 227, 114, 10, RUUTU},
    {RK_KIERROKSET_TULEVAT, Ctl::CheckBox, "Kierrosajat saavat tulla", 369, 227, 114, 10, RUUTU},
    {STAATTINEN, Ctl::Static, "Aika lähdöstä", 7, 244, 50, 9, 0},
    {RK_KULUNUT, Ctl::Edit, "", 59, 242, 60, 13, LUKU},
    {STAATTINEN, Ctl::Static, "Kierrokset", 127, 244, 40, 9, 0},
    {STAATTINEN, Ctl::Static, "Vasemmalla", 127, 253, 40, 9, 0},
    {RK_KIERROS, Ctl::Edit, "", 169, 242, 28, 13, KENTTA | ES_NUMBER, 4},
    {RK_VIERITYS, Ctl::ScrollBar, "", 199, 240, 10, 17, SBS_VERT},
    {RK_TILA, Ctl::Edit, "", 7, 266, 408, 13, LUKU},
    {RK_VALMIS, Ctl::Button, "&Valmis", 421, 265, 62, 15, NAPPI},
};

// The size leaves a margin of 7 around the controls: RK_VALMIS ends at 421 + 62 = 483 of 490
// across and at 265 + 15 = 280 of 287 down.
const DlgTemplate pariluistelu = {"PARILUISTELU", "(112) Ratakierrokset", 0, 0, 490, 287, DIALOGI, kentat,
                                  static_cast<int>(std::size(kentat))};

}  // namespace

void Rekisteroi_Ratakierrosdialogi() { RegisterDialogTemplate(&pariluistelu); }
