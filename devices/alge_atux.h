// Records of the ALGE and ATU-X timers that the receive dispatcher frames.
// Not built yet: each parser only keeps the record it was given
// (Rakentamattomat_Sanomat, devices/lukijat.h) and returns 0, the new fill.
#pragma once

// The record in the port's buffer, NUL-terminated.
int Kasittele_Atux_Sanoma(int portti, int pituus);
// The record's length is the port's count of buffered bytes.
int Kasittele_TdC8001_Rivi(int portti);
// Timy and MT 1; the record is NUL-terminated.
int Kasittele_Timy_Rivi(int portti);
