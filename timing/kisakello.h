// The competition clock: the PC's local time of day plus the offset AIKAERO
// (ms) that makes the clocks of the race's PCs and devices agree. Readers on
// any thread; the offset is set on the user-interface thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/system.h"

struct Kilpailija;

// The clock in ms of day, cut to the precision: '=' whole seconds (also any
// other code), '>' tenths, '?' hundredths, '@' ms. The whole seconds stay
// within one day (one day itself included), so the result lies between 0 and
// one day + 999 ms.
std::int32_t Lue_Kisakello(char tarkkuus);

// Without milliseconds: the next whole second as "hh:mm:ss" (after midnight
// "00:00:00"), returned when the clock is 50 ms short of it (at once from
// .950 on). With milliseconds: the clock now as "hh:mm:ss:mmm", at once.
// For setting the clocks of devices; the text length.
int Kisakellon_Seuraava_Sekunti(char* puskuri, std::size_t koko, bool millisekunnein);
// The PC's date and the clock as "yyyy-mm-ddThh:mm:ss.mmm"; returns at the
// .800 point of the second at the earliest. The text length.
int Kisakellon_ISO_Aikaleima(char* puskuri, std::size_t koko);

// Makes the clock show the time of the text (read at ms precision) now:
// the offset is changed, written to [Oletus] AIKAERO and logged; with
// kerro_muille and the PC network on, the other PCs are told. The time read.
std::int32_t Aseta_Kisakello(const char* teksti, bool kerro_muille);
// Sets the offset (held within 32 bits) and writes it to [Oletus] AIKAERO.
void Aseta_Kisakellon_Ero(long long ero);
// Queues "<timestamp>" with the clock (+120 ms for the way) to the other PCs.
void Laheta_Aikaleima();

// The PC's local date and time of the latest clock reading (a consistent copy).
SYSTEMTIME Kisakellon_Paikallisaika();
// The latest clock reading with its milliseconds, without reading the PC clock.
std::int32_t Kisakello_Millisekunnein();

// Running time of the competitor at the clock time. A class lasting over a
// day adds a whole day for each day begun since its race date (only to a
// clock time within the day); kello_sovitettu (may be null) gets the clock
// time with those days.
std::int32_t Kulunut_Aika_Monipaivainen(int sarja, const Kilpailija& kilpailija, std::int32_t kello,
                                        std::int32_t* kello_sovitettu);

// A planned start placed on the clock's time line. A start stored on a later
// day (above one day) is taken at its time of day, on the side of midnight
// nearer the clock: before midnight it is one day on, still to come; after
// midnight it is the day's own. A start within the day is returned as it is.
long long Lahto_Kellon_Paivassa(std::uint32_t lahto, long long kello);

// Waits ms as the clock's own setting helpers do (a test's replacement of the
// waiting applies), for a device clock set at a point of the second.
void Odota_Kisakellolla(DWORD ms);

// For tests: replaces the reading of the PC's local time and the waiting;
// null puts the real one back.
void Aseta_Kisakellon_Lahde(void (*lue_paikallisaika)(SYSTEMTIME*), void (*odota)(DWORD));
// For tests: threads now waiting for a reading or the shared copies.
int Kisakellon_Lukon_Odottajat();

template <std::size_t N>
int Kisakellon_Seuraava_Sekunti(char (&puskuri)[N], bool millisekunnein) {
  return Kisakellon_Seuraava_Sekunti(puskuri, N, millisekunnein);
}
template <std::size_t N>
int Kisakellon_ISO_Aikaleima(char (&puskuri)[N]) {
  return Kisakellon_ISO_Aikaleima(puskuri, N);
}
