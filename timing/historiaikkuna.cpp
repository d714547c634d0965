#include "timing/historiaikkuna.h"

#include <cstdio>
#include <cstring>

#include "platform/dialog.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/tekstikentat.h"
#include "timing/seurantaikkunat.h"

// The history window itself is not built yet: its list is a plain list box
// (id HISTORIA_LISTA) of whatever window holds the handle.
int Lisaa_Historiarivi(const char* rivi, LPARAM tieto) {
  if (!IsWindow(historiaikkuna)) return -1;
  HWND lista = GetDlgItem(historiaikkuna, HISTORIA_LISTA);
  if (lista == nullptr) return -1;
  const LRESULT paikka = SendMessage(lista, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(rivi));
  if (paikka < 0) return -1;
  SendMessage(lista, LB_SETITEMDATA, static_cast<WPARAM>(paikka), tieto);
  PostMessage(historiaikkuna, WM_COMMAND, HISTORIA_KARSI, 0);
  return 0;
}

namespace {

// Appends a tab and the trimmed field; the new length.
int Lisaa_Kentta(char* teksti, int pituus, const char* kentta, int leveys) {
  teksti[pituus++] = '\t';
  const int n = Kentta_Tekstiksi(teksti + pituus, kentta, leveys);
  pituus += n;
  teksti[pituus] = '\0';
  return pituus;
}

}  // namespace

int Lisaa_Kilpailijasarakkeet(int karsina, char* teksti, int seura) {
  int pituus = static_cast<int>(std::strlen(teksti));
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return pituus;
  pituus += std::snprintf(teksti + pituus, 8, "\t%d", k->Bib);
  static const char tyhja_koodi[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  const char* koodi = Sarja_Kelpaa(k->ClassID) ? sarjat[k->ClassID].Class : tyhja_koodi;
  pituus = Lisaa_Kentta(teksti, pituus, koodi, sizeof sarjat[0].Class);
  pituus = Lisaa_Kentta(teksti, pituus, k->Name, sizeof k->Name);
  if (seura) pituus = Lisaa_Kentta(teksti, pituus, k->Clubname, sizeof k->Clubname);
  return pituus;
}
