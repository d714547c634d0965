/*
 * Connects timing and result events to the federation's live link by registering callbacks with
 * the lower layers, which then need not know the monitor window. Events are queued only while that
 * window exists and the class is one the link follows.
 */
#include "federation/ilmoitukset.h"

#include "federation/fis_jono.h"
#include "federation/fis_monitori.h"
#include "federation/urheilijalistat.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/lisenssiasetukset.h"
#include "racedata/matkat.h"
#include "racedata/tulosilmoitukset.h"
#include "splits/valiaikahaut.h"
#include "timing/ajan_jako.h"

namespace {

bool Monitori_Auki() { return IsWindow(fis_monitori); }

// PostMessage returns without waiting for the monitor, and lParam carries the class number.
void Sarja_Valmis(int sarja) {
  if (IsWindow(fis_monitori))
    PostMessage(fis_monitori, WM_COMMAND,
                MAKEWPARAM(FIS_MONITORI_SARJA_VALMIS_TUNNUS, FIS_MONITORI_SARJA_VALMIS_KOODI), sarja);
}

// Registered by address, so it has static storage and outlives the registering call.
constexpr Liiton_Ilmoitukset LIITON_ILMOITUKSET = {Monitori_Auki, Jonota_Fis_Tapahtuma, Sarja_Valmis};

// The live link follows Ski Classics classes and FIS classes whose
// competitor has passed the FIS check.
bool Fis_Seuraa(const Sarja& s, const Kilpailija& k) {
  // Ski Classics classes are followed whatever the competitor's own flags say.
  if (s.LiputC & SARJA_C_SKI_CLASSIC) return true;
  return (s.LiputA & SARJA_A_ON_FIS_SARJA) && (k.Flags & TILA_FIS_TARKISTUS);
}

// A finish always, a start only when it is sent on.
void Liiton_Jonoon(const Aikatapahtuma& t) {
  const Kilpailija* k = Kilpailija_Paikassa(t.karsina);
  // The class number is checked before it indexes sarjat; 0, the race itself, is refused.
  if (k == nullptr || t.sarja < 1 || !Sarja_Kelpaa(t.sarja)) return;
  if (!Fis_Seuraa(sarjat[t.sarja], *k) || !IsWindow(fis_monitori)) return;
  if (t.laji == AIKATAPAHTUMA_MAALI)
    Jonota_Fis_Tapahtuma(t.karsina, MAALIPISTE, t.aika, MAALIMATKA, k->Totaltime, k->Rank);
  else if (t.laheta)
    Jonota_Fis_Tapahtuma(t.karsina, 0, t.aika, 0, 0, 0);
}

}  // namespace

void Rekisteroi_Liiton_Kuuntelijat() {
  Rekisteroi_Liiton_Ilmoitukset(&LIITON_ILMOITUKSET);
  Rekisteroi_Ajan_Kuuntelija(AJAN_KUULIJA_FIS, Liiton_Jonoon);
  Rekisteroi_Fis_Nimihaku(Hae_Fis_Listalta_Nimella);
}
