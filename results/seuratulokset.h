// Club results: the result lists of chosen classes showing only the
// competitors of chosen clubs and each class's top lines.
#pragma once
#include <cstdint>

// "Sijoitus uusiksi valinnassa" of the club results dialog: the printed
// competitors are placed among themselves (equal results share a place).
// Held in memory, off at start-up.
extern bool seurojen_sijat_uusiksi;

// Prints the classes of the list (ended by a negative entry) whose some
// competitor with a final result, in the competition, is of a chosen club:
// `seurat` holds `seuroja` competitor slots that stand for the chosen clubs
// (compared by Etsi_Seura_Listasta). In each class the first `parhaita`
// lines are printed whatever the club, then the chosen clubs' competitors,
// each with the extra row of [Tulostus] HISTORIA; the class headings get
// `otsikko`. The advertisement and the end of the printout follow. The
// number of result lines printed; -1 when no working memory could be had.
int Tulosta_Seurojen_Tulokset(const std::int16_t* seurat, int seuroja, const std::int16_t* sarjalista,
                              const char* otsikko, int parhaita);
