#include "frame/tilarivi.h"

#include <cstdio>
#include <cstring>

#include "frame/kehys.h"
#include "platform/win.h"

HWND tilarivi = nullptr;
HWND tyokalurivi = nullptr;
int tilarivin_viestilaskuri = 0;
unsigned char kehyksen_optiot = 0;

HFONT valojen_kirjasin = nullptr;

namespace {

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

namespace {

struct Mitat {
  RECT oma;
  RECT muu;
  int leveys;
  int korkeus;
};

bool Lue_Mitat(HWND ikkuna, HWND toinen, Mitat& m) {
  if (!GetWindowRect(ikkuna, &m.oma)) return false;
  if (toinen && !GetWindowRect(toinen, &m.muu)) return false;
  m.leveys = m.oma.right - m.oma.left;
  m.korkeus = m.oma.bottom - m.oma.top;
  return true;
}

// Inside the screen: an edge past the right or bottom goes back onto it, then
// nothing lies left of or above 0.
int Ruudulle(int paikka, int koko, int ruutu) {
  if (paikka + koko > ruutu) paikka = ruutu - koko;
  return paikka < 0 ? 0 : paikka;
}
int Vaakaan(int x, int leveys) { return Ruudulle(x, leveys, GetSystemMetrics(SM_CXSCREEN)); }
int Pystyyn(int y, int korkeus) { return Ruudulle(y, korkeus, GetSystemMetrics(SM_CYSCREEN)); }

void Siirra(HWND ikkuna, int x, int y) {
  SetWindowPos(ikkuna, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The window's bottom 4 pixels above the status bar's top line at the other one's bottom.
int Tilarivin_Ylle(const Mitat& m) {
  RECT palkki{};
  const int palkin_korkeus = IsWindow(tilarivi) && GetWindowRect(tilarivi, &palkki) ? palkki.bottom - palkki.top : 0;
  return Pystyyn(m.muu.bottom - palkin_korkeus - 4 - m.korkeus, m.korkeus);
}

}  // namespace

void Keskita_Ikkuna(HWND ikkuna, HWND toinen) {
  Mitat m{};
  if (!Lue_Mitat(ikkuna, toinen, m)) return;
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
  Siirra(ikkuna, Vaakaan(m.muu.right + 4, m.leveys), n < 1 ? Pystyyn(m.muu.top, m.korkeus) : n * m.korkeus);
}

void Sijoita_Vasempaan_Alakulmaan(HWND ikkuna, int n) {
  Mitat m{};
  if (!Lue_Mitat(ikkuna, nullptr, m)) return;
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
