#include "timing/aikarivin_piirto.h"

#include <cstdio>
#include <cstring>

#include "racedata/asetukset.h"
#include "platform/gdi.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/tekstikentat.h"
#include "timing/aikalista.h"

namespace {

// Not built yet: the configurable columns of [Aikarivi]. Until then a line
// shows the bib and the name at their places in the built-in layout
// (characters from the left edge).
constexpr int NUMERON_SARAKE = 20;
constexpr int NIMEN_SARAKE = 25;

char Lajin_Merkki(int laji) {
  switch (laji) {
    case 1: return '=';
    case 2: return 'L';
    case 3: return 'V';
    case 4: return 'C';
    case 5: return 'S';
    case 6: return 'H';
    case 7: return 'x';
    default: return ' ';
  }
}

int Varin_Indeksi(unsigned char merkki) { return merkki < 32 || merkki > 127 ? 0 : merkki - 32; }

}  // namespace

int Muotoile_Aikarivin_Alku(const Ruutuaika* rivi, char* teksti) {
  int n = std::snprintf(teksti, AIKARIVIN_TEKSTI, "%3d:", rivi->rivinumero);
  const bool aika = (rivi->liput & RIVI_KAYTOSSA) && (rivi->liput & RIVI_AIKA);
  if (!aika) return 0;
  char aikateksti[20];
  Aika_Tekstiksi(aikateksti, rivi->aika, Vasensaraketarkkuus);
  const char merkki = Lajin_Merkki(rivi->laji);
  std::snprintf(teksti + n, static_cast<std::size_t>(AIKARIVIN_TEKSTI - n), "%c %s%c", rivi->kanava, aikateksti,
                merkki);
  return Varin_Indeksi(static_cast<unsigned char>(merkki != ' ' ? merkki : rivi->kanava));
}

int Piirra_Aikarivi(HDC dc, const Ruutuaika* rivi, int y, char* teksti) {
  const int pituus = static_cast<int>(std::strlen(teksti));
  TextOut(dc, 10, y, teksti, pituus);
  if (!(rivi->liput & RIVI_KAYTOSSA) || rivi->kilpailija < 0) return pituus;
  const Kilpailija* k = Kilpailija_Paikassa(rivi->kilpailija);
  if (k == nullptr) return -1;
  char solu[40];
  int n = std::snprintf(solu, sizeof solu, " %d", k->Bib);
  TextOut(dc, NUMERON_SARAKE * merkkileveys, y, solu, n);
  n = Kentta_Tekstiksi(solu, k->Name, static_cast<int>(sizeof k->Name));
  TextOut(dc, NIMEN_SARAKE * merkkileveys, y, solu, n);
  return pituus;
}

int Piirra_Aikarivin_Sarakenumerot(HDC dc, int y, char* teksti) {
  int sarakkeita = 0;
  for (int sarake : {NUMERON_SARAKE, NIMEN_SARAKE}) {
    const int x = sarake * merkkileveys;
    const int n = std::snprintf(teksti, AIKARIVIN_TEKSTI, "%d", x);
    TextOut(dc, x, y, teksti, n);
    ++sarakkeita;
  }
  return sarakkeita;
}

int Lue_Aikarivin_Asetukset(HDC dc) {
  Laske_Aikarivin_Sarakejarjestys(dc);
  return 9;
}

void Laske_Aikarivin_Sarakejarjestys(HDC) {}

int merkkileveys = 0;
Aikarivisarake aikarivin_sarakkeet[AIKARIVIN_SARAKKEITA] = {};
Aikarivin_Nayttosarake aikarivin_nayttolista[AIKARIVIN_SARAKKEITA + 1] = {{AIKARIVIN_LOPPUMERKKI, 0, 0}};

int Seuraava_Aikarivin_Sarake(int) { return -1; }
void Rakenna_Aikarivin_Nayttolista() { aikarivin_nayttolista[0].kirjain = AIKARIVIN_LOPPUMERKKI; }
