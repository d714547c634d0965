// Template of the settings page ASETUS_FRAASIT.
#include <iterator>

#include "frame/asetussivu_fraasit.h"
#include "frame/asetussivut.h"

namespace {

// Describes the translations page as a table of controls and a header, and registers it as
// ASETUS_FRAASIT. The user picks a language and a phrase, and the fields below hold the original
// text, the editable one and its key.
constexpr int STAATTINEN = -1;
// A page is a child window inside the sheet, so it has no frame or caption bar of its own.
constexpr DWORD SIVUN_TYYLI = WS_CHILD;
constexpr DWORD TEKSTIKENTTA = DWORD{ES_AUTOHSCROLL} | WS_TABSTOP;
constexpr DWORD NAYTTO = DWORD{ES_AUTOHSCROLL} | ES_READONLY;
constexpr DWORD PAINIKE = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;

// CBS_DROPDOWN lets the user type a name that is not in the list, so the language must be read as
// text, not just as an index. Both lists are sorted, so a row's index does not follow the order of
// adding.
const DlgControl kentat[] = {
    {STAATTINEN, Ctl::Static, "Käännöksen nimi", 7, 8, 70, 8, 0},
    {FRAASI_KIELI, Ctl::ComboBox, "", 80, 6, 180, 120, DWORD{CBS_DROPDOWN} | CBS_SORT | WS_VSCROLL | WS_TABSTOP},
    {FRAASI_VAIHDA, Ctl::Button, "&Vaihda", 268, 5, 65, 14, PAINIKE},

    {FRAASI_LISTA, Ctl::ListBox, "", 7, 26, 326, 146, DWORD{LBS_NOTIFY} | LBS_SORT | WS_VSCROLL | WS_TABSTOP},

    {STAATTINEN, Ctl::Static, "Alkuperäinen teksti", 7, 181, 95, 8, 0},
    {FRAASI_ALKUPERAINEN, Ctl::Edit, "", 105, 179, 228, 12, NAYTTO},
    // The label reader takes at most 127 characters: a longer text would print cut.
    {STAATTINEN, Ctl::Static, "Muutettu/käännetty teksti", 7, 198, 95, 8, 0},
    {FRAASI_MUUTETTU, Ctl::Edit, "", 105, 196, 228, 12, TEKSTIKENTTA, 127},
    {STAATTINEN, Ctl::Static, "ID:", 7, 215, 95, 8, 0},
    {FRAASI_AVAIN, Ctl::Edit, "", 105, 213, 110, 12, NAYTTO},

    {FRAASI_POISTA, Ctl::Button, "&Poista", 7, 238, 65, 14, PAINIKE},
    {FRAASI_MUUTA, Ctl::Button, "Muuta teksti ylläolevaksi", 213, 238, 120, 14, PAINIKE},
};

const DlgTemplate sivu = {"ASETUS_FRAASIT", "Käännökset", 0, 0, ASETUSSIVUN_LEVEYS, ASETUSSIVUN_KORKEUS,
                          SIVUN_TYYLI, kentat, static_cast<int>(std::size(kentat))};

}  // namespace

void Rekisteroi_Fraasit_asetussivu() {
  RegisterDialogTemplate(&sivu);
}
