/*
 * Builds the printed counterpart of a screen row as one line of fixed character columns. The left
 * part is laid down first, the competitor's cells are then written over a blank line at their
 * screen positions divided by the character width, and the end is trimmed. It reads the column
 * settings directly and not the display list, so columns outside the window are printed too.
 */
#include "timing/aikarivin_teksti.h"

#include <algorithm>
#include <cstring>

#include "racedata/kilpailija.h"
#include "timing/aikalista.h"
#include "timing/aikarivin_piirto.h"

int Tee_Aikarivin_Teksti(const Ruutuaika* rivi, char* teksti) {
  // The buffer needs AIKARIVIN_TULOSTE + 1 bytes, because the terminator goes after the last
  // blank.
  std::memset(teksti, ' ', AIKARIVIN_TULOSTE);
  teksti[AIKARIVIN_TULOSTE] = '\0';
  char rivin_alku[AIKARIVIN_TEKSTI] = "";
  Muotoile_Aikarivin_Alku(rivi, rivin_alku);
  int n = std::min(static_cast<int>(std::strlen(rivin_alku)), AIKARIVIN_TULOSTE);
  std::memcpy(teksti, rivin_alku, static_cast<std::size_t>(n));
  const Kilpailija* k = (rivi->liput & RIVI_KAYTOSSA) && rivi->kilpailija >= 0
                            ? Kilpailija_Paikassa(rivi->kilpailija)
                            : nullptr;
  if (k != nullptr) {
    const Aikarivin_Tilanne t = Aikarivin_Tilanne_Tulosteeseen(rivi->kilpailija, *k);
    // Keeps the division below from failing while no font width has been set.
    const int merkki = std::max(merkkileveys, 1);
    // In field order, not screen order: a later column overwrites an earlier one.
    for (int i = 0; i < AIKARIVIN_SARAKKEITA; ++i) {
      const Aikarivisarake& s = aikarivin_sarakkeet[i];
      if (s.piilossa) continue;
      const char kirjain = AIKARIVIN_KIRJAIMET[i];
      char solu[AIKARIVIN_SOLU];
      const int pituus = kirjain == 'q' ? Aikarivin_Koodi(solu, *rivi, k)
                                        : Muotoile_Aikarivin_Solu(kirjain, solu, *k, t.tila, t.sija, t.aika,
                                                                  t.numero, t.valinumero);
      // Pixels go back to characters: 360 with a width of 8 is column 45.
      const int alku = std::max(s.paikka / merkki, 0);
      // The line has its 200 characters whatever the layout says.
      const int loppu = std::min(alku + static_cast<int>(s.leveys), AIKARIVIN_TULOSTE);
      if (alku >= loppu) continue;
      // A cell longer than its column is cut, and the fill after a shorter one wipes what an
      // earlier column left there.
      const int kirjoitettu = std::min(std::max(pituus, 0), loppu - alku);
      std::memcpy(teksti + alku, solu, static_cast<std::size_t>(kirjoitettu));
      std::memset(teksti + alku + kirjoitettu, ' ', static_cast<std::size_t>(loppu - alku - kirjoitettu));
      n = std::max(n, loppu);
    }
  }
  // Control characters would upset the printer; the line ends at its last character.
  int pituus = 0;
  for (int i = 0; i < n; ++i) {
    if (static_cast<unsigned char>(teksti[i]) < 32) teksti[i] = ' ';
    if (teksti[i] != ' ') pituus = i + 1;
  }
  teksti[pituus] = '\0';
  return pituus;
}
