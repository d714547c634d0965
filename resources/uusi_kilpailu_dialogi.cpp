// Dialog template of the new-competition wizard.
#include <iterator>

#include "classes/uusi_kilpailu.h"
#include "platform/dialog.h"
#include "platform/prompt.h"

namespace {

// Not unique, so rows with this id cannot be addressed singly. It is used for captions and group
// boxes, whose text is fixed here.
constexpr int STAATTINEN = -1;
// The AUTO type flips its own check mark on a click, so the dialog code only has to read the
// state, not toggle it.
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
// The first button of each set adds WS_GROUP and WS_TABSTOP in its own row; the others use this
// value bare, so Tab stops at the set and the arrow keys move within it.
constexpr DWORD RADIO = DWORD{BS_AUTORADIOBUTTON};
// There is no ES_NUMBER here, so the date, fee and count fields accept letters as well, and their
// text has to be checked when it is converted. The two fields that add ES_UPPERCASE turn typed
// letters into capitals.
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// The user can pick from the list but not type a value. The height in a combo row includes the
// opened list, so the boxes at y 22 and 38 do not collide although both are given a height of 150.
constexpr DWORD VALINTA = DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP;

// Builds one age-class check box from its index, which sets both id and place. Indexes 0 to 15
// fill the left column at x 12, and from 16 on the right one at x 85, with 9 units per row. Index
// 15 gets id 2116 and y 95 + 135 = 230; index 16 gets id 2117 and starts again at y 95. Index 25
// ends at 176 + 9 = 185, just above the button at 192, so an index of 26 would run into that
// button.
constexpr DlgControl Ikaruutu(int i, const char* teksti) {
  // The casts are required: the coordinates are computed as int from a parameter, and brace
  // initialisation refuses to narrow such a value to short.
  return {2101 + i, Ctl::CheckBox, teksti, static_cast<short>(i < 16 ? 12 : 85),
          static_cast<short>(95 + 9 * (i < 16 ? i : i - 16)), 60, 9, RUUTU};
}

// Ids 2101 to 2126 belong to the age boxes and must not be given to other rows. They follow the
// index and not the age: "8 v." is 2101, "Yleinen" 2114 and "35 v." 2117, so an age inserted in
// the middle would shift the ids after it. Two radio sets follow one another: WS_GROUP on SportID
// ends the numbering set and opens the next, and WS_GROUP on the label "Ratkaiseva sija" ends that
// one. Without these flags a choice in one set would clear the other.
const DlgControl uusi_kilpailu_kentat[] = {
    {STAATTINEN, Ctl::Static, "Kilpailun tunnus", 7, 7, 60, 9, 0},
    {UUSI_TUNNUS, Ctl::Edit, "", 70, 5, 60, 12, KENTTA, 8},
    {STAATTINEN, Ctl::Static, "Nimi", 140, 7, 22, 9, 0},
    {UUSI_NIMI, Ctl::Edit, "", 165, 5, 195, 12, KENTTA, 40},
    {STAATTINEN, Ctl::Static, "Päivä", 7, 24, 26, 9, 0},
    {UUSI_PAIVA, Ctl::Edit, "", 35, 22, 20, 12, KENTTA, 2},
    {STAATTINEN, Ctl::Static, "kuuk.", 60, 24, 24, 9, 0},
    {UUSI_KUUKAUSI, Ctl::Edit, "", 85, 22, 20, 12, KENTTA, 2},
    {STAATTINEN, Ctl::Static, "Vuosi", 110, 24, 24, 9, 0},
    {UUSI_VUOSI, Ctl::Edit, "", 135, 22, 25, 12, KENTTA, 4},
    {UUSI_NAISET, Ctl::CheckBox, "Naiset (N)", 7, 42, 60, 10, RUUTU},
    {UUSI_NAISTEN_SANA, Ctl::Edit, "", 70, 40, 50, 12, KENTTA, 20},
    {UUSI_MIEHET, Ctl::CheckBox, "Miehet (M)", 7, 56, 60, 10, RUUTU},
    {UUSI_MIESTEN_SANA, Ctl::Edit, "", 70, 54, 50, 12, KENTTA, 20},
    {UUSI_VALITTU, Ctl::CheckBox, "Valittu", 7, 70, 60, 10, RUUTU},
    {UUSI_ETULIITE, Ctl::Edit, "", 70, 68, 20, 12, KENTTA | ES_UPPERCASE, 2},
    {STAATTINEN, Ctl::Static, "Jälkiosa", 95, 70, 30, 9, 0},
    {UUSI_PAATE, Ctl::Edit, "", 125, 68, 32, 12, KENTTA | ES_UPPERCASE, 4},
    {STAATTINEN, Ctl::GroupBox, "Ikäluokat", 7, 84, 153, 158, 0},
    Ikaruutu(0, "8 v."),
    Ikaruutu(1, "9 v."),
    Ikaruutu(2, "10 v."),
    Ikaruutu(3, "11 v."),
    Ikaruutu(4, "12 v."),
    Ikaruutu(5, "13 v."),
    Ikaruutu(6, "14 v."),
    Ikaruutu(7, "15 v."),
    Ikaruutu(8, "16 v."),
    Ikaruutu(9, "17 v."),
    Ikaruutu(10, "18 v."),
    Ikaruutu(11, "19 v."),
    Ikaruutu(12, "20 v."),
    Ikaruutu(13, "Yleinen"),
    Ikaruutu(14, "22 v."),
    Ikaruutu(15, "23 v."),
    Ikaruutu(16, "35 v."),
    Ikaruutu(17, "40 v."),
    Ikaruutu(18, "45 v."),
    Ikaruutu(19, "50 v."),
    Ikaruutu(20, "55 v."),
    Ikaruutu(21, "60 v."),
    Ikaruutu(22, "65 v."),
    Ikaruutu(23, "70 v."),
    Ikaruutu(24, "75 v."),
    Ikaruutu(25, "80 v."),
    {UUSI_RASTIT_POIS, Ctl::Button, "Rastit pois", 85, 192, 60, 14, DWORD{BS_PUSHBUTTON} | WS_TABSTOP},
    {STAATTINEN, Ctl::Static, "Sarjan urheilumuoto", 165, 24, 80, 9, 0},
    {UUSI_LAJI, Ctl::ComboBox, "", 250, 22, 110, 150, VALINTA},
    {STAATTINEN, Ctl::Static, "Urheilumuodon laji", 165, 40, 80, 9, 0},
    {UUSI_ALALAJI, Ctl::ComboBox, "", 250, 38, 110, 150, VALINTA},
    {STAATTINEN, Ctl::Static, "Lähtöväli sekunteina ja yhtäaikaa lähtijät", 165, 56, 150, 9, 0},
    {UUSI_LAHTOVALI, Ctl::Edit, "", 320, 54, 25, 12, KENTTA, 8},
    {UUSI_YHTAAIKAA, Ctl::Edit, "", 350, 54, 20, 12, KENTTA, 3},
    {STAATTINEN, Ctl::Static, "Tyyli/laji/yms", 165, 72, 80, 9, 0},
    {UUSI_TYYLI, Ctl::Edit, "", 250, 70, 25, 12, KENTTA, 3},
    {STAATTINEN, Ctl::Static, "Maksut, perus ja jälki", 165, 88, 80, 9, 0},
    {UUSI_MAKSU, Ctl::Edit, "", 250, 86, 40, 12, KENTTA, 10},
    {UUSI_JALKIMAKSU, Ctl::Edit, "", 295, 86, 40, 12, KENTTA, 10},
    {STAATTINEN, Ctl::Static, "Matka", 165, 104, 80, 9, 0},
    {UUSI_MATKA, Ctl::Edit, "", 250, 102, 50, 12, KENTTA, 14},
    {UUSI_METREINA, Ctl::CheckBox, "Matkat näytetään metreinä", 305, 104, 110, 10, RUUTU},
    {STAATTINEN, Ctl::Static, "Osalähtöjä", 165, 120, 80, 9, 0},
    {UUSI_OSALAHTOJA, Ctl::Edit, "", 250, 118, 20, 12, KENTTA, 2},
    {UUSI_ERATASO, Ctl::ComboBox, "", 275, 118, 85, 120, VALINTA},
    {UUSI_FINAALIERIA, Ctl::CheckBox, "Useita finaalieriä", 365, 120, 75, 10, RUUTU},
    {UUSI_ERILLAAN, Ctl::CheckBox, "Ikäluokat/sukupuolet pidetään erillään", 165, 134, 170, 10, RUUTU},
    {STAATTINEN, Ctl::Static, "Parisprintin henkilöt", 340, 134, 75, 9, 0},
    {UUSI_PARISPRINTTI, Ctl::Edit, "", 418, 132, 20, 12, KENTTA, 1},
    {STAATTINEN, Ctl::GroupBox, "Viestit", 165, 148, 130, 86, 0},
    {STAATTINEN, Ctl::Static, "Osuuksien lkm", 170, 160, 55, 9, 0},
    {UUSI_OSUUKSIA, Ctl::Edit, "", 230, 158, 20, 12, KENTTA, 2},
    {UUSI_NRO_SATAT, Ctl::Radio, "Nrot  1xx, 2xx, 3xx", 170, 174, 120, 10, RADIO | WS_GROUP | WS_TABSTOP},
    {UUSI_NRO_OSUUS_LOPUSSA, Ctl::Radio, "xx1, xx2, xx3", 170, 185, 120, 10, RADIO},
    {UUSI_NRO_SAMA, Ctl::Radio, "Sama numero ", 170, 196, 120, 10, RADIO},
    {UUSI_NRO_SEKA, Ctl::Radio, "Sekanumerointi", 170, 207, 120, 10, RADIO},
    {UUSI_NRO_KYMMENET, Ctl::Radio, "10x, 20x, x", 170, 218, 120, 10, RADIO},
    {STAATTINEN, Ctl::GroupBox, "Monta vetoa / Formula", 300, 148, 138, 86, 0},
    {UUSI_SPORTID, Ctl::Radio, "SportID", 305, 160, 60, 10, RADIO | WS_GROUP | WS_TABSTOP},
    {UUSI_FISKOODI, Ctl::Radio, "FIS-code", 305, 171, 60, 10, RADIO},
    {UUSI_NUMERO, Ctl::Radio, "Numero", 305, 182, 60, 10, RADIO},
    {UUSI_NIMI_KOHDISTUS, Ctl::Radio, "Nimi", 305, 193, 60, 10, RADIO},
    {STAATTINEN, Ctl::Static, "Ratkaiseva sija", 305, 208, 60, 9, WS_GROUP},
    {UUSI_RATKAISEVA_SIJA, Ctl::Edit, "", 370, 206, 20, 12, KENTTA, 2},
    {UUSI_LISTA, Ctl::ListBox, "", 7, 246, 295, 52, DWORD{LBS_NOTIFY} | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {UUSI_PERUSTA, Ctl::Button, "Perusta rastitut sarjat", 310, 246, 128, 14, DWORD{BS_PUSHBUTTON} | WS_TABSTOP},
    {IDOK, Ctl::Button, "Valmista on", 310, 268, 60, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {IDCANCEL, Ctl::Button, "Peru", 378, 268, 60, 14, DWORD{BS_PUSHBUTTON} | WS_TABSTOP},
};

// DS_CENTER places the window, so the 0, 0 origin does not decide where it opens. IDOK is the
// default button, so Enter in an edit field means "Valmista on" and not "Perusta rastitut sarjat";
// Esc and the close box arrive as IDCANCEL, like "Peru". The rightmost controls end at 438 and the
// list at 298, inside 445 by 304.
const DlgTemplate uusi_kilpailu = {"UUSI_KILPAILU", "(151) Sarjojen perustamisen apuri", 0, 0, 445, 304,
                                   DWORD{DS_MODALFRAME} | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                   uusi_kilpailu_kentat, static_cast<int>(std::size(uusi_kilpailu_kentat))};

}  // namespace

// Passes the address of a file-level constant, so nothing has to be kept alive or freed by the
// caller.
void Rekisteroi_Uuden_Kilpailun_Dialogi() { RegisterDialogTemplate(&uusi_kilpailu); }
