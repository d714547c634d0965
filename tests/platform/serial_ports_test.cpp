// Serial port names: COM numbers, their device paths and opening a COM name.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/serial.h"
#include "platform/system.h"

namespace {

// Checks how COM names turn into port numbers and device paths, and that CreateFile on a COM name
// reaches the path set for it. Paths set in one test would still hold in the next, so the teardown
// puts back the default for each number the tests change. The last test gives COM7 the slave side
// of a pseudo-terminal, so it needs no serial hardware.
class SerialPortTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (int number : {1, 3, 7, 12, 255}) SetSerialPortPath(number, nullptr);
  }
};

// A name gives its number only for 1 to 255 without a leading zero; lower case, the device prefix
// and a trailing colon are accepted, and the other forms here, null included, give 0.
TEST_F(SerialPortTest, NumbersOfNames) {
  struct Case {
    const char* name;
    int number;
  } cases[] = {
      {"COM1", 1},      {"COM3", 3},     {"com7", 7},   {"\\\\.\\COM12", 12}, {"COM255", 255}, {"COM1:", 1},
      {"COM256", 0},    {"COM0", 0},     {"COM", 0},    {"COM3x", 0},         {"COM03", 0},    {"/dev/ttyS0", 0},
      {"LPT1", 0},      {"", 0},         {nullptr, 0},
  };
  // Streaming a null char pointer is undefined, hence the word printed in its place.
  for (const Case& c : cases) EXPECT_EQ(SerialPortNumber(c.name), c.number) << (c.name ? c.name : "null");
}

TEST_F(SerialPortTest, PathsByDefaultAndSet) {
  EXPECT_EQ(SerialPortPath("COM1"), "/dev/ttyS0");
  EXPECT_EQ(SerialPortPath("COM3"), "/dev/ttyS2");
  // Default devices count from zero: COM12 gives 12 - 1 = 11.
  EXPECT_EQ(SerialPortPath("\\\\.\\COM12"), "/dev/ttyS11");
  EXPECT_EQ(SerialPortPath("device.txt"), "device.txt");

  EXPECT_TRUE(SetSerialPortPath(3, "/dev/ttyUSB0"));
  EXPECT_EQ(SerialPortPath("COM3"), "/dev/ttyUSB0");
  EXPECT_EQ(SerialPortPath("COM1"), "/dev/ttyS0");
  EXPECT_TRUE(SetSerialPortPath(12, "/dev/ttyACM1"));
  EXPECT_EQ(SerialPortPath("\\\\.\\COM12"), "/dev/ttyACM1");

  // Empty or null sets the default back.
  EXPECT_TRUE(SetSerialPortPath(3, ""));
  EXPECT_EQ(SerialPortPath("COM3"), "/dev/ttyS2");
  EXPECT_TRUE(SetSerialPortPath(12, nullptr));
  EXPECT_EQ(SerialPortPath("\\\\.\\COM12"), "/dev/ttyS11");

  EXPECT_FALSE(SetSerialPortPath(0, "/dev/x"));
  EXPECT_FALSE(SetSerialPortPath(256, "/dev/x"));
  EXPECT_TRUE(SetSerialPortPath(255, "/dev/x"));
  EXPECT_EQ(SerialPortPath("COM255"), "/dev/x");
}

// The device as a pseudo-terminal: what the port writes comes out of the master.
TEST_F(SerialPortTest, ComNameOpensItsDevice) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  // The slave can be opened only after grantpt and unlockpt, so both come before CreateFile.
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  ASSERT_TRUE(SetSerialPortPath(7, ptsname(master)));
  HANDLE port = CreateFile("COM7", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(port, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  EXPECT_TRUE(WriteFile(port, "AB", 2, &written, nullptr));
  EXPECT_EQ(written, 2u);
  char got[8] = {};
  EXPECT_EQ(read(master, got, 2), 2);
  EXPECT_EQ(std::string(got, 2), "AB");
  EXPECT_TRUE(CloseHandle(port));

  // A path that is not there fails as a missing file does.
  ASSERT_TRUE(SetSerialPortPath(7, "/nonexistent/tty"));
  EXPECT_EQ(CreateFile("COM7", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr),
            INVALID_HANDLE_VALUE);
  // ENOENT is 2 on Linux, the same number as ERROR_FILE_NOT_FOUND.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ENOENT));
  close(master);
}

}  // namespace
