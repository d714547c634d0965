// Relay teams and the queries over their leg classes.
#pragma once
#include <cstdint>

#include "platform/types.h"

// Most legs of a relay team that the per-leg tables hold.
constexpr int OSUUKSIA_ENINTAAN = 20;
// An empty entry of a per-leg table.
constexpr std::uint16_t EI_OSUUTTA = 0xFFFF;

// What the creation of a team gives when it makes nothing.
constexpr std::uint16_t JOUKKUE_EI_SYNTYNYT = 0xFFFF;

// One leg of a team for the team editor (28 bytes).
struct Joukkueen_Osuus {
  std::uint32_t tila;        // the record's Flags
  std::uint32_t lahto;       // Starttime
  std::uint32_t maali;       // Finishtime
  std::uint32_t sakkoaika;   // penalty time of the misses in classes of record type 2, else 0
  std::int32_t hyvitys;      // Penalty
  std::int32_t tulos;        // Totaltime
  std::uint16_t ohilaukaukset;  // misses in classes of record type 2, else 0
  std::int16_t karsina;      // -1 = no runner
};
static_assert(sizeof(Joukkueen_Osuus) == 28);

// The slots to walk for a team: below the high-water mark, up to the first
// empty table entry.
int Joukkueen_Hakuraja();
// Makes the records of a new team: leg 0 in the team class, leg n in the
// class of leg n of its relay group. The slot of the team's own record, or
// JOUKKUE_EI_SYNTYNYT with nothing made (too few free slots, a negative leg
// count, a leg class missing). Raises no counter.
int Perusta_Joukkueen_Tietueet(int sarja, int osuuksia, std::uint16_t joukkue);
// The record in use with the team id and leg 0; -1 when none or the id is 0.
int Hae_Joukkueen_Tietue(std::uint16_t joukkue);
// The slots below the high-water mark with the competitor's team id,
// deleted ones that kept it included; 0 without a team id.
int Laske_Joukkueen_Koko(int karsina);
// Fills osuudet[0..n] with the team and checks it; with an owner window the
// faults are shown. Minus the faults, or the leg now running (the leg count
// when every runner but the last has finished); 0 without a team id.
int Kokoa_Viestijoukkue(int karsina, std::uint16_t* osuudet, int n, HWND ikkuna);
struct Sarja;
// Team-sprint members of the class (class flag B "Parisprintin jäseniä");
// 0 when it is no team sprint.
int Parisprintin_Jasenia(const Sarja& s);
// 1 when some class in use (Seqno above 0) is a relay class, else 0.
int Kisassa_Viestisarja();
// The class's Legs when it is a relay class with legs, else the Legs of the
// first relay class of its relay group; 1 when there is none.
int Anna_Osuuksien_Maara(int sarja);
// The distance of the legs up to and including the class's leg (0 outside a group).
std::int32_t Laske_Osuusmatkat_Tahan_Asti(int sarja);
// The summed distance of the classes summed into the class (its Cluniqid) in
// which the athlete competes, by the class's individual-matching mode, in
// class order and at most `enintaan` classes; one heat class per level.
std::int32_t Laske_Ryhman_Matka(int sarja, int urheilija, int enintaan);
// 1 when the two competitors are of the same team by the class's
// team-matching mode ("Joukkueen kohdistus"), else 0.
int Sama_Joukkue(int sarja, int a, int b);

// The members of the club or athlete total that competitor c stands for:
// records of the classes summed into c's class that match c by the team
// mode, at most `enintaan`, then 0xFFFF (lista holds enintaan + 1), sorted by
// the order code (0: by the class's summing code). With ohita_poissaolevat
// records out of the results or without a place are left out. The count.
int Hae_Joukkueen_Jasenet(int karsina, std::int16_t* lista, int enintaan, int jarjestys, bool ohita_poissaolevat);
// The class of leg n of the class's relay group; -1 no relay group, -2 no such leg.
int Hae_Osuuden_Sarja(int sarja, int osuus);
// Fills osuudet[0..n] with the records of the competitor's team by leg number
// (0 the team record; EI_OSUUTTA empty; the first record of a leg wins,
// legs above n are left out), without further checks. The number placed;
// 0 and the table untouched when the competitor has no team id.
int Hae_Joukkueen_Osuudet(int karsina, std::uint16_t* osuudet, int n);
// The record of the competitor's team that runs leg n (0 the team record);
// -1 when none or the competitor has no team.
int Hae_Osuuden_Juoksija(int karsina, int osuus);
// The distance of the legs before the class's leg in its relay group (0 for
// the first leg or a class outside a group).
std::int32_t Laske_Aiemmat_Osuusmatkat(int sarja);
// 1 when the two competitors are the same athlete by the class's
// individual-matching mode ("Yksilön kohdistus"), else 0.
int Sama_Urheilija(int sarja, int a, int b);
// Checks every relay class's teams against its leg classes, in class-table
// order: each team's leg list is rebuilt (without messages), and a team-sprint
// class (runners who run the legs in turn) is made a pair-sprint relay whose
// teams get their repeated legs; a qualification of two legs gets its legs
// timed apart. -1 when a relay class in use has more than 15 legs (the pass
// stops there), else 0.
int Tarkista_Viestijoukkueet();
