// Start-time rules of the classes: the start time a bib gets, the bibs the
// draws skip, default start times for a range of classes and moving start
// times outside a draw.
#pragma once
#include <cstdint>

#include "racedata/sarja.h"

// The class's interval (s) and starters per slot, signed as the rules count them.
inline int Sarjan_Lahtovali(const Sarja& s) { return static_cast<std::int16_t>(s.Interval); }
inline int Sarjan_Rinnakkaiset(const Sarja& s) { return static_cast<std::int16_t>(s.Parallel); }

// The start time (ms of day) of the bib in the class: with fewer than two
// starters per slot Firststart + (bib - FirstBib) x Interval s, not clamped
// (a bib below FirstBib starts before the class); with two or more every bib
// gets Firststart. The bib is not checked against the class.
std::int32_t Lahtoaika_Numerolle(int numero, int sarja);
// alku + valeja x vali s in ms; EI_AIKAA when that leaves the 32-bit range
// (starts and intervals come from race files as they are).
std::int32_t Lahtoaika_Valein(std::int32_t alku, long long valeja, int vali);

// The numbers above 0 of [Arvonta] Puuttuu (separated by comma, point,
// blank, hyphen or slash), at most enintaan of them; their count.
int Lue_Puuttuvat_Numerot(int* numerot, int enintaan);
// -1 when the bib is among the numbers the draw skips ([Arvonta] Puuttuu),
// else 0; with lue the list is read again from the settings file and its
// count returned. The list is read on the first lookup when never read.
int Puuttuva_Numero(int numero, int lue);
// The bib itself or the first one after it that is not skipped.
int Ohita_Puuttuvat(int numero);

// "&Laske" of the default start times: the first class gets the first bib
// and start; every class ensimmainen..viimeinen by index (with vain_vapaat
// only those not drawn) gets the interval (s) and starters per slot, then
// bibs that follow each other with `varanumeroita` free numbers between
// classes (stored as Varanumerot) and its last start after its block.
// Drawn classes skipped by vain_vapaat still use up their bibs.
void Laske_Oletuslahtoajat(int ensimmainen, int viimeinen, int numero, std::int32_t lahtoaika, int vali,
                           int rinnakkain, int varanumeroita, bool vain_vapaat);
// Renews the race header's start span (earliest first start, latest last
// start of the classes in use) and returns the last class's last start minus
// the first class's first start.
std::int32_t Laske_Lahtojen_Kesto(int ensimmainen, int viimeinen);

// Competitors in use whose start time is exactly `aika`: relay-class records
// counted as teams, the others as athletes.
void Laske_Lahtoajan_Kilpailijat(std::int32_t aika, int* urheilijoita, int* joukkueita);
// Every competitor in use starting at `vanha` gets `uusi` (no message, no
// history line, no realised-start mark); every class in use whose first start
// is `vanha` gets `uusi`. The number of competitors moved.
int Vaihda_Lahtoaika(std::int32_t vanha, std::int32_t uusi);

// Moves by `muutos` seconds the start of every competitor in use of the
// listed classes (ended by a value below 1) that is neither DNS nor NPS and
// has a start time and whose new start stays in the 32-bit range; a drawn
// class's start span widens to the new starts. Each change goes to the
// other PCs. The number of competitors moved.
int Siirra_Lahtoaikoja(const std::int16_t* sarjalista, std::int32_t muutos);
