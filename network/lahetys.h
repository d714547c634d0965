// The sending path: every message for the other timing PCs enters here;
// the main window sends it over the open outgoing links and applies the
// messages received from peers.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "platform/types.h"
#include "racedata/tietuemuutokset.h"

// WM_APP+144: lParam a heap block with the text and a NUL, released by the
// handler; wParam the length of an own message, 0 for one from a peer.
constexpr UINT WM_VERKKOSANOMA = WM_APP + 144;

// Kirjoita_Verkkoon (racedata/tietuemuutokset.h) comes here once the network
// is registered. Queues one own message (the kind is not carried). Any
// thread. The main window gets it only while an outgoing link is open (a
// block the main window did not take is released here). -1 for a length
// below 1, -2 without memory, else the result of posting (non-zero when
// posted, 1 when no link was open), or with the cloud export on the last
// cloud hand-over.
int Verkon_Kirjoitus(int laji, int pituus, const char* teksti);
// WM_VERKKOSANOMA on the user-interface thread: an own message goes out on
// every open link; one from a peer only on the links that forward ("All"),
// then to the cloud and the announcer output, and is applied. 0.
LRESULT CmdVerkkoSanoma(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
// The peer a block posted with WM_VERKKOSANOMA came from (IPv4, network
// order): its poster marks the block before posting it, and forgets the mark
// when the post fails; CmdVerkkoSanoma takes the mark, so the log lines of
// the values it refuses name the peer. Any thread.
void Merkitse_Sanoman_Lahettaja(const void* lohko, std::uint32_t osoite);
void Unohda_Sanoman_Lahettaja(const void* lohko);
// Each outgoing link has its own send queue drained by its own worker
// thread: CmdVerkkoSanoma only queues, so a peer that does not read never
// holds the user-interface thread. A message is queued on a link that is
// open or that has a backlog waiting for the link to open again. A worker
// whose peer takes nothing within the block time-out closes the link (the
// reconnect timer opens it again) and keeps the message at the head of its
// queue, so the backlog goes out, in order, once the link is open again.
// Up to lahetysjonon_koko messages wait per link; beyond that the oldest is
// dropped with a log line and an open link is marked down.
constexpr int LAHETYSJONON_KOKO = 5000;
extern std::atomic<int> lahetysjonon_koko;  // tests shrink it
// Messages waiting on the link (its index).
int Lahetysjonossa(int indeksi);
// True when no worker is sending and every link's queue is empty or waits
// for its link to open.
bool Lahetysjonot_Levossa();
// The operator closed the link: what waited on it is dropped (logged).
void Hylkaa_Lahetysjono(int indeksi);
// Drops every waiting message and the count of dropped ones, and waits for a
// send in progress; the next failure shows its box again (tests).
void Tyhjenna_Lahetysjonot();
// Stops the workers (shutdown): the open links get 2 s in all to send what
// waits, then a send still in progress is cut; what is left is logged.
void Lopeta_Lahetysjonot();

// Sends at once on every open link (also "Own"); not posted, not applied.
// -1 for a length below 1, else 0 when every open link took it or the error
// of the first that failed, or with the cloud export on the cloud hand-over's
// result.
int Kirjoita_Verkkoon_Heti(int laji, int pituus, const char* teksti);

// A message that goes round a ring of forwarding PCs comes back unchanged:
// the texts received, forwarded or sent from here are remembered, each for
// KIERTOVAHDIN_AIKA_MS (an own send starts its time again), and one received
// again meanwhile is neither forwarded nor applied. Up to KIERTOVAHDIN_KOKO
// are kept; beyond that the oldest is forgotten early. The time is a
// compromise: an echo that comes back later is applied and forwarded once
// more (then the next PC still has it), while an identical change made again
// on a peer within the time (a status set, cleared and set again) is not
// applied here. Own messages always go out, however often they repeat.
constexpr int KIERTOVAHDIN_KOKO = 65536;
constexpr DWORD KIERTOVAHDIN_AIKA_MS = 30000;
// Own messages go out with a trailing field "<lahde>ID:N</lahde>": ID this
// run's origin (8 hex digits, new each start) and N its own running count.
// A received message carrying the field is recognised by origin and count
// alone (the field is stripped before it is applied, and kept when
// forwarded), so a value that is sent again is applied again; only one
// without it (an older peer) is compared by text as above. An own message
// too long to carry the field goes as it is. The counts received from each
// origin are remembered without a time limit (the last 65536 of each of the
// last 256 origins heard), so a copy that comes round a ring of forwarding
// PCs however late, or again after a link was opened again, is known.
// A message received without the field is forwarded with this PC's relay
// origin "ID:0N" (a count of its own after a zero): its echo stops here
// however late it comes back. A PC that receives a relayed message compares
// its text as well, as an older peer linked to two PCs reaches it through
// both of them under two origins.
constexpr int SANOMALAHTEEN_TILA = 40;
// The field for the next own message, into a buffer of SANOMALAHTEEN_TILA
// bytes; its length. Any thread.
int Seuraava_Sanomalahde(char* kentta);
// The length of the text without a well-formed trailing field (pituus when
// it has none); the origin and count into *lahde ("ID:N") when it has one.
int Sanomalahteen_Alku(const char* teksti, int pituus, std::string* lahde);
// For tests: a fixed origin, the count starting again from 1; null draws a
// new origin.
void Aseta_Sanomalahde(const char* tunniste);
// A message from another PC that came by another way than a peer's block
// (a serial link), remembered as a received one: true when the same text was
// received, forwarded or sent from here within the time above. Such a
// repeat is neither forwarded nor applied: a PC linked to another both by
// the network and by a serial line gets each message twice.
bool Sanoma_Jo_Saatu(const char* teksti, int pituus);
// Forgets every remembered message.
void Tyhjenna_Kiertovahti();
// For tests: replaces the millisecond tick the memory ages by; null puts the
// system's back.
void Aseta_Kiertovahdin_Kello(DWORD (*kello)());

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
