// The national results archive XML and the season statistics line.
#include <iterator>

#include "federation/shl_kansi.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "resources/tuontipohjat.h"

namespace {

// Lays out the dialog that collects the race details, classification, content options and time
// precision for exporting results to an XML archive. The classes are chosen through two buttons,
// one for ticking them and one for giving their order, after which the file can be made or a line
// added to the season statistics. The rows end up in shl_kansi_pohja as its control list. Option
// boxes have ids counted from SHL_VALINTA, the other active controls ids of their own.
constexpr int STAATTINEN = -1;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
// Carries no WS_GROUP; the first precision button adds it, and SHL_VALITSE_RUUDUT closes the set
// with its own.
constexpr DWORD RADIO = DWORD{BS_AUTORADIOBUTTON} | WS_TABSTOP;

// The offset from SHL_VALINTA identifies an option, not its place: the third column runs 10, 12,
// 11, 13 and offset 7 has no box, so a loop from 0 to 14 must cope with the gap. Only one
// classification box is a row here; further ones have to be created by code inside the frame.
// Enter in a text field starts SHL_TEE_XML, the default button. SHL_POISTU is owner-drawn and
// stays blank unless the dialog paints it, and Esc goes to IDCANCEL, not to it. ES_NUMBER accepts
// 45 as a day, so the date needs its own check.
const DlgControl ohjaimet[] = {
    {STAATTINEN, Ctl::Static, "Kausi", 7, 9, 60, 9, 0},
    {SHL_KAUSI, Ctl::Edit, "", 70, 7, 50, 13, KENTTA, 20},
    {STAATTINEN, Ctl::Static, "Kalenterinumero", 7, 25, 60, 9, 0},
    {SHL_KALENTERINUMERO, Ctl::Edit, "", 70, 23, 50, 13, KENTTA, 8},
    {STAATTINEN, Ctl::Static, "Kisan nimi", 7, 41, 60, 9, 0},
    {SHL_NIMI, Ctl::Edit, "", 70, 39, 170, 13, KENTTA, 40},
    {STAATTINEN, Ctl::Static, "Paikkakunta", 7, 57, 60, 9, 0},
    {SHL_PAIKKA, Ctl::Edit, "", 70, 55, 110, 13, KENTTA, 60},
    {STAATTINEN, Ctl::Static, "Päiväys", 7, 73, 60, 9, 0},
    {SHL_PAIVA, Ctl::Edit, "", 70, 71, 20, 13, KENTTA | ES_NUMBER, 2},
    {SHL_KUUKAUSI, Ctl::Edit, "", 94, 71, 20, 13, KENTTA | ES_NUMBER, 2},
    {SHL_VUOSI, Ctl::Edit, "", 118, 71, 30, 13, KENTTA | ES_NUMBER, 4},
    {STAATTINEN, Ctl::Static, "Laji", 7, 89, 60, 9, 0},
    {SHL_LAJI, Ctl::ComboBox, "", 70, 87, 110, 90, DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP},
    // Room for four columns of six classification boxes.
    {STAATTINEN, Ctl::GroupBox, "Luokitus", 250, 3, 303, 100, 0},
    {SHL_LUOKITUS, Ctl::CheckBox, "", 256, 14, 70, 11, RUUTU},
    {STAATTINEN, Ctl::GroupBox, "Valinnat", 7, 106, 546, 80, 0},
    {SHL_VALINTA + 0, Ctl::CheckBox, "Sijaluku uusitaan", 13, 117, 110, 11, RUUTU},
    {SHL_VALINTA + 1, Ctl::CheckBox, "Lähtönumero", 13, 130, 110, 11, RUUTU},
    {SHL_VALINTA + 2, Ctl::CheckBox, "Ranking-pisteet", 13, 143, 110, 11, RUUTU},
    {SHL_VALINTA + 3, Ctl::CheckBox, "FIS-pisteet", 13, 156, 110, 11, RUUTU},
    {SHL_VALINTA + 4, Ctl::CheckBox, "Sijoituspisteet", 13, 169, 110, 11, RUUTU},
    {SHL_VALINTA + 5, Ctl::CheckBox, "Sakkoerittely", 128, 117, 110, 11, RUUTU},
    {SHL_VALINTA + 6, Ctl::CheckBox, "Väliajat", 128, 130, 110, 11, RUUTU},
    {SHL_VALINTA + 8, Ctl::CheckBox, "&Kokoonpanot viestistä", 128, 143, 110, 11, RUUTU},
    {SHL_VALINTA + 9, Ctl::CheckBox, "Koontitulos eräsarjoista", 128, 156, 110, 11, RUUTU},
    {SHL_VALINTA + 14, Ctl::CheckBox, "&Osatulokset", 128, 169, 110, 11, RUUTU},
    {SHL_VALINTA + 10, Ctl::CheckBox, "Ei DNS", 243, 117, 110, 11, RUUTU},
    {SHL_VALINTA + 12, Ctl::CheckBox, "&Ei DNF", 243, 130, 110, 11, RUUTU},
    {SHL_VALINTA + 11, Ctl::CheckBox, "&SporttiID pitää olla", 243, 143, 110, 11, RUUTU},
    {SHL_VALINTA + 13, Ctl::CheckBox, "Tiedosto auki", 243, 156, 110, 11, RUUTU},
    {SHL_TARKKUUS_SEK, Ctl::Radio, "1/1 sek.", 370, 117, 60, 11, RADIO | WS_GROUP},
    {SHL_TARKKUUS_10, Ctl::Radio, "1/10 ", 370, 130, 60, 11, RADIO},
    {SHL_TARKKUUS_100, Ctl::Radio, "1/100", 370, 143, 60, 11, RADIO},
    {SHL_VALITSE_RUUDUT, Ctl::Button, "Valitse sarjat rastimalla, tulostus kilpailujärjestyksesä", 7, 192, 230, 14,
     NAPPI | WS_GROUP},
    {SHL_VALITSE_LISTA, Ctl::Button, "Anna sarjojen tulostusjärjestys, listavalinta", 250, 192, 230, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Tiedosto", 7, 214, 40, 9, 0},
    {SHL_TIEDOSTO, Ctl::Edit, "", 50, 212, 503, 13, KENTTA},
    {SHL_TALLENNA, Ctl::Button, "&Tallenna muutokset", 7, 232, 80, 14, NAPPI},
    {SHL_TEE_XML, Ctl::Button, "Tee &XML", 95, 232, 70, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {SHL_KAUSITILASTO, Ctl::Button, "Lisää kausitilastoon", 173, 232, 80, 14, NAPPI},
    {IDCANCEL, Ctl::Button, "&Peruuta", 403, 232, 70, 14, NAPPI},
    {SHL_POISTU, Ctl::Button, "&Exit", 483, 232, 70, 14, DWORD{BS_OWNERDRAW} | WS_TABSTOP},
    {SHL_TILA, Ctl::Static, "", 7, 252, 546, 9, 0},
};

}  // namespace

// The file field, the frames and the button row share the right edge 553 (50 + 503, 7 + 546, 483 +
// 70), leaving a margin of 7 in the width 560.
const DlgTemplate shl_kansi_pohja = {"SHL_KANSI", "(82) Maastohiihdon tulosten XML-arkistoon vienti", 0, 0, 560, 266,
                                     TUONTIDIALOGIN_TYYLI, ohjaimet, static_cast<int>(std::size(ohjaimet))};
