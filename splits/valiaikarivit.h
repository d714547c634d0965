// Split and stage rows under a competitor's line in printed result lists,
// and the split points they show, which the HTML rows share.
#pragma once
#include <cstdint>

#include "racedata/sarja.h"

// The splits row; the rows written (points + 1), 0 without usable split points.
int Tulosta_Valiajat(int tuloste, std::uint16_t kilpailija, std::uint16_t sarja);
// The compact split row in lines of the width (at most 260); the lines written.
int Tulosta_Tiivis_Valiaikarivi(int tuloste, std::uint16_t kilpailija, std::uint16_t sarja, int leveys);
// The stage times (triathlon); the lines written.
int Tulosta_Vaiheajat(int tuloste, std::uint16_t kilpailija, std::uint16_t sarja);
// The competitor's own splits; the rows written.
int Tulosta_Omat_Valiajat(int tuloste, std::uint16_t kilpailija, std::uint16_t sarja);

// One split point of a competitor's rows. Times are cut to the class's
// precision; a time below 1 is absent.
struct Valiaikarivin_Piste {
  std::int32_t matka;     // m
  int kierros;            // the point's lap in lap races, else 0
  std::int32_t aika;      // from the start; 0 when not passed
  std::uint16_t sija;     // of aika
  std::int32_t vali;      // from the point before; 0 when either was not passed
  std::uint16_t valin_sija;
};
// The class's split points with the competitor's times; the places only
// with sijat. The number of points; 0 without a table or with a point count
// outside 1 to 47.
int Valiaikarivin_Pisteet(int karsina, int sarja, bool sijat, Valiaikarivin_Piste (&pisteet)[VALIAIKAPISTEITA_ENINTAAN]);
// A distance in kilometres with one decimal, rounded half up ("%4.1f":
// 1 250 m is " 1.3"). At least 16 bytes.
int Kilometreina(char* teksti, std::int32_t matka);
// The speed over the distance in the class's speed code; the unit as word D
// asks when yksikko is set. At least 32 bytes.
int Valiaikarivin_Nopeus(const Sarja& s, char* teksti, std::int32_t matka, std::int32_t aika, bool yksikko);
