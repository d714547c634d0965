#include "timing/ryhmalahto.h"

std::int32_t ryhmalahdon_aika = 0;
std::int16_t* ryhman_lahtijat = nullptr;
int ryhman_koko = 0;
