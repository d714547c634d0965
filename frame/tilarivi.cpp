/*
 * Creates the status bar as a child of the given window and splits it into five parts whose widths
 * come from measured sample texts. Luo_Tilarivi has to store the bar's handle in tilarivi before
 * Asettele_Tilarivi can do anything; both then go through Laske_Osat. Whichever of the two first
 * finds valojen_kirjasin null makes the font, and later calls reuse it.
 */
#include "frame/tilarivi.h"

#include <cstdio>
#include <cstring>

#include "frame/kehys.h"
#include "platform/win.h"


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
  // Edges are worked out from the right, each from the one after it. With a client width of 1000
  // and texts of 300, 50, 60 and 70 pixels they become 1000, 698, 646, 586 and 516.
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
  // The result is dropped: a bar whose parts could not be set still counts as created.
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
