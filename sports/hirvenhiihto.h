// Moose-skiing scoring of classes.
#pragma once

// Recomputes the time points and total points of every competitor of a
// moose-skiing class for the discipline; the number recomputed.
int Laske_Sarjan_Hirvenhiihtopisteet(int sarja, int alalaji);
// Recomputes one competitor's points; the total (-1 for a slot below 0).
float Laske_Hirvenhiihtajan_Pisteet(int karsina);
