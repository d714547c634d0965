// Heat codes and heat classes.
// Not built yet beyond what the overall results of a heat competition need:
// Muodosta_Erakoodi builds every code form from the [Sprint] settings;
// Perusta_Erasarja finds the class by code or creates a plain heat class
// (no team class, no sport-specific setup, no name from the code).
#pragma once
#include <cstdint>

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

// The qualifiers {by place, by time} last set by Aseta_Eramuodon_Oletukset;
// the class page shows them.
struct Eramuodon_Jatkajat {
  std::uint16_t sijoilta = 0;
  std::uint16_t ajoilta = 0;
};
extern Eramuodon_Jatkajat eramuodon_jatkajat;

// Sets the qualifiers of the heat class from its level and the chart (0 "30",
// 1 "24", 2 "18", 3 "16", 4 "HS", 5 other) into eramuodon_jatkajat and the
// class's own fields. The class's heat level; -1 for no such class.
int Aseta_Eramuodon_Oletukset(int sarja, int kaavio);
