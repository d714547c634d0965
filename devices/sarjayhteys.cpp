#include "devices/sarjayhteys.h"

#include <cstdio>

#include "devices/hutag.h"
#include "devices/kellolaitteet.h"
#include "racedata/yhteiset.h"
#include "platform/comm.h"
#include "platform/system.h"
#include "platform/win.h"
#include "racedata/apu.h"

namespace {

constexpr int TAGGA = 476;          // reached through its maker's library
constexpr int RR_USB_BOKSI = 468;   // race|result USB Timing Box: DTR low, DSR watched
constexpr int RACETIME2 = 446;      // its queues are emptied first
// A board takes a byte in a few ms; a byte not gone in this (ms) will not go.
constexpr DWORD NAYTON_KIRJOITUSAIKA = 250;

// The error box of the step, then the port is closed again.
HANDLE Vaihe_Epaonnistui(HANDLE kahva, const char* vaihe) {
  Nayta_Jarjestelmavirhe(paaikkuna, vaihe);
  CloseHandle(kahva);
  return INVALID_HANDLE_VALUE;
}

// Read time-outs (ms) the model's framing relies on.
struct Lukuaikarajat {
  DWORD valimerkki;  // longest pause between two bytes
  DWORD tavulta;     // per byte asked
  DWORD vakio;
};

Lukuaikarajat Mallin_Lukuaikarajat(int malli) {
  switch (malli) {
    case 433: case 435: case 440: case 484: return {45, 3, 0};
    case 434: case 443: case 449: return {90, 3, 0};
    case 444: case 467: case 474: return {15, 5, 5};
    case 448: return {30, 5, 5};
    case 455: return {0, 0, 5};
    case RR_USB_BOKSI: return {30, 10, 15};
    default: return {5, 5, 5};  // 446 among them
  }
}

}  // namespace

HANDLE Avaa_Sarjayhteys(int com, int malli) {
  // The reader's library opens the port itself, on the reader thread.
  if (malli == TAGGA) return Lataa_HuTag_Kirjasto(com) == 0 ? nullptr : INVALID_HANDLE_VALUE;
  char nimi[24];
  std::snprintf(nimi, sizeof nimi, com < 10 ? "COM%d" : "\\\\.\\COM%d", com);
  HANDLE kahva = CreateFile(nimi, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (kahva == INVALID_HANDLE_VALUE) {
    Nayta_Jarjestelmavirhe(paaikkuna, "CreateFile");
    return INVALID_HANDLE_VALUE;
  }

  COMMCONFIG asetus{};
  DWORD koko = sizeof asetus;
  if (!GetCommConfig(kahva, &asetus, &koko)) return Vaihe_Epaonnistui(kahva, "GetCommConfig");
  DCB& dcb = asetus.dcb;
  dcb.fRtsControl = RTS_CONTROL_ENABLE;
  if (malli == RR_USB_BOKSI) {
    dcb.fDtrControl = DTR_CONTROL_DISABLE;
    dcb.fDsrSensitivity = 1;
  } else {
    dcb.fDtrControl = DTR_CONTROL_ENABLE;
    dcb.fDsrSensitivity = 0;
  }
  dcb.BaudRate = sarjaparametrit.BaudRate;
  dcb.ByteSize = sarjaparametrit.ByteSize;
  dcb.Parity = sarjaparametrit.Parity;
  dcb.StopBits = sarjaparametrit.StopBits;
  if (!SetCommState(kahva, &dcb)) return Vaihe_Epaonnistui(kahva, "SetCommState");

  // A port whose time-outs cannot be read keeps them, unreported.
  COMMTIMEOUTS rajat{};
  if (GetCommTimeouts(kahva, &rajat)) {
    if (malli == RACETIME2) PurgeComm(kahva, PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR);
    const Lukuaikarajat mallin = Mallin_Lukuaikarajat(malli);
    rajat.ReadIntervalTimeout = mallin.valimerkki;
    rajat.ReadTotalTimeoutMultiplier = mallin.tavulta;
    rajat.ReadTotalTimeoutConstant = mallin.vakio;
    // A display board whose line is held must not hold its writer, nor the
    // port's closing and the program's exit that wait for the writer.
    if (malli == 483 || malli == 484) rajat.WriteTotalTimeoutConstant = NAYTON_KIRJOITUSAIKA;
    if (!SetCommTimeouts(kahva, &rajat)) return Vaihe_Epaonnistui(kahva, "SetCommTimeouts");
  }

  if (malli != RR_USB_BOKSI) EscapeCommFunction(kahva, SETRTS);
  if (!EscapeCommFunction(kahva, malli == RR_USB_BOKSI ? CLRDTR : SETDTR))
    return Vaihe_Epaonnistui(kahva, "EscapeCommFunction DTR");
  return kahva;
}
