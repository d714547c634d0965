// Dialog template of the lap-counter displays' control window KIERROSNAYTONOHJAUS.
#include <iterator>

#include "platform/dialog.h"
#include "timing/kierroslaskurit.h"

namespace {

// Describes the window that controls the lap counter displays and registers its template. Four
// radio buttons pick a display place; the class, open and close buttons, colours, font, size and
// lap figures are set around them. The template is private to this source and leaves it only
// through the registering function.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
// Rows that add ES_READONLY to this, such as KLN_KIRJASIN, keep the tab stop. KLN_TILA spells out
// its style without one, so Tab passes over the status line.
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
constexpr DWORD VALINTA = DWORD{BS_AUTORADIOBUTTON} | WS_TABSTOP;

// The four places use consecutive ids from KLN_PAIKKA1, so id minus KLN_PAIKKA1 gives a place
// index from 0: the button " 3:" has KLN_PAIKKA1 + 2 and index 2. The three ids after KLN_PAIKKA1
// must therefore stay free of other uses. WS_GROUP on KLN_SARJA ends the radio group, and the
// combo must stay right after the last place. Its 120 is the height of the dropped list, not of
// the closed box.
const DlgControl ohjaus_kentat[] = {
    {KLN_PAIKKA1, Ctl::Radio, " 1:", 7, 7, 22, 10, VALINTA | WS_GROUP},
    {KLN_PAIKKA1 + 1, Ctl::Radio, " 2:", 7, 20, 22, 10, VALINTA},
    {KLN_PAIKKA1 + 2, Ctl::Radio, " 3:", 7, 33, 22, 10, VALINTA},
    {KLN_PAIKKA1 + 3, Ctl::Radio, " 4:", 7, 46, 22, 10, VALINTA},
    {KLN_SARJA, Ctl::ComboBox, "", 130, 7, 112, 120, DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP | WS_GROUP},
    {KLN_AVAA, Ctl::Button, "&Avaa valittu", 130, 24, 55, 14, NAPPI},
    {KLN_SULJE, Ctl::Button, "&Sulje valittu", 187, 24, 55, 14, NAPPI},
    {KLN_PAKOTA, Ctl::Button, "&Pakota", 130, 41, 55, 14, NAPPI},
    {KLN_FONTTI, Ctl::Button, "&Fontti", 187, 41, 55, 14, NAPPI},
    {KLN_TEKSTIVARI, Ctl::Button, "&Tekstin väri", 7, 62, 56, 14, NAPPI},
    {KLN_TAUSTAVARI, Ctl::Button, "Taustan &Väri", 66, 62, 56, 14, NAPPI},
    {KLN_KIRITEKSTI, Ctl::Button, "Kirin tekstiväri", 125, 62, 58, 14, NAPPI},
    {KLN_KIRITAUSTA, Ctl::Button, "Kirin tausta", 186, 62, 56, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Merkin koko", 7, 84, 50, 9, 0},
    {KLN_KOKO, Ctl::Edit, "", 60, 82, 30, 12, KENTTA | ES_NUMBER, 4},
    {KLN_KIRJASIN, Ctl::Edit, "", 95, 82, 147, 12, KENTTA | ES_READONLY, 31},
    {STAATTINEN, Ctl::Static, "Näytön koko pixeleinä, leveys X korkeus", 7, 100, 140, 9, 0},
    {KLN_LEVEYS, Ctl::Edit, "", 150, 98, 38, 12, KENTTA | ES_NUMBER, 5},
    {STAATTINEN, Ctl::Static, "X", 192, 100, 8, 9, 0},
    {KLN_KORKEUS, Ctl::Edit, "", 204, 98, 38, 12, KENTTA | ES_NUMBER, 5},
    {STAATTINEN, Ctl::Static, "Sarjan kierrosmäärä", 7, 116, 80, 9, 0},
    {KLN_SARJAN_KIERROKSET, Ctl::Edit, "", 90, 114, 30, 12, KENTTA | ES_READONLY, 5},
    {STAATTINEN, Ctl::Static, "Kierroksia jäljellä", 130, 116, 70, 9, 0},
    {KLN_JALJELLA, Ctl::Edit, "", 212, 114, 30, 12, KENTTA | ES_NUMBER, 5},
    {STAATTINEN, Ctl::Static, "Ens. kirikierros", 7, 132, 80, 9, 0},
    {KLN_ENS_KIRI, Ctl::Edit, "", 90, 130, 30, 12, KENTTA | ES_NUMBER, 5},
    {STAATTINEN, Ctl::Static, "Kirien kierrosväli", 130, 132, 70, 9, 0},
    {KLN_KIRIVALI, Ctl::Edit, "", 212, 130, 30, 12, KENTTA | ES_NUMBER, 5},
    {KLN_TILA, Ctl::Edit, "", 7, 149, 175, 12, DWORD{ES_AUTOHSCROLL} | ES_READONLY | WS_BORDER},
    {KLN_POISTU, Ctl::Button, "&Exit", 187, 148, 55, 14, NAPPI},
};

// The rightmost controls end at 187 + 55 = 242 and the lowest at 148 + 14 = 162. WS_MINIMIZEBOX
// lets the window be put aside while it stays open.
const DlgTemplate ohjaus = {"KIERROSNAYTONOHJAUS",
                            "(137) Kierroslaskurinäytöt",
                            0,
                            0,
                            249,
                            168,
                            DWORD{WS_POPUP} | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                            ohjaus_kentat,
                            static_cast<int>(std::size(ohjaus_kentat))};

}  // namespace

// Passes on an address that stays valid for the whole run, as the template has static storage.
void Rekisteroi_Kierroslaskurien_Dialogi() { RegisterDialogTemplate(&ohjaus); }
