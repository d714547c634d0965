// The profile functions over INI files. A parsed copy of the last few files
// read is kept and used while the file is unchanged; a file is written whole:
// into a new file beside it that then replaces it, so a failed write never
// loses the settings already there.
#include "platform/profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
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

// The name as compared: every letter folded.
std::string Folded(std::string_view name) {
  std::string s(name);
  for (char& c : s) c = static_cast<char>(Fold(static_cast<unsigned char>(c)));
  return s;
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
  bool byteOrderMark = false;  // an editor's UTF-8 mark before the first line, kept on writes
  // Header line of the first section of each name, by folded name and in
  // file order; made again by Index() after every change of lines.
  std::unordered_map<std::string, std::size_t> sectionIndex;
  std::vector<std::size_t> firstHeaders;

  void Index() {
    sectionIndex.clear();
    firstHeaders.clear();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].kind == Line::Section && sectionIndex.emplace(Folded(lines[i].name), i).second) {
        firstHeaders.push_back(i);
      }
    }
  }
  // First line of the first section of that name, or npos.
  std::size_t FindSection(std::string_view name) const {
    const auto it = sectionIndex.find(Folded(name));
    return it == sectionIndex.end() ? std::string::npos : it->second;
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

constexpr char BYTE_ORDER_MARK[] = {'\xEF', '\xBB', '\xBF'};

// Lines end at CR LF, LF or a lone CR.
void Parse(std::string_view data, Profile& profile) {
  profile.lines.clear();
  profile.byteOrderMark = data.starts_with(std::string_view(BYTE_ORDER_MARK, sizeof BYTE_ORDER_MARK));
  std::size_t pos = profile.byteOrderMark ? sizeof BYTE_ORDER_MARK : 0;
  while (pos < data.size()) {
    std::size_t end = data.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = data.size();
    profile.lines.push_back(ParseLine(std::string(data.substr(pos, end - pos))));
    pos = end + 1;
    if (end < data.size() && data[end] == '\r' && pos < data.size() && data[pos] == '\n') ++pos;
  }
  profile.Index();
}

std::int64_t Nanoseconds(const timespec& t) {
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

std::atomic<bool> fileTimesInSeconds{false};
std::atomic<std::int64_t> clockAheadNs{0};

std::int64_t Now() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return Nanoseconds(now) + clockAheadNs;
}

// What tells that a file has changed.
struct Stamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  std::int64_t modified = 0;
  std::int64_t changed = 0;
  bool operator==(const Stamp&) const = default;
};

Stamp StampOf(const struct stat& st) {
  Stamp stamp{st.st_dev, st.st_ino, st.st_size, Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim)};
  if (fileTimesInSeconds) {
    stamp.modified -= stamp.modified % 1000000000;
    stamp.changed -= stamp.changed % 1000000000;
  }
  return stamp;
}

// File times are coarse (a clock tick, whole seconds on some network file
// systems, two on FAT): a file changed shortly before its copy was taken can
// change again with the very same stamp. Such a copy is compared byte by byte
// on use until the file's times are clearly older than the copy.
constexpr std::int64_t UNSURE_NS = 3000000000;

struct Cached {
  Stamp stamp;
  std::int64_t checked = 0;  // when the stamp was taken (just before it)
  std::string data;          // the file's bytes that the profile was parsed from
  Profile profile;
  std::uint64_t used = 0;
  bool Unsure() const {
    return stamp.modified > checked - UNSURE_NS || stamp.changed > checked - UNSURE_NS;
  }
};

// A handful of files, the largest ones not at all: memory stays bounded.
constexpr std::size_t CACHED_FILES = 8;
constexpr std::size_t CACHED_BYTES = 16 << 20;

std::vector<std::unique_ptr<Cached>>& Cache() {
  static auto* cache = new std::vector<std::unique_ptr<Cached>>;
  return *cache;
}

std::uint64_t UseCount() {
  static std::uint64_t count = 0;
  return ++count;
}

Cached* FindCached(const Stamp& stamp) {
  for (const auto& entry : Cache()) {
    if (entry->stamp.device == stamp.device && entry->stamp.inode == stamp.inode) return entry.get();
  }
  return nullptr;
}

void Forget(const Cached* gone) {
  auto& cache = Cache();
  for (auto it = cache.begin(); it != cache.end(); ++it) {
    if (it->get() == gone) {
      cache.erase(it);
      return;
    }
  }
}

// Drops the least recently used copies beyond the bounds, never keep.
void DropOldest(const Cached* keep) {
  auto& cache = Cache();
  for (;;) {
    std::size_t bytes = 0;
    for (const auto& entry : cache) bytes += entry->data.size();
    if (cache.size() <= CACHED_FILES && bytes <= CACHED_BYTES) return;
    auto oldest = cache.end();
    for (auto it = cache.begin(); it != cache.end(); ++it) {
      if (it->get() != keep && (oldest == cache.end() || (*it)->used < (*oldest)->used)) oldest = it;
    }
    if (oldest == cache.end()) return;
    cache.erase(oldest);
  }
}

bool Keepable(const std::string& data) { return data.size() <= CACHED_BYTES / 2; }

// Keeps profile as the copy of data, replacing entry (or any other copy of
// the same file).
Cached* Remember(Cached* entry, Profile&& profile, std::string&& data, const Stamp& stamp, std::int64_t checked) {
  auto& cache = Cache();
  for (auto it = cache.begin(); it != cache.end();) {
    if (it->get() != entry && (*it)->stamp.device == stamp.device && (*it)->stamp.inode == stamp.inode) {
      it = cache.erase(it);
    } else {
      ++it;
    }
  }
  if (!entry) {
    cache.push_back(std::make_unique<Cached>());
    entry = cache.back().get();
    entry->profile = std::move(profile);
  } else if (&entry->profile != &profile) {
    entry->profile = std::move(profile);
  }
  entry->stamp = stamp;
  entry->checked = checked;
  entry->data = std::move(data);
  entry->used = UseCount();
  DropOldest(entry);
  return entry;
}

bool ReadAll(int fd, std::string& data, std::size_t expected) {
  data.clear();
  data.reserve(expected < CACHED_BYTES ? expected : CACHED_BYTES);
  char buffer[65536];
  for (;;) {
    const ssize_t n = pread(fd, buffer, sizeof buffer, static_cast<off_t>(data.size()));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return true;
    data.append(buffer, static_cast<std::size_t>(n));
  }
}

// Whether the file holds just these bytes; compared as read, without a copy.
bool SameBytes(int fd, const std::string& data) {
  char buffer[65536];
  std::size_t at = 0;
  for (;;) {
    const ssize_t n = pread(fd, buffer, sizeof buffer, static_cast<off_t>(at));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return at == data.size();
    const std::size_t got = static_cast<std::size_t>(n);
    if (got > data.size() - at || std::memcmp(buffer, data.data() + at, got) != 0) return false;
    at += got;
  }
}

// The file as parsed: the kept copy while the file is unchanged, else read
// anew. A missing file is the empty scratch; nullptr (with the last error
// set) when it exists but cannot be read. *entry is the kept copy returned,
// if any; changing it requires Store() or Forget() afterwards.
Profile* Load(const char* file, Profile& scratch, Cached** entry = nullptr) {
  if (entry) *entry = nullptr;
  scratch = Profile();
  // Taken before the stamp: a change after it gets a time from then on.
  const std::int64_t checked = Now();
  // Opening (not only stat) makes a network file system check the file.
  const int fd = open(file, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    SetLastError(static_cast<DWORD>(err));
    return err == ENOENT ? &scratch : nullptr;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    SetLastError(static_cast<DWORD>(errno));
    close(fd);
    return nullptr;
  }
  const Stamp stamp = StampOf(st);
  Cached* cached = FindCached(stamp);
  if (cached && cached->stamp == stamp && !cached->Unsure()) {
    close(fd);
    cached->used = UseCount();
    if (entry) *entry = cached;
    return &cached->profile;
  }
  if (cached && static_cast<std::size_t>(stamp.size) == cached->data.size() && SameBytes(fd, cached->data)) {
    // Touched, or within the unsure time: the parse stands.
    close(fd);
    cached->stamp = stamp;
    cached->checked = checked;
    cached->used = UseCount();
    if (entry) *entry = cached;
    return &cached->profile;
  }
  std::string data;
  if (!ReadAll(fd, data, static_cast<std::size_t>(st.st_size))) {
    SetLastError(static_cast<DWORD>(errno));
    close(fd);
    return nullptr;
  }
  close(fd);
  Parse(data, scratch);
  if (Keepable(data)) {
    cached = Remember(cached, std::move(scratch), std::move(data), stamp, checked);
  } else {
    if (cached) Forget(cached);
    cached = nullptr;
  }
  if (entry) *entry = cached;
  return cached ? &cached->profile : &scratch;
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

// Writes the file; on success data holds its bytes and stamp what fstat told
// of the new file before it took the old one's place.
BOOL Save(const char* file, const Profile& profile, std::string& data, Stamp& stamp) {
  data.clear();
  if (profile.byteOrderMark) data.append(BYTE_ORDER_MARK, sizeof BYTE_ORDER_MARK);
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
  struct stat written {};
  if (err == 0 && fstat(fd, &written) != 0) err = errno;
  if (close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && rename(temp.c_str(), target.c_str()) != 0) err = errno;
  if (err != 0) {
    unlink(temp.c_str());
    SetLastError(static_cast<DWORD>(err));
    return FALSE;
  }
  stamp = StampOf(written);
  return TRUE;
}

// Writes the changed profile (the kept copy entry's own, or one not kept) and
// keeps it as the file's copy; a copy that could not be written is dropped.
BOOL Store(const char* file, Profile& profile, Cached* entry) {
  profile.Index();
  // The copy is as sure as a read that starts now.
  const std::int64_t checked = Now();
  std::string data;
  Stamp stamp;
  if (!Save(file, profile, data, stamp)) {
    if (entry) Forget(entry);
    return FALSE;
  }
  if (Keepable(data)) {
    Remember(entry, std::move(profile), std::move(data), stamp, checked);
  } else if (entry) {
    Forget(entry);
  }
  return TRUE;
}

// Copies a list of NUL-ended strings (the list ended by a second NUL). A list
// that does not fit is cut and ended by two NULs; the result is then size - 2.
DWORD CopyList(const std::vector<std::string_view>& items, char* buffer, DWORD size) {
  if (!buffer || size == 0) return 0;
  if (items.empty()) {
    buffer[0] = '\0';
    if (size > 1) buffer[1] = '\0';
    return 0;
  }
  std::string list;
  for (const std::string_view item : items) {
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

// Line breaks inside a written value would make lines of their own.
std::string OneLine(std::string_view text) {
  std::string s(text);
  for (char& c : s) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return s;
}

// Names that would not read back as written: a key name that is empty or
// makes a section, a comment or another key; any name that makes lines of its own.
bool BreaksLines(std::string_view name) { return name.find_first_of("\r\n") != std::string_view::npos; }
bool BadKeyName(std::string_view name) {
  return name.empty() || name.front() == ';' || name.find_first_of("[]=\r\n") != std::string_view::npos;
}

// The key names of the section, each once, in the spelling met first.
std::vector<std::string_view> KeyNames(const Profile& profile, std::size_t header) {
  std::vector<std::string_view> names;
  if (header == std::string::npos) return names;
  std::unordered_set<std::string> seen;
  const std::size_t end = profile.SectionEnd(header);
  for (std::size_t i = header + 1; i < end; ++i) {
    const Line& line = profile.lines[i];
    if (line.kind == Line::Key && seen.insert(Folded(line.name)).second) names.push_back(line.name);
  }
  return names;
}

}  // namespace

DWORD GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                              DWORD size, const char* file) {
  std::lock_guard<std::mutex> lock(ProfileMutex());
  if (!buffer || size == 0) return 0;
  Profile scratch;
  const Profile* loaded = file ? Load(file, scratch) : nullptr;
  const Profile& profile = loaded ? *loaded : scratch;

  if (!section) {
    std::vector<std::string_view> names;
    names.reserve(profile.firstHeaders.size());
    for (const std::size_t header : profile.firstHeaders) names.push_back(profile.lines[header].name);
    return CopyList(names, buffer, size);
  }
  const std::string_view sectionName = Trim(section);
  if (!key) return CopyList(KeyNames(profile, profile.FindSection(sectionName)), buffer, size);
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
  // Written at once, and the copies kept are checked against the file on
  // every read: nothing to flush.
  if (!section && !key && !value) return TRUE;
  if (!section || !file || !*file) {
    SetLastError(EINVAL);
    return FALSE;
  }
  const std::string sectionName(Trim(section));
  const std::string keyName(key ? Trim(key) : std::string_view());
  // A deleted name only has to stay on one line: names that cannot be
  // written may still stand in a file edited by hand.
  if (BreaksLines(sectionName) || (key && (value ? BadKeyName(keyName) : BreaksLines(keyName)))) {
    SetLastError(EINVAL);
    return FALSE;
  }
  Profile scratch;
  Cached* entry = nullptr;
  // Never replace a file that could not be read: its settings would be lost.
  Profile* loaded = Load(file, scratch, &entry);
  if (!loaded) return FALSE;
  Profile& profile = *loaded;

  if (!key || !value) {
    // Delete the section or the key, every copy of it, so that nothing of
    // it reads back afterwards.
    if (profile.FindSection(sectionName) == std::string::npos) return TRUE;
    std::vector<Line> kept;
    kept.reserve(profile.lines.size());
    bool inside = false;
    bool changed = false;
    for (Line& line : profile.lines) {
      if (line.kind == Line::Section) inside = SameName(line.name, sectionName);
      if (inside && (!key || (line.kind == Line::Key && SameName(line.name, keyName)))) {
        changed = true;
      } else {
        kept.push_back(std::move(line));
      }
    }
    // Unchanged, every line came back as it was: the copy stays valid.
    profile.lines = std::move(kept);
    if (!changed) return TRUE;
    return Store(file, profile, entry);
  }

  const std::string text = OneLine(value);
  const std::size_t header = profile.FindSection(sectionName);
  if (header == std::string::npos) {
    if (!profile.lines.empty() && !Trim(profile.lines.back().text).empty()) profile.lines.push_back(ParseLine(""));
    profile.lines.push_back(ParseLine("[" + sectionName + "]"));
    profile.lines.push_back(ParseLine(keyName + "=" + text));
    return Store(file, profile, entry);
  }
  const std::size_t k = profile.FindKey(header, keyName);
  if (k != std::string::npos) {
    // The key keeps its own spelling and place.
    Line& line = profile.lines[k];
    std::string newText = line.name + "=" + text;
    if (newText == line.text) return TRUE;
    line = ParseLine(std::move(newText));
    return Store(file, profile, entry);
  }
  // A new key goes after the last line of the section that is not blank.
  std::size_t at = profile.SectionEnd(header);
  while (at > header + 1 && Trim(profile.lines[at - 1].text).empty()) --at;
  profile.lines.insert(profile.lines.begin() + static_cast<std::ptrdiff_t>(at), ParseLine(keyName + "=" + text));
  return Store(file, profile, entry);
}

DWORD GetPrivateProfileSectionNames(char* buffer, DWORD size, const char* file) {
  return GetPrivateProfileString(nullptr, nullptr, nullptr, buffer, size, file);
}

DWORD GetPrivateProfileSection(const char* section, char* buffer, DWORD size, const char* file) {
  std::lock_guard<std::mutex> lock(ProfileMutex());
  if (!buffer || size == 0) return 0;
  Profile scratch;
  const Profile* loaded = section && file ? Load(file, scratch) : nullptr;
  const Profile& profile = loaded ? *loaded : scratch;
  std::vector<std::string> items;
  const std::size_t header = section ? profile.FindSection(Trim(section)) : std::string::npos;
  if (header != std::string::npos) {
    const std::size_t end = profile.SectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
      const Line& line = profile.lines[i];
      if (line.kind == Line::Key) items.push_back(line.name + "=" + line.value);
    }
  }
  return CopyList(std::vector<std::string_view>(items.begin(), items.end()), buffer, size);
}

// The copies kept were taken under the earlier rules: dropped.
namespace pftest {
void ProfileFileTimesInSeconds(bool on) {
  std::lock_guard<std::mutex> lock(ProfileMutex());
  fileTimesInSeconds = on;
  Cache().clear();
}
void ProfileClockAhead(int seconds) {
  std::lock_guard<std::mutex> lock(ProfileMutex());
  clockAheadNs = static_cast<std::int64_t>(seconds) * 1000000000;
  Cache().clear();
}
}  // namespace pftest
