#include "sports/lukuparit.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* EROTTIMET = " ./;,\t";

bool Erotin(char c) { return c != '\0' && std::strchr(EROTTIMET, c) != nullptr; }

}  // namespace

int Lue_Lukupari(const char* teksti, int* eka, int* toka) {
  if (teksti == nullptr) return 0;
  int* kohteet[2] = {eka, toka};
  int luettu = 0;
  const char* p = teksti;
  while (luettu < 2) {
    while (Erotin(*p)) ++p;
    if (*p == '\0') break;
    char* loppu = nullptr;
    long luku = std::strtol(p, &loppu, 10);
    if (loppu == p) break;
    // A number past the int range is held at its end rather than wrapped.
    if (luku > INT_MAX) luku = INT_MAX;
    if (luku < INT_MIN) luku = INT_MIN;
    if (kohteet[luettu] != nullptr) *kohteet[luettu] = static_cast<int>(luku);
    ++luettu;
    // The rest of the piece up to the next separator belongs to this number.
    p = loppu;
    while (*p != '\0' && !Erotin(*p)) ++p;
  }
  return luettu;
}
