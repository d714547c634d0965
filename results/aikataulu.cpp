#include "results/aikataulu.h"

#include <cstdio>

#include "platform/dialog.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/tekstikentat.h"
#include "splits/valiaikahaut.h"

int Tayta_Pisteelle_Tulevat(std::uint16_t sarja, std::uint16_t piste, HWND lista) {
  if (lista != nullptr) SendMessage(lista, CB_RESETCONTENT, 0, 0);
  if (!Sarja_Kelpaa(sarja) || sarja == 0) return -1;
  int ensimmainen = -1;
  const int varattu = Kilpailijoita_Varattu();
  for (int k = 0; k < varattu; ++k) {
    const Kilpailija* kilpailija = kilpailijat[k];
    if (kilpailija == nullptr || kilpailija->ClassID != static_cast<std::int16_t>(sarja)) continue;
    if ((kilpailija->Flags & TILA_EI_LOPPUTULOSTA) != 0) continue;
    if (Anna_Pisteen_Kellonaika(k, piste) >= 1) continue;
    if (ensimmainen < 0) ensimmainen = k;
    if (lista == nullptr) continue;
    char nimi[sizeof kilpailija->Name + 1];
    nimi[Kentta_Tekstiksi(nimi, kilpailija->Name, sizeof kilpailija->Name)] = '\0';
    char rivi[64];
    std::snprintf(rivi, sizeof rivi, "  %3d %s", kilpailija->Bib, nimi);
    const LRESULT kohta = SendMessage(lista, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi));
    if (kohta >= 0) SendMessage(lista, CB_SETITEMDATA, static_cast<WPARAM>(kohta), k);
  }
  if (ensimmainen >= 0 && lista != nullptr) SendMessage(lista, CB_SETCURSEL, 0, 0);
  return ensimmainen;
}
