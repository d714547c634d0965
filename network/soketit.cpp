#include "network/soketit.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "frame/kehys.h"
#include "frame/saieilmoitus.h"
#include "platform/prompt.h"
#include "platform/system.h"
#include "platform/window.h"
#include "racedata/apu.h"

int Yhdista_Rajatusti(SOCKET s, std::uint32_t osoite, int portti, int raja_ms) {
  sockaddr_in kohde{};
  kohde.sin_family = AF_INET;
  kohde.sin_addr.s_addr = osoite;
  kohde.sin_port = htons(static_cast<std::uint16_t>(portti));
  // A peer that does not answer must not hold the caller for the system's
  // minutes: the connection is waited for at most the limit.
  const int liput = ::fcntl(s, F_GETFL);
  ::fcntl(s, F_SETFL, liput | O_NONBLOCK);
  int virhe = 0;
  if (::connect(s, reinterpret_cast<const sockaddr*>(&kohde), sizeof kohde) != 0) {
    virhe = errno;
    if (virhe == EINPROGRESS) {
      pollfd p{s, POLLOUT, 0};
      int n;
      do {
        n = ::poll(&p, 1, raja_ms);
      } while (n < 0 && errno == EINTR);
      socklen_t koko = sizeof virhe;
      if (n == 0)
        virhe = ETIMEDOUT;
      else if (n < 0 || ::getsockopt(s, SOL_SOCKET, SO_ERROR, &virhe, &koko) != 0)
        virhe = errno;
    }
  }
  if (virhe == 0) ::fcntl(s, F_SETFL, liput);
  return virhe;
}

SOCKET MakeConnection(std::uint32_t osoite, int portti) {
  if (osoite == 0xFFFFFFFFu) return INVALID_SOCKET;
  const SOCKET s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return INVALID_SOCKET;
  const int virhe = Yhdista_Rajatusti(s, osoite, portti, YHDISTAMISEN_RAJA_MS);
  if (virhe != 0) {
    ::close(s);
    Nayta_Virhekoodin_Teksti(paaikkuna, virhe, "MakeConnection");
    return INVALID_SOCKET;
  }
  return s;
}

SOCKET Sulje_Soketti(HWND omistaja, SOCKET soketti) {
  if (soketti == INVALID_SOCKET) return INVALID_SOCKET;
  // A socket that never got connected has nothing to shut down.
  if (::shutdown(soketti, SHUT_RDWR) != 0 && errno != ENOTCONN)
    Nayta_Virhekoodin_Teksti(omistaja, WSAGetLastError(), "shutdown");
  // What the peer still sends is read and dropped, so it sees an orderly end;
  // the drain stops when nothing more is waiting, so a silent peer cannot hold us.
  const int liput = ::fcntl(soketti, F_GETFL);
  if (liput >= 0) ::fcntl(soketti, F_SETFL, liput | O_NONBLOCK);
  char roskat[64];
  for (int i = 0; i < 1024 && ::recv(soketti, roskat, sizeof roskat, 0) > 0; ++i) {
  }
  if (closesocket(soketti) != 0) {
    const int virhe = WSAGetLastError();
    if (virhe != WSAENOTSOCK && virhe != EBADF) Nayta_Virhekoodin_Teksti(omistaja, virhe, "closesocket");
  }
  return INVALID_SOCKET;
}

int Nayta_Virhekoodin_Teksti(HWND omistaja, int koodi, const char* otsikko) {
  // A worker thread never shows a box itself: the main window does.
  if (!OnUiThread()) return Nayta_Virhekoodi_Saikeesta(koodi, otsikko);
  return Nayta_Virhekoodin_Teksti_Moduulista(omistaja, otsikko, static_cast<DWORD>(koodi), nullptr);
}

int InternetErrorOut(HWND omistaja, DWORD virhe, const char* moduuli, const char* kutsu, const char* paikka) {
  std::string teksti = SystemErrorText(virhe);
  teksti += "\n";
  teksti += moduuli ? moduuli : "";
  teksti += ": ";
  teksti += kutsu ? kutsu : "";
  if (paikka && *paikka) {
    teksti += "\n";
    teksti += paikka;
  }
  teksti += "\n\nInternet Error Message, continue anyhow?";
  return MessageBox(omistaja, teksti.c_str(), "Internet Error Message", MB_YESNO | MB_ICONWARNING);
}
