// Messages of transponder and punch-card readers that the receive dispatcher
// frames (Emit ECB, race|result decoder and USB timing box, Trident, Feibot),
// and the number of a tag's code bytes. The message handlers are not built
// yet: each only keeps what it was given (Rakentamattomat_Sanomat,
// devices/lukijat.h) and returns 0, the new fill.
#pragma once
#include <cstdint>

int Kasittele_ECB_Rivi(char* rivi, int pituus, int portti);
// The message in the port's buffer.
int Kasittele_RaceResult_Dekooderi_Rivi(int pituus, int portti);
int Kasittele_RaceResult_Box_Vastaus(int pituus, int portti);
int Kasittele_Trident_Rivi(int pituus, int portti);
int Kasittele_Feibot_Sanoma(int portti, int pituus);

// The tag code bytes as a number: decimal digits of a text (coding 0, other
// characters skipped), BCD (coding '0') or big-endian binary (any other),
// then shifted right by 4 bits for each shift step.
std::uint64_t Tunnisteen_Lukuarvo(const unsigned char* tavut, int n, int koodaus, int shift);
