// Dialog templates of the start-up dialog ALOITUS and of the earlier races VANHAT_KISAT.
#include <iterator>

#include "frame/aloitus.h"
#include "platform/dialog.h"
#include "platform/system.h"
#include "racedata/aiemmat_kisat.h"

namespace {

// Describes two dialogs, each as a table of controls and a header that points to it, and registers
// both headers in one call. The rows fix the look, the input limits and the default button;
// filling the lists and answering the buttons is left to code that knows the ids. That call has to
// come before either dialog is opened by its name.
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
// An automatic check box flips its own mark when clicked, so a handler reads the state and must
// not toggle it again.
constexpr DWORD RASTI = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;

// The file name is limited to MAX_PATH - 1 characters, which leaves room for the closing null in a
// MAX_PATH buffer. The height of 120 on the two combo boxes covers the opened list, not the closed
// field, so it may reach over the rows below. ALOITUS_JATKA is the default button: Enter in a
// field continues the last race.
const DlgControl aloitus_kentat[] = {
    {ALOITUS_TIEDOSTO, Ctl::Edit, "", 7, 7, 316, 13, DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP, MAX_PATH - 1},
    {ALOITUS_JATKA, Ctl::Button, "Jatka viimeiseksi talletetun kisan kellotusta (nimi yllä)", 7, 23, 316, 16,
     DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {ALOITUS_AIEMMAT, Ctl::ComboBox, "", 7, 48, 316, 120, DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP},
    {ALOITUS_AIEMPI, Ctl::Button, "Aikaisemman kisatiedoston käyttö (valinta yläpuolisesta listasta)", 7, 64, 316, 16,
     NAPPI},
    {ALOITUS_LAJIN_OTSIKKO, Ctl::Static, "Urheilulaji", 7, 91, 50, 10, 0},
    {ALOITUS_LAJI, Ctl::ComboBox, "", 60, 89, 120, 120, DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP},
    {ALOITUS_UUSI, Ctl::Button, "Aloita uuden kilpailutiedoston teko", 186, 88, 137, 16, NAPPI},
    {ALOITUS_VALITALLETUS, Ctl::Button, "Aloita viimeisestä välitalletuksesta", 7, 113, 154, 16, NAPPI},
    {ALOITUS_PALAUTUS, Ctl::Button, "Recovery (Power off/Logout)", 169, 113, 154, 16, NAPPI},
    {ALOITUS_TIEDOSTOVALIKKO, Ctl::Button, "Tiedostovalikko", 7, 133, 154, 16, NAPPI},
    {ALOITUS_VERKKO, Ctl::CheckBox, "Avaa verkkoyhteydet", 7, 158, 100, 10, RASTI},
    {ALOITUS_KELLOLAITTEET, Ctl::CheckBox, "Avaa kellolaitteet", 112, 158, 100, 10, RASTI},
    {ALOITUS_LIVE, Ctl::CheckBox, "Aloita live-palvelu", 217, 158, 100, 10, RASTI},
    {ALOITUS_NAYTA_AINA, Ctl::CheckBox, "Näytä tämä aina aloitettaessa", 7, 180, 150, 10, RASTI},
    {ALOITUS_SULJE, Ctl::Button, "&Sulje", 269, 176, 54, 16, NAPPI},
};

// DS_CENTER makes Windows centre the dialog, so the zero position has no effect. The size follows
// the rows with a margin of 7: 7 + 316 + 7 = 330 wide and 176 + 16 + 7 = 199 high.
const DlgTemplate aloitus = {"ALOITUS",
                             "(180) Vantra vers. 11.0.5.  Voit avata kisan vetämällä tähän kisatiedoston!",
                             0,
                             0,
                             330,
                             199,
                             DWORD{DS_MODALFRAME} | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                             aloitus_kentat,
                             static_cast<int>(std::size(aloitus_kentat))};

// The list has no LBS_SORT, so rows stay in the order they are added. WS_HSCROLL alone shows no
// horizontal bar: a Win32 list box scrolls sideways once its extent has been set with
// LB_SETHORIZONTALEXTENT.
const DlgControl vanhat_kisat_kentat[] = {
    {VANHAT_KISAT_LISTA, Ctl::ListBox, "", 7, 7, 316, 150, DWORD{LBS_NOTIFY} | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP},
    {-1, Ctl::Static, "Kappalemäärä", 7, 165, 50, 10, 0},
    {VANHAT_KISAT_MAARA, Ctl::Edit, "", 60, 163, 40, 13, DWORD{ES_READONLY} | WS_BORDER},
    {VANHAT_KISAT_AVAA, Ctl::Button, "&Avaa tämä", 211, 162, 54, 16, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {VANHAT_KISAT_PALUU, Ctl::Button, "&Paluu", 269, 162, 54, 16, NAPPI},
};

const DlgTemplate vanhat_kisat = {"VANHAT_KISAT",
                                  "(98) Avaamasi kilpailut",
                                  0,
                                  0,
                                  330,
                                  185,
                                  DWORD{DS_MODALFRAME} | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                  vanhat_kisat_kentat,
                                  static_cast<int>(std::size(vanhat_kisat_kentat))};

}  // namespace

void Rekisteroi_Aloitusdialogit() {
  RegisterDialogTemplate(&aloitus);
  RegisterDialogTemplate(&vanhat_kisat);
}
