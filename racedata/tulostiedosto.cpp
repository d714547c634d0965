#include "racedata/tulostiedosto.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/system.h"
#include "racedata/merkisto.h"

namespace {

constexpr int NIMEN_KOKO = 260;

// Each writing thread keeps its own last name, so the online-list writer
// never hands the UI thread its file or the other way round.
thread_local char muistettu_nimi[NIMEN_KOKO] = "";

void Muista_Nimi(const char* nimi) {
  std::strncpy(muistettu_nimi, nimi ? nimi : "", NIMEN_KOKO - 1);
  muistettu_nimi[NIMEN_KOKO - 1] = 0;
}

// Writes all n bytes, going on after a partial write; false on failure.
bool Kirjoita_Kaikki(int tiedosto, const char* tavut, std::size_t n) {
  while (n > 0) {
    const ssize_t kirjoitettu = ::write(tiedosto, tavut, n);
    if (kirjoitettu < 0) {
      if (errno == EINTR) continue;
      SetLastError(static_cast<DWORD>(errno));
      return false;
    }
    tavut += kirjoitettu;
    n -= static_cast<std::size_t>(kirjoitettu);
  }
  return true;
}

}  // namespace

int Luo_Tulostiedosto(const char* nimi) {
  Muista_Nimi(nimi);
  if (nimi == nullptr || nimi[0] == 0) {
    SetLastError(ENOENT);
    return EI_TULOSTIEDOSTOA;
  }
  // A longer path would be remembered cut short, naming some other file.
  if (std::strlen(nimi) >= NIMEN_KOKO) {
    SetLastError(ENAMETOOLONG);
    return EI_TULOSTIEDOSTOA;
  }
  const int tiedosto = ::open(nimi, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (tiedosto < 0) {
    SetLastError(static_cast<DWORD>(errno));
    return EI_TULOSTIEDOSTOA;
  }
  static const char merkki[3] = {'\xEF', '\xBB', '\xBF'};
  if (!Kirjoita_Kaikki(tiedosto, merkki, sizeof merkki)) {
    ::close(tiedosto);
    return EI_TULOSTIEDOSTOA;
  }
  return tiedosto;
}

int Kirjoita_Tiedostoon_Utf8(int tiedosto, char* puskuri, int n) {
  if (puskuri == nullptr) return n < 1 ? 1 : 0;
  const int pituus = Muunna_Latin1_Utf8(puskuri, n);
  // Text of n >= 1 bytes never converts to fewer bytes, so 0 here means the
  // conversion had no memory: say so instead of pretending the text was written.
  if (n >= 1 && pituus == 0) {
    SetLastError(ENOMEM);
    return -1;
  }
  if (pituus == 0) return 1;
  if (tiedosto < 0) {
    SetLastError(EBADF);
    return 0;
  }
  return Kirjoita_Kaikki(tiedosto, puskuri, static_cast<std::size_t>(pituus)) ? 1 : 0;
}

int Sulje_Tulostiedosto(int tiedosto, char* nimi) {
  if (tiedosto >= 0) ::close(tiedosto);
  if (nimi != nullptr) {
    std::memcpy(nimi, muistettu_nimi, NIMEN_KOKO);
    muistettu_nimi[0] = 0;
  }
  return EI_TULOSTIEDOSTOA;
}

int Anna_Tulostiedoston_Nimi(char* puskuri) {
  if (puskuri == nullptr) return 0;
  std::memcpy(puskuri, muistettu_nimi, NIMEN_KOKO);
  return static_cast<int>(std::strlen(puskuri));
}

void Kirjoita_Teksti_Utf8(int tiedosto, const std::string& teksti) {
  // The conversion grows the text in place: room for twice its length.
  std::vector<char> puskuri(2 * teksti.size() + 1);
  teksti.copy(puskuri.data(), teksti.size());
  Kirjoita_Tiedostoon_Utf8(tiedosto, puskuri.data(), static_cast<int>(teksti.size()));
}
