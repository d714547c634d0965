/*
 * Works out tag numbers for competitors from their bibs, and zeroes the tags of one class or of
 * all. The dialog procedure fills the window from the profile and then passes button clicks on to
 * the counting, the file choice or the closing. Counting and clearing walk the competitor table in
 * the same way: write the tag fields, update the follow list, mark the record changed and, when
 * tietueiden_jako is on, send the changed fields. Use of the tag table is held in
 * tunnisteiden_listavalinta, which this code sets when the window closes.
 */
#include "transponders/tunnistinvalinta.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "classes/valintadialogit.h"
#include "devices/kellolaitteet.h"
#include "racedata/asetukset.h"
#include "racedata/yhteiset.h"
#include "racedata/tilarivi.h"
#include "racedata/tietuemuutokset.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "classes/sarjalajivalinnat.h"
#include "racedata/tietokentat.h"
#include "racedata/kilpailija.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/tunnistelista.h"
#include "racedata/sarjavalinnat.h"
#include "transponders/tunnisteet.h"

namespace {

constexpr char EMIT[] = "EMIT";

// The [EMIT] keys with their boxes and defaults.
struct Emitkentta {
  const char* avain;
  int laatikko;
  // Used when the profile lacks the key. The four digits of "4000" for Add1 also make the zero
  // fill four wide until the box is edited.
  const char* oletus;
};
constexpr Emitkentta EMIT_KENTAT[] = {
    {"Add1", TVALINTA_ADD1, "4000"}, {"Add2", TVALINTA_ADD2, "5000"}, {"Step1", TVALINTA_STEP1, "1"},
    {"Step2", TVALINTA_STEP2, "1"},  {"Text1", TVALINTA_TEXT1, ""},   {"Text2", TVALINTA_TEXT2, ""},
};

// enintaan leaves out the closing zero, but GetDlgItemText counts it, hence the + 1: a limit of 7
// asks for 8 bytes and gives at most 7 characters. The buffer size caps larger limits at 63
// characters.
std::string Laatikon_Teksti(HWND dialogi, int laatikko, int enintaan = 63) {
  char teksti[64] = "";
  GetDlgItemText(dialogi, laatikko, teksti, std::min(enintaan + 1, static_cast<int>(sizeof teksti)));
  return teksti;
}

// Reading stops at the first character that is not a digit. A box without a number at its start
// gives 0, so a bib range left blank means bib 0 alone.
long long Laatikon_Luku(HWND dialogi, int laatikko) {
  return std::strtoll(Laatikon_Teksti(dialogi, laatikko).c_str(), nullptr, 10);
}

bool Valittu(HWND dialogi, int laatikko) { return IsDlgButtonChecked(dialogi, laatikko) == BST_CHECKED; }

// Reads the state of the list box, so it has to be called after each change of that box, whether
// by the user or by code.
void Nayta_Polku(HWND dialogi) {
  ShowWindow(GetDlgItem(dialogi, TUNNISTETIEDOSTON_POLKU), Valittu(dialogi, TVALINTA_LISTAVALINTA) ? SW_SHOW : SW_HIDE);
}

// The prefix, with the zero fill as many zeros as the number's text is
// shorter than the width, then the number.
std::string Tunnisteteksti(const std::string& etuliite, long long numero, bool nollat, int leveys) {
  const std::string luku = std::to_string(numero);
  std::string teksti = etuliite;
  // The length is compared first because the subtraction is unsigned and would wrap for a number
  // longer than the width. The prefix does not count: prefix "A", number 57 and width 4 give
  // "A0057".
  if (nollat && static_cast<int>(luku.size()) < leveys) teksti.append(static_cast<std::size_t>(leveys) - luku.size(), '0');
  return teksti + luku;
}

// Takes the text by value, so the packing works on a buffer of its own and the caller's text stays
// untouched.
void Tallenna_Tunnisteeksi(unsigned char* kentta, std::string teksti) {
  Pakkaa_Tunnistin(kentta, teksti.data(), static_cast<int>(teksti.size()));
}

// "&Muuta numeroväliin kuuluvilla rastituissa sarjoissa".
void Laske_Tunnisteet(HWND dialogi) {
  // Kept as text because its length, leading zeros included, is the fill width for both tags:
  // "0100" is the number 100 with width 4.
  const std::string add1 = Laatikon_Teksti(dialogi, TVALINTA_ADD1);
  const int leveys = static_cast<int>(add1.size());
  const long long alku1 = std::strtoll(add1.c_str(), nullptr, 10);
  const long long alku2 = Laatikon_Luku(dialogi, TVALINTA_ADD2);
  const long long askel1 = Laatikon_Luku(dialogi, TVALINTA_STEP1);
  const long long askel2 = Laatikon_Luku(dialogi, TVALINTA_STEP2);
  const std::string etuliite1 = Laatikon_Teksti(dialogi, TVALINTA_TEXT1, TVALINTA_ETULIITE_ENINTAAN);
  const std::string etuliite2 = Laatikon_Teksti(dialogi, TVALINTA_TEXT2, TVALINTA_ETULIITE_ENINTAAN);
  const bool nollat = Valittu(dialogi, TVALINTA_RRFORMAT);
  const long long alin = Laatikon_Luku(dialogi, TVALINTA_ALIN);
  // Decided once for the whole run. When false, the second tags of the competitors keep their old
  // contents.
  const long long ylin = Laatikon_Luku(dialogi, TVALINTA_YLIN);
  // The same numbering twice, or no step, would only copy the first tag.
  const bool toinen = !((alku1 == alku2 && etuliite1 == etuliite2) || askel2 == 0);

  int maara = 0;
  long long suurin1 = 0;
  long long suurin2 = 0;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    Kilpailija* k = Kilpailija_Paikassa(i);
    // Empty places, records without a class and bibs outside the range are passed over. If the
    // lower limit is above the upper one, nobody matches.
    if (k == nullptr || k->ClassID < 1 || k->Bib < alin || k->Bib > ylin) continue;
    if (!Valittu(dialogi, SVALINTA_RUUDUT + k->ClassID)) continue;
    ++maara;
    // The lowest bib of the range gets the start number itself. With start 4000, step 2 and range
    // from 101, bib 105 gets 4000 + 4 * 2 = 4008. Bibs missing from the range leave gaps in the
    // numbers.
    const long long n1 = alku1 + (k->Bib - alin) * askel1;
    Tallenna_Tunnisteeksi(k->Tag, Tunnisteteksti(etuliite1, n1, nollat, leveys));
    suurin1 = std::max(suurin1, n1);
    // The list of fields to send ends at KENTAT_LOPPU. The second place is replaced below only
    // when the second tag is written, and the third keeps the list closed in that case.
    std::uint16_t kentat[] = {KENTTA_TAG, KENTAT_LOPPU, KENTAT_LOPPU};
    if (toinen) {
      const long long n2 = alku2 + (k->Bib - alin) * askel2;
      Tallenna_Tunnisteeksi(k->Transponder2, Tunnisteteksti(etuliite2, n2, nollat, leveys));
      suurin2 = std::max(suurin2, n2);
      kentat[1] = KENTTA_TRANSPONDER2;
    }
    // Has to follow the writing of both tags, since it is the new values that must reach the list.
    Paivita_Tunnistelistalla(i);  // a started athlete is searched by its copies
    Merkitse_Kilpailija_Muutetuksi(i);
    if (tietueiden_jako) Laheta_Kilpailija_Muutos(i, kentat, k->Bib, k->ClassID);
  }

  char teksti[120];
  // These are the largest numbers given, not those of the last competitor handled. The second
  // shows 0 when second tags were not written.
  std::snprintf(teksti, sizeof teksti, "%d urheilijalla uudet tunnistenumerot, viimeiset %lld ja %lld", maara,
                suurin1, suurin2);
  SetDlgItemText(dialogi, SVALINTA_LASKURI, teksti);
  // The values are saved after each counting, not on closing, so the next opening starts from the
  // numbers last used.
  for (const Emitkentta& kentta : EMIT_KENTAT)
    WritePrivateProfileString(EMIT, kentta.avain, Laatikon_Teksti(dialogi, kentta.laatikko).c_str(), ini_polku);
  WritePrivateProfileString(EMIT, "rrformat", nollat ? "1" : "0", ini_polku);
}

void Alusta(HWND dialogi) {
  Keskita_Ikkuna(dialogi, GetParent(dialogi));
  // A tag that travels as the relay baton belongs to the team.
  if (oletuslaite.LiputB & LAITE_B_VIESTIKAPULA) sarjalajien_valinta = NAYTA_JOUKKUEET;
  Aseta_Yksilo_Joukkue_Valinnat(dialogi, SVALINTA_SARAKKEITA, SVALINTA_RUUTUJA_ENINTAAN, 0, 0);
  for (const Emitkentta& kentta : EMIT_KENTAT) {
    char arvo[64];
    // The profile holds the box contents as text, which keeps leading zeros and with them the fill
    // width.
    GetPrivateProfileString(EMIT, kentta.avain, kentta.oletus, arvo, sizeof arvo, ini_polku);
    SetDlgItemText(dialogi, kentta.laatikko, arvo);
  }
  CheckDlgButton(dialogi, TVALINTA_RRFORMAT,
                 GetPrivateProfileInt(EMIT, "rrformat", 0, ini_polku) != 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialogi, TVALINTA_LISTAVALINTA, tunnisteiden_listavalinta ? BST_CHECKED : BST_UNCHECKED);
  char polku[MAX_PATH];
  GetPrivateProfileString("Tunnisteet", "Kansio", "", polku, sizeof polku, ini_polku);
  SetDlgItemText(dialogi, TUNNISTETIEDOSTON_POLKU, polku);
  // Setting a check box from code sends no click message, so the path box is brought in step here
  // by hand.
  Nayta_Polku(dialogi);
  SetDlgItemText(dialogi, SVALINTA_LASKURI, "Valitse sarjat ja anna numeroväli");
}

void Valitse_Tiedosto(HWND dialogi) {
  const int tunnisteita = Valitse_Tunnistetiedosto(dialogi);
  char teksti[64];
  std::snprintf(teksti, sizeof teksti, "Käytettävissä %d tunnistinta", tunnisteita);
  SetDlgItemText(dialogi, SVALINTA_LASKURI, teksti);
  // Without a usable table the option is taken off at once, and the path box is hidden with it.
  if (tunnisteita < 1) {
    CheckDlgButton(dialogi, TVALINTA_LISTAVALINTA, BST_UNCHECKED);
    Nayta_Polku(dialogi);
  }
}

// "&Paluu" and closing: the option is not left on without a table.
void Sulje(HWND dialogi) {
  const bool listasta = Valittu(dialogi, TVALINTA_LISTAVALINTA);
  // The first attempt to close is refused, but it also clears the box, so a second attempt
  // succeeds unless the option is ticked again.
  if (listasta && Tunnisteita_Taulussa() < 1) {
    MessageBox(dialogi, "CSV-tiedosto valitsematta !", "Virhe", MB_OK);
    CheckDlgButton(dialogi, TVALINTA_LISTAVALINTA, BST_UNCHECKED);
    Nayta_Polku(dialogi);
    return;
  }
  // The setting changes both in memory and in the profile, so it holds for this run and the next.
  tunnisteiden_listavalinta = listasta ? 1 : 0;
  WritePrivateProfileString("Tunnisteet", "Listavalinta", listasta ? "1" : "0", ini_polku);
  EndDialog(dialogi, IDCANCEL);
}

}  // namespace

int Tyhjenna_Sarjan_Tunnisteet(int sarja) {
  int maara = 0;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    Kilpailija* k = Kilpailija_Paikassa(i);
    // With sarja 0 the class comparison is skipped, but records whose own class is below 1 are
    // still left out.
    if (k == nullptr || k->ClassID < 1 || (sarja != 0 && k->ClassID != sarja)) continue;
    std::memset(k->Tag, 0, sizeof k->Tag);
    std::memset(k->Transponder2, 0, sizeof k->Transponder2);
    // Called after the zeroing, so that the list is updated from the emptied tags.
    Paivita_Tunnistelistalla(i);
    Merkitse_Kilpailija_Muutetuksi(i);
    ++maara;
    // Both fields are sent for every record cleared, even if one or both were already empty.
    static const std::uint16_t kentat[] = {KENTTA_TAG, KENTTA_TRANSPONDER2, KENTAT_LOPPU};
    if (tietueiden_jako) Laheta_Kilpailija_Muutos(i, kentat, k->Bib, k->ClassID);
  }
  return maara;
}

INT_PTR DlgTunnistinvalintaBoxit(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  switch (viesti) {
    case WM_INITDIALOG:
      Alusta(dialogi);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      // Edit boxes also report through WM_COMMAND; their notifications stop here and do not reach
      // the button handling.
      if (HIWORD(wParam) != BN_CLICKED) return FALSE;
      if (Merkintanappi(dialogi, id)) return TRUE;
      // Class boxes are numbered from the base plus 1 up to the base plus the number of classes. A
      // click on one only refreshes the count line.
      if (id > SVALINTA_RUUDUT && id <= SVALINTA_RUUDUT + Sarjojen_Maara()) {
        Laske_Ruudut(dialogi);
        return TRUE;
      }
      switch (id) {
        // The window stays open after counting, so several ranges or sets of classes can be
        // numbered one after the other.
        case IDOK:
          Laske_Tunnisteet(dialogi);
          return TRUE;
        case TVALINTA_LISTAVALINTA:
          Nayta_Polku(dialogi);
          return TRUE;
        case TVALINTA_CSV:
          Valitse_Tiedosto(dialogi);
          return TRUE;
        case IDCANCEL:
          Sulje(dialogi);
          return TRUE;
        default:
          return FALSE;
      }
    }
    case WM_CLOSE:
      Sulje(dialogi);
      return TRUE;
    default:
      return FALSE;
  }
}

LRESULT CmdTunnistimenLaskenta(HWND ikkuna, WORD, WPARAM, LPARAM) {
  DialogBoxParam(GetModuleHandle(nullptr), "TUNNISTINVALINTA_BOXIT", ikkuna, DlgTunnistinvalintaBoxit, 0);
  return 0;
}

LRESULT CmdNollaaTunnistintiedot(HWND ikkuna, WORD komento, WPARAM, LPARAM) {
  // This command clears all classes after a confirmation whose default button is No. Any other
  // command that leads here asks for one class.
  if (komento == 40258) {
    // One click would wipe every tag of the race.
    if (MessageBox(ikkuna, "Tyhjennetäänkö kaikkien sarjojen kaikki tunnistintiedot?", "Varmistus",
                   MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES)
      return 0;
    Tyhjenna_Sarjan_Tunnisteet(0);
    return 0;
  }
  // "(ei)" is class 0, which would mean every class.
  const INT_PTR sarja = DialogBoxParam(GetModuleHandle(nullptr), "SARJA_VALINTA", ikkuna, DlgSarjaValinta, 0);
  // Also catches the -1 that DialogBoxParam returns when the dialog cannot be opened.
  if (sarja < 1) return 0;
  Tyhjenna_Sarjan_Tunnisteet(static_cast<int>(sarja));
  return 0;
}
