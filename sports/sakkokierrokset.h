// Penalty loops of shooting competitions and their log sakko.log.
#pragma once
#include <cstdint>

// Records a penalty-loop passing of the competitor (slot below 0: nobody
// matched the reader's code) at the time (ms of day, whole seconds); a
// passing within the tolerance of a recorded one is the same loop. The loop
// goes to the first shooting place whose misses are not yet all run (or whose
// misses are not typed in yet). Returns the event kind: TLAJI_SAKKOKIERROS
// recorded, TLAJI_OLI_JO_AIKA, TLAJI_EI_URHEILIJAA, TLAJI_EI_SAKKORINGIKSI
// (no shooting places), TLAJI_MUISTIVIRHE (no memory, or over 20 places) or
// TLAJI_KIERROKSET_TAYNNA (every miss has its loop). With [Sakot] Sakkoloki
// the outcome goes to sakko.log.
int Kirjaa_Sakkokierros(int karsina, std::uint32_t aika, std::uint32_t ikkuna);
// Appends one line of the passing and its outcome to sakko.log in the
// working folder; a log that cannot be opened is skipped. 0.
int Kirjaa_Sakkolokiin(int karsina, std::uint32_t aika, std::uint32_t ikkuna, int laji);
