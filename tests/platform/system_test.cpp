// Threads, events, critical sections, the last error, files and the code page.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/codepage.h"
#include "platform/system.h"
#include "temp_folder.h"

namespace {

// Long enough never to be reached by a working wait; only guards against hanging.
constexpr DWORD kGenerous = 30000;

// Runs a Windows-style system interface on a POSIX platform and checks the return values, the last
// error and the results on disk. The tests on this class get a private current folder from the
// base class, so they use relative file names; the code page tests touch no files and stand on
// their own. Waits that should time out use 0 or 20 milliseconds, while waits that should succeed
// get kGenerous. Where a test lends its own stack data to a worker, an event or a join settles
// when that data may be read or dropped.
class SystemTest : public TempFolderTest {};

// ---- Last error -----------------------------------------------------------------

TEST_F(SystemTest, LastErrorOfAMissingFileHasText) {
  // Cleared first, so the ENOENT below must come from this call and not from something earlier.
  SetLastError(0);
  EXPECT_FALSE(FileReadable("missing.txt"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ENOENT));
  const std::string text = SystemErrorText(GetLastError());
  EXPECT_FALSE(text.empty());
  // This word opens the fallback text for unknown codes, so a known code must not contain it.
  EXPECT_EQ(text.find("Tuntematon"), std::string::npos);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_EQ(SystemErrorText(99999), "Tuntematon virhe 99999");
  // The code is printed unsigned: all bits set gives 4294967295, not -1.
  EXPECT_EQ(SystemErrorText(0xFFFFFFFFu), "Tuntematon virhe 4294967295");
}

TEST_F(SystemTest, LastErrorBelongsToItsThread) {
  SetLastError(1234);
  // Starts at a value that is neither 0 nor 1234, so a 0 afterwards proves that the new thread
  // stored what it read.
  DWORD seen = 99;
  std::thread([&] {
    seen = GetLastError();
    SetLastError(7);
  }).join();
  // A new thread starts with no error instead of inheriting 1234, and the 7 it sets must not reach
  // this thread.
  EXPECT_EQ(seen, 0u);
  EXPECT_EQ(GetLastError(), 1234u);
}

// ---- Events ------------------------------------------------------------------------

TEST_F(SystemTest, WorkerSetsTheEventTheTestWaitsOn) {
  // The second argument asks for manual reset and the third gives the starting state, here not
  // set.
  HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  ASSERT_NE(event, nullptr);
  // A timeout of 0 only polls. The next wait really blocks for a while, so both ways of timing out
  // are covered.
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
  EXPECT_EQ(WaitForSingleObject(event, 20), WAIT_TIMEOUT);
  std::thread worker([event] {
    Sleep(10);
    SetEvent(event);
  });
  EXPECT_EQ(WaitForSingleObject(event, kGenerous), WAIT_OBJECT_0);
  // Joined before the handle is closed, so SetEvent in the worker cannot meet a closed handle.
  worker.join();
  EXPECT_EQ(CloseHandle(event), TRUE);
}

TEST_F(SystemTest, ManualAndAutoResetEvents) {
  HANDLE manual = CreateEvent(nullptr, TRUE, TRUE, nullptr);
  HANDLE automatic = CreateEvent(nullptr, FALSE, TRUE, "named events are private here");
  ASSERT_NE(manual, nullptr);
  ASSERT_NE(automatic, nullptr);
  EXPECT_NE(manual, automatic);

  // A manual event stays set until reset.
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
  EXPECT_EQ(ResetEvent(manual), TRUE);
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_TIMEOUT);

  // An automatic one lets one wait through.
  EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_TIMEOUT);
  // An event holds a state, not a count: two sets in a row still let only one wait through, and
  // the second wait below times out.
  EXPECT_EQ(SetEvent(automatic), TRUE);
  EXPECT_EQ(SetEvent(automatic), TRUE);
  EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_TIMEOUT);

  EXPECT_EQ(CloseHandle(manual), TRUE);
  EXPECT_EQ(CloseHandle(automatic), TRUE);
}

// The result is WAIT_OBJECT_0 plus the index of the signalled handle. When several are set the
// lowest index wins, whichever was set first.
TEST_F(SystemTest, WaitForAnyGivesTheFirstSignalled) {
  HANDLE events[3] = {CreateEvent(nullptr, TRUE, FALSE, nullptr), CreateEvent(nullptr, FALSE, FALSE, nullptr),
                      CreateEvent(nullptr, TRUE, FALSE, nullptr)};
  EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, 0), WAIT_TIMEOUT);
  SetEvent(events[2]);
  EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, 0), WAIT_OBJECT_0 + 2);
  // Now 1 and 2 are both set. Index 1 is reported although 2 was set earlier, and being automatic
  // it is reset by that wait.
  SetEvent(events[1]);
  EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, 0), WAIT_OBJECT_0 + 1);
  // The automatic one was taken; the manual one is still there.
  EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, 0), WAIT_OBJECT_0 + 2);

  std::thread worker([&] { SetEvent(events[0]); });
  // Event 2 is manual and still set. Without this reset the wait could return index 2 before the
  // worker has set event 0.
  ResetEvent(events[2]);
  EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, kGenerous), WAIT_OBJECT_0);
  worker.join();
  for (HANDLE e : events) EXPECT_EQ(CloseHandle(e), TRUE);
}

TEST_F(SystemTest, WaitForAllTakesNothingUntilAllAreSet) {
  // The first is automatic and already set, the second manual and not set, so a wait for both has
  // to hold back.
  HANDLE events[2] = {CreateEvent(nullptr, FALSE, TRUE, nullptr), CreateEvent(nullptr, TRUE, FALSE, nullptr)};
  EXPECT_EQ(WaitForMultipleObjects(2, events, TRUE, 0), WAIT_TIMEOUT);
  EXPECT_EQ(WaitForMultipleObjects(2, events, TRUE, 20), WAIT_TIMEOUT);
  // The automatic event was not consumed by the waits that failed.
  EXPECT_EQ(WaitForSingleObject(events[0], 0), WAIT_OBJECT_0);
  // Puts back the signal that the single wait just took, so that only event 1 is lacking again.
  SetEvent(events[0]);

  std::thread worker([&] { SetEvent(events[1]); });
  EXPECT_EQ(WaitForMultipleObjects(2, events, TRUE, kGenerous), WAIT_OBJECT_0);
  worker.join();
  // The successful wait for all consumed the automatic event, while the manual one stays set.
  EXPECT_EQ(WaitForSingleObject(events[0], 0), WAIT_TIMEOUT);
  EXPECT_EQ(WaitForSingleObject(events[1], 0), WAIT_OBJECT_0);
  for (HANDLE e : events) EXPECT_EQ(CloseHandle(e), TRUE);
}

TEST_F(SystemTest, BadHandlesAreRefused) {
  HANDLE event = CreateEvent(nullptr, TRUE, TRUE, nullptr);
  ASSERT_EQ(CloseHandle(event), TRUE);
  // A handle already closed, null, the invalid marker, and a number that no create call here gave
  // out.
  const HANDLE bad[] = {event, nullptr, INVALID_HANDLE_VALUE, reinterpret_cast<HANDLE>(0x12345)};
  for (HANDLE h : bad) {
    SetLastError(0);
    EXPECT_EQ(CloseHandle(h), FALSE);
    EXPECT_NE(GetLastError(), 0u);
    // Cleared again, so the error checked next belongs to the wait and not to the failed close.
    SetLastError(0);
    EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_FAILED);
    EXPECT_NE(GetLastError(), 0u);
    EXPECT_EQ(SetEvent(h), FALSE);
    DWORD code = 0;
    EXPECT_EQ(GetExitCodeThread(h, &code), FALSE);
  }
  // An empty list is an error, not a timeout.
  EXPECT_EQ(WaitForMultipleObjects(0, nullptr, FALSE, 0), WAIT_FAILED);
  // One bad handle fails the whole wait.
  HANDLE good = CreateEvent(nullptr, TRUE, TRUE, nullptr);
  // The good event is set and comes first, yet the wait must fail, so a signalled handle may not
  // hide a bad one after it. This also relies on the new event not getting the closed one's handle
  // value; otherwise both entries would be valid.
  const HANDLE mixed[] = {good, event};
  EXPECT_EQ(WaitForMultipleObjects(2, mixed, FALSE, 0), WAIT_FAILED);
  EXPECT_EQ(CloseHandle(good), TRUE);
}

// ---- Threads -------------------------------------------------------------------------

struct Work {
  // Must be filled in before the thread starts, because the worker waits on it straight away.
  HANDLE go = nullptr;
  // Written by the worker; the test reads it only after the wait on the thread has succeeded.
  DWORD idInside = 0;
  DWORD result = 0;
};

// Notes its own id, then blocks until the test sets the event, which gives the test time to look
// at a running thread. The wait is bounded, so the thread ends even if the event is never set. The
// return value becomes the thread's exit code.
DWORD Worker(void* param) {
  auto* work = static_cast<Work*>(param);
  work->idInside = GetCurrentThreadId();
  WaitForSingleObject(work->go, kGenerous);
  return work->result;
}

TEST_F(SystemTest, ThreadHandleIsSignalledWhenTheThreadReturns) {
  Work work;
  work.go = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  work.result = 42;
  DWORD id = 0;
  // The worker uses the test's own Work object through this pointer, so the object must outlive
  // the thread; the long wait below sees to that.
  HANDLE thread = CreateThread(nullptr, 0, Worker, &work, 0, &id);
  ASSERT_NE(thread, nullptr);
  EXPECT_NE(id, 0u);
  EXPECT_NE(id, GetCurrentThreadId());

  DWORD code = 0;
  EXPECT_EQ(GetExitCodeThread(thread, &code), TRUE);
  // While the thread runs the call succeeds but gives STILL_ACTIVE. The real result, 42, is a
  // different number, so the two cannot be confused.
  EXPECT_EQ(code, STILL_ACTIVE);
  EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_TIMEOUT);

  SetEvent(work.go);
  EXPECT_EQ(WaitForSingleObject(thread, kGenerous), WAIT_OBJECT_0);
  // An ended thread stays signalled.
  EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0);
  EXPECT_EQ(GetExitCodeThread(thread, &code), TRUE);
  EXPECT_EQ(code, 42u);
  EXPECT_EQ(work.idInside, id);
  // The handle is valid but names a thread, and a thread cannot be set like an event.
  EXPECT_EQ(SetEvent(thread), FALSE);

  EXPECT_EQ(CloseHandle(thread), TRUE);
  EXPECT_EQ(CloseHandle(work.go), TRUE);
}

TEST_F(SystemTest, WaitOnThreadsAndEventsTogether) {
  Work work;
  work.go = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  HANDLE thread = CreateThread(nullptr, 0, Worker, &work, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  HANDLE shutdown = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  // The thread is second in the list, so its end is reported as index 1. The shutdown event is
  // never set and must not be reported.
  const HANDLE both[] = {shutdown, thread};
  EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), WAIT_TIMEOUT);
  SetEvent(work.go);
  EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, kGenerous), WAIT_OBJECT_0 + 1);
  for (HANDLE h : {thread, shutdown, work.go}) EXPECT_EQ(CloseHandle(h), TRUE);
}

struct Detached {
  HANDLE go;
  HANDLE done;
};

// Waits for leave to go on, then reports through the second event. After that it no longer uses
// the structure, so the test may return as soon as it sees the report.
DWORD DetachedWorker(void* param) {
  auto* d = static_cast<Detached*>(param);
  WaitForSingleObject(d->go, kGenerous);
  SetEvent(d->done);
  return 0;
}

TEST_F(SystemTest, ClosingARunningThreadLetsItRunOn) {
  Detached d{CreateEvent(nullptr, TRUE, FALSE, nullptr), CreateEvent(nullptr, TRUE, FALSE, nullptr)};
  HANDLE thread = CreateThread(nullptr, 0, DetachedWorker, &d, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  // The thread is still blocked on its event here. Closing gives up the handle only, and the
  // thread itself goes on.
  EXPECT_EQ(CloseHandle(thread), TRUE);
  // The first close ended the handle's life even though its thread still runs, so a second close
  // and a wait are both refused.
  EXPECT_EQ(CloseHandle(thread), FALSE);
  EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_FAILED);
  SetEvent(d.go);
  EXPECT_EQ(WaitForSingleObject(d.done, kGenerous), WAIT_OBJECT_0);
  // The worker may still be returning; the events stay open so it never
  // touches a closed handle.
}

TEST_F(SystemTest, CreateThreadWithoutAProcedureFails) {
  // Cleared so that a non-zero value afterwards shows the failed call set an error itself.
  SetLastError(0);
  EXPECT_EQ(CreateThread(nullptr, 0, nullptr, nullptr, 0, nullptr), nullptr);
  EXPECT_NE(GetLastError(), 0u);
}

// ---- Critical sections ----------------------------------------------------------------

TEST_F(SystemTest, CriticalSectionIsRecursiveAndExcludesOthers) {
  CRITICAL_SECTION cs;
  InitializeCriticalSection(&cs);
  EnterCriticalSection(&cs);
  EnterCriticalSection(&cs);
  // The owner may enter again through the try call too, which makes three entries that need three
  // leaves.
  EXPECT_EQ(TryEnterCriticalSection(&cs), TRUE);
  BOOL other = TRUE;
  // Tried from another thread because the owner would get in. The join makes the result ready to
  // read.
  std::thread([&] { other = TryEnterCriticalSection(&cs); }).join();
  EXPECT_EQ(other, FALSE);
  // Two leaves bring the count from three to one, so other threads must still be kept out.
  LeaveCriticalSection(&cs);
  LeaveCriticalSection(&cs);
  std::thread([&] { other = TryEnterCriticalSection(&cs); }).join();
  EXPECT_EQ(other, FALSE) << "still held once";
  LeaveCriticalSection(&cs);
  std::thread([&] {
    other = TryEnterCriticalSection(&cs);
    // The thread that got in must also leave; otherwise the section would stay owned by an ended
    // thread and the loops below would block.
    if (other) LeaveCriticalSection(&cs);
  }).join();
  EXPECT_EQ(other, TRUE);

  // A plain variable on purpose: only the critical section protects it. Four threads adding 5000
  // each must give 20000, and a lost update would make it less.
  long counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 5000; ++i) {
        EnterCriticalSection(&cs);
        // Entered twice on each round, so the nested count is tested under contention as well.
        EnterCriticalSection(&cs);
        counter = counter + 1;
        LeaveCriticalSection(&cs);
        LeaveCriticalSection(&cs);
      }
    });
  }
  // All threads must be done before the counter is read and the section deleted.
  for (auto& th : threads) th.join();
  EXPECT_EQ(counter, 20000);
  DeleteCriticalSection(&cs);
  EXPECT_EQ(cs.impl, nullptr);
}

// ---- Time ------------------------------------------------------------------------------

TEST_F(SystemTest, ClocksAndCalendarTime) {
  const std::uint64_t a = GetTickCount64();
  Sleep(5);
  const std::uint64_t b = GetTickCount64();
  // Only checks that the clock does not run backwards; equal values are accepted, since a tick may
  // be coarser than the sleep.
  EXPECT_GE(b, a);

  SYSTEMTIME local{}, utc{};
  GetLocalTime(&local);
  GetSystemTime(&utc);
  for (const SYSTEMTIME& st : {local, utc}) {
    // The year is a full year, not a count from 1900, and months start from 1 rather than 0.
    EXPECT_GE(st.wYear, 2020);
    EXPECT_GE(st.wMonth, 1);
    EXPECT_LE(st.wMonth, 12);
    EXPECT_GE(st.wDay, 1);
    EXPECT_LE(st.wDay, 31);
    // Weekdays run from 0 to 6. The fields are unsigned, so those that start from 0 need only an
    // upper limit.
    EXPECT_LE(st.wDayOfWeek, 6);
    EXPECT_LE(st.wHour, 23);
    EXPECT_LE(st.wMinute, 59);
    EXPECT_LE(st.wSecond, 59);
    EXPECT_LE(st.wMilliseconds, 999);
  }
}

// ---- Files and folders --------------------------------------------------------------

TEST_F(SystemTest, JoinPathPutsExactlyOneSeparator) {
  // Extra separators on either side of the joint are dropped, as "/data//" and "/x" give
  // "/data/x". An empty folder leaves the name as it is, even an absolute one, and an empty name
  // still gets the separator, so "a" becomes "a/".
  const struct {
    const char* folder;
    const char* name;
    const char* joined;
  } cases[] = {
      {"/data", "Vantra.ini", "/data/Vantra.ini"}, {"/data/", "Vantra.ini", "/data/Vantra.ini"},
      {"/data//", "/x", "/data/x"},                 {"data", "sub/x.txt", "data/sub/x.txt"},
      {"", "x.txt", "x.txt"},                       {"", "/abs", "/abs"},
      {"/", "x", "/x"},                             {".", "x", "./x"},
      {"a", "", "a/"},                              {"Kilpailu ÄÖ", "tulos€.txt", "Kilpailu ÄÖ/tulos€.txt"},
  };
  for (const auto& c : cases) EXPECT_EQ(JoinPath(c.folder, c.name), c.joined) << c.folder << " + " << c.name;
}

TEST_F(SystemTest, CurrentDirectory) {
  char buffer[4096];
  const DWORD n = GetCurrentDirectory(sizeof buffer, buffer);
  ASSERT_GT(n, 0u);
  EXPECT_EQ(std::string(buffer), folder_);
  // On success the length is returned without the closing zero.
  EXPECT_EQ(n, folder_.size());
  char small[4];
  // When the buffer is too small the result is the size needed, closing zero included. A folder
  // path of 27 characters gives 28, so a caller can tell failure by a result larger than its
  // buffer.
  EXPECT_EQ(GetCurrentDirectory(sizeof small, small), folder_.size() + 1);

  ASSERT_EQ(CreateDirectory("Alikansio", nullptr), TRUE);
  EXPECT_EQ(CreateDirectory("Alikansio", nullptr), FALSE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(EEXIST));
  ASSERT_EQ(SetCurrentDirectory("Alikansio"), TRUE);
  GetCurrentDirectory(sizeof buffer, buffer);
  EXPECT_EQ(std::string(buffer), folder_ + "/Alikansio");
  EXPECT_EQ(SetCurrentDirectory("no-such-folder"), FALSE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ENOENT));
  // Goes back by the full path, since a relative name would now be looked up inside the subfolder.
  ASSERT_EQ(SetCurrentDirectory(folder_.c_str()), TRUE);
}

TEST_F(SystemTest, FileOperations) {
  // The line ending and the two high bytes would show up any text translation or change of
  // encoding in a copy.
  Put("a.txt", "alpha\r\n\x80\xFF");
  EXPECT_TRUE(FileReadable("a.txt"));
  std::filesystem::create_directory("dir");
  // A folder exists but does not count as a readable file.
  EXPECT_FALSE(FileReadable("dir"));

  EXPECT_EQ(CopyFile("a.txt", "b.txt", TRUE), TRUE);
  EXPECT_EQ(Contents("b.txt"), "alpha\r\n\x80\xFF");
  Put("c.txt", "old");
  // TRUE forbids overwriting: the call fails and the old contents stay. With FALSE, below, the
  // same copy replaces them.
  EXPECT_EQ(CopyFile("a.txt", "c.txt", TRUE), FALSE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(EEXIST));
  EXPECT_EQ(Contents("c.txt"), "old");
  EXPECT_EQ(CopyFile("a.txt", "c.txt", FALSE), TRUE);
  EXPECT_EQ(Contents("c.txt"), "alpha\r\n\x80\xFF");
  EXPECT_EQ(CopyFile("missing.txt", "d.txt", FALSE), FALSE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ENOENT));
  // A failed copy must not leave an empty target behind.
  EXPECT_FALSE(FileReadable("d.txt"));

  Put("e.txt", "replaced");
  // Moving onto an existing file replaces it here, whereas MoveFile on Windows refuses.
  EXPECT_EQ(MoveFile("b.txt", "e.txt"), TRUE);
  EXPECT_FALSE(FileReadable("b.txt"));
  EXPECT_EQ(Contents("e.txt"), "alpha\r\n\x80\xFF");
  EXPECT_EQ(MoveFile("b.txt", "f.txt"), FALSE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ENOENT));

  EXPECT_EQ(DeleteFile("e.txt"), TRUE);
  EXPECT_FALSE(FileReadable("e.txt"));
  EXPECT_EQ(DeleteFile("e.txt"), FALSE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ENOENT));

  // Only the files made here remain: no temporary copies left behind.
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(".")) names.push_back(e.path().filename().string());
  // A directory listing comes in no fixed order, so it is sorted before comparing.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "c.txt", "dir"}));
}

// ---- Code page 1252 ----------------------------------------------------------------------

TEST(CodePage, EveryByteMakesTheRoundTrip) {
  std::string all;
  // Includes the zero byte, so the conversions must go by the string's length and not stop at a
  // terminator.
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  const std::string utf8 = pfcp::Cp1252ToUtf8(all);
  EXPECT_EQ(pfcp::Utf8ToCp1252(utf8), all);
  for (int c = 0; c < 256; ++c) {
    const std::uint16_t u = pfcp::Cp1252ToUnicode(static_cast<unsigned char>(c));
    // The result is an int from 0 to 255, or -1 for no match, so high bytes must not come back
    // negative.
    EXPECT_EQ(pfcp::UnicodeToCp1252(u), c) << c;
  }
}

TEST(CodePage, KnownCharacters) {
  // "Äö€" in the program's code page is C4 F6 80.
  EXPECT_EQ(std::string("Äö€"), std::string("\xC4\xF6\x80"));
  EXPECT_EQ(pfcp::Cp1252ToUtf8("Äö€"), std::string("\xC3\x84" "\xC3\xB6" "\xE2\x82\xAC"));
  EXPECT_EQ(pfcp::Utf8ToCp1252("\xC3\x84" "\xC3\xB6" "\xE2\x82\xAC"), "Äö€");
  // The first rows are bytes whose Unicode value differs. 81, 8D, 8F, 90 and 9D have no character
  // and map to their own number, which keeps the round trip whole. From A0 up the two agree.
  const struct {
    unsigned char byte;
    std::uint16_t unicode;
  } table[] = {{0x80, 0x20AC}, {0x8A, 0x0160}, {0x9A, 0x0161}, {0x8E, 0x017D}, {0x9E, 0x017E},
               {0x85, 0x2026}, {0x96, 0x2013}, {0x99, 0x2122}, {0x9F, 0x0178}, {0x81, 0x0081},
               {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x9D, 0x009D}, {0xA0, 0x00A0},
               {0xE4, 0x00E4}, {0xFF, 0x00FF}, {'A', 'A'}};
  for (const auto& t : table) EXPECT_EQ(pfcp::Cp1252ToUnicode(t.byte), t.unicode) << int(t.byte);
  EXPECT_EQ(pfcp::UnicodeToCp1252(0x0085), -1);  // a C1 control the code page puts elsewhere
  EXPECT_EQ(pfcp::UnicodeToCp1252(0x65E5), -1);
  EXPECT_EQ(pfcp::UnicodeToCp1252(0x1F600), -1);
}

// A well-formed character without a byte gives one mark. A sequence cut short also gives one, and
// reading resumes at the byte that broke it, so C3 followed by A gives "?A". Overlong forms and
// surrogates give one mark per byte: ED cannot be followed by A0, and A0 and 80 are then strays.
TEST(CodePage, UnknownAndBrokenUtf8BecomesQuestionMarks) {
  // Some literals are split because a hex escape takes in each hex digit that follows: joined on,
  // the b would become part of \xA5.
  const struct {
    std::string utf8;
    std::string cp1252;
  } cases[] = {
      {"a\xE6\x97\xA5" "b", "a?b"},          // no such character in the code page
      {"\xF0\x9F\x98\x80", "?"},              // nor outside the basic plane
      {"x\xC3", "x?"},                        // cut short at the end
      {"\xC3" "A", "?A"},                     // cut short before a plain letter
      {"\xE2\x82" "z", "?z"},                 // three-byte form cut short
      {"\xC0\x80", "??"},                     // overlong NUL
      {"\xED\xA0\x80", "???"},                // a surrogate
      {"\xFF\xFE", "??"},                     // never valid
      {"\x80" "a", "?a"},                     // stray continuation
      {"\xC2\x80", "?"},                      // U+0080: the code page has the euro there instead
  };
  for (const auto& c : cases) EXPECT_EQ(pfcp::Utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
  EXPECT_EQ(pfcp::Utf8ToCp1252(""), "");
}

}  // namespace
