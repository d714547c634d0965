// Entries for series and evening races from a list of candidates.
#include <iterator>

#include "competitors/omatkisat.h"
#include "platform/prompt.h"
#include "resources/tuontipohjat.h"

namespace {

// Labels share this id, since nothing needs to tell them apart. Boxes that are read or filled need
// a distinct one.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
// The tick changes by itself on a click, so the program only has to read it.
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
// Base style for typed fields. Number rows add ES_NUMBER; the start time boxes leave it out
// because a time needs separators.
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// Filled by the program and skipped by Tab, as WS_TABSTOP is left out.
constexpr DWORD NAYTTO = DWORD{ES_READONLY} | ES_AUTOHSCROLL | WS_BORDER;
// LBS_EXTENDEDSEL allows several lines to be picked with Shift and Ctrl, so handlers have to ask
// for the set of selected items and not for one current item. LBS_NOTIFY is needed for the double
// click that the hint at the bottom of the dialog promises.
constexpr DWORD LISTA = DWORD{LBS_NOTIFY} | LBS_EXTENDEDSEL | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP;
// A drop-down list takes no typed text, so the value is one of the items or no selection. The row
// height of 150 covers the opened list, not just the closed box.
constexpr DWORD VALINTA = DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP;

// The two class blocks mirror each other 124 units apart: the combo box is at 54 and 178, the add
// button at 70 and 194, the list at 98 and 222. Move both together. The second list is 52 high
// instead of 66 so that it ends at 274, level with the candidate list (24 + 250). Enter presses
// OMA_VALMIS by its default style, while Escape arrives as IDCANCEL, the id of the cancel button.
const DlgControl kentat[] = {
    // Candidates.
    {OMA_VANHA_KISA, Ctl::Button, "&Vantra-kisa", 6, 6, 60, 14, NAPPI},
    {OMA_LISENSSIT, Ctl::Button, "&Omat lisenssit", 70, 6, 60, 14, NAPPI},
    {OMA_TYHJENNA, Ctl::Button, "T&yhjää lista", 134, 6, 60, 14, NAPPI},
    {OMA_NUMERO_PYSYY, Ctl::CheckBox, "Annettua lähtö-\nnumeroa ei saa muuttaa", 200, 4, 90, 18, RUUTU},
    {OMA_SEURA_NAKYY, Ctl::CheckBox, "Seuran nimi näkyy ilmoittautuneissa", 296, 8, 150, 10, RUUTU},
    {OMA_EHDOKKAAT, Ctl::ListBox, "", 6, 24, 250, 250, LISTA},

    // What the next entries get.
    {STAATTINEN, Ctl::Static, "Lähtönumero", 264, 28, 50, 8, 0},
    {OMA_NUMERO, Ctl::Edit, "", 316, 26, 34, 12, KENTTA | ES_NUMBER, 5},
    {STAATTINEN, Ctl::Static, "Parinumero", 356, 28, 44, 8, 0},
    {OMA_PARINUMERO, Ctl::Edit, "", 402, 26, 30, 12, KENTTA | ES_NUMBER, 5},
    {STAATTINEN, Ctl::Static, "Arvontaryhmä", 438, 28, 50, 8, 0},
    {OMA_ARVONTARYHMA, Ctl::Edit, "", 490, 26, 24, 12, KENTTA | ES_NUMBER, 3},

    // The first class.
    {STAATTINEN, Ctl::Static, "Ensimmäinen kilpailusarja", 264, 44, 100, 8, 0},
    {OMA_SARJA1, Ctl::ComboBox, "", 264, 54, 60, 150, VALINTA},
    {OMA_SARJATIETO1, Ctl::Edit, "", 328, 54, 140, 12, NAYTTO},
    {OMA_LAHTOAIKA1, Ctl::Edit, "", 472, 54, 42, 12, KENTTA, 10},
    {OMA_LISAA1, Ctl::Button, "&Lisää tänne", 264, 70, 60, 14, NAPPI},
    {OMA_POISTA1, Ctl::Button, "&Poista valitut", 328, 70, 60, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Pari: rata, nro, nimi, seura, lähtöaika", 264, 88, 250, 8, 0},
    {OMA_ILMOITETUT1, Ctl::ListBox, "", 264, 98, 250, 66, LISTA},

    // The second class.
    {STAATTINEN, Ctl::Static, "Toinen kilpailusarja", 264, 168, 100, 8, 0},
    {OMA_SARJA2, Ctl::ComboBox, "", 264, 178, 60, 150, VALINTA},
    {OMA_SARJATIETO2, Ctl::Edit, "", 328, 178, 140, 12, NAYTTO},
    {OMA_LAHTOAIKA2, Ctl::Edit, "", 472, 178, 42, 12, KENTTA, 10},
    {OMA_LISAA2, Ctl::Button, "Lisää &Tähän", 264, 194, 60, 14, NAPPI},
    {OMA_POISTA2, Ctl::Button, "Valitut &roskiin", 328, 194, 60, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Ar, nro, nimi, seura, lähtöaika", 264, 212, 250, 8, 0},
    {OMA_ILMOITETUT2, Ctl::ListBox, "", 264, 222, 250, 52, LISTA},

    {STAATTINEN, Ctl::Static, "Tuplaklikkauksella korjaat ilmoitettuja kilpailijoita", 6, 280, 250, 8, 0},
    {OMA_TILA, Ctl::Edit, "", 6, 292, 250, 12, NAYTTO},
    {OMA_VALMIS, Ctl::Button, "&Valmis", 400, 290, 54, 16, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {IDCANCEL, Ctl::Button, "Peruuta", 460, 290, 54, 16, NAPPI},
};

}  // namespace

// Stands outside the unnamed namespace, but a const object is still internal to its file unless an
// earlier declaration makes it extern. The window style is a shared constant, so a change to it
// reaches the PISTEHAKU template too.
const DlgTemplate omatkisat_pohja = {"OMATKISAT", "(111) Omien kisojen ilmoittautuminen", 0, 0, 520, 312,
                                     TUONTIDIALOGIN_TYYLI, kentat, static_cast<int>(std::size(kentat))};
