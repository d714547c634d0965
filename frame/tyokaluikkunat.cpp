// Menu commands that toggle a modeless window of another subsystem, the
// finish-follow chooser, the character replacement list and the name tools.
#include "frame/tyokaluikkunat.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "competitors/lisenssirekisteri.h"
#include "competitors/seurat.h"
#include "devices/maalikamera_ikkuna.h"
#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "frame/komennot.h"
#include "racedata/loki.h"
#include "frame/tilarivi.h"
#include "network/lahetys.h"
#include "network/verkko.h"
#include "network/sanomalajit.h"
#include "network/verkkosanomat.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/nimet.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "splits/parhaat_valiajat.h"
#include "splits/valiaikaikkunat.h"
#include "sports/ammuntaikkunat.h"
#include "timing/historiaikkuna.h"
#include "timing/kisakello.h"
#include "timing/maaliseuranta.h"
#include "timing/maalitex.h"
#include "timing/seurantaikkunat.h"
#include "transponders/oudot_tapahtumat.h"
#include "transponders/tokenit_dialogi.h"

namespace {

constexpr const char* MERKKIVAIHDOT = "Merkkivaihdot";

HINSTANCE Instanssi() { return GetModuleHandle(nullptr); }

// Opens a modeless dialog from this program's own templates. The dialog procedure gets parametri
// as the lParam of WM_INITDIALOG, which runs before this returns; the caller's handle variable is
// therefore not yet set during initialisation. Null on failure.
HWND Avaa(const char* malli, HWND omistaja, DLGPROC proseduuri, LPARAM parametri) {
  return CreateDialogParam(Instanssi(), malli, omistaja, proseduuri, parametri);
}

// Penalty entry and shooting status share one handle: an open one of either closes.
LRESULT Vaihda_Ammuntaikkuna(HWND ikkuna, const char* malli, DLGPROC proseduuri) {
  if (IsWindow(ammunta_ikkuna)) {
    // The close is posted and the window goes later, but the handle is cleared at once, so the
    // next command opens a new window without waiting for the old one.
    PostMessage(ammunta_ikkuna, WM_CLOSE, 0, 0);
    ammunta_ikkuna = nullptr;
  } else {
    ammunta_ikkuna = Avaa(malli, ikkuna, proseduuri, viimeisin_sarja);
  }
  return 0;
}

// Changes the text of a menu item found by its command id. The same id is given back as the new
// one, because ModifyMenu replaces the item's id as well. A window without a menu is left alone.
void Aseta_Valikon_Teksti(HWND ikkuna, UINT komento, const char* teksti) {
  HMENU valikko = GetMenu(ikkuna);
  if (valikko != nullptr) ModifyMenu(valikko, komento, MF_BYCOMMAND | MF_STRING, komento, teksti);
}

}  // namespace

// ---- Toggled windows ------------------------------------------------------------------

LRESULT CmdParhaatValiajat(HWND ikkuna, WORD, WPARAM, LPARAM lParam) {
  // The pattern of several commands here: an open window closes, a closed one opens. A nonzero
  // lParam asks for closing alone, so with no window open nothing happens.
  if (IsWindow(parhaat_valiajat_ikkuna)) {
    // The handle is cleared only when the window really went; after a failed DestroyWindow it
    // still points at the open window and the command can be given again.
    if (DestroyWindow(parhaat_valiajat_ikkuna)) parhaat_valiajat_ikkuna = nullptr;
  } else if (lParam == 0) {
    parhaat_valiajat_ikkuna = Avaa("VAIKA", ikkuna, DlgVaika, 0);
    if (parhaat_valiajat_ikkuna != nullptr) ShowWindow(parhaat_valiajat_ikkuna, SW_SHOW);
  }
  return 0;
}

LRESULT CmdVaikaTilanne(HWND ikkuna, WORD, WPARAM, LPARAM lParam) {
  // The window closes itself on its exit command and clears the handle.
  if (IsWindow(vaikatilanne_ikkuna)) {
    PostMessage(vaikatilanne_ikkuna, WM_COMMAND, VAIKATILANNE_LOPETA, 0);
  } else if (lParam != 3) {
    // For this window the value that means "close only" is 3; any other lParam opens it.
    vaikatilanne_ikkuna = Avaa("VAIKATILANNE", ikkuna, DlgVaikatilanne, 0);
  }
  return 0;
}

LRESULT CmdAmmunta(HWND ikkuna, WORD, WPARAM, LPARAM) {
  return Vaihda_Ammuntaikkuna(ikkuna, "AMMUNTA", DlgAmmunta);
}

LRESULT CmdAmmuTilanne(HWND ikkuna, WORD, WPARAM, LPARAM) {
  return Vaihda_Ammuntaikkuna(ikkuna, "AMMU_TILANNE", DlgAmmuTilanne);
}

LRESULT CmdAjanotonLoki(HWND ikkuna, WORD, WPARAM, LPARAM lParam) {
  if (IsWindow(historiaikkuna)) {
    if (DestroyWindow(historiaikkuna)) historiaikkuna = nullptr;
    // Start-up reopens the window when the key says so; opening writes "open".
    Kirjoita_Asetus("Journal", "status", "closed");
    // The menu item names what the next choice will do, so it turns to "open" when the window
    // closes and to "close" when it has opened.
    Aseta_Valikon_Teksti(ikkuna, KOMENTO_AJANOTON_LOKI, "&Avaa");
  } else if (lParam == 0) {
    historiaikkuna = Avaa("LAST5", ikkuna, DlgLast5, 0);
    // If the dialog could not be made the item keeps its old text, and the next choice tries to
    // open again.
    if (historiaikkuna != nullptr) Aseta_Valikon_Teksti(ikkuna, KOMENTO_AJANOTON_LOKI, "&Sulje");
  }
  return 0;
}

LRESULT CmdLokiikkunanTyhjays(HWND, WORD, WPARAM, LPARAM) {
  // Sent, not posted: the log window has handled its clear command before this returns. With the
  // window closed there is nothing to do.
  if (IsWindow(historiaikkuna)) SendMessage(historiaikkuna, WM_COMMAND, HISTORIA_TYHJAA, 0);
  return 0;
}

// Not a toggle: lParam 16 closes the window, and any other value makes sure it is open, leaving an
// open one as it is.
LRESULT CmdTokenit(HWND ikkuna, WORD, WPARAM, LPARAM lParam) {
  if (lParam == 16) {
    if (IsWindow(tokenit_ikkuna)) DestroyWindow(tokenit_ikkuna);
    // IsWindow is false for this mark as well as for null, so the next opening command creates the
    // window again.
    tokenit_ikkuna = SULJETTU_IKKUNA;
    return 0;
  }
  if (!IsWindow(tokenit_ikkuna)) tokenit_ikkuna = Avaa("TOKENIT", ikkuna, DlgTokenit, 0);
  // Tests the result of the creation, but also passes for a window that was open already.
  if (!IsWindow(tokenit_ikkuna)) {
    Nayta_Jarjestelmavirhe(ikkuna, "CreateDialogParam fails");
    return -1;
  }
  return 0;
}

LRESULT CmdMaalikamera(HWND ikkuna, WORD, WPARAM, LPARAM lParam) {
  if (IsWindow(maalikamera_ikkuna)) {
    if (DestroyWindow(maalikamera_ikkuna)) maalikamera_ikkuna = nullptr;
  } else if (lParam == 0) {
    maalikamera_ikkuna = Avaa("MAALIKAMERA", ikkuna, DlgMaalikamera, 0);
  }
  return 0;
}

LRESULT CmdMaalinSeuranta(HWND ikkuna, WORD, WPARAM wParam, LPARAM lParam) {
  const int sarja = static_cast<int>(lParam);
  // Entry 0 is refused because it holds the shared settings copied below, not a class. The upper
  // end is checked against both the number of classes in use and the size of the table.
  if (sarjat == nullptr || sarja < 1 || sarja > Sarjojen_Maara() || sarja >= MaximiSarjat) return 0;
  Sarja& s = sarjat[sarja];
  if (IsWindow(s.FollowWindow)) {
    DestroyWindow(s.FollowWindow);
    s.FollowWindow = nullptr;
    return 0;
  }
  if (HIWORD(wParam) == 3) return 0;  // asked only to close
  // The common follow settings of entry 0 are copied into the class before the dialog is created,
  // since its initialisation runs inside Avaa and would otherwise see the class's old values.
  s.Seurantauusin = sarjat[0].Seurantauusin;
  s.Seurantatausta = sarjat[0].Seurantatausta;
  s.Seurantateksti = sarjat[0].Seurantateksti;
  s.Seurantaennuste = sarjat[0].Seurantaennuste;
  s.FollowWindow = Avaa("MAALITEX", ikkuna, DlgMaalitex, sarja);
  // Creating the dialog can take the activation; this hands it back to the main window.
  SetActiveWindow(ikkuna);
  return 0;
}

// ---- The finish-follow chooser --------------------------------------------------------

static_assert(VALINTA_RAKENNA == MAALIVALINTA_RAKENNA);

// Twelve buttons to a row, with two places of the first row taken by the dialog's own buttons. 9
// classes give 11 / 12 + 1 = 1 row, 10 give 12 / 12 + 1 = 2, and 22 give 24 / 12 + 1 = 3.
int Valintaikkunan_Rivit(int sarjoja) { return (sarjoja + 2) / 12 + 1; }

// The first test that holds decides, so an open finish window shows even on a completed class.
// COLORREF keeps red in its lowest byte: 0x0000FF, for an id outside the classes, is pure red.
COLORREF Valintanapin_Vari(int sarja) {
  if (sarjat == nullptr || sarja < 1 || sarja > Sarjojen_Maara() || sarja >= MaximiSarjat) return 0x0000FF;
  const Sarja& s = sarjat[sarja];
  if (IsWindow(s.FinishWindow)) return 0xADFF2F;
  if (s.LiputA & SARJA_A_VALMIS) return 0xF8F8FF;
  if (s.Firststart > Lue_Kisakello('=')) return 0xFFFACD;
  return 0x008080;
}

namespace {

// The buttons are found by their ids alone; no list of them is kept. The loop covers the whole
// table, not just the classes in use, so buttons built when there were more classes go too.
void Pura_Sarjanapit(HWND dialogi) {
  for (int sarja = 1; sarja < MaximiSarjat; ++sarja) {
    HWND nappi = GetDlgItem(dialogi, VALINTA_NAPPI + sarja);
    if (nappi != nullptr) DestroyWindow(nappi);
  }
}

// One button per class with competitors that is not limited, in class order,
// from the third column of the first row on, until the rows are full.
void Rakenna_Sarjanapit(HWND dialogi) {
  // Has to come first: new buttons reuse the ids, and two controls with one id could not be told
  // apart by GetDlgItem.
  Pura_Sarjanapit(dialogi);
  // The Exit button is the model for the grid: its corner is the first place, its size the size of
  // each class button, and its font theirs.
  HWND exit = GetDlgItem(dialogi, VALINTA_EXIT);
  RECT mitat{}, alue{};
  if (exit == nullptr || sarjat == nullptr || !GetWindowRect(exit, &mitat) || !GetClientRect(dialogi, &alue)) return;
  POINT kulma{mitat.left, mitat.top};
  ScreenToClient(dialogi, &kulma);
  const int w = mitat.right - mitat.left;
  const int h = mitat.bottom - mitat.top;
  const int vasen = kulma.x;
  const int ylin = kulma.y;
  // Whole columns that fit, with a gap of 3. A client width of 800, a left edge of 5 and buttons
  // 60 wide give 795 / 63 = 12. A dialog too narrow for one column gives 0 and is turned away
  // below.
  const int sarakkeita = (alue.right - vasen) / (w + 3);
  const int riveja = (alue.bottom - ylin) / (h + 3);
  const LRESULT fontti = SendMessage(exit, WM_GETFONT, 0, 0);
  int sarake = 2;
  int rivi = 0;
  // Two columns of w + 3 are skipped, hence 6 + 2 * w; x has to agree with sarake starting at 2.
  int x = vasen + 6 + 2 * w;
  int y = ylin;
  const int ensimmainen = Anna_Ensimmainen_Sarja();
  if (!Sarja_Kaytossa(ensimmainen) || sarakkeita < 1) return;
  int sarja = ensimmainen;
  do {
    const Sarja& s = sarjat[sarja];
    if (!Sarja_Rajattu(s) && s.Athletes > 0) {
      // The row is changed before a button is placed, not after, so a row that is exactly full
      // does not open an empty one, and the loop ends before a button would fall below the last
      // whole row.
      if (sarake >= sarakkeita) {
        sarake = 0;
        x = vasen;
        y += h + 3;
        if (++rivi >= riveja) break;
      }
      char koodi[9];
      // Class is a fixed field of 8 bytes, so the text needs its own end mark; the returned length
      // is its index and koodi has one byte more than the field.
      koodi[Kentta_Tekstiksi(koodi, s.Class, 8)] = '\0';
      HWND nappi = CreateWindowEx(0, "BUTTON", koodi, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, x, y, w,
                                  h, dialogi, reinterpret_cast<HMENU>(static_cast<INT_PTR>(VALINTA_NAPPI + sarja)),
                                  Instanssi(), nullptr);
      // A new control starts with the system font. The font belongs to the dialog and is merely
      // shared, so it is not to be deleted with the buttons.
      if (nappi != nullptr) SendMessage(nappi, WM_SETFONT, static_cast<WPARAM>(fontti), TRUE);
      x += w + 3;
      ++sarake;
    }
    // The class order is a ring: after the last class comes the first again, which ends the loop.
    // A class left out above still has to step on here.
    sarja = Anna_Seuraava_Sarja(sarja);
  } while (sarja != ensimmainen);
}

void Vaihda_Maaliseuranta(int sarja) {
  Sarja& s = sarjat[sarja];
  if (!IsWindow(s.FinishWindow)) {
    // Owned by the main window, not by the chooser, so the finish windows stay open when the
    // chooser is closed.
    s.FinishWindow = CreateDialogParam(Instanssi(), "MAALI", paaikkuna, DlgMaali, sarja);
  } else if (DestroyWindow(s.FinishWindow)) {
    // The mark counts as closed in every IsWindow test, and the next press opens the window again.
    s.FinishWindow = SULJETTU_IKKUNA;
  } else {
    Kirjoita_Lokiin("Maalinseuranta", "Ikkuna ei mennyt kiinni");
  }
}

void Sulje_Valintaikkuna(HWND dialogi) {
  // Entry 0 of the class table holds the chooser's own handle in FinishWindow; it has to be given
  // up before the dialog goes.
  if (sarjat != nullptr) sarjat[0].FinishWindow = SULJETTU_IKKUNA;
  EndDialog(dialogi, 1);
}

}  // namespace

INT_PTR DlgValintaikkuna(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  switch (viesti) {
    case WM_INITDIALOG: {
      const int riveja = Valintaikkunan_Rivit(Sarjojen_Maara());
      RECT ikkuna{}, alue{};
      // The template has room for two rows; more rows stretch the client area in proportion and
      // keep the frame. With a client height of 100 in a window of 130, three rows give 130 + 100
      // * 3 / 2 - 100 = 180.
      if (riveja > 2 && GetWindowRect(dialogi, &ikkuna) && GetClientRect(dialogi, &alue)) {
        const int korkeus = ikkuna.bottom - ikkuna.top;
        const int asiakas = alue.bottom - alue.top;
        SetWindowPos(dialogi, nullptr, 0, 0, ikkuna.right - ikkuna.left, korkeus + asiakas * riveja / 2 - asiakas,
                     SWP_NOMOVE | SWP_NOZORDER);
      }
      if (IsWindow(paaikkuna)) Keskita_Tilarivin_Ylle(dialogi, paaikkuna);
      if (sarjat != nullptr) sarjat[0].FinishWindow = dialogi;
      // Builds the buttons even when the size did not change and no WM_SIZE came. It follows the
      // resize, because the number of rows is read from the client area.
      SendMessage(dialogi, WM_COMMAND, VALINTA_RAKENNA, 0);
      return TRUE;
    }
    case WM_SIZE:
      // Minimising closes the chooser; any other change of size lays the buttons out again.
      if (wParam == SIZE_MINIMIZED) {
        Sulje_Valintaikkuna(dialogi);
      } else {
        Rakenna_Sarjanapit(dialogi);
      }
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      // Class buttons are picked out before the switch: 27005 is class 5. The class numbers must
      // stay small enough for this range not to reach the fixed commands from 40108 up.
      if (id > VALINTA_NAPPI && id < VALINTA_NAPPI + MaximiSarjat && id - VALINTA_NAPPI <= Sarjojen_Maara()) {
        Vaihda_Maaliseuranta(id - VALINTA_NAPPI);
        // The press may have opened or closed the class's finish window, which is one of the
        // things the button's colour depends on.
        InvalidateRect(GetDlgItem(dialogi, id), nullptr, TRUE);
        return TRUE;
      }
      switch (id) {
        case VALINTA_RAKENNA:
        case VALINTA_UUDELLEEN:
          Rakenna_Sarjanapit(dialogi);
          return TRUE;
        case VALINTA_KAIKKI:
          // Starts from 1, since FinishWindow of entry 0 is this dialog and destroying it here
          // would pull the chooser away under its own command.
          for (int sarja = 1; sarjat != nullptr && sarja <= Sarjojen_Maara() && sarja < MaximiSarjat; ++sarja) {
            if (IsWindow(sarjat[sarja].FinishWindow)) {
              DestroyWindow(sarjat[sarja].FinishWindow);
              sarjat[sarja].FinishWindow = SULJETTU_IKKUNA;
            }
          }
          Rakenna_Sarjanapit(dialogi);
          return TRUE;
        case VALINTA_EXIT:
        case IDOK:
        case IDCANCEL:
        case VALINTA_SULJE:
          Sulje_Valintaikkuna(dialogi);
          return TRUE;
        default:
          return FALSE;
      }
    }
    default:
      return FALSE;
  }
}

// ---- Character replacements -------------------------------------------------------------

namespace {

// The keys of [Merkkivaihdot] that start with a digit, with the code at the
// start of each value: (old, new) pairs in the section's order.
template <typename Kasittele>
void Kay_Merkkivaihdot(Kasittele kasittele) {
  std::string osio(32768, '\0');
  // Fills the buffer with "key=value" strings, each ending in a zero byte; the returned length
  // leaves out the final extra zero. A section too long for the buffer is cut short.
  const DWORD pituus = GetPrivateProfileSection(MERKKIVAIHDOT, osio.data(), static_cast<DWORD>(osio.size()), ini_polku);
  osio.resize(pituus);
  for (std::size_t alku = 0; alku < osio.size();) {
    const std::size_t loppu = osio.find('\0', alku);
    const std::string rivi = osio.substr(alku, loppu == std::string::npos ? std::string::npos : loppu - alku);
    alku = loppu == std::string::npos ? osio.size() : loppu + 1;
    const std::size_t yhtakuin = rivi.find('=');
    if (rivi.empty() || rivi[0] < '0' || rivi[0] > '9' || yhtakuin == std::string::npos) continue;
    // atoi stops at the first character that is no digit, so "228=097, ä -> a" gives 228 and 97.
    // It reads decimal, so the leading zero does no harm. Ranges are left to the callers.
    kasittele(std::atoi(rivi.c_str()), std::atoi(rivi.c_str() + yhtakuin + 1));
  }
}

// The character of a field: its first byte, or the decimal number after a backslash.
int Merkki_Kentasta(HWND dialogi, int kentta) {
  char teksti[6] = {};
  GetDlgItemText(dialogi, kentta, teksti, sizeof teksti);
  if (teksti[0] == '\\') return std::atoi(teksti + 1);
  return static_cast<unsigned char>(teksti[0]);
}

// The row has the very form of the stored line: the number before the equals sign becomes the key
// and the rest the value. The characters after the comma are for the reader and are skipped when
// the section is read back.
void Lisaa_Vaihtorivi(HWND dialogi, int vanha, int uusi) {
  char rivi[40];
  std::snprintf(rivi, sizeof rivi, "%03d=%03d, %c -> %c", vanha, uusi, static_cast<char>(vanha),
                static_cast<char>(uusi));
  SendDlgItemMessage(dialogi, MERKKI_LISTA, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi));
}

std::string Listan_Rivi(HWND dialogi, int i) {
  const LRESULT pituus = SendDlgItemMessage(dialogi, MERKKI_LISTA, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
  // An index outside the list gives LB_ERR, which is negative, and so an empty string; a row
  // without an equals sign is then passed over when saving.
  if (pituus < 0) return {};
  // The length reported by the list box leaves out the end mark that LB_GETTEXT also writes, hence
  // one byte more.
  std::string rivi(static_cast<std::size_t>(pituus) + 1, '\0');
  SendDlgItemMessage(dialogi, MERKKI_LISTA, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(rivi.data()));
  rivi.resize(std::strlen(rivi.c_str()));
  return rivi;
}

void Talleta_Merkkivaihdot(HWND dialogi) {
  // A null key removes the whole section, so rows deleted from the list do not live on in the
  // file. Keys that do not start with a digit, which the list never shows, go with it.
  WritePrivateProfileString(MERKKIVAIHDOT, nullptr, nullptr, ini_polku);
  const LRESULT riveja = SendDlgItemMessage(dialogi, MERKKI_LISTA, LB_GETCOUNT, 0, 0);
  int edellinen = -1;
  for (int i = 0; i < riveja; ++i) {
    const std::string rivi = Listan_Rivi(dialogi, i);
    const std::size_t yhtakuin = rivi.find('=');
    if (yhtakuin == std::string::npos) continue;
    const std::string avain = rivi.substr(0, yhtakuin);
    const int koodi = std::atoi(avain.c_str());
    // Of two lines of one code in a row the first stands.
    if (koodi == edellinen) continue;
    edellinen = koodi;
    // Rows of one code that are not next to each other each get here, and the later value replaces
    // the earlier one.
    WritePrivateProfileString(MERKKIVAIHDOT, avain.c_str(), rivi.c_str() + yhtakuin + 1, ini_polku);
  }
  // The state of this button doubles as the mark of unsaved changes, which MERKKI_PALUU reads
  // before closing.
  EnableWindow(GetDlgItem(dialogi, MERKKI_TALLETA), FALSE);
}

}  // namespace

// Starts from a table where each byte stands for itself, so bytes without an entry pass unchanged.
// Replacements do not chain: with 228 to 97 and 97 to 65, byte 228 becomes 97. Of two entries for
// one code the later wins.
void Lue_Merkkivaihdot(unsigned char taulu[256]) {
  for (int i = 0; i < 256; ++i) taulu[i] = static_cast<unsigned char>(i);
  Kay_Merkkivaihdot([taulu](int vanha, int uusi) {
    if (vanha >= 0 && vanha < 256 && uusi >= 0 && uusi < 256) taulu[vanha] = static_cast<unsigned char>(uusi);
  });
}

INT_PTR DlgMerkkikoodit(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  switch (viesti) {
    case WM_INITDIALOG:
      Kay_Merkkivaihdot([dialogi](int vanha, int uusi) {
        if (vanha >= 0 && vanha < 256 && uusi >= 0 && uusi < 256) Lisaa_Vaihtorivi(dialogi, vanha, uusi);
      });
      EnableWindow(GetDlgItem(dialogi, MERKKI_TALLETA), FALSE);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case MERKKI_LISAA: {
          const int vanha = Merkki_Kentasta(dialogi, MERKKI_VANHA);
          char uusi_teksti[6] = {};
          GetDlgItemText(dialogi, MERKKI_UUSI, uusi_teksti, sizeof uusi_teksti);
          // An empty old field gives 0 and so falls under the limit together with the control
          // characters; nothing is added and the fields stay as they were.
          if (vanha < 32 || uusi_teksti[0] == '\0') return TRUE;
          Lisaa_Vaihtorivi(dialogi, vanha, Merkki_Kentasta(dialogi, MERKKI_UUSI));
          EnableWindow(GetDlgItem(dialogi, MERKKI_TALLETA), TRUE);
          SetDlgItemText(dialogi, MERKKI_VANHA, "");
          SetFocus(GetDlgItem(dialogi, MERKKI_VANHA));
          return TRUE;
        }
        case MERKKI_POISTA: {
          const LRESULT valittu = SendDlgItemMessage(dialogi, MERKKI_LISTA, LB_GETCURSEL, 0, 0);
          if (valittu == LB_ERR) return TRUE;
          const std::string rivi = Listan_Rivi(dialogi, static_cast<int>(valittu));
          SendDlgItemMessage(dialogi, MERKKI_LISTA, LB_DELETESTRING, static_cast<WPARAM>(valittu), 0);
          SetDlgItemInt(dialogi, MERKKI_VANHA, static_cast<UINT>(std::atoi(rivi.c_str())), FALSE);
          EnableWindow(GetDlgItem(dialogi, MERKKI_TALLETA), TRUE);
          return TRUE;
        }
        case MERKKI_TYHJAA:
          SendDlgItemMessage(dialogi, MERKKI_LISTA, LB_RESETCONTENT, 0, 0);
          return TRUE;
        case MERKKI_TALLETA:
          Talleta_Merkkivaihdot(dialogi);
          return TRUE;
        case MERKKI_PALUU:
          // A greyed save button means there is nothing to lose and no question is asked.
          // Answering no returns to the list; yes closes without saving.
          if (IsWindowEnabled(GetDlgItem(dialogi, MERKKI_TALLETA)) &&
              MessageBox(dialogi, "Muutokset asetuksiin jätetään tallettamatta", "Varmistus", MB_YESNO) == IDNO)
            return TRUE;
          EndDialog(dialogi, 0);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialogi, 0);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

// Two commands share this handler: 40660 opens the editor of the list, the other one applies the
// stored list to the names in memory.
LRESULT CmdMerkkikoodit(HWND ikkuna, WORD komento, WPARAM, LPARAM) {
  if (komento == 40660) {
    DialogBoxParam(Instanssi(), "MERKKIKOODIT", ikkuna, DlgMerkkikoodit, 0);
    return 0;
  }
  unsigned char taulu[256];
  Lue_Merkkivaihdot(taulu);
  auto vaihda = [&taulu](char* kentta, int n) {
    // Works byte by byte on fixed fields, so lengths do not change and no end mark is needed. The
    // inner cast matters: a byte such as 228 in a signed char is -28 and would index before the
    // table.
    for (int i = 0; i < n; ++i) kentta[i] = static_cast<char>(taulu[static_cast<unsigned char>(kentta[i])]);
  };
  for (int sarja = 0; sarjat != nullptr && sarja <= Sarjojen_Maara() && sarja < MaximiSarjat; ++sarja) {
    if (!Sarja_Rajattu(sarjat[sarja])) vaihda(sarjat[sarja].Classname, sizeof sarjat[sarja].Classname);
  }
  int tarkastettu = 0;
  for (int karsina = 0; karsina < Kilpailijoita_Varattu(); ++karsina) {
    Kilpailija* k = Kilpailija_Paikassa(karsina);
    // Competitors of limited classes are passed over, as the class names of limited classes are
    // above.
    if (k == nullptr || !Rajaamaton_Luokka(*k)) continue;
    vaihda(k->Name, sizeof k->Name);
    vaihda(k->Clubname, sizeof k->Clubname);
    // Counts the competitors gone through, whether or not a character of theirs changed.
    ++tarkastettu;
  }
  // Raised once for the whole run, unlike the name command below, which raises it for each
  // competitor.
  ++muutoslaskuri;
  char teksti[64];
  std::snprintf(teksti, sizeof teksti, "Tarkastettu %d urheilijaa", tarkastettu);
  Aseta_Tilarivin_Teksti(teksti, 4, 0);
  return 0;
}

// ---- Names and clubs ------------------------------------------------------------------------

LRESULT CmdIsotKirjaimetPois(HWND, WORD, WPARAM, LPARAM) {
  for (int karsina = 0; karsina < Kilpailijoita_Varattu(); ++karsina) {
    Kilpailija* k = Kilpailija_Paikassa(karsina);
    if (k == nullptr || !Rajaamaton_Luokka(*k)) continue;
    // Middle names go before the length is taken, so that pituus covers the shortened name and the
    // capitals are set within it. The club's abbreviations are repaired last, after its capitals
    // have been set.
    Poista_Keskinimet(k->Name, sizeof k->Name);
    const int pituus = Poista_Loppuvalit(k->Name, sizeof k->Name);
    Isot_Alkukirjaimet(k->Name, pituus);
    Isot_Alkukirjaimet(k->Clubname, sizeof k->Clubname);
    Korjaa_Seuralyhenteet(k->Clubname, sizeof k->Clubname);
    ++muutoslaskuri;
  }
  return 0;
}

// ---- A device port's message applied as a network message ------------------------------------

LRESULT CmdKasitteleSanoma(HWND ikkuna, WORD, WPARAM wParam, LPARAM lParam) {
  char* sanoma = reinterpret_cast<char*>(lParam);
  if (sanoma == nullptr) return 0;
  const int pituus = HIWORD(wParam);
  // Already had from the network or from this PC itself: applied once only.
  if (Sanoma_Jo_Saatu(sanoma, pituus)) {
    // Logged before the release, since the log text is the message itself.
    Kirjoita_Lokiin("Sanoma jo saatu, ei välitetä", sanoma);
    Vapauta_Muisti(ikkuna, sanoma);
    return 0;
  }
  // Passed on to the other machines before it is applied here, while the buffer is as it came;
  // Kasittele_Verkkosanoma receives it as writable. With tietueiden_jako off it is still applied
  // on this PC.
  if (tietueiden_jako) Kirjoita_Verkkoon(0, pituus, sanoma);
  Kasittele_Verkkosanoma(sanoma, pituus);
  Vapauta_Muisti(ikkuna, sanoma);
  return 0;
}
