// The line-settings dialog of a serial port, built from a control table as
// the program's own dialogs are, so that it is driven and pictured the same way.
#include <cerrno>
#include <cstdio>
#include <iterator>

#include "platform/comm.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/system.h"
#include "platform/window.h"

namespace {

// Shows a modal dialog for a port's speed, data bits, parity and stop bits, and writes the choices
// into the caller's COMMCONFIG. CommConfigDialog registers the control table and starts the dialog
// with a pointer to a Kutsu on its own stack. Asetusdialogi keeps that pointer in the window's
// user data, fills the combo boxes from the DCB on WM_INITDIALOG and reads them back on IDOK.
// Positions in the lists carry the values and no text is parsed back, so the order of the tables
// matters. Cancel leaves the settings as they were.
constexpr DWORD NOPEUDET[] = {110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 57600, 115200, 230400};
// The position is the DCB parity value, 0 for NOPARITY up to 4 for SPACEPARITY, so entries cannot
// be reordered.
const char* const PARITEETIT[] = {"Ei mitään", "Pariton", "Parillinen", "Merkki", "Väli"};
const char* const STOPBITIT[] = {"1", "1,5", "2"};

// The combo boxes have no CBS_SORT: sorted as text, 110 would be followed by 115200 and the
// positions would no longer match the tables.
const DlgControl kentat[] = {
    {-1, Ctl::Static, "&Bittiä sekunnissa:", 7, 9, 70, 9, 0},
    {COMMDLG_NOPEUS, Ctl::ComboBox, "", 80, 7, 70, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {-1, Ctl::Static, "&Databitit:", 7, 27, 70, 9, 0},
    {COMMDLG_DATABITIT, Ctl::ComboBox, "", 80, 25, 70, 80, CBS_DROPDOWNLIST | WS_TABSTOP},
    {-1, Ctl::Static, "&Pariteetti:", 7, 45, 70, 9, 0},
    {COMMDLG_PARITEETTI, Ctl::ComboBox, "", 80, 43, 70, 80, CBS_DROPDOWNLIST | WS_TABSTOP},
    {-1, Ctl::Static, "&Stop-bitit:", 7, 63, 70, 9, 0},
    {COMMDLG_STOPBITIT, Ctl::ComboBox, "", 80, 61, 70, 80, CBS_DROPDOWNLIST | WS_TABSTOP},
    {IDOK, Ctl::Button, "OK", 20, 84, 55, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {IDCANCEL, Ctl::Button, "Peruuta", 85, 84, 55, 14, DWORD{BS_PUSHBUTTON} | WS_TABSTOP},
};
const DlgTemplate pohja = {"COMMCONFIG", "Portin asetukset", 0, 0, 160, 106,
                           DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU, kentat,
                           static_cast<int>(std::size(kentat))};

// Borrowed pointers only; valid while the DialogBoxParam call in CommConfigDialog runs.
struct Kutsu {
  const char* nimi;
  COMMCONFIG* asetukset;
};

void Lisaa(HWND d, int id, const char* teksti) {
  SendDlgItemMessage(d, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(teksti));
}
// With nothing chosen this gives CB_ERR, which the range checks on IDOK turn away, leaving that
// field unchanged.
int Valinta(HWND d, int id) { return static_cast<int>(SendDlgItemMessage(d, id, CB_GETCURSEL, 0, 0)); }

INT_PTR Asetusdialogi(HWND d, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG: {
      const Kutsu* kutsu = reinterpret_cast<const Kutsu*>(lParam);
      // Only WM_INITDIALOG brings this pointer in lParam; the later WM_COMMAND has to find it in
      // the user data.
      SetWindowLongPtr(d, GWLP_USERDATA, lParam);
      const DCB& dcb = kutsu->asetukset->dcb;
      char teksti[64];
      std::snprintf(teksti, sizeof teksti, "%s - Portin asetukset", kutsu->nimi ? kutsu->nimi : "");
      SetWindowText(d, teksti);
      // A speed not in the list is added to it, so that OK keeps it.
      int nopeus = -1;
      for (std::size_t i = 0; i < std::size(NOPEUDET); ++i) {
        std::snprintf(teksti, sizeof teksti, "%u", static_cast<unsigned>(NOPEUDET[i]));
        Lisaa(d, COMMDLG_NOPEUS, teksti);
        if (NOPEUDET[i] == dcb.BaudRate) nopeus = static_cast<int>(i);
      }
      if (nopeus < 0) {
        std::snprintf(teksti, sizeof teksti, "%u", static_cast<unsigned>(dcb.BaudRate));
        Lisaa(d, COMMDLG_NOPEUS, teksti);
        // The 13 table speeds hold positions 0 to 12, so the added one is at 13.
        nopeus = static_cast<int>(std::size(NOPEUDET));
      }
      SendDlgItemMessage(d, COMMDLG_NOPEUS, CB_SETCURSEL, static_cast<WPARAM>(nopeus), 0);
      for (const char* bitit : {"5", "6", "7", "8"}) Lisaa(d, COMMDLG_DATABITIT, bitit);
      // 5 to 8 data bits map to positions 0 to 3; a value outside that range shows as 8.
      SendDlgItemMessage(d, COMMDLG_DATABITIT, CB_SETCURSEL,
                         dcb.ByteSize >= 5 && dcb.ByteSize <= 8 ? dcb.ByteSize - 5u : 3u, 0);
      for (const char* p : PARITEETIT) Lisaa(d, COMMDLG_PARITEETTI, p);
      SendDlgItemMessage(d, COMMDLG_PARITEETTI, CB_SETCURSEL, dcb.Parity <= SPACEPARITY ? dcb.Parity : 0u, 0);
      for (const char* s : STOPBITIT) Lisaa(d, COMMDLG_STOPBITIT, s);
      SendDlgItemMessage(d, COMMDLG_STOPBITIT, CB_SETCURSEL, dcb.StopBits <= TWOSTOPBITS ? dcb.StopBits : 0u, 0);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        Kutsu* kutsu = reinterpret_cast<Kutsu*>(GetWindowLongPtr(d, GWLP_USERDATA));
        DCB& dcb = kutsu->asetukset->dcb;
        const int nopeus = Valinta(d, COMMDLG_NOPEUS);
        // An added speed, at position 13, fails this test and BaudRate keeps the value it came
        // with.
        if (nopeus >= 0 && nopeus < static_cast<int>(std::size(NOPEUDET))) dcb.BaudRate = NOPEUDET[nopeus];
        const int bitit = Valinta(d, COMMDLG_DATABITIT);
        if (bitit >= 0 && bitit <= 3) dcb.ByteSize = static_cast<BYTE>(5 + bitit);
        const int pariteetti = Valinta(d, COMMDLG_PARITEETTI);
        if (pariteetti >= 0 && pariteetti <= SPACEPARITY) dcb.Parity = static_cast<BYTE>(pariteetti);
        const int stop = Valinta(d, COMMDLG_STOPBITIT);
        if (stop >= 0 && stop <= TWOSTOPBITS) dcb.StopBits = static_cast<BYTE>(stop);
        EndDialog(d, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(d, IDCANCEL);
        return TRUE;
      }
      break;
    default:
      break;
  }
  return FALSE;
}

}  // namespace

BOOL CommConfigDialog(const char* name, HWND owner, COMMCONFIG* config) {
  if (!config) {
    SetLastError(EINVAL);
    return FALSE;
  }
  // Must come before DialogBoxParam, which is given the template by name only.
  RegisterDialogTemplate(&pohja);
  Kutsu kutsu{name, config};
  const INT_PTR tulos = DialogBoxParam(nullptr, "COMMCONFIG", owner, Asetusdialogi, reinterpret_cast<LPARAM>(&kutsu));
  // Every result but IDOK ends here, and the caller sees it as a cancel.
  if (tulos != IDOK) {
    SetLastError(ERROR_CANCELLED);
    return FALSE;
  }
  return TRUE;
}
