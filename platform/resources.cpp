// String tables, icons, cursors and drawn bitmaps of the program's resources.
#include <QFont>
#include <QPainter>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include "platform/gdi.h"
#include "platform/qt_internal.h"
#include "platform/resources.h"
#include "platform/system.h"

namespace {

// Keeps the program's strings and bitmap descriptions in maps filled by the Register functions and
// read back on request. A string's text is copied in and later copied out to the caller's buffer,
// while a bitmap stays a pointer to its table and is painted afresh at each request, stroke by
// stroke. Icons and cursors have no picture here, just a number handed out at first use. Each map
// is built when first touched, so registration needs no set-up call, but must come before the
// lookup that wants it.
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

// The kind prefix keeps equal names apart: number 32512 gives "icon:#32512" and "cursor:#32512",
// hence two handles. A null name gets null and adds no entry.
HICON HandleFor(const char* kind, const char* name) {
  std::string key = kind;
  if (!name) return nullptr;
  if (IS_INTRESOURCE(name))
    key += "#" + std::to_string(reinterpret_cast<std::uintptr_t>(name));
  else
    for (const char* p = name; *p; ++p) key.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(*p))));
  auto& handles = Handles();
  auto it = handles.find(key);
  // Entries are not removed, so the map's size yields a new number each time: 0x70000, then
  // 0x70004, and so on.
  if (it == handles.end()) it = handles.emplace(key, 0x70000 + 4 * handles.size()).first;
  return reinterpret_cast<HICON>(it->second);
}

std::map<std::string, const BitmapResource*>& Bitmaps() {
  static std::map<std::string, const BitmapResource*> bitmaps;
  return bitmaps;
}

void Draw(QPainter& p, const BitmapStroke& s) {
  const QColor colour = pfq::ToQColor(s.colour);
  const QRect box(QPoint(s.x1, s.y1), QPoint(s.x2, s.y2));
  QPen pen(colour, std::max(1, s.width));
  pen.setCapStyle(Qt::SquareCap);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.setRenderHint(QPainter::Antialiasing, false);
  switch (s.kind) {
    case BitmapStrokeKind::Line: p.drawLine(box.topLeft(), box.bottomRight()); break;
    // With a 1-pixel pen drawRect reaches one pixel beyond its rectangle's size; for x 0 to 15 the
    // box is 16 wide, and taking one off puts the right edge on 15.
    case BitmapStrokeKind::Frame: p.drawRect(box.adjusted(0, 0, -1, -1)); break;
    case BitmapStrokeKind::Fill: p.fillRect(box, colour); break;
    case BitmapStrokeKind::Circle:
      p.setRenderHint(QPainter::Antialiasing, true);
      // The half-pixel inset keeps a 1-pixel outline within the box; a disc has no pen and fills
      // it whole.
      p.drawEllipse(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
      break;
    case BitmapStrokeKind::Disc:
      p.setRenderHint(QPainter::Antialiasing, true);
      p.setPen(Qt::NoPen);
      p.setBrush(colour);
      p.drawEllipse(QRectF(box.left(), box.top(), box.width(), box.height()));
      break;
    case BitmapStrokeKind::Text: {
      QFont font;
      font.setPixelSize(std::max(1, s.width));
      font.setBold(true);
      p.setFont(font);
      p.drawText(box.adjusted(0, 0, 1, 1), Qt::AlignCenter, pfq::ToQt(s.text ? s.text : ""));
      break;
    }
  }
}

}  // namespace

void RegisterBitmapResource(const BitmapResource* bitmap) {
  // Registering an id again replaces the earlier bitmap.
  if (bitmap) Bitmaps()[pfq::ResourceKey(MAKEINTRESOURCE(bitmap->id))] = bitmap;
}

void RegisterStringTable(const StringResource* rows, int count) {
  if (!rows) return;
  // A null text is stored as empty, so LoadString finds it and returns 0 without setting the last
  // error.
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
  // The size check above keeps size - 1 from wrapping. "Hello" with size 4 copies "Hel" and
  // returns 3.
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
  // Number 5 and the string "#5" give the same key.
  if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<std::uintptr_t>(name));
  std::string s = name;
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

QImage BitmapStrip(const char* name, bool map3dColours) {
  auto it = Bitmaps().find(ResourceKey(name));
  if (it == Bitmaps().end()) return {};
  const BitmapResource& b = *it->second;
  if (b.cx <= 0 || b.cy <= 0 || b.count <= 0) return {};
  QColor background = ToQColor(b.background);
  // The grey of a button face becomes the face colour of the system.
  if (map3dColours && b.background == RGB(192, 192, 192)) background = ToQColor(GetSysColor(COLOR_BTNFACE));
  QImage strip(b.cx * b.count, b.cy, QImage::Format_RGB32);
  strip.fill(background);
  QPainter p(&strip);
  for (int k = 0; k < b.strokeCount && b.strokes; ++k) {
    const BitmapStroke& s = b.strokes[k];
    // A stroke stays inside its own picture; one of no picture draws nothing.
    p.save();
    // The clip is set before the translation, in strip coordinates: with cx 16, picture 2 covers x
    // 32 to 47.
    p.setClipRect(s.image * b.cx, 0, b.cx, b.cy);
    p.translate(s.image * b.cx, 0);
    Draw(p, s);
    p.restore();
  }
  p.end();
  return strip;
}

}  // namespace pfq
