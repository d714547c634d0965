// A real HTTPS server for the cloud export tests: Debian's python with
// http.server and ssl on 127.0.0.1, on a free port, with a certificate made
// for 127.0.0.1 at start. It records every POST and answers with the status
// the test has set.
#pragma once
#include <string>
#include <vector>

#include "support/python_palvelin.h"

class Https_Palvelin {
 public:
  Https_Palvelin();
  ~Https_Palvelin();
  Https_Palvelin(const Https_Palvelin&) = delete;
  Https_Palvelin& operator=(const Https_Palvelin&) = delete;

  bool Kaynnissa() const { return portti_ > 0; }
  int Portti() const { return portti_; }
  // The server's certificate (PEM), for the client's CA file.
  const std::string& Varmenne() const { return varmenne_; }
  // The status of the answers from now on (200 at start).
  void Aseta_Vastaus(int tila);
  // The server goes away: later connections are refused.
  void Pysayta();

  struct Pyynto {
    int tila = 0;           // the status it was answered with
    std::string polku;
    std::string tyyppi;     // Content-Type
    std::string pituus;     // Content-Length as sent
    std::string runko;
  };
  // Every POST so far, in the order received.
  std::vector<Pyynto> Pyynnot() const;
  // Waits (generous bound) until at least n POSTs have come; false if not.
  bool Odota_Pyyntoja(std::size_t n) const;
  // The server's own log (for a failing test's message).
  std::string Loki() const;

 private:
  Python_Palvelin palvelin_;
  std::string kansio_;
  std::string varmenne_;
  int portti_ = -1;
};

// A form body's values by name, percent-decoded ('+' is a blank).
std::string Lomakkeen_Arvo(const std::string& runko, const std::string& nimi);
