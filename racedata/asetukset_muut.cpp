/*
 * Keeps channel lists as fixed-length character arrays whose first character below 33 ends the
 * list; adding a channel edits a local copy and hands it over in one call.
 */
#include "racedata/asetukset_muut.h"

#include <cstring>

#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/paivamaarat.h"

bool Kanava_Listassa(const char* lista, char kanava, int pituus) {
  if (static_cast<unsigned char>(kanava) < 33 || pituus < 1 || !lista) return false;
  for (int i = 0; i < pituus; ++i) {
    if (static_cast<unsigned char>(lista[i]) < 33) return false;
    if (lista[i] == kanava) return true;
  }
  return false;
}

int Kanavalistan_Loppu(const char* lista, int pituus) {
  if (lista == nullptr) return -1;
  for (int i = 0; i < pituus; ++i)
    if (static_cast<unsigned char>(lista[i]) < 33) return i;
  return -1;
}

int Lisaa_Kanava_Listaan(char* lista, int pituus, char kanava) {
  char uusi[64];
  if (lista == nullptr || pituus < 1 || pituus > static_cast<int>(sizeof uusi)) return -1;
  Kopioi_Asetusteksti(uusi, lista, pituus);
  const int paikka = Kanavalistan_Loppu(uusi, pituus);
  if (paikka < 0) return -1;
  // With a length of 5 and "AB" in the list the place is 2, so two characters move on and the last
  // one drops out.
  std::memmove(uusi + paikka + 1, uusi + paikka, static_cast<std::size_t>(pituus - paikka - 1));
  uusi[paikka] = kanava;
  Julkaise_Asetusteksti(lista, uusi, pituus);
  return paikka;
}
