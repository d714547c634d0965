#include "racedata/asetustiedosto.h"

#include "racedata/koodit.h"

#include <cstdio>
#include <cstring>

#include "racedata/yhteiset.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"

char asetustiedosto[261] = "";

int Asetustiedosto_Otsikosta() {
  char otsikko[261] = "";
  if (paaikkuna != nullptr) GetWindowText(paaikkuna, otsikko, sizeof otsikko);
  // A title without a file name and extension is the program's own caption:
  // the race has no file, and an old path must not receive its comments.
  char polku[MAX_PATH + 1];
  if (static_cast<unsigned char>(otsikko[0]) < 32 || Vaihda_Polun_Nimi_Paate(otsikko, polku, nullptr, ".txt") != 0 ||
      std::strlen(polku) >= sizeof asetustiedosto) {
    asetustiedosto[0] = '\0';
    return -1;
  }
  std::memcpy(asetustiedosto, polku, std::strlen(polku) + 1);
  return 0;
}

int Sarjakoodin_Teksti(char* teksti, const char* koodi) {
  int i = 0;
  while (i < 8 && koodi[i] == ' ') ++i;
  int n = 0;
  for (; i < 8; ++i) {
    const unsigned char c = static_cast<unsigned char>(koodi[i]);
    if (c < 32) break;
    teksti[n++] = static_cast<char>(c);
  }
  while (n > 0 && teksti[n - 1] == ' ') --n;
  teksti[n] = '\0';
  return n;
}

int Muodosta_Kommenttiavain(char* puskuri, int sarja, int kilpailija) {
  puskuri[0] = '\0';
  if (sarja < 0 || sarjat == nullptr || sarja >= MaximiSarjat) return -1;
  if (kilpailija >= Kilpailijoita_Varattu() || (kilpailija >= 0 && kilpailijat[kilpailija] == nullptr)) return -1;
  int n = Sarjakoodin_Teksti(puskuri, sarjat[sarja].Class);
  // A class without a code would make a nameless section shared by all.
  if (n == 0) return -1;
  if (kilpailija >= 0) n += std::snprintf(puskuri + n, 16, "-%d", static_cast<int>(kilpailijat[kilpailija]->Bib));
  // The path follows the main window's title until a race file sets it; the
  // name is usable at once when the title gives the path.
  if (static_cast<unsigned char>(asetustiedosto[0]) < 32 && Asetustiedosto_Otsikosta() != 0) return -1;
  return kilpailija >= 0 ? n : n + 1;
}
