/*
 * Turns the text of an outgoing link's address into an IPv4 address and port, and tells which
 * networks this PC is on. Addresses and masks stay in network byte order, so they can be compared
 * with plain bitwise operations. The network list is read from the system at each call unless a
 * replacement is set; one mutex guards the replacement and its flag. The matching and text
 * functions work only on the list passed to them.
 */
#include "network/osoitteet.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <strings.h>
#include <sys/socket.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "racedata/yhteiset.h"
#include "network/verkko.h"
#include "platform/profile.h"

int Selvita_Lahetysosoite(int indeksi, std::uint32_t* osoite, char* teksti, int* avaa, std::size_t koko) {
  char arvo[128];
  const char* lahde = teksti;
  if (!teksti) {
    if (indeksi < 0 || indeksi >= LAHETYSYHTEYKSIA) return -1;
    char avain[16];
    std::snprintf(avain, sizeof avain, "Send_IP_%d", indeksi + 1);
    GetPrivateProfileString("Network", avain, "", arvo, sizeof arvo, ini_polku);
    lahde = arvo;
  }
  if (std::strlen(lahde) < 4) return -1;
  // The flags are stored before the address is parsed, so they change even when the result is then
  // 0.
  if (!teksti) {
    lahetysyhteydet[indeksi].vain_omat = std::strstr(lahde, "All") ? 0 : 1;
    if (avaa) *avaa = std::strstr(lahde, "Open") ? 0 : -1;
  }

  int portti = 1440;
  std::size_t etuliite = 0;
  if (strncasecmp(lahde, "http://", 7) == 0) {
    etuliite = 7;
    portti = 80;
  } else if (strncasecmp(lahde, "https://", 8) == 0) {
    etuliite = 8;
    portti = 443;
  }
  const char* alku = lahde + etuliite;
  const std::size_t pituus = std::strcspn(alku, ":/");
  std::string isanta(alku, pituus);
  // "10.0.0.12 Open, All" without a port: the host ends at the blank.
  isanta.resize(std::strcspn(isanta.c_str(), " \t"));
  if (alku[pituus] == ':') {
    // Read wide, so a huge number is refused instead of wrapping to a port.
    const long luku = std::strtol(alku + pituus + 1, nullptr, 10);
    // A ':' without digits after it reads as 0 and is refused too; the default port does not come
    // back.
    portti = luku < 1 || luku > 65535 ? 0 : static_cast<int>(luku);
  }
  if (isanta.empty() || portti < 1) return 0;

  // The first character alone decides: a host that starts with a digit is never looked up by name.
  const bool nimi = std::isalpha(static_cast<unsigned char>(isanta[0])) != 0;
  std::uint32_t tulos = 0;
  if (nimi) {
    addrinfo vihje{};
    vihje.ai_family = AF_INET;
    vihje.ai_socktype = SOCK_STREAM;
    addrinfo* loydetyt = nullptr;
    if (getaddrinfo(isanta.c_str(), nullptr, &vihje, &loydetyt) != 0 || !loydetyt) return 0;
    tulos = reinterpret_cast<const sockaddr_in*>(loydetyt->ai_addr)->sin_addr.s_addr;
    freeaddrinfo(loydetyt);
  } else {
    in_addr a{};
    if (inet_pton(AF_INET, isanta.c_str(), &a) != 1) return 0;
    tulos = a.s_addr;
  }
  // Reached only on success, so a failed call leaves the caller's address untouched.
  if (osoite) *osoite = tulos;

  if (teksti && koko > 0) {
    if (!nimi) {
      char uusi[64];
      std::snprintf(uusi, sizeof uusi, "%s:%d", isanta.c_str(), portti);
      std::snprintf(teksti, koko, "%s", uusi);
    } else if (etuliite > 0) {
      // Source and target overlap, hence memmove; the extra byte carries the terminator.
      std::memmove(teksti, teksti + etuliite, std::strlen(teksti + etuliite) + 1);
    }
  }
  return portti;
}

namespace {

std::mutex aliverkot_lukko;
// Kept apart from the list, so that an empty replacement still counts as set.
bool aliverkot_asetettu = false;
std::vector<Aliverkko> asetetut_aliverkot;

}  // namespace

std::vector<Aliverkko> Omat_Aliverkot() {
  {
    std::lock_guard<std::mutex> lukko(aliverkot_lukko);
    if (aliverkot_asetettu) return asetetut_aliverkot;
  }
  std::vector<Aliverkko> tulos;
  ifaddrs* liitannat = nullptr;
  if (getifaddrs(&liitannat) != 0) return tulos;
  for (const ifaddrs* p = liitannat; p; p = p->ifa_next) {
    // An interface can lack an address, so the pointers are tested before the family is read.
    if (!p->ifa_addr || !p->ifa_netmask || p->ifa_addr->sa_family != AF_INET || !(p->ifa_flags & IFF_UP)) continue;
    const std::uint32_t peite = reinterpret_cast<const sockaddr_in*>(p->ifa_netmask)->sin_addr.s_addr;
    const std::uint32_t osoite = reinterpret_cast<const sockaddr_in*>(p->ifa_addr)->sin_addr.s_addr & peite;
    bool jo = false;
    for (const Aliverkko& a : tulos) jo = jo || (a.osoite == osoite && a.peite == peite);
    if (!jo) tulos.push_back({osoite, peite});
  }
  freeifaddrs(liitannat);
  return tulos;
}

void Aseta_Omat_Aliverkot(const std::vector<Aliverkko>* aliverkot) {
  std::lock_guard<std::mutex> lukko(aliverkot_lukko);
  aliverkot_asetettu = aliverkot != nullptr;
  asetetut_aliverkot = aliverkot ? *aliverkot : std::vector<Aliverkko>{};
}

// An empty list matches nothing; a zero mask matches every address.
bool Aliverkossa(const std::vector<Aliverkko>& aliverkot, std::uint32_t osoite) {
  for (const Aliverkko& a : aliverkot)
    if ((osoite & a.peite) == (a.osoite & a.peite)) return true;
  return false;
}

std::string Aliverkot_Tekstina(const std::vector<Aliverkko>& aliverkot) {
  std::string tulos;
  for (const Aliverkko& a : aliverkot) {
    char piste[INET_ADDRSTRLEN];
    Pisteosoitteeksi(a.osoite & a.peite, piste);
    int bitteja = 0;
    for (std::uint32_t m = ntohl(a.peite); m & 0x80000000u; m <<= 1) ++bitteja;
    if (!tulos.empty()) tulos += ", ";
    tulos += piste;
    tulos += '/';
    tulos += std::to_string(bitteja);
  }
  return tulos;
}
