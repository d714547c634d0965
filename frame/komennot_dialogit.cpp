// Dialog procedures of the dialogs that the main menu launches, until their
// own subsystems provide them: each handles no message.
#include "frame/komennot.h"

#define EI_KASITTELE(nimi) \
  INT_PTR nimi(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// DlgLahtoListat is with the start lists (frame/lahtolistadialogi.cpp).
// DlgLaiteValinta is with the device ports (devices/laitevalinta.cpp).
// DlgTarkistus, DlgJoukkosarja and DlgLeikepoyta are with the competitors (competitors/).
// DlgSeuraTulokset is with the club groups (frame/seura_tulokset.cpp).
// DlgSarjahoito is with the class list (classes/sarjahoito.cpp).
// DlgSeuraHommat is with the club fees (competitors/seura_hommat.cpp).
EI_KASITTELE(DlgCsvTulokset)
// DlgViestit is with the team dialogs (competitors/viestijoukkueet.cpp).
// DlgArvonta, DlgOletusAjat, DlgSiirto and DlgTakaaajo are with the draws.
// DlgTuloksetTulosliuskat and DlgTuloksetLahtolistat are with the printed lists (frame/tulosliuskat.cpp).
// DlgPelvoKorjaus and DlgKammiKorjaus are with the timing (timing/aikapuutteet.cpp).
// DlgSarjaextra is with the virtual classes (classes/sarjaextra.cpp).
// DlgMassailmo is with the mass entries (classes/massailmo.cpp).
// DlgLaajatTulosteet is with the extended printouts (frame/laajat_tulosteet.cpp).
EI_KASITTELE(DlgSakot)
// DlgKisahallinta is with the competition overview (classes/kisahallinta.cpp).
// DlgIlmoTilanne is with the entries status (frame/ilmotilanne.cpp).
// DlgFislist is with the athlete-list entries (federation/fislist.cpp).
// DlgTagiIlmo is with the entry by tags (competitors/tagi_ilmo.cpp).
// DlgValiaikatulosteet is with the stretch printouts (frame/valiaikatulosteet.cpp).
EI_KASITTELE(DlgSakotylos)
// DlgPistehaku is with the points update (federation/pistehaku.cpp).
// DlgMassaMaali is with the mass finish (frame/massamaali.cpp).
EI_KASITTELE(DlgVapaalaadinta)
// DlgValiaikamuutos is with the split points (splits/valiaikamuutos.cpp).
EI_KASITTELE(DlgYleisurheiluHeitot)
EI_KASITTELE(DlgYleisurheiluVaakahypyt)
EI_KASITTELE(DlgYleisurheiluRimahypyt)
EI_KASITTELE(DlgYleisurheiluJuoksut)
