// Result state of competitors and classes, class statistics and completion.
#pragma once

// The member count of a virtual class; 0 for other classes.
int Laske_Yhdistelmasarjan_Tilanne(int sarja);
// 1 when the class is a lap race, else 0.
int On_Kierroskisa(int sarja);
