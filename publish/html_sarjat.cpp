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
      case '\'': tulos += "&apos;"; break;
      default: tulos += *p; break;
    }
  }
  return tulos;
}

void Kirjoita_Teksti_Utf8(int tiedosto, const std::string& teksti) {
  // The conversion grows the text in place: room for twice its length.
  std::vector<char> puskuri(2 * teksti.size() + 1);
  teksti.copy(puskuri.data(), teksti.size());
  Kirjoita_Tiedostoon_Utf8(tiedosto, puskuri.data(), static_cast<int>(teksti.size()));
}

void Kirjoita_Sarjan_Ankkuri(int tiedosto, int sarja) {
  if (sarja < 0 || sarja >= MaximiSarjat) return;
  char koodi[16];
  Sarjakoodin_Teksti(koodi, sarjat[sarja].Class);
  const std::string teksti = Html_Teksti(koodi);
  Kirjoita_Teksti_Utf8(tiedosto, "<a name=\"" + teksti + "\">" + teksti + "</a>");
}

void Kirjoita_Sarjan_Alatunniste_HTML(int, int, const char*, int, int) {}
