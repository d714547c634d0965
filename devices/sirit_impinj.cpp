// Line readers of the Impinj R420, the Sirit INfinity 510 and the
// ChronoTrack LAN reader (UDP). The framers run on the port's reader thread
// and keep the line in the port's own buffer.
#include "devices/sirit_impinj.h"

#include <poll.h>
#include <strings.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "competitors/tunnisteikkuna.h"
#include "devices/aikakanavat.h"
#include "devices/kellolaitteet.h"
#include "devices/laitelokit.h"
#include "devices/lukijat.h"
#include "devices/vastaanotto.h"
#include "racedata/yhteiset.h"
#include "racedata/loki.h"
#include "racedata/tilarivi.h"
#include "racedata/sallitut.h"
#include "racedata/tietuemuutokset.h"
#include "platform/socket.h"
#include "platform/system.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "timing/kisakello.h"
#include "transponders/lukijasanomat.h"

namespace {

constexpr unsigned char STX = 0x02, ETX = 0x03, LF = 0x0A, CR = 0x0D;
// The tag-entry window's command for codes of these readers.
constexpr WPARAM LUKIJAN_TUNNISTEKOMENTO = 8u << 16 | 896u;
constexpr UINT WM_LAITEMONITORI = WM_APP + 133;
constexpr int LUKU = 510;
constexpr int LUKIJA_KAYNNISSA = 10;
constexpr int UDP_TAUKO_PYYNTO = 24;
constexpr int UDP_TAUOLLA = 25;
constexpr std::int32_t VUOROKAUSI_MS = 86'400'000;
// Refused senders remembered so that each is logged once.
constexpr std::size_t HYLATTYJA_MUISTISSA = 64;

const char SIRIT_SAAPUU[] = "event.tag.arrive tag_id=0x";
const char SIRIT_POISTUU[] = "event.tag.depart tag_id=0x";
const char SIRIT_YHTEYS[] = "event.connection id =";

Kellolaite* Portti(int portti) { return portti >= 0 && portti < KELLOLAITTEITA ? &kellolaitteet[portti] : nullptr; }

// The port's buffer as a line: its room for bytes, with the NUL after them.
int Rivin_Raja(const Kellolaite& l) {
  if (!l.puskuri || l.kapasiteetti < 2) return 0;
  return static_cast<int>(std::min<std::uint32_t>(l.kapasiteetti, 65535)) - 1;
}

// The fill of a line that overflowed: its bytes are dropped until it ends,
// so its tail never passes for a line of its own.
int Ohitus(int raja) { return raja + 1; }

// The fill a call starts from.
int Alkutaytto(int taytto, int raja) { return taytto < 0 || taytto > Ohitus(raja) ? 0 : taytto; }

// Stores the byte; a full line is logged once under the tag and dropped up
// to its end.
void Tallenna_Riviin(Kellolaite& l, int raja, int& t, const char* tagi, char c) {
  if (t > raja) return;
  if (t == raja) {
    Kirjoita_Lokiin(tagi, "puskuriylivuoto");
    t = Ohitus(raja);
    return;
  }
  l.puskuri[t++] = c;
}

// The line that the byte ends: its length, or 0 for an empty or dropped one.
// The next line starts.
int Paata_Rivi(int raja, int& t) {
  const int pituus = t > raja ? 0 : t;
  t = 0;
  return pituus;
}

// Each byte to tavulle(port, raja, fill, byte) over the line in the port's
// buffer; the new fill, or taytto as it came when the port has no buffer.
template <typename Tavulle>
int Kehysta_Riveiksi(int portti, const char* tavut, int n, int taytto, Tavulle tavulle) {
  Kellolaite* l = Portti(portti);
  if (!l || !tavut) return taytto;
  const int raja = Rivin_Raja(*l);
  if (raja < 1) return taytto;
  int t = Alkutaytto(taytto, raja);
  for (int i = 0; i < n; ++i) tavulle(*l, raja, t, tavut[i]);
  return t;
}

void Ota_Sanomaaika(Kellolaite& l) { l.sanomaaika = static_cast<std::uint32_t>(Lue_Kisakello('@')); }

// ---- Impinj ----------------------------------------------------------------------------

void Tulkitse_Speedway(int portti, Kellolaite& l, int pituus) {
  char* rivi = l.puskuri;
  rivi[pituus] = 0;
  if (l.LiputC & LAITE_C_KELLOLOKI) Kirjaa_Kellolokiin(portti, pituus);
  char koodi[LUKIJAN_TUNNISTE] = "";
  int i = 4, k = 0;
  while (i < pituus && rivi[i] != ';' && static_cast<unsigned char>(rivi[i]) > ' ') {
    if (k < LUKIJAN_TUNNISTE - 1) koodi[k++] = rivi[i];
    ++i;
  }
  koodi[k] = 0;
  if (koodi[0] && Tunnisteikkunaan(koodi, LUKIJAN_TUNNISTEKOMENTO)) return;
  std::int32_t aika = static_cast<std::int32_t>(l.sanomaaika.load());
  if (!(l.LiputB & LAITE_B_TUNNISTEAIKAPC) && i < pituus && rivi[i] == ';') {
    long long ms = 0;
    for (int j = i + 1, d = 0; j < pituus && d < 12 && rivi[j] >= '0' && rivi[j] <= '9'; ++j, ++d)
      ms = ms * 10 + (rivi[j] - '0');
    // Twelve digits do not fit a time of day: the day's part of it is.
    aika = static_cast<std::int32_t>(ms % VUOROKAUSI_MS);
    l.ViimeksiSaatuAika = aika;
    aika += l.Offset;
  }
  if (koodi[0])
    Vastaanota_Tunniste_Aika(aika, koodi, static_cast<std::uint8_t>(l.Vakioaikakanava),
                             static_cast<std::int16_t>(portti));
  ++l.sanomia;
}

// ---- Sirit -----------------------------------------------------------------------------

bool Alkaa(const char* rivi, int pituus, const char* etuliite, int& loppu) {
  const int n = static_cast<int>(std::strlen(etuliite));
  if (pituus < n || strncasecmp(rivi, etuliite, static_cast<std::size_t>(n)) != 0) return false;
  loppu = n;
  return true;
}

// The time of day after the key ("first=" or "last=") and its 11-character
// date; -1 without the key.
std::int32_t Sirit_Avaimen_Aika(const char* rivi, const char* avain) {
  const char* p = std::strstr(rivi, avain);
  if (!p) return -1;
  p += std::strlen(avain);
  if (std::strlen(p) < 11) return 0;
  return Lue_Aika_Tekstista(p + 11, '@');
}

void Tulkitse_Sirit(int portti, Kellolaite& l, int pituus) {
  char* rivi = l.puskuri;
  rivi[pituus] = 0;
  int alku = 0;
  if (Alkaa(rivi, pituus, SIRIT_YHTEYS, alku)) {
    const int nro = alku + 1 < pituus ? std::atoi(rivi + alku + 1) : 0;
    if (nro != l.ViimeksiSaatuNro) {
      l.ViimeksiSaatuNro = nro;
      // A new connection of the reader opens its monitor.
      if (!IsWindow(l.ikkuna) && paaikkuna) PostMessage(paaikkuna, WM_LAITEMONITORI, 475, portti);
    }
    return;
  }
  if (!Alkaa(rivi, pituus, SIRIT_SAAPUU, alku) && !Alkaa(rivi, pituus, SIRIT_POISTUU, alku)) {
    Kirjoita_Lokiin("SIRIT", rivi);
    return;
  }
  if (l.LiputC & LAITE_C_KELLOLOKI) Kirjaa_Kellolokiin(portti, pituus);
  const bool desimaali = l.Koodaus_BCD == KOODAUS_BCD;
  std::uint64_t arvo = 0;
  for (int i = alku; i < pituus && rivi[i] >= '0'; ++i) {
    const char c = rivi[i];
    if (desimaali) {
      if (c <= '9') arvo = arvo * 10 + static_cast<unsigned>(c - '0');
    } else if (c <= '9') {
      arvo = arvo << 4 | static_cast<unsigned>(c - '0');
    } else if (c >= 'A' && c <= 'F') {
      arvo = arvo << 4 | static_cast<unsigned>(c - 'A' + 10);
    } else if (c >= 'a' && c <= 'f') {
      arvo = arvo << 4 | static_cast<unsigned>(c - 'a' + 10);
    }
  }
  int tavuja = l.Tunnistintavut;
  if (tavuja != 2 && tavuja != 3 && (tavuja < 5 || tavuja > 8)) tavuja = 4;
  if (tavuja < 8) arvo &= (std::uint64_t{1} << (8 * tavuja)) - 1;
  arvo = l.Tunnistinshift >= 16 ? 0 : arvo >> (4 * l.Tunnistinshift);
  char koodi[LUKIJAN_TUNNISTE];
  std::snprintf(koodi, sizeof koodi, "%lld", static_cast<long long>(arvo));
  if (Tunnisteikkunaan(koodi, LUKIJAN_TUNNISTEKOMENTO)) return;

  const std::int32_t sanomaaika = static_cast<std::int32_t>(l.sanomaaika.load());
  std::int32_t aika = sanomaaika;
  if (!(l.LiputA & LAITE_A_LUKUAJANKAYTTO)) {
    aika = 0;
  } else if (!(l.LiputB & LAITE_B_TUNNISTEAIKAPC)) {
    std::int32_t laite = Sirit_Avaimen_Aika(rivi + alku, "first=");
    if (laite < 0) laite = Sirit_Avaimen_Aika(rivi + alku, "last=");
    if (laite < 0) {
      l.ViimeksiSaatuAika = 0;
    } else {
      l.ViimeksiSaatuAika = laite;
      if (laite >= 1) aika = laite + l.Offset;
    }
  }
  if (koodi[0])
    Vastaanota_Tunniste_Aika(aika, koodi, static_cast<std::uint8_t>(l.Vakioaikakanava),
                             static_cast<std::int16_t>(portti));
  ++l.sanomia;
}

// ---- ChronoTrack -----------------------------------------------------------------------

// Field i of the comma-separated line, or null.
const char* Kentta(const char* rivi, int i) {
  for (; i > 0; --i) {
    rivi = std::strchr(rivi, ',');
    if (!rivi) return nullptr;
    ++rivi;
  }
  return rivi;
}

void Tulkitse_ChronoTrack(int portti, Kellolaite& l, int pituus, std::uint32_t lahettaja) {
  char* rivi = l.puskuri;
  rivi[pituus] = 0;
  if (l.LiputC & LAITE_C_KELLOLOKI) Kirjaa_Kellolokiin(portti, pituus);
  if (rivi[0] != 'P') return;
  const char kanava = (l.LiputA & LAITE_A_KAYTAVAKIOAIKAKANAVAA)
                          ? l.Vakioaikakanava
                          : Koodin_Aikakanava(static_cast<int>(ntohl(lahettaja) & 0xFF));
  char koodi[17] = "";
  if (const char* p = Kentta(rivi, 1)) {
    int k = 0;
    while (p[k] && p[k] != ',' && k < 16) {
      koodi[k] = p[k];
      ++k;
    }
    koodi[k] = 0;
  }
  const char* sekunnit = Kentta(rivi, 6);
  const char* piste = sekunnit ? std::strchr(sekunnit, '.') : nullptr;
  if (!piste) return;
  const long long s = std::atoll(sekunnit);
  long long sadasosat = 0;
  for (const char* p = piste + 1, *loppu = piste + 10; p < loppu && *p >= '0' && *p <= '9'; ++p)
    sadasosat = sadasosat * 10 + (*p - '0');
  const std::int32_t aika = static_cast<std::int32_t>(((s % 86400 + 86400) % 86400) * 1000 + sadasosat * 10);
  l.ViimeksiSaatuAika = aika;
  Vastaanota_UDP_Tunniste(koodi, kanava, aika, portti);
}

// The list in force of [ChronoTrack] Sallitut, and the senders already logged.
struct Sallitut_Lahettajat {
  bool voimassa = false;
  std::vector<std::uint32_t> osoitteet;
  std::vector<std::uint32_t> kirjatut;

  bool Sallittu(std::uint32_t osoite) {
    if (Sallittu_Listalla(voimassa, osoitteet, osoite)) return true;
    if (kirjatut.size() < HYLATTYJA_MUISTISSA &&
        std::find(kirjatut.begin(), kirjatut.end(), osoite) == kirjatut.end()) {
      kirjatut.push_back(osoite);
      char piste[INET_ADDRSTRLEN] = "";
      Pisteosoitteeksi(osoite, piste);
      char teksti[64];
      std::snprintf(teksti, sizeof teksti, "Rejected datagram %s", piste);
      Kirjoita_Lokiin("ChronoTrack", teksti);
    }
    return false;
  }
};

// Received datagrams of a read event, until none is pending.
void Lue_Datagrammit(int portti, Kellolaite& l, Sallitut_Lahettajat& sallitut, int& taytto) {
  char saadut[LUKU];
  for (;;) {
    sockaddr_in lahettaja{};
    socklen_t koko = sizeof lahettaja;
    const ssize_t n = ::recvfrom(l.soketti, saadut, sizeof saadut, MSG_DONTWAIT,
                                 reinterpret_cast<sockaddr*>(&lahettaja), &koko);
    if (n < 0) {
      if (errno != EWOULDBLOCK && errno != EAGAIN) Aseta_Laitteen_Merkkivalo(portti, VALO_PUNAINEN);
      return;
    }
    if (!sallitut.Sallittu(lahettaja.sin_addr.s_addr)) continue;
    // Under a run ban (the port's or the defaults') a datagram is read and dropped.
    if (Ajokielto(l)) continue;
    Aseta_Laitteen_Merkkivalo(portti, VALO_VIHREA);
    Ota_Sanomaaika(l);
    if (n == 0) continue;
    if (IsWindow(l.ikkuna)) Laheta_Portin_Ikkunaan(portti, static_cast<int>(n), saadut, 0);
    taytto = Kasittele_ChronoTrack_Datagrammi(portti, saadut, static_cast<int>(n), taytto,
                                              lahettaja.sin_addr.s_addr);
  }
}

}  // namespace

int Kasittele_Speedway_Sanomat(int portti, const char* tavut, int n, int taytto) {
  return Kehysta_Riveiksi(portti, tavut, n, taytto, [portti](Kellolaite& l, int raja, int& t, char c) {
    if (c == CR || c == LF || c == 0) {
      const int pituus = Paata_Rivi(raja, t);
      if (pituus > 0) Tulkitse_Speedway(portti, l, pituus);
      return;
    }
    if (t == 0) Ota_Sanomaaika(l);
    Tallenna_Riviin(l, raja, t, "Speedway", c);
  });
}

int Kasittele_Sirit_Rivit(int portti, const char* tavut, int n, int taytto) {
  return Kehysta_Riveiksi(portti, tavut, n, taytto, [portti](Kellolaite& l, int raja, int& t, char c) {
    if (c >= ' ' && c <= 'z') {
      if (t == 0) Ota_Sanomaaika(l);
      Tallenna_Riviin(l, raja, t, "SIRIT", c);
      return;
    }
    const int pituus = Paata_Rivi(raja, t);
    if (pituus > 0) Tulkitse_Sirit(portti, l, pituus);
  });
}

int Kasittele_ChronoTrack_Datagrammi(int portti, const char* tavut, int n, int taytto, std::uint32_t lahettaja) {
  return Kehysta_Riveiksi(portti, tavut, n, taytto, [=](Kellolaite& l, int raja, int& t, char merkki) {
    const unsigned char c = static_cast<unsigned char>(merkki);
    if (c == STX || c == LF) {
      t = 0;
    } else if (c == ETX) {
      const int pituus = Paata_Rivi(raja, t);
      l.puskuri[pituus] = 0;
      ++l.sanomia;
      // Its result is the intake's, no fill: each line starts afresh.
      Kasittele_ECB_Rivi(l.puskuri, pituus, portti);
      t = 0;
    } else if (c == CR) {
      const int pituus = Paata_Rivi(raja, t);
      if (pituus > 0 && !Ajokielto(l)) Tulkitse_ChronoTrack(portti, l, pituus, lahettaja);
    } else {
      Tallenna_Riviin(l, raja, t, "ChronoTrack", merkki);
    }
  });
}

int Vastaanota_UDP_Tunniste(const char* koodi, char kanava, std::int32_t aika, int portti) {
  const Kellolaite* l = Portti(portti);
  const std::int32_t offset = l ? l->Offset : oletuslaite.Offset;
  return Vastaanota_Tunniste_Aika(aika + offset, koodi, static_cast<std::uint8_t>(kanava),
                                  static_cast<std::int16_t>(portti));
}

// ---- Reader threads ---------------------------------------------------------------------

DWORD Lue_ChronoTrack_UDP_saie(void* parametri) {
  int portti = parametri ? *static_cast<int*>(parametri) : 0;
  if (portti < 0 || portti >= KELLOLAITTEITA) portti = 0;
  Kellolaite& l = kellolaitteet[portti];
  if (!Kuuntele_Lukijan_Sokettia(l)) return static_cast<DWORD>(-3);
  Talleta_Portin_Asetukset(portti);
  Sallitut_Lahettajat sallitut;
  sallitut.voimassa = Jasenna_Sallitut(Lue_Sallitut_Avain("ChronoTrack"), sallitut.osoitteet);
  l.tila = LUKIJA_KAYNNISSA;
  int taytto = 0;
  while (l.tila > 0) {
    WSANETWORKEVENTS tapahtumat{};
    const Lukijan_Herate herate = Odota_Lukijan_Tapahtumaa(portti, l, true, tapahtumat);
    if (herate == Lukijan_Herate::aikakatkaisu) {
      Aseta_Laitteen_Merkkivalo(portti, VALO_KELTAINEN);
      int pyynto = UDP_TAUKO_PYYNTO;
      if (l.tila.compare_exchange_strong(pyynto, UDP_TAUOLLA)) {
        while (l.tila == UDP_TAUOLLA) {
          if (l.lopetus && WaitForSingleObject(l.lopetus, 600) == WAIT_OBJECT_0) {
            Aseta_Laitteen_Merkkivalo(portti, VALO_PUNAINEN);
            l.tila = -77;
          } else if (!l.lopetus) {
            Sleep(600);
          }
        }
      }
      continue;
    }
    if (herate != Lukijan_Herate::tapahtumat) break;
    if (tapahtumat.lNetworkEvents == 0) {
      Kirjoita_Lokiin("WSAEnumNetworkEvents", "sockevent.lNetworkEvents = 0");
      continue;
    }
    if (tapahtumat.lNetworkEvents & FD_READ) Lue_Datagrammit(portti, l, sallitut, taytto);
    if (tapahtumat.lNetworkEvents & FD_CLOSE) l.tila = -std::max(1, tapahtumat.iErrorCode[FD_CLOSE_BIT]);
  }
  const DWORD virhe = GetLastError();
  Paata_Verkkolukija(l);
  return virhe;
}

DWORD Lue_Sirit_saie(void* parametri) {
  int portti = parametri ? *static_cast<int*>(parametri) : 0;
  if (portti < 0 || portti >= KELLOLAITTEITA) portti = 0;
  Kellolaite& l = kellolaitteet[portti];
  if (l.TimeOut < 1) l.TimeOut = 300;
  if (l.Polling < 1) l.Polling = 1000;
  l.tila = LUKIJA_KAYNNISSA;
  l.ViimeksiSaatuNro = 0;
  Talleta_Portin_Asetukset(portti);
  Aseta_Laitteen_Merkkivalo(portti, VALO_VIHREA);
  char saadut[LUKU];
  int taytto = 0;
  // TimeOut counts microseconds here.
  const int odotus_ms = std::max(1, (l.TimeOut + 999) / 1000);
  while (l.tila > 0) {
    if (l.lopetus && WaitForSingleObject(l.lopetus, 0) == WAIT_OBJECT_0) break;
    pollfd odotettava{l.soketti, POLLIN, 0};
    const int valmiina = ::poll(&odotettava, 1, odotus_ms);
    if (valmiina == 0) {
      // Silence: yellow for a second, but data arriving meanwhile is read at once.
      Aseta_Laitteen_Merkkivalo(portti, VALO_KELTAINEN);
      odotettava.revents = 0;
      if (::poll(&odotettava, 1, 1000) == 0) Aseta_Laitteen_Merkkivalo(portti, VALO_VIHREA);
      continue;
    }
    if (valmiina < 0) {
      if (errno == EINTR) continue;
      Aseta_Laitteen_Merkkivalo(portti, VALO_PUNAINEN);
      break;
    }
    Aseta_Laitteen_Merkkivalo(portti, VALO_VIHREA);
    ssize_t n = ::recv(l.soketti, saadut, sizeof saadut, MSG_DONTWAIT);
    if (n < 0) {
      if (errno != EWOULDBLOCK && errno != EAGAIN) {
        Aseta_Laitteen_Merkkivalo(portti, VALO_PUNAINEN);
        l.tila = -77;
        break;
      }
      n = 0;
    } else if (n == 0) {
      // Readable with nothing: the reader closed its end.
      Aseta_Laitteen_Merkkivalo(portti, VALO_PUNAINEN);
    }
    if (n > 0 && Ajokielto(l)) {
      // Under a run ban the bytes are read and dropped, as by every reader.
    } else if (n > 0) {
      if (IsWindow(l.ikkuna)) Laheta_Portin_Ikkunaan(portti, static_cast<int>(n), saadut, 0);
      taytto = Kasittele_Sirit_Rivit(portti, saadut, static_cast<int>(n), taytto);
    } else {
      Lukijan_Tauko(l, l.Polling);
    }
  }
  const DWORD virhe = GetLastError();
  l.tila = -77;
  Paata_Verkkolukija(l);
  return virhe;
}
