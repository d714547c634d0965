// The progress bar control: range, position, step and wrapping past the end.
#include <gtest/gtest.h>

#include "platform/testing.h"
#include "platform/win.h"

namespace {

TEST(Progressbar, RangePositionAndSteps) {
  WNDCLASSEX wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "PfProgressParent";
  RegisterClassEx(&wc);  // a repeat finds it registered
  HWND parent = CreateWindowEx(0, "PfProgressParent", "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                               nullptr, nullptr);
  ASSERT_NE(parent, nullptr);
  HWND bar = CreateWindowEx(0, PROGRESS_CLASS, nullptr, WS_CHILD | WS_VISIBLE, 0, 80, 200, 16, parent, nullptr,
                            nullptr, nullptr);
  ASSERT_NE(bar, nullptr);
  SendMessage(bar, PBM_SETRANGE32, 2, 6);
  EXPECT_EQ(SendMessage(bar, PBM_GETRANGE, TRUE, 0), 2);
  EXPECT_EQ(SendMessage(bar, PBM_GETRANGE, FALSE, 0), 6);
  EXPECT_EQ(SendMessage(bar, PBM_GETPOS, 0, 0), 2);  // the position moved into the range
  EXPECT_EQ(SendMessage(bar, PBM_SETSTEP, 3, 0), 10);
  EXPECT_EQ(SendMessage(bar, PBM_STEPIT, 0, 0), 2);
  EXPECT_EQ(SendMessage(bar, PBM_GETPOS, 0, 0), 5);
  SendMessage(bar, PBM_STEPIT, 0, 0);  // 8 is past 6: starts over at 2 + 2
  EXPECT_EQ(SendMessage(bar, PBM_GETPOS, 0, 0), 4);
  EXPECT_EQ(SendMessage(bar, PBM_SETPOS, 99, 0), 4);
  EXPECT_EQ(SendMessage(bar, PBM_GETPOS, 0, 0), 6);
  DestroyWindow(parent);
  pftest::Pump();
}

}  // namespace
