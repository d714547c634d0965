// Dialog templates of the log replays LOKILUKU (a device log) and
// VERKKOLOKILUKU (the PC-network log).
#include <iterator>

#include "frame/lokiluku.h"
#include "platform/dialog.h"

namespace {

// Describes two log replay windows, one for a device log and one for the network log, and
// registers both. They have the same frame style and share the LOKI_ ids for the file, list,
// count, status and closing controls, so common code can serve either; VLOKI_ ids exist in the
// network window only.
constexpr int STAATTINEN = -1;
// Modeless, shown as it is made.
constexpr DWORD IKKUNATYYLI = DWORD{WS_POPUP} | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// The same as KENTTA with ES_NUMBER added, for the pause between reads, which is given in whole
// hundredths of a second.
constexpr DWORD LUKU = DWORD{ES_AUTOHSCROLL} | ES_NUMBER | WS_BORDER | WS_TABSTOP;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
// LBS_NOTIFY is not set, so the lists send the dialog no selection messages; a selection has to be
// read when a button is pressed.
constexpr DWORD LISTA = DWORD{WS_VSCROLL} | WS_HSCROLL | WS_BORDER | WS_TABSTOP;

// LOKI_LUETTU counts bytes here, but log records in the network window. LOKI_VALO and LOKI_LAJI
// have no label beside them. Start is the default button, so Enter sets the replay going.
const DlgControl lokiluku_kentat[] = {
    {STAATTINEN, Ctl::Static, "Lokitiedosto", 7, 9, 60, 10, 0},
    {LOKI_TIEDOSTO, Ctl::Edit, "", 70, 7, 230, 12, KENTTA, 259},
    {LOKI_HAE, Ctl::Button, "&Hae luettava tiedosto", 304, 6, 90, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Luettu tavut", 7, 27, 60, 10, 0},
    {LOKI_LUETTU, Ctl::Edit, "", 70, 25, 70, 12, KENTTA, 20},
    {STAATTINEN, Ctl::Static, "Sadasosat lukujen välillä", 150, 27, 90, 10, 0},
    {LOKI_TAUKO, Ctl::Edit, "", 244, 25, 40, 12, LUKU, 9},
    {LOKI_JATKUVA, Ctl::CheckBox, "Jatkuva", 304, 26, 60, 10, DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP},
    {LOKI_LISTA, Ctl::ListBox, "", 7, 44, 387, 120, LISTA},
    {LOKI_TILA, Ctl::Static, "", 7, 168, 387, 10, 0},
    {LOKI_START, Ctl::Button, "Start", 7, 184, 60, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {LOKI_STOP, Ctl::Button, "Stop", 72, 184, 60, 14, NAPPI},
    {LOKI_LOPETUS, Ctl::Button, "Lopetus", 334, 184, 60, 14, NAPPI},
    {LOKI_VALO, Ctl::Edit, "", 150, 184, 20, 12, KENTTA},
    {LOKI_LAJI, Ctl::Edit, "", 174, 184, 30, 12, KENTTA},
};

const DlgTemplate lokiluku = {"LOKILUKU", "(88) Kellotapahtumien luku tiedostosta", 0, 0, 401, 205, IKKUNATYYLI,
                              lokiluku_kentat, static_cast<int>(std::size(lokiluku_kentat))};

// LBS_EXTENDEDSEL lets Shift and Ctrl pick several lines, so the two buttons for chosen lines must
// ask for the whole selection and not for a single current row. LOKI_LUETTU is read-only but keeps
// the Tab stop that KENTTA brings.
const DlgControl verkkolokiluku_kentat[] = {
    {STAATTINEN, Ctl::Static, "Verkkoloki", 7, 9, 60, 10, 0},
    {LOKI_TIEDOSTO, Ctl::Edit, "", 70, 7, 230, 12, KENTTA, 259},
    {LOKI_HAE, Ctl::Button, "&Hae luettava tiedosto", 304, 6, 90, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Kisapäivä", 7, 27, 40, 10, 0},
    {VLOKI_PAIVA, Ctl::Edit, "", 50, 25, 50, 12, KENTTA, 15},
    {STAATTINEN, Ctl::Static, "Kelloaika", 108, 27, 36, 10, 0},
    {VLOKI_ALKU, Ctl::Edit, "", 146, 25, 40, 12, KENTTA, 12},
    {STAATTINEN, Ctl::Static, "-", 189, 27, 6, 10, 0},
    {VLOKI_LOPPU, Ctl::Edit, "", 197, 25, 40, 12, KENTTA, 12},
    {VLOKI_NAYTA, Ctl::Button, "&Näytä kelloaikaväli", 304, 24, 90, 14, NAPPI},
    {LOKI_LISTA, Ctl::ListBox, "", 7, 44, 387, 150, DWORD{LBS_EXTENDEDSEL} | LISTA},
    {STAATTINEN, Ctl::Static, "Lokitietueita", 7, 199, 50, 10, 0},
    {LOKI_LUETTU, Ctl::Edit, "", 60, 197, 40, 12, KENTTA | ES_READONLY},
    {LOKI_TILA, Ctl::Static, "", 106, 199, 288, 10, 0},
    {VLOKI_KASITTELE, Ctl::Button, "Käsittele valitut tässä koneessa", 7, 214, 120, 14, NAPPI},
    {VLOKI_LAHETA, Ctl::Button, "Lähetä valitut verkkoon", 132, 214, 100, 14, NAPPI},
    {LOKI_LOPETUS, Ctl::Button, "Lopetus", 334, 214, 60, 14, NAPPI},
};

const DlgTemplate verkkolokiluku = {"VERKKOLOKILUKU", "(142) Verkkotapahtumien uudelleen käsittely", 0, 0, 401, 235,
                                    IKKUNATYYLI, verkkolokiluku_kentat,
                                    static_cast<int>(std::size(verkkolokiluku_kentat))};

}  // namespace

// One call makes both windows available by name; neither template depends on the other.
void Rekisteroi_Lokilukudialogit() {
  RegisterDialogTemplate(&lokiluku);
  RegisterDialogTemplate(&verkkolokiluku);
}
