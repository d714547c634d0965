// The race|result decoder client library of our own (see the header for the
// wire protocol).
#include "devices/ubidium_kirjasto/ubidium_kirjasto.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

// Speaks the decoder's framed protocol over two TCP connections for each client: one for commands
// with their answers, one for passings. CreateUbidiumClient opens the first and OpenPassingStream
// the second; SendViaPassingStream then asks for passings, and ReadPassingStream waits for them
// one record at a time. Clients, commands and requests live in fixed tables guarded by lukko,
// which is not held during network waits. Deleting a client shuts its sockets down, which wakes
// the threads waiting on them.
#define VIENTI extern "C" __attribute__((visibility("default")))

namespace {

// Also the divisor that splits a client index into slot and generation.
constexpr int ASIAKKAITA = 16;
// Commands and requests are never freed; their numbers go round, and the 65th new one takes the
// place of the first.
constexpr int KOMENTOJA = 64;

struct Asiakas {
  int indeksi = -1;  // the client index handed out: slot and generation
  // Stays true after deletion until the sockets are closed, so that CreateUbidiumClient does not
  // take the slot too early.
  bool kaytossa = false;
  bool poistettu = false;
  int komentoyhteys = -1;
  int ohitusyhteys = -1;
  int lukijoita = 0;  // threads using the passing connection
  // Kept for OpenPassingStream, which connects to the same address again.
  sockaddr_in osoite{};
  std::mutex komentolukko;  // one request and its answer at a time
};

struct Komento {
  bool kaytossa = false;
  std::uint32_t alku = 0;
  std::uint32_t loppu = 0;
};
struct Pyynto {
  bool kaytossa = false;
  // -1 until a command is attached; SendViaPassingStream refuses such a request.
  int komento = -1;
};

// Guards the tables and the counters below. Where both locks are needed, a client's komentolukko
// is taken first and lukko after it; the opposite order could deadlock.
std::mutex lukko;
Asiakas asiakkaat[ASIAKKAITA];
Komento komennot[KOMENTOJA];
Pyynto pyynnot[KOMENTOJA];
int seuraava_komento = 0;
int seuraava_pyynto = 0;
// Grows with each client, so that the index of a deleted client never names
// the next client of its slot.
int sukupolvi = 0;

// The slot of a client index; its generation is checked against the slot's.
Asiakas* Paikka(int indeksi) {
  if (indeksi < 0) return nullptr;
  // Index 35 is slot 3 of generation 2. The slot may by now belong to another client, so callers
  // must ask Elossa under lukko before using it.
  return &asiakkaat[indeksi % ASIAKKAITA];
}

// Under lukko: the client of the index is the slot's current one and not deleted.
bool Elossa(const Asiakas& a, int indeksi) { return a.kaytossa && !a.poistettu && a.indeksi == indeksi; }

bool Kirjoita(int fd, const void* tavut, std::size_t n) {
  const char* p = static_cast<const char*>(tavut);
  while (n > 0) {
    // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL makes a broken connection
    // an error here instead of a signal that would end the program.
    const ssize_t k = ::send(fd, p, n, MSG_NOSIGNAL);
    if (k < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += k;
    n -= static_cast<std::size_t>(k);
  }
  return true;
}

bool Lue(int fd, void* kohde, std::size_t n) {
  char* p = static_cast<char*>(kohde);
  while (n > 0) {
    const ssize_t k = ::recv(fd, p, n, 0);
    if (k < 0 && errno == EINTR) continue;
    // 0 means that the other end closed or the socket was shut down. Bytes already received stay
    // in kohde, but the caller must not use them.
    if (k <= 0) return false;
    p += k;
    n -= static_cast<std::size_t>(k);
  }
  return true;
}

bool Laheta_Kehys(int fd, char laji, const void* tiedot, std::uint32_t pituus) {
  // The kind, then the length with its lowest byte first: 300 goes out as 44, 1, 0, 0.
  unsigned char alku[5] = {static_cast<unsigned char>(laji), static_cast<unsigned char>(pituus & 0xFF),
                           static_cast<unsigned char>((pituus >> 8) & 0xFF),
                           static_cast<unsigned char>((pituus >> 16) & 0xFF),
                           static_cast<unsigned char>((pituus >> 24) & 0xFF)};
  return Kirjoita(fd, alku, sizeof alku) && Kirjoita(fd, tiedot, pituus);
}

// The next frame: its kind, its payload into tiedot. False when the
// connection broke or the frame cannot be true.
bool Lue_Kehys(int fd, char* laji, std::vector<char>& tiedot) {
  unsigned char alku[5];
  if (!Lue(fd, alku, sizeof alku)) return false;
  // The top byte is widened to unsigned first, because shifting a value of 128 or more by 24 would
  // reach the sign bit of an int.
  const std::uint32_t pituus = alku[1] | (alku[2] << 8) | (alku[3] << 16) | (std::uint32_t{alku[4]} << 24);
  // Tested before the resize, so that a garbled length cannot ask for gigabytes of memory.
  if (pituus > UBIDIUM_KEHYS_ENINTAAN) return false;
  *laji = static_cast<char>(alku[0]);
  tiedot.resize(pituus);
  return pituus == 0 || Lue(fd, tiedot.data(), pituus);
}

// The expected answer of the kind and length to a request on the command connection.
bool Kysy(int asiakas, char laji, const void* tiedot, std::uint32_t pituus, char vastauslaji, void* vastaus,
          std::uint32_t vastauksen_pituus) {
  Asiakas* paikka = Paikka(asiakas);
  if (!paikka) return false;
  Asiakas& a = *paikka;
  // Held until the answer has been read; otherwise two threads could each read the other's answer.
  std::lock_guard<std::mutex> l(a.komentolukko);
  int fd;
  {
    // Held only to check the client and copy the descriptor, so a slow decoder does not stop the
    // calls for other clients.
    std::lock_guard<std::mutex> g(lukko);
    if (!Elossa(a, asiakas)) return false;
    fd = a.komentoyhteys;
  }
  if (!Laheta_Kehys(fd, laji, tiedot, pituus)) return false;
  char saatu = 0;
  std::vector<char> tavut;
  // An answer of another kind or size counts as a failure and leaves vastaus untouched.
  if (!Lue_Kehys(fd, &saatu, tavut) || saatu != vastauslaji || tavut.size() != vastauksen_pituus) return false;
  // Records travel as their bytes in memory, so both ends need the same layout and byte order.
  std::memcpy(vastaus, tavut.data(), vastauksen_pituus);
  return true;
}

// A decoder that does not answer must not hold the caller for the system's
// minutes: the connection is waited for at most this long.
constexpr int YHDISTAMISEN_RAJA_MS = 5000;

// Connects without blocking so that the wait can be limited, then returns a blocking socket, or
// -1.
int Yhdista(const sockaddr_in& osoite) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  int virhe = 0;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&osoite), sizeof osoite) != 0) {
    virhe = errno;
    if (virhe == EINPROGRESS) {
      pollfd p{fd, POLLOUT, 0};
      int n;
      do {
        n = ::poll(&p, 1, YHDISTAMISEN_RAJA_MS);
      } while (n < 0 && errno == EINTR);
      socklen_t koko = sizeof virhe;
      if (n == 0)
        virhe = ETIMEDOUT;
      else if (n < 0 || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &virhe, &koko) != 0)
        virhe = errno ? errno : EIO;
    }
  }
  // Kirjoita and Lue take a would-block error for a broken connection, so the socket must be
  // blocking again before it is handed out.
  if (virhe != 0 || ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Under lukko: the sockets of a deleted client closed once no reader uses them.
void Sulje_Jos_Vapaa(Asiakas& a) {
  // Callable by whoever leaves last: after the closing poistettu is false, so a further call does
  // nothing.
  if (!a.poistettu || a.lukijoita > 0) return;
  if (a.komentoyhteys >= 0) ::close(a.komentoyhteys);
  if (a.ohitusyhteys >= 0) ::close(a.ohitusyhteys);
  a.komentoyhteys = -1;
  a.ohitusyhteys = -1;
  a.kaytossa = false;
  a.poistettu = false;
}

Ubidium_Ohitus Loppu() {
  Ubidium_Ohitus o{};
  o.loppu = UBIDIUM_LOPPU;
  return o;
}

}  // namespace

VIENTI int CreateUbidiumClient(const char* teksti) {
  if (!teksti) return -1;
  char osoite[64];
  int portti = 0;
  // Only digits and dots are taken, so a host name is refused. The width 63 leaves room for the
  // NUL, and both parts must be present.
  if (std::sscanf(teksti, "%63[0-9.]:%d", osoite, &portti) != 2 || portti < 1 || portti > 65535) return -1;
  sockaddr_in s{};
  s.sin_family = AF_INET;
  s.sin_port = htons(static_cast<std::uint16_t>(portti));
  if (::inet_pton(AF_INET, osoite, &s.sin_addr) != 1) return -1;
  // Connects before lukko is taken, since the wait may last seconds and would hold up every other
  // call.
  const int fd = Yhdista(s);
  if (fd < 0) return -1;
  std::lock_guard<std::mutex> l(lukko);
  for (int i = 0; i < ASIAKKAITA; ++i) {
    Asiakas& a = asiakkaat[i];
    if (a.kaytossa) continue;
    a.kaytossa = true;
    a.poistettu = false;
    // The limit keeps the index a positive int: the highest generation, 134217726, in slot 15
    // gives 2147483631.
    sukupolvi = (sukupolvi + 1) % (0x7FFFFFFF / ASIAKKAITA);
    // The first client gets generation 1 and slot 0, index 16.
    a.indeksi = sukupolvi * ASIAKKAITA + i;
    a.komentoyhteys = fd;
    a.ohitusyhteys = -1;
    a.lukijoita = 0;
    a.osoite = s;
    return a.indeksi;
  }
  ::close(fd);
  return -1;
}

VIENTI int DeleteUbidiumClient(int asiakas) {
  Asiakas* paikka = Paikka(asiakas);
  if (!paikka) return -1;
  Asiakas& a = *paikka;
  {
    std::lock_guard<std::mutex> l(lukko);
    if (!Elossa(a, asiakas)) return -1;
    // From here on Elossa refuses the index, so no new request or reader can start and a second
    // deletion returns -1.
    a.poistettu = true;
    // Wakes a request and a reader waiting on the sockets; the descriptors
    // stay until both have left.
    if (a.komentoyhteys >= 0) ::shutdown(a.komentoyhteys, SHUT_RDWR);
    if (a.ohitusyhteys >= 0) ::shutdown(a.ohitusyhteys, SHUT_RDWR);
  }
  // Waits until a request in progress has left the command connection; the shutdown above makes
  // that wait short.
  std::lock_guard<std::mutex> pyynto(a.komentolukko);
  std::lock_guard<std::mutex> l(lukko);
  // With a reader still counted this does nothing, and that reader does the closing as it leaves.
  Sulje_Jos_Vapaa(a);
  return 0;
}

VIENTI int OpenPassingStream(int asiakas) {
  Asiakas* paikka = Paikka(asiakas);
  if (!paikka) return -1;
  Asiakas& a = *paikka;
  sockaddr_in s;
  {
    std::lock_guard<std::mutex> l(lukko);
    // A client has at most one passing connection.
    if (!Elossa(a, asiakas) || a.ohitusyhteys >= 0) return -1;
    s = a.osoite;
  }
  const int fd = Yhdista(s);
  if (fd < 0) return -1;
  std::lock_guard<std::mutex> l(lukko);
  // Asked again because lukko was free during the connecting: the client may have been deleted, or
  // another thread may have opened the stream.
  if (!Elossa(a, asiakas) || a.ohitusyhteys >= 0) {
    ::close(fd);
    return -1;
  }
  a.ohitusyhteys = fd;
  // The slot counted from 1, so index 35 gives 4. It is not an index for the other calls.
  return asiakas % ASIAKKAITA + 1;
}

// No status stream is offered, but the entry point must exist: Lataa_Ubidium_Kirjasto rejects a
// library that lacks one of its names.
VIENTI int OpenStatusStream(int) { return -1; }

VIENTI int NewCmdGetPassings() {
  std::lock_guard<std::mutex> l(lukko);
  const int k = seuraava_komento;
  seuraava_komento = (seuraava_komento + 1) % KOMENTOJA;
  komennot[k] = Komento{true, 0, 0};
  return k;
}

VIENTI int Set_CmdGetPassings_Start_Start_Ref(int komento, int viite) {
  std::lock_guard<std::mutex> l(lukko);
  if (komento < 0 || komento >= KOMENTOJA || !komennot[komento].kaytossa) return -1;
  komennot[komento].alku = static_cast<std::uint32_t>(viite);
  return 0;
}

VIENTI int Set_CmdGetPassings_End_End_Ref(int komento, int viite) {
  std::lock_guard<std::mutex> l(lukko);
  if (komento < 0 || komento >= KOMENTOJA || !komennot[komento].kaytossa) return -1;
  komennot[komento].loppu = static_cast<std::uint32_t>(viite);
  return 0;
}

VIENTI int NewPassingRequest() {
  std::lock_guard<std::mutex> l(lukko);
  const int p = seuraava_pyynto;
  seuraava_pyynto = (seuraava_pyynto + 1) % KOMENTOJA;
  pyynnot[p] = Pyynto{true, -1};
  return p;
}

VIENTI int Set_PassingRequest_Cmd_Get(int pyynto, int komento) {
  std::lock_guard<std::mutex> l(lukko);
  if (pyynto < 0 || pyynto >= KOMENTOJA || !pyynnot[pyynto].kaytossa) return -1;
  if (komento < 0 || komento >= KOMENTOJA || !komennot[komento].kaytossa) return -1;
  // The number is stored, not the contents, so references set on the command later still count
  // when the request is sent.
  pyynnot[pyynto].komento = komento;
  return 0;
}

VIENTI int SendViaPassingStream(int asiakas, int pyynto) {
  Asiakas* paikka = Paikka(asiakas);
  if (!paikka) return -1;
  Asiakas& a = *paikka;
  std::uint32_t viitteet[2];
  int fd;
  {
    std::lock_guard<std::mutex> l(lukko);
    if (pyynto < 0 || pyynto >= KOMENTOJA || !pyynnot[pyynto].kaytossa || pyynnot[pyynto].komento < 0) return -1;
    const Komento& k = komennot[pyynnot[pyynto].komento];
    // Copied under the lock, so that a command slot reused during the sending does not change what
    // goes out.
    viitteet[0] = k.alku;
    viitteet[1] = k.loppu;
    if (!Elossa(a, asiakas) || a.ohitusyhteys < 0) return -1;
    fd = a.ohitusyhteys;
    // Counted as a user of the connection, so that a deletion meanwhile leaves the closing to this
    // call.
    ++a.lukijoita;
  }
  char laji = 0;
  std::vector<char> tavut;
  std::int32_t tulos = -1;
  // The very next frame must be the 4-byte 'R' answer; anything else gives -1. No other thread may
  // be reading the stream at the same time, or it could take the answer.
  if (Laheta_Kehys(fd, 'G', viitteet, sizeof viitteet) && Lue_Kehys(fd, &laji, tavut) && laji == 'R' &&
      tavut.size() == sizeof tulos)
    std::memcpy(&tulos, tavut.data(), sizeof tulos);
  std::lock_guard<std::mutex> l(lukko);
  --a.lukijoita;
  Sulje_Jos_Vapaa(a);
  return tulos;
}

VIENTI Ubidium_Ohitus ReadPassingStream(int asiakas) {
  Asiakas* paikka = Paikka(asiakas);
  if (!paikka) return Loppu();
  Asiakas& a = *paikka;
  int fd;
  {
    std::lock_guard<std::mutex> l(lukko);
    if (!Elossa(a, asiakas) || a.ohitusyhteys < 0) return Loppu();
    fd = a.ohitusyhteys;
    ++a.lukijoita;
  }
  Ubidium_Ohitus ohitus = Loppu();
  std::vector<char> tavut;
  char laji = 0;
  while (Lue_Kehys(fd, &laji, tavut)) {
    // Frames of other kinds are skipped and the wait goes on.
    if (laji != 'P') continue;
    // A passing of the wrong size leaves the end record in place, so the caller stops reading.
    if (tavut.size() == sizeof ohitus) std::memcpy(&ohitus, tavut.data(), sizeof ohitus);
    break;
  }
  std::lock_guard<std::mutex> l(lukko);
  --a.lukijoita;
  // A record that arrived while the client was being deleted is dropped in favour of the end
  // record.
  if (a.poistettu) {
    Sulje_Jos_Vapaa(a);
    return Loppu();
  }
  return ohitus;
}

VIENTI Ubidium_Asetuslista GetSettings(int asiakas, Ubidium_Avaimet avaimet) {
  Ubidium_Asetuslista vastaus{};
  // A failed exchange gives an empty list, which a caller cannot tell from an answer without
  // settings.
  if (!Kysy(asiakas, 'Q', &avaimet, sizeof avaimet, 'S', &vastaus, sizeof vastaus)) vastaus = Ubidium_Asetuslista{};
  return vastaus;
}

VIENTI Ubidium_Asetuslista SetSettings(int asiakas, Ubidium_Asetuslista asetukset) {
  Ubidium_Asetuslista vastaus{};
  if (!Kysy(asiakas, 'W', &asetukset, sizeof asetukset, 'S', &vastaus, sizeof vastaus)) vastaus = Ubidium_Asetuslista{};
  return vastaus;
}

VIENTI int SetTime(int asiakas, Ubidium_Aika aika) {
  std::int32_t tulos = -1;
  // -1 stands both for a failed exchange and for a decoder that itself answered -1.
  return Kysy(asiakas, 'T', &aika, sizeof aika, 'R', &tulos, sizeof tulos) ? tulos : -1;
}

VIENTI int PressKey(int asiakas, int nappain) {
  // Sent as exactly 4 bytes, whatever the size of int.
  const std::int32_t koodi = nappain;
  std::int32_t tulos = -1;
  return Kysy(asiakas, 'K', &koodi, sizeof koodi, 'R', &tulos, sizeof tulos) ? tulos : -1;
}
