/*
 * Stateless helpers for windows: a class lookup by code, a list-view hit test, fitting a control
 * into its window, and painting a colour box. The box painter that takes a window borrows its
 * device context and passes the whole client area to the one that draws.
 */
#include "timing/ikkunarutiinit.h"

#include "classes/sarjataulukko.h"
#include "platform/gdi.h"
#include "platform/win.h"

int Etsi_Sarja_Koodilla(const char* koodi) {
  // The class table's own lookup by code; it tells "none" with 0.
  const int sarja = Etsi_Sarja_Tunnuksella(0, koodi);
  return sarja > 0 ? sarja : -1;
}

// Takes a packed screen point; on -1 the row in rivi is left unwritten.
int Listanakyman_Solu(HWND lista, DWORD piste, int* rivi) {
  LVHITTESTINFO osuma{};
  // Signed extraction keeps points left of the primary screen: low word 0xFFF6 gives x = -10, not
  // 65526.
  osuma.pt.x = GET_X_LPARAM(piste);
  osuma.pt.y = GET_Y_LPARAM(piste);
  if (!ScreenToClient(lista, &osuma.pt)) return -1;
  SendMessage(lista, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&osuma));
  if (osuma.iItem < 0 || osuma.iSubItem < 0) return -1;
  if (rivi) *rivi = osuma.iItem;
  return osuma.iSubItem;
}

int Sovita_Kontrolli_Ikkunaan(HWND ikkuna, int kontrolli, int ylempi) {
  RECT alue{};
  GetClientRect(ikkuna, &alue);
  int ylakorkeus = 0;
  RECT ylaalue{};
  if (ylempi != 0 && GetWindowRect(GetDlgItem(ikkuna, ylempi), &ylaalue)) ylakorkeus = ylaalue.bottom - ylaalue.top;
  // With a 300 x 200 client area and an upper control 30 high, the control goes to (2, 32) at 296
  // x 166.
  MoveWindow(GetDlgItem(ikkuna, kontrolli), alue.left + 2, alue.top + ylakorkeus + 2, alue.right - alue.left - 4,
             alue.bottom - alue.top - ylakorkeus - 4, TRUE);
  return 0;
}

void Maalaa_Varilaatikko(HDC dc, const RECT& alue, COLORREF vari, const char* teksti, int kehys) {
  if (dc == nullptr) return;
  // Without kehys the box is not filled; vari then shows only behind the text.
  if (kehys) {
    HBRUSH sivellin = CreateSolidBrush(vari);
    HGDIOBJ vanha_sivellin = SelectObject(dc, sivellin);
    HGDIOBJ vanha_kyna = SelectObject(dc, GetStockObject(BLACK_PEN));
    Rectangle(dc, alue.left, alue.top, alue.right, alue.bottom);
    // The old objects go back first, since GDI cannot properly delete a brush still selected.
    SelectObject(dc, vanha_kyna);
    SelectObject(dc, vanha_sivellin);
    DeleteObject(sivellin);
  }
  if (teksti != nullptr && teksti[0] != '\0') {
    HFONT kirjasin = CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "MS Shell Dlg");
    HGDIOBJ vanha = SelectObject(dc, kirjasin);
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, vari);
    SetTextColor(dc, RGB(0, 0, 0));
    RECT tekstialue = alue;
    DrawText(dc, teksti, -1, &tekstialue, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, vanha);
    DeleteObject(kirjasin);
  }
}

void Maalaa_Varilaatikko(HWND ikkuna, COLORREF vari, const char* teksti, int kehys) {
  HDC dc = GetDC(ikkuna);
  if (dc == nullptr) return;
  RECT alue{};
  GetClientRect(ikkuna, &alue);
  Maalaa_Varilaatikko(dc, alue, vari, teksti, kehys);
  ReleaseDC(ikkuna, dc);
}
