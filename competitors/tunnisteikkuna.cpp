/*
 * Hands codes from reader threads to the open dialog and turns a read into tag text. Window handle
 * and decoder are atomics, swapped whole. A heap copy's ownership travels with its message, so
 * exactly one side frees it: dialog, release hook or failed sender.
 */
#include "competitors/tunnisteikkuna.h"

#include <algorithm>
#include <cstring>

#include "platform/window.h"
#include "racedata/apu.h"

std::atomic<HWND> tunnisteikkuna{nullptr};

namespace {

std::atomic<Lukijan_Koodin_Purkaja> purkaja{nullptr};

// Frees a read that was still queued when its dialog went.
void Vapauta_Lukema(const MSG& m) {
  // Other WM_COMMAND messages may carry a control handle in lParam, which must not be freed.
  if (LOWORD(m.wParam) == TUNNISTEIKKUNAN_KOMENTO && m.lParam != 0)
    Vapauta_Muisti(nullptr, reinterpret_cast<void*>(m.lParam));
}

}  // namespace

void Aseta_Tunnisteikkuna(HWND dialogi) {
  // Runs once, before the handle is published, so the hook precedes any post.
  static const bool vapautus = (SetPostedMessageRelease(WM_COMMAND, Vapauta_Lukema), true);
  (void)vapautus;
  tunnisteikkuna.store(dialogi);
}

void Luovu_Tunnisteikkunasta(HWND dialogi) {
  HWND oma = dialogi;
  tunnisteikkuna.compare_exchange_strong(oma, nullptr);
}

bool Tunnisteikkunaan(const char* koodi, WPARAM komento) {
  const HWND ikkuna = tunnisteikkuna.load();
  if (!IsWindow(ikkuna)) return false;
  const std::size_t koko = std::strlen(koodi) + 1;
  char* kopio = static_cast<char*>(Varaa_Muisti(nullptr, koko));
  // Out of memory still counts as taken: the read is dropped, not timed by the caller.
  if (!kopio) return true;
  std::memcpy(kopio, koodi, koko);
  if (PostMessage(ikkuna, WM_COMMAND, komento, reinterpret_cast<LPARAM>(kopio))) return true;
  // The dialog is being closed and takes no more reads: the reader times it.
  Vapauta_Muisti(nullptr, kopio);
  return false;
}

Lukijan_Koodin_Purkaja Rekisteroi_Lukijan_Koodin_Purkaja(Lukijan_Koodin_Purkaja uusi) {
  return purkaja.exchange(uusi);
}

int Pura_Lukijan_Koodi(WORD laji, const char* luettu, bool leikkaa, char* koodi, int koko) {
  if (koodi == nullptr || koko < 1) return 0;
  koodi[0] = '\0';
  if (luettu == nullptr) return 0;
  if (const Lukijan_Koodin_Purkaja p = purkaja.load()) return p(laji, luettu, leikkaa, koodi, koko);
  if (laji != LUKIJAKOODI_TEKSTI && laji != LUKIJAKOODI_TEKSTI2 && laji != LUKIJAKOODI_ECB) return 0;
  // With koko 5, "ABCDEFG" becomes "ABCD" and 4 is returned.
  const int n = static_cast<int>(std::min<std::size_t>(std::strlen(luettu), static_cast<std::size_t>(koko - 1)));
  std::memcpy(koodi, luettu, static_cast<std::size_t>(n));
  koodi[n] = '\0';
  return n;
}
