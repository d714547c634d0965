// Start orders of the classes.
#pragma once
#include <cstdint>

// The start time (ms of day) that the bib has in the class's start order.
std::int32_t Lahtoaika_Numerolle(int numero, int sarja, int jarjestysnumero, int lippu);

// The numbers above 0 of [Arvonta] Puuttuu (separated by comma, point,
// blank, hyphen or slash), at most enintaan of them; their count.
int Lue_Puuttuvat_Numerot(int* numerot, int enintaan);
// -1 when the bib is among the numbers the draw skips ([Arvonta] Puuttuu),
// else 0; with lue the list is read again from the settings file and its
// count returned.
int Puuttuva_Numero(int numero, int lue);
