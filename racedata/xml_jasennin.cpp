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

// A closing tag closes only an element of the very same name: "</abc>" does
// not close <a>, nor "</a>" <abc>, and "</>" closes nothing.
bool Sama_Nimi(const char* avaus, const char* sulkeva) {
  const std::size_t n = Nimen_Pituus(sulkeva);
  return n > 0 && Nimen_Pituus(avaus) == n && std::memcmp(avaus, sulkeva, n) == 0;
}

}  // namespace

int Pura_Xml(char* teksti, int pituus, XmlSolmu* solmut, int n, int* virhekohta) {
  if (virhekohta != nullptr) *virhekohta = -1;
  if (teksti == nullptr || pituus < 0 || (solmut == nullptr && n > 0)) return XML_VIRHEELLINEN;
  // The offset of the '<' that began the tag at fault.
  const auto virhe = [&](const char* kohta, int tulos) {
    if (virhekohta != nullptr) *virhekohta = static_cast<int>(kohta - teksti);
    return tulos;
  };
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
    if (sulku == nullptr) return virhe(avaus, XML_VIRHEELLINEN);
    // "</>" is a closing tag without a name, not an empty element.
    const bool sulkeva = sulku > tagi && tagi[0] == '/';
    // Before '>' there is at least the '<' just cut, so this stays inside the text.
    const bool tyhja = !sulkeva && sulku[-1] == '/';
    if (tyhja) sulku[-1] = '\0';
    *sulku = '\0';
    p = sulku + 1;

    if (tagi[0] == '?') continue;
    if (sulkeva) {
      if (syvyys == 0) return maara;
      const int avoin = avoimet[--syvyys];
      const char* nimi = tagi + 1;
      if (!Sama_Nimi(solmut[avoin].tagi, nimi)) return virhe(avaus, XML_VIRHEELLINEN);
      viimeinen = avoin;
      continue;
    }

    // An element needs a name: "<>" and "< a>" are no tags.
    if (Nimen_Pituus(tagi) == 0) return virhe(avaus, XML_VIRHEELLINEN);
    if (maara + 1 >= tilaa) return virhe(avaus, XML_LIIKAA_SOLMUJA);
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
    if (seuraava == nullptr) return virhe(avaus, XML_VIRHEELLINEN);
    // seuraava[1] is at most the NUL at the end.
    if (seuraava[1] != '/') {
      if (syvyys == XML_SYVYYS_ENINTAAN) return virhe(avaus, XML_LIIAN_SYVA);
      avoimet[syvyys++] = uusi;
      p = seuraava;
      continue;
    }
    // Only text: the closing tag follows at once.
    seuraava[0] = '\0';
    seuraava[1] = '\0';
    char* nimi = seuraava + 2;
    char* nimen_loppu = Etsi(nimi, loppu, '>');
    if (nimen_loppu == nullptr) return virhe(seuraava, XML_VIRHEELLINEN);
    *nimen_loppu = '\0';
    if (!Sama_Nimi(solmu.tagi, nimi)) return virhe(seuraava, XML_VIRHEELLINEN);
    p = nimen_loppu + 1;
  }
  return maara;
}
