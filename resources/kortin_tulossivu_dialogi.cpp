// The template of the athlete card's result page "Tulos".
#include <iterator>

#include "competitors/kortin_sivut.h"
#include "competitors/kortin_tulossivu.h"
#include "resources/kortin_sivupohjat.h"

namespace {

// Shared id of the labels and the frame that are not looked up one by one. Because several rows
// carry it, asking the dialog for this id cannot single one out; a label whose text must change at
// run time needs an id of its own.
constexpr int STAATTINEN = -1;
// ES_AUTOHSCROLL lets the text run past the visible width; without it the edit refuses characters
// once the box is full. This constant has no WS_BORDER, unlike the one of the same name on the
// split page. Both are local to their file, so changing one leaves the other alone.
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_TABSTOP;
// Read-only instead of disabled: the text can still be selected and copied. Tab passes over it
// because WS_TABSTOP is left out.
constexpr DWORD LUKUKENTTA = DWORD{ES_AUTOHSCROLL} | ES_READONLY;
// The AUTO style flips the tick itself on a click; with plain BS_CHECKBOX the dialog code would
// have to do it.
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;

// A row gives id, kind, text, x, y, width, height and style; the editable fields add a ninth
// value, and the read-only ones leave it to its default. A label starts 2 units below the top of
// its edit to line up the texts, as y = 7 beside y = 5. The flags on the right step by 13, from 13
// to 182, so the next would go at 195, inside the frame that ends at 2 + 224 = 226.
// TULOS_AIKAHYVITYS must take a minus sign, so it has no ES_NUMBER.
const DlgControl kentat[] = {
    {STAATTINEN, Ctl::Static, "Lähtöaika(millisek.)", 4, 7, 72, 8, 0},
    {TULOS_LAHTOAIKA, Ctl::Edit, "", 76, 5, 50, 12, KENTTA, 20},
    {TULOS_PERUUTA_LAHTO, Ctl::Button, "Peruuta &lähtöaika", 130, 4, 66, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Aikahyvitys", 4, 23, 72, 8, 0},
    {TULOS_AIKAHYVITYS, Ctl::Edit, "", 76, 21, 50, 12, KENTTA, 20},
    {STAATTINEN, Ctl::Static, "+ huonontaa, - parantaa", 130, 19, 66, 16, 0},
    {STAATTINEN, Ctl::Static, "Maaliaika(millisek.)", 4, 39, 72, 8, 0},
    {TULOS_MAALIAIKA, Ctl::Edit, "", 76, 37, 50, 12, KENTTA, 20},
    {TULOS_PERUUTA_MAALI, Ctl::Button, "&Peruuta maaliaika", 130, 36, 66, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "=netto", 4, 55, 72, 8, 0},
    {TULOS_NETTO, Ctl::Edit, "", 76, 53, 50, 12, LUKUKENTTA},
    {TULOS_TULOSLASKENTA, Ctl::Button, "&Tuloslaskenta", 4, 68, 58, 14, NAPPI},
    {TULOS_TULOS, Ctl::Edit, "", 76, 69, 50, 12, KENTTA, 20},
    {TULOS_KILPAILUPAIVAT, Ctl::Edit, "", 130, 69, 20, 12, KENTTA | ES_NUMBER, 2},
    {TULOS_LASKE_TULOKSESTA, Ctl::CheckBox, "Laske tuloksesta", 76, 84, 80, 10, RUUTU},
    {STAATTINEN, Ctl::Static, "Sijoitus", 4, 100, 50, 8, 0},
    {TULOS_SIJOITUS, Ctl::Edit, "", 56, 98, 40, 12, KENTTA | ES_NUMBER, 5},
    {STAATTINEN, Ctl::Static, "Sijapisteet", 102, 100, 48, 8, 0},
    {TULOS_SIJAPISTEET, Ctl::Edit, "", 150, 98, 46, 12, KENTTA, 12},
    {STAATTINEN, Ctl::Static, "Pisteet", 4, 116, 50, 8, 0},
    {TULOS_PISTEET, Ctl::Edit, "", 56, 114, 40, 12, KENTTA, 12},
    {STAATTINEN, Ctl::Static, "Aikapisteet", 102, 116, 48, 8, 0},
    {TULOS_AIKAPISTEET, Ctl::Edit, "", 150, 114, 46, 12, KENTTA, 12},
    {STAATTINEN, Ctl::Static, "Kierrosmäärä", 4, 132, 50, 8, 0},
    {TULOS_KIERROKSIA, Ctl::Edit, "", 56, 130, 40, 12, LUKUKENTTA},
    {STAATTINEN, Ctl::Static, "Osatuloksia", 102, 132, 48, 8, 0},
    {TULOS_OSATULOKSIA, Ctl::Edit, "", 150, 130, 46, 12, LUKUKENTTA},
    {STAATTINEN, Ctl::Static, "SB", 4, 148, 50, 8, 0},
    {TULOS_SB, Ctl::Edit, "", 56, 146, 52, 12, KENTTA, 20},
    {STAATTINEN, Ctl::Static, "PB", 114, 148, 14, 8, 0},
    {TULOS_PB, Ctl::Edit, "", 130, 146, 66, 12, KENTTA, 20},
    {STAATTINEN, Ctl::Static, "FIS-lähtöpisteet", 4, 164, 60, 8, 0},
    {TULOS_FIS_LAHTOPISTEET, Ctl::Edit, "", 66, 162, 42, 12, KENTTA, 10},
    {TULOS_FIS_KIRJAIN, Ctl::Edit, "", 112, 162, 14, 12, KENTTA | ES_UPPERCASE, 1},
    {TULOS_FIS_LASKETTU, Ctl::CheckBox, "FIS-pisteet laskettu", 4, 180, 86, 10, RUUTU},
    {TULOS_FIS_KILPAILUPISTEET, Ctl::Edit, "", 92, 178, 42, 12, KENTTA, 10},
    {TULOS_KOMMENTIN_TEKO, Ctl::Button, "&Kommentin teko", 4, 194, 70, 14, NAPPI},
    {TULOS_ON_KOMMENTTI, Ctl::CheckBox, "On", 78, 196, 24, 10, RUUTU},
    {TULOS_NOLLAA, Ctl::Button, "Nollaa aika- ja tilatiedot", 4, 212, 104, 14, NAPPI},
    {STAATTINEN, Ctl::GroupBox, "", 200, 2, 118, 224, 0},
    {TULOS_TODELLINEN_LAHTO, Ctl::CheckBox, "Todellinen lähtöaika", 204, 13, 112, 10, RUUTU},
    {TULOS_ULKOPUOLELLA, Ctl::CheckBox, "Kilpailun ulkopuolella", 204, 26, 112, 10, RUUTU},
    {TULOS_SIJOITUS_ANNETTU, Ctl::CheckBox, "Sijoitus on annettu", 204, 39, 112, 10, RUUTU},
    {TULOS_YHTEISLAHTO, Ctl::CheckBox, "Yhteislähdössä", 204, 52, 112, 10, RUUTU},
    {TULOS_ERILLINEN_OSUUSAIKA, Ctl::CheckBox, "Erillinen osuusaika", 204, 65, 112, 10, RUUTU},
    {TULOS_PUUTTUU_OSUUSAIKOJA, Ctl::CheckBox, "Puuttuu osuusaikoja", 204, 78, 112, 10, RUUTU},
    {TULOS_LAP, Ctl::CheckBox, "Ylösajettu (LPD)", 204, 91, 112, 10, RUUTU},
    {TULOS_RAL, Ctl::CheckBox, "Sijoitettu viimeiseksi (RAL)", 204, 104, 112, 10, RUUTU},
    {TULOS_DNF, Ctl::CheckBox, "Keskeyttänyt (DNF)", 204, 117, 112, 10, RUUTU},
    {TULOS_DSQ, Ctl::CheckBox, "Hylätty (DSQ)", 204, 130, 112, 10, RUUTU},
    {TULOS_DNS, Ctl::CheckBox, "Poisjäänyt (DNS)", 204, 143, 112, 10, RUUTU},
    {TULOS_NPS, Ctl::CheckBox, "Ei lähtölupaa (NPS)", 204, 156, 112, 10, RUUTU},
    {TULOS_CSP, Ctl::CheckBox, "Suoritus keskeytetty (CSP)", 204, 169, 112, 10, RUUTU},
    {TULOS_ON_FF, Ctl::CheckBox, "On FF", 204, 182, 112, 10, RUUTU},
};

}  // namespace

// Stands outside the unnamed namespace because it is used by name and not registered here. A const
// object at namespace scope is private to its file unless an extern declaration comes first, so
// the declaration in an included header must stay visible. The row count comes from std::size and
// follows the table when rows are added.
const DlgTemplate kortin_tulossivun_pohja{URHEILIJAN_TULOSSIVU, "Tulos", 0, 0, 320, 230, KORTIN_SIVUN_TYYLI,
                                          kentat, static_cast<int>(std::size(kentat))};
