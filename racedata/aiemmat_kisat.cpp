/*
 * Rebuilds the list of recent races from Vantra.log, read from top to bottom into a combo box or
 * list box. A start line sets the date that is attached to the file lines after it, so the order
 * of the log carries meaning. The dialog fills its list when it opens; its open button reads the
 * chosen row back from the control, cuts the date off and hands the path on. The form "path;
 * (date)" therefore ties the filler and Poista_Listan_Paivays together: change both or neither.
 */
#include "racedata/aiemmat_kisat.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "racedata/yhteiset.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/aloita_alusta.h"
#include "racedata/kisatiedosto.h"

namespace {

// The date of the program run that a start line opens: the ten characters
// after the tag and its blank.
void Lue_Aloituspaiva(const char* aloitus, char* paivays, std::size_t koko) {
  const char* p = aloitus + std::strlen(" aloitettu:");
  std::size_t n = 0;
  // Past the tag's separating blank; a line that ends there gives an empty date.
  if (*p) ++p;
  // The bound keeps room for the closing bracket and the null: with 16 bytes, ten characters fill
  // 0 to 9, the bracket goes to 10 and the null to 11.
  while (n < 10 && p[n] && n + 2 < koko) {
    paivays[n] = p[n];
    ++n;
  }
  paivays[n] = ')';
  paivays[n + 1] = 0;
}

}  // namespace

int Listaa_Aiemmat_Kisat_Lokista(HWND dialogi, int tunnus, int tapa) {
  const std::string polku = std::string(kansio) + "Vantra.log";
  std::FILE* loki = std::fopen(polku.c_str(), "r");
  if (!loki) return -1;
  const bool yhdistelma = tapa == AIEMMAT_YHDISTELMAAN;
  // Both kinds of control take the same parameters for these four messages, so only the message
  // numbers differ and one loop serves both.
  const UINT tyhjenna = yhdistelma ? CB_RESETCONTENT : LB_RESETCONTENT;
  const UINT etsi = yhdistelma ? CB_FINDSTRING : LB_FINDSTRING;
  const UINT poista = yhdistelma ? CB_DELETESTRING : LB_DELETESTRING;
  const UINT lisaa = yhdistelma ? CB_INSERTSTRING : LB_INSERTSTRING;
  SendDlgItemMessage(dialogi, tunnus, tyhjenna, 0, 0);

  int maara = 0;
  char paivays[16] = " ";
  char rivi[640];
  while (std::fgets(rivi, sizeof rivi, loki)) {
    if (std::strlen(rivi) < 10) continue;
    if (const char* aloitus = std::strstr(rivi, " aloitettu:")) {
      Lue_Aloituspaiva(aloitus, paivays, sizeof paivays);
      continue;
    }
    const char* tagi = std::strstr(rivi, "Avaus:");
    if (!tagi) tagi = std::strstr(rivi, "Talletus:");
    if (!tagi) continue;
    // The line end must go before the name is used, since nimi points into this buffer and its
    // text becomes both the search key and the entry.
    std::size_t pituus = std::strlen(rivi);
    while (pituus > 0 && static_cast<unsigned char>(rivi[pituus - 1]) < 32) rivi[--pituus] = 0;
    const char* nimi = std::strchr(tagi, ' ');
    if (!nimi) continue;
    while (*nimi == ' ') ++nimi;
    // A tag followed by blanks alone ends here, before an empty name could be searched for or
    // listed.
    if (static_cast<unsigned char>(*nimi) < 32) continue;

    // Each file once, at its latest mention.
    LRESULT vanha = SendDlgItemMessage(dialogi, tunnus, etsi, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(nimi));
    // The search compares the beginning of entries, so the path without a date finds an older
    // entry whatever date it carries.
    if (vanha >= 0) {
      SendDlgItemMessage(dialogi, tunnus, poista, static_cast<WPARAM>(vanha), 0);
      --maara;
    }
    const std::string kohta = std::string(nimi) + "; (" + paivays;
    // Insertion at index 0 turns the log's oldest-first order into newest first. A negative answer
    // is an error and is not counted.
    if (SendDlgItemMessage(dialogi, tunnus, lisaa, 0, reinterpret_cast<LPARAM>(kohta.c_str())) >= 0) ++maara;
  }
  std::fclose(loki);
  return maara;
}

void Poista_Listan_Paivays(char* rivi) {
  if (char* paivays = std::strstr(rivi, "; (")) *paivays = 0;
}

INT_PTR DlgVanhatKisat(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  switch (viesti) {
    case WM_INITDIALOG:
      // Shown as a signed number, so a log that could not be opened appears as -1.
      SetDlgItemInt(dialogi, VANHAT_KISAT_MAARA,
                    static_cast<UINT>(Listaa_Aiemmat_Kisat_Lokista(dialogi, VANHAT_KISAT_LISTA, AIEMMAT_LISTAAN)),
                    TRUE);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case VANHAT_KISAT_AVAA: {
          const LRESULT valittu = SendDlgItemMessage(dialogi, VANHAT_KISAT_LISTA, LB_GETCURSEL, 0, 0);
          if (valittu < 0) return TRUE;
          const LRESULT pituus = SendDlgItemMessage(dialogi, VANHAT_KISAT_LISTA, LB_GETTEXTLEN,
                                                    static_cast<WPARAM>(valittu), 0);
          if (pituus < 0) return TRUE;
          // LB_GETTEXT also writes a terminating null, which LB_GETTEXTLEN leaves out of its
          // count.
          std::string rivi(static_cast<std::size_t>(pituus) + 1, '\0');
          SendDlgItemMessage(dialogi, VANHAT_KISAT_LISTA, LB_GETTEXT, static_cast<WPARAM>(valittu),
                             reinterpret_cast<LPARAM>(rivi.data()));
          Poista_Listan_Paivays(rivi.data());
          // A file that is gone fails in the opening, which tells why; the dialog closes all the same.
          Avaa_Kisatiedosto(paaikkuna, rivi.c_str());
          EndDialog(dialogi, 1);
          return TRUE;
        }
        case VANHAT_KISAT_PALUU:
          EndDialog(dialogi, 0);
          return TRUE;
      }
      return FALSE;
    case WM_CLOSE:
      EndDialog(dialogi, 0);
      return TRUE;
  }
  return FALSE;
}

LRESULT CmdVanhatKisat(HWND ikkuna, WORD, WPARAM, LPARAM) {
  if (Kisa_Ladattu()) {
    MessageBox(ikkuna, "Yksi kilpailutiedosto on jo avattuna", "Valitse ensin Aloita uusi kilpailu", MB_OK);
    return 0;
  }
  DialogBoxParam(instanssi, "VANHAT_KISAT", ikkuna, DlgVanhatKisat, 0);
  return 0;
}
