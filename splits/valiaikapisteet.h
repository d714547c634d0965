// The split-point and shooting-place tables of the classes.
#pragma once
#include <cstdint>

// One split point of a class's table. A table has 48 rows in ascending
// distance, at most 47 in use (Intermedpoints); the rows after the last point
// hold the end mark (MAALIMATKA).
struct Valiaikapiste {
  std::uint32_t Nopein;          // fastest accepted elapsed time, ms
  std::uint32_t Hitain;          // slowest accepted elapsed time, ms
  std::int32_t Matka;            // metres from the start
  unsigned char Kanavat[4];      // time channels of the point; 0 after the last
  char Sektori;                  // '*', 'K', 'P' or 'V'
  std::uint8_t Numero;
  std::uint8_t Liput;            // 0x80 hidden, 0x40 changeover
};
constexpr int VALIAIKAPISTEITA_ENINTAAN = 47;

// Removes the split point / shooting place at the distance (all of them with
// kaikki set; vapauta also frees the table); the number removed.
int Poista_Valiaikapiste(int sarja, int matka, int kaikki, int vapauta);
int Poista_Ammuntapaikka(int sarja, int matka, int kaikki, int vapauta);
