#include "splits/valiaikasanomat.h"

#include <cstdio>
#include <string>

#include "network/verkkosanomat.h"

// The split-time messages are not built yet: the removal is only noted in
// the network placeholder's record, as "poisto <slot> <key> <type>".
int Laheta_Ajan_Poisto(int karsina, int avain, char tyyppi) {
  const std::string rivi = "poisto " + std::to_string(karsina) + " " + std::to_string(avain) + " " +
                           std::to_string(static_cast<int>(static_cast<unsigned char>(tyyppi)));
  verkkoon_jonotetut.push_back(rivi);
  return static_cast<int>(rivi.size());
}

// Until the messages are built, a record and an attempt go out as plain
// "aika <slot> <type> <key> <value> <rank> <total> <count>" and
// "yritys <slot> <type> <attempt> <result> <mark> <wind> <rank>" lines.
int Rakenna_Aikasanoma_Laaja(char* sanoma, int karsina, char tyyppi, std::int32_t avain, std::int32_t arvo, int sija,
                             std::int32_t yhteensa, int maara) {
  const int n = std::snprintf(sanoma, VALIAIKASANOMAN_KOKO, "aika %d %c %d %d %d %d %d", karsina, tyyppi, avain, arvo,
                              sija, yhteensa, maara);
  return n > 0 && n < VALIAIKASANOMAN_KOKO ? n : 0;
}

int Muotoile_Kilpailijan_Valiaikasanoma(char* sanoma, int karsina, char tyyppi, std::int32_t tulos, int merkki,
                                        int tuuli, int sija, int yritys) {
  const int n = std::snprintf(sanoma, VALIAIKASANOMAN_KOKO, "yritys %d %c %d %d %d %d %d", karsina, tyyppi, yritys,
                              tulos, merkki, tuuli, sija);
  return n > 0 && n < VALIAIKASANOMAN_KOKO ? n : 0;
}
