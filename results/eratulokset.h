// Overall results of heat competitions on paper, and the class checks, level
// headings and row order that the page and press-text outputs share.
#pragma once
#include <cstdint>

struct Kokonaistulosrivi;

// The heading of heat level 1..6 (a label with its default; valid until the
// calling thread's next label lookup); "" for another level.
const char* Eratason_Otsikko(int taso);
// The checks before a chosen class's overall results are output: 1 when the
// class is output, 0 when it is skipped (after the operator's answer).
int Eratulosten_Sarja_Kelpaa(int sarja);
// Orders the collected rows of the class (the sprint disciplines by the pair
// order, the others by the plain one).
void Jarjesta_Erakokonaistulokset(int sarja, Kokonaistulosrivi* rivit, int maara);
// The precision of the class's overall results: its own, else the results
// precision for paper (html 0) or the printing precision for a page.
char Eratulosten_Tarkkuus(int sarja, int html);
