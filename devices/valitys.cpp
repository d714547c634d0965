#include "devices/valitys.h"

#include <cstdio>
#include <cstring>

#include "devices/lukijat.h"
#include "network/pilvi.h"
#include "network/verkko.h"
#include "network/verkkosanomat.h"
#include "racedata/ajat.h"

const Tagitaulu valitystagit[] = {
    {1, 0, 6, "kanava"}, {1, 1, 4, "aika"}, {1, 2, 7, "laskuri"}, {1, 3, 8, "tunniste"},
    {1, 4, 3, "bib"},    {0, 4, 7, "valitys"}, {0, 0, -1, nullptr},
};

namespace {

constexpr int RUNGON_KOKO = 312;
constexpr int VALITYSSANOMA = 31;

// Appends to a body of RUNGON_KOKO bytes; what does not fit is left out.
struct Runko {
  char teksti[RUNGON_KOKO] = {};
  int pituus = 0;

  void Lisaa(const char* osa) {
    for (; *osa != '\0' && pituus < RUNGON_KOKO - 1; ++osa) teksti[pituus++] = *osa;
  }
  // Text from a device: a character that would end the element is escaped,
  // a control character left out, and an escape never cut in half.
  void Lisaa_Teksti(const char* osa, int varattava) {
    for (; *osa != '\0'; ++osa) {
      const char merkki = *osa;
      const char* korvaus = merkki == '<' ? "&lt;" : merkki == '>' ? "&gt;" : merkki == '&' ? "&amp;" : nullptr;
      if (korvaus == nullptr && static_cast<unsigned char>(merkki) < 32) continue;
      const int tarve = korvaus != nullptr ? static_cast<int>(std::strlen(korvaus)) : 1;
      if (pituus + tarve > RUNGON_KOKO - 1 - varattava) return;
      if (korvaus != nullptr) {
        Lisaa(korvaus);
      } else {
        teksti[pituus++] = merkki;
      }
    }
  }
};

}  // namespace

int Pukkaa_tapahtuma_eteenpain(std::int32_t aika, const char* tunniste, std::int16_t numero, char kanava,
                               int /*portti*/) {
  Runko runko;
  char aikateksti[32];
  Aika_Tekstiksi_Kaksoispistein(aikateksti, aika, '@');
  runko.Lisaa("<valitys><aika>");
  runko.Lisaa(aikateksti);
  runko.Lisaa("</aika><kanava>");
  const char kanavateksti[2] = {kanava, '\0'};
  runko.Lisaa_Teksti(kanavateksti, 0);
  runko.Lisaa("</kanava>");
  if (tunniste != nullptr && tunniste[0] != '\0') {
    // Room is kept for the end tags and the number.
    constexpr int LOPUILLE = static_cast<int>(sizeof "</tunniste><bib>-32768</bib></valitys>");
    runko.Lisaa("<tunniste>");
    runko.Lisaa_Teksti(tunniste, LOPUILLE);
    runko.Lisaa("</tunniste>");
  }
  if (numero > 0) {
    char numeroteksti[8];
    std::snprintf(numeroteksti, sizeof numeroteksti, "%d", numero);
    runko.Lisaa("<bib>");
    runko.Lisaa(numeroteksti);
    runko.Lisaa("</bib>");
  }
  runko.Lisaa("</valitys>");
  // Kirjoita_Verkkoon hands what it queues to the cloud itself: queued
  // there, the body goes to the cloud only once.
  if (lahetysyhteyksia > 0) {
    Kirjoita_Verkkoon(VALITYSSANOMA, runko.pituus, runko.teksti);
  } else if (pilvivienti) {
    Siirra_Pilvijonoon("Pukkaa_tapahtuma_eteenpain()", runko.pituus, runko.teksti);
  }
  return runko.pituus;
}

int Etsi_Tagi_Taulusta(int ryhma, const char* nimi, const Tagitaulu* taulu) {
  if (nimi == nullptr || taulu == nullptr) return -1;
  std::size_t pituus = 0;
  while (static_cast<unsigned char>(nimi[pituus]) > 32) ++pituus;
  for (const Tagitaulu* rivi = taulu; rivi->pituus >= 0; ++rivi)
    if (static_cast<std::size_t>(rivi->pituus) == pituus && rivi->ryhma == ryhma && rivi->nimi != nullptr &&
        std::memcmp(rivi->nimi, nimi, pituus) == 0)
      return rivi->indeksi;
  return -1;
}

int Kasittele_Valitys_Sanoma(const char* teksti, int pituus, int portti) {
  Kirjaa_Rakentamaton_Sanoma("Kasittele_Valitys_Sanoma", portti, teksti, pituus);
  return 0;
}
