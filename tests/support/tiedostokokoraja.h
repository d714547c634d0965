// A limit on the size of the files this process writes, as a full disk would
// set one: writes past it fail (EFBIG) instead of ending the process.
#pragma once
#include <signal.h>
#include <sys/resource.h>

class Tiedostokokoraja {
 public:
  explicit Tiedostokokoraja(rlim_t raja) {
    getrlimit(RLIMIT_FSIZE, &ennen_);
    aiempi_ = signal(SIGXFSZ, SIG_IGN);
    rlimit uusi = ennen_;
    uusi.rlim_cur = raja;
    setrlimit(RLIMIT_FSIZE, &uusi);
  }
  ~Tiedostokokoraja() {
    setrlimit(RLIMIT_FSIZE, &ennen_);
    signal(SIGXFSZ, aiempi_);
  }
  Tiedostokokoraja(const Tiedostokokoraja&) = delete;
  Tiedostokokoraja& operator=(const Tiedostokokoraja&) = delete;

 private:
  rlimit ennen_{};
  void (*aiempi_)(int) = nullptr;
};
