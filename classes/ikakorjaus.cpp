// The age-class correction: the competitors of a chosen class go to the age
// classes that their birth years, or the licence register, give.
#include <cstdint>
#include <cstdio>

#include "classes/massailmo.h"
#include "classes/sarjataulukko.h"
#include "competitors/lisenssirekisteri.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/sarjasuodatin.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tietokentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tilarivi.h"
#include "racedata/yhteiset.h"

namespace {

// The class chooser shows neither relay teams nor virtual classes.
constexpr int VALITTAVAT = SUODATIN_EI_VIESTIJOUKKUEITA | SUODATIN_EI_VIRTUAALISIA;

// The age class of the competitor; 0 when neither a birth year nor the
// register tells it. A register that cannot be read is asked no more in
// this run, so that the operator hears of it once.
int Ikasarja(const Kilpailija& k, int sarja, bool& rekisteri) {
  if (k.Yearofbirth != 0) return Valitse_Ikasarja(static_cast<char>(k.Gender), k.Yearofbirth, sarja);
  if (!rekisteri) return 0;
  Lisenssitieto tieto{};
  const std::uint32_t lisenssi = Kilpailija_Lisenssitiedoksi(&k, &tieto);
  if (lisenssi == 0) return 0;
  tieto = Lisenssitieto{};
  const int tulos = Hae_Lisenssikannasta(lisenssi, &tieto);
  if (tulos < 0) rekisteri = false;
  return tulos == 0 ? tieto.Ikasarja : 0;
}

// The other PCs find the record by the class and bib it had.
void Kerro_Muille(int karsina, std::uint16_t kentta, int numero, int sarja) {
  if (!tietueiden_jako) return;
  const std::uint16_t kentat[] = {kentta, KENTAT_LOPPU};
  Laheta_Kilpailija_Muutos(karsina, kentat, numero, sarja);
}

// Moves the competitor or makes it a member of a virtual class; false when
// nothing changed.
bool Siirra(int karsina, int kohde) {
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  const int sarja = k->ClassID;
  if (Sarjan_Tyyppi(sarjat[kohde]) == SARJATYYPPI_VIRTUAALI) {
    if (Kuuluu_Virtuaalisarjaan(kohde, karsina)) return false;
    if (Lisaa_Virtuaalisarjaan(kohde, karsina) < 0) return false;
    Kerro_Muille(karsina, KENTTA_EXTRACLASSES, k->Bib, sarja);
    return true;
  }
  // Two competitors of one class with the same bib could not be told apart.
  if (k->Bib != 0 && Loytyyko_Numero(kohde, k->Bib) != 0) return false;
  k->ClassID = static_cast<std::int16_t>(kohde);
  Merkitse_Kilpailija_Muutetuksi(karsina);
  Kerro_Muille(karsina, KENTTA_CLASSID, k->Bib, sarja);
  return true;
}

}  // namespace

int Korjaa_Ikasarjat(HWND ikkuna) {
  if (sarjat == nullptr) return 1;
  const INT_PTR valinta = DialogBoxParam(GetModuleHandle(nullptr), "SARJA_VALINTA", ikkuna, DlgSarjaValinta,
                                         MAKELPARAM(VALITTAVAT, 0));
  if (valinta < 1 || !Sarja_Kaytossa(static_cast<int>(valinta))) return 1;
  const int sarja = static_cast<int>(valinta);
  bool rekisteri = true;
  int siirtyneita = 0;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    if (k == nullptr || k->ClassID != sarja) continue;
    const int kohde = Ikasarja(*k, sarja, rekisteri);
    // No age class fits: the competitor stays rather than lose its class. A
    // class of relay teams holds teams, not one athlete's entry.
    if (kohde == sarja || !Sarja_Suodattimessa(kohde, SUODATIN_EI_VIESTIJOUKKUEITA, nullptr)) continue;
    if (Siirra(i, kohde)) ++siirtyneita;
  }
  char teksti[48];
  std::snprintf(teksti, sizeof teksti, "%d urheilijan sarja muuttui", siirtyneita);
  Aseta_Tilarivin_Teksti_Varilla(teksti, 4, SBT_POPOUT, RGB(255, 0, 0));
  tilarivin_viestilaskuri = 25;
  if (siirtyneita > 0) Tarkista_Sarjataulukko();
  return 0;
}
