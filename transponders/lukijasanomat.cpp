#include "transponders/lukijasanomat.h"

#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"

// ---- Not built yet -------------------------------------------------------------

int Kasittele_ECB_Rivi(char* rivi, int pituus, int portti) {
  Kirjaa_Rakentamaton_Sanoma("Kasittele_ECB_Rivi", portti, rivi, pituus);
  return 0;
}

int Kasittele_RaceResult_Dekooderi_Rivi(int pituus, int portti) {
  Kirjaa_Rakentamaton_Sanoma("Kasittele_RaceResult_Dekooderi_Rivi", portti, pituus);
  return 0;
}

int Kasittele_RaceResult_Box_Vastaus(int pituus, int portti) {
  Kirjaa_Rakentamaton_Sanoma("Kasittele_RaceResult_Box_Vastaus", portti, pituus);
  return 0;
}

int Kasittele_Trident_Rivi(int pituus, int portti) {
  Kirjaa_Rakentamaton_Sanoma("Kasittele_Trident_Rivi", portti, pituus);
  return 0;
}

int Kasittele_Feibot_Sanoma(int portti, int pituus) {
  Kirjaa_Rakentamaton_Sanoma("Kasittele_Feibot_Sanoma", portti, pituus);
  return 0;
}

// ---- Tag numbers -------------------------------------------------------------------

std::uint64_t Tunnisteen_Lukuarvo(const unsigned char* tavut, int n, int koodaus, int shift) {
  std::uint64_t arvo = 0;
  for (int i = 0; tavut && i < n; ++i) {
    const unsigned char t = tavut[i];
    if (koodaus == KOODAUS_ASCII) {
      if (t >= '0' && t <= '9') arvo = arvo * 10 + (t - '0');
    } else if (koodaus == KOODAUS_BCD) {
      arvo = arvo * 100 + (t >> 4) * 10 + (t & 0x0F);
    } else {
      arvo = (arvo << 8) | t;
    }
  }
  if (shift <= 0) return arvo;
  return shift >= 16 ? 0 : arvo >> (4 * shift);
}
