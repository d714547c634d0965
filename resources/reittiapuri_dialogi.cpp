// Dialog template of the course window REITTIAPURI.
#include <iterator>

#include "platform/dialog.h"
#include "transponders/reittiapuri.h"

namespace {

// Builds the course window from a table of controls and registers it as REITTIAPURI. The columns
// run from the courses and their classes, through the points of a course and the editing of one
// point, to the linking of classes, cards and finish codes. The bottom row has the XML import, a
// status text and the closing button.
constexpr int STAATTINEN = -1;
constexpr DWORD MODAALINEN = DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
// There is no LBS_SORT here, so courses and control points stay in the order they are added. For
// the points that order is the course itself, and sorting by text would put 10 before 2.
constexpr DWORD LISTA = DWORD{LBS_NOTIFY} | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD VALINTA = DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP;

// REITTI_RADAN_SARJAT lacks LBS_NOTIFY and a tab stop, so selecting in it sends the dialog no
// message. WS_GROUP on REITTI_KUNTO and REITTI_KYTKE encloses the three radio buttons; without the
// second, the group would run on into the controls below. REITTI_TILA is a label with its own id
// because its text has to be reachable at run time. In the REITTI_NIMI row the first 13 is the
// height and the last a separate ninth value, which most rows leave at its default.
const DlgControl reittiapuri_kentat[] = {
    {STAATTINEN, Ctl::Static, "Radat", 7, 7, 90, 10, 0},
    {REITTI_RADAT, Ctl::ListBox, "", 7, 18, 90, 124, LISTA},
    {STAATTINEN, Ctl::Static, "Radan sarjat", 7, 148, 90, 10, 0},
    {REITTI_RADAN_SARJAT, Ctl::ListBox, "", 7, 159, 90, 52, DWORD{WS_VSCROLL} | WS_BORDER},

    {STAATTINEN, Ctl::Static, "Radan nimi", 104, 7, 110, 10, 0},
    {REITTI_NIMI, Ctl::Edit, "", 104, 18, 80, 13, KENTTA, 13},
    {STAATTINEN, Ctl::Static, "Rastipisteet", 104, 36, 110, 10, 0},
    {REITTI_PISTEET, Ctl::ListBox, "", 104, 47, 110, 164, LISTA},

    {STAATTINEN, Ctl::Static, "Piste", 222, 36, 40, 10, 0},
    {REITTI_PISTEEN_NUMERO, Ctl::Edit, "", 222, 47, 30, 13, DWORD{ES_AUTOHSCROLL} | ES_READONLY | WS_BORDER},
    {STAATTINEN, Ctl::Static, "Leimasimet", 222, 64, 120, 10, 0},
    {REITTI_KOODIT, Ctl::Edit, "", 222, 75, 120, 13, KENTTA, 120},
    {REITTI_MUUTA, Ctl::Button, "&Muuta", 222, 93, 120, 14, NAPPI},
    {REITTI_LISAA_PISTE, Ctl::Button, "&Lisää uusi rasti tämän tilalle", 222, 111, 120, 14, NAPPI},
    {REITTI_POISTA_PISTE, Ctl::Button, "&Poista", 222, 129, 120, 14, NAPPI},
    {REITTI_UUSI_RATA, Ctl::Button, "&Lisää uudeksi radaksi", 222, 155, 120, 14, NAPPI},
    {REITTI_TALLETA, Ctl::Button, "&Talleta tämän radan muutokset", 222, 173, 120, 14, NAPPI},
    {REITTI_HAVITA, Ctl::Button, "&Hävitä valittu rata", 222, 197, 120, 14, NAPPI},

    {STAATTINEN, Ctl::GroupBox, "Sarja", 350, 7, 124, 96, 0},
    {REITTI_SARJA, Ctl::ComboBox, "", 356, 19, 112, 120, VALINTA},
    {REITTI_KUNTO, Ctl::Radio, "Kunto", 356, 38, 100, 10, DWORD{BS_AUTORADIOBUTTON} | WS_GROUP | WS_TABSTOP},
    {REITTI_KISA, Ctl::Radio, "Kisa", 356, 50, 100, 10, DWORD{BS_AUTORADIOBUTTON}},
    {REITTI_MC, Ctl::Radio, "MC", 356, 62, 100, 10, DWORD{BS_AUTORADIOBUTTON}},
    {REITTI_KYTKE, Ctl::Button, "&Kytke sarjaan", 356, 81, 112, 14, NAPPI | WS_GROUP},

    {STAATTINEN, Ctl::GroupBox, "Emit-kortit", 350, 108, 124, 52, 0},
    {REITTI_KORTTI, Ctl::ComboBox, "", 356, 120, 60, 120, VALINTA},
    {REITTI_NAYTA_KORTTI, Ctl::Button, "Näytä &rata", 420, 119, 48, 14, NAPPI},
    {REITTI_PAIVITA_KORTIT, Ctl::Button, "Päivitä\nEmit lista", 356, 137, 112, 18, NAPPI},

    {STAATTINEN, Ctl::GroupBox, "Maalin tunnukset", 350, 165, 124, 32, 0},
    {REITTI_MAALIKOODIT, Ctl::Edit, "", 356, 177, 70, 13, KENTTA, 40},
    {REITTI_ARKISTOI, Ctl::Button, "&Arkistoi", 430, 176, 38, 14, NAPPI},

    {REITTI_XML, Ctl::Button, "Hae reitit &XML-tiedostosta (IOF v3)", 7, 220, 150, 14, NAPPI},
    {REITTI_TILA, Ctl::Static, "", 164, 220, 238, 14, 0},
    {REITTI_VALMIS, Ctl::Button, "&Valmis", 418, 220, 56, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
};
// DS_CENTER makes Windows centre the window, so the position 0, 0 has no effect.
const DlgTemplate reittiapuri = {"REITTIAPURI", "(34) EMIT-tunnusten sijoittelu reiteille", 0, 0, 482, 242,
                                 MODAALINEN | DS_CENTER, reittiapuri_kentat,
                                 static_cast<int>(std::size(reittiapuri_kentat))};

}  // namespace

// The template is local to this file, so this call is the only way the rest of the program gets to
// it.
void Rekisteroi_Reittiapuri() { RegisterDialogTemplate(&reittiapuri); }
