#include "publish/siirtotiedosto.h"

#include <string>
#include <vector>

#include "publish/sarakearvot.h"
#include "racedata/kilpailija.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/tietokentat.h"
#include "racedata/tulostila.h"
#include "racedata/tulostus.h"
#include "racedata/tuontimaarittely.h"
#include "racedata/turvatallennus.h"

namespace {

// Any order code without a comparator of its own lists by place.
constexpr int TULOSJARJESTYS = 1;
constexpr int TEKSTIKENTTA = 1;

bool Tekstikentta(int kentta) {
  const Tietokentta* rivi = Tietokentan_Rivi(kentta);
  return rivi != nullptr && rivi->muoto == TEKSTIKENTTA;
}

// The value into the line so that the reader finds the same columns: in
// quotes a quote is doubled; outside them the delimiter (and TAB, which the
// reader takes as one too) and the quote become blanks. A line end inside a
// value would end the record, so no control character is written.
void Lisaa_Arvo(std::string& rivi, const char* arvo, bool lainattu) {
  const Tuontimaarittely& m = tuontimaarittely;
  const char lainaus = static_cast<char>(m.lainausmerkki);
  const char erotin = static_cast<char>(m.erotin);
  if (lainattu) rivi += lainaus;
  for (const char* c = arvo; *c != '\0'; ++c) {
    if (static_cast<unsigned char>(*c) < 32) {
      rivi += ' ';
    } else if (lainattu) {
      if (*c == lainaus) rivi += lainaus;
      rivi += *c;
    } else {
      rivi += (*c == erotin || (lainaus != '\0' && *c == lainaus)) ? ' ' : *c;
    }
  }
  if (lainattu) rivi += lainaus;
}

std::string Siirtorivi(int karsina, char tarkkuus) {
  const Tuontimaarittely& m = tuontimaarittely;
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  std::string rivi;
  if (k == nullptr) return rivi;
  char arvo[PITKAN_SARAKEARVON_KOKO];
  for (int s = 0; s < TUONTISARAKKEITA && m.Tietonumero[s] > 0; ++s) {
    const int kentta = m.Tietonumero[s];
    if (s > 0) rivi += static_cast<char>(m.erotin);
    arvo[0] = '\0';
    Muotoile_Kentan_Arvo(kentta, arvo, karsina, k->ClassID, tarkkuus, k->Rank, 0, 0, 0, k->Totaltime);
    Lisaa_Arvo(rivi, arvo, m.lainausmerkki != 0 && Tekstikentta(kentta));
  }
  return rivi;
}

}  // namespace

int Muotoile_Siirtorivi(int karsina, char* rivi, std::size_t koko, char tarkkuus) {
  if (rivi == nullptr || koko == 0) return -1;
  rivi[0] = '\0';
  if (Kilpailija_Paikassa(karsina) == nullptr) return -1;
  const std::string teksti = Siirtorivi(karsina, tarkkuus);
  const std::size_t pituus = teksti.size() < koko ? teksti.size() : koko - 1;
  teksti.copy(rivi, pituus);
  rivi[pituus] = '\0';
  return static_cast<int>(pituus);
}

int Kirjoita_Siirtotiedosto(const std::int16_t* sarjalista, const char* polku) {
  if (polku == nullptr || sarjat == nullptr || kilpailijat == nullptr) return -1;
  Turvatallennus tiedosto(polku);
  if (!tiedosto.Luo()) return -1;
  const char tarkkuus = tuontimaarittely.tarkkuus;
  const std::string loppu(rivinloppu, static_cast<std::size_t>(rivinlopun_pituus > 0 ? rivinlopun_pituus : 0));
  std::vector<std::int16_t> lista(static_cast<std::size_t>(Maximi) + 1);
  int rivit = 0;
  bool kirjoitettu = true;
  auto kirjoita = [&](int karsina) {
    const std::string rivi = Siirtorivi(karsina, tarkkuus) + loppu;
    kirjoitettu = tiedosto.Kirjoita(rivi.data(), rivi.size()) == rivi.size() && kirjoitettu;
    ++rivit;
  };
  for (const std::int16_t* sarja = sarjalista; sarja != nullptr && *sarja > 0; ++sarja) {
    if (*sarja > Sarjojen_Maara()) continue;
    lista[0] = -1;
    const int maara = Hae_Sarjan_Kilpailijat(*sarja, lista.data(), TULOSJARJESTYS);
    // The list ends at its first entry without a record.
    int n = 0;
    while (n < maara && Kilpailija_Paikassa(lista[static_cast<std::size_t>(n)]) != nullptr) ++n;
    int alku = 0;
    while (alku < n && !On_Lopputulos(lista[static_cast<std::size_t>(alku)])) ++alku;
    for (int i = alku; i < n; ++i) kirjoita(lista[static_cast<std::size_t>(i)]);
    // Those before the first outcome have none; the ones after it are written.
    if (tuontimaarittely.kaikki) {
      for (int i = 0; i < alku; ++i) kirjoita(lista[static_cast<std::size_t>(i)]);
    }
  }
  if (!kirjoitettu || !tiedosto.Valmis()) return -1;
  return rivit;
}
