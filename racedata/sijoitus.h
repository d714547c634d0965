// Ranking a class: result order by the class's sort keys and the places
// (1, 2, 2, 4) with forced places, placed-last, lapped and outside
// competitors handled apart; the place one competitor or value would take.
//
// Lists are i16 slot lists; ranking runs after every accepted time.
#pragma once
#include <cstdint>

// Second sort keys that name their own comparison.
constexpr int AVAIN_KORKEUSHYPPY = 150;
constexpr int AVAIN_KENTTALAJI = 151;
constexpr int AVAIN_ERATASAPELI = 152;
constexpr int AVAIN_SARJAKILPAILU = 153;

// The points of the first competitor of the class last ranked by
// Hae_Sarjan_Tulosjarjestys or by the gap columns of a result list
// (results/tulossarakkeet.h); lists print the others' points against it.
extern double johtajan_pisteet;

// Orders the class's competitors by the first key, ties by the second key,
// ties by status, and sets their places. Returns n.
int Jarjesta_Sarja(int sarja, std::int16_t* lista, int n);
// Orders by net time, ties by status; for a class of 1 or more sets the places. Returns n.
int Jarjesta_Nettoajan_Mukaan(int sarja, std::int16_t* lista, int n);
// Sets the places along an ordered list.
void Aseta_Sijat(int sarja, std::int16_t* lista, int n);
// Ranks the class's own competitors that have a final outcome (list null:
// an own one), keeps the complete bit and the class status. The number
// ranked, -1 when no memory.
int Laske_Sarjan_Sijat(int sarja, std::int16_t* lista);
// Re-ranks the class after the competitor's result changed: when no other
// member's ranked fields, keys or place changed and no one joined the class
// since it was last ranked here (changes elsewhere do not matter), the
// competitor is moved in the kept order and only the places it passed are
// renumbered; otherwise as Laske_Sarjan_Sijat(sarja, nullptr), keeping the
// order. The number ranked.
int Paivita_Sarjan_Sijat(int sarja, int karsina);
// Told by Merkitse_Kilpailija_Muutetuksi before the change counter rises.
void Kirjaa_Kilpailijan_Muutos(int karsina);
// How many times Paivita_Sarjan_Sijat has ranked a class whole (for tests
// and measurements: the rest moved one competitor in a kept order).
std::uint64_t Sarjoja_Sijoitettu_Kokonaan();
// Forgets every kept class order (the tables are freed or replaced).
void Unohda_Sarjojen_Jarjestykset();
// Recomputes, orders and ranks every member; the list (room for every member
// and the end mark) holds them ended by -1. The number of members.
int Hae_Sarjan_Tulosjarjestys(int sarja, std::int16_t* lista);
// The place the competitor has in its class, without ranking the class.
int Laske_Kilpailijan_Sija(int karsina);
// 1 + the class's ranked competitors with a smaller result.
int Laske_Sija_Ajalla(std::int32_t tulos, int sarja);
// 1 + the class's own competitors whose result less time credit is smaller.
int Laske_Sija_Nettoajalla(std::int32_t nettoaika, int sarja);
// 1 + the class's competitors ahead of the given competitor with these points.
int Laske_Sija_Pisteilla(float pisteet, int sarja, int karsina);
