// The fan-out after a start or finish time is set: the one place that tells
// the other PCs, the history, the follow windows, the stream, the big clock's
// finish queue, the pair-sprint window, the federation's live queue and the
// cloud relay program, in that order.
//
// Each step has its slot; the fan-out calls the slots in their order, so the
// order stays the same whatever registers first. The timing core fills its
// own slots itself; the outputs register theirs at start-up
// (Rekisteroi_Verkon_Kuuntelijat, Rekisteroi_Julkaisun_Kuuntelijat,
// Rekisteroi_Liiton_Kuuntelijat). An empty slot is skipped.
#pragma once
#include <cstdint>

// The slots, in the order they are called.
enum Ajan_Kuulija : int {
  AJAN_KUULIJA_VERKKO,        // the changed fields to the other PCs (network)
  AJAN_KUULIJA_HISTORIA,      // the history line
  AJAN_KUULIJA_MUUTETTU,      // start: the record marked changed
  AJAN_KUULIJA_MAALITEKSTI,   // finish: the class's finish-text window
  AJAN_KUULIJA_STRIIMI,       // finish: the stream is written (publish)
  AJAN_KUULIJA_MAALISEURANTA, // finish: the class's finish-follow window
  AJAN_KUULIJA_MAALIJONO,     // finish: the big clock's finish queue
  AJAN_KUULIJA_PARISPRINTTI,  // finish: the pair-sprint status window
  AJAN_KUULIJA_FIS,           // the federation's live queue (federation)
  AJAN_KUULIJA_PILVI,         // the cloud relay program (network)
  AJAN_KUULIJOITA
};

constexpr char AIKATAPAHTUMA_LAHTO = 'L';
constexpr char AIKATAPAHTUMA_MAALI = 'M';

// A start or finish time just set on the competitor's record.
struct Aikatapahtuma {
  char laji;                    // AIKATAPAHTUMA_LAHTO or AIKATAPAHTUMA_MAALI
  int karsina;                  // the competitor's slot
  int sarja;                    // its class index
  std::int32_t aika;            // the time set
  int laheta;                   // sent on to the other PCs and the live link
  int historiaan;               // start: a history line is wanted
  const std::uint16_t* kentat;  // the changed fields, ended by 0xFFFF
};

using Ajan_Kuuntelija = void (*)(const Aikatapahtuma& tapahtuma);

// Puts the listener in its slot (nullptr empties it). At start-up, before any
// time is set; registering the same again changes nothing.
void Rekisteroi_Ajan_Kuuntelija(Ajan_Kuulija paikka, Ajan_Kuuntelija kuuntelija);
// Calls the slots in order. On the thread that sets the time (the UI thread:
// the follow windows and the history are its own).
void Jaa_Aikatapahtuma(const Aikatapahtuma& tapahtuma);
