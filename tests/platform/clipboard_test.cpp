// The clipboard's text: code page 1252 both ways, one opener at a time, and
// the same text from a worker thread.
#include "platform/clipboard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "platform/testing.h"
#include "tests/support/odotus.h"

namespace {

// The block is exactly as long as the bytes given, so a caller who wants an ending zero must
// include it.
HGLOBAL Lohko(const std::string& tavut) {
  HGLOBAL lohko = GlobalAlloc(GHND, tavut.size());
  std::memcpy(GlobalLock(lohko), tavut.data(), tavut.size());
  GlobalUnlock(lohko);
  return lohko;
}

// Once SetClipboardData succeeds the clipboard owns the block, so it is not freed here.
bool Aseta(const std::string& tavut) {
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  const bool ok = SetClipboardData(CF_TEXT, Lohko(tavut)) != nullptr;
  CloseClipboard();
  return ok;
}

// A refused opening gives "<ei auki>", which a test can tell from an empty text. The text is
// copied before closing, since the block belongs to the clipboard.
std::string Lue(bool* oli = nullptr) {
  std::string teksti;
  if (oli) *oli = false;
  if (!OpenClipboard(nullptr)) return "<ei auki>";
  if (HGLOBAL lohko = GetClipboardData(CF_TEXT)) {
    teksti = static_cast<const char*>(GlobalLock(lohko));
    GlobalUnlock(lohko);
    if (oli) *oli = true;
  }
  CloseClipboard();
  return teksti;
}

TEST(Clipboard, TextKeepsItsCodePageBytesBothWays) {
  // The 19 bytes are 18 of text and the literal's own zero; reading stops there, before the added
  // one.
  ASSERT_TRUE(Aseta(std::string("1;112;M\xe4kel\xe4;\x80 5\r\n", 19) + '\0'));
  bool oli = false;
  EXPECT_EQ(Lue(&oli), "1;112;M\xe4kel\xe4;\x80 5\r\n");
  EXPECT_TRUE(oli);
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
}

// A block without its zero gives its bytes only, nothing beyond.
TEST(Clipboard, BlockWithoutZeroIsTakenToItsEnd) {
  ASSERT_TRUE(Aseta("abc"));
  EXPECT_EQ(Lue(), "abc");
}

// Even the same thread cannot open it twice, and closing succeeds only once per opening.
TEST(Clipboard, SecondOpenerIsRefusedUntilClosed) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_FALSE(OpenClipboard(nullptr));
  EXPECT_TRUE(CloseClipboard());
  EXPECT_FALSE(CloseClipboard());
  EXPECT_TRUE(OpenClipboard(nullptr));
  EXPECT_TRUE(CloseClipboard());
}

TEST(Clipboard, ClosedOrOtherFormatGivesNothing) {
  ASSERT_TRUE(Aseta("teksti"));
  // The text is there, but reading needs an open clipboard.
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_EQ(GetClipboardData(2), nullptr);
  EXPECT_TRUE(EmptyClipboard());
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
  EXPECT_TRUE(CloseClipboard());
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
}

TEST(Clipboard, WorkerThreadReadsTheSameText) {
  ASSERT_TRUE(Aseta(std::string("\xc4\xe4ni") + '\0'));
  std::string luettu;
  std::atomic<bool> valmis{false};
  std::thread saie([&] {
    luettu = Lue();
    valmis = true;
  });
  // The worker's read is answered by the UI thread.
  Odota_Ehtoa([&valmis] { return valmis.load(); }, 60000);
  saie.join();
  EXPECT_EQ(luettu, "\xc4\xe4ni");
}

}  // namespace
