/*
 * Builds the fixed-width text lines of the result lists, with the kind number choosing the
 * headings, the row layout and how many lines a competitor takes. Tulosta_Kilpailijan_Tulosrivi
 * renews the headings when the page is full, then lets Muodosta_Tuloslistan_Rivi blank the
 * caller's line buffer and fill it, once for each variant, and writes each line out.
 * Muodosta_Tuloslistan_Rivi gathers the record, class, place and precision into one Rivin_Tiedot
 * that the row functions read. These put their texts at fixed columns, and a later text covers an
 * earlier one, so the order of the calls is part of the layout. Headings and rows are separate
 * functions that have to agree on the columns.
 */
#include "results/tulosrivit.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "classes/kommentit.h"
#include "competitors/seurat.h"
#include "racedata/asetukset.h"
#include "racedata/yhteiset.h"
#include "racedata/listaasetukset.h"
#include "platform/prompt.h"
#include "racedata/rivimallit.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/matkat.h"
#include "racedata/otsikot.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sijoitus.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostus.h"
#include "results/listatekstit.h"
#include "results/sivuotsikot.h"
#include "results/tulossarakkeet.h"
#include "results/tulostesarakkeet.h"
#include "splits/etappilistat.h"
#include "splits/sakot.h"
#include "splits/valiaikapisteet.h"
#include "splits/yleisurheilurivit.h"
#include "sports/hirvenhiihto.h"

// Shown by the ratio line of kind 30. It has to be set before that line is written, otherwise the
// line shows 0.000.
double laskennan_suhdeluku = 0.0;

namespace {

// Texts of one column; the column texts and labels fit in 128 bytes.
constexpr int TEKSTIN_KOKO = 128;
// Club names are shortened for columns narrower than the field.
constexpr int SEURAN_KENTTA = 36;
// The name and club of the point accumulation line are cut to this.
constexpr int NIMI_JA_SEURA = 42;



// Writes the first n columns; a line with nothing visible is an empty line.
void Kirjoita(int tuloste, const char* rivi, int n = LISTARIVIN_LEVEYS) {
  if (Pituus_Ilman_Loppuvalit(rivi, n) == 0)
    Tulosta_Tyhja_Rivi(tuloste);
  else
    Tulosta_Listarivi(tuloste, rivi, n);
}


// The text so that its last character is at column `loppu`; a text too long
// for the room loses its beginning.
void Sijoita_Loppuun(char* rivi, int loppu, const char* teksti, int n) {
  if (n <= 0) return;
  // A text of 7 characters ending at column 52 starts at 46.
  int alku = loppu + 1 - n;
  if (alku < 0) {
    // The start is negative here, so subtracting it moves the text pointer forward. Five
    // characters ending at column 2 would start at -2: two are dropped and the last three fill
    // columns 0 to 2.
    teksti -= alku;
    n += alku;
    alku = 0;
  }
  Sijoita_Listariville(rivi, alku, teksti, n);
}

// A fixed-width field of the record without its blanks, at most `leveys`
// characters of it.
void Sijoita_Kentta(char* rivi, int sarake, const char* kentta, int koko, int leveys) {
  char teksti[TEKSTIN_KOKO];
  // Leaves room for the terminator in the local buffer, whatever the size of the record field.
  koko = std::min(koko, TEKSTIN_KOKO - 1);
  const int n = Kentta_Tekstiksi(teksti, kentta, koko);
  Sijoita_Listariville(rivi, sarake, teksti, std::min(n, leveys));
}


// The heading of the selectable result column `Sarake_<n>` (1 to 6) ending at the column.
void Sarakeotsikko_Loppuun(char* rivi, int loppu, int n) {
  char teksti[TEKSTIN_KOKO];
  // The columns are numbered from 1 in the settings but from 0 in the array. The clamp keeps the
  // length usable for placing the text.
  const int pituus = std::clamp(Tulossarakkeen_Otsikko(teksti, Sarake[n - 1]), 0, TEKSTIN_KOKO - 1);
  Sijoita_Loppuun(rivi, loppu, teksti, pituus);
}

// A text from Lue_Otsikko lies in a shared label buffer, so it has to be used before the next
// label is read. Kinds not listed get an empty title.
const char* Sivun_Otsikko(int laji) {
  switch (laji) {
    case 21: case 22: case 23: case 26: case 27: case 37: case 38: case 39: case 40:
      return Lue_Otsikko("TUOT", "T U L O K S E T");
    case 24:
      return Lue_Otsikko("VAJAT", "Väliajat");
    case 25:
      return Lue_Otsikko("Kierrokset", "Kierrokset");
    case 28: case 29:
      return Lue_Otsikko("HHOT", "Hirvenhiihto/juoksu");
    case 30:
      return Lue_Otsikko("PISKE", "Pistekertymä");
    case 31:
      return Lue_Otsikko("TARKI", "Tarkistukset");
    case 32:
      return Lue_Otsikko("MIOT", "Oma malli");
    case 33:
      return Lue_Otsikko("OSOT", ".. Vaihtotilanne ..");
    case 35:
      return Lue_Otsikko("Ranki", "Ranking");
    case 36:
      return Lue_Otsikko("PISTETILA", "PISTETILANNE");
    default:
      return "";
  }
}

// Builds the heading line of the kind; a kind with two lines writes its
// first one here. False for a kind without headings.
bool Otsikkorivi(int tuloste, char* rivi, int laji) {
  switch (laji) {
    case 21: case 37:
      Listarivin_Otsikko(rivi, 0, "Sija", "Sija");
      Listarivin_Otsikko(rivi, 5, "Nimi", "Nimi");
      Listarivin_Otsikko(rivi, 30, "Seura", "Seura");
      // The headings end at 52, 65 and 78, the same columns where Tulosrivi ends its values; a
      // change in one needs the same change in the other.
      Sarakeotsikko_Loppuun(rivi, 52, 1);
      Sarakeotsikko_Loppuun(rivi, 65, 2);
      Sarakeotsikko_Loppuun(rivi, 78, 3);
      return true;
    case 22:
      Listarivin_Otsikko(rivi, 0, "Sija", "Sija");
      Listarivin_Otsikko(rivi, 5, "Nro", "Nro");
      Listarivin_Otsikko(rivi, 10, "Nimi", "Nimi");
      Sarakeotsikko_Loppuun(rivi, 52, 1);
      Sarakeotsikko_Loppuun(rivi, 65, 2);
      Sarakeotsikko_Loppuun(rivi, 78, 3);
      Kirjoita(tuloste, rivi);
      // The first line is already out, and without blanking, its texts would show between those of
      // the second line. The second line stays in the buffer for the caller to write.
      Tyhjenna_Listarivi(rivi);
      Listarivin_Otsikko(rivi, 10, "Seura", "Seura");
      Sarakeotsikko_Loppuun(rivi, 52, 4);
      Sarakeotsikko_Loppuun(rivi, 65, 5);
      Sarakeotsikko_Loppuun(rivi, 78, 6);
      return true;
    case 23:
      Listarivin_Otsikko(rivi, 0, "Sija", "Sija");
      Listarivin_Otsikko(rivi, 5, "Nimi", "Nimi");
      Listarivin_Otsikko(rivi, 30, "Seura", "Seura");
      Sarakeotsikko_Loppuun(rivi, 65, 2);
      Sarakeotsikko_Loppuun(rivi, 77, 3);
      return true;
    case 24:
      Listarivin_Otsikko(rivi, 0, "Sija", "Sija");
      Listarivin_Otsikko(rivi, 6, "Nro", "Nro");
      Listarivin_Otsikko(rivi, 10, "Nimi", "Nimi");
      Listarivin_Otsikko(rivi, 34, "Seura", "Seura");
      Listarivin_Otsikko_Loppuun(rivi, 68, "VAIKA", "Väliaika");
      Sarakeotsikko_Loppuun(rivi, 78, 3);
      return true;
    case 25:
      Listarivin_Otsikko(rivi, 0, "Sarja", "Sarja");
      Listarivin_Otsikko(rivi, 7, "Nro", "Nro");
      Listarivin_Otsikko(rivi, 13, "Nimi", "Nimi");
      Listarivin_Otsikko(rivi, 40, "Seura", "Seura");
      Listarivin_Otsikko_Loppuun(rivi, 77, "Aika", "Aika");
      return true;
    case 26: case 27: case 38:
      Listarivin_Otsikko(rivi, 0, "Sija", "Sija");
      Listarivin_Otsikko(rivi, 5, "Joukkue", "Joukkue");
      Listarivin_Otsikko_Loppuun(rivi, 38, "VAIKA", "Väliaika");
      Listarivin_Otsikko(rivi, 40, "Osuustulos", "Osuustulos ");
      Listarivin_Otsikko_Loppuun(rivi, 72, "OAIKA", "Osuusaika");
      Listarivin_Otsikko(rivi, 74, "Sija", "Sija");
      return true;
    case 28:
      Sijoita_Listariville(rivi, 0, "Sija Nimi                      Nro Piiri    Aika    Arviointi      Ammunta  Yht.");
      return true;
    case 29:
      Sijoita_Listariville(rivi, 0, "Sija   Nro Nimi                       Piiri Arviot       Aika  Ammunta  Pisteet ");
      Kirjoita(tuloste, rivi);
      Tyhjenna_Listarivi(rivi);
      Listarivin_Otsikko(rivi, 11, "Seura", "Seura");
      Listarivin_Otsikko(rivi, 39, "Rasti", "Rasti");
      return true;
    case 30: {
      Listarivin_Otsikko(rivi, 0, "Sarja", "Sarja");
      Listarivin_Otsikko(rivi, 6, "LISE", "Lisenssi");
      Listarivin_Otsikko(rivi, 15, "Nimi", "Nimi");
      const char* seura = Lue_Otsikko("Seura", "Seura");
      // Rows of this kind join name and club into one text, so the club has no column of its own.
      // The heading moves with its own length: five letters put it at column 21. It is placed at
      // once, before the next label is read.
      Sijoita_Listariville(rivi, 16 + static_cast<int>(std::strlen(seura)), seura);
      Listarivin_Otsikko_Loppuun(rivi, 65, "Tulos", "Tulos");
      Listarivin_Otsikko_Loppuun(rivi, 77, "PISTE", "Pisteet");
      return true;
    }
    case 31:
      Listarivin_Otsikko(rivi, 1, "LISE", "Lisenssi");
      Listarivin_Otsikko(rivi, 10, "Sarja", "Sarja");
      Listarivin_Otsikko(rivi, 18, "Nimi", "Nimi");
      Listarivin_Otsikko(rivi, 44, "Seura", "Seura");
      Listarivin_Otsikko(rivi, 70, "Tark", "Tark.");
      return true;
    case 32:
      Muodosta_Vapaa_Otsikkorivi(rivi, LISTARIVIN_LEVEYS);
      return true;
    case 33:
      Listarivin_Otsikko(rivi, 5, "Seura", "Seura");
      Listarivin_Otsikko_Loppuun(rivi, 35, "Tulos", "Tulos");
      Listarivin_Otsikko(rivi, 37, "Sarja", "Sarja");
      Listarivin_Otsikko(rivi, 43, "Nimi", "Nimi");
      Listarivin_Otsikko_Loppuun(rivi, 73, "Tulos", "Tulos");
      Listarivin_Otsikko(rivi, 75, "Sija", "Sija");
      return true;
    case 35:
      Sijoita_Listariville(rivi, 0, "Sija");
      Sijoita_Listariville(rivi, 5, "Nimi");
      Sijoita_Listariville(rivi, 30, "Seura");
      Sijoita_Listariville(rivi, 54, "Rankipisteet");
      Sijoita_Listariville(rivi, 69, "Lisenssi");
      return true;
    case 36:
      Listarivin_Otsikko(rivi, 2, "Sarja", "Sarja");
      Listarivin_Otsikko(rivi, 7, "Nro", "Nro");
      Listarivin_Otsikko(rivi, 12, "Nimi", "Nimi");
      Listarivin_Otsikko(rivi, 38, "PISTE", "Pisteet");
      Listarivin_Otsikko(rivi, 50, "Tulos", "Tulos");
      return true;
    case 39: case 40: case 60:
      // Nothing is placed for these kinds, so the caller writes an empty line. The true return
      // keeps it from reporting a missing heading.
      return true;
    default:
      return false;
  }
}

// ---- Competitor lines ---------------------------------------------------------------

struct Rivin_Tiedot {
  // Both references point into the shared record and class tables; the struct is built anew for
  // each line and not kept.
  const Kilpailija& k;
  const Sarja& s;
  int sarja;
  int karsina;
  // Its meaning follows the kind: a split time in Valiaikarivi, a leg time in Joukkuerivi, a plain
  // whole number in Pisterivi.
  std::int32_t tulos;
  // A negative place is also a signal: Osuusrivi and Pisterivi then show just the name.
  int sija;
  char tarkkuus;
};

int Aika(char* teksti, std::int32_t aika, char tarkkuus) {
  // The clamp makes the length fit for placing and for adding to a column, even if the conversion
  // reports a negative or too large one.
  return std::clamp(Aika_Tekstiksi(teksti, TEKSTIN_KOKO, aika, tarkkuus), 0, TEKSTIN_KOKO - 1);
}
void Aika_Kohtaan(char* rivi, int sarake, std::int32_t aika, char tarkkuus) {
  char teksti[TEKSTIN_KOKO];
  Sijoita_Listariville(rivi, sarake, teksti, Aika(teksti, aika, tarkkuus));
}
void Aika_Loppuun(char* rivi, int loppu, std::int32_t aika, char tarkkuus) {
  char teksti[TEKSTIN_KOKO];
  Sijoita_Loppuun(rivi, loppu, teksti, Aika(teksti, aika, tarkkuus));
}

// A formatted text at the column; its length.
template <typename... Arvot>
int Muotoile(char* rivi, int sarake, const char* muoto, Arvot... arvot) {
  char teksti[TEKSTIN_KOKO];
  // A formatted text longer than the buffer is cut to 127 characters, and the returned length
  // follows the cut, so that callers can go on from the right column.
  const int n = std::clamp(std::snprintf(teksti, sizeof teksti, muoto, arvot...), 0, TEKSTIN_KOKO - 1);
  Sijoita_Listariville(rivi, sarake, teksti, n);
  return n;
}
template <typename... Arvot>
void Muotoile_Loppuun(char* rivi, int loppu, const char* muoto, Arvot... arvot) {
  char teksti[TEKSTIN_KOKO];
  const int n = std::clamp(std::snprintf(teksti, sizeof teksti, muoto, arvot...), 0, TEKSTIN_KOKO - 1);
  Sijoita_Loppuun(rivi, loppu, teksti, n);
}

bool Ei_Lopputulosta(const Kilpailija& k) { return (k.Flags & TILA_EI_LOPPUTULOSTA) != 0; }
bool Kuntoilusarja(const Sarja& s) { return s.Sporttype_Family == LAJI_KUNTOILU; }
bool Sakkoluokka(const Sarja& s) { return s.Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT; }

// The text of the selectable result column `Sarake_<n>` (1 to 6) of the
// competitor; its length.
int Tulossarake(char* teksti, int n, const Rivin_Tiedot& t) {
  return std::clamp(Tulossarakkeen_Teksti(static_cast<std::int16_t>(t.karsina), teksti, Sarake[n - 1], t.tarkkuus),
                    0, TEKSTIN_KOKO - 1);
}
void Tulossarake_Loppuun(char* rivi, int loppu, int n, const Rivin_Tiedot& t) {
  char teksti[TEKSTIN_KOKO] = "";
  Sijoita_Loppuun(rivi, loppu, teksti, Tulossarake(teksti, n, t));
}

// The club in the club column's width, shortened word by word first when
// the column is narrower than the field.
void Seura_Kohtaan(char* rivi, int sarake, const Kilpailija& k) {
  // A setting outside 0 to 36 is brought into that range. At 36 the field is shown as it is, with
  // no shortening.
  const int leveys = std::clamp<int>(Seuranimipituus, 0, SEURAN_KENTTA);
  if (leveys >= SEURAN_KENTTA) {
    Sijoita_Kentta(rivi, sarake, k.Clubname, sizeof k.Clubname, leveys);
    return;
  }
  char lyhyt[SEURAN_KENTTA + 1];
  const int n = std::clamp(Lyhenna_Seuran_Nimi(k.Clubname, SEURAN_KENTTA, lyhyt), 0, SEURAN_KENTTA);
  // The shortened name may still be wider than the column, so the rest is cut off here.
  Sijoita_Listariville(rivi, sarake, lyhyt, std::min(n, leveys));
}

void Tulosrivi(char* rivi, const Rivin_Tiedot& t) {
  // Fitness classes show no places at all, not even for a competitor who has one.
  if (Kuntoilusarja(t.s))
    Sijoita_Listariville(rivi, 0, "(-)");
  else if (t.sija < 1)
    Sijoita_Listariville(rivi, 0, " -- ");
  else
    Muotoile(rivi, 0, "%3d.", t.sija);
  Sijoita_Kentta(rivi, 5, t.k.Name, sizeof t.k.Name, 32);
  Seura_Kohtaan(rivi, 30, t.k);
  char teksti[TEKSTIN_KOKO] = "";
  const int pituus = Tulossarake(teksti, 1, t);
  // A first column cuts the club short so that nothing of it shows past it.
  if (pituus > 0) std::memset(rivi + 53, ' ', LISTARIVIN_LEVEYS - 53);
  // When the first column is empty, the club is not cut and may run from 30 to 65, where the
  // second column then covers its end.
  Sijoita_Loppuun(rivi, 52, teksti, pituus);
  Tulossarake_Loppuun(rivi, 65, 2, t);
  Tulossarake_Loppuun(rivi, 78, 3, t);
}

void Kaksirivinen(char* rivi, const Rivin_Tiedot& t, int muunnelma) {
  // Variant 2 is the lower line: the club under the name and columns 4 to 6 under 1 to 3, ending
  // at the same places so that the two lines stack.
  if (muunnelma == 2) {
    Sijoita_Kentta(rivi, 10, t.k.Clubname, sizeof t.k.Clubname, SEURAN_KENTTA);
    Tulossarake_Loppuun(rivi, 52, 4, t);
    Tulossarake_Loppuun(rivi, 65, 5, t);
    Tulossarake_Loppuun(rivi, 78, 6, t);
    return;
  }
  // Place and bib with their blanks take exactly ten characters in both numbered forms, so the
  // name at column 10 follows directly: place 3 and bib 41 give three columns, a dot, four columns
  // and two blanks. In a fitness class the bib is left out.
  if (Kuntoilusarja(t.s))
    Sijoita_Listariville(rivi, 0, "(-)");
  else if (t.sija < 1)
    Muotoile(rivi, 0, " -- %4d  ", t.k.Bib);
  else
    Muotoile(rivi, 0, "%3d.%4d  ", t.sija, t.k.Bib);
  Sijoita_Kentta(rivi, 10, t.k.Name, sizeof t.k.Name, sizeof t.k.Name);
  Tulossarake_Loppuun(rivi, 52, 1, t);
  Tulossarake_Loppuun(rivi, 65, 2, t);
  Tulossarake_Loppuun(rivi, 78, 3, t);
}

void Valiaikarivi(char* rivi, const Rivin_Tiedot& t) {
  Muotoile(rivi, 0, "%3d.  %3d", t.sija, t.k.Bib);
  Sijoita_Kentta(rivi, 10, t.k.Name, sizeof t.k.Name, sizeof t.k.Name);
  Sijoita_Kentta(rivi, 34, t.k.Clubname, sizeof t.k.Clubname, sizeof t.k.Clubname);
  Aika_Loppuun(rivi, 68, t.tulos, t.tarkkuus);
  char teksti[TEKSTIN_KOKO] = "";
  // The third selectable column gives way to the penalty details, counted up to the last shooting
  // place before the distance of this split list. The gap is then not shown, even when there are
  // no details to print.
  if (Sarake[2] == SARAKE_SAKKOERITTELY && Sakkoluokka(t.s)) {
    const int n = Sakkoerittely(&t.k, teksti, Viimeinen_Ampumapaikka(t.s, valiaikalistan_matka), 1);
    if (n > 0) Sijoita_Loppuun(rivi, 78, teksti, std::min(n, TEKSTIN_KOKO - 1));
    return;
  }
  // Computed in 64 bits, since the difference of two 32-bit values may not fit in 32. A time of
  // 754000 against 750000 shows a gap of 4000; the one with the comparison time itself gets no
  // gap.
  const long long ero = static_cast<long long>(t.tulos) - valiaikalistan_vertailuaika;
  if (ero < 1) return;
  const int n = Aika_Tekstiksi_Tiivis(Rajaa_Aikaan(ero), teksti, t.tarkkuus);
  Sijoita_Loppuun(rivi, 78, teksti, std::clamp(n, 0, TEKSTIN_KOKO - 1));
}

void Kierrosrivi(char* rivi, const Rivin_Tiedot& t) {
  Sijoita_Kentta(rivi, 0, t.s.Class, sizeof t.s.Class, sizeof t.s.Class);
  Muotoile(rivi, 8, "%3d", t.sija);
  Sijoita_Kentta(rivi, 13, t.k.Name, sizeof t.k.Name, sizeof t.k.Name);
  Sijoita_Kentta(rivi, 40, t.k.Clubname, sizeof t.k.Clubname, sizeof t.k.Clubname);
  // Without a time the column is left blank instead of showing zero.
  if (t.tulos >= 1) Aika_Loppuun(rivi, 77, t.tulos, t.tarkkuus);
}

// "(%2d.)" of the position, or "( - )"; its length.
int Sija_Kohtaan(char* rivi, int sarake, int sija, bool sijaton) {
  if (sijaton) {
    Sijoita_Listariville(rivi, sarake, "( - )");
    return 5;
  }
  // The text takes five characters up to place 99 and six from 100 on, as does not the form
  // without a place, so callers add the returned length instead of a fixed width.
  return Muotoile(rivi, sarake, "(%2d.)", sija);
}

void Joukkuerivi(char* rivi, const Rivin_Tiedot& t) {
  Muotoile(rivi, 5, "%4d", t.k.Bib);
  Sijoita_Kentta(rivi, 10, t.k.Name, sizeof t.k.Name, sizeof t.k.Name);
  // The leg time cuts the name.
  std::memset(rivi + 32, ' ', LISTARIVIN_LEVEYS - 32);
  Aika_Kohtaan(rivi, 32, t.tulos, t.tarkkuus);
  int sarake = 44;
  // From here on each text starts where the one before ended. With a place below 100 the total
  // time comes to column 50, that is 44 + 5 + 1.
  sarake += Sija_Kohtaan(rivi, sarake, t.sija, Ei_Lopputulosta(t.k) || t.tulos < 1) + 1;
  char teksti[TEKSTIN_KOKO];
  int n = Aika(teksti, t.k.Totaltime, t.tarkkuus);
  Sijoita_Listariville(rivi, sarake, teksti, n);
  sarake += n + 2;
  // The place in the row data belongs to the leg, so the place by total time is worked out
  // separately. It is replaced by a dash when the competitor has no final result or no total.
  sarake += Sija_Kohtaan(rivi, sarake, Laske_Kilpailijan_Sija(t.karsina), Ei_Lopputulosta(t.k) || t.k.Totaltime <= 0);
  if (!Sakkoluokka(t.s)) return;
  n = Sakkoerittely(&t.k, teksti, MAALIMATKA, 1);
  if (n > 0) Sijoita_Listariville(rivi, sarake + 1, teksti, std::min(n, TEKSTIN_KOKO - 1));
}

// The position and the penalties of the relay team after the total time at 50.
void Kokonaistulos_Ja_Sakot(char* rivi, const Rivin_Tiedot& t) {
  char teksti[TEKSTIN_KOKO];
  int n = Aika(teksti, t.k.Totaltime, t.tarkkuus);
  Sijoita_Listariville(rivi, 50, teksti, n);
  // With a total of 8 characters the place comes to column 60, and after its 5 characters the
  // penalties start at 66.
  int sarake = 50 + n + 2;
  sarake += Sija_Kohtaan(rivi, sarake, t.sija, Ei_Lopputulosta(t.k) || t.k.Totaltime <= 0);
  n = Joukkueen_Sakkoerittely(&t.k, teksti, MAALIMATKA);
  if (n > 0) Sijoita_Listariville(rivi, sarake + 1, teksti, std::min(n, TEKSTIN_KOKO - 1));
}

void Sarja_Numero_Nimi(char* rivi, const Rivin_Tiedot& t) {
  Sijoita_Kentta(rivi, 2, t.s.Class, sizeof t.s.Class, sizeof t.s.Class);
  Muotoile(rivi, 9, "%3d", t.k.Bib);
  // The name may reach column 39, and the callers then put their own value at 38 over its end.
  // They have to place it after this call.
  Sijoita_Kentta(rivi, 14, t.k.Name, sizeof t.k.Name, 26);
}

void Osuusrivi(char* rivi, const Rivin_Tiedot& t) {
  // Crew classes and rows with a negative place show a bare name, indented to column 7, with no
  // number, time or place.
  if (Sarjan_Tyyppi(t.s) == SARJATYYPPI_MIEHISTO || t.sija < 0) {
    Sijoita_Kentta(rivi, 7, t.k.Name, sizeof t.k.Name, 32);
    return;
  }
  Sarja_Numero_Nimi(rivi, t);
  Aika_Kohtaan(rivi, 38, t.tulos, t.tarkkuus);
  Kokonaistulos_Ja_Sakot(rivi, t);
}

void Pistetilannerivi(char* rivi, const Rivin_Tiedot& t) {
  Sarja_Numero_Nimi(rivi, t);
  // The whole-number form cuts the decimals and does not round: 12.75 shows as 12, in the other
  // form as 12.75.
  if (Pisteetkokonaislukuina)
    Muotoile(rivi, 38, "%4d", static_cast<int>(t.k.Rankpoints));
  else
    Muotoile(rivi, 38, "%6.2f", static_cast<double>(t.k.Rankpoints));
  Kokonaistulos_Ja_Sakot(rivi, t);
}

void Pisterivi(char* rivi, const Rivin_Tiedot& t) {
  // A negative place marks a row that holds just a name; nothing else is filled in.
  if (t.sija < 0) {
    Sijoita_Kentta(rivi, 7, t.k.Name, sizeof t.k.Name, 32);
    return;
  }
  Sarja_Numero_Nimi(rivi, t);
  Muotoile(rivi, 38, "%4d", static_cast<int>(t.tulos));
  Muotoile(rivi, 50, "%4d", static_cast<int>(t.k.Points));
  // Here it is the points that earn a place: with 0 points the dash is shown even when there is a
  // final result.
  Sija_Kohtaan(rivi, 62, t.sija, Ei_Lopputulosta(t.k) || t.k.Points <= 0);
}

// ---- Moose skiing ---------------------------------------------------------------------

// One estimate set of a competitor: station, the two estimates, the points.
struct Arviot {
  int rasti;
  int arvio1;
  int arvio2;
  int pisteet;
};
Arviot Arviojoukko(const Kilpailija& k, int joukko) {
  // Set 0 comes from the first fields; any other number gives the second set.
  if (joukko == 0) return {k.FirControl, k.FirEstimate1, k.FirEstimate2, k.FirEstPoints};
  return {k.SecControl, k.SecEstimate1, k.SecEstimate2, k.SecEstPoints};
}

// "%3d(%d/%d)": the set's points and both estimates' errors against the
// station's correct distances.
void Arvioiden_Virheet(char* rivi, int sarake, const Rivin_Tiedot& t, int joukko) {
  const Arviot a = Arviojoukko(t.k, joukko);
  // A set with no points shows dashes for the errors, without looking up the correct distances.
  if (a.pisteet == 0) {
    Muotoile(rivi, sarake, "%3d( - / - )", a.pisteet);
    return;
  }
  // The error is estimate minus correct distance, so a negative one means too short an estimate.
  // Estimates 95 and 83 against 100 and 80 with 90 points give 90(-5/3).
  Muotoile(rivi, sarake, "%3d(%d/%d)", a.pisteet, a.arvio1 - Oikea_Ensimmainen_Arvio(a.rasti, t.sarja, joukko),
           a.arvio2 - Oikea_Toinen_Arvio(a.rasti, t.sarja, joukko));
}

// "%3d(" time points, the result in whole seconds without blanks, ")".
void Aikapisteet(char* rivi, int sarake, const Rivin_Tiedot& t) {
  char aika[TEKSTIN_KOKO];
  Aika(aika, t.k.Totaltime, '=');
  char ilman_valeja[TEKSTIN_KOKO];
  int n = 0;
  // Leaving characters out can never make the text longer, so a buffer of the same size is enough.
  for (const char* c = aika; *c != '\0'; ++c)
    if (*c != ' ') ilman_valeja[n++] = *c;
  ilman_valeja[n] = '\0';
  Muotoile(rivi, sarake, "%3d(%s)", static_cast<int>(t.k.Timepoints), ilman_valeja);
}

void Hirvenhiihtorivi(char* rivi, const Rivin_Tiedot& t) {
  Muotoile(rivi, 0, "%3d.", t.sija);
  Sijoita_Kentta(rivi, 5, t.k.Name, sizeof t.k.Name, 25);
  Muotoile(rivi, 30, "%3d", t.k.Bib);
  Sijoita_Kentta(rivi, 35, t.k.Nation, sizeof t.k.Nation, sizeof t.k.Nation);
  // This discipline shows both estimate sets and no time. The others have the time points with the
  // time in the first place and one estimate set after them.
  if (t.s.Sporttype_Discipline == ALALAJI_HIRVIKAVELY) {
    Arvioiden_Virheet(rivi, 40, t, 0);
    Arvioiden_Virheet(rivi, 52, t, 1);
  } else {
    Aikapisteet(rivi, 40, t);
    Arvioiden_Virheet(rivi, 52, t, 0);
  }
  // The points come first and the count in brackets: 15 gives 90(15).
  Muotoile(rivi, 67, "%3d(%d)", t.k.FirShooting * 6, t.k.FirShooting);
  Muotoile(rivi, 76, "%4d", static_cast<int>(t.k.Points));
}

void Hirvenhiihdon_Rivit(char* rivi, const Rivin_Tiedot& t, int muunnelma) {
  const int alalaji = t.s.Sporttype_Discipline;
  // Variant 0 is the summary line of the competitor; variants 1 and 2 are the lines of the two
  // estimate sets below it.
  if (muunnelma == 0) {
    Muotoile(rivi, 0, "%4d. %4d", t.sija, t.k.Bib);
    Sijoita_Kentta(rivi, 11, t.k.Name, sizeof t.k.Name, 28);
    Sijoita_Kentta(rivi, 38, t.k.Nation, sizeof t.k.Nation, sizeof t.k.Nation);
    Muotoile(rivi, 44, "%6d  ", t.k.FirEstPoints + t.k.SecEstPoints);
    if (alalaji != ALALAJI_HIRVIKAVELY) Muotoile(rivi, 52, "%9.2f", static_cast<double>(t.k.Timepoints));
    // The first shooting counts six times and the second once: 15 and 10 give 15 x 6 + 10 = 100.
    Muotoile(rivi, 63, "%7d %8d", t.k.SecShooting + t.k.FirShooting * 6, static_cast<int>(t.k.Points));
    return;
  }
  // Variant 1 takes set 0 and variant 2 set 1.
  const Arviot a = Arviojoukko(t.k, muunnelma - 1);
  if (muunnelma == 1) Sijoita_Kentta(rivi, 11, t.k.Clubname, sizeof t.k.Clubname, 28);
  Muotoile(rivi, 38, "%3d%5d%4d", a.rasti, a.arvio1, a.arvio2);
  if (muunnelma == 1) {
    if (alalaji != ALALAJI_HIRVIKAVELY) Aika_Loppuun(rivi, 60, t.k.Totaltime, t.tarkkuus);
    Muotoile(rivi, 62, "%8d", t.k.FirShooting);
  } else if (alalaji == ALALAJI_TUPLAHIRVENHIIHTO) {
    // The second shooting is shown for the double event alone; in the other discipline that has a
    // third line, that line holds just the estimates.
    Muotoile(rivi, 62, "%8d", t.k.SecShooting);
  }
}

// ---- Point accumulation -----------------------------------------------------------------

void Pistekertymarivi(char* rivi, const Rivin_Tiedot& t, int muunnelma) {
  // Variant 0 does not describe the competitor: it shows the time the points are based on and the
  // ratio it is multiplied by.
  if (muunnelma == 0) {
    Sijoita_Listariville(rivi, 0, "***");
    Sijoita_Listariville(rivi, 7, "Laskennan suhdeluvut");
    Aika_Loppuun(rivi, 65, t.tulos, t.tarkkuus);
    Sijoita_Listariville(rivi, 67, "*");
    Muotoile_Loppuun(rivi, 78, "%7.3f", laskennan_suhdeluku);
    return;
  }
  Sijoita_Kentta(rivi, 0, t.s.Class, sizeof t.s.Class, sizeof t.s.Class);
  if (t.k.Flags & TILA_MERKITTY) Sijoita_Listariville(rivi, 7, ">");
  char teksti[TEKSTIN_KOKO];
  const int n = std::clamp(Pura_Pakattu_Tunnus(teksti, t.k.Lisence, sizeof t.k.Lisence), 0, TEKSTIN_KOKO - 1);
  Sijoita_Listariville(rivi, 8, teksti, std::min(n, 8));
  // Name and club as one text with a ';' between them even when the name
  // fills its field; any other run of blanks becomes one ';' too.
  char nimi_ja_seura[sizeof t.k.Name + 2 + sizeof t.k.Clubname + 1];
  // The buffer holds both full fields, the two blanks and the terminator. Two blanks match the 2
  // given to the replacement below, so even a club right after a full-length name is separated.
  int pituus = Kentta_Tekstiksi(nimi_ja_seura, t.k.Name, sizeof t.k.Name);
  nimi_ja_seura[pituus++] = ' ';
  nimi_ja_seura[pituus++] = ' ';
  pituus += Kentta_Tekstiksi(nimi_ja_seura + pituus, t.k.Clubname, sizeof t.k.Clubname);
  nimi_ja_seura[pituus] = '\0';
  pituus = Korvaa_Valit_Erottimella(nimi_ja_seura, 2, ';', " \t");
  // At most 42 characters from column 15 end at 56, which leaves room for the time that ends at
  // 65.
  Sijoita_Listariville(rivi, 15, nimi_ja_seura, std::min(pituus, NIMI_JA_SEURA));
  Aika_Loppuun(rivi, 65, t.tulos, t.tarkkuus);
  // The value is stored in thousandths: 98760 shows as 98.76.
  Muotoile_Loppuun(rivi, 77, "%6.2f", t.k.Statresult / 1000.0);
}

// The free line of the own layout "Vapaa_rivi".
void Vapaa_Rivi(char* rivi, const Rivin_Tiedot& t) {
  Rivimalli malli{};
  // The layout is read again for each line. When there is none, the line stays blank, as the
  // caller cleared it.
  if (Lue_Rivimalli("Vapaa_rivi", ini_polku, &malli) < 1) return;
  char vapaa[VAPAAN_RIVIN_KOKO];
  const int n = Muodosta_Vapaa_Rivi(vapaa, t.karsina, t.k.Bib, static_cast<std::int32_t>(t.k.Starttime), &malli,
                                    t.sija);
  Sijoita_Listariville(rivi, 0, vapaa, std::clamp(n, 0, VAPAAN_RIVIN_KOKO - 1));
}

// The list's class, or the competitor's own when the list gives none.
int Rivin_Sarja(int sarja, const Kilpailija& k) {
  // The class of the list goes before the competitor's own. If neither can be used the answer is
  // 0, and the callers index the class table with it as it is.
  if (sarja >= 1 && Sarja_Kelpaa(sarja)) return sarja;
  return k.ClassID >= 1 && Sarja_Kelpaa(k.ClassID) ? k.ClassID : 0;
}

}  // namespace

bool Tuloslistan_Sarakeotsikot(int tuloste, char* rivi, std::uint8_t laji) {
  // Kind 60 gets no page title. The title is handed over before any column heading is read, as
  // both may come from the shared label buffer.
  if (laji != 60) Tulosta_Sivun_Otsikko(tuloste, laji, Sivun_Otsikko(laji));
  Tyhjenna_Listarivi(rivi);
  // The message does not stop the print: the line is still blank, so an empty line takes the place
  // of the headings.
  if (!Otsikkorivi(tuloste, rivi, laji)) MessageBox(paaikkuna, "Sivunotsikko", "Puuttuu", MB_OK);
  Kirjoita(tuloste, rivi);
  if (!HTMLKehys) Tulosta_Tyhja_Rivi(tuloste);
  // Leaves the buffer blank for the row that follows; the headings were built in the same buffer.
  Tyhjenna_Listarivi(rivi);
  return false;
}

char Sarjan_Tulostustarkkuus(const Sarja& s) {
  // A class with its own precision uses it, and 0 means the general precision of the finish.
  return s.Precision != 0 ? static_cast<char>(s.Precision) : Maali_Tulostustarkkuus;
}

int Muodosta_Tuloslistan_Rivi(std::int16_t sarja, std::int16_t kilpailija, char* rivi, std::uint32_t tulos,
                              std::int16_t sija, std::uint8_t laji, int muunnelma) {
  Tyhjenna_Listarivi(rivi);
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  // The line is already cleared, so a missing record or a kind outside 20 to 38 gives a blank line
  // and length 0. Kinds 39 and 40 have their own builders, called from
  // Tulosta_Kilpailijan_Tulosrivi.
  if (k == nullptr || laji < 20 || laji > 38) return 0;
  const int luokka = Rivin_Sarja(sarja, *k);
  const Sarja& s = sarjat[luokka];
  const char tarkkuus = Sarjan_Tulostustarkkuus(s);
  // The result comes in unsigned and is turned back to signed here, so that tests such as "below
  // 1" also work for a negative value.
  const Rivin_Tiedot t{*k, s, luokka, kilpailija, static_cast<std::int32_t>(tulos), sija, tarkkuus};
  switch (laji) {
    case 20: case 32: Vapaa_Rivi(rivi, t); break;
    case 21: case 23: Tulosrivi(rivi, t); break;
    case 22: Kaksirivinen(rivi, t, muunnelma); break;
    case 24: Valiaikarivi(rivi, t); break;
    case 25: Kierrosrivi(rivi, t); break;
    case 26: Joukkuerivi(rivi, t); break;
    case 27: Osuusrivi(rivi, t); break;
    case 28: Hirvenhiihtorivi(rivi, t); break;
    case 29: Hirvenhiihdon_Rivit(rivi, t, muunnelma); break;
    case 30: Pistekertymarivi(rivi, t, muunnelma); break;
    case 36: Pistetilannerivi(rivi, t); break;
    case 38: Pisterivi(rivi, t); break;
    default: break;
  }
  // Done after all the texts are in place, so that a control character in a name or club cannot
  // break the line, and before the length is measured.
  Korvaa_Ohjausmerkit(rivi, LISTARIVIN_LEVEYS);
  return Pituus_Ilman_Loppuvalit(rivi, LISTARIVIN_LEVEYS);
}

int Tulosta_Kilpailijan_Tulosrivi(int tuloste, char* rivi, std::uint8_t laji, std::int16_t sarja,
                                  std::int16_t kilpailija, std::uint32_t tulos, std::uint16_t sija) {
  // Applies to the print sink alone: with Sivu 60 new headings come when the line counter has
  // passed 58. The headings use the same buffer, so this has to precede the building of the row.
  if (tuloste == TULOSTIN && tulostusrivi > Sivu - 2) Tuloslistan_Sarakeotsikot(tuloste, rivi, laji);
  Tyhjenna_Listarivi(rivi);
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  if (k == nullptr) {
    Tulosta_Tyhja_Rivi(tuloste);
    return 1;
  }
  // A negative place passed through the unsigned parameter becomes negative again: 65535 is -1.
  // Kind 30 depends on this to tell the ratio line from a competitor's line.
  const auto etumerkillinen = static_cast<std::int16_t>(sija);
  // Each call clears and refills the same buffer, so a line has to be written before the next
  // variant is built.
  auto muodosta = [&](int muunnelma) {
    Muodosta_Tuloslistan_Rivi(sarja, kilpailija, rivi, tulos, etumerkillinen, laji, muunnelma);
  };
  auto kirjoita = [&] { Kirjoita(tuloste, rivi); };
  int pituus = LISTARIVIN_LEVEYS;
  switch (laji) {
    case 20: case 21: case 23: case 24: case 25: case 26: case 27: case 32: case 36: case 38:
      muodosta(1);
      break;
    case 22:
      muodosta(1);
      kirjoita();
      // The last line of a kind with several is left in the buffer and written by the common call
      // at the end.
      muodosta(2);
      break;
    case 28:
      muodosta(0);
      break;
    case 29: {
      muodosta(0);
      kirjoita();
      muodosta(1);
      // The class is chosen the same way as when the row is built, so the number of lines agrees
      // with their content. A third line is written just for the two disciplines that have a
      // second estimate set.
      const int alalaji = sarjat[Rivin_Sarja(sarja, *k)].Sporttype_Discipline;
      if (alalaji == ALALAJI_TUPLAHIRVENHIIHTO || alalaji == ALALAJI_HIRVIKAVELY) {
        kirjoita();
        muodosta(2);
      }
      break;
    }
    case 30: case 35:
      if (etumerkillinen < 0) {
        muodosta(0);
        kirjoita();
        // After the ratio line the cleared buffer goes to the common write, which makes an empty
        // line of it.
        Tyhjenna_Listarivi(rivi);
      } else {
        muodosta(1);
      }
      break;
    case 39:
      // These two kinds have builders that tell how many columns they filled; the clamp keeps the
      // write within the line buffer.
      pituus = std::clamp(Tee_Yleisurheilun_Tulosrivi(sarja, kilpailija, tuloste, rivi, sija), 0, LISTARIVIN_LEVEYS);
      break;
    case 40:
      pituus = std::clamp(Tee_Tulosrivi_Puolipisteilla(sarja, kilpailija, rivi, sija), 0, LISTARIVIN_LEVEYS);
      break;
    default:
      break;
  }
  Kirjoita(tuloste, rivi, pituus);
  // The return value counts the competitor, not the lines: it is 1 also when two or three lines
  // were written.
  return 1;
}
