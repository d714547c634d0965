#include "network/soketit.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "racedata/yhteiset.h"
#include "racedata/saieilmoitus.h"
#include "platform/prompt.h"
#include "platform/system.h"
#include "platform/ftp.h"
#include "platform/window.h"
#include "platform/winhttp.h"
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
  // The library's own text of its codes; other codes are the system's.
  // The FTP calls report codes of the other library, whose texts differ.
  const bool ftp = moduuli != nullptr && std::string(moduuli) == "wininet.dll";
  std::string selitys = ftp ? InternetErrorText(virhe) : WinHttpErrorText(virhe);
  if (selitys.empty() && virhe < 12000) selitys = SystemErrorText(virhe);
  if (selitys.empty()) {
    char teksti[96];
    std::snprintf(teksti, sizeof teksti, "Call to FormatMessage() failed...; System Error number: %d.",
                  static_cast<int>(virhe));
    if (!OnUiThread()) Nayta_Ilmoitus_Saikeesta(teksti, "InternetErrorOut() Failed", MB_OK | MB_ICONERROR);
    else MessageBox(omistaja, teksti, "InternetErrorOut() Failed", MB_OK | MB_ICONERROR);
    return 1;
  }
  char koodi[32];
  std::snprintf(koodi, sizeof koodi, "; code:%d", static_cast<int>(virhe));
  std::string teksti = kutsu ? kutsu : "";
  teksti += "; ";
  teksti += selitys;
  teksti += "; device/action:";
  teksti += paikka ? paikka : "";
  teksti += koodi;
  constexpr const char* OTSIKKO = "Internet Error Message, continue anyhow?";
  // A worker thread cannot wait for the answer: the box is shown by the
  // main window and the worker stops.
  if (!OnUiThread()) {
    Nayta_Ilmoitus_Saikeesta(teksti.c_str(), OTSIKKO, MB_YESNO | MB_ICONWARNING);
    return 1;
  }
  return MessageBox(omistaja, teksti.c_str(), OTSIKKO, MB_YESNO | MB_ICONWARNING) == IDNO ? 1 : 0;
}
