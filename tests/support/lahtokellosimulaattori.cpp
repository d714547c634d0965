#include "support/lahtokellosimulaattori.h"

#include <poll.h>
#include <unistd.h>

#include "support/odotus.h"

Lahtokellosimulaattori::Lahtokellosimulaattori(Pseudopaate& pty, char loppu,
                                               std::function<std::string(const std::string&)> vastaa)
    : pty_(pty), loppu_(loppu), vastaa_(std::move(vastaa)) {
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
    pollfd p{pty_.laite(), POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    char tavut[256];
    const ssize_t n = ::read(pty_.laite(), tavut, sizeof tavut);
    if (n <= 0) continue;
    for (ssize_t i = 0; i < n; ++i) {
      kesken += tavut[i];
      if (tavut[i] != loppu_) continue;
      const std::string rivi = kesken;
      kesken.clear();
      // Recorded before the answer goes out, so that a test that sees the
      // answer's effect sees the line too.
      {
        std::lock_guard<std::mutex> l(lukko_);
        rivit_.push_back(rivi);
      }
      const std::string vastaus = vastaa_(rivi);
      if (!vastaus.empty()) pty_.Kirjoita(vastaus);
    }
  }
}
