// A relay race in a test: the team class, its leg classes and teams.
#pragma once
#include <cstdint>
#include <vector>

// One leg of a team: the runner's name and result (0 = none).
struct Testiosuus {
  const char* nimi;
  std::int32_t tulos;
};

// The relay class "VIESTI" of `osuuksia` legs (at most 20) and its leg
// classes "OS1".. of `matka` metres each, all placed by time; the leg classes
// go to osuudet[1..osuuksia]. The relay class, or -1 when a class could not
// be made.
int Tee_Testiviesti(int osuuksia, int* osuudet, std::uint32_t matka = 0);
// A team of the relay: its record (name, club, team id, bib) and a runner of
// each leg 1..osuuksia in the leg class with bib numero * 10 + leg; legs past
// the list get the runner `varalla` without a result. The runners' slots go
// to jasenet[1..osuuksia]. The team record's slot, or -1.
int Tee_Testijoukkue(int viesti, const int* osuudet, int osuuksia, std::uint16_t tunnus, int numero,
                     const char* nimi, const char* seura, const std::vector<Testiosuus>& juoksut, int* jasenet,
                     const char* varalla = "Varalla");
