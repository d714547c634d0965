// Dialog template of the odd-events window TOKENIT.
#include <iterator>

#include "platform/dialog.h"
#include "transponders/tokenit_dialogi.h"

namespace {

// Used for captions alone; the statuses and counts that change are read-only edit fields with
// their own ids.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// The holder's number and name use this style and cannot be edited here, while the two tag fields
// beside them use KENTTA and can.
constexpr DWORD NAYTTO = DWORD{ES_READONLY} | ES_AUTOHSCROLL | WS_BORDER;
// The shared base of three lists. Each row adds what its own list needs, so a flag put here would
// change all three.
constexpr DWORD LISTA = DWORD{LBS_NOTIFY} | WS_VSCROLL | WS_BORDER | WS_TABSTOP;

// The event list is owner-drawn: the window has to paint each row on WM_DRAWITEM, or the rows stay
// blank. LBS_HASSTRINGS makes the list keep the texts all the same, so they can be read back from
// it. TOKENIT_LISTA has LBS_EXTENDEDSEL, so several rows may be selected; code has to ask for the
// selected items, since the current selection names just one row. When removing them, go from the
// last index to the first, because each removal shifts the rows after it.
const DlgControl tokenit_kentat[] = {
    // The events.
    {TOKENIT_TAPAHTUMAT, Ctl::ListBox, "", 7, 7, 250, 150,
     LISTA | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_USETABSTOPS},
    {TOKENIT_AJANOTTOON, Ctl::Button, "Valittu &ajanottoon", 7, 161, 80, 14, NAPPI},
    {TOKENIT_POISTA, Ctl::Button, "&Poista valittu", 92, 161, 80, 14, NAPPI},
    {TOKENIT_TYHJAA, Ctl::Button, "&Tyhjää tapahtumat", 177, 161, 80, 14, NAPPI},
    {TOKENIT_POISTA_KASITELTY, Ctl::CheckBox, "Poista käsitelty", 7, 179, 80, 10, RUUTU},
    {TOKENIT_TILA, Ctl::Edit, "", 92, 178, 165, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "Koodi", 7, 196, 30, 8, 0},
    {TOKENIT_SUODATIN, Ctl::Edit, "", 40, 194, 70, 12, KENTTA, 15},
    {TOKENIT_HAE_TAPAHTUMAT, Ctl::Button, "Tapahtumat", 114, 193, 55, 14, NAPPI},
    {TOKENIT_HIENOSAATO, Ctl::Button, "&Hienosäädä tapahtumien käsittelyä", 7, 212, 162, 14, NAPPI},
    {TOKENIT_VALMIS, Ctl::Button, "&Valmis", 177, 212, 80, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},

    // Finding and changing the holder of a code.
    {STAATTINEN, Ctl::Static, "Tunniste", 266, 9, 40, 8, 0},
    {TOKENIT_KOODI, Ctl::Edit, "", 310, 7, 80, 12, KENTTA, 20},
    {TOKENIT_HAE_TAG, Ctl::Button, "&Hae tag", 395, 6, 50, 14, NAPPI},
    {TOKENIT_TUNNISTIN, Ctl::Button, "Tunnistin:", 450, 6, 50, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Numero", 266, 27, 40, 8, 0},
    {TOKENIT_NUMERO, Ctl::Edit, "", 310, 25, 40, 12, KENTTA, 6},
    {TOKENIT_ETSI_NRO, Ctl::Button, "&Etsi nro", 395, 24, 50, 14, NAPPI},
    {TOKENIT_LOYDETYT, Ctl::ListBox, "", 266, 42, 234, 54, LISTA},
    {STAATTINEN, Ctl::Static, "Sarja", 266, 102, 40, 8, 0},
    {TOKENIT_SARJA, Ctl::ComboBox, "", 310, 100, 80, 120, DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP},
    {STAATTINEN, Ctl::Static, "Nro", 395, 102, 20, 8, 0},
    {TOKENIT_BIB, Ctl::Edit, "", 420, 100, 80, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "Nimi", 266, 118, 40, 8, 0},
    {TOKENIT_NIMI, Ctl::Edit, "", 310, 116, 190, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "Tag", 266, 134, 40, 8, 0},
    {TOKENIT_TAG, Ctl::Edit, "", 310, 132, 80, 12, KENTTA, 20},
    {STAATTINEN, Ctl::Static, "Tag 2", 395, 134, 20, 8, 0},
    {TOKENIT_TAG2, Ctl::Edit, "", 420, 132, 80, 12, KENTTA, 20},
    {TOKENIT_KIINNITA, Ctl::Button, "&Kiinnitä haettu tunnistin tälle", 266, 149, 150, 14, NAPPI},
    {TOKENIT_LISAA_KILPAILIJA, Ctl::Button, "&Lisää kilpailija", 420, 149, 80, 14, NAPPI},
    {TOKENIT_VIESTIAJAT, Ctl::Button, "&Viestiajoiksi leimat", 266, 166, 150, 14, NAPPI},

    // The follow list of started athletes.
    {TOKENIT_VAIN_STARTANNEET, Ctl::CheckBox, "Käsitellään vain startanneiden urheilijoiden tunnistimet", 510, 9,
     230, 10, RUUTU},
    {TOKENIT_LISTA, Ctl::ListBox, "", 510, 24, 150, 156, LISTA | LBS_EXTENDEDSEL},
    {TOKENIT_LISTAA, Ctl::Button, "&Listaa lähteneet", 665, 24, 75, 14, NAPPI},
    {TOKENIT_SARJA_LAHTENEEKSI, Ctl::Button, "&Sarja lähteneeksi", 665, 42, 75, 14, NAPPI},
    {TOKENIT_URHEILIJA_LAHTENEEKSI, Ctl::Button, "&Urheilija lähteneeksi", 665, 60, 75, 14, NAPPI},
    {TOKENIT_POISTA_LISTALTA, Ctl::Button, "&Poista valitut listalta", 665, 78, 75, 14, NAPPI},
    {TOKENIT_LISTAN_TILA, Ctl::Edit, "", 510, 184, 230, 12, NAYTTO},
};

// WS_VISIBLE shows the window as soon as it is created, with no separate call to show it, and
// WS_MINIMIZEBOX lets the user put it aside. The rightmost column ends at 665 + 75 = 740 and the
// lowest buttons at 212 + 14 = 226, 8 units inside 748 by 234.
const DlgTemplate tokenit = {"TOKENIT", "(37) Outojen tunnistintapahtumien käsittely", 0, 0, 748, 234,
                             DWORD{WS_POPUP} | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE, tokenit_kentat,
                             static_cast<int>(std::size(tokenit_kentat))};

}  // namespace

// Nothing outside can name the template, so without this call the window cannot be found; the
// static object outlives any window made from it.
void Rekisteroi_Tokenit_Dialogi() { RegisterDialogTemplate(&tokenit); }
