#include "timing/ajanotto.h"

int Tarkista_Toinen_Monitori(int& vasen, int& yla, int& oikea, int& ala) {
  oikea -= vasen;
  ala -= yla;
  if (oikea < 100) oikea = 100;
  if (ala < 100) ala = 100;
  return 0;
}
