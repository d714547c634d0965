// Code page 1252 <-> Unicode. The program's text is 8-bit code page 1252;
// these convert at the edges (toolkit, UTF-8 files, system messages).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace pfcp {

// Every byte has a character: the five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters of the same
// number, so a round trip through Unicode keeps every byte.
std::uint16_t Cp1252ToUnicode(unsigned char byte);
// The byte for a character, or -1 when the code page has none.
int UnicodeToCp1252(std::uint32_t codePoint);

std::string Cp1252ToUtf8(std::string_view text);
// Characters outside the code page and broken UTF-8 sequences become '?'.
std::string Utf8ToCp1252(std::string_view text);

}  // namespace pfcp
