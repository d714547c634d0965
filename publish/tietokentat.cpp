#include "publish/tietokentat.h"

// Until the field tables exist, the kinds follow the numbering of the records.
int Tietokentan_Laji(int numero) {
  if ((numero >= 1 && numero <= 33) || (numero >= 97 && numero <= 118)) return 1;
  if ((numero >= 47 && numero <= 61) || (numero >= 65 && numero <= 95)) return 2;
  if (numero >= 62 && numero <= 64) return 3;
  return 0;
}
