#include "devices/porttien_avaus.h"

#include <arpa/inet.h>
#include <netdb.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "devices/alge_atux.h"
#include "devices/cchip_microtime.h"
#include "devices/kellolaitteet.h"
#include "devices/laitemallit.h"
#include "devices/lukijat.h"
#include "devices/mallilukijat.h"
#include "devices/nayttotaulu.h"
#include "devices/sarjakellot.h"
#include "devices/sarjayhteys.h"
#include "devices/sirit_impinj.h"
#include "devices/ubidium.h"
#include "devices/yr9701.h"
#include "racedata/yhteiset.h"
#include "racedata/loki.h"
#include "racedata/saieilmoitus.h"
#include "racedata/tilarivi.h"
#include "network/soketit.h"
#include "network/palvelukyselyt.h"
#include "network/pilvi.h"
#include "racedata/tietuemuutokset.h"
#include "platform/prompt.h"
#include "platform/socket.h"
#include "platform/winhttp.h"
#include "racedata/apu.h"
#include "timing/kisakello.h"
#include "transponders/emitkortit.h"
#include "transponders/lukijasaikeet.h"

namespace {

constexpr std::uint32_t PUSKURI = 4096;
constexpr std::uint32_t ECB_PUSKURI = 8192;  // the Emit ECB reader
constexpr int SIRIT_KOMENTOPORTTI = 50007;

bool Kelpaa(int portti) { return portti >= 0 && portti < KELLOLAITTEITA; }

struct Lukija {
  int malli;  // 0 ends a table: the default reader
  LPTHREAD_START_ROUTINE saie;
  // The shutdown event is made and stopping sets it. Every serial reader has
  // one while the models' own readers are stand-ins running the default one.
  bool lopetustapahtuma;
};

constexpr Lukija sarjalukijat[] = {
    {434, Lue_Regnly_saie, true},
    {435, Lue_Comet_saie, true},
    {437, Lue_Ajanotosta_saie, true},
    {438, Lue_S4_saie, true},
    {440, Lue_S3_saie, true},
    {441, Lue_Emitkortti_saie, true},
    {442, Lue_CChip_saie, true},  // no row in the model table: only a section naming it opens it
    {443, Lue_MicroTime_saie, true},
    {449, Lue_Eltrip_saie, true},
    {450, Lue_Atux_saie, true},
    {470, Lue_YR9700_Sarjaporttia_saie, true},
    {476, Lue_HuTag_saie, true},
    {484, Lue_Dline_saie, true},
    {0, Lue_Sarjaporttia_saie, true},
};

constexpr Lukija tcp_lukijat[] = {
    {452, Lue_TCP_Tunnistinlukijaa_saie, true},
    {469, Lue_TCP_Tunnistinlukijaa_saie, true},
    {478, Lue_TCP_Tunnistinlukijaa_saie, true},
    {461, Lue_Obid_saie, true},
    {462, Lue_ChronoTrack_UDP_saie, true},
    {472, Lue_BISA_Lukijaa_saie, true},
    {475, Lue_Sirit_saie, false},
    {487, Lue_Feig_saie, true},
    {0, Lue_TCP_Porttia_saie, true},
};

template <std::size_t N>
const Lukija& Mallin_Lukija(const Lukija (&taulu)[N], int malli) {
  for (const Lukija& l : taulu)
    if (l.malli == malli) return l;
  return taulu[N - 1];
}

// Each reader gets the address of its port's index from here: it outlives every opener.
constexpr auto Indeksit() {
  struct {
    int arvo[KELLOLAITTEITA];
  } t{};
  for (int i = 0; i < KELLOLAITTEITA; ++i) t.arvo[i] = i;
  return t;
}
auto porttien_indeksit = Indeksit();

// The reader thread the opener started, kept by the user-interface thread
// alone (the readers clear the port's `saie` themselves as they end).
HANDLE lukijan_kahva[KELLOLAITTEITA] = {};
// Set by each reader as it starts: a reader closing its own port does not wait for itself.
std::atomic<DWORD> lukijan_tunnus[KELLOLAITTEITA] = {};
LPTHREAD_START_ROUTINE aloitettava[KELLOLAITTEITA] = {};
LPTHREAD_START_ROUTINE testilukija = nullptr;

DWORD Aja_Lukija(void* parametri) {
  const int portti = *static_cast<const int*>(parametri);
  lukijan_tunnus[portti].store(GetCurrentThreadId());
  return aloitettava[portti](parametri);
}

bool Kaynnista_Lukija(int portti, LPTHREAD_START_ROUTINE saie) {
  Kellolaite& p = kellolaitteet[portti];
  aloitettava[portti] = testilukija ? testilukija : saie;
  lukijan_tunnus[portti].store(0);
  HANDLE kahva = CreateThread(nullptr, 0, Aja_Lukija, &porttien_indeksit.arvo[portti], 0, nullptr);
  if (!kahva) return false;
  lukijan_kahva[portti] = kahva;
  p.saie = kahva;
  return true;
}

bool Omassa_Lukijassa(int portti) { return lukijan_tunnus[portti].load() == GetCurrentThreadId(); }

// Stops the reader the opener started and waits at most raja_ms for it; true
// when none runs any more. Not from the reader itself.
bool Lopeta_Lukija(int portti, DWORD raja_ms) {
  HANDLE kahva = lukijan_kahva[portti];
  if (!kahva) return true;
  Kellolaite& p = kellolaitteet[portti];
  if (WaitForSingleObject(kahva, 0) == WAIT_TIMEOUT) {
    if (p.lopetus) SetEvent(p.lopetus);
    if (p.pysaytys_tapahtumalla != 1 && p.tila > 0) p.tila = 0;
    // The race|result reader waits inside its library until the connection ends.
    if (p.Laitemalli == UBIDIUM_MALLI) Lopeta_Ubidium_Kuuntelu(portti);
    // A serial read would keep the reader for its whole time-out.
    if ((p.yhteysliput & YHTEYS_SARJA) && p.sarjaportti != INVALID_HANDLE_VALUE && p.sarjaportti)
      CancelIoEx(p.sarjaportti, nullptr);
    if (WaitForSingleObject(kahva, raja_ms) != WAIT_OBJECT_0) return false;
  }
  CloseHandle(kahva);
  lukijan_kahva[portti] = nullptr;
  if (p.saie == kahva) p.saie = INVALID_HANDLE_VALUE;
  return true;
}

// A reader of the slot's earlier opening must be gone before its fields are used again.
bool Vapauta_Paikka(int portti) {
  if (Lopeta_Lukija(portti, LUKIJAN_LOPETUKSEN_RAJA_MS)) return true;
  Kirjoita_Lokiin("Avaa_Portti", "edellinen lukija ei päättynyt");
  return false;
}

// Polls the state until it is positive: first odotus_ms, then kertoja times
// vali_ms. The end of the reader ends the wait too: its state is then final.
void Odota_Kaynnistysta(int portti, DWORD odotus_ms, int kertoja, DWORD vali_ms) {
  Kellolaite& p = kellolaitteet[portti];
  HANDLE kahva = lukijan_kahva[portti];
  for (int kerta = 0; kerta <= kertoja; ++kerta) {
    const bool paattyi = WaitForSingleObject(kahva, kerta == 0 ? odotus_ms : vali_ms) != WAIT_TIMEOUT;
    if (p.tila > 0 || paattyi) return;
  }
}

// "Alge, Comet" gives "Comet": 8 characters from 6 after the word; otherwise the first 8.
void Valon_Nimi(const char* nimi, char (&kohde)[9]) {
  const char* alku = nimi;
  if (const char* alge = std::strstr(nimi, "Alge")) alku = alge + std::min<std::size_t>(6, std::strlen(alge));
  std::snprintf(kohde, sizeof kohde, "%.8s", alku);
}

int Ota_Valo(const Kellolaite& p) {
  char nimi[9];
  Valon_Nimi(p.nimi, nimi);
  return Varaa_Merkkivalo(0, VALO_KELTAINEN, nimi);
}

// The light of a display that is written to at once.
void Nayttotaulu_Valmis(int portti) {
  Talleta_Portin_Asetukset(portti);
  Aseta_Laitteen_Merkkivalo(portti, VALO_VIHREA);
  Piirra_Merkkivalot();
}

// Model 462: a datagram socket bound to any local address for the port, broadcasts allowed.
SOCKET Avaa_Udp(Kellolaite& p, int porttinumero) {
  addrinfo vihje{};
  vihje.ai_flags = AI_PASSIVE | AI_ADDRCONFIG;
  vihje.ai_family = AF_INET;
  vihje.ai_socktype = SOCK_DGRAM;
  char portti[12];
  std::snprintf(portti, sizeof portti, "%d", porttinumero);
  addrinfo* osoitteet = nullptr;
  const int virhe = getaddrinfo(nullptr, portti, &vihje, &osoitteet);
  if (virhe != 0) {
    MessageBox(paaikkuna, gai_strerror(virhe), "getaddrinfo", MB_OK | MB_ICONINFORMATION);
    p.tila = -3;
    return INVALID_SOCKET;
  }
  SOCKET s = ::socket(osoitteet->ai_family, osoitteet->ai_socktype | SOCK_CLOEXEC, osoitteet->ai_protocol);
  freeaddrinfo(osoitteet);
  if (s < 0) {
    Nayta_Virhekoodin_Teksti(paaikkuna, WSAGetLastError(), "socket");
    p.tila = -3;
    return INVALID_SOCKET;
  }
  const int kylla = 1;
  ::setsockopt(s, SOL_SOCKET, SO_BROADCAST, &kylla, sizeof kylla);
  p.osoite = sockaddr_in{};
  p.osoite.sin_family = AF_INET;
  p.osoite.sin_addr.s_addr = htonl(INADDR_ANY);
  p.osoite.sin_port = htons(static_cast<std::uint16_t>(porttinumero));
  if (::bind(s, reinterpret_cast<const sockaddr*>(&p.osoite), sizeof p.osoite) != 0) {
    Nayta_Virhekoodin_Teksti(paaikkuna, WSAGetLastError(), "bind");
    p.tila = -3;
    Sulje_Soketti(paaikkuna, s);
    return INVALID_SOCKET;
  }
  return s;
}

// A network or library port before its connection: no handles, state -4.
void Alusta_Verkkoportti(Kellolaite& p, int malli, int porttinumero) {
  p.puskuroitu = 0;
  p.soketti = INVALID_SOCKET;
  p.soketti2 = INVALID_SOCKET;
  p.sarjaportti = INVALID_HANDLE_VALUE;
  if (p.TimeOut < 10) p.TimeOut = 1000;
  p.tila = -4;
  p.porttinumero = porttinumero;
  p.Laitemalli = static_cast<std::int16_t>(malli);
  p.viimeisin_kanava = 0;
  p.viimeisin_aika = 0;
  p.uusin_palveluaika = 0;
  p.yhteysliput &= static_cast<std::uint8_t>(~YHTEYS_SARJA);
}

// What a failed opening of a network port made is undone; the state stays negative.
void Siivoa_Verkkoportti(int portti) {
  Kellolaite& p = kellolaitteet[portti];
  if (!Lopeta_Lukija(portti, LUKIJAN_LOPETUKSEN_RAJA_MS)) {
    Kirjoita_Lokiin("Avaa_TCP_Portti", "lukija ei päättynyt");
    return;
  }
  Vapauta_Muisti(paaikkuna, p.puskuri);
  p.puskuri = nullptr;
  p.puskuroitu = 0;
  p.kapasiteetti = 0;
  p.soketti = Sulje_Soketti(paaikkuna, p.soketti);
  // No reader took the command connection over.
  p.soketti2 = Sulje_Soketti(paaikkuna, p.soketti2);
  p.valo = Vapauta_Merkkivalo(p.valo);
  // A web-service connection that no poller took over; the session stays.
  if (p.http_yhteys) WinHttpCloseHandle(p.http_yhteys);
  p.http_yhteys = nullptr;
  if (p.soketin_tapahtuma) WSACloseEvent(p.soketin_tapahtuma);
  p.soketin_tapahtuma = nullptr;
  if (p.lopetus) CloseHandle(p.lopetus);
  p.lopetus = nullptr;
}

// The polling thread of a web-service model; null for any other model.
LPTHREAD_START_ROUTINE Palvelun_Kysely(int malli) {
  switch (malli) {
    case 459:
      return Lue_ChronoTrack_palvelua_saie;
    case 463:
      return Lue_Emittiming_palvelua_saie;
    case 477:
      return Laheta_Requesteja_Vantralle;
    default:
      return nullptr;
  }
}

// An address that was never resolved or a port out of range cannot be polled;
// 0, or the library's error code. The service itself is not tried here: that
// would hold the user interface on a socket, and a service that does not
// answer is the poller's to report.
DWORD Palvelun_Tavoitettavuus(std::uint32_t osoite, int porttinumero) {
  if (osoite == htonl(INADDR_ANY) || osoite == htonl(INADDR_NONE)) return ERROR_WINHTTP_NAME_NOT_RESOLVED;
  if (porttinumero < 1 || porttinumero > 65535) return ERROR_WINHTTP_INVALID_URL;
  return 0;
}

}  // namespace

void Aseta_Testilukija(LPTHREAD_START_ROUTINE lukija) { testilukija = lukija; }

int Odota_Lukijan_Loppu(int portti, DWORD raja_ms) {
  if (!Kelpaa(portti) || !lukijan_kahva[portti]) return 0;
  if (WaitForSingleObject(lukijan_kahva[portti], raja_ms) != WAIT_OBJECT_0) return -1;
  return Lopeta_Lukija(portti, 0) ? 1 : -1;
}

int Avaa_Sarjaportti(int malli, int portti, int com) {
  if (!Kelpaa(portti) || malli == 459 || malli == 462) return -1;
  if (!Vapauta_Paikka(portti)) return -1;
  Kellolaite& p = kellolaitteet[portti];
  p.tila = 0;
  p.porttinumero = com;
  p.Laitemalli = static_cast<std::int16_t>(malli);
  p.sarjaportti = INVALID_HANDLE_VALUE;
  p.soketti = INVALID_SOCKET;
  p.yhteysliput |= YHTEYS_SARJA;

  HANDLE kahva = Avaa_Sarjayhteys(com, malli);
  if (kahva == INVALID_HANDLE_VALUE) {
    p.tila = -1;
    return -1;
  }
  const std::uint32_t koko = malli == 448 ? ECB_PUSKURI : PUSKURI;
  // One byte more: a reader may put a NUL after a message that fills the buffer.
  char* puskuri = static_cast<char*>(Varaa_Muisti(paaikkuna, koko + 1));
  if (!puskuri) {
    Sulje_Kahva(kahva);
    p.tila = -1;
    return -2;
  }
  Vapauta_Muisti(paaikkuna, p.puskuri);
  p.puskuri = puskuri;
  p.kapasiteetti = koko;
  p.puskuroitu = 0;
  p.sarjaportti = kahva;
  p.nopeus = sarjaparametrit.BaudRate;
  p.databitit = sarjaparametrit.ByteSize;
  p.pariteetti = sarjaparametrit.Parity;
  p.stopbitit = sarjaparametrit.StopBits;
  p.lopetus = nullptr;
  p.pysaytys_tapahtumalla = 0;
  p.viimeisin_kanava = 0;
  p.viimeisin_aika = 0;
  p.uusin_palveluaika = 0;
  p.valo = Ota_Valo(p);

  if (Mallilla_Lukija(malli) || malli == 442) {
    const Lukija& lukija = Mallin_Lukija(sarjalukijat, malli);
    if (lukija.lopetustapahtuma) {
      p.lopetus = CreateEvent(nullptr, TRUE, FALSE, nullptr);
      if (!p.lopetus) {
        Nayta_Jarjestelmavirhe(paaikkuna, "CreateEvent for shutdown failed");
        Sulje_Portti(portti);
        return -2;
      }
      p.pysaytys_tapahtumalla = 1;
    }
    if (malli == 443)
      p.tila = MessageBox(paaikkuna, "Pyydetäänkö vanhat ajat", "MicroTime", MB_YESNO) == IDYES ? 19 : 18;
    if (Kaynnista_Lukija(portti, lukija.saie))
      Odota_Kaynnistysta(portti, 30, 30, 50);
    else
      p.tila = -3;
  } else {
    p.tila = 10;
    if (malli == 430) {
      yhteys_auki = true;
      kuulutuskopio = true;
      Laheta_Aikaleima();
    }
    if (malli == 483 || malli == 484) Nayttotaulu_Valmis(portti);
  }
  if (p.tila < 0) {
    Sulje_Portti(portti);
    MessageBox(paaikkuna, "CreateThread do not started", "Serial port open fails", MB_OK | MB_ICONWARNING);
    return -3;
  }
  return 0;
}

int Avaa_TCP_Portti(int malli, int portti, int porttinumero) {
  if (!Kelpaa(portti)) return -7;
  if (!Vapauta_Paikka(portti)) return -7;
  Kellolaite& p = kellolaitteet[portti];
  // A reader that ended by itself (a YR9701 that never connected, a peer
  // that closed) left its shutdown event to the record.
  if (p.lopetus) CloseHandle(p.lopetus);
  p.lopetus = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  if (!p.lopetus) {
    Nayta_Jarjestelmavirhe(paaikkuna, "CreateEvent for shutdown failed ");
    return -2;
  }
  ResetEvent(p.lopetus);
  p.pysaytys_tapahtumalla = 1;
  p.soketin_tapahtuma = WSACreateEvent();
  if (!p.soketin_tapahtuma) {
    Nayta_Virhekoodin_Teksti(paaikkuna, static_cast<int>(GetLastError()), "WSACreateEvent");
    Siivoa_Verkkoportti(portti);
    return -2;
  }
  char* puskuri = static_cast<char*>(Varaa_Muisti(paaikkuna, PUSKURI + 1));
  if (!puskuri) {
    p.kapasiteetti = 0;
    Siivoa_Verkkoportti(portti);
    return -3;
  }
  Vapauta_Muisti(paaikkuna, p.puskuri);
  p.puskuri = puskuri;
  p.kapasiteetti = PUSKURI;
  Alusta_Verkkoportti(p, malli, porttinumero);

  SOCKET s = INVALID_SOCKET;
  // The YR9701 connects to this PC: its reader thread waits for it, so the
  // user interface is not held for up to half a minute.
  const bool lukija_yhdistaa = malli == 472;
  if (malli == 462) {
    s = Avaa_Udp(p, porttinumero);
  } else if (malli == 475) {
    p.soketti2 = MakeConnection(p.osoite.sin_addr.s_addr, SIRIT_KOMENTOPORTTI);
    if (p.soketti2 != INVALID_SOCKET) s = MakeConnection(p.osoite.sin_addr.s_addr, porttinumero);
  } else if (!lukija_yhdistaa) {
    s = MakeConnection(p.osoite.sin_addr.s_addr, porttinumero);
  }

  if (s != INVALID_SOCKET || lukija_yhdistaa) {
    p.soketti = s;
    p.valo = Ota_Valo(p);
    if (s != INVALID_SOCKET && WSAEventSelect(s, p.soketin_tapahtuma, FD_READ | FD_CLOSE) != 0) {
      Nayta_Virhekoodin_Teksti(paaikkuna, WSAGetLastError(), "WSAEventSelectRead|Close");
      p.tila = -3;
    } else if (Mallilla_Lukija(malli)) {
      const Lukija& lukija = Mallin_Lukija(tcp_lukijat, malli);
      if (!lukija.lopetustapahtuma) p.pysaytys_tapahtumalla = 0;
      if (!Kaynnista_Lukija(portti, lukija.saie)) {
        p.tila = -3;
        MessageBox(paaikkuna, "CreateThread do not started", "Open TCP/IP-port fails", MB_OK | MB_ICONWARNING);
      } else {
        Odota_Kaynnistysta(portti, 300, 30, 500);
      }
    } else {
      p.tila = 0;
      if (malli == 483 || malli == 484) {
        p.tila = 10;
        Nayttotaulu_Valmis(portti);
      }
    }
  }
  if (p.tila >= 0) return 0;
  Siivoa_Verkkoportti(portti);
  return -7;
}

int Avaa_Nettipalveluportti(int malli, int portti, int porttinumero) {
  if (!Kelpaa(portti)) return -1;
  const LPTHREAD_START_ROUTINE kysely = Palvelun_Kysely(malli);
  if (!kysely) {
    // Not a web service: the slot, perhaps open for another device, is left as it is.
    MessageBox(paaikkuna, "CreateThread do not started", "Open TCP/IP-port fails", MB_OK | MB_ICONWARNING);
    return -7;
  }
  if (!Vapauta_Paikka(portti)) return -7;
  Kellolaite& p = kellolaitteet[portti];
  // One session per port for the program's run.
  if (!p.http) {
    p.http = WinHttpOpen("Vantra", WINHTTP_ACCESS_TYPE_NO_PROXY, nullptr, nullptr, 0);
    if (!p.http) {
      InternetErrorOut(paaikkuna, GetLastError(), "winhttp.dll", "WinHttpOpen(), nettiin pääsy ei onnistu",
                       p.asematunnus);
      return -1;
    }
  }
  // The cloud watch polls with the cloud service's host and path.
  if (malli == 477 && !(std::atomic_ref<std::uint32_t>(pilvitila).load() & PILVITILA_ASETUKSET_LUETTU))
    Lue_Pilviasetukset(paaikkuna);

  p.mallirivi = Etsi_Laitemalli(malli);
  Vapauta_Muisti(paaikkuna, p.puskuri);
  p.puskuri = nullptr;
  p.kapasiteetti = 0;
  p.pysaytys_tapahtumalla = 0;
  // A poller stopped by its state left the port without closing it.
  if (p.lopetus) CloseHandle(p.lopetus);
  p.lopetus = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  if (!p.lopetus) {
    Nayta_Jarjestelmavirhe(paaikkuna, "CreateEvent for shutdown failed ");
    return -2;
  }
  ResetEvent(p.lopetus);
  Alusta_Verkkoportti(p, malli, porttinumero);

  char palvelin[INET_ADDRSTRLEN] = "";
  inet_ntop(AF_INET, &p.osoite.sin_addr, palvelin, sizeof palvelin);
  p.valo = Varaa_Merkkivalo(0, VALO_KELTAINEN, p.nimi);
  // A connection of an earlier opening that no poller closed.
  if (p.http_yhteys) WinHttpCloseHandle(p.http_yhteys);
  // The service's own port: the library here has no default port of a scheme.
  p.http_yhteys = WinHttpConnect(p.http, palvelin, static_cast<INTERNET_PORT>(porttinumero), 0);
  const DWORD virhe = p.http_yhteys ? Palvelun_Tavoitettavuus(p.osoite.sin_addr.s_addr, porttinumero) : GetLastError();
  if (virhe != 0) {
    InternetErrorOut(paaikkuna, virhe, "winhttp.dll", "WinHttpConnect()", p.asematunnus);
    // Nothing of this opening is kept: the slot counts as free.
    Siivoa_Verkkoportti(portti);
    return -1;
  }

  if (Kaynnista_Lukija(portti, kysely)) {
    Odota_Kaynnistysta(portti, 300, 30, 500);
  } else {
    p.tila = -3;
    MessageBox(paaikkuna, "CreateThread do not started", "Open TCP/IP-port fails", MB_OK | MB_ICONWARNING);
  }
  if (p.tila >= 0) return 0;
  Siivoa_Verkkoportti(portti);
  return -7;
}

int Avaa_Ubidium_Portti(int malli, int portti, int porttinumero) {
  if (!Kelpaa(portti)) return -1;
  if (!Vapauta_Paikka(portti)) return -1;
  Kellolaite& p = kellolaitteet[portti];
  Alusta_Verkkoportti(p, malli, porttinumero);
  std::snprintf(p.nimi, sizeof p.nimi, "UBI-%d", portti + 1);
  p.kirjastoyhteys = Avaa_Ubidium_Yhteys(portti);
  if (p.kirjastoyhteys < 0) {
    p.tila = -3;
    return -7;
  }
  p.valo = Varaa_Merkkivalo(0, VALO_KELTAINEN, p.nimi);
  if (!Kaynnista_Lukija(portti, Lue_Ubidium_Ohituksia_saie)) {
    p.tila = -3;
    MessageBox(paaikkuna, "CreateThread do not started", "DLL loading fails", MB_OK | MB_ICONWARNING);
  } else {
    Odota_Kaynnistysta(portti, 300, 10, 500);
    // A decoder that answers the request only after the opening gave up would
    // deliver passings on a port reported failed: the reader is ended.
    if (p.tila <= 0 && WaitForSingleObject(lukijan_kahva[portti], 0) == WAIT_TIMEOUT) {
      Lopeta_Lukija(portti, LUKIJAN_LOPETUKSEN_RAJA_MS);
      if (p.tila >= 0) p.tila = -3;
    }
  }
  return p.tila < 0 ? -1 : 0;
}

int Sulje_Portti(int portti) {
  if (!Kelpaa(portti)) return 0;
  // A reader still running would use what is freed here; a reader closing its own port has ended its work.
  if (!Omassa_Lukijassa(portti) && !Lopeta_Lukija(portti, LUKIJAN_LOPETUKSEN_RAJA_MS)) {
    Kirjoita_Lokiin("Sulje_Portti", "lukija ei päättynyt");
    return -1;
  }
  Kellolaite& p = kellolaitteet[portti];
  // A race|result reader that ended by itself left its library connection open.
  if (p.Laitemalli == UBIDIUM_MALLI) Lopeta_Ubidium_Kuuntelu(portti);
  int kuulutusportteja = 0;
  for (int i = 0; i < KELLOLAITTEITA; ++i)
    if (i != portti && kellolaitteet[i].tila >= 0 && kellolaitteet[i].Laitemalli == 430) ++kuulutusportteja;
  if (kuulutusportteja == 0) kuulutuskopio = false;

  Vapauta_Muisti(paaikkuna, p.puskuri);
  p.puskuri = nullptr;
  p.puskuroitu = 0;
  p.kapasiteetti = 0;
  p.valo = Vapauta_Merkkivalo(p.valo);
  // The display board's writer must be off the handle before it closes.
  Sulje_Nayttotaulun_Kirjoitus(portti);
  if (!(p.yhteysliput & YHTEYS_SARJA)) {
    p.soketti = Sulje_Soketti(paaikkuna, p.soketti);
  } else {
    p.sarjaportti = Sulje_Kahva(p.sarjaportti);
    p.porttinumero = 0;
  }
  if (p.soketin_tapahtuma) {
    // Closed already by a reader that ended is no failure.
    if (!WSACloseEvent(p.soketin_tapahtuma) && WSAGetLastError() != EBADF)
      Nayta_Virhekoodi_Saikeesta(WSAGetLastError(), "WSACloseEvent");
    p.soketin_tapahtuma = nullptr;
  }
  if (p.lopetus) {
    CloseHandle(p.lopetus);
    p.lopetus = nullptr;
  }
  p.tila = -1;
  Nayttotaulun_Portti_Suljettu(portti);
  return 0;
}

int Pysayta_Portti(int portti, DWORD raja_ms) {
  if (!Kelpaa(portti)) return 0;
  if (!Lopeta_Lukija(portti, raja_ms)) {
    Kirjoita_Lokiin("Pysayta_Portti", "lukija ei päättynyt");
    return -1;
  }
  return Sulje_Portti(portti);
}
