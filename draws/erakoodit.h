// Heat codes and heat classes.
// Not built yet beyond what the overall results of a heat competition need:
// Muodosta_Erakoodi builds every code form from the [Sprint] settings;
// Perusta_Erasarja finds the class by code or creates a plain heat class
// (no team class, no sport-specific setup, no name from the code).
#pragma once

// Builds the heat class code in place from the first three characters of
// `koodi` (room for at least 17 characters with the terminator; a number
// above 99999 is written as 99999): the separator, the round letter
// by `taso`, the heat number, and with `paikka` >= 0 the place part (0 the
// team mark 'V'). The length.
int Muodosta_Erakoodi(char* koodi, int taso, int era, int paikka);

// The class in use whose code is `koodi`, or with `perusta` a new heat class
// of the model at level `taso` with heat number `era` at class order
// `jarjestys` (0 at the end). The class (>= 1), 0 none when not creating, or
// the negative result of the lookup or creation that failed.
int Perusta_Erasarja(const char* koodi, int malli, int taso, int perusta, int era, int jarjestys, int joukkue);
