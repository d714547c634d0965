// The templates of the settings sheet's pages that are still empty.
#include <iterator>

#include "frame/asetusarkki.h"
#include "frame/asetussivut.h"

namespace {

constexpr DWORD SIVUN_TYYLI = WS_CHILD;
constexpr short L = ASETUSSIVUN_LEVEYS;
constexpr short K = ASETUSSIVUN_KORKEUS;

const DlgTemplate tyhjat_sivut[] = {
    {"ASETUS_TUNNISTIN", "Tunnistimet", 0, 0, L, K, SIVUN_TYYLI, nullptr, 0},
    {"ASETUS_LISE", "Lisenssitiedosto", 0, 0, L, K, SIVUN_TYYLI, nullptr, 0},
};

}  // namespace

void Rekisteroi_Tulevat_Asetussivut() {
  for (const DlgTemplate& sivu : tyhjat_sivut) RegisterDialogTemplate(&sivu);
}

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
  Rekisteroi_Tulevat_Asetussivut();
}
