/*
 * Runs the two dialogs that repair finish and start times credited to the wrong competitors. The
 * list box is the working store: a row's text begins with its time and its item data holds the
 * competitor slot. A fill loads rows from the competitor records, the operations read them all,
 * shift times or competitors in a copy and write the differences back to the list, and accepting
 * stores the selected rows' times in the records. Both dialogs share one message handler and
 * differ by the Korjaus they pass. The accept button's enabled state doubles as the mark of
 * unaccepted work.
 */
#include "timing/aikapuutteet.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "competitors/urheilijakortti.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tilarivi.h"
#include "racedata/yhteiset.h"
#include "timing/lahto_maali.h"

// ---- The dialogs ------------------------------------------------------------------------

namespace {

// Which dialog runs: the finish-time repair or the start-time repair.
struct Korjaus {
  bool lahto;       // start times (KAMMI_KORJAUS)
  int taytto = 0;   // the last fill command of the run, 0 none
};
// One state per dialog, kept for the life of the program. Opening a dialog does not reset taytto,
// but rows first come from a fill, which sets it, so a double-clicked row has a matching fill
// command.
Korjaus maalikorjaus{false};
Korjaus lahtokorjaus{true};

// A list row as read back: the slot comes from the item data, the time in milliseconds from the
// text.
struct Rivi {
  int karsina;  // -1 a time without a competitor
  std::int32_t aika;
};

// LB_ERR is negative, so loops over the count then run zero times.
int Riveja(HWND d) { return static_cast<int>(SendDlgItemMessage(d, KORJAUS_LISTA, LB_GETCOUNT, 0, 0)); }
// Works only on a multiple-selection list box; on a single-selection one the message returns
// LB_ERR, which callers treat like no selection.
int Valittuja(HWND d) { return static_cast<int>(SendDlgItemMessage(d, KORJAUS_LISTA, LB_GETSELCOUNT, 0, 0)); }
// The row with the focus rectangle. In a multiple-selection list it need not be selected, so
// operations that work on it test the selection count separately.
int Kohdistettu(HWND d) { return static_cast<int>(SendDlgItemMessage(d, KORJAUS_LISTA, LB_GETCARETINDEX, 0, 0)); }

void Tila(HWND d, const char* teksti) { SetDlgItemText(d, KORJAUS_TILA, teksti); }
// Besides allowing the accept, this is what Valmis looks at to decide whether to ask before
// leaving.
void Hyvaksy_Kaytossa(HWND d, bool kaytossa) { EnableWindow(GetDlgItem(d, KORJAUS_HYVAKSY), kaytossa ? TRUE : FALSE); }

Rivi Lue_Rivi(HWND d, int i) {
  char teksti[AJANKERUURIVI + 1] = "";
  // LB_GETTEXT takes no buffer size, so the length is asked first. A row of exactly AJANKERUURIVI
  // characters still fits with its NUL; on an error or a longer text the buffer stays empty.
  const auto pituus = SendDlgItemMessage(d, KORJAUS_LISTA, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
  if (pituus >= 0 && pituus <= AJANKERUURIVI)
    SendDlgItemMessage(d, KORJAUS_LISTA, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(teksti));
  // The time ends at the first field separator.
  if (char* erotin = std::strchr(teksti, ';')) *erotin = '\0';
  const auto karsina = SendDlgItemMessage(d, KORJAUS_LISTA, LB_GETITEMDATA, static_cast<WPARAM>(i), 0);
  // Item data -1 means a time without a competitor, and LB_ERR has the same value, so a failed
  // read also gives a row without a competitor.
  return {karsina >= 0 ? static_cast<int>(karsina) : -1, Lue_Aika_Tekstista(teksti, '@')};
}

// A snapshot of the list. Operations keep it unchanged as the source and build the result in a
// second vector, so a shift never reads a value it has already overwritten.
std::vector<Rivi> Lue_Rivit(HWND d) {
  std::vector<Rivi> rivit;
  const int n = Riveja(d);
  for (int i = 0; i < n; ++i) rivit.push_back(Lue_Rivi(d, i));
  return rivit;
}

// Gives 0 for a row without a competitor and for a slot with no record.
int Numero(int karsina) {
  const Kilpailija* k = karsina >= 0 ? Kilpailija_Paikassa(karsina) : nullptr;
  return k != nullptr ? k->Bib : 0;
}

bool Lisaa_Rivi(HWND d, int karsina, const char* teksti) {
  // In a sorted list LB_ADDSTRING picks the position itself, so the item data must go to the index
  // it returns. LB_ERR and LB_ERRSPACE are both negative.
  const auto i = SendDlgItemMessage(d, KORJAUS_LISTA, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(teksti));
  if (i < 0) return false;
  SendDlgItemMessage(d, KORJAUS_LISTA, LB_SETITEMDATA, static_cast<WPARAM>(i), karsina);
  return true;
}

// Row i replaced by (karsina, aika) at the same index, keeping its selection.
bool Korvaa_Rivi(HWND d, const Korjaus& kr, int i, const Rivi& r) {
  char teksti[AJANKERUURIVI];
  Tee_Ajankeruun_Rivi_Ajalla(teksti, r.karsina, kr.lahto ? AJANKERUU_LAHTO : AJANKERUU_MAALI, r.aika);
  // The selection has to be read before the delete, which discards it together with the row.
  const bool valittu = SendDlgItemMessage(d, KORJAUS_LISTA, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0;
  SendDlgItemMessage(d, KORJAUS_LISTA, LB_DELETESTRING, static_cast<WPARAM>(i), 0);
  // LB_INSERTSTRING does not sort, unlike LB_ADDSTRING, so the row stays at index i even when its
  // new time would sort elsewhere. The old row is already gone if this fails, which is why the
  // caller stops instead of going on with shifted indexes.
  const auto j = SendDlgItemMessage(d, KORJAUS_LISTA, LB_INSERTSTRING, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(teksti));
  if (j < 0) return false;
  SendDlgItemMessage(d, KORJAUS_LISTA, LB_SETITEMDATA, static_cast<WPARAM>(j), r.karsina);
  if (valittu) SendDlgItemMessage(d, KORJAUS_LISTA, LB_SETSEL, TRUE, j);
  return true;
}

// The list made to hold the rows: changed rows replaced in place, rows beyond
// the new count removed from the end, extra rows added at their sorted place.
// A refused row ends it there.
void Kirjoita_Rivit(HWND d, const Korjaus& kr, const std::vector<Rivi>& vanhat, const std::vector<Rivi>& uudet,
                    int kohdistus) {
  const std::size_t yhteiset = std::min(vanhat.size(), uudet.size());
  for (std::size_t i = 0; i < yhteiset; ++i) {
    // Rows that did not change are left alone, so a shift from row 5 on does not touch rows 0..4.
    if (vanhat[i].karsina == uudet[i].karsina && vanhat[i].aika == uudet[i].aika) continue;
    if (!Korvaa_Rivi(d, kr, static_cast<int>(i), uudet[i])) return;
  }
  // Deleting from the end keeps the lower indexes valid: with 5 old and 4 new rows only index 4
  // goes.
  for (std::size_t i = vanhat.size(); i > uudet.size(); --i)
    SendDlgItemMessage(d, KORJAUS_LISTA, LB_DELETESTRING, i - 1, 0);
  for (std::size_t i = yhteiset; i < uudet.size(); ++i) {
    char teksti[AJANKERUURIVI];
    Tee_Ajankeruun_Rivi_Ajalla(teksti, uudet[i].karsina, kr.lahto ? AJANKERUU_LAHTO : AJANKERUU_MAALI, uudet[i].aika);
    if (!Lisaa_Rivi(d, uudet[i].karsina, teksti)) return;
  }
  // Replacing rows can move the focus, and the next operation works on the focused row, so it is
  // put back.
  if (kohdistus >= 0 && kohdistus < Riveja(d))
    SendDlgItemMessage(d, KORJAUS_LISTA, LB_SETCARETINDEX, static_cast<WPARAM>(kohdistus), 0);
}

// Always with hours: the field is read back with the last colon group as the
// seconds, so "5:30.123" would come back as 5:30:123.
void Nayta_Aika(HWND d, std::int32_t aika) {
  SetDlgItemText(d, KORJAUS_AIKA, Aika_Tekstiksi_Taysi(aika, '@').c_str());
}

// The time field as typed ("10:00:03" is whole seconds) or as shown there
// ("10:00:03.123").
std::int32_t Lue_Aika_Kentasta(const char* teksti) { return Lue_Aika_Tekstista(teksti, '='); }

// The field the dialog repairs. The fill by time filters on it, and accepting compares against it
// to skip rows that already match.
std::int32_t Kilpailijan_Aika(const Korjaus& kr, const Kilpailija& k) {
  return static_cast<std::int32_t>(kr.lahto ? k.Starttime : k.Finishtime);
}

// ---- Filling ----

void Tayta_Numeroilla(HWND d, Korjaus& kr) {
  // Without the success flag an empty or unreadable field counts as 0. With 5 above and nothing
  // below, 5 > 0 gives the message and the list stays as it was.
  const int ensin = static_cast<int>(GetDlgItemInt(d, KORJAUS_NUMERO_ENSIN, nullptr, TRUE));
  const int viimeinen = static_cast<int>(GetDlgItemInt(d, KORJAUS_NUMERO_VIIMEINEN, nullptr, TRUE));
  if (ensin > viimeinen) {
    MessageBox(d, "Pienempi numero ylös", "Numerot väärin päin", MB_OK);
    return;
  }
  SendDlgItemMessage(d, KORJAUS_LISTA, LB_RESETCONTENT, 0, 0);
  // Remembered so that Tayta_Uudelleen can repeat the same kind of fill.
  kr.taytto = KORJAUS_NUMEROVALI;
  const int n = Kilpailijoita_Varattu();
  for (int s = 0; s < n; ++s) {
    const Kilpailija* k = Kilpailija_Paikassa(s);
    // ClassID below 1 marks a removed competitor. Both bib limits are inclusive.
    if (k == nullptr || k->ClassID < 1 || !Rajaamaton_Luokka(*k) || k->Bib < ensin || k->Bib > viimeinen) continue;
    char teksti[AJANKERUURIVI];
    Tee_Ajankeruun_Rivi(teksti, s, kr.lahto ? AJANKERUU_LAHTO : AJANKERUU_MAALI,
                        kr.lahto ? Lahto_Portti : Maali_Portti[0]);
    // A refused row ends the fill; the rows added so far stay.
    if (!Lisaa_Rivi(d, s, teksti)) break;
  }
  // A fresh fill holds nothing to accept, so the button goes off and Valmis leaves without asking.
  Hyvaksy_Kaytossa(d, false);
}

std::int32_t Lue_Sekunnit(HWND d, int id) {
  char teksti[64] = "";
  GetDlgItemText(d, id, teksti, sizeof teksti);
  return Lue_Sekunnit_Tekstista(teksti);
}

void Tayta_Ajoilla(HWND d, Korjaus& kr) {
  // Widened before multiplying: from 2,147,484 seconds on, the milliseconds no longer fit in 32
  // bits.
  const std::int64_t ensin = std::int64_t{Lue_Sekunnit(d, KORJAUS_AIKA_ENSIN)} * 1000;
  const std::int64_t viimeinen = std::int64_t{Lue_Sekunnit(d, KORJAUS_AIKA_VIIMEINEN)} * 1000;
  // Equal limits are accepted for starts only, where many can share one time: 36000 to 36000
  // seconds picks those whose start is exactly 36000000 ms.
  if (kr.lahto ? ensin > viimeinen : ensin >= viimeinen) {
    MessageBox(d, "Pienempi aika ylös", "Ajat väärin päin", MB_OK);
    return;
  }
  SendDlgItemMessage(d, KORJAUS_LISTA, LB_RESETCONTENT, 0, 0);
  kr.taytto = KORJAUS_AIKAVALI;
  const int n = Kilpailijoita_Varattu();
  for (int s = 0; s < n; ++s) {
    const Kilpailija* k = Kilpailija_Paikassa(s);
    if (k == nullptr || k->ClassID < 1) continue;
    const std::int64_t aika = Kilpailijan_Aika(kr, *k);
    if (aika < ensin || aika > viimeinen) continue;
    char teksti[AJANKERUURIVI];
    Tee_Ajankeruun_Rivi(teksti, s, kr.lahto ? AJANKERUU_LAHTO : AJANKERUU_MAALI,
                        kr.lahto ? Lahto_Portti : Maali_Portti[0]);
    if (!Lisaa_Rivi(d, s, teksti)) break;
  }
  Hyvaksy_Kaytossa(d, false);
}

// Repeats the last fill with the limits now in the fields. The list is rebuilt, so shifts that
// were not accepted are not kept.
void Tayta_Uudelleen(HWND d, Korjaus& kr) {
  if (kr.taytto == KORJAUS_NUMEROVALI) Tayta_Numeroilla(d, kr);
  else if (kr.taytto == KORJAUS_AIKAVALI) Tayta_Ajoilla(d, kr);
}

// ---- Applying and leaving ----

void Hyvaksy(HWND d, const Korjaus& kr) {
  const int valittuja = Valittuja(d);
  if (valittuja <= 0) {
    Tila(d, "Valitse hyväksyttävät");
    return;
  }
  std::vector<int> valitut(static_cast<std::size_t>(valittuja));
  // A count that differs from the one asked just before means the indexes cannot be relied on, so
  // nothing is written.
  if (SendDlgItemMessage(d, KORJAUS_LISTA, LB_GETSELITEMS, static_cast<WPARAM>(valittuja),
                         reinterpret_cast<LPARAM>(valitut.data())) != valittuja) {
    Tila(d, "Ongelma valinnassa");
    return;
  }
  int muutettu = 0;
  for (const int i : valitut) {
    const Rivi r = Lue_Rivi(d, i);
    const Kilpailija* k = r.karsina >= 0 ? Kilpailija_Paikassa(r.karsina) : nullptr;
    // ClassID 0: removed (perhaps on another PC) since the list was filled.
    if (k == nullptr || k->ClassID < 1 || Kilpailijan_Aika(kr, *k) == r.aika) continue;
    if (kr.lahto) Aseta_Lahtoaika(r.karsina, r.aika, 1, 1, 1);
    else Aseta_Maaliaika(r.karsina, r.aika, 1, 1);
    ++muutettu;
  }
  char teksti[80];
  std::snprintf(teksti, sizeof teksti, "Muutettu %d kpl, valittuja oli %d", muutettu, valittuja);
  Tila(d, teksti);
  Hyvaksy_Kaytossa(d, false);
}

void Valmis(HWND d) {
  // The question appears only while the accept button is enabled, and No is the default, so a
  // stray Enter keeps the dialog open.
  if (IsWindowEnabled(GetDlgItem(d, KORJAUS_HYVAKSY)) &&
      MessageBox(d, "Poistutaanko ilman hyväksyntää?", "Varmistus", MB_YESNO | MB_DEFBUTTON2) != IDYES)
    return;
  EndDialog(d, IDOK);
}

// Takes the row off the list only; the competitor's record is not touched. The start-time dialog
// insists on a single selected row, while the finish-time one removes the focused row whatever is
// selected.
void Poista_Rivi(HWND d, const Korjaus& kr) {
  if (kr.lahto && Valittuja(d) != 1) {
    Tila(d, "Vain yksi saa ja pitää olla valittuna");
    return;
  }
  const int i = Kohdistettu(d);
  if (i >= 0) SendDlgItemMessage(d, KORJAUS_LISTA, LB_DELETESTRING, static_cast<WPARAM>(i), 0);
}

// ---- Finish-time operations ----

void Keskiarvo(HWND d) {
  const int valittuja = Valittuja(d);
  if (valittuja <= 0) {
    Tila(d, "Valitse laskennan pohja-ajat");
    return;
  }
  std::vector<int> valitut(static_cast<std::size_t>(valittuja));
  const auto saatu = SendDlgItemMessage(d, KORJAUS_LISTA, LB_GETSELITEMS, static_cast<WPARAM>(valittuja),
                                        reinterpret_cast<LPARAM>(valitut.data()));
  if (saatu <= 0) return;
  // Sixty times of day already pass the 32-bit range.
  std::int64_t summa = 0;
  // Selected times without a competitor count too. 36000000 and 36000600 give 36000300, shown in
  // the time field, where KORJAUS_AIKA_LISAA can pick it up.
  for (int j = 0; j < saatu; ++j) summa += Lue_Rivi(d, valitut[static_cast<std::size_t>(j)]).aika;
  Nayta_Aika(d, static_cast<std::int32_t>(summa / saatu));
  Hyvaksy_Kaytossa(d, true);
}

// The finish-time operations on the focused row.
void Maalitoiminto(HWND d, int komento) {
  const Korjaus& kr = maalikorjaus;
  const int i = Kohdistettu(d);
  const std::vector<Rivi> a = Lue_Rivit(d);
  const int n = static_cast<int>(a.size());
  // Past this check the snapshot has at least one row, which a.back(), b.back() and b.pop_back()
  // below depend on.
  if (i < 0 || i >= n) {
    const char* ei_rivia = komento == KORJAUS_AIKA_POIS         ? "Valitse aika, joka poistuu"
                           : komento == KORJAUS_AIKA_LISAA      ? "Valitse urheilija, joka saa uuden ajan"
                           : komento == KORJAUS_URHEILIJA_LISAA ? "Vain yksi aika saa/pitää valita"
                           : komento == KORJAUS_URHEILIJA_POIS  ? "Valitse urheilija, joka poistuu"
                                                                : "Vain yksi saa ja pitää olla valittuna";
    Tila(d, ei_rivia);
    return;
  }
  if (Valittuja(d) != 1) {
    Tila(d, "Vain yksi saa ja pitää olla valittuna");
    return;
  }
  const auto u = static_cast<std::size_t>(i);
  std::vector<Rivi> b = a;
  switch (komento) {
    case KORJAUS_AIKA_POIS:  // t_i was one time too many
      Nayta_Aika(d, a[u].aika);
      // With i at B the result is A 10:00, B 10:09. One time fewer leaves C without any, so the
      // last row drops off the list.
      for (int k = i; k < n - 1; ++k) b[static_cast<std::size_t>(k)] = {a[static_cast<std::size_t>(k)].karsina, a[static_cast<std::size_t>(k) + 1].aika};
      b.pop_back();
      break;
    case KORJAUS_AIKA_LISAA: {  // a time was missed before row i
      char teksti[32] = "";
      GetDlgItemText(d, KORJAUS_AIKA, teksti, sizeof teksti);
      if (teksti[0] == '\0') {
        Tila(d, "Anna aika");
        return;
      }
      // With i at B and 10:02 typed: B 10:02, C 10:05, and 10:09 is left over in a new row without
      // a competitor.
      b[u].aika = Lue_Aika_Kentasta(teksti);
      for (int k = i + 1; k < n; ++k) b[static_cast<std::size_t>(k)].aika = a[static_cast<std::size_t>(k) - 1].aika;
      b.push_back({-1, a.back().aika});
      break;
    }
    case KORJAUS_URHEILIJA_LISAA: {  // an athlete passed unnoticed at row i
      BOOL ok = FALSE;
      const int numero = static_cast<int>(GetDlgItemInt(d, KORJAUS_NUMERO, &ok, TRUE));
      if (!ok || numero < 1) {
        Tila(d, "Anna urheilijan lähtönumero");
        return;
      }
      const int karsina = Etsi_Kilpailija_Numerolla(numero, 0);
      if (karsina < 0) {
        Tila(d, "Urheilijaa ei löydy aktiivista sarjoista");
        return;
      }
      // With X added at B: A 10:00, X 10:05, B 10:09. C is pushed off the end, and its bib goes to
      // the number field so that it can be added elsewhere.
      b[u].karsina = karsina;
      for (int k = i + 1; k < n; ++k) b[static_cast<std::size_t>(k)].karsina = a[static_cast<std::size_t>(k) - 1].karsina;
      if (a.back().karsina >= 0) SetDlgItemInt(d, KORJAUS_NUMERO, static_cast<UINT>(Numero(a.back().karsina)), TRUE);
      break;
    }
    case KORJAUS_URHEILIJA_POIS:  // a_i was credited in error
      // With i at B: A 10:00, C 10:05, and 10:09 without a competitor. The removed bib is left in
      // the number field, ready for KORJAUS_URHEILIJA_LISAA to put it on another row.
      SetDlgItemInt(d, KORJAUS_NUMERO, static_cast<UINT>(Numero(a[u].karsina)), TRUE);
      for (int k = i; k < n - 1; ++k) b[static_cast<std::size_t>(k)].karsina = a[static_cast<std::size_t>(k) + 1].karsina;
      b.back().karsina = -1;
      break;
    case KORJAUS_VIIMEISEKSI:
      Nayta_Aika(d, a[u].aika);
      // The times stay put. With i at B, C moves up to 10:05 and B takes the last time, 10:09.
      for (int k = i; k < n - 1; ++k) b[static_cast<std::size_t>(k)].karsina = a[static_cast<std::size_t>(k) + 1].karsina;
      b.back().karsina = a[u].karsina;
      break;
    case KORJAUS_ENSIMMAISEKSI:
      Nayta_Aika(d, a[u].aika);
      // The mirror case: with i at C, C takes 10:00, A 10:05 and B 10:09; rows below i keep their
      // competitors.
      for (int k = 1; k <= i; ++k) b[static_cast<std::size_t>(k)].karsina = a[static_cast<std::size_t>(k) - 1].karsina;
      b.front().karsina = a[u].karsina;
      break;
    default:
      return;
  }
  Kirjoita_Rivit(d, kr, a, b, i);
  Hyvaksy_Kaytossa(d, true);
}

// ---- Start-time operations ----

// The first bib of the rows from..to (either way) with a competitor, 0 when none.
int Ensimmainen_Numero(const std::vector<Rivi>& a, int mista, int mihin) {
  const int askel = mista <= mihin ? 1 : -1;
  // Stops one step past mihin, so both ends are examined and equal ends visit one row. Both must
  // be valid indexes of a.
  for (int k = mista; k != mihin + askel; k += askel)
    if (a[static_cast<std::size_t>(k)].karsina >= 0) return Numero(a[static_cast<std::size_t>(k)].karsina);
  return 0;
}

void Lahtotoiminto(HWND d, int komento) {
  const Korjaus& kr = lahtokorjaus;
  const std::vector<Rivi> a = Lue_Rivit(d);
  const int n = static_cast<int>(a.size());
  const bool yksi = Valittuja(d) == 1;
  // -1 stands for no single selected row: taking or changing a time then refuses, while the two
  // shifts work on the whole list.
  int i = yksi ? Kohdistettu(d) : -1;
  char teksti[120];
  if (komento == KORJAUS_OTA_AIKA || komento == KORJAUS_MUUTA_AIKA) {
    if (!yksi || i < 0 || i >= n) {
      Tila(d, "Vain yksi saa ja pitää olla valittuna");
      return;
    }
    if (komento == KORJAUS_OTA_AIKA) {
      Nayta_Aika(d, a[static_cast<std::size_t>(i)].aika);  // the list stays as it is
      return;
    }
    // Room for 13 characters and the NUL; a time such as "10:00:03.123" takes 12.
    GetDlgItemText(d, KORJAUS_AIKA, teksti, 14);
    if (teksti[0] == '\0') {  // would read as a midnight start
      Tila(d, "Anna aika");
      return;
    }
    std::vector<Rivi> b = a;
    // Only this row's time changes, and the row keeps its place in the list.
    b[static_cast<std::size_t>(i)].aika = Lue_Aika_Kentasta(teksti);
    Kirjoita_Rivit(d, kr, a, b, i);
    Hyvaksy_Kaytossa(d, true);
    return;
  }
  // The shifts use a.front() and a.back(), which need at least one row.
  if (n == 0) return;
  std::vector<Rivi> b = a;
  if (komento == KORJAUS_AIKAISTA) {  // a start given at the previous start's time
    if (i < 0 || i >= n) i = 0;
    Nayta_Aika(d, a[static_cast<std::size_t>(i)].aika);
    // Row i keeps its time and each later row takes the time above it: 10:00, 10:01, 10:02 from
    // the top row become 10:00, 10:00, 10:01, and 10:02 is left over without a competitor.
    for (int k = i + 1; k < n; ++k) b[static_cast<std::size_t>(k)].aika = a[static_cast<std::size_t>(k) - 1].aika;
    b.push_back({-1, a.back().aika});
    const int alku = a[static_cast<std::size_t>(i)].karsina >= 0 ? Numero(a[static_cast<std::size_t>(i)].karsina)
                                                                  : (i + 1 < n ? Ensimmainen_Numero(a, i + 1, n - 1) : 0);
    // Searched from the bottom up, so rows without a competitor at the end, such as those earlier
    // shifts left over, are passed by.
    const int loppu = i + 1 < n ? Ensimmainen_Numero(a, n - 1, i + 1) : 0;
    Kirjoita_Rivit(d, kr, a, b, i);
    Nayta_Aika(d, a.back().aika);
    std::snprintf(teksti, sizeof teksti, "Lähtöajat muuttuvat aikaisemmiksi numeroilla %d - %d", alku, loppu);
  } else if (komento == KORJAUS_MYOHASTA) {  // a late start
    if (i < 0 || i >= n) i = n - 1;
    Nayta_Aika(d, a[static_cast<std::size_t>(i)].aika);
    // Row i keeps its time and each row above it takes the time below: 10:00, 10:01, 10:02 with i
    // at the last become 10:01, 10:02, 10:02, and the top time 10:00 is freed.
    for (int k = 0; k < i; ++k) b[static_cast<std::size_t>(k)].aika = a[static_cast<std::size_t>(k) + 1].aika;
    // Last in the vector but not in the list: Kirjoita_Rivit adds it with LB_ADDSTRING, which
    // gives it its sorted place.
    b.push_back({-1, a.front().aika});
    const int alku = i > 0 ? Ensimmainen_Numero(a, 0, i - 1) : 0;
    const int loppu = a[static_cast<std::size_t>(i)].karsina >= 0 ? Numero(a[static_cast<std::size_t>(i)].karsina)
                                                                   : (i > 0 ? Ensimmainen_Numero(a, i - 1, 0) : 0);
    Kirjoita_Rivit(d, kr, a, b, i);
    std::snprintf(teksti, sizeof teksti, "Lähtöajat muuttuvat myöhäisemmiksi numeroilla %d - %d", alku, loppu);
  } else {
    return;
  }
  Tila(d, teksti);
  Hyvaksy_Kaytossa(d, true);
}

INT_PTR Korjausdialogi(HWND d, UINT viesti, WPARAM wParam, Korjaus& kr) {
  switch (viesti) {
    case WM_INITDIALOG:
      Keskita_Ikkuna(d, GetParent(d));
      if (kr.lahto) {
        SetWindowText(d, "Lähtöaikojen siirto");
        const Kilpailija* k = nykyinen_kilpailija >= 0 ? Kilpailija_Paikassa(nykyinen_kilpailija) : nullptr;
        // The current competitor's start time is offered as the lower limit of the fill by time;
        // with no current competitor the field is left alone.
        if (k != nullptr)
          SetDlgItemText(d, KORJAUS_AIKA_ENSIN,
                         Aika_Tekstiksi_Taysi(static_cast<std::int32_t>(k->Starttime), '=').c_str());
      }
      Hyvaksy_Kaytossa(d, !kr.lahto);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id == KORJAUS_LISTA) {
        if (HIWORD(wParam) == LBN_DBLCLK) {
          const int i = Kohdistettu(d);
          const int karsina = i >= 0 ? Lue_Rivi(d, i).karsina : -1;
          if (karsina >= 0) {
            Avaa_Urheilijakortti(d, karsina, -1, 0);
            // The card may have changed the competitor's record, so the list is filled again from
            // the records.
            Tayta_Uudelleen(d, kr);
          }
        }
        return TRUE;
      }
      switch (id) {
        case KORJAUS_NUMEROVALI: Tayta_Numeroilla(d, kr); return TRUE;
        case KORJAUS_AIKAVALI: Tayta_Ajoilla(d, kr); return TRUE;
        case KORJAUS_KAIKKI:
          // An lParam of -1 applies LB_SETSEL to every row.
          SendDlgItemMessage(d, KORJAUS_LISTA, LB_SETSEL, TRUE, -1);
          if (kr.lahto) Hyvaksy_Kaytossa(d, true);
          return TRUE;
        case KORJAUS_POISTA_RIVI: Poista_Rivi(d, kr); return TRUE;
        case KORJAUS_HYVAKSY: Hyvaksy(d, kr); return TRUE;
        case KORJAUS_VALMIS: Valmis(d); return TRUE;
        case IDCANCEL: EndDialog(d, IDCANCEL); return TRUE;
        default: break;
      }
      if (kr.lahto) {
        // Relies on the start-time command numbers being consecutive; Lahtotoiminto ignores a
        // number in the range that it does not know.
        if (id >= KORJAUS_AIKAISTA && id <= KORJAUS_MUUTA_AIKA) {
          Lahtotoiminto(d, id);
          return TRUE;
        }
      } else if (id == KORJAUS_KESKIARVO) {
        Keskiarvo(d);
        return TRUE;
      } else if (id >= KORJAUS_AIKA_POIS && id <= KORJAUS_ENSIMMAISEKSI) {
        Maalitoiminto(d, id);
        return TRUE;
      }
      return FALSE;
    }
    case WM_CLOSE:
      EndDialog(d, IDCANCEL);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

// This procedure and the next add only the choice of state; its lahto flag decides the time field,
// the row type and the set of operations throughout the shared code.
INT_PTR DlgPelvoKorjaus(HWND d, UINT viesti, WPARAM wParam, LPARAM) {
  return Korjausdialogi(d, viesti, wParam, maalikorjaus);
}

INT_PTR DlgKammiKorjaus(HWND d, UINT viesti, WPARAM wParam, LPARAM) {
  return Korjausdialogi(d, viesti, wParam, lahtokorjaus);
}
