/*
 * Runs the operator's dialogs for the shooting range: a chooser listing the lanes and a marking
 * window per lane. Both work on the shared array ampumaradat, where lane n is element n-1, and
 * neither keeps a copy of the lane. The chooser selects lanes, corrects hits and shot counts, and
 * opens or closes marking windows. A marking window passes the operator's clicks to the lane
 * functions, redraws itself from the lane afterwards and reports most actions to the control desk.
 * Changes made elsewhere reach it as VIESTI_RATA_MUUTTUI, which a timer turns into a redraw.
 * Another entry puts a shooter's lane among those shown on the video board.
 */
#include "sports/ammuntaikkunat.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "boards/taulut.h"
#include "racedata/yhteiset.h"
#include "racedata/tilarivi.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/tekstikentat.h"
#include "sports/ampumaradat.h"

HWND ammunta_ikkuna = nullptr;

// Not built yet: the windows open empty and close on WM_CLOSE.
INT_PTR DlgAmmunta(HWND dialogi, UINT viesti, WPARAM, LPARAM) {
  // TRUE lets the dialog manager set the initial keyboard focus.
  if (viesti == WM_INITDIALOG) return TRUE;
  // The nonzero result of DestroyWindow doubles as "message handled". It ends a modeless dialog;
  // one run by DialogBox has to be ended with EndDialog, as DlgAmpujat does.
  if (viesti == WM_CLOSE) return DestroyWindow(dialogi);
  return FALSE;
}

INT_PTR DlgAmmuTilanne(HWND dialogi, UINT viesti, WPARAM, LPARAM) {
  if (viesti == WM_INITDIALOG) return TRUE;
  if (viesti == WM_CLOSE) return DestroyWindow(dialogi);
  return FALSE;
}

namespace {

constexpr int NAYTETTAVIA_RATOJA = 5;

// Lane numbers start at 1, so 0 can stand for "no lane" in the window data and in the board's
// places. Check a number here before indexing with rata - 1.
bool Kelpaa_Radaksi(int rata) { return rata >= 1 && rata <= AMPUMARATOJA; }

// The lane's competitor while its slot holds a record of a real class; the
// link may outlive the record (a deleted competitor, a new race).
const Kilpailija* Radan_Kilpailija(const Ampumarata& r) {
  // A negative link means that no competitor is tied to the lane, so it must not reach the lookup.
  if (r.kilpailija < 0) return nullptr;
  const Kilpailija* k = Kilpailija_Paikassa(r.kilpailija);
  // Callers index sarjat with this ClassID without a test of their own, so a record without a
  // usable class counts as no competitor.
  if (k == nullptr || k->ClassID < 1 || !Sarja_Kelpaa(k->ClassID)) return nullptr;
  return k;
}

// A fixed-width field without its trailing blanks.
void Ilmoita_Ohjauspoydalle(int rata) {
  // Only lanes marked as selected are reported. The message is posted, so the caller goes on
  // without waiting for the control desk to handle it.
  if (ampumaradat[rata - 1].valittu && IsWindow(ohjauspoyta))
    PostMessage(ohjauspoyta, VIESTI_AMMUNTARATA, static_cast<WPARAM>(rata), 1);
}

// Gathers five check boxes into bits, the first box as bit 0: the first and third checked give 1 +
// 4 = 5. The five control ids must follow one another from eka. Aseta_Ruudut is the reverse.
std::uint8_t Ruutujen_Osumat(HWND dialogi, int eka) {
  std::uint8_t osumat = 0;
  for (int k = 0; k < 5; ++k)
    if (IsDlgButtonChecked(dialogi, eka + k) == BST_CHECKED) osumat = static_cast<std::uint8_t>(osumat | 1u << k);
  return osumat;
}

void Aseta_Ruudut(HWND dialogi, int eka, std::uint8_t osumat) {
  for (int k = 0; k < 5; ++k) CheckDlgButton(dialogi, eka + k, (osumat >> k & 1u) ? BST_CHECKED : BST_UNCHECKED);
}

// ---- AMPUJAT --------------------------------------------------------------------------------

// The chooser is modal: one at a time.
struct Ampujavalinta {
  bool taytetaan = false;       // the program is filling the fields: no change by the operator
  std::uint32_t valitut = 0;    // bit rata-1 for each selected line, as last seen
} ampujavalinta;

// Builds the chooser's line from the lane as it is now. A lane without a usable competitor gets
// the empty-lane text but still shows its hits, since those belong to the lane.
std::string Radan_Rivi(int rata) {
  const Ampumarata& r = ampumaradat[rata - 1];
  char alku[96];
  std::string rivi;
  if (const Kilpailija* k = Radan_Kilpailija(r)) {
    std::snprintf(alku, sizeof alku, "%2d   %3d ", rata, static_cast<int>(k->Bib));
    rivi = alku + Kentan_Teksti(k->Name, static_cast<int>(sizeof k->Name)) + "; " +
           Kentan_Teksti(k->Clubname, static_cast<int>(sizeof k->Clubname)) + "; ";
  } else {
    std::snprintf(alku, sizeof alku, "%2d  --- Tyhjä rata;    --", rata);
    rivi = alku;
  }
  // The shift binds tighter than the mask, so this tests bit k: osumat 5 gives "XOXOO".
  for (int k = 0; k < 5; ++k) rivi += (r.osumat >> k & 1u) ? 'X' : 'O';
  return rivi;
}

// Row i of the list is lane i + 1 and becomes bit i, so the list must keep lane order and
// AMPUMARATOJA may not exceed 32. LB_GETSEL answers a negative value on error, hence the test for
// above 0.
std::uint32_t Valitut_Rivit(HWND dialogi) {
  std::uint32_t valitut = 0;
  for (int i = 0; i < AMPUMARATOJA; ++i)
    if (SendDlgItemMessage(dialogi, AMPUJAT_LISTA, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0) valitut |= 1u << i;
  return valitut;
}

// Loads one lane into the edit fields. Setting the shot count raises EN_CHANGE before the call
// returns, so taytetaan has to be set around it; otherwise the program's own filling would enable
// the change button.
void Nayta_Radan_Merkit(HWND dialogi, int rata) {
  const Ampumarata& r = ampumaradat[rata - 1];
  ampujavalinta.taytetaan = true;
  SetDlgItemInt(dialogi, AMPUJAT_RATA, static_cast<UINT>(rata), FALSE);
  Aseta_Ruudut(dialogi, AMPUJAT_LAIKKA1, r.osumat);
  SetDlgItemInt(dialogi, AMPUJAT_LAUKAUKSET, r.laukaukset, FALSE);
  ampujavalinta.taytetaan = false;
  EnableWindow(GetDlgItem(dialogi, AMPUJAT_MUUTA), FALSE);
}

void Tayta_Radat(HWND dialogi) {
  ampujavalinta.taytetaan = true;
  SendDlgItemMessage(dialogi, AMPUJAT_LISTA, LB_RESETCONTENT, 0, 0);
  // The lowest selected lane, 0 when none is; its marks go into the edit fields once the list is
  // complete.
  int ensimmainen = 0;
  for (int rata = 1; rata <= AMPUMARATOJA; ++rata) {
    const std::string rivi = Radan_Rivi(rata);
    SendDlgItemMessage(dialogi, AMPUJAT_LISTA, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi.c_str()));
    if (!ampumaradat[rata - 1].valittu) continue;
    SendDlgItemMessage(dialogi, AMPUJAT_LISTA, LB_SETSEL, TRUE, rata - 1);
    if (ensimmainen == 0) ensimmainen = rata;
  }
  ampujavalinta.taytetaan = false;
  // Read back after the filling, so that the next selection change is compared with what the list
  // really shows.
  ampujavalinta.valitut = Valitut_Rivit(dialogi);
  if (ensimmainen) Nayta_Radan_Merkit(dialogi, ensimmainen);
  EnableWindow(GetDlgItem(dialogi, AMPUJAT_MUUTA), FALSE);
}

// The line of a lane anew, its selection kept.
void Uudista_Rivi(HWND dialogi, int rata) {
  // The selection belongs to the row and is lost with LB_DELETESTRING, so it is read first and set
  // again after the insertion. Inserting at the same index keeps row and lane in step.
  const bool valittu = SendDlgItemMessage(dialogi, AMPUJAT_LISTA, LB_GETSEL, static_cast<WPARAM>(rata - 1), 0) > 0;
  const std::string rivi = Radan_Rivi(rata);
  SendDlgItemMessage(dialogi, AMPUJAT_LISTA, LB_DELETESTRING, static_cast<WPARAM>(rata - 1), 0);
  SendDlgItemMessage(dialogi, AMPUJAT_LISTA, LB_INSERTSTRING, static_cast<WPARAM>(rata - 1),
                     reinterpret_cast<LPARAM>(rivi.c_str()));
  if (valittu) SendDlgItemMessage(dialogi, AMPUJAT_LISTA, LB_SETSEL, TRUE, rata - 1);
}

// Writes the edit fields into the lane they name, which is the number in the lane field and not
// the list selection. Nothing is changed when that number is not a lane; text that is no number is
// reported as 0.
void Muuta_Rataa(HWND dialogi) {
  BOOL luku = FALSE;
  const int rata = static_cast<int>(GetDlgItemInt(dialogi, AMPUJAT_RATA, &luku, TRUE));
  if (!luku || !Kelpaa_Radaksi(rata)) {
    char teksti[64];
    std::snprintf(teksti, sizeof teksti, "Ratanumerona %d ei kelpaa", luku ? rata : 0);
    MessageBox(dialogi, teksti, "Valitettavasti", MB_OK);
    return;
  }
  // An empty or unreadable count comes back as 0. The lane keeps the count in one byte, so 300 is
  // stored as 255 instead of wrapping to 44.
  const UINT laukaukset = GetDlgItemInt(dialogi, AMPUJAT_LAUKAUKSET, nullptr, FALSE);
  Ampumarata& r = ampumaradat[rata - 1];
  r.laukaukset = static_cast<std::uint8_t>(laukaukset > 255 ? 255 : laukaukset);
  r.osumat = Ruutujen_Osumat(dialogi, AMPUJAT_LAIKKA1);
  // The boards repaint the lanes when the count moves.
  ++ratasanomalaskuri;
  Ilmoita_Radan_Ikkunalle(rata);
  Uudista_Rivi(dialogi, rata);
  EnableWindow(GetDlgItem(dialogi, AMPUJAT_MUUTA), FALSE);
}

// Each selected lane's window opened, or closed when it has one.
void Avaa_Tai_Sulje_Laukausikkunat(HWND dialogi) {
  int avattuja = 0;
  for (int rata = 1; rata <= AMPUMARATOJA; ++rata) {
    if (SendDlgItemMessage(dialogi, AMPUJAT_LISTA, LB_GETSEL, static_cast<WPARAM>(rata - 1), 0) <= 0) continue;
    HWND ikkuna = ampumaradat[rata - 1].ikkuna;
    if (IsWindow(ikkuna)) {
      // WM_DESTROY is handled within this call, and there DlgLaukaukset replaces the handle kept
      // in the lane.
      DestroyWindow(ikkuna);
      continue;
    }
    // Owned by the main window: they stay open after the chooser closes.
    ikkuna = CreateDialogParam(GetModuleHandle(nullptr), "LAUKAUKSET", paaikkuna, DlgLaukaukset, rata);
    // Counts only windows that were really created, so the first one gets position 1, the next 2,
    // and a failed creation leaves no gap.
    if (ikkuna != nullptr) Sijoita_Viereen(ikkuna, paaikkuna, ++avattuja);
  }
}

// ---- LAUKAUKSET -----------------------------------------------------------------------------

int Ikkunan_Rata(HWND dialogi) { return static_cast<int>(GetWindowLongPtr(dialogi, GWLP_USERDATA)); }

// The lane as it stands. The bib field is rewritten only when the lane's bib
// changed since the window last showed it, so a bib being typed survives a
// shot from the range.
void Nayta_Laukaukset(HWND dialogi, int rata, bool kaikki) {
  const Ampumarata& r = ampumaradat[rata - 1];
  // DWLP_USER holds the bib last shown, while GWLP_USERDATA holds the lane number. If 12 was shown
  // and the operator is typing 45, a shot on the lane still finds 12 here and leaves the field
  // alone. `kaikki` forces the rewrite.
  const LONG_PTR naytetty = GetWindowLongPtr(dialogi, DWLP_USER);
  if (kaikki || naytetty != r.numero) {
    if (r.numero != 0)
      SetDlgItemInt(dialogi, LAUK_BIB, static_cast<UINT>(r.numero), TRUE);
    else
      SetDlgItemText(dialogi, LAUK_BIB, "");
    SetWindowLongPtr(dialogi, DWLP_USER, r.numero);
  }
  char teksti[64] = "";
  if (const Kilpailija* k = Radan_Kilpailija(r)) {
    const std::string nimi =
        Kentan_Teksti(sarjat[k->ClassID].Class, static_cast<int>(sizeof sarjat[k->ClassID].Class)) + " " +
        Kentan_Teksti(k->Name, static_cast<int>(sizeof k->Name));
    SetDlgItemText(dialogi, LAUK_NIMI, nimi.c_str());
    // The lane counts shooting stages from 0, the window from 1.
    SetDlgItemInt(dialogi, LAUK_AMMUNTA, r.ammuntapaikka + 1u, FALSE);
  } else {
    // Text stays empty for a lane without a number; a positive number without a usable competitor
    // is named to the operator.
    if (r.numero > 0) std::snprintf(teksti, sizeof teksti, "Nroa %d ei ole kisassa", r.numero);
    SetDlgItemText(dialogi, LAUK_NIMI, teksti);
    SetDlgItemText(dialogi, LAUK_AMMUNTA, "");
  }
  Aseta_Ruudut(dialogi, LAUK_LAIKKA1, r.osumat);
  SetDlgItemInt(dialogi, LAUK_LAUKAUKSET, r.laukaukset, FALSE);
}

// Carries out one button of the marking window. After an action the window is drawn again from the
// lane, so it shows what the lane function stored and not merely what was clicked.
void Laukausikkunan_Komento(HWND dialogi, int rata, int tunnus) {
  if (tunnus >= LAUK_LAIKKA1 && tunnus < LAUK_LAIKKA1 + 5) {
    // The count on display goes along with the boxes, so the lane function learns what the
    // operator saw when clicking.
    const int nakyvat = static_cast<int>(GetDlgItemInt(dialogi, LAUK_LAUKAUKSET, nullptr, FALSE));
    Merkitse_Laukaus_Ikkunasta(rata, nakyvat, Ruutujen_Osumat(dialogi, LAUK_LAIKKA1), false);
    Nayta_Laukaukset(dialogi, rata, false);
    Ilmoita_Ohjauspoydalle(rata);
    return;
  }
  switch (tunnus) {
    case LAUK_MISS: {
      const int nakyvat = static_cast<int>(GetDlgItemInt(dialogi, LAUK_LAUKAUKSET, nullptr, FALSE));
      Merkitse_Laukaus_Ikkunasta(rata, nakyvat, Ruutujen_Osumat(dialogi, LAUK_LAIKKA1), true);
      Nayta_Laukaukset(dialogi, rata, false);
      Ilmoita_Ohjauspoydalle(rata);
      return;
    }
    case LAUK_ARRIVE: {
      BOOL luku = FALSE;
      const int numero = static_cast<int>(GetDlgItemInt(dialogi, LAUK_BIB, &luku, TRUE));
      // A bib field that holds no number is passed as 0. On -5 the window is not redrawn, so the
      // typed text stays for correction.
      if (Saapuminen_Ikkunasta(rata, luku ? numero : 0) == -5) {
        MessageBox(dialogi, "Anna ampujan numero 1-999", "Valitettavasti", MB_OK);
        return;
      }
      // Full redraw: the typed bib gives way to the number the lane now holds.
      Nayta_Laukaukset(dialogi, rata, true);
      Ilmoita_Ohjauspoydalle(rata);
      return;
    }
    case LAUK_LEAVE:
      Lahto_Ikkunasta(rata, Ruutujen_Osumat(dialogi, LAUK_LAIKKA1));
      Nayta_Laukaukset(dialogi, rata, true);
      Ilmoita_Ohjauspoydalle(rata);
      return;
    case LAUK_CLR:
      Tyhjenna_Rata_Ikkunasta(rata);
      Nayta_Laukaukset(dialogi, rata, true);
      return;
    case LAUK_EXIT:
    case IDCANCEL:
      DestroyWindow(dialogi);
      return;
    default:
      return;
  }
}

}  // namespace

// Finds the lane by the shooter's bib and puts it in one of the board's places. Returns the lane,
// also when it was already shown, or -1 after a message when no lane has the bib. A bib of 0 or
// less skips the search, so it cannot match a lane whose number is 0.
int Valitse_Ampujan_Rata(HWND ikkuna, int numero) {
  int rata = 0;
  for (int i = 1; i <= AMPUMARATOJA && numero > 0; ++i) {
    if (ampumaradat[i - 1].numero == numero) {
      rata = i;
      break;
    }
  }
  if (rata == 0) {
    char teksti[80];
    std::snprintf(teksti, sizeof teksti, "Kilpailijaa numerolla %d ei löydy radoilta", numero);
    MessageBox(ikkuna, teksti, "Valitettavasti", MB_OK);
    return -1;
  }
  std::int16_t* paikat = videotaulu.naytettavat_radat;
  // A second "A" for the same shooter would fill the board with one lane.
  for (int i = 0; i < NAYTETTAVIA_RATOJA; ++i)
    if (paikat[i] == rata) return rata;
  // The first place without a valid lane is taken: with 2, 4, 0, 0, 0 shown, lane 3 goes third.
  // When all five are in use the index stays 0 and the first place is overwritten.
  int vapaa = 0;
  for (int i = 0; i < NAYTETTAVIA_RATOJA; ++i) {
    if (!Kelpaa_Radaksi(paikat[i])) {
      vapaa = i;
      break;
    }
  }
  paikat[vapaa] = static_cast<std::int16_t>(rata);
  return rata;
}

// Handles the chooser. The list selection is working state until AMPUJAT_HYVAKSY copies it to the
// lanes, and cancelling drops it. Corrections made with AMPUJAT_MUUTA are written at once and
// survive a cancel.
INT_PTR DlgAmpujat(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  switch (viesti) {
    case WM_INITDIALOG:
      ampujavalinta = Ampujavalinta{};
      Tayta_Radat(dialogi);
      return TRUE;
    case WM_COMMAND: {
      const int tunnus = LOWORD(wParam);
      const WORD ilmoitus = HIWORD(wParam);
      if (tunnus == AMPUJAT_LISTA) {
        if (ilmoitus != LBN_SELCHANGE || ampujavalinta.taytetaan) return TRUE;
        const std::uint32_t valitut = Valitut_Rivit(dialogi);
        // Keeps only lines selected since the last look: from 0101 to 0111 leaves 0010, so lane 2
        // is loaded into the fields. Deselecting leaves nothing here, and the fields stay as they
        // are.
        const std::uint32_t uudet = valitut & ~ampujavalinta.valitut;
        ampujavalinta.valitut = valitut;
        for (int rata = 1; rata <= AMPUMARATOJA; ++rata) {
          if (uudet & 1u << (rata - 1)) {
            Nayta_Radan_Merkit(dialogi, rata);
            break;
          }
        }
        return TRUE;
      }
      if ((tunnus >= AMPUJAT_LAIKKA1 && tunnus < AMPUJAT_LAIKKA1 + 5 && ilmoitus == BN_CLICKED) ||
          (tunnus == AMPUJAT_LAUKAUKSET && ilmoitus == EN_CHANGE)) {
        if (!ampujavalinta.taytetaan) EnableWindow(GetDlgItem(dialogi, AMPUJAT_MUUTA), TRUE);
        return TRUE;
      }
      switch (tunnus) {
        case AMPUJAT_MUUTA:
          Muuta_Rataa(dialogi);
          return TRUE;
        case AMPUJAT_UUDISTA:
          Tayta_Radat(dialogi);
          return TRUE;
        case AMPUJAT_KAIKKI:
          // Index -1 addresses every line. LB_SETSEL sends no LBN_SELCHANGE, so the remembered
          // selection has to be brought up to date by hand.
          SendDlgItemMessage(dialogi, AMPUJAT_LISTA, LB_SETSEL, TRUE, -1);
          ampujavalinta.valitut = Valitut_Rivit(dialogi);
          return TRUE;
        case AMPUJAT_EI_VALITTUJA:
          SendDlgItemMessage(dialogi, AMPUJAT_LISTA, LB_SETSEL, FALSE, -1);
          ampujavalinta.valitut = 0;
          return TRUE;
        case AMPUJAT_MERKKAUS:
          Avaa_Tai_Sulje_Laukausikkunat(dialogi);
          EndDialog(dialogi, IDOK);
          return TRUE;
        case AMPUJAT_HYVAKSY:
          // The selection is read from the list box, so this has to come before the dialog is
          // ended.
          for (int rata = 1; rata <= AMPUMARATOJA; ++rata)
            ampumaradat[rata - 1].valittu =
                SendDlgItemMessage(dialogi, AMPUJAT_LISTA, LB_GETSEL, static_cast<WPARAM>(rata - 1), 0) > 0 ? 1 : 0;
          EndDialog(dialogi, IDOK);
          return TRUE;
        case AMPUJAT_PERUUTA:
          EndDialog(dialogi, IDCANCEL);
          return TRUE;
        default:
          return FALSE;
      }
    }
    case WM_CLOSE:
      EndDialog(dialogi, IDCANCEL);
      return TRUE;
    default:
      return FALSE;
  }
}

// Serves one lane's modeless window. The lane number arrives as the creation parameter and is kept
// in the window data; until then that data is 0, which is no lane, so earlier commands are
// ignored.
INT_PTR DlgLaukaukset(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG: {
      const int rata = static_cast<int>(lParam);
      if (!Kelpaa_Radaksi(rata)) {
        DestroyWindow(dialogi);
        return TRUE;
      }
      SetWindowLongPtr(dialogi, GWLP_USERDATA, rata);
      ampumaradat[rata - 1].ikkuna = dialogi;
      // A notice left over from a window of this lane closed earlier.
      Kuittaa_Radan_Ilmoitus(rata);
      char otsikko[64];
      std::snprintf(otsikko, sizeof otsikko, "(189) Radan %d laukausten merkkaus", rata);
      SetWindowText(dialogi, otsikko);
      Nayta_Laukaukset(dialogi, rata, true);
      return TRUE;
    }
    case VIESTI_RATA_MUUTTUI:
      // The repaint waits for the clock, so a burst of lane lines is one repaint.
      SetTimer(dialogi, LAUK_AJASTIN, LAUK_AJASTIN_MS, nullptr);
      return TRUE;
    case WM_TIMER: {
      if (wParam != LAUK_AJASTIN) return FALSE;
      // A window timer repeats until it is killed, so it is stopped here to give one redraw per
      // burst.
      KillTimer(dialogi, LAUK_AJASTIN);
      const int rata = Ikkunan_Rata(dialogi);
      if (!Kelpaa_Radaksi(rata)) return TRUE;
      Kuittaa_Radan_Ilmoitus(rata);
      // The bib field is not forced, because the operator may be typing in it when the timer
      // fires.
      Nayta_Laukaukset(dialogi, rata, false);
      return TRUE;
    }
    case WM_COMMAND: {
      const int rata = Ikkunan_Rata(dialogi);
      // BN_CLICKED is 0, so this drops the edit fields' change notices but lets through the
      // IDCANCEL that the Esc key sends.
      if (!Kelpaa_Radaksi(rata) || HIWORD(wParam) != BN_CLICKED) return FALSE;
      Laukausikkunan_Komento(dialogi, rata, LOWORD(wParam));
      return TRUE;
    }
    case WM_CLOSE:
      DestroyWindow(dialogi);
      return TRUE;
    case WM_DESTROY: {
      KillTimer(dialogi, LAUK_AJASTIN);
      const int rata = Ikkunan_Rata(dialogi);
      // An all-ones value is no window, so IsWindow fails on it and the chooser opens a new window
      // for the lane next time.
      if (Kelpaa_Radaksi(rata)) ampumaradat[rata - 1].ikkuna = reinterpret_cast<HWND>(~std::uintptr_t{0});
      return FALSE;
    }
    default:
      return FALSE;
  }
}

LRESULT Avaa_Ampujat(HWND ikkuna, WORD, WPARAM, LPARAM) {
  // Returns only after the chooser has been closed; its result is not used.
  DialogBox(GetModuleHandle(nullptr), "AMPUJAT", ikkuna, DlgAmpujat);
  return 0;
}
