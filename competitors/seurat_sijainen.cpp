// Stand-ins while the club collections are built; the representatives and
// the members of one club work, the rest return nothing.
#include <cstdlib>
#include <cstring>

#include "competitors/seurat.h"
#include "racedata/kilpailija.h"
#include "racedata/vertailut.h"

namespace {

// The club text's length for comparing: up to its first control character,
// trailing blanks left out.
int Seuran_Pituus(const char* seura, int enintaan) {
  // The limit is tested before the byte is read, since a name that fills the whole field has no
  // terminator. Bytes are taken as unsigned, so letters above 127 do not look like control
  // characters. "Ounas  " followed by a NUL stops at 7 and is trimmed to 5.
  int n = 0;
  while (n < enintaan && static_cast<unsigned char>(seura[n]) >= 32) ++n;
  while (n > 0 && seura[n - 1] == ' ') --n;
  return n;
}

bool Sama_Seura(const char* a, int na, const char* b, int nb) {
  const int pa = Seuran_Pituus(a, na);
  // memcmp runs only when both lengths agree, so it stays inside both texts. Two blank names both
  // have length 0 and match.
  return pa == Seuran_Pituus(b, nb) && std::memcmp(a, b, static_cast<std::size_t>(pa)) == 0;
}

constexpr int SEURAN_LEVEYS = static_cast<int>(sizeof(Kilpailija::Clubname));

}  // namespace

int Seurojen_Edustajat(std::int16_t* lista) {
  int maara = 0;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    if (k == nullptr || k->ClassID == 0 || !Rajaamaton_Luokka(*k)) continue;
    bool uusi = true;
    // The slots come in rising order, so the first competitor met of a club stays its
    // representative. The search ends at the first match.
    for (int j = 0; j < maara && uusi; ++j)
      uusi = !Sama_Seura(k->Clubname, SEURAN_LEVEYS, kilpailijat[lista[j]]->Clubname, SEURAN_LEVEYS);
    if (uusi) lista[maara++] = static_cast<std::int16_t>(i);
  }
  lista[maara] = -1;
  return maara;
}

int Seurojen_Edustajat_Sarjoista(std::int16_t* lista, const unsigned char*, int, int, int) { lista[0] = -1; return 0; }

int Keraa_Seuran_Kilpailijat(std::int16_t* lista, const char* seura, int jarjestys) {
  const int pituus = static_cast<int>(std::strlen(seura));
  int maara = 0;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    if (k == nullptr || k->ClassID == 0) continue;
    if (Sama_Seura(k->Clubname, SEURAN_LEVEYS, seura, pituus)) lista[maara++] = static_cast<std::int16_t>(i);
  }
  lista[maara] = -1;
  // Sorting covers the first maara entries, which leaves the -1 at the end. qsort promises no
  // order among equals, so ties may leave slot order.
  if (jarjestys == 0 || maara < 2) return maara;
  int (*vertailu)(const void*, const void*) = Vertaa_Lahtoaika;
  if (jarjestys == 7) vertailu = Vertaa_Tulos_Tai_Pisteet;
  if (jarjestys == 20 || jarjestys == 23) vertailu = Vertaa_Etunimella;
  std::qsort(lista, static_cast<std::size_t>(maara), sizeof *lista, vertailu);
  return maara;
}

int Keraa_Seuran_Kilpailijat_Sarjoista(std::int16_t* lista, const char*, const unsigned char*, int, int) { lista[0] = -1; return 0; }
int Kaikki_Kilpailijat_Seurajarjestyksessa(std::int16_t* lista) { lista[0] = -1; return 0; }
