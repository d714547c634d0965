/*
 * Prints start lists for a set of chosen classes from one modal dialog and reports the number of
 * rows in its outcome field. The choice is kept in one file-level list of class indexes ended by
 * -1, which opening and closing the dialog both empty. Commands that work class by class first
 * make sure this list exists, then fetch, sort and print the competitors of each class in turn.
 * The time-range and bib-range commands don't use the list: they read their limits from the
 * fields, which opening the dialog or choosing classes fills in.
 */
#include "frame/lahtolistadialogi.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "classes/kommentit.h"
#include "classes/valintadialogit.h"
#include "frame/asetusarkki.h"
#include "frame/komennot.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "publish/rivin_parametrit.h"
#include "racedata/ajat.h"
#include "racedata/apu.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/listaasetukset.h"
#include "racedata/rivimallit.h"
#include "racedata/sarja.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/tietokentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tilarivi.h"
#include "racedata/tulostus.h"
#include "racedata/vertailut.h"
#include "results/aikataulu.h"
#include "results/laajat_tulosteet.h"
#include "results/lahtojonot.h"
#include "results/lahtolistat.h"
#include "results/sarjan_lahtolista.h"
#include "results/sivuotsikot.h"

namespace {

constexpr int JARJESTYS_LAHTOAIKA = 21;
constexpr int KARSINOITA_ENINTAAN_LISTALLA = 250;
constexpr int SARJATYYPPI_JOUKKUE = 1;

// The chosen classes while the dialog lives: class indexes ended by -1.
std::vector<std::int16_t> valitut;

// Every class in use in class-index order, when nothing was chosen yet.
void Varmista_Sarjalista() {
  // Tests the vector's size, not its contents: a list already allocated by Valitse is kept as it
  // stands, even if its first entry is -1.
  if (!valitut.empty()) return;
  valitut.assign(static_cast<std::size_t>(MaximiSarjat) + 1, -1);
  std::size_t n = 0;
  // Stopping below MaximiSarjat fills at most MaximiSarjat - 1 of the MaximiSarjat + 1 entries, so
  // a -1 is left at the end for the loops that stop there.
  for (int s = 1; s <= Sarjojen_Maara() && s < MaximiSarjat; ++s)
    if (Sarja_Kaytossa(s)) valitut[n++] = static_cast<std::int16_t>(s);
}

// Longer text is cut to 63 characters. The buffer starts zeroed, so a control that can't be read
// gives an empty string.
std::string Teksti(HWND d, int id) {
  char t[64] = {};
  GetDlgItemText(d, id, t, sizeof t);
  return t;
}

// Only the first character counts, and an empty field becomes '*'. A class whose Startplace is
// '\0' gives such an empty field in Avaa.
char Lahtopaikka(HWND d) {
  const std::string t = Teksti(d, LL_LAHTOPAIKKA);
  return t.empty() ? '*' : t[0];
}

// Reads a signed number. GetDlgItemInt gives 0 for empty or non-numeric text, so callers see 0
// both for a typed zero and for no number, and must handle negatives themselves.
int Luku(HWND d, int id) { return static_cast<int>(GetDlgItemInt(d, id, nullptr, TRUE)); }

void Nayta_Tulos(HWND d, int rivit) {
  char t[64];
  std::snprintf(t, sizeof t, "Tehty rivejä %d kpl", rivit);
  SetDlgItemText(d, LL_TULOS, t);
}

std::string Taysi(std::int32_t ms) { return Aika_Tekstiksi_Taysi(ms, '='); }

// The class's competitors by start time, sorted by the three keys (third
// first: the sort is stable, so the first key decides first).
int Hae_Jarjestettyna(int sarja, std::vector<std::int16_t>& lista, const short* avaimet) {
  // Refilled with -1 on every call because callers reuse one vector from class to class: a short
  // class must not be followed by indexes left from a longer one. The extra entry leaves room for
  // the end mark when Maximi competitors are listed.
  lista.assign(static_cast<std::size_t>(Maximi > 0 ? Maximi : 0) + 1, -1);
  const int n = Hae_Sarjan_Kilpailijat(sarja, lista.data(), JARJESTYS_LAHTOAIKA);
  if (n < 1) return 0;
  Jarjesta_Avaimilla(avaimet, lista.data(), n);
  return n;
}

void Avaa(HWND d) {
  valitut.clear();
  Keskita_Ikkuna(d, GetParent(d));
  SetDlgItemInt(d, LL_KARSINAT, Karsinat, FALSE);
  const int sarja = valittu_sarja;
  // Record 0 is the race header, whose fields are the defaults of new classes:
  // with no class listed yet there is no default class to fill in.
  if (sarja >= 1 && Sarja_Kelpaa(sarja)) {
    // A reference, not a copy: the FirstBib correction below has to reach the shared class record.
    Sarja& s = sarjat[sarja];
    const char paikka[2] = {s.Startplace, '\0'};
    SetDlgItemText(d, LL_LAHTOPAIKKA, paikka);
    SetDlgItemText(d, LL_ENSIMMAINEN_AIKA, Aika_Tekstiksi_Kaksoispistein(s.Firststart, '=').c_str());
    const int pienin = Pienin_Numero(sarja, -1);
    // The stored first bib follows the bibs in use. With FirstBib 1 and a smallest bib of 101, the
    // record becomes 101 and the field below shows 101. A negative result leaves the record alone.
    if (pienin >= 0 && pienin != s.FirstBib) {
      // A changed first bib is saved and sent like any class change.
      s.FirstBib = static_cast<std::uint16_t>(pienin);
      if (muutetut_sarjat != nullptr) Aseta_Bitti(muutetut_sarjat, sarja);
      Sarjan_Kentta_Muuttui(sarja, SARJAKENTTA_FIRSTBIB);
    }
    SetDlgItemInt(d, LL_ENSIMMAINEN_NRO, s.FirstBib, FALSE);
    SetDlgItemInt(d, LL_LAHTOVALI, s.Interval, FALSE);
    SetDlgItemText(d, LL_VIIMEINEN_AIKA, Taysi(s.Laststart).c_str());
    SetDlgItemInt(d, LL_VIIMEINEN_NRO, static_cast<UINT>(Anna_Suurin_Numero(sarja)), FALSE);
  }
  CheckDlgButton(d, LL_RINNAN, Karsinatulostus ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(d, LL_TYHJAT_AJAT, BST_CHECKED);
}

void Valitse(HWND d, bool omaan_jarjestykseen) {
  // The selection dialog gets a bare pointer to this storage, so it must have its full size before
  // the call.
  if (valitut.empty()) valitut.assign(static_cast<std::size_t>(MaximiSarjat) + 1, -1);
  const INT_PTR n = DialogBoxParam(GetModuleHandle(nullptr), omaan_jarjestykseen ? "VALINTA_LISTAAN" : "VALINTA_BOXIT",
                                   d, omaan_jarjestykseen ? DlgValintaListaan : DlgValintaBoxit,
                                   reinterpret_cast<LPARAM>(valitut.data()));
  char t[64];
  std::snprintf(t, sizeof t, "valittuna %d sarjaa, ei vielä tulostettu", static_cast<int>(n));
  SetDlgItemText(d, LL_TULOS, t);
  // Finds the range covering all chosen classes. A negative viimeinen marks that no valid class
  // has been met, so the first one sets all four limits unconditionally. Without that test, eka
  // would stay at its initial 0 for any later start: starts 3600000 and 3000000 must give 3000000.
  int pienin = -1, suurin = -1, viimeinen = -1;
  std::int32_t eka = 0, vika = 0;
  for (std::size_t i = 0; i < valitut.size() && valitut[i] >= 1; ++i) {
    const int sarja = valitut[i];
    if (!Sarja_Kelpaa(sarja)) continue;
    const Sarja& s = sarjat[sarja];
    if (viimeinen < 0 || s.FirstBib < pienin) pienin = s.FirstBib;
    const int suurin_numero = Anna_Suurin_Numero(sarja);
    if (viimeinen < 0 || suurin_numero > suurin) suurin = suurin_numero;
    if (viimeinen < 0 || s.Firststart < eka) eka = s.Firststart;
    if (viimeinen < 0 || s.Laststart > vika) vika = s.Laststart;
    viimeinen = sarja;
  }
  // With no valid class chosen, the range fields keep what they had.
  if (viimeinen < 0) return;
  SetDlgItemInt(d, LL_ENSIMMAINEN_NRO, static_cast<UINT>(pienin), FALSE);
  SetDlgItemInt(d, LL_VIIMEINEN_NRO, static_cast<UINT>(suurin), FALSE);
  SetDlgItemText(d, LL_ENSIMMAINEN_AIKA, Taysi(eka).c_str());
  SetDlgItemText(d, LL_VIIMEINEN_AIKA, Taysi(vika).c_str());
  // Intervals can't be merged like the limits, so the last valid class in the chosen order
  // supplies this one.
  SetDlgItemInt(d, LL_LAHTOVALI, sarjat[viimeinen].Interval, FALSE);
}

// One class's list for the commands 87, 88 and 89; the lines printed.
int Tulosta_Sarja(HWND d, int id, int sarja, const std::int16_t* lista, int n, char paikka) {
  // The pair order uses '*' instead of the chosen start place, and the check box picks row model
  // 14 or 13. Line-ups, the default branch, depend on the class: relay classes are tested first,
  // and a class that is neither relay nor team prints nothing, shows a status text and counts as 0
  // rows.
  switch (id) {
    case LL_LAHTOLISTAT: return Tulosta_Sarjan_Lahtolista(TULOSTIN, 1, static_cast<std::int16_t>(sarja), lista, paikka, n);
    case LL_PARIT:
      return Tulosta_Sarjan_Lahtolista(TULOSTIN, IsDlgButtonChecked(d, LL_KAHDELLE_RIVILLE) ? 14 : 13,
                                       static_cast<std::int16_t>(sarja), lista, '*', n);
    default:
      if (Sarja_On_Viestin_Sarja(sarjat[sarja]))
        return Tulosta_Viestikokoonpanot(TULOSTIN, static_cast<std::int16_t>(sarja), lista);
      if (Sarjan_Tyyppi(sarjat[sarja]) != SARJATYYPPI_JOUKKUE) {
        Aseta_Tilarivin_Teksti_Varilla("Ei joukkuekilpailu", 4, 0, RGB(0, 0xFF, 0));
        return 0;
      }
      return Tulosta_Joukkueiden_Jasenet(TULOSTIN, static_cast<std::int16_t>(sarja), lista);
  }
}

void Tulosta_Listat(HWND d, int id) {
  Varmista_Sarjalista();
  const char paikka = Lahtopaikka(d);
  std::vector<std::int16_t> lista;
  int rivit = 0;
  // Without Yhteen each class is sorted and printed separately, and empty classes are skipped.
  // With it, all chosen classes are gathered into one list.
  if (!Yhteen) {
    for (std::size_t i = 0; i < valitut.size() && valitut[i] >= 1; ++i) {
      const int n = Hae_Jarjestettyna(valitut[i], lista, SequenceInfo);
      if (n < 1) continue;
      rivit += Tulosta_Sarja(d, id, valitut[i], lista.data(), n, paikka);
      if (Sivunvaihto) Tulosta_Mainos(0);
    }
  } else if (!valitut.empty() && valitut[0] >= 1) {
    lista.assign(static_cast<std::size_t>(Maximi > 0 ? Maximi : 0) + 1, -1);
    int n = 0;
    // Each call takes the count so far and returns the new one, so the classes are added one after
    // another; the sort must wait until all are in.
    for (std::size_t i = 0; i < valitut.size() && valitut[i] >= 1; ++i)
      n = Lisaa_Sarjan_Kilpailijat(n, valitut[i], lista.data());
    if (n > 0) {
      Jarjesta_Avaimilla(SequenceInfo, lista.data(), n);
      // The merged list is printed under the first chosen class, which for line-ups also decides
      // between the relay, team and refused cases.
      rivit = Tulosta_Sarja(d, id, valitut[0], lista.data(), n, paikka);
    }
  }
  Nayta_Tulos(d, rivit);
  Tulosta_Mainos(0);
}

void Tulosta_Oma_Malli(HWND d) {
  Varmista_Sarjalista();
  const char paikka = Lahtopaikka(d);
  std::vector<std::int16_t> lista;
  int rivit = 0;
  for (std::size_t i = 0; i < valitut.size() && valitut[i] >= 1; ++i) {
    // Sorted by the own model's keys rather than SequenceInfo. Yhteen is not consulted here, so
    // classes stay separate.
    const int n = Hae_Jarjestettyna(valitut[i], lista, vapaan_rivin_jarjestys);
    if (n < 1) continue;
    rivit += Tulosta_Sarjan_Lahtolista(TULOSTIN, 20, valitut[i], lista.data(), paikka, n);
    if (Sivunvaihto) Tulosta_Mainos(0);
  }
  Nayta_Tulos(d, rivit);
  Tulosta_Mainos(0);
}

void Tulosta_Karsinat(HWND d) {
  Varmista_Sarjalista();
  int karsinat = Luku(d, LL_KARSINAT);
  // Karsinat holds 8 bits, so the number is limited before the cast: 300 becomes 250, where a
  // plain cast would store 44.
  if (karsinat > 255) karsinat = KARSINOITA_ENINTAAN_LISTALLA;
  if (karsinat < 0) karsinat = 0;
  Karsinat = static_cast<std::uint8_t>(karsinat);
  std::vector<std::int16_t> lista;
  int rivit = 0;
  if (Karsinatulostus && karsinat < 6) {
    for (std::size_t i = 0; i < valitut.size() && valitut[i] >= 1; ++i)
      for (int p = 0; p < karsinat; ++p)
        if (Hae_Jarjestettyna(valitut[i], lista, SequenceInfo) > 0) Tulosta_Lahtojonot(TULOSTIN, valitut[i], lista.data());
  } else {
    char rivi[PISIN_LISTARIVI + 1] = {};
    // Pens form the outer loop, so pen 1 is listed for every chosen class before pen 2 begins. The
    // shared vector is therefore fetched and sorted anew for each class and pen.
    for (int p = 1; p <= karsinat; ++p) {
      for (std::size_t i = 0; i < valitut.size() && valitut[i] >= 1; ++i)
        if (Hae_Jarjestettyna(valitut[i], lista, SequenceInfo) > 0)
          rivit += Tulosta_Portin_Lahtolista(TULOSTIN, rivi, valitut[i], lista.data(), static_cast<std::uint8_t>(p));
    }
  }
  Nayta_Tulos(d, rivit);
  Tulosta_Mainos(0);
}

// A typed time in ms, held within the 32-bit range.
std::int32_t Millisekunneiksi(std::int32_t sekunnit) { return Rajaa_Aikaan(static_cast<long long>(sekunnit) * 1000); }

void Tulosta_Aikavali(HWND d) {
  const std::int32_t eka = Millisekunneiksi(Lue_Sekunnit_Tekstista(Teksti(d, LL_ENSIMMAINEN_AIKA).c_str()));
  const std::int32_t vika = Millisekunneiksi(Lue_Sekunnit_Tekstista(Teksti(d, LL_VIIMEINEN_AIKA).c_str()));
  int vali = Luku(d, LL_LAHTOVALI);
  // An empty, zero or negative interval becomes 30. It matters only when times without a starter
  // are listed too; the other call doesn't take it.
  if (vali < 1) vali = 30;
  const char paikka = Lahtopaikka(d);
  const int n = IsDlgButtonChecked(d, LL_TYHJAT_AJAT) ? Tulosta_Lahtopaikat(eka, vika, vali, paikka, Startlistmodel)
                                                      : Tulosta_Lahtoajoittain(eka, vika, paikka);
  Nayta_Tulos(d, n);
  Tulosta_Mainos(0);
}

void Tulosta_Nrovali(HWND d) {
  int vali = Luku(d, LL_LAHTOVALI);
  if (vali < 1) vali = 30;
  const int n = Tulosta_Numeroittain(Luku(d, LL_ENSIMMAINEN_NRO), Luku(d, LL_VIIMEINEN_NRO), vali, Lahtopaikka(d));
  Nayta_Tulos(d, n);
  Tulosta_Mainos(0);
}

// Reached only through WM_CLOSE. The list outlives the dialog because it is file-level, so it is
// emptied here; clear alone would keep the memory allocated.
void Sulje(HWND d) {
  valitut.clear();
  valitut.shrink_to_fit();
  Tulosta_Mainos(0);
  char loppu[4] = {};
  tulostusrivi = Tulosta_Puskuri(8, loppu, 0);
  EndDialog(d, 0);
}

}  // namespace

INT_PTR DlgLahtoListat(HWND d, UINT viesti, WPARAM wParam, LPARAM) {
  switch (viesti) {
    case WM_INITDIALOG: Avaa(d); return TRUE;
    case WM_CLOSE: Sulje(d); return TRUE;
    case WM_COMMAND: break;
    default: return FALSE;
  }
  switch (LOWORD(wParam)) {
    case LL_SARJAJARJESTYS: Valitse(d, false); return TRUE;
    case LL_OMA_JARJESTYS: Valitse(d, true); return TRUE;
    case LL_LAHTOLISTAT:
    case LL_KOKOONPANOT:
    case LL_PARIT: Tulosta_Listat(d, LOWORD(wParam)); return TRUE;
    case LL_OMA_MALLI: Tulosta_Oma_Malli(d); return TRUE;
    case LL_OMAN_MALLIN_MUUTOS:
      DialogBoxParam(GetModuleHandle(nullptr), "RIVIN_PARAMETRIT", d, DlgRivinParametrit, 0);
      return TRUE;
    case LL_KARSINALISTA: Tulosta_Karsinat(d); return TRUE;
    case LL_AIKAVALI: Tulosta_Aikavali(d); return TRUE;
    case LL_NROVALI: Tulosta_Nrovali(d); return TRUE;
    case LL_AIKATAULU: {
      char rivi[PISIN_LISTARIVI + 1] = {};
      Tulosta_Aikataulu(rivi);
      return TRUE;
    }
    case LL_OMINAISUUDET:
      asetussivu = ASETUSSIVU_LAHTOLISTA;
      Nayta_Asetusarvot(d);
      return TRUE;
    case LL_TYHJAT_AJAT:
      // The interval field is shown only while empty times are included. Hiding it keeps its text,
      // which Tulosta_Nrovali still reads.
      ShowWindow(GetDlgItem(d, LL_LAHTOVALI), IsDlgButtonChecked(d, LL_TYHJAT_AJAT) ? SW_SHOW : SW_HIDE);
      return TRUE;
    // Posts WM_CLOSE so that the button and the window's close command share Sulje. The id equals
    // IDCANCEL, so Esc arrives here as well.
    case LL_VALMIS: PostMessage(d, WM_CLOSE, 0, 0); return TRUE;
    default: return FALSE;
  }
}
