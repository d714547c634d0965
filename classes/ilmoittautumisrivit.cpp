// The competitor rows of the entry dialogs' list boxes.
#include <cstdio>
#include <string>

#include "classes/massailmo.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/tekstikentat.h"

// A negative slot number doubles as the command to empty the list. Otherwise the result is the new
// row's index, or -1 when the slot is empty, the dialog lacks the control or the list box refuses
// the row.
int Lisaa_Kilpailija_Listaan(HWND dialogi, int lista, int kilpailija, int valitse) {
  if (kilpailija < 0) {
    SendDlgItemMessage(dialogi, lista, LB_RESETCONTENT, 0, 0);
    return 0;
  }
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  if (k == nullptr || GetDlgItem(dialogi, lista) == nullptr) return -1;
  // A class number out of range leaves the code column blank, so the row still appears.
  const std::string koodi = Sarja_Kelpaa(k->ClassID) ? Kentan_Teksti(sarjat[k->ClassID].Class, 8) : std::string();
  char rivi[128];
  std::snprintf(rivi, sizeof rivi, "%4d.\t%s\t%s\t%s", static_cast<int>(k->Bib), koodi.c_str(),
                Kentan_Teksti(k->Name, 32).c_str(), Kentan_Teksti(k->Clubname, 36).c_str());
  const LRESULT indeksi = SendDlgItemMessage(dialogi, lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi));
  // Both LB_ERR (-1) and LB_ERRSPACE (-2) end here.
  if (indeksi < 0) return -1;
  SendDlgItemMessage(dialogi, lista, LB_SETITEMDATA, static_cast<WPARAM>(indeksi), kilpailija);
  if (valitse) SendDlgItemMessage(dialogi, lista, LB_SETCURSEL, static_cast<WPARAM>(indeksi), 0);
  return static_cast<int>(indeksi);
}

// Rows carry the slot number as item data. Class 0 matches nobody, so asking for it just empties
// the list.
int Tayta_Sarjan_Kilpailijat(HWND dialogi, int lista, int sarja) {
  Lisaa_Kilpailija_Listaan(dialogi, lista, -1, 0);
  int rivit = 0;
  for (int karsina = 0; karsina < Kilpailijoita_Varattu(); ++karsina) {
    const Kilpailija* k = Kilpailija_Paikassa(karsina);
    if (k == nullptr || k->ClassID < 1 || k->ClassID != sarja) continue;
    // The slot was checked above, so a failure comes from the list itself; the rows added so far
    // stay and are counted.
    if (Lisaa_Kilpailija_Listaan(dialogi, lista, karsina, 0) < 0) break;
    ++rivit;
  }
  return rivit;
}
