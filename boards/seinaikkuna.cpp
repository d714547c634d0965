#include "boards/seinaikkuna.h"

std::int32_t Valitut_matkat[VALITUT_MATKAT_ENINTAAN] = {};
int valittuja_matkoja = 0;
int sarakkeita = 1;

// Not built yet: the time-row boxes stay as the caller filled them.
int Piirra_Kierrosajat(HDC, int, int, int, int, const Boxi*, char) { return 0; }
int Piirra_Kierrosaikataulu(HDC, int, int, int, int, const Boxi*, char) { return 0; }
int Piirra_Valiajat(HDC, int, int, int, int, const Boxi*, char) { return 0; }
