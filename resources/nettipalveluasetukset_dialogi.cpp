// Dialog template WEBSERVICE_PARAM: the settings of one web-service port.
#include <iterator>

#include "devices/nettipalveluasetukset.h"
#include "platform/dialog.h"

namespace {

// Lays out the settings page of one web-service port and registers it. The left column holds the
// rules for event times and the handling choices, the right column the state and limits of the
// service, and the bottom the query text with the closing buttons. Values travel between the page
// and the settings through the WSP_ ids; the table itself neither converts nor checks them.
constexpr int STAATTINEN = -1;
constexpr DWORD TYYLI = DWORD{WS_POPUP} | WS_CAPTION | WS_SYSMENU;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// Used only for the polling interval. The other input fields have plain KENTTA, so a minus sign, a
// decimal point or any other text can be typed, and the code that reads them must handle it.
constexpr DWORD LUKU = KENTTA | ES_NUMBER;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD VALINTA = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
// Carries no WS_GROUP, because only the first button of a radio group may have it; the table adds
// it there.
constexpr DWORD RADIO = DWORD{BS_AUTORADIOBUTTON} | WS_TABSTOP;
constexpr DWORD LISTA = DWORD{WS_VSCROLL} | WS_BORDER | WS_TABSTOP | LBS_NOTIFY;

// Units differ from field to field and are told only by the labels: 50 in the duplicate limit
// means half a second, 50 in the shortest gap between points means 50 seconds, and 50 in the
// polling time means 50 milliseconds. WS_GROUP on WSP_SAANNOT opens the radio pair, and WS_GROUP
// on WSP_LUKUAIKA ends it, so the check boxes stay outside. Labels 18 units high leave room for
// the text to wrap onto a second line. The read-only fields keep WS_TABSTOP, so long texts can be
// scrolled and copied from the keyboard.
const DlgControl kentat[] = {
    // Left: the event times and filters.
    {STAATTINEN, Ctl::Static, "Aikaan lisättävä vakio", 7, 5, 200, 18, 0},
    {WSP_OFFSET, Ctl::Edit, "", 210, 7, 60, 13, KENTTA, 15},
    {STAATTINEN, Ctl::Static, "Tapahtuman aika saa poiketa PC:n ajasta enintään (sekunteja)", 7, 25, 200, 18, 0},
    {WSP_LIMIT, Ctl::Edit, "", 210, 27, 60, 13, KENTTA, 9},
    {STAATTINEN, Ctl::Static, "Tupla-aikojen (kenno, lähtöviiksi) poistoraja (sekunnin sadasosina)", 7, 45, 200, 18, 0},
    {WSP_TUPLAESTO, Ctl::Edit, "", 210, 47, 60, 13, KENTTA, 9},
    {STAATTINEN, Ctl::Static, "Lähdön, väliaikapisteiden ja maalin välinen lyhin aikaero (täydet sekunnit)", 7, 65, 200, 18, 0},
    {WSP_ERIAJAT, Ctl::Edit, "", 210, 67, 60, 13, KENTTA, 9},
    {STAATTINEN, Ctl::Static, "Tapahtuma-ajan tunnus (aikakanava)", 7, 85, 200, 18, 0},
    {WSP_KANAVA, Ctl::Edit, "", 210, 87, 60, 13, KENTTA, 15},
    {WSP_VAKIOKANAVA, Ctl::CheckBox, "Käytä tätä aikakanavaa, ei POST-CODEA", 7, 105, 263, 12, VALINTA},
    {WSP_SAANNOT, Ctl::Radio, "Käsittelysäännöillä", 7, 120, 120, 12, RADIO | WS_GROUP},
    {WSP_ROSKIIN, Ctl::Radio, "Roskiin", 130, 120, 120, 12, RADIO},
    {WSP_LUKUAIKA, Ctl::CheckBox, "Tunnistinluvun aika käytetään", 7, 135, 263, 12, VALINTA | WS_GROUP},
    {WSP_NRONKAYTTO, Ctl::CheckBox, "Laitteella saatua ID-tietoa käytetään", 7, 149, 263, 12, VALINTA},
    {WSP_AUTOMATCH, Ctl::CheckBox, "Hyväksy aika automaattisesti(automatch)", 7, 163, 263, 12, VALINTA},
    {WSP_AUTOVALI, Ctl::CheckBox, "Näytä kirjatut väli- ja kierrosajat ruudulla", 7, 177, 263, 12, VALINTA},
    {WSP_AUTOMAALI, Ctl::CheckBox, "Näytä automaattisesti kirjatut loppuajat", 7, 191, 263, 12, VALINTA},
    {WSP_AJOKIELTO, Ctl::CheckBox, "Laitteessa on päällä ajokielto", 7, 205, 263, 12, VALINTA},
    {WSP_NAYTAKAIKKI, Ctl::CheckBox, "Ilmoita yhteysmuutoksista", 7, 219, 263, 12, VALINTA},
    {WSP_KELLOLOKI, Ctl::CheckBox, "Laitteen tapahtumista tehdään loki", 7, 233, 263, 12, VALINTA},
    {STAATTINEN, Ctl::Static, "Web-kyselyjen välinen odotteluaika (polling time, ms)", 7, 251, 200, 10, 0},
    {WSP_POLLING, Ctl::Edit, "", 210, 249, 60, 13, LUKU, 7},
    // Right: the service.
    {STAATTINEN, Ctl::Static, "Viimeinen tapahtuman numero", 285, 5, 130, 18, 0},
    {WSP_NUMERO, Ctl::Edit, "", 420, 7, 70, 13, KENTTA, 10},
    {STAATTINEN, Ctl::Static, "Viimeinen tapahtuman aikaleima", 285, 25, 130, 18, 0},
    {WSP_AIKALEIMA, Ctl::Edit, "", 420, 27, 70, 13, KENTTA, 12},
    {STAATTINEN, Ctl::Static, "Aikaisin aika, joka käsitellään, sekunteina", 285, 45, 130, 18, 0},
    {WSP_AIKAISIN, Ctl::Edit, "", 420, 47, 70, 13, KENTTA, 12},
    {STAATTINEN, Ctl::Static, "Viimeisin aika, joka käsitellään, sekunteina", 285, 65, 130, 18, 0},
    {WSP_MYOHAISIN, Ctl::Edit, "", 420, 67, 70, 13, KENTTA, 12},
    {STAATTINEN, Ctl::Static, "Aikaero web-palvelun aikaan", 285, 85, 130, 18, 0},
    {WSP_AIKAERO, Ctl::Edit, "", 420, 87, 70, 13, KENTTA, 15},
    {STAATTINEN, Ctl::Static, "Laitteen sarjanumero(StationAlias)", 285, 105, 130, 18, 0},
    {WSP_TUNNUS, Ctl::Edit, "", 420, 107, 70, 13, KENTTA, 12},
    {STAATTINEN, Ctl::Static, "Lukijoita koodeineen ja tapahtumanumeroineen", 285, 125, 205, 10, 0},
    {WSP_LUKIJAT, Ctl::ListBox, "", 285, 137, 205, 72, LISTA},
    {STAATTINEN, Ctl::Static, "Viimeisen statussanoman aikaleima", 285, 212, 110, 18, 0},
    {WSP_STATUSAIKA, Ctl::Edit, "", 400, 214, 90, 13, KENTTA | ES_READONLY, 31},
    {STAATTINEN, Ctl::Static, "Kisan pitopäivä:", 285, 232, 130, 10, 0},
    {WSP_PAIVA, Ctl::Edit, "", 420, 230, 70, 13, KENTTA | ES_READONLY, 10},
    // Bottom: the query.
    {WSP_TAYTETTY, Ctl::Edit, "", 7, 272, 483, 13, KENTTA | ES_READONLY},
    {STAATTINEN, Ctl::Static, "Kyselyn merkkijonon maski ( $DEVID$/$LAST$/..)", 7, 290, 200, 10, 0},
    {WSP_KYSELY, Ctl::Edit, "", 7, 302, 483, 13, KENTTA, 127},
    {WSP_HYVAKSY, Ctl::Button, "&Hyväksy ja poistu", 7, 323, 100, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {WSP_POISTU, Ctl::Button, "&Poistu", 115, 323, 70, 14, NAPPI},
    {WSP_ALKUTILANNE, Ctl::Button, "&Alkutilanne", 420, 323, 70, 14, NAPPI},
};

// Both columns and the query fields end at or before x = 490 and the buttons at y = 337, leaving 7
// units of margin. The short names sivu and kentat do not clash with other sources because the
// unnamed namespace keeps them local.
const DlgTemplate sivu = {"WEBSERVICE_PARAM", "(108) Käytettävän nettipalvelun parametrit", 0, 0, 497, 344, TYYLI,
                          kentat, static_cast<int>(std::size(kentat))};

}  // namespace

void Rekisteroi_Nettipalvelusivu() { RegisterDialogTemplate(&sivu); }
