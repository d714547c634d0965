#include "sports/lukuparit.h"

#include <cstdlib>
#include <cstring>

int Lue_Lukupari(const char* teksti, int* eka, int* toka) {
  if (teksti == nullptr) return 0;
  int* kohteet[2] = {eka, toka};
  int luettu = 0;
  const char* p = teksti;
  while (luettu < 2) {
    while (*p == ' ' || *p == '\t') ++p;
    char* loppu = nullptr;
    const long luku = std::strtol(p, &loppu, 10);
    if (loppu == p) break;
    if (kohteet[luettu] != nullptr) *kohteet[luettu] = static_cast<int>(luku);
    ++luettu;
    p = loppu;
    while (*p == ' ' || *p == '\t') ++p;
    if (*p == '\0' || std::strchr("./;,", *p) == nullptr) {
      if (*p != '\0' && std::strchr("0123456789+-", *p) != nullptr) continue;  // blank-separated
      break;
    }
    ++p;
  }
  return luettu;
}
