// The distances and names of the time points: 0 the start; 1..47 the split
// point number for 'V'; the lap, station or sector number for 'C', 'I', 'O'
// and 'M'; 4000 and above the finish.
#pragma once
#include <cstdint>

// The distance in metres of a time point of the class: 0 the start; at the
// finish `Distance` (999999 when below 8); per lap in lap races; the split
// row's distance; 999999 when the point has no distance.
std::uint32_t Aikapisteen_Matka(std::int16_t sarja, std::int32_t piste);
// The same for one competitor (-1: none in particular): Backyard Ultra and
// Hyrox count loops or stations; in lap races whose lap length changes after
// the critical time the distance follows the competitor's own laps (the
// member with the most laps for -1), at the finish after its Rounds.
std::uint32_t Kilpailijan_Aikapisteen_Matka(std::int16_t karsina, std::int16_t sarja, std::int32_t piste);
// Writes "Maali" (with the finish-name flag, for 999999 or the class's
// distance) or the distance text (at most 10 characters); the length.
// The text needs 16 bytes.
int Aikapisteen_Nimi(std::int16_t sarja, std::uint32_t matka, char* teksti, int maalinimi);
