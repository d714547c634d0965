/*
 * Finds competitors by rows of field conditions, lists them in a dialog and then changes, copies,
 * opens or deletes them. Hae reads the rows, puts the bounds in order and calls
 * Listaa_Ehdon_Tayttavat, which tests each competitor through Vertaa_Kentan_Arvoon and stores the
 * slot number as the item data of its list row. The later actions work from those slot numbers and
 * check each one again through Rivin_Karsina, since a slot may have been freed after the search.
 * The chosen fields, connectors and sort key are file-level variables that outlast the dialog, as
 * do the row layout and column positions that Piirra_Rivi needs for drawing.
 */
#include "frame/manipulaattori.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "classes/kommentit.h"
#include "competitors/kenttavalitsin.h"
#include "competitors/urheilijakortti.h"
#include "network/kenttaasetus.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "publish/rivin_parametrit.h"
#include "publish/sarakearvot.h"
#include "racedata/ajat.h"
#include "racedata/apu.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/kirjasimet.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/rivimallit.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietokentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tilarivi.h"
#include "racedata/vertailut.h"
#include "racedata/yhteiset.h"
#include "results/listatekstit.h"
#include "results/tulokset.h"

namespace {

// ---- Comparing a bound with a field ------------------------------------------------

enum class Vertailulaji { Ei, Kokonaisluku, Merkki, Pisteet, Desimaali, Teksti, Koodi, Nimi, Aika, Tulos };

// The kind decides how both the typed bound and the stored value are read. A number added here
// also needs a case in the reader of its kind, such as Kentan_Kokonaisluku or Kentan_Aika, or the
// bound is compared with that reader's default 0. Fields of kind Tulos hold either a time or
// points, depending on the competitor's class.
Vertailulaji Kentan_Vertailulaji(int kentta) {
  switch (kentta) {
    case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 18: case 19:
    case 12: case 14: case 27: case 29: case 32: case 33: case 97: case 100: case 107: case 108:
    case 110: case 114: case 117: case 118:
      return Vertailulaji::Kokonaisluku;
    case 15: return Vertailulaji::Merkki;
    case 17: return Vertailulaji::Pisteet;
    case 13: case 20: case 22: case 111: return Vertailulaji::Desimaali;
    case 1: case 28: case 30: case 98: case 102: return Vertailulaji::Teksti;
    case 16: case 101: case 113: return Vertailulaji::Koodi;
    case 99: return Vertailulaji::Nimi;
    case 103: case 104: case 106: case 112: return Vertailulaji::Aika;
    case 21: case 31: case 105: return Vertailulaji::Tulos;
    default: return Vertailulaji::Ei;
  }
}

// The sign tells where a lies relative to b. Only < is used, so values that cannot be ordered,
// such as a NaN, give 0 just like equal ones.
template <typename T>
int Etumerkki(T a, T b) {
  return a < b ? -1 : b < a ? 1 : 0;
}

// A decimal integer after blanks and a sign; 0 without digits.
long long Kokonaisluku(const char* teksti) {
  // strtoll stops at its own limits on overflow and the clamp narrows that to the int range, so
  // "99999999999" is compared as 2147483647.
  return std::clamp<long long>(std::strtoll(teksti, nullptr, 10), INT_MIN, INT_MAX);
}

// A decimal number with a decimal comma or point; what is no number is 0.
double Desimaaliluku(const char* teksti) {
  // The copy gives the reader a writable buffer of its own and keeps the caller's bound unchanged;
  // text beyond 63 characters is cut off.
  char kopio[64];
  std::snprintf(kopio, sizeof kopio, "%s", teksti);
  const double luku = Lue_Desimaaliluku(kopio);
  // Infinity and NaN also become 0, so the comparisons get a finite bound.
  return std::isfinite(luku) ? luku : 0.0;
}

long long Kentan_Kokonaisluku(int kentta, const Kilpailija& k) {
  switch (kentta) {
    case 2: return k.FirControl;
    case 3: return k.FirEstimate1;
    case 4: return k.FirEstimate2;
    case 5: return k.FirShooting;
    case 6: return k.SecControl;
    case 7: return k.SecEstimate1;
    case 8: return k.SecEstimate2;
    case 9: return k.SecShooting;
    case 18: return k.FirEstPoints;
    case 19: return k.SecEstPoints;
    case 12: {
      // One byte longer than the field, because a code that fills the whole field leaves no room
      // in it for a terminator.
      char teksti[sizeof k.Fiscode + 1];
      Kentta_Tekstiksi(teksti, k.Fiscode, sizeof k.Fiscode);
      return Kokonaisluku(teksti);
    }
    case 14: return k.Yearofbirth;
    case 27: return k.Parts;
    // The flag bit is reduced to 0 or 1, so a bound of 1 finds the competitors that have it set,
    // whatever the bit's position.
    case 29: return (k.Flags & TILA_OMA_HAJONTA) != 0 ? 1 : 0;
    case 32: return k.RaceDays;
    case 33: return k.Changes;
    case 97: return k.Bib;
    case 100: return k.Legno;
    case 107: return k.TeamID;
    case 108: return k.Drawslot;
    case 110: return k.Rank;
    case 114: return k.Rounds;
    case 117: return k.Lane;
    case 118: return k.Pair;
    default: return 0;
  }
}

// The bound as the field would store it: "10,1" meets a stored 10.1, which
// as a float is not the double 10.1.
double Liukulukuna(double luku) {
  // A finite double beyond the float range stays a double, because converting it to float would be
  // undefined; it still compares correctly as larger than any finite stored value.
  return std::fabs(luku) <= std::numeric_limits<float>::max() ? static_cast<float>(luku) : luku;
}

double Kentan_Desimaali(int kentta, const Kilpailija& k) {
  switch (kentta) {
    case 13: return k.Fispoints;
    case 20: return k.Racepoints;
    case 22: return k.Rankpoints;
    case 111: return k.Points;
    default: return 0;
  }
}

// Serves both the time fields and the result fields. For 21, 31 and 105 the number is a time or
// points in hundredths, and the caller must read the bound in the same unit.
long long Kentan_Aika(int kentta, const Kilpailija& k) {
  switch (kentta) {
    case 103: return k.Starttime;
    case 104: return k.Finishtime;
    case 106: return k.Penalty;
    // A finish before the start, as when no finish has been recorded yet, counts as 0 and not as a
    // negative time. The subtraction is widened first so that it cannot overflow.
    case 112: return k.Finishtime >= k.Starttime ? static_cast<long long>(k.Finishtime) - k.Starttime : 0;
    case 21: return k.Statresult;
    case 31: return k.PersonBest;
    case 105: return k.Totaltime;
    default: return 0;
  }
}

// The bound over its own length, at most the field's width, against the
// field's text; the field may be full without an end.
int Vertaa_Tekstikenttaan(const char* raja, const char* kentta, std::size_t leveys) {
  // Only the bound's own length is compared, so a bound works as a prefix: "Ma" gives 0 against
  // "Matti", and a range from "A" to "C" still takes in names beginning with C. An empty bound
  // gives 0 against any text.
  const std::size_t n = std::min(std::strlen(raja), leveys);
  for (std::size_t i = 0; i < n; ++i) {
    const auto a = static_cast<unsigned char>(raja[i]);
    const auto b = static_cast<unsigned char>(kentta[i]);
    // A bound longer than the field's text meets the terminator here and counts as above it, which
    // also stops the loop before it reads past a terminated text.
    if (a != b) return a < b ? -1 : 1;
    if (a == 0) break;
  }
  return 0;
}

// Compares with the start of the name, or with the start of its second word when the bound begins
// with "*". A lone "*" leaves nothing to compare and gives 0 for everyone.
int Vertaa_Nimeen(const char* raja, const Kilpailija& k) {
  char nimi[sizeof k.Name + 1];
  // strchr below needs a terminated text, which a name filling its whole field does not have.
  Kentta_Tekstiksi(nimi, k.Name, sizeof k.Name);
  if (raja[0] != '*') return Vertaa_Tekstikenttaan(raja, nimi, sizeof k.Name);
  // "*Aamu": the name from its second word on.
  const char* toinen = std::strchr(nimi, ' ');
  // A name without a blank gives an empty second word, so a bound such as "*A" lies above it and
  // does not match. Several blanks between the words are skipped.
  toinen = toinen == nullptr ? nimi + std::strlen(nimi) : toinen + std::strspn(toinen, " ");
  return Vertaa_Tekstikenttaan(raja + 1, toinen, sizeof k.Name);
}

// Unpacks the stored code to text and compares over the shorter of the two lengths, so the
// beginning of a code is enough as a bound.
int Vertaa_Koodiin(const char* raja, const unsigned char* kentta, int n) {
  char koodi[2 * TUNNISTEEN_PITUUS + 1] = {};
  Pura_Pakattu_Tunnus(koodi, kentta, n);
  const std::size_t pituus = std::min(std::strlen(raja), std::strlen(koodi));
  return Vertaa_Tekstikenttaan(raja, koodi, pituus);
}

// The class number is checked before it indexes sarjat; a competitor without a valid class is
// treated as having points, not times.
bool Aikajarjesteinen(const Kilpailija& k) {
  return Sarja_Kelpaa(k.ClassID) && k.ClassID > 0 && Sarja_Ajan_Mukaan(sarjat[k.ClassID]);
}

}  // namespace

// Returns -1 when the bound lies below the competitor's value, 0 when it meets it and 1 when it
// lies above. A null argument or a field that has no kind gives 0, which Ehto_Tayttyy takes as a
// condition that holds.
int Vertaa_Kentan_Arvoon(int kentta, const char* raja, const Kilpailija* kilpailija, char tarkkuus) {
  if (raja == nullptr || kilpailija == nullptr) return 0;
  const Kilpailija& k = *kilpailija;
  switch (Kentan_Vertailulaji(kentta)) {
    case Vertailulaji::Kokonaisluku: return Etumerkki(Kokonaisluku(raja), Kentan_Kokonaisluku(kentta, k));
    // Only the first character of the bound counts, and it is compared by its character code.
    case Vertailulaji::Merkki: return Etumerkki<int>(static_cast<unsigned char>(raja[0]), k.Gender);
    case Vertailulaji::Pisteet: {
      // Whole points: the difference is truncated, so a bound of 5 meets 5.5.
      const double ero = static_cast<double>(Kokonaisluku(raja)) - static_cast<double>(k.Timepoints);
      // Truncation works towards zero from both sides, so a bound of 5 meets everything between 4
      // and 6 without the ends: 5 - 4.2 = 0.8 becomes 0, while 5 - 6 stays -1. The finite check
      // comes first because converting NaN or infinity to an integer is undefined.
      return std::isfinite(ero) ? Etumerkki<long long>(static_cast<long long>(ero), 0) : 0;
    }
    // The bound is narrowed to float first, because the stored values would otherwise miss an
    // equal bound by their rounding.
    case Vertailulaji::Desimaali: return Etumerkki(Liukulukuna(Desimaaliluku(raja)), Kentan_Desimaali(kentta, k));
    case Vertailulaji::Teksti:
      switch (kentta) {
        case 1: return Vertaa_Tekstikenttaan(raja, k.Nation, sizeof k.Nation);
        case 28: return Vertaa_Tekstikenttaan(raja, k.Course, sizeof k.Course);
        case 30: return Vertaa_Tekstikenttaan(raja, k.Info, sizeof k.Info);
        case 102: return Vertaa_Tekstikenttaan(raja, k.Clubname, sizeof k.Clubname);
        default: {
          // The competitor holds only the class number, so the bound is compared with the class
          // code from sarjat. Without a valid class the width is 0 and any bound gives 0.
          const char* koodi = Sarja_Kelpaa(k.ClassID) ? sarjat[k.ClassID].Class : "";
          return Vertaa_Tekstikenttaan(raja, koodi, Sarja_Kelpaa(k.ClassID) ? sizeof sarjat[0].Class : 0);
        }
      }
    case Vertailulaji::Koodi:
      if (kentta == 16) return Vertaa_Koodiin(raja, k.Transponder2, TUNNISTEEN_PITUUS);
      if (kentta == 113) return Vertaa_Koodiin(raja, k.Tag, TUNNISTEEN_PITUUS);
      return Vertaa_Koodiin(raja, k.Lisence, LISENSSIN_PITUUS);
    case Vertailulaji::Nimi: return Vertaa_Nimeen(raja, k);
    case Vertailulaji::Aika: return Etumerkki<long long>(Lue_Aika_Tekstista(raja, tarkkuus), Kentan_Aika(kentta, k));
    case Vertailulaji::Tulos: {
      // The same field is a time in one class and points in another, so the competitor's own class
      // decides how the bound is read, and one search may read it in both ways.
      if (Aikajarjesteinen(k))
        return Etumerkki<long long>(Lue_Aika_Tekstista(raja, tarkkuus), Kentan_Aika(kentta, k));
      // Read as the setter stores points: "4,35" is 435, where truncating gave 434.
      char kopio[64];
      std::snprintf(kopio, sizeof kopio, "%s", raja);
      return Etumerkki<long long>(Sadasosina(kopio), Kentan_Aika(kentta, k));
    }
    case Vertailulaji::Ei: break;
  }
  return 0;
}

// Orders two typed bounds without a competitor, with the same sign as Etumerkki(a, b). Hae uses it
// to notice an upper bound that lies below the lower one.
int Vertaa_Rajoja(int kentta, const char* a, const char* b, char tarkkuus) {
  if (a == nullptr || b == nullptr) return 0;
  switch (Kentan_Vertailulaji(kentta)) {
    case Vertailulaji::Kokonaisluku:
    case Vertailulaji::Pisteet: return Etumerkki(Kokonaisluku(a), Kokonaisluku(b));
    case Vertailulaji::Merkki: return Etumerkki<int>(static_cast<unsigned char>(a[0]), static_cast<unsigned char>(b[0]));
    case Vertailulaji::Desimaali: return Etumerkki(Desimaaliluku(a), Desimaaliluku(b));
    case Vertailulaji::Teksti:
    case Vertailulaji::Koodi:
    case Vertailulaji::Nimi: {
      // Whole texts are compared here, not prefixes, so "M" lies below "Matti".
      const int ero = std::strcmp(a, b);  // compares as unsigned characters
      return ero < 0 ? -1 : ero > 0 ? 1 : 0;
    }
    case Vertailulaji::Aika:
      return Etumerkki<long long>(Lue_Aika_Tekstista(a, tarkkuus), Lue_Aika_Tekstista(b, tarkkuus));
    case Vertailulaji::Tulos: {
      // A time in one class, points in another: an order only when both readings agree.
      const int ajat = Etumerkki<long long>(Lue_Aika_Tekstista(a, tarkkuus), Lue_Aika_Tekstista(b, tarkkuus));
      // On 0 Hae keeps the upper bound as typed. Should it turn out to lie below the lower one in
      // some class, Ehto_Tayttyy still accepts a value that meets the lower bound.
      return ajat == Etumerkki(Desimaaliluku(a), Desimaaliluku(b)) ? ajat : 0;
    }
    case Vertailulaji::Ei: break;
  }
  return 0;
}

namespace {

// The row holds when the value lies from the lower bound up to the upper
// one, or is the lower bound itself when the upper lies below it.
bool Ehto_Tayttyy(int kentta, const char* ala, const char* yla, const Kilpailija* k) {
  // With bounds 5 and 3, a value of 5 holds at once through the lower bound, 4 fails because the
  // lower bound is above it, and 7 fails because the upper bound is below it.
  const int alaan = Vertaa_Kentan_Arvoon(kentta, ala, k, Tarkkuus);
  if (alaan > 0) return false;
  return alaan == 0 || Vertaa_Kentan_Arvoon(kentta, yla, k, Tarkkuus) >= 0;
}

// Groups of rows joined by "Ja", the groups by "Tai": one group whose rows
// all hold is enough.
bool Ehdot_Tayttyvat(int riveja, const std::int16_t* kentat, const char* const* alarajat,
                     const char* const* ylarajat, const char* liitokset, const Kilpailija* k) {
  // Connectors 'x' and 0 between three rows mean (1 and 2) or 3: row 1 does not close its group,
  // row 2 does and may return true, and otherwise the flag is raised again for row 3. After a
  // failed row the rest of its group is not compared. With no rows the result is false.
  bool ryhma_pitaa = true;
  for (int r = 0; r < riveja; ++r) {
    if (ryhma_pitaa && !Ehto_Tayttyy(kentat[r], alarajat[r], ylarajat[r], k)) ryhma_pitaa = false;
    const bool ryhma_loppuu = r == riveja - 1 || liitokset[r] != 'x';
    if (!ryhma_loppuu) continue;
    if (ryhma_pitaa) return true;
    ryhma_pitaa = true;
  }
  return false;
}

}  // namespace

// Returns the number of rows listed, or -1 when memory runs out; the old rows are gone in either
// case. Sort key 0 keeps the order of the slots. The row texts follow the given layout, and the
// slot number goes into the item data because the text alone does not lead back to the competitor.
int Listaa_Ehdon_Tayttavat(HWND dialogi, int lista, int riveja, const std::int16_t* kentat,
                           const char* const* alarajat, const char* const* ylarajat, const char* liitokset,
                           int jarjestys, const Rivimalli* malli) {
  SendDlgItemMessage(dialogi, lista, LB_RESETCONTENT, 0, 0);
  const int kaytossa = Kilpailijoita_Varattu();
  auto* loydetyt =
      static_cast<std::int16_t*>(Varaa_Muisti(nullptr, sizeof(std::int16_t) * (static_cast<std::size_t>(kaytossa) + 1)));
  if (loydetyt == nullptr) return -1;
  int n = 0;
  // Empty slots and those with a class number below 1 are not in use. Each slot adds at most one
  // entry, so the array has room for all of them and the closing -1.
  for (int karsina = 0; karsina < kaytossa; ++karsina) {
    const Kilpailija* k = Kilpailija_Paikassa(karsina);
    if (k == nullptr || k->ClassID < 1) continue;
    if (Ehdot_Tayttyvat(riveja, kentat, alarajat, ylarajat, liitokset, k))
      loydetyt[n++] = static_cast<std::int16_t>(karsina);
  }
  loydetyt[n] = -1;
  if (jarjestys != 0) Jarjesta_Avaimella(jarjestys, loydetyt, n);

  int listattu = 0;
  char rivi[VAPAAN_RIVIN_KOKO];
  for (int i = 0; i < n; ++i) {
    const Kilpailija* k = kilpailijat[loydetyt[i]];
    Muodosta_Vapaa_Rivi(rivi, loydetyt[i], k->Bib, static_cast<std::int32_t>(k->Starttime), malli, 0);
    const LRESULT paikka = SendDlgItemMessage(dialogi, lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi));
    // A negative position is the list box's error or lack of space. Listing stops there, and the
    // count covers only the rows that were really added.
    if (paikka < 0) break;
    // The data is set at the position the list box returned, which need not be the last row if the
    // box sorts its contents.
    SendDlgItemMessage(dialogi, lista, LB_SETITEMDATA, static_cast<WPARAM>(paikka), loydetyt[i]);
    ++listattu;
  }
  Vapauta_Muisti(nullptr, loydetyt);
  return listattu;
}

// ---- The dialog ---------------------------------------------------------------------

namespace {

// Kept from one opening to the next.
std::int16_t ehtokentat[MANIP_EHTOJA] = {-1, -1, -1, -1, -1};
// Entry r joins rows r and r + 1: 'x' is "Ja" and 0 is "Tai". There is one entry fewer than there
// are rows.
char liitokset[MANIP_EHTOJA - 1] = {};
// -1 means that nothing has been chosen; real field numbers start from 1.
std::int16_t muutettava = -1;
std::int16_t kopioitava = -1;
// The sign carries the direction: a negative key sorts in descending order, its absolute value is
// the key itself, and 0 leaves the list unsorted.
int jarjestysavain = 0;
// Created in Avaa and deleted at WM_DESTROY. Row height and column positions are measured with
// this font, so they must be measured again if it changes.
HFONT listan_kirjasin = nullptr;
Rivimalli listan_malli{};
// Filled by Hae and read by Piirra_Rivi. Entry n is the left edge of cell n + 1, as the first cell
// always begins at the edge of the row.
int sarakkeiden_paikat[MITATTAVIA_SARAKKEITA] = {};
int sarakkeita = 0;

constexpr COLORREF VALITUN_TAUSTA = RGB(0, 255, 255);
constexpr COLORREF PARILLISEN_TAUSTA = RGB(255, 228, 225);
constexpr COLORREF PARITTOMAN_TAUSTA = RGB(255, 250, 250);
constexpr const char* EI_VALITTUA = "Valitse ensin lisättävä/muutettava/poistettava tieto";

void Nayta_Kentan_Nimi(HWND dialogi, int tunnus, int kentta) {
  SetDlgItemText(dialogi, tunnus, kentta > 0 ? Tietokentan_Kuvaus(kentta) : "");
}

// The field chosen in the field list, or -1 after telling the operator.
int Valittu_Kentta(HWND dialogi) {
  // The item data holds the field number set in Avaa; the row index itself is not a field number,
  // since fields of other kinds are left out of the list.
  const LRESULT rivi = SendDlgItemMessage(dialogi, MANIP_KENTAT, LB_GETCURSEL, 0, 0);
  if (rivi < 0) {
    MessageBox(dialogi, EI_VALITTUA, "Info", MB_OK);
    return -1;
  }
  return static_cast<int>(SendDlgItemMessage(dialogi, MANIP_KENTAT, LB_GETITEMDATA, static_cast<WPARAM>(rivi), 0));
}

void Nayta_Liitos(HWND dialogi, int r) {
  // Each connector has two consecutive button numbers, "Tai" first and "Ja" after it: connector 1
  // uses MANIP_TAI + 2 and MANIP_TAI + 3.
  const int tai = MANIP_TAI + 2 * r;
  CheckRadioButton(dialogi, tai, tai + 1, liitokset[r] == 'x' ? tai + 1 : tai);
}

// Fills the controls from the choices kept since the last opening. The bounds themselves are not
// kept, so the condition fields come back with empty bounds.
void Avaa(HWND dialogi) {
  Keskita_Ikkuna(dialogi, GetParent(dialogi));
  if (kopioitava > 0) {
    Nayta_Kentan_Nimi(dialogi, MANIP_ARVO, kopioitava);
    CheckDlgButton(dialogi, MANIP_KOPIOINTI, BST_CHECKED);
  }
  // The selector knows only positive keys, so the sign is dropped. The descending box starts
  // unticked, and the next search is ascending unless it is ticked again.
  Tayta_Kenttavalitsin(dialogi, MANIP_JARJESTYS, std::abs(jarjestysavain), false, false, false);
  CheckDlgButton(dialogi, MANIP_LASKEVA, BST_UNCHECKED);
  Nayta_Kentan_Nimi(dialogi, MANIP_MUUTETTAVA, muutettava);

  if (listan_kirjasin == nullptr) listan_kirjasin = Luo_Tasavali_Kirjasin(0, 8, 400, "Courier New");
  HWND lista = GetDlgItem(dialogi, MANIP_LISTA);
  SendMessage(lista, WM_SETFONT, reinterpret_cast<WPARAM>(listan_kirjasin), FALSE);
  // The row height is taken from the font itself, limited to the 255 that a list box accepts. The
  // old font goes back into the context before it is released.
  if (HDC dc = GetDC(lista)) {
    HGDIOBJ vanha = SelectObject(dc, listan_kirjasin);
    TEXTMETRIC mitat{};
    if (GetTextMetrics(dc, &mitat) && mitat.tmHeight > 0)
      SendMessage(lista, LB_SETITEMHEIGHT, 0, std::min<LONG>(mitat.tmHeight, 255));
    SelectObject(dc, vanha);
    ReleaseDC(lista, dc);
  }

  for (int n = 1; n <= 118; ++n) {
    // Only fields of kind 1 are offered, both for conditions and for changes.
    if (Tietokentan_Laji(n) != 1) continue;
    const LRESULT rivi =
        SendDlgItemMessage(dialogi, MANIP_KENTAT, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Tietokentan_Kuvaus(n)));
    if (rivi >= 0) SendDlgItemMessage(dialogi, MANIP_KENTAT, LB_SETITEMDATA, static_cast<WPARAM>(rivi), n);
  }
  for (int r = 0; r < MANIP_EHTOJA; ++r) {
    Nayta_Kentan_Nimi(dialogi, MANIP_EHTOKENTTA + r, ehtokentat[r]);
    // The limits match the buffers of Rajat, so what the operator can type is not cut when it is
    // read.
    SendDlgItemMessage(dialogi, MANIP_ALARAJA + r, EM_LIMITTEXT, MANIP_RAJAN_PITUUS, 0);
    SendDlgItemMessage(dialogi, MANIP_YLARAJA + r, EM_LIMITTEXT, MANIP_RAJAN_PITUUS, 0);
  }
  for (int r = 0; r < MANIP_EHTOJA - 1; ++r) Nayta_Liitos(dialogi, r);
  SendDlgItemMessage(dialogi, MANIP_ARVO, EM_LIMITTEXT, MANIP_ARVON_PITUUS, 0);
  CheckDlgButton(dialogi, MANIP_LISAYS, BST_UNCHECKED);
}

// Clears the stored condition fields together with the controls, since Hae takes the fields from
// the variables and not from the texts shown. The field to change, the field to copy and the found
// list stay.
void Tyhjaa_Ehdot(HWND dialogi) {
  for (int r = 0; r < MANIP_EHTOJA; ++r) {
    SetDlgItemText(dialogi, MANIP_EHTOKENTTA + r, "");
    SetDlgItemText(dialogi, MANIP_ALARAJA + r, "");
    SetDlgItemText(dialogi, MANIP_YLARAJA + r, "");
    ehtokentat[r] = -1;
  }
  for (int r = 0; r < MANIP_EHTOJA - 1; ++r) {
    liitokset[r] = 0;
    Nayta_Liitos(dialogi, r);
  }
}

// Each bound has room for the longest text the edit control accepts and its terminator.
struct Rajat {
  char ala[MANIP_EHTOJA][MANIP_RAJAN_PITUUS + 1];
  char yla[MANIP_EHTOJA][MANIP_RAJAN_PITUUS + 1];
};

// Runs the search: bounds and connectors are read first, then the sort key, the layout and the
// column positions, and the listing comes last because it depends on all of them.
void Hae(HWND dialogi) {
  auto* rajat = static_cast<Rajat*>(Varaa_Muisti(nullptr, sizeof(Rajat)));
  if (rajat == nullptr) return;
  int riveja = 0;
  // Rows count only up to the first one without a field: with fields in rows 0 and 2 but none in
  // row 1, only row 0 is used.
  while (riveja < MANIP_EHTOJA && ehtokentat[riveja] > 0) {
    const int r = riveja++;
    char* ala = rajat->ala[r];
    char* yla = rajat->yla[r];
    GetDlgItemText(dialogi, MANIP_ALARAJA + r, ala, MANIP_RAJAN_PITUUS + 1);
    // An empty bound would match any text, because text is compared over the bound's length.
    // Blanks prevent that, and in number fields they read as 0.
    if (ala[0] == '\0') std::strcpy(ala, "  ");
    // An upper bound that is empty or below the lower one is replaced by the lower, so "10" to "9"
    // in a number field searches for 10 alone.
    GetDlgItemText(dialogi, MANIP_YLARAJA + r, yla, MANIP_RAJAN_PITUUS + 1);
    // Decided by the field's kind: as text "9" would lie above "10".
    if (yla[0] == '\0' || Vertaa_Rajoja(ehtokentat[r], ala, yla, Tarkkuus) > 0) std::strcpy(yla, ala);
    // The bounds are written back so that the operator sees the ones actually used.
    SetDlgItemText(dialogi, MANIP_ALARAJA + r, ala);
    SetDlgItemText(dialogi, MANIP_YLARAJA + r, yla);
  }
  for (int r = 0; r < MANIP_EHTOJA - 1; ++r)
    liitokset[r] = IsDlgButtonChecked(dialogi, MANIP_TAI + 2 * r + 1) == BST_CHECKED ? 'x' : 0;

  const LRESULT valinta = SendDlgItemMessage(dialogi, MANIP_JARJESTYS, CB_GETCURSEL, 0, 0);
  jarjestysavain =
      valinta < 0 ? 0
                  : static_cast<int>(SendDlgItemMessage(dialogi, MANIP_JARJESTYS, CB_GETITEMDATA,
                                                        static_cast<WPARAM>(valinta), 0));
  // This must follow the reading of the key, which is always stored afresh from the selector;
  // otherwise an earlier sign would be turned around.
  if (IsDlgButtonChecked(dialogi, MANIP_LASKEVA) == BST_CHECKED) jarjestysavain = -jarjestysavain;

  if (riveja == 0) {
    SetDlgItemInt(dialogi, MANIP_LOYDETYT, 0, FALSE);
    Vapauta_Muisti(nullptr, rajat);
    return;
  }
  // The layout is read again for every search, which resets its TAB setting; the setting must
  // therefore be made after this call.
  sarakkeita = Lue_Rivimalli("Vapaa_rivi", ini_polku, &listan_malli);
  if (sarakkeita < 1) {
    MessageBox(dialogi, "Listan tietomääritykset puuttuvat", "Määrittelyt ensin", MB_OK);
    Vapauta_Muisti(nullptr, rajat);
    return;
  }
  // Only this list's own copy of the layout joins its cells by TABs: the
  // layout read by every other list keeps its own setting.
  listan_malli.tabit = 1;
  HWND lista = GetDlgItem(dialogi, MANIP_LISTA);
  // Measured before the rows are added, because Piirra_Rivi places the cells of the new rows by
  // these positions.
  if (HDC dc = GetDC(lista)) {
    int korkeus = 0;
    Mittaa_Sarakkeiden_Paikat(listan_kirjasin, dc, &korkeus, sarakkeiden_paikat, &listan_malli);
    ReleaseDC(lista, dc);
  }
  const char* alarajat[MANIP_EHTOJA];
  const char* ylarajat[MANIP_EHTOJA];
  // Pointers are set for every row, but only the first riveja bounds have been filled, and the
  // listing reads no further than those.
  for (int r = 0; r < MANIP_EHTOJA; ++r) {
    alarajat[r] = rajat->ala[r];
    ylarajat[r] = rajat->yla[r];
  }
  const int n = Listaa_Ehdon_Tayttavat(dialogi, MANIP_LISTA, riveja, ehtokentat, alarajat, ylarajat, liitokset,
                                       jarjestysavain, &listan_malli);
  SetDlgItemInt(dialogi, MANIP_LOYDETYT, static_cast<UINT>(std::max(n, 0)), FALSE);
  Vapauta_Muisti(nullptr, rajat);
}

// The selected rows of the found list, in list order.
std::vector<int> Valitut_Rivit(HWND dialogi) {
  std::vector<int> rivit;
  const LRESULT valittuja = SendDlgItemMessage(dialogi, MANIP_LISTA, LB_GETSELCOUNT, 0, 0);
  if (valittuja < 1) return rivit;
  rivit.resize(static_cast<std::size_t>(valittuja));
  // The list box returns how many indices it stored; on an error the result shrinks to an empty
  // vector.
  const LRESULT saatu = SendDlgItemMessage(dialogi, MANIP_LISTA, LB_GETSELITEMS, static_cast<WPARAM>(valittuja),
                                           reinterpret_cast<LPARAM>(rivit.data()));
  rivit.resize(static_cast<std::size_t>(std::max<LRESULT>(saatu, 0)));
  return rivit;
}

std::vector<int> Kaikki_Rivit(HWND dialogi) {
  std::vector<int> rivit;
  const LRESULT maara = SendDlgItemMessage(dialogi, MANIP_LISTA, LB_GETCOUNT, 0, 0);
  for (int i = 0; i < maara; ++i) rivit.push_back(i);
  return rivit;
}

// The rows to work on: the selected ones, or after the question all of
// them; empty when the operator declines.
std::vector<int> Kasiteltavat_Rivit(HWND dialogi) {
  // An empty result from here means either a declined question or an empty list, and in both cases
  // the callers' loops do nothing.
  std::vector<int> rivit = Valitut_Rivit(dialogi);
  if (!rivit.empty()) return rivit;
  if (MessageBox(dialogi, "Ei erikseen valittuja, korjataanko kaikkia listallaolijoita?", "Info", MB_YESNO) != IDYES)
    return rivit;
  return Kaikki_Rivit(dialogi);
}

// The competitor of a row, or -1 when its slot is no longer in use.
int Rivin_Karsina(HWND dialogi, int rivi) {
  const auto karsina =
      static_cast<int>(SendDlgItemMessage(dialogi, MANIP_LISTA, LB_GETITEMDATA, static_cast<WPARAM>(rivi), 0));
  // The slot number dates from the search, so it is checked against the current range and use
  // before anyone indexes kilpailijat with it.
  if (karsina < 0 || karsina >= Kilpailijoita_Varattu()) return -1;
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  return k != nullptr && k->ClassID > 0 ? karsina : -1;
}

// Writes the typed value, or a value copied from another field of the same competitor, into the
// chosen field of each row. Recalculation, marking as changed, moving the comment and sending the
// change follow the setter for every row.
void Aseta_Tieto(HWND dialogi) {
  const bool kopiointi = IsDlgButtonChecked(dialogi, MANIP_KOPIOINTI) == BST_CHECKED;
  if (muutettava < 1 || (kopiointi && kopioitava < 1)) {
    MessageBox(dialogi, EI_VALITTUA, "Info", MB_OK);
    return;
  }
  char arvo[MANIP_ARVON_PITUUS + 2] = "";
  GetDlgItemText(dialogi, MANIP_ARVO, arvo, MANIP_ARVON_PITUUS + 1);
  if (arvo[0] == '\0') std::strcpy(arvo, " ");
  // While copying, the value box normally shows the name of the copied field; a "-" at its front
  // means that the copied values are negated.
  const bool vahennys = kopiointi && arvo[0] == '-';
  const int lisays = IsDlgButtonChecked(dialogi, MANIP_LISAYS) == BST_CHECKED ? 1 : 0;

  const std::vector<int> rivit = Kasiteltavat_Rivit(dialogi);
  for (auto i = rivit.rbegin(); i != rivit.rend(); ++i) {
    const int karsina = Rivin_Karsina(dialogi, *i);
    if (karsina < 0) continue;
    Kilpailija* k = kilpailijat[karsina];
    // Class and number are saved before the setter, which may change either of them. The comment's
    // move and the change message both need the old pair.
    const int vanha_sarja = k->ClassID;
    const int vanha_numero = k->Bib;
    // The class's own precision is used for formatting and reading times; the general one applies
    // when the class is invalid or has none set.
    const char tarkkuus = Sarja_Kelpaa(vanha_sarja) && sarjat[vanha_sarja].Precision != 0
                              ? static_cast<char>(sarjat[vanha_sarja].Precision)
                              : Tarkkuus;
    // The first character is kept free for a sign and the value is written after it, so negating
    // needs no shifting: "12" becomes "-12", and "-12" becomes "12" by skipping its sign.
    char kopio[PITKAN_SARAKEARVON_KOKO + 1];
    const char* teksti = arvo;
    if (kopiointi) {
      int n = Muotoile_Kentan_Arvo(kopioitava, kopio + 1, karsina, vanha_sarja, tarkkuus, 0, 0, 0, 0, k->Totaltime);
      // A competitor whose copied field gives no text is skipped and keeps its old value.
      if (n < 1) continue;
      teksti = kopio + 1;
      if (vahennys) {
        // A negative value negated loses its sign.
        if (kopio[1] == '-') {
          teksti = kopio + 2;
        } else {
          kopio[0] = '-';
          teksti = kopio;
        }
      }
    }
    const int tulos = Aseta_Kilpailijan_Kentta(karsina, muutettava, teksti, static_cast<int>(std::strlen(teksti)),
                                               tarkkuus, lisays, 0);
    // The class is read again here, because the setter may just have changed it.
    Laske_Kilpailijan_Tulos(karsina, k->ClassID);
    Merkitse_Kilpailija_Muutetuksi(karsina);
    if ((k->ClassID != vanha_sarja || k->Bib != vanha_numero) && (k->Flags & TILA_KOMMENTTI) != 0)
      Siirra_Kilpailijan_Kommentti(k->ClassID, karsina, vanha_sarja, vanha_numero);
    if (tietueiden_jako) {
      const std::uint16_t kentat[] = {static_cast<std::uint16_t>(muutettava), KENTAT_LOPPU};
      Laheta_Kilpailija_Muutos(karsina, kentat, vanha_numero, vanha_sarja);
    }
    // A negative result ends the run only after this row has been recalculated, marked and sent;
    // the rows not yet reached stay as they were.
    if (tulos < 0) break;
  }
}

void Avaa_Kortit(HWND dialogi) {
  for (const int rivi : Kasiteltavat_Rivit(dialogi)) {
    const int karsina = Rivin_Karsina(dialogi, rivi);
    if (karsina >= 0) Avaa_Urheilijakortti(dialogi, karsina, 0, 0);
  }
}

// Deletes competitors from the race and takes their rows off the list. A row whose slot is no
// longer in use is only taken off the list.
void Poista(HWND dialogi) {
  if (MessageBox(dialogi, "Poistetaanko listallaolijat pois myös kilpailusta?", "Info", MB_YESNO) != IDYES) return;
  std::vector<int> rivit = Valitut_Rivit(dialogi);
  // Selected rows go without a further question, the whole list each after its own.
  const int hiljaa = rivit.empty() ? 0 : 1;
  if (rivit.empty()) rivit = Kaikki_Rivit(dialogi);
  // Goes from the last row to the first, because deleting a row moves the later ones up: with rows
  // 2 and 5, deleting 2 first would make index 5 point to the former row 6.
  for (auto i = rivit.rbegin(); i != rivit.rend(); ++i) {
    const int karsina = Rivin_Karsina(dialogi, *i);
    // A negative result stops the whole deletion and leaves this row in the list, together with
    // those not yet reached.
    if (karsina >= 0 && Poista_Kilpailija(karsina, hiljaa, 1) < 0) break;
    // A freed slot may take a new competitor: its row must not stay to be changed.
    SendDlgItemMessage(dialogi, MANIP_LISTA, LB_DELETESTRING, static_cast<WPARAM>(*i), 0);
  }
  SetDlgItemInt(dialogi, MANIP_LOYDETYT,
                static_cast<UINT>(std::max<LRESULT>(SendDlgItemMessage(dialogi, MANIP_LISTA, LB_GETCOUNT, 0, 0), 0)),
                FALSE);
}

void Listamalli(HWND dialogi) {
  DialogBoxParam(GetModuleHandle(nullptr), "RIVIN_PARAMETRIT", dialogi, DlgRivinParametrit, 0);
  // The layout may have been changed in the dialog, so it is read again at once. The rows already
  // listed keep their texts until the next search.
  sarakkeita = Lue_Rivimalli("Vapaa_rivi", ini_polku, &listan_malli);
  if (sarakkeita < 1) MessageBox(dialogi, "Listaa ei voi tehdä, ei mallia", "Info", MB_OK);
}

void Piirra_Rivi(const DRAWITEMSTRUCT& d) {
  // A list box sends -1 when it has no item to draw, for instance when an empty list gets the
  // focus.
  if (d.itemID == static_cast<UINT>(-1)) return;
  const COLORREF tausta = (d.itemState & (ODS_SELECTED | ODS_FOCUS)) != 0 ? VALITUN_TAUSTA
                          : d.itemID % 2 == 0                              ? PARILLISEN_TAUSTA
                                                                           : PARITTOMAN_TAUSTA;
  HBRUSH sivellin = CreateSolidBrush(tausta);
  FillRect(d.hDC, &d.rcItem, sivellin);
  DeleteObject(sivellin);
  char teksti[VAPAAN_RIVIN_KOKO + 1] = "";
  // LB_GETTEXT takes no buffer size, so the length is checked first; a row that is too long shows
  // only its background.
  if (SendMessage(d.hwndItem, LB_GETTEXTLEN, d.itemID, 0) > VAPAAN_RIVIN_KOKO) return;
  SendMessage(d.hwndItem, LB_GETTEXT, d.itemID, reinterpret_cast<LPARAM>(teksti));
  SetBkMode(d.hDC, TRANSPARENT);
  SetTextColor(d.hDC, RGB(0, 0, 0));
  // Each cell at its column: a cell begins where the one before it ends.
  const char* solu = teksti;
  for (int sarake = 0;; ++sarake) {
    const char* loppu = std::strchr(solu, '\t');
    const int pituus = loppu != nullptr ? static_cast<int>(loppu - solu) : static_cast<int>(std::strlen(solu));
    // The first cell has no measured position and starts at 0; the third, sarake 2, starts at
    // sarakkeiden_paikat[1]. Cells beyond the measured columns also fall back to 0, which keeps
    // the index inside the array.
    const int x = sarake >= 1 && sarake <= std::min(sarakkeita, MITATTAVIA_SARAKKEITA) ? sarakkeiden_paikat[sarake - 1] : 0;
    TextOut(d.hDC, d.rcItem.left + x + 2, d.rcItem.top, solu, pituus);
    if (loppu == nullptr) break;
    solu = loppu + 1;
  }
}

}  // namespace

// Returns the kept choices to their starting values. It changes no controls, so an open dialog
// would go on showing the old ones.
void Nollaa_Manipulaattorin_Valinnat() {
  for (std::int16_t& kentta : ehtokentat) kentta = -1;
  for (char& liitos : liitokset) liitos = 0;
  muutettava = -1;
  kopioitava = -1;
  jarjestysavain = 0;
}

INT_PTR DlgManipulaattori(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      Avaa(dialogi);
      return TRUE;
    case WM_DRAWITEM: {
      const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (d == nullptr || d->CtlType != ODT_LISTBOX) return FALSE;
      Piirra_Rivi(*d);
      return TRUE;
    }
    case WM_COMMAND: {
      const int tunnus = LOWORD(wParam);
      // The condition buttons are numbered consecutively, so the offset from the first one is the
      // row whose field is set.
      if (tunnus >= MANIP_EHTONAPPI && tunnus < MANIP_EHTONAPPI + MANIP_EHTOJA) {
        const int kentta = Valittu_Kentta(dialogi);
        if (kentta > 0) {
          ehtokentat[tunnus - MANIP_EHTONAPPI] = static_cast<std::int16_t>(kentta);
          Nayta_Kentan_Nimi(dialogi, MANIP_EHTOKENTTA + tunnus - MANIP_EHTONAPPI, kentta);
        }
        return TRUE;
      }
      switch (tunnus) {
        case MANIP_MUUTETTAVA_NAPPI: {
          const int kentta = Valittu_Kentta(dialogi);
          if (kentta > 0) {
            muutettava = static_cast<std::int16_t>(kentta);
            Nayta_Kentan_Nimi(dialogi, MANIP_MUUTETTAVA, kentta);
          }
          return TRUE;
        }
        case MANIP_KOPIOITAVA_NAPPI: {
          const int kentta = Valittu_Kentta(dialogi);
          if (kentta > 0) {
            kopioitava = static_cast<std::int16_t>(kentta);
            Nayta_Kentan_Nimi(dialogi, MANIP_ARVO, kentta);
          }
          return TRUE;
        }
        case MANIP_KOPIOINTI:
          // Ticking the box replaces the typed value with the name of the field to copy; unticking
          // leaves the text in place.
          if (IsDlgButtonChecked(dialogi, MANIP_KOPIOINTI) == BST_CHECKED)
            SetDlgItemText(dialogi, MANIP_ARVO,
                           kopioitava > 0 ? Tietokentan_Kuvaus(kopioitava) : "Kopioitavaa tietoa ei ole valittuna");
          return TRUE;
        case MANIP_TYHJAA: Tyhjaa_Ehdot(dialogi); return TRUE;
        case MANIP_HAE: Hae(dialogi); return TRUE;
        case MANIP_ASETA: Aseta_Tieto(dialogi); return TRUE;
        case MANIP_KORTIT: Avaa_Kortit(dialogi); return TRUE;
        case MANIP_POISTA: Poista(dialogi); return TRUE;
        case MANIP_LISTAMALLI: Listamalli(dialogi); return TRUE;
        case MANIP_LISTA:
          // The whole list is redrawn, since the row colours depend on selection and focus and are
          // painted in Piirra_Rivi.
          if (HIWORD(wParam) == LBN_SELCHANGE) InvalidateRect(GetDlgItem(dialogi, MANIP_LISTA), nullptr, TRUE);
          return TRUE;
        case MANIP_VALMIS:
        // Closing is posted rather than done here, so both buttons end the dialog through the same
        // WM_CLOSE branch.
        case IDCANCEL: PostMessage(dialogi, WM_CLOSE, 0, 0); return TRUE;
      }
      return FALSE;
    }
    case WM_CLOSE: EndDialog(dialogi, 1); return TRUE;
    case WM_DESTROY:
      if (listan_kirjasin != nullptr) DeleteObject(listan_kirjasin);
      // Cleared so that the next opening creates a new font instead of using the deleted one.
      listan_kirjasin = nullptr;
      return FALSE;
  }
  return FALSE;
}
