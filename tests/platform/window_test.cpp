// Windows, the message queue and loop, timers, hot keys, keyboard input,
// dropped files, the scroll bar, the status bar, string resources and the
// fault handler.
#include <gtest/gtest.h>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>
#include "platform/win.h"
#include "platform/testing.h"

namespace {

// Runs the platform layer's window API against one recording window procedure: each message it
// gets goes into a shared list, and a test acts on windows, pumps the queue, then reads the list
// back by message number. What holds only during a call, such as a key's state or the dropped
// paths, the procedure copies into globals beside the list. The fixture empties the list and
// resets some of those globals before a test; the others keep their values from one test to the
// next. The status bar tests build on the same fixture, while the string table and fault handler
// tests need no window.
struct Seen {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

// Holds sent and posted messages of all recorder windows in order of arrival. Tests clear it
// midway to look only at what the next step causes.
std::vector<Seen> seen;
// Overwritten at each message, so it names the thread of the latest call only.
std::thread::id procThread;
// The answer to WM_CREATE: 0 lets the creation go on, -1 makes it fail.
LRESULT createResult = 0;
void* createParam = nullptr;
std::vector<std::string> droppedPaths;
UINT droppedCount = 0;
short ctrlStateAtKey = 0;
short ctrlStateAtHotKey = 0;
HWND childAtParentDestroy = nullptr;
bool childAliveAtParentDestroy = false;
HWND postAtDestroy = nullptr;
// Starts at TRUE, so only a post refused during WM_DESTROY turns it to FALSE.
BOOL postedAtDestroy = TRUE;
std::vector<LPARAM> released;
constexpr UINT kCarrying = WM_APP + 20;  // a posted kind whose lParam is freed by its release

// Records what it gets; handles a few messages itself, passes the rest on.
LRESULT RecordProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Recorded before it is handled, so messages sent from inside the handling come after it in the
  // list.
  seen.push_back(Seen{h, msg, wParam, lParam});
  procThread = std::this_thread::get_id();
  switch (msg) {
    // The CREATESTRUCT is valid only during this call, so the creator's pointer is copied out now.
    case WM_CREATE: createParam = reinterpret_cast<const CREATESTRUCT*>(lParam)->lpCreateParams; return createResult;
    case WM_DESTROY:
      if (childAtParentDestroy) childAliveAtParentDestroy = IsWindow(childAtParentDestroy);
      // Posts to the window from inside its own destruction and keeps the answer for the test to
      // check.
      if (h == postAtDestroy) postedAtDestroy = PostMessage(h, kCarrying, 0, 7);
      return 0;
    // Doubling shows that the answer came from here: 21 gives 42, while a send that never reaches
    // the procedure gives 0.
    case WM_APP + 7: return static_cast<LRESULT>(wParam) * 2;
    // Must be read while the key message is being handled; by the time the test looks, Ctrl is up
    // again.
    case WM_KEYDOWN: ctrlStateAtKey = GetKeyState(VK_CONTROL); return 0;
    case WM_DROPFILES: {
      HDROP drop = reinterpret_cast<HDROP>(wParam);
      // The index 0xFFFFFFFF asks for the number of files instead of a name.
      droppedCount = DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
      for (UINT i = 0; i < droppedCount; ++i) {
        char buffer[MAX_PATH];
        // The returned length leaves out the closing zero, so buffer and n together give exactly
        // the path.
        UINT n = DragQueryFile(drop, i, buffer, sizeof buffer);
        droppedPaths.emplace_back(buffer, n);
      }
      // Frees the drop, so the wParam kept in the list is a dead handle from here on.
      DragFinish(drop);
      return 0;
    }
    case WM_HOTKEY: ctrlStateAtHotKey = GetKeyState(VK_CONTROL); return 0;
    // These are recorded and end here. They never reach DefWindowProc, so its call counts stay at
    // zero for them.
    case WM_COMMAND:
    case WM_TIMER:
    case WM_CHAR:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SIZE:
    case WM_APP + 1:
    case WM_APP + 2: return 0;
    default: return DefWindowProc(h, msg, wParam, lParam);
  }
}

constexpr const char* kClass = "PfTestRecorder";

void RegisterOnce() {
  // A static initializer runs once per process. The class stays registered between tests, and a
  // second registration of the name would fail.
  static bool done = [] {
    WNDCLASSEX wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = RecordProc;
    wc.hInstance = GetModuleHandle(nullptr);
    // A system colour passed as a brush is its index plus one, which keeps index 0 apart from a
    // null brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOW + 1));
    wc.lpszClassName = kClass;
    return RegisterClassEx(&wc) != 0;
  }();
  ASSERT_TRUE(done);
}

// Returns copies in order of arrival, so the result outlives a later clearing of the list. It is
// empty when no such message came, so callers check the size before they index it.
std::vector<Seen> Of(UINT msg) {
  std::vector<Seen> r;
  for (const Seen& s : seen)
    if (s.msg == msg) r.push_back(s);
  return r;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterOnce();
    // The windows destroyed at the end of the previous test added messages of their own, so the
    // list has to start empty here.
    seen.clear();
    createResult = 0;
    createParam = nullptr;
    droppedPaths.clear();
    droppedCount = 0;
    childAtParentDestroy = nullptr;
    pftest::ResetDefWindowProcCalls();
  }
  void TearDown() override {
    // Taken away before the windows are destroyed, so that posts still queued for them do not
    // reach a test's callback.
    SetPostedMessageRelease(kCarrying, nullptr);
    // Many tests destroy windows themselves, and a child goes with its parent, so handles here may
    // already be dead.
    for (HWND h : made)
      if (IsWindow(h)) DestroyWindow(h);
    // Empties the queue, so no leftover message turns up in the next test.
    pftest::Pump();
  }
  // Gives null when the creation fails; only a window that exists is kept for TearDown.
  HWND Make(DWORD style = WS_OVERLAPPEDWINDOW, HWND parent = nullptr, int x = 10, int y = 10, int w = 400, int h = 300,
            void* param = nullptr) {
    HWND hwnd =
        CreateWindowEx(0, kClass, "Ikkuna", style, x, y, w, h, parent, nullptr, GetModuleHandle(nullptr), param);
    if (hwnd) made.push_back(hwnd);
    return hwnd;
  }
  std::vector<HWND> made;
};

TEST_F(WindowTest, CreateSendsWmCreateWithItsParametersBeforeReturning) {
  // Only the address matters: it must come through CreateWindowEx to WM_CREATE unchanged.
  int marker = 5;
  HWND h = Make(WS_OVERLAPPEDWINDOW, nullptr, 10, 10, 400, 300, &marker);
  ASSERT_NE(h, nullptr);
  // Nothing has been pumped yet, so what is in the list was sent while CreateWindowEx ran.
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(Of(WM_CREATE).size(), 1u);
  EXPECT_EQ(Of(WM_CREATE)[0].hwnd, h);
  EXPECT_EQ(createParam, &marker);
  char title[32];
  EXPECT_EQ(GetWindowText(h, title, sizeof title), 6);
  EXPECT_STREQ(title, "Ikkuna");
  char cls[32];
  GetClassName(h, cls, sizeof cls);
  EXPECT_STREQ(cls, kClass);
}

TEST_F(WindowTest, MinusOneFromWmCreateDestroysTheWindow) {
  createResult = -1;
  HWND h = Make();
  EXPECT_EQ(h, nullptr);
  // The caller got null, so the recorded WM_DESTROY is the only place to learn the handle the
  // window had.
  ASSERT_EQ(Of(WM_DESTROY).size(), 1u);
  EXPECT_FALSE(IsWindow(Of(WM_DESTROY)[0].hwnd));
}

TEST_F(WindowTest, ClassNamesIgnoreCaseAndCannotBeRegisteredTwice) {
  WNDCLASS wc{};
  wc.lpfnWndProc = RecordProc;
  // The fixture's class name in lower case. It is taken already, so the registration gives 0,
  // while the creation below finds the class by its upper case spelling.
  wc.lpszClassName = "pftestrecorder";
  EXPECT_EQ(RegisterClass(&wc), 0);
  HWND h = CreateWindowEx(0, "PFTESTRECORDER", "x", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(h, nullptr);
  // Not created through Make, so it is added by hand for TearDown to destroy.
  made.push_back(h);
  EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "x", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr),
            nullptr);
}

TEST_F(WindowTest, UnlistedMessagesReachDefWindowProc) {
  HWND h = Make();
  EXPECT_EQ(pftest::DefWindowProcCalls(WM_SETCURSOR), 0);
  SendMessage(h, WM_SETCURSOR, 0, 0);
  EXPECT_EQ(pftest::DefWindowProcCalls(WM_SETCURSOR), 1);
  SendMessage(h, WM_APP + 1, 0, 0);  // handled by the procedure
  EXPECT_EQ(pftest::DefWindowProcCalls(WM_APP + 1), 0);
}

TEST_F(WindowTest, DefWindowProcKeepsTheTextAndCloseDestroys) {
  HWND h = Make();
  EXPECT_TRUE(SetWindowText(h, "Tulospalvelu äö"));
  // Twelve letters, a space, then ä and ö counted as one each: 15.
  EXPECT_EQ(GetWindowTextLength(h), 15);
  // Room for five characters and the closing zero, so the text is cut to "Tulos" and the result is
  // the copied length, not the full one.
  char small[6];
  EXPECT_EQ(GetWindowText(h, small, sizeof small), 5);
  EXPECT_STREQ(small, "Tulos");
  // The recorder has no case for WM_CLOSE, so DefWindowProc gets it and destroys the window.
  SendMessage(h, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(Of(WM_DESTROY).size(), 1u);
}

TEST_F(WindowTest, StaleHandlesFailHarmlesslyAndAreNotReused) {
  HWND h = Make();
  ASSERT_TRUE(DestroyWindow(h));
  EXPECT_FALSE(IsWindow(h));
  // A live window would answer 8 here, so 0 shows that the procedure was not called.
  EXPECT_EQ(SendMessage(h, WM_APP + 7, 4, 0), 0);
  EXPECT_FALSE(PostMessage(h, WM_APP + 1, 0, 0));
  EXPECT_FALSE(SetWindowText(h, "x"));
  EXPECT_FALSE(DestroyWindow(h));
  RECT r;
  EXPECT_FALSE(GetClientRect(h, &r));
  EXPECT_EQ(SetTimer(h, 1, 100, nullptr), 0u);
  // A window made right after gets another handle, so an old copy of the handle cannot act on the
  // new window by mistake.
  HWND again = Make();
  EXPECT_NE(again, h);
}

TEST_F(WindowTest, ChildrenAreDestroyedWithTheParentAfterItsWmDestroy) {
  HWND parent = Make();
  HWND child = Make(WS_CHILD | WS_VISIBLE, parent, 5, 5, 50, 20);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(GetParent(child), parent);
  childAtParentDestroy = child;
  DestroyWindow(parent);
  EXPECT_TRUE(childAliveAtParentDestroy);
  EXPECT_FALSE(IsWindow(child));
  // The parent hears WM_DESTROY first, while its children still exist, so its handler can still
  // read them. Each child gets its own message afterwards.
  auto destroys = Of(WM_DESTROY);
  ASSERT_EQ(destroys.size(), 2u);
  EXPECT_EQ(destroys[0].hwnd, parent);
  EXPECT_EQ(destroys[1].hwnd, child);
}

// What a window's queued posts carry is freed when it goes; a post to a window
// already being destroyed is refused, so its sender keeps what it carries.
TEST_F(WindowTest, PostsOfADestroyedWindowAreReleasedAndLatePostsRefused) {
  released.clear();
  SetPostedMessageRelease(kCarrying, [](const MSG& m) { released.push_back(m.lParam); });
  HWND h = Make();
  HWND other = Make();
  // Destroying h must release 5 and 6, in the order they were posted. 8 goes without a call
  // because its kind has no release, 9 belongs to the other window, and 7, tried during
  // WM_DESTROY, is refused and so never released.
  ASSERT_TRUE(PostMessage(h, kCarrying, 0, 5));
  ASSERT_TRUE(PostMessage(h, WM_APP + 1, 0, 8));  // a kind without a release
  ASSERT_TRUE(PostMessage(other, kCarrying, 0, 9));
  ASSERT_TRUE(PostMessage(h, kCarrying, 0, 6));
  postAtDestroy = h;
  postedAtDestroy = TRUE;
  DestroyWindow(h);
  postAtDestroy = nullptr;
  EXPECT_FALSE(postedAtDestroy);
  EXPECT_EQ(released, (std::vector<LPARAM>{5, 6}));
  seen.clear();
  pftest::Pump();
  auto arrived = Of(kCarrying);
  ASSERT_EQ(arrived.size(), 1u);
  EXPECT_EQ(arrived[0].hwnd, other);
  EXPECT_EQ(arrived[0].lParam, 9);
  // Delivering 9 does not call the release: once a message has arrived, what it carries is the
  // receiver's to free.
  EXPECT_EQ(released, (std::vector<LPARAM>{5, 6}));
  SetPostedMessageRelease(kCarrying, nullptr);
}

TEST_F(WindowTest, SendMessageOnTheUiThreadCallsTheProcedureAtOnce) {
  HWND h = Make();
  EXPECT_EQ(SendMessage(h, WM_APP + 7, 21, 0), 42);
}

TEST_F(WindowTest, PostMessageFromAWorkerArrivesThroughGetMessage) {
  HWND h = Make();
  std::thread worker([h] { PostMessage(h, WM_APP + 1, 11, 22); });
  MSG msg;
  // Waits until the worker's post comes, so the test needs no sleep and does not depend on which
  // thread runs first.
  ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
  worker.join();
  EXPECT_EQ(msg.hwnd, h);
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_APP + 1));
  EXPECT_EQ(msg.wParam, 11u);
  EXPECT_EQ(msg.lParam, 22);
  // GetMessage only takes the message off the queue; the procedure sees it when DispatchMessage is
  // called.
  seen.clear();
  DispatchMessage(&msg);
  ASSERT_EQ(Of(WM_APP + 1).size(), 1u);
}

TEST_F(WindowTest, SendMessageFromAWorkerRunsOnTheUiThreadWhileItWaitsInGetMessage) {
  HWND h = Make();
  std::atomic<LRESULT> result{0};
  std::thread worker([h, &result] {
    // The worker is blocked here until the UI thread has run the procedure from inside GetMessage.
    // The sent message does not come out of GetMessage itself, so the loop needs the post that
    // follows in order to end.
    result = SendMessage(h, WM_APP + 7, 50, 0);
    PostMessage(h, WM_APP + 2, 0, 0);  // lets the loop below end
  });
  MSG msg;
  bool done = false;
  while (!done && GetMessage(&msg, nullptr, 0, 0)) {
    if (msg.message == WM_APP + 2) done = true;
    DispatchMessage(&msg);
  }
  // Joined only after the loop. Joining earlier would hang, since the worker waits for this thread
  // to serve its send.
  worker.join();
  EXPECT_EQ(result.load(), 100);
  auto sent = Of(WM_APP + 7);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(procThread, std::this_thread::get_id());
}

TEST_F(WindowTest, WorkersMayChangeWindowsWhichHappensOnTheUiThread) {
  HWND h = Make(WS_OVERLAPPEDWINDOW | WS_VSCROLL);
  std::atomic<int> previous{-1};
  std::atomic<BOOL> invalidated{FALSE};
  std::thread worker([h, &previous, &invalidated] {
    SetScrollRange(h, SB_VERT, 0, 100, TRUE);
    SetScrollPos(h, SB_VERT, 10, TRUE);
    // SetScrollPos gives the position before the change: 10 was set just above, so 10 is expected,
    // and the starting -1 would show that the call never ran.
    previous = SetScrollPos(h, SB_VERT, 30, TRUE);
    invalidated = InvalidateRect(h, nullptr, TRUE);
    ShowWindow(h, SW_SHOW);
    // Posted last, so when the loop sees it, the calls above have returned.
    PostMessage(h, WM_APP + 2, 0, 0);
  });
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) {
    DispatchMessage(&msg);
    if (msg.message == WM_APP + 2) break;
  }
  worker.join();
  EXPECT_EQ(previous.load(), 10);
  EXPECT_EQ(GetScrollPos(h, SB_VERT), 30);
  EXPECT_TRUE(invalidated.load());
  EXPECT_TRUE(IsWindowVisible(h));
}

TEST_F(WindowTest, QuitComesAfterThePostedMessages) {
  HWND h = Make();
  PostMessage(h, WM_APP + 1, 0, 0);
  PostQuitMessage(3);
  MSG msg;
  ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_APP + 1));
  // GetMessage gives FALSE for WM_QUIT, which ends an ordinary message loop, and wParam carries
  // the exit code given to PostQuitMessage.
  EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 3u);
  // The quit is used up once it has been returned, so it does not end a later loop as well.
  EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(WindowTest, PeekMessageFiltersByWindowAndRange) {
  HWND a = Make();
  HWND b = Make();
  PostMessage(a, WM_APP + 1, 1, 0);
  PostMessage(b, WM_APP + 2, 2, 0);
  MSG msg;
  // PM_NOREMOVE leaves the message queued. The next call finds the same one by its range, passing
  // over the older message of the other window, and the unfiltered call then takes that one.
  ASSERT_TRUE(PeekMessage(&msg, b, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.wParam, 2u);
  ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_APP + 2, WM_APP + 2, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, b);
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, a);
  EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(WindowTest, TimersPostOneCoalescedWmTimerAndStopWhenKilled) {
  HWND h = Make();
  // An hour: only the hand-fired ticks may arrive, however slow the machine.
  EXPECT_EQ(SetTimer(h, 13362, 3600000, nullptr), 13362u);
  EXPECT_TRUE(pftest::TimerRunning(h, 13362));
  pftest::FireTimer(h, 13362);
  pftest::FireTimer(h, 13362);  // still pending: Windows keeps one
  pftest::Pump();
  auto timers = Of(WM_TIMER);
  ASSERT_EQ(timers.size(), 1u);
  EXPECT_EQ(timers[0].wParam, 13362u);
  EXPECT_EQ(timers[0].lParam, 0);
  pftest::FireTimer(h, 13362);
  pftest::Pump();
  EXPECT_EQ(Of(WM_TIMER).size(), 2u);
  pftest::FireTimer(h, 13362);
  EXPECT_TRUE(KillTimer(h, 13362));  // drops the pending one too
  EXPECT_FALSE(pftest::TimerRunning(h, 13362));
  pftest::Pump();
  // Still 2: the third tick was fired but not pumped before KillTimer, which removed it from the
  // queue.
  EXPECT_EQ(Of(WM_TIMER).size(), 2u);
  EXPECT_FALSE(KillTimer(h, 13362));
}

int timerProcCalls = 0;
UINT_PTR timerProcId = 0;
void CountTimer(HWND, UINT, UINT_PTR id, DWORD) {
  ++timerProcCalls;
  timerProcId = id;
}

TEST_F(WindowTest, TimerWithAProcedureCallsItInsteadOfTheWindow) {
  HWND h = Make();
  timerProcCalls = 0;
  SetTimer(h, 5, 3600000, CountTimer);  // fired by hand only
  pftest::FireTimer(h, 5);
  // The procedure is called when the queued tick is dispatched, not when the timer fires, so the
  // pump is needed before the count is read.
  pftest::Pump();
  EXPECT_EQ(timerProcCalls, 1);
  EXPECT_EQ(timerProcId, 5u);
  EXPECT_TRUE(Of(WM_TIMER).empty());
}

TEST_F(WindowTest, TimersOfADestroyedWindowStop) {
  HWND h = Make();
  SetTimer(h, 9, 100, nullptr);
  pftest::FireTimer(h, 9);
  // The tick fired above is still queued here and must go together with the window.
  DestroyWindow(h);
  EXPECT_FALSE(pftest::TimerRunning(h, 9));
  seen.clear();
  pftest::Pump();
  EXPECT_TRUE(Of(WM_TIMER).empty());
}

TEST_F(WindowTest, AHotKeyCanBeRegisteredOnlyOnce) {
  HWND a = Make();
  HWND b = Make();
  EXPECT_TRUE(RegisterHotKey(a, 0x0F10, MOD_NOREPEAT, VK_F10));
  EXPECT_TRUE(pftest::HotKeyRegistered(a, 0x0F10));
  // The key with its modifiers can be held only once, whatever the id or the window. MOD_NOREPEAT
  // does not make it another key: plain F10 for b is refused as well.
  EXPECT_FALSE(RegisterHotKey(a, 0x0F11, MOD_NOREPEAT, VK_F10));
  EXPECT_FALSE(RegisterHotKey(b, 0x0F10, 0, VK_F10));
  EXPECT_TRUE(RegisterHotKey(b, 0x0F02, MOD_NOREPEAT, VK_F2));
  EXPECT_TRUE(RegisterHotKey(b, 0x0F03, MOD_CONTROL, VK_F10));  // another key
  EXPECT_TRUE(UnregisterHotKey(a, 0x0F10));
  EXPECT_FALSE(pftest::HotKeyRegistered(a, 0x0F10));
  EXPECT_TRUE(RegisterHotKey(b, 0x0F10, 0, VK_F10));
  // Destroying a window gives up its hot keys, so a can take F10 again without b unregistering it.
  DestroyWindow(b);
  EXPECT_FALSE(pftest::HotKeyRegistered(b, 0x0F10));
  EXPECT_TRUE(RegisterHotKey(a, 0x0F10, 0, VK_F10));
}

HWND limitedTo = nullptr;
// Gets the window the key is typed in, which may be another than the one that owns the hot key.
bool OnlyIn(HWND window) { return window == limitedTo; }

// A limited hot key acts only in the windows its check passes; in the others
// the key stays a key of the window it is typed in.
TEST_F(WindowTest, ALimitedHotKeyActsOnlyWhereItsCheckPasses) {
  HWND a = Make();
  HWND b = Make();
  ShowWindow(a, SW_SHOW);
  ShowWindow(b, SW_SHOW);
  limitedTo = a;
  EXPECT_FALSE(LimitHotKey(a, 0x0E01, OnlyIn));  // not registered
  ASSERT_TRUE(RegisterHotKey(a, 0x0E01, 0, VK_DOWN));
  EXPECT_TRUE(LimitHotKey(a, 0x0E01, OnlyIn));
  seen.clear();
  pftest::PressKey(b, VK_DOWN);
  pftest::Pump();
  EXPECT_TRUE(Of(WM_HOTKEY).empty());
  ASSERT_EQ(Of(WM_KEYDOWN).size(), 1u);
  EXPECT_EQ(Of(WM_KEYDOWN)[0].hwnd, b);
  EXPECT_EQ(Of(WM_KEYDOWN)[0].wParam, static_cast<WPARAM>(VK_DOWN));
  seen.clear();
  pftest::PressKey(a, VK_DOWN);
  pftest::Pump();
  ASSERT_EQ(Of(WM_HOTKEY).size(), 1u);
  EXPECT_EQ(Of(WM_HOTKEY)[0].hwnd, a);
  EXPECT_TRUE(Of(WM_KEYDOWN).empty());
  // Without the check it acts everywhere again.
  EXPECT_TRUE(LimitHotKey(a, 0x0E01, nullptr));
  seen.clear();
  pftest::PressKey(b, VK_DOWN);
  pftest::Pump();
  // The key was typed in b, yet the hot key acts, and the window typed in gets no WM_KEYDOWN.
  ASSERT_EQ(Of(WM_HOTKEY).size(), 1u);
  EXPECT_TRUE(Of(WM_KEYDOWN).empty());
  UnregisterHotKey(a, 0x0E01);
  limitedTo = nullptr;
}

TEST_F(WindowTest, F10AsAHotKeyArrivesAsWmHotKeyNotAsAKey) {
  HWND h = Make();
  ShowWindow(h, SW_SHOW);
  ASSERT_TRUE(RegisterHotKey(h, 0x0F10, MOD_NOREPEAT, VK_F10));
  seen.clear();
  pftest::PressKey(h, VK_F10);
  pftest::Pump();
  auto hot = Of(WM_HOTKEY);
  ASSERT_EQ(hot.size(), 1u);
  EXPECT_EQ(hot[0].wParam, 0x0F10u);
  // The low word holds the modifiers and the high word the key. MOD_NOREPEAT is only a
  // registration option and does not show up here.
  EXPECT_EQ(hot[0].lParam, MAKELPARAM(0, VK_F10));
  EXPECT_TRUE(Of(WM_SYSKEYDOWN).empty());
  EXPECT_TRUE(Of(WM_KEYDOWN).empty());
  // Also while the window is disabled (a modal dialog runs over it).
  EnableWindow(h, FALSE);
  ASSERT_TRUE(RegisterHotKey(h, 0x0F11, MOD_CONTROL, VK_F10));
  pftest::PressKey(h, VK_F10, true);
  pftest::Pump();
  hot = Of(WM_HOTKEY);
  // The list was not cleared after the first press, so this one is the second entry.
  ASSERT_EQ(hot.size(), 2u);
  EXPECT_EQ(hot[1].wParam, 0x0F11u);
  EXPECT_EQ(hot[1].lParam, MAKELPARAM(MOD_CONTROL, VK_F10));
  EnableWindow(h, TRUE);
  UnregisterHotKey(h, 0x0F11);
  seen.clear();
  UnregisterHotKey(h, 0x0F10);
  // With no hot key left, F10 is an ordinary key press again, and Windows sends F10 as a system
  // key even without Alt.
  pftest::PressKey(h, VK_F10);
  pftest::Pump();
  EXPECT_TRUE(Of(WM_HOTKEY).empty());
  ASSERT_EQ(Of(WM_SYSKEYDOWN).size(), 1u);
  EXPECT_EQ(Of(WM_SYSKEYDOWN)[0].wParam, static_cast<WPARAM>(VK_F10));
}

struct KeyCase {
  UINT vk;
  bool shift;
  int character;  // expected WM_CHAR, -1 for none
};

// Alt makes a key a system key; with Ctrl also held (AltGr) it stays an ordinary one.
TEST_F(WindowTest, AltAloneGivesASystemKeyAndCtrlAltAnOrdinaryOne) {
  HWND h = Make();
  ShowWindow(h, SW_SHOW);
  seen.clear();
  // The flags after the key are Ctrl, Shift and Alt, in that order.
  pftest::PressKey(h, VK_F9, false, false, true);
  pftest::Pump();
  ASSERT_EQ(Of(WM_SYSKEYDOWN).size(), 1u);
  EXPECT_TRUE(Of(WM_KEYDOWN).empty());
  seen.clear();
  pftest::PressKey(h, VK_F9, true, false, true);
  pftest::Pump();
  EXPECT_TRUE(Of(WM_SYSKEYDOWN).empty());
  ASSERT_EQ(Of(WM_KEYDOWN).size(), 1u);
  EXPECT_EQ(Of(WM_KEYDOWN)[0].wParam, static_cast<WPARAM>(VK_F9));
}

TEST_F(WindowTest, KeysArriveWithTheirCodesAndCharacters) {
  HWND h = Make();
  ShowWindow(h, SW_SHOW);
  // The key code stays the same with or without Shift; only the character changes, as the two rows
  // for 'A' show. Delete gives no character, whereas Backspace, Escape and Tab do.
  const KeyCase cases[] = {
      {'A', false, 'a'},
      {'A', true, 'A'},
      {'5', false, '5'},
      {VK_F5, false, -1},
      {VK_RETURN, false, '\r'},
      {VK_ESCAPE, false, 0x1B},
      {VK_NUMPAD0 + 3, false, '3'},
      {VK_ADD, false, '+'},
      {VK_OEM_PLUS, false, '='},
      {VK_DELETE, false, -1},
      {VK_LEFT, false, -1},
      {VK_TAB, false, '\t'},
      {VK_BACK, false, '\b'},
      {VK_SPACE, false, ' '},
      {VK_OEM_MINUS, false, '-'},
      {VK_HOME, false, -1},
  };
  for (const KeyCase& c : cases) {
    seen.clear();
    pftest::PressKey(h, c.vk, false, c.shift);
    pftest::Pump();
    // The per-message lists lose the order between kinds, so it is gathered here: the character
    // has to come between the press and the release.
    std::vector<UINT> order;
    for (const Seen& s : seen)
      if (s.msg == WM_KEYDOWN || s.msg == WM_CHAR || s.msg == WM_KEYUP) order.push_back(s.msg);
    auto downs = Of(WM_KEYDOWN);
    ASSERT_EQ(downs.size(), 1u) << "vk " << c.vk;
    EXPECT_EQ(downs[0].wParam, static_cast<WPARAM>(c.vk)) << "vk " << c.vk;
    ASSERT_EQ(Of(WM_KEYUP).size(), 1u) << "vk " << c.vk;
    auto chars = Of(WM_CHAR);
    if (c.character < 0) {
      EXPECT_TRUE(chars.empty()) << "vk " << c.vk;
      EXPECT_EQ(order, (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP}));
    } else {
      ASSERT_EQ(chars.size(), 1u) << "vk " << c.vk;
      EXPECT_EQ(chars[0].wParam, static_cast<WPARAM>(c.character)) << "vk " << c.vk;
      EXPECT_EQ(order, (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP})) << "vk " << c.vk;
    }
  }
}

TEST_F(WindowTest, KeyStateIsTheStateAtKeyTime) {
  HWND h = Make();
  ShowWindow(h, SW_SHOW);
  pftest::PressKey(h, 'K', true);
  pftest::Pump();
  // GetKeyState sets the top bit of a short for a key that is down, so a held key reads as
  // negative.
  EXPECT_LT(ctrlStateAtKey, 0);
  pftest::PressKey(h, 'K');
  pftest::Pump();
  EXPECT_EQ(ctrlStateAtKey, 0);
}

// Ctrl is let go of with the key: neither a hot key taken with it nor a plain
// key leaves it held for what comes after (the next key, a click, the next test).
TEST_F(WindowTest, CtrlIsUpAgainAfterAKeyPressedWithIt) {
  HWND h = Make();
  ShowWindow(h, SW_SHOW);
  ASSERT_TRUE(RegisterHotKey(h, 0x4D, MOD_CONTROL, 'M'));
  seen.clear();
  // SetUp does not reset this one, so an earlier test's value could otherwise pass for this one's.
  ctrlStateAtHotKey = 0;
  pftest::PressKey(h, 'M', true);
  // Ctrl already reads as up here while the hot key message is still queued. The handler must
  // nevertheless see it down, because the state goes with the message.
  EXPECT_EQ(GetKeyState(VK_CONTROL), 0);
  pftest::Pump();
  ASSERT_EQ(Of(WM_HOTKEY).size(), 1u);
  EXPECT_EQ(Of(WM_HOTKEY)[0].lParam, MAKELPARAM(MOD_CONTROL, 'M'));
  EXPECT_TRUE(Of(WM_KEYDOWN).empty());
  EXPECT_LT(ctrlStateAtHotKey, 0);
  EXPECT_EQ(GetKeyState(VK_CONTROL), 0);
  UnregisterHotKey(h, 0x4D);

  pftest::PressKey(h, 'K', true);
  pftest::Pump();
  EXPECT_LT(ctrlStateAtKey, 0);
  EXPECT_EQ(GetKeyState(VK_CONTROL), 0);
  pftest::PressKey(h, 'K', false, true);
  pftest::Pump();
  EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
}

TEST_F(WindowTest, DroppedFilesArriveAsWmDropFiles) {
  HWND h = Make();
  ShowWindow(h, SW_SHOW);
  // The window has not called DragAcceptFiles yet, so this drop must bring no message.
  pftest::DropFiles(h, {"/tmp/kisa.kil"});
  pftest::Pump();
  EXPECT_TRUE(Of(WM_DROPFILES).empty()) << "not accepted yet";
  DragAcceptFiles(h, TRUE);
  pftest::DropFiles(h, {"/tmp/kisa.kil", "/tmp/Järvi 2.kil"});
  pftest::Pump();
  // One message carries both files; it does not come once for each file.
  ASSERT_EQ(Of(WM_DROPFILES).size(), 1u);
  EXPECT_EQ(droppedCount, 2u);
  EXPECT_EQ(droppedPaths, (std::vector<std::string>{"/tmp/kisa.kil", "/tmp/Järvi 2.kil"}));
  // Freed by DragFinish.
  EXPECT_EQ(DragQueryFile(reinterpret_cast<HDROP>(Of(WM_DROPFILES)[0].wParam), 0xFFFFFFFF, nullptr, 0), 0u);
}

TEST_F(WindowTest, DragQueryFileCutsToTheBuffer) {
  HWND h = Make();
  DragAcceptFiles(h, TRUE);
  pftest::DropFiles(h, {"/tmp/pitka_nimi.kil"});
  MSG msg;
  // Taken off the queue and never dispatched, so the recorder does not free the drop. The test can
  // read it here and must call DragFinish itself.
  ASSERT_TRUE(PeekMessage(&msg, h, WM_DROPFILES, WM_DROPFILES, PM_REMOVE));
  HDROP drop = reinterpret_cast<HDROP>(msg.wParam);
  // With no buffer the call gives the length a name needs, without the closing zero: 5 for
  // "/tmp/", 10 for the name and 4 for the ending make 19.
  EXPECT_EQ(DragQueryFile(drop, 0, nullptr, 0), 19u);
  char buffer[8];
  EXPECT_EQ(DragQueryFile(drop, 0, buffer, sizeof buffer), 7u);
  EXPECT_STREQ(buffer, "/tmp/pi");
  // One file was dropped, so index 1 is past the end.
  EXPECT_EQ(DragQueryFile(drop, 1, buffer, sizeof buffer), 0u);
  DragFinish(drop);
}

TEST_F(WindowTest, ScrollBarKeepsItsPositionInsideTheRange) {
  HWND h = Make(WS_OVERLAPPEDWINDOW | WS_VSCROLL);
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMin = 0;
  si.nMax = 99;
  si.nPage = 10;
  si.nPos = 95;
  // The highest position is nMax - nPage + 1 = 99 - 10 + 1 = 90, so 95 is pulled back to 90.
  // SetScrollInfo gives the new position, while SetScrollPos below gives the former one.
  EXPECT_EQ(SetScrollInfo(h, SB_VERT, &si, TRUE), 90);  // the last page starts at 90
  EXPECT_EQ(GetScrollPos(h, SB_VERT), 90);
  EXPECT_EQ(SetScrollPos(h, SB_VERT, 20, TRUE), 90);
  // Gives the former 20, and the -5 is held at nMin, 0.
  EXPECT_EQ(SetScrollPos(h, SB_VERT, -5, TRUE), 20);
  EXPECT_EQ(GetScrollPos(h, SB_VERT), 0);
  SCROLLINFO out{};
  out.cbSize = sizeof out;
  out.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(h, SB_VERT, &out));
  EXPECT_EQ(out.nMax, 99);
  EXPECT_EQ(out.nPage, 10u);
  EXPECT_EQ(out.nPos, 0);
}

TEST_F(WindowTest, ResizingSendsWmSizeWithTheClientSize) {
  HWND h = Make();
  ShowWindow(h, SW_SHOW);
  pftest::Pump();
  // Drops the size messages that came from creating and showing the window.
  seen.clear();
  MoveWindow(h, 20, 20, 500, 420, TRUE);
  pftest::Pump();
  auto sizes = Of(WM_SIZE);
  ASSERT_FALSE(sizes.empty());
  RECT r;
  GetClientRect(h, &r);
  // WM_SIZE packs the client width into the low word and the height into the high word. A resize
  // may send several, so the last one is compared.
  EXPECT_EQ(LOWORD(static_cast<std::uint64_t>(sizes.back().lParam)), r.right);
  EXPECT_EQ(HIWORD(static_cast<std::uint64_t>(sizes.back().lParam)), r.bottom);
  EXPECT_EQ(sizes.back().wParam, static_cast<WPARAM>(SIZE_RESTORED));
  EXPECT_EQ(r.right, 492);  // the outer width less the sizing frame (4) on both sides
}

// ---- Status bar -------------------------------------------------------------------

class StatusBarTest : public WindowTest {
 protected:
  void SetUp() override {
    // The class must be registered and the list emptied before any window is made.
    WindowTest::SetUp();
    main = Make();
    // Position and size are all zero because the bar places itself along its parent's bottom edge.
    bar = CreateWindowEx(0, STATUSCLASSNAME, "Vantra / RLa", WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 0, 0, 0, main,
                         reinterpret_cast<HMENU>(501), GetModuleHandle(nullptr), nullptr);
    // TearDown destroys main first, which takes the bar along; the IsWindow check there then skips
    // it.
    made.push_back(bar);
  }
  HWND main = nullptr;
  HWND bar = nullptr;
};

TEST_F(StatusBarTest, DocksAtTheBottomOfTheClientAreaAndStaysThere) {
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(GetDlgCtrlID(bar), 501);
  ShowWindow(main, SW_SHOW);
  pftest::Pump();
  RECT client, barRect, mainRect;
  GetClientRect(main, &client);
  GetWindowRect(bar, &barRect);
  POINT origin{0, 0};
  // The bar's rectangle is in screen coordinates but the client rectangle starts at 0,0, so the
  // client corner is converted before the two are compared.
  ClientToScreen(main, &origin);
  EXPECT_EQ(barRect.left, origin.x);
  EXPECT_EQ(barRect.right - barRect.left, client.right);
  EXPECT_EQ(barRect.bottom, origin.y + client.bottom);
  EXPECT_GT(barRect.bottom - barRect.top, 10);
  EXPECT_LT(barRect.bottom - barRect.top, 60);
  GetWindowRect(main, &mainRect);
  // The recorder answers WM_SIZE with 0 and passes nothing on, so the bar has to follow its parent
  // without help from the procedure.
  MoveWindow(main, mainRect.left, mainRect.top, 640, 480, TRUE);
  pftest::Pump();
  RECT client2, bar2;
  GetClientRect(main, &client2);
  GetWindowRect(bar, &bar2);
  origin = POINT{0, 0};
  ClientToScreen(main, &origin);
  EXPECT_EQ(bar2.right - bar2.left, client2.right);
  EXPECT_EQ(bar2.bottom, origin.y + client2.bottom);
  // The parent's client area still includes the bar, as on Windows: the
  // outer width less the sizing frame (4) on both sides.
  EXPECT_EQ(client2.right, 632);
}

TEST_F(StatusBarTest, PartsAndTexts) {
  // Before any parts are set, the title given at creation is the text of part 0.
  EXPECT_EQ(pftest::StatusText(bar, 0), "Vantra / RLa");
  // Right edges of the parts in client coordinates; -1 stretches the last part to the end of the
  // bar.
  int edges[] = {200, 300, 380, -1};
  EXPECT_TRUE(SendMessage(bar, SB_SETPARTS, 4, reinterpret_cast<LPARAM>(edges)));
  int back[8] = {};
  // The array has room for 8, but the answer is the number of parts there are, 4. Asking with 0
  // and no array gives the count alone.
  EXPECT_EQ(SendMessage(bar, SB_GETPARTS, 8, reinterpret_cast<LPARAM>(back)), 4);
  EXPECT_EQ(back[0], 200);
  EXPECT_EQ(back[3], -1);
  EXPECT_EQ(SendMessage(bar, SB_GETPARTS, 0, 0), 4);
  // wParam holds the part in its low byte and the drawing style above it, so the two are joined
  // with an or.
  EXPECT_TRUE(SendMessage(bar, SB_SETTEXT, 1 | SBT_POPOUT, reinterpret_cast<LPARAM>("Tallessa")));
  EXPECT_TRUE(SendMessage(bar, SB_SETTEXT, 3, reinterpret_cast<LPARAM>("12:00:05")));
  // Four parts are numbered 0 to 3, so 4 is refused.
  EXPECT_FALSE(SendMessage(bar, SB_SETTEXT, 4, reinterpret_cast<LPARAM>("ei osaa")));
  EXPECT_EQ(pftest::StatusText(bar, 1), "Tallessa");
  EXPECT_EQ(pftest::StatusText(bar, 3), "12:00:05");
  EXPECT_EQ(pftest::StatusText(bar, 2), "");
  LRESULT len = SendMessage(bar, SB_GETTEXTLENGTH, 1, 0);
  // The low word is the length, 8 for "Tallessa", and the high word the style the part was set
  // with.
  EXPECT_EQ(LOWORD(static_cast<std::uint64_t>(len)), 8);
  EXPECT_EQ(HIWORD(static_cast<std::uint64_t>(len)), SBT_POPOUT);
  char buffer[32];
  LRESULT got = SendMessage(bar, SB_GETTEXT, 3, reinterpret_cast<LPARAM>(buffer));
  EXPECT_EQ(LOWORD(static_cast<std::uint64_t>(got)), 8);
  EXPECT_STREQ(buffer, "12:00:05");
  // Each call gives the colour it replaces: first the default, then the red set here.
  EXPECT_EQ(SendMessage(bar, SB_SETBKCOLOR, 0, RGB(255, 0, 0)), static_cast<LRESULT>(CLR_DEFAULT));
  EXPECT_EQ(SendMessage(bar, SB_SETBKCOLOR, 0, CLR_DEFAULT), static_cast<LRESULT>(RGB(255, 0, 0)));
  // The window text and the text of part 0 are the same thing, in both directions.
  SetWindowText(bar, "Valmis");
  EXPECT_EQ(pftest::StatusText(bar, 0), "Valmis");
}

TEST_F(StatusBarTest, APictureOfTheWindowIsWritten) {
  int edges[] = {150, -1};
  SendMessage(bar, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(edges));
  SendMessage(bar, SB_SETTEXT, 1, reinterpret_cast<LPARAM>("Muutoksia: 3"));
  ShowWindow(main, SW_SHOW);
  pftest::Pump();
  std::string path = pftest::SavePicture(main, "pf_window_statusbar");
  ASSERT_FALSE(path.empty());
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in.good()) << path;
  char sig[8] = {};
  in.read(sig, 8);
  // A PNG file starts with one byte that is not text, followed by the letters PNG, so the
  // comparison skips the first byte.
  EXPECT_EQ(std::string(sig + 1, 3), "PNG");
}

// ---- String resources --------------------------------------------------------------

TEST(StringTable, LoadStringCopiesCutsAndFails) {
  // Static, so the rows stay valid after the test body has returned.
  static const StringResource rows[] = {
      {1, "Vantra"}, {2, "Ohjelma tulospalveluun"}, {1109, "Kilpailujen tiedostokäsittely"}};
  RegisterStringTable(rows, 3);
  char buffer[64];
  EXPECT_EQ(LoadString(GetModuleHandle(nullptr), 2, buffer, sizeof buffer), 22);
  EXPECT_STREQ(buffer, "Ohjelma tulospalveluun");
  EXPECT_EQ(LoadString(nullptr, 1109, buffer, sizeof buffer), 29);
  EXPECT_STREQ(buffer, "Kilpailujen tiedostokäsittely");
  // Eight bytes take seven characters and the closing zero; the result is the length copied, not
  // the full 22.
  EXPECT_EQ(LoadString(nullptr, 2, buffer, 8), 7);
  EXPECT_STREQ(buffer, "Ohjelma");
  // No row has this id: the result is 0 and the last error is set.
  EXPECT_EQ(LoadString(nullptr, 61451, buffer, sizeof buffer), 0);
  EXPECT_NE(GetLastError(), 0u);
}

// ---- Fault handler -------------------------------------------------------------------

void ReportFault(int sig) {
  char line[32];
  int n = std::snprintf(line, sizeof line, "fault %d\n", sig);
  if (n > 0) (void)!write(2, line, static_cast<std::size_t>(n));
}

TEST(FaultHandler, RunsTheHandlerOnceAndExitsWithTheCode) {
  // This style runs the test program anew for the child process instead of going on from a fork,
  // which matters when other threads may exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The fault happens in a child process. It must exit normally with the code given to
  // InstallFaultHandler, not die of the signal, and its error output must contain the text:
  // SIGSEGV is 11 on Linux.
  EXPECT_EXIT(
      {
        InstallFaultHandler(ReportFault, 7);
        std::raise(SIGSEGV);
      },
      ::testing::ExitedWithCode(7), "fault 11");
  // Another signal with another code shows that both the number reported and the exit code follow
  // what was given: SIGFPE is 8, and the exit code is 9.
  EXPECT_EXIT(
      {
        InstallFaultHandler(ReportFault, 9);
        std::raise(SIGFPE);
      },
      ::testing::ExitedWithCode(9), "fault 8");
}

}  // namespace
