/*
 * Sums results into totals at two levels: a team's record from the members that share its key, and
 * an athlete's record from that person's results in the part classes. The class-wide functions
 * compute the records one by one, writing the totals straight into the competitor table, and only
 * then order the list by them. Slot lists end at a negative entry, and spreads on both levels go
 * through Laske_Tulosten_Hajonta. The classes' WorkCount is shared scratch space during a team's
 * sum, so two team totals must not be interleaved.
 */
#include "results/joukkuetulokset.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "racedata/asetukset_muut.h"
#include "racedata/ajat.h"
#include "racedata/apu.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/sijoitus.h"
#include "racedata/tulostila.h"
#include "racedata/vertailut.h"
#include "racedata/viestijoukkueet.h"

namespace {

// "SUL:n pisteet (yu)": athletics teams are ordered by their result points.
constexpr int PISTEKAAVA_SUL = 8;

// Status bits that a part without a final result copies into the total.
constexpr std::uint32_t KOPIOITUVAT_TILAT =
    TILA_EI_LOPPUTULOSTA | TILA_DNF | TILA_DSQ | TILA_DNS | TILA_NPS | TILA_ULKOPUOLINEN;

// The slots below the high-water mark.
int Karsinoita() { return kilpailijat != nullptr ? std::min(Kilpailijoita_Varattu(), static_cast<int>(Maximi)) : 0; }

// The record of a slot in use in a class of the table, or null.
Kilpailija* Kaytossa(int karsina) {
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || k->ClassID < 1 || !Sarja_Kelpaa(k->ClassID)) return nullptr;
  return k;
}

// Sums are gathered in 64 bits and pinned to the int32 range here, so a very large total stays at
// the limit instead of wrapping.
std::int32_t Int32ksi(std::int64_t arvo) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(arvo, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// The class quotas live in the classes' work counters only during one team total.
void Aseta_Kiintiot(std::uint16_t kiintio) {
  for (int s = 1; s <= Sarjojen_Maara() && Sarja_Kelpaa(s); ++s) sarjat[s].WorkCount = kiintio;
}

// The team key's field code (Sama_Kentta), or 0 for a code that gives no members.
int Avainkentta(int kohdistus) {
  switch (kohdistus) {
    case SAMA_INFO:
    case SAMA_JOUKKUE:
    case SAMA_NIMI:
    case SAMA_MAA:
    case SAMA_SEURA: return kohdistus;
    default: return 0;
  }
}

void Lajittele(std::int16_t* lista, int n, int (*vertaa)(const void*, const void*)) {
  // Stable, so members that compare equal keep the slot order in which they were gathered.
  std::stable_sort(lista, lista + n,
                   [vertaa](const std::int16_t& a, const std::int16_t& b) { return vertaa(&a, &b) < 0; });
}

}  // namespace

// Gathers the members into the work list, sorts them, then sums by the summing code: the one
// deciding member, the spread, or up to n places under class quotas. The return value counts the
// positions visited and can differ from the Parts stored in the record.
int Laske_Joukkueen_Tulos(int karsina, std::int16_t* tyolista) {
  Kilpailija* joukkue = Kaytossa(karsina);
  if (joukkue == nullptr || tyolista == nullptr) return 0;
  const int jsarja = joukkue->ClassID;
  const Sarja& js = sarjat[jsarja];
  const int koodi = Sarjan_Summauskoodi(js);
  const int kentta = Avainkentta(Sarjan_Joukkueen_Kohdistus(js));
  const int raja = Karsinoita();
  // Teamsize 0 means no limit: n becomes the whole slot range and the member count ends the loop
  // instead.
  const int n = js.Teamsize > 0 ? js.Teamsize : raja;

  // Members: the team id finds them in every class, other keys only in the
  // classes summed into this one.
  int jasenia = 0;
  int kaava = 0;
  for (int i = 0; kentta != 0 && i < raja; ++i) {
    const Kilpailija* k = i != karsina ? Kaytossa(i) : nullptr;
    if (k == nullptr) continue;
    if (kentta != SAMA_JOUKKUE && sarjat[k->ClassID].SumClass != js.Cluniqid) continue;
    if (!Sama_Kentta(*joukkue, *k, kentta)) continue;
    tyolista[jasenia++] = static_cast<std::int16_t>(i);
    // The last member found in slot order decides the points formula that selects the sort below.
    kaava = Sarjan_Pistekaava(sarjat[k->ClassID]);
  }
  // The spread is asked for n results, which may be more than there are members, and stops at this
  // mark.
  tyolista[jasenia] = -1;

  if (js.Sporttype_Family == LAJI_YLEISURHEILU && kaava == PISTEKAAVA_SUL)
    Lajittele(tyolista, jasenia, Vertaa_Tulospisteet_Sarja);
  else
    Lajittele(tyolista, jasenia, Vertaa_Sija_Sarja);

  // The quota applies to each member class separately. For points and placing points it is the kpl
  // setting, so 0 there lets no member count in the loop below; for the other codes it equals the
  // n places and holds nobody back.
  if (koodi == SUMMAUS_PISTEET || koodi == SUMMAUS_SIJAPISTEET)
    Aseta_Kiintiot(static_cast<std::uint16_t>(std::clamp(pisteasetukset.kpl, 0, 65535)));
  else if (koodi == SUMMAUS_TULOKSET || koodi == SUMMAUS_TULOSPISTEET || koodi == SUMMAUS_OSATULOKSET)
    Aseta_Kiintiot(static_cast<std::uint16_t>(std::min(n, 65535)));

  std::int64_t aika = 0;
  double pisteet = 0;
  int laskettu = 0;
  int kayty = 0;
  if (js.LiputB & SARJA_B_YHDEN_TULOS) {
    // Only the member in the deciding place counts.
    const int p = Sarjan_Maaraava_Sija(js);
    if (p >= 1 && jasenia >= p) {
      const int m = tyolista[p - 1];
      const Kilpailija& k = *kilpailijat[m];
      switch (koodi) {
        case SUMMAUS_PISTEET: pisteet = k.Points; break;
        case SUMMAUS_SIJAPISTEET: pisteet = k.Rankpoints; break;
        case SUMMAUS_TULOSPISTEET:
          // Times and result points need a final outcome, while points and placing points are
          // taken as stored. The member counts as one part either way.
          if (On_Lopputulos(m)) pisteet = k.Timepoints;
          break;
        case SUMMAUS_TULOKSET:
        case SUMMAUS_OSATULOKSET:
          if (On_Lopputulos(m)) aika = k.Totaltime;
          break;
        default: break;
      }
      laskettu = 1;
      kayty = 1;
    }
  } else if (koodi == SUMMAUS_OSATULOKSET) {
    aika = Laske_Tulosten_Hajonta(n, nullptr, tyolista);
    laskettu = n;
    kayty = std::min(n, jasenia);
  } else {
    // A member over its class's quota still takes one of the n places.
    for (; kayty < n && kayty < jasenia; ++kayty) {
      const int m = tyolista[kayty];
      const Kilpailija& k = *kilpailijat[m];
      Sarja& ks = sarjat[k.ClassID];
      // The loop's ++kayty still runs on this continue. With n = 3, a quota of 2 and members from
      // classes A, A, A, B in that order, the first two count, the third uses up the last place
      // and B is not reached: Parts is 2 and 3 is returned.
      if (ks.WorkCount < 1) continue;
      switch (koodi) {
        case SUMMAUS_TULOKSET:
          if (On_Lopputulos(m)) aika += k.Totaltime;
          break;
        case SUMMAUS_PISTEET: pisteet += k.Points; break;
        case SUMMAUS_SIJAPISTEET: pisteet += k.Rankpoints; break;
        case SUMMAUS_TULOSPISTEET:
          if (On_Lopputulos(m)) pisteet += k.Timepoints;
          break;
        default: break;
      }
      // Reached also by a member without a final outcome, who thus uses quota and counts in Parts
      // while adding no time.
      --ks.WorkCount;
      ++laskettu;
    }
  }

  joukkue->Parts = static_cast<std::uint16_t>(laskettu);
  if (koodi == SUMMAUS_TULOKSET || koodi == SUMMAUS_OSATULOKSET) {
    // The team's own penalty comes on top of the members' times. With a zero start, finish and
    // total hold the same value.
    joukkue->Totaltime = Int32ksi(joukkue->Penalty + aika);
    joukkue->Starttime = 0;
    joukkue->Finishtime = static_cast<std::uint32_t>(joukkue->Totaltime);
  } else {
    joukkue->Totaltime = 0;
    joukkue->Starttime = 0;
    joukkue->Finishtime = 0;
    // Points are written only for codes that do not give a time; a time total leaves the stored
    // points as they were.
    joukkue->Points = static_cast<float>(pisteet);
  }
  Aseta_Kiintiot(0);
  return kayty;
}

int Laske_Sarjan_Joukkuetulokset(int sarja, std::int16_t* lista, int* suurin) {
  if (lista == nullptr || sarja < 1 || !Sarja_Kelpaa(sarja)) return 0;
  const int raja = Karsinoita();
  auto* tyolista = static_cast<std::int16_t*>(Varaa_Muisti(nullptr, (raja + 2) * sizeof(std::int16_t)));
  if (tyolista == nullptr) return -1;
  int n = 0;
  int enin = 0;
  for (int i = 0; i < raja; ++i) {
    const Kilpailija* k = Kaytossa(i);
    if (k == nullptr || k->ClassID != sarja) continue;
    lista[n++] = static_cast<std::int16_t>(i);
    enin = std::max(enin, Laske_Joukkueen_Tulos(i, tyolista));
  }
  lista[n] = -1;
  Vapauta_Muisti(nullptr, tyolista);
  Jarjesta_Sarja(sarja, lista, n);
  if (suurin != nullptr) *suurin = enin;
  return n;
}

// Walks the slots once, filling a table with usable part results and gathering status bits from
// parts without a final result, then turns the first n rows into a time, a spread or points. The
// penalty is added to time totals only.
int Laske_Urheilijan_Kokonaistulos(int karsina, std::uint16_t luokka) {
  Kilpailija* urheilija = Kaytossa(karsina);
  if (urheilija == nullptr) return 0;
  const int usarja = urheilija->ClassID;
  const Sarja& us = sarjat[usarja];
  const int koodi = Sarjan_Summauskoodi(us);
  const bool aikana = koodi == SUMMAUS_TULOKSET || koodi == SUMMAUS_OSATULOKSET;

  Osatulosrivi rivit[OSATULOKSIA_ENINTAAN];
  for (Osatulosrivi& r : rivit) r = {0, 0.0f, -1, -1};
  // A row's value: a time, or points.
  const auto arvo = [aikana](const Osatulosrivi& r) { return aikana ? static_cast<double>(r.Tulos) : r.Pisteet; };

  int kaytossa = 0;
  int loydetty = 0;
  // Starts from the athlete's present flags and only adds bits, so a status copied by an earlier
  // calculation is not cleared here.
  std::uint32_t tila = urheilija->Flags;
  const int raja = Karsinoita();
  for (int i = 0; i < raja; ++i) {
    const Kilpailija* k = i != karsina ? Kaytossa(i) : nullptr;
    if (k == nullptr || sarjat[k->ClassID].SumClass != luokka || !Sama_Urheilija(usarja, karsina, i)) continue;
    if (k->Flags & TILA_EI_LOPPUTULOSTA) {
      if (us.LiputB & SARJA_B_TILA_KOPIOITUU) tila |= k->Flags & KOPIOITUVAT_TILAT;
      continue;
    }
    // The slot is filled in only for the time codes, where the spread needs it to test the final
    // outcome; points rows keep -1.
    Osatulosrivi uusi = {0, 0.0f, k->ClassID, -1};
    bool tarjolla = false;
    switch (koodi) {
      case SUMMAUS_TULOKSET:
      case SUMMAUS_OSATULOKSET:
        tarjolla = k->Totaltime >= 1;
        uusi.Tulos = k->Totaltime;
        uusi.Karsina = static_cast<std::int16_t>(i);
        break;
      case SUMMAUS_PISTEET:
        tarjolla = k->Points > 0;
        uusi.Pisteet = k->Points;
        break;
      case SUMMAUS_SIJAPISTEET:
        tarjolla = k->Rankpoints > 0;
        uusi.Pisteet = k->Rankpoints;
        break;
      case SUMMAUS_TULOSPISTEET:
        tarjolla = k->Timepoints > 0;
        uusi.Pisteet = k->Timepoints;
        uusi.Sarja = -1;  // result-point rows keep no class
        break;
      default: break;
    }
    if (!tarjolla) continue;
    ++loydetty;
    if (kaytossa < OSATULOKSIA_ENINTAAN) {
      rivit[kaytossa++] = uusi;
      continue;
    }
    // A full table keeps the smaller values.
    Osatulosrivi* suurin = std::max_element(rivit, rivit + OSATULOKSIA_ENINTAAN,
                                            [&](const Osatulosrivi& a, const Osatulosrivi& b) { return arvo(a) < arvo(b); });
    // With 32 rows whose largest value is 90 000, a new 80 000 takes over that row and a new 95
    // 000 is dropped.
    if (arvo(uusi) < arvo(*suurin)) *suurin = uusi;
  }
  urheilija->Flags = tila;

  // A Teamsize of 0 gives n = 0 here, unlike in the team total, where it means no limit.
  const int n = std::min({loydetty, static_cast<int>(us.Teamsize), OSATULOKSIA_ENINTAAN});
  double pisteet = 0;
  if (koodi == SUMMAUS_TULOKSET) {
    // The parts are added in class order, so that a prologue is halved and
    // rounded with what came before it.
    std::stable_sort(rivit, rivit + n, [](const Osatulosrivi& a, const Osatulosrivi& b) {
      const int sa = Sarja_Kelpaa(a.Sarja) ? sarjat[a.Sarja].Seqno : 0;
      const int sb = Sarja_Kelpaa(b.Sarja) ? sarjat[b.Sarja].Seqno : 0;
      return sa < sb;
    });
    std::int64_t summa = 0;
    for (int r = 0; r < n; ++r) {
      summa += rivit[r].Tulos;
      if (rivit[r].Sarja < 1 || !Sarja_Kelpaa(rivit[r].Sarja)) continue;
      const Sarja& os = sarjat[rivit[r].Sarja];
      if (os.Sporttype_Discipline != ALALAJI_PROLOGI) continue;
      // The halving applies to the running sum. A prologue of 10 000 that comes first gives 5 000,
      // and a later 60 000 makes 65 000; coming last it would give 70 000 / 2 = 35 000, before any
      // rounding.
      if (os.LiputD & SARJA_D_TULOS_PUOLITETAAN) summa /= 2;
      summa = (os.LiputD & SARJA_D_TULOS_PYORISTETAAN) ? Pyorista_Tarkkuuteen(Int32ksi(summa), '=')
                                                        : Katkaise_Tarkkuuteen(Int32ksi(summa), '=');
    }
    // The penalty is added after the halving and rounding, so it counts in full.
    urheilija->Totaltime = Int32ksi(summa + urheilija->Penalty);
  } else if (koodi == SUMMAUS_OSATULOKSET) {
    urheilija->Totaltime = Int32ksi(static_cast<std::int64_t>(Laske_Tulosten_Hajonta(n, rivit, nullptr)) +
                                    urheilija->Penalty);
  } else if (koodi == SUMMAUS_PISTEET || koodi == SUMMAUS_SIJAPISTEET || koodi == SUMMAUS_TULOSPISTEET) {
    for (int r = 0; r < n; ++r) pisteet += rivit[r].Pisteet;
  }
  urheilija->Points = static_cast<float>(pisteet);
  return n;
}

int Laske_Osakilpailuiden_Tulokset(int sarja, std::int16_t* lista) {
  if (sarja < 1 || !Sarja_Kelpaa(sarja) || Sarjan_Tyyppi(sarjat[sarja]) != SARJATYYPPI_KOKONAISTULOS) return -2;
  if (lista == nullptr) return 0;
  int n = 0;
  for (int p = 0; lista[p] >= 0; ++p) {
    Kilpailija* k = Kaytossa(lista[p]);
    if (k == nullptr) continue;  // a slot not in use is dropped
    k->Parts = static_cast<std::uint16_t>(Laske_Urheilijan_Kokonaistulos(lista[p], sarjat[sarja].Cluniqid));
    // n never passes p, so the list is packed in place without overwriting an entry not yet read.
    lista[n++] = lista[p];
  }
  lista[n] = -1;
  Jarjesta_Sarja(sarja, lista, n);
  return n;
}

// The requested n, not the number of results found, picks the formula: n = 2 gives the absolute
// difference, a larger n the sample standard deviation of the results with a final outcome.
std::int32_t Laske_Tulosten_Hajonta(int n, const Osatulosrivi* rivit, const std::int16_t* lista) {
  if (n < 1 || (rivit == nullptr && lista == nullptr)) return 0;
  // A result without a final outcome is 0 in a pair and left out otherwise.
  std::vector<std::int32_t> tulokset;
  std::int64_t pari[2] = {0, 0};
  for (int i = 0; i < n; ++i) {
    const int karsina = lista != nullptr ? lista[i] : rivit[i].Karsina;
    if (karsina < 0) break;
    if (!On_Lopputulos(karsina)) continue;
    const std::int32_t tulos = lista != nullptr ? kilpailijat[karsina]->Totaltime : rivit[i].Tulos;
    // Kept by position, so a missing result leaves 0: 60 000 paired with no result gives a
    // difference of 60 000.
    if (i < 2) pari[i] = tulos;
    tulokset.push_back(tulos);
  }
  if (n == 2) return Int32ksi(std::llabs(pari[0] - pari[1]));
  const int k = static_cast<int>(tulokset.size());
  if (k < 2) return 0;
  double keski = 0;
  for (std::int32_t t : tulokset) keski += t;
  keski /= k;
  double neliot = 0;
  for (std::int32_t t : tulokset) neliot += (keski - t) * (keski - t);
  // For 10 000, 12 000 and 14 000 the mean is 12 000, the squares add up to 8 000 000, dividing by
  // 2 gives 4 000 000 and the root is 2 000 ms.
  return Int32ksi(static_cast<std::int64_t>(std::sqrt(neliot / (k - 1))));
}
