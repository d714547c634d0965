/*
 * Dialog procedure and helpers for editing the clock-code table. Opening it reads the INI section
 * into list rows of the form "007=A" and the default box; adding and removing then work on the
 * rows alone, and the INI file stays untouched until saving. Saving rebuilds the section from the
 * rows and has the run-time map read again. The enabled state of the save button doubles as the
 * unsaved-changes flag that leaving the dialog checks.
 */
#include "devices/aikakoodidialogi.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "devices/aikakanavat.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/tilarivi.h"
#include "racedata/yhteiset.h"

namespace {

// The table's codes: a clock sends at most one byte of code.
constexpr int KOODEJA = 256;

// Applied both on loading and on saving. An empty value fails too, since its first character is
// NUL.
bool Tallennettava_Kirjain(char c) { return c >= '!' && c <= 'z'; }

// Paluu reads this button state back to decide whether to ask before closing, so it is more than
// appearance.
void Salli_Tallennus(HWND dialogi, bool sallittu) {
  EnableWindow(GetDlgItem(dialogi, AIKAKOODIT_TALLETA), sallittu ? TRUE : FALSE);
}

void Tayta(HWND dialogi) {
  SendDlgItemMessage(dialogi, AIKAKOODIT_LISTA, LB_RESETCONTENT, 0, 0);
  std::vector<char> avaimet(32768);
  // With a null key name the call returns the section's key names, each ended by a NUL and the
  // list by one more; hence the step of strlen + 1 in the loop.
  const DWORD pituus = GetPrivateProfileString(AIKAKOODIEN_OSIO, nullptr, "", avaimet.data(),
                                               static_cast<DWORD>(avaimet.size()), ini_polku);
  for (const char* avain = avaimet.data(); pituus > 0 && *avain; avain += std::strlen(avain) + 1) {
    // Skips OLETUS, which goes to its own box below.
    if (avain[0] < '0' || avain[0] > '9') continue;
    const long koodi = std::strtol(avain, nullptr, 10);
    if (koodi >= KOODEJA) continue;
    char arvo[64];
    GetPrivateProfileString(AIKAKOODIEN_OSIO, avain, "", arvo, sizeof arvo, ini_polku);
    if (!Tallennettava_Kirjain(arvo[0])) continue;
    char rivi[32];
    // Zero padding makes text order equal numeric order and puts the letter at index 4, where
    // Talleta expects it: code 7 with A gives "007=A".
    std::snprintf(rivi, sizeof rivi, "%03d=%c", static_cast<int>(koodi), arvo[0]);
    SendDlgItemMessage(dialogi, AIKAKOODIT_LISTA, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi));
  }
  char oletus[64];
  GetPrivateProfileString(AIKAKOODIEN_OSIO, "OLETUS", "M", oletus, sizeof oletus, ini_polku);
  SetDlgItemText(dialogi, AIKAKOODIT_OLETUS, oletus);
  // Filling the default box notified like typing; nothing is changed yet.
  Salli_Tallennus(dialogi, false);
}

void Lisaa(HWND dialogi) {
  char numero[16] = "";
  char kirjain[16] = "";
  GetDlgItemText(dialogi, AIKAKOODIT_NUMERO, numero, sizeof numero);
  GetDlgItemText(dialogi, AIKAKOODIT_KIRJAIN, kirjain, sizeof kirjain);
  // Digits only: strtol alone would also take a sign or leading blanks. A number too long for long
  // saturates and fails the range test below.
  if (!numero[0] || std::strspn(numero, "0123456789") != std::strlen(numero)) return;
  const long koodi = std::strtol(numero, nullptr, 10);
  if (koodi >= KOODEJA || kirjain[0] < '"' || kirjain[0] > 'z') return;
  char rivi[32];
  std::snprintf(rivi, sizeof rivi, "%03d=%c", static_cast<int>(koodi), kirjain[0]);
  SendDlgItemMessage(dialogi, AIKAKOODIT_LISTA, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi));
  Salli_Tallennus(dialogi, true);
  // The letter stays, so further codes of the same channel need only their numbers.
  SetDlgItemText(dialogi, AIKAKOODIT_NUMERO, "");
  SetFocus(GetDlgItem(dialogi, AIKAKOODIT_NUMERO));
}

// Moves the row back to the edit boxes, so it can be corrected and added again: "007=A" gives "7"
// and "A".
void Poista(HWND dialogi) {
  const LRESULT valittu = SendDlgItemMessage(dialogi, AIKAKOODIT_LISTA, LB_GETCURSEL, 0, 0);
  if (valittu < 0) return;
  char rivi[64] = "";
  // LB_GETTEXT takes no buffer size, so the length is checked first.
  if (SendDlgItemMessage(dialogi, AIKAKOODIT_LISTA, LB_GETTEXTLEN, static_cast<WPARAM>(valittu), 0) >=
      static_cast<LRESULT>(sizeof rivi))
    return;
  SendDlgItemMessage(dialogi, AIKAKOODIT_LISTA, LB_GETTEXT, static_cast<WPARAM>(valittu), reinterpret_cast<LPARAM>(rivi));
  char numero[8];
  std::snprintf(numero, sizeof numero, "%ld", std::strtol(rivi, nullptr, 10));
  SetDlgItemText(dialogi, AIKAKOODIT_NUMERO, numero);
  const char* yhtasuuri = std::strchr(rivi, '=');
  if (yhtasuuri != nullptr && yhtasuuri[1] >= '0' && yhtasuuri[1] <= 'z') {
    const char kirjain[2] = {yhtasuuri[1], 0};
    SetDlgItemText(dialogi, AIKAKOODIT_KIRJAIN, kirjain);
  }
  SendDlgItemMessage(dialogi, AIKAKOODIT_LISTA, LB_DELETESTRING, static_cast<WPARAM>(valittu), 0);
  Salli_Tallennus(dialogi, true);
}

void Talleta(HWND dialogi) {
  // A null key deletes the whole section; without this, removed codes would remain in the file.
  WritePrivateProfileString(AIKAKOODIEN_OSIO, nullptr, nullptr, ini_polku);
  const LRESULT riveja = SendDlgItemMessage(dialogi, AIKAKOODIT_LISTA, LB_GETCOUNT, 0, 0);
  // No code is negative, so a first row with code 0 is not taken for a duplicate.
  long edellinen = -1;
  for (LRESULT i = 0; i < riveja; ++i) {
    char rivi[64] = "";
    if (SendDlgItemMessage(dialogi, AIKAKOODIT_LISTA, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0) >=
        static_cast<LRESULT>(sizeof rivi))
      continue;
    SendDlgItemMessage(dialogi, AIKAKOODIT_LISTA, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(rivi));
    if (std::strlen(rivi) < 5 || rivi[3] != '=' || !Tallennettava_Kirjain(rivi[4])) continue;
    const long koodi = std::strtol(rivi, nullptr, 10);
    // The sorted list puts a code's rows together: the first one wins.
    if (koodi == edellinen) continue;
    edellinen = koodi;
    const char avain[4] = {rivi[0], rivi[1], rivi[2], 0};
    const char kirjain[2] = {rivi[4], 0};
    WritePrivateProfileString(AIKAKOODIEN_OSIO, avain, kirjain, ini_polku);
  }
  char oletus[16] = "";
  GetDlgItemText(dialogi, AIKAKOODIT_OLETUS, oletus, sizeof oletus);
  // An emptied box stores an empty value, which differs from a missing key: Tayta falls back to
  // "M" only for the latter.
  const char oletuskirjain[2] = {oletus[0], 0};
  WritePrivateProfileString(AIKAKOODIEN_OSIO, "OLETUS", oletuskirjain, ini_polku);
  Salli_Tallennus(dialogi, false);
  // All nulls flush the cached INI data, before the map is read back from the file.
  WritePrivateProfileString(nullptr, nullptr, nullptr, ini_polku);
  Lue_Aikakoodit(AIKAKOODIEN_OSIO);
}

void Paluu(HWND dialogi) {
  if (IsWindowEnabled(GetDlgItem(dialogi, AIKAKOODIT_TALLETA)) &&
      MessageBox(dialogi, "Muutokset asetuksiin jätetään tallettamatta", "Varmistus", MB_YESNO) != IDYES)
    return;
  EndDialog(dialogi, 0);
}

}  // namespace

INT_PTR DlgAikakoodit(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  switch (viesti) {
    case WM_INITDIALOG:
      if (HWND omistaja = GetParent(dialogi)) Sijoita_Viereen(dialogi, omistaja, 0);
      Tayta(dialogi);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case AIKAKOODIT_LISAA:
          Lisaa(dialogi);
          return TRUE;
        case AIKAKOODIT_POISTA:
          Poista(dialogi);
          return TRUE;
        case AIKAKOODIT_TYHJAA:
          SendDlgItemMessage(dialogi, AIKAKOODIT_LISTA, LB_RESETCONTENT, 0, 0);
          return TRUE;
        case AIKAKOODIT_OLETUS:
          // Edit boxes also notify of focus changes and the like, which must not count as edits.
          if (HIWORD(wParam) == EN_CHANGE) Salli_Tallennus(dialogi, true);
          return TRUE;
        case AIKAKOODIT_TALLETA:
          Talleta(dialogi);
          return TRUE;
        case AIKAKOODIT_PALUU:
        // Esc and the window's close button arrive as IDCANCEL and so get the same question.
        case IDCANCEL:
          Paluu(dialogi);
          return TRUE;
        default:
          break;
      }
      break;
    default:
      break;
  }
  return FALSE;
}
