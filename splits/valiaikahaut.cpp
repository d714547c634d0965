/*
 * Answers questions about times on the course from a competitor's record list `Aikatietueet`:
 * times at split points, laps, stations and controls, the next point, the speed, and a class's
 * bests and places. The public functions resolve slot and class numbers first and leave the search
 * to small helpers that walk the list. Walks that stop at the first key not above the one asked
 * rely on keys running from high to low. Places hand Sija_Jasenten_Kesken a key and a value rule,
 * and so share the tables of a list run open on the thread. Laske_Nopeus also writes to the
 * competitor.
 */
#include "splits/valiaikahaut.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "racedata/asetukset.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/kilpailijan_sarja.h"
#include "racedata/matkat.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tulostila.h"
#include "results/sarjan_parhaat.h"
#include "splits/aikatietueet.h"
#include "splits/sijamuisti.h"
#include "splits/valiaikapisteet.h"

namespace {

// Told apart from 0, which Seuraava_Valiaikapiste returns when the last split point is already
// passed.
constexpr int EI_VALIAIKAPISTEITA = 65535;
constexpr std::int64_t VUOROKAUSI_MS = 86400000;

const Sarja* Sarja_Numerolla(int sarja) { return sarja >= 1 && Sarja_Kelpaa(sarja) ? &sarjat[sarja] : nullptr; }

// Split points in use; 0 without a table.
int Pisteita(const Sarja& s) {
  if (s.IntermedTable == nullptr) return 0;
  // The cap keeps loops over the split points within VALIAIKAPISTEITA_ENINTAAN rows, whatever
  // count the class carries.
  return std::min<int>(s.Intermedpoints, VALIAIKAPISTEITA_ENINTAAN);
}

bool On_Hyrox(const Sarja& s) { return s.Sporttype_Family == LAJI_HYROX; }

}  // namespace

// A clock reading below the start is taken to be from the next day. Start 23:50 (85800000) and
// clock 00:10 (600000) differ by -85200000; a day added gives 1200000, twenty minutes. One day at
// most is added.
std::int32_t Kulunut_Kelloon(std::int64_t kello, std::int64_t alku) {
  std::int64_t d = kello - alku;
  if (d < 0) d += VUOROKAUSI_MS;
  return static_cast<std::int32_t>(d);
}

// Both counts are 16 bits from the race file: their product need not fit in
// an int.
int Kierroksia_Kaikkiaan(const Sarja& s) {
  // A Hyrox class multiplies its laps by HyroxPhase: 8 laps and phase 2 give 16. Other classes
  // keep TotalLaps as it is.
  const long long n = static_cast<long long>(s.TotalLaps) * (On_Hyrox(s) ? s.HyroxPhase : 1);
  return static_cast<int>(std::min<long long>(n, std::numeric_limits<int>::max()));
}

namespace {

// Station key: station number x the station spacing.
std::int32_t Asema_Avain(const Sarja& s, int asema) {
  // The product is taken in 64 bits and limited afterwards, so a large station number cannot
  // overflow on the way. With a Distance of 1000, station 3 has the key 3000.
  return Rajaa_Aikaan(static_cast<long long>(asema) * s.Distance);
}

// Time of day less the start, with the time credit when it is shown.
std::int32_t Kulunut_Hyvityksin(const Kilpailija& k, std::int64_t kellonaika) {
  std::int64_t kulunut = kellonaika - k.Starttime;
  // The sign of Penalty is used as stored: a negative value shortens the elapsed time, a positive
  // one lengthens it.
  if (Bonusvajat) kulunut += k.Penalty;
  return Rajaa_Aikaan(kulunut);
}

// The common rule of membership for the places: a value below 1 means no time, and a member
// without a value neither counts nor can be the best.
std::optional<std::int64_t> Kelvollinen(std::int64_t v) {
  if (v < 1) return std::nullopt;
  return v;
}

// The 'V' record at exactly the key: its time of day, 0 when none.
std::uint32_t Valiaikatietue(const Kilpailija& k, std::int32_t avain) {
  std::uint32_t aika = 0;
  Hae_Aikatietue(&k, avain, AT_VALIAIKA, &aika);
  return aika;
}

// The time of the first record (any type) whose key is not above the key:
// its value when the keys are equal, else 0. Found or not out.
std::uint32_t Ensimmainen_Enintaan(const Kilpailija& k, std::int32_t avain, bool* loytyi) {
  *loytyi = false;
  for (const Aikatietue* t = k.Aikatietueet; t != nullptr; t = t->Seuraava) {
    if (t->Avain > avain) continue;
    *loytyi = true;
    // With the keys 5000 and 3000, asking for 4000 stops at 3000: found, but with the value 0.
    // Lower records are not looked at, so `loytyi` tells this case from a list with nothing at or
    // below the key.
    return t->Avain == avain ? t->Arvo : 0;
  }
  return 0;
}

// Lap passing by the rule of Kierroksen_Ohitusaika, for the given total. The
// finish passes the last lap also when no lap record was taken before it.
std::int32_t Kierroksen_Ohitus(const Kilpailija& k, int kierros, int kierroksia) {
  for (const Aikatietue* t = k.Aikatietueet; t != nullptr; t = t->Seuraava) {
    if (t->Tyyppi != AT_KIERROS || t->Avain > kierros) continue;
    if (t->Avain == kierros) return static_cast<std::int32_t>(t->Arvo);
    // The first lap record below the one asked proves that the lap has no record of its own, as
    // lower laps follow. Only the finish can then stand for it: with 5 laps in all and the highest
    // record at lap 4, lap 5 gets Finishtime.
    break;
  }
  return kierros >= kierroksia && k.Finishtime > 0 ? static_cast<std::int32_t>(k.Finishtime) : 0;
}

// The laps may be given in either order. Lap 0 stands for the start, and a larger lap at or past
// TotalLaps is preset to the finish; lap records met on the walk replace these presets. With lap 1
// at 36300000 and lap 2 at 36620000 the interval is 320000.
std::int32_t Kierrosvali(const Kilpailija& k, int kierros_a, int kierros_b, std::int32_t* aika) {
  const int pienempi = std::min(kierros_a, kierros_b);
  const int suurempi = std::max(kierros_a, kierros_b);
  const Sarja* s = Kilpailijan_Sarja(k);
  std::int64_t alku = pienempi == 0 ? k.Starttime : 0;
  std::int64_t loppu = s != nullptr && suurempi >= s->TotalLaps ? k.Finishtime : 0;
  // The walk ends at the first key of any type below the smaller lap, which is right only while
  // the list runs from high keys to low.
  for (const Aikatietue* t = k.Aikatietueet; t != nullptr && t->Avain >= pienempi; t = t->Seuraava) {
    if (t->Tyyppi != AT_KIERROS) continue;
    if (t->Avain == suurempi) loppu = t->Arvo;
    if (t->Avain == pienempi) alku = t->Arvo;
  }
  // The passing at the larger lap is handed out before the check below, so the caller gets it even
  // when the interval itself is 0.
  if (aika != nullptr) *aika = static_cast<std::int32_t>(loppu);
  // From or to a lap not passed there is no time (not a time of day, nor
  // minus the start).
  if ((pienempi >= 1 && alku < 1) || loppu < 1) return 0;
  return Rajaa_Aikaan(loppu - alku);
}

// Elapsed time at the station by the rule of Anna_Aseman_Kellonaika.
std::int32_t Aseman_Kellonaika(const Kilpailija& k, std::int32_t avain, char tyyppi, std::int32_t* kellonaika) {
  std::uint32_t aika = 0;
  const auto kirjain = static_cast<std::uint8_t>(tyyppi);
  for (const Aikatietue* t = k.Aikatietueet; t != nullptr; t = t->Seuraava) {
    if (t->Avain > avain) continue;
    if (t->Avain < avain) break;
    if (tyyppi == '*') {
      // With '*' the latest time at the key wins over the record type. The maximum is taken before
      // the type is checked, so a record of another type still counts with its own time and then
      // ends the search.
      aika = std::max(aika, t->Arvo);
      if (t->Tyyppi != AT_KIERROS && t->Tyyppi != AT_ASEMALLE && t->Tyyppi != AT_ASEMALTA) break;
    } else if (t->Tyyppi == kirjain) {
      aika = t->Arvo;
      break;
    }
  }
  // A time of day of 0 here tells the caller that no record gave a time; the returned difference
  // alone does not say so.
  if (kellonaika != nullptr) *kellonaika = static_cast<std::int32_t>(aika);
  return Rajaa_Aikaan(static_cast<std::int64_t>(aika) - k.Starttime);
}

// The split point (from 1) after the highest one passed with a time; 0 when
// the last one is passed.
int Seuraava_Pisteista(const Sarja& s, const Kilpailija& k) {
  const int n = Pisteita(s);
  int viimeisin = 0;
  for (int i = 0; i < n; ++i) {
    std::uint32_t aika = 0;
    // The highest point passed decides, and gaps below it are ignored: with 4 points, of which 1
    // and 3 are passed, the next is 4. When point 4 is passed the answer is 0 even if point 2 was
    // missed.
    if (Hae_Aikatietue(&k, s.IntermedTable[i].Matka, AT_VALIAIKA, &aika) == 0) viimeisin = i + 1;
  }
  return viimeisin >= n ? 0 : viimeisin + 1;
}

}  // namespace

// ---- Times at split points ----------------------------------------------------------

std::int32_t Anna_Valiaika(int karsina, int sarja, std::int32_t avain, std::int32_t* kellonaika,
                           std::int16_t* ohilaukaukset) {
  // The outputs are cleared before the first return, so a missing competitor leaves zeros and not
  // the caller's old values.
  if (kellonaika != nullptr) *kellonaika = 0;
  if (ohilaukaukset != nullptr) *ohilaukaukset = 0;
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return 0;
  std::uint32_t ohi = 0;
  std::uint32_t aika = 0;
  bool loytyi = false;
  // The walk cannot stop at the split found: the AT_OHILAUKAUKSET records of lower keys come after
  // it and belong to the sum. `loytyi` keeps the first split record when the key occurs twice.
  for (const Aikatietue* t = k->Aikatietueet; t != nullptr; t = t->Seuraava) {
    if (t->Tyyppi == AT_OHILAUKAUKSET && t->Avain <= avain) ohi += t->Arvo & 0xFFFF;
    if (t->Tyyppi == AT_VALIAIKA && t->Avain == avain && !loytyi) {
      aika = t->Arvo;
      loytyi = true;
    }
  }
  // Finishtime stands in only when the finish key has no split record at all; a record with the
  // value 0 still blocks it.
  if (!loytyi && avain == MAALIMATKA) aika = k->Finishtime;
  const auto ohilkm = static_cast<std::int16_t>(ohi & 0xFFFF);
  // The time of day goes out as recorded, without the credit and the penalty that are added to the
  // elapsed time below.
  if (kellonaika != nullptr) *kellonaika = static_cast<std::int32_t>(aika);
  if (ohilaukaukset != nullptr) *ohilaukaukset = ohilkm;
  if (aika == 0) return 0;
  std::int64_t kulunut = Kulunut_Hyvityksin(*k, aika);
  const Sarja* s = Sarja_Numerolla(sarja);
  // Only classes of this record type with ClassPenaltyPoints of at least 1 add time for the
  // misses. A PenaltyBaseValue of 60 and 3 misses add 60 * 3 * 1000 = 180000 ms. The product is
  // taken in 64 bits before it is limited.
  if (s != nullptr && s->Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT && s->ClassPenaltyPoints >= 1)
    kulunut += static_cast<std::int64_t>(s->PenaltyBaseValue) * ohilkm * 1000;
  return Rajaa_Aikaan(kulunut);
}

std::int32_t Anna_Valiaikapisteen_Kellonaika(int karsina, int indeksi) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  const Sarja* s = k != nullptr ? Kilpailijan_Sarja(*k) : nullptr;
  if (s == nullptr || s->IntermedTable == nullptr || indeksi < 0 || indeksi > Pisteita(*s)) return 0;
  bool loytyi = false;
  const std::uint32_t aika = Ensimmainen_Enintaan(*k, s->IntermedTable[indeksi].Matka, &loytyi);
  if (!loytyi || aika == 0) return 0;
  return Rajaa_Aikaan(static_cast<std::int64_t>(aika) - k->Starttime);
}

std::int32_t Viimeisin_Piste(int karsina, std::int32_t* matka, int* numero, char* tyyppi) {
  std::int32_t matka_paikka = 0;
  int numero_paikka = 0;
  if (matka == nullptr) matka = &matka_paikka;
  if (numero == nullptr) numero = &numero_paikka;
  *matka = 0;
  *numero = 0;
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) {
    if (tyyppi != nullptr) *tyyppi = ' ';
    return -1;
  }
  const Sarja* s = Kilpailijan_Sarja(*k);
  const std::int32_t sarjan_matka = s != nullptr ? static_cast<std::int32_t>(s->Distance) : 0;
  if (k->Finishtime > 0) {
    *matka = MAALIPISTE;
    *numero = sarjan_matka;
    return static_cast<std::int32_t>(k->Finishtime);
  }
  char laji = ' ';
  // Starting from -1 lets even a record with the time 0 be taken, and leaves -1 as the answer when
  // there is no record of the four types.
  std::int64_t viimeisin = -1;
  std::int32_t avain = 0;
  for (const Aikatietue* t = k->Aikatietueet; t != nullptr; t = t->Seuraava) {
    const char l = static_cast<char>(t->Tyyppi);
    if (l != AT_KIERROS && l != AT_ASEMALLE && l != AT_ASEMALTA && l != AT_VALIAIKA) continue;
    // The latest time decides, not the highest key. When two times are equal, the record met first
    // stays.
    if (static_cast<std::int64_t>(t->Arvo) > viimeisin) {
      viimeisin = t->Arvo;
      avain = t->Avain;
      laji = l;
    }
  }
  if (tyyppi != nullptr) *tyyppi = laji;
  if (laji == AT_VALIAIKA) {
    *matka = avain;
    // The index from 0 becomes a point number from 1. An index of -1 gives the number 0, and any
    // other negative index gives -1.
    const int i = Valiaikapisteen_Indeksi(k->ClassID, avain);
    *numero = i >= 0 ? i + 1 : (i == -1 ? 0 : -1);
  } else if (laji == AT_KIERROS) {
    *numero = avain;
    *matka = static_cast<std::int32_t>(Kierroksen_Matka(k->ClassID, avain));
  } else {
    *matka = avain;
    *numero = sarjan_matka != 0 ? avain / sarjan_matka : 0;
  }
  return static_cast<std::int32_t>(viimeisin);
}

// ---- Times at point numbers -----------------------------------------------------------

std::int32_t Anna_Pisteen_Aika(int karsina, int piste, char tyyppi) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return 0;
  // The start is answered as a time of day and the finish as Totaltime, both without the cut to
  // `Tarkkuus` that the other points get at the end.
  if (piste == 0) return static_cast<std::int32_t>(k->Starttime);
  if (piste == MAALIPISTE) return k->Totaltime;
  const Sarja* s = Kilpailijan_Sarja(*k);
  if (s == nullptr) return 0;
  std::int32_t aika = 0;
  // Split points take the number first, and laps or stations answer only for numbers outside the
  // table. With 3 split points, `piste` 2 is the second split, while `piste` 4 is lap 4, or
  // station 4 in a Hyrox class.
  if (piste >= 1 && piste <= Pisteita(*s)) {
    aika = Anna_Valiaika(karsina, k->ClassID, s->IntermedTable[piste - 1].Matka, nullptr, nullptr);
  } else if (!On_Hyrox(*s)) {
    for (const Aikatietue* t = k->Aikatietueet; t != nullptr; t = t->Seuraava) {
      if (t->Tyyppi != AT_KIERROS || t->Avain > piste) continue;
      // A lower lap met first means that this lap has no record, so the search can end here.
      if (t->Avain != piste) return 0;
      aika = Rajaa_Aikaan(static_cast<std::int64_t>(t->Arvo) - k->Starttime);
      break;
    }
  } else {
    aika = Anna_Aseman_Kellonaika(karsina, piste, nullptr, tyyppi);
  }
  return Katkaise_Tarkkuuteen(aika, Tarkkuus);
}

std::int32_t Anna_Pisteen_Kellonaika(int karsina, int piste) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return 0;
  if (piste == 0) return static_cast<std::int32_t>(k->Starttime);
  if (piste == MAALIPISTE) return static_cast<std::int32_t>(k->Finishtime);
  bool loytyi = false;
  // In a lap race the records are asked before the split table, the opposite order to
  // Anna_Pisteen_Aika. Any record at or below the number settles the answer: if the first such key
  // is 2, `piste` 3 gives 0 and the split table is not tried.
  if (On_Kierroskisa(k->ClassID)) {
    const std::uint32_t aika = Ensimmainen_Enintaan(*k, piste, &loytyi);
    if (loytyi) return static_cast<std::int32_t>(aika);
  }
  const Sarja* s = Kilpailijan_Sarja(*k);
  if (s == nullptr || piste < 1 || piste > Pisteita(*s)) return 0;
  return static_cast<std::int32_t>(Ensimmainen_Enintaan(*k, s->IntermedTable[piste - 1].Matka, &loytyi));
}

// ---- Laps ---------------------------------------------------------------------------------

std::int32_t Kierroksen_Ohitusaika_Kierroksin(int karsina, int kierros, int kierroksia) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  return k != nullptr ? Kierroksen_Ohitus(*k, kierros, kierroksia) : 0;
}

std::int32_t Kierrosvalin_Aika(int karsina, int kierros_a, int kierros_b, std::int32_t* aika) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) {
    if (aika != nullptr) *aika = 0;
    return 0;
  }
  return Kierrosvali(*k, kierros_a, kierros_b, aika);
}

// `ajat` must have room for n + 1 values: index 0 is the start and index n the last lap.
// `kuluneina` chooses elapsed times, otherwise times of day. The return value is the highest lap
// with a record; a last lap filled from the finish does not raise it.
int Anna_Kierrosaikataulu(int karsina, std::int32_t* ajat, int n, int kuluneina) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (ajat == nullptr || n < 0) return 0;
  std::fill(ajat, ajat + n + 1, 0);
  if (k == nullptr) return 0;
  const std::int64_t vahennys = kuluneina ? k->Starttime : 0;
  ajat[0] = kuluneina ? 0 : static_cast<std::int32_t>(k->Starttime);
  int suurin = 0;
  for (const Aikatietue* t = k->Aikatietueet; t != nullptr; t = t->Seuraava) {
    if (t->Tyyppi != AT_KIERROS || t->Avain < 0 || t->Avain > n) continue;
    ajat[t->Avain] = Rajaa_Aikaan(static_cast<std::int64_t>(t->Arvo) - vahennys);
    suurin = std::max(suurin, static_cast<int>(t->Avain));
  }
  // Without a finish the last lap stays empty rather than going negative.
  if (ajat[n] == 0 && k->Finishtime > 0) ajat[n] = Rajaa_Aikaan(static_cast<std::int64_t>(k->Finishtime) - vahennys);
  return suurin;
}

int Laske_Alku_Ja_Loppukierrokset(int karsina, int sarja, int* ennen, int* jalkeen) {
  int ennen_paikka = 0, jalkeen_paikka = 0;
  if (ennen == nullptr) ennen = &ennen_paikka;
  if (jalkeen == nullptr) jalkeen = &jalkeen_paikka;
  *ennen = 0;
  *jalkeen = 0;
  const Sarja* s = Sarja_Numerolla(sarja);
  // Anna_Kierrosaikataulu writes TotalLaps + 1 values into the table of 256 below, so 255 laps is
  // the most that fits. Raising the limit means enlarging the table as well.
  if (karsina < 0 || (s != nullptr && s->TotalLaps >= 256)) return -1;
  if (s == nullptr) return 0;
  std::int32_t ajat[256];
  const int suurin = Anna_Kierrosaikataulu(karsina, ajat, s->TotalLaps, 1);
  for (int kierros = 1; kierros <= suurin; ++kierros) {
    // With a CritTime of 3600000 and laps passed at 1700000, 3500000 and 5200000, `ennen` is 2 and
    // `jalkeen` 1. A lap without a record below the highest one holds 0 and is compared as such.
    if (ajat[kierros] > static_cast<std::int64_t>(s->CritTime))
      ++*jalkeen;
    else
      ++*ennen;
  }
  return *ennen + *jalkeen;
}

std::int32_t Matka_Kierroksella(int karsina, int sarja, int kierros) {
  const Sarja* s = Sarja_Numerolla(sarja);
  if (s == nullptr || kierros < 1) return 0;
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  // A competitor outside the class cannot show which laps went over the time limit, so another one
  // is taken as the model: the one Sarjan_Suurin_Kierrosmaara gives, or failing that the one from
  // Ensimmainen_Lahtija.
  const bool jasen = k != nullptr && (k->ClassID == sarja || (Sarjan_Tyyppi(*s) == SARJATYYPPI_VIRTUAALI &&
                                                             Kuuluu_Virtuaalisarjaan(sarja, karsina)));
  if (!jasen) {
    karsina = -1;
    Sarjan_Suurin_Kierrosmaara(sarja, -1, &karsina);
    if (karsina < 0) karsina = Ensimmainen_Lahtija(static_cast<std::int16_t>(sarja));
    k = Kilpailija_Paikassa(karsina);
  }
  if (k == nullptr) return 0;
  const int kierroksia = Kierroksia_Kaikkiaan(*s);
  // The elapsed time at a lap; 0 when it was not passed.
  const auto kulunut = [&](int n) -> std::int64_t {
    std::uint32_t aika = 0;
    if (Hae_Aikatietue(k, n, AT_KIERROS, &aika) != 0) return 0;
    return static_cast<std::int64_t>(aika) - k->Starttime;
  };
  if (kierros > Suurin_Kierrosnumero(karsina, kierroksia)) return Rajaa_Aikaan(kulunut(kierros));
  std::int64_t matka = 0;
  bool yli_rajan = false;
  for (int n = 1; n <= kierros; ++n) {
    // Once a lap passes CritTime, that lap and the ones after it use LastLapLen. The flag is never
    // cleared, so a later lap without a record does not return to FirstLapLen. With lengths 1000
    // and 500 and the limit exceeded on lap 3, lap 4 ends at 1000 + 1000 + 500 + 500 = 3000.
    if (kulunut(n) > static_cast<std::int64_t>(s->CritTime)) yli_rajan = true;
    matka += yli_rajan ? s->LastLapLen : s->FirstLapLen;
  }
  return Rajaa_Aikaan(matka);
}

// ---- Hyrox stations -------------------------------------------------------------------------

std::int32_t Anna_Asemaan_Kulunut_Aika(int karsina, int sarja, int asema, std::int32_t* kellonaika,
                                       std::int32_t* sakko, char tyyppi) {
  if (kellonaika != nullptr) *kellonaika = 0;
  if (sakko != nullptr) *sakko = 0;
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  const Sarja* s = Sarja_Numerolla(sarja);
  if (k == nullptr || s == nullptr) return 0;
  const std::int32_t avain = Asema_Avain(*s, asema);
  // Penalties are ms: a 16-bit sum would wrap past 32 s.
  std::int64_t sakot = 0;
  std::uint32_t aika = 0;
  for (const Aikatietue* t = k->Aikatietueet; t != nullptr; t = t->Seuraava) {
    // Penalties are summed from this station and the ones below it, so the walk goes through to
    // the end of the list. The sum goes out through `sakko` and is not added to the elapsed time
    // returned.
    if (t->Avain > avain) continue;
    if (t->Tyyppi == AT_ASEMASAKKO) sakot += t->Arvo;
    // When the station has several records of the type, the latest time is used.
    if (t->Avain == avain && t->Tyyppi == static_cast<std::uint8_t>(tyyppi)) aika = std::max(aika, t->Arvo);
  }
  if (aika == 0 && avain == MAALIMATKA) aika = k->Finishtime;
  if (kellonaika != nullptr) *kellonaika = static_cast<std::int32_t>(aika);
  if (sakko != nullptr) *sakko = Rajaa_Aikaan(sakot);
  if (aika == 0) return 0;
  return Kulunut_Hyvityksin(*k, aika);
}

std::int32_t Anna_Aseman_Kellonaika(int karsina, int asema, std::int32_t* kellonaika, char tyyppi) {
  if (kellonaika != nullptr) *kellonaika = 0;
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  const Sarja* s = k != nullptr ? Kilpailijan_Sarja(*k) : nullptr;
  if (s == nullptr) return 0;
  return Aseman_Kellonaika(*k, Asema_Avain(*s, asema), tyyppi, kellonaika);
}

std::int32_t Anna_Hyrox_Asemaaika(int karsina, int asema, std::int32_t* sisaan, std::int32_t* ulos) {
  if (sisaan != nullptr) *sisaan = 0;
  if (ulos != nullptr) *ulos = 0;
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  const Sarja* s = k != nullptr ? Kilpailijan_Sarja(*k) : nullptr;
  if (s == nullptr) return 0;
  const std::int32_t avain = Asema_Avain(*s, asema);
  std::uint32_t sakko = 0, sisa = 0, ulo = 0;
  Hae_Aikatietue(k, avain, AT_ASEMASAKKO, &sakko);
  Hae_Aikatietue(k, avain, AT_ASEMALLE, &sisa);
  Hae_Aikatietue(k, avain, AT_ASEMALTA, &ulo);
  // Both times are handed out before the check, so a caller can show an entry that has no exit
  // yet.
  if (sisaan != nullptr) *sisaan = static_cast<std::int32_t>(sisa);
  if (ulos != nullptr) *ulos = static_cast<std::int32_t>(ulo);
  // A station missing its entry or exit has no station time.
  if (sisa == 0 || ulo == 0 || ulo < sisa) return 0;
  // The station's penalty is part of its time: entry at 36000000, exit at 36240000 and a penalty
  // of 15000 give 255000. Widening the first term to 64 bits keeps the unsigned values from
  // wrapping.
  return Rajaa_Aikaan(static_cast<std::int64_t>(sakko) + ulo - sisa);
}

// ---- Next point -------------------------------------------------------------------------------

int Seuraava_Valiaikapiste(int sarja, int karsina) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  // Without a competitor or any record the answer is point 1, and this is decided before the class
  // is looked at.
  if (k == nullptr || k->Aikatietueet == nullptr) return 1;
  const Sarja* s = Sarja_Numerolla(sarja);
  if (s == nullptr || Pisteita(*s) < 1) return EI_VALIAIKAPISTEITA;
  return Seuraava_Pisteista(*s, *k);
}

std::int32_t Seuraava_Piste(int sarja, int karsina, int* numero) {
  int numero_paikka = 0;
  if (numero == nullptr) numero = &numero_paikka;
  *numero = 0;
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  const Sarja* s = Sarja_Numerolla(sarja);
  if (k == nullptr || s == nullptr) return -2;
  // Split points are asked first, but only when the competitor has some record; otherwise the lap
  // count below decides, and a class that is no lap race gets -2.
  if (Pisteita(*s) >= 1 && k->Aikatietueet != nullptr) {
    const int seuraava = Seuraava_Pisteista(*s, *k);
    if (seuraava == 0) {
      *numero = MAALIPISTE;
      // A return value of 0 has two readings, and `numero` separates them: MAALIPISTE here, but 0
      // when all laps are done.
      return 0;
    }
    if (seuraava <= Pisteita(*s)) {
      *numero = seuraava;
      return s->IntermedTable[seuraava - 1].Matka;
    }
  }
  if (On_Kierroskisa(sarja)) {
    const int kierroksia = Kierroksia_Kaikkiaan(*s);
    if (k->Rounds >= kierroksia) return 0;
    *numero = k->Rounds + 1;
    // With 2 of 5 laps done, `numero` is 3 and the distance is that of lap 3.
    return static_cast<std::int32_t>(Kierroksen_Matka(sarja, k->Rounds + 1));
  }
  return -2;
}

// ---- Speed ------------------------------------------------------------------------------------

std::int32_t Laske_Nopeus(int karsina, std::int32_t avain, std::int32_t* kulunut) {
  std::int32_t kulunut_paikka = 0;
  if (kulunut == nullptr) kulunut = &kulunut_paikka;
  *kulunut = 0;
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return 0;
  const Sarja* s = Kilpailijan_Sarja(*k);
  // The finish is measured at the class's distance, not at its key.
  const auto metreina = [&](std::int32_t a) -> std::int64_t {
    return a == MAALIMATKA && s != nullptr ? static_cast<std::int64_t>(s->Distance) : a;
  };
  // Two points are sought: the highest split at or below the key, and the one before it, for which
  // the start stands in at first. The -1 marks that no later point was found.
  std::int32_t myoh_avain = -1;
  std::int64_t myoh_aika = 0;
  const Aikatietue* t = k->Aikatietueet;
  if (avain == MAALIMATKA && k->Finishtime > 0) {
    myoh_avain = MAALIMATKA;
    myoh_aika = k->Finishtime;
  } else {
    for (; t != nullptr; t = t->Seuraava) {
      if (t->Tyyppi != AT_VALIAIKA || t->Avain > avain) continue;
      myoh_avain = t->Avain;
      myoh_aika = t->Arvo;
      break;
    }
  }
  if (myoh_avain < 0) {
    k->Nopeus = 0;
    return 0;
  }
  std::int32_t aik_avain = 0;
  std::int64_t aik_aika = k->Starttime;
  for (t = k->Aikatietueet; t != nullptr; t = t->Seuraava) {
    if (t->Tyyppi != AT_VALIAIKA || t->Avain >= myoh_avain) continue;
    aik_avain = t->Avain;
    aik_aika = t->Arvo;
    break;
  }
  // The asked point already has a time, so no prediction is needed: its time of day is returned,
  // `kulunut` gets the leg from the previous point, and the stored speed is cleared. In the other
  // cases the return value is 0 and the result is in `Nopeus`.
  if (myoh_avain == avain) {
    *kulunut = Rajaa_Aikaan(myoh_aika - aik_aika);
    k->Nopeus = 0;
    return static_cast<std::int32_t>(myoh_aika);
  }
  double nopeus = 0;
  // From 2 up, `ennuste` uses the last leg alone, otherwise the average from the start. With 3000
  // m at 750000 ms and 5000 m at 1200000 ms, the leg gives 2000 / 450000 and the average 5000 /
  // 1200000 metres per ms.
  if (ennuste >= 2) {
    std::int64_t vali = myoh_aika - aik_aika;
    // A leg run over midnight comes out negative, and a day is added to put it right.
    if (vali < 0) vali += VUOROKAUSI_MS;
    *kulunut = Rajaa_Aikaan(vali);
    if (vali > 0) nopeus = static_cast<double>(metreina(myoh_avain) - metreina(aik_avain)) / static_cast<double>(vali);
  } else {
    const std::int64_t vali = myoh_aika - k->Starttime;
    *kulunut = Rajaa_Aikaan(vali);
    if (vali > 0) nopeus = static_cast<double>(metreina(myoh_avain)) / static_cast<double>(vali);
  }
  k->Nopeus = static_cast<float>(nopeus);
  return 0;
}

// ---- Class aggregates ---------------------------------------------------------------------------

std::int32_t Paras_Valiaika(int sarja, int indeksi, int* kuka) {
  if (kuka != nullptr) *kuka = -1;
  const Sarja* s = Sarja_Numerolla(sarja);
  if (s == nullptr || s->IntermedTable == nullptr || indeksi < 0 || indeksi > Pisteita(*s)) return EI_AIKAA;
  // The index runs from 0, and the one after the last split point means the finish. Testing it
  // first keeps that index from reading past the rows in use.
  const std::int32_t avain = indeksi == Pisteita(*s) ? MAALIMATKA : s->IntermedTable[indeksi].Matka;
  std::int64_t paras = EI_AIKAA;
  Kay_Sarjan_Jasenet(sarja, true, [&](int i, const Kilpailija& k) {
    const std::uint32_t aika = Valiaikatietue(k, avain);
    if (aika == 0) return;
    const std::int64_t kulunut = static_cast<std::int64_t>(aika) - k.Starttime;
    // On equal times the member in the lower slot stays, because a later one must be strictly
    // faster.
    if (kulunut < 1 || kulunut >= paras) return;
    paras = kulunut;
    if (kuka != nullptr) *kuka = i;
  });
  return static_cast<std::int32_t>(paras);
}

std::int32_t Johtaja_Radalla(int sarja, int* kuka, std::int32_t* kellonaika) {
  if (kuka != nullptr) *kuka = -1;
  if (kellonaika != nullptr) *kellonaika = 0;
  std::int32_t matka = 0;
  std::int64_t johtajan_aika = 0;
  Kay_Sarjan_Jasenet(sarja, false, [&](int i, const Kilpailija& k) {
    const Aikatietue* t = k.Aikatietueet;
    while (t != nullptr && t->Tyyppi != AT_VALIAIKA) t = t->Seuraava;
    // Keys run downwards, so the first split record is the farthest one. A member whose farthest
    // record has no time is left out, without falling back on an earlier split.
    if (t == nullptr || t->Arvo == 0) return;
    const std::int64_t kulunut = static_cast<std::int64_t>(t->Arvo) - k.Starttime;
    // The greater distance leads, and at the same distance the shorter elapsed time. The time of
    // day would favour early starters.
    if (t->Avain < matka || (t->Avain == matka && kulunut >= johtajan_aika)) return;
    matka = t->Avain;
    johtajan_aika = kulunut;
    if (kuka != nullptr) *kuka = i;
    if (kellonaika != nullptr) *kellonaika = static_cast<std::int32_t>(t->Arvo);
  });
  return matka;
}

int Valiajan_Aikahaarukka(int sarja, std::int32_t avain, std::int32_t* nopein, std::int32_t* hitain) {
  std::int64_t pienin = EI_AIKAA, suurin = 0;
  int maara = 0;
  Kay_Sarjan_Jasenet(sarja, false, [&](int, const Kilpailija& k) {
    const std::uint32_t aika = Valiaikatietue(k, avain);
    if (aika < 1) return;
    const std::int64_t kulunut = static_cast<std::int64_t>(aika) - k.Starttime;
    pienin = std::min(pienin, kulunut);
    suurin = std::max(suurin, kulunut);
    ++maara;
  });
  // When nobody has the split, `pienin` still holds EI_AIKAA and `suurin` 0, so the count must be
  // checked before the two are read as times.
  if (nopein != nullptr) *nopein = Rajaa_Aikaan(pienin);
  if (hitain != nullptr) *hitain = Rajaa_Aikaan(suurin);
  return maara;
}

int Sarjan_Suurin_Osatulosmaara(int sarja, int pois, int* kuka) {
  if (kuka != nullptr) *kuka = -1;
  int suurin = 0;
  Kay_Sarjan_Jasenet(sarja, true, [&](int i, const Kilpailija& k) {
    // Members with no parts never pass this test, so `kuka` stays -1 when no one has any. On equal
    // counts the lower slot stays.
    if (i == pois || k.Parts <= suurin) return;
    suurin = k.Parts;
    if (kuka != nullptr) *kuka = i;
  });
  return suurin;
}

// ---- Positions ------------------------------------------------------------------------------------
// Each kind of value has its letter in the key of the run's tables.

std::uint16_t Sija_Valiajalla(int karsina, int sarja, std::int32_t aika, std::int32_t avain, std::int32_t* paras) {
  // Without a time there is no place, and 0 says so; real places start from 1.
  if (aika < 1) {
    if (paras != nullptr) *paras = EI_AIKAA;
    return 0;
  }
  // The asker's own split gives way to the time asked about.
  return Sija_Jasenten_Kesken({'V', sarja, avain}, true, {karsina, Oma_Arvo::Kysytty_Aika}, aika, paras,
                              [&](int i, const Kilpailija& k) {
                                // The value depends on the member and the key alone. The asker is
                                // passed as an exception beside the key, so one table serves the
                                // whole class; anything new that the value depends on must be
                                // added to the key.
                                return Kelvollinen(Anna_Valiaika(i, k.ClassID, avain, nullptr, nullptr));
                              });
}

std::uint16_t Ohitusjarjestys(int sarja, std::int32_t kellonaika, std::int32_t avain, std::int32_t* aikaisin) {
  return Sija_Jasenten_Kesken({'O', sarja, avain}, true, {}, kellonaika, aikaisin, [&](int, const Kilpailija& k) {
    std::uint32_t aika = 0;
    // The finish stands in only on a negative result, not when a record without a time is found.
    if (Hae_Aikatietue(&k, avain, AT_VALIAIKA, &aika) < 0 && avain == MAALIMATKA) aika = k.Finishtime;
    return Kelvollinen(aika);
  });
}

std::uint16_t Sija_Kierroksella(int sarja, std::int32_t aika, int kierros, std::int32_t* paras, int kellonaikana) {
  const bool kellona = kellonaikana != 0;
  // `kellona` is part of the key because the same lap has different values as a time of day and as
  // an elapsed time. Without it the first question asked would fix the table for both.
  return Sija_Jasenten_Kesken({'C', sarja, kierros, kellona}, true, {}, aika, paras, [&](int, const Kilpailija& k) {
    const Sarja* oma = Kilpailijan_Sarja(k);
    const std::int64_t ohitus = Kierroksen_Ohitus(k, kierros, oma != nullptr ? oma->TotalLaps : 0);
    // A lap not passed gives 0, and 0 less the start stays below 1, so Kelvollinen drops the
    // member in both modes.
    return Kelvollinen(kellona ? ohitus : ohitus - k.Starttime);
  });
}

std::uint16_t Sija_Kierrosvalilla(int sarja, std::int32_t aika, int kierros_a, int kierros_b, std::int32_t* paras) {
  // The laps are kept in the key in the order given, because the test on Rounds looks at
  // `kierros_a` only: 1, 2 and 2, 1 have the same interval but may have different members.
  return Sija_Jasenten_Kesken({'W', sarja, kierros_a, kierros_b}, true, {}, aika, paras,
                              [&](int, const Kilpailija& k) -> std::optional<std::int64_t> {
                                if (k.Rounds < kierros_a) return std::nullopt;
                                return Kelvollinen(Kierrosvali(k, kierros_a, kierros_b, nullptr));
                              });
}

std::uint16_t Sija_Kierroksella_Lahdosta(int sarja, std::int32_t kulunut, int kierros) {
  return Sija_Jasenten_Kesken({'L', sarja, kierros}, true, {}, kulunut, nullptr,
                              [&](int, const Kilpailija& k) -> std::optional<std::int64_t> {
                                std::uint32_t aika = 0;
                                // A lap record without a time is no passing.
                                if (Hae_Aikatietue(&k, kierros, AT_KIERROS, &aika) != 0) return std::nullopt;
                                // The difference is used as it is, without Kelvollinen, and the
                                // finish does not stand for a missing last lap. These rules differ
                                // from Sija_Kierroksella, hence a letter of its own.
                                return static_cast<std::int64_t>(aika) - k.Starttime;
                              });
}

std::uint16_t Sija_Asemalla(int karsina, std::int32_t aika, int asema, std::int32_t* paras, char tyyppi) {
  const Kilpailija* oma = Kilpailija_Paikassa(karsina);
  const Sarja* s = oma != nullptr ? Kilpailijan_Sarja(*oma) : nullptr;
  if (s == nullptr) {
    if (paras != nullptr) *paras = EI_AIKAA;
    return 1;
  }
  const std::int32_t avain = Asema_Avain(*s, asema);
  // Only the competitor's own class is compared, not a combined one. The competitor's own record
  // may be the best time but does not push the place down.
  return Sija_Jasenten_Kesken({'A', oma->ClassID, avain, tyyppi}, false, {karsina, Oma_Arvo::Vain_Parhaaseen}, aika,
                              paras, [&](int, const Kilpailija& k) {
                                return Kelvollinen(Aseman_Kellonaika(k, avain, tyyppi, nullptr));
                              });
}

std::uint16_t Sija_Rastilla(int sarja, int pois, std::int32_t aika, int rasti, std::int32_t* paras, int kellonaikana) {
  const bool kellona = kellonaikana != 0;
  return Sija_Jasenten_Kesken({'R', sarja, rasti, kellona}, true, {pois, Oma_Arvo::Pois}, aika, paras,
                              [&](int, const Kilpailija& k) -> std::optional<std::int64_t> {
                                std::int64_t ohitus = 0;
                                for (const Aikatietue* t = k.Aikatietueet; t != nullptr; t = t->Seuraava) {
                                  if (t->Tyyppi != AT_RASTI || t->Avain > rasti) continue;
                                  // If the first punch not above `rasti` is a lower control, the
                                  // finish stands in for the missing punch: after punches 1 to 9,
                                  // control 10 gets Finishtime. A member still without a finish
                                  // then has 0 and is left out below.
                                  ohitus = t->Avain == rasti ? t->Arvo : k.Finishtime;
                                  break;
                                }
                                if (ohitus < 1) return std::nullopt;
                                return Kelvollinen(kellona ? ohitus : ohitus - k.Starttime);
                              });
}
