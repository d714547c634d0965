// Window notices of sockets (WSAAsyncSelect): read and close notices posted
// to a window on the UI thread, one read notice until the socket is read,
// re-armed by a read, stopped by events 0 and by closesocket. Peers are
// sockets of the test on 127.0.0.1.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/socket.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "tests/support/odotus.h"
#include "loopback_sockets.h"

namespace {

constexpr UINT kNotice = WM_USER + 1054;

struct Notice {
  SOCKET socket;
  int event;
  int error;
};
std::vector<Notice> notices;
// What the window does with a read notice of readSocket: bytes to read (0: nothing).
int bytesPerRead = 0;
SOCKET readSocket = INVALID_SOCKET;
std::string readSoFar;
// When set, done with the first read notice of readSocket instead of the read.
std::function<void()> firstRead;

LRESULT NoticeWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != kNotice) return DefWindowProc(hwnd, msg, wParam, lParam);
  const auto s = static_cast<SOCKET>(wParam);
  notices.push_back(Notice{s, WSAGETSELECTEVENT(lParam), WSAGETSELECTERROR(lParam)});
  if (WSAGETSELECTEVENT(lParam) == FD_READ && s == readSocket && firstRead) {
    const std::function<void()> once = std::move(firstRead);
    firstRead = nullptr;
    once();
  } else if (WSAGETSELECTEVENT(lParam) == FD_READ && s == readSocket && bytesPerRead > 0) {
    char buffer[64];
    const ssize_t n = ::recv(s, buffer, static_cast<std::size_t>(bytesPerRead), 0);
    if (n > 0) readSoFar.append(buffer, static_cast<std::size_t>(n));
  }
  return 0;
}

int Count(SOCKET s, int event) {
  int n = 0;
  for (const Notice& k : notices)
    if (k.socket == s && k.event == event) ++n;
  return n;
}

// Two connected pairs: `ours` (notices to the window) and `peer`, and a
// second pair whose notice tells that the watcher has looked at every socket
// that had data before it.
class SocketNotice : public ::testing::Test {
 protected:
  void SetUp() override {
    notices.clear();
    bytesPerRead = 0;
    readSoFar.clear();
    firstRead = nullptr;
    static bool registered = false;
    if (!registered) {
      WNDCLASS wc{};
      wc.lpfnWndProc = NoticeWindowProc;
      wc.lpszClassName = "PFTESTSOCKETNOTICE";
      ASSERT_NE(RegisterClass(&wc), 0);
      registered = true;
    }
    window = CreateWindowEx(0, "PFTESTSOCKETNOTICE", "", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr, nullptr,
                            nullptr);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(Pair(&ours, &peer));
    readSocket = ours;
    ASSERT_TRUE(Pair(&witness, &witnessPeer));
  }
  void TearDown() override {
    for (SOCKET* s : {&ours, &peer, &witness, &witnessPeer}) {
      if (*s >= 0) closesocket(*s);
      *s = INVALID_SOCKET;
    }
    pftest::Pump();
    DestroyWindow(window);
    notices.clear();
    bytesPerRead = 0;
    firstRead = nullptr;
  }
  static bool Pair(SOCKET* a, SOCKET* b) {
    int port = 0;
    SOCKET l = Listener(&port);
    if (l < 0) return false;
    *b = Connect(port);
    *a = ::accept(l, nullptr, nullptr);
    ::close(l);
    return *a >= 0 && *b >= 0;
  }
  // Every socket that had data before this call has been looked at once the
  // witness's notice has come.
  bool Witness() {
    const int before = Count(witness, FD_READ);
    char drop[16];
    while (::recv(witness, drop, sizeof drop, MSG_DONTWAIT) > 0) {
    }
    if (WSAAsyncSelect(witness, window, kNotice, FD_READ) != 0) return false;
    if (::send(witnessPeer, "w", 1, 0) != 1) return false;
    return Odota_Ehtoa([&] { return Count(witness, FD_READ) > before; }, 30000);
  }
  void Send(const char* text) { ASSERT_EQ(::send(peer, text, std::strlen(text), 0), static_cast<ssize_t>(std::strlen(text))); }

  HWND window = nullptr;
  SOCKET ours = INVALID_SOCKET, peer = INVALID_SOCKET;
  SOCKET witness = INVALID_SOCKET, witnessPeer = INVALID_SOCKET;
};

TEST(SocketNoticeReply, EventInTheLowWordErrorInTheHigh) {
  EXPECT_EQ(WSAMAKESELECTREPLY(FD_CLOSE, 10054), 0x27460020);
  EXPECT_EQ(WSAGETSELECTEVENT(0x27460020), 32);
  EXPECT_EQ(WSAGETSELECTERROR(0x27460020), 10054);
  EXPECT_EQ(WSAMAKESELECTREPLY(FD_READ, 0), 1);
}

TEST_F(SocketNotice, DataGivesOneReadNoticeUntilTheSocketIsRead) {
  ASSERT_EQ(WSAAsyncSelect(ours, window, kNotice, FD_READ | FD_CLOSE), 0);
  Send("abc");
  ASSERT_TRUE(Odota_Ehtoa([&] { return Count(ours, FD_READ) == 1; }, 30000));
  EXPECT_EQ(notices[0].socket, ours);
  EXPECT_EQ(notices[0].error, 0);
  // Not read: more data brings no second notice.
  Send("def");
  ASSERT_TRUE(Witness());
  EXPECT_EQ(Count(ours, FD_READ), 1);
  EXPECT_EQ(Count(ours, FD_CLOSE), 0);
}

TEST_F(SocketNotice, EachReadArmsTheNextNoticeWhileDataIsLeft) {
  bytesPerRead = 1;
  ASSERT_EQ(WSAAsyncSelect(ours, window, kNotice, FD_READ | FD_CLOSE), 0);
  Send("abc");
  ASSERT_TRUE(Odota_Ehtoa([&] { return readSoFar == "abc"; }, 30000));
  ASSERT_TRUE(Witness());
  EXPECT_EQ(Count(ours, FD_READ), 3);
  // Everything read: the next data is told again.
  Send("d");
  ASSERT_TRUE(Odota_Ehtoa([&] { return readSoFar == "abcd"; }, 30000));
  EXPECT_EQ(Count(ours, FD_READ), 4);
}

TEST_F(SocketNotice, AReadWhileALaterNoticeAwaitsDoesNotSendAThird) {
  bytesPerRead = 1;
  // The first notice's handler asks afresh (a second notice goes for "ab"),
  // then reads "a": that read belongs to the first notice, and the second one
  // is left to read "b". A third notice would find nothing.
  firstRead = [&] {
    ASSERT_EQ(WSAAsyncSelect(ours, window, kNotice, FD_READ | FD_CLOSE), 0);
    // Time for the watcher to send the second notice; a slower one only
    // leaves nothing for the mark of the first to get wrong.
    Sleep(200);
    char c = 0;
    ASSERT_EQ(::recv(ours, &c, 1, 0), 1);
    readSoFar += c;
  };
  ASSERT_EQ(WSAAsyncSelect(ours, window, kNotice, FD_READ | FD_CLOSE), 0);
  Send("ab");
  ASSERT_TRUE(Odota_Ehtoa([&] { return readSoFar == "ab"; }, 30000));
  ASSERT_TRUE(Witness());
  EXPECT_EQ(Count(ours, FD_READ), 2);
  EXPECT_EQ(SocketBytesWaiting(ours), 0);
}

TEST_F(SocketNotice, BytesWaitingAreCountedWithoutReading) {
  EXPECT_EQ(SocketBytesWaiting(ours), 0);
  Send("abcd");
  ASSERT_TRUE(Odota_Ehtoa([&] { return SocketBytesWaiting(ours) == 4; }, 30000));
  char c[4];
  ASSERT_EQ(::recv(ours, c, 3, 0), 3);
  EXPECT_EQ(SocketBytesWaiting(ours), 1);
  EXPECT_EQ(SocketBytesWaiting(INVALID_SOCKET), SOCKET_ERROR);
}

TEST_F(SocketNotice, PeerCloseIsToldOnceAfterItsDataWasRead) {
  bytesPerRead = 1;
  ASSERT_EQ(WSAAsyncSelect(ours, window, kNotice, FD_READ | FD_CLOSE), 0);
  Send("xyz");
  ::shutdown(peer, SHUT_WR);
  ASSERT_TRUE(Odota_Ehtoa([&] { return Count(ours, FD_CLOSE) == 1; }, 30000));
  ASSERT_TRUE(Witness());
  EXPECT_EQ(readSoFar, "xyz");
  std::vector<int> events;
  for (const Notice& k : notices)
    if (k.socket == ours) events.push_back(k.event);
  EXPECT_EQ(events, (std::vector<int>{FD_READ, FD_READ, FD_READ, FD_CLOSE}));
  EXPECT_EQ(notices.back().socket == ours ? notices.back().error : 0, 0);
}

TEST_F(SocketNotice, CloseAloneIsToldWithDataPending) {
  ASSERT_EQ(WSAAsyncSelect(ours, window, kNotice, FD_CLOSE), 0);
  Send("zz");
  ASSERT_TRUE(Witness());
  EXPECT_EQ(Count(ours, FD_READ), 0);
  ::shutdown(peer, SHUT_WR);
  ASSERT_TRUE(Odota_Ehtoa([&] { return Count(ours, FD_CLOSE) == 1; }, 30000));
}

TEST_F(SocketNotice, AskingAgainLooksAtTheSocketAfresh) {
  ASSERT_EQ(WSAAsyncSelect(ours, window, kNotice, FD_READ | FD_CLOSE), 0);
  Send("abc");
  ASSERT_TRUE(Odota_Ehtoa([&] { return Count(ours, FD_READ) == 1; }, 30000));
  ASSERT_EQ(WSAAsyncSelect(ours, window, kNotice, FD_READ | FD_CLOSE), 0);
  ASSERT_TRUE(Odota_Ehtoa([&] { return Count(ours, FD_READ) == 2; }, 30000));
}

TEST_F(SocketNotice, EventsZeroAndClosingStopTheNotices) {
  ASSERT_EQ(WSAAsyncSelect(ours, window, kNotice, FD_READ | FD_CLOSE), 0);
  ASSERT_EQ(WSAAsyncSelect(ours, window, kNotice, 0), 0);
  Send("abc");
  ASSERT_TRUE(Witness());
  EXPECT_EQ(Count(ours, FD_READ), 0);
  const SOCKET closed = witness;
  const int before = Count(closed, FD_READ);

  // A new pair becomes the witness (made first, so that it gets numbers of its own).
  SOCKET next = INVALID_SOCKET, nextPeer = INVALID_SOCKET;
  ASSERT_TRUE(Pair(&next, &nextPeer));
  ASSERT_EQ(WSAAsyncSelect(witness, window, kNotice, FD_READ | FD_CLOSE), 0);
  ASSERT_EQ(::send(witnessPeer, "q", 1, 0), 1);
  ::shutdown(witnessPeer, SHUT_WR);
  ASSERT_EQ(closesocket(witness), 0);
  ::close(witnessPeer);
  witness = next;
  witnessPeer = nextPeer;
  ASSERT_TRUE(Witness());
  EXPECT_EQ(Count(closed, FD_READ), before);
  EXPECT_EQ(Count(closed, FD_CLOSE), 0);
}

TEST_F(SocketNotice, SocketStopsBlockingAndBadArgumentsFail) {
  ASSERT_EQ(WSAAsyncSelect(ours, window, kNotice, FD_READ | FD_CLOSE), 0);
  char c;
  EXPECT_EQ(::recv(ours, &c, 1, 0), -1);
  EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
  EXPECT_EQ(WSAAsyncSelect(INVALID_SOCKET, window, kNotice, FD_READ), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
  EXPECT_EQ(WSAAsyncSelect(ours, nullptr, kNotice, FD_READ), SOCKET_ERROR);
}

TEST_F(SocketNotice, AnotherThreadMayAskTheNoticesOfTheWindow) {
  int result = -2;
  std::thread other([&] { result = WSAAsyncSelect(ours, window, kNotice, FD_READ | FD_CLOSE); });
  other.join();
  ASSERT_EQ(result, 0);
  Send("t");
  ASSERT_TRUE(Odota_Ehtoa([&] { return Count(ours, FD_READ) == 1; }, 30000));
}

}  // namespace

// The watcher may wake for a socket by a wait it set up before the socket was
// asked for other events; what it finds then is no reason to stop watching the
// socket, or the close that follows is never told.
TEST_F(SocketNotice, CloseIsToldAfterTheEventsChangedUnderAWait) {
  for (int kerta = 0; kerta < 100; ++kerta) {
    SOCKET a = INVALID_SOCKET, b = INVALID_SOCKET;
    ASSERT_TRUE(Pair(&a, &b));
    ASSERT_EQ(WSAAsyncSelect(a, window, kNotice, FD_READ), 0);
    ASSERT_TRUE(Witness());  // the watcher now waits for data on `a`
    ASSERT_EQ(WSAAsyncSelect(a, window, kNotice, FD_CLOSE), 0);
    ASSERT_EQ(::send(b, "d", 1, 0), 1);
    ASSERT_TRUE(Witness());
    ::shutdown(b, SHUT_WR);
    ASSERT_TRUE(Odota_Ehtoa([&] { return Count(a, FD_CLOSE) == 1; }, 30000)) << "round " << kerta;
    closesocket(a);
    closesocket(b);
    notices.clear();
  }
}
