// One class's printed start list, the members of team classes and the
// starter's list of start slots.
#pragma once
#include <cstdint>

// A competitor left out of start lists when [Tulostus] DNS is on: DNS, NPS
// or "Yritykset täynnä".
bool Ei_Lahtolistalle(std::uint32_t tila);

// Prints the class's start list: the competitors of the list (up to the
// count or the first negative entry) with the list kind, each with its start
// time (the class's first start when it has none) and bib. Start place '*'
// takes every class, another character only a class with that Startplace.
// Sets the class's "Lähtölistat tehty". The number of competitor lines.
int Tulosta_Sarjan_Lahtolista(int tuloste, std::uint8_t laji, std::int16_t sarja, const std::int16_t* lista,
                              char lahtopaikka, std::int32_t maara);
// Prints each team of the list (ended by a negative entry) with its members
// in bib order. The number of team and member lines.
int Tulosta_Joukkueiden_Jasenet(int tuloste, std::int16_t sarja, const std::int16_t* lista);
// The starter's list of every start slot from `alku` to `loppu` (ms) in steps
// of the interval (s): the competitors starting within 3 s of the slot with
// the list kind, an empty line after two or more, and a slot nobody starts in
// as a line with the time and the bib one above the last printed. The number
// of competitors listed.
int Tulosta_Lahtopaikat(std::int32_t alku, std::int32_t loppu, int vali, char lahtopaikka, std::uint8_t laji);
