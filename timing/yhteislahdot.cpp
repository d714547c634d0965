#include "timing/yhteislahdot.h"

#include "racedata/tulosilmoitukset.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/viestijoukkueet.h"
#include "splits/aikatietueet.h"
#include "timing/historia.h"
#include "timing/kisakello.h"
#include "timing/lahto_maali.h"

namespace {

void Merkitse_Sarja_Muutetuksi(int sarja) {
  if (muutetut_sarjat != nullptr) Aseta_Bitti(muutetut_sarjat, sarja);
}

bool Sarjan_Jasen(int sarja, const Sarja& s, const Kilpailija& k, int karsina) {
  if (Sarjan_Tyyppi(s) == SARJATYYPPI_VIRTUAALI) return Kuuluu_Virtuaalisarjaan(sarja, karsina) != 0;
  return k.ClassID == sarja;
}

// Starts one record of a relay team and its class.
void Aloita_Osuus(int karsina, std::int32_t aika, int nollaa_maali, int laheta, int historiaan) {
  Aseta_Lahtoaika(karsina, aika, laheta, historiaan, 1);
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (nollaa_maali && k->Finishtime > 0) Aseta_Maaliaika(karsina, 0, laheta, 0);
  if (Sarja_Kelpaa(k->ClassID) && k->ClassID >= 1) {
    sarjat[k->ClassID].Firststart = aika;
    sarjat[k->ClassID].Laststart = aika;
  }
}

}  // namespace

int Aseta_Viestin_Yhteislahto(int karsina, std::int32_t aika, int nollaa_maali, int laheta) {
  const int joukkue = Hae_Osuuden_Juoksija(karsina, 0);
  if (joukkue < 0) return -1;
  Aloita_Osuus(joukkue, aika, nollaa_maali, laheta, 1);
  const int eka = Hae_Osuuden_Juoksija(karsina, 1);
  if (eka < 0) return -1;
  Aloita_Osuus(eka, aika, nollaa_maali, laheta, 0);
  return eka;
}

int Aseta_Sarjan_Yhteislahto(int sarja, std::int32_t aika, int nollaa_maali, int vain_lahtemattomat) {
  if (sarja < 1 || !Sarja_Kelpaa(sarja)) return 0;
  Sarja& s = sarjat[sarja];
  s.Firststart = aika;
  const SYSTEMTIME paiva = Kisakellon_Paikallisaika();
  s.Racedate_Year = paiva.wYear;
  s.Racedate_Month = static_cast<std::uint8_t>(paiva.wMonth);
  s.Racedate_Day = static_cast<std::uint8_t>(paiva.wDay);
  Merkitse_Sarja_Muutetuksi(sarja);

  const bool sprintti = s.Sporttype_Discipline == ALALAJI_SPRINTTI;
  const bool fis = (s.LiputA & SARJA_A_ON_FIS_SARJA) != 0;
  const bool ski_classic = (s.LiputC & SARJA_C_SKI_CLASSIC) != 0;
  if (!sprintti && (fis || ski_classic) && Fis_Seuranta_Auki())
    Lisaa_Fis_Tapahtumajonoon(sarja, FIS_KOHTA_ERA, aika, 0, 0, 0);

  int n = 0;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    Kilpailija* k = Kilpailija_Paikassa(i);
    if (k == nullptr || k->ClassID < 1 || !Sarjan_Jasen(sarja, s, *k, i)) continue;
    if (s.Sporttype_Discipline == ALALAJI_BACKYARD_ULTRA) {
      // Every loop has its own start; those who are out get none. Not sent
      // on: the other PCs start the loop from the mass-start message.
      if (k->Flags & TILA_YRITYKSET_TAYNNA) continue;
      const int kierros = k->Rounds + 1;
      if (Aseta_Sektorin_Alku(i, kierros, static_cast<std::uint32_t>(aika)) < 0) continue;
      Aikatietue_Muuttui(i, AT_SEKTORIN_ALKU, aika, kierros, 0, kierros, 0);
      ++muutoslaskuri;
      ++n;
      continue;
    }
    if (vain_lahtemattomat && (k->Flags & TILA_TODELLINEN_LAHTOAIKA)) continue;
    const Sarja* oma = Sarja_Kelpaa(k->ClassID) ? &sarjat[k->ClassID] : nullptr;
    if (oma == nullptr || (oma->LiputA & SARJA_A_VIIMEISIN_LAHTOAIKA)) continue;
    ++n;
    if (k->Legno == 1 || Sarja_On_Viestin_Sarja(*oma)) {
      Aseta_Viestin_Yhteislahto(i, aika, nollaa_maali, 0);
      continue;
    }
    if (k->Flags & (TILA_DNS | TILA_NPS)) continue;
    if (vain_lahtemattomat && k->Legno >= 2) k->Flags |= TILA_YHTEISLAHTO;
    // Lifts the event ban, writes the realised start, the tag list, the
    // history line, the changed mark with its count and the relay program's
    // notice.
    Aseta_Lahtoaika(i, aika, 0, 1, 1);
    if (nollaa_maali && k->Finishtime > 0) Aseta_Maaliaika(i, 0, 0, 0);
    if (Fis_Seuranta_Auki() && sprintti &&
        ((fis && (k->Flags & TILA_FIS_TARKISTUS)) || ski_classic))
      Lisaa_Fis_Tapahtumajonoon(i, 0, aika, 0, 0, 0);
  }
  Paivita_Striimi();
  return n;
}
