#include "frame/tilarivi.h"

#include <cstdio>
#include <cstring>

#include "frame/kehys.h"
#include "platform/win.h"

HWND tilarivi = nullptr;
HWND tyokalurivi = nullptr;
int tilarivin_viestilaskuri = 0;
unsigned char kehyksen_optiot = 0;

namespace {

HFONT valojen_kirjasin = nullptr;

struct Merkkivalo {
  short tila = -1;
  char nimi[12] = "";
  bool nimetty = false;
};
Merkkivalo merkkivalot[MERKKIVALOJA];

int Tekstin_Leveys(HDC dc, const char* teksti, int pituus) {
  SIZE koko{};
  if (!GetTextExtentPoint32(dc, teksti, pituus, &koko)) return -1;
  return koko.cx;
}

// Right edges of the five parts on client width W.
int Laske_Osat(HWND ikkuna, int reunat[5]) {
  RECT alue{};
  GetClientRect(ikkuna, &alue);
  int leveys = alue.right - alue.left;
  HDC dc = GetDC(tilarivi);
  int kolmekymmenta_m = -1;
  if (dc) {
    char m[31];
    std::memset(m, 'M', 30);
    m[30] = 0;
    kolmekymmenta_m = Tekstin_Leveys(dc, m, 30);
  }
  // "Muutoksia:" and "Tallessa" are measured with their terminating zero.
  int muutoksia = dc ? Tekstin_Leveys(dc, "Muutoksia:\0", 11) : -1;
  int tallessa = dc ? Tekstin_Leveys(dc, "Tallessa\0", 9) : -1;
  int kello = dc ? Tekstin_Leveys(dc, "88:88:88", 8) : -1;
  if (dc) ReleaseDC(tilarivi, dc);
  reunat[4] = leveys;
  reunat[3] = kolmekymmenta_m < 0 ? 0 : leveys - kolmekymmenta_m - 2;
  reunat[2] = kello < 0 ? 0 : reunat[3] - kello - 2;
  reunat[1] = tallessa < 0 ? 0 : reunat[2] - tallessa;
  reunat[0] = muutoksia < 0 ? 0 : reunat[1] - muutoksia;
  return SendMessage(tilarivi, SB_SETPARTS, 5, reinterpret_cast<LPARAM>(reunat)) ? 1 : 0;
}

}  // namespace

int Luo_Tilarivi(HWND ikkuna) {
  tilarivi = CreateWindowEx(0, STATUSCLASSNAME, "Vantra / RLa", WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 0, 0, 0,
                            ikkuna, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(TILARIVIN_TUNNUS)), instanssi,
                            nullptr);
  if (!tilarivi) return 0;
  if (!valojen_kirjasin)
    valojen_kirjasin = CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH,
                                  "Microsoft Sans Serif");
  int reunat[5];
  Laske_Osat(ikkuna, reunat);
  return 1;
}

int Asettele_Tilarivi(HWND ikkuna) {
  if (!IsWindow(tilarivi)) return 0;
  if (!valojen_kirjasin)
    valojen_kirjasin = CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH,
                                  "Microsoft Sans Serif");
  int reunat[5];
  return Laske_Osat(ikkuna, reunat);
}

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

// The toolbar with its buttons comes with the toolbar's own work; the main
// window only needs to know that it exists.
bool Luo_Tyokalurivi(HWND) { return true; }

int Varaa_Merkkivalo(int alku, int tila, const char* nimi) {
  if (alku < 0 || alku >= MERKKIVALOJA) return -1;
  for (int n = alku; n < MERKKIVALOJA; ++n) {
    if (merkkivalot[n].tila >= 0) continue;
    merkkivalot[n].tila = static_cast<short>(tila);
    // A label left by an earlier user stays.
    if (!merkkivalot[n].nimetty) Aseta_Merkkivalon_Nimi(n, nimi);
    return n;
  }
  return -1;
}

int Aseta_Merkkivalo(int n, int tila) {
  if (n < 0 || n >= MERKKIVALOJA) return 1;
  merkkivalot[n].tila = static_cast<short>(tila);
  return 1;
}

int Anna_Merkkivalo(int n) {
  if (n < 0 || n >= MERKKIVALOJA) return -1;
  return merkkivalot[n].tila;
}

int Vapauta_Merkkivalo(int n) {
  if (n >= 0 && n < MERKKIVALOJA) merkkivalot[n] = Merkkivalo{};
  return -1;
}

int Vapauta_Merkkivalot() {
  for (Merkkivalo& valo : merkkivalot) valo = Merkkivalo{};
  return 0;
}

int Aseta_Merkkivalon_Nimi(int n, const char* nimi) {
  if (n < 0 || n >= MERKKIVALOJA) return n;
  std::snprintf(merkkivalot[n].nimi, 9, "%s", nimi ? nimi : "");
  merkkivalot[n].nimetty = true;
  return n;
}

int Anna_Merkkivalon_Nimi(int n, char* puskuri) {
  if (n < 0 || n >= MERKKIVALOJA) {
    puskuri[0] = 0;
    return -1;
  }
  std::strcpy(puskuri, merkkivalot[n].nimi);
  return static_cast<int>(std::strlen(puskuri));
}

// The lights are painted on the toolbar, which is not built yet.
int Piirra_Merkkivalot() { return 0; }

// The other placements of windows are not built yet.
void Keskita_Ikkuna(HWND ikkuna, HWND toinen) {
  RECT oma{}, muu{};
  if (!GetWindowRect(ikkuna, &oma) || !GetWindowRect(toinen, &muu)) return;
  const int leveys = oma.right - oma.left;
  const int korkeus = oma.bottom - oma.top;
  auto Rajaa = [](int paikka, int koko, int ruutu) {
    if (paikka + koko > ruutu) paikka = ruutu - koko;
    return paikka < 0 ? 0 : paikka;
  };
  const int x = Rajaa(muu.left + (muu.right - muu.left - leveys) / 2, leveys, GetSystemMetrics(SM_CXSCREEN));
  const int y = Rajaa(muu.top + (muu.bottom - muu.top - korkeus) / 2, korkeus, GetSystemMetrics(SM_CYSCREEN));
  SetWindowPos(ikkuna, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Sijoita_Vasemmalle_Tilarivin_Ylle(HWND ikkuna, HWND toinen) {
  RECT oma{}, muu{}, palkki{};
  if (!GetWindowRect(ikkuna, &oma) || !GetWindowRect(toinen, &muu)) return;
  const int palkin_korkeus = IsWindow(tilarivi) && GetWindowRect(tilarivi, &palkki) ? palkki.bottom - palkki.top : 0;
  const int korkeus = oma.bottom - oma.top;
  int y = muu.bottom - palkin_korkeus - 4 - korkeus;
  if (y + korkeus > GetSystemMetrics(SM_CYSCREEN)) y = GetSystemMetrics(SM_CYSCREEN) - korkeus;
  if (y < 0) y = 0;
  SetWindowPos(ikkuna, nullptr, muu.left, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Keskita_Tilarivin_Ylle(HWND ikkuna, HWND toinen) {
  RECT oma{}, muu{};
  if (!GetWindowRect(ikkuna, &oma) || !GetWindowRect(toinen, &muu)) return;
  Sijoita_Vasemmalle_Tilarivin_Ylle(ikkuna, toinen);
  RECT paikka{};
  GetWindowRect(ikkuna, &paikka);
  const int leveys = oma.right - oma.left;
  int x = muu.left + (muu.right - muu.left - leveys) / 2;
  if (x + leveys > GetSystemMetrics(SM_CXSCREEN)) x = GetSystemMetrics(SM_CXSCREEN) - leveys;
  if (x < 0) x = 0;
  SetWindowPos(ikkuna, nullptr, x, paikka.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
