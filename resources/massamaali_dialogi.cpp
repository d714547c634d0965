// Dialog template of the mass finish MASSA_MAALI.
#include <iterator>

#include "frame/massamaali.h"
#include "platform/dialog.h"

namespace {

// Lays out the window in which finish times and competitor numbers are gathered into two
// side-by-side lists and then accepted together, and registers it. The lists with their counters
// and removal buttons fill the left side; number search, manual time entry and the accepting
// buttons fill the right. The program reaches the controls through the MM_ ids, and the shared
// styles keep similar controls alike.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
constexpr DWORD LUKUKENTTA = DWORD{ES_AUTOHSCROLL} | ES_READONLY | WS_BORDER;
// LBS_NOTIFY makes a list report selections and double clicks to the dialog; the double click
// promised above the found competitors depends on it.
constexpr DWORD LISTA = DWORD{LBS_NOTIFY} | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
// DS_MODALFRAME only gives the frame its look; whether the window is modal depends on how it is
// opened.
constexpr DWORD DIALOGI = DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// The time list adds LBS_MULTIPLESEL, so its selection has to be read as a set of rows, not as one
// current row. The list of found competitors adds LBS_SORT, which orders rows as text: "10" comes
// before "9" unless the texts are padded. "&Numero" is the default button, so Enter in the NRO
// field presses it. The "(=F10)" in a button text is only a label; the key has to be handled by
// the dialog's code.
const DlgControl massamaali_kentat[] = {
    {STAATTINEN, Ctl::Static, "Kilpailuaika", 7, 4, 60, 9, 0},
    {MM_KELLO, Ctl::Edit, "", 7, 14, 215, 30, DWORD{ES_CENTER} | ES_READONLY | WS_BORDER},
    {STAATTINEN, Ctl::Static, "Maalin aikakanavat (max 10)", 228, 4, 120, 9, 0},
    {MM_KANAVAT, Ctl::Edit, "", 228, 14, 70, 12, KENTTA | ES_UPPERCASE, 11},
    {MM_TEE_MUUTOS, Ctl::Button, "&Tee muutos", 302, 13, 60, 14, NAPPI},

    {MM_AJAT, Ctl::ListBox, "", 7, 50, 120, 140, LISTA | LBS_MULTIPLESEL},
    {MM_NUMEROT, Ctl::ListBox, "", 132, 50, 90, 140, LISTA},
    {STAATTINEN, Ctl::Static, "Aikoja listalla", 7, 196, 62, 9, 0},
    {MM_AIKOJA, Ctl::Edit, "", 70, 194, 30, 12, LUKUKENTTA},
    {STAATTINEN, Ctl::Static, "Numeroita listalla", 132, 196, 62, 9, 0},
    {MM_NUMEROITA, Ctl::Edit, "", 195, 194, 27, 12, LUKUKENTTA},
    {MM_JUOKSEVA, Ctl::Button, "&Juokseva aika listan ylimmäksi (=F10)", 7, 210, 215, 14, NAPPI},
    {MM_POISTA_AJAT, Ctl::Button, "&Poista valittu (valitut) ajat", 7, 226, 120, 14, NAPPI},
    {MM_POISTA_NUMERO, Ctl::Button, "Poista valittu nro", 132, 226, 90, 14, NAPPI},
    {MM_KESKIARVO, Ctl::Button, "&Ajan laskenta valituista ajoista", 7, 242, 120, 14, NAPPI},

    {STAATTINEN, Ctl::Static, "Numerohaulla löytyneet kilpailijat,", 228, 31, 175, 9, 0},
    {STAATTINEN, Ctl::Static, "tuplaklikkaus lisää numeron listalle", 228, 40, 175, 9, 0},
    {MM_LOYDETYT, Ctl::ListBox, "", 228, 50, 175, 60, LISTA | LBS_SORT},
    {STAATTINEN, Ctl::Static, "NRO", 228, 118, 20, 9, 0},
    {MM_NRO, Ctl::Edit, "", 250, 116, 40, 12, KENTTA, 6},
    {MM_NUMERO, Ctl::Button, "&Numero", 294, 115, 50, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {MM_LISAA_NUMERO, Ctl::Button, "&Lisää numero", 348, 115, 55, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Aika-ruutu:", 228, 138, 40, 9, 0},
    {MM_AIKA, Ctl::Edit, "", 270, 136, 70, 12, KENTTA, 20},
    {MM_LISAA_AIKA, Ctl::Button, "&Lisää aika", 344, 135, 59, 14, NAPPI},
    {MM_AIKA_VALITUN_YLLE, Ctl::Button, "Lisää aika-ruudun aika valitun &yläpuolelle", 228, 152, 175, 14, NAPPI},
    {MM_HYVAKSY, Ctl::Button, "&Hyväksy nämä", 228, 172, 85, 16, NAPPI},
    {MM_SAMA_AIKA, Ctl::Button, "&Ryhmälle sama aika", 318, 172, 85, 16, NAPPI},
    {MM_SAMA_SIJA, Ctl::CheckBox, "ja sama sija kaikille", 318, 192, 85, 10, DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP},
    {STAATTINEN, Ctl::Static, "Huomautus tai virheen selitys", 228, 208, 175, 9, 0},
    {MM_TILA, Ctl::Edit, "", 228, 218, 175, 12, LUKUKENTTA},
    {MM_POISTU, Ctl::Button, "Poistu", 343, 242, 60, 14, NAPPI},
};

// The right column ends at 228 + 175 = 403, leaving 7 of the 410 units as margin.
const DlgTemplate massamaali = {"MASSA_MAALI", "(109) Massojen maaliinotto", 0, 0, 410, 262, DIALOGI,
                                massamaali_kentat, static_cast<int>(std::size(massamaali_kentat))};

}  // namespace

void Rekisteroi_Massamaalidialogi() { RegisterDialogTemplate(&massamaali); }
