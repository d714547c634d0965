// The main window: its message table, the two table-driven dispatchers with
// their exception guard, and the handlers of creation, activation, menu
// help texts and dropped files.
#include <cstdio>
#include <exception>

#include "boards/taulut.h"
#include "devices/kellolaitteet.h"
#include "devices/vastaanotto.h"
#include "devices/monitorit.h"
#include "frame/aikaruutu.h"
#include "frame/aikatapahtumat.h"
#include "frame/ajastin.h"
#include "frame/kehys.h"
#include "racedata/loki.h"
#include "frame/lopetus.h"
#include "frame/nappaimisto.h"
#include "racedata/saieilmoitus.h"
#include "frame/tilarivi.h"
#include "frame/viestitaulu.h"
#include "network/asiakas.h"
#include "network/lahetys.h"
#include "network/palvelin.h"
#include "network/verkko.h"
#include "network/pilvi.h"
#include "platform/win.h"
#include "publish/onlinelistat.h"
#include "racedata/aloita_alusta.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"

namespace {

// The table is searched from the top and the first row with the message wins, so a second row for
// the same message would not be reached. The row count is taken from the array's size, which means
// a new row needs no other change. A message without a row goes to the default procedure.
const Viestirivi paaikkunan_viestirivit[] = {
    {WM_COMMAND, [](HWND w, UINT, WPARAM wp, LPARAM lp) -> LRESULT {
       // Commands have a second table and a guard of their own: an exception from a command
       // handler is caught and logged there and does not reach the message dispatcher's catch.
       return Paaikkunan_Komennonvalitys(&paaikkunan_komentotaulu, w, wp, lp);
     }},
    {WM_TIMER, MsgSekuntiajastin},
    {WM_MOVE, MsgOhita},
    {WM_PAINT, MsgPiirraAikaruutu},
    {WM_APP + 144, CmdVerkkoSanoma},
    {WM_APP + 139, MsgPilvariIlmoitus},
    {WM_APP + 123, MsgAikaNroTuli},
    {WM_APP + 124, MsgAikaKilpailijalle},
    {WM_APP + 128, MsgOnlineLista},
    {WM_KEYDOWN, MsgNappainPainettu},
    {WM_CHAR, MsgMerkki},
    {WM_HOTKEY, MsgPikanappain},
    {WM_USER + 1054, MsgSokettiIlmoitus},
    {WM_CONTEXTMENU, MsgPikavalikko},
    {WM_NOTIFY, MsgIlmoitus},
    {WM_LBUTTONDBLCLK, MsgKaksoisnapsautus},
    {WM_LBUTTONDOWN, MsgHiiri},
    {WM_LBUTTONUP, MsgHiiri},
    {WM_MOUSEMOVE, MsgHiiri},
    {WM_NCLBUTTONDBLCLK, MsgOhita},
    {WM_SIZE, MsgKokoMuuttui},
    {WM_VSCROLL, MsgVieritys},
    {WM_APP + 126, MsgNumeroLuettu},
    {WM_APP + 127, MsgTunnisteLuettu},
    {WM_APP + 130, MsgAikaOdottavalleRiville},
    {WM_APP + 134, MsgAikaNumerolle},
    {WM_APP + 131, MsgAikaIlmanNumeroa},
    {WM_APP + 140, MsgAnnaKisa},
    {WM_MENUSELECT, MsgValikkoValittu},
    {WM_ACTIVATE, MsgAktivoitu},
    {WM_CREATE, MsgIkkunaLuotu},
    {WM_DROPFILES, MsgTiedostoPudotettu},
    {MM_JOY1BUTTONDOWN, MsgSauvanNappi1},
    {MM_JOY2BUTTONDOWN, MsgSauvanNappi2},
    {WM_DESTROY, MsgIkkunaTuhottu},
    {WM_QUERYENDSESSION, MsgIstuntoPaattyy},
    {WM_APP + 133, MsgLaitemonitori},
    {WM_CLOSE, MsgSuljeOhjelma},
    // Lights changed by another thread are painted here, on the UI thread.
    {VIESTI_PIIRRA_MERKKIVALOT, MsgPiirraMerkkivalot},
    // Intake work and the cloud's retry question handed over by reader threads.
    {WM_VASTAANOTTOTYO, MsgVastaanottotyo},
    {WM_PILVI_UUDELLEEN, MsgPilviUudelleen},
    {WM_PILVI_TILA, MsgPilviTila},
    // Message boxes that worker threads asked for.
    {VIESTI_SAIEILMOITUS, MsgSaieilmoitus},
    // An online-list worker has its page written here, where race data change.
    {VIESTI_ONLINESIVU, MsgOnlineSivu},
    // ... and its light set here, where the slot is ended.
    {VIESTI_ONLINEVALO, MsgOnlineValo},
};

// Logs the table row in decimal and the message or command in hexadecimal, padded to six digits. A
// failure in the WM_SIZE handler, row 20 counted from 0, is written as "20 = 000005".
void Kirjaa_Poikkeus(const char* tagi, int rivi, unsigned numero) {
  char teksti[64];
  std::snprintf(teksti, sizeof teksti, "%d = %06X", rivi, numero);
  Kirjoita_Lokiin(tagi, teksti);
}

}  // namespace

const Viestitaulu paaikkunan_viestitaulu = {
    static_cast<int>(sizeof paaikkunan_viestirivit / sizeof paaikkunan_viestirivit[0]), paaikkunan_viestirivit,
    OLETUS_IKKUNA};

// Both dispatchers end here when their table has no row for the message. A kind outside the four
// named ones gives 0 without calling Windows at all.
LRESULT Oletuskasittely(int laji, HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (laji) {
    case OLETUS_IKKUNA:
      return DefWindowProc(ikkuna, viesti, wParam, lParam);
    case OLETUS_DIALOGI:
      return DefDlgProc(ikkuna, viesti, wParam, lParam);
    case OLETUS_MDI_LAPSI:
    case OLETUS_MDI_KEHYS:
      // No MDI windows here: the plain default procedure serves them.
      return DefWindowProc(ikkuna, viesti, wParam, lParam);
    default:
      return 0;
  }
}

// A failing handler is logged and yields 0; the program runs on.
LRESULT Paaikkunan_Viestinvalitys(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  const Viestitaulu& taulu = paaikkunan_viestitaulu;
  // Declared outside the try so that the catch can log which row was running. A value equal to the
  // row count means that the default procedure failed, not a handler.
  int rivi = 0;
  try {
    for (rivi = 0; rivi < taulu.riveja; ++rivi)
      if (taulu.rivit[rivi].viesti == viesti) return taulu.rivit[rivi].kasittelija(ikkuna, viesti, wParam, lParam);
    return Oletuskasittely(taulu.oletuskasittely, ikkuna, viesti, wParam, lParam);
  } catch (...) {
    paluukoodi = 0;
    Kirjaa_Poikkeus("Exception regocnized at ", rivi, viesti);
    return 0;
  }
}

// Matches only the low word of wParam, the command id. The handler still gets wParam whole, so a
// control's notification code remains readable in the high word.
LRESULT Paaikkunan_Komennonvalitys(const Komentotaulu* taulu, HWND ikkuna, WPARAM wParam, LPARAM lParam) {
  WORD komento = LOWORD(wParam);
  int rivi = 0;
  try {
    for (rivi = 0; rivi < taulu->riveja; ++rivi)
      if (taulu->rivit[rivi].komento == komento) return taulu->rivit[rivi].kasittelija(ikkuna, komento, wParam, lParam);
    return Oletuskasittely(taulu->oletuskasittely, ikkuna, WM_COMMAND, wParam, lParam);
  } catch (...) {
    paluukoodi = 0;
    // When the search has run past the last row there is no row to read, so the command's own
    // number is logged instead.
    Kirjaa_Poikkeus("Exception in command: ", rivi, rivi < taulu->riveja ? taulu->rivit[rivi].komento : komento);
    return 0;
  }
}

// Returning 0 here keeps the message from DefWindowProc. For WM_NCLBUTTONDBLCLK this means that a
// double click on the title bar does not maximize or restore the window.
LRESULT MsgOhita(HWND, UINT, WPARAM, LPARAM) { return 0; }

// Stops at the first step that fails and leaves its number in paluukoodi: -2 for the F10 hotkey,
// -3 for the toolbar, -4 for the status bar.
LRESULT MsgIkkunaLuotu(HWND ikkuna, UINT, WPARAM, LPARAM) {
  valitun_rivin_sivupaikka = 0;
  if (!RegisterHotKey(ikkuna, PIKANAPPAIN_F10, MOD_NOREPEAT, VK_F10)) {
    paluukoodi = -2;
    return -2;
  }
  // Unlike with F10, a refusal here does not stop the creation, for instance when another program
  // already holds the key.
  RegisterHotKey(ikkuna, PIKANAPPAIN_F2, MOD_NOREPEAT, VK_F2);
  if (!Luo_Tyokalurivi(ikkuna)) {
    paluukoodi = -3;
    return -3;
  }
  if (!Luo_Tilarivi(ikkuna)) {
    paluukoodi = -4;
    return -4;
  }
  tilarivin_viestilaskuri = 10;
  // Without this call Windows sends no WM_DROPFILES, and MsgTiedostoPudotettu would not run for
  // files dragged from outside.
  DragAcceptFiles(ikkuna, TRUE);
  return 1;
}

// Refreshes the time list when the window becomes active, by mouse or otherwise; losing the
// activation changes nothing.
LRESULT MsgAktivoitu(HWND ikkuna, UINT, WPARAM wParam, LPARAM) {
  if (LOWORD(wParam) == WA_INACTIVE) return 1;
  Paivita_Aikalista(ikkuna);
  return 0;
}

LRESULT MsgValikkoValittu(HWND ikkuna, UINT, WPARAM wParam, LPARAM lParam) {
  // Indexed by the position of a menu on the menu bar, so the order must follow the bar: the third
  // menu has position 2 and gets string 1101. Inserting a menu needs an entry at the same place.
  static const UINT valikoiden_ohjeet[] = {1109, 1099, 1101, 1103, 1105, 1107, 1102, 40048, 40046, 1112, 1110};
  char teksti[128] = "";
  WORD liput = HIWORD(wParam);
  WORD kohta = LOWORD(wParam);
  HMENU valikko = reinterpret_cast<HMENU>(lParam);
  // Flags of 0xFFFF with a null menu are how Windows tells that the menu was closed. This must be
  // tested first, because 0xFFFF also has the separator and popup bits set.
  if (liput == 0xFFFF && !valikko) {
    LoadString(instanssi, 2, teksti, sizeof teksti);
  } else if (liput & MF_SEPARATOR) {
    teksti[0] = 0;
  } else if (!(liput & MF_POPUP)) {
    // A plain item's help text is the string resource with the same number as its command, so a
    // new command needs such a string or the status line stays empty.
    if (kohta != 0) LoadString(instanssi, kohta, teksti, sizeof teksti);
  } else if (liput & MF_SYSMENU) {
    LoadString(instanssi, 900, teksti, sizeof teksti);
  } else if (valikko != GetMenu(ikkuna)) {
    // For an item that opens a menu, the low word is a position, not an id. Positions inside
    // submenus would pick wrong entries from the table above, so they share one text.
    std::snprintf(teksti, sizeof teksti, "%s", "Alimenussa lisää");
  } else if (kohta < sizeof valikoiden_ohjeet / sizeof valikoiden_ohjeet[0]) {
    LoadString(instanssi, valikoiden_ohjeet[kohta], teksti, sizeof teksti);
  }
  Aseta_Tilarivin_Teksti(teksti, 0, 0);
  return 0;
}

LRESULT MsgTiedostoPudotettu(HWND ikkuna, UINT, WPARAM wParam, LPARAM) {
  HDROP pudotus = reinterpret_cast<HDROP>(wParam);
  // The index 0xFFFFFFFF asks for the number of dropped files instead of a name.
  if (DragQueryFile(pudotus, 0xFFFFFFFF, nullptr, 0) == 1) {
    char polku[1024];
    DragQueryFile(pudotus, 0, polku, sizeof polku);
    // The path has been copied by now, so the drop handle can be released before the question and
    // the reading, whose early returns then need no release of their own.
    DragFinish(pudotus);
    if (Kisa_Ladattu()) {
      char kysymys[128] = "";
      LoadString(instanssi, 61451, kysymys, sizeof kysymys);
      if (MessageBox(ikkuna, kysymys, "Varmistus", MB_YESNO) != IDYES) return 0;
    }
    // The race in memory goes only when the dropped file has been read whole.
    Luettu_Kisa uusi;
    if (Lue_Kisatiedosto(ikkuna, polku, uusi) < 0) return 0;
    Poista_Kaikki_Kilpailijat(nullptr);
    InvalidateRect(ikkuna, nullptr, TRUE);
    // Only memory can fail here; the file itself was good.
    if (Ota_Kisa_Kayttoon(ikkuna, polku, uusi) < 0)
      MessageBox(ikkuna, polku, "Muistin varaamisen ongelmia", MB_OK | MB_ICONSTOP);
  } else {
    DragFinish(pudotus);
    MessageBox(ikkuna, "Vain yksi kisatiedosto kerrallaan", "Varmistus", MB_OK);
  }
  return 0;
}
