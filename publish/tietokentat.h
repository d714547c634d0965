// The shared field numbering of competitor and class fields.
#pragma once
#include <cstdint>

// Numbers of competitor fields that the timing core sends in record updates.
constexpr std::uint16_t KENTTA_PENALTIES_GOT = 23;
constexpr std::uint16_t KENTTA_CHANGES = 33;
constexpr std::uint16_t KENTTA_STARTTIME = 103;
constexpr std::uint16_t KENTTA_FINISHTIME = 104;
constexpr std::uint16_t KENTTA_TOTALTIME = 105;
constexpr std::uint16_t KENTTA_FLAGS = 109;
constexpr std::uint16_t KENTTA_RANK = 110;
constexpr std::uint16_t KENTTA_POINTS = 111;
// Ends a list of field numbers.
constexpr std::uint16_t KENTAT_LOPPU = 0xFFFF;

// Kind of a field number: 1 competitor field, 2 class field, 3 section tag, 0 none.
int Tietokentan_Laji(int numero);
