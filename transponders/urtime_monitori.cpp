/*
 * Shows what a uRTime reader sends and gives it commands from a monitor window. Incoming bytes
 * arrive as WM_PORTIN_TAVUT blocks, which go to the list as text, as hexadecimal or both, and are
 * then freed. Choosing a list line splits it into the date, time, tag or power fields. Buttons
 * build command texts that go out through the command box, while the poll or automatic mode is
 * remembered in the port's LiputC flags.
 */
#include "transponders/urtime_monitori.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "devices/kellolaitteet.h"
#include "devices/laitelokit.h"
#include "devices/lukijat.h"
#include "devices/monitorit.h"
#include "devices/tunnistinrivit.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/apu.h"
#include "transponders/lukijamonitorit.h"
#include "transponders/tekstimonitori.h"

namespace {

// Cuts a fixed-width number out of a line. The piece must lie wholly within the text and be at
// most 7 characters, as the buffer also holds the closing zero; the callers here ask for 2 to 4.
int Luku(const char* teksti, int alku, int pituus) {
  char osa[8] = "";
  std::memcpy(osa, teksti + alku, static_cast<std::size_t>(pituus));
  osa[pituus] = 0;
  return std::atoi(osa);
}

// The text begins with the lower-case word, in any case.
bool Alkaa_Kirjaimin(const char* teksti, const char* sana) {
  // A text shorter than the word fails at its closing zero, so nothing is read beyond its end.
  for (; *sana; ++teksti, ++sana)
    if (std::tolower(static_cast<unsigned char>(*teksti)) != *sana) return false;
  return true;
}

void Nayta_Tunnisterivi(const char* rivi, int pituus, HWND ikkuna) {
  char koodi[13] = "";
  std::int32_t aika = 0;
  char kanava = 0;
  // A negative result means the line was not a tag message, and the fields keep what they showed
  // before.
  if (Pura_uRTime_Sanoma(rivi, pituus, koodi, &aika, &kanava) < 0) return;
  SetDlgItemText(ikkuna, URTIME_TUNNISTE, koodi);
  SetDlgItemText(ikkuna, URTIME_AIKA, Aika_Tekstiksi_Kaksoispistein(aika, '@').c_str());
}

void Alusta(HWND dialogi, LPARAM parametri) {
  Kellolaite* p = Avaa_Tekstimonitori(dialogi, parametri, "uRTime box connect OK", "uRTime box not connected");
  const bool kysely = p != nullptr && (p->LiputC & LAITE_C_URTIME_KYSELY);
  // Only polling has a flag. Without it, or without a port, the window opens in Auto; Off is not
  // remembered and so is not shown at opening.
  CheckRadioButton(dialogi, URTIME_TILA_OFF, URTIME_TILA_AUTO, kysely ? URTIME_TILA_POLL : URTIME_TILA_AUTO);
  SetDlgItemInt(dialogi, URTIME_MAARA, 10, FALSE);
}

void Lohko(HWND dialogi, WPARAM wParam, char* lohko) {
  const int n = static_cast<int>(LOWORD(wParam));
  // The block must have room for one byte after its n bytes. The closing zero lets the text
  // functions below stop at its end.
  lohko[n] = 0;
  // "UnreadTagCount{5}": the number after the brace.
  if (n > 15 && Alkaa_Kirjaimin(lohko, "unread"))
    SetDlgItemInt(dialogi, URTIME_LUKEMATTOMAT, static_cast<UINT>(std::atoi(lohko + 15)), FALSE);
  // The two switches are independent: with both on, the block is listed twice, and with both off
  // the unread count is still picked up.
  if (IsDlgButtonChecked(dialogi, MONITORI_ASCII) == BST_CHECKED) Lisaa_Tekstirivit_Listaan(dialogi, MONITORI_LISTA, lohko, n);
  if (IsDlgButtonChecked(dialogi, MONITORI_HEKSA) == BST_CHECKED) Nayta_Heksana(dialogi, MONITORI_LISTA, lohko, n);
  // The window owns the block it was sent, so this must stay the last use of it.
  Vapauta_Muisti(dialogi, lohko);
}

void Laheta(HWND dialogi, const char* komento) { Anna_Komento(dialogi, URTIME_KOMENTO, URTIME_LAHETA, komento); }

void Aseta_Aika(HWND dialogi) {
  SYSTEMTIME pc{};
  const std::int32_t aika = Kisakello_Sekunti_Edella(&pc);
  char komento[64];
  // aika is in milliseconds: 45296000 gives 12 hours, 34 minutes and 56 seconds. The milliseconds
  // are taken from pc instead.
  std::snprintf(komento, sizeof komento, "Set_Time{%02d-%02d-%04d %02d:%02d:%02d.%03d}", pc.wDay, pc.wMonth, pc.wYear,
                aika / 3600000, aika / 60000 % 60, aika / 1000 % 60, pc.wMilliseconds);
  SetDlgItemText(dialogi, URTIME_KOMENTO, komento);
  // The command is built and shown before the wait, so only the sending remains once the second
  // has changed.
  Odota_Sekunnin_Vaihtumista();
  Laheta(dialogi, komento);
}

// Poll and Auto also update the port's flag, which Alusta reads at the next opening. Off only
// sends its command and leaves the flag alone. Without a port the flag step is skipped.
void Aseta_Tila(HWND dialogi) {
  Kellolaite* p = Monitorin_Portti(dialogi);
  if (IsDlgButtonChecked(dialogi, URTIME_TILA_OFF) == BST_CHECKED) {
    Laheta(dialogi, "Set_Tag_Report{off}");
  } else if (IsDlgButtonChecked(dialogi, URTIME_TILA_POLL) == BST_CHECKED) {
    if (p != nullptr) p->LiputC |= LAITE_C_URTIME_KYSELY;
    Laheta(dialogi, "Set_Tag_Report{poll}");
  } else if (IsDlgButtonChecked(dialogi, URTIME_TILA_AUTO) == BST_CHECKED) {
    if (p != nullptr) p->LiputC &= static_cast<std::uint8_t>(~LAITE_C_URTIME_KYSELY);
    Laheta(dialogi, "Set_Tag_Report{auto}");
  }
}

// True means that the button belongs to this window, even when its input was refused or the user
// answered No.
bool Komento(HWND dialogi, int id) {
  switch (id) {
    case URTIME_LAHETA: {
      const Kellolaite* p = Monitorin_Portti(dialogi);
      // Sends whatever the command box holds, so a text typed by hand goes the same way. Without a
      // port the socket is given as -1.
      Laheta_Komentoruutu(dialogi, URTIME_KOMENTO, p != nullptr ? p->soketti : -1, "Communication error");
      return true;
    }
    case URTIME_VIIMEISET: {
      BOOL luettu = FALSE;
      // Read as a signed number so that "-5" arrives as -5 and fails the range check; text that is
      // not a number leaves luettu FALSE.
      const int maara = static_cast<int>(GetDlgItemInt(dialogi, URTIME_MAARA, &luettu, TRUE));
      if (!luettu || maara < 1 || maara > 100) {
        MessageBox(dialogi, "Amount was not valid", "uRTime", MB_OK);
        return true;
      }
      char komento[40];
      std::snprintf(komento, sizeof komento, "Get_Last_N_Tags{%d}", maara);
      Laheta(dialogi, komento);
      return true;
    }
    case URTIME_KYSY_AIKA:
      Laheta(dialogi, "Get_Time");
      return true;
    case URTIME_ASETA_AIKA:
      Aseta_Aika(dialogi);
      return true;
    case URTIME_ASETA_TILA:
      Aseta_Tila(dialogi);
      return true;
    case URTIME_TYHJENNA:
      // The default button is No, so pressing Enter by accident does not discard the tags.
      if (MessageBox(dialogi, "Oletko aivan varma", "Mark all tags as read", MB_YESNO | MB_DEFBUTTON2) == IDYES)
        Laheta(dialogi, "Discard all");
      return true;
    default:
      return false;
  }
}

}  // namespace

int Nayta_uRTime_Rivi(const char* rivi, int pituus, HWND ikkuna) {
  // Shortens the length to the first zero byte and turns a negative one into 0, so the length
  // checks below hold for the real text.
  pituus = static_cast<int>(strnlen(rivi, static_cast<std::size_t>(pituus < 0 ? 0 : pituus)));
  // Positions count from 0: the brace is at 4, the day at 5, the year at 11, the hour at 16 and
  // the thousandths at 25 to 27. That makes 28 characters the least needed; the closing brace is
  // not required.
  if (pituus >= 28 && std::strncmp(rivi, "Ti", 2) == 0 && rivi[4] == '{') {
    char teksti[32];
    std::snprintf(teksti, sizeof teksti, "%02d.%02d.%4d", Luku(rivi, 5, 2), Luku(rivi, 8, 2), Luku(rivi, 11, 4));
    SetDlgItemText(ikkuna, URTIME_PAIVAYS, teksti);
    std::snprintf(teksti, sizeof teksti, "%02d:%02d:%02d.%03d", Luku(rivi, 16, 2), Luku(rivi, 19, 2), Luku(rivi, 22, 2),
                  Luku(rivi, 25, 3));
    SetDlgItemText(ikkuna, URTIME_AIKA, teksti);
  } else if (pituus > 10 && std::strncmp(rivi, "Ta", 2) == 0) {
    // "Tag_Report" is 10 characters long, so the rest begins at the brace, in the same form as a
    // bare tag line.
    Nayta_Tunnisterivi(rivi + 10, pituus - 10, ikkuna);
  } else if (pituus > 0 && rivi[0] == '{') {
    Nayta_Tunnisterivi(rivi, pituus, ikkuna);
  } else if (pituus > 5 && std::strncmp(rivi, "Po", 2) == 0 && rivi[5] == '{') {
    // The value starts after the brace at 5, so "Power{27}" shows 27. If the closing brace is
    // missing, the rest of the line is shown.
    const char* loppu = static_cast<const char*>(std::memchr(rivi + 6, '}', static_cast<std::size_t>(pituus - 6)));
    const std::string teho(rivi + 6, loppu != nullptr ? loppu : rivi + pituus);
    SetDlgItemText(ikkuna, URTIME_TEHO, teho.c_str());
  }
  return 0;
}

INT_PTR DlgUrtime(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_INITDIALOG) {
    Alusta(dialogi, lParam);
    return TRUE;
  }
  if (viesti == WM_PORTIN_TAVUT) {
    // A message without a block has nothing to show or free, but still counts as handled.
    if (lParam != 0) Lohko(dialogi, wParam, reinterpret_cast<char*>(lParam));
    return TRUE;
  }
  // Messages common to the device monitors are taken first; only what they leave over is handled
  // as this window's own commands.
  if (Monitorin_Yhteinen_Viesti(dialogi, viesti, wParam)) return TRUE;
  if (viesti != WM_COMMAND) return FALSE;
  if (LOWORD(wParam) == MONITORI_LISTA) {
    // Moving the selection with the keyboard also fills the fields, as it sends the same
    // notification as a click.
    if (HIWORD(wParam) == LBN_SELCHANGE || HIWORD(wParam) == LBN_DBLCLK) {
      const std::string rivi = Valittu_Listarivi(dialogi, MONITORI_LISTA);
      Nayta_uRTime_Rivi(rivi.c_str(), static_cast<int>(rivi.size()), dialogi);
    }
    return TRUE;
  }
  // The click test comes first, so a notification of another kind, such as an edit in the amount
  // box, cannot start a command.
  return HIWORD(wParam) == BN_CLICKED && Komento(dialogi, LOWORD(wParam)) ? TRUE : FALSE;
}
