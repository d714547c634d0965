/*
 * Runs a small clock window that shows one time text and can send the same value to a display
 * board. A timer drives it: a tick reads the race clock, prefers a finisher from the queue, then a
 * followed competitor, then the plain clock, and formats and paints the result. The dialog
 * procedure sets up the state, while commands and the popup menu change it. That state sits in
 * file-level variables, so it outlives a closed window unless opening resets it. Settings must be
 * read before the timer and the font are made, since both depend on them.
 */
#include "frame/isokello_ikkuna.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "devices/kellolaitteet.h"
#include "devices/nayttotaulu.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/menu.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/haut.h"
#include "racedata/kirjasimet.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tulostila.h"
#include "racedata/yhteiset.h"
#include "results/sarjan_parhaat.h"
#include "timing/ajanotto.h"
#include "timing/isokello.h"
#include "timing/kisakello.h"

namespace {

// One millisecond more than a day, so it cannot be a time of day. Seuraa takes a best time at or
// above it as no best time.
constexpr std::int32_t EI_AIKAA = 86400001;
constexpr std::int32_t VUOROKAUDEN_MS = 86400000;
// Two command numbers per port, an even offset to take the port and an odd one to let it go.
constexpr int PORTTIKOHTIA = 2 * KELLOLAITTEITA;

// The window's state; one window at most.
HFONT kirjasin = nullptr;
char kirjasinlaji[64] = "Bernard MT Condensed";
int koko = 70;  // points, read and written so
int paksuus = 400;
// '=' stands for whole seconds and '>' for tenths; it sets the timer's pace and the window's width
// too.
char tarkkuus = '=';
COLORREF tekstivari = 0x0000FF;
COLORREF taustavari = 0x00FFFF;
int vasen = 200, yla = 200;
// Subtracted from the clock when nobody is followed: 0 shows the time of day, a class's first
// start the time since that start.
std::int32_t sarjapohja = 0;
// Index into kilpailijat, -1 for nobody. Tikitys checks it again on use, because the slot can be
// emptied meanwhile.
std::int16_t seurattu = -1;
// Nonzero shows the followed competitor's time since the start, 0 the difference to eropohja.
std::uint32_t sekunteina = 1;
std::int32_t eropohja = 0;
// The finisher on show and when it was taken. The hold is measured from
// then, so that a clock passing midnight or set back does not hold it a day.
bool maali_naytolla = false;
std::int32_t maali_otettu = 0;
// The slot last taken from the queue; 0xFFFF means none yet.
std::uint16_t viimeisin_maalissa = 0xFFFF;
// Written by Tikitys, and read by both painting paths and Kisakellon_Naytto.
char naytetty[32] = "";

const char* const OSIO = "KKELLO";

// The tests run from the range to the pointers, so that ClassID is read only through an existing
// record.
bool Kelpaava_Karsina(int karsina) {
  return karsina >= 0 && karsina < Maximi && kilpailijat != nullptr && kilpailijat[karsina] != nullptr &&
         kilpailijat[karsina]->ClassID != 0;
}

// A stored 1 means bold and becomes 700; 400 and 700 pass as they are, and other values, such as
// 550, fall back to 400.
int Paksuus_Asetuksesta(int arvo) { return arvo == 1 ? 700 : (arvo == 400 || arvo == 700) ? arvo : 400; }

// Adding half the dpi rounds to the nearest point. At 96 dpi a 70-point font is 93 pixels high,
// and back again (93 * 72 + 48) / 96 gives 70, so the size does not shrink from one choice to the
// next.
int Pisteet_Korkeudesta(int korkeus, int dpi) {
  if (dpi <= 0) dpi = 96;
  return (std::abs(korkeus) * 72 + dpi / 2) / dpi;
}

int Nayton_Dpi(HWND ikkuna) {
  HDC dc = GetDC(ikkuna);
  const int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
  if (dc) ReleaseDC(ikkuna, dc);
  return dpi > 0 ? dpi : 96;
}

// The precision is stored as its character code, 61 for '='. The colours are COLORREF values with
// red in the lowest byte, so the default 0x0000FF is red text and 0x00FFFF a yellow background.
void Lue_Asetukset() {
  GetPrivateProfileString(OSIO, "FONT", "Bernard MT Condensed", kirjasinlaji, sizeof kirjasinlaji, ini_polku);
  koko = static_cast<int>(GetPrivateProfileInt(OSIO, "Merkki", 70, ini_polku));
  paksuus = Paksuus_Asetuksesta(static_cast<int>(GetPrivateProfileInt(OSIO, "BOLD", 400, ini_polku)));
  tarkkuus = static_cast<char>(GetPrivateProfileInt(OSIO, "Tarkkuus", '=', ini_polku));
  char teksti[64];
  GetPrivateProfileString(OSIO, "Teksti", "0x0000FF", teksti, sizeof teksti, ini_polku);
  tekstivari = static_cast<COLORREF>(std::strtoul(teksti, nullptr, 16));
  GetPrivateProfileString(OSIO, "Tausta", "0x00FFFF", teksti, sizeof teksti, ini_polku);
  taustavari = static_cast<COLORREF>(std::strtoul(teksti, nullptr, 16));
}

// Writes the keys in the form Lue_Asetukset reads. The window's place is not among them;
// CmdKisakello saves it on closing.
void Muista_Asetukset() {
  char teksti[32];
  std::snprintf(teksti, sizeof teksti, "0x%06lX", static_cast<unsigned long>(tekstivari));
  WritePrivateProfileString(OSIO, "Teksti", teksti, ini_polku);
  std::snprintf(teksti, sizeof teksti, "0x%06lX", static_cast<unsigned long>(taustavari));
  WritePrivateProfileString(OSIO, "Tausta", teksti, ini_polku);
  WritePrivateProfileString(OSIO, "FONT", kirjasinlaji, ini_polku);
  std::snprintf(teksti, sizeof teksti, "%d", tarkkuus);
  WritePrivateProfileString(OSIO, "Tarkkuus", teksti, ini_polku);
  std::snprintf(teksti, sizeof teksti, "%d", paksuus);
  WritePrivateProfileString(OSIO, "BOLD", teksti, ini_polku);
  std::snprintf(teksti, sizeof teksti, "%d", koko);
  WritePrivateProfileString(OSIO, "Merkki", teksti, ini_polku);
}

// Setting a timer with the same window and number replaces the running one, so this also serves a
// change of precision.
void Ajastin(HWND ikkuna) { SetTimer(ikkuna, KELLON_AJASTIN, tarkkuus == '=' ? 1000 : 100, nullptr); }

// The window is as wide as the widest text of the precision, at the stored place.
void Mittaa(HWND ikkuna) {
  const char* malli = tarkkuus == '=' ? "88:88:33" : "88:88:33,5";
  HDC dc = GetDC(ikkuna);
  if (!dc) return;
  HGDIOBJ vanha = kirjasin ? SelectObject(dc, kirjasin) : nullptr;
  SIZE s{};
  GetTextExtentPoint32(dc, malli, static_cast<int>(std::strlen(malli)), &s);
  // The DC must not keep our font selected, or Tee_Kirjasin could not delete it later.
  if (vanha) SelectObject(dc, vanha);
  ReleaseDC(ikkuna, dc);
  MoveWindow(ikkuna, vasen, yla, s.cx + 4, s.cy, TRUE);
}

void Tee_Kirjasin(HWND ikkuna) {
  paksuus = Paksuus_Asetuksesta(paksuus);
  // A negative height asks for the character height without internal leading. 70 points at 96 dpi
  // give 70 * 96 / 72 = 93, passed as -93.
  const int korkeus = -(koko * Nayton_Dpi(ikkuna) / 72);
  HFONT uusi = CreateFont(korkeus, 0, 0, 0, paksuus, 0, 0, 0, ANSI_CHARSET, 0, 0, DEFAULT_QUALITY,
                          FIXED_PITCH | FF_MODERN, kirjasinlaji);
  // Without a new font the old one stays in use.
  if (uusi) {
    if (kirjasin) DeleteObject(kirjasin);
    kirjasin = uusi;
  }
  Mittaa(ikkuna);
}

void Aseta_Nayttoportti(std::int16_t portti) {
  // The old port's writing is stopped before the number changes; choosing the same port again
  // leaves it running.
  if (nayttotaulun_portti >= 0 && nayttotaulun_portti != portti) Pysayta_Nayttotaulun_Kirjoitus(nayttotaulun_portti);
  nayttotaulun_portti = portti;
  ulkoinen_naytto = portti >= 0 ? 1 : 0;
}

// Several records can carry the same number, so those flagged as having no final result are passed
// over. When none is left, the earlier choice stays. With erona set the display turns to the
// difference only if the class has a best time; otherwise it stays on the running time.
void Seuraa(int numero, bool erona) {
  int karsina = Etsi_Kilpailija_Numerolla(numero, 0);
  while (karsina >= 0 && (kilpailijat[karsina]->Flags & TILA_EI_LOPPUTULOSTA))
    karsina = Etsi_Kilpailija_Numerolla(numero, karsina + 1);
  if (karsina < 0) return;
  seurattu = static_cast<std::int16_t>(karsina);
  sekunteina = 1;
  if (!erona) return;
  std::int16_t kuka = -1;
  eropohja = Sarjan_Paras_Aika(kilpailijat[karsina]->ClassID, &kuka);
  if (eropohja < EI_AIKAA) sekunteina = 0;
}

std::int32_t Naytolla_Kulunut(std::int32_t nyt) {
  // Taken at 86395000 and read at 3000, the difference is -86392000; adding a day gives the true
  // 8000 ms.
  const std::int32_t kulunut = nyt - maali_otettu;
  return kulunut < 0 ? kulunut + VUOROKAUDEN_MS : kulunut;
}

// Declared ahead because Tikitys, defined first, paints through it.
void Piirra(HWND ikkuna, HDC dc);

// One tick: what the window shows and the board gets. False when the tick
// leaves the display as it is.
bool Tikitys(HWND ikkuna) {
  const std::int32_t nyt = Lue_Kisakello('?');
  std::int32_t arvo = 0;
  char arvon_tarkkuus = tarkkuus;
  std::int32_t numero = 0;
  std::int32_t sija = 0;
  bool maali = false;
  if (maalilista) {
    // During the minimum hold the queue is not touched, so later finishers wait there for their
    // turn.
    if (maali_naytolla && Naytolla_Kulunut(nyt) < maalinaytto_min) return false;
    const int q = Ota_Maalijonosta();
    if (q >= 0) {
      // The same slot twice in a row is one finisher already shown; the display and its hold stay
      // as they are.
      if (q == viimeisin_maalissa) return false;
      viimeisin_maalissa = static_cast<std::uint16_t>(q);
      if (!Kelpaava_Karsina(q) || !On_Lopputulos(q)) return false;
      maali_naytolla = true;
      maali_otettu = nyt;
      const Kilpailija& k = *kilpailijat[q];
      arvo = k.Totaltime;
      arvon_tarkkuus = Seurantatarkkuus;
      // The number is cut to three digits and the rank to two: 1234 goes out as 234, rank 105 as
      // 5.
      numero = k.Bib % 1000;
      sija = k.Rank % 100;
      maali = true;
    } else {
      // With the queue empty the last finisher stays until the longer hold is over; then the
      // running time returns.
      if (maali_naytolla && Naytolla_Kulunut(nyt) < maalinaytto_max) return false;
      maali_naytolla = false;
    }
  }
  if (!maali) {
    if (seurattu >= 0 && !Kelpaava_Karsina(seurattu)) seurattu = -1;
    if (seurattu < 0) {
      arvo = nyt - sarjapohja;
    } else {
      const Kilpailija& k = *kilpailijat[seurattu];
      const std::int32_t lahto = static_cast<std::int32_t>(k.Starttime);
      if (sekunteina) {
        arvo = nyt - lahto;
        arvon_tarkkuus = '=';
      } else {
        // Negative while the competitor is still ahead of the best time. With a start at 36000000
        // and a best of 1500000, the clock at 37490000 gives -10000, ten seconds left.
        arvo = nyt - (lahto + eropohja);
        arvon_tarkkuus = Seurantatarkkuus;
      }
      numero = k.Bib % 1000;
    }
  }
  if (nayttotaulun_portti != -1) Laheta_Aika_Naytolle(nayttotaulun_portti, arvo, arvon_tarkkuus, numero, sija);
  Aika_Tekstiksi_Kaksoispistein(naytetty, arvo, arvon_tarkkuus);
  // Painted straight away, without waiting for a WM_PAINT.
  HDC dc = GetDC(ikkuna);
  if (dc) {
    Piirra(ikkuna, dc);
    ReleaseDC(ikkuna, dc);
  }
  return true;
}

void Piirra(HWND ikkuna, HDC dc) {
  RECT alue{};
  GetClientRect(ikkuna, &alue);
  HBRUSH sivellin = CreateSolidBrush(taustavari);
  // The whole client area is filled here, as the dialog leaves WM_ERASEBKGND undone; without this,
  // remains of a longer text would stay visible.
  FillRect(dc, &alue, sivellin);
  DeleteObject(sivellin);
  HGDIOBJ vanha = kirjasin ? SelectObject(dc, kirjasin) : nullptr;
  SetBkColor(dc, taustavari);
  SetTextColor(dc, tekstivari);
  TextOut(dc, 0, 0, naytetty, static_cast<int>(std::strlen(naytetty)));
  if (vanha) SelectObject(dc, vanha);
}

void Piirra(HWND ikkuna) {
  // BeginPaint also marks the area as painted; without it Windows would keep sending WM_PAINT.
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(ikkuna, &ps);
  if (!dc) return;
  Piirra(ikkuna, dc);
  EndPaint(ikkuna, &ps);
}

void Valitse_Kirjasin_Ikkunalle(HWND ikkuna) {
  LOGFONT lf{};
  // At most one byte less than the field is copied, so the zero from the initialisation still ends
  // the name.
  std::memcpy(lf.lfFaceName, kirjasinlaji, std::min(std::strlen(kirjasinlaji), sizeof lf.lfFaceName - 1));
  lf.lfWeight = paksuus;
  lf.lfHeight = -(koko * Nayton_Dpi(ikkuna) / 72);
  int korkeus = koko;
  int uusi_paksuus = paksuus;
  char laji[LF_FACESIZE] = "";
  HFONT valittu = Valitse_Kirjasin(&lf, &korkeus, &uusi_paksuus, laji);
  if (!valittu) return;
  // Only the chosen properties are needed: Tee_Kirjasin makes the window's own font from the
  // settings.
  DeleteObject(valittu);
  // The chooser gives the height in pixels; the setting stays in points.
  koko = Pisteet_Korkeudesta(korkeus, Nayton_Dpi(ikkuna));
  paksuus = uusi_paksuus;
  std::snprintf(kirjasinlaji, sizeof kirjasinlaji, "%s", laji);
  Tee_Kirjasin(ikkuna);
}

// A dismissed menu arrives as 0, matches no case and merely repaints and returns the focus.
void Valikkokomento(HWND ikkuna, UINT komento) {
  switch (komento) {
    case KELLO_POHJA:
      taustavari = Valitse_Vari(ikkuna, taustavari);
      break;
    case KELLO_TEKSTI:
      tekstivari = Valitse_Vari(ikkuna, tekstivari);
      break;
    case KELLO_FONTTI:
      Valitse_Kirjasin_Ikkunalle(ikkuna);
      break;
    case KELLO_SEKUNTEINA:
    case KELLO_KYMMENYKSINA:
      tarkkuus = komento == KELLO_SEKUNTEINA ? '=' : '>';
      Ajastin(ikkuna);
      Mittaa(ikkuna);
      break;
    case KELLO_LOPPUAJAT:
      maalilista = maalilista ? 0 : 1;
      if (maalilista) {
        // Switching the finishers on starts with a fresh queue and no hold, so an earlier
        // session's last slot cannot suppress the first finisher.
        Alusta_Maalijono();
        maali_naytolla = false;
        viimeisin_maalissa = 0xFFFF;
      }
      break;
    case KELLO_KESKIYOSTA:
      sarjapohja = 0;
      break;
    case KELLO_SARJASTA: {
      const INT_PTR sarja = DialogBoxParam(GetModuleHandle(nullptr), "SARJA_VALINTA", ikkuna, DlgSarjaValinta, 0);
      // Record 0 is the header, not a class, so results start at 1; anything else keeps the
      // present base.
      if (sarja >= 1 && Sarja_Kelpaa(static_cast<int>(sarja))) sarjapohja = sarjat[sarja].Firststart;
      break;
    }
    case KELLO_MUISTA:
      Muista_Asetukset();
      break;
    case KELLO_SULJE:
      KillTimer(ikkuna, KELLON_AJASTIN);
      ulkoinen_naytto = 0;
      // The 3 lets the command close but never open. The window is gone afterwards, hence the
      // return past the repaint below.
      CmdKisakello(paaikkuna, 40456, 40456, 3);
      return;
    default:
      if (komento >= KELLO_PORTTI && komento < KELLO_PORTTI + PORTTIKOHTIA) {
        // Offset 4 is port 2 to be taken; offset 5 is port 2 already in use, and choosing it turns
        // the board off with -1.
        const int portti = static_cast<int>(komento - KELLO_PORTTI) / 2;
        Aseta_Nayttoportti(((komento - KELLO_PORTTI) & 1) ? -1 : static_cast<std::int16_t>(portti));
      }
      break;
  }
  InvalidateRect(ikkuna, nullptr, FALSE);
  if (IsWindow(paaikkuna)) SetFocus(paaikkuna);
}

}  // namespace

// The pointer is to the live buffer, whose text changes with the ticks.
const char* Kisakellon_Naytto() { return naytetty; }

UINT Kisakellon_Valikko(HWND, POINT piste) {
  HMENU valikko = LoadMenu(GetModuleHandle(nullptr), "KISAKELLOMENU");
  if (!valikko) return 0;
  HMENU ali = GetSubMenu(valikko, 0);
  ModifyMenu(ali, KELLO_LOPPUAJAT,
             MF_BYCOMMAND | MF_STRING | MFT_RADIOCHECK | MF_MENUBARBREAK | (maalilista ? MF_CHECKED : MF_UNCHECKED),
             KELLO_LOPPUAJAT, "Loppuajan näyttö");
  // Both the count and the next position, so the ports land at the top of the menu in their own
  // order.
  UINT lisatty = 0;
  for (int i = 0; i < KELLOLAITTEITA; ++i) {
    const Kellolaite& p = kellolaitteet[i];
    if (p.tila < 0 || (p.Laitemalli != 483 && p.Laitemalli != 484)) continue;
    const bool sarja = (p.yhteysliput & YHTEYS_SARJA) != 0;
    char teksti[40];
    std::snprintf(teksti, sizeof teksti, "%s %s (%d)", p.Laitemalli == 483 ? "GAZ" : "Dline",
                  sarja ? "RS232" : "TCP/IP", i + 1);
    const bool kaytossa = nayttotaulun_portti == i;
    const UINT tunnus = static_cast<UINT>(KELLO_PORTTI + 2 * i + (kaytossa ? 1 : 0));
    InsertMenu(ali, lisatty++, MF_BYPOSITION | MF_STRING | MFT_RADIOCHECK | MF_MENUBARBREAK |
                                   (kaytossa ? MF_CHECKED : MF_UNCHECKED),
               tunnus, teksti);
  }
  if (lisatty > 0) InsertMenu(ali, lisatty, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
  // TPM_RETURNCMD gives the choice as the return value instead of sending a WM_COMMAND.
  const UINT valinta = static_cast<UINT>(
      TrackPopupMenu(ali, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_RIGHTBUTTON, piste.x, piste.y, 0, paaikkuna, nullptr));
  DestroyMenu(valikko);
  return valinta;
}

INT_PTR DlgKello(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG: {
      kelloikkuna = dialogi;
      eropohja = 0;
      seurattu = -1;
      naytetty[0] = 0;
      // Holds of an earlier window belong to its finishers, not to this one.
      maali_naytolla = false;
      viimeisin_maalissa = 0xFFFF;
      SetWindowText(dialogi, "Sorvikan kello");
      // Must come before Ajastin and the font, which use the precision, face and size read here.
      Lue_Asetukset();
      char paikka[64];
      GetPrivateProfileString(OSIO, "window", "200, 200, 180, 60", paikka, sizeof paikka, ini_polku);
      if (std::strlen(paikka) > 10) {
        // These stand for whatever sscanf fails to read from the stored text.
        int v = 200, y = 200, o = 180, a = 60;
        std::sscanf(paikka, " %d,%d, %d,%d ", &v, &y, &o, &a);
        if (Tarkista_Toinen_Monitori(v, y, o, a) == 1) {
          v = 200;
          y = 200;
        }
        vasen = v;
        yla = y;
        MoveWindow(dialogi, vasen, yla, o, a, FALSE);
      }
      Ajastin(dialogi);
      // Sent, not posted: the font exists and the window has its measured size before it first
      // shows. The stored size used above lasts only until then.
      SendMessage(dialogi, WM_COMMAND, KELLO_KIRJASIN, 0);
      if (IsWindow(paaikkuna)) SetFocus(paaikkuna);
      // FALSE tells the dialog manager not to set the focus itself, since it was just given to the
      // main window.
      return FALSE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case KELLO_KIRJASIN:
          Tee_Kirjasin(dialogi);
          return TRUE;
        case KELLO_NAYTA_NUMERO:
          Seuraa(static_cast<int>(lParam), false);
          return TRUE;
        case KELLO_MAALINUMERO:
          Seuraa(static_cast<int>(lParam), true);
          return TRUE;
        case IDOK:
        case IDCANCEL:
          // The window is a modeless dialog, which is ended with DestroyWindow, not EndDialog.
          DestroyWindow(dialogi);
          return TRUE;
        default:
          return TRUE;
      }
    case WM_TIMER:
      if (wParam == KELLON_AJASTIN) Tikitys(dialogi);
      return TRUE;
    case WM_PAINT:
      Piirra(dialogi);
      return TRUE;
    case WM_ERASEBKGND:
      // Reports the background as handled; Piirra fills it, which avoids flicker.
      return TRUE;
    case WM_RBUTTONDOWN: {
      POINT piste{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ClientToScreen(dialogi, &piste);
      Valikkokomento(dialogi, Kisakellon_Valikko(paaikkuna, piste));
      return TRUE;
    }
    case WM_LBUTTONDOWN:
      // Capture keeps the mouse messages coming when a quick drag leaves the small window.
      SetCapture(dialogi);
      return TRUE;
    case WM_MOUSEMOVE:
      if (wParam & MK_LBUTTON) {
        POINT piste{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(dialogi, &piste);
        // The top left corner follows the pointer. The place is also remembered, because Mittaa
        // moves the window to it at each resize.
        vasen = piste.x;
        yla = piste.y;
        SetWindowPos(dialogi, nullptr, vasen, yla, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
      }
      return TRUE;
    case WM_LBUTTONUP:
      ReleaseCapture();
      if (IsWindow(paaikkuna)) SetFocus(paaikkuna);
      return TRUE;
    case WM_CLOSE:
      DestroyWindow(dialogi);
      return TRUE;
    case WM_DESTROY:
      KillTimer(dialogi, KELLON_AJASTIN);
      if (kirjasin) DeleteObject(kirjasin);
      // The variable outlives the window; left set, the next Tee_Kirjasin would delete the same
      // font again.
      kirjasin = nullptr;
      if (kelloikkuna == dialogi) kelloikkuna = nullptr;
      return TRUE;
    default:
      return FALSE;
  }
}

LRESULT CmdKisakello(HWND, WORD, WPARAM, LPARAM lParam) {
  if (IsWindow(kelloikkuna)) {
    RECT r{};
    // The place has to be read and saved before DestroyWindow, while the window still has one.
    GetWindowRect(kelloikkuna, &r);
    if (r.left < 0) r.left = 0;
    if (r.top < 0) r.top = 0;
    if (r.right < 0) r.right = 180;
    if (r.bottom < 0) r.bottom = 60;
    char paikka[64];
    std::snprintf(paikka, sizeof paikka, " %d,%d, %d,%d ", static_cast<int>(r.left), static_cast<int>(r.top),
                  static_cast<int>(r.right), static_cast<int>(r.bottom));
    WritePrivateProfileString(OSIO, "window", paikka, ini_polku);
    DestroyWindow(kelloikkuna);
    return 0;
  }
  // The handle returned is not needed here: DlgKello stores it in kelloikkuna during
  // WM_INITDIALOG.
  if (lParam != 3) CreateDialogParam(GetModuleHandle(nullptr), "KELLO", paaikkuna, DlgKello, 0);
  return 0;
}
