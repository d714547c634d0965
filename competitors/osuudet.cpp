// The leg standings window "Osuudet": relay teams after a chosen leg.
#include "competitors/osuudet.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "competitors/joukkuedialogit.h"
#include "competitors/joukkueet.h"
#include "competitors/kilpailijalista.h"
#include "competitors/kilpailijarivit.h"
#include "competitors/urheilijakortti.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/listview.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/system.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/koodit.h"
#include "racedata/loki.h"
#include "racedata/matkat.h"
#include "racedata/sarja.h"
#include "racedata/sarjasuodatin.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tiedostodialogit.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tulostus.h"
#include "racedata/viestijoukkueet.h"
#include "racedata/yhteiset.h"
#include "results/osuustilanne.h"
#include "results/viestitulokset.h"
#include "splits/sakot.h"

namespace {

// Shows relay teams in a list after a chosen leg, and prints them or writes them as a web page. A
// change of class boxes gathers the teams anew in Paivita; Paivita_Nakyma then refills the list,
// finds the leader's time and sets the leg controls. Rows carry the team's record number, and cell
// texts past the first are computed when the list asks for them. The text function, the sort
// function and the handlers share the leg and the open window's state through file-level
// variables. Widths, leg and class outlive the window.
constexpr int SARAKKEITA = 8;
// Listed teams are signed 16-bit record numbers, at most 32767, so this mark can never be mistaken
// for one of them.
constexpr int EI_VALITTUA = 0xFFFF;
constexpr int HTMLRIVIN_OSUUSTILANNE = 40391;  // the layout kind of the leg standings page
// Team-like classes with a list of their own.
constexpr int JOUKKUESUODATIN =
    SUODATIN_EI_NORMAALEJA | SUODATIN_EI_YKSILOSARJOJA | SUODATIN_EI_VIRTUAALISIA | SUODATIN_EI_RAJATTUJA;
constexpr int RUUTUJA_RIVILLA = 2;
constexpr int RUUTUJA_ENINTAAN = 40;

Osuustilanteen_Sivu sivun_kirjoittaja = nullptr;
DLGPROC ulkoasun_dialogi = nullptr;

// Kept while the program runs.
int osuus = 1;
int viestisarja = 0;  // 0: the program's current class at the first opening
// All zero until the first opening measures them; a zero in column 0 is the sign that this has not
// been done. Later openings reuse the widths the operator left.
int leveydet[SARAKKEITA] = {};

// The open window's state; one window at a time (it is modal).
struct Osuusikkuna {
  HWND dialogi = nullptr;
  HWND lista = nullptr;
  std::vector<std::int16_t> joukkueet;  // listed team records, ended by -1
  std::vector<bool> sarjat;             // classes that had a listed team
  std::int32_t karkiaika = EI_AIKAA;
  // The list opens sorted by the runner of the leg. The direction is 1 or -1 and multiplies the
  // result of the comparison.
  int sarake = 3;
  int suunta = 1;
  int valittu = EI_VALITTUA;
};
// At file level because the sort callback gets just two record numbers and a column, and the cell
// text function a record and a column: both read the direction or the leader's time from here.
Osuusikkuna ikkuna;

// Used as printf formats when columns 4 to 7 are made, with the leg as the argument, so a plain
// percent sign in one of those headings would have to be doubled.
const char* const otsikot[SARAKKEITA] = {"Nro",         "Sarja",      "Joukkue", "Viejä", "Vaihtoaika(sij)",
                                         "Ero kärkeen", "%d. osuusaika", "Seuraava viejä"};
const int tasaukset[SARAKKEITA] = {LVCFMT_LEFT,  LVCFMT_LEFT,  LVCFMT_LEFT,  LVCFMT_LEFT,
                                   LVCFMT_RIGHT, LVCFMT_RIGHT, LVCFMT_RIGHT, LVCFMT_LEFT};

// Capped at OSUUKSIA_ENINTAAN because the callers' arrays hold that many legs plus leg 0. An
// unusable class gives 0 legs.
int Osuuksia(const Kilpailija& k) {
  return Sarja_Kelpaa(k.ClassID) ? std::min<int>(sarjat[k.ClassID].Legs, OSUUKSIA_ENINTAAN) : 0;
}

// The team's records of legs 0..n; false when one is missing.
bool Joukkueen_Osuudet(int joukkue, std::uint16_t* osuudet, int* n) {
  const Kilpailija* k = Kilpailija_Paikassa(joukkue);
  if (k == nullptr) return false;
  *n = Osuuksia(*k);
  // Legs 0 to n are n + 1 records: a three-leg team must give 4. A smaller result means a gap, and
  // the callers then treat the team as having no legs to show.
  return Hae_Joukkueen_Osuudet(joukkue, osuudet, *n) == *n + 1;
}

// The team's summed time through leg L; 0 when its legs do not reach it.
std::int32_t Aikasumma(int joukkue, int* ohi = nullptr) {
  std::uint16_t osuudet[OSUUKSIA_ENINTAAN + 1];
  int n = 0;
  int ohilaukaukset = 0;
  // A leg past the team's last one counts as no time. This happens when classes with different
  // numbers of legs are listed together: at leg 4 a three-leg team gets 0.
  if (!Joukkueen_Osuudet(joukkue, osuudet, &n) || osuus > n) return 0;
  const std::int32_t aika = Joukkueen_Aikasumma(osuudet, osuus, &ohilaukaukset);
  if (ohi != nullptr) *ohi = ohilaukaukset;
  return aika;
}

// The runner of the leg; -1 when the team has no such leg.
int Osuuden_Juoksija(int joukkue, int l) {
  std::uint16_t osuudet[OSUUKSIA_ENINTAAN + 1];
  int n = 0;
  // The order of the tests matters: n is known only after the records are fetched, and l must be
  // inside 1..n before it may index the array.
  if (!Joukkueen_Osuudet(joukkue, osuudet, &n) || l < 1 || l > n || osuudet[l] == EI_OSUUTTA) return -1;
  return osuudet[l];
}

// A name as the list compares it: the club when the name begins with three blanks.
std::string Nimiavain(int karsina) {
  // The same choice as in the text of column 2, so the sort follows what that column shows. A
  // missing record gives an empty key, which comes first in ascending order.
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return {};
  if (std::strncmp(k->Name, "   ", 3) == 0) return Kentan_Teksti(k->Clubname, sizeof k->Clubname);
  return Kentan_Teksti(k->Name, sizeof k->Name);
}

// Compares with less-than instead of subtracting, so large values cannot overflow, and the same
// function serves numbers and strings.
template <typename T>
int Vertaa(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// The column number is both the place in the control and the index to the alignment. Returns the
// new column's index, or -1 when the control refuses it.
int Lisaa_Sarake(HWND lista, int sarake, const char* otsikko, int leveys) {
  LVCOLUMN c{};
  c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
  c.fmt = tasaukset[sarake];
  c.pszText = const_cast<char*>(otsikko);
  c.cx = leveys;
  return static_cast<int>(SendMessage(lista, LVM_INSERTCOLUMN, static_cast<WPARAM>(sarake), reinterpret_cast<LPARAM>(&c)));
}

int Sarakkeen_Leveys(HWND lista, int sarake) {
  return static_cast<int>(SendMessage(lista, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(sarake), 0));
}

void Talleta_Leveydet(HWND lista) {
  for (int s = 0; s < SARAKKEITA; ++s) {
    const int l = Sarakkeen_Leveys(lista, s);
    // A hidden or failed column must not overwrite a good width. Columns 4 to 6 are taken from 1
    // to 199 pixels, which keeps out widths stretched by the automatic sizing; column 7 is never
    // stored and keeps its measured width.
    if (s < 4 ? l != 0 : (s <= 6 && l >= 1 && l < 200)) leveydet[s] = l;
  }
}

// Widths from sample texts in the list's font, shrunk to the list's width.
void Mittaa_Leveydet(HWND lista) {
  static const char* const mallit[SARAKKEITA] = {
      "9999*", "Mnnnnnnn", "Hiihtoseura Mnnnnnnnnnnnnnnnnnnn", "Hiihtoseura Mnnnnnnnnnnnnnnnnnnn",
      "88:88,88(mm) s=1", "-88,88(mm)", "88:88,88(mm) s=1", "Hiihtoseura Mnnnnnnnnnnnnnnnnnnn"};
  HDC dc = GetDC(lista);
  HGDIOBJ fontti = reinterpret_cast<HGDIOBJ>(SendMessage(lista, WM_GETFONT, 0, 0));
  // The measuring font must be the list's own. The old one is put back before the device context
  // is released, as GDI requires.
  HGDIOBJ vanha = fontti != nullptr ? SelectObject(dc, fontti) : nullptr;
  int summa = 0;
  for (int s = 0; s < SARAKKEITA; ++s) {
    SIZE koko{};
    GetTextExtentPoint32(dc, mallit[s], static_cast<int>(std::strlen(mallit[s])), &koko);
    leveydet[s] = static_cast<int>(koko.cx) + 12;
    summa += leveydet[s];
  }
  if (vanha != nullptr) SelectObject(dc, vanha);
  ReleaseDC(lista, dc);
  RECT r{};
  GetClientRect(lista, &r);
  const int leveys = r.right - r.left;
  if (leveys > 0 && summa > leveys) {
    // Example: a sum of 1200 in a list 1000 wide gives 1 - 200/1000 = 0.8. When the sum is twice
    // the width or more, the factor is zero or negative, and the floor of 10 pixels takes over.
    // Column 0 keeps its full width so that the bib stays readable.
    const double kerroin = 1.0 - static_cast<double>(summa - leveys) / leveys;
    for (int s = 1; s < SARAKKEITA; ++s) leveydet[s] = std::max(10, static_cast<int>(leveydet[s] * kerroin));
  }
}

// At least 1 even for an empty list, so the clamps and the scroll bar get a valid range. The end
// mark -1 is not stopped at here; it is passed over through the null test.
int Osuuksia_Enintaan() {
  int n = 1;
  for (std::int16_t j : ikkuna.joukkueet) {
    const Kilpailija* k = Kilpailija_Paikassa(j);
    if (k != nullptr) n = std::max(n, Osuuksia(*k));
  }
  return n;
}

// The control calls Vertaa_Osuusrivit with the record numbers stored in two rows and with the
// column given here. The direction does not travel along; the function reads it from the window
// state.
void Lajittele() {
  SendMessage(ikkuna.lista, LVM_SORTITEMS, static_cast<WPARAM>(ikkuna.sarake),
              reinterpret_cast<LPARAM>(Vertaa_Osuusrivit));
}

// The state mask limits the change to selection and focus. The list allows a single selection, so
// the earlier row loses its highlight by itself.
void Valitse_Rivi(int rivi) {
  LVITEM r{};
  r.mask = LVIF_STATE;
  r.iItem = rivi;
  r.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  r.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessage(ikkuna.lista, LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&r));
}

// The selected competitor's row, made visible and highlighted.
void Nayta_Valittu() {
  if (ikkuna.valittu == EI_VALITTUA) return;
  const int rivi = Etsi_Listarivi_Kilpailijalla(ikkuna.valittu, ikkuna.lista);
  // The chosen team may have dropped out of the list after a refill; the selection is then left as
  // it is.
  if (rivi < 0) return;
  SendMessage(ikkuna.lista, LVM_ENSUREVISIBLE, static_cast<WPARAM>(rivi), FALSE);
  Valitse_Rivi(rivi);
}

// The file part of the HTML name: the class code (safe for a file name), "_os_" and the leg.
std::string Sivun_Nimi() {
  char koodi[sizeof(Sarja::Class) + 1] = "";
  if (Sarja_Kelpaa(viestisarja)) {
    // The conversion returns the length and the terminator is set from it, which is why the buffer
    // has one character more than the field. With the code H21 and leg 2 the name becomes
    // H21_os_2, provided the code needs no change for a file name.
    koodi[Kentta_Tekstiksi(koodi, sarjat[viestisarja].Class, sizeof sarjat[viestisarja].Class)] = '\0';
    Tiedostonimeksi(koodi);
  }
  char nimi[40];
  std::snprintf(nimi, sizeof nimi, "%s_os_%d", koodi, osuus);
  return nimi;
}

void Uusi_Tiedostonimi(HWND d) {
  char vanha[MAX_PATH + 1] = "";
  char uusi[MAX_PATH + 1] = "";
  GetDlgItemText(d, OSUUDET_TIEDOSTO, vanha, sizeof vanha);
  // Works on the path now in the field, so a folder picked by the operator is carried into the
  // next name. An empty result leaves the field alone.
  Vaihda_Polun_Nimi_Paate(vanha, uusi, Sivun_Nimi().c_str(), ".htm");
  if (uusi[0] != '\0') SetDlgItemText(d, OSUUDET_TIEDOSTO, uusi);
}

void Ensimmainen_Tiedostonimi(HWND d) {
  char kansio_www[MAX_PATH + 1] = "";
  GetPrivateProfileString("Tulostus", "WWWKansio", kansio, kansio_www, sizeof kansio_www, ini_polku);
  std::string polku = kansio_www;
  // The folder comes from the settings and may or may not end in a separator. One is added only
  // when needed, and not to an empty folder, since that would turn the name into a path from the
  // root.
  if (!polku.empty() && polku.back() != PATH_SEPARATOR && polku.back() != '\\') polku += PATH_SEPARATOR;
  polku += Sivun_Nimi() + ".htm";
  SetDlgItemText(d, OSUUDET_TIEDOSTO, polku.c_str());
}

int Tayta_Osuuslista(HWND lista, const std::vector<std::int16_t>& joukkueet);

// After a leg change, a sort or the card: the rows, the leader and the bar anew.
void Paivita_Nakyma(HWND d, int uusi_osuus) {
  if (uusi_osuus > 0) {
    osuus = uusi_osuus;
  } else {
    BOOL ok = FALSE;
    const int l = static_cast<int>(GetDlgItemInt(d, OSUUDET_OSUUS, &ok, FALSE));
    // An empty, unreadable or zero field keeps the leg shown before.
    if (ok && l > 0) osuus = l;
  }
  const int n_max = Osuuksia_Enintaan();
  // The listed classes may have become shorter: leg 4 falls back to 3 when no listed team has more
  // than three legs.
  osuus = std::clamp(osuus, 1, n_max);
  // Must come before the refill, which deletes columns 4 and up and with them the widths the
  // operator has dragged.
  Talleta_Leveydet(ikkuna.lista);
  // Zero rows is a normal result when no class is ticked. Only a destroyed list, the sign of a
  // failed refill, ends the dialog.
  if (Tayta_Osuuslista(ikkuna.lista, ikkuna.joukkueet) == 0 && !IsWindow(ikkuna.lista)) {
    EndDialog(d, IDCANCEL);
    return;
  }
  ikkuna.karkiaika = EI_AIKAA;
  for (std::int16_t j : ikkuna.joukkueet) {
    if (j < 0) break;
    const Kilpailija* k = Kilpailija_Paikassa(j);
    if (k == nullptr) continue;
    std::uint16_t osuudet[OSUUKSIA_ENINTAAN + 1];
    const int kesken = Kokoa_Viestijoukkue(j, osuudet, Osuuksia(*k), nullptr);
    // A team that has not been gathered as far as the shown leg cannot be the leader.
    if (kesken < osuus) continue;
    const std::int32_t aika = Aikasumma(j);
    // A sum of 0 means no time and must not win. From the sums 0, 7200 and 7150 the leader's time
    // becomes 7150.
    if (aika > 0 && aika < ikkuna.karkiaika) ikkuna.karkiaika = aika;
  }
  // The gap to the leader is worked out when a cell is painted, so the rows are repainted now that
  // the leader's time is known.
  InvalidateRect(ikkuna.lista, nullptr, TRUE);
  Nayta_Valittu();
  SetDlgItemInt(d, OSUUDET_OSUUS, static_cast<UINT>(osuus), FALSE);
  SetScrollRange(GetDlgItem(d, OSUUDET_PALKKI), SB_CTL, 1, n_max, TRUE);
  SetScrollPos(GetDlgItem(d, OSUUDET_PALKKI), SB_CTL, osuus, TRUE);
  Uusi_Tiedostonimi(d);
}

bool Listataan(const Kilpailija& k, bool pois_jaaneet, bool pois_keskeyttaneet) {
  // A team with none of the TILA_EI_LOPPUTULOSTA states is listed whatever the boxes say. One that
  // has such a state but matches none of the tests below is never listed.
  if (!(k.Flags & TILA_EI_LOPPUTULOSTA)) return true;
  if (k.Flags & (TILA_DNS | TILA_NPS)) return !pois_jaaneet || !pois_keskeyttaneet;
  if (k.Flags & TILA_DNF) return !pois_keskeyttaneet;
  return false;
}

// Builds the list of teams from the ticked classes, picks the top row as the selection and
// refreshes the view. Run at the opening, on a click of a class box and from the update button.
void Paivita(HWND d) {
  const bool pois_jaaneet = IsDlgButtonChecked(d, OSUUDET_POISJAANEET) == BST_CHECKED;
  const bool pois_keskeyttaneet = IsDlgButtonChecked(d, OSUUDET_KESKEYTTANEET) == BST_CHECKED;
  ikkuna.joukkueet.clear();
  ikkuna.sarjat.assign(static_cast<std::size_t>(std::max(MaximiSarjat, 1)), false);
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    // The class number is tested against MaximiSarjat too, because it indexes the vector sized
    // just above and forms the id of the class's check box.
    if (k == nullptr || !Sarja_Kelpaa(k->ClassID) || k->ClassID >= MaximiSarjat) continue;
    if (IsDlgButtonChecked(d, OSUUDET_SARJAT + k->ClassID) != BST_CHECKED) continue;
    ikkuna.sarjat[static_cast<std::size_t>(k->ClassID)] = true;
    // Ends up as the class of the last record found in a ticked class, and so decides the class
    // code in the proposed file name.
    viestisarja = k->ClassID;
    if (Listataan(*k, pois_jaaneet, pois_keskeyttaneet)) ikkuna.joukkueet.push_back(static_cast<std::int16_t>(i));
  }
  // The page writer gets the bare array without a length, so the end mark has to be there even
  // when no team is listed.
  ikkuna.joukkueet.push_back(-1);
  ikkuna.valittu = EI_VALITTUA;
  if (Tayta_Osuuslista(ikkuna.lista, ikkuna.joukkueet) > 0) {
    // Row 0 is read after the fill has sorted the list, so this is the team shown on top and not
    // the first one gathered.
    const int eka = Listarivin_Kilpailija(0, ikkuna.lista);
    if (eka >= 0) ikkuna.valittu = eka;
  }
  // Zero makes the view take the leg from its field, so a number typed there takes effect with the
  // update.
  Paivita_Nakyma(d, 0);
}

// Turns a scroll bar event into a leg. Page and line steps both move by one leg, and dragging
// gives the leg directly as the thumb's position.
void Askella(HWND d, WORD koodi, int kohta) {
  const int n_max = Osuuksia_Enintaan();
  int l = osuus;
  switch (koodi) {
    case SB_LINELEFT:
    case SB_PAGELEFT: --l; break;
    case SB_LINERIGHT:
    case SB_PAGERIGHT: ++l; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: l = kohta; break;
    case SB_LEFT: l = 1; break;
    case SB_RIGHT: l = n_max; break;
    default: return;
  }
  l = std::clamp(l, 1, n_max);
  // At the last leg a further step is clamped back to the same leg and needs no refill. Releasing
  // the thumb refreshes the view even when the leg is unchanged.
  if (l == osuus && koodi != SB_THUMBPOSITION) return;
  Paivita_Nakyma(d, l);
}

void Avaa_Kortti(HWND d, int rivi, int sarake) {
  const int joukkue = Listarivin_Kilpailija(rivi, ikkuna.lista);
  if (joukkue < 0) return;
  int karsina = joukkue;
  // The first three columns describe the team and open its own card; the others open the card of
  // the runner of the shown leg, or the team's when that leg has no runner.
  if (sarake > 2) {
    const int juoksija = Osuuden_Juoksija(joukkue, osuus);
    if (juoksija >= 0) karsina = juoksija;
  }
  // The team's class, also for a runner (whose class is the leg's).
  if (const Kilpailija* k = Kilpailija_Paikassa(joukkue)) viestisarja = k->ClassID;
  Avaa_Urheilijakortti(d, karsina, KORTTI_TULOS, 0);
  // The rows hold teams, so the team is remembered as selected even when a runner's card was
  // opened. The refresh after it shows times changed on the card.
  ikkuna.valittu = joukkue;
  Paivita_Nakyma(d, osuus);
}

LRESULT Osuudet_Ilmoitus(HWND d, LPARAM lParam) {
  const auto* ilmoitus = reinterpret_cast<const NMHDR*>(lParam);
  if (ilmoitus == nullptr || ilmoitus->hwndFrom != ikkuna.lista) return 0;
  switch (ilmoitus->code) {
    case LVN_GETDISPINFO: {
      auto* tieto = reinterpret_cast<NMLVDISPINFO*>(lParam);
      if (!(tieto->item.mask & LVIF_TEXT) || tieto->item.pszText == nullptr || tieto->item.cchTextMax < 1) return 0;
      // Copied at once into the list's own buffer and cut to its size, because the text function
      // reuses one static buffer for the next cell.
      std::snprintf(tieto->item.pszText, static_cast<std::size_t>(tieto->item.cchTextMax), "%s",
                    anna_osuus_teksti(static_cast<int>(tieto->item.lParam), tieto->item.iSubItem));
      return 0;
    }
    case LVN_COLUMNCLICK: {
      const int sarake = reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem;
      // A second click on the same heading turns the direction; a click on another one starts in
      // ascending order.
      if (sarake == ikkuna.sarake) {
        ikkuna.suunta = -ikkuna.suunta;
      } else {
        ikkuna.sarake = sarake;
        ikkuna.suunta = 1;
      }
      Lajittele();
      InvalidateRect(ikkuna.lista, nullptr, TRUE);
      Nayta_Valittu();
      return 0;
    }
    case NM_CLICK: {
      const int rivi = reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem;
      // A click below the last row reports row -1.
      if (rivi < 0) return 0;
      const int kilpailija = Valitse_Listarivin_Kilpailija(rivi, ikkuna.lista);
      if (kilpailija >= 0) ikkuna.valittu = kilpailija;
      Valitse_Rivi(rivi);
      return 0;
    }
    case NM_DBLCLK: {
      const auto* napsautus = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
      if (napsautus->iItem >= 0) Avaa_Kortti(d, napsautus->iItem, napsautus->iSubItem);
      return 0;
    }
    default: return 0;
  }
}

void Tulosta(HWND) {
  if (ikkuna.valittu != EI_VALITTUA) {
    if (const Kilpailija* k = Kilpailija_Paikassa(ikkuna.valittu)) viestisarja = k->ClassID;
    // The class's standings take its own teams only: another class's teams
    // would be mixed in, or a shorter relay's spoil the whole printout.
    std::vector<std::int16_t> sarjan;
    for (std::int16_t j : ikkuna.joukkueet) {
      if (j < 0) break;
      const Kilpailija* k = Kilpailija_Paikassa(j);
      if (k != nullptr && k->ClassID == viestisarja) sarjan.push_back(j);
    }
    // The filtered copy needs an end mark of its own, since it too is passed without a length.
    sarjan.push_back(-1);
    Tulosta_Osuustilanne(static_cast<std::uint16_t>(viestisarja), sarjan.data(), static_cast<std::int16_t>(osuus));
  }
  Lopeta_Tuloste();
}

void Kirjoita_Sivu(HWND d) {
  if (ikkuna.valittu == EI_VALITTUA) return;
  char nimi[MAX_PATH + 1] = "";
  GetDlgItemText(d, OSUUDET_TIEDOSTO, nimi, sizeof nimi);
  if (nimi[0] == '\0') return;
  int tiedosto = Luo_Tulostiedosto(nimi);
  if (tiedosto == EI_TULOSTIEDOSTOA) return;
  // The writer receives the address of the handle and may change it, so the handle is tested again
  // before it is closed here.
  if (sivun_kirjoittaja != nullptr) sivun_kirjoittaja(&tiedosto, ikkuna.joukkueet.data(), osuus);
  if (tiedosto != EI_TULOSTIEDOSTOA) Sulje_Tulostiedosto(tiedosto, nullptr);
}

void Selaa(HWND d) {
  char nimi[MAX_PATH + 1] = "";
  GetDlgItemText(d, OSUUDET_TIEDOSTO, nimi, sizeof nimi);
  if (Kysy_Tallennustiedosto(d, nullptr, "htm", "Mihin HTML-tiedosto kirjoitetaan", nimi,
                             "HTML-files(*.htm;*.html)\0*.htm;*.html\0\0") == 0)
    SetDlgItemText(d, OSUUDET_TIEDOSTO, nimi);
}

// Builds the window's contents; false makes the dialog procedure end the dialog. The leg field is
// set before Paivita, because the refresh inside it reads the leg back from that field.
bool Avaa_Ikkuna(HWND d) {
  if (Sarjojen_Maara() < 1) return false;
  if (viestisarja == 0) viestisarja = nykyinen_sarja;
  if (viestisarja < 0 || viestisarja >= MaximiSarjat) return false;
  ikkuna = Osuusikkuna{};
  ikkuna.dialogi = d;
  ikkuna.joukkueet.push_back(-1);

  HWND paikka = GetDlgItem(d, OSUUDET_LISTA);
  if (paikka == nullptr) return false;
  RECT r{};
  GetWindowRect(paikka, &r);
  POINT a{r.left, r.top}, b{r.right, r.bottom};
  ScreenToClient(d, &a);
  ScreenToClient(d, &b);
  // The placeholder's rectangle is in screen coordinates, while a child window is placed in its
  // parent's client coordinates. It must be read before the placeholder is destroyed.
  r = RECT{a.x, a.y, b.x, b.y};
  DestroyWindow(paikka);
  // The list takes over the placeholder's id, by which WM_NOTIFY is recognised in the dialog
  // procedure.
  ikkuna.lista = CreateWindowEx(0, WC_LISTVIEW, "Osuudet",
                                WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL |
                                    LVS_SHOWSELALWAYS,
                                r.left, r.top, r.right - r.left, r.bottom - r.top, d,
                                reinterpret_cast<HMENU>(static_cast<std::intptr_t>(OSUUDET_LISTA)), nullptr, nullptr);
  if (ikkuna.lista == nullptr) return false;
  if (leveydet[0] == 0) Mittaa_Leveydet(ikkuna.lista);

  Luo_Sarjojen_Valintaruudut(d, OSUUDET_SARJAT, VALINTARUUDUT_PAIKKA, 0, 0, 0, nullptr);
  Luo_Sarjojen_Valintaruudut(d, OSUUDET_SARJAT, JOUKKUESUODATIN, RUUTUJA_RIVILLA, RUUTUJA_ENINTAAN, 0, nullptr);
  // The class is ticked in advance only if it passes the filter that the boxes were made with, as
  // otherwise it has no box.
  if (Sarja_Kelpaa(viestisarja) && Sarja_Suodattimessa(viestisarja, JOUKKUESUODATIN, nullptr) &&
      (Sarja_On_Viestin_Sarja(sarjat[viestisarja]) || Sarjan_Tyyppi(sarjat[viestisarja]) == SARJATYYPPI_VIESTIJOUKKUE))
    CheckDlgButton(d, OSUUDET_SARJAT + viestisarja, BST_CHECKED);

  // Only the fixed columns are made here. Columns 4 to 7 are made by each refill, because a
  // heading among them contains the leg.
  for (int s = 0; s < 4; ++s)
    if (Lisaa_Sarake(ikkuna.lista, s, otsikot[s], leveydet[s]) < 0) return false;
  SetDlgItemInt(d, OSUUDET_OSUUS, static_cast<UINT>(osuus), FALSE);
  Ensimmainen_Tiedostonimi(d);
  Paivita(d);
  // A fill that fails destroys the list, so the list's existence tells whether the opening
  // succeeded.
  return IsWindow(ikkuna.lista) != FALSE;
}

// Returns the number of rows. Zero means an empty list or a failure; on failure the list window
// has been destroyed, so callers tell the two apart with IsWindow.
int Tayta_Osuuslista(HWND lista, const std::vector<std::int16_t>& joukkueet) {
  if (!IsWindow(lista)) return 0;
  SendMessage(lista, LVM_DELETEALLITEMS, 0, 0);
  // Deleting column 4 moves the later ones down, so the same index is deleted until the control
  // refuses. On the first fill there is nothing to delete.
  while (SendMessage(lista, LVM_DELETECOLUMN, 4, 0)) {
  }
  for (int s = 4; s < SARAKKEITA; ++s) {
    char otsikko[32];
    std::snprintf(otsikko, sizeof otsikko, otsikot[s], osuus);
    if (Lisaa_Sarake(lista, s, otsikko, leveydet[s]) < 0) {
      DestroyWindow(lista);
      return 0;
    }
  }
  int rivi = 0;
  for (std::int16_t j : joukkueet) {
    if (j < 0) break;
    char numero[16];
    Numero_ja_Tilakirjain(j, numero, 0);
    LVITEM r{};
    r.mask = LVIF_TEXT | LVIF_PARAM;
    r.iItem = rivi;
    r.pszText = numero;
    // The record number travels with the row through sorting; the row index does not identify a
    // team.
    r.lParam = j;
    if (SendMessage(lista, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&r)) < 0) {
      DestroyWindow(lista);
      return 0;
    }
    for (int s = 1; s < SARAKKEITA; ++s) {
      LVITEM solu{};
      solu.iSubItem = s;
      // The control asks for these texts with LVN_GETDISPINFO whenever it needs them, so they
      // follow the current leg without being stored.
      solu.pszText = LPSTR_TEXTCALLBACK;
      SendMessage(lista, LVM_SETITEMTEXT, static_cast<WPARAM>(rivi), reinterpret_cast<LPARAM>(&solu));
    }
    ++rivi;
  }
  // Sorted after all rows are in, because the cells above are set by the row index, which sorting
  // would change.
  Lajittele();
  // Fits the width to both heading and texts; the last column is stretched over the space left in
  // the list.
  for (int s = 4; s < SARAKKEITA; ++s) SendMessage(lista, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(s), LVSCW_AUTOSIZE_USEHEADER);
  return rivi;
}

}  // namespace

void Rekisteroi_Osuustilanteen_Julkaisu(Osuustilanteen_Sivu kirjoittaja, DLGPROC ulkoasu) {
  sivun_kirjoittaja = kirjoittaja;
  ulkoasun_dialogi = ulkoasu;
}

const char* anna_osuus_teksti(int kilpailija, int sarake) {
  static char teksti[200];
  teksti[0] = '\0';
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  if (k == nullptr || sarake < 0 || sarake >= SARAKKEITA) return teksti;
  std::uint16_t osuudet[OSUUKSIA_ENINTAAN + 1];
  int n = 0;
  if (!Joukkueen_Osuudet(kilpailija, osuudet, &n)) {
    Kirjoita_Lokiin("anna_osuus_teksti", "Virhe joukkueen koossa");
    return teksti;
  }
  const Sarja* s = Sarja_Kelpaa(k->ClassID) ? &sarjat[k->ClassID] : nullptr;
  const bool sakkosarja = s != nullptr && s->Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT;
  // -1 stands for a leg that the team does not have or whose runner is missing; the cases below
  // test it before using a record.
  const int juoksija = osuus <= n && osuudet[osuus] != EI_OSUUTTA ? osuudet[osuus] : -1;
  switch (sarake) {
    case 0: std::snprintf(teksti, sizeof teksti, "%4d", k->Bib); break;
    case 1:
      if (s != nullptr) teksti[Kentta_Tekstiksi(teksti, s->Class, sizeof s->Class)] = '\0';
      break;
    case 2:
      if (std::strncmp(k->Name, "   ", 3) == 0)
        teksti[Kentta_Tekstiksi(teksti, k->Clubname, sizeof k->Clubname)] = '\0';
      else
        teksti[Kentta_Tekstiksi(teksti, k->Name, sizeof k->Name)] = '\0';
      break;
    case 3: {
      // Without a runner for the leg the team's own record gives the name.
      const Kilpailija* v = osuus <= n && juoksija >= 0 ? Kilpailija_Paikassa(juoksija) : k;
      if (v != nullptr) teksti[Kentta_Tekstiksi(teksti, v->Name, sizeof v->Name)] = '\0';
      break;
    }
    case 4:
    case 5: {
      if (osuus > n) break;
      int ohi = 0;
      const std::int32_t aika = Joukkueen_Aikasumma(osuudet, osuus, &ohi);
      if (aika <= 0) break;
      if (sarake == 4) {
        const std::string t = Aika_Tekstiksi(aika, Seurantatarkkuus);
        std::int32_t paras = 0;
        const int sija = Joukkueen_Sija_Osuudella(aika, k->ClassID, osuus, &paras);
        // Classes with penalties also show the misses summed over the legs so far: second place
        // with three misses ends in "(2.) s=3".
        if (sakkosarja)
          std::snprintf(teksti, sizeof teksti, "%s (%d.) s=%d", t.c_str(), sija, ohi);
        else
          std::snprintf(teksti, sizeof teksti, "%s (%d.)", t.c_str(), sija);
      } else {
        const std::int32_t ero = aika - ikkuna.karkiaika;
        Aika_Tekstiksi(teksti, sizeof teksti, ero, Seurantatarkkuus);
        // Puts the sign on the last blank before the digits, so the width stays the same. In "
        // 1:05" the pointer stops at the third blank, just before the 1. The leader's zero gap
        // gets no sign, nor does a text without a leading blank.
        if (ero > 0 && teksti[0] == ' ') {
          char* p = teksti;
          while (p[1] == ' ') ++p;
          *p = Plussaero;
        }
      }
      break;
    }
    case 6: {
      if (juoksija < 0) break;
      const Kilpailija* v = Kilpailija_Paikassa(juoksija);
      if (v == nullptr) break;
      if (v->Totaltime > 0) {
        const std::string t = Aika_Tekstiksi(v->Totaltime, Seurantatarkkuus);
        std::snprintf(teksti, sizeof teksti, "%s (%d.)", t.c_str(), v->Rank);
      } else {
        std::snprintf(teksti, sizeof teksti, "---  ");
      }
      if (sakkosarja && s->ClassPenaltyPoints > 0) {
        char sakot[SAKKOERITTELY_ENINTAAN + 1] = "";
        if (Sakkoerittely(v, sakot, MAALIMATKA, 1) > 0) {
          // The penalties are appended after the time or the dashes, within what is left of the
          // buffer.
          const std::size_t pituus = std::strlen(teksti);
          std::snprintf(teksti + pituus, sizeof teksti - pituus, " %s", sakot);
        }
      }
      break;
    }
    case 7:
      // The test for a following leg comes before the array is read at osuus + 1. On the team's
      // last leg the cell stays empty.
      if (osuus < n && osuudet[osuus + 1] != EI_OSUUTTA)
        if (const Kilpailija* v = Kilpailija_Paikassa(osuudet[osuus + 1]))
          teksti[Kentta_Tekstiksi(teksti, v->Name, sizeof v->Name)] = '\0';
      break;
    default: break;
  }
  return teksti;
}

int Vertaa_Osuusrivit(LPARAM a, LPARAM b, LPARAM sarake) {
  const Kilpailija* ka = a >= 0 ? Kilpailija_Paikassa(static_cast<int>(a)) : nullptr;
  const Kilpailija* kb = b >= 0 ? Kilpailija_Paikassa(static_cast<int>(b)) : nullptr;
  if (ka == nullptr || kb == nullptr) return 0;
  const int ia = static_cast<int>(a);
  const int ib = static_cast<int>(b);
  int tulos = 0;
  switch (sarake) {
    case 0: tulos = Vertaa(ka->Bib, kb->Bib); break;
    case 1: {
      const char* sa = Sarja_Kelpaa(ka->ClassID) ? sarjat[ka->ClassID].Class : "";
      const char* sb = Sarja_Kelpaa(kb->ClassID) ? sarjat[kb->ClassID].Class : "";
      tulos = std::strncmp(sa, sb, 6);
      break;
    }
    case 2: tulos = Vertaa(Nimiavain(ia), Nimiavain(ib)); break;
    case 3: {
      // Falls back to the team when the leg has no runner, in the same way as the text of this
      // column.
      const int ja = Osuuden_Juoksija(ia, osuus);
      const int jb = Osuuden_Juoksija(ib, osuus);
      tulos = Vertaa(Nimiavain(ja >= 0 ? ja : ia), Nimiavain(jb >= 0 ? jb : ib));
      break;
    }
    // A team without a time has the sum 0 and so sorts before the timed ones in ascending order.
    case 4: tulos = Vertaa(Aikasumma(ia), Aikasumma(ib)); break;
    case 5: tulos = Vertaa(ikkuna.karkiaika - Aikasumma(ia), ikkuna.karkiaika - Aikasumma(ib)); break;
    case 6: {
      const int ja = Osuuden_Juoksija(ia, osuus);
      const int jb = Osuuden_Juoksija(ib, osuus);
      const std::int32_t ta = ja >= 0 ? Kilpailija_Paikassa(ja)->Totaltime : 0;
      const std::int32_t tb = jb >= 0 ? Kilpailija_Paikassa(jb)->Totaltime : 0;
      tulos = Vertaa(ta, tb);
      break;
    }
    case 7: {
      const int ja = Osuuden_Juoksija(ia, osuus + 1);
      const int jb = Osuuden_Juoksija(ib, osuus + 1);
      // When either team has no next leg the rows count as equal and are ordered by start time.
      if (ja >= 0 && jb >= 0) tulos = Vertaa(Nimiavain(ja), Nimiavain(jb));
      break;
    }
    default: break;
  }
  // Equal keys keep start-time order whichever way the column sorts.
  if (tulos == 0) return Vertaa(ka->Starttime, kb->Starttime);
  return tulos * ikkuna.suunta;
}

// Handles the messages of the modal window. Ending the dialog during WM_INITDIALOG closes it
// before it is used.
INT_PTR DlgOsuudet(HWND d, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      if (!Avaa_Ikkuna(d)) EndDialog(d, IDCANCEL);
      return TRUE;
    case WM_NOTIFY:
      if (static_cast<int>(wParam) == OSUUDET_LISTA) Osuudet_Ilmoitus(d, lParam);
      return TRUE;
    case WM_HSCROLL:
      if (reinterpret_cast<HWND>(lParam) == GetDlgItem(d, OSUUDET_PALKKI))
        Askella(d, LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      // The id equal to OSUUDET_SARJAT belongs to the template's own box and is left out, so the
      // classes begin from 1.
      if (id > OSUUDET_SARJAT && id < OSUUDET_SARJAT + MaximiSarjat) {
        if (HIWORD(wParam) == BN_CLICKED) Paivita(d);
        return TRUE;
      }
      switch (id) {
        case OSUUDET_PAIVITA: Paivita(d); return TRUE;
        case OSUUDET_TULOSLIUSKA: Tulosta(d); return TRUE;
        case OSUUDET_WEBSIVU: Kirjoita_Sivu(d); return TRUE;
        case OSUUDET_SELAA: Selaa(d); return TRUE;
        case OSUUDET_ULKOASU:
          if (ulkoasun_dialogi != nullptr)
            DialogBoxParam(GetModuleHandle(nullptr), "HTMLRIVIN_PARAMETRIT", d, ulkoasun_dialogi,
                           MAKELPARAM(0, HTMLRIVIN_OSUUSTILANNE));
          return TRUE;
        case IDOK:
        case IDCANCEL:
          // The widths have to be read while the list still exists; the next opening starts from
          // them.
          if (IsWindow(ikkuna.lista)) Talleta_Leveydet(ikkuna.lista);
          ikkuna.joukkueet.clear();
          ikkuna.sarjat.clear();
          EndDialog(d, id);
          return TRUE;
        default: return FALSE;
      }
    }
    case WM_DESTROY:
      // Drops the window handles and the selection, so nothing from a closed window is used by a
      // later call.
      ikkuna = Osuusikkuna{};
      return FALSE;
    default: return FALSE;
  }
}

void Avaa_Osuudet(HWND omistaja) {
  DialogBoxParam(GetModuleHandle(nullptr), "Osuudet", omistaja, DlgOsuudet, 0);
}
