/*
 * Decides the order of competitors, classes and packed result rows. Competitor lists hold 16-bit
 * indices into kilpailijat and are sorted in two ways: by a signed key through
 * Vertaa_Kilpailijoita, with a stable sort that counts the misplaced pairs, or by a sequence code
 * that picks one of the qsort comparators. Class lists hold indices into sarjat, and rows are read
 * as raw bytes at fixed offsets. The comparators look values up in the shared tables during the
 * sort, so the tables must be loaded first and stay unchanged until it ends.
 */
#include "racedata/vertailut.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/sarjakilpailu.h"
#include "racedata/tuloslaskenta.h"
#include "racedata/tulostila.h"

namespace {

// A list element is a 16-bit index, not a record. It is followed without a check, so a list given
// to the competitor comparators must hold indices of existing records.
const Kilpailija& Tietue(const void* p) { return *kilpailijat[*static_cast<const std::int16_t*>(p)]; }
const Sarja& Luokka(const Kilpailija& k) { return sarjat[k.ClassID]; }

// -1, 0 or 1; never a subtraction, so no wrap-around.
template <typename T>
int Ero(T x, T y) {
  return (x > y) - (x < y);
}

// Texts of fixed width: byte comparison.
int Tavuero(const void* x, const void* y, std::size_t leveys) {
  // The full width is compared, bytes after a terminator included, so two fields count as equal
  // only when their padding matches too. memcmp takes bytes as unsigned, which puts letters above
  // 0x7F after the ASCII ones.
  const int c = std::memcmp(x, y, leveys);
  return (c > 0) - (c < 0);
}

// Reads a value at a byte offset of a row. Copying the bytes works whatever the row's type or
// alignment, where a cast pointer would need both to fit.
std::uint32_t U32(const void* rivi, int paikka) {
  std::uint32_t arvo;
  std::memcpy(&arvo, static_cast<const unsigned char*>(rivi) + paikka, sizeof arvo);
  return arvo;
}
std::int32_t I32(const void* rivi, int paikka) {
  std::int32_t arvo;
  std::memcpy(&arvo, static_cast<const unsigned char*>(rivi) + paikka, sizeof arvo);
  return arvo;
}
// Signed, unlike U16 below: the bytes FF FF give -1 here and 65535 there. The choice decides
// whether such a value sorts first or last.
int I16(const void* rivi, int paikka) {
  std::int16_t arvo;
  std::memcpy(&arvo, static_cast<const unsigned char*>(rivi) + paikka, sizeof arvo);
  return arvo;
}
int U16(const void* rivi, int paikka) {
  std::uint16_t arvo;
  std::memcpy(&arvo, static_cast<const unsigned char*>(rivi) + paikka, sizeof arvo);
  return arvo;
}

// Packs the date into one number that orders by year, month and day: 7 March 1985 gives 1985 *
// 10000 + 3 * 100 + 7 = 19850307.
std::uint32_t Syntyma(const Kilpailija& k) {
  return static_cast<std::uint32_t>(k.Yearofbirth) * 10000u + k.Monthofbirth * 100u + k.Dayofbirth;
}

// The net time as the signed 32-bit difference the record holds.
std::int32_t Netto(const Kilpailija& k) { return static_cast<std::int32_t>(k.Finishtime - k.Starttime); }

// The name with its last word first: "Virtanen Matti" -> "Matti Virtanen".
void Kaanna_Nimi(const char* nimi, char* ulos) {
  // A name may fill its field without a terminator, so the copy has one byte more and gets its
  // own.
  char kopio[sizeof(Kilpailija::Name) + 1];
  std::memcpy(kopio, nimi, sizeof(Kilpailija::Name));
  kopio[sizeof(Kilpailija::Name)] = '\0';
  // A word takes at least one character, so there can be no more words than the field has bytes.
  const char* sanat[sizeof(Kilpailija::Name)];
  int maara = 0;
  // Blanks are overwritten with terminators, which turns the copy into separate strings that sanat
  // points at. Leading and repeated blanks vanish this way.
  for (char* p = kopio; *p != '\0';) {
    while (*p == ' ') *p++ = '\0';
    if (*p == '\0') break;
    sanat[maara++] = p;
    while (*p != '\0' && *p != ' ') ++p;
  }
  // The words are joined with single blanks, so the result is no longer than the name was and fits
  // a buffer of the field's width plus one. A blank name gives an empty text.
  ulos[0] = '\0';
  if (maara == 0) return;
  std::strcat(ulos, sanat[maara - 1]);
  // The remaining words follow in their old order: "A B C" becomes "C A B".
  for (int i = 0; i + 1 < maara; ++i) {
    std::strcat(ulos, " ");
    std::strcat(ulos, sanat[i]);
  }
}

// [Tulostus] Sequence: names ordered from their last word. A sort reads it
// once; -1 = read at each comparison.
thread_local int nimijarjestys = -1;

bool Nimet_Sukunimi_Lopussa() {
  return nimijarjestys >= 0 ? nimijarjestys != 0 : Lue_Asetusluku("Tulostus", "Sequence", 0) != 0;
}

// The value comparison c of the plain keys: b against a. 2 = not a key.
int Vertaa_Kenttaa(int kentta, const Kilpailija& a, const Kilpailija& b) {
  // The arguments are swapped throughout, so 1 normally means that b holds the larger value, and
  // Etumerkilla turns that into an order. The default 2 lies outside the results -1, 0 and 1,
  // which lets the caller tell an unknown key from a tie.
  switch (kentta) {
    case 1: return Tavuero(b.Nation, a.Nation, sizeof a.Nation);
    case 2: return Ero(b.FirControl, a.FirControl);
    case 3: return Ero(b.FirEstimate1, a.FirEstimate1);
    case 4: return Ero(b.FirEstimate2, a.FirEstimate2);
    case 5: return Ero(b.FirShooting, a.FirShooting);
    case 6: return Ero(b.SecControl, a.SecControl);
    case 7: return Ero(b.SecEstimate1, a.SecEstimate1);
    case 8: return Ero(b.SecEstimate2, a.SecEstimate2);
    case 9: return Ero(b.SecShooting, a.SecShooting);
    case 12: return Tavuero(b.Fiscode, a.Fiscode, sizeof a.Fiscode);
    case 13: return Ero(b.Fispoints, a.Fispoints);
    case 14: return Ero(Syntyma(b), Syntyma(a));
    case 15: return Ero(b.Gender, a.Gender);
    case 17: return Ero(b.Timepoints, a.Timepoints);
    case 18: return Ero(b.FirEstPoints, a.FirEstPoints);
    case 19: return Ero(b.SecEstPoints, a.SecEstPoints);
    case 20: return Ero(b.Racepoints, a.Racepoints);
    case 21: return Ero(b.Statresult, a.Statresult);
    case 22: return Ero(b.Rankpoints, a.Rankpoints);
    case 27: return Ero(b.Parts, a.Parts);
    case 28: return Tavuero(b.Course, a.Course, sizeof a.Course);
    // This case answers 1 when a alone has the flag, so a positive key puts the flagged records
    // first and a negative key puts them last.
    case 29: {
      const bool x = (a.Flags & TILA_OMA_HAJONTA) != 0;
      const bool y = (b.Flags & TILA_OMA_HAJONTA) != 0;
      return x == y ? 0 : (x ? 1 : -1);
    }
    case 30: return Tavuero(b.Info, a.Info, sizeof a.Info);
    case 31: return Ero(b.PersonBest, a.PersonBest);
    case 32: return Ero(b.RaceDays, a.RaceDays);
    case 33: return Ero(b.Changes, a.Changes);
    case 97: return Ero(b.Bib, a.Bib);
    // Orders by the class's code text, not by its index in the class table.
    case 98: return Tavuero(Luokka(b).Class, Luokka(a).Class, sizeof(Sarja::Class));
    case 99:
      // The turned names are compared with strcmp, because the bytes after their terminators are
      // uninitialised; a comparison of the full width would read them.
      if (Nimet_Sukunimi_Lopussa()) {
        char ka[sizeof(Kilpailija::Name) + 1], kb[sizeof(Kilpailija::Name) + 1];
        Kaanna_Nimi(a.Name, ka);
        Kaanna_Nimi(b.Name, kb);
        const int c = std::strcmp(kb, ka);
        return (c > 0) - (c < 0);
      }
      return Tavuero(b.Name, a.Name, sizeof a.Name);
    case 100: return Ero(b.Legno, a.Legno);
    case 101: return Tavuero(b.Lisence, a.Lisence, sizeof a.Lisence);
    case 102: return Tavuero(b.Clubname, a.Clubname, sizeof a.Clubname);
    case 103: return Ero(b.Starttime, a.Starttime);
    case 104: return Ero(b.Finishtime, a.Finishtime);
    case 106: return Ero(b.Penalty, a.Penalty);
    case 107: return Ero(b.TeamID, a.TeamID);
    case 108: return Ero(b.Drawslot, a.Drawslot);
    case 111: return Ero(b.Points, a.Points);
    case 112: return Ero(Netto(b), Netto(a));
    case 114: return Ero(b.Rounds, a.Rounds);
    case 117: return Ero(b.Lane, a.Lane);
    case 118: return Ero(b.Pair, a.Pair);
    default: return 2;
  }
}

// Turns the b-against-a result into a sort order. Bibs 5 and 9 give c = 1: ascending returns -1,
// so 5 stays first, and descending returns 1, so 9 goes first. A tie stays 0 in both directions.
int Etumerkilla(int c, bool nouseva) {
  if (c == 0) return 0;
  return (c < 0) == nouseva ? 1 : -1;
}

// Key 109: larger low status byte first; two lapped by distance reached.
int Vertaa_Tilaa(int a, int b) {
  const Kilpailija& x = *kilpailijat[a];
  const Kilpailija& y = *kilpailijat[b];
  // Of two lapped competitors the shorter distance comes first, then the larger time, then the
  // larger bib. The distances are fetched only when both have the flag; otherwise the status bytes
  // decide.
  if ((x.Flags & TILA_LAP) && (y.Flags & TILA_LAP)) {
    int matka_a = 0, matka_b = 0;
    const std::int32_t aika_a = Anna_Tulos_Ja_Matka(a, &matka_a);
    const std::int32_t aika_b = Anna_Tulos_Ja_Matka(b, &matka_b);
    if (matka_b != matka_a) return matka_b > matka_a ? -1 : 1;
    if (aika_b != aika_a) return aika_b < aika_a ? -1 : 1;
    return y.Bib - x.Bib;
  }
  // Both values lie in 0 to 255, so the subtraction cannot overflow. Status 1 for a and 4 for b
  // gives 3, which moves b ahead.
  return static_cast<int>(y.Flags & 0xFF) - static_cast<int>(x.Flags & 0xFF);
}

// Key 105: without a result (bit 0, or a Totaltime below 1 unless the class
// sums by parts) never moves before one with a result.
int Vertaa_Tulosta(bool nouseva, const Kilpailija& a, const Kilpailija& b) {
  // The answer is not symmetric: 0 here means "leave the pair as it stands", also when a has a
  // result. That suffices for the sorts below, which test just for a value above 0. A qsort
  // comparator would need -1 in that case.
  if (b.Flags & TILA_EI_LOPPUTULOSTA) return 0;
  // The class of a decides for both records. Where the class sums by parts, a Totaltime below 1 is
  // an ordinary value and the flag alone tells that the result is missing.
  if (Sarjan_Summauskoodi(Luokka(a)) != SUMMAUS_OSATULOKSET) {
    if (b.Totaltime < 1) return 0;
    if (a.Flags & TILA_EI_LOPPUTULOSTA) return 1;
    if (a.Totaltime < 1) return 1;
  } else if (a.Flags & TILA_EI_LOPPUTULOSTA) {
    return 1;
  }
  return Etumerkilla(Ero(b.Totaltime, a.Totaltime), nouseva);
}

}  // namespace

// The key's number picks the field and its sign the direction, positive for ascending. Key 0 and
// keys beyond AVAIN_ENINTAAN compare as equal, so a stable sort with such a key leaves the list as
// it was.
int Vertaa_Kilpailijoita(int avain, int a, int b) {
  if (avain == 0 || avain > AVAIN_ENINTAAN || avain < -AVAIN_ENINTAAN) return 0;
  const int kentta = avain < 0 ? -avain : avain;
  const bool nouseva = avain > 0;
  // The status key is handled before the direction is applied, so its order is the same for a
  // positive and a negative key.
  if (kentta == AVAIN_TILA) return Vertaa_Tilaa(a, b);
  const Kilpailija& x = *kilpailijat[a];
  const Kilpailija& y = *kilpailijat[b];
  if (kentta == AVAIN_TULOS) return Vertaa_Tulosta(nouseva, x, y);
  if (kentta == AVAIN_SIJA) {
    // Unplaced after the placed, in either direction.
    if ((x.Rank == 0) != (y.Rank == 0)) return x.Rank == 0 ? 1 : -1;
    return Etumerkilla(Ero(y.Rank, x.Rank), nouseva);
  }
  const int c = Vertaa_Kenttaa(kentta, x, y);
  // An unknown key must become a tie here; passed on to Etumerkilla, the 2 would be taken for a
  // real difference.
  if (c == 2) return 0;
  return Etumerkilla(c, nouseva);
}

namespace {

// Stable merge sort of lista[alku, loppu) through the work area; returns the
// pairs that were out of order, which is what a bubble sort would swap.
long long Lomita_Avaimella(int avain, std::int16_t* lista, std::int16_t* tyo, int alku, int loppu) {
  // A range of one or no entry is in order and ends the recursion. The work area needs room up to
  // loppu, since it is filled at the same positions as the list.
  if (loppu - alku < 2) return 0;
  const int keski = alku + (loppu - alku) / 2;
  long long vaihtoja = Lomita_Avaimella(avain, lista, tyo, alku, keski) +
                       Lomita_Avaimella(avain, lista, tyo, keski, loppu);
  int i = alku;
  int j = keski;
  int k = alku;
  while (i < keski && j < loppu) {
    // The right half's entry goes first only when it is strictly ahead. On a tie the left one is
    // taken, which keeps equal entries in their old order.
    if (Vertaa_Kilpailijoita(avain, lista[i], lista[j]) > 0) {
      // The entry taken from the right passes every entry still waiting on the left, and each of
      // them is one misplaced pair. With keys 3 5 in the left half and 2 6 in the right, taking 2
      // adds 2 - 0 = 2.
      vaihtoja += keski - i;
      tyo[k++] = lista[j++];
    } else {
      tyo[k++] = lista[i++];
    }
  }
  while (i < keski) tyo[k++] = lista[i++];
  while (j < loppu) tyo[k++] = lista[j++];
  // The merged range is copied back because the level above reads its two sorted halves from
  // lista, not from the work area.
  std::copy(tyo + alku, tyo + loppu, lista + alku);
  return vaihtoja;
}

// Without a work area: neighbours swapped, pass by pass.
int Vaihda_Naapureita(int avain, std::int16_t* lista, int n) {
  // Equal neighbours are not swapped, so the order of ties and the count returned agree with those
  // of the merge sort.
  int vaihtoja = 0;
  int raja = n - 1;
  while (raja > 0) {
    int viimeinen = 0;
    for (int i = 0; i < raja; ++i) {
      if (Vertaa_Kilpailijoita(avain, lista[i], lista[i + 1]) > 0) {
        std::swap(lista[i], lista[i + 1]);
        ++vaihtoja;
        viimeinen = i;
      }
    }
    // Everything behind the last swap is already in its final order, so the next pass stops there.
    // A pass without swaps, or with one at index 0 only, sets the limit to 0 and ends the loop: 2
    // 1 3 4 is finished after one pass.
    raja = viimeinen;
  }
  return vaihtoja;
}

}  // namespace

// Sorts the list in place by a signed key and returns how many pairs were out of order. 0 means
// that nothing moved, which is also the answer for key 0, a null list or fewer than two entries.
int Jarjesta_Avaimella(int avain, std::int16_t* lista, int n) {
  if (avain == 0 || lista == nullptr || n < 2) return 0;
  // The setting cannot change during one sort; reading it per comparison cost
  // seconds. Put back however the sort ends, so later comparisons read it again.
  struct Palauttaja {
    int aiempi = nimijarjestys;
    ~Palauttaja() { nimijarjestys = aiempi; }
  } palauttaja;
  // Set after palauttaja has saved the former value. In the other order the destructor would put
  // this sort's own value back, and later comparisons would go on using it.
  nimijarjestys = Lue_Asetusluku("Tulostus", "Sequence", 0) != 0 ? 1 : 0;
  // A found list of thousands must not take the quadratic time of swapping neighbours.
  std::unique_ptr<std::int16_t[]> tyo(new (std::nothrow) std::int16_t[static_cast<std::size_t>(n)]);
  // Counted in 64 bits, as a fully reversed list of n entries has n * (n - 1) / 2 misplaced pairs.
  // From 65537 entries on, with 2147516416 pairs, that passes the largest int, so the return value
  // is capped.
  long long vaihtoja = 0;
  if (tyo != nullptr)
    vaihtoja = Lomita_Avaimella(avain, lista, tyo.get(), 0, n);
  else
    vaihtoja = Vaihda_Naapureita(avain, lista, n);
  return static_cast<int>(std::min<long long>(vaihtoja, INT_MAX));
}

void Lajittele_Jarjestyskoodilla(int n, std::int16_t* lista, int koodi) {
  if (lista == nullptr || n < 2) return;
  // The order by rank is the default, and codes without a case of their own keep it.
  int (*vertailu)(const void*, const void*) = Vertaa_Sija;
  switch (koodi) {
    case 7: vertailu = Vertaa_Tulos_Pisteet; break;
    case 8: vertailu = Vertaa_Pisteet_Tulos; break;
    case 9: vertailu = Vertaa_Fispisteet; break;
    case 10: vertailu = Vertaa_Sijapisteet; break;
    case 12: vertailu = Vertaa_Pari_Rata; break;
    case 13: vertailu = Vertaa_Rata_Numero; break;
    case 14: vertailu = Vertaa_Nettoaika; break;
    case 15: vertailu = Vertaa_Tilastotulos_Ennatys; break;
    case 16: vertailu = Vertaa_Lisenssi; break;
    case 20: vertailu = Vertaa_Etunimella; break;
    case 21: vertailu = Vertaa_Lahtoaika; break;
    case 22: vertailu = Vertaa_Maaliaika; break;
    case 23: vertailu = Vertaa_Nimi; break;
    case 24: vertailu = Vertaa_Seura; break;
    case 25: vertailu = Vertaa_Arvontaryhma_Numero; break;
    case 26: vertailu = Vertaa_Numero; break;
    default: break;
  }
  // qsort does not promise to keep the order of equal entries. Where a comparator returns 0, the
  // order of those entries is unspecified, unlike in Jarjesta_Avaimella.
  std::qsort(lista, static_cast<std::size_t>(n), sizeof *lista, vertailu);
}

// ---- Competitors ------------------------------------------------------------------------

int Vertaa_Tulos_Pisteet(const void* pa, const void* pb) {
  const Kilpailija& a = Tietue(pa);
  const Kilpailija& b = Tietue(pb);
  // The directions come from the class of a alone. Both records must therefore have the same
  // flags, as in a list of one class, or comparing a with b and b with a could disagree.
  const std::uint32_t liput = Luokka(a).LiputA;
  // Totals 100 and 120 give c = -1, so 100 goes first; with the flag set the sign turns and 120
  // goes first. The second flag does the same for the tie-breaking points.
  if (int c = Ero(a.Totaltime, b.Totaltime)) return (liput & SARJA_A_SUUREMPI_PAREMPI) ? -c : c;
  if (int c = Ero(a.Points, b.Points)) return (liput & SARJA_A_LASKEVA_TASASIJOITUS) ? -c : c;
  return Ero(a.Rank, b.Rank);
}

int Vertaa_Pisteet_Tulos(const void* pa, const void* pb) {
  const Kilpailija& a = Tietue(pa);
  const Kilpailija& b = Tietue(pb);
  // The flags follow the position and not the field: the first one steers the deciding value, here
  // the points, and the second one the tie-breaker, here the total.
  const std::uint32_t liput = Luokka(a).LiputA;
  if (int c = Ero(a.Points, b.Points)) return (liput & SARJA_A_SUUREMPI_PAREMPI) ? -c : c;
  if (int c = Ero(a.Totaltime, b.Totaltime)) return (liput & SARJA_A_LASKEVA_TASASIJOITUS) ? -c : c;
  return Ero(a.Rank, b.Rank);
}

int Vertaa_Tulos_Tai_Pisteet(const void* pa, const void* pb) {
  const Kilpailija& a = Tietue(pa);
  const Kilpailija& b = Tietue(pb);
  // The class of a chooses the value, so a list should hold one class or classes with the same
  // first key. Totals go from the smallest up and points from the largest down, with a zero value
  // last in both cases.
  if (Luokka(a).BestSeqFields_First == AVAIN_TULOS) {
    if ((a.Totaltime == 0) != (b.Totaltime == 0)) return a.Totaltime == 0 ? 1 : -1;
    if (int c = Ero(a.Totaltime, b.Totaltime)) return c;
  } else {
    if ((a.Points == 0) != (b.Points == 0)) return a.Points == 0 ? 1 : -1;
    if (int c = Ero(b.Points, a.Points)) return c;
  }
  return Ero(a.Rank, b.Rank);
}

int Vertaa_Fispisteet(const void* pa, const void* pb) {
  const Kilpailija& a = Tietue(pa);
  const Kilpailija& b = Tietue(pb);
  if (int c = Ero(a.Fispoints, b.Fispoints)) return c;
  return Ero(a.Bib, b.Bib);
}

// The swapped arguments put the larger points first. Equal points are left as a tie.
int Vertaa_Sijapisteet(const void* pa, const void* pb) { return Ero(Tietue(pb).Rankpoints, Tietue(pa).Rankpoints); }

int Vertaa_Tulospisteet(const void* pa, const void* pb) { return Ero(Tietue(pb).Timepoints, Tietue(pa).Timepoints); }

int Vertaa_Tulospisteet_Sarja(const void* pa, const void* pb) {
  const Kilpailija& a = Tietue(pa);
  const Kilpailija& b = Tietue(pb);
  // Truncated as a float: a difference beyond int must not wrap its sign.
  const float ero = std::trunc(b.Timepoints - a.Timepoints);
  if (ero > 0) return 1;
  if (ero < 0) return -1;
  return Ero(a.ClassID, b.ClassID);
}

int Vertaa_Sija(const void* pa, const void* pb) {
  const Kilpailija& a = Tietue(pa);
  const Kilpailija& b = Tietue(pb);
  // Unplaced (0) after every placed competitor.
  if ((a.Rank == 0) != (b.Rank == 0)) return a.Rank == 0 ? 1 : -1;
  if (int c = Ero(a.Rank, b.Rank)) return c;
  // The ranks are equal by now, so testing a alone covers both. Unplaced competitors are ordered
  // by the low status byte, the smaller first, and placed ones sharing a rank by their total; the
  // bib settles what is left.
  if (a.Rank == 0) {
    if (int c = Ero(a.Flags & 0xFF, b.Flags & 0xFF)) return c;
  } else if (int c = Ero(a.Totaltime, b.Totaltime)) {
    return c;
  }
  return Ero(a.Bib, b.Bib);
}

int Vertaa_Sija_Sarja(const void* pa, const void* pb) {
  const Kilpailija& a = Tietue(pa);
  const Kilpailija& b = Tietue(pb);
  // Ranks compare as plain numbers here, so 0 goes before 1, unlike in Vertaa_Sija. Competitors
  // with the same rank in different classes follow the class index.
  if (int c = Ero(a.Rank, b.Rank)) return c;
  return Ero(a.ClassID, b.ClassID);
}

int Vertaa_Nettoaika(const void* pa, const void* pb) {
  const Kilpailija& a = Tietue(pa);
  const Kilpailija& b = Tietue(pb);
  // The net time is signed, so a finish time smaller than the start time gives a negative value,
  // which sorts first.
  if (int c = Ero(Netto(a), Netto(b))) return c;
  return Ero(a.Rank, b.Rank);
}

int Vertaa_Maaliaika(const void* pa, const void* pb) {
  const Kilpailija& a = Tietue(pa);
  const Kilpailija& b = Tietue(pb);
  if (int c = Ero(a.Finishtime, b.Finishtime)) return c;
  return Ero(a.Rank, b.Rank);
}

int Vertaa_Lahtoaika(const void* pa, const void* pb) {
  const Kilpailija& a = Tietue(pa);
  const Kilpailija& b = Tietue(pb);
  if (int c = Ero(a.Starttime, b.Starttime)) return c;
  // Competitors with a common start time are separated by draw slot and then by bib.
  if (int c = Ero(a.Drawslot, b.Drawslot)) return c;
  return Ero(a.Bib, b.Bib);
}

int Vertaa_Numero(const void* pa, const void* pb) { return Ero(Tietue(pa).Bib, Tietue(pb).Bib); }

int Vertaa_Pari_Rata(const void* pa, const void* pb) {
  const Kilpailija& a = Tietue(pa);
  const Kilpailija& b = Tietue(pb);
  if (int c = Ero(a.Pair, b.Pair)) return c;
  return Ero(a.Lane, b.Lane);
}

int Vertaa_Rata_Numero(const void* pa, const void* pb) {
  const Kilpailija& a = Tietue(pa);
  const Kilpailija& b = Tietue(pb);
  if (int c = Ero(a.Lane, b.Lane)) return c;
  return Ero(a.Bib, b.Bib);
}

int Vertaa_Rata_Arvontaluku(const void* pa, const void* pb) {
  const Kilpailija& a = Tietue(pa);
  const Kilpailija& b = Tietue(pb);
  if (int c = Ero(a.Lane, b.Lane)) return c;
  return Ero(a.Arvontaluku, b.Arvontaluku);
}

int Vertaa_Arvontaluku(const void* pa, const void* pb) { return Ero(Tietue(pa).Arvontaluku, Tietue(pb).Arvontaluku); }

int Vertaa_Arvontaryhma_Numero(const void* pa, const void* pb) {
  const Kilpailija& a = Tietue(pa);
  const Kilpailija& b = Tietue(pb);
  if (int c = Ero(a.Drawslot, b.Drawslot)) return c;
  return Ero(a.Bib, b.Bib);
}

int Vertaa_Arvontaryhma_Lahtoaika(const void* pa, const void* pb) {
  const Kilpailija& a = Tietue(pa);
  const Kilpailija& b = Tietue(pb);
  if (int c = Ero(a.Drawslot, b.Drawslot)) return c;
  return Ero(a.Starttime, b.Starttime);
}

int Vertaa_Seura(const void* pa, const void* pb) {
  return Tavuero(Tietue(pa).Clubname, Tietue(pb).Clubname, sizeof(Kilpailija::Clubname));
}

int Vertaa_Maa_Seura(const void* pa, const void* pb) {
  const Kilpailija& a = Tietue(pa);
  const Kilpailija& b = Tietue(pb);
  // The clubs are compared only within one nation, so a club name found in two nations forms two
  // separate groups.
  if (int c = Tavuero(a.Nation, b.Nation, sizeof a.Nation)) return c;
  return Tavuero(a.Clubname, b.Clubname, sizeof a.Clubname);
}

int Vertaa_Lisenssi(const void* pa, const void* pb) {
  return Tavuero(Tietue(pa).Lisence, Tietue(pb).Lisence, sizeof(Kilpailija::Lisence));
}

int Vertaa_Nimi(const void* pa, const void* pb) {
  return Tavuero(Tietue(pa).Name, Tietue(pb).Name, sizeof(Kilpailija::Name));
}

int Vertaa_Etunimella(const void* pa, const void* pb) {
  // Kaanna_Nimi needs one byte more than the field for the terminator. The setting "Sequence" has
  // no effect here: this comparator turns the names in any case.
  char a[sizeof(Kilpailija::Name) + 1], b[sizeof(Kilpailija::Name) + 1];
  Kaanna_Nimi(Tietue(pa).Name, a);
  Kaanna_Nimi(Tietue(pb).Name, b);
  const int c = std::strcmp(a, b);
  return (c > 0) - (c < 0);
}

int Vertaa_Tilastotulos_Ennatys(const void* pa, const void* pb) {
  const Kilpailija& a = Tietue(pa);
  const Kilpailija& b = Tietue(pb);
  // The direction for values within a group: -1 puts the larger value first, 1 the smaller. With
  // -1, results 4000 and 4200 give c = -1 and the answer 1, so 4200 goes ahead of 4000.
  const int suunta = Sarja_Ajan_Mukaan(Luokka(a)) ? -1 : 1;
  // The group outranks the values. Competitors with neither value come first, then those with a
  // PersonBest alone, and last those with a Statresult.
  auto ryhma = [](const Kilpailija& k) { return k.Statresult > 0 ? 2 : (k.PersonBest > 0 ? 1 : 0); };
  const int ra = ryhma(a);
  if (int c = Ero(ra, ryhma(b))) return c;
  if (ra == 1) {
    if (int c = Ero(a.PersonBest, b.PersonBest)) return suunta * c;
  } else if (ra == 2) {
    if (int c = Ero(a.Statresult, b.Statresult)) return suunta * c;
    // With equal Statresult values, a competitor without a PersonBest goes before one who has it,
    // whatever the direction.
    if (int c = Ero(a.PersonBest > 0, b.PersonBest > 0)) return c;
    if (a.PersonBest > 0) {
      if (int c = Ero(a.PersonBest, b.PersonBest)) return suunta * c;
    }
  }
  return Ero(a.Bib, b.Bib);
}

int Vertaa_Korkeushyppy(const void* pa, const void* pb) {
  const int a = *static_cast<const std::int16_t*>(pa);
  const int b = *static_cast<const std::int16_t*>(pb);
  // Once the first comparison has tied, both have this same Totaltime, so one value serves for
  // both when the attempts at it are counted.
  const std::int32_t korkeus = kilpailijat[a]->Totaltime;
  if (int c = Ero(kilpailijat[b]->Totaltime, korkeus)) return c;
  const Tuloslaskenta& malli = Tuloslaskennan_Kutsut();
  // With equal totals the smaller count at that height goes first, then the smaller count of
  // failed attempts. A tie in both is left as 0.
  if (int c = Ero(malli.yritykset_korkeudella(a, korkeus), malli.yritykset_korkeudella(b, korkeus))) return c;
  return Ero(malli.epaonnistuneet_yritykset(a), malli.epaonnistuneet_yritykset(b));
}

int Vertaa_Kenttalaji(const void* pa, const void* pb) {
  const int a = *static_cast<const std::int16_t*>(pa);
  const int b = *static_cast<const std::int16_t*>(pb);
  if (int c = Ero(kilpailijat[b]->Totaltime, kilpailijat[a]->Totaltime)) return c;
  std::int32_t ya[YRITYKSIA_ENINTAAN] = {}, yb[YRITYKSIA_ENINTAAN] = {};
  // Over the longer series (missing attempts are 0), so that comparing a with b
  // and b with a agree: a sort needs a consistent order.
  const Tuloslaskenta& malli = Tuloslaskennan_Kutsut();
  const int maara = std::max(malli.lajittele_yritykset(a, ya), malli.lajittele_yritykset(b, yb));
  // The second bound keeps the index inside the arrays whatever count the calls return. With
  // series 812 790 against 812 alone, the second step compares 790 with 0 and the longer series
  // goes first.
  for (int i = 0; i < maara && i < YRITYKSIA_ENINTAAN; ++i) {
    if (int c = Ero(yb[i], ya[i])) return c;
  }
  return 0;
}

int Vertaa_Sarjakilpailun_Tulokset(const void* pa, const void* pb) {
  if (osakisojen_maara <= 0) return 0;
  const int a = *static_cast<const std::int16_t*>(pa);
  const int b = *static_cast<const std::int16_t*>(pb);
  std::int32_t x = 0, y = 0;
  // Walks both competitors' part results side by side. Each call takes the value just received and
  // gives the one following it, so the two sequences must start together from 0 and stay in step.
  // The first difference decides, the smaller value going first.
  for (int askel = 0; askel <= osakisojen_maara; ++askel) {
    x = Anna_Seuraava_Osatulos(a, x);
    y = Anna_Seuraava_Osatulos(b, y);
    if (x != y) return x < y ? -1 : 1;
    // The values are equal here, so both sequences have ended together and further steps could not
    // separate them.
    if (x == EI_AIKAA) break;
  }
  // All alike: the later part races decide, the larger value first.
  const Osakisatulos* ta = Kilpailijan_Osatulokset(a);
  const Osakisatulos* tb = Kilpailijan_Osatulokset(b);
  for (int k = osakisojen_maara - 1; k >= 0; --k) {
    // Brings the place and the result to one wide signed type, so that EI_AIKAA can stand in for
    // either. A competitor without part results and an unknown sarjakisan_tyyppi both count as
    // having no value.
    auto arvo = [k](const Osakisatulos* t) -> std::int64_t {
      if (t == nullptr) return EI_AIKAA;
      switch (sarjakisan_tyyppi) {
        case 0:
        case 1:
        case 3: return t[k].Tulos;
        case 2: return t[k].Sija;
        default: return EI_AIKAA;
      }
    };
    const std::int64_t va = arvo(ta), vb = arvo(tb);
    // The first race, counted from the end, in which neither has a value closes the comparison as
    // a tie; earlier races are not looked at.
    if (va == EI_AIKAA && vb == EI_AIKAA) return 0;
    if (va != vb) return va > vb ? -1 : 1;
  }
  return 0;
}

// ---- Classes --------------------------------------------------------------------------

namespace {
int Sarjaindeksi(const void* p) { return *static_cast<const std::int16_t*>(p); }
// Negative (and out-of-table) entries last; 2 when both are usable.
int Kelvottomat_Viimeiseksi(int x, int y) {
  const bool hx = x < 0 || x >= MaximiSarjat;
  const bool hy = y < 0 || y >= MaximiSarjat;
  // Two unusable entries give 0 and a single one gives 1 or -1 so that it goes last: -1 against 4
  // returns 1. The 2 cannot be mistaken for an order, and callers go on only when they see it.
  if (hx || hy) return hx - hy;
  return 2;
}
}  // namespace

int Vertaa_Sarjajarjestys(const void* a, const void* b) {
  const int x = Sarjaindeksi(a), y = Sarjaindeksi(b);
  // Must come before the table is read, because a list may hold negative entries as fillers and
  // those cannot index sarjat.
  if (int c = Kelvottomat_Viimeiseksi(x, y); c != 2) return c;
  return Ero(sarjat[x].Seqno, sarjat[y].Seqno);
}

int Vertaa_Sarjojen_Lahtoajat(const void* a, const void* b) {
  const int x = Sarjaindeksi(a), y = Sarjaindeksi(b);
  if (int c = Kelvottomat_Viimeiseksi(x, y); c != 2) return c;
  return Ero(sarjat[x].Firststart, sarjat[y].Firststart);
}

int Vertaa_Laji_Sarjajarjestys(const void* a, const void* b) {
  const int x = Sarjaindeksi(a), y = Sarjaindeksi(b);
  if (int c = Kelvottomat_Viimeiseksi(x, y); c != 2) return c;
  // The discipline groups the classes, and the sequence number orders them just within one
  // discipline.
  if (int c = Ero(sarjat[x].Sporttype_Discipline, sarjat[y].Sporttype_Discipline)) return c;
  return Ero(sarjat[x].Seqno, sarjat[y].Seqno);
}

int Vertaa_Sarjatunnukset(const void* a, const void* b) {
  const int x = Sarjaindeksi(a), y = Sarjaindeksi(b);
  if (int c = Kelvottomat_Viimeiseksi(x, y); c != 2) return c;
  // Read as unsigned, so that a letter above 0x7F sorts after the ASCII letters and not before
  // them as a negative char.
  const auto* p = reinterpret_cast<const unsigned char*>(sarjat[x].Class);
  const auto* q = reinterpret_cast<const unsigned char*>(sarjat[y].Class);
  if (p[0] != q[0]) {
    // D, N, T and W codes first; otherwise byte order keeps the sort consistent.
    auto ensin = [](unsigned char m) { return m == 'D' || m == 'N' || m == 'T' || m == 'W'; };
    // A code beginning with T goes before one beginning with M, though M is the smaller byte. For
    // D against N both are in the favoured set, so the byte order decides.
    if (ensin(p[0]) != ensin(q[0])) return ensin(p[0]) ? -1 : 1;
    return Ero(p[0], q[0]);
  }
  // The comparison ends with the third byte; codes that differ only after it are a tie.
  if (int c = Ero(p[1], q[1])) return c;
  return Ero(p[2], q[2]);
}

// ---- Rows -----------------------------------------------------------------------------

int Vertaa_Tilannerivit(const void* a, const void* b) {
  // The row is read by byte offset: 32-bit values at 0, 4 and 8, and 16-bit values at 12, 14 and
  // 16. The value at 12 sorts ascending and the one at 8 descending before the results are looked
  // at.
  if (int c = Ero(I16(a, 12), I16(b, 12))) return c;
  if (int c = Ero(U32(b, 8), U32(a, 8))) return c;
  const int sarja = I16(a, 16);
  // Offset 16 holds the class index, taken from row a only. Class 0 or an index outside the table
  // gives no flags, and both values then sort from the largest down.
  const bool kelpaa = sarja > 0 && sarja < MaximiSarjat;
  const std::uint32_t liput = kelpaa ? sarjat[sarja].LiputA : 0;
  const bool tulos_laskeva = !kelpaa || (liput & SARJA_A_SUUREMPI_PAREMPI);
  const bool toinen_laskeva = !kelpaa || (liput & SARJA_A_LASKEVA_TASASIJOITUS);
  if (int c = Ero(U32(a, 0), U32(b, 0))) return tulos_laskeva ? -c : c;
  if (int c = Ero(U32(a, 4), U32(b, 4))) return toinen_laskeva ? -c : c;
  const int x = I16(a, 14), y = I16(b, 14);
  // Offset 14 holds the competitor's index. It is checked against the table before use, so a row
  // without a record ends up behind the others with equal results, and two such rows are a tie.
  const Kilpailija* kx = x >= 0 && x < Maximi && kilpailijat != nullptr ? kilpailijat[x] : nullptr;
  const Kilpailija* ky = y >= 0 && y < Maximi && kilpailijat != nullptr ? kilpailijat[y] : nullptr;
  if (kx == nullptr || ky == nullptr) return Ero(kx == nullptr, ky == nullptr);
  return Ero(kx->Bib, ky->Bib);
}

namespace {
// The seed of this sort's random order of equal seeding values: each row's
// draw is a fixed function of it and the row's bib, so a row keeps one draw
// through the whole sort and the comparator stays consistent.
std::uint32_t erajaon_siemen = 0x9E3779B9u;

std::uint32_t Erajaon_Arpa(std::uint32_t numero) {
  // The shifts and the multiplications by odd numbers can be undone, so under one seed two
  // different numbers cannot get the same draw.
  std::uint32_t x = numero ^ erajaon_siemen;
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  return x;
}

int Vertaa_Erajaon_Arvoja(const void* a, const void* b) {
  const std::uint32_t x = U32(a, 0), y = U32(b, 0);
  // A seeding value of 0 goes after the real ones. Among equal values the draw decides, which
  // looks random but gives the same answer each time the pair is compared.
  if ((x == 0) != (y == 0)) return x == 0 ? 1 : -1;
  if (int c = Ero(x, y)) return c;
  if (int c = Ero(Erajaon_Arpa(U32(a, 4)), Erajaon_Arpa(U32(b, 4)))) return c;
  return Ero(U32(a, 4), U32(b, 4));
}
}  // namespace

void Arvo_Erajaon_Tasapelit() {
  // Two draws are combined because rand may give as few as 15 bits, which would leave the upper
  // half of the seed empty. Call this before a sort and not during one: a new seed changes the
  // draws and with them the order. Without a call the initial seed repeats the same order.
  erajaon_siemen = (static_cast<std::uint32_t>(std::rand()) << 16) ^ static_cast<std::uint32_t>(std::rand());
}

int Vertaa_Erajako_Arvolla(const void* a, const void* b) {
  // The 16-bit value at offset 8 groups the rows, so seeding values and draws matter only inside
  // one group.
  if (int c = Ero(I16(a, 8), I16(b, 8))) return c;
  return Vertaa_Erajaon_Arvoja(a, b);
}

int Vertaa_Erajako_Sijalla(const void* a, const void* b) {
  if (int c = Ero(I16(a, 8), I16(b, 8))) return c;
  // The value at offset 10 comes ahead of the seeding value, which then separates just the rows
  // that are equal in it.
  if (int c = Ero(I16(a, 10), I16(b, 10))) return c;
  return Vertaa_Erajaon_Arvoja(a, b);
}

int Vertaa_Erajako_Numerolla(const void* a, const void* b) {
  if (int c = Ero(I16(a, 8), I16(b, 8))) return c;
  // No draw is used here: equal values at offset 0 are settled by the number at offset 4, so the
  // order is repeatable whatever the seed. A value of 0 goes first, not last.
  if (int c = Ero(U32(a, 0), U32(b, 0))) return c;
  return Ero(U32(a, 4), U32(b, 4));
}

int Vertaa_Fisarvontarivit(const void* a, const void* b) {
  // The fields are compared from the last to the first: offset 8 decides, then 4, then 0, all
  // ascending and unsigned.
  if (int c = Ero(U32(a, 8), U32(b, 8))) return c;
  if (int c = Ero(U32(a, 4), U32(b, 4))) return c;
  return Ero(U32(a, 0), U32(b, 0));
}

int Vertaa_Paririvit(const void* a, const void* b) {
  // The larger distance goes first, and at equal distance the smaller time. The offsets follow
  // Paririvi if its fields move, but the widths are fixed here: Matka and Aika are read as 32
  // bits, Tila and Pari as 16.
  if (int c = Ero(U32(b, offsetof(Paririvi, Matka)), U32(a, offsetof(Paririvi, Matka)))) return c;
  if (int c = Ero(U32(a, offsetof(Paririvi, Aika)), U32(b, offsetof(Paririvi, Aika)))) return c;
  if (int c = Ero(I16(a, offsetof(Paririvi, Tila)), I16(b, offsetof(Paririvi, Tila)))) return c;
  // Pair numbers compare signed, as bibs do.
  return Ero(I16(a, offsetof(Paririvi, Pari)), I16(b, offsetof(Paririvi, Pari)));
}

int Vertaa_Rivien_Alkuluku(const void* a, const void* b) { return Ero(I32(a, 0), I32(b, 0)); }

int Vertaa_Kokonaislukuja(const void* a, const void* b) { return Ero(I32(a, 0), I32(b, 0)); }

int Vertaa_Sija_Aika_Rivit(const void* a, const void* b) {
  // Read as unsigned, so a value above 32767 sorts after the small ones and not before them as a
  // negative number.
  if (int c = Ero(U16(a, 10), U16(b, 10))) return c;
  return Ero(U32(a, 0), U32(b, 0));
}

namespace {
constexpr int ERAKIERROKSIA = 7;
// The byte offset of a round's 12-byte block: round 0 starts at 8 and round 6 at 8 + 72 = 80.
// Within a block the flags are at +0, the result at +4, a 16-bit value at +8 and the competitor's
// index at +10.
int Lohko(int kierros) { return 8 + 12 * kierros; }

// A round's block: flag bit 0 set first, the result asc, and with no
// results the larger status byte first.
int Vertaa_Lohkoja(const void* a, const void* b, int kierros) {
  const std::uint32_t la = U32(a, Lohko(kierros)), lb = U32(b, Lohko(kierros));
  if (int c = Ero(lb & 1u, la & 1u)) return c;
  const std::uint32_t ta = U32(a, Lohko(kierros) + 4), tb = U32(b, Lohko(kierros) + 4);
  if (int c = Ero(ta, tb)) return c;
  // The results are equal at this point, so both are 0, and the status byte separates rows that
  // have none.
  if (ta < 1 && tb < 1) return Ero(lb & 0xFFu, la & 0xFFu);
  return 0;
}

// The round's competitor; null for an empty block, a slot outside the
// table or a deleted record, so a broken row never reaches the tables.
const Kilpailija* Kierroksen_Kilpailija(const void* rivi, int kierros) {
  const Kilpailija* k = Kilpailija_Paikassa(I16(rivi, Lohko(kierros) + 10));
  // The class is checked as well, because callers use it to index sarjat through Luokka.
  if (k == nullptr || k->ClassID <= 0 || !Sarja_Kelpaa(k->ClassID)) return nullptr;
  return k;
}

// A place below 1 after every real place.
int Vertaa_Sijoja(int x, int y) {
  // Places 0 and 3 give 1, so the unplaced row goes behind. Two places below 1 are a tie even when
  // the numbers differ.
  if ((x < 1) != (y < 1)) return x < 1 ? 1 : -1;
  if (x < 1) return 0;
  return Ero(x, y);
}

// The pair block comparison: the round's block, then the bibs of the
// round-1 competitors; a row without one after a row with one.
int Vertaa_Parilohkoja(const void* a, const void* b, int kierros) {
  if (int c = Vertaa_Lohkoja(a, b, kierros)) return c;
  const Kilpailija* x = Kierroksen_Kilpailija(a, 1);
  const Kilpailija* y = Kierroksen_Kilpailija(b, 1);
  if (x == nullptr || y == nullptr) return Ero(x == nullptr, y == nullptr);
  return Ero(x->Bib, y->Bib);
}

// "Sijoitettu viimeiseksi": the unmarked first, two marked by the blocks.
int Vertaa_Viimeiseksi_Merkittyja(const void* a, const void* b, int kierros, const Kilpailija& x,
                                  const Kilpailija& y) {
  const bool mx = (x.Flags & TILA_RAL) != 0, my = (y.Flags & TILA_RAL) != 0;
  // A row marked with TILA_RAL goes after an unmarked one whatever their places. For two unmarked
  // rows the 0 tells the caller to go on to the places.
  if (mx != my) return mx ? 1 : -1;
  return mx ? Vertaa_Parilohkoja(a, b, kierros) : 0;
}

}  // namespace

int Vertaa_Erakokonaistulos(const void* a, const void* b) {
  if (int c = Ero(I16(a, 104), I16(b, 104))) return c;
  if (int c = Ero(I16(a, Lohko(6) + 8), I16(b, Lohko(6) + 8))) return c;
  // After the value at 104 and the one in round 6's block, the results are compared from round 5
  // back to round 2. Round 1 takes no part; round 0 follows with its full block comparison, and
  // the value at 108 comes last.
  for (int kierros = 5; kierros >= 2; --kierros) {
    if (int c = Ero(U32(a, Lohko(kierros) + 4), U32(b, Lohko(kierros) + 4))) return c;
  }
  if (int c = Vertaa_Lohkoja(a, b, 0)) return c;
  return Ero(I16(a, 108), I16(b, 108));
}

int Vertaa_Erakokonaistulos_Pari(const void* a, const void* b) {
  // Starts from the last round and works back, so the row that got further goes first. Rounds
  // neither row reached are skipped.
  for (int kierros = ERAKIERROKSIA - 1; kierros >= 0; --kierros) {
    const Kilpailija* x = Kierroksen_Kilpailija(a, kierros);
    const Kilpailija* y = Kierroksen_Kilpailija(b, kierros);
    if (x == nullptr || y == nullptr) {
      // The pointers differ whenever just one is null, and then the row with a competitor in this
      // round wins. When both are null they are equal and the loop moves on.
      if (x != y) return x == nullptr ? 1 : -1;
      continue;
    }
    // Rows whose last common round is 0 are left as a tie. The test must come before the class
    // comparisons, which are meant for the later rounds.
    if (kierros == 0) return 0;
    if (kierros == 1) return Vertaa_Parilohkoja(a, b, 1);
    const Sarja& sx = Luokka(*x);
    const Sarja& sy = Luokka(*y);
    if (kierros == 6) {
      // In the last round the smaller heat number goes first whatever the places: place 4 in heat
      // 1 beats place 1 in heat 2.
      if (int c = Ero(sx.Heat, sy.Heat)) return c;
      if (int c = Vertaa_Viimeiseksi_Merkittyja(a, b, kierros, *x, *y)) return c;
      return Vertaa_Sijoja(x->Rank, y->Rank);
    }
    const bool dx = (sx.LiputD & SARJA_D_PARIVAIHE) != 0, dy = (sy.LiputD & SARJA_D_PARIVAIHE) != 0;
    // When just one of the two classes is in the pair stage, its row goes after the other.
    if (dx != dy) return dx ? 1 : -1;
    if (dx) {
      // Pair-stage rounds: equal rows go on to the earlier round.
      if (int c = Ero(sx.Heat, sy.Heat)) return c;
      if (int c = Vertaa_Sijoja(x->Rank, y->Rank)) return c;
      continue;
    }
    if (int c = Vertaa_Viimeiseksi_Merkittyja(a, b, kierros, *x, *y)) return c;
    if (int c = Vertaa_Sijoja(x->Rank, y->Rank)) return c;
    const Kilpailija* ex = Kierroksen_Kilpailija(a, 1);
    const Kilpailija* ey = Kierroksen_Kilpailija(b, 1);
    // Without a round-1 competitor first, whichever row it is, so that the
    // order stays the same both ways round.
    if ((ex == nullptr) != (ey == nullptr)) return ex == nullptr ? -1 : 1;
    // Both rows have a round-1 competitor here, since the test above has settled the case of one
    // missing. Without either, the totals of the current round decide, the smaller first.
    if (ex != nullptr) return Ero(ex->Rank, ey->Rank);
    return Ero(x->Totaltime, y->Totaltime);
  }
  return 0;
}

int Vertaa_Rivien_Sarjajarjestys(const void* a, const void* b) {
  // The class index lies at offset 8 of these rows. It gets the same check as in the class lists,
  // so rows with an unusable index go last.
  const int x = I16(a, 8), y = I16(b, 8);
  if (int c = Kelvottomat_Viimeiseksi(x, y); c != 2) return c;
  return Ero(sarjat[x].Seqno, sarjat[y].Seqno);
}
