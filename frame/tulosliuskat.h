// The dialog TULOKSET in its two uses: result sheets of the ticked classes
// (DlgTuloksetTulosliuskat) and start lists of the ticked classes
// (DlgTuloksetLahtolistat). The procedures are declared with the other
// launched dialogs in frame/komennot.h.
#pragma once
#include "publish/tulokset_tunnukset.h"

// Registers the template TULOKSET.
void Rekisteroi_Tulosdialogi();
