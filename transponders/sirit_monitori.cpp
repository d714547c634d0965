/*
 * Drives the monitor dialog of a tag reader over two connections. Event blocks arrive as
 * WM_PORTIN_TAVUT messages and Lohko lists them, while a timer polls the command socket through
 * Lue_Komentoyhteys. Buttons become text commands in Komento. A tag database query also stores a
 * time window and sets tagitila, after which the polled bytes go through Keraa_Sirit_Tagit until a
 * read brings nothing. What must last between messages sits in tilat, one entry per dialog, made
 * fresh at WM_INITDIALOG and erased at WM_DESTROY.
 */
#include "transponders/sirit_monitori.h"

#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "devices/kellolaitteet.h"
#include "devices/laitelokit.h"
#include "devices/lukijat.h"
#include "devices/monitorit.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/apu.h"
#include "timing/kisakello.h"
#include "transponders/lukijamonitorit.h"
#include "transponders/tekstimonitori.h"

namespace {

// One timer tick reads at most this much, so at the default 100 ms pause the command connection
// yields up to 2560 bytes a second.
constexpr int LUKU_KERRALLA = 256;
constexpr int PIKSELIA_MERKILLE = 5;
constexpr int LEVEA_RIVI = 60;
constexpr UINT OLETUSVALI = 100;  // ms between reads when the port has no polling pause

// What a SIRIT dialog keeps for its life.
struct Siritin_Tila {
  // Milliseconds of the day, taken from the boxes when the query is sent; 0 leaves that side open.
  std::int32_t alkaen = 0, asti = 0;  // the tag database window
  // Stays 0 until a block has more than LEVEA_RIVI visible characters.
  int pisin = 0;                      // characters of the widest block listed
  bool tagitila = false;              // a tag database reply is being read
  // Holds a group cut by a read boundary until the next read completes it.
  std::string loput;                  // the reply's text after its last complete group
};
// Dialogs live on the user-interface thread only.
std::map<HWND, Siritin_Tila> tilat;

// Makes a default entry for a handle not yet in the map, so a call after WM_DESTROY would bring
// the erased entry back.
Siritin_Tila& Tila(HWND dialogi) { return tilat[dialogi]; }

// "13:11:59.829", "13:11:59", "13:11": ms of the day; 0 for an empty text
// and for one whose numbers do not fit a time (a box typed without colons).
std::int32_t Kellonaika(const char* teksti) {
  // Caps each part so that a long run of digits cannot overflow: 1000000 hours are 3.6e12 ms, well
  // within long long.
  constexpr long long OSA_ENINTAAN = 1000000;
  long long osat[3] = {0, 0, 0};
  int n = 0;
  const char* p = teksti;
  while (*p == ' ') ++p;
  while (n < 3 && std::isdigit(static_cast<unsigned char>(*p))) {
    long long luku = 0;
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) luku = std::min(luku * 10 + (*p - '0'), OSA_ENINTAAN);
    osat[n++] = luku;
    if (*p != ':') break;
    ++p;
  }
  // Parts not given stay 0: "13:11" gives 47460000 and "13:11:59" gives 47519000.
  long long ms = ((osat[0] * 60 + osat[1]) * 60 + osat[2]) * 1000;
  // A fraction counts only after all three parts. The weights 100, 10, 1 make ".829" add 829 and
  // ".5" add 500; digits past the third are ignored.
  if (n == 3 && (*p == '.' || *p == ',')) {
    int kerroin = 100;
    for (++p; kerroin > 0 && std::isdigit(static_cast<unsigned char>(*p)); ++p, kerroin /= 10) ms += (*p - '0') * kerroin;
  }
  // "1311" is read as 1311 hours, 4719600000 ms, which exceeds INT32_MAX and so gives 0.
  return ms > INT32_MAX ? 0 : static_cast<std::int32_t>(ms);
}

// The time of a group's key: the clock text 11 characters (a date
// "yyyy-mm-ddT") after it. -1 when the group has no such key.
std::int32_t Avaimen_Aika(const std::string& ryhma, const char* avain) {
  const auto kohta = ryhma.find(avain);
  if (kohta == std::string::npos) return -1;
  // For "first=2000-01-01T13:11:59" this skips the 6 characters of the key and the 11 of the date,
  // landing on "13:11:59".
  const std::size_t alku = kohta + std::strlen(avain) + 11;
  if (alku >= ryhma.size()) return -1;
  return Kellonaika(ryhma.c_str() + alku);
}

// Both bounds are inclusive. With 36000000 and 39600000 (10:00 to 11:00) a time of exactly 11:00
// passes and 47519000 does not. The -1 of a missing key passes whatever the bounds.
bool Ikkunassa(std::int32_t aika, std::int32_t alkaen, std::int32_t asti) {
  if (aika < 0) return true;
  if (alkaen >= 1 && aika < alkaen) return false;
  if (asti >= 1 && aika > asti) return false;
  return true;
}

// Inserts at index 0, so the groups of one reply end up in reverse order, the last one on top.
void Listaa(HWND lista, const std::string& rivi) {
  SendMessage(lista, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(rivi.c_str()));
}

void Nayta_Yhteys_Id(HWND dialogi) {
  const Kellolaite* p = Monitorin_Portti(dialogi);
  if (p != nullptr) SetDlgItemInt(dialogi, SIRIT_YHTEYS_ID, static_cast<UINT>(p->ViimeksiSaatuNro), TRUE);
}

void Alusta(HWND dialogi, LPARAM parametri) {
  // Window handles can be reused by the system, so the entry is reset, not just looked up.
  tilat[dialogi] = Siritin_Tila{};
  Kellolaite* p = Avaa_Tekstimonitori(dialogi, parametri, "Sirit box connection OK", "Sirit box not connected",
                                      SIRIT_KOMENTOPORTTI);
  if (p != nullptr) {
    // Read before the boxes are filled: each change notice stores nothing yet.
    const unsigned tavut = p->Tunnistintavut, siirto = p->Tunnistinshift;
    SetDlgItemInt(dialogi, SIRIT_TAVUT, tavut, FALSE);
    SetDlgItemInt(dialogi, SIRIT_SIIRTO, siirto, FALSE);
    Nayta_Yhteys_Id(dialogi);
    // Started only when a port was opened; without one the command connection is not polled.
    SetTimer(dialogi, SIRIT_AJASTIN, p->Polling > 0 ? static_cast<UINT>(p->Polling) : OLETUSVALI, nullptr);
  }
  // Must come after the boxes are filled: setting their text sends EN_CHANGE, which enables this
  // button in DlgSirit.
  EnableWindow(GetDlgItem(dialogi, SIRIT_KOKEILE), FALSE);
}

// A block of the event connection: one line when it shows anything; the
// list widens for the widest block seen.
void Lohko(HWND dialogi, WPARAM wParam, char* lohko) {
  const int n = static_cast<int>(LOWORD(wParam));
  // Writes one byte past the data, so the sender must allocate at least n + 1 bytes.
  lohko[n] = 0;
  if (IsDlgButtonChecked(dialogi, MONITORI_ASCII) == BST_CHECKED) {
    int nakyvia = 0;
    for (int i = 0; i < n; ++i)
      if (static_cast<unsigned char>(lohko[i]) > ' ') ++nakyvia;
    if (nakyvia > 0) Lisaa_Ylimmaksi(dialogi, MONITORI_LISTA, lohko);
    Siritin_Tila& tila = Tila(dialogi);
    // The extent only grows, and only past 60 visible characters: a block with 80 sets it to 400
    // pixels, and a later one with 70 leaves it alone.
    if (nakyvia > tila.pisin && nakyvia > LEVEA_RIVI) {
      tila.pisin = nakyvia;
      SendDlgItemMessage(dialogi, MONITORI_LISTA, LB_SETHORIZONTALEXTENT,
                         static_cast<WPARAM>(nakyvia * PIKSELIA_MERKILLE), 0);
    }
  }
  if (IsDlgButtonChecked(dialogi, MONITORI_HEKSA) == BST_CHECKED) Nayta_Heksana(dialogi, MONITORI_LISTA, lohko, n);
  Vapauta_Muisti(dialogi, lohko);
  Nayta_Yhteys_Id(dialogi);
}

int Komentosoketti(HWND dialogi) {
  const Kellolaite* p = Monitorin_Portti(dialogi);
  return p != nullptr ? p->soketti2 : -1;
}

void Laheta(HWND dialogi, const char* komento) { Anna_Komento(dialogi, SIRIT_KOMENTO, SIRIT_LAHETA, komento); }

// The format must hold exactly one %d, filled with the latest connection id, or 0 without a port.
// Id 7 gives "reader.events.register (7, event.tag.depart)".
void Tapahtumakomento(HWND dialogi, const char* muoto) {
  const Kellolaite* p = Monitorin_Portti(dialogi);
  char komento[80];
  std::snprintf(komento, sizeof komento, muoto, p != nullptr ? static_cast<int>(p->ViimeksiSaatuNro) : 0);
  Laheta(dialogi, komento);
}

// The window boxes read and written back in the same form.
void Lue_Ikkuna(HWND dialogi) {
  Siritin_Tila& tila = Tila(dialogi);
  for (auto [ruutu, aika] : {std::pair{SIRIT_ALKAEN, &tila.alkaen}, std::pair{SIRIT_ASTI, &tila.asti}}) {
    char teksti[40] = "";
    GetDlgItemText(dialogi, ruutu, teksti, sizeof teksti);
    *aika = Kellonaika(teksti);
    SetDlgItemText(dialogi, ruutu, *aika > 0 ? Aika_Tekstiksi_Kaksoispistein(*aika, '@').c_str() : "");
  }
}

// The command connection's answers, read without waiting.
void Lue_Komentoyhteys(HWND dialogi) {
  const int soketti = Komentosoketti(dialogi);
  if (soketti < 0) return;
  char tavut[LUKU_KERRALLA + 1];
  // MSG_DONTWAIT keeps the user interface from blocking. Nothing waiting, a closed connection and
  // an error all end up as saatu = 0.
  const ssize_t n = ::recv(soketti, tavut, LUKU_KERRALLA, MSG_DONTWAIT);
  Siritin_Tila& tila = Tila(dialogi);
  const int saatu = n > 0 ? static_cast<int>(n) : 0;
  tavut[saatu] = 0;
  if (tila.tagitila) {
    if (saatu > 0) {
      Keraa_Sirit_Tagit(GetDlgItem(dialogi, MONITORI_LISTA), tavut, saatu, tila.alkaen, tila.asti);
    } else {
      // The rest is text that never became a complete group; it is listed unfiltered so that it is
      // not lost.
      if (!tila.loput.empty()) Listaa(GetDlgItem(dialogi, MONITORI_LISTA), tila.loput);
      tila.loput.clear();
      tila.tagitila = false;
    }
  } else if (saatu > 0) {
    Lisaa_Ylimmaksi(dialogi, MONITORI_LISTA, tavut);
  }
}

// Returns false for an id it does not know, which DlgSirit passes on as an unhandled message.
bool Komento(HWND dialogi, int id) {
  switch (id) {
    case SIRIT_LAHETA:
      Laheta_Komentoruutu(dialogi, SIRIT_KOMENTO, Komentosoketti(dialogi), "Tietoliikennevirhe");
      return true;
    case SIRIT_ASETA_AIKA: {
      char aika[40];
      Kisakellon_ISO_Aikaleima(aika);
      Laheta(dialogi, ("info.time = " + std::string(aika)).c_str());
      // Asks the time back after setting it, so the reader's answer shows in the list.
      Laheta(dialogi, "info.time");
      return true;
    }
    case SIRIT_TILA: Laheta(dialogi, "reader.check_status()"); return true;
    case SIRIT_PING: Laheta(dialogi, "reader.is_alive()"); return true;
    case SIRIT_TOIMINTATILA: Laheta(dialogi, "setup.operating_mode"); return true;
    case SIRIT_KYSY_AIKA: Laheta(dialogi, "info.time"); return true;
    case SIRIT_POISTUMINEN: Tapahtumakomento(dialogi, "reader.events.register (%d, event.tag.depart)"); return true;
    case SIRIT_SAAPUMINEN: Tapahtumakomento(dialogi, "reader.events.register (%d, event.tag.arrive)"); return true;
    case SIRIT_MOLEMMAT:
      Tapahtumakomento(dialogi, "reader.events.register (%d, event.tag.depart)");
      Tapahtumakomento(dialogi, "reader.events.register (%d, event.tag.arrive)");
      return true;
    case SIRIT_POISTA_SAAPUMINEN:
      Tapahtumakomento(dialogi, "reader.events.unregister (%d, event.tag.arrive)");
      return true;
    case SIRIT_POISTA_POISTUMINEN:
      Tapahtumakomento(dialogi, "reader.events.unregister (%d, event.tag.depart)");
      return true;
    case SIRIT_PROFIILI: Laheta(dialogi, "reader.profile.active"); return true;
    case SIRIT_TAPAHTUMAT: Laheta(dialogi, "reader.events.list_registered()"); return true;
    case SIRIT_ASETUKSET: Laheta(dialogi, "reader.profile.show_running_config()"); return true;
    case SIRIT_LAMPOTILA: Laheta(dialogi, "modem.diag.current_temperature"); return true;
    case SIRIT_TAGIT: {
      // The window, the empty rest and the mode are all set before the command goes out, so the
      // answer is filtered from its first byte. Editing the boxes later has no effect until the
      // next query.
      Lue_Ikkuna(dialogi);
      Siritin_Tila& tila = Tila(dialogi);
      tila.loput.clear();
      tila.tagitila = true;
      Laheta(dialogi, "tag.db.get()");
      return true;
    }
    case SIRIT_TYHJENNA_TAGIT: Laheta(dialogi, "tag.db.purge()"); return true;
    case SIRIT_TYHJAA_LISTA:
      SendDlgItemMessage(dialogi, MONITORI_LISTA, LB_RESETCONTENT, 0, 0);
      SendDlgItemMessage(dialogi, MONITORI_LISTA, LB_SETHORIZONTALEXTENT, 0, 0);
      // Without this reset, after a block of 90 characters a new one of 70 would not widen the
      // cleared list.
      Tila(dialogi).pisin = 0;
      return true;
    case SIRIT_KOKEILE: {
      Kellolaite* p = Monitorin_Portti(dialogi);
      if (p != nullptr) {
        p->Tunnistintavut = static_cast<std::uint8_t>(GetDlgItemInt(dialogi, SIRIT_TAVUT, nullptr, FALSE));
        p->Tunnistinshift = static_cast<std::uint8_t>(GetDlgItemInt(dialogi, SIRIT_SIIRTO, nullptr, FALSE));
      }
      // Stays disabled until either box changes again.
      EnableWindow(GetDlgItem(dialogi, SIRIT_KOKEILE), FALSE);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

int Keraa_Sirit_Tagit(HWND lista, const char* tavut, int n, std::int32_t alku, std::int32_t loppu) {
  // Finds the state through the list's parent, so the list must be a direct child of the monitor
  // dialog.
  Siritin_Tila& tila = Tila(GetParent(lista));
  tila.loput.append(tavut, static_cast<std::size_t>(n < 0 ? 0 : n));
  int listattu = 0;
  std::size_t kohta = 0;
  for (;;) {
    const std::size_t avaus = tila.loput.find('(', kohta);
    if (avaus == std::string::npos) break;
    // A group ends at the first closing parenthesis; nesting is not followed. From "x(a)(b" the
    // loop lists "(a)", drops the "x" and keeps "(b" for the next call.
    const std::size_t sulku = tila.loput.find(')', avaus);
    if (sulku == std::string::npos) break;
    const std::string ryhma = tila.loput.substr(avaus, sulku - avaus + 1);
    // Both times must pass, so a tag first seen before the window is left out even if it was last
    // seen inside it.
    if (Ikkunassa(Avaimen_Aika(ryhma, "first="), alku, loppu) && Ikkunassa(Avaimen_Aika(ryhma, "last="), alku, loppu)) {
      Listaa(lista, ryhma);
      ++listattu;
    }
    kohta = sulku + 1;
  }
  // Trailing blanks and line ends are cut next, so a reply ending in a bare line break leaves an
  // empty rest and adds no blank row.
  std::string loput = tila.loput.substr(kohta);
  while (!loput.empty() && static_cast<unsigned char>(loput.back()) <= ' ') loput.pop_back();
  // A reply that never closes its group does not grow without end.
  if (loput.size() > SIRIT_LOPUT_ENINTAAN) {
    Listaa(lista, loput);
    loput.clear();
  }
  tila.loput = loput;
  return listattu;
}

INT_PTR DlgSirit(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      Alusta(dialogi, lParam);
      return TRUE;
    case WM_PORTIN_TAVUT:
      if (lParam != 0) Lohko(dialogi, wParam, reinterpret_cast<char*>(lParam));
      return TRUE;
    case WM_TIMER:
      if (wParam == SIRIT_AJASTIN) Lue_Komentoyhteys(dialogi);
      return TRUE;
    case WM_DESTROY:
      // The timer stops before the entry is erased, since a later tick would recreate it through
      // Tila. The break lets Monitorin_Yhteinen_Viesti see WM_DESTROY too.
      KillTimer(dialogi, SIRIT_AJASTIN);
      tilat.erase(dialogi);
      break;
    default:
      break;
  }
  if (Monitorin_Yhteinen_Viesti(dialogi, viesti, wParam)) return TRUE;
  if (viesti != WM_COMMAND) return FALSE;
  const int id = LOWORD(wParam);
  if (id == MONITORI_LISTA) {
    if (HIWORD(wParam) == LBN_SELCHANGE || HIWORD(wParam) == LBN_DBLCLK) {
      std::string rivi = Valittu_Listarivi(dialogi, MONITORI_LISTA);
      if (!rivi.empty()) Kirjaa_Rivi_Kellolokiin(rivi.data(), static_cast<int>(rivi.size()));
    }
    return TRUE;
  }
  if ((id == SIRIT_TAVUT || id == SIRIT_SIIRTO) && HIWORD(wParam) == EN_CHANGE) {
    EnableWindow(GetDlgItem(dialogi, SIRIT_KOKEILE), TRUE);
    return TRUE;
  }
  // The notification code is tested first, so other notices from a control, such as focus changes,
  // never run a command.
  return HIWORD(wParam) == BN_CLICKED && Komento(dialogi, id) ? TRUE : FALSE;
}
