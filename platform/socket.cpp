// Sockets: the events bound to sockets are watched by the waits of
// system.cpp; here is what a socket has now, and the closing.
#include "platform/socket.h"

#include <fcntl.h>
#include <linux/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/qt_internal.h"
#include "platform/socket_events.h"
#include "platform/system.h"
#include "platform/window.h"

namespace pfsocket {
// The window notices of the socket end (closesocket).
void ForgetNotices(int socket);
}  // namespace pfsocket

int WSAGetLastError() { return errno; }
void WSASetLastError(int error) { errno = error; }

HANDLE WSACreateEvent() { return CreateEvent(nullptr, TRUE, FALSE, nullptr); }

BOOL WSACloseEvent(HANDLE event) {
  if (!pfsocket::BoundSocket(event, nullptr, nullptr)) {
    errno = EBADF;
    return FALSE;
  }
  pfsocket::BindEvent(event, -1, 0);
  if (CloseHandle(event)) return TRUE;
  errno = static_cast<int>(GetLastError());
  return FALSE;
}

BOOL WSASetEvent(HANDLE event) { return SetEvent(event); }
BOOL WSAResetEvent(HANDLE event) { return ResetEvent(event); }

long pfsocket::SocketEventsNow(int socket, long wanted, int* error) {
  if (error) *error = 0;
  pollfd p{socket, POLLIN | POLLRDHUP, 0};
  if (::poll(&p, 1, 0) <= 0 || (p.revents & POLLNVAL)) return 0;
  int listening = 0;
  socklen_t size = sizeof listening;
  if (::getsockopt(socket, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) == 0 && listening)
    return (p.revents & POLLIN) ? (wanted & FD_ACCEPT) : 0;
  int type = SOCK_STREAM;
  size = sizeof type;
  ::getsockopt(socket, SOL_SOCKET, SO_TYPE, &type, &size);
  long now = 0;
  if (type != SOCK_STREAM) {
    // A datagram is pending even when it is empty.
    if (p.revents & POLLIN) now |= FD_READ;
  } else {
    int pending = 0;
    if ((p.revents & POLLIN) && ::ioctl(socket, FIONREAD, &pending) == 0 && pending > 0) now |= FD_READ;
    if (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) {
      now |= FD_CLOSE;
      if ((p.revents & POLLERR) && error) {
        int code = 0;
        size = sizeof code;
        if (::getsockopt(socket, SOL_SOCKET, SO_ERROR, &code, &size) == 0) *error = code;
      }
    }
  }
  // Without FD_CLOSE wanted, the end is one more read (it gives 0), as poll() tells it.
  if ((now & FD_CLOSE) && !(wanted & FD_CLOSE) && (wanted & FD_READ)) now |= FD_READ;
  return now & wanted;
}

int WSAEventSelect(SOCKET s, HANDLE event, long events) {
  if (s < 0) {
    errno = ENOTSOCK;
    return SOCKET_ERROR;
  }
  int type = 0;
  socklen_t size = sizeof type;
  if (::getsockopt(s, SOL_SOCKET, SO_TYPE, &type, &size) != 0) return SOCKET_ERROR;
  // As with the original, a socket bound to an event does not block any more.
  const int flags = ::fcntl(s, F_GETFL);
  if (flags < 0 || ::fcntl(s, F_SETFL, flags | O_NONBLOCK) != 0) return SOCKET_ERROR;
  if (!pfsocket::BindEvent(event, s, events)) {
    errno = EBADF;
    return SOCKET_ERROR;
  }
  return 0;
}

int WSAEnumNetworkEvents(SOCKET s, HANDLE event, WSANETWORKEVENTS* events) {
  if (!events) {
    errno = EFAULT;
    return SOCKET_ERROR;
  }
  *events = {};
  int bound = -1;
  long wanted = 0;
  if (event) {
    if (!pfsocket::BoundSocket(event, &bound, &wanted)) {
      errno = EBADF;
      return SOCKET_ERROR;
    }
  }
  if (s < 0 || (event && bound != s)) {
    errno = ENOTSOCK;
    return SOCKET_ERROR;
  }
  int error = 0;
  events->lNetworkEvents = pfsocket::SocketEventsNow(s, wanted ? wanted : FD_READ | FD_CLOSE | FD_ACCEPT, &error);
  if (events->lNetworkEvents & FD_CLOSE) events->iErrorCode[FD_CLOSE_BIT] = error;
  if (event) ResetEvent(event);
  return 0;
}

int closesocket(SOCKET s) {
  if (s < 0) {
    errno = ENOTSOCK;
    return SOCKET_ERROR;
  }
  pfsocket::ForgetSocket(s);
  pfsocket::ForgetNotices(s);
  // Shut down first, so that a wait on it ends and the peer sees an orderly end;
  // unread bytes are drained, else closing would reset the connection.
  ::shutdown(s, SHUT_RDWR);
  const int flags = ::fcntl(s, F_GETFL);
  if (flags >= 0) ::fcntl(s, F_SETFL, flags | O_NONBLOCK);
  char drained[512];
  for (int i = 0; i < 256 && ::recv(s, drained, sizeof drained, 0) > 0; ++i) {
  }
  return ::close(s) == 0 ? 0 : SOCKET_ERROR;
}

int SocketBytesWaiting(SOCKET s) {
  int odottamassa = 0;
  if (s < 0 || ::ioctl(s, FIONREAD, &odottamassa) != 0) {
    if (s < 0) errno = ENOTSOCK;
    return SOCKET_ERROR;
  }
  return odottamassa;
}

// ---- Window notices (WSAAsyncSelect) ----------------------------------------------
// One watcher thread polls the sockets that want notices; what it finds is
// posted from the UI thread, followed by a message to a hidden window of this
// layer: when that one is handled, the notice has been, and the read notice is
// armed again if the socket was read meanwhile.
namespace {

constexpr UINT VIRITA_UUDELLEEN = WM_APP + 0x3F00;

struct Ilmoitukset {
  HWND ikkuna = nullptr;
  UINT viesti = 0;
  long tapahtumat = 0;
  unsigned sukupolvi = 0;
  unsigned lukuilmoitus = 0;      // number of the last read notice
  bool luku_ilmoitettu = false;   // a read notice awaits its handling
  bool sulku_ilmoitettu = false;
  bool lepaa = false;             // nothing to report until armed again
  std::uint64_t luettu = 0;       // bytes read by the program when the read notice went
  int odottamassa = 0;            // bytes pending then
};

struct Vahti {
  std::mutex lukko;
  std::map<int, Ilmoitukset> soketit;
  unsigned sukupolvia = 0;
  int herate = -1;  // eventfd that wakes the watcher
  HWND piiloikkuna = nullptr;
};

Vahti& Tila() {
  static Vahti* tila = new Vahti;  // outlives the watcher at exit
  return *tila;
}

void Herata() {
  const std::uint64_t yksi = 1;
  if (Tila().herate < 0) return;
  [[maybe_unused]] const ssize_t n = ::write(Tila().herate, &yksi, sizeof yksi);
}

bool Saatu(int s, std::uint64_t* saatu) {
  tcp_info tieto{};
  socklen_t koko = sizeof tieto;
  if (::getsockopt(s, IPPROTO_TCP, TCP_INFO, &tieto, &koko) != 0 ||
      koko < offsetof(tcp_info, tcpi_bytes_received) + sizeof tieto.tcpi_bytes_received)
    return false;
  *saatu = tieto.tcpi_bytes_received;
  return true;
}

// Bytes the program has read from a TCP socket, and those pending now. Bytes
// arriving between the two looks would count as read: looked at again.
bool Luettu(int s, std::uint64_t* luettu, int* odottamassa) {
  std::uint64_t ennen = 0, jalkeen = 0;
  for (int yritys = 0; yritys < 8; ++yritys) {
    *odottamassa = 0;
    if (!Saatu(s, &ennen)) {
      ::ioctl(s, FIONREAD, odottamassa);
      return false;
    }
    ::ioctl(s, FIONREAD, odottamassa);
    if (!Saatu(s, &jalkeen)) return false;
    if (jalkeen == ennen) break;
  }
  *luettu = ennen - static_cast<std::uint64_t>(*odottamassa);
  return true;
}

// The mark of a read notice: the socket's generation and the notice's number.
LPARAM Merkki(unsigned sukupolvi, unsigned numero) {
  return static_cast<LPARAM>((static_cast<std::uint64_t>(sukupolvi) << 32) | numero);
}

LRESULT Piiloikkunan_Proseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti != VIRITA_UUDELLEEN) return DefWindowProc(ikkuna, viesti, wParam, lParam);
  Vahti& v = Tila();
  std::lock_guard<std::mutex> lukko(v.lukko);
  auto it = v.soketit.find(static_cast<int>(wParam));
  // Only the mark of the notice still awaited re-arms: the mark of an earlier
  // one would see the reads of its own handler and let a second notice go for
  // data that the awaited one is to read.
  if (it == v.soketit.end() || !it->second.luku_ilmoitettu ||
      Merkki(it->second.sukupolvi, it->second.lukuilmoitus) != lParam)
    return 0;
  Ilmoitukset& r = it->second;
  std::uint64_t luettu = 0;
  int odottamassa = 0;
  const bool tcp = Luettu(it->first, &luettu, &odottamassa);
  // Read while the notice was handled: armed again, as a recv would do.
  if (tcp ? luettu != r.luettu : (odottamassa < r.odottamassa || odottamassa == 0)) {
    r.luku_ilmoitettu = false;
    r.lepaa = false;
    Herata();
  }
  return 0;
}

// UI thread: the notice, then the mark that follows it through the queue.
void Laheta_Ilmoitus(int s, unsigned sukupolvi, unsigned numero, long tapahtuma, int virhe) {
  pfq::RunOnUi(
      [=]() -> LRESULT {
        Vahti& v = Tila();
        HWND ikkuna = nullptr;
        UINT viesti = 0;
        {
          std::lock_guard<std::mutex> lukko(v.lukko);
          auto it = v.soketit.find(s);
          if (it == v.soketit.end() || it->second.sukupolvi != sukupolvi) return 0;
          ikkuna = it->second.ikkuna;
          viesti = it->second.viesti;
        }
        if (!v.piiloikkuna) {
          WNDCLASS luokka{};
          luokka.lpfnWndProc = Piiloikkunan_Proseduuri;
          luokka.lpszClassName = "PfSocketNotices";
          RegisterClass(&luokka);
          v.piiloikkuna = CreateWindowEx(0, "PfSocketNotices", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
        }
        PostMessage(ikkuna, viesti, static_cast<WPARAM>(s), WSAMAKESELECTREPLY(tapahtuma, virhe));
        if (tapahtuma == FD_READ)
          PostMessage(v.piiloikkuna, VIRITA_UUDELLEEN, static_cast<WPARAM>(s), Merkki(sukupolvi, numero));
        return 0;
      },
      false);
}

// What the watcher waits for on a socket: what it has not told yet.
short Odotettavat(const Ilmoitukset& r) {
  short maski = 0;
  if ((r.tapahtumat & FD_READ) && !r.luku_ilmoitettu) maski |= POLLIN;
  if ((r.tapahtumat & FD_CLOSE) && !r.sulku_ilmoitettu) maski |= POLLRDHUP;
  return maski;
}

// Under the lock: what the socket has now that is to be told; the notices go.
void Tarkista(int s, Ilmoitukset& r) {
  int virhe = 0;
  const long nyt = pfsocket::SocketEventsNow(s, FD_READ | FD_CLOSE, &virhe);
  bool kerrottu = false;
  const bool dataa = (nyt & FD_READ) && (r.tapahtumat & FD_READ);
  if (dataa && !r.luku_ilmoitettu) {
    r.luku_ilmoitettu = true;
    r.odottamassa = 0;
    r.luettu = 0;
    Luettu(s, &r.luettu, &r.odottamassa);
    Laheta_Ilmoitus(s, r.sukupolvi, ++r.lukuilmoitus, FD_READ, 0);
    kerrottu = true;
  }
  if ((nyt & FD_CLOSE) && (r.tapahtumat & FD_CLOSE) && !r.sulku_ilmoitettu && !dataa) {
    r.sulku_ilmoitettu = true;
    Laheta_Ilmoitus(s, r.sukupolvi, r.lukuilmoitus, FD_CLOSE, virhe);
    kerrottu = true;
  }
  // A socket that is ready but has nothing to tell is left out of the waits
  // until it is armed again, so that its state does not wake the watcher anew.
  // Only a state that would wake the wait at once counts: a wake-up from a wait
  // made before the socket's number was taken by a new socket says nothing of
  // this one, and resting it then would lose its close for good.
  if (!kerrottu) {
    pollfd p{s, Odotettavat(r), 0};
    if (::poll(&p, 1, 0) != 0) r.lepaa = true;
  }
}

void Vahdi() {
  Vahti& v = Tila();
  std::vector<pollfd> kohteet;
  for (;;) {
    kohteet.clear();
    kohteet.push_back(pollfd{v.herate, POLLIN, 0});
    {
      std::lock_guard<std::mutex> lukko(v.lukko);
      for (auto& [s, r] : v.soketit) {
        if (r.lepaa) continue;
        if (const short maski = Odotettavat(r)) kohteet.push_back(pollfd{s, maski, 0});
      }
    }
    if (::poll(kohteet.data(), kohteet.size(), -1) < 0) continue;
    if (kohteet[0].revents & POLLIN) {
      std::uint64_t luku;
      [[maybe_unused]] ssize_t n = ::read(v.herate, &luku, sizeof luku);
    }
    std::lock_guard<std::mutex> lukko(v.lukko);
    for (std::size_t i = 1; i < kohteet.size(); ++i) {
      if (!kohteet[i].revents || (kohteet[i].revents & POLLNVAL)) continue;
      auto it = v.soketit.find(kohteet[i].fd);
      if (it != v.soketit.end() && !it->second.lepaa) Tarkista(it->first, it->second);
    }
  }
}

}  // namespace

int WSAAsyncSelect(SOCKET s, HWND window, UINT message, long events) {
  int tyyppi = 0;
  socklen_t koko = sizeof tyyppi;
  if (s < 0 || ::getsockopt(s, SOL_SOCKET, SO_TYPE, &tyyppi, &koko) != 0) {
    errno = ENOTSOCK;
    return SOCKET_ERROR;
  }
  if (events != 0 && (!window || !IsWindow(window))) {
    errno = EINVAL;
    return SOCKET_ERROR;
  }
  const int liput = ::fcntl(s, F_GETFL);
  if (liput < 0 || ::fcntl(s, F_SETFL, liput | O_NONBLOCK) != 0) return SOCKET_ERROR;
  Vahti& v = Tila();
  static std::once_flag kaynnistys;
  std::call_once(kaynnistys, [&v] {
    v.herate = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    std::thread(Vahdi).detach();
  });
  // Events bound to the socket give way to the notices, as with the original.
  pfsocket::ForgetSocket(s);
  {
    std::lock_guard<std::mutex> lukko(v.lukko);
    if (events == 0) {
      v.soketit.erase(s);
    } else {
      auto [it, uusi] = v.soketit.try_emplace(s);
      Ilmoitukset& r = it->second;
      if (uusi) r.sukupolvi = ++v.sukupolvia;
      r.ikkuna = window;
      r.viesti = message;
      r.tapahtumat = events & (FD_READ | FD_CLOSE);
      r.luku_ilmoitettu = false;
      r.lepaa = false;
    }
  }
  Herata();
  return 0;
}

namespace pfsocket {
// closesocket: the socket's notices end with it.
void ForgetNotices(int socket) {
  Vahti& v = Tila();
  {
    std::lock_guard<std::mutex> lukko(v.lukko);
    if (v.soketit.erase(socket) == 0) return;
  }
  Herata();
}
}  // namespace pfsocket
