// The templates of all pages of the settings sheet.
#include "frame/asetussivut.h"

// Gathers the registration of the settings pages into one call; a new page's function has to be
// added here, or this call leaves its template unregistered.
void Rekisteroi_Asetussivut() {
  Rekisteroi_Perusasetussivut();
  Rekisteroi_Lahtoasetussivut();
  Rekisteroi_Kierrosasetussivu();
  Rekisteroi_Lista_asetussivut();
  Rekisteroi_Pisteasetussivut();
  Rekisteroi_Sprinttiasetussivu();
  Rekisteroi_Pdf_asetussivu();
  Rekisteroi_Seuranta_asetussivut();
  Rekisteroi_Taulu_asetussivut();
  Rekisteroi_Maalikamera_asetussivu();
  Rekisteroi_Fraasit_asetussivu();
  Rekisteroi_Rekisteri_asetussivut();
}
