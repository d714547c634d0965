// Registration of the entry, import and team-forming dialogs' templates.
#include <initializer_list>

#include "resources/tuontipohjat.h"

void Rekisteroi_Tuontidialogit() {
  for (const DlgTemplate* pohja : {&joukkosarja_pohja, &tiedosto_kokoonpanot_pohja, &aakkossarakkeet_pohja, &omatkisat_pohja, &tarkistus_pohja, &leikepoyta_ilmo_pohja,
                                   &seura_hommat_pohja, &seura_tulokset_pohja, &fis_kansi_pohja, &shl_kansi_pohja})
    RegisterDialogTemplate(pohja);
}
