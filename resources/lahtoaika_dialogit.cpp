// Dialog templates of the start-time dialogs OLETUS_AJAT, SIIRTO and TAKAAAJO.
#include <iterator>

#include "classes/valintadialogit.h"
#include "draws/lahtoaikadialogit.h"
#include "platform/dialog.h"
#include "platform/prompt.h"

namespace {

// Id for fixed texts and frames. A text that changes needs its own id, as TA_VIESTI has: it is
// also a Static, but starts empty and can be addressed.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
// An auto radio button clears the others of its group when clicked. A group starts at a control
// with WS_GROUP and runs to the next one that has it, so only the first button of each set adds
// that style.
constexpr DWORD RADIO = DWORD{BS_AUTORADIOBUTTON} | WS_TABSTOP;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// Read-only here, whereas the start clock files use the same name for an editable digits-only
// field. Check the local definition before moving rows between files.
constexpr DWORD LUKU = DWORD{ES_READONLY} | ES_AUTOHSCROLL | WS_BORDER;
constexpr DWORD VALITSIN = DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP;
// Style of list boxes in this file, not of combo boxes. LBS_SORT is left out on purpose of order:
// rows stay where they are inserted, which a list showing a start order depends on.
constexpr DWORD LISTA = DWORD{LBS_NOTIFY} | WS_BORDER | WS_VSCROLL | WS_TABSTOP;
// No WS_THICKFRAME, so the user cannot resize these dialogs and the fixed coordinates hold.
// WS_SYSMENU needs WS_CAPTION beside it to show the close box.
constexpr DWORD DIALOGI = DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// The pairs run in two columns: mostly editable values at x = 94 and, from the number row down,
// read-only ones at x = 262. OA_KAIKKI carries WS_GROUP and OA_VAPAAT does not, so the two exclude
// each other; a row with WS_GROUP placed between them would split the pair. Time fields and
// OA_LAHTOVALI accept more than digits, so the code that reads them has to cope with text that is
// not a number.
const DlgControl oletusajat_kentat[] = {
    {STAATTINEN, Ctl::Static, "Ensimmäinen sarja", 7, 8, 84, 9, 0},
    {OA_ENS_SARJA, Ctl::ComboBox, "", 94, 6, 70, 150, VALITSIN},
    {STAATTINEN, Ctl::Static, "Viimeinen sarja", 176, 8, 84, 9, 0},
    {OA_VIIM_SARJA, Ctl::ComboBox, "", 262, 6, 70, 150, VALITSIN},
    {STAATTINEN, Ctl::Static, "Ensimmäinen numero", 7, 26, 84, 9, 0},
    {OA_ENS_NUMERO, Ctl::Edit, "", 94, 24, 40, 12, KENTTA},
    {STAATTINEN, Ctl::Static, "Viimeinen numero", 176, 26, 84, 9, 0},
    {OA_VIIM_NUMERO, Ctl::Edit, "", 262, 24, 40, 12, LUKU},
    {STAATTINEN, Ctl::Static, "Ensimmäinen lähtö", 7, 42, 84, 9, 0},
    {OA_LAHTOAIKA, Ctl::Edit, "", 94, 40, 60, 12, KENTTA},
    {STAATTINEN, Ctl::Static, "Viimeinen lähtö", 176, 42, 84, 9, 0},
    {OA_VIIM_LAHTO, Ctl::Edit, "", 262, 40, 60, 12, LUKU},
    {STAATTINEN, Ctl::Static, "Lähtöväli", 7, 58, 84, 9, 0},
    {OA_LAHTOVALI, Ctl::Edit, "", 94, 56, 40, 12, KENTTA},
    {STAATTINEN, Ctl::Static, "Lähetysaika yhteensä", 176, 58, 84, 9, 0},
    {OA_KESTO, Ctl::Edit, "", 262, 56, 60, 12, LUKU},
    {STAATTINEN, Ctl::Static, "Lähtijöitä kerralla", 7, 74, 84, 9, 0},
    {OA_RINNAKKAIN, Ctl::Edit, "", 94, 72, 24, 12, KENTTA},
    {STAATTINEN, Ctl::Static, "Sarjojen väliin", 7, 90, 84, 9, 0},
    {OA_VARANUMEROT, Ctl::Edit, "", 94, 88, 24, 12, KENTTA},
    {STAATTINEN, Ctl::Static, "numeroa, ajassa", 124, 90, 70, 9, 0},
    {OA_VARAAIKA, Ctl::Edit, "", 196, 88, 50, 12, LUKU},
    {OA_KAIKKI, Ctl::Radio, "Kaikki", 7, 106, 50, 10, RADIO | WS_GROUP},
    {OA_VAPAAT, Ctl::Radio, "Vapaat", 60, 106, 50, 10, RADIO},
    {OA_LASKE, Ctl::Button, "&Laske", 262, 104, 70, 14, NAPPI},
    {STAATTINEN, Ctl::GroupBox, "Vaihda kilpailijoiden lähtöaikaa", 7, 124, 325, 58, DWORD{BS_GROUPBOX}},
    {STAATTINEN, Ctl::Static, "Vanha aika", 13, 138, 50, 9, 0},
    {OA_VANHA_AIKA, Ctl::Edit, "", 64, 136, 60, 12, KENTTA},
    {STAATTINEN, Ctl::Static, "Uusi aika", 13, 156, 50, 9, 0},
    {OA_UUSI_AIKA, Ctl::Edit, "", 64, 154, 60, 12, KENTTA},
    {OA_KERAA, Ctl::Button, "&Kerää lukumäärät (urh+joukk)", 130, 135, 130, 14, NAPPI},
    {OA_URHEILIJOITA, Ctl::Edit, "", 266, 136, 28, 12, LUKU},
    {OA_JOUKKUEITA, Ctl::Edit, "", 298, 136, 28, 12, LUKU},
    {OA_ASETA, Ctl::Button, "&Aseta uusi", 130, 153, 130, 14, NAPPI},
    {IDCANCEL, Ctl::Button, "&Sulje", 262, 188, 70, 14, NAPPI},
};

// The table has no default button, so Enter in a field arrives as IDOK, an id that no row here
// uses. The close button has the id IDCANCEL, which Esc and the close box also send, so one branch
// can serve all three ways out.
const DlgTemplate oletusajat = {"OLETUS_AJAT", "(11) Oletuslähtöajat", 0, 0, 340, 208, DIALOGI,
                                oletusajat_kentat, static_cast<int>(std::size(oletusajat_kentat))};

// Two families of ids, SVALINTA_ and SII_, meet in this dialog. They must not overlap, because a
// control is found by its id and a duplicate would hide the later one. SII_MUUTOS has no ES_NUMBER
// since its format +TT:MM:SS needs a sign and colons. "K&esken" takes E as its access key because
// "&Kaikki" already has K. The button pairs fill the column exactly: 300 + 44 + 4 = 348, and 348 +
// 44 = 392, the right edge of the 92-wide buttons.
const DlgControl siirto_kentat[] = {
    {SVALINTA_RUUDUT, Ctl::CheckBox, "Check1", 7, 8, 42, 10, RUUTU},
    {SVALINTA_YKSILOSARJAT, Ctl::CheckBox, "Yksilösarjat/osuudet", 300, 8, 90, 10, RUUTU},
    {SVALINTA_JOUKKUEET, Ctl::CheckBox, "Joukkueet", 300, 20, 90, 10, RUUTU},
    {SII_KAIKKI, Ctl::Button, "&Kaikki", 300, 36, 44, 14, NAPPI},
    {SII_KESKEN, Ctl::Button, "K&esken", 348, 36, 44, 14, NAPPI},
    {SII_JOKAINEN, Ctl::Button, "&Jokainen", 300, 54, 44, 14, NAPPI},
    {SII_VALMIIT, Ctl::Button, "&Valmiit", 348, 54, 44, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Muutos (+TT:MM:SS)", 300, 76, 92, 9, 0},
    {SII_MUUTOS, Ctl::Edit, "", 300, 87, 60, 12, KENTTA, 12},
    {SII_MUUTA, Ctl::Button, "&Muuta", 300, 104, 92, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Muutettu", 300, 124, 40, 9, 0},
    {SII_MUUTETTU, Ctl::Edit, "", 342, 122, 50, 12, LUKU},
    {IDCANCEL, Ctl::Button, "&Sulje", 300, 220, 92, 14, NAPPI},
};

// The right-hand column ends at 392 of 400 and the last button at 220 + 14 = 234 of 240, so
// another row of controls needs a taller dialog or a move of the close button.
const DlgTemplate siirto = {"SIIRTO", "(51) Lähtöaikojen siirtäminen", 0, 0, 400, 240, DIALOGI, siirto_kentat,
                            static_cast<int>(std::size(siirto_kentat))};

// The blank lines divide the table into the source row and message, the settings on the left, the
// waves and intervals in the middle, the actions from x = 340 and the two lists. The blocks share
// a right edge: 340 + 134, 232 + 242 and 7 + 467 are all 474. The heading of TA_JARJESTYS is a
// single text spaced with blanks, so its fit over the columns depends on the font and on how the
// rows are laid out. Both lists end at 296: 156 + 140 and 166 + 130.
const DlgControl takaaajo_kentat[] = {
    {STAATTINEN, Ctl::Static, "Lähtösarja", 7, 8, 40, 9, 0},
    {TA_LAHDE, Ctl::ComboBox, "", 48, 6, 60, 150, VALITSIN},
    {TA_EDELLINEN, Ctl::Button, "&Edellinen", 112, 5, 44, 14, NAPPI},
    {TA_SEURAAVA, Ctl::Button, "&Seuraava", 160, 5, 44, 14, NAPPI},
    {TA_URHEILIJOITA, Ctl::Edit, "", 210, 6, 30, 12, LUKU},
    {TA_JATKOON, Ctl::Edit, "", 244, 6, 30, 12, KENTTA},
    {STAATTINEN, Ctl::Static, "kilpailijaa, jatkoon", 278, 8, 70, 9, 0},
    {TA_PUUTTEITA, Ctl::CheckBox, "Tuloksissa on puutteita", 350, 7, 100, 10, RUUTU},
    {TA_VIESTI, Ctl::Static, "", 7, 22, 467, 9, 0},

    {TA_TULOS_SUMMATAAN, Ctl::CheckBox, "Tulos summataan yhteistulokseen", 7, 34, 140, 10, RUUTU},
    {TA_PUOLITUS, Ctl::CheckBox, "Aikaero puolitetaan (Ampumahiihto)", 7, 46, 140, 10, RUUTU},
    {TA_KATKO, Ctl::CheckBox, "Katko sekunneiksi (FIS)", 7, 58, 140, 10, RUUTU},
    {TA_PYORISTYS, Ctl::CheckBox, "Pyöristä sekunneiksi (IBU)", 7, 70, 140, 10, RUUTU},
    {STAATTINEN, Ctl::Static, "Edellisen sarjan viim.  numero ja lähtöaika", 7, 84, 150, 9, 0},
    {TA_EDELLINEN_NUMERO, Ctl::Edit, "", 7, 95, 30, 12, LUKU},
    {TA_EDELLINEN_LAHTO, Ctl::Edit, "", 40, 95, 50, 12, LUKU},
    {STAATTINEN, Ctl::Static, "Sarjan lähtöaika", 7, 111, 60, 9, 0},
    {TA_LAHTOAIKA, Ctl::Edit, "", 70, 109, 50, 12, KENTTA},
    {STAATTINEN, Ctl::Static, "Aloitusnumero", 7, 127, 60, 9, 0},
    {TA_ENS_NUMERO, Ctl::Edit, "", 70, 125, 30, 12, KENTTA},
    {TA_NUMEROT_SAILYVAT, Ctl::CheckBox, "Entiset numerot säilyvät", 7, 141, 110, 10, RUUTU},

    {STAATTINEN, Ctl::Static, "Ensimmäinen", 160, 34, 50, 9, 0},
    {TA_AALTO1_RAJA, Ctl::Edit, "", 212, 32, 30, 12, KENTTA},
    {TA_AALTO1_LAHTO, Ctl::Edit, "", 246, 32, 30, 12, KENTTA},
    {STAATTINEN, Ctl::Static, "Toinen aalto", 160, 50, 50, 9, 0},
    {TA_AALTO2_RAJA, Ctl::Edit, "", 212, 48, 30, 12, KENTTA},
    {TA_AALTO2_LAHTO, Ctl::Edit, "", 246, 48, 30, 12, KENTTA},
    {TA_TASAVALI, Ctl::CheckBox, "Käytetään tasavälistä lähtöjärjestystä", 160, 66, 150, 10, RUUTU},
    {TA_PARAS_ENSIN, Ctl::Radio, "Paras ensin", 170, 78, 60, 10, RADIO | WS_GROUP},
    {TA_PARAS_VIIMEISENA, Ctl::Radio, "Paras viimeisenä", 232, 78, 70, 10, RADIO},
    {STAATTINEN, Ctl::Static, "Lähtöväli (sek)", 170, 92, 60, 9, 0},
    {TA_LAHTOVALI, Ctl::Edit, "", 232, 90, 30, 12, KENTTA},
    {STAATTINEN, Ctl::GroupBox, "Lähtöportit", 160, 102, 70, 30, DWORD{BS_GROUPBOX}},
    {STAATTINEN, Ctl::Static, "Määrä", 166, 116, 26, 9, 0},
    {TA_PORTTEJA, Ctl::Edit, "", 196, 114, 24, 12, KENTTA},
    {STAATTINEN, Ctl::Static, "Lähdön kesto", 236, 116, 50, 9, 0},
    {TA_KESTO, Ctl::Edit, "", 288, 114, 40, 12, LUKU},
    {TA_RINNAN, Ctl::CheckBox, "Tulostus rinnan", 160, 136, 70, 10, RUUTU},
    {TA_LAHTOLISTA, Ctl::Button, "Lähtölista", 236, 134, 50, 14, NAPPI},

    {TA_UUDISTA, Ctl::Button, "&Uudista laskenta", 340, 32, 134, 14, NAPPI},
    {TA_HYVAKSY, Ctl::Button, "&Hyväksy lähtöjärjestys sarjaan ->", 340, 50, 134, 14, NAPPI},
    {TA_KOHDE, Ctl::ComboBox, "", 340, 68, 134, 150, VALITSIN},
    {TA_UUSI_SARJA, Ctl::Button, "&Tee uusi sarja", 340, 86, 80, 14, NAPPI},
    {TA_UUSI_KOODI, Ctl::Edit, "", 424, 87, 50, 12, KENTTA},
    {TA_POISTA, Ctl::Button, "&Poista kilpailijat", 340, 104, 134, 14, NAPPI},
    {IDCANCEL, Ctl::Button, "&Sulje", 340, 134, 134, 14, NAPPI},

    {TA_TULOKSET, Ctl::ListBox, "", 7, 156, 220, 140, LISTA},
    {STAATTINEN, Ctl::Static, "Nro   jono Lähtöaika   väli                Urheilija ja seura", 232, 156, 242, 9, 0},
    {TA_JARJESTYS, Ctl::ListBox, "", 232, 166, 242, 130, LISTA},
};

// Here too IDCANCEL is the id of the close button, and there is no default button that Enter could
// press by accident while numbers are typed.
const DlgTemplate takaaajo = {"TAKAAAJO",
                              "(15) Takaa-ajo kilpailut tai lähtöjärjestys vanhasta tuloksesta",
                              0,
                              0,
                              482,
                              302,
                              DIALOGI,
                              takaaajo_kentat,
                              static_cast<int>(std::size(takaaajo_kentat))};

}  // namespace

// The templates are private to this file, so this function is how they become known to the dialog
// code. A further dialog needs a control table, a template and a line here; without the line it
// compiles but is not registered. The pointers stay valid because the objects have static storage.
void Rekisteroi_Lahtoaikadialogit() {
  RegisterDialogTemplate(&oletusajat);
  RegisterDialogTemplate(&siirto);
  RegisterDialogTemplate(&takaaajo);
}
