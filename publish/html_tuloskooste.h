// The results summary ("Tuloskooste") of chosen clubs or of a country or
// district code as an HTML page.
#pragma once
#include <cstdint>

// "Korosta valitut seurat" of the club groups dialog: the rows of the chosen
// clubs' competitors are written in bold. Held in memory, on at start-up.
extern bool seurojen_korostus;

// Asks for the file and writes, for the classes of the list (ended by a
// negative value) of list kind `listalaji`, each class's `parhaat` best and
// the results of the competitors of the clubs named by `seurat` (competitor
// slots; `seuroja` is not used) or, without them, of the competitors whose
// country or district code begins with `tunnus`. `komento` 1501 and 1502
// also write relay legs and team members. The rows written; 0 when the file
// choice was cancelled; -1 when no working memory could be had.
// Not built yet: writes nothing and returns 0.
int Kirjoita_Html_Tuloskooste(int listalaji, const std::int16_t* sarjalista, const char* otsikko, int seuroja,
                              const std::int16_t* seurat, int parhaat, const char* tunnus, int komento);
