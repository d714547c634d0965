#include "publish/html_sarjat.h"

#include <vector>

#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/tulostiedosto.h"

std::string Html_Teksti(const char* teksti) {
  std::string tulos;
  for (const char* p = teksti; *p != '\0'; ++p) {
    switch (*p) {
      case '&': tulos += "&amp;"; break;
      case '<': tulos += "&lt;"; break;
      case '>': tulos += "&gt;"; break;
      case '"': tulos += "&quot;"; break;
      default: tulos += *p; break;
    }
  }
  return tulos;
}

void Kirjoita_Sarjan_Ankkuri(int tiedosto, int sarja) {
  if (sarja < 0 || sarja >= MaximiSarjat) return;
  char koodi[16];
  Sarjakoodin_Teksti(koodi, sarjat[sarja].Class);
  const std::string teksti = Html_Teksti(koodi);
  const std::string ankkuri = "<a name=\"" + teksti + "\">" + teksti + "</a>";
  std::vector<char> puskuri(2 * ankkuri.size() + 1);
  ankkuri.copy(puskuri.data(), ankkuri.size());
  Kirjoita_Tiedostoon_Utf8(tiedosto, puskuri.data(), static_cast<int>(ankkuri.size()));
}

void Kirjoita_Sarjan_Alatunniste_HTML(int, int, const char*, int, int) {}
