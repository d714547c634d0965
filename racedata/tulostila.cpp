/*
 * Judges whether a competitor still waits for a result or has one, from its status bits, its
 * class's settings and its own time, points or part results, and sums the answers up for a class.
 * The class counters walk the competitor table and ask Odottaa_Tulosta about each member; it also
 * sets the out-of-results bit that the counts read, so it has to be asked first.
 * Laske_Sarjan_Tilanne hands a class with nobody waiting to Kasittele_Sarja_Valmis, which tells a
 * fresh completion from a known one by the old complete bit, and stores the answer as the new bit.
 */
#include "racedata/tulostila.h"

#include <cstdio>

#include "racedata/tulosilmoitukset.h"
#include "racedata/asetukset.h"
#include "racedata/yhteiset.h"
#include "racedata/tilarivi.h"
#include "platform/prompt.h"
#include "platform/win.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/sarjakilpailu.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/sijapisteet.h"
#include "racedata/tekstikentat.h"
#include "racedata/tuloslaskenta.h"

// The three describe one class at a time: each run of Kirjaa_Tilanne overwrites them together,
// while the statistics run leaves them alone.
std::int16_t tilan_sarja = 0;
std::int16_t tilan_odottavat = 0;
std::int16_t tilan_poissa = 0;

namespace {

// The statuses that end a competitor's race without a result.
constexpr std::uint32_t LOPETTAVAT_TILAT = TILA_DSQ | TILA_DNS | TILA_NPS | TILA_DNF;
// The statuses after which nothing more is waited for.
constexpr std::uint32_t EI_ODOTETA =
    TILA_EI_LOPPUTULOSTA | TILA_LAP | TILA_CSP | TILA_RAL | TILA_YRITYKSET_TAYNNA;

// The heat levels whose completion the FIS monitor hears of.
constexpr int FIS_ERATASO_ENINTAAN = 5;
// The sport family byte of the classes the FIS monitor follows.
constexpr int FIS_MONITORIN_LAJI = 4;
// Colour of the status bar while it tells of an automatic printout.
constexpr COLORREF TULOSTUKSEN_VARI = 0x00FF00;
constexpr int TULOSTUKSEN_TILARIVIN_OSA = 4;

// A record that carries no class settings: a competitor whose class index
// lies outside the table is judged by its own fields alone.
const Sarja tyhja_sarja{};

// The index is tested before the table is read, so a ClassID of 0 or one outside the table gets
// the settings with every field zero.
const Sarja& Kilpailijan_Sarja(const Kilpailija& k) {
  return k.ClassID >= 1 && Sarja_Kelpaa(k.ClassID) ? sarjat[k.ClassID] : tyhja_sarja;
}

// The part results of a series race's competitor; null outside a series race.
const Osakisatulos* Osatulokset(int karsina) {
  return osakisojen_maara >= 1 ? Kilpailijan_Osatulokset(karsina) : nullptr;
}

// Slots in table order up to the first empty entry (within the high-water mark).
template <typename F>
void Kay_Kilpailijat(F kasittele) {
  if (kilpailijat == nullptr) return;
  const int varattu = Kilpailijoita_Varattu();
  for (int i = 0; i < varattu && i < Maximi && kilpailijat[i] != nullptr; ++i) kasittele(i, *kilpailijat[i]);
}

// A member of the class: its own record, or for a virtual class a record in use in its set.
bool On_Jasen(int sarja, bool virtuaalinen, int karsina, const Kilpailija& k) {
  return virtuaalinen ? k.ClassID > 0 && Kuuluu_Virtuaalisarjaan(sarja, karsina) : k.ClassID == sarja;
}

// Counts the members into the class status; the number of members, of them
// waiting into odottavia.
int Kirjaa_Tilanne(int sarja, bool virtuaalinen, int& odottavia) {
  int jasenia = 0, poissa = 0;
  odottavia = 0;
  Kay_Kilpailijat([&](int i, const Kilpailija& k) {
    if (!On_Jasen(sarja, virtuaalinen, i, k)) return;
    ++jasenia;
    // Asked before the test below: it sets the out-of-results bit on a record with DSQ, DNS, NPS
    // or DNF, so a fresh DNF counts as out on this very pass and not as waiting.
    if (Odottaa_Tulosta(i)) ++odottavia;
    if (k.Flags & TILA_EI_LOPPUTULOSTA) ++poissa;
  });
  tilan_sarja = static_cast<std::int16_t>(sarja);
  tilan_odottavat = static_cast<std::int16_t>(odottavia);
  tilan_poissa = static_cast<std::int16_t>(poissa);
  return jasenia;
}

}  // namespace

int Odottaa_Tulosta(int karsina) {
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return 0;
  // The bit set here belongs to EI_ODOTETA, so such a record leaves at the next test without its
  // class being asked. On_Lopputulos and Anna_Tilaluokka look at this bit before any single
  // status, so a DNF counts as out there once the bit is on the record.
  if (k->Flags & LOPETTAVAT_TILAT) k->Flags |= TILA_EI_LOPPUTULOSTA;
  if (k->Flags & EI_ODOTETA) return 0;
  // A forced place ends the waiting when there is a place to show; with Rank 0 the class rules
  // below still decide.
  if ((k->Flags & TILA_SIJOITUS_PAKOTETTU) && k->Rank > 0) return 0;

  const Sarja& s = Kilpailijan_Sarja(*k);
  switch (s.BestSeqFields_First) {
    case JARJESTYSKENTTA_TULOS:
      if (k->Totaltime > 0) return 0;
      // A team total can be complete before it has a time: with Teamsize 3, two parts still wait
      // and three do not.
      if (Sarjan_Tyyppi(s) == SARJATYYPPI_KOKONAISTULOS && Sarjan_Summauskoodi(s) == SUMMAUS_OSATULOKSET)
        return k->Parts < s.Teamsize ? 1 : 0;
      return 1;
    case JARJESTYSKENTTA_PISTEET:
      // In a lap race ordered by points neither time nor points end the waiting; a status bit or a
      // forced place above has to.
      if (On_Kierroskisa(k->ClassID)) return 1;
      // Cycling ordered by points waits for a time instead of points, and its total classes do not
      // wait at all.
      if (s.Sporttype_Family == LAJI_PYORAILY)
        return Sarjan_Tyyppi(s) != SARJATYYPPI_KOKONAISTULOS && k->Totaltime < 1 ? 1 : 0;
      return k->Points > 0 ? 0 : 1;
    default:
      return k->Totaltime > 0 || k->Points != 0 ? 0 : 1;
  }
}

// Changes nothing in the record and is not the plain opposite of Odottaa_Tulosta: in an ordinary
// time class a Totaltime of 1 ends the waiting there, yet gives no final result here.
int On_Lopputulos(int karsina) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || (k->Flags & TILA_EI_LOPPUTULOSTA)) return 0;
  // These statuses are an outcome without any time. TILA_LAP is not among them: it ends the
  // waiting, but the class rules below decide whether there is a result.
  if (k->Flags & (TILA_RAL | TILA_CSP | TILA_YRITYKSET_TAYNNA)) return 1;
  if ((k->Flags & TILA_SIJOITUS_PAKOTETTU) && k->Rank > 0) return 1;
  const Sarja& s = Kilpailijan_Sarja(*k);
  if (s.Sporttype_Family == LAJI_KUNTOILU || (k->Flags & TILA_ULKOPUOLINEN)) return 1;

  // A result of exactly 1 is the mark of none.
  switch (s.BestSeqFields_First) {
    case JARJESTYSKENTTA_OSAKILPAILUT:
      // Here Sarjan_Maaraava_Sija gives the number of parts that is enough, with no time or points
      // asked. A competitor below it can still pass by the Teamsize rule that follows.
      if ((s.LiputB & SARJA_B_YHDEN_TULOS) && k->Parts >= Sarjan_Maaraava_Sija(s)) return 1;
      if (k->Parts < s.Teamsize) return 0;
      // Points are accepted when the second sort field is something other than the time; otherwise
      // a time is required.
      if (s.BestSeqFields_Second != JARJESTYSKENTTA_TULOS && k->Points > 0) return 1;
      return k->Totaltime > 1 ? 1 : 0;
    case JARJESTYSKENTTA_TULOS:
      if (k->Totaltime > 1) return 1;
      if (Sarjan_Tyyppi(s) == SARJATYYPPI_KOKONAISTULOS && Sarjan_Summauskoodi(s) == SUMMAUS_OSATULOKSET)
        return k->Parts >= s.Teamsize ? 1 : 0;
      return 0;
    case JARJESTYSKENTTA_PISTEET:
      return k->Points > 0 || k->Totaltime > 1 ? 1 : 0;
    default:
      if (k->Totaltime > 1) return 1;
      if (s.BestSeqFields_First == JARJESTYSKENTTA_KIERROKSET) return 0;
      return k->Points > 0 ? 1 : 0;
  }
}

// The order of the tests settles records with several bits: out of competition goes before all
// others, then DNS, DNF or CSP, and DSQ, so DNS with DSQ gives TILALUOKKA_POISSA. NPS alone ends
// in TILALUOKKA_MUU.
int Anna_Tilaluokka(int karsina) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return TILALUOKKA_MUU;
  if (k->Flags & TILA_ULKOPUOLINEN) return TILALUOKKA_ULKOPUOLINEN;
  if (!(k->Flags & TILA_EI_LOPPUTULOSTA)) return k->Totaltime < 1 ? TILALUOKKA_EI_VIELA : TILALUOKKA_TULOS;
  if (k->Flags & TILA_DNS) return TILALUOKKA_POISSA;
  if (k->Flags & (TILA_DNF | TILA_CSP)) return TILALUOKKA_KESKEYTTANYT;
  if (k->Flags & TILA_DSQ) return TILALUOKKA_HYLATTY;
  return TILALUOKKA_MUU;
}

int On_Kierroskisa(int sarja) {
  if (sarja < 1 || !Sarja_Kelpaa(sarja)) return 0;
  const Sarja& s = sarjat[sarja];
  // Lap counting with a single lap is an ordinary race; at least two are needed.
  if ((s.LiputA & SARJA_A_KIERROSLASKENTA) && s.TotalLaps > 1) return 1;
  // The discipline means the same in every family.
  return s.Sporttype_Discipline == ALALAJI_BACKYARD_ULTRA ? 1 : 0;
}

std::int32_t Anna_Tulos_Ja_Matka(int karsina, int* matka) {
  // A caller that needs no distance may pass null; the local variable then takes the writes below.
  int matka_paikka = 0;
  if (matka == nullptr) matka = &matka_paikka;
  *matka = 0;
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return 0;
  const int sarja = k->ClassID;
  const Sarja& s = Kilpailijan_Sarja(*k);
  const bool hyrox = s.Sporttype_Family == LAJI_HYROX;
  const Tuloslaskenta& malli = Tuloslaskennan_Kutsut();

  if (k->Totaltime >= 1) {
    // A finished lap class reports the distance of the laps done, others the class distance, which
    // hyrox multiplies by the phase: Distance 1000 with HyroxPhase 8 gives 8000.
    if (s.BestSeqFields_First == JARJESTYSKENTTA_KIERROKSET)
      *matka = static_cast<int>(malli.kierroksen_matka(sarja, k->Rounds));
    else
      *matka = static_cast<int>(s.Distance * (hyrox ? s.HyroxPhase : 1u));
    return k->Totaltime;
  }

  // Held in 64 bits, and each branch widens the time before subtracting, so that neither the
  // difference nor the added penalties overflow before the limits at the end.
  std::int64_t kulunut = 0;
  if (hyrox) {
    std::int32_t aika = 0, sakot = 0;
    char tyyppi = '*';
    *matka = malli.viimeisin_aika(karsina, &aika, &sakot, '*', &tyyppi);
    kulunut = static_cast<std::int64_t>(aika) - k->Starttime + sakot;
  } else if (sarja > 0 && (s.LiputA & SARJA_A_KIERROSLASKENTA) && s.TotalLaps >= 2 &&
             s.Sporttype_Discipline != ALALAJI_BACKYARD_ULTRA) {
    *matka = static_cast<int>(malli.kierroksen_matka(sarja, k->Rounds));
    kulunut = static_cast<std::int64_t>(malli.kierroksen_ohitusaika(karsina, k->Rounds)) - k->Starttime;
  } else {
    int avain = 0;
    const std::int32_t aika = malli.viimeisin_valiaika(karsina, &avain);
    *matka = avain;
    kulunut = static_cast<std::int64_t>(aika) - k->Starttime;
  }
  if (Bonusvajat) kulunut += k->Penalty;
  // A passing time of 0 with a start at 36000 would give -36000 and is returned as 0; *matka keeps
  // what was found.
  if (kulunut < 0) return 0;
  return kulunut > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(kulunut);
}

std::uint32_t Anna_Osakisan_Paras_Aika(int sarja, int osakisa) {
  std::uint32_t paras = EI_AIKAA;
  // Part races are numbered from 0, so with three of them index 3 is already outside and gives
  // EI_AIKAA.
  if (osakisa < 0 || osakisa >= osakisojen_maara) return paras;
  Kay_Kilpailijat([&](int i, const Kilpailija& k) {
    const Osakisatulos* tulokset = Osatulokset(i);
    if (k.ClassID != sarja || tulokset == nullptr) return;
    const std::uint32_t tulos = tulokset[osakisa].Tulos;
    if (tulos > 0 && tulos < paras) paras = tulos;
  });
  return paras;
}

// Parts are tried in stored order and the first match is returned: stored results 300 and 500 with
// arvo 300 give 500.
std::int32_t Anna_Seuraava_Osatulos(int karsina, std::int32_t arvo) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  const Osakisatulos* tulokset = k != nullptr ? Osatulokset(karsina) : nullptr;
  if (tulokset == nullptr) return EI_AIKAA;
  for (int i = 0; i < osakisojen_maara; ++i) {
    const std::int64_t tulos = tulokset[i].Tulos;
    // The result is compared in 64 bits, and the EI_AIKAA limit keeps what is returned within 32
    // signed bits.
    const bool aika_kelpaa = tulos < EI_AIKAA;
    // Type 0 looks for a larger result; types 1 and 3 turn to smaller ones when sarjakisan_isot is
    // set. Type 2 compares places and turns the other way: larger places with the setting, smaller
    // without it.
    switch (sarjakisan_tyyppi) {
      case 0:
        if (tulos > arvo && aika_kelpaa) return static_cast<std::int32_t>(tulos);
        break;
      case 1:
      case 3:
        if (sarjakisan_isot ? tulos < arvo && aika_kelpaa : tulos > arvo && aika_kelpaa)
          return static_cast<std::int32_t>(tulos);
        break;
      case 2: {
        const int sija = tulokset[i].Sija;
        if (sarjakisan_isot ? sija > arvo : sija < arvo) return sija;
        break;
      }
      default:
        return EI_AIKAA;
    }
  }
  return EI_AIKAA;
}

int Laske_Sarjan_Tilastot(int sarja, int kerrytys, Tilastolaskuri* laskurit) {
  Tilastolaskuri omat[TILASTOLASKUREITA] = {};
  if (laskurit == nullptr) laskurit = omat;
  // Only maara starts over, also for a class index that is then refused. The totals in yhteensa
  // carry on from class to class, so the caller has to zero them before the first one.
  for (int i = 0; i < TILASTOLASKUREITA; ++i) laskurit[i].maara = 0;
  if (sarja < 1 || !Sarja_Kelpaa(sarja)) return 0;
  Sarja& s = sarjat[sarja];
  const bool virtuaalinen = Sarjan_Tyyppi(s) == SARJATYYPPI_VIRTUAALI;
  const bool aikajarjestys = s.BestSeqFields_First == JARJESTYSKENTTA_TULOS && Sarja_Ajan_Mukaan(s);

  int jasenia = 0, odottavia = 0;
  std::int64_t paras = EI_AIKAA, huonoin = 0;
  Kay_Kilpailijat([&](int i, const Kilpailija& k) {
    if (!On_Jasen(sarja, virtuaalinen, i, k)) return;
    ++jasenia;
    // Asked first: it marks a fresh DNF out of the results, so it is counted at once.
    if (Odottaa_Tulosta(i)) {
      ++laskurit[TILASTO_ODOTTAA].maara;
      ++odottavia;
    }
    // The bits are counted one by one, so a record with both DNF and DSQ adds to two counters and
    // the counters together may exceed the member count.
    if (k.Flags & TILA_EI_LOPPUTULOSTA) {
      if (k.Flags & TILA_DNF) ++laskurit[TILASTO_DNF].maara;
      if (k.Flags & TILA_CSP) ++laskurit[TILASTO_CSP].maara;
      if (k.Flags & TILA_DSQ) ++laskurit[TILASTO_DSQ].maara;
      if (k.Flags & TILA_DNS) ++laskurit[TILASTO_DNS].maara;
      if (k.Flags & TILA_NPS) ++laskurit[TILASTO_NPS].maara;
    }
    if (k.Flags & TILA_ULKOPUOLINEN) ++laskurit[TILASTO_ULKOPUOLINEN].maara;
    if (k.Flags & TILA_LAP) ++laskurit[TILASTO_LAP].maara;
    if (k.Flags & TILA_RAL) ++laskurit[TILASTO_RAL].maara;
    if (aikajarjestys && !(k.Flags & (TILA_LAP | TILA_RAL | TILA_CSP))) {
      if (k.Totaltime < paras) paras = k.Totaltime;
      if (k.Totaltime > huonoin) huonoin = k.Totaltime;
    }
  });

  // Written on every run: a class not ordered by time gets EI_AIKAA here. The best and worst times
  // below are kept only once nobody waits.
  s.Leader = static_cast<std::uint32_t>(paras);
  if (odottavia == 0 && (s.LiputA & SARJA_A_PARHAAT_TALTEEN)) {
    s.ClassFastetsTime = static_cast<std::uint32_t>(paras);
    s.ClassSlowestTime = static_cast<std::uint32_t>(huonoin);
  }
  if (kerrytys) {
    for (int i = 0; i < TILASTOLASKUREITA; ++i)
      laskurit[i].yhteensa = static_cast<std::uint16_t>(laskurit[i].yhteensa + laskurit[i].maara);
  }
  return jasenia;
}

int Laske_Sarjan_Tilanne(int sarja) {
  if (sarja < 1 || !Sarja_Kelpaa(sarja)) return 0;
  int odottavia = 0;
  const int jasenia = Kirjaa_Tilanne(sarja, false, odottavia);
  Sarja& s = sarjat[sarja];
  // The old bit must still stand when Kasittele_Sarja_Valmis runs, or the completion actions would
  // be lost or repeated. A class without members has nobody waiting and takes this path too.
  if (odottavia == 0 && (Kasittele_Sarja_Valmis(sarja, 0) & 1))
    s.LiputA |= SARJA_A_VALMIS;
  else
    s.LiputA &= ~SARJA_A_VALMIS;
  return jasenia;
}

int Laske_Yhdistelmasarjan_Tilanne(int sarja) {
  if (sarja < 1 || !Sarja_Kelpaa(sarja) || Sarjan_Tyyppi(sarjat[sarja]) != SARJATYYPPI_VIRTUAALI) return 0;
  int odottavia = 0;
  const int jasenia = Kirjaa_Tilanne(sarja, true, odottavia);
  if (odottavia > 0)
    sarjat[sarja].LiputA &= ~SARJA_A_VALMIS;
  else
    sarjat[sarja].LiputA |= SARJA_A_VALMIS;
  return jasenia;
}

// Returns 0 for not complete, 255 for complete already and 1 for complete just now. Both 255 and 1
// are odd, so the lowest bit alone gives the new complete bit. Classes outside the rule below just
// get their old state back.
int Kasittele_Sarja_Valmis(int sarja, int odottavat) {
  if (sarja < 1 || !Sarja_Kelpaa(sarja)) return 0;
  const Sarja& s = sarjat[sarja];
  const bool valmis = (s.LiputA & SARJA_A_VALMIS) != 0;
  // Only classes placed by time and moose-skiing classes act on completion.
  if (!Sarja_Ajan_Mukaan(s) && s.Sporttype_Family != LAJI_HIRVENHIIHTO) return valmis ? 255 : 0;
  if (odottavat > 0) return 0;
  if (valmis) return 255;

  // The class has just become complete.
  Beep(Beep_taajuus, static_cast<DWORD>(Beep_kesto));
  ++muutoslaskuri;
  if ((s.LiputA & SARJA_A_SUMMATAAN) && Sarjan_Pistekaava(s) < PISTEKAAVA_EI_PISTEITA) {
    // Placing points go to complete classes only: the bit is set already, as
    // the caller would set it on this result.
    sarjat[sarja].LiputA |= SARJA_A_VALMIS;
    Laske_Sijapisteet(sarja, nullptr);
  }
  if (s.Sporttype_Family == LAJI_HIRVENHIIHTO)
    Tuloslaskennan_Kutsut().hirvenhiihtopisteet(sarja, s.Sporttype_Discipline);
  const int eratasot = Sarjan_Eran_Taso(s);
  if (s.Sporttype_Family == FIS_MONITORIN_LAJI && eratasot >= 1 && eratasot <= FIS_ERATASO_ENINTAAN)
    Ilmoita_Fis_Sarja_Valmis(sarja);
  if (autokopiot > 0) {
    // The class list ends with -1.
    const std::int16_t lista[2] = {static_cast<std::int16_t>(sarja), -1};
    const int riveja = Tuloslaskennan_Kutsut().tuloslistat(lista, autokopiot);
    // One byte longer than the field, so a code that fills the field still has room for its NUL.
    char koodi[sizeof s.Class + 1] = "";
    const int pituus = Kentta_Tekstiksi(koodi, s.Class, sizeof s.Class);
    koodi[pituus] = '\0';
    char teksti[80];
    std::snprintf(teksti, sizeof teksti, "Tehty %d tulosriviä :%s", riveja, koodi);
    Aseta_Tilarivin_Teksti_Varilla(teksti, TULOSTUKSEN_TILARIVIN_OSA, 0, TULOSTUKSEN_VARI);
  }
  // Posted, not sent: the completion does not wait for the command to be carried out.
  if (IsWindow(paaikkuna)) PostMessage(paaikkuna, WM_COMMAND, PIKATALLETUS_KOMENTO, 0);
  return 1;
}
