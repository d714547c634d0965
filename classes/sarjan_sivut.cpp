#include "classes/sarjan_sivut.h"

#include "classes/sarjakoodilistat.h"
#include "classes/sarjan_ominaisuudet.h"
#include "platform/propsheet.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"

namespace {

LONG_PTR Tyhjan_Sivun_Ilmoitus(HWND sivu, UINT koodi, int indeksi, const Sarjan_Lajivaatimus* vaatimus) {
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

INT_PTR Tyhja_Sivu(HWND sivu, UINT viesti, LPARAM lParam, int indeksi, const Sarjan_Lajivaatimus* vaatimus = nullptr) {
  if (viesti == WM_INITDIALOG) return TRUE;
  if (viesti != WM_NOTIFY) return FALSE;
  const auto* ilmoitus = reinterpret_cast<const NMHDR*>(lParam);
  SetWindowLongPtr(sivu, DWLP_MSGRESULT, Tyhjan_Sivun_Ilmoitus(sivu, ilmoitus->code, indeksi, vaatimus));
  return TRUE;
}

}  // namespace

const Sarjan_Lajivaatimus SARJA_SAKKOLAJI = {TIETUETYYPPI_AIKA_JA_SAKOT, "Sarja EI ole sakkoja käsittelevä laji",
                                             LAJI_AIKA_JA_SAKOT, ALALAJI_ASETTAMATTA};
const Sarjan_Lajivaatimus SARJA_HIRVENHIIHTOLAJI = {TIETUETYYPPI_HIRVENHIIHTO, "Sarja EI ole hirvenhiihtoa",
                                                    LAJI_HIRVENHIIHTO, 1};
const Sarjan_Lajivaatimus SARJA_KENTTALAJI = {TIETUETYYPPI_YLEISURHEILU, "Sarja EI ole yleisurheilua", LAJI_YLEISURHEILU,
                                              ALALAJI_ASETTAMATTA};

INT_PTR Sarjan_Tyhja_Sivu(HWND sivu, UINT viesti, LPARAM lParam, int indeksi, const Sarjan_Lajivaatimus* vaatimus) {
  return Tyhja_Sivu(sivu, viesti, lParam, indeksi, vaatimus);
}
