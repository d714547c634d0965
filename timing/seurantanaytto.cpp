/*
 * Keeps one heap table of display records, indexed by class slot. Varaa_Sarjojen_Vieritystilat
 * must run before Sarjan_Seurantanaytto returns anything but null, and a new allocation or a
 * release invalidates every pointer handed out earlier.
 */
#include "timing/seurantanaytto.h"

#include <new>

#include "platform/gdi.h"

namespace {

Seurantanaytto* naytot = nullptr;
int naytteja = 0;

void Tyhjenna(Seurantanaytto& n) {
  n = Seurantanaytto{};
  for (std::int32_t& k : n.viimeisimmat) k = -1;
  n.uusin = -1;
  n.listattuja = -1;
}

}  // namespace

int Varaa_Sarjojen_Vieritystilat(int sarjoja) {
  Vapauta_Sarjojen_Vieritystilat();
  if (sarjoja < 1) return 0;
  naytot = new (std::nothrow) Seurantanaytto[static_cast<std::size_t>(sarjoja)];
  if (naytot == nullptr) return -1;
  naytteja = sarjoja;
  for (int i = 0; i < naytteja; ++i) Tyhjenna(naytot[i]);
  return 0;
}

void Vapauta_Sarjojen_Vieritystilat() {
  // Fonts go first: the records hold their handles, and delete[] does not release GDI objects.
  for (int i = 0; i < naytteja; ++i)
    if (naytot[i].kirjasin != nullptr) DeleteObject(naytot[i].kirjasin);
  delete[] naytot;
  naytot = nullptr;
  naytteja = 0;
}

Seurantanaytto* Sarjan_Seurantanaytto(int sarja) {
  if (naytot == nullptr || sarja < 0 || sarja >= naytteja) return nullptr;
  return &naytot[sarja];
}
