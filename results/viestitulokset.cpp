/*
 * Works out a relay team's result from its legs and passes a new finish on. Laske_Viestin_Tulos
 * gathers the team and its legs, stores results of finished legs, carries leg statuses up to the
 * team and then forms the team time in one of two ways: by changeover, from the team's start to
 * the finishes, or as a sum of stored leg results. Only when the team's finish time is new or a
 * provisional result turns final do the ranking, the other PCs and the windows hear of it. A
 * separate count gives a team's place after its first legs.
 */
#include "results/viestitulokset.h"

#include <unordered_map>

#include "racedata/tulosilmoitukset.h"
#include "draws/parisprintti.h"
#include "racedata/asetukset.h"
#include "racedata/tietuemuutokset.h"
#include "platform/win.h"
#include "racedata/tietokentat.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/sijoitus.h"
#include "racedata/tulostila.h"
#include "racedata/viestijoukkueet.h"
#include "sports/sakkolaskenta.h"
#include "timing/historia.h"
#include "timing/maaliseuranta.h"
#include "timing/seurantaikkunat.h"

namespace {


// Refresh command of the finish-text and pair-sprint windows.
constexpr WORD MAALITEKSTI_PAIVITA = 1132;
constexpr int MAALIN_PISTE = 4000;

// Writes and marks the record only when the result differs, so a recount with the same outcome
// leaves it unmarked.
void Tallenna_Tulos(int karsina, Kilpailija& k, std::int32_t tulos) {
  if (k.Totaltime == tulos) return;
  k.Totaltime = tulos;
  Merkitse_Kilpailija_Muutetuksi(karsina);
}

// The team's finish changed: the boards, the ranking, the other PCs and the
// open windows hear of it.
void Ilmoita_Maali(int joukkue, Kilpailija& t, int sarja, bool sakot_muuttuivat) {
  if (t.Totaltime > 0) Lisaa_Kiertolistaan(joukkue, MAALIN_PISTE, 'F');
  // The class is ranked before the record is sent, because the place is among the fields sent
  // below.
  Laske_Sarjan_Sijat(sarja, nullptr);
  if (tietueiden_jako) {
    // Room for four field codes and the closing KENTAT_LOPPU, the most that is written here.
    std::uint16_t kentat[5];
    int n = 0;
    kentat[n++] = KENTTA_FINISHTIME;
    kentat[n++] = KENTTA_TOTALTIME;
    if (sakot_muuttuivat) kentat[n++] = KENTTA_PENALTIES_GOT;
    kentat[n++] = KENTTA_RANK;
    kentat[n] = KENTAT_LOPPU;
    Laheta_Kilpailija_Muutos(joukkue, kentat, t.Bib, sarja);
  }
  if (IsWindow(historiaikkuna) && (historiavalinnat & HISTORIA_HYVITYKSET)) Kirjaa_Historiaan(joukkue, HISTORIA_MAALI);
  Paivita_Striimi();
  const WORD paikka = static_cast<WORD>(joukkue);
  // The message is posted, so this function does not wait for the window to handle it. The team's
  // slot travels in the high word of wParam and must fit 16 bits.
  if (HWND ikkuna = Sarjan_Maalitekstiikkuna(sarja); IsWindow(ikkuna))
    PostMessage(ikkuna, WM_COMMAND, MAKEWPARAM(MAALITEKSTI_PAIVITA, paikka), static_cast<LPARAM>(sarja));
  if (IsWindow(parisprintin_tilaikkuna))
    PostMessage(parisprintin_tilaikkuna, WM_COMMAND, MAKEWPARAM(MAALITEKSTI_PAIVITA, paikka), static_cast<LPARAM>(sarja));
  if (HWND ikkuna = Sarjan_Maaliikkuna(sarja); IsWindow(ikkuna)) PostMessage(ikkuna, WM_COMMAND, MAKEWPARAM(MAALI_TULI, paikka), static_cast<LPARAM>(sarja));
}

}  // namespace

int Siirra_Osuuden_Tila(int osuus, int joukkue) {
  const Kilpailija* o = Kilpailija_Paikassa(osuus);
  Kilpailija* t = Kilpailija_Paikassa(joukkue);
  if (o == nullptr || t == nullptr) return 0;
  struct Siirto {
    std::uint32_t osuudella;    // the leg has this
    std::uint32_t joukkueelle;  // set on a team that lacks the first of them
  };
  static constexpr Siirto siirrot[] = {
      {TILA_YHTEISLAHTO, TILA_YHTEISLAHTO},
      {TILA_ULKOPUOLINEN, TILA_ULKOPUOLINEN},
      {TILA_DSQ, TILA_DSQ | TILA_EI_LOPPUTULOSTA},
      {TILA_DNF, TILA_DNF | TILA_EI_LOPPUTULOSTA},
      {TILA_LAP, TILA_LAP},
      {TILA_CSP, TILA_CSP},
  };
  int siirretty = 0;
  for (const Siirto& s : siirrot) {
    // The mark of having no final result is left out of the test: a team that got it from a DNF
    // leg can still take DSQ from another leg.
    const std::uint32_t ensimmainen = s.joukkueelle & ~TILA_EI_LOPPUTULOSTA;
    if ((o->Flags & s.osuudella) && !(t->Flags & ensimmainen)) {
      t->Flags |= s.joukkueelle;
      ++siirretty;
    }
  }
  // A team already out of the results does not turn absent.
  if ((o->Flags & (TILA_DNS | TILA_NPS)) && !(t->Flags & (TILA_DNS | TILA_EI_LOPPUTULOSTA))) {
    t->Flags |= TILA_DNS | TILA_EI_LOPPUTULOSTA;
    ++siirretty;
  }
  return siirretty;
}

// Gives -3 without a competitor, a valid class or a team, and -5 when the legs found do not match
// the class. While the last leg is open it gives the number of finished legs plus the statuses
// moved. Otherwise it gives 0, for a provisional result too.
int Laske_Viestin_Tulos(std::uint16_t karsina) {
  const Kilpailija* annettu = Kilpailija_Paikassa(karsina);
  if (annettu == nullptr || !Sarja_Kelpaa(annettu->ClassID) || annettu->ClassID < 1) return -3;
  const int osuuksia = sarjat[annettu->ClassID].Legs;
  std::uint16_t osuudet[OSUUKSIA_ENINTAAN + 1];
  const int loydetty = Hae_Joukkueen_Osuudet(karsina, osuudet, osuuksia < OSUUKSIA_ENINTAAN ? osuuksia : OSUUKSIA_ENINTAAN);
  if (loydetty < 1 || osuudet[0] == EI_OSUUTTA) return -3;
  // Entry 0 of osuudet is the team itself and is counted in loydetty: a class of four legs needs
  // five.
  if (loydetty - 1 != osuuksia) return -5;

  const int joukkue = osuudet[0];
  Kilpailija& t = *kilpailijat[joukkue];
  const int sarja = t.ClassID;
  const Sarja& s = sarjat[sarja];
  // This switch and the next stay on once a leg sets them: the legs after it keep their stored
  // results and are not computed by changeover.
  bool yhteislahto = (t.Flags & TILA_YHTEISLAHTO) != 0;
  bool erillaan = (s.LiputC & SARJA_C_OSUUDET_ERILLAAN) != 0;
  const char tarkkuus = s.Precision != 0 ? static_cast<char>(s.Precision) : Tarkkuus;
  const std::int32_t lahto = static_cast<std::int32_t>(t.Starttime);
  long long osuusajat = 0, hyvitykset = 0, tallennetut = 0;
  std::uint32_t sakkoja = 0;
  int valmiita = 0, merkkeja = 0;
  std::uint32_t viimeinen_maali = 0;

  for (int n = 1; n <= osuuksia; ++n) {
    if (osuudet[n] == EI_OSUUTTA) continue;
    const int karsina_n = osuudet[n];
    Kilpailija& o = *kilpailijat[karsina_n];
    if (On_Lopputulos(karsina_n)) {
      ++valmiita;
      if (o.Flags & TILA_YHTEISLAHTO) yhteislahto = true;
      if (o.Flags & TILA_ERILLINEN_OSUUSAIKA) erillaan = true;
      // A changeover leg starts at the moment the leg before it finishes. Another start time, in a
      // class with mass starts, shows that this leg went off in one.
      if (n > 1 && osuudet[n - 1] != EI_OSUUTTA && (s.LiputA & SARJA_A_YHTEISLAHTOJA) &&
          kilpailijat[osuudet[n - 1]]->Finishtime != o.Starttime) {
        yhteislahto = true;
        if (!(o.Flags & TILA_YHTEISLAHTO)) {
          o.Flags |= TILA_YHTEISLAHTO;
          Merkitse_Kilpailija_Muutetuksi(karsina_n);
        }
      }
      if (!yhteislahto && !erillaan) {
        // The leg time is the time since the team's start less the legs already counted. With a
        // start at 1000 and finishes at 1600 and 2300 the legs get 600 and 700, which add up to
        // the team's 1300.
        const std::int32_t kulunut =
            Katkaise_Tarkkuuteen(Rajaa_Aikaan(static_cast<long long>(o.Finishtime) - lahto), tarkkuus);
        const std::int32_t osuusaika = Katkaise_Tarkkuuteen(Rajaa_Aikaan(kulunut - osuusajat), tarkkuus);
        osuusajat += osuusaika;
        std::int32_t tulos = osuusaika;
        // The adjustment goes into the leg's result and into hyvitykset but not into osuusajat, or
        // it would shift the next leg's time. A Penalty of 30 on the first leg above makes its
        // result 630, while the second stays 700.
        if (o.Penalty != 0) {
          tulos = Katkaise_Tarkkuuteen(Rajaa_Aikaan(static_cast<long long>(o.Penalty) + osuusaika), tarkkuus);
          hyvitykset += o.Penalty;
        }
        const int osuuden_sarja = o.ClassID;
        if (Sarja_Kelpaa(osuuden_sarja) && sarjat[osuuden_sarja].Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT) {
          std::uint32_t ohilaukaukset = 0;
          tulos = Rajaa_Aikaan(static_cast<long long>(tulos) + Laske_Sakkoaika(karsina_n, &ohilaukaukset));
          sakkoja = ohilaukaukset;
        }
        Tallenna_Tulos(karsina_n, o, tulos);
      }
      // What the leg adds when the team is in a mass start or runs its legs
      // apart: its stored result (that of a changeover leg includes its credit).
      tallennetut += Katkaise_Tarkkuuteen(o.Totaltime, tarkkuus);
      viimeinen_maali = o.Finishtime;
    }
    // Runs for unfinished legs too, which is how a DNF or absent leg reaches the team.
    merkkeja += Siirra_Osuuden_Tila(karsina_n, joukkue);
  }

  // The old flag and values are kept before they are cleared: the comparisons below need them to
  // tell whether the record changed and whether a provisional result turned final.
  const bool oli_alustava = (t.Flags & TILA_ALUSTAVA_VIESTITULOS) != 0;
  t.Flags &= ~TILA_ALUSTAVA_VIESTITULOS;
  const std::int32_t vanha_tulos = t.Totaltime;
  const std::uint32_t vanha_maali = t.Finishtime;
  const std::int16_t vanha_sija = t.Rank;
  const bool alustava = valmiita < osuuksia;
  if (alustava) {
    t.Totaltime = 0;
    t.Finishtime = 0;
    t.Rank = 0;
    const int viimeinen = osuudet[osuuksia];
    // Without a finish on the last leg the team has no result at all, so the cleared values stand,
    // and the record is marked only if there was something to clear.
    if (viimeinen == EI_OSUUTTA || !On_Lopputulos(viimeinen)) {
      if (vanha_tulos != 0 || vanha_maali != 0 || vanha_sija != 0) Merkitse_Kilpailija_Muutetuksi(joukkue);
      return valmiita + merkkeja;
    }
    // The last leg is in while an earlier one is open: a result for now, without a place.
    t.Finishtime = kilpailijat[viimeinen]->Finishtime;
    t.Flags |= TILA_ALUSTAVA_VIESTITULOS;
    const long long kulunut = static_cast<long long>(t.Finishtime) - lahto;
    // The open leg has no time of its own, so the span from the team's start to the last finish
    // replaces the sum. A finish before the start counts as 0.
    osuusajat = kulunut > 0 ? kulunut : 0;
  }

  long long tulos;
  if (yhteislahto || erillaan) {
    // Legs computed by changeover before the mass start came to light add
    // their stored results, credits included, so that this pass already
    // gives what the next one will.
    tulos = tallennetut;
    // When both ways apply, the team is flagged as a mass start only.
    t.Flags |= yhteislahto ? TILA_YHTEISLAHTO : TILA_ERILLINEN_OSUUSAIKA;
  } else {
    // In the example above, with no adjustment on the team itself, this is 0 + 30 + 1300 = 1330.
    tulos = static_cast<long long>(t.Penalty) + hyvitykset + osuusajat;
  }
  const std::int32_t uusi = Katkaise_Tarkkuuteen(Rajaa_Aikaan(tulos), tarkkuus);
  if (alustava) {
    // Written directly, since Totaltime was just zeroed and Tallenna_Tulos would compare with that
    // zero. The test on the next line uses the old values instead.
    t.Totaltime = uusi;
    if (uusi != vanha_tulos || t.Finishtime != vanha_maali || vanha_sija != 0) Merkitse_Kilpailija_Muutetuksi(joukkue);
  } else {
    Tallenna_Tulos(joukkue, t, uusi);
  }

  // A provisional result took the last leg's finish already: when it turns
  // final, the team is placed and announced all the same.
  if (viimeinen_maali == t.Finishtime && !(oli_alustava && !alustava)) return 0;
  t.Finishtime = viimeinen_maali;
  bool sakot_muuttuivat = false;
  if (s.Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT && t.Penalties_got != sakkoja) {
    t.Penalties_got = static_cast<std::uint8_t>(sakkoja);
    sakot_muuttuivat = true;
  }
  Ilmoita_Maali(joukkue, t, sarja, sakot_muuttuivat);
  return 0;
}

// The place is 1 plus the number of faster entries in the class, so equal times share a place:
// against sums of 1200, 1300 and 1300, a time of 1300 is second.
int Joukkueen_Sija_Osuudella(std::int32_t aika, int sarja, int osuuksia, std::int32_t* paras) {
  struct Summa {
    long long aika = 0;
    int osuuksia = 0;
  };
  // The legs of every team in one pass over the table.
  std::unordered_map<std::uint16_t, Summa> summat;
  // Legs are gathered by team number alone, whatever their class, because a leg may be in another
  // class than its team. The class is tested in the second pass.
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    if (k == nullptr || k->ClassID == 0 || k->TeamID == 0) continue;
    if (k->Legno < 1 || k->Legno > osuuksia || k->Totaltime < 1) continue;
    Summa& summa = summat[k->TeamID];
    summa.aika += k->Totaltime;
    ++summa.osuuksia;
  }
  long long pienin = EI_AIKAA;
  int edella = 0;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    if (k == nullptr || k->ClassID != sarja || sarja == 0 || k->TeamID < 1) continue;
    if (k->Flags & (TILA_EI_LOPPUTULOSTA | TILA_ULKOPUOLINEN)) continue;
    const auto loytyi = summat.find(k->TeamID);
    const Summa summa = loytyi != summat.end() ? loytyi->second : Summa{};
    // A team missing the result of one of its first legs has a smaller count and is left out, as
    // its short sum would look fast.
    if (summa.osuuksia != osuuksia) continue;
    if (summa.aika < pienin) pienin = summa.aika;
    if (summa.aika < aika) ++edella;
  }
  // When no team qualifies, pienin still holds EI_AIKAA, and that value goes through the limit to
  // the caller.
  if (paras != nullptr) *paras = Rajaa_Aikaan(pienin);
  return 1 + edella;
}
