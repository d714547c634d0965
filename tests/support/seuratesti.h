// Classes and competitors of the club result tests: classes ranked by time,
// competitors with a club and a result.
#pragma once
#include <cstdint>

// A class ranked by time (first sort key the result) with its name; its index.
int Tee_Aikasarja(const char* koodi, const char* nimi);
// A competitor of the club who started at 10:00 with the result (ms; 0 none
// yet) and the status bits; the class's athlete count follows. Its slot.
std::int16_t Lisaa_Seuran_Kilpailija(int sarja, int numero, const char* nimi, const char* seura,
                                     std::int32_t tulos, std::uint32_t tila = 0);
