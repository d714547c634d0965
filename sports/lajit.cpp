/*
 * Loads the correct distances of the estimate stations from the race's settings file into the
 * shared station table and, given a list, refills it.
 */
#include "sports/lajit.h"

#include <cstdio>
#include <cstring>

#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/asetustiedosto.h"
#include "racedata/yhteiset.h"
#include "sports/hirvenhiihto.h"
#include "sports/hirvidialogit.h"
#include "sports/lukuparit.h"

int Lue_Oikeat_Arviot(HWND lista, bool viestit) {
  const bool polku = Asetustiedosto_Otsikosta() == 0;
  if (!polku && viestit) {
    HWND omistaja = lista != nullptr ? GetParent(lista) : paaikkuna;
    MessageBox(omistaja, "Kisalla ei ole tiedoston nimeä, \nkisa on tallettamatta", "Palaa kisatiedoston talletukseen",
               MB_OK | MB_ICONERROR);
  }
  int maara = 0, alin = 0;
  for (int rasti = 1; rasti <= ARVIORASTEJA; ++rasti) {
    // Clearing comes before the path check, so a race without a file ends with an empty table and
    // returns 0, not the previous race's distances.
    arviorastit[rasti] = Arviorasti{};
    if (!polku) continue;
    char avain[8];
    std::snprintf(avain, sizeof avain, "%d", rasti);
    char arvo[19] = "";
    GetPrivateProfileString("HHARVIOT", avain, "", arvo, sizeof arvo, asetustiedosto);
    int eka = 0, toka = 0;
    if (std::strlen(arvo) < 3 || Lue_Lukupari(arvo, &eka, &toka) != 2) continue;
    // One bad distance drops the whole station: 120 with 40 stays cleared and uncounted, since 40
    // is below 50.
    if (!Oikea_Matka_Kelpaa(eka) || !Oikea_Matka_Kelpaa(toka)) continue;
    arviorastit[rasti] = {static_cast<std::uint16_t>(eka), static_cast<std::uint16_t>(toka)};
    ++maara;
    if (alin == 0) alin = rasti;
  }
  // alin is still 0 here if no station was accepted.
  if (lista != nullptr) Tayta_Arviorastilista(lista, alin);
  return maara;
}
