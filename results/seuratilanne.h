// Team results and club standings: the printout of a team class's team
// records, and the standings of one class's ranked competitors grouped by
// club, nation, team id, name or info text, as text lines or HTML rows.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct Sarja;

// One group of the standings; a first member of -1 ends the table.
struct Seuratilannerivi {
  std::uint32_t Aikasumma;  // the counted members' Totaltime (summing codes 0 and 4)
  double Pistesumma;        // the counted members' points (codes 1-3)
  std::int32_t Ensimmainen; // slot of the group's first member
  std::uint32_t Maara;      // members counted
};

// The grouping and summing codes and the member count of a class's
// standings: from its sum class when it has one, else from its own word C.
struct Seuratilanteen_Asetukset {
  int asetussarja;  // the class whose flags drive the standings
  int kohdistus;    // 4 Info, 7 TeamID, 8 Name, 9 Nation, 10 Clubname; others: every member a group
  int summaus;      // 0 and 4 results, 1 Points, 2 Rankpoints, 3 Timepoints
  int jasenia;      // Teamsize of the settings class
};
Seuratilanteen_Asetukset Seuratilanteen_Asetukset_Sarjalle(int sarja);

// Whether the summing code sums times (0 and 4) rather than points.
bool Seuratilanne_Aikoina(int summaus);
// A time (sum) as the standings show it: a time text by `oma`'s precision
// when the settings class places by time, else hundredths with two decimals.
std::string Seuratilanteen_Aika(std::int64_t aika, const Sarja& asetus, const Sarja& oma);
// Points in six columns, whole or with two decimals.
std::string Seuratilanteen_Pisteet(double pisteet, bool kokonaisina);

// Adds the competitor to its group (a new row at the end when none has its
// key), counting it unless the group already counts `jasenia` (when above 0)
// or [Pisteet] kpl (when at least 1). The new group count. The caller keeps
// room for one more row and the end row.
int Lisaa_Seuratilanteeseen(int karsina, int kohdistus, Seuratilannerivi* taulu, float pisteet, std::uint32_t aika,
                            std::int16_t ryhmia, std::int16_t jasenia);
// The class's standings from its ranked slot list (ended by a negative
// entry) into the table of `koko` rows: groups kept and ordered, the row
// after the last with first member -1. The number of groups.
int Laske_Seuratilanne(std::int16_t sarja, const std::int16_t* lista, Seuratilannerivi* taulu, int koko);
// The groups' positions along the ordered table: equal values share a
// position, the next different one takes the place after them (1, 1, 3).
void Seuratilanteen_Sijat(std::int16_t sarja, const Seuratilannerivi* taulu, int ryhmia, int* sijat);
// The members of each of the table's groups: the entries of the ranked list
// (ended by a negative entry) in the group's field, in list order, that have
// a final outcome, at most `enintaan` of them. One pass over the list.
std::vector<std::vector<int>> Seuratilanteen_Jasenet(const Seuratilannerivi* taulu, int ryhmia, int kohdistus,
                                                     const std::int16_t* lista, int enintaan);

// The club standings of the class from its ranked slot list (ended by a
// negative entry) to the output file, or the print sink with -1.
void Tulosta_Seuratilanne(int tuloste, std::uint16_t sarja, const std::int16_t* lista);

// The team records of the team class with their totals in result order on
// the printout, those outside the competition and the incomplete ones after
// them under their headings; with the extra-row kind 8 each team's member
// rows follow its line. `lista` has room for every slot + 2. The number of
// team lines printed, 0 when there is no team or no memory.
int Tulosta_Joukkuetulokset(char* rivi, std::uint16_t sarja, std::int16_t* lista);
