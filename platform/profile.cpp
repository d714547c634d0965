// The profile functions over INI files. The file is read again on every call
// and written whole: into a new file beside it that then replaces it, so a
// failed write never loses the settings already there.
#include "platform/profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system.h"

namespace {

std::mutex& ProfileMutex() {
  static std::mutex* mutex = new std::mutex;
  return *mutex;
}

// Case folding of code page 1252: ASCII, the Latin-1 letters and the four
// letter pairs of 0x8A..0x9F.
unsigned char Fold(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 0x20);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 0x20);
  switch (c) {
    case 0x9A: return 0x8A;  // š
    case 0x9C: return 0x8C;  // œ
    case 0x9E: return 0x8E;  // ž
    case 0xFF: return 0x9F;  // ÿ
    default: return c;
  }
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Fold(static_cast<unsigned char>(a[i])) != Fold(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::string_view StripQuotes(std::string_view s) {
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) {
    s.remove_prefix(1);
    s.remove_suffix(1);
  }
  return s;
}

struct Line {
  enum Kind { Other, Section, Key };
  Kind kind = Other;
  std::string text;   // as in the file, without the line end
  std::string name;   // section or key name, trimmed
  std::string value;  // key value, trimmed, quotes kept
};

Line ParseLine(std::string text) {
  Line line;
  const std::string_view t = Trim(text);
  if (t.empty() || t.front() == ';') {
    // blank or comment
  } else if (t.front() == '[' && t.find(']') != std::string_view::npos) {
    const std::size_t close = t.rfind(']');
    line.kind = Line::Section;
    line.name = std::string(Trim(t.substr(1, close - 1)));
  } else if (const std::size_t eq = t.find('='); eq != std::string_view::npos && !Trim(t.substr(0, eq)).empty()) {
    line.kind = Line::Key;
    line.name = std::string(Trim(t.substr(0, eq)));
    line.value = std::string(Trim(t.substr(eq + 1)));
  }
  line.text = std::move(text);
  return line;
}

struct Profile {
  std::vector<Line> lines;

  // First line of the first section of that name, or npos.
  std::size_t FindSection(std::string_view name, std::size_t from = 0) const {
    for (std::size_t i = from; i < lines.size(); ++i) {
      if (lines[i].kind == Line::Section && SameName(lines[i].name, name)) return i;
    }
    return std::string::npos;
  }
  // One past the last line of the section that starts at header.
  std::size_t SectionEnd(std::size_t header) const {
    std::size_t i = header + 1;
    while (i < lines.size() && lines[i].kind != Line::Section) ++i;
    return i;
  }
  std::size_t FindKey(std::size_t header, std::string_view key) const {
    const std::size_t end = SectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
      if (lines[i].kind == Line::Key && SameName(lines[i].name, key)) return i;
    }
    return std::string::npos;
  }
  const Line* Find(std::string_view section, std::string_view key) const {
    const std::size_t header = FindSection(section);
    if (header == std::string::npos) return nullptr;
    const std::size_t k = FindKey(header, key);
    return k == std::string::npos ? nullptr : &lines[k];
  }
};

// Reads the file. A missing file is an empty profile; false (with the last
// error set) when it exists but cannot be read.
bool Load(const char* file, Profile& profile) {
  profile.lines.clear();
  const int fd = open(file, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    SetLastError(static_cast<DWORD>(err));
    return err == ENOENT;
  }
  std::string data;
  char buffer[16384];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      SetLastError(static_cast<DWORD>(errno));
      close(fd);
      return false;
    }
    if (n == 0) break;
    data.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  std::size_t pos = 0;
  while (pos < data.size()) {
    std::size_t nl = data.find('\n', pos);
    if (nl == std::string::npos) nl = data.size();
    std::size_t end = nl;
    if (end > pos && data[end - 1] == '\r') --end;
    profile.lines.push_back(ParseLine(data.substr(pos, end - pos)));
    pos = nl + 1;
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool WriteAll(int fd, const std::string& data) {
  const char* p = data.data();
  std::size_t size = data.size();
  while (size > 0) {
    const ssize_t n = write(fd, p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

BOOL Save(const char* file, const Profile& profile) {
  std::string data;
  for (const Line& line : profile.lines) {
    data += line.text;
    data += "\r\n";
  }
  // A link stays a link: the file it points to is the one replaced.
  std::string target = file;
  if (char* real = realpath(file, nullptr)) {
    target = real;
    std::free(real);
  }
  struct stat st {};
  const bool exists = stat(target.c_str(), &st) == 0;
  const std::size_t slash = target.rfind('/');
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  const std::string folder = FolderOf(target);
  // A new file gets the usual permissions (umask applied by open).
  static unsigned counter = 0;
  std::string temp;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temp = JoinPath(folder, "." + base + "." + std::to_string(getpid()) + "." + std::to_string(++counter));
    fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    SetLastError(static_cast<DWORD>(errno));
    return FALSE;
  }
  int err = 0;
  if (!WriteAll(fd, data)) err = errno;
  if (err == 0 && exists && fchmod(fd, st.st_mode & 07777) != 0) err = errno;
  if (err == 0 && fsync(fd) != 0) err = errno;
  if (close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && rename(temp.c_str(), target.c_str()) != 0) err = errno;
  if (err != 0) {
    unlink(temp.c_str());
    SetLastError(static_cast<DWORD>(err));
    return FALSE;
  }
  return TRUE;
}

// Copies a list of NUL-ended strings (the list ended by a second NUL). A list
// that does not fit is cut and ended by two NULs; the result is then size - 2.
DWORD CopyList(const std::vector<std::string>& items, char* buffer, DWORD size) {
  if (!buffer || size == 0) return 0;
  if (items.empty()) {
    buffer[0] = '\0';
    if (size > 1) buffer[1] = '\0';
    return 0;
  }
  std::string list;
  for (const std::string& item : items) {
    list += item;
    list += '\0';
  }
  list += '\0';
  if (list.size() <= size) {
    std::memcpy(buffer, list.data(), list.size());
    return static_cast<DWORD>(list.size() - 1);
  }
  if (size < 2) {
    buffer[0] = '\0';
    return 0;
  }
  std::memcpy(buffer, list.data(), size - 2);
  buffer[size - 2] = '\0';
  buffer[size - 1] = '\0';
  return size - 2;
}

DWORD CopyText(std::string_view text, char* buffer, DWORD size) {
  if (!buffer || size == 0) return 0;
  const std::size_t n = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<DWORD>(n);
}

// Line breaks inside a written name or value would make lines of their own.
std::string OneLine(std::string_view text) {
  std::string s(text);
  for (char& c : s) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return s;
}

}  // namespace

DWORD GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                              DWORD size, const char* file) {
  std::lock_guard<std::mutex> lock(ProfileMutex());
  if (!buffer || size == 0) return 0;
  Profile profile;
  if (!file || !Load(file, profile)) profile.lines.clear();

  if (!section) {
    std::vector<std::string> names;
    for (const Line& line : profile.lines) {
      if (line.kind != Line::Section) continue;
      bool seen = false;
      for (const std::string& n : names) seen = seen || SameName(n, line.name);
      if (!seen) names.push_back(line.name);
    }
    return CopyList(names, buffer, size);
  }
  const std::string_view sectionName = Trim(section);
  if (!key) {
    std::vector<std::string> names;
    const std::size_t header = profile.FindSection(sectionName);
    if (header != std::string::npos) {
      const std::size_t end = profile.SectionEnd(header);
      for (std::size_t i = header + 1; i < end; ++i) {
        const Line& line = profile.lines[i];
        if (line.kind != Line::Key) continue;
        bool seen = false;
        for (const std::string& n : names) seen = seen || SameName(n, line.name);
        if (!seen) names.push_back(line.name);
      }
    }
    return CopyList(names, buffer, size);
  }
  if (const Line* line = profile.Find(sectionName, Trim(key))) {
    return CopyText(StripQuotes(line->value), buffer, size);
  }
  // As the system's own: blanks at the end of the default are dropped.
  std::string_view def = defaultValue ? defaultValue : "";
  while (!def.empty() && def.back() == ' ') def.remove_suffix(1);
  return CopyText(def, buffer, size);
}

UINT GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* file) {
  char buffer[256];
  if (!section || !key) return static_cast<UINT>(defaultValue);
  if (GetPrivateProfileString(section, key, "", buffer, sizeof buffer, file) == 0) {
    return static_cast<UINT>(defaultValue);
  }
  const char* p = buffer;
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  unsigned base = 10;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    base = 16;
    p += 2;
  }
  // Wraps around like the system's own on too many digits.
  UINT value = 0;
  for (;; ++p) {
    unsigned digit;
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      break;
    }
    value = value * base + digit;
  }
  return negative ? 0u - value : value;
}

BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* file) {
  std::lock_guard<std::mutex> lock(ProfileMutex());
  if (!section && !key && !value) return TRUE;  // nothing is cached: nothing to flush
  if (!section || !file || !*file) {
    SetLastError(EINVAL);
    return FALSE;
  }
  Profile profile;
  // Never replace a file that could not be read: its settings would be lost.
  if (!Load(file, profile)) return FALSE;
  const std::string sectionName = OneLine(Trim(section));
  bool changed = false;

  if (!key || !value) {
    // Delete the section or the key, every copy of it, so that nothing of
    // it reads back afterwards.
    const std::string keyName = key ? OneLine(Trim(key)) : std::string();
    for (std::size_t header = profile.FindSection(sectionName); header != std::string::npos;) {
      const std::size_t end = profile.SectionEnd(header);
      if (!key) {
        profile.lines.erase(profile.lines.begin() + static_cast<std::ptrdiff_t>(header),
                            profile.lines.begin() + static_cast<std::ptrdiff_t>(end));
        changed = true;
        header = profile.FindSection(sectionName, header);
        continue;
      }
      std::size_t stop = end;
      for (std::size_t i = header + 1; i < stop;) {
        if (profile.lines[i].kind == Line::Key && SameName(profile.lines[i].name, keyName)) {
          profile.lines.erase(profile.lines.begin() + static_cast<std::ptrdiff_t>(i));
          --stop;
          changed = true;
        } else {
          ++i;
        }
      }
      header = profile.FindSection(sectionName, stop);
    }
    if (!changed) return TRUE;
    return Save(file, profile);
  }

  const std::string keyName = OneLine(Trim(key));
  const std::string text = OneLine(value);
  const std::size_t header = profile.FindSection(sectionName);
  if (header == std::string::npos) {
    if (!profile.lines.empty() && !Trim(profile.lines.back().text).empty()) profile.lines.push_back(ParseLine(""));
    profile.lines.push_back(ParseLine("[" + sectionName + "]"));
    profile.lines.push_back(ParseLine(keyName + "=" + text));
    return Save(file, profile);
  }
  const std::size_t k = profile.FindKey(header, keyName);
  if (k != std::string::npos) {
    // The key keeps its own spelling and place.
    Line& line = profile.lines[k];
    std::string newText = line.name + "=" + text;
    if (newText == line.text) return TRUE;
    line = ParseLine(std::move(newText));
    return Save(file, profile);
  }
  // A new key goes after the last line of the section that is not blank.
  std::size_t at = profile.SectionEnd(header);
  while (at > header + 1 && Trim(profile.lines[at - 1].text).empty()) --at;
  profile.lines.insert(profile.lines.begin() + static_cast<std::ptrdiff_t>(at), ParseLine(keyName + "=" + text));
  return Save(file, profile);
}

DWORD GetPrivateProfileSectionNames(char* buffer, DWORD size, const char* file) {
  return GetPrivateProfileString(nullptr, nullptr, nullptr, buffer, size, file);
}

DWORD GetPrivateProfileSection(const char* section, char* buffer, DWORD size, const char* file) {
  std::lock_guard<std::mutex> lock(ProfileMutex());
  if (!buffer || size == 0) return 0;
  Profile profile;
  if (!section || !file || !Load(file, profile)) profile.lines.clear();
  std::vector<std::string> items;
  const std::size_t header = section ? profile.FindSection(Trim(section)) : std::string::npos;
  if (header != std::string::npos) {
    const std::size_t end = profile.SectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
      const Line& line = profile.lines[i];
      if (line.kind == Line::Key) items.push_back(line.name + "=" + line.value);
    }
  }
  return CopyList(items, buffer, size);
}
