// Penalty time of shooting misses and of Hyrox stations, added to results.
#pragma once
#include <cstdint>

// The competitor's penalty time in ms: its misses ('B' records) times the
// class's seconds per miss, or per shooting place when the penalty varies;
// 0 when the class's seconds per miss are below 1. The miss count goes to
// *ohilaukaukset (may be null).
std::uint32_t Laske_Sakkoaika(int karsina, std::uint32_t* ohilaukaukset);
// The sum in ms of the competitor's station penalty times ('D' records).
std::uint32_t Laske_Hyrox_Sakkoajat(int karsina);
