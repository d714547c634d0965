// The race|result Ubidium decoder through its client library: our
// "libTimingClient.dll" next to the test program talks to a decoder
// simulated on 127.0.0.1; the reader turns passings into tag events; the
// monitor UBIDIUM shows them and drives the decoder.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "competitors/tunnisteikkuna.h"
#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "devices/monitorit.h"
#include "devices/porttien_avaus.h"
#include "devices/ubidium.h"
#include "devices/vastaanotto.h"
#include "monitoritesti.h"
#include "frame/kehys.h"
#include "paaikkunan_viestit.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/saieilmoitus.h"
#include "racedata/tilarivi.h"
#include "racedata/yhteiset.h"
#include "support/odotus.h"
#include "support/testikansio.h"
#include "support/testikello.h"
#include "timing/aikalista.h"

namespace {

// Index into kellolaitteet, counted from zero: the monitor of this port shows "UBI-4" in its
// caption.
constexpr int PORTTI = 3;
constexpr UINT WM_LAITEMONITORI = WM_APP + 133;

// Resolved from the running program's own path, so the test finds the library whatever the working
// directory is.
std::string Kirjaston_Polku(const char* nimi) {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / nimi).string();
}

// The decoder on 127.0.0.1: answers the library's requests and sends the
// passings it is given on the connection that asked for them.
class Simuloitu_Ubidium {
 public:
  // Binding with port 0 lets the system choose a free port, which getsockname then reads back. If
  // any step fails, portti_ stays 0, and the fixture's SetUp stops the test on that. The thread
  // starts last, when the listening socket is ready to be polled.
  Simuloitu_Ubidium() {
    kuuntelija_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in s{};
    s.sin_family = AF_INET;
    s.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t pituus = sizeof s;
    if (::bind(kuuntelija_, reinterpret_cast<sockaddr*>(&s), sizeof s) == 0 && ::listen(kuuntelija_, 8) == 0 &&
        ::getsockname(kuuntelija_, reinterpret_cast<sockaddr*>(&s), &pituus) == 0)
      portti_ = ntohs(s.sin_port);
    saie_ = std::thread([this] { Aja(); });
  }
  // The thread polls for at most 20 ms at a time, so it sees loppu_ soon and the join is short.
  // The descriptors are closed after the join because until then the thread may still poll or read
  // them; by the same token no lock is needed here.
  ~Simuloitu_Ubidium() {
    loppu_ = true;
    saie_.join();
    for (auto& [fd, puskuri] : yhteydet_) ::close(fd);
    ::close(kuuntelija_);
  }
  int portti() const { return portti_; }

  // A passing sent before a passing request has been accepted is dropped without a word. A test
  // must therefore wait until Kuuntelee() is true, as Avaa() does, or its passing never reaches
  // the reader.
  void Laheta_Ohitus(const Ubidium_Ohitus& o) {
    std::lock_guard<std::mutex> l(lukko_);
    if (ohitusyhteys_ >= 0) Laheta(ohitusyhteys_, 'P', &o, sizeof o);
  }
  // Bytes as they are, on the passing connection.
  void Laheta_Tavut(const std::string& tavut) {
    std::lock_guard<std::mutex> l(lukko_);
    if (ohitusyhteys_ >= 0) ::send(ohitusyhteys_, tavut.data(), tavut.size(), MSG_NOSIGNAL);
  }
  // The decoder ends the passing stream.
  void Sulje_Ohitusyhteys() {
    std::lock_guard<std::mutex> l(lukko_);
    // Shut down, not closed: the descriptor stays in yhteydet_ until Aja reads the end from it,
    // closes it and forgets it. Closing it here would leave a dead number in the map, which the
    // system could hand out again.
    if (ohitusyhteys_ >= 0) ::shutdown(ohitusyhteys_, SHUT_RDWR);
  }
  void Aseta_Tulos(std::int32_t tulos) { tulos_ = tulos; }
  // While held, the passing request is not answered; its answer goes when let go.
  void Pidata_Pyynto(bool pidata) {
    std::lock_guard<std::mutex> l(lukko_);
    pidata_ = pidata;
    // Letting go with nothing held has nothing to answer. Otherwise the held connection gets the
    // result set at this moment, not the one in force when the request came.
    if (pidata || pidetty_ < 0) return;
    const std::int32_t tulos = tulos_;
    Laheta(pidetty_, 'R', &tulos, sizeof tulos);
    if (tulos != -1 && yhteydet_.count(pidetty_)) ohitusyhteys_ = pidetty_;
    pidetty_ = -1;
  }
  // True from the moment a passing request has been answered with something other than -1 until
  // Aja notices that its connection has closed.
  bool Kuuntelee() {
    std::lock_guard<std::mutex> l(lukko_);
    return ohitusyhteys_ >= 0;
  }
  // A connection closed by the library counts as open until Aja has read its end, so tests wait
  // for this number to change instead of checking it once.
  int Avoimia() {
    std::lock_guard<std::mutex> l(lukko_);
    return static_cast<int>(yhteydet_.size());
  }
  // Requests as "kind:payload summary".
  std::vector<std::string> Pyynnot() {
    std::lock_guard<std::mutex> l(lukko_);
    return pyynnot_;
  }
  Ubidium_Aika Aika() {
    std::lock_guard<std::mutex> l(lukko_);
    return aika_;
  }
  std::vector<Ubidium_Asetus> Asetetut() {
    std::lock_guard<std::mutex> l(lukko_);
    return asetetut_;
  }

 private:
  // A frame is one byte of kind, four bytes of payload length in the machine's byte order, and the
  // payload: an 'R' answer with its 32-bit result is 1 + 4 + 4 = 9 bytes. A send may take just a
  // part, hence the loop. On an error the rest is dropped, and Aja clears the connection away when
  // its read fails.
  static void Laheta(int fd, char laji, const void* tiedot, std::uint32_t n) {
    std::string kehys(1, laji);
    kehys.append(reinterpret_cast<const char*>(&n), 4);
    kehys.append(static_cast<const char*>(tiedot), n);
    std::size_t lahetetty = 0;
    while (lahetetty < kehys.size()) {
      const ssize_t k = ::send(fd, kehys.data() + lahetetty, kehys.size() - lahetetty, MSG_NOSIGNAL);
      if (k <= 0) return;
      lahetetty += static_cast<std::size_t>(k);
    }
  }
  // Under lukko_: the whole frames of the connection answered.
  void Kasittele(int fd, std::string& puskuri) {
    // Five bytes are the kind and the length. A frame not yet whole stays in the buffer for the
    // next read: of a 9-byte 'K' frame with 7 bytes received nothing is removed, and the call
    // after the next bytes handles it. Several frames received together are handled in one call.
    while (puskuri.size() >= 5) {
      std::uint32_t n;
      std::memcpy(&n, puskuri.data() + 1, 4);
      if (puskuri.size() < 5 + n) return;
      const char laji = puskuri[0];
      const std::string tiedot = puskuri.substr(5, n);
      puskuri.erase(0, 5 + n);
      // Taken once per frame, so that the answer sent and the decision to start listening rest on
      // the same value even if the test changes tulos_ meanwhile.
      const std::int32_t tulos = tulos_;
      if (laji == 'G') {
        std::uint32_t viitteet[2];
        std::memcpy(viitteet, tiedot.data(), sizeof viitteet);
        pyynnot_.push_back("G:" + std::to_string(viitteet[0]) + "," + std::to_string(viitteet[1]));
        // A held request is recorded in pyynnot_ but gets no answer, and its connection does not
        // become the passing connection. Pidata_Pyynto(false) does both later.
        if (pidata_) {
          pidetty_ = fd;
          continue;
        }
        Laheta(fd, 'R', &tulos, sizeof tulos);
        // Set after the answer has been sent, under the same lock that Laheta_Ohitus takes, so no
        // passing can go out on the connection before the answer to its request.
        if (tulos != -1) ohitusyhteys_ = fd;
      } else if (laji == 'K') {
        std::int32_t koodi;
        std::memcpy(&koodi, tiedot.data(), sizeof koodi);
        pyynnot_.push_back("K:" + std::to_string(koodi));
        Laheta(fd, 'R', &tulos, sizeof tulos);
      } else if (laji == 'T') {
        std::memcpy(&aika_, tiedot.data(), sizeof aika_);
        pyynnot_.push_back("T");
        // Setting the clock succeeds whatever Aseta_Tulos has set; the result set there applies to
        // the passing and key requests.
        const std::int32_t nolla = 0;
        Laheta(fd, 'R', &nolla, sizeof nolla);
      } else if (laji == 'Q' || laji == 'W') {
        // make_unique zeroes the list, so the places not filled below have an empty key, which is
        // how an unused place is told from a setting.
        auto vastaus = std::make_unique<Ubidium_Asetuslista>();
        if (laji == 'Q') {
          auto avaimet = std::make_unique<Ubidium_Avaimet>();
          std::memcpy(avaimet.get(), tiedot.data(), sizeof *avaimet);
          pyynnot_.push_back(std::string("Q:") + avaimet->avain[0]);
          // The answer is three settings however many keys were asked: a text under the first key
          // asked, a duration, and one of type 9, which the monitor must show as an unknown value
          // type.
          Ubidium_Asetus& a = vastaus->asetus[0];
          std::snprintf(a.avain, sizeof a.avain, "%s", avaimet->avain[0]);
          a.tyyppi = UBIDIUM_ARVO_TEKSTI;
          std::snprintf(a.teksti, sizeof a.teksti, "Beep");
          Ubidium_Asetus& b = vastaus->asetus[1];
          std::snprintf(b.avain, sizeof b.avain, "Detection.Holdoff");
          b.tyyppi = UBIDIUM_ARVO_KESTO;
          b.kesto_s = 2;
          b.kesto_ns = 500;
          Ubidium_Asetus& c = vastaus->asetus[2];
          std::snprintf(c.avain, sizeof c.avain, "Detection.Odd");
          c.tyyppi = 9;
        } else {
          // A write is answered with the list itself, so the monitor shows back what it sent.
          // Places without a key are left out of asetetut_, which holds the latest write alone.
          std::memcpy(vastaus.get(), tiedot.data(), sizeof *vastaus);
          pyynnot_.push_back("W");
          asetetut_.clear();
          for (const Ubidium_Asetus& a : vastaus->asetus)
            if (a.avain[0]) asetetut_.push_back(a);
        }
        Laheta(fd, 'S', vastaus.get(), sizeof *vastaus);
      }
    }
  }
  // The simulator's thread. The descriptors are copied under the lock but polled without it, so a
  // test calling in does not have to wait out the poll. A connection accepted in one round is
  // first read in the next, as it is not yet among the polled ones.
  void Aja() {
    while (!loppu_) {
      std::vector<pollfd> p{{kuuntelija_, POLLIN, 0}};
      {
        std::lock_guard<std::mutex> l(lukko_);
        for (auto& [fd, puskuri] : yhteydet_) p.push_back({fd, POLLIN, 0});
      }
      if (::poll(p.data(), p.size(), 20) <= 0) continue;
      std::lock_guard<std::mutex> l(lukko_);
      if (p[0].revents & POLLIN) {
        const int fd = ::accept4(kuuntelija_, nullptr, nullptr, SOCK_CLOEXEC);
        // Looking up a new key inserts it, with an empty buffer for the bytes to come.
        if (fd >= 0) yhteydet_[fd];
      }
      // Place 0 is the listening socket. The connections polled are still in yhteydet_ here,
      // because entries are erased in this loop alone.
      for (std::size_t i = 1; i < p.size(); ++i) {
        // A hang-up or an error goes to recv as well, which then gives 0 or -1 and leads to the
        // clean-up below.
        if (!p[i].revents) continue;
        char tavut[4096];
        const ssize_t n = ::recv(p[i].fd, tavut, sizeof tavut, 0);
        if (n <= 0) {
          ::close(p[i].fd);
          // The roles are cleared along with the connection. The system may give the same number
          // to the next connection, which would otherwise be taken for the one that asked for
          // passings.
          if (ohitusyhteys_ == p[i].fd) ohitusyhteys_ = -1;
          if (pidetty_ == p[i].fd) pidetty_ = -1;
          yhteydet_.erase(p[i].fd);
          continue;
        }
        std::string& puskuri = yhteydet_[p[i].fd];
        // TCP keeps no frame boundaries: one read may bring half a frame or several, so the bytes
        // gather per connection before they are split.
        puskuri.append(tavut, static_cast<std::size_t>(n));
        Kasittele(p[i].fd, puskuri);
      }
    }
  }

  int kuuntelija_ = -1;
  int portti_ = 0;
  std::atomic<bool> loppu_{false};
  // Atomic because Aseta_Tulos changes it without taking lukko_.
  std::atomic<std::int32_t> tulos_{0};
  // Guards the connections, the two descriptor roles, the hold flag and the recorded requests
  // between the test and the simulator's thread.
  std::mutex lukko_;
  // By descriptor, the bytes received that do not yet make a whole frame.
  std::map<int, std::string> yhteydet_;
  // The connection that receives passings, -1 when there is none.
  int ohitusyhteys_ = -1;
  bool pidata_ = false;
  // The connection whose passing request waits for its answer, -1 when there is none.
  int pidetty_ = -1;
  std::vector<std::string> pyynnot_;
  Ubidium_Aika aika_{};
  std::vector<Ubidium_Asetus> asetetut_;
  std::thread saie_;
};

// Builds a passing whose other fields are zero. Its ID 42 is what the monitor's lines begin with,
// "Passing 42: ". The code is always terminated here, so at most 63 characters fit; a test that
// needs the field full to its end must fill it itself.
Ubidium_Ohitus Ohitus(std::uint32_t laji, const char* koodi, std::int64_t sekunnit, std::int32_t siirto,
                      std::int32_t nanot) {
  Ubidium_Ohitus o{};
  o.laji = laji;
  o.ohitus_id = 42;
  std::snprintf(o.transponderi, sizeof o.transponderi, "%s", koodi);
  o.luettu_s = sekunnit;
  o.luettu_siirto = siirto;
  o.luettu_ns = nanot;
  return o;
}

// The main window's stand-in: the intake's work goes to the real handler.
LRESULT Paaikkuna(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_VASTAANOTTOTYO || viesti == VIESTI_SAIEILMOITUS) {
    Viestikasittelija kasittelija = Paaikkunan_Kasittelija(viesti);
    return kasittelija != nullptr ? kasittelija(ikkuna, viesti, wParam, lParam) : 0;
  }
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// Lets go a test reader that does not end by itself.
HANDLE lukijan_vapautus = nullptr;

// The fixture sets up a port for the decoder, a main window and a test series, but opens nothing:
// a test calls Avaa() or takes the steps itself. The simulated decoder is a member, so it answers
// from before SetUp until after TearDown, and stopping the port never meets a decoder that is
// already gone.
class Ubidium : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // A global that outlives the test: put aside here and restored in TearDown.
    aikaero_ = AIKAERO;
    AIKAERO = 0;
    Kayta_Testikelloa(true);
    // The clock stands at 10:05:03.120, which is 36000000 + 300000 + 3120 = 36303120 ms of the
    // day. Tests of the PC time expect exactly this number.
    Aseta_Testikello(10, 5, 3, 120);
    Nollaa_Kellolaitteet();
    Vapauta_Merkkivalot();
    Vapauta_Aikarivit(false);
    Rekisteroi_Monitoridialogit();
    Rekisteroi_Ubidium_Dialogi();
    paaikkuna = Luo_Testi_Ikkuna("UbidiumPaaikkuna", Paaikkuna);
    ASSERT_TRUE(IsWindow(paaikkuna));
    sarja_ = Tee_Testisarja("U21");
    ASSERT_GT(sarja_, 0);
    ASSERT_GT(decoder_.portti(), 0);
    Aseta_Polku(Kirjaston_Polku("libTimingClient.dll").c_str());
    Kellolaite& p = Laite();
    p.Laitemalli = UBIDIUM_MALLI;
    p.osoite.sin_family = AF_INET;
    p.osoite.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // -1 means that the port has no client in the library. Tests look for the same value after a
    // stop or a failed opening.
    p.kirjastoyhteys = -1;
    p.Polling = 1;
    // A tag's read time is its event's time.
    p.LiputA = LAITE_A_LUKUAJANKAYTTO;
  }
  void TearDown() override {
    if (IsWindow(Laite().ikkuna)) DestroyWindow(Laite().ikkuna);
    if (lukijan_vapautus) SetEvent(lukijan_vapautus);
    Pysayta_Portti(PORTTI);
    pftest::Pump();
    // Released after the port has been stopped, since until then a reader may be waiting inside
    // the library's code.
    Vapauta_Ubidium_Kirjasto();
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    Nollaa_Kellolaitteet();
    Vapauta_Aikarivit(false);
    Vapauta_Merkkivalot();
    Kayta_Testikelloa(false);
    AIKAERO = aikaero_;
    Kisatesti::TearDown();
  }
  static Kellolaite& Laite() { return kellolaitteet[PORTTI]; }
  static void Aseta_Polku(const char* polku) {
    ASSERT_TRUE(WritePrivateProfileString("raceresult", "DLL_PATH", polku, ini_polku));
  }
  // The library loaded and the port opened to the decoder, listening.
  void Avaa() {
    // A failed assertion ends this helper, not the test that called it. The last wait is on the
    // decoder's side, because passings sent before it has accepted the request are dropped. State
    // 15 is a port that listens.
    ASSERT_EQ(Tarkista_Ubidium_Kirjasto(nullptr, 0), 1);
    ASSERT_EQ(Avaa_Ubidium_Portti(UBIDIUM_MALLI, PORTTI, decoder_.portti()), 0);
    ASSERT_TRUE(Odota_Ehtoa([this] { return decoder_.Kuuntelee(); }));
    ASSERT_EQ(Laite().tila.load(), 15);
  }
  HWND Avaa_Monitori() {
    // The same message opens and closes the monitor. Called while the monitor is open, this closes
    // it and gives a null window.
    MsgLaitemonitori(paaikkuna, WM_LAITEMONITORI, UBIDIUM_MALLI, PORTTI);
    return Laite().ikkuna;
  }
  // Adds a competitor with the next free number of the test series, packs the tag into its record
  // and returns its index in kilpailijat, which is what a time row's kilpailija is compared with.
  int Kilpailija_Tagilla(const char* tagi) {
    const int k = Lisaa_Kilpailija(sarja_, ++numeroita_, "Testi", 0);
    EXPECT_GE(k, 0);
    std::string teksti = tagi;
    Pakkaa_Tunnistin(kilpailijat[k]->Tag, teksti.data(), static_cast<int>(teksti.size()));
    return k;
  }
  // Collects the linked list of time rows in list order. The pointers are borrowed from that list
  // and are good until Vapauta_Aikarivit frees the rows.
  static std::vector<const Ruutuaika*> Aikarivit() {
    std::vector<const Ruutuaika*> rivit;
    for (const Ruutuaika* r = aikarivit; r != nullptr; r = r->seuraava) rivit.push_back(r);
    return rivit;
  }

  pftest::ScriptedResponder vastaaja_;
  Simuloitu_Ubidium decoder_;
  std::int32_t aikaero_ = 0;
  int sarja_ = 0;
  int numeroita_ = 0;
};

// ---- Loading the library -------------------------------------------------------------

TEST_F(Ubidium, LyhytPolkuEiOleMaaritelty) {
  // "/tmp/abcd" has nine characters, one too few, and counts as no path at all, just like an empty
  // setting. The longer path is tried, fails to load and gives the other message.
  struct Tapaus {
    const char* polku;
    const char* viesti;
  } const tapaukset[] = {
      {"/tmp/abcd", "Path for libTimingClient.dll not defined!!"},
      {"", "Path for libTimingClient.dll not defined!!"},
      {"/ei/ole/libTimingClient.dll", "libTimingClient.dll CAN NOT be used !!"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.polku);
    // Cleared for each case, so that the count of one below covers this case's box alone.
    vastaaja_.shown.clear();
    Aseta_Polku(t.polku);
    // Without a window the opener reports it: no box.
    EXPECT_EQ(Tarkista_Ubidium_Kirjasto(nullptr, 0), 0);
    EXPECT_TRUE(vastaaja_.shown.empty());
    EXPECT_EQ(Tarkista_Ubidium_Kirjasto(paaikkuna, 0), 0);
    ASSERT_EQ(vastaaja_.shown.size(), 1u);
    EXPECT_EQ(vastaaja_.shown[0].text, t.viesti);
    EXPECT_EQ(vastaaja_.shown[0].caption, "Problem Ubidium DLL Path");
    EXPECT_FALSE(Ubidium_Kirjasto_Ladattu());
  }
  // A path of ten characters is tried: the library is found through a link.
  const std::string linkki = Polku("u.dll");
  std::filesystem::create_symlink(Kirjaston_Polku("libTimingClient.dll"), linkki);
  Aseta_Polku(linkki.c_str());
  EXPECT_EQ(Tarkista_Ubidium_Kirjasto(nullptr, 0), 1);
  EXPECT_TRUE(Ubidium_Kirjasto_Ladattu());
}

TEST_F(Ubidium, LatausKertooListaanJaPuuttuvanFunktionPaikan) {
  HWND monitori = Avaa_Monitori();
  ASSERT_TRUE(IsWindow(monitori));
  Aseta_Polku("/ei/ole/libTimingClient.dll");
  EXPECT_EQ(Tarkista_Ubidium_Kirjasto(monitori, UBIDIUM_LISTA), 0);
  EXPECT_EQ(Rivit(monitori, UBIDIUM_LISTA),
            (std::vector<std::string>{"Loading of libTimingClient.dll takes some times..", "No such file or directory"}));

  // A library lacking every entry point of the decoder: the first looked for is missing.
  const std::string vajaa = Kirjaston_Polku("Vajaa.DLL");
  // A result other than 0 tells the place of the missing function in the order of the search: 1 is
  // the first. 0 means that every function was found.
  EXPECT_EQ(Lataa_Ubidium_Kirjasto(nullptr, 0, vajaa.c_str()), 1);
  EXPECT_FALSE(Ubidium_Kirjasto_Ladattu());
  // With RTLD_NOLOAD dlopen gives a handle only if the library is already in the process, so null
  // proves that the incomplete library was let go. A handle would count as one more reference,
  // hence the dlclose.
  void* vielako = dlopen(vajaa.c_str(), RTLD_NOW | RTLD_NOLOAD);
  EXPECT_EQ(vielako, nullptr);
  if (vielako) dlclose(vielako);

  const std::string oikea = Kirjaston_Polku("libTimingClient.dll");
  EXPECT_EQ(Lataa_Ubidium_Kirjasto(nullptr, 0, oikea.c_str()), 0);
  EXPECT_TRUE(Ubidium_Kirjasto_Ladattu());
  // Loaded once: another path changes nothing.
  EXPECT_EQ(Lataa_Ubidium_Kirjasto(nullptr, 0, vajaa.c_str()), 0);
}

// ---- The time of a read ----------------------------------------------------------------

TEST(UbidiumAika, VuorokaudenaikaKaikistaArvoista) {
  // The day time is seconds plus offset, modulo 86400, in milliseconds, plus the nanoseconds cut
  // to milliseconds. 1780963200 is 20613 whole days, so the first case leaves 123 ms. INT64_MAX
  // leaves 55807 s, and with 3600 s more 59407 s. INT64_MIN leaves 30592 s and INT32_MIN takes
  // away 11648 s, giving 18944 s. Minus one millisecond from midnight wraps round to 86399999, the
  // last of the day.
  struct Tapaus {
    std::int64_t sekunnit;
    std::int32_t siirto;
    std::int32_t nanot;
    std::int32_t aika;
  } const tapaukset[] = {
      {1780963200 + 7200, -7200, 123456789, 123},
      {86400 * 3 + 1, 0, 999999999, 1999},
      {36303, 0, 120000000, 36303120},
      // A broken record must not overflow, and still gives a time of day.
      {INT64_MAX, 3600, 0, 59407000},
      {INT64_MIN, INT32_MIN, 0, 18944000},
      {0, 0, -1000000, 86399999},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.sekunnit);
    EXPECT_EQ(Ubidium_Vuorokaudenaika(t.sekunnit, t.siirto, t.nanot), t.aika);
  }
}

// ---- The reader -------------------------------------------------------------------------

TEST_F(Ubidium, OhitusTunnisteajaksi) {
  const int k = Kilpailija_Tagilla("123");
  // The offset goes into the event's time but not into the device's remembered time: 123 ms read
  // gives a row at 1123 and ViimeksiSaatuAika 123.
  Laite().Offset = 1000;
  Laite().LiputC = LAITE_C_KELLOLOKI;
  Avaa();
  EXPECT_EQ(decoder_.Pyynnot(), (std::vector<std::string>{"G:1,1"}));
  // Not a transponder passing: counted and logged, not timed.
  decoder_.Laheta_Ohitus(Ohitus(2, "123", 0, 0, 0));
  // Seconds plus offset are whole days: the time of day is the milliseconds.
  decoder_.Laheta_Ohitus(Ohitus(1, "123", 1780963200 + 7200, -7200, 123456789));
  ASSERT_TRUE(Odota_Ehtoa([] { return Aikarivit().size() == 1; }));
  // The records are handled in order: the first had its turn and gave no row.
  EXPECT_EQ(Aikarivit().size(), 1u);
  // The counter takes in the record that was not timed, so it proves that both arrived.
  EXPECT_EQ(Laite().sanomia.load(), 2u);
  const Ruutuaika* r = Aikarivit()[0];
  EXPECT_STREQ(r->koodi, "123");
  EXPECT_EQ(r->kilpailija, k);
  EXPECT_EQ(r->kanava, 'U');
  EXPECT_EQ(r->aika, 1123);
  EXPECT_EQ(Laite().ViimeksiSaatuAika, 123);
  EXPECT_EQ(Laite().ViimeksiSaatuNro, 0);
  // Both whole records in the byte log as received.
  std::string tavuloki;
  for (const auto& tiedosto : std::filesystem::directory_iterator(Kansio())) {
    if (tiedosto.path().filename().string().rfind("tavuloki_", 0) != 0) continue;
    std::ifstream f(tiedosto.path(), std::ios::binary);
    tavuloki.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  // A record begins with four zero bytes, then its kind with the low byte first: 02000000 is the
  // passing of kind 2 and 01000000 that of kind 1.
  EXPECT_NE(tavuloki.find("<< 0000000002000000"), std::string::npos) << tavuloki.substr(0, 200);
  EXPECT_NE(tavuloki.find("<< 0000000001000000"), std::string::npos) << tavuloki.substr(0, 200);
}

TEST_F(Ubidium, PcAikaJaVakiokanava) {
  Kilpailija_Tagilla("77");
  Laite().Offset = 500;
  Laite().LiputB = LAITE_B_TUNNISTEAIKAPC;
  // Added to the flags set in SetUp, so the port has the read-time flag as well; the PC time must
  // win over it. The tag's own time, 1:00:00.005, must not show in the row.
  Laite().LiputA |= LAITE_A_KAYTAVAKIOAIKAKANAVAA;
  Laite().Vakioaikakanava = '3';
  Avaa();
  decoder_.Laheta_Ohitus(Ohitus(1, "77", 86400 + 3600, 0, 5000000));
  ASSERT_TRUE(Odota_Ehtoa([] { return Aikarivit().size() == 1; }));
  // The competition clock at arrival, 10:05:03.120, plus the offset.
  EXPECT_EQ(Aikarivit()[0]->aika, 36303620);
  EXPECT_EQ(Aikarivit()[0]->kanava, '3');
  // The arrival time is kept without the offset: 36303120, while the row has 36303120 + 500 =
  // 36303620.
  EXPECT_EQ(Laite().sanomaaika.load(), 36303120u);
}

std::vector<std::string> tunnisteikkunan_koodit;
LRESULT Tunnisteikkuna(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_COMMAND && wParam == TUNNISTEIKKUNAN_KOODI) {
    char* koodi = reinterpret_cast<char*>(lParam);
    tunnisteikkunan_koodit.emplace_back(koodi);
    // The code arrives as a memory block that belongs to the receiver, so the window copies it and
    // then frees it.
    Vapauta_Muisti(ikkuna, koodi);
    return 0;
  }
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

TEST_F(Ubidium, TunnisteikkunaSaaKoodinIlmanLoppumerkkia) {
  Kilpailija_Tagilla("123");
  tunnisteikkunan_koodit.clear();
  tunnisteikkuna = Luo_Testi_Ikkuna("UbidiumTunnisteet", Tunnisteikkuna);
  ASSERT_TRUE(IsWindow(tunnisteikkuna));
  Avaa();
  HWND m = Avaa_Monitori();
  ASSERT_TRUE(IsWindow(m));
  // The field filled to its end with the next field right after it: the code
  // is its 64 characters and no more.
  Ubidium_Ohitus o = Ohitus(1, "", 0, 0, 0);
  std::memset(o.transponderi, '7', sizeof o.transponderi);
  std::memset(&o.passiivilaji, 'A', 4);
  decoder_.Laheta_Ohitus(o);
  decoder_.Laheta_Ohitus(Ohitus(1, "123", 3600, 0, 0));
  ASSERT_TRUE(Odota_Ehtoa([] { return tunnisteikkunan_koodit.size() == 2; }));
  EXPECT_EQ(tunnisteikkunan_koodit[0], std::string(64, '7'));
  EXPECT_EQ(tunnisteikkunan_koodit[1], "123");
  ASSERT_TRUE(Odota_Ehtoa([m] { return Rivit(m, UBIDIUM_LISTA).size() == 2; }));
  // The hour is padded with a blank to two places, which gives the two blanks after "at".
  EXPECT_EQ(Rivit(m, UBIDIUM_LISTA)[0], "Passing 42: " + std::string(64, '7') + " at  0:00:00.000");
  // With the tag window open nothing is timed.
  EXPECT_TRUE(Aikarivit().empty());
  // The handle is a global that SetUp and TearDown of this fixture do not touch, so the test
  // itself clears it; otherwise later codes would go to a destroyed window instead of being timed.
  DestroyWindow(tunnisteikkuna);
  tunnisteikkuna = nullptr;
}

TEST_F(Ubidium, AjokiellossaLuetaanMuttaEiKasitella) {
  Kilpailija_Tagilla("5");
  Laite().LiputC = LAITE_C_AJOKIELTO;
  Avaa();
  decoder_.Laheta_Ohitus(Ohitus(1, "5", 3600, 0, 0));
  // The first passing must have been counted before the ban is lifted. Without this wait it could
  // arrive after the change and be timed, giving a second row.
  ASSERT_TRUE(Odota_Ehtoa([] { return Laite().sanomia.load() == 1; }));
  Laite().LiputC = 0;
  decoder_.Laheta_Ohitus(Ohitus(1, "5", 7200, 0, 0));
  ASSERT_TRUE(Odota_Ehtoa([] { return Aikarivit().size() == 1; }));
  EXPECT_EQ(Aikarivit()[0]->aika, 7200000);
  EXPECT_EQ(Laite().sanomia.load(), 2u);
}

TEST_F(Ubidium, LoppuTietuePaattaaLukijan) {
  Avaa();
  const int valo = Laite().valo.load();
  ASSERT_GE(valo, 0);
  decoder_.Sulje_Ohitusyhteys();
  // As the tests use it, the result is 1 when a reader has ended by itself, 0 when there is no
  // reader left and -1 while one still runs. State -77 is that of a reader that ended, and its
  // indicator light is given back, leaving -1.
  ASSERT_TRUE(Odota_Ehtoa([] { return Odota_Lukijan_Loppu(PORTTI, 0) == 1; }));
  EXPECT_EQ(Laite().tila.load(), -77);
  EXPECT_EQ(Laite().valo.load(), -1);
}

TEST_F(Ubidium, LiianPitkaKehysPaattaaKuuntelun) {
  Avaa();
  // A passing frame that claims nearly 4 GiB: nothing is waited for or kept of it.
  decoder_.Laheta_Tavut(std::string("P\xF0\xFF\xFF\xFF", 5) + std::string(64, 'x'));
  // The length bytes F0 FF FF FF, low byte first, make 4294967280, but just 64 bytes follow. A
  // reader that waited for the rest would never end, and this wait would run out.
  ASSERT_TRUE(Odota_Ehtoa([] { return Odota_Lukijan_Loppu(PORTTI, 0) == 1; }));
  EXPECT_EQ(Laite().tila.load(), -77);
  EXPECT_EQ(Laite().sanomia.load(), 0u);
}

TEST_F(Ubidium, SuljettuPorttiEiJataYhteyttaAuki) {
  Avaa();
  // The decoder ends the stream: the reader ends by itself, the client stays.
  decoder_.Sulje_Ohitusyhteys();
  ASSERT_TRUE(Odota_Ehtoa([] { return Odota_Lukijan_Loppu(PORTTI, 0) == 1; }));
  // A listening client has two connections to the decoder. The one carrying passings has gone and
  // the other stays until stopping the port deletes the client, which takes the count to 0.
  ASSERT_TRUE(Odota_Ehtoa([this] { return decoder_.Avoimia() == 1; }));
  ASSERT_EQ(Pysayta_Portti(PORTTI), 0);
  EXPECT_EQ(Laite().kirjastoyhteys, -1);
  EXPECT_TRUE(Odota_Ehtoa([this] { return decoder_.Avoimia() == 0; }));
}

TEST_F(Ubidium, EpaonnistunutPyyntoSulkeePortinPunaisella) {
  decoder_.Aseta_Tulos(-1);
  ASSERT_EQ(Tarkista_Ubidium_Kirjasto(nullptr, 0), 1);
  EXPECT_EQ(Avaa_Ubidium_Portti(UBIDIUM_MALLI, PORTTI, decoder_.portti()), -1);
  ASSERT_TRUE(Odota_Ehtoa([] { return Odota_Lukijan_Loppu(PORTTI, 0) == 1; }));
  // A refused request leaves state -3 and a red light, unlike -77 of a stream that ended after it
  // had listened.
  EXPECT_EQ(Laite().tila.load(), -3);
  EXPECT_EQ(Laite().kirjastoyhteys, -1);
  EXPECT_EQ(Anna_Merkkivalo(Laite().valo.load()), VALO_PUNAINEN);
  // The decoder sees both connections go.
  EXPECT_TRUE(Odota_Ehtoa([this] { return decoder_.Avoimia() == 0; }));
  EXPECT_EQ(decoder_.Pyynnot(), (std::vector<std::string>{"G:1,1"}));
}

TEST_F(Ubidium, HidasPyyntoEiKuunteleEpaonnistuneessaPortissa) {
  Kilpailija_Tagilla("7");
  // Held before the port is opened, so the very first request already stays unanswered.
  decoder_.Pidata_Pyynto(true);
  ASSERT_EQ(Tarkista_Ubidium_Kirjasto(nullptr, 0), 1);
  // The decoder does not answer while the opener waits: the opening fails.
  EXPECT_EQ(Avaa_Ubidium_Portti(UBIDIUM_MALLI, PORTTI, decoder_.portti()), -1);
  // A late answer does not start listening on the port reported failed.
  decoder_.Pidata_Pyynto(false);
  // No reader runs (the opener may have ended it already).
  ASSERT_TRUE(Odota_Ehtoa([] { return Odota_Lukijan_Loppu(PORTTI, 0) >= 0; }));
  EXPECT_LT(Laite().tila.load(), 0);
  EXPECT_EQ(Laite().kirjastoyhteys, -1);
  EXPECT_TRUE(Odota_Ehtoa([this] { return decoder_.Avoimia() == 0; }));
  decoder_.Laheta_Ohitus(Ohitus(1, "7", 7200, 0, 0));
  // Handles whatever the reader might have posted, so that an empty list below means nothing was
  // timed, not that the work is still queued.
  pftest::Pump();
  EXPECT_TRUE(Aikarivit().empty());
  EXPECT_EQ(Laite().sanomia.load(), 0u);
}

// A reader that was between reads when its client was deleted comes back with
// the old index after the slot may have been given to a new client.
TEST_F(Ubidium, PoistetunAsiakkaanIndeksiEiLueSeuraavaa) {
  // The library's functions are called directly here, past the program's own loading and port
  // code, so that the test alone decides the order of the calls.
  HMODULE kirjasto = LoadLibrary(Kirjaston_Polku("libTimingClient.dll").c_str());
  ASSERT_NE(kirjasto, nullptr);
  const auto luo = reinterpret_cast<Ubidium_CreateUbidiumClient>(GetProcAddress(kirjasto, "CreateUbidiumClient"));
  const auto poista = reinterpret_cast<Ubidium_DeleteUbidiumClient>(GetProcAddress(kirjasto, "DeleteUbidiumClient"));
  const auto virta = reinterpret_cast<Ubidium_OpenPassingStream>(GetProcAddress(kirjasto, "OpenPassingStream"));
  const auto komento = reinterpret_cast<Ubidium_NewCmdGetPassings>(GetProcAddress(kirjasto, "NewCmdGetPassings"));
  const auto pyynto = reinterpret_cast<Ubidium_NewPassingRequest>(GetProcAddress(kirjasto, "NewPassingRequest"));
  const auto yhdista =
      reinterpret_cast<Ubidium_Set_PassingRequest_Cmd_Get>(GetProcAddress(kirjasto, "Set_PassingRequest_Cmd_Get"));
  const auto laheta =
      reinterpret_cast<Ubidium_SendViaPassingStream>(GetProcAddress(kirjasto, "SendViaPassingStream"));
  const auto lue = reinterpret_cast<Ubidium_ReadPassingStream>(GetProcAddress(kirjasto, "ReadPassingStream"));
  const std::string osoite = "127.0.0.1:" + std::to_string(decoder_.portti());

  const int vanha = luo(osoite.c_str());
  ASSERT_GE(vanha, 0);
  ASSERT_NE(virta(vanha), -1);
  ASSERT_EQ(poista(vanha), 0);
  const int uusi = luo(osoite.c_str());
  ASSERT_GE(uusi, 0);
  ASSERT_NE(virta(uusi), -1);
  // A request is put together in steps: the command, the request, the command attached to the
  // request. Only then can it be sent on a client's stream.
  const int k = komento();
  const int p = pyynto();
  ASSERT_EQ(yhdista(p, k), 0);
  ASSERT_NE(laheta(uusi, p), -1);
  ASSERT_TRUE(Odota_Ehtoa([this] { return decoder_.Kuuntelee(); }));
  // Waits in the new client's stream before the old index is read, so a read that reached the
  // wrong client would bring this passing instead of the end record.
  decoder_.Laheta_Ohitus(Ohitus(1, "9", 7200, 0, 0));

  // The old index is done with: the end record, nothing of the new stream,
  // and no request or delete reaches the new client.
  EXPECT_EQ(lue(vanha).loppu, UBIDIUM_LOPPU);
  EXPECT_EQ(laheta(vanha, p), -1);
  EXPECT_EQ(poista(vanha), -1);
  const Ubidium_Ohitus saatu = lue(uusi);
  EXPECT_NE(saatu.loppu, UBIDIUM_LOPPU);
  EXPECT_STREQ(saatu.transponderi, "9");
  // The delete succeeds, which shows that the delete with the old index did not take the new
  // client away.
  EXPECT_EQ(poista(uusi), 0);
  FreeLibrary(kirjasto);
}

// At exit the ports are saved and asked to stop: the reader waiting inside the
// library for a passing is woken there and has ended when that returns.
TEST_F(Ubidium, LopetuksenTallennusPaattaaLukijan) {
  Avaa();
  Talleta_Kaikki_Portit(true);
  // Asked with no further waiting: the reader must be gone already when the save returns.
  EXPECT_GE(Odota_Lukijan_Loppu(PORTTI, 0), 0);
  EXPECT_EQ(Laite().kirjastoyhteys, -1);
  EXPECT_LT(Laite().tila.load(), 0);
  EXPECT_TRUE(Odota_Ehtoa([this] { return decoder_.Avoimia() == 0; }));
}

TEST_F(Ubidium, PortinPysaytysPaattaaOdottavanLukijan) {
  Avaa();
  ASSERT_EQ(Pysayta_Portti(PORTTI), 0);
  // A port stopped on request ends in state -1, whereas a reader whose stream ended under it
  // leaves -77.
  EXPECT_EQ(Laite().tila.load(), -1);
  EXPECT_EQ(Laite().kirjastoyhteys, -1);
  EXPECT_TRUE(Odota_Ehtoa([this] { return decoder_.Avoimia() == 0; }));
}

TEST_F(Ubidium, YhteysEpaonnistuu) {
  ASSERT_EQ(Tarkista_Ubidium_Kirjasto(nullptr, 0), 1);
  // Nobody listens on the port.
  Laite().porttinumero = 1;
  // The connection attempt alone reports -1. The port opener reports the same failure as -7 and
  // leaves the port in state -3.
  EXPECT_EQ(Avaa_Ubidium_Yhteys(PORTTI), -1);
  EXPECT_EQ(Avaa_Ubidium_Portti(UBIDIUM_MALLI, PORTTI, 1), -7);
  EXPECT_EQ(Laite().tila.load(), -3);
}

// A decoder address where a listener never takes the connection: its queue
// is full, so a connection attempt gets no answer at all.
class Kuuroutettu_Portti {
 public:
  // With a backlog of 0 the system holds hardly any connection that nobody accepts, and eight
  // attempts are more than it takes. On Linux a further attempt then goes unanswered instead of
  // being refused, which is a different failure from a port where nobody listens. If the set-up
  // fails, portti_ stays 0 and the test checks for it.
  Kuuroutettu_Portti() {
    kuuntelija_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in s{};
    s.sin_family = AF_INET;
    s.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t pituus = sizeof s;
    if (::bind(kuuntelija_, reinterpret_cast<sockaddr*>(&s), sizeof s) != 0 || ::listen(kuuntelija_, 0) != 0 ||
        ::getsockname(kuuntelija_, reinterpret_cast<sockaddr*>(&s), &pituus) != 0)
      return;
    portti_ = ntohs(s.sin_port);
    for (int i = 0; i < 8; ++i) {
      // Non-blocking, because the attempts beyond the full queue would otherwise hold the
      // constructor itself.
      const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
      ::connect(fd, reinterpret_cast<sockaddr*>(&s), sizeof s);
      // Kept until the destructor, so that the queue stays full for as long as the object lives.
      taytteet_.push_back(fd);
    }
  }
  ~Kuuroutettu_Portti() {
    for (int fd : taytteet_) ::close(fd);
    ::close(kuuntelija_);
  }
  int portti() const { return portti_; }

 private:
  int kuuntelija_ = -1;
  int portti_ = 0;
  std::vector<int> taytteet_;
};

TEST_F(Ubidium, VastaamatonDekooderiEpaonnistuu) {
  ASSERT_EQ(Tarkista_Ubidium_Kirjasto(nullptr, 0), 1);
  Kuuroutettu_Portti kuuro;
  ASSERT_GT(kuuro.portti(), 0);
  Laite().porttinumero = kuuro.portti();
  // The attempt runs aside so that a connection that is never given up
  // fails the wait below instead of holding the test for minutes.
  std::atomic<bool> valmis{false};
  std::atomic<int> tulos{0};
  std::thread yritys([&] {
    tulos = Avaa_Ubidium_Yhteys(PORTTI);
    valmis = true;
  });
  // The limit of 60 s covers a connection that is given up after a time-out of its own; the result
  // must then be -1, the same as when the connection is refused.
  const bool paattyi = Odota_Ehtoa([&] { return valmis.load(); }, 60000);
  yritys.join();
  EXPECT_TRUE(paattyi);
  EXPECT_EQ(tulos.load(), -1);
  EXPECT_EQ(Avaa_Ubidium_Portti(UBIDIUM_MALLI, PORTTI, kuuro.portti()), -7);
  EXPECT_EQ(Laite().tila.load(), -3);
  EXPECT_EQ(Laite().kirjastoyhteys, -1);
}

// ---- The monitor ------------------------------------------------------------------------

TEST_F(Ubidium, MonitoriNayttaaOhituksen) {
  Kilpailija_Tagilla("000123");
  Avaa();
  HWND m = Avaa_Monitori();
  ASSERT_TRUE(IsWindow(m));
  char otsikko[64] = "";
  GetWindowText(m, otsikko, sizeof otsikko);
  // The caption names the port because the port is open. Without an open port the same window
  // shows its version text instead.
  EXPECT_STREQ(otsikko, "UBI-4");
  EXPECT_EQ(Teksti(m, UBIDIUM_TILA), Kirjaston_Polku("libTimingClient.dll"));
  EXPECT_EQ(Teksti(m, UBIDIUM_IP), "127.0.0.1");
  EXPECT_EQ(Teksti(m, UBIDIUM_IP_PORTTI), std::to_string(decoder_.portti()));

  // 86400 * 20000 + 36303 = 1728036303 s, of which 36303 s is 10:05:03 in the day. The 123999999
  // ns are cut, not rounded, so 123 ms is shown.
  Ubidium_Ohitus o = Ohitus(1, "000123", 86400 * 20000 + 36303, 0, 123999999);
  o.tiedostonro = 3;
  o.nro = 17;
  std::snprintf(o.laite_id, sizeof o.laite_id, "D-5001");
  std::snprintf(o.laitenimi, sizeof o.laitenimi, "Finish");
  std::snprintf(o.lahde, sizeof o.lahde, "Loop");
  o.lahdenro = 2;
  o.luettu_utc = 1;
  o.saatu_s = 999;
  o.saatu_siirto = 3600;
  o.saatu_ns = 7000000;
  o.osumia = 12;
  o.rssi = -60;
  o.sijainti = 1;
  o.leveys = 61.5;
  o.pituus = 23.75;
  // Kind 0 has its data shown in the loop, channel and flag fields. Kind 2 further down is a
  // marker, and its data goes to the list as lines of text.
  o.aktiivilaji = 0;
  o.silmukka = 4;
  o.silmukka_id = 9;
  o.aktiivikanava = 6;
  o.liput = 3;
  // Kind 0 brings the wake-up count, battery and temperature; kind 1 further down brings an order
  // ID, shown in one text field.
  o.passiivilaji = 0;
  o.heratyksia = 8;
  o.paristo = 95;
  o.lampotila = -4;
  decoder_.Laheta_Ohitus(o);
  ASSERT_TRUE(Odota_Ehtoa([m] { return !Rivit(m, UBIDIUM_LISTA).empty(); }));
  EXPECT_EQ(Rivit(m, UBIDIUM_LISTA), (std::vector<std::string>{"Passing 42: 000123 at 10:05:03.123"}));
  struct Kentta {
    int id;
    const char* teksti;
  } const kentat[] = {
      {UBIDIUM_PASSING_ID, "42"},      {UBIDIUM_TRANSPONDER_ID, "000123"}, {UBIDIUM_NO_FILE, "3"},
      {UBIDIUM_NO_NO, "17"},           {UBIDIUM_DEVICE_ID, "D-5001"},      {UBIDIUM_DEVICE_NAME, "Finish"},
      {UBIDIUM_SOURCE_INPUT, "Loop"},  {UBIDIUM_SOURCE_NO, "2"},           {UBIDIUM_READ_SECONDS, "1728036303"},
      {UBIDIUM_READ_OFFSET, "0"},      {UBIDIUM_READ_MSEC, "123"},         {UBIDIUM_READ_UTC, "1"},
      {UBIDIUM_RECEIVED_SECONDS, "999"}, {UBIDIUM_RECEIVED_OFFSET, "3600"}, {UBIDIUM_RECEIVED_MSEC, "7"},
      {UBIDIUM_RECEIVED_UTC, "0"},     {UBIDIUM_HITS, "12"},               {UBIDIUM_RSSI, "-60"},
      {UBIDIUM_LATITUDE, "61.500000"}, {UBIDIUM_LONGITUDE, "23.750000"},   {UBIDIUM_LOOP, "4"},
      {UBIDIUM_LOOP_ID, "9"},          {UBIDIUM_ACTIVE_CHANNEL, "6"},      {UBIDIUM_FLAGS, "3"},
      {UBIDIUM_WAKEUP, "8"},           {UBIDIUM_BATTERY, "95"},            {UBIDIUM_TEMPERATURE, "-4"},
  };
  for (const Kentta& k : kentat) EXPECT_EQ(Teksti(m, k.id), k.teksti) << k.id;
  EXPECT_FALSE(pftest::SavePicture(m, "ubidium").empty());

  // A marker passing with an order ID.
  o = Ohitus(1, "000123", 3600, 0, 0);
  o.aktiivilaji = 2;
  o.merkki_silmukka_id = 11;
  o.merkkikanava = 2;
  o.passiivilaji = 1;
  o.tilaus_id = 555;
  decoder_.Laheta_Ohitus(o);
  // One line from the first passing, then the second passing's own line and its three marker
  // lines: 1 + 1 + 3 = 5.
  ASSERT_TRUE(Odota_Ehtoa([m] { return Rivit(m, UBIDIUM_LISTA).size() == 5; }));
  EXPECT_EQ(Rivit(m, UBIDIUM_LISTA),
            (std::vector<std::string>{"Passing 42: 000123 at 10:05:03.123", "Passing 42: 000123 at  1:00:00.000",
                                      "Passing Marker Data:", "  Loop ID: 11", "  Channel: 2"}));
  EXPECT_EQ(Teksti(m, UBIDIUM_PASSIVE), "  Order ID: 555");
  pftest::Click(m, UBIDIUM_CLEAR);
  EXPECT_TRUE(Rivit(m, UBIDIUM_LISTA).empty());
}

TEST_F(Ubidium, MonitoriSaaOhituksetViesteina) {
  Avaa();
  HWND m = Avaa_Monitori();
  ASSERT_TRUE(IsWindow(m));
  decoder_.Laheta_Ohitus(Ohitus(1, "9", 3600, 0, 0));
  decoder_.Laheta_Ohitus(Ohitus(1, "9", 3601, 0, 0));
  // This thread handles no messages meanwhile: a reader that wrote into the
  // window itself would be held at its first passing, or write from its own thread.
  ASSERT_TRUE(Odota_Ehtoa([] { return Laite().sanomia.load() == 2; }, 10000, [] {}));
  // The counter has shown that the reader got both passings, but their texts are still messages
  // waiting for this thread. The next wait handles messages, and the lines appear.
  EXPECT_TRUE(Rivit(m, UBIDIUM_LISTA).empty());
  EXPECT_TRUE(Teksti(m, UBIDIUM_TRANSPONDER_ID).empty());
  ASSERT_TRUE(Odota_Ehtoa([m] { return Rivit(m, UBIDIUM_LISTA).size() == 2; }));
  EXPECT_EQ(Rivit(m, UBIDIUM_LISTA),
            (std::vector<std::string>{"Passing 42: 9 at  1:00:00.000", "Passing 42: 9 at  1:00:01.000"}));
}

TEST_F(Ubidium, StopOdottaaLukijanLoppuun) {
  HWND m = nullptr;
  Avaa();
  m = Avaa_Monitori();
  ASSERT_TRUE(IsWindow(m));
  // Read before the click, because stopping sets the connection back to -1 and the expected line
  // needs the old number.
  const int yhteys = Laite().kirjastoyhteys;
  pftest::Click(m, UBIDIUM_STOP);
  ASSERT_TRUE(Odota_Ehtoa([m] { return Rivit(m, UBIDIUM_LISTA).size() == 3; }));
  // Deleting the client is what wakes the reader from its wait in the library: the state goes from
  // 15 to -77 before the last line is written.
  EXPECT_EQ(Rivit(m, UBIDIUM_LISTA),
            (std::vector<std::string>{"Status of active Listening is 15",
                                      "UbidiumClient " + std::to_string(yhteys) + " Deleted = 0",
                                      "Status of active Listening is now -77"}));
  EXPECT_TRUE(IsWindow(m));
  EXPECT_EQ(Laite().kirjastoyhteys, -1);
  pftest::Click(m, UBIDIUM_STOP);
  EXPECT_EQ(Rivit(m, UBIDIUM_LISTA).back(), "No Connection, no active Listening");
  pftest::Click(m, UBIDIUM_EXIT);
  EXPECT_FALSE(IsWindow(m));
  // Stopping alone leaves the monitor open; closing the monitor is what lets the library go.
  EXPECT_FALSE(Ubidium_Kirjasto_Ladattu());
}

TEST_F(Ubidium, SulkeminenLopettaaKuuntelunEnnenVapautusta) {
  Avaa();
  HWND m = Avaa_Monitori();
  ASSERT_TRUE(IsWindow(m));
  // The reader waits inside the library for a passing as the window goes.
  pftest::Click(m, UBIDIUM_EXIT);
  EXPECT_FALSE(IsWindow(m));
  EXPECT_EQ(Laite().tila.load(), -77);
  EXPECT_EQ(Laite().kirjastoyhteys, -1);
  // 0 and not 1: the closing window has already waited for the reader's end, so there is none left
  // to report.
  EXPECT_EQ(Odota_Lukijan_Loppu(PORTTI, 0), 0);
  EXPECT_FALSE(Ubidium_Kirjasto_Ladattu());
  EXPECT_TRUE(Odota_Ehtoa([this] { return decoder_.Avoimia() == 0; }));
}

// A reader that does not end when listening ends, until it is let go.
DWORD Jumittuva_Lukija(void* parametri) {
  // The thread's parameter points to the port's index. State 15 makes the opener take the port as
  // listening although no request was sent. The wait is limited to 60 s, so a forgotten event
  // cannot hold the thread for good.
  Kellolaite& l = kellolaitteet[*static_cast<int*>(parametri)];
  l.tila = 15;
  WaitForSingleObject(lukijan_vapautus, 60000);
  l.tila = -77;
  return 0;
}

TEST_F(Ubidium, SulkeminenPitaaKirjastonKunLukijaEiPaaty) {
  // A manual-reset event, not set at first: once set it stays set, so a reader that comes to wait
  // late still gets through.
  lukijan_vapautus = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  ASSERT_NE(lukijan_vapautus, nullptr);
  ASSERT_EQ(Tarkista_Ubidium_Kirjasto(nullptr, 0), 1);
  Aseta_Testilukija(Jumittuva_Lukija);
  const int avattu = Avaa_Ubidium_Portti(UBIDIUM_MALLI, PORTTI, decoder_.portti());
  Aseta_Testilukija(nullptr);
  ASSERT_EQ(avattu, 0);
  HWND m = Avaa_Monitori();
  ASSERT_TRUE(IsWindow(m));
  // The window goes after its wait; the reader still runs, so the library stays.
  pftest::Click(m, UBIDIUM_EXIT);
  EXPECT_FALSE(IsWindow(m));
  EXPECT_EQ(Laite().kirjastoyhteys, -1);
  // A running reader may still be in the library's code, and unloading it would pull that code
  // from under the thread. The library therefore outlives the window here, unlike when the reader
  // ends in time.
  EXPECT_TRUE(Ubidium_Kirjasto_Ladattu());
  SetEvent(lukijan_vapautus);
  EXPECT_TRUE(Odota_Ehtoa([] { return Odota_Lukijan_Loppu(PORTTI, 0) == 1; }));
  CloseHandle(lukijan_vapautus);
  // TearDown sets the event if the handle is not null, so a closed handle must not be left here.
  lukijan_vapautus = nullptr;
}

TEST_F(Ubidium, StopEiLopetaLukijaaVakisin) {
  lukijan_vapautus = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  ASSERT_NE(lukijan_vapautus, nullptr);
  ASSERT_EQ(Tarkista_Ubidium_Kirjasto(nullptr, 0), 1);
  Aseta_Testilukija(Jumittuva_Lukija);
  const int avattu = Avaa_Ubidium_Portti(UBIDIUM_MALLI, PORTTI, decoder_.portti());
  Aseta_Testilukija(nullptr);
  ASSERT_EQ(avattu, 0);
  HWND m = Avaa_Monitori();
  ASSERT_TRUE(IsWindow(m));
  const int yhteys = Laite().kirjastoyhteys;
  pftest::Click(m, UBIDIUM_STOP);
  // Ten checks a second apart; the reader is left running, not killed.
  ASSERT_TRUE(Odota_Ehtoa([m] { return Rivit(m, UBIDIUM_LISTA).size() == 4; }, 60000));
  EXPECT_EQ(Rivit(m, UBIDIUM_LISTA),
            (std::vector<std::string>{"Status of active Listening is 15",
                                      "UbidiumClient " + std::to_string(yhteys) + " Deleted = 0",
                                      "Thread is still running after 10 sec waiting",
                                      "Status of active Listening is now 15"}));
  EXPECT_EQ(Odota_Lukijan_Loppu(PORTTI, 0), -1);
  SetEvent(lukijan_vapautus);
  EXPECT_TRUE(Odota_Ehtoa([] { return Odota_Lukijan_Loppu(PORTTI, 0) == 1; }));
  EXPECT_EQ(Laite().tila.load(), -77);
  CloseHandle(lukijan_vapautus);
  lukijan_vapautus = nullptr;
}

TEST_F(Ubidium, MonitoriAvautuuJaSulkeutuuVuorotellen) {
  HWND m = Avaa_Monitori();
  ASSERT_TRUE(IsWindow(m));
  // The decoder's own monitor, not the generic one.
  EXPECT_NE(GetDlgItem(m, UBIDIUM_TRANSPONDER_ID), nullptr);
  EXPECT_EQ(GetDlgItem(m, MONITORI_RIVINVAIHDOT), nullptr);
  char otsikko[64] = "";
  GetWindowText(m, otsikko, sizeof otsikko);
  EXPECT_STREQ(otsikko, "(185)Upidium monitor, versio 21.12.2025");
  // The second message for the same port closes the window and clears the port's handle.
  MsgLaitemonitori(paaikkuna, WM_LAITEMONITORI, UBIDIUM_MALLI, PORTTI);
  EXPECT_FALSE(IsWindow(m));
  EXPECT_EQ(Laite().ikkuna.load(), nullptr);
}

TEST_F(Ubidium, DekooderinLoppuSulkeeMonitorin) {
  Avaa();
  HWND m = Avaa_Monitori();
  ASSERT_TRUE(IsWindow(m));
  decoder_.Sulje_Ohitusyhteys();
  // When the decoder ends the stream the monitor closes by itself, whereas after the stop button
  // it stays open.
  ASSERT_TRUE(Odota_Ehtoa([m] { return !IsWindow(m); }));
  EXPECT_EQ(Laite().ikkuna.load(), nullptr);
  EXPECT_EQ(Laite().tila.load(), -77);
}

TEST_F(Ubidium, NappainKelloJaAsetukset) {
  Avaa();
  HWND m = Avaa_Monitori();
  ASSERT_TRUE(IsWindow(m));
  pftest::Click(m, UBIDIUM_START_KEY);
  EXPECT_EQ(Teksti(m, UBIDIUM_TILA), "KEY_START Pressed");
  decoder_.Aseta_Tulos(-1);
  pftest::Click(m, UBIDIUM_START_KEY);
  EXPECT_EQ(Teksti(m, UBIDIUM_TILA), "Failed to PressKey KEY_START");
  // Back to success before the remaining buttons are tried.
  decoder_.Aseta_Tulos(0);

  SetDlgItemText(m, UBIDIUM_TUNNIT, "9");
  SetDlgItemText(m, UBIDIUM_MINUUTIT, "20");
  SetDlgItemText(m, UBIDIUM_SEKUNNIT, "30");
  pftest::Click(m, UBIDIUM_SET_TIME);
  const std::vector<std::string> rivit = Rivit(m, UBIDIUM_LISTA);
  ASSERT_EQ(rivit.size(), 2u);
  // The first 22 characters end at " at "; what follows depends on the moment of the run and is
  // not compared.
  EXPECT_EQ(rivit[0].substr(0, 22), "Timestamp  9:20:30 at ");
  EXPECT_EQ(rivit[1], "SetTime == 0");
  const Ubidium_Aika aika = decoder_.Aika();
  EXPECT_EQ(aika.yksi, 1u);
  EXPECT_EQ(aika.nolla, 0u);
  // The moment is sent three times: twice in full and once as its low 32 bits.
  EXPECT_EQ(aika.hetki2, aika.hetki);
  EXPECT_EQ(aika.alaosa, static_cast<std::uint32_t>(aika.hetki));
  EXPECT_EQ(aika.nolla2, 0u);
  const std::time_t hetki = static_cast<std::time_t>(aika.hetki);
  std::tm paikallinen{};
  // The fields hold local time, so the moment sent is turned back in the local zone: 9 * 10000 +
  // 20 * 100 + 30 = 92030. The date is not checked.
  localtime_r(&hetki, &paikallinen);
  EXPECT_EQ(paikallinen.tm_hour * 10000 + paikallinen.tm_min * 100 + paikallinen.tm_sec, 92030);

  pftest::Click(m, UBIDIUM_CLEAR);
  pftest::Click(m, UBIDIUM_GET_SETTINGS);
  // The values under "Set Settings:" are those of the write, which the decoder sends back. The
  // lines before them are its fixed answer to the query, with the type it does not know last.
  EXPECT_EQ(Rivit(m, UBIDIUM_LISTA),
            (std::vector<std::string>{"Get Settings:", "Key: Detection.Indicator Value (string): Beep",
                                      "Key: Detection.Holdoff Value (duration): 2 seconds, 500 nanos",
                                      "Key: Detection.Odd Unknown value type", "Set Settings:",
                                      "Key: Detection.Indicator Value (string): Beep+Blink",
                                      "Key: Active.Internal.LoopID Value (int): 5",
                                      "Key: Network.Mobile.ExternalAntenna Value (bool): false",
                                      "GetSettings_from_Ubidium == 0"}));
  const std::vector<std::string> pyynnot = decoder_.Pyynnot();
  // The key request appears twice, as the refused press reached the decoder too. One click on the
  // settings button makes a query, a write and another query; the last answer adds no lines to the
  // list.
  EXPECT_EQ(pyynnot, (std::vector<std::string>{"G:1,1", "K:88", "K:88", "T", "Q:Detection.Indicator", "W",
                                               "Q:Detection.Indicator"}));
  EXPECT_EQ(decoder_.Asetetut().size(), 3u);
}

TEST_F(Ubidium, IlmanYhteyttaKelloEiMeneDekooderille) {
  // The library is loaded but the port is not opened, so the buttons work without a client to talk
  // to.
  ASSERT_EQ(Tarkista_Ubidium_Kirjasto(nullptr, 0), 1);
  HWND m = Avaa_Monitori();
  ASSERT_TRUE(IsWindow(m));
  pftest::Click(m, UBIDIUM_SET_TIME);
  const std::vector<std::string> rivit = Rivit(m, UBIDIUM_LISTA);
  ASSERT_EQ(rivit.size(), 2u);
  EXPECT_EQ(rivit[1], "SetTime == -1");
  pftest::Click(m, UBIDIUM_STOP);
  EXPECT_EQ(Rivit(m, UBIDIUM_LISTA).back(), "No Connection, no active Listening");
  EXPECT_TRUE(decoder_.Pyynnot().empty());
  Aseta_Polku("lyhyt");
  // Destroyed first because the message sent by Avaa_Monitori would merely close an open monitor.
  // The new window reads the path again and finds the short one.
  DestroyWindow(m);
  m = Avaa_Monitori();
  EXPECT_EQ(Teksti(m, UBIDIUM_TILA), "Path of libTimingClient.dll not found in Ini-file");
}

}  // namespace
