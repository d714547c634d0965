// Dialog template of the combined event YHDISTETTY: jump results from a
// fixed-column file, and jump points to start times.
#include <iterator>

#include "platform/prompt.h"
#include "resources/tuontipohjat.h"
#include "sports/yhdistetty.h"

namespace {

constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// WS_GROUP and WS_TABSTOP are left out on purpose: the table adds them to the first button of each
// set only.
constexpr DWORD RADIO = DWORD{BS_AUTORADIOBUTTON};
constexpr DWORD RYHMA = DWORD{BS_GROUPBOX};

// The order of the entries matters for the radio buttons. WS_GROUP opens a set that lasts until
// the next entry with WS_GROUP, and a click clears the other marks of that set only. YHD_UUDET
// opens the first, closed by YHD_LISAA; YHD_SEKUNNIT opens the second, closed by YHD_MUUNNA.
// Without these flags choosing a precision could clear the matching choice. YHD_SEKUNNIT + 1 and +
// 2 are used without names of their own, so no other control may be given those values.
const DlgControl kentat[] = {
    {STAATTINEN, Ctl::GroupBox, "Kilpailijoiden lisäys saraketiedostosta", 7, 5, 286, 118, RYHMA},
    {STAATTINEN, Ctl::Static, "Lisättävän tiedoston polku ja nimi", 14, 17, 200, 9, 0},
    {YHD_POLKU, Ctl::Edit, "", 14, 28, 210, 12, KENTTA, 259},
    {YHD_ETSI, Ctl::Button, "&Etsi tiedostoa", 230, 27, 56, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Sarja, johon lisätään", 14, 46, 100, 9, 0},
    {YHD_SARJA, Ctl::ComboBox, "", 14, 57, 80, 120, DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP},
    {STAATTINEN, Ctl::Static, "tai jonka lähtöaika lasketaan", 14, 72, 110, 9, 0},
    {STAATTINEN, Ctl::GroupBox, "Kohdistus", 130, 43, 100, 49, RYHMA},
    {YHD_UUDET, Ctl::Radio, "&Uusia kilpailijoita", 136, 54, 90, 10, RADIO | WS_GROUP | WS_TABSTOP},
    {YHD_NUMEROLLA, Ctl::Radio, "&Kilpailunumerolla", 136, 66, 90, 10, RADIO},
    {YHD_LISENSSILLA, Ctl::Radio, "Lisenssi&numerolla", 136, 78, 90, 10, RADIO},
    {YHD_LISAA, Ctl::Button, "&Lisää tiedoston kilpailijat", 14, 99, 110, 14, NAPPI | WS_GROUP},
    {YHD_TILA, Ctl::Static, "", 130, 102, 156, 9, 0},

    {STAATTINEN, Ctl::GroupBox, "Yhdistetyn pisteiden muunnos lähtöaikaeroksi", 7, 128, 286, 78, RYHMA},
    {STAATTINEN, Ctl::Static, "Pisteitä / minuutti", 14, 142, 70, 9, 0},
    {YHD_KERROIN, Ctl::Edit, "", 88, 140, 30, 12, KENTTA, 8},
    {STAATTINEN, Ctl::Static, "Lähtöportteja:", 14, 158, 70, 9, 0},
    {YHD_PORTTEJA, Ctl::Edit, "", 88, 156, 30, 12, DWORD{ES_NUMBER} | KENTTA, 3},
    {STAATTINEN, Ctl::Static, "Ensimmäisen lähtöaika", 130, 142, 80, 9, 0},
    {YHD_ENSIMMAINEN, Ctl::Edit, "", 212, 140, 70, 12, KENTTA, 16},
    {YHD_SEKUNNIT, Ctl::Radio, "1/1", 130, 158, 28, 10, RADIO | WS_GROUP | WS_TABSTOP},
    {YHD_SEKUNNIT + 1, Ctl::Radio, "1/10", 160, 158, 30, 10, RADIO},
    {YHD_SEKUNNIT + 2, Ctl::Radio, "1/100", 192, 158, 34, 10, RADIO},
    {YHD_TUHANNESOSAT, Ctl::Radio, "1/1000", 228, 158, 40, 10, RADIO},
    {YHD_MUUNNA, Ctl::Button, "&Muunna pisteet\n lähtöajoiksi", 212, 174, 70, 24, NAPPI | WS_GROUP},
    {IDOK, Ctl::Button, "&Valmis", 243, 212, 50, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
};

}  // namespace

// The table is in the unnamed namespace, so its name kentat does not clash with the tables of the
// same name in other dialog files.
const DlgTemplate yhdistetty_pohja = {"YHDISTETTY", "(49) Yhdistetty", 0, 0, 300, 234, TUONTIDIALOGIN_TYYLI, kentat,
                                      static_cast<int>(std::size(kentat))};
