#include "racedata/kisan_kuuntelijat.h"

#include <atomic>

namespace {

// Written at start-up only; atomic so that a late registration is still seen whole.
std::atomic<Kisan_Kuuntelija> kuuntelijat[KISAN_KUULIJOITA] = {};

}  // namespace

void Rekisteroi_Kisan_Kuuntelija(Kisan_Kuulija paikka, Kisan_Kuuntelija kuuntelija) {
  if (paikka >= 0 && paikka < KISAN_KUULIJOITA) kuuntelijat[paikka].store(kuuntelija);
}

int Kutsu_Kisan_Kuuntelija(Kisan_Kuulija paikka, const Kisatapahtuma& tapahtuma) {
  if (paikka < 0 || paikka >= KISAN_KUULIJOITA) return 0;
  const Kisan_Kuuntelija kuuntelija = kuuntelijat[paikka].load();
  return kuuntelija != nullptr ? kuuntelija(tapahtuma) : 0;
}
