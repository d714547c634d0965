// The video board window VIDEOTAULU: a bare popup without controls, placed
// and sized from the board's settings when it opens.
#include "boards/videotaulu.h"
#include "platform/dialog.h"

namespace {

const DlgTemplate videotaulu_ikkuna = {"VIDEOTAULU", "Tulostaulu", 0, 0, 400, 300, DWORD{WS_POPUP}, nullptr, 0};

}  // namespace

void Rekisteroi_Videotaulun_Dialogi() { RegisterDialogTemplate(&videotaulu_ikkuna); }
