#include "results/lahtojonot.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "classes/kommentit.h"
#include "racedata/ajat.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/listaasetukset.h"
#include "racedata/otsikot.h"
#include "racedata/sarja.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/tietokentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tulostus.h"
#include "racedata/vertailut.h"
#include "results/lahtolistarivit.h"
#include "results/sarjan_lahtolista.h"
#include "results/sivuotsikot.h"

namespace {

// The competitor belongs to a class that starts at the place ('*' any), and
// with the DNS setting is not a non-starter.
bool Mukaan(const Kilpailija* k, char lahtopaikka) {
  if (k == nullptr || k->ClassID < 1 || !Sarja_Kelpaa(k->ClassID)) return false;
  if (lahtopaikka != '*' && sarjat[k->ClassID].Startplace != lahtopaikka) return false;
  return !(DNS && Ei_Lahtolistalle(k->Flags));
}

// Start order of two slots, as the list comparator orders them.
bool Ennen(std::int16_t a, std::int16_t b) { return Vertaa_Lahtoaika(&a, &b) < 0; }

bool Kilpailijoita(std::int16_t sarja) { return Sarja_Kelpaa(sarja) && sarja > 0 && sarjat[sarja].Athletes >= 1; }

// Room for every slot before anything is printed; false without memory.
bool Varaa(std::vector<std::int16_t>& lista, int maara) {
  try {
    lista.reserve(static_cast<std::size_t>(maara));
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

}  // namespace

int Tulosta_Lahtoajoittain(std::int32_t alku, std::int32_t loppu, char lahtopaikka) {
  if (alku > loppu) return 0;
  // Ordered once by start time; each distinct time is one group.
  std::vector<std::int16_t> lista;
  const int varattu = Kilpailijoita_Varattu();
  if (!Varaa(lista, varattu)) return 0;
  for (int i = 0; i < varattu; ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    if (Mukaan(k, lahtopaikka) && static_cast<std::int64_t>(k->Starttime) >= alku) {
      lista.push_back(static_cast<std::int16_t>(i));
    }
  }
  std::stable_sort(lista.begin(), lista.end(), Ennen);
  int tulostettu = 0;
  std::size_t i = 0;
  std::int64_t aika = alku;
  for (;;) {
    std::size_t j = i;
    while (j < lista.size() && kilpailijat[lista[j]]->Starttime == aika) ++j;
    for (std::size_t m = i; m < j; ++m) {
      const Kilpailija& k = *kilpailijat[lista[m]];
      Tulosta_Lahtolistarivi(TULOSTIN, Startlistmodel, lista[m], static_cast<std::int32_t>(aika), k.Bib);
      ++tulostettu;
    }
    // A lone starter goes on at once; a group (and a time nobody starts at) gets an empty line.
    if (j - i != 1) Tulosta_Tyhja_Rivi(TULOSTIN);
    i = j;
    // Stops when no later time exists, however late the last time asked.
    if (i >= lista.size() || static_cast<std::int64_t>(kilpailijat[lista[i]]->Starttime) > loppu) break;
    aika = kilpailijat[lista[i]]->Starttime;
  }
  return tulostettu;
}

int Tulosta_Numeroittain(std::int32_t ensimmainen, std::int32_t viimeinen, std::int32_t vali, char lahtopaikka) {
  // Bibs are 16-bit: outside that range there is no competitor and no slot.
  ensimmainen = std::max<std::int32_t>(ensimmainen, INT16_MIN);
  viimeinen = std::min<std::int32_t>(viimeinen, INT16_MAX);
  if (ensimmainen > viimeinen) return 0;
  // Indexed by bib once: bib order, start order within a bib.
  std::vector<std::int16_t> lista;
  const int varattu = Kilpailijoita_Varattu();
  if (!Varaa(lista, varattu)) return 0;
  for (int i = 0; i < varattu; ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    if (Mukaan(k, lahtopaikka) && k->Bib >= ensimmainen && k->Bib <= viimeinen) {
      lista.push_back(static_cast<std::int16_t>(i));
    }
  }
  std::stable_sort(lista.begin(), lista.end(), [](std::int16_t a, std::int16_t b) {
    const int ero = kilpailijat[a]->Bib - kilpailijat[b]->Bib;
    return ero != 0 ? ero < 0 : Ennen(a, b);
  });
  std::int64_t odotettu = sarjat[0].Firststart;
  int tulostettu = 0;
  std::size_t i = 0;
  for (std::int32_t numero = ensimmainen; numero <= viimeinen; ++numero) {
    const std::size_t alku = i;
    while (i < lista.size() && kilpailijat[lista[i]]->Bib == numero) {
      const Kilpailija& k = *kilpailijat[lista[i]];
      Tulosta_Lahtolistarivi(TULOSTIN, Startlistmodel, lista[i], static_cast<std::int32_t>(k.Starttime), k.Bib);
      ++tulostettu;
      ++i;
    }
    if (i > alku) {
      odotettu = kilpailijat[lista[i - 1]]->Starttime;
    } else {
      odotettu += static_cast<std::int64_t>(vali) * 1000;
      Tulosta_Lahtolistarivi(TULOSTIN, Startlistmodel, -1, static_cast<std::int32_t>(odotettu),
                             static_cast<std::int16_t>(numero));
    }
  }
  return tulostettu;
}

int Tulosta_Portin_Lahtolista(int tuloste, char* rivi, std::int16_t sarja, const std::int16_t* lista,
                              std::uint8_t portti) {
  if (!Kilpailijoita(sarja)) return 0;
  char lisateksti[20];
  std::snprintf(lisateksti, sizeof lisateksti, "Portti %d", portti);
  Tulosta_Sarjan_Otsikko(tuloste, rivi, 1, sarja, lisateksti, 10, 2);
  const int jasenia = sarjat[sarja].Athletes;
  for (int i = 0; i < jasenia && lista[i] >= 0; ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(lista[i]);
    if (k != nullptr && k->Lane == portti) {
      Tulosta_Lahtolistarivi(tuloste, 1, lista[i], static_cast<std::int32_t>(k->Starttime), k->Bib);
    }
  }
  Tulosta_Erotinviiva(tuloste, rivi, '=');
  Tulosta_Tyhja_Rivi(tuloste);
  return 1;
}

int Tulosta_Lahtojonot(int tuloste, std::int16_t sarja, const std::int16_t* lista) {
  if (!Kilpailijoita(sarja) || lista[0] < 0) return 0;
  const Kilpailija* ensimmainen = Kilpailija_Paikassa(lista[0]);
  if (ensimmainen == nullptr) return 0;
  const std::int64_t viite = ensimmainen->Starttime;
  // A file has no pages to end.
  if (tuloste == TULOSTIN) Tulosta_Mainos(0);
  const char* jonot = Lue_Otsikko("JONOT", "Lähtöjonot");
  char lisateksti[64];
  std::snprintf(lisateksti, sizeof lisateksti, "%s", jonot);
  char rivi[LISTARIVIN_LEVEYS + 1];
  const int jasenia = sarjat[sarja].Athletes;
  for (int i = 0; i < jasenia && lista[i] >= 0; ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(lista[i]);
    if (k == nullptr) continue;
    // The heading opens the list and every page of the printer.
    if (i == 0 || (tuloste == TULOSTIN && tulostusrivi > Sivu - 4)) {
      Tyhjenna_Listarivi(rivi);
      if (Tulosta_Sarjan_Otsikko(tuloste, rivi, 8, sarja, lisateksti, 4, 2)) break;
    }
    Tyhjenna_Listarivi(rivi);
    rivi[LISTARIVIN_LEVEYS] = 0;
    char teksti[64];
    int n = std::snprintf(teksti, sizeof teksti, " %3d  %.32s", k->Bib, k->Name);
    Sijoita_Listariville(rivi, 0, teksti, std::min<int>(n, sizeof teksti - 1));
    n = std::snprintf(teksti, sizeof teksti, "%3lld", static_cast<long long>((k->Starttime - viite) / 1000));
    Sijoita_Listariville(rivi, 32, teksti, std::min<int>(n, sizeof teksti - 1));
    n = Aika_Tekstiksi_Kaksoispistein(teksti, sizeof teksti, static_cast<std::int32_t>(k->Starttime), '=');
    Sijoita_Listariville(rivi, std::min(32 + 8 * k->Lane, 72), teksti, n);
    Tulosta_Listarivi(tuloste, rivi);
  }
  return 0;
}
