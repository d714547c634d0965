#include "network/palvelin.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "racedata/yhteiset.h"
#include "racedata/loki.h"
#include "racedata/saieilmoitus.h"
#include "network/lahetys.h"
#include "network/lohkot.h"
#include "network/osoitteet.h"
#include "network/verkkosanomat.h"
#include "network/yhteysmonitori.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/apu.h"

std::atomic<int> vastaanoton_odotus_ms{VASTAANOTON_ODOTUS_MS};
std::atomic<int> valvonnan_hiljaisuus{VALVONNAN_HILJAISUUS};
std::atomic<DWORD (*)()> joutoajan_kello{GetTickCount};
CRITICAL_SECTION vastaanottoyhteyksien_lukot[VASTAANOTTOYHTEYKSIA];

namespace {

constexpr UINT WM_ANNA_KISA = WM_APP + 140;
const HANDLE EI_SAIETTA = INVALID_HANDLE_VALUE;

// The sections live as long as the program.
struct Lukkojen_Alustus {
  Lukkojen_Alustus() {
    for (CRITICAL_SECTION& cs : vastaanottoyhteyksien_lukot) InitializeCriticalSection(&cs);
  }
} lukkojen_alustus;

bool Seuranta() { return verkkoasetukset.Seuranta != 0; }

// "<alive>name</alive>" of this PC.
int Tervehdys(char* teksti, std::size_t koko) {
  const int n = std::snprintf(teksti, koko, "<alive>%s</alive>", oma_nimi);
  return n < 0 ? 0 : n >= static_cast<int>(koko) ? static_cast<int>(koko) - 1 : n;
}

int Kaytossa_Olevia() {
  int n = 0;
  for (const Vastaanottoyhteys& e : vastaanottoyhteydet)
    if (e.saie.load() != EI_SAIETTA) ++n;
  return n;
}

// A connection that will not be served is taken and closed at once: left
// pending it would keep the accept event set and the listener spinning.
void Hylkaa_Odottava(SOCKET kuunteleva) {
  const int s = ::accept4(kuunteleva, nullptr, nullptr, SOCK_CLOEXEC);
  if (s >= 0) closesocket(s);
}

// Waits in short steps until the thread has set its started word (at most raja_ms).
template <typename Sana>
void Odota_Kaynnistysta(const Sana& kaynnissa, int raja_ms) {
  for (int i = 0; i < raja_ms / 10 && kaynnissa.load() == 0; ++i) Sleep(10);
}

// "<alive>": the bytes after the first '>' up to the next '<' or the end,
// at most 63. A NUL or a byte of 0x80 or above in the greeting up to the
// name's end: not a greeting of ours, -1.
int Tervehdyksen_Nimi(const char* lohko, std::uint32_t pituus, char* nimi) {
  std::uint32_t i = 0;
  while (i < pituus && lohko[i] != '>') ++i;
  if (i >= pituus) return -1;
  const std::uint32_t alku = i + 1;
  std::uint32_t loppu = alku;
  while (loppu < pituus && lohko[loppu] != '<') ++loppu;
  for (std::uint32_t j = 0; j < loppu; ++j) {
    const unsigned char c = static_cast<unsigned char>(lohko[j]);
    if (c == 0 || c >= 0x80) return -1;
  }
  std::uint32_t n = loppu - alku;
  if (n > 63) n = 63;
  std::memcpy(nimi, lohko + alku, n);
  nimi[n] = 0;
  return static_cast<int>(n);
}

// A block that failed the key check, logged with the peer (never the key).
// The first blocks of a connection are its greetings: one that fails means
// another key or none, and the peer is refused. Once a block has passed, a
// failing one was changed on the way or played again: only that block is
// dropped, so the good ones after it still arrive (closing would lose what
// is already in flight and bring the same peer straight back). Unless this
// PC's key has changed since: then the peer holds the old one.
int Kirjaa_Hylatty_Lohko(std::uint32_t osoite, const Lohkotodennus& todennus) {
  char piste[INET_ADDRSTRLEN];
  Pisteosoitteeksi(osoite, piste);
  const char* syy = todennus.syy != nullptr ? todennus.syy : "";
  char rivi[160];
  std::snprintf(rivi, sizeof rivi, "%s: %s", piste, syy);
  Kirjoita_Lokiin("Verkkolohko hylätty", rivi);
  const bool torju = !todennus.hyvaksytty || todennus.sukupolvi != Verkkoavaimen_Sukupolvi() ||
                     syy == TODISTE_PUUTTUU || syy == TODISTE_YLIMAARAINEN;
  if (!torju) return 0;
  Kirjoita_Lokiin("Vastapuoli torjuttu, verkkoavain ei täsmää", piste);
  return VERKKOLOHKO_TORJUTTU;
}

}  // namespace

int Laheta_Vastaanottoyhteydelle(int indeksi, std::uint32_t pituus, const char* runko, std::uint32_t jarjestysnumero,
                                 std::uint8_t kuittaus) {
  if (indeksi < 0 || indeksi >= VASTAANOTTOYHTEYKSIA) return -1;
  EnterCriticalSection(&vastaanottoyhteyksien_lukot[indeksi]);
  const SOCKET s = vastaanottoyhteydet[indeksi].soketti.load();
  // The count of a long-lived entry (keep-alives send it) passes what the header holds.
  const std::uint32_t numero = jarjestysnumero % VERKKOLOHKON_JARJESTYSNUMEROITA;
  const int tulos =
      s == INVALID_SOCKET ? -1 : SendMsgBlock(s, pituus, runko, numero, kuittaus, &vastaanottoyhteydet[indeksi].todennus);
  LeaveCriticalSection(&vastaanottoyhteyksien_lukot[indeksi]);
  return tulos;
}

HANDLE Kuuntelun_Lopetus() {
  if (kuuntelija.lopetus == nullptr) kuuntelija.lopetus = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  return kuuntelija.lopetus;
}

int Kaynnista_Verkkokuuntelija(HWND omistaja) {
  if (Kuuntelun_Lopetus() == nullptr) {
    Nayta_Ilmoitus_Saikeesta("Cannot create event object: shutdown", "CreateEvent", MB_OK | MB_ICONINFORMATION);
    return -1;
  }
  ResetEvent(kuuntelija.lopetus);
  if (kuuntelija.saie.load() != EI_SAIETTA) return 0;

  // A mistyped address must not open the listener on every address instead.
  in_addr kuunneltava{};
  kuunneltava.s_addr = htonl(INADDR_ANY);
  const std::string& teksti = verkkoasetukset.Kuunteluosoite;
  if (!teksti.empty() && inet_pton(AF_INET, teksti.c_str(), &kuunneltava) != 1) {
    Kirjoita_Lokiin("Listen address not valid", teksti.c_str());
    Nayta_Ilmoitus_Saikeesta(teksti.c_str(), "Kuunteluosoite ei kelpaa", MB_OK | MB_ICONINFORMATION);
    return -1;
  }
  kuuntelija.omistaja = omistaja;
  kuuntelija.osoite = kuunneltava.s_addr;
  kuuntelija.portti = static_cast<std::uint16_t>(verkkoasetukset.Portti);
  kuuntelija.kaynnissa = 0;
  HANDLE saie = CreateThread(nullptr, 0, Verkkokuuntelija_saie, &kuuntelija, 0, nullptr);
  if (saie == nullptr) {
    Nayta_Ilmoitus_Saikeesta("Could not start Listener thread", "CreateTread", MB_OK | MB_ICONINFORMATION);
    return -1;
  }
  kuuntelija.saie = saie;
  while (kuuntelija.kaynnissa.load() == 0) Sleep(10);
  // A thread that could not listen has ended (or is ending) by itself.
  if (kuuntelija.kaynnissa.load() != 10) return -1;
  if (Seuranta()) Kirjoita_Lokiin("Vantra service", "Listener thread started");
  // Without a Sallitut key anyone on these networks may connect: said always.
  const std::string avoimet = Avoimet_Aliverkot();
  if (!avoimet.empty()) Kirjoita_Lokiin("Listener open to whole subnet", avoimet.c_str());
  return 0;
}

DWORD Verkkokuuntelija_saie(void* parametrit) {
  Kuuntelija* k = static_cast<Kuuntelija*>(parametrit);
  HANDLE tapahtuma = WSACreateEvent();
  const SOCKET s = tapahtuma != nullptr ? ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0) : INVALID_SOCKET;
  if (tapahtuma == nullptr || s == INVALID_SOCKET) {
    const int virhe = WSAGetLastError();
    k->kaynnissa = -3;
    Nayta_Virhekoodi_Saikeesta(virhe, "WSACreateEvent");
    Lopeta_Verkkokuuntelu(k->omistaja, s, tapahtuma);
    return 0;
  }
  // A restarted listener takes its port back at once.
  const int yksi = 1;
  ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &yksi, sizeof yksi);
  const std::uint16_t portti = k->portti;
  sockaddr_in osoite{};
  osoite.sin_family = AF_INET;
  osoite.sin_addr.s_addr = k->osoite.load();
  osoite.sin_port = htons(portti);
  const char* kutsu = nullptr;
  if (::bind(s, reinterpret_cast<const sockaddr*>(&osoite), sizeof osoite) != 0)
    kutsu = "bind";
  else if (::listen(s, SOMAXCONN) != 0)
    kutsu = "listen";
  else if (WSAEventSelect(s, tapahtuma, FD_ACCEPT) != 0)
    kutsu = "WSAEventSelect";
  if (kutsu != nullptr) {
    const int virhe = WSAGetLastError();
    k->kaynnissa = 1;
    Nayta_Virhekoodi_Saikeesta(virhe, kutsu);
    Lopeta_Verkkokuuntelu(k->omistaja, s, tapahtuma);
    return 0;
  }

  k->kaynnissa = 10;
  while (k->portti.load() == portti) {
    HANDLE odotettavat[2] = {k->lopetus, tapahtuma};
    const DWORD r = WaitForMultipleObjects(2, odotettavat, FALSE, 5000);
    if (r == WAIT_TIMEOUT) continue;
    if (r != WAIT_OBJECT_0 + 1) break;
    WSANETWORKEVENTS tapahtumat{};
    if (WSAEnumNetworkEvents(s, tapahtuma, &tapahtumat) != 0) {
      Nayta_Virhekoodi_Saikeesta(WSAGetLastError(), "WSAEnumNetworkEvents");
      break;
    }
    if (tapahtumat.lNetworkEvents & FD_ACCEPT) Hyvaksy_Yhteys(k->omistaja, s);
  }
  Lopeta_Verkkokuuntelu(k->omistaja, s, tapahtuma);
  return 0;
}

void Lopeta_Verkkokuuntelu(HWND, SOCKET kuunteleva, HANDLE tapahtuma) {
  if (kuunteleva != INVALID_SOCKET && closesocket(kuunteleva) != 0)
    Nayta_Virhekoodi_Saikeesta(WSAGetLastError(), "closesocket");
  if (tapahtuma != nullptr && !WSACloseEvent(tapahtuma)) Nayta_Virhekoodi_Saikeesta(GetLastError(), "WSACloseEvent");
  if (Seuranta()) Kirjoita_Lokiin("Vantra service", "accept listening stopped");
  // The starter stores the handle right after the thread starts: wait for
  // it, so the handle is not left behind as a listener that runs.
  while (kuuntelija.saie.load() == EI_SAIETTA) Sleep(1);
  CloseHandle(kuuntelija.saie.exchange(EI_SAIETTA));
}

int Hyvaksy_Yhteys(HWND omistaja, SOCKET kuunteleva) {
  int indeksi = -1;
  for (int i = 0; i < VASTAANOTTOYHTEYKSIA && indeksi < 0; ++i)
    if (vastaanottoyhteydet[i].saie.load() == EI_SAIETTA) indeksi = i;
  if (indeksi < 0) {
    Nayta_Ilmoitus_Saikeesta("Could not create new communication thread", "MAXIMUM", MB_OK | MB_ICONINFORMATION);
    if (Seuranta()) Kirjoita_Lokiin("Rejected accept", "Connection table is full(12)");
    Hylkaa_Odottava(kuunteleva);
    return -2;
  }

  sockaddr_in osoite{};
  socklen_t koko = sizeof osoite;
  const SOCKET s = ::accept4(kuunteleva, reinterpret_cast<sockaddr*>(&osoite), &koko, SOCK_CLOEXEC);
  if (s == INVALID_SOCKET) {
    const int virhe = WSAGetLastError();
    // The peer gave up before we came: nothing to tell.
    if (virhe != WSAEWOULDBLOCK && virhe != EAGAIN) Nayta_Virhekoodi_Saikeesta(virhe, "WSAAccept");
    return virhe;
  }
  char piste[INET_ADDRSTRLEN];
  Pisteosoitteeksi(osoite.sin_addr.s_addr, piste);
  if (!Sallittu_Vastapuoli(osoite.sin_addr.s_addr)) {
    Kirjoita_Lokiin("Rejected accept", piste);
    closesocket(s);
    return -2;
  }
  // One host cannot take the entries of the others.
  int samasta = 0;
  for (const Vastaanottoyhteys& y : vastaanottoyhteydet)
    if (y.saie.load() != EI_SAIETTA && y.osoite.load() == osoite.sin_addr.s_addr) ++samasta;
  if (samasta >= verkkoasetukset.Yhteyksia_Osoitteesta) {
    char teksti[96];
    std::snprintf(teksti, sizeof teksti, "%s has %d connections already", piste, samasta);
    Kirjoita_Lokiin("Rejected accept", teksti);
    closesocket(s);
    return -2;
  }
  vastaanottoyhteyksia = Kaytossa_Olevia() + 1;
  if (Seuranta()) {
    char teksti[64];
    std::snprintf(teksti, sizeof teksti, "Connection table index is %d ", indeksi);
    Kirjoita_Lokiin("Accepted ", teksti);
  }

  Vastaanottoyhteys& e = vastaanottoyhteydet[indeksi];
  e.osoite = osoite.sin_addr.s_addr;
  e.sanomia = 0;
  e.valvontoja = 0;
  e.kaynnissa = 0;
  e.nimi[0] = 0;
  e.omistaja = omistaja;
  {
    // A send of the UI thread takes the section too.
    EnterCriticalSection(&vastaanottoyhteyksien_lukot[indeksi]);
    e.todennus = Lohkotodennus{'P'};
    e.soketti = s;
    LeaveCriticalSection(&vastaanottoyhteyksien_lukot[indeksi]);
  }
  HANDLE saie = CreateThread(nullptr, 0, Vastaanotto_saie,
                             reinterpret_cast<void*>(static_cast<std::intptr_t>(indeksi)), 0, nullptr);
  if (saie == nullptr) {
    closesocket(e.soketti.exchange(INVALID_SOCKET));
    e.osoite = 0xFFFFFFFFu;
    if (Seuranta()) Kirjoita_Lokiin("Connection not OK", piste);
    vastaanottoyhteyksia = Kaytossa_Olevia();
    return -2;
  }
  e.saie = saie;
  // The greeting is sent by the entry's own thread: this thread never waits
  // for a socket, so a peer that stalls cannot hold the next one's accept.
  Odota_Kaynnistysta(e.kaynnissa, 6000);
  return 0;
}

DWORD Vastaanotto_saie(void* parametri) {
  const int indeksi = static_cast<int>(reinterpret_cast<std::intptr_t>(parametri));
  Vastaanottoyhteys& e = vastaanottoyhteydet[indeksi];
  const SOCKET s = e.soketti.load();
  char piste[INET_ADDRSTRLEN];
  Pisteosoitteeksi(e.osoite.load(), piste);
  char teksti[160];
  int koodi = 0;

  HANDLE tapahtuma = WSACreateEvent();
  if (tapahtuma == nullptr) {
    Nayta_Virhekoodi_Saikeesta(WSAGetLastError(), "WSACreateEvent");
    koodi = -1;
  } else if (WSAEventSelect(s, tapahtuma, FD_READ | FD_CLOSE) != 0) {
    Nayta_Virhekoodi_Saikeesta(WSAGetLastError(), "WSAEventSelectRead|Close");
    koodi = -3;
  }
  if (koodi != 0) {
    e.valvontoja = 0;
    e.kaynnissa = 1;  // the accepting thread stops waiting
  } else {
    e.kaynnissa = 10;
    if (Seuranta()) {
      std::snprintf(teksti, sizeof teksti, "IP=%s", piste);
      Kirjoita_Lokiin("Connection OK", teksti);
      Nayta_Ilmoitus_Saikeesta(teksti, "Muutos verkkoyhteyksiin", MB_OK | MB_ICONINFORMATION);
    }
    e.valvontoja = 0;
    // The entry is in the table (its handle stored) before the peer hears
    // from it: a peer that answers at once finds it there.
    while (e.saie.load() == EI_SAIETTA) Sleep(1);
    // The idle time runs from before the greeting, so a peer that has it
    // knows when its silence began.
    int hiljaisia = 0;
    DWORD kuultu = joutoajan_kello.load()();
    char tervehdys[96];
    const int n = Tervehdys(tervehdys, sizeof tervehdys);
    // Logged before it goes: the peer may answer (or close) as soon as it has it.
    if (Seuranta()) Kirjoita_Lokiin("Name send ", tervehdys);
    Laheta_Vastaanottoyhteydelle(indeksi, static_cast<std::uint32_t>(n), tervehdys, e.sanomia.load(),
                                 static_cast<std::uint8_t>(verkkoasetukset.Kuittaus != 0));
    while (koodi == 0) {
      HANDLE odotettavat[2] = {kuuntelija.lopetus, tapahtuma};
      const DWORD r = WaitForMultipleObjects(2, odotettavat, FALSE, static_cast<DWORD>(vastaanoton_odotus_ms.load()));
      if (r == WAIT_TIMEOUT) {
        // Our own keep-alives do not count: only what the peer sends.
        const int joutoaika = verkkoasetukset.Joutoaika;
        if (joutoaika > 0 && joutoajan_kello.load()() - kuultu >= static_cast<DWORD>(joutoaika) * 1000u) {
          std::snprintf(teksti, sizeof teksti, "IP=%s, silent %d s", piste, joutoaika);
          Kirjoita_Lokiin("Idle connection closed", teksti);
          koodi = 5;
          break;
        }
        // The silence count is not reset: after five minutes a keep-alive
        // goes out at every wait until the peer is heard again.
        if (++hiljaisia >= valvonnan_hiljaisuus.load()) {
          ++e.valvontoja;
          char tervehdys[96];
          const int n = Tervehdys(tervehdys, sizeof tervehdys);
          const int virhe = Laheta_Vastaanottoyhteydelle(indeksi, static_cast<std::uint32_t>(n), tervehdys,
                                                         e.sanomia.load(),
                                                         static_cast<std::uint8_t>(verkkoasetukset.Kuittaus != 0));
          if (virhe != 0) koodi = virhe;
        }
        continue;
      }
      if (r == WAIT_OBJECT_0) {
        koodi = 1;
        break;
      }
      if (r != WAIT_OBJECT_0 + 1) {
        koodi = 4;
        break;
      }
      e.valvontoja = 0;
      hiljaisia = 0;
      kuultu = joutoajan_kello.load()();
      WSANETWORKEVENTS tapahtumat{};
      if (WSAEnumNetworkEvents(s, tapahtuma, &tapahtumat) != 0) {
        Nayta_Virhekoodi_Saikeesta(WSAGetLastError(), "WSAEnumNetworkEvents");
        koodi = 4;
        break;
      }
      int luettu = -1;
      if (tapahtumat.lNetworkEvents & FD_READ) luettu = Lue_Verkkolohko(s, indeksi, 0);
      if (luettu == VERKKOLOHKO_EPATAHDISSA || luettu == VERKKOLOHKO_TORJUTTU) {
        koodi = VERKKOLOHKO_VIRHEELLINEN;
        break;
      }
      // Blocks that came before the close are read first, one per round.
      if ((tapahtumat.lNetworkEvents & FD_CLOSE) && luettu != 0) koodi = 2;
    }
  }

  if (tapahtuma != nullptr && !WSACloseEvent(tapahtuma)) Nayta_Virhekoodi_Saikeesta(GetLastError(), "WSACloseEvent");
  std::snprintf(teksti, sizeof teksti, "Yhteys loppuu, IP=%s, tapahtumia %u", piste, e.sanomia.load());
  EnterCriticalSection(&vastaanottoyhteyksien_lukot[indeksi]);
  const SOCKET suljettava = e.soketti.exchange(INVALID_SOCKET);
  if (suljettava != INVALID_SOCKET && closesocket(suljettava) != 0)
    Nayta_Virhekoodi_Saikeesta(WSAGetLastError(), "closesocket");
  LeaveCriticalSection(&vastaanottoyhteyksien_lukot[indeksi]);
  if (Seuranta()) {
    Kirjoita_Lokiin("Vantra service", teksti);
    Nayta_Ilmoitus_Saikeesta(teksti, koodi == 1 ? "stop listening" : koodi == 2 ? "sender stops" : "Socket error",
                             MB_OK | MB_ICONINFORMATION);
  }
  // The accepting thread stores the handle right after the start.
  while (e.saie.load() == EI_SAIETTA) Sleep(1);
  if (!CloseHandle(e.saie.load())) Nayta_Virhekoodi_Saikeesta(GetLastError(), "CloseHandle");
  e.osoite = 0xFFFFFFFFu;
  Paivita_Yhteysmonitori();
  // Last: from here on the entry may be taken by a new connection.
  e.saie = EI_SAIETTA;
  return static_cast<DWORD>(koodi);
}

int Tarkista_Saatu_Sanoma(const char* teksti, int pituus, std::uint32_t osoite) {
  if (teksti == nullptr || pituus < 1 || pituus >= VERKKOLOHKON_KOKO) return SAATU_SANOMA_PITUUS;
  // Deleting a class throws away its competitors' results: only a peer on
  // the allow-list may ask for it.
  if (Onko_Sarjan_Poisto(teksti, pituus) && !Listattu_Vastapuoli(osoite)) return SAATU_SANOMA_POISTO;
  return 0;
}

int Lue_Verkkolohko(SOCKET soketti, int indeksi, std::uint8_t lahteva) {
  const bool saapuva = lahteva == 0 && indeksi >= 0 && indeksi < VASTAANOTTOYHTEYKSIA;
  const bool lahtevan = lahteva != 0 && indeksi >= 0 && indeksi < LAHETYSYHTEYKSIA;
  // No owner: a box of a failed allocation must not come from a reader thread.
  char* lohko = static_cast<char*>(Varaa_Muisti(nullptr, VERKKOLOHKON_KOKO));
  if (lohko == nullptr) return -2;
  std::uint32_t saatu = 0;
  int tulos;
  const std::uint32_t osoite = lahtevan  ? lahetysyhteydet[indeksi].osoite
                               : saapuva ? vastaanottoyhteydet[indeksi].osoite.load()
                                         : 0xFFFFFFFFu;
  Lohkotodennus* todennus = lahtevan  ? &lahetysyhteydet[indeksi].todennus
                            : saapuva ? &vastaanottoyhteydet[indeksi].todennus
                                      : nullptr;
  if (saapuva) {
    // The acknowledgement is written under the entry's section too.
    EnterCriticalSection(&vastaanottoyhteyksien_lukot[indeksi]);
    tulos = ReceiveMsgBlock(soketti, &saatu, lohko, VERKKOLOHKON_KOKO, todennus);
    LeaveCriticalSection(&vastaanottoyhteyksien_lukot[indeksi]);
  } else {
    tulos = ReceiveMsgBlock(soketti, &saatu, lohko, VERKKOLOHKON_KOKO, todennus);
  }
  if (tulos == VERKKOLOHKO_TODENTAMATON && todennus != nullptr) {
    Vapauta_Muisti(nullptr, lohko);
    return Kirjaa_Hylatty_Lohko(osoite, *todennus);
  }
  if (tulos != 0 || saatu == 0 || saatu >= static_cast<std::uint32_t>(VERKKOLOHKON_KOKO)) {
    Vapauta_Muisti(nullptr, lohko);
    // A header that is not a length: what follows cannot be framed any more.
    if (tulos == VERKKOLOHKO_VIRHEELLINEN) return VERKKOLOHKO_EPATAHDISSA;
    return 0;
  }
  lohko[saatu] = 0;

  if (saatu >= 7 && std::memcmp(lohko, "<alive>", 7) == 0) {
    if (Seuranta()) Kirjoita_Lokiin("Received name", lohko);
    // Zeros after the name: a window reading the field while it is copied
    // still finds an end within it.
    char nimi[64] = {};
    if (Tervehdyksen_Nimi(lohko, saatu, nimi) >= 0) {
      if (lahtevan) {
        std::memcpy(lahetysyhteydet[indeksi].nimi, nimi, sizeof nimi);
      } else if (saapuva) {
        Vastaanottoyhteys& e = vastaanottoyhteydet[indeksi];
        std::memcpy(e.nimi, nimi, sizeof nimi);
        ++e.sanomia;
        e.valvontoja = 0;
      }
    }
    Vapauta_Muisti(nullptr, lohko);
    return 0;
  }
  if (saapuva) ++vastaanottoyhteydet[indeksi].sanomia;

  if (const int tarkistus = Tarkista_Saatu_Sanoma(lohko, static_cast<int>(saatu), osoite); tarkistus != 0) {
    char piste[INET_ADDRSTRLEN];
    Pisteosoitteeksi(osoite, piste);
    Kirjoita_Lokiin(tarkistus == SAATU_SANOMA_POISTO ? "Rejected class deletion" : "Rejected message", piste);
    Vapauta_Muisti(nullptr, lohko);
    return 0;
  }

  if (saatu >= 10 && std::memcmp(lohko, "<ANNAKISA>", 10) == 0) {
    Kirjoita_Lokiin("Asked racefile sending", lohko);
    PostMessage(paaikkuna, WM_ANNA_KISA, 0, static_cast<LPARAM>(soketti));
    Vapauta_Muisti(nullptr, lohko);
    return 0;
  }
  // The peer goes with the block, for the log lines of the values refused.
  if (osoite != 0xFFFFFFFFu) Merkitse_Sanoman_Lahettaja(lohko, osoite);
  if (!IsWindow(paaikkuna) || !PostMessage(paaikkuna, WM_VERKKOSANOMA, 0, reinterpret_cast<LPARAM>(lohko))) {
    Unohda_Sanoman_Lahettaja(lohko);
    Vapauta_Muisti(nullptr, lohko);
  }
  return 0;
}

bool Pysayta_Verkkokuuntelu(DWORD raja_ms) {
  if (kuuntelija.lopetus != nullptr) SetEvent(kuuntelija.lopetus);
  auto kaikki_paattyneet = [] {
    if (kuuntelija.saie.load() != EI_SAIETTA) return false;
    return Kaytossa_Olevia() == 0;
  };
  const DWORD alku = GetTickCount();
  while (!kaikki_paattyneet()) {
    if (GetTickCount() - alku >= raja_ms) return false;
    Sleep(5);
  }
  return true;
}

// ---- The dialog VERKKO_SERVER ----------------------------------------------------------

namespace {

void Tayta_Yhteyslista(HWND dialogi) {
  SendDlgItemMessage(dialogi, PALVELIN_YHTEYDET, LB_RESETCONTENT, 0, 0);
  for (const Vastaanottoyhteys& e : vastaanottoyhteydet) {
    if (e.saie.load() == EI_SAIETTA) continue;
    char piste[INET_ADDRSTRLEN];
    Pisteosoitteeksi(e.osoite.load(), piste);
    char rivi[64];
    std::snprintf(rivi, sizeof rivi, "%s (%u)", piste, e.sanomia.load());
    SendDlgItemMessage(dialogi, PALVELIN_YHTEYDET, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi));
  }
}

bool Rastitettu(HWND dialogi, int tunnus) { return IsDlgButtonChecked(dialogi, tunnus) == BST_CHECKED; }

void Rastita(HWND dialogi, int tunnus, bool paalla) {
  CheckDlgButton(dialogi, tunnus, paalla ? BST_CHECKED : BST_UNCHECKED);
}

bool Kuittaus_Hyvaksytty(HWND dialogi) {
  return MessageBox(dialogi, "Vastapuoli haluaa kuittauksen?", "Kuittaus hidastaa ja TCP/IP sisältää eheystarkistukset",
                    MB_YESNO | MB_ICONWARNING) == IDYES;
}

void Lue_Portti(HWND dialogi) {
  BOOL ok = FALSE;
  const UINT portti = GetDlgItemInt(dialogi, PALVELIN_PORTTI, &ok, FALSE);
  if (ok && portti > 0 && portti < 65536) verkkoasetukset.Portti = static_cast<int>(portti);
}

void Kuuntelun_Tila(HWND dialogi) {
  EnableWindow(GetDlgItem(dialogi, PALVELIN_ALOITA), kuuntelija.saie.load() == EI_SAIETTA);
}

}  // namespace

INT_PTR DlgVerkkoServer(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  switch (viesti) {
    case WM_INITDIALOG: {
      if (!verkko_alustettu && !Alusta_Verkko()) {
        EndDialog(dialogi, 0);
        return TRUE;
      }
      if (Listaa_Omat_Osoitteet(dialogi, PALVELIN_OSOITTEET, verkkoasetukset.Portti) == 0)
        SetDlgItemText(dialogi, PALVELIN_NIMI, oma_nimi);
      SetDlgItemInt(dialogi, PALVELIN_PORTTI, static_cast<UINT>(verkkoasetukset.Portti), FALSE);
      Kuuntelun_Tila(dialogi);
      Rastita(dialogi, PALVELIN_LOKI, verkkoasetukset.Vastaanottoloki > 0);
      Rastita(dialogi, PALVELIN_KELLOAIKA, verkkoasetukset.Aika != 0);
      Rastita(dialogi, PALVELIN_KUITTAUS, verkkoasetukset.Jatko != 0);
      Rastita(dialogi, PALVELIN_SEURANTA, verkkoasetukset.Seuranta != 0);
      Tayta_Yhteyslista(dialogi);
      Nayta_Verkkoavaimen_Kentta(dialogi, VERKKOAVAIN_KENTTA);
      EnableWindow(GetDlgItem(dialogi, PALVELIN_TALLENNA), FALSE);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case PALVELIN_KUITTAUS:
          if (Rastitettu(dialogi, PALVELIN_KUITTAUS) && !Kuittaus_Hyvaksytty(dialogi))
            Rastita(dialogi, PALVELIN_KUITTAUS, false);
          EnableWindow(GetDlgItem(dialogi, PALVELIN_TALLENNA), TRUE);
          return TRUE;
        case PALVELIN_KELLOAIKA:
        case PALVELIN_LOKI:
        case PALVELIN_SEURANTA:
          EnableWindow(GetDlgItem(dialogi, PALVELIN_TALLENNA), TRUE);
          return TRUE;
        case VERKKOAVAIN_KENTTA:
          if (HIWORD(wParam) != EN_CHANGE) return FALSE;
          Verkkoavaimen_Kentta_Muuttui();
          EnableWindow(GetDlgItem(dialogi, PALVELIN_TALLENNA), TRUE);
          return TRUE;
        case PALVELIN_TALLENNA:
          verkkoasetukset.Aika = Rastitettu(dialogi, PALVELIN_KELLOAIKA) ? 1 : 0;
          verkkoasetukset.Vastaanottoloki = Rastitettu(dialogi, PALVELIN_LOKI) ? 1 : 0;
          verkkoasetukset.Seuranta = Rastitettu(dialogi, PALVELIN_SEURANTA) ? 1 : 0;
          verkkoasetukset.Jatko = Rastitettu(dialogi, PALVELIN_KUITTAUS) && Kuittaus_Hyvaksytty(dialogi) ? 1 : 0;
          Lue_Portti(dialogi);
          Tallenna_Verkkoasetukset(5);
          if (Tallenna_Verkkoavaimen_Kentta(dialogi, VERKKOAVAIN_KENTTA) < 0) return TRUE;
          Paivita_Yhteysmonitori();
          EnableWindow(GetDlgItem(dialogi, PALVELIN_TALLENNA), FALSE);
          return TRUE;
        case PALVELIN_ALOITA:
          Lue_Portti(dialogi);
          Kaynnista_Verkkokuuntelija(paaikkuna);
          Kuuntelun_Tila(dialogi);
          Tayta_Yhteyslista(dialogi);
          Paivita_Yhteysmonitori();
          EnableWindow(GetDlgItem(dialogi, PALVELIN_TALLENNA), TRUE);
          return TRUE;
        case PALVELIN_PYSAYTA:
          // Every thread wakes on the event at once; the bound only keeps a
          // stuck thread from holding the dialog.
          Pysayta_Verkkokuuntelu(5000);
          Kuuntelun_Tila(dialogi);
          Tayta_Yhteyslista(dialogi);
          Paivita_Yhteysmonitori();
          EnableWindow(GetDlgItem(dialogi, PALVELIN_TALLENNA), TRUE);
          return TRUE;
        case PALVELIN_UUDISTA:
          Tayta_Yhteyslista(dialogi);
          return TRUE;
        case PALVELIN_SULJE:
        case IDOK:
        case IDCANCEL:
          EndDialog(dialogi, LOWORD(wParam));
          return TRUE;
      }
      break;
  }
  return FALSE;
}
