// The page templates of the class property sheet and the class list's popup menu.
#include <initializer_list>
#include <iterator>

#include "classes/sarjan_ominaisuudet.h"
#include "classes/sarjan_tunnussivu.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "resources/sarjan_sivupohjat.h"

namespace {

// Holds the first page of the class property sheet and the popup menu of the class list, and
// registers them together with the sheet's other pages. The page and the menu are constant tables
// wrapped in small descriptors, as the other pages are in their own files. One call to
// Rekisteroi_Ominaisuussivut passes on the address of each descriptor, so it has to run before the
// sheet or the menu is opened. What a control or a menu command does is decided by the code that
// receives its id.
constexpr int STAATTINEN = -1;
// Rows for whole numbers add ES_NUMBER; the distance and the times do without it because they may
// contain separators.
constexpr DWORD TEKSTIKENTTA = DWORD{ES_AUTOHSCROLL} | WS_TABSTOP;
constexpr DWORD VALINTA = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
// The combo heights of 160 in the table include the opened list; closed, the box takes up just one
// line.
constexpr DWORD LISTA = DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP;

// ES_UPPERCASE turns letters typed into the class code into capitals. The four precision radios
// form one group from TUNNUS_SEKUNTI on, closed by WS_GROUP on TUNNUS_KOKONAISLUVUT; the check box
// before them is not part of it. The date is three separate digit fields of 2, 2 and 4 characters.
// That limits the length but not the value, so 31 with month 2, or month 99, can be typed and has
// to be caught when the fields are read.
const DlgControl tunnussivun_kentat[] = {
    {TUNNUS_KOODIN_OTSIKKO, Ctl::Static, "Sarjan tunnus", 7, 8, 80, 8, 0},
    {TUNNUS_KOODI, Ctl::Edit, "", 90, 6, 50, 12, TEKSTIKENTTA | ES_UPPERCASE, 8},
    {TUNNUS_OLETUSNIMI, Ctl::Button, "Oletusnimi", 146, 5, 52, 14, DWORD{BS_PUSHBUTTON} | WS_TABSTOP},
    {STAATTINEN, Ctl::GroupBox, "Kilpailujärjestys", 222, 2, 74, 28, 0},
    {TUNNUS_JARJESTYS, Ctl::Edit, "", 232, 13, 40, 12, TEKSTIKENTTA | ES_NUMBER, 5},
    {STAATTINEN, Ctl::Static, "Nimi", 7, 24, 80, 8, 0},
    {TUNNUS_NIMI, Ctl::Edit, "", 90, 22, 128, 12, TEKSTIKENTTA, 40},
    {STAATTINEN, Ctl::Static, "Matka", 7, 40, 80, 8, 0},
    {TUNNUS_MATKA, Ctl::Edit, "", 90, 38, 60, 12, TEKSTIKENTTA},
    {TUNNUS_METREINA, Ctl::CheckBox, "Matkat näytetään metreinä", 156, 39, 140, 10, VALINTA},
    {STAATTINEN, Ctl::Static, "Sarjan urheilumuoto", 7, 56, 80, 8, 0},
    {TUNNUS_LAJI, Ctl::ComboBox, "", 90, 54, 128, 160, LISTA},
    {STAATTINEN, Ctl::Static, "Urheilumuodon laji", 7, 72, 80, 8, 0},
    {TUNNUS_ALALAJI, Ctl::ComboBox, "", 90, 70, 128, 160, LISTA},
    {STAATTINEN, Ctl::Static, "Tyyli/laji/yms", 7, 88, 80, 8, 0},
    {TUNNUS_TYYLI, Ctl::Edit, "", 90, 86, 30, 12, TEKSTIKENTTA, 3},
    {STAATTINEN, Ctl::Static, "Lähtöpaikan tunnus", 130, 88, 70, 8, 0},
    {TUNNUS_LAHTOPAIKKA, Ctl::Edit, "", 202, 86, 16, 12, TEKSTIKENTTA, 1},
    {TUNNUS_MIEHET, Ctl::CheckBox, "Miehet saavat osallistua", 7, 104, 110, 10, VALINTA},
    {TUNNUS_NAISET, Ctl::CheckBox, "Naiset saavat osallistua", 130, 104, 110, 10, VALINTA},
    {TUNNUS_OMA_TARKKUUS, Ctl::CheckBox, "Oma ajanottotarkkuus", 7, 118, 90, 10, VALINTA},
    {TUNNUS_SEKUNTI, Ctl::Radio, "1 sek.", 100, 118, 40, 10, DWORD{BS_AUTORADIOBUTTON} | WS_GROUP | WS_TABSTOP},
    {TUNNUS_KYMMENYS, Ctl::Radio, "1/10", 142, 118, 36, 10, DWORD{BS_AUTORADIOBUTTON}},
    {TUNNUS_SADASOSA, Ctl::Radio, "1/100", 180, 118, 38, 10, DWORD{BS_AUTORADIOBUTTON}},
    {TUNNUS_TUHANNESOSA, Ctl::Radio, "1/1000", 220, 118, 42, 10, DWORD{BS_AUTORADIOBUTTON}},
    {TUNNUS_KOKONAISLUVUT, Ctl::CheckBox, "Lopputulospisteet näytetään kokonaislukuna", 7, 131, 200, 10,
     VALINTA | WS_GROUP},
    {TUNNUS_ARVOTTU, Ctl::CheckBox, "Sarja on arvottu tai lähtöjärjestys annettu", 7, 144, 240, 10, VALINTA},
    {STAATTINEN, Ctl::GroupBox, "Aikatarkistukset", 7, 158, 193, 68, 0},
    {TUNNUS_MAALIAJAT_TARKASTAMATTA, Ctl::CheckBox, "Loppuajan tarkistuksia ei tehdä", 13, 169, 140, 10, VALINTA},
    {TUNNUS_PARHAAT_TALTEEN, Ctl::CheckBox, "Päivitä, kun sarja valmis", 13, 181, 140, 10, VALINTA},
    {STAATTINEN, Ctl::Static, "Nopein aika", 13, 196, 46, 8, 0},
    {TUNNUS_NOPEIN, Ctl::Edit, "", 60, 194, 38, 12, TEKSTIKENTTA},
    {STAATTINEN, Ctl::Static, "Hitain aika", 103, 196, 46, 8, 0},
    {TUNNUS_HITAIN, Ctl::Edit, "", 150, 194, 38, 12, TEKSTIKENTTA},
    {STAATTINEN, Ctl::Static,
     "Sarjan ennusteajat tai valmiista sarjasta toteutuneet loppuajat, sekuntien tarkkuudella  hh.mm.ss", 13, 208,
     184, 16, 0},
    {STAATTINEN, Ctl::GroupBox, "Kilpailun aloituspäiväys", 204, 158, 94, 68, 0},
    {STAATTINEN, Ctl::Static, "Päivä", 212, 172, 30, 8, 0},
    {TUNNUS_PAIVA, Ctl::Edit, "", 248, 170, 28, 12, TEKSTIKENTTA | ES_NUMBER, 2},
    {STAATTINEN, Ctl::Static, "kuuk.", 212, 188, 30, 8, 0},
    {TUNNUS_KUUKAUSI, Ctl::Edit, "", 248, 186, 28, 12, TEKSTIKENTTA | ES_NUMBER, 2},
    {STAATTINEN, Ctl::Static, "Vuosi", 212, 204, 30, 8, 0},
    {TUNNUS_VUOSI, Ctl::Edit, "", 248, 202, 34, 12, TEKSTIKENTTA | ES_NUMBER, 4},
};


// This template stays private to the file, because the function that registers it is here as well.
const DlgTemplate tunnussivu = {TUNNUSSIVUN_POHJA, "Tunnus", 0, 0, SARJAN_SIVUN_LEVEYS, SARJAN_SIVUN_KORKEUS, SARJAN_SIVUN_TYYLI,
                                tunnussivun_kentat, static_cast<int>(std::size(tunnussivun_kentat))};

// The Popup row opens the menu and the End row closes it, so new commands go between the two.
// Separators have neither text nor id. The number in an Item row is the command id that reaches
// the program when the item is chosen, so it must match the handler. Many ids are above 32767 and
// have to be read as unsigned 16-bit values: 40519 taken as a signed short would become -25017.
const MenuResourceRow ominaisuusvalikon_rivit[] = {
    {MenuRow::Popup, "Ominaisuudet", 0, 0},
    {MenuRow::Item, "&Sarjan tiedot", 177, 0},
    {MenuRow::Item, "&Kilpailun perustiedot", 1090, 0},
    {MenuRow::Separator, nullptr, 0, 0},
    {MenuRow::Item, "&Lisää uusi sarja", 1071, 0},
    {MenuRow::Item, "Lisää &Viestisarja", 40014, 0},
    {MenuRow::Item, "Lisää &Parisprinttisarja", 40519, 0},
    {MenuRow::Item, "&Poista sarja", 238, 0},
    {MenuRow::Item, "&Nollaa sarja poistamalla kilpailijat", 40266, 0},
    {MenuRow::Item, "&Yhdistä tämä sarja toiseen sarjaan", 1213, 0},
    {MenuRow::Item, "Siirrä &Ilman kilpailijoita olevat viimeisiksi", 1295, 0},
    {MenuRow::Item, "Linkitä sarjan kilpailijat virtuaalisarjaan", 40097, 0},
    {MenuRow::Item, "Poista kaikkien sarjojen aikakontrolli&Rajat", 40415, 0},
    {MenuRow::Separator, nullptr, 0, 0},
    {MenuRow::Item, "&Aseta sarjat tähän järjestykseen", 40364, 0},
    {MenuRow::Item, "&Merkattujen sarjojen siirto tämän jälkeen", 40141, 0},
    {MenuRow::Separator, nullptr, 0, 0},
    {MenuRow::Item, "&Uusi sarake tähän", 40460, 0},
    {MenuRow::Item, "Poista klikattu sarake", 40461, 0},
    {MenuRow::Item, "Siirrä klikattua saraketta vasemmalle", 40103, 0},
    {MenuRow::Item, "Siirrä klikattua saraketta oikealle", 40104, 0},
    {MenuRow::Separator, nullptr, 0, 0},
    {MenuRow::Item, "&Tiedon monistus merkattuihin sarjoihin", 40505, 0},
    {MenuRow::End, nullptr, 0, 0},
};
// The first string is the menu's own name. It equals the caption in the Popup row, but the two are
// separate, so a new caption leaves this name as it is.
const MenuResource ominaisuusvalikko = {"Ominaisuudet", ominaisuusvalikon_rivit,
                                        static_cast<int>(std::size(ominaisuusvalikon_rivit))};

}  // namespace

// Registers twelve page templates and one menu. The objects are constants with static lifetime, so
// the addresses stay valid after the call returns.
void Rekisteroi_Ominaisuussivut() {
  RegisterDialogTemplate(&tunnussivu);
  // A page added to the sheet must be listed here too, or its template is not registered by this
  // function. The loop can deduce its list only if all entries have the same type, pointer to
  // const DlgTemplate, and the braced list is what needs the <initializer_list> header.
  for (const DlgTemplate* sivu :
       {&sarjan_lajipiirresivu, &sarjan_viestisivu, &sarjan_yhteistulossivu, &sarjan_maksusivu, &sarjan_valiaikasivu, &sarjan_ammuntasivu, &sarjan_ratasivu, &sarjan_lahtoaikasivu, &sarjan_kierrossivu, &sarjan_hirvenhiihtosivu, &sarjan_kenttalajisivu})
    RegisterDialogTemplate(sivu);
  // The menu is a different type from the pages, so it cannot join the list above and has its own
  // call.
  RegisterMenuResource(&ominaisuusvalikko);
}
