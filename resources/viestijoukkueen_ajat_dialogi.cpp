// The relay team's leg times.
#include <iterator>

#include "competitors/viestijoukkueen_ajat.h"
#include "platform/prompt.h"
#include "resources/joukkuepohjat.h"

namespace {

constexpr int STAATTINEN = -1;
// The first operand is braced to DWORD so that the whole OR is a DWORD, whatever type the
// platform's style macros have.
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
// BS_AUTOCHECKBOX flips its own mark on a click; the dialog code only has to read or set the
// state.
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// For values that are only shown: without WS_TABSTOP the Tab key skips them, yet their text can
// still be selected and copied with the mouse.
constexpr DWORD NAYTTO = DWORD{ES_READONLY} | ES_AUTOHSCROLL | WS_BORDER;
// LBS_OWNERDRAWFIXED leaves the drawing of the rows, all of one height, to the owner's WM_DRAWITEM
// handling. With LBS_HASSTRINGS the list box still keeps the texts, so they can be read back with
// LB_GETTEXT.
constexpr DWORD LISTA =
    DWORD{LBS_NOTIFY} | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_USETABSTOPS | WS_VSCROLL | WS_BORDER | WS_TABSTOP;

// Only start, finish, leg time and credits accept typing; the other edits are NAYTTO. The fields
// under the list stand 4 units apart: 7 + 22 = 29 and the next at 33, 33 + 60 = 93 and the next at
// 97, up to 279 + 54 = 333, which is also the list's right edge, 7 + 326. Widening one means
// moving those after it. VJA_YHTEISLAHDOSSA in the state group and VJA_YHTEISLAHTO below the leg
// fields have similar captions but are separate controls.
const DlgControl kentat[] = {
    {STAATTINEN, Ctl::Static, "Seuran nimi", 7, 9, 56, 8, 0},
    {VJA_SEURA, Ctl::Edit, "", 65, 7, 140, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "Joukkueen nimi", 7, 24, 56, 8, 0},
    {VJA_NIMI, Ctl::Edit, "", 65, 22, 140, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "Joukkuetunniste", 7, 39, 56, 8, 0},
    {VJA_TUNNISTE, Ctl::Edit, "", 65, 37, 40, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "Lopputulos", 112, 39, 40, 8, 0},
    {VJA_LOPPUTULOS, Ctl::Edit, "", 150, 37, 55, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "Indeksi", 7, 54, 30, 8, 0},
    {VJA_INDEKSI, Ctl::Static, "", 40, 54, 30, 8, 0},
    {STAATTINEN, Ctl::Static, "Inde", 112, 54, 30, 8, 0},
    {VJA_INDE, Ctl::Static, "", 150, 54, 30, 8, 0},

    {STAATTINEN, Ctl::GroupBox, "Joukkuen tila", 212, 3, 121, 82, 0},
    {STAATTINEN, Ctl::Static, "Numero", 218, 16, 30, 8, 0},
    {VJA_NUMERO, Ctl::Edit, "", 255, 14, 40, 12, NAYTTO},
    {VJA_POIS, Ctl::CheckBox, "Jää kisasta pois", 218, 29, 110, 10, RUUTU},
    {VJA_ULKOPUOLINEN, Ctl::CheckBox, "Ulkopuolinen", 218, 40, 110, 10, RUUTU},
    {VJA_YHTEISLAHDOSSA, Ctl::CheckBox, "Yhteislähdössä", 218, 51, 110, 10, RUUTU},
    {VJA_KESKEYTYS, Ctl::CheckBox, "Keskeytys", 218, 62, 110, 10, RUUTU},
    {VJA_ERILLAAN, Ctl::CheckBox, "Osuudet erillään", 218, 73, 110, 10, RUUTU},

    {VJA_LISTA, Ctl::ListBox, "", 7, 89, 326, 100, LISTA},

    {STAATTINEN, Ctl::Static, "Osuus", 7, 195, 40, 8, 0},
    {VJA_OSUUS, Ctl::Edit, "", 7, 205, 22, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "Lähtöaika", 33, 195, 60, 8, 0},
    {VJA_LAHTO, Ctl::Edit, "", 33, 205, 60, 12, KENTTA, 16},
    {STAATTINEN, Ctl::Static, "Maaliaika", 97, 195, 60, 8, 0},
    {VJA_MAALI, Ctl::Edit, "", 97, 205, 60, 12, KENTTA, 16},
    {STAATTINEN, Ctl::Static, "Osuusaika", 161, 195, 55, 8, 0},
    {VJA_OSUUSAIKA, Ctl::Edit, "", 161, 205, 55, 12, KENTTA, 16},
    {STAATTINEN, Ctl::Static, "Hyvitykset", 220, 195, 55, 8, 0},
    {VJA_HYVITYS, Ctl::Edit, "", 220, 205, 55, 12, KENTTA, 16},
    {STAATTINEN, Ctl::Static, "Kokonaisaika", 279, 195, 54, 8, 0},
    {VJA_KOKONAISAIKA, Ctl::Edit, "", 279, 205, 54, 12, NAYTTO},

    {STAATTINEN, Ctl::Static, "S-kpl.", 7, 223, 24, 8, 0},
    {VJA_OHILAUKAUKSET, Ctl::Edit, "", 33, 221, 22, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "Sakkoaika", 60, 223, 36, 8, 0},
    {VJA_SAKKOAIKA, Ctl::Edit, "", 97, 221, 60, 12, NAYTTO},
    {VJA_JUOKSIJAN_NUMERO, Ctl::Edit, "", 161, 221, 30, 12, NAYTTO},
    {VJA_JUOKSIJAN_NIMI, Ctl::Edit, "", 194, 221, 100, 12, NAYTTO},
    {VJA_JUOKSIJAN_SARJA, Ctl::Edit, "", 297, 221, 36, 12, NAYTTO},

    {VJA_EI_TULOSTA, Ctl::CheckBox, "Ei tulosta", 7, 238, 50, 10, RUUTU},
    {VJA_YHTEISLAHTO, Ctl::CheckBox, "Yhteislähtö", 60, 238, 55, 10, RUUTU},
    {VJA_KARSINTA, Ctl::CheckBox, "Parisprintin karsinta", 118, 238, 85, 10, RUUTU},
    {VJA_OSUUSAJASTA, Ctl::CheckBox, "Maaliaika lasketaan osuusajasta", 206, 238, 127, 10, RUUTU},

    {VJA_TIETORUUDUT, Ctl::Button, "Näytä tämän tietoruudut", 7, 253, 88, 14, NAPPI},
    {VJA_LASKE, Ctl::Button, "&Laske ajat uudelleen", 99, 253, 80, 14, NAPPI},
    {VJA_TALLETA, Ctl::Button, "&Talleta Joukkuemuutos", 183, 253, 86, 14, NAPPI},
    {IDOK, Ctl::Button, "&Valmis", 273, 253, 60, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {VJA_VIESTI, Ctl::Static, "", 7, 271, 326, 8, 0},
};

}  // namespace

// A const at namespace scope has internal linkage unless an extern declaration comes before it.
// This definition has no extern of its own, so other files can use it only through a header
// declaration included above.
const DlgTemplate viestijoukkueenajat_pohja = {"VIESTIJOUKKUEENAJAT", "(16) Viestijoukkueen osuusaikojen muutos", 0, 0,
                                               340, 284, JOUKKUEDIALOGIN_TYYLI, kentat,
                                               static_cast<int>(std::size(kentat))};
