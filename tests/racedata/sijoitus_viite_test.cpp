// The new ranking against the comparator-based ranking it replaced (kept
// here as the reference, word for word): thousands of random classes over
// every sort mode, status, tie and forced place give the same order, places
// and status words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <random>
#include <vector>

#include "racedata/kilpailija.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/sijoitus.h"
#include "racedata/tulostila.h"
#include "racedata/vertailut.h"
#include "results/tulokset.h"
#include "support/testikansio.h"

namespace viite {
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

// The list by place, the unplaced after the placed, equal places in list
// order (the order of the key-110 sort).
void Jarjesta_Sijoittain(std::int16_t* lista, int m) {
  sija_avaimet.resize(static_cast<std::size_t>(m));
  sijajarjestys.assign(lista, lista + m);
  for (int j = 0; j < m; ++j) {
    const int sija = kilpailijat[lista[j]]->Rank;
    const std::uint64_t avain = sija == 0 ? 0x10000u : static_cast<std::uint64_t>(sija + 0x8000);
    sija_avaimet[static_cast<std::size_t>(j)] = avain << 32 | static_cast<std::uint32_t>(j);
  }
  std::sort(sija_avaimet.begin(), sija_avaimet.end());
  for (int j = 0; j < m; ++j) {
    lista[j] = sijajarjestys[static_cast<std::size_t>(sija_avaimet[static_cast<std::size_t>(j)] & 0xFFFFFFFFu)];
  }
}

// Orders the list by the first key, ties by the second, ties by status.
void Jarjesta_Riveittain(std::int16_t* lista, int n, const Avain& ensin, const Avain& toiseksi) {
  rivit.resize(static_cast<std::size_t>(n));
  for (int j = 0; j < n; ++j) {
    const int s = lista[j];
    const Kilpailija& k = *kilpailijat[s];
    Rivi& r = rivit[static_cast<std::size_t>(j)];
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


void Viite_Aseta_Sijat(int sarja, std::int16_t* lista, int n);

int Viite_Jarjesta_Sarja(int sarja, std::int16_t* lista, int n) {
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
  if (m > 1) Jarjesta_Riveittain(lista, m, ensin, toiseksi);
  Viite_Aseta_Sijat(sarja, lista, n);
  return n;
}

void Viite_Aseta_Sijat(int sarja, std::int16_t* lista, int n) {
  if (lista == nullptr || n < 1 || !Sarja_Kelpaa(sarja)) return;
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
  Jarjesta_Tulosjarjestykseen(sarja, kierrokselta.data(), maara, 0);
  for (int j = 0; j < maara; ++j) kilpailijat[kierrokselta[static_cast<std::size_t>(j)]]->Rank =
      static_cast<std::int16_t>(seuraava + j);
  Jarjesta_Sijoittain(lista, m);
}
int Viite_Laske_Sarjan_Sijat(int sarja, std::int16_t* lista) {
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
  Viite_Jarjesta_Sarja(sarja, lista, maara);
  if (Kasittele_Sarja_Valmis(sarja, odottavat) & 1) sarjat[sarja].LiputA |= SARJA_A_VALMIS;
  else sarjat[sarja].LiputA &= ~SARJA_A_VALMIS;
  tilan_sarja = static_cast<std::int16_t>(sarja);
  tilan_odottavat = static_cast<std::int16_t>(odottavat);
  tilan_poissa = static_cast<std::int16_t>(poissa);
  return maara;
}
}  // namespace
}  // namespace viite

namespace {

constexpr int SARJA_KOKO = 40;

class Sijoitusviite : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    sarja_ = Tee_Testisarja("H21");
    ASSERT_GT(sarja_, 0);
  }
  void TearDown() override {
    tilan_sarja = 0;
    tilan_odottavat = 0;
    tilan_poissa = 0;
    Kisatesti::TearDown();
  }

  std::vector<Kilpailija> Tietueet() {
    std::vector<Kilpailija> t;
    for (int k : karsinat_) t.push_back(*kilpailijat[k]);
    return t;
  }
  void Palauta(const std::vector<Kilpailija>& t) {
    for (std::size_t i = 0; i < karsinat_.size(); ++i) *kilpailijat[karsinat_[i]] = t[i];
  }
  // The records' ranking fields as the test compares them.
  std::vector<std::uint32_t> Tilat() {
    std::vector<std::uint32_t> t;
    for (int k : karsinat_) {
      t.push_back(kilpailijat[k]->Flags);
      t.push_back(static_cast<std::uint16_t>(kilpailijat[k]->Rank));
    }
    return t;
  }

  // A class of n with values drawn from small sets: many ties, every status.
  void Arvo_Sarja(std::mt19937& arpa, int n) {
    static const int ensimmaiset[] = {105, 105, 105, 111, 114, 27, 97, 13, 17, 110, 112, 103, 29, 14, 21, 0, 99, 109, 23, 150};
    static const int toiset[] = {0, 97, 105, 111, 17, 110, 150, 151, 152, 99, 109, 21, 20, 112, 23, 200};
    static const std::uint32_t tilat[] = {0, 0, 0, 0, TILA_EI_LOPPUTULOSTA | TILA_DNS, TILA_EI_LOPPUTULOSTA | TILA_DSQ,
                                          TILA_DNF, TILA_DNS, TILA_NPS, TILA_LAP, TILA_CSP, TILA_RAL,
                                          TILA_RAL | TILA_EI_LOPPUTULOSTA, TILA_ULKOPUOLINEN, TILA_SIJOITUS_PAKOTETTU,
                                          TILA_YRITYKSET_TAYNNA, TILA_OMA_HAJONTA, TILA_LAP | TILA_SIJOITUS_PAKOTETTU,
                                          TILA_EI_LOPPUTULOSTA, TILA_EI_LOPPUTULOSTA | TILA_SIJOITUS_PAKOTETTU};
    Sarja& s = sarjat[sarja_];
    s.BestSeqFields_First = static_cast<std::uint8_t>(ensimmaiset[arpa() % std::size(ensimmaiset)]);
    s.BestSeqFields_Second = static_cast<std::uint8_t>(toiset[arpa() % std::size(toiset)]);
    s.LiputA &= ~(SARJA_A_SUUREMPI_PAREMPI | SARJA_A_LASKEVA_TASASIJOITUS);
    if (arpa() % 2) s.LiputA |= SARJA_A_SUUREMPI_PAREMPI;
    if (arpa() % 2) s.LiputA |= SARJA_A_LASKEVA_TASASIJOITUS;
    s.LiputB &= ~(SARJA_B_SUMMAUS_MASKI | SARJA_B_TYYPPI_MASKI);
    if (arpa() % 5 == 0) s.LiputB |= static_cast<std::uint32_t>(SUMMAUS_OSATULOKSET) << SARJA_B_SUMMAUS_SIIRTO;
    if (arpa() % 5 == 0) s.LiputB |= SARJATYYPPI_KOKONAISTULOS;
    s.Teamsize = static_cast<std::uint8_t>(arpa() % 3);
    static const float pisteet[] = {0.0f, -0.0f, 1.5f, 1.5f, 2.0f, -3.0f, 100.0f};
    while (static_cast<int>(karsinat_.size()) < SARJA_KOKO) {
      const int k = Lisaa_Kilpailija(sarja_, static_cast<int>(karsinat_.size()) + 1, "Testi", 0);
      ASSERT_GE(k, 0);
      karsinat_.push_back(k);
    }
    for (int i = 0; i < n; ++i) {
      Kilpailija& r = *kilpailijat[karsinat_[static_cast<std::size_t>(i)]];
      r.Bib = static_cast<std::int16_t>(1 + arpa() % 30);
      const std::int32_t tulos = static_cast<std::int32_t>(arpa() % 6) * 1000 - (arpa() % 8 == 0 ? 2000 : 0);
      r.Totaltime = arpa() % 7 == 0 ? 0 : tulos + (arpa() % 10 == 0 ? 1 : 0);
      r.Points = pisteet[arpa() % std::size(pisteet)];
      r.Timepoints = pisteet[arpa() % std::size(pisteet)];
      r.Fispoints = pisteet[arpa() % std::size(pisteet)];
      r.Racepoints = pisteet[arpa() % std::size(pisteet)];
      r.Rounds = static_cast<std::uint16_t>(arpa() % 3);
      r.Parts = static_cast<std::uint16_t>(arpa() % 3);
      r.Statresult = static_cast<std::int32_t>(arpa() % 3) - 1;
      r.Starttime = static_cast<std::uint32_t>(arpa() % 3) * 1000u;
      r.Finishtime = r.Starttime + static_cast<std::uint32_t>(arpa() % 3) * 500u;
      r.Yearofbirth = static_cast<std::uint16_t>(1990 + arpa() % 2);
      r.Dayofbirth = static_cast<std::uint8_t>(arpa() % 2);
      r.Flags = tilat[arpa() % std::size(tilat)];
      if (arpa() % 6 == 0) r.Flags |= TILA_SIJOITUS_PAKOTETTU;
      r.Rank = static_cast<std::int16_t>(arpa() % 4 == 0 ? 0 : arpa() % 5);
      r.Name[0] = static_cast<char>('A' + arpa() % 3);
    }
  }

  // A case of a table: the class gets its keys, each row becomes a record
  // (written by `tayta`), the list is ordered and the bibs and places along
  // the order are checked; the records then leave the class.
  template <class Tapaus, class Tayta>
  void Aja_Taulukkotapaus(const Tapaus& t, Tayta tayta) {
    Sarja& s = sarjat[sarja_];
    s.BestSeqFields_First = static_cast<std::uint8_t>(t.ensin);
    s.BestSeqFields_Second = static_cast<std::uint8_t>(t.toiseksi);
    s.LiputA = (s.LiputA & ~(SARJA_A_SUUREMPI_PAREMPI | SARJA_A_LASKEVA_TASASIJOITUS)) | t.liputA;
    std::vector<std::int16_t> lista;
    for (const auto& r : t.rivit) {
      const int k = Lisaa_Kilpailija(sarja_, r.numero, "Testi", 0);
      ASSERT_GE(k, 0);
      Kilpailija& c = *kilpailijat[k];
      c.Bib = static_cast<std::int16_t>(r.numero);
      tayta(r, c);
      lista.push_back(static_cast<std::int16_t>(k));
    }
    const int n = static_cast<int>(lista.size());
    lista.push_back(-1);
    Jarjesta_Sarja(sarja_, lista.data(), n);
    std::vector<int> numerot, sijat;
    for (int j = 0; j < n; ++j) {
      numerot.push_back(kilpailijat[lista[static_cast<std::size_t>(j)]]->Bib);
      sijat.push_back(kilpailijat[lista[static_cast<std::size_t>(j)]]->Rank);
    }
    EXPECT_EQ(numerot, t.numerot) << t.nimi;
    EXPECT_EQ(sijat, t.sijat) << t.nimi;
    for (std::int16_t k : lista) {
      if (k >= 0) kilpailijat[k]->ClassID = 0;  // out of the next case's class
    }
  }

  int sarja_ = 0;
  std::vector<int> karsinat_;
};

// A case of a table of rows: the keys, the rows, the order and places expected.
template <class Rivi>
struct Taulukkotapaus {
  const char* nimi;
  int ensin, toiseksi;
  std::uint32_t liputA;
  std::vector<Rivi> rivit;
  std::vector<int> numerot;  // the order expected
  std::vector<int> sijat;    // along that order
};

}  // namespace

TEST_F(Sijoitusviite, JarjestysSijatJaTilatKuinVertailijoilla) {
  std::mt19937 arpa(20261216);
  for (int kierros = 0; kierros < 3000; ++kierros) {
    const int n = 1 + static_cast<int>(arpa() % SARJA_KOKO);
    Arvo_Sarja(arpa, n);
    ASSERT_FALSE(HasFatalFailure());
    std::vector<std::int16_t> lista;
    for (int i = 0; i < n; ++i) lista.push_back(static_cast<std::int16_t>(karsinat_[static_cast<std::size_t>(i)]));
    std::shuffle(lista.begin(), lista.end(), arpa);
    const int pituus = static_cast<int>(lista.size());
    lista.push_back(-1);
    const std::vector<Kilpailija> alku = Tietueet();
    std::vector<std::int16_t> odotettu = lista;
    viite::Viite_Jarjesta_Sarja(sarja_, odotettu.data(), pituus);
    const std::vector<std::uint32_t> odotetut_tilat = Tilat();
    Palauta(alku);
    std::vector<std::int16_t> saatu = lista;
    EXPECT_EQ(Jarjesta_Sarja(sarja_, saatu.data(), pituus), pituus);
    const Sarja& s = sarjat[sarja_];
    ASSERT_EQ(saatu, odotettu) << "kierros " << kierros << " avaimet " << int(s.BestSeqFields_First) << "/"
                               << int(s.BestSeqFields_Second) << " liput " << static_cast<unsigned>(s.LiputA);
    ASSERT_EQ(Tilat(), odotetut_tilat) << "kierros " << kierros << " avaimet " << int(s.BestSeqFields_First) << "/"
                                       << int(s.BestSeqFields_Second);

    // Places along a list ordered elsewhere.
    Palauta(alku);
    std::vector<std::int16_t> annettu = lista;
    viite::Viite_Aseta_Sijat(sarja_, annettu.data(), pituus);
    const std::vector<std::uint32_t> viite_sijat = Tilat();
    const std::vector<std::int16_t> viite_lista = annettu;
    Palauta(alku);
    annettu = lista;
    Aseta_Sijat(sarja_, annettu.data(), pituus);
    ASSERT_EQ(annettu, viite_lista) << "kierros " << kierros;
    ASSERT_EQ(Tilat(), viite_sijat) << "kierros " << kierros;
  }
}

namespace {

struct Sijarivi {
  int numero;
  std::int32_t tulos;
  float pisteet;
  std::uint32_t liput;
  std::int16_t sija;
};

using Sijatapaus = Taulukkotapaus<Sijarivi>;

}  // namespace

TEST_F(Sijoitusviite, TasatuloksetJaTilatTaulukosta) {
  const std::vector<Sijatapaus> tapaukset = {
      // A stopped one without its no-result bit sorts among the results
      // (the larger status first) and is then marked without a result.
      {"keskeyttanyt", 105, 0, 0,
       {{1, 3000, 0, 0, 0}, {2, 2000, 0, 0, 0}, {3, 2000, 0, TILA_DNF, 0}},
       {3, 2, 1}, {0, 1, 2}},
      // A forced place shared by the tie after it; the next one skips.
      {"pakotettu", 105, 0, 0,
       {{1, 10, 0, 0, 0}, {2, 20, 0, TILA_SIJOITUS_PAKOTETTU, 1}, {3, 20, 0, 0, 0}, {4, 30, 0, 0, 0}},
       {1, 2, 3, 4}, {1, 1, 1, 4}},
      // Placed last and lapped after the placed, outside and waiting unplaced.
      {"viimeiseksi", 105, 0, 0,
       {{1, 0, 0, 0, 0}, {2, 500, 0, TILA_RAL, 0}, {3, 100, 0, 0, 0}, {4, 200, 0, TILA_LAP, 0},
        {5, 100, 0, TILA_ULKOPUOLINEN, 0}},
       {3, 4, 2, 5, 1}, {1, 2, 2, 0, 0}},
      // Points, larger better; equal points share without a second key.
      {"pisteet", 111, 0, SARJA_A_SUUREMPI_PAREMPI,
       {{1, 0, 5, 0, 0}, {2, 0, 7, 0, 0}, {3, 0, 5, 0, 0}, {4, 0, 0, 0, 0}},
       {2, 1, 3, 4}, {1, 2, 2, 0}},
      // The bib, descending, parts the equal points.
      {"pisteet ja numero", 111, 97, SARJA_A_SUUREMPI_PAREMPI | SARJA_A_LASKEVA_TASASIJOITUS,
       {{1, 0, 5, 0, 0}, {2, 0, 7, 0, 0}, {3, 0, 5, 0, 0}, {4, 0, 0, 0, 0}},
       {2, 3, 1, 4}, {1, 2, 3, 0}},
  };
  for (const Sijatapaus& t : tapaukset) {
    Aja_Taulukkotapaus(t, [](const Sijarivi& r, Kilpailija& c) {
      c.Totaltime = r.tulos;
      c.Points = r.pisteet;
      c.Flags = r.liput;
      c.Rank = r.sija;
    });
    ASSERT_FALSE(HasFatalFailure());
  }
}

namespace {

// What a ranking leaves behind: every record's place and status word, the
// class record and the class status.
struct Jalki {
  std::vector<std::uint32_t> tietueet;
  std::vector<unsigned char> luokka;
  int sarja, odottavat, poissa;
  bool operator==(const Jalki&) const = default;
};

class Sijoitusmuutokset : public Sijoitusviite {
 protected:
  Jalki Jaljet() {
    Jalki j;
    j.tietueet = Tilat();
    const unsigned char* p = reinterpret_cast<const unsigned char*>(&sarjat[sarja_]);
    j.luokka.assign(p, p + sizeof(Sarja));
    j.sarja = tilan_sarja;
    j.odottavat = tilan_odottavat;
    j.poissa = tilan_poissa;
    return j;
  }
  // The keys of the class (0: the test's own) drawn, a few of them such
  // that no order is kept.
  void Arvo_Luokka(std::mt19937& arpa, int sarja = 0) {
    static const int ensimmaiset[] = {105, 105, 105, 111, 27, 97, 114, 13, 110};
    static const int toiset[] = {0, 0, 97, 105, 111, 21, 152, 99};
    Sarja& s = sarjat[sarja == 0 ? sarja_ : sarja];
    s.BestSeqFields_First = static_cast<std::uint8_t>(ensimmaiset[arpa() % std::size(ensimmaiset)]);
    s.BestSeqFields_Second = static_cast<std::uint8_t>(toiset[arpa() % std::size(toiset)]);
    s.LiputA &= ~(SARJA_A_SUUREMPI_PAREMPI | SARJA_A_LASKEVA_TASASIJOITUS | SARJA_A_AJAN_MUKAAN_SIJOITUS | SARJA_A_VALMIS);
    if (arpa() % 3 == 0) s.LiputA |= SARJA_A_SUUREMPI_PAREMPI;
    if (arpa() % 3 == 0) s.LiputA |= SARJA_A_LASKEVA_TASASIJOITUS;
    s.LiputB &= ~(SARJA_B_SUMMAUS_MASKI | SARJA_B_TYYPPI_MASKI);
    if (arpa() % 8 == 0) s.LiputB |= static_cast<std::uint32_t>(SUMMAUS_OSATULOKSET) << SARJA_B_SUMMAUS_SIIRTO;
    if (arpa() % 12 == 0) s.LiputB |= SARJATYYPPI_KOKONAISTULOS;
    s.Teamsize = static_cast<std::uint8_t>(arpa() % 2);
  }
  // The class ordered by one key, ascending, a plain class.
  void Yksi_Avain(int ensin) {
    Sarja& s = sarjat[sarja_];
    s.BestSeqFields_First = static_cast<std::uint8_t>(ensin);
    s.BestSeqFields_Second = 0;
    s.LiputA &= ~(SARJA_A_SUUREMPI_PAREMPI | SARJA_A_LASKEVA_TASASIJOITUS | SARJA_A_AJAN_MUKAAN_SIJOITUS);
    s.LiputB &= ~(SARJA_B_SUMMAUS_MASKI | SARJA_B_TYYPPI_MASKI);
  }
  // A new result, status or forced place for the competitor.
  void Muuta(std::mt19937& arpa, Kilpailija& r) {
    static const std::uint32_t tilat[] = {0, 0, 0, 0, 0, 0, TILA_EI_LOPPUTULOSTA | TILA_DNS, TILA_DNF, TILA_DSQ,
                                          TILA_ULKOPUOLINEN, TILA_SIJOITUS_PAKOTETTU, TILA_CSP, TILA_YRITYKSET_TAYNNA,
                                          TILA_EI_LOPPUTULOSTA, TILA_LAP, TILA_RAL};
    static const float pisteet[] = {0.0f, 1.5f, 2.0f, 7.0f};
    switch (arpa() % 4) {
      case 0:
        r.Flags = tilat[arpa() % std::size(tilat)];
        if (r.Flags & TILA_SIJOITUS_PAKOTETTU) r.Rank = static_cast<std::int16_t>(arpa() % 6);
        break;
      case 1:
        r.Points = pisteet[arpa() % std::size(pisteet)];
        [[fallthrough]];
      default:
        r.Totaltime = arpa() % 6 == 0 ? 0 : static_cast<std::int32_t>(1 + arpa() % 6) * 1000;
        if (!(r.Flags & TILA_SIJOITUS_PAKOTETTU)) r.Rank = 0;
        break;
    }
    r.Parts = static_cast<std::uint16_t>(arpa() % 2);
    r.Rounds = static_cast<std::uint16_t>(arpa() % 3);
  }
};

}  // namespace

TEST_F(Sijoitusmuutokset, MuutosKerrallaanKuinKokoSarjanSijoitus) {
  std::mt19937 arpa(571);
  for (int sarjan_kierros = 0; sarjan_kierros < 150; ++sarjan_kierros) {
    Arvo_Luokka(arpa);
    const int n = 2 + static_cast<int>(arpa() % (SARJA_KOKO - 1));
    Arvo_Sarja(arpa, SARJA_KOKO);  // values; the keys are drawn again below
    ASSERT_FALSE(HasFatalFailure());
    Arvo_Luokka(arpa);
    for (int i = 0; i < SARJA_KOKO; ++i) {
      Kilpailija& r = *kilpailijat[karsinat_[static_cast<std::size_t>(i)]];
      r.ClassID = static_cast<std::int16_t>(i < n ? sarja_ : 0);
      r.Flags &= ~(TILA_LAP | TILA_RAL);
      if (arpa() % 4 == 0) r.Flags = 0, r.Totaltime = 0;  // waiting ones keep the class open
    }
    for (int askel = 0; askel < 40; ++askel) {
      const int k = karsinat_[arpa() % static_cast<std::size_t>(n)];
      Muuta(arpa, *kilpailijat[k]);
      const unsigned tapa = arpa() % 10;
      if (tapa < 6) {
        Merkitse_Kilpailija_Muutetuksi(k);
      } else if (tapa == 6) {
        // Someone else changed too, with the counter raised.
        const int toinen = karsinat_[arpa() % static_cast<std::size_t>(n)];
        Muuta(arpa, *kilpailijat[toinen]);
        ++muutoslaskuri;
      } else if (tapa == 7) {
        Merkitse_Kilpailija_Muutetuksi(karsinat_[arpa() % static_cast<std::size_t>(n)]);
      } else if (tapa == 8) {
        // A ranking elsewhere writes places into this class's records.
        std::vector<std::int16_t> muu = {static_cast<std::int16_t>(karsinat_[0]), -1};
        Aseta_Sijat(sarja_, muu.data(), 1);
      }
      const std::vector<Kilpailija> ennen = Tietueet();
      const Sarja luokka = sarjat[sarja_];
      viite::Viite_Laske_Sarjan_Sijat(sarja_, nullptr);
      const Jalki odotettu = Jaljet();
      Palauta(ennen);
      sarjat[sarja_] = luokka;
      Paivita_Sarjan_Sijat(sarja_, k);
      ASSERT_TRUE(Jaljet() == odotettu) << "sarja " << sarjan_kierros << " askel " << askel << " avaimet "
                                        << int(sarjat[sarja_].BestSeqFields_First) << "/"
                                        << int(sarjat[sarja_].BestSeqFields_Second);
    }
  }
}

namespace {

// A record written without the change counter rising, then another
// competitor's accepted time: the places are those of the whole class.
struct Ohimuutos {
  const char* nimi;
  int numero;             // whose record is written
  std::int32_t tulos;     // its new result
  std::uint32_t liput;    // its new status
  std::int16_t sija;      // its new place field
  std::vector<int> sijat;  // bibs 1..6 after bib 5 finishes in 2500
  int ensin = 105;          // the class's first key
  std::uint32_t lahto = 0;  // its new start, when not 0
};

}  // namespace

TEST_F(Sijoitusmuutokset, LaskuriaNostamatonKirjoitusEiJataVanhaaJarjestysta) {
  const std::vector<Ohimuutos> tapaukset = {
      {"tulos parani", 4, 500, 0, 4, {2, 3, 5, 1, 4, 0}},
      {"odottava sai tuloksen", 6, 1500, 0, 0, {1, 3, 5, 6, 4, 2}},
      {"hylatty", 2, 2000, TILA_DSQ | TILA_EI_LOPPUTULOSTA, 2, {1, 0, 3, 4, 2, 0}},
      {"pakotettu sija", 3, 3000, TILA_SIJOITUS_PAKOTETTU, 1, {1, 2, 1, 2, 3, 0}},
      // Out of the class its record keeps the place it had.
      {"luokasta pois", 1, 1000, 0, 1, {1, 1, 3, 4, 2, 0}},
      // Ordered by start: bib 4 moved to the front, its result and place as they were.
      {"lahtoaika avaimena", 4, 4000, 0, 4, {2, 3, 4, 1, 5, 0}, 103, 500},
  };
  for (const Ohimuutos& t : tapaukset) {
    Yksi_Avain(t.ensin);
    // Bibs 1..4 in 1000..4000, 5 and 6 waiting, 7 waiting too (keeps the class open).
    std::vector<int> karsinat;
    for (int numero = 1; numero <= 7; ++numero) {
      const int k = Lisaa_Kilpailija(sarja_, numero, "Testi", 0);
      ASSERT_GE(k, 0);
      Kilpailija& c = *kilpailijat[k];
      c.Bib = static_cast<std::int16_t>(numero);
      c.Totaltime = numero <= 4 ? numero * 1000 : 0;
      c.Starttime = static_cast<std::uint32_t>(numero) * 1000u;
      c.Flags = 0;
      c.Rank = 0;
      karsinat.push_back(k);
    }
    const int viides = karsinat[4];
    Paivita_Sarjan_Sijat(sarja_, karsinat[0]);  // ranks whole and keeps the order
    Paivita_Sarjan_Sijat(sarja_, karsinat[0]);  // nothing changed: the kept order
    ASSERT_EQ(kilpailijat[karsinat[3]]->Rank, 4) << t.nimi;

    Kilpailija& muutettu = *kilpailijat[karsinat[static_cast<std::size_t>(t.numero) - 1]];
    muutettu.Totaltime = t.tulos;
    muutettu.Flags = t.liput;
    muutettu.Rank = t.sija;
    if (t.lahto != 0) muutettu.Starttime = t.lahto;
    if (std::string(t.nimi) == "luokasta pois") muutettu.ClassID = 0;

    kilpailijat[viides]->Totaltime = 2500;
    Merkitse_Kilpailija_Muutetuksi(viides);
    std::vector<Kilpailija> ennen;
    for (int k : karsinat) ennen.push_back(*kilpailijat[k]);
    viite::Viite_Laske_Sarjan_Sijat(sarja_, nullptr);
    std::vector<int> viite_sijat;
    for (int j = 0; j < 6; ++j) viite_sijat.push_back(kilpailijat[karsinat[static_cast<std::size_t>(j)]]->Rank);
    for (std::size_t j = 0; j < karsinat.size(); ++j) *kilpailijat[karsinat[j]] = ennen[j];
    Paivita_Sarjan_Sijat(sarja_, viides);
    std::vector<int> sijat;
    for (int j = 0; j < 6; ++j) sijat.push_back(kilpailijat[karsinat[static_cast<std::size_t>(j)]]->Rank);
    EXPECT_EQ(sijat, t.sijat) << t.nimi;
    EXPECT_EQ(viite_sijat, t.sijat) << t.nimi;
    for (int k : karsinat) kilpailijat[k]->ClassID = 0;  // out of the next case's class
  }
}

namespace {

// Values at the edges of the words the keys are packed into.
struct Reunarivi {
  int numero;
  std::uint32_t lahto, maali;
  std::int32_t tulos, tilasto;
  float aikapisteet;
  std::int16_t sija;
};

using Reunatapaus = Taulukkotapaus<Reunarivi>;

}  // namespace

TEST_F(Sijoitusviite, AvainsanojenReunaarvotTaulukosta) {
  constexpr std::uint32_t YLIN = 4294967295u;
  constexpr float SUURIN = 3.4e38f;
  const std::vector<Reunatapaus> tapaukset = {
      // The whole unsigned range of a start, largest first.
      {"lahto laskevana", 103, 0, SARJA_A_SUUREMPI_PAREMPI,
       {{1, 0, 0, 1000, 0, 0, 0}, {2, YLIN, 0, 1000, 0, 0, 0}, {3, 2147483648u, 0, 1000, 0, 0, 0},
        {4, 2147483647u, 0, 1000, 0, 0, 0}, {5, 1, 0, 1000, 0, 0, 0}},
       {2, 3, 4, 5, 1}, {1, 2, 3, 4, 5}},
      // 32 + 32 bits and the status: more than one word. The starts differ
      // only in their top bits, the times span the whole signed range.
      {"yli sanan", 103, 112, 0,
       {{1, 0xFF000000u, 0x7F000000u, 1000, 0, 0, 0}, {2, 0, 0x7FFFFFFFu, 1000, 0, 0, 0},
        {3, 0xFF000000u, 0xFF000000u, 1000, 0, 0, 0}, {4, 0, 5, 1000, 0, 0, 0},
        {5, 0xFF000000u, 0xFEFFFFFFu, 1000, 0, 0, 0}},
       {4, 2, 1, 5, 3}, {1, 2, 3, 4, 5}},
      // 32 + 24 bits and the status: exactly one word; equal keys share.
      {"sanan verran", 103, 21, 0,
       {{1, 0x80000000u, 0, 1000, 0, 0, 0}, {2, 0, 0, 1000, 16777215, 0, 0}, {3, 0, 0, 1000, 0, 0, 0},
        {4, 0x80000000u, 0, 1000, 16777215, 0, 0}, {5, 0, 0, 1000, 16777215, 0, 0}},
       {3, 2, 5, 1, 4}, {1, 2, 2, 4, 5}},
      // The same with a second key one bit wider: two words, the same order.
      {"bitin yli", 103, 21, 0,
       {{1, 0x80000000u, 0, 1000, 0, 0, 0}, {2, 0, 0, 1000, 33554431, 0, 0}, {3, 0, 0, 1000, 0, 0, 0},
        {4, 0x80000000u, 0, 1000, 33554431, 0, 0}, {5, 0, 0, 1000, 33554431, 0, 0}},
       {3, 2, 5, 1, 4}, {1, 2, 2, 4, 5}},
      // Negative whole numbers, both directions.
      {"tilasto nousevana", 21, 0, 0,
       {{1, 0, 0, 1000, -2147483647 - 1, 0, 0}, {2, 0, 0, 1000, 2147483647, 0, 0}, {3, 0, 0, 1000, -1, 0, 0},
        {4, 0, 0, 1000, 0, 0, 0}},
       {1, 3, 4, 2}, {1, 2, 3, 4}},
      {"tilasto laskevana", 21, 0, SARJA_A_SUUREMPI_PAREMPI,
       {{1, 0, 0, 1000, -2147483647 - 1, 0, 0}, {2, 0, 0, 1000, 2147483647, 0, 0}, {3, 0, 0, 1000, -1, 0, 0},
        {4, 0, 0, 1000, 0, 0, 0}},
       {2, 4, 3, 1}, {1, 2, 3, 4}},
      // Floats: -0 equals 0, the smallest above zero, the largest.
      {"pisteet nousevina", 17, 0, 0,
       {{1, 0, 0, 1000, 0, SUURIN, 0}, {2, 0, 0, 1000, 0, -0.0f, 0}, {3, 0, 0, 1000, 0, 1e-45f, 0},
        {4, 0, 0, 1000, 0, -SUURIN, 0}, {5, 0, 0, 1000, 0, 0.0f, 0}, {6, 0, 0, 1000, 0, -1.5f, 0}},
       {4, 6, 2, 5, 3, 1}, {1, 2, 3, 3, 5, 6}},
      {"pisteet laskevina", 17, 0, SARJA_A_SUUREMPI_PAREMPI,
       {{1, 0, 0, 1000, 0, SUURIN, 0}, {2, 0, 0, 1000, 0, -0.0f, 0}, {3, 0, 0, 1000, 0, 1e-45f, 0},
        {4, 0, 0, 1000, 0, -SUURIN, 0}, {5, 0, 0, 1000, 0, 0.0f, 0}, {6, 0, 0, 1000, 0, -1.5f, 0}},
       {1, 3, 2, 5, 6, 4}, {1, 2, 3, 3, 5, 6}},
      // The largest result first; those without one after in list order either way.
      {"tulos laskevana", 105, 0, SARJA_A_SUUREMPI_PAREMPI,
       {{1, 0, 0, 1, 0, 0, 0}, {2, 0, 0, 2147483647, 0, 0, 0}, {3, 0, 0, 0, 0, 0, 0}, {4, 0, 0, -5, 0, 0, 0},
        {5, 0, 0, 1000, 0, 0, 0}},
       {2, 5, 1, 3, 4}, {1, 2, 3, 0, 0}},
  };
  for (const Reunatapaus& t : tapaukset) {
    Aja_Taulukkotapaus(t, [](const Reunarivi& r, Kilpailija& c) {
      c.Starttime = r.lahto;
      c.Finishtime = r.maali;
      c.Totaltime = r.tulos;
      c.Statresult = r.tilasto;
      c.Timepoints = r.aikapisteet;
      c.Points = 0;
      c.Flags = 0;
      c.Rank = r.sija;
    });
    ASSERT_FALSE(HasFatalFailure());
  }
}

namespace {

constexpr int SARJOJA = 3;
constexpr int JOUKKO = 60;

// Three classes whose accepted times come in turns: each class's kept order
// must survive what happens in the others and notice what happens to itself.
class Vuorottelevat : public Sijoitusmuutokset {
 protected:
  void SetUp() override {
    Sijoitusmuutokset::SetUp();
    luokat_[0] = sarja_;
    luokat_[1] = Tee_Testisarja("D21");
    luokat_[2] = Tee_Testisarja("H40");
    ASSERT_GT(luokat_[2], luokat_[1]);
    for (int i = 0; i < JOUKKO; ++i) {
      const int k = Lisaa_Kilpailija(luokat_[i % SARJOJA], i + 1, "Testi", 0);
      ASSERT_GE(k, 0);
      joukko_.push_back(k);
    }
  }

  // Every record's class, status and place, the classes' records and the
  // class status after a ranking.
  std::vector<std::uint32_t> Kaikki_Jaljet() {
    std::vector<std::uint32_t> t;
    for (int k : joukko_) {
      t.push_back(static_cast<std::uint16_t>(kilpailijat[k]->ClassID));
      t.push_back(kilpailijat[k]->Flags);
      t.push_back(static_cast<std::uint16_t>(kilpailijat[k]->Rank));
    }
    for (int c : luokat_) {
      const unsigned char* p = reinterpret_cast<const unsigned char*>(&sarjat[c]);
      t.insert(t.end(), p, p + sizeof(Sarja));
    }
    t.push_back(static_cast<std::uint16_t>(tilan_sarja));
    t.push_back(static_cast<std::uint16_t>(tilan_odottavat));
    t.push_back(static_cast<std::uint16_t>(tilan_poissa));
    return t;
  }

  struct Tila {
    std::vector<Kilpailija> tietueet;
    std::vector<Sarja> luokat;
    std::int16_t sarja, odottavat, poissa;
  };
  Tila Talteen() {
    Tila t;
    for (int k : joukko_) t.tietueet.push_back(*kilpailijat[k]);
    for (int c : luokat_) t.luokat.push_back(sarjat[c]);
    t.sarja = tilan_sarja;
    t.odottavat = tilan_odottavat;
    t.poissa = tilan_poissa;
    return t;
  }
  void Palauta_Tila(const Tila& t) {
    for (std::size_t i = 0; i < joukko_.size(); ++i) *kilpailijat[joukko_[i]] = t.tietueet[i];
    for (int i = 0; i < SARJOJA; ++i) sarjat[luokat_[i]] = t.luokat[static_cast<std::size_t>(i)];
    tilan_sarja = t.sarja;
    tilan_odottavat = t.odottavat;
    tilan_poissa = t.poissa;
  }

  // A random member of the pool.
  int Joku(std::mt19937& arpa) { return joukko_[arpa() % joukko_.size()]; }

  // A random member of the pool changed as an accepted time changes it, and
  // marked; its slot.
  int Muuta_Jotakuta(std::mt19937& arpa) {
    const int k = Joku(arpa);
    Kilpailija& r = *kilpailijat[k];
    Muuta(arpa, r);
    if (arpa() % 3 != 0) r.Flags &= ~(TILA_LAP | TILA_RAL);
    Merkitse_Kilpailija_Muutetuksi(k);
    return k;
  }

  // The competitor's class re-ranked after its change leaves what `kokonaan`
  // leaves ranking the class whole from the same records; `nopeita` counts
  // the re-rankings that used a kept order.
  ::testing::AssertionResult Kuin_Kokonaan(int sarja, int k, int (*kokonaan)(int, std::int16_t*), long long& nopeita) {
    const Tila ennen = Talteen();
    kokonaan(sarja, nullptr);
    const std::vector<std::uint32_t> odotettu = Kaikki_Jaljet();
    Palauta_Tila(ennen);
    const std::uint64_t kokonaisia = Sarjoja_Sijoitettu_Kokonaan();
    Paivita_Sarjan_Sijat(sarja, k);
    nopeita += Sarjoja_Sijoitettu_Kokonaan() == kokonaisia;
    if (Kaikki_Jaljet() == odotettu) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "sarja " << sarja << " avaimet " << int(sarjat[sarja].BestSeqFields_First)
                                         << "/" << int(sarjat[sarja].BestSeqFields_Second);
  }

  int luokat_[SARJOJA] = {};
  std::vector<int> joukko_;
};

}  // namespace

TEST_F(Vuorottelevat, VuorottelevatMuutoksetKuinKokoSarjanSijoitus) {
  std::mt19937 arpa(5702);
  long long nopeita = 0, askelia = 0;
  for (int kierros = 0; kierros < 60; ++kierros) {
    for (int c : luokat_) Arvo_Luokka(arpa, c);
    for (int k : joukko_) {
      Kilpailija& r = *kilpailijat[k];
      r.ClassID = static_cast<std::int16_t>(arpa() % 8 == 0 ? 0 : luokat_[arpa() % SARJOJA]);
      r.Bib = static_cast<std::int16_t>(1 + arpa() % 20);
      r.Starttime = static_cast<std::uint32_t>(arpa() % 3) * 1000u;
      r.Finishtime = r.Starttime + static_cast<std::uint32_t>(arpa() % 3) * 500u;
      r.Yearofbirth = static_cast<std::uint16_t>(1990 + arpa() % 2);
      r.Statresult = static_cast<std::int32_t>(arpa() % 3);
      r.Fispoints = static_cast<float>(arpa() % 3);
      r.Flags = 0;
      r.Rank = 0;
      r.Totaltime = arpa() % 4 == 0 ? 0 : static_cast<std::int32_t>(1 + arpa() % 6) * 1000;
      r.Points = static_cast<float>(arpa() % 4);
      if (arpa() % 3 == 0) Muuta(arpa, r);
      r.Flags &= ~(TILA_LAP | TILA_RAL);
    }
    for (int askel = 0; askel < 60; ++askel) {
      const int k = Muuta_Jotakuta(arpa);
      const Kilpailija& r = *kilpailijat[k];
      switch (arpa() % 12) {
        case 0: {
          // Another record written without the counter rising.
          Kilpailija& toinen = *kilpailijat[Joku(arpa)];
          switch (arpa() % 5) {
            case 0: toinen.Totaltime += 1000; break;
            case 1: toinen.Flags ^= TILA_DSQ | TILA_EI_LOPPUTULOSTA; break;
            case 2: toinen.Rank = static_cast<std::int16_t>(arpa() % 5); break;
            case 3: toinen.Bib = static_cast<std::int16_t>(1 + arpa() % 20); break;
            default: toinen.Starttime += 1000; break;
          }
          break;
        }
        case 1: {
          // Another one changed, the counter raised without a mark.
          Muuta(arpa, *kilpailijat[Joku(arpa)]);
          ++muutoslaskuri;
          break;
        }
        case 2: {
          // Another one changed with its mark.
          const int toinen = Joku(arpa);
          Muuta(arpa, *kilpailijat[toinen]);
          Merkitse_Kilpailija_Muutetuksi(toinen);
          break;
        }
        case 3: {
          // One moves to another class, marked or counted.
          const int toinen = Joku(arpa);
          kilpailijat[toinen]->ClassID = static_cast<std::int16_t>(luokat_[arpa() % SARJOJA]);
          if (arpa() % 2) Merkitse_Kilpailija_Muutetuksi(toinen);
          else ++muutoslaskuri;
          break;
        }
        case 4: {
          // A ranking elsewhere writes places into some records.
          const int c = luokat_[arpa() % SARJOJA];
          std::vector<std::int16_t> lista = {static_cast<std::int16_t>(Joku(arpa)), static_cast<std::int16_t>(Joku(arpa)), -1};
          if (lista[0] == lista[1]) lista[1] = -1;
          Aseta_Sijat(c, lista.data(), lista[1] < 0 ? 1 : 2);
          break;
        }
        case 5: {
          // Another class ranked whole.
          Laske_Sarjan_Sijat(luokat_[arpa() % SARJOJA], nullptr);
          break;
        }
        case 6:
          if (arpa() % 4 == 0) Arvo_Luokka(arpa, luokat_[arpa() % SARJOJA]);
          break;
        default:
          break;
      }
      const int sarja = r.ClassID;
      if (sarja < 1) continue;
      ++askelia;
      ASSERT_TRUE(Kuin_Kokonaan(sarja, k, viite::Viite_Laske_Sarjan_Sijat, nopeita)) << "kierros " << kierros << " askel " << askel;
    }
  }
  // The kept orders were used, not only ranked whole each time.
  EXPECT_GT(nopeita, askelia / 10);
}

TEST_F(Vuorottelevat, VuorottelevatMaalitEivatSijoitaKokoSarjaa) {
  // Classes 1 and 2 by result; in each a third still on the course.
  std::vector<int> omat[2];
  for (std::size_t i = 0; i < joukko_.size(); ++i) {
    Kilpailija& r = *kilpailijat[joukko_[i]];
    if (r.ClassID == luokat_[2]) continue;
    const int j = r.ClassID == luokat_[0] ? 0 : 1;
    r.Totaltime = (i / 3) % 3 == 0 ? 0 : static_cast<std::int32_t>(1000 + (i * 7919) % 5000);
    omat[j].push_back(joukko_[i]);
  }
  Paivita_Sarjan_Sijat(luokat_[0], omat[0][1]);
  Paivita_Sarjan_Sijat(luokat_[1], omat[1][1]);
  const std::uint64_t alku = Sarjoja_Sijoitettu_Kokonaan();
  for (int i = 0; i < 12; ++i) {
    for (int j = 0; j < 2; ++j) {
      const int k = omat[j][static_cast<std::size_t>(1 + (i * 5) % 18)];
      kilpailijat[k]->Totaltime = 1500 + i * 300 + j;
      Merkitse_Kilpailija_Muutetuksi(k);
      Paivita_Sarjan_Sijat(luokat_[j], k);
    }
  }
  EXPECT_EQ(Sarjoja_Sijoitettu_Kokonaan() - alku, 0u);
  // The places are those of the whole class.
  for (int j = 0; j < 2; ++j) {
    const Tila nyt = Talteen();
    const std::vector<std::uint32_t> saatu = Kaikki_Jaljet();
    viite::Viite_Laske_Sarjan_Sijat(luokat_[j], nullptr);
    tilan_sarja = nyt.sarja;
    tilan_odottavat = nyt.odottavat;
    tilan_poissa = nyt.poissa;
    EXPECT_TRUE(Kaikki_Jaljet() == saatu) << "sarja " << j;
    Palauta_Tila(nyt);
  }

  // A newcomer, counted without a mark or marked: the class is ranked whole.
  const int tulija = omat[1][2];
  kilpailijat[tulija]->ClassID = static_cast<std::int16_t>(luokat_[0]);
  ++muutoslaskuri;
  kilpailijat[omat[0][1]]->Totaltime = 4321;
  Merkitse_Kilpailija_Muutetuksi(omat[0][1]);
  Paivita_Sarjan_Sijat(luokat_[0], omat[0][1]);
  EXPECT_EQ(Sarjoja_Sijoitettu_Kokonaan() - alku, 1u);
  const int toinen = omat[1][4];
  kilpailijat[toinen]->ClassID = static_cast<std::int16_t>(luokat_[0]);
  Merkitse_Kilpailija_Muutetuksi(toinen);
  kilpailijat[omat[0][2]]->Totaltime = 4322;
  Merkitse_Kilpailija_Muutetuksi(omat[0][2]);
  Paivita_Sarjan_Sijat(luokat_[0], omat[0][2]);
  EXPECT_EQ(Sarjoja_Sijoitettu_Kokonaan() - alku, 2u);
}

namespace {

// A field written without the change counter rising, for a class ordered by it.
struct Hiljainen_Kirjoitus {
  const char* nimi;
  int avain;                          // the class's first key
  void (*kirjoita)(Kilpailija&);      // the write
  unsigned kokonaan;                  // whole rankings expected after it
};

}  // namespace

TEST_F(Sijoitusmuutokset, HiljainenKirjoitusAvainkenttaanHuomataan) {
  const std::vector<Hiljainen_Kirjoitus> tapaukset = {
      {"ampuma 1", 2, [](Kilpailija& k) { k.FirControl += 1; }, 1},
      {"arvio 1a", 3, [](Kilpailija& k) { k.FirEstimate1 += 1; }, 1},
      {"arvio 1b", 4, [](Kilpailija& k) { k.FirEstimate2 += 1; }, 1},
      {"ammunta 1", 5, [](Kilpailija& k) { k.FirShooting += 1; }, 1},
      {"ampuma 2", 6, [](Kilpailija& k) { k.SecControl += 1; }, 1},
      {"arvio 2a", 7, [](Kilpailija& k) { k.SecEstimate1 += 1; }, 1},
      {"arvio 2b", 8, [](Kilpailija& k) { k.SecEstimate2 += 1; }, 1},
      {"ammunta 2", 9, [](Kilpailija& k) { k.SecShooting += 1; }, 1},
      {"fis-pisteet", 13, [](Kilpailija& k) { k.Fispoints += 1; }, 1},
      {"syntymavuosi", 14, [](Kilpailija& k) { k.Yearofbirth += 1; }, 1},
      {"syntymakuu", 14, [](Kilpailija& k) { k.Monthofbirth += 1; }, 1},
      {"syntymapaiva", 14, [](Kilpailija& k) { k.Dayofbirth += 1; }, 1},
      {"sukupuoli", 15, [](Kilpailija& k) { k.Gender += 1; }, 1},
      {"aikapisteet", 17, [](Kilpailija& k) { k.Timepoints += 1; }, 1},
      {"arviopisteet 1", 18, [](Kilpailija& k) { k.FirEstPoints += 1; }, 1},
      {"arviopisteet 2", 19, [](Kilpailija& k) { k.SecEstPoints += 1; }, 1},
      {"kisapisteet", 20, [](Kilpailija& k) { k.Racepoints += 1; }, 1},
      {"tilasto", 21, [](Kilpailija& k) { k.Statresult += 1; }, 1},
      {"rankipisteet", 22, [](Kilpailija& k) { k.Rankpoints += 1; }, 1},
      {"osat", 27, [](Kilpailija& k) { k.Parts += 1; }, 1},
      {"oma hajonta", 29, [](Kilpailija& k) { k.Flags ^= TILA_OMA_HAJONTA; }, 1},
      {"ennatys", 31, [](Kilpailija& k) { k.PersonBest += 1; }, 1},
      {"kisapaivat", 32, [](Kilpailija& k) { k.RaceDays += 1; }, 1},
      {"muutokset", 33, [](Kilpailija& k) { k.Changes += 1; }, 1},
      {"numero", 97, [](Kilpailija& k) { k.Bib += 1; }, 1},
      {"osuus", 100, [](Kilpailija& k) { k.Legno += 1; }, 1},
      {"lahto", 103, [](Kilpailija& k) { k.Starttime += 1; }, 1},
      {"maali", 104, [](Kilpailija& k) { k.Finishtime += 1; }, 1},
      {"hyvitys", 106, [](Kilpailija& k) { k.Penalty += 1; }, 1},
      {"joukkue", 107, [](Kilpailija& k) { k.TeamID += 1; }, 1},
      {"arvontapaikka", 108, [](Kilpailija& k) { k.Drawslot += 1; }, 1},
      {"pisteet", 111, [](Kilpailija& k) { k.Points += 1; }, 1},
      {"bruttoaika maali", 112, [](Kilpailija& k) { k.Finishtime += 1; }, 1},
      {"bruttoaika lahto", 112, [](Kilpailija& k) { k.Starttime += 1; }, 1},
      {"kierrokset", 114, [](Kilpailija& k) { k.Rounds += 1; }, 1},
      {"rata", 117, [](Kilpailija& k) { k.Lane += 1; }, 1},
      {"pari", 118, [](Kilpailija& k) { k.Pair += 1; }, 1},
      // The ranked fields whatever the keys.
      {"tulos", 105, [](Kilpailija& k) { k.Totaltime += 1; }, 1},
      {"tila", 105, [](Kilpailija& k) { k.Flags ^= TILA_CSP; }, 1},
      {"sija", 105, [](Kilpailija& k) { k.Rank += 1; }, 1},
      // A field that does not rank: the kept order stays.
      {"nimi", 105, [](Kilpailija& k) { k.Name[0] = 'X'; }, 0},
      {"tilasto tulosta jarjestettaessa", 105, [](Kilpailija& k) { k.Statresult += 1; }, 0},
  };
  for (const Hiljainen_Kirjoitus& t : tapaukset) {
    Yksi_Avain(t.avain);
    // Bibs 1..5 with results and points, 6 and 7 waiting.
    std::vector<int> karsinat;
    for (int numero = 1; numero <= 7; ++numero) {
      const int k = Lisaa_Kilpailija(sarja_, numero, "Testi", 0);
      ASSERT_GE(k, 0);
      Kilpailija& c = *kilpailijat[k];
      c.Totaltime = numero <= 5 ? numero * 1000 : 0;
      c.Points = numero <= 5 ? static_cast<float>(numero) : 0.0f;
      c.Rounds = numero <= 5 ? 1 : 0;
      c.Parts = numero <= 5 ? 1 : 0;
      karsinat.push_back(k);
    }
    Paivita_Sarjan_Sijat(sarja_, karsinat[0]);
    const std::uint64_t alku = Sarjoja_Sijoitettu_Kokonaan();
    // An accepted time with nothing else changed: the kept order.
    kilpailijat[karsinat[1]]->Totaltime = 2500;
    Merkitse_Kilpailija_Muutetuksi(karsinat[1]);
    Paivita_Sarjan_Sijat(sarja_, karsinat[1]);
    EXPECT_EQ(Sarjoja_Sijoitettu_Kokonaan() - alku, 0u) << t.nimi;

    t.kirjoita(*kilpailijat[karsinat[2]]);
    kilpailijat[karsinat[3]]->Totaltime = 3500;
    Merkitse_Kilpailija_Muutetuksi(karsinat[3]);
    Paivita_Sarjan_Sijat(sarja_, karsinat[3]);
    EXPECT_EQ(Sarjoja_Sijoitettu_Kokonaan() - alku, t.kokonaan) << t.nimi;
    for (int k : karsinat) kilpailijat[k]->ClassID = 0;  // out of the next case's class
  }
}

TEST_F(Vuorottelevat, TulijanMerkkiVanhojenMerkkienTakanaSijoittaaKokoSarjan) {
  // Class 1 by result, a third still on the course; the kept order is made.
  std::vector<int> omat, muut;
  for (std::size_t i = 0; i < joukko_.size(); ++i) {
    Kilpailija& r = *kilpailijat[joukko_[i]];
    if (r.ClassID == luokat_[0]) {
      r.Totaltime = (i / 3) % 3 == 0 ? 0 : static_cast<std::int32_t>(10000 + i * 100);
      omat.push_back(joukko_[i]);
    } else if (r.ClassID == luokat_[2]) {
      muut.push_back(joukko_[i]);
    }
  }
  ASSERT_GE(omat.size(), 4u);
  ASSERT_FALSE(muut.empty());
  Paivita_Sarjan_Sijat(luokat_[0], omat[1]);
  const std::uint64_t alku = Sarjoja_Sijoitettu_Kokonaan();

  // A newcomer with the best result, marked; then more marks of a competitor
  // of another class than the log holds; then an accepted time in class 1.
  const int tulija = muut[0];
  kilpailijat[tulija]->ClassID = static_cast<std::int16_t>(luokat_[0]);
  kilpailijat[tulija]->Totaltime = 500;
  Merkitse_Kilpailija_Muutetuksi(tulija);
  for (int i = 0; i < 1100; ++i) Merkitse_Kilpailija_Muutetuksi(muut[1]);
  kilpailijat[omat[1]]->Totaltime = 20000;
  Merkitse_Kilpailija_Muutetuksi(omat[1]);
  Paivita_Sarjan_Sijat(luokat_[0], omat[1]);

  EXPECT_EQ(Sarjoja_Sijoitettu_Kokonaan() - alku, 1u);
  EXPECT_EQ(kilpailijat[tulija]->Rank, 1);
}

TEST_F(Vuorottelevat, SatunnaisetTavutJaMerkitKuinKokoSarjanSijoitus) {
  // Every numeric key, the result and keys that compare nothing; between the
  // accepted times any byte of a record is written with or without the
  // counter, classes are edited and bursts of marks fill the log.
  static const int avaimet[] = {0,  2,  3,  4,  5,   6,   7,   8,   9,   13,  14,  15,  16,  17,
                                18, 19, 20, 21, 22,  23,  27,  29,  31,  32,  33,  97,  100, 103,
                                104, 105, 105, 105, 106, 107, 108, 111, 112, 114, 117, 118};
  std::mt19937 arpa(5703);
  long long nopeita = 0, askelia = 0;
  const auto tavu = [&](Kilpailija& r) {
    // Any byte but the class and the list head.
    unsigned char* b = reinterpret_cast<unsigned char*>(&r);
    std::size_t i;
    do {
      i = arpa() % offsetof(Kilpailija, Aikatietueet);
    } while (i == offsetof(Kilpailija, ClassID) || i == offsetof(Kilpailija, ClassID) + 1);
    b[i] = static_cast<unsigned char>(arpa() % 2 ? arpa() % 3 : arpa() % 256);
  };
  for (int kierros = 0; kierros < 30; ++kierros) {
    for (int c : luokat_) {
      Arvo_Luokka(arpa, c);
      sarjat[c].BestSeqFields_First = static_cast<std::uint8_t>(avaimet[arpa() % std::size(avaimet)]);
      sarjat[c].BestSeqFields_Second = static_cast<std::uint8_t>(avaimet[arpa() % std::size(avaimet)]);
    }
    for (int k : joukko_) {
      Kilpailija& r = *kilpailijat[k];
      unsigned char* b = reinterpret_cast<unsigned char*>(&r);
      for (std::size_t i = 0; i < offsetof(Kilpailija, Aikatietueet); ++i) b[i] = static_cast<unsigned char>(arpa() % 3);
      r.ClassID = static_cast<std::int16_t>(arpa() % 8 == 0 ? 0 : luokat_[arpa() % SARJOJA]);
      r.Flags = 0;
      r.Rank = 0;
      r.Totaltime = arpa() % 4 == 0 ? 0 : static_cast<std::int32_t>(1 + arpa() % 6) * 1000;
      r.Points = static_cast<float>(arpa() % 4);
      r.Fispoints = static_cast<float>(arpa() % 3);
      r.Timepoints = static_cast<float>(arpa() % 3);
      r.Rankpoints = static_cast<float>(arpa() % 3);
      if (arpa() % 3 == 0) Muuta(arpa, r);
      r.Flags &= ~(TILA_LAP | TILA_RAL);
    }
    for (int askel = 0; askel < 200; ++askel) {
      const int k = Muuta_Jotakuta(arpa);
      const Kilpailija& r = *kilpailijat[k];
      switch (arpa() % 14) {
        case 0:
        case 1:
          tavu(*kilpailijat[Joku(arpa)]);
          if (arpa() % 2) ++muutoslaskuri;
          break;
        case 2: {
          const int toinen = Joku(arpa);
          tavu(*kilpailijat[toinen]);
          Merkitse_Kilpailija_Muutetuksi(toinen);
          break;
        }
        case 3: {
          const int toinen = Joku(arpa);
          kilpailijat[toinen]->ClassID = static_cast<std::int16_t>(arpa() % 5 == 0 ? 0 : luokat_[arpa() % SARJOJA]);
          if (arpa() % 2) Merkitse_Kilpailija_Muutetuksi(toinen);
          else ++muutoslaskuri;
          break;
        }
        case 4: {
          std::vector<std::int16_t> lista = {static_cast<std::int16_t>(Joku(arpa)), -1};
          Aseta_Sijat(luokat_[arpa() % SARJOJA], lista.data(), 1);
          break;
        }
        case 5:
          Laske_Sarjan_Sijat(luokat_[arpa() % SARJOJA], nullptr);
          break;
        case 6: {
          Sarja& s = sarjat[luokat_[arpa() % SARJOJA]];
          if (arpa() % 2) s.BestSeqFields_Second = static_cast<std::uint8_t>(avaimet[arpa() % std::size(avaimet)]);
          else s.LiputA ^= SARJA_A_SUUREMPI_PAREMPI;
          break;
        }
        case 7: {
          const int n = static_cast<int>(arpa() % 1100);
          for (int i = 0; i < n; ++i) Merkitse_Kilpailija_Muutetuksi(Joku(arpa));
          break;
        }
        default:
          break;
      }
      const int sarja = r.ClassID;
      if (sarja < 1) continue;
      ++askelia;
      ASSERT_TRUE(Kuin_Kokonaan(sarja, k, Laske_Sarjan_Sijat, nopeita)) << "kierros " << kierros << " askel " << askel;
    }
  }
  EXPECT_GT(nopeita, askelia / 10);
}
