/*
 * Turns the keyboard, mouse and scroll messages of the time list window into moves of the selected
 * row and actions on it, and runs the popup menus of the rows and of the status lights. The
 * selection is kept as two shared numbers, the first visible row and the selected row's position
 * on the page, and their sum is the row index. Key handlers usually act on the row and then post a
 * move command, so that CmdSiirraValintaa scrolls and redraws afterwards, while the mouse handlers
 * set the page position directly through Sivupaikka. A light's number leads to the device port or
 * the online list that its menu acts on.
 */
#include "frame/nappaimisto.h"

#include <algorithm>
#include <cstdio>

#include "devices/kellolaitteet.h"
#include "devices/laiteasetussivut.h"
#include "devices/nettipalveluasetukset.h"
#include "devices/lif_lukija.h"
#include "devices/porttien_avaus.h"
#include "frame/aikaruutu.h"
#include "frame/aikatapahtumat.h"
#include "frame/asetusarkki.h"
#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "frame/kehysdialogit.h"
#include "frame/komennot.h"
#include "frame/tilarivi.h"
#include "platform/win.h"
#include "publish/onlinelista_dialogi.h"
#include "publish/onlinelistat.h"
#include "racedata/kilpailija.h"
#include "racedata/tekstikentat.h"
#include "timing/aikalista.h"
#include "timing/isokello.h"
#include "timing/uudet_aikarivit.h"

// The page position a drag has reached. MsgHiiri compares the pointer with it, so that moves
// within one row change nothing.
int vetorivi = 0;

namespace {

constexpr WORD KOMENTO_SIIRRA_VALINTAA = 2074;
constexpr WORD KOMENTO_KILPAILIJAKORTTI = 1092;
constexpr WORD KOMENTO_HAE_TULIJA = 40027;
constexpr WORD KOMENTO_AKTIIVISET_SARJAT = 40267;
// The directions equal the virtual key codes VK_UP and VK_DOWN. CmdSiirraValintaa leaves the index
// alone for any other value, so callers pass 0 for a plain refresh.
constexpr LPARAM YLOS = 38;
constexpr LPARAM ALAS = 40;
constexpr int POISTO_KOKONAAN = 120;  // Poista_Aikarivi removes the row whatever it holds

// GetKeyState sets the top bit while the key is down, which makes its signed result negative. It
// tells the state as of the message being handled, not of the moment of the call.
bool Painettu(int nappain) { return GetKeyState(nappain) < 0; }

// The sum is not checked against the number of rows here, so handlers that fetch a row with it
// must test the pointer for null.
int Valittu_Indeksi() { return ensimmainen_nakyva_rivi + valitun_rivin_sivupaikka; }

void Siirra_Valintaa(HWND ikkuna, int riveja, LPARAM suunta) {
  // Posted, not sent, so the move runs only after the current handler has returned. The count
  // travels in the high word of wParam and so has 16 bits.
  PostMessage(ikkuna, WM_COMMAND, MAKEWPARAM(KOMENTO_SIIRRA_VALINTAA, riveja), suunta);
}

// The page position under client y, kept on the rows in use from the first
// visible one down; 0 when there are none.
int Sivupaikka(int y) {
  // A row height of 0 would divide by zero below. With height 20, rivi_y 50 and y 95 the position
  // is 45 / 20 = 2.
  const int korkeus = std::max(rivin_korkeus, 1);
  int paikka = (y - rivi_y) / korkeus;
  // With 10 rows in use and row 8 first visible, the last position allowed is 1. An empty list
  // gives -1 here, which the max below lifts to 0, so the order of the two limits matters.
  paikka = std::min(paikka, Aikarivien_Maara() - ensimmainen_nakyva_rivi - 1);
  return std::max(paikka, 0);
}

// The time edit of the row; true when it changed the row.
bool Korjaa_Aika(HWND ikkuna, Ruutuaika* rivi) {
  return DialogBoxParam(instanssi, "AIKA_KORJAUS", ikkuna, DlgAikaKorjaus, reinterpret_cast<LPARAM>(rivi)) == 1;
}

void Kilpailijakortti(HWND ikkuna, int kilpailija) {
  PostMessage(ikkuna, WM_COMMAND, KOMENTO_KILPAILIJAKORTTI, static_cast<LPARAM>(kilpailija));
}

// Delete and F9 without Ctrl: the mode by Shift; the selection follows the removal.
void Poista_Valittu(HWND ikkuna, int tapa) {
  // The result of the removal is passed on as the direction, so Poista_Aikarivi decides whether
  // the selection steps up, down or stays.
  const int tulos = Poista_Aikarivi(Valittu_Indeksi(), tapa);
  Siirra_Valintaa(ikkuna, 1, tulos);
}

// F1, F4, F6, F7: the selected row recorded for its competitor.
void Kirjaa_Valittu(HWND ikkuna, int koodi) {
  // A negative result leaves the selection on the row, so the same row can be tried again.
  if (Kirjaa_Aikarivi(Valittu_Indeksi(), koodi) >= 0) Siirra_Valintaa(ikkuna, 1, uusin_ylimpana ? YLOS : ALAS);
}

void Numero_Alkaen(HWND ikkuna, int numero) {
  DialogBoxParam(instanssi, "NUMERO", ikkuna, DlgNumero, static_cast<LPARAM>(numero));
}

// Without Ctrl or Alt the selected row goes, Shift choosing the mode. Ctrl alone calls
// Siivoa_Aikarivit, and Ctrl with Shift or Alt calls Vapauta_Aikarivit.
void Funktionappain_F9(HWND ikkuna) {
  const bool vaihto = Painettu(VK_SHIFT), ctrl = Painettu(VK_CONTROL), alt = Painettu(VK_MENU);
  if (!ctrl && !alt) {
    Poista_Valittu(ikkuna, vaihto ? POISTO_KOKONAAN : POISTO_KYSYEN);
    return;
  }
  if (!ctrl) return;  // Alt alone or with Shift
  if (vaihto || alt) Vapauta_Aikarivit(true);
  else Siivoa_Aikarivit(true);
  // The old index may no longer fit the list after a bulk change, so the selection returns to the
  // top.
  ensimmainen_nakyva_rivi = 0;
  valitun_rivin_sivupaikka = 0;
  Paivita_Aikalista(ikkuna);
}

void Nayta_Valikko(HWND ikkuna, const char* nimi, POINT piste) {
  HMENU valikko = LoadMenu(instanssi, nimi);
  if (valikko == nullptr) return;
  // A popup must be a submenu, hence GetSubMenu of the loaded menu. Without TPM_RETURNCMD the
  // choice reaches the window as its own WM_COMMAND.
  TrackPopupMenu(GetSubMenu(valikko, 0), TPM_RIGHTBUTTON, piste.x, piste.y, 0, ikkuna, nullptr);
  DestroyMenu(valikko);
}

// Choices of the light menus, taken at once.
constexpr UINT LUKIJAN_NIMI = 2090;
constexpr UINT LUKIJAN_MONITORI = 2091;
constexpr UINT LUKIJAN_OMINAISUUDET = 2092;
constexpr UINT LUKIJAN_PYSAYTYS = 2093;
constexpr UINT LUKIJAN_AJOKIELTO = 2094;
constexpr UINT LISTA_NYT = 40395;
constexpr UINT LISTA_OMINAISUUDET = 40396;
constexpr UINT LISTA_TAUKO = 40397;
constexpr UINT LISTA_AKTIVOI = 40398;
constexpr UINT LISTA_LOPETA = 40414;
constexpr UINT WM_LAITEMONITORI = WM_APP + 133;
constexpr UINT WM_ONLINELISTA = WM_APP + 128;
constexpr int VALO_AJOKIELTO = 5;  // yellow "Stop"
constexpr int PYSAYTYS_PYYDETTY = -77;

// Shown and chosen at once; the choice, 0 when none.
UINT Valitse_Valikosta(HWND ikkuna, HMENU valikko, POINT piste) {
  // TPM_RETURNCMD returns the chosen id instead of sending WM_COMMAND, so the caller can act while
  // it still knows which light was clicked.
  return static_cast<UINT>(TrackPopupMenu(valikko, TPM_RIGHTBUTTON | TPM_RETURNCMD, piste.x, piste.y, 0, ikkuna,
                                          nullptr));
}

bool Verkkopalvelumalli(int malli) { return malli == 459 || malli == 463; }
bool Naytto_Taulumalli(int malli) { return malli == 483 || malli == 484; }

void Pysayta_Portti(int portti) {
  Kellolaite& laite = kellolaitteet[portti];
  // Read once, so that all branches judge the same value even if the state changes meanwhile.
  const int tila = laite.tila.load();
  if (tila == 0) {
    // The request value is negative, so a second stop falls into the branch below and does
    // nothing.
    laite.tila = PYSAYTYS_PYYDETTY;
  } else if (tila < 0) {
    // closed or already stopping: left alone
  } else if (Verkkopalvelumalli(laite.Laitemalli)) {
    laite.puskuroitu = 0;
    laite.tila = -1;
  } else if (Naytto_Taulumalli(laite.Laitemalli)) {
    Sulje_Portti(portti);
  } else if (laite.lopetus != nullptr) {
    // Only signals the event; the state is not touched here.
    SetEvent(laite.lopetus);
  } else {
    laite.tila = -2;
  }
}

// The photo-finish watcher's light: its settings are a page of the settings
// sheet, and stopping sets the watcher's stop event.
void Maalikameravalikko(HWND ikkuna, POINT piste) {
  HMENU valikko = LoadMenu(instanssi, "LUKIJAMENU");
  if (valikko == nullptr) return;
  const UINT valinta = Valitse_Valikosta(ikkuna, GetSubMenu(valikko, 0), piste);
  DestroyMenu(valikko);
  if (valinta == LUKIJAN_OMINAISUUDET) {
    // The page must be chosen before the sheet opens, since the call passes only the window.
    asetussivu = ASETUSSIVU_MAALIKAMERA;
    Nayta_Asetusarvot(ikkuna);
  } else if (valinta == LUKIJAN_PYSAYTYS) {
    Pysayta_Maalikameran_Luku(0);
  }
}

// The settings page of a light's port: the web services and the display
// boards by their model, the others by what the model can do.
void Avaa_Valon_Asetussivu(HWND ikkuna, int portti) {
  switch (kellolaitteet[portti].Laitemalli) {
    // Model 477 shares this page but is not among the models of Verkkopalvelumalli, so
    // Pysayta_Portti stops it by its event or its state.
    case 459: case 463: case 477:
      DialogBoxParam(instanssi, "WEBSERVICE_PARAM", ikkuna, DlgWebserviceParam, portti);
      break;
    case 483: case 484:
      DialogBoxParam(instanssi, "KELLOLAITE_PARAMETRIT", ikkuna, DlgKellolaiteParametrit, portti);
      break;
    default:
      Avaa_Laitteen_Asetussivu(ikkuna, portti);
      break;
  }
}

void Laitevalikko(HWND ikkuna, int valo, POINT piste) {
  const int portti = Etsi_Laite_Valopaikalla(valo);
  // A device that holds the light comes first; the watcher's menu opens only when no port answers
  // to it.
  if ((portti < 0 || portti >= KELLOLAITTEITA) && valo == Maalikameran_Merkkivalo()) {
    Maalikameravalikko(ikkuna, piste);
    return;
  }
  // The cloud export's light is not built yet.
  if (portti < 0 || portti >= KELLOLAITTEITA) return;
  Kellolaite& laite = kellolaitteet[portti];
  HMENU valikko = LoadMenu(instanssi, "LUKIJAMENU");
  if (valikko == nullptr) return;
  HMENU alivalikko = GetSubMenu(valikko, 0);
  char nimi[sizeof laite.nimi + 1];
  const int pituus = Kentta_Tekstiksi(nimi, laite.nimi, static_cast<int>(sizeof laite.nimi) - 1);
  nimi[pituus] = 0;
  // The id is given twice: the first finds the item, the second is the id it keeps. Choosing the
  // name itself falls to the default branch and does nothing.
  ModifyMenu(alivalikko, LUKIJAN_NIMI, MF_BYCOMMAND | MF_STRING, LUKIJAN_NIMI, nimi);
  const UINT valinta = Valitse_Valikosta(ikkuna, alivalikko, piste);
  DestroyMenu(valikko);
  switch (valinta) {
    case LUKIJAN_MONITORI:
      PostMessage(ikkuna, WM_LAITEMONITORI, static_cast<WPARAM>(laite.Laitemalli), static_cast<LPARAM>(portti));
      break;
    case LUKIJAN_OMINAISUUDET:
      Avaa_Valon_Asetussivu(ikkuna, portti);
      // The light shows the stop option the page may have changed, unless the
      // port closed meanwhile and gave the light back.
      if (laite.valo.load() == valo)
        Aseta_Merkkivalo(valo, (laite.LiputC & LAITE_C_AJOKIELTO) ? VALO_AJOKIELTO : VALO_VIHREA);
      break;
    case LUKIJAN_PYSAYTYS:
      // The big clock's board goes with its port.
      if (nayttotaulun_portti == portti) {
        nayttotaulun_portti = -1;
        ulkoinen_naytto = 0;
      }
      // Comes after the board's port number is cleared, because models 483 and 484 are closed
      // within this call.
      Pysayta_Portti(portti);
      break;
    case LUKIJAN_AJOKIELTO: {
      // Taken before the flip, since the light is chosen from the old state: a flag that was set
      // is now cleared and the light turns green.
      const bool oli = (laite.LiputC & LAITE_C_AJOKIELTO) != 0;
      Aseta_Laitelippu(laite.LiputC, LAITE_C_AJOKIELTO, !oli);
      Aseta_Merkkivalo(valo, oli ? VALO_VIHREA : VALO_AJOKIELTO);
      break;
    }
    default:
      break;
  }
}

void Kirjoita_Listan_Tila(int indeksi, const char* arvo) {
  char osio[24];
  // Sections count from 1, so index 0 writes to ONLINE_1.
  std::snprintf(osio, sizeof osio, "ONLINE_%d", indeksi + 1);
  WritePrivateProfileString(osio, "ACTIVE", arvo, ini_polku);
}

void Listavalikko(HWND ikkuna, int valo, POINT piste) {
  // The lists' lights are numbered consecutively from ONLINELISTOJEN_VALOT, so the difference is
  // the list's index.
  const int indeksi = valo - ONLINELISTOJEN_VALOT;
  // The table has room for the configured lists only.
  if (indeksi < 0 || indeksi >= ONLINELISTOJA || Anna_Merkkivalo(valo) < 0) return;
  Onlinelista& lista = onlinelistat[indeksi];
  HMENU valikko = LoadMenu(instanssi, "LIVEMENU");
  if (valikko == nullptr) return;
  const UINT valinta = Valitse_Valikosta(ikkuna, GetSubMenu(valikko, 0), piste);
  DestroyMenu(valikko);
  switch (valinta) {
    case LISTA_NYT:
      if (lista.aktiivinen) {
        lista.viimeisin_laskuri = muutoslaskuri;
        PostMessage(ikkuna, WM_ONLINELISTA, static_cast<WPARAM>(indeksi), 0);
      }
      break;
    case LISTA_OMINAISUUDET:
      // Set first, as CmdOnLine gets nothing else that tells which list is meant.
      online_valinta = indeksi;
      CmdOnLine(ikkuna, 0, 0, 0);
      break;
    case LISTA_TAUKO:
      // A pause keeps the light, now red, so its menu can still activate the list again. Stopping
      // gives the light up.
      Kirjoita_Listan_Tila(indeksi, "NO");
      lista.aktiivinen = false;
      Aseta_Merkkivalo(valo, VALO_PUNAINEN);
      break;
    case LISTA_AKTIVOI: {
      Kirjoita_Listan_Tila(indeksi, "YES");
      lista.aktiivinen = true;
      char nimi[24];
      std::snprintf(nimi, sizeof nimi, "%d. LI", indeksi + 1);
      Aseta_Merkkivalon_Nimi(valo, nimi);
      Aseta_Merkkivalo(valo, VALO_VIHREA);
      break;
    }
    case LISTA_LOPETA:
      Kirjoita_Listan_Tila(indeksi, "NO");
      // A running worker is asked to stop and clears its own flags; its
      // thread is reaped by the slot's next start, never a second beside it.
      if (lista.saie != nullptr) {
        lista.keskeyta = true;
      } else {
        lista.kaynnissa = false;
        lista.vaihe = 0;
      }
      lista.aktiivinen = false;
      Vapauta_Merkkivalo(valo);
      break;
    default:
      break;
  }
}

}  // namespace

void Nayta_Aikamenu(HWND ikkuna, POINT piste) { Nayta_Valikko(ikkuna, "AIKAMENU", piste); }

// Moves the index first and then fits the page to it. With first row 10, position 3, 20 visible
// rows and 100 in all, Page Down takes index 13 to 33. That is off the page, so the first row
// becomes 33 - 3 = 30 and the position stays 3. Page Up from 13 stops at index 0, with first row
// and position both 0.
LRESULT CmdSiirraValintaa(HWND ikkuna, WORD, WPARAM wParam, LPARAM lParam) {
  const int riveja = Aikarivien_Maara();
  const int maara = HIWORD(wParam);
  int indeksi = Valittu_Indeksi();
  if (lParam == YLOS) indeksi = std::max(indeksi - maara, 0);
  else if (lParam == ALAS) indeksi = std::min(indeksi + maara, riveja - 1);
  if (indeksi < ensimmainen_nakyva_rivi || indeksi >= ensimmainen_nakyva_rivi + nakyvat_aikarivit)
    ensimmainen_nakyva_rivi = std::max(indeksi - valitun_rivin_sivupaikka, 0);
  // Must follow the change of the first row, so that the two numbers again add up to the index.
  valitun_rivin_sivupaikka = indeksi - ensimmainen_nakyva_rivi;
  SetScrollRange(ikkuna, SB_VERT, 0, std::max(riveja, nakyvat_aikarivit), FALSE);
  Paivita_Aikalista(ikkuna);
  return 0;
}

// Only the first visible row changes. The position on the page stays, so the selection moves along
// with the scrolling.
LRESULT MsgVieritys(HWND ikkuna, UINT, WPARAM wParam, LPARAM) {
  const int riveja = Aikarivien_Maara();
  switch (LOWORD(wParam)) {
    case SB_LINEUP: --ensimmainen_nakyva_rivi; break;
    case SB_LINEDOWN: ++ensimmainen_nakyva_rivi; break;
    case SB_PAGEUP: ensimmainen_nakyva_rivi -= nakyvat_aikarivit; break;
    case SB_PAGEDOWN: ensimmainen_nakyva_rivi += nakyvat_aikarivit; break;
    // The scroll position is the selected row: the page follows the thumb.
    case SB_THUMBTRACK: ensimmainen_nakyva_rivi = HIWORD(wParam) - valitun_rivin_sivupaikka; break;
    case SB_TOP: ensimmainen_nakyva_rivi = 0; break;
    case SB_BOTTOM: ensimmainen_nakyva_rivi = riveja - nakyvat_aikarivit; break;
    default: break;
  }
  // The steps above may overshoot either way. With 12 rows and 20 visible the upper limit is -8,
  // and the outer max then gives 0; the limits the other way round would leave it negative.
  ensimmainen_nakyva_rivi = std::max(std::min(ensimmainen_nakyva_rivi, riveja - nakyvat_aikarivit), 0);
  Paivita_Aikalista(ikkuna);
  return 0;
}

LRESULT MsgNappainPainettu(HWND ikkuna, UINT, WPARAM wParam, LPARAM) {
  UINT nappain = static_cast<UINT>(wParam);
  if (nappain < VK_RETURN || nappain > VK_F10) return 0;
  // The keypad's spare keys stand in for F1 or F4 as the settings say.
  if (nappain == VK_MULTIPLY || nappain == VK_ADD || nappain == VK_SUBTRACT || nappain == VK_DIVIDE) {
    if (static_cast<int>(nappain) == Apu_F1) nappain = VK_F1;
    else if (static_cast<int>(nappain) == Apu_F4) nappain = VK_F4;
    else return 0;
  }
  // Digits with Shift are left to WM_CHAR: on Nordic layouts Shift+0 types the '=' that MsgMerkki
  // waits for.
  if ((nappain >= '0' && nappain <= '9' && !Painettu(VK_SHIFT)) || (nappain >= VK_NUMPAD0 && nappain <= VK_NUMPAD0 + 9)) {
    // Keypad codes lie above the digit codes, so one comparison tells them apart: 98 - 96 gives 2,
    // and 53 - 48 gives 5.
    Numero_Alkaen(ikkuna, static_cast<int>(nappain >= VK_NUMPAD0 ? nappain - VK_NUMPAD0 : nappain - '0'));
    return 0;
  }
  switch (nappain) {
    case VK_RETURN: {
      Ruutuaika* rivi = Hae_Aikarivi(Valittu_Indeksi());
      if (rivi == nullptr) break;
      POINT hiiri{};
      // Enter has no position of its own, so the pointer decides between the time edit and the
      // competitor card. GetCursorPos gives screen coordinates, which must become client ones
      // before the comparison with the column. A row without a competitor opens the time edit
      // wherever the pointer is.
      GetCursorPos(&hiiri);
      ScreenToClient(ikkuna, &hiiri);
      if (hiiri.x < merkkileveys * ENTERIN_AIKAOSA || rivi->kilpailija < 0) {
        if (Korjaa_Aika(ikkuna, rivi)) Siirra_Valintaa(ikkuna, 0, 0);
      } else {
        Kilpailijakortti(ikkuna, rivi->kilpailija);
        Siirra_Valintaa(ikkuna, 0, 0);
      }
      break;
    }
    case VK_PRIOR: Siirra_Valintaa(ikkuna, nakyvat_aikarivit, YLOS); break;
    case VK_NEXT: Siirra_Valintaa(ikkuna, nakyvat_aikarivit, ALAS); break;
    // Larger than needed on purpose: the move stops at the last row, and 9999 fits the 16-bit
    // count.
    case VK_END: Siirra_Valintaa(ikkuna, 9999, ALAS); break;
    case VK_HOME:
      InvalidateRect(ikkuna, &aikaruutu, TRUE);
      Tiivista_Ja_Paivita_Aikalista(ikkuna, Painettu(VK_SHIFT) ? 0 : 1);
      break;
    case VK_UP:
    case VK_DOWN: {
      const int suunta = nappain == VK_UP ? -1 : 1;
      // Runs at once on the old index, while the move below is only posted and so takes effect
      // after it.
      if (Painettu(VK_SHIFT)) Vaihda_Aikarivien_Kilpailijat(Valittu_Indeksi(), suunta);
      Siirra_Valintaa(ikkuna, 1, nappain == VK_UP ? YLOS : ALAS);
      break;
    }
    case VK_DELETE:
      // Ctrl is tested first and wins over Shift.
      if (Painettu(VK_CONTROL)) Poista_Valittu(ikkuna, POISTO_AIKA_POIS);
      else Poista_Valittu(ikkuna, Painettu(VK_SHIFT) ? POISTO_KOKONAAN : POISTO_KYSYEN);
      break;
    // The codes 112, 115, 117 and 118 equal the virtual key codes of F1, F4, F6 and F7. Being
    // fixed, they are the same when a keypad key stands in.
    case VK_F1: Kirjaa_Valittu(ikkuna, 112); break;
    case VK_F4: Kirjaa_Valittu(ikkuna, 115); break;
    case VK_F6: Kirjaa_Valittu(ikkuna, 117); break;
    case VK_F7: Kirjaa_Valittu(ikkuna, 118); break;
    case VK_F5: PostMessage(ikkuna, WM_COMMAND, KOMENTO_HAE_TULIJA, 0); break;
    case VK_F8:
      if (Lue_Lif_Tiedosto() < 1) Beep(Beep_taajuus, static_cast<DWORD>(Beep_kesto));
      break;
    case VK_F9: Funktionappain_F9(ikkuna); break;
    // Called directly with the hot key's message and id, so F10 in this window takes the same path
    // as the hot key.
    case VK_F10: MsgPikanappain(ikkuna, WM_HOTKEY, PIKANAPPAIN_F10, 0); break;
    default: break;
  }
  return 0;
}

LRESULT MsgMerkki(HWND ikkuna, UINT, WPARAM wParam, LPARAM) {
  // The test is on the typed character, so it works whichever key the layout puts it on. In the
  // message posted below, the channel letter fills the high word and the low word stays 0 for no
  // bib.
  if (wParam != '=') return 0;
  const Ruutuaika* rivi = Hae_Aikarivi(Valittu_Indeksi());
  // The selected time once more as a new event of channel K without a bib.
  if (rivi != nullptr && (rivi->liput & RIVI_AIKA))
    PostMessage(ikkuna, WM_AIKA_NUMEROLLA, static_cast<WPARAM>('K') << 16, static_cast<LPARAM>(rivi->aika));
  return 0;
}

LRESULT MsgKaksoisnapsautus(HWND ikkuna, UINT, WPARAM, LPARAM lParam) {
  // The clicked row must be selected before it is fetched, because the fetch goes by the
  // selection.
  valitun_rivin_sivupaikka = Sivupaikka(GET_Y_LPARAM(lParam));
  Ruutuaika* rivi = Hae_Aikarivi(Valittu_Indeksi());
  if (rivi == nullptr) return 0;
  if (GET_X_LPARAM(lParam) >= merkkileveys * HIIREN_AIKAOSA) {
    if (rivi->kilpailija < 0) return 0;
    Kilpailijakortti(ikkuna, rivi->kilpailija);
  } else if (!Korjaa_Aika(ikkuna, rivi)) {
    return 0;
  }
  Siirra_Valintaa(ikkuna, 0, 0);
  return 0;
}

LRESULT MsgHiiri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_LBUTTONDOWN) {
    // With the mouse captured, moves and the button's release arrive even when the pointer leaves
    // the window. Sivupaikka then keeps the position on the rows in use.
    SetCapture(ikkuna);
    vetorivi = valitun_rivin_sivupaikka = Sivupaikka(GET_Y_LPARAM(lParam));
    Paivita_Aikalista(ikkuna);
  } else if (viesti == WM_MOUSEMOVE) {
    if (!(wParam & MK_LBUTTON)) return 0;
    const int paikka = Sivupaikka(GET_Y_LPARAM(lParam));
    if (paikka == vetorivi) return 0;
    // One step per move message, however far the pointer went.
    Vaihda_Aikarivien_Kilpailijat(Valittu_Indeksi(), paikka < vetorivi ? -1 : 1);
    // Advanced only after the swap, which needs the old selection as its starting row.
    vetorivi = valitun_rivin_sivupaikka = paikka;
    Paivita_Aikalista(ikkuna);
  } else if (viesti == WM_LBUTTONUP) {
    ReleaseCapture();
  }
  return 0;
}

LRESULT MsgPikavalikko(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  // Both points are kept: the menus open at screen coordinates, while the hit tests need client
  // ones. The signed macros matter on screens left of or above the main one, where coordinates are
  // negative.
  const POINT ruutu{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  POINT piste = ruutu;
  ScreenToClient(ikkuna, &piste);
  // From rivi_y down are the rows; above it a click belongs to the time menu or to the lights.
  if (piste.y >= rivi_y) {
    valitun_rivin_sivupaikka = Sivupaikka(piste.y);
    Paivita_Aikalista(ikkuna);
    const Ruutuaika* rivi = Hae_Aikarivi(Valittu_Indeksi());
    if (rivi != nullptr && piste.x < merkkileveys * HIIREN_AIKAOSA) {
      Nayta_Aikamenu(ikkuna, ruutu);
    } else if (rivi != nullptr && rivi->kilpailija >= 0) {
      Nayta_Valikko(ikkuna, "HENKILOMENU", ruutu);
    } else {
      return DefWindowProc(ikkuna, viesti, wParam, lParam);
    }
    return 0;
  }
  if (piste.x < VALOJEN_ALKU) {
    Nayta_Aikamenu(ikkuna, ruutu);
    return 0;
  }
  const int valo = Merkkivalo_Kohdassa(piste.x);
  if (valo < 0) return 0;
  // The light of the active classes divides the numbering: lower numbers are looked up as devices,
  // higher ones as online lists.
  if (valo == AKTIIVISTEN_SARJOJEN_VALO) PostMessage(ikkuna, WM_COMMAND, KOMENTO_AKTIIVISET_SARJAT, 0);
  else if (valo < AKTIIVISTEN_SARJOJEN_VALO) Laitevalikko(ikkuna, valo, ruutu);
  else Listavalikko(ikkuna, valo, ruutu);
  return 0;
}
