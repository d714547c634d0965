#include "publish/html_solut.h"

#include <cstring>

// The HTML output is not built yet: every column is one plain cell.
int Avaa_HTML_solu(char* puskuri, int /*sarake*/, const Rivimalli* /*malli*/, int /*lihavoitu*/, int /*lippu*/) {
  std::strcpy(puskuri, "<td>");
  return 4;
}

int Sulje_HTML_solu(char* puskuri, int /*sarake*/, const Rivimalli* /*malli*/, int /*lippu*/) {
  std::strcpy(puskuri, "</td>");
  return 5;
}

int Kentan_Sarakenumero(const Rivimalli*, int) { return -1; }
