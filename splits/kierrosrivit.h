// Lap, control and sector rows under a competitor's line in printed result
// lists, and what the HTML forms of the rows share with them.
#pragma once
#include <cstdint>
#include <vector>

// The competitor's own laps; the laps written with a time, 0 without time
// records or laps, -1 when working memory cannot be had.
int Tulosta_Omat_Kierrokset(int tuloste, std::int16_t kilpailija, std::int16_t sarja);
// The lap history with the places among the class; the lap rows written, 0
// and -1 as above.
int Tulosta_Kierroshistoria(int tuloste, std::int16_t kilpailija, std::int16_t sarja);
// The control splits: punch time, time from the start and leg with their
// places, controls 0 to 49 in ascending order; the control rows written.
int Tulosta_Rastivaliaikarivit(int tuloste, std::int16_t kilpailija);
// The sector totals with their places; the lines written, 0 when the class
// has no usable split points or no sector letters.
int Tulosta_Sektoriajat(int tuloste, std::uint16_t kilpailija, std::uint16_t sarja);

// A competitor's laps for the lap rows: ajat[i] the time from the start at
// the end of lap i (0 the start, 0 when the lap has no time; the last lap
// is the finish when it has no record) and matkat[i] the distance covered
// then, i = 0 .. TotalLaps. Both have TotalLaps + 2 entries.
struct Kierrosajat {
  int kierroksia = 0;
  std::vector<std::int32_t> ajat;
  std::vector<std::int32_t> matkat;
};
// Reads them; 0, -1 when the times' memory cannot be had, -2 the distances'.
int Lue_Kierrosajat(int kilpailija, int sarja, Kierrosajat* kierrokset);
// The time of lap i: its time less that of lap i - 1 (the start before the
// first); 0 when lap i or lap i - 1 has no time.
std::int32_t Kierroksen_Aika(const Kierrosajat& kierrokset, int i);
// The lap's place among the competitor's own laps with a time: 1 + the
// laps whose time is shorter.
int Oma_Kierrossija(const Kierrosajat& kierrokset, int i);
// A distance of the lap rows: "%5d m" when the class keeps metres, else
// "%.3f km". The text needs 32 bytes.
int Kierrosmatka_Tekstiksi(char* teksti, int sarja, std::int32_t matka);
// The speed over the distance in the time as the class writes speeds. The
// text needs 32 bytes.
int Sarjan_Nopeus_Tekstiksi(char* teksti, int sarja, std::int32_t matka, std::int32_t aika);

// The places of the control splits belong to the punch history of the card
// readers' folder, which registers them at start-up; unregistered, a
// control time has place 0.
struct Rastisijat {
  // The place of the elapsed time at the control within the class.
  int (*ajan_sija)(int sarja, std::int32_t kulunut, int rasti);
  // The place of the leg to the control within the class.
  int (*valin_sija)(int sarja, std::int32_t vali, int rasti);
};
// nullptr unregisters; again the same changes nothing.
void Rekisteroi_Rastisijat(const Rastisijat* sijat);
