// A benchmark's own working folder: the program's working folder and its
// settings file point into it while it lives, and it is removed at the end.
#pragma once
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "racedata/yhteiset.h"

class Tyokansio {
 public:
  // Made under /tmp as "vantra-<nimi>-XXXXXX"; a benchmark without one cannot run.
  explicit Tyokansio(const char* nimi) {
    std::string malli = std::string("/tmp/vantra-") + nimi + "-XXXXXX";
    if (mkdtemp(malli.data()) == nullptr) {
      std::perror("mkdtemp");
      std::exit(1);
    }
    polku_ = malli;
    std::snprintf(kansio, sizeof kansio, "%s/", polku_.c_str());
    std::snprintf(ini_polku, sizeof ini_polku, "%s/Vantra.ini", polku_.c_str());
  }
  ~Tyokansio() {
    std::error_code virhe;
    std::filesystem::remove_all(polku_, virhe);
  }
  Tyokansio(const Tyokansio&) = delete;
  Tyokansio& operator=(const Tyokansio&) = delete;

  // The folder, without a final separator.
  const std::string& Polku() const { return polku_; }

 private:
  std::string polku_;
};
