// Dialog template of the club groups SEURA_TULOKSET.
#include <iterator>

#include "frame/seura_tulokset.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "resources/tuontipohjat.h"

namespace {

// Lays out the dialog for working with a group of clubs. Clubs move from the race's list on the
// left to the chosen list beside it, the group can be tied to a club list file, and the outputs on
// the right are made for it. Further frames rename a club and set a code for the group's
// competitors. The rows become the control list of seura_tulokset_pohja, and the SRY_ ids connect
// them to the dialog's code.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// For values the program shows: the text can be selected and copied with the mouse, but not
// edited, and Tab skips the field.
constexpr DWORD NAYTTO = DWORD{ES_READONLY} | ES_AUTOHSCROLL | WS_BORDER;
constexpr DWORD RYHMA = DWORD{BS_GROUPBOX};

// The two club lists differ in how they are read. SRY_KISAN_SEURAT has LBS_EXTENDEDSEL, so several
// clubs can be selected and the selection must be asked for as a set, while SRY_VALITUT holds one
// selection at a time. LBS_WANTKEYBOARDINPUT also sends key presses in the first list to the
// dialog. The closing button has the id IDCANCEL, which makes it share its path with Esc. No
// button is the default, so Enter in a text field arrives as IDOK without a matching control.
const DlgControl kentat[] = {
    // The race's clubs and the group.
    {STAATTINEN, Ctl::Static, "Kilpailussa mukana olevat seurat", 7, 4, 140, 9, 0},
    {SRY_KISAN_SEURAT, Ctl::ListBox, "", 7, 14, 140, 160,
     DWORD{LBS_NOTIFY} | LBS_SORT | LBS_EXTENDEDSEL | LBS_WANTKEYBOARDINPUT | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {SRY_LISAA, Ctl::Button, "&Lisää", 152, 14, 66, 14, NAPPI},
    {SRY_POISTA, Ctl::Button, "&Poista", 152, 30, 66, 14, NAPPI},
    {SRY_KAIKKI, Ctl::Button, "Kaikk&i", 152, 46, 66, 14, NAPPI},
    {SRY_TYHJAA, Ctl::Button, "Tyhjää", 152, 62, 66, 14, NAPPI},
    {SRY_TARKISTA, Ctl::Button, "&Check", 152, 78, 66, 14, NAPPI},
    {SRY_JATA, Ctl::Button, "&Jätä mukanaolevat\nseurat", 152, 94, 66, 24, NAPPI},
    {STAATTINEN, Ctl::Static, "Tuloksiin valitut seurat", 222, 4, 137, 9, 0},
    {SRY_VALITUT, Ctl::ListBox, "", 222, 14, 137, 84, DWORD{LBS_NOTIFY} | LBS_SORT | WS_VSCROLL | WS_BORDER | WS_TABSTOP},

    // The club list file.
    {STAATTINEN, Ctl::GroupBox, "Piiri- tai muu seuraluettelotiedoston otsikko", 152, 124, 207, 50, RYHMA},
    {SRY_OTSIKKO, Ctl::Edit, "", 158, 136, 195, 12, KENTTA, 259},
    {SRY_KAYTA, Ctl::Button, "&Käytä tehtyä", 158, 153, 62, 14, NAPPI},
    {SRY_TEE, Ctl::Button, "&Tee näistä", 224, 153, 62, 14, NAPPI},
    {SRY_RYHMAN_MAARA, Ctl::Edit, "", 292, 154, 30, 12, NAYTTO},

    // The selected club and its new name.
    {STAATTINEN, Ctl::GroupBox, "Valittu seura / tulosotteen nimi", 7, 180, 352, 44, RYHMA},
    {SRY_TIETO, Ctl::Edit, "", 13, 192, 160, 12, NAYTTO},
    {SRY_MAARA, Ctl::Edit, "", 178, 192, 30, 12, NAYTTO},
    {SRY_UUSI_NIMI, Ctl::Edit, "", 13, 207, 160, 12, KENTTA, 35},
    {SRY_VAIHDA, Ctl::Button, "&Vaihda seuran nimi", 178, 206, 80, 14, NAPPI},

    // A code for the group's competitors.
    {STAATTINEN, Ctl::GroupBox, "Maa/piiri/luokkatunnus", 7, 228, 352, 38, RYHMA},
    {SRY_TUNNUS, Ctl::Edit, "", 13, 242, 50, 12, KENTTA, 8},
    {SRY_ASETA, Ctl::Button, "&Aseta", 68, 241, 40, 14, NAPPI},
    {SRY_OMA_HTML, Ctl::Button, "&Tulosta oma HTML maa/piiri/luokka-\ntunnuksesta", 113, 238, 140, 22, NAPPI},

    // Outputs.
    {STAATTINEN, Ctl::GroupBox, "Tulostus", 362, 4, 115, 190, RYHMA},
    {SRY_SARJAT, Ctl::Button, "&Sarjojen valinta", 368, 16, 99, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Sarjan parhaista listalle", 368, 34, 70, 16, 0},
    {SRY_PARHAAT, Ctl::Edit, "", 442, 36, 25, 12, KENTTA | ES_NUMBER, 4},
    {SRY_UUSIKSI, Ctl::CheckBox, "Sijoitus uusiksi valinnassa", 368, 54, 107, 10, RUUTU},
    {SRY_STT, Ctl::Button, "&STT:n tuloste", 368, 68, 99, 14, NAPPI},
    {SRY_PAPERI, Ctl::Button, "Paperituloste", 368, 86, 99, 14, NAPPI},
    {SRY_KOROSTA, Ctl::CheckBox, "Korosta valitut seurat", 368, 104, 99, 10, RUUTU},
    {SRY_HTML, Ctl::Button, "&Valituista sarjoista HTML", 368, 118, 99, 14, NAPPI},
    {SRY_JOUKKUE_HTML, Ctl::Button, "&Joukkuetulosten HTML", 368, 136, 99, 14, NAPPI},
    {SRY_PAPERI_HTML, Ctl::Button, "&Paperituloste HTML-listana", 368, 154, 99, 14, NAPPI},
    {SRY_LAHTOLISTA, Ctl::Button, "&HTML-lähtölista", 368, 172, 99, 14, NAPPI},
    {IDCANCEL, Ctl::Button, "Valmis", 366, 252, 107, 14, NAPPI},
};

}  // namespace

// TUONTIDIALOGIN_TYYLI is used by several dialogs, so changing it affects them too. The output
// frame ends at 362 + 115 = 477 of the width 480, which leaves nothing for a further column.
const DlgTemplate seura_tulokset_pohja = {"SEURA_TULOKSET", "(21) Muutoksia, listauksia ja tuloksia seuraryhmittäin",
                                          0, 0, 480, 272, TUONTIDIALOGIN_TYYLI, kentat,
                                          static_cast<int>(std::size(kentat))};
