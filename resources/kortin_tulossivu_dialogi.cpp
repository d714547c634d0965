// The template of the athlete card's result page "Tulos".
#include <iterator>

#include "competitors/kortin_sivut.h"
#include "competitors/kortin_tulossivu.h"
#include "resources/kortin_sivupohjat.h"

namespace {

constexpr int STAATTINEN = -1;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_TABSTOP;
constexpr DWORD LUKUKENTTA = DWORD{ES_AUTOHSCROLL} | ES_READONLY;
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;

const DlgControl kentat[] = {
    {STAATTINEN, Ctl::Static, "Lähtöaika(millisek.)", 4, 7, 72, 8, 0},
    {TULOS_LAHTOAIKA, Ctl::Edit, "", 78, 5, 62, 12, KENTTA, 20},
    {TULOS_PERUUTA_LAHTO, Ctl::Button, "Peruuta &lähtöaika", 144, 4, 68, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Aikahyvitys", 4, 23, 72, 8, 0},
    {TULOS_AIKAHYVITYS, Ctl::Edit, "", 78, 21, 62, 12, KENTTA, 20},
    {STAATTINEN, Ctl::Static, "+ huonontaa, - parantaa", 144, 23, 76, 8, 0},
    {STAATTINEN, Ctl::Static, "Maaliaika(millisek.)", 4, 39, 72, 8, 0},
    {TULOS_MAALIAIKA, Ctl::Edit, "", 78, 37, 62, 12, KENTTA, 20},
    {TULOS_PERUUTA_MAALI, Ctl::Button, "&Peruuta maaliaika", 144, 36, 68, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "=netto", 4, 55, 72, 8, 0},
    {TULOS_NETTO, Ctl::Edit, "", 78, 53, 62, 12, LUKUKENTTA},
    {TULOS_TULOSLASKENTA, Ctl::Button, "&Tuloslaskenta", 4, 68, 70, 14, NAPPI},
    {TULOS_TULOS, Ctl::Edit, "", 78, 69, 62, 12, KENTTA, 20},
    {TULOS_KILPAILUPAIVAT, Ctl::Edit, "", 144, 69, 20, 12, KENTTA | ES_NUMBER, 2},
    {TULOS_LASKE_TULOKSESTA, Ctl::CheckBox, "Laske tuloksesta", 78, 84, 80, 10, RUUTU},
    {STAATTINEN, Ctl::Static, "Sijoitus", 4, 100, 44, 8, 0},
    {TULOS_SIJOITUS, Ctl::Edit, "", 50, 98, 40, 12, KENTTA | ES_NUMBER, 5},
    {STAATTINEN, Ctl::Static, "Sijapisteet", 98, 100, 60, 8, 0},
    {TULOS_SIJAPISTEET, Ctl::Edit, "", 160, 98, 48, 12, KENTTA, 12},
    {STAATTINEN, Ctl::Static, "Pisteet", 4, 116, 44, 8, 0},
    {TULOS_PISTEET, Ctl::Edit, "", 50, 114, 40, 12, KENTTA, 12},
    {STAATTINEN, Ctl::Static, "Aikapisteet", 98, 116, 60, 8, 0},
    {TULOS_AIKAPISTEET, Ctl::Edit, "", 160, 114, 48, 12, KENTTA, 12},
    {STAATTINEN, Ctl::Static, "Kierrosmäärä", 4, 132, 44, 8, 0},
    {TULOS_KIERROKSIA, Ctl::Edit, "", 50, 130, 40, 12, LUKUKENTTA},
    {STAATTINEN, Ctl::Static, "Osatuloksia", 98, 132, 60, 8, 0},
    {TULOS_OSATULOKSIA, Ctl::Edit, "", 160, 130, 48, 12, LUKUKENTTA},
    {STAATTINEN, Ctl::Static, "SB", 4, 148, 44, 8, 0},
    {TULOS_SB, Ctl::Edit, "", 50, 146, 58, 12, KENTTA, 20},
    {STAATTINEN, Ctl::Static, "PB", 116, 148, 20, 8, 0},
    {TULOS_PB, Ctl::Edit, "", 138, 146, 70, 12, KENTTA, 20},
    {STAATTINEN, Ctl::Static, "FIS-lähtöpisteet", 4, 164, 60, 8, 0},
    {TULOS_FIS_LAHTOPISTEET, Ctl::Edit, "", 66, 162, 42, 12, KENTTA, 10},
    {TULOS_FIS_KIRJAIN, Ctl::Edit, "", 112, 162, 14, 12, KENTTA | ES_UPPERCASE, 1},
    {TULOS_FIS_LASKETTU, Ctl::CheckBox, "FIS-pisteet laskettu", 4, 180, 86, 10, RUUTU},
    {TULOS_FIS_KILPAILUPISTEET, Ctl::Edit, "", 92, 178, 42, 12, KENTTA, 10},
    {TULOS_KOMMENTIN_TEKO, Ctl::Button, "&Kommentin teko", 4, 194, 70, 14, NAPPI},
    {TULOS_ON_KOMMENTTI, Ctl::CheckBox, "On", 78, 196, 24, 10, RUUTU},
    {TULOS_NOLLAA, Ctl::Button, "Nollaa aika- ja tilatiedot", 4, 212, 104, 14, NAPPI},
    {STAATTINEN, Ctl::GroupBox, "", 214, 2, 104, 224, 0},
    {TULOS_TODELLINEN_LAHTO, Ctl::CheckBox, "Todellinen lähtöaika", 218, 13, 98, 10, RUUTU},
    {TULOS_ULKOPUOLELLA, Ctl::CheckBox, "Kilpailun ulkopuolella", 218, 26, 98, 10, RUUTU},
    {TULOS_SIJOITUS_ANNETTU, Ctl::CheckBox, "Sijoitus on annettu", 218, 39, 98, 10, RUUTU},
    {TULOS_YHTEISLAHTO, Ctl::CheckBox, "Yhteislähdössä", 218, 52, 98, 10, RUUTU},
    {TULOS_ERILLINEN_OSUUSAIKA, Ctl::CheckBox, "Erillinen osuusaika", 218, 65, 98, 10, RUUTU},
    {TULOS_PUUTTUU_OSUUSAIKOJA, Ctl::CheckBox, "Puuttuu osuusaikoja", 218, 78, 98, 10, RUUTU},
    {TULOS_LAP, Ctl::CheckBox, "Ylösajettu (LPD)", 218, 91, 98, 10, RUUTU},
    {TULOS_RAL, Ctl::CheckBox, "Sijoitettu viimeiseksi (RAL)", 218, 104, 98, 10, RUUTU},
    {TULOS_DNF, Ctl::CheckBox, "Keskeyttänyt (DNF)", 218, 117, 98, 10, RUUTU},
    {TULOS_DSQ, Ctl::CheckBox, "Hylätty (DSQ)", 218, 130, 98, 10, RUUTU},
    {TULOS_DNS, Ctl::CheckBox, "Poisjäänyt (DNS)", 218, 143, 98, 10, RUUTU},
    {TULOS_NPS, Ctl::CheckBox, "Ei lähtölupaa (NPS)", 218, 156, 98, 10, RUUTU},
    {TULOS_CSP, Ctl::CheckBox, "Suoritus keskeytetty (CSP)", 218, 169, 98, 10, RUUTU},
    {TULOS_ON_FF, Ctl::CheckBox, "On FF", 218, 182, 98, 10, RUUTU},
};

}  // namespace

const DlgTemplate kortin_tulossivun_pohja{URHEILIJAN_TULOSSIVU, "Tulos", 0, 0, 320, 230, KORTIN_SIVUN_TYYLI,
                                          kentat, static_cast<int>(std::size(kentat))};
