// A stand-in of the live-timing server on 127.0.0.1: keeps every byte it
// gets and answers "OK" when a piece that waits for a reply has come; can
// drop the connection.
#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class Fis_Sijaispalvelin {
 public:
  Fis_Sijaispalvelin();
  ~Fis_Sijaispalvelin();
  Fis_Sijaispalvelin(const Fis_Sijaispalvelin&) = delete;
  Fis_Sijaispalvelin& operator=(const Fis_Sijaispalvelin&) = delete;
  // 0 when the server could not listen.
  int portti() const { return portti_; }
  // Everything received so far.
  std::string Saatu();
  // The messages received so far, each from its XML declaration on.
  std::vector<std::string> Viestit();
  // Everything received once the program has closed the connection.
  std::string Vastaanotettu();
  // Drops the connection as a server that goes away would.
  void Katkaise();

 private:
  void Palvele();
  int kuuntelija_ = -1;
  std::atomic<int> yhteys_{-1};
  int portti_ = 0;
  std::thread saie_;
  std::mutex lukko_;
  std::string saatu_;
};
