#include "transponders/emitkortit.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>

#include "platform/dialog.h"
#include "platform/window.h"

namespace {

std::mutex korttilukko;
Emitkortti* kortit = nullptr;        // newest first
Emitkortti* vapaat_kortit = nullptr;

Emitkortti* Etsi(std::int32_t numero) {
  for (Emitkortti* k = kortit; k != nullptr; k = k->seuraava)
    if (k->numero == numero) return k;
  return nullptr;
}

// Caller holds the lock.
Emitkortti* Etsi_Tai_Luo(std::int32_t numero) {
  if (Emitkortti* k = Etsi(numero)) return k;
  Emitkortti* uusi = vapaat_kortit;
  if (uusi != nullptr) {
    vapaat_kortit = uusi->seuraava;
  } else {
    uusi = new (std::nothrow) Emitkortti;
    if (uusi == nullptr) return nullptr;
  }
  std::memset(uusi, 0, sizeof *uusi);
  uusi->numero = numero;
  uusi->seuraava = kortit;
  kortit = uusi;
  return uusi;
}

}  // namespace

Emitkortti* Hae_Tai_Luo_Emitkortti(std::int32_t numero) {
  std::lock_guard<std::mutex> lukko(korttilukko);
  return Etsi_Tai_Luo(numero);
}

bool Talleta_Emitkortti(const Emitkortti& kortti) {
  std::lock_guard<std::mutex> lukko(korttilukko);
  Emitkortti* k = Etsi_Tai_Luo(kortti.numero);
  if (k == nullptr) return false;
  std::memcpy(k->leimat, kortti.leimat, sizeof k->leimat);
  return true;
}

bool Kopioi_Emitkortti(std::int32_t numero, Emitkortti* kopio) {
  std::lock_guard<std::mutex> lukko(korttilukko);
  const Emitkortti* k = Etsi(numero);
  if (k == nullptr) return false;
  *kopio = *k;
  kopio->seuraava = nullptr;
  return true;
}

std::vector<std::int32_t> Emitkorttien_Numerot() {
  std::lock_guard<std::mutex> lukko(korttilukko);
  std::vector<std::int32_t> numerot;
  for (const Emitkortti* k = kortit; k != nullptr; k = k->seuraava) numerot.push_back(k->numero);
  return numerot;
}

void Tyhjenna_Emitkortit() {
  std::lock_guard<std::mutex> lukko(korttilukko);
  while (kortit != nullptr) {
    Emitkortti* k = kortit;
    kortit = k->seuraava;
    k->seuraava = vapaat_kortit;
    vapaat_kortit = k;
  }
}

int Tayta_Emitkorttivalinta(HWND dialogi, int tunnus) {
  SendDlgItemMessage(dialogi, tunnus, CB_RESETCONTENT, 0, 0);
  const std::vector<std::int32_t> numerot = Emitkorttien_Numerot();
  for (std::int32_t numero : numerot) {
    char teksti[16];
    std::snprintf(teksti, sizeof teksti, "%d", numero);
    const LRESULT kohta = SendDlgItemMessage(dialogi, tunnus, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(teksti));
    if (kohta >= 0) SendDlgItemMessage(dialogi, tunnus, CB_SETITEMDATA, static_cast<WPARAM>(kohta), numero);
  }
  if (!numerot.empty()) SendDlgItemMessage(dialogi, tunnus, CB_SETCURSEL, 0, 0);
  return static_cast<int>(numerot.size());
}
