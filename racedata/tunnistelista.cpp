/*
 * Keeps the followed competitors on a singly linked list, newest first, with released nodes on a
 * second chain for reuse. Additions copy both tags from the competitor record into the node, so a
 * tag search compares list data alone and hands back the slot number. Both chains are guarded by
 * one mutex, which each public function touching them takes itself. Later changes to a record's
 * tags reach the search only through another addition or the update call.
 */
#include "racedata/tunnistelista.h"

#include <cstdio>
#include <cstring>
#include <vector>
#include <mutex>
#include <new>

#include "platform/dialog.h"
#include "racedata/asetukset.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/pakatut_kentat.h"

namespace {

// A node is on one chain at a time, so the same link field serves both.
struct Seurattava {
  Seurattava* seuraava;
  int karsina;
  unsigned char tunniste[10];
  unsigned char tunniste2[10];
};

// Reader threads search the list while the UI thread changes it.
std::mutex listan_lukko;
Seurattava* seurattavat = nullptr;
// Released nodes, taken again by later additions.
Seurattava* vapaat = nullptr;

// The caller must already hold the lock; the mutex is not recursive, so taking it here again would
// not work.
Seurattava* Etsi_Solmu(int karsina) {
  for (Seurattava* s = seurattavat; s != nullptr; s = s->seuraava)
    if (s->karsina == karsina) return s;
  return nullptr;
}

void Kopioi_Tunnisteet(Seurattava& s, const Kilpailija& k) {
  std::memcpy(s.tunniste, k.Tag, sizeof s.tunniste);
  std::memcpy(s.tunniste2, k.Transponder2, sizeof s.tunniste2);
}

// Leaves the caller's head null, so the chain can be filled again afterwards. The link is read
// before the delete because the node is gone after it.
int Vapauta_Ketju(Seurattava*& ketju) {
  int maara = 0;
  while (ketju != nullptr) {
    Seurattava* seuraava = ketju->seuraava;
    delete ketju;
    ketju = seuraava;
    ++maara;
  }
  return maara;
}

}  // namespace

int On_Tunnistelistassa(int karsina) {
  std::lock_guard<std::mutex> lukko(listan_lukko);
  return Etsi_Solmu(karsina) != nullptr ? 1 : 0;
}

int Lisaa_Tunnistelistaan(int karsina) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  // A tag counts as missing when its first byte is 0; one present tag is enough.
  if (k == nullptr || (k->Tag[0] == 0 && k->Transponder2[0] == 0)) return 1;
  std::lock_guard<std::mutex> lukko(listan_lukko);
  // A start time set again refreshes the entry: a second one would keep the
  // competitor followed after the finish takes the first away.
  if (Seurattava* s = Etsi_Solmu(karsina); s != nullptr) {
    Kopioi_Tunnisteet(*s, *k);
    return 0;
  }
  Seurattava* uusi = vapaat;
  if (uusi != nullptr) {
    vapaat = uusi->seuraava;
  } else {
    uusi = new (std::nothrow) Seurattava;
    if (uusi == nullptr) return -1;
  }
  uusi->karsina = karsina;
  Kopioi_Tunnisteet(*uusi, *k);
  uusi->seuraava = seurattavat;
  seurattavat = uusi;
  return 0;
}

int Poista_Tunnistelistasta(int karsina) {
  std::lock_guard<std::mutex> lukko(listan_lukko);
  // Walks the links rather than the nodes, so the head needs no special case: with 5, 8, 3 on the
  // list, removing 8 makes the link in 5 point to 3.
  for (Seurattava** paikka = &seurattavat; *paikka != nullptr; paikka = &(*paikka)->seuraava) {
    Seurattava* s = *paikka;
    if (s->karsina != karsina) continue;
    *paikka = s->seuraava;
    s->seuraava = vapaat;
    vapaat = s;
    return 0;
  }
  return -1;
}

int Paivita_Tunnistelistalla(int karsina) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return 0;
  std::lock_guard<std::mutex> lukko(listan_lukko);
  Seurattava* s = Etsi_Solmu(karsina);
  if (s == nullptr) return 0;
  Kopioi_Tunnisteet(*s, *k);
  return 1;
}

void Tyhjenna_Tunnistelista() {
  std::lock_guard<std::mutex> lukko(listan_lukko);
  while (seurattavat != nullptr) {
    Seurattava* s = seurattavat;
    seurattavat = s->seuraava;
    s->seuraava = vapaat;
    vapaat = s;
  }
}

int Vapauta_Tunnistelista(int tapa) {
  std::lock_guard<std::mutex> lukko(listan_lukko);
  int maara = 0;
  if (tapa == 1 || tapa == 3) maara += Vapauta_Ketju(seurattavat);
  if (tapa == 2 || tapa == 3) maara += Vapauta_Ketju(vapaat);
  return maara;
}

int Etsi_Tunnistelistalta(const unsigned char* tunniste) {
  if (tunniste == nullptr) return -1;
  unsigned char haettava[TUNNISTEEN_PITUUS];
  // The conversion below works on this copy, leaving the caller's bytes unchanged.
  std::memcpy(haettava, tunniste, sizeof haettava);
  if (tunnisteiden_listavalinta && Kaanna_Tunniste_Numeroksi(haettava) < 0) return -2;
  std::lock_guard<std::mutex> lukko(listan_lukko);
  for (const Seurattava* s = seurattavat; s != nullptr; s = s->seuraava)
    if (std::memcmp(s->tunniste, haettava, sizeof haettava) == 0 ||
        std::memcmp(s->tunniste2, haettava, sizeof haettava) == 0)
      return s->karsina;
  return -1;
}

std::string Kilpailijan_Listarivi(int karsina) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return {};
  char rivi[48];
  std::snprintf(rivi, sizeof rivi, "%3d; %.32s", k->Bib, k->Name);
  return rivi;
}

int Tayta_Tunnistelista_Listaan(HWND ikkuna, int lista) {
  std::vector<int> karsinat;
  {
    // Only the slots are gathered under the lock, so reader threads need not wait while the list
    // box is filled.
    std::lock_guard<std::mutex> lukko(listan_lukko);
    for (const Seurattava* s = seurattavat; s != nullptr; s = s->seuraava) karsinat.push_back(s->karsina);
  }
  SendDlgItemMessage(ikkuna, lista, LB_RESETCONTENT, 0, 0);
  int maara = 0;
  for (int karsina : karsinat) {
    const std::string rivi = Kilpailijan_Listarivi(karsina);
    if (rivi.empty()) continue;
    const LRESULT kohta = SendDlgItemMessage(ikkuna, lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi.c_str()));
    // The list box reports failure with a negative value; such a row is not counted.
    if (kohta < 0) continue;
    // The returned index is used because a sorting list box may insert the row anywhere.
    SendDlgItemMessage(ikkuna, lista, LB_SETITEMDATA, static_cast<WPARAM>(kohta), karsina);
    ++maara;
  }
  return maara;
}
