/*
 * Answers Windows-style questions about version data, the system's version, memory and the build
 * time from the running Linux system and the build. VersionData picks the source by file name and
 * Encode packs the entries into one flat buffer; the size query and the copy each build that
 * buffer afresh, and VerQueryValue walks the copy the caller holds. GetVersionEx and the
 * kernel32.dll entries both start from ReadRunningSystem, and VerifyVersionInfo compares against
 * what GetVersionEx reports. The pftest setters write overrides into one mutex-guarded State,
 * which the services look at before their real sources.
 */
#include "platform/version.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <mutex>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/codepage.h"
#include "platform/window.h"

#ifndef VANTRA_VERSION
#error "VANTRA_VERSION comes from the project's version number"
#endif

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// The program's own entries; their order is the order in the data.
Entries BuildEntries() {
  return {
      {"CompanyName", "Vantra"},
      {"FileDescription", "Vantra - urheilukilpailujen ajanotto ja tulospalvelu"},
      {"FileVersion", VANTRA_VERSION},
      {"InternalName", "Vantra"},
      {"LegalCopyright", "© Vantran tekijät"},
      {"LegalTrademarks", "Vantra"},
      {"OriginalFilename", "vantra"},
      {"PrivateBuild", "Vakioversio"},
      {"ProductName", "Vantra"},
      {"ProductVersion", VANTRA_VERSION},
      {"SpecialBuild", "Vakioversio"},
      {"Comments", "Ajanotto ja tulospalvelu"},
  };
}

// osRelease is the raw text of the file, parsed again at each read. The two kernel strings are
// taken over as they stand, without the conversion to CP1252 that the real ones get.
struct SystemOverride {
  std::string osRelease, kernelName, kernelRelease;
};

// The mutex guards the other fields. An empty optional means that the real source answers.
struct State {
  std::mutex mutex;
  bool programMissing = false;
  // A key with nullopt takes the entry out, a key with a text replaces or adds it, and a name
  // without a key leaves the build's entry alone.
  std::map<std::string, std::optional<std::string>> programEntries;
  std::optional<SystemOverride> system;
  std::optional<MEMORYSTATUS> memory;
  std::optional<std::pair<std::string, std::string>> buildTime;
};

// Made on first use and never deleted, so it can still be used while static objects are being
// destroyed at exit.
State& S() {
  static State* state = new State;
  return *state;
}

// Compares byte by byte. The casts matter because std::tolower is undefined for negative values,
// which a plain char above 127 can be.
bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// ---- The running system ------------------------------------------------------------

struct RunningSystem {
  std::map<std::string, std::string> osRelease;  // CP1252 values
  std::string kernelName, kernelRelease;
};

// One os-release value: quotes taken off, backslash escapes inside double quotes.
std::string ReleaseValue(std::string_view v) {
  while (!v.empty() && (v.back() == '\r' || v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
  // The length test keeps a lone quote from counting as both the opening and the closing one: a
  // value of just " comes back unchanged.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    const char quote = v.front();
    v = v.substr(1, v.size() - 2);
    if (quote == '\'') return std::string(v);
    std::string out;
    // A backslash is dropped and the character after it taken literally, so a\"b becomes a"b. A
    // backslash at the very end has nothing to escape and stays.
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (v[i] == '\\' && i + 1 < v.size()) ++i;
      out += v[i];
    }
    return out;
  }
  return std::string(v);
}

// The first = splits the line, so a value may hold further = signs. Comments, lines without = and
// lines with an empty key are passed over; of two lines with the same key the later one wins.
std::map<std::string, std::string> ParseOsRelease(const std::string& text) {
  std::map<std::string, std::string> values;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t eq = line.find('=');
    if (line.empty() || line[0] == '#' || eq == std::string::npos || eq == 0) continue;
    values[line.substr(0, eq)] = pfcp::Utf8ToCp1252(ReleaseValue(std::string_view(line).substr(eq + 1)));
  }
  return values;
}

// At most the first 64 KiB: an os-release file is a few hundred bytes, and a
// file gone odd (a link to a device, say) must not be read without end.
std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::string text(64 * 1024, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer makes read fail at its end, but gcount still tells how much
  // came, so the text is cut to that instead of testing the stream.
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

// Everything that depends on the system's identity comes through here, so one override changes the
// version data and GetVersionEx alike. Nothing is cached: each call reads again.
RunningSystem ReadRunningSystem() {
  std::optional<SystemOverride> given;
  {
    // The override is copied and the lock let go, so no file is read or text converted while the
    // mutex is held.
    std::lock_guard<std::mutex> lock(S().mutex);
    given = S().system;
  }
  RunningSystem r;
  if (given) {
    r.osRelease = ParseOsRelease(given->osRelease);
    r.kernelName = given->kernelName;
    r.kernelRelease = given->kernelRelease;
    return r;
  }
  std::string text = ReadFile("/etc/os-release");
  // The second place is tried when the first file is missing and also when it is empty.
  if (text.empty()) text = ReadFile("/usr/lib/os-release");
  r.osRelease = ParseOsRelease(text);
  utsname u{};
  // If uname fails the kernel strings stay empty, and SystemEntries then leaves out what depends
  // on them.
  if (uname(&u) == 0) {
    r.kernelName = pfcp::Utf8ToCp1252(u.sysname);
    r.kernelRelease = pfcp::Utf8ToCp1252(u.release);
  }
  return r;
}

std::string ReleaseEntry(const RunningSystem& r, const char* key) {
  auto it = r.osRelease.find(key);
  return it == r.osRelease.end() ? std::string() : it->second;
}

// The system library's entries; none when nothing at all is known of the system.
Entries SystemEntries(const RunningSystem& r) {
  // Each value falls through to the next source only when it is empty; an entry whose sources are
  // all empty is left out rather than stored blank.
  std::string name = ReleaseEntry(r, "NAME");
  if (name.empty()) name = r.kernelName;
  std::string version = ReleaseEntry(r, "VERSION");
  if (version.empty()) version = ReleaseEntry(r, "VERSION_ID");
  if (version.empty()) version = r.kernelRelease;
  Entries e;
  if (!name.empty()) e.emplace_back("ProductName", name);
  if (!version.empty()) e.emplace_back("ProductVersion", version);
  if (!r.kernelRelease.empty()) e.emplace_back("FileVersion", r.kernelRelease);
  return e;
}

// Up to three leading numbers of a version text ("24.04.1 LTS" gives 24, 4, 1).
void LeadingNumbers(const std::string& text, DWORD numbers[3]) {
  std::size_t i = 0;
  for (int k = 0; k < 3; ++k) {
    numbers[k] = 0;
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) continue;
    DWORD n = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
      // Once n has reached 100000000 further digits are read past but not added, so n stays below
      // 1000000000 and cannot overflow a DWORD.
      if (n < 100000000) n = n * 10 + static_cast<DWORD>(text[i] - '0');
      ++i;
    }
    numbers[k] = n;
    // Only a dot leads on to the next number. Anything else ends the text, so the rest become 0:
    // "6.8.0-45" gives 6, 8, 0 and "12 beta 3" gives 12, 0, 0.
    if (i < text.size() && text[i] == '.') ++i;
    else i = text.size();
  }
}

// ---- Version data ------------------------------------------------------------------
// "VTVR", the total size (4 bytes), then blocks: the block's name, then its
// entries as name and value, each NUL-terminated; an empty name ends the
// entries, an empty block name ends the data.

constexpr char MAGIC[4] = {'V', 'T', 'V', 'R'};

// Packs one block in the layout above. An eight-letter block name with the single entry A = b
// takes 8 + 9 + 2 + 2 + 1 + 1 = 23 bytes. An entry with an empty name would read as the end of the
// list, so names must not be empty.
std::vector<char> Encode(const char* block, const Entries& entries) {
  std::vector<char> data(MAGIC, MAGIC + 4);
  // Leaves room for the total size, which is known and filled in only after all the texts are in
  // place.
  data.resize(8);
  // A text ends at its first NUL, so a stray NUL in a value cannot shift the entries after it.
  auto put = [&data](const std::string& s) {
    data.insert(data.end(), s.c_str(), s.c_str() + std::strlen(s.c_str()) + 1);
  };
  put(block);
  for (const auto& [name, value] : entries) {
    put(name);
    put(value);
  }
  // The first empty text ends the entries, the second stands where another block's name would be
  // and ends the data.
  put("");
  put("");
  const std::uint32_t size = static_cast<std::uint32_t>(data.size());
  std::memcpy(data.data() + 4, &size, 4);
  return data;
}

// readlink writes no terminating NUL, so the string is built from the returned length. Failure
// gives an empty path, which the callers take as unknown.
std::string ProgramPath() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return {};
  return std::string(path, static_cast<std::size_t>(n));
}

// Both kinds of slash separate, so a Windows-style path to kernel32.dll is recognised by its last
// part too.
std::string BaseName(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The version data of a file; empty when it has none.
std::vector<char> VersionData(const char* file) {
  if (!file || !*file) return {};
  if (SameText(BaseName(file), "kernel32.dll")) {
    const Entries e = SystemEntries(ReadRunningSystem());
    return e.empty() ? std::vector<char>{} : Encode("040B04B0", e);
  }
  const std::string own = ProgramPath();
  // The whole path must match byte for byte, case included. A relative path or the bare program
  // name finds no data.
  if (own.empty() || own != file) return {};
  Entries e = BuildEntries();
  {
    std::lock_guard<std::mutex> lock(S().mutex);
    if (S().programMissing) return {};
    // An overridden entry is erased and, when it has a value, appended, so it moves to the end of
    // the data. A name the build does not have becomes a new entry.
    for (const auto& [name, value] : S().programEntries) {
      auto it = std::find_if(e.begin(), e.end(), [&name](const auto& p) { return p.first == name; });
      if (it != e.end()) e.erase(it);
      if (value) e.emplace_back(name, *value);
    }
  }
  return Encode("040b04E4", e);
}

}  // namespace

DWORD GetModuleFileName(HMODULE module, char* buffer, DWORD size) {
  if (module != nullptr && module != GetModuleHandle(nullptr)) {
    SetLastError(EINVAL);
    return 0;
  }
  const std::string path = ProgramPath();
  if (path.empty()) {
    SetLastError(ENOENT);
    return 0;
  }
  if (!buffer || size == 0) {
    SetLastError(ENOBUFS);
    return 0;
  }
  // A path exactly as long as the buffer is cut too, since the NUL needs a place: 10 characters
  // with size 10 give 9 and a NUL, and the result 10. A result smaller than size therefore means
  // the whole path.
  if (path.size() >= size) {
    std::memcpy(buffer, path.data(), size - 1);
    buffer[size - 1] = '\0';
    SetLastError(ENOBUFS);
    return size;
  }
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return static_cast<DWORD>(path.size());
}

// Builds the complete data just to measure it. GetFileVersionInfo builds it again, so a change
// between the two calls can make the size given here too small there.
DWORD GetFileVersionInfoSize(const char* file, DWORD* handle) {
  if (handle) *handle = 0;
  const std::vector<char> data = VersionData(file);
  if (data.empty()) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return 0;
  }
  return static_cast<DWORD>(data.size());
}

// The buffer may be larger than the data; the bytes after it are left untouched. The second
// argument is ignored.
BOOL GetFileVersionInfo(const char* file, DWORD, DWORD size, void* data) {
  const std::vector<char> own = VersionData(file);
  if (own.empty()) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return FALSE;
  }
  if (!data || size < own.size()) {
    SetLastError(ENOBUFS);
    return FALSE;
  }
  std::memcpy(data, own.data(), own.size());
  return TRUE;
}

// The caller's buffer must hold at least the 8-byte header, since there is no length argument to
// check against. The result points into that buffer and lasts as long as it does.
BOOL VerQueryValue(const void* data, const char* subBlock, void** value, UINT* length) {
  if (!data || !subBlock || !value || !length) return FALSE;
  const char* bytes = static_cast<const char*>(data);
  if (std::memcmp(bytes, MAGIC, 4) != 0) return FALSE;
  std::uint32_t size = 0;
  std::memcpy(&size, bytes + 4, 4);
  // "\StringFileInfo\<block>\<entry>"
  std::string_view path(subBlock);
  constexpr std::string_view PREFIX = "\\StringFileInfo\\";
  // A path no longer than the prefix has no block name left to look for, so equal length fails as
  // well.
  if (path.size() <= PREFIX.size() || !SameText(path.substr(0, PREFIX.size()), PREFIX)) return FALSE;
  path.remove_prefix(PREFIX.size());
  // Splits at the first backslash; any later ones belong to the entry name.
  const std::size_t slash = path.find('\\');
  if (slash == std::string_view::npos) return FALSE;
  const std::string_view block = path.substr(0, slash), entry = path.substr(slash + 1);
  if (entry.empty()) return FALSE;
  // Every text ends inside the data, so the walk never runs past its size.
  std::size_t at = 8;
  // Gives the text at the current place and steps past its NUL. It fails when no NUL is left
  // before the recorded size.
  auto next = [&](const char*& text) {
    const void* end = at < size ? std::memchr(bytes + at, '\0', size - at) : nullptr;
    if (!end) return false;
    text = bytes + at;
    at = static_cast<std::size_t>(static_cast<const char*>(end) - bytes) + 1;
    return true;
  };
  const char* name = nullptr;
  // Nothing tells a block's length, so a block that does not match still has its entries read one
  // by one to reach the next block's name.
  while (next(name) && *name) {
    const bool thisBlock = SameText(name, block);
    const char* key = nullptr;
    const char* text = nullptr;
    while (next(key) && *key) {
      if (!next(text)) return FALSE;
      if (thisBlock && SameText(key, entry)) {
        *value = const_cast<char*>(text);
        *length = static_cast<UINT>(std::strlen(text) + 1);
        return TRUE;
      }
    }
  }
  return FALSE;
}

BOOL GetVersionEx(OSVERSIONINFO* info) {
  if (!info || (info->dwOSVersionInfoSize != sizeof(OSVERSIONINFO) &&
                info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOEX))) {
    SetLastError(ENOBUFS);
    return FALSE;
  }
  const RunningSystem r = ReadRunningSystem();
  // VERSION_ID is the short numeric form: "24.04" gives 24, 4 and build 0. A text that starts with
  // no digit gives three zeros.
  std::string version = ReleaseEntry(r, "VERSION_ID");
  if (version.empty()) version = r.kernelRelease;
  DWORD numbers[3];
  LeadingNumbers(version, numbers);
  // Must be read before the structure is cleared below, which wipes the size field that tells the
  // two forms apart.
  const bool extended = info->dwOSVersionInfoSize == sizeof(OSVERSIONINFOEX);
  if (extended) {
    *reinterpret_cast<OSVERSIONINFOEX*>(info) = OSVERSIONINFOEX{};
    info->dwOSVersionInfoSize = sizeof(OSVERSIONINFOEX);
  } else {
    *info = OSVERSIONINFO{};
    info->dwOSVersionInfoSize = sizeof(OSVERSIONINFO);
  }
  info->dwMajorVersion = numbers[0];
  info->dwMinorVersion = numbers[1];
  info->dwBuildNumber = numbers[2];
  info->dwPlatformId = VER_PLATFORM_UNIX;
  return TRUE;
}

namespace {

// The bit index of a single type bit.
int TypeIndex(DWORD type) {
  for (int i = 0; i < 8; ++i)
    if (type == (1u << i)) return i;
  return -1;
}

// Each type has three bits in the mask at three times its bit index: VER_BUILDNUMBER, 0x4, has
// index 2 and so bits 6 to 8. 0 means that no condition was set.
BYTE ConditionOf(DWORDLONG mask, DWORD type) {
  const int i = TypeIndex(type);
  return i < 0 ? 0 : static_cast<BYTE>((mask >> (3 * i)) & 7);
}

// The suite conditions VER_AND and VER_OR, and 0, are no orderings and give false here.
bool Meets(long long have, long long want, BYTE condition) {
  switch (condition) {
    case VER_EQUAL: return have == want;
    case VER_GREATER: return have > want;
    case VER_GREATER_EQUAL: return have >= want;
    case VER_LESS: return have < want;
    case VER_LESS_EQUAL: return have <= want;
    default: return false;
  }
}

}  // namespace

// Clears the three bits first, so a later call replaces an earlier condition instead of mixing
// with it. With several type bits each gets the same condition. VER_MAJORVERSION (index 1) with
// VER_GREATER_EQUAL (3) adds 3 << 3 = 0x18.
DWORDLONG VerSetConditionMask(DWORDLONG conditionMask, DWORD typeMask, BYTE condition) {
  for (int i = 0; i < 8; ++i)
    if (typeMask & (1u << i)) {
      conditionMask &= ~(DWORDLONG{7} << (3 * i));
      conditionMask |= DWORDLONG{static_cast<BYTE>(condition & 7)} << (3 * i);
    }
  return conditionMask;
}

BOOL VerifyVersionInfo(OSVERSIONINFOEX* info, DWORD typeMask, DWORDLONG conditionMask) {
  if (!info || typeMask == 0) {
    SetLastError(ERROR_BAD_ARGUMENTS);
    return FALSE;
  }
  // Checked before anything is compared, so a type without a condition is reported as a bad
  // argument and not as an unmet version.
  for (int i = 0; i < 8; ++i)
    if ((typeMask & (1u << i)) && ConditionOf(conditionMask, 1u << i) == 0) {
      SetLastError(ERROR_BAD_ARGUMENTS);
      return FALSE;
    }
  // Cleared first: fields GetVersionEx does not fill, such as the service pack, are compared as 0.
  OSVERSIONINFOEX have{};
  have.dwOSVersionInfoSize = sizeof have;
  if (!GetVersionEx(reinterpret_cast<OSVERSIONINFO*>(&have))) return FALSE;
  bool ok = true;
  // The version parts compare as one number, from the first part named.
  const DWORD parts[] = {VER_MAJORVERSION, VER_MINORVERSION, VER_SERVICEPACKMAJOR, VER_SERVICEPACKMINOR};
  const long long haveParts[] = {have.dwMajorVersion, have.dwMinorVersion, have.wServicePackMajor,
                                 have.wServicePackMinor};
  const long long wantParts[] = {info->dwMajorVersion, info->dwMinorVersion, info->wServicePackMajor,
                                 info->wServicePackMinor};
  BYTE condition = 0;
  int compared = 0;
  // The first unequal part decides and later ones only break ties. System 24.4 against a wanted
  // 22.10 with VER_GREATER_EQUAL: 24 > 22 makes compared 1, the minor part no longer counts, and 1
  // >= 0 holds.
  for (int k = 0; k < 4; ++k) {
    if (!(typeMask & parts[k])) continue;
    if (!condition) condition = ConditionOf(conditionMask, parts[k]);
    if (compared == 0) compared = haveParts[k] < wantParts[k] ? -1 : haveParts[k] > wantParts[k] ? 1 : 0;
  }
  if (condition) ok = Meets(compared, 0, condition);
  if (ok && (typeMask & VER_BUILDNUMBER))
    ok = Meets(have.dwBuildNumber, info->dwBuildNumber, ConditionOf(conditionMask, VER_BUILDNUMBER));
  if (ok && (typeMask & VER_PLATFORMID))
    ok = Meets(have.dwPlatformId, info->dwPlatformId, ConditionOf(conditionMask, VER_PLATFORMID));
  if (ok && (typeMask & VER_PRODUCT_TYPE))
    ok = Meets(have.wProductType, info->wProductType, ConditionOf(conditionMask, VER_PRODUCT_TYPE));
  if (ok && (typeMask & VER_SUITENAME)) {
    const BYTE c = ConditionOf(conditionMask, VER_SUITENAME);
    ok = c == VER_AND   ? (have.wSuiteMask & info->wSuiteMask) == info->wSuiteMask
         : c == VER_OR ? (have.wSuiteMask & info->wSuiteMask) != 0
                       : false;
  }
  if (!ok) SetLastError(ERROR_OLD_WIN_VERSION);
  return ok ? TRUE : FALSE;
}

// Override figures are copied as they were set, apart from dwLength. Otherwise /proc/meminfo is
// read at each call, and a line missing there counts as 0.
void GlobalMemoryStatus(MEMORYSTATUS* status) {
  if (!status) return;
  {
    std::lock_guard<std::mutex> lock(S().mutex);
    if (S().memory) {
      *status = *S().memory;
      status->dwLength = sizeof *status;
      return;
    }
  }
  std::map<std::string, unsigned long long> kib;
  std::ifstream in("/proc/meminfo");
  std::string key;
  unsigned long long n = 0;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream row(line);
    // The key is the first word of the row with its colon still on, hence the names with colons
    // below. Rows without a number are passed over.
    if (row >> key >> n) kib[key] = n;
  }
  // Figures held where bytes and per cents cannot overflow, whatever the file says.
  constexpr unsigned long long MOST = std::numeric_limits<SIZE_T>::max() / 1024 / 4;
  // A quarter of the range leaves room for the sum of memory and swap times 1024.
  for (auto& [name, value] : kib) value = std::min(value, MOST);
  const unsigned long long total = kib["MemTotal:"];
  // MemAvailable is missing from some kernels' lists; free memory then stands in for it.
  const unsigned long long available = kib.count("MemAvailable:") ? kib["MemAvailable:"] : kib["MemFree:"];
  *status = MEMORYSTATUS{};
  status->dwLength = sizeof *status;
  status->dwTotalPhys = static_cast<SIZE_T>(total * 1024);
  // Available memory is held to the total, here and in the load below, so that the unsigned
  // subtraction there cannot wrap round.
  status->dwAvailPhys = static_cast<SIZE_T>(std::min(available, total) * 1024);
  status->dwTotalPageFile = static_cast<SIZE_T>((total + kib["SwapTotal:"]) * 1024);
  status->dwAvailPageFile = static_cast<SIZE_T>((std::min(available, total) + kib["SwapFree:"]) * 1024);
  // Half the total is added to round to the nearest per cent: total 1000 with 333 available gives
  // (66700 + 500) / 1000 = 67. An unknown total gives 0, not a division by zero.
  status->dwMemoryLoad =
      total ? static_cast<DWORD>(((total - std::min(available, total)) * 100 + total / 2) / total) : 0;
}

// The compile time of this file: a clean build, or a new version number,
// sets it; an incremental build that leaves this file alone keeps the last one.
const char* ProgramBuildDate() {
  // With an override the pointer leads into the shared state and holds only until the build time
  // is set again or reset; the lock does not outlast the call.
  std::lock_guard<std::mutex> lock(S().mutex);
  return S().buildTime ? S().buildTime->first.c_str() : __DATE__;
}

const char* ProgramBuildTime() {
  std::lock_guard<std::mutex> lock(S().mutex);
  return S().buildTime ? S().buildTime->second.c_str() : __TIME__;
}

namespace pftest {

// The load is taken as given and not worked out from the two sizes. Swap is not told apart: the
// page file figures repeat the physical ones.
void SetMemoryStatus(DWORD loadPercent, SIZE_T totalBytes, SIZE_T availableBytes) {
  MEMORYSTATUS m{};
  m.dwMemoryLoad = loadPercent;
  m.dwTotalPhys = m.dwTotalPageFile = totalBytes;
  m.dwAvailPhys = m.dwAvailPageFile = availableBytes;
  std::lock_guard<std::mutex> lock(S().mutex);
  S().memory = m;
}

void SetProgramVersionMissing(bool missing) {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().programMissing = missing;
}

// A null value is stored too and means that the entry is to be missing. The build's own entry
// comes back only through ResetVersionServices.
void SetProgramVersionEntry(const std::string& name, std::optional<std::string> value) {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().programEntries[name] = std::move(value);
}

void SetRunningSystem(const std::string& osRelease, const std::string& kernelName, const std::string& kernelRelease) {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().system = SystemOverride{osRelease, kernelName, kernelRelease};
}

void SetBuildTime(const std::string& date, const std::string& time) {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().buildTime = std::make_pair(date, time);
}

void ResetVersionServices() {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().programMissing = false;
  S().programEntries.clear();
  S().system.reset();
  S().memory.reset();
  S().buildTime.reset();
}

}  // namespace pftest
