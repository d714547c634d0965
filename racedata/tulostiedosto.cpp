#include "racedata/tulostiedosto.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/system.h"
#include "racedata/merkisto.h"
#include "racedata/turvatallennus.h"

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

// A page is written in hundreds of thousands of small pieces: they gather in
// the handle's buffer and reach the file in large writes (at the latest when
// the file is closed). Each handle is written by one thread at a time, so the
// entries need no lock.
constexpr int PUSKUROITAVIA = 1024;
constexpr std::size_t KIRJOITUSKOKO = 256 * 1024;
std::string puskurit[PUSKUROITAVIA];
bool puskuroitu[PUSKUROITAVIA] = {};
// The error of the handle's first write that failed, 0 none: a flush that
// failed has lost its bytes, and the close must say so.
int virheet[PUSKUROITAVIA] = {};
// The temporary file a handle writes, moved over the target at the close;
// empty when the handle writes the target itself. A reader of the page (a web
// server, an upload) never sees it half written, and a failed write leaves
// the old page.
std::string valiaikaiset[PUSKUROITAVIA];
std::string kohteet[PUSKUROITAVIA];
// What the thread's last close found (see Tulostiedoston_Virhe).
thread_local int sulkemisen_virhe = 0;
// The memory of the buffer closed last waits for the thread's next file:
// fresh memory for every page cost more than filling it.
thread_local std::string vapaa_puskuri;

std::string* Puskuri(int tiedosto) {
  return tiedosto >= 0 && tiedosto < PUSKUROITAVIA && puskuroitu[tiedosto] ? &puskurit[tiedosto] : nullptr;
}

// Writes out what the handle's buffer holds; false when the write failed
// (the bytes are dropped all the same, the error kept for the close).
bool Tyhjenna(int tiedosto, std::string& puskuri) {
  const bool kirjoitettu = Kirjoita_Kaikki(tiedosto, puskuri.data(), puskuri.size());
  if (!kirjoitettu && virheet[tiedosto] == 0) virheet[tiedosto] = errno != 0 ? errno : EIO;
  puskuri.clear();
  return kirjoitettu;
}

// Adds bytes already in UTF-8 to the file: into its buffer, or straight to
// the file when it has none. 1 written (or buffered), 0 failed.
int Lisaa(int tiedosto, const char* tavut, std::size_t n) {
  if (tiedosto < 0) {
    SetLastError(EBADF);
    return 0;
  }
  std::string* puskuri = Puskuri(tiedosto);
  if (puskuri == nullptr) return Kirjoita_Kaikki(tiedosto, tavut, n) ? 1 : 0;
  puskuri->append(tavut, n);
  if (puskuri->size() >= KIRJOITUSKOKO && !Tyhjenna(tiedosto, *puskuri)) return 0;
  return 1;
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
  std::string valiaikainen;
  int tiedosto = -1;
  // A device or pipe is written as it is; so is a target in a folder where
  // no temporary file can be made.
  struct stat tila {};
  if (stat(nimi, &tila) != 0 || S_ISREG(tila.st_mode)) {
    tiedosto = Luo_Valiaikainen_Tiedosto(nimi, valiaikainen);
    if (tiedosto >= PUSKUROITAVIA) {
      ::close(tiedosto);
      ::unlink(valiaikainen.c_str());
      tiedosto = -1;
    }
    if (tiedosto < 0) valiaikainen.clear();
  }
  if (tiedosto < 0) tiedosto = ::open(nimi, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (tiedosto < 0) {
    SetLastError(static_cast<DWORD>(errno));
    return EI_TULOSTIEDOSTOA;
  }
  static const char merkki[3] = {'\xEF', '\xBB', '\xBF'};
  if (!Kirjoita_Kaikki(tiedosto, merkki, sizeof merkki)) {
    ::close(tiedosto);
    if (!valiaikainen.empty()) ::unlink(valiaikainen.c_str());
    return EI_TULOSTIEDOSTOA;
  }
  if (tiedosto < PUSKUROITAVIA) {
    puskurit[tiedosto].swap(vapaa_puskuri);
    puskurit[tiedosto].clear();
    puskuroitu[tiedosto] = true;
    virheet[tiedosto] = 0;
    valiaikaiset[tiedosto] = valiaikainen;
    kohteet[tiedosto] = valiaikainen.empty() ? std::string() : std::string(nimi);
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
  return Lisaa(tiedosto, puskuri, static_cast<std::size_t>(pituus));
}

int Kirjoita_Teksti_Tiedostoon(int tiedosto, const char* teksti, std::size_t n) {
  if (teksti == nullptr || n == 0) return 1;
  if (tiedosto < 0) {
    SetLastError(EBADF);
    return 0;
  }
  std::string* puskuri = Puskuri(tiedosto);
  if (puskuri == nullptr) {
    std::string utf8;
    Lisaa_Utf8_Tekstina(utf8, teksti, n);
    return Kirjoita_Kaikki(tiedosto, utf8.data(), utf8.size()) ? 1 : 0;
  }
  Lisaa_Utf8_Tekstina(*puskuri, teksti, n);
  if (puskuri->size() >= KIRJOITUSKOKO && !Tyhjenna(tiedosto, *puskuri)) return 0;
  return 1;
}

int Sulje_Tulostiedosto(int tiedosto, char* nimi) {
  int virhe = tiedosto < 0 ? EBADF : 0;
  if (std::string* puskuri = Puskuri(tiedosto)) {
    if (!puskuri->empty()) Tyhjenna(tiedosto, *puskuri);
    virhe = virheet[tiedosto];
    virheet[tiedosto] = 0;
    if (puskuri->capacity() > vapaa_puskuri.capacity()) puskuri->swap(vapaa_puskuri);
    std::string().swap(*puskuri);
    puskuroitu[tiedosto] = false;
  }
  std::string valiaikainen;
  std::string kohde;
  if (tiedosto >= 0 && tiedosto < PUSKUROITAVIA) {
    valiaikainen.swap(valiaikaiset[tiedosto]);
    kohde.swap(kohteet[tiedosto]);
  }
  if (tiedosto >= 0 && ::close(tiedosto) != 0 && virhe == 0) virhe = errno != 0 ? errno : EIO;
  if (!valiaikainen.empty()) {
    if (virhe == 0 && ::rename(valiaikainen.c_str(), kohde.c_str()) != 0) virhe = errno != 0 ? errno : EIO;
    if (virhe != 0) ::unlink(valiaikainen.c_str());
  }
  sulkemisen_virhe = virhe;
  if (virhe != 0) SetLastError(static_cast<DWORD>(virhe));
  if (nimi != nullptr) {
    std::memcpy(nimi, muistettu_nimi, NIMEN_KOKO);
    muistettu_nimi[0] = 0;
  }
  return EI_TULOSTIEDOSTOA;
}

int Tulostiedoston_Virhe() { return sulkemisen_virhe; }

int Anna_Tulostiedoston_Nimi(char* puskuri) {
  if (puskuri == nullptr) return 0;
  std::memcpy(puskuri, muistettu_nimi, NIMEN_KOKO);
  return static_cast<int>(std::strlen(puskuri));
}

void Kirjoita_Teksti_Utf8(int tiedosto, const std::string& teksti) {
  Kirjoita_Teksti_Tiedostoon(tiedosto, teksti.data(), teksti.size());
}
