// Threads, events, critical sections, time, the last error and its text,
// files and folders, shared libraries.
#pragma once
#include <cerrno>
#include <string>
#include "platform/types.h"

// ---- Last error ----------------------------------------------------------------
// Codes are the C library's errno values; 0 = no error.
DWORD GetLastError();
void SetLastError(DWORD code);
// The system's message text for an error code (8-bit text, no line end).
std::string SystemErrorText(DWORD code);

// ---- Threads --------------------------------------------------------------------
using LPTHREAD_START_ROUTINE = DWORD (*)(void* param);
// Starts a thread; the handle is waited on with WaitForSingleObject and closed
// with CloseHandle (the thread runs on after its handle is closed).
HANDLE CreateThread(void* security, std::size_t stackSize, LPTHREAD_START_ROUTINE start, void* param,
                    DWORD flags, DWORD* threadId);
DWORD GetCurrentThreadId();
BOOL GetExitCodeThread(HANDLE thread, DWORD* code);
constexpr DWORD STILL_ACTIVE = 259;

// ---- Events and waiting ------------------------------------------------------------
HANDLE CreateEvent(void* security, BOOL manualReset, BOOL initialState, const char* name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);
constexpr DWORD INFINITE = 0xFFFFFFFF;
inline constexpr DWORD WAIT_OBJECT_0 = 0;
inline constexpr DWORD WAIT_TIMEOUT = 258;
inline constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
DWORD WaitForSingleObject(HANDLE handle, DWORD timeoutMs);
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD timeoutMs);
// Closes any handle of this layer (thread, event, file).
BOOL CloseHandle(HANDLE handle);

// ---- Critical sections (recursive, as the program expects) ---------------------------
struct CRITICAL_SECTION {
  void* impl = nullptr;
};
void InitializeCriticalSection(CRITICAL_SECTION* cs);
void DeleteCriticalSection(CRITICAL_SECTION* cs);
void EnterCriticalSection(CRITICAL_SECTION* cs);
BOOL TryEnterCriticalSection(CRITICAL_SECTION* cs);
void LeaveCriticalSection(CRITICAL_SECTION* cs);
// Threads now blocked waiting to enter (the owner not counted); for tests that
// must know another thread waits on the section.
int CriticalSectionWaiters(CRITICAL_SECTION* cs);

// ---- Time --------------------------------------------------------------------------
void Sleep(DWORD ms);
// For tests that step time themselves: while set, Sleep on the calling thread
// hands its milliseconds to the hook instead of sleeping (nullptr restores).
using SleepHook = void (*)(DWORD ms);
void SetThreadSleepHook(SleepHook hook);
// Milliseconds since an arbitrary start; wraps after 49.7 days.
DWORD GetTickCount();
std::uint64_t GetTickCount64();
struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;  // 0 = Sunday
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};
void GetLocalTime(SYSTEMTIME* st);
void GetSystemTime(SYSTEMTIME* st);

// ---- Files and folders -------------------------------------------------------------
constexpr int MAX_PATH = 260;
// The native path separator, as a character and as text.
constexpr char PATH_SEPARATOR = '/';
inline constexpr const char* PATH_SEPARATOR_TEXT = "/";
// Copies the current folder (no final separator) into buffer; returns its length,
// or the size needed (including the NUL) when the buffer is too small.
DWORD GetCurrentDirectory(DWORD size, char* buffer);
BOOL SetCurrentDirectory(const char* path);
// Joins a folder and a name with exactly one native separator between them.
std::string JoinPath(const std::string& folder, const std::string& name);
// True when path exists and can be opened for reading.
bool FileReadable(const char* path);
BOOL DeleteFile(const char* path);
BOOL CopyFile(const char* from, const char* to, BOOL failIfExists);
BOOL MoveFile(const char* from, const char* to);
BOOL CreateDirectory(const char* path, void* security);

// ---- Files and devices as handles ----------------------------------------------------
// An existing file or device (a serial port's device path) opened as a handle
// of this layer; CloseHandle closes it. Only OPEN_EXISTING is known; share
// mode 0 on a terminal device keeps other openers out. A COM port name
// ("COM3", "\\.\COM12") opens its device path (platform/serial.h).
inline constexpr DWORD GENERIC_READ = 0x80000000;
inline constexpr DWORD GENERIC_WRITE = 0x40000000;
inline constexpr DWORD OPEN_EXISTING = 3;
inline constexpr DWORD FILE_SHARE_READ = 0x00000001;
HANDLE CreateFile(const char* path, DWORD access, DWORD shareMode, void* security, DWORD disposition, DWORD flags,
                  HANDLE templateFile);
// Writes all bytes unless an error stops it; *written gets the bytes that went out.
// A terminal with write time-outs (SetCommTimeouts) fails with ERROR_TIMEOUT
// when they are up.
BOOL WriteFile(HANDLE file, const void* buffer, DWORD count, DWORD* written, void* overlapped);
inline constexpr DWORD ERROR_TIMEOUT = ETIMEDOUT;
// Ends a serial read that waits on the handle in another thread: it fails
// with ERROR_OPERATION_ABORTED. A cancel that finds no read waiting ends the
// next one. overlapped is not used.
BOOL CancelIoEx(HANDLE file, void* overlapped);
inline constexpr DWORD ERROR_OPERATION_ABORTED = ECANCELED;

// ---- Shared libraries ----------------------------------------------------------------
// A name with a '/' is loaded from that path. A bare name is looked for first
// in the program's own folder (also with its letters in another case, as the
// names of a Windows folder match), then where the system's loader looks
// (LD_LIBRARY_PATH, the program's run path, the loader cache, the system
// folders); the current folder is not searched. The library is bound at once
// (a missing symbol fails the load). A library loaded twice has one handle and
// stays until it is freed as many times. Failure: null and the last error
// ERROR_MOD_NOT_FOUND (not found; also any failure of the system's search,
// which does not tell the two apart), ERROR_BAD_EXE_FORMAT (found by its path
// or in the program's folder but not loadable) or ERROR_PROC_NOT_FOUND (no
// such function); a stale handle EBADF.
inline constexpr DWORD ERROR_MOD_NOT_FOUND = ENOENT;
inline constexpr DWORD ERROR_BAD_EXE_FORMAT = ENOEXEC;
inline constexpr DWORD ERROR_PROC_NOT_FOUND = ENOSYS;
HMODULE LoadLibrary(const char* name);
FARPROC GetProcAddress(HMODULE module, const char* name);
BOOL FreeLibrary(HMODULE module);
