/*
 * Hands a start or finish event to a fixed array of listener slots, called one after another on
 * the caller's thread. The functions placed in the array here filter on the event's kind and then
 * either call the history, change-mark and queue routines directly or post a message to a window,
 * which handles it later from its own message queue. Registration swaps a single slot and leaves
 * the calling order untouched.
 */
#include "timing/ajan_jako.h"

#include <atomic>

#include "draws/parisprintti.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "timing/historia.h"
#include "timing/isokello.h"
#include "timing/seurantaikkunat.h"

namespace {


bool Maali(const Aikatapahtuma& t) { return t.laji == AIKATAPAHTUMA_MAALI; }
// A deleted competitor's class has no windows.
bool Sarja_Olemassa(int sarja) { return sarja >= 1 && Sarja_Kelpaa(sarja); }

// A start needs both its own historiaan flag and the HISTORIA_LAHDOT choice, while a finish looks
// at HISTORIA_HYVITYKSET alone.
void Historiaan(const Aikatapahtuma& t) {
  if (!IsWindow(historiaikkuna)) return;
  if (Maali(t)) {
    if (historiavalinnat & HISTORIA_HYVITYKSET) Kirjaa_Historiaan(t.karsina, HISTORIA_MAALI);
  } else if (t.historiaan && (historiavalinnat & HISTORIA_LAHDOT)) {
    Kirjaa_Historiaan(t.karsina, HISTORIA_LAHTO);
  }
}

void Muutetuksi(const Aikatapahtuma& t) {
  if (!Maali(t)) Merkitse_Kilpailija_Muutetuksi(t.karsina);
}

void Maaliteksti(const Aikatapahtuma& t) {
  if (!Maali(t) || !Sarja_Olemassa(t.sarja)) return;
  // Posted, not sent, so setting the time does not wait for the window. The competitor's slot
  // rides in the high word of wParam and must fit in 16 bits.
  if (HWND ikkuna = Sarjan_Maalitekstiikkuna(t.sarja); IsWindow(ikkuna))
    PostMessage(ikkuna, WM_COMMAND, MAKEWPARAM(MAALI_NAYTOT_TULI, t.karsina), t.sarja);
}

void Maaliseuranta(const Aikatapahtuma& t) {
  if (!Maali(t) || !Sarja_Olemassa(t.sarja)) return;
  if (HWND ikkuna = Sarjan_Maaliikkuna(t.sarja); IsWindow(ikkuna))
    PostMessage(ikkuna, WM_COMMAND, MAKEWPARAM(MAALI_TULI, t.karsina), t.sarja);
}

void Maalijonoon(const Aikatapahtuma& t) {
  if (!Maali(t)) return;
  const Kilpailija* k = Kilpailija_Paikassa(t.karsina);
  // Relay legs stay out of the queue, and so does a competitor whose total time is still below 1.
  if (k != nullptr && maalilista && k->Legno == 0 && k->Totaltime >= 1) Lisaa_Maalijonoon(t.karsina);
}

void Parisprinttiin(const Aikatapahtuma& t) {
  if (Maali(t) && IsWindow(parisprintin_tilaikkuna))
    PostMessage(parisprintin_tilaikkuna, WM_COMMAND, MAKEWPARAM(MAALI_NAYTOT_TULI, t.karsina), t.sarja);
}

// Written at start-up only; atomic so that a late registration is still seen whole.
std::atomic<Ajan_Kuuntelija> kuuntelijat[AJAN_KUULIJOITA] = {
    nullptr,      Historiaan,     Muutetuksi,     Maaliteksti, nullptr,
    Maaliseuranta, Maalijonoon,   Parisprinttiin, nullptr,     nullptr,
};

}  // namespace

void Rekisteroi_Ajan_Kuuntelija(Ajan_Kuulija paikka, Ajan_Kuuntelija kuuntelija) {
  if (paikka >= 0 && paikka < AJAN_KUULIJOITA) kuuntelijat[paikka].store(kuuntelija);
}

void Jaa_Aikatapahtuma(const Aikatapahtuma& tapahtuma) {
  // The pointer is loaded once into k, so the test and the call use the same listener even if the
  // slot changes between them.
  for (auto& paikka : kuuntelijat)
    if (Ajan_Kuuntelija k = paikka.load()) k(tapahtuma);
}
