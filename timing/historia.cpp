#include "timing/historia.h"

// Being built: nothing is announced yet.
void Aikatietue_Muuttui(int, char, std::int32_t, std::int32_t, int, int, int) {}
void Yritys_Muuttui(int, char, std::int32_t, int, int, int, int) {}
int Kirjaa_Historiaan(int, int) { return 0; }
int Muotoile_Kilpailijan_Aikaerittely(int karsina, char, std::int32_t, std::int32_t, std::int32_t, int, int) {
  return karsina;
}
int Kirjaa_Yritys_Historiaan(int karsina, char, std::int32_t, int, int, int, int) { return karsina; }
