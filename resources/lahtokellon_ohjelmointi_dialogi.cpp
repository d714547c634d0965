// Dialog template LAHTOKELLO of programming an external start clock, and its menu STARTKLOCKA.
#include <iterator>

#include "frame/lahtokellon_ohjelmointi.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/prompt.h"

namespace {

// Labels with this id cannot be told apart by code. The four headings of the alarm settings
// therefore have ids of their own, ending in _OTSIKKO, and can be reached along with their fields.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD OLETUSNAPPI = DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP;
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
// Clicking one clears the rest of its group. LKO_HEGO2005 opens the group with WS_GROUP and the
// three clock types after it follow without the style, so exactly these four exclude one another;
// a new clock type belongs directly after them.
constexpr DWORD RADIO = DWORD{BS_AUTORADIOBUTTON} | WS_TABSTOP;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// Digits only when typed, so neither a sign nor a decimal separator can be entered. The clock's
// correction factor LKO_KORJAUS uses this style too. An empty field is still possible.
constexpr DWORD LUKU = DWORD{ES_AUTOHSCROLL} | ES_NUMBER | WS_BORDER | WS_TABSTOP;
// Shows state without taking part in the Tab order. The code can still set the text, since
// ES_READONLY stops only the user.
constexpr DWORD LUETTAVA = DWORD{ES_AUTOHSCROLL} | ES_READONLY | WS_BORDER;
constexpr DWORD ALUE = DWORD{BS_GROUPBOX};
// Style of the two class boxes. The user picks an entry and cannot type one, and before a choice
// is made the selection may be empty.
constexpr DWORD VALIKKO = DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP;

// The dialog has two halves of equal width: 7 + 250 = 257 on the left and 265 + 250 = 515 on the
// right. LKO_LOKI has no LBS_SORT, so messages keep the order in which they are inserted, while
// LKO_JONOLISTA sorts its rows as text and needs padded times and numbers to come out in order.
// The horizontal bar of the log works only when the list is given a horizontal extent with
// LB_SETHORIZONTALEXTENT. Time fields use KENTTA because colons must be accepted.
const DlgControl kentat[] = {
    // The clock and its connection.
    {STAATTINEN, Ctl::GroupBox, "Lähtökello", 7, 4, 250, 60, ALUE},
    {LKO_HEGO2005, Ctl::Radio, "Hego, uusi malli (2005)", 13, 15, 110, 10, RADIO | WS_GROUP},
    {LKO_HEGOVANHA, Ctl::Radio, "Hego, vanha malli", 13, 27, 110, 10, RADIO},
    {LKO_EMIT, Ctl::Radio, "EMIT, esd2", 13, 39, 110, 10, RADIO},
    {LKO_ALGE, Ctl::Radio, "Alge, ASC", 13, 51, 110, 10, RADIO},
    {LKO_YHDISTA, Ctl::Button, "&COM/IP", 131, 13, 56, 14, NAPPI},
    {LKO_KATKAISE, Ctl::Button, "Sulje yhteys", 193, 13, 58, 14, NAPPI},
    {LKO_VAROITUS10, Ctl::CheckBox, "10s varoitus päällä", 131, 33, 120, 10, RUUTU},
    {LKO_PUOLIPISTE, Ctl::CheckBox, "Puolipiste mukaan (ESD2)", 131, 47, 120, 10, RUUTU},
    {LKO_TILA, Ctl::Edit, "", 7, 68, 250, 12, LUETTAVA},
    // Alarm settings of the Hego clocks.
    {LKO_HALYTYS_OTSIKKO, Ctl::Static, "Hälytystapa", 7, 86, 60, 9, 0},
    {LKO_HALYTYS, Ctl::Edit, "", 69, 85, 30, 12, LUKU, 3},
    {LKO_KORKEA_OTSIKKO, Ctl::Static, "Ääni (korkea)", 131, 86, 60, 9, 0},
    {LKO_KORKEA, Ctl::Edit, "", 193, 85, 30, 12, LUKU, 3},
    {LKO_MATALA_OTSIKKO, Ctl::Static, "Ääni (matala)", 7, 102, 60, 9, 0},
    {LKO_MATALA, Ctl::Edit, "", 69, 101, 30, 12, LUKU, 3},
    {LKO_KORJAUS_OTSIKKO, Ctl::Static, "Kellon korjauskerroin", 131, 102, 60, 9, 0},
    {LKO_KORJAUS, Ctl::Edit, "", 193, 101, 30, 12, LUKU, 4},
    {LKO_SAATOARVOT, Ctl::Button, "&Lähetä säätöarvot lähetyskellolle", 7, 118, 150, 14, NAPPI},
    {LKO_RESETOI, Ctl::Button, "&Resetoi lähtökello", 161, 118, 96, 14, NAPPI},
    // Time of the clock and of the PC.
    {STAATTINEN, Ctl::Static, "Asetettava aika", 7, 139, 60, 9, 0},
    {LKO_ASETUSAIKA, Ctl::Edit, "", 69, 138, 50, 12, KENTTA, 15},
    {LKO_EROTUKSENA, Ctl::CheckBox, "Erotuksena", 125, 139, 60, 10, RUUTU},
    {LKO_PC_AIKA, Ctl::Button, "&PC:n nykyaika lähtökellolle", 7, 154, 120, 14, NAPPI},
    {LKO_ASETA_AIKA, Ctl::Button, "&Asetusaika lähtökellolle", 131, 154, 126, 14, NAPPI},
    {LKO_UUSI_PC_AIKA, Ctl::Button, "&Uusi aika PC:lle", 7, 171, 120, 14, NAPPI},
    // A free command.
    {LKO_KOMENTO, Ctl::Edit, "", 7, 190, 250, 12, KENTTA, 127},
    {LKO_LAHETA_KOMENTO, Ctl::Button, "&Allaoleva komento lähetetään lähtökellolle", 7, 205, 250, 14, NAPPI},
    // The message log.
    {LKO_LOKI, Ctl::ListBox, "", 7, 223, 250, 80,
     DWORD{LBS_NOTIFY} | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | WS_VSCROLL | WS_HSCROLL | WS_BORDER},
    {LKO_SANOMAT, Ctl::CheckBox, "Sanomat", 7, 307, 44, 10, RUUTU},
    {LKO_KUITTAUKSET, Ctl::CheckBox, "Kuittaukset", 53, 307, 52, 10, RUUTU},
    {STAATTINEN, Ctl::Static, "Rivimäärä", 109, 308, 40, 9, 0},
    {LKO_RIVIMAARA, Ctl::Edit, "", 151, 306, 26, 12, LUKU, 4},
    {LKO_TYHJAA_LOKI, Ctl::Button, "&Tyhjää lista", 191, 305, 66, 14, NAPPI},
    // Start times from the classes.
    {STAATTINEN, Ctl::GroupBox, "Lähtöajat sarjoista", 265, 4, 250, 86, ALUE},
    {LKO_EKA_SARJA, Ctl::ComboBox, "", 271, 15, 70, 120, VALIKKO},
    {LKO_VIIMEINEN_SARJA, Ctl::ComboBox, "", 347, 15, 70, 120, VALIKKO},
    {STAATTINEN, Ctl::Static, "Jonojen määrä", 423, 16, 52, 9, 0},
    {LKO_JONOJA, Ctl::Edit, "", 479, 15, 30, 12, LUKU, 2},
    {LKO_SARJAN_EKA, Ctl::CheckBox, "Sarjan eka 1. kellojonoon", 271, 32, 120, 10, RUUTU},
    {LKO_EI_SAMOJA, Ctl::CheckBox, "Ei samoja aikoja (yksi sarja)", 271, 44, 120, 10, RUUTU},
    {LKO_EI_POISJAANEITA, Ctl::CheckBox, "&Ei poisjääneitä", 271, 56, 120, 10, RUUTU},
    {LKO_POIMI, Ctl::Button, "&Poimi", 401, 31, 108, 14, NAPPI},
    {LKO_LASKE_JONOT, Ctl::Button, "&Laske lähtöaikojen jonot uudelleen", 271, 68, 238, 14, NAPPI},
    // Start times by hand.
    {STAATTINEN, Ctl::GroupBox, "Lähtöajat käsin", 265, 92, 250, 60, ALUE},
    {STAATTINEN, Ctl::Static, "Aika", 271, 104, 20, 9, 0},
    {LKO_LISAYSAIKA, Ctl::Edit, "", 293, 103, 46, 12, KENTTA, 15},
    {STAATTINEN, Ctl::Static, "Numero", 345, 104, 28, 9, 0},
    {LKO_NUMERO, Ctl::Edit, "", 375, 103, 30, 12, LUKU, 5},
    {LKO_LISAA, Ctl::Button, "&Lisää aika ja numero", 411, 102, 98, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Viimeinen", 271, 122, 36, 9, 0},
    {LKO_VIIMEINEN_AIKA, Ctl::Edit, "", 309, 121, 46, 12, KENTTA, 15},
    {STAATTINEN, Ctl::Static, "Lähtö- väli", 361, 122, 40, 9, 0},
    {LKO_LAHTOVALI, Ctl::Edit, "", 403, 121, 26, 12, LUKU, 5},
    {LKO_GENEROI, Ctl::Button, "&Generoi alapuolen aikaan asti", 271, 136, 140, 14, NAPPI},
    // The queue list.
    {LKO_JONOLISTA, Ctl::ListBox, "", 265, 156, 250, 98, DWORD{LBS_NOTIFY} | LBS_SORT | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {STAATTINEN, Ctl::Static, "Siirrettävä lähtöjono", 265, 259, 74, 9, 0},
    {LKO_SIIRTOJONO, Ctl::Edit, "", 341, 258, 22, 12, LUKU, 2},
    {LKO_PRG9, Ctl::CheckBox, "Prg 9", 369, 259, 34, 10, RUUTU},
    {STAATTINEN, Ctl::Static, "W", 407, 259, 8, 9, 0},
    {LKO_W_KENTTA, Ctl::Edit, "", 417, 258, 40, 12, LUETTAVA},
    {LKO_RIVEJA, Ctl::Edit, "", 463, 258, 52, 12, LUETTAVA},
    {LKO_MONISTA, Ctl::Button, "&Monista aika", 265, 274, 60, 14, NAPPI},
    {LKO_POISTA, Ctl::Button, "&Ota aika pois", 329, 274, 60, 14, NAPPI},
    {LKO_TYHJAA_JONOLISTA, Ctl::Button, "&Tyhjää lähtöaikalista", 393, 274, 122, 14, NAPPI},
    {LKO_TIEDOSTOON, Ctl::Button, "&Kirjoita lähtöajat tiedostoon", 265, 291, 124, 14, NAPPI},
    {LKO_SIIRRA, Ctl::Button, "&Siirrä ajat lähtökelloon", 393, 291, 122, 14, NAPPI},
    {IDOK, Ctl::Button, "&Valmis", 455, 308, 60, 14, OLETUSNAPPI},
};

// The last member names the menu and must match the name in the MenuResource below letter for
// letter; the compiler cannot check the pair. IDOK is the default button, so Enter in a
// single-line field, the free command included, arrives as IDOK and not as LKO_LAHETA_KOMENTO.
// There is no button with IDCANCEL, but Esc and the close box still send that id.
const DlgTemplate lahtokello = {"LAHTOKELLO",
                                "(23) Lähtökellon ohjelmointi",
                                0,
                                0,
                                522,
                                332,
                                DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                kentat,
                                static_cast<int>(std::size(kentat)),
                                "STARTKLOCKA"};

// The items reuse the ids of buttons in the dialog: LKO_YHDISTA, LKO_KATKAISE, LKO_POIMI and
// LKO_SIIRRA. A menu choice and a button click both arrive as WM_COMMAND with the same id, and the
// notification code is 0 in both cases, so one branch serves both. A menu item carries no window
// handle, though, so such a branch must not use lParam as the button. The End row pairs with the
// Popup row, and both must stay when items are added between them.
const MenuResourceRow valikon_rivit[] = {
    {MenuRow::Popup, "Lähtökellon käyttö", 0, 0},
        {MenuRow::Item, "&Avaa yhteys lähtökelloon", LKO_YHDISTA, 0},
        {MenuRow::Item, "Sulje yhteys lähtökelloon", LKO_KATKAISE, 0},
        {MenuRow::Separator, nullptr, 0, 0},
        {MenuRow::Item, "&Poimi valitusta sarjavälistä lähtöajat", LKO_POIMI, 0},
        {MenuRow::Item, "&Siirrä lähtöaikalista kellolle", LKO_SIIRRA, 0},
    {MenuRow::End, nullptr, 0, 0},
};
// The count takes in every row, also the separator and the End row: 7 here, not the 4 choices the
// user sees.
const MenuResource valikko = {"STARTKLOCKA", valikon_rivit, static_cast<int>(std::size(valikon_rivit))};

}  // namespace

// Registers the dialog and the menu it names. Both are needed: with only the first, the name
// STARTKLOCKA in the template would refer to a menu that was not registered here. Only addresses
// are passed, which stay valid because both objects have static storage.
void Rekisteroi_Lahtokellon_Ohjelmointidialogi() {
  RegisterDialogTemplate(&lahtokello);
  RegisterMenuResource(&valikko);
}
