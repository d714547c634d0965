// Odd time and tag events: the window that lists them and the file that
// keeps them while the window is closed.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

// The odd-events window (template TOKENIT), null when closed. It takes
// WM_TOKENIT_TAPAHTUMA with wParam = kind | 0x70000 and lParam a line
// allocated with Varaa_Muisti, which it frees. Reader threads read it while
// the user interface opens and closes the window.
extern std::atomic<HWND> tokenit_ikkuna;
constexpr UINT WM_TOKENIT_TAPAHTUMA = WM_APP + 121;

// The file of odd events in the working folder.
constexpr const char* OUDOT_TIEDOSTO = "oudot.tagit";

// Appends an event to the file of odd events; 1, or -1 when the file cannot
// be opened. Reader threads call it.
int Kirjaa_Outo_Tapahtuma(int laji, const char* teksti, std::int32_t aika, char kanava);
// Events appended to the file since start-up.
extern int oudot_kirjattu;

// An event of the list: time, TAB, channel, TAB, code, TAB, the kind's text;
// laji is the result kind, -1 when the file named none of the 40.
struct Outo_Tapahtuma {
  std::string teksti;
  int laji;
};

// The events of the file, in its order; none when there is no file.
// `luettu` (may be null) gets how many bytes of the file were read, for
// Talleta_Oudot_Tapahtumat.
std::vector<Outo_Tapahtuma> Lue_Oudot_Tapahtumat(long* luettu);
// Appends an event of the window's list to the file as the window writes
// it; 1, or -1 when the file cannot be opened.
int Kirjaa_Outo_Rivi(const Outo_Tapahtuma& tapahtuma);
// Rewrites the file from the list, followed by the lines appended after the
// first `luettu` bytes were read (all of a file now shorter, begun anew), so
// that events logged meanwhile are kept.
// Nothing to write removes the file. False (the old file kept) when it could
// not be written.
bool Talleta_Oudot_Tapahtumat(const std::vector<Outo_Tapahtuma>& tapahtumat, long luettu);
