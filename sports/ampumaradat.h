// The 30 lanes of the electronic shooting range (device model 447): the lane
// table, the lane messages from the range, from other PCs and from the lane
// windows, and the misses of a finished series as a penalty entry.
//
// The lane table is touched only on the user-interface thread: the range's
// reader thread hands each line over to it (devices/kehystys.cpp) and the
// reset at a port's start too, so the painters, the windows and the messages
// from other PCs need no lock.
//
// A lane message does not tell the video-wall control desk (none exists yet).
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

// All 30 lanes empty, radoilla_ampujia 0; an open lane window keeps its lane
// and is told. At start-up and when a reader thread starts on a model-447 port.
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

// The commands of a lane window (LAUKAUKSET). Each changes the lane at once,
// raises ratasanomalaskuri and sends its lane messages to the other PCs as kes
// messages while an outgoing link is open; -4 for a lane outside 1..30.
//
// "CLR": the lane's shots, both message counts, bib and hit marks cleared;
// sends "6%02d". 0.
int Tyhjenna_Rata_Ikkunasta(int rata);
// A target clicked (ohi false) or "Miss" (ohi true): shots := the shots the
// window showed + 1, hit marks := osumat (bit k = target k+1), the hit or
// miss message count + 1; sends "3%02d000000", then "4%02d....." or
// "9%02d....." with '1' for each hit. 0.
int Merkitse_Laukaus_Ikkunasta(int rata, int nakyvat_laukaukset, std::uint8_t osumat, bool ohi);
// "Arrive": the bib on the lane as the range's own arrival puts it, shots and
// marks cleared; sends "2%02d%03d". What Seuraava_Ammuntapaikka_Numerolla
// gave (place << 16 | competitor; 0x1FFFF none), or -5 for a bib outside
// 1..999 (the message has room for three digits), the lane untouched.
int Saapuminen_Ikkunasta(int rata, int numero);
// "Leave": the series ends as the range's own end does (display time from
// now, bib 0); when the lane has a competitor, the targets not in osumat are
// recorded as misses of the lane's bib (failures, and a lane without a bib,
// in the status bar in red).
// Sends "5%02d000000....." with '0' for each target missed. 0.
int Lahto_Ikkunasta(int rata, std::uint8_t osumat);

// A lane window hears of its lane's changes by this message (wParam the lane).
// At most one waits in its queue: the window repaints on its own clock and
// then calls Kuittaa_Radan_Ilmoitus, so a burst of lane messages costs one
// repaint. Any thread may tell; nothing is posted while the lane has no window.
constexpr UINT VIESTI_RATA_MUUTTUI = WM_APP + 161;
void Ilmoita_Radan_Ikkunalle(int rata);
void Kuittaa_Radan_Ilmoitus(int rata);

// For tests: while ratasanomien_kaappaus is on, Kasittele_Ratasanoma keeps a
// copy of each text it is given (the newest 1000), in order. The test
// support turns it on.
extern std::atomic<bool> ratasanomien_kaappaus;
std::vector<std::string> Kaapatut_Ratasanomat();
void Tyhjenna_Kaapatut_Ratasanomat();
