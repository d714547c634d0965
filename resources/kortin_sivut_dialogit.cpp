// Registration of the athlete card's page templates.
#include <initializer_list>

#include "competitors/kortin_sivut.h"
#include "resources/kortin_sivupohjat.h"

// Makes the athlete card's pages known to the dialog system, which must happen before the card is
// opened.
void Rekisteroi_Kortin_Sivut() {
  // A new page needs its extern declaration in kortin_sivupohjat.h and an entry here.
  for (const DlgTemplate* pohja :
       {&kortin_nimisivun_pohja, &kortin_tulossivun_pohja, &kortin_valiaikasivun_pohja, &kortin_kierrossivun_pohja,
        &kortin_vaakahyppysivun_pohja, &kortin_rimahyppysivun_pohja, &kortin_heittosivun_pohja,
        &kortin_etappisivun_pohja, &kortin_hyroxsivun_pohja, &kortin_rastisivun_pohja, &kortin_extrasivun_pohja})
    RegisterDialogTemplate(pohja);
}
