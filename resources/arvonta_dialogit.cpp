// Dialog template of the class draw ARVONTA.
#include <iterator>

#include "draws/arvontadialogi.h"
#include "platform/dialog.h"
#include "platform/prompt.h"

namespace {

// Describes the class draw dialog as one table of controls and a header, and registers the header
// under the name ARVONTA. The rows run in tab order: class selection, numbers and start times,
// draw options, action buttons, and last the two lists for the class and its new starting order.
// The template holds no draw logic; it settles what can be typed, which choices exclude each other
// and which button Enter presses.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
// Automatic radio buttons clear the others of their group when one is chosen. The group is bounded
// by WS_GROUP, so the style works as meant only when the first button of a set carries that flag.
constexpr DWORD RADIO = DWORD{BS_AUTORADIOBUTTON} | WS_TABSTOP;
// Neither ES_NUMBER nor a text limit is set for these fields, since they also take times. The code
// that reads them has to handle empty, overlong and non-numeric text itself.
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_TABSTOP;
// These fields show values and cannot be typed in. Leaving out WS_TABSTOP lets Tab go straight
// from one input to the next.
constexpr DWORD LUKU = DWORD{ES_READONLY} | ES_AUTOHSCROLL;
// LBS_SORT is left out on purpose of the order: both lists show a sequence of competitors, and
// sorting would replace the drawn order with an alphabetical one.
constexpr DWORD LISTA = DWORD{LBS_NOTIFY} | WS_VSCROLL | WS_TABSTOP;

// The four radio buttons form two independent pairs, because ARV_PIENIN_ENSIN and ARV_NUMEROSTA
// both carry WS_GROUP; without the second flag, choosing Ajasta would clear Suurin ensin. The
// default button is ARV_ARVO_SARJA and not IDOK, so Enter in a number or time field starts the
// draw instead of closing the dialog. The class box has no CBS_SORT, so its indexes follow the
// order in which it is filled, and its height of 150 includes the opened list.
const DlgControl arvonta_kentat[] = {
    {ARV_SARJA, Ctl::ComboBox, "", 7, 6, 120, 150, DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP},
    {ARV_SARJAN_JARJESTYS, Ctl::Edit, "", 131, 6, 24, 12, LUKU},
    {ARV_EDELLINEN, Ctl::Button, "&Edellinen", 160, 5, 50, 14, NAPPI},
    {ARV_SEURAAVA, Ctl::Button, "&Seuraava", 214, 5, 50, 14, NAPPI},
    {ARV_KILPAILIJOITA, Ctl::Edit, "", 270, 6, 30, 12, LUKU},
    {STAATTINEN, Ctl::Static, "kilpailijaa", 304, 8, 40, 9, 0},
    {ARV_ARVOTTU, Ctl::CheckBox, "Sarja on arvottu", 350, 7, 80, 10, RUUTU},
    {ARV_VIESTI, Ctl::Static, "", 7, 22, 420, 9, 0},

    {STAATTINEN, Ctl::GroupBox, "Numerot ja lähtöajat", 7, 33, 200, 126, DWORD{BS_GROUPBOX}},
    {STAATTINEN, Ctl::Static, "Ed. sarjan suurin numero", 12, 45, 90, 9, 0},
    {ARV_EDELLINEN_NUMERO, Ctl::Edit, "", 104, 43, 30, 12, LUKU},
    {STAATTINEN, Ctl::Static, "+", 138, 45, 8, 9, 0},
    {ARV_VARANUMEROT, Ctl::Edit, "", 148, 43, 24, 12, KENTTA},
    {STAATTINEN, Ctl::Static, "Ensimmäinen numero", 12, 60, 90, 9, 0},
    {ARV_ENS_NUMERO, Ctl::Edit, "", 104, 58, 30, 12, KENTTA},
    {STAATTINEN, Ctl::Static, "Ed. sarjan viim. lähtö", 12, 75, 90, 9, 0},
    {ARV_EDELLINEN_LAHTO, Ctl::Edit, "", 104, 73, 44, 12, LUKU},
    {STAATTINEN, Ctl::Static, "Lähtöaika", 12, 90, 90, 9, 0},
    {ARV_LAHTOAIKA, Ctl::Edit, "", 104, 88, 44, 12, KENTTA},
    {ARV_YHTEISLAHTO, Ctl::Button, "&Sarjan lähtöaika", 152, 87, 52, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Lähtöväli", 12, 105, 40, 9, 0},
    {ARV_LAHTOVALI, Ctl::Edit, "", 54, 103, 30, 12, KENTTA},
    {STAATTINEN, Ctl::Static, "Rinnakkain", 90, 105, 40, 9, 0},
    {ARV_RINNAKKAIN, Ctl::Edit, "", 132, 103, 20, 12, KENTTA},
    {STAATTINEN, Ctl::Static, "Ens. rata", 156, 105, 30, 9, 0},
    {ARV_ENS_RATA, Ctl::Edit, "", 186, 103, 18, 12, KENTTA},
    {ARV_VAJAA_ALKUUN, Ctl::CheckBox, "Vajaa lähtörypäs alkuun", 12, 120, 100, 10, RUUTU},
    {STAATTINEN, Ctl::Static, "Ens. pari-/eränumero", 12, 134, 80, 9, 0},
    {ARV_ENS_PARI, Ctl::Edit, "", 94, 132, 24, 12, KENTTA},
    {STAATTINEN, Ctl::Static, "Kesto", 124, 134, 24, 9, 0},
    {ARV_KESTO, Ctl::Edit, "", 150, 132, 44, 12, LUKU},
    {ARV_JATKA_EDELLISESTA, Ctl::Button, "Edellisen sarjan &viimeiseen lisää", 12, 145, 130, 12, NAPPI},

    {STAATTINEN, Ctl::GroupBox, "Arvonnan valinnat", 212, 33, 218, 126, DWORD{BS_GROUPBOX}},
    {ARV_VANHA_TULOS, Ctl::CheckBox, "Vanha tulos siirretään yhteistulokseen", 218, 44, 150, 10, RUUTU},
    {ARV_NOLLAA_SAKKO, Ctl::CheckBox, "Sakko/hyvitys nollataan", 218, 56, 150, 10, RUUTU},
    {ARV_SAMAT_NUMEROT, Ctl::CheckBox, "Entiset numerot säilyvät", 218, 68, 150, 10, RUUTU},
    {ARV_SEURAT_ERILLEEN, Ctl::CheckBox, "Samaa seuraa edustavat erilleen", 218, 80, 150, 10, RUUTU},
    {STAATTINEN, Ctl::Static, "Valitse kaksi limitettäviksi", 218, 94, 100, 9, 0},
    {ARV_RYHMA_A, Ctl::Edit, "", 320, 92, 20, 12, KENTTA},
    {ARV_RYHMA_B, Ctl::Edit, "", 344, 92, 20, 12, KENTTA},
    {ARV_PIENIN_ENSIN, Ctl::Radio, "Pienin ensin", 218, 110, 60, 10, RADIO | WS_GROUP},
    {ARV_SUURIN_ENSIN, Ctl::Radio, "Suurin ensin", 280, 110, 60, 10, RADIO},
    {ARV_NUMEROSTA, Ctl::Radio, "Numerosta", 218, 124, 60, 10, RADIO | WS_GROUP},
    {ARV_AJASTA, Ctl::Radio, "Ajasta", 280, 124, 60, 10, RADIO},

    {ARV_ARVO_SARJA, Ctl::Button, "&Arvo tämä sarja", 436, 34, 110, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {ARV_UUDELLEEN, Ctl::Button, "Laske &Uudelleen", 436, 51, 110, 14, NAPPI},
    {ARV_LIMITA, Ctl::Button, "Limitä a-ryhmät", 436, 68, 110, 14, NAPPI},
    {ARV_YKSI_RYHMA, Ctl::Button, "Arvo yksi arvontaryhmä", 436, 85, 110, 14, NAPPI},
    {ARV_PISTEET, Ctl::Button, "&Järjestä  ARyhmä + pisteet", 436, 102, 110, 14, NAPPI},
    {ARV_KAIKKI, Ctl::Button, "&Kaikki kerralla", 436, 119, 110, 14, NAPPI},
    {ARV_USEITA, Ctl::Button, "Arvo &Useita sarjoja yhdessä", 436, 136, 110, 14, NAPPI},
    {ARV_PALKINNOT, Ctl::Button, "&Osallistumispalkintojen arvonta", 436, 153, 110, 14, NAPPI},
    {ARV_LAHTOLISTA, Ctl::Button, "&Lähtölista", 436, 170, 110, 14, NAPPI},
    {IDOK, Ctl::Button, "&Tehty", 436, 290, 110, 16, NAPPI},

    {STAATTINEN, Ctl::Static, "Arvontaryhmä, numero, kilpailija", 7, 163, 200, 9, 0},
    {ARV_SARJAN_LISTA, Ctl::ListBox, "", 7, 173, 210, 133, LISTA},
    {STAATTINEN, Ctl::Static, "Uusi lähtöjärjestys", 221, 163, 200, 9, 0},
    {ARV_UUSI_JARJESTYS, Ctl::ListBox, "", 221, 173, 210, 133, LISTA},
};

// The three parts of the layout share edges that should move together. The lists end at 173 + 133
// = 306 and the Tehty button at 290 + 16 = 306, which leaves 6 units of the height 312. The button
// column ends at 436 + 110 = 546, again 6 short of the width 552.
const DlgTemplate arvonta = {"ARVONTA", "(14) Sarjan arvonta", 0, 0, 552, 312,
                             DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU, arvonta_kentat,
                             static_cast<int>(std::size(arvonta_kentat))};

}  // namespace

void Rekisteroi_Arvontadialogit() { RegisterDialogTemplate(&arvonta); }
