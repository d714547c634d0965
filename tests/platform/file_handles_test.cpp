// Files and devices opened as handles: CreateFile, WriteFile, CloseHandle.
#include <gtest/gtest.h>

#include <cerrno>

#include "platform/system.h"
#include "temp_folder.h"

namespace {

// Opens files in a temporary folder as handles, writes through them and compares the bytes on
// disk, the reported count and the last error, which holds errno values. The fixture adds nothing
// of its own to TempFolderTest. Each test puts its file in place first, because OPEN_EXISTING
// doesn't create one.
class FileHandleTest : public TempFolderTest {};

TEST_F(FileHandleTest, WritesGoToTheFileInOrder) {
  Put("device", "");
  HANDLE h = CreateFile("device", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // Starts at a value no write here reports, so a count that was left untouched shows up.
  DWORD written = 99;
  EXPECT_TRUE(WriteFile(h, "AB", 2, &written, nullptr));
  EXPECT_EQ(written, 2u);
  // The length is passed explicitly because the first byte is zero and would end a C string. The
  // comparison below gives its length of 4 for the same reason.
  EXPECT_TRUE(WriteFile(h, "\x00\x81", 2, &written, nullptr));
  EXPECT_TRUE(WriteFile(h, "", 0, &written, nullptr));
  EXPECT_EQ(written, 0u);
  EXPECT_EQ(Contents("device"), std::string("AB\x00\x81", 4));
  EXPECT_TRUE(CloseHandle(h));
  // A closed handle is refused, never reused for the old descriptor.
  EXPECT_FALSE(WriteFile(h, "C", 1, &written, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(EBADF));
  EXPECT_FALSE(CloseHandle(h));
  EXPECT_EQ(Contents("device"), std::string("AB\x00\x81", 4));
}

TEST_F(FileHandleTest, OpeningFailuresSetTheLastError) {
  EXPECT_EQ(CreateFile("missing", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ENOENT));
  Put("device", "");
  // The file exists here, so the refusal comes from the creation mode and not from a missing file.
  EXPECT_EQ(CreateFile("device", GENERIC_WRITE, 0, nullptr, 2 /* CREATE_ALWAYS */, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(EINVAL));
}

TEST_F(FileHandleTest, WritingNeedsAWritableFileHandle) {
  Put("device", "x");
  HANDLE readOnly = CreateFile("device", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(readOnly, INVALID_HANDLE_VALUE);
  DWORD written = 99;
  EXPECT_FALSE(WriteFile(readOnly, "AB", 2, &written, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(EBADF));
  EXPECT_EQ(written, 0u);
  EXPECT_TRUE(CloseHandle(readOnly));

  // An event is a valid handle of another kind, so being open isn't enough for WriteFile to accept
  // it.
  HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  ASSERT_NE(event, nullptr);
  EXPECT_FALSE(WriteFile(event, "AB", 2, &written, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(EBADF));
  EXPECT_TRUE(CloseHandle(event));
  EXPECT_EQ(Contents("device"), "x");
}

}  // namespace
