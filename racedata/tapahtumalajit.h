// Result kinds of time events: every attempt to accept a time ends in one of
// 40 kinds. Each kind has a text, a colour letter for the odd-events window
// and flags (tuned in [Tapahtumalajit]) that say where an event of the kind
// is shown and whether it beeps.
#pragma once
#include <array>
#include <cstdint>

constexpr int TAPAHTUMALAJEJA = 40;

// The kinds by name (the index of each in the table).
enum : int {
  TLAJI_OK = 0,
  TLAJI_MAALIAIKA = 1,
  TLAJI_LAHTOAIKA = 2,
  TLAJI_VALIAIKA = 3,
  TLAJI_KIERROSAIKA = 4,
  TLAJI_SAKKOKIERROS = 5,
  TLAJI_HYROX_VAIHE = 6,
  TLAJI_PERUTTU = 7,
  TLAJI_VANHA_MAALIAIKA_PAREMPI = 8,
  TLAJI_ON_JO_MAALIAIKA = 9,
  TLAJI_SUUREMPI_KUIN_LAHTOAIKA = 10,
  TLAJI_LIIAN_AIKAINEN = 11,
  TLAJI_VANHA_VALIAIKA_PAREMPI = 12,
  TLAJI_EI_LAHTOAJAKSI = 13,
  TLAJI_EI_VALIAJAKSI = 14,
  TLAJI_OLI_JO_AIKA = 15,
  TLAJI_EI_URHEILIJAA = 16,
  TLAJI_EI_SAKKORINGIKSI = 17,
  TLAJI_LIIAN_NOPEA_MAALIAJAKSI = 18,
  TLAJI_LOPPUAIKAA_HUONOMPI = 19,
  TLAJI_MUISTIVIRHE = 20,
  TLAJI_LIIAN_HIDAS_KIERROS = 21,
  TLAJI_LIIAN_NOPEA_KIERROS = 22,
  TLAJI_LIIAN_HIDAS_MAALIAJAKSI = 23,
  TLAJI_VARASLAHTO = 24,
  TLAJI_VAIHTO_ILMAN_LAHTOAIKAA = 25,
  TLAJI_EI_SOPIVAA_KILPAILIJAA = 26,
  TLAJI_EI_SOPIVAA_AKTIIVISTA = 27,
  TLAJI_KANAVA_MAARITTAMATTA = 28,
  TLAJI_VALIAIKOJEN_SUURUUSVIRHE = 29,
  TLAJI_KISA_EI_KAYNNISSA = 30,
  TLAJI_LIIAN_NOPEA_VALIAJAKSI = 31,
  TLAJI_KIERROKSET_TAYNNA = 32,
  TLAJI_LAHTIJAA_EI_LOYDY = 33,
  TLAJI_KAYTTAJAN_TOIMENPIDE = 34,
  TLAJI_EI_HAKUKENTTAA = 35,
  TLAJI_EI_NUMEROA = 36,
  TLAJI_EI_RATANUMEROA = 37,
  TLAJI_EI_SARJAA = 38,
  TLAJI_EI_VALIAIKOJA = 39,
};

// Flags of a kind, with their characters in [Tapahtumalajit].
constexpr std::uint8_t TAPAHTUMA_VIRHE = 1u << 0;       // '!' an error event
constexpr std::uint8_t TAPAHTUMA_AJANOTTOON = 1u << 1;  // '=' a row of the timing screen
constexpr std::uint8_t TAPAHTUMA_LISTAAN = 1u << 2;     // '+' a line of the odd-events list
constexpr std::uint8_t TAPAHTUMA_PIIPPAUS = 1u << 3;    // 'B' a beep

struct Tapahtumalaji {
  std::uint32_t laskuri;  // events reported since the kinds were loaded
  std::uint8_t kirjain;   // 'H' grey, 'P' red, 'K' yellow, 'V' green; 0 none
  std::uint8_t liput;     // TAPAHTUMA_ bits
  const char* teksti;
};
extern std::array<Tapahtumalaji, TAPAHTUMALAJEJA> tapahtumalajit;

// Where an event is shown (Tapahtumalajin_Nakyvyys).
constexpr int NAKYVYYS_EI = 0;
constexpr int NAKYVYYS_AJANOTTOON = 1;
constexpr int NAKYVYYS_LISTAAN = 2;
constexpr int NAKYVYYS_MOLEMPIIN = 3;

// Loads the flags and letters of the kinds from [Tapahtumalajit] over the
// built-in ones and zeroes the counters.
void Lue_Tapahtumalajit();
// Writes every kind's flags and letter back to [Tapahtumalajit] (keys "1" to
// "40", the five characters and "  // " with the kind's text). False when the
// settings file did not take them.
bool Talleta_Tapahtumalajit();
