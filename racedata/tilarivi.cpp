/*
 * Sets the status bar's texts, keeps the state and label of each indicator light, and places
 * windows beside others. A change of a light is stored first and then asks for a painting:
 * directly on the UI thread, through one posted message from other threads. The lock guards the
 * labels and the reserving and freeing of slots; it is released before painting, so a painter can
 * take it through Lue_Merkkivalot. The placement functions measure both windows, compute a corner
 * and move without resizing.
 */
#include "racedata/tilarivi.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/win.h"
#include "racedata/yhteiset.h"

// SendMessage waits for the bar's thread, so a caller on another thread must not hold a lock that
// the UI thread needs. The lights are repainted even without a bar; off the UI thread that step
// gives 0.
int Aseta_Tilarivin_Teksti(const char* teksti, int osa, int tyyli) {
  if (IsWindow(tilarivi))
    SendMessage(tilarivi, SB_SETTEXT, static_cast<WPARAM>(osa | tyyli), reinterpret_cast<LPARAM>(teksti));
  return Piirra_Merkkivalot();
}

int Aseta_Tilarivin_Teksti_Varilla(const char* teksti, int osa, int tyyli, COLORREF vari) {
  if (!IsWindow(tilarivi)) return 0;
  SendMessage(tilarivi, SB_SETBKCOLOR, 0, static_cast<LPARAM>(vari));
  SendMessage(tilarivi, SB_SETTEXT, static_cast<WPARAM>(osa | tyyli), reinterpret_cast<LPARAM>(teksti));
  return 1;
}

namespace {

// A negative state marks a free slot; 0 and above count as taken.
std::atomic<short> valojen_tilat[MERKKIVALOJA] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                                   -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
// With a larger count the added slots would start at 0 and look taken, so the list of -1 must grow
// with the constant.
static_assert(MERKKIVALOJA == 30);
char valojen_nimet[MERKKIVALOJA][12] = {};
// Kept apart from the text because an empty label counts as given too.
bool valo_nimetty[MERKKIVALOJA] = {};
std::mutex valojen_lukko;
// Set while a painting asked from another thread waits on the UI thread.
std::atomic<bool> piirto_pyydetty{false};

// Painting happens on the UI thread; another thread posts the request once.
void Pyyda_Piirto() {
  if (OnUiThread()) {
    Piirra_Merkkivalot();
    return;
  }
  // Only the thread that turns the flag from false to true posts, so a burst of changes queues one
  // message. If posting fails the flag is taken back, or no later change could ask again.
  if (!piirto_pyydetty.exchange(true) && !PostMessage(paaikkuna, VIESTI_PIIRRA_MERKKIVALOT, 0, 0))
    piirto_pyydetty.store(false);
}

std::atomic<int (*)()> piirtaja{nullptr};

}  // namespace

void Aseta_Merkkivalojen_Piirtaja(int (*uusi)()) { piirtaja.store(uusi); }

int Piirra_Merkkivalot() {
  if (!OnUiThread()) return 0;
  int (*p)() = piirtaja.load();
  return p ? p() : 0;
}

void Lue_Merkkivalot(short (&tilat)[MERKKIVALOJA], char (&nimet)[MERKKIVALOJA][12]) {
  // Keeps a label from being copied half written. Aseta_Merkkivalo stores states without this
  // lock, so a state may still change during the loop.
  std::lock_guard<std::mutex> lukko(valojen_lukko);
  for (int i = 0; i < MERKKIVALOJA; ++i) {
    tilat[i] = valojen_tilat[i].load();
    std::memcpy(nimet[i], valojen_nimet[i], sizeof nimet[i]);
  }
}

LRESULT MsgPiirraMerkkivalot(HWND, UINT, WPARAM, LPARAM) {
  // Cleared before painting: a change that arrives during the painting then posts a new request
  // instead of being lost.
  piirto_pyydetty.store(false);
  return Piirra_Merkkivalot();
}

int Varaa_Merkkivalo(int alku, int tila, const char* nimi) {
  if (alku < 0 || alku >= MERKKIVALOJA) return -1;
  int n = alku;
  {
    // Search and store share one lock, so two threads cannot reserve the same slot. With start 22
    // and slots 22 and 23 taken the result is 24; the search does not wrap to slots below the
    // start.
    std::lock_guard<std::mutex> lukko(valojen_lukko);
    for (; n < MERKKIVALOJA; ++n)
      if (valojen_tilat[n].load() < 0) break;
    if (n == MERKKIVALOJA) return -1;
    valojen_tilat[n].store(static_cast<short>(tila));
    // A label left by an earlier user stays.
    if (!valo_nimetty[n]) {
      // Size 9 keeps eight characters and the NUL: "Tulospalvelu" becomes "Tulospal".
      std::snprintf(valojen_nimet[n], 9, "%s", nimi ? nimi : "");
      valo_nimetty[n] = true;
    }
  }
  Pyyda_Piirto();
  return n;
}

int Aseta_Merkkivalo(int n, int tila) {
  if (n < 0 || n >= MERKKIVALOJA) return 1;
  // An unchanged state asks for no painting. State -1 frees the slot here but leaves its label,
  // unlike Vapauta_Merkkivalo.
  if (valojen_tilat[n].exchange(static_cast<short>(tila)) != static_cast<short>(tila)) Pyyda_Piirto();
  return 1;
}

int Anna_Merkkivalo(int n) {
  if (n < 0 || n >= MERKKIVALOJA) return -1;
  return valojen_tilat[n].load();
}

int Vapauta_Merkkivalo(int n) {
  if (n >= 0 && n < MERKKIVALOJA) {
    {
      std::lock_guard<std::mutex> lukko(valojen_lukko);
      valojen_tilat[n].store(-1);
      valojen_nimet[n][0] = 0;
      valo_nimetty[n] = false;
    }
    Pyyda_Piirto();
  }
  // The result is -1 for a bad number too, so a caller can assign it to its slot variable.
  return -1;
}

int Vapauta_Merkkivalot() {
  {
    std::lock_guard<std::mutex> lukko(valojen_lukko);
    for (int n = 0; n < MERKKIVALOJA; ++n) {
      valojen_tilat[n].store(-1);
      valojen_nimet[n][0] = 0;
      valo_nimetty[n] = false;
    }
  }
  Pyyda_Piirto();
  return 0;
}

int Aseta_Merkkivalon_Nimi(int n, const char* nimi) {
  if (n < 0 || n >= MERKKIVALOJA) return n;
  {
    std::lock_guard<std::mutex> lukko(valojen_lukko);
    std::snprintf(valojen_nimet[n], 9, "%s", nimi ? nimi : "");
    // The slot is not reserved by this; a later Varaa_Merkkivalo that takes it keeps this label.
    valo_nimetty[n] = true;
  }
  Pyyda_Piirto();
  return n;
}

int Anna_Merkkivalon_Nimi(int n, char* puskuri) {
  if (n < 0 || n >= MERKKIVALOJA) {
    puskuri[0] = 0;
    return -1;
  }
  std::lock_guard<std::mutex> lukko(valojen_lukko);
  // The caller's buffer needs room for nine bytes, the longest label with its NUL.
  std::strcpy(puskuri, valojen_nimet[n]);
  return static_cast<int>(std::strlen(puskuri));
}

namespace {

struct Mitat {
  RECT oma;
  RECT muu;
  int leveys;
  int korkeus;
};

bool Lue_Mitat(HWND ikkuna, HWND toinen, Mitat& m) {
  if (!GetWindowRect(ikkuna, &m.oma)) return false;
  // Without another window m.muu keeps the zeros the callers gave it.
  if (toinen && !GetWindowRect(toinen, &m.muu)) return false;
  m.leveys = m.oma.right - m.oma.left;
  m.korkeus = m.oma.bottom - m.oma.top;
  return true;
}

// Inside the screen: an edge past the right or bottom goes back onto it, then
// nothing lies left of or above 0.
int Ruudulle(int paikka, int koko, int ruutu) {
  // On a 1920 wide screen a 300 wide window at 1800 moves to 1620. One 2000 wide gets -80 and then
  // 0, so its left edge stays visible.
  if (paikka + koko > ruutu) paikka = ruutu - koko;
  return paikka < 0 ? 0 : paikka;
}
int Vaakaan(int x, int leveys) { return Ruudulle(x, leveys, GetSystemMetrics(SM_CXSCREEN)); }
int Pystyyn(int y, int korkeus) { return Ruudulle(y, korkeus, GetSystemMetrics(SM_CYSCREEN)); }

void Siirra(HWND ikkuna, int x, int y) {
  // The flags make the call ignore the zero size and the null z-order window, and keep the focus
  // where it is.
  SetWindowPos(ikkuna, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The window's bottom 4 pixels above the status bar's top line at the other one's bottom.
int Tilarivin_Ylle(const Mitat& m) {
  RECT palkki{};
  // Without a status bar the height is 0 and the gap is measured from the other window's bottom
  // itself.
  const int palkin_korkeus = IsWindow(tilarivi) && GetWindowRect(tilarivi, &palkki) ? palkki.bottom - palkki.top : 0;
  return Pystyyn(m.muu.bottom - palkin_korkeus - 4 - m.korkeus, m.korkeus);
}

}  // namespace

void Keskita_Ikkuna(HWND ikkuna, HWND toinen) {
  Mitat m{};
  if (!Lue_Mitat(ikkuna, toinen, m)) return;
  // Another window from 100 to 900 and an own width of 300 give 100 + (800 - 300) / 2 = 350.
  Siirra(ikkuna, Vaakaan(m.muu.left + (m.muu.right - m.muu.left - m.leveys) / 2, m.leveys),
         Pystyyn(m.muu.top + (m.muu.bottom - m.muu.top - m.korkeus) / 2, m.korkeus));
}

void Keskita_Tilarivin_Ylle(HWND ikkuna, HWND toinen) {
  Mitat m{};
  if (!Lue_Mitat(ikkuna, toinen, m)) return;
  Siirra(ikkuna, Vaakaan(m.muu.left + (m.muu.right - m.muu.left - m.leveys) / 2, m.leveys), Tilarivin_Ylle(m));
}

void Sijoita_Alle(HWND ikkuna, HWND toinen) {
  Mitat m{};
  if (!Lue_Mitat(ikkuna, toinen, m)) return;
  Siirra(ikkuna, Vaakaan(m.muu.left, m.leveys), Pystyyn(m.muu.bottom + 4, m.korkeus));
}

void Sijoita_Viereen(HWND ikkuna, HWND toinen, int n) {
  Mitat m{};
  if (!Lue_Mitat(ikkuna, toinen, m)) return;
  // With n = 2 and a height of 150 the top is at 300, counted from the screen's top and not from
  // the other window.
  Siirra(ikkuna, Vaakaan(m.muu.right + 4, m.leveys), n < 1 ? Pystyyn(m.muu.top, m.korkeus) : n * m.korkeus);
}

void Sijoita_Vasempaan_Alakulmaan(HWND ikkuna, int n) {
  Mitat m{};
  if (!Lue_Mitat(ikkuna, nullptr, m)) return;
  // n = 0 and n = 1 both give no step, n = 3 gives 20.
  const int k = n >= 1 ? (n - 1) * 10 : n * 10;
  Siirra(ikkuna, 2 + k, GetSystemMetrics(SM_CYSCREEN) - k - m.korkeus - 36);
}

void Sijoita_Vasemmalle_Tilarivin_Ylle(HWND ikkuna, HWND toinen) {
  Mitat m{};
  if (!Lue_Mitat(ikkuna, toinen, m)) return;
  Siirra(ikkuna, m.muu.left, Tilarivin_Ylle(m));
}

void Sijoita_Oikealle_Tilarivin_Ylle(HWND ikkuna, HWND toinen) {
  Mitat m{};
  if (!Lue_Mitat(ikkuna, toinen, m)) return;
  Siirra(ikkuna, Vaakaan(m.muu.right - m.leveys, m.leveys), Tilarivin_Ylle(m));
}
