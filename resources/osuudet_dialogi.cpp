// The leg standings window "Osuudet".
#include <iterator>

#include "competitors/osuudet.h"
#include "platform/prompt.h"
#include "resources/joukkuepohjat.h"

namespace {

// Common id of the two plain labels; it is not usable for finding either of them.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
// The box keeps its own tick state, so the handler reads it after the click.
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;

// The leg number box is read-only; the scroll bar beside it is the control for changing the leg. A
// scroll bar control only sends WM_HSCROLL, so the dialog has to move the thumb and update the
// number itself. The standings list lacks LBS_NOTIFY and therefore reports no selection changes.
// Enter presses OSUUDET_PAIVITA, which has the default style, and not IDOK.
const DlgControl osuudet_kentat[] = {
    {OSUUDET_LISTA, Ctl::ListBox, "", 5, 5, 470, 190, DWORD{WS_BORDER} | WS_TABSTOP},
    {STAATTINEN, Ctl::Static, "Sarjat", 482, 5, 60, 9, 0},
    {OSUUDET_SARJAT, Ctl::CheckBox, "Check1", 482, 16, 40, 10, RUUTU},
    {STAATTINEN, Ctl::Static, "Osuus", 5, 203, 24, 9, 0},
    {OSUUDET_OSUUS, Ctl::Edit, "", 32, 201, 22, 12, DWORD{ES_READONLY} | WS_BORDER, 3},
    {OSUUDET_PALKKI, Ctl::ScrollBar, "", 56, 201, 60, 12, DWORD{SBS_HORZ} | WS_TABSTOP},
    {OSUUDET_POISJAANEET, Ctl::CheckBox, "Poisjääneet  jätetään pois", 126, 198, 110, 10, RUUTU},
    {OSUUDET_KESKEYTTANEET, Ctl::CheckBox, "Keskeyttäneet jätetään pois", 126, 209, 110, 10, RUUTU},
    {OSUUDET_TULOSLIUSKA, Ctl::Button, "&Tulosliuska", 245, 199, 55, 14, NAPPI},
    {OSUUDET_ULKOASU, Ctl::Button, "&Ulkoasu", 305, 199, 50, 14, NAPPI},
    {OSUUDET_WEBSIVU, Ctl::Button, "&WEB-sivu", 360, 199, 50, 14, NAPPI},
    {OSUUDET_TIEDOSTO, Ctl::Edit, "", 5, 222, 350, 12, DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP, 259},
    {OSUUDET_SELAA, Ctl::Button, "Selaa", 360, 221, 50, 14, NAPPI},
    {OSUUDET_PAIVITA, Ctl::Button, "Päivitä", 420, 199, 55, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {IDOK, Ctl::Button, "&Valmis", 420, 221, 55, 14, NAPPI},
};

}  // namespace

// Takes its style from a shared constant, so the frame is changed there and not here. The bottom
// buttons end at 221 + 14 = 235, within the height of 242.
const DlgTemplate osuudet_pohja = {"Osuudet", "(40) Osuustilanteet", 0, 0, 580, 242, JOUKKUEDIALOGIN_TYYLI,
                                   osuudet_kentat, static_cast<int>(std::size(osuudet_kentat))};
