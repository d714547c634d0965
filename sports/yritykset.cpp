#include "sports/yritykset.h"

#include <cstring>

#include <cmath>

#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "splits/korkeushypyt.h"
#include "sports/yleisurheilupisteet.h"

// The attempt records are not read yet: these are the least their callers
// need. No attempts are known, so the height or distance alone decides.

int Lajittele_Yritykset(int, std::int32_t*) { return 0; }

int Yritykset_Korkeudella(int, std::int32_t) { return 0; }

int Epaonnistuneet_Yritykset(int) { return 0; }

// Heights, marks and results all go: the athlete starts the event anew.
int Tyhjenna_Yritykset(int karsina) {
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || k->ClassID < 1 || !Sarja_Kelpaa(k->ClassID)) return 0;
  const int alalaji = sarjat[k->ClassID].Sporttype_Discipline;
  const int tulos = Rimalaji(alalaji) ? YRITYSSANOJA : Tuloslaji(alalaji) ? YRITYSSANOJA / 2 : 0;
  if (tulos != 0) std::memset(k->Yritykset, 0, sizeof k->Yritykset);
  return tulos;
}

namespace {

constexpr int KORKEUS_MASKI = 0x3FF;
constexpr int TULOSYRITYKSIA = YRITYSSANOJA / 2;

void Aseta_Sana(Kilpailija& k, int i, std::uint16_t sana) { std::memcpy(k.Yritykset + 2 * i, &sana, sizeof sana); }

// The record and class of an athletics competitor whose event keeps its
// attempts in these words; null otherwise.
Kilpailija* Lajin_Kilpailija(int karsina, bool rima) {
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || k->ClassID < 1 || !Sarja_Kelpaa(k->ClassID)) return nullptr;
  const Sarja& s = sarjat[k->ClassID];
  if (s.Lajin_Tietuetyyppi != TIETUETYYPPI_YLEISURHEILU) return nullptr;
  const int alalaji = s.Sporttype_Discipline;
  return (rima ? Rimalaji(alalaji) : Tuloslaji(alalaji)) ? k : nullptr;
}

// The word of the bar height; a height not tried yet becomes the newest,
// empty word, the oldest dropping out of a full record.
int Korkeuden_Sana(Kilpailija& k, int korkeus) {
  int i = 0;
  while (i < YRITYSSANOJA && Yrityssana(k, i) != 0 && (Yrityssana(k, i) & KORKEUS_MASKI) != korkeus) ++i;
  if (i < YRITYSSANOJA && Yrityssana(k, i) != 0) return i;
  std::memmove(k.Yritykset + 2, k.Yritykset, sizeof k.Yritykset - 2);
  Aseta_Sana(k, 0, 0);
  return 0;
}

int Korkeusmerkki(char c) {
  switch (c) {
    case '-': case '.': case '=': return MERKKI_OHITETTU;
    case '0': case 'O': case 'o': return MERKKI_ONNISTUI;
    case 'X': case 'x': return MERKKI_RIKKO;
    default: return MERKKI_EI_YRITYSTA;
  }
}

}  // namespace

int Kirjaa_Korkeusyritys(int karsina, int korkeus, int yritys, int merkki) {
  // Only a bar event keeps heights in the attempt words.
  Kilpailija* k = Lajin_Kilpailija(karsina, true);
  if (k == nullptr) return -1;
  if (korkeus < 1 || korkeus > KORKEUS_MASKI || yritys < 1 || yritys > 3 || merkki < 0 || merkki > 3) return -1;
  const int i = Korkeuden_Sana(*k, korkeus);
  const int siirto = 8 + 2 * yritys;
  const unsigned sana = (Yrityssana(*k, i) & ~(3u << siirto) & ~static_cast<unsigned>(KORKEUS_MASKI)) |
                        static_cast<unsigned>(korkeus) | static_cast<unsigned>(merkki) << siirto;
  Aseta_Sana(*k, i, static_cast<std::uint16_t>(sana));
  return Paras_Ylitetty_Korkeus(karsina);
}

int Tuloksen_Pisteet(int karsina, int sarja, std::int32_t tulos) {
  const std::int32_t pisteet = Sarjan_Pistekaava(sarjat[sarja]) == 8 ? Laske_SUL_Pisteet(sarja, tulos)
                                                                      : Laske_IAAF_Pisteet(karsina, sarja, tulos);
  return pisteet > 0 ? static_cast<int>(pisteet) : 0;
}

int Kirjaa_Yritys(int karsina, int n, int tulos, int merkki, double tuuli) {
  Kilpailija* k = Lajin_Kilpailija(karsina, false);
  if (k == nullptr || n < 1 || n > TULOSYRITYKSIA || tulos < 0 || tulos > 0xFFFF || merkki < MERKKI_EI_YRITYSTA ||
      merkki > MERKKI_ONNISTUI || !std::isfinite(tuuli))
    return -1;
  const int sarja = k->ClassID;
  const Sarja& s = sarjat[sarja];
  // An emptied slot is no attempt used.
  if (n == s.Kierroksia && merkki != MERKKI_EI_YRITYSTA) k->Flags |= TILA_YRITYKSET_TAYNNA;
  // 14 signed bits above the mark.
  long kymmenykset = std::lround(tuuli * 10.0);
  if (kymmenykset < -8192) kymmenykset = -8192;
  if (kymmenykset > 8191) kymmenykset = 8191;
  Aseta_Sana(*k, 2 * n - 2, static_cast<std::uint16_t>(tulos));
  Aseta_Sana(*k, 2 * n - 1, static_cast<std::uint16_t>((static_cast<int>(kymmenykset) * 4) | merkki));
  ++muutoslaskuri;
  const std::int32_t paras = Paras_Suoritus(karsina);  // also Rounds
  k->Timepoints = 0;
  if (s.LiputC & SARJA_C_PISTEIDEN_LASKENTA) k->Timepoints = static_cast<float>(Tuloksen_Pisteet(karsina, sarja, paras));
  return paras;
}

bool On_Yritysmerkki(const char* teksti) {
  if (teksti == nullptr) return false;
  for (int i = 0; i < 3 && teksti[i] != '\0'; ++i)
    if (std::strchr("-.0=OXox", teksti[i]) != nullptr) return true;
  return false;
}

int Aseta_Korkeusyritykset_Tekstista(int karsina, int korkeus, const char* teksti) {
  Kilpailija* k = Lajin_Kilpailija(karsina, true);
  if (k == nullptr || korkeus < 1 || korkeus > KORKEUS_MASKI || teksti == nullptr) return -1;
  const int i = Korkeuden_Sana(*k, korkeus);
  unsigned sana = static_cast<unsigned>(korkeus);
  bool loppu = false;
  for (int y = 1; y <= 3; ++y) {
    loppu = loppu || teksti[y - 1] == '\0';
    if (!loppu) sana |= static_cast<unsigned>(Korkeusmerkki(teksti[y - 1])) << (8 + 2 * y);
  }
  Aseta_Sana(*k, i, static_cast<std::uint16_t>(sana));
  return 0;
}

int Poista_Korkeus(int karsina, int korkeus) {
  Kilpailija* k = Lajin_Kilpailija(karsina, true);
  if (k == nullptr || korkeus < 1) return -1;
  for (int i = 0; i < YRITYSSANOJA; ++i) {
    const std::uint16_t sana = Yrityssana(*k, i);
    if (sana == 0) return -1;
    if ((sana & KORKEUS_MASKI) != korkeus) continue;
    std::memmove(k->Yritykset + 2 * i, k->Yritykset + 2 * i + 2, sizeof k->Yritykset - 2 * i - 2);
    Aseta_Sana(*k, YRITYSSANOJA - 1, 0);
    return i;
  }
  return -2;
}

int Perakkaiset_Virheyritykset(int karsina) {
  const Kilpailija* k = Lajin_Kilpailija(karsina, true);
  if (k == nullptr) return 0;
  int virheet = 0;
  for (int i = 0; i < YRITYSSANOJA; ++i) {
    const std::uint16_t sana = Yrityssana(*k, i);
    if (sana == 0) break;
    for (int y = 3; y >= 1; --y) {
      const int merkki = Riman_Merkki(sana, y);
      if (merkki == MERKKI_ONNISTUI) return virheet;
      if (merkki == MERKKI_RIKKO) ++virheet;
    }
    if (virheet > 2) break;
  }
  return virheet;
}
