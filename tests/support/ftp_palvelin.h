// A real FTP server for the upload tests: pyftpdlib under Debian's python on
// 127.0.0.1, on a free port, serving a temporary root folder to one user.
#pragma once
#include <string>

#include "support/python_palvelin.h"

class Ftp_Palvelin {
 public:
  // tls: the server offers explicit TLS (AUTH TLS) with a certificate made
  // for 127.0.0.1 at start; plain FTP is still accepted.
  explicit Ftp_Palvelin(bool tls = false);
  Ftp_Palvelin(const Ftp_Palvelin&) = delete;
  Ftp_Palvelin& operator=(const Ftp_Palvelin&) = delete;

  // True once the server accepts connections.
  bool Kaynnissa() const { return portti_ > 0; }
  int Portti() const { return portti_; }
  const char* Kayttaja() const { return "lataaja"; }
  const char* Salasana() const { return "Ftp-testi-47"; }
  // The served root folder, without a final separator. It holds the
  // sub-folders "tulokset", "tulokset/naiset", "tyhja" and "lukuvain"
  // (listing only: a store there fails).
  const std::string& Juuri() const { return juuri_; }
  // The server's certificate (PEM), for the client's CA file; empty without TLS.
  const std::string& Varmenne() const { return varmenne_; }
  // The most sessions the server has had logged in at one time.
  int Suurin_Yhtaaikainen() const;
  // The names of the commands the server has received, each on a line of its
  // own ("AUTH\nUSER\n..."), in order.
  std::string Komennot() const;
  // From now on PROT (encrypted transfers) is refused after a TLS login.
  void Kiella_Salatut_Siirrot();
  // The server's own log (for a failing test's message).
  std::string Loki() const;

 private:
  Python_Palvelin palvelin_;  // stops the server when this goes
  std::string juuri_;
  std::string varmenne_;
  int portti_ = -1;
};
