// A line built into the caller's fixed buffer: every append is cut at the
// buffer's end, and the text always ends with a NUL.
#pragma once
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

class Rivipuskuri {
 public:
  Rivipuskuri(char* puskuri, int koko) : p_(puskuri), koko_(koko) { p_[0] = '\0'; }
  void Lisaa(const char* muoto, ...) __attribute__((format(printf, 2, 3))) {
    va_list a;
    va_start(a, muoto);
    const int n = std::vsnprintf(p_ + pituus_, static_cast<std::size_t>(koko_ - pituus_), muoto, a);
    va_end(a);
    if (n > 0) pituus_ = std::min(pituus_ + n, koko_ - 1);
  }
  void Teksti(const char* t, int n) {
    n = std::min(n, koko_ - 1 - pituus_);
    if (n <= 0) return;
    std::memcpy(p_ + pituus_, t, static_cast<std::size_t>(n));
    pituus_ += n;
    p_[pituus_] = '\0';
  }
  int Pituus() const { return pituus_; }

 private:
  char* p_;
  int koko_;
  int pituus_ = 0;
};
