// Other serial timers (Regnly, Omega Powertime, REI2 and RTPro).
// Not built yet: the parsers only keep the line they were given
// (Rakentamattomat_Sanomat, devices/lukijat.h) and return 0, the new fill.
#pragma once

// The line in the port's buffer.
int Kasittele_Regnly_Rivi(int portti, int pituus);
int Kasittele_Powertime_Rivi(int portti);
int Kasittele_Rei2_Rivi(int portti);

