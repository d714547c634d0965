/*
 * Turns a field number into the text of one column, for plain lists and HTML pages.
 * Muotoile_Kentan_Arvo lets Kentan_Teksti fill a work buffer, replaces an empty or zero value as
 * the column asks, and has Kirjoita_Tulos cut the text into the caller's buffer, escaped for a
 * page unless it is markup already. The gap columns lean on a Muotoilukonteksti that remembers the
 * leader of one class at a time, so the place-1 row of a class should be formatted before its
 * other rows. The flag and logo writers supply ready markup for pages.
 */
#include "publish/sarakearvot.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "classes/kommentit.h"
#include "classes/sarjataulukko.h"
#include "racedata/yhteiset.h"
#include "racedata/listaasetukset.h"
#include "publish/html_sarjat.h"
#include "publish/matkatekstit.h"
#include "racedata/ajat.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/koodit.h"
#include "racedata/matkat.h"
#include "racedata/otsikot.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sijoitus.h"
#include "racedata/tekstikentat.h"
#include "results/tulossarakkeet.h"
#include "splits/sakot.h"
#include "sports/hirvenhiihto.h"

namespace {

// The compact moose-skiing layout ([Tulostus] Hirvimalli "Tiivistetty").
constexpr int HIRVIMALLI_TIIVISTETTY = 28;
constexpr int LOGORIVIN_PITUUS = 520;
// Each ending carries the quote that closes the src attribute, and flagsformat is the index into
// this table.
constexpr char LIPPUJEN_PAATTEET[3][6] = {".gif'", ".jpg'", ".png'"};

// Room of the working text: the longest field text, a logo line or a flag
// path of 260 characters, with the padding Kentta_Tekstiksi writes.
constexpr int TYON_KOKO = PITKAN_SARAKEARVON_KOKO + 64;

// Stand-ins for a record a field does not read.
const Kilpailija tyhja_kilpailija{};
const Sarja tyhja_sarja{};

// A control byte as the sign, a NUL above all, would end or spoil the text, so it is shown as a
// blank.
char Plussamerkki() {
  return static_cast<unsigned char>(Plussaero) < 32 ? ' ' : Plussaero;
}

// A fixed-width field as text, terminated.
int Kentta(char* t, const char* kentta, int n) {
  const int pituus = Kentta_Tekstiksi(t, kentta, n);
  t[pituus] = '\0';
  return pituus;
}

// The time writer is told it has TYON_KOKO bytes, so t must be the work buffer and not a short
// column buffer.
int Aika(char* t, std::int32_t aika, char tarkkuus) {
  return Aika_Tekstiksi_Kaksoispistein(t, TYON_KOKO, aika, tarkkuus);
}

// "%.3f" with a decimal comma, as the lists of points show them.
int Pilkulla(char* t, double arvo, const char* muoto) {
  // For example 12.5 with "%.3f" gives "12,500". Each full stop in the output is changed, so muoto
  // should hold none of its own.
  const int n = std::snprintf(t, TYON_KOKO, muoto, arvo);
  for (int i = 0; i < n; ++i)
    if (t[i] == '.') t[i] = ',';
  return n;
}

// The length a snprintf into the short room really wrote: a long label is cut.
int Rajattu(int n) { return std::clamp(n, 0, SARAKEARVON_KOKO - 1); }

// Numbers go straight to digits: a page writes one or more in every row.
int Luku(char* t, long long arvo) {
  // std::to_chars writes no terminator, so one byte of the room is kept back for the NUL.
  char* loppu = std::to_chars(t, t + TYON_KOKO - 1, arvo).ptr;
  *loppu = '\0';
  return static_cast<int>(loppu - t);
}

// "%d." of a position.
int Sija_Pisteella(char* t, int sija) {
  // Luku's terminator is overwritten by the full stop and a new one is set after it: 7 gives "7."
  // and length 2.
  const int n = Luku(t, sija);
  t[n] = '.';
  t[n + 1] = '\0';
  return n + 1;
}

// A missing class gives -1, which keeps it apart from type 0, a real type that field 28 tests for.
int Tietuetyyppi(const Sarja* s) { return s != nullptr ? s->Lajin_Tietuetyyppi : -1; }

// The status code of the slot (three letters).
int Tila(char* t, int kilpailija) { return Tila_Tekstiksi(kilpailija, t); }

// The flag counts only while TulostaFF is on; otherwise the competitor is shown with the ordinary
// time and place.
bool Odottaa_Kameraa(const Kilpailija& k) { return (k.Flags & TILA_ODOTTAA_MAALIKAMERAA) != 0 && TulostaFF != 0; }

// The leader's result of the class: this writer's own memory once its
// place-1 row was formatted, else the class record's.
std::int32_t Johtajan_Tulos(const Muotoilukonteksti& c, int sarja, const Sarja& s) {
  // Both conditions are needed: the memory may belong to another class, or may hold points and
  // rounds of this class but no result yet.
  if (c.sarja == sarja && c.tulos_muistissa) return c.johtajan_tulos;
  return static_cast<std::int32_t>(s.Leader);
}

// A place-1 row: the leader memory belongs to this class from now on.
void Muista_Johtaja(Muotoilukonteksti& c, int sarja, const Kilpailija& k) {
  // On a change of class the old result must be forgotten. Ero_Tekstiksi also comes here for place
  // 1 and stores no result, so without this step Johtajan_Tulos would hand out the leader's time
  // of the previous class.
  if (c.sarja != sarja) c.tulos_muistissa = false;
  c.sarja = sarja;
  c.pisteet = k.Points;
  c.kierrokset = k.Rounds;
  c.osat = k.Parts;
}

// Points as the result and behind columns show them.
int Pisteet(char* t, const Sarja& s, float pisteet) {
  // In a class with whole-number points the decimals are dropped, not rounded: 87.9 shows as "87".
  if (s.LiputA & SARJA_A_KOKONAISLUVUT) return std::snprintf(t, TYON_KOKO, "%2d", static_cast<int>(pisteet));
  return std::snprintf(t, TYON_KOKO, "%.3f", static_cast<double>(pisteet));
}

bool Ei_Tulosta(const Sarja& s) { return (s.LiputA & SARJA_A_EI_AIKAA) != 0 || s.Sporttype_Family == LAJI_KUNTOILU; }

// Field 105.
int Tulos(char* t, int kilpailija, const Kilpailija& k, const Sarja& s, char tarkkuus, int tyhja_nolla,
          std::int32_t tulos) {
  if (Ei_Tulosta(s)) return 0;
  // The tulos given by the caller only decides whether the status code may be shown; the printed
  // value is taken from the record. If the caller passes some other time than the total, the
  // status is passed over.
  if (tulos == k.Totaltime && (k.Flags & TILA_EI_LOPPUTULOSTA)) return Tila(t, kilpailija);
  if (Sarja_Ajan_Mukaan(s)) {
    if (k.Totaltime == 0 && tyhja_nolla) return 0;
    if (Odottaa_Kameraa(k)) return std::snprintf(t, TYON_KOKO, "Photo");
    return Aika(t, k.Totaltime, tarkkuus);
  }
  if (s.BestSeqFields_First == JARJESTYSKENTTA_PISTEET) return Pisteet(t, s, k.Points);
  return std::snprintf(t, TYON_KOKO, "%.2f", k.Totaltime / 100.0);
}

// Field 110.
int Sija(char* t, int kilpailija, const Kilpailija& k, const Sarja& s, int sija) {
  if (s.Sporttype_Family == LAJI_KUNTOILU) return 0;
  // In a finished class a place needs both a rank in the record and a place from the caller; if
  // either is missing the status code is shown.
  if (s.LiputA & SARJA_A_VALMIS) {
    if (k.Rank < 1 || sija < 1) return Tila(t, kilpailija);
    if (Odottaa_Kameraa(k)) return std::snprintf(t, TYON_KOKO, "FF");
    return Sija_Pisteella(t, sija);
  }
  // In a class still open, a place without a rank in the record is provisional: sija 3 shows as
  // "(3)" with Rank 0 and as "3." once a rank is there.
  if (sija >= 1) {
    if (k.Rank < 1) return std::snprintf(t, TYON_KOKO, "(%d)", sija);
    if (Odottaa_Kameraa(k)) return std::snprintf(t, TYON_KOKO, "FF");
    return Sija_Pisteella(t, sija);
  }
  // From here on the caller gave no place, so the record's flags and rank decide what is shown.
  if (k.Flags & (TILA_LAP | TILA_RAL)) return Tila(t, kilpailija);
  if ((k.Flags & TILA_EI_LOPPUTULOSTA) == 0) return 0;
  if (k.Rank < 1) return Tila(t, kilpailija);
  if (Odottaa_Kameraa(k)) return std::snprintf(t, TYON_KOKO, "FF");
  return Sija_Pisteella(t, k.Rank);
}

// Field 203 at place 1: the result, remembered as the leader's.
int Johtajan_Rivi(char* t, int sarja, const Kilpailija& k, const Sarja& s, char tarkkuus, int tyhja_nolla,
                  Muotoilukonteksti& c) {
  if (Ei_Tulosta(s)) return 0;
  // The memory is set before the returns below, so later gap rows have their leader even when this
  // cell shows points, rounds or nothing.
  Muista_Johtaja(c, sarja, k);
  c.johtajan_tulos = k.Totaltime;
  c.tulos_muistissa = true;
  if (s.BestSeqFields_First == JARJESTYSKENTTA_PISTEET) return Pisteet(t, s, k.Points);
  if (s.BestSeqFields_First == JARJESTYSKENTTA_KIERROKSET) return std::snprintf(t, TYON_KOKO, "%2d", k.Rounds);
  // An empty cell is asked for when there is no result to show, either because the time is 0 or
  // because the flag says it is not final.
  if (tyhja_nolla && (k.Totaltime == 0 || (k.Flags & TILA_EI_LOPPUTULOSTA))) return 0;
  if (Sarja_Ajan_Mukaan(s)) return Aika(t, k.Totaltime, tarkkuus);
  return std::snprintf(t, TYON_KOKO, "%.2f", k.Totaltime / 100.0);
}

// Fields 2-9: the first (jakso 0) or second (1) moose-skiing estimate station.
int Hirviarvo(char* t, const Kilpailija& k, int sarja, int jakso, int osa) {
  const int rasti = jakso == 0 ? k.FirControl : k.SecControl;
  // Station numbers 1 to 49 are accepted. Other values show a filler, which also keeps them away
  // from the lookups of the right estimates below.
  const bool rasti_kay = rasti >= 1 && rasti <= 49;
  switch (osa) {
    case 0:
      return rasti_kay ? Luku(t, rasti) : std::snprintf(t, TYON_KOKO, " - ");
    case 1:
    case 2: {
      if (!rasti_kay) return std::snprintf(t, TYON_KOKO, " N/A ");
      const int arvio = osa == 1 ? (jakso == 0 ? k.FirEstimate1 : k.SecEstimate1)
                                 : (jakso == 0 ? k.FirEstimate2 : k.SecEstimate2);
      if (hirvitulosmalli != HIRVIMALLI_TIIVISTETTY) return Luku(t, arvio);
      // The compact layout shows the error instead of the estimate: 152 against a right value of
      // 150 gives "2 m", and 147 gives "-3 m".
      const int oikea =
          osa == 1 ? Oikea_Ensimmainen_Arvio(rasti, sarja, jakso) : Oikea_Toinen_Arvio(rasti, sarja, jakso);
      return std::snprintf(t, TYON_KOKO, "%d m", arvio - oikea);
    }
    default:
      return Luku(t, jakso == 0 ? k.FirShooting : k.SecShooting);
  }
}

// Field 230: the name after its first blank, up to two blanks in a row.
int Sukunimi(char* t, const Kilpailija& k) {
  // Worked on in a local copy, because the part wanted starts in the middle and is then copied to
  // the front of t.
  char nimi[sizeof k.Name + 1];
  const int n = Kentta(nimi, k.Name, sizeof k.Name);
  int i = 0;
  while (i < n && static_cast<unsigned char>(nimi[i]) > ' ') ++i;
  // A name without a blank is returned whole; one whose single blank is its last character gives
  // nothing.
  if (i == n) return Kentta(t, nimi, n);
  if (i + 1 >= n) return 0;
  const int alku = i + 1;
  int loppu = alku;
  // A single blank belongs to the text and two in a row end it: "One Two Three  Four" gives "Two
  // Three".
  while (loppu < n && !(static_cast<unsigned char>(nimi[loppu]) <= ' ' && loppu + 1 < n &&
                        static_cast<unsigned char>(nimi[loppu + 1]) <= ' '))
    ++loppu;
  std::memcpy(t, nimi + alku, static_cast<std::size_t>(loppu - alku));
  t[loppu - alku] = '\0';
  return loppu - alku;
}

// Field 231: the name up to its first blank or control byte.
int Etunimi(char* t, const Kilpailija& k) {
  // The whole field is written to t first and then cut there, so t needs room for the full name
  // and not just its first word.
  const int n = Kentta(t, k.Name, sizeof k.Name);
  int i = 0;
  while (i < n && static_cast<unsigned char>(t[i]) > ' ') ++i;
  t[i] = '\0';
  return i;
}

// Fields 1 and 226 in a page: the flag or the logo; 0 when there is none.
int Kuva(char* t, int kilpailija, const Kilpailija& k) {
  int n = 0;
  // Flags go before logos when both settings are on; the logo is not tried even if the flag writer
  // returns nothing.
  if (flags)
    n = Kirjoita_Lippukuva(t, k.Nation);
  else if (logos)
    n = Hae_Logo(t, kilpailija);
  // Hae_Logo reports its failures as negative numbers, which are turned into the 0 that callers
  // read as no picture.
  return std::max(n, 0);
}

// The text of the field; `merkinta` is set when it is already markup.
int Kentan_Teksti(int kentta, char* t, int kilpailija, int sarja, char tarkkuus, int sija, int html, int tyhja_nolla,
                  std::int32_t tulos, Muotoilukonteksti& c, bool& merkinta) {
  const Kilpailija* kp = kilpailija >= 0 ? Kilpailija_Paikassa(kilpailija) : nullptr;
  // A caller without a class means the competitor's own.
  if ((sarja < 0 || !Sarja_Kelpaa(sarja)) && kp != nullptr && Sarja_Kelpaa(kp->ClassID)) sarja = kp->ClassID;
  const Sarja* s = sarja >= 0 && Sarja_Kelpaa(sarja) ? &sarjat[sarja] : nullptr;
  const int tyyppi = Tietuetyyppi(s);
  // Fields that read the competitor. Field 236 is left out because it is a plain blank and needs
  // no record.
  const bool kilpailijan_kentta = (kentta >= 1 && kentta <= 33) || (kentta >= 97 && kentta <= 118) ||
                                  (kentta >= 200 && kentta != 236);
  if (kilpailijan_kentta && kp == nullptr) return 0;
  // This test lets the cases 47 to 95 use s without checking it. Those outside the range that read
  // s directly, such as 229 and 235, are covered by the list below, so a new case that uses s must
  // be added there.
  if (kentta >= 47 && kentta <= 95 && s == nullptr) return 0;
  // Fields of a sport's own record part and the result columns read the class.
  const bool luokka_tarvitaan = (kentta >= 2 && kentta <= 9) || kentta == 13 || kentta == 17 || kentta == 18 ||
                                kentta == 19 || (kentta >= 20 && kentta <= 24) || kentta == 28 || kentta == 31 ||
                                kentta == 105 || kentta == 110 || kentta == 111 || kentta == 200 || kentta == 203 ||
                                kentta == 207 || kentta == 229 || kentta == 235;
  if (luokka_tarvitaan && s == nullptr) return 0;
  // The references are bound to an empty record when there is none, so cases that got past the
  // tests above can read k and sr without a null check.
  const Kilpailija& k = kp != nullptr ? *kp : tyhja_kilpailija;
  const Sarja& sr = s != nullptr ? *s : tyhja_sarja;

  switch (kentta) {
    // ---- Competitor fields ----
    case 1:
      // Only a page can show a picture. Without one the nation code is shown as text, and merkinta
      // stays false so that it is escaped.
      if (html) {
        const int n = Kuva(t, kilpailija, k);
        if (n > 0) {
          merkinta = true;
          return n;
        }
      }
      return Kentta(t, k.Nation, sizeof k.Nation);
    case 2: case 3: case 4: case 5:
      // Fields 2 to 5 become parts 0 to 3: the station, the first estimate, the second estimate
      // and the shooting. Fields 6 to 9 do the same for the second station.
      return tyyppi == TIETUETYYPPI_HIRVENHIIHTO ? Hirviarvo(t, k, sarja, 0, kentta - 2) : 0;
    case 6: case 7: case 8: case 9:
      return tyyppi == TIETUETYYPPI_HIRVENHIIHTO ? Hirviarvo(t, k, sarja, 1, kentta - 6) : 0;
    case 12:
      return Kentta(t, k.Fiscode, sizeof k.Fiscode);
    case 13: {
      if (tyyppi != TIETUETYYPPI_HIIHTO || (tyhja_nolla && k.Fispoints == 0)) return 0;
      const double p = k.Fispoints;
      // The letter that tells where the points come from is left off for relay teams.
      const bool viesti = Sarja_Kelpaa(k.ClassID) && Sarjan_Tyyppi(sarjat[k.ClassID]) == SARJATYYPPI_VIESTIJOUKKUE;
      if (!viesti && (k.Flags & TILA_DISTANSSIPISTEET)) return std::snprintf(t, TYON_KOKO, "%.2f D", p);
      if (!viesti && (k.Flags & TILA_SPRINTIN_PISTEET)) return std::snprintf(t, TYON_KOKO, "%.2f S", p);
      return std::snprintf(t, TYON_KOKO, "%.2f", p);
    }
    case 14:
      if (tyhja_nolla && k.Yearofbirth == 0) return 0;
      if (Tarkkasyntaika && k.Monthofbirth != 0 && k.Dayofbirth != 0)
        return std::snprintf(t, TYON_KOKO, "%4d-%2d-%2d", k.Yearofbirth, k.Monthofbirth, k.Dayofbirth);
      return std::snprintf(t, TYON_KOKO, "%4d", k.Yearofbirth);
    case 15: {
      char c0 = static_cast<char>(k.Gender);
      // A byte below 32 means no gender is stored; the first character of the class code stands in
      // for it.
      if (k.Gender < 32) c0 = s != nullptr ? s->Class[0] : ' ';
      t[0] = c0;
      t[1] = '\0';
      return 1;
    }
    case 16:
      return Pura_Pakattu_Tunnus(t, k.Transponder2, sizeof k.Transponder2);
    case 17:
      if (tyhja_nolla && k.Timepoints == 0) return 0;
      if (sr.LiputA & SARJA_A_KOKONAISLUVUT) return std::snprintf(t, TYON_KOKO, "%2d", static_cast<int>(k.Timepoints));
      return Pilkulla(t, k.Timepoints, "%.3f");
    case 18:
    case 19:
      if (tyyppi != TIETUETYYPPI_HIRVENHIIHTO) return 0;
      return Luku(t, kentta == 18 ? k.FirEstPoints : k.SecEstPoints);
    case 20:
      if (tyyppi != TIETUETYYPPI_HIIHTO || (tyhja_nolla && k.Racepoints == 0)) return 0;
      return std::snprintf(t, TYON_KOKO, "%.2f", static_cast<double>(k.Racepoints));
    case 21:
      if (tyhja_nolla && k.Statresult == 0) return 0;
      if (Sarja_Ajan_Mukaan(sr)) return Aika(t, k.Statresult, tarkkuus);
      return std::snprintf(t, TYON_KOKO, "%.2f", k.Statresult / 100.0);
    case 22:
      if (tyhja_nolla && k.Rankpoints == 0) return 0;
      if (Pisteetkokonaislukuina) return Luku(t, static_cast<int>(k.Rankpoints));
      return Pilkulla(t, k.Rankpoints, "%.3f");
    case 23:
    case 24: {
      const int arvo = kentta == 23 ? k.Penalties_got : k.Penalties_done;
      if (tyyppi != TIETUETYYPPI_AIKA_JA_SAKOT || (tyhja_nolla && arvo == 0)) return 0;
      return Luku(t, arvo);
    }
    case 25: {
      // Nine bytes a class: the list of every combined class fits.
      std::vector<char> lista(static_cast<std::size_t>(9 * (Sarjojen_Maara() + 1) + 1));
      const int n = Kilpailijan_Yhdistelmasarjat(lista.data(), static_cast<std::int16_t>(kilpailija));
      // The list may be longer than a short column, so it is cut here: the full text goes to the
      // vector and at most SARAKEARVON_KOKO - 1 bytes to t.
      const int m = std::clamp(n, 0, SARAKEARVON_KOKO - 1);
      std::memcpy(t, lista.data(), static_cast<std::size_t>(m));
      t[m] = '\0';
      return m;
    }
    case 26:
      return Lue_Kilpailijan_Kommentti(t, kilpailija, PITKAN_SARAKEARVON_KOKO);
    case 27:
      if (tyhja_nolla && k.Parts == 0) return 0;
      return Luku(t, k.Parts);
    case 28: {
      if (tyyppi != 0) return 0;
      const int n = Kentta(t, k.Course, sizeof k.Course);
      // The competitor's own course goes first. The class track is used when that is empty, unless
      // the flag says the competitor has a course order of their own.
      if (n > 0 || (k.Flags & TILA_OMA_HAJONTA) || !Sarja_Kelpaa(k.ClassID)) return n;
      return Kentta(t, sarjat[k.ClassID].ClassTrack, sizeof sarjat[k.ClassID].ClassTrack);
    }
    case 29:
      return (k.Flags & TILA_OMA_HAJONTA) ? std::snprintf(t, TYON_KOKO, "Oma") : 0;
    case 30: {
      const int n = Kentta(t, k.Info, sizeof k.Info);
      if (html && n >= 2 && (std::strncmp(t, "YC", 2) == 0 || std::strncmp(t, "RC", 2) == 0)) {
        merkinta = true;
        // The colour has to be read before snprintf overwrites t. The span holds just the two
        // letters, never the rest of the field, so the result can pass as markup without escaping.
        const bool keltainen = t[0] == 'Y';
        return std::snprintf(t, TYON_KOKO, "<span class='%s'>%s</span>", keltainen ? "keltainen" : "punainen",
                             keltainen ? "YC" : "RC");
      }
      return n;
    }
    case 31:
      if (tyyppi != TIETUETYYPPI_YLEISURHEILU) return 0;
      if (Sarja_Ajan_Mukaan(sr)) return Aika(t, k.PersonBest, tarkkuus);
      return std::snprintf(t, TYON_KOKO, "%.2f", k.PersonBest / 100.0);
    case 32:
      if (tyhja_nolla && k.RaceDays == 0) return 0;
      return Luku(t, k.RaceDays);
    case 33:
      if (tyhja_nolla && k.Changes == 0) return 0;
      return Luku(t, k.Changes);
    case 97:
      return Luku(t, k.Bib);
    case 98:
      if (!Sarja_Kelpaa(k.ClassID)) return 0;
      return Kentta(t, sarjat[k.ClassID].Class, sizeof sarjat[k.ClassID].Class);
    case 99:
      return Kentta(t, k.Name, sizeof k.Name);
    case 100:
      return Luku(t, k.Legno);
    case 101:
      return Pura_Pakattu_Tunnus(t, k.Lisence, sizeof k.Lisence);
    case 102:
      return Kentta(t, k.Clubname, sizeof k.Clubname);
    case 103: {
      if (tyhja_nolla && k.Starttime == 0) return 0;
      const auto aika = static_cast<std::int32_t>(k.Starttime);
      // On a page the requested precision is used for an actual start time, and '=' for the
      // others; plain lists and calls without a precision take the full form below.
      if (html && tarkkuus != 0) return Aika(t, aika, (k.Flags & TILA_TODELLINEN_LAHTOAIKA) ? tarkkuus : '=');
      return Aika_Tekstiksi_Taysi(t, TYON_KOKO, aika, '@');
    }
    case 104:
      if (tyhja_nolla && k.Finishtime == 0) return 0;
      return Aika(t, static_cast<std::int32_t>(k.Finishtime), '@');
    case 105:
      return Tulos(t, kilpailija, k, sr, tarkkuus, tyhja_nolla, tulos);
    case 106:
    case 202:
      if (tyhja_nolla && k.Penalty == 0) return 0;
      return Aika(t, k.Penalty, tarkkuus);
    case 107:
      if (tyhja_nolla && k.TeamID == 0) return 0;
      return Luku(t, k.TeamID);
    case 108:
      return Luku(t, k.Drawslot);
    case 109:
      return Kilpailijan_Liput_Tekstina(&k, t);
    case 110:
      return Sija(t, kilpailija, k, sr, sija);
    case 111:
      if (tyhja_nolla && k.Points == 0) return 0;
      if (sr.LiputA & SARJA_A_KOKONAISLUVUT) return std::snprintf(t, TYON_KOKO, "%4d", static_cast<int>(k.Points));
      return Pilkulla(t, k.Points, "%.3f");
    case 112:
      // A finish before the start leaves the cell empty, as for a competitor who has started but
      // whose finish time is still 0.
      if (k.Finishtime < k.Starttime) return 0;
      return Aika(t, static_cast<std::int32_t>(k.Finishtime - k.Starttime), tarkkuus);
    case 113:
      return Pura_Pakattu_Tunnus(t, k.Tag, sizeof k.Tag);
    case 114:
      if (tyhja_nolla && k.Rounds == 0) return 0;
      return Luku(t, k.Rounds);
    case 116: {
      const bool tehty = (k.Flags & TILA_RASTITARKISTUS) != 0;
      if (tyhja_nolla && !tehty) return 0;
      return std::snprintf(t, TYON_KOKO, "%s", tehty ? "OK" : "Not OK");
    }
    case 117: {
      // An unset lane reads as none; the record is left as it is.
      const int kaista = k.Lane > 250 ? 0 : k.Lane;
      if (tyhja_nolla && kaista == 0) return 0;
      return Luku(t, kaista);
    }
    case 118:
      if (tyhja_nolla && k.Pair == 0) return 0;
      return Luku(t, k.Pair);

    // ---- Class fields ----
    case 47:
      return s->Sporttype_Family == LAJI_HYROX ? Luku(t, s->HyroxPhase) : 0;
    case 48: {
      // The leader remembered by this writer goes before the class record's, so the heading agrees
      // with the gaps printed under it.
      const std::int32_t johtaja = Johtajan_Tulos(c, sarja, *s);
      if (tyhja_nolla && johtaja == 0) return 0;
      return Aika(t, johtaja, tarkkuus);
    }
    case 49:
      return sarja == 0 ? std::snprintf(t, TYON_KOKO, "00") : Luku(t, s->Cluniqid);
    case 50:
      return std::snprintf(t, TYON_KOKO, "%04d-%02d-%02d", s->Racedate_Year, s->Racedate_Month, s->Racedate_Day);
    case 51:
      return std::snprintf(t, TYON_KOKO, "%d-%d", s->BestSeqFields_First, s->BestSeqFields_Second);
    case 52:
      return Luku(t, s->Precision);
    case 53:
      return Luku(t, s->Sector);
    case 54:
    case 55: {
      const int arvo = kentta == 54 ? s->PointGroup : s->RelayGroup;
      if (tyhja_nolla && arvo == 0) return 0;
      return Luku(t, arvo);
    }
    case 56:
      return Luku(t, s->Codex);
    case 57:
      return Luku(t, s->Heat);
    case 58:
      if (tyhja_nolla && s->SumClass == 0) return 0;
      return Luku(t, s->SumClass);
    case 59:
      if (tyyppi != TIETUETYYPPI_YLEISURHEILU) return 0;
      return std::snprintf(t, TYON_KOKO, "%d;%d;%d;%d;%d", s->Tuuli, s->Riman_Korkeus, s->Kierros, s->Kierroksia,
                           s->Finalisteja);
    case 60:
      return s->Teamsize == 0 ? std::snprintf(t, TYON_KOKO, " - ") : Luku(t, s->Teamsize);
    case 61: {
      if (tyyppi != TIETUETYYPPI_HIIHTO) return 0;
      // Values of Schema other than 1 to 5 keep this default. With Schema 2 and the numbers 3 and
      // 6 the text becomes "18:3:6".
      const char* kaavio = "30";
      switch (s->Schema) {
        case 1: kaavio = "24"; break;
        case 2: kaavio = "18"; break;
        case 3: kaavio = "16"; break;
        case 4: kaavio = "HS"; break;
        case 5: kaavio = "0"; break;
        default: break;
      }
      return std::snprintf(t, TYON_KOKO, "%s:%d:%d", kaavio, s->Jatkoon_Sijoilta, s->Jatkoon_Ajoilta);
    }
    case 65:
      return Luku(t, s->Seqno);
    case 66:
      return Kentta(t, s->Class, sizeof s->Class);
    case 67:
      return s->Legs == 0 ? std::snprintf(t, TYON_KOKO, " - ") : Luku(t, s->Legs);
    case 68:
      return Luku(t, s->Athletes);
    case 69:
      return Kentta(t, s->Classname, sizeof s->Classname);
    case 70: {
      // An unset first byte reads as a blank; the record is left as it is.
      char tapa[sizeof s->Technique];
      std::memcpy(tapa, s->Technique, sizeof tapa);
      if (static_cast<unsigned char>(tapa[0]) < 32) tapa[0] = ' ';
      return Kentta(t, tapa, 3);
    }
    case 71:
      return Sarjan_Matka_Tekstiksi(t, static_cast<std::int32_t>(s->Distance), 10, sarja, 0);
    case 72:
      if (html && tarkkuus != 0) return Aika(t, s->Firststart, tarkkuus);
      return Aika_Tekstiksi_Taysi(t, TYON_KOKO, s->Firststart, '@');
    case 73:
      return Luku(t, s->FirstBib);
    case 74:
      return Luku(t, s->Interval);
    case 75:
      return Luku(t, s->Parallel);
    case 76:
      return Pilkulla(t, s->Fee, "%.2f");
    case 77:
      return Pilkulla(t, s->LateFee, "%.2f");
    case 78:
      if (static_cast<unsigned char>(s->Startplace) < 32) {
        if (tyhja_nolla) return 0;
        t[0] = ' ';
      } else {
        t[0] = s->Startplace;
      }
      t[1] = '\0';
      return 1;
    case 79:
      return Sarjan_Liput_Tekstina(sarja, t);
    case 80:
      return Kentta(t, s->ClassTrack, sizeof s->ClassTrack);
    case 81:
      return tyyppi == TIETUETYYPPI_HIRVENHIIHTO ? Luku(t, s->Basepoints) : 0;
    case 82:
    case 83:
      if (tyyppi != TIETUETYYPPI_AIKA_JA_SAKOT) return 0;
      return Luku(t, kentta == 82 ? s->ClassPenaltyPoints : s->PenaltyBaseValue);
    case 84:
    case 85:
    case 88: {
      // The three fields share one path, so all are printed as times and follow the same rule for
      // an empty zero.
      const std::uint32_t arvo = kentta == 84 ? s->ClassFastetsTime : kentta == 85 ? s->ClassSlowestTime : s->CritTime;
      if (tyhja_nolla && arvo == 0) return 0;
      return Aika(t, static_cast<std::int32_t>(arvo), tarkkuus);
    }
    case 86:
    case 87:
    case 89:
    case 90:
    case 91:
    case 92: {
      const long long arvo = kentta == 86   ? s->Intermedpoints
                             : kentta == 87 ? s->ClassGroup
                             : kentta == 89 ? s->FirstLapLen
                             : kentta == 90 ? s->LapLength
                             : kentta == 91 ? s->LastLapLen
                                            : s->TotalLaps;
      if (tyhja_nolla && arvo == 0) return 0;
      return Luku(t, arvo);
    }
    case 93:
      return std::snprintf(t, TYON_KOKO, "%d.%03d", s->Sporttype_Family, s->Sporttype_Discipline);
    case 94:
      return Lue_Sarjan_Kommentti(t, sarja, PITKAN_SARAKEARVON_KOKO);
    case 95:
      return Luku(t, s->Legnumber);

    // ---- Computed columns ----
    case 200:
    case 203:
      // Field 203 shows the leader's own result and starts the memory for the class. Field 200 at
      // place 1 goes on to Ero_Tekstiksi, which remembers points and rounds but not the result.
      if (kentta == 203 && sija == 1) return Johtajan_Rivi(t, sarja, k, sr, tarkkuus, tyhja_nolla, c);
      if (Odottaa_Kameraa(k)) return std::snprintf(t, TYON_KOKO, "FF");
      // The gap text for a page holds non-breaking space entities, which a second escaping would
      // turn into visible characters.
      merkinta = html != 0;
      return Ero_Tekstiksi(sarja, kilpailija, Johtajan_Tulos(c, sarja, sr), k.Totaltime, t, html, sija, tarkkuus, &c);
    case 201:
      return Tulossarakkeen_Teksti(static_cast<std::int16_t>(kilpailija), t, SARAKE_KESKINOPEUS, tarkkuus);
    case 207:
      if (tyyppi != TIETUETYYPPI_AIKA_JA_SAKOT) return 0;
      // Penalties still to be done: 5 got and 3 done gives 2.
      return Luku(t, k.Penalties_got - k.Penalties_done);
    case 208:
    case 209:
    case 214:
    case 215:
    case 218: {
      const int sarake = kentta == 208   ? SARAKE_MARATON_BRUTTO
                         : kentta == 209 ? SARAKE_MARATON_NETTO
                         : kentta == 214 ? SARAKE_KILOMETRIAIKA
                         : kentta == 215 ? SARAKE_SAKOT_AIKANA
                                         : SARAKE_LOPPUNOPEUS;
      return Tulossarakkeen_Teksti(static_cast<std::int16_t>(kilpailija), t, sarake, tarkkuus);
    }
    case 226:
      if (html) {
        const int n = Kuva(t, kilpailija, k);
        if (n > 0) {
          merkinta = true;
          return n;
        }
      }
      return std::snprintf(t, TYON_KOKO, "Logo");
    case 229:
      // Laps left: 10 in total and 7 done gives 3. The cast keeps the subtraction signed, so more
      // rounds than laps gives a negative number and not a huge one.
      return Luku(t, static_cast<int>(s->TotalLaps) - k.Rounds);
    case 230:
      return Sukunimi(t, k);
    case 231:
      return Etunimi(t, k);
    case 235: {
      if (tyyppi != TIETUETYYPPI_AIKA_JA_SAKOT) return 0;
      // A class with legs takes the breakdown of the whole team, others that of the one
      // competitor; a negative answer counts as no value.
      const int n = s->Legs != 0 ? Joukkueen_Sakkoerittely(&k, t, MAALIMATKA) : Sakkoerittely(&k, t, MAALIMATKA, 1);
      return std::max(n, 0);
    }
    case 236:
      t[0] = ' ';
      t[1] = '\0';
      return 1;
    default:
      return 0;
  }
}

// Copies n bytes as they are, or escaped for a page, into at most koko - 1
// bytes; an entity that would not fit whole is left out.
int Kirjoita_Tulos(char* puskuri, int koko, const char* teksti, int n, bool html) {
  // Most values need no escaping: copied as they stand (for the page up to a
  // NUL, as the escaping would stop there).
  int tavallisia = 0;
  const auto Tavallinen = [](char c) { return c != '\0' && c != '&' && c != '<' && c != '>' && c != '"' && c != '\''; };
  while (tavallisia < n && (!html || Tavallinen(teksti[tavallisia]))) ++tavallisia;
  // Plain text ends here in every case, because the loop accepts each byte when html is off. What
  // goes on below is page text with at least one character to escape.
  if (tavallisia == n || teksti[tavallisia] == '\0') {
    const int pituus = std::min(tavallisia, koko - 1);
    std::memcpy(puskuri, teksti, static_cast<std::size_t>(pituus));
    puskuri[pituus] = '\0';
    return pituus;
  }
  std::string ulos(teksti, static_cast<std::size_t>(n));
  if (html) ulos = Html_Teksti(ulos.c_str());
  // The length is measured after escaping, as one character may have grown into an entity of
  // several bytes.
  std::size_t pituus = std::min(ulos.size(), static_cast<std::size_t>(koko - 1));
  if (html && pituus < ulos.size()) {
    // Looks for an entity split by the cut. With koko 10 the text "abcdef&lt;x" would be cut after
    // 9 bytes, between "t" and ";". The last '&' is at 6 and its ';' at 9, outside the cut, so the
    // text ends at 6 as "abcdef".
    const std::size_t et = ulos.rfind('&', pituus == 0 ? 0 : pituus - 1);
    if (et != std::string::npos && ulos.find(';', et) >= pituus) pituus = et;
  }
  std::memcpy(puskuri, ulos.data(), pituus);
  puskuri[pituus] = '\0';
  return static_cast<int>(pituus);
}

}  // namespace

// One memory per thread, used by callers that pass no context. It lives on between calls, so the
// leader of an earlier list stays in it until a place-1 row replaces it; a caller that needs a
// fresh start should pass a context of its own.
Muotoilukonteksti& Oletuskonteksti() {
  thread_local Muotoilukonteksti konteksti;
  return konteksti;
}

int Muotoile_Kentan_Arvo(int kentta, char* puskuri, int kilpailija, int sarja, char tarkkuus, int sija, int html,
                         int tyhja_nolla, int viiva, std::int32_t tulos, Muotoilukonteksti* konteksti) {
  // With neither a competitor nor a class there is nothing to read. The buffer is not touched on
  // this path, so the caller must go by the returned 0.
  if (kilpailija < 0 && sarja < 0) return 0;
  Muotoilukonteksti& c = konteksti != nullptr ? *konteksti : Oletuskonteksti();
  // These fields may return comments or picture markup, so for them the caller's buffer must have
  // PITKAN_SARAKEARVON_KOKO bytes. For the others SARAKEARVON_KOKO is enough.
  const bool pitka = kentta == 26 || kentta == 94 || (html && (kentta == 1 || kentta == 226));
  const int koko = pitka ? PITKAN_SARAKEARVON_KOKO : SARAKEARVON_KOKO;
  char tyo[TYON_KOKO + 1];
  tyo[0] = '\0';
  bool merkinta = false;
  int n = 0;
  if (kentta >= 1 && kentta <= 236)
    n = Kentan_Teksti(kentta, tyo, kilpailija, sarja, tarkkuus, sija, html, tyhja_nolla, tulos, c, merkinta);
  // snprintf returns the length it wanted, which can exceed what it stored. The clamp keeps later
  // reads inside tyo, which is one byte longer than TYON_KOKO for this reason.
  n = std::clamp(n, 0, TYON_KOKO);
  // A missing value and a lone "0" show as the column asks.
  if (n == 0 || (n == 1 && tyo[0] == '0')) {
    // A lone "0" becomes a dash or a blank and keeps length 1, while a missing value becomes a
    // dash or stays empty with length 0. A bib number of 0 is thus never printed as a digit.
    if (n == 1) {
      tyo[0] = viiva ? '-' : ' ';
    } else if (viiva) {
      tyo[0] = '-';
      n = 1;
    }
    merkinta = false;
  }
  return Kirjoita_Tulos(puskuri, koko, tyo, n, html != 0 && !merkinta);
}

// The form for plain text lists. Place 0 is passed on, so field 110 falls back on the record's
// flags and rank, and field 203 does not take the leader's branch; nothing is escaped.
int Muotoile_Kentan_Arvo(int kentta, char* puskuri, int kilpailija, int sarja, int tarkkuus, char merkki1,
                         char merkki2) {
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  return Muotoile_Kentan_Arvo(kentta, puskuri, kilpailija, sarja, static_cast<char>(tarkkuus), 0, 0, merkki1 == 'x',
                              merkki2 == 'x', k != nullptr ? k->Totaltime : 0);
}

// Writes the gap to the leader by the key the class is ranked by: events or rounds, points, or the
// result. When events or rounds are level, the second key is used. The buffer needs
// SARAKEARVON_KOKO bytes, and the returned length is what was really stored.
int Ero_Tekstiksi(int sarja, int kilpailija, std::int32_t johtaja, std::int32_t tulos, char* puskuri, int html,
                  int sija, char tarkkuus, Muotoilukonteksti* konteksti) {
  puskuri[0] = '\0';
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  if (k == nullptr || !Sarja_Kelpaa(sarja)) return 0;
  const Sarja& s = sarjat[sarja];
  if ((k->Flags & TILA_EI_LOPPUTULOSTA) || Ei_Tulosta(s)) return 0;
  Muotoilukonteksti& c = konteksti != nullptr ? *konteksti : Oletuskonteksti();
  // A gap row before any place-1 row of its class has no leader of its own.
  const bool oma_johtaja = c.sarja == sarja;
  // Has to come after oma_johtaja is read, because it sets c.sarja to this class. It stores
  // points, rounds and parts, so the gap of the place-1 row itself comes out as 0.
  if (sija == 1) Muista_Johtaja(c, sarja, *k);
  const char plussa = Plussamerkki();
  const char* vali = html ? "&nbsp;&nbsp;" : "";
  int avain = s.BestSeqFields_First;
  bool suurempi_parempi = (s.LiputA & SARJA_A_SUUREMPI_PAREMPI) != 0;

  if (avain == JARJESTYSKENTTA_OSAKILPAILUT || avain == JARJESTYSKENTTA_KIERROKSET) {
    const int oma = avain == JARJESTYSKENTTA_OSAKILPAILUT ? k->Parts : k->Rounds;
    int paras = oma;
    // Without a remembered leader paras stays equal to the competitor's own number. The gap is
    // then 0 and the second key decides.
    if (sija == 1 || oma_johtaja) paras = avain == JARJESTYSKENTTA_OSAKILPAILUT ? c.osat : c.kierrokset;
    // When more is better, a leader with 10 rounds and a competitor with 8 give 2, shown as the
    // sign, the number and the heading word, for example "+2 Vajaa".
    const int ero = suurempi_parempi ? paras - oma : oma - paras;
    if (ero != 0) {
      std::snprintf(c.otsikko, sizeof c.otsikko, "%s", Lue_Otsikko("VAJAA", "Vajaa"));
      return Rajattu(
          std::snprintf(puskuri, SARAKEARVON_KOKO, "%s%c%d %s", html ? "&nbsp;" : "", plussa, ero, c.otsikko));
    }
    // Level on the first key, so the second key takes over together with its own direction flag.
    avain = s.BestSeqFields_Second;
    suurempi_parempi = (s.LiputA & SARJA_A_LASKEVA_TASASIJOITUS) != 0;
  }

  if (avain == JARJESTYSKENTTA_PISTEET) {
    // When the memory holds another class, the shared johtajan_pisteet stands in for the leader's
    // points.
    const double paras = sija == 1 || oma_johtaja ? c.pisteet : johtajan_pisteet;
    const double ero = suurempi_parempi ? paras - k->Points : k->Points - paras;
    // A competitor level with the leader or ahead shows no gap. With 100.5 against 97.25 and more
    // being better the gap is 3.25, printed seven wide after the sign as "  3.250".
    if (ero <= 0) return 0;
    if (s.LiputA & SARJA_A_KOKONAISLUVUT)
      return Rajattu(
          std::snprintf(puskuri, SARAKEARVON_KOKO, "%s%c%d", html ? "&nbsp;" : "", plussa, static_cast<int>(ero)));
    return Rajattu(std::snprintf(puskuri, SARAKEARVON_KOKO, "%s%c%7.3f", html ? "&nbsp;" : "", plussa, ero));
  }

  const bool aikana = Sarja_Ajan_Mukaan(s);
  std::int32_t ero = 0;
  if (aikana) {
    // Without a leader's time the difference would be meaningless; the cell gets just the spacing,
    // which is empty in plain text.
    if (johtaja >= EI_AIKAA) return Rajattu(std::snprintf(puskuri, SARAKEARVON_KOKO, "%s", vali));
    // Both times are cut before they are subtracted, so the gap agrees with the times printed on
    // the page. If the cut drops fractions of a second, 65.1 and 60.9 are shown as 65 and 60, and
    // the gap is 5 where the raw difference would give 4.
    ero = Katkaise_Tarkkuuteen(tulos, tarkkuus) - Katkaise_Tarkkuuteen(johtaja, tarkkuus);
  } else {
    // Results not ranked by time are hundredths. With larger being better, a leader at 812 and a
    // competitor at 790 give 22, printed as "+0.22".
    ero = suurempi_parempi ? johtaja - tulos : tulos - johtaja;
  }
  // A gap is printed from place 2 on. The leader, a row without a place and a result equal to the
  // leader's get the spacing alone.
  if (ero > 0 && sija >= 2) {
    if (!aikana) return Rajattu(std::snprintf(puskuri, SARAKEARVON_KOKO, "%c%.2f", plussa, ero / 100.0));
    char aika[32];
    Aika_Tekstiksi_Kaksoispistein(aika, ero, tarkkuus);
    // vali, the sign and the time, cut to the room as a format would.
    std::string teksti = vali;
    teksti += plussa;
    teksti += aika;
    const std::size_t n = std::min(teksti.size(), static_cast<std::size_t>(SARAKEARVON_KOKO - 1));
    std::memcpy(puskuri, teksti.data(), n);
    puskuri[n] = '\0';
    return static_cast<int>(n);
  }
  return Rajattu(std::snprintf(puskuri, SARAKEARVON_KOKO, "%s", vali));
}

// Writes the image markup of a nation's flag and returns its length; 0 when the path or the code
// is empty or the format is unknown. The buffer needs PITKAN_SARAKEARVON_KOKO bytes.
int Kirjoita_Lippukuva(char* puskuri, const char* maa) {
  char polku[300];
  // The setting ends at its NUL; what follows it is not part of the path.
  const int polun_pituus =
      Kentta(polku, flags_path, static_cast<int>(strnlen(flags_path, sizeof flags_path)));
  if (polun_pituus == 0) return 0;
  char koodi[16];
  if (Kentta(koodi, maa, 8) == 0) return 0;
  // The table of endings has three entries, so a larger setting would read past its end.
  if (flagsformat > 2) return 0;
  // The code stands in two attribute values: quotes in it must not end them.
  const std::string nimi = Html_Teksti(koodi);
  // Path, code and ending are joined with nothing between them, so the path setting has to end in
  // its own separator.
  const int n = std::snprintf(puskuri, PITKAN_SARAKEARVON_KOKO, "<img src='%s%s%s alt='%s' class='lippu'>", polku,
                              nimi.c_str(), LIPPUJEN_PAATTEET[flagsformat], nimi.c_str());
  return std::clamp(n, 0, PITKAN_SARAKEARVON_KOKO - 1);
}

// Finds the competitor's logo markup in the logo file by the field that logolink names. Returns
// the length of the markup, -1 when the file cannot be opened or no line fits, and -2 when there
// is no key to search with. The file is opened and read anew on each call.
int Hae_Logo(char* puskuri, int kilpailija) {
  puskuri[0] = '\0';
  std::FILE* tiedosto = std::fopen(logo_file, "r");
  if (tiedosto == nullptr) return -1;
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  char avain[80] = {};
  int pituus = -1;
  if (k != nullptr) {
    switch (logolink) {
      case 1: pituus = Kentta(avain, k->Nation, sizeof k->Nation); break;
      case 12: pituus = Kentta(avain, k->Fiscode, sizeof k->Fiscode); break;
      case 30: pituus = Kentta(avain, k->Info, sizeof k->Info); break;
      case 99: pituus = Kentta(avain, k->Name, sizeof k->Name); break;
      case 101: pituus = Pura_Pakattu_Tunnus(avain, k->Lisence, sizeof k->Lisence); break;
      case 102: pituus = Kentta(avain, k->Clubname, sizeof k->Clubname); break;
      default: break;
    }
  }
  if (k != nullptr && logolink == 102 && k->TeamID != 0 && pituus > 0) {
    // A team's number 1-14 after its club name keys the club's logo.
    int i = pituus;
    while (i > 0 && avain[i - 1] >= '0' && avain[i - 1] <= '9') --i;
    int j = i;
    while (j > 0 && avain[j - 1] == ' ') --j;
    // At most two digits after a blank count as a team number: "Club 2" is searched as "Club".
    // "Club 15" is above 14 and "Club2" has no blank, so both keep their full text.
    const int numero = i < pituus && pituus - i <= 2 ? std::atoi(avain + i) : 0;
    if (j < i && j > 0 && numero >= 1 && numero <= 14) {
      pituus = j;
      avain[pituus] = '\0';
    }
  }
  // An unknown logolink leaves the length at -1 and an empty field gives 0; the file is already
  // open and must be closed on this way out too.
  if (pituus <= 0) {
    std::fclose(tiedosto);
    return -2;
  }
  char rivi[LOGORIVIN_PITUUS + 2];
  // A line longer than the buffer arrives in pieces, and each piece is then handled as a line of
  // its own.
  while (std::fgets(rivi, sizeof rivi, tiedosto) != nullptr) {
    const int rivin_pituus = static_cast<int>(std::strlen(rivi));
    if (rivin_pituus < 8) continue;
    // The key of a line runs up to its first semicolon; a line where a control byte or the end
    // comes first is skipped.
    int loppu = 0;
    while (loppu < rivin_pituus && rivi[loppu] != ';' && static_cast<unsigned char>(rivi[loppu]) >= 32) ++loppu;
    if (loppu < pituus || rivi[loppu] != ';') continue;
    bool sama = true;
    // Both sides go through Isoksi, so upper and lower case count as the same letter.
    for (int i = 0; i < pituus && sama; ++i) sama = Isoksi(rivi[i]) == Isoksi(avain[i]);
    if (!sama) continue;
    // The markup starts at the first '<' after the semicolon, and text between the two is ignored.
    // It ends at the first control byte, such as the line break, and trailing blanks are dropped.
    const char* alku = std::strchr(rivi + loppu + 1, '<');
    if (alku == nullptr) continue;
    int n = 0;
    while (alku[n] != '\0' && static_cast<unsigned char>(alku[n]) >= 32) ++n;
    while (n > 0 && alku[n - 1] == ' ') --n;
    // Copied without a length check, so the caller's buffer must have room for the longest line
    // that rivi can hold.
    std::memcpy(puskuri, alku, static_cast<std::size_t>(n));
    puskuri[n] = '\0';
    std::fclose(tiedosto);
    return n;
  }
  std::fclose(tiedosto);
  return -1;
}
