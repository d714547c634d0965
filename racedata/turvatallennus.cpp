#include "racedata/turvatallennus.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <mutex>

#include "platform/system.h"

namespace {
// Reading the umask means setting it for a moment; done once while the
// program starts, before any thread could create a file meanwhile.
const mode_t alkuperainen_umask = [] {
  const mode_t maski = umask(0);
  umask(maski);
  return maski;
}();

// A temporary file written before this moment belongs to an earlier run.
const timespec ohjelman_alku = [] {
  timespec aika{};
  clock_gettime(CLOCK_REALTIME, &aika);
  return aika;
}();

constexpr char KESKEN[] = ".kesken-";
constexpr char SATUNNAISET[] = "XXXXXX";

// Creating a temporary file and locking it is one step for a cleaner of this
// process: a clock set back could otherwise make a new file look old.
std::mutex luonti;

bool Ennen(const timespec& a, const timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// The folder part (with its separator, or "./") and the name of a path.
std::string Kansio_Osa(const std::string& polku) {
  const std::size_t erotin = polku.rfind(PATH_SEPARATOR);
  return erotin == std::string::npos ? std::string(".") + PATH_SEPARATOR : polku.substr(0, erotin + 1);
}
std::string Nimi_Osa(const std::string& polku) {
  const std::size_t erotin = polku.rfind(PATH_SEPARATOR);
  return erotin == std::string::npos ? polku : polku.substr(erotin + 1);
}

bool Kirjain_Tai_Numero(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Exactly the name that Luo gives a temporary file of the target.
bool On_Valiaikainen_Nimi(const char* nimi, const std::string& kohteen_nimi) {
  const std::string alku = kohteen_nimi + KESKEN;
  const std::size_t satunnaisia = sizeof SATUNNAISET - 1;
  if (std::strlen(nimi) != alku.size() + satunnaisia || std::strncmp(nimi, alku.c_str(), alku.size()) != 0)
    return false;
  for (std::size_t i = alku.size(); i < alku.size() + satunnaisia; ++i) {
    if (!Kirjain_Tai_Numero(nimi[i])) return false;
  }
  return true;
}
}  // namespace

int Luo_Valiaikainen_Tiedosto(const std::string& kohde, std::string& valiaikainen) {
  valiaikainen = kohde + KESKEN + SATUNNAISET;
  const std::lock_guard<std::mutex> lukko(luonti);
  const int fd = mkostemp(valiaikainen.data(), O_CLOEXEC);
  if (fd < 0) {
    valiaikainen.clear();
    return -1;
  }
  flock(fd, LOCK_EX | LOCK_NB);  // a new file: no one else holds it
  // The new file gets the old one's permissions, or those of a new file.
  struct stat tila {};
  mode_t oikeudet = 0;
  if (stat(kohde.c_str(), &tila) == 0) {
    oikeudet = tila.st_mode & 07777;
  } else {
    oikeudet = 0666 & ~alkuperainen_umask;
  }
  fchmod(fd, oikeudet);
  return fd;
}

bool Turvatallennus::Luo() {
  const int fd = Luo_Valiaikainen_Tiedosto(kohde_, valiaikainen_);
  if (fd < 0) return false;
  tiedosto_ = fdopen(fd, "wb");
  if (tiedosto_ == nullptr) {
    close(fd);
    unlink(valiaikainen_.c_str());
    valiaikainen_.clear();
    return false;
  }
  puskuri_.resize(1 << 16);
  std::setvbuf(tiedosto_, puskuri_.data(), _IOFBF, puskuri_.size());
  return true;
}

std::size_t Turvatallennus::Kirjoita(const void* tavut, std::size_t maara) {
  if (tiedosto_ == nullptr || virhe_) return 0;
  const std::size_t kirjoitettu = std::fwrite(tavut, 1, maara, tiedosto_);
  if (kirjoitettu != maara) virhe_ = true;
  return kirjoitettu;
}

bool Turvatallennus::Valmis() {
  if (tiedosto_ == nullptr || virhe_) return false;
  // Renamed while still open and locked: until it has its final name a
  // cleaner must not take it for a leftover. The bytes are on disk by then.
  const bool ok = std::fflush(tiedosto_) == 0 && fsync(fileno(tiedosto_)) == 0 &&
                  rename(valiaikainen_.c_str(), kohde_.c_str()) == 0;
  const int syy = errno;
  std::fclose(tiedosto_);
  tiedosto_ = nullptr;
  if (!ok) {
    unlink(valiaikainen_.c_str());
    valiaikainen_.clear();
    errno = syy;
    return false;
  }
  valiaikainen_.clear();
  // The new name itself must survive a power cut.
  const int kansio_fd = open(Kansio_Osa(kohde_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (kansio_fd >= 0) {
    fsync(kansio_fd);
    close(kansio_fd);
  }
  return true;
}

void Turvatallennus::Hylkaa() {
  if (tiedosto_ != nullptr) std::fclose(tiedosto_);
  tiedosto_ = nullptr;
  if (!valiaikainen_.empty()) unlink(valiaikainen_.c_str());
  valiaikainen_.clear();
}

int Poista_Jaaneet_Valiaikaiset(const char* kohde) {
  if (kohde == nullptr || *kohde == '\0') return 0;
  const std::string kansio_nimi = Kansio_Osa(kohde);
  const std::string kohteen_nimi = Nimi_Osa(kohde);
  if (kohteen_nimi.empty()) return 0;
  const std::lock_guard<std::mutex> lukko(luonti);
  DIR* kansio_dir = opendir(kansio_nimi.c_str());
  if (kansio_dir == nullptr) return 0;
  int poistettu = 0;
  while (const dirent* rivi = readdir(kansio_dir)) {
    if (!On_Valiaikainen_Nimi(rivi->d_name, kohteen_nimi)) continue;
    const std::string polku = kansio_nimi + rivi->d_name;
    struct stat tila {};
    if (lstat(polku.c_str(), &tila) != 0 || !S_ISREG(tila.st_mode) || !Ennen(tila.st_mtim, ohjelman_alku)) continue;
    // A save that is still writing holds the lock, in this process or another.
    const int fd = open(polku.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat auki {};
    if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &auki) == 0 && auki.st_dev == tila.st_dev &&
        auki.st_ino == tila.st_ino && unlink(polku.c_str()) == 0)
      ++poistettu;
    close(fd);
  }
  closedir(kansio_dir);
  return poistettu;
}
