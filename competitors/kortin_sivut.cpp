/*
 * Runs the shared life cycle of the card's property sheet pages. The sheet's notices enter through
 * one dispatcher, which calls a page's own fill, store and cancel functions around a per-page
 * filled flag. Activation fills a page only while its flag is 0, so switching tabs keeps unsaved
 * edits.
 */
#include "competitors/kortin_sivut.h"

#include "competitors/urheilijakortti.h"
#include "platform/dialog.h"
#include "platform/propsheet.h"
#include "platform/window.h"
#include "racedata/kilpailijan_sarja.h"

// The sheet reads the answer from this slot only when the page procedure itself returns TRUE.
void Kortin_Sivun_Vastaus(HWND sivu, LONG_PTR tulos) { SetWindowLongPtr(sivu, DWLP_MSGRESULT, tulos); }

bool Kortin_Sivu_Aktivoituu(int indeksi) {
  kortin_viimeinen_sivu = static_cast<std::uint32_t>(indeksi);
  if (kortin_sivu_taytetty[indeksi] != 0) return false;
  kortin_sivu_valmis = 0;
  return true;
}

void Kortin_Sivu_Taytetty(HWND sivu, int indeksi) {
  kortin_sivu_taytetty[indeksi] = SIVU_TAYTETTY;
  char nimi[KORTIN_OTSIKKO];
  Kortin_Otsikko(nimi);
  PropSheet_SetTitle(GetParent(sivu), nimi);
  // Runs after filling, since setting controls may already have marked the page changed.
  PropSheet_UnChanged(GetParent(sivu), sivu);
  kortin_sivu_valmis = 1;
}

HWND Kortin_Avattu_Sivu(HWND sivu, int indeksi) { return PropSheet_IndexToHwnd(GetParent(sivu), indeksi); }

void Kortin_Sarkaimet_Pikseleina(HWND sivu, const int* yksikot, int maara, int* pikselit) {
  for (int i = 0; i < maara; ++i) {
    // Only `left` carries a value, so the horizontal dialog unit scales it; a failed mapping keeps
    // the unscaled number.
    RECT r{yksikot[i], 0, 0, 0};
    pikselit[i] = MapDialogRect(sivu, &r) ? static_cast<int>(r.left) : yksikot[i];
  }
}

INT_PTR Kortin_Sivun_Ilmoitus(HWND sivu, LPARAM lParam, int indeksi, void (*tayta)(HWND), void (*tallenna)(HWND),
                              void (*peru)()) {
  if (lParam == 0) return FALSE;
  switch (reinterpret_cast<const NMHDR*>(lParam)->code) {
    case PSN_SETACTIVE:
      if (Kortin_Sivu_Aktivoituu(indeksi)) {
        if (tayta != nullptr) tayta(sivu);
        Kortin_Sivu_Taytetty(sivu, indeksi);
      }
      Kortin_Sivun_Vastaus(sivu, 0);
      return TRUE;
    case PSN_APPLY:
      // Cleared before storing, so the next activation reloads the controls.
      kortin_sivu_taytetty[indeksi] = 0;
      if (tallenna != nullptr) tallenna(sivu);
      Kortin_Sivun_Vastaus(sivu, PSNRET_NOERROR);
      return TRUE;
    case PSN_QUERYCANCEL:
      if (peru != nullptr) peru();
      Kortin_Sivun_Vastaus(sivu, FALSE);
      return TRUE;
    case PSN_KILLACTIVE:
      // FALSE lets the page lose activation.
      Kortin_Sivun_Vastaus(sivu, FALSE);
      return TRUE;
    default:
      return FALSE;
  }
}

const Sarja* Kortin_Sarja() { return kortin_tietue != nullptr ? Kilpailijan_Sarja(*kortin_tietue) : nullptr; }
