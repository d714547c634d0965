/*
 * Keeps each competitor's time records in one linked list, ordered by descending key with the
 * types mixed, and answers questions about laps, splits and penalties by walking it. The keyed
 * setters find or create a record through a shared helper, which takes nodes from a free list
 * before it turns to the heap, and removal hands nodes back to that list. Several readers stop at
 * the first match or at the first smaller key, so they depend on the order. The lap functions
 * insert laps, renumber them by time and pass them on to the displays and the other PCs.
 */
#include "splits/aikatietueet.h"

#include <algorithm>
#include <vector>

#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tulosilmoitukset.h"
#include "splits/valiaikahaut.h"
#include "splits/valiaikapisteet.h"
#include "splits/valiaikasanomat.h"
#include "platform/window.h"
#include "timing/aikaikkunat.h"
#include "timing/historia.h"

// Head of a last-in, first-out chain; while it is null, new records come from the heap.
Aikatietue* vapaat_aikatietueet = nullptr;

namespace {

// Any slot of the table: clearing also reaches records above the high-water mark.
Kilpailija* Kilpailija_Taulussa(int karsina) {
  if (kilpailijat == nullptr || karsina < 0 || karsina >= Maximi) return nullptr;
  return kilpailijat[karsina];
}

// Pops the free list, or allocates when it is empty. A reused node still holds its old type, key,
// value and link, so the caller must set all four.
Aikatietue* Ota_Tietue() {
  Aikatietue* t = vapaat_aikatietueet;
  if (t != nullptr) {
    vapaat_aikatietueet = t->Seuraava;
  } else {
    t = static_cast<Aikatietue*>(Varaa_Muisti(nullptr, sizeof(Aikatietue)));
  }
  return t;
}

// The node must already be out of the competitor's list, because the link it had there is
// overwritten.
void Palauta_Tietue(Aikatietue* t) {
  t->Seuraava = vapaat_aikatietueet;
  vapaat_aikatietueet = t;
}

// Inserts t after edellinen, or as the new head when edellinen is null. The link of t is set
// first; otherwise the rest of the list would be lost.
void Linkita(Kilpailija* k, Aikatietue* edellinen, Aikatietue* t) {
  if (edellinen != nullptr) {
    t->Seuraava = edellinen->Seuraava;
    edellinen->Seuraava = t;
  } else {
    t->Seuraava = k->Aikatietueet;
    k->Aikatietueet = t;
  }
}

// The record (key, type), or a new one: before the records of an equal key,
// or after them with samojen_jalkeen. Null when no memory.
Aikatietue* Etsi_Tai_Lisaa(Kilpailija* k, std::int32_t avain, char tyyppi, bool samojen_jalkeen, bool* uusi) {
  const auto kirjain = static_cast<std::uint8_t>(tyyppi);
  Aikatietue* edellinen = nullptr;
  for (Aikatietue* t = k->Aikatietueet; t != nullptr; t = t->Seuraava) {
    if (t->Avain == avain && t->Tyyppi == kirjain) {
      *uusi = false;
      return t;
    }
    // Keys only fall from here on, so no match can follow and edellinen marks the place for the
    // new record. With keys 5, 3, 3, 1 and a new type for key 3, edellinen stays at 5 and the
    // record goes before both 3s; with samojen_jalkeen it moves on to the second 3.
    if (t->Avain < avain) break;
    if (t->Avain > avain || samojen_jalkeen) edellinen = t;
  }
  Aikatietue* t = Ota_Tietue();
  if (t == nullptr) return nullptr;
  t->Tyyppi = kirjain;
  t->Avain = avain;
  t->Arvo = 0;
  Linkita(k, edellinen, t);
  *uusi = true;
  return t;
}

// 0 replaced, 1 inserted, -1 no memory.
int Aseta(int karsina, std::int32_t avain, std::uint32_t arvo, char tyyppi, bool samojen_jalkeen) {
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return -1;
  bool uusi = false;
  Aikatietue* t = Etsi_Tai_Lisaa(k, avain, tyyppi, samojen_jalkeen, &uusi);
  if (t == nullptr) return -1;
  t->Arvo = arvo;
  Ajat_Muuttuivat();
  return uusi ? 1 : 0;
}

// The tolerance test of the time intake: the times lie within the window.
bool Ikkunassa(std::uint32_t a, std::uint32_t b, std::uint32_t ikkuna) {
  // Subtracting the smaller from the larger keeps the unsigned difference from wrapping. The limit
  // is included: 1000 and 1300 match in a window of 300.
  return (a > b ? a - b : b - a) <= ikkuna;
}

}  // namespace

int Aseta_Aikatietue(int karsina, std::int32_t avain, std::uint32_t arvo, char tyyppi) {
  return Aseta(karsina, avain, arvo, tyyppi, false);
}

int Hae_Aikatietue(const Kilpailija* k, std::int32_t avain, char tyyppi, std::uint32_t* arvo) {
  if (arvo != nullptr) *arvo = 0;
  if (k == nullptr) return -1;
  for (const Aikatietue* t = k->Aikatietueet; t != nullptr; t = t->Seuraava) {
    // Records of other types are passed whatever their key. The first record of the wanted type
    // with a key not above avain then either is the match or proves that there is none.
    if (t->Tyyppi != static_cast<std::uint8_t>(tyyppi) || t->Avain > avain) continue;
    if (t->Avain != avain) return -1;
    if (arvo != nullptr) *arvo = t->Arvo;
    return t->Arvo == 0 ? 1 : 0;
  }
  return -1;
}

int Poista_Aikatietueet(int kilpailija, int avain, int tyyppi) {
  Kilpailija* k = Kilpailija_Taulussa(kilpailija);
  if (k == nullptr) return 0;
  int poistettu = 0;
  // Walking by the address of the link lets the head and later nodes be removed in the same way.
  // After a removal linkki stays put, since it already leads to the next candidate.
  Aikatietue** linkki = &k->Aikatietueet;
  while (Aikatietue* t = *linkki) {
    // The early stop needs a definite key; with 0, meaning any key, the whole list must be walked.
    if (avain != 0 && t->Avain < avain) break;
    if ((avain == 0 || t->Avain == avain) && (tyyppi == 0 || t->Tyyppi == static_cast<std::uint8_t>(tyyppi))) {
      *linkki = t->Seuraava;
      Palauta_Tietue(t);
      ++poistettu;
      Ajat_Muuttuivat();
    } else {
      linkki = &t->Seuraava;
    }
  }
  return poistettu;
}

int Vapauta_Valiaikamuisti(int maski) {
  Ajat_Muuttuivat();
  // These nodes go straight to the heap and not through the free list, so mask 4 alone leaves the
  // nodes waiting there allocated.
  if ((maski & 4) != 0 && kilpailijat != nullptr) {
    for (int i = Maximi - 1; i >= 0; --i) {
      Kilpailija* k = kilpailijat[i];
      if (k == nullptr) continue;
      for (Aikatietue* t = k->Aikatietueet; t != nullptr;) {
        // The link lies inside the node, so it has to be read before the node is released.
        Aikatietue* seuraava = t->Seuraava;
        Vapauta_Muisti(nullptr, t);
        t = seuraava;
      }
      k->Aikatietueet = nullptr;
    }
  }
  if ((maski & 2) != 0 && sarjat != nullptr) {
    for (int s = 1; s < MaximiSarjat; ++s) {
      if (!Sarja_Kaytossa(s)) continue;
      if (sarjat[s].Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT) {
        Poista_Ammuntapaikka(s, 0, 1, 1);
        sarjat[s].ClassPenaltyPoints = 0;
      }
      Poista_Valiaikapiste(s, 0, 1, 1);
      sarjat[s].Intermedpoints = 0;
    }
  }
  if ((maski & 1) != 0) {
    // The head moves on before its node is released, so it does not point to freed memory.
    while (Aikatietue* t = vapaat_aikatietueet) {
      vapaat_aikatietueet = t->Seuraava;
      Vapauta_Muisti(nullptr, t);
    }
  }
  return maski;
}

std::int32_t Aseta_Sektorin_Alku(int karsina, int vaihe, std::uint32_t aika) {
  if (Aseta_Aikatietue(karsina, vaihe, aika, AT_SEKTORIN_ALKU) < 0) return -1;
  return static_cast<std::int32_t>(aika);
}

std::int32_t Aseta_Sektorin_Loppu(int karsina, int vaihe, std::uint32_t aika) {
  if (Aseta_Aikatietue(karsina, vaihe, aika, AT_SEKTORIN_LOPPU) < 0) return -1;
  std::uint32_t alku = 0;
  // A missing start leaves alku at 0, so no start and a start at time 0 both end in -1. The end
  // record has been stored by then and stays. A start at 36 000 000 and an end at 36 090 000 give
  // 90 000 ms.
  Hae_Aikatietue(Kilpailija_Paikassa(karsina), vaihe, AT_SEKTORIN_ALKU, &alku);
  if (alku < 1) return -1;
  return static_cast<std::int32_t>(aika - alku);
}

// A new record goes after others with the same key. A second passing at the same place finds the
// (key, type) pair already there and replaces its time.
int Aseta_Sakkokierros(int karsina, std::int32_t matka, std::uint32_t aika) {
  return Aseta(karsina, matka, aika, AT_SAKKOKIERROS, true);
}

int Aseta_Sakkotietue(int karsina, std::int32_t matka, std::uint32_t maara, int lisaa) {
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return -1;
  bool uusi = false;
  Aikatietue* t = Etsi_Tai_Lisaa(k, matka, AT_OHILAUKAUKSET, true, &uusi);
  if (t == nullptr) return -1;
  // With an old count of 2 and maara 1, lisaa gives 3 and a plain set gives 1. A new record has no
  // old count to add to.
  t->Arvo = (lisaa != 0 && !uusi) ? t->Arvo + maara : maara;
  std::uint16_t summa = 0;
  for (const Aikatietue* b = k->Aikatietueet; b != nullptr; b = b->Seuraava) {
    // Just the low 16 bits of each value count, and the sum itself wraps at 65 536.
    if (b->Tyyppi == AT_OHILAUKAUKSET) summa = static_cast<std::uint16_t>(summa + (b->Arvo & 0xFFFFu));
  }
  return summa;
}

int Viimeisin_Aika(int karsina, std::int32_t* aika, std::int32_t* sakot, char tyyppi, char* loydetty) {
  if (aika != nullptr) *aika = 0;
  if (sakot != nullptr) *sakot = 0;
  if (loydetty != nullptr) *loydetty = tyyppi;
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return 0;
  int avain = 0;
  std::uint32_t paras = 0;
  std::uint32_t sakkosumma = 0;
  bool loytyi = false;
  for (const Aikatietue* t = k->Aikatietueet; t != nullptr; t = t->Seuraava) {
    // Penalties are summed before the type test, so the sum covers the whole list whatever type
    // was asked for.
    if (t->Tyyppi == AT_ASEMASAKKO) sakkosumma += t->Arvo;
    const bool kelpaa = tyyppi == '*' ? t->Tyyppi != AT_ASEMASAKKO : t->Tyyppi == static_cast<std::uint8_t>(tyyppi);
    // The loytyi flag lets a first record with time 0 count as found. A later record must have a
    // strictly greater time, so among equal times the one nearer the head, with the higher key,
    // wins.
    if (!kelpaa || (loytyi && t->Arvo <= paras)) continue;
    loytyi = true;
    paras = t->Arvo;
    avain = t->Avain;
    if (tyyppi == '*' && loydetty != nullptr &&
        (t->Tyyppi == AT_KIERROS || t->Tyyppi == AT_ASEMALLE || t->Tyyppi == AT_ASEMALTA))
      *loydetty = static_cast<char>(t->Tyyppi);
  }
  if (aika != nullptr) *aika = static_cast<std::int32_t>(paras);
  if (sakot != nullptr) *sakot = static_cast<std::int32_t>(sakkosumma);
  return avain;
}

int Avain_Ajalle(int karsina, std::uint32_t aika, char tyyppi, char* loydetty) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return 0;
  // The list runs from the highest key down, so when several records share the time the highest
  // key is returned.
  for (const Aikatietue* t = k->Aikatietueet; t != nullptr; t = t->Seuraava) {
    if (t->Tyyppi == static_cast<std::uint8_t>(tyyppi) && t->Arvo == aika) {
      if (loydetty != nullptr) *loydetty = tyyppi;
      return t->Avain;
    }
  }
  // Hyrox stations: the time may belong to a record of another kind.
  if (loydetty == nullptr || !Sarja_Kelpaa(k->ClassID) || sarjat[k->ClassID].Sporttype_Family != 'n') return 0;
  // The second pass ignores the type, and the caller learns from *loydetty which kind matched. A
  // key below 1 is reported as '*', the same mark as for no match.
  for (const Aikatietue* t = k->Aikatietueet; t != nullptr; t = t->Seuraava) {
    if (t->Arvo != aika) continue;
    *loydetty = t->Avain < 1 ? '*' : static_cast<char>(t->Tyyppi);
    return t->Avain;
  }
  *loydetty = '*';
  return 0;
}

std::uint32_t Viimeisin_Kierros(int karsina, int* kierros) {
  if (kierros != nullptr) *kierros = 0;
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return 0;
  // In descending order the first lap met is the highest one, so the walk can end there. The
  // choice is by lap number, not by the latest time.
  for (const Aikatietue* t = k->Aikatietueet; t != nullptr; t = t->Seuraava) {
    if (t->Tyyppi != AT_KIERROS) continue;
    if (kierros != nullptr) *kierros = t->Avain;
    return t->Arvo;
  }
  return k->Starttime;
}

std::int32_t Viimeisin_Valiaika(int karsina, int* matka) {
  if (matka != nullptr) *matka = 0;
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || !Sarja_Kelpaa(k->ClassID) || sarjat[k->ClassID].IntermedTable == nullptr) return -1;
  const Aikatietue* paras = nullptr;
  for (const Aikatietue* t = k->Aikatietueet; t != nullptr; t = t->Seuraava) {
    // The latest time decides, not the longest distance: 5000 m at 900 beats 10000 m at 800. Equal
    // times keep the record met first, which has the longer distance.
    if (t->Tyyppi == AT_VALIAIKA && (paras == nullptr || t->Arvo > paras->Arvo)) paras = t;
  }
  if (paras == nullptr) return -1;
  if (matka != nullptr) *matka = paras->Avain;
  return static_cast<std::int32_t>(paras->Arvo);
}

int Suurin_Kierrosnumero(int karsina, int raja) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return 0;
  int suurin = 0;
  for (const Aikatietue* t = k->Aikatietueet; t != nullptr; t = t->Seuraava) {
    // Laps above the limit are passed over, not cut down to it: laps 7, 5 and 2 with a limit of 6
    // give 5.
    if (t->Tyyppi == AT_KIERROS && t->Avain >= 0 && t->Avain <= raja && t->Avain > suurin) suurin = t->Avain;
  }
  return suurin;
}

// Only reports and changes no record, so callers store the lap's time first.
void Ilmoita_Kierros(int karsina, std::int32_t kierros, std::uint32_t aika) {
  Lisaa_Kiertolistaan(karsina, kierros, AT_KIERROS);
  Aikatietue_Muuttui(karsina, AT_KIERROS, static_cast<std::int32_t>(aika), kierros, 1, kierros, 0);
}

int Lisaa_Kierros(int karsina, std::uint32_t aika) {
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return TLAJI_MUISTIVIRHE;
  // The new lap goes before the highest lap, or at the end without laps.
  Aikatietue* edellinen = nullptr;
  Aikatietue* t = k->Aikatietueet;
  for (; t != nullptr && t->Tyyppi != AT_KIERROS; t = t->Seuraava) edellinen = t;
  // The number follows the highest lap and not the count: laps 1, 2 and 4 are followed by 5.
  const std::int32_t kierros = t != nullptr ? t->Avain + 1 : 1;
  Aikatietue* uusi = Ota_Tietue();
  // The node is secured before Rounds is touched, so a failed allocation leaves the competitor
  // unchanged.
  if (uusi == nullptr) return TLAJI_MUISTIVIRHE;
  if (kierros > k->Rounds) k->Rounds = static_cast<std::uint16_t>(kierros);
  uusi->Tyyppi = AT_KIERROS;
  uusi->Avain = kierros;
  uusi->Arvo = aika;
  Linkita(k, edellinen, uusi);
  Ajat_Muuttuivat();
  // The other PCs and the lap displays get the lap as it is recorded.
  Ilmoita_Kierros(karsina, kierros, aika);
  // PostMessage only queues the notice, so the intake of times does not wait for the lap window to
  // handle it.
  if (IsWindow(ratakierrosikkuna))
    PostMessage(ratakierrosikkuna, WM_COMMAND, MAKEWPARAM(RATAKIERROS_ILMOITUS, static_cast<WORD>(k->ClassID)),
                static_cast<LPARAM>(karsina));
  Merkitse_Kilpailija_Muutetuksi(karsina);
  return TLAJI_KIERROSAIKA;
}

namespace {

// Renumbers the laps in time order and tells the other PCs. `kaikki`: every
// lap is sent (new laps among them); otherwise only a lap whose number or time
// changed, so that a recount of the whole race over laps already in order
// sends nothing.
std::uint16_t Numeroi_Kierrokset(int karsina, bool kaikki) {
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return 0;
  // The times are copied out, sorted and dealt back to the same nodes, so no record is allocated
  // or moved. Laps 3, 2, 1 with times 300, 100, 200 become 300, 200, 100.
  std::vector<std::uint32_t> ajat;
  for (const Aikatietue* t = k->Aikatietueet; t != nullptr; t = t->Seuraava) {
    if (t->Tyyppi == AT_KIERROS) ajat.push_back(t->Arvo);
  }
  const auto n = static_cast<std::int32_t>(ajat.size());
  // A single lap keeps its number.
  const bool numeroidaan = n >= 2;
  if (!numeroidaan && !kaikki) return static_cast<std::uint16_t>(n);
  std::sort(ajat.begin(), ajat.end());
  if (numeroidaan) Ajat_Muuttuivat();
  // Highest lap first in the list: it gets the latest time.
  std::int32_t kierros = n;
  for (Aikatietue* t = k->Aikatietueet; t != nullptr; t = t->Seuraava) {
    if (t->Tyyppi != AT_KIERROS) continue;
    // The counter starts at the number of laps and drops once for each lap record, so the index
    // runs from n - 1 down to 0.
    const std::uint32_t aika = ajat[static_cast<std::size_t>(kierros - 1)];
    const bool muuttui = numeroidaan && (t->Avain != kierros || t->Arvo != aika);
    if (muuttui) {
      t->Avain = kierros;
      t->Arvo = aika;
    }
    --kierros;
    // Numbering goes on even when records are not shared; only the sending is skipped.
    if (!tietueiden_jako || !(kaikki || muuttui)) continue;
    char sanoma[VALIAIKASANOMAN_KOKO];
    const int pituus = Rakenna_Aikasanoma(sanoma, karsina, AT_KIERROS, t->Avain, static_cast<std::int32_t>(t->Arvo));
    if (pituus > 0) Kirjoita_Verkkoon(SANOMALAJI_AIKATIETUE, pituus, sanoma);
  }
  return static_cast<std::uint16_t>(n);
}

}  // namespace

int Lisaa_Kierroksia(int karsina, std::uint32_t aika, std::uint32_t vali, int n) {
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return TLAJI_MUISTIVIRHE;
  int kierroksia = 0;
  // The comparison adds 1 for each lap record and 0 for the others.
  for (const Aikatietue* t = k->Aikatietueet; t != nullptr; t = t->Seuraava) kierroksia += t->Tyyppi == AT_KIERROS;
  for (int i = 1; i <= n; ++i) {
    // Never replaces: a gap in the numbering may hold the new number already.
    const std::int32_t avain = kierroksia + 1;
    // Keys of all types are compared here, so the new lap goes in front of the first key that is
    // equal or smaller. Laps 1, 2 and 4 count as three, so the new key is a second 4; the
    // renumbering at the end turns them into 1 to 4.
    Aikatietue* edellinen = nullptr;
    for (Aikatietue* t = k->Aikatietueet; t != nullptr && t->Avain > avain; t = t->Seuraava) edellinen = t;
    Aikatietue* uusi = Ota_Tietue();
    if (uusi == nullptr) return TLAJI_MUISTIVIRHE;
    uusi->Tyyppi = AT_KIERROS;
    uusi->Avain = avain;
    // The first new lap comes one interval after aika: 3 600 000 with an interval of 60 000 gives
    // 3 660 000, then 3 720 000.
    uusi->Arvo = aika + static_cast<std::uint32_t>(i) * vali;
    Linkita(k, edellinen, uusi);
    Ajat_Muuttuivat();
    ++kierroksia;
  }
  return Numeroi_Kierrokset(karsina, true);
}

std::uint16_t Jarjesta_Kierrosajat(int karsina) { return Numeroi_Kierrokset(karsina, false); }

void Jarjesta_Valiajat(int karsina) {
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return;
  std::vector<std::uint32_t> ajat;
  for (const Aikatietue* t = k->Aikatietueet; t != nullptr; t = t->Seuraava) {
    if (t->Tyyppi == AT_VALIAIKA) ajat.push_back(t->Arvo);
  }
  // The longest distance comes first in the list and gets the latest time.
  std::sort(ajat.begin(), ajat.end(), [](std::uint32_t a, std::uint32_t b) { return a > b; });
  Ajat_Muuttuivat();
  std::size_t i = 0;
  for (Aikatietue* t = k->Aikatietueet; t != nullptr; t = t->Seuraava) {
    // There is one time for each split record, so the index stays in range. With 10000 m at 800
    // and 5000 m at 900 the two times change places.
    if (t->Tyyppi == AT_VALIAIKA) t->Arvo = ajat[i++];
  }
}

int Tarkista_Kierrosajan_Tupla(int karsina, std::uint32_t aika, std::uint32_t ikkuna) {
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return 0;
  // Starting from Rounds makes a missing top lap count as a gap too.
  std::int32_t odotettu = k->Rounds;
  int aukkoja = 0;
  for (Aikatietue* t = k->Aikatietueet; t != nullptr; t = t->Seuraava) {
    if (t->Tyyppi != AT_KIERROS) continue;
    // Numbers should fall by one from lap to lap. With Rounds 5, lap 5 at 500, lap 3 at 300 and a
    // window of 10, a new time of 400 passes lap 5, meets the gap at lap 3 and returns ~3, which
    // is -4: lap 4 is missing.
    if (t->Avain != odotettu) ++aukkoja;
    odotettu = t->Avain - 1;
    // A time this close counts as the same passing, and the earlier of the two is kept. With a
    // window of 5000 and a lap at 100 000, a time of 103 000 is turned down, while 98 000 replaces
    // the lap's time and is reported.
    if (Ikkunassa(aika, t->Arvo, ikkuna)) {
      if (aika >= t->Arvo) return TLAJI_OLI_JO_AIKA;
      t->Arvo = aika;
      Ajat_Muuttuivat();
      Ilmoita_Kierros(karsina, t->Avain, aika);
      Merkitse_Kilpailija_Muutetuksi(karsina);
      return TLAJI_KIERROSAIKA;
    }
    // The new time fills the missing lap above this one.
    if (aika > t->Arvo) return aukkoja == 0 ? 0 : static_cast<std::int16_t>(~t->Avain);
  }
  return 0;
}

// An unknown competitor gives the same answer as one without a penalty loop near the time.
int On_Sakkokierros_Ajalla(int karsina, std::uint32_t aika, std::uint32_t ikkuna) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k != nullptr) {
    for (const Aikatietue* t = k->Aikatietueet; t != nullptr; t = t->Seuraava) {
      if (t->Tyyppi == AT_SAKKOKIERROS && Ikkunassa(aika, t->Arvo, ikkuna)) return TLAJI_OLI_JO_AIKA;
    }
  }
  return TLAJI_EI_SAKKORINGIKSI;
}

std::uint32_t Kierroksen_Matka(int sarja, int kierros) {
  if (!Sarja_Kelpaa(sarja)) return 0;
  const Sarja& s = sarjat[sarja];
  if (kierros == 0 || kierros == 4000) return s.Distance;
  // Lap numbers below 2, negative ones included, get the first lap's length.
  if (kierros < 2) return s.FirstLapLen;
  // The first lap has a length of its own: 500 m and then laps of 400 m put the end of lap 3 at
  // 500 + 2 x 400 = 1300 m.
  return s.FirstLapLen + static_cast<std::uint32_t>(kierros - 1) * s.LapLength;
}

std::int32_t Kierroksen_Ohitusaika(int karsina, int kierros) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || !Sarja_Kelpaa(k->ClassID)) return 0;
  return Kierroksen_Ohitusaika_Kierroksin(karsina, kierros, sarjat[k->ClassID].TotalLaps);
}
