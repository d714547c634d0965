// Tag readers' lines and text messages of timing sources (uRTime, Elite,
// Impinj Speedway, Sirit).
// Not built yet: the parsers only keep what they were given
// (Rakentamattomat_Sanomat, devices/lukijat.h) and return 0, the new fill.
#pragma once

// The message framed in the buffer, its length.
int Kasittele_uRTime_Sanoma(char* sanoma, int pituus, int portti);
int Kasittele_Elite_Sanoma(char* sanoma, int pituus, int portti);
