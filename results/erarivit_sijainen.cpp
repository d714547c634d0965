// Stand-in until the heat cells are written: the position or status and the
// name, the club on a line of its own, a pair sprint's line-up, then the
// comments of the athlete's heat records.
#include "results/erarivit.h"

#include <cstdio>
#include <cstring>

#include "classes/kommentit.h"
#include "racedata/kilpailija.h"
#include "racedata/koodit.h"
#include "racedata/listaasetukset.h"
#include "racedata/sarja.h"
#include "racedata/viestijoukkueet.h"
#include "results/sivuotsikot.h"

// The return value counts what Kirjoita_Kilpailijan_Kommentti reports for the row's heat records,
// and Tulosta_Eratulokset adds it up to decide whether a warnings block is needed. rivi must be a
// valid index into rivit, as it is not checked here.
int Tulosta_Erakokonaisrivi(std::int16_t sija, std::uint16_t rivi, std::int16_t urheilija, std::int16_t sarja,
                            const Kokonaistulosrivi* rivit, const std::int16_t* erat, char) {
  const Kilpailija* k = Kilpailija_Paikassa(urheilija);
  if (k == nullptr || rivit == nullptr) return 0;
  char teksti[LISTARIVIN_LEVEYS + 1];
  Tyhjenna_Listarivi(teksti);
  char osa[16];
  if (sija >= 1) {
    // Position 7 gives "  7." in columns 0 to 3 and blanks up to column 6, so the name at column 5
    // has to be placed after it.
    std::snprintf(osa, sizeof osa, "%3d.   ", sija);
    Sijoita_Listariville(teksti, 0, osa);
  } else {
    Tila_Tekstiksi(urheilija, osa);
    Sijoita_Listariville(teksti, 1, osa);
  }
  // Also the mark of a pair sprint further down: 10 means that the bib took column 5, and only
  // then is a line-up printed.
  int nimi = 5;
  if (sarja >= 1 && sarja < MaximiSarjat && sarjat[sarja].Sporttype_Discipline == ALALAJI_PARISPRINTTI) {
    std::snprintf(osa, sizeof osa, "%d   ", k->Bib);
    Sijoita_Listariville(teksti, 5, osa);
    nimi = 10;
  }
  // The length is measured within the field, since a name that fills it may have no NUL.
  Sijoita_Listariville(teksti, nimi, k->Name, static_cast<int>(strnlen(k->Name, sizeof k->Name)));
  Tulosta_Listarivi(TULOSTIN, teksti);
  Tyhjenna_Listarivi(teksti);
  Sijoita_Listariville(teksti, 5, k->Clubname, static_cast<int>(strnlen(k->Clubname, sizeof k->Clubname)));
  Tulosta_Listarivi(TULOSTIN, teksti);
  if (nimi == 10 && SPVIESTIVIEJA) {
    Tyhjenna_Listarivi(teksti);
    std::snprintf(osa, sizeof osa, "%d   ", k->Bib);
    Sijoita_Listariville(teksti, 5, osa);
    const int jasenia = static_cast<int>((sarjat[sarja].LiputB & SARJA_B_PARISPRINTIN_JASENIA_MASKI) >>
                                         SARJA_B_PARISPRINTIN_JASENIA_SIIRTO);
    // Leg 1 goes to column 10, leg 2 to 42 and leg 3 to 74; a leg without a runner leaves its
    // place blank.
    for (int osuus = 1; osuus <= jasenia; ++osuus) {
      const Kilpailija* j = Kilpailija_Paikassa(Hae_Osuuden_Juoksija(urheilija, osuus));
      if (j != nullptr)
        Sijoita_Listariville(teksti, 10 + 32 * (osuus - 1), j->Name, static_cast<int>(strnlen(j->Name, sizeof j->Name)));
    }
    Tulosta_Listarivi(TULOSTIN, teksti);
    Tulosta_Tyhja_Rivi(TULOSTIN);
  }
  int odottaa = 0;
  for (int taso = 1; taso <= 6; ++taso) {
    // Without level counts every level is looked through; with them, levels that were not run are
    // passed over.
    if (erat != nullptr && erat[taso] < 1) continue;
    const int karsina = rivit[rivi].kierros[taso].karsina;
    const Kilpailija* c = Kilpailija_Paikassa(karsina);
    if (c == nullptr || (c->Flags & TILA_KOMMENTTI) == 0) continue;
    odottaa += Kirjoita_Kilpailijan_Kommentti(TULOSTIN, karsina);
  }
  return odottaa;
}
