// Registration of the entry, import and team-forming dialogs' templates.
#include <initializer_list>

#include "resources/tuontipohjat.h"

// Registers the dialog templates one by one from a list of pointers. Pointers are used so that the
// address passed on is that of the lasting template, not of a copy in the list. A new template
// needs a row here as well as its declaration, since a declaration alone registers nothing.
void Rekisteroi_Tuontidialogit() {
  for (const DlgTemplate* pohja : {&joukkosarja_pohja, &tiedosto_kokoonpanot_pohja, &aakkossarakkeet_pohja, &omatkisat_pohja, &tarkistus_pohja, &leikepoyta_ilmo_pohja,
                                   &seura_hommat_pohja, &seura_tulokset_pohja, &fis_kansi_pohja, &shl_kansi_pohja,
                                   &fissprintti_pohja, &fissprinsemi_pohja, &fissprinfin_pohja, &fisselect_pohja,
                                   &fispoints_pohja, &ibu_kansi_pohja, &fis_monitori_pohja,
                                   &fis_komennot_pohja, &fis_uusilahetys_pohja, &fislist_pohja, &pistehaku_pohja,
                                   &hirviarviot_pohja, &hirvet_pohja, &yhdistetty_pohja, &rtpro_monitori_pohja})
    RegisterDialogTemplate(pohja);
}
