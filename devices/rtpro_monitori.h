// The monitor of the REI2 and RTPro devices (models 445 and 473): the port's
// connection, every record the port receives listed and decoded into its
// fields, and the requests the device answers.
#pragma once
#include <cstdint>

#include "platform/types.h"

// The request number of the next request the buttons build (1 to 999; a
// monitor opening starts it at 1).
extern std::uint16_t rtpro_pyyntolaskuri;

// Controls of RTPRO_MONITORI besides the shared MONITORI_ ones (the port
// index, device, connection, status, last device time, list, emptying, Exit).
constexpr int RTPRO_ID = 4350;
constexpr int RTPRO_PRG = 4351;
constexpr int RTPRO_MODE = 4352;
constexpr int RTPRO_STATUS = 4353;
constexpr int RTPRO_COUNTER = 4354;
constexpr int RTPRO_COMPETITOR = 4355;
constexpr int RTPRO_GROUP = 4356;
constexpr int RTPRO_RUN = 4357;
constexpr int RTPRO_PHCHANNEL = 4358;
constexpr int RTPRO_LOCH = 4359;
constexpr int RTPRO_INFO = 4360;
constexpr int RTPRO_AIKA = 4361;       // "Time/Speed:"
constexpr int RTPRO_PAIVA = 4362;      // "Date:"
constexpr int RTPRO_KOMENTO = 4363;    // "Yksittäinen komento:"
constexpr int RTPRO_LAHETA = 4364;     // "Lähetä"
constexpr int RTPRO_SYN = 4365;        // "SYN, status request"
constexpr int RTPRO_NAK = 4366;        // "NAK, request for break"
constexpr int RTPRO_DC1 = 4367;        // "DC1, static request"
constexpr int RTPRO_DC3 = 4368;        // "DC3, dynamic request"
constexpr int RTPRO_LAHTOAJAT = 4369;  // "Pyydä lähtöajat"
constexpr int RTPRO_MAALIAJAT = 4370;  // "Maaliajat"
constexpr int RTPRO_NUMEROLLA = 4371;  // "Urheilijan numerolla"
constexpr int RTPRO_NUMERO = 4372;     // the bib beside it

// The longest line the event list keeps; a longer record goes on in the next line.
constexpr int RTPRO_RIVIN_PITUUS = 120;
// The lines the event list keeps; the oldest go first.
constexpr int RTPRO_RIVEJA = 1000;

// The modeless window; the creation parameter is the port index.
INT_PTR DlgRtproMonitori(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);

// Writes the fields of one listed line (its leading control byte as its
// name, "<DC2>" and so on) into the window; laji is that control byte (16
// DLE, 18 DC2: PRG, MODE, Status and Counter only for these). A field past
// the end of the line is shown empty. Returns the length used.
int Nayta_Rtpro_Tapahtuma(const char* rivi, int pituus, HWND ikkuna, int laji);

