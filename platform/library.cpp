// Shared libraries over the system's loader (dlopen, dlsym, dlclose).
#include <dirent.h>
#include <dlfcn.h>
#include <strings.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "platform/system.h"

namespace {

// Handles are numbers, so a freed library's handle is refused rather than
// passed to the loader.
struct Library {
  void* dl;
  int count;
};

struct Libraries {
  std::mutex mutex;
  std::map<std::uintptr_t, Library> loaded;
  std::uintptr_t next = 0x510000;
};

Libraries& Table() {
  static Libraries* table = new Libraries;  // never destroyed: libraries may be freed while the process ends
  return *table;
}

std::string ProgramFolder() {
  char path[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return {};
  path[n] = 0;
  char* slash = std::strrchr(path, '/');
  if (!slash) return {};
  *slash = 0;
  return path;
}

// The file of that name in the folder: the exact name, else the first whose
// name differs only in case. Empty when there is none.
std::string FindInFolder(const std::string& folder, const char* name) {
  if (folder.empty()) return {};
  std::string exact = JoinPath(folder, name);
  if (::access(exact.c_str(), F_OK) == 0) return exact;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return {};
  std::string found;
  while (const dirent* entry = ::readdir(dir)) {
    if (::strcasecmp(entry->d_name, name) == 0) {
      found = JoinPath(folder, entry->d_name);
      break;
    }
  }
  ::closedir(dir);
  return found;
}

}  // namespace

HMODULE LoadLibrary(const char* name) {
  if (!name || !*name) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  void* dl = nullptr;
  std::string path;
  if (std::strchr(name, '/')) path = name;
  else path = FindInFolder(ProgramFolder(), name);
  if (!path.empty()) {
    if (::access(path.c_str(), F_OK) != 0) {
      SetLastError(ERROR_MOD_NOT_FOUND);
      return nullptr;
    }
    dl = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!dl) {
      SetLastError(ERROR_BAD_EXE_FORMAT);
      return nullptr;
    }
  } else {
    // The loader's own search cannot tell a missing library from a bad one.
    dl = ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!dl) {
      SetLastError(ERROR_MOD_NOT_FOUND);
      return nullptr;
    }
  }
  Libraries& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  for (auto& [number, library] : t.loaded) {
    if (library.dl == dl) {
      // The loader counts its own references: ours is given back at once.
      ::dlclose(dl);
      ++library.count;
      return reinterpret_cast<HMODULE>(number);
    }
  }
  const std::uintptr_t number = t.next++;
  t.loaded[number] = Library{dl, 1};
  return reinterpret_cast<HMODULE>(number);
}

FARPROC GetProcAddress(HMODULE module, const char* name) {
  void* dl = nullptr;
  {
    Libraries& t = Table();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.loaded.find(reinterpret_cast<std::uintptr_t>(module));
    if (it == t.loaded.end()) {
      SetLastError(EBADF);
      return nullptr;
    }
    dl = it->second.dl;
  }
  // Functions are found by name only, not by number.
  if (!name || IS_INTRESOURCE(name)) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  void* function = ::dlsym(dl, name);
  if (!function) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(function);
}

BOOL FreeLibrary(HMODULE module) {
  void* dl = nullptr;
  {
    Libraries& t = Table();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.loaded.find(reinterpret_cast<std::uintptr_t>(module));
    if (it == t.loaded.end()) {
      SetLastError(EBADF);
      return FALSE;
    }
    if (--it->second.count > 0) return TRUE;
    dl = it->second.dl;
    t.loaded.erase(it);
  }
  if (::dlclose(dl) != 0) {
    SetLastError(EINVAL);
    return FALSE;
  }
  return TRUE;
}
