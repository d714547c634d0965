// Dialog template of the series competitions SARJAKILPAILUT.
#include <iterator>

#include "frame/sarjakilpailudialogi.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "racedata/sarjakilpailu.h"

namespace {

// Lays out the dialog that handles series competitions as a table of control rows and hands it
// over for use by name. The style constants are ORed into the rows, the template wraps the table
// with title, size and row count, and the one function with external linkage passes the template's
// address on. Nothing here reacts to input; that belongs to the code that uses the ids. Row order
// matters, because Win32 takes both the Tab order and the radio groups from it. Labels and frames
// share the id below, so a control that the program has to find needs an id of its own, as the
// empty status text SK_TILA has.
constexpr int STAATTINEN = -1;
// BS_PUSHBUTTON is zero, so the Tab stop is the one bit set here.
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD MONIRIVI = NAPPI;
// Button types are numbers, not flags, so a row can carry one of them: BS_AUTOCHECKBOX (3) ORed
// with BS_AUTORADIOBUTTON (9) gives 11, which is BS_OWNERDRAW.
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
// Has no Tab stop; the first radio of a group adds it with WS_GROUP, so Tab enters the group there
// and the arrow keys move within it.
constexpr DWORD VALINTA = DWORD{BS_AUTORADIOBUTTON};
// Without ES_AUTOHSCROLL typing would stop at the right edge of the box, and the comment field
// takes up to 250 characters.
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// LBS_NOTIFY makes the list report selection changes and double clicks to the dialog. The message
// list spells out its own style without it and without a Tab stop.
constexpr DWORD LISTA = DWORD{LBS_NOTIFY} | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
// WS_SYSMENU brings the close box, which a Win32 dialog by default turns into the same IDCANCEL
// command as the Cancel button.
constexpr DWORD DIALOGI = DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// A radio group runs from a row with WS_GROUP to the next such row, and checking one radio clears
// the others in it. Three groups start here: at SK_LUONNE_PARAS, SK_TYYPPI_AJAT and SK_JAKO_50.
// The edit SK_PARHAITA stands between two radios of the first; giving it WS_GROUP would split the
// group and let two choices be checked at once. The combo's height of 80 includes its opened list.
const DlgControl sarjakilpailut_kentat[] = {
    {STAATTINEN, Ctl::Static, "Sarjakisan tunniste", 7, 6, 70, 9, 0},
    {SK_TUNNISTE, Ctl::ComboBox, "", 80, 4, 120, 80, DWORD{CBS_DROPDOWN} | WS_VSCROLL | WS_TABSTOP},
    {SK_LISAA_TUNNUS, Ctl::Button, "&Uuden tunnnuksen lisäys", 206, 3, 96, 14, NAPPI},
    {SK_POISTA_TUNNUS, Ctl::Button, "&Tämä tunnus poistetaan", 306, 3, 96, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Huomautukset ja kommentit", 7, 22, 100, 9, 0},
    {SK_KOMMENTTI, Ctl::Edit, "", 110, 20, 323, 12, KENTTA, 250},
    {STAATTINEN, Ctl::GroupBox, "Osakilpailut", 7, 36, 426, 86, 0},
    {SK_OSAKISAT, Ctl::ListBox, "", 14, 47, 320, 70, LISTA},
    {SK_OTA_KISA, Ctl::Button, "&Ota mukaan vanha kisa", 339, 47, 88, 14, NAPPI},
    {SK_POISTA_KISA, Ctl::Button, "&Poista valittu kisa", 339, 64, 88, 14, NAPPI},
    {STAATTINEN, Ctl::GroupBox, "Osatulosten määrä", 7, 126, 130, 70, 0},
    {SK_LUONNE_PARAS, Ctl::Radio, "Vain paras tulos huomioidaan", 12, 137, 122, 10, VALINTA | WS_GROUP | WS_TABSTOP},
    {SK_LUONNE_OTETAAN, Ctl::Radio, "Tuloksiin otetaan", 12, 150, 80, 10, VALINTA},
    {SK_PARHAITA, Ctl::Edit, "", 94, 149, 24, 12, KENTTA | ES_NUMBER, 2},
    {SK_LUONNE_KAIKKI, Ctl::Radio, "Kaikki mukaan", 12, 163, 80, 10, VALINTA},
    {STAATTINEN, Ctl::Static, "Vähintään vaaditaan", 12, 180, 72, 9, 0},
    {SK_MINIMI, Ctl::Edit, "", 86, 178, 22, 12, KENTTA | ES_NUMBER, 2},
    {STAATTINEN, Ctl::Static, "kisaa", 111, 180, 22, 9, 0},
    {STAATTINEN, Ctl::GroupBox, "Sijoituksen määräytyminen", 141, 126, 130, 50, 0},
    {SK_TYYPPI_AJAT, Ctl::Radio, "Aikojen summa", 146, 137, 120, 10, VALINTA | WS_GROUP | WS_TABSTOP},
    {SK_TYYPPI_PISTEET, Ctl::Radio, "Pisteiden summa (HS)", 146, 150, 120, 10, VALINTA},
    {SK_TYYPPI_SIJAT, Ctl::Radio, "Sijoituspisteiden summa", 146, 163, 120, 10, VALINTA},
    {SK_ISOT, Ctl::CheckBox, "Suurin pistemäärä voittaa", 146, 182, 124, 10, RUUTU},
    {STAATTINEN, Ctl::GroupBox, "Pisteet sijoituksesta", 275, 126, 158, 102, 0},
    {SK_JAKO_50, Ctl::Radio, "MC-pisteet, max 50", 280, 137, 84, 10, VALINTA | WS_GROUP | WS_TABSTOP},
    {SK_JAKO_30, Ctl::Radio, "MC-pisteet, max 30", 280, 150, 84, 10, VALINTA},
    {SK_JAKO_OMA, Ctl::Radio, "Oma pistekaava", 280, 163, 74, 10, VALINTA},
    {SK_TUPLAT, Ctl::CheckBox, "Tuplaten", 280, 176, 74, 10, RUUTU},
    {SK_KORJAA_PISTEET, Ctl::Button, "&Korjaa pistemääriä", 280, 190, 80, 14, NAPPI},
    {SK_PISTELISTA, Ctl::ListBox, "", 368, 136, 60, 88, LISTA},
    {SK_RAJAUS, Ctl::CheckBox, "Vain yhteiskisassa olevat sarjat poimitaan mukaan", 7, 200, 264, 10, RUUTU},
    {SK_SCVIESTI, Ctl::CheckBox, "Suomen Cup viesti", 7, 213, 84, 10, RUUTU},
    {SK_SPORTTIID, Ctl::CheckBox, "SporttiID pitää olla", 95, 213, 84, 10, RUUTU},
    {SK_SEURAKISA, Ctl::CheckBox, "Seurojen välinen kisa", 183, 213, 88, 10, RUUTU},
    {SK_LASKE, Ctl::Button, "&Yhteistuloksen laskenta", 7, 232, 88, 22, NAPPI},
    {SK_TULOSTA, Ctl::Button, "Tulostus &kirjoittimelle", 99, 232, 84, 22, MONIRIVI},
    {SK_HTML, Ctl::Button, "&HTML yhteis-\ntuloksesta", 187, 232, 68, 22, MONIRIVI},
    {SK_XML, Ctl::Button, "&XML tulosarkistoon", 259, 232, 68, 22, MONIRIVI},
    {SK_WEB, Ctl::Button, "&WEB-asun määritys", 331, 232, 102, 22, MONIRIVI},
    {SK_BOXIT, Ctl::Button, "&Box-valinta", 7, 258, 88, 22, NAPPI},
    {SK_LISTAAN, Ctl::Button, "&Sarjalista-\nvalinta", 99, 258, 84, 22, MONIRIVI},
    {SARJAKISAN_VIESTILISTA, Ctl::ListBox, "", 7, 284, 426, 70, DWORD{WS_VSCROLL} | WS_BORDER},
    {SK_TILA, Ctl::Static, "", 7, 358, 280, 9, 0},
    {IDOK, Ctl::Button, "OK", 323, 356, 52, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {IDCANCEL, Ctl::Button, "Cancel", 381, 356, 52, 14, NAPPI},
};

// The rows reach x 7 + 426 = 433 and y 356 + 14 = 370, which leaves margins of 7 and 6 in the 440
// by 376 area. The row count follows the table, so a new row needs no change here unless it lies
// outside that area.
const DlgTemplate sarjakilpailut = {"SARJAKILPAILUT", "(89) Sarjakilpailujen hoitaminen", 0, 0, 440, 376, DIALOGI,
                                    sarjakilpailut_kentat, static_cast<int>(std::size(sarjakilpailut_kentat))};

}  // namespace

// The template has internal linkage, so other files reach it through this call, which must come
// before the dialog is opened. The address passed on stays valid, because the template and its
// table live as long as the program.
void Rekisteroi_Sarjakilpailudialogi() { RegisterDialogTemplate(&sarjakilpailut); }
