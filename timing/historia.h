// Notices after a change of a competitor's times, and the lines of the
// timing-history window.
#pragma once
#include <cstdint>

// History event codes.
constexpr int HISTORIA_LAHTO = 517;
constexpr int HISTORIA_MAALI = 518;
constexpr int HISTORIA_HYVITYS = 519;
constexpr int HISTORIA_NIMI = 525;
constexpr int HISTORIA_SEURA = 526;
constexpr int HISTORIA_TILA = 531;

// A time record of the competitor was added, changed or removed (time 0):
// tells the other PCs (with laheta), the history window, the stream window,
// the lap-counter displays, the best-split window and the federation live link.
void Aikatietue_Muuttui(int karsina, char tyyppi, std::int32_t aika, std::int32_t avain, int laheta, int numero,
                        int lisa);
// An attempt of a field event ('H' throw, 'P' jump, 'K' height) was recorded.
void Yritys_Muuttui(int karsina, char tyyppi, std::int32_t tulos, int merkki, int tuuli, int laheta, int yritys);
// A start, finish, time credit, name, club or status line; 0, or -1 when the
// window refused the line.
int Kirjaa_Historiaan(int karsina, int koodi);
// The history line of one time record / one attempt; the slot, or -1 when
// the window refused the line. The history window must be open.
int Muotoile_Kilpailijan_Aikaerittely(int karsina, char tyyppi, std::int32_t aika, std::int32_t avain,
                                      std::int32_t kulunut, int sija, int numero);
int Kirjaa_Yritys_Historiaan(int karsina, char tyyppi, std::int32_t tulos, int merkki, int tuuli, int sija,
                             int yritys);
