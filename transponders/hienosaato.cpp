/*
 * Runs a modal dialog that edits the flags and colour letter of entries in the shared table
 * tapahtumalajit. Selecting a list line copies its entry into the boxes and makes it the current
 * kind; clicking a box only enables the accept button. Accepting writes the boxes back to the
 * table, redraws the list and enables the save button, which stores the table through
 * Talleta_Tapahtumalajit. The enabled state of those two buttons is the only record of pending
 * changes, so each step must switch them in this order.
 */
#include "transponders/hienosaato.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/kirjasimet.h"
#include "racedata/tapahtumalajit.h"

namespace {

// The window is modal: one at a time.
HFONT kirjasin = nullptr;
int nykyinen = -1;  // the kind shown in the boxes, -1 none

// Line selected on opening. With 15 or fewer lines in the list nothing is selected, and the boxes
// stay inactive until a line is picked.
constexpr int ALKURIVI = 15;
// COLORREF is 0x00BBGGRR, so this is cyan, not yellow.
constexpr COLORREF VALITUN_TAUSTA = 0xFFFF00;

struct Vari {
  int nappi;
  char kirjain;
};
constexpr Vari varit[] = {
    {HIENO_PUNAINEN, 'P'},
    {HIENO_KELTAINEN, 'K'},
    {HIENO_VIHREA, 'V'},
    {HIENO_HARMAA, 'H'},
};

// Ties a check box to its flag bit. Nayta_Laji and Kuittaa both walk this table, so a new flag
// added here is both shown and stored.
struct Lippu {
  int nappi;
  std::uint8_t bitti;
};
constexpr Lippu liput[] = {
    {HIENO_VIRHE, TAPAHTUMA_VIRHE},
    {HIENO_LISTAAN, TAPAHTUMA_LISTAAN},
    {HIENO_AJANOTTOON, TAPAHTUMA_AJANOTTOON},
    {HIENO_AANIMERKKI, TAPAHTUMA_PIIPPAUS},
};

bool Kaytossa(HWND dialogi, int nappi) { return IsWindowEnabled(GetDlgItem(dialogi, nappi)) != FALSE; }

// Lines up to the first kind whose text begins with '*'; the kinds after it
// are kept and saved as they are.
void Tayta_Lista(HWND dialogi, int valittu) {
  HWND lista = GetDlgItem(dialogi, HIENO_LISTA);
  // Read before the reset, which loses the scroll position; it is put back once the lines exist
  // again.
  const LRESULT ylin = SendMessage(lista, LB_GETTOPINDEX, 0, 0);
  SendMessage(lista, LB_RESETCONTENT, 0, 0);
  for (int i = 0; i < TAPAHTUMALAJEJA; ++i) {
    const Tapahtumalaji& laji = tapahtumalajit[i];
    const char* teksti = laji.teksti != nullptr ? laji.teksti : "";
    if (teksti[0] == '*') break;
    char rivi[160];
    // A kind with only the error and beep flags gives "!  - # B  text". Text that does not fit in
    // 160 bytes is cut.
    std::snprintf(rivi, sizeof rivi, "%c  %c %c %c  %s", (laji.liput & TAPAHTUMA_VIRHE) ? '!' : '*',
                  (laji.liput & TAPAHTUMA_LISTAAN) ? '+' : '-', (laji.liput & TAPAHTUMA_AJANOTTOON) ? '=' : '#',
                  (laji.liput & TAPAHTUMA_PIIPPAUS) ? 'B' : '.', teksti);
    const LRESULT kohta = SendMessage(lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi));
    // The table index travels with the line, so readers of the list need not rely on its position.
    if (kohta >= 0) SendMessage(lista, LB_SETITEMDATA, static_cast<WPARAM>(kohta), i);
  }
  if (ylin > 0) SendMessage(lista, LB_SETTOPINDEX, static_cast<WPARAM>(ylin), 0);
  const LRESULT riveja = SendMessage(lista, LB_GETCOUNT, 0, 0);
  if (valittu >= 0 && valittu < riveja) SendMessage(lista, LB_SETCURSEL, static_cast<WPARAM>(valittu), 0);
}

// The kind's flags, colour and counter into the boxes; it becomes the current one.
void Nayta_Laji(HWND dialogi, int rivi) {
  if (rivi < 0 || rivi >= TAPAHTUMALAJEJA) return;
  const Tapahtumalaji& laji = tapahtumalajit[rivi];
  for (const Lippu& l : liput) CheckDlgButton(dialogi, l.nappi, (laji.liput & l.bitti) ? BST_CHECKED : BST_UNCHECKED);
  // A letter outside the table leaves all four colour buttons unchecked, and Kuittaa then keeps
  // that letter as it was.
  for (const Vari& v : varit) CheckDlgButton(dialogi, v.nappi, laji.kirjain == v.kirjain ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemInt(dialogi, HIENO_TAPAHTUMIA, laji.laskuri, FALSE);
  nykyinen = rivi;
}

// The boxes into the current kind; it takes effect at once.
void Kuittaa(HWND dialogi, int valittu) {
  if (nykyinen >= 0 && nykyinen < TAPAHTUMALAJEJA) {
    Tapahtumalaji& laji = tapahtumalajit[nykyinen];
    std::uint8_t uudet = 0;
    for (const Lippu& l : liput)
      if (IsDlgButtonChecked(dialogi, l.nappi) == BST_CHECKED) uudet |= l.bitti;
    // The flags are rebuilt from zero, so only bits listed in the table above can be set
    // afterwards.
    laji.liput = uudet;
    for (const Vari& v : varit)
      if (IsDlgButtonChecked(dialogi, v.nappi) == BST_CHECKED) laji.kirjain = static_cast<std::uint8_t>(v.kirjain);
    EnableWindow(GetDlgItem(dialogi, HIENO_TALLETA), TRUE);
  }
  Tayta_Lista(dialogi, valittu);
  EnableWindow(GetDlgItem(dialogi, HIENO_KUITTAA), FALSE);
}

void Valitse_Rivi(HWND dialogi) {
  HWND lista = GetDlgItem(dialogi, HIENO_LISTA);
  const LRESULT kohta = SendMessage(lista, LB_GETCURSEL, 0, 0);
  if (kohta < 0) return;
  // Fetched before the question, because Kuittaa empties and refills the list.
  const int rivi = static_cast<int>(SendMessage(lista, LB_GETITEMDATA, static_cast<WPARAM>(kohta), 0));
  // The unaccepted boxes still belong to the previously shown kind, so they must be stored or
  // dropped before Nayta_Laji overwrites them. The default answer is No, which drops them.
  if (Kaytossa(dialogi, HIENO_KUITTAA)) {
    if (MessageBox(dialogi, "Haluatko tallettaa muuttuneet tiedot?", "Varmistus", MB_YESNO | MB_DEFBUTTON2) == IDYES)
      Kuittaa(dialogi, static_cast<int>(kohta));
    EnableWindow(GetDlgItem(dialogi, HIENO_KUITTAA), FALSE);
  }
  Nayta_Laji(dialogi, rivi);
}

void Talleta(HWND dialogi) {
  if (!Talleta_Tapahtumalajit()) {
    // The save button stays enabled after a failure, so the user can retry and Poistu still asks.
    Ilmoita_Asetusten_Tallennusvirhe(dialogi);
    return;
  }
  EnableWindow(GetDlgItem(dialogi, HIENO_TALLETA), FALSE);
}

void Poistu(HWND dialogi) {
  if (Kaytossa(dialogi, HIENO_TALLETA) &&
      MessageBox(dialogi, "Poistutaanko ilman hyväksyntää?", "Varmistus", MB_YESNO | MB_DEFBUTTON2) != IDYES)
    return;
  EndDialog(dialogi, IDCANCEL);
}

void Alusta(HWND dialogi) {
  HWND lista = GetDlgItem(dialogi, HIENO_LISTA);
  kirjasin = Luo_Vaihtuvavali_Kirjasin(12, 0, FW_NORMAL, "MS Shell Dlg");
  // The error value is folded into null, so later code has one test for a missing font.
  if (kirjasin == KIRJASIN_VIRHE) kirjasin = nullptr;
  if (kirjasin != nullptr) SendMessage(lista, WM_SETFONT, reinterpret_cast<WPARAM>(kirjasin), FALSE);
  if (HDC dc = GetDC(lista); dc != nullptr) {
    HGDIOBJ vanha =
        SelectObject(dc, kirjasin != nullptr ? static_cast<HGDIOBJ>(kirjasin) : GetStockObject(DEFAULT_GUI_FONT));
    // The line height is measured with the font the lines are drawn in.
    SIZE koko{};
    GetTextExtentPoint32(dc, "8888", 4, &koko);
    SelectObject(dc, vanha);
    ReleaseDC(lista, dc);
    if (koko.cy > 0) SendMessage(lista, LB_SETITEMHEIGHT, 0, MAKELPARAM(koko.cy, 0));
  }
  nykyinen = -1;
  Tayta_Lista(dialogi, ALKURIVI);
  const LRESULT kohta = SendMessage(lista, LB_GETCURSEL, 0, 0);
  // LB_SETCURSEL sends no LBN_SELCHANGE, so the boxes must be filled here.
  if (kohta >= 0) Nayta_Laji(dialogi, static_cast<int>(SendMessage(lista, LB_GETITEMDATA, kohta, 0)));
  EnableWindow(GetDlgItem(dialogi, HIENO_TALLETA), FALSE);
  EnableWindow(GetDlgItem(dialogi, HIENO_KUITTAA), FALSE);
}

void Piirra_Rivi(const DRAWITEMSTRUCT& d) {
  // Windows sends item -1 when an empty list box gets the focus; there is no line to draw.
  if (d.itemID == static_cast<UINT>(-1)) return;
  const LRESULT pituus = SendMessage(d.hwndItem, LB_GETTEXTLEN, d.itemID, 0);
  if (pituus < 0) return;
  // One byte extra for the terminating null that LB_GETTEXT writes.
  std::string teksti(static_cast<std::size_t>(pituus) + 1, '\0');
  SendMessage(d.hwndItem, LB_GETTEXT, d.itemID, reinterpret_cast<LPARAM>(teksti.data()));
  const LONG_PTR rivi = d.itemData;
  const std::uint8_t kirjain = rivi >= 0 && rivi < TAPAHTUMALAJEJA ? tapahtumalajit[rivi].kirjain : 0;
  const COLORREF tausta = (d.itemState & (ODS_SELECTED | ODS_FOCUS)) ? VALITUN_TAUSTA : Tapahtumalajin_Tausta(kirjain);
  HBRUSH sivellin = CreateSolidBrush(tausta);
  FillRect(d.hDC, &d.rcItem, sivellin);
  DeleteObject(sivellin);
  if (kirjasin != nullptr) SelectObject(d.hDC, kirjasin);
  SetBkMode(d.hDC, OPAQUE);
  SetBkColor(d.hDC, tausta);
  SetTextColor(d.hDC, 0x000000);
  TextOut(d.hDC, d.rcItem.left, d.rcItem.top, teksti.c_str(), static_cast<int>(std::strlen(teksti.c_str())));
}

}  // namespace

COLORREF Tapahtumalajin_Tausta(unsigned char kirjain) {
  // Values are 0x00BBGGRR: 0x00FFFF is red plus green, giving yellow. The letter 'H' falls to the
  // default, white.
  switch (kirjain) {
    case 'K': return 0x00FFFF;
    case 'P': return 0x0000FF;
    case 'V': return 0x00FF00;
    default: return 0xFFFFFF;
  }
}

INT_PTR DlgHienosaato(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      Alusta(dialogi);
      return TRUE;
    case WM_DRAWITEM: {
      const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (d == nullptr || d->CtlType != ODT_LISTBOX || d->CtlID != HIENO_LISTA) return FALSE;
      Piirra_Rivi(*d);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case HIENO_LISTA:
          if (HIWORD(wParam) == LBN_SELCHANGE) Valitse_Rivi(dialogi);
          return TRUE;
        case HIENO_VIRHE:
        case HIENO_LISTAAN:
        case HIENO_AJANOTTOON:
        case HIENO_AANIMERKKI:
        case HIENO_PUNAINEN:
        case HIENO_KELTAINEN:
        case HIENO_VIHREA:
        case HIENO_HARMAA:
          if (HIWORD(wParam) == BN_CLICKED && nykyinen >= 0) EnableWindow(GetDlgItem(dialogi, HIENO_KUITTAA), TRUE);
          return TRUE;
        case HIENO_KUITTAA: {
          const LRESULT kohta = SendDlgItemMessage(dialogi, HIENO_LISTA, LB_GETCURSEL, 0, 0);
          Kuittaa(dialogi, static_cast<int>(kohta));
          return TRUE;
        }
        case HIENO_TALLETA:
          Talleta(dialogi);
          return TRUE;
        case IDCANCEL:
          Poistu(dialogi);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_CLOSE:
      Poistu(dialogi);
      return TRUE;
    case WM_DESTROY:
      // The list lets go of the font before it is deleted.
      SendDlgItemMessage(dialogi, HIENO_LISTA, WM_SETFONT, 0, FALSE);
      if (kirjasin != nullptr) DeleteObject(kirjasin);
      kirjasin = nullptr;
      nykyinen = -1;
      return FALSE;
    default:
      return FALSE;
  }
}
