/*
 * Keeps the one shared start group, lahtoryhma, and starts a list of competitors together. The
 * group is filled one competitor at a time or with a whole pair at once, and its used slots are
 * kept in front, so that a reader can stop at the first -1. Parilahdon_Rivi makes the text of a
 * list row. Aseta_Ryhman_Lahto works from the slots its caller passes and does not read
 * lahtoryhma.
 */
#include "timing/ryhmalahto.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "racedata/kilpailija.h"
#include "racedata/kilpailijan_sarja.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/viestijoukkueet.h"
#include "timing/lahto_maali.h"
#include "timing/uudet_aikarivit.h"
#include "timing/yhteislahdot.h"

std::int32_t ryhmalahdon_aika = 0;
std::int16_t* ryhman_lahtijat = nullptr;
int ryhman_koko = 0;

Lahtoryhma lahtoryhma = {{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, 0, 1, 0, 0};

void Tyhjenna_Lahtoryhma() {
  std::fill(std::begin(lahtoryhma.paikat), std::end(lahtoryhma.paikat), std::int16_t{-1});
  lahtoryhma.maara = 0;
  lahtoryhma.kierroksia = 1;
  lahtoryhma.pari = 0;
  lahtoryhma.kaikki_lahteneet = 0;
}

// The scan for a free slot is also the search for a duplicate: as the used slots lead, reaching
// the first -1 proves that the competitor is not in the group. With slots {4, 9, -1, ...} adding 9
// returns 0, while adding 7 fills index 2 and makes maara 3.
int Lisaa_Lahtoryhmaan(int karsina) {
  int n = 0;
  while (n < RYHMAN_PAIKKOJA && lahtoryhma.paikat[n] >= 0) {
    if (lahtoryhma.paikat[n] == karsina) return 0;
    ++n;
  }
  if (n >= RYHMAN_PAIKKOJA) return -1;
  lahtoryhma.paikat[n] = static_cast<std::int16_t>(karsina);
  lahtoryhma.maara = static_cast<std::int16_t>(n + 1);
  return 1;
}

int Poista_Lahtoryhmasta(int karsina) {
  auto* alku = std::begin(lahtoryhma.paikat);
  auto* loppu = std::end(lahtoryhma.paikat);
  auto* paikka = std::find(alku, loppu, static_cast<std::int16_t>(karsina));
  // The sign is tested because -1 would match an empty slot and be reported as freed.
  if (karsina < 0 || paikka == loppu) return 0;
  // Fetch order is kept: the later ones move up and the used slots lead.
  std::copy(paikka + 1, loppu, paikka);
  // The copy leaves the last slot as it was, so in a full group its competitor would otherwise
  // stand there twice.
  loppu[-1] = -1;
  lahtoryhma.maara = static_cast<std::int16_t>(std::count_if(alku, loppu, [](std::int16_t p) { return p >= 0; }));
  return 1;
}

int Hae_Parin_Kilpailijat(int pari) {
  // Tyhjenna_Lahtoryhma zeroes the pair number, so it is saved first and put back after each
  // emptying.
  const std::uint16_t pari_numero = lahtoryhma.pari;
  Tyhjenna_Lahtoryhma();
  lahtoryhma.pari = pari_numero;
  int kierroksia = 0;
  bool kaikki = true;
  int n = 0;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    if (k == nullptr || k->Pair != pari || !Sarja_Kaytossa(k->ClassID)) continue;
    const Sarja& s = sarjat[k->ClassID];
    if (Sarja_Rajattu(s) || s.BestSeqFields_First != JARJESTYSKENTTA_TULOS) continue;
    if (k->Flags & (TILA_DNS | TILA_NPS)) continue;
    if (n >= RYHMAN_PAIKKOJA) {
      // A pair that does not fit is not half fetched.
      Tyhjenna_Lahtoryhma();
      lahtoryhma.pari = pari_numero;
      return -1;
    }
    lahtoryhma.paikat[n++] = static_cast<std::int16_t>(i);
    kierroksia = std::max<int>(kierroksia, s.TotalLaps);
    // One qualifying member without a realised start clears the mark for the group; the n > 0 test
    // at the end keeps an empty fetch from counting as started.
    if (!(k->Flags & TILA_TODELLINEN_LAHTOAIKA)) kaikki = false;
  }
  lahtoryhma.maara = static_cast<std::int16_t>(n);
  // A class's lap count is 16-bit unsigned; the group's is signed.
  lahtoryhma.kierroksia = static_cast<std::int16_t>(std::min<int>(kierroksia, std::numeric_limits<std::int16_t>::max()));
  lahtoryhma.kaikki_lahteneet = n > 0 && kaikki ? 1 : 0;
  return n;
}

int Parilahdon_Rivi(char* puskuri, std::size_t koko, int karsina, int jarjestys) {
  if (puskuri == nullptr || koko == 0) return 0;
  puskuri[0] = '\0';
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return 0;
  // Room for the field at its full width and the terminator, which is written at the length
  // Kentta_Tekstiksi returns.
  char nimi[sizeof k->Name + 1];
  char seura[sizeof k->Clubname + 1];
  char luokka[sizeof sarjat[0].Class + 1] = "";
  nimi[Kentta_Tekstiksi(nimi, k->Name, sizeof k->Name)] = '\0';
  seura[Kentta_Tekstiksi(seura, k->Clubname, sizeof k->Clubname)] = '\0';
  if (const Sarja* s = Kilpailijan_Sarja(*k)) luokka[Kentta_Tekstiksi(luokka, s->Class, sizeof s->Class)] = '\0';
  int n = 0;
  if (jarjestys == RYHMA_NUMEROJARJESTYS)
    n = std::snprintf(puskuri, koko, "%d  %02d %d ", k->Bib, k->Lane, k->Pair);
  else if (jarjestys == RYHMA_RATAJARJESTYS)
    n = std::snprintf(puskuri, koko, "%02d  %d %d ", k->Lane, k->Bib, k->Pair);
  if (n < 0) n = 0;
  // snprintf returns the length it wanted: with koko 8 and a beginning of 12 characters the result
  // is 7. Going on would make koko - n wrap round, as it is unsigned.
  if (static_cast<std::size_t>(n) >= koko) return static_cast<int>(koko - 1);  // cut short
  const int loput = std::snprintf(puskuri + n, koko - static_cast<std::size_t>(n), "%s; %s (%s)", nimi, seura, luokka);
  if (loput < 0) return n;
  return static_cast<int>(std::min(static_cast<std::size_t>(n + loput), koko - 1));
}

int Aseta_Ryhman_Lahto(const std::int16_t* karsinat, int maara, std::int32_t aika, int nollaa_maali, int nayttoon) {
  int n = 0;
  for (int i = 0; karsinat != nullptr && i < maara; ++i) {
    const int karsina = karsinat[i];
    Kilpailija* k = Kilpailija_Paikassa(karsina);
    if (k == nullptr || k->ClassID < 1) continue;
    const Sarja* s = Kilpailijan_Sarja(*k);
    // A leg runner without a team record is started on its own, not lost.
    const bool viesti = k->Legno == 1 || (s != nullptr && Sarja_On_Viestin_Sarja(*s));
    if (viesti && Hae_Osuuden_Juoksija(karsina, 0) >= 0) {
      // A negative result leaves the competitor out of both the count and the time list.
      if (Aseta_Viestin_Yhteislahto(karsina, aika, nollaa_maali, 1) < 0) continue;
    } else {
      Aseta_Lahtoaika(karsina, aika, 1, 1, 1);
      if (nollaa_maali && k->Finishtime > 0) Aseta_Maaliaika(karsina, 0, 1, 0);
    }
    ++n;
    if (nayttoon) Lisaa_Kilpailija_Riviin(karsina);
  }
  return n;
}
