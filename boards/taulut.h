// Results boards, the recent-events ring and the video walls.
#pragma once
#include <cstdint>

#include "boards/kiertolista.h"  // the ring and the time points
#include "boards/videoseinat.h"
#include "platform/types.h"

// The video-wall control desk OHJAUSPOYTA, null while closed. The desk is not
// built yet: nothing opens it.
extern HWND ohjauspoyta;

// One page layout of the video board: up to ten items of a row (field number
// -1 ends the list), background picture, colours (0x00BBGGRR) and options.
struct Sivumalli {
  struct Kohta {
    std::int32_t x;
    std::int32_t leveys;
    std::int16_t kentta;
    char tasaus;      // 'K'/'M' centred, 'O'/'R' right, else left
    char lisakirjain; // kept and written back
  } kohdat[10];
  char taustakuva[260];
  std::uint32_t tausta;
  std::uint32_t teksti;
  std::uint8_t optiot;
};
constexpr std::uint8_t SIVU_VAINSUKUNIMI = 1u << 0;
constexpr std::uint8_t SIVU_OTSIKKO = 1u << 1;
constexpr std::uint8_t SIVU_TAUSTAKUVA = 1u << 2;
constexpr std::uint8_t SIVU_NAKYYLAPI = 1u << 3;

// The video board's settings as the general settings load them. (The board
// itself is not built yet: only these fields.)
struct Tulostaulu {
  std::int32_t Merkki;
  std::int32_t BOLD;
  std::int32_t window[4];  // left, top, width, height
  std::int32_t Kellosara, Kellorivi;
  std::int32_t Rivikorkeus;
  std::int32_t Rivit;
  std::int32_t tulosrivit;  // rows of the current page
  std::int32_t Luistelun1rivi;
  std::uint16_t Rataruutu[4];
  std::int16_t WAIT;        // s
  std::int32_t STOP;        // ms (the file holds seconds; 16 bits would wrap above 32 s)
  Sivumalli sivumallit[5];  // class standings, start list, last events, leaders, shooting
  char FONT[64];
  std::uint8_t optiotA;
  std::uint8_t optiotB;
};
constexpr std::uint8_t TAULU_A_ERO = 1u << 1;
constexpr std::uint8_t TAULU_A_NOPEUS = 1u << 3;
constexpr std::uint8_t TAULU_B_POISSAOLIJAT = 1u << 0;
constexpr std::uint8_t TAULU_B_KESKEYTYKSET = 1u << 1;
constexpr std::uint8_t TAULU_B_ULKOPUOLISET = 1u << 2;
constexpr std::uint8_t TAULU_B_VAINTULOS = 1u << 3;
extern Tulostaulu videotaulu;
