// Team, relay and pair blocks of HTML result tables: on the left the team
// section, whose fields the operator places on a small grid of rows and
// positions, on the right one row per member by an ordinary line layout.
#pragma once
#include <cstdint>

#include "racedata/rivimallit.h"

inline constexpr int JOUKKUERUUDUKON_RIVEJA = 10;
inline constexpr int JOUKKUERUUDUKON_PAIKKOJA = 17;
// A grid place with no field; a place that a changeover column's position
// or gap part takes beside it.
inline constexpr std::int16_t RUUTU_TYHJA = -1;
inline constexpr std::int16_t RUUTU_VARATTU = -2;

// The working record of one team or pair table.
struct Joukkuetaulu {
  Rivimalli joukkuemalli;  // Joukkuetulos_rivi or PariHTML: columns carry their grid row and position
  Rivimalli jasenmalli;    // Viejatulos_rivi or UrheHTML
  std::int16_t ruudukko[JOUKKUERUUDUKON_RIVEJA][JOUKKUERUUDUKON_PAIKKOJA];  // field numbers; RUUTU_TYHJA
  std::uint16_t joukkuesarakkeita = 0;  // table columns of the team section
  std::int32_t ensimmainen_rivi = 0;
  std::int32_t viimeinen_rivi = -1;
  std::int32_t jasenten_alku = 0;  // 1 for relay legs, whose list holds the team record first
  std::int32_t jasenia = 0;
  std::int16_t* jasenet = nullptr;  // competitor slots of the current team's members
  std::uint8_t tarkkuus = 0;        // precision code of the current class
  int tiedosto = -1;
  const std::int16_t* sarjalista = nullptr;
  int sarja = 0;
};

// Fills the grid, the team column count and the row range from the team
// layout. 0, or -2 when the layout has no columns or uses grid row 10 or more.
int Rakenna_Joukkuerivin_Sarakkeet(Joukkuetaulu* taulu);

// The block of one team: the larger of its grid rows and its members, with
// their comment rows (or, with [Tulostus] Varoitukset, counted for the
// warnings block). The member start, count, list and precision of the table
// are this team's. Returns the number of comments held back.
int Kirjoita_Joukkueen_HTML_rivit(int tiedosto, int joukkue, int sija, int rivi, Joukkuetaulu* taulu,
                                  int kokonaissarakkeita);

// The same for a pair or group: the representative stands for the pair in
// the pair section; jasenet holds taulu->jasenia members from its first entry.
int Kirjoita_Parin_HTML_rivit(int tiedosto, int sarja, int edustaja, const std::int16_t* jasenet, int sija, int rivi,
                              Joukkuetaulu* taulu, int kokonaissarakkeita);

// The table cells of the member layout: its columns that are not appended.
int Jasensarakkeet(const Rivimalli* malli);

// The heading rows of a two-section table, one per grid row, with the member
// layout's headings beside the first. Returns 0.
int Kirjoita_HTML_Otsikkorivi(int tiedosto, const Joukkuetaulu* taulu);

// The class row of a two-section table of kokonaissarakkeita columns: the
// anchor over the team section, the heading text (", lisateksti" appended
// when given) over the member columns; the class comment row follows when
// the class has one. Returns kokonaissarakkeita.
int Kirjoita_HTML_Sarjarivi(int tiedosto, int sarja, int kokonaissarakkeita, int jasensarakkeita,
                            const char* lisateksti);
