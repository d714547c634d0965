/*
 * Answers a device's lines from a thread, over a pseudo-terminal or a TCP device. Each constructor
 * wraps its device in the pair lue_ and kirjoita_, so Aja is the same for both. The device is held
 * by reference and must outlive the simulator.
 */
#include "support/lahtokellosimulaattori.h"

#include <poll.h>
#include <unistd.h>

#include "support/odotus.h"

Lahtokellosimulaattori::Lahtokellosimulaattori(Pseudopaate& pty, char loppu,
                                               std::function<std::string(const std::string&)> vastaa)
    : lue_([&pty] {
        pollfd p{pty.laite(), POLLIN, 0};
        // The short wait lets Aja look at lopeta_ again even when nothing arrives, so the
        // destructor's join ends.
        if (::poll(&p, 1, 20) <= 0) return std::string();
        char tavut[256];
        const ssize_t n = ::read(pty.laite(), tavut, sizeof tavut);
        return n > 0 ? std::string(tavut, static_cast<std::size_t>(n)) : std::string();
      }),
      kirjoita_([&pty](const std::string& t) { return pty.Kirjoita(t); }),
      loppu_(loppu),
      vastaa_(std::move(vastaa)) {
  saie_ = std::thread([this] { Aja(); });
}

Lahtokellosimulaattori::Lahtokellosimulaattori(Tcp_Laite& laite, char loppu,
                                               std::function<std::string(const std::string&)> vastaa)
    : lue_([&laite] { return laite.Lue(20); }),
      kirjoita_([&laite](const std::string& t) { return laite.Kirjoita(t); }),
      loppu_(loppu),
      vastaa_(std::move(vastaa)) {
  saie_ = std::thread([this] { Aja(); });
}

Lahtokellosimulaattori::~Lahtokellosimulaattori() {
  lopeta_ = true;
  saie_.join();
}

std::vector<std::string> Lahtokellosimulaattori::Rivit() {
  std::lock_guard<std::mutex> l(lukko_);
  return rivit_;
}

bool Lahtokellosimulaattori::Odota_Riveja(std::size_t n, int raja_ms) {
  return Odota_Ehtoa([&] { return Rivit().size() >= n; }, raja_ms);
}

void Lahtokellosimulaattori::Aja() {
  std::string kesken;
  while (!lopeta_) {
    const std::string tavut = lue_();
    for (char c : tavut) {
      kesken += c;
      // kesken lives on between reads, so a line that comes in pieces is still joined. The
      // recorded line includes its end character.
      if (c != loppu_) continue;
      const std::string rivi = kesken;
      kesken.clear();
      // Recorded before the answer goes out, so that a test that sees the
      // answer's effect sees the line too.
      {
        std::lock_guard<std::mutex> l(lukko_);
        rivit_.push_back(rivi);
      }
      // Called on the simulator's thread with the lock released, so vastaa_ may itself call Rivit.
      // An empty answer sends nothing.
      const std::string vastaus = vastaa_(rivi);
      if (!vastaus.empty()) kirjoita_(vastaus);
    }
  }
}
