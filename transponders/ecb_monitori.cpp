/*
 * Shows the traffic of one reader port in a dialog and writes the operator's commands back to that
 * port. A received block arrives as a window message, is split into rows of the message list and
 * is freed there. Choosing a row sends its text on to the field boxes, so the list is the only
 * store of past lines. Buttons either prepare text in the command box or write to the port at
 * once. The port index is tied to the dialog at opening, and closing by any route ends in the same
 * clean-up, which also saves the check boxes for the next window.
 */
#include "transponders/ecb_monitori.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "devices/monitorit.h"
#include "racedata/loki.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/apu.h"
#include "timing/kisakello.h"
#include "transponders/lukijamonitorit.h"

namespace {

constexpr char STX = 0x02, ETX = 0x03;
// Longest command without its ending. The buffers are sized from it: one more for the NUL, three
// more where CR LF is added too.
constexpr int KOMENTO_ENINTAAN = 48;

// The check boxes keep their state for the rest of the program run.
bool ei_infoja = false;
bool heksana = false;
bool ascii = true;

// 0 means the letter has no box, which ends the caller's parse. Letters that share a box overwrite
// each other, so the later field of a line stays visible.
int Kentan_Ruutu(char kirjain) {
  switch (kirjain) {
    case 'N': return ECB_N;
    case 'E': return ECB_E;
    case 'M': return ECB_M;
    case 'C': return ECB_C;
    case 'O': return ECB_O;
    case 'Y': return ECB_Y;
    case 'T': return ECB_T;
    case 'I': return ECB_I;
    case 'W': return ECB_W;
    case 'H': return ECB_H;
    case 'A': return ECB_A;
    case 'X': return ECB_X;
    case 'R': return ECB_R;
    case 'F': case 'D': return ECB_F;
    case 'K': return ECB_K;
    case 'V': return ECB_V;
    case '!': case 'S': return ECB_SARJA;
    case '&': case 'z': return ECB_TILA;
    default: return 0;
  }
}

// A Q field's time: the number after its second '-' as ms.
void Lisaa_Q_Aika(HWND ikkuna, const std::string& teksti) {
  // A missing first hyphen is carried on as npos, so text with fewer than two hyphens adds no row.
  const auto eka = teksti.find('-');
  const auto toka = eka == std::string::npos ? eka : teksti.find('-', eka + 1);
  if (toka == std::string::npos) return;
  const long long ms = std::atoll(teksti.c_str() + toka + 1);
  // For example 90061001 ms is 1 day and 3661001 ms, shown as " 1.01:01:01,001"; 3661001 alone
  // gives "  1:01:01,001".
  const long long paivat = ms / 86400000, paivassa = ms % 86400000;
  const int h = static_cast<int>(paivassa / 3600000), m = static_cast<int>(paivassa / 60000 % 60),
            s = static_cast<int>(paivassa / 1000 % 60), t = static_cast<int>(paivassa % 1000);
  char rivi[64];
  if (paivat > 0)
    std::snprintf(rivi, sizeof rivi, " %lld.%02d:%02d:%02d,%03d", paivat, h, m, s, t);
  else
    std::snprintf(rivi, sizeof rivi, "  %d:%02d:%02d,%03d", h, m, s, t);
  SendDlgItemMessage(ikkuna, ECB_RASTIT, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi));
}

// Without a port, or before its first time, the box keeps what it had.
void Nayta_Aikaleima(HWND dialogi) {
  const Kellolaite* p = Monitorin_Portti(dialogi);
  if (p == nullptr || p->ViimeksiSaatuAika <= 0) return;
  char teksti[16];
  Aika_Tekstiksi_Kaksoispistein(teksti, p->ViimeksiSaatuAika, '@');
  SetDlgItemText(dialogi, ECB_AIKALEIMA, teksti);
}

void Alusta(HWND dialogi, LPARAM parametri) {
  const LONG_PTR portti = parametri >= 0 && parametri < KELLOLAITTEITA ? parametri : -1;
  // Stored before the port is asked for, since Monitorin_Portti is given nothing but the dialog.
  // An index out of range is stored as -1.
  SetWindowLongPtr(dialogi, DWLP_USER, portti);
  CheckDlgButton(dialogi, ECB_EI_INFOJA, ei_infoja ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialogi, ECB_HEKSA, heksana ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialogi, ECB_ASCII, ascii ? BST_CHECKED : BST_UNCHECKED);
  // The chosen button and the command text below must agree: "/QD" is what Komento writes for
  // ECB_Q_KAIKKI.
  CheckRadioButton(dialogi, ECB_Q_KAIKKI, ECB_Q_TAMA, ECB_Q_KAIKKI);
  SetDlgItemText(dialogi, ECB_KOMENTO, "/QD");
  Kellolaite* p = Monitorin_Portti(dialogi);
  if (p == nullptr) return;
  p->ikkuna = dialogi;
  SetDlgItemInt(dialogi, ECB_INDEKSI, static_cast<UINT>(portti), TRUE);
  // The name may fill its array without a NUL, so its length is bounded by the array.
  const std::string nimi(p->nimi, strnlen(p->nimi, sizeof p->nimi));
  SetWindowText(dialogi, nimi.c_str());
  SetDlgItemText(dialogi, ECB_TILA, nimi.c_str());
  Nayta_Aikaleima(dialogi);
  char yhteys[64];
  // A serial port keeps the device name in the status box; the other two branches replace it with
  // the state of the connection.
  if (p->yhteysliput & YHTEYS_SARJA) {
    Portin_Yhteysteksti(*p, yhteys, sizeof yhteys);
    SetDlgItemText(dialogi, ECB_YHTEYS, yhteys);
  } else if (p->soketti >= 0) {
    Portin_Yhteysteksti(*p, yhteys, sizeof yhteys);
    SetDlgItemText(dialogi, ECB_TILA, "Kytkentä OK");
    SetDlgItemText(dialogi, ECB_YHTEYS, yhteys);
  } else {
    SetDlgItemText(dialogi, ECB_TILA, "Ei yhteyttä");
    SetDlgItemText(dialogi, ECB_YHTEYS, "Not OK");
  }
}

// A framed record: its lines (at ETX, CR and LF), or its bytes in hexadecimal.
void Nayta_Lohko(HWND dialogi, WPARAM wParam, char* lohko) {
  const int n = static_cast<int>(LOWORD(wParam));
  const std::string teksti(lohko, static_cast<std::size_t>(n));
  // One mark anywhere classes the whole block as info, and the check box then hides it from both
  // dumps.
  const bool info = teksti.find("IETS") != std::string::npos || teksti.find("IECU") != std::string::npos;
  if (!(info && IsDlgButtonChecked(dialogi, ECB_EI_INFOJA) == BST_CHECKED)) {
    if (IsDlgButtonChecked(dialogi, ECB_HEKSA) == BST_CHECKED) Nayta_Heksana(dialogi, ECB_SANOMAT, lohko, n);
    if (IsDlgButtonChecked(dialogi, ECB_ASCII) == BST_CHECKED) {
      std::string rivi;
      // Runs one step past the end with a made-up line feed, so a last line without an ending is
      // still listed. The empty line between CR and LF adds no row.
      for (int i = 0; i <= n; ++i) {
        const char c = i < n ? lohko[i] : '\n';
        if (c == ETX || c == '\r' || c == '\n') {
          if (!rivi.empty() && rivi[0] == STX) rivi.erase(0, 1);
          if (!rivi.empty()) Lisaa_Monitorin_Rivi(dialogi, ECB_SANOMAT, rivi.c_str());
          rivi.clear();
        } else {
          // Tabs become the separator that Nayta_ECB_Kentat splits on when the row is chosen
          // later.
          rivi += c == '\t' ? ';' : c;
        }
      }
    }
  }
  // The block belongs to this window once received, so it is freed even when nothing of it was
  // listed.
  Vapauta_Muisti(dialogi, lohko);
  Nayta_Aikaleima(dialogi);
}

// The command and CR LF to the unit; a failed write to a socket is told.
void Laheta(HWND dialogi, const char* komento) {
  Kellolaite* p = Monitorin_Portti(dialogi);
  if (p == nullptr) return;
  char teksti[KOMENTO_ENINTAAN + 3];
  // The precision cuts a longer command, so CR LF always fits and n is at most 50.
  const int n = std::snprintf(teksti, sizeof teksti, "%.*s\r\n", KOMENTO_ENINTAAN, komento);
  const int kirjoitettu = Kirjoita_Porttiin(Monitorin_Indeksi(dialogi), teksti, n);
  if (!(p->yhteysliput & YHTEYS_SARJA) && kirjoitettu != n) SetDlgItemText(dialogi, ECB_TILA, "ECB-write error");
}

void Laheta_Komentoruutu(HWND dialogi) {
  char komento[KOMENTO_ENINTAAN + 1] = "";
  GetDlgItemText(dialogi, ECB_KOMENTO, komento, sizeof komento);
  Laheta(dialogi, komento);
}

// An empty or non-numeric box reads as 0, which the callers must allow for.
int Luku(HWND dialogi, int id) { return static_cast<int>(GetDlgItemInt(dialogi, id, nullptr, FALSE)); }

// The four query choices only fill the command box and wait for ECB_LAHETA; the other commands
// write to the port directly.
void Komento(HWND dialogi, int id) {
  char komento[KOMENTO_ENINTAAN + 1];
  switch (id) {
    case ECB_Q_KAIKKI:
      SetDlgItemText(dialogi, ECB_KOMENTO, "/QD");
      break;
    case ECB_Q_TANAAN:
      SetDlgItemText(dialogi, ECB_KOMENTO, "/QM");
      break;
    case ECB_Q_ALKAEN:
      std::snprintf(komento, sizeof komento, "/QF%d", Luku(dialogi, ECB_NUMERO));
      SetDlgItemText(dialogi, ECB_KOMENTO, komento);
      break;
    case ECB_Q_TAMA:
      std::snprintf(komento, sizeof komento, "/QC%d", Luku(dialogi, ECB_NUMERO));
      SetDlgItemText(dialogi, ECB_KOMENTO, komento);
      break;
    case ECB_Q_MONTA:
      // The count is read once, the number anew each round. With number 120 and count 3 it sends
      // /QC120, /QC121 and /QC122 and leaves 123 in the box; a count of 0 sends nothing.
      for (int kertoja = Luku(dialogi, ECB_KERTOJA); kertoja > 0; --kertoja) {
        SetDlgItemInt(dialogi, ECB_KERTOJA_JALJELLA, static_cast<UINT>(kertoja), FALSE);
        const int numero = Luku(dialogi, ECB_NUMERO);
        std::snprintf(komento, sizeof komento, "/QC%d", numero);
        Laheta(dialogi, komento);
        SetDlgItemInt(dialogi, ECB_NUMERO, static_cast<UINT>(numero + 1), FALSE);
      }
      SetDlgItemInt(dialogi, ECB_KERTOJA_JALJELLA, 0, FALSE);
      break;
    case ECB_VAIHDA_KOODI: {
      const int koodi = Luku(dialogi, ECB_RASTIKOODI);
      // An empty box gives 0 and so ends in the message, not in a command.
      if (koodi >= 1 && koodi <= 248) {
        std::snprintf(komento, sizeof komento, "/CD%d", koodi);
        Laheta(dialogi, komento);
      } else {
        std::snprintf(komento, sizeof komento, "Check postcode value (%d) ?", koodi);
        SetDlgItemText(dialogi, ECB_TILA, komento);
      }
      break;
    }
    case ECB_TYHJENNA:
      if (MessageBox(dialogi, "Do you want clear the memory of ECB", "Oletko aivan varma", MB_YESNO) == IDYES)
        Laheta(dialogi, "/CL");
      break;
    case ECB_AJAKSI: {
      char sekunti[16];
      Kisakellon_Seuraava_Sekunti(sekunti, false);
      std::snprintf(komento, sizeof komento, "/SC%s", sekunti);
      // Sent before the box and the log are updated, so that neither delays a command that carries
      // a time.
      Laheta(dialogi, komento);
      SetDlgItemText(dialogi, ECB_KOMENTO, komento);
      Kirjoita_Lokiin("Emitaika", komento);
      break;
    }
    case ECB_LAHETA:
      Laheta_Komentoruutu(dialogi);
      break;
    case ECB_TYHJAA_LISTA:
      SendDlgItemMessage(dialogi, ECB_SANOMAT, LB_RESETCONTENT, 0, 0);
      break;
    case ECB_EXIT:
    case IDCANCEL:
      DestroyWindow(dialogi);
      break;
    default:
      break;
  }
}

void Valittu_Rivi(HWND dialogi) {
  const LRESULT valittu = SendDlgItemMessage(dialogi, ECB_SANOMAT, LB_GETCURSEL, 0, 0);
  if (valittu < 0) return;
  const LRESULT pituus = SendDlgItemMessage(dialogi, ECB_SANOMAT, LB_GETTEXTLEN, static_cast<WPARAM>(valittu), 0);
  if (pituus < 0) return;
  // One byte extra for the NUL that LB_GETTEXT writes.
  std::string rivi(static_cast<std::size_t>(pituus) + 1, '\0');
  SendDlgItemMessage(dialogi, ECB_SANOMAT, LB_GETTEXT, static_cast<WPARAM>(valittu),
                     reinterpret_cast<LPARAM>(rivi.data()));
  // Measured again, because LB_GETTEXTLEN may report more than the text's real length.
  Nayta_ECB_Kentat(rivi.c_str(), static_cast<int>(std::strlen(rivi.c_str())), dialogi);
}

// However the window goes, its check boxes are kept and the port forgets it.
void Sulkeutuu(HWND dialogi) {
  // The boxes can still be read here, as WM_DESTROY reaches a window before its children are
  // destroyed.
  ei_infoja = IsDlgButtonChecked(dialogi, ECB_EI_INFOJA) == BST_CHECKED;
  heksana = IsDlgButtonChecked(dialogi, ECB_HEKSA) == BST_CHECKED;
  ascii = IsDlgButtonChecked(dialogi, ECB_ASCII) == BST_CHECKED;
  Irrota_Monitori(dialogi);
}

}  // namespace

// Boxes whose letter is absent keep their earlier text. "N12;C31;Q1-31-5000" puts 12 in the N box,
// 31 in two boxes, and the rows "  0:00:05,000" and "1-31-5000" in the list.
int Nayta_ECB_Kentat(const char* rivi, int pituus, HWND ikkuna) {
  SendDlgItemMessage(ikkuna, ECB_RASTIT, LB_RESETCONTENT, 0, 0);
  int i = 0;
  while (rivi != nullptr && i < pituus && rivi[i] != 0 && rivi[i] != ETX) {
    const char kirjain = rivi[i];
    if (kirjain == ';' || kirjain == '\r' || kirjain == '\n' || kirjain == STX) {
      ++i;
      continue;
    }
    int n = 0;
    while (i + 1 + n < pituus && rivi[i + 1 + n] != ';' && rivi[i + 1 + n] != 0 && rivi[i + 1 + n] != ETX &&
           rivi[i + 1 + n] != '\r' && rivi[i + 1 + n] != '\n')
      ++n;
    const std::string teksti(rivi + i + 1, static_cast<std::size_t>(n));
    // Moved past the field before any branch below, so each continue makes progress.
    i += 1 + n;
    // Skipped by name, since a letter without a box would end the line.
    if (kirjain == 'B') continue;
    if (kirjain == 'P' || kirjain == 'Q') {
      if (kirjain == 'Q') Lisaa_Q_Aika(ikkuna, teksti);
      SendDlgItemMessage(ikkuna, ECB_RASTIT, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(teksti.c_str()));
      continue;
    }
    const int ruutu = Kentan_Ruutu(kirjain);
    if (ruutu == 0) break;
    SetDlgItemText(ikkuna, ruutu, teksti.c_str());
    // The same code also goes to the box that ECB_VAIHDA_KOODI reads.
    if (kirjain == 'C') SetDlgItemText(ikkuna, ECB_RASTIKOODI, teksti.c_str());
  }
  return -2;
}

INT_PTR DlgEcb(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      Alusta(dialogi, lParam);
      return TRUE;
    case WM_PORTIN_TAVUT:
      if (lParam != 0) Nayta_Lohko(dialogi, wParam, reinterpret_cast<char*>(lParam));
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == ECB_SANOMAT) {
        if (HIWORD(wParam) == LBN_SELCHANGE) Valittu_Rivi(dialogi);
        return TRUE;
      }
      Komento(dialogi, LOWORD(wParam));
      return TRUE;
    case WM_CLOSE:
      // Only destroys the window; the state is saved under WM_DESTROY, which the exit button
      // reaches as well.
      DestroyWindow(dialogi);
      return TRUE;
    case WM_DESTROY:
      Sulkeutuu(dialogi);
      return TRUE;
    default:
      return FALSE;
  }
}
