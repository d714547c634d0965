// Dialog template OBID: the monitor of the OBID i-scan and Feig LRU4000 readers.
#include <iterator>

#include "platform/dialog.h"
#include "transponders/obid_monitori.h"

namespace {

// Shared by labels and group boxes that the program does not look up. Since many rows carry the
// same -1, a search by this id cannot pick out one of them; a label whose text must change needs
// an id of its own.
constexpr int STAATTINEN = -1;
// The braces turn the first flag into a DWORD, so the whole OR is done unsigned. There is no
// sizing border, so the fixed control positions below always match the window; WS_MINIMIZEBOX
// works only together with WS_SYSMENU.
constexpr DWORD TYYLI = DWORD{WS_POPUP} | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// Output boxes: the program can still set the text, and the user can select and copy it but not
// edit it. Without WS_TABSTOP the Tab key passes over them.
constexpr DWORD NAYTTO = DWORD{ES_AUTOHSCROLL} | ES_READONLY | WS_BORDER;
// ES_NUMBER refuses typed characters other than digits, so a sign or decimal point cannot be
// typed. The box can still be left empty, which the code reading it has to expect.
constexpr DWORD NUMERO = DWORD{ES_AUTOHSCROLL} | ES_NUMBER | WS_BORDER | WS_TABSTOP;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
// The auto style flips the tick on a click by itself, so a click handler reads the new state and
// must not toggle it again.
constexpr DWORD VALINTA = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
// Carries neither WS_GROUP nor WS_TABSTOP. The first button of a set adds both in its row; the
// others must not have WS_GROUP, or the set would split and two buttons could be on at once.
constexpr DWORD RADIO = DWORD{BS_AUTORADIOBUTTON};
// LBS_NOTIFY is what makes the list report selection changes and double clicks to the dialog.
// Without LBS_SORT added lines keep their order of arrival. The horizontal bar has an effect only
// once a horizontal extent is set for the list.
constexpr DWORD LISTA = DWORD{WS_VSCROLL} | WS_HSCROLL | WS_BORDER | WS_TABSTOP | LBS_NOTIFY;

// Row order is also the Tab order and sets the radio groups. Ascii to Device form one set, closed
// by WS_GROUP on OBID_TAVUT; EEPROM and RAM form the next, closed by OBID_VOIMASSA. A new radio
// button must therefore go inside its own run. After the text come x, y, width, height and style:
// the traffic list starts at 7 and is 393 wide, so it ends at 400, and the right-hand column
// starts at 406.
const DlgControl obid_kentat[] = {
    {STAATTINEN, Ctl::Static, "Port", 7, 9, 18, 10, 0},
    {OBID_INDEKSI, Ctl::Edit, "", 27, 7, 18, 12, NAYTTO},
    {OBID_TILA, Ctl::Edit, "", 50, 7, 250, 12, NAYTTO},
    {OBID_LIIKENNE, Ctl::ListBox, "", 7, 24, 393, 120, LISTA},
    {OBID_NAYTA_POLLAUS, Ctl::CheckBox, "Show polling", 7, 148, 60, 10, VALINTA},
    {OBID_TYHJAA, Ctl::Button, "Clear", 70, 146, 40, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Message length", 120, 149, 55, 10, 0},
    {OBID_VIESTIN_PITUUS, Ctl::Edit, "", 176, 147, 30, 12, NAYTTO},
    {OBID_CRC_OK, Ctl::CheckBox, "CRC OK", 212, 148, 40, 10, VALINTA},
    {OBID_CRC, Ctl::Edit, "", 254, 147, 40, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "Blocks", 300, 149, 25, 10, 0},
    {OBID_LOHKOJA, Ctl::Edit, "", 326, 147, 30, 12, NAYTTO},
    {OBID_LOHKOT, Ctl::ListBox, "", 7, 164, 250, 90, LISTA},
    {STAATTINEN, Ctl::Static, "Block type", 262, 166, 60, 10, 0},
    {OBID_LOHKON_TYYPPI, Ctl::Edit, "", 324, 164, 76, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "Block hexa value", 262, 180, 60, 10, 0},
    {OBID_LOHKON_HEKSA, Ctl::Edit, "", 324, 178, 76, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "Block length of selected line", 262, 194, 60, 18, 0},
    {OBID_LOHKON_PITUUS, Ctl::Edit, "", 324, 194, 30, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "Block real value", 262, 214, 60, 10, 0},
    {OBID_LOHKON_ARVO, Ctl::Edit, "", 324, 212, 76, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "TR-TYPE", 262, 230, 30, 10, 0},
    {OBID_TR_TYPE, Ctl::Edit, "", 294, 228, 20, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "IDDT", 320, 230, 20, 10, 0},
    {OBID_IDDT, Ctl::Edit, "", 342, 228, 20, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "Length", 262, 244, 30, 10, 0},
    {OBID_PITUUS, Ctl::Edit, "", 294, 242, 20, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "Coding", 320, 244, 24, 10, 0},
    {OBID_KOODAUS, Ctl::Edit, "", 346, 242, 20, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "Internal", 262, 258, 30, 10, 0},
    {OBID_SISAINEN, Ctl::Edit, "", 294, 256, 20, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "External", 320, 258, 30, 10, 0},
    {OBID_ULKOINEN, Ctl::Edit, "", 352, 256, 20, 12, NAYTTO},
    {OBID_KERAA_ANTENNIT, Ctl::CheckBox, "Collect ant-info", 7, 258, 70, 10, VALINTA},
    {OBID_NAYTA_ANTENNIT, Ctl::Button, "Show ant-info", 80, 256, 55, 14, NAPPI},
    {OBID_NOLLAA_ANTENNIT, Ctl::Button, "Reset ant-info", 138, 256, 55, 14, NAPPI},
    // The port's settings.
    {STAATTINEN, Ctl::Static, "Polling interval in millisecs", 410, 9, 100, 10, 0},
    {OBID_POLLING, Ctl::Edit, "", 512, 7, 36, 12, NUMERO, 6},
    {OBID_POLLING_MUUTA, Ctl::Button, "&Change", 552, 6, 36, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Read waiting time in (msecs)", 410, 25, 100, 10, 0},
    {OBID_TIMEOUT, Ctl::Edit, "", 512, 23, 36, 12, NUMERO, 6},
    {OBID_TIMEOUT_MUUTA, Ctl::Button, "&Change", 552, 22, 36, 14, NAPPI},
    {OBID_KELLOLOKI, Ctl::CheckBox, "Write logfile", 410, 40, 70, 10, VALINTA},
    {STAATTINEN, Ctl::GroupBox, "Transponder coding options", 406, 54, 184, 66, 0},
    {OBID_ASCII, Ctl::Radio, "Ascii", 412, 66, 40, 10, RADIO | WS_GROUP | WS_TABSTOP},
    {OBID_BCD, Ctl::Radio, "BCD", 454, 66, 40, 10, RADIO},
    {OBID_BINAARI, Ctl::Radio, "Binary", 496, 66, 40, 10, RADIO},
    {OBID_LAITE, Ctl::Radio, "Device", 538, 66, 40, 10, RADIO},
    {STAATTINEN, Ctl::Static, "Used databytes", 412, 82, 80, 10, 0},
    {OBID_TAVUT, Ctl::Edit, "", 500, 80, 24, 12, NUMERO | WS_GROUP, 3},
    {STAATTINEN, Ctl::Static, "Shift half-bytes to right", 412, 98, 86, 10, 0},
    {OBID_SHIFT, Ctl::Edit, "", 500, 96, 24, 12, NUMERO, 2},
    {OBID_KOODAUS_MUUTA, Ctl::Button, "Change", 540, 88, 44, 14, NAPPI},
    // The reader's configuration.
    {STAATTINEN, Ctl::GroupBox, "Configuration", 406, 124, 110, 84, 0},
    {OBID_EEPROM, Ctl::Radio, "EEPROM", 412, 136, 44, 10, RADIO | WS_GROUP | WS_TABSTOP},
    {OBID_RAM, Ctl::Radio, "RAM", 460, 136, 40, 10, RADIO},
    {STAATTINEN, Ctl::Static, "Valid time in ms.", 412, 152, 60, 10, 0},
    {OBID_VOIMASSA, Ctl::Edit, "", 474, 150, 36, 12, NAYTTO | WS_GROUP},
    {OBID_AJASTIN, Ctl::CheckBox, "Timer", 412, 166, 34, 10, VALINTA},
    {OBID_ANTENNI, Ctl::CheckBox, "Antenna", 448, 166, 40, 10, VALINTA},
    {OBID_SNR, Ctl::CheckBox, "SNR", 412, 180, 30, 10, VALINTA},
    {OBID_ILMOITUSTILA, Ctl::CheckBox, "Notification mode", 412, 194, 80, 10, VALINTA},
    {OBID_OSOITE, Ctl::Edit, "", 520, 136, 70, 12, NAYTTO},
    {OBID_KYSY, Ctl::Button, "Query", 520, 152, 50, 14, NAPPI},
    // Commands.
    {OBID_ASETA_KELLO, Ctl::Button, "Send Vantra current time to OBID", 406, 214, 124, 14, NAPPI},
    {OBID_KELLO, Ctl::Edit, "", 534, 215, 56, 12, NAYTTO},
    {OBID_KYSY_KELLO, Ctl::Button, "Ask OBID's current time", 406, 232, 124, 14, NAPPI},
    {OBID_NOLLAA, Ctl::Button, "Reset", 406, 250, 50, 14, NAPPI},
    {OBID_TYHJENNA_PUSKURI, Ctl::Button, "Clear Buffer (Feig)", 460, 250, 70, 14, NAPPI},
    {OBID_SULJE, Ctl::Button, "Close Monitor", 530, 270, 60, 14, NAPPI},
};

// The count follows the table by itself when rows are added; std::size accepts a real array but
// not a pointer. The size has to be kept by hand: the close button ends at 530 + 60 = 590 and 270
// + 14 = 284, inside 597 by 290.
const DlgTemplate obid = {"OBID", "(113) OBID i-scan monitor", 0, 0, 597, 290, TYYLI, obid_kentat,
                          static_cast<int>(std::size(obid_kentat))};

}  // namespace

// The template has internal linkage, so this call is what hands it to the rest of the program. It
// has static storage, and its address therefore stays valid after the function returns.
void Rekisteroi_Obid_Dialogi() { RegisterDialogTemplate(&obid); }
