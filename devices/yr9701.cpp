#include "devices/yr9701.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "racedata/aikaviestit.h"
#include "racedata/yhteiset.h"
#include "racedata/loki.h"
#include "racedata/saieilmoitus.h"
#include "racedata/tilarivi.h"
#include "racedata/sallitut.h"
#include "racedata/tietuemuutokset.h"
#include "platform/prompt.h"
#include "platform/system.h"
#include "platform/window.h"
#include "timing/kisakello.h"

namespace {

constexpr int BISA_LUKU = 1348;          // the largest block received at once
constexpr int BISA_OTSAKE = 48;          // a block of this length carries no reads
constexpr int BISA_LUVUT = 50;           // where the tag reads begin
constexpr int BISA_LUKUPITUUS = 13;      // one tag read
constexpr int BISA_LAJI_LUVUT = 1;
constexpr int BISA_KAYNNISSA = 10;

constexpr unsigned char tervehdys[BISA_TERVEHDYS] = {
    'B', 'I', 'S', 'A', '_', 'R', 'F', 'I', 'D', 0x00, 0x00, 0x01, 0x30, 0x00, 0xA0, 0x00, 0x00, 0x01, 0x0F};

struct Bisa_Tunniste {
  std::uint32_t numero;  // 0: a free entry
  std::int32_t aika;     // race clock (ms) of its last read
};

// One table per port: each is touched only by its port's reader thread, so
// two readers never share one.
Bisa_Tunniste bisa_taulut[KELLOLAITTEITA][BISA_TUNNISTEITA];

int Pieni16(const unsigned char* p) { return p[0] | (p[1] << 8); }

std::uint32_t Iso32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

void Postita_Tunniste(Kellolaite& l, std::uint32_t numero, std::int32_t aika) {
  ++l.sanomia;
  if (IsWindow(paaikkuna))
    PostMessage(paaikkuna, WM_TUNNISTE_LUETTU, static_cast<WPARAM>(aika), static_cast<LPARAM>(numero));
}

// Reads the port's tag into the table: true when it is a new passing.
bool Uusi_Ohitus(Bisa_Tunniste (&taulu)[BISA_TUNNISTEITA], std::uint32_t numero, std::int32_t aika,
                 std::int32_t kynnys, bool& ohitettu) {
  int i = 0;
  for (; i < BISA_TUNNISTEITA && taulu[i].numero != 0; ++i) {
    if (taulu[i].numero != numero) continue;
    const bool uusi = taulu[i].aika < kynnys;
    taulu[i].aika = aika;
    return uusi;
  }
  // Entries older than the threshold give way, from where the search
  // stopped downwards; the first free one takes the tag.
  for (int j = i < BISA_TUNNISTEITA ? i : BISA_TUNNISTEITA - 1; j >= 0; --j) {
    if (taulu[j].numero != 0 && taulu[j].aika < kynnys) taulu[j].numero = 0;
    if (taulu[j].numero == 0) {
      taulu[j] = {numero, aika};
      return true;
    }
  }
  ohitettu = true;
  return false;
}

void Nayta_Soketin_Virhe(const char* kutsu) { Nayta_Virhekoodi_Saikeesta(WSAGetLastError(), kutsu); }

// On the port's reader thread: the reader's connection, waited for until the
// port's shutdown event. False, with the port's state set, when none came.
bool Ota_Lukijan_Yhteys(int portti, Kellolaite& l) {
  const SOCKET s = Odota_BISA_Yhteytta(nullptr, l.porttinumero, BISA_ODOTUS_S, l.lopetus);
  if (s == INVALID_SOCKET) {
    const bool lopetettu = l.lopetus && WaitForSingleObject(l.lopetus, 0) == WAIT_OBJECT_0;
    // Not stopped: as an opening that found no reader.
    l.tila = lopetettu ? -77 : -4;
    if (!lopetettu) {
      char teksti[64];
      std::snprintf(teksti, sizeof teksti, "%d. lukija ei ottanut yhteyttä", portti + 1);
      Kirjoita_Lokiin("YR9701", teksti);
    }
    return false;
  }
  // The reader's own address, for the notices of its start and end.
  socklen_t koko = sizeof l.osoite;
  ::getpeername(s, reinterpret_cast<sockaddr*>(&l.osoite), &koko);
  l.soketti = s;
  if (oletuslaite.LiputA & LAITE_A_NAYTAKAIKKI) {
    char osoite[INET_ADDRSTRLEN] = "";
    inet_ntop(AF_INET, &l.osoite.sin_addr, osoite, sizeof osoite);
    char teksti[96];
    std::snprintf(teksti, sizeof teksti, "%d. lukija aloittaa, IP=%s", portti + 1, osoite);
    Kirjoita_Lokiin("Connection OK", teksti);
    Nayta_Ilmoitus_Saikeesta(teksti, "Muutos verkkoyhteyksiin", MB_OK);
  }
  return true;
}

}  // namespace

void Tyhjenna_BISA_Taulu(int portti) {
  if (portti < 0 || portti >= KELLOLAITTEITA) return;
  for (Bisa_Tunniste& t : bisa_taulut[portti]) t = {0, 0};
}

int Kasittele_BISA_Lohko(int portti, const unsigned char* tavut, int n, std::int32_t aika) {
  if (portti < 0 || portti >= KELLOLAITTEITA || !tavut || n < BISA_OTSAKE) return -1;
  // A block cut short or joined to the next one is not read at all.
  const int pituus = Pieni16(tavut + 12);
  if (tavut[0] != 'B' || tavut[1] != 'I' || pituus != n || pituus == BISA_OTSAKE ||
      Pieni16(tavut + 14) != BISA_LAJI_LUVUT)
    return -1;
  Kellolaite& l = kellolaitteet[portti];
  Bisa_Tunniste(&taulu)[BISA_TUNNISTEITA] = bisa_taulut[portti];
  const std::int32_t kynnys = aika - l.Eriajat;
  const int lukuja = (pituus - BISA_OTSAKE) / BISA_LUKUPITUUS;
  int postitettu = 0;
  bool ohitettu = false;
  // A read whose tag number would end past the bytes received is not taken.
  for (int i = 0; i < lukuja && BISA_LUVUT + i * BISA_LUKUPITUUS + 4 <= n; ++i) {
    const std::uint32_t numero = Iso32(tavut + BISA_LUVUT + i * BISA_LUKUPITUUS);
    if (numero == 0 || !Uusi_Ohitus(taulu, numero, aika, kynnys, ohitettu)) continue;
    Postita_Tunniste(l, numero, aika);
    ++postitettu;
  }
  if (ohitettu) {
    char teksti[96];
    std::snprintf(teksti, sizeof teksti, "%d. portin tunnistetaulu täynnä, lukuja ohitettu", portti + 1);
    Kirjoita_Lokiin("YR9701", teksti);
  }
  return postitettu;
}

SOCKET Odota_BISA_Yhteytta(HWND, int porttinumero, int sekunnit, HANDLE lopetus) {
  HANDLE tapahtuma = WSACreateEvent();
  if (!tapahtuma) {
    Nayta_Soketin_Virhe("WSACreateEvent");
    return INVALID_SOCKET;
  }
  const SOCKET kuuntelija = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (kuuntelija == INVALID_SOCKET) {
    Nayta_Soketin_Virhe("socket");
    WSACloseEvent(tapahtuma);
    return INVALID_SOCKET;
  }
  // A port reopened soon after closing is not refused for the old connection's wait.
  const int kylla = 1;
  ::setsockopt(kuuntelija, SOL_SOCKET, SO_REUSEADDR, &kylla, sizeof kylla);
  sockaddr_in osoite{};
  osoite.sin_family = AF_INET;
  osoite.sin_addr.s_addr = htonl(INADDR_ANY);
  osoite.sin_port = htons(static_cast<std::uint16_t>(porttinumero));
  const char* virhe = nullptr;
  if (::bind(kuuntelija, reinterpret_cast<sockaddr*>(&osoite), sizeof osoite) != 0)
    virhe = "bind";
  else if (::listen(kuuntelija, SOMAXCONN) != 0)
    virhe = "listen";
  else if (WSAEventSelect(kuuntelija, tapahtuma, FD_ACCEPT) != 0)
    virhe = "WSAEventSelect";
  if (virhe) {
    Nayta_Soketin_Virhe(virhe);
    closesocket(kuuntelija);
    WSACloseEvent(tapahtuma);
    return INVALID_SOCKET;
  }

  std::vector<std::uint32_t> sallitut;
  const bool lista_voimassa = Jasenna_Sallitut(Lue_Sallitut_Avain("YR9701"), sallitut);

  SOCKET yhteys = INVALID_SOCKET;
  // The stop event first: it wins over a connection waiting at the same time.
  const HANDLE odotettavat[2] = {lopetus ? lopetus : tapahtuma, tapahtuma};
  const DWORD odotettavia = lopetus ? 2 : 1;
  const DWORD liittyja = WAIT_OBJECT_0 + odotettavia - 1;
  for (int askel = 0; askel < sekunnit;) {
    const DWORD odotus = WaitForMultipleObjects(odotettavia, odotettavat, FALSE, 1000);
    if (odotus == WAIT_TIMEOUT) {
      ++askel;
      continue;
    }
    if (odotus != liittyja) break;  // the stop event, or a failed wait
    WSANETWORKEVENTS tapahtumat{};
    if (WSAEnumNetworkEvents(kuuntelija, tapahtuma, &tapahtumat) == SOCKET_ERROR) {
      Nayta_Soketin_Virhe("WSAEnumNetworkEvents");
      break;
    }
    if (!(tapahtumat.lNetworkEvents & FD_ACCEPT)) continue;
    sockaddr_in vastapuoli{};
    socklen_t koko = sizeof vastapuoli;
    const SOCKET s = ::accept4(kuuntelija, reinterpret_cast<sockaddr*>(&vastapuoli), &koko, SOCK_CLOEXEC);
    if (s == INVALID_SOCKET) {
      const int koodi = WSAGetLastError();
      // The peer gave up before we came: wait on.
      if (koodi == WSAEWOULDBLOCK || koodi == EAGAIN || koodi == ECONNABORTED) continue;
      Nayta_Virhekoodi_Saikeesta(koodi, "accept");
      break;
    }
    if (!Sallittu_Listalla(lista_voimassa, sallitut, vastapuoli.sin_addr.s_addr)) {
      char piste[INET_ADDRSTRLEN];
      Pisteosoitteeksi(vastapuoli.sin_addr.s_addr, piste);
      char teksti[64];
      std::snprintf(teksti, sizeof teksti, "Rejected accept %s", piste);
      Kirjoita_Lokiin("YR9701", teksti);
      closesocket(s);
      // A peer knocking over and over does not keep the wait going for ever.
      ++askel;
      continue;
    }
    yhteys = s;
    break;
  }
  closesocket(kuuntelija);
  WSACloseEvent(tapahtuma);
  if (yhteys != INVALID_SOCKET && ::send(yhteys, tervehdys, sizeof tervehdys, MSG_NOSIGNAL) != sizeof tervehdys)
    Kirjoita_Lokiin("YR9701", "tervehdystä ei saatu lähetettyä");
  return yhteys;
}

DWORD Lue_BISA_Lukijaa_saie(void* parametri) {
  int portti = parametri ? *static_cast<int*>(parametri) : 0;
  if (portti < 0 || portti >= KELLOLAITTEITA) portti = 0;
  Kellolaite& l = kellolaitteet[portti];
  l.tila = BISA_KAYNNISSA;
  if (l.soketti == INVALID_SOCKET && !Ota_Lukijan_Yhteys(portti, l)) {
    Paata_Verkkolukija(l);
    return static_cast<DWORD>(-4);
  }
  if (!Kuuntele_Lukijan_Sokettia(l)) {
    // The opener went on while the reader was awaited: what it took is let go here.
    Paata_Verkkolukija(l);
    return static_cast<DWORD>(-3);
  }
  if (l.TimeOut < 1) l.TimeOut = 300;
  if (l.Polling < 1) l.Polling = 1000;
  Talleta_Portin_Asetukset(portti);
  Tyhjenna_BISA_Taulu(portti);

  char saadut[BISA_LUKU];
  Lue_Lukijan_Lohkot(portti, l, saadut, sizeof saadut, [&](const char* tavut, int n) {
    // Under a run ban the block is dropped as every reader drops it: no
    // posting, and the recent tags keep their times.
    if (Ajokielto(l)) return;
    const std::int32_t aika = Lue_Kisakello('@');
    l.sanomaaika = static_cast<std::uint32_t>(aika);
    if (IsWindow(l.ikkuna)) Laheta_Portin_Ikkunaan(portti, n, tavut, 0);
    Kasittele_BISA_Lohko(portti, reinterpret_cast<const unsigned char*>(tavut), n, aika);
  });

  const DWORD virhe = GetLastError();
  Paata_Verkkolukija(l);
  return virhe;
}
