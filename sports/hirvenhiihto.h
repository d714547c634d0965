// Moose-skiing scoring of classes.
#pragma once

// Moose-skiing disciplines with a second estimate set.
constexpr int ALALAJI_TUPLAHIRVENHIIHTO = 2;
constexpr int ALALAJI_HIRVIKAVELY = 3;

// Recomputes the time points and total points of every competitor of a
// moose-skiing class for the discipline; the number recomputed.
int Laske_Sarjan_Hirvenhiihtopisteet(int sarja, int alalaji);
// The time in whole 10-second units, the fraction cut off toward zero.
int Ajan_Kymmensekunnit(int aika);
// Estimate points of the set (0 or 1): 300 - 2 x the sum of both estimate
// errors against the correct distances of the set's control, at least 0.
// 0 for a slot below 0 or another set.
int Laske_Arviopisteet(int karsina, int arviojoukko);
// Time points: Basepoints less the 10-second units behind the class's best
// skiing time, at least 0; 0 without a final result, 3 for a result below
// 10 s, -1 for a slot below 0. (The class's other competitors are not yet
// recomputed when this one's time becomes the best.)
float Laske_Aikapisteet(int karsina);
// Recomputes one competitor's points; the total (-1 for a slot below 0).
float Laske_Hirvenhiihtajan_Pisteet(int karsina);

// The correct first (second) distance of an estimate: for a station 1 to 49
// the station table's value (0 when the station is not defined), otherwise
// the class's own value for the set `arviojoukko` (0 or 1). (Not built yet:
// the station table is not read, so its stations give 0.)
int Oikea_Ensimmainen_Arvio(int rasti, int sarja, int arviojoukko);
int Oikea_Toinen_Arvio(int rasti, int sarja, int arviojoukko);
