// The class sheet's page "Kenttälajit".
#include <iterator>

#include "classes/sarjan_kenttalajit.h"
#include "resources/sarjan_sivupohjat.h"

namespace {

// Describes the class sheet's page for field events: the bar raises on the left, the current
// height, round and wind on the right, and the points settings at the bottom. The table holds no
// logic; it feeds the template at the end, which Rekisteroi_Ominaisuussivut registers. Heights are
// entered in whole centimetres, which is why those fields take digits alone.
constexpr int STAATTINEN = -1;
// Used as it stands for the wind, whose minus sign and decimal separator ES_NUMBER would refuse,
// and for the code of the points table.
constexpr DWORD TEKSTIKENTTA = DWORD{ES_AUTOHSCROLL} | WS_TABSTOP;
// ES_NUMBER blocks typed non-digits but not pasted ones, and the field can also be empty, so
// whoever reads it must still check the text.
constexpr DWORD LUKUKENTTA = TEKSTIKENTTA | ES_NUMBER;
constexpr DWORD VALINTA = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
constexpr DWORD PAINIKE = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;

// NOSTOT_OHJE is a read-only edit with an id of its own, so the program can fill it while Tab
// passes it by. Labels of 16 units have room for two lines of text. In the right column they end
// at 152 + 108 = 260, four units before the fields at 264.
const DlgControl kentat[] = {
    {STAATTINEN, Ctl::GroupBox, "Rimahypyt, lukemat sentteinä", 7, 2, 140, 156, 0},
    {NOSTOT_LISTA, Ctl::ListBox, "", 13, 13, 128, 56, DWORD{LBS_NOTIFY} | WS_VSCROLL | WS_TABSTOP},
    {STAATTINEN, Ctl::Static, "Korkeus, josta alkaen", 13, 76, 84, 8, 0},
    {NOSTOT_KORKEUS, Ctl::Edit, "", 105, 74, 36, 12, LUKUKENTTA, 4},
    {STAATTINEN, Ctl::Static, "Nosto kerralla", 13, 92, 84, 8, 0},
    {NOSTOT_NOSTO, Ctl::Edit, "", 105, 90, 36, 12, LUKUKENTTA, 2},
    {NOSTOT_ASETA, Ctl::Button, "&Muuta tai lisää nosto", 13, 106, 128, 14, PAINIKE},
    {NOSTOT_POISTA, Ctl::Button, "&Poista valittu nosto", 13, 122, 128, 14, PAINIKE},
    {NOSTOT_OHJE, Ctl::Edit, "", 13, 140, 128, 12, DWORD{ES_READONLY}},
    {STAATTINEN, Ctl::Static, "Rimahyppyjen menossa oleva korkeus", 152, 6, 108, 16, 0},
    {NOSTOT_RIMA, Ctl::Edit, "", 264, 6, 32, 12, LUKUKENTTA, 4},
    {STAATTINEN, Ctl::Static, "Pöytäkirjaan tulevien nostojen sarakemäärä", 152, 24, 108, 16, 0},
    {NOSTOT_SARAKKEET, Ctl::Edit, "", 264, 24, 32, 12, LUKUKENTTA, 3},
    {STAATTINEN, Ctl::Static, "Vaakahyppyjen/heittojen menossa oleva kierros", 152, 46, 108, 16, 0},
    {NOSTOT_KIERROS, Ctl::Edit, "", 264, 46, 32, 12, LUKUKENTTA, 3},
    {STAATTINEN, Ctl::Static, "Vaakahyppyjen/heittojen kierrosten kokonaismäärä", 152, 64, 108, 16, 0},
    {NOSTOT_KIERROKSIA, Ctl::Edit, "", 264, 64, 32, 12, LUKUKENTTA, 3},
    {STAATTINEN, Ctl::Static, "Viimeisille kierroksille jatkavien määrä", 152, 82, 108, 16, 0},
    {NOSTOT_JATKAVAT, Ctl::Edit, "", 264, 82, 32, 12, LUKUKENTTA, 3},
    {STAATTINEN, Ctl::Static, "Ratajuoksut, tuulen voimakkuus  (m/sek, yksi desim.)", 152, 102, 108, 26, 0},
    {NOSTOT_TUULI, Ctl::Edit, "", 264, 106, 32, 12, TEKSTIKENTTA, 8},
    {NOSTOT_TUULIMITTARI, Ctl::CheckBox, "Tuulimittari on käytössä (vaakahypyt, ratajuoksut)", 7, 164, 240, 10, VALINTA},
    {STAATTINEN, Ctl::Static, "Lajiin sovellettava pistetaulukkotunnus, SUL/IAAF:n koodauksen mukaisena.", 7, 180, 228,
     16, 0},
    {NOSTOT_TAULUKKO, Ctl::Edit, "", 240, 180, 56, 12, TEKSTIKENTTA, 11},
    {NOSTOT_PISTEET, Ctl::CheckBox, "Urheilijan pisteet lasketaan", 7, 200, 200, 10, VALINTA},
};

}  // namespace

// Both the name and the page title are given here as literals, so code that looks the page up by
// name must spell it the same way.
const DlgTemplate sarjan_kenttalajisivu{"SARJAN_NOSTOT", "Kenttälajit", 0, 0, SARJAN_SIVUN_LEVEYS,
                                        SARJAN_SIVUN_KORKEUS, SARJAN_SIVUN_TYYLI, kentat,
                                        static_cast<int>(std::size(kentat))};
