#pragma once
#include <cstdint>
// The place of a leg time among the class's members; 0 for a leg below 1.
std::uint16_t Valin_Sija(int sarja, std::int32_t matkalle, std::int32_t matkalta, std::int32_t aika, char tarkkuus,
                         std::int32_t* paras);
// The place of a final leg (from the distance to the finish) among the other members.
std::uint16_t Loppuosuuden_Sija(int karsina, int sarja, std::int32_t matkalta, std::int32_t aika, char tarkkuus,
                                std::int32_t* paras);
