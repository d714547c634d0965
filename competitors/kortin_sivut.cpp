#include "competitors/kortin_sivut.h"

#include "competitors/urheilijakortti.h"
#include "platform/dialog.h"
#include "platform/propsheet.h"
#include "platform/window.h"

namespace {

constexpr DWORD SIVUN_TYYLI = WS_CHILD | WS_CAPTION;

constexpr DlgTemplate Sivupohja(const char* nimi, const char* otsikko) {
  return DlgTemplate{nimi, otsikko, 0, 0, 320, 230, SIVUN_TYYLI, nullptr, 0};
}

const DlgTemplate sivupohjat[] = {
    Sivupohja(URHEILIJAN_ID_TIEDOT, "Nimi"),
    Sivupohja(URHEILIJAN_TULOSSIVU, "Tulos"),
    Sivupohja(URHEN_VALIAIKA, "Väliajat"),
    Sivupohja(URHEN_KIERROKSET, "Kierrokset"),
    Sivupohja(URHEN_ETAPIT, "Backyard Ultra"),
    Sivupohja(URHEN_VHYPPYTULOKSET, "Vaakahypyt"),
    Sivupohja(URHEN_KHYPPYTULOKSET, "Rimahypyt"),
    Sivupohja(URHEN_HEITTOTULOKSET, "Heitot"),
    Sivupohja(URHEN_HYROX, "Hyrox"),
    Sivupohja(URHEN_RASTIT, "Rastit"),
    Sivupohja(URHEILIJAN_EXTRAT, "Extrat"),
};

void Vastaa(HWND sivu, LONG_PTR tulos) { SetWindowLongPtr(sivu, DWLP_MSGRESULT, tulos); }

// The card's page protocol, all that the pages do so far.
INT_PTR Kortin_Sivu_Perusosa(HWND sivu, UINT viesti, LPARAM lParam, int indeksi) {
  if (viesti == WM_INITDIALOG) return TRUE;
  if (viesti != WM_NOTIFY || lParam == 0) return FALSE;
  const NMHDR* ilmoitus = reinterpret_cast<const NMHDR*>(lParam);
  switch (ilmoitus->code) {
    case PSN_SETACTIVE: {
      kortin_viimeinen_sivu = static_cast<std::uint32_t>(indeksi);
      if (kortin_sivu_taytetty[indeksi] == 0) {
        kortin_sivu_valmis = 0;
        kortin_sivu_taytetty[indeksi] = SIVU_TAYTETTY;
        char nimi[KORTIN_OTSIKKO];
        Kortin_Otsikko(nimi);
        PropSheet_SetTitle(GetParent(sivu), nimi);
        PropSheet_UnChanged(GetParent(sivu), sivu);
        kortin_sivu_valmis = 1;
      }
      Vastaa(sivu, 0);
      return TRUE;
    }
    case PSN_KILLACTIVE:
      Vastaa(sivu, FALSE);
      return TRUE;
    case PSN_APPLY:
      kortin_sivu_taytetty[indeksi] = 0;
      Vastaa(sivu, PSNRET_NOERROR);
      return TRUE;
    case PSN_QUERYCANCEL:
      Vastaa(sivu, FALSE);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

INT_PTR DlgUrheilijanIdTiedot(HWND sivu, UINT viesti, WPARAM, LPARAM lParam) {
  return Kortin_Sivu_Perusosa(sivu, viesti, lParam, KORTTI_NIMI);
}
INT_PTR DlgUrheilijanTulossivu(HWND sivu, UINT viesti, WPARAM, LPARAM lParam) {
  return Kortin_Sivu_Perusosa(sivu, viesti, lParam, KORTTI_TULOS);
}
INT_PTR DlgUrheilijanValiajat(HWND sivu, UINT viesti, WPARAM, LPARAM lParam) {
  return Kortin_Sivu_Perusosa(sivu, viesti, lParam, KORTTI_VALIAJAT);
}
INT_PTR DlgUrheilijanKierrokset(HWND sivu, UINT viesti, WPARAM, LPARAM lParam) {
  return Kortin_Sivu_Perusosa(sivu, viesti, lParam, KORTTI_KIERROKSET);
}
INT_PTR DlgVaakahypyt(HWND sivu, UINT viesti, WPARAM, LPARAM lParam) {
  return Kortin_Sivu_Perusosa(sivu, viesti, lParam, KORTTI_LAJISIVU);
}
INT_PTR DlgRimahypyt(HWND sivu, UINT viesti, WPARAM, LPARAM lParam) {
  return Kortin_Sivu_Perusosa(sivu, viesti, lParam, KORTTI_LAJISIVU);
}
INT_PTR DlgHeitot(HWND sivu, UINT viesti, WPARAM, LPARAM lParam) {
  return Kortin_Sivu_Perusosa(sivu, viesti, lParam, KORTTI_LAJISIVU);
}
INT_PTR DlgEtapit(HWND sivu, UINT viesti, WPARAM, LPARAM lParam) {
  return Kortin_Sivu_Perusosa(sivu, viesti, lParam, KORTTI_LAJISIVU);
}
INT_PTR DlgHyrox(HWND sivu, UINT viesti, WPARAM, LPARAM lParam) {
  return Kortin_Sivu_Perusosa(sivu, viesti, lParam, KORTTI_LAJISIVU);
}
INT_PTR DlgRastit(HWND sivu, UINT viesti, WPARAM, LPARAM lParam) {
  return Kortin_Sivu_Perusosa(sivu, viesti, lParam, KORTTI_LAJISIVU);
}
INT_PTR DlgUrheilijanExtrat(HWND sivu, UINT viesti, WPARAM, LPARAM lParam) {
  return Kortin_Sivu_Perusosa(sivu, viesti, lParam, KORTTI_EXTRAT);
}

void Rekisteroi_Kortin_Sivut() {
  for (const DlgTemplate& pohja : sivupohjat) RegisterDialogTemplate(&pohja);
}
