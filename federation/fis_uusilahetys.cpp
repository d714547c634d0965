/*
 * Runs the modal dialog that sends recorded start, split and finish times to FIS live once more.
 * Opening it loads the limits and split buttons for the class on the chosen side; a fetch then
 * walks the competitor records and fills the list box with rows whose item data holds kind and
 * record slot. The send commands turn rows back into events through Tee_Fis_Uusintatapahtuma and
 * pack them into one message, or into blocks with a timer between them. The open dialog's state is
 * in tila. Commands that refill, send or shorten the list first stop a delayed send.
 */
#include "federation/fis_uusilahetys.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "federation/fis_sanomat.h"
#include "federation/fis_yhteys.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/matkat.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tilarivi.h"
#include "racedata/viestijoukkueet.h"
#include "results/sarjan_parhaat.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikapisteet.h"
#include "timing/ajankeruu.h"

namespace {

constexpr std::int32_t SEKUNTI = 1000;

// The time-type boxes keep their state between openings.
struct Uusinnan_Valinnat {
  bool toteutuneet = false;
  bool kaikki_lahdot = false;
  bool valiajat = false;
  bool maalit = true;
  bool ei_dns = false;
};
Uusinnan_Valinnat valinnat;

// The dialog is modal: one open at a time.
struct Uusinnan_Tila {
  // 0 while no usable class is loaded; Hae then does nothing and Codex yields 0, which stops the
  // sends.
  int sarja = 0;
  int matkoja = 0;
  // One place more than there can be points, for the 0 that Alusta writes after the last distance.
  std::int32_t matkat[AJANKERUUN_PISTEITA + 1] = {};
  int seuraava = -1;  // next row of a delayed send; -1 none running
};
Uusinnan_Tila tila;

void Tila(HWND d, const char* teksti) { SetDlgItemText(d, FISU_TILA, teksti); }
void Tila(HWND d, const char* muoto, int luku) {
  char t[96];
  std::snprintf(t, sizeof t, muoto, luku);
  Tila(d, t);
}

bool Ruksattu(HWND d, int id) { return IsDlgButtonChecked(d, id) == BST_CHECKED; }
void Ruksaa(HWND d, int id, bool paalla) { CheckDlgButton(d, id, paalla ? BST_CHECKED : BST_UNCHECKED); }

LRESULT Listalle(HWND d, UINT viesti, WPARAM w = 0, LPARAM l = 0) {
  return SendDlgItemMessage(d, FISU_LISTA, viesti, w, l);
}
int Riveja(HWND d) { return static_cast<int>(Listalle(d, LB_GETCOUNT)); }

std::vector<int> Valitut(HWND d) {
  const LRESULT n = Listalle(d, LB_GETSELCOUNT);
  if (n <= 0) return {};
  std::vector<int> valitut(static_cast<std::size_t>(n));
  const LRESULT saatu = Listalle(d, LB_GETSELITEMS, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(valitut.data()));
  valitut.resize(saatu > 0 ? static_cast<std::size_t>(saatu) : 0);
  return valitut;
}

void Valitse(HWND d, int rivi, bool valittu) {
  Listalle(d, LB_SETSEL, valittu ? TRUE : FALSE, static_cast<LPARAM>(rivi));
}

// Both parts belong together: the timer must not fire for a run that was given up, and seuraava is
// a row number that loses its meaning once rows are removed or fetched anew.
void Pysayta_Viive(HWND d) {
  KillTimer(d, FISU_VIIVEAJASTIN);
  tila.seuraava = -1;
}

// Clears tila.sarja at the start and sets it only after the codex and class checks, so an early
// return leaves a dialog that can neither fetch nor send.
void Alusta(HWND d, LPARAM puoli) {
  Pysayta_Viive(d);
  tila.sarja = 0;
  Ruksaa(d, FISU_TOTEUTUNEET, valinnat.toteutuneet);
  Ruksaa(d, FISU_KAIKKI_LAHDOT, valinnat.kaikki_lahdot);
  Ruksaa(d, FISU_VALIAJAT, valinnat.valiajat);
  Ruksaa(d, FISU_MAALIT, valinnat.maalit);
  Ruksaa(d, FISU_EI_DNS, valinnat.ei_dns);
  const bool oikea = puoli != 0;
  const int codex = oikea ? fis_live.codex_oikea : fis_live.codex_vasen;
  const int sarja = oikea ? fis_live.sarja_oikea : fis_live.sarja_vasen;
  tila.matkoja = 0;
  if (codex < 1 || sarja < 1 || !Sarja_Kelpaa(sarja)) {
    Luo_Matkapainikkeet(d, FISU_PISTEET, 8, AJANKERUUN_PISTEITA, nullptr, 0, 0);
    Tila(d, "No codex or no class");
    return;
  }
  if (HWND omistaja = GetParent(d)) Sijoita_Alle(d, omistaja);
  tila.sarja = sarja;
  Sarja& s = sarjat[sarja];
  // A relay's points are those of its legs, as its race definition declares them.
  if (Sarja_On_Viestin_Sarja(s) && s.IntermedTable == nullptr) Kokoa_Viestin_Valiaikapisteet(sarja, 1);
  SetDlgItemInt(d, FISU_EKA_NUMERO, s.FirstBib, FALSE);
  SetDlgItemInt(d, FISU_VIIM_NUMERO, static_cast<UINT>(std::max(0, Anna_Suurin_Numero(sarja))), FALSE);
  SetDlgItemInt(d, FISU_VIIVE, 2, FALSE);
  const std::int32_t alku = s.Firststart;
  SetDlgItemText(d, FISU_EKA_AIKA, Aika_Tekstiksi_Taysi(alku, '=').c_str());
  // The last time offered is the first start plus one interval per athlete plus two hours, summed
  // in 64 bits so that a large field cannot overflow before Rajaa_Aikaan. With a first start of
  // 10:00:00 (36000000), an interval of 30 and 60 athletes: 36000000 + 30 * 60 * 1000 + 7200000 =
  // 45000000, or 12:30:00.
  const long long loppu = static_cast<long long>(alku) +
                          static_cast<long long>(s.Interval) * s.Athletes * SEKUNTI + 7200000LL;
  SetDlgItemText(d, FISU_VIIM_AIKA, Aika_Tekstiksi_Taysi(Rajaa_Aikaan(loppu), '=').c_str());
  int n = Yhdista_Numeroidut_Valiaikapisteet(sarja, tila.matkat, 0);
  n = std::clamp(n, 0, AJANKERUUN_PISTEITA);
  tila.matkat[n] = 0;
  tila.matkoja = std::max(0, Luo_Matkapainikkeet(d, FISU_PISTEET, 7, AJANKERUUN_PISTEITA, tila.matkat, 0, 0));
  char teksti[96] = {};
  Sarjan_Listateksti(sarja, teksti);
  Tila(d, teksti);
}

// The pressed distances as flags by the class's own split-point index (a
// relay's points from 1, as its row maker counts them).
void Halutut_Pisteet(HWND d, bool* pisteet, bool viesti) {
  std::fill(pisteet, pisteet + AJANKERUUN_PISTEITA + 1, false);
  const Sarja& s = sarjat[tila.sarja];
  if (s.IntermedTable == nullptr) return;
  for (int j = 0; j < s.Intermedpoints && j < AJANKERUUN_PISTEITA; ++j) {
    if (s.IntermedTable[j].Numero == 0) continue;
    // Buttons and split points are matched by distance, not by position. A pressed 5000 that
    // equals the distance at j = 2 sets flag 2, in a relay flag 3; two points at one distance are
    // both set.
    for (int i = 0; i < tila.matkoja; ++i)
      if (tila.matkat[i] == s.IntermedTable[j].Matka && Ruksattu(d, FISU_PISTEET + i)) pisteet[viesti ? j + 1 : j] = true;
  }
}

// Both limits are included, and 0 counts as no time whatever the limits. The comparison is made in
// 64 bits because mixing unsigned and signed 32-bit values would turn a negative limit into a huge
// one.
bool Valissa(std::uint32_t aika, std::int32_t alku, std::int32_t loppu) {
  return aika > 0 && static_cast<long long>(aika) >= alku && static_cast<long long>(aika) <= loppu;
}

// Ties the kind and record slot to the row as item data, which Tee_Fis_Uusintatapahtuma later
// decodes. False means the list box refused the text, and Hae then stops.
bool Lisaa_Rivi(HWND d, int karsina, int laji) {
  char teksti[AJANKERUURIVI];
  Tee_Ajankeruun_Rivi(teksti, karsina, laji == AJANKERUU_LAHTO ? 0 : 1,
                      laji == AJANKERUU_LAHTO ? Lahto_Portti : Maali_Portti[0]);
  const LRESULT i = Listalle(d, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(teksti));
  if (i < 0) return false;
  Listalle(d, LB_SETITEMDATA, static_cast<WPARAM>(i), Ajankeruun_Data(laji, karsina));
  return true;
}

void Hae(HWND d) {
  if (tila.sarja < 1) return;
  Pysayta_Viive(d);
  const int eka = static_cast<int>(GetDlgItemInt(d, FISU_EKA_NUMERO, nullptr, TRUE));
  const int viim = static_cast<int>(GetDlgItemInt(d, FISU_VIIM_NUMERO, nullptr, TRUE));
  if (eka > viim) {
    Tila(d, "Yritä uudestaan");
    MessageBox(d, "Pienempi numero ylös", "Numerot väärin päin", MB_OK);
    return;
  }
  char teksti[40] = {};
  GetDlgItemText(d, FISU_EKA_AIKA, teksti, sizeof teksti);
  const std::int32_t alku = Rajaa_Aikaan(static_cast<long long>(Lue_Sekunnit_Tekstista(teksti)) * SEKUNTI);
  GetDlgItemText(d, FISU_VIIM_AIKA, teksti, sizeof teksti);
  const std::int32_t loppu = Rajaa_Aikaan(static_cast<long long>(Lue_Sekunnit_Tekstista(teksti)) * SEKUNTI);
  if (!(alku < loppu)) {
    Tila(d, "Yritä uudestaan, TT:MM:SS, ei osia");
    MessageBox(d, "Pienempi aika ylös", "Ajat väärin päin", MB_OK);
    return;
  }
  // The boxes are stored and the old rows cleared only once both pairs of limits have passed, so a
  // mistyped limit leaves the list as it was.
  valinnat.toteutuneet = Ruksattu(d, FISU_TOTEUTUNEET);
  valinnat.kaikki_lahdot = Ruksattu(d, FISU_KAIKKI_LAHDOT);
  valinnat.valiajat = Ruksattu(d, FISU_VALIAJAT);
  valinnat.maalit = Ruksattu(d, FISU_MAALIT);
  valinnat.ei_dns = Ruksattu(d, FISU_EI_DNS);
  Listalle(d, LB_RESETCONTENT);

  const Sarja& s = sarjat[tila.sarja];
  const bool viesti = Sarja_On_Viestin_Sarja(s);
  bool pisteet[AJANKERUUN_PISTEITA + 1];
  Halutut_Pisteet(d, pisteet, viesti);
  // Goes through the record slots in order; a record may give a start row, then split rows, then a
  // finish row. When the list box takes no more, the scan ends and the rows so far remain.
  for (int karsina = 0; karsina < Kilpailijoita_Varattu(); ++karsina) {
    const Kilpailija* k = Kilpailija_Paikassa(karsina);
    if (k == nullptr || !Sarja_Kelpaa(k->ClassID)) continue;
    const Kilpailija* numerollinen = k;
    int joukkue = -1;
    if (viesti) {
      // A relay takes records from any class of the same group, and a class with group 0 gives no
      // rows.
      if (s.RelayGroup == 0 || sarjat[k->ClassID].RelayGroup != s.RelayGroup) continue;
      // The bib limits are tested on the team's record, found as leg 0, not on the member's own
      // Bib.
      joukkue = Hae_Osuuden_Juoksija(karsina, 0);
      numerollinen = Kilpailija_Paikassa(joukkue);
      if (numerollinen == nullptr) continue;
    } else {
      if (k->ClassID != tila.sarja) continue;
      if ((s.LiputC & SARJA_C_SKI_CLASSIC) == 0 && (k->Flags & TILA_FIS_TARKISTUS) == 0) continue;
    }
    if (numerollinen->Bib < eka || numerollinen->Bib > viim) continue;
    // A relay starts and finishes with its own record; its members give the splits.
    const bool oma = !viesti || karsina == joukkue;
    if (oma && (valinnat.kaikki_lahdot ||
                (valinnat.toteutuneet && (k->Flags & TILA_TODELLINEN_LAHTOAIKA) != 0))) {
      if (Valissa(k->Starttime, alku, loppu) && !Lisaa_Rivi(d, karsina, AJANKERUU_LAHTO)) break;
    }
    if (valinnat.valiajat) {
      // In a relay the team's own record adds no split rows; they come from the calls for its
      // members. A negative result ends the scan like a failed Lisaa_Rivi.
      const int tulos = viesti ? (karsina == joukkue ? 0
                                                     : Tee_Ajankeruun_Osuusrivit(d, FISU_LISTA, joukkue, alku, loppu,
                                                                                 pisteet, karsina))
                               : Tee_Ajankeruun_Valiaikarivit(d, FISU_LISTA, karsina, AT_VALIAIKA, alku, loppu,
                                                              pisteet);
      if (tulos < 0) break;
    }
    if (oma && valinnat.maalit && Valissa(k->Finishtime, alku, loppu) && !Lisaa_Rivi(d, karsina, AJANKERUU_MAALI))
      break;
  }
  const int n = Riveja(d);
  if (n <= FISU_KYSYMATTA)
    Tila(d, "Aikoja on %d kappaletta", n);
  else
    Tila(d, "Aikoja on %d kpl, lähetä pienemmissä erissä (<20)", n);
}

// One message being built: its head is made (and a sequence number spent)
// with the first event, so a message of no events never goes.
class Sanoma {
 public:
  explicit Sanoma(int codex) : sanoma_(codex) {}
  // Adds the event; false when it would take the message past its limit.
  bool Lisaa(const char* tapahtuma, int pituus) {
    // A row without an event counts as taken, so it is not mistaken for a full message.
    if (pituus < 1) return true;
    if (!sanoma_.Mahtuu(static_cast<std::size_t>(pituus))) return false;
    sanoma_.Lisaa(tapahtuma, static_cast<std::size_t>(pituus));
    return true;
  }
  // Sends the message, or without a link writes it to the offline file.
  // False when it could not go anywhere; a lost link is told by the send,
  // later messages go to the offline file.
  bool Laheta(HWND d) { return sanoma_.Tyhja() || sanoma_.Laheta(d, !fis_live.yhdistetty) >= 0; }

 private:
  Fis_Tapahtumasanoma sanoma_;
};

int Codex(HWND d) {
  const int codex = tila.sarja >= 1 ? sarjat[tila.sarja].Codex : 0;
  if (codex < 1) Tila(d, "Codex missing");
  return codex;
}

// Up to 20 rows go without a question, 21 or more ask first. The No button is the default, so a
// bare Enter declines.
bool Kysy_Kaikki(HWND d, int n) {
  if (n <= FISU_KYSYMATTA) return true;
  char t[64];
  std::snprintf(t, sizeof t, "Aikoja jäljellä %d kappaletta", n);
  return MessageBox(d, t, "Kaikki lähetetään yhdessä sanomassa?", MB_YESNO | MB_DEFBUTTON2) == IDYES;
}

// Adds the events of the rows in order while the message stays within its
// limit; each row taken is (de)selected. The rows taken.
int Kokoa(HWND d, const std::vector<int>& rivit, bool valitse, Sanoma* sanoma) {
  int otettu = 0;
  for (int rivi : rivit) {
    char tapahtuma[FIS_ELEMENTIN_KOKO];
    const int m = Tee_Fis_Uusintatapahtuma(d, tapahtuma, FISU_LISTA, rivi);
    // The first event that does not fit ends the collecting; its row keeps its selection and is
    // not counted. Later, shorter events are not tried, which keeps the rows taken an unbroken run
    // from the start.
    if (!sanoma->Lisaa(tapahtuma, m)) break;
    Valitse(d, rivi, valitse);
    ++otettu;
  }
  return otettu;
}

void Laheta_Kaikki(HWND d) {
  Pysayta_Viive(d);
  const int n = Riveja(d);
  const int codex = Codex(d);
  if (codex < 1 || n < 1 || !Kysy_Kaikki(d, n)) return;
  std::vector<int> rivit(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) rivit[static_cast<std::size_t>(i)] = i;
  Sanoma sanoma(codex);
  const int otettu = Kokoa(d, rivit, true, &sanoma);
  sanoma.Laheta(d);
  // A message cut short says so; a whole one shows in the selected rows.
  if (otettu < n) Tila(d, "Selected has sent");
}

// Works on a copy of the selection and deselects each row it takes. If the message fills up, the
// rows left over are still selected, so the same command again sends the next part: of 30 selected
// rows with 24 taken, 6 stay selected.
void Laheta_Valitut(HWND d) {
  Pysayta_Viive(d);
  const std::vector<int> valitut = Valitut(d);
  if (valitut.empty()) {
    Tila(d, "Valitse uudelleen lähetettävät ajat");
    return;
  }
  const int codex = Codex(d);
  if (codex < 1 || !Kysy_Kaikki(d, static_cast<int>(valitut.size()))) return;
  Sanoma sanoma(codex);
  const int otettu = Kokoa(d, valitut, false, &sanoma);
  sanoma.Laheta(d);
  if (otettu < static_cast<int>(valitut.size())) Tila(d, "Ei lähetetty, oli liian monta");
}

// Sends blocks from the next row on; after a block whose last row gave an
// event the timer waits before the next one.
void Jatka_Viiveella(HWND d) {
  KillTimer(d, FISU_VIIVEAJASTIN);
  const int codex = Codex(d);
  const int n = Riveja(d);
  while (codex >= 1 && tila.seuraava >= 0 && tila.seuraava < n) {
    Sanoma sanoma(codex);
    // Remembered so that a block that took no row, because its first event did not fit, ends the
    // run instead of looping for ever.
    const int alku = tila.seuraava;
    bool viimeinen_antoi = false;
    // With 25 rows that all give events and fit, and a delay of 2, rows 0 to 9 go at once and 15
    // are left; rows 10 to 19 follow after 2000 ms, rows 20 to 24 after another 2000 ms.
    for (int i = 0; i < FISU_LOHKO && tila.seuraava < n; ++i) {
      char tapahtuma[FIS_ELEMENTIN_KOKO];
      const int m = Tee_Fis_Uusintatapahtuma(d, tapahtuma, FISU_LISTA, tila.seuraava);
      if (!sanoma.Lisaa(tapahtuma, m)) break;
      Valitse(d, tila.seuraava, true);
      ++tila.seuraava;
      viimeinen_antoi = m > 0;
      // The row is already passed, so the next block begins after it, and with viimeinen_antoi
      // false that block follows without a pause.
      if (m < 1) break;  // a row without an event ends its block
    }
    InvalidateRect(GetDlgItem(d, FISU_LISTA), nullptr, TRUE);
    // A block with no events counts as sent, since Laheta returns true for an empty message; a
    // real failure ends the run.
    if (tila.seuraava == alku || !sanoma.Laheta(d)) break;
    if (tila.seuraava >= n) break;
    // Read before each pause, so the operator can change the delay during a run; 0 sends the
    // blocks one after another.
    const int viive = static_cast<int>(GetDlgItemInt(d, FISU_VIIVE, nullptr, FALSE));
    if (viimeinen_antoi && viive > 0) {
      Tila(d, "Aikoja jäljellä %d kappaletta", n - tila.seuraava);
      SetTimer(d, FISU_VIIVEAJASTIN, static_cast<UINT>(viive) * 1000u, nullptr);
      return;
    }
  }
  // The count left, shown at each pause, reaches 0.
  if (tila.seuraava >= n) Tila(d, "Aikoja jäljellä %d kappaletta", 0);
  tila.seuraava = -1;
}

void Laheta_Viiveella(HWND d) {
  Pysayta_Viive(d);
  if (Riveja(d) < 1) {
    Tila(d, "Valitse uudelleen lähetettävät ajat");
    return;
  }
  // Row -1 means all rows. Starting with nothing selected lets the selection show how far the run
  // has come.
  Listalle(d, LB_SETSEL, FALSE, -1);
  tila.seuraava = 0;
  Jatka_Viiveella(d);
}

void Poista_Valitut(HWND d) {
  Pysayta_Viive(d);
  std::vector<int> valitut = Valitut(d);
  if (valitut.empty()) {
    Tila(d, "Valitse poistettavat ajat");
    return;
  }
  // Deleted from the last row upwards, since a deletion shifts the rows after it: removing row 2
  // first would turn row 5 into row 4.
  std::sort(valitut.rbegin(), valitut.rend());
  for (int i : valitut) Listalle(d, LB_DELETESTRING, static_cast<WPARAM>(i));
  Tila(d, "Aikoja jäljellä %d kappaletta", Riveja(d));
}

void Nayta_Valittu(HWND d) {
  const LRESULT i = Listalle(d, LB_GETCARETINDEX);
  if (i < 0 || i >= Riveja(d)) {
    Tila(d, "Ongelma valinnassa");
    return;
  }
  char tapahtuma[FIS_ELEMENTIN_KOKO];
  Tee_Fis_Uusintatapahtuma(d, tapahtuma, FISU_LISTA, static_cast<int>(i));
  Tila(d, tapahtuma);
}

}  // namespace

// Reads a row in two parts: the item data names the kind and the record, the text holds the clock
// time. Start events use the record alone; splits and finishes must also show a time after the
// start. The buffer is emptied first, so the early returns leave a valid empty string.
int Tee_Fis_Uusintatapahtuma(HWND dialogi, char* puskuri, int lista, int rivi) {
  puskuri[0] = '\0';
  const LRESULT pituus = SendDlgItemMessage(dialogi, lista, LB_GETTEXTLEN, static_cast<WPARAM>(rivi), 0);
  if (pituus < 0) return 0;
  std::string teksti(static_cast<std::size_t>(pituus) + 1, '\0');
  SendDlgItemMessage(dialogi, lista, LB_GETTEXT, static_cast<WPARAM>(rivi), reinterpret_cast<LPARAM>(teksti.data()));
  const LPARAM arvo = SendDlgItemMessage(dialogi, lista, LB_GETITEMDATA, static_cast<WPARAM>(rivi), 0);
  const int piste = Ajankeruun_Laji(arvo);
  int karsina = Ajankeruun_Karsina(arvo);
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || !Sarja_Kelpaa(k->ClassID)) return 0;
  if (piste == AJANKERUU_LAHTO) return Tee_Fis_Lahto(karsina, puskuri);
  if (piste != AJANKERUU_MAALI && (piste < 1 || piste > AJANKERUUN_PISTEITA)) return 0;
  // A relay member's split is the team's: its bib, its start, its points.
  if (piste != AJANKERUU_MAALI && k->Legno != 0) {
    karsina = Hae_Osuuden_Juoksija(karsina, 0);
    k = Kilpailija_Paikassa(karsina);
    if (k == nullptr || !Sarja_Kelpaa(k->ClassID)) return 0;
  }
  // With 10:32:15 in the row and a start at 10:05:00 the elapsed time is 27:15, or 1635000. For a
  // relay split the start is the team's, as k was replaced above. A time at or before the start
  // gives no event.
  const std::int32_t kulunut = Lue_Aika_Tekstista(teksti.c_str(), Tarkkuus) - static_cast<std::int32_t>(k->Starttime);
  if (kulunut < 1) return 0;
  if (piste == AJANKERUU_MAALI) {
    std::int16_t kuka = -1;
    return Tee_Fis_Maalitapahtuma(karsina, puskuri, Sarjan_Paras_Aika(k->ClassID, &kuka));
  }
  // The intermediate is named by its number byte, as the race definition names it.
  const Sarja& s = sarjat[k->ClassID];
  // Points count from 1 and the table from 0, so point 1 reads entry 0 and a point past
  // Intermedpoints has no entry.
  if (s.IntermedTable == nullptr || piste > s.Intermedpoints) return 0;
  const int numero = s.IntermedTable[piste - 1].Numero;
  if (numero == 0) return 0;
  return Tee_Fis_Valiaikatapahtuma(karsina, numero, kulunut, 0, puskuri, 0);
}

INT_PTR DlgFisUusilahetys(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      Alusta(dialogi, lParam);
      return TRUE;
    case WM_TIMER:
      if (wParam == FISU_VIIVEAJASTIN) Jatka_Viiveella(dialogi);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case FISU_HAE: Hae(dialogi); return TRUE;
        case FISU_LAHETA: Laheta_Kaikki(dialogi); return TRUE;
        case FISU_VALITUT: Laheta_Valitut(dialogi); return TRUE;
        case FISU_VIIVEELLA: Laheta_Viiveella(dialogi); return TRUE;
        case FISU_POISTA: Poista_Valitut(dialogi); return TRUE;
        case FISU_VALITSE_KAIKKI: Listalle(dialogi, LB_SETSEL, TRUE, -1); return TRUE;
        case FISU_POISTA_VALINNAT: Listalle(dialogi, LB_SETSEL, FALSE, -1); return TRUE;
        case FISU_LISTA:
          if (HIWORD(wParam) == LBN_SELCHANGE) Nayta_Valittu(dialogi);
          return TRUE;
        case FISU_TAKAISIN:
        case IDCANCEL:
          Pysayta_Viive(dialogi);
          tila.sarja = 0;
          EndDialog(dialogi, 1);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}
