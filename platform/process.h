// Child processes started from a command line, and the system's temporary
// folder with its uniquely named files.
//
// No shell takes part: the command line is split into the program and its
// arguments by the quoting rules of a Windows command line (blanks separate,
// double quotes group, \" is a quote, backslashes before a quote pair up),
// so nothing in it is shell syntax. The child starts with every signal at
// its default.
#pragma once
#include <string>
#include <vector>

#include "platform/types.h"

inline constexpr DWORD CREATE_NEW_CONSOLE = 0x00000010;
inline constexpr DWORD CREATE_DEFAULT_ERROR_MODE = 0x04000000;
inline constexpr DWORD STARTF_USESHOWWINDOW = 0x00000001;

struct STARTUPINFO {
  DWORD cb;
  DWORD dwFlags;
  WORD wShowWindow;
};
struct PROCESS_INFORMATION {
  HANDLE hProcess;  // signalled when the process has ended
  HANDLE hThread;   // no separate thread object here: null
  DWORD dwProcessId;
  DWORD dwThreadId;
};

// The command line split into its arguments (see above).
std::vector<std::string> SplitCommandLine(const char* commandLine);
// Starts the program (application, or the first argument of the command line
// looked up on PATH) with the arguments of the command line, standard input
// from /dev/null and no other inherited descriptors, in the folder (null: the
// current one). The window flags have no meaning here. hProcess is waited on
// with WaitForSingleObject and closed with CloseHandle; the process is reaped
// even when its handle is closed first. FALSE and the last error when the
// program could not be started.
BOOL CreateProcess(const char* application, const char* commandLine, void* processAttributes,
                   void* threadAttributes, BOOL inheritHandles, DWORD flags, void* environment,
                   const char* folder, const STARTUPINFO* startup, PROCESS_INFORMATION* info);
// The exit code of an ended process (128 + the signal when a signal ended it),
// STILL_ACTIVE while it runs.
BOOL GetExitCodeProcess(HANDLE process, DWORD* code);

// The temporary folder ($TMPDIR, else /tmp) with a final separator; its
// length, or the size needed (with the NUL) when the buffer is too small.
DWORD GetTempPath(DWORD size, char* buffer);
// Creates an empty file "<prefix up to 3 characters><hex number>.tmp" that did
// not exist in the folder and puts its path into buffer (MAX_PATH bytes). The
// number used, or 0 and the last error. unique must be 0 (always create).
UINT GetTempFileName(const char* folder, const char* prefix, UINT unique, char* buffer);
