// The class sheet's page "Yhteistulos".
#include <iterator>

#include "classes/sarjan_yhteistulos.h"
#include "resources/sarjan_sivupohjat.h"

namespace {

// Lays out the page for combined results: which part results or team members are gathered, how
// they are summed, the club contest inside the class and the special handling of a prologue. The
// check boxes are independent of each other, and the page has no radio sets. The control rows go
// into sarjan_yhteistulossivu, and the code behind the page reaches them through their YHTEIS_
// ids.
constexpr int STAATTINEN = -1;
constexpr DWORD TEKSTIKENTTA = DWORD{ES_AUTOHSCROLL} | WS_TABSTOP;
constexpr DWORD VALINTA = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
// A drop-down style for combo boxes; some other dialog files use the same name for list box
// styles, so rows can't be copied between them unchecked.
constexpr DWORD LISTA = DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP;

// Two captions and the prologue frame have ids of their own instead of -1, which lets code address
// them singly; looking up the shared -1 could only find the first such control. Some rows read as
// one sentence across the controls: the YHTEIS_YHDEN_TULOS box ends at 7 + 150 = 157, its caption
// continues at 160 and the number field follows at 264. Moving one of them means moving all three.
// The combo box height of 120 includes the opened list.
const DlgControl kentat[] = {
    {STAATTINEN, Ctl::GroupBox, "Yhteistulokseen laskettavat pisteet tai ajat", 7, 2, 180, 100, 0},
    {STAATTINEN, Ctl::Static, "Osa-/Erätulosten haku", 13, 15, 84, 8, 0},
    {YHTEIS_YKSILON_KOHDISTUS, Ctl::ComboBox, "", 100, 13, 82, 120, LISTA},
    {STAATTINEN, Ctl::Static, "Summaaminen", 13, 31, 84, 8, 0},
    {YHTEIS_YKSILON_SUMMAUS, Ctl::ComboBox, "", 100, 29, 82, 120, LISTA},
    {STAATTINEN, Ctl::Static, "Jäsenten haku", 13, 47, 84, 8, 0},
    {YHTEIS_JOUKKUEEN_KOHDISTUS, Ctl::ComboBox, "", 100, 45, 82, 120, LISTA},
    {STAATTINEN, Ctl::Static, "Summaaminen", 13, 63, 84, 8, 0},
    {YHTEIS_JOUKKUEEN_SUMMAUS, Ctl::ComboBox, "", 100, 61, 82, 120, LISTA},
    {YHTEIS_MAARAN_OTSIKKO, Ctl::Static, "Summattavien urheilijoiden tai osatulosten kokonaismäärä", 13, 78, 140, 18, 0},
    {YHTEIS_MAARA, Ctl::Edit, "", 156, 80, 26, 12, TEKSTIKENTTA | ES_NUMBER, 3},
    {YHTEIS_VALITSE, Ctl::Button, "Summa Sarjat", 192, 6, 104, 14, DWORD{BS_PUSHBUTTON} | WS_TABSTOP},
    {YHTEIS_OSASARJAT, Ctl::ListBox, "", 192, 22, 104, 80, DWORD{WS_VSCROLL} | WS_TABSTOP},
    {YHTEIS_YHDEN_TULOS, Ctl::CheckBox, "Ei summaa, vain yhden urheilijan tulos,", 7, 106, 150, 10, VALINTA},
    {YHTEIS_SIJAN_OTSIKKO, Ctl::Static, "jonka sija joukkueessa on:", 160, 107, 100, 8, 0},
    {YHTEIS_SIJA, Ctl::Edit, "", 264, 105, 22, 12, TEKSTIKENTTA | ES_NUMBER, 2},
    {YHTEIS_TILA_KOPIOITUU, Ctl::CheckBox, "DNS, DNF, jne tulee osatulossarjasta", 7, 120, 200, 10, VALINTA},
    {YHTEIS_PARIKISA, Ctl::CheckBox, "Sarjassa lasketaan pari- tai ryhmätulos parinumeron perusteella", 7, 133, 280,
     10, VALINTA},
    {STAATTINEN, Ctl::GroupBox, "Sarjan sisäinen seurakilpailu", 7, 146, 180, 80, 0},
    {YHTEIS_SEURAKILPAILU, Ctl::CheckBox, "Mukaan otetaan enintään", 13, 159, 102, 10, VALINTA},
    {YHTEIS_SEURAN_MAARA, Ctl::Edit, "", 117, 158, 20, 12, TEKSTIKENTTA | ES_NUMBER, 3},
    {STAATTINEN, Ctl::Static, "urheilijaa, 0 on kaikki", 140, 160, 44, 16, 0},
    {STAATTINEN, Ctl::Static, "Seuran kohdistus", 13, 177, 64, 8, 0},
    {YHTEIS_SEURAN_KOHDISTUS, Ctl::ComboBox, "", 80, 175, 102, 120, LISTA},
    {STAATTINEN, Ctl::Static, "Tulossummaus", 13, 193, 64, 8, 0},
    {YHTEIS_SEURAN_SUMMAUS, Ctl::ComboBox, "", 80, 191, 102, 120, LISTA},
    {YHTEIS_PROLOGI, Ctl::GroupBox, "Prologin erikoiskäsittely", 192, 146, 104, 56, 0},
    {YHTEIS_PUOLITETAAN, Ctl::CheckBox, "Tulos puolitetaan (IBU)", 198, 158, 94, 10, VALINTA},
    {YHTEIS_KATKAISTAAN, Ctl::CheckBox, "Katko (FIS)", 198, 171, 94, 10, VALINTA},
    {YHTEIS_PYORISTETAAN, Ctl::CheckBox, "Pyöristä (IBU)", 198, 184, 94, 10, VALINTA},
};

}  // namespace

// The club frame reaches 146 + 80 = 226 of the page height 232.
const DlgTemplate sarjan_yhteistulossivu{"SARJAN_PISTEET", "Yhteistulos", 0, 0, SARJAN_SIVUN_LEVEYS,
                                         SARJAN_SIVUN_KORKEUS, SARJAN_SIVUN_TYYLI, kentat,
                                         static_cast<int>(std::size(kentat))};
