/*
 * Computes two kinds of partial times, ranks them and lists them. Stage times are the difference
 * of a start and an end record that share a stage number as key; sector-letter times are summed
 * from the segments between the class's split points. In both, a result below 1 means no usable
 * time and is passed over in the rankings. The backyard functions work on arrays indexed by stage,
 * as filled by Keraa_Sektoriajat with -1 for a missing time, and Etappien_Ajat_Yhteensa puts its
 * sums into item 0.
 */
#include "splits/sektorit.h"

#include <cstdio>
#include <string>

#include "platform/dialog.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/kilpailijan_sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tulostila.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikahaut.h"
#include "splits/valiaikapisteet.h"

namespace {

// The time of the stage's record of the type; -1 when there is none.
std::int64_t Vaiheen_Aika(const Kilpailija* k, int vaihe, char tyyppi) {
  // The 64-bit result can hold any unsigned 32-bit time, which leaves -1 free to mean no record.
  std::uint32_t aika = 0;
  if (Hae_Aikatietue(k, vaihe, tyyppi, &aika) < 0) return -1;
  return aika;
}

// End less start, 0 when either is missing or the end comes first.
std::int32_t Vaiheen_Kesto(const Kilpailija* k, int vaihe, std::int32_t* alku, std::int32_t* loppu) {
  const std::int64_t a = Vaiheen_Aika(k, vaihe, AT_SEKTORIN_ALKU);
  const std::int64_t l = Vaiheen_Aika(k, vaihe, AT_SEKTORIN_LOPPU);
  // A missing time goes out as 0 here, unlike the -1 that Keraa_Sektoriajat uses.
  if (alku != nullptr) *alku = a < 0 ? 0 : static_cast<std::int32_t>(a);
  if (loppu != nullptr) *loppu = l < 0 ? 0 : static_cast<std::int32_t>(l);
  if (a < 0 || l < 0 || l < a) return 0;
  return static_cast<std::int32_t>(l - a);
}

bool Sektorikirjain(char c) { return c == '*' || c == 'K' || c == 'P' || c == 'V'; }

}  // namespace

std::int32_t Anna_Sektoriaika(int karsina, int vaihe, std::int32_t* alku, std::int32_t* loppu) {
  return Vaiheen_Kesto(Kilpailija_Paikassa(karsina), vaihe, alku, loppu);
}

int Keraa_Sektoriajat(int karsina, std::int32_t* alut, std::int32_t* loput, int n) {
  if (alut == nullptr || loput == nullptr || n < 1) return 0;
  for (int i = 0; i < n; ++i) alut[i] = loput[i] = -1;
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  for (const Aikatietue* t = k != nullptr ? k->Aikatietueet : nullptr; t != nullptr; t = t->Seuraava) {
    // Keys outside 1..n-1 would write past the arrays; item 0 is no stage and keeps its -1.
    if (t->Avain < 1 || t->Avain >= n) continue;
    if (t->Tyyppi == static_cast<std::uint8_t>(AT_SEKTORIN_ALKU)) alut[t->Avain] = static_cast<std::int32_t>(t->Arvo);
    if (t->Tyyppi == static_cast<std::uint8_t>(AT_SEKTORIN_LOPPU)) loput[t->Avain] = static_cast<std::int32_t>(t->Arvo);
  }
  int suurin = 0;
  for (int i = 1; i < n; ++i) {
    // Gaps do not stop the search: with stages 1 and 3 whole and 2 without an end the result is 3.
    // An end equal to its start still makes a whole stage.
    if (alut[i] >= 0 && loput[i] >= alut[i]) suurin = i;
  }
  return suurin;
}

std::int32_t Sektoriaikojen_Summa(int karsina) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  std::int64_t summa = 0;
  const Aikatietue* t = k != nullptr ? k->Aikatietueet : nullptr;
  while (t != nullptr) {
    // One group: the records of one key; its last record of another type ends the stage.
    const std::int32_t avain = t->Avain;
    std::int64_t alku = -1, loppu = -1;
    // Needs the records of one key to be next to each other in the list. The record that gave the
    // key always matches, so each round consumes at least one record and the outer loop ends.
    for (; t != nullptr && t->Avain == avain; t = t->Seuraava) {
      if (t->Tyyppi == static_cast<std::uint8_t>(AT_SEKTORIN_ALKU))
        alku = t->Arvo;
      else
        loppu = t->Arvo;
    }
    if (alku >= 0 && loppu >= 0 && loppu - alku >= 1) summa += loppu - alku;
  }
  return static_cast<std::int32_t>(summa);
}

std::int32_t Sektorivarin_Aika(int karsina, char kirjain) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || k->ClassID < 1 || !Sarja_Kelpaa(k->ClassID)) return 0;
  const int sarja = k->ClassID;
  Sarja& s = sarjat[sarja];
  if (s.IntermedTable == nullptr || s.Intermedpoints == 0 || s.Intermedpoints > VALIAIKAPISTEITA_ENINTAAN) return 0;
  std::int32_t edellinen = 0;
  std::int64_t summa = 0;
  for (int i = 0; i < s.Intermedpoints; ++i) {
    std::int32_t kellonaika = 0;
    std::int16_t ohilaukaukset = 0;
    const std::int32_t t = Anna_Valiaika(karsina, sarja, s.IntermedTable[i].Matka, &kellonaika, &ohilaukaukset);
    // A split that is missing or no later than the previous one is skipped without moving
    // edellinen, so its stretch falls to the next valid split. With splits at 600000 and 1500000
    // and a missing one between them, the last one's letter gets 900000.
    if (t <= edellinen) continue;
    if (s.IntermedTable[i].Sektori == kirjain) summa += t - edellinen;
    edellinen = t;
  }
  if (On_Lopputulos(karsina)) {
    // The stretch from the last split to the finish carries the class's own letter. One outside
    // the accepted set is replaced by '*' in the shared class entry itself, so the change outlasts
    // this call.
    if (!Sektorikirjain(s.Sector)) s.Sector = '*';
    if (s.Sector == kirjain && k->Totaltime >= 1) summa += k->Totaltime - edellinen;
  }
  return static_cast<std::int32_t>(summa);
}

std::uint16_t Sija_Sektorissa(int karsina, std::int32_t aika, int vaihe, std::int32_t* paras) {
  std::int32_t pienin = EI_AIKAA;
  int sija = 1;
  const Kilpailija* oma = Kilpailija_Paikassa(karsina);
  // Without a competitor or class nothing is compared: the position is 1 and the best time
  // EI_AIKAA.
  if (oma != nullptr && oma->ClassID != 0) {
    for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
      const Kilpailija* k = Kilpailija_Paikassa(i);
      if (k == nullptr || k->ClassID != oma->ClassID) continue;
      const std::int32_t hanen = Vaiheen_Kesto(k, vaihe, nullptr, nullptr);
      if (hanen < 1) continue;
      if (hanen < pienin) pienin = hanen;
      // The competitor's own stored time can be the best but does not push the position down, and
      // equal times share one: against others with 50, 60 and 70, a time of 60 is second.
      if (i != karsina && hanen < aika) ++sija;
    }
  }
  if (paras != nullptr) *paras = pienin;
  return static_cast<std::uint16_t>(sija);
}

std::uint16_t Sija_Sektorivarissa(int karsina, int sarja, char kirjain, std::int32_t aika, std::int32_t* paras) {
  std::int32_t pienin = EI_AIKAA;
  int sija = 1;
  if (sarja >= 1 && Sarja_Kelpaa(sarja)) {
    // Members of a virtual class are found through Kuuluu_Virtuaalisarjaan, because their ClassID
    // names another class.
    const bool yhdistelma = Sarjan_Tyyppi(sarjat[sarja]) == SARJATYYPPI_VIRTUAALI;
    for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
      const Kilpailija* k = Kilpailija_Paikassa(i);
      // The competitor is left out altogether here, so unlike in Sija_Sektorissa the best time is
      // that of the others.
      if (i == karsina || k == nullptr || k->ClassID == 0) continue;
      if (yhdistelma ? !Kuuluu_Virtuaalisarjaan(sarja, i) : k->ClassID != sarja) continue;
      // Without a final result the sum would lack the stretch to the finish and could look too
      // fast.
      if (!On_Lopputulos(i)) continue;
      const std::int32_t hanen = Sektorivarin_Aika(i, kirjain);
      if (hanen < 1) continue;
      if (hanen < pienin) pienin = hanen;
      if (hanen < aika) ++sija;
    }
  }
  if (paras != nullptr) *paras = pienin;
  return static_cast<std::uint16_t>(sija);
}

int Etappien_Ajat_Yhteensa(int karsina, std::int32_t* alut, std::int32_t* loput, int n) {
  if (alut == nullptr || loput == nullptr) return 0;
  // Cleared before the class is checked, so a refusal leaves zero sums. Both arrays need n + 1
  // items.
  alut[0] = loput[0] = 0;
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || k->ClassID < 1 || !Sarja_Kelpaa(k->ClassID)) return 0;
  const std::int64_t raja = sarjat[k->ClassID].ClassSlowestTime;
  int yli = 0;
  // Stage times read from a file can be of any size: summed wide, held at the largest time.
  std::int64_t juostu = 0, vara = 0;
  for (int v = 1; v <= n; ++v) {
    // A missing start or end (-1) is no time: an arrival alone is no stage over the limit.
    if (alut[v] < 0 || loput[v] < 0) continue;
    const std::int64_t aika = static_cast<std::int64_t>(loput[v]) - alut[v];
    if (aika < 0) continue;
    juostu += aika;
    // A stage over the limit sets the flag and takes nothing from the spare time, but still counts
    // as running time. With limit 3600, stages of 3000 and 3700 give 6700 run, 600 spare and the
    // result 1.
    if (aika <= raja)
      vara += raja - aika;
    else
      yli = 1;
  }
  loput[0] = Rajaa_Aikaan(juostu);
  alut[0] = Rajaa_Aikaan(vara);
  return yli;
}

int Sarjan_Valiaikapistelajit(int sarja, char* teksti, int koko) {
  if (teksti != nullptr && koko > 0) teksti[0] = '\0';
  if (sarja < 1 || !Sarja_Kelpaa(sarja)) return 0;
  const Sarja& s = sarjat[sarja];
  if (s.IntermedTable == nullptr || s.Intermedpoints < 1 || s.Intermedpoints > VALIAIKAPISTEITA_ENINTAAN) return 0;
  const int pisteita = s.Intermedpoints;
  int maara = 0;
  for (const char laji : {'P', 'K', 'V', 'H'}) {
    // The class's own letter counts as well as those of its points, so a letter can be present
    // without any split point carrying it.
    bool on = s.Sector == laji;
    for (int i = 0; i < pisteita && !on; ++i) on = s.IntermedTable[i].Sektori == laji;
    if (!on) continue;
    // Letters that no longer fit are dropped from the text but still counted, so the result can
    // exceed the text's length.
    if (teksti != nullptr && maara + 1 < koko) teksti[maara] = laji, teksti[maara + 1] = '\0';
    ++maara;
  }
  return maara;
}

int Tayta_Pisteiden_Viipymat(HWND ikkuna, int lista, int kilpailija, int valittu_piste, const std::int32_t* alut,
                             const std::int32_t* loput) {
  if (alut == nullptr || loput == nullptr) return 0;
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  const char tarkkuus = Sarjan_Tarkkuus(k != nullptr ? Kilpailijan_Sarja(*k) : nullptr);
  int suurin = 0;
  std::int64_t yhteensa = 0;
  for (int vaihe = 1; vaihe <= ETAPPEJA_ENINTAAN; ++vaihe) {
    const std::int32_t alku = alut[vaihe], loppu = loput[vaihe];
    // A stage with just one of its times still gets a row, without a duration or a place.
    if (alku < 0 && loppu < 0) break;
    char t[40];
    std::snprintf(t, sizeof t, "%3d:\t", vaihe);
    std::string rivi = t;
    if (alku > 0) rivi += Aika_Tekstiksi(alku, tarkkuus);
    rivi += '\t';
    if (loppu > 0) rivi += Aika_Tekstiksi(loppu, tarkkuus);
    rivi += '\t';
    // Without either time there is no stage time: a missing one is -1.
    const std::int32_t kesto = alku > 0 && loppu > 0 ? Rajaa_Aikaan(static_cast<long long>(loppu) - alku) : 0;
    if (kesto > 0) {
      yhteensa += kesto;
      rivi += Aika_Tekstiksi(kesto, tarkkuus);
      rivi += '\t';
      rivi += Aika_Tekstiksi(Rajaa_Aikaan(yhteensa), tarkkuus);
      std::int32_t paras = 0;
      // The place is ranked against the stage records of the class, while the duration shown comes
      // from the arrays given.
      std::snprintf(t, sizeof t, "\t%d", Sija_Sektorissa(kilpailija, kesto, vaihe, &paras));
      rivi += t;
    }
    SendDlgItemMessage(ikkuna, lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi.c_str()));
    suurin = vaihe;
  }
  // Rows are added from stage 1 without gaps, so a stage's row is its number less one.
  if (valittu_piste >= 1 && valittu_piste <= suurin)
    SendDlgItemMessage(ikkuna, lista, LB_SETCURSEL, static_cast<WPARAM>(valittu_piste - 1), 0);
  return suurin;
}
