// The time list of the timing screen.
#pragma once

// Number of rows in use that belong to the competitor.
int Laske_Kilpailijan_Aikarivit(int karsina);
// Non-zero when a competitor of the class has a row on the timing screen.
int Onko_Sarjalla_Aikarivi(int sarja);
