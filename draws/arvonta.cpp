/*
 * Puts competitors into start order and deals them bibs, lanes, pairs and start times. An order is
 * the caller's array of record indices: Arvo_Sarjan_Jarjestys fills it at random,
 * Erota_Seuratoverit parts club mates in it, and functions such as Jaa_Lahtopaikat then write the
 * results into the shared records of kilpailijat. The random order borrows Starttime as its sort
 * key, so times worth keeping go through Ota_Lahtoajat_Talteen first and Palauta_Lahtoajat
 * afterwards. Functions that deal to competitors copy the record before touching it, and
 * Ilmoita_Muutokset sends the other PCs the fields that differ from the copy.
 */
#include "draws/arvonta.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <utility>

#include "classes/sarjataulukko.h"
#include "competitors/joukkueet.h"
#include "draws/lahtojarjestys.h"
#include "racedata/yhteiset.h"
#include "racedata/tietuemuutokset.h"
#include "platform/prompt.h"
#include "racedata/tietokentat.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/vertailut.h"
#include "racedata/viestijoukkueet.h"
#include "results/tulokset.h"
#include "timing/lahto_maali.h"

namespace {
// The fixed seed makes the draws repeat from run to run until one of the Siemenna_Arvonta
// functions is called.
std::mt19937 generaattori{1u};

constexpr std::int32_t VUOROKAUSI = 86400000;
// Added to a bib to move it out of the way of the numbers about to be dealt.
constexpr int SYRJAAN = 9000;


// A record of the list that is in use, or null.
Kilpailija* Listan_Kilpailija(std::int16_t karsina) {
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  return k != nullptr && k->ClassID >= 1 ? k : nullptr;
}

void Kilpailijamaara_Virhe() {
  MessageBox(paaikkuna, "Sarjan kilpailijamäärässä on virhe", "Talleta kisa ja aloita alusta", MB_OK);
}

// Tells the other PCs every field of the draw that differs from the copy
// taken before; addressed by the copy's bib and class.
void Ilmoita_Muutokset(int karsina, const Kilpailija& vanha) {
  // The copy must be taken before the first change, or the change is not seen here. With sharing
  // off nothing is compared.
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || !tietueiden_jako) return;
  // Room for the eleven fields tested below and the end mark; a new field needs its place here
  // too.
  std::uint16_t kentat[16];
  int n = 0;
  auto jos = [&](bool muuttui, std::uint16_t kentta) {
    if (muuttui) kentat[n++] = kentta;
  };
  jos(k->Bib != vanha.Bib, KENTTA_BIB);
  jos(k->Starttime != vanha.Starttime, KENTTA_STARTTIME);
  jos(k->Finishtime != vanha.Finishtime, KENTTA_FINISHTIME);
  jos(k->Totaltime != vanha.Totaltime, KENTTA_TOTALTIME);
  jos(k->Penalty != vanha.Penalty, 106);
  jos(k->Lane != vanha.Lane, KENTTA_LANE);
  jos(k->Pair != vanha.Pair, 118);
  jos(k->Flags != vanha.Flags, KENTTA_FLAGS);
  jos(k->Rank != vanha.Rank, KENTTA_RANK);
  jos(k->Rounds != vanha.Rounds, 114);
  jos(k->RaceDays != vanha.RaceDays, 32);
  kentat[n] = KENTAT_LOPPU;
  if (n > 0) Laheta_Kilpailija_Muutos(karsina, kentat, vanha.Bib, vanha.ClassID);
}

void Merkitse_Sarja(int sarja) {
  if (muutetut_sarjat != nullptr) Aseta_Bitti(muutetut_sarjat, sarja);
  ++muutoslaskuri;
}

// Reads Totaltime, so the callers run it before Nollaa_Tulos. When both choices are on, the old
// result wins: Penalty becomes Totaltime and is not zeroed.
void Tulosvalinnat(Kilpailija& k, bool vanha_tulos, bool nollaa_sakko) {
  if (vanha_tulos)
    k.Penalty = k.Totaltime;
  else if (nollaa_sakko)
    k.Penalty = 0;
}

// The team's legs 1..Legs by leg number (EI_OSUUTTA where none).
std::vector<std::uint16_t> Osuudet(int karsina, int osuuksia) {
  // One place more than there are legs, so that leg o sits at index o; a negative leg count gives
  // the same one-place vector as zero.
  std::vector<std::uint16_t> osuudet(static_cast<std::size_t>(std::max(osuuksia, 0)) + 1, EI_OSUUTTA);
  if (osuuksia >= 1) Hae_Joukkueen_Osuudet(karsina, osuudet.data(), osuuksia);
  return osuudet;
}

// The legs' records as they were (by leg from 1), for announcing what
// changes; an empty record where a leg has none.
std::vector<Kilpailija> Osuuksien_Kopiot(const std::vector<std::uint16_t>& osuudet) {
  // The copies are packed from index 0, so leg o is found at o - 1. A leg without a record still
  // gets an empty copy, which keeps the later legs in step.
  std::vector<Kilpailija> vanhat;
  for (std::size_t o = 1; o < osuudet.size(); ++o) {
    const Kilpailija* j = osuudet[o] != EI_OSUUTTA ? Listan_Kilpailija(static_cast<std::int16_t>(osuudet[o])) : nullptr;
    vanhat.push_back(j != nullptr ? *j : Kilpailija{});
  }
  return vanhat;
}

// Leg runners of a relay team after its start and lane were given: cleared
// results, leg 1 starts with the team.
void Anna_Osuuksille(int joukkue, int sarja, bool numeroi, bool nollaa_lahto) {
  // The team record must exist and already have its new bib, start and lane, since they are read
  // from it here.
  const Sarja& s = sarjat[sarja];
  Kilpailija& t = *kilpailijat[joukkue];
  const int osuuksia = s.Legs;
  std::vector<std::uint16_t> osuudet = Osuudet(joukkue, osuuksia);
  // Copied before the numbering below, so that the legs' new bibs are among the announced changes.
  const std::vector<Kilpailija> vanhat = Osuuksien_Kopiot(osuudet);
  if (numeroi) Numeroi_Joukkueen_Osuudet(osuuksia, joukkue, t.Bib, 0);
  for (int o = 1; o <= osuuksia; ++o) {
    const int karsina = osuudet[static_cast<std::size_t>(o)];
    if (karsina == EI_OSUUTTA) continue;
    Kilpailija* j = Listan_Kilpailija(static_cast<std::int16_t>(karsina));
    if (j == nullptr) continue;
    Nollaa_Tulos(karsina);
    if (o == 1) {
      j->Starttime = t.Starttime;
      j->Lane = t.Lane;
    } else if (nollaa_lahto) {
      j->Starttime = 0;
    }
    Merkitse_Kilpailija_Muutetuksi(karsina);
    Ilmoita_Muutokset(karsina, vanhat[static_cast<std::size_t>(o - 1)]);
  }
}
}  // namespace

// The same seed brings back the same sequence of numbers, and so lets a draw be repeated.
void Siemenna_Arvonta(std::uint32_t siemen) { generaattori.seed(siemen); }

void Siemenna_Arvonta_Kellosta() {
  Siemenna_Arvonta(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

// Keeps the low 15 bits: a number from 0 to 32767.
int Arvo_Luku() { return static_cast<int>(generaattori() & 0x7FFFu); }

// With a negative maara the list is read up to its first negative entry; otherwise whichever of
// the two limits comes first ends it. Entries whose record is not in use are left out.
std::vector<Talletettu_Lahtoaika> Ota_Lahtoajat_Talteen(const std::int16_t* lista, int maara) {
  std::vector<Talletettu_Lahtoaika> ajat;
  if (lista == nullptr) return ajat;
  for (int i = 0; (maara < 0 || i < maara) && lista[i] >= 0; ++i)
    if (const Kilpailija* k = Listan_Kilpailija(lista[i])) ajat.push_back({lista[i], k->Starttime});
  return ajat;
}

// Writes the times straight into the records, without marking them changed or telling the other
// PCs. A record that has gone out of use since is skipped and not counted.
int Palauta_Lahtoajat(const std::vector<Talletettu_Lahtoaika>& ajat) {
  int palautettu = 0;
  for (const Talletettu_Lahtoaika& a : ajat) {
    Kilpailija* k = Listan_Kilpailija(a.karsina);
    if (k == nullptr) continue;
    k->Starttime = a.aika;
    ++palautettu;
  }
  return palautettu;
}

// The list needs room for all of the class's competitors and the end mark. Their Starttime is
// overwritten with the draw key and stays so until real times are dealt or put back.
int Arvo_Sarjan_Jarjestys(int sarja, std::int16_t* lista) {
  if (lista == nullptr) return 0;
  int n = 0;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    Kilpailija* k = Kilpailija_Paikassa(i);
    if (k == nullptr || k->ClassID != sarja || sarja < 1) continue;
    lista[n++] = static_cast<std::int16_t>(i);
    // The random part stays below 9999, so it cannot carry a competitor into the next draw group:
    // group 2 with the draw 12345 gives 20000 + 2346 = 22346, while group 3 begins at 30000.
    k->Starttime = static_cast<std::uint32_t>(k->Drawslot * 10000 + Arvo_Luku() % 9999);
  }
  lista[n] = -1;
  Lajittele_Jarjestyskoodilla(n, lista, 21);
  return n;
}

// Swaps entries within a draw group so that club mates do not stand next to each other, in at most
// four passes. Entries must point to existing records, as they are not checked. The result is the
// number of adjacent pairs met in the last pass, those it managed to part included.
int Erota_Seuratoverit(int maara, std::int16_t* lista) {
  if (lista == nullptr || maara < 2) return 0;
  const int n = maara;
  auto tietue = [&](int i) -> const Kilpailija& { return *kilpailijat[lista[i]]; };
  auto sama_seura = [&](int a, int b) {
    // The whole fixed-size field is compared, so the bytes after the end of the name count as
    // well.
    return std::memcmp(tietue(a).Clubname, tietue(b).Clubname, sizeof(Kilpailija::Clubname)) == 0;
  };
  // A position outside the list is nobody's neighbour, which lets korjaa ask about j - 1 and j + 1
  // at both ends.
  auto naapurit = [&](int a, int b) {
    return a >= 0 && b >= 0 && a < n && b < n && tietue(a).Drawslot == tietue(b).Drawslot && sama_seura(a, b);
  };
  // Swaps i with the first fitting partner j in the direction; kept only when
  // the competitor moved to j has no same-club neighbour there.
  auto korjaa = [&](int i, bool eteen) {
    // With the clubs A A B C in one group and i = 0, the swap with B gives B A A C, where the
    // moved A has a club mate beside it, so it is undone; the swap with C gives C A B A and is
    // kept.
    for (int m = 0; m < n; ++m) {
      const int j = eteen ? m : n - 1 - m;
      if (j == i || tietue(j).Drawslot != tietue(i).Drawslot || sama_seura(i, j)) continue;
      std::swap(lista[i], lista[j]);
      if (!naapurit(j, j - 1) && !naapurit(j, j + 1)) return true;
      std::swap(lista[i], lista[j]);
    }
    return false;
  };
  int loydetty = 0;
  // Odd passes walk forwards and look for a partner from the start of the list first, even passes
  // walk backwards and look from its end, so a pair stuck in one pass meets other candidates in
  // the next.
  for (int kierros = 1; kierros <= 4; ++kierros) {
    loydetty = 0;
    if (kierros % 2 == 1) {
      for (int i = 0; i <= n - 2; ++i) {
        if (!naapurit(i, i + 1)) continue;
        ++loydetty;
        if (!korjaa(i, true)) korjaa(i, false);
      }
    } else {
      for (int i = n - 2; i >= 1; --i) {
        if (!naapurit(i, i + 1)) continue;
        ++loydetty;
        if (!korjaa(i, false)) korjaa(i, true);
      }
    }
    if (loydetty == 0) return 0;
    // Two entries cannot be parted by swapping, and the backward pass would have nothing to look
    // at and report 0; leaving here keeps the pair in the result.
    if (kierros == 1 && n < 3) break;
  }
  return loydetty;
}

// Bib 12 becomes 9012, and the move is announced at once. The list must end in a negative entry;
// the result counts the entries walked, those without a usable record included.
int Siirra_Numerot_Syrjaan(std::int16_t* lista) {
  if (lista == nullptr) return 0;
  int n = 0;
  for (; lista[n] >= 0; ++n) {
    Kilpailija* k = Listan_Kilpailija(lista[n]);
    if (k == nullptr) continue;
    const Kilpailija vanha = *k;
    k->Bib = static_cast<std::int16_t>(k->Bib + SYRJAAN);
    Merkitse_Kilpailija_Muutetuksi(lista[n]);
    Ilmoita_Muutokset(lista[n], vanha);
  }
  return n;
}

// Deals the list in order and returns the last entry's start time, also kept in Laststart. A
// missing record ends the work with -1 in both; the entries before it have then already been dealt
// and announced.
std::int32_t Jaa_Lahtopaikat(int sarja, std::int16_t* lista, int maara, const Lahtopaikkavalinnat& v) {
  if (!Sarja_Kelpaa(sarja) || sarja < 1) return -1;
  Sarja& s = sarjat[sarja];
  if (lista == nullptr || maara < 1 || lista[0] < 0) {
    MessageBox(paaikkuna, "Ei urheilijoita, ei kannata jatkaa", "Valitse uudelleen", MB_OK);
    s.Laststart = -1;
    return -1;
  }
  if (!v.pida_numerot) {
    // Only the entries handed over move aside.
    const std::int16_t loppu = lista[maara];
    // The list is walked to its first negative entry, so an end mark is borrowed here and the old
    // value put back after; the array must therefore have maara + 1 places.
    lista[maara] = -1;
    Siirra_Numerot_Syrjaan(lista);
    lista[maara] = loppu;
  }
  // Written into the class itself, so it outlasts this call; the count is asked for again below
  // because of it.
  if (Sarjan_Rinnakkaiset(s) < 1) s.Parallel = static_cast<std::uint16_t>(maara + 1);
  const bool rinnakkaiset = Sarjan_Rinnakkaiset(s) >= 2;
  const int rinn = Sarjan_Rinnakkaiset(s);
  // Puts the short start first: with 10 athletes and 4 at a time the remainder is 2, dealing
  // begins from place 3, and the first start takes two athletes before the full fours. A remainder
  // of 0 begins from place 1. The division is reached only when rinn is at least 2.
  const int jaannos = rinnakkaiset && v.vajaa_alkuun ? s.Athletes % rinn : rinn;
  int paikka = jaannos > 0 ? rinn - jaannos + 1 : 1;
  int pari = rinnakkaiset ? v.ens_pari : 0;
  int lahto = 0;
  int numero = s.FirstBib;
  int rata = v.ens_rata;
  const Kilpailija* ensimmainen = Listan_Kilpailija(lista[0]);
  int edellinen_ryhma = ensimmainen != nullptr ? ensimmainen->Drawslot : 0;
  std::int32_t viimeinen = s.Firststart;
  const bool joukkuesarja = Sarjan_Tyyppi(s) == SARJATYYPPI_JOUKKUE;
  const bool viesti = v.viestin_osuudet && Sarja_On_Viestin_Sarja(s);
  for (int i = 0; i < maara; ++i) {
    Kilpailija* k = Listan_Kilpailija(lista[i]);
    if (k == nullptr) {
      Kilpailijamaara_Virhe();
      s.Laststart = -1;
      return -1;
    }
    // Taken after the bibs were moved aside: that move has been announced already, so this change
    // is addressed by the moved bib.
    const Kilpailija vanha = *k;
    // With pida_numerot the bib stays, but numero still runs from FirstBib, and without parallel
    // starts the time below follows that running number and not the bib.
    if (!v.pida_numerot) {
      numero = Ohita_Puuttuvat(numero);
      k->Bib = static_cast<std::int16_t>(numero);
    }
    // A full start moves on to the next start time and back to the first lane. A new draw group in
    // the middle of a start opens a new pair and a new count of places, but lahto and rata run on,
    // so with parallel starts its first members share the going start time.
    if (paikka > rinn) {
      ++lahto;
      rata = v.ens_rata;
      paikka = 1;
      if (pari != 0) ++pari;
    } else if (k->Drawslot != edellinen_ryhma) {
      paikka = 1;
      if (pari != 0) ++pari;
    }
    const std::int32_t aika = rinnakkaiset ? Lahtoaika_Valein(s.Firststart, lahto, Sarjan_Lahtovali(s))
                                           : Lahtoaika_Numerolle(numero, sarja);
    Tulosvalinnat(*k, v.vanha_tulos, v.nollaa_sakko);
    Nollaa_Tulos(lista[i]);
    k->Lane = static_cast<std::uint8_t>(rata);
    k->Starttime = static_cast<std::uint32_t>(aika);
    if (pari > 0) k->Pair = static_cast<std::uint16_t>(pari);
    Merkitse_Kilpailija_Muutetuksi(lista[i]);
    Ilmoita_Muutokset(lista[i], vanha);
    ++numero;
    ++rata;
    ++paikka;
    edellinen_ryhma = k->Drawslot;
    viimeinen = aika;
    // The other records with the same TeamID, whatever their class, lose their start time and
    // result, as the start now belongs to the team's entry.
    if (joukkuesarja && k->TeamID != 0) {
      for (int j = 0; j < Kilpailijoita_Varattu(); ++j) {
        Kilpailija* jasen = Kilpailija_Paikassa(j);
        if (j == lista[i] || jasen == nullptr || jasen->ClassID < 1 || jasen->TeamID != k->TeamID) continue;
        const Kilpailija ennen = *jasen;
        jasen->Starttime = 0;
        Nollaa_Tulos(j);
        Merkitse_Kilpailija_Muutetuksi(j);
        Ilmoita_Muutokset(j, ennen);
      }
    }
    if (viesti) {
      // The start times of the later legs are cleared only when the class flags give a member
      // count above zero and the class is not at ERATASO_KARSINTA.
      const int jasenia = static_cast<int>((s.LiputB & SARJA_B_PARISPRINTIN_JASENIA_MASKI) >> SARJA_B_PARISPRINTIN_JASENIA_SIIRTO);
      Anna_Osuuksille(lista[i], sarja, !v.pida_numerot, jasenia > 0 && Sarjan_Eran_Taso(s) != ERATASO_KARSINTA);
    }
  }
  s.Laststart = viimeinen;
  // The flag is only set here; a later draw that ends within the day does not take it off.
  if (viimeinen > VUOROKAUSI) s.LiputC |= SARJA_C_YLI_VUOROKAUDEN;
  return viimeinen;
}

// Nothing is drawn at random: teams get lanes in list order and all start at Firststart. An entry
// without a usable record uses up neither a lane nor a number.
int Arvo_Viestijoukkueet(int sarja, std::int16_t* lista, int maara, bool pida_numerot, int ens_rata) {
  if (!Sarja_Kelpaa(sarja) || sarja < 1 || lista == nullptr) return 0;
  Sarja& s = sarjat[sarja];
  int rata = ens_rata;
  int numero = s.FirstBib;
  int n = 0;
  for (int i = 0; i < maara && lista[i] >= 0; ++i) {
    Kilpailija* t = Listan_Kilpailija(lista[i]);
    if (t == nullptr) continue;
    const Kilpailija vanha = *t;
    const int osuuksia = s.Legs;
    std::vector<std::uint16_t> osuudet = Osuudet(lista[i], osuuksia);
    // The copies must come before Numeroi_Joukkueen_Osuudet, or the legs' new bibs would not show
    // as changes.
    const std::vector<Kilpailija> vanhat = Osuuksien_Kopiot(osuudet);
    t->Lane = static_cast<std::uint8_t>(rata++);
    t->Starttime = static_cast<std::uint32_t>(s.Firststart);
    t->Finishtime = 0;
    t->Totaltime = 0;
    if (!pida_numerot) {
      t->Bib = static_cast<std::int16_t>(numero++);
      Numeroi_Joukkueen_Osuudet(osuuksia, lista[i], t->Bib, 0);
    }
    Merkitse_Kilpailija_Muutetuksi(lista[i]);
    Ilmoita_Muutokset(lista[i], vanha);
    for (int o = 1; o <= osuuksia; ++o) {
      const int karsina = osuudet[static_cast<std::size_t>(o)];
      if (karsina == EI_OSUUTTA) continue;
      Kilpailija* j = Listan_Kilpailija(static_cast<std::int16_t>(karsina));
      if (j == nullptr) continue;
      j->Flags &= ~TILA_TODELLINEN_LAHTOAIKA;
      // Leg 1 starts with the team; the others have no start time until they are given one.
      j->Starttime = o == 1 ? static_cast<std::uint32_t>(s.Firststart) : 0;
      j->Finishtime = 0;
      j->Totaltime = 0;
      j->Lane = t->Lane;
      Merkitse_Kilpailija_Muutetuksi(karsina);
      Ilmoita_Muutokset(karsina, vanhat[static_cast<std::size_t>(o - 1)]);
    }
    ++n;
  }
  s.Laststart = s.Firststart;
  Merkitse_Sarja(sarja);
  return n;
}

// Returns the latest start time dealt, at least Firststart, and leaves storing it to the caller. A
// negative or unusable entry ends the work with -1, with the earlier entries already changed.
std::int32_t Aseta_Numerot_Ja_Ajat(int sarja, std::int16_t* lista, int vanha_tulos, int numerointi, int nollaa_sakko,
                                   int maara, int ens_pari, int ens_rata) {
  if (!Sarja_Kelpaa(sarja) || sarja < 1 || lista == nullptr) return -1;
  Sarja& s = sarjat[sarja];
  const int rinn = std::max(Sarjan_Rinnakkaiset(s), 1);
  const bool pikaluistelu = s.Sporttype_Family == LAJI_PIKALUISTELU;
  std::int32_t viimeisin = s.Firststart;
  int juokseva = s.FirstBib;
  int rata = ens_rata;
  int pari = ens_pari;
  int paikka = 1;
  for (int i = 0; i < maara; ++i) {
    Kilpailija* k = lista[i] >= 0 ? Listan_Kilpailija(lista[i]) : nullptr;
    if (k == nullptr) {
      Kilpailijamaara_Virhe();
      return -1;
    }
    const Kilpailija vanha = *k;
    int numero = 0;
    // Zero deals new numbers from FirstBib. A positive value is subtracted from the present bib:
    // 9000 turns 9012 back into 12. A negative value keeps the bib and takes the time by list
    // position: with FirstBib 101 the third entry gets the time of number 103.
    if (numerointi == 0) {
      juokseva = Ohita_Puuttuvat(juokseva);
      k->Bib = static_cast<std::int16_t>(juokseva);
      numero = juokseva++;
    } else if (numerointi > 0) {
      k->Bib = static_cast<std::int16_t>(k->Bib - numerointi);
      numero = k->Bib;
    } else {
      numero = s.FirstBib + i;
    }
    const std::int32_t aika = Lahtoaika_Numerolle(numero, sarja);
    Tulosvalinnat(*k, vanha_tulos != 0, nollaa_sakko != 0);
    Nollaa_Tulos(lista[i]);
    k->Starttime = static_cast<std::uint32_t>(aika);
    k->Lane = static_cast<std::uint8_t>(rata);
    if (pikaluistelu && pari >= 1) k->Pair = static_cast<std::uint16_t>(pari);
    Merkitse_Kilpailija_Muutetuksi(lista[i]);
    Ilmoita_Muutokset(lista[i], vanha);
    if (Sarja_On_Viestin_Sarja(s)) Anna_Osuuksille(lista[i], sarja, numerointi >= 0, false);
    if (aika > viimeisin) viimeisin = aika;
    // With two at a time and both ens_rata and ens_pari 1, the lanes run 1, 2, 1, 2 and the pairs
    // 1, 1, 2, 2.
    if (++paikka > rinn) {
      paikka = 1;
      rata = 1;
      ++pari;
    } else {
      ++rata;
    }
  }
  return viimeisin;
}

// Returns how many competitors have exactly zero points. Starttime serves as the sort key first
// and is replaced by the real time in the last loop.
int Jarjesta_Pisteiden_Mukaan(int sarja, std::int16_t* lista, int pida_numerot, int nollaa_sakko, int suurin_ensin) {
  if (!Sarja_Kelpaa(sarja) || sarja < 1 || lista == nullptr) return 0;
  Sarja& s = sarjat[sarja];
  const int n = Hae_Sarjan_Omat_Kilpailijat(sarja, lista);
  int ilman = 0;
  for (int i = 0; i < n; ++i) {
    Kilpailija& k = *kilpailijat[lista[i]];
    // Points from a file may be anything: the key stays inside a day, so
    // that the largest-first key below stays a time too.
    const double tuhannesosat = static_cast<double>(k.Points) * 1000.0;
    // Limited before the cast, because a double too large for the integer has no defined
    // conversion. Negative points and NaN fail the comparison and get key 0; 12.5 points give
    // 12500.
    std::int32_t avain = tuhannesosat > 0.0 ? static_cast<std::int32_t>(std::min(tuhannesosat, double{VUOROKAUSI})) : 0;
    if (k.Points == 0.0f) {
      avain = 0;
      ++ilman;
    }
    // Subtracting turns the order round: more points give a smaller key, and no points the largest
    // one.
    k.Starttime = static_cast<std::uint32_t>(suurin_ensin ? EI_AIKAA - avain : avain);
  }
  if (!pida_numerot) Siirra_Numerot_Syrjaan(lista);
  // Being stable, the sort leaves competitors with equal keys in the order they were fetched.
  std::stable_sort(lista, lista + n, [](std::int16_t a, std::int16_t b) {
    return Vertaa_Arvontaryhma_Lahtoaika(&a, &b) < 0;
  });
  std::int32_t viimeisin = s.Firststart;
  int numero = s.FirstBib;
  for (int i = 0; i < n; ++i) {
    Kilpailija& k = *kilpailijat[lista[i]];
    const Kilpailija vanha = k;
    if (!pida_numerot) {
      numero = Ohita_Puuttuvat(numero);
      k.Bib = static_cast<std::int16_t>(numero);
    }
    const std::int32_t aika = Lahtoaika_Numerolle(numero, sarja);
    Aseta_Lahtoaika(lista[i], aika, 0, 0, 0);
    k.Lane = static_cast<std::uint8_t>(i + 1);
    if (nollaa_sakko) k.Penalty = 0;
    k.Totaltime = 0;
    if (k.Finishtime != 0) Aseta_Maaliaika(lista[i], 0, 0, 0);
    Merkitse_Kilpailija_Muutetuksi(lista[i]);
    Ilmoita_Muutokset(lista[i], vanha);
    if (Sarja_On_Viestin_Sarja(s)) Anna_Osuuksille(lista[i], sarja, !pida_numerot, true);
    if (aika > viimeisin) viimeisin = aika;
    ++numero;
  }
  s.Laststart = viimeisin;
  if (viimeisin > VUOROKAUSI) s.LiputC |= SARJA_C_YLI_VUOROKAUDEN;
  return ilman;
}

// Spreads two draw groups among each other by swapping from the end of the list. When the groups
// stand as 1 1 1 1 2 2 2 2, positions 3 and 6 are swapped, then 1 and 4, which gives 1 2 1 2 1 2 1
// 2. The group numbers may come in either order.
int Limita_Arvontaryhmat(int sarja, std::int16_t* lista, int ryhma_a, int ryhma_b) {
  if (lista == nullptr) return 0;
  const int n = Hae_Sarjan_Kilpailijat(sarja, lista, 21);
  if (n < 1) return 0;
  Jarjesta_Avaimella(108, lista, n);
  if (ryhma_a > ryhma_b) std::swap(ryhma_a, ryhma_b);
  auto ryhma = [&](int i) { return static_cast<int>(kilpailijat[lista[i]]->Drawslot); };
  // The member of the group below position p, skipping `ohita` of them first.
  auto alempi = [&](int p, int r, int ohita) {
    for (int i = p - 1; i >= 0; --i) {
      if (ryhma(i) != r) continue;
      // The count drops at each member passed, so the member after the skipped ones is returned,
      // or -1 when the group runs out, which ends the swapping.
      if (ohita-- == 0) return i;
    }
    return -1;
  };
  int a = alempi(n, ryhma_a, 0);
  int b = alempi(n, ryhma_b, 1);
  while (a >= 0 && b >= 0) {
    std::swap(lista[a], lista[b]);
    a = alempi(a, ryhma_a, 1);
    b = alempi(b, ryhma_b, 1);
  }
  return n;
}

// One run of numbers and lanes goes through the whole list across class borders, while each start
// time is reckoned by the competitor's own class. It stops with -1 at an unusable entry, the
// earlier ones staying numbered.
int Numeroi_Useat_Sarjat(int maara, std::int16_t* lista, int ens_numero, int ens_rata) {
  if (lista == nullptr) return -1;
  int numero = ens_numero;
  int rata = ens_rata;
  for (int i = 0; i < maara; ++i) {
    Kilpailija* k = lista[i] >= 0 ? Listan_Kilpailija(lista[i]) : nullptr;
    if (k == nullptr || !Sarja_Kelpaa(k->ClassID)) {
      Kilpailijamaara_Virhe();
      return -1;
    }
    const Kilpailija vanha = *k;
    const Sarja& s = sarjat[k->ClassID];
    numero = Ohita_Puuttuvat(numero);
    k->Bib = static_cast<std::int16_t>(numero);
    const std::int32_t aika = Lahtoaika_Numerolle(numero, k->ClassID);
    k->Starttime = static_cast<std::uint32_t>(aika);
    k->Lane = static_cast<std::uint8_t>(rata);
    k->Penalty = 0;
    k->Totaltime = 0;
    k->Finishtime = 0;
    k->Flags &= ~(TILA_EI_LOPPUTULOSTA | TILA_LAP | TILA_CSP | TILA_DNF | TILA_DSQ | TILA_DNS | TILA_NPS |
                  TILA_RASTITARKISTUS);
    k->Rounds = 0;
    k->RaceDays = 0;
    // The fields above are cleared by hand, so a competitor without Aikatietueet has its result
    // emptied too.
    if (k->Aikatietueet != nullptr) Nollaa_Tulos(lista[i]);
    Merkitse_Kilpailija_Muutetuksi(lista[i]);
    Ilmoita_Muutokset(lista[i], vanha);
    if (Sarja_On_Viestin_Sarja(s)) Anna_Osuuksille(lista[i], k->ClassID, true, true);
    ++numero;
    ++rata;
  }
  return 0;
}

// Shuffles by sorting separate number and index pairs, so the competitors' records are not
// touched. The list needs room for one entry more than there are competitors.
int Arvo_Osallistumispalkinnot(const std::int16_t* sarjalista, std::int16_t* lista) {
  if (sarjalista == nullptr || lista == nullptr) return 0;
  const int n = Hae_Sarjojen_Kilpailijat(sarjalista, lista);
  std::vector<std::pair<std::uint32_t, std::int16_t>> arvotut;
  for (int i = 0; i < n; ++i) {
    // Two 15-bit draws are joined into 30 bits and reduced to 0..65534; equal numbers keep their
    // fetched order in the stable sort below.
    const std::uint32_t luku = ((static_cast<std::uint32_t>(Arvo_Luku()) << 15) | static_cast<std::uint32_t>(Arvo_Luku())) % 65535u;
    arvotut.emplace_back(luku, lista[i]);
  }
  std::stable_sort(arvotut.begin(), arvotut.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (int i = 0; i < n; ++i) lista[i] = arvotut[static_cast<std::size_t>(i)].second;
  lista[n] = -1;
  return n;
}

void Aseta_Suoritusjarjestys(int sarja) {
  if (!Sarja_Kelpaa(sarja) || sarja < 1) return;
  std::vector<std::int16_t> lista(static_cast<std::size_t>(Kilpailijoita_Varattu()) + 1, -1);
  const int n = Hae_Sarjan_Kilpailijat(sarja, lista.data(), 15);
  for (int i = 0; i < n; ++i) {
    Kilpailija& k = *kilpailijat[lista[static_cast<std::size_t>(i)]];
    // A competitor already in the right place is neither counted as a change nor announced.
    if (k.Lane == i + 1) continue;
    k.Lane = static_cast<std::uint8_t>(i + 1);
    ++muutoslaskuri;
    if (tietueiden_jako) Kilpailijan_Kentta_Muuttui(lista[static_cast<std::size_t>(i)], KENTTA_LANE);
  }
  // Set and announced even when the class has no competitors.
  sarjat[sarja].LiputA |= SARJA_A_ARVOTTU;
  if (tietueiden_jako) Sarjan_Kentta_Muuttui(sarja, SARJAKENTTA_STATUS);
}

// Gives the whole class one start time and returns how many got it. Results and Laststart are left
// alone, and the other PCs are told of the competitors' times but not, from here, of Firststart.
int Aseta_Sarjan_Lahtoaika(int sarja, std::int32_t aika) {
  if (!Sarja_Kelpaa(sarja) || sarja < 1) return 0;
  sarjat[sarja].Firststart = aika;
  int n = 0;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    Kilpailija* k = Kilpailija_Paikassa(i);
    if (k == nullptr || k->ClassID != sarja) continue;
    const Kilpailija vanha = *k;
    k->Starttime = static_cast<std::uint32_t>(aika);
    ++muutoslaskuri;
    Ilmoita_Muutokset(i, vanha);
    ++n;
  }
  return n;
}
