#include "devices/valitys.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "devices/kellolaitteet.h"
#include "devices/vastaanotto.h"
#include "devices/verkkotapahtumat.h"
#include "racedata/loki.h"
#include "network/pilvi.h"
#include "network/verkko.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/ajat.h"
#include "racedata/xml_jasennin.h"
#include "splits/valiaikasanomat.h"
#include "timing/ajan_kasittely.h"

const Tagitaulu valitystagit[] = {
    {1, 0, 6, "kanava"}, {1, 1, 4, "aika"}, {1, 2, 7, "laskuri"}, {1, 3, 8, "tunniste"},
    {1, 4, 3, "bib"},    {0, 4, 7, "valitys"}, {0, 0, -1, nullptr},
};

namespace {

constexpr int RUNGON_KOKO = 312;
// The root and its five elements fit with room to spare.
constexpr int VALITYKSEN_SOLMUJA = 10;
// Element indexes of valitystagit.
constexpr int VALITYS_KANAVA = 0;
constexpr int VALITYS_AIKA = 1;
constexpr int VALITYS_TUNNISTE = 3;
constexpr int VALITYS_BIB = 4;
constexpr int VALITYS_JUURI = 4;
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

int Kasittele_Valitys_Sanoma(const char* teksti, int pituus, int /*portti*/) {
  if (teksti == nullptr || pituus < 1) return -1;
  const std::size_t n = strnlen(teksti, static_cast<std::size_t>(pituus));
  // The parser cuts its text: a copy with room for the NUL after it.
  std::vector<char> kopio(teksti, teksti + n);
  kopio.push_back('\0');
  XmlSolmu solmut[VALITYKSEN_SOLMUJA];
  const int solmuja = Pura_Xml(kopio.data(), static_cast<int>(n), solmut, VALITYKSEN_SOLMUJA);
  if (solmuja < 1 || solmut[0].taso != 0 || Etsi_Tagi_Taulusta(0, solmut[0].tagi, valitystagit) != VALITYS_JUURI) {
    Kirjoita_Lokiin("Kasittele_Valitys_Sanoma", ("Virheellinen sanoma " + std::string(teksti, n)).c_str());
    return -1;
  }
  char kanava = oletuslaite.Vakioaikakanava;
  std::int32_t aika = 0;
  std::string tunniste;
  int numero = 0;
  for (int i = 1; i < solmuja; ++i) {
    const XmlSolmu& solmu = solmut[i];
    if (solmu.taso != 1) continue;
    const char* arvo = solmu.arvo != nullptr ? solmu.arvo : "";
    switch (Etsi_Tagi_Taulusta(1, solmu.tagi, valitystagit)) {
      case VALITYS_KANAVA: {
        // The writer escaped what would end the element.
        const std::string merkki = Entiteetit_Merkeiksi(arvo);
        if (!merkki.empty()) kanava = merkki[0];
        break;
      }
      case VALITYS_AIKA: aika = Lue_Aika_Tekstista(arvo, '@'); break;
      case VALITYS_TUNNISTE: tunniste = Entiteetit_Merkeiksi(arvo); break;
      case VALITYS_BIB:
        numero = Numero_Vastapuolelta(arvo, static_cast<int>(std::strlen(arvo)), "Kasittele_Valitys_Sanoma");
        break;
      default: break;  // the counter is not used
    }
  }
  // The sender's time is final: no offset here.
  const std::uint8_t kanavatavu = static_cast<std::uint8_t>(kanava);
  if (!tunniste.empty())
    return aika >= 1 ? Vastaanota_Tunniste_Aika(aika, tunniste.c_str(), kanavatavu, EI_PORTTIA) : 0;
  return Vastaanota_Nro_Aika(aika, static_cast<std::uint16_t>(numero), kanavatavu, EI_PORTTIA);
}
