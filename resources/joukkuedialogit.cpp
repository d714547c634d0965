// Registration of the team dialogs' templates.
#include <initializer_list>

#include "competitors/joukkuedialogit.h"
#include "resources/joukkuepohjat.h"

// Walks a braced list of template addresses and registers each in turn; a new team template needs
// an entry here.
void Rekisteroi_Joukkuedialogit() {
  for (const DlgTemplate* pohja : {&joukkueenkokoonpano_pohja, &viestijoukkueenajat_pohja, &kokoonpano_pohja, &viestit_pohja,
                                   &osuudet_pohja})
    RegisterDialogTemplate(pohja);
}
