// Dialog template of the entries from the clipboard LEIKEPOYTA.
#include <iterator>

#include "competitors/leikepoyta_ilmo.h"
#include "competitors/lisenssit_dialogi.h"
#include "platform/prompt.h"
#include "resources/tuontipohjat.h"

namespace {

// Describes the LEIKEPOYTA dialog, where pasted lines are split into fields and turned into
// entries. The left half holds the lines, the separators and a letter for each field's place; the
// right half holds the entry form and the lookup of this race's competitors. LEI_ ids belong to
// the pasting side, while the form uses LIS_ ids, the same ones as the LISENSSIT dialog, so code
// written against those ids can work on both. The template is a named object that other code
// refers to; no function here registers it.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// Read-only fields are filled by code. They have no WS_TABSTOP, so Tab skips them, though their
// text can still be selected with the mouse and copied.
constexpr DWORD NAYTTO = DWORD{ES_READONLY} | ES_AUTOHSCROLL | WS_BORDER;
// WS_HSCROLL alone does not make long lines scroll: a list box shows the bar once its horizontal
// extent is set wider than the box, which the code that fills it must do.
constexpr DWORD LISTA = DWORD{LBS_NOTIFY} | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD RYHMA = DWORD{BS_GROUPBOX};
// ES_UPPERCASE turns typed letters into capitals, so the column letters need no case handling when
// they are read: a typed b arrives as B.
constexpr DWORD KIRJAIN = DWORD{ES_UPPERCASE} | WS_BORDER | WS_TABSTOP;

// Rows run in Tab order, from the pasted lines through the column letters to the entry form.
// LIS_HAE_LISENSSI is the default button, so Enter in an entry field starts the licence lookup and
// not the entry itself. The 150 units of LIS_SARJA include its opened list; cutting them to the
// height of the closed box would leave no room for the choices. The S-vuosi label carries WS_GROUP
// to end the group of the two sex buttons. The virtual class box is a pattern whose place and
// size, 38 by 10 at 264, 220, set where the real boxes begin.
const DlgControl kentat[] = {
    // The pasted lines and how they are split.
    {STAATTINEN, Ctl::GroupBox, "Leikepöydän sisältö ja kenttien erottimet", 5, 4, 250, 200, RYHMA},
    {LEI_RIVIT, Ctl::ListBox, "", 11, 16, 238, 130, LISTA},
    {LEI_POISTA_RIVI, Ctl::Button, "Poista tämä &rivi", 11, 150, 64, 14, NAPPI},
    {LEI_VANHA_POIS, Ctl::Button, "&Vanha pois", 79, 150, 50, 14, NAPPI},
    {LEI_UUTTA_TILALLE, Ctl::Button, "&Uutta tilalle", 133, 150, 56, 14, NAPPI},
    {LEI_TIIVISTYS, Ctl::CheckBox, "Tiivistettynä", 11, 170, 58, 10, RUUTU},
    {STAATTINEN, Ctl::Static, "Erotinmerkkien määrä", 72, 171, 84, 8, 0},
    {LEI_VALIT, Ctl::Edit, "", 158, 169, 18, 12, KENTTA | ES_NUMBER, 2},
    {STAATTINEN, Ctl::Static, "Erotinmerkit", 11, 187, 45, 8, 0},
    {LEI_EROTTIMET, Ctl::Edit, "", 58, 185, 118, 12, KENTTA, EROTINTEKSTI_ENINTAAN},
    {LEI_INIIN, Ctl::Button, "&Vantra.iniin", 192, 184, 57, 14, NAPPI},

    // Which field of a line goes where.
    {STAATTINEN, Ctl::GroupBox, "Kenttien järjestys", 5, 208, 250, 48, RYHMA},
    {STAATTINEN, Ctl::Static, "Lisenssi", 11, 221, 40, 8, 0},
    {LEI_SARAKE_LISENSSI, Ctl::Edit, "", 46, 219, 14, 12, KIRJAIN, 1},
    {STAATTINEN, Ctl::Static, "Nimi", 72, 221, 40, 8, 0},
    {LEI_SARAKE_NIMI, Ctl::Edit, "", 107, 219, 14, 12, KIRJAIN, 1},
    {STAATTINEN, Ctl::Static, "Synt.vuosi", 133, 221, 40, 8, 0},
    {LEI_SARAKE_SVUOSI, Ctl::Edit, "", 172, 219, 14, 12, KIRJAIN, 1},
    {STAATTINEN, Ctl::Static, "Sarja", 194, 221, 30, 8, 0},
    {LEI_SARAKE_SARJA, Ctl::Edit, "", 229, 219, 14, 12, KIRJAIN, 1},
    {STAATTINEN, Ctl::Static, "Seura", 11, 239, 40, 8, 0},
    {LEI_SARAKE_SEURA, Ctl::Edit, "", 46, 237, 14, 12, KIRJAIN, 1},
    {STAATTINEN, Ctl::Static, "FISkoodi", 72, 239, 40, 8, 0},
    {LEI_SARAKE_FISKOODI, Ctl::Edit, "", 107, 237, 14, 12, KIRJAIN, 1},
    {STAATTINEN, Ctl::Static, "Maa/piiri/..", 133, 239, 40, 8, 0},
    {LEI_SARAKE_MAA, Ctl::Edit, "", 172, 237, 14, 12, KIRJAIN, 1},
    {STAATTINEN, Ctl::Static, "Numero", 194, 239, 30, 8, 0},
    {LEI_SARAKE_NUMERO, Ctl::Edit, "", 229, 237, 14, 12, KIRJAIN, 1},
    {LEI_AUTOSARJAT, Ctl::CheckBox, "Autosarjat", 11, 262, 60, 10, RUUTU},

    // The entry form.
    {STAATTINEN, Ctl::Static, "Kilpailijan nimi   Maa/piiri:", 262, 6, 120, 8, 0},
    {LIS_SEURA, Ctl::Edit, "", 262, 16, 150, 12, KENTTA, 37},
    {LIS_MAA, Ctl::Edit, "", 417, 16, 50, 12, KENTTA, 8},
    {LIS_NIMI, Ctl::Edit, "", 262, 32, 150, 12, KENTTA, 33},
    {STAATTINEN, Ctl::Static, "SportiID", 262, 50, 40, 8, 0},
    {LIS_LISENSSI, Ctl::Edit, "", 304, 48, 70, 12, KENTTA, 20},
    {LIS_HAE_LISENSSI, Ctl::Button, "Hae &Lis.nroa", 378, 47, 60, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {STAATTINEN, Ctl::Static, "FIScode", 262, 66, 40, 8, 0},
    {LIS_FISKOODI, Ctl::Edit, "", 304, 64, 70, 12, KENTTA, 10},
    {LIS_SARJA, Ctl::ComboBox, "", 378, 64, 60, 150, DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP},
    {LIS_MIES, Ctl::Radio, "Mies", 262, 82, 36, 10, DWORD{BS_AUTORADIOBUTTON} | WS_GROUP | WS_TABSTOP},
    {LIS_NAINEN, Ctl::Radio, "Nainen", 300, 82, 40, 10, DWORD{BS_AUTORADIOBUTTON}},
    {STAATTINEN, Ctl::Static, "S-vuosi", 344, 83, 30, 8, WS_GROUP},
    {LIS_VUOSI, Ctl::Edit, "", 378, 80, 35, 12, KENTTA | ES_NUMBER, 4},
    {STAATTINEN, Ctl::Static, "Nro", 344, 99, 30, 8, 0},
    {LIS_NUMERO, Ctl::Edit, "", 378, 96, 35, 12, KENTTA, 6},
    {STAATTINEN, Ctl::Static, "A-ryhmä", 417, 99, 30, 8, 0},
    {LIS_ARVONTARYHMA, Ctl::Edit, "", 448, 96, 20, 12, KENTTA, 4},
    {LIS_ILMOITA, Ctl::Button, "&Ilmoita", 262, 115, 60, 16, NAPPI},
    {LIS_TRIM, Ctl::Button, "&Trim", 326, 116, 40, 14, NAPPI},
    {LEI_SWAP, Ctl::Button, "&Swap", 370, 116, 40, 14, NAPPI},

    // This race's competitors.
    {STAATTINEN, Ctl::GroupBox, "Tämän kilpailun tiedot", 258, 136, 215, 70, RYHMA},
    {LIS_HAE_NIMELLA, Ctl::Button, "Hae &Nimellä", 264, 148, 55, 14, NAPPI},
    {LIS_KISAN_NIMI, Ctl::Edit, "", 323, 149, 144, 12, KENTTA, 32},
    {STAATTINEN, Ctl::Static, "Numero", 264, 169, 30, 8, 0},
    {LIS_KISAN_NUMERO, Ctl::Edit, "", 298, 167, 30, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "Sarja", 336, 169, 20, 8, 0},
    {LIS_KISAN_SARJA, Ctl::Edit, "", 358, 167, 45, 12, NAYTTO, 9},
    {LIS_KORJAA, Ctl::Button, "&Korjaa", 264, 186, 45, 14, NAPPI},
    {LIS_POISTA, Ctl::Button, "&Poista", 313, 186, 45, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Kaikkiaan", 366, 189, 35, 8, 0},
    {LIS_KAIKKIAAN, Ctl::Edit, "", 404, 187, 30, 12, NAYTTO},

    // One box per virtual class takes the place of the placeholder.
    {STAATTINEN, Ctl::GroupBox, "Virtuaalisarjat", 258, 210, 215, 62, RYHMA},
    {LIS_VIRTUAALIRUUDUT, Ctl::CheckBox, "", 264, 220, 38, 10, RUUTU},

    {LIS_VALMIS, Ctl::Button, "&Valmis", 418, 278, 50, 16, NAPPI},
};

}  // namespace

// This stands outside the unnamed namespace so that other code can name it. A const object at
// namespace scope is private to its file unless an extern declaration comes before it, so the
// header declaring it has to stay included. The style comes from TUONTIDIALOGIN_TYYLI, so a change
// to that constant reaches this dialog too. The frames on the right end at 258 + 215 = 473, 5
// units inside the width of 478.
const DlgTemplate leikepoyta_ilmo_pohja = {"LEIKEPOYTA", "(41) Leikkaa-liimaa ilmoittautuminen", 0, 0, 478, 300,
                                           TUONTIDIALOGIN_TYYLI, kentat, static_cast<int>(std::size(kentat))};
