// A file written beside the target and moved over it only when it is wholly
// on disk: a failed save leaves the old file as it was. The temporary file is
// the target's name with ".kesken-" and six letters or digits; it stays locked
// while it is written, so that a cleaner can tell a live one from a leftover.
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

// Creates a temporary file beside `kohde` under the name Turvatallennus gives
// one, locked and with the target's permissions; its name goes to
// `valiaikainen`. The descriptor, or -1 (errno tells why).
int Luo_Valiaikainen_Tiedosto(const std::string& kohde, std::string& valiaikainen);

// Removes the temporary files that saves of `kohde` left beside it when the
// program was killed: the target's own temporary name, a plain file, written
// before this program started and not locked by a save. The number removed.
int Poista_Jaaneet_Valiaikaiset(const char* kohde);
