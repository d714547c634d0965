// Mass starts of classes and relay teams.
#pragma once
#include <cstdint>

// Gives the class a mass start at the time of day (ms): the class's first
// start and race date, then every member's start as a realised start (a
// combined class by its member set; relay teams and first-leg runners through
// Aseta_Viestin_Yhteislahto; Backyard Ultra a new loop's start record).
// nollaa_maali clears the finish of those started; vain_lahtemattomat passes
// over those with a realised start. DNS and NPS are counted but not started.
// No record message per competitor: the other PCs apply the mass start from
// its own message. The number of competitors handled.
int Aseta_Sarjan_Yhteislahto(int sarja, std::int32_t aika, int nollaa_maali, int vain_lahtemattomat);

// Starts the relay team of the competitor: the team's own record and its
// first-leg runner get the start (realised), their finishes are cleared with
// nollaa_maali, and both classes get the time as first and last start. With
// laheta the changes go to the other PCs. The first-leg runner, or -1 when
// the team record or the first-leg runner is missing.
int Aseta_Viestin_Yhteislahto(int karsina, std::int32_t aika, int nollaa_maali, int laheta);
