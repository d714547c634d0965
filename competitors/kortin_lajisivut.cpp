#include "competitors/kortin_lajisivut.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "competitors/kortin_sivut.h"
#include "competitors/urheilijakortti.h"
#include "platform/dialog.h"
#include "platform/propsheet.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/sijoitus.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietokentat.h"
#include "results/tulokset.h"
#include "splits/korkeushypyt.h"
#include "splits/yleisurheilurivit.h"
#include "sports/yritykset.h"
#include "timing/historia.h"
#include "timing/seurantaikkunat.h"

namespace {

enum class Laji { Vaakahyppy, Rimahyppy, Heitto };

constexpr int HYPPYSARKAIMET[] = {60, 130, 200};
constexpr int HEITTOSARKAIMET[] = {57, 149, 200};
constexpr int RIMASARKAIMET[] = {40, 90, 160};
// What the result and marks fields are read to.
constexpr int TULOKSEN_PITUUS = 7;
constexpr int MERKKIEN_PITUUS = 5;

int Kortin_Alalaji() {
  const Sarja* s = Kortin_Sarja();
  return s != nullptr ? s->Sporttype_Discipline : 0;
}

HWND Lista(HWND sivu) { return GetDlgItem(sivu, KORTTI_YRITYSLISTA); }

// The class's finish-follow window shows the competitor's new result.
void Paivita_Maaliikkuna(int karsina) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || !Sarja_Kelpaa(k->ClassID)) return;
  if (HWND ikkuna = Sarjan_Maaliikkuna(k->ClassID); IsWindow(ikkuna))
    PostMessage(ikkuna, WM_COMMAND, MAKEWPARAM(MAALI_NAYTOT_TULI, karsina), k->ClassID);
}

// The text typed as a result, in centimetres: whole centimetres, or metres
// with a decimal point or comma (the decimals past the second are cut).
int Tulos_Senteiksi(const char* teksti) {
  const char* erotin = std::strpbrk(teksti, ",.");
  if (erotin == nullptr) return std::atoi(teksti);
  // Digit by digit: "8,15" is 815, not a binary fraction just below it.
  int sentit = std::atoi(teksti) * 100;
  int kerroin = 10;
  for (const char* c = erotin + 1; kerroin > 0 && *c >= '0' && *c <= '9'; ++c, kerroin /= 10) sentit += (*c - '0') * kerroin;
  return sentit;
}

// ---- Jumps and throws ---------------------------------------------------------------------

// The attempt of the selected row into "Kierros", "Tulos" and on the jump page "Tuuli".
void Nayta_Yritys(HWND sivu, Laji laji) {
  const LRESULT rivi = SendMessage(Lista(sivu), LB_GETCURSEL, 0, 0);
  if (rivi < 0 || kortin_tietue == nullptr) return;
  const int n = static_cast<int>(rivi) + 1;
  SetDlgItemInt(sivu, LAJISIVU_KIERROS, static_cast<UINT>(n), FALSE);
  const Yritys y = Anna_Yritys(*kortin_tietue, n);
  char teksti[32];
  switch (y.merkki) {
    case MERKKI_OHITETTU: std::strcpy(teksti, "-"); break;
    case MERKKI_RIKKO: std::strcpy(teksti, "x"); break;
    case MERKKI_ONNISTUI:
      if (laji == Laji::Heitto)
        std::snprintf(teksti, sizeof teksti, "%.2f", y.tulos / 100.0);
      else
        std::snprintf(teksti, sizeof teksti, "%d", y.tulos);
      break;
    default: std::strcpy(teksti, " "); break;
  }
  SetDlgItemText(sivu, LAJISIVU_TULOS, teksti);
  if (laji == Laji::Vaakahyppy) {
    std::snprintf(teksti, sizeof teksti, "%.1f", y.tuuli / 10.0);
    SetDlgItemText(sivu, LAJISIVU_TUULI, teksti);
  }
}

int Tayta_Lista(HWND sivu) {
  if (kortin_tietue == nullptr) return 0;
  const int rivi = Tayta_Yrityslista(Lista(sivu), kortin_kilpailija, Kortin_Alalaji());
  SendMessage(Lista(sivu), LB_SETCURSEL, static_cast<WPARAM>(rivi), 0);
  return rivi;
}

// "&Lisää" and "&Muuta" store the typed attempt; "&Poista" stores it empty.
// Either way the result follows the attempts left, and the other PCs and the
// history hear of the attempt.
void Kirjaa_Kortin_Yritys(HWND sivu, Laji laji, bool poista) {
  const Sarja* s = Kortin_Sarja();
  if (s == nullptr) return;
  BOOL luettu = FALSE;
  const int n = static_cast<int>(GetDlgItemInt(sivu, LAJISIVU_KIERROS, &luettu, FALSE));
  if (!luettu || n < 1 || n > s->Kierroksia) return;
  int tulos = 0;
  int merkki = MERKKI_EI_YRITYSTA;
  double tuuli = 0.0;
  if (!poista) {
    char teksti[TULOKSEN_PITUUS + 1] = "";
    GetDlgItemText(sivu, LAJISIVU_TULOS, teksti, sizeof teksti);
    if (std::strpbrk(teksti, "-=") != nullptr) {
      merkki = MERKKI_OHITETTU;
    } else if (std::strpbrk(teksti, "xX") != nullptr) {
      merkki = MERKKI_RIKKO;
    } else {
      tulos = Tulos_Senteiksi(teksti);
      merkki = MERKKI_ONNISTUI;
      if (tulos < 1) tulos = 0, merkki = MERKKI_EI_YRITYSTA;
    }
    if (laji == Laji::Vaakahyppy) {
      char tuuliteksti[16] = "";
      GetDlgItemText(sivu, LAJISIVU_TUULI, tuuliteksti, sizeof tuuliteksti);
      tuuli = tuuliteksti[0] != '\0' ? Lue_Desimaaliluku(tuuliteksti) : 0.0;
    }
  }
  const int karsina = kortin_kilpailija;
  const int paras = Kirjaa_Yritys(karsina, n, tulos, merkki, tuuli);
  if (paras < 0) return;
  Kilpailija& k = *kortin_tietue;
  k.Totaltime = paras;
  Merkitse_Kortin_Muutos(KENTTA_TOTALTIME);
  // The others keep the same record: a finish time cleared here is sent too.
  if (k.Finishtime != 0) Merkitse_Kortin_Muutos(KENTTA_FINISHTIME);
  k.Finishtime = 0;
  Laske_Sarjan_Sijat(k.ClassID, nullptr);
  Paivita_Maaliikkuna(karsina);
  const Yritys y = Anna_Yritys(k, n);
  Yritys_Muuttui(karsina, laji == Laji::Heitto ? 'H' : 'P', y.tulos, y.merkki, laji == Laji::Heitto ? 0 : y.tuuli, 1,
                 n);
  Tayta_Yrityslista(Lista(sivu), karsina, Kortin_Alalaji());
  SendMessage(Lista(sivu), LB_SETCURSEL, 1, 0);
}

// ---- Bar heights --------------------------------------------------------------------------

// The height of the selected row; -1 when no row is selected.
int Valittu_Korkeus(HWND sivu) {
  const LRESULT rivi = SendMessage(Lista(sivu), LB_GETCURSEL, 0, 0);
  if (rivi < 0) return -1;
  return static_cast<int>(SendMessage(Lista(sivu), LB_GETITEMDATA, static_cast<WPARAM>(rivi), 0));
}

// The height of the selected row and its marks, or the class's bar height.
void Nayta_Korkeus(HWND sivu) {
  if (kortin_tietue == nullptr) return;
  int korkeus = Valittu_Korkeus(sivu);
  if (korkeus < 0) {
    const Sarja* s = Kortin_Sarja();
    korkeus = s != nullptr ? s->Riman_Korkeus : 0;
  }
  SetDlgItemInt(sivu, LAJISIVU_KORKEUS, static_cast<UINT>(korkeus), FALSE);
  char merkit[4];
  Korkeuden_Yritysmerkit(kortin_kilpailija, korkeus, merkit);
  SetDlgItemText(sivu, LAJISIVU_MERKIT, merkit);
}

void Rimapainike(HWND sivu, int komento) {
  if (kortin_tietue == nullptr) return;
  const int karsina = kortin_kilpailija;
  char merkit[MERKKIEN_PITUUS + 1] = "";
  GetDlgItemText(sivu, LAJISIVU_MERKIT, merkit, sizeof merkit);
  int korkeus = 0;
  int tulos = -1;
  if (komento == LAJISIVU_LISAA) {
    BOOL luettu = FALSE;
    korkeus = static_cast<int>(GetDlgItemInt(sivu, LAJISIVU_KORKEUS, &luettu, FALSE));
    if (!luettu) return;
  } else {
    korkeus = Valittu_Korkeus(sivu);
    if (korkeus < 1) return;
  }
  int ennen[3];
  for (int y = 1; y <= 3; ++y) ennen[y - 1] = Yritysmerkki(karsina, korkeus, y);
  switch (komento) {
    case LAJISIVU_MUUTA:
      tulos = On_Yritysmerkki(merkit) ? Aseta_Korkeusyritykset_Tekstista(karsina, korkeus, merkit)
                                      : Poista_Korkeus(karsina, korkeus);
      break;
    case LAJISIVU_LISAA:
      tulos = Aseta_Korkeusyritykset_Tekstista(karsina, korkeus, merkit);
      break;
    default:
      tulos = Poista_Korkeus(karsina, korkeus);
      break;
  }
  kortin_tietue->Totaltime = Paras_Ylitetty_Korkeus(karsina);
  if (tulos >= 0) {
    ++muutoslaskuri;
    Merkitse_Kortin_Muutos(KENTTA_TOTALTIME);
    // The points follow the heights as on the PCs that take the messages.
    const float pisteet = kortin_tietue->Timepoints;
    Laske_Kilpailijan_Tulos(karsina, kortin_tietue->ClassID);
    if (kortin_tietue->Timepoints != pisteet) Merkitse_Kortin_Muutos(KENTTA_TIMEPOINTS);
    Ilmoita_Korkeuden_Yritykset(karsina, korkeus);
    // Only marked attempts are told of a kept height: a mark taken away is
    // told as an empty attempt, or the others would keep it.
    if (Yritysmerkki(karsina, korkeus, 1) >= 0)
      for (int y = 1; y <= 3; ++y)
        if (ennen[y - 1] > MERKKI_EI_YRITYSTA && Yritysmerkki(karsina, korkeus, y) == MERKKI_EI_YRITYSTA)
          Yritys_Muuttui(karsina, 'K', korkeus, MERKKI_EI_YRITYSTA, 0, 1, y);
  }
  const int rivi = Tayta_Lista(sivu);
  if (rivi >= 0) Nayta_Korkeus(sivu);
  CheckDlgButton(sivu, KORTTI_YRITYKSET_TAYNNA,
                 Perakkaiset_Virheyritykset(karsina) >= 3 ? BST_CHECKED : BST_UNCHECKED);
}

// ---- The page -----------------------------------------------------------------------------

void Tayta(HWND sivu, Laji laji) {
  const int* sarkaimet = laji == Laji::Rimahyppy ? RIMASARKAIMET : laji == Laji::Heitto ? HEITTOSARKAIMET : HYPPYSARKAIMET;
  SendMessage(Lista(sivu), LB_SETTABSTOPS, std::size(HYPPYSARKAIMET), reinterpret_cast<LPARAM>(sarkaimet));
  SendMessage(Lista(sivu), LB_RESETCONTENT, 0, 0);
  Tayta_Lista(sivu);
  CheckDlgButton(sivu, KORTTI_YRITYKSET_TAYNNA,
                 kortin_tietue != nullptr && (kortin_tietue->Flags & TILA_YRITYKSET_TAYNNA) ? BST_CHECKED : BST_UNCHECKED);
  if (laji == Laji::Rimahyppy)
    Nayta_Korkeus(sivu);
  else
    Nayta_Yritys(sivu, laji);
}

// Only "all attempts used" is stored on Apply, when it differs from the opening.
void Tallenna(HWND sivu) {
  if (kortin_tietue == nullptr) return;
  const bool taynna = IsDlgButtonChecked(sivu, KORTTI_YRITYKSET_TAYNNA) == BST_CHECKED;
  if (taynna == ((kortin_alkutila.Flags & TILA_YRITYKSET_TAYNNA) != 0)) return;
  if (taynna)
    kortin_tietue->Flags |= TILA_YRITYKSET_TAYNNA;
  else
    kortin_tietue->Flags &= ~TILA_YRITYKSET_TAYNNA;
  Merkitse_Kortin_Muutos(KENTTA_FLAGS);
}

INT_PTR Komento(HWND sivu, Laji laji, WPARAM wParam) {
  const int tunnus = LOWORD(wParam);
  const int ilmoitus = HIWORD(wParam);
  switch (tunnus) {
    case KORTTI_YRITYSLISTA:
      if (ilmoitus != LBN_SELCHANGE) return FALSE;
      if (laji == Laji::Rimahyppy)
        Nayta_Korkeus(sivu);
      else
        Nayta_Yritys(sivu, laji);
      return TRUE;
    case KORTTI_YRITYKSET_TAYNNA:
      if (ilmoitus == BN_CLICKED) Kortin_Sivu_Muuttui(sivu);
      return TRUE;
    case LAJISIVU_LISAA:
    case LAJISIVU_MUUTA:
    case LAJISIVU_POISTA:
      if (ilmoitus != BN_CLICKED) return FALSE;
      if (laji == Laji::Rimahyppy)
        Rimapainike(sivu, tunnus);
      else
        Kirjaa_Kortin_Yritys(sivu, laji, tunnus == LAJISIVU_POISTA);
      return TRUE;
    default:
      return FALSE;
  }
}

template <Laji laji>
INT_PTR Lajisivu(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_COMMAND:
      return Komento(sivu, laji, wParam);
    case WM_NOTIFY:
      return Kortin_Sivun_Ilmoitus(sivu, lParam, KORTTI_LAJISIVU, [](HWND s) { Tayta(s, laji); }, Tallenna);
    default:
      return FALSE;
  }
}

}  // namespace

void Ilmoita_Korkeuden_Yritykset(int karsina, int korkeus) {
  int merkit[3];
  for (int y = 1; y <= 3; ++y) merkit[y - 1] = Yritysmerkki(karsina, korkeus, y);
  for (int y = 1; y <= 3; ++y) {
    // A height that is gone is told as three empty attempts.
    if (merkit[0] < 0)
      Yritys_Muuttui(karsina, 'K', korkeus, MERKKI_EI_YRITYSTA, 0, 1, y);
    else if (merkit[y - 1] != MERKKI_EI_YRITYSTA)
      Yritys_Muuttui(karsina, 'K', korkeus, merkit[y - 1], 0, 1, y);
  }
  // Once for the whole height, not once per attempt.
  Paivita_Maaliikkuna(karsina);
}

INT_PTR DlgVaakahypyt(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return Lajisivu<Laji::Vaakahyppy>(sivu, viesti, wParam, lParam);
}
INT_PTR DlgRimahypyt(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return Lajisivu<Laji::Rimahyppy>(sivu, viesti, wParam, lParam);
}
INT_PTR DlgHeitot(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return Lajisivu<Laji::Heitto>(sivu, viesti, wParam, lParam);
}
