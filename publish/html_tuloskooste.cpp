// The results summary of chosen clubs or of a code as an HTML page.
#include "publish/html_tuloskooste.h"

bool seurojen_korostus = true;

int Kirjoita_Html_Tuloskooste(int, const std::int16_t*, const char*, int, const std::int16_t*, int, const char*, int) {
  return 0;
}
