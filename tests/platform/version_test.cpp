// Version resources of the program and the system library, the system's
// version and the memory status.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/version.h"

namespace {

// Checks version resources, the system version, the memory status and the build date, partly with
// values set through pftest and partly with those of the real machine. Most resource tests go
// through the same path: Data asks for the size and reads the block, then Entry looks up one text
// in it. A block is a snapshot, so a test sets its values before it calls Data. The values set
// through pftest outlive a test body, and TearDown resets them.
class VersionTest : public ::testing::Test {
 protected:
  // Reset here and not at the end of each test, because a failed ASSERT leaves the test body
  // early.
  void TearDown() override { pftest::ResetVersionServices(); }

  static std::string OwnPath() {
    char path[4096] = "";
    const DWORD n = GetModuleFileName(nullptr, path, sizeof path);
    EXPECT_GT(n, 0u);
    return path;
  }
  // The file's version data, empty when it has none.
  static std::vector<char> Data(const std::string& file) {
    // Starts at a nonzero value so that the check for 0 below proves the call wrote to it.
    DWORD handle = 7;
    const DWORD size = GetFileVersionInfoSize(file.c_str(), &handle);
    EXPECT_EQ(handle, 0u);
    if (size == 0) return {};
    std::vector<char> data(size);
    EXPECT_TRUE(GetFileVersionInfo(file.c_str(), handle, size, data.data()));
    return data;
  }
  // The entry's text, or "<none>".
  static std::string Entry(const std::vector<char>& data, const std::string& query) {
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValue(data.data(), query.c_str(), &value, &length)) return "<none>";
    const std::string text = static_cast<const char*>(value);
    EXPECT_EQ(length, text.size() + 1) << query;
    return text;
  }
};

// VERSION and VERSION_ID differ on purpose: the library's ProductVersion is expected from the
// first, the numbers of GetVersionEx from the second.
const char UBUNTU[] =
    "PRETTY_NAME=\"Ubuntu 24.04.1 LTS\"\n"
    "NAME=\"Ubuntu\"\n"
    "VERSION_ID=\"24.04\"\n"
    "VERSION=\"24.04.1 LTS (Noble Numbat)\"\n"
    "ID=ubuntu\n";

TEST_F(VersionTest, ProgramAnswersEveryEntryOfItsBlock) {
  const std::vector<char> data = Data(OwnPath());
  ASSERT_FALSE(data.empty());
  const char* names[] = {"CompanyName",      "FileDescription", "FileVersion",  "InternalName",
                         "LegalCopyright",   "LegalTrademarks", "OriginalFilename", "PrivateBuild",
                         "ProductName",      "ProductVersion",  "SpecialBuild", "Comments"};
  for (const char* name : names) {
    // The block name is the language and the code page in hex: 040b is Finnish and 04E4 is 1252.
    const std::string text = Entry(data, std::string("\\StringFileInfo\\040b04E4\\") + name);
    EXPECT_NE(text, "<none>") << name;
    EXPECT_FALSE(text.empty()) << name;
  }
  EXPECT_EQ(Entry(data, "\\StringFileInfo\\040b04E4\\ProductName"), "Vantra");
  // Block and entry names are compared without case, as the system does.
  EXPECT_EQ(Entry(data, "\\stringfileinfo\\040B04E4\\productname"), "Vantra");
  EXPECT_EQ(Entry(data, "\\StringFileInfo\\040b04E4\\ProductVersion"),
            Entry(data, "\\StringFileInfo\\040b04E4\\FileVersion"));
  // Another language, an unknown entry and an empty entry name each find nothing; there is no
  // fallback to the Finnish block.
  EXPECT_EQ(Entry(data, "\\StringFileInfo\\040904E4\\ProductName"), "<none>");
  EXPECT_EQ(Entry(data, "\\StringFileInfo\\040b04E4\\Tuntematon"), "<none>");
  EXPECT_EQ(Entry(data, "\\StringFileInfo\\040b04E4\\"), "<none>");
}

TEST_F(VersionTest, ProgramEntryReplacedOrMissing) {
  pftest::SetProgramVersionEntry("ProductVersion", std::string("5.2.1"));
  // An entry set to nullopt is left out, which differs from one with an empty text. Entries not
  // named here keep their values.
  pftest::SetProgramVersionEntry("Comments", std::nullopt);
  const std::vector<char> data = Data(OwnPath());
  EXPECT_EQ(Entry(data, "\\StringFileInfo\\040b04E4\\ProductVersion"), "5.2.1");
  EXPECT_EQ(Entry(data, "\\StringFileInfo\\040b04E4\\Comments"), "<none>");
  EXPECT_EQ(Entry(data, "\\StringFileInfo\\040b04E4\\ProductName"), "Vantra");
}

TEST_F(VersionTest, MissingResourceAndOtherFilesHaveNone) {
  pftest::SetProgramVersionMissing(true);
  // Cleared first, so that the error checked below can only come from the lookup.
  SetLastError(0);
  EXPECT_TRUE(Data(OwnPath()).empty());
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_TYPE_NOT_FOUND);
  char buffer[64];
  EXPECT_FALSE(GetFileVersionInfo(OwnPath().c_str(), 0, sizeof buffer, buffer));
  pftest::SetProgramVersionMissing(false);
  EXPECT_FALSE(Data(OwnPath()).empty());
  // A file that exists but has no version resource and an empty name both give size 0.
  EXPECT_TRUE(Data("/bin/sh").empty());
  EXPECT_TRUE(Data("").empty());
  // Too small a buffer is refused, not overrun.
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSize(OwnPath().c_str(), &handle);
  // One byte short of the size needed, the closest case that still has to fail.
  std::vector<char> small(size - 1);
  EXPECT_FALSE(GetFileVersionInfo(OwnPath().c_str(), handle, size - 1, small.data()));
}

TEST_F(VersionTest, ModuleFileNameCutToTheBuffer) {
  const std::string own = OwnPath();
  char small[4];
  // A cut name fills the buffer and the full buffer size is returned: three characters and a NUL
  // in 4 bytes. The NUL lets the next line read it as a string.
  EXPECT_EQ(GetModuleFileName(nullptr, small, sizeof small), 4u);
  EXPECT_EQ(std::string(small), own.substr(0, 3));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ENOBUFS));
}

TEST_F(VersionTest, SystemLibraryNamesTheRunningSystem) {
  struct Case {
    const char* osRelease;
    const char* name;
    const char* version;
  };
  // The version comes from VERSION, then VERSION_ID, then the kernel release: Debian gives "12"
  // from its VERSION_ID, while Arch has neither and gives "6.8.0-45-generic". A missing NAME gives
  // the system name "Linux". Single and double quotes are taken off, and an escaped quote loses
  // its backslash.
  const Case cases[] = {
      {UBUNTU, "Ubuntu", "24.04.1 LTS (Noble Numbat)"},
      {"NAME='Debian GNU/Linux'\nVERSION_ID=\"12\"\n", "Debian GNU/Linux", "12"},
      {"# comment\nNAME=\"Arch \\\"rolling\\\"\"\n", "Arch \"rolling\"", "6.8.0-45-generic"},
      {"NAME=\"J\xC3\xA4\xC3\xA4\"\nVERSION=\"1\"\n", "J\xE4\xE4", "1"},  // UTF-8 in the file
      {"", "Linux", "6.8.0-45-generic"},
  };
  for (const Case& c : cases) {
    pftest::SetRunningSystem(c.osRelease, "Linux", "6.8.0-45-generic");
    const std::vector<char> data = Data("KERNEL32.DLL");
    ASSERT_FALSE(data.empty()) << c.osRelease;
    EXPECT_EQ(Entry(data, "\\StringFileInfo\\040B04B0\\ProductName"), c.name);
    EXPECT_EQ(Entry(data, "\\StringFileInfo\\040B04B0\\ProductVersion"), c.version);
    EXPECT_EQ(Entry(data, "\\StringFileInfo\\040B04B0\\FileVersion"), "6.8.0-45-generic");
    // The system library's texts are under 040B04B0, not under the block the program uses.
    EXPECT_EQ(Entry(data, "\\StringFileInfo\\040b04E4\\ProductName"), "<none>");
  }
  // A NUL inside a value ends the value there; the entries after it stay whole.
  const char withNul[] = "NAME=\"Ab\0cd\"\nVERSION=\"7\"\n";
  // The length is given because a string built from the bare pointer would stop at the NUL inside;
  // the 1 taken off is the literal's closing NUL.
  pftest::SetRunningSystem(std::string(withNul, sizeof withNul - 1), "Linux", "6.8.0");
  const std::vector<char> nul = Data("kernel32.dll");
  EXPECT_EQ(Entry(nul, "\\StringFileInfo\\040B04B0\\ProductName"), "Ab");
  EXPECT_EQ(Entry(nul, "\\StringFileInfo\\040B04B0\\ProductVersion"), "7");
  EXPECT_EQ(Entry(nul, "\\StringFileInfo\\040B04B0\\FileVersion"), "6.8.0");
  // Nothing known of the system: no resource at all.
  pftest::SetRunningSystem("", "", "");
  EXPECT_TRUE(Data("kernel32.dll").empty());
}

TEST_F(VersionTest, RealSystemLibraryHasANameAndVersion) {
  const std::vector<char> data = Data("kernel32.dll");
  ASSERT_FALSE(data.empty());
  EXPECT_NE(Entry(data, "\\StringFileInfo\\040B04B0\\ProductName"), "<none>");
  EXPECT_NE(Entry(data, "\\StringFileInfo\\040B04B0\\ProductVersion"), "<none>");
}

TEST_F(VersionTest, VersionNumbersFromTheSystemsVersion) {
  struct Case {
    const char* osRelease;
    DWORD major, minor, build;
  };
  // "24.04" reads as 24 and 4, and the ".1" of VERSION does not reach the build number. Without
  // VERSION_ID the kernel release is used, so "6.8.0-45-generic" gives 6, 8 and 0.
  const Case cases[] = {
      {UBUNTU, 24, 4, 0},
      {"NAME=Debian\nVERSION_ID=12\n", 12, 0, 0},
      {"NAME=Arch\n", 6, 8, 0},
  };
  for (const Case& c : cases) {
    pftest::SetRunningSystem(c.osRelease, "Linux", "6.8.0-45-generic");
    OSVERSIONINFOEX ex{};
    // The size tells the call which of the two structures it was given, so it has to be set before
    // the call, here and for the basic one below.
    ex.dwOSVersionInfoSize = sizeof ex;
    ASSERT_TRUE(GetVersionEx(reinterpret_cast<OSVERSIONINFO*>(&ex)));
    EXPECT_EQ(ex.dwMajorVersion, c.major) << c.osRelease;
    EXPECT_EQ(ex.dwMinorVersion, c.minor) << c.osRelease;
    EXPECT_EQ(ex.dwBuildNumber, c.build) << c.osRelease;
    EXPECT_EQ(ex.dwPlatformId, VER_PLATFORM_UNIX);
    EXPECT_EQ(ex.dwOSVersionInfoSize, sizeof ex);
    OSVERSIONINFO basic{};
    basic.dwOSVersionInfoSize = sizeof basic;
    ASSERT_TRUE(GetVersionEx(&basic));
    EXPECT_EQ(basic.dwMajorVersion, c.major);
  }
  OSVERSIONINFO wrong{};
  // A size that fits neither structure is refused, and the major version stays 0.
  wrong.dwOSVersionInfoSize = 3;
  EXPECT_FALSE(GetVersionEx(&wrong));
  EXPECT_EQ(wrong.dwMajorVersion, 0u);
}

TEST_F(VersionTest, VerifyComparesTheVersionPartsTogether) {
  pftest::SetRunningSystem(UBUNTU, "Linux", "6.8.0");  // 24.4
  struct Case {
    DWORD major, minor;
    BYTE condition;
    bool met;
  };
  // The minor part counts only when the major parts are equal. The system's 24.4 meets "at least
  // 10.99" because 24 is over 10, but not "at least 24.10" because 4 is under 10.
  const Case cases[] = {
      {24, 4, VER_GREATER_EQUAL, true},  {24, 10, VER_GREATER_EQUAL, false}, {10, 99, VER_GREATER_EQUAL, true},
      {24, 4, VER_EQUAL, true},          {24, 4, VER_GREATER, false},        {25, 0, VER_LESS, true},
      {24, 3, VER_LESS_EQUAL, false},
  };
  for (const Case& c : cases) {
    OSVERSIONINFOEX want{};
    want.dwOSVersionInfoSize = sizeof want;
    want.dwMajorVersion = c.major;
    want.dwMinorVersion = c.minor;
    DWORDLONG mask = VerSetConditionMask(0, VER_MAJORVERSION, c.condition);
    // Each call returns the mask with one more condition in it, so the result of the first goes
    // into the second.
    mask = VerSetConditionMask(mask, VER_MINORVERSION, c.condition);
    EXPECT_EQ(VerifyVersionInfo(&want, VER_MAJORVERSION | VER_MINORVERSION, mask) != FALSE, c.met)
        << c.major << "." << c.minor << " condition " << int{c.condition};
  }
}

TEST_F(VersionTest, VerifyAsksThePlatformWhenTold) {
  pftest::SetRunningSystem("NAME=Debian\nVERSION_ID=12\n", "Linux", "6.1.0");
  OSVERSIONINFOEX want{};
  want.dwOSVersionInfoSize = sizeof want;
  want.dwMajorVersion = 10;
  DWORDLONG mask = VerSetConditionMask(0, VER_MAJORVERSION, VER_GREATER_EQUAL);
  EXPECT_TRUE(VerifyVersionInfo(&want, VER_MAJORVERSION, mask));
  // Version 12 of another platform is no Windows 10.
  want.dwPlatformId = VER_PLATFORM_WIN32_NT;
  // Added to the mask that already holds the major version's condition, so both have to be met: 12
  // is at least 10, but the platform differs.
  mask = VerSetConditionMask(mask, VER_PLATFORMID, VER_EQUAL);
  SetLastError(0);
  EXPECT_FALSE(VerifyVersionInfo(&want, VER_MAJORVERSION | VER_PLATFORMID, mask));
  EXPECT_EQ(GetLastError(), ERROR_OLD_WIN_VERSION);
  want.dwPlatformId = VER_PLATFORM_UNIX;
  EXPECT_TRUE(VerifyVersionInfo(&want, VER_MAJORVERSION | VER_PLATFORMID, mask));
  // A type named without a condition is an error, not a pass.
  EXPECT_FALSE(VerifyVersionInfo(&want, VER_MAJORVERSION | VER_BUILDNUMBER, mask));
  EXPECT_EQ(GetLastError(), ERROR_BAD_ARGUMENTS);
}

TEST_F(VersionTest, MemoryStatusGivenAndReal) {
  // Total comes before available. The factors are widened to SIZE_T before multiplying, since
  // 16000000 * 1024 is 16384000000 and does not fit in 32 bits.
  pftest::SetMemoryStatus(37, SIZE_T{16000000} * 1024, SIZE_T{8000000} * 1024);
  MEMORYSTATUS m{};
  GlobalMemoryStatus(&m);
  EXPECT_EQ(m.dwLength, sizeof m);
  EXPECT_EQ(m.dwMemoryLoad, 37u);
  EXPECT_EQ(m.dwAvailPhys, SIZE_T{8192000000});
  EXPECT_EQ(m.dwTotalPhys, SIZE_T{16384000000});
  // Drops the values set above so that the next call reads the real machine, whose figures can
  // only be checked against each other.
  pftest::ResetVersionServices();
  MEMORYSTATUS real{};
  GlobalMemoryStatus(&real);
  EXPECT_GT(real.dwTotalPhys, 0u);
  EXPECT_GT(real.dwAvailPhys, 0u);
  EXPECT_LE(real.dwAvailPhys, real.dwTotalPhys);
  EXPECT_LE(real.dwMemoryLoad, 100u);
  EXPECT_GE(real.dwTotalPageFile, real.dwTotalPhys);
}

TEST_F(VersionTest, BuildDateInEnglishAndTime) {
  const std::string date = ProgramBuildDate(), time = ProgramBuildTime();
  ASSERT_EQ(date.size(), 11u) << date;
  const std::string months = "JanFebMarAprMayJunJulAugSepOctNovDec";
  // A month name has to start at a multiple of three: "Feb" is found at 3, while "anF" at 1 would
  // fail. The next check is needed too, because npos is itself divisible by three with a 64-bit
  // size_t.
  EXPECT_EQ(months.find(date.substr(0, 3)) % 3, 0u) << date;
  EXPECT_NE(months.find(date.substr(0, 3)), std::string::npos) << date;
  ASSERT_EQ(time.size(), 8u) << time;
  EXPECT_EQ(time[2], ':');
  EXPECT_EQ(time[5], ':');
  pftest::SetBuildTime("Jun 12 2026", "09:00:00");
  EXPECT_STREQ(ProgramBuildDate(), "Jun 12 2026");
  EXPECT_STREQ(ProgramBuildTime(), "09:00:00");
}

}  // namespace
