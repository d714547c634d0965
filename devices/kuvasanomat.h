// Photo-finish and video stream messages (CedeVision, FinishLynx, OPTIc3).
// Not built yet: the parsers only keep what they were given
// (Rakentamattomat_Sanomat, devices/lukijat.h); the OPTIc3 framer keeps the
// block and frames nothing.
#pragma once

// 0, or -1 when the XML cannot be read.
int Kasittele_Cedevision_Sanoma(char* teksti, int pituus, int portti);
// One line in the port's buffer; the result is not used.
int Kasittele_Lynx_Rivi(int pituus, int portti);
// The new fill.
int Kehysta_Optinet_Virta(int portti, const char* tavut, int n, int taytto);
