/*
 * Shows the laps a class has left in up to four digit windows and runs the control window that
 * opens, colours and closes them. Each slot of the shared array is tied by its index to a radio
 * button in the control window and to a display window, which stores the index as its user data.
 * Commands in the control window write the selected slot and usually the shared defaults, then ask
 * for a repaint. A repaint request only starts a timer; its tick measures the digits, resizes the
 * window and draws. The defaults are read from the ini file when the control window is created and
 * written back when it is destroyed.
 */
#include "timing/kierroslaskurit.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/kirjasimet.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/yhteiset.h"
#include "splits/valiaikapisteet.h"
#include "timing/ajanotto.h"

// Zeroed slots count as free, since a class below 1 means free. A closed slot gets -1 instead of
// 0, so test with Vapaa and not against one value.
Kierroslaskuri kierroslaskurit[KIERROSLASKUREITA] = {};
// Goes up only when Avaa takes a free slot and down when Sulje frees it or the window cannot be
// created. Changing a slot already in use leaves it alone.
int kierroslaskureita_auki = 0;
Kierroslaskurin_Oletukset kierroslaskurin_oletukset;
HWND kierroslaskurien_ohjaus = nullptr;

namespace {

const char* const OSIO = "CIRCLESCREEN";

bool Vapaa(const Kierroslaskuri& l) { return l.sarja < 1; }

// The class is checked before it indexes sarjat. A free slot or an unused class gives 0 laps,
// which the display shows as "0".
int Sarjan_Kierrokset(int sarja) { return Sarja_Kaytossa(sarja) ? sarjat[sarja].TotalLaps : 0; }

// The buffer is emptied first, so a class not in use gives an empty text. The callers here pass 9
// and 16 characters.
void Sarjan_Koodi(char* koodi, int sarja) {
  koodi[0] = 0;
  if (Sarja_Kaytossa(sarja)) Sarjakoodin_Teksti(koodi, sarjat[sarja].Class);
}

// The user data holds a slot index, not a pointer. The range check turns any other value into
// null, and DlgKierrosnaytto then leaves the message unhandled.
Kierroslaskuri* Ikkunan_Laskuri(HWND ikkuna) {
  const LONG_PTR paikka = GetWindowLongPtr(ikkuna, GWLP_USERDATA);
  return paikka >= 0 && paikka < KIERROSLASKUREITA ? &kierroslaskurit[paikka] : nullptr;
}

// ---- The display -------------------------------------------------------------------------

// The digits, the font and their size as the slot shows them now. False
// when the font cannot be made.
struct Nayton_Sisalto {
  // The size must match the 16 that Kierroslaskurin_Teksti passes to snprintf; that function gets
  // no length from its caller.
  char teksti[16] = "";
  int pituus = 0;
  bool kiri = false;
  HFONT kirjasin = nullptr;
  SIZE koko{};
};

// On true the caller owns the font and must delete it; on false the pointer is null and there is
// nothing to free. The class's lap total is looked up anew each time, while the laps reached come
// from the slot.
bool Valmista(HDC dc, const Kierroslaskuri& l, Nayton_Sisalto& s) {
  s.pituus = Kierroslaskurin_Teksti(s.teksti, Sarjan_Kierrokset(l.sarja), l.kierroksia);
  s.kiri = Kierroslaskurin_Kiri(l);
  s.kirjasin = Luo_Vaihtuvavali_Kirjasin(l.koko, 0, l.paksuus, kierroslaskurin_oletukset.kirjasinlaji);
  if (s.kirjasin == KIRJASIN_VIRHE) {
    s.kirjasin = nullptr;
    return false;
  }
  // The extent is measured with whatever font is selected, so this one goes in first. The old font
  // goes back at once, which lets the caller release the context or delete the font in either
  // order.
  HGDIOBJ vanha = SelectObject(dc, s.kirjasin);
  GetTextExtentPoint32(dc, s.teksti, s.pituus, &s.koko);
  SelectObject(dc, vanha);
  return true;
}

// The window takes the size of the digits at the slot's place.
void Mittaa(HWND ikkuna, Kierroslaskuri& l) {
  HDC dc = GetDC(ikkuna);
  if (!dc) return;
  Nayton_Sisalto s;
  const bool ok = Valmista(dc, l, s);
  ReleaseDC(ikkuna, dc);
  if (!ok) return;
  // Only the size was wanted here; the drawing makes its own font.
  DeleteObject(s.kirjasin);
  l.leveys = s.koko.cx;
  l.korkeus = s.koko.cy;
  // No repaint is asked for, because the timer branch draws right after measuring.
  MoveWindow(ikkuna, l.x, l.y, l.leveys, l.korkeus, FALSE);
}

// Draws nothing when the font cannot be made. Otherwise it fills the client area before the text,
// which the window relies on because its background is never erased separately.
void Piirra_Naytto(HWND ikkuna, HDC dc, const Kierroslaskuri& l) {
  Nayton_Sisalto s;
  if (Valmista(dc, l, s)) {
    const COLORREF tausta = s.kiri ? l.kiritausta : l.tausta;
    const COLORREF teksti = s.kiri ? l.kiriteksti : l.teksti;
    RECT alue{};
    GetClientRect(ikkuna, &alue);
    HBRUSH sivellin = CreateSolidBrush(tausta);
    FillRect(dc, &alue, sivellin);
    DeleteObject(sivellin);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, teksti);
    // This first saved font is the one put back at the end. That single call takes either the
    // digit font or the small font out of the context, so both can then be deleted.
    HGDIOBJ vanha = SelectObject(dc, s.kirjasin);
    TextOut(dc, 0, 0, s.teksti, s.pituus);
    // The class code small in the top-left corner, clear of the first digit.
    HFONT pieni = Luo_Vaihtuvavali_Kirjasin(s.koko.cy / 8, 0, l.paksuus, kierroslaskurin_oletukset.kirjasinlaji);
    if (pieni != KIRJASIN_VIRHE) {
      SelectObject(dc, pieni);
      char koodi[9];
      Sarjan_Koodi(koodi, l.sarja);
      // The code starts 0, 2 or 4 eighths of the width in, for one, two, or three and more digits.
      // Three digits 240 pixels wide give 240 / 8 * 4 = 120; two digits 160 wide give 160 / 8 * 2
      // = 40.
      const int kerroin = std::min(s.pituus - 1, 2) * 2;
      TextOut(dc, s.koko.cx / 8 * kerroin, 0, koodi, static_cast<int>(std::strlen(koodi)));
    }
    SelectObject(dc, vanha);
    if (pieni != KIRJASIN_VIRHE) DeleteObject(pieni);
    DeleteObject(s.kirjasin);
  }
}

// Draws outside WM_PAINT, for the timer tick, where no update region need be pending.
void Piirra_Naytto(HWND ikkuna, const Kierroslaskuri& l) {
  HDC dc = GetDC(ikkuna);
  if (!dc) return;
  Piirra_Naytto(ikkuna, dc, l);
  ReleaseDC(ikkuna, dc);
}

// Repaints wait for the display's clock, so a burst of laps paints once.
void Pyyda_Piirto(Kierroslaskuri& l) {
  // A waiting request already covers this one, since the tick reads the slot as it is then. The
  // flag must be cleared wherever the timer is killed, or the slot would never ask for a repaint
  // again.
  if (!IsWindow(l.ikkuna) || l.piirto_odottaa) return;
  l.piirto_odottaa = true;
  SetTimer(l.ikkuna, KIERROSLASKURIN_AJASTIN, KIERROSLASKURIN_AJASTIN_MS, nullptr);
}

// ---- The control window ------------------------------------------------------------------

int Valittu_Paikka(HWND dialogi) {
  for (int i = 0; i < KIERROSLASKUREITA; ++i)
    if (IsDlgButtonChecked(dialogi, KLN_PAIKKA1 + i) == BST_CHECKED) return i;
  // With no button checked the first slot is taken, so callers can index the array without a test.
  return 0;
}

void Tila(HWND dialogi, const char* teksti) { SetDlgItemText(dialogi, KLN_TILA, teksti); }

void Salli(HWND dialogi, bool avaa, bool sulje, bool pakota) {
  EnableWindow(GetDlgItem(dialogi, KLN_AVAA), avaa);
  EnableWindow(GetDlgItem(dialogi, KLN_SULJE), sulje);
  EnableWindow(GetDlgItem(dialogi, KLN_PAKOTA), pakota);
}

// An empty or non-numeric field reads as 0, and callers use that 0 like any other number.
int Luku(HWND dialogi, int tunnus) {
  char teksti[32] = "";
  GetDlgItemText(dialogi, tunnus, teksti, sizeof teksti);
  return std::atoi(teksti);
}

void Luku_Kenttaan(HWND dialogi, int tunnus, int arvo) { SetDlgItemInt(dialogi, tunnus, static_cast<UINT>(arvo), TRUE); }

// The class's laps, the laps reached and the laps remaining.
void Nayta_Kierrokset(HWND dialogi, Kierroslaskuri& l) {
  const int kierroksia = Sarjan_Kierrokset(l.sarja);
  // The stored count is replaced by the class's own highest lap. A value set by Pakota is
  // therefore lost when the slot is selected or opened again.
  l.kierroksia = static_cast<std::int16_t>(Sarjan_Suurin_Kierrosmaara(l.sarja, -1, nullptr));
  Luku_Kenttaan(dialogi, KLN_SARJAN_KIERROKSET, kierroksia);
  Luku_Kenttaan(dialogi, KLN_JALJELLA, kierroksia - l.kierroksia);
}

// Copies look and size but not the place, which Avaa takes from the defaults when it creates a
// window. Alusta calls this for free slots only, so displays in use keep their own colours.
void Kopioi_Oletukset(Kierroslaskuri& l) {
  const Kierroslaskurin_Oletukset& o = kierroslaskurin_oletukset;
  l.tausta = o.tausta;
  l.kiritausta = o.kiritausta;
  l.kiriteksti = o.kiriteksti;
  l.teksti = o.teksti;
  l.koko = o.koko;
  l.paksuus = o.paksuus;
  l.leveys = o.leveys;
  l.korkeus = o.korkeus;
}

void Piirra_Teksti(HDC dc, int x, int y, const char* teksti, COLORREF tausta, COLORREF vari) {
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, tausta);
  SetTextColor(dc, vari);
  TextOut(dc, x, y, teksti, static_cast<int>(std::strlen(teksti)));
}

// The slot's class (or "Vapaa") in its colours beside its radio button, then "Kiri" in the sprint colours.
void Piirra_Malli(HWND dialogi, HDC dc, int paikka) {
  HWND nappi = GetDlgItem(dialogi, KLN_PAIKKA1 + paikka);
  if (nappi == nullptr) return;
  RECT r{};
  GetWindowRect(nappi, &r);
  // The sample starts at the button's right edge. GetWindowRect gives screen coordinates, so the
  // corner is converted to the dialog's own before drawing.
  POINT kulma{r.right, r.top};
  ScreenToClient(dialogi, &kulma);
  const Kierroslaskuri& l = kierroslaskurit[paikka];
  const Kierroslaskurin_Oletukset& o = kierroslaskurin_oletukset;
  HGDIOBJ vanha = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(dialogi, WM_GETFONT, 0, 0)));
  char koodi[16] = "Vapaa";
  if (!Vapaa(l)) Sarjan_Koodi(koodi, l.sarja);
  const int x = kulma.x + 4;
  Piirra_Teksti(dc, x, kulma.y, koodi, Vapaa(l) ? o.tausta : l.tausta, Vapaa(l) ? o.teksti : l.teksti);
  SIZE m{};
  // Six wide letters reserve a fixed column for the code, so "Kiri" starts at the same x in every
  // row whatever the code's length.
  GetTextExtentPoint32(dc, "MMMMMM", 6, &m);
  Piirra_Teksti(dc, x + m.cx + 4, kulma.y, "Kiri", Vapaa(l) ? o.kiritausta : l.kiritausta,
                Vapaa(l) ? o.kiriteksti : l.kiriteksti);
  if (vanha) SelectObject(dc, vanha);
}

// Refreshes both views of a slot: the sample at once, and the display of a slot in use through its
// timer.
void Malli(HWND dialogi, int paikka) {
  HDC dc = GetDC(dialogi);
  if (dc) {
    Piirra_Malli(dialogi, dc, paikka);
    ReleaseDC(dialogi, dc);
  }
  if (!Vapaa(kierroslaskurit[paikka])) Pyyda_Piirto(kierroslaskurit[paikka]);
}

void Lue_Asetukset(HWND dialogi) {
  Kierroslaskurin_Oletukset& o = kierroslaskurin_oletukset;
  char teksti[64];
  // Colours are stored as hexadecimal COLORREF values with blue in the high byte: 0xFFFF00 is cyan
  // and 0x00FFFF is yellow.
  const struct {
    const char* avain;
    const char* oletus;
    COLORREF* vari;
  } varit[] = {{"Teksti", "0xFFFFFF", &o.teksti},
               {"Tausta", "0x00FF00", &o.tausta},
               {"Kiritausta", "0xFFFF00", &o.kiritausta},
               {"Kiriteksti", "0x00FFFF", &o.kiriteksti}};
  for (const auto& v : varit) {
    GetPrivateProfileString(OSIO, v.avain, v.oletus, teksti, sizeof teksti, ini_polku);
    *v.vari = static_cast<COLORREF>(std::strtoul(teksti, nullptr, 16));
  }
  GetPrivateProfileString(OSIO, "FONT", "Trebuchet MS", o.kirjasinlaji, sizeof o.kirjasinlaji, ini_polku);
  o.koko = static_cast<int>(GetPrivateProfileInt(OSIO, "Merkki", 140, ini_polku));
  o.paksuus = static_cast<int>(GetPrivateProfileInt(OSIO, "BOLD", 0, ini_polku));
  GetPrivateProfileString(OSIO, "window", "0, 0, 420, 360", teksti, sizeof teksti, ini_polku);
  // Four one-digit numbers written as "0, 0, 0, 0" make exactly 10 characters, so such a rectangle
  // is passed over and the place and size already held stay.
  if (std::strlen(teksti) > 10) {
    int v = 0, y = 0, oi = 420, a = 360;
    if (std::sscanf(teksti, "%d, %d, %d, %d", &v, &y, &oi, &a) == 4) {
      o.x = v;
      o.y = y;
      // The ini keeps edges, not sizes: "100, 50, 520, 410" gives 520 - 100 = 420 wide and 410 -
      // 50 = 360 high. Tallenna_Asetukset adds the place back when writing.
      o.leveys = oi - v;
      o.korkeus = a - y;
    }
  }
  Luku_Kenttaan(dialogi, KLN_LEVEYS, o.leveys);
  Luku_Kenttaan(dialogi, KLN_KORKEUS, o.korkeus);
  SetDlgItemText(dialogi, KLN_KIRJASIN, o.kirjasinlaji);
  Luku_Kenttaan(dialogi, KLN_KOKO, o.koko);
}

// The format must hold exactly one conversion, and it must be for a long, as the value is passed
// on as one.
void Kirjoita_Luku(const char* avain, const char* muoto, long arvo) {
  char teksti[32];
  std::snprintf(teksti, sizeof teksti, muoto, arvo);
  WritePrivateProfileString(OSIO, avain, teksti, ini_polku);
}

// Must run while the dialog's fields still exist, because the digit size is read from its field. A
// size typed there is thus saved even if the font dialog was never opened.
void Tallenna_Asetukset(HWND dialogi) {
  const Kierroslaskurin_Oletukset& o = kierroslaskurin_oletukset;
  Kirjoita_Luku("Teksti", "0x%06lX", static_cast<long>(o.teksti));
  Kirjoita_Luku("Tausta", "0x%06lX", static_cast<long>(o.tausta));
  WritePrivateProfileString(OSIO, "FONT", o.kirjasinlaji, ini_polku);
  Kirjoita_Luku("BOLD", "%ld", o.paksuus);
  Kirjoita_Luku("Merkki", "%ld", Luku(dialogi, KLN_KOKO));
  Kirjoita_Luku("Kiritausta", "0x%06lX", static_cast<long>(o.kiritausta));
  Kirjoita_Luku("Kiriteksti", "0x%06lX", static_cast<long>(o.kiriteksti));
  char teksti[64];
  std::snprintf(teksti, sizeof teksti, "%d, %d, %d, %d", o.x, o.y, o.x + o.leveys, o.y + o.korkeus);
  WritePrivateProfileString(OSIO, "window", teksti, ini_polku);
  RECT r{};
  if (GetWindowRect(dialogi, &r)) {
    std::snprintf(teksti, sizeof teksti, " %d,%d, %d,%d ", static_cast<int>(r.left), static_cast<int>(r.top),
                  static_cast<int>(r.right), static_cast<int>(r.bottom));
    WritePrivateProfileString(OSIO, "CONTROLWINDOW", teksti, ini_polku);
  }
}

// The slot's class, counts and buttons as its radio button shows them.
void Nayta_Paikka(HWND dialogi, int paikka, const char* tila) {
  // Shows one of two states: a free slot can only be opened, a slot in use can be closed or
  // forced. Showing a slot in use also refreshes its lap count through Nayta_Kierrokset.
  Kierroslaskuri& l = kierroslaskurit[paikka];
  if (Vapaa(l)) {
    for (int tunnus : {KLN_SARJAN_KIERROKSET, KLN_JALJELLA, KLN_ENS_KIRI, KLN_KIRIVALI})
      SetDlgItemText(dialogi, tunnus, "");
    Tila(dialogi, "Ei aktiivisia");
    Salli(dialogi, true, false, false);
    return;
  }
  Valitse_Sarja_Listasta(GetDlgItem(dialogi, KLN_SARJA), l.sarja);
  Nayta_Kierrokset(dialogi, l);
  Luku_Kenttaan(dialogi, KLN_ENS_KIRI, l.ensimmainen_kiri);
  Luku_Kenttaan(dialogi, KLN_KIRIVALI, l.kirivali);
  Tila(dialogi, tila);
  Salli(dialogi, false, true, true);
}

void Alusta(HWND dialogi) {
  // This is where the handle is stored; Vaihda_Kierroslaskurien_Ohjaus creates the window but does
  // not keep the handle itself.
  kierroslaskurien_ohjaus = dialogi;
  char teksti[64];
  GetPrivateProfileString(OSIO, "CONTROLWINDOW", "500,10, 655, 195", teksti, sizeof teksti, ini_polku);
  int v = 500, y = 10, o = 655, a = 195;
  // The variables start at the default place, so numbers missing from a damaged entry keep their
  // defaults.
  std::sscanf(teksti, " %d,%d, %d,%d ", &v, &y, &o, &a);
  if (Tarkista_Toinen_Monitori(v, y, o, a) == 1) {
    v = 500;
    y = 10;
  }
  SetWindowPos(dialogi, nullptr, v, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  Lue_Asetukset(dialogi);
  Tayta_Sarjavalinta(GetDlgItem(dialogi, KLN_SARJA), viimeisin_sarja, 100, nullptr);
  int ensimmainen = -1;
  for (int i = 0; i < KIERROSLASKUREITA; ++i) {
    if (Vapaa(kierroslaskurit[i])) {
      Kopioi_Oletukset(kierroslaskurit[i]);
    } else if (ensimmainen < 0) {
      ensimmainen = i;
    }
    // Posted rather than called, so the samples are drawn after WM_INITDIALOG has returned.
    PostMessage(dialogi, WM_COMMAND, KIERROSLASKURI_MALLI, i);
  }
  const int paikka = ensimmainen < 0 ? 0 : ensimmainen;
  CheckRadioButton(dialogi, KLN_PAIKKA1, KLN_PAIKKA1 + KIERROSLASKUREITA - 1, KLN_PAIKKA1 + paikka);
  Nayta_Paikka(dialogi, paikka, "Valittu näkyvissä");
  EnableWindow(GetDlgItem(dialogi, KLN_PAKOTA), TRUE);
}

// Handles three cases: a free slot gets a class and a window, a slot in use with a window is
// changed in place, and a slot in use whose window was closed gets a new one.
void Avaa(HWND dialogi) {
  const int paikka = Valittu_Paikka(dialogi);
  Kierroslaskuri& l = kierroslaskurit[paikka];
  const bool uusi = Vapaa(l);
  Tila(dialogi, uusi ? "Uusi alkaa" : "Vanhan muutos");
  const int sarja = Valitun_Kohteen_Data(GetDlgItem(dialogi, KLN_SARJA));
  if (sarja < 1 || !Sarja_Kaytossa(sarja)) {
    Tila(dialogi, "Ei sarjaa");
    return;
  }
  if (uusi) {
    ++kierroslaskureita_auki;
    EnableWindow(GetDlgItem(dialogi, KLN_SULJE), TRUE);
    EnableWindow(GetDlgItem(dialogi, KLN_PAKOTA), TRUE);
  }
  viimeisin_sarja = sarja;
  // The class must be stored before Nayta_Kierrokset, which looks up the laps by the slot's class.
  l.sarja = static_cast<std::int16_t>(sarja);
  Nayta_Kierrokset(dialogi, l);
  l.kirivali = static_cast<std::int16_t>(Luku(dialogi, KLN_KIRIVALI));
  l.ensimmainen_kiri = static_cast<std::int16_t>(Luku(dialogi, KLN_ENS_KIRI));
  Kierroslaskurin_Oletukset& o = kierroslaskurin_oletukset;
  // The typed size goes to the defaults too, and so to the ini file. For the slot it holds only
  // until the first timer tick, when Mittaa replaces it with the measured digits.
  o.leveys = l.leveys = Luku(dialogi, KLN_LEVEYS);
  o.korkeus = l.korkeus = Luku(dialogi, KLN_KORKEUS);
  if (IsWindow(l.ikkuna)) {
    MoveWindow(l.ikkuna, l.x, l.y, l.leveys, l.korkeus, FALSE);
    Pyyda_Piirto(l);
  } else {
    l.x = o.x;
    l.y = o.y;
    l.piirto_odottaa = false;
    // The slot index travels as the creation parameter, and the display's WM_INITDIALOG stores it
    // as user data.
    l.ikkuna = CreateDialogParam(GetModuleHandle(nullptr), "KELLO", paaikkuna, DlgKierrosnaytto, paikka);
    if (!IsWindow(l.ikkuna)) {
      // A slot without its window would stop the lap feed of later slots of the class.
      l.ikkuna = nullptr;
      if (uusi) {
        l.sarja = -1;
        if (kierroslaskureita_auki > 0) --kierroslaskureita_auki;
        Salli(dialogi, true, false, false);
      }
      Tila(dialogi, "Ei OK");
      return;
    }
    ShowWindow(l.ikkuna, SW_SHOW);
    MoveWindow(l.ikkuna, l.x, l.y, l.leveys, l.korkeus, FALSE);
    SendMessage(l.ikkuna, WM_COMMAND, KIERROSLASKURI_SIIRRA, 0);
    // The display acts on the command's low word alone and draws the count held in the slot. A
    // sender must therefore store the laps there before posting.
    PostMessage(l.ikkuna, WM_COMMAND, MAKEWPARAM(KIERROSLASKURI_PIIRRA, static_cast<WORD>(sarja)), l.kierroksia);
  }
  EnableWindow(GetDlgItem(dialogi, KLN_AVAA), FALSE);
  EnableWindow(GetDlgItem(dialogi, KLN_PAKOTA), TRUE);
  Malli(dialogi, paikka);
}

void Sulje(HWND dialogi) {
  const int paikka = Valittu_Paikka(dialogi);
  Kierroslaskuri& l = kierroslaskurit[paikka];
  if (Vapaa(l)) {
    Tila(dialogi, "Ei aktiivisia");
    return;
  }
  // The slot is freed before its window goes. DestroyWindow runs WM_DESTROY before returning, and
  // that kills the timer; the lines after it also cover a slot whose window was already gone.
  l.sarja = -1;
  if (kierroslaskureita_auki > 0) --kierroslaskureita_auki;
  if (IsWindow(l.ikkuna)) DestroyWindow(l.ikkuna);
  l.ikkuna = nullptr;
  l.piirto_odottaa = false;
  Salli(dialogi, true, false, false);
  Malli(dialogi, paikka);
}

void Pakota(HWND dialogi) {
  Kierroslaskuri& l = kierroslaskurit[Valittu_Paikka(dialogi)];
  // Works back from laps remaining to laps reached: a class of 20 laps with 5 typed stores 15, and
  // the display then shows "05".
  l.kierroksia = static_cast<std::int16_t>(Sarjan_Kierrokset(l.sarja) - Luku(dialogi, KLN_JALJELLA));
  l.kirivali = static_cast<std::int16_t>(Luku(dialogi, KLN_KIRIVALI));
  l.ensimmainen_kiri = static_cast<std::int16_t>(Luku(dialogi, KLN_ENS_KIRI));
  Pyyda_Piirto(l);
}

void Vari(HWND dialogi, int tunnus) {
  const int paikka = Valittu_Paikka(dialogi);
  Kierroslaskuri& l = kierroslaskurit[paikka];
  Kierroslaskurin_Oletukset& o = kierroslaskurin_oletukset;
  // The row is the button's number less KLN_TEKSTIVARI, so the rows must follow the order of the
  // constants: KLN_KIRITEKSTI gives 1655 - 1653 = 2, the sprint text. Each row pairs the slot's
  // colour with the default, and both take the chosen one.
  COLORREF* varit[][2] = {{&l.teksti, &o.teksti}, {&l.tausta, &o.tausta}, {&l.kiriteksti, &o.kiriteksti},
                          {&l.kiritausta, &o.kiritausta}};
  COLORREF** pari = varit[tunnus - KLN_TEKSTIVARI];
  *pari[0] = *pari[1] = Valitse_Vari(dialogi, *pari[0]);
  Malli(dialogi, paikka);
  // Opening is normally disabled for a slot in use; enabling it here lets Avaa apply changes to
  // that slot.
  EnableWindow(GetDlgItem(dialogi, KLN_AVAA), TRUE);
}

void Fontti(HWND dialogi) {
  Kierroslaskurin_Oletukset& o = kierroslaskurin_oletukset;
  o.koko = Luku(dialogi, KLN_KOKO);
  LOGFONT lf{};
  // The structure is zeroed and at most one character less than the field is copied, so the name
  // stays terminated.
  std::memcpy(lf.lfFaceName, o.kirjasinlaji, std::min(std::strlen(o.kirjasinlaji), sizeof lf.lfFaceName - 1));
  // Points become pixels at 96 per inch: 140 * 96 / 72 gives 186 after integer division.
  lf.lfHeight = o.koko * 96 / 72;
  lf.lfWeight = o.paksuus;
  lf.lfCharSet = ANSI_CHARSET;
  CHOOSEFONT valinta{};
  valinta.lStructSize = sizeof valinta;
  valinta.hwndOwner = dialogi;
  valinta.lpLogFont = &lf;
  valinta.iPointSize = o.koko * 10;
  valinta.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
  if (!ChooseFont(&valinta)) return;
  std::snprintf(o.kirjasinlaji, sizeof o.kirjasinlaji, "%.*s", static_cast<int>(LF_FACESIZE), lf.lfFaceName);
  SetDlgItemText(dialogi, KLN_KIRJASIN, o.kirjasinlaji);
  // The dialog reports tenths of a point, so 1400 becomes 140.
  o.koko = valinta.iPointSize / 10;
  Luku_Kenttaan(dialogi, KLN_KOKO, o.koko);
  // A style reported as neither bold nor regular leaves the weight as it was.
  if (valinta.nFontType & BOLD_FONTTYPE)
    o.paksuus = FW_BOLD;
  else if (valinta.nFontType & REGULAR_FONTTYPE)
    o.paksuus = FW_NORMAL;
  // Size and weight go to the selected slot only. The typeface has no place in the slot, so every
  // display takes the new one at its next paint.
  Kierroslaskuri& l = kierroslaskurit[Valittu_Paikka(dialogi)];
  l.koko = o.koko;
  l.paksuus = o.paksuus;
  Pyyda_Piirto(l);
}

void Radio(HWND dialogi, int paikka) {
  // Later commands find their slot through the checked button, so the check must match the slot
  // shown.
  CheckRadioButton(dialogi, KLN_PAIKKA1, KLN_PAIKKA1 + KIERROSLASKUREITA - 1, KLN_PAIKKA1 + paikka);
  Nayta_Paikka(dialogi, paikka, "Käynnissä");
}

}  // namespace

int Kierroslaskurin_Teksti(char* teksti, int sarjan_kierrokset, int kierroksia) {
  const int jaljella = sarjan_kierrokset - kierroksia;
  const char* muoto = sarjan_kierrokset >= 100 ? "%03d" : sarjan_kierrokset >= 10 ? "%02d" : "%d";
  // Covers a class run past its total as well as a finished one, and the "0" is not padded.
  // Otherwise the total sets the width: 25 laps with 18 reached give "07", 120 with 118 give
  // "002".
  if (jaljella < 1) return std::snprintf(teksti, 16, "0");
  return std::snprintf(teksti, 16, muoto, jaljella);
}

bool Kierroslaskurin_Kiri(const Kierroslaskuri& l) {
  // Catches a single sprint with no interval set. The test for at least 1 keeps a zeroed slot at
  // lap 0 from counting as a sprint.
  if (l.ensimmainen_kiri >= 1 && l.kierroksia == l.ensimmainen_kiri) return true;
  // With the first sprint at 3 and an interval of 5, laps 3, 8 and 13 match. The interval is
  // tested first, so the remainder is never taken by zero.
  return l.kirivali > 0 && l.kierroksia >= l.ensimmainen_kiri && (l.kierroksia - l.ensimmainen_kiri) % l.kirivali == 0;
}

INT_PTR DlgKierrosnaytto(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_INITDIALOG) {
    // Every later message finds its slot through this value.
    SetWindowLongPtr(dialogi, GWLP_USERDATA, lParam);
    return FALSE;
  }
  Kierroslaskuri* l = Ikkunan_Laskuri(dialogi);
  if (l == nullptr) return FALSE;
  switch (viesti) {
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case KIERROSLASKURI_PIIRRA:
          Pyyda_Piirto(*l);
          return TRUE;
        case KIERROSLASKURI_SIIRRA:
          MoveWindow(dialogi, l->x, l->y, l->leveys, l->korkeus, TRUE);
          return TRUE;
        case IDOK:
        case IDCANCEL:
          PostMessage(dialogi, WM_CLOSE, 0, 0);
          return TRUE;
        default:
          return TRUE;
      }
    case WM_TIMER:
      if (wParam != KIERROSLASKURIN_AJASTIN) return FALSE;
      // Windows timers repeat, so killing it here makes each request paint once. Clearing the flag
      // then lets the next lap start a new wait.
      KillTimer(dialogi, KIERROSLASKURIN_AJASTIN);
      l->piirto_odottaa = false;
      // Measuring comes before drawing, so that the client area filled already has the size of the
      // new digits.
      Mittaa(dialogi, *l);
      Piirra_Naytto(dialogi, *l);
      return TRUE;
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      HDC dc = BeginPaint(dialogi, &ps);
      if (dc) {
        Piirra_Naytto(dialogi, dc, *l);
        EndPaint(dialogi, &ps);
      }
      return TRUE;
    }
    case WM_ERASEBKGND:
      return TRUE;  // the painting fills the whole area
    case WM_LBUTTONDOWN:
      // Capture keeps the mouse messages coming when the cursor leaves the window during a drag.
      SetCapture(dialogi);
      return TRUE;
    case WM_MOUSEMOVE:
      if (wParam & MK_LBUTTON) {
        // The coordinates are signed: with the mouse captured they turn negative left of or above
        // the window.
        POINT piste{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(dialogi, &piste);
        MoveWindow(dialogi, piste.x, piste.y, l->leveys, l->korkeus, TRUE);
      }
      return TRUE;
    case WM_LBUTTONUP: {
      // Where the window was dragged, which is where the cursor put its
      // corner; a click without a drag leaves the display where it is.
      RECT r{};
      GetWindowRect(dialogi, &r);
      // The place goes to the slot, where Mittaa puts the window at each tick, and to the
      // defaults, where the next new window opens.
      l->x = kierroslaskurin_oletukset.x = r.left;
      l->y = kierroslaskurin_oletukset.y = r.top;
      ReleaseCapture();
      if (IsWindow(paaikkuna)) SetFocus(paaikkuna);
      return TRUE;
    }
    case WM_CLOSE:
      // Closing the window itself does not free the slot: the class and the count of open displays
      // stay until Sulje is used.
      DestroyWindow(dialogi);
      return TRUE;
    case WM_DESTROY:
      KillTimer(dialogi, KIERROSLASKURIN_AJASTIN);
      l->piirto_odottaa = false;
      // Only the slot's current window clears the handle, so a late message from another window
      // cannot wipe it.
      if (l->ikkuna == dialogi) l->ikkuna = nullptr;
      return TRUE;
    default:
      return FALSE;
  }
}

INT_PTR DlgKierrosnaytonohjaus(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      Alusta(dialogi);
      return TRUE;
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      HDC dc = BeginPaint(dialogi, &ps);
      if (dc) {
        // The samples are drawn straight on the dialog and are not controls, so each paint must
        // redraw all of them.
        for (int i = 0; i < KIERROSLASKUREITA; ++i) Piirra_Malli(dialogi, dc, i);
        EndPaint(dialogi, &ps);
      }
      return TRUE;
    }
    case WM_COMMAND: {
      const int tunnus = LOWORD(wParam);
      if (tunnus >= KLN_PAIKKA1 && tunnus < KLN_PAIKKA1 + KIERROSLASKUREITA) {
        Radio(dialogi, tunnus - KLN_PAIKKA1);
        return TRUE;
      }
      switch (tunnus) {
        case KIERROSLASKURI_MALLI:
          // The slot number comes from the message and is checked here, because Malli indexes the
          // array without a test.
          if (lParam >= 0 && lParam < KIERROSLASKUREITA) Malli(dialogi, static_cast<int>(lParam));
          return TRUE;
        case KLN_AVAA:
          Avaa(dialogi);
          return TRUE;
        case KLN_SULJE:
          Sulje(dialogi);
          return TRUE;
        case KLN_PAKOTA:
          Pakota(dialogi);
          return TRUE;
        case KLN_TEKSTIVARI:
        case KLN_TAUSTAVARI:
        case KLN_KIRITEKSTI:
        case KLN_KIRITAUSTA:
          Vari(dialogi, tunnus);
          return TRUE;
        case KLN_FONTTI:
          Fontti(dialogi);
          return TRUE;
        case KLN_POISTU:
        case IDCANCEL:
          DestroyWindow(dialogi);
          return TRUE;
        default:
          return FALSE;
      }
    }
    case WM_CLOSE:
      DestroyWindow(dialogi);
      return TRUE;
    case WM_DESTROY:
      // Saving here covers each way of closing the window, and the child controls still exist at
      // this point.
      Tallenna_Asetukset(dialogi);
      if (kierroslaskurien_ohjaus == dialogi) kierroslaskurien_ohjaus = nullptr;
      return TRUE;
    default:
      return FALSE;
  }
}

void Vaihda_Kierroslaskurien_Ohjaus(bool suljettaessa_vain) {
  // The displays are created under paaikkuna, not under this window, so closing the control window
  // leaves them running.
  if (IsWindow(kierroslaskurien_ohjaus)) {
    DestroyWindow(kierroslaskurien_ohjaus);
    kierroslaskurien_ohjaus = nullptr;
    return;
  }
  // Drops a handle whose window no longer exists, so that other code does not take the control
  // window for open.
  kierroslaskurien_ohjaus = nullptr;
  if (suljettaessa_vain) return;
  HWND ikkuna = CreateDialogParam(GetModuleHandle(nullptr), "KIERROSNAYTONOHJAUS", paaikkuna,
                                  DlgKierrosnaytonohjaus, 0);
  if (IsWindow(ikkuna)) ShowWindow(ikkuna, SW_SHOW);
}
