/*
 * Cuts a ranked list in place: once sorted by place, a single pass counts the entries met per club
 * or team and moves the kept ones forward over the dropped.
 */
#include "racedata/seurarajaus.h"

#include <cstdlib>
#include <string>
#include <unordered_map>

#include "racedata/asetukset_muut.h"
#include "racedata/kilpailija.h"
#include "racedata/tekstikentat.h"
#include "racedata/vertailut.h"

int Rajaa_Saman_Seuran_Maara(std::int16_t* lista, int tila) {
  const int kpl = pisteasetukset.kpl;
  if (kpl < 1 || lista == nullptr) return -1;
  int n = 0;
  while (lista[n] >= 0) ++n;
  std::qsort(lista, static_cast<std::size_t>(n), sizeof *lista, Vertaa_Sija);
  std::unordered_map<std::string, int> seuroittain;
  std::unordered_map<std::uint16_t, int> joukkueittain;
  int pidetty = 0;
  for (int i = 0; i < n; ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(lista[i]);
    if (k == nullptr || k->Rank < 1) continue;
    int* aiemmat = nullptr;
    if (tila == RAJAUS_SEUROITTAIN) {
      const int pituus = Pituus_Ilman_Loppuvalit(k->Clubname, sizeof k->Clubname);
      aiemmat = &seuroittain[std::string(k->Clubname, static_cast<std::size_t>(pituus))];
    } else if (k->TeamID != 0) {
      aiemmat = &joukkueittain[k->TeamID];
    }
    // The counter is compared before it grows: with kpl 2 a club's third entry finds 2 and is
    // dropped.
    if (aiemmat != nullptr && (*aiemmat)++ >= kpl) continue;
    // pidetty never passes i, so no unread entry is overwritten.
    lista[pidetty++] = lista[i];
  }
  lista[pidetty] = -1;
  if (pisteasetukset.Uudetsijat) {
    // Ties are split by list order: places 1, 1, 3 become 1, 2, 3.
    for (int i = 0; i < pidetty; ++i) kilpailijat[lista[i]]->Rank = static_cast<std::int16_t>(i + 1);
  }
  return pidetty;
}
