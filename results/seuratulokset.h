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

// The press text of the chosen classes (ended by a negative entry) limited to
// the group's competitors and each class's best; printed. The competitors
// written; -1 when no working memory could be had.
int Tulosta_Seurojen_Lehdistotulokset(const std::int16_t* seurat, int seuroja, const std::int16_t* sarjalista);
// The places of the lines of one class in the club results: each
// competitor's rank, or with seurojen_sijat_uusiksi the place among the
// lines written before, equal results sharing it (10, 12, 12, 15 give 1, 2,
// 2, 4). Asked once for each line written, in order.
class Valinnan_Sijat {
 public:
  int Seuraava(std::int32_t tulos, int sija);

 private:
  int kirjoitettu_ = 0;
  std::int32_t edellinen_tulos_ = 0;
  int edellinen_sija_ = 0;
};
