// The split-point and shooting-place tables of the classes.
#pragma once

// Removes the split point / shooting place at the distance (all of them with
// kaikki set; vapauta also frees the table); the number removed.
int Poista_Valiaikapiste(int sarja, int matka, int kaikki, int vapauta);
int Poista_Ammuntapaikka(int sarja, int matka, int kaikki, int vapauta);
