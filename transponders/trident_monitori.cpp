/*
 * Runs the monitor dialog of a Trident reader. Received blocks reach DlgTrident as
 * WM_PORTIN_TAVUT; Lohko and Nayta_Tekstina split them into list lines, while a parameter reply
 * that has a box goes there instead. Choosing a list line hands it to Nayta_Trident_Rivi, which
 * cuts the fields from fixed columns. Buttons go through Komento, which sends the reader its
 * commands. The dialog's boxes link the steps: a chosen tag read fills the replay boxes that
 * Toista later reads.
 */
#include "transponders/trident_monitori.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "devices/aikakanavat.h"
#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "devices/monitorit.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/apu.h"
#include "racedata/paivamaarat.h"
#include "transponders/lukijamonitorit.h"
#include "transponders/lukijasanomat.h"
#include "transponders/tekstimonitori.h"

namespace {

// Copies exactly pituus bytes and does not stop at a closing 0, so the caller must first make sure
// the line reaches alku + pituus.
std::string Osa(const char* rivi, int alku, int pituus) {
  return std::string(rivi + alku, static_cast<std::size_t>(pituus));
}
int Luku(const char* rivi, int alku, int pituus) { return std::atoi(Osa(rivi, alku, pituus).c_str()); }

// Year, month and day as digit pairs: "dd.mm.yyyy".
std::string Paivays(const char* p) {
  char teksti[40];
  // Needs six readable characters: "250314" gives day 14, month 03 and year 2000 + 25, so
  // "14.03.2025".
  std::snprintf(teksti, sizeof teksti, "%02d.%02d.%d", Luku(p, 4, 2), Luku(p, 2, 2), 2000 + Luku(p, 0, 2));
  return teksti;
}

// The numbers of a text such as "13:11:59" or "5.3.2025", at most three.
int Luvut(const char* teksti, int (&luvut)[3]) {
  // Anything but a digit separates numbers: "13:11:59" fills 13, 11 and 59 and returns 3. Places
  // past the returned count keep what the caller put there.
  int n = 0;
  const char* p = teksti;
  while (*p && n < 3) {
    while (*p && (*p < '0' || *p > '9')) ++p;
    if (!*p) break;
    luvut[n++] = std::atoi(p);
    while (*p >= '0' && *p <= '9') ++p;
  }
  return n;
}

void Alusta(HWND dialogi, LPARAM parametri) {
  Avaa_Tekstimonitori(dialogi, parametri, "Trident box connect OK", "Trident box not connected");
  char teksti[32];
  Aikaleima_Nyt_Tekstiksi(teksti, 3);
  SetDlgItemText(dialogi, TRIDENT_TOISTO_AIKA, teksti);
  Aikaleima_Nyt_Tekstiksi(teksti, 1);
  SetDlgItemText(dialogi, TRIDENT_TOISTO_PAIVA, teksti);
  CheckRadioButton(dialogi, TRIDENT_TANAAN, TRIDENT_ALKAEN, TRIDENT_TANAAN);
  CheckDlgButton(dialogi, TRIDENT_KAIKKI, BST_UNCHECKED);
}

// Each line of the block: a parameter reply to its box, the rest to the list.
void Nayta_Tekstina(HWND dialogi, const char* lohko, int n) {
  int alku = 0;
  // Runs one step past the last byte so that a final line without a line end is handled too.
  // Between two lines the CR closes the first one and the LF closes an empty piece, which is
  // skipped.
  for (int i = 0; i <= n; ++i) {
    if (i < n && lohko[i] != '\r' && lohko[i] != '\n') continue;
    const int pituus = i - alku;
    const bool parametri = pituus >= 9 && std::strncmp(lohko + alku, "$GETPARAM", 9) == 0 &&
                           Nayta_Trident_Parametri(lohko + alku, pituus, dialogi);
    if (pituus > 0 && !parametri)
      Lisaa_Tekstirivit_Listaan(dialogi, MONITORI_LISTA, lohko + alku, pituus);
    alku = i + 1;
  }
}

void Lohko(HWND dialogi, WPARAM wParam, char* lohko) {
  const int n = static_cast<int>(LOWORD(wParam));
  // The closing 0 goes just past the data, so the block must have room for n + 1 bytes.
  lohko[n] = 0;
  if (IsDlgButtonChecked(dialogi, MONITORI_ASCII) == BST_CHECKED) Nayta_Tekstina(dialogi, lohko, n);
  if (IsDlgButtonChecked(dialogi, MONITORI_HEKSA) == BST_CHECKED) Nayta_Heksana(dialogi, MONITORI_LISTA, lohko, n);
  // The block belongs to this dialog once it arrives, so it is freed even when neither display is
  // checked.
  Vapauta_Muisti(dialogi, lohko);
}

void Laheta(HWND dialogi, const char* komento) { Anna_Komento(dialogi, TRIDENT_KOMENTO, TRIDENT_LAHETA, komento); }

// The command is built and shown before the wait, so that just the sending is left afterwards. The
// date comes from pc and the time from milliseconds of the day: 14.3.2025 with 47109000 gives
// "$SETDATE:250314130509".
void Aseta_Aika(HWND dialogi) {
  SYSTEMTIME pc{};
  const std::int32_t aika = Kisakello_Sekunti_Edella(&pc);
  char komento[40];
  std::snprintf(komento, sizeof komento, "$SETDATE:%02d%02d%02d%02d%02d%02d", pc.wYear % 100, pc.wMonth, pc.wDay,
                aika / 3600000, aika / 60000 % 60, aika / 1000 % 60);
  SetDlgItemText(dialogi, TRIDENT_KOMENTO, komento);
  Odota_Sekunnin_Vaihtumista();
  Laheta(dialogi, komento);
}

void Toista(HWND dialogi) {
  if (IsDlgButtonChecked(dialogi, TRIDENT_KAIKKI) == BST_CHECKED) {
    Laheta(dialogi, "$REPLAY");
    return;
  }
  char teksti[40] = "";
  GetDlgItemText(dialogi, TRIDENT_TOISTO_AIKA, teksti, sizeof teksti);
  int aika[3] = {0, 0, 0};
  // Hours and minutes are required; seconds may be left out and stay 0, so "13:05" means 13:05:00.
  if (Luvut(teksti, aika) < 2) {
    MessageBox(dialogi, "Time format error", "Trident", MB_OK);
    return;
  }
  char komento[48];
  if (IsDlgButtonChecked(dialogi, TRIDENT_ALKAEN) == BST_CHECKED) {
    GetDlgItemText(dialogi, TRIDENT_TOISTO_PAIVA, teksti, sizeof teksti);
    int paiva[3] = {0, 0, 0};
    if (Luvut(teksti, paiva) < 3) {
      MessageBox(dialogi, "Date format error", "Trident", MB_OK);
      return;
    }
    // The box has the day first and the command the year first: "5.3.2025" and "13:05" give
    // "$REPLAY 250305130500". The remainders by 100 keep each number at two digits, so the columns
    // hold.
    std::snprintf(komento, sizeof komento, "$REPLAY %02d%02d%02d%02d%02d%02d", paiva[2] % 100, paiva[1] % 100,
                  paiva[0] % 100, aika[0] % 100, aika[1] % 100, aika[2] % 100);
  } else {
    std::snprintf(komento, sizeof komento, "$REPLAY %02d:%02d:%02d", aika[0] % 100, aika[1] % 100, aika[2] % 100);
  }
  Laheta(dialogi, komento);
}

bool Komento(HWND dialogi, int id) {
  switch (id) {
    case TRIDENT_LAHETA: {
      const Kellolaite* p = Monitorin_Portti(dialogi);
      Laheta_Komentoruutu(dialogi, TRIDENT_KOMENTO, p != nullptr ? p->soketti : -1, "Communication error");
      return true;
    }
    case TRIDENT_ASETA_AIKA:
      Aseta_Aika(dialogi);
      return true;
    case TRIDENT_KYSY_AIKA:
      Laheta(dialogi, "$GETDATEV2");
      return true;
    case TRIDENT_TYHJENNA:
      if (MessageBox(dialogi, "Oletko aivan varma", "The memory of Trident will be cleared",
                     MB_YESNO | MB_DEFBUTTON2) == IDYES)
        Laheta(dialogi, "$CLEARHISTORY");
      return true;
    case TRIDENT_VIRITA:
      Laheta(dialogi, "$TUNENOW");
      return true;
    case TRIDENT_RESET:
      if (MessageBox(dialogi, "Oletko aivan varma", "The reader will stop reading", MB_YESNO | MB_DEFBUTTON2) ==
          IDYES)
        Laheta(dialogi, "$RESET_S");
      return true;
    case TRIDENT_TOISTA:
      Toista(dialogi);
      return true;
    case TRIDENT_PARAMETRIT:
      // One request per parameter that has a box, 4 as "$GETPARAM P04". The replies arrive as
      // ordinary traffic, and Nayta_Tekstina fills the boxes from them while MONITORI_ASCII is
      // checked.
      for (int numero : TRIDENT_PARAMETRINUMEROT) {
        char komento[24];
        std::snprintf(komento, sizeof komento, "$GETPARAM P%02d", numero);
        Laheta(dialogi, komento);
      }
      return true;
    default:
      return false;
  }
}

}  // namespace

bool Nayta_Trident_Parametri(const char* rivi, int pituus, HWND ikkuna) {
  // The given length is an upper bound: an earlier 0 byte shortens it and a negative one counts as
  // 0.
  pituus = static_cast<int>(strnlen(rivi, static_cast<std::size_t>(pituus < 0 ? 0 : pituus)));
  if (pituus < 14 || std::strncmp(rivi + 1, "GETPARAM", 8) != 0) return false;
  // The number starts at column 11 and the value at column 14: in "$GETPARAM P17 250" atoi reads
  // 17, stops at the blank, and "250" is the value.
  const int numero = Luku(rivi, 11, 3);
  for (std::size_t i = 0; i < std::size(TRIDENT_PARAMETRINUMEROT); ++i) {
    if (TRIDENT_PARAMETRINUMEROT[i] != numero) continue;
    // The place in the table picks the box, not the parameter's number: 17 is at index 3 and goes
    // to box 1843. Reordering the table moves the values to other boxes.
    SetDlgItemText(ikkuna, TRIDENT_PARAMETRI + static_cast<int>(i), Osa(rivi, 14, pituus - 14).c_str());
    return true;
  }
  return false;
}

int Nayta_Trident_Rivi(const char* rivi, int pituus, HWND ikkuna) {
  pituus = static_cast<int>(strnlen(rivi, static_cast<std::size_t>(pituus < 0 ? 0 : pituus)));
  // The last field ends at column 39, so 40 characters cover the columns read in this branch.
  if (pituus >= 40 && std::strncmp(rivi, "aa", 2) == 0) {
    SetDlgItemText(ikkuna, TRIDENT_LUKIJA, Osa(rivi, 2, 1).c_str());
    SetDlgItemText(ikkuna, TRIDENT_MATTO, Osa(rivi, 3, 1).c_str());
    const int koodi = Trident_Merkki(rivi[2]) * 10 + Trident_Merkki(rivi[3]);
    char teksti[32];
    std::snprintf(teksti, sizeof teksti, "%c = %d", Koodin_Aikakanava(koodi), koodi);
    SetDlgItemText(ikkuna, TRIDENT_KANAVA, teksti);
    SetDlgItemText(ikkuna, TRIDENT_TUNNISTE, Osa(rivi, 4, 12).c_str());
    SetDlgItemText(ikkuna, TRIDENT_OSUMAT, Osa(rivi, 16, 4).c_str());
    const std::string paivays = Paivays(rivi + 20);
    SetDlgItemText(ikkuna, TRIDENT_PAIVAYS, paivays.c_str());
    SetDlgItemText(ikkuna, TRIDENT_TOISTO_PAIVA, paivays.c_str());
    const std::int32_t aika = Trident_Aika(rivi + 26);
    // A negative time leaves both time boxes with their earlier text, although the date has
    // already been replaced.
    if (aika >= 0) {
      SetDlgItemText(ikkuna, TRIDENT_AIKA, Aika_Tekstiksi_Kaksoispistein(aika, '?').c_str());
      // In full: a replay reads hours, minutes and seconds back from it.
      char toisto[16];
      std::snprintf(toisto, sizeof toisto, "%02d:%02d:%02d", aika / 3600000, aika / 60000 % 60, aika / 1000 % 60);
      SetDlgItemText(ikkuna, TRIDENT_TOISTO_AIKA, toisto);
    }
    SetDlgItemText(ikkuna, TRIDENT_SUODATIN, Osa(rivi, 36, 2).c_str());
    SetDlgItemInt(ikkuna, TRIDENT_SIGNAALI,
                  static_cast<UINT>(std::strtol(Osa(rivi, 38, 2).c_str(), nullptr, 16)), FALSE);
  } else if (pituus >= 28 && std::strncmp(rivi, "ab", 2) == 0) {
    // Mat, token, hits and signal are not taken from a trigger line; their boxes keep what an
    // earlier line left.
    SetDlgItemText(ikkuna, TRIDENT_LUKIJA, Osa(rivi, 2, 1).c_str());
    SetDlgItemText(ikkuna, TRIDENT_PAIVAYS, Paivays(rivi + 8).c_str());
    const std::int32_t aika = Trident_Aika(rivi + 16);
    if (aika >= 0) SetDlgItemText(ikkuna, TRIDENT_AIKA, Aika_Tekstiksi_Kaksoispistein(aika, '?').c_str());
    SetDlgItemText(ikkuna, TRIDENT_SUODATIN, Osa(rivi, 26, 2).c_str());
  } else if (pituus > 5 && rivi[0] == 'D' && rivi[4] == ':') {
    const std::string loput(rivi + 5, static_cast<std::size_t>(pituus - 5));
    int paivays[3] = {0, 0, 0};
    const std::int32_t aika = Lue_Paivays_Ja_Kellonaika(loput.c_str(), paivays);
    // paivays holds year, month and day in that order; a year still at 0 means no date, and the
    // fields stay as they are.
    if (paivays[0] != 0) {
      char teksti[40];
      std::snprintf(teksti, sizeof teksti, "%02d.%02d.%d", paivays[2], paivays[1], paivays[0]);
      SetDlgItemText(ikkuna, TRIDENT_PAIVAYS, teksti);
      SetDlgItemText(ikkuna, TRIDENT_AIKA, Aika_Tekstiksi_Kaksoispistein(aika, '@').c_str());
    }
  } else if (pituus > 0 && rivi[0] == '$') {
    Nayta_Trident_Parametri(rivi, pituus, ikkuna);
  }
  return 0;
}

INT_PTR DlgTrident(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_INITDIALOG) {
    Alusta(dialogi, lParam);
    return TRUE;
  }
  if (viesti == WM_PORTIN_TAVUT) {
    if (lParam != 0) Lohko(dialogi, wParam, reinterpret_cast<char*>(lParam));
    return TRUE;
  }
  if (Monitorin_Yhteinen_Viesti(dialogi, viesti, wParam)) return TRUE;
  if (viesti != WM_COMMAND) return FALSE;
  if (LOWORD(wParam) == MONITORI_LISTA) {
    if (HIWORD(wParam) == LBN_SELCHANGE || HIWORD(wParam) == LBN_DBLCLK) {
      const std::string rivi = Valittu_Listarivi(dialogi, MONITORI_LISTA);
      Nayta_Trident_Rivi(rivi.c_str(), static_cast<int>(rivi.size()), dialogi);
    }
    return TRUE;
  }
  // Other notifications, such as EN_CHANGE from an edit box, return FALSE, as does an id that
  // Komento does not know.
  return HIWORD(wParam) == BN_CLICKED && Komento(dialogi, LOWORD(wParam)) ? TRUE : FALSE;
}
