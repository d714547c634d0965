/*
 * Keeps the outgoing TCP links to the other timing PCs: opens them on threads, greets the peers,
 * handles socket notices, closes links and reopens lost ones by a timer. A link's data is in
 * lahetysyhteydet; beside it uusittava holds the wish to have the link up and uusintasaie a
 * connect thread not yet collected. Start-up, the operator and the timer all connect through
 * Avaa_Lahteva_Yhteys_saie. A close after an error leaves the wish standing, so the timer tries
 * again until the operator withdraws it. The rest is the dialog where the links are edited, opened
 * and closed, and the menu commands that launch the network dialogs.
 */
#include "network/asiakas.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "racedata/yhteiset.h"
#include "racedata/loki.h"
#include "racedata/saieilmoitus.h"
#include "racedata/versiotiedot.h"
#include "network/lahetys.h"
#include "network/lohkot.h"
#include "network/osoitteet.h"
#include "network/palvelin.h"
#include "network/soketit.h"
#include "network/verkko.h"
#include "network/yhteysmonitori.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/prompt.h"
#include "platform/socket.h"
#include "platform/system.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "timing/kisakello.h"

// The longest time Yhdista_Valittu holds the UI thread. Keep it above YHDISTYKSEN_RAJA_MS: with
// 5000 against 4000, an attempt on a silent peer has a second to report its failure before the
// wait ends.
DWORD asiakkaan_yhteysraja_ms = 5000;

namespace {

// Controls of VERKKO_CLIENT.
constexpr int LISTA_YHTEYDET = 1905;
constexpr int LISTA_KONEET = 1221;
constexpr int EI_KYSELYA = 1996;
constexpr int OMAT_MUUTOKSET = 1230;
constexpr int KAIKKI_MUUTOKSET = 1231;
constexpr int VAADI_KUITTAUS = 1410;
constexpr int TEE_LOKIA = 1665;
constexpr int ILMOITTELE = 1409;
constexpr int TALLENNA = 1271;
constexpr int TILA = 1373;
constexpr int INDEKSI = 1197;
constexpr int OSOITE = 1199;
constexpr int VAIHDA = 1174;
constexpr int LISAA = 1278;
constexpr int POISTA = 1277;
constexpr int YHDISTA = 1251;
constexpr int SULJE_VALITTU = 1270;
constexpr int KISADATA = 1281;
constexpr int AIKATASMAYS = 1232;
constexpr int TESTISANOMA = 1233;
constexpr int SULJE = 1234;

// A connect attempt waits this long for the peer, so that the dialog's wait
// sees how it ended.
constexpr int YHDISTYKSEN_RAJA_MS = 4000;
// One deadline shared by the whole start-up round in Avaa_Lahetysyhteydet, but a separate wait for
// each thread in Lopeta_Uudelleenyhdistys.
constexpr DWORD AVAUKSEN_RAJA_MS = 10000;
// Posted to the main window to start the race data transfer; wParam is the dialog and lParam the
// socket.
constexpr UINT WM_ANNA_KISA = WM_APP + 140;

// Entries asked open that are not open now, and the operator has not closed:
// opened again by the timer. UI thread.
bool uusittava[LAHETYSYHTEYKSIA] = {};
// Connect threads still to be collected, one per entry, nullptr when none. The handle belongs to
// this array until the timer or Lopeta_Uudelleenyhdistys closes it.
HANDLE uusintasaie[LAHETYSYHTEYKSIA] = {};
// The window that carries the retry timer, nullptr when the timer is not running.
HWND ajastimen_ikkuna = nullptr;

// Made in Avaa_Dialogi for the link list, which goes on using it, so it is freed only when the
// dialog closes.
HFONT listan_kirjasin = nullptr;

bool Kelvollinen(int i) { return i >= 0 && i < LAHETYSYHTEYKSIA; }

int Etsi_Soketilla(SOCKET s) {
  // Closed entries hold INVALID_SOCKET themselves, so without this test a search for it would
  // return the first closed link.
  if (s == INVALID_SOCKET) return -1;
  for (int i = 0; i < LAHETYSYHTEYKSIA; ++i)
    if (lahetysyhteydet[i].soketti.load() == s) return i;
  return -1;
}

// The main window outlives the dialogs, so notices go there when it exists.
HWND Ilmoitusten_Ikkuna(const Lahetysyhteys& y) { return paaikkuna ? paaikkuna : y.omistaja; }

// One timer serves all the links, and a call while it runs changes nothing. A window takes its
// timers with it when destroyed, hence the IsWindow test, which lets another window take over.
// Calls from other threads are ignored.
void Kaynnista_Ajastin(HWND ikkuna) {
  if (!ikkuna || !OnUiThread()) return;
  if (ajastimen_ikkuna && IsWindow(ajastimen_ikkuna)) return;
  if (SetTimer(ikkuna, UUDELLEENYHDISTYKSEN_AJASTIN, UUDELLEENYHDISTYKSEN_VALI_MS, Uudelleenyhdistys_Ajastin))
    ajastimen_ikkuna = ikkuna;
}

// The link was asked open (start-up or the operator): until it opens, or the
// operator closes it, it is retried, so that the PCs may start in any order.
void Merkitse_Avattavaksi(int i, HWND ikkuna) {
  uusittava[i] = true;
  Kaynnista_Ajastin(ikkuna);
}

// The connect thread of an attempt has been waited for: one still running is
// left to the timer, which takes its outcome as that of a retry.
void Jata_Ajastimelle(int i, HANDLE saie) {
  // When the entry already has a thread waiting, just the new handle is closed. That thread runs
  // on and stores its socket by itself if it gets through.
  if (uusintasaie[i] == nullptr)
    uusintasaie[i] = saie;
  else
    CloseHandle(saie);
}

}  // namespace

// Sends this PC's name in an alive element. The name is cut to 63 characters, so the text is at
// most 7 + 63 + 8 = 78 characters and fits the buffer. Returns -1 when the link is closed or stays
// busy; the busy case is logged.
int Tervehdi_Lahtevaa(int indeksi) {
  if (!Kelvollinen(indeksi)) return -1;
  Lahetysyhteys& y = lahetysyhteydet[indeksi];
  char tervehdys[96];
  const int pituus = std::snprintf(tervehdys, sizeof tervehdys, "<alive>%.63s</alive>", oma_nimi);
  // The link's worker holds the lock through a send, which a peer that does
  // not read stretches to the block time-out: the greeting waits only briefly.
  std::unique_lock<std::mutex> lukko(y.lukko, std::try_to_lock);
  // Twenty rounds of 5 ms let a short send finish but hold the caller for only about 100 ms.
  for (int i = 0; i < 20 && !lukko.owns_lock(); ++i) {
    Sleep(5);
    lukko.try_lock();
  }
  if (!lukko.owns_lock()) {
    char osoite[INET_ADDRSTRLEN];
    Pisteosoitteeksi(y.osoite, osoite);
    char rivi[INET_ADDRSTRLEN + sizeof tervehdys + 16];
    std::snprintf(rivi, sizeof rivi, "%s:%d %s", osoite, y.portti, tervehdys);
    Kirjoita_Lokiin("Linkki lähettää, tervehdys jäi lähettämättä", rivi);
    return -1;
  }
  // Read under the lock, because Sulje_Lahteva_Yhteys detaches the socket under the same lock and
  // so cannot take it away between this line and the send.
  const SOCKET s = y.soketti;
  if (s == INVALID_SOCKET) return -1;
  // The sequence number is unsigned, so a negative counter is sent as 0.
  const std::uint32_t jarjestys = y.lohkolaskuri < 0 ? 0u : static_cast<std::uint32_t>(y.lohkolaskuri);
  return SendMsgBlock(s, static_cast<std::uint32_t>(pituus), tervehdys, jarjestys, verkkoasetukset.Kuittaus ? 1 : 0,
                      &y.todennus);
}

// The flag operaattori separates two kinds of close. True withdraws the wish and discards the send
// queue; false, used after errors, leaves both, so that the timer can reopen the link.
void Sulje_Lahteva_Yhteys(int indeksi, bool operaattori) {
  if (!Kelvollinen(indeksi)) return;
  Lahetysyhteys& y = lahetysyhteydet[indeksi];
  if (operaattori) uusittava[indeksi] = false;
  // A send stuck on a peer that does not read ends now instead of holding
  // the link's lock (and this thread) until its time-out.
  Katkaise_Lahetys(y);
  SOCKET suljettava = INVALID_SOCKET;
  {
    std::lock_guard<std::mutex> lukko(y.lukko);
    suljettava = Irrota_Soketti(y);
    // Avaa_Lahetysyhteydet passes over entries whose counter is not 0, so a closed link must go
    // back to 0.
    y.lohkolaskuri = 0;
  }
  // Closing may show a box, whose message loop may send on this link: not under its lock.
  Sulje_Soketti(y.omistaja, suljettava);
  if (operaattori) Hylkaa_Lahetysjono(indeksi);
  Paivita_Yhteysmonitori();
}

// Tells the wish and not the state: it is true for a link that is open as well.
bool Yhdistetaan_Uudelleen(int indeksi) { return Kelvollinen(indeksi) && uusittava[indeksi]; }

// Thread body of one connect attempt. The low 8 bits of the parameter are the entry and
// HILJAINEN_YHDISTYS is a flag above them, so entry 3 comes as plain 3 from the dialog and as 3
// with the flag from the timer. Exit code 0 means that the entry had a link when the thread ended,
// -1 that the attempt failed.
DWORD Avaa_Lahteva_Yhteys_saie(void* parametri) {
  const auto p = reinterpret_cast<std::intptr_t>(parametri);
  const bool hiljaa = (p & HILJAINEN_YHDISTYS) != 0;
  const int i = static_cast<int>(p & 0xFF);
  if (!Kelvollinen(i)) return static_cast<DWORD>(-1);
  Lahetysyhteys& y = lahetysyhteydet[i];
  if (y.soketti.load() != INVALID_SOCKET) {
    if (!hiljaa) Nayta_Ilmoitus_Saikeesta("Already connected", "MakeConnection", MB_OK);
    return 0;
  }
  const SOCKET s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return static_cast<DWORD>(-1);
  // A peer that does not answer is given up within the dialog's wait.
  int virhe = Yhdista_Rajatusti(s, y.osoite, y.portti, YHDISTYKSEN_RAJA_MS);
  if (virhe != 0) {
    ::close(s);
    // The timer's attempts may fail round after round, so their errors go to the log; an attempt
    // without the flag shows a box.
    if (hiljaa) {
      char osoite[INET_ADDRSTRLEN];
      Pisteosoitteeksi(y.osoite, osoite);
      char rivi[160];
      std::snprintf(rivi, sizeof rivi, "%s:%d %s", osoite, y.portti, SystemErrorText(static_cast<DWORD>(virhe)).c_str());
      Kirjoita_Lokiin("MakeConnection", rivi);
    } else {
      Nayta_Virhekoodi_Saikeesta(virhe, "MakeConnection");
    }
    return static_cast<DWORD>(-1);
  }
  // Stored before the notices are asked for, so that the first notice finds its entry.
  // Only into a free entry: an attempt of the operator and one of the timer
  // may both get through, and the entry keeps one link.
  SOCKET vapaa = INVALID_SOCKET;
  {
    // The key check starts afresh with the connection, before any block
    // goes out on it (sends take the same lock).
    std::lock_guard<std::mutex> lukko(y.lukko);
    // The exchange succeeds only while the entry is still free. The later attempt closes its own
    // socket and yet reports 0, because the entry does have a link.
    if (!y.soketti.compare_exchange_strong(vapaa, s)) {
      ::close(s);
      Kirjoita_Lokiin("MakeConnection", "Already connected");
      return 0;
    }
    y.todennus = Lohkotodennus{'L'};
  }
  // From here on, incoming data and a close by the peer arrive as window messages, and
  // MsgSokettiIlmoitus finds the entry by the socket number stored above.
  if (WSAAsyncSelect(s, Ilmoitusten_Ikkuna(y), WM_SOKETTI_ILMOITUS, FD_READ | FD_CLOSE) != 0) {
    virhe = WSAGetLastError();
    // Detached before closing, so that the entry does not keep the number of a closed socket.
    Irrota_Soketti(y);
    closesocket(s);
    if (hiljaa)
      Kirjoita_Lokiin("WSAAsyncSelect", SystemErrorText(static_cast<DWORD>(virhe)).c_str());
    else
      Nayta_Virhekoodi_Saikeesta(virhe, "WSAAsyncSelect");
    return static_cast<DWORD>(-1);
  }
  Kirjoita_Lokiin("WSAAsyncSelect", "lukua ja sulkemista varten viritetty");
  return 0;
}

// Starts one thread per configured link, so that slow peers are waited for side by side, and then
// collects the outcomes. Returns the highest entry tried plus one, not the number opened: with
// entries 0 and 2 configured the result is 3, even if neither answers.
int Avaa_Lahetysyhteydet(HWND omistaja) {
  yhteys_auki = false;
  HANDLE saikeet[LAHETYSYHTEYKSIA];
  int kohteet[LAHETYSYHTEYKSIA];
  int n = 0;
  int viimeinen = -1;
  for (int i = 0; i < LAHETYSYHTEYKSIA; ++i) {
    Lahetysyhteys& y = lahetysyhteydet[i];
    // Port 0 marks a free entry, and a counter other than 0 an entry already in use.
    if (y.lohkolaskuri != 0 || y.portti == 0) continue;
    y.omistaja = omistaja;
    HANDLE h = CreateThread(nullptr, 0, Avaa_Lahteva_Yhteys_saie, reinterpret_cast<void*>(static_cast<std::intptr_t>(i)),
                            0, nullptr);
    viimeinen = i;
    if (!h) continue;
    saikeet[n] = h;
    kohteet[n] = i;
    ++n;
    // Provisional while the attempts run; the real outcomes replace it at the end.
    yhteys_auki = true;
    if (verkkoasetukset.Seuranta) {
      char osoite[INET_ADDRSTRLEN];
      Pisteosoitteeksi(y.osoite, osoite);
      char teksti[96];
      std::snprintf(teksti, sizeof teksti, "%d. lähetys alkaa IP=%s", n, osoite);
      MessageBox(omistaja, teksti, "Muutos verkkoyhteyksiin", MB_OK);
    }
  }
  if (n > 0) tietueiden_jako = true;
  const std::uint64_t loppu = GetTickCount64() + AVAUKSEN_RAJA_MS;
  bool auki = false;
  for (int k = 0; k < n; ++k) {
    const std::uint64_t nyt = GetTickCount64();
    // All the threads share the time left. If the first takes 9 of the 10 seconds, the others have
    // one second between them; after that the wait is 0 and merely tells whether a thread has
    // already finished.
    WaitForSingleObject(saikeet[k], nyt < loppu ? static_cast<DWORD>(loppu - nyt) : 0);
    DWORD koodi = STILL_ACTIVE;
    GetExitCodeThread(saikeet[k], &koodi);
    if (koodi == STILL_ACTIVE)
      Jata_Ajastimelle(kohteet[k], saikeet[k]);
    else
      CloseHandle(saikeet[k]);
    // Exit code 0 alone is not enough, since the link may have been closed again after the thread
    // ended.
    if (koodi == 0 && lahetysyhteydet[kohteet[k]].soketti.load() != INVALID_SOCKET) auki = true;
    // A peer not listening yet is tried again by the timer.
    Merkitse_Avattavaksi(kohteet[k], omistaja);
  }
  for (int i = 0; i <= viimeinen; ++i) {
    if (lahetysyhteydet[i].soketti.load() != INVALID_SOCKET) Tervehdi_Lahtevaa(i);
  }
  // Only links that really opened count as open.
  if (n > 0) yhteys_auki = auki;
  Paivita_Yhteysmonitori();
  return viimeinen + 1;
}

// Receives the notices ordered with WSAAsyncSelect. A notice may still be in the message queue
// when its link is closed; its socket is then in no entry, i is -1, and it is dropped unless it
// carries an error, which is shown.
LRESULT MsgSokettiIlmoitus(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  const auto s = static_cast<SOCKET>(wParam);
  const int tapahtuma = WSAGETSELECTEVENT(lParam);
  const int virhe = WSAGETSELECTERROR(lParam);
  const int i = Etsi_Soketilla(s);
  char osoite[INET_ADDRSTRLEN] = "";
  if (i >= 0) Pisteosoitteeksi(lahetysyhteydet[i].osoite, osoite);
  if (virhe != 0) {
    if (i < 0) {
      Nayta_Virhekoodin_Teksti(ikkuna, virhe, "TCP/IP-yhteydessä jokin virhe");
      return 0;
    }
    if (verkkoasetukset.Seuranta) {
      char teksti[96];
      std::snprintf(teksti, sizeof teksti, "Osoite %s, tapahtumia %d", osoite, lahetysyhteydet[i].lohkolaskuri);
      MessageBox(ikkuna, teksti, "Vantra-yhteys katkaistu", MB_OK);
    }
    // Closed as a fault and not by the operator, so the timer will try the link again.
    Sulje_Lahteva_Yhteys(i, false);
    return 0;
  }
  if (i < 0) return 0;
  if (tapahtuma & FD_READ) {
    int tulos = 0;
    // A notice whose bytes were read already only arms the next one: a block
    // read would wait for a header that is not coming.
    if (SocketBytesWaiting(s) > 0) {
      // Only a close may interrupt while the block is read.
      tulos = WSAAsyncSelect(s, ikkuna, viesti, FD_CLOSE);
      const int luettu = tulos == 0 ? Lue_Verkkolohko(s, i, 1) : 0;
      if (luettu == VERKKOLOHKO_EPATAHDISSA || luettu == VERKKOLOHKO_TORJUTTU) {
        // Out of step: a fresh connection frames again. A peer refused for
        // its key has been logged already.
        if (luettu == VERKKOLOHKO_EPATAHDISSA) Kirjoita_Lokiin("ReceiveMsgBlock", "header, link closed");
        Sulje_Lahteva_Yhteys(i, false);
        return 0;
      }
    }
    // Also reached when no bytes were waiting, since the next read notice has to be armed in that
    // case too.
    if (tulos == 0) tulos = WSAAsyncSelect(s, ikkuna, viesti, FD_READ | FD_CLOSE);
    if (tulos != 0) {
      Nayta_Virhekoodin_Teksti(ikkuna, WSAGetLastError(), "WSAAsyncSelect");
      Sulje_Lahteva_Yhteys(i, false);
      return -1;
    }
  }
  if (tapahtuma & FD_CLOSE) {
    if (verkkoasetukset.Seuranta) {
      char teksti[96];
      std::snprintf(teksti, sizeof teksti, "%s %s", "Osoite", osoite);
      MessageBox(ikkuna, teksti, "Vantra-yhteys suljettu", MB_OK);
    }
    Sulje_Lahteva_Yhteys(i, false);
  }
  return 0;
}

// For each entry, a round first collects a finished attempt and then starts a new one if the link
// is wanted but down. Threads are polled with a zero wait, so the UI thread does not stall on
// them. The timer stops itself once no link is wanted and no thread is pending.
void Uudelleenyhdistys_Ajastin(HWND ikkuna, UINT, UINT_PTR, DWORD) {
  bool tarvitaan = false;
  for (int i = 0; i < LAHETYSYHTEYKSIA; ++i) {
    Lahetysyhteys& y = lahetysyhteydet[i];
    char osoite[INET_ADDRSTRLEN];
    Pisteosoitteeksi(y.osoite, osoite);
    char rivi[96];
    std::snprintf(rivi, sizeof rivi, "%s:%d", osoite, y.portti);
    if (uusintasaie[i]) {
      // Still connecting: no second attempt is started beside it, and the timer must run on to
      // collect it.
      if (WaitForSingleObject(uusintasaie[i], 0) != WAIT_OBJECT_0) {
        tarvitaan = true;
        continue;
      }
      DWORD koodi = STILL_ACTIVE;
      GetExitCodeThread(uusintasaie[i], &koodi);
      CloseHandle(uusintasaie[i]);
      uusintasaie[i] = nullptr;
      // Only a link that is really up is greeted and logged as restored; after a failure the code
      // below starts the next attempt in this same round.
      if (koodi == 0 && y.soketti.load() != INVALID_SOCKET) {
        if (!uusittava[i]) {
          // The operator closed it meanwhile.
          Sulje_Lahteva_Yhteys(i, true);
          continue;
        }
        Kirjoita_Lokiin("Yhteys palautettu", rivi);
        Tervehdi_Lahtevaa(i);
        yhteys_auki = true;
        Paivita_Yhteysmonitori();
      }
    }
    if (!uusittava[i]) continue;
    // An open link that is still wanted keeps the timer alive too, so a later break is noticed on
    // the next round.
    tarvitaan = true;
    if (y.soketti.load() != INVALID_SOCKET || y.portti == 0) continue;
    // The new connection numbers its blocks from the start.
    y.lohkolaskuri = 0;
    if (!y.omistaja) y.omistaja = ikkuna;
    Kirjoita_Lokiin("Yhteyttä yritetään uudelleen", rivi);
    uusintasaie[i] = CreateThread(nullptr, 0, Avaa_Lahteva_Yhteys_saie,
                                  reinterpret_cast<void*>(static_cast<std::intptr_t>(i) | HILJAINEN_YHDISTYS), 0,
                                  nullptr);
  }
  if (!tarvitaan) {
    KillTimer(ikkuna, UUDELLEENYHDISTYKSEN_AJASTIN);
    if (ajastimen_ikkuna == ikkuna) ajastimen_ikkuna = nullptr;
  }
}

// Shuts the retrying down. The wishes are cleared, and each pending thread is given up to 10
// seconds, well above its connect limit of 4 seconds, before its handle is closed. The send queues
// are ended last.
void Lopeta_Uudelleenyhdistys() {
  for (int i = 0; i < LAHETYSYHTEYKSIA; ++i) {
    uusittava[i] = false;
    if (!uusintasaie[i]) continue;
    WaitForSingleObject(uusintasaie[i], AVAUKSEN_RAJA_MS);
    CloseHandle(uusintasaie[i]);
    uusintasaie[i] = nullptr;
  }
  if (ajastimen_ikkuna && IsWindow(ajastimen_ikkuna)) KillTimer(ajastimen_ikkuna, UUDELLEENYHDISTYKSEN_AJASTIN);
  ajastimen_ikkuna = nullptr;
  Lopeta_Lahetysjonot();
}

// Chooses the colours of one row. The item data packs two values: the entry in the low word and
// vain_omat in the high word, so entry 3 is 0x00010003 when it sends own changes only and
// 0x00000003 when it forwards everything.
Lahetysrivin_Varit Lahetysrivin_Varitys(LPARAM tieto, const char* rivi, bool valittu) {
  constexpr COLORREF KELTAINEN = RGB(255, 255, 0);
  constexpr COLORREF VIHREA = RGB(0, 255, 0);
  constexpr COLORREF VALKOINEN = RGB(255, 255, 255);
  constexpr COLORREF PUNAINEN = RGB(255, 0, 0);
  Lahetysrivin_Varit v{VALKOINEN, RGB(0, 0, 0), VALKOINEN, 0, 0};
  const int i = LOWORD(static_cast<std::uint64_t>(tieto));
  const bool vain_omat = HIWORD(static_cast<std::uint64_t>(tieto)) != 0;
  // The first match decides: a selected row is yellow even when its link is open, and an index
  // beyond the table is red.
  if (valittu)
    v.tausta = KELTAINEN;
  else if (i >= LAHETYSYHTEYKSIA)
    v.tausta = PUNAINEN;
  else if (lahetysyhteydet[i].soketti.load() != INVALID_SOCKET)
    v.tausta = VIHREA;
  v.kaikki_tausta = v.tausta;
  if (!vain_omat) {
    // A row that forwards everything is marked as a warning. If the word All is found at offset
    // 20, those 3 characters turn red and the rest keeps its colour; without the word the whole
    // row turns red, selected or not.
    const char* kaikki = rivi ? std::strstr(rivi, "All") : nullptr;
    if (kaikki) {
      v.kaikki_alku = static_cast<int>(kaikki - rivi);
      v.kaikki_pituus = 3;
      v.kaikki_tausta = PUNAINEN;
    } else {
      v.tausta = PUNAINEN;
      v.kaikki_tausta = PUNAINEN;
    }
  }
  return v;
}

namespace {

void Tila_Teksti(HWND d, const char* teksti) { SetDlgItemText(d, TILA, teksti); }

// The selected row's item data; -1 (and the complaint) when none.
LPARAM Valittu_Rivi(HWND d, bool valita = true) {
  const LRESULT rivi = SendDlgItemMessage(d, LISTA_YHTEYDET, LB_GETCURSEL, 0, 0);
  if (rivi == LB_ERR) {
    if (valita) Tila_Teksti(d, "Vain yksi saa ja pitää olla valittuna");
    return -1;
  }
  return SendDlgItemMessage(d, LISTA_YHTEYDET, LB_GETITEMDATA, static_cast<WPARAM>(rivi), 0);
}

// A result of 0 or more can index lahetysyhteydet directly, because the range has been checked
// here. Any other case gives -1.
int Valittu_Indeksi(HWND d) {
  const LPARAM tieto = Valittu_Rivi(d);
  if (tieto < 0) return -1;
  const int i = LOWORD(static_cast<std::uint64_t>(tieto));
  return Kelvollinen(i) ? i : -1;
}

// 1 own changes only, 0 forward what comes from peers too.
std::uint32_t Kysy_Vain_Omat(HWND d) {
  // Forwarding needs two consents: the radio button and a Yes in a box whose default is No. Any
  // other answer gives 1, because PCs that forward to each other could keep an event circulating.
  if (IsDlgButtonChecked(d, KAIKKI_MUUTOKSET) != BST_CHECKED) return 1;
  const int vastaus = MessageBox(d, "Myös verkosta saadut tapahtumat välitetään eteenpäin?",
                                 "Vaaran paikka, että tapahtuma jää kiertämään",
                                 MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
  return vastaus == IDYES ? 0 : 1;
}

// The address of the field 1199: port, or 0 with "Osoite ei kelpaa".
int Lue_Osoite(HWND d, std::uint32_t* osoite) {
  char teksti[128] = "";
  GetDlgItemText(d, OSOITE, teksti, sizeof teksti);
  int portti = 0;
  // A text shorter than 4 characters is refused without parsing, and the caller's address is then
  // left untouched.
  if (std::strlen(teksti) >= 4) {
    int avaa = -1;
    portti = Selvita_Lahetysosoite(0, osoite, teksti, &avaa, sizeof teksti);
  }
  if (portti < 1) {
    Tila_Teksti(d, "Osoite ei kelpaa");
    return 0;
  }
  return portti;
}

// Searches by the entry in the item data, because a row's position need not be the entry's number.
// With no match the selection stays as it was.
void Valitse_Indeksilla(HWND d, int indeksi) {
  const LRESULT rivit = SendDlgItemMessage(d, LISTA_YHTEYDET, LB_GETCOUNT, 0, 0);
  for (LRESULT r = 0; r < rivit; ++r) {
    const LRESULT tieto = SendDlgItemMessage(d, LISTA_YHTEYDET, LB_GETITEMDATA, static_cast<WPARAM>(r), 0);
    if (LOWORD(static_cast<std::uint64_t>(tieto)) == indeksi) {
      SendDlgItemMessage(d, LISTA_YHTEYDET, LB_SETCURSEL, static_cast<WPARAM>(r), 0);
      return;
    }
  }
}

void Lisaa_Rivi(HWND d, int indeksi) {
  char teksti[96] = "";
  Kuvaa_Lahetysyhteys(indeksi, teksti);
  const LRESULT rivi = SendDlgItemMessage(d, LISTA_YHTEYDET, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(teksti));
  // Both list box errors, LB_ERR and LB_ERRSPACE, are negative.
  if (rivi < 0) return;
  const LPARAM tieto =
      MAKELPARAM(static_cast<WORD>(indeksi), static_cast<WORD>(lahetysyhteydet[indeksi].vain_omat ? 1 : 0));
  // The selection code finds the entry from this value and not from the text, so a row must not be
  // left without it.
  SendDlgItemMessage(d, LISTA_YHTEYDET, LB_SETITEMDATA, static_cast<WPARAM>(rivi), tieto);
  SendDlgItemMessage(d, LISTA_YHTEYDET, LB_SETCURSEL, static_cast<WPARAM>(rivi), 0);
}

void Poista_Valittu_Rivi(HWND d) {
  const LRESULT rivi = SendDlgItemMessage(d, LISTA_YHTEYDET, LB_GETCURSEL, 0, 0);
  if (rivi != LB_ERR) SendDlgItemMessage(d, LISTA_YHTEYDET, LB_DELETESTRING, static_cast<WPARAM>(rivi), 0);
}

void Tayta_Lista(HWND d) {
  const int n = Listaa_Lahetysyhteydet(d, LISTA_YHTEYDET);
  // The count is raised here but not lowered.
  if (n > lahetysyhteyksia) lahetysyhteyksia = n;
}

// Connects on a thread and waits for it a limited time, during which the dialog stands still. Once
// a thread was started, the link is marked as wanted whatever the outcome, so a failed attempt is
// also repeated by the timer.
void Yhdista_Valittu(HWND d) {
  const int i = Valittu_Indeksi(d);
  if (i < 0) return;
  Lahetysyhteys& y = lahetysyhteydet[i];
  HWND omistaja = GetParent(d);
  y.omistaja = omistaja ? omistaja : paaikkuna;
  y.vain_omat = Kysy_Vain_Omat(d);
  y.lohkolaskuri = 0;
  Tila_Teksti(d, "Yhteyden muodostus alkaa");
  char rivi[96] = "";
  Kuvaa_Lahetysyhteys(i, rivi);
  if (verkkoasetukset.Seuranta) Kirjoita_Lokiin("SendThread started", rivi);
  HANDLE h = CreateThread(nullptr, 0, Avaa_Lahteva_Yhteys_saie, reinterpret_cast<void*>(static_cast<std::intptr_t>(i)),
                          0, nullptr);
  // Keeps this value if the thread could not be created, so that case gets the same text as an
  // attempt still running.
  DWORD koodi = STILL_ACTIVE;
  if (h) {
    WaitForSingleObject(h, asiakkaan_yhteysraja_ms);
    GetExitCodeThread(h, &koodi);
    if (koodi == STILL_ACTIVE)
      Jata_Ajastimelle(i, h);
    else
      CloseHandle(h);
  }
  // The outcome the thread reported, never success for a failure.
  const char* tulos = "Yhteys avattu!";
  if (koodi == STILL_ACTIVE)
    tulos = "TCP/IP-yhteydessä jokin virhe";
  else if (koodi != 0 || y.soketti.load() == INVALID_SOCKET)
    tulos = "Yhteyttä ei saatu auki";
  Tila_Teksti(d, tulos);
  if (verkkoasetukset.Seuranta) Kirjoita_Lokiin("SendThread status", tulos);
  Paivita_Yhteysmonitori();
  if (h) Merkitse_Avattavaksi(i, paaikkuna ? paaikkuna : y.omistaja);
  if (koodi == 0 && y.soketti.load() != INVALID_SOCKET) {
    // The peer has its receive thread running by now.
    Sleep(1000);
    char tervehdys[96];
    std::snprintf(tervehdys, sizeof tervehdys, "<alive>%.63s</alive>", oma_nimi);
    Tervehdi_Lahtevaa(i);
    Kirjoita_Lokiin("SendThread status", tervehdys);
  }
  SendDlgItemMessage(d, LISTA_YHTEYDET, LB_RESETCONTENT, 0, 0);
  Tayta_Lista(d);
  // Emptying the list lost the selection, so it is set again by entry.
  Valitse_Indeksilla(d, i);
  Paivita_Yhteystila();
}

void Avaa_Dialogi(HWND d) {
  if (!verkko_alustettu && !Alusta_Verkko()) return;
  // The listing of the local network's computers is not run on this platform:
  // the key stays an on/off switch.
  CheckDlgButton(d, EI_KYSELYA, verkkoasetukset.Kysely ? BST_UNCHECKED : BST_CHECKED);
  RECT alue{};
  GetClientRect(GetDlgItem(d, LISTA_YHTEYDET), &alue);
  // Chooses the width so that 32 characters fill the list: 260 pixels give (260 - 4) / 32 = 8. The
  // floor of 1 matters for a very narrow list, as width 0 would leave the choice to the font
  // mapper.
  int leveys = (alue.right - alue.left - 4) / 32;
  if (leveys < 1) leveys = 1;
  listan_kirjasin = CreateFont(0, leveys, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Courier New");
  if (listan_kirjasin)
    SendDlgItemMessage(d, LISTA_YHTEYDET, WM_SETFONT, reinterpret_cast<WPARAM>(listan_kirjasin), TRUE);
  CheckRadioButton(d, OMAT_MUUTOKSET, KAIKKI_MUUTOKSET, OMAT_MUUTOKSET);
  Tayta_Lista(d);
  CheckDlgButton(d, VAADI_KUITTAUS, verkkoasetukset.Kuittaus ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(d, TEE_LOKIA, verkkoasetukset.Loki ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(d, ILMOITTELE, verkkoasetukset.Seuranta ? BST_CHECKED : BST_UNCHECKED);
  Nayta_Verkkoavaimen_Kentta(d, VERKKOAVAIN_KENTTA);
  // Comes after the fields are filled, because a change notice from the key field turns the button
  // on.
  EnableWindow(GetDlgItem(d, TALLENNA), FALSE);
  Paivita_Yhteystila();
}

void Sulje_Dialogi(HWND d, INT_PTR tulos) {
  Paivita_Yhteystila();
  // The font is deleted once; clearing the handle makes a repeated close harmless.
  if (listan_kirjasin) {
    DeleteObject(listan_kirjasin);
    listan_kirjasin = nullptr;
  }
  EndDialog(d, tulos);
}

// Counts the set bits 1 to 127 of the field mask; bit 0 is not looked at.
int Valittuja_Xml_Kenttia() {
  int n = 0;
  for (int k = 1; k <= 127; ++k)
    if (Testaa_Bitti(xml_kenttamaski, k)) ++n;
  return n;
}

// Sorts the notices by their code before the button is looked at: selection and key field changes
// return early, and of the rest only clicks go on. A click turns the save button on whichever
// control it came from, and a completed save turns it off again.
void Komento(HWND d, int id, int koodi) {
  if (koodi == LBN_SELCHANGE && id == LISTA_YHTEYDET) {
    const LPARAM tieto = Valittu_Rivi(d, false);
    if (tieto < 0) return;
    const int i = LOWORD(static_cast<std::uint64_t>(tieto));
    SetDlgItemInt(d, INDEKSI, static_cast<UINT>(i), FALSE);
    CheckRadioButton(d, OMAT_MUUTOKSET, KAIKKI_MUUTOKSET,
                     HIWORD(static_cast<std::uint64_t>(tieto)) ? OMAT_MUUTOKSET : KAIKKI_MUUTOKSET);
    char teksti[96] = "";
    if (Kelvollinen(i)) Kuvaa_Lahetysyhteys(i, teksti);
    SetDlgItemText(d, OSOITE, teksti);
    Tila_Teksti(d, "");
    return;
  }
  if (koodi == LBN_SELCHANGE && id == LISTA_KONEET) {
    const LRESULT rivi = SendDlgItemMessage(d, LISTA_KONEET, LB_GETCURSEL, 0, 0);
    if (rivi == LB_ERR) return;
    char teksti[300] = "";
    SendDlgItemMessage(d, LISTA_KONEET, LB_GETTEXT, static_cast<WPARAM>(rivi), reinterpret_cast<LPARAM>(teksti));
    // Cuts the row at the first parenthesis, so that only the part before it goes into the address
    // field, followed by the default port.
    if (char* sulku = std::strchr(teksti, '(')) *sulku = '\0';
    char osoite[340];
    std::snprintf(osoite, sizeof osoite, "%s : %d ", teksti, verkkoasetukset.Portti);
    SetDlgItemText(d, OSOITE, osoite);
    return;
  }
  if (koodi == EN_CHANGE && id == VERKKOAVAIN_KENTTA) {
    Verkkoavaimen_Kentta_Muuttui();
    EnableWindow(GetDlgItem(d, TALLENNA), TRUE);
    return;
  }
  if (koodi != BN_CLICKED) return;
  EnableWindow(GetDlgItem(d, TALLENNA), TRUE);
  switch (id) {
    case VAIHDA: {
      const int i = Valittu_Indeksi(d);
      if (i < 0) return;
      Lahetysyhteys& y = lahetysyhteydet[i];
      // The address of an open link is not changed under it; the operator has to close the link
      // first.
      if (y.soketti.load() != INVALID_SOCKET) {
        Tila_Teksti(d, "Valittu yhteys on käytössä");
        return;
      }
      std::uint32_t osoite = 0;
      const int portti = Lue_Osoite(d, &osoite);
      if (portti < 1) return;
      // The address and the question are settled before the row and the entry are touched, so a
      // refused address leaves both as they were.
      const std::uint32_t vain_omat = Kysy_Vain_Omat(d);
      Poista_Valittu_Rivi(d);
      // The wish concerned the old address; the new one is not tried until the operator connects
      // it.
      uusittava[i] = false;
      y.vain_omat = vain_omat;
      y.osoite = osoite;
      y.portti = static_cast<std::uint16_t>(portti);
      y.lohkolaskuri = 0;
      Lisaa_Rivi(d, i);
      return;
    }
    case LISAA: {
      // Written in advance: it remains when the search finds no free entry, and is otherwise
      // replaced by the outcome of the address.
      Tila_Teksti(d, "Ei ole enää tilaa");
      // Takes the first entry whose port is 0, so a removed link's place is used again: with
      // entries 0 and 2 in use, the new link becomes entry 1.
      int i = 0;
      while (i < LAHETYSYHTEYKSIA && lahetysyhteydet[i].portti != 0) ++i;
      if (i >= LAHETYSYHTEYKSIA) return;
      std::uint32_t osoite = 0;
      const int portti = Lue_Osoite(d, &osoite);
      if (portti < 1) return;
      Lahetysyhteys& y = lahetysyhteydet[i];
      y.vain_omat = Kysy_Vain_Omat(d);
      y.osoite = osoite;
      y.portti = static_cast<std::uint16_t>(portti);
      y.lohkolaskuri = 0;
      // Grows only when the entry lies past the used range: entry 4 raises a count of 4 to 5,
      // while a reused entry 1 leaves it alone.
      if (i + 1 > lahetysyhteyksia) lahetysyhteyksia = i + 1;
      Lisaa_Rivi(d, i);
      Tila_Teksti(d, "Osoite on tehty");
      return;
    }
    case POISTA: {
      const LRESULT rivi = SendDlgItemMessage(d, LISTA_YHTEYDET, LB_GETCURSEL, 0, 0);
      const int i = Valittu_Indeksi(d);
      if (i < 0) return;
      char teksti[96] = "";
      SendDlgItemMessage(d, LISTA_YHTEYDET, LB_GETTEXT, static_cast<WPARAM>(rivi), reinterpret_cast<LPARAM>(teksti));
      // The row's text is kept in the address field, where it can be edited and added again. For
      // an open link this is all that happens, as the entry is removed only when its socket is
      // closed.
      SetDlgItemText(d, OSOITE, teksti);
      if (lahetysyhteydet[i].soketti.load() == INVALID_SOCKET) {
        lahetysyhteydet[i].portti = 0;
        uusittava[i] = false;
        Poista_Valittu_Rivi(d);
      }
      Paivita_Yhteystila();
      return;
    }
    case YHDISTA:
      Yhdista_Valittu(d);
      return;
    case SULJE_VALITTU: {
      const int i = Valittu_Indeksi(d);
      if (i < 0) return;
      // Closed as the operator's own act, so the timer does not bring the link back.
      Sulje_Lahteva_Yhteys(i, true);
      SendDlgItemMessage(d, LISTA_YHTEYDET, LB_RESETCONTENT, 0, 0);
      Tayta_Lista(d);
      Valitse_Indeksilla(d, i);
      Paivita_Yhteystila();
      return;
    }
    case TALLENNA:
      // Acknowledgement needs both the tick and a Yes; the question is not asked when the box is
      // unticked.
      verkkoasetukset.Kuittaus =
          IsDlgButtonChecked(d, VAADI_KUITTAUS) == BST_CHECKED &&
          MessageBox(d, "Vastapuoli haluaa kuittauksen?", "Kuittaus hidastaa ja TCP/IP sisältää eheystarkistukset",
                     MB_YESNO) == IDYES;
      verkkoasetukset.Seuranta = IsDlgButtonChecked(d, ILMOITTELE) == BST_CHECKED ? 1 : 0;
      verkkoasetukset.Loki = IsDlgButtonChecked(d, TEE_LOKIA) == BST_CHECKED ? 1 : 0;
      verkkoasetukset.Kysely = IsDlgButtonChecked(d, EI_KYSELYA) != BST_CHECKED;
      Tallenna_Verkkoasetukset(0);
      // A negative result leaves the save button on, so the key can be corrected and saved again.
      // The other settings have been stored by then.
      if (Tallenna_Verkkoavaimen_Kentta(d, VERKKOAVAIN_KENTTA) < 0) return;
      Paivita_Yhteysmonitori();
      EnableWindow(GetDlgItem(d, TALLENNA), FALSE);
      return;
    case KISADATA: {
      const int i = Valittu_Indeksi(d);
      if (i < 0) return;
      Paivita_Yhteystila();
      // Fewer than 10 selected fields stops the transfer before it starts: 9 is refused, 10 goes
      // on.
      if (Valittuja_Xml_Kenttia() < 10) {
        Tila_Teksti(d, "Vähemmän kuin 10 kenttää määritetty, tarkista XML-siirto !");
        return;
      }
      const SOCKET s = lahetysyhteydet[i].soketti;
      if (s == INVALID_SOCKET) {
        Tila_Teksti(d, "Yhteys ei ole auki!");
        return;
      }
      // Posted and not sent, so this handler returns before the main window takes up the transfer.
      PostMessage(paaikkuna, WM_ANNA_KISA, reinterpret_cast<WPARAM>(d), static_cast<LPARAM>(s));
      Tila_Teksti(d, "Siirto käynnissä");
      return;
    }
    case AIKATASMAYS:
      if (Paivita_Yhteystila()) Laheta_Aikaleima();
      return;
    case TESTISANOMA: {
      if (!Paivita_Yhteystila()) return;
      // The test message repeats what the status line shows at that moment, with the product
      // version in parentheses after it when one is available.
      char teksti[200] = "";
      GetDlgItemText(d, TILA, teksti, sizeof teksti);
      char versio[64] = "";
      std::string sanoma = "<ping>";
      sanoma += teksti;
      if (Anna_Tuoteversio(versio) > 0) {
        sanoma += "(";
        sanoma += versio;
        sanoma += ")";
      }
      sanoma += "</ping>";
      Verkon_Kirjoitus(0, static_cast<int>(sanoma.size()), sanoma.c_str());
      return;
    }
    case SULJE:
    case IDOK:
    case IDCANCEL:
      Sulje_Dialogi(d, id);
      return;
    default:
      return;
  }
}

}  // namespace

// A command's low word is the control and its high word the notice code; Komento needs both,
// because one control can send several kinds of notice. Closing from the caption gives the same
// result as IDCANCEL.
INT_PTR DlgVerkkoClient(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  switch (viesti) {
    case WM_INITDIALOG:
      Avaa_Dialogi(dialogi);
      return TRUE;
    case WM_COMMAND:
      Komento(dialogi, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_CLOSE:
      Sulje_Dialogi(dialogi, IDCANCEL);
      return TRUE;
    default:
      return FALSE;
  }
}

// The dialogs are modal, so the call returns when the operator has closed the one that was opened.
// Commands without a case are ignored, and the result is 0 either way.
LRESULT CmdVerkkoikkunat(HWND ikkuna, WORD komento, WPARAM, LPARAM) {
  switch (komento) {
    case 40664:
      DialogBoxParam(instanssi, "VERKKO_SERVER", ikkuna, DlgVerkkoServer, 0);
      break;
    case 40665:
      DialogBoxParam(instanssi, "VERKKO_CLIENT", ikkuna, DlgVerkkoClient, 0);
      break;
    case 40667:
      // Not built yet: the tag listener's dialog VERKKO_TAGILUENTA.
      MessageBox(ikkuna, "Tunnisteiden luenta verkosta ei ole vielä käytössä", "(73) Palvelin - Tunnisteiden luenta",
                 MB_OK);
      break;
    default:
      break;
  }
  return 0;
}
