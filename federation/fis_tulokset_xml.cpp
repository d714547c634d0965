// The FIS results XML. For now only an empty, well-formed document is written
// and the entries are counted; the entries themselves come later.
#include "federation/fis_tulokset_xml.h"

#include <cstring>
#include <vector>

#include "racedata/kilpailija.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/turvatallennus.h"

namespace {

constexpr char TYHJA_ASIAKIRJA[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Fisresults>\r\n</Fisresults>\r\n";

bool Kirjoita_Tyhja(const char* polku) {
  if (polku == nullptr || polku[0] == '\0') return false;
  Turvatallennus tiedosto(polku);
  if (!tiedosto.Luo()) return false;
  const std::size_t n = std::strlen(TYHJA_ASIAKIRJA);
  return tiedosto.Kirjoita(TYHJA_ASIAKIRJA, n) == n && tiedosto.Valmis();
}

}  // namespace

int Kirjoita_Fis_Tulokset_Xml(HWND, int, const std::int16_t* lista, int maara, const char* polku, int, int,
                              const long*) {
  if (!Kirjoita_Tyhja(polku)) return -1;
  int lapi = 0;
  while (lista != nullptr && lapi < maara && lista[lapi] >= 0) ++lapi;
  return lapi;
}

int Kirjoita_Fis_Sprinttitulokset_Xml(HWND, int finaali, const char* polku, int, int, int, const long*, int) {
  if (finaali < 1 || finaali > Sarjojen_Maara()) return -1;
  std::vector<std::int16_t> lista(static_cast<std::size_t>(Maximi) + 2, -1);
  const int n = Hae_Sarjan_Omat_Kilpailijat(finaali, lista.data());
  if (n < 1) return -1;
  if (!Kirjoita_Tyhja(polku)) return -1;
  return n;
}
