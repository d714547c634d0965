// Intake of device time events: the channel lists, the port's duplicate
// filter and time window and its light, then the hand-over to the main
// window's thread (numbered times) or the matching of a tag or a known
// competitor. Callable from any thread; race data and the time list are only
// touched on the user-interface thread.
//
// The hand-over: the channel lists, the duplicate filter, the time window and
// the lights touch only the port's own fields and run on the calling thread.
// Everything else runs on the user-interface thread in arrival order: the
// numbered times (WM_APP+123, WM_APP+131 for a start-gate time, given to the
// main window's own handlers) and the work of the competitor and tag intakes
// go into one queue, and one WM_VASTAANOTTOTYO wakes the main window for a
// whole burst: it is posted only when none is waiting, and each wake-up runs
// what was queued before it, one item after another. Called on the
// user-interface thread, the work runs at once and its result is returned.
// From another thread the caller waits for the result at most
// vastaanoton_odotusraja ms, or until the port's shutdown event `lopetus` is
// set, so a user-interface thread that waits for the readers at shutdown never
// deadlocks; when the wait ends early the work still runs later and 0 is
// returned. Without a main window the work is dropped with a program-log line.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/types.h"

// A time with a bib (0 none) from port p (-1 none, -10 the tapping window). 0.
int Vastaanota_Nro_Aika(std::int32_t aika, std::uint16_t numero, std::uint8_t kanava, std::int16_t portti);
// A time for a competitor the reader already knows. 30, 0 or the result kind.
int Vastaanota_Urheilijan_Aika(std::uint32_t aika, const char* koodi, std::uint8_t kanava, std::int16_t kilpailija,
                               std::uint16_t portti);
// A time with a tag code. A result kind, 0, or -1.
int Vastaanota_Tunniste_Aika(std::int32_t aika, const char* koodi, std::uint8_t kanava, std::int16_t portti);
// 1 for a duplicate of the port's last event, else 0 (and the event is remembered).
int Onko_Tuplaaika(std::int32_t aika, std::uint8_t kanava, std::int16_t portti);
// 1 when the time agrees with the port's message time.
int Portin_Aikaikkunassa(std::int32_t aika, std::int16_t portti);
// The channel lists on the calling thread: a forwarded channel is forwarded
// with the bib, an ignored one gives false, a beeping one beeps.
bool Kanavalistat(std::int32_t aika, const char* koodi, int numero, char kanava, int portti);
// The beep of a channel in the beep list, from any thread (sounded on the
// user-interface thread).
void Halytyskanavan_Piippaus(char kanava);
// 1 when the port's events are accepted at once.
int On_Automaattikirjaus(int portti);
// 1 when the port's reading time is the event's time.
int Kayttaa_Lukuaikaa(int portti);
// The part of a tag code that is matched: `pituus` characters from `alku`
// (0-based) when the code is long enough for them, else the whole code.
std::string Tunnisteen_Kaytetty_Osa(const std::string& koodi, std::int32_t alku, int pituus);

// To the main window: intake waits in the queue. The handler runs what was
// queued before the wake-up.
constexpr UINT WM_VASTAANOTTOTYO = WM_APP + 146;
LRESULT MsgVastaanottotyo(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
// Runs everything queued now, on the user-interface thread (the shutdown,
// once the readers have ended). The number of items run.
int Aja_Vastaanottojono();
// The number of items waiting in the queue.
std::size_t Vastaanottojonossa();
// Longest wait (ms) of another thread for its work's result.
extern DWORD vastaanoton_odotusraja;
// The same hand-over for other work that must run on the user-interface
// thread: at once there; from another thread queued to the main window and
// waited for as above (port -1: no shutdown event). `hylatty`, with a
// program-log line under `kutsuja`, when it could not be handed over.
int Luovuta_Kayttoliittymalle(std::function<int()> tehtava, int portti, const char* kutsuja, char kanava,
                              std::int32_t aika, int hylatty);
// The same hand-over without waiting: for work whose result nobody needs
// (a text for the status bar). False when it could not be handed over.
bool Jata_Kayttoliittymalle(std::function<int()> tehtava);
// A text for part osa of the status bar from any thread, set on the
// user-interface thread without waiting for it; pito >= 0 also sets the
// bar's hold count (seconds before the part is cleared).
void Aseta_Tilarivin_Teksti_Saikeesta(int osa, const char* teksti, int pito);
// Forgets what is queued (the main window went away): its waiters get 0.
// The number of items forgotten.
int Hylkaa_Vastaanottotyot();
