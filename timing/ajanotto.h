// Services of the timing screen that start-up uses.
#pragma once

// Turns a window rectangle (left, top, right, bottom) into position and size
// (left, top, width, height); 1 when the window goes to the default place.
int Tarkista_Toinen_Monitori(int& vasen, int& yla, int& oikea, int& ala);
