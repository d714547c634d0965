// The profile functions: lookup rules, writing in place, listings.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/profile.h"
#include "platform/system.h"
#include "temp_folder.h"

namespace {

// Every test works in a fresh folder of its own.
class ProfileTest : public TempFolderTest {
 protected:
  static std::string Read(const char* section, const char* key, const char* def = "<none>",
                          const char* file = "t.ini") {
    char buffer[512];
    const DWORD n = GetPrivateProfileString(section, key, def, buffer, sizeof buffer, file);
    EXPECT_EQ(n, std::string(buffer).size());
    return buffer;
  }
};

TEST_F(ProfileTest, NamesMatchWithoutRegardToCase) {
  Put("t.ini",
      "[Lähtö]\r\n"
      "Nimi=Arvo\r\n"
      "[TTAULU]\n"
      "BOLD=1\n"
      "[Šakki]\r\n"
      "Ääni=kova\r\n"
      "[a×b]\r\n"
      "k=times\r\n");
  EXPECT_EQ(Read("LÄHTÖ", "nimi"), "Arvo");
  EXPECT_EQ(Read("lähtö", "NIMI"), "Arvo");
  EXPECT_EQ(Read("ttaulu", "Bold"), "1");
  EXPECT_EQ(GetPrivateProfileInt("TTaulu", "bold", 7, "t.ini"), 1u);
  EXPECT_EQ(Read("šAKKI", "äÄNI"), "kova");
  // × and ÷ are not a letter pair.
  EXPECT_EQ(Read("a÷b", "k"), "<none>");
  EXPECT_EQ(Read("A×B", "K"), "times");
  // Blanks around the asked names do not count.
  EXPECT_EQ(Read("  Lähtö ", " Nimi "), "Arvo");
  EXPECT_EQ(Read("Lähtö", "Nim"), "<none>");
  EXPECT_EQ(Read("Läht", "Nimi"), "<none>");
}

TEST_F(ProfileTest, ValuesAreTrimmedAndLoseOnePairOfQuotes) {
  Put("t.ini",
      "[S]\r\n"
      "  k1  =  \"  spaced  \"  \r\n"
      "k2='single'\r\n"
      "k3=\"mixed'\r\n"
      "k4=\"\r\n"
      "k5 =\t plain value \t\r\n"
      "k6=\"\"\r\n"
      "k7=\"\"twice\"\"\r\n"
      "k8=a=b\r\n"
      "k9=\r\n");
  const struct {
    const char* key;
    const char* value;
  } cases[] = {
      {"k1", "  spaced  "}, {"k2", "single"},  {"k3", "\"mixed'"}, {"k4", "\""}, {"k5", "plain value"},
      {"k6", ""},           {"k7", "\"twice\""}, {"k8", "a=b"},     {"k9", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Read("S", c.key), c.value) << c.key;
}

TEST_F(ProfileTest, DefaultsAndBufferLimits) {
  Put("t.ini", "[S]\r\nlong=abcdef\r\n");
  // A missing key gives the default without blanks at its end.
  EXPECT_EQ(Read("S", "none", "def  "), "def");
  EXPECT_EQ(Read("S", "none", nullptr), "");
  EXPECT_EQ(Read("None", "long", "d"), "d");
  EXPECT_EQ(Read("S", "long", "d", "missing.ini"), "d");

  char buffer[4] = {'x', 'x', 'x', 'x'};
  EXPECT_EQ(GetPrivateProfileString("S", "long", "", buffer, 4, "t.ini"), 3u);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(GetPrivateProfileString("S", "none", "defaults", buffer, 4, "t.ini"), 3u);
  EXPECT_STREQ(buffer, "def");
  buffer[0] = 'x';
  EXPECT_EQ(GetPrivateProfileString("S", "long", "", buffer, 1, "t.ini"), 0u);
  EXPECT_EQ(buffer[0], '\0');
}

TEST_F(ProfileTest, IntegersParseLikeTheSystem) {
  Put("t.ini",
      "[N]\r\n"
      "a=12abc\r\nb=-5\r\nc=0x1F\r\nd=abc\r\ne=+42\r\nf=0X1f\r\ng=\"17\"\r\nh= 8 \r\n"
      "i=0x\r\nj=-0x10\r\nk=\r\nl=007\r\nm=3.9\r\nn=4294967295\r\no=- 3\r\n");
  const struct {
    const char* key;
    int expected;
  } cases[] = {
      {"a", 12}, {"b", -5}, {"c", 31}, {"d", 0}, {"e", 42},       {"f", 31},      {"g", 17}, {"h", 8},
      {"i", 0},  {"j", -16}, {"k", 99}, {"l", 7}, {"m", 3}, {"n", -1}, {"o", 0}, {"missing", 99},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("N", c.key, 99, "t.ini")), c.expected) << c.key;
  }
  EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("N", "a", 99, "missing.ini")), 99);
  EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("Other", "a", -3, "t.ini")), -3);
}

TEST_F(ProfileTest, WriteCreatesFileAndSection) {
  ASSERT_FALSE(FileReadable("new.ini"));
  EXPECT_EQ(WritePrivateProfileString("Osa", "Avain", "1", "new.ini"), TRUE);
  EXPECT_EQ(Contents("new.ini"), "[Osa]\r\nAvain=1\r\n");
  EXPECT_EQ(WritePrivateProfileString("Toinen", "x", "y", "new.ini"), TRUE);
  EXPECT_EQ(WritePrivateProfileString("osa", "B", "2", "new.ini"), TRUE);
  EXPECT_EQ(Contents("new.ini"), "[Osa]\r\nAvain=1\r\nB=2\r\n\r\n[Toinen]\r\nx=y\r\n");
  EXPECT_EQ(Read("OSA", "b", "", "new.ini"), "2");
}

TEST_F(ProfileTest, ReplacingKeepsSpellingOrderAndComments) {
  Put("t.ini",
      "; settings\n"
      "top line without section\n"
      "[S]\n"
      "Alpha = 1\n"
      "; note on beta\n"
      "Beta=2\n"
      "\n"
      "[T]\n"
      "x=1");
  ASSERT_EQ(WritePrivateProfileString("s", "ALPHA", "9", "t.ini"), TRUE);
  EXPECT_EQ(Contents("t.ini"),
            "; settings\r\ntop line without section\r\n[S]\r\nAlpha=9\r\n; note on beta\r\nBeta=2\r\n\r\n"
            "[T]\r\nx=1\r\n");
  ASSERT_EQ(WritePrivateProfileString("S", "Gamma", "3", "t.ini"), TRUE);
  ASSERT_EQ(WritePrivateProfileString("T", "y", "", "t.ini"), TRUE);
  ASSERT_EQ(WritePrivateProfileString("U", "z", "last", "t.ini"), TRUE);
  EXPECT_EQ(Contents("t.ini"),
            "; settings\r\ntop line without section\r\n[S]\r\nAlpha=9\r\n; note on beta\r\nBeta=2\r\nGamma=3\r\n\r\n"
            "[T]\r\nx=1\r\ny=\r\n\r\n[U]\r\nz=last\r\n");
  EXPECT_EQ(Read("S", "alpha"), "9");
  EXPECT_EQ(Read("T", "y"), "");
}

TEST_F(ProfileTest, NullValueDeletesKeyAndNullKeyDeletesSection) {
  Put("t.ini",
      "; head\r\n"
      "[A]\r\n"
      "k=1\r\n"
      "; kept\r\n"
      "m=2\r\n"
      "\r\n"
      "[B]\r\n"
      "; inside B\r\n"
      "k=3\r\n"
      "[C]\r\n"
      "k=4\r\n");
  ASSERT_EQ(WritePrivateProfileString("a", "K", nullptr, "t.ini"), TRUE);
  EXPECT_EQ(Read("A", "k"), "<none>");
  EXPECT_EQ(Read("A", "m"), "2");
  ASSERT_EQ(WritePrivateProfileString("b", nullptr, nullptr, "t.ini"), TRUE);
  EXPECT_EQ(Read("B", "k"), "<none>");
  EXPECT_EQ(Read("C", "k"), "4");
  EXPECT_EQ(Contents("t.ini"), "; head\r\n[A]\r\n; kept\r\nm=2\r\n\r\n[C]\r\nk=4\r\n");
  // Deleting what is not there changes nothing and succeeds.
  EXPECT_EQ(WritePrivateProfileString("A", "none", nullptr, "t.ini"), TRUE);
  EXPECT_EQ(WritePrivateProfileString("None", nullptr, nullptr, "t.ini"), TRUE);
  EXPECT_EQ(Contents("t.ini"), "; head\r\n[A]\r\n; kept\r\nm=2\r\n\r\n[C]\r\nk=4\r\n");
  EXPECT_EQ(WritePrivateProfileString("None", nullptr, nullptr, "absent.ini"), TRUE);
  EXPECT_FALSE(FileReadable("absent.ini"));
}

TEST_F(ProfileTest, FlushAndBadArguments) {
  EXPECT_EQ(WritePrivateProfileString(nullptr, nullptr, nullptr, "t.ini"), TRUE);
  EXPECT_EQ(WritePrivateProfileString(nullptr, nullptr, nullptr, nullptr), TRUE);
  EXPECT_FALSE(FileReadable("t.ini"));
  EXPECT_EQ(WritePrivateProfileString(nullptr, "k", "v", "t.ini"), FALSE);
  EXPECT_FALSE(FileReadable("t.ini"));
}

TEST_F(ProfileTest, SectionNamesListWithTruncation) {
  Put("t.ini", "[A]\r\nx=1\r\n[Bb]\r\n[ Ccc ]\r\ny=2\r\n[bB]\r\nz=3\r\n");
  char buffer[64];
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(GetPrivateProfileSectionNames(buffer, sizeof buffer, "t.ini"), 9u);
  EXPECT_EQ(std::string(buffer, 10), std::string("A\0Bb\0Ccc\0\0", 10));
  EXPECT_EQ(GetPrivateProfileString(nullptr, "ignored", "d", buffer, sizeof buffer, "t.ini"), 9u);
  EXPECT_EQ(std::string(buffer, 10), std::string("A\0Bb\0Ccc\0\0", 10));

  // Exactly fits.
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(GetPrivateProfileSectionNames(buffer, 10, "t.ini"), 9u);
  EXPECT_EQ(std::string(buffer, 10), std::string("A\0Bb\0Ccc\0\0", 10));
  // One short: the last name is cut and the list ends with two NULs.
  const struct {
    DWORD size;
    const char* bytes;
  } cut[] = {{9, "A\0Bb\0Cc\0\0"}, {6, "A\0Bb\0\0"}, {5, "A\0B\0\0"}, {3, "A\0\0"}, {2, "\0\0"}};
  for (const auto& c : cut) {
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(GetPrivateProfileSectionNames(buffer, c.size, "t.ini"), c.size - 2) << c.size;
    EXPECT_EQ(std::string(buffer, c.size), std::string(c.bytes, c.size)) << c.size;
    EXPECT_EQ(buffer[c.size], 'x') << "wrote past the buffer, size " << c.size;
  }
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(GetPrivateProfileSectionNames(buffer, sizeof buffer, "missing.ini"), 0u);
  EXPECT_EQ(std::string(buffer, 2), std::string("\0\0", 2));
}

TEST_F(ProfileTest, KeyNamesAndSectionContents) {
  Put("t.ini",
      "[S]\r\n"
      "one=1\r\n"
      "; comment\r\n"
      "Two = \"2\" \r\n"
      "ONE=again\r\n"
      "no equals sign\r\n"
      "three=\r\n"
      "[Empty]\r\n");
  char buffer[64];
  EXPECT_EQ(GetPrivateProfileString("s", nullptr, "d", buffer, sizeof buffer, "t.ini"), 14u);
  EXPECT_EQ(std::string(buffer, 15), std::string("one\0Two\0three\0\0", 15));
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(GetPrivateProfileString("S", nullptr, "d", buffer, 7, "t.ini"), 5u);
  EXPECT_EQ(std::string(buffer, 8), std::string("one\0T\0\0x", 8));
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(GetPrivateProfileString("Empty", nullptr, "d", buffer, sizeof buffer, "t.ini"), 0u);
  EXPECT_EQ(std::string(buffer, 2), std::string("\0\0", 2));
  EXPECT_EQ(GetPrivateProfileString("Missing", nullptr, "d", buffer, sizeof buffer, "t.ini"), 0u);
  EXPECT_EQ(std::string(buffer, 2), std::string("\0\0", 2));

  // The first of two keys of one name is the one read.
  EXPECT_EQ(Read("S", "one"), "1");
  EXPECT_EQ(Read("S", "no equals sign"), "<none>");

  const std::string whole("one=1\0Two=\"2\"\0ONE=again\0three=\0\0", 32);
  EXPECT_EQ(GetPrivateProfileSection("S", buffer, sizeof buffer, "t.ini"), whole.size() - 1);
  EXPECT_EQ(std::string(buffer, whole.size()), whole);
  EXPECT_EQ(GetPrivateProfileSection("S", buffer, 10, "t.ini"), 8u);
  EXPECT_EQ(std::string(buffer, 10), std::string("one=1\0Tw\0\0", 10));
}

TEST_F(ProfileTest, FirstOfDuplicateSectionsWinsAndDeleteRemovesAll) {
  Put("t.ini", "[D]\r\na=first\r\n[X]\r\n[d]\r\na=second\r\nb=only here\r\n");
  EXPECT_EQ(Read("D", "a"), "first");
  EXPECT_EQ(Read("D", "b"), "<none>");
  ASSERT_EQ(WritePrivateProfileString("D", "a", "new", "t.ini"), TRUE);
  EXPECT_EQ(Contents("t.ini"), "[D]\r\na=new\r\n[X]\r\n[d]\r\na=second\r\nb=only here\r\n");
  ASSERT_EQ(WritePrivateProfileString("D", "a", nullptr, "t.ini"), TRUE);
  EXPECT_EQ(Read("D", "a"), "<none>");
  ASSERT_EQ(WritePrivateProfileString("D", nullptr, nullptr, "t.ini"), TRUE);
  EXPECT_EQ(Contents("t.ini"), "[X]\r\n");
}

TEST_F(ProfileTest, EightBitBytesPassThrough) {
  std::string value = "x";
  for (int c = 1; c < 256; ++c) {
    if (c != '\r' && c != '\n') value += static_cast<char>(c);
  }
  value += "x";
  const std::string key = "Näppäin\xA0\xFF";
  ASSERT_EQ(WritePrivateProfileString("Bytes€", key.c_str(), value.c_str(), "t.ini"), TRUE);
  char buffer[512];
  const DWORD n = GetPrivateProfileString("BYTES€", "NÄPPÄIN\xA0\x9F", "", buffer, sizeof buffer, "t.ini");
  EXPECT_EQ(std::string(buffer, n), value);
  EXPECT_EQ(Contents("t.ini"), "[Bytes€]\r\n" + key + "=" + value + "\r\n");
}

TEST_F(ProfileTest, LineBreaksInAValueStayOnOneLine) {
  ASSERT_EQ(WritePrivateProfileString("S", "k", "one\r\n[Evil]\r\nx=1", "t.ini"), TRUE);
  EXPECT_EQ(Read("Evil", "x"), "<none>");
  EXPECT_EQ(Read("S", "k"), "one  [Evil]  x=1");
}

TEST_F(ProfileTest, FailedWriteReportsAndKeepsWhatWasThere) {
  SetLastError(0);
  EXPECT_EQ(WritePrivateProfileString("S", "k", "v", "no/such/folder/t.ini"), FALSE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ENOENT));

  // A file that cannot be read is never replaced.
  std::filesystem::create_directory("folder.ini");
  Put("folder.ini/inside", "data");
  SetLastError(0);
  EXPECT_EQ(WritePrivateProfileString("S", "k", "v", "folder.ini"), FALSE);
  EXPECT_NE(GetLastError(), 0u);
  EXPECT_EQ(Contents("folder.ini/inside"), "data");

  // No temporary files are left behind.
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(".")) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 1);
}

TEST_F(ProfileTest, WritesKeepFileModeAndLinks) {
  Put("real.ini", "[S]\r\na=1\r\n");
  std::filesystem::permissions("real.ini", std::filesystem::perms(0640));
  std::filesystem::create_symlink("real.ini", "link.ini");
  ASSERT_EQ(WritePrivateProfileString("S", "b", "2", "link.ini"), TRUE);
  EXPECT_TRUE(std::filesystem::is_symlink("link.ini"));
  EXPECT_EQ(Contents("real.ini"), "[S]\r\na=1\r\nb=2\r\n");
  EXPECT_EQ(std::filesystem::status("real.ini").permissions(), std::filesystem::perms(0640));

  // A new file gets the permissions the umask allows.
  const mode_t old = umask(027);
  EXPECT_EQ(WritePrivateProfileString("S", "a", "1", "new.ini"), TRUE);
  umask(old);
  EXPECT_EQ(std::filesystem::status("new.ini").permissions(), std::filesystem::perms(0640));
}

TEST_F(ProfileTest, ConcurrentWritersLoseNothing) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 25; ++i) {
        const std::string key = "k" + std::to_string(t) + "_" + std::to_string(i);
        WritePrivateProfileString("S", key.c_str(), std::to_string(i).c_str(), "t.ini");
      }
    });
  }
  for (auto& th : threads) th.join();
  for (int t = 0; t < 4; ++t) {
    for (int i = 0; i < 25; ++i) {
      const std::string key = "k" + std::to_string(t) + "_" + std::to_string(i);
      EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("S", key.c_str(), -1, "t.ini")), i) << key;
    }
  }
}

}  // namespace
