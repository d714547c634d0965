// The big clock's copy to an ALGE display board on a device port: the GAZ
// board (model 483) and the D-Line board (model 484). The record is written
// by a writer thread of its own, byte by byte at the board's pace, so the
// clock's tick never waits on the line.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int NAYTAN_TIETUE = 24;  // the longest record, without its CR

// The record of the model for the time (ms, its absolute value; hours not
// reduced to one day), the precision code, the bib (0 none) and the rank
// (0 none) into tietue; its length without the CR, or 0 for a model that is
// no display board. GAZ: blanks where no field is written.
int Tee_Naytan_Tietue(char (&tietue)[NAYTAN_TIETUE + 1], int malli, char tunnus, std::int32_t aika,
                      char tarkkuus, std::int32_t numero, std::int32_t sija);

// Formats the record for the board of the device port and hands it to the
// writer, which sends it followed by one CR. A record still waiting is
// replaced: the newest wins. The record's length, or 0 when the port is not
// an open display board with a serial handle.
int Laheta_Aika_Naytolle(std::int16_t portti, std::int32_t aika, char tarkkuus, std::int32_t numero,
                         std::int32_t sija);

// Drops the record waiting for the port (the display moved elsewhere); a
// write going on ends by itself, the user-interface thread does not wait.
void Pysayta_Nayttotaulun_Kirjoitus(int portti);
// Before the port's handle is closed: no record is taken for the port until
// Nayttotaulun_Portti_Suljettu, the waiting one is dropped, and a write going
// on is waited for (a held line gives up at the port's write time-out).
void Sulje_Nayttotaulun_Kirjoitus(int portti);
void Nayttotaulun_Portti_Suljettu(int portti);
// Whether a record of the port is being written, or waiting, now.
bool Nayttotaululle_Kirjoitetaan(int portti);
bool Nayttotaululle_Odottaa(int portti);
// Ends the writer thread (at exit; a later record starts it again).
void Lopeta_Nayttotaulun_Kirjoittaja();
