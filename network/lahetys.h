// The sending path: every message for the other timing PCs enters here;
// the main window sends it over the open outgoing links and applies the
// messages received from peers.
#pragma once
#include "platform/types.h"

// WM_APP+144: lParam a heap block with the text and a NUL, released by the
// handler; wParam the length of an own message, 0 for one from a peer.
constexpr UINT WM_VERKKOSANOMA = WM_APP + 144;

// Queues one own message (the kind is not carried). Any thread. -1 for a
// length below 1, -2 without memory, else the result of posting, or with the
// cloud export on the last cloud hand-over.
int Kirjoita_Verkkoon(int laji, int pituus, const char* teksti);
LRESULT CmdVerkkoSanoma(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
// Sends at once on every open link (also "Own"); not posted, not applied.
int Kirjoita_Verkkoon_Heti(int laji, int pituus, const char* teksti);

// For tests: while verkkojonon_kaappaus is on, Kirjoita_Verkkoon and
// Kirjoita_Verkkoon_Heti keep a copy of each message here, in order, under
// verkkojonon_lukko (reader threads queue messages too). The test support
// turns it on.
#include <atomic>
#include <mutex>
#include <string>
#include <vector>
extern std::atomic<bool> verkkojonon_kaappaus;
extern std::vector<std::string> verkkoon_jonotetut;
extern std::mutex verkkojonon_lukko;
