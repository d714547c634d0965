// Forwarding device events: stand-ins until forwarding is in.
#include "devices/valitys.h"

const Tagitaulu valitystagit[] = {{0, 0, -1, nullptr}};
int Pukkaa_tapahtuma_eteenpain(std::int32_t, const char*, std::int16_t, char, int) { return 0; }
int Etsi_Tagi_Taulusta(int, const char*, const Tagitaulu*) { return -1; }
