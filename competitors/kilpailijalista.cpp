/*
 * Runs the competitor list view: one column table says which field each column shows, and the
 * sorting, the cell texts and the saved layout all go through it. A row carries its competitor's
 * slot as item data, so comparing, drawing and finding a competitor do not depend on where the row
 * stands. The column table, the sort state and the cell buffer are file-wide state. A change to
 * the table shows in a list only once that list is built again. Notifications from the list drive
 * sorting and selection, and commands are posted to the owner window.
 */
#include "competitors/kilpailijalista.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "classes/sarjalistanakyma.h"
#include "competitors/kenttavalitsin.h"
#include "competitors/kilpailijarivit.h"
#include "platform/dialog.h"
#include "platform/listview.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/kirjasimet.h"
#include "racedata/listaasetukset.h"
#include "racedata/loki.h"
#include "racedata/matkat.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietokentat.h"
#include "racedata/tilarivi.h"
#include "racedata/vertailut.h"
#include "racedata/yhteiset.h"
#include "splits/sakot.h"
#include "timing/sarjatilanne.h"

namespace {

constexpr int BIB = 97;
constexpr int NIMI = 99;
constexpr int SEURA = 102;

// One column of the list: the field it shows, its width (below 1: fitted to
// the texts) and its heading.
struct Listasarake {
  std::int16_t kentta;
  std::int16_t leveys;
  std::string otsikko;
};

// Widths are in pixels. The bib stands first because the layout reader and the functions that edit
// the columns treat column 0 as the bib's place.
constexpr struct {
  std::int16_t kentta;
  std::int16_t leveys;
} ALKUSARAKKEET[] = {{BIB, 48}, {110, 57}, {NIMI, 148}, {SEURA, 201}, {105, 80}, {104, 95}, {103, 95}};

// The columns in display order; shared by every list made here, for the whole run.
std::vector<Listasarake> sarakkeet = [] {
  std::vector<Listasarake> v;
  for (const auto& a : ALKUSARAKKEET) v.push_back({a.kentta, a.leveys, Tietokentan_Kuvaus(a.kentta)});
  return v;
}();

// Sort state of every list made here: +1 ascending, -1 descending, and the column last sorted.
int lajittelusuunta = 1;
// An index into sarakkeet, not a field number. It reaches Vertaa_Listariveja as the sort parameter
// and is turned into a field there.
int lajittelusarake = 0;

// A competitor field or a computed column.
bool Kelpaa_Sarakkeeksi(int kentta) {
  // Below 128 the field table decides and kind 1 passes; the computed range passes without a look
  // at the table. So 207 is accepted, while 128 and 240 are not.
  return kentta < 128 ? Tietokentan_Laji(kentta) == 1 : kentta >= 200 && kentta < 240;
}

// Zero and negative widths both become the list view's own fitting value. LVM_SETCOLUMNWIDTH
// understands that value, LVCOLUMN.cx does not, so the result belongs in that message.
int Leveys_Listaan(int leveys) { return leveys > 0 ? leveys : LVSCW_AUTOSIZE_USEHEADER; }

// -1, 0 or 1 by < and >: a difference of two 32-bit values can overflow.
template <class T>
int Ero(T a, T b) {
  return (a > b) - (a < b);
}

// Floats in steps of `askel`: values in one step are equal, and a value that
// is not a number comes first, so that every pair has one order.
int Ero_Askelin(float a, float b, double askel) {
  // With a step of 0.01, 12.341 and 12.349 both fall in step 1234 and are equal, while 12.351
  // falls in 1235. Rounding each value by itself keeps equality transitive; testing whether a
  // difference is below the step would not, and a sort needs it.
  const double x = std::isnan(a) ? -HUGE_VAL : std::floor(static_cast<double>(a) / askel);
  const double y = std::isnan(b) ? -HUGE_VAL : std::floor(static_cast<double>(b) / askel);
  return Ero(x, y);
}
// NaN is neither below nor above a number, so Ero would call it equal to each of them and the sort
// order would contradict itself. As minus infinity it gets one fixed place.
double Luvuksi(float a) { return std::isnan(a) ? -HUGE_VAL : static_cast<double>(a); }

int Tekstiero(const char* a, const char* b, std::size_t n) {
  // The length limit matters because a fixed-width field filled to its end has no terminator. The
  // result is cut to a sign, since Vertaa_Listariveja multiplies it by the direction.
  const int e = std::strncmp(a, b, n);
  return (e > 0) - (e < 0);
}
int Tavuero(const unsigned char* a, const unsigned char* b, std::size_t n) {
  // Compares all n bytes: a zero byte inside a packed identifier is data and must not end the
  // comparison as it would in strncmp.
  const int e = std::memcmp(a, b, n);
  return (e > 0) - (e < 0);
}

const Sarja* Luokka(const Kilpailija& k) {
  // The class number is the index into sarjat, and element 0 holds the highest index in use. Class
  // 0, a number past the end and an unloaded table all give nullptr, so callers must test the
  // result.
  return sarjat != nullptr && k.ClassID > 0 && k.ClassID <= sarjat[0].Cluniqid ? &sarjat[k.ClassID] : nullptr;
}

// The course variety: the competitor's own when it has one, else the class's track.
const char* Hajonta(const Kilpailija& k, std::size_t& n) {
  // The width goes out through n because the two sources differ in size; the caller must not read
  // past the smaller one.
  if (k.Flags & TILA_OMA_HAJONTA) {
    n = sizeof k.Course;
    return k.Course;
  }
  static const char tyhja[12] = "";
  const Sarja* s = Luokka(k);
  // sizeof does not evaluate its operand, so this is valid even when s is null. In that case the
  // empty 12-byte text is returned, and the caller's limit of 12 keeps the comparison inside it.
  n = sizeof s->ClassTrack;
  return s != nullptr ? s->ClassTrack : tyhja;
}

int Ero_Kentalla(int kentta, const Kilpailija& a, const Kilpailija& b, int ia, int ib) {
  // A field without a case, the bib among them, counts as equal, which leaves the order to the bib
  // comparison in Vertaa_Listariveja. Some cases and the default also store a code in the shared
  // listausjarjestys; the other cases leave the earlier value. It is set during a comparison, so
  // sorting a list of fewer than two rows does not change it.
  switch (kentta) {
    case 1: return Tekstiero(a.Nation, b.Nation, 8);
    case 2: return Ero(a.FirControl, b.FirControl);
    case 3: return Ero(a.FirEstimate1, b.FirEstimate1);
    case 4: return Ero(a.FirEstimate2, b.FirEstimate2);
    case 5: return Ero(a.FirShooting, b.FirShooting);
    case 6: return Ero(a.SecControl, b.SecControl);
    case 7: return Ero(a.SecEstimate1, b.SecEstimate1);
    case 8: return Ero(a.SecEstimate2, b.SecEstimate2);
    case 9: return Ero(a.SecShooting, b.SecShooting);
    case 12: return Tekstiero(a.Fiscode, b.Fiscode, 10);
    case 13: return Ero_Askelin(a.Fispoints, b.Fispoints, 0.01);
    case 20: return Ero_Askelin(a.Racepoints, b.Racepoints, 0.01);
    case 22: return Ero_Askelin(a.Rankpoints, b.Rankpoints, 0.01);
    case 14: {
      // Year first, then month, then day: 1990-03-07 comes before 1990-11-01, and both before
      // 1991-01-01.
      const int e = Ero(a.Yearofbirth, b.Yearofbirth);
      if (e != 0) return e;
      return a.Monthofbirth != b.Monthofbirth ? Ero(a.Monthofbirth, b.Monthofbirth) : Ero(a.Dayofbirth, b.Dayofbirth);
    }
    case 15: return Ero(a.Gender, b.Gender);
    case 23: return Ero(a.Penalties_got, b.Penalties_got);
    case 24: return Ero(a.Penalties_done, b.Penalties_done);
    case 100: return Ero(a.Legno, b.Legno);
    case 117: return Ero(a.Lane, b.Lane);
    case 16: return Tavuero(a.Transponder2, b.Transponder2, 10);
    case 113: return Tavuero(a.Tag, b.Tag, 10);
    case 17: return Ero_Askelin(a.Timepoints, b.Timepoints, 1.0);
    case 18: return Ero(a.FirEstPoints, b.FirEstPoints);
    case 19: return Ero(a.SecEstPoints, b.SecEstPoints);
    case 21: return Ero(a.Statresult, b.Statresult);
    case 31: return Ero(a.PersonBest, b.PersonBest);
    case 33: return Ero(a.Changes, b.Changes);
    case 105: return Ero(a.Totaltime, b.Totaltime);
    case 106: return Ero(a.Penalty, b.Penalty);
    case 109: return Ero(a.Flags, b.Flags);
    case 27: return Ero(a.Parts, b.Parts);
    case 32: return Ero(a.RaceDays, b.RaceDays);
    case 107: return Ero(a.TeamID, b.TeamID);
    case 114: return Ero(a.Rounds, b.Rounds);
    case 28: return Tekstiero(a.Course, b.Course, 20);
    case 29: {
      std::size_t na = 0, nb = 0;
      const char* ha = Hajonta(a, na);
      const char* hb = Hajonta(b, nb);
      // Only the class track's width is compared, whichever the two hold.
      return Tekstiero(ha, hb, std::min<std::size_t>(12, std::min(na, nb)));
    }
    case 30: return Tekstiero(a.Info, b.Info, 36);
    case SEURA: return Tekstiero(a.Clubname, b.Clubname, 36);
    case 98: {
      const Sarja* sa = Luokka(a);
      const Sarja* sb = Luokka(b);
      // A competitor without a class comes before one that has a class, and two without are equal,
      // so no class name is read through a null pointer.
      if (sa == nullptr || sb == nullptr) return Ero(sa != nullptr, sb != nullptr);
      return Tekstiero(sa->Class, sb->Class, 8);
    }
    case NIMI: {
      listausjarjestys = 23;
      if (Sequence) {
        // Vertaa_Etunimella takes pointers to 16-bit slot numbers instead of records, which is why
        // the slots are passed to this function beside the competitors.
        const std::int16_t x = static_cast<std::int16_t>(ia), y = static_cast<std::int16_t>(ib);
        const int e = Vertaa_Etunimella(&x, &y);
        return (e > 0) - (e < 0);
      }
      return Tekstiero(a.Name, b.Name, 32);
    }
    case 101: return Tavuero(a.Lisence, b.Lisence, 8);
    case 103: listausjarjestys = 21; return Ero(a.Starttime, b.Starttime);
    case 104: listausjarjestys = 22; return Ero(a.Finishtime, b.Finishtime);
    case 108: listausjarjestys = 25; return Ero(a.Drawslot, b.Drawslot);
    case 110: {
      listausjarjestys = 17;
      // A missing rank becomes 9999, so in ascending order ranks 1, 2, 3 come first and the
      // unranked after them. In descending order the unranked lead.
      const int ra = a.Rank < 1 ? 9999 : a.Rank;
      const int rb = b.Rank < 1 ? 9999 : b.Rank;
      return Ero(ra, rb);
    }
    case 111: return Ero(Luvuksi(a.Points), Luvuksi(b.Points));
    case 112: {
      // Widened before subtracting, so the net time cannot wrap around in 32 bits.
      const long long na = static_cast<long long>(a.Finishtime) - a.Starttime;
      const long long nb = static_cast<long long>(b.Finishtime) - b.Starttime;
      return Ero(na, nb);
    }
    case 116: return Ero((a.Flags & TILA_RASTITARKISTUS) != 0, (b.Flags & TILA_RASTITARKISTUS) != 0);
    // Within one pair the lane decides, which keeps the two competitors of a pair next to each
    // other in lane order.
    case 118: return a.Pair != b.Pair ? Ero(a.Pair, b.Pair) : Ero(a.Lane, b.Lane);
    case 207: return Ero(a.Penalties_got - a.Penalties_done, b.Penalties_got - b.Penalties_done);
    default: listausjarjestys = 26; return 0;
  }
}

// Cell texts live here until the next cell is asked for; the longest is a
// penalty breakdown.
char solu[SAKKOERITTELY_ENINTAAN + 33];

const char* Solu(const char* muoto, auto... arvot) {
  // Output longer than the buffer is cut. No argument may point into solu itself: snprintf would
  // then read what it is overwriting, which is undefined.
  std::snprintf(solu, sizeof solu, muoto, arvot...);
  return solu;
}

// The visible text of a fixed-width field, at most n characters.
const char* Tekstisolu(const char* kentta, int n) {
  // One byte is held back for the terminator, and a negative length is treated as zero, so the
  // index written below stays inside the buffer.
  const int pituus = Kentta_Tekstiksi(solu, kentta, std::min<int>(n, sizeof solu - 1));
  solu[std::max(pituus, 0)] = '\0';
  return solu;
}

const char* Pakattu_Solu(const unsigned char* kentta, int n, int enintaan) {
  // Room for two characters per byte of a ten-byte field and the terminator. A longer field needs
  // a larger buffer here, and enintaan may be at most 20.
  char t[2 * 10 + 1] = "";
  Pura_Pakattu_Tunnus(t, kentta, n);
  t[enintaan] = '\0';
  return Solu("%s", t);
}

// The class's own precision wins; a class with 0, or no class at all, falls back to the global
// Tarkkuus.
char Tarkkuudella(const Sarja* s) { return s != nullptr && s->Precision != 0 ? static_cast<char>(s->Precision) : Tarkkuus; }

const char* Aikasolu_Tarkkuudella(std::int32_t aika, char tarkkuus) {
  Aika_Tekstiksi_Kaksoispistein(solu, sizeof solu, aika, tarkkuus);
  return solu;
}

const char* Tulossolu(const Kilpailija& k, const Sarja* s) {
  // A total of 0 normally means no result and prints dashes. In a class of type 2 with sum code 4,
  // a competitor who has completed at least Teamsize parts has a real 0, which is printed as a
  // value.
  const bool kokonaisena = s != nullptr && (Sarjan_Tyyppi(*s) & 0x0F) == 2 && Sarjan_Summauskoodi(*s) == 4 &&
                           k.Parts >= s->Teamsize;
  if (k.Totaltime == 0 && !kokonaisena) return Solu("---");
  // A difference in 64 bits: a result and a reference of opposite signs.
  const long long arvo = refaika ? static_cast<long long>(k.Totaltime) - referenssiaika : k.Totaltime;
  // Time classes print a time, clamped back to the 32-bit range because the difference may exceed
  // it. Other classes keep hundredths: 24550 prints as 245.50, and against a reference of 24000 as
  // 5.50.
  if (s != nullptr && Sarja_Ajan_Mukaan(*s)) return Aikasolu_Tarkkuudella(Rajaa_Aikaan(arvo), Tarkkuudella(s));
  return Solu("%.02f", static_cast<double>(arvo) / 100.0);
}

const char* Sakkoerittelysolu(const Kilpailija& k, const Sarja* s) {
  solu[0] = '\0';
  // Only classes whose record type holds times and penalties have a breakdown; the cell stays
  // empty for the rest and when the breakdown has no text.
  if (s == nullptr || s->Lajin_Tietuetyyppi != TIETUETYYPPI_AIKA_JA_SAKOT) return solu;
  // The breakdown is built in a buffer of its own and then formatted into solu, as Solu's source
  // may not overlap its target.
  char t[SAKKOERITTELY_ENINTAAN + 1] = "";
  const int n = Sarja_On_Viestin_Sarja(*s) ? Joukkueen_Sakkoerittely(&k, t, MAALIMATKA)
                                           : Sakkoerittely(&k, t, MAALIMATKA, 1);
  if (n > 0) Solu("%s", t);
  return solu;
}

}  // namespace

// The cap holds even if the vector is longer, so loops and bounds checks go by this count and not
// by sarakkeet.size().
int Listasarakkeita() { return std::min(static_cast<int>(sarakkeet.size()), LISTASARAKKEITA_ENINTAAN); }

int Listasarakkeen_Kentta(int sarake) {
  // The -1 for a column outside the table has no case in Ero_Kentalla, so sorting by a column that
  // has since been removed falls back to bib order.
  return sarake >= 0 && sarake < Listasarakkeita() ? sarakkeet[static_cast<std::size_t>(sarake)].kentta : -1;
}

// Starts a fresh list: the sort state is reset to the first column ascending, and with ini set the
// saved layout replaces the table before any column is made from it. Returns nullptr when the
// window or one of its columns cannot be created; a half-built list is destroyed first, so the
// caller has nothing to release.
HWND Luo_Kilpailijalista(HWND ikkuna, int ini) {
  lajittelusuunta = 1;
  lajittelusarake = 0;
  RECT alue{};
  GetClientRect(ikkuna, &alue);
  HWND lista = CreateWindowEx(
      0, WC_LISTVIEW, "KILPAILIJAT", WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED, 3,
      30, std::max<int>(alue.right - alue.left - 6, 1), std::max<int>((alue.bottom - alue.top) * 92 / 100, 1), ikkuna,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(KILPAILIJALISTA_ID)), nullptr, nullptr);
  if (lista == nullptr) return nullptr;
  if (ini) Lue_Listasarakkeet("Kilpailija");
  for (int i = 0; i < Listasarakkeita(); ++i) {
    Listasarake& s = sarakkeet[static_cast<std::size_t>(i)];
    LVCOLUMN c{};
    c.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    c.fmt = LVCFMT_LEFT;
    // A provisional width; the real one is set after the insertion, as a fitted width can only be
    // requested for a column that exists.
    c.cx = 95;
    c.pszText = s.otsikko.data();
    // The field rides with the column: saving reads it back from the list.
    c.iSubItem = s.kentta;
    if (SendMessage(lista, LVM_INSERTCOLUMN, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&c)) < 0) {
      DestroyWindow(lista);
      return nullptr;
    }
    SendMessage(lista, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(i), Leveys_Listaan(s.leveys));
  }
  return lista;
}

// The list view hands over the lParam of two rows, which are competitor slots, and the sort
// parameter, which is a column index. Slots without a record compare as equal.
int Vertaa_Listariveja(LPARAM a, LPARAM b, LPARAM sarake) {
  if (a < 0 || b < 0) return 0;
  const Kilpailija* ka = Kilpailija_Paikassa(static_cast<int>(a));
  const Kilpailija* kb = Kilpailija_Paikassa(static_cast<int>(b));
  if (ka == nullptr || kb == nullptr) return 0;
  const int kentta = Listasarakkeen_Kentta(static_cast<int>(sarake));
  const int e = Ero_Kentalla(kentta, *ka, *kb, static_cast<int>(a), static_cast<int>(b));
  if (e != 0) return e * lajittelusuunta;
  // Ties go by bib, and the direction applies here too, so reversing the sort also reverses the
  // order among equals.
  return Ero(ka->Bib, kb->Bib) * lajittelusuunta;
}

// Returns the shared buffer, so the text lasts only until the next cell is built; a caller that
// needs two texts must copy the first. An unknown slot, a record with class 0 and a column outside
// the table give an empty text.
const char* Kilpailijalistan_Solu(int kilpailija, int sarake) {
  solu[0] = '\0';
  const Kilpailija* kp = Kilpailija_Paikassa(kilpailija);
  if (kp == nullptr || kp->ClassID == 0 || sarake < 0 || sarake >= Listasarakkeita()) return solu;
  const Kilpailija& k = *kp;
  const Sarja* s = Luokka(k);
  switch (sarakkeet[static_cast<std::size_t>(sarake)].kentta) {
    case 1: return Solu("%.*s", 8, k.Nation);
    case 2: return Solu("%d", k.FirControl);
    case 3: return Solu("%d", k.FirEstimate1);
    case 4: return Solu("%d", k.FirEstimate2);
    case 5: return Solu("%d", k.FirShooting);
    case 6: return Solu("%d", k.SecControl);
    case 7: return Solu("%d", k.SecEstimate1);
    case 8: return Solu("%d", k.SecEstimate2);
    case 9: return Solu("%d", k.SecShooting);
    case 18: return Solu("%d", k.FirEstPoints);
    case 19: return Solu("%d", k.SecEstPoints);
    case 12: {
      Tekstisolu(k.Fiscode, 10);
      // The asterisk marks a code whose TILA_FIS_TARKISTUS flag is not set. The limit counts what
      // is already in the buffer and the terminator.
      if (!(k.Flags & TILA_FIS_TARKISTUS)) std::strncat(solu, "*", sizeof solu - std::strlen(solu) - 1);
      return solu;
    }
    case 13: return Solu("%6.2f", static_cast<double>(k.Fispoints));
    case 20: return Solu("%6.2f", static_cast<double>(k.Racepoints));
    case 14:
      // The date is printed in full only when both month and day are known, for example
      // 1990-03-07; otherwise the year stands alone.
      if (k.Monthofbirth != 0 && k.Dayofbirth != 0)
        return Solu("%d-%02d-%02d", k.Yearofbirth, k.Monthofbirth, k.Dayofbirth);
      return Solu("%d", k.Yearofbirth);
    case 15: return Solu("%c", k.Gender < 32 ? ' ' : static_cast<char>(k.Gender));
    case 16: return Pakattu_Solu(k.Transponder2, 10, 10);
    case 113: return Pakattu_Solu(k.Tag, 10, 10);
    case 17: return Solu("%7.3f", static_cast<double>(k.Timepoints));
    case 21:
    case 31: {
      // Both cases share the formatting; only the source value differs. Field 31 also stays empty
      // outside classes of the LAJI_YLEISURHEILU family.
      const bool ennatys = sarakkeet[static_cast<std::size_t>(sarake)].kentta == 31;
      if (ennatys && (s == nullptr || s->Sporttype_Family != LAJI_YLEISURHEILU)) return solu;
      const std::int32_t arvo = ennatys ? k.PersonBest : k.Statresult;
      if (s != nullptr && Sarja_Ajan_Mukaan(*s)) return Aikasolu_Tarkkuudella(arvo, Tarkkuudella(s));
      return Solu("%.2f", arvo / 100.0);
    }
    case 22:
      // Converting a float beyond the int range is undefined, hence the clamp. NaN is tested first
      // because clamp would let it through.
      if (Pisteetkokonaislukuina)
        return Solu("%d", std::isnan(k.Rankpoints) ? 0 : static_cast<int>(std::clamp(k.Rankpoints, -2e9f, 2e9f)));
      return Solu("%.2f", static_cast<double>(k.Rankpoints));
    case 23: return Solu("%3d", k.Penalties_got);
    case 24: return Solu("%3d", k.Penalties_done);
    case 27: return Solu("%d", k.Parts);
    case 33: return Solu("%u", k.Changes);
    case 107: return Solu("%d", k.TeamID);
    case 108: return Solu("%d", k.Drawslot);
    case 117: return Solu("%d", k.Lane);
    case 118: return Solu("%d", k.Pair);
    case 28: return Tekstisolu(k.Course, 20);
    case 30: return Tekstisolu(k.Info, 36);
    case NIMI: return Tekstisolu(k.Name, 32);
    case SEURA: return Tekstisolu(k.Clubname, 36);
    case 29:
      // A competitor's own variety wins, as in Hajonta; without a class there is no track to show,
      // so the competitor's field is used then as well.
      if ((k.Flags & TILA_OMA_HAJONTA) || s == nullptr) return Tekstisolu(k.Course, 20);
      return Tekstisolu(s->ClassTrack, 12);
    case 32: return Solu("%4d.", k.RaceDays);
    case 114: return Solu("%4d.", k.Rounds);
    case BIB: Numero_ja_Tilakirjain(kilpailija, solu, 0); return solu;
    case 98: return s != nullptr ? Tekstisolu(s->Class, 8) : solu;
    case 100: return Solu("%5u", k.Legno);
    case 101: return Pakattu_Solu(k.Lisence, 8, 8);
    // The temporary string lives until the end of the whole expression, long enough for Solu to
    // copy it into the buffer.
    case 103: return Solu("%s", Aika_Tekstiksi(static_cast<std::int32_t>(k.Starttime), '@').c_str());
    case 104: return Solu("%s", Aika_Tekstiksi(static_cast<std::int32_t>(k.Finishtime), '@').c_str());
    case 106: return Solu("%s", Aika_Tekstiksi(k.Penalty, '@').c_str());
    case 105: return Tulossolu(k, s);
    case 109: return Solu("%08X", k.Flags);
    case 110:
      // Rank 0 means unranked and prints a blank, and so does every rank in a class of the
      // LAJI_KUNTOILU family.
      if (k.Rank == 0 || (s != nullptr && s->Sporttype_Family == LAJI_KUNTOILU)) return Solu(" ");
      return Solu("%4d.", k.Rank);
    case 111:
      if (s != nullptr && (s->LiputA & SARJA_A_KOKONAISLUVUT)) return Solu("%8.0f", static_cast<double>(k.Points));
      if (s != nullptr && s->Sporttype_Family == LAJI_PIKALUISTELU)
        return Solu("%10.3f", static_cast<double>(k.Points));
      return Solu("%8.2f", static_cast<double>(k.Points));
    case 112: {
      // A finish at or before the start, such as a finish still at 0, shows zero and not a
      // negative time.
      const std::int32_t netto =
          k.Finishtime > k.Starttime ? Rajaa_Aikaan(static_cast<long long>(k.Finishtime) - k.Starttime) : 0;
      return Aikasolu_Tarkkuudella(netto, Tarkkuudella(s));
    }
    case 116: return Solu("%s", (k.Flags & TILA_RASTITARKISTUS) ? "OK" : "NOK");
    case 207: return Solu("%d", k.Penalties_got - k.Penalties_done);
    case 235: return Sakkoerittelysolu(k, s);
    default: return Solu(" ?? ");
  }
}

// Rebuilds the rows from an array of slots ended by a negative value; a null array leaves the list
// empty. Returns 1, or 0 when a row could not be added. In that case the list window has been
// destroyed and the caller's handle must not be used again.
int Tayta_Kilpailijalista(HWND lista, const std::int16_t* kilpailijat) {
  SendMessage(lista, LVM_DELETEALLITEMS, 0, 0);
  SendMessage(lista, LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(taustavari));
  for (int rivi = 0; kilpailijat != nullptr && kilpailijat[rivi] >= 0; ++rivi) {
    const int k = kilpailijat[rivi];
    char nimio[16] = "";
    Numero_ja_Tilakirjain(k, nimio, 0);
    LVITEM r{};
    r.mask = LVIF_TEXT | LVIF_PARAM;
    r.iItem = rivi;
    r.pszText = nimio;
    // The slot is the row's identity: the sort, Listarivin_Kilpailija and the row search read it
    // back, and it stays right when sorting moves the row.
    r.lParam = k;
    if (SendMessage(lista, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&r)) < 0) {
      DestroyWindow(lista);
      return 0;
    }
  }
  // Rows were added in the caller's order, so the sort in force is applied now. The widths come
  // after the fill because a fitted column is measured from its contents.
  SendMessage(lista, LVM_SORTITEMS, static_cast<WPARAM>(lajittelusarake), reinterpret_cast<LPARAM>(&Vertaa_Listariveja));
  for (int s = 0; s < Listasarakkeita(); ++s)
    SendMessage(lista, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(s), Leveys_Listaan(sarakkeet[static_cast<std::size_t>(s)].leveys));
  return 1;
}

int Listarivin_Kilpailija(int rivi, HWND lista) {
  if (rivi < 0) return -1;
  LVITEM r{};
  r.mask = LVIF_PARAM;
  r.iItem = rivi;
  // A row past the end makes the message fail, which gives the same -1 as a negative row.
  if (!SendMessage(lista, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&r))) return -1;
  return static_cast<int>(r.lParam);
}

int Etsi_Listarivi_Kilpailijalla(int kilpailija, HWND lista) {
  if (kilpailija < 0) return -1;
  // The competitor becomes the current one even when the list has no row for it; only a negative
  // slot leaves nykyinen_kilpailija alone.
  nykyinen_kilpailija = kilpailija;
  const int n = static_cast<int>(SendMessage(lista, LVM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < n; ++i)
    if (Listarivin_Kilpailija(i, lista) == kilpailija) return i;
  return -1;
}

WORD Nappaimen_Komento(WORD nappain, bool ctrl) {
  static constexpr struct {
    WORD nappain;
    bool ctrl;
    WORD komento;
  } NAPPAIMET[] = {{VK_DELETE, false, 179}, {VK_ESCAPE, false, 223}, {VK_PRIOR, false, 221}, {VK_NEXT, false, 220},
                   {VK_UP, false, 1431},    {VK_DOWN, false, 1432},  {'A', true, 40445},     {'K', true, 40446},
                   {'N', true, 40503},      {'P', true, 222},        {'S', true, 1294},      {'T', true, 510},
                   {'U', true, 224}};
  // A key listed without Ctrl works with or without it, while a letter needs it: Delete gives 179
  // either way, T gives 510 with Ctrl and 0 without. The first match ends the search, so a key can
  // have only one row in the table.
  for (const auto& n : NAPPAIMET)
    if (n.nappain == nappain) return !n.ctrl || ctrl ? n.komento : 0;
  return 0;
}

namespace {

// The owner's current competitor, the high half of its user data as a signed value.
int Omistajan_Kilpailija(HWND ikkuna) {
  // The cast to 16 bits restores the sign: a stored 0xFFFF comes back as -1, no competitor, and
  // not as 65535.
  return static_cast<std::int16_t>((GetWindowLongPtr(ikkuna, GWLP_USERDATA) >> 16) & 0xFFFF);
}
void Aseta_Omistajan_Kilpailija(HWND ikkuna, int kilpailija) {
  const LONG_PTR vanha = GetWindowLongPtr(ikkuna, GWLP_USERDATA);
  // The low half belongs to other data and is carried over. With 5 in the low half and competitor
  // 300 (0x012C) the value becomes 0x012C0005. Masking the competitor keeps the sign bits of -1
  // out of the rest of the word.
  SetWindowLongPtr(ikkuna, GWLP_USERDATA, (vanha & 0xFFFF) | (static_cast<LONG_PTR>(kilpailija & 0xFFFF) << 16));
}

void Lajittele(HWND lista) {
  SendMessage(lista, LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(taustavari));
  // Sorts by the direction and column as they stand, so both must be set before the call. The
  // whole list is then redrawn, which also wipes an earlier selection bar.
  SendMessage(lista, LVM_SORTITEMS, static_cast<WPARAM>(lajittelusarake), reinterpret_cast<LPARAM>(&Vertaa_Listariveja));
  InvalidateRect(lista, nullptr, TRUE);
}

void Nayta_Palkilla(HWND lista, int kilpailija) {
  // The row is looked up by competitor each time, because a sort may just have moved it. A
  // competitor that is not in this list gets no bar.
  const int rivi = Etsi_Listarivi_Kilpailijalla(kilpailija, lista);
  if (rivi < 0) return;
  SendMessage(lista, LVM_ENSUREVISIBLE, static_cast<WPARAM>(rivi), FALSE);
  Piirra_Listarivi_Varilla(lista, rivi, palkin_vari);
}

}  // namespace

// Handles the list's notifications for the owner window ikkuna, whose user data remembers the
// selected competitor. The return value is 0 for all of them.
LRESULT Kasittele_Kilpailijalistan_Ilmoitus(HWND ikkuna, UINT, WPARAM, LPARAM lParam) {
  const NMHDR* h = reinterpret_cast<const NMHDR*>(lParam);
  if (h == nullptr) return 0;
  HWND lista = h->hwndFrom;
  switch (h->code) {
    case LVN_KEYDOWN: {
      const NMLVKEYDOWN* n = reinterpret_cast<const NMLVKEYDOWN*>(lParam);
      // Ctrl counts when either the notification or the keyboard state reports it.
      const bool ctrl = (n->flags & LVKF_CONTROL) != 0 || GetKeyState(VK_CONTROL) < 0;
      const WORD komento = Nappaimen_Komento(n->wVKey, ctrl);
      // Posted: a command may destroy the list whose key this is.
      if (komento != 0) PostMessage(ikkuna, WM_COMMAND, komento, 0);
      break;
    }
    case LVN_GETDISPINFO: {
      NMLVDISPINFO* d = reinterpret_cast<NMLVDISPINFO*>(lParam);
      if (d->item.mask & LVIF_TEXT)
        d->item.pszText = const_cast<char*>(Kilpailijalistan_Solu(static_cast<int>(d->item.lParam), d->item.iSubItem));
      break;
    }
    case LVN_COLUMNCLICK: {
      const int sarake = reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem;
      // A second click on the same column turns the order round, and another column starts
      // ascending. As a new list starts with column 0 ascending, the first click on it gives
      // descending order.
      lajittelusuunta = sarake == lajittelusarake ? -lajittelusuunta : 1;
      lajittelusarake = sarake;
      Lajittele(lista);
      // Drawn after the sort: the redraw would cover the bar, and the selected competitor may now
      // stand on another row.
      Nayta_Palkilla(lista, Omistajan_Kilpailija(ikkuna));
      break;
    }
    case NM_CLICK: {
      const NMITEMACTIVATE* a = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
      if (a->iItem < 0) break;
      const int kilpailija = Valitse_Listarivin_Kilpailija(a->iItem, lista);
      // Stored before the sort below, since the clicked row number may mean someone else
      // afterwards; from here on the competitor identifies the row.
      Aseta_Omistajan_Kilpailija(ikkuna, kilpailija);
      if (const Kilpailija* k = Kilpailija_Paikassa(kilpailija); k != nullptr && kilpailija >= 0)
        referenssiaika = k->Totaltime;
      if (a->iSubItem >= 0) Lajittele(lista);
      Nayta_Palkilla(lista, kilpailija);
      break;
    }
    case NM_DBLCLK: PostMessage(ikkuna, WM_COMMAND, 177, 0); break;
    default: break;
  }
  return 0;
}

int Lue_Listasarakkeet(const char* osio) {
  // With a null key the call returns the names of all keys, and only their total length is used. A
  // buffer too small for every name therefore does no harm.
  char avaimet[145] = "";
  const DWORD pituus = GetPrivateProfileString(osio, nullptr, "", avaimet, sizeof avaimet, ini_polku);
  if (pituus <= 20) {
    // Two keys or fewer are no layout: the table in memory stays, its titles renewed.
    if (sarakkeet.size() > LISTASARAKKEITA_ENINTAAN) sarakkeet.resize(LISTASARAKKEITA_ENINTAAN);
    for (Listasarake& s : sarakkeet) {
      s.otsikko = Tietokentan_Kuvaus(s.kentta);
      // The kept table gets 6 pixels per title character in place of a fitted width: a title of 10
      // characters gives 60.
      if (s.leveys < 1) s.leveys = static_cast<std::int16_t>(6 * s.otsikko.size());
    }
    return Listasarakkeita();
  }
  std::vector<Listasarake> luetut;
  for (int i = 0; i < LISTASARAKKEITA_ENINTAAN; ++i) {
    char avain[24];
    std::snprintf(avain, sizeof avain, "Field_%d", i);
    char arvo[145] = "";
    GetPrivateProfileString(osio, avain, "", arvo, sizeof arvo, ini_polku);
    // A missing key, or a value under three characters, ends the layout, so a gap in the Field_
    // numbering drops every column after it.
    if (std::strlen(arvo) < 3) break;
    // A letter stands for its code ("a" the bib).
    const int kentta = std::isdigit(static_cast<unsigned char>(arvo[0])) ? std::atoi(arvo)
                                                                         : static_cast<unsigned char>(arvo[0]);
    // An unknown field ends the reading but does not undo it: if Field_3 is bad, columns 0 to 2
    // are still used.
    if (!Kelpaa_Sarakkeeksi(kentta)) {
      Kirjoita_Lokiin("Sarjatilannenäyttö", "Parametreissa viittaus outoon tietoon");
      break;
    }
    // Taken all the same: the operator puts the bib first and saves again.
    if (kentta == BIB && i > 0)
      MessageBox(nullptr, "Kilpailijan numeron tulee olla nolla-sarake", "Virhe", MB_OK | MB_ICONEXCLAMATION);
    // The width starts at 0, a fitted column, and stays so when the value has no second semicolon.
    Listasarake s{static_cast<std::int16_t>(kentta), 0, ""};
    if (const char* eka = std::strchr(arvo, ';')) {
      const char* toka = std::strchr(eka + 1, ';');
      // The value is field;title;width: "97;Nro;48" gives field 97, title Nro and width 48.
      // Without a second semicolon the title runs to the end.
      s.otsikko.assign(eka + 1, toka != nullptr ? static_cast<std::size_t>(toka - eka - 1) : std::strlen(eka + 1));
      if (toka != nullptr) s.leveys = static_cast<std::int16_t>(std::clamp(std::atoi(toka + 1), -1, 32767));
    } else {
      s.otsikko = Tietokentan_Kuvaus(kentta);
    }
    luetut.push_back(std::move(s));
  }
  if (luetut.empty() || luetut[0].kentta != BIB)
    MessageBox(nullptr, "Kilpailijan numerosarake ei oikein", "Virhe", MB_OK | MB_ICONEXCLAMATION);
  if (luetut.empty()) {
    // Nothing usable: the first row stays as it was, nothing after it.
    sarakkeet.resize(std::min<std::size_t>(sarakkeet.size(), 1));
    return Listasarakkeita();
  }
  sarakkeet = std::move(luetut);
  return Listasarakkeita();
}

namespace {

// The column chooser's place for the new column (0-based), kept while it is open.
int valinnan_sarake = 0;

// Proposes the title of the selected field, replacing whatever stands in the title box; with
// nothing selected the box is emptied.
void Valinnan_Otsikko(HWND dialogi) {
  const LRESULT i = SendDlgItemMessage(dialogi, SARAKE_KENTTA, CB_GETCURSEL, 0, 0);
  char otsikko[96] = "";
  if (i >= 0) {
    const auto kentta =
        static_cast<int>(SendDlgItemMessage(dialogi, SARAKE_KENTTA, CB_GETITEMDATA, static_cast<WPARAM>(i), 0));
    Kentan_Otsikko(otsikko, kentta);
  }
  SetDlgItemText(dialogi, SARAKE_NIMI, otsikko);
}

void Avaa_Sarakevalinta(HWND dialogi, int sarake) {
  Keskita_Ikkuna(dialogi, GetParent(dialogi));
  SetDlgItemText(dialogi, SARAKE_NIMI, "");
  // A full table closes the dialog at once with 0, the same result as a cancel.
  if (Listasarakkeita() >= LISTASARAKKEITA_ENINTAAN) {
    MessageBox(dialogi, "Sarakemäärä on jo täysi", "Varoitus", MB_OK | MB_ICONINFORMATION);
    EndDialog(dialogi, 0);
    return;
  }
  const int n = Listasarakkeita();
  valinnan_sarake = sarake;
  // Positions are shown from 1: column index 3 of 7 proposes place 4, and an index outside the
  // table proposes 8, the place after the last.
  SetDlgItemInt(dialogi, SARAKE_NRO, static_cast<UINT>(sarake + 1 >= 1 && sarake + 1 <= n ? sarake + 1 : n + 1), FALSE);
  const int maara = Tayta_Kenttavalitsin(dialogi, SARAKE_KENTTA, 0, false, false, false);
  HWND valitsin = GetDlgItem(dialogi, SARAKE_KENTTA);
  // The chooser was filled without the computed range, so the three computed columns on offer are
  // added here, after its own entries.
  for (const auto& [kentta, nimi] : {std::pair{236, "Tyhjä sarake"}, {207, "Sakkoero"}, {235, "Sakkoerittely"}}) {
    const LRESULT i = SendMessage(valitsin, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(nimi));
    if (i >= 0) SendMessage(valitsin, CB_SETITEMDATA, static_cast<WPARAM>(i), kentta);
  }
  // Starts eight entries above the middle: with 64 entries in all, the selected index is 32 - 8 =
  // 24. Under sixteen entries it is the first one.
  const int esivalinta = (maara + 3) / 2 < 8 ? 0 : (maara + 3) / 2 - 8;
  SendMessage(valitsin, CB_SETCURSEL, static_cast<WPARAM>(esivalinta), 0);
  SendMessage(valitsin, CB_SHOWDROPDOWN, TRUE, 0);
  char teksti[96] = "";
  // CB_GETLBTEXT takes no buffer size, so the length is checked first; a text that does not fit
  // leaves the title empty.
  if (SendMessage(valitsin, CB_GETLBTEXTLEN, static_cast<WPARAM>(esivalinta), 0) < static_cast<LRESULT>(sizeof teksti))
    SendMessage(valitsin, CB_GETLBTEXT, static_cast<WPARAM>(esivalinta), reinterpret_cast<LPARAM>(teksti));
  SetDlgItemText(dialogi, SARAKE_NIMI, teksti);
}

// The new column in its place; the field, -1 when the place or the table's size refuses it, 0 with no field.
int Lisaa_Valittu_Sarake(HWND dialogi) {
  const LRESULT i = SendDlgItemMessage(dialogi, SARAKE_KENTTA, CB_GETCURSEL, 0, 0);
  const auto kentta =
      i >= 0 ? static_cast<int>(SendDlgItemMessage(dialogi, SARAKE_KENTTA, CB_GETITEMDATA, static_cast<WPARAM>(i), 0))
             : 0;
  // Catches both an empty selection and the entry for no field, whose item data is 0. The dialog
  // then stays open.
  if (kentta <= 0) return 0;
  BOOL luku = FALSE;
  const int nro = static_cast<int>(GetDlgItemInt(dialogi, SARAKE_NRO, &luku, TRUE));
  const int n = Listasarakkeita();
  // Place 1 is the bib's and is refused, as are text that is no number and a full table.
  if (!luku || nro < 2 || nro > LISTASARAKKEITA_ENINTAAN + 1 || n >= LISTASARAKKEITA_ENINTAAN) return -1;
  char otsikko[65] = "";
  GetDlgItemText(dialogi, SARAKE_NIMI, otsikko, sizeof otsikko);
  // A ';' would end the title in the saved layout and take the width with it.
  std::replace(otsikko, otsikko + std::strlen(otsikko), ';', ',');
  Listasarake uusi{static_cast<std::int16_t>(kentta), static_cast<std::int16_t>(6 * std::strlen(otsikko)), otsikko};
  // Columns beyond the visible count are dropped first; otherwise the insertion would work on a
  // longer table than the one shown. Place 3 inserts at index 2, and place 20 in a table of 7 goes
  // to the end.
  sarakkeet.resize(static_cast<std::size_t>(n));
  sarakkeet.insert(sarakkeet.begin() + std::min(nro - 1, n), std::move(uusi));
  return kentta;
}

}  // namespace

// Opened with the proposed column index in lParam. It ends with the new column's field, with -1
// for a refused place or a full table, or with 0 when cancelled.
INT_PTR DlgSarakeValinta(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG: Avaa_Sarakevalinta(dialogi, static_cast<int>(lParam)); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case SARAKE_KENTTA:
          if (HIWORD(wParam) == CBN_SELCHANGE) Valinnan_Otsikko(dialogi);
          return TRUE;
        case IDOK: {
          const int tulos = Lisaa_Valittu_Sarake(dialogi);
          // A result of 0 means no field was chosen, so the dialog stays open for another try; -1
          // closes it and tells the opener that nothing was added.
          if (tulos != 0) EndDialog(dialogi, tulos);
          return TRUE;
        }
        case IDCANCEL: EndDialog(dialogi, 0); return TRUE;
        default: return FALSE;
      }
    case WM_CLOSE: EndDialog(dialogi, 0); return TRUE;
    default: return FALSE;
  }
}

int Poista_Listasarake(int sarake) {
  // The bib column stays first: a table without it is one the reader refuses.
  if (sarake >= 1 && sarake < Listasarakkeita()) sarakkeet.erase(sarakkeet.begin() + sarake);
  return Listasarakkeita();
}

int Vaihda_Listasarakkeet(int l, int r) {
  // Both indexes must lie from 1 to the last column, which keeps the bib in column 0. Equal
  // indexes are accepted and change nothing.
  if (l < 1 || r >= Listasarakkeita() || l >= Listasarakkeita() || r < 1) return -1;
  std::swap(sarakkeet[static_cast<std::size_t>(l)], sarakkeet[static_cast<std::size_t>(r)]);
  return 0;
}

// Writes the layout that Lue_Listasarakkeet reads, after taking the current widths from the list.
// The list must have been built from the table as it stands: columns are paired by index, and a
// table changed since would keep its titles but take the old list's fields. Returns the number of
// columns, or -1 when only the bib column is left or the writing failed.
int Tallenna_Listasarakkeet(HWND lista) {
  const int n = Listasarakkeita();
  if (n < 2) return -1;
  Aloita_Asetusten_Kirjoitus();
  Kirjoita_Asetus("KILPAILIJA", nullptr, nullptr);
  Kirjoita_Asetus(nullptr, nullptr, nullptr);
  for (int i = 0; i < n; ++i) {
    Listasarake& s = sarakkeet[static_cast<std::size_t>(i)];
    // The width the operator left the column at, and the field it was made for.
    LVCOLUMN c{};
    c.mask = LVCF_WIDTH | LVCF_SUBITEM;
    // If the column cannot be read, the width and field already in the table are saved.
    if (SendMessage(lista, LVM_GETCOLUMN, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&c))) {
      s.leveys = static_cast<std::int16_t>(std::clamp(c.cx, 0, 32767));
      // The column's subitem number is the field given to it in Luo_Kilpailijalista; a number that
      // is no valid column field is ignored.
      if (Kelpaa_Sarakkeeksi(c.iSubItem)) s.kentta = static_cast<std::int16_t>(c.iSubItem);
    }
    char avain[24];
    std::snprintf(avain, sizeof avain, "Field_%d", i);
    // The same field;title;width form the reader splits, which is why a title must not contain a
    // semicolon.
    const std::string arvo = std::to_string(s.kentta) + ";" + s.otsikko + ";" + std::to_string(s.leveys);
    Kirjoita_Asetus("KILPAILIJA", avain, arvo.c_str());
  }
  // A layout the file does not hold is not saved, whatever went through.
  return Paata_Asetusten_Kirjoitus() ? n : -1;
}

void Vapauta_Listasarakkeet() {
  // Only the title texts are released; the columns keep their fields and widths. The titles come
  // back through Lue_Listasarakkeet, so a list made after this without reading the layout has
  // empty headings.
  for (Listasarake& s : sarakkeet) {
    s.otsikko.clear();
    s.otsikko.shrink_to_fit();
  }
}
