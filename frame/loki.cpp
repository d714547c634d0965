#include "frame/loki.h"

#include <cstdio>
#include <string>

#include "frame/kehys.h"
#include "platform/system.h"

// One line per call, opened and closed each time so that a crash loses nothing logged.
int Kirjoita_Lokiin(const char* tagi, const char* teksti) {
  std::string polku = std::string(kansio) + "Vantra.log";
  FILE* f = std::fopen(polku.c_str(), "a");
  if (!f) return 0;
  SYSTEMTIME nyt;
  GetLocalTime(&nyt);
  std::fprintf(f, "%04d-%02d-%02d %02d:%02d:%02d,%03d  %s %s\n", nyt.wYear, nyt.wMonth, nyt.wDay, nyt.wHour,
               nyt.wMinute, nyt.wSecond, nyt.wMilliseconds, tagi ? tagi : "", teksti ? teksti : "");
  std::fclose(f);
  return 0;
}
