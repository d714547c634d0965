// The members of a team of a class with a separate line-up.
#include <iterator>

#include "competitors/kokoonpano.h"
#include "platform/prompt.h"
#include "resources/joukkuepohjat.h"

namespace {

// Lays out the dialog for a team's line-up as constant data: a table of controls and a template
// that refers to it. The left half picks a class and a team and edits the team's club, name and
// number; the right half lists the members and shows the details of one. Shared style sets keep
// controls of a kind alike, and the dialog's code reaches them through the KOKOONPANO ids. Nothing
// is computed here, so a changed id, kind or style also matters wherever that id is handled.
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
// DWORD{...} makes the first operand unsigned, so the whole chain of flags is combined as a DWORD.
// BS_AUTOCHECKBOX flips its own mark on a click, with no handler needed for that.
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
// ES_AUTOHSCROLL lets the text scroll past the visible width; without it typing would stop at the
// right edge of the box.
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// Read-only fields get no WS_TABSTOP, so the Tab key passes over values the user cannot change.
constexpr DWORD LUKU = DWORD{ES_READONLY} | WS_BORDER;
// Without LBS_NOTIFY the list would not tell the dialog about selection changes or double clicks.
constexpr DWORD LISTA = DWORD{LBS_NOTIFY} | WS_BORDER | WS_VSCROLL | WS_TABSTOP;
// CBS_DROPDOWNLIST allows a choice from the list but no free text. A combo box's height includes
// its dropped list, hence 120 and 80 units for boxes that show one line.
constexpr DWORD VALINTA = DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP;

// A row gives id, kind, text, x, y, width, height and style, and for some edits a length figure;
// where it is left out, the member keeps its default. Labels share the id -1, so code cannot pick
// one of them by id. An & marks the Alt letter: T&oiseen uses O because T is taken by &Talleta.
// The group box spans y 120 to 240, so the buttons at 244 stand below its frame.
const DlgControl ruudut[] = {
    {KOKOONPANO_SARJA, Ctl::ComboBox, "", 7, 7, 80, 120, VALINTA},
    {KOKOONPANO_EDELLINEN, Ctl::Button, "&Edellinen sarja", 92, 7, 66, 13, NAPPI},
    {KOKOONPANO_SEURAAVA, Ctl::Button, "&Seuraava sarja", 162, 7, 66, 13, NAPPI},
    {KOKOONPANO_JOUKKUEET, Ctl::ListBox, "", 7, 24, 221, 122, LISTA},

    {-1, Ctl::Static, "Joukkueen/kokoonpanon seura", 7, 150, 120, 8, 0},
    {KOKOONPANO_SEURA, Ctl::Edit, "", 7, 159, 150, 13, KENTTA, 36},
    {-1, Ctl::Static, "Joukkueen/kokoonpanon nimi", 7, 175, 120, 8, 0},
    {KOKOONPANO_NIMI, Ctl::Edit, "", 7, 184, 150, 13, KENTTA, 32},
    {-1, Ctl::Static, "Joukkue- tunniste", 164, 150, 64, 8, 0},
    {KOKOONPANO_TUNNISTE, Ctl::Edit, "", 164, 159, 40, 13, LUKU},
    {-1, Ctl::Static, "Joukkueen numero", 7, 200, 70, 8, 0},
    {KOKOONPANO_NUMERO, Ctl::Edit, "", 7, 209, 40, 13, DWORD{ES_NUMBER} | KENTTA},
    {KOKOONPANO_UUSI_NRO, Ctl::Button, "&Uusi nro", 52, 209, 45, 13, NAPPI},
    {-1, Ctl::Static, "Joukkueen loppuaika", 104, 200, 90, 8, 0},
    {KOKOONPANO_LOPPUAIKA, Ctl::Edit, "", 104, 209, 60, 13, LUKU},
    {KOKOONPANO_POIS, Ctl::CheckBox, "Jää kisasta pois", 164, 176, 70, 10, RUUTU},
    {KOKOONPANO_ULKOPUOLINEN, Ctl::CheckBox, "Ulkopuolinen", 164, 188, 70, 10, RUUTU},
    {KOKOONPANO_TOISEEN, Ctl::Button, "T&oiseen sarjaan", 7, 228, 72, 14, NAPPI},
    {KOKOONPANO_TALLETA, Ctl::Button, "&Talleta Joukkuemuutos", 83, 228, 90, 14, NAPPI},
    {KOKOONPANO_UUDET, Ctl::Button, "&Uudet jäsenet", 7, 246, 72, 14, NAPPI},
    {KOKOONPANO_LEIKEPOYTA, Ctl::Button, "&Kaikki nimet leikepöydältä", 83, 246, 110, 14, NAPPI},

    {KOKOONPANO_JASENET, Ctl::ListBox, "", 240, 7, 240, 110, LISTA},
    {-1, Ctl::GroupBox, "Jäsenen tarkemmat tiedot", 240, 120, 240, 120, 0},
    {-1, Ctl::Static, "Jäsenen sarja", 248, 132, 60, 8, 0},
    {KOKOONPANO_JASENSARJA, Ctl::ComboBox, "", 312, 130, 80, 80, VALINTA},
    {-1, Ctl::Static, "Lisenssinumero/Sportti-ID", 248, 148, 100, 8, 0},
    {KOKOONPANO_LISENSSI, Ctl::Edit, "", 248, 157, 80, 13, KENTTA, 16},
    {KOKOONPANO_HAE, Ctl::Button, "&Hae Sportti-ID", 332, 157, 64, 13, NAPPI},
    {-1, Ctl::Static, "Numero", 404, 148, 40, 8, 0},
    {KOKOONPANO_JNUMERO, Ctl::Edit, "", 404, 157, 40, 13, DWORD{ES_NUMBER} | KENTTA},
    {-1, Ctl::Static, "Nimi", 248, 174, 40, 8, 0},
    {KOKOONPANO_JNIMI, Ctl::Edit, "", 248, 183, 150, 13, KENTTA, 32},
    {KOKOONPANO_NIMIFIX, Ctl::Button, "&Nimifixaus", 404, 183, 55, 13, NAPPI},
    {-1, Ctl::Static, "Seura/rooli", 248, 200, 60, 8, 0},
    {KOKOONPANO_JSEURA, Ctl::Edit, "", 248, 209, 150, 13, KENTTA, 36},
    {-1, Ctl::Static, "Indeksi", 404, 200, 30, 8, 0},
    {KOKOONPANO_INDEKSI, Ctl::Edit, "-1", 404, 209, 30, 13, LUKU},
    {-1, Ctl::Static, "Inde", 440, 200, 30, 8, 0},
    {KOKOONPANO_INDE, Ctl::Edit, "-1", 440, 209, 30, 13, LUKU},
    {KOKOONPANO_LISAA, Ctl::Button, "&Lisää tämä uudeksi", 248, 244, 80, 14, NAPPI},
    {KOKOONPANO_MUUTOS, Ctl::Button, "&Muutos OK", 332, 244, 60, 14, NAPPI},
    {KOKOONPANO_POISTA, Ctl::Button, "&Poista", 396, 244, 50, 14, NAPPI},
    {KOKOONPANO_KOKONAAN, Ctl::CheckBox, "Urheilija poistetaan kokonaan, ei vain joukkueesta", 248, 262, 200, 10, RUUTU},
    {KOKOONPANO_KORTTI, Ctl::Button, "Näytä tämän tietoruudut", 248, 276, 100, 14, NAPPI},

    {KOKOONPANO_TILA, Ctl::Edit, "", 7, 296, 400, 13, LUKU},
    {IDOK, Ctl::Button, "&Valmis", 420, 295, 60, 15, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
};

}  // namespace

// std::size counts the rows at compile time, so adding or removing one needs no other change here.
// The right column ends at 240 + 240 = 480, which leaves 8 of the 488 units as a margin.
const DlgTemplate kokoonpano_pohja = {"KOKOONPANO",
                                      "(114) Lisätietoja kilpailijasta/joukkueesta",
                                      0,
                                      0,
                                      488,
                                      316,
                                      JOUKKUEDIALOGIN_TYYLI,
                                      ruudut,
                                      static_cast<int>(std::size(ruudut))};
