// Dialog template TRIDENT: the monitor of the Trident reader.
#include <iterator>

#include "devices/monitorit.h"
#include "platform/dialog.h"
#include "transponders/trident_monitori.h"

namespace {

// The captions share this id, including the parameter labels made by the macro; each parameter box
// gets an id of its own.
constexpr int STAATTINEN = -1;
constexpr DWORD TYYLI = DWORD{WS_POPUP} | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// For values the window shows but the user does not type: Tab skips them, though their text can be
// copied.
constexpr DWORD NAYTTO = DWORD{ES_AUTOHSCROLL} | ES_READONLY | WS_BORDER;
// Only the replay time, the replay date and the command line use this style, the fields the user
// fills in.
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD VALINTA = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
// Without WS_GROUP or a tab stop, as only the first button of a group carries them. TRIDENT_TANAAN
// adds both and TRIDENT_ALKAEN joins its group, so choosing one clears the other.
constexpr DWORD RADIO = DWORD{BS_AUTORADIOBUTTON};
// The horizontal bar appears only once the list has been given an extent wider than the box.
constexpr DWORD LISTA = DWORD{WS_VSCROLL} | WS_HSCROLL | WS_BORDER | WS_TABSTOP | LBS_NOTIFY;

// A parameter's label and box, in two columns of six.
#define TRIDENT_PARAMETRIKENTTA(i, nimi)                                                  \
  {STAATTINEN, Ctl::Static, nimi, 410 + (i) / 6 * 70, 44 + (i) % 6 * 16, 16, 10, 0},      \
  {                                                                                       \
    TRIDENT_PARAMETRI + (i), Ctl::Edit, "", 428 + (i) / 6 * 70, 42 + (i) % 6 * 16, 46, 13, NAYTTO \
  }

// Each TRIDENT_PARAMETRIKENTTA line adds two rows, a label and its box. Integer division picks the
// column and the remainder the line: index 7 gives 7 / 6 = 1 and 7 % 6 = 1, so the label stands at
// 480, 60 and the box at 498, 58. The box's id is TRIDENT_PARAMETRI + 7, so twelve ids in a row
// have to stay free from TRIDENT_PARAMETRI on. The index is a position and not the parameter's
// number: 7 is "P30".
const DlgControl trident_kentat[] = {
    {MONITORI_INDEKSI, Ctl::Edit, "", 7, 7, 16, 13, NAYTTO},
    {MONITORI_TILA, Ctl::Edit, "", 27, 7, 130, 13, NAYTTO},
    {MONITORI_SARJAPORTTI, Ctl::Edit, "", 161, 7, 100, 13, NAYTTO},
    {MONITORI_ASCII, Ctl::CheckBox, "Ascii Dump", 290, 7, 80, 10, VALINTA},
    {MONITORI_HEKSA, Ctl::CheckBox, "Hexdump", 290, 20, 80, 10, VALINTA},
    {STAATTINEN, Ctl::Static, "Laitteen lähettämä viimeinen kelloaika", 7, 26, 140, 10, 0},
    {MONITORI_AIKALEIMA, Ctl::Edit, "", 150, 24, 70, 13, NAYTTO},
    {MONITORI_LISTA, Ctl::ListBox, "", 7, 42, 393, 130, LISTA},
    {MONITORI_TYHJAA, Ctl::Button, "Clear list (above)", 7, 175, 80, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Parameters", 410, 30, 80, 10, 0},
    TRIDENT_PARAMETRIKENTTA(0, "P00"),
    TRIDENT_PARAMETRIKENTTA(1, "P04"),
    TRIDENT_PARAMETRIKENTTA(2, "P05"),
    TRIDENT_PARAMETRIKENTTA(3, "P17"),
    TRIDENT_PARAMETRIKENTTA(4, "P19"),
    TRIDENT_PARAMETRIKENTTA(5, "P26"),
    TRIDENT_PARAMETRIKENTTA(6, "P29"),
    TRIDENT_PARAMETRIKENTTA(7, "P30"),
    TRIDENT_PARAMETRIKENTTA(8, "P33"),
    TRIDENT_PARAMETRIKENTTA(9, "P34"),
    TRIDENT_PARAMETRIKENTTA(10, "P51"),
    TRIDENT_PARAMETRIKENTTA(11, "P52"),
    {TRIDENT_PARAMETRIT, Ctl::Button, "Show params", 410, 142, 60, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Reader", 7, 196, 28, 10, 0},
    {TRIDENT_LUKIJA, Ctl::Edit, "", 36, 194, 16, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Mat", 58, 196, 16, 10, 0},
    {TRIDENT_MATTO, Ctl::Edit, "", 76, 194, 16, 13, NAYTTO},
    {TRIDENT_KANAVA, Ctl::Edit, "", 96, 194, 40, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Token", 142, 196, 24, 10, 0},
    {TRIDENT_TUNNISTE, Ctl::Edit, "", 168, 194, 70, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Hits", 244, 196, 18, 10, 0},
    {TRIDENT_OSUMAT, Ctl::Edit, "", 264, 194, 30, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Date", 7, 213, 28, 10, 0},
    {TRIDENT_PAIVAYS, Ctl::Edit, "", 36, 211, 56, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Time", 98, 213, 20, 10, 0},
    {TRIDENT_AIKA, Ctl::Edit, "", 120, 211, 60, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Filter", 186, 213, 22, 10, 0},
    {TRIDENT_SUODATIN, Ctl::Edit, "", 210, 211, 24, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Signal", 240, 213, 24, 10, 0},
    {TRIDENT_SIGNAALI, Ctl::Edit, "", 266, 211, 30, 13, NAYTTO},
    {TRIDENT_ASETA_AIKA, Ctl::Button, "Set reader to PC-time", 7, 232, 90, 14, NAPPI},
    {TRIDENT_KYSY_AIKA, Ctl::Button, "Ask reader time", 101, 232, 70, 14, NAPPI},
    {TRIDENT_TYHJENNA, Ctl::Button, "Clear history", 175, 232, 60, 14, NAPPI},
    {TRIDENT_VIRITA, Ctl::Button, "Tune mats", 239, 232, 50, 14, NAPPI},
    {TRIDENT_RESET, Ctl::Button, "Soft reset", 293, 232, 50, 14, NAPPI},
    {TRIDENT_TOISTA, Ctl::Button, "Replay log-file", 7, 251, 70, 14, NAPPI},
    {TRIDENT_TANAAN, Ctl::Radio, "Today", 82, 253, 34, 10, RADIO | WS_GROUP | WS_TABSTOP},
    {TRIDENT_ALKAEN, Ctl::Radio, "From", 118, 253, 30, 10, RADIO},
    {TRIDENT_TOISTO_AIKA, Ctl::Edit, "", 150, 252, 50, 13, KENTTA, 12},
    {TRIDENT_TOISTO_PAIVA, Ctl::Edit, "", 204, 252, 56, 13, KENTTA, 12},
    {TRIDENT_KAIKKI, Ctl::CheckBox, "All", 266, 253, 30, 10, VALINTA},
    {STAATTINEN, Ctl::Static, "Command", 7, 272, 34, 10, 0},
    {TRIDENT_KOMENTO, Ctl::Edit, "", 44, 270, 266, 13, KENTTA, 200},
    {TRIDENT_LAHETA, Ctl::Button, "Send", 314, 269, 50, 14, NAPPI},
    {MONITORI_EXIT, Ctl::Button, "Exit", 490, 290, 50, 14, NAPPI},
};

#undef TRIDENT_PARAMETRIKENTTA

// The second parameter column ends at 428 + 70 + 46 = 544, just inside 547, so a third column
// would need a wider window. No button is the default one, so Enter in the command field reaches
// the window as IDOK, not as TRIDENT_LAHETA.
const DlgTemplate trident = {"TRIDENT", "(136) Trident monitor", 0, 0, 547, 310, TYYLI, trident_kentat,
                             static_cast<int>(std::size(trident_kentat))};

}  // namespace

// The one link between the hidden template and the rest of the program; run it before the monitor
// is opened.
void Rekisteroi_Trident_Dialogi() { RegisterDialogTemplate(&trident); }
