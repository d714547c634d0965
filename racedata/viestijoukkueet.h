// Relay teams and the queries over their leg classes.
#pragma once
#include <cstdint>

// Most legs of a relay team that the per-leg tables hold.
constexpr int OSUUKSIA_ENINTAAN = 20;
// An empty entry of a per-leg table.
constexpr std::uint16_t EI_OSUUTTA = 0xFFFF;

// The class of leg n of the class's relay group; -1 no relay group, -2 no such leg.
int Hae_Osuuden_Sarja(int sarja, int osuus);
// Fills osuudet[0..n] with the records of the competitor's team by leg number
// (0 the team record; EI_OSUUTTA empty; the first record of a leg wins,
// legs above n are left out), without further checks. The number placed;
// 0 and the table untouched when the competitor has no team id.
int Hae_Joukkueen_Osuudet(int karsina, std::uint16_t* osuudet, int n);
// The record of the competitor's team that runs leg n (0 the team record);
// -1 when none or the competitor has no team.
int Hae_Osuuden_Juoksija(int karsina, int osuus);
// The distance of the legs before the class's leg in its relay group (0 for
// the first leg or a class outside a group).
std::int32_t Laske_Aiemmat_Osuusmatkat(int sarja);
// 1 when the two competitors are the same athlete by the class's
// individual-matching mode ("Yksilön kohdistus"), else 0.
int Sama_Urheilija(int sarja, int a, int b);
