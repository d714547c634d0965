// The program's 8-bit code page 1252 text <-> Qt's Unicode, at the edge of the toolkit.
#include <cstring>
#include "platform/codepage.h"
#include "platform/qt_internal.h"

namespace pfq {

QString ToQt(const char* text, int length) {
  if (!text) return {};
  // A negative length means the text ends at its first zero byte; otherwise exactly length bytes
  // are converted, zeros included.
  std::size_t n = length < 0 ? std::strlen(text) : static_cast<std::size_t>(length);
  QString r;
  r.reserve(static_cast<qsizetype>(n));
  // The cast matters where char is signed: byte 0x80 would otherwise reach the table as a negative
  // number.
  for (std::size_t i = 0; i < n; ++i) r.append(QChar(pfcp::Cp1252ToUnicode(static_cast<unsigned char>(text[i]))));
  return r;
}

QString ToQt(const std::string& text) { return ToQt(text.data(), static_cast<int>(text.size())); }

std::string FromQt(const QString& text) {
  std::string r;
  r.reserve(static_cast<std::size_t>(text.size()));
  // Whole code points, so a surrogate pair gives one '?', not two.
  for (char32_t cp : text.toUcs4()) {
    int b = pfcp::UnicodeToCp1252(static_cast<std::uint32_t>(cp));
    r.push_back(b < 0 ? '?' : static_cast<char>(b));
  }
  return r;
}

}  // namespace pfq
