/*
 * Holds four dialog procedures: choosing the program's folders, entering a bib number with
 * optional command letters, editing the list of missing numbers, and setting the race clock. They
 * fill their controls in WM_INITDIALOG, act on WM_COMMAND and finish with EndDialog, so they must
 * be run as modal dialogs. Folders and missing numbers live only in the controls until a save
 * button passes them to Kirjoita_Asetus, while bib entries and clock changes take effect at once.
 * State that must outlast one message sits in file-level variables, so each dialog can be open
 * only once at a time.
 */
#include "frame/kehysdialogit.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "devices/kellolaitteet.h"
#include "draws/lahtojarjestys.h"
#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "frame/komennot.h"
#include "racedata/loki.h"
#include "frame/tilarivi.h"
#include "frame/isokello_ikkuna.h"
#include "network/verkko.h"
#include "network/verkkosanomat.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "publish/striimi.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tiedostodialogit.h"
#include "sports/ammuntaikkunat.h"
#include "timing/isokello.h"
#include "timing/kisakello.h"
#include "timing/uudet_aikarivit.h"

namespace {

constexpr char EROTIN = '/';

// The buffer starts empty, so a failed read gives an empty string. Longer text is cut to
// KANSIOPOLKU - 1 characters.
std::string Dialogin_Teksti(HWND dialogi, int tunnus) {
  char teksti[KANSIOPOLKU] = "";
  GetDlgItemText(dialogi, tunnus, teksti, sizeof teksti);
  return teksti;
}

}  // namespace

// ---- KANSIOT -----------------------------------------------------------------------------

namespace {

// Ties an edit and its browse button to the ini section and key that store it. Loading, saving and
// the browse buttons all loop over the table of these, so a new folder needs only a row there.
struct Kansioavain {
  int kentta;
  int nappi;
  const char* osio;
  const char* avain;
};
// In the order they are written.
constexpr Kansioavain KANSIOAVAIMET[] = {
    {KANSIO_TULOSTEET, KANSIO_TULOSTEET_VALITSE, "Tulostus", "Kansio"},
    {KANSIO_KILPAILUT, KANSIO_KILPAILUT_VALITSE, "Oletus", "Kansio"},
    {KANSIO_PARAMETRIT, KANSIO_PARAMETRIT_VALITSE, "Param", "Kansio"},
    {KANSIO_CSV, KANSIO_CSV_VALITSE, "Excel", "Kansio"},
    {KANSIO_WWW, KANSIO_WWW_VALITSE, "Tulostus", "WWWKansio"},
    {KANSIO_MAINOS, KANSIO_MAINOS_VALITSE, "Tulostus", "Mainos"},
};

// Zero means that no walk has begun since the dialog opened.
int valittava_kentta = 0;  // the edit whose folder the walker chooses

// The list is rebuilt from the text of KANSIO_VALINTA, so callers must set that field first.
void Tayta_Kansiovalinnasta(HWND dialogi) {
  char polku[KANSIOPOLKU];
  GetDlgItemText(dialogi, KANSIO_VALINTA, polku, sizeof polku);
  Tayta_Kansiolistaruutu(dialogi, KANSIO_LISTA, polku);
}

// Ends a walk for both accept and reject. The variable valittava_kentta keeps its value; it is the
// disabled KANSIO_HYVAKSY button that stops a second accept.
void Lopeta_Kansiovalinta(HWND dialogi) {
  EnableWindow(GetDlgItem(dialogi, KANSIO_HYVAKSY), FALSE);
  if (valittava_kentta != 0) EnableWindow(GetDlgItem(dialogi, valittava_kentta), TRUE);
}

}  // namespace

// A browse button starts a walk: its edit is locked, its path is copied to KANSIO_VALINTA, and
// each pick in the list moves that path. KANSIO_HYVAKSY copies the result back to the edit, and
// only IDOK writes the settings.
INT_PTR DlgKansiot(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  if (viesti == WM_INITDIALOG) {
    // The variable outlives the dialog, so a field left from an earlier opening has to be
    // forgotten here.
    valittava_kentta = 0;
    EnableWindow(GetDlgItem(dialogi, KANSIO_HYVAKSY), FALSE);
    for (const Kansioavain& k : KANSIOAVAIMET) {
      char arvo[KANSIOPOLKU] = "";
      // KANSIO_MAINOS names a file and not a folder, so it gets a file name as its default.
      const char* oletus = k.kentta == KANSIO_MAINOS ? "vantra_mainos.txt" : kansio;
      GetPrivateProfileString(k.osio, k.avain, oletus, arvo, sizeof arvo, ini_polku);
      // One less than the buffer in Dialogin_Teksti, which leaves room for the terminating null
      // when the text is read back.
      SendDlgItemMessage(dialogi, k.kentta, EM_LIMITTEXT, KANSIOPOLKU - 1, 0);
      SetDlgItemText(dialogi, k.kentta, arvo);
    }
    return TRUE;
  }
  if (viesti == WM_CLOSE) {
    EndDialog(dialogi, IDCANCEL);
    return TRUE;
  }
  if (viesti != WM_COMMAND) return FALSE;
  const int tunnus = LOWORD(wParam);
  if (tunnus == KANSIO_LISTA) {
    if (HIWORD(wParam) != LBN_SELCHANGE) return FALSE;
    const LRESULT valittu = SendDlgItemMessage(dialogi, KANSIO_LISTA, LB_GETCURSEL, 0, 0);
    if (valittu == LB_ERR) return TRUE;
    char rivi[KANSIOPOLKU] = "";
    // LB_GETTEXT takes no buffer size, so the length is checked first and a row that would not fit
    // is ignored.
    if (SendDlgItemMessage(dialogi, KANSIO_LISTA, LB_GETTEXTLEN, static_cast<WPARAM>(valittu), 0) >= KANSIOPOLKU)
      return TRUE;
    SendDlgItemMessage(dialogi, KANSIO_LISTA, LB_GETTEXT, static_cast<WPARAM>(valittu), reinterpret_cast<LPARAM>(rivi));
    if (std::strncmp(rivi, "[..]", 4) == 0) {
      // One level up; a final separator goes first on its own.
      std::string ylempi = Dialogin_Teksti(dialogi, KANSIO_VALINTA);
      // For example "D:/kisat/kevat" becomes "D:/kisat", while "D:/kisat/" only loses its last
      // separator. Text without a separator stays as it is.
      const std::size_t paikka = ylempi.rfind(EROTIN);
      if (paikka != std::string::npos) ylempi.resize(paikka);
      SetDlgItemText(dialogi, KANSIO_VALINTA, ylempi.c_str());
    } else {
      SetDlgItemText(dialogi, KANSIO_VALINTA, rivi);
    }
    Tayta_Kansiovalinnasta(dialogi);
    return TRUE;
  }
  if (HIWORD(wParam) != BN_CLICKED) return FALSE;
  switch (tunnus) {
    // This entry is picked with a file dialog instead of the folder walk. The field changes only
    // when Kysy_Avattava_Tiedosto returns 0.
    case KANSIO_MAINOS_VALITSE: {
      char polku[MAX_PATH];
      GetDlgItemText(dialogi, KANSIO_MAINOS, polku, sizeof polku);
      if (Kysy_Avattava_Tiedosto(dialogi, "txt", "Mistä txt haetaan", polku, "txt-files\0*.txt\0\0") == 0)
        SetDlgItemText(dialogi, KANSIO_MAINOS, polku);
      return TRUE;
    }
    case KANSIO_HYVAKSY:
      if (valittava_kentta != 0)
        SetDlgItemText(dialogi, valittava_kentta, Dialogin_Teksti(dialogi, KANSIO_VALINTA).c_str());
      Lopeta_Kansiovalinta(dialogi);
      return TRUE;
    case KANSIO_HYLKAA:
      Lopeta_Kansiovalinta(dialogi);
      return TRUE;
    // A walk that was not accepted is not saved, because the edit it was begun for still holds its
    // old text.
    case IDOK:
      for (const Kansioavain& k : KANSIOAVAIMET)
        Kirjoita_Asetus(k.osio, k.avain, Dialogin_Teksti(dialogi, k.kentta).c_str());
      EndDialog(dialogi, IDOK);
      return TRUE;
    case IDCANCEL:
      EndDialog(dialogi, IDCANCEL);
      return TRUE;
    default:
      break;
  }
  for (const Kansioavain& k : KANSIOAVAIMET) {
    if (k.nappi != tunnus || k.kentta == KANSIO_MAINOS) continue;
    // A walk begun for another edit gives that one back first.
    if (valittava_kentta != 0) EnableWindow(GetDlgItem(dialogi, valittava_kentta), TRUE);
    valittava_kentta = k.kentta;
    EnableWindow(GetDlgItem(dialogi, KANSIO_HYVAKSY), TRUE);
    // The edit is locked during the walk, so typing there cannot compete with the path being
    // chosen.
    EnableWindow(GetDlgItem(dialogi, k.kentta), FALSE);
    SetDlgItemText(dialogi, KANSIO_VALINTA, Dialogin_Teksti(dialogi, k.kentta).c_str());
    Tayta_Kansiovalinnasta(dialogi);
    return TRUE;
  }
  return FALSE;
}

// ---- NUMERO ------------------------------------------------------------------------------

namespace {

// Created at the first opening and reused after that. WM_SETFONT does not hand ownership to the
// edit, so closing the dialog leaves the font usable.
HFONT numerokirjasin = nullptr;
bool numeron_paikka_tallessa = false;
RECT numeron_paikka{};

// The range test comes first, so Sarja_Kaytossa is asked only about an existing number.
// Avaa_Numero relies on this before it indexes sarjat.
bool Autolisayksen_Sarja() { return Autolisays >= 1 && Autolisays <= Sarjojen_Maara() && Sarja_Kaytossa(Autolisays); }

// OK and cancel both close through here, so the next opening appears where this one was left. If
// the rectangle can't be read, the flag drops and Avaa_Numero falls back to its default place.
void Sulje_Numero(HWND dialogi, INT_PTR tulos) {
  numeron_paikka_tallessa = GetWindowRect(dialogi, &numeron_paikka) != 0;
  EndDialog(dialogi, tulos);
}

// Posts, so the caller goes on before the clock window has handled the command. The number travels
// in lParam, where a real button click would carry the control's handle.
void Laheta_Kelloon(HWND ikkuna, WORD komento, int numero) {
  if (IsWindow(ikkuna)) PostMessage(ikkuna, WM_COMMAND, komento, numero);
}

// Callers read kelloikkuna again after this call, so their message goes out only if creating the
// dialog has set that variable.
void Avaa_Kello() {
  if (!IsWindow(kelloikkuna)) CreateDialogParam(GetModuleHandle(nullptr), "KELLO", paaikkuna, DlgKello, 0);
}

// The letter with the bib built so far; true when it acted.
bool Numeron_Kirjain(char merkki, int numero) {
  // The cast matters because toupper is undefined for negative char values, which letters such as
  // ä can have.
  switch (std::toupper(static_cast<unsigned char>(merkki))) {
    case 'A':
      Valitse_Ampujan_Rata(paaikkuna, numero);
      return true;
    case 'B':
      Avaa_Kello();
      Laheta_Kelloon(kelloikkuna, KELLO_NAYTA_NUMERO, numero);
      return true;
    case 'M':
      Avaa_Kello();
      Laheta_Kelloon(kelloikkuna, KELLO_MAALINUMERO, numero);
      return true;
    case 'S':
      // Prefers the stream clock when its window exists. Unlike B and M, this opens no clock; with
      // neither window there the letter still counts as handled.
      Laheta_Kelloon(IsWindow(striimikello_ikkuna) ? striimikello_ikkuna : kelloikkuna, KELLO_MAALINUMERO, numero);
      return true;
    case 'H':
    case 'K':
    case 'L':
    case 'P':
    case 'R':
    case 'U':
      // The letter is passed on in the case it was typed, not in upper case.
      Aseta_Tila_Kirjaimella(merkki, numero);
      return true;
    default:
      return false;
  }
}

// "Tämä CR": true when the dialog closes.
bool Kasittele_Numero(HWND dialogi) {
  char teksti[16] = "";
  GetDlgItemText(dialogi, NUMERO_TEKSTI, teksti, sizeof teksti);
  if (teksti[0] == '\0') return true;
  int numero = 0;
  bool toimittu = false;
  // Digits build the number from left to right, and a letter gets what has been built so far:
  // "12A" calls Numeron_Kirjain with 12. Unknown characters are skipped, so "1x2" gives 12.
  for (const char* p = teksti; *p != '\0'; ++p) {
    if (std::isdigit(static_cast<unsigned char>(*p)))
      numero = numero * 10 + (*p - '0');
    else if (Numeron_Kirjain(*p, numero))
      toimittu = true;
  }
  // A letter that acted replaces the normal entry, so no row is added for the number as well.
  if (toimittu || numero < 1) return true;
  int vastaus = Numeroaika ? Lisaa_Uusi_Nro_Aika(Lue_Kisakello('@'), 'P', numero) : Lisaa_Nro_Riviin(numero);
  // Answer 16 gets one more attempt, provided Lisaa_Tuntematon_Numero returned zero or more. If
  // the answer is still 16, the operator sees "Ei ole" and the dialog stays open.
  if (vastaus == 16 && Lisaa_Tuntematon_Numero(numero) >= 0) vastaus = Lisaa_Nro_Riviin(numero);
  if (vastaus == -2 || vastaus == 16) {
    SetDlgItemText(dialogi, NUMERO_VASTAUS, vastaus == -2 ? "On jo" : "Ei ole");
    return false;
  }
  // The new row shows at once.
  if (IsWindow(paaikkuna)) InvalidateRect(paaikkuna, nullptr, FALSE);
  return true;
}

void Avaa_Numero(HWND dialogi, LPARAM numero) {
  if (numerokirjasin == nullptr)
    numerokirjasin = CreateFont(-28, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, CLIP_DEFAULT_PRECIS, PROOF_QUALITY, 0,
                                "Microsoft Sans Serif");
  SendDlgItemMessage(dialogi, NUMERO_TEKSTI, WM_SETFONT, reinterpret_cast<WPARAM>(numerokirjasin), TRUE);
  SendDlgItemMessage(dialogi, NUMERO_TEKSTI, EM_LIMITTEXT, 6, 0);
  // The extra byte leaves room for the terminator when the code fills the whole field.
  // Kentta_Tekstiksi returns the position where it goes. Without a series to add to, the text
  // stays empty.
  char koodi[sizeof(Sarja::Class) + 1] = "";
  if (Autolisayksen_Sarja())
    koodi[Kentta_Tekstiksi(koodi, sarjat[Autolisays].Class, static_cast<int>(sizeof(Sarja::Class)))] = '\0';
  SetDlgItemText(dialogi, NUMERO_VASTAUS, koodi);
  char teksti[16];
  std::snprintf(teksti, sizeof teksti, "%d", static_cast<int>(numero));
  SetDlgItemText(dialogi, NUMERO_TEKSTI, teksti);
  // Puts the caret after the first character with nothing selected, so a dialog opened with 7
  // reads 75 once 5 is typed.
  SendDlgItemMessage(dialogi, NUMERO_TEKSTI, EM_SETSEL, 1, 1);
  SetFocus(GetDlgItem(dialogi, NUMERO_TEKSTI));
  if (numeron_paikka_tallessa)
    SetWindowPos(dialogi, nullptr, numeron_paikka.left, numeron_paikka.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  else if (HWND omistaja = GetParent(dialogi); IsWindow(omistaja))
    Sijoita_Oikealle_Tilarivin_Ylle(dialogi, omistaja);
}

}  // namespace

// Closes on IDOK only if Kasittele_Numero allows it; a refused number leaves the dialog open with
// the reason in NUMERO_VASTAUS.
INT_PTR DlgNumero(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      Avaa_Numero(dialogi, lParam);
      return FALSE;  // the focus is set
    case WM_CLOSE:
      Sulje_Numero(dialogi, IDCANCEL);
      return TRUE;
    case WM_COMMAND:
      if (HIWORD(wParam) != BN_CLICKED) return FALSE;
      if (LOWORD(wParam) == IDOK) {
        if (Kasittele_Numero(dialogi)) Sulje_Numero(dialogi, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        Sulje_Numero(dialogi, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

// ---- PUUTTUVATNROT -------------------------------------------------------------------------

namespace {

constexpr int PUUTTUVIA_LUETAAN = 1000;

// Pads to three characters, so 7 and 12 line up and also compare correctly as text. It does not
// mark the list as changed, since the first fill uses it too.
void Lisaa_Puuttuva(HWND dialogi, int numero) {
  char teksti[16];
  std::snprintf(teksti, sizeof teksti, "%3d", numero);
  SendDlgItemMessage(dialogi, PUUTTUVAT_LISTA, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(teksti));
}

// The enabled state of the save button is the only record of unsaved changes, and the closing code
// reads it. Every edit of the list must therefore call this.
void Puuttuvat_Muuttuivat(HWND dialogi) { EnableWindow(GetDlgItem(dialogi, PUUTTUVAT_TALLETA), TRUE); }

// Joins the rows with a comma after each one, keeping their padding. A row equal to the last one
// written is dropped, so 7, 7, 12 is saved as 7 and 12, but equal numbers that are not neighbours
// both stay.
void Talleta_Puuttuvat(HWND dialogi) {
  int maara = static_cast<int>(SendDlgItemMessage(dialogi, PUUTTUVAT_LISTA, LB_GETCOUNT, 0, 0));
  if (maara > PUUTTUVIA_TALLETETAAN) {
    // The 40 is written into the text by hand, so a change to PUUTTUVIA_TALLETETAAN has to be made
    // here too.
    MessageBox(dialogi, "Vain 40 otetaan", "Liian monta", MB_OK);
    maara = PUUTTUVIA_TALLETETAAN;
  }
  std::string tulos;
  int edellinen = 0;
  for (int i = 0; i < maara; ++i) {
    char teksti[32] = "";
    if (SendDlgItemMessage(dialogi, PUUTTUVAT_LISTA, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0) >=
        static_cast<LRESULT>(sizeof teksti))
      continue;
    SendDlgItemMessage(dialogi, PUUTTUVAT_LISTA, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(teksti));
    const int arvo = std::atoi(teksti);
    // The test on i keeps a first row of 0 from being taken for a repeat of the starting value.
    if (i > 0 && arvo == edellinen) continue;
    edellinen = arvo;
    tulos += teksti;
    tulos += ',';
  }
  Kirjoita_Asetus("Arvonta", "Puuttuu", tulos.c_str());
}

void Sulje_Puuttuvat(HWND dialogi, INT_PTR tulos) {
  EndDialog(dialogi, tulos);
  Puuttuva_Numero(0, 1);
}

}  // namespace

INT_PTR DlgPuuttuvatNrot(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  if (viesti == WM_INITDIALOG) {
    // Three nulls flush the system's cached copy of the ini file, so the read below works from the
    // file's current contents.
    WritePrivateProfileString(nullptr, nullptr, nullptr, ini_polku);
    // Static to keep the table off the stack; each opening overwrites it.
    static int numerot[PUUTTUVIA_LUETAAN];
    const int maara = Lue_Puuttuvat_Numerot(numerot, PUUTTUVIA_LUETAAN);
    for (int i = 0; i < maara; ++i) Lisaa_Puuttuva(dialogi, numerot[i]);
    EnableWindow(GetDlgItem(dialogi, PUUTTUVAT_TALLETA), FALSE);
    SetFocus(GetDlgItem(dialogi, PUUTTUVAT_NUMERO));
    return FALSE;
  }
  const bool sulje = viesti == WM_CLOSE || (viesti == WM_COMMAND && HIWORD(wParam) == BN_CLICKED &&
                                            (LOWORD(wParam) == PUUTTUVAT_PALUU || LOWORD(wParam) == IDCANCEL));
  if (sulje) {
    // Yes goes back to the list: the save button is the one way to write it.
    if (IsWindowEnabled(GetDlgItem(dialogi, PUUTTUVAT_TALLETA)) &&
        MessageBox(dialogi, "Haluatko tallettaa muuttuneet tiedot?", "Varmistus", MB_YESNO) == IDYES)
      return TRUE;
    Sulje_Puuttuvat(dialogi, IDCANCEL);
    return TRUE;
  }
  if (viesti != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return FALSE;
  switch (LOWORD(wParam)) {
    case PUUTTUVAT_LISAA: {
      BOOL luettu = FALSE;
      // An empty or unreadable field leaves luettu false, and then nothing is added.
      const int numero = static_cast<int>(GetDlgItemInt(dialogi, PUUTTUVAT_NUMERO, &luettu, TRUE));
      if (luettu && numero > 0) {
        Lisaa_Puuttuva(dialogi, numero);
        Puuttuvat_Muuttuivat(dialogi);
      }
      SetDlgItemText(dialogi, PUUTTUVAT_NUMERO, "");
      SetFocus(GetDlgItem(dialogi, PUUTTUVAT_NUMERO));
      return TRUE;
    }
    case PUUTTUVAT_VALI: {
      // No success flag is asked for, because a failed read gives 0: as a start it ends the case,
      // and as an end it adds nothing. A range from 5 to 8 adds four rows, both ends included.
      const int alku = static_cast<int>(GetDlgItemInt(dialogi, PUUTTUVAT_ALKU, nullptr, TRUE));
      const int loppu = static_cast<int>(GetDlgItemInt(dialogi, PUUTTUVAT_LOPPU, nullptr, TRUE));
      if (alku < 1) return TRUE;
      // A bib is a 16-bit number.
      for (int n = alku; n <= loppu && n <= 0x7FFF; ++n) Lisaa_Puuttuva(dialogi, n);
      if (loppu >= alku) Puuttuvat_Muuttuivat(dialogi);
      return TRUE;
    }
    case PUUTTUVAT_POISTA: {
      const LRESULT valittu = SendDlgItemMessage(dialogi, PUUTTUVAT_LISTA, LB_GETCURSEL, 0, 0);
      if (valittu == LB_ERR) return TRUE;
      SendDlgItemMessage(dialogi, PUUTTUVAT_LISTA, LB_DELETESTRING, static_cast<WPARAM>(valittu), 0);
      Puuttuvat_Muuttuivat(dialogi);
      return TRUE;
    }
    case PUUTTUVAT_TYHJAA:
      SendDlgItemMessage(dialogi, PUUTTUVAT_LISTA, LB_RESETCONTENT, 0, 0);
      Puuttuvat_Muuttuivat(dialogi);
      return TRUE;
    // Closes directly, past the question about unsaved changes, which would otherwise appear
    // because the button is still enabled.
    case PUUTTUVAT_TALLETA:
      Talleta_Puuttuvat(dialogi);
      Sulje_Puuttuvat(dialogi, IDOK);
      return TRUE;
    default:
      return FALSE;
  }
}

// ---- PC_AIKA -----------------------------------------------------------------------------

namespace {

constexpr std::int32_t SEKUNTI = 1000;
constexpr std::int32_t VUOROKAUSI_MS = 86400 * SEKUNTI;
constexpr std::int32_t EHDOTUSVALI = 10 * SEKUNTI;
constexpr std::int32_t EHDOTUKSEN_VARA = 2799;  // the operator needs the time to answer

// The new offset, written and logged.
void Aseta_Aikaero(long long ero, const char* lokiin) {
  // AIKAERO is read back after this call, so the log shows the offset actually in force. A null
  // lokiin sets the offset without logging it.
  Aseta_Kisakellon_Ero(ero);
  char arvo[16];
  std::snprintf(arvo, sizeof arvo, "%d", static_cast<int>(AIKAERO));
  if (lokiin != nullptr) Kirjoita_Lokiin(lokiin, arvo);
}

// The latest reception of the running device ports on the race clock; 0 none.
std::int32_t Viimeisin_Vastaanotto() {
  std::uint32_t uusin = 0;
  for (const Kellolaite& laite : kellolaitteet) {
    // Relaxed loads give whole values but no ordering between a port's time and its state, so the
    // two may come from slightly different moments.
    const std::uint32_t aika = laite.sanomaaika.load(std::memory_order_relaxed);
    if (laite.tila.load(std::memory_order_relaxed) > 0 && aika > uusin) uusin = aika;
  }
  return static_cast<std::int32_t>(uusin);
}

// The time is formatted from the absolute value and the sign is put in front, so -1500 becomes a
// minus followed by the text for 1500.
std::string Etumerkillinen_Aika(std::int32_t ero) {
  const std::string itseisarvo = Aika_Tekstiksi_Taysi(ero < 0 ? -ero : ero, '@');
  return ero < 0 ? "-" + itseisarvo : itseisarvo;
}

void Nayta_Laiteaika(HWND dialogi, std::int32_t aika) {
  SetDlgItemText(dialogi, PCAIKA_LAITTEEN_AIKA, Aika_Tekstiksi_Taysi(aika, '@').c_str());
  // The difference is device time minus reception time: 36005000 against 36003500 gives 1500 ms.
  // With no reception there is nothing to compare, and zero is shown.
  const std::int32_t vastaanotto = Viimeisin_Vastaanotto();
  SetDlgItemText(dialogi, PCAIKA_ERO, Etumerkillinen_Aika(vastaanotto > 0 ? aika - vastaanotto : 0).c_str());
}

// Takes the difference from the text of PCAIKA_ERO, so Nayta_Laiteaika must have filled it first.
// It is added to the present offset: 2000 with a difference of 1500 becomes 3500. Zero changes
// nothing and logs nothing.
void Ulkoinen_Kello_Patee(HWND dialogi) {
  char teksti[13] = "";
  GetDlgItemText(dialogi, PCAIKA_ERO, teksti, sizeof teksti);
  const std::int32_t ero = Lue_Aika_Tekstista(teksti, '@');
  if (ero != 0) Aseta_Aikaero(static_cast<long long>(AIKAERO) + ero, "Erotus PC:n kelloon");
}

// "&Muuta": true when the clock was changed.
bool Muuta_Kisa_aikaa(HWND dialogi) {
  char teksti[32] = "";
  GetDlgItemText(dialogi, PCAIKA_AIKA, teksti, sizeof teksti);
  const std::int32_t sekunnit = Lue_Sekunnit_Tekstista(teksti);
  // When checked, the entry is a shift from the present time and not a new time of day: 90 seconds
  // adds 90000 ms to the offset.
  if (IsDlgButtonChecked(dialogi, PCAIKA_EROTUKSENA) == BST_CHECKED) {
    char kysymys[64];
    std::snprintf(kysymys, sizeof kysymys, "%d sekuntia nykyisestä", static_cast<int>(sekunnit));
    if (MessageBox(dialogi, kysymys, "Aikaa siirretään", MB_YESNO) != IDYES) return false;
    // Widened before multiplying, so a large number of seconds cannot overflow 32 bits.
    Aseta_Aikaero(static_cast<long long>(AIKAERO) + static_cast<long long>(sekunnit) * SEKUNTI,
                  "Erotus PC:n kelloon");
    return true;
  }
  // Yes is pressed at the moment the clock should show the time.
  if (MessageBox(dialogi, teksti, "Uusi kisa-aika, kun Yes-klik", MB_YESNO) != IDYES) return false;
  Aseta_Kisakello(Aika_Tekstiksi_Taysi(static_cast<std::int32_t>(sekunnit) * SEKUNTI, '@').c_str(), false);
  return true;
}

bool Aseta_PC_Aikaan(HWND dialogi) {
  // The PC clock's next whole second, with the milliseconds now.
  long long pc = (static_cast<long long>(Lue_Kisakello('@')) - AIKAERO) % VUOROKAUSI_MS;
  // The remainder keeps the sign in C++. A race clock of 1000 with an offset of 5000 gives -4000,
  // which becomes 86396000, late on the previous day.
  if (pc < 0) pc += VUOROKAUSI_MS;
  // The last second of the day wraps to zero: 86399250 gives "00:00:00:250".
  const long long seuraava = (pc / SEKUNTI + 1) % 86400;
  char teksti[32];
  std::snprintf(teksti, sizeof teksti, "%02d:%02d:%02d:%03d", static_cast<int>(seuraava / 3600),
                static_cast<int>(seuraava / 60 % 60), static_cast<int>(seuraava % 60), static_cast<int>(pc % SEKUNTI));
  if (MessageBox(dialogi, teksti, "Kisa-aika samaksi kuin PC:n kello", MB_YESNO) != IDYES) return false;
  // Only the offset is set; the text built above serves the question and the log. Null is passed
  // because the next line writes its own log entry.
  Aseta_Aikaero(0, nullptr);
  Kirjoita_Lokiin("Ei eroa PC:n kelloon", teksti);
  return true;
}

// The handle is cleared before the dialog ends, so code that looks at pcaikaikkuna no longer finds
// a closing window.
void Sulje_PC_Aika(HWND dialogi, INT_PTR tulos) {
  pcaikaikkuna = nullptr;
  EndDialog(dialogi, tulos);
}

}  // namespace

// Proposes the next full ten seconds, or the one after if that is too near. At 43207500 the next
// is 43210000, 3000 ms from the whole second, and it stands; at 43208000 only 2000 ms remain, so
// the result is 43220000. The final remainder turns midnight into 0.
std::int32_t Ehdota_Kisa_aikaa(std::int32_t kello) {
  const std::int32_t sekunnit = kello / SEKUNTI * SEKUNTI;
  std::int32_t ehdotus = (sekunnit / EHDOTUSVALI + 1) * EHDOTUSVALI;
  if (ehdotus - sekunnit <= EHDOTUKSEN_VARA) ehdotus += EHDOTUSVALI;
  return ehdotus % VUOROKAUSI_MS;
}

INT_PTR DlgPcAika(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      pcaikaikkuna = dialogi;
      SetDlgItemText(dialogi, PCAIKA_AIKA, Aika_Tekstiksi_Taysi(Ehdota_Kisa_aikaa(Lue_Kisakello('=')), '=').c_str());
      return TRUE;
    case WM_CLOSE:
      Sulje_PC_Aika(dialogi, IDCANCEL);
      return TRUE;
    case WM_DESTROY:
      // Covers a window destroyed without passing through Sulje_PC_Aika. The comparison keeps the
      // handle of another dialog from being cleared.
      if (pcaikaikkuna == dialogi) pcaikaikkuna = nullptr;
      return FALSE;
    case WM_COMMAND:
      break;
    default:
      return FALSE;
  }
  switch (LOWORD(wParam)) {
    // Here lParam carries the device's time and not a control handle, so this command has to be
    // sent by code and not by a button.
    case PCAIKA_LAITEAIKA:
      Nayta_Laiteaika(dialogi, static_cast<std::int32_t>(lParam));
      return TRUE;
    case PCAIKA_ULKOINEN:
      Ulkoinen_Kello_Patee(dialogi);
      return TRUE;
    case PCAIKA_MUUTA:
      if (Muuta_Kisa_aikaa(dialogi)) Sulje_PC_Aika(dialogi, IDOK);
      return TRUE;
    case PCAIKA_PC_AIKA:
      if (Aseta_PC_Aikaan(dialogi)) Sulje_PC_Aika(dialogi, IDOK);
      return TRUE;
    // All three just close. An offset already taken with PCAIKA_ULKOINEN stays in force, even when
    // the operator cancels.
    case PCAIKA_PERUUTA:
    case PCAIKA_VALMIS:
    case IDCANCEL:
      Sulje_PC_Aika(dialogi, IDCANCEL);
      return TRUE;
    default:
      return FALSE;
  }
}

// Returns only after the dialog has closed. The result is not used, because the dialog has already
// made any change itself.
LRESULT CmdPcAika(HWND ikkuna, WORD, WPARAM, LPARAM) {
  DialogBoxParam(GetModuleHandle(nullptr), "PC_AIKA", ikkuna, DlgPcAika, 0);
  return 0;
}
