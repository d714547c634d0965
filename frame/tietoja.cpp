/*
 * Opens a modal about box and fills it during WM_INITDIALOG, from the program's version data,
 * build time, memory state and system version. The filling replaces the lookup names held in the
 * controls, so it works once per dialog.
 */
#include "frame/tietoja.h"

#include <cstdio>
#include <string>
#include <vector>

#include "frame/komennot.h"
#include "platform/version.h"
#include "racedata/apu.h"
#include "racedata/tilarivi.h"

LRESULT CmdOhjelmatietoja(HWND ikkuna, WORD, WPARAM, LPARAM) {
  DialogBoxParam(GetModuleHandle(nullptr), "AboutBox", ikkuna, DlgAboutBox, 0);
  return 0;
}

INT_PTR DlgAboutBox(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  switch (viesti) {
    case WM_INITDIALOG:
      Tayta_Tietoja_Ikkuna(dialogi);
      return 0;
    case WM_COMMAND:
      // OK and Cancel go through WM_CLOSE, so the dialog ends in one place.
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) PostMessage(dialogi, WM_CLOSE, 0, 0);
      return 1;
    case WM_CLOSE:
      EndDialog(dialogi, 1);
      return 1;
    default:
      return 0;
  }
}

int Tayta_Tietoja_Ikkuna(HWND dialogi) {
  Keskita_Ikkuna(dialogi, GetParent(dialogi));
  std::vector<char> tiedot;
  if (!Lue_Ohjelman_Versiotiedot(tiedot)) {
    Nayta_Jarjestelmavirhe(dialogi, "Versioninfo");
    // The box still opens, with its template texts; the memory and system lines stay unfilled too.
    return 1;
  }
  // A static's own text names its entry; a name without a text stays as it is.
  for (int tunnus = TIETOJA_COMPANYNAME; tunnus <= TIETOJA_VIIMEINEN; ++tunnus) {
    // Filled after the loop with the build date and time, not by lookup.
    if (tunnus == TIETOJA_PRIVATEBUILD) continue;
    char nimi[128] = "";
    if (GetDlgItemText(dialogi, tunnus, nimi, sizeof nimi) <= 0) continue;
    const char* teksti = Versiotiedon_Teksti(tiedot, OHJELMAN_VERSIOLOHKO, nimi);
    if (teksti && *teksti) SetDlgItemText(dialogi, tunnus, teksti);
  }
  // One buffer serves three controls in turn, since each SetDlgItemText copies the text.
  char teksti[256];
  std::snprintf(teksti, sizeof teksti, "%s  %s", ProgramBuildDate(), ProgramBuildTime());
  SetDlgItemText(dialogi, TIETOJA_PRIVATEBUILD, teksti);

  MEMORYSTATUS muisti{};
  muisti.dwLength = sizeof muisti;
  GlobalMemoryStatus(&muisti);
  // Bytes to kilobytes, rounded down: 8388608 free bytes show as 8192.
  std::snprintf(teksti, sizeof teksti, "%ld %% muistista käytössä, vapaana %ld Ktavua.",
                static_cast<long>(muisti.dwMemoryLoad), static_cast<long>(muisti.dwAvailPhys / 1024));
  SetDlgItemText(dialogi, TIETOJA_MUISTI, teksti);

  Anna_Windows_Versio(teksti, sizeof teksti);
  SetDlgItemText(dialogi, TIETOJA_JARJESTELMA, teksti);
  return 1;
}
