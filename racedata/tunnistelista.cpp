#include "racedata/tunnistelista.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#include "racedata/asetukset.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/pakatut_kentat.h"

// The list's window, its free list and the tag searches come with the
// transponder readers; until then the list only holds the entries.
namespace {

struct Seurattava {
  int karsina;
  unsigned char tunniste[10];
  unsigned char tunniste2[10];
};

std::mutex listan_lukko;
std::vector<Seurattava> seurattavat;

}  // namespace

int On_Tunnistelistassa(int karsina) {
  std::lock_guard<std::mutex> lukko(listan_lukko);
  return std::any_of(seurattavat.begin(), seurattavat.end(),
                     [karsina](const Seurattava& s) { return s.karsina == karsina; })
             ? 1
             : 0;
}

int Lisaa_Tunnistelistaan(int karsina) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || (k->Tag[0] == 0 && k->Transponder2[0] == 0)) return 1;
  Seurattava uusi{karsina, {}, {}};
  std::memcpy(uusi.tunniste, k->Tag, sizeof uusi.tunniste);
  std::memcpy(uusi.tunniste2, k->Transponder2, sizeof uusi.tunniste2);
  std::lock_guard<std::mutex> lukko(listan_lukko);
  try {
    seurattavat.push_back(uusi);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  return 0;
}

int Poista_Tunnistelistasta(int karsina) {
  std::lock_guard<std::mutex> lukko(listan_lukko);
  auto paikka = std::find_if(seurattavat.begin(), seurattavat.end(),
                             [karsina](const Seurattava& s) { return s.karsina == karsina; });
  if (paikka == seurattavat.end()) return -1;
  seurattavat.erase(paikka);
  return 0;
}

int Paivita_Tunnistelistalla(int karsina) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return 0;
  std::lock_guard<std::mutex> lukko(listan_lukko);
  int loytyi = 0;
  for (Seurattava& s : seurattavat) {
    if (s.karsina != karsina) continue;
    std::memcpy(s.tunniste, k->Tag, sizeof s.tunniste);
    std::memcpy(s.tunniste2, k->Transponder2, sizeof s.tunniste2);
    loytyi = 1;
  }
  return loytyi;
}

void Tyhjenna_Tunnistelista() {
  std::lock_guard<std::mutex> lukko(listan_lukko);
  seurattavat.clear();
}

int Etsi_Tunnistelistalta(const unsigned char* tunniste) {
  if (tunniste == nullptr) return -1;
  unsigned char haettava[TUNNISTEEN_PITUUS];
  std::memcpy(haettava, tunniste, sizeof haettava);
  if (tunnisteiden_listavalinta && Kaanna_Tunniste_Numeroksi(haettava) < 0) return -2;
  std::lock_guard<std::mutex> lukko(listan_lukko);
  for (const Seurattava& s : seurattavat)
    if (std::memcmp(s.tunniste, haettava, sizeof haettava) == 0 ||
        std::memcmp(s.tunniste2, haettava, sizeof haettava) == 0)
      return s.karsina;
  return -1;
}
