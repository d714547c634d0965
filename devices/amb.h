// The MyLaps AMB text protocol. Not built yet: the parser only keeps the line
// it was given (Rakentamattomat_Sanomat, devices/lukijat.h).
#pragma once

// The line in the port's buffer; 0.
int Kasittele_AMB_Rivi(int portti, int pituus);
