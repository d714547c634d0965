// Results boards, the recent-events ring and the video walls.
//
// The video board (a window on a second screen) and the light board (an HTML
// page for a display) keep their settings and running state in one record
// each: `videotaulu` and `valotaulu`. Both live for the whole run.
#pragma once
#include <cstdint>
#include <string>

#include "boards/kiertolista.h"  // the ring and the time points
#include "boards/videoseinat.h"
#include "platform/types.h"
#include "racedata/rivimallit.h"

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

// The five page layouts: class standings, start list, last events, class
// leaders, shooting live view.
constexpr int SIVUMALLEJA = 5;

// One play-list entry. The list ends at the first entry of a negative kind.
constexpr std::int16_t LISTA_LOPPU = -1;
constexpr std::int16_t LISTA_TILANNE = 0;      // class standings at a time point
constexpr std::int16_t LISTA_LAHTO = 1;        // class start order
constexpr std::int16_t LISTA_KUVA = 11;        // picture file ('B')
constexpr std::int16_t LISTA_TEKSTI = 22;      // text file ('T')
constexpr int SOITTOLISTAN_KOKO = 41;
struct Listakohta {
  std::int16_t laji = LISTA_LOPPU;
  std::int16_t sarja = 0;
  std::uint32_t piste = 0;  // kind 0: split or lap number, or 4000; above 4010: 4096 - value
  std::string tiedosto;     // kinds 11 and 22: the full path
};

// The state of one board. Values read from the settings carry their key's
// name ([TTAULU] for the video board, [VALOTAULU] for the light board).
struct Tulostaulu {
  std::int32_t Merkki = 0;  // font size in points; negative: pixels
  std::int32_t BOLD = 0;    // 1 bold; stored back as 400 or 700
  // Split-point filter: -1 first = none; else the classes offered to the
  // filter dialog or the distances it gave (999999 the finish).
  std::int32_t valintalista[49] = {-1};
  std::uint32_t kohta = 0;             // distance in metres of the time point shown
  std::int32_t ratojen_muutosmerkki = 0;  // lane change count at the last lane paint
  std::int32_t window[4] = {};         // left, top, width, height (light board: width = HTML table width)
  HWND asetussivu = nullptr;           // the video-board settings page
  HWND ohjausikkuna = nullptr;         // TULOSTAULUNOHJAUS or VALOTAULU
  HWND ikkuna = nullptr;               // the board window VIDEOTAULU
  HFONT fontti = nullptr;
  // Competitors of the page shown, in display order, ended by -1, with their
  // times beside (the light board keeps a second 16-bit list instead).
  // Allocated while the control window is open.
  std::int16_t* tyolista = nullptr;
  std::int32_t* tyoajat = nullptr;
  std::int16_t* tyolista2 = nullptr;
  Rivimalli rivimalli{};               // light board: row layout of the current page
  std::int32_t piste = 0;              // time point of the standings shown
  std::int32_t Kellosara = 0, Kellorivi = 0;  // clock position; both 0: no clock
  std::int32_t valintatulos = 0;
  std::int32_t Rivikorkeus = 0;
  std::int32_t Rivit = 0;
  std::int32_t tulosrivit = 0;         // rows of the current page left for results
  std::int32_t ratarivit = 0;          // rows taken by the shooting lanes
  std::int32_t Luistelun1rivi = 0;
  std::int16_t sarja = 0;              // class shown; 0 none
  std::int16_t tyolistan_pituus = 0;
  std::uint16_t nayttolaji = 0;        // 0 a page, 11 a picture file, 22 a text file
  std::uint16_t Rataruutu[4] = {};
  std::int16_t soittolistan_kohta = -1;  // next entry; -1 not loaded; 42 from the first again
  std::int16_t soittolistan_pituus = 0;
  std::int16_t WAIT = 0;               // s
  std::int32_t STOP = 0;               // ms (the file holds seconds; 16 bits would wrap above 32 s)
  std::int16_t seuraava_rivi = 0;      // index in tyolista where the next page starts
  std::int16_t sija = 0;               // first place or bib shown
  std::int16_t naytettavat_radat[5] = {};  // shooting lanes shown, 0 none
  Sivumalli sivumallit[SIVUMALLEJA] = {};
  char FONT[64] = {};
  std::uint8_t tila = 0;               // page kind, TAULU_SIVU_...
  std::uint8_t ladattu_malli = 255;    // light board: page kind whose row layout is loaded
  std::uint8_t seuraavat = 0;          // start-order page shows the next starters
  std::uint8_t optiotA = 0;
  std::uint8_t optiotB = 0;
  Listakohta soittolista[SOITTOLISTAN_KOKO];
};
// Option bits A.
constexpr std::uint8_t TAULU_A_AUTO = 1u << 0;
constexpr std::uint8_t TAULU_A_ERO = 1u << 1;
constexpr std::uint8_t TAULU_A_NOPEUS = 1u << 3;
constexpr std::uint8_t TAULU_A_RINKI = 1u << 4;
constexpr std::uint8_t TAULU_A_SIVUN_LOPPU = 1u << 5;
constexpr std::uint8_t TAULU_A_KELLO_KAYNNISSA = 1u << 6;
constexpr std::uint8_t TAULU_A_KELLO = 1u << 7;
// Option bits B.
constexpr std::uint8_t TAULU_B_POISSAOLIJAT = 1u << 0;
constexpr std::uint8_t TAULU_B_KESKEYTYKSET = 1u << 1;
constexpr std::uint8_t TAULU_B_ULKOPUOLISET = 1u << 2;
constexpr std::uint8_t TAULU_B_VAINTULOS = 1u << 3;
constexpr std::uint8_t TAULU_B_KAIKKI = 1u << 4;
constexpr std::uint8_t TAULU_B_AIKA = 1u << 5;
// Page kinds (tila).
constexpr std::uint8_t TAULU_SIVU_TILANNE = 0;
constexpr std::uint8_t TAULU_SIVU_LAHTO = 1;
constexpr std::uint8_t TAULU_SIVU_VIIMEISET = 2;
constexpr std::uint8_t TAULU_SIVU_JOHTAJAT = 3;
constexpr std::uint8_t TAULU_SIVU_TIEDOSTO = 11;
constexpr std::uint8_t TAULU_SIVU_TEKSTI = 22;

extern Tulostaulu videotaulu;
extern Tulostaulu valotaulu;

// The layout of a page kind: kinds 0 to 4 their own, any other layout 0.
const Sivumalli& Sivun_Malli(const Tulostaulu& taulu);
