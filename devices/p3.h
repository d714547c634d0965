// The MyLaps P3 protocol. Not built yet: the parser only keeps the record it
// was given (Rakentamattomat_Sanomat, devices/lukijat.h) and no clock-setting
// record is made.
#pragma once

// The record in the port's buffer; 0.
int Kasittele_P3_Sanoma(int portti, int pituus);
// The length of the clock-setting record for the seconds of day written into
// the buffer; 0: none is made yet.
int Tee_P3_Aikaviesti(unsigned char* puskuri, int sekunnit);
