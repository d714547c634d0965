/*
 * Exercises result files from creation to close through an integer handle that is also a plain
 * file descriptor. Creation puts a UTF-8 mark first, the two writing functions append text turned
 * from one-byte characters into UTF-8, and the close finishes the file. Writes are gathered in a
 * buffer for each handle, so a disk error can come to light as late as the close, and
 * Tulostiedoston_Virhe is asked after it. The name last used is kept per thread and is independent
 * of the handle. The fixture puts back the allocation hook that one test replaces.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <barrier>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/system.h"
#include "racedata/merkisto.h"
#include "racedata/tulostiedosto.h"
#include "support/testikansio.h"

namespace {

// Reads in binary through streambuf iterators, so that line ends and blanks come back byte for
// byte. A file that cannot be opened gives an empty string, which differs from a file holding the
// mark alone.
std::string Lue(const std::string& polku) {
  std::ifstream f(polku, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

const std::string MERKKI = "\xEF\xBB\xBF";

void* Ei_Muistia(std::size_t) { return nullptr; }

class Tulostiedosto : public Testikansio {
 protected:
  void SetUp() override {
    Testikansio::SetUp();
    varaaja_ = merkisto_sisainen::varaa;
    char roska[260];
    // Closing with no file open still copies the thread's name out and clears it, hence the
    // 260-byte buffer.
    Sulje_Tulostiedosto(EI_TULOSTIEDOSTOA, roska);  // no name left from elsewhere
  }
  // Runs after a failed ASSERT too, so a test that made allocation fail cannot pass that on to the
  // next one.
  void TearDown() override {
    merkisto_sisainen::varaa = varaaja_;
    Testikansio::TearDown();
  }

 private:
  merkisto_sisainen::Varaaja varaaja_ = nullptr;
};

}  // namespace

TEST_F(Tulostiedosto, TextIsWrittenAsUtf8AfterTheMark) {
  const std::string polku = Polku("tulos.txt");
  int f = Luo_Tulostiedosto(polku.c_str());
  ASSERT_GE(f, 0);
  // Conversion happens in place and one byte grows to two at most, so a text of n bytes needs 2 *
  // n + 1 with the terminator: here the two bytes become four.
  char puskuri[2 * 8 + 1] = "\xC4\xF6";  // Äö
  EXPECT_GT(Kirjoita_Tiedostoon_Utf8(f, puskuri, 2), 0);
  EXPECT_STREQ(puskuri, "\xC3\x84\xC3\xB6");  // the caller's buffer now holds UTF-8
  // 0x80 comes out as C2 80, its Latin-1 code point; read as Windows-1252 it would be the euro
  // sign and take three bytes, too many for the 2 * n + 1 rule.
  char toinen[2 * 3 + 1] = "\x80;";
  EXPECT_GT(Kirjoita_Tiedostoon_Utf8(f, toinen, 2), 0);
  f = Sulje_Tulostiedosto(f, nullptr);
  EXPECT_EQ(f, -1);
  EXPECT_EQ(Lue(polku), MERKKI + "\xC3\x84\xC3\xB6" "\xC2\x80;");
}

TEST_F(Tulostiedosto, FileWithoutWritesHoldsTheMarkOnly) {
  const std::string polku = Polku("tyhja.txt");
  {
    // The block closes the stream, so the 24 old bytes are in the file before the new one starts;
    // any tail of them would show after the mark.
    std::ofstream vanha(polku, std::ios::binary);
    vanha << "an older and longer file";
  }
  const int f = Luo_Tulostiedosto(polku.c_str());
  ASSERT_GE(f, 0);
  Sulje_Tulostiedosto(f, nullptr);
  EXPECT_EQ(Lue(polku), MERKKI);
}

TEST_F(Tulostiedosto, CountZeroWritesNothingAndEmptiesTheText) {
  const std::string polku = Polku("nolla.txt");
  const int f = Luo_Tulostiedosto(polku.c_str());
  char puskuri[8] = "abc";
  // Success is a positive value even when no byte is written, so callers must not take it for a
  // byte count.
  EXPECT_GT(Kirjoita_Tiedostoon_Utf8(f, puskuri, 0), 0);
  EXPECT_EQ(puskuri[0], 0);
  Sulje_Tulostiedosto(f, nullptr);
  EXPECT_EQ(Lue(polku), MERKKI);
}

TEST_F(Tulostiedosto, FullBufferOfHighBytesNeedsTwiceTheRoom) {
  const std::string polku = Polku("taysi.txt");
  const int f = Luo_Tulostiedosto(polku.c_str());
  char puskuri[2 * 4 + 1];
  std::memset(puskuri, 0xE9, 4);
  EXPECT_GT(Kirjoita_Tiedostoon_Utf8(f, puskuri, 4), 0);
  // Four bytes become eight, so the terminator lands on index 8, the last of the nine. Only the
  // count bounds the input, since memset leaves no terminator.
  EXPECT_EQ(puskuri[8], 0);
  Sulje_Tulostiedosto(f, nullptr);
  EXPECT_EQ(Lue(polku), MERKKI + "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
}

TEST_F(Tulostiedosto, MissingFolderFailsButTheNameIsRemembered) {
  const std::string polku = Polku("ei_kansiota/tulos.txt");
  EXPECT_EQ(Luo_Tulostiedosto(polku.c_str()), -1);
  char nimi[260];
  EXPECT_EQ(Anna_Tulostiedoston_Nimi(nimi), static_cast<int>(polku.size()));
  EXPECT_EQ(std::string(nimi), polku);
}

// A -1 here means the mark is sent to the device before Luo_Tulostiedosto returns; held in the
// buffer, it would first fail at the close.
TEST_F(Tulostiedosto, MarkThatCannotBeWrittenFails) {
  // /dev/full opens but takes no bytes.
  EXPECT_EQ(Luo_Tulostiedosto("/dev/full"), -1);
  char nimi[260];
  Anna_Tulostiedoston_Nimi(nimi);
  EXPECT_STREQ(nimi, "/dev/full");
}

TEST_F(Tulostiedosto, CloseWithoutBufferKeepsTheName) {
  const std::string polku = Polku("nimi.txt");
  int f = Luo_Tulostiedosto(polku.c_str());
  f = Sulje_Tulostiedosto(f, nullptr);
  char nimi[260] = "";
  EXPECT_EQ(Anna_Tulostiedoston_Nimi(nimi), static_cast<int>(polku.size()));
  EXPECT_EQ(std::string(nimi), polku);
  // A second close hands the name over and forgets it.
  std::memset(nimi, 'x', sizeof nimi);
  // With f already -1 this call only hands over the name. The x filling would expose a missing
  // terminator.
  EXPECT_EQ(Sulje_Tulostiedosto(f, nimi), -1);
  EXPECT_EQ(std::string(nimi), polku);
  EXPECT_EQ(Anna_Tulostiedoston_Nimi(nimi), 0);
  EXPECT_STREQ(nimi, "");
}

TEST_F(Tulostiedosto, FailedWriteGivesZeroAndConvertsAllTheSame) {
  char puskuri[2 * 2 + 1] = "\xE4";
  // Zero stands for a failed write, a negative value for a failed conversion; here the buffer is
  // UTF-8 by then and must not be converted again.
  EXPECT_EQ(Kirjoita_Tiedostoon_Utf8(EI_TULOSTIEDOSTOA, puskuri, 1), 0);
  EXPECT_STREQ(puskuri, "\xC3\xA4");
}

TEST_F(Tulostiedosto, ConversionWithoutMemoryIsReportedAndWritesNothing) {
  const std::string polku = Polku("muisti.txt");
  const int f = Luo_Tulostiedosto(polku.c_str());
  ASSERT_GE(f, 0);
  merkisto_sisainen::varaa = Ei_Muistia;
  char puskuri[2 * 3 + 1] = "\xC4ka";
  EXPECT_LT(Kirjoita_Tiedostoon_Utf8(f, puskuri, 3), 0);
  EXPECT_STREQ(puskuri, "\xC4ka");  // left as it was, the caller may try again
  Sulje_Tulostiedosto(f, nullptr);
  EXPECT_EQ(Lue(polku), MERKKI);
}

TEST_F(Tulostiedosto, TooLongNameIsRefused) {
  const std::string polku = Polku(std::string(300, 'a'));
  EXPECT_EQ(Luo_Tulostiedosto(polku.c_str()), -1);
  char nimi[260];
  // The stored name is cut to 259 characters, which with the terminator fills a 260-byte buffer.
  EXPECT_EQ(Anna_Tulostiedoston_Nimi(nimi), 259);
}

TEST_F(Tulostiedosto, EachThreadKeepsItsOwnName) {
  const std::string paa = Polku("paa.txt");
  Sulje_Tulostiedosto(Luo_Tulostiedosto(paa.c_str()), nullptr);

  // Both threads create their file before either asks for its name.
  std::barrier vaihe(2);
  std::string nahty[2];
  auto Kirjoittaja = [&](int i) {
    const std::string oma = Polku("saie" + std::to_string(i) + ".txt");
    char ennen[260];
    Anna_Tulostiedoston_Nimi(ennen);
    EXPECT_STREQ(ennen, "") << "a new thread starts without a name";
    int f = Luo_Tulostiedosto(oma.c_str());
    // EXPECT, not ASSERT: a return before arrive_and_wait would leave the other thread waiting at
    // the barrier for good.
    EXPECT_GE(f, 0);
    char teksti[2 * 6 + 1];
    std::snprintf(teksti, sizeof teksti, "s\xE4ie%d", i);
    EXPECT_GT(Kirjoita_Tiedostoon_Utf8(f, teksti, 5), 0);
    vaihe.arrive_and_wait();
    char nimi[260];
    Sulje_Tulostiedosto(f, nimi);
    nahty[i] = nimi;
  };
  std::thread a(Kirjoittaja, 0), b(Kirjoittaja, 1);
  a.join();
  b.join();

  EXPECT_EQ(nahty[0], Polku("saie0.txt"));
  EXPECT_EQ(nahty[1], Polku("saie1.txt"));
  EXPECT_EQ(Lue(Polku("saie0.txt")), MERKKI + "s\xC3\xA4ie0");
  EXPECT_EQ(Lue(Polku("saie1.txt")), MERKKI + "s\xC3\xA4ie1");
  char nimi[260];
  Anna_Tulostiedoston_Nimi(nimi);
  EXPECT_EQ(std::string(nimi), paa);
}

TEST_F(Tulostiedosto, TextFormLeavesTheTextAndKeepsTheOrder) {
  const std::string polku = Polku("teksti.txt");
  int f = Luo_Tulostiedosto(polku.c_str());
  ASSERT_GE(f, 0);
  const char teksti[] = "\xC4l\xE4 & \x80";
  // Seven bytes go in and the ampersand stays as it is. The input is const, so the conversion
  // cannot use the caller's buffer as Kirjoita_Tiedostoon_Utf8 does.
  EXPECT_EQ(Kirjoita_Teksti_Tiedostoon(f, teksti, 7), 1);
  EXPECT_STREQ(teksti, "\xC4l\xE4 & \x80");
  char puskuri[2 * 3 + 1] = "|\xF6|";
  EXPECT_GT(Kirjoita_Tiedostoon_Utf8(f, puskuri, 3), 0);
  EXPECT_EQ(Kirjoita_Teksti_Tiedostoon(f, "abc", 2), 1);
  EXPECT_EQ(Kirjoita_Teksti_Tiedostoon(f, nullptr, 5), 1);
  f = Sulje_Tulostiedosto(f, nullptr);
  EXPECT_EQ(Lue(polku), MERKKI + "\xC3\x84l\xC3\xA4 & \xC2\x80|\xC3\xB6|ab");
  EXPECT_EQ(Kirjoita_Teksti_Tiedostoon(EI_TULOSTIEDOSTOA, "x", 1), 0);
}

TEST_F(Tulostiedosto, LargeFilesSideBySideKeepTheirOwnBytes) {
  // Several megabytes in small pieces into two files open at the same time:
  // every piece reaches its own file, in order, by the close.
  const std::string a = Polku("a.txt"), b = Polku("b.txt");
  int fa = Luo_Tulostiedosto(a.c_str());
  int fb = Luo_Tulostiedosto(b.c_str());
  ASSERT_GE(fa, 0);
  ASSERT_GE(fb, 0);
  std::string odotettu_a = MERKKI, odotettu_b = MERKKI;
  for (int i = 0; i < 200000; ++i) {
    const std::string rivi = "<tr><td>" + std::to_string(i) + "</td></tr>\r\n";
    EXPECT_EQ(Kirjoita_Teksti_Tiedostoon(fa, rivi.data(), rivi.size()), 1);
    odotettu_a += rivi;
    if (i % 3 == 0) {
      char puskuri[2 * 2 + 1] = "\xE9;";
      EXPECT_GT(Kirjoita_Tiedostoon_Utf8(fb, puskuri, 2), 0);
      odotettu_b += "\xC3\xA9;";
    }
  }
  fa = Sulje_Tulostiedosto(fa, nullptr);
  const std::string saatu_a = Lue(a);
  EXPECT_EQ(saatu_a.size(), odotettu_a.size());
  // A plain comparison inside EXPECT_TRUE keeps a failure from printing about 5 MB of text.
  EXPECT_TRUE(saatu_a == odotettu_a);
  // The other file is still open: a new one gets its own buffer.
  const std::string c = Polku("c.txt");
  // The descriptor number of fa is free by now and may be given out again, so nothing of the first
  // file may linger under it.
  int fc = Luo_Tulostiedosto(c.c_str());
  ASSERT_GE(fc, 0);
  EXPECT_EQ(Kirjoita_Teksti_Tiedostoon(fc, "c", 1), 1);
  fb = Sulje_Tulostiedosto(fb, nullptr);
  fc = Sulje_Tulostiedosto(fc, nullptr);
  EXPECT_TRUE(Lue(b) == odotettu_b);
  EXPECT_EQ(Lue(c), MERKKI + "c");
}

// The handle's file swapped for /dev/full, which takes no bytes: what fails
// to reach the disk is reported by the close, also when only the last part
// failed there, and a good close reports nothing.
TEST_F(Tulostiedosto, WriteThatFailsShowsAfterTheClose) {
  // dup2 points the number f at the full device while the buffer tied to f stays, so the code
  // under test keeps using its handle unaware.
  const auto Taydeksi = [](int f) {
    const int taysi = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(taysi, 0);
    ASSERT_EQ(::dup2(taysi, f), f);
    ::close(taysi);
  };
  const std::string polku = Polku("hyva.txt");
  int f = Luo_Tulostiedosto(polku.c_str());
  ASSERT_GE(f, 0);
  EXPECT_EQ(Kirjoita_Teksti_Tiedostoon(f, "abc", 3), 1);
  f = Sulje_Tulostiedosto(f, nullptr);
  EXPECT_EQ(Tulostiedoston_Virhe(), 0);
  EXPECT_EQ(Lue(polku), MERKKI + "abc");

  // A short text fails only at the close.
  f = Luo_Tulostiedosto(Polku("lyhyt.txt").c_str());
  ASSERT_GE(f, 0);
  Taydeksi(f);
  // The literal is split because b and c are hex digits and would otherwise extend the escape.
  char puskuri[2 * 4 + 1] = "\xE4" "bc";
  EXPECT_GT(Kirjoita_Tiedostoon_Utf8(f, puskuri, 3), 0);
  SetLastError(0);
  EXPECT_EQ(Sulje_Tulostiedosto(f, nullptr), EI_TULOSTIEDOSTOA);
  EXPECT_EQ(Tulostiedoston_Virhe(), ENOSPC);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ENOSPC));

  // A long one fails at a write; a later write that went through does not
  // hide it.
  f = Luo_Tulostiedosto(Polku("pitka.txt").c_str());
  ASSERT_GE(f, 0);
  Taydeksi(f);
  const std::string rivi(1000, 'x');
  int tulos = 1;
  // At most 600,000 bytes, enough to overflow the buffer; the loop stops at the first failed
  // write.
  for (int i = 0; i < 600 && tulos == 1; ++i) tulos = Kirjoita_Teksti_Tiedostoon(f, rivi.data(), rivi.size());
  EXPECT_EQ(tulos, 0);
  const int hyva = ::open(Polku("toinen.txt").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  ASSERT_GE(hyva, 0);
  ASSERT_EQ(::dup2(hyva, f), f);
  ::close(hyva);
  EXPECT_EQ(Kirjoita_Teksti_Tiedostoon(f, rivi.data(), rivi.size()), 1);
  Sulje_Tulostiedosto(f, nullptr);
  EXPECT_EQ(Tulostiedoston_Virhe(), ENOSPC);

  // The next file starts clean.
  f = Luo_Tulostiedosto(polku.c_str());
  ASSERT_GE(f, 0);
  Sulje_Tulostiedosto(f, nullptr);
  EXPECT_EQ(Tulostiedoston_Virhe(), 0);
  Sulje_Tulostiedosto(EI_TULOSTIEDOSTOA, nullptr);
  EXPECT_EQ(Tulostiedoston_Virhe(), EBADF);
}

namespace {
// The names in the folder other than the given one.
std::vector<std::string> Muut_Tiedostot(const std::string& kansio, const std::string& paitsi) {
  std::vector<std::string> nimet;
  for (const auto& e : std::filesystem::directory_iterator(kansio)) {
    const std::string nimi = e.path().filename().string();
    if (nimi != paitsi) nimet.push_back(nimi);
  }
  return nimet;
}
}  // namespace

// A page being written keeps the old page in place, readable whole, until
// the close; a write that failed leaves the old page and no leftover.
TEST_F(Tulostiedosto, OldPageStaysUntilTheNewIsWhole) {
  const std::string polku = Polku("sivu.html");
  {
    std::ofstream vanha(polku, std::ios::binary);
    vanha << "vanha sivu";
  }
  ::chmod(polku.c_str(), 0640);
  int f = Luo_Tulostiedosto(polku.c_str());
  ASSERT_GE(f, 0);
  EXPECT_EQ(Kirjoita_Teksti_Tiedostoon(f, "uusi", 4), 1);
  EXPECT_EQ(Lue(polku), "vanha sivu");
  f = Sulje_Tulostiedosto(f, nullptr);
  EXPECT_EQ(Tulostiedoston_Virhe(), 0);
  EXPECT_EQ(Lue(polku), MERKKI + "uusi");
  struct stat tila {};
  ASSERT_EQ(::stat(polku.c_str(), &tila), 0);
  // The mode comes from the old page: 0640 is not what creation with 0666 and the common umask 022
  // gives.
  EXPECT_EQ(tila.st_mode & 0777, 0640u);
  EXPECT_TRUE(Muut_Tiedostot(Polku(""), "sivu.html").empty());

  // The write fails (the handle's file swapped for /dev/full).
  f = Luo_Tulostiedosto(polku.c_str());
  ASSERT_GE(f, 0);
  const int taysi = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(taysi, 0);
  ASSERT_EQ(::dup2(taysi, f), f);
  ::close(taysi);
  // Six bytes fit the buffer, so this succeeds and the failure is left to the close.
  EXPECT_EQ(Kirjoita_Teksti_Tiedostoon(f, "kolmas", 6), 1);
  Sulje_Tulostiedosto(f, nullptr);
  EXPECT_EQ(Tulostiedoston_Virhe(), ENOSPC);
  EXPECT_EQ(Lue(polku), MERKKI + "uusi");
  EXPECT_TRUE(Muut_Tiedostot(Polku(""), "sivu.html").empty());
}

// A target that is no regular file is written as it is.
TEST_F(Tulostiedosto, DeviceIsWrittenInPlace) {
  int f = Luo_Tulostiedosto("/dev/null");
  ASSERT_GE(f, 0);
  EXPECT_EQ(Kirjoita_Teksti_Tiedostoon(f, "abc", 3), 1);
  Sulje_Tulostiedosto(f, nullptr);
  EXPECT_EQ(Tulostiedoston_Virhe(), 0);
  struct stat tila {};
  ASSERT_EQ(::stat("/dev/null", &tila), 0);
  // Replacing the target by a renamed file would leave a regular file here in place of the device.
  EXPECT_TRUE(S_ISCHR(tila.st_mode));
}
