#include "publish/html_rivit.h"

#include <cstdio>
#include <string>

#include "publish/html_sarjat.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tulostila.h"

// The HTML output is not built yet: rows are marked by parity only.
int Kirjoita_Rivin_Alku_HTML(int tiedosto, int rivi, int /*kilpailija*/) {
  char rivi_teksti[80];
  const int n = std::snprintf(rivi_teksti, sizeof rivi_teksti, "<tr class='%s'>", (rivi & 1) ? "PARITON" : "PARILLINEN");
  return Kirjoita_Tiedostoon_Utf8(tiedosto, rivi_teksti, n) ? 0 : -1;
}

namespace {

// The status bits of the group letters.
std::uint32_t Tilakirjaimen_Bitti(char tila) {
  switch (tila) {
    case 'L': return TILA_LAP;
    case 'C': return TILA_CSP;
    case 'K': return TILA_DNF;
    case 'H': return TILA_DSQ;
    case 'T': return TILA_NPS;
    case 'R': return TILA_RAL;
    case 'U': return TILA_ULKOPUOLINEN;
    case 'P': return TILA_DNS;
    default: return 0;
  }
}
constexpr std::uint32_t TILARYHMIEN_BITIT =
    TILA_LAP | TILA_CSP | TILA_DNF | TILA_DSQ | TILA_NPS | TILA_RAL | TILA_ULKOPUOLINEN | TILA_DNS;

bool On_Tilassa(int karsina, char tila) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || k->ClassID < 1) return false;
  if (tila == 'I')
    return (k->Flags & TILARYHMIEN_BITIT) == 0 && ((k->Flags & TILA_EI_LOPPUTULOSTA) || Odottaa_Tulosta(karsina));
  return (k->Flags & Tilakirjaimen_Bitti(tila)) != 0;
}

}  // namespace

int Seuraava_Tilan_Kilpailija(int paikka, const std::int16_t* lista, int n, char tila) {
  if (lista == nullptr || paikka < 0) return -1;
  for (int i = paikka; i < n && lista[i] >= 0; ++i)
    if (On_Tilassa(lista[i], tila)) return i;
  return -1;
}

int Kirjoita_Tulosrivi_HTML(int tiedosto, const Rivimalli*, int, int tarkkuus, int kilpailija, int sija,
                            std::int32_t aika, int, int rivi) {
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  if (k == nullptr) return -1;
  if (Kirjoita_Rivin_Alku_HTML(tiedosto, rivi, kilpailija) != 0) return -1;
  std::string teksti = "<td>";
  if (sija > 0) teksti += std::to_string(sija) + ".";
  teksti += "</td><td>" + std::to_string(k->Bib) + "</td><td>";
  char kentta[64];
  kentta[Kentta_Tekstiksi(kentta, k->Name, sizeof k->Name)] = '\0';
  teksti += Html_Teksti(kentta) + "</td><td>";
  kentta[Kentta_Tekstiksi(kentta, k->Clubname, sizeof k->Clubname)] = '\0';
  teksti += Html_Teksti(kentta) + "</td><td>";
  if (aika > 0) teksti += Aika_Tekstiksi(aika, static_cast<char>(tarkkuus));
  teksti += "</td></tr>\r\n";
  Kirjoita_Teksti_Utf8(tiedosto, teksti);
  return 0;
}

int Avaa_Osasolu_HTML(char* puskuri, int, int, const Rivimalli*, int, int) {
  puskuri[0] = '\0';
  return 0;
}
int Sulje_Osasolu_HTML(char* puskuri, int, int, const Rivimalli*, int) {
  puskuri[0] = '\0';
  return 0;
}
int Lisaa_Tagiin_Attribuutti(char*, int, const char*) { return 0; }
int Kirjoita_Osakilpailut_HTML(int, int, int, int, const Rivimalli*, int) { return 0; }
