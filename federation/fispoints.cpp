#include "federation/fispoints.h"

#include "federation/liittokomennot.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"

namespace {

constexpr int PERHE_AIKAA_JA_SAKKOJA = 40;

}  // namespace

int Fis_Kilpailutyyppi(int sarja) {
  const Sarja& s = sarjat[sarja];
  if (sarjat[0].Sporttype_Family == PERHE_AIKAA_JA_SAKKOJA || s.Sporttype_Family == PERHE_AIKAA_JA_SAKKOJA)
    return FIS_AIKAA_JA_SAKKOJA;
  if (sarja == 0) return sarjat[1].Interval != 0 ? FIS_VALIAIKALAHTO : FIS_YHTEISLAHTO;
  if (Sarja_On_Viestin_Sarja(s)) return FIS_VIESTI;
  if (s.Sporttype_Discipline == ALALAJI_SPRINTTI) return Sarjan_Eran_Taso(s) <= 1 ? FIS_SPRINTTIKARSINTA : FIS_SPRINTTIERAT;
  if (s.Sporttype_Discipline != ALALAJI_YHTEISLAHTO && s.Interval != 0)
    return s.Sporttype_Discipline == ALALAJI_TAKAA_AJO ? FIS_TAKAA_AJO : FIS_VALIAIKALAHTO;
  return FIS_YHTEISLAHTO;
}

// Stand-in until the dialog is built.
INT_PTR DlgFispoints(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return Sijaisdialogi(dialogi, viesti, wParam, lParam);
}
