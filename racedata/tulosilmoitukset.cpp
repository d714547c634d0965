/*
 * Hands result events to three outputs registered separately: the federation's table of callbacks,
 * the stream's update and the recent-events ring. Each call loads its pointer once and does
 * nothing when it is null, so one output can be missing without affecting the others.
 */
#include "racedata/tulosilmoitukset.h"

#include <atomic>

namespace {

std::atomic<const Liiton_Ilmoitukset*> liitto{nullptr};
std::atomic<void (*)()> striimi{nullptr};
std::atomic<int (*)(int, int, char)> kiertolista{nullptr};

}  // namespace

void Rekisteroi_Liiton_Ilmoitukset(const Liiton_Ilmoitukset* ilmoitukset) { liitto.store(ilmoitukset); }
void Rekisteroi_Striimin_Paivitys(void (*paivitys)()) { striimi.store(paivitys); }
void Rekisteroi_Kiertolista(int (*lisays)(int, int, char)) { kiertolista.store(lisays); }

bool Fis_Seuranta_Auki() {
  const Liiton_Ilmoitukset* l = liitto.load();
  // A missing table or member reads as a closed monitor.
  return l != nullptr && l->seuranta_auki != nullptr && l->seuranta_auki();
}

int Lisaa_Fis_Tapahtumajonoon(int karsina, int piste, std::int32_t aika, std::int32_t matka, std::int32_t tulos,
                              int sija) {
  const Liiton_Ilmoitukset* l = liitto.load();
  return l != nullptr && l->tapahtumajonoon != nullptr ? l->tapahtumajonoon(karsina, piste, aika, matka, tulos, sija)
                                                       : 0;
}

void Ilmoita_Fis_Sarja_Valmis(int sarja) {
  const Liiton_Ilmoitukset* l = liitto.load();
  if (l != nullptr && l->sarja_valmis != nullptr) l->sarja_valmis(sarja);
}

void Paivita_Striimi() {
  if (void (*p)() = striimi.load()) p();
}

int Lisaa_Kiertolistaan(int karsina, int piste, char laji) {
  int (*l)(int, int, char) = kiertolista.load();
  // The missing ring gives -1 and not 0, since 0 could be the index of an entry.
  return l != nullptr ? l(karsina, piste, laji) : -1;
}
