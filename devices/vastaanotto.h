// Intake of device time events: the channel lists, the port's duplicate
// filter and time window and its light, then the hand-over to the main
// window's thread (numbered times) or the matching of a tag or a known
// competitor. Callable from any thread; race data and the time list are only
// touched on the user-interface thread.
#pragma once
#include <cstdint>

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
// 1 when the port's events are accepted at once.
int On_Automaattikirjaus(int portti);
// 1 when the port's reading time is the event's time.
int Kayttaa_Lukuaikaa(int portti);
