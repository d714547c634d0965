// Results of classes: placing points and the printed result lists.
#pragma once
#include <cstdint>

// Gives the class's ranked competitors (a list of slots ended by -1; null:
// the class is ranked here) their placing points by the class's points scale.
// Returns the number of competitors given points.
int Laske_Sijapisteet(int sarja, const std::int16_t* lista);
// Prints the result lists of the listed classes (ended by -1) in that many
// copies; the number of lines printed.
int Tulosta_Tuloslistat(const std::int16_t* sarjalista, int kopiot);
// Recomputes one competitor's result by the class's kind; 0 when nothing was
// computed, 1 or more when a result was.
int Laske_Kilpailijan_Tulos(int karsina, int sarja);
// Puts a list of the class's competitors into result order; the count ordered.
int Jarjesta_Tulosjarjestykseen(int sarja, std::int16_t* lista, int maara, int lippu);
