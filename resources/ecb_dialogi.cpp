// Dialog template of the Emit ECB monitor ECB.
#include <iterator>

#include "platform/dialog.h"
#include "transponders/ecb_monitori.h"

namespace {

// Lays out a monitor window as constant data: a message list with its filters on the left, a
// column of decoded fields in the middle, a list of controls on the right and a band of commands
// along the bottom. The macro keeps the field column even by producing a label and a box from one
// line. The template points at the finished table, and the exported function registers that
// template, which has to precede any request for it.
constexpr int STAATTINEN = -1;
// Modeless, shown by its opener.
constexpr DWORD IKKUNATYYLI = DWORD{WS_POPUP} | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// Boxes that only show data add ES_READONLY to this and keep WS_TABSTOP, so the user can tab into
// them and copy the text.
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
constexpr DWORD LUKU = DWORD{ES_AUTOHSCROLL} | ES_NUMBER | WS_BORDER | WS_TABSTOP;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD VALINTA = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
// LBS_NOTIFY makes the list tell its parent about selections and double-clicks. WS_HSCROLL shows a
// bar only once the program sets a horizontal extent wider than the list.
constexpr DWORD LISTA = DWORD{LBS_NOTIFY} | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP;

// A label and its box in the field column.
#define ECB_KENTTA(id, otsikko, y)                                  \
  {STAATTINEN, Ctl::Static, otsikko, 250, y + 2, 80, 10, 0},        \
  {                                                                 \
    id, Ctl::Edit, "", 332, y, 90, 12, KENTTA | ES_READONLY         \
  }

// Rows of the field column stand 14 units apart, from 7 to 231. ECB_KENTTA(ECB_E, "Time E", 21)
// becomes two entries, a label at y = 23 and a box at y = 21. The four Q radio buttons form one
// set because only the first has WS_GROUP; giving it to another of them would split the set and
// allow two marks at once. Send is the default button, the one Enter presses under normal dialog
// key handling.
const DlgControl ecb_kentat[] = {
    {STAATTINEN, Ctl::Static, "Port", 7, 9, 18, 10, 0},
    {ECB_INDEKSI, Ctl::Edit, "", 27, 7, 18, 12, KENTTA | ES_READONLY},
    {ECB_TILA, Ctl::Edit, "", 50, 7, 100, 12, KENTTA | ES_READONLY},
    {ECB_YHTEYS, Ctl::Edit, "", 155, 7, 85, 12, KENTTA | ES_READONLY},
    {STAATTINEN, Ctl::Static, "Last time stamp from ECB", 7, 25, 90, 10, 0},
    {ECB_AIKALEIMA, Ctl::Edit, "", 100, 23, 70, 12, KENTTA | ES_READONLY},
    {ECB_SANOMAT, Ctl::ListBox, "", 7, 40, 233, 170, LISTA},
    {ECB_EI_INFOJA, Ctl::CheckBox, "Don't list Info-messages", 7, 213, 95, 10, VALINTA},
    {ECB_HEKSA, Ctl::CheckBox, "Hexdump", 104, 213, 45, 10, VALINTA},
    {ECB_ASCII, Ctl::CheckBox, "Ascii(normal) Dump", 150, 213, 90, 10, VALINTA},
    {ECB_TYHJAA_LISTA, Ctl::Button, "Clear message list", 7, 226, 80, 14, NAPPI},
    ECB_KENTTA(ECB_N, "Token N", 7),
    ECB_KENTTA(ECB_E, "Time E", 21),
    ECB_KENTTA(ECB_M, "Transaction number M", 35),
    ECB_KENTTA(ECB_C, "Postcode C", 49),
    ECB_KENTTA(ECB_O, "Radiotr.ns O", 63),
    ECB_KENTTA(ECB_Y, "Serialnumber Y", 77),
    ECB_KENTTA(ECB_T, "Elapsed T", 91),
    ECB_KENTTA(ECB_I, "Info I", 105),
    ECB_KENTTA(ECB_W, "C. time in ECB W", 119),
    ECB_KENTTA(ECB_H, "Status H", 133),
    ECB_KENTTA(ECB_A, "Battery A", 147),
    ECB_KENTTA(ECB_X, "Operation X", 161),
    ECB_KENTTA(ECB_R, "Checksum R", 175),
    ECB_KENTTA(ECB_F, "Start/Finish gate F", 189),
    ECB_KENTTA(ECB_K, "Keypad K", 203),
    ECB_KENTTA(ECB_V, "Version V", 217),
    ECB_KENTTA(ECB_SARJA, "Serial !", 231),
    {STAATTINEN, Ctl::Static, "Controls", 430, 7, 60, 10, 0},
    {ECB_RASTIT, Ctl::ListBox, "", 430, 19, 110, 150, LISTA},
    {STAATTINEN, Ctl::GroupBox, "Commands", 7, 248, 533, 62, 0},
    {ECB_Q_KAIKKI, Ctl::Radio, "Q All", 14, 260, 40, 10, DWORD{BS_AUTORADIOBUTTON} | WS_GROUP | WS_TABSTOP},
    {ECB_Q_TANAAN, Ctl::Radio, "Q Today", 56, 260, 42, 10, DWORD{BS_AUTORADIOBUTTON}},
    {ECB_Q_ALKAEN, Ctl::Radio, "Q From", 100, 260, 40, 10, DWORD{BS_AUTORADIOBUTTON}},
    {ECB_Q_TAMA, Ctl::Radio, "Q This", 142, 260, 40, 10, DWORD{BS_AUTORADIOBUTTON}},
    {ECB_NUMERO, Ctl::Edit, "", 185, 258, 40, 12, LUKU, 9},
    {ECB_Q_MONTA, Ctl::Button, "Q this x times", 230, 257, 60, 14, NAPPI},
    {ECB_KERTOJA, Ctl::Edit, "", 293, 258, 25, 12, LUKU, 4},
    {ECB_KERTOJA_JALJELLA, Ctl::Edit, "", 321, 258, 25, 12, KENTTA | ES_READONLY},
    {ECB_VAIHDA_KOODI, Ctl::Button, "Change Post-code", 355, 257, 70, 14, NAPPI},
    {ECB_RASTIKOODI, Ctl::Edit, "", 428, 258, 30, 12, LUKU, 3},
    {ECB_TYHJENNA, Ctl::Button, "Clear this ECB unit for new race", 14, 275, 130, 14, NAPPI},
    {ECB_AJAKSI, Ctl::Button, "Set this ECB unit to run same time as PC", 148, 275, 150, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Command", 14, 294, 35, 10, 0},
    {ECB_KOMENTO, Ctl::Edit, "", 52, 292, 150, 12, KENTTA, 40},
    {ECB_LAHETA, Ctl::Button, "Send", 206, 291, 45, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {ECB_EXIT, Ctl::Button, "Exit", 490, 315, 50, 14, NAPPI},
};

#undef ECB_KENTTA

// std::size sees the expanded table, so a macro line counts as two controls.
const DlgTemplate ecb = {"ECB", "(42) Emit ECB Monitori", 0, 0, 547, 334, IKKUNATYYLI, ecb_kentat,
                         static_cast<int>(std::size(ecb_kentat))};

}  // namespace

// Hands over a pointer to static data, which needs no release.
void Rekisteroi_Ecb_Dialogi() { RegisterDialogTemplate(&ecb); }
