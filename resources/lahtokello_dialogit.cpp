// Dialog templates of the start clock: the display LAHTOKELLONAYTTO and its settings LAHTIS.
#include <iterator>

#include "frame/lahtokello.h"
#include "platform/dialog.h"
#include "platform/prompt.h"

namespace {

constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
// A dialog should have one default button, the one Enter presses from a single-line field. Here
// that is IDOK.
constexpr DWORD OLETUSNAPPI = DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP;
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// ES_NUMBER blocks typed characters other than digits, but pasted text can still contain them and
// the field can be empty. Code that reads the value must therefore check it.
constexpr DWORD LUKU = DWORD{ES_AUTOHSCROLL} | ES_NUMBER | WS_BORDER | WS_TABSTOP;
constexpr DWORD ALUE = DWORD{BS_GROUPBOX};
// SS_OWNERDRAW sends the parent WM_DRAWITEM to paint the control. The static draws nothing itself,
// so the sample stays empty if that message is not handled, and needs invalidating when its colour
// changes.
constexpr DWORD NAYTE = DWORD{SS_OWNERDRAW};
constexpr DWORD DIALOGI = DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// The four edges of the display use KENTTA because a minus sign must be possible: on Windows, a
// screen left of or above the primary one has negative coordinates. The text positions use LUKU
// and so cannot be typed as negative. The two samples stand at y = 131 and y = 149, level with the
// buttons LK_LAHTOVARI and LK_TAUSTAVARI. In LK_PORTTI zero is a real choice, labelled as all
// starters, so it must not be treated as a missing value. LK_PORTIT takes free text, not only
// digits.
const DlgControl kentat[] = {
    // The display's place on the screen.
    {STAATTINEN, Ctl::GroupBox, "Näytön paikka", 7, 4, 150, 46, ALUE},
    {STAATTINEN, Ctl::Static, "Vasen", 13, 16, 30, 9, 0},
    {LK_VASEN, Ctl::Edit, "", 45, 15, 30, 12, KENTTA, 6},
    {STAATTINEN, Ctl::Static, "Ylä", 83, 16, 30, 9, 0},
    {LK_YLA, Ctl::Edit, "", 117, 15, 30, 12, KENTTA, 6},
    {STAATTINEN, Ctl::Static, "Oikea", 13, 33, 30, 9, 0},
    {LK_OIKEA, Ctl::Edit, "", 45, 32, 30, 12, KENTTA, 6},
    {STAATTINEN, Ctl::Static, "Ala", 83, 33, 30, 9, 0},
    {LK_ALA, Ctl::Edit, "", 117, 32, 30, 12, KENTTA, 6},
    // Font.
    {STAATTINEN, Ctl::GroupBox, "Kirjasin", 163, 4, 180, 46, ALUE},
    {LK_KIRJASINLAJI, Ctl::Edit, "", 169, 15, 110, 12, KENTTA, 31},
    {LK_FONTTI, Ctl::Button, "Fontti", 285, 14, 52, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Koko", 169, 33, 22, 9, 0},
    {LK_KOKO, Ctl::Edit, "", 193, 32, 30, 12, LUKU, 4},
    {STAATTINEN, Ctl::Static, "Suhde", 233, 33, 26, 9, 0},
    {LK_SUHDE, Ctl::Edit, "", 261, 32, 24, 12, LUKU, 3},
    // Text positions in the display.
    {STAATTINEN, Ctl::GroupBox, "Tekstien paikat (x, y)", 7, 54, 336, 62, ALUE},
    {LK_NUMERON_PAIKKA, Ctl::Button, "&Numeron paikka", 13, 65, 96, 14, NAPPI},
    {LK_NUMERO_X, Ctl::Edit, "", 113, 66, 34, 12, LUKU, 5},
    {LK_NUMERO_Y, Ctl::Edit, "", 151, 66, 34, 12, LUKU, 5},
    {LK_NIMEN_PAIKKA, Ctl::Button, "N&imen paikka", 13, 82, 96, 14, NAPPI},
    {LK_NIMI_X, Ctl::Edit, "", 113, 83, 34, 12, LUKU, 5},
    {LK_NIMI_Y, Ctl::Edit, "", 151, 83, 34, 12, LUKU, 5},
    {LK_KELLON_PAIKKA, Ctl::Button, "&Ison kelloajan paikka", 13, 99, 96, 14, NAPPI},
    {LK_KELLO_X, Ctl::Edit, "", 113, 100, 34, 12, LUKU, 5},
    {LK_KELLO_Y, Ctl::Edit, "", 151, 100, 34, 12, LUKU, 5},
    {STAATTINEN, Ctl::Static, "Lähtöportti", 199, 67, 50, 9, 0},
    {LK_PORTTI, Ctl::Edit, "", 253, 66, 24, 12, LUKU, 2},
    {STAATTINEN, Ctl::Static, "0 = kaikki lähtijät", 199, 83, 140, 9, 0},
    // Colours.
    {STAATTINEN, Ctl::GroupBox, "Värit", 7, 120, 336, 50, ALUE},
    {LK_TEKSTIVARI, Ctl::Button, "Tekstin värin vaihto", 13, 131, 96, 14, NAPPI},
    {LK_LAHTOVARI, Ctl::Button, "Lähtö OK", 113, 131, 60, 14, NAPPI},
    {LK_TAUSTAVARI, Ctl::Button, "Odotus", 113, 149, 60, 14, NAPPI},
    {LK_LAHTONAYTE, Ctl::Static, "", 179, 131, 158, 14, NAYTE},
    {LK_ODOTUSNAYTE, Ctl::Static, "", 179, 149, 158, 14, NAYTE},
    // Voices.
    {STAATTINEN, Ctl::GroupBox, "Äänet", 7, 174, 336, 46, ALUE},
    {STAATTINEN, Ctl::Static, "Valmius", 13, 186, 34, 9, 0},
    {LK_VALMIUS, Ctl::Edit, "", 49, 185, 230, 12, KENTTA, 259},
    {LK_SELAA_VALMIUS, Ctl::Button, "Selaa...", 285, 184, 52, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Nyt", 13, 203, 34, 9, 0},
    {LK_NYT, Ctl::Edit, "", 49, 202, 230, 12, KENTTA, 259},
    {LK_SELAA_NYT, Ctl::Button, "Selaa...", 285, 201, 52, 14, NAPPI},
    // Start gates of the start box.
    {STAATTINEN, Ctl::GroupBox, "Lähtöportit", 7, 224, 336, 32, ALUE},
    {LK_OHJAUS, Ctl::CheckBox, "Ohjaa Arduinon portteja #", 13, 238, 100, 10, RUUTU},
    {LK_PORTIT, Ctl::Edit, "", 115, 236, 60, 12, KENTTA, 95},
    {STAATTINEN, Ctl::Static, "ms", 179, 238, 12, 9, 0},
    {LK_VIIVE, Ctl::Edit, "", 193, 236, 28, 12, LUKU, 4},
    {LK_AVAA, Ctl::Button, "&Avaa", 227, 235, 52, 14, NAPPI},
    {LK_SULJE, Ctl::Button, "&Sulje", 285, 235, 52, 14, NAPPI},
    // The dialog's own buttons.
    {IDOK, Ctl::Button, "&Ota käyttöön", 7, 262, 80, 14, OLETUSNAPPI},
    {LK_NAYTA, Ctl::Button, "&Näytä", 135, 262, 80, 14, NAPPI},
    {IDCANCEL, Ctl::Button, "&Paluu", 263, 262, 80, 14, NAPPI},
};

// The frames share the edges 7 and 343, and the bottom buttons end at 262 + 14 = 276 of 282. IDOK
// and IDCANCEL are the standard ids, so Enter and Esc act as the take-into-use and return buttons
// without extra code in the table.
const DlgTemplate lahtis = {"LAHTIS", "(5) Lähtökelloasetukset", 0, 0, 350, 282, DIALOGI, kentat,
                            static_cast<int>(std::size(kentat))};

// The display draws everything itself; it is placed and sized from the settings.
const DlgTemplate naytto = {"LAHTOKELLONAYTTO", "Startwatch", 0, 0, 400, 300,
                            DWORD{WS_POPUP} | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX, nullptr, 0};

}  // namespace

// Registers the settings dialog and the display window together. The display has a null control
// table with the count 0; the two belong together, since a nonzero count would send a reader of
// the table through a null pointer. Its style includes WS_THICKFRAME, so unlike the settings
// dialog it can be resized, and its drawing cannot rely on the size 400 by 300.
void Rekisteroi_Lahtokellodialogit() {
  RegisterDialogTemplate(&lahtis);
  RegisterDialogTemplate(&naytto);
}
