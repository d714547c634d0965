// Serial ports on a pseudo-terminal: line settings, read time-outs, modem
// lines and purging through the COM port functions.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/comm.h"
#include "platform/serial.h"
#include "platform/system.h"
#include "tests/support/odotus.h"

namespace {

constexpr int COM = 5;

class CommTest : public ::testing::Test {
 protected:
  void SetUp() override {
    device_ = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(device_, 0);
    ASSERT_EQ(grantpt(device_), 0);
    ASSERT_EQ(unlockpt(device_), 0);
    termios t{};
    ASSERT_EQ(tcgetattr(device_, &t), 0);
    cfmakeraw(&t);
    ASSERT_EQ(tcsetattr(device_, TCSANOW, &t), 0);
    path_ = ptsname(device_);
    // Our own look at the program side, as another opener would have it.
    side_ = open(path_.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(side_, 0);
    ASSERT_TRUE(SetSerialPortPath(COM, path_.c_str()));
    port_ = CreateFile("COM5", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(port_, INVALID_HANDLE_VALUE);
  }
  void TearDown() override {
    if (port_ != INVALID_HANDLE_VALUE) CloseHandle(port_);
    SetSerialPortPath(COM, nullptr);
    if (side_ >= 0) close(side_);
    if (device_ >= 0) close(device_);
  }

  // 9600 8N1, raw: what every read test starts from.
  void Raw() {
    DCB dcb{};
    ASSERT_TRUE(GetCommState(port_, &dcb));
    dcb.BaudRate = 9600;
    dcb.ByteSize = 8;
    dcb.Parity = NOPARITY;
    dcb.StopBits = ONESTOPBIT;
    ASSERT_TRUE(SetCommState(port_, &dcb));
  }
  void Timeouts(DWORD interval, DWORD perByte, DWORD constant) {
    COMMTIMEOUTS t{interval, perByte, constant, 0, 0};
    ASSERT_TRUE(SetCommTimeouts(port_, &t));
  }
  void Send(const std::string& bytes) {
    ASSERT_EQ(write(device_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  int Waiting() {
    int n = -1;
    ioctl(side_, FIONREAD, &n);
    return n;
  }
  // Waits until the program side's input queue holds n bytes (a handshake
  // with the kernel; the bound only guards against a hang).
  bool QueueHolds(int n) {
    return Odota_Ehtoa([this, n] { return Waiting() == n; }, 10000, [] {});
  }

  struct Read {
    BOOL ok;
    DWORD error;
    std::string bytes;
  };
  // One ReadFile of count bytes on another thread. A read that has not ended
  // after a long while is fed bytes until it ends, so a wrong wait fails the
  // test instead of hanging it.
  Read ReadOnce(DWORD count, std::promise<void>* started = nullptr) {
    auto reading = std::async(std::launch::async, [this, count, started] {
      std::string buffer(count, '\0');
      DWORD got = 12345;
      if (started) started->set_value();
      const BOOL ok = ReadFile(port_, buffer.data(), count, &got, nullptr);
      const DWORD error = ok ? 0 : GetLastError();
      buffer.resize(got <= count ? got : 0);
      return Read{ok, error, buffer};
    });
    if (reading.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
      ADD_FAILURE() << "ReadFile did not end";
      while (reading.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) Send(std::string(4096, 'x'));
    }
    return reading.get();
  }

  int device_ = -1;
  int side_ = -1;
  std::string path_;
  HANDLE port_ = INVALID_HANDLE_VALUE;
};

TEST_F(CommTest, LineSettingsReachTheTerminal) {
  struct Case {
    DWORD baud;
    BYTE bits;
    BYTE parity;
    BYTE stop;
    speed_t speed;
    tcflag_t flags;  // of CSTOPB | PARODD | CMSPAR as the terminal keeps them
  } cases[] = {
      {9600, 8, NOPARITY, ONESTOPBIT, B9600, 0},
      {2400, 7, EVENPARITY, TWOSTOPBITS, B2400, CSTOPB},
      {19200, 7, ODDPARITY, ONESTOPBIT, B19200, PARODD},
      {115200, 8, MARKPARITY, ONESTOPBIT, B115200, PARODD | CMSPAR},
      {1200, 8, SPACEPARITY, TWOSTOPBITS, B1200, CMSPAR | CSTOPB},
      {300, 5, NOPARITY, ONE5STOPBITS, B300, CSTOPB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.baud);
    DCB dcb{};
    ASSERT_TRUE(GetCommState(port_, &dcb));
    dcb.BaudRate = c.baud;
    dcb.ByteSize = c.bits;
    dcb.Parity = c.parity;
    dcb.StopBits = c.stop;
    ASSERT_TRUE(SetCommState(port_, &dcb)) << GetLastError();

    termios t{};
    ASSERT_EQ(tcgetattr(side_, &t), 0);
    EXPECT_EQ(cfgetospeed(&t), c.speed);
    EXPECT_EQ(cfgetispeed(&t), c.speed);
    EXPECT_EQ(t.c_cflag & (CSTOPB | PARODD | CMSPAR), c.flags);
    EXPECT_EQ(t.c_cflag & (CLOCAL | CREAD), CLOCAL | CREAD);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    EXPECT_EQ(t.c_iflag & (ICRNL | IXON), 0u);

    // The terminal has no bits on a wire: the frame asked for is what is told back.
    DCB back{};
    ASSERT_TRUE(GetCommState(port_, &back));
    EXPECT_EQ(back.BaudRate, c.baud);
    EXPECT_EQ(back.ByteSize, c.bits);
    EXPECT_EQ(back.Parity, c.parity);
    EXPECT_EQ(back.StopBits, c.stop);
  }
}

// The terminal stays at 8 bits without parity; a frame of 7 bits with parity
// at the speed it already has changes nothing else there, and is taken all the
// same, also on a handle opened again.
TEST_F(CommTest, SevenBitsWithParityAtTheSameSpeedAreTaken) {
  Raw();
  DCB dcb{};
  ASSERT_TRUE(GetCommState(port_, &dcb));
  dcb.ByteSize = 7;
  dcb.Parity = EVENPARITY;
  ASSERT_TRUE(SetCommState(port_, &dcb)) << GetLastError();
  DCB back{};
  ASSERT_TRUE(GetCommState(port_, &back));
  EXPECT_EQ(back.BaudRate, 9600u);
  EXPECT_EQ(back.ByteSize, 7);
  EXPECT_EQ(back.Parity, EVENPARITY);

  CloseHandle(port_);
  port_ = CreateFile("COM5", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(port_, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(GetCommState(port_, &dcb));
  EXPECT_EQ(dcb.ByteSize, 8);
  dcb.ByteSize = 7;
  dcb.Parity = ODDPARITY;
  dcb.StopBits = ONESTOPBIT;
  ASSERT_TRUE(SetCommState(port_, &dcb)) << GetLastError();
  ASSERT_TRUE(GetCommState(port_, &back));
  EXPECT_EQ(back.ByteSize, 7);
  EXPECT_EQ(back.Parity, ODDPARITY);
  termios t{};
  ASSERT_EQ(tcgetattr(side_, &t), 0);
  EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B9600));
  EXPECT_EQ(t.c_cflag & PARODD, static_cast<tcflag_t>(PARODD));
  EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
}

TEST_F(CommTest, UnsupportedSettingsFailAndChangeNothing) {
  Raw();
  struct Case {
    DWORD baud;
    BYTE bits;
    BYTE parity;
    BYTE stop;
  } cases[] = {
      {14400, 8, NOPARITY, ONESTOPBIT},  // a rate the system has no setting for
      {0, 8, NOPARITY, ONESTOPBIT},
      {9601, 8, NOPARITY, ONESTOPBIT},
      {9600, 4, NOPARITY, ONESTOPBIT},
      {9600, 9, NOPARITY, ONESTOPBIT},
      {9600, 8, 5, ONESTOPBIT},
      {9600, 8, NOPARITY, ONE5STOPBITS},  // 1.5 only with 5 bits
      {9600, 5, NOPARITY, TWOSTOPBITS},   // 2 not with 5 bits
      {9600, 8, NOPARITY, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.baud << " " << int{c.bits} << int{c.parity} << int{c.stop});
    DCB dcb{};
    ASSERT_TRUE(GetCommState(port_, &dcb));
    dcb.BaudRate = c.baud;
    dcb.ByteSize = c.bits;
    dcb.Parity = c.parity;
    dcb.StopBits = c.stop;
    SetLastError(0);
    EXPECT_FALSE(SetCommState(port_, &dcb));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(EINVAL));
    termios t{};
    ASSERT_EQ(tcgetattr(side_, &t), 0);
    EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B9600));
  }
}

TEST_F(CommTest, ConfigurationNeedsRoomAndATerminal) {
  COMMCONFIG config{};
  DWORD size = 4;
  EXPECT_FALSE(GetCommConfig(port_, &config, &size));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ENOBUFS));
  EXPECT_EQ(size, sizeof(COMMCONFIG));
  ASSERT_TRUE(GetCommConfig(port_, &config, &size));
  EXPECT_EQ(config.dwSize, sizeof(COMMCONFIG));

  // A plain file is no serial port, but reads as a file.
  char name[] = "/tmp/comm_testXXXXXX";
  const int fd = mkstemp(name);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, "rivi\n", 5), 5);
  close(fd);
  HANDLE file = CreateFile(name, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  unlink(name);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DCB dcb{};
  EXPECT_FALSE(GetCommState(file, &dcb));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ENOTTY));
  COMMTIMEOUTS t{};
  EXPECT_FALSE(SetCommTimeouts(file, &t));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ENOTTY));
  char buffer[16] = {};
  DWORD got = 99;
  EXPECT_TRUE(ReadFile(file, buffer, sizeof buffer, &got, nullptr));
  EXPECT_EQ(std::string(buffer, got), "rivi\n");
  EXPECT_TRUE(ReadFile(file, buffer, sizeof buffer, &got, nullptr));
  EXPECT_EQ(got, 0u);
  CloseHandle(file);

  // A closed handle is no handle.
  HANDLE closed = file;
  EXPECT_FALSE(ReadFile(closed, buffer, sizeof buffer, &got, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(EBADF));
  EXPECT_EQ(got, 0u);
}

TEST_F(CommTest, TimeoutsAreKeptWithTheHandle) {
  COMMTIMEOUTS fresh{1, 1, 1, 1, 1};
  ASSERT_TRUE(GetCommTimeouts(port_, &fresh));
  EXPECT_EQ(fresh.ReadIntervalTimeout, 0u);
  EXPECT_EQ(fresh.ReadTotalTimeoutMultiplier, 0u);
  EXPECT_EQ(fresh.ReadTotalTimeoutConstant, 0u);

  COMMTIMEOUTS set{45, 3, 0, 7, 9};
  ASSERT_TRUE(SetCommTimeouts(port_, &set));
  COMMTIMEOUTS back{};
  ASSERT_TRUE(GetCommTimeouts(port_, &back));
  EXPECT_EQ(back.ReadIntervalTimeout, 45u);
  EXPECT_EQ(back.ReadTotalTimeoutMultiplier, 3u);
  EXPECT_EQ(back.ReadTotalTimeoutConstant, 0u);
  EXPECT_EQ(back.WriteTotalTimeoutMultiplier, 7u);
  EXPECT_EQ(back.WriteTotalTimeoutConstant, 9u);

  COMMTIMEOUTS refused{MAXDWORD, MAXDWORD, MAXDWORD, 0, 0};
  EXPECT_FALSE(SetCommTimeouts(port_, &refused));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(EINVAL));

  // The port opened again starts over.
  ASSERT_TRUE(CloseHandle(port_));
  port_ = CreateFile("COM5", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(port_, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(GetCommTimeouts(port_, &back));
  EXPECT_EQ(back.ReadIntervalTimeout, 0u);
  EXPECT_EQ(back.ReadTotalTimeoutMultiplier, 0u);
}

// A silent device: every read with a total time-out ends with nothing.
TEST_F(CommTest, SilentDeviceGivesNothingWhenTheTimeIsUp) {
  Raw();
  struct Case {
    DWORD interval;
    DWORD perByte;
    DWORD constant;
  } cases[] = {
      {0, 0, 40},               // constant only
      {0, 10, 0},               // per byte only: 10 * 4
      {45, 3, 0},               // an interval never starts without a first byte
      {MAXDWORD, 0, 0},         // what is there, at once
      {MAXDWORD, MAXDWORD, 30}, // the first byte within the constant
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.interval << "/" << c.perByte << "/" << c.constant);
    Timeouts(c.interval, c.perByte, c.constant);
    const Read r = ReadOnce(4);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.bytes, "");
  }
}

TEST_F(CommTest, IntervalEndsTheReadAfterABurst) {
  Raw();
  Timeouts(30, 0, 0);
  Send("A12345\r");
  Read r = ReadOnce(256);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.bytes, "A12345\r");

  // With an interval and no total the read waits for the first byte.
  std::promise<void> started;
  auto ready = started.get_future();
  auto later = std::async(std::launch::async, [&] {
    ready.wait();
    Send("B7\r");
  });
  r = ReadOnce(256, &started);
  later.get();
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.bytes, "B7\r");
}

TEST_F(CommTest, TotalTimeEndsTheReadWithWhatCame) {
  Raw();
  Timeouts(0, 0, 40);
  Send("XY");
  ASSERT_TRUE(QueueHolds(2));
  const Read r = ReadOnce(100);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.bytes, "XY");
}

TEST_F(CommTest, ImmediateReadTakesWhatIsThere) {
  Raw();
  Timeouts(MAXDWORD, 0, 0);
  Send("abc");
  ASSERT_TRUE(QueueHolds(3));
  const Read r = ReadOnce(100);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.bytes, "abc");
  EXPECT_EQ(Waiting(), 0);
}

TEST_F(CommTest, NoTimeoutsWaitForEveryByte) {
  Raw();
  Timeouts(0, 0, 0);
  // The first part waits in the queue until the read has taken it; the rest
  // is sent only then. One read must give both.
  Send("1234");
  ASSERT_TRUE(QueueHolds(4));
  std::promise<void> started;
  auto ready = started.get_future();
  auto device = std::async(std::launch::async, [&] {
    ready.wait();
    if (!QueueHolds(0)) return false;
    Send("567890");
    return true;
  });
  const Read r = ReadOnce(10, &started);
  EXPECT_TRUE(device.get());
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.bytes, "1234567890");
}

TEST_F(CommTest, DeviceGoneFailsTheRead) {
  Raw();
  Timeouts(0, 0, 0);
  close(side_);
  side_ = -1;
  close(device_);
  device_ = -1;
  const Read r = ReadOnce(10);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, static_cast<DWORD>(EIO));
  EXPECT_EQ(r.bytes, "");
}

// A line held by flow control: a write with a write time-out gives up with
// nothing sent; once the line moves the same write goes out whole.
TEST_F(CommTest, WriteTimeoutEndsAWriteOnAHeldLine) {
  Raw();
  COMMTIMEOUTS t{0, 0, 0, 10, 50};
  ASSERT_TRUE(SetCommTimeouts(port_, &t));
  ASSERT_EQ(tcflow(side_, TCOOFF), 0);
  struct Write {
    BOOL ok;
    DWORD error;
    DWORD written;
  };
  auto writing = std::async(std::launch::async, [this] {
    DWORD written = 12345;
    const BOOL ok = WriteFile(port_, "AB", 2, &written, nullptr);
    return Write{ok, ok ? 0 : GetLastError(), written};
  });
  // A write that waits on regardless is let go, so the test fails instead of hanging.
  const bool ended = writing.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
  if (!ended) tcflow(side_, TCOON);
  const Write held = writing.get();
  EXPECT_TRUE(ended);
  EXPECT_FALSE(held.ok);
  EXPECT_EQ(held.error, ERROR_TIMEOUT);
  EXPECT_EQ(held.written, 0u);
  ASSERT_EQ(tcflow(side_, TCOON), 0);
  DWORD written = 0;
  EXPECT_TRUE(WriteFile(port_, "AB", 2, &written, nullptr));
  EXPECT_EQ(written, 2u);
  char got[8] = {};
  pollfd p{device_, POLLIN, 0};
  ASSERT_EQ(poll(&p, 1, 10000), 1);
  EXPECT_EQ(read(device_, got, sizeof got), 2);
  EXPECT_STREQ(got, "AB");
}

TEST_F(CommTest, ModemLinesOfATerminalWithoutThem) {
  DWORD lines = 0;
  ASSERT_TRUE(GetCommOutputLines(port_, &lines));
  EXPECT_EQ(lines, COMM_RTS_ON | COMM_DTR_ON);

  struct Case {
    DWORD function;
    DWORD lines;
  } steps[] = {
      {CLRDTR, COMM_RTS_ON},
      {CLRRTS, 0},
      {SETDTR, COMM_DTR_ON},
      {SETRTS, COMM_RTS_ON | COMM_DTR_ON},
  };
  for (const Case& s : steps) {
    SCOPED_TRACE(s.function);
    EXPECT_TRUE(EscapeCommFunction(port_, s.function));
    ASSERT_TRUE(GetCommOutputLines(port_, &lines));
    EXPECT_EQ(lines, s.lines);
  }
  EXPECT_FALSE(EscapeCommFunction(port_, 8));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(EINVAL));

  // The line controls of the settings set the lines too, and are told back.
  DCB dcb{};
  ASSERT_TRUE(GetCommState(port_, &dcb));
  dcb.BaudRate = 9600;
  dcb.fDtrControl = DTR_CONTROL_DISABLE;
  dcb.fRtsControl = RTS_CONTROL_ENABLE;
  dcb.fDsrSensitivity = 1;
  ASSERT_TRUE(SetCommState(port_, &dcb));
  ASSERT_TRUE(GetCommOutputLines(port_, &lines));
  EXPECT_EQ(lines, COMM_RTS_ON);
  DCB back{};
  ASSERT_TRUE(GetCommState(port_, &back));
  EXPECT_EQ(back.fDtrControl, DTR_CONTROL_DISABLE);
  EXPECT_EQ(back.fRtsControl, RTS_CONTROL_ENABLE);
  EXPECT_EQ(back.fDsrSensitivity, 1);
}

TEST_F(CommTest, LineSettingsAreRecordedInOrder) {
  DWORD total = 99;
  ASSERT_TRUE(GetCommLineChanges(port_, nullptr, 0, &total));
  EXPECT_EQ(total, 0u);
  for (DWORD f : {SETDTR, CLRDTR, CLRRTS, SETDTR, CLRDTR}) ASSERT_TRUE(EscapeCommFunction(port_, f));
  EXPECT_FALSE(EscapeCommFunction(port_, 8));  // refused, not recorded
  DWORD changes[8] = {};
  ASSERT_TRUE(GetCommLineChanges(port_, changes, 8, &total));
  ASSERT_EQ(total, 5u);
  EXPECT_EQ(std::vector<DWORD>(changes, changes + 5), (std::vector<DWORD>{SETDTR, CLRDTR, CLRRTS, SETDTR, CLRDTR}));
  // Fewer asked than kept: the oldest ones.
  DWORD two[2] = {};
  ASSERT_TRUE(GetCommLineChanges(port_, two, 2, &total));
  EXPECT_EQ(total, 5u);
  EXPECT_EQ(two[0], SETDTR);
  EXPECT_EQ(two[1], CLRDTR);
  EXPECT_FALSE(GetCommLineChanges(port_, nullptr, 2, &total));
  // A bounded record: the newest 256 stay.
  for (int i = 0; i < 300; ++i) ASSERT_TRUE(EscapeCommFunction(port_, i % 2 ? SETRTS : CLRRTS));
  ASSERT_TRUE(GetCommLineChanges(port_, changes, 1, &total));
  EXPECT_EQ(total, 256u);
  EXPECT_EQ(changes[0], static_cast<DWORD>(CLRRTS));
}

TEST_F(CommTest, PurgeEmptiesTheInputQueue) {
  Raw();
  Send("vanhaa");
  ASSERT_TRUE(QueueHolds(6));
  EXPECT_TRUE(PurgeComm(port_, PURGE_TXCLEAR));
  EXPECT_EQ(Waiting(), 6);
  EXPECT_TRUE(PurgeComm(port_, PURGE_RXABORT | PURGE_RXCLEAR));
  EXPECT_EQ(Waiting(), 0);
  Timeouts(MAXDWORD, 0, 0);
  EXPECT_EQ(ReadOnce(10).bytes, "");

  EXPECT_FALSE(PurgeComm(port_, 0x0100));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(EINVAL));
}

TEST(SerialPortListTest, PortsThatAreThere) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const std::string path = ptsname(master);
  for (int com = 1; com <= 30; ++com) SetSerialPortPath(com, "/ei/ole/sarjaporttia");
  SetSerialPortPath(3, path.c_str());
  SetSerialPortPath(12, path.c_str());
  SetSerialPortPath(20, "/dev/null");  // there, but no terminal
  const std::vector<SerialPortInfo> ports = ListSerialPorts(1, 30);
  for (int com = 1; com <= 30; ++com) SetSerialPortPath(com, nullptr);
  close(master);
  ASSERT_EQ(ports.size(), 2u);
  EXPECT_EQ(ports[0].number, 3);
  EXPECT_EQ(ports[0].path, path);
  EXPECT_FALSE(ports[0].inUse);
  EXPECT_EQ(ports[1].number, 12);
  EXPECT_FALSE(ports[1].inUse);
}

}  // namespace
