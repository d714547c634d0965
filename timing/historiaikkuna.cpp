#include "timing/historiaikkuna.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <utility>

#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/kirjasimet.h"
#include "racedata/listaasetukset.h"
#include "racedata/tekstikentat.h"
#include "racedata/yhteiset.h"
#include "timing/ajanotto.h"
#include "timing/ikkunarutiinit.h"
#include "timing/maaliseuranta.h"
#include "timing/seurantaikkunat.h"

int historian_riviraja = HISTORIAN_OLETUSRAJA;

namespace {

constexpr const char* JOURNAL = "Journal";
// Lines that other threads handed over wait for the window in a queue.
constexpr UINT HISTORIA_JONOSSA = WM_APP + 1;
// Its height is the line height and its width the first column's.
constexpr char MITTARIVI[] = "MMMMMMMjg";
constexpr int SARKAIMIA = 9;
// Where an unknown top puts the window: this far above the screen's bottom.
constexpr int ALAREUNAN_VARA = 36;
constexpr int PIENIN_KOKO = 100;

// The one window's font, tab stops and line height.
HFONT kirjasin = nullptr;
int sarkaimet[SARKAIMIA] = {};
int sarkaimia = 0;
int rivikorkeus = 0;
bool pienennetty = false;

std::mutex jonon_lukko;
std::deque<std::pair<std::string, LPARAM>> jono;

void Tyhjenna_Jono() {
  std::lock_guard<std::mutex> lukko(jonon_lukko);
  jono.clear();
}

int Lisaa_Listaan(HWND ikkuna, const char* rivi, LPARAM tieto) {
  if (!IsWindow(ikkuna)) return -1;
  HWND lista = GetDlgItem(ikkuna, HISTORIA_LISTA);
  if (lista == nullptr) return -1;
  const LRESULT paikka = SendMessage(lista, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(rivi));
  if (paikka < 0) return -1;
  SendMessage(lista, LB_SETITEMDATA, static_cast<WPARAM>(paikka), tieto);
  PostMessage(ikkuna, WM_COMMAND, HISTORIA_KARSI, 0);
  return 0;
}

void Lisaa_Jonosta(HWND dialogi) {
  std::deque<std::pair<std::string, LPARAM>> rivit;
  {
    std::lock_guard<std::mutex> lukko(jonon_lukko);
    rivit.swap(jono);
  }
  for (const auto& [rivi, tieto] : rivit) Lisaa_Listaan(dialogi, rivi.c_str(), tieto);
}

void Anna_Fokus_Paaikkunalle() {
  if (IsWindow(paaikkuna)) SetFocus(paaikkuna);
}

void Pyyda_Sulkemista(HWND dialogi) {
  // The main window keeps the handle and the menu text: it closes the window.
  if (IsWindow(paaikkuna) && PostMessage(paaikkuna, WM_COMMAND, KOMENTO_AJANOTON_LOKI, HISTORIA_SULKUPYYNTO)) return;
  DestroyWindow(dialogi);
}

// Font, tab stops and line height from [Journal]; the list gets them.
void Tee_Kirjasin(HWND lista) {
  SendMessage(lista, WM_SETFONT, 0, FALSE);
  if (kirjasin != nullptr) DeleteObject(kirjasin);
  kirjasin = Luo_Vaihtuvavali_Kirjasin(-(Journal_Korkeus * 96 / 72), 0, FW_NORMAL, Journal_Kirjasinlaji);
  if (kirjasin == KIRJASIN_VIRHE) kirjasin = nullptr;
  SendMessage(lista, WM_SETFONT, reinterpret_cast<WPARAM>(kirjasin), TRUE);

  HDC dc = GetDC(lista);
  if (dc == nullptr) return;
  HGDIOBJ vanha =
      SelectObject(dc, kirjasin != nullptr ? static_cast<HGDIOBJ>(kirjasin) : GetStockObject(DEFAULT_GUI_FONT));
  SIZE koko{};
  GetTextExtentPoint32(dc, MITTARIVI, static_cast<int>(sizeof MITTARIVI - 1), &koko);
  rivikorkeus = koko.cy;
  const bool seura = (historiavalinnat & HISTORIA_SEURA_MUKANA) != 0;
  // Time, bib, class, name, [club], result and rank by the samples of their fields.
  const char sarakkeet[] = {'h', 'a', 'B', 'c', 'f', 'h', 'n'};
  int reuna = koko.cx;
  sarkaimia = 0;
  sarkaimet[sarkaimia++] = reuna;
  for (const char sarake : sarakkeet) {
    if (sarake == 'f' && !seura) continue;
    int korkeus = 0;
    reuna += Mittaa_Sarakkeen_Leveys(dc, &korkeus, sarake);
    sarkaimet[sarkaimia++] = reuna;
  }
  SelectObject(dc, vanha);
  ReleaseDC(lista, dc);

  const LRESULT nykyinen = SendMessage(lista, LB_GETITEMHEIGHT, 0, 0);
  if (rivikorkeus > 0 && std::abs(static_cast<int>(nykyinen) - rivikorkeus) >= 3)
    SendMessage(lista, LB_SETITEMHEIGHT, 0, MAKELPARAM(rivikorkeus, 0));
}

// A width that shows every column: the last stop, one more column, the
// scroll bar, the frame and the list's margins.
int Sarakkeiden_Leveys(HWND dialogi) {
  RECT ikkuna{}, alue{};
  GetWindowRect(dialogi, &ikkuna);
  GetClientRect(dialogi, &alue);
  const int kehys = (ikkuna.right - ikkuna.left) - (alue.right - alue.left);
  const int viimeinen = sarkaimia > 0 ? sarkaimet[sarkaimia - 1] : 0;
  return viimeinen + sarkaimet[0] + GetSystemMetrics(SM_CXVSCROLL) + kehys + 4;
}

void Asettele(HWND dialogi, LPARAM tapa) {
  HWND lista = GetDlgItem(dialogi, HISTORIA_LISTA);
  RECT nyt{};
  GetWindowRect(dialogi, &nyt);
  int vasen = 2;
  int yla = 0;
  int leveys = 0;
  int korkeus = nyt.bottom - nyt.top;
  bool paikka_tiedossa = false;
  if (tapa != HISTORIA_PAIKALLAAN) {
    char paikka[64] = "";
    GetPrivateProfileString(JOURNAL, "window", "", paikka, sizeof paikka, ini_polku);
    int v = 0, y = 0, o = 0, a = 0;
    if (std::strlen(paikka) >= 11 && std::sscanf(paikka, " %d,%d, %d,%d ", &v, &y, &o, &a) == 4) {
      paikka_tiedossa = true;
      vasen = v;
      yla = y;
      // Right and bottom are stored as the rectangle's edges: the place reads back as it was written.
      leveys = std::max(o - v, PIENIN_KOKO);
      korkeus = std::max(a - y, PIENIN_KOKO);
      // Off the primary screen: the same once-a-run question as the other windows.
      int kv = v, ky = y, ko = o, ka = a;
      if (Tarkista_Toinen_Monitori(kv, ky, ko, ka) == 1) vasen = 2;
    }
  }
  if (lista != nullptr) Tee_Kirjasin(lista);
  if (tapa == 0) {
    if (!paikka_tiedossa) {
      yla = GetSystemMetrics(SM_CYSCREEN) - korkeus - ALAREUNAN_VARA;
      leveys = Sarakkeiden_Leveys(dialogi);
    }
    MoveWindow(dialogi, vasen, yla, leveys, korkeus, TRUE);
  }
  Sovita_Kontrolli_Ikkunaan(dialogi, HISTORIA_LISTA, 0);
}

void Karsi(HWND dialogi) {
  HWND lista = GetDlgItem(dialogi, HISTORIA_LISTA);
  if (lista == nullptr) return;
  for (LRESULT n = SendMessage(lista, LB_GETCOUNT, 0, 0); n > historian_riviraja && n > 0; --n)
    SendMessage(lista, LB_DELETESTRING, static_cast<WPARAM>(n - 1), 0);
}

// The chosen line's competitor opens the choice of followed classes at its class.
void Valitse_Rivi(HWND lista) {
  const LRESULT i = SendMessage(lista, LB_GETCURSEL, 0, 0);
  if (i < 0) return;
  const LRESULT tieto = SendMessage(lista, LB_GETITEMDATA, static_cast<WPARAM>(i), 0);
  if (tieto < 0) return;
  const Kilpailija* k = Kilpailija_Paikassa(static_cast<int>((tieto >> 16) - 1));
  if (k == nullptr || !IsWindow(paaikkuna)) return;
  PostMessage(paaikkuna, WM_COMMAND, MAKEWPARAM(KOMENTO_MAALISEURANTA, HISTORIA_SARJAN_VALINTA), k->ClassID);
}

// The normal place for the next opening (a minimized window keeps the last one).
void Tallenna_Paikka(HWND dialogi) {
  RECT r{};
  if (pienennetty || !GetWindowRect(dialogi, &r)) return;
  char teksti[64];
  std::snprintf(teksti, sizeof teksti, " %d,%d, %d,%d ", static_cast<int>(r.left), static_cast<int>(r.top),
                static_cast<int>(r.right), static_cast<int>(r.bottom));
  WritePrivateProfileString(JOURNAL, "window", teksti, ini_polku);
}

void Lopeta(HWND dialogi) {
  Tallenna_Paikka(dialogi);
  SendDlgItemMessage(dialogi, HISTORIA_LISTA, WM_SETFONT, 0, FALSE);
  if (kirjasin != nullptr) DeleteObject(kirjasin);
  kirjasin = nullptr;
  Tyhjenna_Jono();
  if (historiaikkuna == dialogi) historiaikkuna = nullptr;
}

void Alusta(HWND dialogi) {
  Tyhjenna_Jono();
  pienennetty = false;
  const int raja = static_cast<int>(GetPrivateProfileInt(JOURNAL, "Lokirivit", historian_riviraja, ini_polku));
  if (raja >= 1) historian_riviraja = raja;
  SendMessage(dialogi, WM_COMMAND, HISTORIA_UUSI_KIRJASIN, 0);
  Anna_Fokus_Paaikkunalle();
  WritePrivateProfileString(JOURNAL, "status", "open", ini_polku);
}

}  // namespace

COLORREF Historiarivin_Vari(int numero) {
  static constexpr COLORREF KELTAINEN = 0x00FFFF;
  static constexpr COLORREF OLIIVI = 0x008080;
  if (numero < 0 || numero >= HISTORIAN_VAREJA) numero = 0;
  if (numero < 6) return Journal_Varit[numero];
  return numero == 6 ? KELTAINEN : OLIIVI;
}

namespace {

// Black on a light background, white on a dark one: every kind stays readable.
COLORREF Tekstin_Vari(COLORREF tausta) {
  const unsigned r = tausta & 0xFF, g = (tausta >> 8) & 0xFF, b = (tausta >> 16) & 0xFF;
  return (r * 299 + g * 587 + b * 114) / 1000 < 128 ? 0xFFFFFF : 0x000000;
}

}  // namespace

void Piirra_Historiarivi(const DRAWITEMSTRUCT& d, int sarkaimia, const int* sarkaimet) {
  if (d.itemID == static_cast<UINT>(-1) || !(d.itemAction & ODA_DRAWENTIRE)) return;
  const COLORREF tausta = Historiarivin_Vari(static_cast<int>(d.itemData & 0xFFFF));
  Piirra_Listaruudun_Rivi(d, tausta, Tekstin_Vari(tausta), nullptr, sarkaimia, sarkaimet);
}

INT_PTR DlgLast5(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      Alusta(dialogi);
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case HISTORIA_UUSI_KIRJASIN:
          Asettele(dialogi, lParam);
          return TRUE;
        case HISTORIA_KARSI:
          Karsi(dialogi);
          return TRUE;
        case HISTORIA_LISTA:
          if (HIWORD(wParam) == LBN_SELCHANGE) Valitse_Rivi(GetDlgItem(dialogi, HISTORIA_LISTA));
          return TRUE;
        case HISTORIA_TYHJAA:
          SendDlgItemMessage(dialogi, HISTORIA_LISTA, LB_RESETCONTENT, 0, 0);
          return TRUE;
        case HISTORIA_ASETUKSET:
          if (IsWindow(paaikkuna))
            PostMessage(paaikkuna, WM_COMMAND, MAKEWPARAM(KOMENTO_ASETUSARVOT, ASETUKSET_SIVULLE),
                        HISTORIA_ASETUSSIVU);
          return TRUE;
        case HISTORIA_SULJE:
        case IDCANCEL:
          Pyyda_Sulkemista(dialogi);
          return TRUE;
        default:
          return FALSE;
      }
    case HISTORIA_JONOSSA:
      Lisaa_Jonosta(dialogi);
      return TRUE;
    case WM_DRAWITEM: {
      const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (d == nullptr || d->CtlType != ODT_LISTBOX) return FALSE;
      Piirra_Historiarivi(*d, sarkaimia, sarkaimet);
      return TRUE;
    }
    case WM_SIZE:
      pienennetty = wParam == SIZE_MINIMIZED;
      if (!pienennetty) Sovita_Kontrolli_Ikkunaan(dialogi, HISTORIA_LISTA, 0);
      Anna_Fokus_Paaikkunalle();
      return TRUE;
    case WM_CLOSE:
      Pyyda_Sulkemista(dialogi);
      return TRUE;
    case WM_DESTROY:
      Lopeta(dialogi);
      return TRUE;
    default:
      return FALSE;
  }
}

int Lisaa_Historiarivi(const char* rivi, LPARAM tieto) {
  if (rivi == nullptr) return -1;
  if (OnUiThread()) {
    // Lines handed over earlier go in first: the newest stays on top.
    if (IsWindow(historiaikkuna)) Lisaa_Jonosta(historiaikkuna);
    return Lisaa_Listaan(historiaikkuna, rivi, tieto);
  }
  // A reader thread never touches the list: the window adds the line on its own thread.
  HWND ikkuna = historiaikkuna;
  if (!IsWindow(ikkuna)) return -1;
  {
    std::lock_guard<std::mutex> lukko(jonon_lukko);
    jono.emplace_back(rivi, tieto);
  }
  if (!PostMessage(ikkuna, HISTORIA_JONOSSA, 0, 0)) {
    Tyhjenna_Jono();
    return -1;
  }
  return 0;
}

namespace {

// Appends a tab and the trimmed field; the new length.
int Lisaa_Kentta(char* teksti, int pituus, const char* kentta, int leveys) {
  teksti[pituus++] = '\t';
  const int n = Kentta_Tekstiksi(teksti + pituus, kentta, leveys);
  pituus += n;
  teksti[pituus] = '\0';
  return pituus;
}

}  // namespace

int Lisaa_Kilpailijasarakkeet(int karsina, char* teksti, int seura) {
  int pituus = static_cast<int>(std::strlen(teksti));
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return pituus;
  pituus += std::snprintf(teksti + pituus, 8, "\t%d", k->Bib);
  static const char tyhja_koodi[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  const char* koodi = Sarja_Kelpaa(k->ClassID) ? sarjat[k->ClassID].Class : tyhja_koodi;
  pituus = Lisaa_Kentta(teksti, pituus, koodi, sizeof sarjat[0].Class);
  pituus = Lisaa_Kentta(teksti, pituus, k->Name, sizeof k->Name);
  if (seura) pituus = Lisaa_Kentta(teksti, pituus, k->Clubname, sizeof k->Clubname);
  return pituus;
}
