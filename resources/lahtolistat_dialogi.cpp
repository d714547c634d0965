// Dialog template of the start lists LAHTO_LISTAT.
#include <iterator>

#include "frame/lahtolistadialogi.h"
#include "platform/dialog.h"
#include "platform/prompt.h"

namespace {

// Describes the LAHTO_LISTAT dialog purely as constant data: a table of control rows is wrapped in
// a template, and one function passes that template's address to the platform's registry. No
// window is made here. The LL_ ids are the link between a row and whatever code reads or answers
// it, while labels and frames share the id -1 and so cannot be told apart by id.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
// An auto check box flips its own mark when clicked, so a handler only has to read the state and
// must not toggle it again.
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
// ES_AUTOHSCROLL lets typing go on past the visible width. Rows that add ES_NUMBER refuse typed
// characters other than digits, but pasted text can still bring others in, so the value needs
// parsing with care.
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
constexpr DWORD DIALOGI = DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// Row order is also the Tab order, so a moved row changes how the keyboard walks the dialog. The
// frames form two columns, 7 to 197 and 204 to 394, which leaves 7 units at the right edge of the
// 401 wide dialog. LL_TULOS is read-only and has no WS_TABSTOP, so Tab passes it by.
const DlgControl lahtolistat_kentat[] = {
    {STAATTINEN, Ctl::GroupBox, "Sarjojen valinta", 7, 4, 190, 48, 0},
    {LL_SARJAJARJESTYS, Ctl::Button, "&Sarjojen lähtöjärjestyksessä", 14, 15, 176, 14, NAPPI},
    {LL_OMA_JARJESTYS, Ctl::Button, "&Järjestyksen saa päättää", 14, 32, 176, 14, NAPPI},
    {STAATTINEN, Ctl::GroupBox, "Tulostus", 7, 56, 190, 120, 0},
    {LL_LAHTOLISTAT, Ctl::Button, "&Henkilökohtaiset lähtölistat", 14, 67, 176, 14, NAPPI},
    {LL_KOKOONPANOT, Ctl::Button, "&Joukkueiden kokoonpanot", 14, 84, 176, 14, NAPPI},
    {LL_PARIT, Ctl::Button, "&Parien kilpailujärjestys", 14, 101, 120, 14, NAPPI},
    {LL_KAHDELLE_RIVILLE, Ctl::CheckBox, "2 rivillä", 140, 103, 50, 10, RUUTU},
    {LL_OMA_MALLI, Ctl::Button, "&Oman lähtölistamallin tulostus (Tarvan lista)", 14, 118, 176, 14, NAPPI},
    {LL_OMAN_MALLIN_MUUTOS, Ctl::Button, "M&uutokset omaan lähtölistamalliin", 14, 135, 176, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Tulostettavan lähtöpaikan tunnus (suunnistus)", 14, 152, 150, 18, 0},
    {LL_LAHTOPAIKKA, Ctl::Edit, "", 168, 155, 20, 12, KENTTA, 1},
    {STAATTINEN, Ctl::GroupBox, "Takaa-ajon karsinalistat", 204, 4, 190, 48, 0},
    {LL_KARSINAT, Ctl::Edit, "", 211, 16, 30, 12, KENTTA | ES_NUMBER, 3},
    {STAATTINEN, Ctl::Static, "karsinaa", 245, 18, 40, 9, 0},
    {LL_RINNAN, Ctl::CheckBox, "Tulostus rinnan", 290, 17, 96, 10, RUUTU},
    {LL_KARSINALISTA, Ctl::Button, "&Karsinalista", 211, 33, 176, 14, NAPPI},
    {STAATTINEN, Ctl::GroupBox, "Lähtijän listat", 204, 56, 190, 120, 0},
    {STAATTINEN, Ctl::Static, "Ensimmäinen", 250, 66, 60, 9, 0},
    {STAATTINEN, Ctl::Static, "Viimeinen", 318, 66, 60, 9, 0},
    {STAATTINEN, Ctl::Static, "Lähtöaika", 211, 78, 38, 9, 0},
    {LL_ENSIMMAINEN_AIKA, Ctl::Edit, "", 250, 76, 62, 12, KENTTA, 12},
    {LL_VIIMEINEN_AIKA, Ctl::Edit, "", 318, 76, 62, 12, KENTTA, 12},
    {STAATTINEN, Ctl::Static, "Lähtönro", 211, 94, 38, 9, 0},
    {LL_ENSIMMAINEN_NRO, Ctl::Edit, "", 250, 92, 62, 12, KENTTA | ES_NUMBER, 5},
    {LL_VIIMEINEN_NRO, Ctl::Edit, "", 318, 92, 62, 12, KENTTA | ES_NUMBER, 5},
    {STAATTINEN, Ctl::Static, "Lähtöväli", 211, 110, 38, 9, 0},
    {LL_LAHTOVALI, Ctl::Edit, "", 250, 108, 62, 12, KENTTA | ES_NUMBER, 5},
    {LL_TYHJAT_AJAT, Ctl::CheckBox, "Myös ilman lähtijää olevat ajat", 211, 124, 170, 10, RUUTU},
    {LL_AIKAVALI, Ctl::Button, "Ylläoleva &Lähtöaikaväli", 211, 138, 86, 14, NAPPI},
    {LL_NROVALI, Ctl::Button, "Ylläoleva &Nro-väli", 301, 138, 86, 14, NAPPI},
    {LL_AIKATAULU, Ctl::Button, "Kilpailutapahtuman &Aikataulu", 211, 156, 176, 14, NAPPI},
    {LL_OMINAISUUDET, Ctl::Button, "&Lähtölistan ominaisuudet", 7, 182, 190, 14, NAPPI},
    {LL_TULOS, Ctl::Edit, "", 7, 200, 290, 12, DWORD{ES_AUTOHSCROLL} | ES_READONLY | WS_BORDER},
    {LL_VALMIS, Ctl::Button, "&Valmis", 304, 199, 90, 14, NAPPI},
};

// The count is taken from the array itself, so rows can be added or removed without touching a
// number here; std::size yields an unsigned size, hence the cast.
const DlgTemplate lahtolistat = {"LAHTO_LISTAT", "(18) Lähtölistat", 0, 0, 401, 220, DIALOGI, lahtolistat_kentat,
                                 static_cast<int>(std::size(lahtolistat_kentat))};

}  // namespace

// The template has static storage, so the address handed over stays valid for the whole run.
void Rekisteroi_Lahtolistadialogi() { RegisterDialogTemplate(&lahtolistat); }
