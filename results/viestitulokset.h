// Results of relay and pair-sprint teams from their legs.
#pragma once
#include <cstdint>

// Computes the team's result, status and finish from its legs: 0 after a
// complete computation (a provisional result from the last leg while an
// earlier one is open included); -3 no team record; -5 the legs found differ
// from the class's leg count; above 0 while the last leg has no final
// outcome (the final legs and the status marks carried).
int Laske_Viestin_Tulos(std::uint16_t karsina);
// Carries the leg's status marks over to the team record; the marks carried.
int Siirra_Osuuden_Tila(int osuus, int joukkue);
// Position of a team time after leg n among the complete teams of the relay
// class; the best sum goes to *paras (86 400 001 when none).
int Joukkueen_Sija_Osuudella(std::int32_t aika, int sarja, int osuuksia, std::int32_t* paras);
