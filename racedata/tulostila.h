// Result state of competitors and classes, class statistics and completion.
//
// Whether a competitor has a result depends on its class (a time class needs
// a time, a points class points, a lap race laps, a team total enough part
// results); the status bits override all of these. A class's complete bit
// (A bit 0) rises when no member waits for a result: in a class placed by
// time or a moose-skiing class that rise runs the completion actions once.
#pragma once
#include <cstdint>

// The class status shown by the status display as "Puuttuu:%d H:%d ": the
// class last counted, how many of its competitors still wait for a result
// and how many are out of the results.
extern std::int16_t tilan_sarja;
extern std::int16_t tilan_odottavat;
extern std::int16_t tilan_poissa;

// A class statistics counter: the count of the last run and the running total.
struct Tilastolaskuri {
  std::uint16_t maara;
  std::uint16_t yhteensa;
};
// Indexes of the nine counters of Laske_Sarjan_Tilastot.
enum : int {
  TILASTO_ODOTTAA = 0,
  TILASTO_DNS = 1,
  TILASTO_DNF = 2,
  TILASTO_LAP = 3,
  TILASTO_RAL = 4,
  TILASTO_CSP = 5,
  TILASTO_DSQ = 6,
  TILASTO_NPS = 7,
  TILASTO_ULKOPUOLINEN = 8,
  TILASTOLASKUREITA = 9
};

// Status ranks of Anna_Tilaluokka.
enum : int {
  TILALUOKKA_TULOS = 0,
  TILALUOKKA_EI_VIELA = 1,
  TILALUOKKA_ULKOPUOLINEN = 2,
  TILALUOKKA_KESKEYTTANYT = 3,  // DNF or CSP
  TILALUOKKA_HYLATTY = 4,
  TILALUOKKA_POISSA = 5,
  TILALUOKKA_MUU = 6
};

// 1 when the competitor still waits for a result, else 0. A competitor with
// DSQ, DNS, NPS or DNF is first marked out of the results (status bit 0).
int Odottaa_Tulosta(int karsina);
// 1 when the competitor has a final rankable outcome, else 0.
int On_Lopputulos(int karsina);
// The status rank (TILALUOKKA_...).
int Anna_Tilaluokka(int karsina);
// 1 for a lap race, else 0 (also for a class below 1).
int On_Kierroskisa(int sarja);
// The competitor's result, or without one the elapsed time at its latest
// passing (never negative); the distance reached goes to *matka.
std::int32_t Anna_Tulos_Ja_Matka(int karsina, int* matka);
// The smallest positive result of part race k among the class's competitors;
// 86 400 001 when none.
std::uint32_t Anna_Osakisan_Paras_Aika(int sarja, int osakisa);
// The competitor's first part result after the value in the order of the
// series rule; 86 400 001 when none.
std::int32_t Anna_Seuraava_Osatulos(int karsina, std::int32_t arvo);
// Counts the class's members by status into the nine counters (added to the
// totals too when kerrytys is set) and keeps the class's best and worst
// result. Returns the member count.
int Laske_Sarjan_Tilastot(int sarja, int kerrytys, Tilastolaskuri* laskurit);
// Counts the class's own competitors into the class status and keeps the
// complete bit (running the completion actions on its rise). Returns the count.
int Laske_Sarjan_Tilanne(int sarja);
// The same for a virtual class, without completion actions; 0 for other classes.
int Laske_Yhdistelmasarjan_Tilanne(int sarja);
// Decides the complete bit of a class with that many members waiting and runs
// the completion actions when the class has just become complete. The lowest
// bit of the result is the new complete bit.
int Kasittele_Sarja_Valmis(int sarja, int odottavat);
