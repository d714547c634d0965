// Speed of the device road: RaceTime 2 finish records written by a timer,
// read by the port's reader thread, framed, handed by the intake to the main
// window, matched to the bib the operator typed (photocell matching),
// accepted as finishes and ranked in their class, with the program started
// for real (offscreen) and its UI thread pumping messages.
//
// A race of 30 000 started competitors in 40 classes. Each round 1 000 of them
// finish; before each round (not measured) the operator's typed rows are made
// and the competitors are put back to started. Counters: events per second,
// and the time from the last byte of a record in the line to the ranked
// result of its competitor (median, 99th percentile). Two lines to the same
// program: a pseudo-terminal (the serial model waits 5 ms between bytes once
// a line is quiet) and a TCP connection on 127.0.0.1 (no gap at all). The
// timer sends at full speed in bursts of 10 (100 rounds, 100 000 events: the
// latency is then mostly the queue in the line, and the resident memory after
// them is reported), one record at a time, each after the previous result,
// or one record every 10 ms (100 events/s). A result counts from the moment
// its finish is set and ranked (heard in the cloud relay's slot of the
// fan-out, which the race does not use), so a batch of events run in one
// go is not timed by when the pumping loop looks. The serial port's poll interval is
// 1 ms: with the default 1000 ms a record that comes to a quiet line could
// wait that long.
#include <benchmark/benchmark.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "devices/kellolaitteet.h"
#include "frame/aikaruutu.h"
#include "frame/kehys.h"
#include "platform/system.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "timing/aikalista.h"
#include "timing/ajan_jako.h"
#include "timing/kisakello.h"
#include "timing/uudet_aikarivit.h"

namespace {

using Kello = std::chrono::steady_clock;

constexpr int KILPAILIJOITA = 30000;
constexpr int SARJOJA = 40;
constexpr int MAALIIN = 1000;  // finishers of a round
constexpr int KIERROKSIA = 100;
constexpr int PURSKE = 10;
constexpr auto TAHDIN_VALI = std::chrono::milliseconds(10);  // 100 events/s
constexpr std::int32_t KLO_9 = 9 * 3'600'000;
constexpr std::int32_t KLO_10 = 10 * 3'600'000;
constexpr int MAALIKOODI = 2;  // the photocell's clock code: channel 1

enum class Tapa { purskeina, yksittain, tahdissa };

// Finish j of a round: 1.5 s apart, so one typed row lies in each photocell's window.
std::int32_t Maaliaika(int j) { return KLO_10 + j * 1500; }

// When each finisher of the round was set and ranked (the UI thread).
std::vector<Kello::time_point> sijoitettu_hetki(MAALIIN);
void Kirjaa_Sijoitus(const Aikatapahtuma& t) {
  if (t.laji == AIKATAPAHTUMA_MAALI && t.karsina >= 0 && t.karsina < MAALIIN)
    sijoitettu_hetki[static_cast<std::size_t>(t.karsina)] = Kello::now();
}

std::atomic<std::int32_t> kisakello{KLO_10};
void Lue_Benchkello(SYSTEMTIME* aika) {
  const std::int32_t ms = kisakello.load();
  *aika = SYSTEMTIME{};
  aika->wYear = 2026;
  aika->wMonth = 6;
  aika->wDay = 13;
  aika->wHour = static_cast<WORD>(ms / 3'600'000);
  aika->wMinute = static_cast<WORD>(ms / 60'000 % 60);
  aika->wSecond = static_cast<WORD>(ms / 1000 % 60);
  aika->wMilliseconds = static_cast<WORD>(ms % 1000);
}
void Odota_Benchkelloa(DWORD ms) { kisakello += static_cast<std::int32_t>(ms); }

std::string Racetime_Rivi(int jarjestys, int koodi, std::int32_t aika) {
  char rivi[48];
  std::snprintf(rivi, sizeof rivi, "%05d %04d %03d %04d %02d%02d%02d%03d\r\n", jarjestys % 100000, 1, koodi,
                jarjestys % 10000, aika / 3'600'000, aika / 60'000 % 60, aika / 1000 % 60, aika % 1000);
  return rivi;
}

void Kuole(const char* mita) {
  std::fprintf(stderr, "laitevirta: %s\n", mita);
  std::exit(1);
}

// The program with its race and the timer's line, started once.
struct Ohjelma {
  int laite = -1;    // the timer's side of the pseudo-terminal
  int ohjelma = -1;  // kept open so the pair lives
  int verkko = -1;   // the timer's side of the TCP connection
  std::vector<Kilpailija> lahteneet;  // the competitors as started, put back before each round

  Ohjelma() {
    char kansio[] = "/tmp/vantra-bench-XXXXXX";
    if (!mkdtemp(kansio)) Kuole("mkdtemp");
    std::filesystem::current_path(kansio);
    char nimi[256] = {};
    if (openpty(&laite, &ohjelma, nimi, nullptr, nullptr) != 0) Kuole("openpty");
    termios t{};
    tcgetattr(laite, &t);
    cfmakeraw(&t);
    tcsetattr(laite, TCSANOW, &t);
    // The TCP timer listens; the program connects to it when it opens the port.
    const int kuuntelija = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in osoite{};
    osoite.sin_family = AF_INET;
    osoite.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t osoitteen_koko = sizeof osoite;
    if (kuuntelija < 0 || bind(kuuntelija, reinterpret_cast<sockaddr*>(&osoite), sizeof osoite) != 0 ||
        listen(kuuntelija, 1) != 0 ||
        getsockname(kuuntelija, reinterpret_cast<sockaddr*>(&osoite), &osoitteen_koko) != 0)
      Kuole("listen");

    // The race file: 40 classes, 30 000 competitors started from 9:00 on.
    Alusta_Tietolukko();
    if (Varaa_Kisataulut(KILPAILIJOITA + 200, SARJOJA + 2) != 0) Kuole("no tables");
    for (int i = 1; i <= SARJOJA; ++i) {
      Sarja& s = sarjat[i];
      s.Cluniqid = static_cast<std::uint16_t>(i);
      s.Seqno = static_cast<std::int16_t>(i);
      s.FirstBib = 1;
      s.Firststart = EI_AIKAA;
      char koodi[8];
      std::snprintf(koodi, sizeof koodi, "S%d", i);
      Kopioi_Teksti_Kenttaan(s.Class, koodi, sizeof s.Class);
      Kopioi_Teksti_Kenttaan(s.Classname, koodi, sizeof s.Classname);
      s.LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
      s.BestSeqFields_First = JARJESTYSKENTTA_TULOS;
      s.Precision = '>';
      sarjat[0].Cluniqid = static_cast<std::uint16_t>(i);
    }
    for (int j = 0; j < KILPAILIJOITA; ++j) {
      if (Lisaa_Kilpailija(1 + j % SARJOJA, 1 + j, "Testi", 0) != j) Kuole("Lisaa_Kilpailija");
      kilpailijat[j]->Starttime = static_cast<std::uint32_t>(KLO_9 + j * 100);
      kilpailijat[j]->Flags |= TILA_TODELLINEN_LAHTOAIKA;
    }
    if (Tallenna_Kisatiedosto(nullptr, "kisa.dat", 0) != KILPAILIJOITA) Kuole("Tallenna_Kisatiedosto");
    Vapauta_Kisataulut();

    std::ofstream ini("Vantra.ini", std::ios::binary);
    ini << "[Oletus]\r\nStartup=0\r\nNroautomaatti=1\r\nMaximi=" << KILPAILIJOITA + 200
        << "\r\n[Maali]\r\nPortti=N1\r\n"
           "[Valokenno]\r\nAutosovitus=1\r\nPortti=1\r\nEnnen=2000\r\nJalkeen=-500\r\n"
           "[Aikakanavat]\r\nOletus=M\r\n2=1\r\n"
           "[Kellolaite_1]\r\nLaitemalli=446; RaceTime 2\r\nCOM-portti=7\r\n"
           "Yhteys=baud=9600 parity=0 data=8 stop=0\r\nLaitepolku="
        << nimi << "\r\nPolling=1\r\nTuplaesto=0\r\nLimit=0\r\nOffset_ms=0\r\n"
        << "[Kellolaite_2]\r\nLaitemalli=446; RaceTime 2\r\nTCPIP=127.0.0.1:" << ntohs(osoite.sin_port)
        << "\r\nTuplaesto=0\r\nLimit=0\r\nOffset_ms=0\r\n";
    ini.close();

    Aseta_Kisakellon_Lahde(Lue_Benchkello, Odota_Benchkelloa);
    PostQuitMessage(0);  // the start-up's message loop ends at once; the benchmark pumps
    char rivi[] = "kisa.dat";
    if (WinMain(GetModuleHandle(nullptr), nullptr, rivi, SW_SHOWNORMAL) != 0 || !IsWindow(paaikkuna))
      Kuole("start-up");
    if (Kilpailijoita_Varattu() != KILPAILIJOITA) Kuole("the race did not open");
    if (kellolaitteet[0].tila <= 0) Kuole("the timer's reader does not run");
    if (kellolaitteet[1].tila <= 0) Kuole("the TCP timer's reader does not run");
    verkko = accept(kuuntelija, nullptr, nullptr);
    if (verkko < 0) Kuole("accept");
    const int yksi = 1;
    setsockopt(verkko, IPPROTO_TCP, TCP_NODELAY, &yksi, sizeof yksi);
    close(kuuntelija);
    for (int j = 0; j < KILPAILIJOITA; ++j) lahteneet.push_back(*kilpailijat[j]);
    Rekisteroi_Ajan_Kuuntelija(AJAN_KUULIJA_PILVI, Kirjaa_Sijoitus);
  }

  // A round begins: the competitors started, the list empty, the bibs typed.
  void Valmistele() {
    for (int j = 0; j < KILPAILIJOITA; ++j) *kilpailijat[j] = lahteneet[j];
    Vapauta_Aikarivit(false);
    ensimmainen_nakyva_rivi = 0;
    valitun_rivin_sivupaikka = 0;
    for (int j = 0; j < MAALIIN; ++j) {
      kisakello = Maaliaika(j) - 1000;
      if (Lisaa_Nro_Riviin(1 + j) != 0) Kuole("Lisaa_Nro_Riviin");
    }
    kisakello = Maaliaika(MAALIIN - 1) + 1000;
  }

  // One round: the timer writes, the UI thread pumps until every competitor
  // is ranked. The latencies (µs) are appended.
  void Kierros(int linja, Tapa tapa, std::vector<double>& viiveet) {
    std::vector<Kello::time_point> kirjoitettu(MAALIIN);
    std::atomic<int> sijoitettu{0};
    std::thread ajastin([&] {
      Kello::time_point tahti = Kello::now();
      for (int alku = 0; alku < MAALIIN;) {
        const int n = tapa == Tapa::purskeina ? PURSKE : 1;
        if (tapa == Tapa::yksittain)
          while (sijoitettu.load(std::memory_order_acquire) < alku) std::this_thread::yield();
        if (tapa == Tapa::tahdissa) {
          tahti += TAHDIN_VALI;
          std::this_thread::sleep_until(tahti);
        }
        std::string purske;
        for (int j = alku; j < alku + n; ++j) purske += Racetime_Rivi(j, MAALIKOODI, Maaliaika(j));
        std::size_t tehty = 0;
        while (tehty < purske.size()) {
          const ssize_t k = write(linja, purske.data() + tehty, purske.size() - tehty);
          if (k < 0) Kuole("write");
          tehty += static_cast<std::size_t>(k);
        }
        const Kello::time_point nyt = Kello::now();
        for (int j = alku; j < alku + n; ++j) kirjoitettu[j] = nyt;
        alku += n;
      }
    });
    std::vector<Kello::time_point> valmis(MAALIIN);
    std::fill(sijoitettu_hetki.begin(), sijoitettu_hetki.end(), Kello::time_point{});
    int seuraava = 0;
    const Kello::time_point raja = Kello::now() + std::chrono::seconds(120);
    while (seuraava < MAALIIN) {
      MSG viesti;
      if (PeekMessage(&viesti, nullptr, 0, 0, PM_REMOVE)) {
        if (viesti.message == WM_QUIT) continue;
        TranslateMessage(&viesti);
        DispatchMessage(&viesti);
      } else {
        std::this_thread::yield();
      }
      while (seuraava < MAALIIN && kilpailijat[seuraava]->Rank > 0) {
        const Kello::time_point hetki = sijoitettu_hetki[static_cast<std::size_t>(seuraava)];
        valmis[seuraava++] = hetki != Kello::time_point{} ? hetki : Kello::now();
        sijoitettu.store(seuraava, std::memory_order_release);
      }
      if (Kello::now() > raja) Kuole("a result never came");
    }
    ajastin.join();
    for (int j = 0; j < MAALIIN; ++j)
      viiveet.push_back(std::chrono::duration<double, std::micro>(valmis[j] - kirjoitettu[j]).count());
  }
};

Ohjelma& Kaynnissa() {
  static Ohjelma ohjelma;
  return ohjelma;
}

double Prosenttipiste(std::vector<double> arvot, double osuus) {
  if (arvot.empty()) return 0;
  const std::size_t i = std::min(arvot.size() - 1, static_cast<std::size_t>(osuus * static_cast<double>(arvot.size())));
  std::nth_element(arvot.begin(), arvot.begin() + static_cast<std::ptrdiff_t>(i), arvot.end());
  return arvot[i];
}

// Resident memory of the process, bytes.
double Muistia() {
  long sivut = 0, muisti = 0;
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (f == nullptr) return 0;
  if (std::fscanf(f, "%ld %ld", &sivut, &muisti) != 2) muisti = 0;
  std::fclose(f);
  return static_cast<double>(muisti) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

void Laitevirta(benchmark::State& tila, bool tcp, Tapa tapa, int kierroksia) {
  Ohjelma& ohjelma = Kaynnissa();
  const int linja = tcp ? ohjelma.verkko : ohjelma.laite;
  // The counter runs for the whole process: report this measurement's share.
  const unsigned piirrot_alussa = aikalistan_piirrot;
  for (auto _ : tila) {
    std::vector<double> viiveet;
    viiveet.reserve(static_cast<std::size_t>(MAALIIN) * kierroksia);
    double sekunnit = 0;
    double muisti_alussa = 0;
    for (int k = 0; k < kierroksia; ++k) {
      ohjelma.Valmistele();
      const Kello::time_point alku = Kello::now();
      ohjelma.Kierros(linja, tapa, viiveet);
      sekunnit += std::chrono::duration<double>(Kello::now() - alku).count();
      if (k == 0) muisti_alussa = Muistia();
    }
    tila.SetIterationTime(sekunnit);
    tila.counters["tapahtumia_s"] = static_cast<double>(viiveet.size()) / sekunnit;
    tila.counters["viive_mediaani_us"] = Prosenttipiste(viiveet, 0.5);
    tila.counters["viive_p99_us"] = Prosenttipiste(viiveet, 0.99);
    // After the rounds: the whole process, and what it grew by per event
    // after the first round (the list is emptied before each round).
    tila.counters["muisti_mt"] = Muistia() / 1e6;
    if (kierroksia > 1)
      tila.counters["kasvu_tapahtumaa_kohti_t"] =
          (Muistia() - muisti_alussa) / (static_cast<double>(MAALIIN) * (kierroksia - 1));
  }
  tila.counters["aikarivin_tavut"] = static_cast<double>(sizeof(Ruutuaika));
  tila.counters["aikalistan_piirrot"] = static_cast<double>(aikalistan_piirrot - piirrot_alussa);
}

// The rounds of the bursts; VANTRA_KIERROKSIA sets fewer for a quick look.
int Purskekierroksia() {
  const char* arvo = std::getenv("VANTRA_KIERROKSIA");
  const int n = arvo != nullptr ? std::atoi(arvo) : 0;
  return n >= 1 && n <= KIERROKSIA ? n : KIERROKSIA;
}

void BM_Laitevirta_Purskeina(benchmark::State& tila) { Laitevirta(tila, false, Tapa::purskeina, Purskekierroksia()); }
// One at a time each read waits out the model's 5 ms pause between bytes: 10 rounds are enough.
void BM_Laitevirta_Yksittain(benchmark::State& tila) { Laitevirta(tila, false, Tapa::yksittain, 10); }
void BM_Laitevirta_TCP_Purskeina(benchmark::State& tila) { Laitevirta(tila, true, Tapa::purskeina, Purskekierroksia()); }
void BM_Laitevirta_TCP_Yksittain(benchmark::State& tila) { Laitevirta(tila, true, Tapa::yksittain, 10); }
// 100 events/s: 10 s a round.
void BM_Laitevirta_TCP_Tahdissa(benchmark::State& tila) { Laitevirta(tila, true, Tapa::tahdissa, 2); }
BENCHMARK(BM_Laitevirta_Purskeina)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Laitevirta_Yksittain)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Laitevirta_TCP_Purskeina)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Laitevirta_TCP_Yksittain)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Laitevirta_TCP_Tahdissa)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

// The window system starts offscreen on the main thread, which becomes the UI thread.
int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  PlatformInit(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The reader thread is not stopped: the process ends here.
  std::fflush(stdout);
  std::_Exit(0);
}
