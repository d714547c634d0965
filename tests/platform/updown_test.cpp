// The up-down control in a dialog: the arrows step the position within the
// range, the parent is asked first and may refuse, the buddy field shows the
// position, and the default range runs from 100 down to 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing.h"
#include "platform/win.h"

namespace {

// Drives an up-down control and its edit field in a small dialog and records what the dialog
// procedure is told. Each simulated click first brings a UDN_DELTAPOS request, kept in pyynnot,
// and then a WM_VSCROLL with the resulting position, kept in vieritykset. The records and the
// refusal switch are globals shared with the plain callback, so SetUp resets them before it
// creates the dialog.
constexpr int kKentta = 11;
constexpr int kNuolet = 12;

const DlgControl kohdat[] = {
    {kKentta, Ctl::Edit, "", 10, 10, 30, 12, 0},
    {kNuolet, Ctl::UpDown, "", 40, 10, 10, 12, DWORD{UDS_SETBUDDYINT} | UDS_AUTOBUDDY},
};
// The closing 2 equals the number of rows in kohdat and has to follow it when a control is added.
const DlgTemplate pohja = {"UPDOWN_KOE", "Nuolet", 0, 0, 120, 40, WS_POPUP | WS_CAPTION, kohdat, 2};

// One request: the position before the step and the change asked for.
struct Kuultu {
  int pos;
  int delta;
};
std::vector<Kuultu> pyynnot;
std::vector<int> vieritykset;
bool kiella = false;

INT_PTR Proseduuri(HWND d, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NOTIFY) {
    const auto* n = reinterpret_cast<const NMUPDOWN*>(lParam);
    if (n->hdr.code != UDN_DELTAPOS || n->hdr.idFrom != static_cast<UINT_PTR>(kNuolet)) return FALSE;
    pyynnot.push_back({n->iPos, n->iDelta});
    // A dialog procedure returns only whether it handled the message, so the answer itself goes
    // through DWLP_MSGRESULT. Nonzero refuses the step.
    SetWindowLongPtr(d, DWLP_MSGRESULT, kiella ? 1 : 0);
    return TRUE;
  }
  if (msg == WM_VSCROLL) {
    EXPECT_EQ(reinterpret_cast<HWND>(lParam), GetDlgItem(d, kNuolet));
    EXPECT_EQ(LOWORD(wParam), SB_THUMBPOSITION);
    // The position is the high word; the cast to short keeps the sign of a negative one.
    vieritykset.push_back(static_cast<short>(HIWORD(wParam)));
    return TRUE;
  }
  return msg == WM_INITDIALOG ? TRUE : FALSE;
}

class UpDownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The dialog is created by template name, so the template has to be registered first.
    RegisterDialogTemplate(&pohja);
    pyynnot.clear();
    vieritykset.clear();
    kiella = false;
    d_ = CreateDialogParam(GetModuleHandle(nullptr), "UPDOWN_KOE", nullptr, Proseduuri, 0);
    ASSERT_NE(d_, nullptr);
    nuolet_ = GetDlgItem(d_, kNuolet);
    ASSERT_NE(nuolet_, nullptr);
    ShowWindow(d_, SW_SHOW);
    pftest::Pump();
  }
  void TearDown() override {
    if (IsWindow(d_)) DestroyWindow(d_);
    pftest::Pump();
  }
  std::string Kentta() const {
    char t[32] = "";
    GetDlgItemText(d_, kKentta, t, sizeof t);
    return t;
  }
  HWND d_ = nullptr;
  HWND nuolet_ = nullptr;
};

TEST_F(UpDownTest, DefaultRangeRunsDownwardsAndStopsAtItsEnds) {
  int ala = -1, yla = -1;
  SendMessage(nuolet_, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&ala), reinterpret_cast<LPARAM>(&yla));
  EXPECT_EQ(ala, 100);
  EXPECT_EQ(yla, 0);
  EXPECT_EQ(SendMessage(nuolet_, UDM_GETBUDDY, 0, 0), reinterpret_cast<LRESULT>(GetDlgItem(d_, kKentta)));
  pftest::ClickUpDown(nuolet_, true);  // towards the maximum 0: already there
  pftest::ClickUpDown(nuolet_, false);
  pftest::ClickUpDown(nuolet_, false);
  pftest::Pump();
  ASSERT_EQ(pyynnot.size(), 3u);
  EXPECT_EQ(pyynnot[0].pos, 0);
  // Up means towards the maximum, which is 0 here and below the minimum of 100, so its step is -1.
  // The position stays at 0, yet the scroll message still comes.
  EXPECT_EQ(pyynnot[0].delta, -1);
  EXPECT_EQ(pyynnot[1].delta, 1);
  EXPECT_EQ(pyynnot[2].pos, 1);
  EXPECT_EQ(vieritykset, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(SendMessage(nuolet_, UDM_GETPOS32, 0, 0), 2);
  EXPECT_EQ(Kentta(), "2");
}

TEST_F(UpDownTest, ParentMayRefuseAStep) {
  SendMessage(nuolet_, UDM_SETRANGE32, 0, 10);
  // UDM_SETPOS32 returns the position before the call, here 0.
  EXPECT_EQ(SendMessage(nuolet_, UDM_SETPOS32, 0, 25), 0);
  EXPECT_EQ(SendMessage(nuolet_, UDM_GETPOS32, 0, 0), 10);  // kept in the range
  pftest::ClickUpDown(nuolet_, true);
  pftest::ClickUpDown(nuolet_, false);
  kiella = true;
  pftest::ClickUpDown(nuolet_, false);
  pftest::Pump();
  ASSERT_EQ(pyynnot.size(), 3u);
  EXPECT_EQ(pyynnot[0].delta, 1);
  EXPECT_EQ(pyynnot[1].delta, -1);
  EXPECT_EQ(pyynnot[2].pos, 9);
  // Up at 10 stays at 10, down gives 9, and the refused step still reports 9.
  EXPECT_EQ(vieritykset, (std::vector<int>{10, 9, 9}));
  EXPECT_EQ(Kentta(), "9");
  pftest::SavePicture(d_, "updown");
}

}  // namespace
