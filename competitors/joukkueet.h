// Relay teams as a whole: a team is the records that share one team id, the
// team's own record (leg 0) in the team class and one runner per leg in the
// leg classes of its relay group. Every operation keeps the class counts,
// the changed-competitors set and the change counter in step.
#pragma once
#include <cstdint>

#include "platform/types.h"
#include "racedata/viestijoukkueet.h"

// One more than the largest of `alaraja` and the team id of every one of the
// first `karsinoita` slots (free slots included); alaraja + 1 when there are
// none to scan. When that would pass 65535, the lowest id no slot has (above
// alaraja first); 0 when every id 1..65535 is taken.
int Seuraava_Joukkuetunnus(std::uint16_t alaraja, int karsinoita);

// Creates a team in the team class: its own record and one runner "U" per
// leg, numbered by the class's scheme. A bib below 1 is chosen, a team id
// below 1 is new (none left: "Lisäysvirhe"). With `laheta` the records go to the other PCs as inserts.
// The slot of the team record; -1 after "Lisäysvirhe".
int Lisaa_Joukkue(int sarja, int numero, const char* seura, const char* nimi, int joukkue, int laheta);

// Gives the team record the bib and its runners theirs by the team class's
// numbering scheme. osuuksia + 1 when every leg was numbered, else the first
// leg without a runner; 1 for osuuksia below 1; -1 when osuuksia is not the
// team class's leg count.
int Numeroi_Joukkueen_Osuudet(int osuuksia, int karsina, int numero, int laheta);

// Deletes every record of the competitor's team, highest slot first; a record
// the operator keeps stays. The competitors left in the competitor's class
// (0 without a team).
int Poista_Joukkue(int karsina, int hiljaa, int laheta);

// Moves the competitor to another class; `vanha_numero` names it on the
// other PCs. With `jasenet` a team record's runners follow, with `nollaa`
// the times and rank start over.
void Siirra_Kilpailija_Sarjaan(int karsina, int sarja, int vanha_numero, int jasenet, int nollaa);
// Asks for a class ("SARJA_VALINTA" with the class filter `suodatin`) and
// moves the team record there keeping its bib, with its runners when
// `jasenet`; a bib the class already has is refused with the taken-bib box.
// The team's former class, or -1 when nothing was moved.
int Siirra_Joukkue_Valittuun_Sarjaan(HWND omistaja, int joukkue, int suodatin, int jasenet);
// Moves a team record's runners into the leg classes of the team's new class
// (the team record already moved from `vanha_sarja`). 0; -1 when the new leg
// count does not fit the tables.
int Siirra_Joukkueen_Osuudet(int karsina, int sarja, int vanha_sarja, int nollaa);
// Moves every competitor of `lahde` into `kohde`; -1 for a class outside the
// table, 0 otherwise.
int Siirra_Sarjan_Kilpailijat(int kohde, int lahde, int jasenet);

// Copies the team into another class (the next round of heats) as a new team.
// The slot of the new team record; -1 the source team is faulty,
// -2 "Lisäysvirhe", -3 no memory, -4 the new team is faulty.
int Kopioi_Joukkue_Sarjaan(int karsina, int sarja, int rata, int numero, int numerot);

// Team sprint: copies the member of each leg 1..p into legs j + p, j + 2p, ...
// up to n. Negative when a runner of legs 1..p is missing, else 0.
int Toista_Jasenet_Osuuksille(int osuuksia, int karsina, int jakso, int laheta);
// Team sprint: creates the missing records of the repeated legs into the
// per-leg list osuudet[0..n] and copies the members into them. The position of
// the last leg filled; -1 bad input or a missing leg class; -2 a record could
// not be created.
int Luo_Toistuvat_Osuudet(int osuuksia, std::uint16_t* osuudet, int jakso, const std::uint16_t* osuussarjat,
                          int osuussarjoja);
// Swaps the person data of two runners; bibs, classes, legs and times stay. 0.
int Vaihda_Jasenten_Tiedot(int a, int b);

// Sets the leg count of the team-sprint final of the class's heat group and
// creates its leg classes. 0; -1 no team-sprint final; -2 the leg classes
// could not be created.
int Muuta_Osuusmaara(HWND ikkuna, int sarja, int osuuksia);

// Status of legs 0..m of the competitor's team; m + 1 (0 for a negative m).
int Aseta_Osuuksien_DNS(int karsina, int viimeinen, int paalle);
int Aseta_Osuuksien_Ulkopuolisuus(int karsina, int viimeinen, int paalle);
// Status of every record with the competitor's team id; the number changed.
int Aseta_Joukkueen_DNS(int karsina, int paalle);
int Aseta_Joukkueen_Ulkopuolisuus(int karsina, int paalle);
// Marks the whole assembled team DNS (status key P). The leg count + 1;
// -1 the team is faulty; -2 no memory.
int Merkitse_Joukkue_DNS(int sarja, int karsina);

// The team's editor entries 0..n, checked; minus the faults or the leg count.
int Kopioi_Joukkueen_Osuudet(int karsina, Joukkueen_Osuus* osuudet, int n);

// The summed result of positions 1..osuus of the per-leg list, 0 when one is
// missing or has no final outcome; the misses go to *ohilaukaukset either way.
std::int32_t Joukkueen_Aikasumma(const std::uint16_t* osuudet, int osuus, int* ohilaukaukset);

// Key matching of the imports: an empty key matches; otherwise compared
// case-blind (the code page's accented letters too, Isoksi) from the start, and the key may end early at a blank or control
// character beyond `vahintaan` characters.
bool Tasmaako_Avainteksti(const char* avain, const char* teksti, int vahintaan);
