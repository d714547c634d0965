/*
 * Turns a passing (competitor slot, channel character, time in milliseconds, port) into a start,
 * lap, split, station, penalty or finish time and answers with a TLAJI_ code. Kasittele_Aika picks
 * the recorders to try by channel and class, and goes on to the next when one declines. The
 * recorders weigh the time against the start, the limits and the times already stored, then write
 * it and announce the change. The functions at the end work the other way round: from a gate time
 * they search the planned starts for the competitor who is starting. Everything works in place on
 * the shared competitor and class tables.
 */
#include "timing/ajan_kasittely.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "racedata/tulosilmoitukset.h"
#include "competitors/viestiajat.h"
#include "devices/kellolaitteet.h"
#include "racedata/tapahtumalajit.h"
#include "racedata/asetukset.h"
#include "racedata/asetukset_muut.h"
#include "racedata/yhteiset.h"
#include "racedata/tietuemuutokset.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/tietokentat.h"
#include "racedata/ajat.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tulostila.h"
#include "racedata/viestijoukkueet.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikahaut.h"
#include "splits/valiaikapisteet.h"
#include "sports/hyrox.h"
#include "sports/sakkokierrokset.h"
#include "timing/historia.h"
#include "timing/kisakello.h"
#include "timing/lahto_maali.h"
#include "racedata/paivamaarat.h"
#include "timing/seurantaikkunat.h"

namespace {

constexpr long long VUOROKAUSI = 86400000;
// A relay leg's finish recorded without an indicator light.
constexpr int EI_VALOA = -1;

// Two times of one competitor closer than this are one passing.
long long Eriaika(int portti) {
  if (portti >= 0 && portti < KELLOLAITTEITA) return kellolaitteet[portti].Eriajat;
  return oletuslaite.Eriajat;
}

// The window is inclusive: with a window of 2000, times 10000 and 12000 are one passing, 10000 and
// 12001 are two. The 64-bit arguments keep the difference of two 32-bit times from overflowing.
bool Lahella(long long a, long long b, long long ikkuna) { return std::llabs(a - b) <= ikkuna; }

template <std::size_t N>
bool Listassa(const char (&lista)[N], char kanava) {
  return Kanava_Listassa(lista, kanava, static_cast<int>(N));
}

// Blank, NUL and other control characters mean no channel. The cast matters where char is signed:
// a character above 127 would be negative and pass for a missing channel.
bool Ei_Kanavaa(char kanava) { return static_cast<unsigned char>(kanava) < 33; }

// '*' is a start only for a competitor without one; otherwise it is a split.
bool On_Lahtokanava(char kanava, const Kilpailija& k) {
  if (kanava == '*') return k.Starttime < 1;
  return !Ei_Kanavaa(kanava) && kanava == Lahto_Portti;
}

bool On_Valiaikakanava(char kanava) { return kanava == '*' || Listassa(Valiaikakohta_Portti, kanava); }

// The class's split points in use; 0 without a usable table.
int Valiaikapisteita(const Sarja& s) {
  if (s.IntermedTable == nullptr || s.Intermedpoints < 1 || s.Intermedpoints > VALIAIKAPISTEITA_ENINTAAN) return 0;
  return s.Intermedpoints;
}

bool Pisteen_Kanava(const Valiaikapiste& piste, char kanava) {
  if (kanava == '*') return true;
  return Kanava_Listassa(reinterpret_cast<const char*>(piste.Kanavat), kanava, sizeof piste.Kanavat);
}

// A competitor returned from here has a usable class, so callers index sarjat with its ClassID
// without testing again. An empty slot and a competitor without a valid class both give nullptr.
Kilpailija* Kaytossa_Oleva(int karsina) {
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || k->ClassID < 1 || !Sarja_Kelpaa(k->ClassID)) return nullptr;
  return k;
}

// A Yes/No question with the competitor line as its caption.
bool Hyvaksytaan(HWND omistaja, int karsina, const char* teksti, UINT oletus) {
  char otsikko[96];
  Kilpailijan_Lyhyt_Rivi(karsina, otsikko);
  return MessageBox(omistaja, teksti, otsikko, MB_YESNO | oletus) == IDYES;
}

// The format must hold two %s, first for the lap time and then for the limit.
bool Kierrosraja_Hyvaksytaan(HWND ikkuna, int karsina, const char* muoto, long long kierrosaika, double raja) {
  char aika[24], rajateksti[24], teksti[96];
  Aika_Tekstiksi(aika, Rajaa_Aikaan(kierrosaika), '?');
  Aika_Tekstiksi(rajateksti, Rajaa_Aikaan(static_cast<long long>(raja)), '?');
  std::snprintf(teksti, sizeof teksti, muoto, aika, rajateksti);
  return Hyvaksytaan(ikkuna, karsina, teksti, 0);
}

// Backyard Ultra: the end of the loop after the competitor's completed ones,
// or with time 0 the last completed loop taken back.
int Kirjaa_Silmukan_Loppu(int karsina, Kilpailija& k, Sarja& s, std::int32_t aika) {
  if (aika != 0) {
    // Parts counts the completed loops, so the loop now ending is one more: after 4 completed
    // loops this is loop 5.
    const int vaihe = k.Parts + 1;
    long long t = aika;
    std::uint32_t alku = 0;
    Hae_Aikatietue(&k, vaihe, AT_SEKTORIN_ALKU, &alku);
    // For example, a loop started at 85800000 (23:50) and ended at 2400000 (00:40) gets the end
    // 88800000, which makes it 3000000 ms, or 50 minutes.
    if (alku >= 1 && alku > t) t += VUOROKAUSI;  // the loop went over midnight
    const std::int32_t silmukka = Aseta_Sektorin_Loppu(karsina, vaihe, static_cast<std::uint32_t>(t));
    if (silmukka > 0) {
      // A loop that takes exactly the slowest time is already too slow. The competitor is then
      // out, and neither Parts nor Totaltime counts the loop, although its end time stays stored
      // and is announced below.
      if (s.ClassSlowestTime > 0 && static_cast<std::uint32_t>(silmukka) >= s.ClassSlowestTime) {
        k.Flags |= TILA_YRITYKSET_TAYNNA | TILA_DNF | TILA_EI_LOPPUTULOSTA;
      } else {
        k.Totaltime = Rajaa_Aikaan(static_cast<long long>(k.Totaltime) + silmukka);
        k.Parts = static_cast<std::uint16_t>(vaihe);
        // The class's Teamsize rises to the highest loop completed so far and is held at 255 to
        // fit its byte.
        if (s.Teamsize < vaihe) s.Teamsize = static_cast<std::uint8_t>(std::min(vaihe, 255));
      }
    }
    Aikatietue_Muuttui(karsina, AT_SEKTORIN_LOPPU, static_cast<std::int32_t>(t), vaihe, 1, vaihe, 0);
    Lisaa_Kiertolistaan(karsina, vaihe, AT_SEKTORIN_LOPPU);
    ++muutoslaskuri;
    return TLAJI_MAALIAIKA;
  }
  // With time 0 and no completed loop there is nothing to take back.
  if (k.Parts < 1) return TLAJI_ON_JO_MAALIAIKA;
  const int vanha = k.Parts;
  std::uint32_t alku = 0, loppu = 0;
  Hae_Aikatietue(&k, vanha, AT_SEKTORIN_ALKU, &alku);
  Hae_Aikatietue(&k, vanha, AT_SEKTORIN_LOPPU, &loppu);
  // The end record goes and Parts steps back only when the loop really has an end later than its
  // start.
  if (loppu > alku) {
    Poista_Aikatietueet(karsina, vanha, AT_SEKTORIN_LOPPU);
    k.Parts = static_cast<std::uint16_t>(vanha - 1);
    if (s.Teamsize < k.Parts) s.Teamsize = static_cast<std::uint8_t>(std::min<int>(k.Parts, 255));
  }
  Aikatietue_Muuttui(karsina, AT_SEKTORIN_LOPPU, 0, vanha, 1, vanha, 0);
  ++muutoslaskuri;
  return TLAJI_MAALIAIKA;
}

bool Yksi_Naista(int r, std::initializer_list<int> lajit) {
  return std::find(lajit.begin(), lajit.end(), r) != lajit.end();
}

}  // namespace

// Whole days from the class's race date to today's date on the clock; 0 for
// a race of today (year 0). Whole dates: 1 May and 1 June are a month apart.
int Paivia_Kisapaivasta(const Sarja& s) {
  if (s.Racedate_Year == 0) return 0;
  SYSTEMTIME tanaan = Kisakellon_Paikallisaika();
  // Year 0 is taken as a clock not read yet, so it is read once and the date fetched again before
  // counting.
  if (tanaan.wYear == 0) {
    Lue_Kisakello('=');
    tanaan = Kisakellon_Paikallisaika();
  }
  // The cast cuts towards zero, so a part of a day does not count. A race date still ahead can
  // give a negative number, which is why callers compare with 1 and not with 0.
  return static_cast<int>(Pvm_Erotus_Sekunteina(s.Racedate_Year, s.Racedate_Month, s.Racedate_Day, tanaan) / 86400.0);
}

// Tries start, Hyrox station, lap, split, penalty and finish in that order. The order matters
// because one channel may stand in several lists: a recorder that settles the passing ends the
// search, and one that declines leaves the time to those after it.
int Kasittele_Aika(int karsina, char kanava, std::int32_t aika, int portti) {
  Kilpailija* k = Kaytossa_Oleva(karsina);
  if (k == nullptr) return TLAJI_EI_URHEILIJAA;
  const int sarja = k->ClassID;
  Sarja& s = sarjat[sarja];
  const long long lahto = k->Starttime;

  if (On_Lahtokanava(kanava, *k)) {
    // Every loop of a Backyard Ultra has its own start.
    if (s.Sporttype_Discipline == ALALAJI_BACKYARD_ULTRA) {
      const int vaihe = k->Parts + 1;
      if (Aseta_Sektorin_Alku(karsina, vaihe, static_cast<std::uint32_t>(aika)) < 0) return TLAJI_MUISTIVIRHE;
      Aikatietue_Muuttui(karsina, AT_SEKTORIN_ALKU, aika, vaihe, 1, vaihe, 0);
      ++muutoslaskuri;
      return TLAJI_OK;
    }
    // A competitor without a start takes the time as it is, with no comparison to the class's
    // first start.
    if (k->Starttime < 1) return Aseta_Lahtoaika(karsina, aika, 1, 1, 1);
    // A class without starts has no first start to be early for.
    if (s.Firststart != SARJA_EI_LAHTOA && aika < static_cast<long long>(s.Firststart) - Fisraja)
      return TLAJI_VARASLAHTO;
    // As long as the start is not flagged as a real one, a gate time within Fisraja on either side
    // replaces it. With Fisraja 5000 and a planned start of 36000000, times from 35995000 to
    // 36005000 do.
    if (!(k->Flags & TILA_TODELLINEN_LAHTOAIKA) && Lahella(aika, lahto, Fisraja))
      return Aseta_Lahtoaika(karsina, aika, 1, 1, 1);
    // From here on the gate time competes with the start already held, and a time further off than
    // the device's interval is no start at all.
    if (!Lahella(aika, lahto, Eriaika(portti))) return TLAJI_EI_LAHTOAJAKSI;
    // Of two passings at the start the earlier counts, or the later one with "Viimeisin lähtöaika".
    const bool kelpaa = (s.LiputA & SARJA_A_VIIMEISIN_LAHTOAIKA) ? aika > lahto : aika < lahto;
    return kelpaa ? Aseta_Lahtoaika(karsina, aika, 1, 1, 1) : TLAJI_LIIAN_AIKAINEN;
  }

  // A time before the start is a time of a later day when the race began on an earlier date.
  std::int32_t t = aika;
  if (aika < lahto) {
    // For example, a start at 82800000 (23:00) and a passing at 3600000 (01:00) give 90000000 when
    // the race date was yesterday. With today's race date the same passing is refused as earlier
    // than the start.
    const int paivia = Paivia_Kisapaivasta(s);
    if (paivia < 1) return TLAJI_SUUREMPI_KUIN_LAHTOAIKA;
    k->RaceDays = static_cast<std::uint16_t>(std::min(paivia, 65535));
    t = Rajaa_Aikaan(aika + VUOROKAUSI);
  }

  // A leg's times are counted from its own start, so until it has one nothing but a start channel
  // can record a time for it.
  if (k->Legno > 0 && k->Starttime < 1) return TLAJI_VAIHTO_ILMAN_LAHTOAIKAA;

  if (s.Sporttype_Family == LAJI_HYROX &&
      (Listassa(StartChannels, kanava) || Listassa(StopChannels, kanava) || Listassa(Kierros_Portti, kanava)))
    return Kirjaa_Hyrox_Aika(karsina, sarja, t, kanava, EI_PORTTIA);

  if (On_Kierroskisa(sarja) && Listassa(Kierros_Portti, kanava)) {
    const int r = Kirjaa_Kierrosaika(karsina, t, portti, s.TotalLaps, nullptr);
    // A repeat just after the finish is also marked on the competitor, as it is for the finish
    // channel at the end.
    if (r == TLAJI_VANHA_MAALIAIKA_PAREMPI) {
      Merkitse_Toisto_Maalin_Jalkeen(karsina);
      return r;
    }
    // These answers settle the passing. Others, such as TLAJI_SUUREMPI_KUIN_LAHTOAIKA or
    // TLAJI_ON_JO_MAALIAIKA, let the split, penalty and finish channels below have a try.
    if (Yksi_Naista(r, {TLAJI_OK, TLAJI_MAALIAIKA, TLAJI_KIERROSAIKA, TLAJI_OLI_JO_AIKA,
                        TLAJI_LIIAN_NOPEA_MAALIAJAKSI, TLAJI_LOPPUAIKAA_HUONOMPI, TLAJI_LIIAN_HIDAS_KIERROS,
                        TLAJI_LIIAN_NOPEA_KIERROS, TLAJI_LIIAN_HIDAS_MAALIAJAKSI, TLAJI_KIERROKSET_TAYNNA}))
      return r;
  }

  int r = TLAJI_EI_VALIAIKOJA;
  bool valiaikaa_yritetty = false;
  const bool valiajat = Valiaikapisteita(s) > 0;
  if (valiajat && On_Valiaikakanava(kanava)) {
    r = Kirjaa_Valiaika(karsina, sarja, t, kanava, portti);
    // TLAJI_EI_VALIAJAKSI is deliberately absent here: a channel that serves both a split and the
    // finish must still reach the finish when no split point fits.
    if (Yksi_Naista(r, {TLAJI_VALIAIKA, TLAJI_SUUREMPI_KUIN_LAHTOAIKA, TLAJI_VANHA_VALIAIKA_PAREMPI,
                        TLAJI_MUISTIVIRHE, TLAJI_LIIAN_NOPEA_VALIAJAKSI}))
      return r;
    // Remembers that the splits have seen this time, so the finish branch does not offer it to
    // them again.
    valiaikaa_yritetty = true;
  }

  if (Ei_Kanavaa(kanava)) return r;
  if (s.Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT && Listassa(Sakot_Portti, kanava)) {
    // Penalty laps are kept in whole seconds: 3725480 becomes 3725000.
    const auto sekunnit = static_cast<std::uint32_t>(t - t % 1000);
    const int q = Kirjaa_Sakkokierros(karsina, sekunnit, static_cast<std::uint32_t>(Eriaika(portti)));
    // Whatever else the recorder answers is reported as no penalty lap, and the time does not go
    // on to the finish even if the channel is also listed there.
    return q == TLAJI_SAKKOKIERROS || q == TLAJI_OLI_JO_AIKA ? q : TLAJI_EI_SAKKORINGIKSI;
  }

  if (!Listassa(Maali_Portti, kanava)) return r;
  // A split point still owed takes a finish-channel time that fits it.
  if (valiajat && !valiaikaa_yritetty && Seuraava_Valiaikapiste(sarja, karsina) > 0) {
    const int q = Kirjaa_Valiaika(karsina, sarja, t, kanava, portti);
    // Fewer answers stop here than in the split branch above: a time too fast for the owed split
    // goes on and is tried as the finish.
    if (Yksi_Naista(q, {TLAJI_VALIAIKA, TLAJI_SUUREMPI_KUIN_LAHTOAIKA, TLAJI_VANHA_VALIAIKA_PAREMPI})) return q;
  }
  // The finish recorder does its own day handling.
  const int q = Kirjaa_Maaliaika(karsina, aika, portti, 1, nullptr);
  if (q == TLAJI_VANHA_MAALIAIKA_PAREMPI) Merkitse_Toisto_Maalin_Jalkeen(karsina);
  return q;
}

// Sets a start by hand or from the gate. With kysy set, a time further than Tarkistusraja from an
// existing start needs a Yes from the operator, and the dialog holds the caller until it is
// answered. A No leaves the old start and gives TLAJI_EI_SOPIVAA_KILPAILIJAA.
int Aseta_Lahtoaika_Tarkistaen(int karsina, std::int32_t aika, int kysy) {
  Kilpailija* k = Kaytossa_Oleva(karsina);
  if (k == nullptr) return TLAJI_EI_SOPIVAA_KILPAILIJAA;
  const Sarja& s = sarjat[k->ClassID];
  long long t = aika;
  // Only a time is moved to a later day; 0 clears the start.
  if (aika > 0 && (s.LiputC & SARJA_C_YLI_VUOROKAUDEN) && Paivia_Kisapaivasta(s) >= 1) t += VUOROKAUSI;
  if (kysy && Tarkistusraja > 0 && k->Starttime > 0 && !Lahella(k->Starttime, t, Tarkistusraja) &&
      !Hyvaksytaan(paaikkuna, karsina, "Lähtöaika tarkistusrajan ulkopuolella, kelpaa silti?", MB_DEFBUTTON2))
    return TLAJI_EI_SOPIVAA_KILPAILIJAA;
  return Aseta_Lahtoaika(karsina, Rajaa_Aikaan(t), 1, 1, 1);
}

// Stores a station entry (start channels) or exit (stop channels), and passes lap channels on to
// the lap recorder. The station is not given by the device but worked out from the times the
// competitor already has.
int Kirjaa_Hyrox_Aika(int karsina, int sarja, std::int32_t aika, char kanava, int portti) {
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || sarja < 1 || !Sarja_Kelpaa(sarja)) return TLAJI_EI_URHEILIJAA;
  const Sarja& s = sarjat[sarja];
  std::int32_t t = aika;
  // The call also writes the time to be stored into t, so the lines below use t and not aika. A
  // negative result means a time before the start.
  if (Kulunut_Aika_Monipaivainen(sarja, *k, aika, &t) < 0) return TLAJI_SUUREMPI_KUIN_LAHTOAIKA;
  const long long tol = Eriaika(portti);

  if (Listassa(Kierros_Portti, kanava)) {
    // The lap limit covers the whole race: 8 phases of 2 laps give 16. It is capped because the
    // recorder takes it as 16 bits.
    const long long raja = std::min(static_cast<long long>(s.HyroxPhase) * s.TotalLaps, 65535LL);
    return Kirjaa_Kierrosaika(karsina, t, portti, static_cast<std::uint16_t>(raja), nullptr);
  }
  const bool sisaan = Listassa(StartChannels, kanava);
  const bool ulos = Listassa(StopChannels, kanava);
  if (!sisaan && !ulos) return TLAJI_KANAVA_MAARITTAMATTA;

  Hyrox_Vaihe vaiheet[HYROX_ASEMIA_ENINTAAN + 1];
  const int asemia = Muodosta_Hyrox_Vaiheet(karsina, vaiheet);
  // The station and the letter: the first station whose time of the role is
  // missing or lies within the interval of this one.
  int asema = 0;
  char kirjain = 0;
  // If station 1 has its entry at 600000 and the interval is 2000, an entry at 1200000 belongs to
  // station 2, while one at 599000 corrects station 1. A channel listed in both roles is tried as
  // the entry first and as the exit only when the entry is taken.
  for (int a = 1; a <= asemia && asema == 0; ++a) {
    const Hyrox_Vaihe& v = vaiheet[a];
    if (sisaan && (v.Sisaan == 0 || Lahella(v.Sisaan, t, tol))) {
      asema = a;
      kirjain = AT_ASEMALLE;
    } else if (ulos && (v.Ulos == 0 || Lahella(v.Ulos, t, tol))) {
      asema = a;
      kirjain = AT_ASEMALTA;
    }
  }
  if (asema == 0) return TLAJI_EI_VALIAJAKSI;
  const Hyrox_Vaihe& v = vaiheet[asema];
  const std::uint32_t entinen = kirjain == AT_ASEMALLE ? v.Sisaan : v.Ulos;
  // Of two close passings the earlier one stays. An equal time passes this test and is simply
  // written again.
  if (entinen >= 1 && static_cast<std::uint32_t>(t) > entinen) return TLAJI_VANHA_VALIAIKA_PAREMPI;
  // Times must keep the order of the course: the previous station's exit, this entry, this exit.
  // Station 1 is compared with element 0, for which the array has one extra place.
  if (static_cast<std::uint32_t>(t) < vaiheet[asema - 1].Ulos) return TLAJI_EI_VALIAJAKSI;
  if (kirjain == AT_ASEMALLE && v.Ulos >= 1 && v.Ulos < static_cast<std::uint32_t>(t)) return TLAJI_EI_VALIAJAKSI;
  if (kirjain == AT_ASEMALTA && static_cast<std::uint32_t>(t) < v.Sisaan) return TLAJI_EI_VALIAJAKSI;

  // The record's key is a distance, not the station number: station 3 with Distance 1000 has the
  // key 3000. The product is formed in 64 bits and capped to fit the key.
  const auto avain = static_cast<std::int32_t>(std::min<long long>(asema * static_cast<long long>(s.Distance), INT32_MAX));
  if (Aseta_Aikatietue(karsina, avain, static_cast<std::uint32_t>(t), kirjain) < 0) return TLAJI_MUISTIVIRHE;
  Lisaa_Kiertolistaan(karsina, avain, kirjain);
  Aikatietue_Muuttui(karsina, kirjain, t, avain, 1, asema, 0);
  Merkitse_Kilpailija_Muutetuksi(karsina);
  return TLAJI_HYROX_VAIHE;
}

// Checks an existing finish first, then duplicates and missing laps, then the lap time limits, and
// only then adds a lap. With a window the operator may accept a doubtful time; with a null window
// nobody is asked and the time is refused with its code.
int Kirjaa_Kierrosaika(int karsina, std::int32_t aika, int portti, std::uint16_t kierrosraja, HWND ikkuna) {
  Kilpailija* k = Kaytossa_Oleva(karsina);
  if (k == nullptr) return TLAJI_EI_URHEILIJAA;
  if (k->Flags & TILA_YRITYKSET_TAYNNA) return TLAJI_KIERROKSET_TAYNNA;
  const int sarja = k->ClassID;
  const Sarja& s = sarjat[sarja];
  std::int32_t t = aika;
  if (Kulunut_Aika_Monipaivainen(sarja, *k, aika, &t) < 0) return TLAJI_SUUREMPI_KUIN_LAHTOAIKA;
  const long long tol = Eriaika(portti);

  // Close to the finish, an earlier time replaces it and an equal or later one is a repeat. A time
  // further away is refused, or recorded as a lap if the operator accepts it.
  if (k->Finishtime > 0) {
    if (Lahella(t, k->Finishtime, tol)) {
      if (k->Finishtime <= static_cast<std::uint32_t>(t)) return TLAJI_VANHA_MAALIAIKA_PAREMPI;
      Aseta_Maaliaika(karsina, t, 1, 1);
      return TLAJI_MAALIAIKA;
    }
    const int v = static_cast<std::uint32_t>(t) > k->Finishtime ? TLAJI_LOPPUAIKAA_HUONOMPI : TLAJI_ON_JO_MAALIAIKA;
    if (ikkuna == nullptr ||
        !Hyvaksytaan(ikkuna, karsina, "Tämä uusi väli/kierrosaika on maaliintulon jälkeen?", 0))
      return v;
  }

  const int tupla = Tarkista_Kierrosajan_Tupla(karsina, static_cast<std::uint32_t>(t), static_cast<std::uint32_t>(tol));
  if (tupla == TLAJI_KIERROSAIKA || tupla == TLAJI_OLI_JO_AIKA) return tupla;
  // A negative answer carries the missing lap's number: -3 means that the time belongs to lap 3.
  // It is stored there directly, without the limits below and without adding to the lap count.
  if (tupla < 0) {
    // The time fills a lap that is missing below the later ones.
    const int kierros = -tupla;
    if (Aseta_Aikatietue(karsina, kierros, static_cast<std::uint32_t>(t), AT_KIERROS) < 0) return TLAJI_MUISTIVIRHE;
    Lisaa_Kiertolistaan(karsina, kierros, AT_KIERROS);
    Aikatietue_Muuttui(karsina, AT_KIERROS, t, kierros, 1, kierros, 0);
    Merkitse_Kilpailija_Muutetuksi(karsina);
    return TLAJI_KIERROSAIKA;
  }

  int kierroksia = 0;
  const long long viimeisin = Viimeisin_Kierros(karsina, &kierroksia);
  // The limits apply only when the class checks its times, has a fastest lap and has a Distance of
  // at least 20.
  if (!(s.LiputA & SARJA_A_MAALIAJAT_TARKASTAMATTA) && s.FastestLap >= 1 && s.Distance >= 20) {
    const long long kierrosaika = t - viimeisin;
    // A limit from a time of 0 (none) does not apply.
    double hitain = 0, nopein = 0;
    // The first lap may have its own length, so its limits are the class limits in proportion to
    // it. FirstLapLen 500, Distance 10000 and ClassSlowestTime 3600000 give about 180000 ms. The
    // cast to double is needed: an integer quotient of distance and time would be 0 here.
    if (kierroksia < 1) {
      if (s.ClassSlowestTime > 0) hitain = std::trunc(s.FirstLapLen / (static_cast<double>(s.Distance) / s.ClassSlowestTime));
      if (s.ClassFastetsTime > 0) nopein = std::trunc(s.FirstLapLen / (static_cast<double>(s.Distance) / s.ClassFastetsTime));
    } else {
      hitain = s.SlowestLap;
      nopein = s.FastestLap;
    }
    // A lap exactly on a limit is accepted; only one beyond it is asked about or refused.
    if (hitain > 0 && kierrosaika > hitain &&
        (ikkuna == nullptr ||
         !Kierrosraja_Hyvaksytaan(ikkuna, karsina, "Hyväksytään kierrosaikarajan ylitys %s > %s", kierrosaika, hitain)))
      return TLAJI_LIIAN_HIDAS_KIERROS;
    if (nopein > 0 && kierrosaika < nopein &&
        (ikkuna == nullptr ||
         !Kierrosraja_Hyvaksytaan(ikkuna, karsina, "Hyväksytään kierrosaikarajan alitus %s < %s", kierrosaika, nopein)))
      return TLAJI_LIIAN_NOPEA_KIERROS;
  }

  // Taken before the lap is added, so that n + 1 is the number of the lap being recorded. The
  // larger of the two counts is used in case the records and the Rounds field differ.
  const int n = std::max<int>(kierroksia, k->Rounds);
  const int r = Lisaa_Kierros(karsina, static_cast<std::uint32_t>(t));
  if (r != TLAJI_KIERROSAIKA) return r;

  // A lap reader in a Hyrox class: the last lap before a station is its entry.
  if (s.Sporttype_Family == LAJI_HYROX && Lapsreader == 1 && s.TotalLaps > 0 && (n + 1) % s.TotalLaps == 0) {
    // With TotalLaps 3, the sixth lap (n = 5) is the entry to station 2.
    const int asema = (n + 1) / s.TotalLaps;
    const auto avain = static_cast<std::int32_t>(std::min<long long>(asema * static_cast<long long>(s.Distance), INT32_MAX));
    Aseta_Aikatietue(karsina, avain, static_cast<std::uint32_t>(t), AT_ASEMALLE);
    Lisaa_Kiertolistaan(karsina, asema, AT_ASEMALLE);
    Aikatietue_Muuttui(karsina, AT_ASEMALLE, t, avain, 1, asema, 0);
  }

  // The last lap's time is also the finish time. The flag set here makes the next call for this
  // competitor end at once with TLAJI_KIERROKSET_TAYNNA.
  if (n + 1 >= kierrosraja) {
    Aseta_Maaliaika(karsina, t, 1, 0);
    k->Flags |= TILA_YRITYKSET_TAYNNA;
    return TLAJI_MAALIAIKA;
  }
  return TLAJI_KIERROSAIKA;
}

// Time 0 clears an existing finish. Otherwise the time must not precede the start, must fit the
// class limits when tarkista asks for it, and may replace an existing finish only by being
// slightly earlier.
int Kirjaa_Maaliaika(int karsina, std::int32_t aika, int portti, std::uint8_t tarkista, Ruutuaika* rivi) {
  Kilpailija* k = Kaytossa_Oleva(karsina);
  if (k == nullptr) return TLAJI_EI_URHEILIJAA;
  const int sarja = k->ClassID;
  Sarja& s = sarjat[sarja];
  if (s.Sporttype_Discipline == ALALAJI_BACKYARD_ULTRA) return Kirjaa_Silmukan_Loppu(karsina, *k, s, aika);

  std::int32_t t = aika;
  // Clearing skips the checks below, since 0 would fail them as a time before the start or as a
  // finish far from the old one.
  const bool tyhjennys = aika == 0 && k->Finishtime > 0;
  if (!tyhjennys) {
    const long long kulunut = Kulunut_Aika_Monipaivainen(sarja, *k, aika, &t);
    if (kulunut < 0) return TLAJI_SUUREMPI_KUIN_LAHTOAIKA;
    if (tarkista && !(s.LiputA & SARJA_A_MAALIAJAT_TARKASTAMATTA)) {
      if (s.ClassSlowestTime > 0 && kulunut > s.ClassSlowestTime) return TLAJI_LIIAN_HIDAS_MAALIAJAKSI;
      if (s.ClassFastetsTime > 0 && kulunut < s.ClassFastetsTime) return TLAJI_LIIAN_NOPEA_MAALIAJAKSI;
    }
    if (k->Finishtime > 0) {
      // A finish outside the device's interval never overwrites the old one; that has to be
      // cleared with time 0 first.
      if (!Lahella(t, k->Finishtime, Eriaika(portti))) return TLAJI_ON_JO_MAALIAIKA;
      if (static_cast<std::uint32_t>(t) >= k->Finishtime) return TLAJI_VANHA_MAALIAIKA_PAREMPI;
    }
  }
  // Only an individual competitor's finish is written directly. Relay teams, legs and leg classes
  // go through the leg recorder, which is also given the time-list row.
  if (!Sarja_On_Viestin_Sarja(s) && k->Legno == 0 && Sarjan_Tyyppi(s) != SARJATYYPPI_OSUUS) {
    Aseta_Maaliaika(karsina, t, 1, 1);
    return TLAJI_MAALIAIKA;
  }
  return Kirjaa_Osuuden_Maaliaika(karsina, t, sarja, EI_VALOA, rivi);
}

// Finds the split point from the time and channel, stores the time there, and for a relay leg
// copies it to the team. When nothing fits, the answer is TLAJI_EI_VALIAJAKSI and no record is
// written.
int Kirjaa_Valiaika(int karsina, int sarja, std::int32_t aika, char kanava, int portti) {
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || sarja < 1 || !Sarja_Kelpaa(sarja)) return TLAJI_EI_URHEILIJAA;
  const Sarja& s = sarjat[sarja];
  std::int32_t t = aika;
  const long long kulunut = Kulunut_Aika_Monipaivainen(sarja, *k, aika, &t);
  if (kulunut < 0) return TLAJI_SUUREMPI_KUIN_LAHTOAIKA;

  const int n = Valiaikapisteita(s);
  std::uint32_t ohitettu[VALIAIKAPISTEITA_ENINTAAN] = {};
  for (int i = 0; i < n; ++i) Hae_Aikatietue(k, s.IntermedTable[i].Matka, AT_VALIAIKA, &ohitettu[i]);
  const long long tol = Eriaika(portti);

  // From the last point passed before this time on (the first point when none).
  int j = 0;
  // The interval is subtracted so that a slightly earlier time can still correct a point already
  // passed. With points passed at 600000 and 1200000 and an interval of 2000, the time 1199000
  // starts the search at the second point.
  for (int i = 0; i < n; ++i)
    if (ohitettu[i] > 0 && ohitettu[i] - tol < t) j = i;
  // Also the way out for a class without split points, where n and j are both 0.
  if (j >= n) return TLAJI_EI_VALIAJAKSI;

  int piste = -1;
  // A time too slow for an open point moves on to the next, so a missed point is stepped over; one
  // too fast ends the search. With limits 300000 to 600000 and 500000 to 1200000, an elapsed
  // 900000 takes the second. After the loop j is already one further, so piste holds the result.
  for (; j < n && piste < 0; ++j) {
    const Valiaikapiste& p = s.IntermedTable[j];
    if (!Pisteen_Kanava(p, kanava)) continue;
    if (ohitettu[j] != 0) {
      if (!Lahella(t, ohitettu[j], tol)) continue;
      if (static_cast<std::uint32_t>(t) >= ohitettu[j]) return TLAJI_VANHA_VALIAIKA_PAREMPI;
      piste = j;  // the earlier time replaces
    } else if (s.LiputA & SARJA_A_VALIAJAT_TARKASTAMATTA) {
      piste = j;
    } else if (kulunut < p.Nopein) {
      return TLAJI_LIIAN_NOPEA_VALIAJAKSI;
    } else if (kulunut <= p.Hitain) {
      piste = j;
    }
  }
  if (piste < 0) return TLAJI_EI_VALIAJAKSI;

  const std::int32_t matka = s.IntermedTable[piste].Matka;
  if (Aseta_Aikatietue(karsina, matka, static_cast<std::uint32_t>(t), AT_VALIAIKA) < 0) return TLAJI_MUISTIVIRHE;
  // The rotating list counts points from 1, while the change notice below takes the index from 0.
  Lisaa_Kiertolistaan(karsina, piste + 1, AT_VALIAIKA);
  Aikatietue_Muuttui(karsina, AT_VALIAIKA, t, matka, 1, piste, 0);
  Merkitse_Kilpailija_Muutetuksi(karsina);

  // The tag travels as the relay baton: the split is also the changeover.
  if (Sarja_On_Viestin_Sarja(s) && (s.LiputD & SARJA_D_TUNNISTIN_VIESTIKAPULANA)) {
    const int r = Kirjaa_Vaihtoaika(karsina, t, sarja);
    Aikatietue_Muuttui(karsina, AT_VALIAIKA, t, matka, 1, piste, 0);
    Merkitse_Kilpailija_Muutetuksi(karsina);
    return r;
  }
  if (k->Legno == 0) return TLAJI_VALIAIKA;

  // A leg's split is also the team's split at the distance of the whole relay.
  const int joukkueen_sarja = Hae_Osuuden_Sarja(sarja, 0);
  const int joukkue = Hae_Osuuden_Juoksija(karsina, 0);
  if (joukkueen_sarja < 1 || joukkue < 0) return TLAJI_VALIAIKA;
  // With 5000 of earlier legs, a leg's split at 2000 is the team's split at 7000.
  const std::int32_t joukkueen_matka = Rajaa_Aikaan(static_cast<long long>(Laske_Aiemmat_Osuusmatkat(sarja)) + matka);
  const int indeksi = Valiaikapisteen_Indeksi(joukkueen_sarja, joukkueen_matka);
  // A failure here concerns the team alone: the leg's own split has already been stored and
  // announced.
  if (Aseta_Aikatietue(joukkue, joukkueen_matka, static_cast<std::uint32_t>(t), AT_VALIAIKA) < 0)
    return TLAJI_MUISTIVIRHE;
  Aikatietue_Muuttui(joukkue, AT_VALIAIKA, t, joukkueen_matka, 1, indeksi, 0);
  Merkitse_Kilpailija_Muutetuksi(joukkue);
  return TLAJI_VALIAIKA;
}

namespace {

// The next unrealised planned start in the window from slot ensimmainen on;
// with merkitse_pois, planned starters whose window has passed are marked
// DNS on the way as [Lähtö] Autopois asks.
int Etsi_Lahtija(int ensimmainen, std::int32_t aikaisin, std::int32_t myohaisin, bool merkitse_pois) {
  for (int i = std::max(ensimmainen, 0); i < Kilpailijoita_Varattu(); ++i) {
    Kilpailija* k = Kaytossa_Oleva(i);
    if (k == nullptr) continue;
    const Sarja& s = sarjat[k->ClassID];
    if (Sarja_Rajattu(s) || !Sarja_Ajan_Mukaan(s)) continue;
    long long lahto = k->Starttime;
    if (merkitse_pois) {
      // The gate time is the window's middle. Before midnight a start of the
      // next day is still to come, not passed: nobody is marked out for it.
      lahto = Lahto_Kellon_Paivassa(k->Starttime, (static_cast<long long>(aikaisin) + myohaisin) / 2);
    } else if (lahto > VUOROKAUSI) {
      // A start of 122400000 becomes 36000000. Taking 1 off before the remainder and adding it
      // back keeps a start exactly at a midnight at 86400000 and not at 0.
      lahto = (lahto - 1) % VUOROKAUSI + 1;  // a later day's start within its day
      // A display's look-ahead that runs past midnight reaches the first
      // starters of the next day; the clock itself starts again from 0.
      if (lahto < aikaisin && static_cast<long long>(myohaisin) - aikaisin < VUOROKAUSI &&
          lahto + VUOROKAUSI <= myohaisin)
        lahto += VUOROKAUSI;
    }
    if (lahto > myohaisin) continue;
    if (lahto >= aikaisin) {
      // The first match ends the scan, so passed starters in later slots are not marked on this
      // call. A competitor who already has a real start is skipped.
      if (!(k->Flags & TILA_TODELLINEN_LAHTOAIKA)) return i;
      continue;
    }
    // A planned starter whose start window has passed.
    if (merkitse_pois && Autopois && s.Interval != 0 && lahto >= 1 && static_cast<std::int32_t>(k->Finishtime) <= 0 &&
        k->Totaltime <= 0 && !(k->Flags & (TILA_TODELLINEN_LAHTOAIKA | TILA_EI_LOPPUTULOSTA))) {
      // Someone with a finish, a total time or a status of no final result is never touched, so a
      // repeated scan does not mark the same starter twice.
      k->Flags |= TILA_EI_LOPPUTULOSTA | TILA_DNS;
      Merkitse_Kilpailija_Muutetuksi(i);
      Kilpailijan_Kentta_Muuttui(i, KENTTA_FLAGS);
      if ((historiavalinnat & HISTORIA_MUUT_MUUTOKSET) && IsWindow(historiaikkuna)) Kirjaa_Historiaan(i, HISTORIA_TILA);
    }
  }
  return -1;
}

}  // namespace

// The search changes data: it can mark passed starters as DNS. Displays that merely look ahead use
// Etsi_Tuleva_Lahtija, which leaves the competitors alone.
int Etsi_Lahtija_Aikavalilta(int ensimmainen, std::int32_t aikaisin, std::int32_t myohaisin) {
  return Etsi_Lahtija(ensimmainen, aikaisin, myohaisin, true);
}

int Etsi_Tuleva_Lahtija(int ensimmainen, std::int32_t aikaisin, std::int32_t myohaisin) {
  return Etsi_Lahtija(ensimmainen, aikaisin, myohaisin, false);
}

// Gives the slot of the starter whose time the caller is to set. Without one it gives -1 for
// nobody found, -2 for two candidates with different TeamIDs and -3 for two without a team.
int Tunnista_Lahtija(std::int32_t aika, int numero) {
  int a = -1, b = -1;
  if (numero < 1) {
    a = Etsi_Lahtija_Aikavalilta(0, aika - Fisraja, aika + Fisraja);
    if (a < 0) return -1;
    // The second search starts after the first hit, so it shows whether the time or bib is
    // ambiguous. A third candidate is not looked for.
    b = Etsi_Lahtija_Aikavalilta(a + 1, aika - Fisraja, aika + Fisraja);
  } else {
    a = Etsi_Kilpailija_Numerolla(numero, 0);
    if (a < 0) return -1;
    b = Etsi_Kilpailija_Numerolla(numero, a + 1);
  }
  if (b < 0) return a;
  const std::uint16_t joukkue = kilpailijat[a]->TeamID;
  if (joukkue != kilpailijat[b]->TeamID) return -2;
  if (joukkue == 0) return -3;
  // Two of one relay team start together: the first here, the second by the caller.
  Aseta_Lahtoaika_Tarkistaen(a, aika, 1);
  return b;
}

// Unlike Tunnista_Lahtija, sets the starts itself. Without a bib, two candidates are accepted only
// as members of one team; otherwise nobody gets the time.
int Kirjaa_Lahtoportin_Aika(std::int32_t aika, int numero) {
  if (numero < 1) {
    const int a = Etsi_Lahtija_Aikavalilta(0, aika - Fisraja, aika + Fisraja);
    if (a < 0) return TLAJI_LAHTIJAA_EI_LOYDY;
    const int b = Etsi_Lahtija_Aikavalilta(a + 1, aika - Fisraja, aika + Fisraja);
    if (b >= 0) {
      const std::uint16_t joukkue = kilpailijat[a]->TeamID;
      if (joukkue == 0 || joukkue != kilpailijat[b]->TeamID) return TLAJI_LAHTIJAA_EI_LOYDY;
      Aseta_Lahtoaika_Tarkistaen(b, aika, 1);
    }
    Aseta_Lahtoaika_Tarkistaen(a, aika, 1);
    return TLAJI_LAHTOAIKA;
  }
  bool loytyi = false;
  // A bib may occur more than once, and each holder found gets the same start. Searching on from i
  // + 1 keeps the loop moving forward.
  for (int i = Etsi_Kilpailija_Numerolla(numero, 0); i >= 0; i = Etsi_Kilpailija_Numerolla(numero, i + 1)) {
    Aseta_Lahtoaika_Tarkistaen(i, aika, 1);
    loytyi = true;
  }
  return loytyi ? TLAJI_LAHTOAIKA : TLAJI_LAHTIJAA_EI_LOYDY;
}
