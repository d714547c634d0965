#include "splits/striimikohteet.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>

#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/loki.h"
#include "racedata/sarja.h"
#include "racedata/tulostila.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikahaut.h"

namespace {

// The orienteering family: its classes carry control punches.
constexpr int LAJI_SUUNNISTUS = 20;

// The items written into the caller's buffer, never past its size.
class Kohdelista {
 public:
  Kohdelista(char* puskuri, int koko, const char* nimi) : puskuri_(puskuri), koko_(koko), nimi_(nimi) {
    if (Kelpaa()) puskuri_[0] = '\0';
  }
  bool Kelpaa() const { return puskuri_ != nullptr && koko_ >= 1; }
  int Pituus() const { return pituus_; }

  // Room for one more item; when there is not, the sizes go to the log and
  // the list ends here.
  bool Tilaa() {
    if (!Kelpaa()) return false;
    if (koko_ - pituus_ >= STRIIMIKOHTEEN_VARA) return true;
    char teksti[64];
    std::snprintf(teksti, sizeof teksti, "Allocated %d, used %d bytes", koko_, pituus_);
    Kirjoita_Lokiin(nimi_, teksti);
    return false;
  }

  __attribute__((format(printf, 2, 3))) void Lisaa(const char* muoto, ...) {
    const int vapaa = koko_ - pituus_;
    if (vapaa < 1) return;
    std::va_list a;
    va_start(a, muoto);
    const int n = std::vsnprintf(puskuri_ + pituus_, static_cast<std::size_t>(vapaa), muoto, a);
    va_end(a);
    if (n > 0) pituus_ += std::min(n, vapaa - 1);
  }

  // A split, lap or control: its time text (null without a time) and its
  // place (0: none shown).
  void Kohde(bool xml, char kirjain, int numero, const char* aika, int sija) {
    if (xml) {
      if (aika == nullptr)
        Lisaa("<%c%d>-</%c%d>", kirjain, numero, kirjain, numero);
      else if (sija > 0)
        Lisaa("<%c%d>%s (%d.)</%c%d>", kirjain, numero, aika, sija, kirjain, numero);
      else
        Lisaa("<%c%d>%s</%c%d>", kirjain, numero, aika, kirjain, numero);
    } else if (aika == nullptr) {
      Lisaa(sija > 0 ? "; ; " : "; ");
    } else if (sija > 0) {
      Lisaa("%s;%d; ", aika, sija);
    } else {
      Lisaa("%s;", aika);
    }
  }

 private:
  char* puskuri_;
  int koko_;
  const char* nimi_;
  int pituus_ = 0;
};

// The competitor and the class, or null for the competitor when either is
// missing.
const Kilpailija* Kilpailija_Sarjassa(int karsina, int sarja, const Sarja** s) {
  *s = sarja >= 1 && Sarja_Kelpaa(sarja) ? &sarjat[sarja] : nullptr;
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  return *s != nullptr ? k : nullptr;
}

bool Ei_Lahtenyt(const Kilpailija& k) { return (k.Flags & (TILA_DNS | TILA_NPS)) != 0; }

std::int32_t Lahdosta(std::int64_t kellonaika, const Kilpailija& k, char tarkkuus) {
  return Katkaise_Tarkkuuteen(Rajaa_Aikaan(kellonaika - k.Starttime), tarkkuus);
}

}  // namespace

int Streemaa_Valiajat(char* puskuri, int karsina, int sarja, char tarkkuus, int ilman_sijoja, int koko, char tapa,
                      int muoto) {
  Kohdelista lista(puskuri, koko, "Streemaa_Valiajat");
  const Sarja* s = nullptr;
  const Kilpailija* k = Kilpailija_Sarjassa(karsina, sarja, &s);
  if (!lista.Kelpaa() || k == nullptr || Ei_Lahtenyt(*k)) return 0;
  if (s->IntermedTable == nullptr || s->Intermedpoints < 1 || s->Intermedpoints > VALIAIKAPISTEITA_ENINTAAN) return 0;
  const bool xml = muoto == STRIIMI_XML;
  const int sijat = ilman_sijoja ? 0 : 1;  // a missing item keeps the place field too
  for (int i = 0; i < s->Intermedpoints; ++i) {
    const Valiaikapiste& p = s->IntermedTable[i];
    if (p.Liput & VALIAIKAPISTE_PIILOSSA) continue;
    if (!lista.Tilaa()) break;
    std::int32_t kellonaika = 0;
    const std::int32_t kulunut = Anna_Valiaika(karsina, sarja, p.Matka, &kellonaika, nullptr);
    if (kulunut <= 0) {
      lista.Kohde(xml, 'V', i + 1, nullptr, sijat);
      continue;
    }
    const std::int32_t katkaistu = Katkaise_Tarkkuuteen(kulunut, tarkkuus);
    char aika[20];
    Aika_Tekstiksi_Kaksoispistein(
        aika, tapa == STRIIMI_KELLONAIKA ? Katkaise_Tarkkuuteen(kellonaika, tarkkuus) : katkaistu, tarkkuus);
    const int sija = sijat ? Sija_Valiajalla(karsina, sarja, katkaistu, p.Matka, nullptr) : 0;
    lista.Kohde(xml, 'V', i + 1, aika, sija);
  }
  return lista.Pituus();
}

int Streemaa_Kierrokset(char* puskuri, int karsina, int sarja, char tarkkuus, int ilman_sijoja, int koko, char tapa,
                        int muoto) {
  Kohdelista lista(puskuri, koko, "Streemaa_Kierrokset");
  const Sarja* s = nullptr;
  const Kilpailija* k = Kilpailija_Sarjassa(karsina, sarja, &s);
  if (!lista.Kelpaa() || k == nullptr || Ei_Lahtenyt(*k) || !On_Kierroskisa(sarja)) return 0;
  const int kierroksia = Kierroksia_Kaikkiaan(*s);
  const bool xml = muoto == STRIIMI_XML;
  const int sijat = ilman_sijoja ? 0 : 1;  // a missing item keeps the place field too
  for (int kierros = 1; kierros < kierroksia; ++kierros) {
    if (!lista.Tilaa()) break;
    const std::int32_t ohitus = Kierroksen_Ohitusaika(karsina, kierros);
    // A passing before the start is no lap time, not a negative one placed first.
    const std::int32_t kulunut = ohitus > 0 ? Lahdosta(ohitus, *k, tarkkuus) : 0;
    if (kulunut <= 0) {
      lista.Kohde(xml, 'K', kierros, nullptr, sijat);
      continue;
    }
    char aika[20];
    Aika_Tekstiksi_Kaksoispistein(
        aika, tapa == STRIIMI_KELLONAIKA ? Katkaise_Tarkkuuteen(ohitus, tarkkuus) : kulunut, tarkkuus);
    const int sija = sijat ? Sija_Kierroksella(sarja, kulunut, kierros, nullptr, 0) : 0;
    lista.Kohde(xml, 'K', kierros, aika, sija);
  }
  return lista.Pituus();
}

int Streemaa_Rastivali(char* puskuri, int karsina, int sarja, char tarkkuus, int ilman_sijoja, int koko, char tapa,
                       int rasteja, int muoto) {
  Kohdelista lista(puskuri, koko, "Streemaa_Rastivali");
  const Sarja* s = nullptr;
  const Kilpailija* k = Kilpailija_Sarjassa(karsina, sarja, &s);
  if (!lista.Kelpaa() || k == nullptr || s->Sporttype_Family != LAJI_SUUNNISTUS) return 0;
  // Punches by control number; numbers beyond the table come from no card.
  std::int64_t ajat[RASTIAIKOJA_ENINTAAN + 1] = {};
  int suurin = 0;
  for (const Aikatietue* t = k->Aikatietueet; t != nullptr; t = t->Seuraava) {
    if (t->Tyyppi != AT_RASTI || t->Avain < 1 || t->Avain > RASTIAIKOJA_ENINTAAN || t->Arvo == 0) continue;
    ajat[t->Avain] = t->Arvo;
    suurin = std::max(suurin, static_cast<int>(t->Avain));
  }
  const int viimeinen = std::min(rasteja, suurin + (tapa == STRIIMI_KELLONAIKA ? 1 : 0));
  const bool xml = muoto == STRIIMI_XML;
  const int sijat = ilman_sijoja ? 0 : 1;  // a missing item keeps the place field too
  for (int rasti = 1; rasti <= viimeinen; ++rasti) {
    if (!lista.Tilaa()) break;
    const std::int64_t leimaus = rasti <= RASTIAIKOJA_ENINTAAN ? ajat[rasti] : 0;
    // A punch before the start is no time from it, not a negative one placed first.
    const std::int32_t kulunut = leimaus > 0 ? Rajaa_Aikaan(leimaus - k->Starttime) : 0;
    if (kulunut <= 0) {
      lista.Kohde(xml, 'R', rasti, nullptr, sijat);
      continue;
    }
    char aika[20];
    Aika_Tekstiksi_Kaksoispistein(aika,
                                  tapa == STRIIMI_KELLONAIKA ? Katkaise_Tarkkuuteen(Rajaa_Aikaan(leimaus), tarkkuus)
                                                             : Katkaise_Tarkkuuteen(kulunut, tarkkuus),
                                  tarkkuus);
    const int sija = sijat ? Sija_Rastilla(sarja, karsina, kulunut, rasti, nullptr, 0) : 0;
    lista.Kohde(xml, 'R', rasti, aika, sija);
  }
  return lista.Pituus();
}

int Streemaa_Kierrosvalit(char* puskuri, int karsina, int sarja, char tarkkuus, int koko, int muoto) {
  Kohdelista lista(puskuri, koko, "Streemaa_Kierrosvalit");
  const Sarja* s = nullptr;
  const Kilpailija* k = Kilpailija_Sarjassa(karsina, sarja, &s);
  if (!lista.Kelpaa() || k == nullptr || Ei_Lahtenyt(*k) || !On_Kierroskisa(sarja)) return 0;
  const bool xml = muoto == STRIIMI_XML;
  // A lap without a passing leaves the reference where it was: the next
  // lap's time covers both.
  std::int64_t viite = k->Starttime;
  for (int kierros = 1; kierros < s->TotalLaps; ++kierros) {
    if (!lista.Tilaa()) break;
    const std::int32_t ohitus = Kierroksen_Ohitusaika(karsina, kierros);
    char aika[20] = " ";
    // A passing not after the reference (before the start) is no lap either.
    if (ohitus >= 1 && ohitus > viite) {
      Aika_Tekstiksi_Kaksoispistein(aika, Katkaise_Tarkkuuteen(Rajaa_Aikaan(ohitus - viite), tarkkuus), tarkkuus);
      viite = ohitus;
    }
    if (xml)
      lista.Lisaa("<T%d>%s</T%d>", kierros, aika, kierros);
    else
      lista.Lisaa("%s;", aika);
  }
  return lista.Pituus();
}
