// Team forming: club teams made from the members of source classes.
#include <iterator>

#include "competitors/joukkosarja.h"
#include "platform/prompt.h"
#include "resources/tuontipohjat.h"

namespace {

// Lays out the team forming dialog in three columns: source classes and limits on the left,
// competitors in the middle, teams on the right. The table holds the controls, and the template
// below adds title, size and style. No function here registers the template; other code reaches it
// by its name, joukkosarja_pohja.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
// ES_AUTOHSCROLL lets the text scroll on past the visible width; without it typing stops at the
// edge of the box.
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// The dialog itself must paint the rows of these lists in answer to WM_DRAWITEM, all at one
// height. LBS_HASSTRINGS makes the list keep the row texts, so they can still be read back; an
// owner-drawn list without it holds only a value for each row. LBS_NOTIFY carries the double click
// that the JS_LISAA caption offers as a shortcut.
constexpr DWORD RIVILISTA = DWORD{LBS_NOTIFY} | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | WS_VSCROLL | WS_BORDER | WS_TABSTOP;

// The columns span x 7 to 175, 180 to 430 and 440 to 690. The 120 of JS_SARJA is the height of the
// dropped list; closed, it takes one line, so it does not cover JS_LAHDESARJAT at y 24. ES_NUMBER
// filters typed characters only, and pasted text may hold others. The frame "Laajempi rajaus" ends
// at 150 + 82 = 232, so JS_YHTEISAIKA at 238 lies outside it.
const DlgControl kentat[] = {
    {STAATTINEN, Ctl::Static, "Joukkueen sarja", 7, 8, 60, 10, 0},
    {JS_SARJA, Ctl::ComboBox, "", 70, 6, 80, 120, DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP},
    {JS_LAHDESARJAT, Ctl::ListBox, "", 7, 24, 52, 100, DWORD{LBS_NOTIFY} | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {JS_YKSITELLEN, Ctl::Button, "Määritä sarjat yksitellen", 63, 24, 112, 14, NAPPI},
    {JS_RAJAUKSILLA, Ctl::Button, "Määritä sarjat näillä rajauksilla", 63, 41, 112, 14, NAPPI},
    {JS_SAMA_MATKA, Ctl::CheckBox, "Sama matka", 65, 58, 96, 10, RUUTU},
    {JS_SAMA_SUKUPUOLI, Ctl::CheckBox, "Samaa sukupuolta", 65, 70, 96, 10, RUUTU},
    {JS_SAMA_TAPA, Ctl::CheckBox, "Samaa kilpailutapa(P/V)", 65, 82, 96, 10, RUUTU},
    {JS_LISTAA_KILPAILIJAT, Ctl::Button, "&Listaa kilpailijat näistä sarjoista", 63, 110, 112, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Kilpailujen osanottajat", 180, 8, 150, 10, 0},
    {JS_KILPAILIJAT, Ctl::ListBox, "", 180, 20, 250, 200, RIVILISTA},
    {JS_JOUKKUEET, Ctl::ListBox, "", 440, 20, 250, 140, RIVILISTA},
    {JS_LISTAA_JOUKKUEET, Ctl::Button, "&Listaa joukkueet", 440, 164, 80, 14, NAPPI},
    {JS_NAYTA_JASENET, Ctl::Button, "&Näytä jäsenet", 525, 164, 80, 14, NAPPI},
    {JS_KORJAA, Ctl::Button, "&Korjaa valittua", 610, 164, 80, 14, NAPPI},
    {JS_POISTA_JASENYYS, Ctl::Button, "&Poista jäsenyys", 440, 181, 80, 14, NAPPI},
    {JS_JOUKKUETULOS, Ctl::Button, "&Joukkuetulos", 525, 181, 80, 14, NAPPI},
    {JS_LISAA, Ctl::Button, "&Lisää valittu urheilija joukkueeseen (tuplaklikkaus tekee saman)", 180, 224, 250, 14,
     NAPPI},
    {JS_UUSI, Ctl::Button, "&Aloita valitusta uusi joukkue", 180, 241, 120, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Joukkueen koko", 7, 132, 60, 10, 0},
    {JS_KOKO, Ctl::Edit, "", 63, 130, 30, 13, KENTTA | ES_NUMBER, 4},
    {STAATTINEN, Ctl::Static, "Uuden joukkueen nro ja nimi", 180, 262, 100, 10, 0},
    {JS_NUMERO, Ctl::Edit, "", 285, 260, 35, 13, KENTTA | ES_NUMBER, 5},
    {JS_NIMI, Ctl::Edit, "", 325, 260, 105, 13, KENTTA, 36},
    {STAATTINEN, Ctl::Static, "JoukkueID", 440, 202, 40, 10, 0},
    {JS_TUNNUS, Ctl::Edit, "", 485, 200, 40, 13, KENTTA | ES_NUMBER, 5},
    {JS_TILA, Ctl::Static, "", 440, 220, 250, 10, 0},
    {STAATTINEN, Ctl::GroupBox, "Laajempi rajaus", 7, 150, 168, 82, 0},
    {JS_YKSI_PER_SEURA, Ctl::CheckBox, "Yksi joukkue seuraa kohti", 12, 162, 155, 10, RUUTU},
    {JS_ILMAN_TULOSTA, Ctl::CheckBox, "Ilman tulosta olevat pois", 12, 175, 155, 10, RUUTU},
    {JS_YKSIOSAISET, Ctl::CheckBox, "Yksiosaiset seuranimet pois", 12, 188, 155, 10, RUUTU},
    {JS_SEURA_PAKOLLINEN, Ctl::CheckBox, "Seura pitää olla", 12, 201, 155, 10, RUUTU},
    {JS_EI_RAJOJA, Ctl::CheckBox, "Ei rajoja sijoituspisteissä, jokainen mukana", 10, 214, 164, 10, RUUTU},
    {JS_YHTEISAIKA, Ctl::CheckBox, "Joukkueen yhteisaika ratkaisee", 7, 238, 165, 10, RUUTU},
    {JS_SEUROITTAIN, Ctl::Button, "&Tee jokaisesta seurasta joukkue ", 440, 238, 250, 14, NAPPI},
    {JS_RAKENNA, Ctl::Button, "&Rakenna joukkueet määritysten mukaan, Hopeasompa, Haku-Talkko", 440, 255, 250, 14,
     NAPPI},
    {JS_PISTEET, Ctl::Button, "&Määritä pisteet, jos kilpaillaan sijapisteistä", 7, 255, 168, 14, NAPPI},
    {IDOK, Ctl::Button, "&Valmis", 640, 280, 50, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
};

}  // namespace

// TUONTIDIALOGIN_TYYLI also styles IBU_KANSI, so a change to it alters both windows. The count
// comes from the array, so a new row needs no edit here.
const DlgTemplate joukkosarja_pohja = {"JOUKKOSARJA", "(30) Joukkueiden muodostus", 0, 0, 698, 300, TUONTIDIALOGIN_TYYLI,
                                       kentat, static_cast<int>(std::size(kentat))};
