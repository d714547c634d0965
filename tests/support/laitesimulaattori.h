// Timing devices for the tests: a serial device on a pseudo-terminal (the
// program opens its path, the test writes the device's bytes), and TCP and
// UDP peers on 127.0.0.1.
#pragma once
#include <string>

// A pseudo-terminal in raw mode. The program side opens polku(); the test
// writes and reads the device side.
class Pseudopaate {
 public:
  Pseudopaate();
  ~Pseudopaate();
  Pseudopaate(const Pseudopaate&) = delete;
  Pseudopaate& operator=(const Pseudopaate&) = delete;
  bool Auki() const { return laite_ >= 0; }
  const std::string& polku() const { return polku_; }
  // Writes all bytes from the device side; false on an error.
  bool Kirjoita(const std::string& tavut);
  // What the program has written so far, waiting at most odota_ms for the
  // first byte and then while more keeps coming (a guard against a hang,
  // not a timing check).
  std::string Lue(int odota_ms = 2000);
  // The descriptor of the device side.
  int laite() const { return laite_; }
  // The program side's termios, read through a descriptor of our own.
  bool Asetukset(struct termios* t) const;

 private:
  int laite_ = -1;
  int ohjelma_ = -1;  // kept open so the pair lives while the program reopens it
  std::string polku_;
};

// A TCP device: listens on 127.0.0.1 at a free port; Hyvaksy() takes the
// program's connection.
class Tcp_Laite {
 public:
  Tcp_Laite();
  ~Tcp_Laite();
  Tcp_Laite(const Tcp_Laite&) = delete;
  Tcp_Laite& operator=(const Tcp_Laite&) = delete;
  int portti() const { return portti_; }
  // Waits at most odota_ms for the connection; false when none came.
  bool Hyvaksy(int odota_ms = 5000);
  bool Kirjoita(const std::string& tavut);
  std::string Lue(int odota_ms = 2000);
  // Closes the connection (the program sees the peer close).
  void Sulje_Yhteys();

 private:
  int kuuntelija_ = -1;
  int yhteys_ = -1;
  int portti_ = 0;
};

// Sends one datagram to 127.0.0.1:portti; false on an error.
bool Laheta_Udp(int portti, const std::string& tavut);
// A free UDP port on 127.0.0.1 at this moment.
int Vapaa_Udp_Portti();
// A free TCP port on 127.0.0.1 at this moment.
int Vapaa_Tcp_Portti();

// A TCP port on 127.0.0.1 that refuses connections for as long as this
// lives: bound but never listening, so no other process can take it.
class Suljettu_Tcp_Portti {
 public:
  Suljettu_Tcp_Portti();
  ~Suljettu_Tcp_Portti();
  Suljettu_Tcp_Portti(const Suljettu_Tcp_Portti&) = delete;
  Suljettu_Tcp_Portti& operator=(const Suljettu_Tcp_Portti&) = delete;
  int portti() const { return portti_; }

 private:
  int soketti_ = -1;
  int portti_ = 0;
};
