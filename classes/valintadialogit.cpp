#include "classes/valintadialogit.h"

#include "racedata/kilpailija.h"

// The class selection dialogs are not built yet. The filter tests the bits
// that read the class record alone; the other bits let every class pass.
int Sarja_Suodattimessa(int sarja, int maski, const unsigned char* /*eratasot*/) {
  if (!Sarja_Kaytossa(sarja)) return 0;
  const Sarja& s = sarjat[sarja];
  const int tyyppi = Sarjan_Tyyppi(s);
  const bool eramuotoinen = (s.LiputA & SARJA_A_ERAMUOTOINEN) != 0;
  if ((maski & SUODATIN_EI_NORMAALEJA) && tyyppi == SARJATYYPPI_NORMAALI) return 0;
  if ((maski & SUODATIN_EI_VIRTUAALISIA) && tyyppi == SARJATYYPPI_VIRTUAALI) return 0;
  if ((maski & SUODATIN_VAIN_VIRTUAALISET) && tyyppi != SARJATYYPPI_VIRTUAALI) return 0;
  if ((maski & (SUODATIN_EI_JOUKKUEITA | SUODATIN_EI_TYYPPIA_1)) && tyyppi == SARJATYYPPI_JOUKKUE) return 0;
  if ((maski & SUODATIN_EI_ERAMUOTOISIA) && eramuotoinen) return 0;
  if ((maski & SUODATIN_VAIN_ERAMUOTOISET) && !eramuotoinen) return 0;
  if ((maski & SUODATIN_EI_RAJATTUJA) && Sarja_Rajattu(s)) return 0;
  return 1;
}
