/*
 * Shows the race status table in an owner-drawn list box and sends the same table to paper.
 * Opening the window makes a font, measures the tab stops with it and posts the fill command;
 * filling empties the list and lets Kilpailun_Tilanne write the rows. Each row is then painted
 * with that same font and those same stops, so both must be ready before the first row is drawn.
 * The font belongs to the window and is released when the window is destroyed.
 */
#include "classes/kisahallinta.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/kirjasimet.h"
#include "racedata/otsikot.h"
#include "racedata/tilarivi.h"
#include "results/kilpailun_tilanne.h"

int kisahallinnan_sarkaimet[KH_SARKAIMIA] = {};

namespace {

// The list's font, alive while the window is open.
HFONT kirjasin = nullptr;

// The stops from the headings as the operator's label section has them and
// from the width of five digits; the height of a row.
int Laske_Sarkaimet(HWND lista) {
  // Used when no device context is to be had; it equals the font height that Alusta asks for.
  int korkeus = 16;
  HDC dc = GetDC(lista);
  if (dc == nullptr) return korkeus;
  HGDIOBJ vanha = SelectObject(dc, kirjasin != nullptr ? static_cast<HGDIOBJ>(kirjasin) : GetStockObject(ANSI_FIXED_FONT));
  TEXTMETRIC mitat{};
  GetTextMetrics(dc, &mitat);
  SIZE numerot{};
  GetTextExtentPoint32(dc, "99999", 5, &numerot);
  static const struct {
    const char* avain;
    const char* oletus;
  } otsikot[] = {{"Sarja", "Sarja"}, {"LAIKA", "Lähtöaika"}, {"KPL", "Kpl"}, {"Tuloksia", "Tuloksia"}};
  int i = 0;
  for (const auto& o : otsikot) {
    char teksti[160];
    std::snprintf(teksti, sizeof teksti, "%s    \t", Lue_Otsikko(o.avain, o.oletus));
    // A column is as wide as its heading with four blanks and the tab: "Sarja" counts 5 + 4 + 1 =
    // 10, which at an average width of 8 pixels gives 80.
    kisahallinnan_sarkaimet[i++] = static_cast<int>(std::strlen(teksti)) * mitat.tmAveCharWidth;
  }
  for (; i < KH_SARKAIMIA; ++i) kisahallinnan_sarkaimet[i] = numerot.cx;
  // Each stop from the row's start; made anew at every opening.
  for (i = 1; i < KH_SARKAIMIA; ++i) kisahallinnan_sarkaimet[i] += kisahallinnan_sarkaimet[i - 1];
  // The font must leave the device context here, since a font still selected into one cannot be
  // deleted later.
  SelectObject(dc, vanha);
  ReleaseDC(lista, dc);
  if (mitat.tmHeight > 0) korkeus = mitat.tmHeight;
  return korkeus;
}

void Alusta(HWND dialogi) {
  Keskita_Ikkuna(dialogi, GetParent(dialogi));
  HWND lista = GetDlgItem(dialogi, KH_LISTA);
  if (kirjasin != nullptr) DeleteObject(kirjasin);
  kirjasin = Luo_Tasavali_Kirjasin(16, 0, FW_NORMAL, "Courier New");
  if (kirjasin != nullptr) SendMessage(lista, WM_SETFONT, reinterpret_cast<WPARAM>(kirjasin), FALSE);
  const int korkeus = Laske_Sarkaimet(lista);
  SendMessage(lista, LB_SETITEMHEIGHT, 0, MAKELPARAM(korkeus, 0));
  SendMessage(lista, LB_SETTABSTOPS, KH_SARKAIMIA, reinterpret_cast<LPARAM>(kisahallinnan_sarkaimet));
  SendMessage(lista, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(kisahallinnan_sarkaimet[KH_SARKAIMIA - 1]), 0);
  SendMessage(lista, LB_RESETCONTENT, 0, 0);
  // Posted rather than called, so the rows are fetched only after the initialisation has returned.
  PostMessage(dialogi, WM_COMMAND, KH_TAYTA, 0);
}

void Tayta(HWND dialogi) {
  SendDlgItemMessage(dialogi, KH_LISTA, LB_RESETCONTENT, 0, 0);
  Kilpailun_Tilanne(dialogi, KH_LISTA);
}

// A row's colour follows its place in the list, so a row drawn again alone
// keeps the colour it had.
void Piirra_Rivi(const DRAWITEMSTRUCT& p) {
  // An empty list asks for item -1. Mere focus and selection changes are not drawn.
  if (p.itemID == static_cast<UINT>(-1) || !(p.itemAction & ODA_DRAWENTIRE)) return;
  const COLORREF tausta = p.itemID % 2 == 0 ? KH_PARILLISEN_TAUSTA : KH_PARITTOMAN_TAUSTA;
  Piirra_Listaruudun_Rivi(p, tausta, 0x000000, kirjasin, KH_SARKAIMIA, kisahallinnan_sarkaimet);
}

}  // namespace

INT_PTR DlgKisahallinta(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      Alusta(dialogi);
      return TRUE;
    case WM_DRAWITEM: {
      const auto* p = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (p == nullptr || p->CtlType != ODT_LISTBOX || p->CtlID != KH_LISTA) return FALSE;
      Piirra_Rivi(*p);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case KH_TAYTA:
        // Enter refreshes the table instead of closing the window.
        case IDOK:
          Tayta(dialogi);
          return TRUE;
        case KH_PAPERILLE:
          // No window and no list: the table goes to paper.
          Kilpailun_Tilanne(nullptr, 0);
          return TRUE;
        case KH_VALMIS:
        case IDCANCEL:
          EndDialog(dialogi, 1);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_CLOSE:
      EndDialog(dialogi, 1);
      return TRUE;
    case WM_DESTROY:
      // The list lets go of the font before it is deleted.
      SendDlgItemMessage(dialogi, KH_LISTA, WM_SETFONT, 0, FALSE);
      if (kirjasin != nullptr) DeleteObject(kirjasin);
      kirjasin = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}
