// The live link's event queue: the monitor's two lists, the left one for the
// left side's codex and the right one for every other codex. Each line is
// readable text; its item value holds the point code (high 16 bits) and the
// competitor slot, or for a class start the class index (low 16 bits).
#pragma once
#include <cstdint>
#include <string>

#include "platform/types.h"
#include "racedata/tulosilmoitukset.h"

// The point codes of queued events (FIS_KOHTA_...) are in racedata/tulosilmoitukset.h.
// The monitor's queue lists (sorted list boxes of FIS_MONITOR).
constexpr int FISM_VASEN_JONO = 1401;
constexpr int FISM_OIKEA_JONO = 1402;

// Queues an event of competitor slot `karsina` (for point 10000 a class
// index) at clock time `aika` (ms of day); `matka` metres (999999 finish and
// status), `tulos` the result in ms, `sija` the place. Returns 0.
// Lisaa_Fis_Tapahtumajonoon (racedata/tulosilmoitukset.h) comes here once the
// federation is registered.
int Jonota_Fis_Tapahtuma(int karsina, int piste, std::int32_t aika, std::int32_t matka, std::int32_t tulos, int sija);
// Calls of Lisaa_Fis_Tapahtumajonoon since start-up (queued or not).
extern int fis_jonoon_lisatty;

// The item value of a queued line and back.
constexpr std::uint32_t Fis_Jonoarvo(int piste, int indeksi) {
  return (static_cast<std::uint32_t>(piste) << 16) | (static_cast<std::uint32_t>(indeksi) & 0xFFFFu);
}
constexpr int Fis_Tapahtumakohta(std::uint32_t arvo) { return static_cast<int>(arvo >> 16); }
constexpr int Fis_Jonoindeksi(std::uint32_t arvo) { return static_cast<int>(arvo & 0xFFFFu); }

// The event element of one queued line (`teksti` its text, `arvo` its item
// value) into `puskuri` (FIS_ELEMENTIN_KOKO bytes); its length, 0 when the
// line gives no element.
int Fis_Jonorivin_Tapahtuma(const char* teksti, std::uint32_t arvo, char* puskuri);
// The codex of the class of a queued line's event (by its item value); 0
// when the competitor or class is gone.
int Fis_Jonorivin_Codex(std::uint32_t arvo);
// Sends the lines of queue list `lista` whose class has codex `codex`, the
// last line first, in messages of at most FIS_SANOMAN_ENINTAAN bytes
// (federation/fis_sanomat.h). Lines
// leave the list only once their message has gone: to the server, or
// without any link (never logged in, or logged out) to the offline file.
// After a lost link (the socket is still there) they wait for the next
// login. A codex below 1 sends nothing ("Codex missing"). Returns the number
// of lines sent, 0 with nothing to send, or the negative result of the
// failed send (the link is then marked lost).
int Laheta_Fis_Jono(HWND ikkuna, HWND lista, int codex);
// Removes one line of queue list `lista` with item value `arvo` and text
// `teksti` (the list may have changed since it was read); false when there
// is none.
bool Poista_Fis_Jonorivi(HWND lista, std::uint32_t arvo, const std::string& teksti);
// The event element of competitor `karsina` of class `sarja` at point
// `kohta` into `puskuri` (FIS_ELEMENTIN_KOKO bytes); `aikateksti` the clock
// time of an intermediate. Point 10000 is the start of the whole class, 308
// gives nothing. Returns the length.
int Muodosta_Fis_Tapahtuma(int karsina, int sarja, int kohta, const char* aikateksti, char* puskuri);
