// Start-list runs on paper: the whole race by start time, the bib range with
// the free start slots, the start list of one gate and the start queues of a
// class.
#pragma once
#include <cstdint>

// The competitors of the classes that pass the start-place filter ('*' every
// class) starting from `alku` to `loppu`, in start-time order on the printer;
// starters of one time print together followed by an empty line. The number
// of competitors printed; 0 when alku > loppu.
int Tulosta_Lahtoajoittain(std::int32_t alku, std::int32_t loppu, char lahtopaikka);
// The bibs from `ensimmainen` to `viimeinen` on the printer; a bib nobody
// carries is a start slot `vali` seconds after the one before. The number of
// competitors printed.
int Tulosta_Numeroittain(std::int32_t ensimmainen, std::int32_t viimeinen, std::int32_t vali, char lahtopaikka);
// The class's members (list ended by a negative entry) whose Lane is the gate,
// under the class heading "Portti %d", closed by a line of '='. 1, or 0 for a
// class without competitors. `rivi` is the caller's 150-column line buffer.
int Tulosta_Portin_Lahtolista(int tuloste, char* rivi, std::int16_t sarja, const std::int16_t* lista,
                              std::uint8_t portti);
// The class's start queues: bib, name, seconds from the first member's start
// and the start time in the column of the member's lane. 0.
int Tulosta_Lahtojonot(int tuloste, std::int16_t sarja, const std::int16_t* lista);
