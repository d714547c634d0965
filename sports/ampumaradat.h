// The 30 lanes of the electronic shooting range (device model 447): the lane
// table, the lane messages from the range, from other PCs and from the lane
// windows, and the misses of a finished series as a penalty entry.
//
// The lane table is touched only on the user-interface thread: the range's
// reader thread hands each line over to it (devices/kehystys.cpp) and the
// reset at a port's start too, so the painters, the windows and the messages
// from other PCs need no lock.
//
// Not built yet: the windows AMPUJAT and LAUKAUKSET (only the "CLR" command
// of a lane window is), the choice of the lanes shown on the board
// (Valitse_Ampujan_Rata); no video-wall control desk exists yet to be told
// of a lane change.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

constexpr int AMPUMARATOJA = 30;

struct Ampumarata {
  HWND ikkuna;                 // the lane's open LAUKAUKSET window; none = all ones
  std::uint32_t saapumisaika;  // race clock (ms) when the shooter arrived
  std::uint32_t sarja_aika;    // race clock when the series result came; 0 none
  std::uint32_t nayta_asti;    // a shooter who left is shown until this race clock
  std::int32_t numero;         // bib of the shooter on the lane; 0 nobody
  std::int16_t kilpailija;     // competitor slot; -1 none
  std::uint16_t ammuntapaikka; // index of the shooter's shooting place
  std::uint8_t laukaukset;     // shots fired in this series
  std::uint8_t osumat;         // bit k = target k+1 hit
  std::uint8_t osumasanomat;   // hit messages received
  std::uint8_t ohisanomat;     // miss-button messages received
  std::uint8_t valittu;        // 1 = chosen for display
};

// Lanes 1..30 at indexes 0..29.
extern Ampumarata ampumaradat[AMPUMARATOJA];
// Lanes with a shooter (numero not 0), recounted by the messages that change one.
extern int radoilla_ampujia;
// Raised by every applied lane message: the board repaints the all-lanes view when it moved.
extern std::uint32_t ratasanomalaskuri;

// All 30 lanes empty, radoilla_ampujia 0. At start-up and when a reader
// thread starts on a model-447 port.
void Tyhjenna_Ampumaradat();

// Applies one lane message: character 0 the kind, 1-2 the lane "01".."30",
// then the kind's own characters. The message ends at a NUL, CR, LF or '<'
// (the closing tag of a message from another PC). tapa 1: the misses of a
// finished series are recorded (only the PC that owns the range does).
// Returns the lane index 0..29 for kinds '1', '3', '4', '9' and unknown
// kinds, 30 for '2', '5', '6', '7', -1 for '8', -4 for a bad lane number
// (red status bar "Ratanumerona %d ei kelpaa"), -2 for a message too short
// for its kind (dropped: nothing of it is read). User-interface thread.
int Kasittele_Ratasanoma(const char* sanoma, int tapa);

// The competitors of the lanes chosen for display, lanes 1..30 in order, at
// most n - 1 of them, the list ended by 0xFFFF; the count. A lane whose
// series is over and whose display time has passed first loses its
// competitor link.
int Ampujat_Radoilla(int n, std::uint16_t* lista);

// "CLR" of a lane window: the lane's shots, both message counts, bib and hit
// marks cleared, and "6%02d" sent to the other PCs as a kes message while an
// outgoing link is open. 0, or -4 for a lane outside 1..30.
int Tyhjenna_Rata_Ikkunasta(int rata);

// For tests: while ratasanomien_kaappaus is on, Kasittele_Ratasanoma keeps a
// copy of each text it is given (the newest 1000), in order. The test
// support turns it on.
extern std::atomic<bool> ratasanomien_kaappaus;
std::vector<std::string> Kaapatut_Ratasanomat();
void Tyhjenna_Kaapatut_Ratasanomat();
