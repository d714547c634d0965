/*
 * Runs a Python script as a local server for a test. Tee_Kansio has to succeed first, because the
 * certificate, script, log and port file all live in its folder. Kaynnista starts the script
 * through a small shell wrapper and polls until the port answers, and the destructor stops the
 * child before deleting the folder.
 */
#include "support/python_palvelin.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/lapsiprosessi.h"
#include "support/odotus.h"
#include "support/testikansio.h"

namespace {

// Tests the port with a real connection and closes it at once, so the server sees a connection
// without data before the test's own.
bool Vastaa(int portti) {
  const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return false;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(portti));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(s);
  return ok;
}

}  // namespace

Python_Palvelin::~Python_Palvelin() {
  Pysayta();
  if (!kansio_.empty()) {
    // Taking an error code keeps remove_all from throwing file system errors out of the
    // destructor.
    std::error_code virhe;
    std::filesystem::remove_all(kansio_, virhe);
  }
}

bool Python_Palvelin::Tee_Kansio(const char* etuliite) {
  // mkdtemp replaces the X characters in this string itself, which therefore holds the real folder
  // name afterwards.
  std::string malli = std::string("/tmp/") + etuliite + "_XXXXXX";
  if (mkdtemp(malli.data()) == nullptr) return false;
  kansio_ = malli;
  return true;
}

std::string Python_Palvelin::Tee_Varmenne() {
  const std::string komento = "cd '" + kansio_ +
                              "' && openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1"
                              " -addext subjectAltName=IP:127.0.0.1 -keyout avain.pem -out varmenne.pem"
                              " >openssl.log 2>&1";
  if (std::system(komento.c_str()) != 0) return {};
  return kansio_ + "/varmenne.pem";
}

int Python_Palvelin::Kaynnista(const std::string& skripti, const std::string& argumentti) {
  std::ofstream(kansio_ + "/palvelin.py") << skripti;
  // The script's single argument is passed on; the child runs in the
  // working folder, where the script finds its files.
  std::ofstream(kansio_ + "/aja.sh") << "#!/bin/sh\nexec /usr/bin/python3 palvelin.py \"$1\"\n";
  // The wrapper is started by its path and so needs the execute bit. Its exec keeps the process
  // id, so lapsi_ is python itself and the signal in Pysayta reaches it.
  chmod((kansio_ + "/aja.sh").c_str(), 0700);
  lapsi_ = Kaynnista_Lapsena(kansio_ + "/aja.sh", kansio_, argumentti, kansio_ + "/palvelin.log");
  if (lapsi_ < 0) return -1;
  // Generous bound: python starts slowly on a loaded machine.
  int vastaava = -1;
  Odota_Ehtoa(
      [&] {
        const std::string p = Lue("portti");
        if (!p.empty()) {
          const int portti = std::atoi(p.c_str());
          if (portti > 0 && Vastaa(portti)) {
            vastaava = portti;
            return true;
          }
        }
        // A child that has already exited ends the wait early with -1 as the result. It is reaped
        // here, and clearing lapsi_ keeps Pysayta from signalling an id that may be in use again.
        if (waitpid(lapsi_, nullptr, WNOHANG) != lapsi_) return false;
        lapsi_ = -1;
        return true;
      },
      30000, [] {});
  return vastaava;
}

void Python_Palvelin::Pysayta() {
  if (lapsi_ > 0) {
    kill(lapsi_, SIGTERM);
    int tila = 0;
    waitpid(lapsi_, &tila, 0);
    lapsi_ = -1;
  }
}

std::string Python_Palvelin::Lue(const std::string& nimi) const { return Lue_Tiedosto(kansio_ + "/" + nimi); }
