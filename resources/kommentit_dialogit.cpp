// Dialog templates of the comments of classes, competitors and the competition.
#include <iterator>

#include "classes/kommentit.h"
#include "platform/dialog.h"

namespace {

// Defines one dialog for writing comments on the competition, a class or a competitor, and makes
// it available by registration. The choice of class and competitor at the top decides whose
// comment the edit box below shows. The template is private to this file, so
// Rekisteroi_Kommenttidialogit has to run before the dialog can be opened by name.
constexpr int STAATTINEN = -1;

// ES_WANTRETURN makes Enter start a new line in the comment; without it Enter would press the
// default button, OUNAS_VALMIS. The instruction texts describe behaviour that the dialog's code
// must keep: the topmost class stands for the whole competition, and accepting an emptied box
// deletes the comment.
const DlgControl ounasvaara_kentat[] = {
    {STAATTINEN, Ctl::Static,
     "Valitse ensin sarja, sitten myös mahdollinen kilpailija. Kommentit näkyvät alaosassa, jossa voit niitä "
     "korjata.\nJos  kilpailijaa ei ole valittuna, kommentti koskee tätä sarjaa. Ylin sarja on kilpailua koskeva "
     "yhteinen kommentti.",
     7, 5, 286, 30, 0},
    {OUNAS_SARJA, Ctl::ComboBox, "", 7, 40, 80, 120, DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP},
    {OUNAS_LISTA, Ctl::ListBox, "", 95, 40, 198, 84, DWORD{LBS_NOTIFY} | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP},
    {STAATTINEN, Ctl::Static, "Kommentti poistetaan tyhjäämällä kommenttilohko ja painamalla Hyväksy.", 7, 128, 286,
     10, 0},
    {OUNAS_KOMMENTTI, Ctl::Edit, "", 7, 140, 286, 90,
     DWORD{ES_MULTILINE} | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP, 4095},
    {STAATTINEN, Ctl::Static,
     "Jos Hyväksy-nappi on himmeä kirjoitetaan jotakin ja perutaan se, nyt Hyväksy tulee painettavaksi.", 7, 233,
     286, 18, 0},
    {OUNAS_AUTOMAATTI, Ctl::CheckBox, "Muutos hyväksytään automaattisesti", 7, 256, 150, 10,
     DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP},
    {OUNAS_HYVAKSY, Ctl::Button, "&Hyväksy", 170, 254, 58, 14, DWORD{BS_PUSHBUTTON} | WS_TABSTOP},
    {OUNAS_VALMIS, Ctl::Button, "&Valmis", 235, 254, 58, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
};

// DS_CENTER places the window, so the position 0, 0 has no effect. WS_SYSMENU needs WS_CAPTION to
// show its close box.
const DlgTemplate ounasvaara = {"OUNASVAARA", "(63) Lisätiedot/kommentit", 0, 0, 300, 274,
                                DWORD{DS_MODALFRAME} | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                ounasvaara_kentat, static_cast<int>(std::size(ounasvaara_kentat))};

}  // namespace

// Passing the address is enough, since the template and its table have static storage and last as
// long as the program.
void Rekisteroi_Kommenttidialogit() { RegisterDialogTemplate(&ounasvaara); }
