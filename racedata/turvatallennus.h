// A file written beside the target and moved over it only when it is wholly
// on disk: a failed save leaves the old file as it was.
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

class Turvatallennus {
 public:
  explicit Turvatallennus(const char* kohde) : kohde_(kohde) {}
  ~Turvatallennus() { Hylkaa(); }
  Turvatallennus(const Turvatallennus&) = delete;
  Turvatallennus& operator=(const Turvatallennus&) = delete;

  // Creates the temporary file beside the target; false when it cannot.
  bool Luo();
  // The bytes written of the count (short on a failure).
  std::size_t Kirjoita(const void* tavut, std::size_t maara);
  // Flushes to disk and moves the file into place; false leaves the old file.
  bool Valmis();
  // Drops the temporary file; the target stays as it was.
  void Hylkaa();

 private:
  std::string kohde_;
  std::string valiaikainen_;
  std::vector<char> puskuri_;  // outlives the stream, which is closed before
  std::FILE* tiedosto_ = nullptr;
  bool virhe_ = false;
};
