/*
 * Finds neighbours in class order by scanning the class table on each call, so no sorted copy
 * exists that a changed Seqno could make stale. The class lists walk with these steps from the
 * first class until they come back to it. Member lists come from one pass over the competitor
 * slots, and for Hae_Sarjan_Kilpailijat and Lisaa_Sarjan_Kilpailijat that same pass tells whether
 * the class is complete, which they store as a bit in LiputA. Listing members can therefore change
 * the class, and in Hae_Sarjan_Kilpailijat also start the placing points calculation.
 */
#include "racedata/sarjajarjestys.h"

#include "racedata/sarjasuodatin.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tietokentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tulostila.h"
#include "racedata/vertailut.h"
#include "racedata/sijapisteet.h"

// Stays 0, which is no class index, until the first successful listing.
std::int16_t valittu_sarja = 0;

namespace {

constexpr std::int16_t LOPPU = -1;

// The class comes before the other in class order (the lower index on equal numbers).
bool Ennen(int a, int b) {
  return sarjat[a].Seqno < sarjat[b].Seqno || (sarjat[a].Seqno == sarjat[b].Seqno && a < b);
}

// The order number of any index; an index outside the table counts as lowest
// so that the next class from it is the first.
int Jarjestysnumero(int sarja) {
  // -32769 is one below the smallest 16-bit number. Going backwards from such an index finds no
  // lower class, so Anna_Edellinen_Sarja wraps to the last one.
  return sarja >= 1 && Sarja_Kelpaa(sarja) ? sarjat[sarja].Seqno : -32769;
}

// The member of the class: its own record, or a member of a virtual class's set.
bool On_Jasen(int sarja, bool virtuaalinen, int karsina, const Kilpailija& k) {
  return k.ClassID == sarja || (virtuaalinen && Kuuluu_Virtuaalisarjaan(sarja, karsina) != 0);
}

bool Kaytossa(const Kilpailija* k) { return k != nullptr && k->ClassID > 0; }

// Collects the class's members from the place on; the end mark is left to the
// caller. Returns the new length; *valmis tells whether none waits for a result.
int Keraa_Jasenet(int sarja, std::int16_t* lista, int paikka, bool* valmis) {
  *valmis = true;
  // The type is read once here, so the virtual set is consulted only for a virtual class.
  const bool virtuaalinen = Sarjan_Tyyppi(sarjat[sarja]) == SARJATYYPPI_VIRTUAALI;
  const int loppu = Kilpailijoita_Varattu();
  // Stopping at Maximi leaves the last of the Maximi + 1 entries free for the caller's end mark.
  for (int i = 0; i < loppu && paikka < Maximi; ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    if (k == nullptr || !On_Jasen(sarja, virtuaalinen, i, *k)) continue;
    lista[paikka++] = static_cast<std::int16_t>(i);
    // Only members put on the list are asked. A class without members stays complete, because
    // *valmis starts as true.
    if (Odottaa_Tulosta(i)) *valmis = false;
  }
  return paikka;
}

// Stable insertion sort: classes with equal codes stay in class order, and the
// sort stays inside the list whatever the comparator says.
void Jarjesta_Tunnuksittain(std::int16_t* lista, int maara) {
  for (int i = 1; i < maara; ++i) {
    // Held aside because the shifting below overwrites this place.
    const std::int16_t arvo = lista[i];
    int j = i;
    while (j > 0 && Vertaa_Sarjatunnukset(&arvo, &lista[j - 1]) < 0) {
      lista[j] = lista[j - 1];
      --j;
    }
    lista[j] = arvo;
  }
}

}  // namespace

// ---- Class order --------------------------------------------------------------------

int Anna_Ensimmainen_Sarja() {
  const int n = Sarjojen_Maara();
  int paras = 0;
  for (int i = 1; i <= n; ++i) {
    if (Sarja_Kaytossa(i) && (paras == 0 || Ennen(i, paras))) paras = i;
  }
  // The index n + 1 is not a class in use, so callers test the result with Sarja_Kaytossa before
  // indexing with it.
  return paras != 0 ? paras : n + 1;
}

int Anna_Viimeinen_Sarja() {
  const int n = Sarjojen_Maara();
  int paras = 0;
  for (int i = 1; i <= n; ++i) {
    // The strict comparison keeps the lower index on equal numbers: with Seqno 5, 9, 9 at indexes
    // 1 to 3 the result is 2.
    if (Sarja_Kaytossa(i) && (paras == 0 || sarjat[i].Seqno > sarjat[paras].Seqno)) paras = i;
  }
  return paras != 0 ? paras : n + 1;
}

// Takes the lowest number above the class's own. With Seqno 10, 30, 20 at indexes 1 to 3 the walk
// goes 1, 3, 2 and back to 1.
int Anna_Seuraava_Sarja(int sarja) {
  const int oma = Jarjestysnumero(sarja);
  int paras = 0;
  for (int i = 1; i <= Sarjojen_Maara(); ++i) {
    if (!Sarja_Kaytossa(i) || sarjat[i].Seqno <= oma) continue;
    if (paras == 0 || Ennen(i, paras)) paras = i;
  }
  if (paras != 0) return paras;
  const int ensimmainen = Anna_Ensimmainen_Sarja();
  // Without any class in use the first class comes back as n + 1, which fails this test, and the
  // caller gets its own index back.
  return Sarja_Kaytossa(ensimmainen) ? ensimmainen : sarja;
}

// Mirror of Anna_Seuraava_Sarja: with Seqno 10, 30, 20 at indexes 1 to 3, index 3 leads to 1, and
// 1 wraps to 2.
int Anna_Edellinen_Sarja(int sarja) {
  const int oma = Jarjestysnumero(sarja);
  int paras = 0;
  for (int i = 1; i <= Sarjojen_Maara(); ++i) {
    if (!Sarja_Kaytossa(i) || sarjat[i].Seqno >= oma) continue;
    if (paras == 0 || sarjat[i].Seqno > sarjat[paras].Seqno) paras = i;
  }
  if (paras != 0) return paras;
  const int viimeinen = Anna_Viimeinen_Sarja();
  return Sarja_Kaytossa(viimeinen) ? viimeinen : sarja;
}

// Does not ask whether the class is in use. Of duplicate ids the lowest index wins.
int Hae_Sarja_Idlla(int id) {
  const int n = Sarjojen_Maara();
  for (int i = 1; i <= n && i < MaximiSarjat; ++i) {
    if (sarjat[i].Cluniqid == id) return i;
  }
  return 0;
}

// ---- Class lookups and lists ---------------------------------------------------------

int Etsi_Eran_Sarja(int sarja, int taso, int alku) {
  const int n = Sarjojen_Maara();
  if (sarja < 1 || !Sarja_Kelpaa(sarja) || alku > n) return -1;
  const Sarja& oma = sarjat[sarja];
  if ((oma.LiputA & SARJA_A_ERAMUOTOINEN) == 0 || oma.ClassGroup < 1) return -1;
  // To go through the heats one by one, the caller passes the index found plus one as `alku`. The
  // class itself is not left out, so it is returned when it is on the level asked for.
  for (int i = alku < 1 ? 1 : alku; i <= n; ++i) {
    if (!Sarja_Kaytossa(i)) continue;
    const Sarja& s = sarjat[i];
    if ((s.LiputA & SARJA_A_ERAMUOTOINEN) != 0 && Sarja_On_Viestin_Sarja(s) == Sarja_On_Viestin_Sarja(oma) &&
        s.ClassGroup == oma.ClassGroup && Sarjan_Eran_Taso(s) == taso)
      return i;
  }
  return -1;
}

int Hae_Ryhman_Sarjat(int sarja, std::int16_t* lista, int enintaan) {
  if (lista == nullptr) return 0;
  int maara = 0;
  if (sarja >= 1 && Sarja_Kelpaa(sarja)) {
    // SumClass refers to the target by its id; a class whose id is below 1 is referred to by its
    // index.
    const int summa = sarjat[sarja].Cluniqid >= 1 ? sarjat[sarja].Cluniqid : sarja;
    int edellinen = 0;  // the class taken last
    const int ensimmainen = Anna_Ensimmainen_Sarja();
    for (int i = ensimmainen; Sarja_Kaytossa(i);) {
      const Sarja& s = sarjat[i];
      bool otetaan = s.SumClass == summa && Sarjan_Tyyppi(s) != SARJATYYPPI_KOKONAISTULOS;
      // Of the heats of one round only the first stands for the round.
      if (otetaan && edellinen != 0 && (s.LiputA & SARJA_A_ERAMUOTOINEN) != 0) {
        // The comparison is only with the class taken last. Heats of one group on levels 1, 1, 2
        // in class order give the first and the third: the second is dropped and `edellinen` stays
        // at the first.
        const Sarja& e = sarjat[edellinen];
        if ((e.LiputA & SARJA_A_ERAMUOTOINEN) != 0 && e.ClassGroup == s.ClassGroup &&
            Sarjan_Eran_Taso(s) != 0 && Sarjan_Eran_Taso(e) == Sarjan_Eran_Taso(s))
          otetaan = false;
      }
      if (otetaan) {
        if (maara >= enintaan) return maara;
        lista[maara++] = static_cast<std::int16_t>(i);
        edellinen = i;
        // Leaving before the end mark lets an array of exactly `enintaan` entries do, so the
        // reader of a full list must go by the count.
        if (maara >= enintaan) return maara;
      }
      i = Anna_Seuraava_Sarja(i);
      if (i == ensimmainen) break;
    }
  }
  lista[maara] = LOPPU;
  return maara;
}

int Hae_Valitut_Sarjat(std::int16_t* lista, int maski, int maara, const unsigned char* eratasot) {
  if (lista == nullptr) return 0;
  // Entries given by the caller are not filtered, only ended and sorted in place.
  if (maara < 1) {
    // Gathered in class order, which the stable sort keeps between equal codes.
    maara = 0;
    const int ensimmainen = Anna_Ensimmainen_Sarja();
    for (int i = ensimmainen; Sarja_Kaytossa(i);) {
      if (Sarja_Suodattimessa(i, maski, eratasot)) lista[maara++] = static_cast<std::int16_t>(i);
      i = Anna_Seuraava_Sarja(i);
      if (i == ensimmainen) break;
    }
  }
  lista[maara] = LOPPU;
  Jarjesta_Tunnuksittain(lista, maara);
  return maara;
}

int Anna_Uusi_Sarjaryhma(int ryhma) {
  int suurin = ryhma;
  for (int i = 1; i <= Sarjojen_Maara(); ++i) {
    if (Sarja_Kaytossa(i) && sarjat[i].ClassGroup > suurin) suurin = sarjat[i].ClassGroup;
  }
  // With the argument 3 and a highest group of 7 the result is 8. From 255 on the result stays
  // 255, which may then be in use already.
  return suurin + 1 > 255 ? 255 : suurin + 1;
}

int Anna_Vapaa_Viestiryhma() {
  bool varattu[256] = {};
  for (int i = 1; i <= Sarjojen_Maara(); ++i) {
    // Group 0 is marked too, but the search starts from 1 and never reads it. Groups 1, 2 and 4 in
    // use give 3.
    if (Sarja_Kaytossa(i) && sarjat[i].RelayGroup < 256) varattu[sarjat[i].RelayGroup] = true;
  }
  for (int ryhma = 1; ryhma <= 254; ++ryhma) {
    if (!varattu[ryhma]) return ryhma;
  }
  return 255;
}

int Hae_Liitetyt_Sarjat(int sarja, unsigned char* bitit) {
  if (sarja < 1 || !Sarja_Kelpaa(sarja) || bitit == nullptr) return 0;
  const int tyyppi = Sarjan_Tyyppi(sarjat[sarja]);
  if (tyyppi != SARJATYYPPI_JOUKKUE && tyyppi != SARJATYYPPI_KOKONAISTULOS) return 0;
  int maara = 0;
  for (int i = 1; i <= Sarjojen_Maara(); ++i) {
    if (i == sarja || !Sarja_Kaytossa(i) || sarjat[i].SumClass != sarjat[sarja].Cluniqid) continue;
    Aseta_Bitti(bitit, i);
    // Counts the classes found by this call, also when their bits were set beforehand.
    ++maara;
  }
  return maara;
}

// ---- Member lists ------------------------------------------------------------------

int Hae_Sarjan_Kilpailijat(int sarja, std::int16_t* lista, int jarjestys) {
  if (lista == nullptr) return -1;
  if (sarja < 1 || !Sarja_Kelpaa(sarja)) {
    lista[0] = LOPPU;
    return -1;
  }
  bool valmis = true;
  const int maara = Keraa_Jasenet(sarja, lista, 0, &valmis);
  lista[maara] = LOPPU;
  Sarja& s = sarjat[sarja];
  // Falling edge: a member waits for a result again, so the bit goes and the next completion
  // counts as a new one.
  if (!valmis && (s.LiputA & SARJA_A_VALMIS) != 0) {
    s.LiputA &= ~SARJA_A_VALMIS;
    ++muutoslaskuri;
  } else if (valmis && (s.LiputA & SARJA_A_VALMIS) == 0) {
    // The rising edge is the class's moment of completion.
    s.LiputA |= SARJA_A_VALMIS;
    ++muutoslaskuri;
    // Runs only on the change to complete, so listing a finished class again does not recalculate
    // its points.
    if ((s.LiputA & SARJA_A_SUMMATAAN) != 0 && Sarjan_Pistekaava(s) != PISTEKAAVA_EI_PISTEITA)
      Laske_Sijapisteet(sarja, nullptr);
  }
  if (maara >= 2 && jarjestys != 0) Lajittele_Jarjestyskoodilla(maara, lista, jarjestys);
  // The early returns above leave the previous choice standing.
  valittu_sarja = static_cast<std::int16_t>(sarja);
  return maara;
}

void Jarjesta_Avaimilla(const std::int16_t* avaimet, std::int16_t* lista, int n) {
  // The last pass decides first. Key pairs (B,1), (A,2), (A,1) sorted by the second key give
  // (B,1), (A,1), (A,2), and then by the first (A,1), (A,2), (B,1).
  for (int i = 2; i >= 0; --i) Jarjesta_Avaimella(avaimet[i], lista, n);
}

namespace {

// A changed status bit is a change like any other: counted, marked and shared.
void Kirjaa_Lipun_Muutos(int sarja) {
  // Both callers have written LiputA before this point. The bit set of changed classes may be
  // absent, and the other steps still run.
  if (muutetut_sarjat != nullptr) Aseta_Bitti(muutetut_sarjat, sarja);
  ++muutoslaskuri;
  if (tietueiden_jako) Sarjan_Kentta_Muuttui(sarja, SARJAKENTTA_STATUS);
}

}  // namespace

// A status bit of the class set by printing or listing.
void Merkitse_Sarjan_Lippu(int sarja, std::uint32_t lippu) {
  // Several bits may be given at once, and one missing bit is enough to go on. When all are set,
  // nothing is counted, so repeated printing raises no changes.
  if (sarja < 1 || !Sarja_Kelpaa(sarja) || (sarjat[sarja].LiputA & lippu) == lippu) return;
  sarjat[sarja].LiputA |= lippu;
  Kirjaa_Lipun_Muutos(sarja);
}

bool Poista_Sarjan_Lippu(int sarja, std::uint32_t lippu) {
  // Here one set bit is enough to go on, while a mask with none of its bits set leaves the class
  // and the counter alone.
  if (sarja < 1 || !Sarja_Kelpaa(sarja) || (sarjat[sarja].LiputA & lippu) == 0) return false;
  sarjat[sarja].LiputA &= ~lippu;
  Kirjaa_Lipun_Muutos(sarja);
  return true;
}

void Merkitse_Arvotuksi(int sarja) { Merkitse_Sarjan_Lippu(sarja, SARJA_A_ARVOTTU); }

int Lisaa_Sarjan_Kilpailijat(int paikka, int sarja, std::int16_t* lista) {
  if (lista == nullptr) return paikka;
  if (paikka < 0) paikka = 0;
  // Even a full list keeps its end mark inside the array, at index Maximi.
  if (paikka > Maximi) paikka = Maximi;
  if (sarja < 1 || !Sarja_Kelpaa(sarja)) {
    lista[paikka] = LOPPU;
    return paikka;
  }
  bool valmis = true;
  paikka = Keraa_Jasenet(sarja, lista, paikka, &valmis);
  lista[paikka] = LOPPU;
  // Unlike in Hae_Sarjan_Kilpailijat, a change here calculates no points and leaves valittu_sarja
  // as it was.
  if (valmis)
    sarjat[sarja].LiputA |= SARJA_A_VALMIS;
  else
    sarjat[sarja].LiputA &= ~SARJA_A_VALMIS;
  return paikka;
}

int Hae_Sarjan_Omat_Kilpailijat(int sarja, std::int16_t* lista) {
  if (lista == nullptr) return 0;
  int maara = 0;
  const int loppu = Kilpailijoita_Varattu();
  for (int i = 0; i < loppu && maara < Maximi; ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    // Compares the record's own class only, so the set of a virtual class brings in nobody.
    if (k != nullptr && k->ClassID == sarja) lista[maara++] = static_cast<std::int16_t>(i);
  }
  lista[maara] = LOPPU;
  return maara;
}

int Hae_Sarjojen_Kilpailijat(const std::int16_t* sarjalista, std::int16_t* lista) {
  if (lista == nullptr) return 0;
  int maara = 0;
  const int loppu = Kilpailijoita_Varattu();
  for (int i = 0; sarjalista != nullptr && i < loppu && maara < Maximi; ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    if (!Kaytossa(k)) continue;
    for (const std::int16_t* s = sarjalista; *s > 0; ++s) {
      // The break puts a slot on the list once even if its class is named twice. The result is in
      // slot order, not in the order of the class list.
      if (*s == k->ClassID) {
        lista[maara++] = static_cast<std::int16_t>(i);
        break;
      }
    }
  }
  lista[maara] = LOPPU;
  return maara;
}

int Hae_Codexin_Kilpailijat(int codex, std::int16_t* lista, int* tarkistamatta) {
  // Set before the checks, so the caller reads 0 also after an early return.
  if (tarkistamatta != nullptr) *tarkistamatta = 0;
  if (lista == nullptr) return -1;
  if (codex < 1) {
    lista[0] = LOPPU;
    return -1;
  }
  int maara = 0;
  int avoimia = 0;
  const int loppu = Kilpailijoita_Varattu();
  for (int i = 0; i < loppu && maara < Maximi; ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    // The class index is checked before it is used on the class table below.
    if (!Kaytossa(k) || !Sarja_Kelpaa(k->ClassID)) continue;
    const Sarja& s = sarjat[k->ClassID];
    if (Sarja_Rajattu(s) || (s.LiputA & SARJA_A_ON_FIS_SARJA) == 0 || s.Lajin_Tietuetyyppi != TIETUETYYPPI_HIIHTO ||
        s.Codex != codex)
      continue;
    lista[maara++] = static_cast<std::int16_t>(i);
    if ((k->Flags & TILA_FIS_TARKISTUS) == 0) ++avoimia;
  }
  lista[maara] = LOPPU;
  if (tarkistamatta != nullptr) *tarkistamatta = avoimia;
  return maara;
}
