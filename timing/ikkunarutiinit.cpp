#include "timing/ikkunarutiinit.h"

#include "classes/sarjataulukko.h"
#include "platform/win.h"

int Etsi_Sarja_Koodilla(const char* koodi) {
  // The class table's own lookup by code; it tells "none" with 0.
  const int sarja = Etsi_Sarja_Tunnuksella(0, koodi);
  return sarja > 0 ? sarja : -1;
}

int Listanakyman_Solu(HWND lista, DWORD piste, int* rivi) {
  LVHITTESTINFO osuma{};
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
  MoveWindow(GetDlgItem(ikkuna, kontrolli), alue.left + 2, alue.top + ylakorkeus + 2, alue.right - alue.left - 4,
             alue.bottom - alue.top - ylakorkeus - 4, TRUE);
  return 0;
}
