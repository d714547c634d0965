#include "network/ilmoitukset.h"

#include "competitors/aakkossarakkeet.h"
#include "network/kenttaasetus.h"
#include "network/lahetys.h"
#include "network/pilvi.h"
#include "network/verkkosanomat.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/yhteiset.h"
#include "timing/ajan_jako.h"

namespace {

constexpr Tietuemuutosten_Kuuntelija VERKON_TIETUEMUUTOKSET = {
    Verkon_Kirjoitus,         Verkon_Kilpailija_Lisays, Verkon_Kilpailija_Muutos,
    Verkon_Kilpailija_Poisto, Verkon_Sarja_Lisays,      Verkon_Sarja_Muutos,
    Verkon_Sarja_Poisto,      Verkon_Kilpailijan_Kentta, Verkon_Sarjan_Kentta,
};

// The column-letter reader writes its fields with the record setters.
constexpr Aakkossarakkeiden_Asettimet KENTTIEN_ASETTIMET = {Aseta_Kilpailijan_Kentta, Aseta_Sarjan_Kentta};

// The relay program's notice kinds (low word of wParam).
constexpr WPARAM PILVI_MAALI = 1;
constexpr WPARAM PILVI_LAHTO = 2;

// A start or finish time set here goes to the other PCs while records are shared.
void Muille_Koneille(const Aikatapahtuma& t) {
  if (!t.laheta || !tietueiden_jako) return;
  if (const Kilpailija* k = Kilpailija_Paikassa(t.karsina))
    Verkon_Kilpailija_Muutos(t.karsina, t.kentat, k->Bib, t.sarja);
}

// The cloud relay program hears of every start and finish time.
void Valitysohjelmalle(const Aikatapahtuma& t) {
  if (!(pilvitila & PILVITILA_VALITYSOHJELMAAN) || !IsWindow(paaikkuna)) return;
  const WPARAM laji = t.laji == AIKATAPAHTUMA_MAALI ? PILVI_MAALI : PILVI_LAHTO;
  PostMessage(paaikkuna, WM_PILVI_ILMOITUS, static_cast<WPARAM>(t.karsina) << 16 | laji, t.aika);
}

}  // namespace

void Rekisteroi_Verkon_Kuuntelijat() {
  Rekisteroi_Tietuemuutokset(&VERKON_TIETUEMUUTOKSET);
  Rekisteroi_Ajan_Kuuntelija(AJAN_KUULIJA_VERKKO, Muille_Koneille);
  Rekisteroi_Ajan_Kuuntelija(AJAN_KUULIJA_PILVI, Valitysohjelmalle);
  Rekisteroi_Aakkossarakkeiden_Asettimet(&KENTTIEN_ASETTIMET);
}
