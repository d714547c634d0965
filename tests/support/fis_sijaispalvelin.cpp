/*
 * Plays a server for one client connection on a thread of its own. The constructor binds a free
 * loopback port and starts Palvele, which accepts once and appends what arrives to saatu_ under
 * lukko_, the lock that Saatu takes to copy it. yhteys_ lets Katkaise end the connection from the
 * test's thread.
 */
#include "support/fis_sijaispalvelin.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace {

constexpr char JULISTUS[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

bool Paattyy(const std::string& t, const char* loppu) {
  const std::size_t n = std::strlen(loppu);
  return t.size() >= n && t.compare(t.size() - n, n, loppu) == 0;
}

}  // namespace

Fis_Sijaispalvelin::Fis_Sijaispalvelin() {
  kuuntelija_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in osoite{};
  osoite.sin_family = AF_INET;
  osoite.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t pituus = sizeof osoite;
  if (kuuntelija_ < 0 || ::bind(kuuntelija_, reinterpret_cast<sockaddr*>(&osoite), sizeof osoite) != 0 ||
      ::listen(kuuntelija_, 1) != 0 || ::getsockname(kuuntelija_, reinterpret_cast<sockaddr*>(&osoite), &pituus) != 0)
    return;
  portti_ = ntohs(osoite.sin_port);
  saie_ = std::thread([this] { Palvele(); });
}

Fis_Sijaispalvelin::~Fis_Sijaispalvelin() {
  // The thread exists only if listening worked. Shutting down the listener wakes a waiting accept
  // and Katkaise wakes a waiting recv; otherwise the join could hang.
  if (saie_.joinable()) {
    ::shutdown(kuuntelija_, SHUT_RDWR);
    Katkaise();
    saie_.join();
  }
  if (kuuntelija_ >= 0) ::close(kuuntelija_);
}

std::string Fis_Sijaispalvelin::Saatu() {
  std::lock_guard<std::mutex> lukko(lukko_);
  return saatu_;
}

std::vector<std::string> Fis_Sijaispalvelin::Viestit() {
  const std::string kaikki = Saatu();
  std::vector<std::string> viestit;
  for (std::size_t p = kaikki.find(JULISTUS); p != std::string::npos;) {
    const std::size_t seuraava = kaikki.find(JULISTUS, p + 1);
    viestit.push_back(kaikki.substr(p, seuraava == std::string::npos ? std::string::npos : seuraava - p));
    p = seuraava;
  }
  return viestit;
}

std::string Fis_Sijaispalvelin::Vastaanotettu() {
  // Waits for Palvele to end, so a client must have connected and closed, or Katkaise been called.
  if (saie_.joinable()) saie_.join();
  return Saatu();
}

void Fis_Sijaispalvelin::Katkaise() {
  const int yhteys = yhteys_.load();
  if (yhteys >= 0) ::shutdown(yhteys, SHUT_RDWR);
}

void Fis_Sijaispalvelin::Palvele() {
  const int yhteys = ::accept(kuuntelija_, nullptr, nullptr);
  if (yhteys < 0) return;
  yhteys_ = yhteys;
  char puskuri[4096];
  for (;;) {
    const ssize_t n = ::recv(yhteys, puskuri, sizeof puskuri, 0);
    if (n <= 0) break;
    std::string kaikki;
    {
      std::lock_guard<std::mutex> lukko(lukko_);
      saatu_.append(puskuri, static_cast<std::size_t>(n));
      kaikki = saatu_;
    }
    // Tested on all the text so far, so an end tag split over two recv calls is still answered.
    // MSG_NOSIGNAL keeps a vanished client from raising SIGPIPE.
    if (Paattyy(kaikki, "</livetiming>") || Paattyy(kaikki, "</startlist>")) ::send(yhteys, "OK", 2, MSG_NOSIGNAL);
  }
  yhteys_ = -1;
  ::close(yhteys);
}
