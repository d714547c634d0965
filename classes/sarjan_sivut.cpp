/*
 * Holds the sport requirements of three pages as constant records and decides whether such a page
 * may open: a class whose record type already matches passes at once, otherwise the operator is
 * offered a change of sport.
 */
#include "classes/sarjan_sivut.h"

#include "classes/sarjakoodilistat.h"
#include "classes/sarjan_ominaisuudet.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"

const Sarjan_Lajivaatimus SARJA_SAKKOLAJI = {TIETUETYYPPI_AIKA_JA_SAKOT, "Sarja EI ole sakkoja käsittelevä laji",
                                             LAJI_AIKA_JA_SAKOT, ALALAJI_ASETTAMATTA};
const Sarjan_Lajivaatimus SARJA_HIRVENHIIHTOLAJI = {TIETUETYYPPI_HIRVENHIIHTO, "Sarja EI ole hirvenhiihtoa",
                                                    LAJI_HIRVENHIIHTO, 1};
const Sarjan_Lajivaatimus SARJA_KENTTALAJI = {TIETUETYYPPI_YLEISURHEILU, "Sarja EI ole yleisurheilua", LAJI_YLEISURHEILU,
                                              ALALAJI_ASETTAMATTA};

bool Sivun_Laji_Kay(HWND sivu, const Sarjan_Lajivaatimus& vaatimus) {
  const Sarja* s = Arkin_Sarja();
  // Without a class behind the sheet there is nothing to convert, so the page passes.
  return s == nullptr || s->Lajin_Tietuetyyppi == vaatimus.tietuetyyppi ||
         Tarjoa_Lajin_Vaihto(sivu, vaatimus.otsikko, vaatimus.laji, vaatimus.alalaji) != 0;
}
