// Message kinds between timing PCs: the kind is the leading tag.
#pragma once
#include <cstdint>

struct Sanomalaji {
  std::int16_t koodi;
  std::int16_t pituus;
  const char* tagi;
};
// 16 kinds, ended by {-1, 0, ""}.
extern const Sanomalaji sanomalajit[17];

// The code of the first kind whose tag begins the text (case ignored); -1 none.
int Hae_Sanomalaji(const char* teksti);
// Applies one received message (NUL-terminated and writable; cut in place).
int Kasittele_Verkkosanoma(char* teksti, int pituus);

// Until the receiver is built: the texts given to Kasittele_Verkkosanoma, in order.
#include <string>
#include <vector>
extern std::vector<std::string> kasitellyt_verkkosanomat;
