#include "devices/porttien_avaus.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "devices/kellolaitteet.h"
#include "devices/laitemallit.h"
#include "platform/system.h"

namespace {

constexpr std::uint32_t PUSKURI = 4096;
constexpr std::uint32_t ECB_PUSKURI = 8192;  // the Emit ECB reader

bool Kelpaa(int portti) { return portti >= 0 && portti < KELLOLAITTEITA; }

}  // namespace

int Avaa_Sarjaportti(int malli, int portti, int com) {
  if (!Kelpaa(portti) || malli == 459 || malli == 462) return -1;
  Kellolaite& p = kellolaitteet[portti];
  p.tila = 0;
  p.porttinumero = com;
  p.Laitemalli = static_cast<std::int16_t>(malli);
  p.sarjaportti = INVALID_HANDLE_VALUE;
  p.soketti = -1;
  p.yhteysliput |= YHTEYS_SARJA;
  char nimi[16];
  std::snprintf(nimi, sizeof nimi, com < 10 ? "COM%d" : "\\\\.\\COM%d", com);
  HANDLE kahva = CreateFile(nimi, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (kahva == INVALID_HANDLE_VALUE) return -1;
  const std::uint32_t koko = malli == 448 ? ECB_PUSKURI : PUSKURI;
  char* puskuri = static_cast<char*>(std::calloc(koko, 1));
  if (!puskuri) {
    CloseHandle(kahva);
    return -2;
  }
  std::free(p.puskuri);
  p.puskuri = puskuri;
  p.kapasiteetti = koko;
  p.puskuroitu = 0;
  p.sarjaportti = kahva;
  p.nopeus = sarjaparametrit.BaudRate;
  p.databitit = sarjaparametrit.ByteSize;
  p.pariteetti = sarjaparametrit.Parity;
  p.stopbitit = sarjaparametrit.StopBits;
  p.lopetus = nullptr;
  p.pysaytys_tapahtumalla = 0;
  p.viimeisin_kanava = 0;
  p.viimeisin_aika = 0;
  p.uusin_palveluaika = 0;
  return 0;
}

int Avaa_TCP_Portti(int, int, int) { return -7; }
int Avaa_Nettipalveluportti(int, int, int) { return -1; }
int Avaa_Ubidium_Portti(int, int, int) { return -1; }

int Sulje_Portti(int portti) {
  if (!Kelpaa(portti)) return 0;
  Kellolaite& p = kellolaitteet[portti];
  if (p.sarjaportti != INVALID_HANDLE_VALUE && p.sarjaportti) CloseHandle(p.sarjaportti);
  p.sarjaportti = INVALID_HANDLE_VALUE;
  if (p.soketti >= 0) ::close(p.soketti);
  p.soketti = -1;
  if (p.yhteysliput & YHTEYS_SARJA) p.porttinumero = 0;
  std::free(p.puskuri);
  p.puskuri = nullptr;
  p.kapasiteetti = 0;
  p.puskuroitu = 0;
  p.tila = -1;
  return 0;
}
