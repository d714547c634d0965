// Stand-in of the distance choice and its reading until the timing-point
// fillers arrive: only what the stretch printouts need.
#include <cstdint>
#include <cstdio>

#include "platform/dialog.h"
#include "platform/window.h"
#include "racedata/matkat.h"
#include "splits/pistevalinnat.h"

int Tayta_Matkavalinta(HWND combo, const std::int32_t* matkat, int alku, int loppu, std::int32_t valittava) {
  SendMessage(combo, CB_RESETCONTENT, 0, 0);
  if (matkat == nullptr) return 0;
  int n = 0;
  for (int i = alku; i < loppu; ++i) {
    // The text and data start out as the start entry, so a distance of 0 or less needs no branch
    // of its own.
    char teksti[16] = "Lähtö";
    LPARAM data = 0;
    if (matkat[i] == MATKA_MAALI) {
      std::snprintf(teksti, sizeof teksti, "Maali");
      data = Pisteen_Data(PISTE_MAALI, MATKA_MAALI);
    } else if (matkat[i] > 0) {
      Matka_Tekstiksi(teksti, 0, matkat[i]);
      // Index 0 is stored as 4095, which Pisteen_Numero reads back as 1.
      data = Pisteen_Data(4095 - i, matkat[i]);
    }
    const LRESULT kohta = SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(teksti));
    if (kohta < 0) break;
    SendMessage(combo, CB_SETITEMDATA, static_cast<WPARAM>(kohta), data);
    // If several distances equal `valittava`, the last one stays selected; if none does, the box
    // is left without a selection.
    if (matkat[i] == valittava) SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(kohta), 0);
    ++n;
  }
  return n;
}

LPARAM Valitun_Alkion_Data(HWND combo) {
  const LRESULT kohta = SendMessage(combo, CB_GETCURSEL, 0, 0);
  // The start entry has data 0, so only a negative result tells that nothing is selected.
  if (kohta < 0) return -1;
  return SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(kohta), 0);
}
