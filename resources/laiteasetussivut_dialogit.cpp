// Dialog templates of a device port's settings pages: KELLOLAITE_PARAMETRIT
// (timing clocks) and TUNNISTINLAITE_PARAMETRIT (tag readers).
#include <iterator>

#include "devices/laiteasetussivut.h"
#include "platform/dialog.h"
#include "platform/prompt.h"

namespace {

// Lays out two closely related settings pages as constant tables and registers both templates in
// one call. The pages share the column and row constants below and most of their LAITESIVU_ ids,
// so a value such as the offset is found under the same id on either page. A few ids exist on one
// page only, and code serving both has to allow for a control that is not there. Each table feeds
// its own template, which carries the name by which the page is asked for.
constexpr int STAATTINEN = -1;
// DWORD{...} makes the whole OR chain unsigned from its first operand, and the braces reject a
// constant that would not fit.
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
// The default button is the one Enter presses while no other push button has the focus. A dialog
// should hold just one, and here it is the accept button of each page.
constexpr DWORD OLETUSNAPPI = DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP;
// The LAN box adds WS_DISABLED to this, so it starts greyed out and takes no clicks unless code
// enables it.
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
// Auto radio buttons clear the others of their group, and a group runs from one WS_GROUP control
// to the next. WS_TABSTOP is left out here and added just to the first button of a group: Tab
// enters the group there, and the arrow keys move inside it.
constexpr DWORD RADIO = DWORD{BS_AUTORADIOBUTTON};
// The fields are 45 units wide or less, so ES_AUTOHSCROLL is needed for longer text, such as the
// name, to be typed in full.
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// A group box only draws a frame and a caption. It does not make its radio buttons a group;
// WS_GROUP in the rows does that.
constexpr DWORD ALUE = DWORD{BS_GROUPBOX};
// WS_VISIBLE is absent: a modal call shows the dialog by itself, whereas one made modeless would
// stay hidden until it is shown explicitly.
constexpr DWORD DIALOGI = DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// Columns and rows (dialog units).
constexpr short VASEN = 7;
// Labels start at 7 and are 215 wide, so they end at 222, 3 units before the fields. A longer
// label needs this column moved, or it runs under the field.
constexpr short KENTTA_X = 225;
// The fields end at 225 + 45 = 270, which leaves a gap of 10. The right column is 240 wide and
// ends at 520, 7 short of the dialog's width of 527, so a change here must be matched in both
// templates.
constexpr short OIKEA = 280;
// Row n puts its label at 9 + n * RIVI and its field at 7 + n * RIVI, the 2 units lining the text
// up with the taller field. For row 3 that gives 51 and 49. Fields are 12 high, so 2 units stay
// free between rows; a smaller step than 12 would make them overlap.
constexpr short RIVI = 14;

// The left column counts in rows, the right one uses plain coordinates, so RIVI moves only the
// left. WS_GROUP stands on the first radio button of each pair and again on the channel label
// after them, which closes the second group. The column number's label has an id of its own
// instead of -1, so code can reach it together with its field. LAITESIVU_AUTOMATCH is indented by
// 12 beneath the ID box. LAITESIVU_ID and LAITESIVU_NETTO occur on this page only.
const DlgControl kellolaite_kentat[] = {
    {STAATTINEN, Ctl::Static, "Tilarivillä näkyvä nimi", VASEN, 9, 215, 9, 0},
    {LAITESIVU_NIMI, Ctl::Edit, "", KENTTA_X, 7, 45, 12, KENTTA, 31},
    {LAITESIVU_LAN, Ctl::CheckBox, "Laite voi kayttää LAN-yhteyttä", VASEN, 7 + RIVI, 200, 10, RUUTU | WS_DISABLED},
    {STAATTINEN, Ctl::Static, "Aikaan lisättävä vakio", VASEN, 9 + 2 * RIVI, 215, 9, 0},
    {LAITESIVU_OFFSET, Ctl::Edit, "", KENTTA_X, 7 + 2 * RIVI, 45, 12, KENTTA, 16},
    {STAATTINEN, Ctl::Static, "Sallittu aikaero PC:n aikaan (sekunteja)", VASEN, 9 + 3 * RIVI, 215, 9, 0},
    {LAITESIVU_LIMIT, Ctl::Edit, "", KENTTA_X, 7 + 3 * RIVI, 45, 12, KENTTA, 9},
    {STAATTINEN, Ctl::Static, "Ajan tulkinta eri ajaksi (sekunteja)", VASEN, 9 + 4 * RIVI, 215, 9, 0},
    {LAITESIVU_ERIAJAT, Ctl::Edit, "", KENTTA_X, 7 + 4 * RIVI, 45, 12, KENTTA, 9},
    {STAATTINEN, Ctl::Static, "Tupla-aikojen (kenno, lähtöviiksi) poistoraja (millisekunteja)", VASEN, 9 + 5 * RIVI, 215,
     9, 0},
    {LAITESIVU_TUPLAESTO, Ctl::Edit, "", KENTTA_X, 7 + 5 * RIVI, 45, 12, KENTTA, 9},
    {STAATTINEN, Ctl::Static, "Kyselyjen välinen Polling Time (millisekunteina)", VASEN, 9 + 6 * RIVI, 215, 9, 0},
    {LAITESIVU_POLLING, Ctl::Edit, "", KENTTA_X, 7 + 6 * RIVI, 45, 12, KENTTA, 9},
    {LAITESIVU_SARAKE_OTSIKKO, Ctl::Static, "Aikakanavan tunnus on sarakkeella", VASEN, 9 + 7 * RIVI, 215, 9, 0},
    {LAITESIVU_SARAKE, Ctl::Edit, "", KENTTA_X, 7 + 7 * RIVI, 45, 12, KENTTA, 4},
    {LAITESIVU_AJOKIELTO, Ctl::CheckBox, "Laitteessa on päällä ajokielto", VASEN, 9 + 8 * RIVI, 200, 10, RUUTU},
    {LAITESIVU_NAYTAKAIKKI, Ctl::CheckBox, "Ilmoita yhteysmuutoksista", VASEN, 9 + 9 * RIVI, 200, 10, RUUTU},
    {LAITESIVU_AUTOVALI, Ctl::CheckBox, "Näytä kirjatut väli- ja kierrosajat ruudulla", VASEN, 9 + 10 * RIVI, 200, 10, RUUTU},
    {LAITESIVU_AUTOMAALI, Ctl::CheckBox, "Näytä automaattisesti kirjatut loppuajat", VASEN, 9 + 11 * RIVI, 200, 10, RUUTU},
    {LAITESIVU_KELLOLOKI, Ctl::CheckBox, "Laitteen tapahtumista tehdään loki", VASEN, 9 + 12 * RIVI, 200, 10, RUUTU},
    {LAITESIVU_PORTTI, Ctl::CheckBox, "Aika, kun lähtöportin tila vaihtuu 0=>1", VASEN, 9 + 13 * RIVI, 200, 10, RUUTU},
    {LAITESIVU_ID, Ctl::CheckBox, "Laitteen antamaa ID-tietoa käytetään", VASEN, 9 + 14 * RIVI, 200, 10, RUUTU},
    {LAITESIVU_AUTOMATCH, Ctl::CheckBox, "Aika hyväksytään autom.(AUTOMATCH)", VASEN + 12, 9 + 15 * RIVI, 190, 10, RUUTU},

    {STAATTINEN, Ctl::GroupBox, "", OIKEA, 4, 240, 40, ALUE},
    {LAITESIVU_LAITTEEN_AIKA, Ctl::Radio, "Kellon aikaleima", OIKEA + 8, 16, 220, 10, RADIO | WS_GROUP | WS_TABSTOP},
    {LAITESIVU_PC_AIKA, Ctl::Radio, "Kisa-aika (PC)", OIKEA + 8, 28, 220, 10, RADIO},
    {STAATTINEN, Ctl::GroupBox, "Hylätyt ja oudot aikatapahtumat", OIKEA, 48, 240, 40, ALUE},
    {LAITESIVU_SAANNOILLA, Ctl::Radio, "Käsitellään säännöillä", OIKEA + 8, 60, 220, 10, RADIO | WS_GROUP | WS_TABSTOP},
    {LAITESIVU_ROSKIIN, Ctl::Radio, "Roskiin", OIKEA + 8, 72, 220, 10, RADIO},
    {STAATTINEN, Ctl::Static, "Normaali aikakanava", OIKEA, 96, 80, 9, WS_GROUP},
    {LAITESIVU_VAKIOKANAVA, Ctl::Edit, "", OIKEA + 85, 94, 16, 12, KENTTA, 1},
    {STAATTINEN, Ctl::Static, "Lähtö", OIKEA + 108, 96, 24, 9, 0},
    {LAITESIVU_LAHTOKANAVA, Ctl::Edit, "", OIKEA + 132, 94, 16, 12, KENTTA, 1},
    {STAATTINEN, Ctl::Static, "Maali", OIKEA + 156, 96, 24, 9, 0},
    {LAITESIVU_MAALIKANAVA, Ctl::Edit, "", OIKEA + 180, 94, 16, 12, KENTTA, 1},
    {LAITESIVU_KAYTA_KANAVIA, Ctl::CheckBox, "Käytä ylläolevia kanavatunnuksia", OIKEA, 112, 240, 10, RUUTU},
    {LAITESIVU_JUOKSEVA, Ctl::CheckBox, "Näytetäänkö juoksevaa aikaa", OIKEA, 126, 240, 10, RUUTU},
    {LAITESIVU_NETTO, Ctl::CheckBox, "Käsitelläänkö nettoajat(Omega, Alge S4)", OIKEA, 140, 240, 10, RUUTU},
    {LAITESIVU_CRC, Ctl::CheckBox, "Sanoman tarkistusmerkin (CRC) laskenta", OIKEA, 154, 240, 10, RUUTU},
    {LAITESIVU_ASETA_AIKA, Ctl::CheckBox, "Laite asetetaan kisa-aikaan automaattisesti", OIKEA, 168, 240, 10, RUUTU},
    {LAITESIVU_AIKAKOODIT, Ctl::Button, "Muuta aikakanavataulukkoa", OIKEA, 186, 240, 14, NAPPI},
    {LAITESIVU_OLETUKSET, Ctl::Button, "Palauta oletusasetukset", OIKEA, 204, 240, 14, NAPPI},
    {LAITESIVU_HYVAKSY, Ctl::Button, "&Hyväksy ja poistu", OIKEA, 226, 118, 14, OLETUSNAPPI},
    {LAITESIVU_POISTU, Ctl::Button, "&Poistu", OIKEA + 122, 226, 118, 14, NAPPI},
};

// The height follows from the right column: its last buttons start at 226 and are 14 high, ending
// at 240, 8 above the bottom edge at 248. The left column ends sooner, with row 15 at 219 to 229.
const DlgTemplate kellolaite = {"KELLOLAITE_PARAMETRIT", "(85) Ulkoisen laitteen ominaisuudet ja käyttö", 0, 0, 527, 248,
                                DIALOGI, kellolaite_kentat, static_cast<int>(std::size(kellolaite_kentat))};

// Rows 0 to 12 on the left match the clock page one for one, so a change to a shared setting
// normally belongs in both tables. Below them LAITESIVU_LUKUAIKA takes the place of the ID box,
// and LAITESIVU_POLLAUS adds a row 16. On the right there is no net time box, so the CRC and clock
// setting boxes sit 14 units higher, while the transponder and rule buttons push the later buttons
// down. An id may recur across the two tables, since ids need to be unique only within one dialog.
const DlgControl tunnistinlaite_kentat[] = {
    {STAATTINEN, Ctl::Static, "Tilarivillä näkyvä nimi", VASEN, 9, 215, 9, 0},
    {LAITESIVU_NIMI, Ctl::Edit, "", KENTTA_X, 7, 45, 12, KENTTA, 31},
    {LAITESIVU_LAN, Ctl::CheckBox, "Laite voi kayttää LAN-yhteyttä", VASEN, 7 + RIVI, 200, 10, RUUTU | WS_DISABLED},
    {STAATTINEN, Ctl::Static, "Aikaan lisättävä vakio", VASEN, 9 + 2 * RIVI, 215, 9, 0},
    {LAITESIVU_OFFSET, Ctl::Edit, "", KENTTA_X, 7 + 2 * RIVI, 45, 12, KENTTA, 16},
    {STAATTINEN, Ctl::Static, "Sallittu aikaero PC:n aikaan (sekunteja)", VASEN, 9 + 3 * RIVI, 215, 9, 0},
    {LAITESIVU_LIMIT, Ctl::Edit, "", KENTTA_X, 7 + 3 * RIVI, 45, 12, KENTTA, 9},
    {STAATTINEN, Ctl::Static, "Ajan tulkinta eri ajaksi (sekunteja)", VASEN, 9 + 4 * RIVI, 215, 9, 0},
    {LAITESIVU_ERIAJAT, Ctl::Edit, "", KENTTA_X, 7 + 4 * RIVI, 45, 12, KENTTA, 9},
    {STAATTINEN, Ctl::Static, "Tupla-aikojen (kenno, lähtöviiksi) poistoraja (millisekunteja)", VASEN, 9 + 5 * RIVI, 215,
     9, 0},
    {LAITESIVU_TUPLAESTO, Ctl::Edit, "", KENTTA_X, 7 + 5 * RIVI, 45, 12, KENTTA, 9},
    {STAATTINEN, Ctl::Static, "Kyselyjen välinen Polling Time (millisekunteina)", VASEN, 9 + 6 * RIVI, 215, 9, 0},
    {LAITESIVU_POLLING, Ctl::Edit, "", KENTTA_X, 7 + 6 * RIVI, 45, 12, KENTTA, 9},
    {LAITESIVU_SARAKE_OTSIKKO, Ctl::Static, "Aikakanavan tunnus on sarakkeella", VASEN, 9 + 7 * RIVI, 215, 9, 0},
    {LAITESIVU_SARAKE, Ctl::Edit, "", KENTTA_X, 7 + 7 * RIVI, 45, 12, KENTTA, 4},
    {LAITESIVU_AJOKIELTO, Ctl::CheckBox, "Laitteessa on päällä ajokielto", VASEN, 9 + 8 * RIVI, 200, 10, RUUTU},
    {LAITESIVU_NAYTAKAIKKI, Ctl::CheckBox, "Ilmoita yhteysmuutoksista", VASEN, 9 + 9 * RIVI, 200, 10, RUUTU},
    {LAITESIVU_AUTOVALI, Ctl::CheckBox, "Näytä kirjatut väli- ja kierrosajat ruudulla", VASEN, 9 + 10 * RIVI, 200, 10, RUUTU},
    {LAITESIVU_AUTOMAALI, Ctl::CheckBox, "Näytä automaattisesti kirjatut loppuajat", VASEN, 9 + 11 * RIVI, 200, 10, RUUTU},
    {LAITESIVU_KELLOLOKI, Ctl::CheckBox, "Laitteen tapahtumista tehdään loki", VASEN, 9 + 12 * RIVI, 200, 10, RUUTU},
    {LAITESIVU_PORTTI, Ctl::CheckBox, "Aikaimpulssi kun 0 -> 1", VASEN, 9 + 13 * RIVI, 200, 10, RUUTU},
    {LAITESIVU_LUKUAIKA, Ctl::CheckBox, "Tunnistamisen aikaa käytetään", VASEN, 9 + 14 * RIVI, 200, 10, RUUTU},
    {LAITESIVU_AUTOMATCH, Ctl::CheckBox, "Aika hyväksytään autom.(AUTOMATCH)", VASEN, 9 + 15 * RIVI, 200, 10, RUUTU},
    {LAITESIVU_POLLAUS, Ctl::CheckBox, "Laitetta kysellään (pollataan)", VASEN, 9 + 16 * RIVI, 200, 10, RUUTU},

    {STAATTINEN, Ctl::GroupBox, "", OIKEA, 4, 240, 40, ALUE},
    {LAITESIVU_LAITTEEN_AIKA, Ctl::Radio, "Lukijan antama aika", OIKEA + 8, 16, 220, 10, RADIO | WS_GROUP | WS_TABSTOP},
    {LAITESIVU_PC_AIKA, Ctl::Radio, "Kisa-aika (PC)", OIKEA + 8, 28, 220, 10, RADIO},
    {STAATTINEN, Ctl::GroupBox, "Hylätyt ja oudot tagitapahtumat", OIKEA, 48, 240, 40, ALUE},
    {LAITESIVU_SAANNOILLA, Ctl::Radio, "Käsitellään säännöillä", OIKEA + 8, 60, 220, 10, RADIO | WS_GROUP | WS_TABSTOP},
    {LAITESIVU_ROSKIIN, Ctl::Radio, "Roskiin", OIKEA + 8, 72, 220, 10, RADIO},
    {STAATTINEN, Ctl::Static, "Normaali aikakanava", OIKEA, 96, 80, 9, WS_GROUP},
    {LAITESIVU_VAKIOKANAVA, Ctl::Edit, "", OIKEA + 85, 94, 16, 12, KENTTA, 1},
    {STAATTINEN, Ctl::Static, "Lähtö", OIKEA + 108, 96, 24, 9, 0},
    {LAITESIVU_LAHTOKANAVA, Ctl::Edit, "", OIKEA + 132, 94, 16, 12, KENTTA, 1},
    {STAATTINEN, Ctl::Static, "Maali", OIKEA + 156, 96, 24, 9, 0},
    {LAITESIVU_MAALIKANAVA, Ctl::Edit, "", OIKEA + 180, 94, 16, 12, KENTTA, 1},
    {LAITESIVU_KAYTA_KANAVIA, Ctl::CheckBox, "Käytä ylläolevia kanavatunnuksia", OIKEA, 112, 240, 10, RUUTU},
    {LAITESIVU_JUOKSEVA, Ctl::CheckBox, "Näytetäänkö juoksevaa aikaa", OIKEA, 126, 240, 10, RUUTU},
    {LAITESIVU_CRC, Ctl::CheckBox, "Sanoman tarkistusmerkin (CRC) laskenta", OIKEA, 140, 240, 10, RUUTU},
    {LAITESIVU_ASETA_AIKA, Ctl::CheckBox, "Laite asetetaan kisa-aikaan alussa", OIKEA, 154, 240, 10, RUUTU},
    {LAITESIVU_TRANSPONDER, Ctl::Button, "Lukijalta saatavan transponderin numeron koodauksen määrittely", OIKEA, 172, 240,
     14, NAPPI},
    {LAITESIVU_SAANNOT, Ctl::Button, "Näytä/Tarkista säännöt", OIKEA, 190, 240, 14, NAPPI},
    {LAITESIVU_AIKAKOODIT, Ctl::Button, "Muuta aikakanavataulukkoa", OIKEA, 208, 240, 14, NAPPI},
    {LAITESIVU_OLETUKSET, Ctl::Button, "Palauta laitteen oletukset", OIKEA, 226, 240, 14, NAPPI},
    {LAITESIVU_HYVAKSY, Ctl::Button, "&Hyväksy ja poistu", OIKEA, 248, 118, 14, OLETUSNAPPI},
    {LAITESIVU_POISTU, Ctl::Button, "&Poistu", OIKEA + 122, 248, 118, 14, NAPPI},
};

// This page is 22 units taller than the clock page because its closing buttons start at 248
// instead of 226; 248 + 14 = 262 leaves the same margin of 8. The width is equal, as both pages
// use the same columns.
const DlgTemplate tunnistinlaite = {"TUNNISTINLAITE_PARAMETRIT", "(188) Tunnistinlukijan ominaisuudet ja käyttö", 0, 0, 527,
                                    270, DIALOGI, tunnistinlaite_kentat,
                                    static_cast<int>(std::size(tunnistinlaite_kentat))};

}  // namespace

// Both pages are registered together, so one call is enough before either is opened by name.
void Rekisteroi_Laiteasetussivut() {
  RegisterDialogTemplate(&kellolaite);
  RegisterDialogTemplate(&tunnistinlaite);
}
