/*
 * Prints start lists on the printer, either one list per chosen class or one list for a given set
 * of competitors. Both ways gather the members into an array, sort it with the keys of
 * SequenceInfo and hand it to Tulosta_Sarjan_Lahtolista, once per copy. In class mode the array is
 * refilled class by class, unless Yhteen gathers the classes into one array that is printed after
 * the loop.
 */
#include "results/lahtolistat.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "classes/kommentit.h"
#include "racedata/kilpailija.h"
#include "racedata/listaasetukset.h"
#include "racedata/sarja.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/tulostus.h"
#include "racedata/vertailut.h"
#include "results/lahtojonot.h"
#include "results/sarjan_lahtolista.h"

namespace {

constexpr std::uint16_t LOPPU = 0xFFFF;

// An entry from 0x8000 up ends the count as well, because the entries are used below as signed
// 16-bit slots and class numbers.
int Pituus(const std::uint16_t* lista) {
  int n = 0;
  while (lista[n] != LOPPU && static_cast<std::int16_t>(lista[n]) >= 0) ++n;
  return n;
}

}  // namespace

int Tulosta_Lahtolistat(const std::uint16_t* lista, int kopiot, std::uint8_t laji, int kilpailijoita) {
  if (laji == 0) laji = Startlistmodel;
  const int n = Pituus(lista);
  int rivit = 0;
  if (kilpailijoita) {
    // Only slots that hold a record: the sort reads every entry's record.
    std::vector<std::int16_t> jasenet;
    for (int i = 0; i < n; ++i) {
      const auto k = static_cast<std::int16_t>(lista[i]);
      if (Kilpailija_Paikassa(k) != nullptr) jasenet.push_back(k);
    }
    const int maara = static_cast<int>(jasenet.size());
    if (maara == 0) return 0;
    jasenet.push_back(-1);
    // Read before the sort, so the class comes from the caller's first usable entry and not from
    // the first one in sorted order.
    const auto sarja = Kilpailija_Paikassa(jasenet[0])->ClassID;
    Jarjesta_Avaimilla(SequenceInfo, jasenet.data(), maara);
    for (int kopio = 0; kopio < kopiot; ++kopio) {
      rivit += Tulosta_Sarjan_Lahtolista(TULOSTIN, laji, sarja, jasenet.data(), '*', maara);
      Tulosta_Mainos(0);
    }
    return rivit;
  }
  std::vector<std::int16_t> sarjalista(lista, lista + n);
  std::qsort(sarjalista.data(), sarjalista.size(), sizeof sarjalista[0], Vertaa_Sarjajarjestys);
  // Room for the table's capacity: one competitor can be a member of several
  // chosen classes (a class and its virtual class), and the appending stops
  // only there.
  const std::size_t koko = static_cast<std::size_t>(std::max(Maximi, Kilpailijoita_Varattu())) + 4;
  std::unique_ptr<std::int16_t[]> jasenet(new (std::nothrow) std::int16_t[koko]);
  if (!jasenet) return -1;
  for (int kopio = 0; kopio < kopiot; ++kopio) {
    int yhteiset = 0;
    // Each copy gathers its members anew, so the count and the array go back to empty here.
    jasenet[0] = -1;
    for (std::int16_t sarja : sarjalista) {
      if (!Sarja_Kelpaa(sarja) || sarja < 1) continue;
      Merkitse_Arvotuksi(sarja);
      if (Yhteen) {
        // The returned count is the new total and goes into the next call, which appends after it.
        yhteiset = Lisaa_Sarjan_Kilpailijat(yhteiset, sarja, jasenet.get());
        continue;
      }
      const int maara = Hae_Sarjan_Kilpailijat(sarja, jasenet.get(), 21);
      if (maara < 1) continue;
      Jarjesta_Avaimilla(SequenceInfo, jasenet.get(), maara);
      rivit += Tulosta_Sarjan_Lahtolista(TULOSTIN, laji, sarja, jasenet.get(), '*', maara);
    }
    if (Yhteen && yhteiset > 0) {
      Jarjesta_Avaimilla(SequenceInfo, jasenet.get(), yhteiset);
      rivit += Tulosta_Sarjan_Lahtolista(TULOSTIN, laji, sarjalista[0], jasenet.get(), '*', yhteiset);
    }
    Tulosta_Mainos(0);
  }
  return rivit;
}
