/*
 * Shows the classes in a report list view whose columns are field numbers kept in one shared
 * table, sarjasarakkeet. The columns are read from the settings file, the list is created, filled
 * cell by cell and then sorted by a comparison that reads the class records, not the texts in the
 * list. Each row carries its class index as item data, so the marks are kept by class and survive
 * a new order, while the anchor and the focus are row numbers. The same column table tells which
 * field is copied to the marked classes, and a dialog adds columns to it.
 */
#include "classes/sarjalistanakyma.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "classes/kommentit.h"
#include "classes/sarjataulukko.h"
#include "racedata/yhteiset.h"
#include "racedata/loki.h"
#include "racedata/tietuemuutokset.h"
#include "platform/dialog.h"
#include "platform/listview.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/tietokentat.h"
#include "racedata/ajat.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostila.h"
#include "splits/valiaikapisteet.h"

namespace {

struct Oletussarake {
  std::int16_t kentta;
  std::uint16_t leveys;
};
// The same fields and widths as the initial value of sarjasarakkeet below. Change both together,
// or a reset gives other columns than a fresh start. The list may not be longer than
// SARJASARAKKEITA.
constexpr Oletussarake oletussarakkeet[] = {
    {66, 70}, {65, 40}, {69, 100}, {68, 40}, {71, 50}, {72, 80}, {73, 60}, {67, 40},
    {70, 40}, {74, 40}, {75, 60}, {76, 60}, {77, 60}, {80, 40}, {78, 40},
};
constexpr const char* OSIO = "Sarja";

// Marks of the rows by class index, the anchor of Shift+click and the focused row.
std::vector<unsigned char> merkinnat;
// Both are row numbers with -1 for none, so they mean another class once the rows change order.
int ankkuririvi = -1;
int fokusrivi = -1;

// Eight classes share a byte: class 13 is bit 5 of byte 1. An index outside the table counts as
// unmarked, which also covers the empty table before a list is made.
bool Merkitty(int sarja) {
  if (sarja < 0 || static_cast<std::size_t>(sarja / 8) >= merkinnat.size()) return false;
  return (merkinnat[static_cast<std::size_t>(sarja / 8)] >> (sarja % 8)) & 1;
}

// An index outside the table is ignored, so the -1 of Sarjalistan_Sarja can be passed on as it is.
void Merkitse(int sarja, bool paalle) {
  if (sarja < 0 || static_cast<std::size_t>(sarja / 8) >= merkinnat.size()) return;
  const auto bitti = static_cast<unsigned char>(1u << (sarja % 8));
  unsigned char& tavu = merkinnat[static_cast<std::size_t>(sarja / 8)];
  tavu = paalle ? static_cast<unsigned char>(tavu | bitti) : static_cast<unsigned char>(tavu & ~bitti);
}

void Pyyhi_Merkinnat() { std::fill(merkinnat.begin(), merkinnat.end(), static_cast<unsigned char>(0)); }

// The columns in use end at the first entry with a field below 1. A gap in the table would hide
// the columns after it, and a full table has no end mark.
int Sarakkeita() {
  int n = 0;
  while (n < SARJASARAKKEITA && sarjasarakkeet[n].kentta >= 1) ++n;
  return n;
}

// The table entry owns its header, which must come from malloc. The pointer is cleared so that a
// second release does nothing.
void Vapauta_Otsikko(Sarjasarake& s) {
  std::free(s.otsikko);
  s.otsikko = nullptr;
}

// When the allocation fails the header stays null, which the users of the table take as an empty
// text.
void Aseta_Otsikko(Sarjasarake& s, const std::string& teksti) {
  Vapauta_Otsikko(s);
  s.otsikko = static_cast<char*>(std::malloc(teksti.size() + 1));
  if (s.otsikko) std::memcpy(s.otsikko, teksti.c_str(), teksti.size() + 1);
}

// A column header from the field's description: "Sarjan " dropped, first letter in upper case.
std::string Otsikko_Kuvauksesta(int kentta) {
  std::string teksti = Tietokentan_Kuvaus(kentta);
  // rfind from position 0 tests the start only, so the same word later in the description is kept.
  if (teksti.rfind("Sarjan ", 0) == 0) teksti.erase(0, 7);
  if (!teksti.empty()) teksti[0] = Isoksi(teksti[0]);
  return teksti;
}

bool Virtuaalisarja(const Sarja& s) { return Sarjan_Tyyppi(s) == SARJATYYPPI_VIRTUAALI; }

// Goes through the athlete slots on each call, as no count is stored for a combined class. Sorting
// by such a count repeats the pass in the comparisons.
int Jasenia(int sarja) {
  int n = 0;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) n += Kuuluu_Virtuaalisarjaan(sarja, i) ? 1 : 0;
  return n;
}

// Computes the whole set of counters of the class to use one of them; nothing is kept between
// calls.
int Ilman_Tulosta(int sarja) {
  Tilastolaskuri laskurit[TILASTOLASKUREITA] = {};
  Laske_Sarjan_Tilastot(sarja, 0, laskurit);
  return laskurit[TILASTO_ODOTTAA].maara;
}

// Gives -1, 0 or 1 instead of the difference, which could overflow or change sign when cut to int.
int Vertaa_Lukuja(long long a, long long b) { return a < b ? -1 : (a > b ? 1 : 0); }

// A fee read from a file may be no number: such ones come first, alike.
int Vertaa_Maksuja(double a, double b) {
  // A NaN is neither less nor greater than a number. Without this test it would equal both 1 and 2
  // while 1 < 2, and the sort would have no consistent order.
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) == std::isnan(b) ? 0 : (std::isnan(a) ? -1 : 1);
  return a < b ? -1 : (a > b ? 1 : 0);
}

// The full width of the field counts, also the bytes after the end of the text. Bytes compare as
// unsigned.
int Vertaa_Tavuja(const char* a, const char* b, int n) {
  const int ero = std::memcmp(a, b, static_cast<std::size_t>(n));
  return ero < 0 ? -1 : (ero > 0 ? 1 : 0);
}

int Vertaa_Ilman_Kokoa(const char* a, const char* b, int n) {
  for (int i = 0; i < n; ++i) {
    // Without the unsigned type, letters above 127 would be negative where char is signed and sort
    // before the plain ones.
    const auto x = static_cast<unsigned char>(Isoksi(a[i]));
    const auto y = static_cast<unsigned char>(Isoksi(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

// The class's value of the field compared; the index decides when none is defined.
int Vertaa_Kenttaa(int a, int b, int kentta) {
  const Sarja& x = sarjat[a];
  const Sarja& y = sarjat[b];
  switch (kentta) {
    case 47:
      if (x.Sporttype_Family == LAJI_HYROX && y.Sporttype_Family == LAJI_HYROX)
        return Vertaa_Lukuja(x.HyroxPhase, y.HyroxPhase);
      return 0;
    case 48: return Vertaa_Lukuja(x.Leader, y.Leader);
    case 50: {
      int ero = Vertaa_Lukuja(x.Racedate_Year, y.Racedate_Year);
      if (ero == 0) ero = Vertaa_Lukuja(x.Racedate_Month, y.Racedate_Month);
      if (ero == 0) ero = Vertaa_Lukuja(x.Racedate_Day, y.Racedate_Day);
      return ero;
    }
    case 54: return Vertaa_Lukuja(x.PointGroup, y.PointGroup);
    case 55: return Vertaa_Lukuja(x.RelayGroup, y.RelayGroup);
    case 56:
      if (x.Lajin_Tietuetyyppi == TIETUETYYPPI_HIIHTO && y.Lajin_Tietuetyyppi == TIETUETYYPPI_HIIHTO)
        return Vertaa_Lukuja(x.Codex, y.Codex);
      return 0;
    case 57: return Vertaa_Lukuja(x.Heat, y.Heat);
    case 58: return Vertaa_Lukuja(x.SumClass, y.SumClass);
    case 60: return Vertaa_Lukuja(x.Teamsize, y.Teamsize);
    case 61:
      if (x.Lajin_Tietuetyyppi == TIETUETYYPPI_HIIHTO && y.Lajin_Tietuetyyppi == TIETUETYYPPI_HIIHTO)
        return Vertaa_Lukuja(x.Schema, y.Schema);
      return 0;
    case 65: return Vertaa_Lukuja(x.Seqno, y.Seqno);
    case 66: return Vertaa_Tavuja(x.Class, y.Class, sizeof x.Class);
    case 67: return Vertaa_Lukuja(x.Legs, y.Legs);
    case 68:
      // A combined class is compared by its counted members, the same number its cell shows, and
      // not by the Athletes field.
      return Vertaa_Lukuja(Virtuaalisarja(x) ? Jasenia(a) : x.Athletes, Virtuaalisarja(y) ? Jasenia(b) : y.Athletes);
    case 69: return Vertaa_Tavuja(x.Classname, y.Classname, sizeof x.Classname);
    case 70: return Vertaa_Ilman_Kokoa(x.Technique, y.Technique, 3);
    case 71: return Vertaa_Lukuja(x.Distance, y.Distance);
    case 72: return Vertaa_Lukuja(x.Firststart, y.Firststart);
    case 73: return Vertaa_Lukuja(x.FirstBib, y.FirstBib);
    case 74: return Vertaa_Lukuja(x.Interval, y.Interval);
    case 75: return Vertaa_Lukuja(x.Parallel, y.Parallel);
    // Compared as they are: a difference cut to whole units would make 1.00 = 1.60 = 2.20
    // but 1.00 < 2.20, and the sort would get no consistent order.
    case 76: return Vertaa_Maksuja(x.Fee, y.Fee);
    case 77: return Vertaa_Maksuja(x.LateFee, y.LateFee);
    // The place is a character; the casts keep codes above 127 after the others.
    case 78: return Vertaa_Lukuja(static_cast<unsigned char>(x.Startplace), static_cast<unsigned char>(y.Startplace));
    case 79: {
      char p[64] = "", q[64] = "";
      Sarjan_Liput_Tekstina(a, p);
      Sarjan_Liput_Tekstina(b, q);
      const int ero = std::strcmp(p, q);
      return ero < 0 ? -1 : (ero > 0 ? 1 : 0);
    }
    case 80: return Vertaa_Tavuja(x.ClassTrack, y.ClassTrack, sizeof x.ClassTrack);
    case 81: return Vertaa_Lukuja(x.Basepoints, y.Basepoints);
    case 82: return Vertaa_Lukuja(x.ClassPenaltyPoints, y.ClassPenaltyPoints);
    case 83: return Vertaa_Lukuja(x.PenaltyBaseValue, y.PenaltyBaseValue);
    case 84: return Vertaa_Lukuja(x.ClassFastetsTime, y.ClassFastetsTime);
    case 85: return Vertaa_Lukuja(x.ClassSlowestTime, y.ClassSlowestTime);
    case 86: return Vertaa_Lukuja(x.Intermedpoints, y.Intermedpoints);
    case 87: return Vertaa_Lukuja(x.ClassGroup, y.ClassGroup);
    case 88: return Vertaa_Lukuja(x.CritTime, y.CritTime);
    case 89: return Vertaa_Lukuja(x.FirstLapLen, y.FirstLapLen);
    case 90: return Vertaa_Lukuja(x.LapLength, y.LapLength);
    case 91: return Vertaa_Lukuja(x.LastLapLen, y.LastLapLen);
    case 92: return Vertaa_Lukuja(x.TotalLaps, y.TotalLaps);
    case 93: {
      const int ero = Vertaa_Lukuja(x.Sporttype_Family, y.Sporttype_Family);
      return ero != 0 ? ero : Vertaa_Lukuja(x.Sporttype_Discipline, y.Sporttype_Discipline);
    }
    case 95: return Vertaa_Lukuja(x.Legnumber, y.Legnumber);
    // The statistics of both classes are computed again in each comparison, so sorting by this
    // column is much heavier than by a stored field.
    case 223: return Vertaa_Lukuja(Ilman_Tulosta(a), Ilman_Tulosta(b));
    case 224: return Vertaa_Lukuja(x.Athletes - Ilman_Tulosta(a), y.Athletes - Ilman_Tulosta(b));
    default: return Vertaa_Lukuja(a, b);
  }
}

// The sort callback. The list view hands over the item data of two rows, which are class indexes
// and not row numbers, and the column number given with LVM_SORTITEMS.
int Listavertailu(LPARAM a, LPARAM b, LPARAM sarake) {
  return Vertaa_Sarjalistan_Riveja(static_cast<int>(a), static_cast<int>(b), static_cast<int>(sarake));
}

void Aseta_Leveydet(HWND lista) {
  for (int i = 0; i < Sarakkeita(); ++i) {
    // A width of 0 asks the list view to fit the column to its texts. That needs the rows in
    // place, so the widths are set again after filling.
    const int leveys = sarjasarakkeet[i].leveys < 1 ? LVSCW_AUTOSIZE : sarjasarakkeet[i].leveys;
    SendMessage(lista, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(i), leveys);
  }
}

// Only the column is passed along; the comparison reads the direction from sarjalistan_suunta
// itself.
void Lajittele(HWND lista) {
  SendMessage(lista, LVM_SORTITEMS, static_cast<WPARAM>(sarjalistan_jarjestys),
              reinterpret_cast<LPARAM>(&Listavertailu));
}

// Only the state bits in maski change, so the selection can be set without touching the focus and
// the other way round.
void Aseta_Rivin_Tila(HWND lista, int rivi, UINT tila, UINT maski) {
  LVITEM i{};
  i.mask = LVIF_STATE;
  i.iItem = rivi;
  i.state = tila;
  i.stateMask = maski;
  SendMessage(lista, LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&i));
}

int Riveja(HWND lista) { return static_cast<int>(SendMessage(lista, LVM_GETITEMCOUNT, 0, 0)); }

// Fields kept in the sport tail, whose bytes mean a value of the record type only.
bool Hannan_Kentta(int kentta) { return kentta == 59 || kentta == 61 || (kentta >= 81 && kentta <= 83); }

// Copies one field of the class record; false for a field that is not copied.
bool Kopioi_Kentta(Sarja& t, const Sarja& l, int kentta) {
  // Each path that returns false leaves the target untouched, and the caller then skips
  // Sarjan_Kentta_Muuttui.
  switch (kentta) {
    case 47:
      if (l.Sporttype_Family != LAJI_HYROX) return false;
      // The record type tells how the bytes of the sport tail are read, so it has to move together
      // with the phase.
      t.Lajin_Tietuetyyppi = TIETUETYYPPI_HYROX;
      t.HyroxPhase = l.HyroxPhase;
      return true;
    case 50:
      t.Racedate_Year = l.Racedate_Year;
      t.Racedate_Month = l.Racedate_Month;
      t.Racedate_Day = l.Racedate_Day;
      return true;
    case 51: {
      // Just these two flags belong to the field. The target keeps the other bits of word A.
      constexpr std::uint32_t suunnat = SARJA_A_SUUREMPI_PAREMPI | SARJA_A_LASKEVA_TASASIJOITUS;
      t.BestSeqFields_First = l.BestSeqFields_First;
      t.BestSeqFields_Second = l.BestSeqFields_Second;
      t.LiputA = (t.LiputA & ~suunnat) | (l.LiputA & suunnat);
      return true;
    }
    case 54: t.PointGroup = l.PointGroup; return true;
    case 55: t.RelayGroup = l.RelayGroup; return true;
    case 56:
      if (!(l.LiputA & SARJA_A_ON_FIS_SARJA)) return false;
      t.Codex = l.Codex;
      // The cell shows the codex only for a ski record with this flag or the Ski Classics one, so
      // the flag and the record type are set along with the value.
      t.LiputA |= SARJA_A_ON_FIS_SARJA;
      t.Lajin_Tietuetyyppi = TIETUETYYPPI_HIIHTO;
      return true;
    case 57:
      // The heat number is shown only when the heat flag is on, so the flag and the heat level are
      // copied with it, also when they are off in the source.
      t.LiputA = (t.LiputA & ~SARJA_A_ERAMUOTOINEN) | (l.LiputA & SARJA_A_ERAMUOTOINEN);
      t.LiputB = (t.LiputB & ~SARJA_B_ERAN_TASO_MASKI) | (l.LiputB & SARJA_B_ERAN_TASO_MASKI);
      t.Heat = l.Heat;
      return true;
    case 58: t.SumClass = l.SumClass; return true;
    case 59:
      // +224 is a 16-bit value (the bar height), +226..+228 single bytes.
      std::memcpy(t.Lajiosa + 16, l.Lajiosa + 16, 2);
      std::memcpy(t.Lajiosa + 18, l.Lajiosa + 18, 3);
      return true;
    case 61:
      // The caller has already left out pairs of different record types, so here the target is a
      // ski record too.
      if (l.Lajin_Tietuetyyppi != TIETUETYYPPI_HIIHTO) return false;
      t.Schema = l.Schema;
      t.Jatkoon_Sijoilta = l.Jatkoon_Sijoilta;
      t.Jatkoon_Ajoilta = l.Jatkoon_Ajoilta;
      return true;
    case 67:
      t.Legs = l.Legs;
      // The relay flag decides whether the legs are shown. Copying from a class without it clears
      // it, and the target's cell turns to "-".
      t.LiputC = (t.LiputC & ~SARJA_C_VIESTIN_SARJA) | (l.LiputC & SARJA_C_VIESTIN_SARJA);
      return true;
    case 70: std::memcpy(t.Technique, l.Technique, 3); return true;
    case 71:
      t.Distance = l.Distance;
      t.LiputC |= SARJA_C_MATKA_METREINA;
      return true;
    case 72: t.Firststart = l.Firststart; return true;
    case 73: t.FirstBib = l.FirstBib; return true;
    case 74: t.Interval = l.Interval; return true;
    case 75: t.Parallel = l.Parallel; return true;
    case 76: t.Fee = l.Fee; return true;
    case 77: t.LateFee = l.LateFee; return true;
    case 78: t.Startplace = l.Startplace; return true;
    case 79:
      // All four words are replaced at once, so this also carries the class type and the heat
      // level held in word B.
      t.LiputA = l.LiputA;
      t.LiputB = l.LiputB;
      t.LiputC = l.LiputC;
      t.LiputD = l.LiputD;
      return true;
    case 81: t.Basepoints = l.Basepoints; return true;
    case 82: t.ClassPenaltyPoints = l.ClassPenaltyPoints; return true;
    case 83: t.PenaltyBaseValue = l.PenaltyBaseValue; return true;
    case 84: t.ClassFastetsTime = l.ClassFastetsTime; return true;
    case 85: t.ClassSlowestTime = l.ClassSlowestTime; return true;
    case 86: t.Intermedpoints = l.Intermedpoints; return true;
    case 87: t.ClassGroup = l.ClassGroup; return true;
    case 88: t.CritTime = l.CritTime; return true;
    case 89: t.FirstLapLen = l.FirstLapLen; return true;
    case 90: t.LapLength = l.LapLength; return true;
    case 91: t.LastLapLen = l.LastLapLen; return true;
    case 92: t.TotalLaps = l.TotalLaps; return true;
    case 93:
      t.Sporttype_Family = l.Sporttype_Family;
      t.Sporttype_Discipline = l.Sporttype_Discipline;
      return true;
    case 95: t.Legnumber = l.Legnumber; return true;
    // The sequence number (65), the code (66), the athlete count (68) and the name (69) end here,
    // so they stay each class's own.
    default: return false;
  }
}

}  // namespace

// The headers are null at first; Lue_Sarjasarakkeet gives them their texts when the list is made.
Sarjasarake sarjasarakkeet[SARJASARAKKEITA] = {
    {66, 70, nullptr}, {65, 40, nullptr}, {69, 100, nullptr}, {68, 40, nullptr}, {71, 50, nullptr},
    {72, 80, nullptr}, {73, 60, nullptr}, {67, 40, nullptr},  {70, 40, nullptr}, {74, 40, nullptr},
    {75, 60, nullptr}, {76, 60, nullptr}, {77, 60, nullptr},  {80, 40, nullptr}, {78, 40, nullptr},
};
// A column position and not a field number: 1 is field 65 in the default columns. The direction is
// 1 or -1 and multiplies the result of the comparison.
int sarjalistan_jarjestys = 1;
int sarjalistan_suunta = 1;

bool Sarja_Merkitty_Listassa(int sarja) { return Merkitty(sarja); }
void Pyyhi_Sarjalistan_Merkinnat() { Pyyhi_Merkinnat(); }

void Palauta_Sarjasarakkeet() {
  // The headers must be freed before the entries are overwritten, as the entries hold the only
  // pointers to them.
  Vapauta_Sarjasarakkeet();
  for (Sarjasarake& s : sarjasarakkeet) s = Sarjasarake{0, 0, nullptr};
  int i = 0;
  for (const Oletussarake& o : oletussarakkeet) sarjasarakkeet[i++] = Sarjasarake{o.kentta, o.leveys, nullptr};
  sarjalistan_jarjestys = 1;
  sarjalistan_suunta = 1;
  Pyyhi_Merkinnat();
  ankkuririvi = -1;
  fokusrivi = -1;
}

int Lue_Sarjasarakkeet(const char* osio) {
  // Needed before both branches: one sets the headers anew, the other overwrites the entries that
  // own them.
  Vapauta_Sarjasarakkeet();
  std::vector<char> avaimet(4096, '\0');
  // With a null key the call returns the names of the section's keys in a row, so the length tells
  // whether columns have been saved. An empty section gives 0; three columns and SEQ give about
  // 28.
  const DWORD pituus =
      GetPrivateProfileString(osio, nullptr, "", avaimet.data(), static_cast<DWORD>(avaimet.size()), ini_polku);
  if (pituus < 21) {
    // Nothing saved: the columns stay, their headers from the field descriptions.
    const int n = Sarakkeita();
    for (int i = 0; i < n; ++i) {
      Sarjasarake& s = sarjasarakkeet[i];
      const std::string otsikko = Otsikko_Kuvauksesta(s.kentta);
      Aseta_Otsikko(s, otsikko);
      // Six units for each character: a header of 10 characters gets the width 60.
      if (s.leveys < 1) s.leveys = static_cast<std::uint16_t>(6 * otsikko.size());
    }
    return n;
  }
  for (Sarjasarake& s : sarjasarakkeet) s = Sarjasarake{0, 0, nullptr};
  char arvo[200];
  GetPrivateProfileString(osio, "SEQ", "1", arvo, sizeof arvo, ini_polku);
  // The number is not checked here. For a column outside the table the comparison uses field 0,
  // which sorts by class index. The direction is not among the saved values.
  sarjalistan_jarjestys = std::atoi(arvo);
  bool tunnus_ensin = false;
  int luettu = 0;
  for (int i = 0; i < SARJASARAKKEITA; ++i) {
    char avain[24];
    std::snprintf(avain, sizeof avain, "Field_%d", i);
    GetPrivateProfileString(osio, avain, "", arvo, sizeof arvo, ini_polku);
    // A missing key reads as an empty text, so the first number missing from the Field_ series
    // ends the columns.
    if (std::strlen(arvo) < 3) break;
    const auto eka = static_cast<unsigned char>(arvo[0]);
    // A value starting with a digit is a field number. Otherwise its first byte is the number
    // itself: "B" gives 66, the class code.
    const int kentta = (eka >= '0' && eka <= '9') ? std::atoi(arvo) : eka;
    // Below 128 the field must be of kind 2, the same kind the column dialog offers; 128 to 239
    // pass without that test, among them 223 and 224. A refused field ends the reading, but the
    // columns before it are kept.
    if ((kentta < 128 && Tietokentan_Laji(kentta) != 2) || kentta < 1 || kentta > 239) {
      Kirjoita_Lokiin("Sarjan tietojen näyttö", "Parametreissa viittaus outoon tietoon");
      break;
    }
    // This only warns; the column is still taken.
    if (kentta == SARJAKENTTA_CLASS && i > 0)
      MessageBox(nullptr, "Ensimmäinen sarake pitää olla Sarjan tunnus", "Virhe", MB_OK);
    if (kentta == SARJAKENTTA_CLASS && i == 0) tunnus_ensin = true;
    Sarjasarake& s = sarjasarakkeet[i];
    s.kentta = static_cast<std::int16_t>(kentta);
    const char* puolipiste = std::strchr(arvo, ';');
    // The value is field;header;width, so "66;Tunnus;70" gives field 66 with the header "Tunnus"
    // and the width 70. Without a second semicolon the header runs to the end and the width
    // becomes 0, which fits the column to its texts.
    if (puolipiste) {
      const char* toinen = std::strchr(puolipiste + 1, ';');
      const std::string otsikko = toinen ? std::string(puolipiste + 1, toinen) : std::string(puolipiste + 1);
      Aseta_Otsikko(s, otsikko);
      const int leveys = toinen ? std::atoi(toinen + 1) : 0;
      s.leveys = static_cast<std::uint16_t>(std::clamp(leveys, 0, 0xFFFF));
    } else {
      Aseta_Otsikko(s, Otsikko_Kuvauksesta(kentta));
      s.leveys = 0;
    }
    luettu = i + 1;
  }
  if (!tunnus_ensin) MessageBox(nullptr, "Kilpailijan numerosarake ei oikein", "Virhe", MB_OK);
  if (luettu < SARJASARAKKEITA) sarjasarakkeet[luettu].kentta = 0;
  return Sarakkeita();
}

int Tallenna_Sarjasarakkeet(HWND lista) {
  const int n = Sarakkeita();
  // With fewer than two columns nothing is written and the saved section stays as it was.
  if (n < 2) return -1;
  // A null key removes the whole section. Otherwise the last Field_ keys of an earlier, longer
  // list would come back on the next reading.
  WritePrivateProfileString(OSIO, nullptr, nullptr, ini_polku);
  for (int i = 0; i < n; ++i) {
    Sarjasarake& s = sarjasarakkeet[i];
    // Widths the user has dragged exist only in the list view, so they are fetched while the
    // window lives. Without it the widths of the table are saved.
    if (IsWindow(lista)) {
      const LRESULT leveys = SendMessage(lista, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i), 0);
      s.leveys = static_cast<std::uint16_t>(std::clamp<LRESULT>(leveys, 0, 0xFFFF));
    }
    // A ';' in the header would end it when read back.
    std::string otsikko = s.otsikko ? s.otsikko : "";
    std::replace(otsikko.begin(), otsikko.end(), ';', ',');
    char avain[24];
    std::snprintf(avain, sizeof avain, "Field_%d", i);
    const std::string arvo = std::to_string(s.kentta) + ";" + otsikko + ";" + std::to_string(s.leveys);
    WritePrivateProfileString(OSIO, avain, arvo.c_str(), ini_polku);
  }
  char seq[16];
  std::snprintf(seq, sizeof seq, "%d", sarjalistan_jarjestys);
  WritePrivateProfileString(OSIO, "SEQ", seq, ini_polku);
  // Three nulls tell the system to flush its cached copy of the settings file.
  WritePrivateProfileString(nullptr, nullptr, nullptr, ini_polku);
  return n;
}

// A nonzero uudelleen keeps the columns as they are in the table, so changes made to them there
// show in the new list instead of being read over.
HWND Luo_Sarjalista(HWND omistaja, int uudelleen) {
  RECT alue{};
  GetClientRect(omistaja, &alue);
  // An owner area of 800 x 600 gives a list of 768 x 430. A very small owner would give negative
  // sizes, which are raised to 0 below.
  const int leveys = (alue.right - alue.left) - 26 - 6;
  const int korkeus = (alue.bottom - alue.top) * 3 / 4 - 20;
  HWND lista = CreateWindowEx(0, WC_LISTVIEW, "SARJAT", WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS,
                              3, 20, std::max(leveys, 0), std::max(korkeus, 0), omistaja,
                              reinterpret_cast<HMENU>(static_cast<std::intptr_t>(SARJALISTA_ID)), nullptr, nullptr);
  if (!lista) return nullptr;
  // One bit for each class with room for the index MaximiSarjat itself: 8 classes give 23 / 8 = 2
  // bytes, so bit 8 still exists.
  const std::size_t tavuja = static_cast<std::size_t>(std::max(MaximiSarjat, 0) + 15) / 8;
  // The marks are wiped only when the size changes, so a list made again can show the earlier
  // selection.
  if (merkinnat.size() != tavuja) merkinnat.assign(tavuja, 0);
  ankkuririvi = -1;
  fokusrivi = -1;
  if (!uudelleen) Lue_Sarjasarakkeet(OSIO);
  for (int i = 0; i < Sarakkeita(); ++i) {
    const Sarjasarake& s = sarjasarakkeet[i];
    LVCOLUMN c{};
    c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    c.pszText = const_cast<char*>(s.otsikko ? s.otsikko : "");
    c.cx = s.leveys;
    c.iSubItem = s.kentta;
    // One refused column undoes the whole list, so the caller gets either a complete list or null.
    if (SendMessage(lista, LVM_INSERTCOLUMN, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&c)) < 0) {
      merkinnat.clear();
      DestroyWindow(lista);
      return nullptr;
    }
  }
  Aseta_Leveydet(lista);
  return lista;
}

int Tayta_Sarjalista(HWND lista, int vain_viestit) {
  SendMessage(lista, LVM_DELETEALLITEMS, 0, 0);
  // The rows are gone and come back in another order: no row is focused nor the anchor.
  ankkuririvi = -1;
  fokusrivi = -1;
  const int sarakkeita = Sarakkeita();
  int rivi = 0;
  // Classes are numbered from 1, and the second limit keeps the index inside the class table.
  for (int sarja = 1; sarja <= Sarjojen_Maara() && sarja < MaximiSarjat; ++sarja) {
    if (!Sarja_Kaytossa(sarja)) continue;
    if (vain_viestit && Sarjan_Tyyppi(sarjat[sarja]) != SARJATYYPPI_VIESTIJOUKKUE) continue;
    const std::string koodi = Kentan_Teksti(sarjat[sarja].Class, sizeof sarjat[sarja].Class);
    LVITEM r{};
    r.mask = LVIF_TEXT | LVIF_PARAM;
    r.iItem = rivi;
    r.pszText = const_cast<char*>(koodi.c_str());
    // The class index in the item data is the link from a row to its class; sorting, marking and
    // copying depend on it.
    r.lParam = sarja;
    const LRESULT lisatty = SendMessage(lista, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&r));
    if (lisatty < 0) {
      // On failure the list window itself is destroyed, so after the result 0 the caller's handle
      // must not be used.
      DestroyWindow(lista);
      return 0;
    }
    // The list view keeps the texts itself; asking them row by row is not offered.
    for (int s = 1; s < sarakkeita; ++s) {
      LVITEM solu{};
      solu.iSubItem = s;
      // The text lies in one static buffer that the next cell overwrites, so it has to be handed
      // to the list before the next call.
      solu.pszText = const_cast<char*>(Sarjalistan_Solu(static_cast<std::int16_t>(sarja), s));
      SendMessage(lista, LVM_SETITEMTEXT, static_cast<WPARAM>(lisatty), reinterpret_cast<LPARAM>(&solu));
    }
    ++rivi;
  }
  // Must follow the filling, since columns of width 0 are fitted to the texts present. The sort
  // comes last, when all the rows are in.
  Aseta_Leveydet(lista);
  Lajittele(lista);
  InvalidateRect(lista, nullptr, TRUE);
  return 1;
}

// Gives -1 for a negative row and for one the list view does not have, so callers can pass a row
// that was never found.
int Sarjalistan_Sarja(int rivi, HWND lista) {
  if (rivi < 0) return -1;
  LVITEM r{};
  r.mask = LVIF_PARAM;
  r.iItem = rivi;
  if (!SendMessage(lista, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&r))) return -1;
  return static_cast<int>(r.lParam);
}

// A class out of range is taken as class 1. The search goes by the text of the first column, where
// Tayta_Sarjalista puts the class code whatever field the column has. With equal codes the first
// row wins; -1 when the class has no row.
int Etsi_Sarjan_Listarivi(std::int16_t sarja, HWND lista) {
  if (sarja < 1 || sarja > Sarjojen_Maara()) sarja = 1;
  if (!Sarja_Kelpaa(sarja)) return -1;
  const std::string koodi = Kentan_Teksti(sarjat[sarja].Class, sizeof sarjat[sarja].Class);
  const int n = Riveja(lista);
  for (int rivi = 0; rivi < n; ++rivi) {
    char teksti[16] = "";
    LVITEM r{};
    r.iSubItem = 0;
    r.pszText = teksti;
    r.cchTextMax = sizeof teksti;
    SendMessage(lista, LVM_GETITEMTEXT, static_cast<WPARAM>(rivi), reinterpret_cast<LPARAM>(&r));
    if (koodi == teksti) return rivi;
  }
  return -1;
}

// The marks decide: each row is set selected or unselected by them, which overrides what the list
// view has selected itself. A row outside the list, such as -1, leaves the focus and the scrolling
// alone.
int Nayta_Sarjalistan_Valinnat(HWND lista, int rivi) {
  const int n = Riveja(lista);
  for (int i = 0; i < n; ++i)
    Aseta_Rivin_Tila(lista, i, Merkitty(Sarjalistan_Sarja(i, lista)) ? LVIS_SELECTED : 0u, LVIS_SELECTED);
  if (rivi >= 0 && rivi < n) {
    fokusrivi = rivi;
    Aseta_Rivin_Tila(lista, rivi, LVIS_FOCUSED, LVIS_FOCUSED);
    SendMessage(lista, LVM_ENSUREVISIBLE, static_cast<WPARAM>(rivi), FALSE);
  }
  return n;
}

// Keeps the marks, anchor and focus in step with the user's clicks. The result is the class of the
// focused row, or -1 when no row is focused.
int Kasittele_Sarjalistan_Ilmoitus(HWND omistaja, NMHDR* ilmoitus) {
  if (!ilmoitus) return -1;
  HWND lista = ilmoitus->hwndFrom;
  if (ilmoitus->code == LVN_COLUMNCLICK) {
    const int sarake = reinterpret_cast<NMLISTVIEW*>(ilmoitus)->iSubItem;
    // A second click on the same header turns the order round; another column starts in ascending
    // order.
    if (sarake == sarjalistan_jarjestys) {
      sarjalistan_suunta = -sarjalistan_suunta;
    } else {
      sarjalistan_jarjestys = sarake;
      sarjalistan_suunta = 1;
    }
    // Read before sorting, because afterwards the same row number holds another class. The new row
    // is then looked up by the class, which becomes the only marked one.
    const int fokussarja = Sarjalistan_Sarja(fokusrivi, lista);
    Lajittele(lista);
    Pyyhi_Merkinnat();
    fokusrivi = -1;
    if (fokussarja >= 1) {
      fokusrivi = Etsi_Sarjan_Listarivi(static_cast<std::int16_t>(fokussarja), lista);
      Merkitse(fokussarja, true);
      ankkuririvi = fokusrivi;
    }
    Nayta_Sarjalistan_Valinnat(lista, fokusrivi);
  } else if (ilmoitus->code == NM_DBLCLK) {
    const int rivi = reinterpret_cast<NMITEMACTIVATE*>(ilmoitus)->iItem;
    if (rivi >= 0) {
      fokusrivi = rivi;
      // Posted and not sent, so the command is handled only after this notification has returned.
      PostMessage(omistaja, WM_COMMAND, SARJALISTA_OMINAISUUDET, 0);
    }
  } else if (ilmoitus->code == NM_CLICK) {
    const auto* klikkaus = reinterpret_cast<NMITEMACTIVATE*>(ilmoitus);
    const int rivi = klikkaus->iItem;
    // A click outside the rows has the item -1, which gives the class -1 and changes nothing.
    const int sarja = Sarjalistan_Sarja(rivi, lista);
    if (rivi >= 0 && sarja >= 0) {
      // Ctrl turns the mark of one row round, leaves the others and moves the anchor there.
      if (klikkaus->uKeyFlags & LVKF_CONTROL) {
        Merkitse(sarja, !Merkitty(sarja));
        ankkuririvi = rivi;
      } else if (klikkaus->uKeyFlags & LVKF_SHIFT) {
        // Shift adds the rows between the anchor and the click: anchor 2 and a click on row 5 mark
        // rows 2 to 5. Earlier marks and the anchor stay, and without an anchor only the clicked
        // row is marked.
        if (!Merkitty(sarja)) {
          const int alku = ankkuririvi < 0 ? rivi : ankkuririvi;
          for (int i = std::min(alku, rivi); i <= std::max(alku, rivi); ++i) Merkitse(Sarjalistan_Sarja(i, lista), true);
        }
      } else {
        // The old state is read before wiping, so a plain click on a marked row leaves nothing
        // marked, while one on an unmarked row marks it alone.
        const bool oli = Merkitty(sarja);
        Pyyhi_Merkinnat();
        if (!oli) {
          Merkitse(sarja, true);
          ankkuririvi = rivi;
        }
      }
      fokusrivi = rivi;
      Nayta_Sarjalistan_Valinnat(lista, rivi);
    }
  }
  return fokusrivi >= 0 ? Sarjalistan_Sarja(fokusrivi, lista) : -1;
}

int Poista_Sarjasarake(int sarake) {
  const int n = Sarakkeita();
  if (sarake >= 0 && sarake < SARJASARAKKEITA) {
    Vapauta_Otsikko(sarjasarakkeet[sarake]);
    for (int i = sarake; i + 1 < SARJASARAKKEITA; ++i) sarjasarakkeet[i] = sarjasarakkeet[i + 1];
    // The header pointer of the last entry has moved one place down with the copy, so it is
    // cleared here and not freed.
    sarjasarakkeet[SARJASARAKKEITA - 1] = Sarjasarake{0, 0, nullptr};
  }
  return n - 1;
}

int Vaihda_Sarjasarakkeet(int a, int b) {
  const int n = Sarakkeita();
  // Column 0 cannot be moved, so the class code stays first. The swap carries the owned headers
  // along with the entries.
  if (a < 1 || b < 1 || a >= n || b >= n) return -1;
  std::swap(sarjasarakkeet[a], sarjasarakkeet[b]);
  return 0;
}

int Vapauta_Sarjasarakkeet() {
  for (Sarjasarake& s : sarjasarakkeet) Vapauta_Otsikko(s);
  return SARJASARAKKEITA;
}

int Vertaa_Sarjalistan_Riveja(int a, int b, int sarake) {
  if (a < 1 || b < 1 || !Sarja_Kelpaa(a) || !Sarja_Kelpaa(b)) return 0;
  const int kentta = sarake >= 0 && sarake < SARJASARAKKEITA ? sarjasarakkeet[sarake].kentta : 0;
  int ero = Vertaa_Kenttaa(a, b, kentta);
  // Equal values are ordered by class index, so two different classes never compare as equal. The
  // direction turns this too: classes 3 and 7 with the same value give -1 ascending and 1
  // descending.
  if (ero == 0) ero = Vertaa_Lukuja(a, b);
  return ero * sarjalistan_suunta;
}

const char* Sarjalistan_Solu(std::int16_t sarja, int sarake) {
  // The result points to this buffer and holds only until the next call. An unusable class or a
  // column outside the table gives an empty text.
  static char puskuri[512];
  puskuri[0] = '\0';
  if (!Sarja_Kelpaa(sarja) || sarake < 0 || sarake >= SARJASARAKKEITA) return puskuri;
  Sarja& s = sarjat[sarja];
  const int kentta = sarjasarakkeet[sarake].kentta;
  auto luku = [&](long long arvo) { std::snprintf(puskuri, sizeof puskuri, "%lld", arvo); };
  auto aika = [&](std::int32_t ms) { Aika_Tekstiksi(puskuri, sizeof puskuri, ms, '?'); };
  auto teksti = [&](const char* kentta_teksti, int n) {
    const std::string t = Kentan_Teksti(kentta_teksti, n);
    std::snprintf(puskuri, sizeof puskuri, "%s", t.c_str());
  };
  const bool hiihto = s.Lajin_Tietuetyyppi == TIETUETYYPPI_HIIHTO;
  switch (kentta) {
    case 47:
      if (s.Sporttype_Family == LAJI_HYROX)
        luku(s.HyroxPhase);
      else
        std::snprintf(puskuri, sizeof puskuri, "--");
      break;
    case 48: aika(static_cast<std::int32_t>(s.Leader)); break;
    case 72: aika(s.Firststart); break;
    case 84: aika(static_cast<std::int32_t>(s.ClassFastetsTime)); break;
    case 85: aika(static_cast<std::int32_t>(s.ClassSlowestTime)); break;
    case 88: aika(static_cast<std::int32_t>(s.CritTime)); break;
    case 49: std::snprintf(puskuri, sizeof puskuri, "%3d", sarja == 0 ? 0 : s.Cluniqid); break;
    case 65: std::snprintf(puskuri, sizeof puskuri, "%3d", s.Seqno); break;
    case 50:
      std::snprintf(puskuri, sizeof puskuri, "%4d-%02d-%02d", s.Racedate_Year, s.Racedate_Month, s.Racedate_Day);
      break;
    case 51: std::snprintf(puskuri, sizeof puskuri, "%d.%d", s.BestSeqFields_First, s.BestSeqFields_Second); break;
    case 54: luku(s.PointGroup); break;
    case 55: luku(s.RelayGroup); break;
    case 74: luku(s.Interval); break;
    case 75: luku(s.Parallel); break;
    case 81: luku(s.Basepoints); break;
    case 87: luku(s.ClassGroup); break;
    case 92: luku(s.TotalLaps); break;
    case 56:
      if (hiihto && ((s.LiputA & SARJA_A_ON_FIS_SARJA) || (s.LiputC & SARJA_C_SKI_CLASSIC)))
        luku(s.Codex);
      else
        std::snprintf(puskuri, sizeof puskuri, "--");
      break;
    case 57:
      if (s.LiputA & SARJA_A_ERAMUOTOINEN)
        luku(s.Heat);
      else
        std::snprintf(puskuri, sizeof puskuri, "-");
      break;
    case 58: {
      // Stays as the answer when no class in use has the sum class. SumClass refers to the
      // Cluniqid of another class and not to its index, hence the search; 0 means none.
      std::snprintf(puskuri, sizeof puskuri, "--");
      for (int i = 1; i <= Sarjojen_Maara() && i < MaximiSarjat; ++i) {
        if (s.SumClass != 0 && sarjat[i].Cluniqid == s.SumClass && Sarja_Kaytossa(i)) {
          teksti(sarjat[i].Class, sizeof sarjat[i].Class);
          break;
        }
      }
      break;
    }
    case 60: luku(s.Teamsize); break;
    case 61: {
      const int taso = Sarjan_Eran_Taso(s);
      // Nobody goes on from a final or from a class without a heat level, so there is no rule to
      // show.
      if (taso == 0 || taso == ERATASO_FINAALI) {
        std::snprintf(puskuri, sizeof puskuri, "-");
      } else if (taso == ERATASO_KARSINTA) {
        std::snprintf(puskuri, sizeof puskuri, "K:%d", s.Jatkoon_Sijoilta);
      } else if (hiihto) {
        static const char* const kaavat[] = {"30", "24", "18", "16", "HS"};
        // Schema is an index to the names, anything above 4 shows as "0". Schema 2 with 4 by place
        // and 6 by time gives "18:4:6".
        const char* kaava = s.Schema < 5 ? kaavat[s.Schema] : "0";
        std::snprintf(puskuri, sizeof puskuri, "%s:%d:%d", kaava, s.Jatkoon_Sijoilta, s.Jatkoon_Ajoilta);
      } else {
        std::snprintf(puskuri, sizeof puskuri, "--");
      }
      break;
    }
    case 66: teksti(s.Class, sizeof s.Class); break;
    case 69: teksti(s.Classname, sizeof s.Classname); break;
    case 80: teksti(s.ClassTrack, sizeof s.ClassTrack); break;
    case 67:
      if (s.LiputC & SARJA_C_VIESTIN_SARJA)
        luku(s.Legs);
      else
        std::snprintf(puskuri, sizeof puskuri, "-");
      break;
    case 68:
      if (Virtuaalisarja(s))
        std::snprintf(puskuri, sizeof puskuri, "(%4d)", Jasenia(sarja));
      else
        std::snprintf(puskuri, sizeof puskuri, "%5d", s.Athletes);
      break;
    case 70:
      // Three bytes are taken as they are, and the end mark is added here instead of relying on
      // the field to have one.
      std::memcpy(puskuri, s.Technique, 3);
      puskuri[3] = '\0';
      break;
    case 71:
      // A distance of 5000 shows as "5000" with the flag and as " 5.000" without it.
      if (s.LiputA & SARJA_A_MATKAT_METREINA)
        std::snprintf(puskuri, sizeof puskuri, "%u", s.Distance);
      else
        std::snprintf(puskuri, sizeof puskuri, "%6.3f", s.Distance / 1000.0);
      break;
    case 73: std::snprintf(puskuri, sizeof puskuri, "%5d", s.FirstBib); break;
    case 95: std::snprintf(puskuri, sizeof puskuri, "%5d", s.Legnumber); break;
    case 76: std::snprintf(puskuri, sizeof puskuri, "%.2f", s.Fee); break;
    case 77: std::snprintf(puskuri, sizeof puskuri, "%.2f", s.LateFee); break;
    // A zero character would end the text at once, so a space is shown in its place.
    case 78: std::snprintf(puskuri, sizeof puskuri, "%c", s.Startplace ? s.Startplace : ' '); break;
    case 79: Sarjan_Liput_Tekstina(sarja, puskuri); break;
    case 82:
    case 83:
      // The bytes have this meaning only in a time and penalties record, so the others show "--".
      if (s.Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT)
        luku(kentta == 82 ? s.ClassPenaltyPoints : s.PenaltyBaseValue);
      else
        std::snprintf(puskuri, sizeof puskuri, "--");
      break;
    case 86:
      // Showing the cell also changes the record: a count above 48 is set to 0 there, not only in
      // the text.
      if (s.Intermedpoints > 48) s.Intermedpoints = 0;
      luku(s.Intermedpoints);
      break;
    case 89: luku(s.FirstLapLen); break;
    case 90: luku(s.LapLength); break;
    case 91: luku(s.LastLapLen); break;
    // Family 5 and discipline 7 give "5.007".
    case 93: std::snprintf(puskuri, sizeof puskuri, "%d.%03d", s.Sporttype_Family, s.Sporttype_Discipline); break;
    case 94: Lue_Sarjan_Kommentti(puskuri, sarja, sizeof puskuri); break;
    case 223: luku(Ilman_Tulosta(sarja)); break;
    case 224: luku(s.Athletes - Ilman_Tulosta(sarja)); break;
    default: std::snprintf(puskuri, sizeof puskuri, "Ei tietoa"); break;
  }
  return puskuri;
}

int Kopioi_Sarjan_Kentta(HWND lista, int lahde, int sarake) {
  if (!Sarja_Kaytossa(lahde) || sarake < 0 || sarake >= SARJASARAKKEITA) return 0;
  const int kentta = sarjasarakkeet[sarake].kentta;
  int kasitelty = 0;
  const int n = Riveja(lista);
  for (int rivi = 0; rivi < n; ++rivi) {
    const int sarja = Sarjalistan_Sarja(rivi, lista);
    // Only rows of the list are gone through, so a marked class left out of the list is not
    // changed. The source itself is skipped even when marked.
    if (sarja < 1 || sarja > Sarjojen_Maara() || sarja == lahde || !Merkitty(sarja)) continue;
    if (Hannan_Kentta(kentta) && sarjat[sarja].Lajin_Tietuetyyppi != sarjat[lahde].Lajin_Tietuetyyppi) {
      // The sport tail of another record type holds other values there (for time and
      // penalties the link and count of the shooting places): not copied.
    } else {
      const Sarja& l = sarjat[lahde];
      const bool uusi_tyyppi = (kentta == 47 && l.Sporttype_Family == LAJI_HYROX) ||
                               (kentta == 56 && (l.LiputA & SARJA_A_ON_FIS_SARJA));
      // Has to run before the copy, which gives the target a new record type and so ends the old
      // meaning of its tail.
      if (uusi_tyyppi && sarjat[sarja].Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT)
        Poista_Ammuntapaikka(sarja, 0, 1, 1);  // the tail stops being the link to them
      if (Kopioi_Kentta(sarjat[sarja], sarjat[lahde], kentta)) Sarjan_Kentta_Muuttui(sarja, kentta);
    }
    // Reached also when the field was not copied, so the result tells the classes handled and not
    // the values changed.
    if (muutetut_sarjat) Aseta_Bitti(muutetut_sarjat, sarja);
    ++muutoslaskuri;
    ++kasitelty;
  }
  return kasitelty;
}

namespace {

// Writes the default header of the chosen field over the name box, also over a text typed there
// earlier.
void Kentta_Valittu(HWND dialogi) {
  const LRESULT i = SendDlgItemMessage(dialogi, SARAKE_KENTTA, CB_GETCURSEL, 0, 0);
  if (i == CB_ERR || i < 0) return;
  const auto kentta = static_cast<int>(SendDlgItemMessage(dialogi, SARAKE_KENTTA, CB_GETITEMDATA, static_cast<WPARAM>(i), 0));
  SetDlgItemText(dialogi, SARAKE_NIMI, Otsikko_Kuvauksesta(kentta).c_str());
}

void Alusta_Sarakevalinta(HWND dialogi, LPARAM parametri) {
  const int n = Sarakkeita();
  const int klikattu = static_cast<int>(parametri);
  // The clicked column counts from 0 and the position shown from 1, so column 3 shows 4. Anything
  // else offers the place after the last column.
  SetDlgItemInt(dialogi, SARAKE_NRO, static_cast<UINT>(klikattu >= 0 && klikattu < n ? klikattu + 1 : n + 1), FALSE);
  HWND valinta = GetDlgItem(dialogi, SARAKE_KENTTA);
  int rivit = 0;
  for (int kentta = 0; kentta < 128; ++kentta) {
    if (Tietokentan_Laji(kentta) != 2) continue;
    const LRESULT i = SendMessage(valinta, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Tietokentan_Kuvaus(kentta)));
    if (i < 0) continue;
    // The field number goes to the row the box returned, since a sorted box may put the text
    // elsewhere than last.
    SendMessage(valinta, CB_SETITEMDATA, static_cast<WPARAM>(i), kentta);
    ++rivit;
  }
  // Starts a little above the middle: 40 fields give row 15, and a short list row 0. Setting the
  // selection by message sends no CBN_SELCHANGE, so the name is filled by the call below.
  SendMessage(valinta, CB_SETCURSEL, static_cast<WPARAM>(std::max(rivit / 2 - 5, 0)), 0);
  Kentta_Valittu(dialogi);
}

// The chosen field inserted at position "Nro"; the field, or -1.
int Lisaa_Sarake(HWND dialogi) {
  const int n = Sarakkeita();
  BOOL luku = FALSE;
  const int nro = static_cast<int>(GetDlgItemInt(dialogi, SARAKE_NRO, &luku, TRUE));
  // Position 1 is refused so that the class code stays first, and a full table takes no more, as
  // the shift below would push out its last column.
  if (!luku || nro < 2 || nro > SARJASARAKKEITA || n >= SARJASARAKKEITA) return -1;
  const LRESULT i = SendDlgItemMessage(dialogi, SARAKE_KENTTA, CB_GETCURSEL, 0, 0);
  if (i == CB_ERR || i < 0) return -1;
  const auto kentta = static_cast<int>(SendDlgItemMessage(dialogi, SARAKE_KENTTA, CB_GETITEMDATA, static_cast<WPARAM>(i), 0));
  char otsikko[64] = "";
  GetDlgItemText(dialogi, SARAKE_NIMI, otsikko, sizeof otsikko);
  // A position past the end becomes the next free one: with 5 columns, 9 gives index 5, so no gap
  // arises.
  const int paikka = std::min(nro - 1, n);
  for (int j = SARJASARAKKEITA - 1; j > paikka; --j) sarjasarakkeet[j] = sarjasarakkeet[j - 1];
  // After the shift this entry and the next share one header pointer. Writing null here leaves it
  // to the moved column; otherwise Aseta_Otsikko would free that column's header.
  sarjasarakkeet[paikka] = Sarjasarake{static_cast<std::int16_t>(kentta),
                                       static_cast<std::uint16_t>(6 * std::strlen(otsikko)), nullptr};
  Aseta_Otsikko(sarjasarakkeet[paikka], otsikko);
  return kentta;
}

}  // namespace

// The dialog ends with the field number of the added column, with -1 when it could not be added,
// and with 0 on cancel or when the table is already full.
INT_PTR DlgSarakeValintaSarjat(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      if (Sarakkeita() >= SARJASARAKKEITA) {
        MessageBox(dialogi, "Sarakemäärä on jo täysi", "Varoitus", MB_OK);
        EndDialog(dialogi, 0);
        return TRUE;
      }
      Alusta_Sarakevalinta(dialogi, lParam);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case SARAKE_KENTTA:
          if (HIWORD(wParam) == CBN_SELCHANGE) Kentta_Valittu(dialogi);
          return TRUE;
        case IDOK:
          EndDialog(dialogi, Lisaa_Sarake(dialogi));
          return TRUE;
        case IDCANCEL:
          EndDialog(dialogi, 0);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

// Deletes the branch from the leaves up, calling itself for each child. With poista_itse 0 the
// item stays and only its children go. The result is that of the last deletion, 0 when there was
// nothing to delete.
int Poista_Puun_Haara(HWND puu, HTREEITEM kohta, int poista_itse) {
  int tulos = 0;
  // The next sibling is taken before the branch goes, whose handle is refused afterwards.
  for (HTREEITEM lapsi = TreeView_GetChild(puu, kohta); lapsi;) {
    HTREEITEM seuraava = TreeView_GetNextSibling(puu, lapsi);
    tulos = Poista_Puun_Haara(puu, lapsi, 1);
    lapsi = seuraava;
  }
  if (poista_itse) tulos = TreeView_DeleteItem(puu, kohta);
  return tulos;
}
