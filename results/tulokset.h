// Results of competitors and classes: the result computation, placing
// points and the printed result lists.
#pragma once
#include <cstdint>

// Placing points are given with the race data.
#include "racedata/sijapisteet.h"

// Recomputes every competitor of the class (members of a virtual class are
// only counted); the number visited. The class is not re-ranked.
int Laske_Sarjan_Tulokset(int sarja);
// Recomputes one competitor's result by the kind of the given class. Above
// 0 when the result changed and the class needs re-ranking; 0 when nothing
// changed or nothing is computed; -1 when a team total's work list cannot be had.
int Laske_Kilpailijan_Tulos(int karsina, int sarja);
// The individual result: 0 nothing changed, else 1 or 2 (result, points).
int Laske_Yksilon_Tulos(int karsina, int sarja);
// Recomputes the competitor in its own class and re-ranks the class when
// the result changed; the competitor's result afterwards.
std::int32_t Paivita_Tulos_Ja_Sijat(int karsina);
// Running time at the clock time, never below 0.
std::int32_t Juokseva_Aika(int karsina, int sarja, std::int32_t aika);
// Clears the competitor's result back to "not started"; the slot.
int Nollaa_Tulos(int karsina);

// Puts a list of the class's competitors (relay teams) into standings order
// and sets their Rank 1, 2, 3 ... (a forced place is kept): status group,
// distance covered, the class's two sort keys, bib. The count ordered; 0 and
// the list untouched for an empty list, a relay of more than 20 legs or a
// team lacking one of its records. The flag is not used.
int Jarjesta_Tulosjarjestykseen(int sarja, std::int16_t* lista, int maara, int lippu);
