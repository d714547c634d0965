#include "racedata/xml_jasennin.h"

#include <cstddef>
#include <cstring>

namespace {

// Every search stops at the given length, even when the text has no NUL there yet.
char* Etsi(char* alku, const char* loppu, char merkki) {
  return static_cast<char*>(std::memchr(alku, merkki, static_cast<std::size_t>(loppu - alku)));
}

// The name ends at the first character of 32 or below; the pieces are NUL-ended.
std::size_t Nimen_Pituus(const char* tagi) {
  std::size_t i = 0;
  while (static_cast<unsigned char>(tagi[i]) > 32) ++i;
  return i;
}

}  // namespace

int Pura_Xml(char* teksti, int pituus, XmlSolmu* solmut, int n) {
  if (teksti == nullptr || pituus < 0 || (solmut == nullptr && n > 0)) return XML_VIRHEELLINEN;
  char* const loppu = teksti + pituus;
  *loppu = '\0';
  for (int i = 0; i < n; ++i) solmut[i] = XmlSolmu{};
  // Links are 16 bits with 0xFFFF for none, so larger arrays are used only that far.
  const int tilaa = n < XML_EI_SOLMUA ? n : XML_EI_SOLMUA;
  int avoimet[XML_SYVYYS_ENINTAAN];
  int syvyys = 0;
  int maara = 0;
  int viimeinen = -1;
  char* p = teksti;
  while (p < loppu) {
    char* avaus = Etsi(p, loppu, '<');
    if (avaus == nullptr) break;
    *avaus = '\0';
    char* tagi = avaus + 1;
    char* sulku = Etsi(tagi, loppu, '>');
    if (sulku == nullptr) return XML_VIRHEELLINEN;
    // Before '>' there is at least the '<' just cut, so this stays inside the text.
    const bool tyhja = sulku[-1] == '/';
    if (tyhja) sulku[-1] = '\0';
    *sulku = '\0';
    p = sulku + 1;

    if (tagi[0] == '?') continue;
    if (tagi[0] == '/') {
      if (syvyys == 0) return maara;
      const int avoin = avoimet[--syvyys];
      const char* nimi = tagi + 1;
      if (std::strncmp(solmut[avoin].tagi, nimi, Nimen_Pituus(nimi)) != 0) return XML_VIRHEELLINEN;
      viimeinen = avoin;
      continue;
    }

    if (maara + 1 >= tilaa) return XML_LIIKAA_SOLMUJA;
    const int uusi = maara++;
    XmlSolmu& solmu = solmut[uusi];
    solmu.tagi = tagi;
    solmu.arvo = p;
    solmu.taso = static_cast<std::int16_t>(syvyys);
    if (viimeinen >= 0) {
      const auto indeksi = static_cast<std::uint16_t>(uusi);
      if (solmu.taso > solmut[uusi - 1].taso) {
        solmut[viimeinen].ensimmainen_lapsi = indeksi;
      } else {
        solmut[viimeinen].seuraava = indeksi;
      }
    }
    viimeinen = uusi;
    if (tyhja) continue;

    char* seuraava = Etsi(p, loppu, '<');
    if (seuraava == nullptr) return XML_VIRHEELLINEN;
    // seuraava[1] is at most the NUL at the end.
    if (seuraava[1] != '/') {
      if (syvyys == XML_SYVYYS_ENINTAAN) return XML_LIIAN_SYVA;
      avoimet[syvyys++] = uusi;
      p = seuraava;
      continue;
    }
    // Only text: the closing tag follows at once.
    seuraava[0] = '\0';
    seuraava[1] = '\0';
    char* nimi = seuraava + 2;
    char* nimen_loppu = Etsi(nimi, loppu, '>');
    if (nimen_loppu == nullptr) return XML_VIRHEELLINEN;
    *nimen_loppu = '\0';
    if (std::strncmp(nimi, solmu.tagi, Nimen_Pituus(solmu.tagi)) != 0) return XML_VIRHEELLINEN;
    p = nimen_loppu + 1;
  }
  return maara;
}
