// Intake of device time events: stand-ins until the intake is in.
#include "devices/vastaanotto.h"

int Vastaanota_Nro_Aika(std::int32_t, std::uint16_t, std::uint8_t, std::int16_t) { return 0; }
int Vastaanota_Urheilijan_Aika(std::uint32_t, const char*, std::uint8_t, std::int16_t, std::uint16_t) { return 0; }
int Vastaanota_Tunniste_Aika(std::int32_t, const char*, std::uint8_t, std::int16_t) { return -1; }
int Onko_Tuplaaika(std::int32_t, std::uint8_t, std::int16_t) { return 0; }
int Portin_Aikaikkunassa(std::int32_t, std::int16_t) { return 1; }
int On_Automaattikirjaus(int) { return 0; }
int Kayttaa_Lukuaikaa(int) { return 0; }
