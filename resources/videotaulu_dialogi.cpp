// The video board window VIDEOTAULU: a bare popup without controls, placed
// and sized from the board's settings when it opens. The column editor
// TAULUN_SAATAMINEN of a board kind, so far only OK and Cancel.
#include <iterator>

#include "boards/videotaulu.h"
#include "platform/dialog.h"
#include "platform/prompt.h"

namespace {

const DlgTemplate videotaulu_ikkuna = {"VIDEOTAULU", "Tulostaulu", 0, 0, 400, 300, DWORD{WS_POPUP}, nullptr, 0};

const DlgControl saatokentat[] = {
    {-1, Ctl::Static, "Taulun tietokenttien määritykset", 8, 8, 200, 10, 0},
    {IDOK, Ctl::Button, "OK", 96, 40, 50, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {IDCANCEL, Ctl::Button, "Peruuta", 152, 40, 50, 14, WS_TABSTOP},
};
const DlgTemplate saatoikkuna = {"TAULUN_SAATAMINEN", "Taulun tietokentät", 0, 0, 210, 62,
                                 DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU, saatokentat,
                                 static_cast<int>(std::size(saatokentat))};

}  // namespace

void Rekisteroi_Videotaulun_Dialogi() {
  RegisterDialogTemplate(&videotaulu_ikkuna);
  RegisterDialogTemplate(&saatoikkuna);
}
