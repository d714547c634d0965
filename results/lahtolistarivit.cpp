/*
 * Lays out start-list lines of many kinds in a fixed-width character buffer and sends them to the
 * printer or a file. A kind number picks the page title, the column headings and the competitor
 * columns, so the heading and row switches must keep their columns in step. Each line starts from
 * a blanked buffer, the fields are placed by column, and a later field overwrites an earlier one
 * where they overlap. The line writer checks the page room first and prints the title and headings
 * of a new page before the row. Kinds with two lines send the first from inside the switch and
 * leave the second in the buffer for the caller.
 */
#include "results/lahtolistarivit.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "classes/kommentit.h"
#include "competitors/seurat.h"
#include "platform/prompt.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/listaasetukset.h"
#include "racedata/matkat.h"
#include "racedata/otsikot.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/rivimallit.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostus.h"
#include "racedata/yhteiset.h"
#include "results/listatekstit.h"
#include "results/sivuotsikot.h"
#include "results/tulostesarakkeet.h"

namespace {

constexpr int TEKSTIN_KOKO = 128;
// Size that a caller's buffer for an extra column text must have; the text writer bounds itself by
// it.
constexpr int LISATEKSTIN_KOKO = 32;
// The club column of the start lists; longer names are shortened first.
constexpr int SEURAN_LEVEYS = 20;
// Characters of the club field that are read, and the width of the club column where there is room
// for the full name.
constexpr int SEURAN_KENTTA = 36;


// A buffer with nothing but blanks goes out as an empty line, which is how a row without any
// content still takes its line.
void Kirjoita(int tuloste, const char* rivi) {
  if (Pituus_Ilman_Loppuvalit(rivi, LISTARIVIN_LEVEYS) == 0)
    Tulosta_Tyhja_Rivi(tuloste);
  else
    Tulosta_Listarivi(tuloste, rivi, LISTARIVIN_LEVEYS);
}

// Only a text that fits whole into the line: repeated gate headings stop at
// the line's end instead of leaving a cut one there.
bool Sijoita_Jos_Mahtuu(char* rivi, int sarake, const char* teksti) {
  // With a 150-column line, "Portti 8" at column 144 would end at 152 and is refused, while
  // "Portti 7" at 124 fits.
  if (sarake + static_cast<int>(std::strlen(teksti)) > LISTARIVIN_LEVEYS) return false;
  Sijoita_Listariville(rivi, sarake, teksti);
  return true;
}

// The buffer starts empty and its last byte is set after the call, so the text is terminated
// whatever the selector gives.
void Lisaotsikko(char* rivi, int sarake, int valitsin) {
  char teksti[TEKSTIN_KOKO] = "";
  Lahtolistan_Lisasarakkeen_Otsikko(valitsin, teksti);
  teksti[TEKSTIN_KOKO - 1] = '\0';
  Sijoita_Listariville(rivi, sarake, teksti);
}

// A field of the record without its blanks, at most `leveys` characters.
void Kentta(char* rivi, int sarake, const char* kentta, int koko, int leveys) {
  char teksti[TEKSTIN_KOKO];
  // One byte is left for the terminator, and the length is clamped at zero before it is used as a
  // count.
  const int n = Kentta_Tekstiksi(teksti, kentta, std::min(koko, TEKSTIN_KOKO - 1));
  Sijoita_Listariville(rivi, sarake, teksti, std::clamp(n, 0, leveys));
}

// snprintf returns the length the full text would have had, so it is clamped to what the buffer
// really holds before the text is placed.
template <typename... Arvot>
void Muotoile(char* rivi, int sarake, const char* muoto, Arvot... arvot) {
  char teksti[TEKSTIN_KOKO];
  const int n = std::clamp(std::snprintf(teksti, sizeof teksti, muoto, arvot...), 0, TEKSTIN_KOKO - 1);
  Sijoita_Listariville(rivi, sarake, teksti, n);
}

// Writes the time into a buffer that must hold TEKSTIN_KOKO characters. The returned length is
// kept between 0 and 127, so callers can use it as a count directly.
int Aika(char* teksti, std::int32_t aika, char tarkkuus) {
  return std::clamp(Aika_Tekstiksi(teksti, TEKSTIN_KOKO, aika, tarkkuus), 0, TEKSTIN_KOKO - 1);
}
// The time from the column, at most `leveys` characters.
void Aika_Kohtaan(char* rivi, int sarake, std::int32_t aika, int leveys = TEKSTIN_KOKO) {
  char teksti[TEKSTIN_KOKO];
  Sijoita_Listariville(rivi, sarake, teksti, std::min(Aika(teksti, aika, '='), leveys));
}
// Right-aligned counterpart of Aika_Kohtaan: the column given is where the text ends, so times of
// different lengths line up at their last character.
void Aika_Loppuun(char* rivi, int loppu, std::int32_t aika, char tarkkuus) {
  char teksti[TEKSTIN_KOKO];
  Aika(teksti, aika, tarkkuus);
  Sijoita_Listariville_Loppuun(rivi, loppu, teksti);
}

// The last argument tells whether this is the first or second extra column. It matters only for
// selector 0, where it chooses between the two tag fields.
void Lisasarake(char* rivi, int sarake, const Kilpailija& k, int valitsin, int kumpi) {
  char teksti[LISATEKSTIN_KOKO];
  const int n = Lahtolistan_Lisasarakkeen_Teksti(k, valitsin, teksti, kumpi);
  Sijoita_Listariville(rivi, sarake, teksti, std::clamp(n, 0, LISATEKSTIN_KOKO - 1));
}

// The columns blanked: a column placed over the end of a long name starts
// clean, so no letters of the name are left beside a short text.
void Tyhjenna_Sarake(char* rivi, int sarake, int leveys) {
  // Both ends are limited to the line, so a column that starts before it or runs past it touches
  // only what lies inside.
  for (int i = std::max(sarake, 0); i < std::min(sarake + leveys, LISTARIVIN_LEVEYS); ++i) rivi[i] = ' ';
}

// The club as a column of its own `leveys` columns.
void Seura(char* rivi, int sarake, const Kilpailija& k, int leveys) {
  Tyhjenna_Sarake(rivi, sarake, leveys);
  Kentta(rivi, sarake, k.Clubname, sizeof k.Clubname, leveys);
}

// The club in 20 columns; a longer name is shortened word by word first.
void Seura_Lyhyena(char* rivi, int sarake, const Kilpailija& k) {
  Tyhjenna_Sarake(rivi, sarake, SEURAN_LEVEYS);
  char teksti[TEKSTIN_KOKO];
  // The length without blanks decides: a name of 20 characters is placed as it is, one of 21 goes
  // through the shortening.
  const int n = Kentta_Tekstiksi(teksti, k.Clubname, SEURAN_KENTTA);
  if (n <= SEURAN_LEVEYS) {
    Sijoita_Listariville(rivi, sarake, teksti, std::max(n, 0));
    return;
  }
  char lyhyt[SEURAN_KENTTA + 1];
  // The shortened name may still be too long for the column, so the placement below cuts it at 20
  // characters.
  const int m = std::clamp(Lyhenna_Seuran_Nimi(k.Clubname, SEURAN_KENTTA, lyhyt), 0, SEURAN_KENTTA);
  Sijoita_Listariville(rivi, sarake, lyhyt, std::min(m, SEURAN_LEVEYS));
}

void Luokan_Koodi(char* rivi, int sarake, const Kilpailija& k, int leveys) {
  // The class is checked before it indexes sarjat; a record without a valid class leaves the
  // column blank.
  if (!Sarja_Kelpaa(k.ClassID)) return;
  Kentta(rivi, sarake, sarjat[k.ClassID].Class, sizeof sarjat[k.ClassID].Class, leveys);
}

// The tag field unpacked and moved left; its length (at most 10).
int Tunniste(char* teksti, const unsigned char* kentta) {
  // Unpacking can give two characters for each of the 10 packed bytes, plus the terminator.
  char purettu[2 * 10 + 1];
  Pura_Pakattu_Tunnus(purettu, kentta, 10);
  const char* alku = purettu;
  while (*alku == ' ') ++alku;
  // Leading blanks are skipped before the cut, so they do not use up any of the 10 characters.
  const int n = static_cast<int>(std::min<std::size_t>(std::strlen(alku), 10));
  std::memcpy(teksti, alku, static_cast<std::size_t>(n));
  teksti[n] = '\0';
  return n;
}
// The field is read as 10 packed bytes, so both tag fields of the record can be given here.
void Tunniste_Kohtaan(char* rivi, int sarake, const unsigned char* kentta) {
  char teksti[LISATEKSTIN_KOKO];
  Sijoita_Listariville(rivi, sarake, teksti, Tunniste(teksti, kentta));
}

// The free line of the own layout "Vapaa_rivi"; false when it has no column.
bool Vapaa_Rivi(char* rivi, int kilpailija, int bib, std::int32_t aika) {
  Rivimalli malli{};
  // The layout is read again for every line, so nothing about it is kept between calls. A result
  // below 1 makes the caller write no line at all.
  if (Lue_Rivimalli("Vapaa_rivi", ini_polku, &malli) < 1) return false;
  char vapaa[VAPAAN_RIVIN_KOKO];
  const int n = Muodosta_Vapaa_Rivi(vapaa, kilpailija, bib, aika, &malli, 0);
  Sijoita_Listariville(rivi, 0, vapaa, std::clamp(n, 0, VAPAAN_RIVIN_KOKO - 1));
  return true;
}

// Kinds without a case of their own share the start-list title. The text is handed on at once by
// the caller, because the label buffer is shared between lookups.
const char* Sivun_Otsikko(int laji) {
  switch (laji) {
    case 4: return Lue_Otsikko("ILOT", "Ilmoittautuneet");
    case 5: return Lue_Otsikko("MAOT", "MAKSUYHTEENVETO");
    case 9: return Lue_Otsikko("SEOT", "S E U R A L I S T A");
    case 20: return Lue_Otsikko("MIOT", "Oma malli");
    default: return Lue_Otsikko("LAOT", "L Ä H T Ö L I S T A");
  }
}

// The upper limit for the gate heading loops; in practice they end earlier, at the first heading
// that no longer fits the line.
int Portteja() { return std::min<int>(Karsinat, 250); }

// The heading line of the kind; a kind with two lines writes its first one
// here. False for a kind without headings.
bool Otsikkorivi(int tuloste, char* rivi, int laji) {
  char teksti[TEKSTIN_KOKO];
  switch (laji) {
    case 0: case 1: case 37:
      Listarivin_Otsikko(rivi, 3, "LAHTO", "Lähtö");
      Lisaotsikko(rivi, 10, Startlistcol1);
      Lisaotsikko(rivi, 20, Startlistcol2);
      Listarivin_Otsikko(rivi, 30, "Nro", "Nro");
      Listarivin_Otsikko(rivi, 36, "Nimi", "Nimi");
      Listarivin_Otsikko(rivi, 60, "Seura", "Seura");
      return true;
    case 2: case 10: case 11:
      Listarivin_Otsikko(rivi, 0, "Sarja", "Sarja");
      Listarivin_Otsikko(rivi, 7, "Nro", "Nro");
      Listarivin_Otsikko(rivi, 13, "Nimi", "Nimi");
      Listarivin_Otsikko(rivi, 40, "Seura", "Seura");
      Listarivin_Otsikko_Loppuun(rivi, 77, "LAIKA", "Lähtöaika");
      return true;
    case 3:
      Listarivin_Otsikko(rivi, 3, "LAHTO", "Lähtö");
      Listarivin_Otsikko(rivi, 10, "Rata", "Rata");
      Listarivin_Otsikko(rivi, 20, "Sarja", "Sarja");
      Listarivin_Otsikko(rivi, 30, "Nro", "Nro");
      Listarivin_Otsikko(rivi, 36, "Nimi", "Nimi");
      Listarivin_Otsikko(rivi, 60, "Seura", "Seura");
      return true;
    case 4:
      Listarivin_Otsikko(rivi, 1, "Seura", "Seura");
      Listarivin_Otsikko(rivi, 30, "Nro", "Nro");
      Listarivin_Otsikko(rivi, 36, "Sarja", "Sarja");
      Listarivin_Otsikko(rivi, 44, "Nimi", "Nimi");
      Listarivin_Otsikko(rivi, 71, "LISE", "Lisenssi");
      return true;
    case 5:
      Sijoita_Listariville(rivi, 1, "Seura");
      Listarivin_Otsikko_Loppuun(rivi, 39, "KPL", "Kpl");
      Listarivin_Otsikko_Loppuun(rivi, 52, "PERUS", "Perusmaksut");
      Listarivin_Otsikko_Loppuun(rivi, 62, "Jilmak", "J-lisät");
      Listarivin_Otsikko_Loppuun(rivi, 74, "YHTE", "Yhteensä");
      return true;
    case 7:
      // Gate columns are 20 wide: gate 1 is headed at column 4, gate 3 at column 44. The second
      // heading line below starts each gate at its column's left edge, 0 and 40 for the same
      // gates.
      for (int g = 1; g <= Portteja(); ++g) {
        std::snprintf(teksti, sizeof teksti, "Portti %d", g);
        if (!Sijoita_Jos_Mahtuu(rivi, 4 + 20 * (g - 1), teksti)) break;
      }
      // The first of the two heading lines is sent here, and the buffer must be blanked before the
      // second is built in it. The caller sends the second.
      Kirjoita(tuloste, rivi);
      Tyhjenna_Listarivi(rivi);
      for (int g = 1; g <= Portteja(); ++g)
        if (!Sijoita_Jos_Mahtuu(rivi, 20 * (g - 1), "Nro. Lähtöaika")) break;
      return true;
    case 8: {
      Listarivin_Otsikko(rivi, 1, "Nro", "Nro");
      Listarivin_Otsikko(rivi, 5, "Nimi", "Nimi");
      Listarivin_Otsikko(rivi, 31, "Aika", "Aika");
      // Copied: the label buffer is shared with every other lookup.
      char nimi[TEKSTIN_KOKO - 16];
      std::snprintf(nimi, sizeof nimi, "%s", Lue_Otsikko("Jono", "Jono"));
      for (int g = 1; g <= Portteja(); ++g) {
        std::snprintf(teksti, sizeof teksti, "%s %d", nimi, g);
        // Queue columns are 8 wide, so queue 1 is headed at column 41 and queue 3 at 57.
        if (!Sijoita_Jos_Mahtuu(rivi, 41 + 8 * (g - 1), teksti)) break;
      }
      return true;
    }
    case 9:
      Listarivin_Otsikko(rivi, 0, "Seura", "Seura");
      Lisaotsikko(rivi, 12, Startlistcol1);
      Lisaotsikko(rivi, 22, Startlistcol2);
      Listarivin_Otsikko(rivi, 36, "Nro", "Nro");
      Listarivin_Otsikko(rivi, 40, "Nimi", "Nimi");
      Listarivin_Otsikko_Loppuun(rivi, 77, "LAIKA", "Lähtöaika");
      return true;
    case 13:
      Listarivin_Otsikko(rivi, 0, "Pari", "Pari");
      Sijoita_Listariville(rivi, 5, "R");
      Listarivin_Otsikko(rivi, 8, "Nro", "Nro");
      Listarivin_Otsikko(rivi, 12, "Tunn1", "Tunn1");
      Listarivin_Otsikko(rivi, 21, "Tunn2", "Tunn2");
      Listarivin_Otsikko(rivi, 31, "Nimi", "Nimi");
      Listarivin_Otsikko(rivi, 52, "Seura", "Seura");
      return true;
    case 14:
      Listarivin_Otsikko(rivi, 0, "Pari", "Pari");
      Sijoita_Listariville(rivi, 5, "R");
      Listarivin_Otsikko(rivi, 8, "Nro", "Nro");
      Listarivin_Otsikko(rivi, 12, "Tunn1", "Tunn1");
      Listarivin_Otsikko(rivi, 24, "Nimi", "Nimi");
      Kirjoita(tuloste, rivi);
      Tyhjenna_Listarivi(rivi);
      Listarivin_Otsikko(rivi, 0, "Sarja", "Sarja");
      Listarivin_Otsikko(rivi, 12, "Tunn2", "Tunn2");
      Listarivin_Otsikko(rivi, 24, "Seura", "Seura");
      return true;
    case 15:
      // Kind 15 has no heading over the time column, though its rows place a time there when
      // built.
      Lisaotsikko(rivi, 10, Startlistcol1);
      Lisaotsikko(rivi, 20, Startlistcol2);
      Listarivin_Otsikko(rivi, 30, "Sij.", "Nro");
      Listarivin_Otsikko(rivi, 36, "Nimi", "Nimi");
      Listarivin_Otsikko(rivi, 60, "Seura", "Seura");
      return true;
    case 20:
      // The own layout supplies its headings from its own column definitions, so no fixed columns
      // are set here.
      Muodosta_Vapaa_Otsikkorivi(rivi, LISTARIVIN_LEVEYS);
      return true;
    default:
      return false;
  }
}

// Builds the competitor line(s) of the kind; a kind with two lines writes
// its first one here. False when nothing is to be written (an own layout
// without columns).
bool Kilpailijan_Rivi(int tuloste, char* rivi, int laji, int karsina, const Kilpailija& k, std::int32_t aika,
                      int bib) {
  // Order matters within each case: the name is placed at its full field length and may run into
  // the next column, which is blanked and written after it. Moving the club above the name would
  // let a long name cover the club.
  switch (laji) {
    case 1: case 15:
      Aika_Kohtaan(rivi, 0, aika);
      Lisasarake(rivi, 10, k, Startlistcol1, 1);
      Lisasarake(rivi, 20, k, Startlistcol2, 2);
      // The two kinds differ only here: kind 15 shows the position with a full stop, kind 1 the
      // bib.
      if (laji == 15)
        Muotoile(rivi, 30, " %2d.", k.Rank);
      else
        Muotoile(rivi, 30, " %3d", bib);
      Kentta(rivi, 36, k.Name, sizeof k.Name, sizeof k.Name);
      Seura_Lyhyena(rivi, 60, k);
      break;
    case 2:
      Luokan_Koodi(rivi, 0, k, 8);
      Muotoile(rivi, 9, " %3d", bib);
      Kentta(rivi, 15, k.Name, sizeof k.Name, sizeof k.Name);
      Seura(rivi, 40, k, SEURAN_KENTTA);
      // The time comes after the club because the club's 36 columns from 40 reach column 75, where
      // a time ending at 77 already lies. A time below 1 leaves the place as it is.
      if (aika >= 1) Aika_Loppuun(rivi, 77, aika, '=');
      break;
    case 3:
      Aika_Kohtaan(rivi, 0, aika);
      // The lane of the record stands under the heading "Rata".
      Muotoile(rivi, 10, " %d ", k.Lane);
      Luokan_Koodi(rivi, 20, k, 8);
      Muotoile(rivi, 30, " %3d", bib);
      Kentta(rivi, 36, k.Name, sizeof k.Name, sizeof k.Name);
      Seura_Lyhyena(rivi, 60, k);
      break;
    case 4: {
      // The code stays an empty string when the class is not valid, so the format below still
      // prints its blank width.
      char koodi[9] = "";
      if (Sarja_Kelpaa(k.ClassID)) Kentta_Tekstiksi(koodi, sarjat[k.ClassID].Class, 8);
      koodi[8] = '\0';
      // For a bib of up to three digits this text covers columns 30 to 45. The name starts at 44
      // and overwrites only the two closing blanks.
      Muotoile(rivi, 30, "%3d.  %8.8s  ", bib, koodi);
      Kentta(rivi, 44, k.Name, sizeof k.Name, sizeof k.Name);
      // Room for two characters per packed byte and the terminator, as in Tunniste.
      char lisenssi[2 * sizeof k.Lisence + 1];
      Pura_Pakattu_Tunnus(lisenssi, k.Lisence, sizeof k.Lisence);
      // Blanked for the packed length of the field, so the end of a long name does not show beside
      // the licence.
      Tyhjenna_Sarake(rivi, 71, sizeof k.Lisence);
      Sijoita_Listariville(rivi, 71, lisenssi);
      break;
    }
    case 9:
      if (k.Flags & TILA_JALKI_ILMOITTAUTUNUT) Sijoita_Listariville(rivi, 1, "JI.");
      // Both marks use the same place, so "UL." replaces "JI." when both bits are set.
      if (k.Flags & TILA_ULKOPUOLINEN) Sijoita_Listariville(rivi, 1, "UL.");
      Lisasarake(rivi, 12, k, Startlistcol1, 1);
      Lisasarake(rivi, 22, k, Startlistcol2, 2);
      Muotoile(rivi, 35, " %3d", bib);
      Kentta(rivi, 40, k.Name, sizeof k.Name, sizeof k.Name);
      Aika_Loppuun(rivi, 77, aika, '=');
      break;
    case 10:
      Lisasarake(rivi, 2, k, Startlistcol1, 1);
      Lisasarake(rivi, 12, k, Startlistcol2, 2);
      Muotoile(rivi, 22, " %d", bib);
      Kentta(rivi, 30, k.Name, sizeof k.Name, sizeof k.Name);
      break;
    case 11:
      Luokan_Koodi(rivi, 0, k, 6);
      Muotoile(rivi, 7, " %d", bib);
      Kentta(rivi, 13, k.Name, sizeof k.Name, sizeof k.Name);
      Lisasarake(rivi, 44, k, Startlistcol1, 1);
      Lisasarake(rivi, 55, k, Startlistcol2, 2);
      // Uses the precision from the settings, while the other kinds give the time with the fixed
      // '=' mode.
      if (aika >= 1) Aika_Loppuun(rivi, 77, aika, Tarkkuus);
      break;
    case 12:
      Luokan_Koodi(rivi, 0, k, 6);
      Muotoile(rivi, 7, " %3d", bib);
      Kentta(rivi, 15, k.Name, sizeof k.Name, sizeof k.Name);
      // No time is placed in this kind, so the club may use its full width from column 42.
      Seura(rivi, 42, k, SEURAN_KENTTA);
      break;
    case 13:
      Muotoile(rivi, 0, "%2d", k.Pair);
      Muotoile(rivi, 4, "%2d", k.Lane);
      Muotoile(rivi, 8, "%3d", bib);
      Tunniste_Kohtaan(rivi, 12, k.Tag);
      Tunniste_Kohtaan(rivi, 21, k.Transponder2);
      Kentta(rivi, 31, k.Name, sizeof k.Name, sizeof k.Name);
      // Only 10 columns are given to the club here, 52 to 61, and a longer name is cut without
      // shortening.
      Seura(rivi, 52, k, 10);
      break;
    case 14:
      Muotoile(rivi, 0, "%2d", k.Pair);
      Muotoile(rivi, 4, "%2d", k.Lane);
      Muotoile(rivi, 8, "%3d", bib);
      Tunniste_Kohtaan(rivi, 12, k.Tag);
      Kentta(rivi, 24, k.Name, sizeof k.Name, sizeof k.Name);
      // The first line leaves here and the buffer is blanked for the second, which holds the
      // class, the second tag and the club. Returning true makes the caller send that second line.
      Kirjoita(tuloste, rivi);
      Tyhjenna_Listarivi(rivi);
      Luokan_Koodi(rivi, 0, k, 8);
      Tunniste_Kohtaan(rivi, 12, k.Transponder2);
      Kentta(rivi, 24, k.Clubname, sizeof k.Clubname, SEURAN_KENTTA);
      Sijoita_Listariville(rivi, 50, "______/______/______/______");
      break;
    case 20:
      // The parameter karsina carries the competitor's slot, not a lane. The time is taken from
      // the record itself, so the time given by the caller has no effect for this kind.
      return Vapaa_Rivi(rivi, karsina, bib, static_cast<std::int32_t>(k.Starttime));
    default:
      break;
  }
  return true;
}

}  // namespace

// Starts a page for the kind: title, column headings and, outside the HTML frame, an empty line.
// The buffer needs room for a whole line; whatever it held is lost and it comes back blank. The
// result is false on every path, so it tells nothing about missing headings.
bool Lahtolistan_Sarakeotsikot(int tuloste, char* rivi, std::uint8_t laji) {
  Tulosta_Sivun_Otsikko(tuloste, laji, Sivun_Otsikko(laji));
  Tyhjenna_Listarivi(rivi);
  if (!Otsikkorivi(tuloste, rivi, laji)) {
    // A kind without headings is reported to the user, and the blanked buffer then goes out as an
    // empty line in their place.
    MessageBox(paaikkuna, "Sivunotsikko", "Puuttuu", MB_OK);
    Tyhjenna_Listarivi(rivi);
  }
  Kirjoita(tuloste, rivi);
  if (!HTMLKehys) Tulosta_Tyhja_Rivi(tuloste);
  Tyhjenna_Listarivi(rivi);
  return false;
}

// Writes one row and returns 0 on every path. A negative slot stands for a free start place, which
// shows only its time and bib, or the own layout filled without a competitor. The bib and time
// come from the caller and may differ from the record's own.
int Tulosta_Lahtolistarivi(int tuloste, std::uint8_t laji, std::int16_t kilpailija, std::int32_t aika,
                           std::int16_t bib) {
  char rivi[LISTARIVIN_LEVEYS + 1];
  // Only the printer has pages. With a page of 60 lines, the new page begins once the line counter
  // passes 58. The check comes before the row is built because the headings use the same buffer.
  if (tuloste == TULOSTIN && tulostusrivi > Sivu - 2) Lahtolistan_Sarakeotsikot(tuloste, rivi, laji);
  Tyhjenna_Listarivi(rivi);
  if (kilpailija < 0) {
    if (laji == 20) {
      // An own layout without columns writes nothing, not even an empty line.
      if (!Vapaa_Rivi(rivi, -1, bib, aika)) return 0;
    } else {
      // Only the time and the bib of the empty slot.
      if (aika > 0) Aika_Kohtaan(rivi, 0, aika, 8);
      Muotoile(rivi, 30, " %3d", bib);
    }
    Kirjoita(tuloste, rivi);
    return 0;
  }
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  // A slot without a record, or a kind outside 1 to 20, skips the building and leaves the buffer
  // blank, so an empty line is written. A false answer from the builder writes none.
  if (k != nullptr && laji >= 1 && laji <= 20 && !Kilpailijan_Rivi(tuloste, rivi, laji, kilpailija, *k, aika, bib))
    return 0;
  Kirjoita(tuloste, rivi);
  return 0;
}

// Fills the text of one selectable column and returns its length. The buffer must hold
// LISATEKSTIN_KOKO characters. It is made an empty string first, so the early returns for an
// invalid class or an unknown selector leave a usable text behind.
int Lahtolistan_Lisasarakkeen_Teksti(const Kilpailija& k, int valitsin, char* teksti, int kumpi) {
  teksti[0] = '\0';
  int n = 0;
  switch (valitsin) {
    case 0: return Tunniste(teksti, kumpi == 2 ? k.Transponder2 : k.Tag);
    case 1:
      if (!Sarja_Kelpaa(k.ClassID)) return 0;
      {
        // The distance text is built in a larger buffer of its own and at most 9 characters are
        // copied. The copy brings no terminator; the end of the function adds it.
        char matka[TEKSTIN_KOKO] = "";
        n = std::clamp(Sarjan_Matka_Tekstiksi(matka, static_cast<std::int32_t>(sarjat[k.ClassID].Distance), 9,
                                              k.ClassID, 0),
                       0, 9);
        std::memcpy(teksti, matka, static_cast<std::size_t>(n));
      }
      break;
    case 2:
      if (!Sarja_Kelpaa(k.ClassID)) return 0;
      n = std::clamp(Kentta_Tekstiksi(teksti, sarjat[k.ClassID].Class, 8), 0, 8);
      break;
    case 3:
      // With this bit set the licence column stays empty, whatever the field holds.
      if (k.Flags & TILA_EI_SPORTTIID) return 0;
      return std::clamp(Pura_Pakattu_Tunnus(teksti, k.Lisence, sizeof k.Lisence), 0, LISATEKSTIN_KOKO - 1);
    case 4: n = std::clamp(Kentta_Tekstiksi(teksti, k.Fiscode, sizeof k.Fiscode), 0, 10); break;
    case 5: n = std::clamp(Kentta_Tekstiksi(teksti, k.Nation, sizeof k.Nation), 0, 8); break;
    case 6: n = std::snprintf(teksti, LISATEKSTIN_KOKO, " %d ", k.Lane); break;
    case 7: n = std::snprintf(teksti, LISATEKSTIN_KOKO, " %d ", k.Pair); break;
    default: return 0;
  }
  // Needed for the snprintf cases, whose result is the untruncated length; it keeps the terminator
  // below inside the buffer.
  n = std::clamp(n, 0, LISATEKSTIN_KOKO - 1);
  teksti[n] = '\0';
  return n;
}
