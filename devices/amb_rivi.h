// The fields of an AMB line, shared by the parser and the service window.
#pragma once
#include <cstdint>
#include <string_view>

constexpr int AMB_KENTTIA = 8;  // fields 7 and on are not used

struct Amb_Kentat {
  std::string_view kentat[AMB_KENTTIA];
  int maara = 0;
};

// The tokens of the line between tabs, ',' and ';' (empty ones skipped),
// read only within pituus bytes and up to a NUL.
Amb_Kentat Jaa_AMB_Rivi(const char* rivi, int pituus);
// Seconds with a decimal fraction as ms of day: truncated to whole ms,
// taken modulo one day, the sign kept; 0 for a text without digits.
std::int32_t AMB_Sekunnit_Millisekunneiksi(std::string_view s);
// The decimal number at the start of the field (atoi).
int AMB_Luku(std::string_view s);
