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
constexpr std::uint16_t KENTTA_TRANSPONDER2 = 16;
constexpr std::uint16_t KENTTA_BIB = 97;
constexpr std::uint16_t KENTTA_CLASSID = 98;
constexpr std::uint16_t KENTTA_LEGNO = 100;
constexpr std::uint16_t KENTTA_TEAMID = 107;
constexpr std::uint16_t KENTTA_TAG = 113;
constexpr std::uint16_t KENTTA_LANE = 117;
// Numbers of class fields.
constexpr std::uint16_t SARJAKENTTA_LEGS = 67;
constexpr std::uint16_t SARJAKENTTA_DISTANCE = 71;
constexpr std::uint16_t SARJAKENTTA_STATUS = 79;
// Ends a list of field numbers.
constexpr std::uint16_t KENTAT_LOPPU = 0xFFFF;

// One row of the field tables: kind bits (low four bits 1 competitor field,
// 2 class field, 3 container; high four bits the class record type of a
// sport's own field), value form (1 text, 2 number), Finnish description,
// tag length (-1 in the end row) and XML tag.
struct Tietokentta {
  std::uint8_t laji;
  std::uint8_t muoto;
  const char* kuvaus;
  std::int16_t tagin_pituus;
  const char* tagi;
};
// Field numbers 0-127 (119 is the end row, 120-127 empty) and the computed
// result columns 200-239.
extern const Tietokentta tietokentat[128];
extern const Tietokentta lisakentat[40];

// Kind of a field number: 1 competitor field, 2 class field, 3 section tag, 0 none.
int Tietokentan_Laji(int numero);
