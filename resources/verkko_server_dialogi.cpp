// Dialog template of the server role VERKKO_SERVER.
#include <iterator>

#include "racedata/salasanat.h"
#include "network/palvelin.h"
#include "platform/dialog.h"

namespace {

// Id shared by the labels. A lookup by id cannot tell them apart, so a label whose text must
// change at run time needs an id of its own.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD RASTI = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
constexpr DWORD LISTA = DWORD{WS_BORDER} | WS_VSCROLL | WS_TABSTOP;

const DlgControl palvelin_kentat[] = {
    {STAATTINEN, Ctl::Static, "Koneen nimi", 7, 9, 60, 10, 0},
    {PALVELIN_NIMI, Ctl::Edit, "", 70, 7, 130, 13, DWORD{ES_AUTOHSCROLL} | ES_READONLY | WS_BORDER},
    {STAATTINEN, Ctl::Static, "Omat osoitteet", 7, 25, 60, 10, 0},
    {PALVELIN_OSOITTEET, Ctl::ListBox, "", 70, 24, 130, 40, LISTA},
    {STAATTINEN, Ctl::Static, "Portti", 7, 72, 60, 10, 0},
    {PALVELIN_PORTTI, Ctl::Edit, "", 70, 70, 40, 13, DWORD{ES_AUTOHSCROLL} | ES_NUMBER | WS_BORDER | WS_TABSTOP, 5},
    {PALVELIN_ALOITA, Ctl::Button, "&Aloita vastaanottaminen", 7, 90, 110, 16, NAPPI},
    {PALVELIN_PYSAYTA, Ctl::Button, "&Pysäytä", 122, 90, 78, 16, NAPPI},
    {PALVELIN_LOKI, Ctl::CheckBox, "&Tee vastaanottolokia", 7, 114, 193, 10, RASTI},
    {PALVELIN_KELLOAIKA, Ctl::CheckBox, "&Hyväksy kelloaikamuutos", 7, 127, 193, 10, RASTI},
    {PALVELIN_KUITTAUS, Ctl::CheckBox, "Vaadi kuittaus (erikoistapaus)", 7, 140, 193, 10, RASTI},
    {PALVELIN_SEURANTA, Ctl::CheckBox, "Ilmoita yhteysmuutoksista", 7, 153, 193, 10, RASTI},
    {STAATTINEN, Ctl::Static, "Saapuvat yhteydet", 210, 9, 110, 10, 0},
    {PALVELIN_YHTEYDET, Ctl::ListBox, "", 210, 24, 110, 112, LISTA},
    {PALVELIN_UUDISTA, Ctl::Button, "&Uudista lista", 210, 140, 110, 16, NAPPI},
    {STAATTINEN, Ctl::Static, "Verkkoavain", 7, 171, 60, 10, 0},
    {VERKKOAVAIN_KENTTA, Ctl::Edit, "", 70, 169, 130, 13,
     DWORD{ES_AUTOHSCROLL} | ES_PASSWORD | WS_BORDER | WS_TABSTOP, SALASANA_ENINTAAN},
    {STAATTINEN, Ctl::Static, "Molemmissa koneissa on oltava sama verkkoavain (tyhjä: ei avainta)", 7, 185, 313, 10,
     0},
    {PALVELIN_TALLENNA, Ctl::Button, "&INI-talletus", 7, 200, 70, 16, NAPPI},
    {PALVELIN_SULJE, Ctl::Button, "&Sulje", 250, 200, 70, 16, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
};

// A margin of 8 units is kept: the right column ends at 210 + 110 = 320 of 328, the bottom buttons
// at 200 + 16 = 216 of 224. The count comes from the array, so a new entry needs no other change.
const DlgTemplate palvelin = {"VERKKO_SERVER",
                              "(38) Palvelin - Tiedon vastaanottaja",
                              0,
                              0,
                              328,
                              224,
                              DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                              palvelin_kentat,
                              static_cast<int>(std::size(palvelin_kentat))};

}  // namespace

// Hands over the template's address. The template and its control table have static storage, so
// the pointer stays valid until the program ends.
void Rekisteroi_Palvelindialogi() { RegisterDialogTemplate(&palvelin); }
