/*
 * Runs the start dialog, where a saved race is opened or a new one is set up and saved. The ways
 * of choosing an existing file leave its name in one text field and post ALOITUS_AVAA, so opening
 * goes through Avaa_Tiedosto and its check for a race already loaded. A new race takes its own
 * path: sport, race dialog, file name, save, and then the network and the clock devices. Both
 * paths close by posting WM_CLOSE, whose handler stores the startup choice before the dialog ends.
 */
#include "frame/aloitus.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "classes/sarjakoodilistat.h"
#include "classes/uusi_kilpailu.h"
#include "frame/ajastin.h"
#include "frame/kehys.h"
#include "frame/komennot.h"
#include "racedata/loki.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/system.h"
#include "platform/window.h"
#include "racedata/aiemmat_kisat.h"
#include "racedata/aloita_alusta.h"
#include "racedata/kilpailija.h"
#include "racedata/kirjasimet.h"
#include "racedata/kisatiedosto.h"
#include "racedata/lajialustus.h"
#include "racedata/tekstikentat.h"
#include "racedata/tiedostodialogit.h"

namespace {

// The filter is a pair of strings, a label and a pattern. The list must end with two nulls; the
// literal's own terminator is the second.
const char DAT_SUODATIN[] = "dat-files\0*.dat\0";

bool Rastitettu(HWND dialogi, int tunnus) { return IsDlgButtonChecked(dialogi, tunnus) == BST_CHECKED; }

// Posted, so the opening starts after the calling handler has returned. Callers fill the name
// field first, because Avaa_Tiedosto reads the name from there.
void Avaa_Nimetty(HWND dialogi) { PostMessage(dialogi, WM_COMMAND, ALOITUS_AVAA, 0); }

// The sport chosen in the combo, or -1 when none is.
int Valittu_Laji(HWND dialogi) {
  const LRESULT valittu = SendDlgItemMessage(dialogi, ALOITUS_LAJI, CB_GETCURSEL, 0, 0);
  if (valittu < 0) return -1;
  // The sport number is kept as the item's data; the position in the combo is not the sport.
  return static_cast<int>(SendDlgItemMessage(dialogi, ALOITUS_LAJI, CB_GETITEMDATA, static_cast<WPARAM>(valittu), 0));
}

void Alusta(HWND dialogi) {
  // The last saved race, or the last opened one when the saved name is too short to be a path.
  char nimi[MAX_PATH] = "";
  GetPrivateProfileString("Oletus", "Save", "", nimi, sizeof nimi, ini_polku);
  if (std::strlen(nimi) < 5) GetPrivateProfileString("Oletus", "File", "", nimi, sizeof nimi, ini_polku);
  if (std::strlen(nimi) > 2)
    SetDlgItemText(dialogi, ALOITUS_TIEDOSTO, nimi);
  else
    EnableWindow(GetDlgItem(dialogi, ALOITUS_JATKA), FALSE);

  EnableWindow(GetDlgItem(dialogi, ALOITUS_AIEMPI), FALSE);
  Tayta_Lajit(GetDlgItem(dialogi, ALOITUS_LAJI), sarjat ? sarjat[0].Sporttype_Family : 1);
  Listaa_Aiemmat_Kisat_Lokista(dialogi, ALOITUS_AIEMMAT, AIEMMAT_YHDISTELMAAN);
  // All four begin ticked, so an operator who leaves them alone gets the network, the clock
  // devices and the live lists.
  for (int tunnus : {ALOITUS_NAYTA_AINA, ALOITUS_VERKKO, ALOITUS_KELLOLAITTEET, ALOITUS_LIVE})
    CheckDlgButton(dialogi, tunnus, BST_CHECKED);
  DragAcceptFiles(dialogi, TRUE);
  ShowWindow(dialogi, SW_SHOW);
}

void Avaa_Tiedosto(HWND dialogi) {
  if (Kisa_Ladattu()) {
    MessageBox(dialogi, "Yksi kilpailutiedosto on jo avattuna", "Valitse ensin Aloita uusi kilpailu", MB_OK);
    return;
  }
  // Each starts once a run, whatever the dialog asks later.
  if (Rastitettu(dialogi, ALOITUS_VERKKO)) Kaynnista_Verkko(paaikkuna);
  if (Rastitettu(dialogi, ALOITUS_KELLOLAITTEET)) Avaa_Kellolaitteet(paaikkuna);
  // Called with or without the tick, which is only passed on, unlike the two starts above.
  Kaynnista_Online_Listat(paaikkuna, Rastitettu(dialogi, ALOITUS_LIVE));

  char nimi[MAX_PATH] = "";
  GetDlgItemText(dialogi, ALOITUS_TIEDOSTO, nimi, sizeof nimi);
  // A name too short to be a path, or a failed opening on the next line, leaves the dialog up for
  // another try.
  if (std::strlen(nimi) <= 5) return;
  if (Avaa_Kisatiedosto(paaikkuna, nimi) < 0) return;
  PostMessage(dialogi, WM_CLOSE, 0, 0);
}

// The race id as part of a file name: what a file name cannot hold becomes '_'.
std::string Kisatunnus_Nimeen() {
  char tunnus[9] = "";
  if (!sarjat) return tunnus;
  const int pituus = Kentta_Tekstiksi(tunnus, sarjat[0].Class, sizeof sarjat[0].Class);
  // A length of 0 or less gives an empty id and keeps the index inside the buffer.
  tunnus[pituus > 0 ? pituus : 0] = 0;
  std::string nimi = tunnus;
  // Only plain letters, digits, '-' and '_' stay: "SM 24/5" becomes "SM_24_5", and a letter such
  // as 'ä' is replaced too.
  for (char& merkki : nimi) {
    const unsigned char m = static_cast<unsigned char>(merkki);
    const bool kelpaa = (m >= '0' && m <= '9') || (m >= 'A' && m <= 'Z') || (m >= 'a' && m <= 'z') || m == '-' ||
                        m == '_';
    if (!kelpaa) merkki = '_';
  }
  return nimi;
}

void Uusi_Kisa(HWND dialogi) {
  const int laji = Valittu_Laji(dialogi);
  // With no sport chosen, both the stored choice and the first series stay as they are.
  if (laji >= 0) {
    char arvo[16];
    std::snprintf(arvo, sizeof arvo, "%d", laji);
    WritePrivateProfileString("Oletus", "Lajivalinta", arvo, ini_polku);
    if (sarjat) Alusta_Sarja_Lajille(0, laji);
  }
  DialogBoxParam(instanssi, "UUSI_KILPAILU", paaikkuna, DlgUusiKilpailu, 0);

  char nimi[MAX_PATH];
  // The proposed name, such as "kisa_SM_24_5.dat", is built after the race dialog has closed, so
  // it uses the id entered there.
  std::snprintf(nimi, sizeof nimi, "kisa_%s.dat", Kisatunnus_Nimeen().c_str());
  if (Kysy_Tallennustiedosto(dialogi, Kisakansio().c_str(), "dat", "Minkä nimiseksi kisatiedosto tehdään", nimi,
                             DAT_SUODATIN) != 0)
    return;  // the race set up stays in memory
  // A save that failed has been told; the dialog stays for another name and nothing counts as saved.
  if (Tallenna_Kisatiedosto(paaikkuna, nimi, 0) < 0) return;
  // Setting both counters to the change counter marks everything as saved. At 42 changes the
  // one-second timer computes 42 - 42 = 0 and shows "Tallessa".
  talletettu_laskuri = muutoslaskuri;
  valitalletettu_laskuri = muutoslaskuri;
  WritePrivateProfileString("Oletus", "Save", nimi, ini_polku);
  // The line that lists the race among the earlier ones at the next start.
  Kirjoita_Lokiin("Talletus:", nimi);

  // The online lists are not armed on this path.
  if (Rastitettu(dialogi, ALOITUS_VERKKO)) Kaynnista_Verkko(paaikkuna);
  if (Rastitettu(dialogi, ALOITUS_KELLOLAITTEET)) Avaa_Kellolaitteet(paaikkuna);
  SetWindowText(paaikkuna, nimi);
  Aseta_Kisatiedoston_Polku(nimi);
  PostMessage(dialogi, WM_CLOSE, 0, 0);
}

void Aiempi_Kisa(HWND dialogi) {
  const LRESULT valittu = SendDlgItemMessage(dialogi, ALOITUS_AIEMMAT, CB_GETCURSEL, 0, 0);
  if (valittu < 0) return;
  const LRESULT pituus =
      SendDlgItemMessage(dialogi, ALOITUS_AIEMMAT, CB_GETLBTEXTLEN, static_cast<WPARAM>(valittu), 0);
  // CB_ERR is negative, so a failed length query ends here too, before the size is used for the
  // buffer.
  if (pituus < 5) return;
  // The extra character is for the terminating null that CB_GETLBTEXT writes.
  std::string rivi(static_cast<std::size_t>(pituus) + 1, '\0');
  SendDlgItemMessage(dialogi, ALOITUS_AIEMMAT, CB_GETLBTEXT, static_cast<WPARAM>(valittu),
                     reinterpret_cast<LPARAM>(rivi.data()));
  // The date is removed inside the buffer, so the path is read through c_str() up to its first
  // null and not by the string's size.
  Poista_Listan_Paivays(rivi.data());
  SetDlgItemText(dialogi, ALOITUS_TIEDOSTO, rivi.c_str());
  Avaa_Nimetty(dialogi);
}

void Kansion_Tiedosto_Avattavaksi(HWND dialogi, const char* nimi) {
  // Nothing is put between the folder and the name, so one of them must bring the separator.
  SetDlgItemText(dialogi, ALOITUS_TIEDOSTO, (std::string(kansio) + nimi).c_str());
  Avaa_Nimetty(dialogi);
}

void Valitse_Tiedosto(HWND dialogi) {
  char polku[MAX_PATH];
  // The buffer goes in as a search pattern and comes back as the chosen path.
  std::snprintf(polku, sizeof polku, "%s*.dat", Kisakansio().c_str());
  if (Kysy_Avattava_Tiedosto(dialogi, "dat", "Mikä kisatiedosto avataan", polku, DAT_SUODATIN) != 0) return;
  SetDlgItemText(dialogi, ALOITUS_TIEDOSTO, polku);
  Avaa_Nimetty(dialogi);
}

INT_PTR Komento(HWND dialogi, WORD tunnus, WORD ilmoitus) {
  switch (tunnus) {
    case ALOITUS_SULJE:
    case IDCANCEL: {
      // Even Escape takes the sport shown.
      const int laji = Valittu_Laji(dialogi);
      if (laji >= 0 && sarjat) Alusta_Sarja_Lajille(0, laji);
      PostMessage(dialogi, WM_CLOSE, 0, 0);
      return TRUE;
    }
    case ALOITUS_JATKA:
      Avaa_Nimetty(dialogi);
      return TRUE;
    case ALOITUS_AVAA:
      Avaa_Tiedosto(dialogi);
      return TRUE;
    case ALOITUS_UUSI:
      Uusi_Kisa(dialogi);
      return TRUE;
    case ALOITUS_AIEMPI:
      Aiempi_Kisa(dialogi);
      return TRUE;
    case ALOITUS_AIEMMAT:
      if (ilmoitus == CBN_SELCHANGE) {
        // The button is disabled when the dialog opens, and choosing a race from the list enables
        // it.
        EnableWindow(GetDlgItem(dialogi, ALOITUS_AIEMPI), TRUE);
        Piirra_Kontrollin_Kehys(dialogi, ALOITUS_AIEMPI, 0x00FF00, 1);
      } else if (ilmoitus == CBN_DBLCLK) {
        PostMessage(dialogi, WM_COMMAND, ALOITUS_AIEMPI, 0);
      }
      return TRUE;
    case ALOITUS_VALITALLETUS:
      Kansion_Tiedosto_Avattavaksi(dialogi, VALITALLETUKSEN_NIMI);
      return TRUE;
    case ALOITUS_PALAUTUS:
      Kansion_Tiedosto_Avattavaksi(dialogi, PALAUTUSTALLETUKSEN_NIMI);
      return TRUE;
    case ALOITUS_TIEDOSTOVALIKKO:
      Valitse_Tiedosto(dialogi);
      return TRUE;
  }
  return FALSE;
}

void Pudotus(HWND dialogi, HDROP pudotus) {
  // Index 0xFFFFFFFF asks for the number of dropped files instead of a name.
  const UINT maara = DragQueryFile(pudotus, 0xFFFFFFFF, nullptr, 0);
  char polku[MAX_PATH] = "";
  if (maara == 1) DragQueryFile(pudotus, 0, polku, sizeof polku);
  // This frees the drop handle, so the path has to be copied out first. Doing it before the
  // branches covers the refused drops as well.
  DragFinish(pudotus);
  if (Kisa_Ladattu()) {
    MessageBox(dialogi, "Yksi kilpailutiedosto on jo avattuna", "Varmistus", MB_OK);
  } else if (maara == 1) {
    SetDlgItemText(dialogi, ALOITUS_TIEDOSTO, polku);
    Avaa_Nimetty(dialogi);
  } else {
    MessageBox(dialogi, "Vain yksi rivi voi olla valittuna", "Varmistus", MB_OK);
  }
}

}  // namespace

INT_PTR DlgAloitus(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  switch (viesti) {
    case WM_INITDIALOG:
      Alusta(dialogi);
      return TRUE;
    case WM_COMMAND:
      return Komento(dialogi, LOWORD(wParam), HIWORD(wParam));
    case WM_DROPFILES:
      Pudotus(dialogi, reinterpret_cast<HDROP>(wParam));
      return TRUE;
    case WM_CLOSE:
      // The tick is read while the dialog still exists. The closing paths post WM_CLOSE instead of
      // calling EndDialog themselves, so none of them skips this.
      WritePrivateProfileString("Oletus", "Startup", Rastitettu(dialogi, ALOITUS_NAYTA_AINA) ? "1" : "0", ini_polku);
      EndDialog(dialogi, 0);
      return TRUE;
  }
  return FALSE;
}

LRESULT CmdAloitusvelho(HWND ikkuna, WORD, WPARAM, LPARAM) {
  // The dialog is modal, so the command returns only after EndDialog.
  DialogBoxParam(instanssi, "ALOITUS", ikkuna, DlgAloitus, 0);
  return 0;
}
