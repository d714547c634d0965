// Messages of transponder and punch-card readers that the receive dispatcher
// frames (Emit ECB, race|result decoder and USB timing box, Trident, Feibot);
// tag numbers are in transponders/tunnistekoodit.h. The message handlers
// are not built yet: each only keeps what it was given
// (Rakentamattomat_Sanomat, devices/lukijat.h) and returns 0, the new fill.
#pragma once
#include <cstdint>

#include "transponders/tunnistekoodit.h"

int Kasittele_ECB_Rivi(char* rivi, int pituus, int portti);
// The message in the port's buffer.
int Kasittele_RaceResult_Dekooderi_Rivi(int pituus, int portti);
int Kasittele_RaceResult_Box_Vastaus(int pituus, int portti);
int Kasittele_Trident_Rivi(int pituus, int portti);
int Kasittele_Feibot_Sanoma(int portti, int pituus);
