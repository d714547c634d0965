/*
 * Builds one relay team's row of leg standings as an 80-column text line. The team and its runners
 * are gathered into one array, slot 0 for the team and slot n for leg n, and both records must be
 * found before the row is filled. The row is blanked first, then the fields are laid at fixed
 * columns through a helper that cuts them at the row's end. Last, control characters are replaced
 * and the row is ended at the length this gives.
 */
#include "splits/osuusrivit.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/sijoitus.h"
#include "racedata/tekstikentat.h"
#include "racedata/viestijoukkueet.h"

namespace {

// Copies the text into the row from column alku on, cut at the row's end.
void Kirjoita_Sarakkeeseen(char* rivi, int alku, const char* teksti, int n) {
  if (alku < 0 || alku >= OSUUSRIVIN_LEVEYS || n < 1) return;
  std::memcpy(rivi + alku, teksti, static_cast<std::size_t>(std::min(n, OSUUSRIVIN_LEVEYS - alku)));
}

// The visible time (its leading blanks left out) ending at column loppu.
void Kirjoita_Aika_Oikealle(char* rivi, int loppu, std::int32_t aika) {
  char teksti[20];
  Aika_Tekstiksi(teksti, aika, Tarkkuus);
  const char* alku = teksti;
  while (*alku == ' ') ++alku;
  const int n = static_cast<int>(std::strlen(alku));
  // Eight visible characters ending at column 35 start at 35 + 1 - 8 = 28.
  Kirjoita_Sarakkeeseen(rivi, loppu + 1 - n, alku, n);
}

}  // namespace

int Osuusrivi_Tekstina(int sarja, char* rivi, int joukkue, std::int32_t aika, int sija, int osuus) {
  if (rivi == nullptr) return 0;
  // Every refusal below this point leaves the caller an empty string.
  rivi[0] = '\0';
  const int osuuksia = Anna_Osuuksien_Maara(sarja);
  // The last test keeps the leg count within the fixed array that follows.
  if (osuus < 1 || osuus > osuuksia || osuuksia > OSUUKSIA_ENINTAAN) return 0;
  std::uint16_t jasenet[OSUUKSIA_ENINTAAN + 1];
  // Left as it is for a record without a team.
  std::fill(std::begin(jasenet), std::end(jasenet), EI_OSUUTTA);
  Kokoa_Viestijoukkue(joukkue, jasenet, osuuksia, nullptr);
  const Kilpailija* t = Kilpailija_Paikassa(jasenet[0]);
  const Kilpailija* j = Kilpailija_Paikassa(jasenet[osuus]);
  if (jasenet[0] == EI_OSUUTTA || jasenet[osuus] == EI_OSUUTTA || t == nullptr || j == nullptr) return 0;

  std::memset(rivi, ' ', OSUUSRIVIN_LEVEYS);
  rivi[OSUUSRIVIN_LEVEYS] = '\0';
  char teksti[48];
  int n = std::snprintf(teksti, sizeof teksti, "%3d", sija);
  Kirjoita_Sarakkeeseen(rivi, 0, teksti, n);
  n = Kentta_Tekstiksi(teksti, t->Name, sizeof t->Name);
  if (n < 2) n = Kentta_Tekstiksi(teksti, t->Clubname, sizeof t->Clubname);
  Kirjoita_Sarakkeeseen(rivi, 5, teksti, n);
  Kirjoita_Aika_Oikealle(rivi, 35, aika);
  const Sarja* s = Sarja_Kelpaa(j->ClassID) ? &sarjat[j->ClassID] : nullptr;
  char koodi[sizeof s->Class + 1] = "";
  if (s != nullptr) koodi[std::max(Kentta_Tekstiksi(koodi, s->Class, sizeof s->Class), 0)] = '\0';
  n = std::snprintf(teksti, sizeof teksti, "%-7.7s", koodi);
  Kirjoita_Sarakkeeseen(rivi, 37, teksti, n);
  char nimi[sizeof j->Name + 1];
  nimi[std::max(Kentta_Tekstiksi(nimi, j->Name, sizeof j->Name), 0)] = '\0';
  // The padded name covers columns 45 to 76, so it must be written before the result ending at 73
  // and the place from 75, which overwrite its tail.
  n = std::snprintf(teksti, sizeof teksti, "%-*.*s", 32, 32, nimi);
  Kirjoita_Sarakkeeseen(rivi, 45, teksti, n);
  Kirjoita_Aika_Oikealle(rivi, 73, j->Totaltime);
  n = std::snprintf(teksti, sizeof teksti, "%d.", Laske_Kilpailijan_Sija(jasenet[osuus]));
  Kirjoita_Sarakkeeseen(rivi, 75, teksti, n);

  const int pituus = Korvaa_Ohjausmerkit(rivi, OSUUSRIVIN_LEVEYS);
  rivi[pituus] = '\0';
  return pituus;
}
