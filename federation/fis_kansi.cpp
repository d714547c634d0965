// The FIS front page: race facts, result XML and HTML pages, the athletes missing from the FIS list.
#include "federation/fis_kansi.h"

#include <cstring>
#include <vector>

#include "classes/kommentit.h"
#include "federation/urheilijalistat.h"
#include "publish/html_tulokset.h"
#include "racedata/kilpailija.h"
#include "racedata/koodit.h"
#include "racedata/nimet.h"
#include "racedata/rivimallit.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostila.h"

#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"

// Stand-in until its builder replaces it: the buttons only close the dialog.
INT_PTR DlgFisKansi(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_INITDIALOG) {
    SetWindowLongPtr(dialogi, DWLP_USER, lParam);
    return TRUE;
  }
  if (viesti == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    EndDialog(dialogi, LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

LRESULT Avaa_Fis_Kansi(HWND ikkuna, WORD, WPARAM, LPARAM lParam) {
  DialogBoxParam(GetModuleHandle(nullptr), "FIS_KANSI", ikkuna, DlgFisKansi, lParam);
  return 0;
}

int Fis_Nimimuotoon(Kilpailija* kilpailija) {
  if (kilpailija == nullptr) return 0;
  char nimi[sizeof kilpailija->Name + 1] = {};
  std::memcpy(nimi, kilpailija->Name, sizeof kilpailija->Name);
  int pituus = static_cast<int>(std::strlen(nimi));
  while (pituus > 0 && nimi[pituus - 1] == ' ') --pituus;
  nimi[pituus] = '\0';
  Muotoile_Fis_Nimi(nimi, 1);
  Kopioi_Teksti_Kenttaan(kilpailija->Name, nimi, sizeof kilpailija->Name);
  return pituus;
}

namespace {

bool Kelpaa_Koodin_Puolesta(const Kilpailija& k, int vain_koodilliset) {
  if (!vain_koodilliset) return true;
  return Kentta_Luvuksi(k.Fiscode, sizeof k.Fiscode) >= 1 && (k.Flags & TILA_FIS_TARKISTUS) != 0;
}

// One row from a copy of the record: the list's data and a zeroed Racepoints
// go into the copy, and the record is put back after the row.
void Kirjoita_Kopiosta(int tiedosto, int karsina, int sarja, int sija, int rivi, const Rivimalli* malli,
                       int sarakkeita, const long* kohdat, bool nollaa_pisteet) {
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  const Kilpailija tallessa = *k;
  if (kohdat != nullptr) {
    if (kohdat[karsina] > 0) {
      Kopioi_Listarivi_Kilpailijaan(k, kohdat[karsina], 0, nullptr);
    } else {
      Fis_Nimimuotoon(k);
    }
  }
  if (nollaa_pisteet) k->Racepoints = 0;
  Kirjoita_Tulosrivi_HTML(tiedosto, karsina, sarja, sija, malli, sarakkeita, 0, rivi, k->Totaltime, 4000);
  *k = tallessa;
}

}  // namespace

int Kirjoita_Fis_Tulosrivit_Html(int tiedosto, const std::int16_t* lista, int sarja, int maara, const Rivimalli* malli,
                                 int sarakkeita, int vain_koodilliset, int ilman_sijoittumattomia, const long* kohdat) {
  if (lista == nullptr || maara < 1) return 0;
  std::vector<int> kirjoitetut;
  int sija = 0;
  std::int32_t edellinen = 0;
  for (int i = 0; i < maara && lista[i] >= 0; ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(lista[i]);
    if (k == nullptr || !On_Lopputulos(lista[i]) || !Kelpaa_Koodin_Puolesta(*k, vain_koodilliset)) continue;
    kirjoitetut.push_back(lista[i]);
    if (kirjoitetut.size() == 1 || k->Totaltime != edellinen) sija = static_cast<int>(kirjoitetut.size());
    edellinen = k->Totaltime;
    Kirjoita_Kopiosta(tiedosto, lista[i], sarja, sija, sija, malli, sarakkeita, kohdat, false);
  }
  if (!ilman_sijoittumattomia) {
    for (int i = 0; i < maara && lista[i] >= 0; ++i) {
      const Kilpailija* k = Kilpailija_Paikassa(lista[i]);
      if (k == nullptr || (k->Flags & TILA_EI_LOPPUTULOSTA) == 0 || !Kelpaa_Koodin_Puolesta(*k, vain_koodilliset))
        continue;
      kirjoitetut.push_back(lista[i]);
      Kirjoita_Kopiosta(tiedosto, lista[i], sarja, 0, sija, malli, sarakkeita, kohdat, true);
    }
  }
  if (!kirjoitetut.empty()) {
    kirjoitetut.push_back(-1);
    Kirjoita_Varoitukset_Html(tiedosto, static_cast<int>(kirjoitetut.size()) - 1, kirjoitetut.data(), malli,
                              sarakkeita);
  }
  return static_cast<int>(kirjoitetut.size() > 0 ? kirjoitetut.size() - 1 : 0);
}
