// Joysticks read from Linux joystick devices; the devices here are FIFOs fed
// with the driver's event records.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/joystick.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/joystick.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "temp_folder.h"

namespace {

constexpr UINT GAVE_UP = WM_APP + 99;

LRESULT PlainProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) { return DefWindowProc(h, msg, wParam, lParam); }

HWND MakeWindow() {
  static const bool registered = [] {
    WNDCLASSEX wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = PlainProc;
    wc.hInstance = GetModuleHandle(nullptr);
    wc.lpszClassName = "PfJoystickTarget";
    return RegisterClassEx(&wc) != 0;
  }();
  if (!registered) return nullptr;
  return CreateWindowEx(0, "PfJoystickTarget", "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                        GetModuleHandle(nullptr), nullptr);
}

std::string Record(std::uint8_t type, std::uint8_t number, std::int16_t value) {
  js_event e{};
  e.time = 1000;
  e.value = value;
  e.type = type;
  e.number = number;
  return std::string(reinterpret_cast<const char*>(&e), sizeof e);
}
std::string Press(std::uint8_t button) { return Record(JS_EVENT_BUTTON, button, 1); }
std::string Let_Go(std::uint8_t button) { return Record(JS_EVENT_BUTTON, button, 0); }

bool WriteAll(int fd, const std::string& bytes) {
  return write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

struct Button {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const Button&) const = default;
};

class JoystickTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_TRUE(SetJoystickPath(JOYSTICKID1, (folder_ + "/js0").c_str()));
    ASSERT_TRUE(SetJoystickPath(JOYSTICKID2, (folder_ + "/js1").c_str()));
    window_ = MakeWindow();
    ASSERT_TRUE(IsWindow(window_));
  }
  void TearDown() override {
    joyReleaseCapture(JOYSTICKID1);
    joyReleaseCapture(JOYSTICKID2);
    for (int fd : writers_) close(fd);
    SetJoystickPath(JOYSTICKID1, nullptr);
    SetJoystickPath(JOYSTICKID2, nullptr);
    if (IsWindow(window_)) DestroyWindow(window_);
    pftest::Pump();
    TempFolderTest::TearDown();
  }

  std::string Fifo(UINT id) {
    const std::string path = folder_ + (id == JOYSTICKID1 ? "/js0" : "/js1");
    EXPECT_EQ(mkfifo(path.c_str(), 0600), 0) << std::strerror(errno);
    return path;
  }
  // The writing end; it opens at once while the reader has its end open.
  int Writer(const std::string& path) {
    const int fd = open(path.c_str(), O_WRONLY);
    if (fd >= 0) writers_.push_back(fd);
    return fd;
  }
  // The writing end of a FIFO that nobody reads yet: it opens when a reader
  // comes. A guard lets it through after a long while (and the test fails),
  // so that a reader that never comes does not hang the test.
  int WriterOnceRead(const std::string& path) {
    std::mutex mutex;
    std::condition_variable changed;
    bool opened = false;
    int fd = -1;
    std::thread opener([&] {
      const int f = open(path.c_str(), O_WRONLY);
      std::lock_guard<std::mutex> lock(mutex);
      fd = f;
      opened = true;
      changed.notify_one();
    });
    bool in_time = false;
    {
      std::unique_lock<std::mutex> lock(mutex);
      in_time = changed.wait_for(lock, std::chrono::seconds(20), [&] { return opened; });
    }
    int own_reader = -1;
    if (!in_time) own_reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    opener.join();
    if (own_reader >= 0) close(own_reader);
    if (!in_time) {
      if (fd >= 0) close(fd);
      ADD_FAILURE() << "nobody opened " << path << " for reading";
      return -1;
    }
    if (fd >= 0) writers_.push_back(fd);
    return fd;
  }
  void CloseWriter(int fd) {
    std::erase(writers_, fd);
    close(fd);
  }

  // The next button message of the window. A guard posts GAVE_UP if none
  // comes for a long while, so a broken reader fails the test instead of
  // hanging it; it is no timing check.
  Button Next() {
    std::mutex mutex;
    std::condition_variable changed;
    bool done = false;
    HWND target = window_;
    std::thread guard([&] {
      std::unique_lock<std::mutex> lock(mutex);
      if (!changed.wait_for(lock, std::chrono::seconds(20), [&] { return done; }))
        PostMessage(target, GAVE_UP, 0, 0);
    });
    MSG m{};
    while (GetMessage(&m, window_, 0, 0)) {
      if (m.message == MM_JOY1BUTTONDOWN || m.message == MM_JOY2BUTTONDOWN || m.message == GAVE_UP) break;
      DispatchMessage(&m);
    }
    {
      std::lock_guard<std::mutex> lock(mutex);
      done = true;
    }
    changed.notify_one();
    guard.join();
    return {m.message, m.wParam, m.lParam};
  }

  HWND window_ = nullptr;
  std::vector<int> writers_;
};

TEST_F(JoystickTest, PathsByDefaultAndSet) {
  EXPECT_TRUE(SetJoystickPath(JOYSTICKID1, nullptr));
  EXPECT_TRUE(SetJoystickPath(JOYSTICKID2, ""));
  EXPECT_EQ(JoystickPath(JOYSTICKID1), "/dev/input/js0");
  EXPECT_EQ(JoystickPath(JOYSTICKID2), "/dev/input/js1");
  EXPECT_TRUE(SetJoystickPath(JOYSTICKID2, "/tmp/x/js9"));
  EXPECT_EQ(JoystickPath(JOYSTICKID2), "/tmp/x/js9");
  EXPECT_EQ(JoystickPath(JOYSTICKID1), "/dev/input/js0");
  EXPECT_FALSE(SetJoystickPath(2, "/tmp/x"));
  EXPECT_EQ(JoystickPath(2), "");
}

TEST_F(JoystickTest, WithoutDevicesNoJoystickIsThere) {
  EXPECT_EQ(joyGetNumDevs(), 0u);
  JOYINFOEX info{};
  info.dwSize = sizeof info;
  info.dwFlags = JOY_RETURNALL;
  EXPECT_EQ(joyGetPosEx(JOYSTICKID1, &info), JOYERR_UNPLUGGED);
  JOYCAPS caps{};
  EXPECT_EQ(joyGetDevCaps(JOYSTICKID2, &caps, sizeof caps), JOYERR_UNPLUGGED);
  EXPECT_EQ(joySetCapture(window_, JOYSTICKID1, 50, TRUE), JOYERR_UNPLUGGED);
  EXPECT_EQ(joyReleaseCapture(JOYSTICKID1), JOYERR_NOERROR);
  EXPECT_EQ(joyConfigChanged(0), JOYERR_NOERROR);
}

TEST_F(JoystickTest, WrongIdsAndWindowsAreRefused) {
  Fifo(JOYSTICKID1);
  JOYINFOEX info{};
  JOYCAPS caps{};
  EXPECT_EQ(joySetCapture(window_, 2, 50, TRUE), JOYERR_PARMS);
  EXPECT_EQ(joySetCapture(nullptr, JOYSTICKID1, 50, TRUE), JOYERR_PARMS);
  EXPECT_EQ(joyGetPosEx(2, &info), JOYERR_PARMS);
  EXPECT_EQ(joyGetPosEx(JOYSTICKID1, nullptr), JOYERR_PARMS);
  EXPECT_EQ(joyGetDevCaps(2, &caps, sizeof caps), JOYERR_PARMS);
  EXPECT_EQ(joyGetDevCaps(JOYSTICKID1, &caps, sizeof caps - 1), JOYERR_PARMS);
  EXPECT_EQ(joyReleaseCapture(2), JOYERR_PARMS);
}

TEST_F(JoystickTest, DevicesThatExistAreCounted) {
  Fifo(JOYSTICKID2);
  EXPECT_EQ(joyGetNumDevs(), 1u);
  JOYINFOEX info{};
  EXPECT_EQ(joyGetPosEx(JOYSTICKID1, &info), JOYERR_UNPLUGGED);
  EXPECT_EQ(joyGetPosEx(JOYSTICKID2, &info), JOYERR_NOERROR);
  Fifo(JOYSTICKID1);
  EXPECT_EQ(joyGetNumDevs(), 2u);
}

TEST_F(JoystickTest, CapabilitiesOfADeviceWithoutDriverNameItsFile) {
  Fifo(JOYSTICKID1);
  JOYCAPS caps{};
  std::memset(&caps, 0x55, sizeof caps);
  ASSERT_EQ(joyGetDevCaps(JOYSTICKID1, &caps, sizeof caps), JOYERR_NOERROR);
  EXPECT_STREQ(caps.szPname, "js0");
  EXPECT_EQ(caps.wNumButtons, 0u);
  EXPECT_EQ(caps.wNumAxes, 0u);
  EXPECT_EQ(caps.wPeriodMin, 10u);
  EXPECT_EQ(caps.wPeriodMax, 1000u);
}

// The driver's opening report, axes, releases and buttons past the fourth
// post nothing; each press of buttons 1..4 posts its change flag with the
// buttons down and the stick's position.
TEST_F(JoystickTest, PressesArePostedWithTheButtonsDown) {
  const std::string path = Fifo(JOYSTICKID1);
  ASSERT_EQ(joySetCapture(window_, JOYSTICKID1, 50, TRUE), JOYERR_NOERROR);
  const int w = Writer(path);
  ASSERT_GE(w, 0);
  ASSERT_TRUE(WriteAll(w, Record(JS_EVENT_BUTTON | JS_EVENT_INIT, 0, 1) + Record(JS_EVENT_AXIS | JS_EVENT_INIT, 1, -32767) +
                              Press(1)));
  EXPECT_EQ(Next(), (Button{MM_JOY1BUTTONDOWN, 0x203, MAKELPARAM(0x7FFF, 0)}));

  ASSERT_TRUE(WriteAll(w, Let_Go(0) + Record(JS_EVENT_AXIS, 0, 32767) + Press(4)));
  // A record split between two writes is put back together.
  const std::string press4 = Press(3);
  ASSERT_TRUE(WriteAll(w, press4.substr(0, 5)));
  ASSERT_TRUE(WriteAll(w, press4.substr(5)));
  EXPECT_EQ(Next(), (Button{MM_JOY1BUTTONDOWN, 0x80A, MAKELPARAM(0xFFFE, 0)}));

  JOYINFOEX info{};
  info.dwSize = sizeof info;
  info.dwFlags = JOY_RETURNBUTTONS;
  ASSERT_EQ(joyGetPosEx(JOYSTICKID1, &info), JOYERR_NOERROR);
  EXPECT_EQ(info.dwButtons, 0xAu);
  EXPECT_EQ(info.dwButtonNumber, 2u);
  EXPECT_EQ(info.dwSize, sizeof info);
}

TEST_F(JoystickTest, TheSecondJoystickPostsItsOwnMessage) {
  const std::string path = Fifo(JOYSTICKID2);
  ASSERT_EQ(joySetCapture(window_, JOYSTICKID2, 50, TRUE), JOYERR_NOERROR);
  const int w = Writer(path);
  ASSERT_GE(w, 0);
  ASSERT_TRUE(WriteAll(w, Press(0)));
  EXPECT_EQ(Next(), (Button{MM_JOY2BUTTONDOWN, 0x101, MAKELPARAM(0x7FFF, 0x7FFF)}));
}

// Releasing waits for the reader: its end of the device is closed when the
// call returns (a FIFO then has no reader left to open towards).
TEST_F(JoystickTest, ReleaseEndsTheReaderAndAllowsANewCapture) {
  const std::string path = Fifo(JOYSTICKID1);
  ASSERT_EQ(joySetCapture(window_, JOYSTICKID1, 50, TRUE), JOYERR_NOERROR);
  EXPECT_EQ(joySetCapture(window_, JOYSTICKID1, 50, TRUE), JOYERR_NOCANDO);
  const int w = Writer(path);
  ASSERT_GE(w, 0);
  ASSERT_TRUE(WriteAll(w, Press(2)));
  EXPECT_EQ(Next().wParam, 0x404u);

  ASSERT_EQ(joyReleaseCapture(JOYSTICKID1), JOYERR_NOERROR);
  errno = 0;
  EXPECT_EQ(open(path.c_str(), O_WRONLY | O_NONBLOCK), -1);
  EXPECT_EQ(errno, ENXIO);
  JOYINFOEX info{};
  ASSERT_EQ(joyGetPosEx(JOYSTICKID1, &info), JOYERR_NOERROR);
  EXPECT_EQ(info.dwButtons, 0u);

  ASSERT_EQ(joySetCapture(window_, JOYSTICKID1, 50, TRUE), JOYERR_NOERROR);
  CloseWriter(w);
  const int again = Writer(path);
  ASSERT_GE(again, 0);
  ASSERT_TRUE(WriteAll(again, Press(0)));
  EXPECT_EQ(Next().wParam, 0x101u);
}

// The device path is a link here: when the first device's writer goes away
// the reader opens the path again and so finds the second device, whose
// writer can open only once somebody reads it.
TEST_F(JoystickTest, ADeviceThatGoesAwayIsOpenedAgain) {
  const std::string first = folder_ + "/first";
  const std::string second = folder_ + "/second";
  const std::string link = folder_ + "/js0";
  ASSERT_EQ(mkfifo(first.c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(second.c_str(), 0600), 0);
  ASSERT_EQ(symlink(first.c_str(), link.c_str()), 0);
  ASSERT_EQ(joySetCapture(window_, JOYSTICKID1, 50, TRUE), JOYERR_NOERROR);
  const int w1 = Writer(first);
  ASSERT_GE(w1, 0);
  ASSERT_TRUE(WriteAll(w1, Press(1)));
  EXPECT_EQ(Next().wParam, 0x202u);

  ASSERT_EQ(symlink(second.c_str(), (link + ".new").c_str()), 0);
  ASSERT_EQ(rename((link + ".new").c_str(), link.c_str()), 0);
  CloseWriter(w1);
  const int w2 = WriterOnceRead(second);
  ASSERT_GE(w2, 0);
  ASSERT_TRUE(WriteAll(w2, Let_Go(1) + Press(0)));
  EXPECT_EQ(Next().wParam, 0x101u);
}

}  // namespace
