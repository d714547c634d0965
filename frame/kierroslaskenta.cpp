/*
 * Runs the lap-count windows, in which ticked classes are fetched into a list, laps are recorded
 * for the current competitor and the times are shown by lap. DlgKierrokset passes messages to the
 * handlers; a window's state is a Kierrosikkuna that Avaa hangs on DWLP_USER and Vapauta deletes,
 * and the handlers reach it through Tila. List rows carry a competitor index, from which
 * Kierrosarvo computes the lap cells for both display and sorting. Changes end in Paivita, which
 * rebuilds the list and sizes the dialog. Column widths, the time mode, the stay-put choice and
 * the hot keys are shared by all the windows.
 */
#include "frame/kierroslaskenta.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "classes/kommentit.h"
#include "competitors/kilpailijarivit.h"
#include "competitors/urheilijakortti.h"
#include "platform/dialog.h"
#include "platform/listview.h"
#include "platform/prompt.h"
#include "platform/updown.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/lajiasetukset.h"
#include "racedata/matkat.h"
#include "racedata/sarja.h"
#include "racedata/sarjasuodatin.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tapahtumalajit.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietokentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tulostus.h"
#include "racedata/vertailut.h"
#include "racedata/yhteiset.h"
#include "results/sivuotsikot.h"
#include "results/tulosrivit.h"
#include "splits/kierrosrivit.h"
#include "splits/valiaikahaut.h"
#include "splits/valiaikapisteet.h"
#include "timing/ajan_kasittely.h"
#include "timing/kisakello.h"

namespace {

// Kept while the program runs, for every window.
int numeroleveys = 40;
int nimileveys = 120;
// One width serves all lap columns. It is read back from column 2, and Avaa raises it when the
// template leaves more room.
int kierrosleveys = 80;
// True keeps the current competitor after a recorded lap; false moves on to the next row. The
// check box is read at each successful recording.
bool ala_siirry = true;
int viimeisin_tila = KL_VALIAIKA;

constexpr int LUOKKASUODATIN = 108;
constexpr int RUUTUJA_RIVILLA = 3;
constexpr int RUUTUJA_ENINTAAN = 54;
constexpr int TULOSRIVIN_LAJI = 25;
constexpr int JARJESTYS_NUMERO = 26;

// Each window's own: two windows on different classes keep their lists.
struct Kierrosikkuna {
  // Competitor indexes as Hae_Sarjalaiset left them. The row order on screen comes from the list's
  // own sort, but the first entry here decides whose class gives the lap headings.
  std::vector<std::int16_t> kilpailijat;
  HWND lista = nullptr;
  // List column c shows lap ensimmainen + c - 2: with 3 here, column 2 shows lap 3 and column 4
  // shows lap 5.
  int ensimmainen = 1;  // lap in the first lap column
  int sarake = 0;       // sort column
  int suunta = 1;       // 1 ascending, -1 descending
  // The control id of the chosen radio button doubles as the mode. It must fit in 16 bits, because
  // Lajittele packs it under the column number.
  int tila = KL_VALIAIKA;
  // A competitor index, not a row, so it survives sorting; -1 means nobody.
  int nykyinen = -1;    // current competitor
  // SetDlgItemText sends EN_CHANGE before it returns, so the flag needs to be up just for the
  // length of that call.
  bool asettaa = false;            // the window writes its fields: not the operator's edits
  bool muokattu[3] = {};           // fastest, slowest, laps typed since shown
  // A lap's question is open: F6 still comes (hot keys act in a modal box
  // too) and must not record another lap meanwhile.
  bool kirjaamassa = false;
  // The client size last given to the dialog: set again only when it
  // changes, so that the resize and the refresh it asks do not chase each
  // other where the dialog does not take the size exactly.
  int leveys = -1, korkeus = -1;
};

// F6, Up and Down act in one window at a time: the one last made active,
// else the one opened last. Held by the first window opened, a press made
// while looking at another window would record a lap for the first window's
// competitor, and once the first closed, F6 would do nothing at all.
std::vector<HWND> avoimet;  // open windows, the latest last
// Null when no window holds the keys; otherwise the window that F6, Up and Down are registered to.
HWND nappainten_haltija = nullptr;

// Up and Down stay the keys of other windows' lists and fields: they move
// the competitor only while a lap-count window or the main window is in use.
bool Nuolet_Kayvat(HWND ikkuna) {
  return ikkuna != nullptr && (ikkuna == paaikkuna || std::find(avoimet.begin(), avoimet.end(), ikkuna) != avoimet.end());
}

// Moves the three keys to d. The old holder must let go first, since RegisterHotKey fails for a
// key that another window still has registered.
void Ota_Nappaimet(HWND d) {
  if (nappainten_haltija == d) return;
  if (nappainten_haltija != nullptr) {
    UnregisterHotKey(nappainten_haltija, KL_F6);
    UnregisterHotKey(nappainten_haltija, KL_YLOS);
    UnregisterHotKey(nappainten_haltija, KL_ALAS);
  }
  // F6 gets no limit, so it works whichever window is in front; the two arrows are limited just
  // below.
  RegisterHotKey(d, KL_F6, 0, VK_F6);
  RegisterHotKey(d, KL_YLOS, 0, VK_UP);
  RegisterHotKey(d, KL_ALAS, 0, VK_DOWN);
  LimitHotKey(d, KL_YLOS, Nuolet_Kayvat);
  LimitHotKey(d, KL_ALAS, Nuolet_Kayvat);
  nappainten_haltija = d;
}

// Runs twice on an ordinary close, from Sulje and again from WM_DESTROY; the second run finds
// nothing left to remove.
void Luovu_Nappaimista(HWND d) {
  UnregisterHotKey(d, KL_F6);
  UnregisterHotKey(d, KL_YLOS);
  UnregisterHotKey(d, KL_ALAS);
  // Taken off the list before an heir is picked, or the keys could go back to the window that is
  // closing.
  avoimet.erase(std::remove(avoimet.begin(), avoimet.end(), d), avoimet.end());
  if (nappainten_haltija != d) return;
  nappainten_haltija = nullptr;
  if (!avoimet.empty()) Ota_Nappaimet(avoimet.back());
}

// The window whose rows are being sorted (the sort runs within one call).
const Kierrosikkuna* lajiteltava = nullptr;

// Null before Avaa has stored the state and after Vapauta has cleared it. Messages arrive at both
// times, so handlers check for it.
Kierrosikkuna* Tila(HWND d) { return reinterpret_cast<Kierrosikkuna*>(GetWindowLongPtr(d, DWLP_USER)); }

// Used for the window's width and for paging through laps. The setting is held to 2..8, so 12
// counts as 8.
int Kierrossarakkeita() { return std::clamp(kierrosasetukset.Nayttomaara, 2, 8); }

// Index into muokattu: 0 fastest, 1 slowest, and 2 for any other id, which here is the laps field.
int Kentan_Indeksi(int id) { return id == KL_NOPEIN ? 0 : (id == KL_HITAIN ? 1 : 2); }

// The laps of a class, times its stations in a Hyrox class.
int Sarjan_Kierrokset(int sarja) { return Sarja_Kelpaa(sarja) ? Kierroksia_Kaikkiaan(sarjat[sarja]) : 0; }

int Asemia(int sarja) {
  if (!Sarja_Kelpaa(sarja) || sarjat[sarja].Sporttype_Family != LAJI_HYROX) return 0;
  return sarjat[sarja].HyroxPhase;
}

// Class 0 stands for no competitor or no valid class; callers take a value above 0 as proof that
// the competitor exists.
int Kilpailijan_Sarja(int kilpailija) {
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  return k != nullptr && Sarja_Kelpaa(k->ClassID) ? k->ClassID : 0;
}

// ---- Cells ---------------------------------------------------------------------------

// The passing at lap j (the start for lap 0).
long long Ohitus(int kilpailija, const Kilpailija& k, int j, int kierroksia) {
  if (j < 1) return k.Starttime;
  return Kierroksen_Ohitusaika_Kierroksin(kilpailija, j, kierroksia);
}

// A lap cell's number; false for an empty cell.
bool Kierrosarvo(int kilpailija, int sarake, int tila, int ensimmainen, std::int32_t* arvo) {
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  if (k == nullptr || !Sarja_Kelpaa(k->ClassID)) return false;
  // The first two columns are number and name, hence the 2: first lap 4 and column 3 give lap 5.
  const int kierros = ensimmainen + sarake - 2;
  const int kierroksia = Sarjan_Kierrokset(k->ClassID);
  if (kierros < 1) return false;
  long long v = 0;
  // The last lap ends at the finish, so its time is the finish time and not a lap passing. Earlier
  // laps count up to Rounds; past that v stays 0 and the cell is empty.
  if (kierros >= kierroksia) v = k->Finishtime;
  else if (kierros <= k->Rounds) v = Kierroksen_Ohitusaika_Kierroksin(kilpailija, kierros, kierroksia);
  if (v < 1) return false;
  const long long s = k->Starttime;
  long long tulos = v;
  // Example: start 10:00:00 and passings at 10:05:00, 10:11:00 and 10:16:30. For lap 3
  // KL_ETAPPIAIKA gives 5:30, KL_OHITUSHETKI gives 10:16:30, KL_ERO_EDELLISEEN gives 5:30 - 6:00 =
  // -0:30, and the default gives 16:30 from the start.
  switch (tila) {
    case KL_ETAPPIAIKA: tulos = v - Ohitus(kilpailija, *k, kierros - 1, kierroksia); break;
    case KL_OHITUSHETKI: tulos = v; break;
    case KL_ERO_EDELLISEEN:
      // Lap 1 has no lap before it, so its own time is shown. Lap 2 works below because Ohitus
      // returns the start for lap 0.
      if (kierros == 1) {
        tulos = v - s;
      } else {
        const long long p1 = Ohitus(kilpailija, *k, kierros - 1, kierroksia);
        const long long p2 = Ohitus(kilpailija, *k, kierros - 2, kierroksia);
        tulos = (v - p1) - (p1 - p2);
      }
      break;
    default: tulos = v - s; break;
  }
  *arvo = Rajaa_Aikaan(tulos);
  return true;
}

// ---- Rows ----------------------------------------------------------------------------

int Riveja(HWND lista) { return static_cast<int>(SendMessage(lista, LVM_GETITEMCOUNT, 0, 0)); }

// Reads the competitor index stored in the row's lParam; -1 for a row that does not exist, so
// callers may pass a row that was not found.
int Rivin_Kilpailija(HWND lista, int rivi) {
  LVITEM r{};
  r.mask = LVIF_PARAM;
  r.iItem = rivi;
  if (rivi < 0 || !SendMessage(lista, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&r))) return -1;
  return static_cast<int>(r.lParam);
}

// Searches row by row, since any sort changes the places. The guard keeps -1, nobody, from
// matching anything.
int Kilpailijan_Rivi(HWND lista, int kilpailija) {
  if (kilpailija < 0) return -1;
  const int n = Riveja(lista);
  for (int rivi = 0; rivi < n; ++rivi)
    if (Rivin_Kilpailija(lista, rivi) == kilpailija) return rivi;
  return -1;
}

// The row is drawn again in the colour; rows drawn later get the background.
void Maalaa(HWND lista, int rivi, COLORREF vari) {
  if (rivi < 0) return;
  // On input the left field tells LVM_GETITEMRECT which rectangle is wanted; the reply overwrites
  // it.
  RECT alue{LVIR_BOUNDS, 0, 0, 0};
  if (!SendMessage(lista, LVM_GETITEMRECT, static_cast<WPARAM>(rivi), reinterpret_cast<LPARAM>(&alue))) return;
  SendMessage(lista, LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(vari));
  InvalidateRect(lista, &alue, FALSE);
  // Drawn now, while the colour is set: a later paint would take the background.
  UpdateWindow(lista);
  SendMessage(lista, LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(taustavari));
}

void Korosta_Nykyinen(const Kierrosikkuna& t) {
  const int rivi = Kilpailijan_Rivi(t.lista, t.nykyinen);
  if (rivi < 0) return;
  // Scrolled into view before painting, because Maalaa asks for the row's rectangle where it
  // stands at that moment.
  SendMessage(t.lista, LVM_ENSUREVISIBLE, static_cast<WPARAM>(rivi), FALSE);
  Maalaa(t.lista, rivi, palkin_vari);
}

// The comparison gets a single parameter, so the column goes in its high word and the mode in its
// low word. The first lap and the direction reach it through lajiteltava, which is set just for
// this call.
void Lajittele(const Kierrosikkuna& t) {
  lajiteltava = &t;
  SendMessage(t.lista, LVM_SORTITEMS, static_cast<WPARAM>((t.sarake << 16) | t.tila),
              reinterpret_cast<LPARAM>(Vertaa_Kierrosrivit));
  lajiteltava = nullptr;
}

void Sovita_Kierrossarakkeet(HWND lista, int tapa) {
  // Stops when the message fails, that is, past the last column. Number and name, columns 0 and 1,
  // keep the widths the operator gave them.
  for (int c = 2; SendMessage(lista, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(c), tapa); ++c) {
  }
}

// ---- Fields --------------------------------------------------------------------------

void Aseta_Teksti(HWND d, Kierrosikkuna& t, int id, const char* teksti) {
  t.asettaa = true;
  SetDlgItemText(d, id, teksti);
  t.asettaa = false;
}

void Aseta_Luku(HWND d, Kierrosikkuna& t, int id, int luku) {
  char teksti[16];
  std::snprintf(teksti, sizeof teksti, "%d", luku);
  Aseta_Teksti(d, t, id, teksti);
}

// The class's laps and its lap-time limits at whole seconds.
void Nayta_Sarjan_Kentat(HWND d, Kierrosikkuna& t, int sarja) {
  if (!Sarja_Kelpaa(sarja)) return;
  const Sarja& s = sarjat[sarja];
  Aseta_Luku(d, t, KL_KIERROKSIA, Sarjan_Kierrokset(sarja));
  char aika[20];
  Aika_Tekstiksi(aika, static_cast<std::int32_t>(s.FastestLap), '=');
  Aseta_Teksti(d, t, KL_NOPEIN, aika);
  Aika_Tekstiksi(aika, static_cast<std::int32_t>(s.SlowestLap), '=');
  Aseta_Teksti(d, t, KL_HITAIN, aika);
  // What is now in the fields comes from the class, so marks of earlier typing must go, or leaving
  // a field would store shown text as if it had been typed.
  std::fill(std::begin(t.muokattu), std::end(t.muokattu), false);
}

void Viesti(HWND d, const char* teksti) { SetDlgItemText(d, KL_VIESTI, teksti); }

std::string Kentta(HWND d, int id) {
  char teksti[64] = "";
  GetDlgItemText(d, id, teksti, sizeof teksti);
  return teksti;
}

bool Tyhja(const std::string& teksti) { return teksti.find_first_not_of(" \t") == std::string::npos; }

// Leaving a limit field. Only what the operator typed changes the class, and
// the laps and limits become 0 only for a typed 0, never for a field left
// empty.
void Rajat_Muuttuivat(HWND d, Kierrosikkuna& t, int kentta) {
  // The class changed is that of the current competitor. With nobody current nothing is stored and
  // the marks stay up.
  const int sarja = Kilpailijan_Sarja(t.nykyinen);
  if (t.nykyinen < 0 || sarja < 1) return;
  Sarja& s = sarjat[sarja];
  bool kierrokset = false;
  bool rajat = false;
  if (t.muokattu[2]) {
    const std::string teksti = Kentta(d, KL_KIERROKSIA);
    if (!Tyhja(teksti)) {
      const int kierroksia = std::atoi(teksti.c_str());
      if (kierroksia > 0) {
        const int asemia = Asemia(sarja);
        // The field shows laps times stations, while the class keeps laps: with 8 stations a typed
        // 16 is stored as 2. The cap keeps the value within the 16-bit field.
        s.TotalLaps = static_cast<std::uint16_t>(std::min(asemia > 0 ? kierroksia / asemia : kierroksia, 65535));
      } else {
        // Without laps the limits go as well. The block below can still set the limit whose field
        // is being left, if that was typed too.
        s.TotalLaps = 0;
        s.FastestLap = 0;
        s.SlowestLap = 0;
        rajat = true;
      }
      kierrokset = true;
    }
    t.muokattu[2] = false;
  }
  const int i = Kentan_Indeksi(kentta);
  // The field shows whole seconds, so storing one nobody typed in would cut the fraction off a
  // limit such as 65500 ms.
  if (t.muokattu[i]) {
    const std::string teksti = Kentta(d, kentta);
    if (!Tyhja(teksti)) {
      // Held to the longest time kept: past it the milliseconds would wrap
      // round to a limit of a few seconds and refuse every lap.
      const std::int32_t ms = Rajaa_Aikaan(std::max<long long>(0, 1000LL * Lue_Sekunnit_Tekstista(teksti.c_str())));
      (kentta == KL_NOPEIN ? s.FastestLap : s.SlowestLap) = static_cast<std::uint32_t>(ms);
      rajat = true;
    }
    t.muokattu[i] = false;
  }
  // A changed lap count is reported as a class field change; a change of limits alone just raises
  // the change counter.
  if (kierrokset) Sarjan_Kentta_Muuttui(sarja, SARJAKENTTA_TOTALLAPS);
  else if (rajat) ++muutoslaskuri;
}

// ---- Refresh -------------------------------------------------------------------------

void Ota_Leveys(HWND lista, int sarake, int* leveys) {
  const auto w = static_cast<int>(SendMessage(lista, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(sarake), 0));
  // A missing column reports width 0, as column 2 does before the first fetch. Such values, and
  // those of 300 or more, leave the shared width as it was.
  if (w >= 1 && w <= 299) *leveys = w;
}

void Ota_Leveydet(HWND lista) {
  Ota_Leveys(lista, 0, &numeroleveys);
  Ota_Leveys(lista, 1, &nimileveys);
  Ota_Leveys(lista, 2, &kierrosleveys);
}

// Each lap column is reckoned 4 pixels wider than its set width: with the starting widths and 4
// lap columns, 84 * 4 + 40 + 120 = 496.
int Listan_Leveys() { return (kierrosleveys + 4) * Kierrossarakkeita() + numeroleveys + nimileveys; }

RECT Paikka(HWND d, HWND ikkuna) {
  RECT r{};
  GetWindowRect(ikkuna, &r);
  POINT a{r.left, r.top}, b{r.right, r.bottom};
  ScreenToClient(d, &a);
  ScreenToClient(d, &b);
  return RECT{a.x, a.y, b.x, b.y};
}

// The dialog's client area to the width and height, its place kept.
void Aseta_Dialogin_Koko(HWND d, Kierrosikkuna& t, int leveys, int korkeus) {
  if (t.leveys == leveys && t.korkeus == korkeus) return;
  // Noted before SetWindowPos, which sends WM_SIZE during the call, and also when the client area
  // already has the right size.
  t.leveys = leveys;
  t.korkeus = korkeus;
  RECT ulko{}, sisa{};
  GetWindowRect(d, &ulko);
  GetClientRect(d, &sisa);
  if (sisa.right == leveys && sisa.bottom == korkeus) return;
  // SetWindowPos takes the outer size, so the frame is added: 616 outside and 600 inside make 16,
  // and a client width of 700 asks for 716.
  const int kehys_x = (ulko.right - ulko.left) - sisa.right;
  const int kehys_y = (ulko.bottom - ulko.top) - sisa.bottom;
  SetWindowPos(d, nullptr, 0, 0, leveys + kehys_x, korkeus + kehys_y, SWP_NOMOVE | SWP_NOZORDER);
}

// The lap time is the fallback, used both when its own button is checked and when none is.
int Naytettava_Tila(HWND d) {
  for (int id : {KL_ERO_EDELLISEEN, KL_VALIAIKA, KL_OHITUSHETKI})
    if (IsDlgButtonChecked(d, id) == BST_CHECKED) return id;
  return KL_ETAPPIAIKA;
}

bool Lisaa_Sarake(HWND lista, int sarake, const char* otsikko, int leveys) {
  LVCOLUMN c{};
  c.mask = LVCF_TEXT | LVCF_WIDTH;
  c.pszText = const_cast<char*>(otsikko);
  c.cx = leveys;
  // LVM_INSERTCOLUMN returns the new column's index, so 0 is a success and -1 a failure.
  return SendMessage(lista, LVM_INSERTCOLUMN, static_cast<WPARAM>(sarake), reinterpret_cast<LPARAM>(&c)) >= 0;
}

// Needs at least one fetched competitor, as it looks at the first one; Paivita checks that before
// calling.
void Rakenna_Rivit(Kierrosikkuna& t) {
  HWND lista = t.lista;
  SendMessage(lista, LVM_DELETEALLITEMS, 0, 0);
  SendMessage(lista, LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(taustavari));
  // Deleting column 2 moves the later ones down, so the same index is deleted until the message
  // fails.
  while (SendMessage(lista, LVM_DELETECOLUMN, 2, 0)) {
  }
  // The headings follow the first competitor's class. Rows of other ticked classes stand under the
  // same headings, though their cells use their own lap counts.
  const int sarja = Kilpailijan_Sarja(t.kilpailijat.front());
  const int asemia = Asemia(sarja);
  // Sarjan_Kierrospisteet is given bare pointers and no length, so all three arrays must have room
  // for the points of the whole class.
  const auto koko = static_cast<std::size_t>(Sarjan_Kierrokset(sarja)) + 3;
  std::vector<std::int32_t> matkat(koko);
  std::vector<unsigned char> lajit(koko), numerot(koko);
  const int pisteita = sarja > 0 ? Sarjan_Kierrospisteet(sarja, asemia, matkat.data(), lajit.data(), numerot.data()) : 0;
  int sarake = 2;
  int seuraava = t.ensimmainen;
  // With 6 points and first lap 2, laps 2, 3 and 4 get distance headings in columns 2 to 4 and
  // column 5 becomes "5:Maali". This numbering must agree with the one in Kierrosarvo.
  for (int k = t.ensimmainen; k <= pisteita - 2; ++k) {
    char otsikko[16] = "";
    Sarjan_Matka_Tekstiksi(otsikko, matkat[static_cast<std::size_t>(k)], 12, sarja, 0);
    Lisaa_Sarake(lista, sarake++, otsikko, kierrosleveys);
    seuraava = k + 1;
  }
  char maali[24];
  std::snprintf(maali, sizeof maali, "%d:Maali", seuraava);
  Lisaa_Sarake(lista, sarake, maali, kierrosleveys);
  Sovita_Kierrossarakkeet(lista, LVSCW_AUTOSIZE_USEHEADER);
  int rivi = 0;
  for (std::int16_t kilpailija : t.kilpailijat) {
    char numero[16];
    Numero_ja_Tilakirjain(kilpailija, numero, 0);
    LVITEM r{};
    r.mask = LVIF_TEXT | LVIF_PARAM;
    r.iItem = rivi++;
    r.pszText = numero;
    // The index is what ties the row to its competitor in sorting, painting and cell texts.
    r.lParam = kilpailija;
    SendMessage(lista, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&r));
  }
  Lajittele(t);
  // Fitted a second time because the first fitting was done while the list had no rows.
  Sovita_Kierrossarakkeet(lista, LVSCW_AUTOSIZE_USEHEADER);
}

void Paivita(HWND d) {
  Kierrosikkuna* t = Tila(d);
  if (t == nullptr || t->lista == nullptr) return;
  // Read before Rakenna_Rivit deletes the lap columns, as column 2 carries the width they all
  // share.
  Ota_Leveydet(t->lista);
  const int leveys = Listan_Leveys();
  const RECT lista = Paikka(d, t->lista);
  SetWindowPos(t->lista, nullptr, 0, 0, leveys + 10, lista.bottom - lista.top, SWP_NOMOVE | SWP_NOZORDER);
  t->tila = Naytettava_Tila(d);
  viimeisin_tila = t->tila;
  if (!t->kilpailijat.empty()) Rakenna_Rivit(*t);
  if (t->nykyinen >= 0) {
    Nayta_Sarjan_Kentat(d, *t, Kilpailijan_Sarja(t->nykyinen));
    Korosta_Nykyinen(*t);
  }
  const int korkeus = t->korkeus >= 0 ? t->korkeus : [d] {
    RECT sisa{};
    GetClientRect(d, &sisa);
    return static_cast<int>(sisa.bottom);
  }();
  // Sovita_Lista leaves 30 pixels to the right of the list, so the two agree: with the list at x
  // 10 and a width of 496 the client area becomes 546, and 546 - 10 - 30 = 506 is the list width
  // set above. Otherwise each refresh would bring on another.
  Aseta_Dialogin_Koko(d, *t, lista.left + 30 + leveys + 10, korkeus);
}

// Posted, so the rebuild runs after the current message is done and not inside a notification or a
// resize.
void Pyyda_Paivitys(HWND d) { PostMessage(d, WM_COMMAND, KL_PAIVITA, 0); }

// ---- Commands ------------------------------------------------------------------------

void Siirry(HWND d, Kierrosikkuna& t, int rivi) {
  const int n = Riveja(t.lista);
  if (n < 1) return;
  // Past either end the move stays on the last or first row. If the current competitor has no row,
  // Up asks for row -2 and Down for row 0, and both land on the first.
  rivi = std::clamp(rivi, 0, n - 1);
  // The old row is put back to the background while t.nykyinen still names it.
  Maalaa(t.lista, Kilpailijan_Rivi(t.lista, t.nykyinen), taustavari);
  t.nykyinen = Rivin_Kilpailija(t.lista, rivi);
  Korosta_Nykyinen(t);
  (void)d;
}

void Kirjaa_Kierros(HWND d, Kierrosikkuna& t) {
  // The clock is read before anything else, so neither the checks nor an open question delays the
  // recorded time.
  const std::int32_t nyt = Lue_Kisakello('@');
  if (t.nykyinen < 0) return;
  Kilpailija* k = Kilpailija_Paikassa(t.nykyinen);
  const int sarja = Kilpailijan_Sarja(t.nykyinen);
  if (k == nullptr || sarja < 1) return;
  const int kierroksia = Sarjan_Kierrokset(sarja);
  if (t.kirjaamassa) return;
  t.kirjaamassa = true;
  const int tulos =
      Kirjaa_Kierrosaika(t.nykyinen, nyt, EI_PORTTIA, static_cast<std::uint16_t>(std::clamp(kierroksia, 0, 65535)), d);
  // The window may have been closed while the question was open.
  if (!IsWindow(d) || Tila(d) != &t) return;
  t.kirjaamassa = false;
  const char* teksti = tulos >= 0 && tulos < TAPAHTUMALAJEJA ? tapahtumalajit[static_cast<std::size_t>(tulos)].teksti : "";
  // Results other than a lap or a finish are just shown as a message; the list, the lap columns
  // and the current competitor stay.
  if (tulos != TLAJI_MAALIAIKA && tulos != TLAJI_KIERROSAIKA) {
    Viesti(d, teksti);
    return;
  }
  const int sarakkeita = Kierrossarakkeita();
  const int kierros = k->Rounds;
  if (kierros < t.ensimmainen || kierros > t.ensimmainen + sarakkeita - 1) {
    // With 9 laps and 4 columns showing 1 to 4, lap 5 makes 5 the first column. Lap 9 then falls
    // outside 5 to 8 and, being the last, gives 9 - 4 + 1 = 6, so laps 6 to 9 show. A class with
    // fewer laps than columns is held at 1.
    t.ensimmainen = kierros >= kierroksia ? kierroksia - sarakkeita + 1 : kierros;
    t.ensimmainen = std::max(t.ensimmainen, 1);
    Aseta_Luku(d, t, KL_ENSIMMAINEN, t.ensimmainen);
  }
  Viesti(d, teksti);
  ala_siirry = IsDlgButtonChecked(d, KL_ALA_SIIRRY) == BST_CHECKED;
  if (!ala_siirry) {
    // The next row is looked up before Paivita sorts again, so it is the one the operator saw
    // below. After the last row comes the first.
    const int rivi = Kilpailijan_Rivi(t.lista, t.nykyinen) + 1;
    const int seuraava = Rivin_Kilpailija(t.lista, rivi < Riveja(t.lista) ? rivi : 0);
    if (seuraava >= 0) t.nykyinen = seuraava;
  }
  Paivita(d);
}

void Hae_Sarjalaiset(HWND d, Kierrosikkuna& t) {
  t.kilpailijat.clear();
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const int sarja = Kilpailijan_Sarja(i);
    // A class's check box has the id KL_LUOKKARUUTU plus the class number, here and in Listauksia.
    if (sarja > 0 && IsDlgButtonChecked(d, KL_LUOKKARUUTU + sarja) == BST_CHECKED)
      t.kilpailijat.push_back(static_cast<std::int16_t>(i));
  }
  Lajittele_Jarjestyskoodilla(static_cast<int>(t.kilpailijat.size()), t.kilpailijat.data(), JARJESTYS_NUMERO);
  // The first after sorting becomes current, and its class supplies the fields and the headings.
  t.nykyinen = t.kilpailijat.empty() ? -1 : t.kilpailijat.front();
  Paivita(d);
}

// Prints the classes ticked now, whoever was last fetched into the list, and leaves the rows
// alone.
void Listauksia(HWND d) {
  std::vector<std::int16_t> lista;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const int sarja = Kilpailijan_Sarja(i);
    if (sarja > 0 && IsDlgButtonChecked(d, KL_LUOKKARUUTU + sarja) == BST_CHECKED)
      lista.push_back(static_cast<std::int16_t>(i));
  }
  // Stable, so competitors with the same start time stay in index order.
  std::stable_sort(lista.begin(), lista.end(),
                   [](std::int16_t a, std::int16_t b) { return Vertaa_Lahtoaika(&a, &b) < 0; });
  char rivi[LISTARIVIN_LEVEYS + 1] = "";
  int tehty = 0;
  for (std::int16_t kilpailija : lista) {
    const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
    Tulosta_Kilpailijan_Tulosrivi(TULOSTIN, rivi, TULOSRIVIN_LAJI, k->ClassID, kilpailija,
                                  static_cast<std::uint32_t>(k->Totaltime), static_cast<std::uint16_t>(k->Rank));
    Tulosta_Kierroshistoria(TULOSTIN, kilpailija, k->ClassID);
    ++tehty;
  }
  if (tehty > 0) {
    Tulosta_Mainos(0);
    tulostusrivi = Tulosta_Puskuri(8, rivi, 0);
  }
  char viesti[40];
  std::snprintf(viesti, sizeof viesti, "Tehty rivejä %d kpl", tehty);
  Viesti(d, viesti);
}

void Avaa_Kortti(HWND d, Kierrosikkuna& t) {
  if (t.nykyinen < 0) return;
  const int sarja = Kilpailijan_Sarja(t.nykyinen);
  Avaa_Urheilijakortti(d, t.nykyinen, 0, 0);
  // The window may have closed while the card was open, and then t must not be touched.
  if (Tila(d) != &t) return;
  // When the card moved the competitor to another class, the row above becomes current; on the
  // first row the choice stays where it was.
  if (Kilpailijan_Sarja(t.nykyinen) != sarja) {
    const int rivi = Kilpailijan_Rivi(t.lista, t.nykyinen);
    t.nykyinen = Rivin_Kilpailija(t.lista, rivi > 0 ? rivi - 1 : 0);
  }
  Paivita(d);
}

void Nuoli(HWND d, Kierrosikkuna& t, int muutos) {
  BOOL luettu = FALSE;
  int arvo = static_cast<int>(GetDlgItemInt(d, KL_ENSIMMAINEN, &luettu, TRUE)) - muutos;
  const int ylaraja = static_cast<int>(GetDlgItemInt(d, KL_KIERROKSIA, &luettu, TRUE)) - Kierrossarakkeita() + 1;
  // With 10 laps and 4 columns the highest first lap is 7. The lower limit is applied last,
  // because 3 laps would give 0.
  arvo = std::max(std::min(arvo, ylaraja), 1);
  t.ensimmainen = arvo;
  Aseta_Luku(d, t, KL_ENSIMMAINEN, arvo);
  Paivita(d);
}

void Sarakkeen_Napsautus(Kierrosikkuna& t, int sarake) {
  // A second click on the same column turns the order round; another column starts ascending.
  if (sarake == t.sarake) {
    t.suunta = -t.suunta;
  } else {
    t.sarake = sarake;
    t.suunta = 1;
  }
  Lajittele(t);
  // Fitted to the cells alone here, whereas a refresh takes the headings into account too.
  Sovita_Kierrossarakkeet(t.lista, LVSCW_AUTOSIZE);
  SendMessage(t.lista, LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(taustavari));
  InvalidateRect(t.lista, nullptr, FALSE);
  Korosta_Nykyinen(t);
}

// ---- Opening and closing --------------------------------------------------------------

void Vapauta(HWND d) {
  Luovu_Nappaimista(d);
  Kierrosikkuna* t = Tila(d);
  // The pointer is cleared before the delete, so a message that comes later finds null. A second
  // call deletes a null pointer, which does nothing.
  SetWindowLongPtr(d, DWLP_USER, 0);
  delete t;
}

void Sulje(HWND d, bool talleta) {
  Kierrosikkuna* t = Tila(d);
  if (t != nullptr && t->lista != nullptr) {
    if (talleta) Ota_Leveydet(t->lista);
    DestroyWindow(t->lista);
    t->lista = nullptr;
  }
  // Freed before DestroyWindow, so the messages sent during destruction meet no state.
  Vapauta(d);
  DestroyWindow(d);
}

void Sovita_Lista(HWND d) {
  Kierrosikkuna* t = Tila(d);
  if (t == nullptr || t->lista == nullptr) return;
  RECT sisa{};
  GetClientRect(d, &sisa);
  const RECT lista = Paikka(d, t->lista);
  const int leveys = std::max<int>(0, sisa.right - lista.left - 30);
  const int korkeus = std::max<int>(0, sisa.bottom - lista.top - 10);
  // Ends the round of resize and refresh: once the list already fits, no new refresh is asked for.
  if (leveys == lista.right - lista.left && korkeus == lista.bottom - lista.top) return;
  SetWindowPos(t->lista, nullptr, 0, 0, leveys, korkeus, SWP_NOMOVE | SWP_NOZORDER);
  Pyyda_Paivitys(d);
}

// False when the window cannot work and closes at once.
bool Avaa(HWND d, int sarja) {
  // Class 0 is accepted and opens the window with the class fields unfilled.
  if (Sarjojen_Maara() < 1 || sarja > Sarjojen_Maara()) return false;
  auto* t = new Kierrosikkuna;
  // From here on a failure leaves the state allocated; the IDCANCEL that the dialog procedure
  // posts frees it through Sulje.
  SetWindowLongPtr(d, DWLP_USER, reinterpret_cast<LONG_PTR>(t));
  t->kilpailijat.reserve(static_cast<std::size_t>(Kilpailijoita_Varattu()) + 2);
  t->tila = viimeisin_tila;
  avoimet.push_back(d);
  Ota_Nappaimet(d);
  if (sarja >= 1) Nayta_Sarjan_Kentat(d, *t, sarja);
  CheckDlgButton(d, KL_ALA_SIIRRY, ala_siirry ? BST_CHECKED : BST_UNCHECKED);
  CheckRadioButton(d, KL_ETAPPIAIKA, KL_VALIAIKA, t->tila);
  Aseta_Luku(d, *t, KL_ENSIMMAINEN, t->ensimmainen);

  // The template's control just marks the place: the list view takes over its position and its id.
  HWND paikka = GetDlgItem(d, KL_LISTA);
  if (paikka == nullptr) return false;
  const RECT r = Paikka(d, paikka);
  DestroyWindow(paikka);
  t->lista = CreateWindowEx(0, WC_LISTVIEW, "Kierrokset",
                            WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS, r.left,
                            r.top, r.right - r.left, r.bottom - r.top, d,
                            reinterpret_cast<HMENU>(static_cast<std::intptr_t>(KL_LISTA)), nullptr, nullptr);
  if (t->lista == nullptr || !Lisaa_Sarake(t->lista, 0, "Nro", numeroleveys) ||
      !Lisaa_Sarake(t->lista, 1, "Nimi", nimileveys))
    return false;
  const int sarakkeita = Kierrossarakkeita();
  // Widened to fill the template's list but never narrowed: 500 pixels and 4 columns give (500 -
  // 40 - 120) / 4 = 85 in place of 80.
  kierrosleveys = std::max(kierrosleveys, ((r.right - r.left) - numeroleveys - nimileveys) / sarakkeita);
  SendMessage(t->lista, LVM_SETCOLUMNWIDTH, 0, numeroleveys);
  SendMessage(t->lista, LVM_SETCOLUMNWIDTH, 1, nimileveys);
  const int leveys = Listan_Leveys();

  Luo_Sarjojen_Valintaruudut(d, KL_LUOKKARUUTU, VALINTARUUDUT_PAIKKA, 0, 0, 0, nullptr);
  Luo_Sarjojen_Valintaruudut(d, KL_LUOKKARUUTU, LUOKKASUODATIN, RUUTUJA_RIVILLA, RUUTUJA_ENINTAAN, 0,
                             nullptr);
  int alin = 0;
  for (int s = 1; s <= Sarjojen_Maara(); ++s) {
    HWND ruutu = GetDlgItem(d, KL_LUOKKARUUTU + s);
    if (ruutu != nullptr) alin = std::max<int>(alin, Paikka(d, ruutu).bottom);
  }
  // With no check boxes the bottom of the list decides the dialog's height.
  if (alin < 1) alin = r.bottom;
  Aseta_Dialogin_Koko(d, *t, r.left + 30 + leveys + 10, alin + 15);
  Sovita_Lista(d);
  return true;
}

}  // namespace

// The sort value of a cell. An empty one counts as 0, so in ascending order it comes before
// positive times and after negative differences.
std::int32_t Kierrossolun_Arvo(int kilpailija, int sarake, int tila, int ensimmainen_kierros) {
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  if (k == nullptr) return 0;
  if (sarake == 0) return k->Bib;
  if (sarake == 1) return 0;
  std::int32_t arvo = 0;
  return Kierrosarvo(kilpailija, sarake, tila, ensimmainen_kierros, &arvo) ? arvo : 0;
}

const char* Kierrossolun_Teksti(int kilpailija, int sarake, int tila, int ensimmainen_kierros) {
  // One buffer for all calls: the text holds until the next call, so the caller must copy it at
  // once.
  static char teksti[40];
  teksti[0] = '\0';
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  if (k == nullptr) return teksti;
  if (sarake == 0) {
    std::snprintf(teksti, sizeof teksti, "%4d", k->Bib);
  } else if (sarake == 1) {
    teksti[Kentta_Tekstiksi(teksti, k->Name, static_cast<int>(sizeof k->Name))] = '\0';
  } else {
    std::int32_t arvo = 0;
    if (Kierrosarvo(kilpailija, sarake, tila, ensimmainen_kierros, &arvo))
      Aika_Tekstiksi(teksti, arvo, Seurantatarkkuus);
  }
  return teksti;
}

int Vertaa_Kierrosrivit(LPARAM a, LPARAM b, LPARAM parametri) {
  if (a == b) return 0;
  const Kilpailija* x = Kilpailija_Paikassa(static_cast<int>(a));
  const Kilpailija* y = Kilpailija_Paikassa(static_cast<int>(b));
  // A missing competitor has nothing to compare, so the index decides, whatever the direction.
  if (x == nullptr || y == nullptr) return a < b ? -1 : 1;
  const int sarake = static_cast<int>((parametri >> 16) & 0xFFFF);
  const int tila = static_cast<int>(parametri & 0xFFFF);
  const int ensimmainen = lajiteltava != nullptr ? lajiteltava->ensimmainen : 1;
  const int suunta = lajiteltava != nullptr ? lajiteltava->suunta : 1;
  auto vertaa = [](long long p, long long q) { return p < q ? -1 : (p > q ? 1 : 0); };
  int ero = 0;
  if (sarake == 0) ero = vertaa(x->Bib, y->Bib);
  else if (sarake == 1) ero = std::strncmp(x->Name, y->Name, sizeof x->Name);
  else
    ero = vertaa(Kierrossolun_Arvo(static_cast<int>(a), sarake, tila, ensimmainen),
                 Kierrossolun_Arvo(static_cast<int>(b), sarake, tila, ensimmainen));
  if (ero == 0) ero = vertaa(x->Starttime, y->Starttime);
  // The direction is applied after the tie-break, so a descending sort turns the start order of
  // equal rows round as well.
  return (ero < 0 ? -1 : (ero > 0 ? 1 : 0)) * suunta;
}

LRESULT Kierrokset_Ilmoitus(HWND d, NMHDR* ilmoitus) {
  Kierrosikkuna* t = Tila(d);
  if (t == nullptr || ilmoitus == nullptr) return 0;
  if (ilmoitus->idFrom == static_cast<UINT_PTR>(KL_NUOLET) && ilmoitus->code == UDN_DELTAPOS) {
    // Posted with the step in lParam, so the page turns after the up-down control has finished its
    // notification.
    PostMessage(d, WM_COMMAND, KL_NUOLI, reinterpret_cast<NMUPDOWN*>(ilmoitus)->iDelta);
    return 0;
  }
  if (ilmoitus->hwndFrom != t->lista) return 0;
  switch (ilmoitus->code) {
    case LVN_GETDISPINFO: {
      auto* tieto = reinterpret_cast<NMLVDISPINFO*>(ilmoitus);
      if (!(tieto->item.mask & LVIF_TEXT) || tieto->item.pszText == nullptr || tieto->item.cchTextMax < 1) return 0;
      const char* teksti = Kierrossolun_Teksti(static_cast<int>(tieto->item.lParam), tieto->item.iSubItem, t->tila,
                                               t->ensimmainen);
      // Copies the text out of the shared buffer and cuts it to the room the list offers.
      std::snprintf(tieto->item.pszText, static_cast<std::size_t>(tieto->item.cchTextMax), "%s", teksti);
      return 0;
    }
    case NM_CLICK: {
      const int rivi = reinterpret_cast<NMITEMACTIVATE*>(ilmoitus)->iItem;
      if (rivi < 0) return 0;
      Maalaa(t->lista, Kilpailijan_Rivi(t->lista, t->nykyinen), taustavari);
      const int kilpailija = Valitse_Listarivin_Kilpailija(rivi, t->lista);
      // The state is fetched again, as the window may be gone after the call; a negative answer
      // keeps the current competitor.
      if ((t = Tila(d)) == nullptr) return 0;
      if (kilpailija >= 0) t->nykyinen = kilpailija;
      Korosta_Nykyinen(*t);
      return 0;
    }
    case NM_DBLCLK:
      // A double click is preceded by NM_CLICK, which has already made the row current, so no row
      // needs to be passed.
      PostMessage(d, WM_COMMAND, KL_KORTTI, 0);
      return 0;
    case LVN_COLUMNCLICK:
      Sarakkeen_Napsautus(*t, reinterpret_cast<NMLISTVIEW*>(ilmoitus)->iSubItem);
      return 0;
    default: return 0;
  }
}

INT_PTR DlgKierrokset(HWND d, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      // Posted, since the dialog is still being created here and should not be destroyed inside
      // WM_INITDIALOG.
      if (!Avaa(d, static_cast<int>(lParam))) PostMessage(d, WM_COMMAND, IDCANCEL, 0);
      return TRUE;
    case WM_NOTIFY:
      Kierrokset_Ilmoitus(d, reinterpret_cast<NMHDR*>(lParam));
      return TRUE;
    case WM_HOTKEY: {
      Kierrosikkuna* t = Tila(d);
      if (t == nullptr) return TRUE;
      if (wParam == KL_F6) Kirjaa_Kierros(d, *t);
      else if (wParam == KL_YLOS) Siirry(d, *t, Kilpailijan_Rivi(t->lista, t->nykyinen) - 1);
      else if (wParam == KL_ALAS) Siirry(d, *t, Kilpailijan_Rivi(t->lista, t->nykyinen) + 1);
      return TRUE;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && Tila(d) != nullptr) Ota_Nappaimet(d);
      return FALSE;
    case WM_SIZE: Sovita_Lista(d); return TRUE;
    case WM_CLOSE: Sulje(d, false); return TRUE;
    case WM_DESTROY: Vapauta(d); return FALSE;
    case WM_COMMAND: break;
    default: return FALSE;
  }
  Kierrosikkuna* t = Tila(d);
  const int id = LOWORD(wParam);
  const int ilmoitus = HIWORD(wParam);
  // Handled before the null check, because a window whose Avaa failed early has no state and must
  // still close.
  if (id == IDCANCEL) {
    Sulje(d, false);
    return TRUE;
  }
  if (t == nullptr) return FALSE;
  switch (id) {
    case KL_SULJE: Sulje(d, true); return TRUE;
    case KL_PAIVITA: Paivita(d); return TRUE;
    case KL_KIERROS: Kirjaa_Kierros(d, *t); return TRUE;
    case KL_HAE: Hae_Sarjalaiset(d, *t); return TRUE;
    case KL_LISTAUKSIA: Listauksia(d); return TRUE;
    case KL_KORTTI: Avaa_Kortti(d, *t); return TRUE;
    case KL_NUOLI: Nuoli(d, *t, static_cast<int>(lParam)); return TRUE;
    case KL_ETAPPIAIKA:
    case KL_OHITUSHETKI:
    case KL_ERO_EDELLISEEN:
    case KL_VALIAIKA: Pyyda_Paivitys(d); return TRUE;
    case KL_NOPEIN:
    case KL_HITAIN:
    case KL_KIERROKSIA:
      if (ilmoitus == EN_CHANGE && !t->asettaa) t->muokattu[Kentan_Indeksi(id)] = true;
      // Leaving the laps field stores nothing by itself; a typed lap count is taken when either
      // limit field loses the focus.
      if (ilmoitus == EN_KILLFOCUS && id != KL_KIERROKSIA) Rajat_Muuttuivat(d, *t, id);
      return TRUE;
    default: return FALSE;
  }
}
