#include "network/lahetys.h"

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cstdio>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <random>
#include <thread>
#include <unordered_map>
#include <vector>

#include "devices/kuulutus.h"
#include "racedata/yhteiset.h"
#include "racedata/loki.h"
#include "racedata/saieilmoitus.h"
#include "network/lohkot.h"
#include "network/osoitteet.h"
#include "network/pilvi.h"
#include "network/sanomalajit.h"
#include "network/soketit.h"
#include "network/verkko.h"
#include "network/yhteysmonitori.h"
#include "platform/system.h"
#include "platform/window.h"
#include "racedata/apu.h"

std::atomic<bool> verkkojonon_kaappaus{false};
std::vector<std::string> verkkoon_jonotetut;
std::mutex verkkojonon_lukko;
std::atomic<int> lahetysjonon_koko{LAHETYSJONON_KOKO};

namespace {

// Laheta_Yhteydelle: the link was not open.
constexpr int EI_AUKI = 1 << 30;

void Kaappaa(int pituus, const char* teksti) {
  if (!verkkojonon_kaappaus) return;
  std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
  verkkoon_jonotetut.emplace_back(teksti, strnlen(teksti, static_cast<std::size_t>(pituus)));
}

// ---- Messages seen lately ----

// A text by its hash and length.
struct Avain {
  std::uint64_t tiiviste;
  int pituus;
  bool operator==(const Avain&) const = default;
};
struct Avaimen_Tiiviste {
  std::size_t operator()(const Avain& a) const { return static_cast<std::size_t>(a.tiiviste ^ static_cast<std::uint64_t>(a.pituus)); }
};
// Each text with the time it was last remembered, and the same in time
// order; a text remembered again leaves its older entry in the queue, which
// is skipped when it comes out.
struct Jonossa {
  Avain avain;
  DWORD aika;
};
std::mutex vahdin_lukko;
std::unordered_map<Avain, DWORD, Avaimen_Tiiviste> muistetut;
std::deque<Jonossa> muistamisjarjestys;
std::atomic<DWORD (*)()> vahdin_kello{nullptr};

std::uint64_t Tiiviste(const char* teksti, int pituus) {
  std::uint64_t h = 14695981039346656037ull;
  for (int i = 0; i < pituus; ++i) {
    h ^= static_cast<unsigned char>(teksti[i]);
    h *= 1099511628211ull;
  }
  return h;
}

// Drops the oldest queue entry, and its text unless remembered again since.
void Unohda_Vanhin() {
  const Jonossa& vanhin = muistamisjarjestys.front();
  const auto m = muistetut.find(vanhin.avain);
  if (m != muistetut.end() && m->second == vanhin.aika) muistetut.erase(m);
  muistamisjarjestys.pop_front();
}

// Remembers the text; true when it was remembered already. An own text
// starts its time again (its echo follows this send); a received repeat
// keeps the time it had.
bool Muista(const char* teksti, int pituus, bool oma) {
  const Avain avain{Tiiviste(teksti, pituus), pituus};
  DWORD (*kello)() = vahdin_kello.load();
  const DWORD nyt = kello ? kello() : GetTickCount();
  std::lock_guard<std::mutex> lukko(vahdin_lukko);
  while (!muistamisjarjestys.empty() && nyt - muistamisjarjestys.front().aika >= KIERTOVAHDIN_AIKA_MS)
    Unohda_Vanhin();
  const auto m = muistetut.find(avain);
  const bool oli = m != muistetut.end();
  if (oli && (!oma || m->second == nyt)) return true;
  while (muistamisjarjestys.size() >= static_cast<std::size_t>(KIERTOVAHDIN_KOKO)) Unohda_Vanhin();
  muistetut[avain] = nyt;
  muistamisjarjestys.push_back({avain, nyt});
  return oli;
}

// ---- The peers of posted blocks ----

// Only blocks posted and not yet handled are marked: a handful. Marks of
// blocks lost with a window that closed are dropped once this many gather.
constexpr std::size_t LAHETTAJIEN_ENINTAAN = 4096;
std::mutex lahettajien_lukko;
std::unordered_map<const void*, std::uint32_t> lahettajat;

// The mark of the block, taken away; 0xFFFFFFFF when it has none.
std::uint32_t Ota_Sanoman_Lahettaja(const void* lohko) {
  std::lock_guard<std::mutex> lukko(lahettajien_lukko);
  const auto l = lahettajat.find(lohko);
  if (l == lahettajat.end()) return 0xFFFFFFFFu;
  const std::uint32_t osoite = l->second;
  lahettajat.erase(l);
  return osoite;
}

// ---- Origin and count of own messages ----

constexpr char LAHDE_ALKU[] = "<lahde>";
constexpr char LAHDE_LOPPU[] = "</lahde>";
constexpr int LAHDE_ALKU_PIT = sizeof LAHDE_ALKU - 1;
constexpr int LAHDE_LOPPU_PIT = sizeof LAHDE_LOPPU - 1;
constexpr int LAHTEEN_TUNNISTE = 8;
// A relayed count is written after a zero, and the field holds ten digits at most.
constexpr std::uint32_t VALITYSLASKURIN_RAJA = 999999999u;

std::mutex lahteen_lukko;
char lahteen_tunniste[LAHTEEN_TUNNISTE + 1] = {};
std::uint32_t lahteen_laskuri = 0;
std::uint32_t valityslaskuri = 0;

// True when the origin ("ID:N") is this run's own: the message came round.
bool Oma_Lahde(const std::string& lahde) {
  std::lock_guard<std::mutex> lukko(lahteen_lukko);
  return lahteen_tunniste[0] != '\0' && lahde.compare(0, LAHTEEN_TUNNISTE, lahteen_tunniste) == 0;
}

// An origin given by the PC that relayed a message without one: its count
// has a leading zero ("ID:0N"), which no own count has.
bool Valitetty_Lahde(const std::string& lahde) {
  return lahde.size() > LAHTEEN_TUNNISTE + 2 && lahde[LAHTEEN_TUNNISTE + 1] == '0';
}

// ---- Origins of other PCs ----

// What has come from one origin: its highest count, and which of the
// LAHTEEN_IKKUNA counts up to it have come (bit count % LAHTEEN_IKKUNA). A
// count that far behind the highest is taken as come: the origin has sent
// that many since, so it can only be a copy. No time limit: a copy is known
// however late it comes round.
constexpr std::uint64_t LAHTEEN_IKKUNA = 65536;
// A new origin each start of each PC; the one heard of longest ago goes first.
constexpr std::size_t LAHTEITA_ENINTAAN = 256;
struct Lahteen_Laskurit {
  std::uint64_t ylin = 0;
  std::vector<std::uint64_t> tulleet = std::vector<std::uint64_t>(LAHTEEN_IKKUNA / 64, 0);
  std::uint64_t kuultu = 0;
};
std::mutex lahteiden_lukko;
std::unordered_map<std::string, Lahteen_Laskurit> lahteet;
std::uint64_t lahteiden_kuultu = 0;

bool Tullut(const Lahteen_Laskurit& l, std::uint64_t n) {
  const std::uint64_t b = n % LAHTEEN_IKKUNA;
  return (l.tulleet[b / 64] >> (b % 64)) & 1u;
}

void Merkitse_Tulleeksi(Lahteen_Laskurit& l, std::uint64_t n, bool tullut) {
  const std::uint64_t b = n % LAHTEEN_IKKUNA;
  const std::uint64_t bitti = std::uint64_t{1} << (b % 64);
  l.tulleet[b / 64] = tullut ? l.tulleet[b / 64] | bitti : l.tulleet[b / 64] & ~bitti;
}

// Remembers a received origin and count ("ID:N", N relayed or own); true
// when it had come already.
bool Muista_Lahde(const std::string& lahde) {
  const std::size_t kaksoispiste = lahde.find(':');
  if (kaksoispiste == std::string::npos) return false;
  // Relayed counts run apart from the same PC's own ones.
  const std::string avain = lahde.substr(0, kaksoispiste) + (Valitetty_Lahde(lahde) ? "+" : "");
  const std::uint64_t n = std::strtoull(lahde.c_str() + kaksoispiste + 1, nullptr, 10);
  std::lock_guard<std::mutex> lukko(lahteiden_lukko);
  auto l = lahteet.find(avain);
  if (l == lahteet.end()) {
    if (lahteet.size() >= LAHTEITA_ENINTAAN)
      lahteet.erase(std::min_element(lahteet.begin(), lahteet.end(), [](const auto& a, const auto& b) {
        return a.second.kuultu < b.second.kuultu;
      }));
    l = lahteet.emplace(avain, Lahteen_Laskurit{}).first;
    l->second.ylin = n;
  }
  Lahteen_Laskurit& laskurit = l->second;
  laskurit.kuultu = ++lahteiden_kuultu;
  if (n + LAHTEEN_IKKUNA <= laskurit.ylin) return true;
  if (n > laskurit.ylin) {
    // The counts passed over have not come yet.
    const std::uint64_t ohi = std::min(n - laskurit.ylin, LAHTEEN_IKKUNA);
    for (std::uint64_t i = 1; i <= ohi; ++i) Merkitse_Tulleeksi(laskurit, laskurit.ylin + i, false);
    laskurit.ylin = n;
  }
  const bool tullut = Tullut(laskurit, n);
  Merkitse_Tulleeksi(laskurit, n, true);
  return tullut;
}

// ---- Sending on one link ----

// Sends one block on the link under its lock (a cloud answer reader may send
// on it too). 0 sent, EI_AUKI when the link was not open, else the error: the
// link is then closed.
int Laheta_Yhteydelle(Lahetysyhteys& y, int pituus, const char* teksti, bool kuittaus) {
  SOCKET suljettava = INVALID_SOCKET;
  int tulos = 0;
  {
    std::lock_guard<std::mutex> lukko(y.lukko);
    const SOCKET s = y.soketti.load();
    if (s == INVALID_SOCKET) return EI_AUKI;
    const std::int32_t laskuri = std::max(y.lohkolaskuri, 0);
    tulos = SendMsgBlock(s, static_cast<std::uint32_t>(pituus), teksti,
                         static_cast<std::uint32_t>(laskuri) % VERKKOLOHKON_JARJESTYSNUMEROITA, kuittaus ? 1 : 0,
                         &y.todennus);
    if (tulos == 0) {
      y.lohkolaskuri = laskuri + 1;
      return 0;
    }
    // Too long for a block: nothing went out, the stream is still in step.
    if (tulos == VERKKOLOHKO_VIRHEELLINEN) return tulos;
    // -1: the peer closed while the acknowledgement was awaited.
    if (tulos < 0) tulos = WSAECONNRESET;
    suljettava = Irrota_Soketti(y);
    y.lohkolaskuri = 0;
  }
  // Closing may show a box, whose message loop may send again: not under the lock.
  Sulje_Soketti(y.omistaja ? y.omistaja : paaikkuna, suljettava);
  return tulos;
}

// A send failed: the monitor redrawn and the first error shown once, after
// every link had its turn.
void Kerro_Lahetysvirhe(int virhe) {
  if (virhe == 0) return;
  Paivita_Yhteysmonitori();
  Nayta_Virhekoodi_Saikeesta(virhe, "SendMsgBlock");
}

// Links that fail together (the network went down) show one box.
constexpr long long LAHETYSVIRHEIDEN_VALI_MS = 2000;
std::atomic<long long> viimeisin_lahetysvirhe_ms{-LAHETYSVIRHEIDEN_VALI_MS};
void Kerro_Lahetysvirheesta_Kerran(int virhe) {
  const long long nyt = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count();
  long long aiempi = viimeisin_lahetysvirhe_ms.load();
  const bool naytetaan = nyt - aiempi >= LAHETYSVIRHEIDEN_VALI_MS &&
                         viimeisin_lahetysvirhe_ms.compare_exchange_strong(aiempi, nyt);
  if (naytetaan)
    Kerro_Lahetysvirhe(virhe);
  else
    Paivita_Yhteysmonitori();
}

int Linkkeja() { return std::min(lahetysyhteyksia.load(), LAHETYSYHTEYKSIA); }

bool Jonottaa(int indeksi);

// Some link takes a message now.
bool Linkki_Auki() {
  for (int i = 0; i < Linkkeja(); ++i)
    if (Jonottaa(i)) return true;
  return false;
}

// ---- Send queues ----

constexpr int LAHETYSJONON_LOPETUSAIKA_MS = 2000;

struct Jonon_Sanoma {
  std::uint64_t numero;  // the queue's own running number
  std::string teksti;
  bool kuittaus;
};
struct Lahetysjono {
  std::mutex lukko;
  std::condition_variable herate;
  std::deque<Jonon_Sanoma> sanomat;
  std::uint64_t seuraava = 0;
  std::uint64_t pudotettuja = 0;  // since the last message that went out
  bool lahetetaan = false;
  bool lopeta = false;
  std::thread tyontekija;
  ~Lahetysjono() {
    {
      std::lock_guard<std::mutex> l(lukko);
      lopeta = true;
    }
    herate.notify_all();
    if (tyontekija.joinable()) tyontekija.join();
  }
};
Lahetysjono jonot[LAHETYSYHTEYKSIA];

// "address:port" of the link for log lines.
std::string Linkin_Nimi(const Lahetysyhteys& y) {
  char osoite[INET_ADDRSTRLEN];
  Pisteosoitteeksi(y.osoite, osoite);
  return std::string(osoite) + ":" + std::to_string(y.portti);
}

// The worker of one link: sends the head of the queue while the link is
// open; a message leaves the queue once sent (or refused as too long for a
// block), so a failed one goes first after the link opens again.
void Tyontekija(int indeksi) {
  Lahetysjono& j = jonot[indeksi];
  Lahetysyhteys& y = lahetysyhteydet[indeksi];
  std::unique_lock<std::mutex> l(j.lukko);
  while (!j.lopeta) {
    if (j.sanomat.empty() || y.soketti.load() == INVALID_SOCKET) {
      // The link opens on another thread without telling: look again soon.
      j.herate.wait_for(l, std::chrono::milliseconds(20));
      continue;
    }
    const Jonon_Sanoma sanoma = j.sanomat.front();
    j.lahetetaan = true;
    l.unlock();
    const int tulos = Laheta_Yhteydelle(y, static_cast<int>(sanoma.teksti.size()), sanoma.teksti.c_str(),
                                        sanoma.kuittaus);
    l.lock();
    const bool pois = tulos == 0 || tulos == VERKKOLOHKO_VIRHEELLINEN;
    if (pois && !j.sanomat.empty() && j.sanomat.front().numero == sanoma.numero) j.sanomat.pop_front();
    if (tulos == 0) j.pudotettuja = 0;
    const std::size_t jaljella = j.sanomat.size();
    if (tulos != 0 && tulos != EI_AUKI) {
      l.unlock();
      if (tulos != VERKKOLOHKO_VIRHEELLINEN) {
        char rivi[160];
        std::snprintf(rivi, sizeof rivi, "%s virhe %d, yhteys suljettu, %zu sanomaa odottaa", Linkin_Nimi(y).c_str(),
                      tulos, jaljella);
        Kirjoita_Lokiin("Lähetys", rivi);
      }
      Kerro_Lahetysvirheesta_Kerran(tulos);
      l.lock();
    }
    j.lahetetaan = false;
    j.herate.notify_all();
  }
}

// Queues the message on the link, starting its worker the first time.
void Jonoon(int indeksi, const std::string& teksti, bool kuittaus) {
  Lahetysjono& j = jonot[indeksi];
  std::size_t pudotettu = 0;
  std::uint64_t pudotettuja = 0;
  {
    std::lock_guard<std::mutex> l(j.lukko);
    if (j.lopeta) return;
    if (!j.tyontekija.joinable()) j.tyontekija = std::thread(Tyontekija, indeksi);
    const std::size_t raja = static_cast<std::size_t>(std::max(lahetysjonon_koko.load(), 1));
    while (j.sanomat.size() >= raja) {
      j.sanomat.pop_front();
      ++pudotettu;
    }
    j.pudotettuja += pudotettu;
    pudotettuja = j.pudotettuja;
    j.sanomat.push_back({j.seuraava++, teksti, kuittaus});
  }
  j.herate.notify_all();
  if (pudotettu == 0) return;
  Lahetysyhteys& y = lahetysyhteydet[indeksi];
  const std::string nimi = Linkin_Nimi(y);
  // A link down for long drops one per message: the first and every
  // thousandth are logged, with the count.
  if (pudotettuja == pudotettu || pudotettuja / 1000 != (pudotettuja - pudotettu) / 1000) {
    const std::string rivi = nimi + ", pudotettu " + std::to_string(pudotettuja);
    Kirjoita_Lokiin("Lähetysjono täynnä, vanhin sanoma pudotettu", rivi.c_str());
  }
  // The peer does not keep up: the link is marked down. Only shut down here
  // (the worker may be in a send under the link's lock); the failing send
  // closes it, and the reconnect timer opens it again.
  if (y.soketti.load() != INVALID_SOCKET) {
    Kirjoita_Lokiin("Yhteys merkitty katkenneeksi", nimi.c_str());
    Katkaise_Lahetys(y);
  }
}

// The link takes a message: open, or waiting to open with a backlog.
bool Jonottaa(int indeksi) {
  if (lahetysyhteydet[indeksi].soketti.load() != INVALID_SOCKET) return true;
  Lahetysjono& j = jonot[indeksi];
  std::lock_guard<std::mutex> l(j.lukko);
  return !j.sanomat.empty();
}

// The field of the next own message (valitys false) or of the next message
// relayed without an origin, into a buffer of SANOMALAHTEEN_TILA bytes; its length.
int Seuraava_Lahde(char* kentta, bool valitys) {
  std::lock_guard<std::mutex> lukko(lahteen_lukko);
  if (lahteen_tunniste[0] == '\0') {
    std::random_device satunnainen;
    std::snprintf(lahteen_tunniste, sizeof lahteen_tunniste, "%08X", static_cast<unsigned>(satunnainen()));
  }
  std::uint32_t n = 0;
  if (valitys) {
    valityslaskuri = valityslaskuri >= VALITYSLASKURIN_RAJA ? 1 : valityslaskuri + 1;
    n = valityslaskuri;
  } else {
    n = ++lahteen_laskuri;
  }
  return std::snprintf(kentta, SANOMALAHTEEN_TILA, "%s%s:%s%u%s", LAHDE_ALKU, lahteen_tunniste, valitys ? "0" : "",
                       static_cast<unsigned>(n), LAHDE_LOPPU);
}

// The message with a field of this PC's added (an own one, or one relayed
// without an origin); the text as it is when the field does not fit a block.
std::string Lahteen_Kanssa(const char* teksti, int pituus, bool valitys = false) {
  std::string tulos(teksti, static_cast<std::size_t>(pituus));
  char kentta[SANOMALAHTEEN_TILA];
  if (pituus + SANOMALAHTEEN_TILA >= VERKKOLOHKON_KOKO) return tulos;
  const int n = Seuraava_Lahde(kentta, valitys);
  tulos.append(kentta, static_cast<std::size_t>(n));
  return tulos;
}

}  // namespace

int Seuraava_Sanomalahde(char* kentta) { return Seuraava_Lahde(kentta, false); }

int Sanomalahteen_Alku(const char* teksti, int pituus, std::string* lahde) {
  if (lahde) lahde->clear();
  if (teksti == nullptr || pituus < LAHDE_ALKU_PIT + LAHDE_LOPPU_PIT + LAHTEEN_TUNNISTE + 2) return pituus;
  const int loppu = pituus - LAHDE_LOPPU_PIT;
  if (std::memcmp(teksti + loppu, LAHDE_LOPPU, LAHDE_LOPPU_PIT) != 0) return pituus;
  // ID, ':' and 1..10 digits.
  int numeroita = 0;
  while (numeroita < loppu && std::isdigit(static_cast<unsigned char>(teksti[loppu - 1 - numeroita]))) ++numeroita;
  if (numeroita < 1 || numeroita > 10) return pituus;
  const int kaksoispiste = loppu - 1 - numeroita;
  const int alku = kaksoispiste - LAHTEEN_TUNNISTE - LAHDE_ALKU_PIT;
  if (alku < 0 || teksti[kaksoispiste] != ':' ||
      std::memcmp(teksti + alku, LAHDE_ALKU, LAHDE_ALKU_PIT) != 0)
    return pituus;
  for (int i = alku + LAHDE_ALKU_PIT; i < kaksoispiste; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(teksti[i]))) return pituus;
  if (lahde) lahde->assign(teksti + alku + LAHDE_ALKU_PIT, static_cast<std::size_t>(loppu - alku - LAHDE_ALKU_PIT));
  return alku;
}

void Aseta_Sanomalahde(const char* tunniste) {
  std::lock_guard<std::mutex> lukko(lahteen_lukko);
  std::snprintf(lahteen_tunniste, sizeof lahteen_tunniste, "%s", tunniste ? tunniste : "");
  lahteen_laskuri = 0;
  valityslaskuri = 0;
}

int Verkon_Kirjoitus(int /*laji*/, int pituus, const char* teksti) {
  if (pituus < 1 || teksti == nullptr) return -1;
  Kaappaa(pituus, teksti);
  if (verkkoasetukset.Loki > 0)
    Kirjaa_Verkkotapahtuma(std::string(teksti, strnlen(teksti, static_cast<std::size_t>(pituus))).c_str());
  // The main window only sends an own message over the open links: without
  // one there is nothing to hand it.
  int tulos = 1;
  if (Linkki_Auki()) {
    // A box of a failing allocation may not be shown on a reader thread.
    auto* kopio = static_cast<char*>(
        Varaa_Muisti(OnUiThread() ? paaikkuna : nullptr, static_cast<std::size_t>(pituus) + 4));
    if (kopio == nullptr) return -2;
    std::memcpy(kopio, teksti, static_cast<std::size_t>(pituus));
    kopio[pituus] = '\0';
    tulos = IsWindow(paaikkuna) ? PostMessage(paaikkuna, WM_VERKKOSANOMA, static_cast<WPARAM>(pituus),
                                              reinterpret_cast<LPARAM>(kopio))
                                : 0;
    // Nobody takes the block.
    if (!tulos) Vapauta_Muisti(nullptr, kopio);
  }
  if (kuulutuskopio) {
    // Remembered even without a link: a PC at the other end of the serial
    // line that passes it on must not bring it back to be applied here.
    Muista(teksti, pituus, true);
    Laheta_Kuulutukseen(pituus, teksti);
  }
  if (pilvivienti) tulos = Siirra_Pilvijonoon("Kirjoita_Verkkoon()", pituus, teksti);
  return tulos;
}

void Merkitse_Sanoman_Lahettaja(const void* lohko, std::uint32_t osoite) {
  if (lohko == nullptr) return;
  std::lock_guard<std::mutex> lukko(lahettajien_lukko);
  if (lahettajat.size() >= LAHETTAJIEN_ENINTAAN) lahettajat.clear();
  lahettajat[lohko] = osoite;
}

void Unohda_Sanoman_Lahettaja(const void* lohko) { Ota_Sanoman_Lahettaja(lohko); }

LRESULT CmdVerkkoSanoma(HWND ikkuna, UINT, WPARAM wParam, LPARAM lParam) {
  char* teksti = reinterpret_cast<char*>(lParam);
  if (teksti == nullptr) return 0;
  // Taken first: the block is freed on every way out.
  const std::uint32_t lahettajan_osoite = Ota_Sanoman_Lahettaja(teksti);
  const bool oma = wParam != 0;
  int pituus = oma ? static_cast<int>(wParam) : static_cast<int>(std::strlen(teksti));
  if (pituus < 1) {
    Vapauta_Muisti(ikkuna, teksti);
    return 0;
  }
  // A received message with an origin is known by it, one without (an older
  // peer) by its text. The text is remembered either way for a serial link
  // that may bring it again.
  std::string lahde;
  const int alku = oma ? pituus : Sanomalahteen_Alku(teksti, pituus, &lahde);
  const std::string nakyva(teksti, static_cast<std::size_t>(alku));
  if (!oma && verkkoasetukset.Vastaanottoloki > 0) Kirjaa_Saatu_Tapahtuma(nakyva.c_str());
  bool toisto = false;
  if (oma || lahde.empty()) {
    // Own messages are remembered too, so one that comes back round a ring stops here.
    toisto = Muista(teksti, pituus, oma) && !oma;
  } else if (Oma_Lahde(lahde)) {
    toisto = true;
  } else {
    const bool lahde_tullut = Muista_Lahde(lahde);
    const bool teksti_tullut = Muista(teksti, alku, false);
    // An older peer linked to two PCs reaches each of them directly and
    // through the other's relay, under two origins: known by its text as
    // any message of an older peer.
    toisto = lahde_tullut || (Valitetty_Lahde(lahde) && teksti_tullut);
  }
  if (toisto) {
    Kirjoita_Lokiin("Sanoma jo saatu, ei välitetä", nakyva.c_str());
    Vapauta_Muisti(ikkuna, teksti);
    return 0;
  }
  // Forwarded with the origin it came with; an own one gets this PC's, and
  // one without gets this PC's relay origin: its echo round a ring is then
  // known here however late it comes, not only within the text's time.
  const std::string lahtenyt = oma || lahde.empty()
                                   ? Lahteen_Kanssa(teksti, pituus, !oma)
                                   : std::string(teksti, static_cast<std::size_t>(pituus));
  for (int i = 0; i < Linkkeja(); ++i) {
    if (!oma && lahetysyhteydet[i].vain_omat) continue;
    if (Jonottaa(i)) Jonoon(i, lahtenyt, verkkoasetukset.Jatko != 0);
  }
  if (!oma) {
    teksti[alku] = '\0';
    pituus = alku;
    if (pilvivienti) Siirra_Pilvijonoon("CmdVerkkoSanoma()", pituus, teksti);
    if (kuulutuskopio) Laheta_Kuulutukseen(pituus, teksti);
    char lahettaja[INET_ADDRSTRLEN] = "";
    if (lahettajan_osoite != 0xFFFFFFFFu) Pisteosoitteeksi(lahettajan_osoite, lahettaja);
    Kasittele_Verkkosanoma(teksti, pituus, lahettaja[0] != '\0' ? lahettaja : nullptr);
  }
  Vapauta_Muisti(ikkuna, teksti);
  return 0;
}

int Kirjoita_Verkkoon_Heti(int /*laji*/, int pituus, const char* teksti) {
  if (pituus < 1 || teksti == nullptr) return -1;
  Kaappaa(pituus, teksti);
  Muista(teksti, pituus, true);
  const std::string lahtenyt = Lahteen_Kanssa(teksti, pituus);
  int virhe = 0;
  for (int i = 0; i < Linkkeja(); ++i) {
    const int t = Laheta_Yhteydelle(lahetysyhteydet[i], static_cast<int>(lahtenyt.size()), lahtenyt.c_str(),
                                    verkkoasetukset.Kuittaus != 0);
    if (t == 0 || t == EI_AUKI) continue;
    char rivi[64];
    std::snprintf(rivi, sizeof rivi, "Send error %d (=%x)", t, static_cast<unsigned>(t));
    Kirjoita_Lokiin("Kirjoita_Verkkoon_Heti", rivi);
    if (virhe == 0) virhe = t;
  }
  Kerro_Lahetysvirhe(virhe);
  const std::string kopio(teksti, strnlen(teksti, static_cast<std::size_t>(pituus)));
  if (verkkoasetukset.Loki > 0) Kirjaa_Verkkotapahtuma(kopio.c_str());
  if (kuulutuskopio) Laheta_Kuulutukseen(pituus, teksti);
  // The first failure tells the caller that not every link got it.
  if (pilvivienti) return Siirra_Pilvijonoon("Kirjoita_Verkkoon_Heti()", pituus, teksti);
  return virhe;
}

bool Sanoma_Jo_Saatu(const char* teksti, int pituus) {
  if (teksti == nullptr || pituus < 1) return false;
  // A copy that kept the origin field is the text the network brought without it.
  pituus = Sanomalahteen_Alku(teksti, pituus, nullptr);
  return Muista(teksti, pituus, false);
}

int Lahetysjonossa(int indeksi) {
  if (indeksi < 0 || indeksi >= LAHETYSYHTEYKSIA) return 0;
  std::lock_guard<std::mutex> l(jonot[indeksi].lukko);
  return static_cast<int>(jonot[indeksi].sanomat.size());
}

bool Lahetysjonot_Levossa() {
  for (int i = 0; i < LAHETYSYHTEYKSIA; ++i) {
    Lahetysjono& j = jonot[i];
    std::lock_guard<std::mutex> l(j.lukko);
    if (j.lahetetaan || (!j.sanomat.empty() && lahetysyhteydet[i].soketti.load() != INVALID_SOCKET)) return false;
  }
  return true;
}

void Tyhjenna_Lahetysjonot() {
  viimeisin_lahetysvirhe_ms = -LAHETYSVIRHEIDEN_VALI_MS;
  for (Lahetysjono& j : jonot) {
    std::unique_lock<std::mutex> l(j.lukko);
    j.sanomat.clear();
    j.pudotettuja = 0;
    j.herate.wait(l, [&j] { return !j.lahetetaan; });
  }
}

void Hylkaa_Lahetysjono(int indeksi) {
  if (indeksi < 0 || indeksi >= LAHETYSYHTEYKSIA) return;
  Lahetysjono& j = jonot[indeksi];
  std::size_t n = 0;
  {
    std::lock_guard<std::mutex> l(j.lukko);
    n = j.sanomat.size();
    j.sanomat.clear();
    j.pudotettuja = 0;
  }
  if (n == 0) return;
  const std::string rivi = Linkin_Nimi(lahetysyhteydet[indeksi]) + ", " + std::to_string(n) + " sanomaa";
  Kirjoita_Lokiin("Yhteys suljettu, lähettämättä jäi", rivi.c_str());
}

void Lopeta_Lahetysjonot() {
  // What the open links still have to send gets one moment, shared by all, to go out.
  const auto raja = std::chrono::steady_clock::now() + std::chrono::milliseconds(LAHETYSJONON_LOPETUSAIKA_MS);
  for (int i = 0; i < LAHETYSYHTEYKSIA; ++i) {
    Lahetysjono& j = jonot[i];
    std::unique_lock<std::mutex> l(j.lukko);
    j.herate.wait_until(l, raja, [&j, i] {
      return j.sanomat.empty() || lahetysyhteydet[i].soketti.load() == INVALID_SOCKET;
    });
  }
  for (int i = 0; i < LAHETYSYHTEYKSIA; ++i) {
    Lahetysjono& j = jonot[i];
    bool kesken = false;
    {
      std::lock_guard<std::mutex> l(j.lukko);
      j.lopeta = true;
      kesken = j.lahetetaan;
    }
    j.herate.notify_all();
    // A send stuck on a peer that does not read would hold the end for its time-out.
    if (kesken) Katkaise_Lahetys(lahetysyhteydet[i]);
    if (j.tyontekija.joinable()) j.tyontekija.join();
    std::size_t n = 0;
    {
      // A later message starts the worker again.
      std::lock_guard<std::mutex> l(j.lukko);
      n = j.sanomat.size();
      j.sanomat.clear();
      j.pudotettuja = 0;
      j.lopeta = false;
    }
    if (n == 0) continue;
    const std::string rivi = Linkin_Nimi(lahetysyhteydet[i]) + ", " + std::to_string(n) + " sanomaa";
    Kirjoita_Lokiin("Lopetus, lähettämättä jäi", rivi.c_str());
  }
}

void Tyhjenna_Kiertovahti() {
  {
    std::lock_guard<std::mutex> lukko(vahdin_lukko);
    muistetut.clear();
    muistamisjarjestys.clear();
  }
  std::lock_guard<std::mutex> lukko(lahteiden_lukko);
  lahteet.clear();
}

void Aseta_Kiertovahdin_Kello(DWORD (*kello)()) { vahdin_kello.store(kello); }
