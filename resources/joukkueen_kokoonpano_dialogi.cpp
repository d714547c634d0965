// The relay team's runners leg by leg.
#include <iterator>

#include "competitors/joukkueen_kokoonpano.h"
#include "platform/prompt.h"
#include "platform/updown.h"
#include "resources/joukkuepohjat.h"

namespace {

// Describes the relay team editor as one control table and a template. The top left holds the
// team's own data, below it are the runner list and a frame with the details of one runner, and on
// the right the list of teams. Search results run along the bottom. The template is declared
// extern in joukkuepohjat.h, and Rekisteroi_Joukkuedialogit registers it together with the other
// team dialogs.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// Only the program can change the text of such a field. It keeps the tab stop of KENTTA, so the
// user can still move into it, select the text and copy it.
constexpr DWORD LUKU = KENTTA | ES_READONLY;
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
// There is no LBS_SORT, so rows stay in the order they are added and an index keeps matching its
// place in the filled data. Sorting by name would break up the leg order of the runners.
constexpr DWORD LISTA = DWORD{LBS_NOTIFY} | WS_BORDER | WS_VSCROLL | WS_TABSTOP;

// JK_TALLETA, JK_JASENET and JK_MUUTOS_OK carry WS_DISABLED and stay grey until the code enables
// them. JK_NUOLET stands right beside the runner list, which ends at 7 + 138 = 145, and has the
// same top and height, 117 and 84; move or resize the two together. No row has the id IDCANCEL,
// yet Windows still sends that command when Esc is pressed, so the dialog's handler meets an id
// that is not in this table.
const DlgControl kentat[] = {
    {STAATTINEN, Ctl::Static, "Seuran nimi", 7, 7, 60, 9, 0},
    {JK_SEURA, Ctl::Edit, "", 7, 17, 150, 12, KENTTA, 36},
    {STAATTINEN, Ctl::Static, "Joukkueen nimi", 7, 32, 60, 9, 0},
    {JK_NIMI, Ctl::Edit, "", 7, 42, 150, 12, KENTTA, 32},
    {JK_SARJA, Ctl::ComboBox, "", 165, 17, 70, 120, DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP},
    {JK_EDELLINEN, Ctl::Button, "&Edellinen", 165, 32, 34, 13, NAPPI},
    {JK_SEURAAVA, Ctl::Button, "&Seuraava", 201, 32, 34, 13, NAPPI},
    {STAATTINEN, Ctl::Static, "Ind", 165, 7, 14, 9, 0},
    {JK_INDEKSI, Ctl::Static, "", 181, 7, 25, 9, 0},
    {STAATTINEN, Ctl::Static, "Joukkueen numero", 7, 58, 70, 9, 0},
    {JK_NUMERO, Ctl::Edit, "", 78, 57, 26, 12, KENTTA, 5},
    {JK_UUSI_NUMERO, Ctl::Button, "&Uusi nro", 108, 56, 44, 13, NAPPI},
    {JK_TOISEEN_SARJAAN, Ctl::Button, "T&oiseen sarjaan", 165, 56, 70, 13, NAPPI},
    {JK_POIS, Ctl::CheckBox, "Jää kisasta pois", 7, 73, 70, 10, RUUTU},
    {JK_ULKOPUOLINEN, Ctl::CheckBox, "Ulkopuolinen", 80, 73, 60, 10, RUUTU},
    {STAATTINEN, Ctl::Static, "Joukkue- tunniste", 165, 73, 40, 18, 0},
    {JK_TUNNUS, Ctl::Edit, "", 206, 74, 29, 12, LUKU},
    {JK_TALLETA, Ctl::Button, "&Talleta Joukkuemuutos", 7, 87, 90, 14, NAPPI | WS_DISABLED},
    {JK_AUTO, Ctl::CheckBox, "Auto", 104, 89, 30, 10, RUUTU},
    {JK_JASENET, Ctl::Button, "&Jäsenet", 165, 93, 70, 13, NAPPI | WS_DISABLED},

    {STAATTINEN, Ctl::Static, "Vi", 7, 106, 10, 9, 0},
    {JK_JUOKSIJAN_INDEKSI, Ctl::Static, "", 19, 106, 25, 9, 0},
    {JK_JUOKSIJAT, Ctl::ListBox, "", 7, 117, 138, 84, LISTA},
    {JK_NUOLET, Ctl::UpDown, "", 146, 117, 10, 84, 0},
    {JK_LEIKEPOYTA, Ctl::Button, "&Kaikki nimet leikepöydältä", 7, 204, 110, 13, NAPPI},
    {JK_MAKSAMATTOMAT, Ctl::CheckBox, "Maksamattomat ei näy (*)", 7, 220, 110, 10, RUUTU},

    {STAATTINEN, Ctl::GroupBox, "Osuuden urheilijan tarkemmat tiedot", 162, 108, 176, 122, 0},
    {JK_JUOKSIJAN_NIMI, Ctl::Edit, "", 167, 119, 120, 12, KENTTA, 32},
    {JK_NIMIFIXAUS, Ctl::Button, "&Nimifixaus", 290, 118, 44, 13, NAPPI},
    {STAATTINEN, Ctl::Static, "Osuussarja", 167, 135, 38, 9, 0},
    {JK_OSUUSSARJA, Ctl::Edit, "", 206, 134, 40, 12, LUKU},
    {STAATTINEN, Ctl::Static, "Osuusnro:", 250, 135, 34, 9, 0},
    {JK_OSUUS, Ctl::Edit, "", 285, 134, 20, 12, LUKU},
    {STAATTINEN, Ctl::Static, "Nro", 167, 150, 16, 9, 0},
    {JK_JUOKSIJAN_NUMERO, Ctl::Edit, "", 184, 149, 28, 12, KENTTA, 5},
    {STAATTINEN, Ctl::Static, "FIS-koodi", 216, 150, 32, 9, 0},
    {JK_FISKOODI, Ctl::Edit, "", 250, 149, 50, 12, KENTTA, 10},
    {STAATTINEN, Ctl::Static, "Lisenssi", 167, 165, 30, 9, 0},
    {JK_LISENSSI, Ctl::Edit, "", 198, 164, 50, 12, KENTTA, 16},
    {STAATTINEN, Ctl::Static, "Svuosi", 252, 165, 24, 9, 0},
    {JK_SYNTYMAVUOSI, Ctl::Edit, "", 278, 164, 26, 12, KENTTA, 4},
    {STAATTINEN, Ctl::Static, "Tunnisteet", 167, 180, 36, 9, 0},
    {JK_TAGI, Ctl::Edit, "", 204, 179, 60, 12, KENTTA, 20},
    {JK_TAGI2, Ctl::Edit, "", 268, 179, 60, 12, KENTTA, 20},
    {JK_NIMIHAKU, Ctl::Button, "Nimihaku", 167, 195, 40, 13, NAPPI},
    {JK_NIMIHAKU_FIS, Ctl::Button, "NimihakuFIS", 209, 195, 46, 13, NAPPI},
    // Enter looks the licence up.
    {JK_HAE_LISENSSI, Ctl::Button, "&Hae Sportti-ID", 257, 195, 60, 13, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {JK_OMA_SEURA, Ctl::CheckBox, "Oma seuranimi", 167, 213, 66, 10, RUUTU},
    {JK_TIETORUUDUT, Ctl::Button, "Näytä tämän tietoruudut", 238, 211, 92, 13, NAPPI},

    {JK_JOUKKUEET, Ctl::ListBox, "", 345, 7, 140, 194, LISTA},
    {JK_MUUTOS_OK, Ctl::Button, "&Muutos OK", 345, 204, 60, 14, NAPPI | WS_DISABLED},
    {JK_PISTESUMMAT, Ctl::Button, "&Laske pistesummat", 409, 204, 76, 14, NAPPI},
    {JK_VIESTI, Ctl::Static, "", 7, 234, 330, 9, 0},
    {JK_HAKUTULOKSET, Ctl::ListBox, "", 7, 245, 420, 50, LISTA},
    {JK_VALMIS, Ctl::Button, "&Valmis", 435, 280, 50, 14, NAPPI},
};

}  // namespace

// A const at namespace scope is private to its source unless declared extern first. The include of
// joukkuepohjat.h gives this one its outside linkage; without it the registration would not link.
// The right edge of the table is 435 + 50 = 485, within the width of 492.
const DlgTemplate joukkueenkokoonpano_pohja = {"JOUKKUEENKOKOONPANO", "(129) Viestijoukkueiden muutokset", 0, 0, 492, 300,
                                               JOUKKUEDIALOGIN_TYYLI, kentat, static_cast<int>(std::size(kentat))};
