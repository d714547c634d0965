#include "racedata/turvatallennus.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/system.h"

namespace {
// Reading the umask means setting it for a moment; done once while the
// program starts, before any thread could create a file meanwhile.
const mode_t alkuperainen_umask = [] {
  const mode_t maski = umask(0);
  umask(maski);
  return maski;
}();
}  // namespace

bool Turvatallennus::Luo() {
  valiaikainen_ = kohde_ + ".XXXXXX";
  const int fd = mkostemp(valiaikainen_.data(), O_CLOEXEC);
  if (fd < 0) {
    valiaikainen_.clear();
    return false;
  }
  // The new file gets the old one's permissions, or those of a new file.
  struct stat tila {};
  mode_t oikeudet = 0;
  if (stat(kohde_.c_str(), &tila) == 0) {
    oikeudet = tila.st_mode & 07777;
  } else {
    oikeudet = 0666 & ~alkuperainen_umask;
  }
  fchmod(fd, oikeudet);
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
  bool ok = std::fflush(tiedosto_) == 0 && fsync(fileno(tiedosto_)) == 0;
  ok = std::fclose(tiedosto_) == 0 && ok;
  tiedosto_ = nullptr;
  if (!ok || rename(valiaikainen_.c_str(), kohde_.c_str()) != 0) {
    const int syy = errno;
    unlink(valiaikainen_.c_str());
    valiaikainen_.clear();
    errno = syy;
    return false;
  }
  valiaikainen_.clear();
  // The new name itself must survive a power cut.
  const std::size_t erotin = kohde_.rfind(PATH_SEPARATOR);
  const std::string kansio_nimi = erotin == std::string::npos ? std::string(".") : kohde_.substr(0, erotin + 1);
  const int kansio_fd = open(kansio_nimi.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
