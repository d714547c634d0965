// Two timing PCs on one machine: each is the program in a child process with
// its own working folder, race file and Vantra.ini, listening on a port of
// 127.0.0.1 and linked to the other's port. The test can be a third timing
// PC (a socket to a listener, framed blocks) and a tag reader of either.
#pragma once
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "racedata/kilpailija.h"
#include "platform/testing.h"
#include "racedata/kisatiedosto.h"
#include "support/laitesimulaattori.h"
#include "support/lapsiprosessi.h"
#include "support/odotus.h"
#include "support/testikansio.h"

namespace verkko_e2e {

// The messages of a received-message log, in order: what follows the
// time stamp "yyyy-mm-dd hh:mm:ss,mmm" and its two blanks.
inline std::vector<std::string> Lokin_Sanomat(const std::string& loki) {
  std::vector<std::string> sanomat;
  std::istringstream rivit(loki);
  for (std::string rivi; std::getline(rivit, rivi);) {
    while (!rivi.empty() && (rivi.back() == '\r' || rivi.back() == '\n')) rivi.pop_back();
    const std::size_t alku = rivi.find("  ");
    sanomat.push_back(alku == std::string::npos ? rivi : rivi.substr(alku + 2));
  }
  return sanomat;
}

// One timing PC: the program in its own process, in its own folder, with the
// race file of that folder on its command line.
class Tyoasema {
 public:
  Tyoasema(std::string kansio, std::string nimi) : kansio_(std::move(kansio)), nimi_(std::move(nimi)) {
    std::filesystem::create_directories(kansio_);
  }
  ~Tyoasema() { Tapa(); }
  Tyoasema(const Tyoasema&) = delete;
  Tyoasema& operator=(const Tyoasema&) = delete;

  const std::string& nimi() const { return nimi_; }
  std::string Polku(const std::string& tiedosto) const { return kansio_ + "/" + tiedosto; }
  bool Kaynnissa() const { return lapsi_ > 0; }

  void Kirjoita_Ini(const std::string& sisalto) const {
    std::ofstream f(Polku("Vantra.ini"), std::ios::binary | std::ios::trunc);
    f << sisalto;
  }

  // The [Network] part of Vantra.ini: listening on the own port, one link
  // to the other's port that forwards everything, opened at start-up; no
  // boxes of link changes; each received message logged.
  static std::string Verkkoasetukset(int oma_portti, int toisen_portti) {
    return "[Network]\r\nPortti=" + std::to_string(oma_portti) +
           "\r\nListening=1\r\nActive=1\r\nSeuranta=0\r\nVastaanottoloki=1\r\nSend_IP_1=127.0.0.1:" +
           std::to_string(toisen_portti) + " Open, All\r\n";
  }

  // Starts the program (its output to lapsi.txt of the folder, appended so
  // a restart keeps the first run's lines).
  void Kaynnista() {
    ASSERT_FALSE(Kaynnissa()) << nimi_;
    lapsi_ = Kaynnista_Lapsena(VANTRA_OHJELMA, kansio_, Polku("kisa.dat"), Polku("lapsi.txt"), true);
    ASSERT_GT(lapsi_, 0) << VANTRA_OHJELMA;
  }

  // SIGKILL: nothing of the program's own runs any more. True when it was running and died of it.
  bool Tapa() {
    if (lapsi_ <= 0) return false;
    ::kill(lapsi_, SIGKILL);
    int tila = 0;
    const bool tapettu = ::waitpid(lapsi_, &tila, 0) == lapsi_ && WIFSIGNALED(tila) && WTERMSIG(tila) == SIGKILL;
    lapsi_ = -1;
    return tapettu;
  }

  // SIGSTOP and SIGCONT: a PC that stalls (a busy or swapping machine) and
  // goes on; its peers' bytes wait in the socket buffers meanwhile. True when sent.
  bool Pysayta() const { return lapsi_ > 0 && ::kill(lapsi_, SIGSTOP) == 0; }
  bool Jatka() const { return lapsi_ > 0 && ::kill(lapsi_, SIGCONT) == 0; }

  std::string Tiedosto(const std::string& nimi) const { return Lue_Tiedosto(Polku(nimi)); }
  std::vector<std::string> Saadut() const { return Lokin_Sanomat(Tiedosto("Saaduttapahtumat.log")); }
  // For failure messages: the boxes the operator answered and the end of the program log.
  std::string Kuvaus() const {
    std::string loki = Tiedosto("Vantra.log");
    if (loki.size() > 3000) loki = "...\n" + loki.substr(loki.find('\n', loki.size() - 3000) + 1);
    return "--- " + nimi_ + " lapsi.txt:\n" + Tiedosto("lapsi.txt") + "--- " + nimi_ + " Vantra.log:\n" + loki;
  }

 private:
  std::string kansio_;
  std::string nimi_;
  pid_t lapsi_ = -1;
};

// The third timing PC: a connection to a listener of the PC network, over
// which it sends framed blocks "%04d %05d" + body. What comes back (the
// greeting, keep-alives) is read away by a thread of its own.
//
// It connects from an address of its own, as another PC would: a listener
// takes only a few connections from one address, and the links of A and B
// come from 127.0.0.1.
class Vertaisasema {
 public:
  static constexpr std::uint32_t KOLMANNEN_OSOITE = 0x7F000002;  // 127.0.0.2
  explicit Vertaisasema(std::uint32_t oma_osoite = KOLMANNEN_OSOITE) : oma_osoite_(oma_osoite) {}
  ~Vertaisasema() { Sulje(); }
  Vertaisasema(const Vertaisasema&) = delete;
  Vertaisasema& operator=(const Vertaisasema&) = delete;

  // Connects, trying again until the listener answers (a guard of raja_s).
  bool Yhdista(int portti, int raja_s = 60) {
    Sulje();
    return Odota_Ehtoa(
        [&] {
          const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
          if (s < 0) return false;
          sockaddr_in oma{};
          oma.sin_family = AF_INET;
          oma.sin_addr.s_addr = htonl(oma_osoite_);
          sockaddr_in osoite{};
          osoite.sin_family = AF_INET;
          osoite.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
          osoite.sin_port = htons(static_cast<std::uint16_t>(portti));
          if (::bind(s, reinterpret_cast<sockaddr*>(&oma), sizeof oma) != 0 ||
              ::connect(s, reinterpret_cast<sockaddr*>(&osoite), sizeof osoite) != 0) {
            ::close(s);
            return false;
          }
          // A send that cannot go on for a minute fails instead of hanging the test.
          timeval raja{60, 0};
          ::setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, &raja, sizeof raja);
          soketti_ = s;
          lopeta_ = false;
          lukija_ = std::thread([this] { Lue_Pois(); });
          return true;
        },
        raja_s * 1000);
  }

  // One block with the next sequence number; false when the send failed.
  bool Laheta(const std::string& runko) {
    char otsake[16];
    std::snprintf(otsake, sizeof otsake, "%04d %05d", static_cast<int>(runko.size()), jarjestys_++ % 100000);
    return Kirjoita(otsake + runko);
  }
  // Many blocks in one write (the program reads them one by one).
  bool Laheta_Kaikki(const std::vector<std::string>& rungot) {
    std::string tavut;
    for (const std::string& runko : rungot) {
      char otsake[16];
      std::snprintf(otsake, sizeof otsake, "%04d %05d", static_cast<int>(runko.size()), jarjestys_++ % 100000);
      tavut += otsake + runko;
    }
    return Kirjoita(tavut);
  }

  std::string Saatu() {
    std::lock_guard<std::mutex> lukko(lukko_);
    return saatu_;
  }

  void Sulje() {
    lopeta_ = true;
    if (lukija_.joinable()) lukija_.join();
    if (soketti_ >= 0) ::close(soketti_);
    soketti_ = -1;
  }

 private:
  bool Kirjoita(const std::string& tavut) {
    if (soketti_ < 0) return false;
    std::size_t tehty = 0;
    while (tehty < tavut.size()) {
      const ssize_t n = ::send(soketti_, tavut.data() + tehty, tavut.size() - tehty, MSG_NOSIGNAL);
      if (n < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      tehty += static_cast<std::size_t>(n);
    }
    return true;
  }

  void Lue_Pois() {
    while (!lopeta_) {
      pollfd p{soketti_, POLLIN, 0};
      if (::poll(&p, 1, 100) <= 0) continue;
      char tavut[4096];
      const ssize_t n = ::recv(soketti_, tavut, sizeof tavut, 0);
      if (n <= 0) return;
      std::lock_guard<std::mutex> lukko(lukko_);
      saatu_.append(tavut, static_cast<std::size_t>(n));
    }
  }

  std::uint32_t oma_osoite_;
  int soketti_ = -1;
  int jarjestys_ = 0;
  std::atomic<bool> lopeta_{false};
  std::thread lukija_;
  std::mutex lukko_;
  std::string saatu_;
};

// Sends probes over the peer (another every second, each numbered, as a
// repeated text is dropped as already seen) until the log of the receiving
// PC holds one: the path through the PCs is open. The probes carry a tag no
// kind applies. False when the guard ran out.
inline bool Polku_Auki(Vertaisasema& lahettaja, const Tyoasema& vastaanottaja, const std::string& nimi,
                       int raja_s = 120) {
  const std::string alku = "<testi>" + nimi + " ";
  auto loytyi = [&] {
    for (const std::string& s : vastaanottaja.Saadut())
      if (s.rfind(alku, 0) == 0) return true;
    return false;
  };
  const auto loppu = std::chrono::steady_clock::now() + std::chrono::seconds(raja_s);
  for (int n = 1; std::chrono::steady_clock::now() < loppu; ++n) {
    if (!lahettaja.Laheta(alku + std::to_string(n) + "</testi>")) return false;
    if (Odota_Ehtoa(loytyi, 1000)) return true;
  }
  return false;
}


// The two PCs A and B in folders a/ and b/ of the test's folder, each with
// the same race file and its own port; both killed at the end.
class Kaksi_Tyoasemaa : public Testikansio {
 protected:
  void SetUp() override {
    Testikansio::SetUp();
    a_ = std::make_unique<Tyoasema>(Polku("a"), "A");
    b_ = std::make_unique<Tyoasema>(Polku("b"), "B");
    portti_a_ = Vapaa_Tcp_Portti();
    portti_b_ = Vapaa_Tcp_Portti();
    ASSERT_GT(portti_a_, 0);
    ASSERT_GT(portti_b_, 0);
    ASSERT_NE(portti_a_, portti_b_);
  }

  void TearDown() override {
    if (a_) a_->Tapa();
    if (b_) b_->Tapa();
    a_.reset();
    b_.reset();
    Testikansio::TearDown();
  }

  // The race made by the filler into the race tables, saved as kisa.dat of both folders.
  void Tee_Kisa(const std::function<void()>& tayttaja) {
    ASSERT_EQ(Varaa_Testitaulut(2000, 100), 0);
    tayttaja();
    if (HasFatalFailure()) {
      Vapauta_Testitaulut();
      return;
    }
    const int kilpailijoita = Kilpailijoita_Varattu();
    const int tallennettu = Tallenna_Kisatiedosto(nullptr, a_->Polku("kisa.dat").c_str(), 0);
    Vapauta_Testitaulut();
    ASSERT_EQ(tallennettu, kilpailijoita);
    std::filesystem::copy_file(a_->Polku("kisa.dat"), b_->Polku("kisa.dat"),
                               std::filesystem::copy_options::overwrite_existing);
  }

  // Vantra.ini of both: the common part, the network of each, and each one's own part.
  void Kirjoita_Asetukset(const std::string& yhteinen, const std::string& oma_a = "", const std::string& oma_b = "") {
    a_->Kirjoita_Ini(yhteinen + Tyoasema::Verkkoasetukset(portti_a_, portti_b_) + oma_a);
    b_->Kirjoita_Ini(yhteinen + Tyoasema::Verkkoasetukset(portti_b_, portti_a_) + oma_b);
  }

  std::string Kuvaus() const { return a_->Kuvaus() + b_->Kuvaus(); }

  // A first, B once A listens: B's link to A opens at its start. A's link
  // to B was refused at A's start and is A's to try again.
  void Kaynnista_Molemmat() {
    ASSERT_NO_FATAL_FAILURE(a_->Kaynnista());
    ASSERT_TRUE(Kuuntelee(portti_a_)) << "A listens\n" << Kuvaus();
    ASSERT_NO_FATAL_FAILURE(b_->Kaynnista());
    ASSERT_TRUE(Kuuntelee(portti_b_)) << "B listens\n" << Kuvaus();
  }

  // The probe's connection stays in the listener's table until the listener
  // has seen it close, which a busy machine delays: it comes from an address
  // of its own, so it never takes the place of a link or of the third PC.
  // A program starting on a busy machine may take long: a generous guard.
  static bool Kuuntelee(int portti) {
    Vertaisasema koe(0x7F000003);  // 127.0.0.3
    return koe.Yhdista(portti, 180);
  }

  // Boxes of the test's own reads of the race files (a file caught between
  // its removal and its new copy) are answered, not waited for.
  pftest::ScriptedResponder vastaaja_;
  std::unique_ptr<Tyoasema> a_;
  std::unique_ptr<Tyoasema> b_;
  int portti_a_ = 0;
  int portti_b_ = 0;
};

// The records of a race file as saved; false when it cannot be read (yet).
inline bool Lue_Kisa(const std::string& polku, Luettu_Kisa& kisa) {
  if (!std::filesystem::exists(polku) || Varaa_Testitaulut(2000, 100) != 0) return false;
  const bool luettu = Lue_Kisatiedosto(nullptr, polku.c_str(), kisa) >= 0;
  Vapauta_Testitaulut();
  return luettu;
}

}  // namespace verkko_e2e
