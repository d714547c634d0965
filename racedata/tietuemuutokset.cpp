/*
 * Passes reports of changed race data on to one registered table of callbacks. Each call loads the
 * table pointer, checks it and the member it needs, hands its arguments over unchanged and gives
 * back the callback's result, or 0 when either is null. The two field notices also raise the
 * change counter first.
 */
#include "racedata/tietuemuutokset.h"

#include "racedata/kilpailija.h"

std::atomic<bool> yhteys_auki{false};
std::atomic<bool> tietueiden_jako{false};
std::atomic<bool> kuulutuskopio{false};
// No race file is received until the transfer is built.
bool kisaa_vastaanotetaan = false;

namespace {

// Atomic: Kirjoita_Verkkoon is called from reader threads too.
std::atomic<const Tietuemuutosten_Kuuntelija*> kuuntelija{nullptr};

}  // namespace

// A single atomic store swaps the whole table, so a call under way in another thread finishes with
// the table it loaded.
void Rekisteroi_Tietuemuutokset(const Tietuemuutosten_Kuuntelija* uusi) { kuuntelija.store(uusi); }

int Kirjoita_Verkkoon(int laji, int pituus, const char* teksti) {
  // Loaded once into a local: both null checks and the call then use the same table even if
  // another is registered in between.
  const Tietuemuutosten_Kuuntelija* k = kuuntelija.load();
  return k != nullptr && k->kirjoita != nullptr ? k->kirjoita(laji, pituus, teksti) : 0;
}

int Laheta_Kilpailija_Lisays(int karsina) {
  const Tietuemuutosten_Kuuntelija* k = kuuntelija.load();
  return k != nullptr && k->kilpailija_lisays != nullptr ? k->kilpailija_lisays(karsina) : 0;
}

int Laheta_Kilpailija_Muutos(int karsina, const std::uint16_t* kentat, int numero, int sarja) {
  const Tietuemuutosten_Kuuntelija* k = kuuntelija.load();
  return k != nullptr && k->kilpailija_muutos != nullptr ? k->kilpailija_muutos(karsina, kentat, numero, sarja) : 0;
}

int Laheta_Kilpailija_Poisto(int karsina) {
  const Tietuemuutosten_Kuuntelija* k = kuuntelija.load();
  return k != nullptr && k->kilpailija_poisto != nullptr ? k->kilpailija_poisto(karsina) : 0;
}

int Laheta_Sarja_Lisays(int sarja) {
  const Tietuemuutosten_Kuuntelija* k = kuuntelija.load();
  return k != nullptr && k->sarja_lisays != nullptr ? k->sarja_lisays(sarja) : 0;
}

int Laheta_Sarja_Muutos(int sarja, const std::uint16_t* kentat, const char* koodi) {
  const Tietuemuutosten_Kuuntelija* k = kuuntelija.load();
  return k != nullptr && k->sarja_muutos != nullptr ? k->sarja_muutos(sarja, kentat, koodi) : 0;
}

int Laheta_Sarja_Poisto(int sarja) {
  const Tietuemuutosten_Kuuntelija* k = kuuntelija.load();
  return k != nullptr && k->sarja_poisto != nullptr ? k->sarja_poisto(sarja) : 0;
}

int Kilpailijan_Kentta_Muuttui(int kilpailija, int kentta) {
  // Raised before the table is looked up, so the count grows without a network too, and a callback
  // that reads it sees the new value.
  ++muutoslaskuri;
  const Tietuemuutosten_Kuuntelija* k = kuuntelija.load();
  return k != nullptr && k->kilpailijan_kentta != nullptr ? k->kilpailijan_kentta(kilpailija, kentta) : 0;
}

int Sarjan_Kentta_Muuttui(int sarja, int kentta) {
  ++muutoslaskuri;
  const Tietuemuutosten_Kuuntelija* k = kuuntelija.load();
  return k != nullptr && k->sarjan_kentta != nullptr ? k->sarjan_kentta(sarja, kentta) : 0;
}
