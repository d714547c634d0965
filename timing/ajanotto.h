// Services of the timing screen that start-up uses.
#pragma once

// Turns a window rectangle (left, top, right, bottom) into position and size
// (left, top, width, height). A left edge off the primary screen asks
// "Onko päällä ja käytetäänkö?" once a run; after No the position is the
// system's default (CW_USEDEFAULT) and the result 1, else 0.
int Tarkista_Toinen_Monitori(int& vasen, int& yla, int& oikea, int& ala);
// For tests: the next check asks again.
void Unohda_Toisen_Monitorin_Vastaus();
