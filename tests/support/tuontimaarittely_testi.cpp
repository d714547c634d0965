/*
 * Resets the shared import definition and fills its columns from a list, so nothing of an earlier
 * definition remains.
 */
#include "tuontimaarittely_testi.h"

#include <cstdint>

#include "racedata/tuontimaarittely.h"

void Maarittele_Tuontisarakkeet(std::initializer_list<std::pair<int, int>> sarakkeet) {
  Tuontimaarittely& m = tuontimaarittely;
  m = Tuontimaarittely{};
  for (int i = 0; i < TUONTISARAKKEITA; ++i) {
    m.Tietonumero[i] = -1;
    m.Kenttamuoto[i] = ' ';
  }
  int i = 0;
  for (const auto& [kentta, muoto] : sarakkeet) {
    // Columns past TUONTISARAKKEITA are dropped without notice.
    if (i >= TUONTISARAKKEITA) break;
    m.Tietonumero[i] = static_cast<std::int16_t>(kentta);
    m.Kenttamuoto[i] = muoto;
    ++i;
  }
  m.erotin = ';';
}
