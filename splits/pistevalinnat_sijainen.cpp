// Stand-ins of the combo fillers this branch calls, until the fillers are merged.
#include <cstdio>

#include "platform/dialog.h"
#include "platform/window.h"
#include "racedata/matkat.h"
#include "splits/pistevalinnat.h"

int Tayta_Matkavalinta(HWND combo, const std::int32_t* matkat, int alku, int loppu, std::int32_t valittava) {
  int maara = 0;
  for (int i = alku; i < loppu; ++i) {
    char teksti[16];
    LPARAM data = 0;
    if (matkat[i] == 0) {
      std::snprintf(teksti, sizeof teksti, "Lähtö");
    } else if (matkat[i] >= MATKA_MAALI) {
      std::snprintf(teksti, sizeof teksti, "Maali");
      data = Pisteen_Data(PISTE_MAALI, MATKA_MAALI);
    } else {
      Matka_Tekstiksi(teksti, 0, matkat[i]);
      data = Pisteen_Data(4095 - i, matkat[i]);
    }
    const LRESULT rivi = SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(teksti));
    if (rivi < 0) break;
    SendMessage(combo, CB_SETITEMDATA, static_cast<WPARAM>(rivi), data);
    if (matkat[i] == valittava) SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(rivi), 0);
    ++maara;
  }
  return maara;
}

LPARAM Valitun_Alkion_Data(HWND combo) {
  const LRESULT rivi = SendMessage(combo, CB_GETCURSEL, 0, 0);
  if (rivi < 0) return -1;
  return SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(rivi), 0);
}
