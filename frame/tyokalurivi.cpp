// The toolbar of the main window and the thirty indicator lights painted on it.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "frame/tilarivi.h"
#include "frame/viestitaulu.h"
#include "platform/win.h"

int tyokalurivin_kuvat = 700;

namespace {

// Bitmap index (or separator width), command.
struct Painike {
  int kuva;
  int komento;
};
constexpr int EROTIN = -1;
constexpr Painike painikkeet[] = {
    {0, 1086},     {1, 1018},     {2, 40125},    {4, EROTIN},   {6, 40001},    {4, EROTIN},   {3, 1010},
    {4, 1009},     {5, 1011},     {7, 1001},     {8, EROTIN},   {8, 40476},    {8, EROTIN},   {9, 1063},
    {10, 1143},    {11, 1004},    {12, 1294},    {13, 1340},    {8, EROTIN},   {14, 1282},    {15, 1283},
    {16, 1284},    {17, 1281},    {18, 1287},    {4, EROTIN},   {19, 40622},   {20, 40456},
};
constexpr int PAINIKKEITA = static_cast<int>(sizeof painikkeet / sizeof painikkeet[0]);
static_assert(PAINIKKEITA == 27);

// States are single stores that readers' threads make; the labels and the
// taking of a slot go under the lock, since a label is copied while painted.
constexpr int VALOJEN_ALKU = 582;
constexpr int VALON_VALI = 26;
constexpr int VALON_LEVEYS = 18;

// Each light's box on the bar, -1 for one not shown. A light has its own
// place while every lit light's place fits on the bar; on a narrower bar
// (the window's default width ends before the online lists' places) the lit
// lights stand side by side from the first place, so none is lost off the
// edge while there is room. True when they have their own places.
bool Laske_Paikat(const short (&tilat)[MERKKIVALOJA], int (&paikat)[MERKKIVALOJA]) {
  int leveys = 1 << 30;
  if (IsWindow(tyokalurivi)) {
    RECT alue{};
    GetClientRect(tyokalurivi, &alue);
    leveys = alue.right;
  }
  bool mahtuu = true;
  for (int i = 0; i < MERKKIVALOJA; ++i)
    if (tilat[i] >= 0 && VALOJEN_ALKU + VALON_VALI * i + VALON_LEVEYS > leveys) mahtuu = false;
  int k = 0;
  for (int i = 0; i < MERKKIVALOJA; ++i) {
    const int x = VALOJEN_ALKU + VALON_VALI * (mahtuu ? i : k);
    paikat[i] = -1;
    if (tilat[i] < 0 && !mahtuu) continue;
    ++k;
    if (x + VALON_LEVEYS <= leveys) paikat[i] = x;
  }
  return mahtuu;
}

void Lue_Tilat(short (&tilat)[MERKKIVALOJA]) {
  char nimet[MERKKIVALOJA][12];
  Lue_Merkkivalot(tilat, nimet);
}

}  // namespace

int Merkkivalon_Paikka(int n) {
  if (n < 0 || n >= MERKKIVALOJA) return -1;
  short tilat[MERKKIVALOJA];
  int paikat[MERKKIVALOJA];
  Lue_Tilat(tilat);
  Laske_Paikat(tilat, paikat);
  return paikat[n];
}

int Merkkivalo_Kohdassa(int x) {
  if (x <= VALOJEN_ALKU) return -1;
  const int kohta = (x - VALOJEN_ALKU) / VALON_VALI;
  short tilat[MERKKIVALOJA];
  int paikat[MERKKIVALOJA];
  Lue_Tilat(tilat);
  // In their own places a place without a light still names its slot.
  if (Laske_Paikat(tilat, paikat)) return kohta < MERKKIVALOJA ? kohta : -1;
  for (int i = 0; i < MERKKIVALOJA; ++i)
    if (paikat[i] == VALOJEN_ALKU + VALON_VALI * kohta) return i;
  return -1;
}

int Maalaa_Merkkivalot();

bool Luo_Tyokalurivi(HWND ikkuna) {
  const bool kielletty = kehyksen_optiot & TAPAHTUMAKIELTO_BITTI;
  if (HMENU valikko = GetMenu(ikkuna))
    ModifyMenu(valikko, KOMENTO_TAPAHTUMAKIELTO, MF_BYCOMMAND | MF_STRING | (kielletty ? MF_UNCHECKED : MF_CHECKED),
               KOMENTO_TAPAHTUMAKIELTO, kielletty ? "Tapahtumat kielletty" : "Tapahtumat sallittu");
  tyokalurivin_kuvat = kielletty ? 434 : 700;
  tyokalurivi = CreateWindowEx(0, TOOLBARCLASSNAME, nullptr, WS_CHILD | TBSTYLE_TOOLTIPS | TBSTYLE_WRAPABLE, 0, 0, 0,
                               0, ikkuna, nullptr, instanssi, nullptr);
  if (!tyokalurivi) return false;
  HIMAGELIST kuvat = ImageList_LoadImage(instanssi, MAKEINTRESOURCE(tyokalurivin_kuvat), 18, 0, CLR_NONE,
                                         IMAGE_BITMAP, LR_LOADMAP3DCOLORS);
  SendMessage(tyokalurivi, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(kuvat));
  SendMessage(tyokalurivi, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  TBBUTTON rivit[PAINIKKEITA] = {};
  for (int i = 0; i < PAINIKKEITA; ++i) {
    rivit[i].iBitmap = painikkeet[i].kuva;
    rivit[i].fsState = TBSTATE_ENABLED;
    if (painikkeet[i].komento == EROTIN) {
      rivit[i].fsStyle = TBSTYLE_SEP;
    } else {
      rivit[i].idCommand = painikkeet[i].komento;
      rivit[i].fsStyle = TBSTYLE_BUTTON;
    }
  }
  SendMessage(tyokalurivi, TB_ADDBUTTONS, PAINIKKEITA, reinterpret_cast<LPARAM>(rivit));
  SendMessage(tyokalurivi, TB_AUTOSIZE, 0, 0);
  ShowWindow(tyokalurivi, SW_SHOW);
  // The lights live on the bar: a new bar shows them at once.
  Aseta_Merkkivalojen_Piirtaja(Maalaa_Merkkivalot);
  Piirra_Merkkivalot();
  return true;
}

LRESULT CmdTapahtumakielto(HWND ikkuna, WORD, WPARAM, LPARAM) {
  if (IsWindow(tyokalurivi)) {
    ImageList_Destroy(reinterpret_cast<HIMAGELIST>(SendMessage(tyokalurivi, TB_GETIMAGELIST, 0, 0)));
    DestroyWindow(tyokalurivi);
    tyokalurivi = nullptr;
  }
  asetukset_tallessa = 0;
  kehyksen_optiot ^= TAPAHTUMAKIELTO_BITTI;
  return Luo_Tyokalurivi(ikkuna) ? 1 : 0;
}

// Paints the lights on the toolbar; registered with the lights when the toolbar is made.
int Maalaa_Merkkivalot() {
  if (!OnUiThread() || !IsWindow(tyokalurivi)) return 0;
  short tilat[MERKKIVALOJA];
  char nimet[MERKKIVALOJA][12];
  Lue_Merkkivalot(tilat, nimet);
  int paikat[MERKKIVALOJA];
  Laske_Paikat(tilat, paikat);
  // Labels alternate high and low by the place, as neighbours' texts would meet.
  const auto rivi = [](int x) { return ((x - VALOJEN_ALKU) / VALON_VALI) % 2 ? 4 : 14; };
  HDC dc = GetDC(tyokalurivi);
  if (!dc) return 0;
  HGDIOBJ vanha_kirjasin = valojen_kirjasin ? SelectObject(dc, valojen_kirjasin) : nullptr;
  // The bar's face first, so that a light freed since the last time is gone.
  RECT alue{};
  GetClientRect(tyokalurivi, &alue);
  alue.left = VALOJEN_ALKU;
  HBRUSH pinta = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  FillRect(dc, &alue, pinta);
  DeleteObject(pinta);
  HBRUSH sivellin = CreateSolidBrush(GetSysColor(COLOR_INACTIVEBORDER));
  struct Kierros {
    short tila;
    short tila2;
    COLORREF vari;
  };
  // Red also shows the "Stop" lights under their text.
  const Kierros kierrokset[] = {
      {1, 5, RGB(255, 0, 0)}, {2, 2, RGB(0, 255, 0)}, {3, 3, RGB(255, 255, 0)}, {4, 4, RGB(0, 0, 255)}};
  for (const Kierros& k : kierrokset) {
    SetBkColor(dc, k.vari);
    for (int i = 0; i < MERKKIVALOJA; ++i) {
      if ((tilat[i] != k.tila && tilat[i] != k.tila2) || paikat[i] < 0) continue;
      const int x = paikat[i];
      RECT laatikko{x, 4, x + VALON_LEVEYS, 18};
      const int pituus = std::min<int>(4, static_cast<int>(std::strlen(nimet[i])));
      if (pituus == 0) {
        // A light without a label shows its colour over the whole box.
        HBRUSH vari = CreateSolidBrush(k.vari);
        FillRect(dc, &laatikko, vari);
        DeleteObject(vari);
        continue;
      }
      FillRect(dc, &laatikko, sivellin);
      TextOut(dc, x, rivi(x), nimet[i], pituus);
    }
  }
  SetBkColor(dc, RGB(255, 255, 0));
  for (int i = 0; i < MERKKIVALOJA; ++i) {
    if (tilat[i] != 5 || paikat[i] < 0) continue;
    const int x = paikat[i];
    RECT laatikko{x, 4, x + VALON_LEVEYS, 18};
    FillRect(dc, &laatikko, sivellin);
    TextOut(dc, x, rivi(x), "Stop", 4);
  }
  DeleteObject(sivellin);
  if (vanha_kirjasin) SelectObject(dc, vanha_kirjasin);
  ReleaseDC(tyokalurivi, dc);
  return 0;
}
