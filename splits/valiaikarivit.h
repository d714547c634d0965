// Split and stage rows under a competitor's line in printed result lists.
// (Not built yet: they print nothing and return 0.)
#pragma once
#include <cstdint>

// The splits row; the rows written (points + 1), 0 without usable split points.
int Tulosta_Valiajat(int tuloste, std::uint16_t kilpailija, std::uint16_t sarja);
// The compact split row in lines of the width (at most 260); the lines written.
int Tulosta_Tiivis_Valiaikarivi(int tuloste, std::uint16_t kilpailija, std::uint16_t sarja, int leveys);
// The stage times (triathlon); the lines written.
int Tulosta_Vaiheajat(int tuloste, std::uint16_t kilpailija, std::uint16_t sarja);
// The competitor's own splits; the rows written.
int Tulosta_Omat_Valiajat(int tuloste, std::uint16_t kilpailija, std::uint16_t sarja);
