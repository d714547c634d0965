// The competitor import engine: lines of a CSV or text file into the race by
// the current import definition (tuontimaarittely.h), each matched with a
// competitor by the definition's key field and then updated, added or
// skipped by its add mode.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/types.h"

struct Kilpailija;

// The import's status field (in the transfer-format dialog).
constexpr int TUONNIN_TILAKENTTA = 2104;

// Reads the file into the race; the number of competitors added when it was
// read, -1 missing or unreadable ("Tiedosto puuttuu/ei löydy"), -3 not
// readable as text. The report list (0 none) gets one line per refused
// duplicate, per cut line and per note on relay lines; without it they go to
// the program log. `merkkileveys` (at least 6) scales the list's horizontal
// extent. The count text goes to the window's control TUONNIN_TILAKENTTA, or
// to the status bar when the window has none. A definition without a class
// column adds into viimeisin_sarja (the class the menu command asked for).
int Tuo_Kilpailijat_Tiedostosta(HWND ikkuna, const char* polku, HWND raporttilista, int merkkileveys);

// The first slot from `alku` matching the work record by the key field
// (12 FIS code, 97 bib, 98 class and bib, 99 name, 101 licence, 102 relay
// team by club, 113 tag), walking the table; -1 when none or the key is
// not one of these.
int Etsi_Kilpailija_Avaimella(const Kilpailija* tyo, int avain, int alku);

// The same search through an index of the key's values, so that a file of n
// lines costs n lookups instead of n scans of the table. It gives what
// Etsi_Kilpailija_Avaimella gives as long as it is told of every record that
// changes (Paivita) or that many may have changed (Vanhene).
class Avainhakemisto {
 public:
  explicit Avainhakemisto(int avain);
  ~Avainhakemisto();
  Avainhakemisto(const Avainhakemisto&) = delete;
  Avainhakemisto& operator=(const Avainhakemisto&) = delete;

  int Etsi(const Kilpailija* tyo, int alku);
  // The slot's record changed (or was added).
  void Paivita(int karsina);
  // Records may have changed anywhere: built anew at the next search.
  void Vanhene();

 private:
  struct Tiedot;
  std::unique_ptr<Tiedot> t_;
};
