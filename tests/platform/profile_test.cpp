// The profile functions: lookup rules, writing in place, listings.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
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
  void SetUp() override {
    // These two settings of the profile functions outlast a test, so they are put back both before
    // and after each one. The base class then provides the folder in which the tests' relative
    // file names are found.
    pftest::ProfileFileTimesInSeconds(false);
    pftest::ProfileClockAhead(0);
    TempFolderTest::SetUp();
  }
  void TearDown() override {
    pftest::ProfileFileTimesInSeconds(false);
    pftest::ProfileClockAhead(0);
    TempFolderTest::TearDown();
  }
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
  // Š and š, like Ä and ä, are single bytes outside ASCII, so an ASCII-only comparison of case
  // would fail here.
  EXPECT_EQ(Read("šAKKI", "äÄNI"), "kova");
  // × and ÷ are not a letter pair.
  EXPECT_EQ(Read("a÷b", "k"), "<none>");
  EXPECT_EQ(Read("A×B", "K"), "times");
  // Blanks around the asked names do not count.
  EXPECT_EQ(Read("  Lähtö ", " Nimi "), "Arvo");
  // A name must match as a whole; the beginning of a key or a section is not enough.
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
  // Blanks around the value go first, then one pair of equal quotes, so blanks inside the quotes
  // survive (k1) and doubled quotes keep one pair (k7). Unequal quotes (k3) and a lone quote (k4)
  // are no pair and stay. The first equals sign ends the key, so k8 keeps "a=b".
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
  // A null default counts as an empty string.
  EXPECT_EQ(Read("S", "none", nullptr), "");
  EXPECT_EQ(Read("None", "long", "d"), "d");
  EXPECT_EQ(Read("S", "long", "d", "missing.ini"), "d");

  char buffer[4] = {'x', 'x', 'x', 'x'};
  // A size of 4 leaves room for 3 characters and the closing NUL, and the count returned leaves
  // out the NUL. A default that is too long is cut in the same way below.
  EXPECT_EQ(GetPrivateProfileString("S", "long", "", buffer, 4, "t.ini"), 3u);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(GetPrivateProfileString("S", "none", "defaults", buffer, 4, "t.ini"), 3u);
  EXPECT_STREQ(buffer, "def");
  buffer[0] = 'x';
  // With a size of 1 only the NUL fits. The byte is set to x first so that the test sees it being
  // written.
  EXPECT_EQ(GetPrivateProfileString("S", "long", "", buffer, 1, "t.ini"), 0u);
  EXPECT_EQ(buffer[0], '\0');
}

TEST_F(ProfileTest, IntegersParseLikeTheSystem) {
  Put("t.ini",
      "[N]\r\n"
      "a=12abc\r\nb=-5\r\nc=0x1F\r\nd=abc\r\ne=+42\r\nf=0X1f\r\ng=\"17\"\r\nh= 8 \r\n"
      "i=0x\r\nj=-0x10\r\nk=\r\nl=007\r\nm=3.9\r\nn=4294967295\r\no=- 3\r\n");
  // Digits are read up to the first character that does not belong: "12abc" gives 12 and "3.9"
  // gives 3. Text without a number gives 0, but an empty value gives the default, so d is 0 and k
  // is 99. "0x" starts a hexadecimal number, also after a minus sign: -0x10 is -16. 4294967295
  // fills 32 bits and reads as -1 when taken as an int.
  const struct {
    const char* key;
    int expected;
  } cases[] = {
      {"a", 12}, {"b", -5}, {"c", 31}, {"d", 0}, {"e", 42},       {"f", 31},      {"g", 17}, {"h", 8},
      {"i", 0},  {"j", -16}, {"k", 99}, {"l", 7}, {"m", 3}, {"n", -1}, {"o", 0}, {"missing", 99},
  };
  for (const auto& c : cases) {
    // The function returns an unsigned value; the cast brings back the sign of results such as -5.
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
  // The new key goes after the last key of its section, ahead of the blank line that was added
  // when [Toinen] was created.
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
  // The key keeps its spelling in the file, not the one asked for, but the line is rewritten
  // without blanks around the equals sign. Writing also turns the line ends of the whole file into
  // CR LF and ends the last line, which had none.
  EXPECT_EQ(Contents("t.ini"),
            "; settings\r\ntop line without section\r\n[S]\r\nAlpha=9\r\n; note on beta\r\nBeta=2\r\n\r\n"
            "[T]\r\nx=1\r\n");
  ASSERT_EQ(WritePrivateProfileString("S", "Gamma", "3", "t.ini"), TRUE);
  // An empty value is stored as "y="; a null value would delete the key instead.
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
  // A null key deletes the section together with its comments. The blank line before [B] belongs
  // to [A] and stays, as the contents below show.
  ASSERT_EQ(WritePrivateProfileString("b", nullptr, nullptr, "t.ini"), TRUE);
  EXPECT_EQ(Read("B", "k"), "<none>");
  EXPECT_EQ(Read("C", "k"), "4");
  EXPECT_EQ(Contents("t.ini"), "; head\r\n[A]\r\n; kept\r\nm=2\r\n\r\n[C]\r\nk=4\r\n");
  // Deleting what is not there changes nothing and succeeds.
  EXPECT_EQ(WritePrivateProfileString("A", "none", nullptr, "t.ini"), TRUE);
  EXPECT_EQ(WritePrivateProfileString("None", nullptr, nullptr, "t.ini"), TRUE);
  EXPECT_EQ(Contents("t.ini"), "; head\r\n[A]\r\n; kept\r\nm=2\r\n\r\n[C]\r\nk=4\r\n");
  // Deleting from a file that does not exist succeeds and must not create it.
  EXPECT_EQ(WritePrivateProfileString("None", nullptr, nullptr, "absent.ini"), TRUE);
  EXPECT_FALSE(FileReadable("absent.ini"));
}

TEST_F(ProfileTest, FlushAndBadArguments) {
  // Three null names are a request to flush, which succeeds even without a file name and creates
  // no file. A null section with a key is an error.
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
  // "A", "Bb" and "Ccc" with a NUL after each make 2 + 3 + 4 = 9; the second NUL that ends the
  // list is not counted. [ Ccc ] is listed without its blanks, and [bB] is left out as a repeat of
  // [Bb].
  EXPECT_EQ(GetPrivateProfileSectionNames(buffer, sizeof buffer, "t.ini"), 9u);
  EXPECT_EQ(std::string(buffer, 10), std::string("A\0Bb\0Ccc\0\0", 10));
  // A null section name asks GetPrivateProfileString for the same list; the key is then ignored.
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
    // A list that does not fit returns the size less 2, for the two closing NULs. With size 9 the
    // 7 bytes kept are A, NUL, B, b, NUL, C, c. The byte just past the buffer must still be x.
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
  // 4 + 4 + 6 = 14. ONE repeats an earlier key and is left out, and so are the comment and the
  // line without an equals sign; "three" has an empty value but is a key.
  EXPECT_EQ(GetPrivateProfileString("s", nullptr, "d", buffer, sizeof buffer, "t.ini"), 14u);
  EXPECT_EQ(std::string(buffer, 15), std::string("one\0Two\0three\0\0", 15));
  std::memset(buffer, 'x', sizeof buffer);
  // A cut list of keys follows the rule for section names: 7 - 2 = 5 bytes, then two NULs, with
  // the eighth byte untouched.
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

  // The section listing differs from the list of keys: it holds repeated keys too and keeps the
  // quotes of a value, but drops the blanks around name and value. Its four entries take 6 + 8 +
  // 10 + 7 = 31 bytes and the closing NUL makes 32.
  const std::string whole("one=1\0Two=\"2\"\0ONE=again\0three=\0\0", 32);
  EXPECT_EQ(GetPrivateProfileSection("S", buffer, sizeof buffer, "t.ini"), whole.size() - 1);
  EXPECT_EQ(std::string(buffer, whole.size()), whole);
  EXPECT_EQ(GetPrivateProfileSection("S", buffer, 10, "t.ini"), 8u);
  EXPECT_EQ(std::string(buffer, 10), std::string("one=1\0Tw\0\0", 10));
}

TEST_F(ProfileTest, FirstOfDuplicateSectionsWinsAndDeleteRemovesAll) {
  Put("t.ini", "[D]\r\na=first\r\n[X]\r\n[d]\r\na=second\r\nb=only here\r\n");
  EXPECT_EQ(Read("D", "a"), "first");
  // The second section of the same name is not searched, even for a key that the first one lacks.
  EXPECT_EQ(Read("D", "b"), "<none>");
  ASSERT_EQ(WritePrivateProfileString("D", "a", "new", "t.ini"), TRUE);
  EXPECT_EQ(Contents("t.ini"), "[D]\r\na=new\r\n[X]\r\n[d]\r\na=second\r\nb=only here\r\n");
  ASSERT_EQ(WritePrivateProfileString("D", "a", nullptr, "t.ini"), TRUE);
  // Deleting the key in the first section must not bring the value of the second into view.
  EXPECT_EQ(Read("D", "a"), "<none>");
  // Deleting by section name takes both copies, so only [X] is left.
  ASSERT_EQ(WritePrivateProfileString("D", nullptr, nullptr, "t.ini"), TRUE);
  EXPECT_EQ(Contents("t.ini"), "[X]\r\n");
}

TEST_F(ProfileTest, EightBitBytesPassThrough) {
  std::string value = "x";
  // Puts each byte value but NUL, CR and LF into the value: NUL would end the string and a line
  // break would end the line. The x at either end keeps the edges from being trimmed.
  for (int c = 1; c < 256; ++c) {
    if (c != '\r' && c != '\n') value += static_cast<char>(c);
  }
  value += "x";
  const std::string key = "Näppäin\xA0\xFF";
  ASSERT_EQ(WritePrivateProfileString("Bytes€", key.c_str(), value.c_str(), "t.ini"), TRUE);
  char buffer[512];
  // Asked for in the other case: 0x9F is the capital of 0xFF in Windows-1252, so both must name
  // the same key. The bytes in the file stay as they were written.
  const DWORD n = GetPrivateProfileString("BYTES€", "NÄPPÄIN\xA0\x9F", "", buffer, sizeof buffer, "t.ini");
  EXPECT_EQ(std::string(buffer, n), value);
  EXPECT_EQ(Contents("t.ini"), "[Bytes€]\r\n" + key + "=" + value + "\r\n");
}

TEST_F(ProfileTest, LineBreaksInAValueStayOnOneLine) {
  ASSERT_EQ(WritePrivateProfileString("S", "k", "one\r\n[Evil]\r\nx=1", "t.ini"), TRUE);
  EXPECT_EQ(Read("Evil", "x"), "<none>");
  // CR and LF each become one blank, hence the two blanks in each place. The value therefore
  // cannot start a section of its own.
  EXPECT_EQ(Read("S", "k"), "one  [Evil]  x=1");
}

TEST_F(ProfileTest, FailedWriteReportsAndKeepsWhatWasThere) {
  SetLastError(0);
  EXPECT_EQ(WritePrivateProfileString("S", "k", "v", "no/such/folder/t.ini"), FALSE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ENOENT));

  // A file that cannot be read is never replaced.
  std::filesystem::create_directory("folder.ini");
  Put("folder.ini/inside", "data");
  // Cleared so that the ENOENT of the call above is not taken for the error of this one.
  SetLastError(0);
  EXPECT_EQ(WritePrivateProfileString("S", "k", "v", "folder.ini"), FALSE);
  EXPECT_NE(GetLastError(), 0u);
  EXPECT_EQ(Contents("folder.ini/inside"), "data");

  // No temporary files are left behind.
  int entries = 0;
  // The folder under test should hold folder.ini and nothing else, so a leftover temporary file
  // would make the count 2.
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
  // Writing by way of the link must change the file it points to. Replacing the link itself would
  // leave real.ini with the old text.
  EXPECT_TRUE(std::filesystem::is_symlink("link.ini"));
  EXPECT_EQ(Contents("real.ini"), "[S]\r\na=1\r\nb=2\r\n");
  EXPECT_EQ(std::filesystem::status("real.ini").permissions(), std::filesystem::perms(0640));

  // A new file gets the permissions the umask allows.
  const mode_t old = umask(027);
  EXPECT_EQ(WritePrivateProfileString("S", "a", "1", "new.ini"), TRUE);
  // The umask belongs to the whole process, so it is put back before the checks. 0666 without the
  // bits of 027 gives the 0640 expected.
  umask(old);
  EXPECT_EQ(std::filesystem::status("new.ini").permissions(), std::filesystem::perms(0640));
}

TEST_F(ProfileTest, ConcurrentWritersLoseNothing) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 25; ++i) {
        const std::string key = "k" + std::to_string(t) + "_" + std::to_string(i);
        // Four threads write 25 keys each into one section. If two writes started from the same
        // old content, the later one would wipe out the other's key, and the loop below would read
        // -1 for it.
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

TEST_F(ProfileTest, NamesThatWouldBreakTheFileAreRefused) {
  const std::string before = "[S]\r\nx=1\r\n";
  // As a key these names would read back as a section, a comment, another key or no key at all; as
  // a section or in a delete, the cases here are names with a line break. Each must fail with
  // EINVAL and leave the bytes of the file alone.
  const struct {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {"S", "[evil]", "v"},   {"S", "x=y", "v"},     {"S", "a\nb", "v"},      {"S", "a\rb", "v"},
      {"S", "a\r\n[T]", "v"}, {"S", ";c", "v"},      {"S", "  ;c", "v"},      {"S", "a]b", "v"},
      {"S", "a[b", "v"},      {"S", "", "v"},        {"S", "   ", "v"},      {"a\nb", "k", "v"},    {"S\r\n[T]", "k", "v"}, {"S\rT", nullptr, "v"},
      // A deleted name must not turn into another one.
      {"S", "x\ny", nullptr}, {"S\nT", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    // Written afresh for each case, so that one wrongly accepted name does not disturb the cases
    // after it.
    Put("t.ini", before);
    SetLastError(0);
    EXPECT_EQ(WritePrivateProfileString(c.section, c.key, c.value, "t.ini"), FALSE) << c.section << "|" << c.key;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(EINVAL)) << c.section << "|" << c.key;
    EXPECT_EQ(Contents("t.ini"), before) << c.section << "|" << c.key;
    EXPECT_EQ(Read("S", "x"), "1");
  }
  // These read back as written and are kept.
  Put("t.ini", before);
  // A semicolon starts a comment only at the beginning of a line, and a closing bracket inside a
  // section name is kept, though in a key it is refused.
  ASSERT_EQ(WritePrivateProfileString("S", "a;b", "2", "t.ini"), TRUE);
  ASSERT_EQ(WritePrivateProfileString("a]b", "k", "3", "t.ini"), TRUE);
  EXPECT_EQ(Contents("t.ini"), "[S]\r\nx=1\r\na;b=2\r\n\r\n[a]b]\r\nk=3\r\n");
  EXPECT_EQ(Read("s", "A;B"), "2");
  EXPECT_EQ(Read("A]B", "k"), "3");
  // A name written by hand can still be deleted.
  Put("t.ini", "[S]\r\nx[1]=1\r\ny=2\r\n");
  // Deleting is less strict than writing: a key with brackets can be removed but not written. Only
  // names with line breaks are refused in both.
  ASSERT_EQ(WritePrivateProfileString("S", "x[1]", nullptr, "t.ini"), TRUE);
  EXPECT_EQ(Contents("t.ini"), "[S]\r\ny=2\r\n");
}

TEST_F(ProfileTest, ByteOrderMarkIsSkippedAndKept) {
  Put("t.ini", "\xEF\xBB\xBF[Alku]\r\nk=1\r\n[Toinen]\r\nm=2\r\n");
  // The three bytes of the mark stand before the first header. If they were not skipped, the line
  // would not start with a bracket and [Alku] would not be found.
  EXPECT_EQ(Read("Alku", "k"), "1");
  char buffer[64];
  EXPECT_EQ(GetPrivateProfileSectionNames(buffer, sizeof buffer, "t.ini"), 12u);
  EXPECT_EQ(std::string(buffer, 13), std::string("Alku\0Toinen\0\0", 13));
  ASSERT_EQ(WritePrivateProfileString("Alku", "n", "3", "t.ini"), TRUE);
  EXPECT_EQ(Contents("t.ini"), "\xEF\xBB\xBF[Alku]\r\nk=1\r\nn=3\r\n[Toinen]\r\nm=2\r\n");
  ASSERT_EQ(WritePrivateProfileString("Toinen", "m", nullptr, "t.ini"), TRUE);
  // Deleting the last key leaves the header of its section in place.
  EXPECT_EQ(Contents("t.ini"), "\xEF\xBB\xBF[Alku]\r\nk=1\r\nn=3\r\n[Toinen]\r\n");
  EXPECT_EQ(Read("alku", "N"), "3");

  // A file of the mark alone.
  Put("mark.ini", "\xEF\xBB\xBF");
  ASSERT_EQ(WritePrivateProfileString("S", "k", "v", "mark.ini"), TRUE);
  // The mark does not count as content, so no blank line is put before the first section.
  EXPECT_EQ(Contents("mark.ini"), "\xEF\xBB\xBF[S]\r\nk=v\r\n");
}

TEST_F(ProfileTest, CarriageReturnAloneEndsALine) {
  // Mixes the three line ends. The two CRs after [C] are the end of the header and an empty line,
  // which is written back as an empty line below.
  Put("t.ini", "[A]\rk=1\r[B]\nk=2\r\n[C]\r\rk=3");
  EXPECT_EQ(Read("A", "k"), "1");
  EXPECT_EQ(Read("B", "k"), "2");
  EXPECT_EQ(Read("C", "k"), "3");
  char buffer[64];
  EXPECT_EQ(GetPrivateProfileSectionNames(buffer, sizeof buffer, "t.ini"), 6u);
  EXPECT_EQ(std::string(buffer, 7), std::string("A\0B\0C\0\0", 7));
  // Written back with the usual line ends.
  ASSERT_EQ(WritePrivateProfileString("A", "m", "4", "t.ini"), TRUE);
  EXPECT_EQ(Contents("t.ini"), "[A]\r\nk=1\r\nm=4\r\n[B]\r\nk=2\r\n[C]\r\n\r\nk=3\r\n");
}

// Rewrites the file where it is (the same inode), as an editor may.
void Rewrite(const char* path, const std::string& bytes) {
  // Opened without O_CREAT, so the file must already exist. Truncating keeps the inode, whereas
  // putting a new file in its place would change it.
  const int fd = open(path, O_WRONLY | O_TRUNC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ASSERT_EQ(close(fd), 0);
}

TEST_F(ProfileTest, ChangesBehindTheProgramsBackAreSeen) {
  // Files count as long unchanged: only the file's stamp can tell.
  pftest::ProfileClockAhead(60);
  enum Way { InPlace, InPlaceOldTime, RenamedOver, Shorter };
  for (const Way way : {InPlace, InPlaceOldTime, RenamedOver, Shorter}) {
    Put("t.ini", "[S]\r\nk=first\r\n");
    // The read before the change gives the profile functions the chance to keep the content, so
    // that the later read would show an outdated copy.
    ASSERT_EQ(Read("S", "k"), "first") << way;
    struct stat old {};
    ASSERT_EQ(stat("t.ini", &old), 0);
    switch (way) {
      case InPlace:
        Rewrite("t.ini", "[S]\r\nk=other\r\n");
        break;
      case InPlaceOldTime: {
        // "first" and "other" are equally long, so the size stays the same. With the modification
        // time put back as well, the inode's change time, which a program cannot set this way, is
        // what still differs.
        Rewrite("t.ini", "[S]\r\nk=other\r\n");
        const timespec times[2] = {old.st_atim, old.st_mtim};
        ASSERT_EQ(utimensat(AT_FDCWD, "t.ini", times, 0), 0);
        break;
      }
      case RenamedOver: {
        // The new file gets the same size and modification time as the old one, and the rename
        // then puts another inode behind the name.
        Put("new.ini", "[S]\r\nk=other\r\n");
        const timespec times[2] = {old.st_atim, old.st_mtim};
        ASSERT_EQ(utimensat(AT_FDCWD, "new.ini", times, 0), 0);
        ASSERT_EQ(rename("new.ini", "t.ini"), 0);
        break;
      }
      case Shorter:
        // One letter in place of five, so the size changes as well.
        Rewrite("t.ini", "[S]\r\nk=o\r\n");
        break;
    }
    EXPECT_EQ(Read("S", "k"), way == Shorter ? "o" : "other") << way;
  }
}

TEST_F(ProfileTest, ChangeWithinOneTimestampTickIsSeen) {
  // As on a file system that keeps whole seconds: two writes within one
  // second leave the same stamp, and only the content tells them apart.
  pftest::ProfileFileTimesInSeconds(true);
  bool sameTick = false;
  // The two writes can fall on either side of a full second, and then the case is not really
  // tested. It is tried up to five times until both fall in the same second; the value read must
  // be right in each attempt.
  for (int attempt = 0; attempt < 5 && !sameTick; ++attempt) {
    Put("t.ini", "[S]\r\nk=first\r\n");
    ASSERT_EQ(Read("S", "k"), "first");
    struct stat before {};
    ASSERT_EQ(stat("t.ini", &before), 0);
    Rewrite("t.ini", "[S]\r\nk=other\r\n");
    struct stat after {};
    ASSERT_EQ(stat("t.ini", &after), 0);
    EXPECT_EQ(Read("S", "k"), "other");
    // Both the modification and the change time must agree in whole seconds, as either one alone
    // would give the change away.
    sameTick = before.st_mtim.tv_sec == after.st_mtim.tv_sec && before.st_ctim.tv_sec == after.st_ctim.tv_sec;
  }
  EXPECT_TRUE(sameTick) << "every rewrite crossed a second";
}

// Lets the file size limit make writes fail (EFBIG), also as root.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write fail with EFBIG instead, so it must be ignored before the limit drops.
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    // Only the soft limit is lowered; the hard one stays, so the destructor may raise it again
    // without special rights.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // In reverse order: the limit is lifted while the signal is still ignored. The limit holds for
    // the whole process, so keep the object's scope short.
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit old_{};
  void (*previous_)(int) = nullptr;
};

TEST_F(ProfileTest, FailedWriteLeavesNoChangedCopyBehind) {
  const std::string before = "[S]\r\nk=1\r\n";
  Put("t.ini", before);
  ASSERT_EQ(Read("S", "k"), "1");
  BOOL written = TRUE;
  DWORD error = 0;
  {
    // The file has 10 bytes and would fit in the limit of 12, but with the longer value it does
    // not.
    const FileSizeLimit limit(12);
    SetLastError(0);
    written = WritePrivateProfileString("S", "k", "a value longer than the limit", "t.ini");
    // The results are kept and checked after the block, when the limit no longer touches what the
    // test itself writes. The error is fetched at once, before another call can change it.
    error = GetLastError();
  }
  EXPECT_EQ(written, FALSE);
  EXPECT_EQ(error, static_cast<DWORD>(EFBIG));
  EXPECT_EQ(Contents("t.ini"), before);
  // The read must give the old value: the change that failed to reach the file must not live on in
  // memory.
  EXPECT_EQ(Read("S", "k"), "1");
  EXPECT_EQ(Read("S", "m"), "<none>");
  // The same for a new key and for a delete.
  {
    // Even the delete fails here, since the remaining "[S]" with its line end takes 5 bytes. The
    // || goes on to the next call only after a failure, so all three are tried when each fails as
    // expected.
    const FileSizeLimit limit(4);
    written = WritePrivateProfileString("S", "m", "2", "t.ini") || WritePrivateProfileString("T", "x", "y", "t.ini") ||
              WritePrivateProfileString("S", "k", nullptr, "t.ini");
  }
  EXPECT_EQ(written, FALSE);
  EXPECT_EQ(Read("S", "k"), "1");
  EXPECT_EQ(Read("S", "m"), "<none>");
  EXPECT_EQ(Read("T", "x"), "<none>");
  EXPECT_EQ(Contents("t.ini"), before);
}

TEST_F(ProfileTest, ReadersAndWritersTogether) {
  Put("t.ini", "[Yhteinen]\r\nk=0\r\n");
  std::atomic<int> errors{0};
  std::vector<std::thread> threads;
  // Each writer has a section of its own and a key of its own in the shared section, so its final
  // values do not depend on the order of the threads.
  for (int t = 0; t < 2; ++t) {
    threads.emplace_back([t] {
      const std::string section = "Kirjoittaja" + std::to_string(t);
      for (int i = 1; i <= 40; ++i) {
        WritePrivateProfileString(section.c_str(), "n", std::to_string(i).c_str(), "t.ini");
        WritePrivateProfileString("Yhteinen", ("k" + std::to_string(t)).c_str(), std::to_string(i).c_str(), "t.ini");
      }
    });
  }
  for (int t = 0; t < 2; ++t) {
    threads.emplace_back([t, &errors] {
      const std::string section = "Kirjoittaja" + std::to_string(t);
      int last = 0;
      char names[256];
      for (int i = 0; i < 200; ++i) {
        // A writer's count only grows.
        const int n = static_cast<int>(GetPrivateProfileInt(section.c_str(), "n", 0, "t.ini"));
        // Before the first write the default 0 is read. A smaller number than last time would mean
        // that an older state of the file came back.
        if (n < last || n > 40) ++errors;
        last = n;
        GetPrivateProfileSectionNames(names, sizeof names, "t.ini");
        // The list is read up to its first NUL, which gives the first section alone. The file
        // starts with [Yhteinen] throughout, so an empty or half-written file would show up here.
        if (std::string(names) != "Yhteinen") ++errors;
      }
    });
  }
  for (auto& th : threads) th.join();
  // The threads only count their errors in the atomic; the check waits until they have been
  // joined.
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(GetPrivateProfileInt("Kirjoittaja0", "n", 0, "t.ini"), 40u);
  EXPECT_EQ(GetPrivateProfileInt("Kirjoittaja1", "n", 0, "t.ini"), 40u);
  EXPECT_EQ(Read("Yhteinen", "k0"), "40");
  EXPECT_EQ(Read("Yhteinen", "k1"), "40");
  EXPECT_EQ(Read("Yhteinen", "k"), "0");
}

TEST_F(ProfileTest, ListingsOfALargeFile) {
  // A section per class and competitor, some of them twice.
  std::string text;
  for (int i = 1; i <= 20000; ++i) {
    const std::string n = std::to_string(i);
    text += "[Osio" + n + "]\r\na=" + n + "\r\nb=toinen " + n + "\r\n\r\n";
  }
  // Two sections and later one key come again in another case, so the listings must drop repeats
  // across the whole file and not only between neighbours.
  text += "[OSIO7]\r\nextra=1\r\n[osio20000]\r\na=later\r\n[Iso]\r\n";
  for (int i = 1; i <= 5000; ++i) text += "k" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
  text += "K1=again\r\n";
  Put("t.ini", text);

  std::vector<char> buffer(300000, 'x');
  const DWORD size = static_cast<DWORD>(buffer.size());
  // The names Osio1 to Osio20000 have 88894 digits; with 4 letters and a NUL each they take 188894
  // bytes, and "Iso" with its NUL adds 4.
  ASSERT_EQ(GetPrivateProfileSectionNames(buffer.data(), size, "t.ini"), 188898u);
  EXPECT_EQ(std::string(buffer.data(), 36), std::string("Osio1\0Osio2\0Osio3\0Osio4\0Osio5\0Osio6\0", 36));
  // Starts at the NUL before the last Osio name: 1 + 10 + 4 bytes and the closing NUL make 16. The
  // two x after them show that nothing was written past the end.
  EXPECT_EQ(std::string(buffer.data() + 188883, 18), std::string("\0Osio20000\0Iso\0\0", 16) + "xx");
  std::fill(buffer.begin(), buffer.end(), 'x');
  // 22 - 2 = 20 bytes: three names of 6 bytes each and the first two letters of the fourth.
  EXPECT_EQ(GetPrivateProfileSectionNames(buffer.data(), 22, "t.ini"), 20u);
  EXPECT_EQ(std::string(buffer.data(), 23), std::string("Osio1\0Osio2\0Osio3\0Os\0\0x", 23));

  // The first copy of a section is the one read and listed.
  EXPECT_EQ(Read("OSIO7", "a"), "7");
  // This key stands only in the second copy of the section, which is not read.
  EXPECT_EQ(Read("osio7", "extra"), "<none>");
  EXPECT_EQ(Read("Osio20000", "a"), "20000");
  EXPECT_EQ(Read("Osio19999", "b"), "toinen 19999");
  EXPECT_EQ(GetPrivateProfileString("Osio7", nullptr, "", buffer.data(), size, "t.ini"), 4u);
  EXPECT_EQ(std::string(buffer.data(), 5), std::string("a\0b\0\0", 5));
  // 5000 names with 18893 digits, a letter and a NUL each: 18893 + 10000 = 28893. K1 repeats k1
  // and adds nothing.
  EXPECT_EQ(GetPrivateProfileString("iso", nullptr, "", buffer.data(), size, "t.ini"), 28893u);
  EXPECT_EQ(std::string(buffer.data(), 12), std::string("k1\0k2\0k3\0k4\0", 12));
  EXPECT_EQ(std::string(buffer.data() + 28881, 13), std::string("k4999\0k5000\0\0", 13));
  EXPECT_EQ(Read("ISO", "k4321"), "4321");
  EXPECT_EQ(Read("Iso", "k1"), "1");

  // Changes keep the listings right.
  ASSERT_EQ(WritePrivateProfileString("OSIO10000", nullptr, nullptr, "t.ini"), TRUE);
  ASSERT_EQ(WritePrivateProfileString("Uusi", "x", "1", "t.ini"), TRUE);
  // Goes into the first of the two sections of this name, so the new key appears beside a and b
  // below, and a is still 20000.
  ASSERT_EQ(WritePrivateProfileString("osio20000", "c", "3", "t.ini"), TRUE);
  std::fill(buffer.begin(), buffer.end(), 'x');
  // 188898 less the 10 bytes of Osio10000 and its NUL, plus the 5 of Uusi and its NUL.
  EXPECT_EQ(GetPrivateProfileSectionNames(buffer.data(), size, "t.ini"), 188893u);
  EXPECT_EQ(std::string(buffer.data() + 188873, 23), std::string("\0Osio20000\0Iso\0Uusi\0\0", 21) + "xx");
  EXPECT_EQ(Read("Osio10000", "a"), "<none>");
  EXPECT_EQ(Read("Osio10001", "a"), "10001");
  EXPECT_EQ(Read("Osio20000", "c"), "3");
  EXPECT_EQ(Read("Osio20000", "a"), "20000");
  EXPECT_EQ(GetPrivateProfileString("Osio20000", nullptr, "", buffer.data(), size, "t.ini"), 6u);
  EXPECT_EQ(std::string(buffer.data(), 7), std::string("a\0b\0c\0\0", 7));
}

}  // namespace
