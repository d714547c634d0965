// The items of a stream record that list a competitor's splits, laps and
// controls: elements "<V1>..</V1>" in the XML stream, ';'-ended fields in the
// CSV (and window) stream. Every item of a listed point is written, with or
// without a time, so that CSV columns stay aligned.
//
// Each builder writes into the caller's buffer of `koko` bytes, ends the
// text with a terminator and returns its length. When fewer than
// STRIIMIKOHTEEN_VARA bytes are left before an item, it writes "Allocated %d,
// used %d bytes" to the program log under its own name and stops there.
#pragma once

// The stream's format setting: 1 elements (XML); 0 (CSV) and 2 (window)
// give ';'-ended fields. The stream writer passes its setting as it is.
constexpr int STRIIMI_XML = 1;
// Modes: elapsed times from the start, or the passings' times of day (any
// other value gives elapsed times). Places always rank the elapsed times.
constexpr char STRIIMI_KULUNUT = 'B';
constexpr char STRIIMI_KELLONAIKA = 'H';
// Room an item may take; a builder stops when less is left.
constexpr int STRIIMIKOHTEEN_VARA = 64;
// The highest control number whose punch the control list takes: a card
// carries punches 1 to 49, so running numbers reach 49.
constexpr int RASTIAIKOJA_ENINTAAN = 49;

// The splits of the class's split points that are not hidden, each numbered
// by its row in the class's table ("<V%d>"), with its place unless
// ilman_sijoja; nothing for a class without 1..47 split points and for DNS
// or NPS.
int Streemaa_Valiajat(char* puskuri, int karsina, int sarja, char tarkkuus, int ilman_sijoja, int koko, char tapa,
                      int muoto);
// Laps 1 to the lap count - 1 of a lap race ("<K%d>"; the last lap ends at
// the finish, which the record carries elsewhere); Hyrox classes count
// their stations' laps too. Nothing for other classes and for DNS or NPS.
int Streemaa_Kierrokset(char* puskuri, int karsina, int sarja, char tarkkuus, int ilman_sijoja, int koko, char tapa,
                        int muoto);
// The control punches ('R' records) of an orienteering class ("<R%d>"),
// controls 1 to the smaller of the course's control count `rasteja`
// (Radan_Rastimaara, which the stream writer has at hand) and the highest
// control punched (one more in clock mode). Controls above
// RASTIAIKOJA_ENINTAAN are passed over.
int Streemaa_Rastivali(char* puskuri, int karsina, int sarja, char tarkkuus, int ilman_sijoja, int koko, char tapa,
                       int rasteja, int muoto);
// The time of each lap 1 to TotalLaps - 1 of a lap race ("<T%d>"), without
// places; a lap without a passing is a blank and the next lap's time spans
// both. Empty for DNS or NPS and for fewer than two laps.
int Streemaa_Kierrosvalit(char* puskuri, int karsina, int sarja, char tarkkuus, int koko, int muoto);
