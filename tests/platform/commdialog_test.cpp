// The serial line-settings dialog: what it shows of a configuration, what OK
// and Cancel leave in it.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/comm.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/window.h"

namespace {

// Drives the modal serial settings dialog through a script queued before each call: the script
// reads what the combo boxes show, changes choices and presses a button, and the test then
// compares the caller's block. The helper below turns a combo box's current choice into its text
// and gives an empty string when nothing is chosen. What a script reads goes into locals of the
// test, because the checks run after the modal call has returned.
std::string Valittu(HWND d, int id) {
  const LRESULT kohta = SendDlgItemMessage(d, id, CB_GETCURSEL, 0, 0);
  char t[32] = "";
  if (kohta >= 0) SendDlgItemMessage(d, id, CB_GETLBTEXT, static_cast<WPARAM>(kohta), reinterpret_cast<LPARAM>(t));
  return t;
}

// The first test looks for this DTR value again after OK, so a dialog that rebuilt the block
// instead of editing it would be noticed.
COMMCONFIG Asetukset(DWORD nopeus, BYTE bitit, BYTE pariteetti, BYTE stop) {
  COMMCONFIG c{};
  c.dwSize = sizeof c;
  c.dcb.DCBlength = sizeof(DCB);
  c.dcb.BaudRate = nopeus;
  c.dcb.ByteSize = bitit;
  c.dcb.Parity = pariteetti;
  c.dcb.StopBits = stop;
  c.dcb.fDtrControl = DTR_CONTROL_HANDSHAKE;
  return c;
}

TEST(CommConfigDialogTest, ShowsTheSettingsAndOkTakesTheChoices) {
  COMMCONFIG c = Asetukset(1200, 7, EVENPARITY, TWOSTOPBITS);
  std::string otsikko, nopeus, bitit, pariteetti, stop;
  pftest::OnDialog("COMMCONFIG", [&](HWND d) {
    char t[64] = "";
    GetWindowText(d, t, sizeof t);
    otsikko = t;
    nopeus = Valittu(d, COMMDLG_NOPEUS);
    bitit = Valittu(d, COMMDLG_DATABITIT);
    pariteetti = Valittu(d, COMMDLG_PARITEETTI);
    stop = Valittu(d, COMMDLG_STOPBITIT);
    // These indexes count from zero in the dialog's own lists, so adding or reordering entries
    // there changes what they choose.
    SendDlgItemMessage(d, COMMDLG_NOPEUS, CB_SETCURSEL, 11, 0);     // 115200
    SendDlgItemMessage(d, COMMDLG_DATABITIT, CB_SETCURSEL, 3, 0);   // 8
    SendDlgItemMessage(d, COMMDLG_PARITEETTI, CB_SETCURSEL, 1, 0);  // odd
    SendDlgItemMessage(d, COMMDLG_STOPBITIT, CB_SETCURSEL, 0, 0);   // one
    pftest::Click(d, IDOK);
  });
  ASSERT_TRUE(CommConfigDialog("COM3", nullptr, &c));
  EXPECT_EQ(otsikko, "COM3 - Portin asetukset");
  EXPECT_EQ(nopeus, "1200");
  EXPECT_EQ(bitit, "7");
  EXPECT_EQ(pariteetti, "Parillinen");
  EXPECT_EQ(stop, "2");
  EXPECT_EQ(c.dcb.BaudRate, 115200u);
  EXPECT_EQ(c.dcb.ByteSize, 8);
  EXPECT_EQ(c.dcb.Parity, ODDPARITY);
  EXPECT_EQ(c.dcb.StopBits, ONESTOPBIT);
  // The rest of the block is the caller's.
  EXPECT_EQ(c.dcb.fDtrControl, DTR_CONTROL_HANDSHAKE);
}

TEST(CommConfigDialogTest, ASpeedNotListedIsKept) {
  COMMCONFIG c = Asetukset(31250, 8, NOPARITY, ONESTOPBIT);
  std::string nopeus;
  pftest::OnDialog("COMMCONFIG", [&](HWND d) {
    // The odd speed has to be a chosen item of the list; with nothing chosen this would give an
    // empty string.
    nopeus = Valittu(d, COMMDLG_NOPEUS);
    pftest::Click(d, IDOK);
  });
  ASSERT_TRUE(CommConfigDialog("COM1", nullptr, &c));
  EXPECT_EQ(nopeus, "31250");
  EXPECT_EQ(c.dcb.BaudRate, 31250u);
}

TEST(CommConfigDialogTest, CancelLeavesTheSettings) {
  COMMCONFIG c = Asetukset(9600, 8, NOPARITY, ONESTOPBIT);
  pftest::OnDialog("COMMCONFIG", [](HWND d) {
    // Changed before Cancel, so that a dialog writing each choice straight into the block would
    // lose the 9600.
    SendDlgItemMessage(d, COMMDLG_NOPEUS, CB_SETCURSEL, 0, 0);
    pftest::Click(d, IDCANCEL);
  });
  SetLastError(0);
  EXPECT_FALSE(CommConfigDialog("COM1", nullptr, &c));
  EXPECT_EQ(GetLastError(), ERROR_CANCELLED);
  EXPECT_EQ(c.dcb.BaudRate, 9600u);
  // No script is queued here, so the null block has to be refused without opening a dialog.
  EXPECT_FALSE(CommConfigDialog("COM1", nullptr, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(EINVAL));
}

}  // namespace
