// Printed result lists and page headers through the print sink.
#pragma once
#include <cstdint>

// [Tulostus] Rivimalli and HISTORIA: the printed row model and the history
// setting of result lists. (Read with the printing settings, not built yet.)
extern int tulostuksen_rivimalli;
extern int tulostuksen_historia;

// Starts a new sheet with the page header of the list kind, width and title;
// what the sink returned for the last line. (Not built yet: the header is
// only the title.)
int Tulosta_Sivun_Otsikko(int listalaji, int leveys, const char* otsikko);
// Prints one class's result list of the ranked competitors; the lines
// printed. (Not built yet: prints nothing.)
int Tulosta_Sarjan_Tulokset(int sarja, const std::int16_t* lista, int maara, int rivimalli, int historia);
