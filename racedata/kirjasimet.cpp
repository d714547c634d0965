#include "racedata/kirjasimet.h"

#include "platform/gdi.h"

HFONT Luo_Vaihtuvavali_Kirjasin(int korkeus, int leveys, int paksuus, const char* kirjasinlaji) {
  HFONT kirjasin = CreateFont(korkeus, leveys, 0, 0, paksuus, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                              VARIABLE_PITCH | FF_MODERN, kirjasinlaji);
  return kirjasin != nullptr ? kirjasin : KIRJASIN_VIRHE;
}
