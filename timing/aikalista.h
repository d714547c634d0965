// The time list of the timing screen.
#pragma once

// Number of rows in use that belong to the competitor.
int Laske_Kilpailijan_Aikarivit(int karsina);
