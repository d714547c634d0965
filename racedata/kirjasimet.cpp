/*
 * Wraps GDI and the common dialogs and controls for the program's windows: fonts, colours, list
 * rows, column widths and a progress bar. The functions keep no state of their own; the colours
 * they share, such as taustavari, are read from program-wide settings at the time of the call.
 * Column layout runs from a layout's field numbers through sample texts to measured widths and
 * then to summed right edges. Fonts are returned as plain handles, which the caller has to delete.
 */
#include "racedata/kirjasimet.h"

#include <cstring>
#include <string>

#include "racedata/yhteiset.h"
#include "platform/win.h"
#include "racedata/kilpailija.h"
#include "racedata/rivimallit.h"

HFONT Luo_Vaihtuvavali_Kirjasin(int korkeus, int leveys, int paksuus, const char* kirjasinlaji) {
  HFONT kirjasin = CreateFont(korkeus, leveys, 0, 0, paksuus, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                              VARIABLE_PITCH | FF_MODERN, kirjasinlaji);
  // Failure here gives a non-null marker, so a null test misses it; Luo_Tasavali_Kirjasin returns
  // plain null instead.
  return kirjasin != nullptr ? kirjasin : KIRJASIN_VIRHE;
}

HFONT Luo_Tasavali_Kirjasin(int korkeus, int leveys, int paksuus, const char* kirjasinlaji) {
  return CreateFont(korkeus, leveys, 0, 0, paksuus, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FIXED_PITCH, kirjasinlaji);
}

void Piirra_Kontrollin_Kehys(HWND dialogi, int tunnus, COLORREF vari, int paksuus) {
  HWND kontrolli = GetDlgItem(dialogi, tunnus);
  RECT r{};
  if (!kontrolli || !GetWindowRect(kontrolli, &r)) return;
  POINT vasen_yla{r.left, r.top}, oikea_ala{r.right, r.bottom};
  // GetWindowRect gives screen coordinates, while the dialog's DC draws in client coordinates.
  ScreenToClient(dialogi, &vasen_yla);
  ScreenToClient(dialogi, &oikea_ala);
  HDC dc = GetDC(dialogi);
  if (!dc) return;
  HPEN kyna = CreatePen(PS_SOLID, paksuus, vari);
  HGDIOBJ vanha = SelectObject(dc, kyna);
  MoveToEx(dc, vasen_yla.x, vasen_yla.y, nullptr);
  LineTo(dc, oikea_ala.x, vasen_yla.y);
  LineTo(dc, oikea_ala.x, oikea_ala.y);
  LineTo(dc, vasen_yla.x, oikea_ala.y);
  LineTo(dc, vasen_yla.x, vasen_yla.y);
  // A pen cannot be deleted while it is selected into a DC, so the old one goes back first.
  SelectObject(dc, vanha);
  DeleteObject(kyna);
  ReleaseDC(dialogi, dc);
}

void Piirra_Listaruudun_Rivi(const DRAWITEMSTRUCT& p, COLORREF tausta, COLORREF vari, HFONT kirjasin, int sarkaimia,
                             const int* sarkaimet) {
  const LRESULT pituus = SendMessage(p.hwndItem, LB_GETTEXTLEN, p.itemID, 0);
  // LB_ERR is negative; it comes, for example, when an empty list box asks for a focus drawing
  // with item -1. Nothing is painted then.
  if (pituus < 0) return;
  // LB_GETTEXTLEN leaves out the terminating null that LB_GETTEXT writes, hence the extra
  // character.
  std::string teksti(static_cast<std::size_t>(pituus) + 1, '\0');
  SendMessage(p.hwndItem, LB_GETTEXT, p.itemID, reinterpret_cast<LPARAM>(teksti.data()));
  HBRUSH sivellin = CreateSolidBrush(tausta);
  FillRect(p.hDC, &p.rcItem, sivellin);
  DeleteObject(sivellin);
  if (kirjasin != nullptr) SelectObject(p.hDC, kirjasin);
  SetBkMode(p.hDC, OPAQUE);
  SetBkColor(p.hDC, tausta);
  SetTextColor(p.hDC, vari);
  TabbedTextOut(p.hDC, p.rcItem.left, p.rcItem.top, teksti.c_str(), static_cast<int>(std::strlen(teksti.c_str())),
                sarkaimia, sarkaimet, p.rcItem.left);
}

void Piirra_Listarivi(HWND lista, int rivi) {
  RECT r{};
  // The message reads the wanted part of the row from r.left before it overwrites the rectangle.
  r.left = LVIR_BOUNDS;
  if (!SendMessage(lista, LVM_GETITEMRECT, static_cast<WPARAM>(rivi), reinterpret_cast<LPARAM>(&r))) return;
  InvalidateRect(lista, &r, TRUE);
  // Paints before returning; Piirra_Listarivi_Varilla depends on this, since it changes the colour
  // back right after the call.
  UpdateWindow(lista);
}

void Piirra_Listarivi_Varilla(HWND lista, int rivi, COLORREF tausta) {
  SendMessage(lista, LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(tausta));
  Piirra_Listarivi(lista, rivi);
  SendMessage(lista, LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(taustavari));
}

namespace {

// The sample text whose width a field's column gets.
const char* Mallinayte(int kentta) {
  switch (kentta) {
    case 13: case 17: case 20: case 22: case 111: return "8888.000 ";
    case 14: return "2008-10-12";
    case 21: case 31: case 103: case 104: case 106: case 112: case 204: case 205: case 220: case 234:
      return "12:45:78,012";
    case 30: case 102: return "Helsingin_Työväen_Lumstelmjat       ";
    case 32: case 114: case 117: case 118: case 232: return "0888";
    case 33: case 213: return "25.8 km ";
    case 97: return "98888";
    case 99: return "Mäkeläinen-Vainikainen Aleksi   ";
    case 105: case 200: return "8.88:88,90";
    case 110: return "9888.";
    case 201: case 214: case 218: return "12.771 km/t";
    default: return "MYL88888";
  }
}

}  // namespace

int Mittaa_Sarakkeen_Leveys(HDC dc, int* korkeus, int kentta) {
  const char* nayte = Mallinayte(kentta);
  SIZE koko{};
  GetTextExtentPoint32(dc, nayte, static_cast<int>(std::strlen(nayte)), &koko);
  if (korkeus) *korkeus = koko.cy;
  return koko.cx;
}

// Each entry is the running sum of widths: columns 70, 40 and 90 wide give 70, 110 and 200. The
// bound on n is tested before sarake[n] is read, and a null layout gives 0 columns.
int Mittaa_Sarakkeiden_Paikat(HFONT kirjasin, HDC dc, int* korkeus, int paikat[MITATTAVIA_SARAKKEITA],
                              const Rivimalli* malli) {
  HGDIOBJ vanha = SelectObject(dc, kirjasin);
  int viimeinen_korkeus = 20;
  int reuna = 0;
  int n = 0;
  for (; malli && n < MITATTAVIA_SARAKKEITA && malli->sarake[n].kentta >= 1; ++n) {
    reuna += Mittaa_Sarakkeen_Leveys(dc, &viimeinen_korkeus, malli->sarake[n].kentta);
    paikat[n] = reuna;
  }
  if (vanha) SelectObject(dc, vanha);
  if (korkeus) *korkeus = viimeinen_korkeus;
  return n;
}

HFONT Valitse_Kirjasin(LOGFONT* kirjasin, int* koko, int* paksuus, char* kirjasinlaji) {
  LOGFONT oma{};
  CHOOSEFONT valinta{};
  valinta.lStructSize = sizeof valinta;
  valinta.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
  if (kirjasin) {
    kirjasin->lfCharSet = ANSI_CHARSET;
    valinta.iPointSize = koko ? *koko * 10 : 120;
  } else {
    // From here on both cases work through the same pointer. A caller's own record is therefore
    // edited in place by the chooser.
    kirjasin = &oma;
    // "Arial" has exactly 5 characters, so it too gives Courier New.
    const char* laji = kirjasinlaji && std::strlen(kirjasinlaji) > 5 ? kirjasinlaji : "Courier New";
    std::strncpy(oma.lfFaceName, laji, LF_FACESIZE - 1);
    oma.lfHeight = koko ? *koko : 16;
    oma.lfWeight = paksuus ? *paksuus : 0;
    oma.lfCharSet = ANSI_CHARSET;
    valinta.iPointSize = oma.lfHeight * 10;
  }
  valinta.lpLogFont = kirjasin;
  if (!ChooseFont(&valinta)) return nullptr;
  HFONT uusi = CreateFontIndirect(kirjasin);
  if (kirjasinlaji) {
    // Copies the full LF_FACESIZE bytes however short the name is, so the buffer must be that
    // large.
    std::memcpy(kirjasinlaji, kirjasin->lfFaceName, LF_FACESIZE);
    kirjasinlaji[LF_FACESIZE - 1] = 0;
  }
  if (koko) *koko = kirjasin->lfHeight;
  if (paksuus) {
    // When neither bit is set, *paksuus keeps its earlier value.
    if (valinta.nFontType & BOLD_FONTTYPE)
      *paksuus = FW_BOLD;
    else if (valinta.nFontType & REGULAR_FONTTYPE)
      *paksuus = FW_NORMAL;
  }
  return uusi;
}

COLORREF Valitse_Vari(HWND omistaja, COLORREF alkuvari) {
  COLORREF omat[16];
  for (COLORREF& vari : omat) vari = RGB(255, 255, 255);
  int n = 0;
  // Compares only with the n colours already added, not with the white filling, so white can be
  // added as a colour too. If taustavari equals alkuvari, n stays 1 and the next new colour takes
  // index 1. At most 9 of the 16 places are filled.
  auto Lisaa = [&](COLORREF vari) {
    for (int i = 0; i < n; ++i)
      if (omat[i] == vari) return;
    if (n < 16) omat[n++] = vari;
  };
  Lisaa(alkuvari);
  // The timing screen's background, bar and text, then the other display windows' colours.
  Lisaa(taustavari);
  Lisaa(palkin_vari);
  Lisaa(tekstivari);
  Lisaa(valintavari);
  // The class table may not exist yet; the places then stay white.
  if (sarjat) {
    Lisaa(sarjat[0].Seurantatausta);
    Lisaa(sarjat[0].Seurantateksti);
    Lisaa(sarjat[0].Seurantaennuste);
    Lisaa(sarjat[0].Seurantauusin);
  }
  CHOOSECOLOR valinta{};
  valinta.lStructSize = sizeof valinta;
  valinta.hwndOwner = omistaja;
  valinta.rgbResult = alkuvari;
  // The array is local, so custom colours the operator defines in the chooser are gone after the
  // call.
  valinta.lpCustColors = omat;
  valinta.Flags = CC_FULLOPEN | CC_RGBINIT;
  return ChooseColor(&valinta) ? valinta.rgbResult : alkuvari;
}

HWND Luo_Edistymispalkki(HWND ikkuna, int askelia) {
  RECT alue{};
  GetClientRect(ikkuna, &alue);
  const int korkeus = GetSystemMetrics(SM_CYHSCROLL);
  // With a client height of 400 and a scroll bar height of 17 the bar starts at 383. The place is
  // computed once, so the bar does not follow a later resize.
  HWND palkki = CreateWindowEx(0, PROGRESS_CLASS, nullptr, WS_CHILD | WS_VISIBLE, alue.left, alue.bottom - korkeus,
                               alue.right - alue.left, korkeus, ikkuna, nullptr, nullptr, nullptr);
  if (!palkki) return nullptr;
  // The 32-bit range message allows more than 65535 steps. With step 1, the bar is full after
  // askelia PBM_STEPIT messages.
  SendMessage(palkki, PBM_SETRANGE32, 0, askelia);
  SendMessage(palkki, PBM_SETSTEP, 1, 0);
  return palkki;
}
