// Model readers: not built yet, the default readers in their place.
#include "devices/mallilukijat.h"

#include "devices/lukijat.h"
#include "platform/system.h"

DWORD Lue_Comet_saie(void* portti) { return Lue_Sarjaporttia_saie(portti); }
DWORD Lue_S3_saie(void* portti) { return Lue_Sarjaporttia_saie(portti); }
DWORD Lue_S4_saie(void* portti) { return Lue_Sarjaporttia_saie(portti); }
DWORD Lue_Atux_saie(void* portti) { return Lue_Sarjaporttia_saie(portti); }
DWORD Lue_Dline_saie(void* portti) { return Lue_Sarjaporttia_saie(portti); }
DWORD Lue_Regnly_saie(void* portti) { return Lue_Sarjaporttia_saie(portti); }
DWORD Lue_Ajanotosta_saie(void* portti) { return Lue_Sarjaporttia_saie(portti); }
DWORD Lue_CChip_saie(void* portti) { return Lue_Sarjaporttia_saie(portti); }
DWORD Lue_MicroTime_saie(void* portti) { return Lue_Sarjaporttia_saie(portti); }
DWORD Lue_Eltrip_saie(void* portti) { return Lue_Sarjaporttia_saie(portti); }
DWORD Lue_YR9700_Sarjaporttia_saie(void* portti) { return Lue_Sarjaporttia_saie(portti); }
DWORD Lue_BISA_Lukijaa_saie(void* portti) { return Lue_TCP_Porttia_saie(portti); }
DWORD Lue_ChronoTrack_UDP_saie(void* portti) { return Lue_TCP_Porttia_saie(portti); }
DWORD Lue_Sirit_saie(void* portti) { return Lue_TCP_Porttia_saie(portti); }

SOCKET Odota_BISA_Yhteytta(HWND, int porttinumero, int sekunnit) {
  const SOCKET kuuntelija = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (kuuntelija < 0) return INVALID_SOCKET;
  const int kylla = 1;
  ::setsockopt(kuuntelija, SOL_SOCKET, SO_REUSEADDR, &kylla, sizeof kylla);
  sockaddr_in osoite{};
  osoite.sin_family = AF_INET;
  osoite.sin_addr.s_addr = htonl(INADDR_ANY);
  osoite.sin_port = htons(static_cast<std::uint16_t>(porttinumero));
  HANDLE tapahtuma = WSACreateEvent();
  SOCKET yhteys = INVALID_SOCKET;
  if (tapahtuma && ::bind(kuuntelija, reinterpret_cast<sockaddr*>(&osoite), sizeof osoite) == 0 &&
      ::listen(kuuntelija, SOMAXCONN) == 0 && WSAEventSelect(kuuntelija, tapahtuma, FD_ACCEPT) == 0) {
    // Steps of a second, as many as there are seconds.
    for (int askel = 0; askel < sekunnit && yhteys == INVALID_SOCKET; ++askel) {
      if (WaitForSingleObject(tapahtuma, 1000) != WAIT_OBJECT_0) continue;
      yhteys = ::accept4(kuuntelija, nullptr, nullptr, SOCK_CLOEXEC);
    }
  }
  closesocket(kuuntelija);
  if (tapahtuma) WSACloseEvent(tapahtuma);
  return yhteys;
}
