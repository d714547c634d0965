/*
 * Shows the competitors who start soon in an owner-drawn list window, and builds starter lists and
 * starter lines for other callers. Opening the window makes the font, starts the timer and fills
 * the list; each tick or update command then rebuilds all rows from the competitor table. A row
 * carries its competitor's slot as item data, and drawing looks the record up again through that
 * slot to colour the row by lane. Closing saves the window's place and releases timer and font;
 * the font is made anew from the ini file at the next opening. The two functions at the end use no
 * window and write into the caller's buffers.
 */
#include "timing/lahdon_seuranta.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/kirjasimet.h"
#include "racedata/koodit.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tilarivi.h"
#include "racedata/yhteiset.h"
#include "timing/ajan_kasittely.h"
#include "timing/ikkunarutiinit.h"
#include "timing/kisakello.h"
#include "timing/rivipuskuri.h"

HWND lahdon_seuranta = nullptr;

namespace {

constexpr const char* LAHTO = "Lähtö";
constexpr int KIRJASINLAJI_ENINTAAN = 120;
// Row builder and drawing share this size: Seurantarivi expects a buffer this large, and Piirra
// skips a row whose text would not fit it with its NUL.
constexpr int RIVIN_KOKO = 200;
constexpr UINT TAKAA_AJON_VALI_MS = 600;
constexpr long long VUOROKAUSI = 86400000;

// Kept for the program run: the list opens where it was last closed, in its font.
RECT viimeisin_paikka{};
bool paikka_tiedossa = false;
// Follows WM_SIZE, so that closing a minimized window does not save the minimized rectangle as the
// place to open at.
bool pienennetty = false;
// Owned here, while the list control only borrows the handle: it must outlive its use in the list
// and be deleted exactly once.
HFONT kirjasin = nullptr;

// Appends a fixed-width field of the record at its full width.
void Lisaa_Kentta(Rivipuskuri& r, const char* kentta, int n) {
  char t[64];
  n = std::min(n, static_cast<int>(sizeof t));
  // Leading blanks are left out of the text: the width is padded here.
  std::memset(t, ' ', sizeof t);
  Kentta_Tekstiksi(t, kentta, n);
  r.Teksti(t, n);
}

// Null for a competitor without a usable class. Index 0 is refused although the table has it:
// sarjat[0] supplies the row colours in Kaistan_Vari.
const Sarja* Luokka(const Kilpailija& k) {
  return sarjat != nullptr && k.ClassID >= 1 && Sarja_Kelpaa(k.ClassID) ? &sarjat[k.ClassID] : nullptr;
}

bool Takaa_Ajo(const Kilpailija& k) {
  const Sarja* s = Luokka(k);
  return s != nullptr && s->Sporttype_Discipline == ALALAJI_TAKAA_AJO;
}

// "hh:mm:ss: pp ll : nnnn, name; club" and in a pursuit the gate.
int Seurantarivi(const Kilpailija& k, char* puskuri) {
  Rivipuskuri r(puskuri, RIVIN_KOKO);
  r.Lisaa("%s", Aika_Tekstiksi(static_cast<std::int32_t>(k.Starttime), '=').c_str());
  if (k.Pair > 0) r.Lisaa(": %2d %2d ", k.Pair, k.Lane);
  if (k.Flags & TILA_EI_LOPPUTULOSTA) r.Lisaa(": %4d* ", k.Bib);
  else r.Lisaa(": %4d, ", k.Bib);
  Lisaa_Kentta(r, k.Name, sizeof k.Name);
  r.Lisaa("; ");
  Lisaa_Kentta(r, k.Clubname, sizeof k.Clubname);
  if (Takaa_Ajo(k)) r.Lisaa("; Gate -> %d", k.Lane);
  return r.Pituus();
}

// The start is due within half a second. Compared by the time of day: a
// start of the next day is stored above one day, the clock starts from 0.
bool Alkaa_Nyt(const Kilpailija& k, std::int32_t nyt) {
  // A start at 86400500 with the clock at 0 gives 500 and is due. A start at 36000000 with the
  // clock at 36001000 gives -1000, wrapped to 86399000, so one just passed is not due.
  long long ero = (static_cast<long long>(k.Starttime) - nyt) % VUOROKAUSI;
  if (ero < 0) ero += VUOROKAUSI;
  return ero <= 500;
}

// Row background by the start lane.
COLORREF Kaistan_Vari(int kaista) {
  // Without the class table there are no colours to read, so rows are white. Lane 0, also used for
  // a vanished competitor, falls to the default colour with lanes 4 and up.
  if (sarjat == nullptr) return RGB(255, 255, 255);
  switch (kaista) {
    case 1: return RGB(255, 255, 255);
    case 2: return sarjat[0].Seurantateksti;
    case 3: return sarjat[0].Seurantaennuste;
    default: return sarjat[0].Seurantauusin;
  }
}

void Piirra(const DRAWITEMSTRUCT& d) {
  // An item of -1 means an empty list. Selection and focus changes are not drawn, so a selected
  // row looks like the others.
  if (d.itemID == static_cast<UINT>(-1) || !(d.itemAction & ODA_DRAWENTIRE)) return;
  char teksti[RIVIN_KOKO] = {};
  const LRESULT pituus = SendMessage(d.hwndItem, LB_GETTEXTLEN, d.itemID, 0);
  // The length excludes the NUL, so it must stay below the buffer size; a negative one is a list
  // box error.
  if (pituus < 0 || pituus >= static_cast<LRESULT>(sizeof teksti)) return;
  SendMessage(d.hwndItem, LB_GETTEXT, d.itemID, reinterpret_cast<LPARAM>(teksti));
  const Kilpailija* k = Kilpailija_Paikassa(static_cast<int>(d.itemData));
  const COLORREF tausta = Kaistan_Vari(k != nullptr ? k->Lane : 0);
  HBRUSH sivellin = CreateSolidBrush(tausta);
  FillRect(d.hDC, &d.rcItem, sivellin);
  DeleteObject(sivellin);
  SetBkMode(d.hDC, OPAQUE);
  SetBkColor(d.hDC, tausta);
  SetTextColor(d.hDC, RGB(0, 0, 0));
  TextOut(d.hDC, d.rcItem.left, d.rcItem.top, teksti, static_cast<int>(pituus));
}

// Row height from the text in the list's font; the height measured.
int Mittaa_Rivit(HWND dialogi, const char* nayte) {
  HWND lista = GetDlgItem(dialogi, STARTIT_LISTA);
  HDC dc = GetDC(lista);
  if (dc == nullptr) return 0;
  // A DC from GetDC does not carry the control's font, so the font is selected here for measuring
  // and the previous one put back before release.
  HGDIOBJ vanha = SelectObject(dc, kirjasin != nullptr ? kirjasin : GetStockObject(ANSI_FIXED_FONT));
  SIZE koko{};
  GetTextExtentPoint32(dc, nayte, static_cast<int>(std::strlen(nayte)), &koko);
  SelectObject(dc, vanha);
  ReleaseDC(lista, dc);
  if (koko.cy > 0) SendMessage(lista, LB_SETITEMHEIGHT, 0, koko.cy);
  return koko.cy;
}

void Ota_Kirjasin(HWND dialogi, HFONT uusi) {
  // The list gets the new font before the old one is deleted, since the control does not copy it.
  // The comparison keeps a font handed in again from being destroyed.
  SendDlgItemMessage(dialogi, STARTIT_LISTA, WM_SETFONT, reinterpret_cast<WPARAM>(uusi), TRUE);
  if (kirjasin != nullptr && kirjasin != uusi) DeleteObject(kirjasin);
  kirjasin = uusi;
}

void Lue_Kirjasinlaji(char (&laji)[KIRJASINLAJI_ENINTAAN + 1]) {
  GetPrivateProfileString(LAHTO, "Kirjasinlaji", "Courier New", laji, sizeof laji, ini_polku);
}

int Lue_Korkeus() {
  const int korkeus = static_cast<int>(GetPrivateProfileInt(LAHTO, "Korkeus", 16, ini_polku));
  // A value out of range is replaced, not clamped: 600 gives 16, not 500.
  return korkeus >= 1 && korkeus <= 500 ? korkeus : 16;
}

void Tee_Kirjasin(HWND dialogi) {
  char laji[KIRJASINLAJI_ENINTAAN + 1] = {};
  Lue_Kirjasinlaji(laji);
  HFONT uusi = Luo_Tasavali_Kirjasin(Lue_Korkeus(), 0, FW_NORMAL, laji);
  // If no font could be made the list keeps the one it has, and the rows are measured with that or
  // the stock fixed font.
  if (uusi != nullptr) Ota_Kirjasin(dialogi, uusi);
  Mittaa_Rivit(dialogi, "Tiit");
}

void Valitse_Fontti(HWND dialogi) {
  char laji[KIRJASINLAJI_ENINTAAN + 1] = {};
  Lue_Kirjasinlaji(laji);
  char valittu[LF_FACESIZE + 1] = {};
  // The ini name may be longer than a face name can be; the copy is cut and the zeroed last byte
  // ends it.
  std::memcpy(valittu, laji, std::min(std::strlen(laji), sizeof valittu - 1));
  int koko = Lue_Korkeus();
  HFONT uusi = Valitse_Kirjasin(nullptr, &koko, nullptr, valittu);
  if (uusi != nullptr) {
    Ota_Kirjasin(dialogi, uusi);
    // The measured row height, not the size from the dialog, is stored as Korkeus and read back as
    // the font height at the next opening. A failed measurement leaves the stored value alone.
    const int korkeus = Mittaa_Rivit(dialogi, "Tyyt");
    WritePrivateProfileString(LAHTO, "Kirjasinlaji", valittu, ini_polku);
    if (korkeus > 0) {
      char teksti[16];
      std::snprintf(teksti, sizeof teksti, "%d", korkeus);
      WritePrivateProfileString(LAHTO, "Korkeus", teksti, ini_polku);
    }
  }
  if (IsWindow(paaikkuna)) SetFocus(paaikkuna);
  Paivita_Lahdon_Seuranta(dialogi);
}

// Every Seuranta seconds; a pursuit's gates need the list more often.
UINT Paivitysvali() {
  // Searched without an upper time limit, so a pursuit is recognised even when its start is still
  // beyond the list's look-ahead.
  const int ensimmainen = Etsi_Tuleva_Lahtija(0, Lue_Kisakello('='), INT32_MAX);
  const Kilpailija* k = Kilpailija_Paikassa(ensimmainen);
  if (k != nullptr && Takaa_Ajo(*k)) return TAKAA_AJON_VALI_MS;
  return static_cast<UINT>(std::max(Lahto_Seuranta, 1)) * 1000u;
}

void Alusta(HWND dialogi) {
  lahdon_seuranta = dialogi;
  // A previous window may have been closed while minimized.
  pienennetty = false;
  if (paikka_tiedossa) {
    MoveWindow(dialogi, viimeisin_paikka.left, viimeisin_paikka.top, viimeisin_paikka.right - viimeisin_paikka.left,
               viimeisin_paikka.bottom - viimeisin_paikka.top, FALSE);
  } else if (IsWindow(paaikkuna)) {
    Keskita_Ikkuna(dialogi, paaikkuna);
  }
  Tee_Kirjasin(dialogi);
  Sovita_Kontrolli_Ikkunaan(dialogi, STARTIT_LISTA, STARTIT_FONTTI);
  // The interval is chosen once, here; a changed setting or a pursuit coming up later takes effect
  // when the window is opened again.
  SetTimer(dialogi, STARTIT_AJASTIN, Paivitysvali(), nullptr);
  Paivita_Lahdon_Seuranta(dialogi);
}

void Lopeta(HWND dialogi) {
  RECT r{};
  if (!pienennetty && GetWindowRect(dialogi, &r)) {
    viimeisin_paikka = r;
    paikka_tiedossa = true;
  }
  KillTimer(dialogi, STARTIT_AJASTIN);
  // The list lets go of the font before it is deleted.
  SendDlgItemMessage(dialogi, STARTIT_LISTA, WM_SETFONT, 0, FALSE);
  if (kirjasin != nullptr) DeleteObject(kirjasin);
  kirjasin = nullptr;
  if (lahdon_seuranta == dialogi) lahdon_seuranta = nullptr;
}

void Pyyda_Sulkemista(HWND dialogi) {
  // Posted, not sent, so this message is finished before the main window acts on the command. The
  // parameter 1 lets the command only close, never reopen.
  if (IsWindow(paaikkuna))
    PostMessage(paaikkuna, WM_COMMAND, KOMENTO_LAHDON_SEURANTA, 1);
  else
    DestroyWindow(dialogi);
}

}  // namespace

int Paivita_Lahdon_Seuranta(HWND dialogi) {
  HWND lista = GetDlgItem(dialogi, STARTIT_LISTA);
  if (lista == nullptr) return 0;
  const std::int32_t nyt = Lue_Kisakello('=');
  // The look-ahead is in seconds and summed in 64 bits: clock 36000000 and 300 s give 36300000,
  // and a huge setting stops at INT32_MAX instead of wrapping.
  const std::int32_t loppu = static_cast<std::int32_t>(
      std::min<long long>(static_cast<long long>(nyt) + static_cast<long long>(Lahto_Odotus) * 1000, INT32_MAX));
  SendMessage(lista, LB_RESETCONTENT, 0, 0);
  int riveja = 0;
  // The display's own search: a refresh never marks anyone absent.
  for (int i = Etsi_Tuleva_Lahtija(0, nyt, loppu); i >= 0; i = Etsi_Tuleva_Lahtija(i + 1, nyt, loppu)) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    if (k == nullptr) continue;
    char rivi[RIVIN_KOKO];
    Seurantarivi(*k, rivi);
    // Sounds for each due starter at every refresh, so a second refresh within the same clock
    // second sounds again.
    if (Alkaa_Nyt(*k, nyt)) Beep(Beep_taajuus, static_cast<DWORD>(Beep_kesto));
    // The list sorts by text, so the returned position can be anywhere, and the slot must be
    // stored at that position. A negative result means the row was not added; filling stops and
    // the rows so far stay.
    const LRESULT kohta = SendMessage(lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi));
    if (kohta < 0) break;
    SendMessage(lista, LB_SETITEMDATA, static_cast<WPARAM>(kohta), i);
    ++riveja;
  }
  if (riveja == 0) {
    SetWindowText(dialogi, EI_LAHTIJAA);
    return 0;
  }
  // The top row after sorting, not the first one found, gives the title its class.
  const int ensimmainen = static_cast<int>(SendMessage(lista, LB_GETITEMDATA, 0, 0));
  const Kilpailija* k = Kilpailija_Paikassa(ensimmainen);
  if (k != nullptr) {
    char otsikko[96] = {};
    const int n = Sarjan_Listateksti(k->ClassID, otsikko);
    otsikko[std::clamp(n, 0, static_cast<int>(sizeof otsikko) - 1)] = '\0';
    SetWindowText(dialogi, otsikko);
  }
  return riveja;
}

INT_PTR DlgStartit(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      Alusta(dialogi);
      return TRUE;
    case WM_TIMER:
      if (wParam == STARTIT_AJASTIN) Paivita_Lahdon_Seuranta(dialogi);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case STARTIT_PAIVITA:
          Paivita_Lahdon_Seuranta(dialogi);
          return TRUE;
        case STARTIT_FONTTI:
          Valitse_Fontti(dialogi);
          return TRUE;
        case STARTIT_LOPETA:
          Pyyda_Sulkemista(dialogi);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_DRAWITEM: {
      const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (d == nullptr || d->CtlType != ODT_LISTBOX) return FALSE;
      Piirra(*d);
      return TRUE;
    }
    case WM_SIZE:
      pienennetty = wParam == SIZE_MINIMIZED;
      if (!pienennetty) Sovita_Kontrolli_Ikkunaan(dialogi, STARTIT_LISTA, STARTIT_FONTTI);
      return TRUE;
    case WM_CLOSE:
      Pyyda_Sulkemista(dialogi);
      return TRUE;
    case WM_DESTROY:
      // Cleanup hangs on the destruction itself, so it runs whichever way the window was closed.
      Lopeta(dialogi);
      return TRUE;
    default:
      return FALSE;
  }
}

int Tulevat_Lahtijat(int n, int sarja, std::int32_t alkaen, std::int16_t* ulos, int vain_tulevat) {
  if (ulos == nullptr) return 0;
  // Ended before the checks, so an early return also leaves a valid empty list.
  ulos[0] = -1;
  if (n < 1 || Kilpailijoita_Varattu() < 1) return 0;
  int maara = 0;
  const auto Lahto = [](int karsina) { return static_cast<long long>(kilpailijat[karsina]->Starttime); };
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    if (k == nullptr || k->ClassID < 1) continue;
    const Sarja* s = Luokka(*k);
    if (s == nullptr || Sarja_Rajattu(*s)) continue;
    if (sarja > 0 && k->ClassID != sarja) continue;
    if (vain_tulevat &&
        (k->Totaltime > 0 || (k->Flags & TILA_EI_LOPPUTULOSTA) || static_cast<long long>(k->Starttime) < alkaen))
      continue;
    // Before the first that starts at the same time or later.
    int kohta = 0;
    while (kohta < maara && Lahto(ulos[kohta]) < static_cast<long long>(k->Starttime)) ++kohta;
    // Reached only with a full list whose starts are all earlier than this one.
    if (kohta >= n) continue;
    // With n = 3 and starts 100, 200, 300 held, a new 200 goes to place 1; min(3, 2) - 1 = 1 entry
    // moves, the old 200 takes the last place and 300 drops out.
    const int siirrettavia = std::min(maara, n - 1) - kohta;
    if (siirrettavia > 0)
      std::memmove(ulos + kohta + 1, ulos + kohta, static_cast<std::size_t>(siirrettavia) * sizeof ulos[0]);
    ulos[kohta] = static_cast<std::int16_t>(i);
    maara = std::min(maara + 1, n);
  }
  ulos[maara] = -1;
  return maara;
}

int Lahtijarivi(char* teksti, int karsina, std::int32_t aika, int jarjestys, int seuralla, int sarjalla) {
  if (teksti == nullptr) return 0;
  teksti[0] = '\0';
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return 0;
  Rivipuskuri r(teksti, LAHTIJARIVI_KOKO);
  // The status wins over a given time, and such a line shows no order number.
  if (k->Flags & TILA_EI_LOPPUTULOSTA) {
    // The status code over the last two of five blanks, from the fourth column.
    char tila[8] = {};
    Tila_Tekstiksi(karsina, tila);
    r.Lisaa("   %s    ---  %3d ", tila, k->Bib);
  } else if (aika < 1) {
    // Without a time the order is zero-padded: order 7 and bib 42 give "007.  42 ".
    r.Lisaa("%03d. %3d ", jarjestys, k->Bib);
  } else {
    r.Lisaa("%s %3d. %3d ", Aika_Tekstiksi(aika, Seurantatarkkuus).c_str(), jarjestys, k->Bib);
  }
  const Sarja* s = Luokka(*k);
  // A missing class is left out together with its separator, so the name moves left.
  if (sarjalla && s != nullptr) {
    Lisaa_Kentta(r, s->Class, sizeof s->Class);
    r.Lisaa("; ");
  }
  Lisaa_Kentta(r, k->Name, sizeof k->Name);
  if (seuralla) {
    r.Lisaa("; ");
    Lisaa_Kentta(r, k->Clubname, sizeof k->Clubname);
  }
  return r.Pituus();
}
