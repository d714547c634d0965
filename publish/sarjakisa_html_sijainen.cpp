// Stand-ins until the HTML standings are written: nothing is stored or written.
#include "publish/sarjakisa_html.h"

int Palauta_Sarjakisan_Malli(const char*) { return 0; }

int Muokkaa_Sarjakisan_Mallia(HWND, const char*) { return 0; }

int Kirjoita_Sarjakisan_HTML(HWND, const char*, const std::vector<int>&, const std::vector<std::string>&) {
  return 0;
}
