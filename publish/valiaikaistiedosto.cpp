/*
 * Has Windows reserve a unique name, then hands that path to Luo_Tulostiedosto; on success the
 * caller holds both the handle and the file.
 */
#include "publish/valiaikaistiedosto.h"

#include "racedata/saieilmoitus.h"
#include "platform/process.h"
#include "platform/system.h"
#include "racedata/tulostiedosto.h"

int Luo_Valiaikaistiedosto(char* polku) {
  if (!polku) return -1;
  polku[0] = '\0';
  char kansio[MAX_PATH];
  const DWORD pituus = GetTempPath(sizeof kansio, kansio);
  // For a buffer too small GetTempPath returns the size needed and sets no error, so ENAMETOOLONG
  // is reported instead.
  if (pituus == 0 || pituus > sizeof kansio - 1) {
    Nayta_Virhekoodi_Saikeesta(static_cast<int>(pituus == 0 ? GetLastError() : ENAMETOOLONG), "GetTempPath");
    return -1;
  }
  if (GetTempFileName(kansio, "VAN", 0, polku) == 0) {
    Nayta_Virhekoodi_Saikeesta(static_cast<int>(GetLastError()), "GetTempFileName");
    polku[0] = '\0';
    return -1;
  }
  const int tiedosto = Luo_Tulostiedosto(polku);
  if (tiedosto < 0) {
    // The empty file that reserved the name goes with the failure.
    DeleteFile(polku);
    return -1;
  }
  return tiedosto;
}
