// Results boards, the recent-events ring and the video walls.
#pragma once
#include <cstdint>

void Alusta_Videoseinat();
void Alusta_Kiertolista();

// Adds an event to the recent-events ring of the boards: time point 4000 is
// the finish; kinds 'F' finish, 'C' lap, 'V' split, 'I'/'O' station, 'M' loop end.
int Lisaa_Kiertolistaan(int karsina, int piste, char laji);
// Events the ring placeholder has been given since start-up.
extern int kiertolistaan_lisatty;

// The distance in metres of a time point of the class: 0 the start, 4000
// and above the finish (`Distance`, 999999 when below 8). Until the boards
// come only those two; any other point is 999999.
std::uint32_t Aikapisteen_Matka(std::int16_t sarja, std::int32_t piste);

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
