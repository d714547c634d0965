// A start clock on the far side of a pseudo-terminal, or of a TCP connection
// on 127.0.0.1 (a clock reached over IP): a thread that collects what the
// program writes into lines (each ending in the clock's end byte, kept) and
// answers each line with what the test's function gives.
#pragma once
#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/laitesimulaattori.h"

class Lahtokellosimulaattori {
 public:
  // vastaa gets each whole line and returns the bytes to answer ("" none).
  Lahtokellosimulaattori(Pseudopaate& pty, char loppu, std::function<std::string(const std::string&)> vastaa);
  // The connection must have been accepted.
  Lahtokellosimulaattori(Tcp_Laite& laite, char loppu, std::function<std::string(const std::string&)> vastaa);
  ~Lahtokellosimulaattori();
  Lahtokellosimulaattori(const Lahtokellosimulaattori&) = delete;
  Lahtokellosimulaattori& operator=(const Lahtokellosimulaattori&) = delete;
  // The lines received so far.
  std::vector<std::string> Rivit();
  // Waits until n lines have come; the bound only guards against a hang.
  bool Odota_Riveja(std::size_t n, int raja_ms = 20000);

 private:
  void Aja();
  // The bytes that came within a short wait; the answer written.
  std::function<std::string()> lue_;
  std::function<bool(const std::string&)> kirjoita_;
  char loppu_;
  std::function<std::string(const std::string&)> vastaa_;
  std::atomic<bool> lopeta_{false};
  std::mutex lukko_;
  std::vector<std::string> rivit_;
  std::thread saie_;
};
