// Dialog templates of the frame's small dialogs KANSIOT, NUMERO,
// PUUTTUVATNROT and PC_AIKA, and the big clock window KELLO.
#include <iterator>

#include "frame/kehysdialogit.h"
#include "platform/dialog.h"
#include "platform/prompt.h"

namespace {

// Holds the layouts of five separate windows and registers them with one call. Four of them pair a
// control table with a template; the clock has a template alone. Tables and templates are private
// to this source, so other code depends on Rekisteroi_Kehysdialogit for them. The style constants
// are shared, and a change to one reaches several windows.
constexpr int STAATTINEN = -1;
// DS_CENTER is left out here and added by the templates that want it, so that NUMERO can do
// without.
constexpr DWORD MODAALINEN = DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;

// The first six folders follow one pattern at a step of 17: edits at y 6, 23, 40 and so on to 91,
// each with its label 2 lower and its "...." button level with it. Below them KANSIO_VALINTA and
// KANSIO_LISTA serve the picking of a folder, with their own accept and reject buttons apart from
// IDOK and IDCANCEL. The default button is IDCANCEL, so Enter in an edit leaves the dialog, and
// saving takes a press of IDOK.
const DlgControl kansiot_kentat[] = {
    {STAATTINEN, Ctl::Static, "Kilpailujen kansio", 7, 8, 102, 10, 0},
    {KANSIO_KILPAILUT, Ctl::Edit, "", 110, 6, 190, 13, KENTTA, 260},
    {KANSIO_KILPAILUT_VALITSE, Ctl::Button, "....", 304, 6, 20, 13, NAPPI},
    {STAATTINEN, Ctl::Static, "Tulosteiden kansio", 7, 25, 102, 10, 0},
    {KANSIO_TULOSTEET, Ctl::Edit, "", 110, 23, 190, 13, KENTTA, 260},
    {KANSIO_TULOSTEET_VALITSE, Ctl::Button, "....", 304, 23, 20, 13, NAPPI},
    {STAATTINEN, Ctl::Static, "Parametrien kansio", 7, 42, 102, 10, 0},
    {KANSIO_PARAMETRIT, Ctl::Edit, "", 110, 40, 190, 13, KENTTA, 260},
    {KANSIO_PARAMETRIT_VALITSE, Ctl::Button, "....", 304, 40, 20, 13, NAPPI},
    {STAATTINEN, Ctl::Static, "CSV-tiedostojen kansio", 7, 59, 102, 10, 0},
    {KANSIO_CSV, Ctl::Edit, "", 110, 57, 190, 13, KENTTA, 260},
    {KANSIO_CSV_VALITSE, Ctl::Button, "....", 304, 57, 20, 13, NAPPI},
    {STAATTINEN, Ctl::Static, "WEB-tulosteiden tekokansio", 7, 76, 102, 10, 0},
    {KANSIO_WWW, Ctl::Edit, "", 110, 74, 190, 13, KENTTA, 260},
    {KANSIO_WWW_VALITSE, Ctl::Button, "....", 304, 74, 20, 13, NAPPI},
    {STAATTINEN, Ctl::Static, "Mainostiedosto", 7, 93, 102, 10, 0},
    {KANSIO_MAINOS, Ctl::Edit, "", 110, 91, 190, 13, KENTTA, 260},
    {KANSIO_MAINOS_VALITSE, Ctl::Button, "....", 304, 91, 20, 13, NAPPI},
    {STAATTINEN, Ctl::Static, "Kansiovalinta", 7, 114, 102, 10, 0},
    {KANSIO_VALINTA, Ctl::Edit, "", 110, 112, 214, 13, KENTTA, 260},
    {STAATTINEN, Ctl::Static, "Mahdolliset kansiot (.. = ylätasolle)", 7, 130, 200, 10, 0},
    {KANSIO_LISTA, Ctl::ListBox, "", 7, 141, 260, 90, DWORD{LBS_NOTIFY} | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {KANSIO_HYVAKSY, Ctl::Button, "Hyväksy", 274, 141, 50, 14, NAPPI},
    {KANSIO_HYLKAA, Ctl::Button, "Hylkää", 274, 159, 50, 14, NAPPI},
    {IDOK, Ctl::Button, "Talleta muutokset", 7, 238, 80, 14, NAPPI},
    {IDCANCEL, Ctl::Button, "&Poistu", 244, 238, 80, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
};
const DlgTemplate kansiot = {"KANSIOT", "(31) Vantran käyttämät kansiot", 0, 0, 332, 260, MODAALINEN | DS_CENTER,
                             kansiot_kentat, static_cast<int>(std::size(kansiot_kentat))};

// The captions name the keys, and the ids make them true: Enter presses the default button, here
// IDOK, and Windows turns Esc into IDCANCEL. Changing either id or the default style would make a
// caption false. NUMERO_VASTAUS has no tab stop, so Tab goes from the number straight to the
// buttons.
const DlgControl numero_kentat[] = {
    {NUMERO_TEKSTI, Ctl::Edit, "", 6, 6, 70, 22, KENTTA, 6},
    {NUMERO_VASTAUS, Ctl::Edit, "", 82, 11, 40, 13, DWORD{ES_AUTOHSCROLL} | ES_READONLY | WS_BORDER},
    {IDOK, Ctl::Button, "Tämä CR", 6, 34, 56, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {IDCANCEL, Ctl::Button, "Ohi ESC", 66, 34, 56, 14, NAPPI},
};
// Without DS_CENTER the window opens at its own position, 0, 0, unless the code moves it.
const DlgTemplate numero = {"NUMERO", "(70) Numerosyöttö", 0, 0, 128, 54, MODAALINEN, numero_kentat,
                            static_cast<int>(std::size(numero_kentat))};

// Numbers can be added singly through PUUTTUVAT_NUMERO or as a range through PUUTTUVAT_ALKU and
// PUUTTUVAT_LOPPU, each way with a button of its own. The list is unsorted and shows numbers in
// the order they are added. Enter in an edit presses PUUTTUVAT_PALUU, not the saving button.
const DlgControl puuttuvat_kentat[] = {
    {PUUTTUVAT_LISTA, Ctl::ListBox, "", 7, 7, 60, 160, DWORD{LBS_NOTIFY} | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {PUUTTUVAT_NUMERO, Ctl::Edit, "", 74, 7, 40, 13, KENTTA | ES_NUMBER, 5},
    {PUUTTUVAT_LISAA, Ctl::Button, "Lisää tämä", 120, 6, 80, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Alku", 74, 28, 40, 10, 0},
    {STAATTINEN, Ctl::Static, "Loppu", 120, 28, 40, 10, 0},
    {PUUTTUVAT_ALKU, Ctl::Edit, "", 74, 39, 40, 13, KENTTA | ES_NUMBER, 5},
    {PUUTTUVAT_LOPPU, Ctl::Edit, "", 120, 39, 40, 13, KENTTA | ES_NUMBER, 5},
    {PUUTTUVAT_VALI, Ctl::Button, "Tämä numero-\nväli", 166, 34, 50, 22, NAPPI},
    {PUUTTUVAT_POISTA, Ctl::Button, "Poista valittu numero", 74, 66, 142, 14, NAPPI},
    {PUUTTUVAT_TYHJAA, Ctl::Button, "Tyhjää numerolista", 74, 84, 142, 14, NAPPI},
    {PUUTTUVAT_TALLETA, Ctl::Button, "&Talleta nämä ja poistu", 74, 134, 142, 14, NAPPI},
    {PUUTTUVAT_PALUU, Ctl::Button, "Paluu", 74, 153, 142, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
};
const DlgTemplate puuttuvat = {"PUUTTUVATNROT", "(24) Puuttuvat numerolaput", 0, 0, 224, 174, MODAALINEN | DS_CENTER,
                               puuttuvat_kentat, static_cast<int>(std::size(puuttuvat_kentat))};

// The time fields go without ES_NUMBER, which would refuse the separators of a clock time. All
// buttons have ids of their own, so Esc arrives as IDCANCEL, an id that no row here has.
const DlgControl pc_aika_kentat[] = {
    {STAATTINEN, Ctl::Static, "Asetettava aika", 7, 9, 70, 10, 0},
    {PCAIKA_AIKA, Ctl::Edit, "", 80, 7, 60, 13, KENTTA, 12},
    {PCAIKA_EROTUKSENA, Ctl::CheckBox, "Erotuksena", 146, 9, 60, 10, DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP},
    {STAATTINEN, Ctl::Static, "Ulk.laitteen aika", 7, 28, 70, 10, 0},
    {PCAIKA_LAITTEEN_AIKA, Ctl::Edit, "", 80, 26, 60, 13, KENTTA, 12},
    {STAATTINEN, Ctl::Static, "Ero kisa-aikaan", 7, 45, 70, 10, 0},
    {PCAIKA_ERO, Ctl::Edit, "", 80, 43, 60, 13, KENTTA, 12},
    {PCAIKA_MUUTA, Ctl::Button, "&Muuta", 7, 66, 60, 14, NAPPI},
    {PCAIKA_PC_AIKA, Ctl::Button, "&Aseta samaksi kuin PC:n aika", 71, 66, 165, 14, NAPPI},
    {PCAIKA_ULKOINEN, Ctl::Button, "&Ulkoinen kello pätee", 146, 42, 90, 14, NAPPI},
    {PCAIKA_PERUUTA, Ctl::Button, "&Peruuta", 7, 86, 60, 14, NAPPI},
    {PCAIKA_VALMIS, Ctl::Button, "&Valmis", 176, 86, 60, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
};
const DlgTemplate pc_aika = {"PC_AIKA", "(75) Vantran kilpailuajan muuttaminen", 0, 0, 244, 108, MODAALINEN | DS_CENTER,
                             pc_aika_kentat, static_cast<int>(std::size(pc_aika_kentat))};

// The big clock: a bare popup the clock draws all over.
const DlgTemplate kello = {"KELLO", "Kisakello", 0, 0, 200, 60, DWORD{WS_POPUP} | WS_VISIBLE, nullptr, 0};

}  // namespace

// A template added above stays out of reach until it gets a line here.
void Rekisteroi_Kehysdialogit() {
  RegisterDialogTemplate(&kansiot);
  RegisterDialogTemplate(&numero);
  RegisterDialogTemplate(&puuttuvat);
  RegisterDialogTemplate(&pc_aika);
  // The clock's template has a null table and a count of 0, so code that walks the controls must
  // go by the count and not touch the pointer.
  RegisterDialogTemplate(&kello);
}
