// String tables, icons and cursors of the program's resources.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include "platform/resources.h"
#include "platform/system.h"

namespace {

std::map<UINT, std::string>& Strings() {
  static std::map<UINT, std::string> strings;
  return strings;
}

// Icons and cursors are not drawn from resources: each name gets a handle of
// its own so that the program can tell them apart.
std::map<std::string, std::uintptr_t>& Handles() {
  static std::map<std::string, std::uintptr_t> handles;
  return handles;
}

HICON HandleFor(const char* kind, const char* name) {
  std::string key = kind;
  if (!name) return nullptr;
  if (IS_INTRESOURCE(name))
    key += "#" + std::to_string(reinterpret_cast<std::uintptr_t>(name));
  else
    for (const char* p = name; *p; ++p) key.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(*p))));
  auto& handles = Handles();
  auto it = handles.find(key);
  if (it == handles.end()) it = handles.emplace(key, 0x70000 + 4 * handles.size()).first;
  return reinterpret_cast<HICON>(it->second);
}

}  // namespace

void RegisterStringTable(const StringResource* rows, int count) {
  if (!rows) return;
  for (int i = 0; i < count; ++i) Strings()[rows[i].id] = rows[i].text ? rows[i].text : "";
}

int LoadString(HINSTANCE, UINT id, char* buffer, int size) {
  if (!buffer || size <= 0) {
    SetLastError(EINVAL);
    return 0;
  }
  auto it = Strings().find(id);
  if (it == Strings().end()) {
    buffer[0] = '\0';
    SetLastError(ENOENT);
    return 0;
  }
  std::size_t n = std::min<std::size_t>(it->second.size(), static_cast<std::size_t>(size) - 1);
  std::memcpy(buffer, it->second.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

HICON LoadIcon(HINSTANCE, const char* name) { return HandleFor("icon:", name); }

HCURSOR LoadCursor(HINSTANCE, const char* name) { return HandleFor("cursor:", name); }

namespace pfq {

std::string ResourceKey(const char* name) {
  if (!name) return {};
  if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<std::uintptr_t>(name));
  std::string s = name;
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace pfq
