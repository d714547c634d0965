#include "racedata/sijoitus.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#include "racedata/kilpailija.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tulostila.h"
#include "racedata/vertailut.h"
#include "racedata/sijapisteet.h"
#include "racedata/tuloslaskenta.h"

double johtajan_pisteet = 0;

namespace {

bool Pakotettu(const Kilpailija& k) { return (k.Flags & TILA_SIJOITUS_PAKOTETTU) != 0; }

// How a key compares in the ranking sort: by a value taken once per
// competitor, by the result with its no-result group, or record by record.
enum class Laji : std::uint8_t { EI, LUKU, TULOS, TIETUE, OMA };

struct Avain {
  Laji laji = Laji::EI;
  int kentta = 0;  // field number, sign applied as `nouseva`
  bool nouseva = true;
  int (*vertailu)(const void*, const void*) = nullptr;  // OMA
};

// One competitor of the sort: the keys' values are taken before sorting so
// the comparison touches no records and draws nothing.
struct Rivi {
  double arvo[2];
  std::int32_t kierrosaika;
  std::int32_t matka;
  std::int32_t paikka;  // place in the given list: equal rows keep their order
  std::int16_t karsina;
  std::int16_t numero;
  std::uint8_t ilman_tulosta[2];
  std::uint8_t tila;
  std::uint8_t kierroksella;
};

double Luku(double x) { return std::isnan(x) ? 0.0 : x; }

// The value whose ascending order is the key's ascending order; false when
// the field is not a number.
bool Kentan_Arvo(int kentta, const Kilpailija& k, double& arvo) {
  switch (kentta) {
    case 2: arvo = k.FirControl; return true;
    case 3: arvo = k.FirEstimate1; return true;
    case 4: arvo = k.FirEstimate2; return true;
    case 5: arvo = k.FirShooting; return true;
    case 6: arvo = k.SecControl; return true;
    case 7: arvo = k.SecEstimate1; return true;
    case 8: arvo = k.SecEstimate2; return true;
    case 9: arvo = k.SecShooting; return true;
    case 13: arvo = Luku(k.Fispoints); return true;
    case 14: arvo = k.Yearofbirth * 10000.0 + k.Monthofbirth * 100.0 + k.Dayofbirth; return true;
    case 15: arvo = k.Gender; return true;
    case 17: arvo = Luku(k.Timepoints); return true;
    case 18: arvo = k.FirEstPoints; return true;
    case 19: arvo = k.SecEstPoints; return true;
    case 20: arvo = Luku(k.Racepoints); return true;
    case 21: arvo = k.Statresult; return true;
    case 22: arvo = Luku(k.Rankpoints); return true;
    case 27: arvo = k.Parts; return true;
    case 29: arvo = (k.Flags & TILA_OMA_HAJONTA) ? 0 : 1; return true;
    case 31: arvo = k.PersonBest; return true;
    case 32: arvo = k.RaceDays; return true;
    case 33: arvo = k.Changes; return true;
    case 97: arvo = k.Bib; return true;
    case 100: arvo = k.Legno; return true;
    case 103: arvo = k.Starttime; return true;
    case 104: arvo = k.Finishtime; return true;
    case 106: arvo = k.Penalty; return true;
    case 107: arvo = k.TeamID; return true;
    case 108: arvo = k.Drawslot; return true;
    case 110: arvo = k.Rank == 0 ? 1e9 : k.Rank; return true;
    case 111: arvo = Luku(k.Points); return true;
    case 112: arvo = static_cast<std::int32_t>(k.Finishtime - k.Starttime); return true;
    case 114: arvo = k.Rounds; return true;
    case 117: arvo = k.Lane; return true;
    case 118: arvo = k.Pair; return true;
    default: return false;
  }
}

bool Tekstikentta(int kentta) {
  switch (kentta) {
    case 1: case 12: case 28: case 30: case 98: case 99: case 101: case 102: return true;
    default: return false;
  }
}

Avain Tee_Avain(int avain) {
  Avain a;
  if (avain == 0 || avain > AVAIN_ENINTAAN || avain < -AVAIN_ENINTAAN) return a;
  a.kentta = avain < 0 ? -avain : avain;
  a.nouseva = avain > 0;
  double ohita;
  static const Kilpailija tyhja{};
  if (a.kentta == AVAIN_TULOS) a.laji = Laji::TULOS;
  else if (Tekstikentta(a.kentta)) a.laji = Laji::TIETUE;
  else if (Kentan_Arvo(a.kentta, tyhja, ohita)) a.laji = Laji::LUKU;
  return a;
}

int Vertaa_Avaimella(const Avain& a, int i, const Rivi& x, const Rivi& y) {
  switch (a.laji) {
    case Laji::EI:
      return 0;
    case Laji::TULOS:
      if (x.ilman_tulosta[i] != y.ilman_tulosta[i]) return x.ilman_tulosta[i] ? 1 : -1;
      if (x.ilman_tulosta[i]) return 0;
      [[fallthrough]];
    case Laji::LUKU: {
      if (a.kentta == AVAIN_SIJA && (x.arvo[i] >= 1e9) != (y.arvo[i] >= 1e9)) return x.arvo[i] >= 1e9 ? 1 : -1;
      const int c = (x.arvo[i] > y.arvo[i]) - (x.arvo[i] < y.arvo[i]);
      return a.nouseva ? c : -c;
    }
    case Laji::TIETUE:
      return Vertaa_Kilpailijoita(a.nouseva ? a.kentta : -a.kentta, x.karsina, y.karsina);
    case Laji::OMA:
      return a.vertailu(&x.karsina, &y.karsina);
  }
  return 0;
}

// Key 109 on the taken values: the larger low status byte first; two lapped
// ones by the shorter distance, the longer time, the larger bib.
int Vertaa_Tilarivit(const Rivi& x, const Rivi& y) {
  if (x.tila != y.tila) return x.tila > y.tila ? -1 : 1;
  if (x.kierroksella && y.kierroksella) {
    if (x.matka != y.matka) return x.matka < y.matka ? -1 : 1;
    if (x.kierrosaika != y.kierrosaika) return x.kierrosaika > y.kierrosaika ? -1 : 1;
    if (x.numero != y.numero) return x.numero > y.numero ? -1 : 1;
  }
  return 0;
}

void Ota_Arvot(const Avain& a, int i, const Kilpailija& k, Rivi& r) {
  r.arvo[i] = 0;
  r.ilman_tulosta[i] = 0;
  if (a.laji == Laji::LUKU) {
    Kentan_Arvo(a.kentta, k, r.arvo[i]);
  } else if (a.laji == Laji::TULOS) {
    r.arvo[i] = k.Totaltime;
    const bool osista = Sarjan_Summauskoodi(sarjat[k.ClassID]) == SUMMAUS_OSATULOKSET;
    r.ilman_tulosta[i] = (k.Flags & TILA_EI_LOPPUTULOSTA) || (!osista && k.Totaltime < 1);
  }
}

// Working lists kept between calls: ranking runs after every accepted time.
thread_local std::vector<Rivi> rivit;
thread_local std::vector<std::int16_t> kierroksella;
thread_local std::vector<std::uint64_t> sija_avaimet;
thread_local std::vector<std::int16_t> sijajarjestys;

// The competitor's row of the sort at list position j.
void Ota_Rivi(int s, int j, const Avain& ensin, const Avain& toiseksi, Rivi& r) {
  const Kilpailija& k = *kilpailijat[s];
  r.karsina = static_cast<std::int16_t>(s);
  r.paikka = j;
  r.numero = k.Bib;
  r.tila = static_cast<std::uint8_t>(k.Flags & 0xFF);
  r.kierroksella = (k.Flags & TILA_LAP) != 0;
  r.matka = 0;
  r.kierrosaika = r.kierroksella ? Anna_Tulos_Ja_Matka(s, &r.matka) : 0;
  Ota_Arvot(ensin, 0, k, r);
  Ota_Arvot(toiseksi, 1, k, r);
}

// Orders the list by the first key, ties by the second, ties by status.
void Jarjesta_Riveittain(std::int16_t* lista, int n, const Avain& ensin, const Avain& toiseksi) {
  rivit.resize(static_cast<std::size_t>(n));
  for (int j = 0; j < n; ++j) Ota_Rivi(lista[j], j, ensin, toiseksi, rivit[static_cast<std::size_t>(j)]);
  // The list position as the last key makes the order total: the result is
  // that of a stable sort without its working buffer.
  std::sort(rivit.begin(), rivit.end(), [&](const Rivi& x, const Rivi& y) {
    if (int c = Vertaa_Avaimella(ensin, 0, x, y)) return c < 0;
    if (int c = Vertaa_Avaimella(toiseksi, 1, x, y)) return c < 0;
    if (int c = Vertaa_Tilarivit(x, y)) return c < 0;
    return x.paikka < y.paikka;
  });
  for (int j = 0; j < n; ++j) lista[j] = rivit[static_cast<std::size_t>(j)].karsina;
}


// ---- Compact keys --------------------------------------------------------------
// A class of tens of thousands is ranked after every accepted time: each
// competitor's keys are taken once into 64-bit words whose unsigned order is
// the comparison's order, and the words are sorted by a stable radix sort.

// The word whose unsigned order is the order of x (not a NaN); -0 as 0.
std::uint64_t Jarjestysluku(double x) {
  x += 0.0;
  std::uint64_t b;
  std::memcpy(&b, &x, sizeof b);
  return (b >> 63) ? ~b : b | (1ull << 63);
}

bool Liukuluku(int kentta) {
  return kentta == 13 || kentta == 17 || kentta == 20 || kentta == 22 || kentta == 111;
}

// The key's value as an unsigned number in the order of Vertaa_Avaimella;
// true for the group placed after every value (without a result, unplaced).
bool Avainsana(const Avain& a, const Rivi& r, int i, std::uint64_t& sana) {
  sana = 0;
  if (a.laji == Laji::TULOS && r.ilman_tulosta[i]) return true;
  if (a.laji == Laji::LUKU && a.kentta == AVAIN_SIJA && r.arvo[i] >= 1e9) return true;
  if (a.laji != Laji::TULOS && a.laji != Laji::LUKU) return false;
  if (a.laji == Laji::LUKU && Liukuluku(a.kentta)) {
    // The value came from a float that is a number.
    float f = static_cast<float>(r.arvo[i]) + 0.0f;
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    b = (b >> 31) ? ~b : b | 0x80000000u;
    sana = a.nouseva ? b : 0xFFFFFFFFu - b;
  } else {
    // Whole numbers well inside 40 bits either way.
    const auto arvo = static_cast<std::int64_t>(r.arvo[i]);
    const auto b = static_cast<std::uint64_t>(arvo + (std::int64_t{1} << 40));
    sana = a.nouseva ? b : (std::uint64_t{1} << 41) - 1 - b;
  }
  return false;
}

bool Sanoina(const Avain& a) { return a.laji == Laji::EI || a.laji == Laji::LUKU || a.laji == Laji::TULOS; }

thread_local std::vector<std::uint32_t> radix_tyo;

// Stable radix sort of the indexes by the words (the index into `sana`),
// 11 bits a round (8 for short lists); digits the same in every word are skipped.
void Lajittele_Sanoilla(const std::uint64_t* sana, std::uint32_t* jarj, int n) {
  if (n < 2) return;
  std::uint64_t kaikki_tai = 0, kaikki_ja = ~0ull;
  for (int i = 0; i < n; ++i) {
    kaikki_tai |= sana[i];
    kaikki_ja &= sana[i];
  }
  const std::uint64_t vaihtelee = kaikki_tai ^ kaikki_ja;
  if (vaihtelee == 0) return;
  const int BITIT = n < 4096 ? 8 : 11;
  const int KOKO = 1 << BITIT;
  const int KIERROKSIA = (64 + BITIT - 1) / BITIT;
  int kierrokset[8], maara = 0;
  for (int k = 0; k < KIERROKSIA; ++k) {
    if ((vaihtelee >> (k * BITIT)) & (KOKO - 1)) kierrokset[maara++] = k * BITIT;
  }
  thread_local std::vector<std::uint32_t> laskurit;
  laskurit.assign(static_cast<std::size_t>(maara) * KOKO, 0);
  for (int i = 0; i < n; ++i) {
    for (int k = 0; k < maara; ++k) ++laskurit[static_cast<std::size_t>(k * KOKO) + ((sana[i] >> kierrokset[k]) & (KOKO - 1))];
  }
  radix_tyo.resize(static_cast<std::size_t>(n));
  std::uint32_t* lahde = jarj;
  std::uint32_t* kohde = radix_tyo.data();
  for (int k = 0; k < maara; ++k) {
    std::uint32_t* m = laskurit.data() + static_cast<std::size_t>(k) * KOKO;
    std::uint32_t summa = 0;
    for (int d = 0; d < KOKO; ++d) {
      const std::uint32_t t = m[d];
      m[d] = summa;
      summa += t;
    }
    const int siirto = kierrokset[k];
    for (int i = 0; i < n; ++i) {
      const std::uint32_t j = lahde[i];
      kohde[m[(sana[j] >> siirto) & (KOKO - 1)]++] = j;
    }
    std::swap(lahde, kohde);
  }
  if (lahde != jarj) std::memcpy(jarj, lahde, static_cast<std::size_t>(n) * sizeof *jarj);
}

thread_local std::vector<std::uint64_t> sanat0, sanat1, sanat2;
thread_local std::vector<std::uint32_t> jarjestys;
thread_local std::vector<std::uint8_t> ryhmat;

int Bitteja(std::uint64_t x) {
  int b = 0;
  while (x != 0) {
    ++b;
    x >>= 1;
  }
  return b;
}

// Narrows the words to 0..the largest step: the group after the values
// becomes one above the largest value. The bits the words need.
int Kavenna(std::vector<std::uint64_t>& sana, const std::vector<std::uint8_t>& ryhma, int n) {
  std::uint64_t pienin = ~0ull, suurin = 0;
  bool arvoja = false;
  for (int j = 0; j < n; ++j) {
    if (ryhma[static_cast<std::size_t>(j)]) continue;
    arvoja = true;
    pienin = std::min(pienin, sana[static_cast<std::size_t>(j)]);
    suurin = std::max(suurin, sana[static_cast<std::size_t>(j)]);
  }
  if (!arvoja) pienin = suurin = 0;
  const std::uint64_t perassa = suurin - pienin + 1;
  bool perassa_kaytetty = false;
  for (int j = 0; j < n; ++j) {
    std::uint64_t& w = sana[static_cast<std::size_t>(j)];
    if (ryhma[static_cast<std::size_t>(j)]) {
      w = perassa;
      perassa_kaytetty = true;
    } else {
      w -= pienin;
    }
  }
  return Bitteja(perassa_kaytetty ? perassa : suurin - pienin);
}

// The same order as Jarjesta_Riveittain for keys that are words: the rows
// by the first key, the second, the status and the list position. `jarjestys`
// gets the row of each sorted place.
void Jarjesta_Sanoilla(int n, const Avain& ensin, const Avain& toiseksi) {
  const auto koko = static_cast<std::size_t>(n);
  sanat0.resize(koko);
  sanat1.resize(koko);
  sanat2.resize(koko);
  jarjestys.resize(koko);
  ryhmat.resize(koko);
  bool kierroksia = false;
  for (int j = 0; j < n; ++j) {
    const Rivi& r = rivit[static_cast<std::size_t>(j)];
    kierroksia = kierroksia || r.kierroksella;
    jarjestys[static_cast<std::size_t>(j)] = static_cast<std::uint32_t>(j);
    sanat2[static_cast<std::size_t>(j)] = 0xFFu - r.tila;
  }
  for (int j = 0; j < n; ++j) {
    ryhmat[static_cast<std::size_t>(j)] = Avainsana(ensin, rivit[static_cast<std::size_t>(j)], 0, sanat0[static_cast<std::size_t>(j)]);
  }
  const int b0 = Kavenna(sanat0, ryhmat, n);
  for (int j = 0; j < n; ++j) {
    ryhmat[static_cast<std::size_t>(j)] = Avainsana(toiseksi, rivit[static_cast<std::size_t>(j)], 1, sanat1[static_cast<std::size_t>(j)]);
  }
  const int b1 = Kavenna(sanat1, ryhmat, n);
  const bool yksi = b0 + b1 + 8 <= 64;
  if (yksi) {
    // One word: first key, second key, status.
    for (std::size_t j = 0; j < koko; ++j) sanat0[j] = (sanat0[j] << (b1 + 8)) | (sanat1[j] << 8) | sanat2[j];
    Lajittele_Sanoilla(sanat0.data(), jarjestys.data(), n);
  } else {
    Lajittele_Sanoilla(sanat2.data(), jarjestys.data(), n);
    Lajittele_Sanoilla(sanat1.data(), jarjestys.data(), n);
    Lajittele_Sanoilla(sanat0.data(), jarjestys.data(), n);
  }
  if (!kierroksia) return;
  // Two lapped ones with equal keys (the same status byte) by the shorter
  // distance, the longer time, the larger bib; equal ones stay in list order.
  const auto sama = [&](std::uint32_t x, std::uint32_t y) {
    if (sanat0[x] != sanat0[y]) return false;
    return yksi || (sanat1[x] == sanat1[y] && sanat2[x] == sanat2[y]);
  };
  for (int alku = 0; alku < n;) {
    int loppu = alku + 1;
    const std::uint32_t eka = jarjestys[static_cast<std::size_t>(alku)];
    while (loppu < n && sama(eka, jarjestys[static_cast<std::size_t>(loppu)])) ++loppu;
    if (loppu - alku > 1 && rivit[eka].kierroksella) {
      std::stable_sort(jarjestys.begin() + alku, jarjestys.begin() + loppu, [](std::uint32_t x, std::uint32_t y) {
        return Vertaa_Tilarivit(rivit[x], rivit[y]) < 0;
      });
    }
    alku = loppu;
  }
}

// The list by place, the unplaced after the placed, equal places in list
// order (the order of the key-110 sort).
void Jarjesta_Sijoittain(std::int16_t* lista, int m) {
  sija_avaimet.resize(static_cast<std::size_t>(m));
  sijajarjestys.assign(lista, lista + m);
  thread_local std::vector<std::uint32_t> paikat;
  paikat.resize(static_cast<std::size_t>(m));
  for (int j = 0; j < m; ++j) {
    const int sija = kilpailijat[lista[j]]->Rank;
    sija_avaimet[static_cast<std::size_t>(j)] = sija == 0 ? 0x10000u : static_cast<std::uint64_t>(sija + 0x8000);
    paikat[static_cast<std::size_t>(j)] = static_cast<std::uint32_t>(j);
  }
  Lajittele_Sanoilla(sija_avaimet.data(), paikat.data(), m);
  for (int j = 0; j < m; ++j) lista[j] = sijajarjestys[paikat[static_cast<std::size_t>(j)]];
}

bool Kelpaa_Listaan(int karsina) {
  // The class indexes the class table in the comparisons and the tie rules.
  return karsina >= 0 && karsina < Kilpailijoita_Varattu() && karsina < Maximi && kilpailijat[karsina] != nullptr &&
         kilpailijat[karsina]->ClassID > 0 && Sarja_Kelpaa(kilpailijat[karsina]->ClassID);
}

// The walkable part of a list: up to the first entry that is not a record.
int Kelvollinen_Pituus(const std::int16_t* lista, int n) {
  if (kilpailijat == nullptr || sarjat == nullptr) return 0;
  int m = 0;
  while (m < n && Kelpaa_Listaan(lista[m])) ++m;
  return m;
}

// The competitor's result in the qualification heat of the same heat group,
// found by name; 86 400 001 when not there.
std::int32_t Karsintatulos(int karsintasarja, const Kilpailija& k) {
  if (karsintasarja < 1) return EI_AIKAA;
  for (int i = 0; i < Kilpailijoita_Varattu() && i < Maximi; ++i) {
    const Kilpailija* t = kilpailijat[i];
    if (t == nullptr) break;
    if (t->ClassID == karsintasarja && std::memcmp(t->Name, k.Name, sizeof k.Name) == 0) return t->Totaltime;
  }
  return EI_AIKAA;
}

int Ero(std::int64_t x, std::int64_t y) { return (x > y) - (x < y); }

// The tie-break of the heat levels (second key 152).
int Vertaa_Eratasapeli(int edellinen, int j) {
  const Kilpailija& a = *kilpailijat[edellinen];
  const Kilpailija& b = *kilpailijat[j];
  const int taso = Sarjan_Eran_Taso(sarjat[a.ClassID]);
  if (taso == ERATASO_KARSINTA) {
    if (int c = Ero(a.Totaltime, b.Totaltime)) return c;
    return static_cast<int>(a.Fispoints - b.Fispoints);
  }
  if (taso >= ERATASO_ALKUERA && taso <= ERATASO_VALIERA) {
    if (int c = Ero(a.Flags & TILA_EI_LOPPUTULOSTA, b.Flags & TILA_EI_LOPPUTULOSTA)) return c;
    if (int c = Ero(a.Totaltime, b.Totaltime)) return c;
    const int karsinta = Etsi_Eran_Sarja(a.ClassID, ERATASO_KARSINTA, 1);
    return Ero(Karsintatulos(karsinta, a), Karsintatulos(karsinta, b));
  }
  return Ero(a.Totaltime, b.Totaltime);
}

// Placed at all by the first key.
bool Sijoitettava(const Sarja& s, const Kilpailija& k) {
  switch (s.BestSeqFields_First) {
    case 27: return k.Parts != 0;
    case 105:
      return k.Totaltime != 0 ||
             (Sarjan_Tyyppi(s) == SARJATYYPPI_KOKONAISTULOS && Sarjan_Summauskoodi(s) == SUMMAUS_OSATULOKSET && k.Parts >= s.Teamsize);
    case 111:
      return k.Points != 0 || (s.BestSeqFields_Second == AVAIN_TULOS && k.Totaltime > 0) ||
             (k.Flags & TILA_YRITYKSET_TAYNNA);
    case 114:
      if (k.Flags & TILA_YRITYKSET_TAYNNA) return true;
      return k.Rounds != 0 && k.Totaltime != 0;
    default: return k.Points != 0 || k.Totaltime != 0;
  }
}

bool Jasen(int sarja, bool virtuaalinen, int karsina, const Kilpailija& k) {
  if (virtuaalinen) return k.ClassID > 0 && Kuuluu_Virtuaalisarjaan(sarja, karsina);
  return k.ClassID == sarja;
}

// The places walked on the records themselves: for the keys whose equality
// is not a taken value (texts, status, place, the named comparisons).
void Aseta_Sijat_Tietueista(int sarja, std::int16_t* lista, int n) {
  const Sarja& s = sarjat[sarja];
  const int ensimmainen = s.BestSeqFields_First;
  const int toinen = s.BestSeqFields_Second;
  const int m = Kelvollinen_Pituus(lista, n);
  kierroksella.clear();
  int sija = 1, jaettu = 0, edellinen = -1;
  bool viimeiseksi = false;
  for (int j = 0; j < m; ++j) {
    const int i = lista[j];
    Kilpailija& k = *kilpailijat[i];
    const bool pakotettu = Pakotettu(k);
    if (Odottaa_Tulosta(i) && !(k.Flags & TILA_YRITYKSET_TAYNNA)) {
      k.Rank = 0;
      edellinen = i;
      continue;
    }
    if (k.Flags & TILA_RAL) {
      viimeiseksi = true;
      if (!pakotettu) k.Rank = static_cast<std::int16_t>(n);
      edellinen = i;
      continue;
    }
    if (k.Flags & TILA_LAP) {
      kierroksella.push_back(static_cast<std::int16_t>(i));
      if (!pakotettu) k.Rank = static_cast<std::int16_t>(n);
      edellinen = i;
      continue;
    }
    if (k.Flags & TILA_ULKOPUOLINEN) {
      if (!pakotettu) k.Rank = 0;
      continue;
    }
    if ((k.Flags & TILA_EI_LOPPUTULOSTA) && !pakotettu) {
      k.Rank = 0;
      edellinen = i;
      continue;
    }
    if (!Sijoitettava(s, k)) {
      k.Rank = 0;
      continue;
    }
    if (pakotettu) {
      sija = k.Rank;
      if (edellinen < 0 || kilpailijat[edellinen]->Rank != k.Rank) jaettu = 0;
    } else if (edellinen < 0) {
      sija += jaettu;
      jaettu = 0;
    } else if (Vertaa_Kilpailijoita(ensimmainen, edellinen, i) != 0) {
      sija += jaettu;
      jaettu = 0;
    } else {
      const std::int16_t pari[2] = {static_cast<std::int16_t>(edellinen), static_cast<std::int16_t>(i)};
      int ero;
      switch (toinen) {
        case AVAIN_KORKEUSHYPPY:
          ero = Vertaa_Korkeushyppy(&pari[0], &pari[1]);
          break;
        case AVAIN_KENTTALAJI:
          ero = Vertaa_Kenttalaji(&pari[0], &pari[1]);
          break;
        case AVAIN_ERATASAPELI:
          ero = Vertaa_Eratasapeli(edellinen, i);
          break;
        case AVAIN_SARJAKILPAILU:
          ero = sija > 6 ? 0 : Vertaa_Sarjakilpailun_Tulokset(&pari[0], &pari[1]);
          break;
        default:
          ero = Vertaa_Kilpailijoita(toinen, edellinen, i);
          break;
      }
      if (ero != 0) {
        sija += jaettu;
        jaettu = 0;
      }
    }
    ++jaettu;
    k.Rank = static_cast<std::int16_t>(sija);
    edellinen = i;
  }
  const int seuraava = sija + jaettu;
  if (viimeiseksi) {
    for (int j = 0; j < m; ++j) {
      Kilpailija& k = *kilpailijat[lista[j]];
      if (k.Flags & TILA_RAL) k.Rank = static_cast<std::int16_t>(seuraava);
    }
  }
  if (kierroksella.empty()) return;
  // A copy of its own: ordering the lapped ones may rank again and reuse the
  // thread's buffers.
  std::vector<std::int16_t> kierrokselta(kierroksella.begin(), kierroksella.end());
  const int maara = static_cast<int>(kierrokselta.size());
  Tuloslaskennan_Kutsut().tulosjarjestykseen(sarja, kierrokselta.data(), maara, 0);
  for (int j = 0; j < maara; ++j) kilpailijat[kierrokselta[static_cast<std::size_t>(j)]]->Rank =
      static_cast<std::int16_t>(seuraava + j);
  Jarjesta_Sijoittain(lista, m);
}


// How the place walk tells a competitor equal to the one before it by a key.
enum class Yhtasuuruus : std::uint8_t { AINA, ARVO, TULOS, TIETUE };

Yhtasuuruus Yhtasuuruuden_Laji(int kentta) {
  if (kentta == 0 || kentta > AVAIN_ENINTAAN) return Yhtasuuruus::AINA;
  if (kentta == AVAIN_TULOS) return Yhtasuuruus::TULOS;
  if (kentta == AVAIN_TILA || kentta == AVAIN_SIJA || Tekstikentta(kentta)) return Yhtasuuruus::TIETUE;
  double ohita;
  static const Kilpailija tyhja{};
  return Kentan_Arvo(kentta, tyhja, ohita) ? Yhtasuuruus::ARVO : Yhtasuuruus::AINA;
}

// A point field that is not a number equals every value in the record
// comparison; such a class is walked on the records.
bool Ei_Luku(int kentta, const Kilpailija& k) {
  switch (kentta) {
    case 13: return std::isnan(k.Fispoints);
    case 17: return std::isnan(k.Timepoints);
    case 20: return std::isnan(k.Racepoints);
    case 22: return std::isnan(k.Rankpoints);
    case 111: return std::isnan(k.Points);
    default: return false;
  }
}

// What the place walk needs of one competitor, taken once.
struct Sijatieto {
  std::uint64_t arvo[2];
  std::int32_t tulos;
  std::uint32_t liput;  // after Odottaa_Tulosta
  std::int16_t sija;    // before the walk
  bool odottaa;
  bool sijoitettava;
  bool osista;
};

struct Sijoitustapa {
  Yhtasuuruus laji[2];
  int kentta[2];
  bool tiedoista;  // false: the walk compares records
};

Sijoitustapa Tee_Sijoitustapa(const Sarja& s) {
  Sijoitustapa t;
  t.kentta[0] = s.BestSeqFields_First;
  t.kentta[1] = s.BestSeqFields_Second;
  t.laji[0] = Yhtasuuruuden_Laji(t.kentta[0]);
  const int toinen = t.kentta[1];
  const bool nimetty = toinen == AVAIN_KORKEUSHYPPY || toinen == AVAIN_KENTTALAJI || toinen == AVAIN_ERATASAPELI ||
                       toinen == AVAIN_SARJAKILPAILU;
  t.laji[1] = nimetty ? Yhtasuuruus::TIETUE : Yhtasuuruuden_Laji(toinen);
  t.tiedoista = t.laji[0] != Yhtasuuruus::TIETUE && t.laji[1] != Yhtasuuruus::TIETUE;
  return t;
}

// Takes the competitor's walk values (marking a stopped one as without a
// final result, as the walk does); false when a compared field is not a number.
bool Ota_Sijatieto(const Sijoitustapa& tapa, const Sarja& s, int karsina, Sijatieto& t) {
  t.odottaa = Odottaa_Tulosta(karsina) != 0;
  const Kilpailija& k = *kilpailijat[karsina];
  t.liput = k.Flags;
  t.sija = k.Rank;
  t.tulos = k.Totaltime;
  t.sijoitettava = Sijoitettava(s, k);
  t.osista = Sarjan_Summauskoodi(sarjat[k.ClassID]) == SUMMAUS_OSATULOKSET;
  bool kelpaa = true;
  for (int i = 0; i < 2; ++i) {
    t.arvo[i] = 0;
    if (tapa.laji[i] != Yhtasuuruus::ARVO) continue;
    if (Ei_Luku(tapa.kentta[i], k)) kelpaa = false;
    double arvo = 0;
    Kentan_Arvo(tapa.kentta[i], k, arvo);
    t.arvo[i] = Jarjestysluku(arvo);
  }
  return kelpaa;
}

// Vertaa_Kilpailijoita(key, a, b) == 0 on the taken values.
bool Yhta(const Sijoitustapa& tapa, int i, const Sijatieto& a, const Sijatieto& b) {
  switch (tapa.laji[i]) {
    case Yhtasuuruus::ARVO:
      return a.arvo[i] == b.arvo[i];
    case Yhtasuuruus::TULOS:
      // Vertaa_Tulosta: the later one without a result equals anything.
      if (b.liput & TILA_EI_LOPPUTULOSTA) return true;
      if (!a.osista) {
        if (b.tulos < 1) return true;
        if ((a.liput & TILA_EI_LOPPUTULOSTA) || a.tulos < 1) return false;
      } else if (a.liput & TILA_EI_LOPPUTULOSTA) {
        return false;
      }
      return a.tulos == b.tulos;
    default:
      return true;
  }
}

thread_local std::vector<Sijatieto> sijatiedot;
thread_local std::vector<std::int16_t> alkuperainen;
thread_local std::vector<std::int16_t> uudet_sijat;

// The places along the ordered list `lista` (m records of n) whose place j
// came from row jarj[j] of `alkuperainen` and `sijatiedot`: the walk of
// Aseta_Sijat_Tietueista on the taken values; the records are written in row
// order.
void Sijoita_Tiedoista(int sarja, std::int16_t* lista, int n, int m, const std::uint32_t* jarj,
                       const Sijoitustapa& tapa) {
  const std::vector<Sijatieto>& t = sijatiedot;
  uudet_sijat.resize(static_cast<std::size_t>(m));
  for (int r = 0; r < m; ++r) uudet_sijat[static_cast<std::size_t>(r)] = t[static_cast<std::size_t>(r)].sija;
  std::int16_t* sijat = uudet_sijat.data();
  kierroksella.clear();
  const auto kaikki = static_cast<std::int16_t>(n);
  int sija = 1, jaettu = 0, edellinen = -1;
  bool viimeiseksi = false;
  for (int j = 0; j < m; ++j) {
    const int r = static_cast<int>(jarj[j]);
    const Sijatieto& x = t[static_cast<std::size_t>(r)];
    const bool pakotettu = (x.liput & TILA_SIJOITUS_PAKOTETTU) != 0;
    if (x.odottaa && !(x.liput & TILA_YRITYKSET_TAYNNA)) {
      sijat[r] = 0;
      edellinen = r;
      continue;
    }
    if (x.liput & TILA_RAL) {
      viimeiseksi = true;
      if (!pakotettu) sijat[r] = kaikki;
      edellinen = r;
      continue;
    }
    if (x.liput & TILA_LAP) {
      kierroksella.push_back(lista[j]);
      if (!pakotettu) sijat[r] = kaikki;
      edellinen = r;
      continue;
    }
    if (x.liput & TILA_ULKOPUOLINEN) {
      if (!pakotettu) sijat[r] = 0;
      continue;
    }
    if ((x.liput & TILA_EI_LOPPUTULOSTA) && !pakotettu) {
      sijat[r] = 0;
      edellinen = r;
      continue;
    }
    if (!x.sijoitettava) {
      sijat[r] = 0;
      continue;
    }
    if (pakotettu) {
      sija = sijat[r];
      if (edellinen < 0 || sijat[edellinen] != sijat[r]) jaettu = 0;
    } else if (edellinen < 0 || !Yhta(tapa, 0, t[static_cast<std::size_t>(edellinen)], x) ||
               !Yhta(tapa, 1, t[static_cast<std::size_t>(edellinen)], x)) {
      sija += jaettu;
      jaettu = 0;
    }
    ++jaettu;
    sijat[r] = static_cast<std::int16_t>(sija);
    edellinen = r;
  }
  const int seuraava = sija + jaettu;
  for (int r = 0; r < m; ++r) {
    const Sijatieto& x = t[static_cast<std::size_t>(r)];
    const std::int16_t uusi = (viimeiseksi && (x.liput & TILA_RAL)) ? static_cast<std::int16_t>(seuraava) : sijat[r];
    if (uusi != x.sija) kilpailijat[alkuperainen[static_cast<std::size_t>(r)]]->Rank = uusi;
  }
  if (kierroksella.empty()) return;
  // A copy of its own: ordering the lapped ones may rank again and reuse the
  // thread's buffers.
  std::vector<std::int16_t> kierrokselta(kierroksella.begin(), kierroksella.end());
  // Buffers taken out of the thread's spares for the time of the call (an
  // ordering of the lapped ones may rank again), so no call allocates anew.
  thread_local std::vector<std::int16_t> varalla_karsinat;
  thread_local std::vector<std::uint32_t> varalla_rivit, varalla_paikat;
  thread_local std::vector<std::uint64_t> varalla_avaimet, varalla_paikan_avain;
  std::vector<std::int16_t> rivien_karsinat;
  std::vector<std::uint32_t> paikkojen_rivit, paikat;
  std::vector<std::uint64_t> avaimet, paikan_avain;
  rivien_karsinat.swap(varalla_karsinat);
  paikkojen_rivit.swap(varalla_rivit);
  paikat.swap(varalla_paikat);
  avaimet.swap(varalla_avaimet);
  paikan_avain.swap(varalla_paikan_avain);
  rivien_karsinat.assign(alkuperainen.begin(), alkuperainen.begin() + m);
  paikkojen_rivit.assign(jarj, jarj + m);
  const int maara = static_cast<int>(kierrokselta.size());
  Tuloslaskennan_Kutsut().tulosjarjestykseen(sarja, kierrokselta.data(), maara, 0);
  for (int j = 0; j < maara; ++j) kilpailijat[kierrokselta[static_cast<std::size_t>(j)]]->Rank =
      static_cast<std::int16_t>(seuraava + j);
  // The list by place as Jarjesta_Sijoittain orders it, the places read in
  // row order (the records' own order when the list came from the slots).
  avaimet.resize(static_cast<std::size_t>(m));
  for (int r = 0; r < m; ++r) {
    const int sija = kilpailijat[rivien_karsinat[static_cast<std::size_t>(r)]]->Rank;
    avaimet[static_cast<std::size_t>(r)] = sija == 0 ? 0x10000u : static_cast<std::uint64_t>(sija + 0x8000);
  }
  paikan_avain.resize(static_cast<std::size_t>(m));
  paikat.resize(static_cast<std::size_t>(m));
  for (int j = 0; j < m; ++j) {
    paikan_avain[static_cast<std::size_t>(j)] = avaimet[paikkojen_rivit[static_cast<std::size_t>(j)]];
    paikat[static_cast<std::size_t>(j)] = static_cast<std::uint32_t>(j);
  }
  Lajittele_Sanoilla(paikan_avain.data(), paikat.data(), m);
  for (int j = 0; j < m; ++j) {
    lista[j] = rivien_karsinat[paikkojen_rivit[paikat[static_cast<std::size_t>(j)]]];
  }
  varalla_karsinat.swap(rivien_karsinat);
  varalla_rivit.swap(paikkojen_rivit);
  varalla_paikat.swap(paikat);
  varalla_avaimet.swap(avaimet);
  varalla_paikan_avain.swap(paikan_avain);
}


// ---- Kept class orders -----------------------------------------------------------
// After an accepted time only that competitor moves: the class's order is
// kept with each competitor's keys, walk values and the walk's state after
// it, the competitor is placed by binary search and the places walked again
// from where it left or entered until the walk meets its old state.
//
// A kept order is trusted only after every member's record is found as it
// was taken: the ranked fields, the key fields and the place. A writer that
// did not raise the change counter, a ranking elsewhere that wrote places,
// a changed member: each shows there. What the members cannot show is a
// newcomer, so every rise of the change counter since must be a mark of a
// slot that did not join the class; the class record must be as it was.
// Anything else ranks the class whole.

std::atomic<std::uint64_t> kokonaan_sijoitettu{0};

// The slots of the latest marks by the marks' running number: what the
// change counter rose for.
constexpr std::uint64_t MERKKEJA = 1024;
struct Merkki {
  std::uint64_t numero = ~0ull;
  int karsina = -1;
};
std::mutex merkit_lukko;
std::uint64_t merkkeja = 0;
Merkki merkit[MERKKEJA];

std::uint64_t Merkkeja_Nyt() {
  std::lock_guard<std::mutex> lukko(merkit_lukko);
  return merkkeja;
}

// Bytes of a record.
struct Tavut {
  std::uint16_t alku, koko;
};

#define VANTRA_KENTTA(nimi) \
  Tavut { static_cast<std::uint16_t>(offsetof(Kilpailija, nimi)), static_cast<std::uint16_t>(sizeof(Kilpailija::nimi)) }

// The bytes a numeric key (Kentan_Arvo) is taken from; 0 for a field not
// known here, whose class keeps no order.
int Kentan_Tavut(int kentta, Tavut* t) {
  switch (kentta) {
    case 2: t[0] = VANTRA_KENTTA(FirControl); return 1;
    case 3: t[0] = VANTRA_KENTTA(FirEstimate1); return 1;
    case 4: t[0] = VANTRA_KENTTA(FirEstimate2); return 1;
    case 5: t[0] = VANTRA_KENTTA(FirShooting); return 1;
    case 6: t[0] = VANTRA_KENTTA(SecControl); return 1;
    case 7: t[0] = VANTRA_KENTTA(SecEstimate1); return 1;
    case 8: t[0] = VANTRA_KENTTA(SecEstimate2); return 1;
    case 9: t[0] = VANTRA_KENTTA(SecShooting); return 1;
    case 13: t[0] = VANTRA_KENTTA(Fispoints); return 1;
    case 14:
      t[0] = VANTRA_KENTTA(Yearofbirth);
      t[1] = VANTRA_KENTTA(Monthofbirth);
      t[2] = VANTRA_KENTTA(Dayofbirth);
      return 3;
    case 15: t[0] = VANTRA_KENTTA(Gender); return 1;
    case 17: t[0] = VANTRA_KENTTA(Timepoints); return 1;
    case 18: t[0] = VANTRA_KENTTA(FirEstPoints); return 1;
    case 19: t[0] = VANTRA_KENTTA(SecEstPoints); return 1;
    case 20: t[0] = VANTRA_KENTTA(Racepoints); return 1;
    case 21: t[0] = VANTRA_KENTTA(Statresult); return 1;
    case 22: t[0] = VANTRA_KENTTA(Rankpoints); return 1;
    case 27: t[0] = VANTRA_KENTTA(Parts); return 1;
    case 29: t[0] = VANTRA_KENTTA(Flags); return 1;
    case 31: t[0] = VANTRA_KENTTA(PersonBest); return 1;
    case 32: t[0] = VANTRA_KENTTA(RaceDays); return 1;
    case 33: t[0] = VANTRA_KENTTA(Changes); return 1;
    case 97: t[0] = VANTRA_KENTTA(Bib); return 1;
    case 100: t[0] = VANTRA_KENTTA(Legno); return 1;
    case 103: t[0] = VANTRA_KENTTA(Starttime); return 1;
    case 104: t[0] = VANTRA_KENTTA(Finishtime); return 1;
    case 106: t[0] = VANTRA_KENTTA(Penalty); return 1;
    case 107: t[0] = VANTRA_KENTTA(TeamID); return 1;
    case 108: t[0] = VANTRA_KENTTA(Drawslot); return 1;
    case 110: t[0] = VANTRA_KENTTA(Rank); return 1;
    case 111: t[0] = VANTRA_KENTTA(Points); return 1;
    case 112:
      t[0] = VANTRA_KENTTA(Starttime);
      t[1] = VANTRA_KENTTA(Finishtime);
      return 2;
    case 114: t[0] = VANTRA_KENTTA(Rounds); return 1;
    case 117: t[0] = VANTRA_KENTTA(Lane); return 1;
    case 118: t[0] = VANTRA_KENTTA(Pair); return 1;
    default: return 0;
  }
}

// What ranks a member besides its keys and its place: its result, points,
// class, laps, parts and status (the walk values and Odottaa_Tulosta read these).
const Tavut sijoittavat_kentat[] = {VANTRA_KENTTA(Totaltime), VANTRA_KENTTA(Points), VANTRA_KENTTA(ClassID),
                                    VANTRA_KENTTA(Rounds),    VANTRA_KENTTA(Parts),  VANTRA_KENTTA(Flags)};
constexpr Tavut SIJAN_TAVUT = VANTRA_KENTTA(Rank);

#undef VANTRA_KENTTA

// The words of a record the member check compares: 8 bytes at `siirto`
// under `maski`, together every byte but the place's that ranks a member
// in the class.
struct Tuntosanat {
  static constexpr int ENINTAAN = 16;
  int maara = 0;
  std::uint16_t siirto[ENINTAAN];
  std::uint64_t maski[ENINTAAN];
  // Offsets whose cache lines hold every word, for reading ahead.
  int esihakuja = 0;
  std::uint16_t esihaku[2 * ENINTAAN];
};

std::uint64_t Lue_Sana(const unsigned char* tietue, std::uint16_t siirto) {
  std::uint64_t w;
  std::memcpy(&w, tietue + siirto, sizeof w);
  return w;
}

const unsigned char* Tavuina(const Kilpailija& k) { return reinterpret_cast<const unsigned char*>(&k); }

// The member's words as the check compares them.
void Ota_Sanat(const Tuntosanat& w, const Kilpailija& k, std::uint64_t* sanat) {
  const unsigned char* t = Tavuina(k);
  for (int s = 0; s < w.maara; ++s) sanat[s] = Lue_Sana(t, w.siirto[s]) & w.maski[s];
}

// The words for the class's keys; false when a key's bytes are not known.
bool Tee_Tuntosanat(const Avain& ensin, const Avain& toiseksi, Tuntosanat& w) {
  constexpr int KOKO = static_cast<int>(sizeof(Kilpailija));
  bool tarvitaan[KOKO] = {};
  const auto merkitse = [&](Tavut t) {
    for (int b = 0; b < t.koko; ++b) tarvitaan[t.alku + b] = true;
  };
  for (const Tavut& t : sijoittavat_kentat) merkitse(t);
  for (const Avain* a : {&ensin, &toiseksi}) {
    if (a->laji != Laji::LUKU) continue;
    Tavut t[3];
    const int n = Kentan_Tavut(a->kentta, t);
    if (n == 0) return false;
    for (int i = 0; i < n; ++i) merkitse(t[i]);
  }
  // The place is compared from a list of its own, which the walk keeps.
  for (int b = 0; b < SIJAN_TAVUT.koko; ++b) tarvitaan[SIJAN_TAVUT.alku + b] = false;
  w = Tuntosanat{};
  for (int b = 0; b < KOKO; ++b) {
    if (!tarvitaan[b]) continue;
    if (w.maara == Tuntosanat::ENINTAAN) return false;
    // The word ends at the last byte it needs, so a field near a line's end
    // does not pull in the next line.
    int viimeinen = b;
    for (int i = b; i < std::min(b + 8, KOKO); ++i) {
      if (tarvitaan[i]) viimeinen = i;
    }
    const int alku = std::max(0, viimeinen - 7);
    unsigned char maski[8] = {};
    for (int i = 0; i < 8; ++i) {
      if (!tarvitaan[alku + i]) continue;
      maski[i] = 0xFF;
      tarvitaan[alku + i] = false;
    }
    w.siirto[w.maara] = static_cast<std::uint16_t>(alku);
    std::memcpy(&w.maski[w.maara], maski, sizeof maski);
    ++w.maara;
  }
  // Reading ahead: of points less than a line apart, the lines of those
  // between are the lines of the ends, so the points in between are left out.
  int pisteet[2 * Tuntosanat::ENINTAAN];
  int n = 0;
  for (int s = 0; s < w.maara; ++s) {
    pisteet[n++] = w.siirto[s];
    pisteet[n++] = w.siirto[s] + 7;
  }
  std::sort(pisteet, pisteet + n);
  for (int i = 0; i < n; ++i) {
    const bool valissa = w.esihakuja > 0 && i + 1 < n && pisteet[i + 1] - w.esihaku[w.esihakuja - 1] < 64;
    if (!valissa) w.esihaku[w.esihakuja++] = static_cast<std::uint16_t>(pisteet[i]);
  }
  return true;
}

// The place of an entry in the kept order: its key words and slot.
struct Paikan_Avain {
  std::uint64_t a = 0, b = 0;
  std::uint32_t c = 0;
};

struct Pidetty_Paikka {
  std::uint64_t a, b;  // first and second key words; the group after the values above them
  std::uint32_t c;     // 255 - status byte
  std::int16_t karsina;
  std::int16_t sija;
  std::int32_t sija_jalkeen, jaettu_jalkeen;  // the walk's state after this one
  std::int32_t jasen;  // its index among the class's members
  bool asettaa;  // the walk's "one before" for the next
  Sijatieto t;
};

struct Pidetty_Jarjestys {
  bool kelpaa = false;
  std::uint32_t laskuri = 0;   // the change counter when kept
  std::uint64_t merkkeja = 0;  // the marks made when kept
  Sarja luokka{};
  int odottavat = 0, poissa = 0;
  std::vector<Pidetty_Paikka> paikat;
  // Every member, waiting ones too, by slot: its slot, the key words of its
  // entry in `paikat`, its place and `tapa.maara` words of its record.
  Tuntosanat tapa;
  std::vector<std::int16_t> jasenet;
  std::vector<std::int16_t> sijat;
  std::vector<Paikan_Avain> sijainnit;
  std::vector<std::uint64_t> sanat;
  int suurin_karsina = -1;
};

std::mutex pidetyt_lukko;
std::vector<Pidetty_Jarjestys> pidetyt;
// Per slot: the class it was counted in (0: none) and how: 0 ranked, 1
// waiting, 2 waiting with a status; its index in the class's `jasenet`.
std::vector<std::int16_t> pidetty_sarja;
std::vector<std::uint8_t> pidetty_tila;
std::vector<std::int32_t> pidetty_indeksi;

bool Ennen(const Pidetty_Paikka& x, const Pidetty_Paikka& y) {
  if (x.a != y.a) return x.a < y.a;
  if (x.b != y.b) return x.b < y.b;
  if (x.c != y.c) return x.c < y.c;
  return x.karsina < y.karsina;
}

std::uint64_t Pidetty_Sana(const Avain& a, const Rivi& r, int i) {
  std::uint64_t sana;
  return Avainsana(a, r, i, sana) ? (std::uint64_t{1} << 62) : sana;
}

struct Pidetyt_Avaimet {
  Avain ensin, toiseksi;
  Sijoitustapa tapa;
  bool kay;  // keys that are words, walked on taken values
};

Pidetyt_Avaimet Tee_Pidetyt_Avaimet(const Sarja& s) {
  Pidetyt_Avaimet p;
  const int toinen = s.BestSeqFields_Second;
  const bool nimetty = toinen == AVAIN_KORKEUSHYPPY || toinen == AVAIN_KENTTALAJI || toinen == AVAIN_SARJAKILPAILU;
  p.toiseksi = nimetty ? Avain{Laji::OMA, 0, true, nullptr}
                       : Tee_Avain((s.LiputA & SARJA_A_LASKEVA_TASASIJOITUS) ? -toinen : toinen);
  const int ensimmainen = s.BestSeqFields_First;
  p.ensin = Tee_Avain((s.LiputA & SARJA_A_SUUREMPI_PAREMPI) ? -ensimmainen : ensimmainen);
  p.tapa = Tee_Sijoitustapa(s);
  p.kay = Sanoina(p.ensin) && Sanoina(p.toiseksi) && p.tapa.tiedoista;
  return p;
}

// True when every kept member but the one at index `ohita` still has the
// record bytes it was taken from, its place included: a writer that did not
// raise the change counter shows here, before the order is trusted. One pass
// over the packed words, the records read ahead.
bool Pidetyt_Tasmaavat(const Pidetty_Jarjestys& P, int ohita) {
  if (kilpailijat == nullptr) return false;
  const int yla = std::min<int>(Kilpailijoita_Varattu(), Maximi);
  if (P.suurin_karsina >= yla) return false;
  const Tuntosanat& w = P.tapa;
  const int n = static_cast<int>(P.jasenet.size());
  const int sanoja = w.maara;
  const std::int16_t* karsinat = P.jasenet.data();
  const std::int16_t* sijat = P.sijat.data();
  const std::uint64_t* sanat = P.sanat.data();
  constexpr int EDELLA = 16;  // members read ahead
  std::uint64_t ero = 0;
  for (int j = 0; j < n; ++j) {
    if (j + EDELLA < n) {
      if (const Kilpailija* e = kilpailijat[karsinat[j + EDELLA]]) {
        for (int p = 0; p < w.esihakuja; ++p) __builtin_prefetch(Tavuina(*e) + w.esihaku[p]);
      }
    }
    const Kilpailija* k = kilpailijat[karsinat[j]];
    if (k == nullptr) return false;
    if (j == ohita) continue;
    ero |= static_cast<std::uint16_t>(k->Rank ^ sijat[j]);
    const unsigned char* t = Tavuina(*k);
    const std::uint64_t* m = sanat + static_cast<std::size_t>(j) * static_cast<std::size_t>(sanoja);
    for (int s = 0; s < sanoja; ++s) ero |= (Lue_Sana(t, w.siirto[s]) & w.maski[s]) ^ m[s];
  }
  return ero == 0;
}

// True when every rise of the change counter since the order was kept was a
// mark of the competitor itself, of a kept member (the member check covers
// it) or of a slot that is not in the class: no newcomer went unseen.
bool Muutokset_Katettu(const Pidetty_Jarjestys& P, int sarja, int karsina) {
  std::lock_guard<std::mutex> lukko(merkit_lukko);
  const std::uint64_t uusia = merkkeja - P.merkkeja;
  if (uusia > MERKKEJA || static_cast<std::uint32_t>(muutoslaskuri - P.laskuri) != uusia) return false;
  for (std::uint64_t m = P.merkkeja; m < merkkeja; ++m) {
    const Merkki& x = merkit[m % MERKKEJA];
    if (x.numero != m) return false;
    if (x.karsina == karsina) continue;
    const auto i = static_cast<std::size_t>(x.karsina);
    if (x.karsina >= 0 && i < pidetty_sarja.size() && pidetty_sarja[i] == sarja) continue;
    const Kilpailija* k = Kilpailija_Paikassa(x.karsina);
    if (k != nullptr && k->ClassID == sarja) return false;
  }
  return true;
}

// The competitor's kept entry; false when it cannot be kept (a point field
// that is not a number, lapped or placed last: those depend on the whole class).
bool Ota_Pidetty(const Pidetyt_Avaimet& av, const Sarja& s, int karsina, Pidetty_Paikka& p) {
  Rivi r;
  Ota_Rivi(karsina, 0, av.ensin, av.toiseksi, r);
  p.a = Pidetty_Sana(av.ensin, r, 0);
  p.b = Pidetty_Sana(av.toiseksi, r, 1);
  p.c = 0xFFu - r.tila;
  p.karsina = static_cast<std::int16_t>(karsina);
  if (!Ota_Sijatieto(av.tapa, s, karsina, p.t)) return false;
  p.sija = p.t.sija;
  return (p.t.liput & (TILA_RAL | TILA_LAP)) == 0;
}

// One step of the walk of Sijoita_Tiedoista for a class without lapped or
// placed-last ones; `edellinen` the index of the one before it, or -1. True
// when the step makes this one the one before the next.
bool Askel(const Sijoitustapa& tapa, std::vector<Pidetty_Paikka>& v, int j, int edellinen, int& sija, int& jaettu) {
  Pidetty_Paikka& p = v[static_cast<std::size_t>(j)];
  const Sijatieto& x = p.t;
  const bool pakotettu = (x.liput & TILA_SIJOITUS_PAKOTETTU) != 0;
  bool asettaa = true;
  if (x.odottaa && !(x.liput & TILA_YRITYKSET_TAYNNA)) {
    p.sija = 0;
  } else if (x.liput & TILA_ULKOPUOLINEN) {
    if (!pakotettu) p.sija = 0;
    asettaa = false;
  } else if ((x.liput & TILA_EI_LOPPUTULOSTA) && !pakotettu) {
    p.sija = 0;
  } else if (!x.sijoitettava) {
    p.sija = 0;
    asettaa = false;
  } else {
    const Pidetty_Paikka* e = edellinen < 0 ? nullptr : &v[static_cast<std::size_t>(edellinen)];
    if (pakotettu) {
      p.sija = x.sija;
      sija = p.sija;
      if (e == nullptr || e->sija != p.sija) jaettu = 0;
    } else if (e == nullptr || !Yhta(tapa, 0, e->t, x) || !Yhta(tapa, 1, e->t, x)) {
      sija += jaettu;
      jaettu = 0;
    }
    ++jaettu;
    p.sija = static_cast<std::int16_t>(sija);
  }
  p.sija_jalkeen = sija;
  p.jaettu_jalkeen = jaettu;
  p.asettaa = asettaa;
  return asettaa;
}

// A forced one left without a place waits for a result at the next ranking
// (its forced place is gone): the order cannot be kept past this ranking.
bool Jatkossa_Odottaa(const Pidetty_Paikka& p) { return p.sija == 0 && (p.t.liput & TILA_SIJOITUS_PAKOTETTU); }

Pidetty_Jarjestys* Pidetty(int sarja) {
  if (pidetyt.size() < static_cast<std::size_t>(MaximiSarjat)) pidetyt.resize(static_cast<std::size_t>(MaximiSarjat));
  return &pidetyt[static_cast<std::size_t>(sarja)];
}

// Ranks the class whole and keeps its order when it can be kept.
int Sijoita_Ja_Pida(int sarja) {
  kokonaan_sijoitettu.fetch_add(1, std::memory_order_relaxed);
  Pidetty_Jarjestys& P = *Pidetty(sarja);
  P.kelpaa = false;
  P.paikat.clear();
  P.jasenet.clear();
  P.sijat.clear();
  P.sijainnit.clear();
  P.sanat.clear();
  P.suurin_karsina = -1;
  const int maara = Laske_Sarjan_Sijat(sarja, nullptr);
  if (maara < 0) return maara;
  const Sarja& s = sarjat[sarja];
  const Pidetyt_Avaimet av = Tee_Pidetyt_Avaimet(s);
  if (!av.kay || Sarjan_Tyyppi(s) != SARJATYYPPI_NORMAALI) return maara;
  if (!Tee_Tuntosanat(av.ensin, av.toiseksi, P.tapa)) return maara;
  const int odottavat = tilan_odottavat, poissa = tilan_poissa;
  // Completing a class has its own work: such a class is ranked whole.
  if (odottavat < 1) return maara;
  const int yla = std::min<int>(Kilpailijoita_Varattu(), Maximi);
  pidetty_sarja.resize(static_cast<std::size_t>(Maximi));
  pidetty_tila.resize(static_cast<std::size_t>(Maximi));
  pidetty_indeksi.resize(static_cast<std::size_t>(Maximi));
  const auto sanoja = static_cast<std::size_t>(P.tapa.maara);
  const auto jasenia = static_cast<std::size_t>(maara + odottavat + poissa) + 1;
  try {
    P.paikat.reserve(static_cast<std::size_t>(maara) + 1);
    P.jasenet.reserve(jasenia);
    P.sijat.reserve(jasenia);
    P.sijainnit.reserve(jasenia);
    P.sanat.reserve(jasenia * sanoja);
  } catch (const std::bad_alloc&) {
    return maara;
  }
  for (int i = 0; i < yla; ++i) {
    const Kilpailija* k = kilpailijat[i];
    if (k == nullptr || k->ClassID != sarja) {
      if (pidetty_sarja[static_cast<std::size_t>(i)] == sarja) pidetty_sarja[static_cast<std::size_t>(i)] = 0;
      continue;
    }
    const auto jasen = static_cast<std::int32_t>(P.jasenet.size());
    pidetty_sarja[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(sarja);
    pidetty_indeksi[static_cast<std::size_t>(i)] = jasen;
    const bool odottaa = Odottaa_Tulosta(i) != 0;
    P.jasenet.push_back(static_cast<std::int16_t>(i));
    P.sijat.push_back(k->Rank);
    P.sijainnit.emplace_back();
    P.sanat.resize(P.sanat.size() + sanoja);
    Ota_Sanat(P.tapa, *k, P.sanat.data() + P.sanat.size() - sanoja);
    P.suurin_karsina = i;
    if (odottaa) {
      pidetty_tila[static_cast<std::size_t>(i)] = (k->Flags & 0xFF) == 0 ? 1 : 2;
      continue;
    }
    pidetty_tila[static_cast<std::size_t>(i)] = 0;
    Pidetty_Paikka p{};
    if (!Ota_Pidetty(av, s, i, p)) {
      P.paikat.clear();
      return maara;
    }
    p.jasen = jasen;
    P.sijainnit.back() = Paikan_Avain{p.a, p.b, p.c};
    P.paikat.push_back(p);
  }
  std::sort(P.paikat.begin(), P.paikat.end(), Ennen);
  // The walk again on the kept values: it must give every place the ranking gave.
  int sija = 1, jaettu = 0, edellinen = -1;
  for (int j = 0; j < static_cast<int>(P.paikat.size()); ++j) {
    if (Askel(av.tapa, P.paikat, j, edellinen, sija, jaettu)) edellinen = j;
    const Pidetty_Paikka& p = P.paikat[static_cast<std::size_t>(j)];
    if (p.sija != kilpailijat[p.karsina]->Rank || Jatkossa_Odottaa(p)) {
      P.paikat.clear();
      return maara;
    }
  }
  if (static_cast<int>(P.paikat.size()) != maara) {
    P.paikat.clear();
    return maara;
  }
  P.odottavat = odottavat;
  P.poissa = poissa;
  P.luokka = s;
  P.laskuri = muutoslaskuri;
  P.merkkeja = Merkkeja_Nyt();
  P.kelpaa = true;
  return maara;
}

bool Sama_Luokka(const Sarja& x, const Sarja& y) { return std::memcmp(&x, &y, sizeof x) == 0; }

}  // namespace

int Jarjesta_Sarja(int sarja, std::int16_t* lista, int n) {
  if (lista == nullptr || n < 1 || !Sarja_Kelpaa(sarja)) return n;
  const Sarja& s = sarjat[sarja];
  const int m = Kelvollinen_Pituus(lista, n);
  const int toinen = s.BestSeqFields_Second;
  Avain toiseksi;
  if (toinen == AVAIN_KORKEUSHYPPY) {
    toiseksi.laji = Laji::OMA;
    toiseksi.vertailu = Vertaa_Korkeushyppy;
  } else if (toinen == AVAIN_KENTTALAJI) {
    toiseksi.laji = Laji::OMA;
    toiseksi.vertailu = Vertaa_Kenttalaji;
  } else if (toinen == AVAIN_SARJAKILPAILU) {
    toiseksi.laji = Laji::OMA;
    toiseksi.vertailu = Vertaa_Sarjakilpailun_Tulokset;
  } else {
    toiseksi = Tee_Avain((s.LiputA & SARJA_A_LASKEVA_TASASIJOITUS) ? -toinen : toinen);
  }
  const int ensimmainen = s.BestSeqFields_First;
  const Avain ensin = Tee_Avain((s.LiputA & SARJA_A_SUUREMPI_PAREMPI) ? -ensimmainen : ensimmainen);
  if (m > 1 && Sanoina(ensin) && Sanoina(toiseksi)) {
    // Keys and walk values taken in one pass over the records in list order.
    const Sijoitustapa tapa = Tee_Sijoitustapa(s);
    rivit.resize(static_cast<std::size_t>(m));
    sijatiedot.resize(static_cast<std::size_t>(m));
    alkuperainen.assign(lista, lista + m);
    bool tiedoista = tapa.tiedoista;
    for (int j = 0; j < m; ++j) {
      Ota_Rivi(lista[j], j, ensin, toiseksi, rivit[static_cast<std::size_t>(j)]);
      if (tiedoista) tiedoista = Ota_Sijatieto(tapa, s, lista[j], sijatiedot[static_cast<std::size_t>(j)]);
    }
    Jarjesta_Sanoilla(m, ensin, toiseksi);
    for (int j = 0; j < m; ++j) lista[j] = alkuperainen[jarjestys[static_cast<std::size_t>(j)]];
    if (tiedoista) Sijoita_Tiedoista(sarja, lista, n, m, jarjestys.data(), tapa);
    else Aseta_Sijat_Tietueista(sarja, lista, n);
    return n;
  }
  if (m > 1) Jarjesta_Riveittain(lista, m, ensin, toiseksi);
  Aseta_Sijat(sarja, lista, n);
  return n;
}

int Jarjesta_Nettoajan_Mukaan(int sarja, std::int16_t* lista, int n) {
  if (lista == nullptr || n < 1) return n;
  const int m = Kelvollinen_Pituus(lista, n);
  Avain netto;
  netto.laji = Laji::OMA;
  netto.vertailu = Vertaa_Nettoaika;
  if (m > 1) Jarjesta_Riveittain(lista, m, netto, Avain{});
  if (sarja >= 1 && Sarja_Kelpaa(sarja)) Aseta_Sijat(sarja, lista, n);
  return n;
}

void Aseta_Sijat(int sarja, std::int16_t* lista, int n) {
  if (lista == nullptr || n < 1 || !Sarja_Kelpaa(sarja)) return;
  const Sarja& s = sarjat[sarja];
  const Sijoitustapa tapa = Tee_Sijoitustapa(s);
  const int m = Kelvollinen_Pituus(lista, n);
  bool tiedoista = tapa.tiedoista;
  if (tiedoista) {
    sijatiedot.resize(static_cast<std::size_t>(m));
    alkuperainen.assign(lista, lista + m);
    jarjestys.resize(static_cast<std::size_t>(m));
    for (int j = 0; j < m && tiedoista; ++j) {
      tiedoista = Ota_Sijatieto(tapa, s, lista[j], sijatiedot[static_cast<std::size_t>(j)]);
      jarjestys[static_cast<std::size_t>(j)] = static_cast<std::uint32_t>(j);
    }
  }
  if (tiedoista) Sijoita_Tiedoista(sarja, lista, n, m, jarjestys.data(), tapa);
  else Aseta_Sijat_Tietueista(sarja, lista, n);
}

int Laske_Sarjan_Sijat(int sarja, std::int16_t* lista) {
  if (!Sarja_Kelpaa(sarja) || sarja < 1 || kilpailijat == nullptr) return 0;
  thread_local std::vector<std::int16_t> oma;
  const int yla = std::min<int>(Kilpailijoita_Varattu(), Maximi);
  if (lista == nullptr) {
    int jasenia = 0;
    for (int i = 0; i < yla; ++i) {
      if (kilpailijat[i] != nullptr && kilpailijat[i]->ClassID == sarja) ++jasenia;
    }
    try {
      oma.resize(static_cast<std::size_t>(jasenia) + 1);
    } catch (const std::bad_alloc&) {
      return -1;
    }
    lista = oma.data();
  }
  int maara = 0, odottavat = 0, poissa = 0;
  for (int i = 0; i < yla; ++i) {
    Kilpailija* k = kilpailijat[i];
    if (k == nullptr || k->ClassID != sarja) continue;
    if (Odottaa_Tulosta(i)) {
      if ((k->Flags & 0xFF) == 0) ++odottavat;
      else ++poissa;
      if (!Pakotettu(*k)) k->Rank = 0;
    } else {
      lista[maara++] = static_cast<std::int16_t>(i);
    }
  }
  lista[maara] = -1;
  Jarjesta_Sarja(sarja, lista, maara);
  if (Kasittele_Sarja_Valmis(sarja, odottavat) & 1) sarjat[sarja].LiputA |= SARJA_A_VALMIS;
  else sarjat[sarja].LiputA &= ~SARJA_A_VALMIS;
  tilan_sarja = static_cast<std::int16_t>(sarja);
  tilan_odottavat = static_cast<std::int16_t>(odottavat);
  tilan_poissa = static_cast<std::int16_t>(poissa);
  return maara;
}

void Kirjaa_Kilpailijan_Muutos(int karsina) {
  std::lock_guard<std::mutex> lukko(merkit_lukko);
  merkit[merkkeja % MERKKEJA] = Merkki{merkkeja, karsina};
  ++merkkeja;
}

std::uint64_t Sarjoja_Sijoitettu_Kokonaan() { return kokonaan_sijoitettu.load(std::memory_order_relaxed); }

void Unohda_Sarjojen_Jarjestykset() {
  std::lock_guard<std::mutex> lukko(pidetyt_lukko);
  pidetyt.clear();
  pidetty_sarja.clear();
  pidetty_tila.clear();
  pidetty_indeksi.clear();
}

int Paivita_Sarjan_Sijat(int sarja, int karsina) {
  if (!Sarja_Kelpaa(sarja) || sarja < 1 || kilpailijat == nullptr) return 0;
  std::lock_guard<std::mutex> lukko(pidetyt_lukko);
  Pidetty_Jarjestys& P = *Pidetty(sarja);
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  const bool kay = P.kelpaa && k != nullptr && k->ClassID == sarja && Sama_Luokka(P.luokka, sarjat[sarja]) &&
                   static_cast<std::size_t>(karsina) < pidetty_sarja.size() &&
                   pidetty_sarja[static_cast<std::size_t>(karsina)] == sarja;
  if (!kay) return Sijoita_Ja_Pida(sarja);
  const int jasen = pidetty_indeksi[static_cast<std::size_t>(karsina)];
  if (jasen < 0 || static_cast<std::size_t>(jasen) >= P.jasenet.size() ||
      P.jasenet[static_cast<std::size_t>(jasen)] != karsina || !Muutokset_Katettu(P, sarja, karsina) ||
      !Pidetyt_Tasmaavat(P, jasen))
    return Sijoita_Ja_Pida(sarja);
  const Sarja& s = sarjat[sarja];
  const Pidetyt_Avaimet av = Tee_Pidetyt_Avaimet(s);
  std::vector<Pidetty_Paikka>& v = P.paikat;

  // Where it was (found by its kept key words) and where it goes.
  const std::uint8_t vanha_tila = pidetty_tila[static_cast<std::size_t>(karsina)];
  int vanha = -1;
  if (vanha_tila == 0) {
    const Paikan_Avain& oli = P.sijainnit[static_cast<std::size_t>(jasen)];
    Pidetty_Paikka haku{};
    haku.a = oli.a;
    haku.b = oli.b;
    haku.c = oli.c;
    haku.karsina = static_cast<std::int16_t>(karsina);
    vanha = static_cast<int>(std::lower_bound(v.begin(), v.end(), haku, Ennen) - v.begin());
    if (vanha == static_cast<int>(v.size()) || v[static_cast<std::size_t>(vanha)].karsina != karsina)
      return Sijoita_Ja_Pida(sarja);
  }
  const bool odottaa = Odottaa_Tulosta(karsina) != 0;
  int odottavat = P.odottavat - (vanha_tila == 1) + (odottaa && (k->Flags & 0xFF) == 0);
  int poissa = P.poissa - (vanha_tila == 2) + (odottaa && (k->Flags & 0xFF) != 0);
  Pidetty_Paikka uusi_paikka{};
  if (!odottaa && !Ota_Pidetty(av, s, karsina, uusi_paikka)) return Sijoita_Ja_Pida(sarja);
  if (odottavat < 1) return Sijoita_Ja_Pida(sarja);
  uusi_paikka.jasen = jasen;

  int alku, loppu;  // the places whose neighbours changed, in the new order
  if (vanha >= 0 && !odottaa) {
    // Only the entries between the old and the new place shift.
    int uusi = static_cast<int>(std::lower_bound(v.begin(), v.end(), uusi_paikka, Ennen) - v.begin());
    if (uusi > vanha) {
      --uusi;
      std::move(v.begin() + vanha + 1, v.begin() + uusi + 1, v.begin() + vanha);
    } else {
      std::move_backward(v.begin() + uusi, v.begin() + vanha, v.begin() + vanha + 1);
    }
    v[static_cast<std::size_t>(uusi)] = uusi_paikka;
    alku = std::min(vanha, uusi);
    loppu = std::max(vanha, uusi);
  } else if (vanha >= 0) {
    v.erase(v.begin() + vanha);
    alku = vanha;
    loppu = vanha - 1;
  } else if (!odottaa) {
    const int uusi = static_cast<int>(std::lower_bound(v.begin(), v.end(), uusi_paikka, Ennen) - v.begin());
    v.insert(v.begin() + uusi, uusi_paikka);
    alku = loppu = uusi;
  } else {
    alku = static_cast<int>(v.size());
    loppu = alku - 1;
  }
  if (odottaa && !(k->Flags & TILA_SIJOITUS_PAKOTETTU)) kilpailijat[karsina]->Rank = 0;

  // The walk from the first changed place until it meets its old state.
  int sija = 1, jaettu = 0, edellinen = -1;
  if (alku > 0) {
    sija = v[static_cast<std::size_t>(alku) - 1].sija_jalkeen;
    jaettu = v[static_cast<std::size_t>(alku) - 1].jaettu_jalkeen;
    for (int j = alku - 1; j >= 0; --j) {
      if (v[static_cast<std::size_t>(j)].asettaa) {
        edellinen = j;
        break;
      }
    }
  }
  bool pysyva = true;
  const auto sanoja = static_cast<std::size_t>(P.tapa.maara);
  for (int j = alku; j < static_cast<int>(v.size()); ++j) {
    Pidetty_Paikka& p = v[static_cast<std::size_t>(j)];
    const std::int16_t oli = p.karsina == karsina ? static_cast<std::int16_t>(-1) : p.sija;
    const std::int32_t oli_sija = p.sija_jalkeen, oli_jaettu = p.jaettu_jalkeen;
    const bool asettaa = Askel(av.tapa, v, j, edellinen, sija, jaettu);
    if (p.sija != oli || p.karsina == karsina) {
      kilpailijat[p.karsina]->Rank = p.sija;
      P.sijat[static_cast<std::size_t>(p.jasen)] = p.sija;
    }
    if (Jatkossa_Odottaa(p)) pysyva = false;
    if (asettaa) edellinen = j;
    if (j > loppu && asettaa && p.karsina != karsina && p.sija == oli && oli_sija == sija && oli_jaettu == jaettu) break;
  }

  pidetty_tila[static_cast<std::size_t>(karsina)] = odottaa ? ((k->Flags & 0xFF) == 0 ? 1 : 2) : 0;
  if (!odottaa) P.sijainnit[static_cast<std::size_t>(jasen)] = Paikan_Avain{uusi_paikka.a, uusi_paikka.b, uusi_paikka.c};
  Ota_Sanat(P.tapa, *k, P.sanat.data() + static_cast<std::size_t>(jasen) * sanoja);
  P.sijat[static_cast<std::size_t>(jasen)] = k->Rank;
  P.odottavat = odottavat;
  P.poissa = poissa;
  if (Kasittele_Sarja_Valmis(sarja, odottavat) & 1) sarjat[sarja].LiputA |= SARJA_A_VALMIS;
  else sarjat[sarja].LiputA &= ~SARJA_A_VALMIS;
  tilan_sarja = static_cast<std::int16_t>(sarja);
  tilan_odottavat = static_cast<std::int16_t>(odottavat);
  tilan_poissa = static_cast<std::int16_t>(poissa);
  P.luokka = sarjat[sarja];
  P.laskuri = muutoslaskuri;
  P.merkkeja = Merkkeja_Nyt();
  P.kelpaa = pysyva;
  return static_cast<int>(v.size());
}

int Hae_Sarjan_Tulosjarjestys(int sarja, std::int16_t* lista) {
  if (lista == nullptr || sarja < 1 || !Sarja_Kelpaa(sarja) || kilpailijat == nullptr) return 0;
  Sarja& s = sarjat[sarja];
  const bool virtuaalinen = Sarjan_Tyyppi(s) == SARJATYYPPI_VIRTUAALI;
  const int yla = std::min<int>(Kilpailijoita_Varattu(), Maximi);
  int maara = 0;
  bool valmis = true, lopputuloksia = false;
  for (int i = 0; i < yla; ++i) {
    Kilpailija* k = kilpailijat[i];
    if (k == nullptr) break;
    if (!Jasen(sarja, virtuaalinen, i, *k)) continue;
    Tuloslaskennan_Kutsut().kilpailijan_tulos(i, sarja);
    lista[maara++] = static_cast<std::int16_t>(i);
    if (Odottaa_Tulosta(i)) {
      k->Rank = 0;
      valmis = false;
    } else if (On_Lopputulos(i)) {
      lopputuloksia = true;
    }
  }
  lista[maara] = -1;
  if (maara == 0) return 0;
  if (valmis) s.LiputA |= SARJA_A_VALMIS;
  else s.LiputA &= ~SARJA_A_VALMIS;
  std::qsort(lista, static_cast<std::size_t>(maara), sizeof *lista, Vertaa_Lahtoaika);
  if (!lopputuloksia) return maara;
  Jarjesta_Sarja(sarja, lista, maara);
  if (s.LiputA & SARJA_A_SUMMATAAN) Laske_Sijapisteet(sarja, lista);
  johtajan_pisteet = kilpailijat[lista[0]]->Points;
  s.Leader = static_cast<std::uint32_t>(kilpailijat[lista[0]]->Totaltime);
  return maara;
}

namespace {

// Members ahead of k by points (or laps), ties by the tie rule.
int Edella_Pisteilla(int sarja, int ohita, const Kilpailija& k, bool kierrokset, double arvo) {
  const Sarja& s = sarjat[sarja];
  const bool virtuaalinen = Sarjan_Tyyppi(s) == SARJATYYPPI_VIRTUAALI;
  const bool suurempi = (s.LiputA & SARJA_A_SUUREMPI_PAREMPI) != 0;
  const bool laskeva = (s.LiputA & SARJA_A_LASKEVA_TASASIJOITUS) != 0;
  const bool hirvi = !kierrokset && s.Sporttype_Family == LAJI_HIRVENHIIHTO;
  const int yla = std::min<int>(Kilpailijoita_Varattu(), Maximi);
  int edella = 0;
  for (int i = 0; i < yla; ++i) {
    const Kilpailija* t = kilpailijat[i];
    if (t == nullptr || i == ohita || !Jasen(sarja, virtuaalinen, i, *t)) continue;
    if (t->Flags & TILA_EI_LOPPUTULOSTA) continue;
    const double oma = kierrokset ? t->Rounds : t->Points;
    if (oma != arvo) {
      if (suurempi ? oma > arvo : oma < arvo) ++edella;
      continue;
    }
    if (hirvi) {
      if (t->FirShooting + t->SecShooting > k.FirShooting + k.SecShooting) ++edella;
    } else if (laskeva ? t->Totaltime > k.Totaltime : t->Totaltime < k.Totaltime) {
      ++edella;
    }
  }
  return 1 + edella;
}

}  // namespace

int Laske_Kilpailijan_Sija(int karsina) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || !Sarja_Kelpaa(k->ClassID) || k->ClassID < 1) return 0;
  const int sarja = k->ClassID;
  const Sarja& s = sarjat[sarja];
  if (k->Flags & TILA_RAL) return s.Athletes;
  if (Odottaa_Tulosta(karsina)) return 0;
  if (Pakotettu(*k)) return k->Rank;
  if (s.BestSeqFields_First == JARJESTYSKENTTA_PISTEET) return Edella_Pisteilla(sarja, karsina, *k, false, k->Points);
  if (s.BestSeqFields_First == 114) return Edella_Pisteilla(sarja, karsina, *k, true, k->Rounds);
  if (k->Totaltime < 1) return 0;
  const bool virtuaalinen = Sarjan_Tyyppi(s) == SARJATYYPPI_VIRTUAALI;
  const int yla = std::min<int>(Kilpailijoita_Varattu(), Maximi);
  int edella = 0;
  for (int i = 0; i < yla; ++i) {
    const Kilpailija* t = kilpailijat[i];
    if (t == nullptr || i == karsina || !Jasen(sarja, virtuaalinen, i, *t)) continue;
    if (t->Flags & (TILA_EI_LOPPUTULOSTA | TILA_RAL | TILA_ULKOPUOLINEN)) continue;
    if (t->Totaltime >= 1 && t->Totaltime < k->Totaltime) ++edella;
  }
  return 1 + edella;
}

int Laske_Sija_Ajalla(std::int32_t tulos, int sarja) {
  if (kilpailijat == nullptr || sarja < 1 || !Sarja_Kelpaa(sarja)) return 1;
  const bool virtuaalinen = Sarjan_Tyyppi(sarjat[sarja]) == SARJATYYPPI_VIRTUAALI;
  const int yla = std::min<int>(Kilpailijoita_Varattu(), Maximi);
  int edella = 0;
  for (int i = 0; i < yla; ++i) {
    const Kilpailija* t = kilpailijat[i];
    if (t == nullptr || !Jasen(sarja, virtuaalinen, i, *t)) continue;
    if (t->Flags & (TILA_EI_LOPPUTULOSTA | TILA_RAL | TILA_ULKOPUOLINEN)) continue;
    if (t->Totaltime >= 1 && t->Totaltime < tulos) ++edella;
  }
  return 1 + edella;
}

int Laske_Sija_Nettoajalla(std::int32_t nettoaika, int sarja) {
  if (kilpailijat == nullptr || sarja < 1 || !Sarja_Kelpaa(sarja)) return 1;
  const int yla = std::min<int>(Kilpailijoita_Varattu(), Maximi);
  int edella = 0;
  for (int i = 0; i < yla; ++i) {
    const Kilpailija* t = kilpailijat[i];
    if (t == nullptr || t->ClassID != sarja) continue;
    if (t->Flags & (TILA_EI_LOPPUTULOSTA | TILA_ULKOPUOLINEN)) continue;
    if (t->Totaltime >= 1 && static_cast<std::int64_t>(t->Totaltime) - t->Penalty < nettoaika) ++edella;
  }
  return 1 + edella;
}

int Laske_Sija_Pisteilla(float pisteet, int sarja, int karsina) {
  if (kilpailijat == nullptr || sarja < 1 || !Sarja_Kelpaa(sarja)) return 1;
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  Kilpailija tyhja{};
  return Edella_Pisteilla(sarja, karsina, k != nullptr ? *k : tyhja, false, pisteet);
}
