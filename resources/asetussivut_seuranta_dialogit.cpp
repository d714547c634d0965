// Templates of the settings pages ASETUS_SEURANTA and ASETUS_LOKISEURANTA.
#include <iterator>

#include "frame/asetusarkki.h"
#include "frame/asetussivut.h"
#include "frame/asetussivut_seuranta.h"

namespace {

// For texts and frames that code does not look up. The colour samples are static controls as well,
// but they have real ids because each must be told apart when it is drawn.
constexpr int STAATTINEN = -1;
// Both pages are children without a frame or caption of their own; the group boxes give them their
// structure.
constexpr DWORD SIVUN_TYYLI = WS_CHILD;
// Every control but a radio button ends the radio group before it.
constexpr DWORD TEKSTIKENTTA = DWORD{ES_AUTOHSCROLL} | WS_TABSTOP | WS_GROUP;
// Inherits WS_GROUP from the text field, so a number field placed right after radio buttons, such
// as SEURANTASIVU_MAALI_PAIVITYS, closes their group.
constexpr DWORD NUMEROKENTTA = TEKSTIKENTTA | ES_NUMBER;
// WS_GROUP makes each check box a group of its own: the arrow keys do not wander from one to the
// next, and Tab visits them one by one.
constexpr DWORD VALINTA = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP | WS_GROUP;
// Without CBS_SORT the items stay in the order they are added, so an index can stand for a
// position in the list that filled it.
constexpr DWORD LISTA = DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP | WS_GROUP;
// Only the first button of a group gets this style. On SEURANTASIVU_GIF it keeps the picture
// format apart from the choice of logos, flags or codes above it in the same frame.
constexpr DWORD RYHMAN_RADIO = DWORD{BS_AUTORADIOBUTTON} | WS_GROUP | WS_TABSTOP;
// Has neither WS_GROUP nor WS_TABSTOP: the button joins the group opened before it and is reached
// with the arrow keys.
constexpr DWORD RADIO = DWORD{BS_AUTORADIOBUTTON};
// No button kind is given, and zero means an ordinary push button. Adding BS_OWNERDRAW or another
// kind here would change the buttons of both pages.
constexpr DWORD PAINIKE = WS_TABSTOP | WS_GROUP;
// An owner-drawn static control paints nothing itself: its parent gets WM_DRAWITEM and draws the
// whole area. That is why the rows that use it have empty texts.
constexpr DWORD MALLI = SS_OWNERDRAW;
// A list for looking at, not for choosing: no LBS_NOTIFY, so selections are not reported, and no
// WS_TABSTOP, so Tab passes it by. The rows are drawn by the owner in one fixed height, while the
// list keeps their strings.
constexpr DWORD MALLILISTA = DWORD{LBS_OWNERDRAWFIXED} | LBS_HASSTRINGS | WS_VSCROLL | WS_GROUP;
// Nine digits: every number fits the setting it goes to.
constexpr int LUVUN_PITUUS = 9;

// The page holds four radio groups: forecast, accuracy, logos and picture format. The accuracy ids
// run from SEURANTASIVU_TARKKUUS_1 through the next two to SEURANTASIVU_TARKKUUS_1000, so + 2 is
// 1/100 s and those values must stay free. The three samples come in the order of their colour
// buttons, at y 168, 182 and 196; the last ends at 209, just inside the frame that ends at 126 +
// 84 = 210. The path fields set no length in their rows.
const DlgControl seurantasivun_kentat[] = {
    // Left: the lists and displays.
    {STAATTINEN, Ctl::GroupBox, "Lähtevien kilpailijoiden seuranta", 4, 2, 166, 36, 0},
    {STAATTINEN, Ctl::Static, "Kilpailija tulee listalle ", 10, 13, 76, 8, 0},
    {SEURANTASIVU_LAHTO_ODOTUS, Ctl::Edit, "", 86, 11, 20, 12, NUMEROKENTTA, LUVUN_PITUUS},
    {STAATTINEN, Ctl::Static, "sek. ennen lähtöä", 108, 13, 60, 17, 0},
    {STAATTINEN, Ctl::Static, "Päivitysväli, sek", 10, 26, 80, 8, 0},
    {SEURANTASIVU_LAHTO_PAIVITYS, Ctl::Edit, "", 90, 24, 24, 12, NUMEROKENTTA, LUVUN_PITUUS},

    {STAATTINEN, Ctl::GroupBox, "Maaliin tulleiden kilpailijoiden lista", 4, 40, 166, 44, 0},
    {SEURANTASIVU_MAALISEURA, Ctl::CheckBox, "Seuran nimi näkyy", 10, 50, 156, 10, VALINTA},
    {SEURANTASIVU_MAALIERITTELY, Ctl::CheckBox, "Erittely (sakot, tulossarja) näkyy", 10, 60, 156, 10, VALINTA},
    {STAATTINEN, Ctl::Static, "Urheilijamäärä", 10, 72, 80, 8, 0},
    {SEURANTASIVU_MAALI_PARHAAT, Ctl::Edit, "", 90, 70, 24, 12, NUMEROKENTTA, LUVUN_PITUUS},

    {STAATTINEN, Ctl::GroupBox, "Loppuajan näyttö", 4, 86, 166, 46, 0},
    {SEURANTASIVU_MAALILISTA, Ctl::CheckBox, "On käytössä", 10, 96, 156, 10, VALINTA},
    {SEURANTASIVU_ULKOINEN, Ctl::CheckBox, "Näyttö kopiodaan ulkoiselle laitteelle", 10, 106, 156, 10, VALINTA},
    {STAATTINEN, Ctl::Static, "Näyttöajan raamit (sek)", 10, 120, 80, 8, 0},
    {SEURANTASIVU_NAYTTO_MIN, Ctl::Edit, "", 90, 118, 24, 12, NUMEROKENTTA, LUVUN_PITUUS},
    {STAATTINEN, Ctl::Static, "<==>", 116, 120, 20, 8, 0},
    {SEURANTASIVU_NAYTTO_MAX, Ctl::Edit, "", 138, 118, 24, 12, NUMEROKENTTA, LUVUN_PITUUS},

    {STAATTINEN, Ctl::GroupBox, "Virtuaalisten loppuaikojen näyttö ja laskenta", 4, 134, 166, 46, 0},
    {SEURANTASIVU_ENNUSTE_EI, Ctl::Radio, "Ei ole", 10, 144, 40, 10, RYHMAN_RADIO},
    {SEURANTASIVU_ENNUSTE_KESKI, Ctl::Radio, "Keskinopeus", 56, 144, 64, 10, RADIO},
    {SEURANTASIVU_ENNUSTE_VIIMEINEN, Ctl::Radio, "Viimeinen nopeus", 10, 154, 100, 10, RADIO},
    {STAATTINEN, Ctl::Static, "Päivitysväli, sek", 10, 168, 80, 8, 0},
    {SEURANTASIVU_MAALI_PAIVITYS, Ctl::Edit, "", 90, 166, 24, 12, NUMEROKENTTA, LUVUN_PITUUS},

    {STAATTINEN, Ctl::GroupBox, "Seuranta tarkkuus", 4, 182, 166, 36, 0},
    {SEURANTASIVU_TARKKUUS_1, Ctl::Radio, "1/1 sek.", 10, 192, 70, 10, RYHMAN_RADIO},
    {SEURANTASIVU_TARKKUUS_1 + 1, Ctl::Radio, "1/10 sek.", 90, 192, 70, 10, RADIO},
    {SEURANTASIVU_TARKKUUS_1 + 2, Ctl::Radio, "1/100 sek.", 10, 204, 70, 10, RADIO},
    {SEURANTASIVU_TARKKUUS_1000, Ctl::Radio, "1/1000 sek.", 90, 204, 70, 10, RADIO},

    {STAATTINEN, Ctl::GroupBox, "Väliaikaseurannan lista", 4, 220, 332, 40, 0},
    {SEURANTASIVU_VALISEURA, Ctl::CheckBox, "Seuran nimi näkyy", 10, 230, 156, 10, VALINTA},
    {STAATTINEN, Ctl::Static, "Urheilijamäärä", 180, 232, 70, 8, 0},
    {SEURANTASIVU_VALI_PARHAAT, Ctl::Edit, "", 260, 230, 24, 12, NUMEROKENTTA, LUVUN_PITUUS},
    {SEURANTASIVU_REFAIKA, Ctl::CheckBox, "Näytössä käytetään erotuksia valittuun urheilijaan", 10, 246, 320, 10,
     VALINTA},

    // Right: logos and flags, and the colours.
    // The group's title is long: it wraps in a label of its own.
    {STAATTINEN, Ctl::GroupBox, "", 174, 2, 162, 122, 0},
    {STAATTINEN, Ctl::Static, "Logojen, lippukuvien URL ja kuvatiedostojen format", 180, 2, 150, 16, 0},
    {SEURANTASIVU_LOGOT, Ctl::Radio, "Logot linkkitiedostosta", 180, 18, 150, 10, RYHMAN_RADIO},
    {SEURANTASIVU_LIPUT, Ctl::Radio, "Maa/piirikoodin sijaan kuva", 180, 27, 150, 10, RADIO},
    {SEURANTASIVU_KOODIT, Ctl::Radio, "Maa/piirikoodi sellaisenaan", 180, 36, 150, 10, RADIO},
    {STAATTINEN, Ctl::Static, "Linkkitiedosto", 180, 46, 60, 8, 0},
    {SEURANTASIVU_LOGOTIEDOSTO, Ctl::Edit, "", 180, 56, 118, 12, TEKSTIKENTTA},
    {SEURANTASIVU_HAKU, Ctl::Button, "Haku..", 300, 55, 32, 14, PAINIKE},
    {STAATTINEN, Ctl::Static, "Avainkenttä", 180, 74, 50, 8, 0},
    {SEURANTASIVU_LOGOKENTTA, Ctl::ComboBox, "", 232, 72, 100, 100, LISTA},
    {STAATTINEN, Ctl::Static, "Kuvakansio tai osoite", 180, 88, 150, 8, 0},
    {SEURANTASIVU_KUVAKANSIO, Ctl::Edit, "", 180, 98, 152, 12, TEKSTIKENTTA},
    {SEURANTASIVU_GIF, Ctl::Radio, "GIF", 180, 112, 36, 10, RYHMAN_RADIO},
    {SEURANTASIVU_JPG, Ctl::Radio, "JPG", 220, 112, 36, 10, RADIO},
    {SEURANTASIVU_PNG, Ctl::Radio, "PNG", 260, 112, 36, 10, RADIO},

    {STAATTINEN, Ctl::GroupBox, "Seurannan värivalinnat", 174, 126, 162, 84, 0},
    {SEURANTASIVU_UUSIN, Ctl::Button, "Uusin", 180, 136, 48, 14, PAINIKE},
    {SEURANTASIVU_VALMIIT, Ctl::Button, "Valmiit", 232, 136, 48, 14, PAINIKE},
    {SEURANTASIVU_ENNUSTEVARI, Ctl::Button, "Ennuste", 284, 136, 48, 14, PAINIKE},
    {SEURANTASIVU_TAUSTA, Ctl::Button, "Valitse taustalle väri", 180, 152, 152, 14, PAINIKE},
    {SEURANTASIVU_MALLI_UUSIN, Ctl::Static, "", 180, 168, 152, 13, MALLI},
    {SEURANTASIVU_MALLI_VALMIS, Ctl::Static, "", 180, 182, 152, 13, MALLI},
    {SEURANTASIVU_MALLI_ENNUSTE, Ctl::Static, "", 180, 196, 152, 13, MALLI},
};

// Each kind of event has a check box and, on the same line, a button for its colour.
// LOKISIVU_JOUKKUEVAIKA is the exception: it is indented under the split times and has no button.
// Three buttons share the text "Vaihda taustaväri", so tell them apart by id, never by text. The
// height field is not ES_NUMBER, which leaves room for a minus sign: its six characters hold
// -12345. The & letters V, M and L differ, so each Alt key presses one button.
const DlgControl lokisivun_kentat[] = {
    {STAATTINEN, Ctl::GroupBox, "Yhteiset asetukset", 4, 2, 332, 46, 0},
    {STAATTINEN, Ctl::Static, "Kirjasinlaji", 10, 15, 44, 8, 0},
    {LOKISIVU_KIRJASINLAJI, Ctl::Edit, "", 56, 13, 130, 12, TEKSTIKENTTA},
    {STAATTINEN, Ctl::Static, "Korkeus", 194, 15, 32, 8, 0},
    {LOKISIVU_KORKEUS, Ctl::Edit, "", 228, 13, 30, 12, TEKSTIKENTTA, 6},
    {LOKISIVU_VAIHDA, Ctl::Button, "&Vaihda", 270, 12, 58, 14, PAINIKE},
    {LOKISIVU_SEURA, Ctl::CheckBox, "Urheilijan seuran nimi näkyy myös loki-tapahtumissa", 10, 32, 320, 10,
     VALINTA},

    {STAATTINEN, Ctl::GroupBox, "Tapahtumien näkyminen", 4, 50, 332, 118, 0},
    {LOKISIVU_MAALI, Ctl::CheckBox, "Maaliin tulot näytetään", 10, 62, 190, 10, VALINTA},
    {LOKISIVU_MAALIVARI, Ctl::Button, "Vaihda &maalin tausta", 228, 60, 100, 14, PAINIKE},
    {LOKISIVU_VAIKA, Ctl::CheckBox, "Väliajat näytetään", 10, 78, 190, 10, VALINTA},
    {LOKISIVU_VALIAIKAVARI, Ctl::Button, "Vaihda taustaväri", 228, 76, 100, 14, PAINIKE},
    {LOKISIVU_JOUKKUEVAIKA, Ctl::CheckBox, "Viestijoukkueiden väliajat", 22, 90, 178, 10, VALINTA},
    {LOKISIVU_STARTTI, Ctl::CheckBox, "Lähdöt näytetään", 10, 104, 190, 10, VALINTA},
    {LOKISIVU_LAHTOVARI, Ctl::Button, "Vaihda &lähdön tausta", 228, 102, 100, 14, PAINIKE},
    {LOKISIVU_SAKKO, Ctl::CheckBox, "Sakkotapahtumat näytetään", 10, 120, 190, 10, VALINTA},
    {LOKISIVU_SAKKOVARI, Ctl::Button, "Vaihda taustaväri", 228, 118, 100, 14, PAINIKE},
    {LOKISIVU_POLLAUS, Ctl::CheckBox, "Lukijoiden kyselyt, stream outputit", 10, 136, 190, 10, VALINTA},
    {LOKISIVU_POLLAUSVARI, Ctl::Button, "Vaihda pollausväri", 228, 134, 100, 14, PAINIKE},
    {LOKISIVU_MUU, Ctl::CheckBox, "Muut muutokset näytetään", 10, 152, 190, 10, VALINTA},
    {LOKISIVU_MUUVARI, Ctl::Button, "Vaihda taustaväri", 228, 150, 100, 14, PAINIKE},

    {STAATTINEN, Ctl::GroupBox, "Esimerkki-ikkuna", 4, 170, 332, 88, 0},
    {LOKISIVU_MALLI, Ctl::ListBox, "", 10, 182, 320, 72, MALLILISTA},
};

// Both pages take the shared size, so their contents must fit it: the first reaches down to 220 +
// 40 = 260 and the second to 170 + 88 = 258, both 336 wide. Moving a frame below that means
// changing the size for the other settings pages too.
const DlgTemplate sivut[] = {
    {"ASETUS_SEURANTA", "Seuranta", 0, 0, ASETUSSIVUN_LEVEYS, ASETUSSIVUN_KORKEUS, SIVUN_TYYLI, seurantasivun_kentat,
     static_cast<int>(std::size(seurantasivun_kentat))},
    {"ASETUS_LOKISEURANTA", "Loki-ikkuna", 0, 0, ASETUSSIVUN_LEVEYS, ASETUSSIVUN_KORKEUS, SIVUN_TYYLI,
     lokisivun_kentat, static_cast<int>(std::size(lokisivun_kentat))},
};

}  // namespace

// The one function here with external linkage. It has to run before either page can be found by
// its name among the registered templates.
void Rekisteroi_Seuranta_asetussivut() {
  // Hands over pointers into the array, so sivut must keep static storage; a local array would
  // leave them dangling on return. The reference in the loop is what makes &sivu the element
  // itself.
  for (const DlgTemplate& sivu : sivut) RegisterDialogTemplate(&sivu);
}
