// Sockets: an event bound to a socket and the wait on {shutdown event,
// socket event} that the device readers use; the network events it reports;
// closing with a drain; UDP with broadcast and a listening socket. Peers are
// sockets of the test on 127.0.0.1.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <cstring>
#include <string>
#include <thread>

#include "platform/socket.h"
#include "platform/system.h"
#include "tests/support/odotus.h"
#include "loopback_sockets.h"

namespace {

// Long enough never to be reached by a working wait; only guards against hanging.
constexpr DWORD kGenerous = 30000;

// Until another thread is blocked in a socket wait (bounded: a broken wait
// must not hang the test program).
bool UntilSomeoneWaits() {
  return Odota_Ehtoa([] { return SocketWaiters() != 0; }, 30000, [] {});
}

// Until the flag is set (bounded as above).
bool Until(const std::atomic<bool>& flag) {
  return Odota_Ehtoa([&flag] { return flag.load(); }, 30000, [] {});
}

// A connected TCP pair: `ours` is the program's side with the shutdown event
// and the socket event bound to it; `peer` is the device.
class SocketWait : public ::testing::Test {
 protected:
  void SetUp() override {
    int port = 0;
    SOCKET listener = Listener(&port);
    ASSERT_NE(listener, INVALID_SOCKET);
    ours = Connect(port);
    peer = ::accept(listener, nullptr, nullptr);
    ::close(listener);
    ASSERT_NE(ours, INVALID_SOCKET);
    ASSERT_NE(peer, INVALID_SOCKET);
    events[0] = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    events[1] = WSACreateEvent();
    ASSERT_NE(events[0], nullptr);
    ASSERT_NE(events[1], nullptr);
    ASSERT_EQ(WSAEventSelect(ours, events[1], FD_READ | FD_CLOSE), 0);
  }
  void TearDown() override {
    if (events[1]) WSACloseEvent(events[1]);
    if (events[0]) CloseHandle(events[0]);
    if (ours >= 0) ::close(ours);
    if (peer >= 0) ::close(peer);
  }
  DWORD Wait(DWORD ms) { return WaitForMultipleObjects(2, events, FALSE, ms); }
  // Another thread waits without a time limit; `cause` runs once it is blocked.
  // The wait must end by itself: else `release` ends it and the test fails.
  DWORD WaitWoken(const std::function<void()>& cause, const std::function<void()>& release) {
    std::atomic<bool> done{false};
    DWORD result = WAIT_FAILED;
    std::thread waiter([&] {
      result = Wait(INFINITE);
      done = true;
    });
    EXPECT_TRUE(UntilSomeoneWaits());
    cause();
    const bool woken = Until(done);
    EXPECT_TRUE(woken) << "the wait did not end";
    if (!woken) release();
    waiter.join();
    return result;
  }
  WSANETWORKEVENTS Enumerate() {
    WSANETWORKEVENTS e{};
    e.lNetworkEvents = -1;
    EXPECT_EQ(WSAEnumNetworkEvents(ours, events[1], &e), 0);
    return e;
  }
  void PeerSends(const std::string& bytes) {
    ASSERT_EQ(::send(peer, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
  }

  SOCKET ours = INVALID_SOCKET;
  SOCKET peer = INVALID_SOCKET;
  HANDLE events[2] = {};
};

TEST_F(SocketWait, DataWakesTheWait) {
  EXPECT_EQ(Wait(0), WAIT_TIMEOUT);
  EXPECT_EQ(WaitWoken([this] { PeerSends("12:00:01.23"); }, [this] { SetEvent(events[0]); }), WAIT_OBJECT_0 + 1);
  const WSANETWORKEVENTS e = Enumerate();
  EXPECT_EQ(e.lNetworkEvents, FD_READ);
  EXPECT_EQ(e.iErrorCode[FD_READ_BIT], 0);
  char bytes[64] = {};
  ASSERT_EQ(::recv(ours, bytes, sizeof bytes, 0), 11);
  EXPECT_STREQ(bytes, "12:00:01.23");
  // All read: the event is quiet again, and the socket no longer blocks.
  EXPECT_EQ(Wait(0), WAIT_TIMEOUT);
  EXPECT_EQ(::recv(ours, bytes, sizeof bytes, 0), -1);
  EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
}

TEST_F(SocketWait, PeersCloseWakesTheWait) {
  const auto close = [this] {
    ::close(peer);
    peer = INVALID_SOCKET;
  };
  EXPECT_EQ(WaitWoken(close, [this] { SetEvent(events[0]); }), WAIT_OBJECT_0 + 1);
  const WSANETWORKEVENTS e = Enumerate();
  EXPECT_EQ(e.lNetworkEvents, FD_CLOSE);
  EXPECT_EQ(e.iErrorCode[FD_CLOSE_BIT], 0);
}

TEST_F(SocketWait, ShutdownEventWakesTheWait) {
  EXPECT_EQ(WaitWoken([this] { SetEvent(events[0]); }, [this] { PeerSends("x"); }), WAIT_OBJECT_0);
  // A manual-reset event stays set; the socket has nothing.
  EXPECT_EQ(Wait(0), WAIT_OBJECT_0);
  EXPECT_EQ(Enumerate().lNetworkEvents, 0);
}

std::atomic<bool> threadMayEnd{false};

TEST_F(SocketWait, ThreadsEndWakesAWaitOnItAndASocket) {
  threadMayEnd = false;
  HANDLE both[2] = {events[1], nullptr};
  both[1] = CreateThread(
      nullptr, 0,
      [](void*) -> DWORD {
        while (!threadMayEnd) std::this_thread::yield();
        return 5;
      },
      nullptr, 0, nullptr);
  ASSERT_NE(both[1], nullptr);
  std::atomic<bool> done{false};
  DWORD result = WAIT_FAILED;
  std::thread waiter([&] {
    result = WaitForMultipleObjects(2, both, FALSE, INFINITE);
    done = true;
  });
  EXPECT_TRUE(UntilSomeoneWaits());
  threadMayEnd = true;
  const bool woken = Until(done);
  EXPECT_TRUE(woken) << "the wait did not end";
  if (!woken) PeerSends("x");
  waiter.join();
  EXPECT_EQ(result, WAIT_OBJECT_0 + 1);
  DWORD code = 0;
  EXPECT_EQ(GetExitCodeThread(both[1], &code), TRUE);
  EXPECT_EQ(code, 5u);
  CloseHandle(both[1]);
}

TEST_F(SocketWait, DataAndCloseTogetherAreBothReported) {
  PeerSends("last line\r\n");
  ::close(peer);
  peer = INVALID_SOCKET;
  EXPECT_EQ(Wait(kGenerous), WAIT_OBJECT_0 + 1);
  const WSANETWORKEVENTS e = Enumerate();
  EXPECT_EQ(e.lNetworkEvents, FD_READ | FD_CLOSE);
  EXPECT_EQ(e.iErrorCode[FD_CLOSE_BIT], 0);
  char bytes[64] = {};
  ASSERT_EQ(::recv(ours, bytes, sizeof bytes, 0), 11);
  EXPECT_STREQ(bytes, "last line\r\n");
  EXPECT_EQ(::recv(ours, bytes, sizeof bytes, 0), 0);
  EXPECT_EQ(Enumerate().lNetworkEvents, FD_CLOSE);
}

TEST_F(SocketWait, ResetGivesCloseWithItsError) {
  linger hard{1, 0};
  ASSERT_EQ(::setsockopt(peer, SOL_SOCKET, SO_LINGER, &hard, sizeof hard), 0);
  ::close(peer);
  peer = INVALID_SOCKET;
  EXPECT_EQ(Wait(kGenerous), WAIT_OBJECT_0 + 1);
  const WSANETWORKEVENTS e = Enumerate();
  EXPECT_EQ(e.lNetworkEvents, FD_CLOSE);
  EXPECT_EQ(e.iErrorCode[FD_CLOSE_BIT], WSAECONNRESET);
}

TEST_F(SocketWait, EnumeratingAnotherSocketOrAPlainEventFails) {
  WSANETWORKEVENTS e{};
  EXPECT_EQ(WSAEnumNetworkEvents(peer, events[1], &e), SOCKET_ERROR);
  EXPECT_EQ(WSAEnumNetworkEvents(ours, reinterpret_cast<HANDLE>(0x5), &e), SOCKET_ERROR);
  EXPECT_EQ(WSAEventSelect(INVALID_SOCKET, events[1], FD_READ), SOCKET_ERROR);
  EXPECT_EQ(WSAEventSelect(ours, reinterpret_cast<HANDLE>(0x5), FD_READ), SOCKET_ERROR);
}

TEST_F(SocketWait, ClosingDrainsSoThePeerSeesAnOrderlyEnd) {
  // Unread bytes on our side: a plain close would reset the connection.
  PeerSends(std::string(3000, 'x'));
  ASSERT_EQ(Wait(kGenerous), WAIT_OBJECT_0 + 1);
  ASSERT_EQ(closesocket(ours), 0);
  const SOCKET closed = ours;
  ours = INVALID_SOCKET;
  pollfd p{peer, POLLIN, 0};
  ASSERT_EQ(::poll(&p, 1, static_cast<int>(kGenerous)), 1);
  char byte;
  EXPECT_EQ(::recv(peer, &byte, 1, 0), 0) << std::strerror(errno);
  // No reset came: the peer's socket has no error and still takes a send.
  int error = -1;
  socklen_t size = sizeof error;
  ASSERT_EQ(::getsockopt(peer, SOL_SOCKET, SO_ERROR, &error, &size), 0);
  EXPECT_EQ(error, 0) << std::strerror(error);
  EXPECT_EQ(::send(peer, "x", 1, MSG_NOSIGNAL), 1) << std::strerror(errno);
  // The event is no longer bound: nothing wakes it, and it cannot be enumerated.
  EXPECT_EQ(Wait(0), WAIT_TIMEOUT);
  WSANETWORKEVENTS e{};
  EXPECT_EQ(WSAEnumNetworkEvents(closed, events[1], &e), SOCKET_ERROR);
}

TEST(Sockets, ListeningSocketReportsAConnectionToAccept) {
  int port = 0;
  SOCKET listener = Listener(&port);
  ASSERT_NE(listener, INVALID_SOCKET);
  HANDLE event = WSACreateEvent();
  ASSERT_NE(event, nullptr);
  ASSERT_EQ(WSAEventSelect(listener, event, FD_ACCEPT | FD_CLOSE), 0);
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
  SOCKET reader = Connect(port);
  ASSERT_NE(reader, INVALID_SOCKET);
  EXPECT_EQ(WaitForSingleObject(event, kGenerous), WAIT_OBJECT_0);
  WSANETWORKEVENTS e{};
  ASSERT_EQ(WSAEnumNetworkEvents(listener, event, &e), 0);
  EXPECT_EQ(e.lNetworkEvents, FD_ACCEPT);
  SOCKET accepted = ::accept(listener, nullptr, nullptr);
  EXPECT_NE(accepted, INVALID_SOCKET);
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
  EXPECT_EQ(closesocket(accepted), 0);
  EXPECT_EQ(closesocket(reader), 0);
  EXPECT_EQ(closesocket(listener), 0);
  EXPECT_EQ(WSACloseEvent(event), TRUE);
  EXPECT_EQ(WSACloseEvent(event), FALSE);
}

TEST(Sockets, BroadcastUdpBoundToAnyAddressGetsADatagram) {
  addrinfo hints{};
  hints.ai_flags = AI_PASSIVE;
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  ASSERT_EQ(getaddrinfo(nullptr, "0", &hints, &found), 0);
  SOCKET s = ::socket(found->ai_family, found->ai_socktype, found->ai_protocol);
  ASSERT_NE(s, INVALID_SOCKET);
  const int on = 1;
  EXPECT_EQ(::setsockopt(s, SOL_SOCKET, SO_BROADCAST, &on, sizeof on), 0);
  EXPECT_EQ(::bind(s, found->ai_addr, found->ai_addrlen), 0);
  freeaddrinfo(found);
  sockaddr_in own{};
  socklen_t size = sizeof own;
  ASSERT_EQ(::getsockname(s, reinterpret_cast<sockaddr*>(&own), &size), 0);
  EXPECT_EQ(own.sin_addr.s_addr, htonl(INADDR_ANY));

  HANDLE events[2] = {CreateEvent(nullptr, TRUE, FALSE, nullptr), WSACreateEvent()};
  ASSERT_EQ(WSAEventSelect(s, events[1], FD_READ | FD_CLOSE), 0);
  EXPECT_EQ(WaitForMultipleObjects(2, events, FALSE, 0), WAIT_TIMEOUT);
  SOCKET sender = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  to.sin_port = own.sin_port;
  ASSERT_EQ(::sendto(sender, "CT01_33", 7, 0, reinterpret_cast<sockaddr*>(&to), sizeof to), 7);
  EXPECT_EQ(WaitForMultipleObjects(2, events, FALSE, kGenerous), WAIT_OBJECT_0 + 1);
  WSANETWORKEVENTS e{};
  ASSERT_EQ(WSAEnumNetworkEvents(s, events[1], &e), 0);
  EXPECT_EQ(e.lNetworkEvents, FD_READ);
  char bytes[16] = {};
  EXPECT_EQ(::recv(s, bytes, sizeof bytes, 0), 7);
  EXPECT_STREQ(bytes, "CT01_33");
  EXPECT_EQ(WaitForMultipleObjects(2, events, FALSE, 0), WAIT_TIMEOUT);
  ::close(sender);
  EXPECT_EQ(closesocket(s), 0);
  WSACloseEvent(events[1]);
  CloseHandle(events[0]);
}

}  // namespace
