// Stage and sector times: 'L' and 'M' records of stages, the split segments
// that carry a sector letter, backyard-ultra stages.
#pragma once
#include <cstdint>

#include "platform/types.h"

// A backyard ultra's yards 1..48: the arrays of stage times hold one item
// more, indexed by yard (item 0 takes the sums).
constexpr int ETAPPEJA_ENINTAAN = 48;

// The stage's time, 'M' less 'L' (0 when negative); the two times out.
std::int32_t Anna_Sektoriaika(int karsina, int vaihe, std::int32_t* alku, std::int32_t* loppu);
// Stage starts and ends 1..n-1 into the arrays (-1 none); the highest whole stage.
int Keraa_Sektoriajat(int karsina, std::int32_t* alut, std::int32_t* loput, int n);
std::int32_t Sektoriaikojen_Summa(int karsina);
std::int32_t Sektorivarin_Aika(int karsina, char kirjain);
// The position of a stage time among the members of the competitor's class.
std::uint16_t Sija_Sektorissa(int karsina, std::int32_t aika, int vaihe, std::int32_t* paras);
std::uint16_t Sija_Sektorivarissa(int karsina, int sarja, char kirjain, std::int32_t aika, std::int32_t* paras);
// Backyard-ultra stages 1..n: total running time into loput[0], spare time
// into alut[0]; 1 when a stage went over the limit.
int Etappien_Ajat_Yhteensa(int karsina, std::int32_t* alut, std::int32_t* loput, int n);
// Fills the list box with the stages 1..ETAPPEJA_ENINTAAN (start, end, the
// stage's time, running total and its place among the class), ending at the
// first stage with neither; the arrays (-1 none) are indexed by stage.
// Selects the item of the stage. The highest stage listed.
int Tayta_Pisteiden_Viipymat(HWND ikkuna, int lista, int kilpailija, int valittu_piste, const std::int32_t* alut,
                             const std::int32_t* loput);
// The sector letters of the class's split points and of the class itself,
// present ones in the order P, K, V, H, into teksti (koko bytes, ended by a
// NUL). Returns their count; 0 for a class without split points.
int Sarjan_Valiaikapistelajit(int sarja, char* teksti, int koko);
