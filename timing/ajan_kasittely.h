// Accepting a time: one time event (a competitor, a time channel, a time of
// day on the competition clock and the port it came from) becomes a start,
// split, lap, Hyrox station, penalty-loop or finish time of the competitor,
// or is refused. The outcome is always a result kind (TLAJI_, 0..39).
//
// Everything here runs on the user-interface thread only: reader threads hand
// their events to it in arrival order, so no lock guards the race data here.
#pragma once
#include <cstdint>

#include "platform/types.h"

struct Ruutuaika;  // a row of the on-screen time list
struct Sarja;

// Port of a time event without a device port (typed, forwarded, replayed).
constexpr int EI_PORTTIA = -1;

// Whole days from the class's race date to today's date on the competition
// clock; 0 for a race of today (race year 0).
int Paivia_Kisapaivasta(const Sarja& s);

// The event by its channel and the class set-up; never asks anything.
int Kasittele_Aika(int karsina, char kanava, std::int32_t aika, int portti);

// Sets the start; with kysy a start further than [Lähtö] Tarkistusraja from
// the planned one is confirmed first. TLAJI_LAHTOAIKA, or
// TLAJI_EI_SOPIVAA_KILPAILIJAA when refused.
int Aseta_Lahtoaika_Tarkistaen(int karsina, std::int32_t aika, int kysy);
// A time of a Hyrox entry, exit or lap channel: TLAJI_HYROX_VAIHE or a kind.
int Kirjaa_Hyrox_Aika(int karsina, int sarja, std::int32_t aika, char kanava, int portti);
// A lap time. The lap limit turns the lap at that count into the finish. With
// an owner window the operator is asked about a time after the finish and
// about lap-time limits; without one those are refused.
int Kirjaa_Kierrosaika(int karsina, std::int32_t aika, int portti, std::uint16_t kierrosraja, HWND ikkuna);
// A finish time (0 clears the finish); tarkista applies the class's result
// limits. The row goes on to a relay leg's recording.
int Kirjaa_Maaliaika(int karsina, std::int32_t aika, int portti, std::uint8_t tarkista, Ruutuaika* rivi);
// A split time at the first fitting split point of the class.
int Kirjaa_Valiaika(int karsina, int sarja, std::int32_t aika, char kanava, int portti);

// Start gate: a start time without a bib is matched to planned starters.
// The next slot from ensimmainen whose planned start (within one day) lies in
// [aikaisin, myohaisin] and is not realised; -1 none. With [Lähtö] Autopois,
// planned starters whose window has passed are marked DNS on the way. A
// start stored on the next day counts by its time of day only after
// midnight: before it, it is still to come.
int Etsi_Lahtija_Aikavalilta(int ensimmainen, std::int32_t aikaisin, std::int32_t myohaisin);
// The same search for displays: it changes nothing, whatever Autopois says.
// A window shorter than a day that runs past midnight also takes the starts
// stored on the next day (above one day) from 00:00 on.
int Etsi_Tuleva_Lahtija(int ensimmainen, std::int32_t aikaisin, std::int32_t myohaisin);
// The starter of a gate time (numero 0: by the start window); -1 none, -2
// two of different teams, -3 two without a team. Two of one relay team: the
// first gets the start here and the second is returned.
int Tunnista_Lahtija(std::int32_t aika, int numero);
// Records a gate time: TLAJI_LAHTOAIKA, or TLAJI_LAHTIJAA_EI_LOYDY.
int Kirjaa_Lahtoportin_Aika(std::int32_t aika, int numero);
