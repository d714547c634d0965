// Dialog template of the tag decoding workbench TRANSPONDER_SETUP.
#include <iterator>

#include "platform/dialog.h"
#include "transponders/tunnistekoodit.h"

namespace {

// Describes a tag decoding window as data and registers it by name; no decoding happens here. The
// controls follow the order of the work: the reader's text at the top goes through Code, Cut,
// Shift, Drop and Finalize, and each of these rows has a read-only box at the right for its
// result. The style constants feed the control table, the template points to the table, and the
// registering function hands on the template's address. Labels and group boxes share the id -1, so
// code can't look one of them up by id.
constexpr int STAATTINEN = -1;
constexpr DWORD MODAALINEN = DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
constexpr DWORD NUMERO = KENTTA | ES_NUMBER;
// ES_READONLY stops typing, but the program can still set the text and the user can select and
// copy it. Without WS_TABSTOP the Tab key passes these boxes by.
constexpr DWORD TULOS = DWORD{ES_AUTOHSCROLL} | ES_READONLY | WS_BORDER;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
// WS_GROUP opens a new set of radio buttons, and the set runs on in control order until the next
// control with WS_GROUP. Choosing an auto radio button clears the others of its set.
constexpr DWORD RYHMAN_ALKU = DWORD{BS_AUTORADIOBUTTON} | WS_GROUP | WS_TABSTOP;
constexpr DWORD RYHMASSA = DWORD{BS_AUTORADIOBUTTON};

// The row order decides the radio sets. Normal and Hexa are the first, Ascii to No changes the
// second, ended by WS_GROUP on Code, and Numeric and Hexa the third, ended by WS_GROUP on "Drop
// leading zeros". A radio button moved past one of those rows would join another set.
const DlgControl tunnistin_kentat[] = {
    {STAATTINEN, Ctl::Static, "Text from reader", 7, 9, 70, 10, 0},
    {TUNNISTIN_TEKSTI, Ctl::Edit, "", 80, 7, 150, 13, KENTTA, 63},
    {TUNNISTIN_NORMAALI, Ctl::Radio, "Normal", 236, 8, 40, 10, RYHMAN_ALKU},
    {TUNNISTIN_HEKSA, Ctl::Radio, "Hexa", 280, 8, 40, 10, RYHMASSA},
    {STAATTINEN, Ctl::GroupBox, "Coding system", 7, 25, 313, 24, 0},
    {TUNNISTIN_ASCII, Ctl::Radio, "Ascii", 14, 35, 60, 10, RYHMAN_ALKU},
    {TUNNISTIN_BINAARI, Ctl::Radio, "Binary", 80, 35, 60, 10, RYHMASSA},
    {TUNNISTIN_BCD, Ctl::Radio, "BCD", 146, 35, 60, 10, RYHMASSA},
    {TUNNISTIN_EI_MUUTOSTA, Ctl::Radio, "No changes", 212, 35, 70, 10, RYHMASSA},
    {TUNNISTIN_KOODAA, Ctl::Button, "Code", 7, 56, 50, 14, NAPPI | WS_GROUP},
    {STAATTINEN, Ctl::Static, "in hexa", 62, 59, 40, 10, 0},
    {TUNNISTIN_KOODATTU, Ctl::Edit, "", 170, 57, 150, 13, TULOS},
    {TUNNISTIN_LEIKKAA, Ctl::Button, "Cut", 7, 76, 50, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Length in Bytes (HW)", 62, 79, 80, 10, 0},
    {TUNNISTIN_TAVUT, Ctl::Edit, "", 144, 77, 22, 13, NUMERO, 3},
    {TUNNISTIN_LEIKATTU, Ctl::Edit, "", 170, 77, 150, 13, TULOS},
    {TUNNISTIN_SIIRRA, Ctl::Button, "Shift", 7, 96, 50, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Unhandled Nibbles at the end  (Sirit, Feibot, OBID)", 62, 94, 80, 18, 0},
    {TUNNISTIN_SHIFT, Ctl::Edit, "", 144, 97, 22, 13, NUMERO, 3},
    {TUNNISTIN_SIIRRETTY, Ctl::Edit, "", 170, 97, 150, 13, TULOS},
    {TUNNISTIN_PUDOTA, Ctl::Button, "Drop", 7, 116, 50, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Output=", 62, 119, 30, 10, 0},
    {TUNNISTIN_NUMEERINEN, Ctl::Radio, "Numeric", 94, 115, 70, 10, RYHMAN_ALKU},
    {TUNNISTIN_HEKSATULOSTUS, Ctl::Radio, "Hexa", 94, 126, 70, 10, RYHMASSA},
    {TUNNISTIN_PUDOTETTU, Ctl::Edit, "", 170, 117, 150, 13, TULOS},
    {TUNNISTIN_ETUNOLLAT, Ctl::CheckBox, "Drop leading zeros", 170, 133, 100, 10,
     DWORD{BS_AUTOCHECKBOX} | WS_GROUP | WS_TABSTOP},
    {TUNNISTIN_VIIMEISTELE, Ctl::Button, "Finalize", 7, 148, 50, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Start position", 62, 151, 50, 10, 0},
    {TUNNISTIN_ALKU, Ctl::Edit, "", 112, 149, 22, 13, NUMERO, 3},
    {STAATTINEN, Ctl::Static, "Length (0=all)", 62, 167, 50, 10, 0},
    {TUNNISTIN_PITUUS, Ctl::Edit, "", 112, 165, 22, 13, NUMERO, 3},
    {TUNNISTIN_LOPULLINEN, Ctl::Edit, "", 170, 149, 150, 13, TULOS},
    {STAATTINEN, Ctl::Static, "This is final result", 170, 165, 100, 10, 0},
    {TUNNISTIN_TALLENNA, Ctl::Button, "Save", 7, 186, 50, 14, NAPPI},
    {TUNNISTIN_EXIT, Ctl::Button, "Exit", 270, 186, 50, 14, NAPPI},
};
// The count comes from the table itself, so a new row needs no change here. The size does not
// follow: the result boxes end at 170 + 150 = 320, which leaves 8 units of the width 328.
const DlgTemplate tunnistin = {"TRANSPONDER_SETUP", "(175) Transponder's ID in details (passive)", 0, 0, 328, 208,
                               MODAALINEN, tunnistin_kentat, static_cast<int>(std::size(tunnistin_kentat))};

}  // namespace

void Rekisteroi_Tunnistekoodidialogi() { RegisterDialogTemplate(&tunnistin); }
