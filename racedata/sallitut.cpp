/*
 * Reads an allow-list from the settings, turns its text into IPv4 addresses and tests a peer
 * against them. Jasenna_Sallitut parses text such as Lue_Sallitut_Avain returns; its result and
 * the list it fills are what Sallittu_Listalla takes. Host names are resolved during parsing,
 * which can block, and the test compares only the stored addresses.
 */
#include "racedata/sallitut.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include "platform/profile.h"
#include "racedata/yhteiset.h"

namespace {

// The IPv4 addresses of a dotted address or a host name, added to the list.
void Lisaa_Isannan_Osoitteet(const std::string& isanta, std::vector<std::uint32_t>& lista) {
  in_addr a{};
  if (inet_pton(AF_INET, isanta.c_str(), &a) == 1) {
    lista.push_back(a.s_addr);
    return;
  }
  addrinfo vihje{};
  vihje.ai_family = AF_INET;
  // One socket type keeps getaddrinfo from returning the same address once per type.
  vihje.ai_socktype = SOCK_STREAM;
  addrinfo* tulos = nullptr;
  if (getaddrinfo(isanta.c_str(), nullptr, &vihje, &tulos) != 0) return;
  for (addrinfo* p = tulos; p; p = p->ai_next)
    lista.push_back(reinterpret_cast<const sockaddr_in*>(p->ai_addr)->sin_addr.s_addr);
  freeaddrinfo(tulos);
}

}  // namespace

void Pisteosoitteeksi(std::uint32_t osoite, char (&teksti)[INET_ADDRSTRLEN]) {
  in_addr a{};
  a.s_addr = osoite;
  if (!inet_ntop(AF_INET, &a, teksti, sizeof teksti)) teksti[0] = '\0';
}

bool Jasenna_Sallitut(const std::string& teksti, std::vector<std::uint32_t>& osoitteet) {
  std::string isanta;
  bool nimettyja = false;
  for (std::size_t i = 0; i <= teksti.size(); ++i) {
    // The extra round past the end acts as a blank, so the last host is added too.
    const char c = i < teksti.size() ? teksti[i] : ' ';
    if (c == ',' || c == ';' || c == ' ' || c == '\t') {
      if (!isanta.empty()) {
        nimettyja = true;
        Lisaa_Isannan_Osoitteet(isanta, osoitteet);
      }
      isanta.clear();
    } else {
      isanta += c;
    }
  }
  return nimettyja;
}

bool Sallittu_Listalla(bool voimassa, const std::vector<std::uint32_t>& osoitteet, std::uint32_t osoite) {
  if (!voimassa) return true;
  for (std::uint32_t s : osoitteet)
    if (s == osoite) return true;
  return false;
}

std::string Lue_Sallitut_Avain(const char* osio) {
  // Read whole: a list cut in the middle of an address would name another host.
  std::string teksti;
  for (DWORD koko = 512;; koko *= 2) {
    std::vector<char> puskuri(koko);
    const DWORD n = GetPrivateProfileString(osio, "Sallitut", "", puskuri.data(), koko, ini_polku);
    teksti.assign(puskuri.data(), n);
    // A cut value returns koko - 1, so 511 of 512 counts as cut and the read repeats with 1024.
    if (n + 1 < koko) break;
    if (koko >= 65536) {
      // At the 65536 limit the last, perhaps partial, entry is dropped.
      const std::size_t viimeinen = teksti.find_last_of(",; \t");
      teksti.resize(viimeinen == std::string::npos ? 0 : viimeinen);
      break;
    }
  }
  return teksti;
}
