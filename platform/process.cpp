/*
 * Starts child processes, splits command lines and provides temporary folders and files on POSIX
 * calls. CreateProcess turns the command line into arguments, spawns the program and gives its pid
 * to a waiter thread, whose handle stands for the process. That thread reaps the child and returns
 * its exit code, so asking for the process's code is a thread query on the same handle.
 * CreateProcess and GetTempFileName report failures as errno values through SetLastError.
 */
#include "platform/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/system.h"

extern char** environ;

// Quotes can open and close inside an argument: a"b c"d gives the single argument ab cd. An empty
// pair gives an empty argument, and a quote left open runs to the end of the line.
std::vector<std::string> SplitCommandLine(const char* commandLine) {
  std::vector<std::string> args;
  if (!commandLine) return args;
  const char* p = commandLine;
  for (;;) {
    while (*p == ' ' || *p == '\t') ++p;
    if (*p == '\0') break;
    std::string arg;
    bool quoted = false;
    for (; *p != '\0'; ++p) {
      if (!quoted && (*p == ' ' || *p == '\t')) break;
      if (*p == '\\') {
        // Backslashes count only before a quote: each pair is one
        // backslash, an odd one left over makes the quote literal.
        std::size_t n = 0;
        while (p[n] == '\\') ++n;
        if (p[n] != '"') {
          arg.append(n, '\\');
        } else {
          // Three backslashes and a quote give one backslash and a literal quote; two and a quote
          // give one backslash and switch the quoting.
          arg.append(n / 2, '\\');
          if (n % 2 == 1)
            arg += '"';
          else
            quoted = !quoted;
          ++n;
        }
        // Stops on the last character used, because the loop's own ++p steps past it.
        p += n - 1;
      } else if (*p == '"') {
        quoted = !quoted;
      } else {
        arg += *p;
      }
    }
    args.push_back(std::move(arg));
  }
  return args;
}

namespace {

struct Child {
  pid_t pid;
};

// The waiter thread is the process object: it ends with the child's code.
DWORD WaitChild(void* param) {
  // The thread owns the Child, so the pid is copied out before it is freed.
  const pid_t pid = static_cast<Child*>(param)->pid;
  delete static_cast<Child*>(param);
  int status = 0;
  for (;;) {
    if (waitpid(pid, &status, 0) == pid) break;
    if (errno != EINTR) return 1;
  }
  if (WIFEXITED(status)) return static_cast<DWORD>(WEXITSTATUS(status));
  // Kept apart from ordinary codes as shells do: SIGKILL, signal 9, gives 137.
  if (WIFSIGNALED(status)) return static_cast<DWORD>(128 + WTERMSIG(status));
  return 1;
}

}  // namespace

BOOL CreateProcess(const char* application, const char* commandLine, void*, void*, BOOL, DWORD, void*,
                   const char* folder, const STARTUPINFO*, PROCESS_INFORMATION* info) {
  std::vector<std::string> args = SplitCommandLine(commandLine);
  if (application && *application) {
    if (args.empty()) args.push_back(application);
  }
  if (args.empty() || args[0].empty()) {
    SetLastError(ENOENT);
    return FALSE;
  }
  std::vector<char*> argv;
  // These pointers lead into the strings of args, which must not change until the spawn is done.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string program = application && *application ? std::string(application) : args[0];

  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) {
    SetLastError(ENOMEM);
    return FALSE;
  }
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // Only descriptors 0 to 2 remain: input reads as empty, while output and error are shared with
  // this program.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  if (folder && *folder) posix_spawn_file_actions_addchdir_np(&actions, folder);
  // A new process starts with every signal at its default and none blocked,
  // not with what this program ignores (SIGPIPE) or its thread blocks.
  posix_spawnattr_t attr;
  if (posix_spawnattr_init(&attr) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    SetLastError(ENOMEM);
    return FALSE;
  }
  sigset_t all, none;
  sigfillset(&all);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  pid_t pid = -1;
  // A bare name is searched for in PATH, one with a slash is used as a path. Both calls return the
  // error number and do not report it through errno.
  const int err = program.find('/') == std::string::npos
                      ? posix_spawnp(&pid, program.c_str(), &actions, &attr, argv.data(), environ)
                      : posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) {
    SetLastError(static_cast<DWORD>(err));
    return FALSE;
  }
  auto* child = new Child{pid};
  DWORD threadId = 0;
  HANDLE waiter = CreateThread(nullptr, 0, WaitChild, child, 0, &threadId);
  if (!waiter) {
    // Nobody could reap it otherwise.
    delete child;
    int status = 0;
    waitpid(pid, &status, 0);
    SetLastError(EAGAIN);
    return FALSE;
  }
  if (info) {
    info->hProcess = waiter;
    info->hThread = nullptr;
    info->dwProcessId = static_cast<DWORD>(pid);
    info->dwThreadId = threadId;
  } else {
    // Without info nobody receives the handle, so it is closed here.
    CloseHandle(waiter);
  }
  return TRUE;
}

BOOL GetExitCodeProcess(HANDLE process, DWORD* code) { return GetExitCodeThread(process, code); }

DWORD GetTempPath(DWORD size, char* buffer) {
  const char* env = std::getenv("TMPDIR");
  std::string path = env && *env ? env : "/tmp";
  if (path.back() != PATH_SEPARATOR) path += PATH_SEPARATOR;
  // A failure returns the size needed with the final zero, success the length without it: /tmp/
  // needs 6 bytes and returns 5.
  if (!buffer || size < path.size() + 1) return static_cast<DWORD>(path.size() + 1);
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return static_cast<DWORD>(path.size());
}

UINT GetTempFileName(const char* folder, const char* prefix, UINT unique, char* buffer) {
  if (!folder || !buffer || unique != 0) {
    SetLastError(EINVAL);
    return 0;
  }
  static std::atomic<unsigned> counter{0};
  const std::string start = std::string(prefix ? prefix : "").substr(0, 3);
  const unsigned seed = static_cast<unsigned>(getpid()) * 2654435761u;
  for (int attempt = 0; attempt < 65535; ++attempt) {
    const UINT number = (seed + counter.fetch_add(1)) & 0xFFFF;
    // Zero is the failure result, so it cannot serve as a file's number.
    if (number == 0) continue;
    char name[32];
    // The prefix "report" and the number 0x1A2B give rep1A2B.tmp.
    std::snprintf(name, sizeof name, "%s%X.tmp", start.c_str(), number);
    const std::string path = JoinPath(folder, name);
    // The buffer comes without a size and must hold MAX_PATH bytes; path and final zero have to
    // fit into that.
    if (path.size() >= static_cast<std::size_t>(MAX_PATH)) {
      SetLastError(ENAMETOOLONG);
      return 0;
    }
    // A normal file: the mode follows the user's umask, as files the program writes.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      // O_EXCL makes checking and creating one step, so a name already taken just leads to the
      // next number.
      if (errno == EEXIST) continue;
      SetLastError(static_cast<DWORD>(errno));
      return 0;
    }
    close(fd);
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return number;
  }
  SetLastError(EEXIST);
  return 0;
}
