/*
 * Builds lists of competitor slot numbers by club and works on club names as text. Two templates
 * scan the slots from 0 to the search limit: one keeps a single slot per club, the other the
 * members of one club, and the caller's predicate decides who qualifies. Both depend on the same
 * trimmed form of the name, so grouping, member lookup and the equality test agree on what one
 * club is. Lists end in -1, and sorting comes after gathering. The name shortener at the end
 * stands apart and writes to the caller's buffer.
 */
#include "competitors/seurat.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_set>

#include "racedata/apu.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostila.h"
#include "racedata/vertailut.h"

namespace {

constexpr int SEURAN_LEVEYS = sizeof(Kilpailija::Clubname);

// The club as compared: up to the first control byte (or n bytes), trailing
// blanks dropped. Leading blanks stay: they are part of the club's text.
std::string_view Seuran_Tunnus(const char* teksti, int n) {
  // The result points into `teksti` without copying, so it holds only while that text stays
  // unchanged. "Ounas  " gives the 5 bytes "Ounas"; a blank field gives an empty view.
  int pituus = 0;
  while (pituus < n && static_cast<unsigned char>(teksti[pituus]) >= 32) ++pituus;
  while (pituus > 0 && teksti[pituus - 1] == ' ') --pituus;
  return {teksti, static_cast<std::size_t>(pituus)};
}

std::string_view Seura(const Kilpailija& k) { return Seuran_Tunnus(k.Clubname, SEURAN_LEVEYS); }

// The terminator takes an entry beyond the n slots, so the list needs room for n + 1 even when
// nothing was found.
int Paata(std::int16_t* lista, int n) {
  lista[n] = -1;
  return n;
}

// Slot order is kept among equals.
void Jarjesta(std::int16_t* lista, int n, int (*vertaa)(const void*, const void*)) {
  // The comparers are of the qsort kind and get pointers to slot numbers, not to competitors. Only
  // the first n entries move, so a -1 already written at n stays last.
  std::stable_sort(lista, lista + n,
                   [vertaa](const std::int16_t& a, const std::int16_t& b) { return vertaa(&a, &b) < 0; });
}

// One per club in slot order; each club by its lowest qualifying slot.
template <typename Ehto>
int Edustajat(std::int16_t* lista, Ehto kelpaa) {
  if (lista == nullptr) return 0;
  // The keys are views into the competitors' own Clubname fields, so the records must not change
  // during the scan.
  std::unordered_set<std::string_view> loydetyt;
  int n = 0;
  const int raja = Kilpailijoiden_Hakuraja();
  for (int i = 0; i < raja; ++i) {
    const Kilpailija* k = Kaytossa_Oleva_Kilpailija(i);
    // The predicate runs before the club is marked as found; otherwise a rejected competitor would
    // hide a later one of the same club who qualifies.
    if (k == nullptr || !kelpaa(i, *k)) continue;
    if (!loydetyt.insert(Seura(*k)).second) continue;
    lista[n++] = static_cast<std::int16_t>(i);
  }
  return Paata(lista, n);
}

template <typename Ehto>
int Seuran_Jasenet(std::int16_t* lista, std::string_view seura, Ehto kelpaa) {
  int n = 0;
  const int raja = Kilpailijoiden_Hakuraja();
  for (int i = 0; i < raja; ++i) {
    const Kilpailija* k = Kaytossa_Oleva_Kilpailija(i);
    if (k != nullptr && Seura(*k) == seura && kelpaa(i, *k)) lista[n++] = static_cast<std::int16_t>(i);
  }
  return Paata(lista, n);
}

}  // namespace

std::string_view Kilpailijan_Seura(const Kilpailija& kilpailija) { return Seura(kilpailija); }

int Seurojen_Edustajat(std::int16_t* lista) {
  return Edustajat(lista, [](int, const Kilpailija& k) { return Rajaamaton_Luokka(k); });
}

int Seurojen_Edustajat_Sarjoista(std::int16_t* lista, const unsigned char* sarjabitit, int vain_lopulliset,
                                 int vain_valilliset, int vahintaan_kaksi) {
  if (sarjabitit == nullptr) {
    if (lista != nullptr) lista[0] = -1;
    return 0;
  }
  return Edustajat(lista, [&](int i, const Kilpailija& k) {
    // Restricted classes are not filtered here as in Seurojen_Edustajat: the class bits alone
    // decide.
    if (!Testaa_Bitti(sarjabitit, k.ClassID)) return false;
    if (vain_lopulliset && !On_Lopputulos(i)) return false;
    const std::string_view seura = Seura(k);
    if (vahintaan_kaksi && seura.size() < 2) return false;
    // Trailing blanks are already gone, so a blank found here is inside the name or leads it.
    if (vain_valilliset && seura.find(' ') == std::string_view::npos) return false;
    return true;
  });
}

int Keraa_Seuran_Kilpailijat(std::int16_t* lista, const char* seura, int jarjestys) {
  if (lista == nullptr) return 0;
  if (seura == nullptr) return Paata(lista, 0);
  // A name longer than the field is cut to the field's width, as a stored name would be, and can
  // still match.
  const std::string_view haettu =
      Seuran_Tunnus(seura, static_cast<int>(strnlen(seura, static_cast<std::size_t>(SEURAN_LEVEYS))));
  const int n = Seuran_Jasenet(lista, haettu, [](int, const Kilpailija&) { return true; });
  switch (jarjestys) {
    case 0: break;
    case 7: Jarjesta(lista, n, Vertaa_Tulos_Tai_Pisteet); break;
    case 20:
    case 23: Jarjesta(lista, n, Vertaa_Etunimella); break;
    default: Jarjesta(lista, n, Vertaa_Lahtoaika); break;
  }
  return n;
}

int Keraa_Seuran_Kilpailijat_Sarjoista(std::int16_t* lista, const char* seura, const unsigned char* sarjabitit,
                                       int jarjestys, int vain_lopulliset) {
  if (lista == nullptr) return 0;
  if (seura == nullptr || sarjabitit == nullptr) return Paata(lista, 0);
  const int n = Seuran_Jasenet(lista, Seuran_Tunnus(seura, SEURAN_LEVEYS), [&](int i, const Kilpailija& k) {
    return Testaa_Bitti(sarjabitit, k.ClassID) && (!vain_lopulliset || On_Lopputulos(i));
  });
  switch (jarjestys) {
    case 0: break;
    case 7: Jarjesta(lista, n, Vertaa_Tulos_Tai_Pisteet); break;
    case 23: Jarjesta(lista, n, Vertaa_Etunimella); break;
    default: Jarjesta(lista, n, Vertaa_Lahtoaika); break;
  }
  return n;
}

int Kaikki_Kilpailijat_Seurajarjestyksessa(std::int16_t* lista) {
  if (lista == nullptr) return 0;
  int n = 0;
  const int raja = Kilpailijoiden_Hakuraja();
  for (int i = 0; i < raja; ++i) {
    const Kilpailija* k = kilpailijat[i];
    if (k != nullptr && Rajaamaton_Luokka(*k)) lista[n++] = static_cast<std::int16_t>(i);
  }
  Jarjesta(lista, n, Vertaa_Maa_Seura);
  return Paata(lista, n);
}

// ---- The short club name ---------------------------------------------------------------

namespace {

bool Vokaali(unsigned char c) {
  switch (c) {
    case 'A': case 'E': case 'I': case 'O': case 'U': case 'Y':
    case 'a': case 'e': case 'i': case 'o': case 'u': case 'y':
    case 0xC4: case 0xC5: case 0xD6: case 0xDC:  // Ä Å Ö Ü
    case 0xE4: case 0xE5: case 0xF6: case 0xFC:  // ä å ö ü
    case 142: case 143: case 153: case 154:      // the same letters of old DOS files
      return true;
    default:
      return false;
  }
}

// Only `sana` is folded to upper case, so `alku` must be given in capitals. Inflected forms such
// as "Hiihtoseuran" match too.
bool Alkaa_Sanalla(std::string_view sana, std::string_view alku) {
  if (sana.size() < alku.size()) return false;
  for (std::size_t i = 0; i < alku.size(); ++i)
    if (Isoksi(sana[i]) != alku[i]) return false;
  return true;
}

// The kept part of one word, appended at `ulos`; the new end.
char* Lyhenna_Sana(std::string_view sana, char* ulos) {
  std::string_view lyhyt = sana;
  if (sana.size() >= 5) {
    if (Alkaa_Sanalla(sana, "HIIHTOSEURA")) {
      lyhyt = "HS";
    } else if (Alkaa_Sanalla(sana, "URHEILIJAT")) {
      lyhyt = "Urh";
    } else {
      // Cuts before the first vowel from index 4 on that follows a non-vowel: "Ounasvaaran"
      // becomes "Ounasv". Without such a vowel the word stays whole, as do words under 5 bytes.
      for (std::size_t i = 4; i < sana.size(); ++i) {
        if (Vokaali(static_cast<unsigned char>(sana[i])) && !Vokaali(static_cast<unsigned char>(sana[i - 1]))) {
          lyhyt = sana.substr(0, i);
          break;
        }
      }
    }
  }
  std::memcpy(ulos, lyhyt.data(), lyhyt.size());
  return ulos + lyhyt.size();
}

}  // namespace

// Words are joined without blanks: "Ounasvaaran Hiihtoseura" gives "OunasvHS". No word grows, so
// `leveys` + 1 bytes are enough for `teksti`, which must not overlap `kentta` because it is
// cleared first.
int Lyhenna_Seuran_Nimi(const char* kentta, int leveys, char* teksti) {
  if (teksti == nullptr) return 0;
  teksti[0] = '\0';
  if (kentta == nullptr || leveys < 1) return 0;
  int alku = 0;
  while (alku < leveys && kentta[alku] == ' ') ++alku;
  const std::string_view nimi = Seuran_Tunnus(kentta + alku, leveys - alku);
  char* ulos = teksti;
  std::size_t i = 0;
  while (i < nimi.size()) {
    if (static_cast<unsigned char>(nimi[i]) <= 32) {
      ++i;
      continue;
    }
    // A hyphen ends the word before it and begins the next one.
    std::size_t loppu = i + 1;
    while (loppu < nimi.size() && static_cast<unsigned char>(nimi[loppu]) > 32 && nimi[loppu] != '-') ++loppu;
    // A hyphen travels with the word after it and counts in its length: "Kangasala-Seura" is
    // handled as "Kangasala" and "-Seura", giving "Kang-Seur".
    ulos = Lyhenna_Sana(nimi.substr(i, loppu - i), ulos);
    i = loppu;
  }
  *ulos = '\0';
  return static_cast<int>(ulos - teksti);
}

bool Sama_Seura(const char* a, const char* b) {
  // Two nulls are the same club, but a null and an empty text are not.
  if (a == nullptr || b == nullptr) return a == b;
  const auto tunnus = [](const char* t) {
    return Seuran_Tunnus(t, static_cast<int>(strnlen(t, static_cast<std::size_t>(SEURAN_LEVEYS))));
  };
  return tunnus(a) == tunnus(b);
}
