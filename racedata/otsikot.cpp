#include "racedata/otsikot.h"

#include "frame/kehys.h"
#include "platform/profile.h"

const char* Lue_Otsikko(const char* avain, const char* oletus) {
  thread_local char otsikko[128];
  GetPrivateProfileString(kielisivu, avain, oletus, otsikko, sizeof otsikko, ini_polku);
  return otsikko;
}
