#include "network/osoitteet.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <cstdlib>
#include <cstring>
#include <string>

// Until the connection tables are built: the text only, without the rewrite.
int Selvita_Lahetysosoite(int, std::uint32_t* osoite, char* teksti, int* lisa, std::size_t) {
  if (lisa) *lisa = 0;
  if (osoite) *osoite = 0;
  if (!teksti) return -1;
  int portti = 0;
  const char* alku = teksti;
  if (strncasecmp(alku, "http://", 7) == 0) {
    alku += 7;
    portti = 80;
  } else if (strncasecmp(alku, "https://", 8) == 0) {
    alku += 8;
    portti = 443;
  }
  std::string isanta(alku);
  isanta = isanta.substr(0, isanta.find('/'));
  const std::size_t kaksoispiste = isanta.find(':');
  if (kaksoispiste != std::string::npos) {
    portti = std::atoi(isanta.c_str() + kaksoispiste + 1);
    isanta.resize(kaksoispiste);
  }
  if (isanta.empty()) return -1;
  addrinfo vihje{};
  vihje.ai_family = AF_INET;
  vihje.ai_socktype = SOCK_STREAM;
  addrinfo* tulos = nullptr;
  if (getaddrinfo(isanta.c_str(), nullptr, &vihje, &tulos) != 0 || !tulos) return -1;
  if (osoite) *osoite = reinterpret_cast<const sockaddr_in*>(tulos->ai_addr)->sin_addr.s_addr;
  freeaddrinfo(tulos);
  return portti;
}
