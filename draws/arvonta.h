// The class draw: ordering a class (random inside draw groups, clubs pulled
// apart, by points, two groups interleaved) and handing out bibs, start
// slots, lanes and pair numbers by the class's start rule.
//
// Order lists are arrays of competitor slots (i16) ended by a negative
// entry. While a class is ordered its members' Starttime holds draw keys
// (draw group x 10000 + a random number below 9999); a caller that may still
// decline the draw keeps the real start times aside with
// Ota_Lahtoajat_Talteen and puts them back with Palauta_Lahtoajat.
// Record changes go to the other PCs only while tietueiden_jako is on.
#pragma once
#include <cstdint>
#include <vector>

// ---- Random numbers -----------------------------------------------------------------
// The draws' own generator: 0..32767. The dialogs seed it from the clock
// when they open; a test seeds it with a fixed number to repeat a draw.
void Siemenna_Arvonta(std::uint32_t siemen);
void Siemenna_Arvonta_Kellosta();
int Arvo_Luku();

// ---- Start times kept aside -----------------------------------------------------------
struct Talletettu_Lahtoaika {
  std::int16_t karsina;
  std::uint32_t aika;
};
// The start times of the listed competitors (the first `maara`, or up to
// the end mark when maara is below 0).
std::vector<Talletettu_Lahtoaika> Ota_Lahtoajat_Talteen(const std::int16_t* lista, int maara);
// Puts the kept start times back; the number restored.
int Palauta_Lahtoajat(const std::vector<Talletettu_Lahtoaika>& ajat);

// ---- Ordering -----------------------------------------------------------------------
// Every competitor slot of the class in index order into the list with a
// draw key in Starttime, sorted by start time, draw group, bib; the count.
int Arvo_Sarjan_Jarjestys(int sarja, std::int16_t* lista);
// Pulls same-club neighbours of one draw group apart by swaps inside the
// group (at most four passes); the same-club neighbour pairs found by the
// last pass that ran (0 when it found none).
int Erota_Seuratoverit(int maara, std::int16_t* lista);
// Adds 9000 to the bib of every listed competitor (announced as a Bib
// update by the old bib); the count.
int Siirra_Numerot_Syrjaan(std::int16_t* lista);

// ---- Assignment -----------------------------------------------------------------------
// Options of the slot assignment.
struct Lahtopaikkavalinnat {
  bool pida_numerot = false;     // the bibs stay; otherwise new ones from FirstBib
  bool vanha_tulos = false;      // the earlier result becomes the time credit
  bool nollaa_sakko = false;     // the time credit is cleared
  int ens_rata = 1;              // first lane
  int ens_pari = 0;              // first pair number (used with two or more per slot)
  bool vajaa_alkuun = false;     // the incomplete slot first (two or more per slot)
  bool viestin_osuudet = false;  // relay teams hand bibs, starts and lanes to their legs
};
// Walks the first `maara` entries of the ordered list and gives each a bib,
// a start slot, a lane and (with two or more per slot) a pair number by the
// class's start rule, clearing its earlier result. Sets the class's last
// start (and "Kesto yli vuorokauden" past midnight). The last start given;
// -1 for an empty list or an entry that is not a competitor (the class's
// last start then -1, with the messages of the draw).
std::int32_t Jaa_Lahtopaikat(int sarja, std::int16_t* lista, int maara, const Lahtopaikkavalinnat& valinnat);
// The draw of a relay class after the draw keys: teams in drawn order get
// lanes from ens_rata, the class's first start and, unless the bibs stay,
// bibs from FirstBib with their legs numbered; legs get their team's lane
// and leg 1 the start. The class is marked changed; the count.
int Arvo_Viestijoukkueet(int sarja, std::int16_t* lista, int maara, bool pida_numerot, int ens_rata);
// The list assignment. numerointi 0: new bibs from FirstBib past skipped
// numbers; k > 0: k is taken off every bib; below 0: the bibs stay. The
// latest start given (at least Firststart), -1 when an entry is not a
// competitor ("Sarjan kilpailijamäärässä on virhe").
std::int32_t Aseta_Numerot_Ja_Ajat(int sarja, std::int16_t* lista, int vanha_tulos, int numerointi, int nollaa_sakko,
                                   int maara, int ens_pari, int ens_rata);
// Orders the class by draw group and Points (largest first with
// suurin_ensin) and assigns bibs, starts and lanes; the number without points.
int Jarjesta_Pisteiden_Mukaan(int sarja, std::int16_t* lista, int pida_numerot, int nollaa_sakko, int suurin_ensin);
// Lists the class by start time and interleaves draw groups a (the smaller)
// and b; the count.
int Limita_Arvontaryhmat(int sarja, std::int16_t* lista, int ryhma_a, int ryhma_b);
// Several classes drawn in one order (keys given, bibs moved aside): bibs
// from ens_numero past skipped numbers, each start by its own class's rule,
// lanes from ens_rata. 0; -1 when an entry is not a competitor.
int Numeroi_Useat_Sarjat(int maara, std::int16_t* lista, int ens_numero, int ens_rata);
// The participation-prize draw over the classes (ended by a value below 1):
// all their competitors in random order into the list (the first k are the
// winners of k prizes). The count listed.
int Arvo_Osallistumispalkinnot(const std::int16_t* sarjalista, std::int16_t* lista);
// Athletics: lanes 1, 2, ... in the order of season and personal bests
// (those without first); the class is marked drawn.
void Aseta_Suoritusjarjestys(int sarja);

// The draw's class start time: Firststart and every competitor's planned
// start (not a realised start, DNS and NPS included), each announced; the
// number of competitors. The race-day mass start is Aseta_Sarjan_Yhteislahto.
int Aseta_Sarjan_Lahtoaika(int sarja, std::int32_t aika);
