#include "boards/videoseinat.h"

Videoseina videoseinat[VIDEOSEINIA];
Kehys* kehykset[KEHYKSIA_ENINTAAN];
int kehyksia = 0;
Boxi* boxit[BOKSEJA_ENINTAAN];
int bokseja = 0;
Boxi* boximalli = nullptr;
Kehys* kehysmalli = nullptr;
int muokattava_seina = -1;

int Alusta_Videoseinat() { return 0; }
int Vapauta_Videoseinat() { return 0; }
