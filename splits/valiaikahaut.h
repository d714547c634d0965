// Lookups of split, lap, sector and station times and the positions they
// take among the class.
#pragma once
#include <cstdint>

// The position the elapsed time would take at the lap: 1 + the members of
// the class whose lap record at exactly that lap, less their start, is
// smaller (combined classes by membership).
std::uint16_t Sija_Kierroksella_Lahdosta(int sarja, std::int32_t kulunut, int kierros);
// The number (from 1) of the split point after the competitor's last passed
// one; 0 when the last point is passed; 65535 when the class has no split points.
int Seuraava_Valiaikapiste(int sarja, int karsina);
// The stage's loop time, 'M' less 'L' (0 when negative); the two times out.
std::int32_t Anna_Sektoriaika(int karsina, int vaihe, std::int32_t* alku, std::int32_t* loppu);
// The station time at Hyrox station n: out less in plus the penalty time
// (0 when negative); the in and out times out.
std::int32_t Anna_Hyrox_Asemaaika(int karsina, int asema, std::int32_t* sisaan, std::int32_t* ulos);
// The position of a stage time among the members of the competitor's class.
std::uint16_t Sija_Sektorissa(int karsina, std::int32_t aika, int vaihe, std::int32_t* paras);
// The elapsed time at the split distance (with the shooting penalties in
// penalty classes); the time of day and the misses out. 0 when not passed.
std::int32_t Anna_Valiaika(int karsina, int sarja, std::int32_t avain, std::int32_t* kellonaika,
                           std::int16_t* ohilaukaukset);
// The position of an elapsed split time at the distance; 0 for a time below 1.
std::uint16_t Sija_Valiajalla(int karsina, int sarja, std::int32_t aika, std::int32_t avain, std::int32_t* paras);
// The position of an elapsed time at a Hyrox station (records of the type).
std::uint16_t Sija_Asemalla(int karsina, std::int32_t aika, int asema, std::int32_t* paras, char tyyppi);
