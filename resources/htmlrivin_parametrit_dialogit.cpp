// Dialog templates of the HTML line layout HTMLRIVIN_PARAMETRIT and of the
// look of one column HTMLKENTAN_PARAMETRIT with its combined-column details
// HTMLKENTAN_LISAPARAT.
#include <iterator>

#include "platform/dialog.h"
#include "platform/prompt.h"
#include "publish/htmlrivin_parametrit.h"
#include "racedata/rivimallit.h"

namespace {

// Describes three windows that go from coarse to fine: the columns of an HTML result line with the
// table and page settings, the look of one column, and the extra choices of a combined column.
// Each has an array of rows and a template that pairs it with a name, a title and a size. The
// style constants are shared by the three arrays. Everything here is private to the file, and
// Rekisteroi_Htmlrivin_Dialogit publishes the templates.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
// Every radio button carries WS_TABSTOP here, so the row that opens the group has to add just
// WS_GROUP.
constexpr DWORD RADIO = DWORD{BS_AUTORADIOBUTTON} | WS_TABSTOP;
constexpr DWORD RYHMA = DWORD{BS_GROUPBOX};
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
constexpr DWORD LISTA = DWORD{LBS_NOTIFY} | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
// Shared by the file name fields and the font field, so that they are changed in one place.
constexpr int POLUN_PITUUS = 259;

// The left list holds the chosen columns in output order and the right one the fields to pick
// from, with the buttons that move data between them in the middle. Ids of two families, HRP_ and
// RIVIMALLI_, meet in this one window, so a number must not occur in both, or looking up a control
// by id would find the wrong one. Saving has its own button, HRP_TALLETA, apart from IDOK and
// IDCANCEL.
const DlgControl htmlrivin_kentat[] = {
    {STAATTINEN, Ctl::Static, "Rivin sarakkeet järjestyksessä", 7, 5, 150, 9, 0},
    {HRP_SARAKKEET, Ctl::ListBox, "", 7, 16, 150, 140, LISTA},
    {HRP_YLOS, Ctl::Button, "Ylös", 162, 16, 40, 14, NAPPI},
    {HRP_ALAS, Ctl::Button, "Alas", 162, 32, 40, 14, NAPPI},
    {HRP_POISTA, Ctl::Button, "&Poista tämä", 162, 52, 92, 14, NAPPI},
    {HRP_ULKOASU, Ctl::Button, "&Kentän ulkoasun määritys", 162, 70, 92, 14, NAPPI},
    {HRP_LISAA, Ctl::Button, "<< &Lisää valittu", 162, 100, 92, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Käytettävissä olevat tiedot", 260, 5, 150, 9, 0},
    {HRP_KENTAT, Ctl::ListBox, "", 260, 16, 150, 140, LISTA},
    {STAATTINEN, Ctl::Static, "Taulukon reunus", 7, 164, 60, 9, 0},
    {RIVIMALLI_REUNUS, Ctl::Edit, "", 70, 162, 25, 13, KENTTA | ES_NUMBER, 3},
    {STAATTINEN, Ctl::Static, "Taulukon leveys", 105, 164, 60, 9, 0},
    {RIVIMALLI_LEVEYS, Ctl::Edit, "", 165, 162, 40, 13, KENTTA, 15},
    {RIVIMALLI_SARJAOTSIKOT, Ctl::CheckBox, "Sarjoittain omat sarakeotsikot", 215, 164, 120, 10, RUUTU},
    {RIVIMALLI_SARJAHAKU, Ctl::CheckBox, "Sarjahaku", 340, 164, 70, 10, RUUTU},
    {STAATTINEN, Ctl::Static, "Kirjasin", 7, 181, 60, 9, 0},
    {RIVIMALLI_FONTTI, Ctl::Edit, "", 70, 179, 135, 13, KENTTA, POLUN_PITUUS},
    {RIVIMALLI_YLATUNNISTE, Ctl::Edit, "", 7, 196, 250, 13, KENTTA, POLUN_PITUUS},
    {HRP_YLA_SELAA, Ctl::Button, "&Header-tiedoston haku, nimi yllä", 262, 195, 148, 14, NAPPI},
    {RIVIMALLI_ALATUNNISTE, Ctl::Edit, "", 7, 213, 250, 13, KENTTA, POLUN_PITUUS},
    {HRP_ALA_SELAA, Ctl::Button, "&Footer-tiedoston haku, nimi alla", 262, 212, 148, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Sarjan alatunniste", 7, 232, 70, 9, 0},
    {RIVIMALLI_SARJAN_ALATUNNISTE, Ctl::Edit, "", 80, 230, 177, 13, KENTTA, POLUN_PITUUS},
    {HRP_SARJA_ALA_SELAA, Ctl::Button, "&Hae", 262, 229, 40, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Tyylitiedosto", 7, 249, 70, 9, 0},
    {RIVIMALLI_TYYLI, Ctl::Edit, "", 80, 247, 177, 13, KENTTA, POLUN_PITUUS},
    {HRP_TYYLI_SELAA, Ctl::Button, "&Selaa", 262, 246, 40, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "HEAD-osan lisäys", 7, 266, 70, 9, 0},
    {RIVIMALLI_META, Ctl::Edit, "", 80, 264, 177, 13, KENTTA, POLUN_PITUUS},
    {HRP_META_SELAA, Ctl::Button, "Selaa..", 262, 263, 40, 14, NAPPI},
    {HRP_NAYTA, Ctl::Button, "&Näytä rivi", 7, 284, 50, 14, NAPPI},
    {HRP_OTSIKKORIVI, Ctl::Static, "", 62, 284, 348, 9, 0},
    {HRP_MALLIRIVI, Ctl::Static, "", 62, 294, 348, 9, 0},
    {HRP_ARKISTO, Ctl::Button, "&Käytä arkistoa", 7, 310, 70, 14, NAPPI},
    {HRP_TALLETA, Ctl::Button, "&Talleta muutokset", 240, 310, 80, 14, NAPPI},
    {IDOK, Ctl::Button, "&Valmis", 325, 310, 40, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {IDCANCEL, Ctl::Button, "Peruuta", 370, 310, 40, 14, NAPPI},
};

// The lists end at 260 + 150 = 410 and the bottom buttons at 310 + 14 = 324, inside 418 by 331.
const DlgTemplate htmlrivin_parametrit = {"HTMLRIVIN_PARAMETRIT", "HTML-rivin sarakemääritykset", 0, 0, 418, 331,
                                          DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                          htmlrivin_kentat, static_cast<int>(std::size(htmlrivin_kentat))};

// The five alignment buttons form one group, opened by WS_GROUP on HKP_VASEN and closed by the
// same style on HKP_NOLLAT. Placing a value under the previous one (HKP_ALLE) is therefore an
// alternative to left, centred and right, and cannot be combined with them. The captions give the
// ranges 1-10 for the row and 1-16 for the column; ES_NUMBER keeps out typed non-digits but does
// not check a range, so a 0 can still be typed.
const DlgControl htmlkentan_kentat[] = {
    {HKP_KUVAUS, Ctl::Static, "", 7, 6, 220, 9, 0},
    {STAATTINEN, Ctl::Static, "Sarakeotsikko", 7, 22, 70, 9, 0},
    {HKP_OTSIKKO, Ctl::Edit, "", 80, 20, 147, 13, KENTTA, 30},
    {STAATTINEN, Ctl::Static, "Sarakkeen tyyliluokka", 7, 39, 70, 9, 0},
    {HKP_LUOKKA, Ctl::Edit, "", 80, 37, 147, 13, KENTTA, 30},
    {STAATTINEN, Ctl::Static, "Leveys %", 7, 56, 70, 9, 0},
    {HKP_LEVEYS, Ctl::Edit, "", 80, 54, 30, 13, KENTTA | ES_NUMBER, 3},
    {STAATTINEN, Ctl::GroupBox, "Tasaus", 7, 72, 220, 66, RYHMA},
    {HKP_VASEN, Ctl::Radio, "Vasen", 13, 83, 60, 10, RADIO | WS_GROUP},
    {HKP_KESKITETTY, Ctl::Radio, "Keskitetty", 78, 83, 60, 10, RADIO},
    {HKP_OIKEA, Ctl::Radio, "Oikea", 143, 83, 60, 10, RADIO},
    {HKP_EI_MAARITETA, Ctl::Radio, "Ei määritetä", 13, 97, 80, 10, RADIO},
    {HKP_ALLE, Ctl::Radio, "Edellisen tiedon alle samaan sarakkeeseen", 13, 111, 200, 10, RADIO},
    {HKP_NOLLAT, Ctl::CheckBox, "Nollat tyhjinä", 7, 144, 100, 10, RUUTU | WS_GROUP},
    {HKP_VIIVAT, Ctl::CheckBox, "Tyhjät viivana", 115, 144, 100, 10, RUUTU},
    {HKP_OSUUS, Ctl::CheckBox, "On osuuden urheilijan tieto (osuustilanteessa)", 7, 158, 220, 10, RUUTU},
    {STAATTINEN, Ctl::GroupBox, "Tarkka paikka joukkueosiossa", 7, 172, 220, 30, RYHMA},
    {STAATTINEN, Ctl::Static, "Rivi (1-10)", 13, 185, 45, 9, 0},
    {HKP_RIVI, Ctl::Edit, "", 60, 183, 25, 13, KENTTA | ES_NUMBER, 2},
    {STAATTINEN, Ctl::Static, "Sarake (1-16)", 100, 185, 50, 9, 0},
    {HKP_SARAKE, Ctl::Edit, "", 152, 183, 25, 13, KENTTA | ES_NUMBER, 2},
    {HKP_LISAMAAREET, Ctl::Button, "Yhdistelmäsarakkeen lisämääreet", 7, 208, 130, 14, NAPPI},
    {IDOK, Ctl::Button, "&Hyväksy", 7, 228, 60, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {IDCANCEL, Ctl::Button, "&Ohita muutokset", 147, 228, 80, 14, NAPPI},
};

// The three titles in this file carry no number in brackets, so the template name is the key to
// look for when tracing a window back to its code.
const DlgTemplate htmlkentan_parametrit = {"HTMLKENTAN_PARAMETRIT", "Sarakkeen ulkoasu", 0, 0, 234, 250,
                                           DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                           htmlkentan_kentat, static_cast<int>(std::size(htmlkentan_kentat))};

// The eight options use consecutive ids from HKL_BITTI to HKL_BITTI + 7, so no other control of
// this window may take a number in that span. The offset, not the position, says which option a
// box stands for: the boxes appear in the order 0, 2, 3, 4, 1, 5, 6, 7, so that a "below" choice
// sits beside the value it concerns, as 2 does next to 0 at height 26. Rows may be moved freely,
// but changing an offset changes the meaning of the box. In HKL_KIERROKSIA a 0 means that all lap
// times are shown.
const DlgControl htmlkentan_lisaparat_kentat[] = {
    {STAATTINEN, Ctl::Static, "Sarakeotsikko", 7, 8, 60, 9, 0},
    {HKL_OTSIKKO, Ctl::Edit, "", 70, 6, 157, 13, KENTTA, 30},
    {HKL_BITTI + 0, Ctl::CheckBox, "Näytä sijoitus", 7, 26, 100, 10, RUUTU},
    {HKL_BITTI + 2, Ctl::CheckBox, "Ajan alapuolella", 115, 26, 110, 10, RUUTU},
    {HKL_BITTI + 3, Ctl::CheckBox, "Näytä ero kärkeen", 7, 40, 100, 10, RUUTU},
    {HKL_BITTI + 4, Ctl::CheckBox, "Alapuolella", 115, 40, 110, 10, RUUTU},
    {HKL_BITTI + 1, Ctl::CheckBox, "Ero ja sijoitus samana kenttänä", 7, 54, 220, 10, RUUTU},
    {HKL_BITTI + 5, Ctl::CheckBox, "Aika ed. pisteestä, ei lähdöstä", 7, 68, 220, 10, RUUTU},
    {HKL_BITTI + 6, Ctl::CheckBox, "Aikaleimana, ei aikana lähdöstä", 7, 82, 220, 10, RUUTU},
    {HKL_BITTI + 7, Ctl::CheckBox, "Aikaa itsessään ei näytetä", 7, 96, 220, 10, RUUTU},
    {STAATTINEN, Ctl::Static, "Näytä vain", 7, 113, 40, 9, 0},
    {HKL_KIERROKSIA, Ctl::Edit, "", 50, 111, 25, 13, KENTTA | ES_NUMBER, 3},
    {STAATTINEN, Ctl::Static, "kierrosaikaa, 0 = kaikki", 80, 113, 140, 9, 0},
    {HKL_ENIMET, Ctl::CheckBox, "Nimet käytössä", 7, 132, 90, 10, RUUTU},
    {HKL_ETAPPINIMET, Ctl::Button, "&Nimet etapeille", 115, 130, 80, 14, NAPPI},
    {IDOK, Ctl::Button, "&Hyväksy", 7, 152, 60, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {IDCANCEL, Ctl::Button, "&Ohita muutokset", 147, 152, 80, 14, NAPPI},
};

// Same width as the column window, 234, with the accept and ignore buttons at the same x
// positions, 7 and 147.
const DlgTemplate htmlkentan_lisaparat = {
    "HTMLKENTAN_LISAPARAT", "Yhdistelmäsarakkeen tarkemmat tiedot", 0, 0, 234, 174,
    DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU, htmlkentan_lisaparat_kentat,
    static_cast<int>(std::size(htmlkentan_lisaparat_kentat))};

}  // namespace

// Passes on the addresses of three templates with static storage, so they stay valid for the whole
// run. A new template in this file needs its own line here, since nothing outside can name it.
void Rekisteroi_Htmlrivin_Dialogit() {
  RegisterDialogTemplate(&htmlrivin_parametrit);
  RegisterDialogTemplate(&htmlkentan_parametrit);
  RegisterDialogTemplate(&htmlkentan_lisaparat);
}
