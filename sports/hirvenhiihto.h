// Moose-skiing scoring: the estimate stations, the estimate, time and total
// points of a competitor and the recomputation of a class.
#pragma once
#include <cstdint>

// Moose-skiing disciplines (the class's discipline code).
constexpr int ALALAJI_HIRVENHIIHTO = 1;
constexpr int ALALAJI_TUPLAHIRVENHIIHTO = 2;
constexpr int ALALAJI_HIRVIKAVELY = 3;

// Estimate stations 1..ARVIORASTEJA; the correct distances of a station are
// metres, 0 when the station is not defined.
constexpr int ARVIORASTEJA = 49;
struct Arviorasti {
  std::uint16_t ensimmainen;
  std::uint16_t toinen;
};
// Indexed by the station; entry 0 is not used. One table for the program,
// read from section HHARVIOT of the race settings file (Lue_Oikeat_Arviot,
// sports/lajit.h).
extern Arviorasti arviorastit[ARVIORASTEJA + 1];

// Recomputes the time points and totals of every competitor of the class
// with a final result for the discipline (the class's best is left as it
// is); each recomputed one is marked changed. Returns 0.
int Laske_Sarjan_Hirvenhiihtopisteet(int sarja, int alalaji);
// The time in whole 10-second units, the fraction cut off toward zero.
int Ajan_Kymmensekunnit(int aika);
// Estimate points of the set (0 or 1): 300 - 2 x the sum of both estimate
// errors against the correct distances of the set's station, at least 0.
// 0 for a slot below 0 or another set.
int Laske_Arviopisteet(int karsina, int arviojoukko);
// Time points: Basepoints less the 10-second units behind the class's best,
// at least 0; 0 without a final result, 3 for a result below 10 s, -1 for a
// slot below 0. Sets the competitor's units; a result better than the
// class's best becomes the best and the class's other finishers are
// recomputed.
float Laske_Aikapisteet(int karsina);
// Recomputes one competitor's time and estimate points and returns its
// total (the caller stores it); -1 for a slot below 0.
float Laske_Hirvenhiihtajan_Pisteet(int karsina);

// The correct first (second) distance of an estimate: for a station 1 to 49
// the station table's value (0 when the station is not defined), otherwise
// the class's own value for the set `arviojoukko` (0 or 1).
int Oikea_Ensimmainen_Arvio(int rasti, int sarja, int arviojoukko);
int Oikea_Toinen_Arvio(int rasti, int sarja, int arviojoukko);
