// Stand-in until the start list of one class is written: the class heading
// and one line of bib and name per competitor.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "results/sarjan_lahtolista.h"
#include "results/sivuotsikot.h"

// Gives the number of competitor lines printed, the heading not counted. The list ends after maara
// entries or at its first negative slot; a slot without a competitor is passed over.
int Tulosta_Sarjan_Lahtolista(int tuloste, std::uint8_t laji, std::int16_t sarja, const std::int16_t* lista,
                              char lahtopaikka, std::int32_t maara) {
  if (maara < 1 || lista == nullptr || !Sarja_Kaytossa(sarja)) return 0;
  if (lahtopaikka != '*' && lahtopaikka != sarjat[sarja].Startplace) return 0;
  char rivi[LISTARIVIN_LEVEYS + 1];
  std::memset(rivi, ' ', LISTARIVIN_LEVEYS);
  rivi[LISTARIVIN_LEVEYS] = '\0';
  // A nonzero return ends the run before the class is marked as having its start list made.
  if (Tulosta_Sarjan_Otsikko(tuloste, rivi, laji, sarja, " ", 10, 2)) return 0;
  sarjat[sarja].LiputA |= SARJA_A_LAHTOLISTAT_TEHTY;
  int riveja = 0;
  for (int i = 0; i < maara && lista[i] >= 0; ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(lista[i]);
    if (k == nullptr) continue;
    char nimi[sizeof k->Name + 1];
    nimi[Kentta_Tekstiksi(nimi, k->Name, sizeof k->Name)] = '\0';
    char teksti[80];
    const int n = std::snprintf(teksti, sizeof teksti, "%4d  %s", k->Bib, nimi);
    std::memset(rivi, ' ', LISTARIVIN_LEVEYS);
    // snprintf returns the length the whole text would need, which may pass the buffer: 95 becomes
    // 79, the characters teksti really holds, and a failure counts as empty.
    Sijoita_Listariville(rivi, 0, teksti, n < 0 ? 0 : std::min(n, static_cast<int>(sizeof teksti) - 1));
    Tulosta_Listarivi(tuloste, rivi);
    ++riveja;
  }
  return riveja;
}
