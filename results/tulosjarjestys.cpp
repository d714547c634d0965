// The standings order of a class while the race runs: finished competitors
// by their result, those on the course by how far they have come and their
// time there, then the final statuses group by group.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tulostila.h"
#include "racedata/vertailut.h"
#include "racedata/viestijoukkueet.h"
#include "results/tulokset.h"
#include "splits/aikatietueet.h"
#include "splits/sektorit.h"

namespace {

constexpr std::int64_t VUOROKAUSI = 86400000;

// The row Vertaa_Tilannerivit sorts.
#pragma pack(push, 1)
struct Tilannerivi {
  std::uint32_t ensimmainen;  // first sort key
  std::uint32_t toinen;       // second sort key
  std::uint32_t matka;        // distance, laps or parts: larger is better
  std::uint16_t ryhma;        // status group, smaller first
  std::int16_t karsina;
  std::uint16_t sarja;
};
#pragma pack(pop)
static_assert(sizeof(Tilannerivi) == TILANNERIVI_KOKO);
static_assert(offsetof(Tilannerivi, matka) == 8 && offsetof(Tilannerivi, ryhma) == 12 &&
              offsetof(Tilannerivi, karsina) == 14 && offsetof(Tilannerivi, sarja) == 16);

// A slot without a record goes after every group.
constexpr std::uint16_t EI_KILPAILIJAA = 7;

std::uint16_t Tilanneryhma(const Kilpailija& k) {
  const std::uint32_t f = k.Flags;
  if (f & TILA_ULKOPUOLINEN) return 2;
  if (!(f & TILA_EI_LOPPUTULOSTA)) return 1;
  if (f & (TILA_DNF | TILA_CSP)) return 3;
  if (f & TILA_DSQ) return 4;
  if (f & TILA_DNS) return 5;
  if (f & TILA_NPS) return 6;
  // Out of the results with no status to say why: after the others, not at
  // the head of the list (group 0 is for the finished of the summed kinds).
  return 6;
}

enum class Sarjan_Laji { TAVALLINEN, BACKYARD, OSIIN_JAETTU_JOUKKUE, VIESTI };

Sarjan_Laji Laji(const Sarja& s) {
  if (Sarja_On_Viestin_Sarja(s)) return Sarjan_Laji::VIESTI;
  if (Sarjan_Tyyppi(s) == SARJATYYPPI_JOUKKUE && s.Legs > 0) return Sarjan_Laji::OSIIN_JAETTU_JOUKKUE;
  if (s.Sporttype_Discipline == ALALAJI_BACKYARD_ULTRA) return Sarjan_Laji::BACKYARD;
  return Sarjan_Laji::TAVALLINEN;
}

std::uint32_t Arvoksi(std::int64_t x) {
  return static_cast<std::uint32_t>(std::clamp<std::int64_t>(x, 0, UINT32_MAX));
}

// Points x 1000 cut to whole; none and the negative as 0.
std::uint32_t Pisteavain(float pisteet) {
  if (!(pisteet > 0)) return 0;
  const double arvo = std::trunc(static_cast<double>(pisteet) * 1000.0);
  return arvo >= static_cast<double>(UINT32_MAX) ? UINT32_MAX : static_cast<std::uint32_t>(arvo);
}

std::uint32_t Avaimen_Arvo(int koodi, const Kilpailija& k, std::uint32_t tulos, bool ensimmainen) {
  switch (koodi) {
    case JARJESTYSKENTTA_OSAKILPAILUT:
      return k.Parts;
    case JARJESTYSKENTTA_TULOS:
      return tulos;
    case JARJESTYSKENTTA_PISTEET:
      return Pisteavain(k.Points);
    case JARJESTYSKENTTA_KIERROKSET:
      return k.Rounds;
    default:
      return ensimmainen ? tulos : static_cast<std::uint16_t>(k.Bib);
  }
}

// A backyard runner or a team summed by parts with its final outcome.
void Valmis(Tilannerivi& r, const Kilpailija& k, const Sarja& s, std::uint32_t* tulos) {
  *tulos = Arvoksi(k.Totaltime);
  r.matka = s.BestSeqFields_First == JARJESTYSKENTTA_OSAKILPAILUT ? k.Parts : s.Distance;
  // One outside the competition stays behind the racing ones.
  if (r.ryhma == 1) r.ryhma = 0;
}

// A relay team still racing: the legs with a result add their distance; on
// the first leg without one its latest split adds the split's distance and
// the time from the leg's start to it is the team's value.
void Viestijoukkue_Matkalla(const std::uint16_t* osuudet, int osuuksia, Tilannerivi& r, std::uint32_t* tulos) {
  std::int64_t matka = 0;
  *tulos = 0;
  for (int o = 1; o <= osuuksia; ++o) {
    const Kilpailija* j = Kilpailija_Paikassa(osuudet[o]);
    if (j == nullptr) break;
    const Sarja* os = Sarja_Kelpaa(j->ClassID) ? &sarjat[j->ClassID] : nullptr;
    if (j->Totaltime >= 1 && !(j->Flags & TILA_EI_LOPPUTULOSTA)) {
      if (os != nullptr) matka += os->Distance;
      continue;
    }
    if (os != nullptr && os->IntermedTable != nullptr) {
      int valimatka = 0;
      const std::int32_t aika = Viimeisin_Valiaika(osuudet[o], &valimatka);
      if (aika >= 0) {
        matka += std::max(valimatka, 0);
        std::int64_t kulunut = static_cast<std::int64_t>(aika) - static_cast<std::int64_t>(j->Starttime % VUOROKAUSI);
        if (kulunut < 0) kulunut += VUOROKAUSI;
        *tulos = Arvoksi(kulunut);
      }
    }
    break;
  }
  r.matka = Arvoksi(matka);
}

// The records of every listed team (leg 0 the team record) in one walk of the
// slots, as Hae_Joukkueen_Osuudet finds them team by team: the first record
// of a leg wins, legs above the count are left out. False when a team lacks
// its team id, its record or a runner.
bool Kokoa_Joukkueet(const std::int16_t* lista, int maara, int osuuksia, std::vector<std::uint16_t>& osuudet) {
  const std::size_t leveys = static_cast<std::size_t>(osuuksia) + 1;
  std::fill(osuudet.begin(), osuudet.end(), EI_OSUUTTA);
  // Team id to the first listed row of it; a team listed twice is copied after.
  // Kept per thread and cleared entry by entry on the way out: the ranking
  // and every online list or result page of a relay class call this.
  thread_local std::vector<std::int32_t> rivi(65536, -1);
  struct Tyhjennys {
    const std::int16_t* lista;
    int maara;
    ~Tyhjennys() {
      for (int i = 0; i < maara; ++i)
        if (const Kilpailija* k = Kilpailija_Paikassa(lista[i])) rivi[k->TeamID] = -1;
    }
  } tyhjennys{lista, maara};
  for (int i = 0; i < maara; ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(lista[i]);
    if (k == nullptr || k->TeamID == 0) return false;
    if (rivi[k->TeamID] < 0) rivi[k->TeamID] = i;
  }
  const int varattu = Kilpailijoita_Varattu();
  for (int j = 0; j < varattu; ++j) {
    const Kilpailija* k = Kilpailija_Paikassa(j);
    // A free slot belongs to no team whatever its team id says.
    if (k == nullptr || k->ClassID == 0 || k->Legno > osuuksia) continue;
    const std::int32_t r = rivi[k->TeamID];
    if (r < 0) continue;
    std::uint16_t& paikka = osuudet[static_cast<std::size_t>(r) * leveys + k->Legno];
    if (paikka == EI_OSUUTTA) paikka = static_cast<std::uint16_t>(j);
  }
  for (int i = 0; i < maara; ++i) {
    const std::int32_t r = rivi[Kilpailija_Paikassa(lista[i])->TeamID];
    std::uint16_t* oma = &osuudet[static_cast<std::size_t>(i) * leveys];
    if (r != i) std::copy_n(&osuudet[static_cast<std::size_t>(r) * leveys], leveys, oma);
    if (std::find(oma, oma + leveys, EI_OSUUTTA) != oma + leveys) return false;
  }
  return true;
}

}  // namespace

int Jarjesta_Tulosjarjestykseen(int sarja, std::int16_t* lista, int maara, int) {
  if (maara < 1 || lista == nullptr || !Sarja_Kelpaa(sarja)) return 0;
  const Sarja& s = sarjat[sarja];
  const Sarjan_Laji laji = Laji(s);
  std::vector<Tilannerivi> rivit;
  std::vector<std::uint16_t> osuudet;
  int osuuksia = 0;
  try {
    rivit.resize(static_cast<std::size_t>(maara) + 1);
    if (laji == Sarjan_Laji::VIESTI) {
      osuuksia = Anna_Osuuksien_Maara(sarja);
      if (osuuksia > OSUUKSIA_ENINTAAN) return 0;
      osuudet.resize(static_cast<std::size_t>(maara) * static_cast<std::size_t>(osuuksia + 1));
    }
  } catch (const std::bad_alloc&) {
    return 0;
  }
  // A relay team without its record or one of its runners leaves the whole
  // list as it was.
  try {
    if (laji == Sarjan_Laji::VIESTI && !Kokoa_Joukkueet(lista, maara, osuuksia, osuudet)) return 0;
  } catch (const std::bad_alloc&) {
    return 0;
  }

  for (int i = 0; i < maara; ++i) {
    Tilannerivi& r = rivit[static_cast<std::size_t>(i)];
    r = Tilannerivi{};
    r.karsina = lista[i];
    r.sarja = static_cast<std::uint16_t>(sarja);
    const Kilpailija* k = Kilpailija_Paikassa(lista[i]);
    if (k == nullptr) {
      r.ryhma = EI_KILPAILIJAA;
      continue;
    }
    r.ryhma = Tilanneryhma(*k);
    std::uint32_t tulos = 0;
    switch (laji) {
      case Sarjan_Laji::TAVALLINEN: {
        int matka = 0;
        tulos = Arvoksi(Anna_Tulos_Ja_Matka(lista[i], &matka));
        r.matka = Arvoksi(matka);
        break;
      }
      case Sarjan_Laji::BACKYARD:
        r.matka = k->Parts;
        if (On_Lopputulos(lista[i])) {
          Valmis(r, *k, s, &tulos);
        } else if (k->Parts >= 1) {
          std::int32_t alku = 0, loppu = 0;
          tulos = Arvoksi(Anna_Sektoriaika(lista[i], k->Parts, &alku, &loppu));
        }
        break;
      case Sarjan_Laji::OSIIN_JAETTU_JOUKKUE:
        r.matka = k->Parts;
        if (On_Lopputulos(lista[i]))
          Valmis(r, *k, s, &tulos);
        else if (k->Parts > 0)
          tulos = Arvoksi(k->Totaltime);
        break;
      case Sarjan_Laji::VIESTI:
        if (On_Lopputulos(lista[i])) {
          r.matka = s.Distance;
          tulos = Arvoksi(k->Totaltime);
        } else {
          Viestijoukkue_Matkalla(&osuudet[static_cast<std::size_t>(i) * static_cast<std::size_t>(osuuksia + 1)],
                                 osuuksia, r, &tulos);
        }
        break;
    }
    r.ensimmainen = Avaimen_Arvo(s.BestSeqFields_First, *k, tulos, true);
    r.toinen = Avaimen_Arvo(s.BestSeqFields_Second, *k, tulos, false);
  }

  // Rows moved as values: the library's sort copies odd-sized rows byte by byte.
  std::sort(rivit.begin(), rivit.begin() + maara,
            [](const Tilannerivi& a, const Tilannerivi& b) { return Vertaa_Tilannerivit(&a, &b) < 0; });
  for (int i = 0; i < maara; ++i) {
    const Tilannerivi& r = rivit[static_cast<std::size_t>(i)];
    lista[i] = r.karsina;
    Kilpailija* k = Kilpailija_Paikassa(r.karsina);
    // A place the operator forced is kept: the place walk after this reads it.
    if (k != nullptr && !(k->Flags & TILA_SIJOITUS_PAKOTETTU))
      k->Rank = static_cast<std::int16_t>(std::min(i + 1, static_cast<int>(INT16_MAX)));
  }
  return maara;
}
