#include "classes/sarjan_sivut.h"

#include "classes/sarjakoodilistat.h"
#include "classes/sarjan_ominaisuudet.h"
#include "platform/propsheet.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"

namespace {

// A page of one record type offers the change of sport first.
struct Lajivaatimus {
  int tietuetyyppi;
  const char* otsikko;
  int laji;
  int alalaji;
};

LONG_PTR Tyhjan_Sivun_Ilmoitus(HWND sivu, UINT koodi, int indeksi, const Lajivaatimus* vaatimus) {
  switch (koodi) {
    case PSN_SETACTIVE: {
      ominaisuustila.aloitussivu = static_cast<std::int16_t>(indeksi);
      const int sarja = ominaisuustila.sarja;
      if (vaatimus != nullptr && sarjat != nullptr && sarja >= 0 && sarja < MaximiSarjat &&
          sarjat[sarja].Lajin_Tietuetyyppi != vaatimus->tietuetyyppi &&
          !Tarjoa_Lajin_Vaihto(sivu, vaatimus->otsikko, vaatimus->laji, vaatimus->alalaji))
        return 0;
      PropSheet_UnChanged(GetParent(sivu), sivu);
      return 0;
    }
    case PSN_APPLY:
      return PSNRET_NOERROR;
    default:  // kill-active and query-cancel: the page may be left and the sheet closed
      return FALSE;
  }
}

INT_PTR Tyhja_Sivu(HWND sivu, UINT viesti, LPARAM lParam, int indeksi, const Lajivaatimus* vaatimus = nullptr) {
  if (viesti == WM_INITDIALOG) return TRUE;
  if (viesti != WM_NOTIFY) return FALSE;
  const auto* ilmoitus = reinterpret_cast<const NMHDR*>(lParam);
  SetWindowLongPtr(sivu, DWLP_MSGRESULT, Tyhjan_Sivun_Ilmoitus(sivu, ilmoitus->code, indeksi, vaatimus));
  return TRUE;
}

const Lajivaatimus ammunta = {TIETUETYYPPI_AIKA_JA_SAKOT, "Sarja EI ole sakkoja käsittelevä laji", LAJI_AIKA_JA_SAKOT,
                              ALALAJI_ASETTAMATTA};
const Lajivaatimus hirvenhiihto = {TIETUETYYPPI_HIRVENHIIHTO, "Sarja EI ole hirvenhiihtoa", LAJI_HIRVENHIIHTO, 1};
const Lajivaatimus kenttalajit = {TIETUETYYPPI_YLEISURHEILU, "Sarja EI ole yleisurheilua", LAJI_YLEISURHEILU,
                                  ALALAJI_ASETTAMATTA};

}  // namespace

INT_PTR Sarjan_Tyhja_Sivu(HWND sivu, UINT viesti, LPARAM lParam, int indeksi) {
  return Tyhja_Sivu(sivu, viesti, lParam, indeksi);
}

INT_PTR DlgSarjanMaksuTiedot(HWND sivu, UINT viesti, WPARAM, LPARAM lParam) {
  return Tyhja_Sivu(sivu, viesti, lParam, SIVU_MAKSUT);
}
INT_PTR DlgSarjanValiajat(HWND sivu, UINT viesti, WPARAM, LPARAM lParam) {
  return Tyhja_Sivu(sivu, viesti, lParam, SIVU_VALIAJAT);
}
INT_PTR DlgSarjanAmmunta(HWND sivu, UINT viesti, WPARAM, LPARAM lParam) {
  return Tyhja_Sivu(sivu, viesti, lParam, SIVU_AMMUNTA, &ammunta);
}
INT_PTR DlgSarjanRata(HWND sivu, UINT viesti, WPARAM, LPARAM lParam) {
  return Tyhja_Sivu(sivu, viesti, lParam, SIVU_RATA);
}
INT_PTR DlgSarjanLahtoajat(HWND sivu, UINT viesti, WPARAM, LPARAM lParam) {
  return Tyhja_Sivu(sivu, viesti, lParam, SIVU_LAHTOAJAT);
}
INT_PTR DlgSarjanKierroslaskenta(HWND sivu, UINT viesti, WPARAM, LPARAM lParam) {
  return Tyhja_Sivu(sivu, viesti, lParam, SIVU_KIERROKSET);
}
INT_PTR DlgSarjanHh(HWND sivu, UINT viesti, WPARAM, LPARAM lParam) {
  return Tyhja_Sivu(sivu, viesti, lParam, SIVU_HIRVENHIIHTO, &hirvenhiihto);
}
INT_PTR DlgSarjanNostot(HWND sivu, UINT viesti, WPARAM, LPARAM lParam) {
  return Tyhja_Sivu(sivu, viesti, lParam, SIVU_NOSTOT, &kenttalajit);
}
