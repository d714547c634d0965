#include "classes/lisasarjatiedosto.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "classes/sarjataulukko.h"
#include "platform/prompt.h"
#include "platform/system.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/koodit.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/turvatallennus.h"
#include "racedata/yhteiset.h"
#include "timing/ikkunarutiinit.h"

namespace {

constexpr int KENTTIA_RIVILLA = 11;
constexpr int KOODIN_PITUUS = 8;
// How far the next ';' is looked for from the previous one.
constexpr int KENTAN_HAKUMATKA = 20;

bool Lisasarjatiedoston_Polku(const char* kisatiedosto, char (&polku)[MAX_PATH + 1]) {
  polku[0] = '\0';
  if (kisatiedosto == nullptr) return false;
  Vaihda_Polun_Nimi_Paate(kisatiedosto, polku, nullptr, ".ESR");
  return polku[0] != '\0';
}

// Combined classes in use that have a member set, in class index order.
std::vector<int> Virtuaalisarjat_Joukkoineen() {
  std::vector<int> tulos;
  for (int s = 1; s <= Sarjojen_Maara() && s < MaximiSarjat; ++s) {
    if (Sarja_Kaytossa(s) && Sarjan_Tyyppi(sarjat[s]) == SARJATYYPPI_VIRTUAALI && sarjat[s].MemberSet != nullptr)
      tulos.push_back(s);
  }
  return tulos;
}

// A class code of the file: exactly 8 characters from the position (fewer
// when the line ends first), NUL-ended, so the lookup never reads past it.
// The classes do not change while the file is read: each code is looked up
// once.
int Sarja_Rivin_Koodista(const std::string& rivi, std::size_t paikka,
                         std::unordered_map<std::string, int>& loydetyt) {
  char koodi[KOODIN_PITUUS + 1] = {};
  for (int i = 0; i < KOODIN_PITUUS && paikka + static_cast<std::size_t>(i) < rivi.size(); ++i) {
    const char c = rivi[paikka + static_cast<std::size_t>(i)];
    if (c == '\0') break;
    koodi[i] = c;
  }
  const auto [loydetty, uusi] = loydetyt.try_emplace(koodi, 0);
  if (uusi) loydetty->second = Etsi_Sarja_Koodilla(koodi);
  return loydetty->second;
}

// A bib: blanks, a sign and digits; false when there are no digits or the
// number does not fit a bib.
bool Lue_Numero(const char* p, int& numero) {
  while (*p == ' ' || *p == '\t') ++p;
  char* loppu = nullptr;
  errno = 0;
  const long arvo = std::strtol(p, &loppu, 10);
  if (loppu == p || errno != 0 || arvo < INT16_MIN || arvo > INT16_MAX) return false;
  numero = static_cast<int>(arvo);
  return true;
}

std::uint32_t Avain(int sarja, int numero) {
  return (static_cast<std::uint32_t>(sarja) << 16) | static_cast<std::uint16_t>(numero);
}

}  // namespace

int Kirjoita_Lisasarjatiedosto(const char* kisatiedosto) {
  char polku[MAX_PATH + 1];
  if (!Lisasarjatiedoston_Polku(kisatiedosto, polku) || sarjat == nullptr || kilpailijat == nullptr) return -1;
  const std::vector<int> virtuaaliset = Virtuaalisarjat_Joukkoineen();
  // Each class's field is the same on every line.
  std::vector<std::string> kentat;
  for (const int s : virtuaaliset) {
    char kentta[16];
    const int pituus = std::snprintf(kentta, sizeof kentta, ";%8.8s ", sarjat[s].Class);
    kentat.emplace_back(kentta, static_cast<std::size_t>(pituus));
  }

  std::string sisalto;
  int riveja = 0;
  char etuosa[48];
  for (int i = 0; i < Kilpailijoita_Varattu() && i < Maximi && !virtuaaliset.empty(); ++i) {
    const Kilpailija* k = kilpailijat[i];
    if (k == nullptr) break;
    if (k->ClassID < 1 || !Sarja_Kelpaa(k->ClassID)) continue;
    const int etuosan_pituus = std::snprintf(etuosa, sizeof etuosa, "E %8.8s; %d  ", sarjat[k->ClassID].Class,
                                             static_cast<int>(k->Bib));
    std::string rivi(etuosa, static_cast<std::size_t>(etuosan_pituus));
    int kenttia = 0;
    for (std::size_t v = 0; v < virtuaaliset.size(); ++v) {
      if (!Testaa_Bitti(sarjat[virtuaaliset[v]].MemberSet, i)) continue;
      rivi += kentat[v];
      if (++kenttia == KENTTIA_RIVILLA) {
        sisalto += rivi;
        sisalto += "\r\n";
        ++riveja;
        rivi.assign(etuosa, static_cast<std::size_t>(etuosan_pituus));
        kenttia = 0;
      }
    }
    if (kenttia > 0) {
      sisalto += rivi;
      sisalto += "\r\n";
      ++riveja;
    }
  }

  // Without memberships an old file would bring back ones removed since.
  if (riveja == 0) {
    DeleteFile(polku);
    return -1;
  }
  // The old file stays until the new one is wholly on disk.
  Turvatallennus tiedosto(polku);
  if (tiedosto.Luo()) {
    tiedosto.Kirjoita(sisalto.data(), sisalto.size());
    if (tiedosto.Valmis()) return riveja;
  }
  // The race file itself was saved: the memberships are still in memory and
  // the operator can save again.
  MessageBox(paaikkuna, polku, "Talletus ei onnistu", MB_OK | MB_ICONSTOP);
  return -1;
}

namespace {

// With `karsinat` only those slots are looked at, else every slot in use.
int Lue_Lisasarjat(const char* kisatiedosto, const std::vector<std::int16_t>* karsinat) {
  char polku[MAX_PATH + 1];
  if (!Lisasarjatiedoston_Polku(kisatiedosto, polku) || sarjat == nullptr || kilpailijat == nullptr) return 0;
  std::FILE* tiedosto = std::fopen(polku, "rb");
  if (tiedosto == nullptr) return 0;

  // The first slot of each class and bib, found once for the whole file.
  std::unordered_map<std::uint32_t, int> paikat;
  const auto Ota = [&paikat](int i) {
    const Kilpailija* k = kilpailijat[i];
    if (k != nullptr && k->ClassID > 0) paikat.emplace(Avain(k->ClassID, k->Bib), i);
  };
  if (karsinat != nullptr) {
    for (const std::int16_t i : *karsinat)
      if (i >= 0 && i < Kilpailijoita_Varattu() && i < Maximi) Ota(i);
  } else {
    for (int i = 0; i < Kilpailijoita_Varattu() && i < Maximi; ++i) Ota(i);
  }

  std::unordered_map<std::string, int> sarjat_koodeittain;
  int luettu = 0;
  std::string rivi;
  for (bool loppu = false; !loppu;) {
    rivi.clear();
    int c;
    while ((c = std::fgetc(tiedosto)) != EOF && c != '\n') rivi += static_cast<char>(c);
    loppu = c == EOF;
    if (!rivi.empty() && rivi.back() == '\r') rivi.pop_back();
    if (rivi.size() < 10 || rivi[0] != 'E') continue;

    const int sarja = Sarja_Rivin_Koodista(rivi, 2, sarjat_koodeittain);
    if (sarja < 1) continue;
    // The bib's ';' follows the 8-character code.
    const char* p = Etsi_Kentan_Alku(rivi.c_str() + 2 + KOODIN_PITUUS, 1, ';', KENTAN_HAKUMATKA);
    int numero = 0;
    if (p == nullptr || !Lue_Numero(p, numero)) continue;
    const auto paikka = paikat.find(Avain(sarja, numero));
    if (paikka == paikat.end()) continue;
    const int karsina = paikka->second;

    while ((p = Etsi_Kentan_Alku(p, 1, ';', KENTAN_HAKUMATKA)) != nullptr) {
      const std::size_t paikka_rivilla = static_cast<std::size_t>(p - rivi.c_str());
      const int lisasarja = Sarja_Rivin_Koodista(rivi, paikka_rivilla, sarjat_koodeittain);
      if (lisasarja > 0) Lisaa_Virtuaalisarjaan(lisasarja, karsina);
    }
    ++luettu;
  }
  std::fclose(tiedosto);
  return luettu;
}

}  // namespace

int Lue_Lisasarjatiedosto(const char* kisatiedosto) { return Lue_Lisasarjat(kisatiedosto, nullptr); }

int Lue_Yhdistetyn_Kisan_Lisasarjat(const char* kisatiedosto, const std::vector<std::int16_t>& karsinat) {
  return Lue_Lisasarjat(kisatiedosto, &karsinat);
}

int Aseta_Kilpailijan_Lisasarjat(int karsina, const char* teksti) {
  if (sarjat == nullptr) return 0;
  for (int sarja = 1; sarja <= Sarjojen_Maara() && sarja < MaximiSarjat; ++sarja) {
    if (Sarja_Kaytossa(sarja) && Sarjan_Tyyppi(sarjat[sarja]) == SARJATYYPPI_VIRTUAALI)
      Poista_Lisasarjasta(sarja, karsina);
  }
  int lisatty = 0;
  const std::string lista = teksti != nullptr ? teksti : "";
  for (std::size_t alku = 0; alku < lista.size();) {
    const std::size_t loppu = std::min(lista.find(',', alku), lista.size());
    if (loppu > alku) {
      const int sarja = Etsi_Sarja_Koodilla(lista.substr(alku, loppu - alku).c_str());
      // Classes that are not combined ones are found but refused.
      if (sarja > 0 && Lisaa_Virtuaalisarjaan(sarja, karsina) >= 0) ++lisatty;
    }
    alku = loppu + 1;
  }
  return lisatty;
}
