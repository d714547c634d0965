// The service windows of the HuTag reader and of the race|result decoder.
#include "devices/mallimonitorit.h"

#include "devices/monitorit.h"

#include <algorithm>
#include <cinttypes>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "devices/hutag.h"
#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "devices/porttien_avaus.h"
#include "devices/ubidium.h"
#include "racedata/sallitut.h"
#include "racedata/asetukset.h"
#include "racedata/loki.h"
#include "platform/system.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/apu.h"

// The HuTag reader's service window: the tag-coding settings are changed at
// once and tried on the blocks the reader has sent.
INT_PTR DlgTaggaMonitori(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  // The port index is kept in DWLP_USER from WM_INITDIALOG on. A window opened without a valid
  // port holds -1, which leaves p null: it can still close, clear its lists and switch the zeros
  // option, but it changes no device settings.
  const LONG_PTR indeksi = GetWindowLongPtr(dialogi, DWLP_USER);
  Kellolaite* p = indeksi >= 0 && indeksi < KELLOLAITTEITA ? &kellolaitteet[indeksi] : nullptr;
  // Paired by position with koodaukset: the button at index i stands for the coding at index i, so
  // a new entry must go to the same place in both arrays.
  static constexpr int koodauspainikkeet[] = {USBLUKIJA_ASCII, USBLUKIJA_BINAARI, USBLUKIJA_BCD, USBLUKIJA_LAITE};
  static constexpr std::uint8_t koodaukset[] = {KOODAUS_ASCII, KOODAUS_BINAARI, KOODAUS_BCD, KOODAUS_EI_MUUTOSTA};
  switch (viesti) {
    case WM_INITDIALOG: {
      SetWindowLongPtr(dialogi, DWLP_USER, lParam >= 0 && lParam < KELLOLAITTEITA ? lParam : -1);
      CheckDlgButton(dialogi, USBLUKIJA_NOLLAT, Tunnistinetunollat ? BST_CHECKED : BST_UNCHECKED);
      if (lParam < 0 || lParam >= KELLOLAITTEITA) {
        SetDlgItemText(dialogi, USBLUKIJA_YHTEYS, "Tagga is not connected");
        return TRUE;
      }
      Kellolaite& l = kellolaitteet[lParam];
      // From here on the port knows its window; WM_DESTROY takes the pointer back.
      l.ikkuna = dialogi;
      // Read before the fields are filled: each fill stores its field back.
      const Laiteasetukset asetukset = l;
      // The name may fill its field to the last byte without a terminator, so the length is
      // bounded by the field size.
      const std::string nimi(l.nimi, strnlen(l.nimi, sizeof l.nimi));
      SetWindowText(dialogi, nimi.c_str());
      SetDlgItemInt(dialogi, USBLUKIJA_POLLING, static_cast<UINT>(asetukset.Polling), TRUE);
      SetDlgItemInt(dialogi, USBLUKIJA_TAVUT, asetukset.Tunnistintavut, FALSE);
      SetDlgItemInt(dialogi, USBLUKIJA_SHIFT, asetukset.Tunnistinshift, FALSE);
      // Shown counting from one but stored from zero: a stored 0 appears as 1, and the
      // USBLUKIJA_ALKU case below takes the one off again.
      SetDlgItemInt(dialogi, USBLUKIJA_ALKU, static_cast<UINT>(asetukset.Tunnistinalkupositio + 1), TRUE);
      SetDlgItemInt(dialogi, USBLUKIJA_PITUUS, asetukset.Tunnistinpituus, FALSE);
      char yhteys[64] = "Tagga is not connected";
      // Without a positive port number the "not connected" text stays. Port 3 reads "COM3:", while
      // port 12 gets the device-path prefix that Windows needs from COM10 on.
      if (l.porttinumero > 0)
        std::snprintf(yhteys, sizeof yhteys,
                      l.porttinumero > 9 ? "Tagga uses serial port \\\\.\\COM%d:" : "Tagga uses serial port COM%d:",
                      static_cast<int>(l.porttinumero));
      SetDlgItemText(dialogi, USBLUKIJA_YHTEYS, yhteys);
      // The choice that remains when the stored coding matches no entry of koodaukset.
      int painike = USBLUKIJA_LAITE;
      for (std::size_t i = 0; i < std::size(koodaukset); ++i)
        if (asetukset.Koodaus_BCD == koodaukset[i]) painike = koodauspainikkeet[i];
      CheckRadioButton(dialogi, USBLUKIJA_ASCII, USBLUKIJA_LAITE, painike);
      return TRUE;
    }
    // The low word of wParam is the byte count and lParam a block that this window now owns and
    // must free.
    case WM_PORTIN_TAVUT: {
      char* lohko = reinterpret_cast<char*>(lParam);
      if (!lohko) return TRUE;
      const int n = LOWORD(wParam);
      std::string rivi;
      // Two hex digits a byte with no separators, so 0A FF becomes "0aff"; the LBN_SELCHANGE
      // branch below depends on this form. The unsigned cast keeps bytes from 80 up from being
      // sign-extended to more digits.
      for (int i = 0; i < n; ++i) {
        char heksa[4];
        std::snprintf(heksa, sizeof heksa, "%02x", static_cast<unsigned char>(lohko[i]));
        rivi += heksa;
      }
      Vapauta_Muisti(dialogi, lohko);
      // Inserted at index 0, so the newest block is at the top.
      SendDlgItemMessage(dialogi, USBLUKIJA_TIETUEET, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(rivi.c_str()));
      return TRUE;
    }
    case WM_CLOSE:
      DestroyWindow(dialogi);
      return TRUE;
    case WM_DESTROY: {
      // Cleared only while the port still points here, so that the monitor of another window is
      // not forgotten by mistake.
      if (p && p->ikkuna == dialogi) p->ikkuna = nullptr;
      // Blocks still on their way are freed with their messages.
      MSG jonossa;
      while (PeekMessage(&jonossa, dialogi, WM_PORTIN_TAVUT, WM_PORTIN_TAVUT, PM_REMOVE))
        Vapauta_Muisti(dialogi, reinterpret_cast<void*>(jonossa.lParam));
      return TRUE;
    }
    // Commands leave the switch and are handled by the chain of tests below.
    case WM_COMMAND:
      break;
    default:
      return FALSE;
  }

  const int id = LOWORD(wParam);
  const WORD ilmoitus = HIWORD(wParam);
  if (id == USBLUKIJA_EXIT || id == IDCANCEL) {
    DestroyWindow(dialogi);
    return TRUE;
  }
  if (id == USBLUKIJA_TYHJAA_TIETUEET || id == USBLUKIJA_TYHJAA_TUNNISTEET) {
    SendDlgItemMessage(dialogi, id == USBLUKIJA_TYHJAA_TIETUEET ? USBLUKIJA_TIETUEET : USBLUKIJA_TUNNISTEET,
                       LB_RESETCONTENT, 0, 0);
    return TRUE;
  }
  if (id == USBLUKIJA_NOLLAT && ilmoitus == BN_CLICKED) {
    // This option is a variable shared outside the port's record, so it is handled before the test
    // for p and also works without a port.
    Tunnistinetunollat = IsDlgButtonChecked(dialogi, USBLUKIJA_NOLLAT) == BST_CHECKED ? 1 : 0;
    return TRUE;
  }
  // The branches below read or write the port's settings through p.
  if (!p) return FALSE;
  for (std::size_t i = 0; i < std::size(koodauspainikkeet); ++i) {
    if (id == koodauspainikkeet[i] && ilmoitus == BN_CLICKED) {
      p->Koodaus_BCD = koodaukset[i];
      return TRUE;
    }
  }
  // The range test needs the ids from USBLUKIJA_POLLING to USBLUKIJA_PITUUS to stay consecutive,
  // with no other edit control among them.
  if (ilmoitus == EN_CHANGE && id >= USBLUKIJA_POLLING && id <= USBLUKIJA_PITUUS) {
    BOOL luku = FALSE;
    // Read as signed, so a typed -5 arrives as -5 and is limited to 0 below rather than turning
    // into a huge number.
    const int arvo = static_cast<int>(GetDlgItemInt(dialogi, id, &luku, TRUE));
    // A field being typed that holds no number yet changes nothing.
    if (!luku) return TRUE;
    // Limits the value before narrowing it to a byte: 300 is stored as 255, where a plain cast
    // would give 44.
    const auto tavuna = [arvo] { return static_cast<std::uint8_t>(std::clamp(arvo, 0, 255)); };
    switch (id) {
      case USBLUKIJA_POLLING: p->Polling = std::max(arvo, 0); break;
      case USBLUKIJA_TAVUT: p->Tunnistintavut = tavuna(); break;
      case USBLUKIJA_SHIFT: p->Tunnistinshift = tavuna(); break;
      // The typed position counts from one: 1 is stored as 0, and 0 or less is stored as 0 too.
      case USBLUKIJA_ALKU: p->Tunnistinalkupositio = std::max(arvo - 1, 0); break;
      case USBLUKIJA_PITUUS: p->Tunnistinpituus = tavuna(); break;
      default: break;
    }
    return TRUE;
  }
  // Choosing a received line turns its hex text back into bytes and lists the tags found with the
  // settings in force now. After changing a setting, choose the line again to see its effect.
  if (id == USBLUKIJA_TIETUEET && ilmoitus == LBN_SELCHANGE) {
    const LRESULT valittu = SendDlgItemMessage(dialogi, id, LB_GETCURSEL, 0, 0);
    // With no selection the length becomes -1 as well, so one test covers both failures.
    const LRESULT pituus = valittu < 0 ? -1 : SendDlgItemMessage(dialogi, id, LB_GETTEXTLEN, valittu, 0);
    if (pituus < 0) return TRUE;
    // One character more than the text, for the terminator that LB_GETTEXT writes.
    std::string rivi(static_cast<std::size_t>(pituus) + 1, '\0');
    SendDlgItemMessage(dialogi, id, LB_GETTEXT, valittu, reinterpret_cast<LPARAM>(rivi.data()));
    std::vector<unsigned char> tietueet;
    // Takes the digits in pairs: "0aff" gives 0A at i = 0 and FF at i = 2. A single digit left at
    // the end is dropped.
    for (std::size_t i = 0; i + 1 < static_cast<std::size_t>(pituus); i += 2)
      tietueet.push_back(static_cast<unsigned char>(std::strtol(rivi.substr(i, 2).c_str(), nullptr, 16)));
    Listaa_Tunnistetietueet(dialogi, USBLUKIJA_TUNNISTEET, static_cast<int>(tietueet.size()), tietueet.data(),
                            p->Tunnistintavut, p->Tunnistinshift, p->Koodaus_BCD, p->Tunnistinalkupositio,
                            p->Tunnistinpituus);
    return TRUE;
  }
  return FALSE;
}

// ---- The race|result decoder's monitor UBIDIUM ----------------------------------------

namespace {

constexpr int NAPPAIN_START = 88;
// Counted in ticks of the one-second UBIDIUM_ODOTUS timer.
constexpr int ODOTUKSEN_SEKUNNIT = 10;
// Seconds a "&Stop" of the port's monitor has waited for its reader; -1 none.
int stopin_odotus[KELLOLAITTEITA] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                     -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

// Formats one line for the monitor's list; text beyond 127 characters is cut. The arguments go to
// snprintf unchecked, so they must match the format, and an atomic such as tila must be passed
// through load().
void Ubidiumin_Rivi(HWND dialogi, const char* muoto, auto... arvot) {
  char rivi[128];
  std::snprintf(rivi, sizeof rivi, muoto, arvot...);
  Lisaa_Monitorin_Rivi(dialogi, UBIDIUM_LISTA, rivi);
}

// Fills the window for WM_INITDIALOG. The library path and the time boxes are set even without a
// port; the port's own details follow only for a valid index.
void Ubidium_Avautuu(HWND dialogi, LPARAM parametri) {
  const LONG_PTR portti = parametri >= 0 && parametri < KELLOLAITTEITA ? parametri : -1;
  SetWindowLongPtr(dialogi, DWLP_USER, portti);
  char polku[MAX_PATH] = "";
  SetDlgItemText(dialogi, UBIDIUM_TILA,
                 Lue_Ubidium_Polku(polku) ? polku : "Path of libTimingClient.dll not found in Ini-file");
  SYSTEMTIME nyt;
  GetLocalTime(&nyt);
  // The boxes hold the time of opening and do not run on, so "set time" sends that time unless
  // they are edited.
  SetDlgItemInt(dialogi, UBIDIUM_TUNNIT, nyt.wHour, FALSE);
  SetDlgItemInt(dialogi, UBIDIUM_MINUUTIT, nyt.wMinute, FALSE);
  SetDlgItemInt(dialogi, UBIDIUM_SEKUNNIT, nyt.wSecond, FALSE);
  if (portti < 0) return;
  Kellolaite& p = kellolaitteet[portti];
  p.ikkuna = dialogi;
  // The wait table outlives the windows, so a new monitor starts with no wait pending.
  stopin_odotus[portti] = -1;
  const std::string nimi(p.nimi, strnlen(p.nimi, sizeof p.nimi));
  // A port without a name keeps the monitor's own caption.
  if (!nimi.empty()) SetWindowText(dialogi, nimi.c_str());
  char osoite[INET_ADDRSTRLEN];
  Pisteosoitteeksi(p.osoite.sin_addr.s_addr, osoite);
  SetDlgItemText(dialogi, UBIDIUM_IP, osoite);
  SetDlgItemInt(dialogi, UBIDIUM_IP_PORTTI, static_cast<UINT>(p.porttinumero), TRUE);
}

// Ends a wait whichever way it came out: no more ticks, the port marked as not waiting, and the
// reader's state at that moment written to the list.
void Lopeta_Odotus(HWND dialogi, int portti) {
  KillTimer(dialogi, UBIDIUM_ODOTUS);
  stopin_odotus[portti] = -1;
  Ubidiumin_Rivi(dialogi, "Status of active Listening is now %d", kellolaitteet[portti].tila.load());
}

// One check of a "&Stop" wait: ended readers finish it, a reader that has not
// ended after the tenth second is left running (a thread is never killed).
void Tarkista_Odotus(HWND dialogi, int portti, bool paattyi) {
  // A timer message already queued when the timer was killed can still arrive; with no wait
  // pending it is ignored.
  if (stopin_odotus[portti] < 0) return;
  // The end is learned either from the posted WM_UBIDIUM_LOPPU, with paattyi true, or from a
  // negative tila seen on a tick.
  if (paattyi || kellolaitteet[portti].tila < 0) {
    Odota_Lukijan_Loppu(portti, LUKIJAN_LOPETUKSEN_RAJA_MS);
    Lopeta_Odotus(dialogi, portti);
    return;
  }
  // The count starts at 0 and grows before the test, so the first tick makes it 1 and the tenth
  // gives up, printing 10.
  if (++stopin_odotus[portti] >= ODOTUKSEN_SEKUNNIT) {
    Ubidiumin_Rivi(dialogi, "Thread is still running after %d sec waiting", stopin_odotus[portti]);
    Lopeta_Odotus(dialogi, portti);
  }
}

// Asks the reader to stop and returns at once; Tarkista_Odotus finishes the job later. Without a
// connection or active listening it writes the reason and starts no wait.
void Ubidium_Stop(HWND dialogi, int portti) {
  Kellolaite& p = kellolaitteet[portti];
  if (p.kirjastoyhteys < 0) {
    Lisaa_Monitorin_Rivi(dialogi, UBIDIUM_LISTA, "No Connection, no active Listening");
    return;
  }
  if (p.tila < 1) {
    Lisaa_Monitorin_Rivi(dialogi, UBIDIUM_LISTA, "No active Listening");
    return;
  }
  Ubidiumin_Rivi(dialogi, "Status of active Listening is %d", p.tila.load());
  // Taken before the call, so the line below names the connection that was being stopped.
  const int yhteys = p.kirjastoyhteys;
  const int tulos = Lopeta_Ubidium_Kuuntelu(portti);
  Ubidiumin_Rivi(dialogi, "UbidiumClient %d Deleted = %d", yhteys, tulos);
  // Zero or more marks a pending wait. Without it, WM_UBIDIUM_LOPPU would close the monitor
  // instead of finishing the stop.
  stopin_odotus[portti] = 0;
  // The window keeps handling messages while it waits: the reader's end is
  // posted here, and a timer checks once a second.
  SetTimer(dialogi, UBIDIUM_ODOTUS, 1000, nullptr);
}

// Sends the decoder the time in the boxes on the PC's current date. The typed time is listed
// first, and the result line follows even without a connection, then as -1.
void Ubidium_Aseta_Kello(HWND dialogi, const Kellolaite& p) {
  SYSTEMTIME nyt;
  GetLocalTime(&nyt);
  const int h = static_cast<int>(GetDlgItemInt(dialogi, UBIDIUM_TUNNIT, nullptr, FALSE));
  const int m = static_cast<int>(GetDlgItemInt(dialogi, UBIDIUM_MINUUTIT, nullptr, FALSE));
  const int s = static_cast<int>(GetDlgItemInt(dialogi, UBIDIUM_SEKUNNIT, nullptr, FALSE));
  Ubidiumin_Rivi(dialogi, "Timestamp %2d:%02d:%02d at %d.%d.%d", h, m, s, nyt.wDay, nyt.wMonth, nyt.wYear);
  std::int64_t tulos = -1;
  if (p.kirjastoyhteys >= 0) {
    // struct tm counts years from 1900 and months from zero: May 2024 is 124 and 4.
    std::tm hetki{};
    hetki.tm_year = nyt.wYear - 1900;
    hetki.tm_mon = nyt.wMonth - 1;
    hetki.tm_mday = nyt.wDay;
    hetki.tm_hour = h;
    hetki.tm_min = m;
    hetki.tm_sec = s;
    // A negative value lets mktime find out whether daylight saving time applies on that date.
    hetki.tm_isdst = -1;
    // mktime reads the fields as local time and carries over values out of range, so hour 25
    // becomes 01 on the next day.
    tulos = Ubidium_Aseta_Aika(p.kirjastoyhteys, static_cast<std::int64_t>(std::mktime(&hetki)));
  }
  Ubidiumin_Rivi(dialogi, "SetTime == %" PRId64, tulos);
}

// Closing: listening ends and the reader is waited for before the library
// goes, which it does only when no other port still uses it.
void Ubidium_Sulkeutuu(HWND dialogi) {
  KillTimer(dialogi, UBIDIUM_ODOTUS);
  const int portti = Monitorin_Indeksi(dialogi);
  Irrota_Monitori(dialogi);
  // Stays true while nothing is known to need the library; one holder is enough to keep it loaded.
  bool loppui = true;
  if (portti >= 0) {
    stopin_odotus[portti] = -1;
    Lopeta_Ubidium_Kuuntelu(portti);
    // A negative result means the reader may still be running library code, which must then not be
    // unloaded under it.
    loppui = Odota_Lukijan_Loppu(portti, LUKIJAN_LOPETUKSEN_RAJA_MS) >= 0;
  }
  // Another port of this model holds the library by an open connection or by active listening.
  // This port is left out, as the wait above has already answered for it.
  for (int i = 0; i < KELLOLAITTEITA; ++i) {
    const Kellolaite& l = kellolaitteet[i];
    if (i != portti && l.Laitemalli == UBIDIUM_MALLI && (l.kirjastoyhteys >= 0 || l.tila > 0)) loppui = false;
  }
  if (loppui) {
    Vapauta_Ubidium_Kirjasto();
  } else if (Ubidium_Kirjasto_Ladattu()) {
    Kirjoita_Lokiin("UBIDIUM", "libTimingClient.dll on vielä käytössä");
  }
}

}  // namespace

INT_PTR DlgUbidium(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  const int portti = Monitorin_Indeksi(dialogi);
  switch (viesti) {
    case WM_INITDIALOG:
      Ubidium_Avautuu(dialogi, lParam);
      return TRUE;
    case WM_PORTIN_TAVUT: {
      char* lohko = reinterpret_cast<char*>(lParam);
      if (!lohko) return TRUE;
      // A block of another length is not a passing: it is not shown, but it is still freed below.
      if (LOWORD(wParam) == sizeof(Ubidium_Ohitus)) {
        Ubidium_Ohitus ohitus;
        // Copied out, because the block is plain bytes with no promise of the structure's
        // alignment.
        std::memcpy(&ohitus, lohko, sizeof ohitus);
        Nayta_Ubidium_Ohitus(dialogi, ohitus);
      }
      Vapauta_Muisti(dialogi, lohko);
      return TRUE;
    }
    case WM_UBIDIUM_LOPPU:
      // Listening ended: a "&Stop" that waits for it finishes, otherwise the monitor goes.
      if (portti >= 0 && stopin_odotus[portti] >= 0)
        Tarkista_Odotus(dialogi, portti, true);
      else
        DestroyWindow(dialogi);
      return TRUE;
    case WM_TIMER:
      if (wParam == UBIDIUM_ODOTUS && portti >= 0) Tarkista_Odotus(dialogi, portti, false);
      return TRUE;
    case WM_CLOSE:
      DestroyWindow(dialogi);
      return TRUE;
    case WM_DESTROY:
      // The closing paths end in DestroyWindow, so the cleanup is done once, here.
      Ubidium_Sulkeutuu(dialogi);
      return TRUE;
    case WM_COMMAND:
      break;
    default:
      return FALSE;
  }
  const int id = LOWORD(wParam);
  if (id == UBIDIUM_EXIT || id == IDCANCEL) {
    DestroyWindow(dialogi);
    return TRUE;
  }
  if (id == UBIDIUM_CLEAR) {
    SendDlgItemMessage(dialogi, UBIDIUM_LISTA, LB_RESETCONTENT, 0, 0);
    return TRUE;
  }
  // Without a port, closing and clearing the list are the commands that work.
  if (portti < 0) return FALSE;
  Kellolaite& p = kellolaitteet[portti];
  switch (id) {
    case UBIDIUM_START_KEY:
      SetDlgItemText(dialogi, UBIDIUM_TILA,
                     Ubidium_Paina_Nappainta(p.kirjastoyhteys, NAPPAIN_START) == -1 ? "Failed to PressKey KEY_START"
                                                                                    : "KEY_START Pressed");
      return TRUE;
    case UBIDIUM_SET_TIME:
      Ubidium_Aseta_Kello(dialogi, p);
      return TRUE;
    case UBIDIUM_GET_SETTINGS: {
      const int tulos = Ubidium_Asetukset(portti, dialogi, UBIDIUM_LISTA);
      // The int result is widened with its sign, so -1 is printed as sixteen f digits.
      Ubidiumin_Rivi(dialogi, "GetSettings_from_Ubidium == %llx", static_cast<unsigned long long>(tulos));
      return TRUE;
    }
    case UBIDIUM_STOP:
      // A second press during a wait is ignored; it would start the ten seconds again.
      if (stopin_odotus[portti] < 0) Ubidium_Stop(dialogi, portti);
      return TRUE;
    default:
      return FALSE;
  }
}
