// Dialog templates of the time-gap repairs PELVO_KORJAUS and KAMMI_KORJAUS.
#include <iterator>

#include "platform/dialog.h"
#include "platform/prompt.h"
#include "timing/aikapuutteet.h"

namespace {

constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
constexpr DWORD PAINIKE = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
// LBS_EXTENDEDSEL allows several rows to be selected with Shift and Ctrl, so code must read a set
// of selected rows, not one current row. LBS_SORT orders rows as text: times or numbers sort
// rightly only when written to equal width. LBS_NOTIFY reports selection changes to the dialog.
constexpr DWORD LISTA = DWORD{LBS_SORT} | LBS_NOTIFY | LBS_EXTENDEDSEL | WS_VSCROLL | WS_BORDER | WS_TABSTOP;

// The range fields, the list and the bottom row have the same ids and places as in kammi_kentat,
// so code can treat them alike in both dialogs. The number field and the buttons for the average,
// for adding and removing, and for moving a row first or last exist only here. KORJAUS_HYVAKSY
// starts disabled and stays so until code enables it. KORJAUS_VALMIS is the default button, which
// Enter presses.
const DlgControl pelvo_kentat[] = {
    {KORJAUS_NUMERO_ENSIN, Ctl::Edit, "", 8, 8, 36, 14, KENTTA | ES_NUMBER, 5},
    {KORJAUS_NUMERO_VIIMEINEN, Ctl::Edit, "", 48, 8, 36, 14, KENTTA | ES_NUMBER, 5},
    {KORJAUS_NUMEROVALI, Ctl::Button, "&Nroväli", 88, 8, 50, 14, PAINIKE},
    {KORJAUS_AIKA_ENSIN, Ctl::Edit, "", 184, 8, 48, 14, KENTTA, 10},
    {KORJAUS_AIKA_VIIMEINEN, Ctl::Edit, "", 236, 8, 48, 14, KENTTA, 10},
    {KORJAUS_AIKAVALI, Ctl::Button, "&Poimi ajan mukaan", 288, 8, 76, 14, PAINIKE},
    {KORJAUS_LISTA, Ctl::ListBox, "", 8, 28, 356, 170, LISTA},
    {KORJAUS_TILA, Ctl::Static, "", 8, 202, 356, 10, 0},
    {-1, Ctl::Static, "Aika:", 376, 10, 40, 10, 0},
    {KORJAUS_AIKA, Ctl::Edit, "", 376, 20, 84, 14, KENTTA, 13},
    {-1, Ctl::Static, "Numero:", 376, 38, 40, 10, 0},
    {KORJAUS_NUMERO, Ctl::Edit, "", 376, 48, 48, 14, KENTTA | ES_NUMBER, 5},
    {KORJAUS_KESKIARVO, Ctl::Button, "&Laske keskiarvo", 376, 68, 136, 14, PAINIKE},
    {KORJAUS_AIKA_POIS, Ctl::Button, "Aika pois", 376, 86, 136, 14, PAINIKE},
    {KORJAUS_AIKA_LISAA, Ctl::Button, "&Aika lisätään", 376, 104, 136, 14, PAINIKE},
    {KORJAUS_URHEILIJA_LISAA, Ctl::Button, "&Urheilija lisää", 376, 122, 136, 14, PAINIKE},
    {KORJAUS_URHEILIJA_POIS, Ctl::Button, "Urheilija &pois", 376, 140, 136, 14, PAINIKE},
    {KORJAUS_VIIMEISEKSI, Ctl::Button, "Valittu &listan viimeiseksi", 376, 158, 136, 14, PAINIKE},
    {KORJAUS_ENSIMMAISEKSI, Ctl::Button, "Valittu listan &ensimmäiseksi", 376, 176, 136, 14, PAINIKE},
    {KORJAUS_KAIKKI, Ctl::Button, "&Kaikki valitaan", 8, 216, 70, 14, PAINIKE},
    {KORJAUS_POISTA_RIVI, Ctl::Button, "&Poista valittu listalta", 82, 216, 90, 14, PAINIKE},
    {KORJAUS_HYVAKSY, Ctl::Button, "Hyväksy", 296, 216, 68, 14, PAINIKE | WS_DISABLED},
    {KORJAUS_VALMIS, Ctl::Button, "&Valmis", 376, 216, 136, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
};

// Here the right side shifts start times along the list: by their captions, KORJAUS_AIKAISTA lifts
// athletes one step up as far as the last row and KORJAUS_MYOHASTA drops them one step down as far
// as the top row. There is no KORJAUS_NUMERO field, so code shared with the other dialog must not
// count on one.
const DlgControl kammi_kentat[] = {
    {KORJAUS_NUMERO_ENSIN, Ctl::Edit, "", 8, 8, 36, 14, KENTTA | ES_NUMBER, 5},
    {KORJAUS_NUMERO_VIIMEINEN, Ctl::Edit, "", 48, 8, 36, 14, KENTTA | ES_NUMBER, 5},
    {KORJAUS_NUMEROVALI, Ctl::Button, "&Nroväli", 88, 8, 50, 14, PAINIKE},
    {KORJAUS_AIKA_ENSIN, Ctl::Edit, "", 184, 8, 48, 14, KENTTA, 10},
    {KORJAUS_AIKA_VIIMEINEN, Ctl::Edit, "", 236, 8, 48, 14, KENTTA, 10},
    {KORJAUS_AIKAVALI, Ctl::Button, "&Poimi ajan mukaan", 288, 8, 76, 14, PAINIKE},
    {KORJAUS_LISTA, Ctl::ListBox, "", 8, 28, 356, 170, LISTA},
    {KORJAUS_TILA, Ctl::Static, "", 8, 202, 356, 10, 0},
    {-1, Ctl::Static, "Aika:", 376, 10, 40, 10, 0},
    {KORJAUS_AIKA, Ctl::Edit, "", 376, 20, 84, 14, KENTTA, 13},
    {KORJAUS_AIKAISTA, Ctl::Button, "Edellisen ajalla tapahtunut lähtö.\nNosta urheilijoita pykälä ylöspäin listan viimeiseen asti.",
     376, 40, 220, 30, PAINIKE},
    {KORJAUS_MYOHASTA, Ctl::Button, "Myöhäinen lähtö.\nPudota urheilijoita pykälä alaspäin listan ylimpään asti.", 376, 74,
     220, 30, PAINIKE},
    {KORJAUS_OTA_AIKA, Ctl::Button, "Ota valittu aika", 376, 112, 136, 14, PAINIKE},
    {KORJAUS_MUUTA_AIKA, Ctl::Button, "&Muuta valitun aika ylläolevaksi", 376, 130, 136, 14, PAINIKE},
    {KORJAUS_KAIKKI, Ctl::Button, "&Kaikki valitaan", 8, 216, 70, 14, PAINIKE},
    {KORJAUS_POISTA_RIVI, Ctl::Button, "&Poista valittu listalta", 82, 216, 90, 14, PAINIKE},
    {KORJAUS_HYVAKSY, Ctl::Button, "Hyväksy", 296, 216, 68, 14, PAINIKE | WS_DISABLED},
    {KORJAUS_VALMIS, Ctl::Button, "&Valmis", 376, 216, 136, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
};

constexpr DWORD TYYLI = DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU;
const DlgTemplate pelvo_korjaus = {"PELVO_KORJAUS", "(183) Aikapuutteet", 0, 0, 520, 238, TYYLI, pelvo_kentat,
                                   static_cast<int>(std::size(pelvo_kentat))};
// Wider than the other dialog because its shift buttons are 220 units across, not 136: 376 + 220 +
// 8 = 604, against 376 + 136 + 8 = 520.
const DlgTemplate kammi_korjaus = {"KAMMI_KORJAUS", "(152) Aikapuutteet", 0, 0, 604, 238, TYYLI, kammi_kentat,
                                   static_cast<int>(std::size(kammi_kentat))};

}  // namespace

// Registers both templates by address. They are static, so the pointers stay valid for the whole
// run. The call must come before either dialog is opened by name.
void Rekisteroi_Aikapuutedialogit() {
  RegisterDialogTemplate(&pelvo_korjaus);
  RegisterDialogTemplate(&kammi_korjaus);
}
